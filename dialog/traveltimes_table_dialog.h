#pragma once
// The picked first-arrival times of the whole survey as one editable table:
// one row per geophone (spreads stacked), one column per shot, milliseconds.
// Blocks of cells are copied and pasted with the clipboard, a whole table can
// be loaded from a CSV file, and OK writes the table back into the document.

#include <QDialog>
#include <QTableWidget>

#include <string>

class Logger;
class QDialogButtonBox;
class QPushButton;
class TomoDocument;

// A table with copy and paste of cell blocks on the platform's shortcuts.
class MyTableWidget : public QTableWidget {
    Q_OBJECT

public:
    using QTableWidget::QTableWidget;

    // Pastes the clipboard's tab-separated block at the current cell (the
    // first cell when there is none). A block that would run past the last
    // row or column, or onto a cell that holds no pick, is refused whole
    // with a message; false then and the table is unchanged.
    bool paste();
    // Puts the selected cells on the clipboard (tabs between cells of a row).
    void copy();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class traveltimes_table_Dialog : public QDialog {
    Q_OBJECT

public:
    explicit traveltimes_table_Dialog(Logger* logger = nullptr, QWidget* parent = nullptr);

    // Fills the table from the document's spreads and picks.
    void setTomoDoc(TomoDocument* doc);

    // Reads a table file into the table: 0 on success, 1 on failure (the
    // table is then left as it was). Only cells that hold a pick take a value.
    int loadTableFromCsv(const QString& fileName, QChar separator, int skipLines);

    // Whether the last OK changed any stored value.
    bool changedPicks() const { return picksChanged; }

    MyTableWidget* tableWidget = nullptr;
    QPushButton* pushButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void on_pushButton_clicked();
    // Writes the table into the document and accepts; a cell that is not a
    // number is named in a message and the dialog stays open. A cell whose
    // text is still the one it was filled with keeps its stored value (a
    // rejected pick, the trigger mark, all digits of a time).
    void on_buttonBox_accepted();

private:
    void log(const std::string& message) const;

    Logger* logger = nullptr;
    TomoDocument* doc = nullptr;
    bool picksChanged = false;
};

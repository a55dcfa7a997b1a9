#pragma once
// The dialog in which the user edits the project title.

#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class setProjectTitle;
}

class setProjectTitle : public QDialog {
    Q_OBJECT
public:
    explicit setProjectTitle(QWidget* parent = nullptr);
    ~setProjectTitle() override;

    // Stores the title (UTF-8) and shows it in the edit field.
    void setTitle(const std::string& text);

    // The title given to setTitle, or the edited text after OK (UTF-8).
    std::string title;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::setProjectTitle> ui;
};

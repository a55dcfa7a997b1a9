#pragma once
// The converter's window: three pages (generic text traveltimes, other
// programs' traveltime files, seismic files), Convert and Quit. Every message
// box and file dialog goes through the prompt service.

#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class Ui_Convert2QuoveraDialog;

class Convert2QuoveraDialog : public QDialog {
    Q_OBJECT
public:
    explicit Convert2QuoveraDialog(QWidget* parent = nullptr);
    ~Convert2QuoveraDialog() override;

    // Asks the shot position of one generic file (path in UTF-8), starting from
    // the values offered; false when the user cancels.
    using ShotPositionAsker = std::function<bool(const std::string& path, double& shotX, double& shotElevation)>;
    // Replaces the shot position dialog (tests answer it from a script).
    void setShotPositionAsker(ShotPositionAsker asker) { askShotPosition = std::move(asker); }

    // Format texts, as the file dialogs' filters name them.
    static const QString genericFormat;
    static const QString seisImagerFormat;
    static const QString geogigaFormat;
    static const QString winsismFormat;
    static const QString suFormat;
    static const QString dolangFormat;

private slots:
    void on_convertButton_clicked();
    void on_browseInputButton_clicked();
    void on_browseOutputButton_clicked();
    void on_quitButton_clicked();
    void on_pushButton_clicked();
    void on_browseInputButton_3_clicked();
    void on_browseOutputButton_3_clicked();

private:
    enum Page { GenericPage = 0, StructuredPage = 1, SeismicPage = 2 };
    // What the last input Browse of one page chose.
    struct PageChoice {
        QString format;
        std::vector<std::string> files;
        QString fieldText; // what the input field showed after that Browse
    };

    // Runs the conversion of the page shown; -1 when its format is not known.
    int convertPage(Page page, std::string* why);
    // The input files the page's field names now: the chosen list while the
    // field still shows it, else the paths typed into the field.
    std::vector<std::string> inputsOf(Page page) const;
    void browseInputs(Page page);

    Ui_Convert2QuoveraDialog* ui;
    PageChoice choices[3];
    ShotPositionAsker askShotPosition;
};

#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class DialogAbout;
}

// The About box: splash image, version with build number and source revision,
// and the two licence texts.
class DialogAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* buildNumber = "1185";
    static constexpr const char* sourceRevision = "867cb6b";

    explicit DialogAbout(QWidget* parent = nullptr);
    ~DialogAbout() override;

    // "Version: <v>", followed by " (build <n>, <rev>)" unless the revision is "unknown".
    static QString versionLine(const QString& version, const QString& build, const QString& revision);


private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    void showText(const QString& title, const QString& resource);
    std::unique_ptr<Ui::DialogAbout> ui;
};

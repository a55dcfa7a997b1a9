#pragma once
// Asks which pictures the project report holds: the traveltime diagram, the
// seismograms and the views of the velocity section. Choices the project
// cannot give stay disabled.

#include <QDialog>

#include <map>
#include <vector>

class QCheckBox;

class ReportContentsDialog : public QDialog {
    Q_OBJECT

public:
    explicit ReportContentsDialog(QWidget* parent = nullptr);

    // Enables and checks a choice when available; otherwise disables and unchecks it.
    void setTravelTimesAvailable(bool available);
    void setTracesAvailable(bool available);
    void setSectionAvailable(int displayMode, bool available);

    bool travelTimes() const;
    bool traces() const;
    // Display modes of the chosen section views, in report order.
    std::vector<int> sections() const;

    QCheckBox* travelTimesBox = nullptr;
    QCheckBox* tracesBox = nullptr;
    std::map<int, QCheckBox*> sectionBoxes;
};

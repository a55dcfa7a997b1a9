#pragma once
// The automatic gain control dialog: window length (shown also in samples),
// method, target level, gain limits, and whether every trace set is processed
// and brought to a common peak. With a shot given (setPreviewShot) a
// seismogram shows that shot gained with the settings as they change.

#include "agc_parameters.h"
#include "tomodocument.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QTimer;
class drawTraces;

class AGCDialog : public QDialog {
    Q_OBJECT
public:
    AGCDialog(double samplingRate, QWidget* parent = nullptr);
    ~AGCDialog() override;

    AGCParameters getParameters() const;
    void setParameters(const AGCParameters& p);

    // Shows a preview of the shot (copied; the document is not changed).
    void setPreviewShot(const TomoDocument* doc, int shot);
    // Runs a pending preview update at once.
    void flushPreview();
    drawTraces* preview() const { return previewWidget; }
    const TraceSet* previewSet() const;

    QDoubleSpinBox* windowLengthBox() const { return windowLength; }
    QLabel* samplesLabel() const { return windowSamples; }
    QComboBox* methodBox() const { return method; }
    QCheckBox* applyToAllBox() const { return applyToAll; }
    QCheckBox* preserveRelativeBox() const { return preserveRelative; }
    QDialogButtonBox* buttonBox() const { return buttons; }

public slots:
    void onWindowLengthChanged(double value);
    void updateWindowSamplesLabel();
    void onResetDefaultsClicked();

private:
    void schedulePreview();
    void runPreview();

    QDoubleSpinBox* windowLength = nullptr;
    QLabel* windowSamples = nullptr;
    QComboBox* method = nullptr;
    QDoubleSpinBox* targetLevel = nullptr;
    QDoubleSpinBox* minGain = nullptr;
    QDoubleSpinBox* maxGain = nullptr;
    QCheckBox* applyToAll = nullptr;
    QCheckBox* preserveRelative = nullptr;
    QDialogButtonBox* buttons = nullptr;
    double samplingRate = 1000.0;

    TomoDocument previewDoc;
    drawTraces* previewWidget = nullptr;
    QTimer* previewTimer = nullptr;
};

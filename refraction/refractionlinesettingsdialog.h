/*
 * Declares a dialog that edits one colour and one width and redraws a sample line on each change.
 * The setters preload the values before it is shown, and the getters return the current state,
 * accepted or not.
 */
#pragma once
// Colour and width of the refraction line drawn over the velocity section,
// with a live preview of the line.

#include <QColor>
#include <QDialog>

class QFrame;
class QSpinBox;

class RefractionLineSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit RefractionLineSettingsDialog(QWidget* parent = nullptr);
    ~RefractionLineSettingsDialog() override;

    void setLineColor(const QColor& color);
    void setLineWidth(int width);
    QColor getLineColor() const { return lineColor; }
    int getLineWidth() const { return lineWidth; }

    QFrame* preview() const { return previewFrame; }
    QFrame* swatch() const { return colorPreview; }
    QSpinBox* widthBox() const { return lineWidthSpinBox; }

public slots:
    void on_colorButton_clicked();
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_lineWidthSpinBox_valueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updatePreview();

    // Starting values until a setter is called; the width matches the spin box's initial 2.
    QColor lineColor = QColor(128, 128, 128, 255);
    int lineWidth = 2;
    // The three widgets are created in the constructor and deleted through their Qt parents.
    QFrame* colorPreview = nullptr;
    QFrame* previewFrame = nullptr;
    QSpinBox* lineWidthSpinBox = nullptr;
};

#pragma once

#include <QColor>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>

class QTimer;

// Colour of the busy animation at x in 0..1: cyan to violet to pink.
QColor busyColorRamp(double x, int alpha = 255);

// A frameless modal window shown while an AI task keeps the user waiting: an
// animated small network, a message, a progress bar (a sweeping band when the
// total is unknown) and the elapsed time. Neither Escape nor a close request
// ends it; the caller hides and destroys it when the task is over.
class AiBusyDialog : public QDialog {
    Q_OBJECT
public:
    explicit AiBusyDialog(QWidget* parent = nullptr);

    void setMessage(const QString& text);
    // A maximum below 1 means the total is unknown.
    void setProgress(int value, int maximum);

    // "Elapsed time: m:ss" for a number of whole seconds.
    static QString elapsedText(qint64 seconds);

    QString message;
    int progressValue = 0;
    int progressMaximum = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer* repaintTimer = nullptr;
    QElapsedTimer clock;
};

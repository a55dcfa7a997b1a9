#pragma once
// A small floating lens beside the mouse cursor that shows an enlarged image
// of the trace under it, with the channel, position and time in a strip
// below. It never takes focus or mouse input. The seismogram renders the
// image and places the lens; the lens only shows it.

#include <QPixmap>
#include <QString>
#include <QWidget>

class TraceMagnifier : public QWidget {
public:
    explicit TraceMagnifier(QWidget* parent = nullptr);

    // Size of the image area: the window less a 1-pixel frame and the text strip.
    QSize lensSize() const { return {width() - 2, height() - 24}; }
    QRect lensRect() const { return {1, 1, width() - 2, height() - 24}; }

    // Stores the image and the text, places the window next to globalPos
    // (flipped to the other side near the screen's right or bottom edge) and
    // shows it.
    void showAt(QPoint globalPos, const QPixmap& lens, const QString& info);

    // Where the window goes for a cursor position and a screen's available area.
    static QPoint placement(QPoint globalPos, QSize size, const QRect& available);

    const QPixmap& image() const { return lensImage; }
    const QString& info() const { return infoText; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap lensImage;
    QString infoText;
};

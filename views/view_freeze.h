#pragma once
// The picture a view keeps while long work owns the document on another
// thread: the view must not read the document then, so each of its paints
// shows what it showed when the work began.

#include <QPixmap>
#include <QPoint>

class QWidget;

class ViewFreeze {
public:
    // Takes the view's picture of its visible part, while the document is
    // still the GUI's, and holds every later paint to it.
    void freeze(QWidget& view);
    // Lets the view draw from the document again, and has it do so.
    void thaw(QWidget& view);
    // freeze or thaw.
    void hold(QWidget& view, bool held) { held ? freeze(view) : thaw(view); }
    bool frozen() const { return isFrozen; }
    // Paints the kept picture over the view's background; false, painting
    // nothing, when the view is not frozen.
    bool paint(QWidget& view) const;

private:
    bool isFrozen = false;
    QPixmap picture;
    QPoint at;
};

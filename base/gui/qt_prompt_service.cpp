/*
 * Passes each prompt to the matching static call of QMessageBox, QFileDialog, QInputDialog or
 * QColorDialog, which blocks until the user has answered. The class keeps no state, and Qt's own
 * cancel result goes back unchanged: an empty path or list, an invalid colour, or false in *ok.
 * The three overloads with a selectedFilter pointer share one path: initialFilter picks the
 * starting entry, openWithFilter lends the dialog a local copy of it, and the caller's string
 * changes only when something was chosen.
 */
#include "qt_prompt_service.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

void QtPromptService::information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text);
}

void QtPromptService::warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

void QtPromptService::critical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text);
}

PromptService::Button QtPromptService::question(QWidget* parent, const QString& title, const QString& text,
                                                Buttons buttons, Button defaultButton)
{
    // The casts rely on Button having the same numbers as QMessageBox::StandardButton: Yes | No is
    // 0x4000 | 0x10000 = 0x14000 on both sides. Buttons is a plain unsigned, hence the step
    // through int to Qt's flags type.
    const auto answer = QMessageBox::question(parent, title, text,
                                              QMessageBox::StandardButtons(static_cast<int>(buttons)),
                                              static_cast<QMessageBox::StandardButton>(defaultButton));
    // Qt reports a single button, not a combination, so callers can compare the answer with ==.
    return static_cast<Button>(answer);
}

QString QtPromptService::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList QtPromptService::getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                              const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

namespace {

// Runs an open dialog that starts on the filter `start`; *selectedFilter gets
// the entry selected when the user chose something.
template <typename Result, typename Dialog>
Result openWithFilter(QString start, QString* selectedFilter, Dialog dialog)
{
    // `start` is a by-value copy, so whatever the dialog writes to it cannot reach the caller's
    // string before the check below.
    const Result chosen = dialog(&start);
    // An empty result means cancel, and *selectedFilter then keeps its old value. A null pointer
    // is allowed when the caller does not need the entry.
    if (selectedFilter && !chosen.isEmpty())
        *selectedFilter = start;
    return chosen;
}

} // namespace

QString QtPromptService::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter, QString* selectedFilter)
{
    // The starting entry is worked out before the dialog opens: with the list "A (*.a);;B (*.b)"
    // and *selectedFilter "C (*.c)", it is "A (*.a)". Capturing by reference is fine because the
    // lambda runs before this call returns.
    return openWithFilter<QString>(initialFilter(filter, selectedFilter), selectedFilter, [&](QString* start) {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter, start);
    });
}

QStringList QtPromptService::getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                              const QString& filter, QString* selectedFilter)
{
    return openWithFilter<QStringList>(initialFilter(filter, selectedFilter), selectedFilter, [&](QString* start) {
        return QFileDialog::getOpenFileNames(parent, caption, dir, filter, start);
    });
}

QString QtPromptService::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter)
{
    // No options are passed, so the dialog itself asks before an existing file is accepted. That
    // covers only the exact name returned; a suffix added afterwards makes another name, which
    // needs its own question.
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString QtPromptService::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter, QString* selectedFilter)
{
    return openWithFilter<QString>(initialFilter(filter, selectedFilter), selectedFilter, [&](QString* start) {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, start);
    });
}

QString QtPromptService::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QString QtPromptService::getText(QWidget* parent, const QString& title, const QString& label,
                                 const QString& initial, bool* ok)
{
    // A cancel returns an empty string, which the user can also accept as an answer, so only *ok
    // tells the two apart.
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, ok);
}

int QtPromptService::getInt(QWidget* parent, const QString& title, const QString& label, int value,
                            int minValue, int maxValue, bool* ok)
{
    // The 1 is the step of the box's arrows. On a cancel Qt returns the starting value, so a
    // caller must look at *ok before using the result.
    return QInputDialog::getInt(parent, title, label, value, minValue, maxValue, 1, ok);
}

double QtPromptService::getDouble(QWidget* parent, const QString& title, const QString& label, double value,
                                  double minValue, double maxValue, int decimals, bool* ok)
{
    // An accepted value is rounded to `decimals` places, even if the user left it alone: 1.234
    // with 2 decimals comes back as 1.23.
    return QInputDialog::getDouble(parent, title, label, value, minValue, maxValue, decimals, ok);
}

QString QtPromptService::getItem(QWidget* parent, const QString& title, const QString& label,
                                 const QStringList& items, int current, bool* ok)
{
    // The false makes the list read-only, so the user can pick an entry but not type a new one.
    return QInputDialog::getItem(parent, title, label, items, current, false, ok);
}

QColor QtPromptService::getColor(QWidget* parent, const QColor& initial, const QString& title)
{
    // Qt takes the starting colour before the parent, the reverse of this interface's order.
    return QColorDialog::getColor(initial, parent, title);
}

QColor QtPromptService::getColor(QWidget* parent, const QColor& initial, const QString& title, ColorAlpha alpha)
{
    // The empty option set gives the same dialog as the overload without `alpha`.
    const QColorDialog::ColorDialogOptions options =
        alpha == ColorAlpha::Shown ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions();
    return QColorDialog::getColor(initial, parent, title, options);
}

#pragma once
// Every message box, question, input box and file dialog of the program goes
// through the current PromptService. The program installs the widget-based one
// (QtPromptService); tests install a ScriptedPromptService that answers from a
// script and records what was asked.

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

class PromptService {
public:
    // Same values as QMessageBox::StandardButton, so the widget implementation
    // can pass them straight through.
    enum Button : unsigned {
        NoButton = 0x00000000,
        Ok = 0x00000400,
        Save = 0x00000800,
        SaveAll = 0x00001000,
        Open = 0x00002000,
        Yes = 0x00004000,
        YesToAll = 0x00008000,
        No = 0x00010000,
        NoToAll = 0x00020000,
        Abort = 0x00040000,
        Retry = 0x00080000,
        Ignore = 0x00100000,
        Close = 0x00200000,
        Cancel = 0x00400000,
        Discard = 0x00800000,
        Apply = 0x02000000,
        Reset = 0x04000000,
    };
    using Buttons = unsigned;

    enum class Kind { Information, Warning, Critical, Question, OpenFile, OpenFiles, SaveFile,
                      Directory, Text, Integer, Double, Item, Color };

    virtual ~PromptService() = default;

    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void critical(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual Button question(QWidget* parent, const QString& title, const QString& text,
                            Buttons buttons = Yes | No, Button defaultButton = NoButton) = 0;

    // File dialogs return an empty result when the user cancels.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter) = 0;
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;

    // The same open dialogs, also telling which entry of the filter list
    // ("A (*.a);;B (*.b)") the user had selected: on entry *selectedFilter
    // names the entry to preselect (empty: the first), on return it holds the
    // entry selected when the user chose (unchanged on cancel). The default
    // forwards to the plain dialog and reports the preselected entry.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter, QString* selectedFilter);
    virtual QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter, QString* selectedFilter);
    // The save dialog, likewise telling the entry of the filter list chosen.
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter, QString* selectedFilter);

    // Input boxes: *ok is false when the user cancels.
    virtual QString getText(QWidget* parent, const QString& title, const QString& label,
                            const QString& initial, bool* ok) = 0;
    virtual int getInt(QWidget* parent, const QString& title, const QString& label, int value,
                       int minValue, int maxValue, bool* ok) = 0;
    virtual double getDouble(QWidget* parent, const QString& title, const QString& label, double value,
                             double minValue, double maxValue, int decimals, bool* ok) = 0;
    virtual QString getItem(QWidget* parent, const QString& title, const QString& label,
                            const QStringList& items, int current, bool* ok) = 0;
    // Invalid colour when the user cancels.
    virtual QColor getColor(QWidget* parent, const QColor& initial, const QString& title) = 0;
    // Whether a colour request lets the user set the alpha channel as well.
    enum class ColorAlpha { Opaque, Shown };
    // The same request, offering the alpha channel when `alpha` is Shown (for
    // colours that may be translucent). The default asks the plain request.
    virtual QColor getColor(QWidget* parent, const QColor& initial, const QString& title, ColorAlpha alpha);

protected:
    // The entries of a filter list, and the one a dialog starts on: the
    // preselected entry when it is in the list, else the first.
    static QStringList filterEntries(const QString& filter);
    static QString initialFilter(const QString& filter, const QString* selectedFilter);
};

// The service currently in force. Before anything is installed this is a
// non-interactive service that answers every prompt as if the user cancelled.
PromptService& prompts();

// Installs a service (not owned); nullptr restores the non-interactive default.
// Returns the previously installed service (nullptr for the default).
PromptService* setPromptService(PromptService* service);

// Installs a service for the lifetime of this object.
class ScopedPromptService {
public:
    explicit ScopedPromptService(PromptService* service) : previous(setPromptService(service)) {}
    ~ScopedPromptService() { setPromptService(previous); }
    ScopedPromptService(const ScopedPromptService&) = delete;
    ScopedPromptService& operator=(const ScopedPromptService&) = delete;

private:
    PromptService* previous;
};

/*
 * Answers prompts without showing a dialog: each one is added to a record and takes its reply from
 * the front of a queue filled beforehand. The prompt methods go through next(), which does both
 * steps, and turn the QVariant it returns into the type the caller expects. An invalid QVariant
 * stands for a queued cancel as well as for an empty queue, so methods that can accept defaults
 * ask acceptsDefault() before next() removes an answer. Answers are taken strictly in order,
 * whatever the kind of prompt.
 */
#include "scripted_prompt_service.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

std::size_t ScriptedPromptService::count(Kind kind) const
{
    std::size_t n = 0;
    for (const Call& c : recorded)
        n += c.kind == kind ? 1 : 0;
    return n;
}

// Looks at captions as well as texts and is case-sensitive. An empty fragment matches as soon as
// one prompt is recorded.
bool ScriptedPromptService::anyTextContains(const QString& fragment) const
{
    for (const Call& c : recorded)
        if (c.text.contains(fragment) || c.title.contains(fragment))
            return true;
    return false;
}

// Leaves defaultsFolder as it is, so the choice between cancelling and accepting defaults outlives
// a clear.
void ScriptedPromptService::clear()
{
    answers.clear();
    recorded.clear();
}

QVariant ScriptedPromptService::next(Kind kind, const QString& title, const QString& text)
{
    // Keep the record bounded for services that live as long as the process.
    if (recorded.size() > 10000)
        recorded.erase(recorded.begin(), recorded.begin() + 5000);
    // Recorded before the queue is looked at, so a prompt without an answer is counted too. When
    // 10001 prompts are held, the oldest 5000 go and 5002 remain after this line; count() and
    // anyTextContains() then cover only those.
    recorded.push_back({kind, title, text});
    if (answers.empty())
        return {};
    QVariant v = answers.front();
    answers.pop_front();
    return v;
}

void ScriptedPromptService::information(QWidget*, const QString& title, const QString& text)
{
    // A message box returns nothing but still uses up a queued answer, so a script must queue an
    // entry for it when answers for later prompts are waiting.
    next(Kind::Information, title, text);
}

void ScriptedPromptService::warning(QWidget*, const QString& title, const QString& text)
{
    next(Kind::Warning, title, text);
}

void ScriptedPromptService::critical(QWidget*, const QString& title, const QString& text)
{
    next(Kind::Critical, title, text);
}

PromptService::Button ScriptedPromptService::question(QWidget*, const QString& title, const QString& text,
                                                      Buttons buttons, Button defaultButton)
{
    // Must be read before next(). With a defaults folder set and one cancel queued it is false
    // here, but would be true once that cancel is popped, and the cancel would then pass for an
    // unscripted prompt.
    const bool fallback = acceptsDefault();
    const QVariant v = next(Kind::Question, title, text);
    if (!v.isValid() && fallback) {
        // A default that is not among the offered buttons is passed over in favour of Yes, Ok or
        // Save, tried in that order.
        if (defaultButton != NoButton && (buttons & defaultButton))
            return defaultButton;
        for (Button b : {Yes, Ok, Save})
            if (buttons & b)
                return b;
    }
    // Reached by a queued cancel, and also by an unscripted prompt that offers no button to accept
    // with.
    if (!v.isValid()) {
        // Unscripted: a cancel where one is offered, otherwise "No", otherwise the default.
        if (buttons & Cancel)
            return Cancel;
        if (buttons & No)
            return No;
        return defaultButton;
    }
    // answerButton() queues the button as an unsigned number, so it is read back as one. It is
    // returned even when the prompt did not offer it.
    return static_cast<Button>(v.toUInt());
}

void ScriptedPromptService::answerFiles(const QStringList& paths, const QString& selectedFilter)
{
    // One map keeps paths and filter in a single queue entry, so one prompt consumes both.
    // pathsOf() and reportFilter() recognise the map by its type and read these same keys.
    answers.push_back(QVariantMap{{QStringLiteral("paths"), paths}, {QStringLiteral("filter"), selectedFilter}});
}

QStringList ScriptedPromptService::pathsOf(const QVariant& answer)
{
    if (answer.typeId() == QMetaType::QVariantMap)
        return answer.toMap().value(QStringLiteral("paths")).toStringList();
    if (answer.typeId() == QMetaType::QString)
        return {answer.toString()};
    // Takes a queued list as it is; a cancel arrives as an invalid QVariant and gives an empty
    // list.
    return answer.toStringList();
}

void ScriptedPromptService::reportFilter(const QVariant& answer, const QString& filter, QString* selectedFilter)
{
    if (!selectedFilter)
        return;
    const QString scripted =
        answer.typeId() == QMetaType::QVariantMap ? answer.toMap().value(QStringLiteral("filter")).toString() : QString();
    *selectedFilter = scripted.isEmpty() ? initialFilter(filter, selectedFilter) : scripted;
}

QString ScriptedPromptService::getOpenFileName(QWidget*, const QString& caption, const QString&,
                                               const QString& filter)
{
    // value(0) gives an empty string for an empty list, so a cancel needs no test of its own.
    return pathsOf(next(Kind::OpenFile, caption, filter)).value(0);
}

QStringList ScriptedPromptService::getOpenFileNames(QWidget*, const QString& caption, const QString&,
                                                    const QString& filter)
{
    return pathsOf(next(Kind::OpenFiles, caption, filter));
}

QString ScriptedPromptService::onePath(Kind kind, const QString& caption, const QString& filter,
                                       QString* selectedFilter)
{
    const QVariant v = next(kind, caption, filter);
    const QString path = pathsOf(v).value(0);
    // On a cancel the caller's filter variable keeps what it held.
    if (!path.isEmpty())
        reportFilter(v, filter, selectedFilter);
    return path;
}

QString ScriptedPromptService::getOpenFileName(QWidget*, const QString& caption, const QString&,
                                               const QString& filter, QString* selectedFilter)
{
    return onePath(Kind::OpenFile, caption, filter, selectedFilter);
}

QStringList ScriptedPromptService::getOpenFileNames(QWidget*, const QString& caption, const QString&,
                                                    const QString& filter, QString* selectedFilter)
{
    const QVariant v = next(Kind::OpenFiles, caption, filter);
    const QStringList paths = pathsOf(v);
    if (!paths.isEmpty())
        reportFilter(v, filter, selectedFilter);
    return paths;
}

QString ScriptedPromptService::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                               const QString& filter)
{
    return getSaveFileName(parent, caption, dir, filter, nullptr);
}

QString ScriptedPromptService::getSaveFileName(QWidget*, const QString& caption, const QString& dir,
                                               const QString& filter, QString* selectedFilter)
{
    if (!acceptsDefault())
        return onePath(Kind::SaveFile, caption, filter, selectedFilter);
    // The queue is known to be empty here, so this call only records the prompt.
    next(Kind::SaveFile, caption, filter);
    const QString entry = initialFilter(filter, selectedFilter);
    if (selectedFilter)
        *selectedFilter = entry;
    return defaultSavePath(dir, entry);
}

QString ScriptedPromptService::defaultSavePath(const QString& dir, const QString& filterEntry) const
{
    // Only the file name of the proposal is kept. With the folder "/tmp/out", "/data/line1.png"
    // becomes "/tmp/out/line1.png", while "/data" with the entry "Images (*.png *.jpg)" becomes
    // "/tmp/out/export.png".
    const QFileInfo proposed(dir);
    QString name = proposed.fileName();
    if (proposed.suffix().isEmpty() || proposed.isDir()) {
        // A folder or a bare name: a file named after the filter's first pattern.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filterEntry);
        // An entry such as "All files (*.*)" has no word after "*.", so the name is then "export"
        // without a suffix.
        name = QStringLiteral("export") + (m.hasMatch() ? QLatin1Char('.') + m.captured(1) : QString());
    }
    return QDir(defaultsFolder).filePath(name);
}

QString ScriptedPromptService::getExistingDirectory(QWidget*, const QString& caption, const QString&)
{
    const bool fallback = acceptsDefault();
    const QVariant v = next(Kind::Directory, caption, QString());
    return fallback ? defaultsFolder : v.toString();
}

QString ScriptedPromptService::getText(QWidget*, const QString& title, const QString& label,
                                       const QString& initial, bool* ok)
{
    const bool fallback = acceptsDefault();
    const QVariant v = next(Kind::Text, title, label);
    // After a queued cancel *ok is false but the initial text is still returned, so the return
    // value alone does not tell a cancel from an accepted default.
    if (ok)
        *ok = v.isValid() || fallback;
    return v.isValid() ? v.toString() : initial;
}

int ScriptedPromptService::getInt(QWidget*, const QString& title, const QString& label, int value, int minValue,
                                  int maxValue, bool* ok)
{
    const bool fallback = acceptsDefault();
    const QVariant v = next(Kind::Integer, title, label);
    if (ok)
        *ok = v.isValid() || fallback;
    if (!v.isValid())
        return value;
    // A scripted number is pulled to the nearest limit: 500 with limits 1 and 100 gives 100.
    // minValue must not exceed maxValue, as std::clamp() requires.
    return std::clamp(v.toInt(), minValue, maxValue);
}

double ScriptedPromptService::getDouble(QWidget*, const QString& title, const QString& label, double value,
                                        double minValue, double maxValue, int, bool* ok)
{
    const bool fallback = acceptsDefault();
    const QVariant v = next(Kind::Double, title, label);
    if (ok)
        *ok = v.isValid() || fallback;
    if (!v.isValid())
        return value;
    // Clamped as in getInt(). The number of decimals plays no part, so a scripted 1.23456 within
    // the limits keeps its digits.
    return std::clamp(v.toDouble(), minValue, maxValue);
}

QString ScriptedPromptService::getItem(QWidget*, const QString& title, const QString& label,
                                       const QStringList& items, int current, bool* ok)
{
    const bool fallback = acceptsDefault();
    const QVariant v = next(Kind::Item, title, label);
    if (ok)
        *ok = v.isValid() || fallback;
    if (!v.isValid())
        return (current >= 0 && current < items.size()) ? items.at(current) : QString();
    // An answer from answerInt() picks the item by its position, and a position outside the list
    // gives an empty string. Other answers are returned as text without being looked up in
    // `items`.
    if (v.typeId() == QMetaType::Int) {
        const int i = v.toInt();
        return (i >= 0 && i < items.size()) ? items.at(i) : QString();
    }
    return v.toString();
}

QColor ScriptedPromptService::getColor(QWidget* parent, const QColor& initial, const QString& title)
{
    return getColor(parent, initial, title, ColorAlpha::Opaque);
}

QColor ScriptedPromptService::getColor(QWidget*, const QColor& initial, const QString& title, ColorAlpha alpha)
{
    const bool fallback = acceptsDefault();
    const QVariant v = next(Kind::Color, title, alpha == ColorAlpha::Shown ? QStringLiteral("alpha") : QString());
    // An invalid QColor is what a Qt colour dialog returns on a cancel.
    if (!v.isValid())
        return fallback ? initial : QColor();
    return v.value<QColor>();
}

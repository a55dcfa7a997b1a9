/*
 * Keeps the pointer to the current prompt service and the fallback versions of the richer
 * overloads. prompts() returns the installed service or, while the pointer is null, a static
 * scripted one built on first use. The selectedFilter overloads call the plain virtual dialog and
 * fill in the entry afterwards, so a subclass that implements only the plain dialogs still serves
 * callers that want the filter.
 */
#include "prompt_service.h"

#include "scripted_prompt_service.h"

namespace {

// Answers everything as a cancel; used until the program installs its service,
// so headless code can never block on a dialog.
ScriptedPromptService& nonInteractive()
{
    static ScriptedPromptService service;
    return service;
}

PromptService* installed = nullptr;

} // namespace

QStringList PromptService::filterEntries(const QString& filter)
{
    // Skipping empty parts means a trailing ";;" adds no blank entry.
    return filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
}

QString PromptService::initialFilter(const QString& filter, const QString* selectedFilter)
{
    const QStringList entries = filterEntries(filter);
    if (selectedFilter && entries.contains(*selectedFilter))
        return *selectedFilter;
    // value(0) yields an empty string when the list has no entries, where indexing would be out of
    // range.
    return entries.value(0);
}

QColor PromptService::getColor(QWidget* parent, const QColor& initial, const QString& title, ColorAlpha)
{
    return getColor(parent, initial, title);
}

QString PromptService::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                       const QString& filter, QString* selectedFilter)
{
    const QString path = getOpenFileName(parent, caption, dir, filter);
    // The plain dialog does not tell which entry was used, so the starting one is reported; a name
    // not in the list is replaced by the first entry.
    if (selectedFilter && !path.isEmpty())
        *selectedFilter = initialFilter(filter, selectedFilter);
    return path;
}

QStringList PromptService::getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                            const QString& filter, QString* selectedFilter)
{
    const QStringList paths = getOpenFileNames(parent, caption, dir, filter);
    if (selectedFilter && !paths.isEmpty())
        *selectedFilter = initialFilter(filter, selectedFilter);
    return paths;
}

QString PromptService::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                       const QString& filter, QString* selectedFilter)
{
    const QString path = getSaveFileName(parent, caption, dir, filter);
    if (selectedFilter && !path.isEmpty())
        *selectedFilter = initialFilter(filter, selectedFilter);
    return path;
}

PromptService& prompts()
{
    return installed ? *installed : static_cast<PromptService&>(nonInteractive());
}

PromptService* setPromptService(PromptService* service)
{
    // Handing the old pointer back lets ScopedPromptService objects nest, each restoring what it
    // found, including nullptr.
    PromptService* previous = installed;
    installed = service;
    return previous;
}

/*
 * Adds a missing suffix to a chosen save path and asks through prompts() before a file already
 * there is replaced.
 */
#include "save_path.h"

#include "prompt_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool mayReplaceFile(QWidget* parent, const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    const QString question =
        QCoreApplication::translate("SavePath", "%1 already exists.\nDo you want to replace it?")
            .arg(QDir::toNativeSeparators(path));
    // Only Yes permits the replacement; any other answer counts as a refusal.
    return prompts().question(parent, QCoreApplication::translate("SavePath", "Replace File"), question,
                              PromptService::Yes | PromptService::No, PromptService::No) == PromptService::Yes;
}

bool mayReplaceSuffixedFile(QWidget* parent, const QString& chosen, const QString& path)
{
    // An unchanged path is not asked about, so `chosen` must already have been confirmed, as Qt's
    // save dialog does by default.
    return path == chosen || mayReplaceFile(parent, path);
}

QString withSuffixAsked(QWidget* parent, const QString& chosen, const QString& suffix, Qt::CaseSensitivity cs)
{
    if (chosen.isEmpty())
        return chosen;
    // The suffix must bring its own dot: "plot" with ".csv" becomes "plot.csv". An empty result
    // means cancelled or refused, and nothing should be saved.
    const QString path = chosen.endsWith(suffix, cs) ? chosen : chosen + suffix;
    return mayReplaceSuffixedFile(parent, chosen, path) ? path : QString();
}

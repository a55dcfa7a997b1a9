#pragma once
// The interface's two translation files as the source tree holds them, and a
// translator that notes every text the program looks up, so that a test can
// ask whether each text it met is in both files.

#include <QFile>
#include <QString>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace translations {

using Key = std::pair<QString, QString>; // context, source text

// The texts of one .ts file, each with its translation (empty when the file
// leaves it unfinished); nothing when the file is not well-formed.
inline std::map<Key, QString> readTsFile(const QString& name)
{
    std::map<Key, QString> texts;
    QFile file(QStringLiteral(QUOVERA_SOURCE_DIR "/resources/languages/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString text = xml.readElementText();
            texts[{context, source}] = unfinished ? QString() : text;
        }
    }
    if (xml.hasError())
        return {}; // a file Qt's tools could not read either
    return texts;
}

// Notes every lookup and answers none, so the translators installed before
// it still answer.
class RecordingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        if (context && sourceText) {
            const std::lock_guard<std::mutex> lock(mutex);
            seen.insert({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
        }
        return {};
    }
    bool isEmpty() const override { return false; }

    std::set<Key> texts() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }

private:
    mutable std::mutex mutex;
    mutable std::set<Key> seen;
};

// Qt's own widgets look texts up in contexts of their own (QDialogButtonBox,
// QFileDialog, ...): those are Qt's to translate. The program's contexts are
// those the files hold, its classes and QObject.
inline bool isQtsOwn(const QString& context, const std::map<Key, QString>& file)
{
    if (!context.startsWith(QLatin1Char('Q')) || context == QLatin1String("QObject") ||
        context.startsWith(QLatin1String("Quovera")))
        return false;
    for (const auto& [key, text] : file)
        if (key.first == context)
            return false;
    return true;
}

// The texts of `seen` that are missing from the English file or have no
// Italian translation, each as "context: text".
inline std::vector<std::string> missingTranslations(const std::set<Key>& seen)
{
    static const std::map<Key, QString> english = readTsFile(QStringLiteral("lang_en.ts"));
    static const std::map<Key, QString> italian = readTsFile(QStringLiteral("lang_it.ts"));
    std::vector<std::string> missing;
    for (const Key& key : seen) {
        if (isQtsOwn(key.first, english))
            continue;
        const auto en = english.find(key);
        const auto it = italian.find(key);
        if (en == english.end() || it == italian.end() || it->second.isEmpty())
            missing.push_back((key.first + QStringLiteral(": ") + key.second).toStdString() +
                              (en == english.end() ? " (English file)" : "") +
                              (it == italian.end() || it->second.isEmpty() ? " (Italian file)" : ""));
    }
    return missing;
}

} // namespace translations

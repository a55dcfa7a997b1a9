/*
 * Shows the summary of loaded records and their warnings in a non-modal window, translated for the
 * user. The lines arrive as finished English text, so each is matched against patterns built from
 * the English templates, its figures are captured, and they are put into the template's
 * translation. A line or part of one that fits no template is shown as it came. The templates must
 * therefore agree word for word with the text of the code that writes the lines. Setting the
 * summary replaces the whole text and then fits the window to it.
 */
#include "load_summary_window.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Must equal the first argument of the QT_TRANSLATE_NOOP marks below; under another context the
// lookup finds nothing and returns the English text.
constexpr const char* kContext = "LoadSummaryWindow";

// A record's line: "<record>: <n> traces" and then these pieces, each
// optional but the source's position.
const char* const kRecordStart = QT_TRANSLATE_NOOP("LoadSummaryWindow", "%1: %2 traces");
// translatedRecord tries these in turn at the start of what is left of the line, so a piece must
// include its leading comma, semicolon or blank.
const char* const kRecordPieces[] = {
    QT_TRANSLATE_NOOP("LoadSummaryWindow", ", %1 samples at %2 ms"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow", ", recorded from %1 to %2 ms after the shot"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow", " (%1 ms before it)"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow", "; the traces differ in start time or sample interval"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow", "; source x = %1 m, z = %2 m"),
};

// A reader's warning on a record: "[READ] Record <file>: <warning>".
const char* const kReadWarning = QT_TRANSLATE_NOOP("LoadSummaryWindow", "Record %1: %2");

// Whole warnings, after their tag.
const char* const kWarnings[] = {
    // Geometry and trigger checks.
    QT_TRANSLATE_NOOP("LoadSummaryWindow", "Records %1 and %2 have the same source position x = %3 m"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow", "Spread %1: receivers %2 and %3 are %4 m apart, the usual spacing is %5 m"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow", "Spread %1: %2 more irregular receiver gaps"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "Record %1: its first arrivals come about %2 ms later than other records' at the same "
                      "offsets, likely a trigger fault; check its trigger (time break)"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "Receivers and sources do not lie on a straight line: one stands %1 m away from it; "
                      "positions along the line are projections"),
    // The SEG-Y reader.
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) but %2 "
                      "blocks of text follow it; reading the traces after the text"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) and "
                      "blank blocks stand where they would be, yet traces fill the file from byte %2 too; reading "
                      "the traces from there"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) but "
                      "only %2 block(s) of text follow it; reading the traces after the text"),
    // Those with traces of the first source left out first: the shorter
    // forms would take them too, with the wrong figures.
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of "
                      "the first source and %3 of %4 other source positions; save one shot per file to read every "
                      "shot"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of "
                      "the first source and %3 of %4 other source positions; save one shot per file to read every "
                      "shot"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of "
                      "the first source and %3 of %4 other source position; save one shot per file to read every "
                      "shot"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of "
                      "the first source and %3 of %4 other source position; save one shot per file to read every "
                      "shot"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of "
                      "%3 other source positions; save one shot per file to read every shot"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of "
                      "%3 other source positions; save one shot per file to read every shot"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of "
                      "%3 other source position; save one shot per file to read every shot"),
    QT_TRANSLATE_NOOP("LoadSummaryWindow",
                      "The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of "
                      "%3 other source position; save one shot per file to read every shot"),
};

// The English text as a pattern: its words as they are, the n-th of its
// marks %1, %2, ... (in that order) the n-th of `captures` (the last one for
// the marks beyond).
QString patternOf(const char* text, const QStringList& captures)
{
    // With captures "(.+)" and "(\d+)", the template "%1: %2 traces" becomes "(.+): (\d+) traces",
    // its fixed words escaped. Escaping matters because templates hold brackets, as in
    // "header(s)", that would otherwise count as groups and shift the capture numbers.
    static const QRegularExpression mark(QStringLiteral("%[1-9]"));
    const QString english = QString::fromUtf8(text);
    QString pattern;
    qsizetype from = 0;
    int n = 0;
    for (auto it = mark.globalMatch(english); it.hasNext(); ++n) {
        const QRegularExpressionMatch m = it.next();
        // Marks are counted by position and not by their digit, so a template must name them in
        // rising order for capture n to be the value of %n. The list of captures must not be
        // empty, since its last entry serves the remaining marks.
        pattern += QRegularExpression::escape(english.mid(from, m.capturedStart() - from)) +
                   captures.at(std::min<qsizetype>(n, captures.size() - 1));
        from = m.capturedEnd();
    }
    return pattern + QRegularExpression::escape(english.mid(from));
}

// The translation of `text` with its marks replaced in one pass by the
// captures of `m` (so that a value holding "%2" stays as it is).
QString translatedWith(const char* text, const QRegularExpressionMatch& m)
{
    // A translation may use the marks in another order or repeat them; each is looked up by its
    // digit.
    const QString translated = QCoreApplication::translate(kContext, text);
    QString out;
    for (qsizetype i = 0; i < translated.size(); ++i) {
        const QChar c = translated[i];
        // A percent sign without a digit from 1 to 9 after it, or with a number beyond the last
        // capture, is copied as ordinary text.
        if (c == QLatin1Char('%') && i + 1 < translated.size() && translated[i + 1] >= QLatin1Char('1') &&
            translated[i + 1] <= QLatin1Char('9') && translated[i + 1].digitValue() <= m.lastCapturedIndex()) {
            out += m.captured(translated[i + 1].digitValue());
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Tries the whole-warning templates in order and returns the translation of the first that fits,
// or the text unchanged. translatedReadWarning compares the result with its input to learn whether
// the warning was recognised.
QString translatedWarning(const QString& text)
{
    for (const char* english : kWarnings) {
        // The anchors make the lazy captures stretch until the template covers the whole line.
        // Order still decides: for "leaving out 2 traces of the first source and 5 of 6 other
        // source positions" the shorter form would match too, with "the first source and 5 of 6"
        // as its %3.
        const QRegularExpression pattern(QLatin1Char('^') + patternOf(english, {QStringLiteral("(.+?)")}) +
                                         QLatin1Char('$'));
        const QRegularExpressionMatch m = pattern.match(text);
        if (m.hasMatch())
            return translatedWith(english, m);
    }
    return text;
}

// A record's line, piece by piece; a line that does not start like one is
// not a record's.
bool translatedRecord(const QString& line, QString& out)
{
    // Only the start is anchored, as the optional pieces follow. The name's capture is greedy, so
    // a name that itself holds ": " stays whole up to the last ": <digits> traces".
    static const QRegularExpression start(QLatin1Char('^') +
                                          patternOf(kRecordStart, {QStringLiteral("(.+)"), QStringLiteral("(\\d+)")}));
    const QRegularExpressionMatch head = start.match(line);
    if (!head.hasMatch())
        return false;
    QString rest = line.mid(head.capturedEnd());
    QString translatedRest;
    // Figures hold no blank, comma, semicolon or bracket.
    const QStringList figure{QStringLiteral("([^ ,;()]+)")};
    // After "a.sgy: 24 traces" the rest might be ", 1000 samples at 0.5 ms; source x = 3 m, z = 0
    // m". The first round takes the samples piece, the second the source piece, and the rest is
    // then empty. Each piece has fixed words, so every match shortens the rest and the loop ends.
    while (!rest.isEmpty()) {
        bool known = false;
        for (const char* piece : kRecordPieces) {
            // The match must begin right at the start of the rest. If a piece were found further
            // on, the text before it would be lost when the rest is cut at the end of the match.
            const QRegularExpressionMatch m = QRegularExpression(patternOf(piece, figure))
                                                  .match(rest, 0, QRegularExpression::NormalMatch,
                                                         QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch())
                continue;
            translatedRest += translatedWith(piece, m);
            rest = rest.mid(m.capturedEnd());
            known = true;
            break;
        }
        // From the first unknown piece on, the remainder is appended in English, so no figure
        // disappears from the line.
        if (!known) {
            translatedRest += rest;
            break;
        }
    }
    out = translatedWith(kRecordStart, head) + translatedRest;
    return true;
}

// "Record <file>: <warning>": the file's name as it is (it may hold ": "
// itself), the warning translated.
bool translatedReadWarning(const QString& text, QString& out)
{
    // The fixed text before the first mark, "Record ", is taken from the English template because
    // the incoming lines are English.
    static const QString start = QString::fromUtf8(kReadWarning).section(QLatin1Char('%'), 0, 0);
    if (!text.startsWith(start))
        return false;
    const QString tail = text.mid(start.size());
    const QString pattern = QCoreApplication::translate(kContext, kReadWarning);
    qsizetype first = -1;
    // Each ": " is tried as the end of the name. In "a: b.sgy: Spread 1: 3 more irregular receiver
    // gaps" the first split leaves "b.sgy: Spread 1: ...", which no template fits; the second
    // leaves a known warning, so the name is "a: b.sgy". A separator at position 0 would mean an
    // empty name and ends the search.
    for (qsizetype at = tail.indexOf(QLatin1String(": ")); at > 0; at = tail.indexOf(QLatin1String(": "), at + 1)) {
        if (first < 0)
            first = at;
        const QString warning = tail.mid(at + 2);
        const QString translated = translatedWarning(warning);
        // An unchanged text counts as not recognised, which is also the case when no translation
        // is loaded. The first separator then splits the line, and with the English pattern that
        // puts the same line together again.
        if (translated != warning) {
            // The two-argument arg() replaces both marks in one pass, so a "%2" within the file's
            // name is not replaced.
            out = pattern.arg(tail.left(at), translated);
            return true;
        }
    }
    if (first < 0)
        return false;
    out = pattern.arg(tail.left(first), tail.mid(first + 2));
    return true;
}

} // namespace

// Translates one line of either list. A tag such as "[READ] " is split off, kept as it is and put
// back in front; the text after it is translated on its own.
QString translatedSummaryLine(const QString& line)
{
    static const QRegularExpression tagged(QStringLiteral("^(\\[[A-Z]+\\] )(.*)$"));
    const QRegularExpressionMatch m = tagged.match(line);
    if (!m.hasMatch()) {
        QString record;
        // An untagged line is tried as a record's line first and as a bare warning after that; if
        // neither fits it comes back unchanged.
        return translatedRecord(line, record) ? record : translatedWarning(line);
    }
    const QString tag = m.captured(1);
    const QString text = m.captured(2);
    QString read;
    if (tag == QLatin1String("[READ] ") && translatedReadWarning(text, read))
        return tag + read;
    return tag + translatedWarning(text);
}

// Gives the English templates with their marks unfilled: record start, read warning, record
// pieces, then whole warnings.
QStringList summaryLineTexts()
{
    QStringList texts{QString::fromUtf8(kRecordStart), QString::fromUtf8(kReadWarning)};
    for (const char* t : kRecordPieces)
        texts << QString::fromUtf8(t);
    for (const char* t : kWarnings)
        texts << QString::fromUtf8(t);
    return texts;
}

LoadSummaryWindow::LoadSummaryWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("loadSummaryWindow"));
    setWindowTitle(tr("Loaded records"));
    setModal(false);
    // It comes up beside the work without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    view = new QPlainTextEdit(this);
    view->setReadOnly(true);
    // Without wrapping each line takes one row, which the height reckoned in fitToLines relies on.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so the box reports it through rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);
    resize(760, 360);
}

// Replaces the whole text with the records, a blank line and the warnings, or a sentence saying
// there are none. Both lists are read as UTF-8 and keep their order.
void LoadSummaryWindow::setSummary(const std::vector<std::string>& records, const std::vector<std::string>& warnings)
{
    QStringList lines;
    for (const std::string& line : records)
        lines << translatedSummaryLine(QString::fromStdString(line));
    lines << QString();
    if (warnings.empty()) {
        lines << tr("No geometry or trigger warnings.");
    } else {
        lines << tr("Warnings:");
        for (const std::string& line : warnings)
            lines << translatedSummaryLine(QString::fromStdString(line));
    }
    view->setPlainText(lines.join(QLatin1Char('\n')));
    // Wide enough for the longest line (within the screen); an open window
    // only grows, so a size the user chose larger stays.
    fitToLines(lines);
}

void LoadSummaryWindow::fitToLines(const QStringList& lines)
{
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins margins = layout()->contentsMargins();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // Frame and document margin count on both sides; adding 0.5 rounds the fractional margin to
    // whole pixels.
    const int frame = 2 * view->frameWidth() + 2 * int(view->document()->documentMargin() + 0.5);
    // Room for a scroll bar is reserved in both directions whether or not one shows, plus one
    // average character to spare.
    int width = widest + frame + scrollBar + margins.left() + margins.right() + metrics.averageCharWidth();
    int height = int(lines.size() + 1) * metrics.lineSpacing() + frame + scrollBar + margins.top() +
                 margins.bottom() + 2 * layout()->spacing() + 40;
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1280, 1024);
    // The window takes at most 90% of the screen's width and 70% of its height. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp requires: on a
    // screen 800 wide, 90% is 720, so the bound becomes 760.
    width = std::clamp(width, 760, std::max(760, available.width() * 9 / 10));
    height = std::clamp(height, 360, std::max(360, available.height() * 7 / 10));
    // A hidden window takes the fitted size even if it was larger before.
    if (isVisible()) {
        width = std::max(width, this->width());
        height = std::max(height, this->height());
    }
    resize(width, height);
}

QString LoadSummaryWindow::text() const
{
    return view->toPlainText();
}

#pragma once
// A prompt service for tests: answers come from a queue filled by the test,
// and every prompt is recorded. An empty queue answers like a cancel.

#include "prompt_service.h"

#include <QVariant>
#include <deque>
#include <vector>

class ScriptedPromptService : public PromptService {
public:
    struct Call {
        Kind kind;
        QString title;
        QString text; // message, label or file filter
    };

    // Queue answers in the order the prompts will come.
    void answerButton(Button b) { answers.push_back(QVariant::fromValue(static_cast<unsigned>(b))); }
    void answerFile(const QString& path) { answers.push_back(path); }
    void answerFiles(const QStringList& paths) { answers.push_back(paths); }
    // A file dialog answered with the filter the user had selected as well;
    // without one the dialog reports the entry it started on.
    void answerFile(const QString& path, const QString& selectedFilter) { answerFiles({path}, selectedFilter); }
    void answerFiles(const QStringList& paths, const QString& selectedFilter);
    void answerText(const QString& text) { answers.push_back(text); }
    void answerInt(int v) { answers.push_back(v); }
    void answerDouble(double v) { answers.push_back(v); }
    void answerColor(const QColor& c) { answers.push_back(c); }
    // The next input prompt is cancelled (file dialog empty, *ok false).
    void answerCancel() { answers.push_back(QVariant()); }

    // How prompts are answered once the queue is empty: cancelled (the
    // default), or as a user who accepts whatever is offered: questions with
    // their default button (else Yes, Ok or Save), input boxes with their
    // initial value, colours unchanged, save dialogs with the proposed file
    // name inside `folder`, folder choices with `folder`. Open dialogs are
    // still cancelled: there is no file to offer.
    void acceptDefaultsWhenUnscripted(const QString& folder) { defaultsFolder = folder; }
    void cancelWhenUnscripted() { defaultsFolder.clear(); }

    const std::vector<Call>& calls() const { return recorded; }
    std::size_t count(Kind kind) const;
    bool anyTextContains(const QString& fragment) const;
    std::size_t pendingAnswers() const { return answers.size(); }
    void clear();

    void information(QWidget*, const QString& title, const QString& text) override;
    void warning(QWidget*, const QString& title, const QString& text) override;
    void critical(QWidget*, const QString& title, const QString& text) override;
    Button question(QWidget*, const QString& title, const QString& text, Buttons buttons,
                    Button defaultButton) override;
    QString getOpenFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override;
    QStringList getOpenFileNames(QWidget*, const QString& caption, const QString& dir,
                                 const QString& filter) override;
    QString getOpenFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter,
                            QString* selectedFilter) override;
    QStringList getOpenFileNames(QWidget*, const QString& caption, const QString& dir, const QString& filter,
                                 QString* selectedFilter) override;
    QString getSaveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override;
    QString getSaveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter,
                            QString* selectedFilter) override;
    QString getExistingDirectory(QWidget*, const QString& caption, const QString& dir) override;
    QString getText(QWidget*, const QString& title, const QString& label, const QString& initial,
                    bool* ok) override;
    int getInt(QWidget*, const QString& title, const QString& label, int value, int minValue, int maxValue,
               bool* ok) override;
    double getDouble(QWidget*, const QString& title, const QString& label, double value, double minValue,
                     double maxValue, int decimals, bool* ok) override;
    QString getItem(QWidget*, const QString& title, const QString& label, const QStringList& items,
                    int current, bool* ok) override;
    QColor getColor(QWidget*, const QColor& initial, const QString& title) override;
    // Recorded with the text "alpha" when the alpha channel is offered.
    QColor getColor(QWidget*, const QColor& initial, const QString& title, ColorAlpha alpha) override;

private:
    QVariant next(Kind kind, const QString& title, const QString& text);
    // The paths of a file answer.
    static QStringList pathsOf(const QVariant& answer);
    // Sets *selectedFilter (when given) to the filter the answer names, else
    // to the entry the dialog started on.
    static void reportFilter(const QVariant& answer, const QString& filter, QString* selectedFilter);
    // The next file answer of a single-file dialog, with its filter.
    QString onePath(Kind kind, const QString& caption, const QString& filter, QString* selectedFilter);

    // True when the next prompt finds no scripted answer and defaults are accepted.
    bool acceptsDefault() const { return answers.empty() && !defaultsFolder.isEmpty(); }
    // The save path offered for a dialog proposing `dir` with `filter`.
    QString defaultSavePath(const QString& dir, const QString& filter) const;

    std::deque<QVariant> answers;
    std::vector<Call> recorded;
    QString defaultsFolder;
};

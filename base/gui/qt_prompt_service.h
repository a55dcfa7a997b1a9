/*
 * Declares the prompt service that shows real widgets; it adds no fields, so one object can serve
 * every caller. Code reaches it through prompts() once setPromptService() has installed it, and
 * since that pointer is not owned, the object must stay alive for as long as it is installed. Both
 * forms of each file dialog are overridden, so the filter reported is the one the user really
 * selected, not the preselected one the base class would give.
 */
#pragma once

#include "prompt_service.h"

// The program's prompt service: real message boxes, input boxes and file dialogs.
class QtPromptService : public PromptService {
public:
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void critical(QWidget* parent, const QString& title, const QString& text) override;
    // The base declares default arguments for the last two parameters. They follow the static
    // type, so a call through PromptService may omit them, while a call through this class must
    // pass both.
    Button question(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                    Button defaultButton) override;
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) override;
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                            QString* selectedFilter) override;
    QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter, QString* selectedFilter) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                            QString* selectedFilter) override;
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    // Qt writes to `ok` only when it is not null, so a caller may pass nullptr, but then cannot
    // detect a cancel.
    QString getText(QWidget* parent, const QString& title, const QString& label, const QString& initial,
                    bool* ok) override;
    int getInt(QWidget* parent, const QString& title, const QString& label, int value, int minValue,
               int maxValue, bool* ok) override;
    double getDouble(QWidget* parent, const QString& title, const QString& label, double value,
                     double minValue, double maxValue, int decimals, bool* ok) override;
    QString getItem(QWidget* parent, const QString& title, const QString& label, const QStringList& items,
                    int current, bool* ok) override;
    QColor getColor(QWidget* parent, const QColor& initial, const QString& title) override;
    // Without this override the base version would drop `alpha` and show the plain dialog.
    QColor getColor(QWidget* parent, const QColor& initial, const QString& title, ColorAlpha alpha) override;
};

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

#include <algorithm>

LoadSummaryWindow::LoadSummaryWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("loadSummaryWindow"));
    setWindowTitle(tr("Loaded records"));
    setModal(false);
    // It comes up beside the work without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    view = new QPlainTextEdit(this);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);
    resize(760, 360);
}

void LoadSummaryWindow::setSummary(const std::vector<std::string>& records, const std::vector<std::string>& warnings)
{
    QStringList lines;
    for (const std::string& line : records)
        lines << QString::fromStdString(line);
    lines << QString();
    if (warnings.empty()) {
        lines << tr("No geometry or trigger warnings.");
    } else {
        lines << tr("Warnings:");
        for (const std::string& line : warnings)
            lines << QString::fromStdString(line);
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
    const int frame = 2 * view->frameWidth() + 2 * int(view->document()->documentMargin() + 0.5);
    int width = widest + frame + scrollBar + margins.left() + margins.right() + metrics.averageCharWidth();
    int height = int(lines.size() + 1) * metrics.lineSpacing() + frame + scrollBar + margins.top() +
                 margins.bottom() + 2 * layout()->spacing() + 40;
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1280, 1024);
    width = std::clamp(width, 760, std::max(760, available.width() * 9 / 10));
    height = std::clamp(height, 360, std::max(360, available.height() * 7 / 10));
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

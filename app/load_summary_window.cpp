#include "load_summary_window.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
}

QString LoadSummaryWindow::text() const
{
    return view->toPlainText();
}

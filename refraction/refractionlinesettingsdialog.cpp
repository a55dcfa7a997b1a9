/*
 * Lets the user pick a colour and a width for a line and shows the result at once. Colour button,
 * spin box and setters write lineColor and lineWidth, then call updatePreview, which tints the
 * swatch and paints a sample line into the background of previewFrame. The preview is also redrawn
 * when the frame is resized or the dialog is shown, since the pixmap has to match the frame's
 * current size. Edits go straight into the two fields, and cancelling does not restore them, so
 * the dialog's result tells a caller whether to use the getters.
 */
#include "refractionlinesettingsdialog.h"

#include "prompt_service.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

RefractionLineSettingsDialog::RefractionLineSettingsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Refraction Line Settings"));
    resize(400, 200);
    setCursor(Qt::ArrowCursor);
    auto* column = new QVBoxLayout(this);

    auto* group = new QGroupBox(tr("Line Appearance"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto* form = new QFormLayout(group);
    auto* colourRow = new QHBoxLayout();
    auto* colourButton = new QPushButton(tr("Choose Color"), group);
    colourButton->setObjectName(QStringLiteral("colorButton"));
    colourButton->setMinimumSize(100, 30);
    // Keeps Enter from opening the colour chooser, because push buttons in a dialog are
    // auto-default otherwise.
    colourButton->setAutoDefault(false);
    colorPreview = new QFrame(group);
    colorPreview->setObjectName(QStringLiteral("colorPreview"));
    colorPreview->setMinimumSize(50, 30);
    colorPreview->setFrameShape(QFrame::Box);
    colorPreview->setFrameShadow(QFrame::Sunken);
    colourRow->addWidget(colourButton);
    colourRow->addWidget(colorPreview);
    colourRow->addStretch(1);
    form->addRow(new QLabel(tr("Line Color:"), group), colourRow);
    lineWidthSpinBox = new QSpinBox(group);
    lineWidthSpinBox->setObjectName(QStringLiteral("lineWidthSpinBox"));
    lineWidthSpinBox->setRange(1, 10);
    lineWidthSpinBox->setValue(2);
    form->addRow(new QLabel(tr("Line Width:"), group), lineWidthSpinBox);
    column->addWidget(group);

    column->addWidget(new QLabel(tr("Preview:"), this));
    previewFrame = new QFrame(this);
    previewFrame->setObjectName(QStringLiteral("previewFrame"));
    previewFrame->setMinimumHeight(50);
    previewFrame->setFrameShape(QFrame::StyledPanel);
    previewFrame->setFrameShadow(QFrame::Raised);
    column->addWidget(previewFrame);
    column->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    column->addWidget(buttons);

    // The layout gives the frame its real size after construction, so the filter catches the
    // resize and has the pixmap painted again.
    previewFrame->installEventFilter(this);
    connect(colourButton, &QPushButton::clicked, this, &RefractionLineSettingsDialog::on_colorButton_clicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &RefractionLineSettingsDialog::on_buttonBox_accepted);
    connect(buttons, &QDialogButtonBox::rejected, this, &RefractionLineSettingsDialog::on_buttonBox_rejected);
    connect(lineWidthSpinBox, &QSpinBox::valueChanged, this,
            &RefractionLineSettingsDialog::on_lineWidthSpinBox_valueChanged);
    updatePreview();
}

RefractionLineSettingsDialog::~RefractionLineSettingsDialog() = default;

void RefractionLineSettingsDialog::setLineColor(const QColor& color)
{
    // An invalid colour is ignored and the current one stays.
    if (!color.isValid())
        return;
    lineColor = color;
    updatePreview();
}

void RefractionLineSettingsDialog::setLineWidth(int width)
{
    // Same limits as the spin box range, so field and box agree: 15 becomes 10 and 0 becomes 1.
    lineWidth = std::clamp(width, 1, 10);
    // Without the blocker a changed value would come back through on_lineWidthSpinBox_valueChanged
    // and paint the preview twice.
    const QSignalBlocker block(lineWidthSpinBox);
    lineWidthSpinBox->setValue(lineWidth);
    updatePreview();
}

void RefractionLineSettingsDialog::on_colorButton_clicked()
{
    const QColor chosen = prompts().getColor(this, lineColor, tr("Choose Refraction Line Color"));
    // An invalid result means that no colour was chosen, so the previous one is kept.
    if (!chosen.isValid())
        return;
    lineColor = chosen;
    updatePreview();
}

void RefractionLineSettingsDialog::on_buttonBox_accepted()
{
    lineWidth = lineWidthSpinBox->value();
    accept();
}

void RefractionLineSettingsDialog::on_buttonBox_rejected() { reject(); }

void RefractionLineSettingsDialog::on_lineWidthSpinBox_valueChanged(int value)
{
    lineWidth = value;
    updatePreview();
}

bool RefractionLineSettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == previewFrame && event->type() == QEvent::Resize)
        updatePreview();
    // The event is handed on and not swallowed, so the frame still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

void RefractionLineSettingsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    updatePreview();
}

void RefractionLineSettingsDialog::updatePreview()
{
    colorPreview->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3);")
                                    .arg(lineColor.red())
                                    .arg(lineColor.green())
                                    .arg(lineColor.blue()));
    const int w = previewFrame->width();
    const int h = previewFrame->height();
    // The line is inset by 10 pixels at both ends, so a frame this small has no room for it. At
    // 200 x 50 it runs from (10, 25) to (190, 25).
    if (w <= 9 || h <= 9)
        return;
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixmap is copied into a brush.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(lineColor, lineWidth, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(10, h / 2, w - 10, h / 2);
    }
    QPalette pal = previewFrame->palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(pixmap));
    // A child widget paints its Window brush only with auto-fill on; without it the sample line
    // would not appear.
    previewFrame->setAutoFillBackground(true);
    previewFrame->setPalette(pal);
}

/*
 * Builds the widget that shows one shot's label and check boxes, and turns a change of a box into
 * a signal carrying the shot's index. setShot binds it to a document and a layer entry, and the
 * slots connected in the constructor use that state later. The Enabled slot also writes the
 * entry's flag, while the Visible slot just emits. The two setters block the boxes' signals, so
 * neither slot runs for a state loaded by the program.
 */
#include "viewoptionswidget.h"

#include "number_spin_box.h"
#include "tomodocument.h"
#include "units.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

// An index outside ttArray, such as the initial -1, gives just the ID part, "ID -1", and no
// position is read.
QString refractionShotDescription(const TomoDocument& doc, int shot)
{
    QString text = QStringLiteral("ID ") + QString::number(shot);
    if (shot >= 0 && static_cast<std::size_t>(shot) < doc.ttArray.size())
        text += QStringLiteral(" X: ") +
                units::formatValue(doc.ttArray[static_cast<std::size_t>(shot)].shotPos2d.x, units::Length, 2, true) +
                units::lengthUnitSuffix();
    return text;
}

viewOptionsWidget::viewOptionsWidget(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(234, 69);
    setMaximumHeight(80);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);

    auto* first = new QWidget(this);
    first->setObjectName(QStringLiteral("widget"));
    first->setMaximumHeight(32);
    auto* firstRow = new QHBoxLayout(first);
    firstRow->setContentsMargins(1, 1, 1, 1);
    description = new QLabel(QStringLiteral("TextLabel"), first);
    description->setObjectName(QStringLiteral("shotIDAndPos"));
    visibleCkBox = new QCheckBox(tr("Visible"), first);
    visibleCkBox->setObjectName(QStringLiteral("visibleCkBox"));
    enableCkBox = new QCheckBox(tr("Enabled"), first);
    enableCkBox->setObjectName(QStringLiteral("enableCkBox"));
    firstRow->addWidget(description);
    firstRow->addWidget(visibleCkBox, 1);
    firstRow->addWidget(enableCkBox, 1);

    auto* second = new QWidget(this);
    second->setObjectName(QStringLiteral("widget_2"));
    second->setMaximumHeight(32);
    auto* secondRow = new QHBoxLayout(second);
    secondRow->setContentsMargins(1, 1, 1, 1);
    auto* shiftLabel = new QLabel(tr("Shifting:"), second);
    shiftLabel->setObjectName(QStringLiteral("shiftLabel"));
    shiftLabel->setMinimumSize(24, 24);
    // As wide as its text in every language, no wider.
    shiftLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* shift = new NumberSpinBox(second);
    shift->setObjectName(QStringLiteral("manualSBx"));
    shift->setMinimumHeight(24);
    shift->setMaximumWidth(70);
    auto* ms = new QLabel(tr("ms"), second);
    ms->setMaximumWidth(24);
    // The casts give the braced list one element type; from QLabel* and NumberSpinBox* none could
    // be deduced.
    for (QWidget* w : {static_cast<QWidget*>(shiftLabel), static_cast<QWidget*>(shift), static_cast<QWidget*>(ms)}) {
        w->setEnabled(false);
        secondRow->addWidget(w);
    }
    secondRow->addStretch(1);
    outer->addWidget(first);
    outer->addWidget(second);

    // The slot names also fit Qt's on_<object>_<signal> pattern, so a connectSlotsByName call
    // added here would run each slot twice per change.
    connect(visibleCkBox, &QCheckBox::stateChanged, this, &viewOptionsWidget::on_visibleCkBox_stateChanged);
    connect(enableCkBox, &QCheckBox::stateChanged, this, &viewOptionsWidget::on_enableCkBox_stateChanged);
}

viewOptionsWidget::~viewOptionsWidget() = default;

// The entry must outlive this binding, since a later click on Enabled writes through the pointer.
// With a null document or entry the old label text stays, though the index is replaced.
void viewOptionsWidget::setShot(TomoDocument* doc, refractionDataStructure::layerStruct* entry, int index)
{
    tomoDoc = doc;
    layerEntry = entry;
    shot = index;
    if (doc && entry)
        description->setText(refractionShotDescription(*doc, index));
}

void viewOptionsWidget::setVisibleChecked(bool on)
{
    const QSignalBlocker block(visibleCkBox);
    visibleCkBox->setChecked(on);
}

// The blocked signal keeps the slot from running, so the entry's flag is not written here.
void viewOptionsWidget::setEnabledChecked(bool on)
{
    const QSignalBlocker block(enableCkBox);
    enableCkBox->setChecked(on);
}

void viewOptionsWidget::on_visibleCkBox_stateChanged(int)
{
    emit visibleChanged(shot, visibleCkBox->isChecked());
}

// The signal goes out before the entry is written: a directly connected receiver that reads the
// entry still finds the old flag and should use the signal's argument.
void viewOptionsWidget::on_enableCkBox_stateChanged(int)
{
    const bool on = enableCkBox->isChecked();
    emit enableChanged(shot, on);
    if (layerEntry)
        layerEntry->enabled = on;
}

/*
 * Keeps a private copy of the palette catalogue in step with a combo box and a palette editor. The
 * catalogue holds its bounds in internal units and the editor holds them in the display unit, so a
 * palette passes through displayCopy on its way to the editor and its bounds through toInternal on
 * the way back. Combo positions and catalogue indexes have to match, and curr_palette names the
 * entry that edits are written to. New entries, whether copied or loaded, go through addPalette,
 * which appends to both and selects the new one.
 */
#include "palettedialog.h"

#include "marlixgui/widgets/colorpalettewidget.h"
#include "prompt_service.h"
#include "save_path.h"
#include "units.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <fstream>
#include <iostream>

PaletteDialog::PaletteDialog(ColorPaletteList* palettes, int kind, QWidget* parent)
    : QDialog(parent), valueKind(kind)
{
    if (palettes)
        paletteList = *palettes;
    // A null or empty catalogue is replaced by the default one, as the code below asks for a
    // current palette at once. The index is then repaired before anything reads it.
    if (paletteList.palettes.empty())
        paletteList = ColorPaletteList::defaultCatalogue();
    paletteList.repairCurrentIndex();
    setWindowTitle(tr("Palette Settings"));
    resize(876, 468);

    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setIconSize(QSize(64, 16));
    colorpalette = new ColorPaletteWidget(displayCopy(paletteList.getCurrentPalette()), this);
    colorpalette->setObjectName(QStringLiteral("colorpalette"));
    const QString suffix = valueKind == units::Velocity ? units::velocityUnitSuffix()
                           : valueKind == units::Length ? units::lengthUnitSuffix()
                                                        : QString();
    colorpalette->minValueBox->setSuffix(suffix);
    colorpalette->maxValueBox->setSuffix(suffix);
    create_palette = new QPushButton(tr("Create New Palette"), this);
    create_palette->setObjectName(QStringLiteral("create_palette"));
    openButton = new QPushButton(QIcon(QStringLiteral(":/icons/open-folder-with-document.png")), QString(), this);
    saveButton = new QPushButton(QIcon(QStringLiteral(":/icons/save.png")), QString(), this);
    deleteButton = new QPushButton(tr("Delete Palette"), this);
    deleteButton->hide();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(comboBox, 0, 0, 1, 16);
    grid->addWidget(openButton, 0, 16, 1, 2);
    grid->addWidget(saveButton, 0, 18, 1, 2);
    grid->addWidget(colorpalette, 1, 0, 1, 20);
    grid->addWidget(create_palette, 2, 0, 1, 20);
    grid->addWidget(deleteButton, 2, 1, 1, 1);
    grid->addWidget(buttonBox, 3, 0, 1, 20);

    connect(colorpalette, &ColorPaletteWidget::modified, this, &PaletteDialog::update_modified_palette);
    connect(openButton, &QPushButton::clicked, this, &PaletteDialog::load_palette);
    connect(saveButton, &QPushButton::clicked, this, &PaletteDialog::save_palette);
    connect(create_palette, &QPushButton::clicked, this, &PaletteDialog::edit_palette);
    connect(deleteButton, &QPushButton::clicked, this, &PaletteDialog::delete_palette);
    // The combo is filled before its signal is connected. Adding the first item to an empty combo
    // selects it, and with the slot connected a stored choice of 3 would be turned into 0 before
    // it could be selected.
    for (const ColorPalette& p : paletteList.palettes)
        comboBox->addItem(QIcon(gradientIcon(p)), QString::fromStdString(p.name));
    comboBox->setCurrentIndex(paletteList.curr_palette);
    connect(comboBox, &QComboBox::currentIndexChanged, this, &PaletteDialog::updatePaletteInfoFromSelection);
}

double PaletteDialog::toDisplay(double v) const
{
    return valueKind == units::Velocity || valueKind == units::Length ? units::toDisplay(v, valueKind) : v;
}

// One conversion serves both kinds, because feet to metres and feet per second to metres per
// second use the same factor: 3280.84 ft/s gives 1000 m/s. Other kinds pass through unchanged, as
// in toDisplay.
double PaletteDialog::toInternal(double v) const
{
    return valueKind == units::Velocity || valueKind == units::Length ? units::toMetres(v, units::unitSystem()) : v;
}

// Only the two bounds are converted; the colour stops and the name are copied as they are. The
// result must not be stored in the catalogue, which would then hold display units.
ColorPalette PaletteDialog::displayCopy(const ColorPalette& p) const
{
    ColorPalette shown = p;
    shown.min_db = toDisplay(p.min_db);
    shown.max_db = toDisplay(p.max_db);
    return shown;
}

// The editor's range, not its boxes: a box shows its bound rounded to its
// decimals, and an untouched bound comes back as it was given.
double PaletteDialog::getMinValue() const { return toInternal(colorpalette->palette.min_db); }
double PaletteDialog::getMaxValue() const { return toInternal(colorpalette->palette.max_db); }

QPixmap PaletteDialog::gradientIcon(const ColorPalette& palette)
{
    QPixmap icon(64, 16);
    QLinearGradient gradient(0, 0, 64, 0);
    // QGradient accepts positions from 0 to 1 only, so stops outside are moved to the nearer end.
    // Colour parts are fractions scaled to 0..255 and truncated: 0.5 gives 127.
    for (const GradientColorPoint& s : palette.color_gradient)
        gradient.setColorAt(std::clamp(s.mval, 0.0, 1.0),
                            QColor(int(s.mr * 255), int(s.mg * 255), int(s.mb * 255)));
    QPainter painter(&icon);
    painter.fillRect(icon.rect(), gradient);
    painter.setPen(QColor(120, 120, 120));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so 63 x 15
    // keeps the right and bottom edges inside the 64 x 16 icon.
    painter.drawRect(icon.rect().adjusted(0, 0, -1, -1));
    return icon;
}

void PaletteDialog::updatePaletteInfoFromSelection(int index)
{
    std::cout << "Updating Palette Info ........... " << std::endl;
    // A combo without a selection reports -1. The index already current is skipped too, so the
    // editor is not reloaded.
    if (index == paletteList.curr_palette || index < 0 || index >= static_cast<int>(paletteList.palettes.size()))
        return;
    // The index moves before the editor is refilled: the next line reads the current palette
    // through it, and update_modified_palette writes to whichever entry it names.
    paletteList.curr_palette = index;
    colorpalette->setPalette(displayCopy(paletteList.getCurrentPalette()));
    colorpalette->update();
    std::cout << "Updated Palette info!" << std::endl;
}

void PaletteDialog::update_modified_palette()
{
    // A reference into the catalogue, so the assignments change the stored entry. The fields are
    // copied one by one because the editor's bounds are in the display unit and need converting.
    ColorPalette& current = paletteList.getCurrentPalette();
    const ColorPalette& edited = colorpalette->palette;
    current.color_gradient = edited.color_gradient;
    current.name = edited.name;
    current.is_editable = edited.is_editable;
    current.min_db = toInternal(edited.min_db);
    current.max_db = toInternal(edited.max_db);
}

void PaletteDialog::addPalette(const ColorPalette& p)
{
    // The catalogue grows before the combo, since the selection slot rejects an index that is not
    // below the catalogue size: with three palettes the new index 3 needs a size of 4. The
    // argument must not refer to an element of this vector, as push_back may move the elements and
    // it is read again below.
    paletteList.palettes.push_back(p);
    colorpalette->setEnabled(true);
    colorpalette->show();
    comboBox->addItem(QIcon(gradientIcon(p)), QString::fromStdString(p.name));
    comboBox->setCurrentIndex(comboBox->count() - 1);
    paletteList.curr_palette = comboBox->currentIndex();
    std::cout << "combo index" << comboBox->currentIndex() << std::endl;
    colorpalette->setPalette(displayCopy(p));
}

void PaletteDialog::edit_palette()
{
    // A copy by value, so the source palette stays as it was. Cancelling the name prompt adds
    // nothing, while an empty name keeps the old one, which leaves two entries with the same name.
    ColorPalette copy = paletteList.getCurrentPalette();
    copy.is_editable = true;
    bool ok = false;
    const QString name = prompts().getText(nullptr, tr("Rename Palette"), tr("Save new palette as :"),
                                           QString::fromStdString(copy.name), &ok);
    if (!ok)
        return;
    if (!name.isEmpty())
        copy.name = name.toStdString();
    addPalette(copy);
}

void PaletteDialog::delete_palette() {}

bool PaletteDialog::readPaletteFile(const QString& path, ColorPalette& palette)
{
    return ColorPalette::readFile(path, palette);
}

bool PaletteDialog::writePaletteFile(const QString& path, const ColorPalette& palette)
{
    return ColorPalette::writeFile(path, palette);
}

void PaletteDialog::loadPaletteFiles(const QStringList& files)
{
    // Each file is added as soon as it is read, so the palettes before a failing file stay in the
    // catalogue and the last of them stays selected. An empty list does nothing.
    for (const QString& path : files) {
        ColorPalette p;
        if (!QFile::exists(path)) {
            std::cerr << "[ERROR] Error in opening palette" << path.toStdString() << "." << std::endl;
            prompts().critical(nullptr, tr("Error"), tr("Error while loading palette."));
            return;
        }
        if (!readPaletteFile(path, p)) {
            std::cerr << "[ERROR] Error in loading palette" << path.toStdString() << "." << std::endl;
            prompts().critical(nullptr, tr("Error"), tr("Error while loading palette."));
            return;
        }
        addPalette(p);
    }
}

void PaletteDialog::load_palette()
{
    const QStringList files = prompts().getOpenFileNames(this, tr("Open Palette"), QDir::homePath(),
                                                         tr("Quovera Palette (*.xml)"));
    loadPaletteFiles(files);
}

bool PaletteDialog::savePaletteTo(QString path)
{
    // The test is case-sensitive, so "a.XML" becomes "a.XML.xml". save_palette asks with the same
    // case rule, which keeps the name agreed there from changing here.
    if (!path.endsWith(QLatin1String(".xml")))
        path += QStringLiteral(".xml");
    if (!writePaletteFile(path, paletteList.getCurrentPalette())) {
        std::cerr << "[ERROR] Error in saving palette" << path.toStdString() << "." << std::endl;
        prompts().critical(nullptr, tr("Error"), tr("Error while saving palette."));
        return false;
    }
    return true;
}

void PaletteDialog::save_palette()
{
    const QString path = prompts().getSaveFileName(
        this, tr("Save Palette"),
        QDir::homePath() + QLatin1Char('/') + QString::fromStdString(paletteList.getCurrentPalette().name),
        tr("Quovera Palette (*.xml)"));
    // savePaletteTo adds the same suffix; asked here, where the name was chosen.
    const QString file = withSuffixAsked(this, path, QStringLiteral(".xml"), Qt::CaseSensitive);
    if (file.isEmpty())
        return;
    savePaletteTo(file);
}

#pragma once
// The palette dialog: choose the section's palette, edit its stops and range,
// make new palettes from existing ones and load and save single palettes as
// XML files. Works on a copy of the catalogue; the caller takes `paletteList`
// and the range back after the dialog was accepted.

#include "marlixgui/colorpalette.h"

#include <QDialog>
#include <QString>

class ColorPaletteWidget;
class QComboBox;
class QDialogButtonBox;
class QPushButton;

class PaletteDialog : public QDialog {
    Q_OBJECT
public:
    // valueKind: 1 lengths, 2 velocities (both shown in the display unit), any
    // other value plain numbers.
    PaletteDialog(ColorPaletteList* palettes, int valueKind, QWidget* parent = nullptr);

    // The editor's range back in internal units.
    double getMinValue() const;
    double getMaxValue() const;

    // Reads one palette from an XML file; false (palette unchanged) on any error.
    static bool readPaletteFile(const QString& path, ColorPalette& palette);
    // Writes one palette as an XML document; false on any error.
    static bool writePaletteFile(const QString& path, const ColorPalette& palette);
    // The 64 x 16 icon of a palette's gradient.
    static QPixmap gradientIcon(const ColorPalette& palette);

    // Loads the files in order, stopping at the first that fails (reported).
    void loadPaletteFiles(const QStringList& files);
    // Saves the current palette under `path` (".xml" added when missing).
    bool savePaletteTo(QString path);

    ColorPaletteList paletteList;
    QComboBox* comboBox = nullptr;
    ColorPaletteWidget* colorpalette = nullptr;
    QPushButton* create_palette = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void updatePaletteInfoFromSelection(int index);
    void update_modified_palette();
    void edit_palette();
    void delete_palette();
    void load_palette();
    void save_palette();

private:
    ColorPalette displayCopy(const ColorPalette& p) const;
    double toDisplay(double v) const;
    double toInternal(double v) const;
    void addPalette(const ColorPalette& p);

    int valueKind = 2;
};

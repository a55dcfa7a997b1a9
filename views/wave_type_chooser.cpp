/*
 * Builds the dialog from its generated form and reads the choice straight from the widgets.
 */
#include "wave_type_chooser.h"

#include "ui_wave_type_chooser.h"

WaveTypeChooser::WaveTypeChooser(QWidget* parent) : QDialog(parent), ui(new Ui::WaveTypeChooser)
{
    ui->setupUi(this);
    setWindowTitle(tr("Select your wave type."));
}

// The form object is no QObject, so Qt's parent ownership won't free it.
WaveTypeChooser::~WaveTypeChooser() { delete ui; }

// Also false when neither button is checked.
bool WaveTypeChooser::isSWave() const { return ui->wave_s_button->isChecked(); }

/*
 * Shows the user settings on the pages of a tool box and holds the choices until the caller
 * collects them. The caller presets the widgets through the setters, runs the dialog and reads the
 * results back; nothing is saved here. On/off settings live in their check boxes, whereas
 * language, units and style are mirrored as combo box indexes in the selected_ members, which
 * slots keep up to date. setFirstRunMode() reduces the dialog to its first page.
 */
#include "settingdialog.h"

#include "ui_settingdialog.h"

#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

SettingDialog::SettingDialog(const std::vector<LanguageEntry>& languages, int currentLanguage, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::SettingDialog>())
{
    ui->setupUi(this);
    setWindowTitle(tr("User Settings"));
    ui->toolBox->setItemText(0, tr("Language and Units"));

    for (const LanguageEntry& entry : languages) {
        // A native name may start in lower case, as in "français", hence the capital set below; a
        // code without a native name is shown itself.
        QString name = QLocale(entry.code).nativeLanguageName();
        if (name.isEmpty())
            name = entry.code;
        name[0] = name[0].toUpper();
        // Entries follow the order of languages, so the index identifies the language.
        ui->lang_combobox->addItem(name);
    }
    ui->lang_combobox->setCurrentIndex(currentLanguage);
    // The slot is connected further down, so the initial index is stored by hand.
    selected_language = currentLanguage;

    ui->measurement_units_combobox->clear();
    // The order fixes the meaning of the stored index: 0 for metres, 1 for feet.
    ui->measurement_units_combobox->addItem(tr("Meters / m"));
    ui->measurement_units_combobox->addItem(tr("Feet / ft"));

    connect(ui->lang_combobox, &QComboBox::currentIndexChanged, this, &SettingDialog::update_selected_language);
    connect(ui->measurement_units_combobox, &QComboBox::currentIndexChanged, this,
            &SettingDialog::update_selected_measurement_units);
    connect(ui->aiPickingEnabledCB, &QCheckBox::toggled, this, [this] { syncAutoPickEnabled(); });
    // toggled fires only on a change, so the starting state is applied once here.
    syncAutoPickEnabled();
    decorateAiPage();
}

SettingDialog::~SettingDialog() = default;

void SettingDialog::syncAutoPickEnabled()
{
    // Disabling leaves the tick alone: getAiAutoPickOnNewProject() can still return true while
    // picking is off.
    ui->aiAutoPickOnNewProjectCB->setEnabled(ui->aiPickingEnabledCB->isChecked());
}

void SettingDialog::decorateAiPage()
{
    const int index = ui->toolBox->indexOf(ui->AiPage);
    if (index < 0)
        return;
    ui->toolBox->setItemText(index, tr("AI"));

    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is made into an icon.
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF a(6, 9), b(6, 23), c(16, 16), d(26, 16);
        QPen pen(QColor(140, 100, 255), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        p.setPen(pen);
        // Lines come first so that the circles cover their ends.
        p.drawLine(a, c);
        p.drawLine(b, c);
        p.drawLine(c, d);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(64, 224, 255));
        p.drawEllipse(a, 4.0, 4.0);
        p.drawEllipse(b, 4.0, 4.0);
        p.setBrush(QColor(140, 100, 255));
        p.drawEllipse(c, 4.5, 4.5);
        p.setBrush(QColor(255, 80, 200));
        p.drawEllipse(d, 4.0, 4.0);
    }
    ui->toolBox->setItemIcon(index, QIcon(icon));

    // The selectors use object names, so renaming AiPage or aiM3Group would drop their colours.
    ui->AiPage->setStyleSheet(QStringLiteral(
        "#AiPage { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(14,12,40), stop:1 rgb(30,14,56)); }"
        "#AiPage QGroupBox { color: rgb(235,230,255); font-weight: bold; border: 1px solid rgb(140,100,255);"
        " border-radius: 6px; margin-top: 10px; padding-top: 8px; }"
        "#AiPage QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; color: rgb(64,224,255); }"
        "#aiM3Group::title { color: rgb(255,80,200); }"
        "#aiM3Group { border-color: rgb(255,80,200); }"
        "#AiPage QCheckBox { color: rgb(235,230,255); spacing: 8px; font-weight: normal; }"
        "#AiPage QCheckBox:disabled { color: rgb(170,165,210); }"
        "#AiPage QCheckBox::indicator { width: 14px; height: 14px; border-radius: 3px;"
        " border: 1px solid rgb(140,100,255); background: rgb(14,12,40); }"
        "#AiPage QCheckBox::indicator:checked { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
        " stop:0 rgb(64,224,255), stop:0.5 rgb(140,100,255), stop:1 rgb(255,80,200)); border-color: rgb(235,230,255); }"
        "#AiPage QCheckBox::indicator:disabled { border-color: rgb(90,80,130); }"));
}

void SettingDialog::setZoomIn(bool on) { ui->zoomCB->setChecked(on); }
void SettingDialog::setCutHorizontal(bool on) { ui->cutCB->setChecked(on); }
void SettingDialog::setShowFiltered(bool on) { ui->filteredCB->setChecked(on); }
void SettingDialog::setFillWiggle(bool on) { ui->wiggleCB->setChecked(on); }
void SettingDialog::setShowAllTraces(bool on) { ui->showAllCB->setChecked(on); }
void SettingDialog::setTwoColors(bool on) { ui->use_two_colors->setChecked(on); }
void SettingDialog::setAiPickingEnabled(bool on)
{
    ui->aiPickingEnabledCB->setChecked(on);
    syncAutoPickEnabled();
}
void SettingDialog::setAiAutoPickOnNewProject(bool on) { ui->aiAutoPickOnNewProjectCB->setChecked(on); }
void SettingDialog::setAiFilterEnabled(bool on) { ui->aiFilterEnabledCB->setChecked(on); }

void SettingDialog::setAppStyle(int style)
{
    // Stored directly as well, because setCurrentIndex() emits nothing when the index is already
    // current.
    selected_app_style = style;
    ui->app_style_comboBox->setCurrentIndex(style);
}

void SettingDialog::setMeasurementUnitSystem(int units)
{
    selected_measurement_units = units;
    ui->measurement_units_combobox->setCurrentIndex(units);
}

bool SettingDialog::getZoomIn() const { return ui->zoomCB->isChecked(); }
bool SettingDialog::getCutHorizontal() const { return ui->cutCB->isChecked(); }
bool SettingDialog::getFillWiggle() const { return ui->wiggleCB->isChecked(); }
bool SettingDialog::getShowFiltered() const { return ui->filteredCB->isChecked(); }
bool SettingDialog::getShowAllTraces() const { return ui->showAllCB->isChecked(); }
bool SettingDialog::getTwoColors() const { return ui->use_two_colors->isChecked(); }
bool SettingDialog::getAiPickingEnabled() const { return ui->aiPickingEnabledCB->isChecked(); }
bool SettingDialog::getAiAutoPickOnNewProject() const { return ui->aiAutoPickOnNewProjectCB->isChecked(); }
bool SettingDialog::getAiFilterEnabled() const { return ui->aiFilterEnabledCB->isChecked(); }

void SettingDialog::setFirstRunMode()
{
    setWindowTitle(tr("Quovera - User Settings"));
    ui->toolBox->setItemText(0, tr("Select your language and units:"));
    ui->toolBox->setCurrentIndex(0);
    // Counting down keeps the remaining indexes valid while pages go: with three pages, 2 is
    // removed, then 1.
    for (int i = ui->toolBox->count() - 1; i >= 1; --i) {
        QWidget* page = ui->toolBox->widget(i);
        // removeItem() takes the page out of the tool box but does not delete it, hence the delete
        // below.
        ui->toolBox->removeItem(i);
        delete page;
    }
    resize(width(), 150);
    if (QPushButton* cancel = ui->buttonBox->button(QDialogButtonBox::Cancel))
        ui->buttonBox->removeButton(cancel), delete cancel;
}

void SettingDialog::update_selected_language(int index) { selected_language = index; }
void SettingDialog::update_selected_measurement_units(int index) { selected_measurement_units = index; }
// Has no connect() in the constructor: setupUi() connects it by name, so the name must keep
// matching the combo box.
void SettingDialog::on_app_style_comboBox_currentIndexChanged(int index) { selected_app_style = index; }

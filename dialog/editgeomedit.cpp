/*
 * Edits one spread through a list of row widgets, which hold the working values while the dialog
 * is open. Rows come from setGeometry or from the channel count the user types; autofill and the
 * CSV import then overwrite their values in place. Positions are written back from the rows only
 * when the button box is accepted, so a cancelled editor still holds what it was given.
 */
#include "editgeomedit.h"

#include "ui_editgeomedit.h"

#include "editgeomwidget.h"
#include "geometry_csv.h"
#include "geomtextwidget.h"
#include "prompt_service.h"
#include "save_path.h"
#include "select_csv_delimiter_dialog.h"

#include <QDir>
#include <QVBoxLayout>

editGeomEdit::editGeomEdit(QWidget* parent) : QDialog(parent), ui(new Ui::editGeomEdit)
{
    ui->setupUi(this);
    newContainer();
    setWindowTitle(tr("Set Geophones Geometry"));
}

editGeomEdit::~editGeomEdit() { delete ui; }

void editGeomEdit::newContainer()
{
    // Replacing the container frees the previous one and its rows.
    container = installRowList(ui->scrollArea, 0, 0)->parentWidget();
    // These pointers refer to rows freed with the old container.
    rows.clear();
}

editGeomWidget* editGeomEdit::addRow(const QString& label, double x, double z)
{
    auto* row = new editGeomWidget(container);
    row->setValues(label, x, z);
    container->layout()->addWidget(row);
    rows.push_back(row);
    return row;
}

// Locking disables the form's frame and lets the accept slot keep the given positions vector as
// long as it matches the rows.
void editGeomEdit::setChannelsLocked(bool locked)
{
    channelsLocked = locked;
    ui->frame->setEnabled(!locked);
}

void editGeomEdit::setGeometry(const std::vector<Point2D>& spread)
{
    positions = spread;
    newContainer();
    for (std::size_t i = 0; i < spread.size(); ++i)
        addRow(QStringLiteral("ID#%1").arg(i), spread[i].x, spread[i].z);
    ui->lineEdit->setText(QString::number(spread.size()));
}

void editGeomEdit::on_setButton_clicked()
{
    // Deletes the rows but keeps their container, whose layout takes the new ones. Values entered
    // so far are lost: new rows start at 0, 0.
    for (editGeomWidget* row : rows) {
        row->hide();
        delete row;
    }
    rows.clear();
    bool ok = false;
    int count = ui->lineEdit->text().trimmed().toInt(&ok, 10);
    // Text that is not a whole number counts as 0 and leaves an empty list; so does a negative
    // number, as the loop below does not run.
    if (!ok)
        count = 0;
    for (int j = 0; j < count; ++j)
        addRow(QStringLiteral("ID#%1").arg(j), 0.0, 0.0);
}

void editGeomEdit::on_pushButton_2_clicked()
{
    if (rows.size() < 3)
        return;
    // Continues the step between the first two rows through the rest: x of 0 and 2 gives 0, 2, 4,
    // 6, and elevations of 10 and 10.5 go on with 11. Start and step are read before the loop
    // overwrites those rows.
    const double x0 = rows[0]->x();
    const double z0 = rows[0]->z();
    const double dx = rows[1]->x() - x0;
    const double dz = rows[1]->z() - z0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setX(x0 + double(i) * dx);
        rows[i]->setZ(z0 + double(i) * dz);
    }
}

void editGeomEdit::on_load_geometry_button_clicked()
{
    const QString file = prompts().getOpenFileName(this, tr("Open Geometry"), QDir::homePath(), tr("CSV format (*.csv)"));
    if (file.isEmpty())
        return;
    const std::string choice = SelectCSVDelimiterDialog::ask();
    if (choice.empty())
        return;
    geometrycsv::Rows values;
    geometrycsv::ReadReport report;
    const int status = geometrycsv::readGeometryCSV(file.toStdString(), choice, values, &report);
    // Checked before any row is touched, so a file that fails to read or has another number of
    // geophones leaves the values as they were.
    if (status != 0 || values.size() != rows.size()) {
        QString detail = QString::fromStdString(report.error);
        // Reading succeeded here, so the report has no failure to show and the message gives the
        // two counts instead.
        if (status == 0)
            detail = tr("the file holds %1 geophones, the spread %2").arg(values.size()).arg(rows.size());
        prompts().warning(nullptr, tr("Error Message"),
                          tr("Invalid geometry file. ") + QString::number(report.rowsRead) + QStringLiteral("\n")
                              + detail);
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setX(values[i][0]);
        rows[i]->setZ(values[i][1]);
    }
}

void editGeomEdit::on_save_geometry_button_clicked()
{
    QString file = prompts().getSaveFileName(this, tr("Save Geometry"), QDir::homePath(), tr("Geophones Geometry (*csv)"));
    file = withSuffixAsked(this, file, QStringLiteral(".csv"), Qt::CaseSensitive);
    if (file.isEmpty())
        return;
    // Taken from the rows, not from positions, so the file holds what is on screen even before OK.
    std::vector<std::vector<double>> values;
    for (const editGeomWidget* row : rows)
        values.push_back({row->x(), row->z()});
    const std::string choice = SelectCSVDelimiterDialog::ask();
    if (choice.empty())
        return;
    if (geometrycsv::writeGeometryCSV(file.toStdString(), choice, values) != 0)
        prompts().warning(nullptr, tr("Error Message"), tr("Invalid geometry file."));
}

void editGeomEdit::on_buttonBox_accepted()
{
    // A locked editor has one row per given position; a free one takes its
    // rows as they are.
    if (!channelsLocked || positions.size() != rows.size())
        positions.assign(rows.size(), Point2D{});
    // Both vectors have the same length by now, so i is valid in rows as well.
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = Point2D{rows[i]->x(), rows[i]->z()};
}

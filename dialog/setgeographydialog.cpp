/*
 * Edits the projected coordinates of a line's two ends together with the EPSG code they refer to.
 * The public members are the result: setValues() fills them and the text fields, and OK replaces
 * them only after parseValues() has accepted all five texts. parseValues() is static and works on
 * plain strings, so it can be used without a dialog.
 */
#include "setgeographydialog.h"

#include "ui_setgeographydialog.h"

#include "geographics_coord.h"
#include "geometry_csv.h"
#include "prompt_service.h"

#include "number_text.h"

const char* const setGeographyDialog::EpsgListUrl = "https://spatialreference.org/ref/epsg/";

setGeographyDialog::setGeographyDialog(QWidget* parent) : QDialog(parent), ui(new Ui::setGeographyDialog)
{
    ui->setupUi(this);
    ui->epsg_label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(QString::fromLatin1(EpsgListUrl), tr("List of EPSG code. Open in browser.")));
    ui->epsg_label->setTextFormat(Qt::RichText);
    ui->epsg_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                            | Qt::LinksAccessibleByKeyboard);
    // A click on the link opens the system's browser; without this the label would only emit
    // linkActivated().
    ui->epsg_label->setOpenExternalLinks(true);
}

setGeographyDialog::~setGeographyDialog() { delete ui; }

void setGeographyDialog::setValues(double ef, double el, double nf, double nl, unsigned code)
{
    eastFirst = ef;
    eastLast = el;
    northFirst = nf;
    northLast = nl;
    epsg = code;
    // Enough decimals to give the stored value back unchanged.
    auto text = [](double v) { return QString::fromStdString(numtext::toString(v)); };
    ui->estFstGeoph->setText(text(ef));
    ui->estLstGeoph->setText(text(el));
    ui->northFstGeoph->setText(text(nf));
    ui->northLstGeoph->setText(text(nl));
    // A code of 0, the default, shows as "0", which OK refuses until it is replaced.
    ui->epsgEdit->setText(QString::number(code));
}

QString setGeographyDialog::parseValues(const QString& ef, const QString& el, const QString& nf, const QString& nl,
                                        const QString& code, double out[4], unsigned* epsgOut)
{
    const QString texts[4] = {ef, el, nf, nl};
    const char* names[4] = {QT_TR_NOOP("Easting of first geophone"), QT_TR_NOOP("Easting of last geophone"),
                            QT_TR_NOOP("Northing of first geophone"), QT_TR_NOOP("Northing of last geophone")};
    // out is filled as the loop goes, so after an error it may hold some of the new numbers;
    // epsgOut is written only on success.
    for (int i = 0; i < 4; ++i)
        if (!geometrycsv::parseNumber(texts[i].toStdString(), ';', &out[i]))
            return tr("%1: \"%2\" is not a number.").arg(tr(names[i]), texts[i]);
    bool ok = false;
    const uint value = code.trimmed().toUInt(&ok, 10);
    // An empty field, "EPSG:32632" or 0 ends here; the bare number 32632 passes.
    if (!ok || value == 0)
        return tr("EPSG code: \"%1\" is not a code number.").arg(code);
    const GeoTransform transform = createGeoTransform(value);
    // Checked before the unit of length, so that an unknown code gets its own message.
    if (!transform.isValid())
        return tr("EPSG code %1 is not a known coordinate reference system.").arg(value);
    // Positions are moved along the line by distances: the system must count
    // eastings and northings in a unit of length.
    if (!projectedUnitInMetres(value))
        return tr("EPSG code %1 is not a projected coordinate reference system. Enter the eastings and northings "
                  "of the line's ends in a projected system, such as a UTM zone, not longitude and latitude.")
            .arg(value);
    *epsgOut = value;
    return {};
}

void setGeographyDialog::on_buttonBox_accepted()
{
    // Parsing into locals keeps the members unchanged when a text is refused.
    double values[4] = {0, 0, 0, 0};
    unsigned code = 0;
    const QString error = parseValues(ui->estFstGeoph->text(), ui->estLstGeoph->text(), ui->northFstGeoph->text(),
                                      ui->northLstGeoph->text(), ui->epsgEdit->text(), values, &code);
    if (!error.isEmpty()) {
        prompts().warning(this, tr("Geographic coordinates"), error);
        return;
    }
    eastFirst = values[0];
    eastLast = values[1];
    northFirst = values[2];
    northLast = values[3];
    epsg = code;
    accept();
}

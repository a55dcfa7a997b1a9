/*
 * Turns the files picked on one of three toolbox pages into a conversion call and reports the
 * outcome. Browsing stores a format, the files and the text shown in the field as that page's
 * choice. Convert finds the page in view, reads its inputs from the stored choice or from typed
 * text, and hands them to the converter for the stored format. The result code selects the
 * message: -1 for an unknown format, 0 for done, anything else for a failure.
 */
#include "convert2quoveradialog.h"

#include "prompt_service.h"
#include "seismic_conversions.h"
#include "setshotpositiondialog.h"
#include "traveltime_conversions.h"
#include "ui_convert2quoveradialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>
#include <iostream>

const QString Convert2QuoveraDialog::genericFormat = QStringLiteral("Generic text file (*.txt)");
const QString Convert2QuoveraDialog::seisImagerFormat = QStringLiteral("SeisImager traveltimes (*.vs)");
const QString Convert2QuoveraDialog::geogigaFormat = QStringLiteral("Geogiga text file (*.txt)");
const QString Convert2QuoveraDialog::winsismFormat = QStringLiteral("Geo2X Winsism XYZ file (*.xyz)");
const QString Convert2QuoveraDialog::suFormat = QStringLiteral("Seismic Unix (*.su)");
const QString Convert2QuoveraDialog::dolangFormat = QStringLiteral("Dolang seismic file (*.*DT  )");

namespace {

const QString allFiles = QStringLiteral("All Files (*)");

// The format of a file told by its extension, among the page's formats;
// "All Files (*)" when none fits.
QString formatOfFile(const QString& path, const QStringList& formats)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const QString& format : formats) {
        // The cut below would give "*DT  " for this filter, which is a pattern and not an
        // extension, so it is tested by hand: one character followed by DT in either case, such as
        // 1dt.
        if (format == Convert2QuoveraDialog::dolangFormat) {
            if (suffix.size() == 3 && suffix.endsWith(QLatin1String("DT"), Qt::CaseInsensitive))
                return format;
            continue;
        }
        // Cuts the extension out of the filter text: "Generic text file (*.txt)" gives "txt". Two
        // formats share txt, so the answer depends on the page's list passed in.
        const qsizetype star = format.indexOf(QLatin1String("*."));
        const QString ext = format.mid(star + 2, format.indexOf(')') - star - 2);
        if (suffix.compare(ext, Qt::CaseInsensitive) == 0)
            return format;
    }
    return allFiles;
}

// The format of the chosen files: the filter the user selected in the file
// dialog when it names one of the page's formats, whatever the files are
// called. Under "All Files (*)" the extensions tell it, when they all name the
// same format of the page; otherwise the result is "All Files (*)", which no
// conversion takes.
QString formatOfChoice(const QString& selectedFilter, const QStringList& paths, const QStringList& formats)
{
    if (formats.contains(selectedFilter))
        return selectedFilter;
    QString format;
    for (const QString& path : paths) {
        const QString f = formatOfFile(path, formats);
        // The first file sets the format and a differing one turns it into allFiles, which then
        // stays: with .vs, .txt, .txt on the structured page, the third file no longer matches and
        // cannot bring a format back.
        format = format.isEmpty() || format == f ? f : allFiles;
    }
    return format.isEmpty() ? allFiles : format;
}

// Every path is followed by "; ", the last one too, so a.txt and b.txt show as "a.txt; b.txt; ".
// inputsOf drops the blank tail when such a text is edited and split again.
QString fieldTextOf(const std::vector<std::string>& files)
{
    QString text;
    for (const std::string& f : files)
        text += QString::fromStdString(f) + QStringLiteral("; ");
    return text;
}

} // namespace

Convert2QuoveraDialog::Convert2QuoveraDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui_Convert2QuoveraDialog)
{
    ui->setupUi(this);
    // The default asker, used until setShotPositionAsker replaces it. The position is read back
    // only after the dialog is accepted; a cancel returns false before that.
    askShotPosition = [](const std::string& path, double& x, double& z) {
        SetShotPositionDialog dialog(path, x, z);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        dialog.getShotPosition(x, z);
        return true;
    };
}

Convert2QuoveraDialog::~Convert2QuoveraDialog()
{
    // The delete stands here because the header only forward-declares the Ui class, and delete
    // needs the complete type. The widgets themselves are children of the dialog and go with it.
    delete ui;
}

// Serves the generic and structured pages; the seismic page has its own handler. The whole choice
// is replaced together, because convertPage pairs the stored format with the inputs and inputsOf
// compares the field with fieldText.
void Convert2QuoveraDialog::browseInputs(Page page)
{
    QLineEdit* field = page == GenericPage ? ui->inputGenTxt : ui->inputEdit;
    QLabel* formatLabel = page == GenericPage ? ui->formatSelected_3 : ui->formatSelected;
    PageChoice& choice = choices[page];
    const QStringList formats =
        page == GenericPage ? QStringList{genericFormat} : QStringList{seisImagerFormat, geogigaFormat, winsismFormat};
    const QString filter = formats.join(QStringLiteral(";;")) + QStringLiteral(";;") + allFiles;
    // The file dialog starts on the page's usual format.
    QString selected = page == GenericPage ? genericFormat : geogigaFormat;
    const bool several = page == GenericPage || ui->multiTTFiles->isChecked();
    QStringList chosen;
    if (several)
        chosen = prompts().getOpenFileNames(this, tr("Input file"), QDir::homePath(), filter, &selected);
    else if (const QString one = prompts().getOpenFileName(this, tr("Input file"), QDir::homePath(), filter, &selected);
             !one.isEmpty())
        chosen = {one};
    if (chosen.isEmpty() && !several)
        return; // a cancelled single choice keeps the page as it was

    choice.files.clear();
    for (const QString& path : chosen)
        choice.files.push_back(path.toStdString());
    // A cancelled choice of several files leaves an empty list under the
    // format the dialog started on.
    choice.format = chosen.isEmpty() ? selected : formatOfChoice(selected, chosen, formats);
    // Must be the same text as the field receives: inputsOf returns the stored files only while
    // the two match.
    choice.fieldText = several ? fieldTextOf(choice.files) : chosen.value(0);
    field->setText(choice.fieldText);
    formatLabel->setText(choice.format);
}

void Convert2QuoveraDialog::on_browseInputButton_3_clicked()
{
    browseInputs(GenericPage);
}

void Convert2QuoveraDialog::on_browseInputButton_clicked()
{
    browseInputs(StructuredPage);
}

void Convert2QuoveraDialog::on_pushButton_clicked()
{
    const QStringList formats = {suFormat, dolangFormat};
    QString selected = suFormat;
    const QString path = prompts().getOpenFileName(this, tr("Input file"), QDir::homePath(),
                                                   suFormat + ";;" + dolangFormat + ";;" + allFiles, &selected);
    if (path.isEmpty())
        return;
    PageChoice& choice = choices[SeismicPage];
    choice.files = {path.toStdString()};
    choice.format = formatOfChoice(selected, {path}, formats);
    choice.fieldText = path;
    ui->inputSeismicEdit->setText(path);
    ui->formatSeismicInput->setText(choice.format);
}

void Convert2QuoveraDialog::on_browseOutputButton_clicked()
{
    const QString path = prompts().getSaveFileName(this, tr("OTTE File"), QDir::homePath(),
                                                   tr("Opent traveltime exchange format (*.otte);;All Files (*)"));
    if (!path.isEmpty())
        ui->outputEdit->setText(path);
}

void Convert2QuoveraDialog::on_browseOutputButton_3_clicked()
{
    const QString path = prompts().getSaveFileName(this, tr("OTTE File"), QDir::homePath(),
                                                   tr("Opent traveltime exchange format (*.otte);;All Files (*)"));
    if (!path.isEmpty())
        ui->outputGenTxt->setText(path);
}

void Convert2QuoveraDialog::on_quitButton_clicked()
{
    // exit only tells the event loop to return, so close still runs; main then receives 0 from
    // exec.
    QCoreApplication::exit(0);
    close();
}

std::vector<std::string> Convert2QuoveraDialog::inputsOf(Page page) const
{
    const QLineEdit* field =
        page == GenericPage ? ui->inputGenTxt : (page == StructuredPage ? ui->inputEdit : ui->inputSeismicEdit);
    const PageChoice& choice = choices[page];
    const QString text = field->text();
    // An untouched field returns the stored list, so a path that itself contains ';' survives.
    // Before the first Browse an empty field matches the empty fieldText and gives no inputs.
    if (text == choice.fieldText)
        return choice.files;
    // Typed or edited by hand: paths separated by ';'.
    std::vector<std::string> files;
    // For " a.txt ; ;b.txt" the split gives three parts; trimming cleans the first, the blank
    // second is dropped, and two paths remain.
    for (const QString& part : text.split(';', Qt::SkipEmptyParts))
        if (const QString p = part.trimmed(); !p.isEmpty())
            files.push_back(p.toStdString());
    return files;
}

// The format comes from the page's last Browse; typing a path does not change it. Before any
// Browse it is empty, matches no branch and gives -1. Messages are written through why without a
// check, so it must not be null.
int Convert2QuoveraDialog::convertPage(Page page, std::string* why)
{
    const QString& format = choices[page].format;
    const std::vector<std::string> inputs = inputsOf(page);
    // Conversions of one file take exactly one path.
    const auto single = [&](std::string& path) {
        if (inputs.size() != 1) {
            *why = inputs.empty() ? "No input file given." : "This format converts one input file at a time.";
            return false;
        }
        path = inputs.front();
        return true;
    };
    std::string input;
    if (page == SeismicPage) {
        if (format == suFormat) {
            if (!single(input))
                return 1;
            // After a conversion that went through, *why carries its warning (if any).
            std::string warning;
            // The warning has its own string so that after a failure why stays as the converter
            // left it.
            const int result = convertSuToSeg2(input, why, &warning);
            if (result == 0)
                *why = warning;
            return result;
        }
        if (format == dolangFormat)
            return single(input) ? convertDolangToSeg2(pathWithoutExtension(input), why) : 1;
        return -1;
    }
    if (page == StructuredPage) {
        const std::string output = ui->outputEdit->text().toStdString();
        if (format == geogigaFormat)
            return single(input) ? convertGeogigaTxtToOtte(input, output, why) : 1;
        if (format == winsismFormat)
            return single(input) ? convertWinsismXyzToOtte(input, output, why) : 1;
        if (format == seisImagerFormat) {
            if (inputs.empty()) {
                *why = "No input file given.";
                return 1;
            }
            return convertSeisImagerVsFilesToOtte(inputs, output, why);
        }
        return -1;
    }
    if (format != genericFormat)
        return -1;
    if (inputs.empty()) {
        *why = "No input file given.";
        return 1;
    }
    // One shot position per file; the values of one file are offered for the
    // next. A cancelled dialog skips its file only: the others are still
    // asked, then nothing is converted.
    double shotX = 0.0, shotZ = 0.0;
    std::vector<double> xs, zs;
    std::string missing;
    for (const std::string& path : inputs) {
        if (!askShotPosition(path, shotX, shotZ)) {
            missing += (missing.empty() ? "" : ", ") + path;
            continue;
        }
        xs.push_back(shotX);
        zs.push_back(shotZ);
    }
    // Past this check no file was skipped, so xs[i] and zs[i] belong to inputs[i] and the three
    // lists have equal length.
    if (!missing.empty()) {
        *why = "No shot position given for " + missing;
        return 1;
    }
    return convertGenericTxtToOtte(inputs, ui->outputGenTxt->text().toStdString(), xs, zs, why);
}

void Convert2QuoveraDialog::on_convertButton_clicked()
{
    const QWidget* shown = ui->toolBox->currentWidget();
    const Page page = shown == ui->page_2 ? SeismicPage : (shown == ui->page ? StructuredPage : GenericPage);
    std::string why;
    // Starts as a failure: if convertPage throws, the assignment never happens and the last branch
    // below reports it.
    int result = 1;
    try {
        result = convertPage(page, &why);
    } catch (const std::exception& e) {
        std::cerr << "Something went wrong\n";
        why = e.what();
    } catch (...) {
        // Such an exception offers no text, so the message shows only what convertPage had already
        // written to why, if anything.
        std::cerr << "Something went wrong\n";
    }
    if (result == -1) {
        prompts().warning(this, QStringLiteral("Warning"), tr("Ops... Input format not recognized"));
    } else if (result == 0) {
        QString text = tr("Conversion done");
        if (!why.empty())
            text += QStringLiteral("\n\n") + QString::fromStdString(why);
        prompts().information(this, QStringLiteral("Info"), text);
    } else {
        QString text = tr("Ops... Conversion not completed");
        if (!why.empty())
            text += QStringLiteral("\n\n") + QString::fromStdString(why);
        prompts().warning(this, QStringLiteral("Warning"), text);
    }
}

/*
 * Drives the converter dialog as a user would, by clicking buttons and filling fields, while a
 * script answers the file dialogs and catches the messages. A browse stores a path and the chosen
 * filter, the filter gives the format, and Convert works on the current page and ends with a
 * message telling success or the reason. An answer must be queued before the click that opens its
 * prompt. Pages are numbered 0 for generic text, 1 for structured traveltimes and 2 for seismic
 * files. The last two tests run the shot position dialog on its own.
 */
#include "../formats/seismic_test_files.h"
#include "../formats/traveltime_samples.h"
#include "convert2quoveradialog.h"
#include "converter_test_support.h"
#include "scripted_prompt_service.h"
#include "setshotpositiondialog.h"
#include "traveltime_readers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBox>
#include <gtest/gtest.h>

namespace {

// Fixture that installs the script before the dialog exists. Members are built in the order
// declared and destroyed in reverse, so the script serves the dialog for its whole life, and the
// scope goes before the script it points to. Keep that order when adding members.
class ConverterDialog : public ::testing::Test {
protected:
    ConverterDialog() : scope(&script) {}

    // These helpers find widgets by their Qt object names, and findChild gives null for a name no
    // child has, so a widget renamed in the form must be renamed here as well.
    void click(const char* button) { dialog.findChild<QPushButton*>(button)->click(); }
    QLineEdit* edit(const char* name) { return dialog.findChild<QLineEdit*>(name); }
    QString label(const char* name) { return dialog.findChild<QLabel*>(name)->text(); }
    void showPage(int index) { dialog.findChild<QToolBox*>("toolBox")->setCurrentIndex(index); }
    // The text of the one message the last Convert showed.
    QString lastMessage(PromptService::Kind kind)
    {
        // A failed EXPECT does not leave the function, and ASSERT needs a void one, so the empty
        // case returns by hand before back() is reached.
        EXPECT_FALSE(script.calls().empty());
        if (script.calls().empty())
            return {};
        EXPECT_EQ(script.calls().back().kind, kind);
        return script.calls().back().text;
    }
    int shotsIn(const std::string& otte)
    {
        TravelTimeFileContent c;
        // -1 marks a file the reader rejects, so that it differs from a file read with no shots.
        return readOtteTravelTimes(otte, c.shots, c.spreads, c.positions) == 0 ? static_cast<int>(c.shots.size()) : -1;
    }

    ScriptedPromptService script;
    ScopedPromptService scope;
    ConverterFiles files;
    Convert2QuoveraDialog dialog;
};

} // namespace

TEST_F(ConverterDialog, ConvertBeforeAnyBrowseKnowsNoFormat)
{
    for (int page = 0; page < 3; ++page) {
        showPage(page);
        click("convertButton");
        EXPECT_EQ(lastMessage(PromptService::Kind::Warning), "Ops... Input format not recognized");
    }
    EXPECT_EQ(dialog.windowTitle(), "Convert2Quovera v. 1.0");
}

TEST_F(ConverterDialog, StructuredPageConvertsTheChosenFile)
{
    const std::string xyz = files.write("w.xyz", ttsamples::xyz);
    const std::string out = files.path("w.otte");
    showPage(1);
    // The second argument is the filter the user picked, and it sets the format; the output browse
    // below needs none.
    script.answerFile(QString::fromStdString(xyz), Convert2QuoveraDialog::winsismFormat);
    click("browseInputButton");
    script.answerFile(QString::fromStdString(out));
    click("browseOutputButton");
    EXPECT_EQ(label("formatSelected"), "Geo2X Winsism XYZ file (*.xyz)");
    EXPECT_EQ(script.calls()[0].kind, PromptService::Kind::OpenFile);
    EXPECT_TRUE(script.calls()[0].text.startsWith("SeisImager traveltimes (*.vs);;Geogiga text file (*.txt)"));
    click("convertButton");
    EXPECT_EQ(lastMessage(PromptService::Kind::Information), "Conversion done");
    EXPECT_EQ(shotsIn(out), 2);

    // With several files allowed, one Geogiga file still converts.
    dialog.findChild<QCheckBox*>("multiTTFiles")->setChecked(true);
    const std::string txt = files.write("g.txt", ttsamples::geogiga);
    script.answerFiles({QString::fromStdString(txt)});
    click("browseInputButton");
    // In this mode a path is followed by "; " even when it is the only one.
    EXPECT_EQ(edit("inputEdit")->text(), QString::fromStdString(txt) + "; ");
    click("convertButton");
    EXPECT_EQ(lastMessage(PromptService::Kind::Information), "Conversion done");

    // Under "All Files" files of different kinds have no common format; a
    // broken file is reported with its reason.
    script.answerFiles({QString::fromStdString(txt), QString::fromStdString(xyz)}, "All Files (*)");
    click("browseInputButton");
    click("convertButton");
    EXPECT_EQ(lastMessage(PromptService::Kind::Warning), "Ops... Input format not recognized");
    // The filter names the format here, so the file gets as far as the reader, whose complaint
    // about the header must appear in the message.
    script.answerFiles({QString::fromStdString(files.write("bad.xyz", "garbage\n"))}, Convert2QuoveraDialog::winsismFormat);
    click("browseInputButton");
    click("convertButton");
    EXPECT_TRUE(lastMessage(PromptService::Kind::Warning).startsWith("Ops... Conversion not completed"));
    EXPECT_TRUE(lastMessage(PromptService::Kind::Warning).contains("Invalid header"));
}

TEST_F(ConverterDialog, GenericPageAsksEveryShotPosition)
{
    const std::string a = files.write("a.txt", "0;100;0.01\n2;100;0.02\n");
    const std::string b = files.write("b.txt", "0;100;0.03\n2;100;0.02\n");
    const std::string out = files.path("generic.otte");
    std::vector<std::pair<double, double>> offered;
    std::vector<std::pair<double, double>> answers = {{-2.5, 100}, {12.5, 101}};
    bool cancel = false;
    // Takes the place of the shot position dialog: x and z arrive with the values offered and
    // leave with the answer, and false means cancel. The offer is stored first, so the n-th call
    // takes answers[n - 1]: the first gives -2.5 and 100.
    dialog.setShotPositionAsker([&](const std::string&, double& x, double& z) {
        offered.emplace_back(x, z);
        if (cancel)
            return false;
        std::tie(x, z) = answers[offered.size() - 1];
        return true;
    });
    script.answerFiles({QString::fromStdString(a), QString::fromStdString(b)});
    click("browseInputButton_3");
    edit("outputGenTxt")->setText(QString::fromStdString(out));
    EXPECT_EQ(label("formatSelected_3"), "Generic text file (*.txt)");
    click("convertButton");
    EXPECT_EQ(lastMessage(PromptService::Kind::Information), "Conversion done");
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1], answers[0]); // the values of one file are offered for the next
    TravelTimeFileContent c;
    ASSERT_EQ(readOtteTravelTimes(out, c.shots, c.spreads, c.positions), 0);
    EXPECT_EQ(c.positions, (std::vector<OttePosition>{{-2.5, 100, ""}, {12.5, 101, ""}}));

    // A cancelled dialog skips its file only: the others are still asked,
    // then nothing is written.
    const std::string c3 = files.write("c.txt", "0;100;0.05\n2;100;0.02\n");
    script.answerFiles({QString::fromStdString(a), QString::fromStdString(b), QString::fromStdString(c3)});
    click("browseInputButton_3");
    // Cleared so that offers and answers count from the start again. The {0, 0} entry only holds
    // the place of the cancelled file, which keeps {3, 102} for the third call.
    offered.clear();
    answers = {{1, 100}, {0, 0}, {3, 102}};
    dialog.setShotPositionAsker([&](const std::string& path, double& x, double& z) {
        offered.emplace_back(x, z);
        if (path == b)
            return false;
        std::tie(x, z) = answers[offered.size() - 1];
        return true;
    });
    // The first conversion left this file, so it has to go before its absence can show that the
    // cancelled run wrote nothing.
    std::remove(out.c_str());
    click("convertButton");
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[2], answers[0]); // the cancelled file changed nothing
    const QString warning = lastMessage(PromptService::Kind::Warning);
    EXPECT_TRUE(warning.startsWith("Ops... Conversion not completed"));
    EXPECT_TRUE(warning.contains(QString::fromStdString(b)));
    EXPECT_FALSE(warning.contains(QString::fromStdString(c3)));
    EXPECT_FALSE(ConverterFiles::exists(out));

    cancel = true;
    dialog.setShotPositionAsker([&](const std::string&, double&, double&) { return false; });
    click("convertButton");
    EXPECT_TRUE(lastMessage(PromptService::Kind::Warning).startsWith("Ops... Conversion not completed"));
    EXPECT_FALSE(ConverterFiles::exists(out));
}

// The format is the filter chosen in the file dialog, whatever the file is
// called; under "All Files" a known extension tells it, an unknown one gives
// no format and nothing is converted.
TEST_F(ConverterDialog, FormatIsTheFilterChosenInTheFileDialog)
{
    // One file picked through one filter. The page number also indexes the button and label names
    // below, so both arrays must follow the page order.
    struct Case {
        const char* name;
        int page;
        std::string file;
        std::string content;
        QString filter;
        QString shownFormat;
        bool converts;
    };
    const QString all = "All Files (*)";
    // In the second row name and filter disagree: g1.xyz holds Geogiga text and converts as
    // Geogiga, because the extension counts only under "All Files".
    const Case cases[] = {
        {"Winsism file without its extension", 1, "w1.dat", ttsamples::xyz, Convert2QuoveraDialog::winsismFormat,
         Convert2QuoveraDialog::winsismFormat, true},
        {"Geogiga file named .xyz, Geogiga chosen", 1, "g1.xyz", ttsamples::geogiga,
         Convert2QuoveraDialog::geogigaFormat, Convert2QuoveraDialog::geogigaFormat, true},
        {"All Files with a known extension", 1, "w2.xyz", ttsamples::xyz, all, Convert2QuoveraDialog::winsismFormat,
         true},
        {"All Files with an unknown extension", 1, "w3.dat", ttsamples::xyz, all, all, false},
        {"generic page, All Files, unknown extension", 0, "a.dat", "0;100;0.01\n", all, all, false},
        {"seismic page, All Files, unknown extension", 2, "rec.bin", "1\n", all, all, false},
    };
    int asked = 0;
    dialog.setShotPositionAsker([&](const std::string&, double&, double&) {
        ++asked;
        return true;
    });
    const char* browse[] = {"browseInputButton_3", "browseInputButton", "pushButton"};
    const char* formatLabel[] = {"formatSelected_3", "formatSelected", "formatSeismicInput"};
    for (const Case& c : cases) {
        showPage(c.page);
        const std::string input = files.write(c.file, c.content);
        const std::string out = files.path(c.file + ".otte");
        script.answerFile(QString::fromStdString(input), c.filter);
        click(browse[c.page]);
        EXPECT_EQ(label(formatLabel[c.page]), c.shownFormat) << c.name;
        // Every row that converts is on page 1, so filling this one output field is enough.
        edit("outputEdit")->setText(QString::fromStdString(out));
        click("convertButton");
        if (c.converts) {
            EXPECT_EQ(lastMessage(PromptService::Kind::Information), "Conversion done") << c.name;
            EXPECT_GT(shotsIn(out), 0) << c.name;
        } else {
            EXPECT_EQ(lastMessage(PromptService::Kind::Warning), "Ops... Input format not recognized") << c.name;
        }
    }
    // The generic row is refused before a shot position is asked for, so the counter stays at
    // zero.
    EXPECT_EQ(asked, 0);
}

// The browse dialogs start on the page's usual format; a cancelled choice of
// several files leaves an empty list under that format.
TEST_F(ConverterDialog, CancelledBrowseOfSeveralFilesKeepsTheUsualFormat)
{
    // Moves the label away from the usual format first; otherwise the check after the cancel would
    // hold even if the second browse kept the last filter.
    script.answerFiles({files.path("x.dat").c_str()}, "All Files (*)");
    click("browseInputButton_3");
    EXPECT_EQ(label("formatSelected_3"), "All Files (*)");
    script.answerCancel();
    click("browseInputButton_3");
    EXPECT_EQ(edit("inputGenTxt")->text(), "");
    EXPECT_EQ(label("formatSelected_3"), Convert2QuoveraDialog::genericFormat);
}

// Each page converts what its own field shows: a path chosen on another page,
// or one replaced by hand, is never converted in its place.
TEST_F(ConverterDialog, SeismicPageConvertsThePathItShows)
{
    // Each series gets a pair of files, for example rec.ADT and rec.A01. The names old.ADT and
    // other.ADT used below are paths without a file, so success can only come from the path typed
    // into the seismic field.
    for (const char* series : {"A", "C", "R"}) {
        files.write(std::string("rec.") + series + "DT", "1\n0\n0\n0\n2\n1000\n");
        files.write(std::string("rec.") + series + "01", "5\n6\n");
    }
    showPage(2);
    script.answerFile(QString::fromStdString(files.path("old.ADT")), Convert2QuoveraDialog::dolangFormat);
    click("pushButton");
    EXPECT_EQ(label("formatSeismicInput"), "Dolang seismic file (*.*DT  )");
    edit("inputSeismicEdit")->setText(QString::fromStdString(files.path("rec.ADT")));

    // A Convert on the structured page in between changes nothing here.
    showPage(1);
    edit("inputEdit")->setText(QString::fromStdString(files.path("other.ADT")));
    click("convertButton");
    showPage(2);
    click("convertButton");
    EXPECT_EQ(lastMessage(PromptService::Kind::Information), "Conversion done");
    // The output name keeps the extension, with its dot turned into an underscore: rec.ADT gives
    // rec_ADT_dolang.seg2.
    EXPECT_TRUE(ConverterFiles::exists(files.path("rec_ADT_dolang.seg2")));
    EXPECT_FALSE(ConverterFiles::exists(files.path("other_ADT_dolang.seg2")));
}

// The output and the trace table take the input's file name without its
// extension and stay in its folder, also when a folder name holds a dot; a
// second Convert overwrites its own files and nothing else.
TEST_F(ConverterDialog, SeismicOutputsStayBesideTheInputInAFolderWithADot)
{
    seismictest::ShotRecord shot;
    for (int t = 0; t < 3; ++t) {
        seismictest::ShotTrace trace;
        trace.samples.assign(40, float(t) + 0.5f);
        trace.receiverX = 2.0 * t;
        shot.traces.push_back(trace);
    }
    const std::string su = seismictest::suShotFile(shot).toStdString();
    struct Case {
        const char* folder;
        const char* file;
        QStringList outputs;    // beside the input afterwards, with the input
        QStringList neighbours; // files of the parent folder that stay as they are
    };
    // The neighbours carry names a wrong cut would hit. Cutting su.v2/line1 at the last dot of the
    // whole path gives su.seg2 in the parent folder, and cutting line.2.su at its first dot gives
    // line instead of line.2.
    const Case cases[] = {
        {"su.v2", "line1", {"line1", "line1.seg2", "line1_tmp"}, {"su.seg2", "su_tmp"}},
        {"su.v2", "line1.su", {"line1.seg2", "line1.su", "line1_tmp"}, {"su.seg2"}},
        {"a.b", "line.2.su", {"line.2.seg2", "line.2.su", "line.2_tmp"}, {"a.seg2", "line.seg2"}},
    };
    showPage(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new folder for each row, since two rows share su.v2 and the listings are compared in
        // full.
        ConverterFiles root;
        ASSERT_TRUE(QDir(root.dir.path()).mkdir(QString::fromLatin1(c.folder)));
        for (const QString& name : c.neighbours)
            root.write(name.toStdString(), "keep me");
        const std::string input = root.write(std::string(c.folder) + "/" + c.file, su);
        QStringList parent = c.neighbours;
        parent << QString::fromLatin1(c.folder);
        parent.sort();
        // The second pass meets the outputs of the first: the listings must not grow, so the same
        // names have to be written again.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            script.answerFile(QString::fromStdString(input), Convert2QuoveraDialog::suFormat);
            click("pushButton");
            click("convertButton");
            EXPECT_EQ(lastMessage(PromptService::Kind::Information), "Conversion done");
            EXPECT_EQ(QDir(QString::fromStdString(root.path(c.folder))).entryList(QDir::Files, QDir::Name), c.outputs);
            EXPECT_EQ(QDir(root.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                      parent);
            for (const QString& name : c.neighbours)
                EXPECT_EQ(ConverterFiles::read(root.path(name.toStdString())), "keep me");
        }
    }
}

TEST(SetShotPosition, OffersAndReadsNumbersInTheCLocale)
{
    SetShotPositionDialog dialog("/data/shot 1.txt", 12.5, 0.0);
    auto* x = dialog.findChild<QLineEdit*>("lineEdit");
    auto* z = dialog.findChild<QLineEdit*>("lineEdit_2");
    EXPECT_EQ(dialog.findChild<QLabel*>("fileNameLabel")->text(), "/data/shot 1.txt");
    EXPECT_EQ(x->text(), "12.500000");
    EXPECT_EQ(z->text(), "0.000000");
    // Blanks around a number are dropped and exponents are read, so " 3.25 " and "-1e2" give 3.25
    // and -100. Other text gives 0 as a whole: "12,5" does not become 12, nor "7m" 7.
    const std::tuple<const char*, const char*, double, double> cases[] = {
        {" 3.25 ", "-1e2", 3.25, -100.0},
        {"12,5", "", 0.0, 0.0},
        {"7m", "nan", 0.0, 0.0},
    };
    for (const auto& [tx, tz, ex, ez] : cases) {
        x->setText(tx);
        z->setText(tz);
        // 99 is expected in no row, so a value left unwritten would show.
        double gx = 99, gz = 99;
        dialog.getShotPosition(gx, gz);
        EXPECT_EQ(gx, ex) << tx;
        EXPECT_EQ(gz, ez) << tz;
    }
}

// OK takes only numbers: a field that is not one keeps the dialog open and
// its message names the field and the decimal point. "12,5" is not read as
// 12.5, nor as 0.
TEST(SetShotPosition, OkKeepsTheDialogOpenOnAFieldThatIsNotANumber)
{
    SetShotPositionDialog dialog("shot1.txt", 0.0, 0.0);
    // The dialog has to be shown, as isVisible() is false for a child of a hidden window and the
    // message label is checked with it.
    dialog.show();
    auto* x = dialog.findChild<QLineEdit*>("lineEdit");
    auto* z = dialog.findChild<QLineEdit*>("lineEdit_2");
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // The accepted row must stay last: it closes the dialog, and the other rows expect to find it
    // open. An empty field counts as not a number here, and two bad fields share one plural
    // message.
    const struct {
        const char* x;
        const char* z;
        const char* said; // nullptr: accepted
    } cases[] = {
        {"12,5", "100", "Shot X is not a number."},
        {"12.5", "100,25", "Shot Elevation is not a number."},
        {"7m", "", "Shot X and Shot Elevation are not numbers."},
        {"12.5", "nan", "Shot Elevation is not a number."},
        {" 12.5", "-1e2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " | " + c.z);
        x->setText(c.x);
        z->setText(c.z);
        ok->click();
        const auto* message = dialog.findChild<QLabel*>("messageLabel");
        ASSERT_NE(message, nullptr);
        if (c.said) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(message->isVisible());
            EXPECT_EQ(message->text(), QString(c.said) + " The decimal point is \".\", as in 12.5.");
        } else {
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            double gx = 0, gz = 0;
            dialog.getShotPosition(gx, gz);
            EXPECT_EQ(gx, 12.5);
            EXPECT_EQ(gz, -100.0);
        }
    }
}

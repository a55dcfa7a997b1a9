// The contour-lines dialog: results in internal units, the isolines file and
// the enabling rules of its buttons.
#include "contourlines_dialog.h"
#include "scripted_prompt_service.h"
#include "test_support.h"
#include "units.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ContourDialog : public ::testing::Test {
protected:
    void TearDown() override { units::setUnitSystem(0); }

    std::unique_ptr<contourlines_dialog> make(std::set<double> values, int quantity = units::Velocity,
                                              double min = 300, double max = 3000, bool customized = true)
    {
        return std::make_unique<contourlines_dialog>(nullptr, false, 3, customized, values, false, true, false,
                                                     false, QColor(Qt::darkGray), 11, min, max, quantity,
                                                     QStringLiteral(" m/s"));
    }
    QString readAll(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }

    QTemporaryDir dir;
    ScriptedPromptService prompter;
    ScopedPromptService scope{&prompter};
};

TEST_F(ContourDialog, IsolinesFileWithEachSeparator)
{
    const struct {
        const char* choice;
        const char* text;
    } cases[] = {{";", "1500;true\n2250.5;true\n\n"},
                 {"(blank space)", "1500 true\n2250.5 true\n\n"},
                 {"(tab)", "1500\ttrue\n2250.5\ttrue\n\n"},
                 {",", "1500,true\n2250.5,true\n\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        const QString path = dir.filePath(QStringLiteral("levels.csv"));
        const QString separator = contourlines_dialog::separatorOf(QString::fromLatin1(c.choice));
        ASSERT_TRUE(contourlines_dialog::writeIsolines(path, {1500, 2250.5}, separator));
        EXPECT_EQ(readAll(path), QString::fromLatin1(c.text));
        // Any separator reads the values back: only the leading number counts.
        for (const QString& other : {QStringLiteral(";"), QStringLiteral(" "), QStringLiteral("\t")}) {
            std::vector<double> values;
            ASSERT_TRUE(contourlines_dialog::readIsolines(path, other, values));
            EXPECT_EQ(values, (std::vector<double>{1500, 2250.5}));
        }
    }
}

TEST_F(ContourDialog, LoadingKeepsValuesInRangeAndReportsTheOthers)
{
    const QString path = dir.filePath(QStringLiteral("mixed.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1000;true\n5000;true\n2.5e3xyz;true\n\n9999;true\n");
    f.close();
    auto d = make({});
    ASSERT_TRUE(d->loadValues(path, QStringLiteral(";")));
    // 5000 is out of range, reading stops at the empty line.
    EXPECT_EQ(d->shownValues(), (std::vector<double>{1000, 2500}));
    EXPECT_EQ(prompter.count(PromptService::Kind::Information), 1u);

    EXPECT_FALSE(d->loadValues(dir.filePath(QStringLiteral("missing.csv")), QStringLiteral(";")));
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 1u);
    EXPECT_EQ(d->shownValues().size(), 2u);

    const QString empty = dir.filePath(QStringLiteral("empty.csv"));
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    ASSERT_TRUE(d->loadValues(empty, QStringLiteral(";")));
    EXPECT_TRUE(d->shownValues().empty());
}

// Saved levels outside the range the dialog opens on are left out with the
// notice a loaded file gives, never moved to the range's edge.
TEST_F(ContourDialog, SavedLevelsOutOfRangeAreLeftOutWithANotice)
{
    auto d = make({150, 1000, 2999.5, 4000});
    EXPECT_EQ(d->shownValues(), (std::vector<double>{1000, 2999.5}));
    ASSERT_EQ(prompter.count(PromptService::Kind::Information), 1u);
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("Some loaded isovalues were out of range. Ignored."));

    prompter.clear();
    auto inRange = make({300, 3000});
    EXPECT_EQ(inRange->shownValues(), (std::vector<double>{300, 3000}));
    EXPECT_EQ(prompter.count(PromptService::Kind::Information), 0u);
}

// Each layer the buttons offer gives the levels its own range and unit, at
// the start and at every choice.
TEST_F(ContourDialog, TheLevelsTakeTheRangeOfTheLayerChosen)
{
    const contourlines_dialog::LevelRanges ranges{{300, 1200, units::Velocity, QStringLiteral(" m/s")},
                                                  {0, 192.8, 0, QStringLiteral(" 1/s")},
                                                  {-4, 6, 0, QString()},
                                                  {250, 1500, units::Velocity, QStringLiteral(" m/s")}};
    // Opened on the gradient with a gradient level.
    contourlines_dialog d(nullptr, false, 3, true, {50.0}, false, false, true, false, QColor(Qt::darkGray), 11,
                          ranges, nullptr);
    ASSERT_EQ(d.shownValues(), std::vector<double>{50.0});
    const auto box = [&d] { return d.findChildren<QDoubleSpinBox*>().front(); };
    const struct {
        const char* name;
        QRadioButton* contourlines_dialog::*button;
        bool filled;
        double min, max, level;
        const char* suffix;
    } choices[] = {
        {"gradient", &contourlines_dialog::gradientContours, false, 0, 192.8, 100, " 1/s"},
        {"profile", &contourlines_dialog::profileContours, false, 250, 1500, 1000, " m/s"},
        {"filled", &contourlines_dialog::profileContours, true, 300, 1200, 1100, " m/s"},
        {"laplacian", &contourlines_dialog::laplacianGradientContours, false, -4, 6, -2, ""},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.name);
        (d.*c.button)->click();
        d.filledContours->setChecked(c.filled);
        EXPECT_DOUBLE_EQ(box()->minimum(), c.min);
        EXPECT_DOUBLE_EQ(box()->maximum(), c.max);
        EXPECT_EQ(box()->suffix(), QString::fromLatin1(c.suffix));
        box()->setValue(c.level);
        EXPECT_EQ(d.values(), std::set<double>{c.level});
    }
}

// Levels belong to the layer they were typed for: a look at another layer
// neither clamps them into its range nor loses them, and that layer's own
// levels wait for the next look.
TEST_F(ContourDialog, LevelsSurviveALookAtAnotherLayer)
{
    const contourlines_dialog::LevelRanges ranges{{300, 3000, units::Velocity, QStringLiteral(" m/s")},
                                                  {0, 50, 0, QStringLiteral(" 1/s")},
                                                  {-4, 6, 0, QString()},
                                                  {300, 3000, units::Velocity, QStringLiteral(" m/s")}};
    contourlines_dialog d(nullptr, false, 3, true, {1000.0, 1500.0, 2000.0}, false, true, false, false,
                          QColor(Qt::darkGray), 11, ranges, nullptr);
    ASSERT_EQ(d.values(), (std::set<double>{1000.0, 1500.0, 2000.0}));
    d.gradientContours->click();
    ASSERT_EQ(d.shownValues().size(), 1u) << "a layer not chosen before starts with one level";
    for (QDoubleSpinBox* box : d.findChildren<QDoubleSpinBox*>())
        EXPECT_TRUE(box->isEnabled());
    d.findChildren<QDoubleSpinBox*>().front()->setValue(12.5);
    EXPECT_EQ(d.values(), std::set<double>{12.5});
    d.profileContours->click();
    EXPECT_EQ(d.values(), (std::set<double>{1000.0, 1500.0, 2000.0}));
    d.filledContours->setChecked(true); // the same range: the boxes stay
    EXPECT_EQ(d.values(), (std::set<double>{1000.0, 1500.0, 2000.0}));
    d.filledContours->setChecked(false);
    d.gradientContours->click();
    EXPECT_EQ(d.values(), std::set<double>{12.5});
}

// Levels of a layer of small values (attenuation, gradient) keep their
// digits, handed in, loaded from a file and after another layer is chosen.
TEST_F(ContourDialog, LevelsOfSmallValuedLayersKeepTheirDigits)
{
    const QString path = dir.filePath(QStringLiteral("levels.csv"));
    ASSERT_TRUE(testsupport::writeFile(path, "0.006;true\n0.0125;true\n0.013;true\n0.03;true\n\n"));
    auto d = make({0.0071, 0.0213}, 0, 0.004, 0.036);
    EXPECT_EQ(d->values(), (std::set<double>{0.0071, 0.0213}));
    ASSERT_TRUE(d->loadValues(path, QStringLiteral(";")));
    EXPECT_EQ(d->values(), (std::set<double>{0.006, 0.0125, 0.013, 0.03}));

    // A level typed after the choice of a layer of small values.
    const contourlines_dialog::LevelRanges ranges{{300, 1200, units::Velocity, QStringLiteral(" m/s")},
                                                  {0, 192.8, 0, QStringLiteral(" 1/s")},
                                                  {-0.002, 0.002, 0, QString()},
                                                  {250, 1500, units::Velocity, QStringLiteral(" m/s")}};
    contourlines_dialog byLayer(nullptr, false, 3, true, {50.0}, false, false, true, false,
                                QColor(Qt::darkGray), 11, ranges, nullptr);
    byLayer.laplacianGradientContours->click();
    byLayer.findChildren<QDoubleSpinBox*>().front()->setValue(-0.00125);
    EXPECT_EQ(byLayer.values(), std::set<double>{-0.00125});
}

TEST_F(ContourDialog, IsolinesFileKeepsFullPrecisionAndReadsLongLines)
{
    const QString path = dir.filePath(QStringLiteral("precise.csv"));
    const std::vector<double> written{1234.5678, 0.1, -2.5e-7, 1e21, 299792458.123456};
    ASSERT_TRUE(contourlines_dialog::writeIsolines(path, written, QStringLiteral(";")));
    std::vector<double> read;
    ASSERT_TRUE(contourlines_dialog::readIsolines(path, QStringLiteral(";"), read));
    EXPECT_EQ(read, written);

    // A line longer than 255 bytes is read whole: the values after it are kept.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("1000;" + QByteArray(400, 'x') + "\n2000;true\n\n");
    f.close();
    ASSERT_TRUE(contourlines_dialog::readIsolines(path, QStringLiteral(";"), read));
    EXPECT_EQ(read, (std::vector<double>{1000, 2000}));
}

// A line without a number is skipped and named; the lines around it are read.
// Files too large or with too many values are refused with a message.
TEST_F(ContourDialog, IsolinesLinesWithoutANumberAreSkippedAndNamed)
{
    const std::string many = [] {
        std::string text;
        for (int i = 0; i <= contourlines_dialog::maxIsolineLevels; ++i)
            text += std::to_string(i) + ";true\n";
        return text;
    }();
    const struct {
        const char* what;
        std::string text;
        std::vector<double> values;
        QStringList skipped;
        const char* message; // empty: read
    } cases[] = {
        {"not a number", "1000;true\nabc;true\n1200;true\n", {1000, 1200}, {"line 2: abc;true"}, ""},
        {"overflow", "1500;true\n2000;true\n1e999;true\n", {1500, 2000}, {"line 3: 1e999;true"}, ""},
        {"sign only", "-;true\n", {}, {"line 1: -;true"}, ""},
        {"several", "x\n1;true\n;;y\n2\n\n3\n", {1, 2}, {"line 1: x", "line 3: ;;y"}, ""},
        {"long line", "q" + std::string(100, 'r') + "\n7\n", {7}, {"line 1: q" + QString(59, 'r') + "..."}, ""},
        {"too many", many, {}, {}, "more than 1000 values"},
        {"too large", std::string(contourlines_dialog::maxIsolinesFileBytes + 1, '1'), {}, {}, "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("bad.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text.data(), qint64(c.text.size()));
        f.close();
        std::vector<double> values;
        QString error;
        QStringList skipped;
        const bool ok = contourlines_dialog::readIsolines(path, QStringLiteral(";"), values, &error, &skipped);
        EXPECT_EQ(ok, *c.message == '\0') << error.toStdString();
        if (*c.message) {
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.message)) && error.contains(path)) << error.toStdString();
        } else {
            EXPECT_EQ(values, c.values);
            EXPECT_EQ(skipped, c.skipped);
        }
    }
    // A file of exactly the most values reads whole.
    const QString cap = dir.filePath(QStringLiteral("cap.csv"));
    QFile f(cap);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(many.substr(0, many.rfind("1000;")).c_str());
    f.close();
    std::vector<double> values;
    ASSERT_TRUE(contourlines_dialog::readIsolines(cap, QStringLiteral(";"), values));
    EXPECT_EQ(int(values.size()), contourlines_dialog::maxIsolineLevels);
}

// The Load button reads the lines with numbers and names the others in one
// warning; a file that cannot be read keeps the boxes as they were.
TEST_F(ContourDialog, LoadButtonSkipsLinesWithoutANumberWithAWarning)
{
    auto d = make({1500});
    const QString path = dir.filePath(QStringLiteral("levels.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("2000;true\nlevel;true\n2500;true\n\n");
    f.close();
    prompter.answerFile(path);
    prompter.answerInt(0); // ";"
    d->load_button->setEnabled(true);
    d->load_button->click();
    EXPECT_EQ(d->shownValues(), (std::vector<double>{2000, 2500}));
    ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    const QString text = prompter.calls().back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Some lines of ") + path
                                + QStringLiteral(" hold no number and were skipped. The other lines were read.\n")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nline 2: level;true"))) << text.toStdString();
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);

    const QString big = dir.filePath(QStringLiteral("big.csv"));
    QFile b(big);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly | QIODevice::Truncate));
    b.write(QByteArray(contourlines_dialog::maxIsolinesFileBytes + 1, '1'));
    b.close();
    prompter.answerFile(big);
    prompter.answerInt(0);
    d->load_button->click();
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 1u);
    EXPECT_EQ(d->shownValues(), (std::vector<double>{2000, 2500}));
}

TEST_F(ContourDialog, ImperialVelocitiesAreShownInFeetAndReturnedInMetres)
{
    units::setUnitSystem(1);
    auto d = make({1000.0, 1000.0, 2000.0});
    const std::vector<double> shown = d->shownValues();
    ASSERT_EQ(shown.size(), 2u); // the duplicate is one value
    EXPECT_NEAR(shown[0], 3280.84, 0.006);
    const std::set<double> back = d->values();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_NEAR(*back.begin(), 1000.0, 0.01);
    // Other quantities are never converted.
    auto density = make({4.0}, 0, 0, 10);
    EXPECT_EQ(density->shownValues(), std::vector<double>{4.0});
    EXPECT_EQ(*density->values().begin(), 4.0);
}

// A level set at an end of its box is kept when the dialog opens again: the
// box's ends are the range rounded to its decimals, in m/s and in ft/s.
TEST_F(ContourDialog, LevelsAtTheEndsOfTheirBoxesSurviveReopening)
{
    const struct {
        const char* name;
        int unitSystem;
        double lo, hi;
        bool top;
    } cases[] = {
        {"short bounds, top", 0, 312.4, 2987.6, true},
        {"short bounds, bottom", 0, 312.4, 2987.6, false},
        {"a model's bounds, top", 0, 312.454444444449, 2987.12678912345, true},
        {"a model's bounds, bottom", 0, 312.454444444449, 2987.12678912345, false},
        {"feet, top", 1, 300.0, 3000.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        units::setUnitSystem(c.unitSystem);
        const std::size_t notices = prompter.count(PromptService::Kind::Information);
        auto first = make({}, units::Velocity, c.lo, c.hi);
        QDoubleSpinBox* box = first->findChildren<QDoubleSpinBox*>().front();
        box->setValue(c.top ? box->maximum() : box->minimum());
        const std::set<double> kept = first->values();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_GE(*kept.begin(), c.lo - 1e-9);
        EXPECT_LE(*kept.begin(), c.hi + 1e-9);
        auto again = make(kept, units::Velocity, c.lo, c.hi);
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), notices) << "the level was dropped";
        EXPECT_EQ(again->values(), kept);
    }
    // A level a rounding beyond the range, as an earlier version could store
    // it, is that end too.
    units::setUnitSystem(0);
    auto old = make({3000.000096}, units::Velocity, 300.0, 3000.0);
    EXPECT_EQ(old->values(), std::set<double>{3000.0});
}

// Opened on filled velocity contours while the plain choice's layer has
// another range: the saved levels and nothing else.
TEST_F(ContourDialog, FilledChoiceOpensWithTheSavedLevelsOnly)
{
    const contourlines_dialog::LevelRanges ranges{{300, 3000, units::Velocity, QStringLiteral(" m/s")},
                                                  {0, 50, 0, QStringLiteral(" 1/s")},
                                                  {-4, 6, 0, QString()},
                                                  {0, 1, 0, QString()}};
    contourlines_dialog d(nullptr, false, 3, true, {1500.0, 2000.0}, true, true, false, false, QColor(Qt::darkGray),
                          11, ranges);
    EXPECT_TRUE(d.showFilledContours());
    EXPECT_EQ(d.shownValues(), (std::vector<double>{1500.0, 2000.0}));
    EXPECT_EQ(d.values(), (std::set<double>{1500.0, 2000.0}));
}

TEST_F(ContourDialog, EnablingRules)
{
    auto d = make({1500});
    QPushButton* ok = d->buttonBox->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(d->filledContours->isEnabled());
    d->filledContours->setChecked(true);
    d->gradientContours->click();
    EXPECT_FALSE(d->filledContours->isEnabled());
    EXPECT_TRUE(d->showFilledContours()); // disabled, not unchecked

    d->on_remove_all_button_clicked();
    EXPECT_FALSE(ok->isEnabled()); // no values and no equal spacing
    EXPECT_FALSE(d->remove_all_button->isEnabled());
    d->enable_add_number_of_values(false);
    EXPECT_TRUE(ok->isEnabled());

    auto empty = make({});
    EXPECT_EQ(empty->shownValues(), std::vector<double>{1650}); // one box at the middle of the range
}

} // namespace

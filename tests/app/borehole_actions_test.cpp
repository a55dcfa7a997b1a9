// Borehole actions of the main window: import (merged by id, without
// doubling), the manager taken over only on OK, and the legend switch.
#include "app_fixture.h"

#include "borehole_import_dialog.h"
#include "borehole_manager_dialog.h"
#include "grid.h"
#include "vtkviewer.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

#include <vtkPropCollection.h>
#include <vtkRenderer.h>

namespace {

// Starts each test with a new window whose current folder is the temporary home, and with a small
// CSV of one borehole to import.
class BoreholeActions : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        savedDir = QDir::currentPath();
        QDir::setCurrent(home.path());
        window = start();
        // Forgets the dialogs and prompts of the start-up, so the tests see just their own.
        dialogs.clear();
        prompter.clear();
        csv = home.path() + QStringLiteral("/strata.csv");
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One borehole, S1, at position 5 with two layers, from 0 to 2 and from 2 to 6. The file
        // is closed, and so flushed, when f goes out of scope.
        f.write("Sondaggio;Progressiva;Da;A;Descrizione\nS1;5;0;2;sabbia\nS1;5;2;6;argilla\n");
    }
    void TearDown() override
    {
        // The window goes first, while its home folder and the dialog hooks are still in place.
        window.reset();
        QDir::setCurrent(savedDir);
        AppTest::TearDown();
    }

    // Answers the import dialog with the CSV file.
    void importCsv()
    {
        // The answer stays installed after importCsv returns. Another kind of dialog would make
        // the reference cast throw, so a test that opens one sets its own answer first.
        answerDialog = [this](QDialog& d) {
            auto& import = dynamic_cast<BoreholeImportDialog&>(d);
            import.loadFile(csv);
            import.onAccept();
            return import.result();
        };
        window->form()->actionImport_Boreholes->trigger();
    }

    QString csv;
    QString savedDir;
    std::unique_ptr<Quovera_MainWindows> window;
};

} // namespace

TEST_F(BoreholeActions, ImportMergesOnceAndUsesTheSurveyTopography)
{
    // The line rises from 100 at x = 0 to 110 at x = 10, so the borehole at x = 5 gets its collar
    // at 105. The display switch is turned off next to show that the import turns it on.
    window->tomoDoc.goephonesStringSet = {{{0.0, 100.0}, {10.0, 110.0}}};
    window->form()->actionShow_Boreholes->setChecked(false);
    importCsv();
    ASSERT_EQ(dialogs, (std::vector<std::string>{"BoreholeImportDialog"}));
    ASSERT_EQ(window->boreholeSet.boreholes.size(), 1u);
    const Borehole& b = window->boreholeSet.boreholes[0];
    EXPECT_DOUBLE_EQ(b.x, 5.0);
    EXPECT_DOUBLE_EQ(b.z, 105.0); // collar from the geophone line
    EXPECT_EQ(b.layers.size(), 2u);
    EXPECT_TRUE(window->form()->actionShow_Boreholes->isChecked());
    EXPECT_TRUE(window->tomoDoc.modified);

    // The same file again: S1 is recognised by its id, and neither the borehole nor its two layers
    // are doubled.
    importCsv();
    EXPECT_EQ(window->boreholeSet.boreholes.size(), 1u);
    EXPECT_EQ(window->boreholeSet.boreholes[0].layers.size(), 2u);

    // Cancelled: nothing changes.
    answerDialog = {};
    // With no answer function the fixture rejects the dialog.
    window->form()->actionImport_Boreholes->trigger();
    EXPECT_EQ(window->boreholeSet.boreholes[0].layers.size(), 2u);
}

TEST_F(BoreholeActions, ManagerEditsReachTheRegisterOnlyWhenAccepted)
{
    importCsv();
    const BoreholeSet before = window->boreholeSet;
    // The rejected round runs first, while the register still equals the copy taken before.
    for (bool accept : {false, true}) {
        answerDialog = [accept](QDialog& d) {
            auto& manager = dynamic_cast<BoreholeManagerDialog&>(d);
            manager.findChild<QCheckBox*>(QStringLiteral("legendCheck"))->setChecked(true);
            manager.boreholes[0].id = "renamed";
            if (!accept)
                return int(QDialog::Rejected);
            manager.accept();
            return manager.result();
        };
        window->form()->actionBoreholes->trigger();
        if (!accept) {
            EXPECT_EQ(window->boreholeSet, before);
        }
    }
    EXPECT_EQ(window->boreholeSet.boreholes[0].id, "renamed");
    EXPECT_TRUE(window->boreholeSet.showStratigraphyLegend);
    EXPECT_TRUE(window->form()->actionShow_Borehole_Stratigraphy_Legend->isChecked());

    // The switch works in the other direction as well: the menu action writes the flag that the
    // manager set.
    window->form()->actionShow_Borehole_Stratigraphy_Legend->trigger(); // unchecks
    EXPECT_FALSE(window->boreholeSet.showStratigraphyLegend);
}

TEST_F(BoreholeActions, ShowBoreholesAddsAndRemovesTheColumnInTheSection)
{
    window->tomoDoc.goephonesStringSet = {{{0.0, 100.0}, {10.0, 100.0}}};
    // Flat ground at 100 and values that depend on the row alone: 1/400 in row 0, 1/500 in row 1.
    window->tomoDoc.g = new Grid(3, 6, 2, 2.0, [](double) { return 100.0; },
                                 [](int row, int) { return 1.0 / (400.0 + 100.0 * row); });
    window->tomoDoc.has_tomographic_info = true;
    window->showTomographicSection(5);
    vtkViewer* view = window->form()->vtk_widget;
    // The number of props in the renderer tells whether the borehole column is drawn, without
    // looking at pixels.
    auto props = [view] { return view->getRenderer()->GetViewProps()->GetNumberOfItems(); };
    window->form()->actionShow_Boreholes->setChecked(false);
    importCsv(); // checks the action and redraws
    ASSERT_TRUE(window->form()->actionShow_Boreholes->isChecked());
    EXPECT_TRUE(view->showBoreholes);
    const int withBoreholes = props();

    window->form()->actionShow_Boreholes->trigger(); // unchecks
    EXPECT_FALSE(view->showBoreholes);
    const int without = props();
    EXPECT_LT(without, withBoreholes);

    window->form()->actionShow_Boreholes->trigger(); // checks again
    // The exact count must come back: a redraw that left old props behind would give a higher one.
    EXPECT_EQ(props(), withBoreholes);
}

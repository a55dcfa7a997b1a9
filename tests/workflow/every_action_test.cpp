// Every action of the main window's menus and tool bars, triggered the way a
// user would meet them in three situations: a fresh window, the example
// survey's shots with their picks, and the same after a short inversion.
// Each enabled action runs twice: first with every prompt and dialog
// cancelled, then with whatever it proposes accepted. Nothing may escape,
// an action cancelled must leave the project and the files as they were, and
// no action may leave another one disabled for good.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "session_fixture.h"
#include "translation_files.h"
#include "../app/example_shots.h"

#include "grid.h"
#include "traveltime_readers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <set>

namespace {

const QString examplePicks = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte");
const QStringList exampleShots = {QStringLiteral("shot_01.sg2"), QStringLiteral("shot_02.sg2"),
                                  QStringLiteral("shot_03.sg2"), QStringLiteral("shot_04.sg2"),
                                  QStringLiteral("shot_05.sg2")};

// Counts the receivers of an action's signal (QObject keeps that protected).
struct SignalPeek : QObject {
    static int receiversOf(const QObject* o, const char* signal) { return (o->*(&SignalPeek::receivers))(signal); }
};

bool isConnected(const QAction* a)
{
    return SignalPeek::receiversOf(a, SIGNAL(triggered(bool))) + SignalPeek::receiversOf(a, SIGNAL(toggled(bool)))
               + SignalPeek::receiversOf(a, SIGNAL(changed()))
           > 0;
}

// An action of the menus or tool bars, and whether the menus leading to it
// are open to the user (an action inside a disabled menu cannot be reached).
struct Entry {
    QAction* action;
    bool menusOpen;
};

// The actions placed in the menus (with their submenus), on the tool bars,
// and in the drop-down buttons placed on the tool bars.
std::vector<Entry> placedActions(Quovera_MainWindows& w)
{
    std::vector<Entry> found;
    std::map<QAction*, std::size_t> seen;
    const auto add = [&](QAction* a, bool open) {
        if (a->isSeparator() || a->menu() || qobject_cast<QWidgetAction*>(a))
            return;
        if (const auto it = seen.find(a); it != seen.end()) {
            found[it->second].menusOpen |= open;
            return;
        }
        seen[a] = found.size();
        found.push_back({a, open});
    };
    std::function<void(QMenu*, bool)> walk = [&](QMenu* menu, bool open) {
        open = open && menu->isEnabled() && menu->menuAction()->isEnabled();
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walk(a->menu(), open);
            add(a, open);
        }
    };
    for (QAction* a : w.menuBar()->actions())
        if (a->menu())
            walk(a->menu(), true);
    for (QToolBar* bar : w.findChildren<QToolBar*>()) {
        if (bar->window() != &w)
            continue; // the print layout editor's own window
        for (QAction* a : bar->actions()) {
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)); button && button->menu())
                for (QAction* item : button->menu()->actions())
                    add(item, button->isEnabled());
            add(a, true);
        }
    }
    return found;
}

// The placed actions a user can trigger now.
std::vector<QAction*> reachableActions(Quovera_MainWindows& w)
{
    std::vector<QAction*> on;
    for (const Entry& e : placedActions(w))
        if (e.menusOpen && e.action->isEnabled())
            on.push_back(e.action);
    return on;
}

std::string nameOf(const QAction* a)
{
    return a->objectName().isEmpty() ? a->text().toStdString() : a->objectName().toStdString();
}

// The parts of the project an action cancelled must not touch.
struct ProjectState {
    std::size_t traceSets = 0;
    std::vector<std::vector<double>> picks;
    std::vector<std::size_t> spreads;
    bool hasGrid = false;
    std::vector<double> slowness;
    std::size_t speedLayers = 0;
    bool tomography = false;
    bool modified = false;
    bool hasProjectFile = false;
    std::string projectFile;
    std::size_t boreholes = 0;
    std::vector<double> surveyValues; // tolerance, Q frequency, attenuation switch, geographic reference
    std::string title;

    static ProjectState of(const Quovera_MainWindows& w)
    {
        const TomoDocument& doc = w.tomoDoc;
        ProjectState s;
        s.traceSets = doc.traceSets.size();
        for (const TravelTime& tt : doc.ttArray)
            s.picks.push_back(tt.ttMisurati);
        for (const auto& spread : doc.goephonesStringSet)
            s.spreads.push_back(spread.size());
        s.hasGrid = doc.g != nullptr;
        if (doc.g)
            s.slowness = doc.g->getSlowness();
        s.speedLayers = doc.speedLayers.size();
        s.tomography = doc.has_tomographic_info;
        s.modified = doc.modified;
        s.hasProjectFile = w.hasProjectFile;
        s.projectFile = w.projectFilePath;
        s.boreholes = w.boreholeSet.boreholes.size();
        s.surveyValues = {doc.uncertainty, doc.Q_freq, double(doc.attenuation_enabled), double(doc.geoCoord_isSet)};
        s.title = doc.title;
        return s;
    }

    // What the project holds (not whether it is saved, nor where).
    bool sameContentAs(const ProjectState& o) const
    {
        ProjectState a = *this, b = o;
        a.modified = b.modified = false;
        a.hasProjectFile = b.hasProjectFile = false;
        a.projectFile = b.projectFile = std::string();
        return a.differencesTo(b).empty();
    }

    // The fields that differ, for the failure message.
    std::string differencesTo(const ProjectState& o) const
    {
        std::string d;
        const auto note = [&](bool differs, const char* what) {
            if (differs)
                d += std::string(d.empty() ? "" : ", ") + what;
        };
        note(traceSets != o.traceSets, "trace sets");
        note(picks != o.picks, "picks");
        note(spreads != o.spreads, "geophone spreads");
        note(hasGrid != o.hasGrid || slowness != o.slowness, "grid");
        note(speedLayers != o.speedLayers, "starting model");
        note(tomography != o.tomography, "tomography result");
        note(modified != o.modified, "modified flag");
        note(hasProjectFile != o.hasProjectFile || projectFile != o.projectFile, "project file");
        note(boreholes != o.boreholes, "boreholes");
        note(surveyValues != o.surveyValues, "survey values");
        note(title != o.title, "title");
        return d;
    }
};

// Path -> size and time of every file below the folders, logs aside.
std::map<QString, std::pair<qint64, qint64>> filesBelow(const QStringList& folders)
{
    std::map<QString, std::pair<qint64, qint64>> files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.nextFileInfo());
            if (f.suffix() == QLatin1String("log") || f.absoluteFilePath().contains(QLatin1String("/.cache/")))
                continue; // the logs grow with every action; Qt keeps its shader cache
            files[f.absoluteFilePath()] = {f.size(), f.lastModified().toMSecsSinceEpoch()};
        }
    }
    return files;
}

std::vector<std::string> changedFiles(const std::map<QString, std::pair<qint64, qint64>>& before,
                                      const std::map<QString, std::pair<qint64, qint64>>& after)
{
    std::vector<std::string> changed;
    for (const auto& [path, stamp] : after) {
        const auto it = before.find(path);
        if (it == before.end() || it->second != stamp)
            changed.push_back(path.toStdString());
    }
    return changed;
}

enum class Situation { EmptyWindow, ShotsWithPicks, AfterInversion };

const char* nameOf(Situation s)
{
    switch (s) {
    case Situation::EmptyWindow: return "EmptyWindow";
    case Situation::ShotsWithPicks: return "ShotsWithPicks";
    case Situation::AfterInversion: return "AfterInversion";
    }
    return "";
}

// Prompts that ask the user something (a cancel answers them).
bool asksSomething(PromptService::Kind k)
{
    using K = PromptService::Kind;
    return k != K::Information && k != K::Warning && k != K::Critical;
}

class EveryAction : public SessionTest, public ::testing::WithParamInterface<Situation> {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        ASSERT_TRUE(data.isValid());
        answerDialog = [this](QDialog& d) {
            if (d.metaObject()->className() == QByteArray("SaveProjectLogDialog")) {
                ++saveLogs;
                return d.exec(); // only a log, closing itself when the writer ends
            }
            return accepting ? accept(d) : int(QDialog::Rejected);
        };
    }

    // Accepts a dialog as it comes, keeping the run short.
    int accept(QDialog& d)
    {
        if (d.objectName() == QLatin1String("runTomography_Dialog"))
            d.findChild<QSpinBox*>("extIter_edit")->setValue(1);
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            QAbstractButton* choice = box->defaultButton();
            if (!choice && !box->buttons().isEmpty())
                choice = box->buttons().first();
            if (choice)
                choice->click();
            return box->result();
        }
        if (auto* buttons = d.findChild<QDialogButtonBox*>()) {
            for (auto role : {QDialogButtonBox::Ok, QDialogButtonBox::Save, QDialogButtonBox::Yes})
                if (QPushButton* b = buttons->button(role)) {
                    b->click();
                    return d.result();
                }
        }
        d.accept();
        return d.result();
    }

    std::unique_ptr<Quovera_MainWindows> open(Situation s)
    {
        auto w = start();
        // Asked before the window's own translation: it sees every text looked up.
        QCoreApplication::installTranslator(&lookups);
        w->retranslate(); // the form's texts
        w->setUpdateServer(QUrl(QStringLiteral("http://127.0.0.1:9/"))); // refused at once
        w->settings.aiPickingEnabled = false; // the energy-ratio picker keeps the run short
        w->settings.aiFilterEnabled = false;
        w->resize(1200, 800);
        w->show();
        if (s == Situation::EmptyWindow)
            return w;

        loadExampleShots(*w, prompter, data, exampleShots);
        std::vector<OtteShotRecord> shots;
        std::vector<GeophoneSet> spreads;
        std::vector<OttePosition> positions;
        std::string why;
        EXPECT_EQ(readOtteTravelTimes(examplePicks.toStdString(), shots, spreads, positions, &why), 0) << why;
        TomoDocument& doc = w->tomoDoc;
        EXPECT_EQ(shots.size(), doc.ttArray.size());
        for (std::size_t k = 0; k < shots.size() && k < doc.ttArray.size(); ++k)
            doc.ttArray[k].ttMisurati = shots[k].times;
        w->set_actions_enabled(true);
        if (s == Situation::AfterInversion) {
            const double length = doc.prepareGridGeometry();
            EXPECT_TRUE(doc.initGrid(static_cast<int>(length), 10, 1.0, 4));
            accepting = true;
            w->form()->actionRun_tomography_inversion->trigger();
            accepting = false;
            EXPECT_TRUE(doc.has_tomographic_info);
        }
        prompter.clear();
        dialogs.clear();
        return w;
    }

    // Shows tab `index` as a click on its tab would.
    static void showTab(Quovera_MainWindows& w, int index)
    {
        w.form()->tabWidget->setCurrentIndex(index);
        emit w.form()->tabWidget->tabBarClicked(index);
    }

    static std::set<std::string> enabledActions(Quovera_MainWindows& w)
    {
        std::set<std::string> on;
        for (QAction* a : reachableActions(w))
            on.insert(nameOf(a));
        return on;
    }

    // Triggers every enabled action once (checkable ones twice, so their
    // display state comes back) and checks what each left behind.
    void triggerEach(Quovera_MainWindows& w, bool accept)
    {
        accepting = accept;
        if (accept)
            prompter.acceptDefaultsWhenUnscripted(files.path());
        else
            prompter.cancelWhenUnscripted();
        const int tab = w.form()->tabWidget->currentIndex();
        for (QAction* a : reachableActions(w)) {
            const std::string name = nameOf(a);
            if (a == w.form()->actionExit || !a->isEnabled())
                continue; // Exit ends the program; an earlier action may have disabled this one
            SCOPED_TRACE(std::string(accept ? "accepting " : "cancelling ") + name);
            prompter.clear();
            dialogs.clear();
            saveLogs = 0;
            const std::set<std::string> enabledBefore = enabledActions(w);
            w.tomoDoc.modified = false; // as if just saved: every change must mark it again
            const ProjectState before = ProjectState::of(w);
            const auto filesBefore = filesBelow({home.path(), data.path()});
            for (int times = a->isCheckable() ? 2 : 1; times > 0; --times) {
                try {
                    a->trigger();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "exception escaped: " << e.what();
                } catch (...) {
                    ADD_FAILURE() << "exception escaped";
                }
                QCoreApplication::processEvents();
            }
            bool asked = dialogs.size() > std::size_t(saveLogs);
            for (const auto& call : prompter.calls())
                asked |= asksSomething(call.kind);
            if (std::getenv("QUOVERA_TRACE_ACTIONS")) {
                std::printf("ACTION %s %s:", accept ? "accept" : "cancel", name.c_str());
                for (const auto& d : dialogs)
                    std::printf(" [%s]", d.c_str());
                for (const auto& call : prompter.calls())
                    std::printf(" {%d %s}", int(call.kind), call.title.toStdString().c_str());
                std::printf("\n");
            }
            const ProjectState after = ProjectState::of(w);
            const std::string changed = after.differencesTo(before);
            // A change that is neither saved nor marked would be lost at close without a question.
            if (accept && !after.sameContentAs(before) && !after.modified && saveLogs == 0)
                ADD_FAILURE() << "changed the project (" << changed << ") without marking it unsaved";
            if (!accept && asked) {
                const std::set<std::string> distinct(dialogs.begin(), dialogs.end());
                EXPECT_EQ(distinct.size(), dialogs.size()) << "a cancelled dialog came back: "
                                                           << ::testing::PrintToString(dialogs);
                // Switching a checkable action on and off is itself a change the
                // project may be marked for; what it holds must come back.
                const bool unchanged = a->isCheckable() ? after.sameContentAs(before) : changed.empty();
                EXPECT_TRUE(unchanged) << "cancelled, yet changed: " << changed;
                const auto written = changedFiles(filesBefore, filesBelow({home.path(), data.path()}));
                EXPECT_TRUE(written.empty()) << "cancelled, yet wrote " << written.front();
            }
            // A user gets back to where they were by clicking the tab.
            showTab(w, tab);
            if (changed.empty()) {
                std::vector<std::string> lost;
                const std::set<std::string> enabledAfter = enabledActions(w);
                for (const std::string& other : enabledBefore)
                    if (!enabledAfter.count(other))
                        lost.push_back(other);
                EXPECT_TRUE(lost.empty()) << "left disabled: " << ::testing::PrintToString(lost);
            }
        }
        prompter.cancelWhenUnscripted();
        accepting = false;
    }

    QTemporaryDir data; // the example's shot records, copied
    bool accepting = false;
    int saveLogs = 0;
    translations::RecordingTranslator lookups;
};

TEST_P(EveryAction, HasASlotAndSurvivesCancelAndAccept)
{
    auto w = open(GetParam());
    ASSERT_FALSE(HasFailure());

    std::vector<std::string> unconnected;
    for (const Entry& e : placedActions(*w))
        if (!isConnected(e.action))
            unconnected.push_back(nameOf(e.action) + " \"" + e.action->text().toStdString() + "\"");
    EXPECT_TRUE(unconnected.empty()) << "no slot: " << ::testing::PrintToString(unconnected);

    // A key shared by two actions triggers neither.
    std::map<QString, std::string> keys;
    for (const Entry& e : placedActions(*w))
        for (const QKeySequence& key : e.action->shortcuts()) {
            const auto [it, added] = keys.emplace(key.toString(), nameOf(e.action));
            EXPECT_TRUE(added) << key.toString().toStdString() << " belongs to " << it->second << " and "
                               << nameOf(e.action);
        }

    for (int tab = 0; tab < 3; ++tab) {
        if (!w->form()->tabWidget->isTabEnabled(tab) && tab != 0)
            continue;
        SCOPED_TRACE("tab " + std::to_string(tab));
        showTab(*w, tab);
        if (tab == 0 && GetParam() != Situation::EmptyWindow) {
            // Shots are picked and filtered on this tab, before any grid exists.
            const std::set<std::string> on = enabledActions(*w);
            for (const char* tool : {"actionAutoPick", "actionFilter", "actionAGC", "actionNext_file"})
                EXPECT_TRUE(on.count(tool)) << tool << " out of reach on the Traces tab";
        }
        for (bool accept : {false, true})
            triggerEach(*w, accept);
    }

    // Every text the window and the dialogs and messages of its actions
    // looked up has its English and its Italian.
    const std::vector<std::string> missing = translations::missingTranslations(lookups.texts());
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    EXPECT_GT(lookups.texts().size(), 300u);
}

INSTANTIATE_TEST_SUITE_P(Situations, EveryAction,
                         ::testing::Values(Situation::EmptyWindow, Situation::ShotsWithPicks,
                                           Situation::AfterInversion),
                         [](const ::testing::TestParamInfo<Situation>& info) { return nameOf(info.param); });

} // namespace

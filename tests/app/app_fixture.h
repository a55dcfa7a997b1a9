#pragma once
// A main window started in a temporary home folder, with the modal dialogs
// and the desktop hand-offs answered by the test.

#include "griddialog.h"
#include "length_spin_box.h"
#include "quovera_mainwindows.h"
#include "scripted_prompt_service.h"
#include "shell_hooks.h"
#include "ui_quovera_mainwindows.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Answers the grid dialog with a depth and a cell side (metres), and the
// nodes per cell side when given, through its OK button slot.
inline int answerGridDialog(QDialog& d, double depth, double cell, int nodes = 0)
{
    auto& grid = dynamic_cast<gridDialog&>(d);
    grid.findChild<LengthSpinBox*>("maxProf_edit")->setValue(depth);
    grid.findChild<LengthSpinBox*>("celSize_edit")->setValue(cell);
    if (nodes > 0)
        grid.findChild<QSpinBox*>("numNode_edit")->setValue(nodes);
    grid.on_buttonBox_accepted();
    return grid.result();
}

// A P-wave trace of 0.5 ms samples from a shot at `sourceX` to a geophone at
// `receiverX`: `count` samples of sin(step * k).
inline Trace sineTrace(double sourceX, double receiverX, int count, double step)
{
    Trace t;
    t.waveType = 3;
    t.sampleInterval = 0.0005;
    t.receiverX = receiverX;
    t.sourceX = sourceX;
    std::vector<double> samples(std::size_t(std::max(count, 0)));
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = std::sin(step * double(k));
    t.samples = samples;
    return t;
}

// Pure red pixels: the computed curves of a traveltime diagram in two colours.
inline int redPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        shellhooks::setDialogRunner([this](QDialog& d) {
            dialogs.push_back(d.metaObject()->className());
            return answerDialog ? answerDialog(d) : int(QDialog::Rejected);
        });
        shellhooks::setUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }

    void TearDown() override
    {
        shellhooks::setDialogRunner({});
        shellhooks::setUrlOpener({});
        qputenv("HOME", savedHome);
    }

    QString workFolder() const { return home.path() + QStringLiteral("/Quovera_TMP/"); }
    QString settingsFile() const { return workFolder() + QStringLiteral("Quovera_settings.xml"); }

    std::unique_ptr<Quovera_MainWindows> start() { return std::make_unique<Quovera_MainWindows>(); }

    // The main window shown at a fixed size, without the AI filter and
    // without a pick right after New; `aiPicking` chooses the network picker
    // over the energy-ratio one, `allTraces` the side-by-side seismograms.
    std::unique_ptr<Quovera_MainWindows> startShown(bool aiPicking, bool allTraces)
    {
        auto w = start();
        w->settings.aiFilterEnabled = false;
        w->settings.aiPickingEnabled = aiPicking;
        w->settings.aiAutoPickOnNewProject = false;
        w->settings.showAllTraces = allTraces;
        w->resize(1200, 800);
        w->show();
        return w;
    }

    QTemporaryDir home;
    QByteArray savedHome;
    ScriptedPromptService prompter;
    ScopedPromptService scope{&prompter};
    std::function<int(QDialog&)> answerDialog;
    std::vector<std::string> dialogs;
    std::vector<QUrl> opened;
};

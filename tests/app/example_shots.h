#pragma once
// Loads shots of the example survey into a main window the way the New action
// does: the files chosen in the seismic file dialog (answered by the scripted
// prompt service), read into a fresh document, geometry built, the single
// seismogram bound to shot 0 and the side-by-side view rebuilt.

#include "draw_all_traces_widget.h"
#include "drawTraces.h"
#include "drawttime.h"
#include "prompt_service.h"
#include "quovera_mainwindows.h"
#include "scripted_prompt_service.h"
#include "ui_quovera_mainwindows.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void loadExampleShots(Quovera_MainWindows& w, ScriptedPromptService& prompter, const QTemporaryDir& data,
                             const QStringList& names)
{
    ASSERT_TRUE(data.isValid());
    QStringList copies;
    for (const QString& name : names) {
        const QString from = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/") + name;
        const QString to = data.filePath(name);
        ASSERT_TRUE(QFile::copy(from, to));
        copies << to;
    }
    prompter.answerFiles(copies);
    const QStringList files =
        prompts().getOpenFileNames(&w, QStringLiteral("Open Seismic Trace"), data.path(),
                                   QStringLiteral("SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)"));
    ASSERT_EQ(files.size(), names.size());
    TomoDocument& doc = w.tomoDoc;
    doc.reset(w.logger);
    w.form()->showTracesWidget->clearTraceWidgets();
    ASSERT_EQ(doc.loadTraces_PWaves(files), 0);
    doc.initGeometryFromTraceSets();
    doc.initAttenuationArray();
    w.set_actions_enabled(true);
    w.currentTraceSetIndex = 0;
    drawTraces& single = *w.form()->widget_3;
    single.setTomoDoc(&doc);
    single.setIndex(0);
    single.ttimeWidget = w.form()->target_tt_plot;
    single.attenuationPlot = w.form()->target_att_plot;
    w.form()->travelTimePreview->setTomoDoc(&doc);
    w.form()->travelTimePreview->highlightCurrent = true;
    w.resetTraces();
}

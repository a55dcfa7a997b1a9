/*
 * Puts one model's arrivals into a document, rebuilds the refraction record from it, assigns
 * layers from that same model and hands both to the dialog. None of this happens until a test
 * calls setUpSurvey. The dialog gets pointers to the fixture's own doc and record.
 */
#pragma once
// A refraction window on a synthetic survey with true layers, its prompts
// scripted and its reciprocal-shot questions answered by the test.

#include "grm_survey.h"
#include "logger.h"
#include "refraction_data.h"
#include "refractionprocessingdialog.h"
#include "scripted_prompt_service.h"
#include "selectreciprocalshotdialog_6.h"
#include "tomodocument.h"
#include <QTabWidget>
#include <QApplication>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

class RefractionDialogTest : public ::testing::Test {
protected:
    void setUpSurvey(bool threeLayers, const std::vector<double>& shots = {-2.0, 23.0, 47.0, 71.0, 96.0})
    {
        using namespace grmsurvey;
        const ArrivalModel model = threeLayers ? threeLayerFlat(500.0, 1500.0, 4000.0, 4.0, 12.0)
                                               : twoLayerFlat(500.0, 2000.0, 5.0);
        fillDocument(doc, 48, 2.0, shots, model);
        record.tomoDoc = &doc;
        record.rebuildFromDocument();
        assignTrueLayers(doc, record, model);
        // Reads answer and otherDialog at each call, so a test may set them after setUpSurvey;
        // while one is empty, its dialogs are rejected.
        dialog.dialogRunner = [this](QDialog& d) {
            auto* ask = qobject_cast<SelectReciprocalShotDialog_6*>(&d);
            if (!ask)
                return otherDialog ? otherDialog(d) : int(QDialog::Rejected);
            asked.push_back(ask->message());
            return answer ? answer(*ask) : int(QDialog::Rejected);
        };
        dialog.logger = &logger;
        dialog.setTomoDoc(&doc);
        dialog.setRefractionData(&record);
        dialog.resize(980, 760);
    }

    QTemporaryDir folder;
    // Members are destroyed in reverse order: the dialog goes before the logger, doc and record it
    // was given, and folder outlives the log file's writer.
    Logger logger{folder.filePath("test.log").toStdString()};
    ScriptedPromptService prompter;
    ScopedPromptService scope{&prompter};
    TomoDocument doc;
    refractionDataStructure record;
    RefractionProcessingDialog dialog;
    std::function<int(SelectReciprocalShotDialog_6&)> answer;
    std::function<int(QDialog&)> otherDialog;
    std::vector<QString> asked;
};

/*
 * Checks how a trigger channel is found in SEG-2 headers, how the geometry model splits spreads by
 * trigger channel, and how the dialog on top of it lets a user choose or clear one. The byte
 * helpers build file images in memory for the scan, and survey() builds models whose shots share
 * one spread. In the model tests rememberUnsplit() comes before applyTriggersToGeometries(), which
 * can then be repeated from the unsplit spreads. Channels count from 0 in the model and from 1 in
 * the dialog's labels, and -1 stands for no trigger.
 */
#include "trigger_geometry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Descriptor strings as a SEG-2 file holds them: a 2-byte length, the text and a zero byte.
std::string strings(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts) {
        // The length counts itself and the zero byte: "GAIN 0" has 6 characters and gets 9. The
        // 305-character note used below gets 308, stored as 0x34 0x01, so a reader that took only
        // the low byte would land 52 bytes on, inside the note.
        const quint16 length = quint16(t.size() + 3);
        out += char(length & 0xff);
        out += char(length >> 8);
        out += t;
        out += '\0';
    }
    return out;
}

// Both helpers overwrite bytes in place, low byte first. The array must already reach past the
// written field, as nothing here makes it grow.
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }

// A SEG-2 image whose trace descriptors hold the given strings (no samples needed for the scan).
QByteArray seg2(const std::vector<std::string>& descriptors, int pointerCount = -1)
{
    // A pointerCount above the number of descriptors leaves the remaining pointers at zero;
    // without one, each descriptor gets its pointer.
    const int n = pointerCount < 0 ? int(descriptors.size()) : pointerCount;
    // Layout: a 32-byte header, then n pointers of 4 bytes, then the blocks. With two traces the
    // table covers bytes 32 to 39 and the first block starts at 40.
    QByteArray b(32 + 4 * n, '\0');
    b[0] = char(0x55);
    b[1] = char(0x3A);
    put16(b, 6, quint16(n));
    for (std::size_t i = 0; i < descriptors.size() && int(i) < n; ++i) {
        // The block's offset has to be taken before it is appended; it is what the pointer table
        // stores for this trace.
        const int at = int(b.size());
        QByteArray block(32, '\0');
        put16(block, 0, 0x4422);
        // The stated block size covers the 32 fixed bytes and the strings after them, so it tells
        // a reader where the strings end.
        put16(block, 2, quint16(32 + descriptors[i].size()));
        block += QByteArray::fromStdString(descriptors[i]);
        b += block;
        put32(b, 32 + 4 * int(i), quint32(at));
    }
    return b;
}

TEST(TriggerDetection, DescriptorKeywordsAndValuesMatchWhole)
{
    struct Case {
        std::vector<std::string> texts;
        bool trigger;
    };
    // Keywords and type values match whole and without regard to case, and a tab separates as well
    // as a blank: "TR" counts but "TRANSVERSE" does not. The keyword has to open the string. A
    // gain marks a trigger only when its value is zero, so "05" does not, and a later string can
    // mark a trace whose type says seismic.
    const std::vector<Case> cases = {
        {{"TRACE_TYPE AUXILIARY"}, true},
        {{"trace_type\tTrigger"}, true},
        {{"TRACE_TYPE TR"}, true},
        {{"TRACE_TYPE AUX"}, true},
        {{"TRACE_TYPE SEISMIC_DATA"}, false},
        {{"TRACE_TYPE TRANSVERSE"}, false},
        {{"TRACE_TYPE SEISMIC_DATA", "GAIN 0"}, true},
        {{"GAIN 0.0"}, true},
        {{"GAIN 0.5"}, false},
        {{"GAIN 05"}, false},
        {{"FIXED_GAIN 0"}, false},
        {{"DESCRIPTION TRACE_TYPE TRIGGER"}, false},
        {{"SAMPLE_INTERVAL 0.00025", "RECEIVER_LOCATION 10"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(descriptorMarksTrigger(strings(c.texts)), c.trigger) << c.texts.front();
    // A string longer than 255 bytes (two-byte length) is still read.
    EXPECT_TRUE(descriptorMarksTrigger(strings({"NOTE " + std::string(300, 'x'), "TRACE_TYPE TRIGGER"})));
}

TEST(TriggerDetection, FileScan)
{
    const std::string seismic = strings({"TRACE_TYPE SEISMIC_DATA"});
    const std::string aux = strings({"TRACE_TYPE AUXILIARY"});
    struct Case {
        QByteArray bytes;
        std::size_t traces;
        int channel;
    };
    // The broken pointer of trace 1 must cost only that trace: the scan goes on and reports trace
    // 2.
    QByteArray badPointer = seg2({seismic, aux, aux});
    put32(badPointer, 32 + 4, 0x7fffffff); // trace 1 points beyond the end
    QByteArray shortBlock = seg2({seismic, aux});
    // The size without the strings and the 32 fixed bytes is the start of the last block, and 2
    // bytes further is its size field.
    put16(shortBlock, int(shortBlock.size() - aux.size() - 32 + 2), quint16(60000)); // block runs past the end
    std::vector<std::string> many(250, seismic);
    // Trace 220 is the only marked one, and the scan stops after 200 traces, so no trigger is
    // found.
    many[220] = aux;
    // Only the two identifying bytes change places; the counts, pointers and strings keep their
    // order, and trace 0 is still recognised.
    QByteArray swapped = seg2({aux});
    swapped[0] = char(0x3A);
    swapped[1] = char(0x55);
    // In the cut case the header announces 40 pointers, a table of 160 bytes, but 40 bytes of file
    // leave room for just two, and these point beyond the end.
    const std::vector<Case> cases = {
        {seg2({seismic, aux, aux}), 3, 1},   // the lowest trace wins
        {seg2({seismic, seismic}), 2, -1},
        {seg2({seismic, aux}), 1, -1},       // only as many traces as the set holds
        {badPointer, 3, 2},
        {shortBlock, 2, -1},
        {seg2(many), 250, -1},               // beyond the first 200 traces
        {seg2({seismic, aux}, 40).left(40), 40, -1}, // pointers cut off by the end of the file
        {QByteArray("not a seg2 file at all, but long enough to hold a header"), 1, -1},
        {swapped, 1, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TriggerInfo info = detectTriggerInSeg2(cases[i].bytes, cases[i].traces);
        EXPECT_EQ(info.channel, cases[i].channel) << i;
        // A trigger found in the file carries source 2, a scan without result 0. Neither counts as
        // chosen by hand.
        EXPECT_EQ(info.source, cases[i].channel >= 0 ? 2 : 0) << i;
        EXPECT_FALSE(info.manual);
    }

    QTemporaryDir dir;
    const QString path = dir.path() + "/t.sg2";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(seg2({seismic, seismic, aux}));
    // Closing writes the buffered bytes to disk before the function opens the path itself. A file
    // that does not exist gives -1, like one without a trigger.
    f.close();
    EXPECT_EQ(detectTriggerFromHeader(path.toStdString(), 3).channel, 2);
    EXPECT_EQ(detectTriggerFromHeader((dir.path() + "/none.sg2").toStdString(), 3).channel, -1);
}

// Builds one shot per entry of triggerChannels, all on spread 0 with receivers 2 apart. Shot s
// uses trace set s, so both share an index, and each pick starts at 0.05, which makes a changed
// mark easy to see.
TriggerGeometry survey(const std::vector<int>& triggerChannels, int channels = 8)
{
    TriggerGeometry g;
    std::vector<Point2D> spread;
    for (int i = 0; i < channels; ++i)
        spread.push_back({i * 2.0, 0.0});
    g.goephonesStringSet = {spread};
    for (std::size_t s = 0; s < triggerChannels.size(); ++s) {
        TraceSet set;
        set.traces.resize(std::size_t(channels));
        set.trigger_channel_index = triggerChannels[s];
        g.traceSets.push_back(set);
        TravelTime t;
        t.indexStesa = 0;
        t.traceSetID = int(s);
        t.ttMisurati.assign(std::size_t(channels), 0.05);
        g.ttArray.push_back(t);
    }
    return g;
}

TEST(TriggerGeometryModel, DominantChannel)
{
    // The most frequent channel wins, and the lower one on a tie: 5 and 3 once each give 3, but 5
    // twice beats a single 3. Shots without trigger do not vote, and a spread without shots has no
    // dominant channel.
    EXPECT_EQ(survey({3, 3, 5}).dominantTriggerChannel(0), 3);
    EXPECT_EQ(survey({5, 3}).dominantTriggerChannel(0), 3);
    EXPECT_EQ(survey({5, 5, 3}).dominantTriggerChannel(0), 5);
    EXPECT_EQ(survey({-1, -1}).dominantTriggerChannel(0), -1);
    EXPECT_EQ(survey({-7}).dominantTriggerChannel(0), 5); // stored as -channel-2
    EXPECT_EQ(survey({3}).dominantTriggerChannel(1), -1);
}

TEST(TriggerGeometryModel, SpreadSplitPerTriggerChannel)
{
    TriggerGeometry g = survey({5, 7, 5});
    // Keeps the spreads as they are now. Without it the second split below would have only the
    // already split ones to start from.
    g.rememberUnsplit();
    g.applyTriggersToGeometries();
    ASSERT_EQ(g.goephonesStringSet.size(), 2u);
    // The first channel met keeps the spread's index; the shot with channel 7 moves to a copy with
    // the same receivers at index 1.
    EXPECT_EQ(g.ttArray[0].indexStesa, 0);
    EXPECT_EQ(g.ttArray[1].indexStesa, 1);
    EXPECT_EQ(g.ttArray[2].indexStesa, 0);
    EXPECT_EQ(g.goephonesStringSet[1], g.goephonesStringSet[0]);
    EXPECT_EQ(g.ttArray[0].ttMisurati[5], pickstate::TriggerChannel);
    EXPECT_EQ(g.ttArray[1].ttMisurati[7], pickstate::TriggerChannel);
    // Channel 5 is the trigger of the other two shots only, so this shot keeps its time there.
    EXPECT_EQ(g.ttArray[1].ttMisurati[5], 0.05);

    // Choosing another channel moves the excluded mark; running the split again starts from the unsplit spreads.
    g.setTrigger(1, 5);
    EXPECT_EQ(g.traceSets[1].trigger_channel_index, 5);
    EXPECT_TRUE(g.triggerInfoOf(1).manual);
    // All three shots now share channel 5, so one spread is enough and the copy made for channel 7
    // disappears.
    g.applyTriggersToGeometries();
    EXPECT_EQ(g.goephonesStringSet.size(), 1u);
    EXPECT_EQ(g.ttArray[1].indexStesa, 0);
    // The released channel becomes Missing, as its former time of 0.05 was overwritten by the
    // mark.
    EXPECT_EQ(g.ttArray[1].ttMisurati[7], pickstate::Missing);
    EXPECT_EQ(g.ttArray[1].ttMisurati[5], pickstate::TriggerChannel);
}

TEST(TriggerGeometryModel, LaterVariantsNeverTakeTheIndexOfAnotherSpread)
{
    TriggerGeometry g = survey({5, 7, -1});
    g.goephonesStringSet.push_back({{100, 0}, {102, 0}});
    g.goephonesStringSet.push_back({{200, 0}});
    // Shots 0 and 1 share spread 1 with different triggers, while shot 2 sits on spread 2. The
    // copy for shot 1 therefore cannot simply take index 1 + 1.
    g.ttArray[0].indexStesa = 1;
    g.ttArray[1].indexStesa = 1;
    g.ttArray[2].indexStesa = 2;
    g.rememberUnsplit();
    g.applyTriggersToGeometries();
    EXPECT_EQ(g.ttArray[0].indexStesa, 1);
    EXPECT_EQ(g.ttArray[2].indexStesa, 2);
    // The copy goes behind the last existing spread, index 2, and so becomes 3. The unused spread
    // 0 is emptied but keeps its place, because removing it would shift the indices stored in the
    // shots.
    EXPECT_EQ(g.ttArray[1].indexStesa, 3);
    ASSERT_EQ(g.goephonesStringSet.size(), 4u);
    EXPECT_TRUE(g.goephonesStringSet[0].empty()); // no shot uses spread 0 any more
    EXPECT_EQ(g.goephonesStringSet[3].front().x, 100.0);
    EXPECT_EQ(g.goephonesStringSet[2].front().x, 200.0);
    // The shot without trigger gets the receivers of its further traces.
    EXPECT_EQ(g.goephonesStringSet[2].size(), 8u);
}

TEST(TriggerGeometryModel, PickArraysAndMarks)
{
    TriggerGeometry g = survey({-1}, 4);
    // Shorter than the four channels on purpose, with an old mark at 1. Marking channel 3 fills
    // the array up with Missing and clears the old mark, so a shot has one trigger mark.
    g.ttArray[0].ttMisurati = {0.01, pickstate::TriggerChannel};
    g.markTriggerPick(0, 3);
    EXPECT_EQ(g.ttArray[0].ttMisurati,
              (std::vector<double>{0.01, pickstate::Missing, pickstate::Missing, pickstate::TriggerChannel}));
    EXPECT_EQ(g.ttArray[0].ttCalcolati.size(), 4u);
    // Neither a channel of -1 nor a shot that does not exist changes anything; the mark at 3
    // stays.
    g.markTriggerPick(0, -1);
    g.markTriggerPick(5, 1);
    EXPECT_EQ(g.ttArray[0].ttMisurati[3], pickstate::TriggerChannel);
    EXPECT_EQ(g.triggerChannelOf(9), -1);
    // Stored values below -1 hold a channel as -channel - 2, so -2 is channel 0, while -1 remains
    // free to mean no trigger.
    EXPECT_EQ(decodeTriggerIndex(-2), 0);
    EXPECT_EQ(decodeTriggerIndex(-1), -1);
}

} // namespace

#include "geomtextwidget.h"
#include "scripted_prompt_service.h"
#include "trigger_aware_geometry_dialog.h"

#include <QListWidget>

namespace {

TEST(TriggerAwareDialog, ChoosingAndClearingATrigger)
{
    ScriptedPromptService prompter;
    ScopedPromptService scope(&prompter);
    TriggerGeometry g = survey({5, 7});
    g.traceSets[0].filename = "/data/a.sg2";
    TriggerAwareGeometryDialog dialog(g.goephonesStringSet, g.ttArray, g.traceSets);
    // Splits the spreads first and fills the lists afterwards, so that they show two geometries,
    // one per trigger channel.
    dialog.model.applyTriggersToGeometries();
    dialog.refreshLists();
    ASSERT_EQ(dialog.shotRows.size(), 2u);
    EXPECT_TRUE(dialog.shotRows[0]->html().contains("a.sg2"));
    EXPECT_TRUE(dialog.shotRows[0]->html().contains("Ch 6 (Auto)"));
    EXPECT_EQ(dialog.geometryRows.size(), 2u);

    dialog.on_shotClicked(0);
    EXPECT_EQ(dialog.selectedFile(), 0);
    EXPECT_EQ(dialog.findChild<QListWidget*>("signalView")->count(), 8);
    // The answer has to be queued before the slot runs, because the slot asks whether to apply the
    // choice to the other shots. With No only shot 0 changes.
    prompter.answerButton(PromptService::No);
    dialog.on_triggerChannelChanged(2);
    EXPECT_EQ(dialog.model.triggerChannelOf(0), 2);
    EXPECT_TRUE(dialog.shotRows[0]->html().contains("Ch 3 (Manual)"));
    EXPECT_EQ(dialog.model.ttArray[0].ttMisurati[2], pickstate::TriggerChannel);
    EXPECT_EQ(dialog.model.ttArray[0].ttMisurati[5], pickstate::Missing); // the mark of the detected channel is gone
    EXPECT_EQ(dialog.selectedFile(), 0);

    // The same channel again clears the trigger; the question names channel 0.
    prompter.answerButton(PromptService::Yes);
    // Yes carries the cleared state to shot 1 too. Without triggers there is nothing left to split
    // by, and the model returns to one spread.
    dialog.on_triggerChannelChanged(2);
    EXPECT_TRUE(prompter.anyTextContains("channel 0 to all shots"));
    EXPECT_EQ(dialog.model.triggerChannelOf(0), -1);
    EXPECT_EQ(dialog.model.triggerChannelOf(1), -1);
    EXPECT_EQ(dialog.model.goephonesStringSet.size(), 1u);
    EXPECT_EQ(dialog.model.ttArray[0].ttMisurati[2], pickstate::TriggerChannel); // propagation leaves old marks alone

    // Unlike the propagation above, this button also turns the leftover mark into Missing. It
    // works on checked rows, so after unchecking row 0 it asks for a shot instead.
    dialog.on_removeTriggerButton_clicked();
    EXPECT_EQ(dialog.model.ttArray[0].ttMisurati[2], pickstate::Missing);
    dialog.shotRows[0]->setChecked(false);
    dialog.on_removeTriggerButton_clicked();
    EXPECT_TRUE(prompter.anyTextContains("Select a shot before removing the trigger."));
}

} // namespace

#pragma once
// Trigger (time-break) channels of SEG-2 shot records and the geometry that
// follows from them: the trigger trace of a file is found in its trace
// descriptors or chosen by the user, its pick is marked as excluded, and each
// spread gets one copy per trigger channel its shots use. No widgets here; the
// trigger-aware geometry dialog works through this class.

#include "survey_records.h"

#include <QByteArray>

#include <map>
#include <string>
#include <vector>

struct TriggerInfo {
    enum Source { FromTraceSet = 0, FromHeader = 2, FromUser = 100 };
    int channel = -1; // trace index of the trigger in its file, -1 none
    bool manual = false;
    int source = FromTraceSet;
};

// The scan of a file's trace descriptors stops after this many traces.
constexpr std::size_t MaxScannedTraces = 200;

// True when the strings of one trace descriptor mark a trigger trace: the
// keyword TRACE_TYPE with the value TRIGGER, TRIG, TR, AUX or AUXILIARY, or
// the keyword GAIN with the value 0. Keywords and values are compared whole,
// letter case aside, so "GAIN 0.5" or "TRACE_TYPE TRANSVERSE" mark nothing.
bool descriptorMarksTrigger(const std::string& strings);

// The first trigger trace among the first min(traceCount, 200) traces of a
// SEG-2 file image; channel -1 when none, the file is not SEG-2 or a pointer
// or descriptor lies outside the file.
TriggerInfo detectTriggerInSeg2(const QByteArray& bytes, std::size_t traceCount);
TriggerInfo detectTriggerFromHeader(const std::string& path, std::size_t traceCount);

// A trace set's own trigger field: -1 none, v >= 0 the channel, v <= -2 channel -v-2.
int decodeTriggerIndex(int stored);

class TriggerGeometry {
public:
    std::vector<std::vector<Point2D>> goephonesStringSet;
    std::vector<TravelTime> ttArray;
    std::vector<TraceSet> traceSets;
    std::map<int, TriggerInfo> triggers;
    std::vector<std::vector<Point2D>> unsplitSpreads;
    std::vector<int> baseSpreadOfShot;

    // Every trace set without an entry gets the one its descriptors give.
    void detectTriggers();
    int triggerChannelOf(int set) const;
    TriggerInfo triggerInfoOf(int set) const;
    void setTrigger(int set, int channel);
    void ensurePickArrays(int shot);
    void markTriggerPick(int shot, int channel);
    // The most frequent trigger channel of the shots on a spread, the lowest
    // on a tie; -1 when none of them has one.
    int dominantTriggerChannel(int spread) const;
    // Splits every spread into one copy per trigger channel its shots use.
    void applyTriggersToGeometries();
    // Remembers the current spreads and shot spreads as the unsplit ones.
    void rememberUnsplit();
};

/*
 * Finds the trigger trace of SEG-2 records and splits spreads so that shots with different trigger
 * channels stop sharing one geometry. A trace descriptor is cut into keyword strings and tested;
 * the first trace that passes gives the entry in `triggers`, which a user's choice overwrites.
 * Counting and splitting both get the channel through triggerChannelOf(). The split starts from
 * the snapshot of rememberUnsplit() when one exists, so it can run again after a trigger changes.
 */
#include "trigger_geometry.h"

#include "geometry_csv.h"
#include "pick_states.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>

namespace {

std::string upper(std::string s)
{
    // std::toupper is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The descriptor strings: each one "KEYWORD value ...", split at the zero
// bytes; the binary length that precedes each string is dropped.
std::vector<std::string> descriptorStrings(const std::string& area)
{
    std::vector<std::string> out;
    std::string current;
    // Drops everything before the first letter, and the whole piece if it has none. With a length
    // below 256 the high byte is zero and ends a piece of its own: a length of 65 leaves the piece
    // "A", which descriptorMarksTrigger() skips because it has no value.
    auto flush = [&]() {
        std::size_t b = 0;
        while (b < current.size() && !std::isalpha(static_cast<unsigned char>(current[b])))
            ++b;
        if (b < current.size())
            out.push_back(current.substr(b));
        current.clear();
    };
    for (char c : area) {
        if (c == '\0')
            flush();
        else
            current += c;
    }
    // The last string may end with the area instead of a zero byte.
    flush();
    return out;
}

std::vector<std::string> tokens(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string t;
    while (in >> t)
        out.push_back(t);
    return out;
}

// Neither reader checks bounds; the caller must know that two or four bytes from `at` lie inside
// the array.
quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

} // namespace

bool descriptorMarksTrigger(const std::string& strings)
{
    static const std::vector<std::string> triggerTypes = {"TRIGGER", "TRIG", "TR", "AUX", "AUXILIARY"};
    for (const std::string& s : descriptorStrings(strings)) {
        const std::vector<std::string> t = tokens(upper(s));
        if (t.size() < 2)
            continue;
        if (t[0] == "TRACE_TYPE" && std::find(triggerTypes.begin(), triggerTypes.end(), t[1]) != triggerTypes.end())
            return true;
        double gain = 1.0;
        // The value must be the rest of the string: "GAIN 0 DB" has three tokens and marks
        // nothing. A value that does not parse as a number marks nothing either.
        if (t[0] == "GAIN" && t.size() == 2 && geometrycsv::parseNumber(t[1], ',', &gain) && gain == 0.0)
            return true;
    }
    return false;
}

TriggerInfo detectTriggerInSeg2(const QByteArray& bytes, std::size_t traceCount)
{
    TriggerInfo info;
    const qsizetype size = bytes.size();
    if (size < 32)
        return info;
    const bool mark = (uchar(bytes[0]) == 0x55 && uchar(bytes[1]) == 0x3A)
                      || (uchar(bytes[0]) == 0x3A && uchar(bytes[1]) == 0x55);
    if (!mark)
        return info;
    // The trace pointers start at byte 32, four bytes each, so a 72-byte file has room for (72 -
    // 32) / 4 = 10. The size test above keeps the subtraction from going negative.
    const std::size_t available = std::size_t(size - 32) / 4;
    const std::size_t n = std::min({traceCount, MaxScannedTraces, available});
    for (std::size_t i = 0; i < n; ++i) {
        const quint32 p = u32(bytes, qsizetype(32 + 4 * i));
        // The four bytes cover the block size read at p + 2. The sum is made in 64 bits because a
        // pointer near the 32-bit limit would wrap and pass the test. A skipped trace still
        // counts, so `i` stays the trace index.
        if (p == 0 || qint64(p) + 4 > size)
            continue;
        const quint16 blockSize = u16(bytes, qsizetype(p) + 2);
        // The strings begin 32 bytes into the block; a smaller block size would make the length
        // below negative.
        if (blockSize <= 32 || qint64(p) + blockSize > size)
            continue;
        // Built with an explicit length because the zero bytes between the strings must survive.
        const std::string area(bytes.constData() + p + 32, blockSize - 32);
        if (descriptorMarksTrigger(area)) {
            info.channel = int(i);
            info.source = TriggerInfo::FromHeader;
            return info;
        }
    }
    return info;
}

// Reads the whole file into memory. A file that cannot be opened gives the same channel -1 as one
// without a trigger.
TriggerInfo detectTriggerFromHeader(const std::string& path, std::size_t traceCount)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return detectTriggerInSeg2(file.readAll(), traceCount);
}

// For example, -2 gives channel 0 and -5 gives channel 3, while -1 and 4 come back unchanged.
int decodeTriggerIndex(int stored) { return stored >= -1 ? stored : -stored - 2; }

// A scan that finds nothing is stored too, with channel -1, so the file is not read again on the
// next call. Entries set by the user are left alone.
void TriggerGeometry::detectTriggers()
{
    for (std::size_t i = 0; i < traceSets.size(); ++i)
        if (!triggers.count(int(i)))
            triggers[int(i)] = detectTriggerFromHeader(traceSets[i].filename, traceSets[i].traces.size());
}

int TriggerGeometry::triggerChannelOf(int set) const
{
    if (set < 0 || std::size_t(set) >= traceSets.size())
        return -1;
    const auto it = triggers.find(set);
    // An entry decides even when its channel is -1; the trace set's own field counts while no
    // entry exists.
    if (it != triggers.end())
        return it->second.channel;
    return decodeTriggerIndex(traceSets[std::size_t(set)].trigger_channel_index);
}

TriggerInfo TriggerGeometry::triggerInfoOf(int set) const
{
    const auto it = triggers.find(set);
    return it == triggers.end() ? TriggerInfo{} : it->second;
}

void TriggerGeometry::setTrigger(int set, int channel)
{
    if (set < 0 || std::size_t(set) >= traceSets.size())
        return;
    TriggerInfo& info = triggers[set];
    info.channel = channel;
    info.manual = true;
    info.source = TriggerInfo::FromUser;
    // Negative channels are stored as -1, since decodeTriggerIndex() would read -3 as channel 1.
    traceSets[std::size_t(set)].trigger_channel_index = channel < 0 ? -1 : channel;
}

// Only ever lengthens the arrays, so existing picks stay. Without a valid trace set the measured
// picks keep their length and the calculated times are filled up to it.
void TriggerGeometry::ensurePickArrays(int shot)
{
    if (shot < 0 || std::size_t(shot) >= ttArray.size())
        return;
    TravelTime& t = ttArray[std::size_t(shot)];
    std::size_t n = t.ttMisurati.size();
    if (t.traceSetID >= 0 && std::size_t(t.traceSetID) < traceSets.size())
        n = traceSets[std::size_t(t.traceSetID)].traces.size();
    if (t.ttMisurati.size() < n)
        t.ttMisurati.resize(n, pickstate::Missing);
    if (t.ttCalcolati.size() < n)
        t.ttCalcolati.resize(n, 0.0);
}

void TriggerGeometry::markTriggerPick(int shot, int channel)
{
    if (channel < 0 || shot < 0 || std::size_t(shot) >= ttArray.size())
        return;
    ensurePickArrays(shot);
    std::vector<double>& picks = ttArray[std::size_t(shot)].ttMisurati;
    // A shot carries one trigger mark at most: marks left from an earlier channel turn back into
    // missing picks before the new one is set. A channel beyond the last trace clears the old
    // marks and sets none.
    for (std::size_t i = 0; i < picks.size(); ++i)
        if (int(i) != channel && pickstate::isTriggerMark(picks[i]))
            picks[i] = pickstate::Missing;
    if (std::size_t(channel) < picks.size())
        picks[std::size_t(channel)] = pickstate::TriggerChannel;
}

// With shots on channels 0, 23, 23 and one without a trigger the result is 23; with 0 and 23 once
// each it is 0.
int TriggerGeometry::dominantTriggerChannel(int spread) const
{
    std::map<int, int> counts;
    for (const TravelTime& t : ttArray)
        if (t.indexStesa == spread) {
            const int c = triggerChannelOf(t.traceSetID);
            if (c >= 0)
                ++counts[c];
        }
    int best = -1;
    int bestCount = 0;
    for (const auto& [channel, count] : counts) // ascending channels: the lowest wins a tie
        if (count > bestCount) {
            best = channel;
            bestCount = count;
        }
    return best;
}

// Call this while the spreads are still unsplit: after a split, the copies themselves would become
// the base of the next one.
void TriggerGeometry::rememberUnsplit()
{
    unsplitSpreads = goephonesStringSet;
    baseSpreadOfShot.clear();
    for (const TravelTime& t : ttArray)
        baseSpreadOfShot.push_back(t.indexStesa);
}

void TriggerGeometry::applyTriggersToGeometries()
{
    // Without this reset a second run would split the copies of the first. Shots beyond the end of
    // the snapshot keep their present spread index.
    if (!unsplitSpreads.empty()) {
        goephonesStringSet = unsplitSpreads;
        for (std::size_t i = 0; i < ttArray.size() && i < baseSpreadOfShot.size(); ++i)
            ttArray[i].indexStesa = baseSpreadOfShot[i];
    }
    // Every spread keeps its index for its first variant; further variants
    // come after all of them, so a later first variant never lands on one.
    std::vector<std::vector<Point2D>> split(goephonesStringSet.size());
    // Maps spread and trigger channel to the index of the copy made for them. With two spreads and
    // shots on (0, ch 0), (0, ch 23), (1, ch 0), the targets are 0, 2 and 1.
    std::map<std::pair<int, int>, int> variants;
    std::vector<bool> baseTaken(goephonesStringSet.size(), false);
    int highestUsed = -1;
    for (std::size_t r = 0; r < ttArray.size(); ++r) {
        TravelTime& shot = ttArray[r];
        const int b = shot.indexStesa;
        if (b < 0 || std::size_t(b) >= goephonesStringSet.size())
            continue;
        const int set = shot.traceSetID;
        const bool validSet = set >= 0 && std::size_t(set) < traceSets.size();
        const int c = validSet ? triggerChannelOf(set) : -1;
        int target = -1;
        const auto found = variants.find({b, c});
        if (found != variants.end()) {
            target = found->second;
        } else {
            std::vector<Point2D> copy = goephonesStringSet[std::size_t(b)];
            // With no trigger to leave out, a spread shorter than the record gets its missing
            // positions from the receiver coordinates of the remaining traces.
            if (c < 0 && validSet) {
                const std::vector<Trace>& traces = traceSets[std::size_t(set)].traces;
                for (std::size_t k = copy.size(); k < traces.size(); ++k)
                    copy.push_back(Point2D{traces[k].receiverX, traces[k].receiverZ});
            }
            if (!baseTaken[std::size_t(b)]) {
                baseTaken[std::size_t(b)] = true;
                split[std::size_t(b)] = std::move(copy);
                target = b;
            } else {
                split.push_back(std::move(copy));
                target = int(split.size()) - 1;
            }
            variants[{b, c}] = target;
        }
        shot.indexStesa = target;
        highestUsed = std::max(highestUsed, target);
        // Valid until the next push_back on `split`, which may move the elements; so it is taken
        // anew for each shot.
        const std::vector<Point2D>& used = split[std::size_t(target)];
        std::cout << "[TriggerDialog] ttIdx=" << r << " tsIdx=" << set << " baseGeom=" << b << " targetGeom=" << target
                  << " triggerCh=" << c << " firstX=" << (used.empty() ? 0.0 : used.front().x)
                  << " lastX=" << (used.empty() ? 0.0 : used.back().x) << std::endl;
        if (c >= 0)
            markTriggerPick(int(r), c);
    }
    split.resize(std::size_t(highestUsed + 1)); // spreads above the highest used one are dropped
    goephonesStringSet = std::move(split);
}

#pragma once
// One automatic picking run over chosen trace sets of a survey document: every
// trace picked with the chosen picker, each shot's picks checked against what
// first arrivals can do, the network's gaps picked again along the kept picks
// and on the wavelet their neighbours share, its picks moved back to the weak
// first breaks their neighbours show together, checked again for picks that
// come earlier than their nearer neighbour's and evened out on the delays at
// which neighbours share their wavelet, and the geometry check (which names
// late-triggered shots) run on the result. The main window's auto-pick action, the benchmarks and the tests all
// run it, so that what they measure is what the user gets.
//
// The checks read the shot and receiver positions the document holds when the
// run starts: picks made before a geometry import were judged against the old
// positions and should be made again.

#include <QString>

#include <functional>
#include <string>
#include <vector>

class TomoDocument;

enum class AutoPicker { EnergyRatio, Network };

struct AutoPickRunOptions {
    AutoPicker picker = AutoPicker::Network;
    bool useFiltered = false;
    // Trace sets to pick, in this order; indices that name no trace set are skipped.
    std::vector<int> traceSets;
};

struct AutoPickRunCallbacks {
    // After every trace: traces done and the total over the listed sets.
    std::function<void(int done, int total)> progress;
    // Asked before every trace set: true stops the run there, so that a shot is
    // either picked whole and checked, or left as it was.
    std::function<bool()> cancelled;
    // Every trace as picked, before the checks: trace set, trace, sample index
    // (-1 for no pick).
    std::function<void(int traceSet, int trace, int sample)> picked;
};

struct AutoPickRunResult {
    std::vector<int> pickedSets;                 // picked whole and checked, in order
    std::vector<std::vector<double>> asPicked;   // per picked set: its shot's times before the checks
    bool cancelled = false;                      // stopped before the last listed set
    QString firstError;                          // the first trace the network could not pick
    int valid = 0, invalid = 0;                  // times > 0 and the others, over the picked sets' shots
    std::vector<std::string> geometryWarnings;   // the geometry check after picking
    std::string geometryCheckError;              // why that check could not run, or empty
};

// Every trace set of the document, 0 to n-1.
std::vector<int> allTraceSets(const TomoDocument& document);

AutoPickRunResult runAutoPick(TomoDocument& document, const AutoPickRunOptions& options,
                              const AutoPickRunCallbacks& callbacks = {});

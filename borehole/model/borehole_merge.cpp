/*
 * Drops from a copy of the incoming borehole what the register already holds, then hands the rest
 * to mergeBoreholeById. An unknown id is appended whole.
 */
#include "borehole_merge.h"

#include <algorithm>

void mergeImportedBorehole(std::vector<Borehole>& boreholes, const Borehole& incoming)
{
    const Borehole* existing = findBoreholeById(boreholes, incoming.id);
    if (!existing) {
        boreholes.push_back(incoming);
        return;
    }
    Borehole fresh = incoming;
    // Tests exact equality, doubles included, and compares only with the existing borehole: twins
    // within the incoming one both stay.
    std::erase_if(fresh.layers, [&](const BoreholeStratLayer& l) {
        return std::any_of(existing->layers.begin(), existing->layers.end(), [&](const BoreholeStratLayer& e) {
            return e.top == l.top && e.base == l.base && e.description == l.description && e.code == l.code;
        });
    });
    std::erase_if(fresh.logs, [&](const BoreholeLog& l) {
        return std::any_of(existing->logs.begin(), existing->logs.end(), [&](const BoreholeLog& e) {
            return e.name == l.name && e.unit == l.unit && e.samples == l.samples;
        });
    });
    // Runs even when no layer or log is left, so the borehole's other data still reaches the
    // merge. `existing` is not used after this call.
    mergeBoreholeById(boreholes, fresh);
}

void sortLayersAndSamples(Borehole& borehole)
{
    std::stable_sort(borehole.layers.begin(), borehole.layers.end(),
                     [](const BoreholeStratLayer& a, const BoreholeStratLayer& b) { return a.top < b.top; });
    for (BoreholeLog& log : borehole.logs)
        std::stable_sort(log.samples.begin(), log.samples.end(),
                         [](const BoreholeLogSample& a, const BoreholeLogSample& b) { return a.depth < b.depth; });
}

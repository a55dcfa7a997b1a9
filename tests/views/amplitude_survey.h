#pragma once
// Three shots on one spread of five receivers at x = 0, 10, ..., 40, each
// with measured amplitudes and measured and computed attenuation.

#include "tomodocument.h"

namespace amplitudes {

struct Survey {
    TomoDocument doc;
    Survey()
    {
        doc.goephonesStringSet.push_back({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
        for (int i = 0; i < 3; ++i) {
            TravelTime tt;
            tt.indexStesa = 0;
            doc.ttArray.push_back(tt);
            signal_decay d(5, nullptr);
            d.measured_amplitude = {8.0, 4.0, 2.0, 1.0, 0.5};
            d.attenuation = {0.0, 6.0, 12.0, 18.0, 24.0};
            d.computed_attenuation = {0.0, 5.0, 11.0, 17.0, 23.0};
            d.refReceiver = 0; // the nearest receiver, which the values are relative to
            doc.att_array.push_back(d);
            doc.traceSets.push_back(TraceSet());
        }
    }
};

} // namespace amplitudes

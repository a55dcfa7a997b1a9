/*
 * Low-pass filters and thins each trace in place, lengthening its sample interval by the same
 * factor.
 */
#include "decimated_traces.h"

#include "tomodocument.h"

#include <cstdlib>
#include <vector>

void decimateTraces(TomoDocument& doc, int factor)
{
    if (factor < 2)
        return;
    for (TraceSet& set : doc.traceSets)
        for (Trace& trace : set.traces) {
            const std::vector<double> x = trace.samples.toVector();
            std::vector<double> y;
            for (std::size_t i = 0; i * static_cast<std::size_t>(factor) < x.size(); ++i) {
                double sum = 0.0, weights = 0.0;
                // For factor 2 the weights are 1, 2, 1, centred on old sample 2i. Neighbours
                // beyond the ends are skipped and the sum is divided by the weights actually used,
                // so the first output is (2*x0 + x1) / 3 instead of fading towards zero.
                for (int j = -factor + 1; j < factor; ++j) {
                    const long long at = static_cast<long long>(i) * factor + j;
                    if (at < 0 || at >= static_cast<long long>(x.size()))
                        continue;
                    const double w = factor - std::abs(j);
                    sum += w * x[static_cast<std::size_t>(at)];
                    weights += w;
                }
                y.push_back(sum / weights);
            }
            trace.samples = std::move(y);
            trace.sampleInterval *= factor;
        }
}

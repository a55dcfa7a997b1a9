#pragma once
// Records as a recorder set to a coarser sampling would have written them,
// for checking that picking holds at every common sample interval.

class TomoDocument;

// Resamples every trace of the document from its interval to `factor` times
// it: a zero-phase triangle filter as wide as two new samples, then every
// factor-th sample, so that times stay where they were. A factor below 2
// leaves the traces as they are.
void decimateTraces(TomoDocument& doc, int factor);

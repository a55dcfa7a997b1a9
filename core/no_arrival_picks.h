#pragma once
// Picks on traces that record no arrival. A dead or disconnected channel
// records noise alone, and a picker that takes the likeliest place of an onset
// on every trace may find one in a swell of that noise. Such a pick can lie
// near the branch of its neighbours by chance, where no check against the
// branch removes it; the trace itself tells it apart: it never rises out of
// its noise as the traces beside it rise at their first breaks.

class TomoDocument;

// Removes (leaves without a pick) each pick of the shot whose trace does not
// rise at it as the traces of the nearest kept picks on both sides in the
// spread rise at theirs (risesAsItsNeighbours on powerRiseAt: where half the
// weaker neighbour's rise lies beyond what the trace's own noise reaches at
// the false-alarm rate kLeaveFalseAlarm, the trace must rise beyond that reach
// itself). A pick whose rise, or whose neighbours' rises, cannot be measured
// stays, as does one without a neighbour or beside neighbours that rise no
// more than noise does. Picks are judged against the picks as they stand
// before any is removed. Returns the number of picks removed.
int removePicksWithoutArrival(TomoDocument& document, int shot, bool useFiltered);

#pragma once
// A borehole with two strongly coloured strata and a line log, easy to find
// by its colours in a rendered profile.

#include "borehole_register.h"

#include <vector>

// One borehole at x = 40 m: yellow 0-3 m, magenta 3-12 m and a blue line log.
inline std::vector<Borehole> colouredBorehole()
{
    std::vector<Borehole> holes(1);
    Borehole& b = holes[0];
    b.id = "BH1";
    b.x = 40.0;
    b.totalDepth = 12.0;
    b.columnWidth = 4.0;
    BoreholeStratLayer top;
    top.base = 3.0;
    top.description = "Sand";
    top.red = 255, top.green = 255, top.blue = 0;
    BoreholeStratLayer rock;
    rock.top = 3.0;
    rock.base = 12.0;
    rock.description = "Rock";
    rock.red = 255, rock.green = 0, rock.blue = 255;
    b.layers = {top, rock};
    BoreholeLog log;
    log.name = "Vs";
    log.unit = "m/s";
    log.style = 1;
    log.red = 0, log.green = 0, log.blue = 255;
    log.samples = {{0.0, 200.0}, {6.0, 400.0}, {12.0, 600.0}};
    b.logs = {log};
    return holes;
}


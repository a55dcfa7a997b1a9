#pragma once
// Which entries of the main window the user can reach, as a function of what
// the open project holds and of what the window shows. The window gathers an
// ActionInputs record after every change, asks actionStates() for the states
// and applies them; nothing else enables or disables these entries. Applying
// the same inputs twice changes nothing.
//
// The states are named by the objects' names: the form's actions, menus and
// widgets, "tabWidget/0" .. "tabWidget/2" for the pages of the main tab
// widget, "tt_at_tabs/1" and "tab_target_2/1" for the attenuation pages, and
// the zoom actions and buttons the window adds to the trace tool bar
// (zoomActionNames, zoomButtonNames).

#include <cstddef>
#include <map>
#include <optional>
#include <string>

struct ActionInputs {
    // The project holds data (traces or traveltimes).
    bool hasData = false;
    // The page of the main tab widget the window is set up for: 0 traces,
    // 1 target curves, 2 tomographic profile.
    int page = 0;
    std::size_t traceSets = 0;
    std::size_t travelTimeRecords = 0;
    // A pick is measured, or one landed in the seismogram since the last
    // general update.
    bool picked = false;
    bool grid = false;
    bool tomography = false;             // a tomography result
    bool tomographicAttenuation = false; // an attenuation tomography result
    bool amplitudes = false;             // sampled amplitudes
    bool attenuationEnabled = false;     // attenuation processing switched on
    bool aiResults = false;              // the grid carries AI-filtered values
    bool rays = false;
    bool modelBackup = false;
    bool refractionDepths = false; // the refraction record's first refractor holds depths
    bool refractionShown = false;  // the section draws the refraction line
    // What the section view draws besides the section.
    bool scalarBar = false;
    bool gridLines = false;
    bool title = false;
    int traceZoomSteps = 0;      // zoom-in steps that zooming out can undo
    int timeZoomSteps = 0;
    bool busy = false; // long work owns the document
};

struct ActionState {
    bool enabled = false;
    // Set where the rule owns the check state; otherwise the action's own
    // slot (the user's choice) does.
    std::optional<bool> checked;
    bool operator==(const ActionState& o) const { return enabled == o.enabled && checked == o.checked; }
};

using ActionStates = std::map<std::string, ActionState>;

ActionStates actionStates(const ActionInputs& in);

// Object names of the window's four zoom actions (traces in, out; time in,
// out) and of its two zoom buttons (traces, time).
extern const char* const zoomActionNames[4];
extern const char* const zoomButtonNames[2];

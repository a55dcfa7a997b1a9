#include "action_states.h"

#include "section_export.h"

#include <initializer_list>

const char* const zoomActionNames[4] = {"actionZoom_in_traces", "actionZoom_out_traces", "actionZoomT_in_traces",
                                        "actionZoomT_out_traces"};
const char* const zoomButtonNames[2] = {"zoomTracesButton", "zoomTimeButton"};

ActionStates actionStates(const ActionInputs& in)
{
    ActionStates s;
    const auto set = [&s](std::initializer_list<const char*> names, bool enabled) {
        for (const char* name : names)
            s[name].enabled = enabled;
    };
    const auto check = [&s](const char* name, bool checked) { s[name].checked = checked; };

    const bool d = in.hasData;
    const bool T = in.tomography;
    const bool A = in.attenuationEnabled;
    const bool traces = in.page == 0 && in.traceSets > 0; // the seismogram is shown
    const bool section = in.page == 2 && in.grid;         // the section is shown
    const bool result = in.grid && T;                     // a model to draw

    // Menus of the menu bar are always open; what they hold follows below.
    set({"menuProject", "menuProcessing", "menuTraces", "menuView"}, true);
    set({"menuExport"}, d);
    set({"menuShow_velocity_gradient"}, T);
    set({"menuShow_Geophones"}, section && T);

    // Project, processing and file actions that work on any loaded data.
    set({"actionGeometry", "actionSet_title", "actionGrid", "actionSet_geography_coordinates",
         "actionEnable_attenuation_processing", "actionDefine_model_velocity", "actionRun_tomography_inversion",
         "actionRefraction", "actionExport_TravelTimes", "actionApply_smoothing", "actionView_travel_times_table",
         "actionSet_travel_times_tollerance", "actionSave_Project", "actionSave_Project_As", "actionExportSeismic_line",
         "actionImages", "actionODT", "actionPDF"},
        d);
    check("actionEnable_attenuation_processing", A);
    set({"actionDefine_frequence"}, A);

    // Exports of the tomography result.
    set({"actionExport_tomographic_data", "actionVertical_average_velocity_profile",
         "actionExportTomographic_profile_2_KML", "actionExportSurferGrd"},
        T);

    // The page's own tools: the palette and the section drawings with the
    // section, a screenshot of the curves or of the section.
    set({"actionPalette"}, section);
    set({"actionScreenshot"}, in.page == 1 || section);
    for (const SectionFileFormat& format : sectionFileFormats())
        s[format.action].enabled = section && T;

    // Trace tools, on the seismogram of loaded records. Zooming and stepping
    // need more than one shot; zooming out only undoes zoom-in steps. The
    // amplitude tools follow attenuation processing on this page.
    set({"actionAutoPick", "actionApply_Tacet", "actionShow_intensity_map", "actionTrace_magnifier",
         "actionFill_wiggle", "actionFilter", "actionAGC"},
        traces);
    const bool amplitudeTools = in.page == 0 && A;
    set({"actionSample_amplitudes", "actionSet_sempling_window"}, amplitudeTools);
    // The sampling-window tool takes the seismogram's clicks: once it cannot
    // be reached it is switched off, so that they set picks again.
    if (!amplitudeTools)
        check("actionSet_sempling_window", false);
    const bool zoom = traces && in.traceSets >= 2;
    set({zoomButtonNames[0], zoomButtonNames[1], zoomActionNames[0], zoomActionNames[2]}, zoom);
    s[zoomActionNames[1]].enabled = zoom && in.traceZoomSteps > 0;
    s[zoomActionNames[3]].enabled = zoom && in.timeZoomSteps > 0;
    set({"actionNext_file", "actionPrev_file"}, zoom);

    // Tabs: the traces page with traveltime records, the curves with picks,
    // the section with a result.
    set({"tabWidget"}, d);
    s["tabWidget/0"].enabled = d && (in.travelTimeRecords > 0 || in.traceSets > 0);
    s["tabWidget/1"].enabled = d && in.picked;
    s["tabWidget/2"].enabled = d && T;
    set({"showSimTT_CB"}, T);

    // Attenuation pages and plot; the attenuation curves need sampled amplitudes.
    set({"attTab", "tt_at_tabs/1"}, A);
    set({"tab_target_2/1", "target_att_plot"}, A && in.amplitudes);

    // The section view's layers and overlays, with the section shown.
    set({"actionShow_Tomographic_Profile", "actionReset_View"}, T);
    set({"actionShow_rays"}, in.page == 2 && in.rays);
    set({"actionShow_Contour_Lines", "actionVertical_Gradient", "actionLaplacian_Gradient",
         "actionNormalized_vertical_gradient", "actionShow_Information_Density_Layer"},
        section && T);
    set({"actionShow_Attenuation_Tomography_Profile", "actionShow_Q_Factor_Tomography"},
        section && in.tomographicAttenuation && A);
    set({"actionShow_scalarbar", "actionShow_Grid_Lines", "actionShow_title"}, result);
    check("actionShow_scalarbar", in.scalarBar);
    check("actionShow_Grid_Lines", in.gridLines);
    check("actionShow_title", in.title);

    // Results of the AI filter; without them their views are not shown.
    set({"actionShow_AI_Filtered_Model", "actionShow_AI_Difference_Map", "actionAI_Filter_Comparison"},
        in.aiResults);
    if (!in.aiResults) {
        check("actionShow_AI_Filtered_Model", false);
        check("actionShow_AI_Difference_Map", false);
    }

    set({"actionRestore_previous_model"}, in.modelBackup);

    // The refraction line, once the GRM has computed depths; its options
    // while it is drawn.
    set({"actionShow_refraction"}, in.refractionDepths);
    check("actionShow_refraction", in.refractionShown);
    set({"actionRefraction_options"}, in.refractionShown);

    // Long work owns the document: nothing of it can be reached meanwhile.
    if (in.busy)
        for (auto& [name, state] : s)
            state.enabled = false;
    return s;
}

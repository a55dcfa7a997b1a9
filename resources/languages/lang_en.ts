<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AddHandleDialog</name>
    <message>
        <source>Add handle</source>
        <translation>Add handle</translation>
    </message>
    <message>
        <source>Velocity Value</source>
        <translation>Velocity Value</translation>
    </message>
    <message>
        <source>ERROR. Color already set for this value.</source>
        <translation>ERROR. Color already set for this value.</translation>
    </message>
</context>
<context>
    <name>ColorPaletteWidget</name>
    <message>
        <source>Selected Handle</source>
        <translation>Selected Handle</translation>
    </message>
    <message>
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message>
        <source>Set Selected Slider Color </source>
        <translation>Set Selected Slider Color </translation>
    </message>
    <message>
        <source>Delete Selected Slider </source>
        <translation>Delete Selected Slider </translation>
    </message>
    <message>
        <source>Add Slider </source>
        <translation>Add Slider </translation>
    </message>
    <message>
        <source>Add handle</source>
        <translation>Add handle</translation>
    </message>
    <message>
        <source>The palette range is too narrow for another colour stop: widen it first.</source>
        <translation>The palette range is too narrow for another colour stop: widen it first.</translation>
    </message>
    <message>
        <source>Pick a color</source>
        <translation>Pick a color</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Quovera Licence</source>
        <translation>Quovera Licence</translation>
    </message>
    <message>
        <source>Open source license</source>
        <translation>Open source license</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source> (build %1, %2)</source>
        <translation> (build %1, %2)</translation>
    </message>
    <message>
        <source>The text could not be found in this build.</source>
        <translation>The text could not be found in this build.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Tomographic profile</source>
        <translation>Tomographic profile</translation>
    </message>
    <message>
        <source>Traveltime diagram</source>
        <translation>Traveltime diagram</translation>
    </message>
    <message>
        <source>Seismic traces</source>
        <translation>Seismic traces</translation>
    </message>
    <message>
        <source>Color bar</source>
        <translation>Color bar</translation>
    </message>
    <message>
        <source>Title block</source>
        <translation>Title block</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Spread geometry</source>
        <translation>Spread geometry</translation>
    </message>
    <message>
        <source>Refraction profile</source>
        <translation>Refraction profile</translation>
    </message>
    <message>
        <source>Refraction layer assignment</source>
        <translation>Refraction layer assignment</translation>
    </message>
    <message>
        <source>Element</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>%1 in the layout holds %2 items, more than %3; it is ignored.</source>
        <translation>%1 in the layout holds %2 items, more than %3; it is ignored.</translation>
    </message>
    <message>
        <source>Unreadable value "%1" for %2 in the layout; the previous value is kept.</source>
        <translation>Unreadable value "%1" for %2 in the layout; the previous value is kept.</translation>
    </message>
    <message>
        <source>Value %1 for %2 in the layout is outside %3 to %4; the previous value is kept.</source>
        <translation>Value %1 for %2 in the layout is outside %3 to %4; the previous value is kept.</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Quovera 2025.0</source>
        <translation>Quovera 2025.0</translation>
    </message>
    <message>
        <source>Traces</source>
        <translation>Traces</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Travel times</translation>
    </message>
    <message>
        <source>Amplitudes (log)</source>
        <translation>Amplitudes (log)</translation>
    </message>
    <message>
        <source>Show computed Travel Times</source>
        <translation>Show computed Travel Times</translation>
    </message>
    <message>
        <source>Show All Picks</source>
        <translation>Show All Picks</translation>
    </message>
    <message>
        <source>Show amplitude sampling windows</source>
        <translation>Show amplitude sampling windows</translation>
    </message>
    <message>
        <source>Show Only Traces</source>
        <translation>Show Only Traces</translation>
    </message>
    <message>
        <source>Show Filtered Traces</source>
        <translation>Show Filtered Traces</translation>
    </message>
    <message>
        <source>Show travel times tolerance</source>
        <translation>Show travel times tolerance</translation>
    </message>
    <message>
        <source>Target curves</source>
        <translation>Target curves</translation>
    </message>
    <message>
        <source>Attenuation</source>
        <translation>Attenuation</translation>
    </message>
    <message>
        <source>Tomographic profile</source>
        <translation>Tomographic profile</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>KML</source>
        <translation>KML</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Show Velocity Gradient</source>
        <translation>Show Velocity Gradient</translation>
    </message>
    <message>
        <source>Show Geophones</source>
        <translation>Show Geophones</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <source>New...</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Import TravelTimes...</source>
        <translation>Import TravelTimes...</translation>
    </message>
    <message>
        <source>Load traveltimes</source>
        <translation>Load traveltimes</translation>
    </message>
    <message>
        <source>Apply smoothing</source>
        <translation>Apply smoothing</translation>
    </message>
    <message>
        <source>Run tomography inversion</source>
        <translation>Run tomography inversion</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Grid view</source>
        <translation>Grid view</translation>
    </message>
    <message>
        <source>Smooth view</source>
        <translation>Smooth view</translation>
    </message>
    <message>
        <source>Export tomographic data...</source>
        <translation>Export tomographic data...</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Show the next seismic file</source>
        <translation>Show the next seismic file</translation>
    </message>
    <message>
        <source>Shift+Num+Right</source>
        <translation>Shift+Num+Right</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Prev</translation>
    </message>
    <message>
        <source>Show the previous file</source>
        <translation>Show the previous file</translation>
    </message>
    <message>
        <source>Shift+Num+Left</source>
        <translation>Shift+Num+Left</translation>
    </message>
    <message>
        <source>Define model velocity...</source>
        <translation>Define model velocity...</translation>
    </message>
    <message>
        <source>Load Project...</source>
        <translation>Load Project...</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Save Project As...</source>
        <translation>Save Project As...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Images...</source>
        <translation>Images...</translation>
    </message>
    <message>
        <source>AutoPick</source>
        <translation>AutoPick</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Geometry...</source>
        <translation>Geometry...</translation>
    </message>
    <message>
        <source>Grid...</source>
        <translation>Grid...</translation>
    </message>
    <message>
        <source>PDF...</source>
        <translation>PDF...</translation>
    </message>
    <message>
        <source>Palette Options...</source>
        <translation>Palette Options...</translation>
    </message>
    <message>
        <source>ODT...</source>
        <translation>ODT...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Meta+Q</source>
        <translation>Meta+Q</translation>
    </message>
    <message>
        <source>On line help</source>
        <translation>On line help</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Show Rays</source>
        <translation>Show Rays</translation>
    </message>
    <message>
        <source>Overlay the seismic rays to profile</source>
        <translation>Overlay the seismic rays to profile</translation>
    </message>
    <message>
        <source>Fill wiggle</source>
        <translation>Fill wiggle</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Show Contour Lines</source>
        <translation>Show Contour Lines</translation>
    </message>
    <message>
        <source>Set geographic coordinates...</source>
        <translation>Set geographic coordinates...</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>Reset View</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Vertical Gradient</source>
        <translation>Vertical Gradient</translation>
    </message>
    <message>
        <source>Laplacian Gradient</source>
        <translation>Laplacian Gradient</translation>
    </message>
    <message>
        <source>Show Tomographic Profile</source>
        <translation>Show Tomographic Profile</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>Filter...</source>
        <translation>Filter...</translation>
    </message>
    <message>
        <source>Apply Tacet</source>
        <translation>Apply Tacet</translation>
    </message>
    <message>
        <source>Apply Tacet - The Noise Reduction tool for seismic refraction data</source>
        <translation>Apply Tacet - The Noise Reduction tool for seismic refraction data</translation>
    </message>
    <message>
        <source>AGC</source>
        <translation>AGC</translation>
    </message>
    <message>
        <source>Refraction (GRM)...</source>
        <translation>Refraction (GRM)...</translation>
    </message>
    <message>
        <source>Refraction processing applying GRM</source>
        <translation>Refraction processing applying GRM</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>Show refraction</source>
        <translation>Show refraction</translation>
    </message>
    <message>
        <source>Import boreholes...</source>
        <translation>Import boreholes...</translation>
    </message>
    <message>
        <source>Import geotechnical boreholes and vertical soundings (CSV, XLSX, ODS, AGS4)</source>
        <translation>Import geotechnical boreholes and vertical soundings (CSV, XLSX, ODS, AGS4)</translation>
    </message>
    <message>
        <source>Boreholes...</source>
        <translation>Boreholes...</translation>
    </message>
    <message>
        <source>Manage boreholes: position, stratigraphy colors and patterns, log styles</source>
        <translation>Manage boreholes: position, stratigraphy colors and patterns, log styles</translation>
    </message>
    <message>
        <source>Show boreholes</source>
        <translation>Show boreholes</translation>
    </message>
    <message>
        <source>Show borehole stratigraphy legend</source>
        <translation>Show borehole stratigraphy legend</translation>
    </message>
    <message>
        <source>Show the color and pattern legend for borehole stratigraphy</source>
        <translation>Show the color and pattern legend for borehole stratigraphy</translation>
    </message>
    <message>
        <source>Show scalarbar</source>
        <translation>Show scalarbar</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>Take a Screenshot of the tomographic profile</source>
        <translation>Take a Screenshot of the tomographic profile</translation>
    </message>
    <message>
        <source>Export TravelTimes...</source>
        <translation>Export TravelTimes...</translation>
    </message>
    <message>
        <source>Show Information Density Layer</source>
        <translation>Show Information Density Layer</translation>
    </message>
    <message>
        <source>Show Grid Lines</source>
        <translation>Show Grid Lines</translation>
    </message>
    <message>
        <source>Set title...</source>
        <translation>Set title...</translation>
    </message>
    <message>
        <source>Set project title</source>
        <translation>Set project title</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Show title</source>
        <translation>Show title</translation>
    </message>
    <message>
        <source>Tomography to text file...</source>
        <translation>Tomography to text file...</translation>
    </message>
    <message>
        <source>Export tomography as a XYZVelocity gridded text file</source>
        <translation>Export tomography as a XYZVelocity gridded text file</translation>
    </message>
    <message>
        <source>Export GRD (Surfer grid format)</source>
        <translation>Export GRD (Surfer grid format)</translation>
    </message>
    <message>
        <source>Export tomography as a Surfer Binary Grid file (.grd)</source>
        <translation>Export tomography as a Surfer Binary Grid file (.grd)</translation>
    </message>
    <message>
        <source>Tomographic profile...</source>
        <translation>Tomographic profile...</translation>
    </message>
    <message>
        <source>Seismic line...</source>
        <translation>Seismic line...</translation>
    </message>
    <message>
        <source>Export seismic line to KML</source>
        <translation>Export seismic line to KML</translation>
    </message>
    <message>
        <source>Vertical average velocity profile...</source>
        <translation>Vertical average velocity profile...</translation>
    </message>
    <message>
        <source>Normalized vertical gradient</source>
        <translation>Normalized vertical gradient</translation>
    </message>
    <message>
        <source>Show the map of z*(dv/dz)/v</source>
        <translation>Show the map of z*(dv/dz)/v</translation>
    </message>
    <message>
        <source>Show Attenuation Tomography Profile</source>
        <translation>Show Attenuation Tomography Profile</translation>
    </message>
    <message>
        <source>AutoAmplitude sampling...</source>
        <translation>AutoAmplitude sampling...</translation>
    </message>
    <message>
        <source>Show Q-Factor Tomography</source>
        <translation>Show Q-Factor Tomography</translation>
    </message>
    <message>
        <source>AI Filtered Model (Tarvik M3)</source>
        <translation>AI Filtered Model (Tarvik M3)</translation>
    </message>
    <message>
        <source>AI Difference Map</source>
        <translation>AI Difference Map</translation>
    </message>
    <message>
        <source>AI Filter Comparison...</source>
        <translation>AI Filter Comparison...</translation>
    </message>
    <message>
        <source>View travel times table...</source>
        <translation>View travel times table...</translation>
    </message>
    <message>
        <source>Set sampling window</source>
        <translation>Set sampling window</translation>
    </message>
    <message>
        <source>Restore previous model</source>
        <translation>Restore previous model</translation>
    </message>
    <message>
        <source>Set travel times tolerance...</source>
        <translation>Set travel times tolerance...</translation>
    </message>
    <message>
        <source>Enable attenuation processing...</source>
        <translation>Enable attenuation processing...</translation>
    </message>
    <message>
        <source>Enable attenuation processing at project level</source>
        <translation>Enable attenuation processing at project level</translation>
    </message>
    <message>
        <source>Show intensity map</source>
        <translation>Show intensity map</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <source>Show a magnified popup of the trace under the cursor to ease manual picking</source>
        <translation>Show a magnified popup of the trace under the cursor to ease manual picking</translation>
    </message>
    <message>
        <source>Define frequency...</source>
        <translation>Define frequency...</translation>
    </message>
    <message>
        <source>Define frequence of refracted signal to compute QFactor tomography</source>
        <translation>Define frequence of refracted signal to compute QFactor tomography</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Check for update</translation>
    </message>
    <message>
        <source>Refraction options...</source>
        <translation>Refraction options...</translation>
    </message>
    <message>
        <source>SVG...</source>
        <translation>SVG...</translation>
    </message>
    <message>
        <source>DXF...</source>
        <translation>DXF...</translation>
    </message>
    <message>
        <source>Print layout editor...</source>
        <translation>Print layout editor...</translation>
    </message>
    <message>
        <source>Open the print layout editor</source>
        <translation>Open the print layout editor</translation>
    </message>
    <message>
        <source>The document has been modified</source>
        <translation>The document has been modified</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Do you want to save your changes?</translation>
    </message>
    <message>
        <source>Saving projects is not available in this build.</source>
        <translation>Saving projects is not available in this build.</translation>
    </message>
    <message>
        <source>Failed to check for updates.</source>
        <translation>Failed to check for updates.</translation>
    </message>
    <message>
        <source>New version available!</source>
        <translation>New version available!</translation>
    </message>
    <message>
        <source>A new version of Quovera is available. Do you want to download it?</source>
        <translation>A new version of Quovera is available. Do you want to download it?</translation>
    </message>
    <message>
        <source>No updates available.</source>
        <translation>No updates available.</translation>
    </message>
    <message>
        <source>/QuickstartQuovera.pdf</source>
        <translation>/QuickstartQuovera.pdf</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>The settings could not be written to %1.</translation>
    </message>
</context>
<context>
    <name>SegmentationParametersDialog</name>
    <message>
        <source>Automatic Segmentation Parameters</source>
        <translation>Automatic Segmentation Parameters</translation>
    </message>
    <message>
        <source>General Parameters</source>
        <translation>General Parameters</translation>
    </message>
    <message>
        <source>Number of layers:</source>
        <translation>Number of layers:</translation>
    </message>
    <message>
        <source>Minimum points per layer:</source>
        <translation>Minimum points per layer:</translation>
    </message>
    <message>
        <source>Velocity Ranges per Layer</source>
        <translation>Velocity Ranges per Layer</translation>
    </message>
    <message>
        <source>Layer %1:</source>
        <translation>Layer %1:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Meters / m</source>
        <translation>Meters / m</translation>
    </message>
    <message>
        <source>Feet / ft</source>
        <translation>Feet / ft</translation>
    </message>
    <message>
        <source>App Style</source>
        <translation>App Style</translation>
    </message>
    <message>
        <source>Application style:</source>
        <translation>Application style:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Dark theme</source>
        <translation>Dark theme</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Light theme</translation>
    </message>
    <message>
        <source>Traveltime Visualization</source>
        <translation>Traveltime Visualization</translation>
    </message>
    <message>
        <source>Use two colors visualization</source>
        <translation>Use two colors visualization</translation>
    </message>
    <message>
        <source>Trace Visualization</source>
        <translation>Trace Visualization</translation>
    </message>
    <message>
        <source>Fill Wiggle</source>
        <translation>Fill Wiggle</translation>
    </message>
    <message>
        <source>Show Filtered (if already filtered)</source>
        <translation>Show Filtered (if already filtered)</translation>
    </message>
    <message>
        <source>Cut Horizontally (not to mix djacent traces up)</source>
        <translation>Cut Horizontally (not to mix djacent traces up)</translation>
    </message>
    <message>
        <source>Horizontal Zoom In</source>
        <translation>Horizontal Zoom In</translation>
    </message>
    <message>
        <source>Show all traces side by side</source>
        <translation>Show all traces side by side</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>AI</translation>
    </message>
    <message>
        <source>Tarvik M1 - AI auto picking</source>
        <translation>Tarvik M1 - AI auto picking</translation>
    </message>
    <message>
        <source>Enable AI auto picking (M1)</source>
        <translation>Enable AI auto picking (M1)</translation>
    </message>
    <message>
        <source>Automatically pick first arrivals on all traces for new projects</source>
        <translation>Automatically pick first arrivals on all traces for new projects</translation>
    </message>
    <message>
        <source>Tarvik M3 - AI tomography post-filter</source>
        <translation>Tarvik M3 - AI tomography post-filter</translation>
    </message>
    <message>
        <source>Enable AI filter by default when running tomography (M3)</source>
        <translation>Enable AI filter by default when running tomography (M3)</translation>
    </message>
    <message>
        <source>User Settings</source>
        <translation>User Settings</translation>
    </message>
    <message>
        <source>Language and Units</source>
        <translation>Language and Units</translation>
    </message>
    <message>
        <source>Quovera - User Settings</source>
        <translation>Quovera - User Settings</translation>
    </message>
    <message>
        <source>Select your language and units:</source>
        <translation>Select your language and units:</translation>
    </message>
</context>
<context>
    <name>plot_attenuation</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>printlayout::LayoutTemplateLibrary</name>
    <message>
        <source>Unable to open %1 for writing.</source>
        <translation>Unable to open %1 for writing.</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>Unable to write %1: %2</translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <translation>Unable to open %1.</translation>
    </message>
    <message>
        <source>%1 is too large to be a layout file.</source>
        <translation>%1 is too large to be a layout file.</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <translation>Unable to read %1: %2</translation>
    </message>
</context>
<context>
    <name>GrmProcessor</name>
    <message>
        <source>The refraction record has no phantom positions: rebuild it from the survey first.</source>
        <translation>The refraction record has no phantom positions: rebuild it from the survey first.</translation>
    </message>
    <message>
        <source>Shot %1 has fewer than two picks of layer %2 on its %3 side: its phantom cannot be completed.</source>
        <translation>Shot %1 has fewer than two picks of layer %2 on its %3 side: its phantom cannot be completed.</translation>
    </message>
    <message>
        <source>forward</source>
        <translation>forward</translation>
    </message>
    <message>
        <source>reverse</source>
        <translation>reverse</translation>
    </message>
    <message>
        <source>The velocity of layer %1 cannot be computed: no enabled shot has two or more picks of that layer on one side.</source>
        <translation>The velocity of layer %1 cannot be computed: no enabled shot has two or more picks of that layer on one side.</translation>
    </message>
    <message>
        <source>Velocity is less then zero at least one receiver. The profile may not be accurate. Please check input data </source>
        <translation>Velocity is less then zero at least one receiver. The profile may not be accurate. Please check input data </translation>
    </message>
    <message>
        <source>Strong lateral velocity variations. The profile may not be accurate.</source>
        <translation>Strong lateral velocity variations. The profile may not be accurate.</translation>
    </message>
    <message>
        <source>The Tg function is less then zero at least one receiver. The profile may not be accurate. Please check input data </source>
        <translation>The Tg function is less then zero at least one receiver. The profile may not be accurate. Please check input data </translation>
    </message>
    <message>
        <source>The refractor velocity is not above the velocity of the first layer at least one receiver: no depth is computed there.</source>
        <translation>The refractor velocity is not above the velocity of the first layer at least one receiver: no depth is computed there.</translation>
    </message>
    <message>
        <source>The velocity of the second refractor is not above the velocities of the layers above it at least one receiver: no depth is computed there.</source>
        <translation>The velocity of the second refractor is not above the velocities of the layers above it at least one receiver: no depth is computed there.</translation>
    </message>
    <message>
        <source>Please select reciprocal shots for the second layer</source>
        <translation>Please select reciprocal shots for the second layer</translation>
    </message>
    <message>
        <source>The reciprocal shots of the first refractor are not shots of the survey.</source>
        <translation>The reciprocal shots of the first refractor are not shots of the survey.</translation>
    </message>
    <message>
        <source>Please select reciprocal shots for the third layer</source>
        <translation>Please select reciprocal shots for the third layer</translation>
    </message>
    <message>
        <source>The second refractor was not computed: its reciprocal shots could not be chosen.</source>
        <translation>The second refractor was not computed: its reciprocal shots could not be chosen.</translation>
    </message>
    <message>
        <source>The second refractor was not computed: its reciprocal shots are not shots of the survey.</source>
        <translation>The second refractor was not computed: its reciprocal shots are not shots of the survey.</translation>
    </message>
</context>
<context>
    <name>SegmentationRun</name>
    <message>
        <source>Segmentation</source>
        <translation>Segmentation</translation>
    </message>
    <message>
        <source>Invalid document</source>
        <translation>Invalid document</translation>
    </message>
    <message>
        <source>Invalid Parameters</source>
        <translation>Invalid Parameters</translation>
    </message>
    <message>
        <source>The entered parameters are not valid. Please check the values.</source>
        <translation>The entered parameters are not valid. Please check the values.</translation>
    </message>
    <message>
        <source>Shot %1:
</source>
        <translation>Shot %1:
</translation>
    </message>
    <message>
        <source>  Forward: %1 segments, RMS = %2
</source>
        <translation>  Forward: %1 segments, RMS = %2
</translation>
    </message>
    <message>
        <source>  Backward: %1 segments, RMS = %2
</source>
        <translation>  Backward: %1 segments, RMS = %2
</translation>
    </message>
    <message>
        <source>  Combined RMS = %1
</source>
        <translation>  Combined RMS = %1
</translation>
    </message>
    <message>
        <source>  Layers assigned with velocity constraints
</source>
        <translation>  Layers assigned with velocity constraints
</translation>
    </message>
    <message>
        <source>  Layer %1: %2 - %3 %4
</source>
        <translation>  Layer %1: %2 - %3 %4
</translation>
    </message>
    <message>
        <source>  Anomalies:
</source>
        <translation>  Anomalies:
</translation>
    </message>
    <message>
        <source>    Forward: minimum arrival time at offset index %1 (offset = %2 m)
</source>
        <translation>    Forward: minimum arrival time at offset index %1 (offset = %2 m)
</translation>
    </message>
    <message>
        <source>    Backward: minimum arrival time at offset index %1 (offset = %2 m)
</source>
        <translation>    Backward: minimum arrival time at offset index %1 (offset = %2 m)
</translation>
    </message>
    <message>
        <source>Segmentation Completed</source>
        <translation>Segmentation Completed</translation>
    </message>
    <message>
        <source>Automatic segmentation has been completed successfully.</source>
        <translation>Automatic segmentation has been completed successfully.</translation>
    </message>
</context>
<context>
    <name>SelectCSVDelimiterDialog</name>
    <message>
        <source>Select CSV Separator</source>
        <translation>Select CSV Separator</translation>
    </message>
    <message>
        <source>CSV Separator</source>
        <translation>CSV Separator</translation>
    </message>
</context>
<context>
    <name>geomTextWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>editGeomWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
</context>
<context>
    <name>editGeomEdit</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Number of channels:</source>
        <translation>Number of channels:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Autofill</source>
        <translation>Autofill</translation>
    </message>
    <message>
        <source>Load Geometry</source>
        <translation>Load Geometry</translation>
    </message>
    <message>
        <source>Save Geometry</source>
        <translation>Save Geometry</translation>
    </message>
    <message>
        <source>Set Geophones Geometry</source>
        <translation>Set Geophones Geometry</translation>
    </message>
    <message>
        <source>Open Geometry</source>
        <translation>Open Geometry</translation>
    </message>
    <message>
        <source>CSV format (*.csv)</source>
        <translation>CSV format (*.csv)</translation>
    </message>
    <message>
        <source>the file holds %1 geophones, the spread %2</source>
        <translation>the file holds %1 geophones, the spread %2</translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation>Error Message</translation>
    </message>
    <message>
        <source>Invalid geometry file. </source>
        <translation>Invalid geometry file. </translation>
    </message>
    <message>
        <source>Geophones Geometry (*csv)</source>
        <translation>Geophones Geometry (*csv)</translation>
    </message>
    <message>
        <source>Invalid geometry file.</source>
        <translation>Invalid geometry file.</translation>
    </message>
</context>
<context>
    <name>shotEditWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Shot Location: </source>
        <translation>Shot Location: </translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>        Line ID:</source>
        <translation>        Line ID:</translation>
    </message>
</context>
<context>
    <name>shotEditDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Shot %1 (no seismic record)</source>
        <translation>Shot %1 (no seismic record)</translation>
    </message>
</context>
<context>
    <name>showGeometry</name>
    <message>
        <source>Context menu</source>
        <translation>Context menu</translation>
    </message>
    <message>
        <source>Export to PNG</source>
        <translation>Export to PNG</translation>
    </message>
    <message>
        <source>Save PNG</source>
        <translation>Save PNG</translation>
    </message>
    <message>
        <source>Portable Network Graphics (*.png);;All Files (*)</source>
        <translation>Portable Network Graphics (*.png);;All Files (*)</translation>
    </message>
    <message>
        <source>Unable to write %1.</source>
        <translation>Unable to write %1.</translation>
    </message>
</context>
<context>
    <name>DialogSetGeometry</name>
    <message>
        <source>Set survey geometry - Dialog</source>
        <translation>Set survey geometry - Dialog</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Load Shots Geometry</source>
        <translation>Load Shots Geometry</translation>
    </message>
    <message>
        <source>Save Shots Geometry</source>
        <translation>Save Shots Geometry</translation>
    </message>
    <message>
        <source>Geophone geometry ID: &lt;b&gt;</source>
        <translation>Geophone geometry ID: &lt;b&gt;</translation>
    </message>
    <message>
        <source>&lt;/b&gt; Shot position: &lt;b&gt;</source>
        <translation>&lt;/b&gt; Shot position: &lt;b&gt;</translation>
    </message>
    <message>
        <source>Shot ID &lt;b&gt;</source>
        <translation>Shot ID &lt;b&gt;</translation>
    </message>
    <message>
        <source>&lt;/b&gt; (no seismic record)&lt;br&gt;</source>
        <translation>&lt;/b&gt; (no seismic record)&lt;br&gt;</translation>
    </message>
    <message>
        <source>File name &lt;b&gt;</source>
        <translation>File name &lt;b&gt;</translation>
    </message>
    <message>
        <source>File name DX: &lt;b&gt;</source>
        <translation>File name DX: &lt;b&gt;</translation>
    </message>
    <message>
        <source>&lt;/b&gt;&lt;br&gt;File name SX: &lt;b&gt;</source>
        <translation>&lt;/b&gt;&lt;br&gt;File name SX: &lt;b&gt;</translation>
    </message>
    <message>
        <source>Geometry ID: &lt;b&gt;</source>
        <translation>Geometry ID: &lt;b&gt;</translation>
    </message>
    <message>
        <source>Open Geometry</source>
        <translation>Open Geometry</translation>
    </message>
    <message>
        <source>CSV format (*.csv)</source>
        <translation>CSV format (*.csv)</translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation>Error Message</translation>
    </message>
    <message>
        <source>Invalid shot file. </source>
        <translation>Invalid shot file. </translation>
    </message>
    <message>
        <source>Save Geometry</source>
        <translation>Save Geometry</translation>
    </message>
    <message>
        <source>Geophones Geometry (*csv)</source>
        <translation>Geophones Geometry (*csv)</translation>
    </message>
    <message>
        <source>Invalid geometry file.</source>
        <translation>Invalid geometry file.</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Open Seismic Trace</translation>
    </message>
    <message>
        <source>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</source>
        <translation>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</translation>
    </message>
</context>
<context>
    <name>gridDialog</name>
    <message>
        <source>Grid Settings</source>
        <translation>Grid Settings</translation>
    </message>
    <message>
        <source>Array length</source>
        <translation>Array length</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Max. depth</source>
        <translation>Max. depth</translation>
    </message>
    <message>
        <source>Cell size</source>
        <translation>Cell size</translation>
    </message>
    <message>
        <source>N° of nodes per cell side</source>
        <translation>N° of nodes per cell side</translation>
    </message>
    <message>
        <source>Array length %1</source>
        <translation>Array length %1</translation>
    </message>
    <message>
        <source>Max. depth %1</source>
        <translation>Max. depth %1</translation>
    </message>
    <message>
        <source>Cell size %1</source>
        <translation>Cell size %1</translation>
    </message>
    <message>
        <source>Invalid parameter</source>
        <translation>Invalid parameter</translation>
    </message>
    <message>
        <source>The max depth parameter set to %1 is not valid for tomography: the grid needs at least one row of cells.</source>
        <translation>The max depth parameter set to %1 is not valid for tomography: the grid needs at least one row of cells.</translation>
    </message>
    <message>
        <source>Memory warning</source>
        <translation>Memory warning</translation>
    </message>
    <message>
        <source>A large number of nodes may require a lot of memory</source>
        <translation>A large number of nodes may require a lot of memory</translation>
    </message>
</context>
<context>
    <name>setGeographyDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Easting of first geophone</source>
        <translation>Easting of first geophone</translation>
    </message>
    <message>
        <source>Easting (m)</source>
        <translation>Easting (m)</translation>
    </message>
    <message>
        <source>Northing of first geophone</source>
        <translation>Northing of first geophone</translation>
    </message>
    <message>
        <source>Northing (m)</source>
        <translation>Northing (m)</translation>
    </message>
    <message>
        <source>Easting of last geophone</source>
        <translation>Easting of last geophone</translation>
    </message>
    <message>
        <source>Northing of last geophone</source>
        <translation>Northing of last geophone</translation>
    </message>
    <message>
        <source>EPSG Code :</source>
        <translation>EPSG Code :</translation>
    </message>
    <message>
        <source>List of EPSG codes </source>
        <translation>List of EPSG codes </translation>
    </message>
    <message>
        <source>List of EPSG code. Open in browser.</source>
        <translation>List of EPSG code. Open in browser.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number.</source>
        <translation>%1: &quot;%2&quot; is not a number.</translation>
    </message>
    <message>
        <source>EPSG code: &quot;%1&quot; is not a code number.</source>
        <translation>EPSG code: &quot;%1&quot; is not a code number.</translation>
    </message>
    <message>
        <source>EPSG code %1 is not a known coordinate reference system.</source>
        <translation>EPSG code %1 is not a known coordinate reference system.</translation>
    </message>
    <message>
        <source>Geographic coordinates</source>
        <translation>Geographic coordinates</translation>
    </message>
</context>
<context>
    <name>TriggerAwareGeometryDialog</name>
    <message>
        <source>Set survey geometry (Trigger Aware)</source>
        <translation>Set survey geometry (Trigger Aware)</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Add Files</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Remove trigger</source>
        <translation>Remove trigger</translation>
    </message>
    <message>
        <source>Load Shots Geometry</source>
        <translation>Load Shots Geometry</translation>
    </message>
    <message>
        <source>Save Shots Geometry</source>
        <translation>Save Shots Geometry</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Map View</source>
        <translation>Map View</translation>
    </message>
    <message>
        <source>Signal View (trigger selection)</source>
        <translation>Signal View (trigger selection)</translation>
    </message>
    <message>
        <source>&lt;br&gt;Geom ID: &lt;b&gt;%1&lt;/b&gt; Shot Pos: &lt;b&gt;%2&lt;/b&gt;</source>
        <translation>&lt;br&gt;Geom ID: &lt;b&gt;%1&lt;/b&gt; Shot Pos: &lt;b&gt;%2&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Shot </source>
        <translation>Shot </translation>
    </message>
    <message>
        <source>&lt;br&gt;Trigger: &lt;font color=&apos;gray&apos;&gt;None&lt;/font&gt;</source>
        <translation>&lt;br&gt;Trigger: &lt;font color=&apos;gray&apos;&gt;None&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;Trigger (EXCLUDED):&lt;/b&gt; &lt;font color=&apos;%1&apos;&gt;Ch %2 (%3)&lt;/font&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;Trigger (EXCLUDED):&lt;/b&gt; &lt;font color=&apos;%1&apos;&gt;Ch %2 (%3)&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>File: &lt;b&gt;</source>
        <translation>File: &lt;b&gt;</translation>
    </message>
    <message>
        <source>File %1</source>
        <translation>File %1</translation>
    </message>
    <message>
        <source>Geometry ID: &lt;b&gt;</source>
        <translation>Geometry ID: &lt;b&gt;</translation>
    </message>
    <message>
        <source>Ch %1 at %2</source>
        <translation>Ch %1 at %2</translation>
    </message>
    <message>
        <source>Propagate trigger</source>
        <translation>Propagate trigger</translation>
    </message>
    <message>
        <source>Apply the trigger on channel %1 to all shots?</source>
        <translation>Apply the trigger on channel %1 to all shots?</translation>
    </message>
    <message>
        <source>No shot selected</source>
        <translation>No shot selected</translation>
    </message>
    <message>
        <source>Select a shot before removing the trigger.</source>
        <translation>Select a shot before removing the trigger.</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Geophones do not have geometry! 
</source>
        <translation>Geophones do not have geometry! 
</translation>
    </message>
    <message>
        <source>Please set the position of geophones
</source>
        <translation>Please set the position of geophones
</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Error in generating the grid! Check that the cell size and the maximum depth suit the survey; the log holds the details.</source>
        <translation>Error in generating the grid! Check that the cell size and the maximum depth suit the survey; the log holds the details.</translation>
    </message>
</context>
<context>
    <name>DrawAllTracesWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>No Data</source>
        <translation>No Data</translation>
    </message>
    <message>
        <source>Please load valid seismic traces first.</source>
        <translation>Please load valid seismic traces first.</translation>
    </message>
</context>
<context>
    <name>doFilteringDialog</name>
    <message>
        <source>Seismic Trace Filtering - Zero-Phase IIR Filters</source>
        <translation>Seismic Trace Filtering - Zero-Phase IIR Filters</translation>
    </message>
    <message>
        <source>High-Pass Filter (remove low frequencies)</source>
        <translation>High-Pass Filter (remove low frequencies)</translation>
    </message>
    <message>
        <source>Cutoff (Hz):</source>
        <translation>Cutoff (Hz):</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Order:</translation>
    </message>
    <message>
        <source>Low-Pass Filter (remove high frequencies)</source>
        <translation>Low-Pass Filter (remove high frequencies)</translation>
    </message>
    <message>
        <source>Notch Filter</source>
        <translation>Notch Filter</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <source>Q (bandwidth)</source>
        <translation>Q (bandwidth)</translation>
    </message>
    <message>
        <source>Apply Filter</source>
        <translation>Apply Filter</translation>
    </message>
    <message>
        <source>Original data</source>
        <translation>Original data</translation>
    </message>
    <message>
        <source>Previously filtered data</source>
        <translation>Previously filtered data</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Preview:</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Filtered</source>
        <translation>Filtered</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>&lt;b&gt;High-Pass Filter&lt;/b&gt;&lt;br&gt;&lt;br&gt;Removes frequencies &lt;b&gt;below&lt;/b&gt; the cutoff frequency.&lt;br&gt;&lt;br&gt;&lt;b&gt;Use for:&lt;/b&gt;&lt;br&gt;• Removing ground roll and surface waves&lt;br&gt;• Eliminating low-frequency drift&lt;br&gt;• Reducing DC offset and baseline wander&lt;br&gt;&lt;br&gt;&lt;b&gt;Typical values for seismic refraction:&lt;/b&gt;&lt;br&gt;• 5-15 Hz for shallow surveys&lt;br&gt;• 10-25 Hz for deep surveys&lt;br&gt;&lt;br&gt;&lt;i&gt;Zero-phase filtering preserves arrival times.&lt;/i&gt;</source>
        <translation>&lt;b&gt;High-Pass Filter&lt;/b&gt;&lt;br&gt;&lt;br&gt;Removes frequencies &lt;b&gt;below&lt;/b&gt; the cutoff frequency.&lt;br&gt;&lt;br&gt;&lt;b&gt;Use for:&lt;/b&gt;&lt;br&gt;• Removing ground roll and surface waves&lt;br&gt;• Eliminating low-frequency drift&lt;br&gt;• Reducing DC offset and baseline wander&lt;br&gt;&lt;br&gt;&lt;b&gt;Typical values for seismic refraction:&lt;/b&gt;&lt;br&gt;• 5-15 Hz for shallow surveys&lt;br&gt;• 10-25 Hz for deep surveys&lt;br&gt;&lt;br&gt;&lt;i&gt;Zero-phase filtering preserves arrival times.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;High-Pass Cutoff Frequency&lt;/b&gt;&lt;br&gt;&lt;br&gt;Frequencies below this value will be attenuated.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nyquist frequency: %1 Hz&lt;/b&gt;&lt;br&gt;(Maximum valid frequency for your sample rate)&lt;br&gt;&lt;br&gt;&lt;b&gt;Guidelines:&lt;/b&gt;&lt;br&gt;• Too low: noise may pass through&lt;br&gt;• Too high: may cut useful signal&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 5-15 Hz&lt;/b&gt; for refraction seismic</source>
        <translation>&lt;b&gt;High-Pass Cutoff Frequency&lt;/b&gt;&lt;br&gt;&lt;br&gt;Frequencies below this value will be attenuated.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nyquist frequency: %1 Hz&lt;/b&gt;&lt;br&gt;(Maximum valid frequency for your sample rate)&lt;br&gt;&lt;br&gt;&lt;b&gt;Guidelines:&lt;/b&gt;&lt;br&gt;• Too low: noise may pass through&lt;br&gt;• Too high: may cut useful signal&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 5-15 Hz&lt;/b&gt; for refraction seismic</translation>
    </message>
    <message>
        <source>&lt;b&gt;Filter Order&lt;/b&gt;&lt;br&gt;&lt;br&gt;Controls the steepness of the frequency cutoff.&lt;br&gt;&lt;br&gt;&lt;b&gt;Higher order:&lt;/b&gt;&lt;br&gt;• Sharper cutoff (better frequency separation)&lt;br&gt;• More ringing artifacts possible&lt;br&gt;• Longer filter transient&lt;br&gt;&lt;br&gt;&lt;b&gt;Lower order:&lt;/b&gt;&lt;br&gt;• Gentler cutoff (smoother transition)&lt;br&gt;• Less ringing&lt;br&gt;• Better phase linearity&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 4&lt;/b&gt; (Butterworth, good balance)</source>
        <translation>&lt;b&gt;Filter Order&lt;/b&gt;&lt;br&gt;&lt;br&gt;Controls the steepness of the frequency cutoff.&lt;br&gt;&lt;br&gt;&lt;b&gt;Higher order:&lt;/b&gt;&lt;br&gt;• Sharper cutoff (better frequency separation)&lt;br&gt;• More ringing artifacts possible&lt;br&gt;• Longer filter transient&lt;br&gt;&lt;br&gt;&lt;b&gt;Lower order:&lt;/b&gt;&lt;br&gt;• Gentler cutoff (smoother transition)&lt;br&gt;• Less ringing&lt;br&gt;• Better phase linearity&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 4&lt;/b&gt; (Butterworth, good balance)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Low-Pass Filter&lt;/b&gt;&lt;br&gt;&lt;br&gt;Removes frequencies &lt;b&gt;above&lt;/b&gt; the cutoff frequency.&lt;br&gt;&lt;br&gt;&lt;b&gt;Use for:&lt;/b&gt;&lt;br&gt;• Removing high-frequency noise&lt;br&gt;• Anti-aliasing before resampling&lt;br&gt;• Smoothing noisy data&lt;br&gt;&lt;br&gt;&lt;b&gt;Typical values for seismic refraction:&lt;/b&gt;&lt;br&gt;• 80-150 Hz for most surveys&lt;br&gt;• 60-80%% of Nyquist for safety&lt;br&gt;&lt;br&gt;&lt;i&gt;Zero-phase filtering preserves arrival times.&lt;/i&gt;</source>
        <translation>&lt;b&gt;Low-Pass Filter&lt;/b&gt;&lt;br&gt;&lt;br&gt;Removes frequencies &lt;b&gt;above&lt;/b&gt; the cutoff frequency.&lt;br&gt;&lt;br&gt;&lt;b&gt;Use for:&lt;/b&gt;&lt;br&gt;• Removing high-frequency noise&lt;br&gt;• Anti-aliasing before resampling&lt;br&gt;• Smoothing noisy data&lt;br&gt;&lt;br&gt;&lt;b&gt;Typical values for seismic refraction:&lt;/b&gt;&lt;br&gt;• 80-150 Hz for most surveys&lt;br&gt;• 60-80%% of Nyquist for safety&lt;br&gt;&lt;br&gt;&lt;i&gt;Zero-phase filtering preserves arrival times.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Low-Pass Cutoff Frequency&lt;/b&gt;&lt;br&gt;&lt;br&gt;Frequencies above this value will be attenuated.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nyquist frequency: %1 Hz&lt;/b&gt;&lt;br&gt;(Maximum valid frequency for your sample rate)&lt;br&gt;&lt;br&gt;&lt;b&gt;Guidelines:&lt;/b&gt;&lt;br&gt;• Too high: noise may pass through&lt;br&gt;• Too low: may blur first arrivals&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 80-150 Hz&lt;/b&gt; or 60-80%% of Nyquist</source>
        <translation>&lt;b&gt;Low-Pass Cutoff Frequency&lt;/b&gt;&lt;br&gt;&lt;br&gt;Frequencies above this value will be attenuated.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nyquist frequency: %1 Hz&lt;/b&gt;&lt;br&gt;(Maximum valid frequency for your sample rate)&lt;br&gt;&lt;br&gt;&lt;b&gt;Guidelines:&lt;/b&gt;&lt;br&gt;• Too high: noise may pass through&lt;br&gt;• Too low: may blur first arrivals&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 80-150 Hz&lt;/b&gt; or 60-80%% of Nyquist</translation>
    </message>
    <message>
        <source>&lt;b&gt;Filter Order&lt;/b&gt;&lt;br&gt;&lt;br&gt;Controls the steepness of the frequency cutoff.&lt;br&gt;&lt;br&gt;&lt;b&gt;Higher order:&lt;/b&gt;&lt;br&gt;• Sharper cutoff (better frequency separation)&lt;br&gt;• More ringing artifacts possible&lt;br&gt;&lt;br&gt;&lt;b&gt;Lower order:&lt;/b&gt;&lt;br&gt;• Gentler cutoff (smoother transition)&lt;br&gt;• Less ringing&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 4&lt;/b&gt; (Butterworth)</source>
        <translation>&lt;b&gt;Filter Order&lt;/b&gt;&lt;br&gt;&lt;br&gt;Controls the steepness of the frequency cutoff.&lt;br&gt;&lt;br&gt;&lt;b&gt;Higher order:&lt;/b&gt;&lt;br&gt;• Sharper cutoff (better frequency separation)&lt;br&gt;• More ringing artifacts possible&lt;br&gt;&lt;br&gt;&lt;b&gt;Lower order:&lt;/b&gt;&lt;br&gt;• Gentler cutoff (smoother transition)&lt;br&gt;• Less ringing&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 4&lt;/b&gt; (Butterworth)</translation>
    </message>
    <message>
        <source>Enable a narrow band-stop (notch) filter to remove steady narrowband noise such as mains hum.</source>
        <translation>Enable a narrow band-stop (notch) filter to remove steady narrowband noise such as mains hum.</translation>
    </message>
    <message>
        <source>Center frequency for the notch (e.g., 50 or 60 Hz).</source>
        <translation>Center frequency for the notch (e.g., 50 or 60 Hz).</translation>
    </message>
    <message>
        <source>Quality factor (Q). Higher Q -&gt; narrower notch. Q=30 is typically narrow (~1.7 Hz at 50Hz).</source>
        <translation>Quality factor (Q). Higher Q -&gt; narrower notch. Q=30 is typically narrow (~1.7 Hz at 50Hz).</translation>
    </message>
    <message>
        <source>&lt;b&gt;Apply Filter&lt;/b&gt;&lt;br&gt;&lt;br&gt;Applies the selected filter(s) to the seismic traces.&lt;br&gt;&lt;br&gt;&lt;b&gt;Filter characteristics:&lt;/b&gt;&lt;br&gt;• Zero-phase (forward-backward) filtering&lt;br&gt;• Butterworth IIR filter design&lt;br&gt;• Cosine taper applied to reduce edge effects&lt;br&gt;• Reflection padding for stability&lt;br&gt;&lt;br&gt;&lt;i&gt;Preview the result before clicking OK.&lt;/i&gt;</source>
        <translation>&lt;b&gt;Apply Filter&lt;/b&gt;&lt;br&gt;&lt;br&gt;Applies the selected filter(s) to the seismic traces.&lt;br&gt;&lt;br&gt;&lt;b&gt;Filter characteristics:&lt;/b&gt;&lt;br&gt;• Zero-phase (forward-backward) filtering&lt;br&gt;• Butterworth IIR filter design&lt;br&gt;• Cosine taper applied to reduce edge effects&lt;br&gt;• Reflection padding for stability&lt;br&gt;&lt;br&gt;&lt;i&gt;Preview the result before clicking OK.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Apply filter to the &lt;b&gt;original&lt;/b&gt; seismic data.&lt;br&gt;Use this for fresh filtering.</source>
        <translation>Apply filter to the &lt;b&gt;original&lt;/b&gt; seismic data.&lt;br&gt;Use this for fresh filtering.</translation>
    </message>
    <message>
        <source>Apply filter to &lt;b&gt;already filtered&lt;/b&gt; data.&lt;br&gt;Use this to cascade multiple filters.</source>
        <translation>Apply filter to &lt;b&gt;already filtered&lt;/b&gt; data.&lt;br&gt;Use this to cascade multiple filters.</translation>
    </message>
    <message>
        <source>Show the original unfiltered traces</source>
        <translation>Show the original unfiltered traces</translation>
    </message>
    <message>
        <source>Show the filtered traces (available after applying filter)</source>
        <translation>Show the filtered traces (available after applying filter)</translation>
    </message>
    <message>
        <source>Invalid Parameter</source>
        <translation>Invalid Parameter</translation>
    </message>
    <message>
        <source>Invalid Parameters</source>
        <translation>Invalid Parameters</translation>
    </message>
    <message>
        <source>Low-pass cutoff frequency must be less than Nyquist frequency (%1 Hz).</source>
        <translation>Low-pass cutoff frequency must be less than Nyquist frequency (%1 Hz).</translation>
    </message>
    <message>
        <source>High-pass cutoff frequency must be less than Nyquist frequency (%1 Hz).</source>
        <translation>High-pass cutoff frequency must be less than Nyquist frequency (%1 Hz).</translation>
    </message>
    <message>
        <source>For bandpass filtering, high-pass frequency (%1 Hz) must be less than low-pass frequency (%2 Hz).</source>
        <translation>For bandpass filtering, high-pass frequency (%1 Hz) must be less than low-pass frequency (%2 Hz).</translation>
    </message>
    <message>
        <source>Notch frequency must be less than Nyquist frequency (%1 Hz).</source>
        <translation>Notch frequency must be less than Nyquist frequency (%1 Hz).</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Filter order must be greater than 0.</source>
        <translation>Filter order must be greater than 0.</translation>
    </message>
    <message>
        <source>Filter Error</source>
        <translation>Filter Error</translation>
    </message>
    <message>
        <source>Notch filter error on trace %1. Error code: %2</source>
        <translation>Notch filter error on trace %1. Error code: %2</translation>
    </message>
    <message>
        <source>Filter error on trace %1. Error code: %2</source>
        <translation>Filter error on trace %1. Error code: %2</translation>
    </message>
</context>
<context>
    <name>AGCDialog</name>
    <message>
        <source>AGC - Automatic Gain Control</source>
        <translation>AGC - Automatic Gain Control</translation>
    </message>
    <message>
        <source>AGC Window</source>
        <translation>AGC Window</translation>
    </message>
    <message>
        <source>Length of the moving window used to compute the amplitude.

• Very short window (30-120 ms): best to highlight very early arrivals (may amplify noise)
• Short window (100-300 ms): better preservation of detail, may amplify noise
• Medium window (300-700 ms): good balance for deeper surveys

Default for shallow surveys (first arrivals &lt;= 100 ms): 100 ms. Try 50-150 ms.</source>
        <translation>Length of the moving window used to compute the amplitude.

• Very short window (30-120 ms): best to highlight very early arrivals (may amplify noise)
• Short window (100-300 ms): better preservation of detail, may amplify noise
• Medium window (300-700 ms): good balance for deeper surveys

Default for shallow surveys (first arrivals &lt;= 100 ms): 100 ms. Try 50-150 ms.</translation>
    </message>
    <message>
        <source>Window Length:</source>
        <translation>Window Length:</translation>
    </message>
    <message>
        <source>RMS (Root Mean Square)</source>
        <translation>RMS (Root Mean Square)</translation>
    </message>
    <message>
        <source>Mean Absolute Value</source>
        <translation>Mean Absolute Value</translation>
    </message>
    <message>
        <source>Instantaneous (Hilbert)</source>
        <translation>Instantaneous (Hilbert)</translation>
    </message>
    <message>
        <source>Algorithm used to calculate local amplitude:

• RMS: Most common for seismic, good noise resistance
• Mean Absolute: Less sensitive to spikes, faster
• Instantaneous: Uses Hilbert envelope, best phase preservation</source>
        <translation>Algorithm used to calculate local amplitude:

• RMS: Most common for seismic, good noise resistance
• Mean Absolute: Less sensitive to spikes, faster
• Instantaneous: Uses Hilbert envelope, best phase preservation</translation>
    </message>
    <message>
        <source>AGC Type:</source>
        <translation>AGC Type:</translation>
    </message>
    <message>
        <source>Gain Control</source>
        <translation>Gain Control</translation>
    </message>
    <message>
        <source>Target amplitude level after AGC.
1.0 = normalized to unit amplitude.</source>
        <translation>Target amplitude level after AGC.
1.0 = normalized to unit amplitude.</translation>
    </message>
    <message>
        <source>Target Level:</source>
        <translation>Target Level:</translation>
    </message>
    <message>
        <source>Minimum gain factor to apply.
Prevents excessive amplification in noisy/quiet zones.
For shallow surveys, slightly higher minGain (e.g., 0.02) prevents overamplifying noise.</source>
        <translation>Minimum gain factor to apply.
Prevents excessive amplification in noisy/quiet zones.
For shallow surveys, slightly higher minGain (e.g., 0.02) prevents overamplifying noise.</translation>
    </message>
    <message>
        <source>Minimum Gain:</source>
        <translation>Minimum Gain:</translation>
    </message>
    <message>
        <source>Maximum gain factor to apply.
Prevents clipping and excessive noise amplification.
For shallow/noisy data, values between 30-50 are reasonable.</source>
        <translation>Maximum gain factor to apply.
Prevents clipping and excessive noise amplification.
For shallow/noisy data, values between 30-50 are reasonable.</translation>
    </message>
    <message>
        <source>Maximum Gain:</source>
        <translation>Maximum Gain:</translation>
    </message>
    <message>
        <source>Application Options</source>
        <translation>Application Options</translation>
    </message>
    <message>
        <source>Apply to all traces</source>
        <translation>Apply to all traces</translation>
    </message>
    <message>
        <source>If checked, AGC will be applied to all loaded traces.
Otherwise, only the currently selected trace set will be processed.</source>
        <translation>If checked, AGC will be applied to all loaded traces.
Otherwise, only the currently selected trace set will be processed.</translation>
    </message>
    <message>
        <source>Preserve relative amplitudes between traces</source>
        <translation>Preserve relative amplitudes between traces</translation>
    </message>
    <message>
        <source>If checked, all traces will be scaled by the same factor,
preserving amplitude relationships between traces.
Useful when amplitude variations are meaningful (e.g., attenuation studies).</source>
        <translation>If checked, all traces will be scaled by the same factor,
preserving amplitude relationships between traces.
Useful when amplitude variations are meaningful (e.g., attenuation studies).</translation>
    </message>
    <message>
        <source>&lt;i&gt;AGC equalizes amplitude variations along traces, enhancing weak arrivals at far offsets. For shallow refraction (first arrivals ≤ 100 ms) a window of 50-150 ms is recommended; default: 100 ms. RMS AGC with minGain=0.02 and maxGain=50 is a good starting point.&lt;/i&gt;</source>
        <translation>&lt;i&gt;AGC equalizes amplitude variations along traces, enhancing weak arrivals at far offsets. For shallow refraction (first arrivals ≤ 100 ms) a window of 50-150 ms is recommended; default: 100 ms. RMS AGC with minGain=0.02 and maxGain=50 is a good starting point.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Reset to defaults</translation>
    </message>
    <message>
        <source>(%1 samples)</source>
        <translation>(%1 samples)</translation>
    </message>
</context>
<context>
    <name>SetFreqDialog</name>
    <message>
        <source>Set frequence of refracted signal</source>
        <translation>Set frequence of refracted signal</translation>
    </message>
    <message>
        <source>Set signal frequence (Hz) (e.g. 50Hz)</source>
        <translation>Set signal frequence (Hz) (e.g. 50Hz)</translation>
    </message>
    <message>
        <source>This value influence Q-Factor tomography.</source>
        <translation>This value influence Q-Factor tomography.</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Please type a frequency above 0 Hz, for example 50.</source>
        <translation>Please type a frequency above 0 Hz, for example 50.</translation>
    </message>
</context>
<context>
    <name>set_uncertainty_dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Set traveltimes tollerance: [ms]</source>
        <translation>Set traveltimes tollerance: [ms]</translation>
    </message>
    <message>
        <source>Traveltime tolerance</source>
        <translation>Traveltime tolerance</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a tolerance in milliseconds. Type a number such as 2 or 2.5.</source>
        <translation>&quot;%1&quot; is not a tolerance in milliseconds. Type a number such as 2 or 2.5.</translation>
    </message>
</context>
<context>
    <name>selectAmplitudeWindowDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Window size:</source>
        <translation>Window size:</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
</context>
<context>
    <name>SWavesLoader</name>
    <message>
        <source>Load S Waves</source>
        <translation>Load S Waves</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Add S Waves SX</source>
        <translation>Add S Waves SX</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Remove Selected</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Add S Waves DX</source>
        <translation>Add S Waves DX</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Shot Position X %1</source>
        <translation>Shot Position X %1</translation>
    </message>
    <message>
        <source>Shot Position Y %1</source>
        <translation>Shot Position Y %1</translation>
    </message>
    <message>
        <source>Geophone geometry ID</source>
        <translation>Geophone geometry ID</translation>
    </message>
    <message>
        <source>Geometry ID</source>
        <translation>Geometry ID</translation>
    </message>
    <message>
        <source>Geophones X %1</source>
        <translation>Geophones X %1</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Open Seismic Trace</translation>
    </message>
    <message>
        <source>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</source>
        <translation>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>%1 is already in. 
Ignored.</source>
        <translation>%1 is already in. 
Ignored.</translation>
    </message>
    <message>
        <source>%1 is already in, but as an opposite wave. 
Remove it before loading it again.</source>
        <translation>%1 is already in, but as an opposite wave. 
Remove it before loading it again.</translation>
    </message>
    <message>
        <source>No SX Traces.</source>
        <translation>No SX Traces.</translation>
    </message>
    <message>
        <source>No DX Traces.</source>
        <translation>No DX Traces.</translation>
    </message>
    <message>
        <source>The number of DX and SX Traces does not match.</source>
        <translation>The number of DX and SX Traces does not match.</translation>
    </message>
    <message>
        <source>%1 cannot be read as a SEG-2 file. Remove it before going on.</source>
        <translation>%1 cannot be read as a SEG-2 file. Remove it before going on.</translation>
    </message>
    <message>
        <source>Multiple DX Traces have the same shot.</source>
        <translation>Multiple DX Traces have the same shot.</translation>
    </message>
    <message>
        <source>Multiple SX Traces have the same shot.</source>
        <translation>Multiple SX Traces have the same shot.</translation>
    </message>
    <message>
        <source>Shots or geophone IDs do not match (DX &lt;--&gt; SX).</source>
        <translation>Shots or geophone IDs do not match (DX &lt;--&gt; SX).</translation>
    </message>
</context>
<context>
    <name>WaveTypeChooser</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Which kind of Wave are you going to use?</source>
        <translation>Which kind of Wave are you going to use?</translation>
    </message>
    <message>
        <source>P Wave</source>
        <translation>P Wave</translation>
    </message>
    <message>
        <source>S Wave</source>
        <translation>S Wave</translation>
    </message>
    <message>
        <source>Select your wave type.</source>
        <translation>Select your wave type.</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Please load seismic data first.</source>
        <translation>Please load seismic data first.</translation>
    </message>
    <message>
        <source>The shot in view has no seismic traces.</source>
        <translation>The shot in view has no seismic traces.</translation>
    </message>
    <message>
        <source>Gain control failed: %1</source>
        <translation>Gain control failed: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Filtering failed: %1</source>
        <translation>Filtering failed: %1</translation>
    </message>
</context>
</TS>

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
    <name>vtkViewer</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity with Isolines</source>
        <translation>Tomographic Profile - Velocity with Isolines</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity with Filled Isolines</source>
        <translation>Tomographic Profile - Velocity with Filled Isolines</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity with Rays</source>
        <translation>Tomographic Profile - Velocity with Rays</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity</source>
        <translation>Tomographic Profile - Velocity</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient</source>
        <translation>Tomographic Profile - Vertical Gradient</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient with Isolines</source>
        <translation>Tomographic Profile - Vertical Gradient with Isolines</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient with Rays</source>
        <translation>Tomographic Profile - Vertical Gradient with Rays</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient</source>
        <translation>Tomographic Profile - Normalized Vertical Gradient</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient with Isolines</source>
        <translation>Tomographic Profile - Normalized Vertical Gradient with Isolines</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient with Rays</source>
        <translation>Tomographic Profile - Normalized Vertical Gradient with Rays</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient</source>
        <translation>Tomographic Profile - Laplacian Gradient</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient with Isolines</source>
        <translation>Tomographic Profile - Laplacian Gradient with Isolines</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient with Rays</source>
        <translation>Tomographic Profile - Laplacian Gradient with Rays</translation>
    </message>
    <message>
        <source>Ray density</source>
        <translation>Ray density</translation>
    </message>
    <message>
        <source>Attenuation tomography</source>
        <translation>Attenuation tomography</translation>
    </message>
    <message>
        <source>Quality Factor tomography</source>
        <translation>Quality Factor tomography</translation>
    </message>
    <message>
        <source>Tomographic Profile - AI Filtered (Tarvik M3)</source>
        <translation>Tomographic Profile - AI Filtered (Tarvik M3)</translation>
    </message>
    <message>
        <source>AI Difference Map (Filtered - Original)</source>
        <translation>AI Difference Map (Filtered - Original)</translation>
    </message>
    <message>
        <source>Enhanced with Quovera AI - Tarvik M3</source>
        <translation>Enhanced with Quovera AI - Tarvik M3</translation>
    </message>
</context>
<context>
    <name>contourlines_dialog</name>
    <message>
        <source> Equally spaced contour values</source>
        <translation> Equally spaced contour values</translation>
    </message>
    <message>
        <source># Values</source>
        <translation># Values</translation>
    </message>
    <message>
        <source>Customized Contour Values</source>
        <translation>Customized Contour Values</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>Values (%1)</source>
        <translation>Values (%1)</translation>
    </message>
    <message>
        <source>Add One More Value</source>
        <translation>Add One More Value</translation>
    </message>
    <message>
        <source>Save Isovalues</source>
        <translation>Save Isovalues</translation>
    </message>
    <message>
        <source>Load Isovalues</source>
        <translation>Load Isovalues</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Remove All</translation>
    </message>
    <message>
        <source>Show Contours (on top of  Tomographic Profile)</source>
        <translation>Show Contours (on top of  Tomographic Profile)</translation>
    </message>
    <message>
        <source>Show Filled Contours</source>
        <translation>Show Filled Contours</translation>
    </message>
    <message>
        <source>Show Contours (on Vertical Gradient of Velocity)</source>
        <translation>Show Contours (on Vertical Gradient of Velocity)</translation>
    </message>
    <message>
        <source>Contours color:</source>
        <translation>Contours color:</translation>
    </message>
    <message>
        <source>Show Contours (on Laplacian Gradient of Velocity)</source>
        <translation>Show Contours (on Laplacian Gradient of Velocity)</translation>
    </message>
    <message>
        <source>Show label every N contour lines</source>
        <translation>Show label every N contour lines</translation>
    </message>
    <message>
        <source>Label size</source>
        <translation>Label size</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>Select background color</translation>
    </message>
    <message>
        <source>CSV separator</source>
        <translation>CSV separator</translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation>Separator:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Cannot open file </source>
        <translation>Cannot open file </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Some loaded isovalues were out of range. Ignored.</source>
        <translation>Some loaded isovalues were out of range. Ignored.</translation>
    </message>
    <message>
        <source>Cannot save file </source>
        <translation>Cannot save file </translation>
    </message>
    <message>
        <source>Isolines (*.csv)</source>
        <translation>Isolines (*.csv)</translation>
    </message>
</context>
<context>
    <name>PaletteDialog</name>
    <message>
        <source>Palette Settings</source>
        <translation>Palette Settings</translation>
    </message>
    <message>
        <source>Create New Palette</source>
        <translation>Create New Palette</translation>
    </message>
    <message>
        <source>Delete Palette</source>
        <translation>Delete Palette</translation>
    </message>
    <message>
        <source>Rename Palette</source>
        <translation>Rename Palette</translation>
    </message>
    <message>
        <source>Save new palette as :</source>
        <translation>Save new palette as :</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Error while loading palette.</source>
        <translation>Error while loading palette.</translation>
    </message>
    <message>
        <source>Open Palette</source>
        <translation>Open Palette</translation>
    </message>
    <message>
        <source>Quovera Palette (*.xml)</source>
        <translation>Quovera Palette (*.xml)</translation>
    </message>
    <message>
        <source>Error while saving palette.</source>
        <translation>Error while saving palette.</translation>
    </message>
    <message>
        <source>Save Palette</source>
        <translation>Save Palette</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The information layer has not yet been calculated or loaded, this project may be an old version.
Pease run the tomography to compute the information layer</source>
        <translation>The information layer has not yet been calculated or loaded, this project may be an old version.
Pease run the tomography to compute the information layer</translation>
    </message>
</context>
</TS>

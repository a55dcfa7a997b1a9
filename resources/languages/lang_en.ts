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
    <name>Quovera_MainWindows</name>
    <message>
        <source>Quovera projects (*%1)</source>
        <translation>Quovera projects (*%1)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The project could not be saved: no thread could be started.</source>
        <translation>The project could not be saved: no thread could be started.</translation>
    </message>
    <message>
        <source>Saving the project...</source>
        <translation>Saving the project...</translation>
    </message>
    <message>
        <source>Something went wrong while saving project %1</source>
        <translation>Something went wrong while saving project %1</translation>
    </message>
    <message>
        <source>WARNING: the project has NOT been saved.</source>
        <translation>WARNING: the project has NOT been saved.</translation>
    </message>
    <message>
        <source>AI auto picking finished: %1 valid picks, %2 invalid picks.</source>
        <translation>AI auto picking finished: %1 valid picks, %2 invalid picks.</translation>
    </message>
    <message>
        <source>AI AutoPick Error</source>
        <translation>AI AutoPick Error</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>Loading project...</source>
        <translation>Loading project...</translation>
    </message>
    <message>
        <source>%1 is not a valid project.</source>
        <translation>%1 is not a valid project.</translation>
    </message>
    <message>
        <source>Error while loading traces: Invalid file format.</source>
        <translation>Error while loading traces: Invalid file format.</translation>
    </message>
    <message>
        <source>The grid data are corrupt or too large.</source>
        <translation>The grid data are corrupt or too large.</translation>
    </message>
    <message>
        <source>Out of memory while building the grid.</source>
        <translation>Out of memory while building the grid.</translation>
    </message>
    <message>
        <source>The grid could not be built: %1</source>
        <translation>The grid could not be built: %1</translation>
    </message>
    <message>
        <source>The project was opened without its model. Save it under a new name to keep it.</source>
        <translation>The project was opened without its model. Save it under a new name to keep it.</translation>
    </message>
    <message>
        <source>AI auto pick: detecting first arrivals...</source>
        <translation>AI auto pick: detecting first arrivals...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>AI auto pick: trace %1 of %2</source>
        <translation>AI auto pick: trace %1 of %2</translation>
    </message>
    <message>
        <source>AI auto picking stopped after %1 of %2 shots.</source>
        <translation>AI auto picking stopped after %1 of %2 shots.</translation>
    </message>
    <message>
        <source>AI auto pick %1/%2</source>
        <translation>AI auto pick %1/%2</translation>
    </message>
    <message>
        <source>SEG2 format (*.sg2 *.dat *.seg2);;SEGY format (*.sgy *.segy);;SU format (*.su);;All Files (*)</source>
        <translation>SEG2 format (*.sg2 *.dat *.seg2);;SEGY format (*.sgy *.segy);;SU format (*.su);;All Files (*)</translation>
    </message>
    <message>
        <source>An exception occurred while loading the traces.

Details: %1</source>
        <translation>An exception occurred while loading the traces.

Details: %1</translation>
    </message>
    <message>
        <source>Unexpected error while loading the traces.</source>
        <translation>Unexpected error while loading the traces.</translation>
    </message>
    <message>
        <source>Trace loading error</source>
        <translation>Trace loading error</translation>
    </message>
    <message>
        <source>Cannot read the file, or the traces are invalid/empty.</source>
        <translation>Cannot read the file, or the traces are invalid/empty.</translation>
    </message>
    <message>
        <source>Missing or invalid sampling interval in the file.</source>
        <translation>Missing or invalid sampling interval in the file.</translation>
    </message>
    <message>
        <source>Unsupported file format.</source>
        <translation>Unsupported file format.</translation>
    </message>
    <message>
        <source>Unknown error while loading the traces.</source>
        <translation>Unknown error while loading the traces.</translation>
    </message>
    <message>
        <source>Error while loading one or more files.

%1</source>
        <translation>Error while loading one or more files.

%1</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Open Seismic Trace</translation>
    </message>
    <message>
        <source>Invalid load</source>
        <translation>Invalid load</translation>
    </message>
    <message>
        <source>No valid traces found in the selected files.</source>
        <translation>No valid traces found in the selected files.</translation>
    </message>
    <message>
        <source>Trace display error</source>
        <translation>Trace display error</translation>
    </message>
    <message>
        <source>The traces were loaded, but displaying them raised an error.

Details: %1</source>
        <translation>The traces were loaded, but displaying them raised an error.

Details: %1</translation>
    </message>
    <message>
        <source>Open TravelTimeExchange</source>
        <translation>Open TravelTimeExchange</translation>
    </message>
    <message>
        <source>Traveltime files (*.otte *.csv *.CSV *.txt *.xyz *.XYZ);;OpenTravelTimeExchange format (*.otte);;CSV (*.csv *.CSV);;Geogiga text (*.txt);;Winsism (*.xyz *.XYZ);;All Files (*)</source>
        <translation>Traveltime files (*.otte *.csv *.CSV *.txt *.xyz *.XYZ);;OpenTravelTimeExchange format (*.otte);;CSV (*.csv *.CSV);;Geogiga text (*.txt);;Winsism (*.xyz *.XYZ);;All Files (*)</translation>
    </message>
    <message>
        <source>%1 is not a valid TT file.</source>
        <translation>%1 is not a valid TT file.</translation>
    </message>
    <message>
        <source>Load seismic traces</source>
        <translation>Load seismic traces</translation>
    </message>
    <message>
        <source>Do you want to load seismic data together with otte file?</source>
        <translation>Do you want to load seismic data together with otte file?</translation>
    </message>
</context>
<context>
    <name>SaveProjectLogDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Saving project</source>
        <translation>Saving project</translation>
    </message>
    <message>
        <source>ERROR: the document could not be written</source>
        <translation>ERROR: the document could not be written</translation>
    </message>
    <message>
        <source>ERROR: the grid could not be written</source>
        <translation>ERROR: the grid could not be written</translation>
    </message>
    <message>
        <source>ERROR: the traces could not be written</source>
        <translation>ERROR: the traces could not be written</translation>
    </message>
    <message>
        <source>ERROR: the palettes could not be written</source>
        <translation>ERROR: the palettes could not be written</translation>
    </message>
    <message>
        <source>ERROR: the refraction data could not be written</source>
        <translation>ERROR: the refraction data could not be written</translation>
    </message>
    <message>
        <source>ERROR: the boreholes could not be written</source>
        <translation>ERROR: the boreholes could not be written</translation>
    </message>
    <message>
        <source>ERROR: the print layout could not be written</source>
        <translation>ERROR: the print layout could not be written</translation>
    </message>
    <message>
        <source>ERROR: the project archive could not be written</source>
        <translation>ERROR: the project archive could not be written</translation>
    </message>
    <message>
        <source>SAVED XML</source>
        <translation>SAVED XML</translation>
    </message>
    <message>
        <source>Saving grid...</source>
        <translation>Saving grid...</translation>
    </message>
    <message>
        <source>SAVED GRID</source>
        <translation>SAVED GRID</translation>
    </message>
    <message>
        <source>Saving traces...</source>
        <translation>Saving traces...</translation>
    </message>
    <message>
        <source>SAVED TRACES</source>
        <translation>SAVED TRACES</translation>
    </message>
    <message>
        <source>Saving palettes...</source>
        <translation>Saving palettes...</translation>
    </message>
    <message>
        <source>SAVED PALETTES</source>
        <translation>SAVED PALETTES</translation>
    </message>
    <message>
        <source>Compressing...</source>
        <translation>Compressing...</translation>
    </message>
    <message>
        <source>COMPRESSED</source>
        <translation>COMPRESSED</translation>
    </message>
    <message>
        <source>Removing temporary files...</source>
        <translation>Removing temporary files...</translation>
    </message>
    <message>
        <source>COMPLETED</source>
        <translation>COMPLETED</translation>
    </message>
    <message>
        <source>FAILED: the project has NOT been saved.</source>
        <translation>FAILED: the project has NOT been saved.</translation>
    </message>
</context>
<context>
    <name>setProjectTitle</name>
    <message>
        <source>Set Title</source>
        <translation>Set Title</translation>
    </message>
    <message>
        <source>Set project title:</source>
        <translation>Set project title:</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>(dB)</source>
        <translation>(dB)</translation>
    </message>
    <message>
        <source>log(Signal intensity)</source>
        <translation>log(Signal intensity)</translation>
    </message>
</context>
</TS>

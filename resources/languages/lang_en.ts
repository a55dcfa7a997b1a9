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
        <source>This installation names no update server, so it cannot look for a newer version. Version %1 is installed.</source>
        <translation>This installation names no update server, so it cannot look for a newer version. Version %1 is installed.</translation>
    </message>
    <message>
        <source>This installation names no on-line help. The quick-start guide is in the Help menu.</source>
        <translation>This installation names no on-line help. The quick-start guide is in the Help menu.</translation>
    </message>
    <message>
        <source>/QuickstartQuovera.pdf</source>
        <translation>/QuickstartQuovera.pdf</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>The settings could not be written to %1.</translation>
    </message>
    <message>
        <source>No program to show PDF files was found. The user guide is the file %1.</source>
        <translation>No program to show PDF files was found. The user guide is the file %1.</translation>
    </message>
    <message>
        <source>Elapsed time: [s] %1</source>
        <translation>Elapsed time: [s] %1</translation>
    </message>
    <message>
        <source>RMSE: [ms] %1; [%] %2</source>
        <translation>RMSE: [ms] %1; [%] %2</translation>
    </message>
    <message>
        <source>MaxError: [ms] %1; [%] %2</source>
        <translation>MaxError: [ms] %1; [%] %2</translation>
    </message>
    <message>
        <source>Attenuation RMSE: [dB] %1; [%] %2</source>
        <translation>Attenuation RMSE: [dB] %1; [%] %2</translation>
    </message>
    <message>
        <source>Kept model: iteration %1 of %2, RMSE: [ms] %3</source>
        <translation>Kept model: iteration %1 of %2, RMSE: [ms] %3</translation>
    </message>
    <message>
        <source> (last iteration: [ms] %1)</source>
        <translation> (last iteration: [ms] %1)</translation>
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
    <name>runTomography_Dialog</name>
    <message>
        <source>Tomography Settings</source>
        <translation>Tomography Settings</translation>
    </message>
    <message>
        <source>Number of external iterations (default =5)</source>
        <translation>Number of external iterations (default =5)</translation>
    </message>
    <message>
        <source>Number of solver iterations (default =20)</source>
        <translation>Number of solver iterations (default =20)</translation>
    </message>
    <message>
        <source>Relaxation factor</source>
        <translation>Relaxation factor</translation>
    </message>
    <message>
        <source>Smoothing parameter (default =4) </source>
        <translation>Smoothing parameter (default =4) </translation>
    </message>
    <message>
        <source>Smoothing size:</source>
        <translation>Smoothing size:</translation>
    </message>
    <message>
        <source>Type of smoothing:</source>
        <translation>Type of smoothing:</translation>
    </message>
    <message>
        <source>Minimum velocity %1</source>
        <translation>Minimum velocity %1</translation>
    </message>
    <message>
        <source>Maximum velocity %1</source>
        <translation>Maximum velocity %1</translation>
    </message>
    <message>
        <source>Force horizontal layering</source>
        <translation>Force horizontal layering</translation>
    </message>
    <message>
        <source>Symmetric smoothing</source>
        <translation>Symmetric smoothing</translation>
    </message>
    <message>
        <source>Apply AI filter (Tarvik M3)</source>
        <translation>Apply AI filter (Tarvik M3)</translation>
    </message>
    <message>
        <source>Run in single thread mode</source>
        <translation>Run in single thread mode</translation>
    </message>
    <message>
        <source>Uniform weighted smoothing</source>
        <translation>Uniform weighted smoothing</translation>
    </message>
    <message>
        <source>Linear weighted smoothing</source>
        <translation>Linear weighted smoothing</translation>
    </message>
    <message>
        <source>Gaussian weighted smoothing</source>
        <translation>Gaussian weighted smoothing</translation>
    </message>
    <message>
        <source>Ray based smoothing</source>
        <translation>Ray based smoothing</translation>
    </message>
</context>
<context>
    <name>ProgressTomography_Dialog</name>
    <message>
        <source>Running tomography...</source>
        <translation>Running tomography...</translation>
    </message>
</context>
<context>
    <name>setVelocityWidget</name>
    <message>
        <source>Initial depth   </source>
        <translation>Initial depth   </translation>
    </message>
    <message>
        <source>    Velocity  </source>
        <translation>    Velocity  </translation>
    </message>
    <message>
        <source>Final depth</source>
        <translation>Final depth</translation>
    </message>
    <message>
        <source>    Velocity</source>
        <translation>    Velocity</translation>
    </message>
</context>
<context>
    <name>select_speed_Dialog</name>
    <message>
        <source>Define Model Velocity</source>
        <translation>Define Model Velocity</translation>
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
        <source>No layer can be used: every layer needs a final depth below its initial depth and velocities above zero.</source>
        <translation>No layer can be used: every layer needs a final depth below its initial depth and velocities above zero.</translation>
    </message>
    <message>
        <source>The starting model was not applied: %1</source>
        <translation>The starting model was not applied: %1</translation>
    </message>
</context>
<context>
    <name>AiBusyDialog</name>
    <message>
        <source>AI filter running...</source>
        <translation>AI filter running...</translation>
    </message>
    <message>
        <source>Elapsed time: %1:%2</source>
        <translation>Elapsed time: %1:%2</translation>
    </message>
</context>
<context>
    <name>AiFilterComparisonDialog</name>
    <message>
        <source>SIRT inversion, with rays</source>
        <translation>SIRT inversion, with rays</translation>
    </message>
    <message>
        <source>SIRT inversion</source>
        <translation>SIRT inversion</translation>
    </message>
    <message>
        <source>, RMSE %1%</source>
        <translation>, RMSE %1%</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1 to %2 (scale +/-%3)</source>
        <translation>%1 to %2 (scale +/-%3)</translation>
    </message>
    <message>
        <source>AI Filter Comparison - Tarvik M3</source>
        <translation>AI Filter Comparison - Tarvik M3</translation>
    </message>
    <message>
        <source>Original model</source>
        <translation>Original model</translation>
    </message>
    <message>
        <source>AI filtered (Tarvik M3)</source>
        <translation>AI filtered (Tarvik M3)</translation>
    </message>
    <message>
        <source>Difference (AI - original)</source>
        <translation>Difference (AI - original)</translation>
    </message>
    <message>
        <source>Difference map: blue = AI slower than the original model, white = unchanged, red = AI faster. Its scale is symmetric around zero and independent of the project palette.</source>
        <translation>Difference map: blue = AI slower than the original model, white = unchanged, red = AI faster. Its scale is symmetric around zero and independent of the project palette.</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>You enabled the AI filter for this run.
Apply it only now, or keep it enabled for the whole project?</source>
        <translation>You enabled the AI filter for this run.
Apply it only now, or keep it enabled for the whole project?</translation>
    </message>
    <message>
        <source>You disabled the AI filter for this run.
Skip it only now, or keep it disabled for the whole project?</source>
        <translation>You disabled the AI filter for this run.
Skip it only now, or keep it disabled for the whole project?</translation>
    </message>
    <message>
        <source>AI Filter (Tarvik M3)</source>
        <translation>AI Filter (Tarvik M3)</translation>
    </message>
    <message>
        <source>Only this run</source>
        <translation>Only this run</translation>
    </message>
    <message>
        <source>Whole project</source>
        <translation>Whole project</translation>
    </message>
    <message>
        <source>Tomography</source>
        <translation>Tomography</translation>
    </message>
    <message>
        <source>The inversion ended early: %1</source>
        <translation>The inversion ended early: %1</translation>
    </message>
    <message>
        <source>No pick takes part in the inversion: every traveltime is missing or rejected.</source>
        <translation>No pick takes part in the inversion: every traveltime is missing or rejected.</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>Warning:</translation>
    </message>
    <message>
        <source>Incomplete set of picks. 
 
</source>
        <translation>Incomplete set of picks. 
 
</translation>
    </message>
    <message>
        <source>Do you want to run tomography inversion anyway? </source>
        <translation>Do you want to run tomography inversion anyway? </translation>
    </message>
    <message>
        <source>AI filter: denoising velocity model and re-tracing rays...</source>
        <translation>AI filter: denoising velocity model and re-tracing rays...</translation>
    </message>
    <message>
        <source>AI Filter</source>
        <translation>AI Filter</translation>
    </message>
    <message>
        <source>Restoring the previous model...</source>
        <translation>Restoring the previous model...</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>not available</translation>
    </message>
    <message>
        <source>The action failed: %1</source>
        <translation>The action failed: %1</translation>
    </message>
</context>
<context>
    <name>RefractionCsv</name>
    <message>
        <source>The refraction results are incomplete (fewer positions than depths).</source>
        <translation>The refraction results are incomplete (fewer positions than depths).</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>editTravelTimesWidget</name>
    <message>
        <source>time (ms)</source>
        <translation>time (ms)</translation>
    </message>
</context>
<context>
    <name>viewOptionsWidget</name>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Shifting:</source>
        <translation>Shifting:</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
</context>
<context>
    <name>SelectReciprocalShotDialog_6</name>
    <message>
        <source>Reciprocal shots</source>
        <translation>Reciprocal shots</translation>
    </message>
    <message>
        <source>Direct shot</source>
        <translation>Direct shot</translation>
    </message>
    <message>
        <source>Reverse shot</source>
        <translation>Reverse shot</translation>
    </message>
</context>
<context>
    <name>RefractionProcessingDialog</name>
    <message>
        <source>Refraction (GRM)</source>
        <translation>Refraction (GRM)</translation>
    </message>
    <message>
        <source>Automatic layer selection</source>
        <translation>Automatic layer selection</translation>
    </message>
    <message>
        <source>Select layer:</source>
        <translation>Select layer:</translation>
    </message>
    <message>
        <source>- Build profiles -</source>
        <translation>- Build profiles -</translation>
    </message>
    <message>
        <source>T-x curves</source>
        <translation>T-x curves</translation>
    </message>
    <message>
        <source>Show layer:</source>
        <translation>Show layer:</translation>
    </message>
    <message>
        <source>Editable</source>
        <translation>Editable</translation>
    </message>
    <message>
        <source>Phantoming</source>
        <translation>Phantoming</translation>
    </message>
    <message>
        <source>tV/tG</source>
        <translation>tV/tG</translation>
    </message>
    <message>
        <source>Export GRM report (PDF/ODT)</source>
        <translation>Export GRM report (PDF/ODT)</translation>
    </message>
    <message>
        <source>Show boreholes / logs</source>
        <translation>Show boreholes / logs</translation>
    </message>
    <message>
        <source>Show the project boreholes and vertical logs over the GRM profile</source>
        <translation>Show the project boreholes and vertical logs over the GRM profile</translation>
    </message>
    <message>
        <source>Velocity/Profile</source>
        <translation>Velocity/Profile</translation>
    </message>
    <message>
        <source>time (ms)</source>
        <translation>time (ms)</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Travel times</translation>
    </message>
    <message>
        <source>tV</source>
        <translation>tV</translation>
    </message>
    <message>
        <source>tG</source>
        <translation>tG</translation>
    </message>
    <message>
        <source>Phantom travel times</source>
        <translation>Phantom travel times</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>Refraction Profile</source>
        <translation>Refraction Profile</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The GRM run stopped: %1</source>
        <translation>The GRM run stopped: %1</translation>
    </message>
    <message>
        <source>Export refraction data</source>
        <translation>Export refraction data</translation>
    </message>
    <message>
        <source>Comma separated values (*.csv)</source>
        <translation>Comma separated values (*.csv)</translation>
    </message>
    <message>
        <source>CSV separator</source>
        <translation>CSV separator</translation>
    </message>
    <message>
        <source>Field separator:</source>
        <translation>Field separator:</translation>
    </message>
    <message>
        <source>Export Error</source>
        <translation>Export Error</translation>
    </message>
    <message>
        <source>Export refraction profile</source>
        <translation>Export refraction profile</translation>
    </message>
    <message>
        <source>Png image (*.png)</source>
        <translation>Png image (*.png)</translation>
    </message>
    <message>
        <source>Failed to export image to:
%1</source>
        <translation>Failed to export image to:
%1</translation>
    </message>
    <message>
        <source>Export GRM Report</source>
        <translation>Export GRM Report</translation>
    </message>
    <message>
        <source>PDF files (*.pdf);;OpenDocument Text (*.odt)</source>
        <translation>PDF files (*.pdf);;OpenDocument Text (*.odt)</translation>
    </message>
    <message>
        <source>Failed to export report to:
%1</source>
        <translation>Failed to export report to:
%1</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>Export Complete</translation>
    </message>
    <message>
        <source>Report exported successfully to:
%1</source>
        <translation>Report exported successfully to:
%1</translation>
    </message>
</context>
<context>
    <name>GrmReportTexts</name>
    <message>
        <source>X %1</source>
        <translation>X %1</translation>
    </message>
    <message>
        <source>Elev %1</source>
        <translation>Elev %1</translation>
    </message>
    <message>
        <source>Z1 %1</source>
        <translation>Z1 %1</translation>
    </message>
    <message>
        <source>Z2 %1</source>
        <translation>Z2 %1</translation>
    </message>
    <message>
        <source>Tv1 (ms)</source>
        <translation>Tv1 (ms)</translation>
    </message>
    <message>
        <source>Tv2 (ms)</source>
        <translation>Tv2 (ms)</translation>
    </message>
    <message>
        <source>Tg1 (ms)</source>
        <translation>Tg1 (ms)</translation>
    </message>
    <message>
        <source>Tg2 (ms)</source>
        <translation>Tg2 (ms)</translation>
    </message>
    <message>
        <source>V1 %1</source>
        <translation>V1 %1</translation>
    </message>
    <message>
        <source>V2 %1</source>
        <translation>V2 %1</translation>
    </message>
    <message>
        <source>V3 %1</source>
        <translation>V3 %1</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n/a</translation>
    </message>
    <message>
        <source>GRM Refraction Analysis Report</source>
        <translation>GRM Refraction Analysis Report</translation>
    </message>
    <message>
        <source>Generated on: %1</source>
        <translation>Generated on: %1</translation>
    </message>
    <message>
        <source>Introduction to the Generalized Reciprocal Method (GRM)</source>
        <translation>Introduction to the Generalized Reciprocal Method (GRM)</translation>
    </message>
    <message>
        <source>The Generalized Reciprocal Method (GRM) is a powerful seismic refraction interpretation technique developed to overcome the limitations of conventional delay time methods. The GRM provides a robust framework for determining subsurface velocity structure and interface geometry in complex geological settings.</source>
        <translation>The Generalized Reciprocal Method (GRM) is a powerful seismic refraction interpretation technique developed to overcome the limitations of conventional delay time methods. The GRM provides a robust framework for determining subsurface velocity structure and interface geometry in complex geological settings.</translation>
    </message>
    <message>
        <source>Key advantages of the GRM include:
• Ability to handle irregular topography and weathering variations
• Improved resolution of velocity boundaries
• Reduced dependence on the assumption of planar interfaces
• Enhanced accuracy in areas with significant lateral velocity variations</source>
        <translation>Key advantages of the GRM include:
• Ability to handle irregular topography and weathering variations
• Improved resolution of velocity boundaries
• Reduced dependence on the assumption of planar interfaces
• Enhanced accuracy in areas with significant lateral velocity variations</translation>
    </message>
    <message>
        <source>Mathematical Foundation:
The GRM is based on fundamental seismic refraction principles with the following key equations:</source>
        <translation>Mathematical Foundation:
The GRM is based on fundamental seismic refraction principles with the following key equations:</translation>
    </message>
    <message>
        <source>1) Reciprocal Time Equation:
   t_AB = t_A(B) + t_B(A) - 2t_0
   where:
   - t_AB is the reciprocal time between shots A and B
   - t_A(B) is the arrival time from shot A recorded at shot point B
   - t_B(A) is the arrival time from shot B recorded at shot point A
   - t_0 is the intercept time</source>
        <translation>1) Reciprocal Time Equation:
   t_AB = t_A(B) + t_B(A) - 2t_0
   where:
   - t_AB is the reciprocal time between shots A and B
   - t_A(B) is the arrival time from shot A recorded at shot point B
   - t_B(A) is the arrival time from shot B recorded at shot point A
   - t_0 is the intercept time</translation>
    </message>
    <message>
        <source>2) Time Delay Function (Tg):
   Tg(x) = 0.5 × [t_A(x+xy) + t_B(x-xy) - t_AB - xy/V_1]
   This function represents the delay time caused by the refractor geometry.</source>
        <translation>2) Time Delay Function (Tg):
   Tg(x) = 0.5 × [t_A(x+xy) + t_B(x-xy) - t_AB - xy/V_1]
   This function represents the delay time caused by the refractor geometry.</translation>
    </message>
    <message>
        <source>3) Depth Calculation:
   Z(x) = Tg(x) × V_1 × V_2 / √(V_2² - V_1²)
   where:
   - Z(x) is the depth to the refractor at position x
   - V_2 is the refractor velocity
   - V_1 × V_2 / √(V_2² - V_1²) is the velocity factor</source>
        <translation>3) Depth Calculation:
   Z(x) = Tg(x) × V_1 × V_2 / √(V_2² - V_1²)
   where:
   - Z(x) is the depth to the refractor at position x
   - V_2 is the refractor velocity
   - V_1 × V_2 / √(V_2² - V_1²) is the velocity factor</translation>
    </message>
    <message>
        <source>4) Critical Angle Relationship:
   sin(θ_c) = V_1/V_2
   where θ_c is the critical angle for total internal reflection.</source>
        <translation>4) Critical Angle Relationship:
   sin(θ_c) = V_1/V_2
   where θ_c is the critical angle for total internal reflection.</translation>
    </message>
    <message>
        <source>5) Layer Velocity Determination:
   V_n = 1/slope_n
   where slope_n is the apparent slowness of the n-th layer segment.</source>
        <translation>5) Layer Velocity Determination:
   V_n = 1/slope_n
   where slope_n is the apparent slowness of the n-th layer segment.</translation>
    </message>
    <message>
        <source>The automatic segmentation algorithm uses these equations with velocity constraints to ensure physically meaningful layer assignments and monotonic velocity increase with depth.</source>
        <translation>The automatic segmentation algorithm uses these equations with velocity constraints to ensure physically meaningful layer assignments and monotonic velocity increase with depth.</translation>
    </message>
    <message>
        <source>Project Data Summary</source>
        <translation>Project Data Summary</translation>
    </message>
    <message>
        <source>Total number of shots: %1
Total number of travel time picks: %2
Processing date: %3

</source>
        <translation>Total number of shots: %1
Total number of travel time picks: %2
Processing date: %3

</translation>
    </message>
    <message>
        <source>Layer Assignment Statistics:
</source>
        <translation>Layer Assignment Statistics:
</translation>
    </message>
    <message>
        <source>Layer %1: %2 picks
</source>
        <translation>Layer %1: %2 picks
</translation>
    </message>
    <message>
        <source>Unassigned picks: %1
</source>
        <translation>Unassigned picks: %1
</translation>
    </message>
    <message>
        <source>Assignment success rate: %1%

</source>
        <translation>Assignment success rate: %1%

</translation>
    </message>
    <message>
        <source>Velocity Profile</source>
        <translation>Velocity Profile</translation>
    </message>
    <message>
        <source>Refraction Profile</source>
        <translation>Refraction Profile</translation>
    </message>
    <message>
        <source>Travel Times</source>
        <translation>Travel Times</translation>
    </message>
    <message>
        <source>Results Data Table</source>
        <translation>Results Data Table</translation>
    </message>
    <message>
        <source>Table Notes:</source>
        <translation>Table Notes:</translation>
    </message>
    <message>
        <source>• X: Horizontal position along the survey line, shown in %1</source>
        <translation>• X: Horizontal position along the survey line, shown in %1</translation>
    </message>
    <message>
        <source>• Elev: Ground elevation at each position, shown in %1</source>
        <translation>• Elev: Ground elevation at each position, shown in %1</translation>
    </message>
    <message>
        <source>• Z1, Z2: Calculated depths to layer interfaces, shown in %1</source>
        <translation>• Z1, Z2: Calculated depths to layer interfaces, shown in %1</translation>
    </message>
    <message>
        <source>• Tv1, Tv2: Velocity functions for each layer (in milliseconds)</source>
        <translation>• Tv1, Tv2: Velocity functions for each layer (in milliseconds)</translation>
    </message>
    <message>
        <source>• Tg1, Tg2: Time delay functions for each layer (in milliseconds)</source>
        <translation>• Tg1, Tg2: Time delay functions for each layer (in milliseconds)</translation>
    </message>
    <message>
        <source>• V1, V2, V3: Layer velocities, shown in %1</source>
        <translation>• V1, V2, V3: Layer velocities, shown in %1</translation>
    </message>
    <message>
        <source>No refraction data available for table generation.</source>
        <translation>No refraction data available for table generation.</translation>
    </message>
    <message>
        <source>The PDF file was not written.</source>
        <translation>The PDF file was not written.</translation>
    </message>
</context>
<context>
    <name>RefractionLineSettingsDialog</name>
    <message>
        <source>Refraction Line Settings</source>
        <translation>Refraction Line Settings</translation>
    </message>
    <message>
        <source>Line Appearance</source>
        <translation>Line Appearance</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Choose Color</translation>
    </message>
    <message>
        <source>Line Color:</source>
        <translation>Line Color:</translation>
    </message>
    <message>
        <source>Line Width:</source>
        <translation>Line Width:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Preview:</translation>
    </message>
    <message>
        <source>Choose Refraction Line Color</source>
        <translation>Choose Refraction Line Color</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Do you want to run refraction processing anyway? </source>
        <translation>Do you want to run refraction processing anyway? </translation>
    </message>
    <message>
        <source>Refraction</source>
        <translation>Refraction</translation>
    </message>
    <message>
        <source>Refraction processing failed: %1</source>
        <translation>Refraction processing failed: %1</translation>
    </message>
    <message>
        <source>The settings file could not be written.</source>
        <translation>The settings file could not be written.</translation>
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
        <source>the boreholes</source>
        <translation>the boreholes</translation>
    </message>
    <message>
        <source>the print layout</source>
        <translation>the print layout</translation>
    </message>
    <message>
        <source>the refraction interpretation</source>
        <translation>the refraction interpretation</translation>
    </message>
    <message>
        <source>the user colour palettes</source>
        <translation>the user colour palettes</translation>
    </message>
    <message>
        <source>Parts of %1 could not be read; the project was opened without them:</source>
        <translation>Parts of %1 could not be read; the project was opened without them:</translation>
    </message>
    <message>
        <source>Save it under a new name to keep the file as it is.</source>
        <translation>Save it under a new name to keep the file as it is.</translation>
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
        <source>Not loaded, as they come after it:</source>
        <translation>Not loaded, as they come after it:</translation>
    </message>
    <message>
        <source>Shot %1 of the traveltime file has no seismic record (the files chosen are the records of its shots, in order).</source>
        <translation>Shot %1 of the traveltime file has no seismic record (the files chosen are the records of its shots, in order).</translation>
    </message>
    <message>
        <source>Shots %1 to %2 of the traveltime file have no seismic record (the files chosen are the records of its shots, in order).</source>
        <translation>Shots %1 to %2 of the traveltime file have no seismic record (the files chosen are the records of its shots, in order).</translation>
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
<context>
    <name>QObject</name>
    <message>
        <source>No tomographic result in the current project</source>
        <translation>No tomographic result in the current project</translation>
    </message>
    <message>
        <source>No picks in the current project</source>
        <translation>No picks in the current project</translation>
    </message>
    <message>
        <source>No refraction layer assignment in the current project</source>
        <translation>No refraction layer assignment in the current project</translation>
    </message>
    <message>
        <source>No seismic traces in the current project</source>
        <translation>No seismic traces in the current project</translation>
    </message>
    <message>
        <source>No refraction result in the current project</source>
        <translation>No refraction result in the current project</translation>
    </message>
    <message>
        <source>Page %1 · </source>
        <translation>Page %1 · </translation>
    </message>
    <message>
        <source>%1: font &quot;%2&quot; is not installed on this system; a similar font is substituted.</source>
        <translation>%1: font &quot;%2&quot; is not installed on this system; a similar font is substituted.</translation>
    </message>
    <message>
        <source>%1: no tomographic result in the current project.</source>
        <translation>%1: no tomographic result in the current project.</translation>
    </message>
    <message>
        <source>%1: palette &quot;%2&quot; not found; the current palette is used.</source>
        <translation>%1: palette &quot;%2&quot; not found; the current palette is used.</translation>
    </message>
    <message>
        <source>%1: no picks in the current project.</source>
        <translation>%1: no picks in the current project.</translation>
    </message>
    <message>
        <source>%1: no seismic traces in the current project.</source>
        <translation>%1: no seismic traces in the current project.</translation>
    </message>
    <message>
        <source>%1: dataset %2 not present; the first dataset is used.</source>
        <translation>%1: dataset %2 not present; the first dataset is used.</translation>
    </message>
    <message>
        <source>%1: no palette available.</source>
        <translation>%1: no palette available.</translation>
    </message>
    <message>
        <source>%1: no image loaded.</source>
        <translation>%1: no image loaded.</translation>
    </message>
    <message>
        <source>%1: every entry is disabled.</source>
        <translation>%1: every entry is disabled.</translation>
    </message>
    <message>
        <source>%1: no boreholes in the current project.</source>
        <translation>%1: no boreholes in the current project.</translation>
    </message>
    <message>
        <source>%1: no refraction data in the current project.</source>
        <translation>%1: no refraction data in the current project.</translation>
    </message>
    <message>
        <source>%1: no spread geometry in the current project.</source>
        <translation>%1: no spread geometry in the current project.</translation>
    </message>
    <message>
        <source>%1: no refraction result in the current project.</source>
        <translation>%1: no refraction result in the current project.</translation>
    </message>
    <message>
        <source>%1: no refraction layer assignment in the current project.</source>
        <translation>%1: no refraction layer assignment in the current project.</translation>
    </message>
    <message>
        <source>Enhanced with Quovera AI - Tarvik M3</source>
        <translation>Enhanced with Quovera AI - Tarvik M3</translation>
    </message>
    <message>
        <source>No image loaded</source>
        <translation>No image loaded</translation>
    </message>
    <message>
        <source>Invalid image</source>
        <translation>Invalid image</translation>
    </message>
    <message>
        <source>No palette available</source>
        <translation>No palette available</translation>
    </message>
    <message>
        <source>ray/cell</source>
        <translation>ray/cell</translation>
    </message>
    <message>
        <source>Q-Factor</source>
        <translation>Q-Factor</translation>
    </message>
    <message>
        <source>Difference [%1/s]</source>
        <translation>Difference [%1/s]</translation>
    </message>
    <message>
        <source>Velocity [%1/s]</source>
        <translation>Velocity [%1/s]</translation>
    </message>
    <message>
        <source>Geophone</source>
        <translation>Geophone</translation>
    </message>
    <message>
        <source>Shot</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>Layer %1 — %2%3</source>
        <translation>Layer %1 — %2%3</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Layer %1</translation>
    </message>
    <message>
        <source>Legend: no entries available
(enable items in the properties panel)</source>
        <translation>Legend: no entries available
(enable items in the properties panel)</translation>
    </message>
    <message>
        <source>Spread geometry: no data available
(enable Geophones/Shots or check the current project)</source>
        <translation>Spread geometry: no data available
(enable Geophones/Shots or check the current project)</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>X [%1]</source>
        <translation>X [%1]</translation>
    </message>
    <message>
        <source>Z [%1]</source>
        <translation>Z [%1]</translation>
    </message>
    <message>
        <source>Continues on further page(s) when exported (%1 more rows)</source>
        <translation>Continues on further page(s) when exported (%1 more rows)</translation>
    </message>
    <message>
        <source>+%1 more (increase height/columns, or enable page splitting)</source>
        <translation>+%1 more (increase height/columns, or enable page splitting)</translation>
    </message>
    <message>
        <source>Nothing to export.</source>
        <translation>Nothing to export.</translation>
    </message>
    <message>
        <source>Unable to write %1</source>
        <translation>Unable to write %1</translation>
    </message>
    <message>
        <source>Image too large (%1 dpi)</source>
        <translation>Image too large (%1 dpi)</translation>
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
    <message>
        <source>Some lines of %1 hold no number and were skipped. The other lines were read.</source>
        <translation>Some lines of %1 hold no number and were skipped. The other lines were read.</translation>
    </message>
    <message>
        <source>... and %1 more lines.</source>
        <translation>... and %1 more lines.</translation>
    </message>
    <message>
        <source>Cannot load file </source>
        <translation>Cannot load file </translation>
    </message>
    <message>
        <source>: larger than %1 bytes.</source>
        <translation>: larger than %1 bytes.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>: more than %1 values.</source>
        <translation>: more than %1 values.</translation>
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
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Export Successful</source>
        <translation>Export Successful</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Exported to %1</translation>
    </message>
    <message>
        <source>Export Error</source>
        <translation>Export Error</translation>
    </message>
    <message>
        <source>The file %1 was not written: %2</source>
        <translation>The file %1 was not written: %2</translation>
    </message>
    <message>
        <source>Export Gridded Data</source>
        <translation>Export Gridded Data</translation>
    </message>
    <message>
        <source>Save gridded tomographic velocity in a text file (*.txt);;All Files (*)</source>
        <translation>Save gridded tomographic velocity in a text file (*.txt);;All Files (*)</translation>
    </message>
    <message>
        <source>Export in Geographic Coordinates</source>
        <translation>Export in Geographic Coordinates</translation>
    </message>
    <message>
        <source>Do you want to export the data in geographic coordinates?</source>
        <translation>Do you want to export the data in geographic coordinates?</translation>
    </message>
    <message>
        <source>Export average velocity</source>
        <translation>Export average velocity</translation>
    </message>
    <message>
        <source>Save vertical profile of velocity in a text file (*.txt);;All Files (*)</source>
        <translation>Save vertical profile of velocity in a text file (*.txt);;All Files (*)</translation>
    </message>
    <message>
        <source>No tomographic grid available to export.</source>
        <translation>No tomographic grid available to export.</translation>
    </message>
    <message>
        <source>Export Surfer 6 Binary Grid</source>
        <translation>Export Surfer 6 Binary Grid</translation>
    </message>
    <message>
        <source>Surfer 6 Binary Grid (*.grd)</source>
        <translation>Surfer 6 Binary Grid (*.grd)</translation>
    </message>
    <message>
        <source>Save TravelTimeExchange</source>
        <translation>Save TravelTimeExchange</translation>
    </message>
    <message>
        <source>Open Travel Time Exchange format (*.otte);;All Files (*)</source>
        <translation>Open Travel Time Exchange format (*.otte);;All Files (*)</translation>
    </message>
    <message>
        <source>Geographical coordinates are missing, data cannot be exported in KML format</source>
        <translation>Geographical coordinates are missing, data cannot be exported in KML format</translation>
    </message>
    <message>
        <source>Export Seismic Line to KML</source>
        <translation>Export Seismic Line to KML</translation>
    </message>
    <message>
        <source>KML (*.kml);;All Files (*)</source>
        <translation>KML (*.kml);;All Files (*)</translation>
    </message>
    <message>
        <source> Shots and Receivers </source>
        <translation> Shots and Receivers </translation>
    </message>
    <message>
        <source>Grid not available. Please create a grid before exporting KML.</source>
        <translation>Grid not available. Please create a grid before exporting KML.</translation>
    </message>
    <message>
        <source>There is no colour palette to colour the section with.</source>
        <translation>There is no colour palette to colour the section with.</translation>
    </message>
    <message>
        <source>Export Tomography to KML</source>
        <translation>Export Tomography to KML</translation>
    </message>
    <message>
        <source> Profile</source>
        <translation> Profile</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Portable Document Format (*.pdf);;All Files (*)</source>
        <translation>Portable Document Format (*.pdf);;All Files (*)</translation>
    </message>
    <message>
        <source>Save ODT</source>
        <translation>Save ODT</translation>
    </message>
    <message>
        <source>Open document format (*.odt);;All Files (*)</source>
        <translation>Open document format (*.odt);;All Files (*)</translation>
    </message>
</context>
<context>
    <name>MyTableWidget</name>
    <message>
        <source>Column Limit Exceeded</source>
        <translation>Column Limit Exceeded</translation>
    </message>
    <message>
        <source>The total number of columns in the model exceeds the limit.</source>
        <translation>The total number of columns in the model exceeds the limit.</translation>
    </message>
    <message>
        <source>Row Limit Exceeded</source>
        <translation>Row Limit Exceeded</translation>
    </message>
    <message>
        <source>The pasted block has more lines than the table has rows below the current cell. Nothing was pasted.</source>
        <translation>The pasted block has more lines than the table has rows below the current cell. Nothing was pasted.</translation>
    </message>
    <message>
        <source>Paste Refused</source>
        <translation>Paste Refused</translation>
    </message>
    <message>
        <source>The pasted block covers cells of geophones that are not on the spread of their shot. Nothing was pasted.</source>
        <translation>The pasted block covers cells of geophones that are not on the spread of their shot. Nothing was pasted.</translation>
    </message>
</context>
<context>
    <name>traveltimes_table_Dialog</name>
    <message>
        <source>Traveltimes table dialog</source>
        <translation>Traveltimes table dialog</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Load...</translation>
    </message>
    <message>
        <source>Load travel times from file</source>
        <translation>Load travel times from file</translation>
    </message>
    <message>
        <source>CSV format (*.csv);;All files (*.*)</source>
        <translation>CSV format (*.csv);;All files (*.*)</translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation>Error Message</translation>
    </message>
    <message>
        <source>Invalid traveltimes file. </source>
        <translation>Invalid traveltimes file. </translation>
    </message>
    <message>
        <source>Invalid travel time</source>
        <translation>Invalid travel time</translation>
    </message>
    <message>
        <source>The cell of geophone row %1, shot %2 holds &quot;%3&quot;, which is not a number of milliseconds. Correct it or write -2 for no pick.</source>
        <translation>The cell of geophone row %1, shot %2 holds &quot;%3&quot;, which is not a number of milliseconds. Correct it or write -2 for no pick.</translation>
    </message>
</context>
<context>
    <name>ExportGridDialog</name>
    <message>
        <source>Export Grid - Select Data Type</source>
        <translation>Export Grid - Select Data Type</translation>
    </message>
    <message>
        <source>Select data type to export:</source>
        <translation>Select data type to export:</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>Attenuation</source>
        <translation>Attenuation</translation>
    </message>
    <message>
        <source>Q-Factor</source>
        <translation>Q-Factor</translation>
    </message>
</context>
<context>
    <name>ReportContentsDialog</name>
    <message>
        <source>Set images to be included in the document</source>
        <translation>Set images to be included in the document</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Travel times</translation>
    </message>
    <message>
        <source>Traces</source>
        <translation>Traces</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Profile with rays</source>
        <translation>Profile with rays</translation>
    </message>
    <message>
        <source>Profile with rays + vertical gradient</source>
        <translation>Profile with rays + vertical gradient</translation>
    </message>
    <message>
        <source>Profile with rays + laplacian gradient</source>
        <translation>Profile with rays + laplacian gradient</translation>
    </message>
    <message>
        <source>Profile with vertical gradient</source>
        <translation>Profile with vertical gradient</translation>
    </message>
    <message>
        <source>Profile with laplacian gradient</source>
        <translation>Profile with laplacian gradient</translation>
    </message>
    <message>
        <source>Profile with isolines</source>
        <translation>Profile with isolines</translation>
    </message>
    <message>
        <source>Profile with filled isolines</source>
        <translation>Profile with filled isolines</translation>
    </message>
    <message>
        <source>Profile with isolines + vertical gradient</source>
        <translation>Profile with isolines + vertical gradient</translation>
    </message>
    <message>
        <source>Profile with isolines + laplacian gradient</source>
        <translation>Profile with isolines + laplacian gradient</translation>
    </message>
</context>
<context>
    <name>ProjectReport</name>
    <message>
        <source>Quovera - Seismic Tomography Report</source>
        <translation>Quovera - Seismic Tomography Report</translation>
    </message>
    <message>
        <source>Project:</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>Shot %1</source>
        <translation>Shot %1</translation>
    </message>
    <message>
        <source>Seismic Traces:</source>
        <translation>Seismic Traces:</translation>
    </message>
    <message>
        <source>Travel Times Diagram</source>
        <translation>Travel Times Diagram</translation>
    </message>
    <message>
        <source>Velocity Profile</source>
        <translation>Velocity Profile</translation>
    </message>
    <message>
        <source>Velocity Profile with Ray Paths</source>
        <translation>Velocity Profile with Ray Paths</translation>
    </message>
    <message>
        <source>Vertical Gradient with Ray Paths</source>
        <translation>Vertical Gradient with Ray Paths</translation>
    </message>
    <message>
        <source>Laplacian Gradient with Ray Paths</source>
        <translation>Laplacian Gradient with Ray Paths</translation>
    </message>
    <message>
        <source>Vertical Gradient Profile</source>
        <translation>Vertical Gradient Profile</translation>
    </message>
    <message>
        <source>Laplacian Gradient Profile</source>
        <translation>Laplacian Gradient Profile</translation>
    </message>
    <message>
        <source>Velocity Profile with Isolines</source>
        <translation>Velocity Profile with Isolines</translation>
    </message>
    <message>
        <source>Velocity Profile with Filled Isolines</source>
        <translation>Velocity Profile with Filled Isolines</translation>
    </message>
    <message>
        <source>Vertical Gradient with Isolines</source>
        <translation>Vertical Gradient with Isolines</translation>
    </message>
    <message>
        <source>Laplacian Gradient with Isolines</source>
        <translation>Laplacian Gradient with Isolines</translation>
    </message>
    <message>
        <source>Seismic Traces - Shot %1</source>
        <translation>Seismic Traces - Shot %1</translation>
    </message>
    <message>
        <source>Geophone Data and Travel Times</source>
        <translation>Geophone Data and Travel Times</translation>
    </message>
    <message>
        <source>ID:geophone#</source>
        <translation>ID:geophone#</translation>
    </message>
    <message>
        <source>X %1</source>
        <translation>X %1</translation>
    </message>
    <message>
        <source>Z %1</source>
        <translation>Z %1</translation>
    </message>
    <message>
        <source>(Meas./Calc.)</source>
        <translation>(Meas./Calc.)</translation>
    </message>
    <message>
        <source>Geophones:</source>
        <translation>Geophones:</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>Easting</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>Northing</translation>
    </message>
    <message>
        <source>First:</source>
        <translation>First:</translation>
    </message>
    <message>
        <source>Last:</source>
        <translation>Last:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Elevation</translation>
    </message>
    <message>
        <source>Observed TravelTime / Computed TravelTime</source>
        <translation>Observed TravelTime / Computed TravelTime</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Writing the report...</source>
        <translation>Writing the report...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Report stopped</source>
        <translation>Report stopped</translation>
    </message>
    <message>
        <source>The report was stopped; no file was written.</source>
        <translation>The report was stopped; no file was written.</translation>
    </message>
    <message>
        <source>Export Incomplete</source>
        <translation>Export Incomplete</translation>
    </message>
    <message>
        <source>Exported to %1, but these pictures could not be drawn and show an empty frame:
%2</source>
        <translation>Exported to %1, but these pictures could not be drawn and show an empty frame:
%2</translation>
    </message>
    <message>
        <source>the section could not be rendered.</source>
        <translation>the section could not be rendered.</translation>
    </message>
</context>
<context>
    <name>BoreholeTableReader</name>
    <message>
        <source>File %1 is too large to be imported</source>
        <translation>File %1 is too large to be imported</translation>
    </message>
    <message>
        <source>Row %1 of %2 holds more than %3 cells</source>
        <translation>Row %1 of %2 holds more than %3 cells</translation>
    </message>
    <message>
        <source>File %1 holds more cells than can be imported</source>
        <translation>File %1 holds more cells than can be imported</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>File %1 is empty</source>
        <translation>File %1 is empty</translation>
    </message>
    <message>
        <source>Cannot open %1 as an archive</source>
        <translation>Cannot open %1 as an archive</translation>
    </message>
    <message>
        <source>Entry %1 not found in %2</source>
        <translation>Entry %1 not found in %2</translation>
    </message>
    <message>
        <source>Entry %1 in %2 is too large to be read</source>
        <translation>Entry %1 in %2 is too large to be read</translation>
    </message>
    <message>
        <source>Cannot read %1 from %2</source>
        <translation>Cannot read %1 from %2</translation>
    </message>
    <message>
        <source>Error while reading %1 from %2</source>
        <translation>Error while reading %1 from %2</translation>
    </message>
    <message>
        <source>No worksheet found in %1</source>
        <translation>No worksheet found in %1</translation>
    </message>
    <message>
        <source>Cell reference %1 in %2 lies beyond the last column</source>
        <translation>Cell reference %1 in %2 lies beyond the last column</translation>
    </message>
    <message>
        <source>Invalid XLSX content in %1: %2</source>
        <translation>Invalid XLSX content in %1: %2</translation>
    </message>
    <message>
        <source>File %1 contains no data</source>
        <translation>File %1 contains no data</translation>
    </message>
    <message>
        <source>Invalid ODS content in %1: %2</source>
        <translation>Invalid ODS content in %1: %2</translation>
    </message>
    <message>
        <source>File %1 starts as Unicode text but is not readable as such</source>
        <translation>File %1 starts as Unicode text but is not readable as such</translation>
    </message>
    <message>
        <source>the system&apos;s 8-bit encoding</source>
        <translation>the system&apos;s 8-bit encoding</translation>
    </message>
</context>
<context>
    <name>Ags4Reader</name>
    <message>
        <source>Column %1 of group %2 is in %3, which is not a length unit: its values were left out.</source>
        <translation>Column %1 of group %2 is in %3, which is not a length unit: its values were left out.</translation>
    </message>
    <message>
        <source>%1 is not a valid AGS4 file (no GROUP records found)</source>
        <translation>%1 is not a valid AGS4 file (no GROUP records found)</translation>
    </message>
    <message>
        <source>%1 rows of group %2 give a depth above ground level (below 0): they were left out.</source>
        <translation>%1 rows of group %2 give a depth above ground level (below 0): they were left out.</translation>
    </message>
</context>
<context>
    <name>BoreholeExport</name>
    <message>
        <source>Cannot write file %1</source>
        <translation>Cannot write file %1</translation>
    </message>
</context>
<context>
    <name>BoreholeManagerDialog</name>
    <message>
        <source>Layer %1: the top (%2 m) is above the collar.</source>
        <translation>Layer %1: the top (%2 m) is above the collar.</translation>
    </message>
    <message>
        <source>Layer %1: the base (%2 m) is above the collar.</source>
        <translation>Layer %1: the base (%2 m) is above the collar.</translation>
    </message>
    <message>
        <source>Layer %1: the base (%2 m) is above the top (%3 m).</source>
        <translation>Layer %1: the base (%2 m) is above the top (%3 m).</translation>
    </message>
    <message>
        <source>Layer %1 (%2 - %3 m) overlaps layer %4 (%5 - %6 m) by %7 m.</source>
        <translation>Layer %1 (%2 - %3 m) overlaps layer %4 (%5 - %6 m) by %7 m.</translation>
    </message>
    <message>
        <source>Boreholes</source>
        <translation>Boreholes</translation>
    </message>
    <message>
        <source>Add borehole</source>
        <translation>Add borehole</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Create a copy of the selected borehole, with its layers and logs</source>
        <translation>Create a copy of the selected borehole, with its layers and logs</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Borehole</source>
        <translation>Borehole</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>X (m):</source>
        <translation>X (m):</translation>
    </message>
    <message>
        <source>Elevation (m):</source>
        <translation>Elevation (m):</translation>
    </message>
    <message>
        <source>Depth (m):</source>
        <translation>Depth (m):</translation>
    </message>
    <message>
        <source>Width (m):</source>
        <translation>Width (m):</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Show stratigraphy legend</source>
        <translation>Show stratigraphy legend</translation>
    </message>
    <message>
        <source>Top (m)</source>
        <translation>Top (m)</translation>
    </message>
    <message>
        <source>Base (m)</source>
        <translation>Base (m)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>Add layer</source>
        <translation>Add layer</translation>
    </message>
    <message>
        <source>Remove layer</source>
        <translation>Remove layer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Copy the selected layers (Ctrl+C)</source>
        <translation>Copy the selected layers (Ctrl+C)</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Append layers copied from another borehole, or a table (top, base, description) copied from a spreadsheet (Ctrl+V)</source>
        <translation>Append layers copied from another borehole, or a table (top, base, description) copied from a spreadsheet (Ctrl+V)</translation>
    </message>
    <message>
        <source>Stratigraphy</source>
        <translation>Stratigraphy</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Width (m)</source>
        <translation>Width (m)</translation>
    </message>
    <message>
        <source>Full scale</source>
        <translation>Full scale</translation>
    </message>
    <message>
        <source>Bar spacing (m)</source>
        <translation>Bar spacing (m)</translation>
    </message>
    <message>
        <source>Thickness of the histogram bars. Leave &quot;auto&quot; (or 0) to use the regular sample spacing, e.g. 0.15 m for the SPT increments.</source>
        <translation>Thickness of the histogram bars. Leave &quot;auto&quot; (or 0) to use the regular sample spacing, e.g. 0.15 m for the SPT increments.</translation>
    </message>
    <message>
        <source>Add log</source>
        <translation>Add log</translation>
    </message>
    <message>
        <source>Edit samples...</source>
        <translation>Edit samples...</translation>
    </message>
    <message>
        <source>Remove log</source>
        <translation>Remove log</translation>
    </message>
    <message>
        <source>Copy log</source>
        <translation>Copy log</translation>
    </message>
    <message>
        <source>Copy the selected logs, with their samples (Ctrl+C)</source>
        <translation>Copy the selected logs, with their samples (Ctrl+C)</translation>
    </message>
    <message>
        <source>Paste log</source>
        <translation>Paste log</translation>
    </message>
    <message>
        <source>Add logs copied from another borehole, or a table (depth, value1, value2, ...) copied from a spreadsheet (Ctrl+V)</source>
        <translation>Add logs copied from another borehole, or a table (depth, value1, value2, ...) copied from a spreadsheet (Ctrl+V)</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
    <message>
        <source>Double-click a color cell to change it. Full scale 0 means autoscale.</source>
        <translation>Double-click a color cell to change it. Full scale 0 means autoscale.</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>Layer color</source>
        <translation>Layer color</translation>
    </message>
    <message>
        <source>Log color</source>
        <translation>Log color</translation>
    </message>
    <message>
        <source>Conflicting intervals:</source>
        <translation>Conflicting intervals:</translation>
    </message>
    <message>
        <source>This borehole has conflicting stratigraphic intervals.</source>
        <translation>This borehole has conflicting stratigraphic intervals.</translation>
    </message>
    <message>
        <source>Borehole &quot;%1&quot;:</source>
        <translation>Borehole &quot;%1&quot;:</translation>
    </message>
    <message>
        <source>Conflicting intervals</source>
        <translation>Conflicting intervals</translation>
    </message>
    <message>
        <source>Some stratigraphic intervals overlap.</source>
        <translation>Some stratigraphic intervals overlap.</translation>
    </message>
    <message>
        <source>The overlapping layers will be drawn one on top of the other. Do you want to keep them and continue?</source>
        <translation>The overlapping layers will be drawn one on top of the other. Do you want to keep them and continue?</translation>
    </message>
    <message>
        <source>Keep and continue</source>
        <translation>Keep and continue</translation>
    </message>
    <message>
        <source>Go back and fix</source>
        <translation>Go back and fix</translation>
    </message>
    <message>
        <source>Remove borehole</source>
        <translation>Remove borehole</translation>
    </message>
    <message>
        <source>Remove borehole %1?</source>
        <translation>Remove borehole %1?</translation>
    </message>
    <message>
        <source>Export boreholes</source>
        <translation>Export boreholes</translation>
    </message>
    <message>
        <source>CSV table (*.csv);;AGS4 geotechnical file (*.ags)</source>
        <translation>CSV table (*.csv);;AGS4 geotechnical file (*.ags)</translation>
    </message>
    <message>
        <source>Log samples - %1</source>
        <translation>Log samples - %1</translation>
    </message>
    <message>
        <source>Depth (m)</source>
        <translation>Depth (m)</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Add sample</source>
        <translation>Add sample</translation>
    </message>
    <message>
        <source>Remove sample</source>
        <translation>Remove sample</translation>
    </message>
    <message>
        <source>Sort by depth</source>
        <translation>Sort by depth</translation>
    </message>
    <message>
        <source>Paste depth / value rows copied from a spreadsheet (Ctrl+V)</source>
        <translation>Paste depth / value rows copied from a spreadsheet (Ctrl+V)</translation>
    </message>
    <message>
        <source>Paste layers</source>
        <translation>Paste layers</translation>
    </message>
    <message>
        <source>The clipboard does not contain layers. Copy layers from another borehole, or a table with the columns top, base and description.</source>
        <translation>The clipboard does not contain layers. Copy layers from another borehole, or a table with the columns top, base and description.</translation>
    </message>
    <message>
        <source>Paste logs</source>
        <translation>Paste logs</translation>
    </message>
    <message>
        <source>The clipboard does not contain logs. Copy logs from another borehole, or a table with the depth in the first column and one column of values for each log.</source>
        <translation>The clipboard does not contain logs. Copy logs from another borehole, or a table with the depth in the first column and one column of values for each log.</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Dots</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Cross</translation>
    </message>
    <message>
        <source>Diagonal /</source>
        <translation>Diagonal /</translation>
    </message>
    <message>
        <source>Diagonal \</source>
        <translation>Diagonal \</translation>
    </message>
    <message>
        <source>Diagonal cross</source>
        <translation>Diagonal cross</translation>
    </message>
    <message>
        <source>An AGS4 file holds SPT blow counts and cone resistances only. These logs were not written:
%1</source>
        <translation>An AGS4 file holds SPT blow counts and cone resistances only. These logs were not written:
%1</translation>
    </message>
    <message>
        <source>Log samples</source>
        <translation>Log samples</translation>
    </message>
    <message>
        <source>Row %1: depth &quot;%2&quot;, value &quot;%3&quot;</source>
        <translation>Row %1: depth &quot;%2&quot;, value &quot;%3&quot;</translation>
    </message>
    <message>
        <source>These rows were left out, their depth or value is not a number or the depth is negative:
%1</source>
        <translation>These rows were left out, their depth or value is not a number or the depth is negative:
%1</translation>
    </message>
</context>
<context>
    <name>BoreholePlotRenderer</name>
    <message>
        <source>Layer %1</source>
        <translation>Layer %1</translation>
    </message>
    <message>
        <source>Log %1</source>
        <translation>Log %1</translation>
    </message>
</context>
<context>
    <name>BoreholeImportDialog</name>
    <message>
        <source>Import boreholes</source>
        <translation>Import boreholes</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Select a CSV, XLSX, ODS or AGS4 file...</source>
        <translation>Select a CSV, XLSX, ODS or AGS4 file...</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Data content:</source>
        <translation>Data content:</translation>
    </message>
    <message>
        <source>Stratigraphy layers</source>
        <translation>Stratigraphy layers</translation>
    </message>
    <message>
        <source>Numeric log (SPT, CPT, MASW...)</source>
        <translation>Numeric log (SPT, CPT, MASW...)</translation>
    </message>
    <message>
        <source>Delimiter:</source>
        <translation>Delimiter:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Semicolon ;</source>
        <translation>Semicolon ;</translation>
    </message>
    <message>
        <source>Comma ,</source>
        <translation>Comma ,</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>First row is a header</source>
        <translation>First row is a header</translation>
    </message>
    <message>
        <source>Column mapping</source>
        <translation>Column mapping</translation>
    </message>
    <message>
        <source>Borehole ID:</source>
        <translation>Borehole ID:</translation>
    </message>
    <message>
        <source>X on profile:</source>
        <translation>X on profile:</translation>
    </message>
    <message>
        <source>Collar elevation:</source>
        <translation>Collar elevation:</translation>
    </message>
    <message>
        <source>Layer top depth:</source>
        <translation>Layer top depth:</translation>
    </message>
    <message>
        <source>Layer base depth:</source>
        <translation>Layer base depth:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Sample depth:</source>
        <translation>Sample depth:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Log properties</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Plot as:</source>
        <translation>Plot as:</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Positioning</source>
        <translation>Positioning</translation>
    </message>
    <message>
        <source>Default ID:</source>
        <translation>Default ID:</translation>
    </message>
    <message>
        <source>Borehole name used when no ID column is mapped</source>
        <translation>Borehole name used when no ID column is mapped</translation>
    </message>
    <message>
        <source>Default X (m):</source>
        <translation>Default X (m):</translation>
    </message>
    <message>
        <source>Position along the profile used when no X column is mapped</source>
        <translation>Position along the profile used when no X column is mapped</translation>
    </message>
    <message>
        <source>Collar elevation from profile topography</source>
        <translation>Collar elevation from profile topography</translation>
    </message>
    <message>
        <source>AGS4 does not carry the position along the seismic profile: set the X coordinate of each borehole in the table below. Uncheck the boreholes you do not want to import.</source>
        <translation>AGS4 does not carry the position along the seismic profile: set the X coordinate of each borehole in the table below. Uncheck the boreholes you do not want to import.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>X on profile (m)</source>
        <translation>X on profile (m)</translation>
    </message>
    <message>
        <source>Elevation (m)</source>
        <translation>Elevation (m)</translation>
    </message>
    <message>
        <source>Depth (m)</source>
        <translation>Depth (m)</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Borehole data (*.csv *.txt *.xlsx *.ods *.ags);;CSV files (*.csv *.txt);;Spreadsheets (*.xlsx *.ods);;AGS4 files (*.ags);;All files (*)</source>
        <translation>Borehole data (*.csv *.txt *.xlsx *.ods *.ags);;CSV files (*.csv *.txt);;Spreadsheets (*.xlsx *.ods);;AGS4 files (*.ags);;All files (*)</translation>
    </message>
    <message>
        <source>No borehole found in the AGS4 file (missing LOCA/GEOL/ISPT/SCPT groups)</source>
        <translation>No borehole found in the AGS4 file (missing LOCA/GEOL/ISPT/SCPT groups)</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>- none -</source>
        <translation>- none -</translation>
    </message>
    <message>
        <source>%1 layers</source>
        <translation>%1 layers</translation>
    </message>
    <message>
        <source>, %1</source>
        <translation>, %1</translation>
    </message>
    <message>
        <source>No borehole could be built from the selected file.</source>
        <translation>No borehole could be built from the selected file.</translation>
    </message>
    <message>
        <source>Select a file to import first.</source>
        <translation>Select a file to import first.</translation>
    </message>
    <message>
        <source>Numeric log import requires the sample depth and value columns.

If the file contains stratigraphy layers (top/base depth), set &quot;Data content&quot; to &quot;Stratigraphy layers&quot; instead.</source>
        <translation>Numeric log import requires the sample depth and value columns.

If the file contains stratigraphy layers (top/base depth), set &quot;Data content&quot; to &quot;Stratigraphy layers&quot; instead.</translation>
    </message>
    <message>
        <source>Stratigraphy import requires the layer top and base depth columns.

If the file contains a vertical test (only depth and value, e.g. SPT blow counts), set &quot;Data content&quot; to &quot;Numeric log&quot; instead.</source>
        <translation>Stratigraphy import requires the layer top and base depth columns.

If the file contains a vertical test (only depth and value, e.g. SPT blow counts), set &quot;Data content&quot; to &quot;Numeric log&quot; instead.</translation>
    </message>
    <message>
        <source>Select an AGS4 file to import first.</source>
        <translation>Select an AGS4 file to import first.</translation>
    </message>
    <message>
        <source>No borehole selected for import.</source>
        <translation>No borehole selected for import.</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Import boreholes</source>
        <translation>Import boreholes</translation>
    </message>
    <message>
        <source>Boreholes</source>
        <translation>Boreholes</translation>
    </message>
</context>
<context>
    <name>doFilteringDialog</name>
    <message>
        <source>Low-pass cutoff frequency must be at least %1 Hz at this sample rate (%2 Hz): a lower cutoff cannot be designed accurately.</source>
        <translation>Low-pass cutoff frequency must be at least %1 Hz at this sample rate (%2 Hz): a lower cutoff cannot be designed accurately.</translation>
    </message>
    <message>
        <source>High-pass cutoff frequency must be at least %1 Hz at this sample rate (%2 Hz): a lower cutoff cannot be designed accurately.</source>
        <translation>High-pass cutoff frequency must be at least %1 Hz at this sample rate (%2 Hz): a lower cutoff cannot be designed accurately.</translation>
    </message>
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
        <source>Filtering failed: %1</source>
        <translation>Filtering failed: %1</translation>
    </message>
</context>
<context>
    <name>printlayout::PrintLayoutEditor</name>
    <message>
        <source>Print layout editor</source>
        <translation>Print layout editor</translation>
    </message>
    <message>
        <source>Repeated from another page. Delete hides it on this page only; edit it from its own page or here — it is the same element everywhere.</source>
        <translation>Repeated from another page. Delete hides it on this page only; edit it from its own page or here — it is the same element everywhere.</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>No warnings.</source>
        <translation>No warnings.</translation>
    </message>
    <message>
        <source>Not enough memory to keep an undo step: this edit cannot be undone.</source>
        <translation>Not enough memory to keep an undo step: this edit cannot be undone.</translation>
    </message>
    <message>
        <source>Page setup is not available yet.</source>
        <translation>Page setup is not available yet.</translation>
    </message>
    <message>
        <source>Export is not available yet.</source>
        <translation>Export is not available yet.</translation>
    </message>
    <message>
        <source>Templates are not available yet.</source>
        <translation>Templates are not available yet.</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>+ Page</source>
        <translation>+ Page</translation>
    </message>
    <message>
        <source>Add a new blank page</source>
        <translation>Add a new blank page</translation>
    </message>
    <message>
        <source>+ Traces</source>
        <translation>+ Traces</translation>
    </message>
    <message>
        <source>Add a page that replicates one shot per page</source>
        <translation>Add a page that replicates one shot per page</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Duplicate the current page</source>
        <translation>Duplicate the current page</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Drag to move, use the handles to resize; Ctrl+wheel or pinch zooms; Space+drag or middle button pans. Data elements refresh from the current project.</source>
        <translation>Drag to move, use the handles to resize; Ctrl+wheel or pinch zooms; Space+drag or middle button pans. Data elements refresh from the current project.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Export page...</source>
        <translation>&amp;Export page...</translation>
    </message>
    <message>
        <source>Export page</source>
        <translation>Export page</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>Insert: %1</source>
        <translation>Insert: %1</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>D&amp;uplicate element</source>
        <translation>D&amp;uplicate element</translation>
    </message>
    <message>
        <source>Duplicate element</source>
        <translation>Duplicate element</translation>
    </message>
    <message>
        <source>&amp;Delete element</source>
        <translation>&amp;Delete element</translation>
    </message>
    <message>
        <source>Delete element</source>
        <translation>Delete element</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Bring &amp;forward</source>
        <translation>Bring &amp;forward</translation>
    </message>
    <message>
        <source>Bring forward</source>
        <translation>Bring forward</translation>
    </message>
    <message>
        <source>Send &amp;backward</source>
        <translation>Send &amp;backward</translation>
    </message>
    <message>
        <source>Send backward</source>
        <translation>Send backward</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>&amp;Arrange</translation>
    </message>
    <message>
        <source>Align &amp;left</source>
        <translation>Align &amp;left</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>Align &amp;horizontal center</source>
        <translation>Align &amp;horizontal center</translation>
    </message>
    <message>
        <source>Align horizontal center</source>
        <translation>Align horizontal center</translation>
    </message>
    <message>
        <source>Align &amp;right</source>
        <translation>Align &amp;right</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>Align &amp;top</source>
        <translation>Align &amp;top</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>Align top</translation>
    </message>
    <message>
        <source>Align &amp;vertical center</source>
        <translation>Align &amp;vertical center</translation>
    </message>
    <message>
        <source>Align vertical center</source>
        <translation>Align vertical center</translation>
    </message>
    <message>
        <source>Align &amp;bottom</source>
        <translation>Align &amp;bottom</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>Align bottom</translation>
    </message>
    <message>
        <source>Distribute hori&amp;zontally</source>
        <translation>Distribute hori&amp;zontally</translation>
    </message>
    <message>
        <source>Distribute horizontally (3+ elements)</source>
        <translation>Distribute horizontally (3+ elements)</translation>
    </message>
    <message>
        <source>Distribute verti&amp;cally</source>
        <translation>Distribute verti&amp;cally</translation>
    </message>
    <message>
        <source>Distribute vertically (3+ elements)</source>
        <translation>Distribute vertically (3+ elements)</translation>
    </message>
    <message>
        <source>Match &amp;width</source>
        <translation>Match &amp;width</translation>
    </message>
    <message>
        <source>Match hei&amp;ght</source>
        <translation>Match hei&amp;ght</translation>
    </message>
    <message>
        <source>Match &amp;size</source>
        <translation>Match &amp;size</translation>
    </message>
    <message>
        <source>&amp;Page</source>
        <translation>&amp;Page</translation>
    </message>
    <message>
        <source>Page &amp;setup...</source>
        <translation>Page &amp;setup...</translation>
    </message>
    <message>
        <source>Page setup (size, orientation, margins)</source>
        <translation>Page setup (size, orientation, margins)</translation>
    </message>
    <message>
        <source>&amp;Add page</source>
        <translation>&amp;Add page</translation>
    </message>
    <message>
        <source>Add page</source>
        <translation>Add page</translation>
    </message>
    <message>
        <source>Add &amp;traces page (one shot per page)</source>
        <translation>Add &amp;traces page (one shot per page)</translation>
    </message>
    <message>
        <source>Add traces page (one shot per page)</source>
        <translation>Add traces page (one shot per page)</translation>
    </message>
    <message>
        <source>D&amp;uplicate page</source>
        <translation>D&amp;uplicate page</translation>
    </message>
    <message>
        <source>Duplicate page</source>
        <translation>Duplicate page</translation>
    </message>
    <message>
        <source>&amp;Rename page...</source>
        <translation>&amp;Rename page...</translation>
    </message>
    <message>
        <source>Rename page</source>
        <translation>Rename page</translation>
    </message>
    <message>
        <source>&amp;Delete page</source>
        <translation>&amp;Delete page</translation>
    </message>
    <message>
        <source>Delete page</source>
        <translation>Delete page</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+wheel / pinch)</source>
        <translation>Zoom in (Ctrl+wheel / pinch)</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>&amp;Fit page</source>
        <translation>&amp;Fit page</translation>
    </message>
    <message>
        <source>Fit whole page in the window</source>
        <translation>Fit whole page in the window</translation>
    </message>
    <message>
        <source>Fit &amp;width</source>
        <translation>Fit &amp;width</translation>
    </message>
    <message>
        <source>Fit page width</source>
        <translation>Fit page width</translation>
    </message>
    <message>
        <source>Zoom to &amp;selection</source>
        <translation>Zoom to &amp;selection</translation>
    </message>
    <message>
        <source>Zoom to the selected elements</source>
        <translation>Zoom to the selected elements</translation>
    </message>
    <message>
        <source>&amp;Actual size (100%)</source>
        <translation>&amp;Actual size (100%)</translation>
    </message>
    <message>
        <source>Actual size (100%, real paper size on screen)</source>
        <translation>Actual size (100%, real paper size on screen)</translation>
    </message>
    <message>
        <source>&amp;Pan tool (Space / middle button)</source>
        <translation>&amp;Pan tool (Space / middle button)</translation>
    </message>
    <message>
        <source>Pan tool: drag to move the view (or hold Space / middle button)</source>
        <translation>Pan tool: drag to move the view (or hold Space / middle button)</translation>
    </message>
    <message>
        <source>Show &amp;rulers</source>
        <translation>Show &amp;rulers</translation>
    </message>
    <message>
        <source>Show / hide rulers</source>
        <translation>Show / hide rulers</translation>
    </message>
    <message>
        <source>&amp;Templates</source>
        <translation>&amp;Templates</translation>
    </message>
    <message>
        <source>&amp;Save as template...</source>
        <translation>&amp;Save as template...</translation>
    </message>
    <message>
        <source>&amp;Manage templates...</source>
        <translation>&amp;Manage templates...</translation>
    </message>
    <message>
        <source>Zoom level: pick one or type a percentage</source>
        <translation>Zoom level: pick one or type a percentage</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>Fit page</translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation>Fit width</translation>
    </message>
    <message>
        <source>File &amp;&amp; Edit</source>
        <translation>File &amp;&amp; Edit</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Insert data</source>
        <translation>Insert data</translation>
    </message>
    <message>
        <source>Insert annotations</source>
        <translation>Insert annotations</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Arrange</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>RMSE</source>
        <translation>RMSE</translation>
    </message>
    <message>
        <source>Title — ${project.title}</source>
        <translation>Title — ${project.title}</translation>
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
        <source>Tomographic Profile — ${project.title}</source>
        <translation>Tomographic Profile — ${project.title}</translation>
    </message>
    <message>
        <source>Select at least three elements to distribute.</source>
        <translation>Select at least three elements to distribute.</translation>
    </message>
    <message>
        <source>Select at least two elements to match sizes.</source>
        <translation>Select at least two elements to match sizes.</translation>
    </message>
    <message>
        <source>Traces page</source>
        <translation>Traces page</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Shot ${shot.index} / ${shot.count} — ${project.title}</source>
        <translation>Shot ${shot.index} / ${shot.count} — ${project.title}</translation>
    </message>
    <message>
        <source>A layout must keep at least one page.</source>
        <translation>A layout must keep at least one page.</translation>
    </message>
    <message>
        <source>Delete the current page and all its elements?</source>
        <translation>Delete the current page and all its elements?</translation>
    </message>
    <message>
        <source>Select an element to zoom to it.</source>
        <translation>Select an element to zoom to it.</translation>
    </message>
</context>
<context>
    <name>printlayout::LayoutPropertiesPanel</name>
    <message>
        <source>Select an element to edit its properties.</source>
        <translation>Select an element to edit its properties.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unable to prepare %1</source>
        <translation>Unable to prepare %1</translation>
    </message>
    <message>
        <source>Unable to add %1 to archive</source>
        <translation>Unable to add %1 to archive</translation>
    </message>
    <message>
        <source>Unable to create %1</source>
        <translation>Unable to create %1</translation>
    </message>
    <message>
        <source>Page %1 (%2 x %3 mm) is larger than Word allows and was scaled to %4%.</source>
        <translation>Page %1 (%2 x %3 mm) is larger than Word allows and was scaled to %4%.</translation>
    </message>
</context>
<context>
    <name>SectionExport</name>
    <message>
        <source>There is no velocity section to export: build the grid first.</source>
        <translation>There is no velocity section to export: build the grid first.</translation>
    </message>
    <message>
        <source>No display is available to render the section.</source>
        <translation>No display is available to render the section.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Cannot encode the picture for %1.</source>
        <translation>Cannot encode the picture for %1.</translation>
    </message>
    <message>
        <source>The section could not be rendered.</source>
        <translation>The section could not be rendered.</translation>
    </message>
</context>
<context>
    <name>vtkViewer</name>
    <message>
        <source>Tomographic Profile</source>
        <translation>Tomographic Profile</translation>
    </message>
</context>
<context>
    <name>ImageSetExport</name>
    <message>
        <source>There is no shot %1.</source>
        <translation>There is no shot %1.</translation>
    </message>
    <message>
        <source>Shot %1 has no traces to draw.</source>
        <translation>Shot %1 has no traces to draw.</translation>
    </message>
    <message>
        <source>There is no velocity section to export: build the grid first.</source>
        <translation>There is no velocity section to export: build the grid first.</translation>
    </message>
</context>
<context>
    <name>selectExport</name>
    <message>
        <source>Export Images</source>
        <translation>Export Images</translation>
    </message>
    <message>
        <source>File Basename: </source>
        <translation>File Basename: </translation>
    </message>
    <message>
        <source>Background Color:</source>
        <translation>Background Color:</translation>
    </message>
    <message>
        <source>Equidistant palette labels</source>
        <translation>Equidistant palette labels</translation>
    </message>
    <message>
        <source>Horizontal color bar</source>
        <translation>Horizontal color bar</translation>
    </message>
    <message>
        <source>Font scaling factor:</source>
        <translation>Font scaling factor:</translation>
    </message>
    <message>
        <source>Font scale: values greater than 1 -&gt; larger font</source>
        <translation>Font scale: values greater than 1 -&gt; larger font</translation>
    </message>
    <message>
        <source>Use new image rendering engine</source>
        <translation>Use new image rendering engine</translation>
    </message>
    <message>
        <source>Quovera uses a graphical engine based on user hardware. The new engine tries to maximize the size of the profile.</source>
        <translation>Quovera uses a graphical engine based on user hardware. The new engine tries to maximize the size of the profile.</translation>
    </message>
    <message>
        <source>Number of isolines labels: </source>
        <translation>Number of isolines labels: </translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Less</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Plots to be exported:    </source>
        <translation>Plots to be exported:    </translation>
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
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Profile with laplacian gradient</source>
        <translation>Profile with laplacian gradient</translation>
    </message>
    <message>
        <source>Profile with vertical gradient</source>
        <translation>Profile with vertical gradient</translation>
    </message>
    <message>
        <source>Profile with rays + vertical gradient</source>
        <translation>Profile with rays + vertical gradient</translation>
    </message>
    <message>
        <source>Profile with rays</source>
        <translation>Profile with rays</translation>
    </message>
    <message>
        <source>Profile with rays + laplacian gradient</source>
        <translation>Profile with rays + laplacian gradient</translation>
    </message>
    <message>
        <source>Profile with isolines + vertical gradient</source>
        <translation>Profile with isolines + vertical gradient</translation>
    </message>
    <message>
        <source>Profile with isolines</source>
        <translation>Profile with isolines</translation>
    </message>
    <message>
        <source>Profile with filled isolines </source>
        <translation>Profile with filled isolines </translation>
    </message>
    <message>
        <source>Profile with isolines + laplacian gradient</source>
        <translation>Profile with isolines + laplacian gradient</translation>
    </message>
    <message>
        <source>Set images to be included in the document</source>
        <translation>Set images to be included in the document</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>Select background color</translation>
    </message>
</context>
<context>
    <name>set_screenshot_scale_dialog</name>
    <message>
        <source>Screenshot scale</source>
        <translation>Screenshot scale</translation>
    </message>
    <message>
        <source>Set screenshot scale:</source>
        <translation>Set screenshot scale:</translation>
    </message>
    <message>
        <source>(&lt;1 smaller than screen; &gt;1 larger than screen) </source>
        <translation>(&lt;1 smaller than screen; &gt;1 larger than screen) </translation>
    </message>
</context>
<context>
    <name>Confirm_File_Replace</name>
    <message>
        <source>Confirm file replace</source>
        <translation>Confirm file replace</translation>
    </message>
    <message>
        <source>The following file already exists. Do you want to replace it?

</source>
        <translation>The following file already exists. Do you want to replace it?

</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Files written: %1</source>
        <translation>Files written: %1</translation>
    </message>
    <message>
        <source>These files could not be written:</source>
        <translation>These files could not be written:</translation>
    </message>
    <message>
        <source>No file was written.</source>
        <translation>No file was written.</translation>
    </message>
    <message>
        <source>Export Images</source>
        <translation>Export Images</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Select Output Folder</translation>
    </message>
    <message>
        <source>No image was chosen.</source>
        <translation>No image was chosen.</translation>
    </message>
    <message>
        <source>Existing files kept: %1</source>
        <translation>Existing files kept: %1</translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation>The export was cancelled.</translation>
    </message>
    <message>
        <source>Screenshots are taken of the traveltime curves and of the tomographic profile.</source>
        <translation>Screenshots are taken of the traveltime curves and of the tomographic profile.</translation>
    </message>
    <message>
        <source>There is no velocity section to export: build the grid first.</source>
        <translation>There is no velocity section to export: build the grid first.</translation>
    </message>
    <message>
        <source>Save Screenshot</source>
        <translation>Save Screenshot</translation>
    </message>
    <message>
        <source>Image file png (*.png)</source>
        <translation>Image file png (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be rendered.</source>
        <translation>The picture could not be rendered.</translation>
    </message>
    <message>
        <source>Save DXF</source>
        <translation>Save DXF</translation>
    </message>
    <message>
        <source>Save SVG</source>
        <translation>Save SVG</translation>
    </message>
    <message>
        <source>AutoCAD DXF (*.dxf);;All Files (*)</source>
        <translation>AutoCAD DXF (*.dxf);;All Files (*)</translation>
    </message>
    <message>
        <source>Scalable Vector Graphics (*.svg);;All Files (*)</source>
        <translation>Scalable Vector Graphics (*.svg);;All Files (*)</translation>
    </message>
</context>
<context>
    <name>printlayout::ColorButton</name>
    <message>
        <source>Choose color</source>
        <translation>Choose color</translation>
    </message>
</context>
<context>
    <name>printlayout::LayoutPropertiesPanel</name>
    <message>
        <source>The image is larger than %1 MB and cannot be embedded.</source>
        <translation>The image is larger than %1 MB and cannot be embedded.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an image that can be read.</source>
        <translation>&quot;%1&quot; is not an image that can be read.</translation>
    </message>
    <message>
        <source>Placeholders:</source>
        <translation>Placeholders:</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Repeat on every page</source>
        <translation>Repeat on every page</translation>
    </message>
    <message>
        <source>Also show this element on every other page of the layout (title block, logo, running title, ...). Any page can hide it individually from Page setup.</source>
        <translation>Also show this element on every other page of the layout (title block, logo, running title, ...). Any page can hide it individually from Page setup.</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Z order</source>
        <translation>Z order</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Tomographic profile</source>
        <translation>Tomographic profile</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>Velocity + rays</source>
        <translation>Velocity + rays</translation>
    </message>
    <message>
        <source>Velocity + contour lines</source>
        <translation>Velocity + contour lines</translation>
    </message>
    <message>
        <source>Velocity + filled contours</source>
        <translation>Velocity + filled contours</translation>
    </message>
    <message>
        <source>Vertical gradient</source>
        <translation>Vertical gradient</translation>
    </message>
    <message>
        <source>Vertical gradient + contours</source>
        <translation>Vertical gradient + contours</translation>
    </message>
    <message>
        <source>Vertical gradient + rays</source>
        <translation>Vertical gradient + rays</translation>
    </message>
    <message>
        <source>Laplacian gradient</source>
        <translation>Laplacian gradient</translation>
    </message>
    <message>
        <source>Laplacian gradient + contours</source>
        <translation>Laplacian gradient + contours</translation>
    </message>
    <message>
        <source>Laplacian gradient + rays</source>
        <translation>Laplacian gradient + rays</translation>
    </message>
    <message>
        <source>Normalized vertical gradient</source>
        <translation>Normalized vertical gradient</translation>
    </message>
    <message>
        <source>Normalized vertical gradient + contours</source>
        <translation>Normalized vertical gradient + contours</translation>
    </message>
    <message>
        <source>Information density</source>
        <translation>Information density</translation>
    </message>
    <message>
        <source>Information density + contours</source>
        <translation>Information density + contours</translation>
    </message>
    <message>
        <source>Attenuation</source>
        <translation>Attenuation</translation>
    </message>
    <message>
        <source>Attenuation + contours</source>
        <translation>Attenuation + contours</translation>
    </message>
    <message>
        <source>Q factor</source>
        <translation>Q factor</translation>
    </message>
    <message>
        <source>Q factor + contours</source>
        <translation>Q factor + contours</translation>
    </message>
    <message>
        <source>AI Filtered Model (Tarvik M3)</source>
        <translation>AI Filtered Model (Tarvik M3)</translation>
    </message>
    <message>
        <source>AI Filtered Model + contours</source>
        <translation>AI Filtered Model + contours</translation>
    </message>
    <message>
        <source>AI Difference Map</source>
        <translation>AI Difference Map</translation>
    </message>
    <message>
        <source>AI Difference Map + contours</source>
        <translation>AI Difference Map + contours</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>The profile is captured with the same high-quality engine as the Screenshot: axes, fonts and proportions match the main view. Title and color bar are separate elements; adjust the axes appearance from the main profile view.</source>
        <translation>The profile is captured with the same high-quality engine as the Screenshot: axes, fonts and proportions match the main view. Title and color bar are separate elements; adjust the axes appearance from the main profile view.</translation>
    </message>
    <message>
        <source>Seismic traces</source>
        <translation>Seismic traces</translation>
    </message>
    <message>
        <source>First available dataset</source>
        <translation>First available dataset</translation>
    </message>
    <message>
        <source>Current selection</source>
        <translation>Current selection</translation>
    </message>
    <message>
        <source>Specific dataset</source>
        <translation>Specific dataset</translation>
    </message>
    <message>
        <source>This page&apos;s shot (traces page)</source>
        <translation>This page&apos;s shot (traces page)</translation>
    </message>
    <message>
        <source>Data source</source>
        <translation>Data source</translation>
    </message>
    <message>
        <source>Dataset #</source>
        <translation>Dataset #</translation>
    </message>
    <message>
        <source>Traveltime diagram</source>
        <translation>Traveltime diagram</translation>
    </message>
    <message>
        <source>Shows the fit between measured and tomography-calculated traveltime curves (dromochrones) of every picked shot in the current project.</source>
        <translation>Shows the fit between measured and tomography-calculated traveltime curves (dromochrones) of every picked shot in the current project.</translation>
    </message>
    <message>
        <source>Color bar</source>
        <translation>Color bar</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Range from palette</source>
        <translation>Range from palette</translation>
    </message>
    <message>
        <source>e.g. Velocity [${units}/s]</source>
        <translation>e.g. Velocity [${units}/s]</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Title font</source>
        <translation>Title font</translation>
    </message>
    <message>
        <source>Title size</source>
        <translation>Title size</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Word wrap</source>
        <translation>Word wrap</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Align</translation>
    </message>
    <message>
        <source>Title block</source>
        <translation>Title block</translation>
    </message>
    <message>
        <source>Heading (optional)</source>
        <translation>Heading (optional)</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Load image...</source>
        <translation>Load image...</translation>
    </message>
    <message>
        <source>Remove image</source>
        <translation>Remove image</translation>
    </message>
    <message>
        <source>Keep aspect ratio</source>
        <translation>Keep aspect ratio</translation>
    </message>
    <message>
        <source>No image loaded</source>
        <translation>No image loaded</translation>
    </message>
    <message>
        <source>Embedded image (%1)</source>
        <translation>Embedded image (%1)</translation>
    </message>
    <message>
        <source>The image is embedded in the layout, so it travels with the project and the template.</source>
        <translation>The image is embedded in the layout, so it travels with the project and the template.</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Line color</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>e.g. Legend</source>
        <translation>e.g. Legend</translation>
    </message>
    <message>
        <source>Geophones</source>
        <translation>Geophones</translation>
    </message>
    <message>
        <source>Shots</source>
        <translation>Shots</translation>
    </message>
    <message>
        <source>Refraction line</source>
        <translation>Refraction line</translation>
    </message>
    <message>
        <source>Borehole lithologies</source>
        <translation>Borehole lithologies</translation>
    </message>
    <message>
        <source>Borehole logs (SPT/CPT/Vs)</source>
        <translation>Borehole logs (SPT/CPT/Vs)</translation>
    </message>
    <message>
        <source> x</source>
        <translation> x</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Symbol size</source>
        <translation>Symbol size</translation>
    </message>
    <message>
        <source>Row spacing</source>
        <translation>Row spacing</translation>
    </message>
    <message>
        <source>Title alignment</source>
        <translation>Title alignment</translation>
    </message>
    <message>
        <source>Text font</source>
        <translation>Text font</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>Text color</source>
        <translation>Text color</translation>
    </message>
    <message>
        <source>Lithology and log entries are collected from the boreholes of the current project, so the legend updates when the layout is reused on another project.</source>
        <translation>Lithology and log entries are collected from the boreholes of the current project, so the legend updates when the layout is reused on another project.</translation>
    </message>
    <message>
        <source>Spread geometry</source>
        <translation>Spread geometry</translation>
    </message>
    <message>
        <source>e.g. Spread geometry</source>
        <translation>e.g. Spread geometry</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Show axes</source>
        <translation>Show axes</translation>
    </message>
    <message>
        <source>Split across pages if it doesn&apos;t fit</source>
        <translation>Split across pages if it doesn&apos;t fit</translation>
    </message>
    <message>
        <source>At export (PDF/PNG/SVG), repeat this page as many times as needed so every row is printed.</source>
        <translation>At export (PDF/PNG/SVG), repeat this page as many times as needed so every row is printed.</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Points are collected from the geophone sets and shots of the current project, so the layout re-binds when reused on another project.</source>
        <translation>Points are collected from the geophone sets and shots of the current project, so the layout re-binds when reused on another project.</translation>
    </message>
    <message>
        <source>Refraction profile</source>
        <translation>Refraction profile</translation>
    </message>
    <message>
        <source>Proportional axes (1:1, no vertical exaggeration)</source>
        <translation>Proportional axes (1:1, no vertical exaggeration)</translation>
    </message>
    <message>
        <source>Show velocity legend</source>
        <translation>Show velocity legend</translation>
    </message>
    <message>
        <source>Show boreholes / vertical logs</source>
        <translation>Show boreholes / vertical logs</translation>
    </message>
    <message>
        <source>Overlays the project boreholes (stratigraphy, SPT/CPT/Vs logs) and their lithology legend, as on the tomographic section.</source>
        <translation>Overlays the project boreholes (stratigraphy, SPT/CPT/Vs logs) and their lithology legend, as on the tomographic section.</translation>
    </message>
    <message>
        <source>Shows the simple (non-tomographic) layered depth/velocity section from the current project&apos;s refraction interpretation (Refraction Processing dialog).</source>
        <translation>Shows the simple (non-tomographic) layered depth/velocity section from the current project&apos;s refraction interpretation (Refraction Processing dialog).</translation>
    </message>
    <message>
        <source>Refraction layer assignment</source>
        <translation>Refraction layer assignment</translation>
    </message>
    <message>
        <source>Shows the picked first arrivals colored by the refraction layer they were assigned to in the Refraction Processing dialog — a different diagram from the Traveltime diagram above, which compares measured picks against the tomographic model.</source>
        <translation>Shows the picked first arrivals colored by the refraction layer they were assigned to in the Refraction Processing dialog — a different diagram from the Traveltime diagram above, which compares measured picks against the tomographic model.</translation>
    </message>
    <message>
        <source>No element selected</source>
        <translation>No element selected</translation>
    </message>
    <message>
        <source>(project palette)</source>
        <translation>(project palette)</translation>
    </message>
    <message>
        <source>Load image</source>
        <translation>Load image</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.bmp);;All files (*)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp);;All files (*)</translation>
    </message>
    <message>
        <source>%1 (%2×%3 px)</source>
        <translation>%1 (%2×%3 px)</translation>
    </message>
</context>
<context>
    <name>printlayout::PrintLayoutEditor</name>
    <message>
        <source>Page setup</source>
        <translation>Page setup</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Traces — one shot per page</source>
        <translation>Traces — one shot per page</translation>
    </message>
    <message>
        <source>Limit shots</source>
        <translation>Limit shots</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Page type</source>
        <translation>Page type</translation>
    </message>
    <message>
        <source>First shot</source>
        <translation>First shot</translation>
    </message>
    <message>
        <source>Last shot</source>
        <translation>Last shot</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Custom width</source>
        <translation>Custom width</translation>
    </message>
    <message>
        <source>Custom height</source>
        <translation>Custom height</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>Bottom margin</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Repeated elements shown on this page</source>
        <translation>Repeated elements shown on this page</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The first shot (%1) comes after the last shot (%2).</source>
        <translation>The first shot (%1) comes after the last shot (%2).</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>The layout is empty.</source>
        <translation>The layout is empty.</translation>
    </message>
    <message>
        <source>Export layout</source>
        <translation>Export layout</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <source>PNG image</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>SVG image</source>
        <translation>SVG image</translation>
    </message>
    <message>
        <source>Word document (.docx)</source>
        <translation>Word document (.docx)</translation>
    </message>
    <message>
        <source>OpenDocument Text (.odt)</source>
        <translation>OpenDocument Text (.odt)</translation>
    </message>
    <message>
        <source>Current page only</source>
        <translation>Current page only</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>All pages</translation>
    </message>
    <message>
        <source>Single multi-page PDF</source>
        <translation>Single multi-page PDF</translation>
    </message>
    <message>
        <source>PNG/SVG and per-file PDF write one file per page; Word/OpenDocument keep text, shapes and pictures as native, editable objects (only tomography/traces/dromochrone/colorbar/legend/geometry/refraction content is rendered as a picture); &quot;traces&quot; pages produce one page per shot, and a spread-geometry table with page splitting enabled produces as many pages as needed to fit every row.</source>
        <translation>PNG/SVG and per-file PDF write one file per page; Word/OpenDocument keep text, shapes and pictures as native, editable objects (only tomography/traces/dromochrone/colorbar/legend/geometry/refraction content is rendered as a picture); &quot;traces&quot; pages produce one page per shot, and a spread-geometry table with page splitting enabled produces as many pages as needed to fit every row.</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>Resolution (DPI)</source>
        <translation>Resolution (DPI)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Word document (*.docx)</source>
        <translation>Word document (*.docx)</translation>
    </message>
    <message>
        <source>OpenDocument Text (*.odt)</source>
        <translation>OpenDocument Text (*.odt)</translation>
    </message>
    <message>
        <source>SVG image (*.svg)</source>
        <translation>SVG image (*.svg)</translation>
    </message>
    <message>
        <source>Export failed.</source>
        <translation>Export failed.</translation>
    </message>
    <message>
        <source>Exported %1 page(s): %2</source>
        <translation>Exported %1 page(s): %2</translation>
    </message>
    <message>
        <source>My layout</source>
        <translation>My layout</translation>
    </message>
    <message>
        <source>Save as template</source>
        <translation>Save as template</translation>
    </message>
    <message>
        <source>Template name:</source>
        <translation>Template name:</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>Unable to save the template.</source>
        <translation>Unable to save the template.</translation>
    </message>
    <message>
        <source>Template &quot;%1&quot; saved in the library.</source>
        <translation>Template &quot;%1&quot; saved in the library.</translation>
    </message>
    <message>
        <source>Layout templates</source>
        <translation>Layout templates</translation>
    </message>
    <message>
        <source>Apply to current layout</source>
        <translation>Apply to current layout</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Library folder: %1</source>
        <translation>Library folder: %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Quovera layout (*%1)</source>
        <translation>Quovera layout (*%1)</translation>
    </message>
    <message>
        <source>Apply template</source>
        <translation>Apply template</translation>
    </message>
    <message>
        <source>Replace the current layout with template &quot;%1&quot;?</source>
        <translation>Replace the current layout with template &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Data-linked elements will re-render on the current project&apos;s results.</source>
        <translation>Data-linked elements will re-render on the current project&apos;s results.</translation>
    </message>
    <message>
        <source>Unable to load the template.</source>
        <translation>Unable to load the template.</translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation>Delete template</translation>
    </message>
    <message>
        <source>Delete template &quot;%1&quot;?</source>
        <translation>Delete template &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Import template</source>
        <translation>Import template</translation>
    </message>
    <message>
        <source>Invalid layout file.</source>
        <translation>Invalid layout file.</translation>
    </message>
    <message>
        <source>Export template</source>
        <translation>Export template</translation>
    </message>
    <message>
        <source>Unable to write %1</source>
        <translation>Unable to write %1</translation>
    </message>
</context>
<context>
    <name>LoadSummaryWindow</name>
    <message>
        <source>Loaded records</source>
        <translation>Loaded records</translation>
    </message>
    <message>
        <source>No geometry or trigger warnings.</source>
        <translation>No geometry or trigger warnings.</translation>
    </message>
    <message>
        <source>Warnings:</source>
        <translation>Warnings:</translation>
    </message>
    <message>
        <source>%1: %2 traces</source>
        <translation>%1: %2 traces</translation>
    </message>
    <message>
        <source>, %1 samples at %2 ms</source>
        <translation>, %1 samples at %2 ms</translation>
    </message>
    <message>
        <source>, recorded from %1 to %2 ms after the shot</source>
        <translation>, recorded from %1 to %2 ms after the shot</translation>
    </message>
    <message>
        <source> (%1 ms before it)</source>
        <translation> (%1 ms before it)</translation>
    </message>
    <message>
        <source>; the traces differ in start time or sample interval</source>
        <translation>; the traces differ in start time or sample interval</translation>
    </message>
    <message>
        <source>; source x = %1 m, z = %2 m</source>
        <translation>; source x = %1 m, z = %2 m</translation>
    </message>
    <message>
        <source>Record %1: %2</source>
        <translation>Record %1: %2</translation>
    </message>
    <message>
        <source>Records %1 and %2 have the same source position x = %3 m</source>
        <translation>Records %1 and %2 have the same source position x = %3 m</translation>
    </message>
    <message>
        <source>Spread %1: receivers %2 and %3 are %4 m apart, the usual spacing is %5 m</source>
        <translation>Spread %1: receivers %2 and %3 are %4 m apart, the usual spacing is %5 m</translation>
    </message>
    <message>
        <source>Spread %1: %2 more irregular receiver gaps</source>
        <translation>Spread %1: %2 more irregular receiver gaps</translation>
    </message>
    <message>
        <source>Record %1: its first arrivals come about %2 ms later than other records&apos; at the same offsets, likely a trigger fault; check its trigger (time break)</source>
        <translation>Record %1: its first arrivals come about %2 ms later than other records&apos; at the same offsets, likely a trigger fault; check its trigger (time break)</translation>
    </message>
    <message>
        <source>Receivers and sources do not lie on a straight line: one stands %1 m away from it; positions along the line are projections</source>
        <translation>Receivers and sources do not lie on a straight line: one stands %1 m away from it; positions along the line are projections</translation>
    </message>
    <message>
        <source>The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) but %2 blocks of text follow it; reading the traces after the text</source>
        <translation>The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) but %2 blocks of text follow it; reading the traces after the text</translation>
    </message>
    <message>
        <source>The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) and blank blocks stand where they would be, yet traces fill the file from byte %2 too; reading the traces from there</source>
        <translation>The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) and blank blocks stand where they would be, yet traces fill the file from byte %2 too; reading the traces from there</translation>
    </message>
    <message>
        <source>The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) but only %2 block(s) of text follow it; reading the traces after the text</source>
        <translation>The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) but only %2 block(s) of text follow it; reading the traces after the text</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of %3 other source positions; save one shot per file to read every shot</source>
        <translation>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of %3 other source positions; save one shot per file to read every shot</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of %3 other source positions; save one shot per file to read every shot</source>
        <translation>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of %3 other source positions; save one shot per file to read every shot</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of %3 other source position; save one shot per file to read every shot</source>
        <translation>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of %3 other source position; save one shot per file to read every shot</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of %3 other source position; save one shot per file to read every shot</source>
        <translation>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of %3 other source position; save one shot per file to read every shot</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of the first source and %3 of %4 other source positions; save one shot per file to read every shot</source>
        <translation>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of the first source and %3 of %4 other source positions; save one shot per file to read every shot</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of the first source and %3 of %4 other source position; save one shot per file to read every shot</source>
        <translation>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of the first source and %3 of %4 other source position; save one shot per file to read every shot</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of the first source and %3 of %4 other source positions; save one shot per file to read every shot</source>
        <translation>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of the first source and %3 of %4 other source positions; save one shot per file to read every shot</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of the first source and %3 of %4 other source position; save one shot per file to read every shot</source>
        <translation>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of the first source and %3 of %4 other source position; save one shot per file to read every shot</translation>
    </message>
</context>
</TS>

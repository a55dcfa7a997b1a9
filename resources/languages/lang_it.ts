<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AddHandleDialog</name>
    <message>
        <source>Add handle</source>
        <translation>Aggiungi maniglia</translation>
    </message>
    <message>
        <source>Velocity Value</source>
        <translation>Valore di velocità</translation>
    </message>
    <message>
        <source>ERROR. Color already set for this value.</source>
        <translation>ERRORE. Colore già impostato per questo valore.</translation>
    </message>
</context>
<context>
    <name>ColorPaletteWidget</name>
    <message>
        <source>Selected Handle</source>
        <translation>Maniglia selezionata</translation>
    </message>
    <message>
        <source>Value: </source>
        <translation>Valore: </translation>
    </message>
    <message>
        <source>Set Selected Slider Color </source>
        <translation>Imposta il colore del cursore selezionato </translation>
    </message>
    <message>
        <source>Delete Selected Slider </source>
        <translation>Elimina il cursore selezionato </translation>
    </message>
    <message>
        <source>Add Slider </source>
        <translation>Aggiungi cursore </translation>
    </message>
    <message>
        <source>Add handle</source>
        <translation>Aggiungi maniglia</translation>
    </message>
    <message>
        <source>The palette range is too narrow for another colour stop: widen it first.</source>
        <translation>L'intervallo della tavolozza è troppo stretto per un altro punto di colore: allargalo prima.</translation>
    </message>
    <message>
        <source>Pick a color</source>
        <translation>Scegli un colore</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Quovera Licence</source>
        <translation>Licenza di Quovera</translation>
    </message>
    <message>
        <source>Open source license</source>
        <translation>Licenza open source</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versione: %1</translation>
    </message>
    <message>
        <source> (build %1, %2)</source>
        <translation> (build %1, %2)</translation>
    </message>
    <message>
        <source>The text could not be found in this build.</source>
        <translation>Il testo non è presente in questa versione.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Tomographic profile</source>
        <translation>Profilo tomografico</translation>
    </message>
    <message>
        <source>Traveltime diagram</source>
        <translation>Diagramma dei tempi di arrivo</translation>
    </message>
    <message>
        <source>Seismic traces</source>
        <translation>Tracce sismiche</translation>
    </message>
    <message>
        <source>Color bar</source>
        <translation>Barra dei colori</translation>
    </message>
    <message>
        <source>Title block</source>
        <translation>Cartiglio</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Legenda</translation>
    </message>
    <message>
        <source>Spread geometry</source>
        <translation>Geometria dello stendimento</translation>
    </message>
    <message>
        <source>Refraction profile</source>
        <translation>Profilo a rifrazione</translation>
    </message>
    <message>
        <source>Refraction layer assignment</source>
        <translation>Assegnazione degli strati rifrattori</translation>
    </message>
    <message>
        <source>Element</source>
        <translation>Elemento</translation>
    </message>
    <message>
        <source>%1 in the layout holds %2 items, more than %3; it is ignored.</source>
        <translation>%1 nell'impaginazione contiene %2 elementi, più di %3; viene ignorato.</translation>
    </message>
    <message>
        <source>Unreadable value "%1" for %2 in the layout; the previous value is kept.</source>
        <translation>Valore "%1" illeggibile per %2 nell'impaginazione; si mantiene il valore precedente.</translation>
    </message>
    <message>
        <source>Value %1 for %2 in the layout is outside %3 to %4; the previous value is kept.</source>
        <translation>Il valore %1 per %2 nell'impaginazione è fuori dall'intervallo da %3 a %4; si mantiene il valore precedente.</translation>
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
        <translation>Tracce</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Tempi di arrivo</translation>
    </message>
    <message>
        <source>Amplitudes (log)</source>
        <translation>Ampiezze (log)</translation>
    </message>
    <message>
        <source>Show computed Travel Times</source>
        <translation>Mostra i tempi di arrivo calcolati</translation>
    </message>
    <message>
        <source>Show All Picks</source>
        <translation>Mostra tutti i picking</translation>
    </message>
    <message>
        <source>Show amplitude sampling windows</source>
        <translation>Mostra le finestre di campionamento delle ampiezze</translation>
    </message>
    <message>
        <source>Show Only Traces</source>
        <translation>Mostra solo le tracce</translation>
    </message>
    <message>
        <source>Show Filtered Traces</source>
        <translation>Mostra le tracce filtrate</translation>
    </message>
    <message>
        <source>Show travel times tolerance</source>
        <translation>Mostra la tolleranza dei tempi di arrivo</translation>
    </message>
    <message>
        <source>Target curves</source>
        <translation>Curve obiettivo</translation>
    </message>
    <message>
        <source>Attenuation</source>
        <translation>Attenuazione</translation>
    </message>
    <message>
        <source>Tomographic profile</source>
        <translation>Profilo tomografico</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>KML</source>
        <translation>KML</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Progetto</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Elaborazione</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Visualizza</translation>
    </message>
    <message>
        <source>Show Velocity Gradient</source>
        <translation>Mostra il gradiente di velocità</translation>
    </message>
    <message>
        <source>Show Geophones</source>
        <translation>Mostra i geofoni</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>Barra degli strumenti</translation>
    </message>
    <message>
        <source>New...</source>
        <translation>Nuovo...</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Import TravelTimes...</source>
        <translation>Importa tempi di arrivo...</translation>
    </message>
    <message>
        <source>Load traveltimes</source>
        <translation>Carica i tempi di arrivo</translation>
    </message>
    <message>
        <source>Apply smoothing</source>
        <translation>Applica lo smussamento</translation>
    </message>
    <message>
        <source>Run tomography inversion</source>
        <translation>Esegui inversione tomografica</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Grid view</source>
        <translation>Vista a griglia</translation>
    </message>
    <message>
        <source>Smooth view</source>
        <translation>Vista smussata</translation>
    </message>
    <message>
        <source>Export tomographic data...</source>
        <translation>Esporta i dati tomografici...</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Successivo</translation>
    </message>
    <message>
        <source>Show the next seismic file</source>
        <translation>Mostra il file sismico successivo</translation>
    </message>
    <message>
        <source>Shift+Num+Right</source>
        <translation>Shift+Num+Right</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Precedente</translation>
    </message>
    <message>
        <source>Show the previous file</source>
        <translation>Mostra il file precedente</translation>
    </message>
    <message>
        <source>Shift+Num+Left</source>
        <translation>Shift+Num+Left</translation>
    </message>
    <message>
        <source>Define model velocity...</source>
        <translation>Definisci la velocità del modello...</translation>
    </message>
    <message>
        <source>Load Project...</source>
        <translation>Apri progetto...</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Save Project As...</source>
        <translation>Salva progetto con nome...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Images...</source>
        <translation>Immagini...</translation>
    </message>
    <message>
        <source>AutoPick</source>
        <translation>Picking automatico</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Geometry...</source>
        <translation>Geometria...</translation>
    </message>
    <message>
        <source>Grid...</source>
        <translation>Griglia...</translation>
    </message>
    <message>
        <source>PDF...</source>
        <translation>PDF...</translation>
    </message>
    <message>
        <source>Palette Options...</source>
        <translation>Opzioni della tavolozza...</translation>
    </message>
    <message>
        <source>ODT...</source>
        <translation>ODT...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Meta+Q</source>
        <translation>Meta+Q</translation>
    </message>
    <message>
        <source>On line help</source>
        <translation>Aiuto in linea</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Show Rays</source>
        <translation>Mostra i raggi</translation>
    </message>
    <message>
        <source>Overlay the seismic rays to profile</source>
        <translation>Sovrapponi i raggi sismici al profilo</translation>
    </message>
    <message>
        <source>Fill wiggle</source>
        <translation>Riempi le oscillazioni</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Show Contour Lines</source>
        <translation>Mostra le isolinee</translation>
    </message>
    <message>
        <source>Set geographic coordinates...</source>
        <translation>Imposta le coordinate geografiche...</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>Ripristina la vista</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Salva progetto</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Vertical Gradient</source>
        <translation>Gradiente verticale</translation>
    </message>
    <message>
        <source>Laplacian Gradient</source>
        <translation>Gradiente laplaciano</translation>
    </message>
    <message>
        <source>Show Tomographic Profile</source>
        <translation>Mostra il profilo tomografico</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Guida utente</translation>
    </message>
    <message>
        <source>Filter...</source>
        <translation>Filtro...</translation>
    </message>
    <message>
        <source>Apply Tacet</source>
        <translation>Applica Tacet</translation>
    </message>
    <message>
        <source>Apply Tacet - The Noise Reduction tool for seismic refraction data</source>
        <translation>Applica Tacet - lo strumento di riduzione del rumore per i dati di sismica a rifrazione</translation>
    </message>
    <message>
        <source>AGC</source>
        <translation>AGC</translation>
    </message>
    <message>
        <source>Refraction (GRM)...</source>
        <translation>Rifrazione (GRM)...</translation>
    </message>
    <message>
        <source>Refraction processing applying GRM</source>
        <translation>Elaborazione della rifrazione con il metodo GRM</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Piccoli</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normali</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grandi</translation>
    </message>
    <message>
        <source>Show refraction</source>
        <translation>Mostra la rifrazione</translation>
    </message>
    <message>
        <source>Import boreholes...</source>
        <translation>Importa sondaggi...</translation>
    </message>
    <message>
        <source>Import geotechnical boreholes and vertical soundings (CSV, XLSX, ODS, AGS4)</source>
        <translation>Importa sondaggi geotecnici e prove verticali (CSV, XLSX, ODS, AGS4)</translation>
    </message>
    <message>
        <source>Boreholes...</source>
        <translation>Sondaggi...</translation>
    </message>
    <message>
        <source>Manage boreholes: position, stratigraphy colors and patterns, log styles</source>
        <translation>Gestisci i sondaggi: posizione, colori e retini della stratigrafia, stili dei log</translation>
    </message>
    <message>
        <source>Show boreholes</source>
        <translation>Mostra i sondaggi</translation>
    </message>
    <message>
        <source>Show borehole stratigraphy legend</source>
        <translation>Mostra la legenda della stratigrafia dei sondaggi</translation>
    </message>
    <message>
        <source>Show the color and pattern legend for borehole stratigraphy</source>
        <translation>Mostra la legenda dei colori e dei retini della stratigrafia dei sondaggi</translation>
    </message>
    <message>
        <source>Show scalarbar</source>
        <translation>Mostra la barra dei valori</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Cattura schermata</translation>
    </message>
    <message>
        <source>Take a Screenshot of the tomographic profile</source>
        <translation>Cattura una schermata del profilo tomografico</translation>
    </message>
    <message>
        <source>Export TravelTimes...</source>
        <translation>Esporta tempi di arrivo...</translation>
    </message>
    <message>
        <source>Show Information Density Layer</source>
        <translation>Mostra lo strato di densità di informazione</translation>
    </message>
    <message>
        <source>Show Grid Lines</source>
        <translation>Mostra le linee della griglia</translation>
    </message>
    <message>
        <source>Set title...</source>
        <translation>Imposta il titolo...</translation>
    </message>
    <message>
        <source>Set project title</source>
        <translation>Imposta il titolo del progetto</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Show title</source>
        <translation>Mostra il titolo</translation>
    </message>
    <message>
        <source>Tomography to text file...</source>
        <translation>Tomografia su file di testo...</translation>
    </message>
    <message>
        <source>Export tomography as a XYZVelocity gridded text file</source>
        <translation>Esporta la tomografia come file di testo a griglia XYZ-velocità</translation>
    </message>
    <message>
        <source>Export GRD (Surfer grid format)</source>
        <translation>Esporta GRD (formato griglia Surfer)</translation>
    </message>
    <message>
        <source>Export tomography as a Surfer Binary Grid file (.grd)</source>
        <translation>Esporta la tomografia come file di griglia binaria Surfer (.grd)</translation>
    </message>
    <message>
        <source>Tomographic profile...</source>
        <translation>Profilo tomografico...</translation>
    </message>
    <message>
        <source>Seismic line...</source>
        <translation>Linea sismica...</translation>
    </message>
    <message>
        <source>Export seismic line to KML</source>
        <translation>Esporta la linea sismica in KML</translation>
    </message>
    <message>
        <source>Vertical average velocity profile...</source>
        <translation>Profilo verticale della velocità media...</translation>
    </message>
    <message>
        <source>Normalized vertical gradient</source>
        <translation>Gradiente verticale normalizzato</translation>
    </message>
    <message>
        <source>Show the map of z*(dv/dz)/v</source>
        <translation>Mostra la mappa di z*(dv/dz)/v</translation>
    </message>
    <message>
        <source>Show Attenuation Tomography Profile</source>
        <translation>Mostra il profilo tomografico di attenuazione</translation>
    </message>
    <message>
        <source>AutoAmplitude sampling...</source>
        <translation>Campionamento automatico delle ampiezze...</translation>
    </message>
    <message>
        <source>Show Q-Factor Tomography</source>
        <translation>Mostra la tomografia del fattore Q</translation>
    </message>
    <message>
        <source>AI Filtered Model (Tarvik M3)</source>
        <translation>Modello filtrato con IA (Tarvik M3)</translation>
    </message>
    <message>
        <source>AI Difference Map</source>
        <translation>Mappa delle differenze IA</translation>
    </message>
    <message>
        <source>AI Filter Comparison...</source>
        <translation>Confronto del filtro IA...</translation>
    </message>
    <message>
        <source>View travel times table...</source>
        <translation>Visualizza la tabella dei tempi di arrivo...</translation>
    </message>
    <message>
        <source>Set sampling window</source>
        <translation>Imposta la finestra di campionamento</translation>
    </message>
    <message>
        <source>Restore previous model</source>
        <translation>Ripristina il modello precedente</translation>
    </message>
    <message>
        <source>Set travel times tolerance...</source>
        <translation>Imposta la tolleranza dei tempi di arrivo...</translation>
    </message>
    <message>
        <source>Enable attenuation processing...</source>
        <translation>Abilita l'elaborazione dell'attenuazione...</translation>
    </message>
    <message>
        <source>Enable attenuation processing at project level</source>
        <translation>Abilita l'elaborazione dell'attenuazione per il progetto</translation>
    </message>
    <message>
        <source>Show intensity map</source>
        <translation>Mostra la mappa d'intensità</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lente</translation>
    </message>
    <message>
        <source>Show a magnified popup of the trace under the cursor to ease manual picking</source>
        <translation>Mostra un ingrandimento della traccia sotto il cursore per facilitare il picking manuale</translation>
    </message>
    <message>
        <source>Define frequency...</source>
        <translation>Definisci la frequenza...</translation>
    </message>
    <message>
        <source>Define frequence of refracted signal to compute QFactor tomography</source>
        <translation>Definisci la frequenza del segnale rifratto per calcolare la tomografia del fattore Q</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Controlla aggiornamenti</translation>
    </message>
    <message>
        <source>Refraction options...</source>
        <translation>Opzioni della rifrazione...</translation>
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
        <translation>Editor di impaginazione...</translation>
    </message>
    <message>
        <source>Open the print layout editor</source>
        <translation>Apri l'editor di impaginazione per la stampa</translation>
    </message>
    <message>
        <source>The document has been modified</source>
        <translation>Il documento è stato modificato</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Vuoi salvare le modifiche?</translation>
    </message>
    <message>
        <source>Saving projects is not available in this build.</source>
        <translation>Il salvataggio dei progetti non è disponibile in questa versione.</translation>
    </message>
    <message>
        <source>Failed to check for updates.</source>
        <translation>Impossibile controllare gli aggiornamenti.</translation>
    </message>
    <message>
        <source>New version available!</source>
        <translation>Nuova versione disponibile!</translation>
    </message>
    <message>
        <source>A new version of Quovera is available. Do you want to download it?</source>
        <translation>È disponibile una nuova versione di Quovera. Vuoi scaricarla?</translation>
    </message>
    <message>
        <source>No updates available.</source>
        <translation>Nessun aggiornamento disponibile.</translation>
    </message>
    <message>
        <source>/QuickstartQuovera.pdf</source>
        <translation>/Guida  utente quovera 2025_0.pdf</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>Non è stato possibile scrivere le impostazioni in %1.</translation>
    </message>
</context>
<context>
    <name>SegmentationParametersDialog</name>
    <message>
        <source>Automatic Segmentation Parameters</source>
        <translation>Parametri della segmentazione automatica</translation>
    </message>
    <message>
        <source>General Parameters</source>
        <translation>Parametri generali</translation>
    </message>
    <message>
        <source>Number of layers:</source>
        <translation>Numero di strati:</translation>
    </message>
    <message>
        <source>Minimum points per layer:</source>
        <translation>Punti minimi per strato:</translation>
    </message>
    <message>
        <source>Velocity Ranges per Layer</source>
        <translation>Intervalli di velocità per strato</translation>
    </message>
    <message>
        <source>Layer %1:</source>
        <translation>Strato %1:</translation>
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
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità di misura</translation>
    </message>
    <message>
        <source>Meters / m</source>
        <translation>Metri / m</translation>
    </message>
    <message>
        <source>Feet / ft</source>
        <translation>Piedi / ft</translation>
    </message>
    <message>
        <source>App Style</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Application style:</source>
        <translation>Stile dell'applicazione:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Dark theme</source>
        <translation>Tema scuro</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Tema chiaro</translation>
    </message>
    <message>
        <source>Traveltime Visualization</source>
        <translation>Visualizzazione dei tempi di arrivo</translation>
    </message>
    <message>
        <source>Use two colors visualization</source>
        <translation>Usa la visualizzazione a due colori</translation>
    </message>
    <message>
        <source>Trace Visualization</source>
        <translation>Visualizzazione delle tracce</translation>
    </message>
    <message>
        <source>Fill Wiggle</source>
        <translation>Riempi le oscillazioni</translation>
    </message>
    <message>
        <source>Show Filtered (if already filtered)</source>
        <translation>Mostra filtrate (se già filtrate)</translation>
    </message>
    <message>
        <source>Cut Horizontally (not to mix djacent traces up)</source>
        <translation>Taglia orizzontalmente (per non sovrapporre tracce adiacenti)</translation>
    </message>
    <message>
        <source>Horizontal Zoom In</source>
        <translation>Ingrandimento orizzontale</translation>
    </message>
    <message>
        <source>Show all traces side by side</source>
        <translation>Mostra tutte le tracce affiancate</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>IA</translation>
    </message>
    <message>
        <source>Tarvik M1 - AI auto picking</source>
        <translation>Tarvik M1 - picking automatico con IA</translation>
    </message>
    <message>
        <source>Enable AI auto picking (M1)</source>
        <translation>Abilita il picking automatico con IA (M1)</translation>
    </message>
    <message>
        <source>Automatically pick first arrivals on all traces for new projects</source>
        <translation>Esegui automaticamente il picking dei primi arrivi su tutte le tracce nei nuovi progetti</translation>
    </message>
    <message>
        <source>Tarvik M3 - AI tomography post-filter</source>
        <translation>Tarvik M3 - post-filtro IA della tomografia</translation>
    </message>
    <message>
        <source>Enable AI filter by default when running tomography (M3)</source>
        <translation>Abilita in modo predefinito il filtro IA nell'esecuzione della tomografia (M3)</translation>
    </message>
    <message>
        <source>User Settings</source>
        <translation>Impostazioni utente</translation>
    </message>
    <message>
        <source>Language and Units</source>
        <translation>Lingua e unità di misura</translation>
    </message>
    <message>
        <source>Quovera - User Settings</source>
        <translation>Quovera - Impostazioni utente</translation>
    </message>
    <message>
        <source>Select your language and units:</source>
        <translation>Scegli la lingua e le unità di misura:</translation>
    </message>
</context>
<context>
    <name>plot_attenuation</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>printlayout::LayoutTemplateLibrary</name>
    <message>
        <source>Unable to open %1 for writing.</source>
        <translation>Impossibile aprire %1 in scrittura.</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <translation>Impossibile aprire %1.</translation>
    </message>
    <message>
        <source>%1 is too large to be a layout file.</source>
        <translation>%1 è troppo grande per essere un file di impaginazione.</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <translation>Impossibile leggere %1: %2</translation>
    </message>
</context>
<context>
    <name>GrmProcessor</name>
    <message>
        <source>The refraction record has no phantom positions: rebuild it from the survey first.</source>
        <translation>Il record di rifrazione non ha posizioni dei fantasmi: ricostruirlo prima dal rilievo.</translation>
    </message>
    <message>
        <source>Shot %1 has fewer than two picks of layer %2 on its %3 side: its phantom cannot be completed.</source>
        <translation>Lo scoppio %1 ha meno di due picking dello strato %2 dal lato %3: il suo fantasma non può essere completato.</translation>
    </message>
    <message>
        <source>forward</source>
        <translation>diretto</translation>
    </message>
    <message>
        <source>reverse</source>
        <translation>inverso</translation>
    </message>
    <message>
        <source>The velocity of layer %1 cannot be computed: no enabled shot has two or more picks of that layer on one side.</source>
        <translation>La velocità dello strato %1 non può essere calcolata: nessuno scoppio attivo ha due o più picking di quello strato da un lato.</translation>
    </message>
    <message>
        <source>Velocity is less then zero at least one receiver. The profile may not be accurate. Please check input data </source>
        <translation>La velocità è minore di zero in almeno un ricevitore. Il profilo potrebbe non essere accurato. Controllare i dati di ingresso </translation>
    </message>
    <message>
        <source>Strong lateral velocity variations. The profile may not be accurate.</source>
        <translation>Forti variazioni laterali di velocità. Il profilo potrebbe non essere accurato.</translation>
    </message>
    <message>
        <source>The Tg function is less then zero at least one receiver. The profile may not be accurate. Please check input data </source>
        <translation>La funzione Tg è minore di zero in almeno un ricevitore. Il profilo potrebbe non essere accurato. Controllare i dati di ingresso </translation>
    </message>
    <message>
        <source>The refractor velocity is not above the velocity of the first layer at least one receiver: no depth is computed there.</source>
        <translation>La velocità del rifrattore non supera quella del primo strato in almeno un ricevitore: lì la profondità non viene calcolata.</translation>
    </message>
    <message>
        <source>The velocity of the second refractor is not above the velocities of the layers above it at least one receiver: no depth is computed there.</source>
        <translation>La velocità del secondo rifrattore non supera quelle degli strati sovrastanti in almeno un ricevitore: lì la profondità non viene calcolata.</translation>
    </message>
    <message>
        <source>Please select reciprocal shots for the second layer</source>
        <translation>Selezionare gli scoppi reciproci per il secondo strato</translation>
    </message>
    <message>
        <source>The reciprocal shots of the first refractor are not shots of the survey.</source>
        <translation>Gli scoppi reciproci del primo rifrattore non sono scoppi del rilievo.</translation>
    </message>
    <message>
        <source>Please select reciprocal shots for the third layer</source>
        <translation>Selezionare gli scoppi reciproci per il terzo strato</translation>
    </message>
    <message>
        <source>The second refractor was not computed: its reciprocal shots could not be chosen.</source>
        <translation>Il secondo rifrattore non è stato calcolato: non è stato possibile scegliere i suoi scoppi reciproci.</translation>
    </message>
    <message>
        <source>The second refractor was not computed: its reciprocal shots are not shots of the survey.</source>
        <translation>Il secondo rifrattore non è stato calcolato: i suoi scoppi reciproci non sono scoppi del rilievo.</translation>
    </message>
</context>
<context>
    <name>SegmentationRun</name>
    <message>
        <source>Segmentation</source>
        <translation>Segmentazione</translation>
    </message>
    <message>
        <source>Invalid document</source>
        <translation>Documento non valido</translation>
    </message>
    <message>
        <source>Invalid Parameters</source>
        <translation>Parametri non validi</translation>
    </message>
    <message>
        <source>The entered parameters are not valid. Please check the values.</source>
        <translation>I parametri inseriti non sono validi. Controllare i valori.</translation>
    </message>
    <message>
        <source>Shot %1:
</source>
        <translation>Scoppio %1:
</translation>
    </message>
    <message>
        <source>  Forward: %1 segments, RMS = %2
</source>
        <translation>  Diretto: %1 segmenti, RMS = %2
</translation>
    </message>
    <message>
        <source>  Backward: %1 segments, RMS = %2
</source>
        <translation>  Inverso: %1 segmenti, RMS = %2
</translation>
    </message>
    <message>
        <source>  Combined RMS = %1
</source>
        <translation>  RMS combinato = %1
</translation>
    </message>
    <message>
        <source>  Layers assigned with velocity constraints
</source>
        <translation>  Strati assegnati con vincoli di velocità
</translation>
    </message>
    <message>
        <source>  Layer %1: %2 - %3 %4
</source>
        <translation>  Strato %1: %2 - %3 %4
</translation>
    </message>
    <message>
        <source>  Anomalies:
</source>
        <translation>  Anomalie:
</translation>
    </message>
    <message>
        <source>    Forward: minimum arrival time at offset index %1 (offset = %2 m)
</source>
        <translation>    Diretto: tempo di arrivo minimo all&apos;indice di offset %1 (offset = %2 m)
</translation>
    </message>
    <message>
        <source>    Backward: minimum arrival time at offset index %1 (offset = %2 m)
</source>
        <translation>    Inverso: tempo di arrivo minimo all&apos;indice di offset %1 (offset = %2 m)
</translation>
    </message>
    <message>
        <source>Segmentation Completed</source>
        <translation>Segmentazione completata</translation>
    </message>
    <message>
        <source>Automatic segmentation has been completed successfully.</source>
        <translation>La segmentazione automatica è stata completata con successo.</translation>
    </message>
</context>
<context>
    <name>SelectCSVDelimiterDialog</name>
    <message>
        <source>Select CSV Separator</source>
        <translation>Seleziona il separatore CSV</translation>
    </message>
    <message>
        <source>CSV Separator</source>
        <translation>Separatore CSV</translation>
    </message>
</context>
<context>
    <name>geomTextWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>editGeomWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Etichetta</translation>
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
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Number of channels:</source>
        <translation>Numero di canali:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Imposta</translation>
    </message>
    <message>
        <source>Autofill</source>
        <translation>Riempimento automatico</translation>
    </message>
    <message>
        <source>Load Geometry</source>
        <translation>Carica geometria</translation>
    </message>
    <message>
        <source>Save Geometry</source>
        <translation>Salva geometria</translation>
    </message>
    <message>
        <source>Set Geophones Geometry</source>
        <translation>Imposta la geometria dei geofoni</translation>
    </message>
    <message>
        <source>Open Geometry</source>
        <translation>Apri geometria</translation>
    </message>
    <message>
        <source>CSV format (*.csv)</source>
        <translation>Formato CSV (*.csv)</translation>
    </message>
    <message>
        <source>the file holds %1 geophones, the spread %2</source>
        <translation>il file contiene %1 geofoni, lo stendimento %2</translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation>Messaggio di errore</translation>
    </message>
    <message>
        <source>Invalid geometry file. </source>
        <translation>File di geometria non valido. </translation>
    </message>
    <message>
        <source>Geophones Geometry (*csv)</source>
        <translation>Geometria dei geofoni (*csv)</translation>
    </message>
    <message>
        <source>Invalid geometry file.</source>
        <translation>File di geometria non valido.</translation>
    </message>
</context>
<context>
    <name>shotEditWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Etichetta</translation>
    </message>
    <message>
        <source>Shot Location: </source>
        <translation>Posizione dello scoppio: </translation>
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
        <translation>        ID linea:</translation>
    </message>
</context>
<context>
    <name>shotEditDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Shot %1 (no seismic record)</source>
        <translation>Scoppio %1 (nessuna registrazione sismica)</translation>
    </message>
</context>
<context>
    <name>showGeometry</name>
    <message>
        <source>Context menu</source>
        <translation>Menu contestuale</translation>
    </message>
    <message>
        <source>Export to PNG</source>
        <translation>Esporta in PNG</translation>
    </message>
    <message>
        <source>Save PNG</source>
        <translation>Salva PNG</translation>
    </message>
    <message>
        <source>Portable Network Graphics (*.png);;All Files (*)</source>
        <translation>Portable Network Graphics (*.png);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Unable to write %1.</source>
        <translation>Impossibile scrivere %1.</translation>
    </message>
</context>
<context>
    <name>DialogSetGeometry</name>
    <message>
        <source>Set survey geometry - Dialog</source>
        <translation>Imposta la geometria del rilievo</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Load Shots Geometry</source>
        <translation>Carica la geometria degli scoppi</translation>
    </message>
    <message>
        <source>Save Shots Geometry</source>
        <translation>Salva la geometria degli scoppi</translation>
    </message>
    <message>
        <source>Geophone geometry ID: &lt;b&gt;</source>
        <translation>ID geometria dei geofoni: &lt;b&gt;</translation>
    </message>
    <message>
        <source>&lt;/b&gt; Shot position: &lt;b&gt;</source>
        <translation>&lt;/b&gt; Posizione dello scoppio: &lt;b&gt;</translation>
    </message>
    <message>
        <source>Shot ID &lt;b&gt;</source>
        <translation>ID scoppio &lt;b&gt;</translation>
    </message>
    <message>
        <source>&lt;/b&gt; (no seismic record)&lt;br&gt;</source>
        <translation>&lt;/b&gt; (nessuna registrazione sismica)&lt;br&gt;</translation>
    </message>
    <message>
        <source>File name &lt;b&gt;</source>
        <translation>Nome del file &lt;b&gt;</translation>
    </message>
    <message>
        <source>File name DX: &lt;b&gt;</source>
        <translation>Nome del file DX: &lt;b&gt;</translation>
    </message>
    <message>
        <source>&lt;/b&gt;&lt;br&gt;File name SX: &lt;b&gt;</source>
        <translation>&lt;/b&gt;&lt;br&gt;Nome del file SX: &lt;b&gt;</translation>
    </message>
    <message>
        <source>Geometry ID: &lt;b&gt;</source>
        <translation>ID geometria: &lt;b&gt;</translation>
    </message>
    <message>
        <source>Open Geometry</source>
        <translation>Apri geometria</translation>
    </message>
    <message>
        <source>CSV format (*.csv)</source>
        <translation>Formato CSV (*.csv)</translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation>Messaggio di errore</translation>
    </message>
    <message>
        <source>Invalid shot file. </source>
        <translation>File degli scoppi non valido. </translation>
    </message>
    <message>
        <source>Save Geometry</source>
        <translation>Salva geometria</translation>
    </message>
    <message>
        <source>Geophones Geometry (*csv)</source>
        <translation>Geometria dei geofoni (*csv)</translation>
    </message>
    <message>
        <source>Invalid geometry file.</source>
        <translation>File di geometria non valido.</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Apri tracce sismiche</translation>
    </message>
    <message>
        <source>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</source>
        <translation>Formato SEG2 (*.sg2 *.dat *.seg2);;Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>gridDialog</name>
    <message>
        <source>Grid Settings</source>
        <translation>Impostazioni della griglia</translation>
    </message>
    <message>
        <source>Array length</source>
        <translation>Lunghezza dello stendimento</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Etichetta</translation>
    </message>
    <message>
        <source>Max. depth</source>
        <translation>Profondità max.</translation>
    </message>
    <message>
        <source>Cell size</source>
        <translation>Dimensione della cella</translation>
    </message>
    <message>
        <source>N° of nodes per cell side</source>
        <translation>N° di nodi per lato della cella</translation>
    </message>
    <message>
        <source>Array length %1</source>
        <translation>Lunghezza dello stendimento %1</translation>
    </message>
    <message>
        <source>Max. depth %1</source>
        <translation>Profondità max. %1</translation>
    </message>
    <message>
        <source>Cell size %1</source>
        <translation>Dimensione della cella %1</translation>
    </message>
    <message>
        <source>Invalid parameter</source>
        <translation>Parametro non valido</translation>
    </message>
    <message>
        <source>The max depth parameter set to %1 is not valid for tomography: the grid needs at least one row of cells.</source>
        <translation>La profondità massima impostata a %1 non è valida per la tomografia: la griglia richiede almeno una riga di celle.</translation>
    </message>
    <message>
        <source>Memory warning</source>
        <translation>Avviso di memoria</translation>
    </message>
    <message>
        <source>A large number of nodes may require a lot of memory</source>
        <translation>Un numero elevato di nodi può richiedere molta memoria</translation>
    </message>
</context>
<context>
    <name>setGeographyDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Easting of first geophone</source>
        <translation>Est del primo geofono</translation>
    </message>
    <message>
        <source>Easting (m)</source>
        <translation>Est (m)</translation>
    </message>
    <message>
        <source>Northing of first geophone</source>
        <translation>Nord del primo geofono</translation>
    </message>
    <message>
        <source>Northing (m)</source>
        <translation>Nord (m)</translation>
    </message>
    <message>
        <source>Easting of last geophone</source>
        <translation>Est dell&apos;ultimo geofono</translation>
    </message>
    <message>
        <source>Northing of last geophone</source>
        <translation>Nord dell&apos;ultimo geofono</translation>
    </message>
    <message>
        <source>EPSG Code :</source>
        <translation>Codice EPSG :</translation>
    </message>
    <message>
        <source>List of EPSG codes </source>
        <translation>Elenco dei codici EPSG </translation>
    </message>
    <message>
        <source>List of EPSG code. Open in browser.</source>
        <translation>Elenco dei codici EPSG. Apri nel browser.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number.</source>
        <translation>%1: &quot;%2&quot; non è un numero.</translation>
    </message>
    <message>
        <source>EPSG code: &quot;%1&quot; is not a code number.</source>
        <translation>Codice EPSG: &quot;%1&quot; non è un numero di codice.</translation>
    </message>
    <message>
        <source>EPSG code %1 is not a known coordinate reference system.</source>
        <translation>Il codice EPSG %1 non è un sistema di riferimento noto.</translation>
    </message>
    <message>
        <source>Geographic coordinates</source>
        <translation>Coordinate geografiche</translation>
    </message>
</context>
<context>
    <name>TriggerAwareGeometryDialog</name>
    <message>
        <source>Set survey geometry (Trigger Aware)</source>
        <translation>Imposta la geometria del rilievo (con trigger)</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Aggiungi file</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Remove trigger</source>
        <translation>Rimuovi trigger</translation>
    </message>
    <message>
        <source>Load Shots Geometry</source>
        <translation>Carica la geometria degli scoppi</translation>
    </message>
    <message>
        <source>Save Shots Geometry</source>
        <translation>Salva la geometria degli scoppi</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Map View</source>
        <translation>Mappa</translation>
    </message>
    <message>
        <source>Signal View (trigger selection)</source>
        <translation>Segnali (scelta del trigger)</translation>
    </message>
    <message>
        <source>&lt;br&gt;Geom ID: &lt;b&gt;%1&lt;/b&gt; Shot Pos: &lt;b&gt;%2&lt;/b&gt;</source>
        <translation>&lt;br&gt;ID geom.: &lt;b&gt;%1&lt;/b&gt; Pos. scoppio: &lt;b&gt;%2&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Shot </source>
        <translation>Scoppio </translation>
    </message>
    <message>
        <source>&lt;br&gt;Trigger: &lt;font color=&apos;gray&apos;&gt;None&lt;/font&gt;</source>
        <translation>&lt;br&gt;Trigger: &lt;font color=&apos;gray&apos;&gt;Nessuno&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;Trigger (EXCLUDED):&lt;/b&gt; &lt;font color=&apos;%1&apos;&gt;Ch %2 (%3)&lt;/font&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;Trigger (ESCLUSO):&lt;/b&gt; &lt;font color=&apos;%1&apos;&gt;Can. %2 (%3)&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatico</translation>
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
        <translation>ID geometria: &lt;b&gt;</translation>
    </message>
    <message>
        <source>Ch %1 at %2</source>
        <translation>Can. %1 a %2</translation>
    </message>
    <message>
        <source>Propagate trigger</source>
        <translation>Propaga il trigger</translation>
    </message>
    <message>
        <source>Apply the trigger on channel %1 to all shots?</source>
        <translation>Applicare il trigger sul canale %1 a tutti gli scoppi?</translation>
    </message>
    <message>
        <source>No shot selected</source>
        <translation>Nessuno scoppio selezionato</translation>
    </message>
    <message>
        <source>Select a shot before removing the trigger.</source>
        <translation>Seleziona uno scoppio prima di rimuovere il trigger.</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Geophones do not have geometry! 
</source>
        <translation>I geofoni non hanno una geometria! 
</translation>
    </message>
    <message>
        <source>Please set the position of geophones
</source>
        <translation>Imposta la posizione dei geofoni
</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Griglia</translation>
    </message>
    <message>
        <source>Error in generating the grid! Check that the cell size and the maximum depth suit the survey; the log holds the details.</source>
        <translation>Errore nella generazione della griglia! Verifica che la dimensione della cella e la profondità massima siano adatte al rilievo; il registro riporta i dettagli.</translation>
    </message>
</context>
<context>
    <name>DrawAllTracesWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>No Data</source>
        <translation>Nessun dato</translation>
    </message>
    <message>
        <source>Please load valid seismic traces first.</source>
        <translation>Caricare prima delle tracce sismiche valide.</translation>
    </message>
</context>
<context>
    <name>doFilteringDialog</name>
    <message>
        <source>Seismic Trace Filtering - Zero-Phase IIR Filters</source>
        <translation>Filtraggio delle tracce sismiche - Filtri IIR a fase zero</translation>
    </message>
    <message>
        <source>High-Pass Filter (remove low frequencies)</source>
        <translation>Filtro passa-alto (rimuove le basse frequenze)</translation>
    </message>
    <message>
        <source>Cutoff (Hz):</source>
        <translation>Taglio (Hz):</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Ordine:</translation>
    </message>
    <message>
        <source>Low-Pass Filter (remove high frequencies)</source>
        <translation>Filtro passa-basso (rimuove le alte frequenze)</translation>
    </message>
    <message>
        <source>Notch Filter</source>
        <translation>Filtro notch</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenza (Hz)</translation>
    </message>
    <message>
        <source>Q (bandwidth)</source>
        <translation>Q (larghezza di banda)</translation>
    </message>
    <message>
        <source>Apply Filter</source>
        <translation>Applica filtro</translation>
    </message>
    <message>
        <source>Original data</source>
        <translation>Dati originali</translation>
    </message>
    <message>
        <source>Previously filtered data</source>
        <translation>Dati già filtrati</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Anteprima:</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>Filtered</source>
        <translation>Filtrato</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Ampiezza</translation>
    </message>
    <message>
        <source>&lt;b&gt;High-Pass Filter&lt;/b&gt;&lt;br&gt;&lt;br&gt;Removes frequencies &lt;b&gt;below&lt;/b&gt; the cutoff frequency.&lt;br&gt;&lt;br&gt;&lt;b&gt;Use for:&lt;/b&gt;&lt;br&gt;• Removing ground roll and surface waves&lt;br&gt;• Eliminating low-frequency drift&lt;br&gt;• Reducing DC offset and baseline wander&lt;br&gt;&lt;br&gt;&lt;b&gt;Typical values for seismic refraction:&lt;/b&gt;&lt;br&gt;• 5-15 Hz for shallow surveys&lt;br&gt;• 10-25 Hz for deep surveys&lt;br&gt;&lt;br&gt;&lt;i&gt;Zero-phase filtering preserves arrival times.&lt;/i&gt;</source>
        <translation>&lt;b&gt;Filtro passa-alto&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rimuove le frequenze &lt;b&gt;sotto&lt;/b&gt; la frequenza di taglio.&lt;br&gt;&lt;br&gt;&lt;b&gt;Utile per:&lt;/b&gt;&lt;br&gt;• Rimuovere il ground roll e le onde superficiali&lt;br&gt;• Eliminare la deriva a bassa frequenza&lt;br&gt;• Ridurre l&apos;offset continuo e le oscillazioni della linea di base&lt;br&gt;&lt;br&gt;&lt;b&gt;Valori tipici per la sismica a rifrazione:&lt;/b&gt;&lt;br&gt;• 5-15 Hz per rilievi superficiali&lt;br&gt;• 10-25 Hz per rilievi profondi&lt;br&gt;&lt;br&gt;&lt;i&gt;Il filtraggio a fase zero conserva i tempi di arrivo.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;High-Pass Cutoff Frequency&lt;/b&gt;&lt;br&gt;&lt;br&gt;Frequencies below this value will be attenuated.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nyquist frequency: %1 Hz&lt;/b&gt;&lt;br&gt;(Maximum valid frequency for your sample rate)&lt;br&gt;&lt;br&gt;&lt;b&gt;Guidelines:&lt;/b&gt;&lt;br&gt;• Too low: noise may pass through&lt;br&gt;• Too high: may cut useful signal&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 5-15 Hz&lt;/b&gt; for refraction seismic</source>
        <translation>&lt;b&gt;Frequenza di taglio del passa-alto&lt;/b&gt;&lt;br&gt;&lt;br&gt;Le frequenze sotto questo valore saranno attenuate.&lt;br&gt;&lt;br&gt;&lt;b&gt;Frequenza di Nyquist: %1 Hz&lt;/b&gt;&lt;br&gt;(Frequenza massima valida per il tuo campionamento)&lt;br&gt;&lt;br&gt;&lt;b&gt;Indicazioni:&lt;/b&gt;&lt;br&gt;• Troppo bassa: il rumore può passare&lt;br&gt;• Troppo alta: può tagliare segnale utile&lt;br&gt;&lt;br&gt;&lt;b&gt;Consigliata: 5-15 Hz&lt;/b&gt; per la sismica a rifrazione</translation>
    </message>
    <message>
        <source>&lt;b&gt;Filter Order&lt;/b&gt;&lt;br&gt;&lt;br&gt;Controls the steepness of the frequency cutoff.&lt;br&gt;&lt;br&gt;&lt;b&gt;Higher order:&lt;/b&gt;&lt;br&gt;• Sharper cutoff (better frequency separation)&lt;br&gt;• More ringing artifacts possible&lt;br&gt;• Longer filter transient&lt;br&gt;&lt;br&gt;&lt;b&gt;Lower order:&lt;/b&gt;&lt;br&gt;• Gentler cutoff (smoother transition)&lt;br&gt;• Less ringing&lt;br&gt;• Better phase linearity&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 4&lt;/b&gt; (Butterworth, good balance)</source>
        <translation>&lt;b&gt;Ordine del filtro&lt;/b&gt;&lt;br&gt;&lt;br&gt;Controlla la pendenza del taglio in frequenza.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordine più alto:&lt;/b&gt;&lt;br&gt;• Taglio più netto (migliore separazione delle frequenze)&lt;br&gt;• Possibili più oscillazioni spurie&lt;br&gt;• Transitorio del filtro più lungo&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordine più basso:&lt;/b&gt;&lt;br&gt;• Taglio più dolce (transizione più graduale)&lt;br&gt;• Meno oscillazioni&lt;br&gt;• Migliore linearità di fase&lt;br&gt;&lt;br&gt;&lt;b&gt;Consigliato: 4&lt;/b&gt; (Butterworth, buon compromesso)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Low-Pass Filter&lt;/b&gt;&lt;br&gt;&lt;br&gt;Removes frequencies &lt;b&gt;above&lt;/b&gt; the cutoff frequency.&lt;br&gt;&lt;br&gt;&lt;b&gt;Use for:&lt;/b&gt;&lt;br&gt;• Removing high-frequency noise&lt;br&gt;• Anti-aliasing before resampling&lt;br&gt;• Smoothing noisy data&lt;br&gt;&lt;br&gt;&lt;b&gt;Typical values for seismic refraction:&lt;/b&gt;&lt;br&gt;• 80-150 Hz for most surveys&lt;br&gt;• 60-80%% of Nyquist for safety&lt;br&gt;&lt;br&gt;&lt;i&gt;Zero-phase filtering preserves arrival times.&lt;/i&gt;</source>
        <translation>&lt;b&gt;Filtro passa-basso&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rimuove le frequenze &lt;b&gt;sopra&lt;/b&gt; la frequenza di taglio.&lt;br&gt;&lt;br&gt;&lt;b&gt;Utile per:&lt;/b&gt;&lt;br&gt;• Rimuovere il rumore ad alta frequenza&lt;br&gt;• Anti-aliasing prima del ricampionamento&lt;br&gt;• Smussare dati rumorosi&lt;br&gt;&lt;br&gt;&lt;b&gt;Valori tipici per la sismica a rifrazione:&lt;/b&gt;&lt;br&gt;• 80-150 Hz per la maggior parte dei rilievi&lt;br&gt;• 60-80%% di Nyquist per sicurezza&lt;br&gt;&lt;br&gt;&lt;i&gt;Il filtraggio a fase zero conserva i tempi di arrivo.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Low-Pass Cutoff Frequency&lt;/b&gt;&lt;br&gt;&lt;br&gt;Frequencies above this value will be attenuated.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nyquist frequency: %1 Hz&lt;/b&gt;&lt;br&gt;(Maximum valid frequency for your sample rate)&lt;br&gt;&lt;br&gt;&lt;b&gt;Guidelines:&lt;/b&gt;&lt;br&gt;• Too high: noise may pass through&lt;br&gt;• Too low: may blur first arrivals&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 80-150 Hz&lt;/b&gt; or 60-80%% of Nyquist</source>
        <translation>&lt;b&gt;Frequenza di taglio del passa-basso&lt;/b&gt;&lt;br&gt;&lt;br&gt;Le frequenze sopra questo valore saranno attenuate.&lt;br&gt;&lt;br&gt;&lt;b&gt;Frequenza di Nyquist: %1 Hz&lt;/b&gt;&lt;br&gt;(Frequenza massima valida per il tuo campionamento)&lt;br&gt;&lt;br&gt;&lt;b&gt;Indicazioni:&lt;/b&gt;&lt;br&gt;• Troppo alta: il rumore può passare&lt;br&gt;• Troppo bassa: può sfumare i primi arrivi&lt;br&gt;&lt;br&gt;&lt;b&gt;Consigliata: 80-150 Hz&lt;/b&gt; o 60-80%% di Nyquist</translation>
    </message>
    <message>
        <source>&lt;b&gt;Filter Order&lt;/b&gt;&lt;br&gt;&lt;br&gt;Controls the steepness of the frequency cutoff.&lt;br&gt;&lt;br&gt;&lt;b&gt;Higher order:&lt;/b&gt;&lt;br&gt;• Sharper cutoff (better frequency separation)&lt;br&gt;• More ringing artifacts possible&lt;br&gt;&lt;br&gt;&lt;b&gt;Lower order:&lt;/b&gt;&lt;br&gt;• Gentler cutoff (smoother transition)&lt;br&gt;• Less ringing&lt;br&gt;&lt;br&gt;&lt;b&gt;Recommended: 4&lt;/b&gt; (Butterworth)</source>
        <translation>&lt;b&gt;Ordine del filtro&lt;/b&gt;&lt;br&gt;&lt;br&gt;Controlla la pendenza del taglio in frequenza.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordine più alto:&lt;/b&gt;&lt;br&gt;• Taglio più netto (migliore separazione delle frequenze)&lt;br&gt;• Possibili più oscillazioni spurie&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordine più basso:&lt;/b&gt;&lt;br&gt;• Taglio più dolce (transizione più graduale)&lt;br&gt;• Meno oscillazioni&lt;br&gt;&lt;br&gt;&lt;b&gt;Consigliato: 4&lt;/b&gt; (Butterworth)</translation>
    </message>
    <message>
        <source>Enable a narrow band-stop (notch) filter to remove steady narrowband noise such as mains hum.</source>
        <translation>Attiva un filtro elimina-banda stretto (notch) per rimuovere rumore costante a banda stretta come il ronzio di rete.</translation>
    </message>
    <message>
        <source>Center frequency for the notch (e.g., 50 or 60 Hz).</source>
        <translation>Frequenza centrale del notch (ad es. 50 o 60 Hz).</translation>
    </message>
    <message>
        <source>Quality factor (Q). Higher Q -&gt; narrower notch. Q=30 is typically narrow (~1.7 Hz at 50Hz).</source>
        <translation>Fattore di qualità (Q). Q più alto -&gt; notch più stretto. Q=30 è di solito stretto (~1,7 Hz a 50 Hz).</translation>
    </message>
    <message>
        <source>&lt;b&gt;Apply Filter&lt;/b&gt;&lt;br&gt;&lt;br&gt;Applies the selected filter(s) to the seismic traces.&lt;br&gt;&lt;br&gt;&lt;b&gt;Filter characteristics:&lt;/b&gt;&lt;br&gt;• Zero-phase (forward-backward) filtering&lt;br&gt;• Butterworth IIR filter design&lt;br&gt;• Cosine taper applied to reduce edge effects&lt;br&gt;• Reflection padding for stability&lt;br&gt;&lt;br&gt;&lt;i&gt;Preview the result before clicking OK.&lt;/i&gt;</source>
        <translation>&lt;b&gt;Applica filtro&lt;/b&gt;&lt;br&gt;&lt;br&gt;Applica i filtri scelti alle tracce sismiche.&lt;br&gt;&lt;br&gt;&lt;b&gt;Caratteristiche del filtro:&lt;/b&gt;&lt;br&gt;• Filtraggio a fase zero (avanti-indietro)&lt;br&gt;• Progetto IIR Butterworth&lt;br&gt;• Rastremazione a coseno per ridurre gli effetti ai bordi&lt;br&gt;• Estensione per riflessione per la stabilità&lt;br&gt;&lt;br&gt;&lt;i&gt;Controlla l&apos;anteprima prima di premere OK.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Apply filter to the &lt;b&gt;original&lt;/b&gt; seismic data.&lt;br&gt;Use this for fresh filtering.</source>
        <translation>Applica il filtro ai dati sismici &lt;b&gt;originali&lt;/b&gt;.&lt;br&gt;Usalo per un nuovo filtraggio.</translation>
    </message>
    <message>
        <source>Apply filter to &lt;b&gt;already filtered&lt;/b&gt; data.&lt;br&gt;Use this to cascade multiple filters.</source>
        <translation>Applica il filtro ai dati &lt;b&gt;già filtrati&lt;/b&gt;.&lt;br&gt;Usalo per applicare più filtri in cascata.</translation>
    </message>
    <message>
        <source>Show the original unfiltered traces</source>
        <translation>Mostra le tracce originali non filtrate</translation>
    </message>
    <message>
        <source>Show the filtered traces (available after applying filter)</source>
        <translation>Mostra le tracce filtrate (disponibile dopo aver applicato il filtro)</translation>
    </message>
    <message>
        <source>Invalid Parameter</source>
        <translation>Parametro non valido</translation>
    </message>
    <message>
        <source>Invalid Parameters</source>
        <translation>Parametri non validi</translation>
    </message>
    <message>
        <source>Low-pass cutoff frequency must be less than Nyquist frequency (%1 Hz).</source>
        <translation>La frequenza di taglio del passa-basso deve essere minore della frequenza di Nyquist (%1 Hz).</translation>
    </message>
    <message>
        <source>High-pass cutoff frequency must be less than Nyquist frequency (%1 Hz).</source>
        <translation>La frequenza di taglio del passa-alto deve essere minore della frequenza di Nyquist (%1 Hz).</translation>
    </message>
    <message>
        <source>For bandpass filtering, high-pass frequency (%1 Hz) must be less than low-pass frequency (%2 Hz).</source>
        <translation>Per il filtraggio passa-banda, la frequenza del passa-alto (%1 Hz) deve essere minore della frequenza del passa-basso (%2 Hz).</translation>
    </message>
    <message>
        <source>Notch frequency must be less than Nyquist frequency (%1 Hz).</source>
        <translation>La frequenza del notch deve essere minore della frequenza di Nyquist (%1 Hz).</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>Filter order must be greater than 0.</source>
        <translation>L&apos;ordine del filtro deve essere maggiore di 0.</translation>
    </message>
    <message>
        <source>Filter Error</source>
        <translation>Errore del filtro</translation>
    </message>
    <message>
        <source>Notch filter error on trace %1. Error code: %2</source>
        <translation>Errore del filtro notch sulla traccia %1. Codice di errore: %2</translation>
    </message>
    <message>
        <source>Filter error on trace %1. Error code: %2</source>
        <translation>Errore del filtro sulla traccia %1. Codice di errore: %2</translation>
    </message>
</context>
<context>
    <name>AGCDialog</name>
    <message>
        <source>AGC - Automatic Gain Control</source>
        <translation>AGC - Controllo automatico del guadagno</translation>
    </message>
    <message>
        <source>AGC Window</source>
        <translation>Finestra AGC</translation>
    </message>
    <message>
        <source>Length of the moving window used to compute the amplitude.

• Very short window (30-120 ms): best to highlight very early arrivals (may amplify noise)
• Short window (100-300 ms): better preservation of detail, may amplify noise
• Medium window (300-700 ms): good balance for deeper surveys

Default for shallow surveys (first arrivals &lt;= 100 ms): 100 ms. Try 50-150 ms.</source>
        <translation>Lunghezza della finestra mobile usata per calcolare l&apos;ampiezza.

• Finestra molto corta (30-120 ms): ideale per evidenziare arrivi molto precoci (può amplificare il rumore)
• Finestra corta (100-300 ms): conserva meglio i dettagli, può amplificare il rumore
• Finestra media (300-700 ms): buon compromesso per rilievi più profondi

Predefinita per rilievi superficiali (primi arrivi &lt;= 100 ms): 100 ms. Prova 50-150 ms.</translation>
    </message>
    <message>
        <source>Window Length:</source>
        <translation>Lunghezza finestra:</translation>
    </message>
    <message>
        <source>RMS (Root Mean Square)</source>
        <translation>RMS (valore quadratico medio)</translation>
    </message>
    <message>
        <source>Mean Absolute Value</source>
        <translation>Valore assoluto medio</translation>
    </message>
    <message>
        <source>Instantaneous (Hilbert)</source>
        <translation>Istantanea (Hilbert)</translation>
    </message>
    <message>
        <source>Algorithm used to calculate local amplitude:

• RMS: Most common for seismic, good noise resistance
• Mean Absolute: Less sensitive to spikes, faster
• Instantaneous: Uses Hilbert envelope, best phase preservation</source>
        <translation>Algoritmo usato per calcolare l&apos;ampiezza locale:

• RMS: il più comune in sismica, buona resistenza al rumore
• Valore assoluto medio: meno sensibile ai picchi, più veloce
• Istantanea: usa l&apos;inviluppo di Hilbert, conserva meglio la fase</translation>
    </message>
    <message>
        <source>AGC Type:</source>
        <translation>Tipo di AGC:</translation>
    </message>
    <message>
        <source>Gain Control</source>
        <translation>Controllo del guadagno</translation>
    </message>
    <message>
        <source>Target amplitude level after AGC.
1.0 = normalized to unit amplitude.</source>
        <translation>Livello di ampiezza obiettivo dopo l&apos;AGC.
1.0 = normalizzato ad ampiezza unitaria.</translation>
    </message>
    <message>
        <source>Target Level:</source>
        <translation>Livello obiettivo:</translation>
    </message>
    <message>
        <source>Minimum gain factor to apply.
Prevents excessive amplification in noisy/quiet zones.
For shallow surveys, slightly higher minGain (e.g., 0.02) prevents overamplifying noise.</source>
        <translation>Fattore di guadagno minimo da applicare.
Evita un&apos;amplificazione eccessiva nelle zone rumorose o silenziose.
Per rilievi superficiali, un minGain un po&apos; più alto (ad es. 0.02) evita di amplificare troppo il rumore.</translation>
    </message>
    <message>
        <source>Minimum Gain:</source>
        <translation>Guadagno minimo:</translation>
    </message>
    <message>
        <source>Maximum gain factor to apply.
Prevents clipping and excessive noise amplification.
For shallow/noisy data, values between 30-50 are reasonable.</source>
        <translation>Fattore di guadagno massimo da applicare.
Evita la saturazione e un&apos;amplificazione eccessiva del rumore.
Per dati superficiali o rumorosi, valori tra 30 e 50 sono ragionevoli.</translation>
    </message>
    <message>
        <source>Maximum Gain:</source>
        <translation>Guadagno massimo:</translation>
    </message>
    <message>
        <source>Application Options</source>
        <translation>Opzioni di applicazione</translation>
    </message>
    <message>
        <source>Apply to all traces</source>
        <translation>Applica a tutte le tracce</translation>
    </message>
    <message>
        <source>If checked, AGC will be applied to all loaded traces.
Otherwise, only the currently selected trace set will be processed.</source>
        <translation>Se selezionato, l&apos;AGC sarà applicato a tutte le tracce caricate.
Altrimenti sarà elaborato solo l&apos;insieme di tracce selezionato.</translation>
    </message>
    <message>
        <source>Preserve relative amplitudes between traces</source>
        <translation>Conserva le ampiezze relative tra le tracce</translation>
    </message>
    <message>
        <source>If checked, all traces will be scaled by the same factor,
preserving amplitude relationships between traces.
Useful when amplitude variations are meaningful (e.g., attenuation studies).</source>
        <translation>Se selezionato, tutte le tracce saranno scalate dello stesso fattore,
conservando i rapporti di ampiezza tra le tracce.
Utile quando le variazioni di ampiezza sono significative (ad es. studi di attenuazione).</translation>
    </message>
    <message>
        <source>&lt;i&gt;AGC equalizes amplitude variations along traces, enhancing weak arrivals at far offsets. For shallow refraction (first arrivals ≤ 100 ms) a window of 50-150 ms is recommended; default: 100 ms. RMS AGC with minGain=0.02 and maxGain=50 is a good starting point.&lt;/i&gt;</source>
        <translation>&lt;i&gt;L&apos;AGC equalizza le variazioni di ampiezza lungo le tracce, rafforzando gli arrivi deboli ai grandi offset. Per la rifrazione superficiale (primi arrivi ≤ 100 ms) si consiglia una finestra di 50-150 ms; predefinita: 100 ms. Un AGC RMS con minGain=0.02 e maxGain=50 è un buon punto di partenza.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Ripristina i valori predefiniti</translation>
    </message>
    <message>
        <source>(%1 samples)</source>
        <translation>(%1 campioni)</translation>
    </message>
</context>
<context>
    <name>SetFreqDialog</name>
    <message>
        <source>Set frequence of refracted signal</source>
        <translation>Imposta la frequenza del segnale rifratto</translation>
    </message>
    <message>
        <source>Set signal frequence (Hz) (e.g. 50Hz)</source>
        <translation>Imposta la frequenza del segnale (Hz) (es. 50Hz)</translation>
    </message>
    <message>
        <source>This value influence Q-Factor tomography.</source>
        <translation>Questo valore influenza la tomografia del fattore Q.</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenza</translation>
    </message>
    <message>
        <source>Please type a frequency above 0 Hz, for example 50.</source>
        <translation>Inserire una frequenza maggiore di 0 Hz, per esempio 50.</translation>
    </message>
</context>
<context>
    <name>set_uncertainty_dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Set traveltimes tollerance: [ms]</source>
        <translation>Imposta la tolleranza dei tempi di arrivo: [ms]</translation>
    </message>
    <message>
        <source>Traveltime tolerance</source>
        <translation>Tolleranza dei tempi di arrivo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a tolerance in milliseconds. Type a number such as 2 or 2.5.</source>
        <translation>&quot;%1&quot; non è una tolleranza in millisecondi. Inserire un numero come 2 o 2,5.</translation>
    </message>
</context>
<context>
    <name>selectAmplitudeWindowDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Window size:</source>
        <translation>Dimensione finestra:</translation>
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
        <translation>Carica onde S</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Add S Waves SX</source>
        <translation>Aggiungi onde S SX</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Rimuovi selezionati</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Add S Waves DX</source>
        <translation>Aggiungi onde S DX</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Shot Position X %1</source>
        <translation>Posizione X dello scoppio %1</translation>
    </message>
    <message>
        <source>Shot Position Y %1</source>
        <translation>Posizione Y dello scoppio %1</translation>
    </message>
    <message>
        <source>Geophone geometry ID</source>
        <translation>ID geometria dei geofoni</translation>
    </message>
    <message>
        <source>Geometry ID</source>
        <translation>ID geometria</translation>
    </message>
    <message>
        <source>Geophones X %1</source>
        <translation>X dei geofoni %1</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Apri traccia sismica</translation>
    </message>
    <message>
        <source>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</source>
        <translation>Formato SEG2 (*.sg2 *.dat *.seg2);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>%1 is already in. 
Ignored.</source>
        <translation>%1 è già presente. 
Ignorato.</translation>
    </message>
    <message>
        <source>%1 is already in, but as an opposite wave. 
Remove it before loading it again.</source>
        <translation>%1 è già presente, ma come onda opposta. 
Rimuoverlo prima di caricarlo di nuovo.</translation>
    </message>
    <message>
        <source>No SX Traces.</source>
        <translation>Nessuna traccia SX.</translation>
    </message>
    <message>
        <source>No DX Traces.</source>
        <translation>Nessuna traccia DX.</translation>
    </message>
    <message>
        <source>The number of DX and SX Traces does not match.</source>
        <translation>Il numero di tracce DX e SX non coincide.</translation>
    </message>
    <message>
        <source>%1 cannot be read as a SEG-2 file. Remove it before going on.</source>
        <translation>%1 non può essere letto come file SEG-2. Rimuoverlo prima di proseguire.</translation>
    </message>
    <message>
        <source>Multiple DX Traces have the same shot.</source>
        <translation>Più tracce DX hanno lo stesso scoppio.</translation>
    </message>
    <message>
        <source>Multiple SX Traces have the same shot.</source>
        <translation>Più tracce SX hanno lo stesso scoppio.</translation>
    </message>
    <message>
        <source>Shots or geophone IDs do not match (DX &lt;--&gt; SX).</source>
        <translation>Gli scoppi o gli ID dei geofoni non coincidono (DX &lt;--&gt; SX).</translation>
    </message>
</context>
<context>
    <name>WaveTypeChooser</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Which kind of Wave are you going to use?</source>
        <translation>Quale tipo di onda intendi usare?</translation>
    </message>
    <message>
        <source>P Wave</source>
        <translation>Onda P</translation>
    </message>
    <message>
        <source>S Wave</source>
        <translation>Onda S</translation>
    </message>
    <message>
        <source>Select your wave type.</source>
        <translation>Seleziona il tipo di onda.</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Please load seismic data first.</source>
        <translation>Caricare prima i dati sismici.</translation>
    </message>
    <message>
        <source>The shot in view has no seismic traces.</source>
        <translation>Lo scoppio visualizzato non ha tracce sismiche.</translation>
    </message>
    <message>
        <source>Gain control failed: %1</source>
        <translation>Controllo del guadagno non riuscito: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Filtering failed: %1</source>
        <translation>Filtraggio non riuscito: %1</translation>
    </message>
</context>
</TS>

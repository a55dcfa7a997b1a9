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
    <name>Quovera_MainWindows</name>
    <message>
        <source>Quovera projects (*%1)</source>
        <translation>Progetti Quovera (*%1)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>The project could not be saved: no thread could be started.</source>
        <translation>Impossibile salvare il progetto: non è stato possibile avviare un thread.</translation>
    </message>
    <message>
        <source>Saving the project...</source>
        <translation>Salvataggio del progetto in corso...</translation>
    </message>
    <message>
        <source>Something went wrong while saving project %1</source>
        <translation>Si è verificato un errore durante il salvataggio del progetto %1</translation>
    </message>
    <message>
        <source>WARNING: the project has NOT been saved.</source>
        <translation>ATTENZIONE: il progetto NON è stato salvato.</translation>
    </message>
    <message>
        <source>AI auto picking finished: %1 valid picks, %2 invalid picks.</source>
        <translation>Picking automatico AI terminato: %1 picking validi, %2 picking non validi.</translation>
    </message>
    <message>
        <source>AI AutoPick Error</source>
        <translation>Errore del picking automatico AI</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Apri progetto</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Loading project...</source>
        <translation>Caricamento del progetto...</translation>
    </message>
    <message>
        <source>%1 is not a valid project.</source>
        <translation>%1 non è un progetto valido.</translation>
    </message>
    <message>
        <source>Error while loading traces: Invalid file format.</source>
        <translation>Errore durante il caricamento delle tracce: formato di file non valido.</translation>
    </message>
    <message>
        <source>The grid data are corrupt or too large.</source>
        <translation>I dati della griglia sono danneggiati o troppo grandi.</translation>
    </message>
    <message>
        <source>Out of memory while building the grid.</source>
        <translation>Memoria esaurita durante la creazione della griglia.</translation>
    </message>
    <message>
        <source>The grid could not be built: %1</source>
        <translation>Impossibile creare la griglia: %1</translation>
    </message>
    <message>
        <source>The project was opened without its model. Save it under a new name to keep it.</source>
        <translation>Il progetto è stato aperto senza il suo modello. Salvalo con un nuovo nome per conservarlo.</translation>
    </message>
    <message>
        <source>AI auto pick: detecting first arrivals...</source>
        <translation>Picking automatico AI: ricerca dei primi arrivi...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>AI auto pick: trace %1 of %2</source>
        <translation>Picking automatico AI: traccia %1 di %2</translation>
    </message>
    <message>
        <source>AI auto picking stopped after %1 of %2 shots.</source>
        <translation>Picking automatico AI interrotto dopo %1 di %2 scoppi.</translation>
    </message>
    <message>
        <source>AI auto pick %1/%2</source>
        <translation>Picking automatico AI %1/%2</translation>
    </message>
    <message>
        <source>SEG2 format (*.sg2 *.dat *.seg2);;SEGY format (*.sgy *.segy);;SU format (*.su);;All Files (*)</source>
        <translation>Formato SEG2 (*.sg2 *.dat *.seg2);;Formato SEGY (*.sgy *.segy);;Formato SU (*.su);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>An exception occurred while loading the traces.

Details: %1</source>
        <translation>Si è verificata un'eccezione durante il caricamento delle tracce.

Dettagli: %1</translation>
    </message>
    <message>
        <source>Unexpected error while loading the traces.</source>
        <translation>Errore imprevisto durante il caricamento delle tracce.</translation>
    </message>
    <message>
        <source>Trace loading error</source>
        <translation>Errore di caricamento delle tracce</translation>
    </message>
    <message>
        <source>Cannot read the file, or the traces are invalid/empty.</source>
        <translation>Impossibile leggere il file, oppure le tracce non sono valide o sono vuote.</translation>
    </message>
    <message>
        <source>Missing or invalid sampling interval in the file.</source>
        <translation>Intervallo di campionamento mancante o non valido nel file.</translation>
    </message>
    <message>
        <source>Unsupported file format.</source>
        <translation>Formato di file non supportato.</translation>
    </message>
    <message>
        <source>Unknown error while loading the traces.</source>
        <translation>Errore sconosciuto durante il caricamento delle tracce.</translation>
    </message>
    <message>
        <source>Error while loading one or more files.

%1</source>
        <translation>Errore durante il caricamento di uno o più file.

%1</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Apri tracce sismiche</translation>
    </message>
    <message>
        <source>Invalid load</source>
        <translation>Caricamento non valido</translation>
    </message>
    <message>
        <source>No valid traces found in the selected files.</source>
        <translation>Nessuna traccia valida trovata nei file selezionati.</translation>
    </message>
    <message>
        <source>Trace display error</source>
        <translation>Errore di visualizzazione delle tracce</translation>
    </message>
    <message>
        <source>The traces were loaded, but displaying them raised an error.

Details: %1</source>
        <translation>Le tracce sono state caricate, ma la loro visualizzazione ha generato un errore.

Dettagli: %1</translation>
    </message>
    <message>
        <source>Open TravelTimeExchange</source>
        <translation>Apri TravelTimeExchange</translation>
    </message>
    <message>
        <source>Traveltime files (*.otte *.csv *.CSV *.txt *.xyz *.XYZ);;OpenTravelTimeExchange format (*.otte);;CSV (*.csv *.CSV);;Geogiga text (*.txt);;Winsism (*.xyz *.XYZ);;All Files (*)</source>
        <translation>File dei tempi di arrivo (*.otte *.csv *.CSV *.txt *.xyz *.XYZ);;Formato OpenTravelTimeExchange (*.otte);;CSV (*.csv *.CSV);;Testo Geogiga (*.txt);;Winsism (*.xyz *.XYZ);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>%1 is not a valid TT file.</source>
        <translation>%1 non è un file di tempi di arrivo valido.</translation>
    </message>
    <message>
        <source>Load seismic traces</source>
        <translation>Carica tracce sismiche</translation>
    </message>
    <message>
        <source>Do you want to load seismic data together with otte file?</source>
        <translation>Vuoi caricare i dati sismici insieme al file otte?</translation>
    </message>
</context>
<context>
    <name>SaveProjectLogDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Saving project</source>
        <translation>Salvataggio del progetto</translation>
    </message>
    <message>
        <source>ERROR: the document could not be written</source>
        <translation>ERRORE: impossibile scrivere il documento</translation>
    </message>
    <message>
        <source>ERROR: the grid could not be written</source>
        <translation>ERRORE: impossibile scrivere la griglia</translation>
    </message>
    <message>
        <source>ERROR: the traces could not be written</source>
        <translation>ERRORE: impossibile scrivere le tracce</translation>
    </message>
    <message>
        <source>ERROR: the palettes could not be written</source>
        <translation>ERRORE: impossibile scrivere le palette</translation>
    </message>
    <message>
        <source>ERROR: the refraction data could not be written</source>
        <translation>ERRORE: impossibile scrivere i dati di rifrazione</translation>
    </message>
    <message>
        <source>ERROR: the boreholes could not be written</source>
        <translation>ERRORE: impossibile scrivere i sondaggi</translation>
    </message>
    <message>
        <source>ERROR: the print layout could not be written</source>
        <translation>ERRORE: impossibile scrivere l'impaginazione di stampa</translation>
    </message>
    <message>
        <source>ERROR: the project archive could not be written</source>
        <translation>ERRORE: impossibile scrivere l'archivio del progetto</translation>
    </message>
    <message>
        <source>SAVED XML</source>
        <translation>XML SALVATO</translation>
    </message>
    <message>
        <source>Saving grid...</source>
        <translation>Salvataggio della griglia...</translation>
    </message>
    <message>
        <source>SAVED GRID</source>
        <translation>GRIGLIA SALVATA</translation>
    </message>
    <message>
        <source>Saving traces...</source>
        <translation>Salvataggio delle tracce...</translation>
    </message>
    <message>
        <source>SAVED TRACES</source>
        <translation>TRACCE SALVATE</translation>
    </message>
    <message>
        <source>Saving palettes...</source>
        <translation>Salvataggio delle palette...</translation>
    </message>
    <message>
        <source>SAVED PALETTES</source>
        <translation>PALETTE SALVATE</translation>
    </message>
    <message>
        <source>Compressing...</source>
        <translation>Compressione...</translation>
    </message>
    <message>
        <source>COMPRESSED</source>
        <translation>COMPRESSO</translation>
    </message>
    <message>
        <source>Removing temporary files...</source>
        <translation>Rimozione dei file temporanei...</translation>
    </message>
    <message>
        <source>COMPLETED</source>
        <translation>COMPLETATO</translation>
    </message>
    <message>
        <source>FAILED: the project has NOT been saved.</source>
        <translation>NON RIUSCITO: il progetto NON è stato salvato.</translation>
    </message>
</context>
<context>
    <name>setProjectTitle</name>
    <message>
        <source>Set Title</source>
        <translation>Imposta titolo</translation>
    </message>
    <message>
        <source>Set project title:</source>
        <translation>Imposta il titolo del progetto:</translation>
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
        <translation>log(Intensità del segnale)</translation>
    </message>
</context>
</TS>

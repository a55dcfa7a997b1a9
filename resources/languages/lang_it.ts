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
    <name>vtkViewer</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity with Isolines</source>
        <translation>Profilo tomografico - Velocità con isolinee</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity with Filled Isolines</source>
        <translation>Profilo tomografico - Velocità con isolinee riempite</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity with Rays</source>
        <translation>Profilo tomografico - Velocità con raggi</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity</source>
        <translation>Profilo tomografico - Velocità</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient</source>
        <translation>Profilo tomografico - Gradiente verticale</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient with Isolines</source>
        <translation>Profilo tomografico - Gradiente verticale con isolinee</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient with Rays</source>
        <translation>Profilo tomografico - Gradiente verticale con raggi</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient</source>
        <translation>Profilo tomografico - Gradiente verticale normalizzato</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient with Isolines</source>
        <translation>Profilo tomografico - Gradiente verticale normalizzato con isolinee</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient with Rays</source>
        <translation>Profilo tomografico - Gradiente verticale normalizzato con raggi</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient</source>
        <translation>Profilo tomografico - Gradiente laplaciano</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient with Isolines</source>
        <translation>Profilo tomografico - Gradiente laplaciano con isolinee</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient with Rays</source>
        <translation>Profilo tomografico - Gradiente laplaciano con raggi</translation>
    </message>
    <message>
        <source>Ray density</source>
        <translation>Densità dei raggi</translation>
    </message>
    <message>
        <source>Attenuation tomography</source>
        <translation>Tomografia dell&apos;attenuazione</translation>
    </message>
    <message>
        <source>Quality Factor tomography</source>
        <translation>Tomografia del fattore di qualità</translation>
    </message>
    <message>
        <source>Tomographic Profile - AI Filtered (Tarvik M3)</source>
        <translation>Profilo tomografico - Filtrato AI (Tarvik M3)</translation>
    </message>
    <message>
        <source>AI Difference Map (Filtered - Original)</source>
        <translation>Mappa delle differenze AI (filtrato - originale)</translation>
    </message>
    <message>
        <source>Enhanced with Quovera AI - Tarvik M3</source>
        <translation>Migliorato con Quovera AI - Tarvik M3</translation>
    </message>
</context>
<context>
    <name>contourlines_dialog</name>
    <message>
        <source> Equally spaced contour values</source>
        <translation> Isolinee equidistanti</translation>
    </message>
    <message>
        <source># Values</source>
        <translation>N. valori</translation>
    </message>
    <message>
        <source>Customized Contour Values</source>
        <translation>Valori delle isolinee personalizzati</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valori</translation>
    </message>
    <message>
        <source>Values (%1)</source>
        <translation>Valori (%1)</translation>
    </message>
    <message>
        <source>Add One More Value</source>
        <translation>Aggiungi un valore</translation>
    </message>
    <message>
        <source>Save Isovalues</source>
        <translation>Salva isovalori</translation>
    </message>
    <message>
        <source>Load Isovalues</source>
        <translation>Carica isovalori</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Rimuovi tutti</translation>
    </message>
    <message>
        <source>Show Contours (on top of  Tomographic Profile)</source>
        <translation>Mostra isolinee (sul profilo tomografico)</translation>
    </message>
    <message>
        <source>Show Filled Contours</source>
        <translation>Mostra isolinee riempite</translation>
    </message>
    <message>
        <source>Show Contours (on Vertical Gradient of Velocity)</source>
        <translation>Mostra isolinee (sul gradiente verticale della velocità)</translation>
    </message>
    <message>
        <source>Contours color:</source>
        <translation>Colore delle isolinee:</translation>
    </message>
    <message>
        <source>Show Contours (on Laplacian Gradient of Velocity)</source>
        <translation>Mostra isolinee (sul gradiente laplaciano della velocità)</translation>
    </message>
    <message>
        <source>Show label every N contour lines</source>
        <translation>Mostra un&apos;etichetta ogni N isolinee</translation>
    </message>
    <message>
        <source>Label size</source>
        <translation>Dimensione etichette</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>Seleziona il colore</translation>
    </message>
    <message>
        <source>CSV separator</source>
        <translation>Separatore CSV</translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation>Separatore:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Cannot open file </source>
        <translation>Impossibile aprire il file </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>Some loaded isovalues were out of range. Ignored.</source>
        <translation>Alcuni isovalori caricati erano fuori intervallo e sono stati ignorati.</translation>
    </message>
    <message>
        <source>Cannot save file </source>
        <translation>Impossibile salvare il file </translation>
    </message>
    <message>
        <source>Isolines (*.csv)</source>
        <translation>Isolinee (*.csv)</translation>
    </message>
</context>
<context>
    <name>PaletteDialog</name>
    <message>
        <source>Palette Settings</source>
        <translation>Impostazioni tavolozza</translation>
    </message>
    <message>
        <source>Create New Palette</source>
        <translation>Crea nuova tavolozza</translation>
    </message>
    <message>
        <source>Delete Palette</source>
        <translation>Elimina tavolozza</translation>
    </message>
    <message>
        <source>Rename Palette</source>
        <translation>Rinomina tavolozza</translation>
    </message>
    <message>
        <source>Save new palette as :</source>
        <translation>Salva la nuova tavolozza come:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Error while loading palette.</source>
        <translation>Errore durante il caricamento della tavolozza.</translation>
    </message>
    <message>
        <source>Open Palette</source>
        <translation>Apri tavolozza</translation>
    </message>
    <message>
        <source>Quovera Palette (*.xml)</source>
        <translation>Tavolozza Quovera (*.xml)</translation>
    </message>
    <message>
        <source>Error while saving palette.</source>
        <translation>Errore durante il salvataggio della tavolozza.</translation>
    </message>
    <message>
        <source>Save Palette</source>
        <translation>Salva tavolozza</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>The information layer has not yet been calculated or loaded, this project may be an old version.
Pease run the tomography to compute the information layer</source>
        <translation>Lo strato informativo non è ancora stato calcolato o caricato, il progetto potrebbe essere di una versione precedente.
Eseguire la tomografia per calcolare lo strato informativo</translation>
    </message>
</context>
</TS>

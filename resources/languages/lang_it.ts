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
    <name>BoreholeTableReader</name>
    <message>
        <source>File %1 is too large to be imported</source>
        <translation>Il file %1 è troppo grande per essere importato</translation>
    </message>
    <message>
        <source>Row %1 of %2 holds more than %3 cells</source>
        <translation>La riga %1 di %2 contiene più di %3 celle</translation>
    </message>
    <message>
        <source>File %1 holds more cells than can be imported</source>
        <translation>Il file %1 contiene più celle di quante se ne possano importare</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossibile aprire il file %1</translation>
    </message>
    <message>
        <source>File %1 is empty</source>
        <translation>Il file %1 è vuoto</translation>
    </message>
    <message>
        <source>Cannot open %1 as an archive</source>
        <translation>Impossibile aprire %1 come archivio</translation>
    </message>
    <message>
        <source>Entry %1 not found in %2</source>
        <translation>Voce %1 non trovata in %2</translation>
    </message>
    <message>
        <source>Entry %1 in %2 is too large to be read</source>
        <translation>La voce %1 in %2 è troppo grande per essere letta</translation>
    </message>
    <message>
        <source>Cannot read %1 from %2</source>
        <translation>Impossibile leggere %1 da %2</translation>
    </message>
    <message>
        <source>Error while reading %1 from %2</source>
        <translation>Errore durante la lettura di %1 da %2</translation>
    </message>
    <message>
        <source>No worksheet found in %1</source>
        <translation>Nessun foglio di lavoro trovato in %1</translation>
    </message>
    <message>
        <source>Cell reference %1 in %2 lies beyond the last column</source>
        <translation>Il riferimento di cella %1 in %2 è oltre l&apos;ultima colonna</translation>
    </message>
    <message>
        <source>Invalid XLSX content in %1: %2</source>
        <translation>Contenuto XLSX non valido in %1: %2</translation>
    </message>
    <message>
        <source>File %1 contains no data</source>
        <translation>Il file %1 non contiene dati</translation>
    </message>
    <message>
        <source>Invalid ODS content in %1: %2</source>
        <translation>Contenuto ODS non valido in %1: %2</translation>
    </message>
</context>
<context>
    <name>Ags4Reader</name>
    <message>
        <source>Column %1 of group %2 is in %3, which is not a length unit: its values were left out.</source>
        <translation>La colonna %1 del gruppo %2 è in %3, che non è un&apos;unità di lunghezza: i suoi valori sono stati esclusi.</translation>
    </message>
    <message>
        <source>%1 is not a valid AGS4 file (no GROUP records found)</source>
        <translation>%1 non è un file AGS4 valido (nessun record GROUP trovato)</translation>
    </message>
</context>
<context>
    <name>BoreholeExport</name>
    <message>
        <source>Cannot write file %1</source>
        <translation>Impossibile scrivere il file %1</translation>
    </message>
</context>
<context>
    <name>BoreholeManagerDialog</name>
    <message>
        <source>Layer %1: the base (%2 m) is above the top (%3 m).</source>
        <translation>Strato %1: la base (%2 m) è sopra il tetto (%3 m).</translation>
    </message>
    <message>
        <source>Layer %1 (%2 - %3 m) overlaps layer %4 (%5 - %6 m) by %7 m.</source>
        <translation>Lo strato %1 (%2 - %3 m) si sovrappone allo strato %4 (%5 - %6 m) per %7 m.</translation>
    </message>
    <message>
        <source>Boreholes</source>
        <translation>Sondaggi</translation>
    </message>
    <message>
        <source>Add borehole</source>
        <translation>Aggiungi sondaggio</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplica</translation>
    </message>
    <message>
        <source>Create a copy of the selected borehole, with its layers and logs</source>
        <translation>Crea una copia del sondaggio selezionato, con i suoi strati e le sue prove</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importa...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Esporta...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Borehole</source>
        <translation>Sondaggio</translation>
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
        <translation>Quota (m):</translation>
    </message>
    <message>
        <source>Depth (m):</source>
        <translation>Profondità (m):</translation>
    </message>
    <message>
        <source>Width (m):</source>
        <translation>Larghezza (m):</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visibile</translation>
    </message>
    <message>
        <source>Show stratigraphy legend</source>
        <translation>Mostra la legenda stratigrafica</translation>
    </message>
    <message>
        <source>Top (m)</source>
        <translation>Tetto (m)</translation>
    </message>
    <message>
        <source>Base (m)</source>
        <translation>Base (m)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Retino</translation>
    </message>
    <message>
        <source>Add layer</source>
        <translation>Aggiungi strato</translation>
    </message>
    <message>
        <source>Remove layer</source>
        <translation>Rimuovi strato</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Copy the selected layers (Ctrl+C)</source>
        <translation>Copia gli strati selezionati (Ctrl+C)</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Append layers copied from another borehole, or a table (top, base, description) copied from a spreadsheet (Ctrl+V)</source>
        <translation>Aggiunge strati copiati da un altro sondaggio, o una tabella (tetto, base, descrizione) copiata da un foglio di calcolo (Ctrl+V)</translation>
    </message>
    <message>
        <source>Stratigraphy</source>
        <translation>Stratigrafia</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Width (m)</source>
        <translation>Larghezza (m)</translation>
    </message>
    <message>
        <source>Full scale</source>
        <translation>Fondo scala</translation>
    </message>
    <message>
        <source>Bar spacing (m)</source>
        <translation>Passo barre (m)</translation>
    </message>
    <message>
        <source>Thickness of the histogram bars. Leave &quot;auto&quot; (or 0) to use the regular sample spacing, e.g. 0.15 m for the SPT increments.</source>
        <translation>Spessore delle barre dell&apos;istogramma. Lascia &quot;auto&quot; (o 0) per usare il passo regolare dei campioni, ad esempio 0,15 m per gli incrementi SPT.</translation>
    </message>
    <message>
        <source>Add log</source>
        <translation>Aggiungi prova</translation>
    </message>
    <message>
        <source>Edit samples...</source>
        <translation>Modifica campioni...</translation>
    </message>
    <message>
        <source>Remove log</source>
        <translation>Rimuovi prova</translation>
    </message>
    <message>
        <source>Copy log</source>
        <translation>Copia prova</translation>
    </message>
    <message>
        <source>Copy the selected logs, with their samples (Ctrl+C)</source>
        <translation>Copia le prove selezionate, con i loro campioni (Ctrl+C)</translation>
    </message>
    <message>
        <source>Paste log</source>
        <translation>Incolla prova</translation>
    </message>
    <message>
        <source>Add logs copied from another borehole, or a table (depth, value1, value2, ...) copied from a spreadsheet (Ctrl+V)</source>
        <translation>Aggiunge prove copiate da un altro sondaggio, o una tabella (profondità, valore1, valore2, ...) copiata da un foglio di calcolo (Ctrl+V)</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Prove</translation>
    </message>
    <message>
        <source>Double-click a color cell to change it. Full scale 0 means autoscale.</source>
        <translation>Fai doppio clic su una cella colore per cambiarlo. Fondo scala 0 significa scala automatica.</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Istogramma</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linea</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>Layer color</source>
        <translation>Colore dello strato</translation>
    </message>
    <message>
        <source>Log color</source>
        <translation>Colore della prova</translation>
    </message>
    <message>
        <source>Conflicting intervals:</source>
        <translation>Intervalli in conflitto:</translation>
    </message>
    <message>
        <source>This borehole has conflicting stratigraphic intervals.</source>
        <translation>Questo sondaggio ha intervalli stratigrafici in conflitto.</translation>
    </message>
    <message>
        <source>Borehole &quot;%1&quot;:</source>
        <translation>Sondaggio &quot;%1&quot;:</translation>
    </message>
    <message>
        <source>Conflicting intervals</source>
        <translation>Intervalli in conflitto</translation>
    </message>
    <message>
        <source>Some stratigraphic intervals overlap.</source>
        <translation>Alcuni intervalli stratigrafici si sovrappongono.</translation>
    </message>
    <message>
        <source>The overlapping layers will be drawn one on top of the other. Do you want to keep them and continue?</source>
        <translation>Gli strati sovrapposti saranno disegnati uno sopra l&apos;altro. Vuoi mantenerli e continuare?</translation>
    </message>
    <message>
        <source>Keep and continue</source>
        <translation>Mantieni e continua</translation>
    </message>
    <message>
        <source>Go back and fix</source>
        <translation>Torna indietro e correggi</translation>
    </message>
    <message>
        <source>Remove borehole</source>
        <translation>Rimuovi sondaggio</translation>
    </message>
    <message>
        <source>Remove borehole %1?</source>
        <translation>Rimuovere il sondaggio %1?</translation>
    </message>
    <message>
        <source>Export boreholes</source>
        <translation>Esporta sondaggi</translation>
    </message>
    <message>
        <source>CSV table (*.csv);;AGS4 geotechnical file (*.ags)</source>
        <translation>Tabella CSV (*.csv);;File geotecnico AGS4 (*.ags)</translation>
    </message>
    <message>
        <source>Log samples - %1</source>
        <translation>Campioni della prova - %1</translation>
    </message>
    <message>
        <source>Depth (m)</source>
        <translation>Profondità (m)</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Add sample</source>
        <translation>Aggiungi campione</translation>
    </message>
    <message>
        <source>Remove sample</source>
        <translation>Rimuovi campione</translation>
    </message>
    <message>
        <source>Sort by depth</source>
        <translation>Ordina per profondità</translation>
    </message>
    <message>
        <source>Paste depth / value rows copied from a spreadsheet (Ctrl+V)</source>
        <translation>Incolla righe profondità / valore copiate da un foglio di calcolo (Ctrl+V)</translation>
    </message>
    <message>
        <source>Paste layers</source>
        <translation>Incolla strati</translation>
    </message>
    <message>
        <source>The clipboard does not contain layers. Copy layers from another borehole, or a table with the columns top, base and description.</source>
        <translation>Gli appunti non contengono strati. Copia gli strati da un altro sondaggio, o una tabella con le colonne tetto, base e descrizione.</translation>
    </message>
    <message>
        <source>Paste logs</source>
        <translation>Incolla prove</translation>
    </message>
    <message>
        <source>The clipboard does not contain logs. Copy logs from another borehole, or a table with the depth in the first column and one column of values for each log.</source>
        <translation>Gli appunti non contengono prove. Copia le prove da un altro sondaggio, o una tabella con la profondità nella prima colonna e una colonna di valori per ogni prova.</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Pieno</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Punti</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Orizzontale</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Griglia</translation>
    </message>
    <message>
        <source>Diagonal /</source>
        <translation>Diagonale /</translation>
    </message>
    <message>
        <source>Diagonal \</source>
        <translation>Diagonale \</translation>
    </message>
    <message>
        <source>Diagonal cross</source>
        <translation>Diagonale incrociata</translation>
    </message>
</context>
<context>
    <name>BoreholePlotRenderer</name>
    <message>
        <source>Layer %1</source>
        <translation>Strato %1</translation>
    </message>
    <message>
        <source>Log %1</source>
        <translation>Prova %1</translation>
    </message>
</context>
<context>
    <name>BoreholeImportDialog</name>
    <message>
        <source>Import boreholes</source>
        <translation>Importa sondaggi</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Select a CSV, XLSX, ODS or AGS4 file...</source>
        <translation>Seleziona un file CSV, XLSX, ODS o AGS4...</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Data content:</source>
        <translation>Contenuto dei dati:</translation>
    </message>
    <message>
        <source>Stratigraphy layers</source>
        <translation>Strati stratigrafici</translation>
    </message>
    <message>
        <source>Numeric log (SPT, CPT, MASW...)</source>
        <translation>Prova numerica (SPT, CPT, MASW...)</translation>
    </message>
    <message>
        <source>Delimiter:</source>
        <translation>Separatore:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Semicolon ;</source>
        <translation>Punto e virgola ;</translation>
    </message>
    <message>
        <source>Comma ,</source>
        <translation>Virgola ,</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulazione</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Spazio</translation>
    </message>
    <message>
        <source>First row is a header</source>
        <translation>La prima riga è un&apos;intestazione</translation>
    </message>
    <message>
        <source>Column mapping</source>
        <translation>Corrispondenza delle colonne</translation>
    </message>
    <message>
        <source>Borehole ID:</source>
        <translation>ID sondaggio:</translation>
    </message>
    <message>
        <source>X on profile:</source>
        <translation>X sul profilo:</translation>
    </message>
    <message>
        <source>Collar elevation:</source>
        <translation>Quota della bocca:</translation>
    </message>
    <message>
        <source>Layer top depth:</source>
        <translation>Profondità del tetto:</translation>
    </message>
    <message>
        <source>Layer base depth:</source>
        <translation>Profondità della base:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descrizione:</translation>
    </message>
    <message>
        <source>Sample depth:</source>
        <translation>Profondità del campione:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valore:</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Proprietà della prova</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Unità:</translation>
    </message>
    <message>
        <source>Plot as:</source>
        <translation>Disegna come:</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Istogramma</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linea</translation>
    </message>
    <message>
        <source>Positioning</source>
        <translation>Posizionamento</translation>
    </message>
    <message>
        <source>Default ID:</source>
        <translation>ID predefinito:</translation>
    </message>
    <message>
        <source>Borehole name used when no ID column is mapped</source>
        <translation>Nome del sondaggio usato quando nessuna colonna ID è associata</translation>
    </message>
    <message>
        <source>Default X (m):</source>
        <translation>X predefinita (m):</translation>
    </message>
    <message>
        <source>Position along the profile used when no X column is mapped</source>
        <translation>Posizione lungo il profilo usata quando nessuna colonna X è associata</translation>
    </message>
    <message>
        <source>Collar elevation from profile topography</source>
        <translation>Quota della bocca dalla topografia del profilo</translation>
    </message>
    <message>
        <source>AGS4 does not carry the position along the seismic profile: set the X coordinate of each borehole in the table below. Uncheck the boreholes you do not want to import.</source>
        <translation>AGS4 non contiene la posizione lungo il profilo sismico: imposta la coordinata X di ogni sondaggio nella tabella sottostante. Deseleziona i sondaggi che non vuoi importare.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>X on profile (m)</source>
        <translation>X sul profilo (m)</translation>
    </message>
    <message>
        <source>Elevation (m)</source>
        <translation>Quota (m)</translation>
    </message>
    <message>
        <source>Depth (m)</source>
        <translation>Profondità (m)</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Contenuto</translation>
    </message>
    <message>
        <source>Borehole data (*.csv *.txt *.xlsx *.ods *.ags);;CSV files (*.csv *.txt);;Spreadsheets (*.xlsx *.ods);;AGS4 files (*.ags);;All files (*)</source>
        <translation>Dati di sondaggio (*.csv *.txt *.xlsx *.ods *.ags);;File CSV (*.csv *.txt);;Fogli di calcolo (*.xlsx *.ods);;File AGS4 (*.ags);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>No borehole found in the AGS4 file (missing LOCA/GEOL/ISPT/SCPT groups)</source>
        <translation>Nessun sondaggio trovato nel file AGS4 (mancano i gruppi LOCA/GEOL/ISPT/SCPT)</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Colonna %1</translation>
    </message>
    <message>
        <source>- none -</source>
        <translation>- nessuna -</translation>
    </message>
    <message>
        <source>%1 layers</source>
        <translation>%1 strati</translation>
    </message>
    <message>
        <source>, %1</source>
        <translation>, %1</translation>
    </message>
    <message>
        <source>No borehole could be built from the selected file.</source>
        <translation>Non è stato possibile costruire alcun sondaggio dal file selezionato.</translation>
    </message>
    <message>
        <source>Select a file to import first.</source>
        <translation>Seleziona prima un file da importare.</translation>
    </message>
    <message>
        <source>Numeric log import requires the sample depth and value columns.

If the file contains stratigraphy layers (top/base depth), set &quot;Data content&quot; to &quot;Stratigraphy layers&quot; instead.</source>
        <translation>L&apos;importazione di una prova numerica richiede le colonne della profondità del campione e del valore.

Se il file contiene strati stratigrafici (profondità di tetto/base), imposta invece &quot;Contenuto dei dati&quot; su &quot;Strati stratigrafici&quot;.</translation>
    </message>
    <message>
        <source>Stratigraphy import requires the layer top and base depth columns.

If the file contains a vertical test (only depth and value, e.g. SPT blow counts), set &quot;Data content&quot; to &quot;Numeric log&quot; instead.</source>
        <translation>L&apos;importazione della stratigrafia richiede le colonne della profondità del tetto e della base degli strati.

Se il file contiene una prova verticale (solo profondità e valore, ad esempio i colpi SPT), imposta invece &quot;Contenuto dei dati&quot; su &quot;Prova numerica&quot;.</translation>
    </message>
    <message>
        <source>Select an AGS4 file to import first.</source>
        <translation>Seleziona prima un file AGS4 da importare.</translation>
    </message>
    <message>
        <source>No borehole selected for import.</source>
        <translation>Nessun sondaggio selezionato per l&apos;importazione.</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Import boreholes</source>
        <translation>Importa sondaggi</translation>
    </message>
    <message>
        <source>Boreholes</source>
        <translation>Sondaggi</translation>
    </message>
</context>
</TS>

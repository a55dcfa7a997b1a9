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
        <source>This installation names no update server, so it cannot look for a newer version. Version %1 is installed.</source>
        <translation>Questa installazione non indica un server degli aggiornamenti, quindi non può cercare una versione più recente. È installata la versione %1.</translation>
    </message>
    <message>
        <source>This installation names no on-line help. The quick-start guide is in the Help menu.</source>
        <translation>Questa installazione non indica una guida in linea. La guida rapida si trova nel menu Aiuto.</translation>
    </message>
    <message>
        <source>/QuickstartQuovera.pdf</source>
        <translation>/Guida  utente quovera 2025_0.pdf</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>Non è stato possibile scrivere le impostazioni in %1.</translation>
    </message>
    <message>
        <source>No program to show PDF files was found. The user guide is the file %1.</source>
        <translation>Non è stato trovato alcun programma per visualizzare i file PDF. La guida utente è il file %1.</translation>
    </message>
    <message>
        <source>Elapsed time: [s] %1</source>
        <translation>Tempo trascorso: [s] %1</translation>
    </message>
    <message>
        <source>RMSE: [ms] %1; [%] %2</source>
        <translation>Errore quadratico medio (RMSE): [ms] %1; [%] %2</translation>
    </message>
    <message>
        <source>MaxError: [ms] %1; [%] %2</source>
        <translation>Errore massimo: [ms] %1; [%] %2</translation>
    </message>
    <message>
        <source>Attenuation RMSE: [dB] %1; [%] %2</source>
        <translation>RMSE dell&apos;attenuazione: [dB] %1; [%] %2</translation>
    </message>
    <message>
        <source>Kept model: iteration %1 of %2, RMSE: [ms] %3</source>
        <translation>Modello mantenuto: iterazione %1 di %2, RMSE: [ms] %3</translation>
    </message>
    <message>
        <source> (last iteration: [ms] %1)</source>
        <translation> (ultima iterazione: [ms] %1)</translation>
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
    <name>runTomography_Dialog</name>
    <message>
        <source>Tomography Settings</source>
        <translation>Impostazioni tomografia</translation>
    </message>
    <message>
        <source>Number of external iterations (default =5)</source>
        <translation>Numero di iterazioni esterne (predefinito =5)</translation>
    </message>
    <message>
        <source>Number of solver iterations (default =20)</source>
        <translation>Numero di iterazioni del risolutore (predefinito =20)</translation>
    </message>
    <message>
        <source>Relaxation factor</source>
        <translation>Fattore di rilassamento</translation>
    </message>
    <message>
        <source>Smoothing parameter (default =4) </source>
        <translation>Parametro di smussamento (predefinito =4) </translation>
    </message>
    <message>
        <source>Smoothing size:</source>
        <translation>Ampiezza di smussamento:</translation>
    </message>
    <message>
        <source>Type of smoothing:</source>
        <translation>Tipo di smussamento:</translation>
    </message>
    <message>
        <source>Minimum velocity %1</source>
        <translation>Velocità minima %1</translation>
    </message>
    <message>
        <source>Maximum velocity %1</source>
        <translation>Velocità massima %1</translation>
    </message>
    <message>
        <source>Force horizontal layering</source>
        <translation>Forza stratificazione orizzontale</translation>
    </message>
    <message>
        <source>Symmetric smoothing</source>
        <translation>Smussamento simmetrico</translation>
    </message>
    <message>
        <source>Apply AI filter (Tarvik M3)</source>
        <translation>Applica filtro IA (Tarvik M3)</translation>
    </message>
    <message>
        <source>Run in single thread mode</source>
        <translation>Esegui in modalità a thread singolo</translation>
    </message>
    <message>
        <source>Uniform weighted smoothing</source>
        <translation>Smussamento a pesi uniformi</translation>
    </message>
    <message>
        <source>Linear weighted smoothing</source>
        <translation>Smussamento a pesi lineari</translation>
    </message>
    <message>
        <source>Gaussian weighted smoothing</source>
        <translation>Smussamento a pesi gaussiani</translation>
    </message>
    <message>
        <source>Ray based smoothing</source>
        <translation>Smussamento basato sui raggi</translation>
    </message>
</context>
<context>
    <name>ProgressTomography_Dialog</name>
    <message>
        <source>Running tomography...</source>
        <translation>Tomografia in corso...</translation>
    </message>
</context>
<context>
    <name>setVelocityWidget</name>
    <message>
        <source>Initial depth   </source>
        <translation>Profondità iniziale   </translation>
    </message>
    <message>
        <source>    Velocity  </source>
        <translation>    Velocità  </translation>
    </message>
    <message>
        <source>Final depth</source>
        <translation>Profondità finale</translation>
    </message>
    <message>
        <source>    Velocity</source>
        <translation>    Velocità</translation>
    </message>
</context>
<context>
    <name>select_speed_Dialog</name>
    <message>
        <source>Define Model Velocity</source>
        <translation>Definisci velocità del modello</translation>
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
        <source>No layer can be used: every layer needs a final depth below its initial depth and velocities above zero.</source>
        <translation>Nessuno strato è utilizzabile: ogni strato richiede una profondità finale maggiore di quella iniziale e velocità maggiori di zero.</translation>
    </message>
    <message>
        <source>The starting model was not applied: %1</source>
        <translation>Il modello iniziale non è stato applicato: %1</translation>
    </message>
</context>
<context>
    <name>AiBusyDialog</name>
    <message>
        <source>AI filter running...</source>
        <translation>Filtro IA in esecuzione...</translation>
    </message>
    <message>
        <source>Elapsed time: %1:%2</source>
        <translation>Tempo trascorso: %1:%2</translation>
    </message>
</context>
<context>
    <name>AiFilterComparisonDialog</name>
    <message>
        <source>SIRT inversion, with rays</source>
        <translation>Inversione SIRT, con raggi</translation>
    </message>
    <message>
        <source>SIRT inversion</source>
        <translation>Inversione SIRT</translation>
    </message>
    <message>
        <source>, RMSE %1%</source>
        <translation>, RMSE %1%</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>da %1 a %2</translation>
    </message>
    <message>
        <source>%1 to %2 (scale +/-%3)</source>
        <translation>da %1 a %2 (scala +/-%3)</translation>
    </message>
    <message>
        <source>AI Filter Comparison - Tarvik M3</source>
        <translation>Confronto filtro IA - Tarvik M3</translation>
    </message>
    <message>
        <source>Original model</source>
        <translation>Modello originale</translation>
    </message>
    <message>
        <source>AI filtered (Tarvik M3)</source>
        <translation>Filtrato IA (Tarvik M3)</translation>
    </message>
    <message>
        <source>Difference (AI - original)</source>
        <translation>Differenza (IA - originale)</translation>
    </message>
    <message>
        <source>Difference map: blue = AI slower than the original model, white = unchanged, red = AI faster. Its scale is symmetric around zero and independent of the project palette.</source>
        <translation>Mappa delle differenze: blu = IA più lenta del modello originale, bianco = invariato, rosso = IA più veloce. La scala è simmetrica intorno allo zero e indipendente dalla tavolozza del progetto.</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>You enabled the AI filter for this run.
Apply it only now, or keep it enabled for the whole project?</source>
        <translation>Hai attivato il filtro IA per questa esecuzione.
Applicarlo solo ora o mantenerlo attivo per l'intero progetto?</translation>
    </message>
    <message>
        <source>You disabled the AI filter for this run.
Skip it only now, or keep it disabled for the whole project?</source>
        <translation>Hai disattivato il filtro IA per questa esecuzione.
Saltarlo solo ora o mantenerlo disattivato per l'intero progetto?</translation>
    </message>
    <message>
        <source>AI Filter (Tarvik M3)</source>
        <translation>Filtro IA (Tarvik M3)</translation>
    </message>
    <message>
        <source>Only this run</source>
        <translation>Solo questa esecuzione</translation>
    </message>
    <message>
        <source>Whole project</source>
        <translation>Intero progetto</translation>
    </message>
    <message>
        <source>Tomography</source>
        <translation>Tomografia</translation>
    </message>
    <message>
        <source>The inversion ended early: %1</source>
        <translation>L'inversione si è interrotta prima del termine: %1</translation>
    </message>
    <message>
        <source>No pick takes part in the inversion: every traveltime is missing or rejected.</source>
        <translation>Nessun picking partecipa all&apos;inversione: ogni tempo di arrivo manca o è stato scartato.</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>Attenzione:</translation>
    </message>
    <message>
        <source>Incomplete set of picks. 
 
</source>
        <translation>Insieme di picking incompleto. 
 
</translation>
    </message>
    <message>
        <source>Do you want to run tomography inversion anyway? </source>
        <translation>Vuoi eseguire comunque l'inversione tomografica? </translation>
    </message>
    <message>
        <source>AI filter: denoising velocity model and re-tracing rays...</source>
        <translation>Filtro IA: riduzione del rumore del modello di velocità e nuovo tracciamento dei raggi...</translation>
    </message>
    <message>
        <source>AI Filter</source>
        <translation>Filtro IA</translation>
    </message>
    <message>
        <source>Restoring the previous model...</source>
        <translation>Ripristino del modello precedente...</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>non disponibile</translation>
    </message>
    <message>
        <source>The action failed: %1</source>
        <translation>L'azione non è riuscita: %1</translation>
    </message>
</context>
<context>
    <name>RefractionCsv</name>
    <message>
        <source>The refraction results are incomplete (fewer positions than depths).</source>
        <translation>I risultati della rifrazione sono incompleti (meno posizioni che profondità).</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
</context>
<context>
    <name>editTravelTimesWidget</name>
    <message>
        <source>time (ms)</source>
        <translation>tempo (ms)</translation>
    </message>
</context>
<context>
    <name>viewOptionsWidget</name>
    <message>
        <source>Visible</source>
        <translation>Visibile</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Abilitato</translation>
    </message>
    <message>
        <source>Shifting:</source>
        <translation>Spostamento:</translation>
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
        <translation>Scoppi reciproci</translation>
    </message>
    <message>
        <source>Direct shot</source>
        <translation>Scoppio diretto</translation>
    </message>
    <message>
        <source>Reverse shot</source>
        <translation>Scoppio inverso</translation>
    </message>
</context>
<context>
    <name>RefractionProcessingDialog</name>
    <message>
        <source>Refraction (GRM)</source>
        <translation>Rifrazione (GRM)</translation>
    </message>
    <message>
        <source>Automatic layer selection</source>
        <translation>Selezione automatica degli strati</translation>
    </message>
    <message>
        <source>Select layer:</source>
        <translation>Seleziona strato:</translation>
    </message>
    <message>
        <source>- Build profiles -</source>
        <translation>- Costruisci profili -</translation>
    </message>
    <message>
        <source>T-x curves</source>
        <translation>Curve T-x</translation>
    </message>
    <message>
        <source>Show layer:</source>
        <translation>Mostra strato:</translation>
    </message>
    <message>
        <source>Editable</source>
        <translation>Modificabile</translation>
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
        <translation>Esporta report GRM (PDF/ODT)</translation>
    </message>
    <message>
        <source>Show boreholes / logs</source>
        <translation>Mostra sondaggi / log</translation>
    </message>
    <message>
        <source>Show the project boreholes and vertical logs over the GRM profile</source>
        <translation>Mostra i sondaggi del progetto e i log verticali sul profilo GRM</translation>
    </message>
    <message>
        <source>Velocity/Profile</source>
        <translation>Velocità/Profilo</translation>
    </message>
    <message>
        <source>time (ms)</source>
        <translation>tempo (ms)</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Tempi di percorso</translation>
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
        <translation>Tempi di percorso phantom</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Refraction Profile</source>
        <translation>Profilo di rifrazione</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>The GRM run stopped: %1</source>
        <translation>L&apos;elaborazione GRM si è interrotta: %1</translation>
    </message>
    <message>
        <source>Export refraction data</source>
        <translation>Esporta dati di rifrazione</translation>
    </message>
    <message>
        <source>Comma separated values (*.csv)</source>
        <translation>Valori separati da virgola (*.csv)</translation>
    </message>
    <message>
        <source>CSV separator</source>
        <translation>Separatore CSV</translation>
    </message>
    <message>
        <source>Field separator:</source>
        <translation>Separatore dei campi:</translation>
    </message>
    <message>
        <source>Export Error</source>
        <translation>Errore di esportazione</translation>
    </message>
    <message>
        <source>Export refraction profile</source>
        <translation>Esporta profilo di rifrazione</translation>
    </message>
    <message>
        <source>Png image (*.png)</source>
        <translation>Immagine PNG (*.png)</translation>
    </message>
    <message>
        <source>Failed to export image to:
%1</source>
        <translation>Impossibile esportare l&apos;immagine in:
%1</translation>
    </message>
    <message>
        <source>Export GRM Report</source>
        <translation>Esporta report GRM</translation>
    </message>
    <message>
        <source>PDF files (*.pdf);;OpenDocument Text (*.odt)</source>
        <translation>File PDF (*.pdf);;Testo OpenDocument (*.odt)</translation>
    </message>
    <message>
        <source>Failed to export report to:
%1</source>
        <translation>Impossibile esportare il report in:
%1</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>Esportazione completata</translation>
    </message>
    <message>
        <source>Report exported successfully to:
%1</source>
        <translation>Report esportato correttamente in:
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
        <translation>Quota %1</translation>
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
        <translation>N/D</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n/d</translation>
    </message>
    <message>
        <source>GRM Refraction Analysis Report</source>
        <translation>Report di analisi della rifrazione GRM</translation>
    </message>
    <message>
        <source>Generated on: %1</source>
        <translation>Generato il: %1</translation>
    </message>
    <message>
        <source>Introduction to the Generalized Reciprocal Method (GRM)</source>
        <translation>Introduzione al metodo reciproco generalizzato (GRM)</translation>
    </message>
    <message>
        <source>The Generalized Reciprocal Method (GRM) is a powerful seismic refraction interpretation technique developed to overcome the limitations of conventional delay time methods. The GRM provides a robust framework for determining subsurface velocity structure and interface geometry in complex geological settings.</source>
        <translation>Il metodo reciproco generalizzato (GRM) è una tecnica efficace di interpretazione della sismica a rifrazione, sviluppata per superare i limiti dei metodi convenzionali dei tempi di ritardo. Il GRM offre un quadro solido per determinare la struttura delle velocità nel sottosuolo e la geometria delle interfacce in contesti geologici complessi.</translation>
    </message>
    <message>
        <source>Key advantages of the GRM include:
• Ability to handle irregular topography and weathering variations
• Improved resolution of velocity boundaries
• Reduced dependence on the assumption of planar interfaces
• Enhanced accuracy in areas with significant lateral velocity variations</source>
        <translation>I principali vantaggi del GRM sono:
• Capacità di gestire topografia irregolare e variazioni dello strato alterato
• Migliore risoluzione dei limiti di velocità
• Minore dipendenza dall&apos;ipotesi di interfacce piane
• Maggiore accuratezza nelle aree con forti variazioni laterali di velocità</translation>
    </message>
    <message>
        <source>Mathematical Foundation:
The GRM is based on fundamental seismic refraction principles with the following key equations:</source>
        <translation>Fondamenti matematici:
Il GRM si basa sui principi fondamentali della sismica a rifrazione con le seguenti equazioni principali:</translation>
    </message>
    <message>
        <source>1) Reciprocal Time Equation:
   t_AB = t_A(B) + t_B(A) - 2t_0
   where:
   - t_AB is the reciprocal time between shots A and B
   - t_A(B) is the arrival time from shot A recorded at shot point B
   - t_B(A) is the arrival time from shot B recorded at shot point A
   - t_0 is the intercept time</source>
        <translation>1) Equazione del tempo reciproco:
   t_AB = t_A(B) + t_B(A) - 2t_0
   dove:
   - t_AB è il tempo reciproco tra gli scoppi A e B
   - t_A(B) è il tempo di arrivo dello scoppio A registrato nel punto di scoppio B
   - t_B(A) è il tempo di arrivo dello scoppio B registrato nel punto di scoppio A
   - t_0 è il tempo di intercetta</translation>
    </message>
    <message>
        <source>2) Time Delay Function (Tg):
   Tg(x) = 0.5 × [t_A(x+xy) + t_B(x-xy) - t_AB - xy/V_1]
   This function represents the delay time caused by the refractor geometry.</source>
        <translation>2) Funzione tempo-profondità (Tg):
   Tg(x) = 0.5 × [t_A(x+xy) + t_B(x-xy) - t_AB - xy/V_1]
   Questa funzione rappresenta il tempo di ritardo dovuto alla geometria del rifrattore.</translation>
    </message>
    <message>
        <source>3) Depth Calculation:
   Z(x) = Tg(x) × V_1 × V_2 / √(V_2² - V_1²)
   where:
   - Z(x) is the depth to the refractor at position x
   - V_2 is the refractor velocity
   - V_1 × V_2 / √(V_2² - V_1²) is the velocity factor</source>
        <translation>3) Calcolo della profondità:
   Z(x) = Tg(x) × V_1 × V_2 / √(V_2² - V_1²)
   dove:
   - Z(x) è la profondità del rifrattore nella posizione x
   - V_2 è la velocità del rifrattore
   - V_1 × V_2 / √(V_2² - V_1²) è il fattore di velocità</translation>
    </message>
    <message>
        <source>4) Critical Angle Relationship:
   sin(θ_c) = V_1/V_2
   where θ_c is the critical angle for total internal reflection.</source>
        <translation>4) Relazione dell&apos;angolo critico:
   sin(θ_c) = V_1/V_2
   dove θ_c è l&apos;angolo critico di riflessione totale.</translation>
    </message>
    <message>
        <source>5) Layer Velocity Determination:
   V_n = 1/slope_n
   where slope_n is the apparent slowness of the n-th layer segment.</source>
        <translation>5) Determinazione della velocità degli strati:
   V_n = 1/slope_n
   dove slope_n è la lentezza apparente del segmento dell&apos;n-esimo strato.</translation>
    </message>
    <message>
        <source>The automatic segmentation algorithm uses these equations with velocity constraints to ensure physically meaningful layer assignments and monotonic velocity increase with depth.</source>
        <translation>L&apos;algoritmo di segmentazione automatica usa queste equazioni con vincoli di velocità per garantire assegnazioni degli strati fisicamente sensate e velocità crescenti con la profondità.</translation>
    </message>
    <message>
        <source>Project Data Summary</source>
        <translation>Riepilogo dei dati del progetto</translation>
    </message>
    <message>
        <source>Total number of shots: %1
Total number of travel time picks: %2
Processing date: %3

</source>
        <translation>Numero totale di scoppi: %1
Numero totale di picking dei tempi di percorso: %2
Data di elaborazione: %3

</translation>
    </message>
    <message>
        <source>Layer Assignment Statistics:
</source>
        <translation>Statistiche di assegnazione degli strati:
</translation>
    </message>
    <message>
        <source>Layer %1: %2 picks
</source>
        <translation>Strato %1: %2 picking
</translation>
    </message>
    <message>
        <source>Unassigned picks: %1
</source>
        <translation>Picking non assegnati: %1
</translation>
    </message>
    <message>
        <source>Assignment success rate: %1%

</source>
        <translation>Percentuale di assegnazione: %1%

</translation>
    </message>
    <message>
        <source>Velocity Profile</source>
        <translation>Profilo di velocità</translation>
    </message>
    <message>
        <source>Refraction Profile</source>
        <translation>Profilo di rifrazione</translation>
    </message>
    <message>
        <source>Travel Times</source>
        <translation>Tempi di percorso</translation>
    </message>
    <message>
        <source>Results Data Table</source>
        <translation>Tabella dei risultati</translation>
    </message>
    <message>
        <source>Table Notes:</source>
        <translation>Note alla tabella:</translation>
    </message>
    <message>
        <source>• X: Horizontal position along the survey line, shown in %1</source>
        <translation>• X: posizione orizzontale lungo la linea di acquisizione, in %1</translation>
    </message>
    <message>
        <source>• Elev: Ground elevation at each position, shown in %1</source>
        <translation>• Quota: quota del terreno in ogni posizione, in %1</translation>
    </message>
    <message>
        <source>• Z1, Z2: Calculated depths to layer interfaces, shown in %1</source>
        <translation>• Z1, Z2: profondità calcolate delle interfacce degli strati, in %1</translation>
    </message>
    <message>
        <source>• Tv1, Tv2: Velocity functions for each layer (in milliseconds)</source>
        <translation>• Tv1, Tv2: funzioni di analisi della velocità per ogni strato (in millisecondi)</translation>
    </message>
    <message>
        <source>• Tg1, Tg2: Time delay functions for each layer (in milliseconds)</source>
        <translation>• Tg1, Tg2: funzioni tempo-profondità per ogni strato (in millisecondi)</translation>
    </message>
    <message>
        <source>• V1, V2, V3: Layer velocities, shown in %1</source>
        <translation>• V1, V2, V3: velocità degli strati, in %1</translation>
    </message>
    <message>
        <source>No refraction data available for table generation.</source>
        <translation>Nessun dato di rifrazione disponibile per la tabella.</translation>
    </message>
    <message>
        <source>The PDF file was not written.</source>
        <translation>Il file PDF non è stato scritto.</translation>
    </message>
</context>
<context>
    <name>RefractionLineSettingsDialog</name>
    <message>
        <source>Refraction Line Settings</source>
        <translation>Impostazioni della linea di rifrazione</translation>
    </message>
    <message>
        <source>Line Appearance</source>
        <translation>Aspetto della linea</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Scegli colore</translation>
    </message>
    <message>
        <source>Line Color:</source>
        <translation>Colore linea:</translation>
    </message>
    <message>
        <source>Line Width:</source>
        <translation>Spessore linea:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Anteprima:</translation>
    </message>
    <message>
        <source>Choose Refraction Line Color</source>
        <translation>Scegli il colore della linea di rifrazione</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Do you want to run refraction processing anyway? </source>
        <translation>Vuoi eseguire comunque l&apos;elaborazione della rifrazione? </translation>
    </message>
    <message>
        <source>Refraction</source>
        <translation>Rifrazione</translation>
    </message>
    <message>
        <source>Refraction processing failed: %1</source>
        <translation>Elaborazione della rifrazione non riuscita: %1</translation>
    </message>
    <message>
        <source>The settings file could not be written.</source>
        <translation>Non è stato possibile scrivere il file delle impostazioni.</translation>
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
        <source>the boreholes</source>
        <translation>i sondaggi</translation>
    </message>
    <message>
        <source>the print layout</source>
        <translation>l&apos;impaginazione di stampa</translation>
    </message>
    <message>
        <source>the refraction interpretation</source>
        <translation>l&apos;interpretazione della rifrazione</translation>
    </message>
    <message>
        <source>the user colour palettes</source>
        <translation>le tavolozze dell&apos;utente</translation>
    </message>
    <message>
        <source>Parts of %1 could not be read; the project was opened without them:</source>
        <translation>Alcune parti di %1 non si possono leggere; il progetto è stato aperto senza di esse:</translation>
    </message>
    <message>
        <source>Save it under a new name to keep the file as it is.</source>
        <translation>Salvalo con un nuovo nome per lasciare il file com&apos;è.</translation>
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
        <source>Not loaded, as they come after it:</source>
        <translation>Non caricati, perché vengono dopo di esso:</translation>
    </message>
    <message>
        <source>Shot %1 of the traveltime file has no seismic record (the files chosen are the records of its shots, in order).</source>
        <translation>Lo scoppio %1 del file dei tempi di arrivo non ha una registrazione sismica (i file scelti sono le registrazioni dei suoi scoppi, in ordine).</translation>
    </message>
    <message>
        <source>Shots %1 to %2 of the traveltime file have no seismic record (the files chosen are the records of its shots, in order).</source>
        <translation>Gli scoppi da %1 a %2 del file dei tempi di arrivo non hanno una registrazione sismica (i file scelti sono le registrazioni dei suoi scoppi, in ordine).</translation>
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
<context>
    <name>QObject</name>
    <message>
        <source>No tomographic result in the current project</source>
        <translation>Nessun risultato tomografico nel progetto corrente</translation>
    </message>
    <message>
        <source>No picks in the current project</source>
        <translation>Nessun picking nel progetto corrente</translation>
    </message>
    <message>
        <source>No refraction layer assignment in the current project</source>
        <translation>Nessuna assegnazione degli strati di rifrazione nel progetto corrente</translation>
    </message>
    <message>
        <source>No seismic traces in the current project</source>
        <translation>Nessuna traccia sismica nel progetto corrente</translation>
    </message>
    <message>
        <source>No refraction result in the current project</source>
        <translation>Nessun risultato di rifrazione nel progetto corrente</translation>
    </message>
    <message>
        <source>Page %1 · </source>
        <translation>Pagina %1 · </translation>
    </message>
    <message>
        <source>%1: font &quot;%2&quot; is not installed on this system; a similar font is substituted.</source>
        <translation>%1: il carattere &quot;%2&quot; non è installato su questo sistema; viene usato un carattere simile.</translation>
    </message>
    <message>
        <source>%1: no tomographic result in the current project.</source>
        <translation>%1: nessun risultato tomografico nel progetto corrente.</translation>
    </message>
    <message>
        <source>%1: palette &quot;%2&quot; not found; the current palette is used.</source>
        <translation>%1: tavolozza &quot;%2&quot; non trovata; viene usata la tavolozza corrente.</translation>
    </message>
    <message>
        <source>%1: no picks in the current project.</source>
        <translation>%1: nessun picking nel progetto corrente.</translation>
    </message>
    <message>
        <source>%1: no seismic traces in the current project.</source>
        <translation>%1: nessuna traccia sismica nel progetto corrente.</translation>
    </message>
    <message>
        <source>%1: dataset %2 not present; the first dataset is used.</source>
        <translation>%1: dataset %2 non presente; viene usato il primo dataset.</translation>
    </message>
    <message>
        <source>%1: no palette available.</source>
        <translation>%1: nessuna tavolozza disponibile.</translation>
    </message>
    <message>
        <source>%1: no image loaded.</source>
        <translation>%1: nessuna immagine caricata.</translation>
    </message>
    <message>
        <source>%1: every entry is disabled.</source>
        <translation>%1: tutte le voci sono disattivate.</translation>
    </message>
    <message>
        <source>%1: no boreholes in the current project.</source>
        <translation>%1: nessun sondaggio nel progetto corrente.</translation>
    </message>
    <message>
        <source>%1: no refraction data in the current project.</source>
        <translation>%1: nessun dato di rifrazione nel progetto corrente.</translation>
    </message>
    <message>
        <source>%1: no spread geometry in the current project.</source>
        <translation>%1: nessuna geometria dello stendimento nel progetto corrente.</translation>
    </message>
    <message>
        <source>%1: no refraction result in the current project.</source>
        <translation>%1: nessun risultato di rifrazione nel progetto corrente.</translation>
    </message>
    <message>
        <source>%1: no refraction layer assignment in the current project.</source>
        <translation>%1: nessuna assegnazione degli strati di rifrazione nel progetto corrente.</translation>
    </message>
    <message>
        <source>Enhanced with Quovera AI - Tarvik M3</source>
        <translation>Migliorato con Quovera AI - Tarvik M3</translation>
    </message>
    <message>
        <source>No image loaded</source>
        <translation>Nessuna immagine caricata</translation>
    </message>
    <message>
        <source>Invalid image</source>
        <translation>Immagine non valida</translation>
    </message>
    <message>
        <source>No palette available</source>
        <translation>Nessuna tavolozza disponibile</translation>
    </message>
    <message>
        <source>ray/cell</source>
        <translation>raggi/cella</translation>
    </message>
    <message>
        <source>Q-Factor</source>
        <translation>Fattore Q</translation>
    </message>
    <message>
        <source>Difference [%1/s]</source>
        <translation>Differenza [%1/s]</translation>
    </message>
    <message>
        <source>Velocity [%1/s]</source>
        <translation>Velocità [%1/s]</translation>
    </message>
    <message>
        <source>Geophone</source>
        <translation>Geofono</translation>
    </message>
    <message>
        <source>Shot</source>
        <translation>Scoppio</translation>
    </message>
    <message>
        <source>Layer %1 — %2%3</source>
        <translation>Strato %1 — %2%3</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Strato %1</translation>
    </message>
    <message>
        <source>Legend: no entries available
(enable items in the properties panel)</source>
        <translation>Legenda: nessuna voce disponibile
(attiva le voci nel pannello delle proprietà)</translation>
    </message>
    <message>
        <source>Spread geometry: no data available
(enable Geophones/Shots or check the current project)</source>
        <translation>Geometria dello stendimento: nessun dato disponibile
(attiva Geofoni/Scoppi o controlla il progetto corrente)</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linea</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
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
        <translation>Continua su altre pagine nell&apos;esportazione (altre %1 righe)</translation>
    </message>
    <message>
        <source>+%1 more (increase height/columns, or enable page splitting)</source>
        <translation>+%1 altre (aumenta altezza/colonne o attiva la divisione su più pagine)</translation>
    </message>
    <message>
        <source>Nothing to export.</source>
        <translation>Niente da esportare.</translation>
    </message>
    <message>
        <source>Unable to write %1</source>
        <translation>Impossibile scrivere %1</translation>
    </message>
    <message>
        <source>Image too large (%1 dpi)</source>
        <translation>Immagine troppo grande (%1 dpi)</translation>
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
    <message>
        <source>Some lines of %1 hold no number and were skipped. The other lines were read.</source>
        <translation>Alcune righe di %1 non contengono un numero e sono state saltate. Le altre righe sono state lette.</translation>
    </message>
    <message>
        <source>... and %1 more lines.</source>
        <translation>... e altre %1 righe.</translation>
    </message>
    <message>
        <source>Cannot load file </source>
        <translation>Impossibile caricare il file </translation>
    </message>
    <message>
        <source>: larger than %1 bytes.</source>
        <translation>: supera i %1 byte.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>riga %1: %2</translation>
    </message>
    <message>
        <source>: more than %1 values.</source>
        <translation>: più di %1 valori.</translation>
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
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Export Successful</source>
        <translation>Esportazione riuscita</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Esportato in %1</translation>
    </message>
    <message>
        <source>Export Error</source>
        <translation>Errore di esportazione</translation>
    </message>
    <message>
        <source>The file %1 was not written: %2</source>
        <translation>Il file %1 non è stato scritto: %2</translation>
    </message>
    <message>
        <source>Export Gridded Data</source>
        <translation>Esporta dati grigliati</translation>
    </message>
    <message>
        <source>Save gridded tomographic velocity in a text file (*.txt);;All Files (*)</source>
        <translation>Salva la velocità tomografica grigliata in un file di testo (*.txt);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Export in Geographic Coordinates</source>
        <translation>Esporta in coordinate geografiche</translation>
    </message>
    <message>
        <source>Do you want to export the data in geographic coordinates?</source>
        <translation>Vuoi esportare i dati in coordinate geografiche?</translation>
    </message>
    <message>
        <source>Export average velocity</source>
        <translation>Esporta velocità media</translation>
    </message>
    <message>
        <source>Save vertical profile of velocity in a text file (*.txt);;All Files (*)</source>
        <translation>Salva il profilo verticale di velocità in un file di testo (*.txt);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>No tomographic grid available to export.</source>
        <translation>Nessuna griglia tomografica da esportare.</translation>
    </message>
    <message>
        <source>Export Surfer 6 Binary Grid</source>
        <translation>Esporta griglia binaria Surfer 6</translation>
    </message>
    <message>
        <source>Surfer 6 Binary Grid (*.grd)</source>
        <translation>Griglia binaria Surfer 6 (*.grd)</translation>
    </message>
    <message>
        <source>Save TravelTimeExchange</source>
        <translation>Salva TravelTimeExchange</translation>
    </message>
    <message>
        <source>Open Travel Time Exchange format (*.otte);;All Files (*)</source>
        <translation>Formato Open Travel Time Exchange (*.otte);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Geographical coordinates are missing, data cannot be exported in KML format</source>
        <translation>Mancano le coordinate geografiche, i dati non possono essere esportati in formato KML</translation>
    </message>
    <message>
        <source>Export Seismic Line to KML</source>
        <translation>Esporta la linea sismica in KML</translation>
    </message>
    <message>
        <source>KML (*.kml);;All Files (*)</source>
        <translation>KML (*.kml);;Tutti i file (*)</translation>
    </message>
    <message>
        <source> Shots and Receivers </source>
        <translation> Scoppi e ricevitori </translation>
    </message>
    <message>
        <source>Grid not available. Please create a grid before exporting KML.</source>
        <translation>Griglia non disponibile. Crea una griglia prima di esportare in KML.</translation>
    </message>
    <message>
        <source>There is no colour palette to colour the section with.</source>
        <translation>Non c'è una tavolozza di colori con cui colorare la sezione.</translation>
    </message>
    <message>
        <source>Export Tomography to KML</source>
        <translation>Esporta la tomografia in KML</translation>
    </message>
    <message>
        <source> Profile</source>
        <translation> Profilo</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Salva PDF</translation>
    </message>
    <message>
        <source>Portable Document Format (*.pdf);;All Files (*)</source>
        <translation>Portable Document Format (*.pdf);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Save ODT</source>
        <translation>Salva ODT</translation>
    </message>
    <message>
        <source>Open document format (*.odt);;All Files (*)</source>
        <translation>Formato Open Document (*.odt);;Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>MyTableWidget</name>
    <message>
        <source>Column Limit Exceeded</source>
        <translation>Limite di colonne superato</translation>
    </message>
    <message>
        <source>The total number of columns in the model exceeds the limit.</source>
        <translation>Il numero totale di colonne del modello supera il limite.</translation>
    </message>
    <message>
        <source>Row Limit Exceeded</source>
        <translation>Limite di righe superato</translation>
    </message>
    <message>
        <source>The pasted block has more lines than the table has rows below the current cell. Nothing was pasted.</source>
        <translation>Il blocco incollato ha più righe di quante la tabella ne abbia sotto la cella corrente. Non è stato incollato nulla.</translation>
    </message>
    <message>
        <source>Paste Refused</source>
        <translation>Incolla rifiutato</translation>
    </message>
    <message>
        <source>The pasted block covers cells of geophones that are not on the spread of their shot. Nothing was pasted.</source>
        <translation>Il blocco incollato copre celle di geofoni che non sono nello stendimento del loro scoppio. Non è stato incollato nulla.</translation>
    </message>
</context>
<context>
    <name>traveltimes_table_Dialog</name>
    <message>
        <source>Traveltimes table dialog</source>
        <translation>Tabella dei tempi di arrivo</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Carica...</translation>
    </message>
    <message>
        <source>Load travel times from file</source>
        <translation>Carica i tempi di arrivo da file</translation>
    </message>
    <message>
        <source>CSV format (*.csv);;All files (*.*)</source>
        <translation>Formato CSV (*.csv);;Tutti i file (*.*)</translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation>Messaggio di errore</translation>
    </message>
    <message>
        <source>Invalid traveltimes file. </source>
        <translation>File dei tempi di arrivo non valido. </translation>
    </message>
    <message>
        <source>Invalid travel time</source>
        <translation>Tempo di arrivo non valido</translation>
    </message>
    <message>
        <source>The cell of geophone row %1, shot %2 holds &quot;%3&quot;, which is not a number of milliseconds. Correct it or write -2 for no pick.</source>
        <translation>La cella della riga di geofono %1, scoppio %2 contiene &quot;%3&quot;, che non è un numero di millisecondi. Correggila o scrivi -2 per nessun picking.</translation>
    </message>
</context>
<context>
    <name>ExportGridDialog</name>
    <message>
        <source>Export Grid - Select Data Type</source>
        <translation>Esporta griglia - Seleziona il tipo di dato</translation>
    </message>
    <message>
        <source>Select data type to export:</source>
        <translation>Seleziona il tipo di dato da esportare:</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Attenuation</source>
        <translation>Attenuazione</translation>
    </message>
    <message>
        <source>Q-Factor</source>
        <translation>Fattore Q</translation>
    </message>
</context>
<context>
    <name>ReportContentsDialog</name>
    <message>
        <source>Set images to be included in the document</source>
        <translation>Imposta le immagini da includere nel documento</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Tempi di arrivo</translation>
    </message>
    <message>
        <source>Traces</source>
        <translation>Tracce</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Profile with rays</source>
        <translation>Profilo con raggi</translation>
    </message>
    <message>
        <source>Profile with rays + vertical gradient</source>
        <translation>Profilo con raggi + gradiente verticale</translation>
    </message>
    <message>
        <source>Profile with rays + laplacian gradient</source>
        <translation>Profilo con raggi + gradiente laplaciano</translation>
    </message>
    <message>
        <source>Profile with vertical gradient</source>
        <translation>Profilo con gradiente verticale</translation>
    </message>
    <message>
        <source>Profile with laplacian gradient</source>
        <translation>Profilo con gradiente laplaciano</translation>
    </message>
    <message>
        <source>Profile with isolines</source>
        <translation>Profilo con isolinee</translation>
    </message>
    <message>
        <source>Profile with filled isolines</source>
        <translation>Profilo con isolinee riempite</translation>
    </message>
    <message>
        <source>Profile with isolines + vertical gradient</source>
        <translation>Profilo con isolinee + gradiente verticale</translation>
    </message>
    <message>
        <source>Profile with isolines + laplacian gradient</source>
        <translation>Profilo con isolinee + gradiente laplaciano</translation>
    </message>
</context>
<context>
    <name>ProjectReport</name>
    <message>
        <source>Quovera - Seismic Tomography Report</source>
        <translation>Quovera - Relazione di tomografia sismica</translation>
    </message>
    <message>
        <source>Project:</source>
        <translation>Progetto:</translation>
    </message>
    <message>
        <source>Shot %1</source>
        <translation>Scoppio %1</translation>
    </message>
    <message>
        <source>Seismic Traces:</source>
        <translation>Tracce sismiche:</translation>
    </message>
    <message>
        <source>Travel Times Diagram</source>
        <translation>Diagramma dei tempi di arrivo</translation>
    </message>
    <message>
        <source>Velocity Profile</source>
        <translation>Profilo di velocità</translation>
    </message>
    <message>
        <source>Velocity Profile with Ray Paths</source>
        <translation>Profilo di velocità con percorsi dei raggi</translation>
    </message>
    <message>
        <source>Vertical Gradient with Ray Paths</source>
        <translation>Gradiente verticale con percorsi dei raggi</translation>
    </message>
    <message>
        <source>Laplacian Gradient with Ray Paths</source>
        <translation>Gradiente laplaciano con percorsi dei raggi</translation>
    </message>
    <message>
        <source>Vertical Gradient Profile</source>
        <translation>Profilo del gradiente verticale</translation>
    </message>
    <message>
        <source>Laplacian Gradient Profile</source>
        <translation>Profilo del gradiente laplaciano</translation>
    </message>
    <message>
        <source>Velocity Profile with Isolines</source>
        <translation>Profilo di velocità con isolinee</translation>
    </message>
    <message>
        <source>Velocity Profile with Filled Isolines</source>
        <translation>Profilo di velocità con isolinee riempite</translation>
    </message>
    <message>
        <source>Vertical Gradient with Isolines</source>
        <translation>Gradiente verticale con isolinee</translation>
    </message>
    <message>
        <source>Laplacian Gradient with Isolines</source>
        <translation>Gradiente laplaciano con isolinee</translation>
    </message>
    <message>
        <source>Seismic Traces - Shot %1</source>
        <translation>Tracce sismiche - Scoppio %1</translation>
    </message>
    <message>
        <source>Geophone Data and Travel Times</source>
        <translation>Dati dei geofoni e tempi di arrivo</translation>
    </message>
    <message>
        <source>ID:geophone#</source>
        <translation>ID:geofono#</translation>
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
        <translation>(Mis./Calc.)</translation>
    </message>
    <message>
        <source>Geophones:</source>
        <translation>Geofoni:</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>Est</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>Nord</translation>
    </message>
    <message>
        <source>First:</source>
        <translation>Primo:</translation>
    </message>
    <message>
        <source>Last:</source>
        <translation>Ultimo:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Quota</translation>
    </message>
    <message>
        <source>Observed TravelTime / Computed TravelTime</source>
        <translation>Tempo osservato / Tempo calcolato</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Writing the report...</source>
        <translation>Scrittura della relazione...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Report stopped</source>
        <translation>Relazione interrotta</translation>
    </message>
    <message>
        <source>The report was stopped; no file was written.</source>
        <translation>La relazione è stata interrotta; nessun file è stato scritto.</translation>
    </message>
    <message>
        <source>Export Incomplete</source>
        <translation>Esportazione incompleta</translation>
    </message>
    <message>
        <source>Exported to %1, but these pictures could not be drawn and show an empty frame:
%2</source>
        <translation>Esportato in %1, ma non è stato possibile disegnare queste immagini, che restano riquadri vuoti:
%2</translation>
    </message>
    <message>
        <source>the section could not be rendered.</source>
        <translation>non è stato possibile disegnare la sezione.</translation>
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
    <message>
        <source>File %1 starts as Unicode text but is not readable as such</source>
        <translation>Il file %1 inizia come testo Unicode ma non è leggibile come tale</translation>
    </message>
    <message>
        <source>the system&apos;s 8-bit encoding</source>
        <translation>la codifica a 8 bit del sistema</translation>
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
    <message>
        <source>%1 rows of group %2 give a depth above ground level (below 0): they were left out.</source>
        <translation>%1 righe del gruppo %2 indicano una profondità sopra il piano campagna (minore di 0): sono state escluse.</translation>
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
        <source>Layer %1: the top (%2 m) is above the collar.</source>
        <translation>Strato %1: il tetto (%2 m) è sopra la bocca del foro.</translation>
    </message>
    <message>
        <source>Layer %1: the base (%2 m) is above the collar.</source>
        <translation>Strato %1: la base (%2 m) è sopra la bocca del foro.</translation>
    </message>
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
    <message>
        <source>An AGS4 file holds SPT blow counts and cone resistances only. These logs were not written:
%1</source>
        <translation>Un file AGS4 contiene solo i colpi SPT e le resistenze alla punta CPT. Questi log non sono stati scritti:
%1</translation>
    </message>
    <message>
        <source>Log samples</source>
        <translation>Campioni del log</translation>
    </message>
    <message>
        <source>Row %1: depth &quot;%2&quot;, value &quot;%3&quot;</source>
        <translation>Riga %1: profondità &quot;%2&quot;, valore &quot;%3&quot;</translation>
    </message>
    <message>
        <source>These rows were left out, their depth or value is not a number or the depth is negative:
%1</source>
        <translation>Queste righe sono state escluse perché la profondità o il valore non è un numero, oppure la profondità è negativa:
%1</translation>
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
<context>
    <name>doFilteringDialog</name>
    <message>
        <source>Low-pass cutoff frequency must be at least %1 Hz at this sample rate (%2 Hz): a lower cutoff cannot be designed accurately.</source>
        <translation>La frequenza di taglio del passa-basso deve essere almeno %1 Hz a questa frequenza di campionamento (%2 Hz): un taglio più basso non si può progettare con precisione.</translation>
    </message>
    <message>
        <source>High-pass cutoff frequency must be at least %1 Hz at this sample rate (%2 Hz): a lower cutoff cannot be designed accurately.</source>
        <translation>La frequenza di taglio del passa-alto deve essere almeno %1 Hz a questa frequenza di campionamento (%2 Hz): un taglio più basso non si può progettare con precisione.</translation>
    </message>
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
        <source>Filtering failed: %1</source>
        <translation>Filtraggio non riuscito: %1</translation>
    </message>
</context>
<context>
    <name>printlayout::PrintLayoutEditor</name>
    <message>
        <source>Print layout editor</source>
        <translation>Editor di impaginazione</translation>
    </message>
    <message>
        <source>Repeated from another page. Delete hides it on this page only; edit it from its own page or here — it is the same element everywhere.</source>
        <translation>Ripetuto da un'altra pagina. Elimina lo nasconde solo in questa pagina; modificalo dalla sua pagina o qui — è lo stesso elemento ovunque.</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Pagina %1</translation>
    </message>
    <message>
        <source>No warnings.</source>
        <translation>Nessun avviso.</translation>
    </message>
    <message>
        <source>Not enough memory to keep an undo step: this edit cannot be undone.</source>
        <translation>Memoria insufficiente per conservare un passo di annullamento: questa modifica non si potrà annullare.</translation>
    </message>
    <message>
        <source>Page setup is not available yet.</source>
        <translation>L'impostazione pagina non è ancora disponibile.</translation>
    </message>
    <message>
        <source>Export is not available yet.</source>
        <translation>L'esportazione non è ancora disponibile.</translation>
    </message>
    <message>
        <source>Templates are not available yet.</source>
        <translation>I modelli non sono ancora disponibili.</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Avvisi</translation>
    </message>
    <message>
        <source>+ Page</source>
        <translation>+ Pagina</translation>
    </message>
    <message>
        <source>Add a new blank page</source>
        <translation>Aggiungi una nuova pagina vuota</translation>
    </message>
    <message>
        <source>+ Traces</source>
        <translation>+ Tracce</translation>
    </message>
    <message>
        <source>Add a page that replicates one shot per page</source>
        <translation>Aggiungi una pagina che riproduce uno scoppio per pagina</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplica</translation>
    </message>
    <message>
        <source>Duplicate the current page</source>
        <translation>Duplica la pagina corrente</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pagine</translation>
    </message>
    <message>
        <source>Drag to move, use the handles to resize; Ctrl+wheel or pinch zooms; Space+drag or middle button pans. Data elements refresh from the current project.</source>
        <translation>Trascina per spostare, usa le maniglie per ridimensionare; Ctrl+rotella o pizzico per lo zoom; Spazio+trascina o tasto centrale per scorrere. Gli elementi di dati si aggiornano dal progetto corrente.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Export page...</source>
        <translation>&amp;Esporta pagina...</translation>
    </message>
    <message>
        <source>Export page</source>
        <translation>Esporta pagina</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Chiudi</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Inserisci</translation>
    </message>
    <message>
        <source>Insert: %1</source>
        <translation>Inserisci: %1</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Ripeti</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>D&amp;uplicate element</source>
        <translation>D&amp;uplica elemento</translation>
    </message>
    <message>
        <source>Duplicate element</source>
        <translation>Duplica elemento</translation>
    </message>
    <message>
        <source>&amp;Delete element</source>
        <translation>&amp;Elimina elemento</translation>
    </message>
    <message>
        <source>Delete element</source>
        <translation>Elimina elemento</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>Seleziona &amp;tutto</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Bring &amp;forward</source>
        <translation>Porta &amp;avanti</translation>
    </message>
    <message>
        <source>Bring forward</source>
        <translation>Porta avanti</translation>
    </message>
    <message>
        <source>Send &amp;backward</source>
        <translation>Porta &amp;indietro</translation>
    </message>
    <message>
        <source>Send backward</source>
        <translation>Porta indietro</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>&amp;Disponi</translation>
    </message>
    <message>
        <source>Align &amp;left</source>
        <translation>Allinea a &amp;sinistra</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Allinea a sinistra</translation>
    </message>
    <message>
        <source>Align &amp;horizontal center</source>
        <translation>Allinea al centro &amp;orizzontale</translation>
    </message>
    <message>
        <source>Align horizontal center</source>
        <translation>Allinea al centro orizzontale</translation>
    </message>
    <message>
        <source>Align &amp;right</source>
        <translation>Allinea a &amp;destra</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Allinea a destra</translation>
    </message>
    <message>
        <source>Align &amp;top</source>
        <translation>Allinea in &amp;alto</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>Allinea in alto</translation>
    </message>
    <message>
        <source>Align &amp;vertical center</source>
        <translation>Allinea al centro &amp;verticale</translation>
    </message>
    <message>
        <source>Align vertical center</source>
        <translation>Allinea al centro verticale</translation>
    </message>
    <message>
        <source>Align &amp;bottom</source>
        <translation>Allinea in &amp;basso</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>Allinea in basso</translation>
    </message>
    <message>
        <source>Distribute hori&amp;zontally</source>
        <translation>Distribuisci orizzontal&amp;mente</translation>
    </message>
    <message>
        <source>Distribute horizontally (3+ elements)</source>
        <translation>Distribuisci orizzontalmente (3+ elementi)</translation>
    </message>
    <message>
        <source>Distribute verti&amp;cally</source>
        <translation>Distribuisci verti&amp;calmente</translation>
    </message>
    <message>
        <source>Distribute vertically (3+ elements)</source>
        <translation>Distribuisci verticalmente (3+ elementi)</translation>
    </message>
    <message>
        <source>Match &amp;width</source>
        <translation>Uguaglia &amp;larghezza</translation>
    </message>
    <message>
        <source>Match hei&amp;ght</source>
        <translation>Uguaglia al&amp;tezza</translation>
    </message>
    <message>
        <source>Match &amp;size</source>
        <translation>Uguaglia &amp;dimensioni</translation>
    </message>
    <message>
        <source>&amp;Page</source>
        <translation>&amp;Pagina</translation>
    </message>
    <message>
        <source>Page &amp;setup...</source>
        <translation>&amp;Imposta pagina...</translation>
    </message>
    <message>
        <source>Page setup (size, orientation, margins)</source>
        <translation>Imposta pagina (formato, orientamento, margini)</translation>
    </message>
    <message>
        <source>&amp;Add page</source>
        <translation>&amp;Aggiungi pagina</translation>
    </message>
    <message>
        <source>Add page</source>
        <translation>Aggiungi pagina</translation>
    </message>
    <message>
        <source>Add &amp;traces page (one shot per page)</source>
        <translation>Aggiungi pagina &amp;tracce (uno scoppio per pagina)</translation>
    </message>
    <message>
        <source>Add traces page (one shot per page)</source>
        <translation>Aggiungi pagina tracce (uno scoppio per pagina)</translation>
    </message>
    <message>
        <source>D&amp;uplicate page</source>
        <translation>D&amp;uplica pagina</translation>
    </message>
    <message>
        <source>Duplicate page</source>
        <translation>Duplica pagina</translation>
    </message>
    <message>
        <source>&amp;Rename page...</source>
        <translation>&amp;Rinomina pagina...</translation>
    </message>
    <message>
        <source>Rename page</source>
        <translation>Rinomina pagina</translation>
    </message>
    <message>
        <source>&amp;Delete page</source>
        <translation>&amp;Elimina pagina</translation>
    </message>
    <message>
        <source>Delete page</source>
        <translation>Elimina pagina</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visualizza</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+wheel / pinch)</source>
        <translation>Ingrandisci (Ctrl+rotella / pizzico)</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Riduci</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>&amp;Fit page</source>
        <translation>&amp;Adatta pagina</translation>
    </message>
    <message>
        <source>Fit whole page in the window</source>
        <translation>Adatta l'intera pagina alla finestra</translation>
    </message>
    <message>
        <source>Fit &amp;width</source>
        <translation>Adatta &amp;larghezza</translation>
    </message>
    <message>
        <source>Fit page width</source>
        <translation>Adatta alla larghezza della pagina</translation>
    </message>
    <message>
        <source>Zoom to &amp;selection</source>
        <translation>Zoom sulla &amp;selezione</translation>
    </message>
    <message>
        <source>Zoom to the selected elements</source>
        <translation>Zoom sugli elementi selezionati</translation>
    </message>
    <message>
        <source>&amp;Actual size (100%)</source>
        <translation>&amp;Dimensione reale (100%)</translation>
    </message>
    <message>
        <source>Actual size (100%, real paper size on screen)</source>
        <translation>Dimensione reale (100%, formato reale del foglio sullo schermo)</translation>
    </message>
    <message>
        <source>&amp;Pan tool (Space / middle button)</source>
        <translation>Strumento &amp;mano (Spazio / tasto centrale)</translation>
    </message>
    <message>
        <source>Pan tool: drag to move the view (or hold Space / middle button)</source>
        <translation>Strumento mano: trascina per spostare la vista (o tieni premuto Spazio / tasto centrale)</translation>
    </message>
    <message>
        <source>Show &amp;rulers</source>
        <translation>Mostra &amp;righelli</translation>
    </message>
    <message>
        <source>Show / hide rulers</source>
        <translation>Mostra / nascondi righelli</translation>
    </message>
    <message>
        <source>&amp;Templates</source>
        <translation>&amp;Modelli</translation>
    </message>
    <message>
        <source>&amp;Save as template...</source>
        <translation>&amp;Salva come modello...</translation>
    </message>
    <message>
        <source>&amp;Manage templates...</source>
        <translation>&amp;Gestisci modelli...</translation>
    </message>
    <message>
        <source>Zoom level: pick one or type a percentage</source>
        <translation>Livello di zoom: sceglilo o digita una percentuale</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>Adatta pagina</translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation>Adatta larghezza</translation>
    </message>
    <message>
        <source>File &amp;&amp; Edit</source>
        <translation>File &amp;&amp; Modifica</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Visualizza</translation>
    </message>
    <message>
        <source>Insert data</source>
        <translation>Inserisci dati</translation>
    </message>
    <message>
        <source>Insert annotations</source>
        <translation>Inserisci annotazioni</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Disponi</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Progetto</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autore</translation>
    </message>
    <message>
        <source>RMSE</source>
        <translation>RMSE</translation>
    </message>
    <message>
        <source>Title — ${project.title}</source>
        <translation>Titolo — ${project.title}</translation>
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
        <source>Tomographic Profile — ${project.title}</source>
        <translation>Profilo tomografico — ${project.title}</translation>
    </message>
    <message>
        <source>Select at least three elements to distribute.</source>
        <translation>Seleziona almeno tre elementi da distribuire.</translation>
    </message>
    <message>
        <source>Select at least two elements to match sizes.</source>
        <translation>Seleziona almeno due elementi per uguagliarne le dimensioni.</translation>
    </message>
    <message>
        <source>Traces page</source>
        <translation>Pagina tracce</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Pagina</translation>
    </message>
    <message>
        <source>Shot ${shot.index} / ${shot.count} — ${project.title}</source>
        <translation>Scoppio ${shot.index} / ${shot.count} — ${project.title}</translation>
    </message>
    <message>
        <source>A layout must keep at least one page.</source>
        <translation>Un'impaginazione deve avere almeno una pagina.</translation>
    </message>
    <message>
        <source>Delete the current page and all its elements?</source>
        <translation>Eliminare la pagina corrente e tutti i suoi elementi?</translation>
    </message>
    <message>
        <source>Select an element to zoom to it.</source>
        <translation>Seleziona un elemento per ingrandirlo.</translation>
    </message>
</context>
<context>
    <name>printlayout::LayoutPropertiesPanel</name>
    <message>
        <source>Select an element to edit its properties.</source>
        <translation>Seleziona un elemento per modificarne le proprietà.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unable to prepare %1</source>
        <translation>Impossibile preparare %1</translation>
    </message>
    <message>
        <source>Unable to add %1 to archive</source>
        <translation>Impossibile aggiungere %1 all&apos;archivio</translation>
    </message>
    <message>
        <source>Unable to create %1</source>
        <translation>Impossibile creare %1</translation>
    </message>
    <message>
        <source>Page %1 (%2 x %3 mm) is larger than Word allows and was scaled to %4%.</source>
        <translation>La pagina %1 (%2 x %3 mm) supera il formato massimo di Word ed è stata ridotta al %4%.</translation>
    </message>
</context>
<context>
    <name>SectionExport</name>
    <message>
        <source>There is no velocity section to export: build the grid first.</source>
        <translation>Non c'è una sezione di velocità da esportare: costruire prima la griglia.</translation>
    </message>
    <message>
        <source>No display is available to render the section.</source>
        <translation>Nessuno schermo disponibile per disegnare la sezione.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Cannot encode the picture for %1.</source>
        <translation>Impossibile codificare l'immagine per %1.</translation>
    </message>
    <message>
        <source>The section could not be rendered.</source>
        <translation>Non è stato possibile disegnare la sezione.</translation>
    </message>
</context>
<context>
    <name>vtkViewer</name>
    <message>
        <source>Tomographic Profile</source>
        <translation>Profilo tomografico</translation>
    </message>
</context>
<context>
    <name>ImageSetExport</name>
    <message>
        <source>There is no shot %1.</source>
        <translation>Non esiste lo scoppio %1.</translation>
    </message>
    <message>
        <source>Shot %1 has no traces to draw.</source>
        <translation>Lo scoppio %1 non ha tracce da disegnare.</translation>
    </message>
    <message>
        <source>There is no velocity section to export: build the grid first.</source>
        <translation>Non c'è una sezione di velocità da esportare: costruire prima la griglia.</translation>
    </message>
</context>
<context>
    <name>selectExport</name>
    <message>
        <source>Export Images</source>
        <translation>Esporta immagini</translation>
    </message>
    <message>
        <source>File Basename: </source>
        <translation>Nome base dei file: </translation>
    </message>
    <message>
        <source>Background Color:</source>
        <translation>Colore di sfondo:</translation>
    </message>
    <message>
        <source>Equidistant palette labels</source>
        <translation>Etichette della tavolozza equidistanti</translation>
    </message>
    <message>
        <source>Horizontal color bar</source>
        <translation>Barra dei colori orizzontale</translation>
    </message>
    <message>
        <source>Font scaling factor:</source>
        <translation>Fattore di scala dei caratteri:</translation>
    </message>
    <message>
        <source>Font scale: values greater than 1 -&gt; larger font</source>
        <translation>Scala dei caratteri: valori maggiori di 1 -&gt; caratteri più grandi</translation>
    </message>
    <message>
        <source>Use new image rendering engine</source>
        <translation>Usa il nuovo motore di disegno delle immagini</translation>
    </message>
    <message>
        <source>Quovera uses a graphical engine based on user hardware. The new engine tries to maximize the size of the profile.</source>
        <translation>Quovera usa un motore grafico basato sull'hardware dell'utente. Il nuovo motore cerca di massimizzare le dimensioni del profilo.</translation>
    </message>
    <message>
        <source>Number of isolines labels: </source>
        <translation>Numero di etichette delle isolinee: </translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Più</translation>
    </message>
    <message>
        <source>Plots to be exported:    </source>
        <translation>Grafici da esportare:    </translation>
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
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Profile with laplacian gradient</source>
        <translation>Profilo con gradiente laplaciano</translation>
    </message>
    <message>
        <source>Profile with vertical gradient</source>
        <translation>Profilo con gradiente verticale</translation>
    </message>
    <message>
        <source>Profile with rays + vertical gradient</source>
        <translation>Profilo con raggi + gradiente verticale</translation>
    </message>
    <message>
        <source>Profile with rays</source>
        <translation>Profilo con raggi</translation>
    </message>
    <message>
        <source>Profile with rays + laplacian gradient</source>
        <translation>Profilo con raggi + gradiente laplaciano</translation>
    </message>
    <message>
        <source>Profile with isolines + vertical gradient</source>
        <translation>Profilo con isolinee + gradiente verticale</translation>
    </message>
    <message>
        <source>Profile with isolines</source>
        <translation>Profilo con isolinee</translation>
    </message>
    <message>
        <source>Profile with filled isolines </source>
        <translation>Profilo con isolinee riempite </translation>
    </message>
    <message>
        <source>Profile with isolines + laplacian gradient</source>
        <translation>Profilo con isolinee + gradiente laplaciano</translation>
    </message>
    <message>
        <source>Set images to be included in the document</source>
        <translation>Immagini da includere nel documento</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>Seleziona il colore di sfondo</translation>
    </message>
</context>
<context>
    <name>set_screenshot_scale_dialog</name>
    <message>
        <source>Screenshot scale</source>
        <translation>Scala dell'istantanea</translation>
    </message>
    <message>
        <source>Set screenshot scale:</source>
        <translation>Scala dell'istantanea:</translation>
    </message>
    <message>
        <source>(&lt;1 smaller than screen; &gt;1 larger than screen) </source>
        <translation>(&lt;1 più piccola dello schermo; &gt;1 più grande dello schermo) </translation>
    </message>
</context>
<context>
    <name>Confirm_File_Replace</name>
    <message>
        <source>Confirm file replace</source>
        <translation>Conferma sostituzione file</translation>
    </message>
    <message>
        <source>The following file already exists. Do you want to replace it?

</source>
        <translation>Il file seguente esiste già. Sostituirlo?

</translation>
    </message>
</context>
<context>
    <name>Quovera_MainWindows</name>
    <message>
        <source>Files written: %1</source>
        <translation>File scritti: %1</translation>
    </message>
    <message>
        <source>These files could not be written:</source>
        <translation>Non è stato possibile scrivere questi file:</translation>
    </message>
    <message>
        <source>No file was written.</source>
        <translation>Nessun file è stato scritto.</translation>
    </message>
    <message>
        <source>Export Images</source>
        <translation>Esporta immagini</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Seleziona la cartella di destinazione</translation>
    </message>
    <message>
        <source>No image was chosen.</source>
        <translation>Nessuna immagine è stata scelta.</translation>
    </message>
    <message>
        <source>Existing files kept: %1</source>
        <translation>File esistenti mantenuti: %1</translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation>L'esportazione è stata annullata.</translation>
    </message>
    <message>
        <source>Screenshots are taken of the traveltime curves and of the tomographic profile.</source>
        <translation>Le istantanee si fanno delle curve dei tempi di arrivo e del profilo tomografico.</translation>
    </message>
    <message>
        <source>There is no velocity section to export: build the grid first.</source>
        <translation>Non c'è una sezione di velocità da esportare: costruire prima la griglia.</translation>
    </message>
    <message>
        <source>Save Screenshot</source>
        <translation>Salva istantanea</translation>
    </message>
    <message>
        <source>Image file png (*.png)</source>
        <translation>File immagine png (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be rendered.</source>
        <translation>Non è stato possibile disegnare l'immagine.</translation>
    </message>
    <message>
        <source>Save DXF</source>
        <translation>Salva DXF</translation>
    </message>
    <message>
        <source>Save SVG</source>
        <translation>Salva SVG</translation>
    </message>
    <message>
        <source>AutoCAD DXF (*.dxf);;All Files (*)</source>
        <translation>AutoCAD DXF (*.dxf);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Scalable Vector Graphics (*.svg);;All Files (*)</source>
        <translation>Scalable Vector Graphics (*.svg);;Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>printlayout::ColorButton</name>
    <message>
        <source>Choose color</source>
        <translation>Scegli il colore</translation>
    </message>
</context>
<context>
    <name>printlayout::LayoutPropertiesPanel</name>
    <message>
        <source>The image is larger than %1 MB and cannot be embedded.</source>
        <translation>L&apos;immagine supera %1 MB e non può essere incorporata.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an image that can be read.</source>
        <translation>&quot;%1&quot; non è un&apos;immagine leggibile.</translation>
    </message>
    <message>
        <source>Placeholders:</source>
        <translation>Segnaposto:</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>Geometria</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visibile</translation>
    </message>
    <message>
        <source>Repeat on every page</source>
        <translation>Ripeti su ogni pagina</translation>
    </message>
    <message>
        <source>Also show this element on every other page of the layout (title block, logo, running title, ...). Any page can hide it individually from Page setup.</source>
        <translation>Mostra questo elemento anche su tutte le altre pagine del layout (cartiglio, logo, intestazione, ...). Ogni pagina può nasconderlo singolarmente da Imposta pagina.</translation>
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
        <translation>Larghezza</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altezza</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotazione</translation>
    </message>
    <message>
        <source>Z order</source>
        <translation>Ordine Z</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Bordo</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Tomographic profile</source>
        <translation>Profilo tomografico</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Velocity + rays</source>
        <translation>Velocità + raggi</translation>
    </message>
    <message>
        <source>Velocity + contour lines</source>
        <translation>Velocità + isolinee</translation>
    </message>
    <message>
        <source>Velocity + filled contours</source>
        <translation>Velocità + isolinee riempite</translation>
    </message>
    <message>
        <source>Vertical gradient</source>
        <translation>Gradiente verticale</translation>
    </message>
    <message>
        <source>Vertical gradient + contours</source>
        <translation>Gradiente verticale + isolinee</translation>
    </message>
    <message>
        <source>Vertical gradient + rays</source>
        <translation>Gradiente verticale + raggi</translation>
    </message>
    <message>
        <source>Laplacian gradient</source>
        <translation>Gradiente laplaciano</translation>
    </message>
    <message>
        <source>Laplacian gradient + contours</source>
        <translation>Gradiente laplaciano + isolinee</translation>
    </message>
    <message>
        <source>Laplacian gradient + rays</source>
        <translation>Gradiente laplaciano + raggi</translation>
    </message>
    <message>
        <source>Normalized vertical gradient</source>
        <translation>Gradiente verticale normalizzato</translation>
    </message>
    <message>
        <source>Normalized vertical gradient + contours</source>
        <translation>Gradiente verticale normalizzato + isolinee</translation>
    </message>
    <message>
        <source>Information density</source>
        <translation>Densità di informazione</translation>
    </message>
    <message>
        <source>Information density + contours</source>
        <translation>Densità di informazione + isolinee</translation>
    </message>
    <message>
        <source>Attenuation</source>
        <translation>Attenuazione</translation>
    </message>
    <message>
        <source>Attenuation + contours</source>
        <translation>Attenuazione + isolinee</translation>
    </message>
    <message>
        <source>Q factor</source>
        <translation>Fattore Q</translation>
    </message>
    <message>
        <source>Q factor + contours</source>
        <translation>Fattore Q + isolinee</translation>
    </message>
    <message>
        <source>AI Filtered Model (Tarvik M3)</source>
        <translation>Modello filtrato IA (Tarvik M3)</translation>
    </message>
    <message>
        <source>AI Filtered Model + contours</source>
        <translation>Modello filtrato IA + isolinee</translation>
    </message>
    <message>
        <source>AI Difference Map</source>
        <translation>Mappa delle differenze IA</translation>
    </message>
    <message>
        <source>AI Difference Map + contours</source>
        <translation>Mappa delle differenze IA + isolinee</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>The profile is captured with the same high-quality engine as the Screenshot: axes, fonts and proportions match the main view. Title and color bar are separate elements; adjust the axes appearance from the main profile view.</source>
        <translation>Il profilo viene catturato con lo stesso motore di alta qualità della Schermata: assi, caratteri e proporzioni corrispondono alla vista principale. Titolo e barra dei colori sono elementi separati; l&apos;aspetto degli assi si regola dalla vista principale del profilo.</translation>
    </message>
    <message>
        <source>Seismic traces</source>
        <translation>Tracce sismiche</translation>
    </message>
    <message>
        <source>First available dataset</source>
        <translation>Primo dataset disponibile</translation>
    </message>
    <message>
        <source>Current selection</source>
        <translation>Selezione corrente</translation>
    </message>
    <message>
        <source>Specific dataset</source>
        <translation>Dataset specifico</translation>
    </message>
    <message>
        <source>This page&apos;s shot (traces page)</source>
        <translation>Scoppio di questa pagina (pagina tracce)</translation>
    </message>
    <message>
        <source>Data source</source>
        <translation>Origine dati</translation>
    </message>
    <message>
        <source>Dataset #</source>
        <translation>Dataset n.</translation>
    </message>
    <message>
        <source>Traveltime diagram</source>
        <translation>Dromocrone</translation>
    </message>
    <message>
        <source>Shows the fit between measured and tomography-calculated traveltime curves (dromochrones) of every picked shot in the current project.</source>
        <translation>Mostra l&apos;accordo tra le curve dei tempi di arrivo misurate e calcolate dalla tomografia (dromocrone) di ogni scoppio piccato del progetto corrente.</translation>
    </message>
    <message>
        <source>Color bar</source>
        <translation>Barra dei colori</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Orizzontale</translation>
    </message>
    <message>
        <source>Range from palette</source>
        <translation>Intervallo dalla tavolozza</translation>
    </message>
    <message>
        <source>e.g. Velocity [${units}/s]</source>
        <translation>es. Velocità [${units}/s]</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Tavolozza</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientamento</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimo</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Massimo</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Etichette</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>Title font</source>
        <translation>Carattere del titolo</translation>
    </message>
    <message>
        <source>Title size</source>
        <translation>Dimensione del titolo</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Grassetto</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Corsivo</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistra</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Destra</translation>
    </message>
    <message>
        <source>Word wrap</source>
        <translation>A capo automatico</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Carattere</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Allineamento</translation>
    </message>
    <message>
        <source>Title block</source>
        <translation>Cartiglio</translation>
    </message>
    <message>
        <source>Heading (optional)</source>
        <translation>Intestazione (facoltativa)</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etichetta</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Aggiungi riga</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Rimuovi riga</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Load image...</source>
        <translation>Carica immagine...</translation>
    </message>
    <message>
        <source>Remove image</source>
        <translation>Rimuovi immagine</translation>
    </message>
    <message>
        <source>Keep aspect ratio</source>
        <translation>Mantieni le proporzioni</translation>
    </message>
    <message>
        <source>No image loaded</source>
        <translation>Nessuna immagine caricata</translation>
    </message>
    <message>
        <source>Embedded image (%1)</source>
        <translation>Immagine incorporata (%1)</translation>
    </message>
    <message>
        <source>The image is embedded in the layout, so it travels with the project and the template.</source>
        <translation>L&apos;immagine è incorporata nel layout, quindi viaggia con il progetto e con il modello.</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rettangolo</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellisse</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linea</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Riempimento</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Colore della linea</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Spessore della linea</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Legenda</translation>
    </message>
    <message>
        <source>e.g. Legend</source>
        <translation>es. Legenda</translation>
    </message>
    <message>
        <source>Geophones</source>
        <translation>Geofoni</translation>
    </message>
    <message>
        <source>Shots</source>
        <translation>Scoppi</translation>
    </message>
    <message>
        <source>Refraction line</source>
        <translation>Linea di rifrazione</translation>
    </message>
    <message>
        <source>Borehole lithologies</source>
        <translation>Litologie dei sondaggi</translation>
    </message>
    <message>
        <source>Borehole logs (SPT/CPT/Vs)</source>
        <translation>Log dei sondaggi (SPT/CPT/Vs)</translation>
    </message>
    <message>
        <source> x</source>
        <translation> x</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonne</translation>
    </message>
    <message>
        <source>Symbol size</source>
        <translation>Dimensione dei simboli</translation>
    </message>
    <message>
        <source>Row spacing</source>
        <translation>Spaziatura delle righe</translation>
    </message>
    <message>
        <source>Title alignment</source>
        <translation>Allineamento del titolo</translation>
    </message>
    <message>
        <source>Text font</source>
        <translation>Carattere del testo</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>Dimensione del testo</translation>
    </message>
    <message>
        <source>Text color</source>
        <translation>Colore del testo</translation>
    </message>
    <message>
        <source>Lithology and log entries are collected from the boreholes of the current project, so the legend updates when the layout is reused on another project.</source>
        <translation>Le voci di litologia e dei log sono raccolte dai sondaggi del progetto corrente, quindi la legenda si aggiorna quando il layout viene riusato su un altro progetto.</translation>
    </message>
    <message>
        <source>Spread geometry</source>
        <translation>Geometria dello stendimento</translation>
    </message>
    <message>
        <source>e.g. Spread geometry</source>
        <translation>es. Geometria dello stendimento</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabella</translation>
    </message>
    <message>
        <source>Show axes</source>
        <translation>Mostra gli assi</translation>
    </message>
    <message>
        <source>Split across pages if it doesn&apos;t fit</source>
        <translation>Dividi su più pagine se non entra</translation>
    </message>
    <message>
        <source>At export (PDF/PNG/SVG), repeat this page as many times as needed so every row is printed.</source>
        <translation>All&apos;esportazione (PDF/PNG/SVG) ripete questa pagina quante volte serve perché ogni riga sia stampata.</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Visualizzazione</translation>
    </message>
    <message>
        <source>Points are collected from the geophone sets and shots of the current project, so the layout re-binds when reused on another project.</source>
        <translation>I punti sono raccolti dagli insiemi di geofoni e dagli scoppi del progetto corrente, quindi il layout si ricollega quando viene riusato su un altro progetto.</translation>
    </message>
    <message>
        <source>Refraction profile</source>
        <translation>Profilo a rifrazione</translation>
    </message>
    <message>
        <source>Proportional axes (1:1, no vertical exaggeration)</source>
        <translation>Assi proporzionali (1:1, senza esagerazione verticale)</translation>
    </message>
    <message>
        <source>Show velocity legend</source>
        <translation>Mostra la legenda delle velocità</translation>
    </message>
    <message>
        <source>Show boreholes / vertical logs</source>
        <translation>Mostra sondaggi / log verticali</translation>
    </message>
    <message>
        <source>Overlays the project boreholes (stratigraphy, SPT/CPT/Vs logs) and their lithology legend, as on the tomographic section.</source>
        <translation>Sovrappone i sondaggi del progetto (stratigrafia, log SPT/CPT/Vs) e la loro legenda litologica, come sulla sezione tomografica.</translation>
    </message>
    <message>
        <source>Shows the simple (non-tomographic) layered depth/velocity section from the current project&apos;s refraction interpretation (Refraction Processing dialog).</source>
        <translation>Mostra la semplice sezione a strati profondità/velocità (non tomografica) dell&apos;interpretazione a rifrazione del progetto corrente (finestra Elaborazione rifrazione).</translation>
    </message>
    <message>
        <source>Refraction layer assignment</source>
        <translation>Assegnazione degli strati di rifrazione</translation>
    </message>
    <message>
        <source>Shows the picked first arrivals colored by the refraction layer they were assigned to in the Refraction Processing dialog — a different diagram from the Traveltime diagram above, which compares measured picks against the tomographic model.</source>
        <translation>Mostra i primi arrivi piccati colorati secondo lo strato di rifrazione a cui sono stati assegnati nella finestra Elaborazione rifrazione — un diagramma diverso dalle Dromocrone, che confrontano i picchi misurati con il modello tomografico.</translation>
    </message>
    <message>
        <source>No element selected</source>
        <translation>Nessun elemento selezionato</translation>
    </message>
    <message>
        <source>(project palette)</source>
        <translation>(tavolozza del progetto)</translation>
    </message>
    <message>
        <source>Load image</source>
        <translation>Carica immagine</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.bmp);;All files (*)</source>
        <translation>Immagini (*.png *.jpg *.jpeg *.bmp);;Tutti i file (*)</translation>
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
        <translation>Imposta pagina</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Traces — one shot per page</source>
        <translation>Tracce — uno scoppio per pagina</translation>
    </message>
    <message>
        <source>Limit shots</source>
        <translation>Limita gli scoppi</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Orizzontale</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>Page type</source>
        <translation>Tipo di pagina</translation>
    </message>
    <message>
        <source>First shot</source>
        <translation>Primo scoppio</translation>
    </message>
    <message>
        <source>Last shot</source>
        <translation>Ultimo scoppio</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Carta</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientamento</translation>
    </message>
    <message>
        <source>Custom width</source>
        <translation>Larghezza personalizzata</translation>
    </message>
    <message>
        <source>Custom height</source>
        <translation>Altezza personalizzata</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>Margine sinistro</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>Margine superiore</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>Margine destro</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>Margine inferiore</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>Repeated elements shown on this page</source>
        <translation>Elementi ripetuti mostrati in questa pagina</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The first shot (%1) comes after the last shot (%2).</source>
        <translation>Il primo scoppio (%1) viene dopo l&apos;ultimo scoppio (%2).</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>The layout is empty.</source>
        <translation>Il layout è vuoto.</translation>
    </message>
    <message>
        <source>Export layout</source>
        <translation>Esporta layout</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>Documento PDF</translation>
    </message>
    <message>
        <source>PNG image</source>
        <translation>Immagine PNG</translation>
    </message>
    <message>
        <source>SVG image</source>
        <translation>Immagine SVG</translation>
    </message>
    <message>
        <source>Word document (.docx)</source>
        <translation>Documento Word (.docx)</translation>
    </message>
    <message>
        <source>OpenDocument Text (.odt)</source>
        <translation>Testo OpenDocument (.odt)</translation>
    </message>
    <message>
        <source>Current page only</source>
        <translation>Solo la pagina corrente</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>Tutte le pagine</translation>
    </message>
    <message>
        <source>Single multi-page PDF</source>
        <translation>Un solo PDF a più pagine</translation>
    </message>
    <message>
        <source>PNG/SVG and per-file PDF write one file per page; Word/OpenDocument keep text, shapes and pictures as native, editable objects (only tomography/traces/dromochrone/colorbar/legend/geometry/refraction content is rendered as a picture); &quot;traces&quot; pages produce one page per shot, and a spread-geometry table with page splitting enabled produces as many pages as needed to fit every row.</source>
        <translation>PNG/SVG e PDF per file scrivono un file per pagina; Word/OpenDocument mantengono testi, forme e immagini come oggetti nativi modificabili (solo tomografia/tracce/dromocrone/barra dei colori/legenda/geometria/rifrazione diventano immagini); le pagine &quot;tracce&quot; producono una pagina per scoppio, e una tabella della geometria con la divisione su più pagine attiva produce tutte le pagine necessarie a contenere ogni riga.</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Ambito</translation>
    </message>
    <message>
        <source>Resolution (DPI)</source>
        <translation>Risoluzione (DPI)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Documento PDF (*.pdf)</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Immagine PNG (*.png)</translation>
    </message>
    <message>
        <source>Word document (*.docx)</source>
        <translation>Documento Word (*.docx)</translation>
    </message>
    <message>
        <source>OpenDocument Text (*.odt)</source>
        <translation>Testo OpenDocument (*.odt)</translation>
    </message>
    <message>
        <source>SVG image (*.svg)</source>
        <translation>Immagine SVG (*.svg)</translation>
    </message>
    <message>
        <source>Export failed.</source>
        <translation>Esportazione non riuscita.</translation>
    </message>
    <message>
        <source>Exported %1 page(s): %2</source>
        <translation>Esportate %1 pagine: %2</translation>
    </message>
    <message>
        <source>My layout</source>
        <translation>Il mio layout</translation>
    </message>
    <message>
        <source>Save as template</source>
        <translation>Salva come modello</translation>
    </message>
    <message>
        <source>Template name:</source>
        <translation>Nome del modello:</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Modelli</translation>
    </message>
    <message>
        <source>Unable to save the template.</source>
        <translation>Impossibile salvare il modello.</translation>
    </message>
    <message>
        <source>Template &quot;%1&quot; saved in the library.</source>
        <translation>Modello &quot;%1&quot; salvato nella libreria.</translation>
    </message>
    <message>
        <source>Layout templates</source>
        <translation>Modelli di layout</translation>
    </message>
    <message>
        <source>Apply to current layout</source>
        <translation>Applica al layout corrente</translation>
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
        <source>Library folder: %1</source>
        <translation>Cartella della libreria: %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Quovera layout (*%1)</source>
        <translation>Layout Quovera (*%1)</translation>
    </message>
    <message>
        <source>Apply template</source>
        <translation>Applica modello</translation>
    </message>
    <message>
        <source>Replace the current layout with template &quot;%1&quot;?</source>
        <translation>Sostituire il layout corrente con il modello &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Data-linked elements will re-render on the current project&apos;s results.</source>
        <translation>Gli elementi collegati ai dati verranno ridisegnati con i risultati del progetto corrente.</translation>
    </message>
    <message>
        <source>Unable to load the template.</source>
        <translation>Impossibile caricare il modello.</translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation>Elimina modello</translation>
    </message>
    <message>
        <source>Delete template &quot;%1&quot;?</source>
        <translation>Eliminare il modello &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Import template</source>
        <translation>Importa modello</translation>
    </message>
    <message>
        <source>Invalid layout file.</source>
        <translation>File di layout non valido.</translation>
    </message>
    <message>
        <source>Export template</source>
        <translation>Esporta modello</translation>
    </message>
    <message>
        <source>Unable to write %1</source>
        <translation>Impossibile scrivere %1</translation>
    </message>
</context>
<context>
    <name>LoadSummaryWindow</name>
    <message>
        <source>Loaded records</source>
        <translation>Registrazioni caricate</translation>
    </message>
    <message>
        <source>No geometry or trigger warnings.</source>
        <translation>Nessun avviso sulla geometria o sul trigger.</translation>
    </message>
    <message>
        <source>Warnings:</source>
        <translation>Avvisi:</translation>
    </message>
    <message>
        <source>%1: %2 traces</source>
        <translation>%1: %2 tracce</translation>
    </message>
    <message>
        <source>, %1 samples at %2 ms</source>
        <translation>, %1 campioni a intervalli di %2 ms</translation>
    </message>
    <message>
        <source>, recorded from %1 to %2 ms after the shot</source>
        <translation>, registrata da %1 a %2 ms dopo lo scoppio</translation>
    </message>
    <message>
        <source> (%1 ms before it)</source>
        <translation> (%1 ms prima dello scoppio)</translation>
    </message>
    <message>
        <source>; the traces differ in start time or sample interval</source>
        <translation>; le tracce differiscono per tempo di inizio o intervallo di campionamento</translation>
    </message>
    <message>
        <source>; source x = %1 m, z = %2 m</source>
        <translation>; sorgente x = %1 m, z = %2 m</translation>
    </message>
    <message>
        <source>Record %1: %2</source>
        <translation>Registrazione %1: %2</translation>
    </message>
    <message>
        <source>Records %1 and %2 have the same source position x = %3 m</source>
        <translation>Le registrazioni %1 e %2 hanno la stessa posizione della sorgente x = %3 m</translation>
    </message>
    <message>
        <source>Spread %1: receivers %2 and %3 are %4 m apart, the usual spacing is %5 m</source>
        <translation>Stendimento %1: i ricevitori %2 e %3 distano %4 m, la spaziatura abituale è %5 m</translation>
    </message>
    <message>
        <source>Spread %1: %2 more irregular receiver gaps</source>
        <translation>Stendimento %1: altre %2 distanze irregolari tra ricevitori</translation>
    </message>
    <message>
        <source>Record %1: its first arrivals come about %2 ms later than other records&apos; at the same offsets, likely a trigger fault; check its trigger (time break)</source>
        <translation>Registrazione %1: i primi arrivi giungono circa %2 ms più tardi di quelli delle altre registrazioni agli stessi offset, probabilmente per un difetto del trigger; controllane il trigger (time break)</translation>
    </message>
    <message>
        <source>Receivers and sources do not lie on a straight line: one stands %1 m away from it; positions along the line are projections</source>
        <translation>Ricevitori e sorgenti non giacciono su una retta: uno ne dista %1 m; le posizioni lungo la linea sono proiezioni</translation>
    </message>
    <message>
        <source>The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) but %2 blocks of text follow it; reading the traces after the text</source>
        <translation>L&apos;intestazione del file (revisione 0) annuncia %1 intestazioni testuali estese (byte 3505-3506), ma la seguono %2 blocchi di testo; le tracce vengono lette dopo il testo</translation>
    </message>
    <message>
        <source>The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) and blank blocks stand where they would be, yet traces fill the file from byte %2 too; reading the traces from there</source>
        <translation>L&apos;intestazione del file (revisione 0) annuncia %1 intestazioni testuali estese (byte 3505-3506) e al loro posto si trovano blocchi vuoti, ma le tracce riempiono il file anche a partire dal byte %2; le tracce vengono lette da lì</translation>
    </message>
    <message>
        <source>The revision 0 file header announces %1 extended textual header(s) (bytes 3505-3506) but only %2 block(s) of text follow it; reading the traces after the text</source>
        <translation>L&apos;intestazione del file (revisione 0) annuncia %1 intestazioni testuali estese (byte 3505-3506), ma la seguono solo %2 blocchi di testo; le tracce vengono lette dopo il testo</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of %3 other source positions; save one shot per file to read every shot</source>
        <translation>Il file contiene più scoppi: viene letto il primo (%1 tracce) e restano escluse %2 tracce di altre %3 posizioni della sorgente; salva un solo scoppio per file per leggerli tutti</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of %3 other source positions; save one shot per file to read every shot</source>
        <translation>Il file contiene più scoppi: viene letto il primo (%1 tracce) e resta esclusa %2 traccia di altre %3 posizioni della sorgente; salva un solo scoppio per file per leggerli tutti</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of %3 other source position; save one shot per file to read every shot</source>
        <translation>Il file contiene più scoppi: viene letto il primo (%1 tracce) e restano escluse %2 tracce di %3 altra posizione della sorgente; salva un solo scoppio per file per leggerli tutti</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of %3 other source position; save one shot per file to read every shot</source>
        <translation>Il file contiene più scoppi: viene letto il primo (%1 tracce) e resta esclusa %2 traccia di %3 altra posizione della sorgente; salva un solo scoppio per file per leggerli tutti</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of the first source and %3 of %4 other source positions; save one shot per file to read every shot</source>
        <translation>Il file contiene più scoppi: viene letto il primo (%1 tracce) e restano escluse %2 tracce della prima sorgente e %3 di altre %4 posizioni della sorgente; salva un solo scoppio per file per leggerli tutti</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 traces of the first source and %3 of %4 other source position; save one shot per file to read every shot</source>
        <translation>Il file contiene più scoppi: viene letto il primo (%1 tracce) e restano escluse %2 tracce della prima sorgente e %3 di %4 altra posizione della sorgente; salva un solo scoppio per file per leggerli tutti</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of the first source and %3 of %4 other source positions; save one shot per file to read every shot</source>
        <translation>Il file contiene più scoppi: viene letto il primo (%1 tracce) e restano escluse %2 traccia della prima sorgente e %3 di altre %4 posizioni della sorgente; salva un solo scoppio per file per leggerli tutti</translation>
    </message>
    <message>
        <source>The file holds several shots: reading the first one (%1 traces) and leaving out %2 trace of the first source and %3 of %4 other source position; save one shot per file to read every shot</source>
        <translation>Il file contiene più scoppi: viene letto il primo (%1 tracce) e restano escluse %2 traccia della prima sorgente e %3 di %4 altra posizione della sorgente; salva un solo scoppio per file per leggerli tutti</translation>
    </message>
</context>
</TS>

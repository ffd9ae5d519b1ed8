<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>ChangeJournal</name>
    <message>
        <source>Registro non coerente con il file: </source>
        <translation>Journal does not match the file: </translation>
    </message>
    <message>
        <source>Il registro contiene %1 modifiche non presenti nel file. Applicarle?</source>
        <translation>The journal holds %1 changes the file does not have. Apply them?</translation>
    </message>
    <message>
        <source>scansionato</source>
        <translation>scanned</translation>
    </message>
    <message>
        <source>entrato sul TRIAL</source>
        <translation>entered on the TRIAL</translation>
    </message>
    <message>
        <source>ostacolo registrato</source>
        <translation>obstacle recorded</translation>
    </message>
    <message>
        <source>chiuso con OK TEAM</source>
        <translation>closed with OK TEAM</translation>
    </message>
    <message>
        <source>riaperto sul TRIAL</source>
        <translation>reopened on the TRIAL</translation>
    </message>
    <message>
        <source>annullato</source>
        <translation>voided</translation>
    </message>
    <message>
        <source>ammesso</source>
        <translation>admitted</translation>
    </message>
    <message>
        <source>cambiato</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>Annullare: TEAM %1 %2 alle %3?</source>
        <translation>Undo: TEAM %1 %2 at %3?</translation>
    </message>
    <message>
        <source>Registro: l&apos;ultima riga interrotta è stata spostata in %1</source>
        <translation>Journal: the cut-off last line was moved to %1</translation>
    </message>
    <message>
        <source>Registro: ultima riga interrotta (%1)</source>
        <translation>Journal: last line cut off (%1)</translation>
    </message>
    <message>
        <source>Registro: ultima riga interrotta</source>
        <translation>Journal: last line cut off</translation>
    </message>
    <message>
        <source>nessuna voce corrisponde al file (%1)</source>
        <translation>no entry matches the file (%1)</translation>
    </message>
    <message>
        <source>il registro non comincia con una baseline</source>
        <translation>the journal does not begin with a baseline</translation>
    </message>
    <message>
        <source>Registro non aggiornato: le sue modifiche non presenti nel file non sono state applicate</source>
        <translation>Journal not kept up: its changes the file does not have were not applied</translation>
    </message>
    <message>
        <source>registro non scrivibile (%1): %2</source>
        <translation>journal cannot be written (%1): %2</translation>
    </message>
    <message>
        <source>registro: </source>
        <translation>journal: </translation>
    </message>
</context>
<context>
    <name>CorrectionsController</name>
    <message>
        <source>Corrections</source>
        <translation>Corrections</translation>
    </message>
    <message>
        <source>Registro</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Undo last change</source>
        <translation>Undo last change</translation>
    </message>
    <message>
        <source>Reopen crew TRIAL…</source>
        <translation>Reopen crew TRIAL…</translation>
    </message>
    <message>
        <source>Void crew…</source>
        <translation>Void crew…</translation>
    </message>
    <message>
        <source>Admit crew…</source>
        <translation>Admit crew…</translation>
    </message>
    <message>
        <source>Start a new journal</source>
        <translation>Start a new journal</translation>
    </message>
    <message>
        <source>History…</source>
        <translation>History…</translation>
    </message>
    <message>
        <source>Nessuna modifica da annullare.</source>
        <translation>No change to undo.</translation>
    </message>
    <message>
        <source>Il registro attuale viene conservato con la data e ne viene iniziato uno nuovo dal file. Continuare?</source>
        <translation>The current journal is kept under its date and a new one is started from the file. Continue?</translation>
    </message>
    <message>
        <source>TEAM %1 è in corso sul TRIAL.</source>
        <translation>TEAM %1 is in progress on the TRIAL.</translation>
    </message>
    <message>
        <source>Non annullabile: TEAM %1 è cambiato dopo.</source>
        <translation>Cannot be undone: TEAM %1 changed since.</translation>
    </message>
    <message>
        <source>TEAM %1 OK</source>
        <translation>TEAM %1 OK</translation>
    </message>
    <message>
        <source>TEAM:</source>
        <translation>TEAM:</translation>
    </message>
    <message>
        <source>META:</source>
        <translation>META:</translation>
    </message>
    <message>
        <source>Motivo:</source>
        <translation>Reason:</translation>
    </message>
    <message>
        <source>Reopen crew TRIAL</source>
        <translation>Reopen crew TRIAL</translation>
    </message>
    <message>
        <source>Void crew</source>
        <translation>Void crew</translation>
    </message>
    <message>
        <source>Admit crew</source>
        <translation>Admit crew</translation>
    </message>
</context>
<context>
    <name>CriteriaController</name>
    <message>
        <source>Conferma criteri</source>
        <translation>Confirm criteria</translation>
    </message>
    <message>
        <source>Confermi il setup di CRITERIA?</source>
        <translation>Confirm the CRITERIA setup?</translation>
    </message>
</context>
<context>
    <name>CriteriaPage</name>
    <message>
        <source>Speed Limits</source>
        <translation>Speed Limits</translation>
    </message>
    <message>
        <source>Obst.name</source>
        <translation>Obst. name</translation>
    </message>
    <message>
        <source>Points &amp; Penalty</source>
        <translation>Points &amp; Penalties</translation>
    </message>
    <message>
        <source>1ª attempt</source>
        <translation>1st attempt</translation>
    </message>
    <message>
        <source>2ª attempt</source>
        <translation>2nd attempt</translation>
    </message>
    <message>
        <source>3ª attempt</source>
        <translation>3rd attempt</translation>
    </message>
    <message>
        <source>Knocked Down</source>
        <translation>Knocked Down</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>DELETE</translation>
    </message>
    <message>
        <source>%1 (fuori intervallo)</source>
        <translation>%1 (out of range)</translation>
    </message>
</context>
<context>
    <name>CriteriaSummary</name>
    <message>
        <source>  Nomi: </source>
        <translation>  Names: </translation>
    </message>
    <message>
        <source>EVENTO: %1</source>
        <translation>EVENT: %1</translation>
    </message>
    <message>
        <source>DATA:   %1</source>
        <translation>DATE:   %1</translation>
    </message>
    <message>
        <source>CRITERIA (ON / peso):</source>
        <translation>CRITERIA (ON / weight):</translation>
    </message>
    <message>
        <source>TRIAL setup:</source>
        <translation>TRIAL setup:</translation>
    </message>
    <message>
        <source>  Tentativi: %1</source>
        <translation>  Attempts: %1</translation>
    </message>
    <message>
        <source>  Penalty KD/RV: %1 / %2</source>
        <translation>  Penalty KD/RV: %1 / %2</translation>
    </message>
    <message>
        <source>  N ostacoli: %1</source>
        <translation>  Obstacles: %1</translation>
    </message>
    <message>
        <source>(off)</source>
        <translation>(off)</translation>
    </message>
    <message>
        <source>avg=</source>
        <translation>avg=</translation>
    </message>
</context>
<context>
    <name>EventBackup</name>
    <message>
        <source>cartella non trovata: </source>
        <translation>folder not found: </translation>
    </message>
    <message>
        <source>non è una cartella: </source>
        <translation>not a folder: </translation>
    </message>
    <message>
        <source>cartella dell&apos;evento non trovata: </source>
        <translation>event&apos;s folder not found: </translation>
    </message>
    <message>
        <source>lettura non riuscita</source>
        <translation>read failed</translation>
    </message>
</context>
<context>
    <name>EventFile</name>
    <message>
        <source>Errore apertura DB: %1</source>
        <translation>Open failed: %1</translation>
    </message>
</context>
<context>
    <name>EventJournal</name>
    <message>
        <source>nessun registro</source>
        <translation>no journal</translation>
    </message>
    <message>
        <source>registro: </source>
        <translation>journal: </translation>
    </message>
    <message>
        <source>registro: riga %1 non leggibile</source>
        <translation>journal: line %1 unreadable</translation>
    </message>
    <message>
        <source>voce senza &quot;after&quot;</source>
        <translation>entry without &quot;after&quot;</translation>
    </message>
    <message>
        <source>&quot;teams&quot; non è un oggetto</source>
        <translation>&quot;teams&quot; is not an object</translation>
    </message>
    <message>
        <source>voce senza membri</source>
        <translation>entry without members</translation>
    </message>
    <message>
        <source>registro senza baseline</source>
        <translation>journal without a baseline</translation>
    </message>
    <message>
        <source>registro, voce %1: %2</source>
        <translation>journal, entry %1: %2</translation>
    </message>
</context>
<context>
    <name>EventLimits</name>
    <message>
        <source>Limite raggiunto: %1</source>
        <translation>Limit reached: %1</translation>
    </message>
    <message>
        <source>file troppo grande (%1 byte, al massimo %2 MiB)</source>
        <translation>file too large (%1 bytes, at most %2 MiB)</translation>
    </message>
    <message>
        <source>un oggetto con oltre %1 membri</source>
        <translation>an object with more than %1 members</translation>
    </message>
    <message>
        <source>oltre %1 membri in tutto</source>
        <translation>more than %1 members in all</translation>
    </message>
    <message>
        <source>annidamento oltre %1 livelli</source>
        <translation>nesting deeper than %1 levels</translation>
    </message>
</context>
<context>
    <name>EventSession</name>
    <message>
        <source>TRIAL chiuso</source>
        <translation>TRIAL closed</translation>
    </message>
    <message>
        <source>il file non può essere scritto</source>
        <translation>the file cannot be written</translation>
    </message>
    <message>
        <source>SOLA LETTURA</source>
        <translation>READ ONLY</translation>
    </message>
    <message>
        <source>SCAN chiuso — QR rifiutato</source>
        <translation>SCAN closed — QR refused</translation>
    </message>
    <message>
        <source>Nessun evento aperto</source>
        <translation>No event open</translation>
    </message>
    <message>
        <source>Nessun record dei TEAM utilizzabile</source>
        <translation>No usable TEAM record</translation>
    </message>
    <message>
        <source>Nessun TEAM</source>
        <translation>No TEAM</translation>
    </message>
    <message>
        <source>TEAM %1 completato</source>
        <translation>TEAM %1 completed</translation>
    </message>
    <message>
        <source>Riga non registrabile</source>
        <translation>Row cannot be recorded</translation>
    </message>
    <message>
        <source>Scansiona almeno un equipaggio prima di concludere lo SCAN.</source>
        <translation>Scan at least one crew before closing the SCAN.</translation>
    </message>
    <message>
        <source>SCAN chiuso</source>
        <translation>SCAN closed</translation>
    </message>
    <message>
        <source>Criteri bloccati dopo FINISH</source>
        <translation>Criteria locked after FINISH</translation>
    </message>
    <message>
        <source>Setup TRIAL bloccato dopo FINISH</source>
        <translation>TRIAL setup locked after FINISH</translation>
    </message>
    <message>
        <source>Inserisci il nome evento.</source>
        <translation>Enter the event&apos;s name.</translation>
    </message>
    <message>
        <source>Inserisci la data in formato GG/MM/YY.</source>
        <translation>Enter the date as DD/MM/YY.</translation>
    </message>
    <message>
        <source>Nessun file scelto</source>
        <translation>No file chosen</translation>
    </message>
    <message>
        <source>SIM non disponibile dopo FINISH.</source>
        <translation>SIM not available after FINISH.</translation>
    </message>
    <message>
        <source>Nessun evento aperto da salvare.</source>
        <translation>No open event to save.</translation>
    </message>
    <message>
        <source>Non disponibile in SIM.</source>
        <translation>Not available in SIM.</translation>
    </message>
    <message>
        <source>Nessun evento aperto.</source>
        <translation>No event open.</translation>
    </message>
    <message>
        <source>Evento in sola lettura.</source>
        <translation>The event is read-only.</translation>
    </message>
    <message>
        <source>Motivo richiesto (da 1 a 200 caratteri).</source>
        <translation>A reason is required (1 to 200 characters).</translation>
    </message>
    <message>
        <source>TEAM %1 è in corso sul TRIAL.</source>
        <translation>TEAM %1 is in progress on the TRIAL.</translation>
    </message>
    <message>
        <source>TEAM %1 non è completato.</source>
        <translation>TEAM %1 is not completed.</translation>
    </message>
    <message>
        <source>TEAM %1 non trovato.</source>
        <translation>TEAM %1 not found.</translation>
    </message>
    <message>
        <source>Non annullabile: TEAM %1 è cambiato dopo.</source>
        <translation>Cannot undo: TEAM %1 changed since.</translation>
    </message>
</context>
<context>
    <name>EventWriter</name>
    <message>
        <source>il file è stato cambiato da un altro programma</source>
        <translation>the file was changed by another program</translation>
    </message>
</context>
<context>
    <name>FileTexts</name>
    <message>
        <source>non è un file ordinario: %1</source>
        <translation>not a regular file: %1</translation>
    </message>
    <message>
        <source>è una cartella</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>è una FIFO (pipe)</source>
        <translation>it is a FIFO (pipe)</translation>
    </message>
    <message>
        <source>è un dispositivo</source>
        <translation>it is a device</translation>
    </message>
    <message>
        <source>è un socket</source>
        <translation>it is a socket</translation>
    </message>
    <message>
        <source>tipo sconosciuto</source>
        <translation>unknown type</translation>
    </message>
    <message>
        <source>nome del file non valido (non UTF-8)</source>
        <translation>invalid file name (not UTF-8)</translation>
    </message>
</context>
<context>
    <name>Header</name>
    <message>
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TITLE</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>DD/MM/YY</source>
        <translation>DD/MM/YY</translation>
    </message>
    <message>
        <source>by KESTAVO</source>
        <translation>by KESTAVO</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>ostacolo %1: %2 → %3</source>
        <translation>obstacle %1: %2 → %3</translation>
    </message>
    <message>
        <source>Inizio registro</source>
        <translation>Journal start</translation>
    </message>
    <message>
        <source>Aggiornamento del file</source>
        <translation>File update</translation>
    </message>
    <message>
        <source>Scansione</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Ingresso TRIAL</source>
        <translation>TRIAL entry</translation>
    </message>
    <message>
        <source>Criteri</source>
        <translation>Criteria</translation>
    </message>
    <message>
        <source>Setup TRIAL</source>
        <translation>TRIAL setup</translation>
    </message>
    <message>
        <source>Riapertura TRIAL</source>
        <translation>TRIAL reopened</translation>
    </message>
    <message>
        <source>Annullamento</source>
        <translation>Void</translation>
    </message>
    <message>
        <source>Ammissione</source>
        <translation>Admission</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ostacolo %1</source>
        <translation>Obstacle %1</translation>
    </message>
    <message>
        <source>Ostacolo</source>
        <translation>Obstacle</translation>
    </message>
    <message>
        <source>TEAM rimosso</source>
        <translation>TEAM removed</translation>
    </message>
    <message>
        <source>TEAM creato</source>
        <translation>TEAM created</translation>
    </message>
    <message>
        <source>scansionato alle %1</source>
        <translation>scanned at %1</translation>
    </message>
    <message>
        <source>completato</source>
        <translation>completed</translation>
    </message>
    <message>
        <source>in corso</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>annulla la voce %1</source>
        <translation>undoes entry %1</translation>
    </message>
    <message>
        <source>%1 rimosso</source>
        <translation>%1 removed</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>Ora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Azione</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Stampa…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Esporta CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>LiveAddressWindow</name>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Applica</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Porta:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Live results non attivi</source>
        <translation>Live results off</translation>
    </message>
    <message>
        <source>Nessuna rete: solo questo computer.</source>
        <translation>No network: this computer only.</translation>
    </message>
    <message>
        <source>Indirizzi:
%1</source>
        <translation>Addresses:
%1</translation>
    </message>
</context>
<context>
    <name>LiveController</name>
    <message>
        <source>Risultati live attivi: %1</source>
        <translation>Live results on: %1</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Porta non valida: %1</source>
        <translation>Invalid port: %1</translation>
    </message>
    <message>
        <source>Porta %1 non disponibile: %2</source>
        <translation>Port %1 not available: %2</translation>
    </message>
</context>
<context>
    <name>LiveServer</name>
    <message>
        <source>porta fuori intervallo</source>
        <translation>port out of range</translation>
    </message>
</context>
<context>
    <name>LiveTexts</name>
    <message>
        <source>Nessun evento aperto.</source>
        <translation>No event open.</translation>
    </message>
    <message>
        <source>SIMULAZIONE</source>
        <translation>SIMULATION</translation>
    </message>
    <message>
        <source>Aggiornato alle</source>
        <translation>Updated at</translation>
    </message>
    <message>
        <source>Collegamento perso — ultimo aggiornamento</source>
        <translation>Connection lost — last update</translation>
    </message>
    <message>
        <source>Cerca equipaggio</source>
        <translation>Find crew</translation>
    </message>
    <message>
        <source>it</source>
        <comment>the language code of the page</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Recent events</source>
        <translation>Recent events</translation>
    </message>
    <message>
        <source>Export results…</source>
        <translation>Export results…</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Backup folder…</source>
        <translation>Backup folder…</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Print (CTRL+P)</source>
        <translation>Print (CTRL+P)</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Languages</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Show popup (F1)</source>
        <translation>Show popup (F1)</translation>
    </message>
    <message>
        <source>Hide popup (Ctrl+F1)</source>
        <translation>Hide popup (Ctrl+F1)</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Chiudere la SCAN? Dopo FINISH non si potranno più accettare equipaggi.</source>
        <translation>Close the SCAN? After FINISH no more crews can be accepted.</translation>
    </message>
    <message>
        <source>Live results on the network</source>
        <translation>Live results on the network</translation>
    </message>
    <message>
        <source>Show address</source>
        <translation>Show address</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Public screen</source>
        <translation>Public screen</translation>
    </message>
    <message>
        <source>Public screen display</source>
        <translation>Public screen display</translation>
    </message>
    <message>
        <source>SOLA LETTURA</source>
        <translation>READ ONLY</translation>
    </message>
    <message>
        <source>NON SALVATO: %1</source>
        <translation>NOT SAVED: %1</translation>
    </message>
    <message>
        <source>BACKUP NON RIUSCITO: %1</source>
        <translation>BACKUP FAILED: %1</translation>
    </message>
    <message>
        <source>Salvato %1</source>
        <translation>Saved %1</translation>
    </message>
    <message>
        <source>Backup: %1</source>
        <translation>Backup: %1</translation>
    </message>
    <message>
        <source> (il file dell&apos;evento è nella cartella di backup: nessuna copia)</source>
        <translation> (the event file is in the backup folder: no copy)</translation>
    </message>
    <message>
        <source>Ultimo output: %1</source>
        <translation>Last output: %1</translation>
    </message>
    <message>
        <source>Dati non salvati</source>
        <translation>Unsaved data</translation>
    </message>
    <message>
        <source>Ci sono dati non salvati. Salvare in un&apos;altra cartella?</source>
        <translation>There are unsaved data. Save in another folder?</translation>
    </message>
    <message>
        <source>Salva database</source>
        <translation>Save database</translation>
    </message>
    <message>
        <source>Salva evento con nome</source>
        <translation>Save event as</translation>
    </message>
    <message>
        <source>Nessun evento aperto da salvare.</source>
        <translation>No open event to save.</translation>
    </message>
    <message>
        <source>Evento non salvato: %1</source>
        <translation>Event not saved: %1</translation>
    </message>
    <message>
        <source>Cartella di backup</source>
        <translation>Backup folder</translation>
    </message>
    <message>
        <source>Ogni salvataggio è copiato anche in:
%1</source>
        <translation>Every save is also copied to:
%1</translation>
    </message>
    <message>
        <source>Cambia cartella…</source>
        <translation>Change folder…</translation>
    </message>
    <message>
        <source>Nessun backup</source>
        <translation>No backup</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>CSV per Excel (*.csv)</source>
        <translation>CSV for Excel (*.csv)</translation>
    </message>
    <message>
        <source>HTML (*.html)</source>
        <translation>HTML (*.html)</translation>
    </message>
    <message>
        <source>Excel (*.xlsx)</source>
        <translation>Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Esporta risultati</source>
        <translation>Export results</translation>
    </message>
    <message>
        <source>Nessun evento da esportare.</source>
        <translation>No event to export.</translation>
    </message>
    <message>
        <source>Il file dell&apos;evento non può essere sovrascritto: scegli un altro nome.</source>
        <translation>The event file cannot be overwritten: choose another name.</translation>
    </message>
    <message>
        <source>Risultati esportati: %1</source>
        <translation>Results exported: %1</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Check for update</translation>
    </message>
    <message>
        <source>Installed version: %1

To see if a newer version is available, open the official page.
Indirizzo: %2</source>
        <translation>Installed version: %1

To see if a newer version is available, open the official page.
Address: %2</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Open page</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Apri database</source>
        <translation>Open database</translation>
    </message>
    <message>
        <source>TQ Ranking (*.tqr.json)</source>
        <translation>TQ Ranking (*.tqr.json)</translation>
    </message>
    <message>
        <source>Nessun evento recente</source>
        <translation>No recent event</translation>
    </message>
    <message>
        <source>il file non è scrivibile (nessun permesso di scrittura)</source>
        <translation>the file cannot be written (no write permission)</translation>
    </message>
    <message>
        <source>blocco non creabile (%1): %2</source>
        <translation>lock cannot be created (%1): %2</translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>errore sconosciuto</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Evento già aperto</source>
        <translation>Event already open</translation>
    </message>
    <message>
        <source>Evento già aperto da un&apos;altra stazione (%1, dalle %2). Aprire in sola lettura?</source>
        <translation>Event already open on another station (%1, since %2). Open read-only?</translation>
    </message>
    <message>
        <source>Forzare l&apos;apertura</source>
        <translation>Force open</translation>
    </message>
    <message>
        <source>La stazione %1 potrebbe avere ancora aperto l&apos;evento: da ora i suoi salvataggi verranno rifiutati. Forzare l&apos;apertura?</source>
        <translation>Station %1 may still have the event open: from now on its saves will be refused. Force open?</translation>
    </message>
    <message>
        <source>blocco di %1 non rimovibile</source>
        <translation>the lock of %1 cannot be removed</translation>
    </message>
    <message>
        <source>evento aperto da un&apos;altra stazione (%1, dalle %2)</source>
        <translation>event open on another station (%1, since %2)</translation>
    </message>
    <message>
        <source>blocco non creabile: %1</source>
        <translation>lock cannot be created: %1</translation>
    </message>
    <message>
        <source>Impossibile scrivere il PDF:
%1</source>
        <translation>Cannot write the PDF:
%1</translation>
    </message>
    <message>
        <source>Impossibile scrivere il PDF:
%1
%2</source>
        <translation>Cannot write the PDF:
%1
%2</translation>
    </message>
    <message>
        <source>Seleziona cosa stampare:</source>
        <translation>Select what to print:</translation>
    </message>
    <message>
        <source>Seleziona almeno una voce.</source>
        <translation>Select at least one item.</translation>
    </message>
    <message>
        <source>Salva PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>PDF salvato: %1</source>
        <translation>PDF saved: %1</translation>
    </message>
    <message>
        <source>Titolo mancante</source>
        <translation>Title missing</translation>
    </message>
    <message>
        <source>Inserisci il nome evento.</source>
        <translation>Enter the event name.</translation>
    </message>
    <message>
        <source>Data non valida</source>
        <translation>Invalid date</translation>
    </message>
    <message>
        <source>Inserisci la data in formato GG/MM/YY.</source>
        <translation>Enter the date as DD/MM/YY.</translation>
    </message>
    <message>
        <source>Nessun criterio</source>
        <translation>No criterion</translation>
    </message>
    <message>
        <source>Seleziona almeno un criterio.</source>
        <translation>Select at least one criterion.</translation>
    </message>
    <message>
        <source>Nessun equipaggio</source>
        <translation>No crew</translation>
    </message>
    <message>
        <source>Scansiona almeno un equipaggio prima di concludere lo SCAN.</source>
        <translation>Scan at least one crew before closing the SCAN.</translation>
    </message>
</context>
<context>
    <name>MetaLine</name>
    <message>
        <source>META vuoto</source>
        <translation>META empty</translation>
    </message>
    <message>
        <source>META incompleto: attesi 49 char, ricevuti %1</source>
        <translation>META incomplete: 49 characters expected, %1 received</translation>
    </message>
    <message>
        <source>campo team non valido: &apos;%1&apos;</source>
        <translation>invalid team field: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>campo %1 non numerico: &apos;%2&apos;</source>
        <translation>field %1 not a number: &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>Migration</name>
    <message>
        <source>%1&quot;%2&quot; fuori dai limiti (%3)</source>
        <translation>%1&quot;%2&quot; out of bounds (%3)</translation>
    </message>
    <message>
        <source>team &quot;%1&quot;</source>
        <translation>crew &quot;%1&quot;</translation>
    </message>
    <message>
        <source>: il record non è un oggetto</source>
        <translation>: the record is not an object</translation>
    </message>
    <message>
        <source>: &quot;meta&quot; non è un oggetto</source>
        <translation>: &quot;meta&quot; is not an object</translation>
    </message>
    <message>
        <source>: &quot;scanned_at&quot; non è un testo</source>
        <translation>: &quot;scanned_at&quot; is not a text</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; fuori dai limiti (%3)</source>
        <translation>%1: &quot;%2&quot; out of bounds (%3)</translation>
    </message>
    <message>
        <source>: &quot;trial&quot; non è un oggetto</source>
        <translation>: &quot;trial&quot; is not an object</translation>
    </message>
    <message>
        <source>: &quot;%1&quot; non è una lista di numeri</source>
        <translation>: &quot;%1&quot; is not a list of numbers</translation>
    </message>
    <message>
        <source>&quot;criteria&quot; non è un oggetto</source>
        <translation>&quot;criteria&quot; is not an object</translation>
    </message>
    <message>
        <source>criterio &quot;%1&quot; non è un oggetto</source>
        <translation>criterion &quot;%1&quot; is not an object</translation>
    </message>
    <message>
        <source>criterio &quot;%1&quot;: &quot;%2&quot; non è un numero</source>
        <translation>criterion &quot;%1&quot;: &quot;%2&quot; is not a number</translation>
    </message>
    <message>
        <source>criterio &quot;%1&quot;: </source>
        <translation>criterion &quot;%1&quot;: </translation>
    </message>
    <message>
        <source>&quot;trial_setup&quot; non è un oggetto</source>
        <translation>&quot;trial_setup&quot; is not an object</translation>
    </message>
    <message>
        <source>&quot;attempt_points&quot; non è una lista di numeri</source>
        <translation>&quot;attempt_points&quot; is not a list of numbers</translation>
    </message>
    <message>
        <source>&quot;obstacle_names&quot; non è una lista</source>
        <translation>&quot;obstacle_names&quot; is not a list</translation>
    </message>
    <message>
        <source>&quot;obstacle_names&quot; contiene un valore non testuale</source>
        <translation>&quot;obstacle_names&quot; holds a value that is not text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un numero</source>
        <translation>&quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>numero intero fuori dai limiti (%1)</source>
        <translation>whole number out of bounds (%1)</translation>
    </message>
    <message>
        <source>chiave ripetuta &apos;%1&apos;</source>
        <translation>repeated key &apos;%1&apos;</translation>
    </message>
    <message>
        <source>JSON non valido alla riga %1, colonna %2: %3</source>
        <translation>invalid JSON at line %1, column %2: %3</translation>
    </message>
    <message>
        <source>numero non rappresentabile (%1)</source>
        <translation>number that cannot be represented (%1)</translation>
    </message>
    <message>
        <source>byte NUL (0x00) non ammesso</source>
        <translation>NUL byte (0x00) not allowed</translation>
    </message>
    <message>
        <source>sequenza UTF-8 non valida</source>
        <translation>invalid UTF-8 sequence</translation>
    </message>
    <message>
        <source>carattere \u non valido (surrogato UTF-16 spaiato)</source>
        <translation>invalid \u character (unpaired UTF-16 surrogate)</translation>
    </message>
    <message>
        <source>carattere di controllo non ammesso in un testo</source>
        <translation>control character not allowed in a text</translation>
    </message>
    <message>
        <source>il file è vuoto</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>il file finisce prima della fine del documento</source>
        <translation>the file ends before the end of the document</translation>
    </message>
    <message>
        <source>dati dopo la fine del documento</source>
        <translation>data after the end of the document</translation>
    </message>
    <message>
        <source>valore non riconosciuto</source>
        <translation>unrecognised value</translation>
    </message>
    <message>
        <source>numero scritto male</source>
        <translation>badly written number</translation>
    </message>
    <message>
        <source>sequenza di escape non valida</source>
        <translation>invalid escape sequence</translation>
    </message>
    <message>
        <source>struttura non valida (manca una virgola, un due punti o una parentesi)</source>
        <translation>invalid structure (a comma, a colon or a bracket is missing)</translation>
    </message>
    <message>
        <source>il file inizia con un BOM (byte-order mark), non ammesso</source>
        <translation>the file starts with a BOM (byte-order mark), not allowed</translation>
    </message>
    <message>
        <source>il documento non è un oggetto JSON</source>
        <translation>the document is not a JSON object</translation>
    </message>
    <message>
        <source>&quot;event_title&quot; non è un testo</source>
        <translation>&quot;event_title&quot; is not a text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un valore vero/falso</source>
        <translation>&quot;%1&quot; is not a true/false value</translation>
    </message>
    <message>
        <source>&quot;scan_count&quot; non è un numero</source>
        <translation>&quot;scan_count&quot; is not a number</translation>
    </message>
    <message>
        <source>&quot;scan_rules&quot; non è un oggetto</source>
        <translation>&quot;scan_rules&quot; is not an object</translation>
    </message>
    <message>
        <source>&quot;allowed_date&quot; non è un testo</source>
        <translation>&quot;allowed_date&quot; is not a text</translation>
    </message>
    <message>
        <source>&quot;teams&quot; non è un oggetto</source>
        <translation>&quot;teams&quot; is not an object</translation>
    </message>
</context>
<context>
    <name>PublicScreen</name>
    <message>
        <source>TQ Ranking — public screen</source>
        <translation>TQ Ranking — public screen</translation>
    </message>
    <message>
        <source>SIMULAZIONE</source>
        <translation>SIMULATION</translation>
    </message>
</context>
<context>
    <name>PublicStatus</name>
    <message>
        <source>Equipaggi: %1</source>
        <translation>Crews: %1</translation>
    </message>
    <message>
        <source>TRIAL completati: %1</source>
        <translation>TRIAL completed: %1</translation>
    </message>
    <message>
        <source>TRIAL in corso: %1</source>
        <translation>TRIAL in progress: %1</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>it</source>
        <comment>the language code of the page</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Ranking</translation>
    </message>
    <message>
        <source>Pos.</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Crew</translation>
    </message>
    <message>
        <source>Impossibile scrivere %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>ScanController</name>
    <message>
        <source>TEAM %1 OK</source>
        <translation>TEAM %1 OK</translation>
    </message>
    <message>
        <source>TEAM %1 NON SALVATO</source>
        <translation>TEAM %1 NOT SAVED</translation>
    </message>
</context>
<context>
    <name>ScanPane</name>
    <message>
        <source>SCAN THE QR</source>
        <translation>SCAN THE QR</translation>
    </message>
    <message>
        <source>Preview META…</source>
        <translation>Preview META…</translation>
    </message>
    <message>
        <source>crew scanned %1</source>
        <translation>crews scanned %1</translation>
    </message>
</context>
<context>
    <name>ScanRules</name>
    <message>
        <source>ERRORE: %1</source>
        <translation>ERROR: %1</translation>
    </message>
    <message>
        <source>TEAM %1: DATA NON VALIDA (%2 ≠ %3) — QR rifiutato</source>
        <translation>TEAM %1: INVALID DATE (%2 ≠ %3) — QR refused</translation>
    </message>
    <message>
        <source>TEAM %1 già scansionato</source>
        <translation>TEAM %1 already scanned</translation>
    </message>
</context>
<context>
    <name>Sheets</name>
    <message>
        <source>Evento</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Stampato il %1 alle %2</source>
        <translation>Printed on %1 at %2</translation>
    </message>
    <message>
        <source>pagina %1 di %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>SIMULAZIONE</source>
        <translation>SIMULATION</translation>
    </message>
    <message>
        <source>CLASSIFICA DEFINITIVA</source>
        <translation>FINAL RANKING</translation>
    </message>
    <message>
        <source>CLASSIFICA PROVVISORIA</source>
        <translation>PROVISIONAL RANKING</translation>
    </message>
</context>
<context>
    <name>ToggleCard</name>
    <message>
        <source>%1 (fuori intervallo)</source>
        <translation>%1 (out of range)</translation>
    </message>
</context>
<context>
    <name>TrialController</name>
    <message>
        <source>SCAN chiusa: riga META non accettata.</source>
        <translation>SCAN closed: META line not accepted.</translation>
    </message>
    <message>
        <source>Numero TEAM non valido: %1</source>
        <translation>Invalid TEAM number: %1</translation>
    </message>
    <message>
        <source>TEAM %1 non ancora scansionato. Registrare il TRIAL?</source>
        <translation>TEAM %1 not scanned yet. Record the TRIAL?</translation>
    </message>
    <message>
        <source>TRIAL chiuso: si registrano solo i TEAM riaperti.</source>
        <translation>TRIAL closed: only reopened TEAMs can be recorded.</translation>
    </message>
</context>
<context>
    <name>TrialPage</name>
    <message>
        <source>TRIAL OFF ROAD</source>
        <translation>TRIAL OFF ROAD</translation>
    </message>
    <message>
        <source>Points 1º attempt</source>
        <translation>Points 1st attempt</translation>
    </message>
    <message>
        <source>Points 2º attempt</source>
        <translation>Points 2nd attempt</translation>
    </message>
    <message>
        <source>Points 3º attempt</source>
        <translation>Points 3rd attempt</translation>
    </message>
    <message>
        <source>knocked down</source>
        <translation>knocked down</translation>
    </message>
    <message>
        <source>reverse</source>
        <translation>reverse</translation>
    </message>
    <message>
        <source>Totale trial: %1</source>
        <translation>Trial total: %1</translation>
    </message>
    <message>
        <source>points</source>
        <translation>points</translation>
    </message>
    <message>
        <source>obst.name</source>
        <translation>obst. name</translation>
    </message>
    <message>
        <source>1ª attempt</source>
        <translation>1st attempt</translation>
    </message>
    <message>
        <source>2ª attempt</source>
        <translation>2nd attempt</translation>
    </message>
    <message>
        <source>3ª attempt</source>
        <translation>3rd attempt</translation>
    </message>
    <message>
        <source>knockedDown</source>
        <translation>knocked down</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>Inserisci prima il TEAM.</source>
        <translation>Enter the TEAM first.</translation>
    </message>
    <message>
        <source>TEAMS</source>
        <translation>TEAMS</translation>
    </message>
    <message>
        <source>Chiudere il TRIAL? Dopo FINISH non si potranno più registrare prove.</source>
        <translation>Close the TRIAL? After FINISH no more attempts can be recorded.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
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

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>CorrectionsController</name>
    <message>
        <source>Corrections</source>
        <translation>Correzioni</translation>
    </message>
    <message>
        <source>Registro</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Undo last change</source>
        <translation>Annulla ultima modifica</translation>
    </message>
    <message>
        <source>Reopen crew TRIAL…</source>
        <translation>Riapri TRIAL equipaggio…</translation>
    </message>
    <message>
        <source>Void crew…</source>
        <translation>Annulla equipaggio…</translation>
    </message>
    <message>
        <source>Admit crew…</source>
        <translation>Ammetti equipaggio…</translation>
    </message>
    <message>
        <source>Start a new journal</source>
        <translation>Inizia un nuovo registro</translation>
    </message>
    <message>
        <source>History…</source>
        <translation>Storico…</translation>
    </message>
    <message>
        <source>Nessuna modifica da annullare.</source>
        <translation>Nessuna modifica da annullare.</translation>
    </message>
    <message>
        <source>Il registro attuale viene conservato con la data e ne viene iniziato uno nuovo dal file. Continuare?</source>
        <translation>Il registro attuale viene conservato con la data e ne viene iniziato uno nuovo dal file. Continuare?</translation>
    </message>
</context>
<context>
    <name>CriteriaPage</name>
    <message>
        <source>Speed Limits</source>
        <translation>Limiti di velocità</translation>
    </message>
    <message>
        <source>Obst.name</source>
        <translation>Nome ost.</translation>
    </message>
    <message>
        <source>Points &amp; Penalty</source>
        <translation>Punti e penalità</translation>
    </message>
    <message>
        <source>1ª attempt</source>
        <translation>1ª prova</translation>
    </message>
    <message>
        <source>2ª attempt</source>
        <translation>2ª prova</translation>
    </message>
    <message>
        <source>3ª attempt</source>
        <translation>3ª prova</translation>
    </message>
    <message>
        <source>Knocked Down</source>
        <translation>Abbattuto</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Retromarcia</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>ELIMINA</translation>
    </message>
    <message>
        <source>%1 (fuori intervallo)</source>
        <translation>%1 (fuori intervallo)</translation>
    </message>
</context>
<context>
    <name>CriteriaSummary</name>
    <message>
        <source>  Nomi: </source>
        <translation>  Nomi: </translation>
    </message>
    <message>
        <source>EVENTO: %1</source>
        <translation>EVENTO: %1</translation>
    </message>
    <message>
        <source>DATA:   %1</source>
        <translation>DATA:   %1</translation>
    </message>
    <message>
        <source>CRITERIA (ON / peso):</source>
        <translation>CRITERIA (ON / peso):</translation>
    </message>
    <message>
        <source>TRIAL setup:</source>
        <translation>Impostazione TRIAL:</translation>
    </message>
    <message>
        <source>  Tentativi: %1</source>
        <translation>  Tentativi: %1</translation>
    </message>
    <message>
        <source>  Penalty KD/RV: %1 / %2</source>
        <translation>  Penalità abbattuti/retromarce: %1 / %2</translation>
    </message>
    <message>
        <source>  N ostacoli: %1</source>
        <translation>  N ostacoli: %1</translation>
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
        <translation>TITOLO</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATA</translation>
    </message>
    <message>
        <source>DD/MM/YY</source>
        <translation>GG/MM/AA</translation>
    </message>
    <message>
        <source>by KESTAVO</source>
        <translation>di KESTAVO</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>Ora</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Azione</source>
        <translation>Azione</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Storico</translation>
    </message>
    <message>
        <source>Stampa…</source>
        <translation>Stampa…</translation>
    </message>
    <message>
        <source>Esporta CSV…</source>
        <translation>Esporta CSV…</translation>
    </message>
</context>
<context>
    <name>LiveTexts</name>
    <message>
        <source>Nessun evento aperto.</source>
        <translation>Nessun evento aperto.</translation>
    </message>
    <message>
        <source>SIMULAZIONE</source>
        <translation>SIMULAZIONE</translation>
    </message>
    <message>
        <source>Aggiornato alle</source>
        <translation>Aggiornato alle</translation>
    </message>
    <message>
        <source>Collegamento perso — ultimo aggiornamento</source>
        <translation>Collegamento perso — ultimo aggiornamento</translation>
    </message>
    <message>
        <source>Cerca equipaggio</source>
        <translation>Cerca equipaggio</translation>
    </message>
    <message>
        <source>it</source>
        <comment>the language code of the page</comment>
        <translation>it</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Interface</source>
        <translation>Interfaccia</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinita</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>Apri…</translation>
    </message>
    <message>
        <source>Recent events</source>
        <translation>Eventi recenti</translation>
    </message>
    <message>
        <source>Export results…</source>
        <translation>Esporta risultati…</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Salva come…</translation>
    </message>
    <message>
        <source>Backup folder…</source>
        <translation>Cartella di backup…</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Print (CTRL+P)</source>
        <translation>Stampa (CTRL+P)</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Lingue</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Istruzioni</translation>
    </message>
    <message>
        <source>Show popup (F1)</source>
        <translation>Mostra popup (F1)</translation>
    </message>
    <message>
        <source>Hide popup (Ctrl+F1)</source>
        <translation>Nascondi popup (Ctrl+F1)</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiornamento</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Cerca aggiornamenti</translation>
    </message>
    <message>
        <source>Chiudere la SCAN? Dopo FINISH non si potranno più accettare equipaggi.</source>
        <translation>Chiudere la SCAN? Dopo FINISH non si potranno più accettare equipaggi.</translation>
    </message>
    <message>
        <source>Live results on the network</source>
        <translation>Risultati live in rete</translation>
    </message>
    <message>
        <source>Show address</source>
        <translation>Mostra indirizzo</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Schermo</translation>
    </message>
    <message>
        <source>Public screen</source>
        <translation>Schermo pubblico</translation>
    </message>
    <message>
        <source>Public screen display</source>
        <translation>Monitor dello schermo pubblico</translation>
    </message>
    <message>
        <source>SOLA LETTURA</source>
        <translation>SOLA LETTURA</translation>
    </message>
    <message>
        <source>NON SALVATO: %1</source>
        <translation>NON SALVATO: %1</translation>
    </message>
    <message>
        <source>BACKUP NON RIUSCITO: %1</source>
        <translation>BACKUP NON RIUSCITO: %1</translation>
    </message>
    <message>
        <source>Salvato %1</source>
        <translation>Salvato %1</translation>
    </message>
    <message>
        <source>Backup: %1</source>
        <translation>Backup: %1</translation>
    </message>
    <message>
        <source> (il file dell&apos;evento è nella cartella di backup: nessuna copia)</source>
        <translation> (il file dell&apos;evento è nella cartella di backup: nessuna copia)</translation>
    </message>
    <message>
        <source>Ultimo output: %1</source>
        <translation>Ultimo output: %1</translation>
    </message>
    <message>
        <source>Dati non salvati</source>
        <translation>Dati non salvati</translation>
    </message>
    <message>
        <source>Ci sono dati non salvati. Salvare in un&apos;altra cartella?</source>
        <translation>Ci sono dati non salvati. Salvare in un&apos;altra cartella?</translation>
    </message>
    <message>
        <source>Salva database</source>
        <translation>Salva database</translation>
    </message>
    <message>
        <source>Salva evento con nome</source>
        <translation>Salva evento con nome</translation>
    </message>
    <message>
        <source>Nessun evento aperto da salvare.</source>
        <translation>Nessun evento aperto da salvare.</translation>
    </message>
    <message>
        <source>Evento non salvato: %1</source>
        <translation>Evento non salvato: %1</translation>
    </message>
    <message>
        <source>Cartella di backup</source>
        <translation>Cartella di backup</translation>
    </message>
    <message>
        <source>Ogni salvataggio è copiato anche in:
%1</source>
        <translation>Ogni salvataggio è copiato anche in:
%1</translation>
    </message>
    <message>
        <source>Cambia cartella…</source>
        <translation>Cambia cartella…</translation>
    </message>
    <message>
        <source>Nessun backup</source>
        <translation>Nessun backup</translation>
    </message>
</context>
<context>
    <name>MetaLine</name>
    <message>
        <source>META vuoto</source>
        <translation>META vuoto</translation>
    </message>
    <message>
        <source>META incompleto: attesi 49 char, ricevuti %1</source>
        <translation>META incompleto: attesi 49 char, ricevuti %1</translation>
    </message>
    <message>
        <source>campo team non valido: &apos;%1&apos;</source>
        <translation>campo team non valido: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>campo %1 non numerico: &apos;%2&apos;</source>
        <translation>campo %1 non numerico: &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>PublicScreen</name>
    <message>
        <source>TQ Ranking — public screen</source>
        <translation>TQ Ranking — schermo pubblico</translation>
    </message>
    <message>
        <source>SIMULAZIONE</source>
        <translation>SIMULAZIONE</translation>
    </message>
</context>
<context>
    <name>PublicStatus</name>
    <message>
        <source>Equipaggi: %1</source>
        <translation>Equipaggi: %1</translation>
    </message>
    <message>
        <source>TRIAL completati: %1</source>
        <translation>TRIAL completati: %1</translation>
    </message>
    <message>
        <source>TRIAL in corso: %1</source>
        <translation>TRIAL in corso: %1</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>it</source>
        <comment>the language code of the page</comment>
        <translation>it</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Classifica</translation>
    </message>
    <message>
        <source>Pos.</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Equipaggio</translation>
    </message>
    <message>
        <source>Impossibile scrivere %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
</context>
<context>
    <name>ScanPane</name>
    <message>
        <source>SCAN THE QR</source>
        <translation>SCANSIONA IL QR</translation>
    </message>
    <message>
        <source>Preview META…</source>
        <translation>Anteprima META…</translation>
    </message>
    <message>
        <source>crew scanned %1</source>
        <translation>equipaggi scansionati %1</translation>
    </message>
</context>
<context>
    <name>ScanRules</name>
    <message>
        <source>ERRORE: %1</source>
        <translation>ERRORE: %1</translation>
    </message>
    <message>
        <source>TEAM %1: DATA NON VALIDA (%2 ≠ %3) — QR rifiutato</source>
        <translation>TEAM %1: DATA NON VALIDA (%2 ≠ %3) — QR rifiutato</translation>
    </message>
    <message>
        <source>TEAM %1 già scansionato</source>
        <translation>TEAM %1 già scansionato</translation>
    </message>
</context>
<context>
    <name>Sheets</name>
    <message>
        <source>Evento</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Stampato il %1 alle %2</source>
        <translation>Stampato il %1 alle %2</translation>
    </message>
    <message>
        <source>pagina %1 di %2</source>
        <translation>pagina %1 di %2</translation>
    </message>
    <message>
        <source>SIMULAZIONE</source>
        <translation>SIMULAZIONE</translation>
    </message>
    <message>
        <source>CLASSIFICA DEFINITIVA</source>
        <translation>CLASSIFICA DEFINITIVA</translation>
    </message>
    <message>
        <source>CLASSIFICA PROVVISORIA</source>
        <translation>CLASSIFICA PROVVISORIA</translation>
    </message>
</context>
<context>
    <name>ToggleCard</name>
    <message>
        <source>%1 (fuori intervallo)</source>
        <translation>%1 (fuori intervallo)</translation>
    </message>
</context>
<context>
    <name>TrialPage</name>
    <message>
        <source>TRIAL OFF ROAD</source>
        <translation>TRIAL FUORISTRADA</translation>
    </message>
    <message>
        <source>Points 1º attempt</source>
        <translation>Punti 1ª prova</translation>
    </message>
    <message>
        <source>Points 2º attempt</source>
        <translation>Punti 2ª prova</translation>
    </message>
    <message>
        <source>Points 3º attempt</source>
        <translation>Punti 3ª prova</translation>
    </message>
    <message>
        <source>knocked down</source>
        <translation>abbattuti</translation>
    </message>
    <message>
        <source>reverse</source>
        <translation>retromarcia</translation>
    </message>
    <message>
        <source>Totale trial: %1</source>
        <translation>Totale trial: %1</translation>
    </message>
    <message>
        <source>points</source>
        <translation>punti</translation>
    </message>
    <message>
        <source>obst.name</source>
        <translation>nome ost.</translation>
    </message>
    <message>
        <source>1ª attempt</source>
        <translation>1ª prova</translation>
    </message>
    <message>
        <source>2ª attempt</source>
        <translation>2ª prova</translation>
    </message>
    <message>
        <source>3ª attempt</source>
        <translation>3ª prova</translation>
    </message>
    <message>
        <source>knockedDown</source>
        <translation>abbattuti</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Retromarcia</translation>
    </message>
    <message>
        <source>Inserisci prima il TEAM.</source>
        <translation>Inserisci prima il TEAM.</translation>
    </message>
    <message>
        <source>TEAMS</source>
        <translation>EQUIPAGGI</translation>
    </message>
    <message>
        <source>Chiudere il TRIAL? Dopo FINISH non si potranno più registrare prove.</source>
        <translation>Chiudere il TRIAL? Dopo FINISH non si potranno più registrare prove.</translation>
    </message>
</context>
</TS>

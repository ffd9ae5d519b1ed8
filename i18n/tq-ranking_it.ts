<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>ChangeJournal</name>
    <message>
        <source>Registro non coerente con il file: </source>
        <translation>Registro non coerente con il file: </translation>
    </message>
    <message>
        <source>Il registro contiene %1 modifiche non presenti nel file. Applicarle?</source>
        <translation>Il registro contiene %1 modifiche non presenti nel file. Applicarle?</translation>
    </message>
    <message>
        <source>scansionato</source>
        <translation>scansionato</translation>
    </message>
    <message>
        <source>entrato sul TRIAL</source>
        <translation>entrato sul TRIAL</translation>
    </message>
    <message>
        <source>ostacolo registrato</source>
        <translation>ostacolo registrato</translation>
    </message>
    <message>
        <source>chiuso con OK TEAM</source>
        <translation>chiuso con OK TEAM</translation>
    </message>
    <message>
        <source>riaperto sul TRIAL</source>
        <translation>riaperto sul TRIAL</translation>
    </message>
    <message>
        <source>annullato</source>
        <translation>annullato</translation>
    </message>
    <message>
        <source>ammesso</source>
        <translation>ammesso</translation>
    </message>
    <message>
        <source>cambiato</source>
        <translation>cambiato</translation>
    </message>
    <message>
        <source>Annullare: TEAM %1 %2 alle %3?</source>
        <translation>Annullare: TEAM %1 %2 alle %3?</translation>
    </message>
    <message>
        <source>Registro: l&apos;ultima riga interrotta è stata spostata in %1</source>
        <translation>Registro: l&apos;ultima riga interrotta è stata spostata in %1</translation>
    </message>
    <message>
        <source>Registro: ultima riga interrotta (%1)</source>
        <translation>Registro: ultima riga interrotta (%1)</translation>
    </message>
    <message>
        <source>Registro: ultima riga interrotta</source>
        <translation>Registro: ultima riga interrotta</translation>
    </message>
    <message>
        <source>nessuna voce corrisponde al file (%1)</source>
        <translation>nessuna voce corrisponde al file (%1)</translation>
    </message>
    <message>
        <source>il registro non comincia con una baseline</source>
        <translation>il registro non comincia con una baseline</translation>
    </message>
    <message>
        <source>Registro non aggiornato: le sue modifiche non presenti nel file non sono state applicate</source>
        <translation>Registro non aggiornato: le sue modifiche non presenti nel file non sono state applicate</translation>
    </message>
    <message>
        <source>registro non scrivibile (%1): %2</source>
        <translation>registro non scrivibile (%1): %2</translation>
    </message>
    <message>
        <source>registro: </source>
        <translation>registro: </translation>
    </message>
</context>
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
    <message>
        <source>TEAM %1 è in corso sul TRIAL.</source>
        <translation>TEAM %1 è in corso sul TRIAL.</translation>
    </message>
    <message>
        <source>Non annullabile: TEAM %1 è cambiato dopo.</source>
        <translation>Non annullabile: TEAM %1 è cambiato dopo.</translation>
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
        <translation>Motivo:</translation>
    </message>
    <message>
        <source>Reopen crew TRIAL</source>
        <translation>Riapri TRIAL equipaggio</translation>
    </message>
    <message>
        <source>Void crew</source>
        <translation>Annulla equipaggio</translation>
    </message>
    <message>
        <source>Admit crew</source>
        <translation>Ammetti equipaggio</translation>
    </message>
</context>
<context>
    <name>CriteriaController</name>
    <message>
        <source>Conferma criteri</source>
        <translation>Conferma criteri</translation>
    </message>
    <message>
        <source>Confermi il setup di CRITERIA?</source>
        <translation>Confermi il setup di CRITERIA?</translation>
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
    <message>
        <source>(off)</source>
        <translation>(disattivato)</translation>
    </message>
    <message>
        <source>avg=</source>
        <translation>media=</translation>
    </message>
</context>
<context>
    <name>EventBackup</name>
    <message>
        <source>cartella non trovata: </source>
        <translation>cartella non trovata: </translation>
    </message>
    <message>
        <source>non è una cartella: </source>
        <translation>non è una cartella: </translation>
    </message>
    <message>
        <source>cartella dell&apos;evento non trovata: </source>
        <translation>cartella dell&apos;evento non trovata: </translation>
    </message>
    <message>
        <source>lettura non riuscita</source>
        <translation>lettura non riuscita</translation>
    </message>
</context>
<context>
    <name>EventFile</name>
    <message>
        <source>Errore apertura DB: %1</source>
        <translation>Errore apertura DB: %1</translation>
    </message>
</context>
<context>
    <name>EventJournal</name>
    <message>
        <source>nessun registro</source>
        <translation>nessun registro</translation>
    </message>
    <message>
        <source>registro: </source>
        <translation>registro: </translation>
    </message>
    <message>
        <source>registro: riga %1 non leggibile</source>
        <translation>registro: riga %1 non leggibile</translation>
    </message>
    <message>
        <source>voce senza &quot;after&quot;</source>
        <translation>voce senza &quot;after&quot;</translation>
    </message>
    <message>
        <source>&quot;teams&quot; non è un oggetto</source>
        <translation>&quot;teams&quot; non è un oggetto</translation>
    </message>
    <message>
        <source>voce senza membri</source>
        <translation>voce senza membri</translation>
    </message>
    <message>
        <source>registro senza baseline</source>
        <translation>registro senza baseline</translation>
    </message>
    <message>
        <source>registro, voce %1: %2</source>
        <translation>registro, voce %1: %2</translation>
    </message>
</context>
<context>
    <name>EventLimits</name>
    <message>
        <source>Limite raggiunto: %1</source>
        <translation>Limite raggiunto: %1</translation>
    </message>
    <message>
        <source>file troppo grande (%1 byte, al massimo %2 MiB)</source>
        <translation>file troppo grande (%1 byte, al massimo %2 MiB)</translation>
    </message>
    <message>
        <source>un oggetto con oltre %1 membri</source>
        <translation>un oggetto con oltre %1 membri</translation>
    </message>
    <message>
        <source>oltre %1 membri in tutto</source>
        <translation>oltre %1 membri in tutto</translation>
    </message>
    <message>
        <source>annidamento oltre %1 livelli</source>
        <translation>annidamento oltre %1 livelli</translation>
    </message>
</context>
<context>
    <name>EventSession</name>
    <message>
        <source>TRIAL chiuso</source>
        <translation>TRIAL chiuso</translation>
    </message>
    <message>
        <source>il file non può essere scritto</source>
        <translation>il file non può essere scritto</translation>
    </message>
    <message>
        <source>SOLA LETTURA</source>
        <translation>SOLA LETTURA</translation>
    </message>
    <message>
        <source>SCAN chiuso — QR rifiutato</source>
        <translation>SCAN chiuso — QR rifiutato</translation>
    </message>
    <message>
        <source>Nessun evento aperto</source>
        <translation>Nessun evento aperto</translation>
    </message>
    <message>
        <source>Nessun record dei TEAM utilizzabile</source>
        <translation>Nessun record dei TEAM utilizzabile</translation>
    </message>
    <message>
        <source>Nessun TEAM</source>
        <translation>Nessun TEAM</translation>
    </message>
    <message>
        <source>TEAM %1 completato</source>
        <translation>TEAM %1 completato</translation>
    </message>
    <message>
        <source>Riga non registrabile</source>
        <translation>Riga non registrabile</translation>
    </message>
    <message>
        <source>Scansiona almeno un equipaggio prima di concludere lo SCAN.</source>
        <translation>Scansiona almeno un equipaggio prima di concludere lo SCAN.</translation>
    </message>
    <message>
        <source>SCAN chiuso</source>
        <translation>SCAN chiuso</translation>
    </message>
    <message>
        <source>Criteri bloccati dopo FINISH</source>
        <translation>Criteri bloccati dopo FINISH</translation>
    </message>
    <message>
        <source>Setup TRIAL bloccato dopo FINISH</source>
        <translation>Setup TRIAL bloccato dopo FINISH</translation>
    </message>
    <message>
        <source>Inserisci il nome evento.</source>
        <translation>Inserisci il nome evento.</translation>
    </message>
    <message>
        <source>Inserisci la data in formato GG/MM/YY.</source>
        <translation>Inserisci la data in formato GG/MM/YY.</translation>
    </message>
    <message>
        <source>Nessun file scelto</source>
        <translation>Nessun file scelto</translation>
    </message>
    <message>
        <source>SIM non disponibile dopo FINISH.</source>
        <translation>SIM non disponibile dopo FINISH.</translation>
    </message>
    <message>
        <source>Nessun evento aperto da salvare.</source>
        <translation>Nessun evento aperto da salvare.</translation>
    </message>
    <message>
        <source>Non disponibile in SIM.</source>
        <translation>Non disponibile in SIM.</translation>
    </message>
    <message>
        <source>Nessun evento aperto.</source>
        <translation>Nessun evento aperto.</translation>
    </message>
    <message>
        <source>Evento in sola lettura.</source>
        <translation>Evento in sola lettura.</translation>
    </message>
    <message>
        <source>Motivo richiesto (da 1 a 200 caratteri).</source>
        <translation>Motivo richiesto (da 1 a 200 caratteri).</translation>
    </message>
    <message>
        <source>TEAM %1 è in corso sul TRIAL.</source>
        <translation>TEAM %1 è in corso sul TRIAL.</translation>
    </message>
    <message>
        <source>TEAM %1 non è completato.</source>
        <translation>TEAM %1 non è completato.</translation>
    </message>
    <message>
        <source>TEAM %1 non trovato.</source>
        <translation>TEAM %1 non trovato.</translation>
    </message>
    <message>
        <source>Non annullabile: TEAM %1 è cambiato dopo.</source>
        <translation>Non annullabile: TEAM %1 è cambiato dopo.</translation>
    </message>
</context>
<context>
    <name>EventWriter</name>
    <message>
        <source>il file è stato cambiato da un altro programma</source>
        <translation>il file è stato cambiato da un altro programma</translation>
    </message>
</context>
<context>
    <name>FileTexts</name>
    <message>
        <source>non è un file ordinario: %1</source>
        <translation>non è un file ordinario: %1</translation>
    </message>
    <message>
        <source>è una cartella</source>
        <translation>è una cartella</translation>
    </message>
    <message>
        <source>è una FIFO (pipe)</source>
        <translation>è una FIFO (pipe)</translation>
    </message>
    <message>
        <source>è un dispositivo</source>
        <translation>è un dispositivo</translation>
    </message>
    <message>
        <source>è un socket</source>
        <translation>è un socket</translation>
    </message>
    <message>
        <source>tipo sconosciuto</source>
        <translation>tipo sconosciuto</translation>
    </message>
    <message>
        <source>nome del file non valido (non UTF-8)</source>
        <translation>nome del file non valido (non UTF-8)</translation>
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
    <name>History</name>
    <message>
        <source>ostacolo %1: %2 → %3</source>
        <translation>ostacolo %1: %2 → %3</translation>
    </message>
    <message>
        <source>Inizio registro</source>
        <translation>Inizio registro</translation>
    </message>
    <message>
        <source>Aggiornamento del file</source>
        <translation>Aggiornamento del file</translation>
    </message>
    <message>
        <source>Scansione</source>
        <translation>Scansione</translation>
    </message>
    <message>
        <source>Ingresso TRIAL</source>
        <translation>Ingresso TRIAL</translation>
    </message>
    <message>
        <source>Criteri</source>
        <translation>Criteri</translation>
    </message>
    <message>
        <source>Setup TRIAL</source>
        <translation>Setup TRIAL</translation>
    </message>
    <message>
        <source>Riapertura TRIAL</source>
        <translation>Riapertura TRIAL</translation>
    </message>
    <message>
        <source>Annullamento</source>
        <translation>Annullamento</translation>
    </message>
    <message>
        <source>Ammissione</source>
        <translation>Ammissione</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Ostacolo %1</source>
        <translation>Ostacolo %1</translation>
    </message>
    <message>
        <source>Ostacolo</source>
        <translation>Ostacolo</translation>
    </message>
    <message>
        <source>TEAM rimosso</source>
        <translation>TEAM rimosso</translation>
    </message>
    <message>
        <source>TEAM creato</source>
        <translation>TEAM creato</translation>
    </message>
    <message>
        <source>scansionato alle %1</source>
        <translation>scansionato alle %1</translation>
    </message>
    <message>
        <source>completato</source>
        <translation>completato</translation>
    </message>
    <message>
        <source>in corso</source>
        <translation>in corso</translation>
    </message>
    <message>
        <source>annulla la voce %1</source>
        <translation>annulla la voce %1</translation>
    </message>
    <message>
        <source>%1 rimosso</source>
        <translation>%1 rimosso</translation>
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
        <translation>Applica</translation>
    </message>
    <message>
        <source>Porta:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>Live results non attivi</source>
        <translation>Risultati live non attivi</translation>
    </message>
    <message>
        <source>Nessuna rete: solo questo computer.</source>
        <translation>Nessuna rete: solo questo computer.</translation>
    </message>
    <message>
        <source>Indirizzi:
%1</source>
        <translation>Indirizzi:
%1</translation>
    </message>
</context>
<context>
    <name>LiveController</name>
    <message>
        <source>Risultati live attivi: %1</source>
        <translation>Risultati live attivi: %1</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Porta non valida: %1</source>
        <translation>Porta non valida: %1</translation>
    </message>
    <message>
        <source>Porta %1 non disponibile: %2</source>
        <translation>Porta %1 non disponibile: %2</translation>
    </message>
</context>
<context>
    <name>LiveServer</name>
    <message>
        <source>porta fuori intervallo</source>
        <translation>porta fuori intervallo</translation>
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
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>CSV per Excel (*.csv)</source>
        <translation>CSV per Excel (*.csv)</translation>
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
        <translation>Esporta risultati</translation>
    </message>
    <message>
        <source>Nessun evento da esportare.</source>
        <translation>Nessun evento da esportare.</translation>
    </message>
    <message>
        <source>Il file dell&apos;evento non può essere sovrascritto: scegli un altro nome.</source>
        <translation>Il file dell&apos;evento non può essere sovrascritto: scegli un altro nome.</translation>
    </message>
    <message>
        <source>Risultati esportati: %1</source>
        <translation>Risultati esportati: %1</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Cerca aggiornamenti</translation>
    </message>
    <message>
        <source>Installed version: %1

To see if a newer version is available, open the official page.
Indirizzo: %2</source>
        <translation>Versione installata: %1

Per sapere se è disponibile una versione più recente, apri la pagina ufficiale.
Indirizzo: %2</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Apri pagina</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Apri database</source>
        <translation>Apri database</translation>
    </message>
    <message>
        <source>TQ Ranking (*.tqr.json)</source>
        <translation>TQ Ranking (*.tqr.json)</translation>
    </message>
    <message>
        <source>Nessun evento recente</source>
        <translation>Nessun evento recente</translation>
    </message>
    <message>
        <source>il file non è scrivibile (nessun permesso di scrittura)</source>
        <translation>il file non è scrivibile (nessun permesso di scrittura)</translation>
    </message>
    <message>
        <source>blocco non creabile (%1): %2</source>
        <translation>blocco non creabile (%1): %2</translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation>permesso negato</translation>
    </message>
    <message>
        <source>errore sconosciuto</source>
        <translation>errore sconosciuto</translation>
    </message>
    <message>
        <source>Evento già aperto</source>
        <translation>Evento già aperto</translation>
    </message>
    <message>
        <source>Evento già aperto da un&apos;altra stazione (%1, dalle %2). Aprire in sola lettura?</source>
        <translation>Evento già aperto da un&apos;altra stazione (%1, dalle %2). Aprire in sola lettura?</translation>
    </message>
    <message>
        <source>Forzare l&apos;apertura</source>
        <translation>Forzare l&apos;apertura</translation>
    </message>
    <message>
        <source>La stazione %1 potrebbe avere ancora aperto l&apos;evento: da ora i suoi salvataggi verranno rifiutati. Forzare l&apos;apertura?</source>
        <translation>La stazione %1 potrebbe avere ancora aperto l&apos;evento: da ora i suoi salvataggi verranno rifiutati. Forzare l&apos;apertura?</translation>
    </message>
    <message>
        <source>blocco di %1 non rimovibile</source>
        <translation>blocco di %1 non rimovibile</translation>
    </message>
    <message>
        <source>evento aperto da un&apos;altra stazione (%1, dalle %2)</source>
        <translation>evento aperto da un&apos;altra stazione (%1, dalle %2)</translation>
    </message>
    <message>
        <source>blocco non creabile: %1</source>
        <translation>blocco non creabile: %1</translation>
    </message>
    <message>
        <source>Impossibile scrivere il PDF:
%1</source>
        <translation>Impossibile scrivere il PDF:
%1</translation>
    </message>
    <message>
        <source>Impossibile scrivere il PDF:
%1
%2</source>
        <translation>Impossibile scrivere il PDF:
%1
%2</translation>
    </message>
    <message>
        <source>Seleziona cosa stampare:</source>
        <translation>Seleziona cosa stampare:</translation>
    </message>
    <message>
        <source>Seleziona almeno una voce.</source>
        <translation>Seleziona almeno una voce.</translation>
    </message>
    <message>
        <source>Salva PDF</source>
        <translation>Salva PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>PDF salvato: %1</source>
        <translation>PDF salvato: %1</translation>
    </message>
    <message>
        <source>Titolo mancante</source>
        <translation>Titolo mancante</translation>
    </message>
    <message>
        <source>Inserisci il nome evento.</source>
        <translation>Inserisci il nome evento.</translation>
    </message>
    <message>
        <source>Data non valida</source>
        <translation>Data non valida</translation>
    </message>
    <message>
        <source>Inserisci la data in formato GG/MM/YY.</source>
        <translation>Inserisci la data in formato GG/MM/AA.</translation>
    </message>
    <message>
        <source>Nessun criterio</source>
        <translation>Nessun criterio</translation>
    </message>
    <message>
        <source>Seleziona almeno un criterio.</source>
        <translation>Seleziona almeno un criterio.</translation>
    </message>
    <message>
        <source>Nessun equipaggio</source>
        <translation>Nessun equipaggio</translation>
    </message>
    <message>
        <source>Scansiona almeno un equipaggio prima di concludere lo SCAN.</source>
        <translation>Scansiona almeno un equipaggio prima di concludere lo SCAN.</translation>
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
    <name>Migration</name>
    <message>
        <source>%1&quot;%2&quot; fuori dai limiti (%3)</source>
        <translation>%1&quot;%2&quot; fuori dai limiti (%3)</translation>
    </message>
    <message>
        <source>team &quot;%1&quot;</source>
        <translation>team &quot;%1&quot;</translation>
    </message>
    <message>
        <source>: il record non è un oggetto</source>
        <translation>: il record non è un oggetto</translation>
    </message>
    <message>
        <source>: &quot;meta&quot; non è un oggetto</source>
        <translation>: &quot;meta&quot; non è un oggetto</translation>
    </message>
    <message>
        <source>: &quot;scanned_at&quot; non è un testo</source>
        <translation>: &quot;scanned_at&quot; non è un testo</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; fuori dai limiti (%3)</source>
        <translation>%1: &quot;%2&quot; fuori dai limiti (%3)</translation>
    </message>
    <message>
        <source>: &quot;trial&quot; non è un oggetto</source>
        <translation>: &quot;trial&quot; non è un oggetto</translation>
    </message>
    <message>
        <source>: &quot;%1&quot; non è una lista di numeri</source>
        <translation>: &quot;%1&quot; non è una lista di numeri</translation>
    </message>
    <message>
        <source>&quot;criteria&quot; non è un oggetto</source>
        <translation>&quot;criteria&quot; non è un oggetto</translation>
    </message>
    <message>
        <source>criterio &quot;%1&quot; non è un oggetto</source>
        <translation>criterio &quot;%1&quot; non è un oggetto</translation>
    </message>
    <message>
        <source>criterio &quot;%1&quot;: &quot;%2&quot; non è un numero</source>
        <translation>criterio &quot;%1&quot;: &quot;%2&quot; non è un numero</translation>
    </message>
    <message>
        <source>criterio &quot;%1&quot;: </source>
        <translation>criterio &quot;%1&quot;: </translation>
    </message>
    <message>
        <source>&quot;trial_setup&quot; non è un oggetto</source>
        <translation>&quot;trial_setup&quot; non è un oggetto</translation>
    </message>
    <message>
        <source>&quot;attempt_points&quot; non è una lista di numeri</source>
        <translation>&quot;attempt_points&quot; non è una lista di numeri</translation>
    </message>
    <message>
        <source>&quot;obstacle_names&quot; non è una lista</source>
        <translation>&quot;obstacle_names&quot; non è una lista</translation>
    </message>
    <message>
        <source>&quot;obstacle_names&quot; contiene un valore non testuale</source>
        <translation>&quot;obstacle_names&quot; contiene un valore non testuale</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un numero</source>
        <translation>&quot;%1&quot; non è un numero</translation>
    </message>
    <message>
        <source>numero intero fuori dai limiti (%1)</source>
        <translation>numero intero fuori dai limiti (%1)</translation>
    </message>
    <message>
        <source>chiave ripetuta &apos;%1&apos;</source>
        <translation>chiave ripetuta &apos;%1&apos;</translation>
    </message>
    <message>
        <source>JSON non valido alla riga %1, colonna %2: %3</source>
        <translation>JSON non valido alla riga %1, colonna %2: %3</translation>
    </message>
    <message>
        <source>numero non rappresentabile (%1)</source>
        <translation>numero non rappresentabile (%1)</translation>
    </message>
    <message>
        <source>byte NUL (0x00) non ammesso</source>
        <translation>byte NUL (0x00) non ammesso</translation>
    </message>
    <message>
        <source>sequenza UTF-8 non valida</source>
        <translation>sequenza UTF-8 non valida</translation>
    </message>
    <message>
        <source>carattere \u non valido (surrogato UTF-16 spaiato)</source>
        <translation>carattere \u non valido (surrogato UTF-16 spaiato)</translation>
    </message>
    <message>
        <source>carattere di controllo non ammesso in un testo</source>
        <translation>carattere di controllo non ammesso in un testo</translation>
    </message>
    <message>
        <source>il file è vuoto</source>
        <translation>il file è vuoto</translation>
    </message>
    <message>
        <source>il file finisce prima della fine del documento</source>
        <translation>il file finisce prima della fine del documento</translation>
    </message>
    <message>
        <source>dati dopo la fine del documento</source>
        <translation>dati dopo la fine del documento</translation>
    </message>
    <message>
        <source>valore non riconosciuto</source>
        <translation>valore non riconosciuto</translation>
    </message>
    <message>
        <source>numero scritto male</source>
        <translation>numero scritto male</translation>
    </message>
    <message>
        <source>sequenza di escape non valida</source>
        <translation>sequenza di escape non valida</translation>
    </message>
    <message>
        <source>struttura non valida (manca una virgola, un due punti o una parentesi)</source>
        <translation>struttura non valida (manca una virgola, un due punti o una parentesi)</translation>
    </message>
    <message>
        <source>il file inizia con un BOM (byte-order mark), non ammesso</source>
        <translation>il file inizia con un BOM (byte-order mark), non ammesso</translation>
    </message>
    <message>
        <source>il documento non è un oggetto JSON</source>
        <translation>il documento non è un oggetto JSON</translation>
    </message>
    <message>
        <source>&quot;event_title&quot; non è un testo</source>
        <translation>&quot;event_title&quot; non è un testo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un valore vero/falso</source>
        <translation>&quot;%1&quot; non è un valore vero/falso</translation>
    </message>
    <message>
        <source>&quot;scan_count&quot; non è un numero</source>
        <translation>&quot;scan_count&quot; non è un numero</translation>
    </message>
    <message>
        <source>&quot;scan_rules&quot; non è un oggetto</source>
        <translation>&quot;scan_rules&quot; non è un oggetto</translation>
    </message>
    <message>
        <source>&quot;allowed_date&quot; non è un testo</source>
        <translation>&quot;allowed_date&quot; non è un testo</translation>
    </message>
    <message>
        <source>&quot;teams&quot; non è un oggetto</source>
        <translation>&quot;teams&quot; non è un oggetto</translation>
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
    <name>ScanController</name>
    <message>
        <source>TEAM %1 OK</source>
        <translation>TEAM %1 OK</translation>
    </message>
    <message>
        <source>TEAM %1 NON SALVATO</source>
        <translation>TEAM %1 NON SALVATO</translation>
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
    <name>TrialController</name>
    <message>
        <source>SCAN chiusa: riga META non accettata.</source>
        <translation>SCAN chiusa: riga META non accettata.</translation>
    </message>
    <message>
        <source>Numero TEAM non valido: %1</source>
        <translation>Numero TEAM non valido: %1</translation>
    </message>
    <message>
        <source>TEAM %1 non ancora scansionato. Registrare il TRIAL?</source>
        <translation>TEAM %1 non ancora scansionato. Registrare il TRIAL?</translation>
    </message>
    <message>
        <source>TRIAL chiuso: si registrano solo i TEAM riaperti.</source>
        <translation>TRIAL chiuso: si registrano solo i TEAM riaperti.</translation>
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

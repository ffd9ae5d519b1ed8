<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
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
</context>
</TS>

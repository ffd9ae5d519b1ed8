<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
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
</context>
</TS>

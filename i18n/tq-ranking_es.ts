<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>MainWindow</name>
    <message>
        <source>Interface</source>
        <translation>Interfaz</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>Abrir…</translation>
    </message>
    <message>
        <source>Recent events</source>
        <translation>Eventos recientes</translation>
    </message>
    <message>
        <source>Export results…</source>
        <translation>Exportar resultados…</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Guardar como…</translation>
    </message>
    <message>
        <source>Backup folder…</source>
        <translation>Carpeta de copia…</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print (CTRL+P)</source>
        <translation>Imprimir (CTRL+P)</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Idiomas</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>Show popup (F1)</source>
        <translation>Mostrar ventana (F1)</translation>
    </message>
    <message>
        <source>Hide popup (Ctrl+F1)</source>
        <translation>Ocultar ventana (Ctrl+F1)</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualización</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Chiudere la SCAN? Dopo FINISH non si potranno più accettare equipaggi.</source>
        <translation>¿Cerrar la SCAN? Después de FINISH ya no se podrán aceptar equipos.</translation>
    </message>
    <message>
        <source>Live results on the network</source>
        <translation>Resultados en directo en la red</translation>
    </message>
    <message>
        <source>Show address</source>
        <translation>Mostrar dirección</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>Public screen</source>
        <translation>Pantalla pública</translation>
    </message>
    <message>
        <source>Public screen display</source>
        <translation>Monitor de la pantalla pública</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CorrectionsController</name>
    <message>
        <source>Corrections</source>
        <translation>Correcciones</translation>
    </message>
    <message>
        <source>Registro</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Undo last change</source>
        <translation>Deshacer el último cambio</translation>
    </message>
    <message>
        <source>Reopen crew TRIAL…</source>
        <translation>Reabrir TRIAL del equipo…</translation>
    </message>
    <message>
        <source>Void crew…</source>
        <translation>Anular equipo…</translation>
    </message>
    <message>
        <source>Admit crew…</source>
        <translation>Admitir equipo…</translation>
    </message>
    <message>
        <source>Start a new journal</source>
        <translation>Empezar un registro nuevo</translation>
    </message>
    <message>
        <source>History…</source>
        <translation>Historial…</translation>
    </message>
    <message>
        <source>Nessuna modifica da annullare.</source>
        <translation>Ningún cambio que deshacer.</translation>
    </message>
    <message>
        <source>Il registro attuale viene conservato con la data e ne viene iniziato uno nuovo dal file. Continuare?</source>
        <translation>El registro actual se conserva con la fecha y se empieza uno nuevo desde el archivo. ¿Continuar?</translation>
    </message>
</context>
<context>
    <name>CriteriaPage</name>
    <message>
        <source>Speed Limits</source>
        <translation>Límites de velocidad</translation>
    </message>
    <message>
        <source>Obst.name</source>
        <translation>Nombre obst.</translation>
    </message>
    <message>
        <source>Points &amp; Penalty</source>
        <translation>Puntos y penalizaciones</translation>
    </message>
    <message>
        <source>1ª attempt</source>
        <translation>1.er intento</translation>
    </message>
    <message>
        <source>2ª attempt</source>
        <translation>2.º intento</translation>
    </message>
    <message>
        <source>3ª attempt</source>
        <translation>3.er intento</translation>
    </message>
    <message>
        <source>Knocked Down</source>
        <translation>Derribado</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Marcha atrás</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>ELIMINAR</translation>
    </message>
    <message>
        <source>%1 (fuori intervallo)</source>
        <translation>%1 (fuera de rango)</translation>
    </message>
</context>
<context>
    <name>CriteriaSummary</name>
    <message>
        <source>  Nomi: </source>
        <translation>  Nombres: </translation>
    </message>
    <message>
        <source>EVENTO: %1</source>
        <translation>EVENTO: %1</translation>
    </message>
    <message>
        <source>DATA:   %1</source>
        <translation>FECHA:  %1</translation>
    </message>
    <message>
        <source>CRITERIA (ON / peso):</source>
        <translation>CRITERIA (ON / peso):</translation>
    </message>
    <message>
        <source>TRIAL setup:</source>
        <translation>Configuración TRIAL:</translation>
    </message>
    <message>
        <source>  Tentativi: %1</source>
        <translation>  Intentos: %1</translation>
    </message>
    <message>
        <source>  Penalty KD/RV: %1 / %2</source>
        <translation>  Penalización derribos/marcha atrás: %1 / %2</translation>
    </message>
    <message>
        <source>  N ostacoli: %1</source>
        <translation>  N obstáculos: %1</translation>
    </message>
</context>
<context>
    <name>Header</name>
    <message>
        <source>LIVE</source>
        <translation>EN VIVO</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TÍTULO</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>FECHA</translation>
    </message>
    <message>
        <source>DD/MM/YY</source>
        <translation>DD/MM/AA</translation>
    </message>
    <message>
        <source>by KESTAVO</source>
        <translation>por KESTAVO</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>Ora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Azione</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Stampa…</source>
        <translation>Imprimir…</translation>
    </message>
    <message>
        <source>Esporta CSV…</source>
        <translation>Exportar CSV…</translation>
    </message>
</context>
<context>
    <name>LiveTexts</name>
    <message>
        <source>Nessun evento aperto.</source>
        <translation>Ningún evento abierto.</translation>
    </message>
    <message>
        <source>SIMULAZIONE</source>
        <translation>SIMULACIÓN</translation>
    </message>
    <message>
        <source>Aggiornato alle</source>
        <translation>Actualizado a las</translation>
    </message>
    <message>
        <source>Collegamento perso — ultimo aggiornamento</source>
        <translation>Conexión perdida — última actualización</translation>
    </message>
    <message>
        <source>Cerca equipaggio</source>
        <translation>Buscar equipo</translation>
    </message>
    <message>
        <source>it</source>
        <comment>the language code of the page</comment>
        <translation>es</translation>
    </message>
</context>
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
    <message>
        <source>SOLA LETTURA</source>
        <translation>SOLO LECTURA</translation>
    </message>
    <message>
        <source>NON SALVATO: %1</source>
        <translation>NO GUARDADO: %1</translation>
    </message>
    <message>
        <source>BACKUP NON RIUSCITO: %1</source>
        <translation>COPIA FALLIDA: %1</translation>
    </message>
    <message>
        <source>Salvato %1</source>
        <translation>Guardado %1</translation>
    </message>
    <message>
        <source>Backup: %1</source>
        <translation>Copia: %1</translation>
    </message>
    <message>
        <source> (il file dell&apos;evento è nella cartella di backup: nessuna copia)</source>
        <translation> (el archivo del evento está en la carpeta de copia: ninguna copia)</translation>
    </message>
    <message>
        <source>Ultimo output: %1</source>
        <translation>Última salida: %1</translation>
    </message>
    <message>
        <source>Dati non salvati</source>
        <translation>Datos no guardados</translation>
    </message>
    <message>
        <source>Ci sono dati non salvati. Salvare in un&apos;altra cartella?</source>
        <translation>Hay datos no guardados. ¿Guardar en otra carpeta?</translation>
    </message>
    <message>
        <source>Salva database</source>
        <translation>Guardar base de datos</translation>
    </message>
    <message>
        <source>Salva evento con nome</source>
        <translation>Guardar evento como</translation>
    </message>
    <message>
        <source>Nessun evento aperto da salvare.</source>
        <translation>Ningún evento abierto que guardar.</translation>
    </message>
    <message>
        <source>Evento non salvato: %1</source>
        <translation>Evento no guardado: %1</translation>
    </message>
    <message>
        <source>Cartella di backup</source>
        <translation>Carpeta de copia</translation>
    </message>
    <message>
        <source>Ogni salvataggio è copiato anche in:
%1</source>
        <translation>Cada guardado se copia también en:
%1</translation>
    </message>
    <message>
        <source>Cambia cartella…</source>
        <translation>Cambiar carpeta…</translation>
    </message>
    <message>
        <source>Nessun backup</source>
        <translation>Ninguna copia</translation>
    </message>
</context>
<context>
    <name>MetaLine</name>
    <message>
        <source>META vuoto</source>
        <translation>META vacío</translation>
    </message>
    <message>
        <source>META incompleto: attesi 49 char, ricevuti %1</source>
        <translation>META incompleto: se esperaban 49 caracteres, recibidos %1</translation>
    </message>
    <message>
        <source>campo team non valido: &apos;%1&apos;</source>
        <translation>campo team no válido: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>campo %1 non numerico: &apos;%2&apos;</source>
        <translation>campo %1 no numérico: &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>PublicScreen</name>
    <message>
        <source>TQ Ranking — public screen</source>
        <translation>TQ Ranking — pantalla pública</translation>
    </message>
    <message>
        <source>SIMULAZIONE</source>
        <translation>SIMULACIÓN</translation>
    </message>
</context>
<context>
    <name>PublicStatus</name>
    <message>
        <source>Equipaggi: %1</source>
        <translation>Equipos: %1</translation>
    </message>
    <message>
        <source>TRIAL completati: %1</source>
        <translation>TRIAL completados: %1</translation>
    </message>
    <message>
        <source>TRIAL in corso: %1</source>
        <translation>TRIAL en curso: %1</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>it</source>
        <comment>the language code of the page</comment>
        <translation>es</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Pos.</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Equipo</translation>
    </message>
    <message>
        <source>Impossibile scrivere %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>ScanPane</name>
    <message>
        <source>SCAN THE QR</source>
        <translation>ESCANEA EL QR</translation>
    </message>
    <message>
        <source>Preview META…</source>
        <translation>Vista previa META…</translation>
    </message>
    <message>
        <source>crew scanned %1</source>
        <translation>equipos escaneados %1</translation>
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
        <translation>TEAM %1: FECHA NO VÁLIDA (%2 ≠ %3) — QR rechazado</translation>
    </message>
    <message>
        <source>TEAM %1 già scansionato</source>
        <translation>TEAM %1 ya escaneado</translation>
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
        <translation>Impreso el %1 a las %2</translation>
    </message>
    <message>
        <source>pagina %1 di %2</source>
        <translation>página %1 de %2</translation>
    </message>
    <message>
        <source>SIMULAZIONE</source>
        <translation>SIMULACIÓN</translation>
    </message>
    <message>
        <source>CLASSIFICA DEFINITIVA</source>
        <translation>CLASIFICACIÓN DEFINITIVA</translation>
    </message>
    <message>
        <source>CLASSIFICA PROVVISORIA</source>
        <translation>CLASIFICACIÓN PROVISIONAL</translation>
    </message>
</context>
<context>
    <name>ToggleCard</name>
    <message>
        <source>%1 (fuori intervallo)</source>
        <translation>%1 (fuera de rango)</translation>
    </message>
</context>
<context>
    <name>TrialPage</name>
    <message>
        <source>TRIAL OFF ROAD</source>
        <translation>TRIAL TODOTERRENO</translation>
    </message>
    <message>
        <source>Points 1º attempt</source>
        <translation>Puntos 1.er intento</translation>
    </message>
    <message>
        <source>Points 2º attempt</source>
        <translation>Puntos 2.º intento</translation>
    </message>
    <message>
        <source>Points 3º attempt</source>
        <translation>Puntos 3.er intento</translation>
    </message>
    <message>
        <source>knocked down</source>
        <translation>derribados</translation>
    </message>
    <message>
        <source>reverse</source>
        <translation>marcha atrás</translation>
    </message>
    <message>
        <source>Totale trial: %1</source>
        <translation>Total trial: %1</translation>
    </message>
    <message>
        <source>points</source>
        <translation>puntos</translation>
    </message>
    <message>
        <source>obst.name</source>
        <translation>nombre obst.</translation>
    </message>
    <message>
        <source>1ª attempt</source>
        <translation>1.er intento</translation>
    </message>
    <message>
        <source>2ª attempt</source>
        <translation>2.º intento</translation>
    </message>
    <message>
        <source>3ª attempt</source>
        <translation>3.er intento</translation>
    </message>
    <message>
        <source>knockedDown</source>
        <translation>derribados</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Marcha atrás</translation>
    </message>
    <message>
        <source>Inserisci prima il TEAM.</source>
        <translation>Introduce primero el TEAM.</translation>
    </message>
    <message>
        <source>TEAMS</source>
        <translation>EQUIPOS</translation>
    </message>
    <message>
        <source>Chiudere il TRIAL? Dopo FINISH non si potranno più registrare prove.</source>
        <translation>¿Cerrar el TRIAL? Después de FINISH ya no se podrán registrar intentos.</translation>
    </message>
</context>
</TS>

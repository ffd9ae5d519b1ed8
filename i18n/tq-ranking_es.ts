<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ChangeJournal</name>
    <message>
        <source>Registro non coerente con il file: </source>
        <translation>Registro no coherente con el archivo: </translation>
    </message>
    <message>
        <source>Il registro contiene %1 modifiche non presenti nel file. Applicarle?</source>
        <translation>El registro contiene %1 cambios que no están en el archivo. ¿Aplicarlos?</translation>
    </message>
    <message>
        <source>scansionato</source>
        <translation>escaneado</translation>
    </message>
    <message>
        <source>entrato sul TRIAL</source>
        <translation>entrado en el TRIAL</translation>
    </message>
    <message>
        <source>ostacolo registrato</source>
        <translation>obstáculo registrado</translation>
    </message>
    <message>
        <source>chiuso con OK TEAM</source>
        <translation>cerrado con OK TEAM</translation>
    </message>
    <message>
        <source>riaperto sul TRIAL</source>
        <translation>reabierto en el TRIAL</translation>
    </message>
    <message>
        <source>annullato</source>
        <translation>anulado</translation>
    </message>
    <message>
        <source>ammesso</source>
        <translation>admitido</translation>
    </message>
    <message>
        <source>cambiato</source>
        <translation>cambiado</translation>
    </message>
    <message>
        <source>Annullare: TEAM %1 %2 alle %3?</source>
        <translation>¿Deshacer: TEAM %1 %2 a las %3?</translation>
    </message>
    <message>
        <source>Registro: l&apos;ultima riga interrotta è stata spostata in %1</source>
        <translation>Registro: la última línea interrumpida se ha movido a %1</translation>
    </message>
    <message>
        <source>Registro: ultima riga interrotta (%1)</source>
        <translation>Registro: última línea interrumpida (%1)</translation>
    </message>
    <message>
        <source>Registro: ultima riga interrotta</source>
        <translation>Registro: última línea interrumpida</translation>
    </message>
    <message>
        <source>nessuna voce corrisponde al file (%1)</source>
        <translation>ninguna entrada corresponde al archivo (%1)</translation>
    </message>
    <message>
        <source>il registro non comincia con una baseline</source>
        <translation>el registro no empieza con una línea base</translation>
    </message>
    <message>
        <source>Registro non aggiornato: le sue modifiche non presenti nel file non sono state applicate</source>
        <translation>Registro no actualizado: sus cambios que no están en el archivo no se han aplicado</translation>
    </message>
    <message>
        <source>registro non scrivibile (%1): %2</source>
        <translation>registro no escribible (%1): %2</translation>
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
    <message>
        <source>TEAM %1 è in corso sul TRIAL.</source>
        <translation>TEAM %1 está en curso en el TRIAL.</translation>
    </message>
    <message>
        <source>Non annullabile: TEAM %1 è cambiato dopo.</source>
        <translation>No se puede deshacer: TEAM %1 cambió después.</translation>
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
        <translation>Reabrir TRIAL del equipo</translation>
    </message>
    <message>
        <source>Void crew</source>
        <translation>Anular equipo</translation>
    </message>
    <message>
        <source>Admit crew</source>
        <translation>Admitir equipo</translation>
    </message>
</context>
<context>
    <name>CriteriaController</name>
    <message>
        <source>Conferma criteri</source>
        <translation>Confirmar criterios</translation>
    </message>
    <message>
        <source>Confermi il setup di CRITERIA?</source>
        <translation>¿Confirmas la configuración de CRITERIA?</translation>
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
        <translation>Obstáculo</translation>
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
    <message>
        <source>(off)</source>
        <translation>(desactivado)</translation>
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
        <translation>carpeta no encontrada: </translation>
    </message>
    <message>
        <source>non è una cartella: </source>
        <translation>no es una carpeta: </translation>
    </message>
    <message>
        <source>cartella dell&apos;evento non trovata: </source>
        <translation>carpeta del evento no encontrada: </translation>
    </message>
    <message>
        <source>lettura non riuscita</source>
        <translation>lectura fallida</translation>
    </message>
</context>
<context>
    <name>EventFile</name>
    <message>
        <source>Errore apertura DB: %1</source>
        <translation>Error al abrir el archivo: %1</translation>
    </message>
</context>
<context>
    <name>EventJournal</name>
    <message>
        <source>nessun registro</source>
        <translation>ningún registro</translation>
    </message>
    <message>
        <source>registro: </source>
        <translation>registro: </translation>
    </message>
    <message>
        <source>registro: riga %1 non leggibile</source>
        <translation>registro: línea %1 ilegible</translation>
    </message>
    <message>
        <source>voce senza &quot;after&quot;</source>
        <translation>entrada sin &quot;after&quot;</translation>
    </message>
    <message>
        <source>&quot;teams&quot; non è un oggetto</source>
        <translation>&quot;teams&quot; no es un objeto</translation>
    </message>
    <message>
        <source>voce senza membri</source>
        <translation>entrada sin miembros</translation>
    </message>
    <message>
        <source>registro senza baseline</source>
        <translation>registro sin línea base</translation>
    </message>
    <message>
        <source>registro, voce %1: %2</source>
        <translation>registro, entrada %1: %2</translation>
    </message>
</context>
<context>
    <name>EventLimits</name>
    <message>
        <source>Limite raggiunto: %1</source>
        <translation>Límite alcanzado: %1</translation>
    </message>
    <message>
        <source>file troppo grande (%1 byte, al massimo %2 MiB)</source>
        <translation>archivo demasiado grande (%1 bytes, como máximo %2 MiB)</translation>
    </message>
    <message>
        <source>un oggetto con oltre %1 membri</source>
        <translation>un objeto con más de %1 miembros</translation>
    </message>
    <message>
        <source>oltre %1 membri in tutto</source>
        <translation>más de %1 miembros en total</translation>
    </message>
    <message>
        <source>annidamento oltre %1 livelli</source>
        <translation>anidamiento de más de %1 niveles</translation>
    </message>
</context>
<context>
    <name>EventSession</name>
    <message>
        <source>TRIAL chiuso</source>
        <translation>TRIAL cerrado</translation>
    </message>
    <message>
        <source>il file non può essere scritto</source>
        <translation>el archivo no se puede escribir</translation>
    </message>
    <message>
        <source>SOLA LETTURA</source>
        <translation>SOLO LECTURA</translation>
    </message>
    <message>
        <source>SCAN chiuso — QR rifiutato</source>
        <translation>SCAN cerrado — QR rechazado</translation>
    </message>
    <message>
        <source>Nessun evento aperto</source>
        <translation>Ningún evento abierto</translation>
    </message>
    <message>
        <source>Nessun record dei TEAM utilizzabile</source>
        <translation>Ningún registro de TEAM utilizable</translation>
    </message>
    <message>
        <source>Nessun TEAM</source>
        <translation>Ningún TEAM</translation>
    </message>
    <message>
        <source>TEAM %1 completato</source>
        <translation>TEAM %1 completado</translation>
    </message>
    <message>
        <source>Riga non registrabile</source>
        <translation>Fila no registrable</translation>
    </message>
    <message>
        <source>Scansiona almeno un equipaggio prima di concludere lo SCAN.</source>
        <translation>Escanea al menos un equipo antes de concluir el SCAN.</translation>
    </message>
    <message>
        <source>SCAN chiuso</source>
        <translation>SCAN cerrado</translation>
    </message>
    <message>
        <source>Criteri bloccati dopo FINISH</source>
        <translation>Criterios bloqueados después de FINISH</translation>
    </message>
    <message>
        <source>Setup TRIAL bloccato dopo FINISH</source>
        <translation>Configuración TRIAL bloqueada después de FINISH</translation>
    </message>
    <message>
        <source>Inserisci il nome evento.</source>
        <translation>Introduce el nombre del evento.</translation>
    </message>
    <message>
        <source>Inserisci la data in formato GG/MM/YY.</source>
        <translation>Introduce la fecha en formato DD/MM/AA.</translation>
    </message>
    <message>
        <source>Nessun file scelto</source>
        <translation>Ningún archivo elegido</translation>
    </message>
    <message>
        <source>SIM non disponibile dopo FINISH.</source>
        <translation>SIM no disponible después de FINISH.</translation>
    </message>
    <message>
        <source>Nessun evento aperto da salvare.</source>
        <translation>Ningún evento abierto que guardar.</translation>
    </message>
    <message>
        <source>Non disponibile in SIM.</source>
        <translation>No disponible en SIM.</translation>
    </message>
    <message>
        <source>Nessun evento aperto.</source>
        <translation>Ningún evento abierto.</translation>
    </message>
    <message>
        <source>Evento in sola lettura.</source>
        <translation>Evento de solo lectura.</translation>
    </message>
    <message>
        <source>Motivo richiesto (da 1 a 200 caratteri).</source>
        <translation>Motivo obligatorio (de 1 a 200 caracteres).</translation>
    </message>
    <message>
        <source>TEAM %1 è in corso sul TRIAL.</source>
        <translation>TEAM %1 está en curso en el TRIAL.</translation>
    </message>
    <message>
        <source>TEAM %1 non è completato.</source>
        <translation>TEAM %1 no está completado.</translation>
    </message>
    <message>
        <source>TEAM %1 non trovato.</source>
        <translation>TEAM %1 no encontrado.</translation>
    </message>
    <message>
        <source>Non annullabile: TEAM %1 è cambiato dopo.</source>
        <translation>No se puede deshacer: TEAM %1 cambió después.</translation>
    </message>
</context>
<context>
    <name>EventWriter</name>
    <message>
        <source>il file è stato cambiato da un altro programma</source>
        <translation>otro programa ha modificado el archivo</translation>
    </message>
</context>
<context>
    <name>FileTexts</name>
    <message>
        <source>non è un file ordinario: %1</source>
        <translation>no es un archivo normal: %1</translation>
    </message>
    <message>
        <source>è una cartella</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>è una FIFO (pipe)</source>
        <translation>es una FIFO (pipe)</translation>
    </message>
    <message>
        <source>è un dispositivo</source>
        <translation>es un dispositivo</translation>
    </message>
    <message>
        <source>è un socket</source>
        <translation>es un socket</translation>
    </message>
    <message>
        <source>tipo sconosciuto</source>
        <translation>tipo desconocido</translation>
    </message>
    <message>
        <source>nome del file non valido (non UTF-8)</source>
        <translation>nombre de archivo no válido (no UTF-8)</translation>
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
    <name>History</name>
    <message>
        <source>ostacolo %1: %2 → %3</source>
        <translation>obstáculo %1: %2 → %3</translation>
    </message>
    <message>
        <source>Inizio registro</source>
        <translation>Inicio del registro</translation>
    </message>
    <message>
        <source>Aggiornamento del file</source>
        <translation>Actualización del archivo</translation>
    </message>
    <message>
        <source>Scansione</source>
        <translation>Escaneo</translation>
    </message>
    <message>
        <source>Ingresso TRIAL</source>
        <translation>Entrada TRIAL</translation>
    </message>
    <message>
        <source>Criteri</source>
        <translation>Criterios</translation>
    </message>
    <message>
        <source>Setup TRIAL</source>
        <translation>Configuración TRIAL</translation>
    </message>
    <message>
        <source>Riapertura TRIAL</source>
        <translation>Reapertura TRIAL</translation>
    </message>
    <message>
        <source>Annullamento</source>
        <translation>Anulación</translation>
    </message>
    <message>
        <source>Ammissione</source>
        <translation>Admisión</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Ostacolo %1</source>
        <translation>Obstáculo %1</translation>
    </message>
    <message>
        <source>Ostacolo</source>
        <translation>Obstáculo</translation>
    </message>
    <message>
        <source>TEAM rimosso</source>
        <translation>TEAM eliminado</translation>
    </message>
    <message>
        <source>TEAM creato</source>
        <translation>TEAM creado</translation>
    </message>
    <message>
        <source>scansionato alle %1</source>
        <translation>escaneado a las %1</translation>
    </message>
    <message>
        <source>completato</source>
        <translation>completado</translation>
    </message>
    <message>
        <source>in corso</source>
        <translation>en curso</translation>
    </message>
    <message>
        <source>annulla la voce %1</source>
        <translation>deshace la entrada %1</translation>
    </message>
    <message>
        <source>%1 rimosso</source>
        <translation>%1 eliminado</translation>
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
        <translation>En directo</translation>
    </message>
    <message>
        <source>Applica</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Porta:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Live results non attivi</source>
        <translation>Resultados en directo no activos</translation>
    </message>
    <message>
        <source>Nessuna rete: solo questo computer.</source>
        <translation>Ninguna red: solo este ordenador.</translation>
    </message>
    <message>
        <source>Indirizzi:
%1</source>
        <translation>Direcciones:
%1</translation>
    </message>
</context>
<context>
    <name>LiveController</name>
    <message>
        <source>Risultati live attivi: %1</source>
        <translation>Resultados en directo activos: %1</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>En directo</translation>
    </message>
    <message>
        <source>Porta non valida: %1</source>
        <translation>Puerto no válido: %1</translation>
    </message>
    <message>
        <source>Porta %1 non disponibile: %2</source>
        <translation>Puerto %1 no disponible: %2</translation>
    </message>
</context>
<context>
    <name>LiveServer</name>
    <message>
        <source>porta fuori intervallo</source>
        <translation>puerto fuera de rango</translation>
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
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>CSV per Excel (*.csv)</source>
        <translation>CSV para Excel (*.csv)</translation>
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
        <translation>Exportar resultados</translation>
    </message>
    <message>
        <source>Nessun evento da esportare.</source>
        <translation>Ningún evento que exportar.</translation>
    </message>
    <message>
        <source>Il file dell&apos;evento non può essere sovrascritto: scegli un altro nome.</source>
        <translation>El archivo del evento no se puede sobrescribir: elige otro nombre.</translation>
    </message>
    <message>
        <source>Risultati esportati: %1</source>
        <translation>Resultados exportados: %1</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Installed version: %1

To see if a newer version is available, open the official page.
Indirizzo: %2</source>
        <translation>Versión instalada: %1

Para saber si hay una versión más reciente, abre la página oficial.
Dirección: %2</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Abrir página</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Apri database</source>
        <translation>Abrir base de datos</translation>
    </message>
    <message>
        <source>TQ Ranking (*.tqr.json)</source>
        <translation>TQ Ranking (*.tqr.json)</translation>
    </message>
    <message>
        <source>Nessun evento recente</source>
        <translation>Ningún evento reciente</translation>
    </message>
    <message>
        <source>il file non è scrivibile (nessun permesso di scrittura)</source>
        <translation>el archivo no se puede escribir (sin permiso de escritura)</translation>
    </message>
    <message>
        <source>blocco non creabile (%1): %2</source>
        <translation>no se puede crear el bloqueo (%1): %2</translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>errore sconosciuto</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>Evento già aperto</source>
        <translation>Evento ya abierto</translation>
    </message>
    <message>
        <source>Evento già aperto da un&apos;altra stazione (%1, dalle %2). Aprire in sola lettura?</source>
        <translation>Evento ya abierto por otra estación (%1, desde las %2). ¿Abrir en solo lectura?</translation>
    </message>
    <message>
        <source>Forzare l&apos;apertura</source>
        <translation>Forzar la apertura</translation>
    </message>
    <message>
        <source>La stazione %1 potrebbe avere ancora aperto l&apos;evento: da ora i suoi salvataggi verranno rifiutati. Forzare l&apos;apertura?</source>
        <translation>La estación %1 podría tener aún abierto el evento: desde ahora sus guardados serán rechazados. ¿Forzar la apertura?</translation>
    </message>
    <message>
        <source>blocco di %1 non rimovibile</source>
        <translation>el bloqueo de %1 no se puede quitar</translation>
    </message>
    <message>
        <source>evento aperto da un&apos;altra stazione (%1, dalle %2)</source>
        <translation>evento abierto por otra estación (%1, desde las %2)</translation>
    </message>
    <message>
        <source>blocco non creabile: %1</source>
        <translation>no se puede crear el bloqueo: %1</translation>
    </message>
    <message>
        <source>Impossibile scrivere il PDF:
%1</source>
        <translation>No se puede escribir el PDF:
%1</translation>
    </message>
    <message>
        <source>Impossibile scrivere il PDF:
%1
%2</source>
        <translation>No se puede escribir el PDF:
%1
%2</translation>
    </message>
    <message>
        <source>Seleziona cosa stampare:</source>
        <translation>Selecciona qué imprimir:</translation>
    </message>
    <message>
        <source>Seleziona almeno una voce.</source>
        <translation>Selecciona al menos una opción.</translation>
    </message>
    <message>
        <source>Salva PDF</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>PDF salvato: %1</source>
        <translation>PDF guardado: %1</translation>
    </message>
    <message>
        <source>Titolo mancante</source>
        <translation>Falta el título</translation>
    </message>
    <message>
        <source>Inserisci il nome evento.</source>
        <translation>Introduce el nombre del evento.</translation>
    </message>
    <message>
        <source>Data non valida</source>
        <translation>Fecha no válida</translation>
    </message>
    <message>
        <source>Inserisci la data in formato GG/MM/YY.</source>
        <translation>Introduce la fecha en el formato DD/MM/AA.</translation>
    </message>
    <message>
        <source>Nessun criterio</source>
        <translation>Ningún criterio</translation>
    </message>
    <message>
        <source>Seleziona almeno un criterio.</source>
        <translation>Selecciona al menos un criterio.</translation>
    </message>
    <message>
        <source>Nessun equipaggio</source>
        <translation>Ningún equipo</translation>
    </message>
    <message>
        <source>Scansiona almeno un equipaggio prima di concludere lo SCAN.</source>
        <translation>Escanea al menos un equipo antes de cerrar la SCAN.</translation>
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
    <name>Migration</name>
    <message>
        <source>%1&quot;%2&quot; fuori dai limiti (%3)</source>
        <translation>%1&quot;%2&quot; fuera de los límites (%3)</translation>
    </message>
    <message>
        <source>team &quot;%1&quot;</source>
        <translation>equipo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>: il record non è un oggetto</source>
        <translation>: los datos del equipo no son un objeto</translation>
    </message>
    <message>
        <source>: &quot;meta&quot; non è un oggetto</source>
        <translation>: &quot;meta&quot; no es un objeto</translation>
    </message>
    <message>
        <source>: &quot;scanned_at&quot; non è un testo</source>
        <translation>: &quot;scanned_at&quot; no es un texto</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; fuori dai limiti (%3)</source>
        <translation>%1: &quot;%2&quot; fuera de los límites (%3)</translation>
    </message>
    <message>
        <source>: &quot;trial&quot; non è un oggetto</source>
        <translation>: &quot;trial&quot; no es un objeto</translation>
    </message>
    <message>
        <source>: &quot;%1&quot; non è una lista di numeri</source>
        <translation>: &quot;%1&quot; no es una lista de números</translation>
    </message>
    <message>
        <source>&quot;criteria&quot; non è un oggetto</source>
        <translation>&quot;criteria&quot; no es un objeto</translation>
    </message>
    <message>
        <source>criterio &quot;%1&quot; non è un oggetto</source>
        <translation>el criterio &quot;%1&quot; no es un objeto</translation>
    </message>
    <message>
        <source>criterio &quot;%1&quot;: &quot;%2&quot; non è un numero</source>
        <translation>criterio &quot;%1&quot;: &quot;%2&quot; no es un número</translation>
    </message>
    <message>
        <source>criterio &quot;%1&quot;: </source>
        <translation>criterio &quot;%1&quot;: </translation>
    </message>
    <message>
        <source>&quot;trial_setup&quot; non è un oggetto</source>
        <translation>&quot;trial_setup&quot; no es un objeto</translation>
    </message>
    <message>
        <source>&quot;attempt_points&quot; non è una lista di numeri</source>
        <translation>&quot;attempt_points&quot; no es una lista de números</translation>
    </message>
    <message>
        <source>&quot;obstacle_names&quot; non è una lista</source>
        <translation>&quot;obstacle_names&quot; no es una lista</translation>
    </message>
    <message>
        <source>&quot;obstacle_names&quot; contiene un valore non testuale</source>
        <translation>&quot;obstacle_names&quot; contiene un valor que no es texto</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un numero</source>
        <translation>&quot;%1&quot; no es un número</translation>
    </message>
    <message>
        <source>numero intero fuori dai limiti (%1)</source>
        <translation>número entero fuera de los límites (%1)</translation>
    </message>
    <message>
        <source>chiave ripetuta &apos;%1&apos;</source>
        <translation>clave repetida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>JSON non valido alla riga %1, colonna %2: %3</source>
        <translation>JSON no válido en la línea %1, columna %2: %3</translation>
    </message>
    <message>
        <source>numero non rappresentabile (%1)</source>
        <translation>número no representable (%1)</translation>
    </message>
    <message>
        <source>byte NUL (0x00) non ammesso</source>
        <translation>byte NUL (0x00) no admitido</translation>
    </message>
    <message>
        <source>sequenza UTF-8 non valida</source>
        <translation>secuencia UTF-8 no válida</translation>
    </message>
    <message>
        <source>carattere \u non valido (surrogato UTF-16 spaiato)</source>
        <translation>carácter \u no válido (sustituto UTF-16 desparejado)</translation>
    </message>
    <message>
        <source>carattere di controllo non ammesso in un testo</source>
        <translation>carácter de control no admitido en un texto</translation>
    </message>
    <message>
        <source>il file è vuoto</source>
        <translation>el archivo está vacío</translation>
    </message>
    <message>
        <source>il file finisce prima della fine del documento</source>
        <translation>el archivo termina antes del final del documento</translation>
    </message>
    <message>
        <source>dati dopo la fine del documento</source>
        <translation>datos después del final del documento</translation>
    </message>
    <message>
        <source>valore non riconosciuto</source>
        <translation>valor no reconocido</translation>
    </message>
    <message>
        <source>numero scritto male</source>
        <translation>número mal escrito</translation>
    </message>
    <message>
        <source>sequenza di escape non valida</source>
        <translation>secuencia de escape no válida</translation>
    </message>
    <message>
        <source>struttura non valida (manca una virgola, un due punti o una parentesi)</source>
        <translation>estructura no válida (falta una coma, dos puntos o un paréntesis)</translation>
    </message>
    <message>
        <source>il file inizia con un BOM (byte-order mark), non ammesso</source>
        <translation>el archivo empieza con un BOM (byte-order mark), no admitido</translation>
    </message>
    <message>
        <source>il documento non è un oggetto JSON</source>
        <translation>el documento no es un objeto JSON</translation>
    </message>
    <message>
        <source>&quot;event_title&quot; non è un testo</source>
        <translation>&quot;event_title&quot; no es un texto</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un valore vero/falso</source>
        <translation>&quot;%1&quot; no es un valor verdadero/falso</translation>
    </message>
    <message>
        <source>&quot;scan_count&quot; non è un numero</source>
        <translation>&quot;scan_count&quot; no es un número</translation>
    </message>
    <message>
        <source>&quot;scan_rules&quot; non è un oggetto</source>
        <translation>&quot;scan_rules&quot; no es un objeto</translation>
    </message>
    <message>
        <source>&quot;allowed_date&quot; non è un testo</source>
        <translation>&quot;allowed_date&quot; no es un texto</translation>
    </message>
    <message>
        <source>&quot;teams&quot; non è un oggetto</source>
        <translation>&quot;teams&quot; no es un objeto</translation>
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
    <name>ScanController</name>
    <message>
        <source>TEAM %1 OK</source>
        <translation>TEAM %1 OK</translation>
    </message>
    <message>
        <source>TEAM %1 NON SALVATO</source>
        <translation>TEAM %1 NO GUARDADO</translation>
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
    <name>TrialController</name>
    <message>
        <source>SCAN chiusa: riga META non accettata.</source>
        <translation>SCAN cerrada: línea META no aceptada.</translation>
    </message>
    <message>
        <source>Numero TEAM non valido: %1</source>
        <translation>Número de TEAM no válido: %1</translation>
    </message>
    <message>
        <source>TEAM %1 non ancora scansionato. Registrare il TRIAL?</source>
        <translation>TEAM %1 aún no escaneado. ¿Registrar el TRIAL?</translation>
    </message>
    <message>
        <source>TRIAL chiuso: si registrano solo i TEAM riaperti.</source>
        <translation>TRIAL cerrado: solo se registran los TEAM reabiertos.</translation>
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

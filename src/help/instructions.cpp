/*
 * Holds the instruction texts of the tabs in three languages and puts the requested one together
 * as rich text. Small helpers turn each literal into a finished piece of markup, and a table built
 * on first use keeps those pieces by language and tab title. A request looks up its entry, wraps
 * the pieces in a common block and adds the footer line. An unknown language or tab gives an empty
 * text, which the main window takes as having nothing to show. The table does not change once it
 * is built, so repeated requests give the same text.
 */
#include "help/instructions.h"

#include <vector>

namespace {

// The emphasis a span can have. The table uses blue for the remarks on typing the META by hand,
// red for the advice about a large screen, and grey for the English note on the decimal comma.
enum class Colour { Blue, Red, Grey };

// Gives the inline style of a colour. The strings go inside a double-quoted attribute, so they
// must not contain a double quote. Grey sets no size of its own and takes the 14pt of the block
// around it, while the other two repeat that size.
const char* span_style(Colour colour) {
    switch (colour) {
    case Colour::Blue:
        return "font-size:14pt; color:#007fff;";
    case Colour::Red:
        return "font-size:14pt; color:#c00;";
    case Colour::Grey:
        return "color:#444;";
    }
    // Reached only by a value without a case above. Such a span gets an empty style and looks like
    // the text around it, so a new colour needs its own case to be visible.
    return "";
}

// One body item of an instruction text, as rich text.
using Item = QString;

// Reads the literal as UTF-8, because the texts contain accented letters and typographic dashes
// and quotes. Read as Latin-1, an "à" would show as two wrong characters. The content is markup
// already and is not escaped: a literal "<" or "&" in a text has to be written as an entity.
Item text(const char* html) {
    return QString::fromUtf8(html);
}

// A coloured span, after an optional piece of text and followed directly by its breaks.
Item span(const char* lead, Colour colour, const char* content, const char* breaks) {
    // With a lead, one blank separates it from the coloured part, as in the first SCAN item, where
    // a remark in brackets follows the word QR. With an empty lead the item begins with the span
    // itself, without a stray blank.
    QString item = QString::fromUtf8(lead);
    if (!item.isEmpty())
        item += u' ';
    // The style is filled into the short template before the content is appended. A "%1" in an
    // instruction text would therefore stay as it is and could not be taken for a placeholder. The
    // breaks come after the closing tag, so they are not part of the coloured span.
    return item + QStringLiteral("<span style=\"%1\">").arg(QLatin1String(span_style(colour))) +
           QString::fromUtf8(content) + QStringLiteral("</span>") + QString::fromUtf8(breaks);
}

// Builds one item that holds a whole bullet list, with the entries in the order given. The entries
// may contain markup such as bold text, which is passed on unchanged.
Item bullets(std::initializer_list<const char*> entries) {
    // The list is a block with its own space above. The line that introduces it in the table
    // therefore ends without a line break; one there would only widen the gap.
    QString item = QStringLiteral("<ul style=\"margin-top:8px;\">");
    for (const char* entry : entries)
        item += QStringLiteral("<li>") + QString::fromUtf8(entry) + QStringLiteral("</li>");
    return item + QStringLiteral("</ul>");
}

// One instruction text. The language and the tab together form its key, and no such pair occurs
// twice in the table, so the order of the entries has no effect on what is found. The plain
// pointers refer to string literals, which live as long as the program and are never freed.
struct InstructionText {
    // The language code, "it", "es" or "en", the same codes that the language menu actions pass
    // on. It must be plain ASCII, as the lookup reads it as Latin-1.
    const char* lang;
    // The title of the tab as the user sees it, because the main window passes the tab's own text.
    // Renaming a tab without changing this field makes its instructions disappear without any
    // error.
    const char* tab;
    // The items in display order, already converted when the table is built. Each item brings its
    // own line breaks; an item without one runs on into the next.
    std::vector<Item> body;
    // The closing line as UTF-8 text without markup. It is set apart from the body because it gets
    // its own centred block, and it is converted on each request.
    const char* footer;
};

// These short names let the table rows name a colour without the enum's prefix, which a scoped
// enum otherwise requires.
constexpr Colour Blue = Colour::Blue;
constexpr Colour Red = Colour::Red;
constexpr Colour Grey = Colour::Grey;

// The twelve texts, one per language and tab. Each is shown exactly as written here.
const std::vector<InstructionText>& all_texts() {
    // clang-format off
    static const std::vector<InstructionText> texts = {
        {"it", "CRITERIA", {
            text("<b>CRITERIA:</b> attiva/disattiva i criteri con un clic.<br>"),
            text("Imposta con cura <b>pesi, il numero di ostacoli e i relativi punteggi/penalità del TRIAL.</b><br>"),
            text("Se usi <b>Regularity</b> imposta la media da rispettare (es: 24,5 km/h – usa la virgola, non il punto).<br>"),
            text("Con il <b>bottone SIM</b> (simulazione) puoi vedere come i pesi influiscono sulla classifica finale: confronta cambiando i pesi e controllando in RANKING come ne viene condizionata la classifica; quando sei soddisfatto, clic su <b>FINISH</b> per salvare la configurazione.<br>"),
            text("Una volta confermata la configurazione delle penalità e punteggi, non sarà possibile modificarla: il setup resta bloccato fino al riavvio (scelta voluta per coerenza gara).<br><br>"),
            text("<b>Assicurati di:</b>"),
            bullets({
                "<b>Inserire Titolo evento e data</b> (obbligatori; formato gg/mm/aa – es: 02/11/25).",
                "La data deve <b>obbligatoriamente</b> coincidere con la data della giornata dell’evento.",
                "I pesi di <b>CRITERIA</b> vengono applicati <b>solo nella colonna FinalScore</b>.",
            }),
        }, "F1/CTRL+F1 PER MOSTRARE QUESTE ISTRUZIONI."},
        {"es", "CRITERIA", {
            text("<b>CRITERIA:</b> activa/desactiva los criterios con un clic.<br>"),
            text("Configura con cuidado <b>los pesos, el número de obstáculos y las puntuaciones/penalizaciones del TRIAL.</b><br>"),
            text("Si usas <b>Regularity</b>, ajusta la media a respetar (ej.: 24,5 km/h – usa la coma, no el punto).<br>"),
            text("Con el <b>botón SIM</b> (simulación) puedes ver cómo los pesos influyen en la clasificación final: compara cambiando los pesos y revisando en RANKING cómo queda afectada la clasificación; cuando estés satisfecho, haz clic en <b>FINISH</b> para guardar la configuración.<br>"),
            text("Una vez confirmada la configuración de penalizaciones y puntuaciones, no será posible modificarla: el setup queda bloqueado hasta reiniciar (decisión intencionada por coherencia de la prueba).<br><br>"),
            text("<b>Asegúrate de:</b>"),
            bullets({
                "<b>Introducir el título del evento y la fecha</b> (obligatorios; formato dd/mm/aa – ej.: 02/11/25).",
                "La fecha debe <b>obligatoriamente</b> coincidir con el día del evento.",
                "Los pesos de <b>CRITERIA</b> se aplican <b>solo en la columna FinalScore</b>.",
            }),
        }, "F1/CTRL+F1 PARA MOSTRAR ESTAS INSTRUCCIONES."},
        {"en", "CRITERIA", {
            text("<b>CRITERIA:</b> enable/disable criteria with a click.<br>"),
            text("Carefully set <b>weights, the number of obstacles, and the TRIAL points/penalties.</b><br>"),
            text("If you use <b>Regularity</b>, set the target average speed (e.g. 24,5 km/h – use a comma, not a dot).<br>"),
            span("", Grey, "<b>Note:</b> decimals must use a comma (,).", "<br>"),
            text("With the <b>SIM button</b> (simulation) you can see how weights affect the final standings: compare by changing weights and checking in RANKING how the <b>FinalScore</b> is affected; when you are satisfied, click <b>FINISH</b> to save the configuration.<br>"),
            text("Once the points/penalties configuration is confirmed, it cannot be modified: the setup remains locked until restart (intentional choice for event consistency).<br>"),
            text("<b>Make sure to:</b>"),
            bullets({
                "<b>Enter Event title and date</b> (required; format dd/mm/yy – e.g. 02/11/25).",
                "The date must <b>strictly</b> match the actual event day.",
                "<b>CRITERIA</b> weights are applied <b>only in the FinalScore column</b>.",
            }),
        }, "CTRL+F1 TO SHOW THESE INSTRUCTIONS."},
        {"it", "SCAN", {
            span("Inserisci gli equipaggi scansionando il <b>QR</b>", Blue, "(oppure scrivendo i META a mano*).", "<br>"),
            text("Quando hai terminato l’inserimento, premi <b>FINISH</b> (SCAN).<br><br>"),
            text("In qualunque momento puoi aprire il tab <b>RANKING</b> e osservare la classifica provvisoria, poi tornare in SCAN e inserire/scansionare gli altri equipaggi man mano che arrivano.<br><br>"),
            text("<b>CTRL+P</b> stampa la configurazione dei criteri e la classifica parziale (dati calcolati in tempo reale).<br><br>"),
            span("", Blue, "* Se non hai uno scanner (non consigliato): apri il file .csv sul dispositivo Android del partecipante (cartella Download) e copia la prima riga da 49 caratteri (senza spazi).<br> Es: 0010911251238161248450054000001830012000000046263", "<br><br>"),
            text("Per la scansione del QR raccomando uno <b>scanner 2D</b> (anche Bluetooth).<br>"),
            text("Verifica lo <b>scanner 2D</b> con un QR di prova (49 caratteri) prima dell’evento.<br>"),
        }, "F1/CTRL+F1 PER MOSTRARE QUESTE ISTRUZIONI."},
        {"es", "SCAN", {
            span("Introduce los equipos escaneando el <b>QR</b>", Blue, "(o escribiendo los META a mano*).", "<br>"),
            text("Cuando hayas terminado la entrada de datos, pulsa <b>FINISH</b> (SCAN).<br><br>"),
            text("En cualquier momento puedes abrir la pestaña <b>RANKING</b> y ver la clasificación provisional, y luego volver a SCAN para introducir/escanear los demás equipos a medida que van llegando.<br><br>"),
            text("<b>CTRL+P</b> imprime la configuración de criterios y la clasificación parcial (datos calculados en tiempo real).<br><br>"),
            span("", Blue, "* Si no tienes un escáner (no recomendado): abre el archivo .csv en el dispositivo Android del participante (carpeta Download) y copia la primera línea de 49 caracteres (sin espacios).<br> Ej.: 0010911251238161248450054000001830012000000046263", "<br><br>"),
            text("Para escanear el QR se recomienda un <b>escáner 2D</b> (también Bluetooth).<br>"),
            text("Verifica el <b>escáner 2D</b> con un QR de prueba (49 caracteres) antes del evento.<br>"),
        }, "F1/CTRL+F1 PARA MOSTRAR ESTAS INSTRUCCIONES."},
        {"en", "SCAN", {
            span("Add teams by scanning the <b>QR</b>", Blue, "(or by typing the META manually*).", "<br>"),
            text("When you have finished entering data, press <b>FINISH</b> (SCAN).<br><br>"),
            text("At any time you can open the <b>RANKING</b> tab to view the provisional standings, then go back to SCAN and enter/scan the next teams as they arrive.<br><br>"),
            text("<b>CTRL+P</b> prints the criteria setup and the partial ranking (data is calculated in real time).<br><br>"),
            span("", Blue, "* If you don’t have a scanner (not recommended): open the .csv file on the participant’s Android device (Download folder) and copy the first line of 49 characters (no spaces).<br> Example: 0010911251238161248450054000001830012000000046263", "<br><br>"),
            text("For QR scanning we recommend a <b>2D scanner</b> (also Bluetooth).<br>"),
            text("Test your <b>2D scanner</b> with a sample QR (49 characters) before the event.<br>"),
        }, "F1/CTRL+F1 TO SHOW THESE INSTRUCTIONS."},
        {"it", "TRIAL", {
            text("<b>TRIAL:</b> inserisci il numero <b>TEAM</b> dell’equipaggio/auto (nel campo a sinistra) quando si presenta alla prova.<br>"),
            text("<b> Comincia </b> con un clic sull'ostacolo per confermarlo e registra <b>KD/RV</b> (paletti abbattuti e retromarcia), usa i pulsanti <b>bicolore</b> per i tentativi (rosso = non superato, verde = superato).<br>"),
            text("Il <b>Totale Trial</b> del team si aggiorna <b>in tempo reale</b> (è possibile che possa essere negativo).<br><br>"),
            text("Quando l’equipaggio termina la prova, premi <b>OK TEAM</b> per passare al team successivo.<br><br>"),
            text("Puoi controllare in <b>RANKING</b> la <b>classifica provvisoria</b> usando i tabulatori.<br>"),
            text("<b>Se hai concluso un TEAM</b> con <b>OK TEAM (o FINISH)</b> puoi controllare i risultati in TRIAL cliccando il numero Team sulla lista a destra.<br><br>"),
            text("Per terminare le prove di TRIAL, fai clic su <b>FINISH</b>.<br>"),
            text("<b>Nota:</b> i punti per 1°/2°/3° tentativo, KD (paletti), RV (reverse) e N ostacoli si configurano in <b>CRITERIA</b>.<br>"),
        }, "F1/CTRL+F1 PER MOSTRARE QUESTE ISTRUZIONI."},
        {"es", "TRIAL", {
            text("<b>TRIAL:</b> introduce el número de <b>TEAM</b> del equipo/vehículo (en el campo de la izquierda) cuando se presente en la prueba.<br>"),
            text("<b> Empieza </b> con un clic en el obstáculo para confirmarlo y registra <b>KD/RV</b> (palos derribados y marcha atrás); usa los botones <b>bicolor</b> para los intentos (rojo = no superado, verde = superado).<br>"),
            text("El <b>Total Trial</b> del equipo se actualiza <b>en tiempo real</b> (es posible que sea negativo).<br><br>"),
            text("Cuando el equipo termine la prueba, pulsa <b>OK TEAM</b> para pasar al siguiente equipo.<br><br>"),
            text("Puedes comprobar en <b>RANKING</b> la <b>clasificación provisional</b> usando los tabuladores.<br>"),
            text("<b>Si has finalizado un TEAM</b> con <b>OK TEAM (o FINISH)</b>, puedes consultar los resultados en TRIAL haciendo clic en el número del Team en la lista de la derecha.<br><br>"),
            text("Para terminar las pruebas de TRIAL, haz clic en <b>FINISH</b>.<br>"),
            text("<b>Nota:</b> los puntos del 1º/2º/3º intento, KD (palos), RV (reverse) y el N.º de obstáculos se configuran en <b>CRITERIA</b>."),
        }, "F1/CTRL+F1 PARA MOSTRAR ESTAS INSTRUCCIONES."},
        {"en", "TRIAL", {
            text("<b>TRIAL:</b> enter the <b>TEAM</b> number of the crew/vehicle (in the left field) when they arrive at the trial area.<br>"),
            text("<b> Start </b> with a click on the obstacle to confirm it, then enter <b>KD/RV</b> (knocked-down poles and reverse), and use the <b>two-color</b> buttons for the attempts (red = failed, green = passed).<br>"),
            text("The team <b>Trial total</b> updates <b>in real time</b> (it may become negative).<br><br>"),
            text("When the team finishes the trial, press <b>OK TEAM</b> to move to the next team.<br><br>"),
            text("You can check the <b>provisional ranking</b> in <b>RANKING</b> using the tabs.<br>"),
            text("<b>If you have closed a TEAM</b> with <b>OK TEAM (or FINISH)</b>, you can review results in TRIAL by clicking the Team number in the list on the right.<br><br>"),
            text("To end the TRIAL session, click <b>FINISH</b>.<br>"),
            text("<b>Note:</b> points for 1st/2nd/3rd attempt, KD (poles), RV (reverse), and the number of obstacles are configured in <b>CRITERIA</b>.<br>"),
        }, "F1/CTRL+F1 TO SHOW THESE INSTRUCTIONS."},
        {"it", "RANKING", {
            text("<b>RANKING:</b> controlla le classifiche e, quando vuoi, <b>stampa con Ctrl+P</b>.<br>"),
            text("Puoi attivare lo <b>scroll automatico</b> facendo clic sulle intestazioni delle colonne della classifica: puoi attivare contemporaneamente anche più colonne (o tutte).<br><br>"),
            span("", Red, "<b>Consiglio:</b> se possibile, collega il computer a un televisore/monitor grande per mostrare la classifica al pubblico: con un cavo <b>HDMI</b> oppure con <b>duplicazione schermo via Wi-Fi</b> (Miracast / Chromecast, se disponibile).", "<br><br>"),
            text("<b>Colonne grezze (senza pesi):</b> Accuracy, CAP, Speed, Regularity (ordinate in crescente); TRIAL (in decrescente).<br>"),
            text("<b>FinalScore</b> (colonna pesata):<br>"),
            text("<b>R = peso_acc·Accuracy + peso_cap·CAP + peso_speed·Speed + Regularity − peso_trial·Trial</b><br><br>"),
            text("Ordinamento: <b>crescente</b> (dal meno penalizzato al più penalizzato).<br>"),
            text("Mostra <b>1 decimale</b> (arrotondato).<br>"),
            text("Le colonne disattivate in <b>CRITERIA</b> non vengono nascoste: mostrano <b>0</b>.<br>"),
        }, "F1/CTRL+F1 PER MOSTRARE QUESTE ISTRUZIONI."},
        {"es", "RANKING", {
            text("<b>RANKING:</b> consulta las clasificaciones y, cuando quieras, <b>imprime con Ctrl+P</b>.<br>"),
            text("Puedes activar el <b>desplazamiento automático</b> haciendo clic en los encabezados de las columnas de la tabla: puedes activar varias columnas a la vez (o todas).<br>"),
            span("", Red, "<b>Consejo:</b> si es posible, conecta el ordenador a un televisor/monitor grande para mostrar la clasificación al público: con un cable <b>HDMI</b> o con <b>duplicación de pantalla por Wi-Fi</b> (Miracast / Chromecast, si está disponible).", "<br><br>"),
            text("<b>Columnas “en bruto” (sin pesos):</b> Accuracy, CAP, Speed, Regularity (ordenadas de menor a mayor); TRIAL (de mayor a menor).<br>"),
            text("<b>FinalScore</b> (columna ponderada):<br>"),
            text("<b>R = peso_acc·Accuracy + peso_cap·CAP + peso_speed·Speed + Regularity − peso_trial·Trial</b><br><br>"),
            text("Orden: <b>ascendente</b> (del menos penalizado al más penalizado).<br>"),
            text("Muestra <b>1 decimal</b> (redondeado).<br>"),
            text("Las columnas desactivadas en <b>CRITERIA</b> no se ocultan: muestran <b>0</b>."),
        }, "F1/CTRL+F1 PARA MOSTRAR ESTAS INSTRUCCIONES."},
        {"en", "RANKING", {
            text("<b>RANKING:</b> check the standings and, whenever you want, <b>print with Ctrl+P</b>.<br>"),
            text("You can enable <b>auto-scrolling</b> by clicking the column headers: you can enable multiple columns at the same time (or all of them).<br>"),
            span("", Red, "<b>Tip:</b> if possible, connect your computer to a wall TV / large monitor to show the ranking to the audience: using an <b>HDMI</b> cable or <b>Wi-Fi screen mirroring</b> (Miracast / Chromecast, if available).", "<br><br>"),
            text("<b>Raw columns (no weights):</b> Accuracy, CAP, Speed, Regularity (sorted ascending); TRIAL (sorted descending).<br><br>"),
            text("<b>FinalScore</b> (weighted column):<br>"),
            text("<b>R = weight_acc·Accuracy + weight_cap·CAP + weight_speed·Speed + Regularity − weight_trial·Trial</b><br><br>"),
            text("Sorting: <b>ascending</b> (from least penalized to most penalized).<br>"),
            text("Shows <b>1 decimal</b> (rounded).<br>"),
            text("Columns disabled in <b>CRITERIA</b> are not hidden: they show <b>0</b>.<br>"),
        }, "F1/CTRL+F1 TO SHOW THESE INSTRUCTIONS."},
    };
    // clang-format on
    return texts;
}

// Finds the entry for a language and a tab, or gives null when there is none. The result points
// into the static table and so stays valid after the call; the caller must not delete it.
const InstructionText* find_text(const QString& lang, const QString& tab_title) {
    // The first call builds the table, and later calls reuse it. With twelve entries, going
    // through them one by one is enough.
    for (const InstructionText& t : all_texts()) {
        // Both parts must match exactly, including upper and lower case: "en" with "SCAN" is
        // found, "en" with "Scan" is not.
        if (lang == QLatin1String(t.lang) && tab_title == QLatin1String(t.tab))
            return &t;
    }
    return nullptr;
}

} // namespace

// The main window asks this before it looks for a text, so a code that is not in the list shows no
// box, whatever the table contains. A new language has to be in that list as well as in the table.
bool is_instruction_language(const QString& code) {
    return instruction_languages().contains(code);
}

// The window titles are kept apart from the table because they depend on the language alone. A new
// language needs a line here too, or its box appears without a title.
QString instruction_window_title(const QString& lang) {
    if (lang == u"it")
        return QStringLiteral("Istruzioni");
    if (lang == u"es")
        return QStringLiteral("Instrucciones");
    if (lang == u"en")
        return QStringLiteral("Instructions");
    // An unknown code gives an empty title, not one in another language. The main window has
    // checked the code before it asks.
    return QString();
}

// Puts a text together from its parts: an opening block, the body items, and a second block with
// the footer. For "en" and "SCAN" these are seven items followed by the line about F1/CTRL+F1. The
// instruction box is set to rich text, so the markup has to stay within what Qt's rich text
// understands.
QString instruction_text(const QString& lang, const QString& tab_title) {
    const InstructionText* t = find_text(lang, tab_title);
    // An empty result is the sign that there is nothing to show. The main window then returns
    // before it creates the box or changes the one it has.
    if (!t)
        return QString();
    // Between body items stands only a line feed and indentation, which rich text reads as
    // one blank.
    QString html = QStringLiteral("<div style=\"font-size:14pt; line-height:1.35;\">\n");
    // The items are added unchanged and in table order. The line feed after each one only keeps
    // the markup readable; a visible break comes from the item's own markup.
    for (const Item& item : t->body)
        html += QStringLiteral("  ") + item + u'\n';
    // The footer gets a block of its own, so it starts on a new line even where the last item ends
    // without a break, as in the Spanish TRIAL text. Its size and red are written out here and
    // match the style of Red, so a change of that colour has to be made in both places.
    html +=
        QStringLiteral("</div>\n<div style=\"text-align: center;\"><span style=\"font-size:14pt; "
                       "color:#c00;\"><b>") +
        QString::fromUtf8(t->footer) + QStringLiteral("</b></span></div>");
    return html;
}

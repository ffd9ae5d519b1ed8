/*
 * Checks the help texts through four calls: the language list, the language test, the window title
 * and the text for a language and tab. Two tests are table driven: each _data slot fills rows that
 * the slot of the same base name fetches one at a time. The structure test takes the returned HTML
 * apart by string search, not with a parser, so it depends on the exact tags and line breaks. The
 * remaining tests cover unknown keys and a few literal passages. No state is shared between the
 * tests.
 */
#include "help/instructions.h"
#include "support/test_env.h"

#include <QRegularExpression>

namespace {

// These openings are matched character for character, so a change of font size, colour or spacing
// in the help texts has to be repeated here.
const QString BODY_OPEN = QStringLiteral("<div style=\"font-size:14pt; line-height:1.35;\">");
const QString FOOTER_OPEN = QStringLiteral(
    "<div style=\"text-align: center;\"><span style=\"font-size:14pt; color:#c00;\"><b>");
const QString FOOTER_CLOSE = QStringLiteral("</b></span></div>");

// The cast gives QCOMPARE an int on both sides; it does not compile for mixed types, and in Qt 6
// count() returns qsizetype.
int count_of(const QString& text, const QString& what) {
    return int(text.count(what));
}

} // namespace

class tst_instructions : public QObject {
    Q_OBJECT
private slots:
    void languages();
    void window_titles_data();
    void window_titles();
    void text_structure_data();
    void text_structure();
    void unknown_text_is_empty();
    void characters_survive();
};

void tst_instructions::languages() {
    // The comparison covers the order too: the same three codes in another sequence fail.
    QCOMPARE(instruction_languages(), QStringList({"it", "es", "en"}));
    QVERIFY(is_instruction_language(QStringLiteral("es")));
    QVERIFY(!is_instruction_language(QStringLiteral("fr")));
    QVERIFY(!is_instruction_language(QString()));
}

void tst_instructions::window_titles_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("title");
    QTest::newRow("it") << "it"
                        << "Istruzioni";
    QTest::newRow("es") << "es"
                        << "Instrucciones";
    QTest::newRow("en") << "en"
                        << "Instructions";
    // An unknown language gives an empty title. Null and empty QStrings compare equal, so either
    // passes.
    QTest::newRow("unknown") << "fr"
                             << "";
}

void tst_instructions::window_titles() {
    QFETCH(QString, lang);
    QFETCH(QString, title);
    QCOMPARE(instruction_window_title(lang), title);
}

// One row for each language and tab. "items" counts the non-blank lines of the body, and a whole
// list counts as one of them: "it CRITERIA" has 7 items, the last of which is the list with its 3
// entries.
void tst_instructions::text_structure_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("list_items");
    QTest::addColumn<QString>("first_item");
    QTest::addColumn<QString>("footer");
    const QString it = QStringLiteral("F1/CTRL+F1 PER MOSTRARE QUESTE ISTRUZIONI.");
    const QString es = QStringLiteral("F1/CTRL+F1 PARA MOSTRAR ESTAS INSTRUCCIONES.");
    const QString en = QStringLiteral("F1/CTRL+F1 TO SHOW THESE INSTRUCTIONS.");
    QTest::newRow("it CRITERIA") << "it"
                                 << "CRITERIA" << 7 << 3 << "<b>CRITERIA:</b> attiva/disattiva"
                                 << it;
    QTest::newRow("es CRITERIA") << "es"
                                 << "CRITERIA" << 7 << 3 << "<b>CRITERIA:</b> activa/desactiva"
                                 << es;
    // This footer lacks the "F1/" that the shared English one starts with. The footer is matched
    // together with its opening tags, so the longer wording would fail here.
    QTest::newRow("en CRITERIA") << "en"
                                 << "CRITERIA" << 8 << 3 << "<b>CRITERIA:</b> enable/disable"
                                 << "CTRL+F1 TO SHOW THESE INSTRUCTIONS.";
    QTest::newRow("it SCAN") << "it"
                             << "SCAN" << 7 << 0 << "Inserisci gli equipaggi" << it;
    QTest::newRow("es SCAN") << "es"
                             << "SCAN" << 7 << 0 << "Introduce los equipos" << es;
    QTest::newRow("en SCAN") << "en"
                             << "SCAN" << 7 << 0 << "Add teams by scanning" << en;
    QTest::newRow("it TRIAL") << "it"
                              << "TRIAL" << 8 << 0 << "<b>TRIAL:</b> inserisci" << it;
    QTest::newRow("es TRIAL") << "es"
                              << "TRIAL" << 8 << 0 << "<b>TRIAL:</b> introduce" << es;
    QTest::newRow("en TRIAL") << "en"
                              << "TRIAL" << 8 << 0 << "<b>TRIAL:</b> enter" << en;
    QTest::newRow("it RANKING") << "it"
                                << "RANKING" << 9 << 0 << "<b>RANKING:</b> controlla" << it;
    QTest::newRow("es RANKING") << "es"
                                << "RANKING" << 9 << 0 << "<b>RANKING:</b> consulta" << es;
    QTest::newRow("en RANKING") << "en"
                                << "RANKING" << 9 << 0 << "<b>RANKING:</b> check" << en;
}

void tst_instructions::text_structure() {
    QFETCH(QString, lang);
    QFETCH(QString, tab);
    QFETCH(int, items);
    QFETCH(int, list_items);
    QFETCH(QString, first_item);
    QFETCH(QString, footer);
    const QString text = instruction_text(lang, tab);

    // Frame: the body block, then the footer block and nothing after it.
    QVERIFY(text.startsWith(BODY_OPEN));
    QVERIFY(text.endsWith(FOOTER_OPEN + footer + FOOTER_CLOSE));
    // The first closing tag is taken as the end of the body, which holds only while the body has
    // no div of its own.
    const qsizetype body_end = text.indexOf(QStringLiteral("</div>"));
    // "</div>" is 6 characters long, so an offset of 7 leaves exactly one character, such as a
    // line break, between the two blocks.
    QCOMPARE(text.indexOf(FOOTER_OPEN), body_end + 7);

    // Body items stand one to a line between the block's tags.
    const QStringList lines = text.left(body_end).mid(BODY_OPEN.size()).split(u'\n');
    // Blank lines and indentation are dropped, so only lines with content count as items.
    // Splitting one item over two lines would change the count.
    QStringList body;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            body << line.trimmed();
    // This has to come before first() and last() below: a mismatch ends the test here, and every
    // row expects at least 7 items, so the list is not empty there.
    QCOMPARE(body.size(), items);
    QVERIFY(body.first().startsWith(first_item));

    // Balanced markup; a list only where the text has one.
    QCOMPARE(count_of(text, QStringLiteral("<b>")), count_of(text, QStringLiteral("</b>")));
    // The footer contributes one span itself. The blank in "<span " lets only opening tags with
    // attributes count, so a bare "<span>" would upset the balance.
    QCOMPARE(count_of(text, QStringLiteral("<span ")), count_of(text, QStringLiteral("</span>")));
    QCOMPARE(count_of(text, QStringLiteral("<li>")), list_items);
    // A row with list items needs exactly one list with this very style, and a row with 0 needs
    // none.
    QCOMPARE(count_of(text, QStringLiteral("<ul style=\"margin-top:8px;\">")), list_items ? 1 : 0);
    // The list has to be the last body line and begin that line; with its entries on further lines
    // the last item would no longer start with the tag.
    if (list_items)
        QVERIFY(body.last().startsWith(QStringLiteral("<ul ")));
}

void tst_instructions::unknown_text_is_empty() {
    // Each key is tried alone first: an unknown language with a real tab, then a real language
    // with an unknown tab. Both must give an empty text and not fall back to another one.
    QVERIFY(instruction_text(QStringLiteral("fr"), QStringLiteral("SCAN")).isEmpty());
    QVERIFY(instruction_text(QStringLiteral("it"), QStringLiteral("PRINT")).isEmpty());
    QVERIFY(instruction_text(QString(), QString()).isEmpty());
}

void tst_instructions::characters_survive() {
    // Typographic apostrophes and accented letters are kept as themselves.
    QVERIFY(instruction_text(QStringLiteral("it"), QStringLiteral("SCAN"))
                .contains(QStringLiteral("Quando hai terminato l\u2019inserimento")));
    QVERIFY(instruction_text(QStringLiteral("es"), QStringLiteral("RANKING"))
                .contains(QStringLiteral("<b>Columnas \u201cen bruto\u201d (sin pesos):</b>")));
    // The spans sit where the texts put them: after a piece and one blank, breaks right after.
    QVERIFY(instruction_text(QStringLiteral("en"), QStringLiteral("SCAN"))
                .contains(QStringLiteral("Add teams by scanning the <b>QR</b> <span "
                                         "style=\"font-size:14pt; color:#007fff;\">(or by typing "
                                         "the META manually*).</span><br>\n")));
    // The leading line break and two blanks are part of the match, so the note has to start a line
    // of its own at that indentation.
    QVERIFY(instruction_text(QStringLiteral("en"), QStringLiteral("CRITERIA"))
                .contains(QStringLiteral("\n  <span style=\"color:#444;\"><b>Note:</b> decimals "
                                         "must use a comma (,).</span><br>\n")));
}

// The class is declared in a .cpp file, so the code moc generates for Q_OBJECT is included at the
// end, where the class is already known.
TQ_TEST_CORE_MAIN(tst_instructions)
#include "tst_instructions.moc"

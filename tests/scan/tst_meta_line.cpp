/*
 * Checks how parse_meta_line turns one line of eleven values into a JSON object or an Italian
 * error message. A line comes either in a fixed form of 49 characters, cut by position, or as
 * values parted by commas and blanks. Qt Test runs a test function once for each row of the _data
 * function with the same name; the test parses the row's line and compares the object, one value
 * of it or the exact error text. Rows share only constants: many take a copy of one example line
 * and swap a few characters in it.
 */
#include "scan/meta_line.h"
#include "support/test_env.h"

class tst_meta_line : public QObject {
    Q_OBJECT
private slots:
    void worked_example_data();
    void worked_example();
    void rejects_data();
    void rejects();
    void fields_data();
    void fields();
    void team_field_data();
    void team_field();
};

// Cut by position this is 001, 091125, 123816, 124845, 0054 and then the other numbers, ending in
// 46 and 263. Characters 0-2 are the team, 3-8 the date and 21-24 punti_T. The rows below replace
// just these ranges, and a replacement must keep the length or the line no longer has 49
// characters.
static const QString EXAMPLE = QStringLiteral("0010911251238161248450054000001830012000000046263");

void tst_meta_line::worked_example_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("fixed") << EXAMPLE;
    // 51 characters as received: both ends are trimmed before the length is judged.
    QTest::newRow("blank before, line feed after")
        << (QStringLiteral(" ") + EXAMPLE + QStringLiteral("\n"));
    QTest::newRow("commas") << QStringLiteral("1,091125,123816,124845,54,0,183,12,0,46,263");
    // A comma with blanks around it is one separator, so this still gives eleven values.
    QTest::newRow("blanks and commas")
        << QStringLiteral("001 091125, 123816 ,124845 54 0 183 12 0 46 263");
}

void tst_meta_line::worked_example() {
    QFETCH(QString, line);
    const Outcome<json> parsed = parse_meta_line(line);
    QVERIFY2(parsed.ok(), qPrintable(parsed.error()));
    const json expected = json::parse(R"({"team":"1","data":"091125","ora_P":"123816",
        "ora_A":"124845","punti_T":54,"P_skip":0,"P_extra":183,"P_CAP":12,"PSpeed":0,
        "km_TQ":46,"AVG":263})");
    // Comparing dumps also checks types and key order: team must be the string "1", punti_T the
    // number 54.
    QCOMPARE(QString::fromStdString(parsed.value().dump()),
             QString::fromStdString(expected.dump()));
}

void tst_meta_line::rejects_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "META vuoto";
    QTest::newRow("blanks") << "   \t "
                            << "META vuoto";
    // Without separators this is one value, not eleven, so only the 49-character form could have
    // taken it.
    QTest::newRow("one digit short")
        << EXAMPLE.left(48) << "META incompleto: attesi 49 char, ricevuti 48";
    // The message gives the length of the whole line, 39, although what is lacking is the eleventh
    // value.
    QTest::newRow("ten values") << "1,091125,123816,124845,54,0,183,12,0,46"
                                << "META incompleto: attesi 49 char, ricevuti 39";
    // replace() changes the string in place, hence the copy of the constant. Four characters go in
    // for four, so the length still fits and the number check is what refuses the line.
    QTest::newRow("letter in a number") << QString(EXAMPLE).replace(21, 4, QStringLiteral("00A4"))
                                        << "campo punti_T non numerico: '00A4'";
    QTest::newRow("delimited letter") << "1,091125,123816,124845,54,0,x,12,0,46,263"
                                      << "campo P_extra non numerico: 'x'";
    // Eleven nines fit in 64 bits but not in 32. The value is refused like a letter, not wrapped
    // or cut.
    QTest::newRow("overflow") << "1,091125,123816,124845,54,0,99999999999,12,0,46,263"
                              << "campo P_extra non numerico: '99999999999'";
    // QChar::isDigit accepts these characters, so the row fails if the check takes more than ASCII
    // digits.
    QTest::newRow("arabic-indic digits")
        << QString(EXAMPLE).replace(21, 4, QString::fromUtf8("٠٠٥٤"))
        << QString::fromUtf8("campo punti_T non numerico: '٠٠٥٤'");
    QTest::newRow("ten thousand characters")
        << QString(10000, u'1') << "META incompleto: attesi 49 char, ricevuti 10000";
    QTest::newRow("NUL bytes") << QString(49, QChar(0))
                               << "campo team non valido: '<U+0000><U+0000><U+0000>'";
    // 3 + 46 characters make 49. The dates and times are taken unchecked, so punti_T is the first
    // to complain, and its message holds the raw NULs where the team message spells them out.
    QTest::newRow("NUL bytes after the team")
        << QStringLiteral("001") + QString(46, QChar(0))
        << QStringLiteral("campo punti_T non numerico: '%1'").arg(QString(4, QChar(0)));
}

// The team field is a crew number: one to three decimal digits, blanks around it aside.
void tst_meta_line::team_field_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("team");
    const QString rest = QStringLiteral(",091125,123816,124845,54,0,183,12,0,46,263");
    QTest::newRow("001") << "001" + rest << ""
                         << "1";
    QTest::newRow("blank before 12") << " 12" + rest << ""
                                     << "12";
    QTest::newRow("tab before 12") << "\t12" + rest << ""
                                   << "12";
    QTest::newRow("7") << "7" + rest << ""
                       << "7";
    // Dropping leading zeros must leave one digit, not an empty string.
    QTest::newRow("fixed form 000") << QString(EXAMPLE).replace(0, 3, QStringLiteral("000")) << ""
                                    << "0";
    QTest::newRow("four digits") << "1234" + rest << "campo team non valido: '1234'"
                                 << "";
    QTest::newRow("ten digits") << "9999999999" + rest << "campo team non valido: '9999999999'"
                                << "";
    QTest::newRow("zero-width space")
        << QString::fromUtf8("1\u200b2") + rest << "campo team non valido: '1<U+200B>2'"
        << "";
    QTest::newRow("right-to-left override")
        << QString::fromUtf8("\u202e12") + rest << "campo team non valido: '<U+202E>12'"
        << "";
    QTest::newRow("letter") << "a1" + rest << "campo team non valido: 'a1'"
                            << "";
    // Refused here, although punti_T takes a sign.
    QTest::newRow("sign") << "+1" + rest << "campo team non valido: '+1'"
                          << "";
    QTest::newRow("arabic-indic digits")
        << QString::fromUtf8("١٢") + rest << "campo team non valido: '<U+0661><U+0662>'"
        << "";
    QTest::newRow("fixed form, zero-width space")
        << QString(EXAMPLE).replace(0, 3, QString::fromUtf8("1\u200b2"))
        << "campo team non valido: '1<U+200B>2'"
        << "";
    // A blank does not make the line a delimited one: with 49 characters it is cut by position,
    // and the team is '0 1'.
    QTest::newRow("fixed form, blank inside")
        << QString(EXAMPLE).replace(0, 3, QStringLiteral("0 1")) << "campo team non valido: '0 1'"
        << "";
    // Without a team value the line has ten fields.
    QTest::newRow("empty") << rest << "META incompleto: attesi 49 char, ricevuti 42"
                           << "";
}

void tst_meta_line::team_field() {
    QFETCH(QString, line);
    QFETCH(QString, message);
    QFETCH(QString, team);
    const Outcome<json> parsed = parse_meta_line(line);
    if (!message.isEmpty()) {
        QVERIFY(!parsed.ok());
        QCOMPARE(parsed.error(), message);
        return;
    }
    QVERIFY2(parsed.ok(), qPrintable(parsed.error()));
    // Trimmed before comparing, so these rows do not settle whether blanks are kept; "blanks after
    // the team kept" does.
    QCOMPARE(QString::fromStdString(parsed.value()["team"].get<std::string>()).trimmed(), team);
}

void tst_meta_line::rejects() {
    QFETCH(QString, line);
    QFETCH(QString, message);
    const Outcome<json> parsed = parse_meta_line(line);
    QVERIFY(!parsed.ok());
    QCOMPARE(parsed.error(), message);
}

void tst_meta_line::fields_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Expected values are JSON text, so a string carries its own quotes.
    QTest::newRow("team 000") << QString(EXAMPLE).replace(0, 3, QStringLiteral("000")) << "team"
                              << "\"0\"";
    QTest::newRow("team 010") << QString(EXAMPLE).replace(0, 3, QStringLiteral("010")) << "team"
                              << "\"10\"";
    QTest::newRow("negative fixed")
        << QString(EXAMPLE).replace(21, 4, QStringLiteral("-054")) << "punti_T"
        << "-54";
    QTest::newRow("plus sign") << QString(EXAMPLE).replace(21, 4, QStringLiteral("+054"))
                               << "punti_T"
                               << "54";
    QTest::newRow("blank inside the fixed form")
        << QString(EXAMPLE).replace(21, 4, QStringLiteral("  54")) << "punti_T"
        << "54";
    QTest::newRow("blanks after the team kept")
        << QString(EXAMPLE).replace(0, 3, QStringLiteral("1  ")) << "team"
        << "\"1  \"";
    QTest::newRow("dates are not checked")
        << QString(EXAMPLE).replace(3, 6, QStringLiteral("ab:cd/")) << "data"
        << "\"ab:cd/\"";
}

void tst_meta_line::fields() {
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const Outcome<json> parsed = parse_meta_line(line);
    QVERIFY2(parsed.ok(), qPrintable(parsed.error()));
    QCOMPARE(QString::fromStdString(parsed.value()[key.toStdString()].dump()), value);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
TQ_TEST_CORE_MAIN(tst_meta_line)
#include "tst_meta_line.moc"

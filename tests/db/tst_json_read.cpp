/*
 * Runs JSON values of many shapes through the document readers and pins down what comes out: a
 * number, a switch, or nothing. Each row of the table holds one value as raw JSON with the
 * expected result of every reader. The test parses it once, asks the readers directly, then puts
 * the same value into small documents to see that the rankings, the trial, the setup and the check
 * at opening agree with them. A second test covers members that are null, missing or of the wrong
 * kind, which must yield the caller's default or an empty result.
 */
#include "db/json_read.h"
#include "db/migration.h"
#include "ranking/ranking.h"
#include "support/json_to_string.h"
#include "trial/trial_record.h"

#include <QtTest>

// The one set of document readers, over the shapes of value a document may hold where a
// number or a switch belongs, with what each subsystem makes of them.
class tst_json_read : public QObject {
    Q_OBJECT
private slots:
    void value_shapes_data();
    void value_shapes();
    void null_member_is_absent();
};

// The three overloads turn a reader's result into text, so one column can hold a number or
// "absent". The type the reader returns picks the overload.
static QString shown(const std::optional<long long>& v) {
    return v ? QString::number(*v) : QStringLiteral("absent");
}

static QString shown(const std::optional<int>& v) {
    return v ? QString::number(*v) : QStringLiteral("absent");
}

static QString shown(const std::optional<double>& v) {
    return v ? QString::number(*v, 'g', 17) : QStringLiteral("absent");
}

// The value column is JSON source: 12 is a number, while "12" with its quotes is text. The
// remaining columns are what the readers and the opening check make of it.
void tst_json_read::value_shapes_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("whole");   // a META number of the rankings
    QTest::addColumn<QString>("integer"); // a count, a TRIAL entry, a setup penalty
    QTest::addColumn<QString>("decimal"); // a weight, an average speed
    QTest::addColumn<bool>("on");         // a criterion's switch
    QTest::addColumn<bool>("opens");      // a file with it as a criterion weight opens

    QTest::newRow("null") << QByteArray("null") << "absent"
                          << "absent"
                          << "absent" << false << true;
    QTest::newRow("whole number") << QByteArray("12") << "12"
                                  << "12"
                                  << "12" << true << true;
    // Reads as a number everywhere and is the one number here that switches a criterion off.
    QTest::newRow("zero") << QByteArray("0") << "0"
                          << "0"
                          << "0" << false << true;
    QTest::newRow("negative") << QByteArray("-7") << "-7"
                              << "-7"
                              << "-7" << true << true;
    QTest::newRow("fraction") << QByteArray("12.9") << "12"
                              << "12"
                              << "12.9" << true << true;
    // The fraction is cut towards zero, so -12.9 gives -12 and not -13.
    QTest::newRow("negative fraction") << QByteArray("-12.9") << "-12"
                                       << "-12"
                                       << "-12.9" << true << true;
    // The switch looks at the value before any cutting: 0.5 is 0 as a whole number, yet on.
    QTest::newRow("small fraction") << QByteArray("0.5") << "0"
                                    << "0"
                                    << "0.5" << true << true;
    // Text is where the readers part: the whole and decimal readers take digits in quotes, the
    // integer reader does not, and a file with such a weight does not open.
    QTest::newRow("digit text") << QByteArray(R"("12")") << "12"
                                << "absent"
                                << "12" << true << false;
    // Blanks around the number are dropped and leading zeros do not mean octal: the result is -54,
    // not -44.
    QTest::newRow("digit text with blanks and sign") << QByteArray(R"(" -0054 ")") << "-54"
                                                     << "absent"
                                                     << "-54" << true << false;
    // Unlike the number 12.9, text with a fraction is not cut to a whole number; it is absent.
    QTest::newRow("fraction text") << QByteArray(R"("24.5")") << "absent"
                                   << "absent"
                                   << "24.5" << true << false;
    QTest::newRow("sign apart from the digits") << QByteArray(R"("- 5")") << "absent"
                                                << "absent"
                                                << "absent" << true << false;
    QTest::newRow("letters") << QByteArray(R"("abc")") << "absent"
                             << "absent"
                             << "absent" << true << false;
    // A reader that accepted this word would bring an infinite value into the sums, so it is
    // absent. As text that is not empty it still counts as on.
    QTest::newRow("infinity text") << QByteArray(R"("inf")") << "absent"
                                   << "absent"
                                   << "absent" << true << false;
    QTest::newRow("empty text") << QByteArray(R"("")") << "absent"
                                << "absent"
                                << "absent" << false << false;
    // The whole reader has 64 bits and keeps the value; the integer reader stops at the largest
    // int, 2147483647, instead of wrapping round.
    QTest::newRow("beyond int") << QByteArray("5000000000") << "5000000000"
                                << "2147483647"
                                << "5000000000" << true << false;
    QTest::newRow("beyond int, negative") << QByteArray("-5000000000") << "-5000000000"
                                          << "-2147483648"
                                          << "-5000000000" << true << false;
    // Too large for 64 bits too: the whole reader now gives nothing, while the integer reader
    // still stops at its limit.
    QTest::newRow("beyond long long") << QByteArray("1e30") << "absent"
                                      << "2147483647"
                                      << "1e+30" << true << false;
    QTest::newRow("beyond long long, negative") << QByteArray("-1e30") << "absent"
                                                << "-2147483648"
                                                << "-1e+30" << true << false;
    // This is 2 to the 64th less 1, which a plain cast to a signed number would turn into -1. The
    // nearest double is 2 to the 64th, hence the decimal shown.
    QTest::newRow("beyond long long, unsigned") << QByteArray("18446744073709551615") << "absent"
                                                << "2147483647"
                                                << "1.8446744073709552e+19" << true << false;
    QTest::newRow("long digit text") << QByteArray(R"("99999999999999999999")") << "absent"
                                     << "absent"
                                     << "1e+20" << true << false;
    QTest::newRow("true") << QByteArray("true") << "absent"
                          << "absent"
                          << "absent" << true << false;
    QTest::newRow("false") << QByteArray("false") << "absent"
                           << "absent"
                           << "absent" << false << false;
    // A list is off even when it is not empty, unlike text.
    QTest::newRow("list") << QByteArray("[5]") << "absent"
                          << "absent"
                          << "absent" << false << false;
    QTest::newRow("object") << QByteArray(R"({"v": 5})") << "absent"
                            << "absent"
                            << "absent" << false << false;
}

void tst_json_read::value_shapes() {
    QFETCH(QByteArray, value);
    QFETCH(QString, whole);
    QFETCH(QString, integer);
    QFETCH(QString, decimal);
    QFETCH(bool, on);
    QFETCH(bool, opens);
    const json v = json::parse(value.toStdString());

    QCOMPARE(shown(read_whole(v)), whole);
    QCOMPARE(shown(as_int(v)), integer);
    QCOMPARE(shown(read_decimal(v)), decimal);
    QCOMPARE(read_enabled(v), on);

    // The rankings count an unreadable META number as 0.
    json meta = {{"P_CAP", v}};
    // The smallest document with a cap column: one enabled criterion and one team, whose only META
    // number is the value under test.
    json db = {{"criteria", {{"cap", {{"enabled", true}, {"weight", 1}}}}},
               {"teams", {{"9", {{"meta", meta}}}}}};
    const RankingColumn cap = cap_column(db);
    // Checked before front(), which must not be called on an empty column.
    QCOMPARE(cap.size(), std::size_t(1));
    QCOMPARE(cap.front().value, double(read_whole(v).value_or(0)));

    // A TRIAL entry that does not read is 0; a setup penalty that does not read is the default.
    QCOMPARE(trial_entry(v), as_int(v).value_or(0));
    // The default is 1 and not 0, so an unread penalty differs from a stored zero: null gives 1,
    // while 0 gives 0.
    const json setup = {{"kd_penalty", v}};
    QCOMPARE(read_int(setup, "kd_penalty", 1), as_int(v).value_or(1));

    // Opening checks the kind of a stored number before any reader sees it, and refuses a
    // weight beyond a million either way.
    const json file = {{"criteria", {{"accuracy", {{"enabled", true}, {"weight", v}}}}}};
    // Stricter than the readers: "12" as text is refused here although read_decimal makes 12 of
    // it, while null passes and counts as absent.
    QCOMPARE(check_event_document(file).ok(), opens);
}

void tst_json_read::null_member_is_absent() {
    const json obj = json::parse(R"({"a": null, "b": 3, "c": {"d": 1}, "e": [1]})");
    // The three ways to have no member give the same null pointer: a null value, a missing key,
    // and a container that is not an object.
    QVERIFY(member(obj, "a") == nullptr);
    QVERIFY(member(obj, "missing") == nullptr);
    QVERIFY(member(json::array(), "b") == nullptr);
    QCOMPARE(*member(obj, "b"), json(3));
    QCOMPARE(read_int(obj, "a", 9), 9);
    QCOMPARE(read_double(obj, "a", 1.5), 1.5);
    QCOMPARE(read_text(obj, "a", QStringLiteral("x")), QStringLiteral("x"));
    // The switch reader also takes the pointer from member() as it comes; a null pointer means
    // off.
    QVERIFY(!read_enabled(member(obj, "a")));
    QCOMPARE(object_member(obj, "c"), json({{"d", 1}}));
    // A member of another kind is treated like a missing one: the list gives an empty object, so
    // callers can look up keys without testing the kind first.
    QCOMPARE(object_member(obj, "e"), json::object());
    QCOMPARE(object_member(obj, "a"), json::object());
    QCOMPARE(read_int_list(obj, "a"), QList<int>());
    QCOMPARE(read_int_list(obj, "e"), QList<int>{1});
}

QTEST_GUILESS_MAIN(tst_json_read)
#include "tst_json_read.moc"

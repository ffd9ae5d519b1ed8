/*
 * Checks the step from an operator's criteria choices to stored JSON and then to readable summary
 * text, with no widgets involved. Most summary tests build a CriteriaChoices, turn it into JSON
 * with criteria_dictionary, and pass that with a TrialSetup to criteria_summary_text, so a change
 * in the dictionary's keys or types shows up in the summary tests too. Number formatting, the
 * dictionary's layout and the clean-up of obstacle names also have tests of their own. The tests
 * share no state except Qt's default locale, which one of them changes and sets back.
 */
#include "criteria/criteria.h"
#include "support/test_env.h"

#include <QLocale>

// QFETCH and addColumn carry values in a QVariant, so both structs must be declared as metatypes
// at global scope, before the first addColumn that names them.
Q_DECLARE_METATYPE(CriteriaChoices)
Q_DECLARE_METATYPE(TrialSetup)

namespace {

// CAP is the one criterion switched off here. Tests take this by value and change a field or two,
// so editing a number here changes the expected text of several rows.
CriteriaChoices worked_example_choices() {
    CriteriaChoices c;
    c.accuracy = {true, 1.25};
    c.cap = {false, 1.0};
    c.speed = {true, 1.0};
    c.regularity_enabled = true;
    c.avg_kmh = 24.5;
    c.trial = {true, 0.75};
    c.n = 3;
    return c;
}

// Pads the given names up to nine with the default for each index: two names leave indexes 2 to 8
// to fill, starting with "3 Obst.". Attempt points and penalties keep TrialSetup's own defaults,
// which the expected rows show as 100 / 60 / 20 and 1 / 3. Summary rows pass the same n here as in
// their choices.
TrialSetup setup_with(int n, QStringList names = {}) {
    TrialSetup s;
    for (int i = names.size(); i < 9; ++i)
        names << default_obstacle_name(i);
    s.obstacle_names = names;
    s.n = n;
    return s;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, which supplies its rows. Renaming one of a pair without the other leaves the test without
// its table.
class tst_criteria : public QObject {
    Q_OBJECT
private slots:
    void summary_data();
    void summary();
    void summary_reads_missing_members_as_defaults();
    void general_number_data();
    void general_number();
    void general_number_ignores_locale();
    void dictionary_order_and_types();
    void dictionary_keeps_weight_of_disabled();
    void obstacle_name_data();
    void obstacle_name();
};

void tst_criteria::summary_data() {
    // Column names and types must match the QFETCH lines in summary(), which look them up by name
    // at run time.
    QTest::addColumn<CriteriaChoices>("choices");
    QTest::addColumn<TrialSetup>("setup");
    QTest::addColumn<QStringList>("lines");

    const QStringList head = {"EVENTO: Raduno", "DATA:   021125", "", "CRITERIA (ON / peso):"};

    QTest::newRow("worked example")
        << worked_example_choices() << setup_with(3)
        << head + QStringList{"  \u2713 Accuracy  (x1.25)",
                              "  \u00B7 CAP  (off)",
                              "  \u2713 Speed  (x1)",
                              "  \u2713 Regularity  (x1)   avg=24.5 km/h",
                              "  \u2713 Trial  (x0.75)",
                              "",
                              "TRIAL setup:",
                              "  Tentativi: 100 / 60 / 20",
                              "  Penalty KD/RV: 1 / 3",
                              "  N ostacoli: 3",
                              "  Nomi: 1 Obst., 2 Obst., 3 Obst."};

    // The setup is still passed in, but with TRIAL off the text must end at the fifth criterion
    // line, without even the blank line that would separate the block.
    CriteriaChoices trial_off = worked_example_choices();
    trial_off.trial.enabled = false;
    QTest::newRow("TRIAL off: no setup block")
        << trial_off << setup_with(3)
        << head + QStringList{"  \u2713 Accuracy  (x1.25)", "  \u00B7 CAP  (off)",
                              "  \u2713 Speed  (x1)", "  \u2713 Regularity  (x1)   avg=24.5 km/h",
                              "  \u00B7 Trial  (off)"};

    CriteriaChoices one = worked_example_choices();
    one.n = 1;
    // "Rampa" is a valid second name but lies beyond N = 1, so it must not appear. The zeros set
    // below must print as 0 and not be taken for unset values.
    TrialSetup one_setup = setup_with(1, {"Guado", "Rampa"});
    one_setup.attempt_points = {0, 999, 7};
    one_setup.kd_penalty = 0;
    one_setup.rv_penalty = 50;
    QTest::newRow("N = 1: one name, no comma")
        << one << one_setup
        << head + QStringList{"  \u2713 Accuracy  (x1.25)",
                              "  \u00B7 CAP  (off)",
                              "  \u2713 Speed  (x1)",
                              "  \u2713 Regularity  (x1)   avg=24.5 km/h",
                              "  \u2713 Trial  (x0.75)",
                              "",
                              "TRIAL setup:",
                              "  Tentativi: 0 / 999 / 7",
                              "  Penalty KD/RV: 0 / 50",
                              "  N ostacoli: 1",
                              "  Nomi: Guado"};

    // An average of 0 is a real value: the line keeps its avg part and prints "avg=0" instead of
    // dropping it.
    CriteriaChoices reg_zero;
    reg_zero.regularity_enabled = true;
    reg_zero.avg_kmh = 0.0;
    QTest::newRow("regularity at 0 km/h")
        << reg_zero << setup_with(1)
        << head + QStringList{"  \u00B7 Accuracy  (off)", "  \u00B7 CAP  (off)",
                              "  \u00B7 Speed  (off)", "  \u2713 Regularity  (x1)   avg=0 km/h",
                              "  \u00B7 Trial  (off)"};

    CriteriaChoices odd;
    // Accuracy is off with a weight of 1.75, which the summary must not show. The weights below
    // need not be quarter steps: 1.3 prints as typed.
    odd.accuracy = {false, 1.75};
    odd.cap = {true, 1.3};
    odd.speed = {true, 0.25};
    odd.regularity_enabled = true;
    odd.avg_kmh = 30.0;
    QTest::newRow("typed weights, disabled weight ignored, 30 km/h")
        << odd << setup_with(1)
        << head + QStringList{"  \u00B7 Accuracy  (off)", "  \u2713 CAP  (x1.3)",
                              "  \u2713 Speed  (x0.25)", "  \u2713 Regularity  (x1)   avg=30 km/h",
                              "  \u00B7 Trial  (off)"};

    CriteriaChoices nine;
    nine.trial = {true, 1.0};
    nine.n = 9;
    // Nine names are given, so setup_with adds no defaults and the last name listed is the ninth.
    TrialSetup nine_setup = setup_with(9, {"A", "B", "C", "D", "E", "F", "G", "H", "I"});
    QTest::newRow("N = 9: all names") << nine << nine_setup
                                      << head + QStringList{"  \u00B7 Accuracy  (off)",
                                                            "  \u00B7 CAP  (off)",
                                                            "  \u00B7 Speed  (off)",
                                                            "  \u00B7 Regularity  (off)",
                                                            "  \u2713 Trial  (x1)",
                                                            "",
                                                            "TRIAL setup:",
                                                            "  Tentativi: 100 / 60 / 20",
                                                            "  Penalty KD/RV: 1 / 3",
                                                            "  N ostacoli: 9",
                                                            "  Nomi: A, B, C, D, E, F, G, H, I"};
}

void tst_criteria::summary() {
    QFETCH(CriteriaChoices, choices);
    QFETCH(TrialSetup, setup);
    QFETCH(QStringList, lines);
    // The choices go through the real dictionary instead of hand-written JSON, so producer and
    // reader of the keys are tested as a pair.
    const QString text = criteria_summary_text(QStringLiteral("Raduno"), QStringLiteral("021125"),
                                               criteria_dictionary(choices), setup);
    // Comparing line lists makes a failure point at the index of the first line that differs.
    QCOMPARE(text.split(u'\n'), lines);
    QVERIFY(!text.endsWith(u'\n'));
}

void tst_criteria::summary_reads_missing_members_as_defaults() {
    // Title and date are shown as given, markup included; an incomplete dictionary reads as
    // disabled criteria (and a weight of 1, a speed of 0 where a criterion is on).
    const json criteria = json::parse(R"({"cap": {"enabled": true},
                                          "regularity": {"enabled": true, "weight": "x"},
                                          "trial": 3})");
    // A wrong type counts as missing: the weight "x" gives x1, and "trial": 3, not being an
    // object, reads as off. Accuracy and Speed are absent altogether and also read as off.
    const QString text = criteria_summary_text(QStringLiteral("<b>Città</b>"),
                                               QStringLiteral("02/11/25"), criteria, TrialSetup{});
    QCOMPARE(text.split(u'\n'),
             QStringList({"EVENTO: <b>Città</b>", "DATA:   02/11/25", "", "CRITERIA (ON / peso):",
                          "  \u00B7 Accuracy  (off)", "  \u2713 CAP  (x1)", "  \u00B7 Speed  (off)",
                          "  \u2713 Regularity  (x1)   avg=0 km/h", "  \u00B7 Trial  (off)"}));
    // Even a JSON array in place of the object gives the full skeleton: four head lines and five
    // criterion lines, joined by 8 newlines.
    QCOMPARE(criteria_summary_text("T", "D", json::array(), TrialSetup{}).count(u'\n'), 8);
}

// The expected format is that of printf's %g: six significant digits, no trailing zeros, and an
// exponent for very large or very small values.
void tst_criteria::general_number_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.0") << 1.0 << "1";
    QTest::newRow("1.25") << 1.25 << "1.25";
    QTest::newRow("0.75") << 0.75 << "0.75";
    QTest::newRow("24.5") << 24.5 << "24.5";
    QTest::newRow("30.0") << 30.0 << "30";
    QTest::newRow("0.01") << 0.01 << "0.01";
    QTest::newRow("1.3") << 1.3 << "1.3";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero compares equal to zero but would print as "-0" if its sign were kept.
    QTest::newRow("negative zero") << -0.0 << "0";
    // In binary the sum is slightly above 0.3, and six significant digits round the excess away.
    QTest::newRow("sum with rounding noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("six significant digits") << 12.345678 << "12.3457";
    // Seven integer digits exceed the six significant ones, which forces the exponent.
    QTest::newRow("exponent from a million") << 1234567.0 << "1.23457e+06";
    QTest::newRow("exponent below 0.0001") << 0.00001 << "1e-05";
}

void tst_criteria::general_number() {
    QFETCH(double, value);
    QFETCH(QString, text);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(::general_number(value), text);
}

void tst_criteria::general_number_ignores_locale() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString text = ::general_number(1.3);
    // The braces fill CriteriaChoices by position: accuracy, cap, speed, regularity flag, average,
    // trial, n. Reordering its fields would change what this line sets.
    const QString summary = criteria_summary_text(
        "T", "D", criteria_dictionary(CriteriaChoices{{true, 1.3}, {}, {}, true, 24.5, {}, 1}),
        TrialSetup{});
    // The locale goes back before the checks, because a failing QCOMPARE or QVERIFY returns at
    // once and would leave Italian in force for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(text, QStringLiteral("1.3"));
    QVERIFY(summary.contains(QStringLiteral("  \u2713 Accuracy  (x1.3)")));
    QVERIFY(summary.contains(QStringLiteral("avg=24.5 km/h")));
}

void tst_criteria::dictionary_order_and_types() {
    CriteriaChoices c = worked_example_choices();
    c.n = 4;
    const json dict = criteria_dictionary(c);

    std::vector<std::string> keys;
    for (const auto& [key, value] : dict.items())
        keys.push_back(key);
    // The order is that of insertion, not of the alphabet, which would put regularity before
    // speed. The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(keys, (std::vector<std::string>{"accuracy", "cap", "speed", "regularity", "trial"}));

    auto members = [&](const char* key) {
        std::vector<std::string> names;
        for (const auto& [name, value] : dict[key].items())
            names.push_back(name);
        return names;
    };
    const std::vector<std::string> plain{"enabled", "weight"};
    QCOMPARE(members("accuracy"), plain);
    QCOMPARE(members("cap"), plain);
    QCOMPARE(members("speed"), plain);
    QCOMPARE(members("regularity"), (std::vector<std::string>{"enabled", "weight", "avg_kmh"}));
    QCOMPARE(members("trial"), (std::vector<std::string>{"enabled", "weight", "n"}));

    // The key is the failure message, since the line number alone would not tell which criterion
    // failed.
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"}) {
        QVERIFY2(dict[key]["enabled"].is_boolean(), key);
        QVERIFY2(dict[key]["weight"].is_number_float(), key);
    }
    QVERIFY(dict["regularity"]["avg_kmh"].is_number_float());
    QVERIFY(dict["trial"]["n"].is_number_integer());

    // The stored text: whole weights keep their ".0", n is a plain integer.
    QCOMPARE(dict.dump(),
             std::string(R"({"accuracy":{"enabled":true,"weight":1.25},)"
                         R"("cap":{"enabled":false,"weight":1.0},)"
                         R"("speed":{"enabled":true,"weight":1.0},)"
                         R"("regularity":{"enabled":true,"weight":1.0,"avg_kmh":24.5},)"
                         R"("trial":{"enabled":true,"weight":0.75,"n":4}})"));
}

// Switching a criterion off must not lose its weight: 1.5 and 0.5 are stored beside enabled =
// false. Regularity's weight of 1.0 and n = 1 come from fields left at their defaults.
void tst_criteria::dictionary_keeps_weight_of_disabled() {
    CriteriaChoices c;
    c.accuracy = {false, 1.5};
    c.trial = {false, 0.5};
    const json dict = criteria_dictionary(c);
    QCOMPARE(dict["accuracy"], json({{"enabled", false}, {"weight", 1.5}}));
    QCOMPARE(dict["regularity"]["weight"].get<double>(), 1.0);
    QCOMPARE(dict["trial"]["n"].get<int>(), 1);
    QCOMPARE(dict["trial"]["weight"].get<double>(), 0.5);
}

// Blanks are trimmed first, then the text is cut to 12 characters, and if nothing is left the name
// becomes the index plus one followed by "Obst.", so index 8 gives "9 Obst.".
void tst_criteria::obstacle_name_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty: default") << 0 << ""
                                    << "1 Obst.";
    QTest::newRow("blanks only: default") << 8 << "   \t "
                                          << "9 Obst.";
    QTest::newRow("trimmed") << 2 << "  Guado  "
                             << "Guado";
    QTest::newRow("cut to 12") << 3 << "ABCDEFGHIJKLMNOP"
                               << "ABCDEFGHIJKL";
    // Fixes the order of the steps: cutting first would keep three blanks and nine letters, ending
    // at I, while trimming first keeps twelve letters, ending at L.
    QTest::newRow("cut after trimming") << 3 << "   ABCDEFGHIJKLM"
                                        << "ABCDEFGHIJKL";
    QTest::newRow("accented kept") << 4 << "Città"
                                   << "Città";
}

void tst_criteria::obstacle_name() {
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(obstacle_name_from_field(index, text), name);
}

// The .moc include that follows supplies the meta-object code, which a Q_OBJECT class declared in
// a .cpp file needs in the same translation unit.
TQ_TEST_CORE_MAIN(tst_criteria)
#include "tst_criteria.moc"

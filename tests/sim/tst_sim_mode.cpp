/*
 * Drives a MainWindow through its SIM button and checks what the session, header, scan page and
 * tabs hold while the simulation is on and after it ends. Switching on sets the open event aside
 * in the session and puts a 20-crew simulated document in its place; switching off brings the
 * event back, while FINISH, Open and a new event end the simulation without doing so. Tests that
 * need an event build it with open_event_doc and open it from a temporary folder, so path and file
 * bytes can be compared. Modal dialogs must have their answer armed before the action that shows
 * them.
 */
#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "criteria/toggle_card.h"
#include "db/atomic_save.h"
#include "ranking/ranking.h"
#include "scan/scan_pane.h"
#include "sim/simulation.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

using tq::test::SeenBox;

namespace {

// Builds an unsaved event with five enabled criteria and exactly one crew. The stored scan_count
// is independent of that crew, so a caller can pass 7 and check which of the two numbers wins.
json open_event_doc(bool criteria_locked, const json& scan_count) {
    TrialSetup setup;
    for (int i = 0; i < 9; ++i)
        setup.obstacle_names << default_obstacle_name(i);
    json criteria = json::object();
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[key] = {{"enabled", true}, {"weight", 1.0}};
    json doc = new_event_document(QStringLiteral("Raduno"), criteria, QStringLiteral("091125"),
                                  setup, QStringLiteral("2025-11-09T08:00:00"));
    doc["criteria_locked"] = criteria_locked;
    // A discarded value stands for "no such key" and is turned into an erase, because it has no
    // JSON form to be written. A json null is different: it takes the other branch and is stored
    // as null.
    if (scan_count.is_discarded())
        doc.erase("scan_count");
    else
        doc["scan_count"] = scan_count;
    // The key is "7" while the crew's own number is "007". Simulated crews are keyed with three
    // digits, such as "001", so this key also tells the event's crew from theirs.
    doc["teams"]["7"] = {{"meta", {{"team", "007"}}},
                         {"trial", {{"states", nine_zeros()}, {"points", nine_zeros()}}},
                         {"scanned_at", "2025-11-09T09:00:00"}};
    return doc;
}

// Sorted by name, so two listings are equal exactly when the same files are present. A rewritten
// file does not show here, which is why its bytes are compared separately.
QStringList dir_listing(const QString& path) {
    return QDir(path).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Keeps the values in row order and drops the crews, so comparing two results with != notices a
// changed score or order of scores but not which crew holds it.
std::vector<double> values_of(const RankingColumn& column) {
    std::vector<double> values;
    for (const RankingRow& row : column)
        values.push_back(row.value);
    return values;
}

} // namespace

// QtTest runs the private slots in the order they are declared. The slot ending in _data is not a
// test of its own: it supplies the rows for the slot of the same name, which then runs once per
// row. Windows are local to each function, so no simulation carries over from one test to the
// next.
class tst_sim_mode : public QObject {
    Q_OBJECT
private slots:
    void switch_on_with_empty_header();
    void header_title_and_date_are_used();
    void criteria_changes_rerank_the_same_crews();
    void switch_off_without_event();
    void switch_off_restores_event_data();
    void switch_off_restores_event();
    void refused_after_finish();
    void nothing_is_written_while_on();
    void repeated_switches_keep_the_event();
    void finish_switches_sim_off_first();
    void open_switches_sim_off_first();
    void new_event_drops_sim_without_restoring();
};

// With nothing typed in the header, the title falls back to "SIM" and the date to "010100", which
// is also the only date the scan rules get. The document has no version or creation time and the
// session has no path or folder, so nothing ties the simulation to a file.
void tst_sim_mode::switch_on_with_empty_header() {
    MainWindow w;
    criteria_widgets(w).sim_btn->setChecked(true);
    QVERIFY(w.session().sim());
    QVERIFY(w.session().document().has_value());
    QCOMPARE((*w.session().document())["event_title"], json("SIM"));
    QCOMPARE((*w.session().document())["event_date"], json("010100"));
    QCOMPARE((*w.session().document())["scan_rules"]["allowed_date"], json("010100"));
    QCOMPARE(int((*w.session().document())["teams"].size()), 20);
    QVERIFY(!w.session().document()->contains("version"));
    QVERIFY(!w.session().document()->contains("created_at"));
    QVERIFY(w.session().path().isEmpty());
    QVERIFY(w.session().folder().isEmpty());
    QCOMPARE(w.session().scan_count(), 20);
    QVERIFY(w.session().trial_finished());
    QCOMPARE(w.header->counter->text(), QStringLiteral("020"));
    QCOMPARE(w.page_scan->scanned_label->text(), QStringLiteral("crew scanned 20"));
    QCOMPARE(w.tabs->currentIndex(), int(TAB_RANKING));
    // Two separate facts: something was set aside, which marks the simulation as on, and it
    // contains no document, because no event was open. Switching off needs the second to know that
    // it must return to an empty session.
    QVERIFY(w.session().set_aside());
    QVERIFY(!w.session().set_aside()->db.has_value());
}

void tst_sim_mode::header_title_and_date_are_used() {
    MainWindow w;
    w.header->event_title->setText(QStringLiteral("  Raduno di prova "));
    // Key clicks land at the cursor, so it is moved to the start before the six digits are typed.
    // The field supplies the separators: 150625 reaches the document as 15/06/25, unlike the
    // fallback date, which has none.
    w.header->event_date->setCursorPosition(0);
    QTest::keyClicks(w.header->event_date, QStringLiteral("150625"));
    criteria_widgets(w).sim_btn->setChecked(true);
    QCOMPARE((*w.session().document())["event_title"], json("Raduno di prova"));
    QCOMPARE((*w.session().document())["event_date"], json("15/06/25"));
    QCOMPARE((*w.session().document())["teams"]["001"]["meta"]["data"], json("15/06/25"));
}

// Changes one kind of setting after another while SIM is on. Each must reach the document, yet the
// draws behind the crews must stay the same; only values computed from the settings may differ.
void tst_sim_mode::criteria_changes_rerank_the_same_crews() {
    MainWindow w;
    criteria_widgets(w).card_accuracy->button->setChecked(true);
    criteria_widgets(w).card_cap->button->setChecked(true);
    criteria_widgets(w).card_trial->button->setChecked(true);
    criteria_widgets(w).sim_btn->setChecked(true);
    // A copy, not a reference: the document is changed further down, and the later comparisons
    // need the crews as they were at this moment.
    const json teams_before = (*w.session().document())["teams"];
    // The simulation's crews are drawn from one fixed seed.
    const SimSeeds seeds = make_sim_seeds();
    const std::vector<double> score_before = values_of(final_score_column(*w.session().document()));

    // A weight.
    QDoubleSpinBox* weight = criteria_widgets(w).card_accuracy->value_spin();
    QVERIFY(weight);
    weight->setValue(1.75);
    QCOMPARE((*w.session().document())["criteria"]["accuracy"]["weight"], json(1.75));
    // A weight touches the ranking alone: the crew records stay equal as a whole while the final
    // score column, computed from them and the criteria, differs.
    QCOMPARE((*w.session().document())["teams"], teams_before);
    QVERIFY(values_of(final_score_column(*w.session().document())) != score_before);

    // A criterion switched off.
    criteria_widgets(w).card_cap->button->setChecked(false);
    QCOMPARE((*w.session().document())["criteria"]["cap"]["enabled"], json(false));

    // The regularity speed changes the arrivals and the AVG text, not the crews.
    criteria_widgets(w).card_regularity->value_spin()->setValue(12.0);
    // The average is stored as text in tenths of km/h, so 12.0 becomes "120". The departure time
    // is compared next because a new speed may move only the arrival.
    QCOMPARE((*w.session().document())["teams"]["001"]["meta"]["AVG"], json("120"));
    QCOMPARE((*w.session().document())["teams"]["001"]["meta"]["ora_P"],
             teams_before["001"]["meta"]["ora_P"]);

    // Trial points, penalties and the obstacle count reach the simulated trial records.
    criteria_widgets(w).trial_p2->setValue(50);
    criteria_widgets(w).trial_kd->setValue(5);
    criteria_widgets(w).trial_n_spin->setValue(9);
    // Called directly, so the checks below do not depend on which of the three boxes would start a
    // recalculation by itself.
    w._on_criteria_changed();
    // Only the second value was edited; 100 and 20 are what the other two boxes already held.
    QCOMPARE((*w.session().document())["trial_setup"]["attempt_points"], json({100, 50, 20}));
    QCOMPARE((*w.session().document())["trial_setup"]["kd_penalty"], json(5));
    // Recomputes every trial result from the raw draws, independently of the simulation's own
    // code, and compares it with the document. The crew number is padded to the key's three
    // digits, so crew 7 is looked up as "007".
    for (const SimSeed& s : seeds) {
        const json& trial = (*w.session().document())["teams"][ustr(
            QStringLiteral("%1").arg(s.team, 3, 10, QChar(u'0')))]["trial"];
        for (int j = 0; j < 9; ++j) {
            // The attempt at which an obstacle was cleared selects its points; a number other than
            // 1, 2 or 3 gives 0.
            const int base = s.tri_attempts[j] == 1   ? 100
                             : s.tri_attempts[j] == 2 ? 50
                             : s.tri_attempts[j] == 3 ? 20
                                                      : 0;
            // Each knock-down costs the 5 set above and each reverse the 3 left unchanged. A
            // second attempt with one of each gives 50 - (5 + 3) = 42. An obstacle worth 0 takes
            // no penalty, so it stays 0 instead of turning negative.
            const int expected = base ? base - (s.tri_kd[j] * 5 + s.tri_rv[j] * 3) : 0;
            QCOMPARE(trial["points"][j], json(expected));
        }
    }

    // No new draws: the same crews all along.
    QCOMPARE(int((*w.session().document())["teams"].size()), 20);
    // Walks the crews from before the changes, so a lost one would be noticed; the size check
    // above rules out added ones.
    for (const auto& [team, record] : teams_before.items())
        QCOMPARE((*w.session().document())["teams"][team]["meta"]["km_TQ"],
                 record["meta"]["km_TQ"]);
    QCOMPARE((*w.session().document())["teams"]["001"]["meta"]["punti_T"],
             teams_before["001"]["meta"]["punti_T"]);
}

// Without an event to bring back, the session must end as it started: no document, no count, trial
// not finished. The tab returns to CRITERIA, although switching on had moved to RANKING.
void tst_sim_mode::switch_off_without_event() {
    MainWindow w;
    criteria_widgets(w).sim_btn->setChecked(true);
    criteria_widgets(w).sim_btn->setChecked(false);
    QVERIFY(!w.session().sim());
    QVERIFY(!w.session().document().has_value());
    QVERIFY(w.session().path().isEmpty());
    QVERIFY(w.session().folder().isEmpty());
    QCOMPARE(w.session().scan_count(), 0);
    QVERIFY(!w.session().trial_finished());
    QCOMPARE(w.header->counter->text(), QStringLiteral("000"));
    QCOMPARE(w.page_scan->scanned_label->text(), QStringLiteral("crew scanned 0"));
    QCOMPARE(w.tabs->currentIndex(), int(TAB_CRITERIA));
    QVERIFY(!w.session().set_aside());
}

// The first column is text because one column has one type, and the rows must also express a
// missing key and a null. The second is the count expected once SIM is off: with "7" and a single
// crew it is 7, so the stored number wins over the crews.
void tst_sim_mode::switch_off_restores_event_data() {
    QTest::addColumn<QString>("doc_count");
    QTest::addColumn<int>("settled");
    QTest::newRow("document's count") << "1" << 1;
    QTest::newRow("document's count, more than its crews") << "7" << 7;
    QTest::newRow("absent: the count Open read") << "absent" << 0;
    QTest::newRow("null gives 0") << "null" << 0;
    QTest::newRow("0 gives 0") << "0" << 0;
}

void tst_sim_mode::switch_off_restores_event() {
    QFETCH(QString, doc_count);
    QFETCH(int, settled);
    // Turns the row's text into the value open_event_doc expects: "absent" into a discarded value,
    // "null" into a JSON null, and digits such as "7" into the integer 7.
    const json count = doc_count == u"absent" ? json(json::value_t::discarded)
                       : doc_count == u"null" ? json(nullptr)
                                              : json(doc_count.toInt());
    json stored = open_event_doc(false, count);
    stored["trial_closed"] = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    MainWindow w;
    QVERIFY(tq::test::open_event(w, stored, path));
    // The reference is the document as the session holds it after opening, not `stored`, so an
    // adjustment made by Open itself does not count as a difference.
    const json doc = *w.session().document();
    criteria_widgets(w).sim_btn->setChecked(true);
    QVERIFY(w.session().sim());
    // The simulation, under the title the header shows.
    QCOMPARE(int((*w.session().document())["teams"].size()), 20);
    QVERIFY(!w.session().document()->contains("version"));
    criteria_widgets(w).sim_btn->setChecked(false);

    QVERIFY(!w.session().sim());
    QCOMPARE(*w.session().document(), doc);
    QCOMPARE(w.session().path(), path);
    QCOMPARE(w.session().folder(), dir.path());
    QVERIFY(w.session().trial_finished());
    QCOMPARE(w.session().scan_count(), settled);
    // The header counter pads to three digits and the scan page does not: 7 shows as "007" here
    // and as "crew scanned 7" below.
    QCOMPARE(w.header->counter->text(), QStringLiteral("%1").arg(settled, 3, 10, QChar(u'0')));
    QCOMPARE(w.page_scan->scanned_label->text(), QStringLiteral("crew scanned %1").arg(settled));
    QCOMPARE(w.tabs->currentIndex(), int(TAB_CRITERIA));
}

void tst_sim_mode::refused_after_finish() {
    MainWindow w;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(tq::test::open_event(w, open_event_doc(true, json(1)), path));
    const json doc = *w.session().document();
    // Switching SIM on moves to RANKING, so starting from SCAN lets the last check show that the
    // refusal left the current tab alone.
    w.tabs->setCurrentIndex(TAB_SCAN);
    SeenBox seen;
    // Must come before the click: the message box runs its own event loop, and setChecked does not
    // return until something has answered it. `seen` is filled through the pointer and so has to
    // outlive the box.
    tq::test::answer_next_message_box(QStringLiteral("ok"), &seen);
    criteria_widgets(w).sim_btn->setChecked(true);
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QStringLiteral("SIM"));
    QCOMPARE(seen.text, QStringLiteral("SIM non disponibile dopo FINISH."));
    QVERIFY(!criteria_widgets(w).sim_btn->isChecked());
    QVERIFY(!w.session().sim());
    QVERIFY(!w.session().set_aside());
    QCOMPARE(*w.session().document(), doc);
    QCOMPARE(w.session().path(), path);
    QCOMPARE(w.session().scan_count(), 1);
    QCOMPARE(w.tabs->currentIndex(), int(TAB_SCAN));
}

void tst_sim_mode::nothing_is_written_while_on() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    MainWindow w;
    QVERIFY(tq::test::open_event(w, open_event_doc(false, json(1)), path));
    // The baseline is taken after opening, since writing and opening the event put files in this
    // folder themselves. If the legacy copy does not exist, both reads give empty bytes and still
    // compare equal.
    const QStringList files = dir_listing(dir.path());
    const QByteArray bytes = tq::test::read_all(path);
    const QByteArray legacy =
        tq::test::read_all(dir.filePath(QString::fromLatin1(LEGACY_COPY_NAME)));
    criteria_widgets(w).sim_btn->setChecked(true);
    criteria_widgets(w).card_accuracy->button->setChecked(true);
    criteria_widgets(w).card_accuracy->value_spin()->setValue(0.5);
    criteria_widgets(w).trial_p1->setValue(90);
    w._on_criteria_changed();
    // Operations that would save refuse while simulating.
    w.on_scan(QStringLiteral("0080911251238161248450054000001830012000000046263"));
    w.on_trial_finish();
    // Lets work already queued in the event loop run, so that a posted save would show up in the
    // comparisons below.
    QCoreApplication::processEvents();
    QCOMPARE(dir_listing(dir.path()), files);
    QCOMPARE(tq::test::read_all(path), bytes);
    QCOMPARE(tq::test::read_all(dir.filePath(QString::fromLatin1(LEGACY_COPY_NAME))), legacy);

    // Bringing the event back must not save it either: the path returns and the bytes are still
    // the first ones.
    criteria_widgets(w).sim_btn->setChecked(false);
    QCOMPARE(w.session().path(), path);
    QCOMPARE(tq::test::read_all(path), bytes);
}

void tst_sim_mode::repeated_switches_keep_the_event() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    MainWindow w;
    QVERIFY(tq::test::open_event(w, open_event_doc(false, json(1)), path));
    const json doc = *w.session().document();

    // Switching off while SIM is off has nothing to restore and keeps the event.
    w._on_sim_toggled(false);
    QCOMPARE(*w.session().document(), doc);
    QCOMPARE(w.session().path(), path);

    // A second switch-on does not replace the saved event by the simulation document.
    criteria_widgets(w).sim_btn->setChecked(true);
    // If this call set the current document aside again, the simulation would take the event's
    // place there, and the next switch-off would restore 20 simulated crews instead of `doc`.
    w._on_sim_toggled(true);
    criteria_widgets(w).sim_btn->setChecked(false);
    QCOMPARE(*w.session().document(), doc);
    QCOMPARE(w.session().path(), path);
    QCOMPARE(w.session().scan_count(), 1);

    // Off directly while the button is already unchecked, as CRITERIA's FINISH may do.
    criteria_widgets(w).sim_btn->setChecked(true);
    {
        // Holds back the toggled signal until the end of this block. The button becomes unchecked
        // while the session is still simulating, a state that only the direct call below resolves.
        const QSignalBlocker block(criteria_widgets(w).sim_btn);
        criteria_widgets(w).sim_btn->setChecked(false);
    }
    w._on_sim_toggled(false);
    QVERIFY(!w.session().sim());
    QCOMPARE(*w.session().document(), doc);
}

void tst_sim_mode::finish_switches_sim_off_first() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    MainWindow w;
    criteria_widgets(w).card_accuracy->button->setChecked(true);
    criteria_widgets(w).sim_btn->setChecked(true);
    QVERIFY(w.session().sim());
    // The header is filled in after SIM is on, so the event that FINISH creates must take its
    // title from the current fields, not from the simulated document.
    w.header->event_title->setText(QStringLiteral("Raduno"));
    w.header->event_date->setCursorPosition(0);
    QTest::keyClicks(w.header->event_date, QStringLiteral("091125"));

    // The confirmation, then the save dialog.
    tq::test::answer_confirmation_then_save(path);
    // Returns only after both dialogs have closed, so the checks can follow at once.
    criteria_widgets(w).ok_btn->click();

    QVERIFY(!w.session().sim());
    QVERIFY(!criteria_widgets(w).sim_btn->isChecked());
    QVERIFY(!w.session().set_aside());
    QVERIFY(w.session().document().has_value());
    QCOMPARE((*w.session().document())["event_title"], json("Raduno"));
    // The new event starts without crews: none of the simulated ones may reach the saved file.
    QCOMPARE((*w.session().document())["teams"], json::object());
    QVERIFY(w.session().document()->contains("version"));
    QCOMPARE(w.session().path(), path);
    QCOMPARE(w.session().scan_count(), 0);
    QVERIFY(!w.session().trial_finished());
    QCOMPARE(w.header->counter->text(), QStringLiteral("000"));
    QCOMPARE(w.tabs->currentIndex(), int(TAB_SCAN));
    // Parsing throws on empty text, so a file that was not written fails here too. The comparison
    // shows that disk and session hold the same event.
    const json on_disk = json::parse(tq::test::read_all(path).toStdString());
    QCOMPARE(on_disk, *w.session().document());
}

void tst_sim_mode::open_switches_sim_off_first() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    // Saved without opening it, because the window has to be simulating before it first meets this
    // file.
    QVERIFY(save_db_atomic(open_event_doc(true, json(1)), path));
    MainWindow w;
    criteria_widgets(w).sim_btn->setChecked(true);
    QVERIFY(w.session().sim());
    w.open_db_file(path);
    QVERIFY(!w.session().sim());
    QVERIFY(!criteria_widgets(w).sim_btn->isChecked());
    QVERIFY(!w.session().set_aside());
    QCOMPARE((*w.session().document())["event_title"], json("Raduno"));
    QVERIFY((*w.session().document())["teams"].contains("7"));
    QCOMPARE(w.session().path(), path);
    QCOMPARE(w.session().scan_count(), 1);
}

// Unlike switching off, a new event discards both the simulation and the event set aside for it,
// so no document or path may come back. The button stays enabled, ready for another simulation.
void tst_sim_mode::new_event_drops_sim_without_restoring() {
    QTemporaryDir dir;
    MainWindow w;
    QVERIFY(tq::test::open_event(w, open_event_doc(false, json(1)),
                                 dir.filePath(QStringLiteral("raduno.tqr.json"))));
    criteria_widgets(w).sim_btn->setChecked(true);
    w.reset_new_event();
    QVERIFY(!w.session().sim());
    QVERIFY(!criteria_widgets(w).sim_btn->isChecked());
    QVERIFY(criteria_widgets(w).sim_btn->isEnabled());
    QVERIFY(!w.session().set_aside());
    QVERIFY(!w.session().document().has_value());
    QVERIFY(w.session().path().isEmpty());
    QCOMPARE(w.header->counter->text(), QStringLiteral("000"));
}

// The class with Q_OBJECT is defined in a source file, so moc's output has to be included below;
// without it the meta-object would be undefined at link time.
TQ_TEST_MAIN(tst_sim_mode)
#include "tst_sim_mode.moc"

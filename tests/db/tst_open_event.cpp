#include "app/header.h"
#include "app/main_window.h"
#include "criteria/toggle_card.h"
#include "db/atomic_save.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/test_env.h"
#include "trial/trial_page.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

json stored_event(bool trial_on, bool scan_closed, bool trial_closed) {
    return json::parse(QStringLiteral(R"({
        "version": 1, "event_title": "Raduno",
        "criteria": {"accuracy": {"enabled": true, "weight": 1.25},
                     "cap": {"enabled": false, "weight": 0.75},
                     "speed": {"enabled": true, "weight": 1.0},
                     "regularity": {"enabled": false, "weight": 1.0, "avg_kmh": 26.5},
                     "trial": {"enabled": %1, "weight": 1.5, "n": 3}},
        "criteria_locked": true,
        "scan_rules": {"allowed_date": "091125"},
        "trial_setup": {"attempt_points": [90, 50, 10],
                        "obstacle_names": ["Guado", "Rampa", "Ponte", "4 Obst.", "5 Obst.",
                                           "6 Obst.", "7 Obst.", "8 Obst.", "9 Obst."],
                        "kd_penalty": 2, "rv_penalty": 4},
        "teams": {"012": {"trial": {"states": [1,0,0,0,0,0,0,0,0], "points": [90,0,0,0,0,0,0,0,0]},
                          "scanned_at": "2025-11-09T09:00:00"},
                  "3": {"trial": {"states": [0,0,0,0,0,0,0,0,0], "points": [0,0,0,0,0,0,0,0,0]},
                        "scanned_at": "2025-11-09T09:01:00"}},
        "scan_count": 2, "scan_closed": %2, "trial_closed": %3,
        "created_at": "2025-11-09T08:00:00"})")
                           .arg(trial_on ? "true" : "false", scan_closed ? "true" : "false",
                                trial_closed ? "true" : "false")
                           .toStdString());
}

QString write_file(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

class tst_open_event : public QObject {
    Q_OBJECT
private slots:
    void restores_the_event_and_rewrites_the_file();
    void stage_after_opening_data();
    void stage_after_opening();
    void unreadable_file_changes_nothing_data();
    void unreadable_file_changes_nothing();
    void without_criteria_lock_the_cards_stay_enabled();
    void without_scan_rules_the_date_field_stays();
    void failed_migration_save_stops_after_header();
    void open_dialog_starts_in_the_event_folder();
};

void tst_open_event::restores_the_event_and_rewrites_the_file() {
    QTemporaryDir dir;
    const QString path =
        write_file(dir, "raduno.tqr.json",
                   QByteArray::fromStdString(stored_event(true, false, false).dump(2)));
    MainWindow w;
    w.open_db_file(path);
    QVERIFY(w.db.has_value());
    QCOMPARE(w.db_path, path);
    QCOMPARE(w.db_dir, dir.path());
    const json saved = json::parse(tq::test::read_all(path).toStdString());
    QStringList keys;
    for (const auto& [key, value] : saved["teams"].items())
        keys << QString::fromStdString(key);
    QCOMPARE(keys, QStringList({"12", "3"}));
    QCOMPARE(saved["teams"]["12"]["trial"]["completed"].get<bool>(), true);
    QVERIFY(!saved["teams"]["3"]["trial"].contains("completed"));
    QCOMPARE(tq::test::read_all(dir.filePath("nomeranking.json")), tq::test::read_all(path));

    QCOMPARE(w.header->event_title->text(), QStringLiteral("Raduno"));
    QCOMPARE(w.header->event_date->text(), QStringLiteral("09/11/25"));
    QCOMPARE(w.header->event_date->property("required").toBool(), false);
    QVERIFY(w.header->event_date->isReadOnly());
    QCOMPARE(w.header->counter->text(), QStringLiteral("002"));
    QVERIFY(w.card_accuracy->button->isChecked());
    QVERIFY(!w.card_cap->button->isChecked());
    QCOMPARE(w.card_accuracy->value(), 1.25);
    QCOMPARE(w.card_cap->value(), 0.75);
    QCOMPARE(w.card_trial->value(), 1.5);
    QCOMPARE(w.card_regularity->value(), 26.5);
    for (ToggleCard* card : {w.card_accuracy, w.card_cap, w.card_trial})
        QVERIFY(!card->isEnabled());
    QVERIFY(!w.ok_btn->isEnabled());
    QVERIFY(!w.sim_btn->isEnabled());
    QCOMPARE(w.trial_n_spin->value(), 3);
    QCOMPARE(w.page_trial->n_obst, 3);
    QCOMPARE(w.page_trial->p1->value(), 90);
    QCOMPARE(w.page_trial->kd_penalty->value(), 2);
    QCOMPARE(w.page_trial->rv_penalty->value(), 4);
    const TrialSetup setup = w._criteria_read_trial_setup();
    QCOMPARE(setup.attempt_points, QList<int>({90, 50, 10}));
    QCOMPARE(setup.obstacle_names.mid(0, 3), QStringList({"Guado", "Rampa", "Ponte"}));
    QCOMPARE(setup.kd_penalty, 2);
    QCOMPARE(w.page_trial->scanned_list->count(), 1);
    QCOMPARE(w.page_trial->scanned_list->item(0)->text(), QStringLiteral("12"));
}

void tst_open_event::stage_after_opening_data() {
    QTest::addColumn<bool>("trial_on");
    QTest::addColumn<bool>("scan_closed");
    QTest::addColumn<bool>("trial_closed");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("scan_input");
    QTest::addColumn<bool>("scan_finish");
    QTest::addColumn<bool>("crew_box");
    QTest::newRow("scan open, trial on")
        << true << false << false << int(TAB_TRIAL) << true << true << true;
    QTest::newRow("scan closed, trial closed")
        << true << true << true << int(TAB_RANKING) << false << false << false;
    QTest::newRow("scan open, trial off")
        << false << false << false << int(TAB_SCAN) << true << true << false;
    QTest::newRow("scan closed, trial open")
        << true << true << false << int(TAB_TRIAL) << false << false << true;
}

void tst_open_event::stage_after_opening() {
    QFETCH(bool, trial_on);
    QFETCH(bool, scan_closed);
    QFETCH(bool, trial_closed);
    QFETCH(int, tab);
    QFETCH(bool, scan_input);
    QFETCH(bool, scan_finish);
    QFETCH(bool, crew_box);
    QTemporaryDir dir;
    const QString path = write_file(
        dir, "e.tqr.json",
        QByteArray::fromStdString(stored_event(trial_on, scan_closed, trial_closed).dump()));
    MainWindow w;
    w.show();
    w.open_db_file(path);
    QCOMPARE(w.tabs->currentIndex(), tab);
    QCOMPARE(w.trial_finished, trial_closed);
    QCOMPARE(w.page_scan->scan_input->isEnabled(), scan_input);
    QCOMPARE(w.page_scan->finish_btn->isEnabled(), scan_finish);
    QCOMPARE(w.page_trial->isEnabled(), trial_on);
    if (trial_on)
        QCOMPARE(w.page_trial->team_big->isEnabled(), crew_box);
    QCOMPARE(w.page_scan->scanned_label->text(), QStringLiteral("crew scanned 2"));
    if (tab == TAB_SCAN)
        QVERIFY(QTest::qWaitFor([&] { return w.focusWidget() == w.page_scan->scan_input; }));
}

void tst_open_event::unreadable_file_changes_nothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text that is not JSON") << QByteArray("not an event");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{}");
    QTest::newRow("list at top level") << QByteArray("[]");
    QTest::newRow("teams as a list") << QByteArray(R"({"teams": []})");
    QTest::newRow("team record a number") << QByteArray(R"({"teams": {"7": 1}})");
}

void tst_open_event::unreadable_file_changes_nothing() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString good = write_file(
        dir, "good.tqr.json", QByteArray::fromStdString(stored_event(true, false, false).dump()));
    const QString bad = write_file(dir, "bad.tqr.json", bytes);
    MainWindow w;
    w.open_db_file(good);
    w.tabs->setCurrentIndex(TAB_RANKING);
    const std::string before = w.db->dump();
    w.open_db_file(bad);
    QVERIFY(w.page_scan->meta_box->text().startsWith(QStringLiteral("Errore apertura DB: ")));
    QVERIFY(w.page_scan->meta_box->text().size() > 20);
    QCOMPARE(w.db->dump(), before);
    QCOMPARE(w.db_path, good);
    QCOMPARE(w.tabs->currentIndex(), int(TAB_RANKING));
    QCOMPARE(tq::test::read_all(bad), bytes);
}

void tst_open_event::without_criteria_lock_the_cards_stay_enabled() {
    QTemporaryDir dir;
    json doc = stored_event(false, false, false);
    doc.erase("criteria_locked");
    const QString path = write_file(dir, "old.tqr.json", QByteArray::fromStdString(doc.dump()));
    MainWindow w;
    w.open_db_file(path);
    QVERIFY(w.card_accuracy->isEnabled());
    QVERIFY(w.ok_btn->isEnabled());
    QVERIFY(w.sim_btn->isEnabled());
}

void tst_open_event::without_scan_rules_the_date_field_stays() {
    QTemporaryDir dir;
    json doc = stored_event(false, false, false);
    doc.erase("scan_rules");
    const QString path = write_file(dir, "old.tqr.json", QByteArray::fromStdString(doc.dump()));
    MainWindow w;
    w.header->event_date->setText(QStringLiteral("01/02/03"));
    w.open_db_file(path);
    QCOMPARE(w.header->event_date->text(), QStringLiteral("01/02/03"));
    QCOMPARE(w.header->event_date->property("required").toBool(), true);
}

void tst_open_event::failed_migration_save_stops_after_header() {
    QTemporaryDir dir;
    const QString path = write_file(
        dir, "raduno.tqr.json", QByteArray::fromStdString(stored_event(true, false, false).dump()));
    const QByteArray before = tq::test::read_all(path);
    QVERIFY(QDir(dir.path()).mkdir("raduno.tqr.json.tmp"));
    MainWindow w;
    w.open_db_file(path);
    QVERIFY(w.db.has_value());
    QVERIFY(w.db->at("teams").contains("12")); // migrated in memory
    QCOMPARE(w.header->event_title->text(), QStringLiteral("Raduno"));
    QVERIFY(w.ok_btn->isEnabled()); // the opening stopped before locking the criteria
    QCOMPARE(tq::test::read_all(path), before);
}

void tst_open_event::open_dialog_starts_in_the_event_folder() {
    QTemporaryDir dir;
    const QString path = write_file(
        dir, "raduno.tqr.json", QByteArray::fromStdString(stored_event(true, false, false).dump()));
    MainWindow w;
    w.db_dir = dir.path();
    QString shown_folder;
    tq::test::answer_next_modal([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        QCOMPARE(files->windowTitle(), QStringLiteral("Apri database"));
        shown_folder = files->directory().absolutePath();
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept();
    });
    w.act_open->trigger();
    QCOMPARE(shown_folder, QDir(dir.path()).absolutePath());
    QCOMPARE(w.db_path, path);
}

TQ_TEST_MAIN(tst_open_event)
#include "tst_open_event.moc"

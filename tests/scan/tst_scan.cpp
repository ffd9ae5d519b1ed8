#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria.h"
#include "db/atomic_save.h"
#include "scan/scan_pane.h"
#include "scan/scan_rules.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString EXAMPLE = QStringLiteral("0010911251238161248450054000001830012000000046263");

// A main window holding a freshly created event saved in a temporary folder.
struct Station {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w = std::make_unique<MainWindow>();

    explicit Station(const QString& allowed_date = QStringLiteral("091125")) {
        json criteria = json::object();
        for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
            criteria[key] = {{"enabled", true}, {"weight", 1.0}};
        TrialSetup setup;
        w->db = new_event_document(QStringLiteral("Raduno"), criteria, allowed_date, setup,
                                   QStringLiteral("2025-11-09T08:00:00"));
        w->db_path = dir.filePath(QStringLiteral("raduno.tqr.json"));
        w->db_dir = dir.path();
        save_db_atomic(*w->db, w->db_path);
        w->_enforce_flow_locks();
        w->tabs->setCurrentIndex(TAB_SCAN);
    }

    void scan(const QString& line) {
        w->page_scan->scan_input->setText(line);
        QTest::keyClick(w->page_scan->scan_input, Qt::Key_Return);
    }
    json file() const { return json::parse(tq::test::read_all(w->db_path).toStdString()); }
    QString preview() const { return w->page_scan->meta_box->text(); }
};

} // namespace

class tst_scan : public QObject {
    Q_OBJECT
private slots:
    void accepts_the_example_line();
    void refusals_data();
    void refusals();
    void blank_enter_does_nothing();
    void crew_first_entered_on_trial();
    void count_follows_the_records_between_scans();
    void count_is_kept_not_recounted();
    void event_without_allowed_date_accepts_any_date();
    void older_scores_become_points();
    void failed_save_keeps_crew_in_memory();
    void next_line_typed_during_acceptance_arrives_intact();
    void field_disabled_after_scan_finish();
};

void tst_scan::accepts_the_example_line() {
    Station s;
    s.scan(EXAMPLE);
    QCOMPARE(s.preview(), EXAMPLE);
    QVERIFY(s.w->page_scan->scan_input->text().isEmpty());
    QCOMPARE(s.w->header->counter->text(), QStringLiteral("001"));
    QCOMPARE(s.w->page_scan->scanned_label->text(), QStringLiteral("crew scanned 1"));
    QVERIFY(s.w->page_scan->finish_btn->isEnabled());
    QCOMPARE(s.w->scan_count, 1);
    const json saved = s.file();
    QCOMPARE(saved["scan_count"].get<int>(), 1);
    const json& crew = saved["teams"]["1"];
    QCOMPARE(crew["meta"]["P_extra"].get<int>(), 183);
    QCOMPARE(QString::fromStdString(crew["trial"].dump()),
             QStringLiteral(R"({"states":[0,0,0,0,0,0,0,0,0],"points":[0,0,0,0,0,0,0,0,0]})"));
    QCOMPARE(crew["scanned_at"].get<std::string>().size(), size_t(19));
    QStringList keys;
    for (const auto& [key, value] : crew.items())
        keys << QString::fromStdString(key);
    QCOMPARE(keys, QStringList({"meta", "trial", "scanned_at"}));
}

void tst_scan::refusals_data() {
    QTest::addColumn<QString>("event_date");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<int>("count");
    QTest::newRow("same line again") << "091125" << EXAMPLE << "TEAM 1 già scansionato" << 1;
    QTest::newRow("delimited form, team 1") << "091125"
                                            << "1,091125,123816,124845,54,0,183,12,0,46,263"
                                            << "TEAM 1 già scansionato" << 1;
    QTest::newRow("wrong date") << "101125" << EXAMPLE
                                << "DATA NON VALIDA (091125 ≠ 101125) — QR rifiutato" << 0;
    QTest::newRow("one character short")
        << "091125" << EXAMPLE.left(48) << "ERRORE: META incompleto: attesi 49 char, ricevuti 48"
        << 1;
}

void tst_scan::refusals() {
    QFETCH(QString, event_date);
    QFETCH(QString, line);
    QFETCH(QString, preview);
    QFETCH(int, count);
    Station s(event_date);
    if (event_date == u"091125")
        s.scan(EXAMPLE);
    const QByteArray before = tq::test::read_all(s.w->db_path);
    const std::string doc_before = s.w->db->dump();
    s.scan(line);
    QCOMPARE(s.preview(), preview);
    QCOMPARE(s.w->scan_count, count);
    QCOMPARE(s.w->header->counter->text(), QStringLiteral("%1").arg(count, 3, 10, QChar(u'0')));
    QCOMPARE(tq::test::read_all(s.w->db_path), before);
    QCOMPARE(s.w->db->dump(), doc_before);
}

void tst_scan::blank_enter_does_nothing() {
    Station s;
    s.w->page_scan->meta_box->setText(QStringLiteral("earlier"));
    s.scan(QStringLiteral("   "));
    QCOMPARE(s.preview(), QStringLiteral("earlier"));
    QCOMPARE(s.w->page_scan->scan_input->text(), QStringLiteral("   "));
    QCOMPARE(s.w->scan_count, 0);
}

void tst_scan::crew_first_entered_on_trial() {
    Station s;
    (*s.w->db)["teams"]["1"] = {
        {"trial",
         {{"states", {1, 0, 0, 0, 0, 0, 0, 0, 0}}, {"points", {100, 0, 0, 0, 0, 0, 0, 0, 0}}}}};
    s.scan(EXAMPLE);
    QCOMPARE(s.w->scan_count, 1);
    const json crew = s.file()["teams"]["1"];
    QCOMPARE(crew["trial"]["points"][0].get<int>(), 100);
    QStringList keys;
    for (const auto& [key, value] : crew.items())
        keys << QString::fromStdString(key);
    QCOMPARE(keys, QStringList({"trial", "meta", "scanned_at"}));
}

// The count is the number of crews with a scan time, also when the stored count was wrong
// and when a crew typed on the TRIAL page adds a record between two scans.
void tst_scan::count_follows_the_records_between_scans() {
    Station s;
    (*s.w->db)["teams"]["40"] = {{"scanned_at", "2025-11-09T08:30:00"}};
    (*s.w->db)["scan_count"] = 9;
    s.scan(QStringLiteral("7,091125,123816,124845,54,0,183,12,0,46,263"));
    QCOMPARE(s.w->scan_count, 2);
    (*s.w->db)["teams"]["8"] = {{"trial", {{"states", nine_zeros()}, {"points", nine_zeros()}}}};
    s.scan(QStringLiteral("9,091125,123816,124845,54,0,183,12,0,46,263"));
    QCOMPARE(s.w->scan_count, 3);
    s.scan(QStringLiteral("8,091125,123816,124845,54,0,183,12,0,46,263"));
    QCOMPARE(s.w->scan_count, 4);
    QCOMPARE(s.file()["scan_count"].get<int>(), 4);
    QCOMPARE(s.w->header->counter->text(), QStringLiteral("004"));

    // Another event taken over: its crews are counted afresh.
    s.w->reset_new_event();
    Station other;
    other.scan(QStringLiteral("5,091125,123816,124845,54,0,183,12,0,46,263"));
    QCOMPARE(other.w->scan_count, 1);
}

// Between scans of one document the count is carried, not taken again from every record.
void tst_scan::count_is_kept_not_recounted() {
    json doc =
        new_event_document(QStringLiteral("Raduno"), json::object(), QStringLiteral("091125"),
                           TrialSetup{}, QStringLiteral("2025-11-09T08:00:00"));
    ScanTally tally;
    QVERIFY(accept_scan(doc, QStringLiteral("1,091125,123816,124845,54,0,183,12,0,46,263"),
                        QStringLiteral("2025-11-09T09:00:00"), tally)
                .ok());
    QCOMPARE(tally.scanned, 1);
    QCOMPARE(tally.teams, std::size_t(1));
    tally.scanned = 40; // carried as it is while the records stay as many
    QVERIFY(accept_scan(doc, QStringLiteral("2,091125,123816,124845,54,0,183,12,0,46,263"),
                        QStringLiteral("2025-11-09T09:00:01"), tally)
                .ok());
    QCOMPARE(doc["scan_count"].get<int>(), 41);
    QCOMPARE(tally.teams, std::size_t(2));
    // Refused: nothing changes.
    QVERIFY(!accept_scan(doc, QStringLiteral("2,091125,123816,124845,54,0,183,12,0,46,263"),
                         QStringLiteral("2025-11-09T09:00:02"), tally)
                 .ok());
    QCOMPARE(doc["scan_count"].get<int>(), 41);
    // A record added elsewhere: counted afresh.
    doc["teams"]["3"] = json::object();
    QVERIFY(accept_scan(doc, QStringLiteral("4,091125,123816,124845,54,0,183,12,0,46,263"),
                        QStringLiteral("2025-11-09T09:00:03"), tally)
                .ok());
    QCOMPARE(doc["scan_count"].get<int>(), 3);
}

void tst_scan::event_without_allowed_date_accepts_any_date() {
    Station s;
    s.w->db->erase("scan_rules");
    s.scan(QStringLiteral("7,311299,123816,124845,54,0,183,12,0,46,263"));
    QCOMPARE(s.w->scan_count, 1);
    QVERIFY(s.file()["teams"].contains("7"));
}

void tst_scan::older_scores_become_points() {
    Station s;
    (*s.w->db)["teams"]["1"] = {{"trial", {{"scores", {10, 0, 0}}}}};
    s.scan(EXAMPLE);
    const json trial = s.file()["teams"]["1"]["trial"];
    QVERIFY(!trial.contains("scores"));
    QCOMPARE(QString::fromStdString(trial["points"].dump()), QStringLiteral("[10,0,0]"));
}

void tst_scan::failed_save_keeps_crew_in_memory() {
    Station s;
    const QString blocker = s.w->db_path + QStringLiteral(".tmp");
    QVERIFY(QDir().mkdir(blocker)); // the event file cannot be written now
    s.scan(EXAMPLE);
    QVERIFY(s.w->db->at("teams").contains("1"));
    QCOMPARE(s.w->header->counter->text(), QStringLiteral("000")); // the operation stopped
    QVERIFY(!s.file()["teams"].contains("1"));
    s.scan(EXAMPLE);
    QCOMPARE(s.preview(), QStringLiteral("TEAM 1 già scansionato"));

    QVERIFY(QDir().rmdir(blocker));
    s.scan(QStringLiteral("2,091125,123816,124845,54,0,183,12,0,46,263"));
    const json saved = s.file();
    QVERIFY(saved["teams"].contains("1"));
    QVERIFY(saved["teams"].contains("2"));
    QCOMPARE(saved["scan_count"].get<int>(), 2);
    QCOMPARE(s.w->header->counter->text(), QStringLiteral("002"));
}

void tst_scan::next_line_typed_during_acceptance_arrives_intact() {
    Station s;
    QLineEdit* field = s.w->page_scan->scan_input;
    s.w->show();
    field->setFocus();
    const QString next = QStringLiteral("2,091125,123816,124845,54,0,183,12,0,46,263");
    auto accept = s.w->page_scan->on_scan_cb;
    s.w->page_scan->on_scan_cb = [&](const QString& line) {
        // The scanner keeps typing while the first crew is saved.
        for (QChar c : next)
            QCoreApplication::postEvent(
                field, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)));
        accept(line);
    };
    s.scan(EXAMPLE);
    QCoreApplication::processEvents();
    QCOMPARE(field->text(), next);
    QCOMPARE(s.w->scan_count, 1);
}

void tst_scan::field_disabled_after_scan_finish() {
    Station s;
    s.scan(EXAMPLE);
    s.w->page_scan->finish_btn->click();
    QVERIFY(!s.w->page_scan->scan_input->isEnabled());
    QVERIFY(!s.w->page_scan->finish_btn->isEnabled());
}

TQ_TEST_MAIN(tst_scan)
#include "tst_scan.moc"

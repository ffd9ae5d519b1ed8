/*
 * Feeds crew lines to a real main window and checks what becomes of them in the document, the
 * event file, the counter, the preview box and the banner. A line enters through the SCAN field
 * and Return, straight through the window's on_scan, or as fast keys aimed at another field, which
 * the scanner router picks out; an accepted one changes the session's document and is then saved.
 * The tally is also tested on a bare document, without a window. Tests build their own event in a
 * temporary folder and share no state. Where an action opens a modal box, its answer has to be set
 * up first, because the action blocks until the box closes.
 */
#include "app/banner.h"
#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria.h"
#include "criteria/criteria_widgets.h"
#include "db/atomic_save.h"
#include "scan/scan_pane.h"
#include "scan/scan_rules.h"
#include "scan/scanner_router.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"
#include "trial/trial_page.h"
#include "trial/trial_widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <memory>

namespace {

// Fixed-width line of 49 characters: team 001, then date 091125, then the remaining fields. The
// delimited lines below that start with 1,091125 carry the same values separated by commas, with
// the leading zeros of the numbers dropped.
const QString EXAMPLE = QStringLiteral("0010911251238161248450054000001830012000000046263");

// A main window holding a freshly created event saved in a temporary folder.
struct Station {
    // Declared before the window, so it is destroyed after it, and the folder still exists while
    // the window shuts down.
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w = std::make_unique<MainWindow>();

    // `older`, when given, changes the document before it is opened, as a file written by an
    // older station or by hand would hold it.
    explicit Station(const QString& allowed_date = QStringLiteral("091125"),
                     const std::function<void(json&)>& older = {}) {
        json criteria = json::object();
        for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
            criteria[key] = {{"enabled", true}, {"weight", 1.0}};
        TrialSetup setup;
        json doc = new_event_document(QStringLiteral("Raduno"), criteria, allowed_date, setup,
                                      QStringLiteral("2025-11-09T08:00:00"));
        // Runs on the document before it is written and opened, so what it changes passes through
        // the normal opening.
        if (older)
            older(doc);
        // QVERIFY would merely return from the constructor and let the test go on with a window
        // that has no event, so the run is stopped instead.
        if (!tq::test::open_event(*w, doc, dir.filePath(QStringLiteral("raduno.tqr.json"))))
            qFatal("the test's event does not open");
        w->tabs->setCurrentIndex(TAB_SCAN);
    }

    // The text is put into the field in one go and just the Return is a key press, so the timing
    // between characters plays no part here.
    void scan(const QString& line) {
        w->page_scan->scan_input->setText(line);
        QTest::keyClick(w->page_scan->scan_input, Qt::Key_Return);
    }
    // Read from disk at each call, so it tells what was saved and not what the window holds in
    // memory. The path is the session's, and a file that is not valid JSON throws.
    json file() const { return json::parse(tq::test::read_all(w->session().path()).toStdString()); }
    QString preview() const { return w->page_scan->meta_box->text(); }
    QString banner() const { return w->scan_banner->text(); }
    // The banner's kind as text: "ok", "refused" or "notice". Tests check it beside the wording,
    // because an accepted crew that could not be saved also counts as "refused".
    QString banner_outcome() const { return w->scan_banner->property("outcome").toString(); }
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
    void failed_save_is_shown_and_nothing_lost_data();
    void failed_save_is_shown_and_nothing_lost();
    void closing_with_unsaved_crews_saves_elsewhere();
    void save_status_follows_the_event();
    void banner_shows_every_outcome_over_the_current_tab_data();
    void banner_shows_every_outcome_over_the_current_tab();
    void refusal_stays_until_it_is_seen();
    void open_refusal_is_shown_where_the_operator_is();
    void closed_scan_refuses_a_held_line();
    void scanner_lines_reach_scan_from_another_field();
    void keys_typed_by_hand_reach_their_field();
    void line_ends_data();
    void line_ends();
    void next_line_typed_during_acceptance_arrives_intact();
    void field_disabled_after_scan_finish();
};

void tst_scan::accepts_the_example_line() {
    Station s;
    s.scan(EXAMPLE);
    QCOMPARE(s.preview(), EXAMPLE);
    // The field is emptied after an accepted line, ready for the next one.
    QVERIFY(s.w->page_scan->scan_input->text().isEmpty());
    QCOMPARE(s.w->header->counter->text(), QStringLiteral("001"));
    QCOMPARE(s.w->page_scan->scanned_label->text(), QStringLiteral("crew scanned 1"));
    QVERIFY(s.w->page_scan->finish_btn->isEnabled());
    QCOMPARE(s.w->session().scan_count(), 1);
    const json saved = s.file();
    QCOMPARE(saved["scan_count"].get<int>(), 1);
    // Team 001 is stored under "1": the key has no leading zeros, which is what lets both forms of
    // a line name the same crew.
    const json& crew = saved["teams"]["1"];
    QCOMPARE(crew["meta"]["P_extra"].get<int>(), 183);
    // A crew new to the event gets a blank trial, with nine states and nine points under the
    // default setup.
    QCOMPARE(QString::fromStdString(crew["trial"].dump()),
             QStringLiteral(R"({"states":[0,0,0,0,0,0,0,0,0],"points":[0,0,0,0,0,0,0,0,0]})"));
    // The length of a time such as 2025-11-09T08:00:00.
    QCOMPARE(crew["scanned_at"].get<std::string>().size(), size_t(19));
    QStringList keys;
    for (const auto& [key, value] : crew.items())
        keys << QString::fromStdString(key);
    // The key order is part of the file format being checked, so a record rebuilt in another order
    // fails here.
    QCOMPARE(keys, QStringList({"meta", "trial", "scanned_at"}));
}

void tst_scan::refusals_data() {
    QTest::addColumn<QString>("event_date");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("preview");
    // The count expected after the refusal: 1 where the example was accepted beforehand, 0 where
    // the event's date keeps it out.
    QTest::addColumn<int>("count");
    QTest::newRow("same line again") << "091125" << EXAMPLE << "TEAM 1 già scansionato" << 1;
    // The duplicate is recognised by team and not by text, so the delimited form of an accepted
    // fixed-width line is refused as well.
    QTest::newRow("delimited form, team 1") << "091125"
                                            << "1,091125,123816,124845,54,0,183,12,0,46,263"
                                            << "TEAM 1 già scansionato" << 1;
    // The event allows 101125 and the line says 091125; the message names the line's date first.
    QTest::newRow("wrong date") << "101125" << EXAMPLE
                                << "TEAM 1: DATA NON VALIDA (091125 ≠ 101125) — QR rifiutato" << 0;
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
    // The example is scanned beforehand just where its date is allowed. In the wrong-date row it
    // is itself the line under test.
    if (event_date == u"091125")
        s.scan(EXAMPLE);
    const QByteArray before = tq::test::read_all(s.w->session().path());
    const std::string doc_before = s.w->session().document()->dump();
    s.scan(line);
    QCOMPARE(s.preview(), preview);
    QCOMPARE(s.w->session().scan_count(), count);
    QCOMPARE(s.w->header->counter->text(), QStringLiteral("%1").arg(count, 3, 10, QChar(u'0')));
    // Compared as bytes, so even a save of unchanged content with another layout would be noticed.
    QCOMPARE(tq::test::read_all(s.w->session().path()), before);
    QCOMPARE(s.w->session().document()->dump(), doc_before);
}

void tst_scan::blank_enter_does_nothing() {
    Station s;
    s.w->page_scan->meta_box->setText(QStringLiteral("earlier"));
    s.scan(QStringLiteral("   "));
    QCOMPARE(s.preview(), QStringLiteral("earlier"));
    // A blank line is ignored and not refused: the spaces stay in the field and the preview keeps
    // its earlier text.
    QCOMPARE(s.w->page_scan->scan_input->text(), QStringLiteral("   "));
    QCOMPARE(s.w->session().scan_count(), 0);
}

void tst_scan::crew_first_entered_on_trial() {
    Station s(QStringLiteral("091125"), [](json& doc) {
        // A record without meta or scan time, as a crew entered on TRIAL before its scan has. Its
        // presence under "teams" must not make the scan a duplicate.
        doc["teams"]["1"] = {
            {"trial",
             {{"states", {1, 0, 0, 0, 0, 0, 0, 0, 0}}, {"points", {100, 0, 0, 0, 0, 0, 0, 0, 0}}}}};
    });
    s.scan(EXAMPLE);
    QCOMPARE(s.w->session().scan_count(), 1);
    const json crew = s.file()["teams"]["1"];
    // The 100 points given before the scan survive it.
    QCOMPARE(crew["trial"]["points"][0].get<int>(), 100);
    QStringList keys;
    for (const auto& [key, value] : crew.items())
        keys << QString::fromStdString(key);
    // The scan adds its keys after the existing "trial", which shows that the record was extended
    // and not replaced.
    QCOMPARE(keys, QStringList({"trial", "meta", "scanned_at"}));
}

// The count is the number of crews with a scan time, also when the stored count was wrong
// and when a crew typed on the TRIAL page adds a record between two scans.
void tst_scan::count_follows_the_records_between_scans() {
    Station s(QStringLiteral("091125"), [](json& doc) {
        // Crew 40 counts by its scan time alone, though it has no meta. The stored count of 9 is
        // deliberately wrong.
        doc["teams"]["40"] = {{"scanned_at", "2025-11-09T08:30:00"}};
        doc["scan_count"] = 9;
    });
    s.scan(QStringLiteral("7,091125,123816,124845,54,0,183,12,0,46,263"));
    // Crews 40 and 7 make 2. Carrying on from the stored 9 would have given 10.
    QCOMPARE(s.w->session().scan_count(), 2);
    s.w->on_trial_team_change(QStringLiteral("8"));
    QVERIFY(s.w->session().document()->at("teams").contains("8"));
    s.scan(QStringLiteral("9,091125,123816,124845,54,0,183,12,0,46,263"));
    // Crews 40, 7 and 9 have a scan time; crew 8 has a record but was not scanned, so four records
    // give a count of 3.
    QCOMPARE(s.w->session().scan_count(), 3);
    s.scan(QStringLiteral("8,091125,123816,124845,54,0,183,12,0,46,263"));
    // Scanning crew 8 fills in a record that already exists: the records stay four and the count
    // rises to 4.
    QCOMPARE(s.w->session().scan_count(), 4);
    QCOMPARE(s.file()["scan_count"].get<int>(), 4);
    QCOMPARE(s.w->header->counter->text(), QStringLiteral("004"));

    // Another event taken over: its crews are counted afresh.
    s.w->reset_new_event();
    Station other;
    other.scan(QStringLiteral("5,091125,123816,124845,54,0,183,12,0,46,263"));
    QCOMPARE(other.w->session().scan_count(), 1);
}

// Between scans of one document the count is carried, not taken again from every record.
void tst_scan::count_is_kept_not_recounted() {
    json doc =
        new_event_document(QStringLiteral("Raduno"), json::object(), QStringLiteral("091125"),
                           TrialSetup{}, QStringLiteral("2025-11-09T08:00:00"));
    // Starts empty and is passed to the calls in turn. It remembers the scanned crews and the
    // number of records at the last acceptance.
    ScanTally tally;
    QVERIFY(accept_scan(doc, QStringLiteral("1,091125,123816,124845,54,0,183,12,0,46,263"),
                        QStringLiteral("2025-11-09T09:00:00"), tally)
                .ok());
    QCOMPARE(tally.scanned, 1);
    QCOMPARE(tally.teams, std::size_t(1));
    // A wrong figure is planted to tell the two ways of counting apart: carried on it gives 41 at
    // the next scan, counted afresh it would give 2.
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
    // The tally remembers two records and the document now has three, so the mismatch forces a
    // recount. Crews 1, 2 and 4 have a scan time and crew 3 has none, which gives 3 and drops the
    // planted 40.
    QVERIFY(accept_scan(doc, QStringLiteral("4,091125,123816,124845,54,0,183,12,0,46,263"),
                        QStringLiteral("2025-11-09T09:00:03"), tally)
                .ok());
    QCOMPARE(doc["scan_count"].get<int>(), 3);
}

void tst_scan::event_without_allowed_date_accepts_any_date() {
    // The whole "scan_rules" entry is removed, so there is no date to compare with, and a line
    // dated 311299 passes.
    Station s(QStringLiteral("091125"), [](json& doc) { doc.erase("scan_rules"); });
    s.scan(QStringLiteral("7,311299,123816,124845,54,0,183,12,0,46,263"));
    QCOMPARE(s.w->session().scan_count(), 1);
    QVERIFY(s.file()["teams"].contains("7"));
}

void tst_scan::older_scores_become_points() {
    Station s(QStringLiteral("091125"), [](json& doc) {
        // The older form of a trial: a "scores" list and no states or points.
        doc["teams"]["1"] = {{"trial", {{"scores", {10, 0, 0}}}}};
    });
    s.scan(EXAMPLE);
    const json trial = s.file()["teams"]["1"]["trial"];
    QVERIFY(!trial.contains("scores"));
    // The values move over as they are: three scores become three points, without being filled up
    // to nine.
    QCOMPARE(QString::fromStdString(trial["points"].dump()), QStringLiteral("[10,0,0]"));
}

void tst_scan::failed_save_is_shown_and_nothing_lost_data() {
    QTest::addColumn<bool>("read_only_folder"); // else: the temporary file's name is taken
    QTest::newRow("read-only folder") << true;
    QTest::newRow("temporary name taken") << false;
}

// A crew accepted while the file cannot be written is shown as accepted but not saved, is
// written by the next good save, and closing the window asks before it is lost.
void tst_scan::failed_save_is_shown_and_nothing_lost() {
    QFETCH(bool, read_only_folder);
    // The skip covers the permissions row alone; the row with the taken name works for the
    // superuser too.
    if (read_only_folder && ::geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    Station s;
    QLabel* status = s.w->findChild<QLabel*>(QStringLiteral("saveStatus"));
    QVERIFY(status);
    // The path a save writes to before it replaces the event file. A folder standing there keeps
    // the temporary file from being created, while the event file itself stays readable.
    const QString blocker = temporary_name(s.w->session().path());
    // Kept so that the same permissions can be put back before the save that has to succeed.
    const auto writable = QFile::permissions(s.dir.path());
    // Read and execute without write: the files inside can still be listed and read, but none can
    // be created or renamed.
    if (read_only_folder)
        QVERIFY(QFile::setPermissions(s.dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    else
        QVERIFY(QDir().mkdir(blocker));

    s.scan(EXAMPLE);
    QVERIFY(s.w->session().document()->at("teams").contains("1"));
    QCOMPARE(s.banner(), QStringLiteral("TEAM 1 NON SALVATO"));
    // An accepted crew that is not on disk gets the outcome of a refusal, although it is in the
    // document and counted.
    QCOMPARE(s.banner_outcome(), QStringLiteral("refused"));
    QVERIFY2(status->text().startsWith(QStringLiteral("NON SALVATO: ")),
             qPrintable(status->text()));
    QVERIFY(status->text().size() > QStringLiteral("NON SALVATO: ").size());
    QVERIFY(status->property("failed").toBool());
    QCOMPARE(s.w->header->counter->text(), QStringLiteral("001"));
    QCOMPARE(s.w->page_scan->scanned_label->text(), QStringLiteral("crew scanned 1"));
    // The file on disk is still the one from before the scan.
    QVERIFY(!s.file()["teams"].contains("1"));
    // Memory decides what a duplicate is, so the unsaved crew is refused on a second scan and
    // there is no need to scan it again.
    s.scan(EXAMPLE);
    QCOMPARE(s.preview(), QStringLiteral("TEAM 1 già scansionato"));

    // Closing asks first; Cancel keeps the window and the event.
    tq::test::SeenBox seen;
    tq::test::answer_next_message_box(QStringLiteral("cancel"), &seen);
    // close() returns false when the window declines to close, which is what Cancel has to lead
    // to.
    QVERIFY(!s.w->close());
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, QStringLiteral("Ci sono dati non salvati. Salvare in un'altra cartella?"));
    QVERIFY(s.w->session().document());

    if (read_only_folder)
        QVERIFY(QFile::setPermissions(s.dir.path(), writable));
    else
        QVERIFY(QDir().rmdir(blocker));
    // A scan of another crew is enough to write both: the save takes the whole document, so crew 1
    // comes along with crew 2.
    s.scan(QStringLiteral("2,091125,123816,124845,54,0,183,12,0,46,263"));
    const json saved = s.file();
    QVERIFY(saved["teams"].contains("1"));
    QVERIFY(saved["teams"].contains("2"));
    QCOMPARE(saved["scan_count"].get<int>(), 2);
    QCOMPARE(s.w->header->counter->text(), QStringLiteral("002"));
    QCOMPARE(s.banner(), QStringLiteral("TEAM 2 OK"));
    static const QRegularExpression saved_at(QStringLiteral("^Salvato \\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY2(saved_at.match(status->text()).hasMatch(), qPrintable(status->text()));
    // The failure mark is cleared together with the text, so the status does not go on looking
    // like an error after a good save.
    QVERIFY(!status->property("failed").toBool());
}

// Save offers "Salva database" and writes the whole event into the folder chosen.
void tst_scan::closing_with_unsaved_crews_saves_elsewhere() {
    Station s;
    // The folder blocks the temporary name in the event's own folder for the whole test, so the
    // data can reach a disk just through the copy.
    QVERIFY(QDir().mkdir(temporary_name(s.w->session().path())));
    s.scan(EXAMPLE);
    QTemporaryDir other;
    const QString target = other.filePath(QStringLiteral("copia.tqr.json"));
    QString dialog_title;
    // Two modal windows follow one another inside a single close(). The handler for the file
    // dialog is set up from within the one for the message box, before the click on Save that
    // leads to it.
    tq::test::answer_next_modal([&](QWidget* box) {
        tq::test::answer_next_modal([&](QWidget* dialog) {
            dialog_title = dialog->windowTitle();
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            // A native dialog is not made of Qt widgets, so the test could not choose a file in
            // it.
            QVERIFY(files->testOption(QFileDialog::DontUseNativeDialog));
            files->selectFile(target);
            // accept() is protected in QFileDialog but public in QDialog; the call through the
            // base class compiles and, being virtual, still runs the file dialog's version.
            static_cast<QDialog*>(files)->accept();
        });
        static_cast<QMessageBox*>(box)->button(QMessageBox::Save)->click();
    });
    // With the copy written the window agrees to close, unlike after Cancel.
    QVERIFY(s.w->close());
    QCOMPARE(dialog_title, QStringLiteral("Salva database"));
    const json copy = json::parse(tq::test::read_all(target).toStdString());
    QVERIFY(copy["teams"].contains("1"));
    QCOMPARE(copy["scan_count"].get<int>(), 1);
}

void tst_scan::save_status_follows_the_event() {
    Station s;
    QLabel* status = s.w->header->save_status;
    s.scan(EXAMPLE);
    QVERIFY(status->text().startsWith(QStringLiteral("Salvato ")));
    s.w->reset_new_event();
    // The time of the last save belongs to the event that was left, so New empties the status.
    QCOMPARE(status->text(), QString());
    criteria_widgets(*s.w).sim_btn->setChecked(true);
    QCOMPARE(status->text(), QStringLiteral("SIM"));
}

void tst_scan::banner_shows_every_outcome_over_the_current_tab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("accepted, SCAN") << int(TAB_SCAN) << EXAMPLE << "TEAM 1 OK"
                                    << "ok";
    // The same line with another page in front: the result has to show there without switching to
    // SCAN.
    QTest::newRow("accepted, RANKING") << int(TAB_RANKING) << EXAMPLE << "TEAM 1 OK"
                                       << "ok";
    // A refusal that begins with "TEAM 1" tells the test to have the example accepted first, so
    // that this line is a duplicate.
    QTest::newRow("duplicate") << int(TAB_SCAN) << "1,091125,123816,124845,54,0,183,12,0,46,263"
                               << "TEAM 1 già scansionato"
                               << "refused";
    QTest::newRow("wrong date") << int(TAB_TRIAL) << "3,101125,123816,124845,54,0,183,12,0,46,263"
                                << "TEAM 3: DATA NON VALIDA (101125 ≠ 091125) — QR rifiutato"
                                << "refused";
    // Four digits do not fit a team number. The delimited form is needed to show it, as the
    // fixed-width one has room for three.
    QTest::newRow("bad team") << int(TAB_SCAN) << "1234,091125,123816,124845,54,0,183,12,0,46,263"
                              << "ERRORE: campo team non valido: '1234'"
                              << "refused";
}

void tst_scan::banner_shows_every_outcome_over_the_current_tab() {
    QFETCH(int, tab);
    QFETCH(QString, line);
    QFETCH(QString, banner);
    QFETCH(QString, outcome);
    Station s;
    // A fixed size, so that the positions compared below come from a known layout.
    s.w->resize(1366, 768);
    s.w->show();
    if (outcome == u"refused" && banner.startsWith(u"TEAM 1"))
        s.w->on_scan(EXAMPLE);
    s.w->tabs->setCurrentIndex(tab);
    QWidget* page = s.w->tabs->currentWidget();
    QList<QPair<QWidget*, QRect>> places;
    // The place of each widget on the page, nested ones included, is noted in window coordinates
    // before the line arrives, to be compared once the banner is up.
    for (QWidget* child : page->findChildren<QWidget*>())
        places.append({child, QRect(child->mapTo(s.w.get(), QPoint(0, 0)), child->size())});
    const QRect page_area(page->mapTo(s.w.get(), QPoint(0, 0)), page->size());
    s.w->on_scan(line);
    QCOMPARE(s.w->tabs->currentIndex(), tab);
    auto* label = s.w->findChild<Banner*>(QStringLiteral("scanBanner"));
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), banner);
    QCOMPARE(label->property("outcome").toString(), outcome);
    // A refusal is repeated in the preview box. An accepted line shows the line itself there, so
    // it is left out of this comparison.
    if (outcome == u"refused")
        QCOMPARE(s.preview(), banner);
    // In the strip between the tab bar and the page: it covers no control of the page, and
    // nothing moved when it appeared.
    const QRect area(label->mapTo(s.w.get(), QPoint(0, 0)), label->size());
    QVERIFY(s.w->rect().contains(area));
    const QWidget* bar = s.w->tabs->tabBar();
    // The last pixel row of the tab bar is its height minus 1; the banner has to begin below it.
    QVERIFY(area.top() > bar->mapTo(s.w.get(), QPoint(0, bar->height() - 1)).y());
    QVERIFY2(area.bottom() < page_area.top(),
             qPrintable(QStringLiteral("%1 %2").arg(area.bottom()).arg(page_area.top())));
    QVERIFY(area.height() >= 30);
    QCOMPARE(QRect(page->mapTo(s.w.get(), QPoint(0, 0)), page->size()), page_area);
    for (const auto& [child, place] : places)
        QCOMPARE(QRect(child->mapTo(s.w.get(), QPoint(0, 0)), child->size()), place);
    const QImage shot = s.w->grab().toImage();
    // Sampled 8 pixels below the banner's top edge, away from mid-height where a letter could be
    // hit. Window coordinates serve as image coordinates, which holds at a device pixel ratio of
    // 1.
    const QColor seen = shot.pixelColor(area.center().x(), area.top() + 8);
    QCOMPARE(seen, outcome == u"ok" ? QColor("#1db954") : QColor("#d0021b"));
    // A green line goes by itself after 3 s; a red one stays until it is dealt with.
    QCOMPARE(label->hide_timer().interval(), 3000);
    QCOMPARE(label->hide_timer().isActive(), outcome == u"ok");
    // One row waits for the timer to run out for real; for the others the interval and the running
    // state are enough, which spares three seconds apiece.
    if (QTest::currentDataTag() == QLatin1String("accepted, SCAN"))
        QTRY_VERIFY_WITH_TIMEOUT(!label->isVisible(), 5000);
}

// A refusal stays up until the next accepted line, a click, New or a good Open; a notice
// never takes its place.
void tst_scan::refusal_stays_until_it_is_seen() {
    Station s;
    s.w->resize(1366, 768);
    s.w->show();
    Banner* banner = s.w->scan_banner;
    s.w->on_scan(QStringLiteral("3,101125,123816,124845,54,0,183,12,0,46,263"));
    const QString refusal =
        QStringLiteral("TEAM 3: DATA NON VALIDA (101125 ≠ 091125) — QR rifiutato");
    QCOMPARE(banner->text(), refusal);
    // A stopped timer is what makes the refusal stay: nothing will hide it unasked.
    QVERIFY(!banner->hide_timer().isActive());
    // A notice arriving during a refusal is dropped. Both text and outcome are checked, since a
    // changed colour would mislead as much as a changed text.
    s.w->show_banner(BannerKind::notice, QStringLiteral("PDF salvato: x.pdf"));
    QCOMPARE(banner->text(), refusal);
    QCOMPARE(banner->property("outcome").toString(), QStringLiteral("refused"));
    // The next accepted line takes its place.
    s.w->on_scan(EXAMPLE);
    QCOMPARE(banner->text(), QStringLiteral("TEAM 1 OK"));
    QVERIFY(banner->hide_timer().isActive());
    // A notice replaces a green line.
    s.w->show_banner(BannerKind::notice, QStringLiteral("PDF salvato: x.pdf"));
    QCOMPARE(banner->text(), QStringLiteral("PDF salvato: x.pdf"));
    QCOMPARE(banner->property("outcome").toString(), QStringLiteral("notice"));
    // A click takes a refusal down.
    s.w->on_scan(EXAMPLE);
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->text(), QStringLiteral("TEAM 1 già scansionato"));
    // The click goes to the banner itself, and hiding takes effect at once, without a timer.
    QTest::mouseClick(banner, Qt::LeftButton);
    QVERIFY(!banner->isVisible());
    // New takes it down.
    s.w->on_scan(EXAMPLE);
    QVERIFY(banner->isVisible());
    s.w->reset_new_event();
    QVERIFY(!banner->isVisible());
}

// An event that cannot be opened is reported over any tab and in the preview box; a later
// good Open clears both.
void tst_scan::open_refusal_is_shown_where_the_operator_is() {
    Station s;
    s.w->resize(1366, 768);
    s.w->show();
    s.scan(EXAMPLE);
    s.w->tabs->setCurrentIndex(TAB_RANKING);
    const QString broken = s.dir.filePath(QStringLiteral("broken.tqr.json"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    // Closed before the window opens it, so the bytes have left QFile's buffer and the parser sees
    // the broken text, not an empty file.
    file.close();
    s.w->open_db_file(broken);
    QVERIFY(s.w->scan_banner->isVisible());
    QVERIFY2(s.w->scan_banner->text().startsWith(QStringLiteral("Errore apertura DB: ")),
             qPrintable(s.w->scan_banner->text()));
    QCOMPARE(s.w->scan_banner->property("outcome").toString(), QStringLiteral("refused"));
    // The same text stands in the banner and in the preview box, so the reason can still be read
    // on SCAN.
    QCOMPARE(s.preview(), s.w->scan_banner->text());
    QCOMPARE(s.w->tabs->currentIndex(), int(TAB_RANKING));
    // The session's path is still that of the good event, so this reopens the event that the
    // failed open left in place.
    s.w->open_db_file(s.w->session().path());
    QVERIFY(!s.w->scan_banner->isVisible());
    QCOMPARE(s.preview(), QString());
}

void tst_scan::closed_scan_refuses_a_held_line() {
    Station s;
    s.scan(EXAMPLE);
    tq::test::answer_next_message_box(QStringLiteral("Yes")); // "Chiudere la SCAN?"
    s.w->page_scan->finish_btn->click();
    QVERIFY(!s.w->page_scan->finish_btn->isEnabled());
    // Handed straight to the window, as the field is disabled by now. It stands for a line that
    // was already on its way when SCAN was closed, so the refusal cannot rely on the disabled
    // field.
    s.w->on_scan(QStringLiteral("2,091125,123816,124845,54,0,183,12,0,46,263"));
    QCOMPARE(s.preview(), QStringLiteral("SCAN chiuso — QR rifiutato"));
    QCOMPARE(s.banner(), QStringLiteral("SCAN chiuso — QR rifiutato"));
    QVERIFY(!s.w->session().document()->at("teams").contains("2"));
}

// With the focus in the TRIAL crew box, a fast run ended by Enter is a scanned line: it is
// accepted and the crew box gets none of it.
void tst_scan::scanner_lines_reach_scan_from_another_field() {
    Station s;
    s.w->show();
    // The two limits that tell a scanner from a hand: at most 30 ms between keys, and at least 10
    // characters before the Enter.
    QCOMPARE(s.w->scanner_router->gap_ms(), 30);
    QCOMPARE(s.w->scanner_router->min_chars(), 10);
    s.w->tabs->setCurrentIndex(TAB_TRIAL);
    QLineEdit* crew_box = trial_widgets(*s.w).team_big;
    // The keys are sent without a delay, so their gaps stay under the limit, and the 49 characters
    // are well above the minimum.
    QTest::keyClicks(crew_box, EXAMPLE);
    QTest::keyClick(crew_box, Qt::Key_Return);
    QCOMPARE(s.w->session().scan_count(), 1);
    QCOMPARE(s.preview(), EXAMPLE);
    QCOMPARE(s.banner(), QStringLiteral("TEAM 1 OK"));
    QCOMPARE(s.w->tabs->currentIndex(), int(TAB_TRIAL));
    // The router holds the characters back until it knows what they are, so the crew box does not
    // show a scanned line even in part.
    QCOMPARE(crew_box->text(), QString());
    QVERIFY(s.w->page_scan->scan_input->text().isEmpty());
    // What does not parse is refused as on SCAN.
    QTest::keyClicks(crew_box, QStringLiteral("1234567890123"));
    QTest::keyClick(crew_box, Qt::Key_Return);
    QCOMPARE(s.preview(), QStringLiteral("ERRORE: META incompleto: attesi 49 char, ricevuti 13"));
    QCOMPARE(crew_box->text(), QString());
}

// A run shorter than a META line is the operator's: it reaches the field, at most a moment
// late, before the key that ended it.
void tst_scan::keys_typed_by_hand_reach_their_field() {
    Station s;
    s.w->show();
    s.w->tabs->setCurrentIndex(TAB_TRIAL);
    QLineEdit* crew_box = trial_widgets(*s.w).team_big;
    QTest::keyClicks(crew_box, QStringLiteral("12"));
    // The digits are held until the gap has passed, so the check waits for them instead of
    // comparing at once.
    QTRY_COMPARE(crew_box->text(), QStringLiteral("12"));
    QTest::keyClicks(crew_box, QStringLiteral("3"));
    // The held 3 has to go in first: 12 becomes 123 and Backspace takes it back to 12. Had
    // Backspace overtaken it, the box would read 13.
    QTest::keyClick(crew_box, Qt::Key_Backspace); // a key that is not text goes after them
    QCOMPARE(crew_box->text(), QStringLiteral("12"));
    QCOMPARE(s.w->session().scan_count(), 0);
}

void tst_scan::line_ends_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r";
    // A line end that arrives as text without a known key, so a check of the key code alone would
    // miss it.
    QTest::newRow("LF as text") << int(Qt::Key_unknown) << "\n";
    // Ctrl+J is the control character LF, which is how some keyboards and scanners send a line
    // feed.
    QTest::newRow("Ctrl+J") << int(Qt::Key_J) << "\n";
    QTest::newRow("CR as text") << int(Qt::Key_unknown) << "\r";
}

void tst_scan::line_ends() {
    QFETCH(int, key);
    QFETCH(QString, text);
    Station s;
    s.w->page_scan->scan_input->setText(EXAMPLE);
    QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_J ? Qt::ControlModifier : Qt::NoModifier,
                    text);
    // Delivered at once and straight to the field. sendEvent does not take ownership, so the event
    // can live on the stack.
    QApplication::sendEvent(s.w->page_scan->scan_input, &press);
    QCOMPARE(s.w->session().scan_count(), 1);
    QVERIFY(s.w->page_scan->scan_input->text().isEmpty());
    // CR LF: the LF after the CR finds an empty field and does nothing.
    QKeyEvent lf(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\n"));
    // The second half of CR LF must not count as another line, nor replace the preview of the
    // accepted one.
    QApplication::sendEvent(s.w->page_scan->scan_input, &lf);
    QCOMPARE(s.w->session().scan_count(), 1);
    QCOMPARE(s.preview(), EXAMPLE);
}

void tst_scan::next_line_typed_during_acceptance_arrives_intact() {
    Station s;
    QLineEdit* field = s.w->page_scan->scan_input;
    s.w->show();
    field->setFocus();
    const QString next = QStringLiteral("2,091125,123816,124845,54,0,183,12,0,46,263");
    // The window's own handler is kept before it is replaced, so that the wrapper below can pass
    // the line on to it.
    auto accept = s.w->page_scan->on_scan_cb;
    // The keys of the next line are queued before the first one is accepted. If the acceptance ran
    // the event loop, or the field were emptied late, characters of the second line would be lost,
    // and the comparison below would show it.
    s.w->page_scan->on_scan_cb = [&](const QString& line) {
        // The scanner keeps typing while the first crew is saved.
        for (QChar c : next)
            QCoreApplication::postEvent(
                field, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)));
        accept(line);
    };
    s.scan(EXAMPLE);
    // Too short for a scanned line, it reaches the field as typed once the keys stop.
    QTRY_COMPARE(field->text(), next);
    // The second line has no Enter yet, so it waits in the field and is not counted.
    QCOMPARE(s.w->session().scan_count(), 1);
}

void tst_scan::field_disabled_after_scan_finish() {
    Station s;
    s.scan(EXAMPLE);
    tq::test::answer_next_message_box(QStringLiteral("Yes")); // "Chiudere la SCAN?"
    s.w->page_scan->finish_btn->click();
    // The field and the finish button are both disabled, so neither more lines nor a second
    // closing can be started from the page.
    QVERIFY(!s.w->page_scan->scan_input->isEnabled());
    QVERIFY(!s.w->page_scan->finish_btn->isEnabled());
}

TQ_TEST_MAIN(tst_scan)
#include "tst_scan.moc"

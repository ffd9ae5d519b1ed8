// One whole event driven through the station's own controls, then reopened from its file.

#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "criteria/toggle_card.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/ranking_rows.h"
#include "support/test_env.h"
#include "trial/trial_page.h"
#include "trial/trial_widgets.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// The texts of one ranking row: position, team number, value.
QStringList ranking_row(RankingPage* page, RankingColumnId column, int row) {
    // The call is qualified because this function has the same name: the helper reads one row of a
    // list view, while this one first picks the page's list for the column.
    return tq::test::ranking_row(page->cols.value(column), row);
}

void scan(MainWindow& w, const QString& line) {
    w.page_scan->scan_input->setText(line);
    QTest::keyClick(w.page_scan->scan_input, Qt::Key_Return);
}

// The crew goes in as an operator would enter it: focus on the number field, the text, then
// Return, which submits it.
void enter_crew(MainWindow& w, const QString& crew) {
    trial_widgets(w).team_big->setFocus();
    trial_widgets(w).team_big->setText(crew);
    QTest::keyClick(trial_widgets(w).team_big, Qt::Key_Return);
}

} // namespace

class tst_event_flow : public QObject {
    Q_OBJECT
private slots:
    void whole_event_and_reopening();
    void markup_from_a_meta_line_is_shown_literally();
};

// Each page starts from what the one before it left, and a failed check ends the test at once, so
// steps can't be moved or dropped without changing the numbers expected further down.
void tst_event_flow::whole_event_and_reopening() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    // Held by pointer so that a second window can take the place of the first later in the same
    // test.
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // CRITERIA: title, date, Accuracy and TRIAL with three obstacles.
    w->header->event_title->setText(QStringLiteral("Raduno <b>Test</b>"));
    w->header->event_date->setFocus();
    // The date is typed key by key from position 0 instead of set as text, so the field's own key
    // handling receives the six digits.
    w->header->event_date->setCursorPosition(0);
    QTest::keyClicks(w->header->event_date, QStringLiteral("091125"));
    criteria_widgets(*w).card_accuracy->button->click();
    criteria_widgets(*w).card_trial->button->click();
    // Only the second and third names are clicked, and the setup then reads three obstacles: the
    // first needs no click.
    QTest::mouseClick(criteria_widgets(*w).trial_name_edits[1], Qt::LeftButton);
    QTest::mouseClick(criteria_widgets(*w).trial_name_edits[2], Qt::LeftButton);
    QCOMPARE(w->_criteria_read_trial_setup().n, 3);
    // The answers are arranged before the click, because the dialogs come up while click() is
    // still running.
    tq::test::answer_confirmation_then_save(path);
    criteria_widgets(*w).ok_btn->click();
    QCOMPARE(w->session().path(), path);
    QCOMPARE(w->tabs->currentIndex(), int(TAB_SCAN));

    // SCAN: three crews, one refused twice.
    scan(*w, QStringLiteral("0010911251238161248450054000001830012000000046263"));
    // Crew 7 comes in the comma-separated form, crew 1 came as one run of digits with the team in
    // its first three. The same input field has to accept both.
    scan(*w, QStringLiteral("7,091125,235000,001010,95,0,300,0,60,82,245"));
    scan(*w, QStringLiteral("7,091125,235000,001010,95,0,300,0,60,82,245"));
    QCOMPARE(w->page_scan->meta_box->text(), QStringLiteral("TEAM 7 già scansionato"));
    scan(*w, QStringLiteral("12,091125,093000,102000,120,450,300,40,15,182,245"));
    // Four lines were sent and one was a repeat, so the counter stands at 3, padded to three
    // digits.
    QCOMPARE(w->header->counter->text(), QStringLiteral("003"));
    tq::test::answer_next_message_box(QStringLiteral("Yes")); // "Chiudere la SCAN?"
    w->page_scan->finish_btn->click();
    QCOMPARE(w->tabs->currentIndex(), int(TAB_TRIAL));

    // TRIAL: crew 7 passes obstacle 1 at the first attempt, 2 at the second, fails 3.
    enter_crew(*w, QStringLiteral("7"));
    const TrialWidgets trial = trial_widgets(*w);
    QTest::mouseClick(trial.rows[0].name, Qt::LeftButton);
    // In each attempt's pair, the first button is a miss and the second a pass. Row 0 passes at
    // once for 100, row 1 passes at its second attempt for 60, row 2 misses three times for 0: 160
    // in total.
    trial.rows[0].buttons[0].second->click();
    trial.rows[1].buttons[0].first->click();
    trial.rows[1].buttons[1].second->click();
    for (int attempt = 0; attempt < 3; ++attempt)
        trial.rows[2].buttons[std::size_t(attempt)].first->click();
    QCOMPARE(trial.total_big->text(), QStringLiteral("160"));
    // Checked before the click, since click() on a disabled button does nothing and the test would
    // fail later, further from the cause.
    QVERIFY(trial.ok_team_btn->isEnabled());
    trial.ok_team_btn->click();
    tq::test::answer_next_message_box(QStringLiteral("Yes")); // "Chiudere il TRIAL?"
    trial.finish_trial_btn->click();
    QCOMPARE(w->tabs->currentIndex(), int(TAB_RANKING));

    // RANKING: crew 7 leads the Trial column; titles and numbers are plain text.
    QCOMPARE(ranking_row(w->page_ranking, RankingColumnId::Trial, 0),
             QStringList({"1", "7", "160"}));
    QCOMPARE(ranking_row(w->page_ranking, RankingColumnId::Accuracy, 0),
             QStringList({"1", "1", "237"}));
    // Only the team number, at index 1, is compared, so this check doesn't depend on how the final
    // score is worked out.
    QCOMPARE(ranking_row(w->page_ranking, RankingColumnId::FinalScore, 0).value(1),
             QStringLiteral("7"));

    const json saved = json::parse(tq::test::read_all(path).toStdString());
    QCOMPARE(saved["scan_closed"].get<bool>(), true);
    QCOMPARE(saved["trial_closed"].get<bool>(), true);
    // The stored array has nine places although the event has three obstacles: 100 and 60, then 0
    // for the failed third and for the six places not in use.
    QCOMPARE(QString::fromStdString(saved["teams"]["7"]["trial"]["points"].dump()),
             QStringLiteral("[100,60,0,0,0,0,0,0,0]"));
    QCOMPARE(saved["teams"]["7"]["trial"]["completed"].get<bool>(), true);

    // Closing asks nothing; a new station reopens the event exactly where it was.
    w->close();
    // The new window is built before the assignment destroys the closed one, so both exist for a
    // moment.
    w = std::make_unique<MainWindow>();
    w->show();
    w->open_db_file(path);
    QCOMPARE(w->tabs->currentIndex(), int(TAB_RANKING));
    QCOMPARE(w->header->event_title->text(), QStringLiteral("Raduno <b>Test</b>"));
    QCOMPARE(w->header->counter->text(), QStringLiteral("003"));
    QVERIFY(criteria_widgets(*w).card_trial->button->isChecked());
    QVERIFY(!criteria_widgets(*w).card_trial->isEnabled());
    QCOMPARE(w->_criteria_read_trial_setup().n, 3);
    QVERIFY(!w->page_scan->scan_input->isEnabled());
    // Three crews were scanned, but only crew 7 was entered on TRIAL, hence one row.
    QCOMPARE(rows_of(trial_widgets(*w).scanned_list), 1);
    QCOMPARE(ranking_row(w->page_ranking, RankingColumnId::Trial, 0),
             QStringList({"1", "7", "160"}));
}

void tst_event_flow::markup_from_a_meta_line_is_shown_literally() {
    // Declared before the window, so the folder is removed only after the window is gone.
    QTemporaryDir dir;
    MainWindow w;
    w.show();
    w.header->event_title->setText(QStringLiteral("<img src=x>"));
    w.header->event_date->setFocus();
    w.header->event_date->setCursorPosition(0);
    QTest::keyClicks(w.header->event_date, QStringLiteral("091125"));
    criteria_widgets(w).card_accuracy->button->click();
    tq::test::answer_confirmation_then_save(dir.filePath(QStringLiteral("e.tqr.json")));
    criteria_widgets(w).ok_btn->click();
    // A team field that is not a crew number is refused; its text is quoted as it came.
    scan(w, QStringLiteral("<b>0911251238161248450054000001830012000000046263"));
    QCOMPARE(w.header->counter->text(), QStringLiteral("000"));
    QCOMPARE(w.page_scan->meta_box->text(), QStringLiteral("ERRORE: campo team non valido: '<b>'"));
    // A stored key kept from an older file still shows as plain text.
    json older = *w.session().document();
    // The key is added to a copy, so the document of the open session stays as it was until the
    // copy is opened.
    older["teams"]["<b>"] = {{"meta", {{"team", "<b>"}}}, {"scanned_at", "2025-11-09T09:00:00"}};
    QVERIFY(tq::test::open_event(w, older, dir.filePath(QStringLiteral("older.tqr.json"))));
    w.tabs->setCurrentIndex(TAB_RANKING);
    const QListView* list = w.page_ranking->cols.value(RankingColumnId::Accuracy);
    QVERIFY(list && list->model()->rowCount() == 1);
    const QStringList texts = tq::test::ranking_row(list, 0);
    // contains() looks for a whole cell equal to the text, so an escaped or stripped version of
    // the key would fail here.
    QVERIFY(texts.contains(QStringLiteral("<b>")));
    QCOMPARE(w.header->event_title->text(), QStringLiteral("<img src=x>"));
}

TQ_TEST_MAIN(tst_event_flow)
#include "tst_event_flow.moc"

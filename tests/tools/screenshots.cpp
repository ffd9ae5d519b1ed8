// Walks the station through a short event on a virtual 1920 x 1080 screen and saves a PNG of
// each tab along the way, so the look can be checked without a rally.
//
//   tq-screenshots <output folder>
//
// Everything it writes (settings, the event file) goes to a temporary home.

#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "criteria/toggle_card.h"
#include "ranking/public_screen.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/test_env.h"
#include "trial/trial_page.h"
#include "trial/trial_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

// The stream is built on the first call and shared by every step, and Qt::endl flushes it, so a
// path is printed as soon as its step has finished.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// A 1920 x 1080 screen at 96 dpi for the offscreen platform.
QString write_screen_config(const QString& folder) {
    // Returns the path of the written file, or an empty string when it cannot be opened, which
    // main() treats as fatal. The file is closed as the function returns, before the platform
    // plugin reads it.
    const QString path = QDir(folder).filePath(QStringLiteral("screen.json"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
 "screens": [{"name": "tv", "x": 0, "y": 0, "width": 1920, "height": 1080,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})");
    return path;
}

// Drives one MainWindow through a whole event by its own widgets. It holds the window by
// reference, so the window must outlive it, and the file numbers come from one counter that shot()
// and public_screen() share.
class Walkthrough {
public:
    Walkthrough(MainWindow& w, QString folder) : w(w), folder(std::move(folder)) {}

    void run() {
        // The order matters, because each step works on what the earlier ones left: create_event()
        // confirms the criteria set first, trial() enters crews that scan() read in, and
        // closed_stages() finishes a TRIAL in which crew 12 is still under way.
        criteria();
        simulation();
        create_event();
        scan();
        trial();
        ranking();
        public_screen();
        closed_stages();
        export_results();
    }

private:
    MainWindow& w;
    QString folder;
    int shot_no = 0;

    // Five rounds rather than one, because handling an event can post further ones (layout,
    // repaint, short timers). It takes at least about 100 ms.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    }

    // The window as the operator sees it, with any window of the station (a message box, a
    // dialog) drawn over it where it stands.
    void shot(const QString& name, QWidget* over = nullptr) {
        settle();
        // Grabbing the window renders only that window and its children, so a dialog, being a
        // window of its own, has to be painted in afterwards.
        QImage image = w.grab().toImage();
        if (over) {
            QPainter p(&image);
            // Both corners are in global coordinates, so their difference is the dialog's place
            // inside the picture: a window at (10, 20) and a dialog at (710, 420) give (700, 400).
            const QPoint at = over->mapToGlobal(QPoint(0, 0)) - w.mapToGlobal(QPoint(0, 0));
            p.drawPixmap(at, over->grab());
        }
        // The counter goes up before it is used and is padded to two digits, so the files sort in
        // walking order, starting with 01-criteria-start.png.
        const QString file = QDir(folder).filePath(
            QStringLiteral("%1-%2.png").arg(++shot_no, 2, 10, QLatin1Char('0')).arg(name));
        image.save(file);
        out() << file << Qt::endl;
    }

    void tab(int index) {
        w.tabs->setCurrentIndex(index);
        settle();
    }

    // Selecting everything first makes the typed text replace the old content, and the closing
    // Return submits it, as at the end of a scanned line.
    static void type_into(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    void criteria() {
        tab(TAB_CRITERIA);
        shot(QStringLiteral("criteria-start"));
        type_into(w.header->event_title, QStringLiteral("Raduno delle Colline 2025"));
        w.header->event_date->setFocus();
        // The digits are typed from position 0, with no selection and no Return, unlike
        // type_into(). The date is the one that meta() writes into every crew line.
        w.header->event_date->setCursorPosition(0);
        QTest::keyClicks(w.header->event_date, QStringLiteral("091125"));
        for (ToggleCard* card :
             {criteria_widgets(w).card_accuracy, criteria_widgets(w).card_cap,
              criteria_widgets(w).card_speed, criteria_widgets(w).card_regularity,
              criteria_widgets(w).card_trial})
            card->button->click();
        criteria_widgets(w).card_accuracy->setValue(1.25);
        criteria_widgets(w).card_trial->setValue(0.75);
        criteria_widgets(w).card_regularity->setValue(26.5);
        const QStringList names = {QStringLiteral("Guado"), QStringLiteral("Salita sassi"),
                                   QStringLiteral("Bilico")};
        // Three names are set here, and trial() later works on rows 0 to 2.
        for (int i = 0; i < names.size(); ++i) {
            QTest::mouseClick(criteria_widgets(w).trial_name_edits[i], Qt::LeftButton);
            type_into(criteria_widgets(w).trial_name_edits[i], names[i]);
        }
        criteria_widgets(w).trial_kd->setValue(2);
        shot(QStringLiteral("criteria-set"));
    }

    void simulation() {
        // The button is clicked once before the two shots and once after them, so the simulation
        // is left again before the real event is created.
        criteria_widgets(w).sim_btn->click();
        settle();
        shot(QStringLiteral("sim-ranking"));
        tab(TAB_CRITERIA);
        shot(QStringLiteral("sim-criteria"));
        criteria_widgets(w).sim_btn->click();
        settle();
    }

    void create_event() {
        tab(TAB_CRITERIA);
        const QString event_file = QDir(tq::test::temp_home()).filePath(QStringLiteral("raduno"));
        // Armed before OK is clicked below, since a modal dialog keeps that click from returning
        // until it is answered.
        tq::test::answer_next_modal([this, event_file](QWidget* dialog) {
            shot(QStringLiteral("criteria-confirm"), dialog);
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                // Open the details: the summary the operator confirms.
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QMessageBox::ActionRole)
                        b->click();
                shot(QStringLiteral("criteria-confirm-details"), dialog);
            }
            // The answer to the save dialog is armed before this box is accepted, because
            // accepting it is what brings the save dialog up. The path is captured by value, so it
            // stays valid whenever the answer runs.
            tq::test::answer_next_modal([this, event_file](QWidget* save) {
                shot(QStringLiteral("save-dialog"), save);
                // Answered on the next turn, while the dialog is still the modal one.
                tq::test::answer_next_file_dialog(event_file);
            });
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                box->button(QMessageBox::Ok)->click();
            else
                dialog->close();
        });
        criteria_widgets(w).ok_btn->click();
        settle();
    }

    // A META line of crew `team`: 9 November 2025, 4.6 km at 26.3 km/h.
    static QString meta(int team, const char* start, const char* arrival, int punti, int skip,
                        int extra, int cap, int speed) {
        // Fixed-width fields without separators; 46 and 263 are tenths. Crew 1 below gives 001
        // 091125 123816 124845 0054 0000 0183 0012 0000 00046 263, run together as 49 digits. The
        // widths are minimums, so a longer number would shift every field after it.
        return QString::asprintf("%03d091125%s%s%04d%04d%04d%04d%04d%05d%03d", team, start, arrival,
                                 punti, skip, extra, cap, speed, 46, 263);
    }

    void scan() {
        tab(TAB_SCAN);
        // Crews early, on time and late over the 4.6 km leg (625 s at 26.5 km/h).
        const QStringList lines = {
            meta(1, "123816", "124845", 54, 0, 183, 12, 0),
            meta(7, "124100", "125005", 20, 10, 0, 0, 3),
            meta(12, "125002", "130140", 80, 0, 40, 24, 0),
            meta(3, "125530", "130535", 0, 0, 0, 6, 12),
            meta(21, "130001", "131049", 145, 20, 60, 30, 9),
            meta(15, "130420", "131410", 33, 0, 12, 0, 0),
        };
        // From start to arrival crew 1 takes 629 s (4 over the 625), crew 7 takes 545 s (80 under)
        // and crew 12 takes 698 s (73 over).
        for (const QString& line : lines)
            type_into(w.page_scan->scan_input, line);
        shot(QStringLiteral("scan"));
        // Crew 7's line goes in a second time, to show how the station refuses a crew it already
        // has.
        type_into(w.page_scan->scan_input, lines[1]);
        shot(QStringLiteral("scan-duplicate"));
        // The next pages are shown as the operator finds them, once the refusal has gone.
        if (!QTest::qWaitFor([this] { return w.scan_banner->isHidden(); }, 10000))
            qWarning("the refusal stayed on the screen");
    }

    // The row is looked up again for the release, so nothing relies on a widget pointer taken
    // before the press.
    void press_name(int row) {
        QTest::mousePress(trial_widgets(w).rows[row].name, Qt::LeftButton);
        QTest::mouseRelease(trial_widgets(w).rows[row].name, Qt::LeftButton);
    }
    // Attempts count from 1 and the buttons from 0; the second button of a pair is the pass. So
    // attempt(1, 2, true) clicks rows[1].buttons[1].second.
    void attempt(int row, int attempt_no, bool pass) {
        const auto pair = trial_widgets(w).rows[row].buttons[attempt_no - 1];
        (pass ? pair.second : pair.first)->click();
    }

    void trial() {
        tab(TAB_TRIAL);
        const TrialWidgets t = trial_widgets(w);
        // Crew 1: every obstacle concluded, before OK TEAM.
        type_into(t.team_big, QStringLiteral("1"));
        // The three ways an obstacle ends: passed at once, passed on the second attempt, and
        // failed three times.
        press_name(0);
        attempt(0, 1, true);
        attempt(1, 1, false);
        t.rows[1].kd->setValue(1);
        attempt(1, 2, true);
        attempt(2, 1, false);
        attempt(2, 2, false);
        attempt(2, 3, false);
        shot(QStringLiteral("trial-concluded"));
        t.ok_team_btn->click();
        // Crew 7: in progress on its second obstacle.
        type_into(t.team_big, QStringLiteral("7"));
        press_name(0);
        t.rows[0].rv->setValue(1);
        attempt(0, 1, false);
        attempt(0, 2, true);
        attempt(1, 1, false);
        shot(QStringLiteral("trial-in-progress"));
        // The shot above falls between the two attempts at the second obstacle; these clicks then
        // conclude the remaining ones before OK TEAM.
        attempt(1, 2, true);
        attempt(2, 1, true);
        t.ok_team_btn->click();
        // Crew 1 again, completed: shown for viewing.
        type_into(t.team_big, QStringLiteral("1"));
        shot(QStringLiteral("trial-completed-crew"));
        // Crew 12 starts; it is still on the course when the TRIAL is finished.
        type_into(t.team_big, QStringLiteral("12"));
        press_name(0);
        // No OK TEAM follows, which leaves this crew open for closed_stages().
        attempt(0, 1, false);
    }

    // The public screen as a television and a laptop screen show it, full of the event.
    void public_screen() {
        w.act_public_screen->setChecked(true);
        // Read after the action is checked, and not used once it is unchecked below.
        PublicScreen* screen = w.public_screen;
        for (const QSize& size : {QSize(1920, 1080), QSize(1366, 768)}) {
            // A maximised or full-screen window takes its size from the screen, so that state is
            // cleared before resizing.
            screen->setWindowState(Qt::WindowNoState);
            screen->resize(size);
            settle();
            // shot() would grab the main window, so the name is built here from the same counter.
            // With every earlier dialog answered, the first is 15-public-screen-1920x1080.png.
            const QString file = QDir(folder).filePath(QStringLiteral("%1-public-screen-%2x%3.png")
                                                           .arg(++shot_no, 2, 10, QLatin1Char('0'))
                                                           .arg(size.width())
                                                           .arg(size.height()));
            screen->grab().save(file);
            out() << file << Qt::endl;
        }
        w.act_public_screen->setChecked(false);
        settle();
    }

    void ranking() {
        tab(TAB_RANKING);
        // value() gives null when there is no such column, and the click is then skipped.
        if (QLabel* hdr = w.page_ranking->hdrs.value(RankingColumnId::FinalScore))
            QTest::mouseClick(hdr, Qt::LeftButton);
        shot(QStringLiteral("ranking"));
        // The print dialog is pictured and then rejected, so nothing is printed.
        tq::test::answer_next_modal([this](QWidget* dialog) {
            shot(QStringLiteral("print-dialog"), dialog);
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
            else
                dialog->close();
        });
        w.print_pdf_dialog();
        settle();
    }

    // File ▸ Export results… through the station's own dialog, HTML filter: the page goes
    // into the output folder beside the shots, for scripts/screenshots.sh to render.
    void export_results() {
        const QString page = QDir(folder).filePath(QStringLiteral("results.html"));
        // A page left by an earlier run is removed, so that finding one at the end proves this run
        // wrote it.
        QFile::remove(page);
        tq::test::answer_next_modal([this, page](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // These object names belong to the widgets of Qt's own file dialog. Without them the
            // dialog is closed, so the walk goes on and no page is listed.
            if (!files || !types || !name) {
                dialog->close();
                return;
            }
            QTest::keyClick(types, Qt::Key_Down);
            shot(QStringLiteral("export-dialog"), dialog);
            // The full path is set after the filter is chosen, so that a change of filter cannot
            // alter it before Return accepts it.
            name->setText(page);
            QTest::keyClick(name, Qt::Key_Return);
        });
        w.act_export->trigger();
        settle();
        if (QFile::exists(page))
            out() << page << Qt::endl;
    }

    void closed_stages() {
        // Each armed answer serves one box, so the TRIAL's own question further down gets another.
        tq::test::answer_next_message_box(QStringLiteral("Yes"));
        w.page_scan->finish_btn->click();
        settle();
        // Taken without choosing a tab, so it shows the page the station itself is on after the
        // scan is finished.
        shot(QStringLiteral("scan-closed-trial"));
        tab(TAB_SCAN);
        shot(QStringLiteral("scan-closed"));
        tab(TAB_CRITERIA);
        shot(QStringLiteral("criteria-locked"));
        tab(TAB_TRIAL);
        tq::test::answer_next_message_box(QStringLiteral("Yes"));
        trial_widgets(w).finish_trial_btn->click();
        settle();
        tab(TAB_TRIAL);
        shot(QStringLiteral("trial-closed"));
        tab(TAB_RANKING);
        shot(QStringLiteral("ranking-closed"));
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Made absolute at once, so the shots do not depend on the working directory later.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // Declared before the application, so the folder with the screen configuration is removed only
    // after the application is gone.
    QTemporaryDir scratch;
    const QString config = write_screen_config(scratch.path());
    if (config.isEmpty()) {
        std::fprintf(stderr, "cannot write the screen configuration\n");
        return 1;
    }
    // Set before prepare_environment(), which only supplies a default platform, and before
    // QApplication, which loads the plugin.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio.*=false");
    tq::test::prepare_environment();
    // The station as an Italian operator runs it: decimal commas in the spin boxes.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    QApplication app(argc, argv);
    MainWindow window;
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    // There is no app.exec(): the walk is synchronous, and events are handled inside its waits and
    // the dialogs' own loops.
    Walkthrough(window, folder).run();
    window.close();
    return 0;
}

/*
 * Checks the main window as it stands after construction, its tab width rule, its return to the
 * maximised state, the header's fields and the lookup of the logo file. Each test builds its own
 * window, header or folder tree, so no widget state passes from one test to the next. The slots
 * ending in _data fill a table whose rows QFETCH reads by column name in the slot of the same
 * stem. Where the window system or the layout answers late, the tests poll with qWaitFor instead
 * of comparing at once.
 */
#include "app/header.h"
#include "app/main_window.h"
#include "support/shortcuts.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

class tst_main_window : public QObject {
    Q_OBJECT
private slots:
    void skeleton();
    void tab_width_data();
    void tab_width();
    void remaximises_after_restore();
    void header_fields();
    void counter_format_data();
    void counter_format();
    void logo_lookup_data();
    void logo_lookup();
};

void tst_main_window::skeleton() {
    MainWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("TQ Ranking"));
    QCOMPARE(w.objectName(), QStringLiteral("root"));
    QStringList menus;
    for (QAction* a : w.menu_bar->actions())
        menus << a->text();
    QCOMPARE(menus, QStringList({"File", "Print", "Languages", "Instructions", "Update", "Screen",
                                 "Corrections"}));
    QCOMPARE(w.tabs->count(), 4);
    QStringList titles;
    for (int i = 0; i < 4; ++i) {
        titles << w.tabs->tabText(i);
        QVERIFY(w.tabs->isTabEnabled(i));
    }
    QCOMPARE(titles, QStringList({"CRITERIA", "SCAN", "TRIAL", "RANKING"}));
    QCOMPARE(w.tabs->currentIndex(), int(TAB_CRITERIA));
    QCOMPARE(w.act_new->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(w.act_open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // Ctrl+P belongs to a separate shortcut, checked below. Were the action to hold the same keys
    // too, Qt would find them ambiguous and trigger neither.
    QVERIFY(w.act_print->shortcut().isEmpty());
    using tq::test::shortcut_for;
    QVERIFY(shortcut_for(w, Qt::Key_F1));
    // An application shortcut also works while another window of the program is active; the window
    // context of Ctrl+P limits it to this window.
    QCOMPARE(shortcut_for(w, Qt::Key_F1)->context(), Qt::ApplicationShortcut);
    QVERIFY(shortcut_for(w, Qt::CTRL | Qt::Key_F1));
    QCOMPARE(shortcut_for(w, Qt::CTRL | Qt::Key_F1)->context(), Qt::ApplicationShortcut);
    QVERIFY(shortcut_for(w, Qt::CTRL | Qt::Key_P));
    QCOMPARE(shortcut_for(w, Qt::CTRL | Qt::Key_P)->context(), Qt::WindowShortcut);
    QVERIFY(!w.session().document().has_value());
}

void tst_main_window::tab_width_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tab");
    // An even quarter of 1920 is 480, so each of the four tabs stays 6 below it. A quarter of 600
    // is 150, which the minimum raises to 160.
    QTest::newRow("1920 wide") << 1920 << 474;
    QTest::newRow("600 wide: at least 160") << 600 << 160;
}

void tst_main_window::tab_width() {
    QFETCH(int, width);
    QFETCH(int, tab);
    QCOMPARE(MainWindow::tab_width_for(width, 4), tab);
    // A resize of the window applies the rule to the tab widget's new width.
    MainWindow w;
    w.show();
    w.resize(700, 500);
    // Both sides are read anew at each poll. The expected width comes from the tab widget, not
    // from the 700 of the window, so margins around the tabs do not matter.
    QVERIFY(QTest::qWaitFor([&] {
        return w.tabs->tabBar()->styleSheet() ==
               QStringLiteral("QTabBar::tab { width: %1px; }")
                   .arg(MainWindow::tab_width_for(w.tabs->width(), 4));
    }));
}

void tst_main_window::remaximises_after_restore() {
    MainWindow w;
    w.showMaximized();
    QVERIFY(QTest::qWaitFor([&] { return w.isMaximized(); }));
    w.showNormal();
    // Restoring must not last: the window has to become maximised again without further calls from
    // the test.
    QVERIFY(QTest::qWaitFor([&] { return w.isMaximized(); }));
    const QRect screen = w.screen()->availableGeometry();
    // The state flag can change before the geometry does, so the width is awaited separately, with
    // 50 pixels of tolerance.
    QVERIFY(QTest::qWaitFor([&] { return w.width() >= screen.width() - 50; }));
}

void tst_main_window::header_fields() {
    Header h;
    QVERIFY(h.logo->pixmap().isNull());
    QCOMPARE(h.logo->height(), 52);
    QCOMPARE(h.counter->text(), QStringLiteral("000"));
    QVERIFY(h.counter->isReadOnly());
    QCOMPARE(h.event_title->property("required").toBool(), true);
    QCOMPARE(h.event_date->property("required").toBool(), true);
    // A date with no digits reads as "//", so an isEmpty() test on this text does not detect a
    // missing date.
    QCOMPARE(h.event_date->text(), QStringLiteral("//"));
    h.show();
    h.event_date->setFocus();
    h.event_date->setCursorPosition(0);
    // The letters are dropped and the six digits flow around the fixed slashes: 09, 11, 25.
    QTest::keyClicks(h.event_date, QStringLiteral("ab0911x25"));
    QCOMPARE(h.event_date->text(), QStringLiteral("09/11/25"));
    h.event_date->selectAll();
    QTest::keyClick(h.event_date, Qt::Key_Backspace);
    QCOMPARE(h.event_date->text(), QStringLiteral("//"));
}

void tst_main_window::counter_format_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("7") << 7 << "007";
    QTest::newRow("42") << 42 << "042";
    // Three digits are a minimum, not a limit: longer counts are shown whole.
    QTest::newRow("1000") << 1000 << "1000";
}

void tst_main_window::counter_format() {
    QFETCH(int, count);
    QFETCH(QString, text);
    MainWindow w;
    w.header->show_counter(count);
    QCOMPARE(w.header->counter->text(), text);
}

TQ_TEST_MAIN(tst_main_window)
// The logo beside the executable wins; an installed tree has it in share/tq-ranking/ next to
// bin/; a folder of that name is no logo.
void tst_main_window::logo_lookup_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("found");
    const QString beside = QStringLiteral("bin/TQ Ranking.png");
    const QString installed = QStringLiteral("share/tq-ranking/TQ Ranking.png");
    QTest::newRow("beside only") << QStringList{beside} << beside;
    QTest::newRow("installed only") << QStringList{installed} << installed;
    QTest::newRow("both: beside wins") << QStringList{installed, beside} << beside;
    QTest::newRow("neither") << QStringList{} << QString();
    // The trailing slash tells logo_lookup() to create a folder instead of a file.
    QTest::newRow("a folder beside is skipped")
        << QStringList{beside + QStringLiteral("/"), installed} << installed;
    QTest::newRow("other name only")
        << QStringList{QStringLiteral("share/tq-ranking/logo.png")} << QString();
}

void tst_main_window::logo_lookup() {
    QFETCH(QStringList, files);
    QFETCH(QString, found);
    QTemporaryDir root;
    QDir dir(root.path());
    // The search starts from bin, so it must exist even in rows that put nothing there.
    QVERIFY(dir.mkpath(QStringLiteral("bin")));
    for (const QString& f : files) {
        if (f.endsWith('/')) {
            QVERIFY(dir.mkpath(f));
            continue;
        }
        // Opening a file for writing creates the file but not its parent folders.
        QVERIFY(dir.mkpath(QFileInfo(dir.filePath(f)).path()));
        QFile file(dir.filePath(f));
        // Opening is enough to create an empty file; the lookup is judged by name and kind, not by
        // picture content.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString path =
        find_program_file(dir.filePath(QStringLiteral("bin")), QStringLiteral("TQ Ranking.png"));
    // Paths are compared as text, so an installed logo must come back without a "bin/.." segment.
    // An empty expectation stands for nothing found.
    QCOMPARE(path, found.isEmpty() ? QString() : dir.filePath(found));
}

#include "tst_main_window.moc"

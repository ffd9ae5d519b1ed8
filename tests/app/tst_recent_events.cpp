// File ▸ Recent events and where the Open dialog starts.

#include "app/main_window.h"
#include "app/recent_events.h"
#include "support/dialogs.h"
#include "support/test_env.h"
#include "ui/station_settings.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

// Puts a copy of the sample event in the test's own folder, so that opening it cannot alter the
// shared sample. QFile::copy carries over the source's permissions, hence the explicit owner read
// and write: a read-only sample would otherwise give a read-only copy.
QString event_copy(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile::copy(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Reads the persisted list directly, so tests can tell what is stored from what the submenu shows.
QStringList stored_recent() {
    return station_settings().value(QStringLiteral("recent_events")).toStringList();
}

QStringList entry_texts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    return texts;
}

} // namespace

class tst_recent_events : public QObject {
    Q_OBJECT
private slots:
    void init();
    void list_data();
    void list();
    void existing_ones_only();
    void submenu_after_open_lists_and_opens();
    void open_dialog_starts_in_the_last_events_folder();
};

// The list outlives a window because it is kept in the settings. Qt Test calls init() before each
// test and each data row, so none of them sees entries left by another.
void tst_recent_events::init() {
    station_settings().remove(QStringLiteral("recent_events"));
}

void tst_recent_events::list_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("first") << QStringList() << "/e/a.tqr.json" << QStringList{"/e/a.tqr.json"};
    QTest::newRow("moved to the front")
        << QStringList{"/e/a.tqr.json", "/e/b.tqr.json", "/e/c.tqr.json"} << "/e/c.tqr.json"
        << QStringList{"/e/c.tqr.json", "/e/a.tqr.json", "/e/b.tqr.json"};
    QStringList nine;
    for (int i = 1; i <= 9; ++i)
        nine << QStringLiteral("/e/%1.tqr.json").arg(i);
    // With entries 1 to 8 present, adding a new one gives new, 1 to 7: the oldest, at the end,
    // drops out.
    QTest::newRow("eight at most")
        << nine.mid(0, 8) << "/e/new.tqr.json" << (QStringList{"/e/new.tqr.json"} + nine.mid(0, 7));
    // "/e/x/../b" is reduced to "/e/b" before the comparison, so it moves the existing entry to
    // the front instead of adding a second one.
    QTest::newRow("same file by another name")
        << QStringList{"/e/a.tqr.json", "/e/b.tqr.json"} << "/e/x/../b.tqr.json"
        << QStringList{"/e/b.tqr.json", "/e/a.tqr.json"};
}

void tst_recent_events::list() {
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    QCOMPARE(recent_events_with(before, added), after);
}

void tst_recent_events::existing_ones_only() {
    QTemporaryDir dir;
    const QString a = event_copy(dir, QStringLiteral("a.tqr.json"));
    const QString b = event_copy(dir, QStringLiteral("b.tqr.json"));
    // The missing file and the folder are both dropped, and the rest keep their order. The
    // parentheses around the expected list stop the macro from splitting it at its comma.
    QCOMPARE(
        existing_recent_events({a, dir.filePath(QStringLiteral("gone.tqr.json")), dir.path(), b}),
        (QStringList{a, b}));
}

void tst_recent_events::submenu_after_open_lists_and_opens() {
    QTemporaryDir one, two;
    const QString a = event_copy(one, QStringLiteral("a.tqr.json"));
    const QString b = event_copy(two, QStringLiteral("b.tqr.json"));
    const QString c = event_copy(two, QStringLiteral("c.tqr.json"));
    MainWindow w;
    QMenu* file_menu = w.menu_bar->actions().constFirst()->menu();
    const QList<QAction*> entries = file_menu->actions();
    const qsizetype open = entries.indexOf(w.act_open);
    QVERIFY(open >= 0);
    // value() yields a null pointer past the end, so a missing submenu fails the comparison
    // instead of asserting inside the list.
    QCOMPARE(entries.value(open + 1), w.menu_recent->menuAction());
    QCOMPARE(w.menu_recent->title(), QStringLiteral("Recent events"));

    // Emitting the signal by hand refreshes the entries without opening a popup, which would wait
    // for input.
    emit w.menu_recent->aboutToShow();
    QCOMPARE(entry_texts(w.menu_recent), QStringList{"Nessun evento recente"});
    QVERIFY(!w.menu_recent->actions().constFirst()->isEnabled());

    for (const QString& path : {a, b, c})
        w.open_db_file(path);
    QCOMPARE(w.session().path(), c);
    QCOMPARE(stored_recent(), (QStringList{c, b, a}));
    // The file goes but the stored list is untouched, so the next refresh has to notice the gap
    // itself.
    QVERIFY(QFile::remove(b));

    emit w.menu_recent->aboutToShow();
    QCOMPARE(entry_texts(w.menu_recent),
             (QStringList{QDir::toNativeSeparators(c), QDir::toNativeSeparators(a)}));
    // With b hidden the entries are c, a, so index 1 is a.
    w.menu_recent->actions().at(1)->trigger();
    QCOMPARE(w.session().path(), a);
    // Opening a moves it to the front, and b is still stored: a missing file is left out of the
    // submenu, not forgotten.
    QCOMPARE(stored_recent(), (QStringList{a, c, b}));
}

void tst_recent_events::open_dialog_starts_in_the_last_events_folder() {
    QTemporaryDir dir;
    const QString a = event_copy(dir, QStringLiteral("a.tqr.json"));
    // Stored before the window is built, with a missing file first, so the dialog's folder has to
    // come from the second entry.
    station_settings().setValue(QStringLiteral("recent_events"),
                                QStringList{dir.filePath(QStringLiteral("gone.tqr.json")), a});
    MainWindow w; // a fresh start: no event folder yet
    QVERIFY(w.session().folder().isEmpty());
    QString folder;
    // The answer must be set up before the dialog is opened, since a modal dialog holds the call
    // until it is closed. If some other modal appears, folder stays empty and the comparison below
    // fails.
    tq::test::answer_next_modal([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            folder = dialog->directory().absolutePath();
        modal->close();
    });
    w.open_db_dialog();
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    // Closing the dialog without a choice leaves the session with no event.
    QVERIFY(!w.session().document());
}

TQ_TEST_MAIN(tst_recent_events)
#include "tst_recent_events.moc"

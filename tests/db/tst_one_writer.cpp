// One writer per event, as the operator meets it: a change that would pass one of Open's
// limits is refused whole, and a file changed by another program is never written over.
#include "app/banner.h"
#include "app/header.h"
#include "app/main_window.h"
#include "db/atomic_save.h"
#include "db/event_file.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

class tst_one_writer : public QObject {
    Q_OBJECT
private slots:
    void scan_beyond_a_limit_is_refused_whole();
    void file_changed_by_another_program_is_never_written_over();
};

namespace {

QString crew_line(int crew) {
    return QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) +
           QStringLiteral("0911251238161248450054000001830012000000046263");
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The fixture event with `crews` hand-made crews numbered from 1000.
QByteArray event_with_crews(int crews) {
    json doc =
        json::parse(tq::test::read_all(tq::test::data_path(QStringLiteral("fresh_event.tqr.json")))
                        .toStdString());
    for (int i = 0; i < crews; ++i)
        doc["teams"][std::to_string(1000 + i)] = {{"trial", {{"states", json::array()}}}};
    return QByteArray::fromStdString(event_text(doc));
}

QStringList crews_on_disk(const QString& path) {
    const Outcome<json> doc = read_event_file(path);
    QStringList crews;
    if (doc.ok())
        for (const auto& [key, record] : doc.value()["teams"].items())
            if (QStringView(qstr(key)).toInt() < 1000)
                crews << qstr(key);
    return crews;
}

} // namespace

// A 4,999-crew event takes one more crew, which is its 5,000th; the next is refused with the
// limit's name, and neither the document nor the file changes.
void tst_one_writer::scan_beyond_a_limit_is_refused_whole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(path, event_with_crews(MAX_OBJECT_MEMBERS - 1)));
    MainWindow w;
    w.open_db_file(path);
    QCOMPARE(w.db_path, path);
    w.on_scan(crew_line(1));
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 1 OK"));
    QCOMPARE(w.scan_count, 1);
    const std::string before = w.db->dump();
    const QByteArray on_disk = tq::test::read_all(path);

    w.on_scan(crew_line(2));
    const QString refusal = QStringLiteral("Limite raggiunto: un oggetto con oltre 5000 membri");
    QCOMPARE(w.scan_banner->text(), refusal);
    QCOMPARE(w.scan_banner->kind(), BannerKind::refused);
    QCOMPARE(w.page_scan->meta_box->text(), refusal);
    QCOMPARE(w.db->dump(), before);
    QCOMPARE(w.scan_count, 1);
    QCOMPARE(w.header->counter->text(), QStringLiteral("001"));
    QVERIFY(tq::test::read_all(path) == on_disk);
    QVERIFY(w.header->save_status->text().startsWith(QStringLiteral("Salvato ")));
    // The file the station wrote opens, with every crew it showed as saved.
    QCOMPARE(crews_on_disk(path), QStringList{QStringLiteral("1")});
    // Scanning the same crew again is refused as before, not as a limit.
    w.on_scan(crew_line(1));
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 1 già scansionato"));
}

void tst_one_writer::file_changed_by_another_program_is_never_written_over() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(path, event_with_crews(0)));
    MainWindow w;
    w.open_db_file(path);
    w.on_scan(crew_line(101));
    w.on_scan(crew_line(102));
    QCOMPARE(crews_on_disk(path), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));

    // Another program puts its own version of the event in place.
    json theirs = read_event_file(path).value();
    theirs["teams"].erase("102");
    theirs["teams"]["201"] = theirs["teams"]["101"];
    QVERIFY(save_db_atomic(theirs, path + QStringLiteral(".theirs")));
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(path + QStringLiteral(".theirs"), path));
    const QByteArray their_bytes = tq::test::read_all(path);

    const QString refusal =
        QStringLiteral("NON SALVATO: il file è stato cambiato da un altro programma");
    for (int crew : {103, 104}) {
        w.on_scan(crew_line(crew));
        QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM %1 NON SALVATO").arg(crew));
        QCOMPARE(w.header->save_status->text(), refusal);
        QVERIFY(tq::test::read_all(path) == their_bytes);
    }
    // The station keeps every crew it took, in memory.
    QCOMPARE(w.scan_count, 4);
    for (const char* crew : {"101", "102", "103", "104"})
        QVERIFY(w.db->at("teams").contains(crew));

    // The way out: File ▸ "Save as…", right after "Export results…"; the event continues in
    // the new file, and the other program's file is left as it is.
    QStringList entries;
    for (QAction* a : w.menu_bar->actions().constFirst()->menu()->actions())
        entries << a->text();
    QCOMPARE(entries.indexOf(QStringLiteral("Save as…")),
             entries.indexOf(QStringLiteral("Export results…")) + 1);
    const QString elsewhere = dir.filePath(QStringLiteral("raduno-b"));
    QString dialog_title;
    tq::test::answer_next_modal([&](QWidget* dialog) {
        dialog_title = dialog->windowTitle();
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        files->selectFile(elsewhere);
        static_cast<QDialog*>(files)->accept();
    });
    w.act_save_as->trigger();
    QCOMPARE(dialog_title, QStringLiteral("Salva evento con nome"));
    const QString saved_as = elsewhere + QStringLiteral(".tqr.json");
    QCOMPARE(w.db_path, saved_as);
    QVERIFY(w.header->save_status->text().startsWith(QStringLiteral("Salvato ")));
    w.on_scan(crew_line(105));
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 105 OK"));
    QCOMPARE(crews_on_disk(saved_as),
             (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                          QStringLiteral("104"), QStringLiteral("105")}));
    QVERIFY(tq::test::read_all(path) == their_bytes);
}

TQ_TEST_MAIN(tst_one_writer)
#include "tst_one_writer.moc"

// An event in a folder where its lock cannot be created (a read-only disk): opened view-only,
// the reason in the save status's tool tip, nothing written and nothing asked.
#include "app/header.h"
#include "app/main_window.h"
#include "support/dialogs.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class tst_read_only_folder : public QObject {
    Q_OBJECT
private slots:
    void lock_not_creatable_opens_view_only();
};

// The event is copied first and the folder made read-only afterwards, since nothing could be
// created there later.
void tst_read_only_folder::lock_not_creatable_opens_view_only() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(QFile::copy(tq::test::data_path(QStringLiteral("fresh_event.tqr.json")), path));
    QString why_not;
    // Declared after `dir` and therefore destroyed before it, so the mount object is gone when
    // QTemporaryDir removes the folder.
    const std::unique_ptr<tq::test::TestMount> read_only =
        tq::test::TestMount::read_only(dir.path(), &why_not);
    if (!read_only)
        QSKIP(qPrintable(why_not)); // permission bits do not stop the superuser
    const QByteArray before = tq::test::read_all(path);
    // Proves that the folder really refuses new files; otherwise the checks below would say
    // nothing.
    QVERIFY(!QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly));

    MainWindow w;
    tq::test::SeenBox asked;
    // Armed before the opening, so that a question would be answered and recorded in `asked`
    // instead of blocking the test.
    tq::test::answer_next_message_box(QStringLiteral("ok"), &asked);
    w.open_db_file(path);
    QVERIFY(!asked.seen);
    // The answer was not used and must not wait for some later box.
    tq::test::forget_pending_answers();
    QCOMPARE(w.session().path(), path);
    QVERIFY(w.is_view_only());
    auto* status = w.findChild<QLabel*>(QStringLiteral("saveStatus"));
    QVERIFY(status);
    QCOMPARE(status->text(), QStringLiteral("SOLA LETTURA"));
    const QString lock = QDir::toNativeSeparators(path + QStringLiteral(".lock"));
    // Only the text up to the colon is compared, because the system's reason follows it.
    QVERIFY2(status->toolTip().contains(QStringLiteral("blocco non creabile (") + lock +
                                        QStringLiteral("): ")),
             qPrintable(status->toolTip()));

    auto* input = w.findChild<QLineEdit*>(QStringLiteral("scanInput"));
    QVERIFY(input);
    // setText works on a disabled field too, so Return is tried with a full scan line for crew 101
    // in place.
    input->setText(QStringLiteral("101,091125,123816,124845,54,0,183,12,0,46,263"));
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(!w.session().document()->at("teams").contains("101"));
    QCOMPARE(status->text(), QStringLiteral("SOLA LETTURA"));
    QCOMPARE(tq::test::read_all(path), before);
    // Hidden files are listed too, so a leftover lock or temporary file would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("raduno.tqr.json")});
}

TQ_TEST_MAIN(tst_read_only_folder)
#include "tst_read_only_folder.moc"

// Replays every seed and every recorded finding of the fuzz corpus through the fuzz targets'
// checks, so the regressions stay covered in every build, with or without clang.

#include "support/test_env.h"
#include "targets.h"

#include <QDir>

class tst_fuzz_corpus : public QObject {
    Q_OBJECT
private slots:
    void replays_data();
    void replays();
};

void tst_fuzz_corpus::replays_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    for (const char* target : {"meta_line", "event_file"}) {
        const QDir dir(QStringLiteral(TQ_FUZZ_CORPUS_DIR "/") + QLatin1String(target));
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        QVERIFY2(!names.isEmpty(), qPrintable(dir.path()));
        for (const QString& name : names)
            QTest::newRow(qPrintable(QLatin1String(target) + u'/' + name))
                << QString::fromLatin1(target) << dir.filePath(name);
    }
}

void tst_fuzz_corpus::replays() {
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const QString problem = target == QStringLiteral("meta_line")
                                ? check_meta_line_input(data, std::size_t(bytes.size()))
                                : check_event_file_input(data, std::size_t(bytes.size()));
    QCOMPARE(problem, QString());
}

TQ_TEST_CORE_MAIN(tst_fuzz_corpus)
#include "tst_fuzz_corpus.moc"

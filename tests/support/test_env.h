#pragma once

#include "support/json_to_string.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace tq::test {

// Points HOME, the XDG folders and the settings store at a fresh temporary folder, fixes the
// locale to English and makes the offscreen platform the default. Call before the
// application object exists.
void prepare_environment();

// The temporary home of this test run.
QString temp_home();

// A fixture file's full path under tests/data.
QString data_path(const QString& name);

// The whole content of a file, or an empty array when it cannot be read.
QByteArray read_all(const QString& path);

// The crews (team numbers as stored) of the event file at `path` as Open reads it; empty when
// it does not open.
QStringList crews_in_file(const QString& path);

// A folder mounted for the length of a test (the superuser only): a small tmpfs, or a
// folder bound read-only over itself. Unmounted when destroyed.
class TestMount {
public:
    // A tmpfs with the mount `options` ("size=1m") on a new temporary folder.
    static std::unique_ptr<TestMount> tmpfs(const char* options, QString* why_not);
    // `folder` itself, made read-only (a bind mount remounted read-only).
    static std::unique_ptr<TestMount> read_only(const QString& folder, QString* why_not);
    ~TestMount();
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;
    const QString& path() const { return _path; }

private:
    TestMount() = default;
    QString _path;
    std::unique_ptr<QTemporaryDir> _dir;
};

// The first of `programs` that is not installed, empty when all are.
QString missing_program(const QStringList& programs);

// Whether the tests run in CI (`CI=true`), where every program a test needs is installed.
bool in_ci();

// How a program a test ran ended. `code` is -1 when it did not start, crashed or ran out of
// time; `err` then says which.
struct Ran {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `program` to its end (killed after `timeout_ms`).
Ran run_program(const QString& program, const QStringList& args,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                int timeout_ms = 60000);

// The environment of a station a test starts: its own home and settings store in `home`, on
// the Qt platform `platform`.
QProcessEnvironment station_environment(const QString& home,
                                        const QString& platform = QStringLiteral("offscreen"));

// Ends a program a test started: asked to terminate, killed if it has not within 10 s.
void stop_program(QProcess& program);

} // namespace tq::test

// A test that needs programs from Debian: skips with the reason on a machine without one,
// fails in CI, whose set-up installs them.
#define TQ_REQUIRE_PROGRAMS(...)                                                                   \
    do {                                                                                           \
        const QString tq_missing_ = tq::test::missing_program({__VA_ARGS__});                      \
        if (!tq_missing_.isEmpty()) {                                                              \
            const QString tq_why_ =                                                                \
                tq_missing_ + QStringLiteral(" is not installed (scripts/deps.sh installs it)");   \
            if (tq::test::in_ci())                                                                 \
                QFAIL(qPrintable(tq_why_));                                                        \
            QSKIP(qPrintable(tq_why_));                                                            \
        }                                                                                          \
    } while (false)

// main() for a widget test: the test environment, then a QApplication.
#define TQ_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char** argv) {                                                              \
        tq::test::prepare_environment();                                                           \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// main() for a core test: the test environment, then a QCoreApplication.
#define TQ_TEST_CORE_MAIN(TestObject)                                                              \
    int main(int argc, char** argv) {                                                              \
        tq::test::prepare_environment();                                                           \
        QCoreApplication app(argc, argv);                                                          \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

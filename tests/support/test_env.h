#pragma once

#include <QString>
#include <QtTest>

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

} // namespace tq::test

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

/*
 * Gives tests a private home, temporary mounts, and helpers that read files and run other
 * programs. prepare_environment points the home, XDG and settings folders at one temporary
 * directory, and must run before the application object exists, because Qt picks its platform
 * then. The mount functions return null and a reason when they cannot mount, and otherwise an
 * object that unmounts when destroyed.
 */
#include "support/test_env.h"

#include "db/event_file.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace tq::test {

namespace {
// Created on the first call and shared by all later ones; the directory is removed when the
// process exits.
QTemporaryDir& home_dir() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tq-test-home-XXXXXX"));
    return dir;
}
} // namespace

void prepare_environment() {
    const QString home = home_dir().path();
    QDir(home).mkpath(QStringLiteral(".config"));
    QDir(home).mkpath(QStringLiteral(".local/share"));
    QDir(home).mkpath(QStringLiteral(".cache"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    QDir(home).mkpath(QStringLiteral("runtime"));
    // The XDG rules require the runtime folder to be accessible to its owner alone.
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    // The full-size look on the small virtual screen; tests on a real X screen lift this.
    if (qEnvironmentVariableIsEmpty("TQ_UI_SCALE"))
        qputenv("TQ_UI_SCALE", "1");
    // A platform already chosen in the environment wins, so the same tests can run on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home + QStringLiteral("/.config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       home + QStringLiteral("/.config"));
    // Fixes number and date formats whatever the machine's own locale, so texts such as 24.5 keep
    // their decimal point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString temp_home() {
    return home_dir().path();
}

QString data_path(const QString& name) {
    return QDir(QStringLiteral(TQ_TEST_DATA_DIR)).filePath(name);
}

#ifdef Q_OS_WIN

std::unique_ptr<TestMount> TestMount::tmpfs(const char*, QString* why_not) {
    *why_not = QStringLiteral("no tmpfs on Windows");
    return nullptr;
}

std::unique_ptr<TestMount> TestMount::read_only(const QString&, QString* why_not) {
    *why_not = QStringLiteral("no bind mounts on Windows");
    return nullptr;
}

TestMount::~TestMount() = default;

#else

namespace {

QString errno_text() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

std::unique_ptr<TestMount> TestMount::tmpfs(const char* options, QString* why_not) {
    if (::geteuid() != 0) {
        *why_not = QStringLiteral("mounting a tmpfs needs the superuser");
        return nullptr;
    }
    std::unique_ptr<TestMount> mounted(new TestMount);
    mounted->_dir = std::make_unique<QTemporaryDir>();
    const QByteArray where = QFile::encodeName(mounted->_dir->path());
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, options) != 0) {
        *why_not = QStringLiteral("a tmpfs could not be mounted: ") + errno_text();
        return nullptr;
    }
    // Set only once the mount has succeeded, because the destructor unmounts whatever _path names.
    // After a failure it is empty and just the temporary directory goes.
    mounted->_path = mounted->_dir->path();
    return mounted;
}

std::unique_ptr<TestMount> TestMount::read_only(const QString& folder, QString* why_not) {
    if (::geteuid() != 0) {
        *why_not = QStringLiteral("mounting a folder read-only needs the superuser");
        return nullptr;
    }
    const QByteArray where = QFile::encodeName(folder);
    // Binding the folder onto itself makes it a mount of its own, so the read-only step affects
    // this folder and not the whole file system. It takes a second call because Linux ignores the
    // read-only flag while creating a bind.
    if (::mount(where.constData(), where.constData(), nullptr, MS_BIND, nullptr) != 0) {
        *why_not = QStringLiteral("the folder could not be bound: ") + errno_text();
        return nullptr;
    }
    std::unique_ptr<TestMount> mounted(new TestMount);
    // Set before the remount, so that a failure there still undoes the bind.
    mounted->_path = folder;
    if (::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
        0) {
        *why_not = QStringLiteral("the folder could not be made read-only: ") + errno_text();
        return nullptr; // the destructor unmounts the bind
    }
    return mounted;
}

TestMount::~TestMount() {
    // A lazy unmount works even while files inside are open. This body runs before the members are
    // destroyed, so a tmpfs is detached before _dir deletes its directory.
    if (!_path.isEmpty())
        ::umount2(QFile::encodeName(_path).constData(), MNT_DETACH);
}

#endif

// An unreadable file and an event without crews both give an empty list.
QStringList crews_in_file(const QString& path) {
    const Outcome<json> doc = read_event_file(path);
    QStringList crews;
    if (doc.ok() && doc.value().contains("teams"))
        for (const auto& [key, record] : doc.value()["teams"].items())
            crews << QString::fromStdString(key);
    return crews;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray read_all(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString missing_program(const QStringList& programs) {
    for (const QString& program : programs)
        if (QStandardPaths::findExecutable(program).isEmpty())
            return program;
    return QString();
}

bool in_ci() {
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

Ran run_program(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                int timeout_ms) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Ran r;
    if (!p.waitForStarted()) {
        r.err = "did not start: " + program.toLocal8Bit();
        return r;
    }
    // After a timeout the process is killed and waited for, so it has ended before `p` is
    // destroyed; output read so far is dropped.
    if (!p.waitForFinished(timeout_ms)) {
        p.kill();
        p.waitForFinished();
        r.err = "did not finish: " + program.toLocal8Bit();
        return r;
    }
    // A crash has no meaningful exit code and is reported as -1.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Starts from this process's environment, so XDG folders other than the configuration one are
// inherited, not moved to `home`.
QProcessEnvironment station_environment(const QString& home, const QString& platform) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    return env;
}

void stop_program(QProcess& program) {
    if (program.state() == QProcess::NotRunning)
        return;
    // Asks politely first and kills only after ten seconds; the last wait covers the kill.
    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    program.waitForFinished();
}

} // namespace tq::test

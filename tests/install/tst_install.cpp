/*
 * Installs the build into a temporary prefix and checks the result as a user's system would meet
 * it: the list of files, the event file type, the desktop, AppStream and manual files, the running
 * window and the companion program. The prefix is filled once before the tests, which then share
 * it, and a test that has to change the tree works on its own copy. The window test runs the
 * installed program on a virtual X server, started at first need and kept for later rows, and
 * judges a screenshot by counting pixels near known colours. Tests whose outside tools are absent
 * are skipped, with one exception under CI.
 */
#include "support/test_env.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <optional>

namespace {

using tq::test::Ran;
using tq::test::run_program;

// Every file under `root`, as paths relative to it, sorted.
QStringList files_under(const QString& root) {
    QStringList files;
    // Hidden and system files are listed too, so a stray dotfile in the install shows up. Folders
    // are not, so an empty one goes unnoticed.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order; sorting makes the list comparable with the sorted one in
    // installed_files().
    files.sort();
    return files;
}

// Works from the file list, so empty folders are not recreated. QFile::copy() does not overwrite,
// so a file already at the target makes it return false, as does the first other failure, leaving
// the copy partial.
bool copy_tree(const QString& from, const QString& to) {
    for (const QString& rel : files_under(from)) {
        const QString target = QDir(to).filePath(rel);
        if (!QDir().mkpath(QFileInfo(target).path()) ||
            !QFile::copy(QDir(from).filePath(rel), target))
            return false;
        // The copied station is started from its new place, so its executable bit has to come
        // along.
        QFile::setPermissions(target, QFile(QDir(from).filePath(rel)).permissions());
    }
    return true;
}

// An XWD dump (xwd -silent) of a 24- or 32-bit TrueColor window as an image.
std::optional<QImage> image_from_xwd(const QByteArray& xwd) {
    // The highest field read below is number 19, at bytes 76 to 79, so a dump of 100 bytes covers
    // all the header reads.
    if (xwd.size() < 100)
        return std::nullopt;
    const auto* head = reinterpret_cast<const uchar*>(xwd.constData());
    // The header is a row of 32-bit big-endian words, whatever the byte order of the pixels:
    // field(5), the height, is read at byte 20.
    auto field = [&](int i) { return qFromBigEndian<quint32>(head + 4 * i); };
    const quint32 header_size = field(0), format = field(2), width = field(4), height = field(5);
    const quint32 byte_order = field(7), bits_per_pixel = field(11), bytes_per_line = field(12);
    const quint32 red_mask = field(14), green_mask = field(15), blue_mask = field(16);
    const quint32 ncolors = field(19);
    // The pixels come after the header and a colour table of 12 bytes an entry. With a 107-byte
    // header and 256 colours they start at 107 + 3072 = 3179. The sum is made in 64 bits so that
    // large header values cannot wrap.
    const qint64 start = qint64(header_size) + qint64(ncolors) * 12;
    // Accepts format 2 (ZPixmap) with 32 bits a pixel and the masks of QImage's RGB32, so values
    // can be taken over without shifting. The size check keeps the loops inside the data when a
    // dump is cut short.
    if (format != 2 || bits_per_pixel != 32 || red_mask != 0xff0000 || green_mask != 0xff00 ||
        blue_mask != 0xff || xwd.size() < start + qint64(bytes_per_line) * height)
        return std::nullopt;
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        // Rows are stepped by bytes_per_line, not by 4 * width, because a row may end in padding.
        const uchar* line = head + start + qint64(bytes_per_line) * y;
        for (quint32 x = 0; x < width; ++x) {
            const uchar* px = line + 4 * x;
            // Byte order 0 means least significant byte first.
            const quint32 v =
                byte_order == 0 ? qFromLittleEndian<quint32>(px) : qFromBigEndian<quint32>(px);
            // Format_RGB32 expects 0xff in the top byte, which the dump does not promise.
            image.setPixel(int(x), int(y), 0xff000000u | v);
        }
    }
    return image;
}

// Pixels in `area` of `image` close to `colour`.
int count_near(const QImage& image, const QRect& area, QColor colour) {
    int n = 0;
    // Keeps pixelColor() inside the image when the window is smaller than the area asked for; with
    // no overlap the loops don't run and the count is 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel must differ by less than 60, which lets smoothed edges count. Against
            // icon_red (232, 38, 43), a pixel of (200, 60, 80) counts, while (172, 38, 43) is off
            // by exactly 60 and does not.
            if (qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60 &&
                qAbs(c.blue() - colour.blue()) < 60)
                ++n;
        }
    return n;
}

const QString logo_name = QStringLiteral("TQ Ranking.png");
const int icon_sizes[] = {16, 24, 32, 48, 64, 128, 256};
const QColor icon_red(0xe8, 0x26, 0x2b); // the letters of the icon and logo
const QColor title_green(0x39, 0xff, 0x14);
// Its red is 232 away from icon_red's, so no pixel can count as near both, and the two logos can't
// be mistaken for each other.
const QColor marker_blue(0x00, 0x00, 0xff);
// Where the header puts the logo: left of the title, above the red-bordered event title field.
const QRect logo_area(0, 0, 64, 95);

} // namespace

class tst_install : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void installed_files();
    void event_file_type();
    void validators_data();
    void validators();
    void installed_station_shows_logo_data();
    void installed_station_shows_logo();
    void companion_version();

private:
    QTemporaryDir _prefix;
    QProcess _xvfb;
    // Empty until the server has reported its number; _start_xvfb() takes a filled value as
    // "already running".
    QString _display;
    QString _start_xvfb();
};

// A failure here keeps QtTest from running the tests at all, so none of them has to ask whether
// the prefix was filled. The install gets up to two minutes.
void tst_install::initTestCase() {
    QVERIFY(_prefix.isValid());
    const Ran r = run_program(QStringLiteral(TQ_CMAKE_COMMAND),
                              {QStringLiteral("--install"), QStringLiteral(TQ_BUILD_DIR),
                               QStringLiteral("--prefix"), _prefix.path()},
                              QProcessEnvironment::systemEnvironment(), 120000);
    QVERIFY2(r.code == 0, r.err.constData());
}

// The server may never have been started, hence the state check. It gets five seconds to end by
// itself before it is killed.
void tst_install::cleanupTestCase() {
    if (_xvfb.state() != QProcess::NotRunning) {
        _xvfb.terminate();
        if (!_xvfb.waitForFinished(5000))
            _xvfb.kill();
    }
}

void tst_install::installed_files() {
    QStringList expected{
        QStringLiteral("bin/tq-ranking"),
        QStringLiteral("share/applications/tq-ranking.desktop"),
        QStringLiteral("share/icons/hicolor/scalable/apps/tq-ranking.svg"),
        QStringLiteral("share/man/man1/tq-ranking.1.gz"),
        QStringLiteral("share/metainfo/org.example.tq_ranking.metainfo.xml"),
        QStringLiteral("share/mime/packages/tq-ranking.xml"),
        QStringLiteral("share/tq-ranking/TQ Ranking.png"),
    };
    for (const int size : icon_sizes)
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/tq-ranking.png").arg(size);
    if (TQ_HAVE_COMPANION)
        expected << QStringLiteral("bin/tq-ranking-cli")
                 << QStringLiteral("share/man/man1/tq-ranking-cli.1.gz");
    expected.sort();
    // The whole lists are compared, so an extra file fails as much as a missing one: whatever is
    // newly installed has to be added above.
    QCOMPARE(files_under(_prefix.path()), expected);
    QVERIFY(QFileInfo(_prefix.filePath(QStringLiteral("bin/tq-ranking"))).isExecutable());
    for (const int size : icon_sizes) {
        const QImage icon(_prefix.filePath(
            QStringLiteral("share/icons/hicolor/%1x%1/apps/tq-ranking.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
        // More than one pixel in 64 must be near the letters' red, so the bar grows with the icon:
        // over 4 pixels at size 16, over 1024 at size 256. A blank image of the right size fails.
        QVERIFY2(count_near(icon, icon.rect(), icon_red) > size * size / 64,
                 qPrintable(QString::number(size)));
    }
}

// The event file type: shared-mime-info's database built from the installed definition
// gives it to a name ending in .tqr.json, and only to that.
void tst_install::event_file_type() {
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        // Under CI a missing tool is a failure, since a skip there could go unnoticed; elsewhere
        // the test is skipped.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("update-mime-database is not installed");
        QSKIP("update-mime-database is not installed (scripts/deps.sh test installs it)");
    }
    QTemporaryDir tree;
    // update-mime-database writes its results into the folder it is given, so it gets a copy and
    // the shared prefix stays as installed.
    QVERIFY(copy_tree(_prefix.filePath(QStringLiteral("share/mime")), tree.filePath("mime")));
    const Ran r = run_program(QStringLiteral("update-mime-database"), {tree.filePath("mime")});
    QVERIFY2(r.code == 0, (r.out + r.err).constData());
    QFile globs(tree.filePath(QStringLiteral("mime/globs2")));
    QVERIFY(globs.open(QIODevice::ReadOnly));
    const QByteArray text = globs.readAll();
    // A globs2 line is weight, type and pattern. The leading colon and the closing newline pin the
    // type and the pattern exactly and leave the weight open. The count after it rules out a
    // second pattern for the type.
    QVERIFY2(text.contains(":application/x-tq-ranking-event:*.tqr.json\n"), text.constData());
    QCOMPARE(text.count("application/x-tq-ranking-event"), 1);
    QFile type(tree.filePath(QStringLiteral("mime/application/x-tq-ranking-event.xml")));
    QVERIFY(type.open(QIODevice::ReadOnly));
    QVERIFY(type.readAll().contains("<sub-class-of type=\"application/json\"/>"));
}

void tst_install::validators_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    const QString desktop =
        _prefix.filePath(QStringLiteral("share/applications/tq-ranking.desktop"));
    const QString metainfo =
        _prefix.filePath(QStringLiteral("share/metainfo/org.example.tq_ranking.metainfo.xml"));
    QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList{desktop};
    QTest::newRow("AppStream data")
        << "appstreamcli"
        << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                       QStringLiteral("--pedantic"), metainfo};
    for (const char* page : {"tq-ranking", "tq-ranking-cli"}) {
        const QString path =
            _prefix.filePath(QStringLiteral("share/man/man1/%1.1.gz").arg(QLatin1String(page)));
        // The companion's page gets a row if it was installed. The station's own page gets one in
        // any case, so that its absence fails instead of quietly dropping the test.
        if (QFileInfo::exists(path) || QLatin1String(page) == QLatin1String("tq-ranking"))
            QTest::newRow(page) << "man"
                                << QStringList{QStringLiteral("--warnings"), QStringLiteral("-l"),
                                               path};
    }
}

// Each validator passes and has nothing to say beyond its verdict (hints and warnings fail).
void tst_install::validators() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    if (QStandardPaths::findExecutable(program).isEmpty())
        QSKIP(qPrintable(program +
                         QStringLiteral(" is not installed (scripts/deps.sh test installs it)")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed width keeps line-breaking warnings from depending on the terminal the tests run in.
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    env.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
    const Ran r = run_program(program, args, env);
    QVERIFY2(r.code == 0, (r.out + r.err).constData());
    if (program == QLatin1String("man")) {
        // man can report warnings and still exit with 0, so its error output has to be empty as
        // well.
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(r.out.contains("tq-ranking"));
    } else if (program == QLatin1String("desktop-file-validate")) {
        QVERIFY2(r.out.isEmpty() || r.out.contains("hint:"), r.out.constData());
        QVERIFY2(!r.out.contains("error") && !r.out.contains("warning"), r.out.constData());
    } else {
        QVERIFY2(r.out.contains("Validation was successful"), r.out.constData());
    }
}

// Starts the server at the first call and hands the same display to later ones. An empty result
// means that Xvfb is absent or did not report a number, and the caller skips.
QString tst_install::_start_xvfb() {
    if (!_display.isEmpty())
        return _display;
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return {};
    // With -displayfd the server picks a free display itself and writes its number to standard
    // output, so it can't clash with one in use. The 24-bit screen suits what image_from_xwd()
    // accepts.
    _xvfb.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
    QByteArray line;
    (void)QTest::qWaitFor(
        [&] {
            // The number may arrive in pieces, so output is gathered until its newline. A server
            // that has exited ends the wait early.
            line += _xvfb.readAllStandardOutput();
            return line.contains('\n') || _xvfb.state() == QProcess::NotRunning;
        },
        20000);
    const QByteArray number = line.trimmed();
    if (number.isEmpty())
        return {};
    // A reported "99" becomes ":99", the form DISPLAY takes.
    _display = QStringLiteral(":") + QString::fromLatin1(number);
    return _display;
}

void tst_install::installed_station_shows_logo_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("red_logo");
    QTest::addColumn<bool>("blue_logo");
    QTest::newRow("as installed: the logo under share/") << "installed" << true << false;
    // Both logos are present in this row, so the absence of red shows that the one under share/
    // was passed over.
    QTest::newRow("a logo beside the program wins") << "beside" << false << true;
    QTest::newRow("no logo at all: empty area") << "none" << false << false;
}

// The installed station on a real X server: its window comes up with the header painted, and
// the logo area shows the logo the lookup found.
void tst_install::installed_station_shows_logo() {
    QFETCH(QString, layout);
    QFETCH(bool, red_logo);
    QFETCH(bool, blue_logo);
    for (const char* tool : {"xdotool", "xwd", "xprop"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(
                qPrintable(QStringLiteral("%1 is not installed (scripts/deps.sh test installs it)")
                               .arg(QLatin1String(tool))));
    const QString display = _start_xvfb();
    if (display.isEmpty())
        QSKIP("no Xvfb server could be started (scripts/deps.sh test installs xvfb)");

    QTemporaryDir tree;
    QVERIFY(copy_tree(_prefix.path(), tree.path()));
    const QString share_logo = tree.filePath(QStringLiteral("share/tq-ranking/") + logo_name);
    if (layout == QLatin1String("none"))
        QVERIFY(QFile::remove(share_logo));
    if (layout == QLatin1String("beside")) {
        QImage blue(96, 96, QImage::Format_RGB32);
        blue.fill(marker_blue);
        QVERIFY(blue.save(tree.filePath(QStringLiteral("bin/") + logo_name)));
    }

    QTemporaryDir home;
    QProcessEnvironment env = tq::test::station_environment(home.path(), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    QProcess station;
    station.setProcessEnvironment(env);
    station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Started from elsewhere, so nothing is found through the working folder.
    station.setWorkingDirectory(home.path());
    station.start(tree.filePath(QStringLiteral("bin/tq-ranking")), {});
    QVERIFY(station.waitForStarted());
    // Declared after `station`, so it runs before the process object is destroyed, and also when a
    // failed check leaves the function early.
    auto stop = qScopeGuard([&] { tq::test::stop_program(station); });

    // --sync waits until a matching window is visible. The process id and the anchored name keep
    // other windows out.
    const Ran found = run_program(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--sync"),
                                   QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                   QString::number(station.processId()), QStringLiteral("--name"),
                                   QStringLiteral("^TQ Ranking$")},
                                  env);
    QVERIFY2(found.code == 0, found.err.constData());
    // xdotool prints one window id a line; the first is used from here on.
    const QString window = QString::fromLatin1(found.out.trimmed().split('\n').first());

    // The window is mapped before it is painted: wait for the title's green.
    std::optional<QImage> shot;
    // A grab that fails or can't be read gives no image and is tried again. `shot` keeps the one
    // that passed, and the logo counts below are made on it.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const Ran grab =
                run_program(QStringLiteral("xwd"),
                            {QStringLiteral("-silent"), QStringLiteral("-id"), window}, env, 20000);
            shot = image_from_xwd(grab.out);
            return shot && count_near(*shot, QRect(0, 0, 900, 200), title_green) > 100;
        },
        30000));
    QVERIFY(station.state() == QProcess::Running);
    // The window carries the station's icon at the sizes task bars ask for (Qt gives the
    // window manager those below 256 pixels).
    const Ran icon =
        run_program(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ICON")}, env, 20000);
    for (const int size : {16, 24, 32, 48, 64, 128})
        QVERIFY2(icon.out.contains(QStringLiteral("Icon (%1 x %1):").arg(size).toLatin1()),
                 qPrintable(QStringLiteral("no %1 px icon").arg(size)));
    // Compared with the expected flag in both directions, so a logo that shows up where none
    // belongs fails too. The bar for blue is higher because that logo is one solid colour, while
    // red is found in the letters alone.
    QCOMPARE(count_near(*shot, logo_area, icon_red) > 50, red_logo);
    QCOMPARE(count_near(*shot, logo_area, marker_blue) > 500, blue_logo);
}

void tst_install::companion_version() {
    if (!TQ_HAVE_COMPANION)
        QSKIP("this build has no tq-ranking-cli");
    // Runs the copy in the prefix, so this also shows that the program starts from where it was
    // installed.
    const Ran r = run_program(_prefix.filePath(QStringLiteral("bin/tq-ranking-cli")),
                              {QStringLiteral("--version")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(TQ_PROJECT_VERSION), r.out.constData());
}

TQ_TEST_MAIN(tst_install)
#include "tst_install.moc"

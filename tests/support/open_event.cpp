/*
 * Puts a document on disk and opens it through open_db_file, so the window reads a real file. Both
 * functions write first, then open, and then ask the session what it holds. An empty file name
 * from the writing step means failure, and nothing is opened.
 */
#include "support/open_event.h"

#include "app/main_window.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

namespace tq::test {

namespace {

QString written(const json& doc, const QString& path) {
    static int made = 0;
    QString file = path;
    if (file.isEmpty()) {
        const QString folder = QDir(temp_home()).filePath(QStringLiteral("events"));
        QDir().mkpath(folder);
        file = QDir(folder).filePath(QStringLiteral("event-%1.tqr.json").arg(++made));
    }
    QFile out(file);
    // A file made read-only by an earlier view-only opening could not be written again without
    // this.
    out.setPermissions(out.permissions() | QFileDevice::WriteOwner);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    const std::string text = event_text(doc);
    out.write(text.data(), qint64(text.size()));
    return file;
}

} // namespace

bool open_event(MainWindow& w, const json& doc, const QString& path) {
    const QString file = written(doc, path);
    if (file.isEmpty())
        return false;
    w.open_db_file(file);
    // The path is compared too, since an event opened earlier could still supply a document.
    return w.session().document().has_value() && w.session().path() == file;
}

bool open_event_view_only(MainWindow& w, const json& doc, const QString& path) {
    const QString file = written(doc, path);
    if (file.isEmpty() ||
        !QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther))
        return false;
    w.open_db_file(file);
    return w.session().view_only() && w.session().path() == file;
}

} // namespace tq::test

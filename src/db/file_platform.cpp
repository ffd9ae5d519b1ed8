/*
 * Holds the parts of the file layer that need no system call: line break conversion before a
 * write, the test for reserved device names, and the refusal texts. The conversion copies only
 * where the platform's break is longer than LF. The name test works on the text of the path alone,
 * so it can run before anything is opened.
 */
#include "db/file_platform.h"

#include <QCoreApplication>
#include <QStringList>

QByteArrayView platform_text(const std::string& text, std::string& scratch) {
    // A one-character break is LF itself, so the view points straight into the caller's text and
    // scratch stays untouched.
    if (TEXT_LINE_END[1] == '\0')
        return QByteArrayView(text.data(), qsizetype(text.size()));
    scratch.clear();
    // Room for one extra byte per 16 characters; text with shorter lines only makes the string
    // grow again.
    scratch.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            scratch.append(TEXT_LINE_END);
        else
            scratch.push_back(c);
    }
    return QByteArrayView(scratch.data(), qsizetype(scratch.size()));
}

bool is_reserved_device_name(const QString& path) {
#ifdef Q_OS_WIN
    // Cuts the path down to its last component: "C:\tmp\com1.txt" becomes "com1.txt", then "com1"
    // and finally "COM1".
    qsizetype start = path.size();
    while (start > 0 && path[start - 1] != u'/' && path[start - 1] != u'\\' &&
           path[start - 1] != u':')
        --start;
    QString name = path.mid(start);
    // Windows ignores an extension and trailing dots and blanks after a device name.
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    // Blanks left before the dot go too, so "NUL .txt" is still recognised.
    while (name.endsWith(u' '))
        name.chop(1);
    name = name.toUpper();
    static const QStringList plain = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                      QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                      QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (plain.contains(name))
        return true;
    // Exactly four characters with a digit from 1 to 9: COM1 matches, COM0 and COM10 do not.
    return name.size() == 4 && (name.startsWith(u"COM") || name.startsWith(u"LPT")) &&
           name[3] >= u'1' && name[3] <= u'9';
#else
    Q_UNUSED(path);
    return false;
#endif
}

namespace file_texts {

namespace {
QString not_regular(const QString& what) {
    return QCoreApplication::translate("FileTexts", "non è un file ordinario: %1").arg(what);
}
} // namespace

QString not_regular_folder() {
    return not_regular(QCoreApplication::translate("FileTexts", "è una cartella"));
}
QString not_regular_fifo() {
    return not_regular(QCoreApplication::translate("FileTexts", "è una FIFO (pipe)"));
}
QString not_regular_device() {
    return not_regular(QCoreApplication::translate("FileTexts", "è un dispositivo"));
}
QString not_regular_socket() {
    return not_regular(QCoreApplication::translate("FileTexts", "è un socket"));
}
QString not_regular_unknown() {
    return not_regular(QCoreApplication::translate("FileTexts", "tipo sconosciuto"));
}
QString name_not_utf8() {
    return QCoreApplication::translate("FileTexts", "nome del file non valido (non UTF-8)");
}

} // namespace file_texts

/*
 * Keeps one process-wide pair of Qt translators, the station's and Qt's own, and swaps them as a
 * unit when the language changes. The old pair is taken out before the new one is loaded, and the
 * code is recorded only once the station's translation has loaded. The code reported is therefore
 * the one in effect, not the one asked for: an unknown code and a translation that fails to load
 * both end at the empty code.
 */
#include "app/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace {

struct Installed {
    QString code;
    QTranslator* station = nullptr;
    QTranslator* qt = nullptr;
};

Installed& installed() {
    static Installed state;
    return state;
}

// Takes the pointer by reference so that the state never keeps a deleted translator; a second call
// then does nothing.
void remove(QTranslator*& translator) {
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

} // namespace

bool is_interface_language(const QString& code) {
    return code == QStringLiteral("it") || code == QStringLiteral("es") ||
           code == QStringLiteral("en");
}

QString set_interface_language(const QString& code) {
    Installed& now = installed();
    const QString wanted = is_interface_language(code) ? code : QString();
    // Asking for the language in use, or for an unknown code such as "fr" while the default is on,
    // leaves the translators alone and sends no language change.
    if (wanted == now.code)
        return now.code;
    remove(now.qt);
    remove(now.station);
    now.code.clear();
    if (wanted.isEmpty())
        return now.code;
    auto* station = new QTranslator;
    if (!station->load(QStringLiteral(":/tq-ranking/i18n/tq-ranking_%1.qm").arg(wanted))) {
        delete station;
        return now.code;
    }
    // Qt's own texts: beside the program (the Windows build), else where Qt keeps them.
    auto* qt = new QTranslator;
    const QStringList folders = {QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/translations"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    bool qt_loaded = false;
    for (const QString& folder : folders) {
        if (qt->load(QStringLiteral("qtbase_%1").arg(wanted), folder)) {
            qt_loaded = true;
            break;
        }
    }
    // Qt's own texts are optional: without them now.qt stays null and the station's translation is
    // still installed.
    if (qt_loaded) {
        QCoreApplication::installTranslator(qt);
        now.qt = qt;
    } else {
        delete qt;
    }
    // Installed last because Qt searches the newest translator first, so the station's texts win
    // over Qt's.
    QCoreApplication::installTranslator(station);
    now.station = station;
    now.code = wanted;
    return now.code;
}

QString interface_language() {
    return installed().code;
}

QString instruction_fallback_language(const QString& ui_lang, const QLocale& system) {
    if (is_interface_language(ui_lang))
        return ui_lang;
    switch (system.language()) {
    case QLocale::Italian:
        return QStringLiteral("it");
    case QLocale::Spanish:
        return QStringLiteral("es");
    default:
        return QStringLiteral("en");
    }
}

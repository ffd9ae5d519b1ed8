#pragma once

#include <QLocale>
#include <QString>

// The language of the interface: "it", "es" or "en", or empty for the default, the texts as
// they are written in the program. It never changes the locale: numbers keep the system's
// decimal separator whatever the language.
bool is_interface_language(const QString& code);

// Installs the station's translation and Qt's own (its buttons and file dialogs) for `code`
// in place of the ones installed before, or removes them for any code that is not one of the
// three. Every widget is then sent a language change. Returns the language now in use.
QString set_interface_language(const QString& code);
QString interface_language();

// The language of the instruction pop-up when none is chosen for it: the interface's, or
// with the default interface the system locale's when it is Italian, Spanish or English, else
// English.
QString instruction_fallback_language(const QString& ui_lang,
                                      const QLocale& system = QLocale::system());

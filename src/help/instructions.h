#pragma once

#include <QString>
#include <QStringList>

// The languages of the instruction pop-ups, in the order of the Languages menu.
inline const QStringList& instruction_languages() {
    static const QStringList codes{QStringLiteral("it"), QStringLiteral("es"),
                                   QStringLiteral("en")};
    return codes;
}

// True for "it", "es" and "en".
bool is_instruction_language(const QString& code);

// The pop-up's window title in `lang`: "Istruzioni", "Instrucciones" or "Instructions"; empty
// for any other code.
QString instruction_window_title(const QString& lang);

// The rich text of the tab titled `tab_title` ("CRITERIA", "SCAN", "TRIAL", "RANKING") in
// `lang`: the body block, then the centred red footer. Empty when there is no such text.
QString instruction_text(const QString& lang, const QString& tab_title);

#pragma once

#include <QtGlobal>

// The station's name as the header and the public screen show it, and its maker's line (a
// text of the header's translations).
inline constexpr const char* APP_TITLE = "TQ RANKING";
inline constexpr const char* BYLINE = QT_TRANSLATE_NOOP("Header", "by KESTAVO");

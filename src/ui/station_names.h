#pragma once

// The station's name as the header and the public screen show it, and its maker's line.
inline constexpr const char* APP_TITLE = "TQ RANKING";
inline constexpr const char* BYLINE = "by KESTAVO";

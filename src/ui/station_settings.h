#pragma once

#include <QSettings>

// The station's settings store: organisation "TQ_Ranking", application "App". Every part of
// the program that keeps a setting opens it through here.
inline constexpr const char* SETTINGS_ORGANISATION = "TQ_Ranking";
inline constexpr const char* SETTINGS_APPLICATION = "App";

inline QSettings station_settings() {
    return QSettings(QString::fromLatin1(SETTINGS_ORGANISATION),
                     QString::fromLatin1(SETTINGS_APPLICATION));
}

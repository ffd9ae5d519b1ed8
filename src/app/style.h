#pragma once

#include <QString>

// The station's one style sheet, set on the main window.
QString station_style_sheet();

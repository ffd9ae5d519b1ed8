#pragma once

#include <QString>

// The station's one style sheet, set on the main window. It addresses widgets by class, by
// object name and by the dynamic properties `required`, `role` and `active`; a widget whose
// property changes must be re-polished (see repolish in app/header.h).
QString station_style_sheet();

// Registers the free look-alikes of the station's fonts ("Arial", "Arial Black",
// "Courier New") for machines that lack the originals. Process-wide; safe to call again.
void install_font_substitutes();

#pragma once

#include <QString>

#include <functional>

class QWidget;

// The banner's strip over every tab at the full-size look: the tab pane's top padding, which
// the tab widget's least size leaves out.
inline constexpr int BANNER_STRIP_PX = 48;

// The station's one style sheet, set on the main window. It addresses widgets by class, by
// object name and by the dynamic properties `required`, `role` and `active`; a widget whose
// property changes must be re-polished (see repolish in ui/widget_helpers.h).
QString station_style_sheet();

// Registers the free look-alikes of the station's fonts ("Arial", "Arial Black",
// "Courier New") for machines that lack the originals, and makes Arial the application's
// font, so that no text falls back to the platform's default face. Process-wide; safe to
// call again.
void install_font_substitutes();

// The station's look for a screen whose available height is `available_height` pixels: the
// 1920 x 1080 look times min(1, height / 1080).
double ui_scale_for(int available_height);

// `sheet` with every length in pixels and every size in points multiplied by `factor`;
// unchanged when `factor` is 1 or more.
QString scaled_style_sheet(const QString& sheet, double factor);

// Sets `widget`'s own sheet, written for the full-size look, at the scale of the station
// window it is in, and keeps it so when that window's scale changes: a widget's own sheet
// wins over the window's, and so must shrink with it.
void set_own_style_sheet(QWidget* widget, const QString& sheet);

// The scale the station window that holds `widget` is drawn at (1 outside one).
double ui_scale_of(const QWidget* widget);

// Records `factor` as the scale `window` is drawn at, for ui_scale_of.
void set_ui_scale_mark(QWidget* window, double factor);

// The station's sheet on `window` and every own sheet of the widgets it holds (not those of
// windows of their own), scaled by `factor`.
void apply_scaled_style_sheets(QWidget* window, double factor);

// The largest factor at or below `first` at which the window's least height fits in `room`
// pixels, found in at most `tries` calls of `height_at`, which applies a factor to the
// window and returns the window's least height under it. The least height is nearly linear
// in the factor, but texts whose size is not in the sheet do not shrink: the first step
// assumes the whole height shrinks (it cannot overshoot), later steps follow the line through
// the first and the latest measurement. Returns the factor it applied last; when no factor
// fits within `tries`, that is the last and smallest one tried.
double fit_ui_factor(double first, int room, const std::function<int(double)>& height_at,
                     int tries = 5);

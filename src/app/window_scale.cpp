// The window's look at the scale of its screen.

#include "app/main_window.h"

#include "app/header.h"
#include "ranking/ranking_page.h"
#include "ui/style.h"

#include <QLayout>
#include <QScreen>

#include <algorithm>
#include <cmath>

void MainWindow::_apply_ui_scale(double factor) {
    _ui_scale = factor;
    set_ui_scale_mark(this, factor);
    // Sizes fixed in code are kept as made for the full-size look and scaled from there, so
    // that a later change of screen scales them afresh.
    const auto full_size = [this](QObject* object) -> FullSize& {
        FullSize& full = _full_size[object];
        if (full.who != object) {
            full = FullSize{};
            full.who = object;
            if (auto* widget = qobject_cast<QWidget*>(object)) {
                full.min = widget->minimumSize();
                full.max = widget->maximumSize();
            } else if (auto* layout = qobject_cast<QLayout*>(object)) {
                full.margins = layout->contentsMargins();
                full.spacing = layout->spacing();
            }
        }
        return full;
    };
    const auto scaled = [factor](int px) {
        return px >= QWIDGETSIZE_MAX ? px : int(std::lround(px * factor));
    };
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->window() != this)
            continue; // a window of its own keeps its own scale
        const FullSize& full = full_size(widget);
        widget->setMinimumSize(scaled(full.min.width()), scaled(full.min.height()));
        widget->setMaximumSize(scaled(full.max.width()), scaled(full.max.height()));
    }
    for (QLayout* layout : findChildren<QLayout*>()) {
        const FullSize& full = full_size(layout);
        const QMargins& m = full.margins;
        layout->setContentsMargins(scaled(m.left()), scaled(m.top()), scaled(m.right()),
                                   scaled(m.bottom()));
        if (full.spacing >= 0)
            layout->setSpacing(scaled(full.spacing));
    }
    apply_scaled_style_sheets(this, factor);
    if (header)
        header->set_scale(factor);
    if (page_ranking)
        page_ranking->set_row_scale(factor);
}

void MainWindow::apply_styles() {
    install_font_substitutes();
    // Plain QWidget subclasses paint a style-sheet background only when asked to.
    setAttribute(Qt::WA_StyledBackground, true);
    if (header)
        header->setAttribute(Qt::WA_StyledBackground, true);
    const QScreen* where = screen();
    _fit_ui_scale(where ? where->availableGeometry().height() : 0);
}

void MainWindow::_fit_ui_scale(int available_height) {
    // TQ_UI_SCALE fixes the factor (the test suite keeps the full-size look on its small
    // virtual screen).
    bool fixed = false;
    const double forced = qEnvironmentVariable("TQ_UI_SCALE").toDouble(&fixed);
    if (fixed && forced > 0) {
        _apply_ui_scale(std::min(1.0, forced));
        return;
    }
    const double factor = ui_scale_for(available_height);
    _apply_ui_scale(factor);
    // Texts whose size is not in the sheet do not shrink with it, and the window manager's
    // frame takes its share: the factor is brought down until the window's least height fits,
    // also from the full-size look where the screen is not taller than it.
    const int frame = isWindow() && frameGeometry().height() > height()
                          ? frameGeometry().height() - height()
                          : 32;
    const int room = available_height - frame;
    const auto least_height = [this](double f) {
        return minimumSizeHint().height() + int(std::lround(BANNER_STRIP_PX * f));
    };
    if (available_height <= 0 || least_height(factor) <= room)
        return; // it fits: a screen taller than the look keeps the full-size look exactly
    fit_ui_factor(factor, room, [this, &least_height](double f) {
        if (f != _ui_scale)
            _apply_ui_scale(f);
        return least_height(f);
    });
}

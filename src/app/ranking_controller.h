#pragma once

#include "ranking/ranking.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class CoalescedUpdate;
class EventSession;
class PublicScreen;
class QAction;
class QActionGroup;
class QMenu;
class QScreen;
class QSettings;
class QTabWidget;
class QWidget;
class RankingPage;
class TrialPage;

// RANKING's part of the window: the six columns computed from the session's document when
// the tab is entered and after the event's changes while they are shown, and the public
// screen (its entries in the "Screen" menu, the display it is shown on, its status band),
// which shows the same columns.
class RankingController : public QObject {
    Q_OBJECT
public:
    // `window`: the station's window, whose display the public screen avoids; `trial`: the
    // page whose current crew the status band names.
    RankingController(EventSession* session, RankingPage* page, TrialPage* trial, QTabWidget* tabs,
                      QSettings* settings, QWidget* window);

    // The window's "Public screen" entry (checkable) and its "Public screen display" menu,
    // which is filled with one entry per screen and kept so as screens come and go.
    void attach_screen_menu(QAction* public_screen, QMenu* public_display);
    // The public screen, once first shown.
    PublicScreen* public_screen() const { return _public_screen; }

    // The open event changed, or another event (or none, or the simulation) is open.
    void event_changed();

    // The columns, one at a time or all six; see MainWindow.
    void rebuild_trial();
    void rebuild_basic();
    void rebuild_regularity();
    void rebuild_total();
    void recompute_all(bool keep_blocks = false);
    // Entering the RANKING tab: the six columns recomputed, unless they already show the
    // document as it is (no change of the event since they were computed and no other
    // change of the page's rows), then only shown from the top.
    void enter_tab();
    // The six columns of the ranking sheet, in the order of the RANKING tab; empty without
    // an event.
    RankingSet sheet_columns() const;

    std::uint64_t view_updates() const;
    bool view_update_pending() const;

    // The display chosen for the public screen: the stored one while it is connected, else
    // the first that does not show the main window, else the main window's.
    QScreen* public_screen_display() const;

signals:
    // The public screen was made, at its first showing.
    void public_screen_created(PublicScreen* screen);

private:
    void _toggled(bool on);
    // Shows the public screen on its display: full screen and frameless on a display other
    // than the main window's, a normal window on the same one.
    void _place();
    void _choose(const QString& name);
    void _list_displays();
    // Shows the open event on the public screen, when it is up.
    void _refresh();
    // After changes of the event: RANKING, while it is the current tab, and the public screen,
    // while it is up, show the event as it is now; running pagers keep their blocks.
    void _update_views();

    EventSession* _session;
    RankingPage* _page;
    TrialPage* _trial;
    QTabWidget* _tabs;
    QSettings* _settings;
    QWidget* _window;
    QAction* _act_public_screen = nullptr;
    QMenu* _menu_public_display = nullptr;
    QActionGroup* _public_display_group = nullptr;
    PublicScreen* _public_screen = nullptr;
    CoalescedUpdate* _view_updates = nullptr;
    // Counts the changes of the event.
    std::uint64_t _event_revision = 0;
    // What the lists were last computed from: the event's revision and the page's.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> _computed_at;
};

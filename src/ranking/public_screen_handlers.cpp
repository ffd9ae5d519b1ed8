// The public screen: the "Screen" menu, the choice of display, and showing the open event on
// it after every change.

#include "app/main_window.h"

#include "app/coalesced_update.h"

#include "ranking/public_screen.h"
#include "ranking/public_status.h"
#include "ranking/ranking_model.h"
#include "ranking/ranking_page.h"
#include "trial/trial_page.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int DEFAULT_PAGE_SECONDS = 12;
constexpr int RANKING_UPDATE_MS = 250;

} // namespace

void MainWindow::_build_screen_menu() {
    QMenu* screen_menu = menu_bar->addMenu(QString());
    _texts.set(screen_menu, QT_TR_NOOP("Screen"));
    act_public_screen = screen_menu->addAction(QString());
    _texts.set(act_public_screen, QT_TR_NOOP("Public screen"));
    act_public_screen->setCheckable(true);
    act_public_screen->setShortcut(QKeySequence(Qt::Key_F11));
    act_public_screen->setShortcutContext(Qt::ApplicationShortcut);
    connect(act_public_screen, &QAction::toggled, this,
            [this](bool on) { _public_screen_toggled(on); });

    menu_public_display = screen_menu->addMenu(QString());
    _texts.set(menu_public_display, QT_TR_NOOP("Public screen display"));
    _public_display_group = new QActionGroup(this);
    _public_display_group->setExclusive(true);
    _public_screen_list_displays();
    const auto relist = [this] {
        _public_screen_list_displays();
        if (public_screen && public_screen->isVisible())
            _public_screen_place();
    };
    // Screens come and go between two events, never inside a menu entry's signal.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, relist);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, relist);

    _build_live_menu(screen_menu);

    // RANKING while it is the current tab, and the public screen while it is up, follow every
    // change of the event, a few times a second at most.
    _ranking_view_updates =
        new CoalescedUpdate([this] { _update_ranking_views(); }, RANKING_UPDATE_MS, this);
    connect(this, &MainWindow::event_changed, this, [this] {
        if (tabs->currentWidget() == page_ranking || (public_screen && public_screen->isVisible()))
            _ranking_view_updates->request();
    });
}

void MainWindow::_event_changed() {
    ++_event_revision;
    emit event_changed();
}

QScreen* MainWindow::_public_screen_display() const {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QString stored = settings.value(QStringLiteral("public_screen")).toString();
    for (QScreen* screen : screens)
        if (!stored.isEmpty() && screen->name() == stored)
            return screen;
    QScreen* own = screen();
    for (QScreen* screen : screens)
        if (screen != own)
            return screen;
    return own;
}

void MainWindow::_public_screen_list_displays() {
    for (QAction* action : _public_display_group->actions()) {
        _public_display_group->removeAction(action);
        delete action;
    }
    menu_public_display->clear();
    const QScreen* chosen = _public_screen_display();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QString name = screen->name();
        QAction* action =
            menu_public_display->addAction(name.isEmpty() ? QStringLiteral("%1 × %2")
                                                                .arg(screen->geometry().width())
                                                                .arg(screen->geometry().height())
                                                          : name);
        action->setCheckable(true);
        action->setChecked(screen == chosen);
        _public_display_group->addAction(action);
        connect(action, &QAction::triggered, this, [this, name] { _public_screen_choose(name); });
    }
}

void MainWindow::_public_screen_choose(const QString& name) {
    // The entry chosen is checked by its exclusive group; the list stays as it is (this runs
    // inside the entry's own signal).
    settings.setValue(QStringLiteral("public_screen"), name);
    if (public_screen && public_screen->isVisible())
        _public_screen_place();
}

void MainWindow::_public_screen_toggled(bool on) {
    settings.setValue(QStringLiteral("public_screen_on"),
                      on ? QStringLiteral("1") : QStringLiteral("0"));
    if (!on) {
        if (public_screen)
            public_screen->hide();
        return;
    }
    if (!public_screen) {
        public_screen = new PublicScreen(this);
        // The RANKING tab's own columns: both show the same rows.
        for (auto model = page_ranking->models.cbegin(); model != page_ranking->models.cend();
             ++model)
            public_screen->set_column_model(model.key(), model.value());
        connect(public_screen, &PublicScreen::closed_by_operator, this, [this] {
            if (act_public_screen->isChecked())
                act_public_screen->setChecked(false);
        });
        _live_show_state(); // the live results' code in its corner
    }
    bool seconds_ok = false;
    const int seconds =
        settings.value(QStringLiteral("public_screen_page_s")).toString().toInt(&seconds_ok);
    public_screen->set_page_interval(seconds_ok && seconds > 0 ? seconds : DEFAULT_PAGE_SECONDS);
    _public_screen_place();
    _public_screen_refresh();
}

void MainWindow::_public_screen_place() {
    if (!public_screen)
        return;
    QScreen* display = _public_screen_display();
    // On the station's own display a window to drag to a projector; elsewhere all of it.
    public_screen->show_on(display, display != screen());
}

std::uint64_t MainWindow::ranking_view_updates() const {
    return _ranking_view_updates ? std::uint64_t(_ranking_view_updates->runs()) : 0;
}

bool MainWindow::ranking_view_update_pending() const {
    return _ranking_view_updates && _ranking_view_updates->pending();
}

void MainWindow::_update_ranking_views() {
    const std::optional<json>& db = _session->document();
    const bool ranking_shown = tabs->currentWidget() == page_ranking;
    const bool public_shown = public_screen && public_screen->isVisible();
    if (public_shown)
        public_screen->show_status(public_status(db, _session->sim(), page_trial->current_team()));
    if (ranking_shown || public_shown)
        _recompute_total_column(true);
}

void MainWindow::_public_screen_refresh() {
    const std::optional<json>& db = _session->document();
    if (!public_screen || !public_screen->isVisible())
        return;
    public_screen->show_status(public_status(db, _session->sim(), page_trial->current_team()));
    // Without an event this empties the columns.
    _recompute_total_column();
}

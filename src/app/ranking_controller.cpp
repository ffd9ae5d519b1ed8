/*
 * Keeps the RANKING tab and the public screen in step with the session's document. The public
 * screen is given the page's own column models, so filling the page's columns serves both. A
 * change of the event raises a revision and, while either view is shown, requests a coalesced
 * update; entering the tab recomputes only if that revision or the page's differs from the last
 * computation. The display menu writes the choice to the settings, and placing the screen reads it
 * back from there. attach_screen_menu() must run before changes arrive while a view is shown,
 * because it creates the coalesced update.
 */
#include "app/ranking_controller.h"

#include "app/coalesced_update.h"
#include "app/event_session.h"
#include "ranking/public_screen.h"
#include "ranking/public_status.h"
#include "ranking/ranking_model.h"
#include "ranking/ranking_page.h"
#include "trial/trial_page.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>

namespace {

constexpr int DEFAULT_PAGE_SECONDS = 12;
constexpr int RANKING_UPDATE_MS = 250;

// An event database is present when `db` holds a non-empty document.
bool has_event(const std::optional<json>& db) {
    return db.has_value() && !db->empty();
}

} // namespace

// The window is the QObject parent and so deletes the controller; the other pointers are only
// borrowed and must outlive its use of them.
RankingController::RankingController(EventSession* session, RankingPage* page, TrialPage* trial,
                                     QTabWidget* tabs, QSettings* settings, QWidget* window)
    : QObject(window), _session(session), _page(page), _trial(trial), _tabs(tabs),
      _settings(settings), _window(window) {}

void RankingController::attach_screen_menu(QAction* public_screen, QMenu* public_display) {
    _act_public_screen = public_screen;
    connect(_act_public_screen, &QAction::toggled, this, [this](bool on) { _toggled(on); });

    _menu_public_display = public_display;
    _public_display_group = new QActionGroup(this);
    _public_display_group->setExclusive(true);
    _list_displays();
    // A screen that comes or goes can change what public_screen_display() picks, so a visible
    // public screen is placed again as well as the menu refilled.
    const auto relist = [this] {
        _list_displays();
        if (_public_screen && _public_screen->isVisible())
            _place();
    };
    // Screens come and go between two events, never inside a menu entry's signal.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, relist);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, relist);

    // RANKING while it is the current tab, and the public screen while it is up, follow every
    // change of the event, a few times a second at most.
    _view_updates = new CoalescedUpdate([this] { _update_views(); }, RANKING_UPDATE_MS, this);
}

// The revision is counted even while nothing is shown; otherwise enter_tab() would later take
// outdated columns for current ones.
void RankingController::event_changed() {
    ++_event_revision;
    if (_tabs->currentWidget() == _page || (_public_screen && _public_screen->isVisible()))
        _view_updates->request();
}

QScreen* RankingController::public_screen_display() const {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // An empty setting must not match, or a screen that reports no name would count as the stored
    // choice.
    const QString stored = _settings->value(QStringLiteral("public_screen")).toString();
    for (QScreen* screen : screens)
        if (!stored.isEmpty() && screen->name() == stored)
            return screen;
    QScreen* own = _window->screen();
    for (QScreen* screen : screens)
        if (screen != own)
            return screen;
    return own;
}

void RankingController::_list_displays() {
    // actions() returns a copy of the list, so removing entries does not disturb the loop. The
    // entries are deleted here, which is why this must not run from one entry's own signal.
    for (QAction* action : _public_display_group->actions()) {
        _public_display_group->removeAction(action);
        delete action;
    }
    _menu_public_display->clear();
    const QScreen* chosen = public_screen_display();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QString name = screen->name();
        // A screen without a name is listed by its size, for example "1920 × 1080".
        QAction* action =
            _menu_public_display->addAction(name.isEmpty() ? QStringLiteral("%1 × %2")
                                                                 .arg(screen->geometry().width())
                                                                 .arg(screen->geometry().height())
                                                           : name);
        action->setCheckable(true);
        action->setChecked(screen == chosen);
        _public_display_group->addAction(action);
        // The name is captured, not the QScreen pointer, which may be gone by the time the entry
        // is used. For a nameless screen an empty string is stored, which public_screen_display()
        // treats as no choice.
        connect(action, &QAction::triggered, this, [this, name] { _choose(name); });
    }
}

void RankingController::_choose(const QString& name) {
    // The entry chosen is checked by its exclusive group; the list stays as it is (this runs
    // inside the entry's own signal).
    _settings->setValue(QStringLiteral("public_screen"), name);
    if (_public_screen && _public_screen->isVisible())
        _place();
}

// The state is stored first, whether the screen goes up or down. The screen is created at the
// first switching on and afterwards only hidden, so its models and connections are set up once.
void RankingController::_toggled(bool on) {
    _settings->setValue(QStringLiteral("public_screen_on"),
                        on ? QStringLiteral("1") : QStringLiteral("0"));
    if (!on) {
        if (_public_screen)
            _public_screen->hide();
        return;
    }
    if (!_public_screen) {
        _public_screen = new PublicScreen(_window);
        // The RANKING tab's own columns: both show the same rows.
        for (auto model = _page->models.cbegin(); model != _page->models.cend(); ++model)
            _public_screen->set_column_model(model.key(), model.value());
        // Unchecking the entry comes back here with `on` false, which stores "0" and hides the
        // screen, so closing the screen and using the menu end in the same state.
        connect(_public_screen, &PublicScreen::closed_by_operator, this, [this] {
            if (_act_public_screen->isChecked())
                _act_public_screen->setChecked(false);
        });
        emit public_screen_created(_public_screen); // the live results' code in its corner
    }
    bool seconds_ok = false;
    const int seconds =
        _settings->value(QStringLiteral("public_screen_page_s")).toString().toInt(&seconds_ok);
    // A missing setting, text that is not a number, zero or a negative value gives 12 seconds;
    // "20" gives 20.
    _public_screen->set_page_interval(seconds_ok && seconds > 0 ? seconds : DEFAULT_PAGE_SECONDS);
    // The order matters: _refresh() returns at once while the screen is not visible, so it has to
    // be placed first.
    _place();
    _refresh();
}

void RankingController::_place() {
    if (!_public_screen)
        return;
    QScreen* display = public_screen_display();
    // On the station's own display a window to drag to a projector; elsewhere all of it.
    _public_screen->show_on(display, display != _window->screen());
}

std::uint64_t RankingController::view_updates() const {
    return _view_updates ? std::uint64_t(_view_updates->runs()) : 0;
}

bool RankingController::view_update_pending() const {
    return _view_updates && _view_updates->pending();
}

// What is shown is checked again here, because the tab or the public screen may have changed
// between the request and this delayed run.
void RankingController::_update_views() {
    const std::optional<json>& db = _session->document();
    const bool ranking_shown = _tabs->currentWidget() == _page;
    const bool public_shown = _public_screen && _public_screen->isVisible();
    if (public_shown)
        _public_screen->show_status(public_status(db, _session->sim(), _trial->current_team()));
    if (ranking_shown || public_shown)
        recompute_all(true);
}

// Unlike _update_views(), this sets the columns anew instead of keeping the running pagers'
// blocks, as suits a screen just brought up.
void RankingController::_refresh() {
    const std::optional<json>& db = _session->document();
    if (!_public_screen || !_public_screen->isVisible())
        return;
    _public_screen->show_status(public_status(db, _session->sim(), _trial->current_team()));
    // Without an event this empties the columns.
    recompute_all();
}

// Without an event this clears the whole page, not only its own column; the other single rebuilds
// then leave the page as it is.
void RankingController::rebuild_trial() {
    const std::optional<json>& db = _session->document();
    if (!has_event(db)) {
        _page->clear_all();
        return;
    }
    _page->set_column(RankingColumnId::Trial, trial_column(*db));
}

void RankingController::rebuild_basic() {
    const std::optional<json>& db = _session->document();
    if (!has_event(db))
        return;
    _page->set_column(RankingColumnId::Accuracy, accuracy_column(*db));
    _page->set_column(RankingColumnId::CAP, cap_column(*db));
    _page->set_column(RankingColumnId::Speed, speed_column(*db));
}

void RankingController::rebuild_regularity() {
    const std::optional<json>& db = _session->document();
    if (!has_event(db))
        return;
    _page->set_column(RankingColumnId::Regularity, regularity_column(*db));
}

void RankingController::rebuild_total() {
    const std::optional<json>& db = _session->document();
    if (!has_event(db))
        return;
    _page->set_column(RankingColumnId::FinalScore, final_score_column(*db));
}

void RankingController::recompute_all(bool keep_blocks) {
    const std::optional<json>& db = _session->document();
    // Dropped before anything else, so that the return without an event leaves no record and
    // enter_tab() computes again.
    _computed_at.reset();
    if (!has_event(db)) {
        _page->clear_all();
        return;
    }
    // All six from one reading of the crews, each crew's figures read once.
    for (const auto& [column, rows] : screen_ranking_columns(*db)) {
        if (keep_blocks)
            _page->update_column(column, rows);
        else
            _page->set_column(column, rows);
    }
    // Read after the columns are filled, so the page revision recorded includes the changes made
    // by this loop.
    _computed_at.emplace(_event_revision, _page->revision());
}

void RankingController::enter_tab() {
    const std::optional<json>& db = _session->document();
    // An empty _computed_at never equals a pair. If the columns were computed at (5, 9) and the
    // event changes once, the comparison is with (6, 9) and they are recomputed.
    if (has_event(db) && _computed_at == std::pair(_event_revision, _page->revision())) {
        _page->show_from_top();
        return;
    }
    recompute_all();
}

// Computed from the document and not from the page's rows, so a sheet can be printed without the
// RANKING tab having been entered.
RankingSet RankingController::sheet_columns() const {
    const std::optional<json>& db = _session->document();
    if (!has_event(db))
        return {};
    return print_ranking_columns(*db);
}

/*
 * Builds the station's window and forwards its events and calls to the controllers that do the
 * work. Construction runs in dependency order: language and font, menus, pages, controllers,
 * styles, then the signals of the session and the tabs, so that no handler runs before the objects
 * it uses exist. A scanned line travels from the router to the SCAN page, from there through the
 * callback given to that page to on_scan, and on to the scan controller. Changes come back as
 * session signals, which refresh the views. The window events at the end keep the window
 * maximized, fit its scale to the screen and guard the close.
 */
#include "app/main_window.h"
#include "app/corrections_controller.h"

#include "app/criteria_controller.h"
#include "app/header.h"
#include "app/interface_language.h"
#include "app/live_controller.h"
#include "app/ranking_controller.h"
#include "app/scan_controller.h"
#include "app/trial_controller.h"
#include "criteria/criteria_page.h"
#include "criteria/toggle_card.h"
#include "ranking/public_screen.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"
#include "scan/scanner_router.h"
#include "trial/trial_card.h"
#include "trial/trial_page.h"
#include "trial/trial_record.h"
#include "ui/style.h"

#include <QAction>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Takes the text as it is, without registering it for translation, so a language keeps its own
// name whatever the interface language. The entries join no action group here, so checking one
// does not uncheck the others by itself.
QAction* add_language_entry(QMenu* menu, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    return action;
}

} // namespace

// The session is created first because the backup and the controllers are given it during
// construction. The order of the blocks below matters: several constructors take pointers made by
// earlier blocks, and some lambdas read members that are filled in further down.
MainWindow::MainWindow(QWidget* parent) : QWidget(parent), _session(new EventSession(this)) {
    setWindowTitle(QStringLiteral("TQ Ranking"));
    setObjectName(QStringLiteral("root"));
    // Before any text is set: each widget takes its text in the stored language.
    set_interface_language(settings.value(QStringLiteral("ui_lang")).toString());
    install_font_substitutes();
    // The window took the application's font before the line above set it: it takes it
    // again (nothing set on it), before any child inherits the older one.
    setFont(QFont());
    // A missing setting counts as "1", so the pop-up is on at a first start. Any stored value
    // other than exactly "1" turns it off.
    _instr_popup_enabled =
        settings.value(QStringLiteral("instr_popup_enabled"), QStringLiteral("1")).toString() ==
        QStringLiteral("1");

    // Menus. Their entries stay enabled at every stage of the event.
    menu_bar = new QMenuBar(this);
    // Menus and entries are created with an empty text and get the real one through _texts, which
    // remembers the source text and can set it again after a language change. A text passed
    // straight to addMenu would stay in the language of the start.
    QMenu* file_menu = menu_bar->addMenu(QString());
    _texts.set(file_menu, QT_TR_NOOP("File"));
    act_new = file_menu->addAction(QString());
    _texts.set(act_new, QT_TR_NOOP("New"));
    act_new->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    file_menu->addSeparator();
    act_open = file_menu->addAction(QString());
    _texts.set(act_open, QT_TR_NOOP("Open…"));
    act_open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menu_recent = file_menu->addMenu(QString());
    _texts.set(menu_recent, QT_TR_NOOP("Recent events"));
    menu_recent->setObjectName(QStringLiteral("recentEvents"));
    // Filled each time it is about to open, not once here, so it shows the events as they stand at
    // that moment.
    connect(menu_recent, &QMenu::aboutToShow, this, [this] { _fill_recent_menu(); });
    // Ctrl+E moves to the end of the line in every line edit on X11.
    act_export = file_menu->addAction(QString());
    _texts.set(act_export, QT_TR_NOOP("Export results…"));
    act_export->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    act_save_as = file_menu->addAction(QString());
    _texts.set(act_save_as, QT_TR_NOOP("Save as…"));
    connect(act_save_as, &QAction::triggered, this, [this] { save_as_dialog(); });
    act_backup_folder = file_menu->addAction(QString());
    _texts.set(act_backup_folder, QT_TR_NOOP("Backup folder…"));
    connect(act_backup_folder, &QAction::triggered, this, [this] { backup_folder_dialog(); });
    // The folder is set before the session gets the backup, so no save can go through it without
    // its folder. With no stored setting the folder is an empty string, which means no copies.
    _backup = new EventBackup(this);
    _backup->set_folder(settings.value(QStringLiteral("backup_folder")).toString());
    _session->set_backup(_backup);
    connect(_backup, &EventBackup::state_changed, this, [this] { _show_save_status(); });
    connect(act_new, &QAction::triggered, this, [this] { reset_new_event(); });
    connect(act_open, &QAction::triggered, this, [this] { open_db_dialog(); });
    connect(act_export, &QAction::triggered, this, [this] { export_results_dialog(); });

    QMenu* print_menu = menu_bar->addMenu(QString());
    _texts.set(print_menu, QT_TR_NOOP("Print"));
    act_print = print_menu->addAction(QString());
    // The key appears in the text only; _sc_print binds it further down. Giving this action the
    // same shortcut would make Ctrl+P ambiguous in Qt, and neither of the two would then fire
    // normally. The F1 entries below follow the same pattern.
    _texts.set(act_print, QT_TR_NOOP("Print (CTRL+P)"));
    connect(act_print, &QAction::triggered, this, [this] { print_pdf_dialog(); });

    QMenu* lang_menu = menu_bar->addMenu(QString());
    _texts.set(lang_menu, QT_TR_NOOP("Languages"));
    act_instr_it = add_language_entry(lang_menu, QStringLiteral("Italiano"));
    act_instr_es = add_language_entry(lang_menu, QStringLiteral("Español"));
    act_instr_en = add_language_entry(lang_menu, QStringLiteral("English"));
    lang_menu->addSeparator();
    _build_interface_menu(lang_menu);

    QMenu* instr_menu = menu_bar->addMenu(QString());
    _texts.set(instr_menu, QT_TR_NOOP("Instructions"));
    act_popup_show = instr_menu->addAction(QString());
    _texts.set(act_popup_show, QT_TR_NOOP("Show popup (F1)"));
    act_popup_hide = instr_menu->addAction(QString());
    _texts.set(act_popup_hide, QT_TR_NOOP("Hide popup (Ctrl+F1)"));
    connect(act_popup_show, &QAction::triggered, this, [this] { _instr_popup_show(); });
    connect(act_popup_hide, &QAction::triggered, this, [this] { _instr_popup_hide(); });

    QMenu* update_menu = menu_bar->addMenu(QString());
    _texts.set(update_menu, QT_TR_NOOP("Update"));
    act_updates = update_menu->addAction(QString());
    _texts.set(act_updates, QT_TR_NOOP("Check for updates"));
    connect(act_updates, &QAction::triggered, this, [this] { check_for_update(); });

    // Must run before the live and ranking controllers are attached to their menus: it creates the
    // actions handed to them, which are null until then.
    _build_screen_menu();

    _sc_f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // Application context lets the key work while another window of the program is active, where
    // the default context would need this window to be the active one.
    _sc_f1->setContext(Qt::ApplicationShortcut);
    connect(_sc_f1, &QShortcut::activated, this, [this] { _instr_popup_show(); });
    _sc_ctrl_f1 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), this);
    _sc_ctrl_f1->setContext(Qt::ApplicationShortcut);
    connect(_sc_ctrl_f1, &QShortcut::activated, this, [this] { _instr_popup_hide(); });

    const std::pair<QAction*, QString> languages[] = {{act_instr_it, QStringLiteral("it")},
                                                      {act_instr_es, QStringLiteral("es")},
                                                      {act_instr_en, QStringLiteral("en")}};
    // The code is copied into each lambda by an init-capture, because the array is local to the
    // constructor and the lambdas outlive it.
    for (const auto& [action, code] : languages)
        connect(action, &QAction::toggled, this,
                [this, code = code](bool checked) { _on_instr_lang(code, checked); });

    // The saved language is shown checked without being written back.
    const QString saved_lang = settings.value(QStringLiteral("instr_lang")).toString();
    // With "es" stored, the Español entry is checked and _instructions_lang becomes "es". With an
    // empty or unknown value nothing is checked, the language stays empty and no instructions are
    // scheduled at the end of construction.
    for (const auto& [action, code] : languages) {
        if (saved_lang == code) {
            // The toggled connections already exist, so without the blocker setChecked would call
            // _on_instr_lang as if the operator had chosen the language. It lasts until the end of
            // this if block.
            const QSignalBlocker block(action);
            action->setChecked(true);
            _instructions_lang = code;
        }
    }

    header = new Header(this);

    tabs = new QTabWidget(this);
    tabs->setTabPosition(QTabWidget::North);
    tabs->tabBar()->setExpanding(true);

    page_criteria = new CriteriaPage;

    // The callback ends in _scan, which is created further down. That holds because it runs when a
    // line is submitted, not while the page is being built; nothing may submit a line before then.
    page_scan = new ScanPane([this](const QString& text) { on_scan(text); });
    page_scan->finish_btn->setEnabled(false);

    page_trial = new TrialPage;
    connect(page_trial, &TrialPage::finish_confirmed, this, [this] { on_trial_finish(); });

    // Takes the trial page and the header as well as its own page, so all three must exist by now.
    _criteria =
        std::make_unique<CriteriaController>(_session, page_criteria, page_trial, header, this);
    // The locks are set for the new stage before the tab is chosen, so the switch lands on a tab
    // whose state already fits the simulation.
    connect(_criteria.get(), &CriteriaController::sim_started, this, [this] {
        _enforce_flow_locks();
        tabs->setCurrentIndex(tab_after(StageChange::sim_on, _session->stage()));
    });
    connect(_criteria.get(), &CriteriaController::sim_off_asked, this, [this] { _leave_sim(); });

    page_criteria->push_trial_setup();

    page_ranking = new RankingPage;

    // The first page is shown as it joins the stack. Its layout waits for the window's, which
    // lays it out once in the sheet's look, instead of laying it out at once in the plain one.
    page_criteria->layout()->setEnabled(false);
    // The order of the four addTab calls fixes the tab indexes, and code such as the loop over
    // TAB_SCAN to TAB_RANKING relies on it. Inserting or moving a page means changing those
    // constants too.
    tabs->addTab(page_criteria, QStringLiteral("CRITERIA"));
    page_criteria->layout()->setEnabled(true);
    tabs->addTab(page_scan, QStringLiteral("SCAN"));
    tabs->addTab(page_trial, QStringLiteral("TRIAL"));
    tabs->addTab(page_ranking, QStringLiteral("RANKING"));

    _sc_print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(_sc_print, &QShortcut::activated, this, [this] { print_pdf_dialog(); });
    // Only a starting state: _enforce_flow_locks at the end of construction has the final word on
    // what the stage allows.
    for (int i = TAB_SCAN; i <= TAB_RANKING; ++i)
        tabs->setTabEnabled(i, true);

    connect(page_criteria, &CriteriaPage::finish_clicked, this,
            [this] { lock_criteria_and_open_scan(); });
    // A stray Space or a scanner's Enter must not end the SCAN.
    page_scan->finish_btn->setFocusPolicy(Qt::NoFocus);
    // Answering No leaves the stage as it was. The stage operation runs only after a Yes.
    connect(page_scan->finish_btn, &QPushButton::clicked, this, [this] {
        if (_confirm_finish(tr("Chiudere la SCAN? Dopo FINISH non si potranno più "
                               "accettare equipaggi.")))
            enable_trial_and_ranking();
    });

    // Adding the widgets to the layout also makes them children of the window. The tabs alone have
    // a stretch factor, so they take the spare height while the menu bar, header and line keep
    // theirs.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(menu_bar);
    root->addWidget(header);
    root->addWidget(_hline());
    root->addWidget(tabs, 1);
    // Created before the controllers below because corrections and live results are given this
    // pointer.
    scan_banner = new Banner(tabs);
    corrections = new CorrectionsController(
        _session, this, menu_bar, scan_banner,
        {.crew_in_progress =
             [this] {
                 const std::optional<QString>& team = page_trial->current_team();
                 // An empty string stands for no crew in progress, both when no crew is selected
                 // and when the selected one has completed its trial. The document is dereferenced
                 // only once a crew is known, so a current crew requires an open event.
                 return team && !trial_completed(*_session->document(), *team) ? *team : QString();
             },
         .route_scans =
             [this](std::function<void(const QString&)> to) {
                 // The router does not exist yet at this point. The lambda reads the member when
                 // it is called, so corrections may ask for scans only after construction has
                 // created the router.
                 scanner_router->set_line_target(std::move(to));
             }},
        this);
    // Comes before the trial controller, which takes it as an argument.
    _scan = new ScanController(_session, page_scan, header, scan_banner, this);
    connect(_scan, &ScanController::crew_accepted, this, [this] { _enforce_flow_locks(); });
    _trial = new TrialController(_session, page_trial, header, _scan, this);
    _live_results = new LiveController(_session, page_trial, header, scan_banner, &settings, this);
    _live_results->attach_menu(act_live, act_live_address);
    _ranking = new RankingController(_session, page_ranking, page_trial, tabs, &settings, this);
    _ranking->attach_screen_menu(act_public_screen, menu_public_display);
    // Connected before the stored state is restored at the end of the constructor, since checking
    // that action may create the screen. Missing the signal would leave public_screen null, and
    // neither the live results nor the close and destructor code would reach the screen.
    connect(_ranking, &RankingController::public_screen_created, this,
            [this](PublicScreen* screen) {
                public_screen = screen;
                _live_results->set_public_screen(screen); // the live results' code in its corner
            });

    // Polished with the plain style first, every widget takes the sheet as a repolish: its
    // rules are matched once, for the polish, and kept for what its style change measures.
    // Taking the sheet unpolished, it would match them and lay its text out in the old font
    // for the style change, then drop all of that and match again at its first polish.
    ensurePolished();
    apply_styles();

    // The session is connected only now, when every page and controller that the handlers touch
    // has been built.
    connect(_session, &EventSession::changed, this,
            [this](ChangeKind kind, const QString&) { _on_session_changed(kind); });
    connect(_session, &EventSession::save_failed, this, [this] { _on_save_failed(); });
    // A withdrawn change is reported to the operator as a refusal with its reason, and the save
    // indicator is redrawn because the state it showed may no longer hold.
    connect(_session, &EventSession::change_withdrawn, this, [this](const QString& reason) {
        show_banner(BannerKind::refused, reason);
        _show_save_status();
    });
    connect(_session, &EventSession::view_only_changed, this,
            [this](bool on) { emit view_only_changed(on); });
    // Connected after the pages were added: the first addTab makes its page current and emits this
    // signal, which would have reached _on_tab_changed before the controllers existed.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int idx) { _on_tab_changed(idx); });

    // A scanner's pace and shortest line, as settings for scanners that differ.
    const int gap_ms = settings.value(QStringLiteral("scanner_gap_ms"), 30).toInt();
    const int min_chars = settings.value(QStringLiteral("scanner_min_chars"), 10).toInt();
    // Zero, negative or unreadable settings fall back to the defaults: a gap stored as "abc" reads
    // as 0 and becomes 30, while 45 is kept. The line goes to the page's submit_line, so it takes
    // the same route as one entered there.
    scanner_router =
        new ScannerRouter({[this] { return _session->scanning_open(); },
                           [this](const QString& line) { page_scan->submit_line(line); }},
                          gap_ms > 0 ? gap_ms : 30, min_chars > 0 ? min_chars : 10, this);

    // Deferred to the event loop so that the instructions appear after construction has finished.
    // It is forced because the first tab became current before the tab signal was connected; the
    // index is read when the timer fires.
    if (!_instructions_lang.isEmpty())
        QTimer::singleShot(0, this,
                           [this] { _maybe_show_instructions(tabs->currentIndex(), true); });

    // Runs last among the set-up steps because it needs every control in place.
    _enforce_flow_locks();

    // The public screen comes back as the last session left it.
    if (settings.value(QStringLiteral("public_screen_on")).toString() == QStringLiteral("1"))
        act_public_screen->setChecked(true);
}

// The search for children is recursive, so fields deep inside the pages are silenced too. This has
// to happen in the destructor body, before the members and then the child widgets are destroyed.
MainWindow::~MainWindow() {
    // Children emit signals while they are torn down (a field losing the focus ends its
    // editing); none of them may reach this half-destroyed window.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
    // Null when the screen was never shown, and deleting null does nothing.
    delete public_screen;
}

// Returned without a parent; the caller must put it into a layout or otherwise take ownership.
QFrame* MainWindow::_hline() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color:#333;"));
    return line;
}

// Subtracts 8 pixels for each gap between tabs and divides the rest in whole pixels. With 4 tabs,
// a width of 1000 gives (1000 - 24) / 4 = 244, while 600 gives 144 and is raised to 160, so the
// tabs together may then be wider than the widget. A count below 1 is treated as 1, which avoids
// dividing by zero.
int MainWindow::tab_width_for(int tab_widget_width, int n) {
    n = std::max(1, n);
    return std::max(160, (tab_widget_width - 8 * (n - 1)) / n);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int tab_width = tab_width_for(tabs->width(), tabs->count());
    // Each call replaces the tab bar's own sheet, so this must stay its only rule or later
    // additions would be lost at the next resize.
    tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(tab_width));
}

void MainWindow::on_scan(const QString& text) {
    _scan->accept_line(text);
}

void MainWindow::on_trial_team_change(const QString& team, bool only_setup) {
    // The stored setup is the event's: a change of the points header stores nothing.
    if (!only_setup)
        _trial->enter_crew(team);
}

void MainWindow::on_trial_row_update(const QString& team, const RowReport& report,
                                     bool open_on_entry) {
    _trial->conclude_row(team, report, open_on_entry);
}

bool MainWindow::_is_team_completed(const QString& team) const {
    return _trial->crew_completed(team);
}

json MainWindow::_read_criteria_from_ui() const {
    return page_criteria->read_criteria();
}

void MainWindow::_on_criteria_changed() {
    _criteria->refresh_sim();
}

TrialSetup MainWindow::_criteria_read_trial_setup() const {
    return page_criteria->read_trial_setup();
}

void MainWindow::_criteria_apply_trial_setup(const QList<int>& attempt_points,
                                             const QStringList& names, int kd, int rv, int n_obst,
                                             bool locked) {
    page_criteria->apply_trial_setup(attempt_points, names, kd, rv, n_obst, locked);
}

void MainWindow::_criteria_push_trial_setup() {
    page_criteria->push_trial_setup();
}

QString MainWindow::_criteria_summary_text(const QString& title,
                                           const QString& allowed_date) const {
    return _criteria->summary_text(title, allowed_date);
}

bool MainWindow::_criteria_confirm_dialog(const QString& title, const QString& allowed_date) {
    return _criteria->confirm(title, allowed_date);
}

// Switching off goes through the same _leave_sim as the criteria controller's sim_off_asked
// signal, so both ways restore the event alike.
void MainWindow::_on_sim_toggled(bool checked) {
    if (checked)
        _criteria->switch_sim_on();
    else
        _leave_sim();
}

void MainWindow::_rebuild_ranking_trial() {
    _ranking->rebuild_trial();
}

void MainWindow::_rebuild_ranking_basic() {
    _ranking->rebuild_basic();
}

void MainWindow::_rebuild_ranking_regularity() {
    _ranking->rebuild_regularity();
}

void MainWindow::_rebuild_ranking_total() {
    _ranking->rebuild_total();
}

void MainWindow::_recompute_total_column(bool keep_blocks) {
    _ranking->recompute_all(keep_blocks);
}

std::uint64_t MainWindow::ranking_view_updates() const {
    return _ranking->view_updates();
}

bool MainWindow::ranking_view_update_pending() const {
    return _ranking->view_update_pending();
}

RankingSet MainWindow::_build_ranking_columns() const {
    return _ranking->sheet_columns();
}

// Creates the entries without connecting them: their behaviour comes from the controllers they are
// attached to later in the constructor. F11 has application context so that it also works while
// the public screen is the active window.
void MainWindow::_build_screen_menu() {
    QMenu* screen_menu = menu_bar->addMenu(QString());
    _texts.set(screen_menu, QT_TR_NOOP("Screen"));
    act_public_screen = screen_menu->addAction(QString());
    _texts.set(act_public_screen, QT_TR_NOOP("Public screen"));
    act_public_screen->setCheckable(true);
    act_public_screen->setShortcut(QKeySequence(Qt::Key_F11));
    act_public_screen->setShortcutContext(Qt::ApplicationShortcut);
    menu_public_display = screen_menu->addMenu(QString());
    _texts.set(menu_public_display, QT_TR_NOOP("Public screen display"));

    _build_live_menu(screen_menu);
}

void MainWindow::_build_live_menu(QMenu* screen_menu) {
    act_live = screen_menu->addAction(QString());
    _texts.set(act_live, QT_TR_NOOP("Live results on the network"));
    act_live->setCheckable(true);
    act_live_address = screen_menu->addAction(QString());
    _texts.set(act_live_address, QT_TR_NOOP("Show address"));
}

// Needs the banner, so it must not be called before the constructor has created it.
void MainWindow::show_banner(BannerKind kind, const QString& text) {
    scan_banner->show_line(kind, text);
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    // Restoring the window clears the maximized flag, and it is maximized again. A minimized
    // window that still carries the flag is left alone. The call is deferred so that the state
    // does not change again inside the handling of its own change.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, [this] { showMaximized(); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The look follows the screen the window is on, computed again when it moves to another.
    if (QWindow* window = windowHandle(); window && !property("tq_follows_screen").toBool()) {
        // The native window exists only once the widget is being shown, which is why this is not
        // in the constructor. Show events repeat, for example after a hide, so the property keeps
        // the connection from being made twice.
        setProperty("tq_follows_screen", true);
        connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
            _fit_ui_scale(screen ? screen->availableGeometry().height() : 0);
        });
        // The signal reports later moves only, so a window that first appears on a secondary
        // screen is fitted here once.
        if (window->screen() != QGuiApplication::primaryScreen())
            _fit_ui_scale(window->screen()->availableGeometry().height());
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The event file normally holds everything already; only when a save failed is the
    // operator asked first.
    if (!_may_drop_event()) {
        // Refusing comes before any teardown, so a cancelled close leaves the pages, the pop-up
        // and the public screen untouched.
        event->ignore();
        return;
    }
    // Closing takes down the instruction pop-up. A crew number typed but not entered must
    // not be entered by the focus leaving its box.
    page_trial->stop_crew_entry();
    // Both pages stop their editing before the pop-up and the screen go, since closing windows can
    // move the focus and end an edit.
    page_criteria->stop_editing();
    _instr_popup_hide();
    if (_instr_box)
        _instr_box->close();
    // Taken down with the station, but still on for the next start.
    if (public_screen)
        public_screen->hide();
    QWidget::closeEvent(event);
}

#pragma once

#include "app/banner.h"
#include "app/event_session.h"
#include "app/event_stage.h"
#include "app/version.h"
#include "criteria/criteria.h"
#include "db/atomic_save.h"
#include "db/event_backup.h"
#include "db/event_db.h"
#include "ranking/ranking.h"
#include "ui/station_names.h"
#include "ui/station_settings.h"
#include "ui/translated_texts.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLockFile>
#include <QMargins>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QLockFile;
class QMenu;
class QMenuBar;
class QMessageBox;
class QMouseEvent;
class QPainter;
struct SheetStamp;
class QPrinter;
class QPushButton;
class QScreen;
class QShortcut;
class QSpinBox;
class QTabWidget;
class QTimer;

class CorrectionsController;
class CriteriaController;
class CriteriaPage;
class Header;
class LiveAddressWindow;
class LiveBodiesBuild;
class LiveController;
class PublicScreen;
class QrCodeView;
class RankingController;
class RankingPage;
class ScanController;
class ScanPane;
class ScannerRouter;
class ToggleCard;
class TrialController;
class TrialPage;
struct OkTeamRecord;
struct RowReport;
struct EventView;

// The one window of the station. It holds the open event's session and composes the pages:
// each page reports the operator's actions in signals, and the controller of its subsystem
// (app/*_controller.h) hands them to the session and shows what comes back. The window is the
// index of the station's operations, grouped by subsystem below; what has no page of its own
// is defined in app/ beside the window:
//   main_window.cpp     construction, menus, window events, thin calls into the controllers
//   open_event.cpp      opening an event, asking for the lock beside its file
//   workflow.cpp        the stage operations, the tab change, the views after each change
//                       of the session
//   save_as.cpp         Save as, the question before an unsaved event is dropped, the
//                       backup folder
//   locks.cpp           the flow locks, and the lock beside the event's file
//   save_status.cpp     the save indicator
// (each calls only the ones listed after it)
//   print_dialog.cpp, export_dialog.cpp, help_menu.cpp, interface_menu.cpp, window_scale.cpp
// The controllers: ScanController (SCAN), CriteriaController (CRITERIA and SIM),
// TrialController (TRIAL), RankingController (RANKING and the public screen), LiveController
// (live results on the network).
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- The open event ----------------------------------------------------------------
    // The session owns the event: its document, file, stage and saves. The window shows it and
    // hands the operator's actions to its operations.
    const EventSession& session() const { return *_session; }
    bool is_view_only() const { return _session->view_only(); }

    QSettings settings = station_settings();

    // --- Children ----------------------------------------------------------------------
    QMenuBar* menu_bar = nullptr;
    Header* header = nullptr;
    QTabWidget* tabs = nullptr;
    CriteriaPage* page_criteria = nullptr;
    ScanPane* page_scan = nullptr;
    TrialPage* page_trial = nullptr;
    RankingPage* page_ranking = nullptr;
    ScannerRouter* scanner_router = nullptr;      // scanned lines from anywhere in the window
    Banner* scan_banner = nullptr;                // "scanBanner", between the tab bar and the page
    CorrectionsController* corrections = nullptr; // the "Corrections" menu and the journal

    QAction* act_new = nullptr;
    QAction* act_open = nullptr;
    QAction* act_export = nullptr;
    QMenu* menu_recent = nullptr;   // File ▸ "Recent events": the last events, existing ones only
    QAction* act_save_as = nullptr; // "Save as…"
    QAction* act_backup_folder = nullptr; // "Backup folder…"
    QAction* act_print = nullptr;
    QAction* act_instr_it = nullptr;
    QAction* act_instr_es = nullptr;
    QAction* act_instr_en = nullptr;
    QMenu* menu_ui = nullptr; // Languages ▸ "Interface": the language of every text
    QAction* act_ui_default = nullptr;
    QAction* act_ui_it = nullptr;
    QAction* act_ui_es = nullptr;
    QAction* act_ui_en = nullptr;
    QAction* act_popup_show = nullptr;
    QAction* act_popup_hide = nullptr;
    QAction* act_updates = nullptr;
    QAction* act_public_screen = nullptr;  // "Public screen", checkable, F11
    QMenu* menu_public_display = nullptr;  // "Public screen display": one entry per screen
    PublicScreen* public_screen = nullptr; // created when first shown

    // --- app/: window ------------------------------------------------------------------
    // Width of each tab: the tab widget's width shared among n tabs, at least 160 pixels.
    static int tab_width_for(int tab_widget_width, int n);
    void apply_styles();

    // --- app/: stage operations and flow locks -----------------------------------------
    void lock_criteria_and_open_scan();
    void enable_trial_and_ranking();
    void on_trial_finish();
    void reset_new_event();
    // Sets every control the stage decides (`flow_locks`); the one place that does.
    void _enforce_flow_locks();

    // --- db/: opening an event, and giving it another file -----------------------------
    void open_db_dialog();
    // File ▸ "Save as…": the event written to a file chosen in "Salva evento con nome",
    // where it continues (the way out of a file changed by another program).
    void save_as_dialog();
    // Writes the event to `path` as a new file and continues there; false (and nothing
    // changes) when it could not be written.
    bool _save_event_as(const QString& path);
    // File ▸ "Backup folder…": chooses the folder each save is also copied to (stored as
    // `backup_folder`), or switches the copies off when one is set.
    void backup_folder_dialog();
    // Copies to `folder` (empty: none) from now on, and the event as last saved at once.
    void _set_backup_folder(const QString& folder);
    // Opens `path` as the Open dialog would after the file was chosen.
    void open_db_file(const QString& path);
    // The FILE of the command line (`tq-ranking FILE`), relative to the folder the station
    // was started in or absolute: opened as the Open dialog opens the file it was given.
    void open_start_file(const QString& file);

    // --- scan/ -------------------------------------------------------------------------
    // The one entry of a scanned line, wherever it was typed (ScanController::accept_line).
    void on_scan(const QString& text);

    // --- app/: the banner --------------------------------------------------------------
    // One line in the banner over every tab: an accepted line, a refusal or an error (red,
    // with a beep, until the next accepted line, a click on it, New or a good Open), or a
    // notice (dropped while a refusal is up).
    void show_banner(BannerKind kind, const QString& text);

    // --- criteria/: the CRITERIA page (criteria_page.h); CriteriaController follows it ------
    json _read_criteria_from_ui() const;
    void _on_criteria_changed();
    TrialSetup _criteria_read_trial_setup() const;
    void _criteria_apply_trial_setup(const QList<int>& attempt_points, const QStringList& names,
                                     int kd, int rv, int n_obst, bool locked);
    void _criteria_push_trial_setup();
    QString _criteria_summary_text(const QString& title, const QString& allowed_date) const;
    bool _criteria_confirm_dialog(const QString& title, const QString& allowed_date);

    // --- trial/: the page's reports and questions, handed to TrialController -------------
    void on_trial_team_change(const QString& team, bool only_setup = false);
    void on_trial_row_update(const QString& team, const RowReport& report, bool open_on_entry);
    bool _is_team_completed(const QString& team) const;

    // --- ranking/ ----------------------------------------------------------------------
    void _rebuild_ranking_trial();
    void _rebuild_ranking_basic();
    void _rebuild_ranking_regularity();
    void _rebuild_ranking_total();
    // `keep_blocks`: a change of the event while the columns are shown, so that running
    // pagers keep their blocks (RankingPage::update_column).
    void _recompute_total_column(bool keep_blocks = false);
    // Updates of RANKING and the public screen for changes of the event made while they were
    // shown (at most one per 250 ms of changes).
    std::uint64_t ranking_view_updates() const;
    // Whether such an update is waiting for its turn.
    bool ranking_view_update_pending() const;
    // The six columns of the ranking sheet, in the order of the RANKING tab; empty without
    // an event.
    RankingSet _build_ranking_columns() const;

    // --- sim/ --------------------------------------------------------------------------
    void _on_sim_toggled(bool checked);

    // --- print/ ------------------------------------------------------------------------
    void print_pdf_dialog();
    // With a stamp, every page gets its footer line (print/sheets.h).
    void print_criteria_pdf(QPrinter* printer, QPainter* painter = nullptr,
                            const SheetStamp* stamp = nullptr);
    void print_ranking_pdf(QPrinter* printer, QPainter* painter = nullptr,
                           const SheetStamp* stamp = nullptr);

    // --- export/ -----------------------------------------------------------------------
    // File ▸ "Export results…": the results of the event (or the simulation) into a CSV or
    // HTML file chosen in Qt's own save dialog, written atomically.
    void export_results_dialog();

    // --- live/: live results on the network ---------------------------------------------
    QAction* act_live = nullptr;         // "Live results on the network", checkable
    QAction* act_live_address = nullptr; // "Show address"

    // --- help/ -------------------------------------------------------------------------
    void _maybe_show_instructions(int idx, bool force = false);
    void check_for_update();

signals:
    // The open event became view-only, or an event that can be written took its place.
    void view_only_changed(bool view_only);
    // The open event changed, or another event (or none, or the simulation) is open.
    void event_changed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The window's own steps and state, by subsystem as above.

    // --- The open event ----------------------------------------------------------------
    EventSession* _session = nullptr;
    EventBackup* _backup = nullptr; // the copies in the backup folder, step 5 of every save
    QString _last_output;           // the last PDF or export written, for the status's tool tip

    // --- Children ----------------------------------------------------------------------

    // CRITERIA and SIM. Destroyed before the pages, so a field that loses the focus while the
    // window is torn down reaches no operation.
    std::unique_ptr<CriteriaController> _criteria;

    // --- app/: window ------------------------------------------------------------------
    static QFrame* _hline();
    QShortcut* _sc_print = nullptr;   // Ctrl+P: the Print dialog
    QShortcut* _sc_f1 = nullptr;      // F1: the instruction pop-up shown
    QShortcut* _sc_ctrl_f1 = nullptr; // Ctrl+F1: hidden

    // --- app/: interface language -------------------------------------------------------
    // The fixed texts of the window's menus and entries, set again at each language change.
    TranslatedTexts _texts{"MainWindow"};
    QActionGroup* _ui_lang_group = nullptr;
    void _build_interface_menu(QMenu* languages);
    // The operator chose `code` ("it", "es", "en" or empty for the default) in the menu.
    void _on_ui_lang(const QString& code);
    // The language changed: the fixed texts and those made from the event's state again.
    void _retranslate();
    void _on_tab_changed(int idx);

    // The look at `factor` times its full size: the style sheet and the sizes fixed in code.
    void _apply_ui_scale(double factor);
    double _ui_scale = 1.0;
    // The scale for a screen whose available height is `available_height`: min(1, height /
    // 1080), lowered further where the window's least height would not fit.
    void _fit_ui_scale(int available_height);
    // The sizes and gaps each widget and layout had in code, as made for the full-size look,
    // recorded when the look is first scaled; `who` tells a live object from a later one made
    // at the same address.
    struct FullSize {
        QPointer<QObject> who;
        QSize min;
        QSize max;
        QMargins margins;
        int spacing = -1;
    };
    QHash<const QObject*, FullSize> _full_size;

    // --- app/: stage operations and flow locks -----------------------------------------
    // Asks before a FINISH closes its stage for good; true on Yes.
    bool _confirm_finish(const QString& text);

    // The tab that follows `change`, from the stage it led to.
    void _show_tab_after(StageChange change);

    // A header field (title or date) locked for the open event, or emptied and required.
    static void _lock_header_field(QLineEdit* field, bool locked);

    // Shows the event now in `event_state()` after `change` (Open, New, CRITERIA's FINISH,
    // SIM off): header, criteria cards, the setup on both pages, counters, the TEAMS list,
    // the locks, the tab and the focus. `view`, when given, is the view of that event already
    // read; otherwise it is read here.
    void _show_event(StageChange change, const EventView* view = nullptr);

    // SIM off, from wherever it is asked: the event from before SIM comes back and is shown.
    void _leave_sim();

    // What the window does after each change of the session: the views follow the event.
    void _on_session_changed(ChangeKind kind);
    // Every change of the open event, or of which event is open, ends here: a saved change,
    // New, Open, SIM on and off and each simulation refresh.
    void _event_changed();
    // A save of the open event did not write the file.
    void _on_save_failed();

    // The header's save indicator, from the state of the open event and its file.
    void _show_save_status();
    // A PDF or an export was written to `path`: the green notice `notice` (a source text
    // marked with QT_TR_NOOP, %1 for the file's name), and the path in the save status's tool
    // tip.
    void _output_written(const char* notice, const QString& path);
    // The entries of "Recent events", from the setting as it is now.
    void _fill_recent_menu();

    // Before the open event leaves memory: true when it may go (the file holds it, or the
    // operator saved it elsewhere or chose to discard it).
    bool _may_drop_event();

    // Shows a modal warning with one OK button over the main window.
    void _warn(const QString& title, const QString& text);

    // --- db/: opening an event ---------------------------------------------------------
    // Takes the lock beside the event file `path` into `lock`, or asks the operator when
    // another station holds it. True to open (view-only when no lock was taken, with the
    // reason in `reason`), false to cancel.
    bool _lock_event_file(const QString& path, std::unique_ptr<QLockFile>* lock, QString* reason);
    // The open event's lock, held while it is open for writing.
    std::unique_ptr<QLockFile> _event_lock;
    void _release_event_lock();
    // The lock of a file the event is given now (created, or saved elsewhere); a lock that
    // cannot be taken leaves its reason for the save status.
    void _take_new_event_lock(const QString& path);
    QString _lock_reason; // why the lock of a file the event was given could not be taken

    // --- scan/ -------------------------------------------------------------------------
    ScanController* _scan = nullptr;

    // --- trial/ ------------------------------------------------------------------------
    TrialController* _trial = nullptr;

    // --- ranking/ ----------------------------------------------------------------------
    // The six columns and the public screen.
    RankingController* _ranking = nullptr;

    // --- ranking/: the public screen ---------------------------------------------------
    // The "Screen" menu: the public screen's entries (RankingController) and live's.
    void _build_screen_menu();

    // --- live/: live results on the network ---------------------------------------------
    LiveController* _live_results = nullptr;
    // The entries after the public screen's, in the "Screen" menu.
    void _build_live_menu(QMenu* screen_menu);

    // --- help/: the instruction pop-up ------------------------------------------------
    QString _instructions_lang; // "it", "es", "en", or empty for none
    std::optional<int> _instr_last_tab;
    bool _instr_popup_enabled = true;
    QWidget* _instr_box = nullptr; // "instructionBox", made at its first showing
    void _instr_popup_show();
    void _instr_popup_hide();
    void _on_instr_lang(const QString& code, bool checked);
};

#pragma once

#include "db/trial_setup.h"
#include "trial/teams_model.h"
#include "trial/trial_card.h"

#include "ui/translated_texts.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLayout;
class QLineEdit;
class QListView;
class QPushButton;
class QSpinBox;
class QTimer;

// The widgets of one obstacle row of the TRIAL page; its values are the crew's card.
struct TrialRow {
    QLineEdit* name = nullptr; // obstacle name, pressed to open the row
    QLabel* pts_lbl = nullptr; // the row's points, possibly negative
    std::array<std::pair<QPushButton*, QPushButton*>, 3> buttons{}; // (fail, pass) per attempt
    QSpinBox* kd = nullptr;                                         // knocked-down poles
    QSpinBox* rv = nullptr;                                         // reverses
};

// The TRIAL tab: the crew box, nine obstacle rows with their attempts, and the TEAMS list.
// It holds no part of the event; it draws the crew's card (`TrialCard`), hands every operator
// action to it, and reports what the card says through its signals, with everything the
// event stores; its three questions about the event (`is_team_completed`, `completed_among`,
// `accept_crew`) are answered by whoever shows it.
class TrialPage : public QWidget {
    Q_OBJECT
public:
    explicit TrialPage(QWidget* parent = nullptr);
    ~TrialPage() override;

    // --- What the page asks about the event -------------------------------------------
    std::function<bool(const QString& team)> is_team_completed;
    // The crew texts among `texts` whose crews are completed, as `is_team_completed` would say
    // of each, asked once when the TEAMS list is rebuilt. Absent: each is asked in turn.
    std::function<QSet<QString>(const QStringList& texts)> completed_among;
    // Asked before a crew text is entered (`by_enter`: Enter or a choice from the list, else
    // the box losing the focus); false: nothing is entered. Absent: every text is entered.
    std::function<bool(const QString& text, bool by_enter)> accept_crew;

    // --- Setup ------------------------------------------------------------------------------
    // The CRITERIA push: attempt points and names as `load_setup`, the penalties without
    // writing the settings store, `setup.n` obstacles in use, every row scored again.
    void apply_setup(const TrialSetup& setup);
    // An opened event's stored setup with `n` obstacles in use; the settings store follows
    // the penalties; the rows are left as they are.
    void show_stored_setup(const TrialSetup& setup, int n);
    // The number of obstacles in use, clamped to at least 1; the rows are not scored again.
    void set_obstacle_count(int n);
    // The five values, the nine names and the obstacles in use, as the page scores with them.
    TrialSetup setup() const;
    void load_setup(const QList<int>& attempt_points, const QStringList& obstacle_names);
    std::pair<QList<int>, QStringList> read_setup() const;
    // Shows `_setup` in the spin boxes and name fields.
    void _show_setup();

    // --- The crew -----------------------------------------------------------------------
    // The crew being recorded or viewed; absent when none.
    const std::optional<QString>& current_team() const { return _current_team; }
    // The crew box's text without blanks at both ends.
    QString crew_box_text() const;
    // The crew box shows the current crew again (empty when none), reporting nothing.
    void show_current_crew();
    // The crew's card as the page shows it.
    const TrialCard& card() const { return _card; }
    void load_team_points(const QList<int>& points);
    // States, points, knocked-down and reverse counts of a crew; an empty list is absent.
    // `reopened`: the crew was reopened for correction, its rows with a result can be
    // recorded anew.
    void init_rows_from_team(const QList<int>& states, const QList<int>& points,
                             const QList<int>& kd, const QList<int>& rv, bool reopened = false);
    void lock_trial_inputs_viewonly();
    // The event's TRIAL is open or closed (a view-only event counts as closed): once closed,
    // entering a crew only shows its record, the crew box is read-only and disabled, and
    // OK TEAM and FINISH are off; `view_only` also disables the points header.
    void apply_trial_lock(bool closed, bool view_only);
    // TRIAL's FINISH stays off whatever the crew's rows say (a closed TRIAL open for a
    // reopened crew), or follows them again.
    void set_finish_locked(bool locked);
    // Ends the crew on the page before another event is taken over: no current crew, crew box
    // empty, list enabled, counter steady, rows reset. Nothing is reported.
    void end_crew();
    // Keeps a crew number typed but not entered from being entered while the window closes.
    void stop_crew_entry();

    // --- TEAMS list ---------------------------------------------------------------------
    void set_scanned_teams(const QStringList& nums);
    void mark_completed(const QStringList& team_ids);
    void reset_all();

signals:
    // A crew entered in the crew box (Enter, a choice from the TEAMS list, or the focus
    // leaving the box), its text without blanks at both ends.
    void crew_entered(const QString& team);
    // A row of the current crew's card concluded, or its counts changed after; `team` is the
    // crew as the box names it, `open_on_entry` that the row had no stored result when the
    // crew was entered. Not sent while the box holds another text than the current crew.
    void row_concluded(const QString& team, const RowReport& report, bool open_on_entry);
    // OK TEAM: the crew's row points, knocked-down and reverse counts of the rows in use.
    void ok_team(const QString& team, const OkTeamRecord& record);
    // TRIAL's FINISH confirmed, and the page's side of it done.
    void finish_confirmed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TranslatedTexts _texts{"TrialPage"};
    // What the totals show, to show it again in another language.
    long long _total_label_value = 0;
    bool _total_box_word = true; // "points" rather than a total
    void _set_total_label(long long total);
    void _set_total_box(long long total);
    void _set_total_box_word();

    // trial_page.cpp: construction, setup values, points header.
    void _build_points_header();
    void _load_setup();
    void _save_setup();
    void _team_changed();
    void _lock_header_once();
    void _lock_trial_header();
    void _maybe_lock_trial_header();
    void _update_header_offset();
    void _show_total(long long total);

    // trial_rows.cpp: the obstacle rows, drawn from the card.
    QWidget* _build_column_headers();
    QWidget* _build_row(int row_idx);
    void _fit_name_width();
    void _on_row_clicked(int row_idx);
    void _toggle_attempt(int row_idx, int attempt, AttemptRole role);
    void _on_count_changed(int row_idx, bool reverses, int value);
    void _recompute_all_rows();
    bool _is_all_rows_concluded() const;
    void set_trial_closed(bool closed);
    // FINISH enabled, unless it is locked.
    void _offer_finish();
    // The setup the card scores with: the five values and `n_obst`.
    CardSetup _card_setup() const;
    // Shows the outcome of one action and reports a concluded row.
    void _apply(const TrialStep& step);
    // A concluded row reported, when the box names the current crew.
    void _report_row(const RowReport& report);
    // Draws the card: rows, totals (the total box too with `total_box`), OK TEAM.
    void _render(bool total_box = true);
    void _render_row(int row_idx);
    void _warn_no_team();

    // trial_teams.cpp: crew entry, the TEAMS list, the counter, OK TEAM and FINISH.
    QLayout* _build_teams_column();
    void _on_crew_box_finished();
    void _on_team_entered();
    void _on_scanned_team_clicked(int row);
    // The crew's row in the TEAMS list; -1 when it is not listed.
    int _find_row(const QString& team) const;
    // The crew's row, appended when missing (`count`: the counter follows).
    int _ensure_row(const QString& team, bool count = true);
    // Marks a row "yellow" (the crew being recorded) or "green" (entered); -1 is no row.
    void _mark_row(int row, TeamsModel::Mark mark);
    // Sorts the list; crews in `known_completed` are marked green without asking.
    void _resort_list_numeric(const QSet<QString>& known_completed = {});
    // The listed crews in their order, none marked.
    std::vector<TeamsModel::Row> _unmarked_rows() const;
    // Fills the list with `rows` in the team order, marked as the crews stand: a row marked
    // green is known to be completed; the others are asked about.
    void _fill_sorted(std::vector<TeamsModel::Row> rows);
    // The row becomes the list's current one, for its focus frame, without selecting it;
    // -1: no current row.
    void _set_current_row(int row);
    void _set_team_duplicate(bool is_dup);
    bool _is_trial_in_progress() const;
    void _trial_count_style(bool blink_on);
    void _update_trial_counter();
    void _blink_trial_counter();
    void _update_ok_team_enabled();
    void _on_ok_team_clicked();
    // FINISH pressed: asks first; on Yes the page's side, then `finish_confirmed`.
    void _on_finish_pressed();
    void _on_finish_clicked();
    void _set_current(const std::optional<QString>& team);

    int n_obst = 9;
    // The setup the page scores with, as it was given (the event's stored one, or the
    // CRITERIA editor's): the spin boxes and name fields only show it, and a value they
    // cannot show (a long name, a value beyond a range) is used as given.
    TrialSetup _setup;
    std::array<TrialRow, TRIAL_ROWS> rows{};
    QSpinBox* p1 = nullptr;
    QSpinBox* p2 = nullptr;
    QSpinBox* p3 = nullptr;
    QSpinBox* kd_penalty = nullptr;
    QSpinBox* rv_penalty = nullptr;
    QLineEdit* team_big = nullptr;
    QLineEdit*& team_edit = team_big; // the same crew box
    QLineEdit* total_big = nullptr;
    QLabel* total_label = nullptr;
    QPushButton* ok_team_btn = nullptr;
    QPushButton* finish_trial_btn = nullptr;
    QListView* scanned_list = nullptr;
    QLabel* trial_count_lbl = nullptr;
    QWidget* points_header = nullptr; // never shown: the values are edited on CRITERIA
    QLabel* name_header = nullptr;    // "obst.name"
    QWidget* header_offset = nullptr; // leading spacer of the points header
    QTimer* blink_timer = nullptr;

    std::optional<QString> _current_team;
    bool _enter_pressed = false;
    bool _loading = false;
    bool _header_locked = false;
    bool trial_header_locked = false;
    bool _blink_on = false;
    bool _finish_locked = false;

    TrialCard _card;
    TeamsModel* _teams = nullptr; // the TEAMS list's rows
};

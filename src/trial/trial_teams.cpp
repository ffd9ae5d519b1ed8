/*
 * Takes a crew from the entry box or from a click on the list through to its emitted record,
 * keeping the list's marks and the blinking counter in step. Both ways in end in _on_team_entered,
 * which either shows the crew for viewing or opens it for entry; _on_ok_team_clicked then emits
 * the record and frees the page for the next crew. While a crew is being entered the list is
 * disabled, and that state is itself the flag read by _is_trial_in_progress. Code that enables or
 * disables the list therefore has to do so before calling _update_trial_counter.
 */
#include "trial/trial_page.h"

#include "db/event_db.h"
#include "trial/teams_model.h"
#include "trial/trial_page_parts.h"
#include "ui/style.h"
#include "ui/widget_helpers.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Crew entry, the TEAMS list and its counter, OK TEAM and FINISH.

namespace {

const char* const COUNTER_ON = "color:#000; font: 22pt 'Arial'; background:#ffff66; "
                               "border:1px solid #333; padding:6px;";
const char* const COUNTER_OFF = "color:#fff; font: 22pt 'Arial'; background:#222; "
                                "border:1px solid #333; padding:6px;";
const char* const CREW_BOX_COMPLETED = "background-color:#ffa500; color:#000000;";

// Length of one phase, so a full off-and-on cycle takes 900 ms.
constexpr int BLINK_MS = 450;

} // namespace

// Creates the list, its model, the counter and the blink timer, so it has to run before the other
// methods that use them. The returned layout has no parent yet: the caller must place it in a
// widget or another layout, which also gives these widgets their parent.
QLayout* TrialPage::_build_teams_column() {
    auto* teams = new QVBoxLayout;
    teams->setSpacing(6);
    auto* teams_title = new QLabel;
    _texts.set(teams_title, QT_TR_NOOP("TEAMS"));
    teams_title->setAlignment(Qt::AlignCenter);
    set_own_style_sheet(teams_title, QStringLiteral("color:#ddd; font: 11pt 'Arial';"));
    teams->addWidget(teams_title);
    scanned_list = new QListView;
    scanned_list->setObjectName(QStringLiteral("trialTeamsList"));
    _teams = new TeamsModel(scanned_list);
    scanned_list->setModel(_teams);
    // Marks show a crew's state; a selection colour would cover them.
    scanned_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Every crew is one line of the same font: the list lays out thousands of crews without
    // measuring each.
    scanned_list->setUniformItemSizes(true);
    scanned_list->setFixedWidth(120);
    set_own_style_sheet(scanned_list,
                        QStringLiteral("QListView{background:#111;color:#eee;border:1px "
                                       "solid #333; font: 16pt 'Arial';}"));
    teams->addWidget(scanned_list, 1);
    auto* trial_title = new QLabel(QStringLiteral("TRIAL"));
    trial_title->setAlignment(Qt::AlignCenter);
    set_own_style_sheet(trial_title, QString::fromLatin1(trial_parts::COLUMN_HEADER));
    teams->addWidget(trial_title);
    trial_count_lbl = new QLabel(QStringLiteral("000"));
    trial_count_lbl->setObjectName(QStringLiteral("trialCounter"));
    trial_count_lbl->setAlignment(Qt::AlignCenter);
    set_own_style_sheet(trial_count_lbl, QString::fromLatin1(COUNTER_OFF));
    teams->addWidget(trial_count_lbl);

    // Only prepared here; _update_trial_counter starts it once a crew is in progress.
    blink_timer = new QTimer(this);
    blink_timer->setObjectName(QStringLiteral("trialBlink"));
    blink_timer->setInterval(BLINK_MS);
    connect(blink_timer, &QTimer::timeout, this, [this] { _blink_trial_counter(); });
    connect(scanned_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { _on_scanned_team_clicked(index.row()); });
    return teams;
}

QString TrialPage::crew_box_text() const {
    return team_big->text().trimmed();
}

// Puts the held crew back over whatever was typed, or empties the box when there is none. Signals
// are blocked so that this is not taken for a new entry.
void TrialPage::show_current_crew() {
    const QSignalBlocker block(team_big);
    team_big->setText(_current_team.value_or(QString()));
}

// Unlike the scoped blockers elsewhere, this block outlasts the call. A QSignalBlocker used later
// restores the state it found, so it does not lift this one.
void TrialPage::stop_crew_entry() {
    team_big->blockSignals(true);
}

// Closing disables the crew box and both buttons. The opening branch gives back only the crew box
// and leaves the buttons and spin boxes as they are.
void TrialPage::apply_trial_lock(bool closed, bool view_only) {
    set_trial_closed(closed);
    team_big->setReadOnly(closed);
    team_big->setFocusPolicy(closed ? Qt::NoFocus : Qt::StrongFocus);
    if (closed) {
        lock_trial_inputs_viewonly();
        if (view_only) // its points header would rewrite the setup
            for (QSpinBox* spin : {p1, p2, p3, kd_penalty, rv_penalty})
                spin->setEnabled(false);
        ok_team_btn->setEnabled(false);
        finish_trial_btn->setEnabled(false);
        team_big->setEnabled(false);
    } else {
        team_big->setEnabled(true);
    }
}

// Lets go of the current crew without emitting a record: box, card and totals are emptied, while
// the list keeps its rows.
void TrialPage::end_crew() {
    _set_current(std::nullopt);
    {
        const QSignalBlocker block(team_big);
        team_big->clear();
    }
    _set_team_duplicate(false);
    scanned_list->setEnabled(true);
    _set_current_row(-1);
    _card.setup = _card_setup();
    clear_card(_card);
    _render(false);
    _set_total_label(0);
    _set_total_box_word();
    _update_trial_counter();
}

// Keeps _card.has_crew equal to whether _current_team holds a value; assigning _current_team
// directly would let the two drift apart.
void TrialPage::_set_current(const std::optional<QString>& team) {
    _current_team = team;
    _card.has_crew = team.has_value();
}

void TrialPage::_on_crew_box_finished() {
    // Reads the flag and resets it in one step, so one press of Enter counts for one finish only,
    // even if the crew is then refused.
    const bool by_enter = std::exchange(_enter_pressed, false);
    const QString text = team_big->text().trimmed();
    // An empty box is not offered to accept_crew but still goes on, so that _on_team_entered can
    // clear the duplicate colour. With no accept_crew set, no crew is refused.
    if (!text.isEmpty() && accept_crew && !accept_crew(text, by_enter))
        return;
    _team_changed();
    _on_team_entered();
}

void TrialPage::_on_team_entered() {
    const QString team = team_big->text().trimmed();
    // An empty box changes neither the current crew nor the list's enabled state here, so a
    // running blink goes on.
    if (team.isEmpty()) {
        _set_team_duplicate(false);
        _update_trial_counter();
        return;
    }
    const bool completed = is_team_completed && is_team_completed(team);
    if (completed || _card.closed) {
        // Viewing: a completed crew, or any crew once the TRIAL is closed.
        _set_team_duplicate(completed);
        scanned_list->setEnabled(true);
        const int row = _ensure_row(team);
        _set_current_row(row);
        // In a closed trial this mark is also given to a crew not recorded as completed, in line
        // with _on_finish_clicked, which marks every row.
        _mark_row(row, TeamsModel::Mark::completed);
        _set_current(team);
        _lock_header_once();
        if (_card.closed)
            lock_view_only(_card);
        _render(false);
        finish_trial_btn->setEnabled(false);
        _update_trial_counter();
        return;
    }
    _set_team_duplicate(false);
    // Starts the in-progress state and also keeps another crew from being clicked in the middle of
    // an entry.
    scanned_list->setEnabled(false);
    // If _current_team is still "12" when "15" is entered, the row of "12" turns completed and
    // "15" becomes the one in progress.
    if (_current_team && *_current_team != team)
        _mark_row(_ensure_row(*_current_team), TeamsModel::Mark::completed);
    // Looked up after the previous crew's row, because inserting that one could shift the row
    // numbers.
    const int row = _ensure_row(team);
    _set_current_row(row);
    _mark_row(row, TeamsModel::Mark::in_progress);
    _set_current(team);
    _lock_header_once();
    lock_trial_inputs_viewonly();
    _update_trial_counter();
}

void TrialPage::_on_scanned_team_clicked(int row) {
    if (row < 0 || row >= _teams->count())
        return;
    const QString team = _teams->text(row).trimmed();
    if (team.isEmpty())
        return;
    // The box is filled first because _on_team_entered reads the crew from it, not from the row.
    // The click then counts as Enter for accept_crew.
    team_big->setText(team);
    if (accept_crew && !accept_crew(team, true))
        return;
    _team_changed();
    _on_team_entered();
}

// Replaces the whole list without asking which crews are completed; _resort_list_numeric is the
// path that looks the marks up.
void TrialPage::set_scanned_teams(const QStringList& nums) {
    std::vector<TeamsModel::Row> rows;
    rows.reserve(std::size_t(nums.size()));
    for (const QString& num : nums)
        rows.push_back({num});
    _teams->set_rows(std::move(rows));
    _update_trial_counter();
}

void TrialPage::mark_completed(const QStringList& team_ids) {
    // Crews not listed yet join the list; the re-sort marks every one of them green.
    std::vector<TeamsModel::Row> rows = _unmarked_rows();
    const int listed = _teams->count();
    rows.reserve(rows.size() + std::size_t(team_ids.size()));
    for (const QString& team : team_ids) {
        // The model is not changed during the loop and _unmarked_rows copied it in order, so a row
        // number from row_of also indexes rows. With "3" and "5" listed and "5" and "9" passed in,
        // "5" is marked in place and "9" is appended as a third row.
        const int row = listed ? _teams->row_of(team) : -1;
        if (row >= 0)
            rows[std::size_t(row)].mark = TeamsModel::Mark::completed;
        else
            rows.push_back({team, TeamsModel::Mark::completed});
    }
    _fill_sorted(std::move(rows));
    if (_teams->count() != listed)
        _update_trial_counter();
}

int TrialPage::_find_row(const QString& team) const {
    return _teams->row_of(team);
}

// Returns the crew's row, inserting it if needed; passing false for count leaves the counter's
// refresh to the caller. The number holds only until the next insertion or re-sort.
int TrialPage::_ensure_row(const QString& team, bool count) {
    const int found = _find_row(team);
    if (found >= 0)
        return found;
    const int row = _teams->insert(team);
    if (count)
        _update_trial_counter();
    return row;
}

void TrialPage::_mark_row(int row, TeamsModel::Mark mark) {
    _teams->set_mark(row, mark);
}

// NoUpdate moves the current index without selecting anything, in keeping with the list's
// NoSelection mode. Row -1 stands for no crew.
void TrialPage::_set_current_row(int row) {
    scanned_list->selectionModel()->setCurrentIndex(_teams->index(row),
                                                    QItemSelectionModel::NoUpdate);
}

// Copies the texts alone: the old marks are dropped so that _fill_sorted can work them out afresh.
std::vector<TeamsModel::Row> TrialPage::_unmarked_rows() const {
    std::vector<TeamsModel::Row> rows;
    rows.reserve(std::size_t(_teams->count()));
    for (int i = 0; i < _teams->count(); ++i)
        rows.push_back({_teams->text(i)});
    return rows;
}

// Crews in known_completed are marked beforehand, which spares _fill_sorted from asking about them
// again.
void TrialPage::_resort_list_numeric(const QSet<QString>& known_completed) {
    std::vector<TeamsModel::Row> rows = _unmarked_rows();
    for (TeamsModel::Row& row : rows)
        if (known_completed.contains(row.text))
            row.mark = TeamsModel::Mark::completed;
    _fill_sorted(std::move(rows));
}

// Works out every mark, then hands the rows to the model in the order they came; no sorting is
// done in this function itself.
void TrialPage::_fill_sorted(std::vector<TeamsModel::Row> rows) {
    // The crews not known to be completed are asked of the event, all at once where it can.
    QStringList unknown;
    for (const TeamsModel::Row& row : rows)
        if (row.mark != TeamsModel::Mark::completed)
            unknown << row.text;
    QSet<QString> asked;
    // completed_among answers for the whole list in one call; asking crew by crew is the fallback.
    // With neither set, only rows that arrive marked count as completed.
    if (completed_among && !unknown.isEmpty())
        asked = completed_among(unknown);
    else if (is_team_completed)
        for (const QString& text : std::as_const(unknown))
            if (is_team_completed(text))
                asked.insert(text);
    for (TeamsModel::Row& row : rows) {
        // Completed wins over in progress: a current crew that the event reports as completed is
        // not shown as being entered.
        if (row.mark == TeamsModel::Mark::completed || asked.contains(row.text))
            row.mark = TeamsModel::Mark::completed;
        else if (_current_team && *_current_team == row.text)
            row.mark = TeamsModel::Mark::in_progress;
        else
            row.mark = TeamsModel::Mark::none;
    }
    _teams->set_rows(std::move(rows));
    // The rows may have moved, so the old current row could point at another crew.
    _set_current_row(-1);
}

// This sheet holds colours only, with no px or pt lengths to scale, so it does not go through
// set_own_style_sheet.
void TrialPage::_set_team_duplicate(bool is_dup) {
    set_style_sheet_once(team_big, is_dup ? QString::fromLatin1(CREW_BOX_COMPLETED) : QString());
}

bool TrialPage::_is_trial_in_progress() const {
    // Only the page's own disabling of the list counts, not the page being disabled as a whole.
    return !scanned_list->isEnabledTo(this);
}

void TrialPage::_trial_count_style(bool blink_on) {
    set_own_style_sheet(trial_count_lbl, QString::fromLatin1(blink_on ? COUNTER_ON : COUNTER_OFF));
}

void TrialPage::_update_trial_counter() {
    // Pads to at least three digits: 7 shows as "007", while 1234 is shown whole.
    trial_count_lbl->setText(QStringLiteral("%1").arg(_teams->count(), 3, 10, QChar(u'0')));
    if (_is_trial_in_progress()) {
        // A blink already running is left alone, so that repeated updates do not restart its
        // phase. A new one begins dark and lights up at the first timeout.
        if (!blink_timer->isActive()) {
            _blink_on = false;
            _trial_count_style(false);
            blink_timer->start(BLINK_MS);
        }
        return;
    }
    blink_timer->stop();
    _blink_on = false;
    _trial_count_style(false);
}

void TrialPage::_blink_trial_counter() {
    // Stops the blink at the next tick if the list was enabled without a call to
    // _update_trial_counter.
    if (!_is_trial_in_progress()) {
        blink_timer->stop();
        _blink_on = false;
        _trial_count_style(false);
        return;
    }
    _blink_on = !_blink_on;
    _trial_count_style(_blink_on);
}

void TrialPage::_update_ok_team_enabled() {
    ok_team_btn->setEnabled(ok_team_allowed(_card));
}

void TrialPage::_on_ok_team_clicked() {
    const QString team = team_big->text().trimmed();
    // The card is the current crew's: a text typed over it is not that crew.
    if (team.isEmpty() || !_current_team || *_current_team != team)
        return;
    // The setup is taken again just before the record is worked out, so that the record does not
    // rest on an older copy.
    _card.setup = _card_setup();
    // The :: picks the free function; the plain name would find the page's own signal. Without a
    // record nothing is emitted and the crew stays current.
    const std::optional<OkTeamRecord> record = ::ok_team(_card);
    if (!record)
        return;
    // The crew's record, for the event to store.
    emit ok_team(team, *record);

    _mark_row(_ensure_row(team), TeamsModel::Mark::completed);
    // Follows the emit, so directly connected slots still find the crew current. It precedes
    // clearing the box, whose signals are not blocked here, so handlers of that change find no
    // crew.
    _set_current(std::nullopt);
    scanned_list->clearSelection();
    team_big->clear();
    _render(false);
    _set_total_label(0);
    _set_total_box_word();
    _offer_finish();
    scanned_list->setEnabled(true);
    _update_trial_counter();
    // The next crew is typed at once: the keyboard goes back to the crew box, not to
    // whatever follows the OK TEAM button that has just been disabled.
    if (!_card.closed && team_big->isEnabled() && !team_big->isReadOnly())
        team_big->setFocus(Qt::OtherFocusReason);
}

// The questions belong to the window, not to the page: a dialog inside the page would take
// the page's light-on-black text onto its light background.
void TrialPage::_on_finish_pressed() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("FINISH"),
                    tr("Chiudere il TRIAL? Dopo FINISH non si potranno più registrare prove."),
                    QMessageBox::Yes | QMessageBox::No, window());
    // Enter pressed out of habit answers No.
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    if (box.exec() != QMessageBox::Yes)
        return;
    // Runs before the signal, so listeners to finish_confirmed find every row marked and no
    // current crew.
    _on_finish_clicked();
    emit finish_confirmed();
}

// Marks every row completed, whatever the event has recorded for it. It does not itself set
// _card.closed.
void TrialPage::_on_finish_clicked() {
    _teams->mark_all(TeamsModel::Mark::completed);
    _set_current(std::nullopt);
    scanned_list->setEnabled(true);
    _render(false);
    _update_trial_counter();
}

// _loading stays true from the first step to the last, because some of the changes, such as the
// obstacle names, are made without blocking signals.
void TrialPage::reset_all() {
    _loading = true;
    _set_current(std::nullopt);
    team_big->setReadOnly(false);
    team_big->setFocusPolicy(Qt::StrongFocus);
    trial_header_locked = false;
    const std::pair<QSpinBox*, int> defaults[] = {{p1, DEFAULT_ATTEMPT_POINTS[0]},
                                                  {p2, DEFAULT_ATTEMPT_POINTS[1]},
                                                  {p3, DEFAULT_ATTEMPT_POINTS[2]},
                                                  {kd_penalty, DEFAULT_KD_PENALTY},
                                                  {rv_penalty, DEFAULT_RV_PENALTY}};
    for (const auto& [spin, value] : defaults) {
        spin->setEnabled(true);
        // Keeps the five resets from being announced as edits of the points.
        const QSignalBlocker block(spin);
        spin->setValue(value);
    }
    {
        const QSignalBlocker block(team_big);
        team_big->clear();
    }
    _teams->clear();
    scanned_list->setEnabled(true);
    _update_trial_counter();
    // Starting from a fresh setup keeps the names appended below from piling up behind those of
    // the previous trial.
    _setup = TrialSetup{};
    for (int i = 0; i < TRIAL_ROWS; ++i) {
        _setup.obstacle_names << default_obstacle_name(i);
        rows[std::size_t(i)].name->setText(default_obstacle_name(i));
        rows[std::size_t(i)].name->setToolTip(QString());
    }
    _card.closed = false;
    // Taken only once the spin boxes and names hold their defaults, so that the card does not
    // start with the previous trial's values.
    _card.setup = _card_setup();
    clear_card(_card);
    _render(false);
    _set_total_label(0);
    _set_total_box_word();
    _loading = false;
}

/*
 * Turns the crew's card into widgets and operator actions into calls on the card. A press or count
 * change first refreshes the card's setup from `_card_setup`, then lets a card function decide,
 * and `_apply` draws the result, offers FINISH, reports a concluded row and warns, in that order.
 * The widgets hold no result of their own: `_render` overwrites them from `_card`, so a refused
 * action disappears by being drawn over. Programmatic changes to the count boxes are made with
 * signals blocked, or drawing would count as input.
 */
#include "trial/trial_page.h"

#include "db/event_db.h"
#include "trial/trial_page_parts.h"
#include "ui/style.h"
#include "ui/widget_helpers.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <utility>

// The obstacle rows: built once, drawn from the crew's card, every press handed to the card.

namespace {

// The role as the style sheet names it.
QString role_name(AttemptRole role) {
    return role == AttemptRole::pass ? QStringLiteral("pass") : QStringLiteral("fail");
}

const char* const GREYED = "color:#777;";

// Full-size widths: two open buttons of 56 with a gap of 2 take 114 of the pair's 120, and a
// decided attempt shows one bar of 112 instead.
constexpr int PAIR_WIDTH = 120;
constexpr int BUTTON_WIDTH = 56;
constexpr int BAR_WIDTH = 112;

// A title over a column `width` wide; a text wider than that widens it, as the font it is
// drawn in follows the window's scale.
QLabel* column_header(const QString& text, int width) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(width);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    set_own_style_sheet(label, QString::fromLatin1(trial_parts::COLUMN_HEADER));
    return label;
}

void set_checked_silently(QPushButton* button, bool checked) {
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

} // namespace

QWidget* TrialPage::_build_column_headers() {
    auto* strip = new QWidget;
    auto* box = new QHBoxLayout(strip);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addWidget(column_header(QString(), 32));
    const auto titled = [this](const char* source, int width) {
        QLabel* label = column_header(QString(), width);
        _texts.set(label, source);
        return label;
    };
    // Kept as a member, as `_fit_name_width` has to resize this title along with the name fields
    // below it.
    name_header = titled(QT_TR_NOOP("obst.name"), 120);
    box->addWidget(name_header);
    box->addSpacing(15);
    box->addWidget(titled(QT_TR_NOOP("1ª attempt"), PAIR_WIDTH));
    box->addWidget(titled(QT_TR_NOOP("2ª attempt"), PAIR_WIDTH));
    box->addWidget(titled(QT_TR_NOOP("3ª attempt"), PAIR_WIDTH));
    box->addSpacing(25);
    box->addWidget(titled(QT_TR_NOOP("knockedDown"), 80));
    box->addSpacing(65);
    box->addWidget(titled(QT_TR_NOOP("Reverse"), 80));
    box->addStretch();
    return strip;
}

QWidget* TrialPage::_build_row(int row_idx) {
    TrialRow& row = rows[std::size_t(row_idx)];
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("trialRow"));
    auto* box = new QHBoxLayout(strip);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);

    auto* number = new QLabel(QString::number(row_idx + 1));
    number->setFixedWidth(32);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->addWidget(number);

    row.name = new ElidingLineEdit(default_obstacle_name(row_idx));
    // The same limit of 12 that `_show_setup` cuts names to.
    row.name->setMaxLength(12);
    row.name->setObjectName(QStringLiteral("obstName"));
    row.name->setFixedHeight(34);
    row.name->setFixedWidth(120);
    row.name->setAlignment(Qt::AlignCenter);
    // Read-only and without focus, the field serves as a button: `eventFilter` turns a press on it
    // into `_on_row_clicked`.
    row.name->setReadOnly(true);
    row.name->setFocusPolicy(Qt::NoFocus);
    row.name->setCursor(Qt::ArrowCursor);
    row.name->setContextMenuPolicy(Qt::NoContextMenu);
    row.name->installEventFilter(this);
    box->addWidget(row.name);
    box->addSpacing(2);

    for (int attempt = 1; attempt <= 3; ++attempt) {
        auto* pair = new QWidget;
        pair->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // This fixed width is also the reference for scaling: `_render_row` reads it back as the
        // parent's maximum width and sizes the buttons in proportion.
        pair->setFixedWidth(PAIR_WIDTH);
        auto* pair_box = new QHBoxLayout(pair);
        pair_box->setContentsMargins(0, 0, 0, 0);
        pair_box->setSpacing(2);
        const auto make_button = [&](AttemptRole role) {
            auto* button = new QPushButton;
            button->setFixedSize(BUTTON_WIDTH, 28);
            // A checkable button flips itself before `clicked` arrives, so the card's answer must
            // be drawn even when it refuses the click.
            button->setCheckable(true);
            // Neither button may be checked while an attempt is open, and which one is checked is
            // the card's decision, not Qt's.
            button->setAutoExclusive(false);
            button->setObjectName(QStringLiteral("attemptBtn"));
            button->setProperty("role", role_name(role));
            button->setProperty("attempt", attempt);
            button->setProperty("row", row_idx);
            // The style depends on properties set after the button was made, so it has to be
            // worked out again.
            repolish(button);
            // `clicked` and not `toggled`: the `setChecked` calls made while drawing do not emit
            // it.
            connect(button, &QPushButton::clicked, this,
                    [this, row_idx, attempt, role] { _toggle_attempt(row_idx, attempt, role); });
            pair_box->addWidget(button);
            return button;
        };
        QPushButton* fail = make_button(AttemptRole::fail);
        QPushButton* pass = make_button(AttemptRole::pass);
        row.buttons[std::size_t(attempt - 1)] = {fail, pass};
        box->addWidget(pair);
    }

    box->addSpacing(6);
    const auto make_count = [&](bool reverses) {
        auto* spin = new QSpinBox;
        spin->setRange(0, 20);
        spin->setFixedWidth(80);
        spin->setAlignment(Qt::AlignCenter);
        // `valueChanged` also fires when code sets the value, which is why `_render_row` blocks
        // it.
        connect(spin, &QSpinBox::valueChanged, this, [this, row_idx, reverses](int value) {
            _on_count_changed(row_idx, reverses, value);
        });
        return spin;
    };
    row.kd = make_count(false);
    row.kd->setObjectName(QStringLiteral("trialKd"));
    box->addWidget(row.kd);
    box->addSpacing(16);
    row.rv = make_count(true);
    row.rv->setObjectName(QStringLiteral("trialRv"));
    box->addWidget(row.rv);

    row.pts_lbl = new QLabel(QStringLiteral("0"));
    row.pts_lbl->setObjectName(QStringLiteral("trialRowPoints"));
    row.pts_lbl->setFixedWidth(50);
    row.pts_lbl->setAlignment(Qt::AlignCenter);
    box->addWidget(row.pts_lbl);
    box->addStretch();
    return strip;
}

// The width is that of nine capital W in the first field's font plus 32 for the frame and margins:
// if the nine measure 108, the fields and their title become 140 wide.
void TrialPage::_fit_name_width() {
    const QFontMetrics metrics(rows[0].name->font());
    const int width = metrics.horizontalAdvance(QStringLiteral("WWWWWWWWW")) + 32;
    for (TrialRow& row : rows)
        row.name->setFixedWidth(width);
    name_header->setFixedWidth(width);
}

void TrialPage::_warn_no_team() {
    // The call returns only when the message is closed. The box is then focused with its text
    // selected, so typing replaces what was there.
    QMessageBox::warning(window(), QStringLiteral("TEAM"), tr("Inserisci prima il TEAM."));
    team_big->setFocus();
    team_big->selectAll();
}

CardSetup TrialPage::_card_setup() const {
    CardSetup setup;
    for (int i = 0; i < 3; ++i)
        setup.attempt_points[std::size_t(i)] =
            _setup.attempt_points.value(i, DEFAULT_ATTEMPT_POINTS[std::size_t(i)]);
    setup.kd_penalty = _setup.kd_penalty;
    setup.rv_penalty = _setup.rv_penalty;
    setup.n_obst = n_obst;
    return setup;
}

void TrialPage::_render_row(int row_idx) {
    const CardRow& values = _card.rows[std::size_t(row_idx)];
    TrialRow& row = rows[std::size_t(row_idx)];
    // With `n_obst` at 6 the rows of index 6 to 8 are greyed, but only once the card has
    // `course_marked` set. Disabling the name also makes `eventFilter` ignore presses on it.
    const bool beyond = _card.course_marked && row_idx >= n_obst;
    const QString grey = beyond ? QString::fromLatin1(GREYED) : QString();
    row.name->setEnabled(!beyond);
    if (row.name->styleSheet() != grey)
        row.name->setStyleSheet(grey);
    if (row.pts_lbl->styleSheet() != grey)
        row.pts_lbl->setStyleSheet(grey);
    row.pts_lbl->setText(QString::number(values.points));

    for (std::size_t a = 0; a < 3; ++a) {
        const auto& [fail, pass] = row.buttons[a];
        // A checked fail button wins.
        const bool failed = values.failed[a];
        const bool passed = values.passed[a] && !failed;
        // The widths are the full-size look's share of the pair, which the window scales.
        const int pair_width = fail->parentWidget()->maximumWidth();
        // A pair scaled to 180 gives buttons of 84 and a bar of 168; the integer division cuts any
        // fraction.
        const auto share = [pair_width](int px) { return px * pair_width / PAIR_WIDTH; };
        const auto draw = [&](QPushButton* button, bool checked, int full_width) {
            const int width = share(full_width);
            const bool enabled = values.pair_enabled[a];
            // An unchanged button is skipped to spare the repolish. `isHidden` is asked because
            // `isVisible` is also false whenever the page itself is not on screen.
            if (button->isChecked() == checked && button->isEnabled() == enabled &&
                button->width() == std::max(width, 0) && button->isHidden() == (width == 0))
                return;
            set_checked_silently(button, checked);
            button->setEnabled(enabled);
            button->setFixedWidth(width);
            button->setVisible(width > 0);
            repolish(button);
        };
        // The losing button gets width 0 and is hidden while the chosen one takes the bar's width;
        // with no result both get the normal width.
        draw(fail, failed, passed ? 0 : failed ? BAR_WIDTH : BUTTON_WIDTH);
        draw(pass, passed, failed ? 0 : passed ? BAR_WIDTH : BUTTON_WIDTH);
    }
    for (const auto& [spin, value] : {std::pair{row.kd, values.kd}, std::pair{row.rv, values.rv}}) {
        // Without the block, `setValue` would run `_on_count_changed`, which applies a step and
        // draws again from inside this drawing.
        const QSignalBlocker block(spin);
        spin->setValue(value);
        spin->setEnabled(values.counts_enabled);
    }
}

// Draws all rows, including those beyond the course, and takes the total from the card and not
// from the labels. FINISH is not touched here; that is left to `_offer_finish`.
void TrialPage::_render(bool total_box) {
    for (int i = 0; i < TRIAL_ROWS; ++i)
        _render_row(i);
    const long long total = card_total(_card);
    _set_total_label(total);
    if (total_box)
        _set_total_box(total);
    ok_team_btn->setEnabled(ok_team_allowed(_card));
}

void TrialPage::_apply(const TrialStep& step) {
    // Drawn even when the step was refused, to undo what the pressed widget did to itself. The
    // warning comes last because its message box holds up everything after it.
    _render();
    if (step.taken)
        _offer_finish();
    if (step.report)
        _report_row(*step.report);
    if (step.warn_no_team)
        _warn_no_team();
}

void TrialPage::_report_row(const RowReport& report) {
    const QString team = crew_box_text();
    // The rows on the page are the current crew's; another text in the box is not that crew.
    if (report.row < 0 || report.row >= TRIAL_ROWS || team.isEmpty() || !_current_team ||
        team_number(_current_team->trimmed()) != team_number(team))
        return;
    emit row_concluded(team, report, !_card.rows[std::size_t(report.row)].from_record);
}

void TrialPage::_on_row_clicked(int row_idx) {
    if (row_idx < 0 || row_idx >= TRIAL_ROWS)
        return;
    // Refreshed before each action, as the setup or the obstacle count may have changed since the
    // last one.
    _card.setup = _card_setup();
    TrialStep step = open_row(_card, row_idx);
    step.taken = false; // opening a row is not a change of points
    _apply(step);
}

void TrialPage::_toggle_attempt(int row_idx, int attempt, AttemptRole role) {
    // Runs before the card decides, so even a refused click locks the header.
    _maybe_lock_trial_header();
    _card.setup = _card_setup();
    // The card decides; a refused click is drawn back as it was.
    _apply(click_attempt(_card, row_idx, attempt, role));
}

void TrialPage::_on_count_changed(int row_idx, bool reverses, int value) {
    _card.setup = _card_setup();
    // The drawing that follows puts the card's own count back into the box, whatever was typed.
    _apply(reverses ? set_rv(_card, row_idx, value) : set_kd(_card, row_idx, value));
}

void TrialPage::_recompute_all_rows() {
    set_card_setup(_card, _card_setup());
    _render();
    _offer_finish();
}

bool TrialPage::_is_all_rows_concluded() const {
    // Asked on a copy, so the question can use the current setup without changing the page's card.
    TrialCard current = _card;
    current.setup = _card_setup();
    return all_rows_concluded(current);
}

void TrialPage::init_rows_from_team(const QList<int>& states, const QList<int>& points,
                                    const QList<int>& kd, const QList<int>& rv, bool reopened) {
    _card.setup = _card_setup();
    restore_card(_card, states, points, kd, rv);
    // Set before the drawing, so that the rows are drawn from the complete card.
    _card.reopened = reopened;
    _render(false); // the total box is the caller's
}

void TrialPage::lock_trial_inputs_viewonly() {
    lock_view_only(_card);
    _render(false);
}

void TrialPage::_offer_finish() {
    // Both conditions must hold: a closed TRIAL keeps FINISH off even when it is not locked.
    finish_trial_btn->setEnabled(!_finish_locked && !_card.closed);
}

void TrialPage::set_finish_locked(bool locked) {
    _finish_locked = locked;
    // Locking acts at once. Unlocking enables nothing by itself; the button returns with the next
    // `_offer_finish`.
    if (locked)
        finish_trial_btn->setEnabled(false);
}

void TrialPage::set_trial_closed(bool closed) {
    // Repeating the same state neither locks nor draws again. Opening only clears the flag and
    // redraws; nothing here reverses an earlier `lock_view_only`.
    if (_card.closed == closed)
        return;
    _card.closed = closed;
    if (closed)
        lock_view_only(_card);
    _render(false);
}

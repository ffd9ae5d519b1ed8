/*
 * Builds the trial scoring page around nine obstacle rows and keeps the five scoring values in
 * step with the settings store. `_setup` is what the scoring reads: after construction the spin
 * boxes and name fields are filled from it, while a changed spin box writes the store and leaves
 * `_setup` alone. A setup handed in from outside passes through `_show_setup`, and `apply_setup`
 * then has the card score again. The constructor depends on its order: stored values are read
 * before the signals are connected, and widths are fitted once the rows exist.
 */
#include "trial/trial_page.h"

#include "trial/trial_page_parts.h"
#include "ui/station_settings.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// An integer spin box of the points header.
QSpinBox* header_spin(int max, int value) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("hdrSpin"));
    spin->setRange(0, max);
    spin->setValue(value);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignCenter);
    spin->setFixedWidth(112);
    return spin;
}

// A stored setting as a whole number; absent when missing or not a number.
std::optional<int> setting_int(const QVariant& value) {
    // Tries a whole number first, then a fraction cut toward zero: the text "12.7" fails as an
    // integer, reads as a real number and gives 12.
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const qlonglong whole = value.toLongLong(&ok);
    if (ok)
        return int(std::clamp<qlonglong>(whole, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
    const double real = value.toDouble(&ok);
    if (!ok || !std::isfinite(real))
        return std::nullopt;
    // Clamped while still a double, since converting a value outside the range of int is
    // undefined; the text "1e20" ends as the largest int.
    return int(std::clamp<double>(std::trunc(real), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

} // namespace

TrialPage::TrialPage(QWidget* parent) : QWidget(parent) {
    n_obst = 9;
    // The spin boxes come first because `_load_setup` writes into them and `_build_points_header`
    // lays them out.
    p1 = header_spin(999, DEFAULT_ATTEMPT_POINTS[0]);
    p2 = header_spin(999, DEFAULT_ATTEMPT_POINTS[1]);
    p3 = header_spin(999, DEFAULT_ATTEMPT_POINTS[2]);
    kd_penalty = header_spin(50, DEFAULT_KD_PENALTY);
    rv_penalty = header_spin(50, DEFAULT_RV_PENALTY);
    _load_setup();
    // Taken from the spin boxes and not from the store, so the starting values are already within
    // range: a stored 1500 for the first attempt arrives here as 999.
    _setup.attempt_points = {p1->value(), p2->value(), p3->value()};
    _setup.kd_penalty = kd_penalty->value();
    _setup.rv_penalty = rv_penalty->value();
    _build_points_header();

    // Centre column.
    auto* centre = new QVBoxLayout;
    centre->setContentsMargins(24, 4, 24, 24);
    centre->setSpacing(16);
    centre->addWidget(points_header, 0, Qt::AlignLeft);
    centre->addWidget(_build_column_headers(), 0, Qt::AlignLeft);
    centre->addSpacing(6);
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Plain);
    separator->setFixedHeight(2);
    separator->setStyleSheet(QStringLiteral("background:#1db954;"));
    centre->addWidget(separator);
    centre->addSpacing(10);
    centre->addSpacing(8);
    auto* row_box = new QVBoxLayout;
    row_box->setSpacing(8);
    for (int i = 0; i < 9; ++i)
        row_box->addWidget(_build_row(i));
    centre->addLayout(row_box);
    centre->addStretch();
    total_label = new QLabel;
    total_label->setObjectName(QStringLiteral("trialTotalLabel"));
    centre->addWidget(total_label, 0, Qt::AlignRight);

    // Left column.
    auto* left = new QVBoxLayout;
    left->setContentsMargins(24, 24, 24, 24);
    left->setSpacing(24);
    auto* hint = new QLabel;
    _texts.set(hint, QT_TR_NOOP("TRIAL OFF ROAD"));
    hint->setObjectName(QStringLiteral("trialHint"));
    hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    left->addWidget(hint, 0, Qt::AlignLeft);
    left->addSpacing(12);
    left->addStretch();
    team_big = new QLineEdit;
    team_big->setObjectName(QStringLiteral("trialTeamBox"));
    team_big->setAlignment(Qt::AlignCenter);
    team_big->setFixedSize(220, 80);
    left->addWidget(team_big, 0, Qt::AlignHCenter);
    left->addSpacing(12);
    total_big = new QLineEdit;
    total_big->setObjectName(QStringLiteral("trialTotalBox"));
    total_big->setReadOnly(true);
    total_big->setAlignment(Qt::AlignCenter);
    total_big->setFixedSize(220, 80);
    // Both setters write into their widgets at once, so `total_label` and `total_big` have to
    // exist by now. The box starts with the word, not with a 0, until a first total is drawn.
    _set_total_label(0);
    _set_total_box_word();
    left->addWidget(total_big, 0, Qt::AlignHCenter);
    left->addSpacing(8);
    ok_team_btn = new QPushButton(QStringLiteral("OK TEAM"));
    ok_team_btn->setObjectName(QStringLiteral("trialOkTeamBtn"));
    ok_team_btn->setFixedSize(220, 60);
    ok_team_btn->setEnabled(false);
    left->addWidget(ok_team_btn, 0, Qt::AlignHCenter);
    left->addStretch();
    finish_trial_btn = new QPushButton(QStringLiteral("FINISH"));
    finish_trial_btn->setObjectName(QStringLiteral("trialFinishBtn"));
    finish_trial_btn->setFixedSize(220, 60);
    finish_trial_btn->setEnabled(false);
    left->addWidget(finish_trial_btn, 0, Qt::AlignHCenter);
    left->addSpacing(40);

    // Installing the layouts on the page makes the widgets put into them its descendants: the page
    // owns and deletes them, and the destructor finds them with `findChildren`.
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(40);
    page->addLayout(left, 0);
    page->addLayout(centre, 1);
    page->addLayout(_build_teams_column(), 0);

    // Enter comes before the end of editing; the box losing the focus comes alone.
    connect(team_big, &QLineEdit::returnPressed, this, [this] { _enter_pressed = true; });
    connect(team_big, &QLineEdit::editingFinished, this, [this] { _on_crew_box_finished(); });
    connect(ok_team_btn, &QPushButton::clicked, this, [this] { _on_ok_team_clicked(); });
    // A stray Space or a scanner's Enter must not end the TRIAL.
    finish_trial_btn->setFocusPolicy(Qt::NoFocus);
    connect(finish_trial_btn, &QPushButton::clicked, this, [this] { _on_finish_pressed(); });
    // Connected only after `_load_setup`, so that reading the store at the start does not write it
    // back.
    for (QSpinBox* spin : {p1, p2, p3, kd_penalty, rv_penalty})
        connect(spin, &QSpinBox::valueChanged, this, [this] { _save_setup(); });
    _update_trial_counter();

    // Nothing can be recorded until the card allows it: `_render_row` later sets these from
    // `pair_enabled` and `counts_enabled`. The name fields stay enabled, so a press on one still
    // reaches `_on_row_clicked`.
    for (TrialRow& row : rows) {
        for (const auto& [fail, pass] : row.buttons) {
            fail->setEnabled(false);
            pass->setEnabled(false);
        }
        row.kd->setEnabled(false);
        row.rv->setEnabled(false);
    }
    // Needs the name fields of all rows and `name_header`. The offset comes second because it is
    // computed from the fitted width.
    _fit_name_width();
    _update_header_offset();
}

// The children are deleted by the QWidget destructor, after the members of this class are gone, so
// a handler running then would touch destroyed state. The connections are therefore cut in this
// body, for nested children too.
TrialPage::~TrialPage() {
    // The crew box loses the focus while the children are taken down, which would finish
    // its editing and enter a crew into a window that is going away.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

// --- Setup values ------------------------------------------------------------------------

void TrialPage::_build_points_header() {
    points_header = new QWidget(this);
    points_header->setObjectName(QStringLiteral("trialPointsHeader"));
    auto* box = new QHBoxLayout(points_header);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    header_offset = new QWidget;
    header_offset->setObjectName(QStringLiteral("trialHeaderOffset"));
    box->addWidget(header_offset);
    const auto add_column = [this, box](QSpinBox* spin, const char* text, int width, bool wrap) {
        auto* column = new QWidget;
        column->setFixedWidth(width);
        auto* v = new QVBoxLayout(column);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        auto* label = new QLabel;
        // Set through `_texts` and not on the label directly, so that the `retranslate` in
        // `changeEvent` reaches it.
        _texts.set(label, text);
        label->setObjectName(QStringLiteral("trialLabel"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(wrap);
        v->addWidget(label);
        v->addWidget(spin, 0, Qt::AlignHCenter);
        box->addWidget(column);
    };
    add_column(p1, QT_TR_NOOP("Points 1º attempt"), 180, false);
    add_column(p2, QT_TR_NOOP("Points 2º attempt"), 180, false);
    add_column(p3, QT_TR_NOOP("Points 3º attempt"), 180, false);
    add_column(kd_penalty, QT_TR_NOOP("knocked down"), 140, true);
    box->addSpacing(16);
    add_column(rv_penalty, QT_TR_NOOP("reverse"), 140, true);
    // Hidden, yet the spin boxes in it go on working: `_load_setup` fills them and `_save_setup`
    // reads them.
    points_header->hide();
}

// Repeats the start of an obstacle row so the columns line up: 32 for the number label, the name
// field, and the spacing of 2 after it. A field 140 wide gives 174.
void TrialPage::_update_header_offset() {
    header_offset->setFixedWidth(32 + rows[0].name->width() + 2);
}

void TrialPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _update_header_offset();
}

bool TrialPage::eventFilter(QObject* watched, QEvent* event) {
    // The window's style sheet sets the fields' font after the page is built: the width
    // follows it, so twelve bold characters still fit.
    if (event->type() == QEvent::FontChange && watched == rows[0].name) {
        // The first field stands for all nine: `_fit_name_width` measures its font and gives the
        // width to each row.
        _fit_name_width();
        _update_header_offset();
    }
    // A greyed name field, like any disabled widget, takes no press.
    if (event->type() == QEvent::MouseButtonPress) {
        // The filter sees a press before the field does, even on a disabled field, so the enabled
        // state has to be checked here.
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[std::size_t(i)].name == watched && rows[std::size_t(i)].name->isEnabled()) {
                _on_row_clicked(i);
                break;
            }
    }
    return QWidget::eventFilter(watched, event); // the field's own press handling follows
}

void TrialPage::_load_setup() {
    const QSettings store = station_settings();
    const std::pair<QSpinBox*, const char*> entries[] = {{p1, "trial/p1"},
                                                         {p2, "trial/p2"},
                                                         {p3, "trial/p3"},
                                                         {kd_penalty, "trial/kd"},
                                                         {rv_penalty, "trial/rv"}};
    // A missing or unreadable entry leaves the default standing.
    for (const auto& [spin, key] : entries)
        if (const std::optional<int> stored = setting_int(store.value(QString::fromLatin1(key))))
            spin->setValue(*stored);
}

// Writes all five values whichever one changed. While `_show_setup` fills the boxes one by one, a
// first write can therefore still hold the former values of the others.
void TrialPage::_save_setup() {
    QSettings store = station_settings();
    store.setValue(QStringLiteral("trial/p1"), p1->value());
    store.setValue(QStringLiteral("trial/p2"), p2->value());
    store.setValue(QStringLiteral("trial/p3"), p3->value());
    store.setValue(QStringLiteral("trial/kd"), kd_penalty->value());
    store.setValue(QStringLiteral("trial/rv"), rv_penalty->value());
}

// Fills the widgets from `_setup` without changing it. A list shorter than the boxes leaves the
// remaining ones as they were. The attempt points are set with signals on, so a changed one also
// reaches the store through `_save_setup`.
void TrialPage::_show_setup() {
    _loading = true;
    QSpinBox* const spins[] = {p1, p2, p3};
    for (int i = 0; i < std::min<int>(3, int(_setup.attempt_points.size())); ++i)
        spins[i]->setValue(_setup.attempt_points[i]);
    for (int i = 0; i < std::min<int>(9, int(_setup.obstacle_names.size())); ++i) {
        QLineEdit* name = rows[std::size_t(i)].name;
        // Only the display is cut: a name of 15 characters shows its first 12 and carries all 15
        // in the tooltip, while `_setup` keeps it whole.
        name->setText(_setup.obstacle_names[i].left(12));
        name->setToolTip(_setup.obstacle_names[i].size() > 12 ? _setup.obstacle_names[i]
                                                              : QString());
    }
    _loading = false;
}

// Replaces the points and names only; penalties and the number of obstacles stay, and rows already
// scored are not scored again.
void TrialPage::load_setup(const QList<int>& attempt_points, const QStringList& obstacle_names) {
    _setup.attempt_points = attempt_points;
    _setup.obstacle_names = obstacle_names;
    _show_setup();
}

std::pair<QList<int>, QStringList> TrialPage::read_setup() const {
    return {_setup.attempt_points, _setup.obstacle_names};
}

void TrialPage::apply_setup(const TrialSetup& setup) {
    _setup = setup;
    _show_setup();
    {
        // Blocked because `valueChanged` would run `_save_setup` and put the event's penalty into
        // the station's settings.
        const QSignalBlocker block(kd_penalty);
        kd_penalty->setValue(setup.kd_penalty);
    }
    {
        const QSignalBlocker block(rv_penalty);
        rv_penalty->setValue(setup.rv_penalty);
    }
    // Has to precede the recompute, which takes the count from `n_obst` and not from `_setup.n`.
    n_obst = setup.n;
    _recompute_all_rows();
}

void TrialPage::show_stored_setup(const TrialSetup& setup, int n) {
    _setup = setup;
    _setup.n = n;
    _show_setup();
    // Signals stay on here, unlike in `apply_setup`: a penalty that differs from the one shown
    // runs `_save_setup`, an equal one emits nothing.
    kd_penalty->setValue(setup.kd_penalty);
    rv_penalty->setValue(setup.rv_penalty);
    n_obst = n;
}

void TrialPage::set_obstacle_count(int n) {
    n_obst = std::max(1, n);
}

TrialSetup TrialPage::setup() const {
    TrialSetup setup = _setup;
    // `n_obst` is the count in force; `_setup.n` lags behind after `set_obstacle_count`, so the
    // copy is corrected before it is handed out.
    setup.n = n_obst;
    return setup;
}

// Writes the labels directly and leaves `_card` alone, so the next `_render` replaces them with
// the card's points. Entries beyond the rows have no label but still count in the total; rows
// without an entry keep their text.
void TrialPage::load_team_points(const QList<int>& points) {
    long long total = 0;
    for (int i = 0; i < int(points.size()); ++i) {
        if (i < int(rows.size()))
            rows[std::size_t(i)].pts_lbl->setText(QString::number(points[i]));
        total += points[i];
    }
    _show_total(total);
}

void TrialPage::_show_total(long long total) {
    _set_total_label(total);
    _set_total_box(total);
}

void TrialPage::_set_total_label(long long total) {
    // Kept as a number, because the label's text cannot be translated again once the total is
    // merged into it.
    _total_label_value = total;
    total_label->setText(tr("Totale trial: %1").arg(total));
}

void TrialPage::_set_total_box(long long total) {
    _total_box_word = false;
    total_big->setText(QString::number(total));
}

void TrialPage::_set_total_box_word() {
    _total_box_word = true;
    total_big->setText(tr("points"));
}

void TrialPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    _texts.retranslate();
    _set_total_label(_total_label_value);
    // Only the word depends on the language; a total in the box is left as it stands.
    if (_total_box_word)
        _set_total_box_word();
}

void TrialPage::_team_changed() {
    const QString team = team_big->text().trimmed();
    if (team.isEmpty())
        return;
    emit crew_entered(team);
}

void TrialPage::_lock_header_once() {
    if (_header_locked)
        return;
    for (QSpinBox* spin : {p1, p2, p3, kd_penalty, rv_penalty})
        spin->setEnabled(false);
    _header_locked = true;
}

// Finds the boxes by the object name given in `header_spin`, so the count boxes of the rows, named
// otherwise, stay usable. A disabled box still accepts `setValue`, so a setup handed in later is
// shown all the same.
void TrialPage::_lock_trial_header() {
    if (trial_header_locked)
        return;
    for (QSpinBox* spin : findChildren<QSpinBox*>(QStringLiteral("hdrSpin")))
        spin->setEnabled(false);
    trial_header_locked = true;
}

void TrialPage::_maybe_lock_trial_header() {
    if (!trial_header_locked)
        _lock_trial_header();
}

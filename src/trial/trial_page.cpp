#include "trial/trial_page.h"

#include "app/station_settings.h"
#include "app/widget_helpers.h"
#include "db/event_db.h"
#include "db/team_order.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString ROLE_FAIL = QStringLiteral("fail");
const QString ROLE_PASS = QStringLiteral("pass");

const char* const COUNTER_ON = "color:#000; font: 22pt 'Arial'; background:#ffff66; "
                               "border:1px solid #333; padding:6px;";
const char* const COUNTER_OFF = "color:#fff; font: 22pt 'Arial'; background:#222; "
                                "border:1px solid #333; padding:6px;";
const char* const CREW_BOX_COMPLETED = "background-color:#ffa500; color:#000000;";
const char* const GREYED = "color:#777;";
const char* const COLUMN_HEADER = "color:#ddd; font: 10pt 'Arial';";

constexpr int BLINK_MS = 450;
constexpr int PAIR_WIDTH = 120;
constexpr int BUTTON_WIDTH = 56;
constexpr int BAR_WIDTH = 112;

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
    return int(std::clamp<double>(std::trunc(real), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

QLabel* column_header(const QString& text, int width) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(width);
    label->setStyleSheet(QString::fromLatin1(COLUMN_HEADER));
    return label;
}

void set_checked_silently(QPushButton* button, bool checked) {
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

// Orders the TEAMS list: the numeric team order (db/team_order.h), and texts that are not
// team numbers, after them, by their characters.
void sort_team_texts(QStringList& texts) {
    struct Entry {
        std::string key;
        QString text;
    };
    std::vector<Entry> entries;
    entries.reserve(std::size_t(texts.size()));
    for (const QString& text : std::as_const(texts))
        entries.push_back({ustr(text), text});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const TeamOrderKey x(a.key);
        const TeamOrderKey y(b.key);
        if (x < y || y < x)
            return x < y;
        return !x.is_team_number() && a.text < b.text;
    });
    for (qsizetype i = 0; i < texts.size(); ++i)
        texts[i] = std::move(entries[std::size_t(i)].text);
}

} // namespace

TrialPage::TrialPage(TeamChange team_change, RowUpdate row_update, QWidget* parent)
    : QWidget(parent), on_team_change(std::move(team_change)),
      on_row_update(std::move(row_update)) {
    n_obst = 9;
    p1 = header_spin(999, DEFAULT_ATTEMPT_POINTS[0]);
    p2 = header_spin(999, DEFAULT_ATTEMPT_POINTS[1]);
    p3 = header_spin(999, DEFAULT_ATTEMPT_POINTS[2]);
    kd_penalty = header_spin(50, DEFAULT_KD_PENALTY);
    rv_penalty = header_spin(50, DEFAULT_RV_PENALTY);
    _load_setup();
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
    total_label = new QLabel(QStringLiteral("Totale trial: 0"));
    centre->addWidget(total_label, 0, Qt::AlignRight);

    // Left column.
    auto* left = new QVBoxLayout;
    left->setContentsMargins(24, 24, 24, 24);
    left->setSpacing(24);
    auto* hint = new QLabel(QStringLiteral("TRIAL OFF ROAD"));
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
    total_big = new QLineEdit(QStringLiteral("points"));
    total_big->setObjectName(QStringLiteral("trialTotalBox"));
    total_big->setReadOnly(true);
    total_big->setAlignment(Qt::AlignCenter);
    total_big->setFixedSize(220, 80);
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

    // TEAMS column.
    auto* teams = new QVBoxLayout;
    teams->setSpacing(6);
    auto* teams_title = new QLabel(QStringLiteral("TEAMS"));
    teams_title->setAlignment(Qt::AlignCenter);
    teams_title->setStyleSheet(QStringLiteral("color:#ddd; font: 11pt 'Arial';"));
    teams->addWidget(teams_title);
    scanned_list = new QListWidget;
    // Marks show a crew's state; a selection colour would cover them.
    scanned_list->setSelectionMode(QAbstractItemView::NoSelection);
    scanned_list->setFixedWidth(120);
    scanned_list->setStyleSheet(QStringLiteral("QListWidget{background:#111;color:#eee;border:1px "
                                               "solid #333; font: 16pt 'Arial';}"));
    teams->addWidget(scanned_list, 1);
    auto* trial_title = new QLabel(QStringLiteral("TRIAL"));
    trial_title->setAlignment(Qt::AlignCenter);
    trial_title->setStyleSheet(QString::fromLatin1(COLUMN_HEADER));
    teams->addWidget(trial_title);
    trial_count_lbl = new QLabel(QStringLiteral("000"));
    trial_count_lbl->setAlignment(Qt::AlignCenter);
    trial_count_lbl->setStyleSheet(QString::fromLatin1(COUNTER_OFF));
    teams->addWidget(trial_count_lbl);

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(40);
    page->addLayout(left, 0);
    page->addLayout(centre, 1);
    page->addLayout(teams, 0);

    // Enter comes before the end of editing; the box losing the focus comes alone.
    connect(team_big, &QLineEdit::returnPressed, this, [this] { _enter_pressed = true; });
    connect(team_big, &QLineEdit::editingFinished, this, [this] { _on_crew_box_finished(); });
    connect(ok_team_btn, &QPushButton::clicked, this, [this] { _on_ok_team_clicked(); });
    // A stray Space or a scanner's Enter must not end the TRIAL.
    finish_trial_btn->setFocusPolicy(Qt::NoFocus);
    connect(finish_trial_btn, &QPushButton::clicked, this, [this] { _on_finish_pressed(); });
    connect(scanned_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { _on_scanned_team_clicked(item); });
    for (QSpinBox* spin : {p1, p2, p3, kd_penalty, rv_penalty})
        connect(spin, &QSpinBox::valueChanged, this, [this] { _save_setup(); });
    for (QSpinBox* spin : {p1, p2, p3})
        connect(spin, &QSpinBox::valueChanged, this, [this] { _setup_changed(); });
    for (const TrialRow& row : rows)
        connect(row.name, &QLineEdit::editingFinished, this, [this] { _setup_changed(); });

    blink_timer = new QTimer(this);
    blink_timer->setInterval(BLINK_MS);
    connect(blink_timer, &QTimer::timeout, this, [this] { _blink_trial_counter(); });
    _update_trial_counter();

    for (TrialRow& row : rows) {
        for (const auto& [fail, pass] : row.buttons) {
            fail->setEnabled(false);
            pass->setEnabled(false);
        }
        row.kd->setEnabled(false);
        row.rv->setEnabled(false);
    }
    _fit_name_width();
    _update_header_offset();
}

TrialPage::~TrialPage() {
    // The crew box loses the focus while the children are taken down, which would finish
    // its editing and enter a crew into a window that is going away.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

// --- Setup values ------------------------------------------------------------------------

void TrialPage::_build_points_header() {
    points_header = new QWidget(this);
    auto* box = new QHBoxLayout(points_header);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    header_offset = new QWidget;
    box->addWidget(header_offset);
    const auto add_column = [box](QSpinBox* spin, const QString& text, int width, bool wrap) {
        auto* column = new QWidget;
        column->setFixedWidth(width);
        auto* v = new QVBoxLayout(column);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        auto* label = new QLabel(text);
        label->setObjectName(QStringLiteral("trialLabel"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(wrap);
        v->addWidget(label);
        v->addWidget(spin, 0, Qt::AlignHCenter);
        box->addWidget(column);
    };
    add_column(p1, QStringLiteral("Points 1º attempt"), 180, false);
    add_column(p2, QStringLiteral("Points 2º attempt"), 180, false);
    add_column(p3, QStringLiteral("Points 3º attempt"), 180, false);
    add_column(kd_penalty, QStringLiteral("knocked down"), 140, true);
    box->addSpacing(16);
    add_column(rv_penalty, QStringLiteral("reverse"), 140, true);
    points_header->hide();
}

QWidget* TrialPage::_build_column_headers() {
    auto* strip = new QWidget;
    auto* box = new QHBoxLayout(strip);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addWidget(column_header(QString(), 32));
    name_header = column_header(QStringLiteral("obst.name"), 120);
    box->addWidget(name_header);
    box->addSpacing(15);
    box->addWidget(column_header(QStringLiteral("1ª attempt"), PAIR_WIDTH));
    box->addWidget(column_header(QStringLiteral("2ª attempt"), PAIR_WIDTH));
    box->addWidget(column_header(QStringLiteral("3ª attempt"), PAIR_WIDTH));
    box->addSpacing(25);
    box->addWidget(column_header(QStringLiteral("knockedDown"), 80));
    box->addSpacing(65);
    box->addWidget(column_header(QStringLiteral("Reverse"), 80));
    box->addStretch();
    return strip;
}

QWidget* TrialPage::_build_row(int row_idx) {
    TrialRow& row = rows[std::size_t(row_idx)];
    auto* strip = new QWidget;
    auto* box = new QHBoxLayout(strip);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);

    auto* number = new QLabel(QString::number(row_idx + 1));
    number->setFixedWidth(32);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->addWidget(number);

    row.name = new QLineEdit(default_obstacle_name(row_idx));
    row.name->setMaxLength(12);
    row.name->setObjectName(QStringLiteral("obstName"));
    row.name->setFixedHeight(34);
    row.name->setFixedWidth(120);
    row.name->setAlignment(Qt::AlignCenter);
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
        pair->setFixedWidth(PAIR_WIDTH);
        auto* pair_box = new QHBoxLayout(pair);
        pair_box->setContentsMargins(0, 0, 0, 0);
        pair_box->setSpacing(2);
        const auto make_button = [&](const QString& role) {
            auto* button = new QPushButton;
            button->setFixedSize(BUTTON_WIDTH, 28);
            button->setCheckable(true);
            button->setAutoExclusive(false);
            button->setObjectName(QStringLiteral("attemptBtn"));
            button->setProperty("role", role);
            button->setProperty("attempt", attempt);
            button->setProperty("row", row_idx);
            repolish(button);
            connect(button, &QPushButton::clicked, this,
                    [this, row_idx, attempt, role] { _toggle_attempt(row_idx, attempt, role); });
            pair_box->addWidget(button);
            return button;
        };
        QPushButton* fail = make_button(ROLE_FAIL);
        QPushButton* pass = make_button(ROLE_PASS);
        row.buttons[std::size_t(attempt - 1)] = {fail, pass};
        box->addWidget(pair);
    }

    box->addSpacing(6);
    const auto make_count = [&](bool reverses) {
        auto* spin = new QSpinBox;
        spin->setRange(0, 20);
        spin->setFixedWidth(80);
        spin->setAlignment(Qt::AlignCenter);
        connect(spin, &QSpinBox::valueChanged, this, [this, row_idx, reverses](int value) {
            _on_count_changed(row_idx, reverses, value);
        });
        return spin;
    };
    row.kd = make_count(false);
    box->addWidget(row.kd);
    box->addSpacing(16);
    row.rv = make_count(true);
    box->addWidget(row.rv);

    row.pts_lbl = new QLabel(QStringLiteral("0"));
    row.pts_lbl->setFixedWidth(50);
    row.pts_lbl->setAlignment(Qt::AlignCenter);
    box->addWidget(row.pts_lbl);
    box->addStretch();
    return strip;
}

void TrialPage::_fit_name_width() {
    const QFontMetrics metrics(rows[0].name->font());
    const int width = metrics.horizontalAdvance(QStringLiteral("WWWWWWWWW")) + 32;
    for (TrialRow& row : rows)
        row.name->setFixedWidth(width);
    name_header->setFixedWidth(width);
}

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
        _fit_name_width();
        _update_header_offset();
    }
    // A greyed name field, like any disabled widget, takes no press.
    if (event->type() == QEvent::MouseButtonPress) {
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

void TrialPage::_save_setup() {
    QSettings store = station_settings();
    store.setValue(QStringLiteral("trial/p1"), p1->value());
    store.setValue(QStringLiteral("trial/p2"), p2->value());
    store.setValue(QStringLiteral("trial/p3"), p3->value());
    store.setValue(QStringLiteral("trial/kd"), kd_penalty->value());
    store.setValue(QStringLiteral("trial/rv"), rv_penalty->value());
}

void TrialPage::load_setup(const QList<int>& attempt_points, const QStringList& obstacle_names) {
    _loading = true;
    QSpinBox* const spins[] = {p1, p2, p3};
    for (int i = 0; i < std::min<int>(3, int(attempt_points.size())); ++i)
        spins[i]->setValue(attempt_points[i]);
    for (int i = 0; i < std::min<int>(9, int(obstacle_names.size())); ++i)
        rows[std::size_t(i)].name->setText(obstacle_names[i].left(12));
    _loading = false;
}

std::pair<QList<int>, QStringList> TrialPage::read_setup() const {
    QStringList names;
    for (const TrialRow& row : rows)
        names << row.name->text();
    return {{p1->value(), p2->value(), p3->value()}, names};
}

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
    total_label->setText(QStringLiteral("Totale trial: ") + QString::number(total));
    total_big->setText(QString::number(total));
}

void TrialPage::_team_changed() {
    const QString team = team_big->text().trimmed();
    if (team.isEmpty())
        return;
    if (on_team_change)
        on_team_change(team, false);
}

void TrialPage::_setup_changed() {
    if (_loading)
        return;
    if (on_team_change)
        on_team_change(team_big->text().trimmed(), true);
}

void TrialPage::_lock_header_once() {
    if (_header_locked)
        return;
    for (QSpinBox* spin : {p1, p2, p3, kd_penalty, rv_penalty})
        spin->setEnabled(false);
    _header_locked = true;
}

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

// --- Obstacle rows -----------------------------------------------------------------------

void TrialPage::_warn_no_team() {
    QMessageBox::warning(this, QStringLiteral("TEAM"), QStringLiteral("Inserisci prima il TEAM."));
    team_big->setFocus();
    team_big->selectAll();
}

CardSetup TrialPage::_card_setup() const {
    CardSetup setup;
    setup.attempt_points = {p1->value(), p2->value(), p3->value()};
    setup.kd_penalty = kd_penalty->value();
    setup.rv_penalty = rv_penalty->value();
    setup.n_obst = n_obst;
    return setup;
}

void TrialPage::_render_row(int row_idx) {
    const CardRow& values = _card.rows[std::size_t(row_idx)];
    TrialRow& row = rows[std::size_t(row_idx)];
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
        const auto draw = [&](QPushButton* button, bool checked, int width) {
            const bool enabled = values.pair_enabled[a];
            if (button->isChecked() == checked && button->isEnabled() == enabled &&
                button->width() == std::max(width, 0) && button->isHidden() == (width == 0))
                return;
            set_checked_silently(button, checked);
            button->setEnabled(enabled);
            button->setFixedWidth(width);
            button->setVisible(width > 0);
            repolish(button);
        };
        draw(fail, failed, passed ? 0 : failed ? BAR_WIDTH : BUTTON_WIDTH);
        draw(pass, passed, failed ? 0 : passed ? BAR_WIDTH : BUTTON_WIDTH);
    }
    for (const auto& [spin, value] : {std::pair{row.kd, values.kd}, std::pair{row.rv, values.rv}}) {
        const QSignalBlocker block(spin);
        spin->setValue(value);
        spin->setEnabled(values.counts_enabled);
    }
}

void TrialPage::_render(bool total_box) {
    for (int i = 0; i < CARD_ROWS; ++i)
        _render_row(i);
    const long long total = card_total(_card);
    total_label->setText(QStringLiteral("Totale trial: ") + QString::number(total));
    if (total_box)
        total_big->setText(QString::number(total));
    ok_team_btn->setEnabled(ok_team_allowed(_card));
}

void TrialPage::_apply(const TrialStep& step) {
    _render();
    if (step.taken)
        finish_trial_btn->setEnabled(true);
    if (step.report && on_row_update)
        on_row_update(step.report->row, step.report->state, step.report->points);
    if (step.warn_no_team)
        _warn_no_team();
}

void TrialPage::_on_row_clicked(int row_idx) {
    if (row_idx < 0 || row_idx >= CARD_ROWS)
        return;
    _card.setup = _card_setup();
    TrialStep step = open_row(_card, row_idx);
    step.taken = false; // opening a row is not a change of points
    _apply(step);
}

void TrialPage::_toggle_attempt(int row_idx, int attempt, const QString& role) {
    _maybe_lock_trial_header();
    if (role != ROLE_FAIL && role != ROLE_PASS) {
        _render();
        return;
    }
    _card.setup = _card_setup();
    // The card decides; a refused click is drawn back as it was.
    _apply(click_attempt(_card, row_idx, attempt,
                         role == ROLE_PASS ? AttemptRole::pass : AttemptRole::fail));
}

void TrialPage::_on_count_changed(int row_idx, bool reverses, int value) {
    _card.setup = _card_setup();
    _apply(reverses ? set_rv(_card, row_idx, value) : set_kd(_card, row_idx, value));
}

void TrialPage::_recompute_row_points(int row_idx) {
    if (row_idx < 0 || row_idx >= CARD_ROWS)
        return;
    _card.setup = _card_setup();
    _render();
    finish_trial_btn->setEnabled(true);
}

void TrialPage::_recompute_all_rows() {
    set_card_setup(_card, _card_setup());
    _render();
    finish_trial_btn->setEnabled(true);
}

bool TrialPage::_is_all_rows_concluded() const {
    TrialCard current = _card;
    current.setup = _card_setup();
    return all_rows_concluded(current);
}

void TrialPage::init_rows_from_team(const QList<int>& states, const QList<int>& points,
                                    const QList<int>& kd, const QList<int>& rv) {
    _card.setup = _card_setup();
    restore_card(_card, states, points, kd, rv);
    _render(false); // the total box is the caller's
}

void TrialPage::lock_trial_inputs_viewonly() {
    lock_view_only(_card);
    _render(false);
}

void TrialPage::set_trial_closed(bool closed) {
    if (_card.closed == closed)
        return;
    _card.closed = closed;
    if (closed)
        lock_view_only(_card);
    _render(false);
}

void TrialPage::end_crew() {
    _set_current(std::nullopt);
    {
        const QSignalBlocker block(team_big);
        team_big->clear();
    }
    _set_team_duplicate(false);
    scanned_list->setEnabled(true);
    scanned_list->setCurrentItem(nullptr);
    _card.setup = _card_setup();
    clear_card(_card);
    _render(false);
    total_label->setText(QStringLiteral("Totale trial: 0"));
    total_big->setText(QStringLiteral("points"));
    _update_trial_counter();
}

// --- Team queue --------------------------------------------------------------------------

void TrialPage::_set_current(const std::optional<QString>& team) {
    _current_team = team;
    _card.has_crew = team.has_value();
}

void TrialPage::_on_crew_box_finished() {
    const bool by_enter = std::exchange(_enter_pressed, false);
    const QString text = team_big->text().trimmed();
    if (!text.isEmpty() && accept_crew && !accept_crew(text, by_enter))
        return;
    _team_changed();
    _on_team_entered();
}

void TrialPage::_on_team_entered() {
    const QString team = team_big->text().trimmed();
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
        QListWidgetItem* item = _ensure_item(team);
        scanned_list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        _mark_item(item, QStringLiteral("green"));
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
    scanned_list->setEnabled(false);
    if (_current_team && *_current_team != team)
        _mark_item(_ensure_item(*_current_team), QStringLiteral("green"));
    QListWidgetItem* item = _ensure_item(team);
    scanned_list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    _mark_item(item, QStringLiteral("yellow"));
    _set_current(team);
    _lock_header_once();
    lock_trial_inputs_viewonly();
    _update_trial_counter();
}

void TrialPage::_on_scanned_team_clicked(QListWidgetItem* item) {
    if (!item)
        return;
    const QString team = item->text().trimmed();
    if (team.isEmpty())
        return;
    team_big->setText(team);
    if (accept_crew && !accept_crew(team, true))
        return;
    _team_changed();
    _on_team_entered();
}

void TrialPage::set_scanned_teams(const QStringList& nums) {
    scanned_list->clear();
    _items.clear();
    for (const QString& num : nums)
        _ensure_item(num, false);
    _update_trial_counter();
}

void TrialPage::mark_completed(const QStringList& team_ids) {
    QSet<QString> completed;
    completed.reserve(team_ids.size());
    for (const QString& team : team_ids) {
        _mark_item(_ensure_item(team), QStringLiteral("green"));
        completed.insert(team);
    }
    _resort_list_numeric(completed);
}

QListWidgetItem* TrialPage::_find_item(const QString& team) const {
    return _items.value(team, nullptr);
}

QListWidgetItem* TrialPage::_ensure_item(const QString& team, bool count) {
    if (QListWidgetItem* found = _find_item(team))
        return found;
    auto* item = new QListWidgetItem(team);
    item->setTextAlignment(Qt::AlignCenter);
    scanned_list->addItem(item);
    _items.insert(team, item);
    if (count)
        _update_trial_counter();
    return item;
}

void TrialPage::_mark_item(QListWidgetItem* item, const QString& colour) {
    if (!item)
        return;
    if (colour == u"yellow") {
        item->setBackground(QColor(QStringLiteral("#ffff66")));
        item->setForeground(QColor(QStringLiteral("#000000")));
    } else if (colour == u"green") {
        item->setBackground(QColor(QStringLiteral("#33cc66")));
        item->setForeground(QColor(QStringLiteral("#000000")));
    }
}

void TrialPage::_resort_list_numeric(const QSet<QString>& known_completed) {
    QStringList texts;
    texts.reserve(scanned_list->count());
    for (int i = 0; i < scanned_list->count(); ++i)
        texts << scanned_list->item(i)->text();
    sort_team_texts(texts);
    scanned_list->clear();
    _items.clear();
    for (const QString& text : texts) {
        QListWidgetItem* item = _ensure_item(text, false);
        if (known_completed.contains(text) || (is_team_completed && is_team_completed(text)))
            _mark_item(item, QStringLiteral("green"));
        else if (_current_team && *_current_team == text)
            _mark_item(item, QStringLiteral("yellow"));
    }
    scanned_list->setCurrentItem(nullptr);
}

void TrialPage::_set_team_duplicate(bool is_dup) {
    team_big->setStyleSheet(is_dup ? QString::fromLatin1(CREW_BOX_COMPLETED) : QString());
}

bool TrialPage::_is_trial_in_progress() const {
    // Only the page's own disabling of the list counts, not the page being disabled as a whole.
    return !scanned_list->isEnabledTo(this);
}

void TrialPage::_trial_count_style(bool blink_on) {
    trial_count_lbl->setStyleSheet(QString::fromLatin1(blink_on ? COUNTER_ON : COUNTER_OFF));
}

void TrialPage::_update_trial_counter() {
    trial_count_lbl->setText(QStringLiteral("%1").arg(scanned_list->count(), 3, 10, QChar(u'0')));
    if (_is_trial_in_progress()) {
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
    _card.setup = _card_setup();
    const std::optional<OkTeamRecord> record = ok_team(_card);
    if (!record)
        return;
    // The one write into the event document from this page; its failures are not reported.
    if (store_ok_team)
        store_ok_team(team, record->points, record->kd, record->rv);

    _mark_item(_ensure_item(team), QStringLiteral("green"));
    _set_current(std::nullopt);
    scanned_list->clearSelection();
    team_big->clear();
    _render(false);
    total_label->setText(QStringLiteral("Totale trial: 0"));
    total_big->setText(QStringLiteral("points"));
    finish_trial_btn->setEnabled(true);
    scanned_list->setEnabled(true);
    _update_trial_counter();
}

void TrialPage::_on_finish_pressed() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("FINISH"),
                    QStringLiteral("Chiudere il TRIAL? Dopo FINISH non si potranno più "
                                   "registrare prove."),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    if (box.exec() != QMessageBox::Yes)
        return;
    _on_finish_clicked();
    if (on_finish)
        on_finish();
}

void TrialPage::_on_finish_clicked() {
    for (int i = 0; i < scanned_list->count(); ++i)
        _mark_item(scanned_list->item(i), QStringLiteral("green"));
    _set_current(std::nullopt);
    scanned_list->setEnabled(true);
    _render(false);
    _update_trial_counter();
}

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
        const QSignalBlocker block(spin);
        spin->setValue(value);
    }
    {
        const QSignalBlocker block(team_big);
        team_big->clear();
    }
    scanned_list->clear();
    _items.clear();
    scanned_list->setEnabled(true);
    _update_trial_counter();
    for (int i = 0; i < CARD_ROWS; ++i)
        rows[std::size_t(i)].name->setText(default_obstacle_name(i));
    _card.closed = false;
    _card.setup = _card_setup();
    clear_card(_card);
    _render(false);
    total_label->setText(QStringLiteral("Totale trial: 0"));
    total_big->setText(QStringLiteral("points"));
    _loading = false;
}

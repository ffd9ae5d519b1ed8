#include "trial/trial_page.h"

#include "app/header.h"
#include "db/event_db.h"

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

QSettings station_settings() {
    return QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
}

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

// The points a row's label shows; an empty or unreadable label counts as 0.
int label_points(const QLabel* label) {
    return label->text().trimmed().toInt();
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

bool only_digits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Orders the TEAMS list: numbers by value, before any other text; other texts by their
// characters.
bool sorts_before(const QString& a, const QString& b) {
    const bool a_num = only_digits(a);
    const bool b_num = only_digits(b);
    if (a_num != b_num)
        return a_num;
    if (!a_num)
        return a < b;
    // Compared as digit strings so that no length of number can overflow.
    const auto strip = [](const QString& s) {
        qsizetype first = 0;
        while (first < s.size() - 1 && s.at(first) == u'0')
            ++first;
        return s.mid(first);
    };
    const QString x = strip(a);
    const QString y = strip(b);
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

} // namespace

TrialPage::TrialPage(TeamChange team_change, RowUpdate row_update, QWidget* parent)
    : QWidget(parent), on_team_change(std::move(team_change)),
      on_row_update(std::move(row_update)) {
    n_obst = 9;
    p1 = header_spin(999, 100);
    p2 = header_spin(999, 60);
    p3 = header_spin(999, 20);
    kd_penalty = header_spin(50, 1);
    rv_penalty = header_spin(50, 3);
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

    connect(team_big, &QLineEdit::editingFinished, this, [this] {
        _team_changed();
        _on_team_entered();
    });
    connect(ok_team_btn, &QPushButton::clicked, this, [this] { _on_ok_team_clicked(); });
    connect(finish_trial_btn, &QPushButton::clicked, this, [this] { _on_finish_clicked(); });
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
    const auto make_count = [&] {
        auto* spin = new QSpinBox;
        spin->setRange(0, 20);
        spin->setFixedWidth(80);
        spin->setAlignment(Qt::AlignCenter);
        connect(spin, &QSpinBox::valueChanged, this,
                [this, row_idx] { _recompute_row_points(row_idx); });
        return spin;
    };
    row.kd = make_count();
    box->addWidget(row.kd);
    box->addSpacing(16);
    row.rv = make_count();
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

void TrialPage::_enable_pairs_up_to(TrialRow& row, int last) {
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const auto& [fail, pass] = row.buttons[std::size_t(attempt - 1)];
        fail->setEnabled(attempt <= last);
        pass->setEnabled(attempt <= last);
    }
}

void TrialPage::_on_row_clicked(int row_idx) {
    if (row_idx < 0 || row_idx >= int(rows.size()))
        return;
    if (row_idx >= n_obst) {
        if (!_current_team)
            _warn_no_team();
        return;
    }
    int target = 0;
    while (target < int(rows.size()) && rows[std::size_t(target)].done)
        ++target;
    if (row_idx != target)
        return;
    TrialRow& row = rows[std::size_t(row_idx)];
    row.locked = false;
    row.next = 1;
    _enable_pairs_up_to(row, 1);
    row.kd->setEnabled(true);
    row.rv->setEnabled(true);
}

void TrialPage::_toggle_attempt(int row_idx, int attempt, const QString& role) {
    _maybe_lock_trial_header();
    if (row_idx < 0 || row_idx >= int(rows.size()) || attempt < 1 || attempt > 3 ||
        (role != ROLE_FAIL && role != ROLE_PASS))
        return;
    TrialRow& row = rows[std::size_t(row_idx)];
    const auto [fail, pass] = row.buttons[std::size_t(attempt - 1)];
    QPushButton* clicked = role == ROLE_PASS ? pass : fail;
    // A refused click leaves the button as it was before the click.
    const auto refuse = [clicked] { set_checked_silently(clicked, !clicked->isChecked()); };

    if (row_idx >= n_obst) {
        refuse();
        return;
    }
    if (!_current_team) {
        set_checked_silently(fail, false);
        set_checked_silently(pass, false);
        _warn_no_team();
        return;
    }
    if (row.locked) {
        _on_row_clicked(row_idx);
        if (row.locked) {
            refuse();
            return;
        }
    }
    const int due = row.next;
    const std::optional<int> chosen = row.chosen;
    if (!(attempt == due || chosen == attempt || (!chosen && attempt < due))) {
        refuse();
        return;
    }

    const bool now_checked = clicked->isChecked();
    if (role == ROLE_PASS && now_checked) {
        set_checked_silently(fail, false);
        row.chosen = attempt;
        row.done = true;
        row.base = (attempt == 1 ? p1 : attempt == 2 ? p2 : p3)->value();
        for (int a = 1; a <= 3; ++a) {
            const auto& [f, p] = row.buttons[std::size_t(a - 1)];
            f->setEnabled(a == attempt);
            p->setEnabled(a == attempt);
        }
        row.next = attempt + 1;
        _recompute_row_points(row_idx);
        if (on_row_update)
            on_row_update(row_idx, attempt, label_points(row.pts_lbl));
        if (row_idx + 1 < n_obst)
            _on_row_clicked(row_idx + 1);
    } else if (role == ROLE_PASS) {
        row.chosen.reset();
        row.done = false;
        row.base = 0;
        _set_attempt_ready(row, attempt);
        _enable_pairs_up_to(row, due);
        _recompute_row_points(row_idx);
    } else if (now_checked) {
        set_checked_silently(pass, false);
        row.base = 0;
        if (attempt == 3) {
            row.done = true;
            row.next = 4;
            row.locked = false;
            _recompute_row_points(row_idx);
            if (on_row_update)
                on_row_update(row_idx, 4, 0);
            if (row_idx + 1 < n_obst)
                _on_row_clicked(row_idx + 1);
        } else {
            row.next = std::max(due, attempt + 1);
            _recompute_row_points(row_idx);
        }
        _enable_pairs_up_to(row, row.next);
    } else {
        _set_attempt_ready(row, attempt);
        _enable_pairs_up_to(row, row.next);
        _recompute_row_points(row_idx);
    }
    for (int a = 1; a <= 3; ++a)
        _update_attempt_visual(row, a);
}

void TrialPage::_update_attempt_visual(TrialRow& row, int attempt) {
    if (attempt < 1 || attempt > 3)
        return;
    const auto& [fail, pass] = row.buttons[std::size_t(attempt - 1)];
    const auto show = [](QPushButton* button, int width) {
        button->setFixedWidth(width);
        button->setVisible(width > 0);
    };
    if (fail->isChecked()) {
        set_checked_silently(pass, false);
        show(fail, BAR_WIDTH);
        show(pass, 0);
    } else if (pass->isChecked()) {
        show(fail, 0);
        show(pass, BAR_WIDTH);
    } else {
        show(fail, BUTTON_WIDTH);
        show(pass, BUTTON_WIDTH);
    }
    repolish(fail);
    repolish(pass);
}

void TrialPage::_set_attempt_ready(TrialRow& row, int attempt) {
    const auto& [fail, pass] = row.buttons[std::size_t(attempt - 1)];
    fail->setEnabled(true);
    pass->setEnabled(true);
    set_checked_silently(fail, false);
    set_checked_silently(pass, false);
    _update_attempt_visual(row, attempt);
}

void TrialPage::_reset_row_visual(TrialRow& row) {
    for (const auto& [fail, pass] : row.buttons) {
        for (QPushButton* button : {fail, pass}) {
            set_checked_silently(button, false);
            button->setFixedWidth(BUTTON_WIDTH);
            button->show();
            repolish(button);
        }
    }
    row.done = false;
    row.base = 0;
    row.chosen.reset();
    row.next = 1;
}

int TrialPage::_row_final_points(const TrialRow& row) const {
    return row.base -
           (row.kd->value() * kd_penalty->value() + row.rv->value() * rv_penalty->value());
}

void TrialPage::_recompute_row_points(int row_idx) {
    if (row_idx < 0 || row_idx >= int(rows.size()))
        return;
    TrialRow& row = rows[std::size_t(row_idx)];
    row.pts_lbl->setText(QString::number(_row_final_points(row)));
    long long total = 0;
    for (int i = 0; i < std::clamp(n_obst, 0, int(rows.size())); ++i)
        total += label_points(rows[std::size_t(i)].pts_lbl);
    _show_total(total);
    ok_team_btn->setEnabled(_current_team.has_value() && _is_all_rows_concluded());
    finish_trial_btn->setEnabled(true);
}

void TrialPage::_recompute_all_rows() {
    for (int i = 0; i < int(rows.size()); ++i)
        _recompute_row_points(i);
}

bool TrialPage::_is_all_rows_concluded() const {
    for (int i = 0; i < std::clamp(n_obst, 0, int(rows.size())); ++i) {
        const TrialRow& row = rows[std::size_t(i)];
        if (!row.done && row.next <= 3)
            return false;
    }
    return true;
}

void TrialPage::init_rows_from_team(const QList<int>& states, const QList<int>& points,
                                    const QList<int>& kd, const QList<int>& rv) {
    const auto entry = [](const QList<int>& list, int i) { return i < list.size() ? list[i] : 0; };
    std::optional<int> first_open;
    for (int i = 0; i < int(rows.size()); ++i) {
        TrialRow& row = rows[std::size_t(i)];
        const int state = entry(states, i);
        const int pts = entry(points, i);
        {
            const QSignalBlocker block_kd(row.kd);
            const QSignalBlocker block_rv(row.rv);
            row.kd->setValue(entry(kd, i));
            row.rv->setValue(entry(rv, i));
        }
        row.pts_lbl->setText(QString::number(pts));
        _reset_row_visual(row);
        if (state >= 1 && state <= 4) {
            // The failed attempts before the pass are always drawn.
            const int fails = state == 4 ? 3 : state - 1;
            for (int a = 1; a <= fails; ++a)
                set_checked_silently(row.buttons[std::size_t(a - 1)].first, true);
            if (state <= 3)
                set_checked_silently(row.buttons[std::size_t(state - 1)].second, true);
            for (int a = 1; a <= 3; ++a)
                _update_attempt_visual(row, a);
            row.done = true;
            row.next = 4;
            row.locked = true;
        }
        if (!first_open && state == 0 && pts == 0)
            first_open = i;
    }

    const auto close_row = [this](TrialRow& row) {
        row.locked = true;
        row.next = 1;
        _enable_pairs_up_to(row, 0);
        row.kd->setEnabled(false);
        row.rv->setEnabled(false);
    };
    if (!first_open) {
        long long total = 0;
        for (TrialRow& row : rows) {
            close_row(row);
            total += label_points(row.pts_lbl);
        }
        total_label->setText(QStringLiteral("Totale trial: ") + QString::number(total));
        return;
    }
    for (int i = 0; i < int(rows.size()); ++i) {
        TrialRow& row = rows[std::size_t(i)];
        if (i != *first_open) {
            close_row(row);
            continue;
        }
        row.locked = false;
        row.next = 1;
        _enable_pairs_up_to(row, 1);
        row.kd->setEnabled(true);
        row.rv->setEnabled(true);
    }
    long long total = 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        TrialRow& row = rows[std::size_t(i)];
        if (i >= n_obst) {
            row.name->setEnabled(false);
            row.name->setStyleSheet(QString::fromLatin1(GREYED));
            for (const auto& [fail, pass] : row.buttons)
                for (QPushButton* button : {fail, pass}) {
                    button->setEnabled(false);
                    set_checked_silently(button, false);
                    button->setFixedWidth(BUTTON_WIDTH);
                    button->show();
                    repolish(button);
                }
            row.kd->setEnabled(false);
            row.rv->setEnabled(false);
            row.pts_lbl->setText(QStringLiteral("0"));
            row.pts_lbl->setStyleSheet(QString::fromLatin1(GREYED));
        } else {
            row.name->setEnabled(true);
            row.name->setStyleSheet(QString());
            row.pts_lbl->setStyleSheet(QString());
            total += label_points(row.pts_lbl);
        }
    }
    total_label->setText(QStringLiteral("Totale trial: ") + QString::number(total));
}

void TrialPage::lock_trial_inputs_viewonly() {
    for (TrialRow& row : rows) {
        _enable_pairs_up_to(row, 0);
        row.kd->setEnabled(false);
        row.rv->setEnabled(false);
    }
    ok_team_btn->setEnabled(false);
}

// --- Team queue --------------------------------------------------------------------------

void TrialPage::_on_team_entered() {
    const QString team = team_big->text().trimmed();
    if (team.isEmpty()) {
        _set_team_duplicate(false);
        _update_trial_counter();
        return;
    }
    if (is_team_completed && is_team_completed(team)) {
        _set_team_duplicate(true);
        scanned_list->setEnabled(true);
        QListWidgetItem* item = _ensure_item(team);
        scanned_list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        _mark_item(item, QStringLiteral("green"));
        _current_team = team;
        _lock_header_once();
        _update_ok_team_enabled();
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
    _current_team = team;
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
    _team_changed();
    _on_team_entered();
}

void TrialPage::set_scanned_teams(const QStringList& nums) {
    scanned_list->clear();
    for (const QString& num : nums) {
        auto* item = new QListWidgetItem(num);
        item->setTextAlignment(Qt::AlignCenter);
        scanned_list->addItem(item);
    }
    _update_trial_counter();
}

void TrialPage::mark_completed(const QStringList& team_ids) {
    for (const QString& team : team_ids)
        _mark_item(_ensure_item(team), QStringLiteral("green"));
    _resort_list_numeric();
}

QListWidgetItem* TrialPage::_find_item(const QString& team) const {
    for (int i = 0; i < scanned_list->count(); ++i)
        if (scanned_list->item(i)->text() == team)
            return scanned_list->item(i);
    return nullptr;
}

QListWidgetItem* TrialPage::_ensure_item(const QString& team) {
    if (QListWidgetItem* found = _find_item(team))
        return found;
    auto* item = new QListWidgetItem(team);
    item->setTextAlignment(Qt::AlignCenter);
    scanned_list->addItem(item);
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

void TrialPage::_resort_list_numeric() {
    QStringList texts;
    for (int i = 0; i < scanned_list->count(); ++i)
        texts << scanned_list->item(i)->text();
    std::stable_sort(texts.begin(), texts.end(), sorts_before);
    scanned_list->clear();
    for (const QString& text : texts) {
        auto* item = new QListWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        scanned_list->addItem(item);
        if (is_team_completed && is_team_completed(text))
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
    ok_team_btn->setEnabled(_current_team.has_value() && _is_all_rows_concluded());
}

void TrialPage::_on_ok_team_clicked() {
    const QString team = team_big->text().trimmed();
    if (team.isEmpty() || !_is_all_rows_concluded())
        return;
    QList<int> points;
    QList<int> kd;
    QList<int> rv;
    for (int i = 0; i < std::clamp(n_obst, 0, int(rows.size())); ++i) {
        const TrialRow& row = rows[std::size_t(i)];
        points << label_points(row.pts_lbl);
        kd << row.kd->value();
        rv << row.rv->value();
    }
    // The one write into the event document from this page; its failures are not reported.
    if (store_ok_team)
        store_ok_team(team, points, kd, rv);

    _mark_item(_ensure_item(team), QStringLiteral("green"));
    _current_team.reset();
    scanned_list->clearSelection();
    team_big->clear();
    for (TrialRow& row : rows) {
        _reset_row_visual(row);
        _enable_pairs_up_to(row, 0);
        row.kd->setValue(0);
        row.rv->setValue(0);
        row.kd->setEnabled(false);
        row.rv->setEnabled(false);
        row.locked = true;
        row.next = 1;
        row.pts_lbl->setText(QStringLiteral("0"));
    }
    total_label->setText(QStringLiteral("Totale trial: 0"));
    total_big->setText(QStringLiteral("points"));
    _update_ok_team_enabled();
    finish_trial_btn->setEnabled(true);
    scanned_list->setEnabled(true);
    _update_trial_counter();
}

void TrialPage::_on_finish_clicked() {
    for (int i = 0; i < scanned_list->count(); ++i)
        _mark_item(scanned_list->item(i), QStringLiteral("green"));
    _current_team.reset();
    scanned_list->setEnabled(true);
    _update_trial_counter();
}

void TrialPage::reset_all() {
    _loading = true;
    _current_team.reset();
    team_big->setReadOnly(false);
    team_big->setFocusPolicy(Qt::StrongFocus);
    trial_header_locked = false;
    const std::pair<QSpinBox*, int> defaults[] = {
        {p1, 100}, {p2, 60}, {p3, 20}, {kd_penalty, 1}, {rv_penalty, 3}};
    for (const auto& [spin, value] : defaults) {
        spin->setEnabled(true);
        const QSignalBlocker block(spin);
        spin->setValue(value);
    }
    {
        const QSignalBlocker block(team_big);
        team_big->clear();
    }
    ok_team_btn->setEnabled(false);
    scanned_list->clear();
    scanned_list->setEnabled(true);
    _update_trial_counter();
    for (int i = 0; i < int(rows.size()); ++i) {
        TrialRow& row = rows[std::size_t(i)];
        row.name->setText(default_obstacle_name(i));
        row.pts_lbl->setText(QStringLiteral("0"));
        row.locked = false;
        row.next = 1;
        row.base = 0;
        for (const auto& [fail, pass] : row.buttons)
            for (QPushButton* button : {fail, pass}) {
                set_checked_silently(button, false);
                button->setEnabled(false);
            }
        for (QSpinBox* count : {row.kd, row.rv}) {
            const QSignalBlocker block(count);
            count->setValue(0);
            count->setEnabled(false);
        }
        _reset_row_visual(row);
    }
    total_label->setText(QStringLiteral("Totale trial: 0"));
    total_big->setText(QStringLiteral("points"));
    _loading = false;
}

/*
 * Builds the criteria cards and the TRIAL setup editor and turns what is done to them into
 * signals. Edits of a name or value end in push_trial_setup, which sends a complete setup
 * collected by read_trial_setup. _criteria_set_obst_active_count keeps the name fields,
 * _trial_obst_active_n and the hidden N in step, but sends no setup itself. A stored value that a
 * control cannot hold waits in a Beyond entry and outranks the control until it is cleared.
 * Whether editing is open is read from ok_btn's enabled state, so set_locked belongs before the
 * methods that test it.
 */
#include "criteria/criteria_page.h"

#include "criteria/criteria.h"
#include "criteria/toggle_card.h"
#include "db/migration.h"
#include "ui/style.h"
#include "ui/widget_helpers.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// A name field the operator can type into takes the focus; a read-only one never does, so
// that visiting the page cannot end an editing that pushes the setup again.
void set_name_editable(QLineEdit* edit, bool editable) {
    edit->setReadOnly(!editable);
    edit->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
}

// Takes every mouse press on an obstacle-name field away from the field, so a click never
// places the text cursor: the right button goes to `on_right_press` (screen position), any
// other to `on_press`.
class NamePressFilter : public QObject {
public:
    NamePressFilter(QLineEdit* field, std::function<void(QMouseEvent*)> on_press,
                    std::function<void(const QPoint&)> on_right_press)
        : QObject(field), field_(field), on_press_(std::move(on_press)),
          on_right_press_(std::move(on_right_press)) {
        // The filter is a child of the field it watches and is deleted with it, so nobody has to
        // keep a pointer to it.
        field->installEventFilter(this);
    }

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (obj != field_)
            return false;
        const QEvent::Type type = event->type();
        // Qt reports the second press of a double click as MouseButtonDblClick; without that type
        // a fast second click would reach the field and select a word.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
            return false;
        auto* press = static_cast<QMouseEvent*>(event);
        press->accept();
        if (press->button() == Qt::RightButton)
            on_right_press_(press->globalPosition().toPoint());
        else
            on_press_(press);
        return true;
    }

private:
    QLineEdit* field_;
    std::function<void(QMouseEvent*)> on_press_;
    std::function<void(const QPoint&)> on_right_press_;
};

QString title_style(bool on, int point_size) {
    return QStringLiteral("color:%1; font-family:Arial; font-weight:bold; font-size:%2pt;")
        .arg(on ? QStringLiteral("#c00") : QStringLiteral("#999"))
        .arg(point_size);
}

} // namespace

// _criteria_trial_toggled, called near the end, reads ok_btn, the spin boxes and the name fields,
// so all of them have to exist by then. That first call sets their colours and enabled state.
CriteriaPage::CriteriaPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(24);

    auto* cards = new QHBoxLayout;
    cards->setSpacing(36);
    card_accuracy = new ToggleCard(QStringLiteral("Accuracy"), QStringLiteral("mult"));
    card_cap = new ToggleCard(QStringLiteral("CAP"), QStringLiteral("mult"));
    card_speed = new ToggleCard(QString(), QStringLiteral("mult"));
    _texts.set(card_speed, QT_TR_NOOP("Speed Limits"),
               [card = card_speed](const QString& t) { card->set_title(t); });
    card_regularity = new ToggleCard(QStringLiteral("Regularity"), QStringLiteral("regularity"));
    card_trial = new ToggleCard(QStringLiteral("TRIAL"), QStringLiteral("mult"));
    for (ToggleCard* card : {card_accuracy, card_cap, card_speed, card_regularity, card_trial}) {
        card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        card->button->setMinimumHeight(150);
        card->button->setMinimumWidth(220);
        cards->addWidget(card);
    }
    layout->addLayout(cards);
    layout->addSpacing(12);

    // N lives here, never shown and outside every layout.
    trial_n_spin = new QSpinBox(this);
    trial_n_spin->setObjectName(QStringLiteral("trialNSpin"));
    // The range matches the nine name fields. An active count of zero, used while TRIAL is off, is
    // kept in _trial_obst_active_n instead.
    trial_n_spin->setRange(1, 9);
    trial_n_spin->setValue(1);
    trial_n_spin->hide();

    lbl_trial_title = new QLabel(QStringLiteral("TRIAL"));
    lbl_trial_title->setObjectName(QStringLiteral("trialTitle"));
    lbl_trial_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbl_trial_title, 0, Qt::AlignHCenter);

    auto* names = new QWidget;
    auto* grid = new QGridLayout(names);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    trial_name_edits.clear();
    for (int i = 0; i < 9; ++i) {
        auto* edit = new ElidingLineEdit;
        edit->setMaxLength(12);
        edit->setAlignment(Qt::AlignCenter);
        edit->setObjectName(QStringLiteral("obstName"));
        _texts.set_placeholder(edit, QT_TR_NOOP("Obst.name"));
        edit->setFixedSize(170, 36);
        set_name_editable(edit, false);
        // The right button is the DELETE menu's; the field's own Cut/Copy/Paste menu would
        // open on top of it.
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
        new NamePressFilter(
            edit, [this, i](QMouseEvent* press) { _criteria_obst_clicked(i, press); },
            [this, i](const QPoint& pos) { _criteria_obst_context_menu(i, pos); });
        // editingFinished comes on Return or loss of focus, so a name is not sent key by key. By
        // then textEdited has dropped any stored long name. textEdited reports typing but not
        // setText, so writing a setup in does not drop it.
        connect(edit, &QLineEdit::editingFinished, this, [this] { push_trial_setup(); });
        connect(edit, &QLineEdit::textEdited, this,
                [this, i] { _clear_beyond(_beyond_names[std::size_t(i)]); });
        trial_name_edits << edit;
        auto* cell = new QWidget;
        auto* cell_row = new QHBoxLayout(cell);
        cell_row->setContentsMargins(0, 0, 0, 0);
        cell_row->setSpacing(6);
        cell_row->addWidget(edit);
        _beyond_names[std::size_t(i)].label = _make_beyond_label();
        cell_row->addWidget(_beyond_names[std::size_t(i)].label);
        grid->addWidget(cell, i / 3, i % 3);
    }
    layout->addWidget(names, 0, Qt::AlignHCenter);

    lbl_pp_title = new QLabel;
    _texts.set(lbl_pp_title, QT_TR_NOOP("Points & Penalty"));
    lbl_pp_title->setObjectName(QStringLiteral("ppTitle"));
    lbl_pp_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbl_pp_title, 0, Qt::AlignHCenter);

    auto* points = new QWidget;
    auto* points_row = new QHBoxLayout(points);
    points_row->setSpacing(18);
    // The order of the calls below fixes each spin box's index in _beyond_values: points_row holds
    // 0 columns at the first call and 4 at the fifth, giving 0 to 2 for the attempts, 3 for
    // trial_kd and 4 for trial_rv. read_trial_setup and apply_trial_setup rely on the same
    // numbers.
    auto make_spin = [&](const char* label_text, int max, int value) {
        auto* column = new QWidget;
        auto* column_layout = new QVBoxLayout(column);
        column_layout->setSpacing(4);
        auto* label = new QLabel;
        _texts.set(label, label_text);
        label->setObjectName(QStringLiteral("trialLabel"));
        label->setAlignment(Qt::AlignCenter);
        auto* spin = new QSpinBox;
        spin->setObjectName(QStringLiteral("hdrSpin"));
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin->setAlignment(Qt::AlignCenter);
        spin->setFixedWidth(112);
        spin->setRange(0, max);
        spin->setValue(value);
        column_layout->addWidget(label);
        // The stored value no spin box can show stands beside it, not under it: the page
        // keeps its height, which the window's fit to the screen was measured with.
        Beyond& beyond = _beyond_values[std::size_t(points_row->count())];
        beyond.label = _make_beyond_label();
        auto* spin_row = new QHBoxLayout;
        spin_row->setSpacing(6);
        spin_row->addStretch();
        spin_row->addWidget(spin);
        spin_row->addWidget(beyond.label);
        spin_row->addStretch();
        column_layout->addLayout(spin_row);
        points_row->addWidget(column);
        // Blocked while a setup is written in, so a change here is the operator's edit.
        connect(spin, &QSpinBox::valueChanged, this, [this, &beyond] {
            // Cleared before the push, because read_trial_setup prefers the entry to the spin box.
            // With 1200 stored for an attempt the box shows 999; after an edit to 500, pushing
            // first would still send 1200. The captured reference is to an element of the page's
            // own array, so it outlives the constructor.
            _clear_beyond(beyond);
            push_trial_setup();
        });
        return spin;
    };
    trial_p1 = make_spin(QT_TR_NOOP("1ª attempt"), 999, DEFAULT_ATTEMPT_POINTS[0]);
    trial_p2 = make_spin(QT_TR_NOOP("2ª attempt"), 999, DEFAULT_ATTEMPT_POINTS[1]);
    trial_p3 = make_spin(QT_TR_NOOP("3ª attempt"), 999, DEFAULT_ATTEMPT_POINTS[2]);
    trial_kd = make_spin(QT_TR_NOOP("Knocked Down"), 50, DEFAULT_KD_PENALTY);
    trial_rv = make_spin(QT_TR_NOOP("Reverse"), 50, DEFAULT_RV_PENALTY);
    layout->addWidget(points, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    sim_btn = new QPushButton(QStringLiteral("SIM"));
    sim_btn->setObjectName(QStringLiteral("simBtn"));
    sim_btn->setCheckable(true);
    sim_btn->setMinimumSize(220, 80);
    ok_btn = new QPushButton(QStringLiteral("FINISH"));
    ok_btn->setObjectName(QStringLiteral("okBtn"));
    ok_btn->setMinimumSize(220, 80);
    buttons->addWidget(sim_btn);
    buttons->addStretch(1);
    buttons->addWidget(ok_btn);
    layout->addLayout(buttons);

    // Connected before the change notification below, so the editor reacts first.
    connect(card_trial->button, &QPushButton::toggled, this,
            [this](bool checked) { _criteria_trial_toggled(checked); });
    _criteria_trial_toggled(card_trial->button->isChecked());

    connect(ok_btn, &QPushButton::clicked, this, [this] { emit finish_clicked(); });
    connect(sim_btn, &QPushButton::toggled, this, [this](bool on) { emit sim_toggled(on); });
    for (ToggleCard* card : {card_accuracy, card_cap, card_speed, card_regularity, card_trial}) {
        connect(card->button, &QPushButton::toggled, this, [this] { emit criteria_changed(); });
        if (QDoubleSpinBox* spin = card->value_spin())
            connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { emit criteria_changed(); });
    }
}

// QWidget deletes the children after this class's members are gone, while connections to the page
// last until ~QObject. Cutting them here, for children at every depth, keeps a lambda from running
// on a half-destroyed page.
CriteriaPage::~CriteriaPage() {
    // A name field loses the focus while the children are taken down, which would push a
    // setup from a page that is going away.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

// The regularity card holds a speed where the others hold a weight, so its value goes into
// avg_kmh. N is handed over even while TRIAL is off and is at least 1.
json CriteriaPage::read_criteria() const {
    auto choice = [](const ToggleCard* card) {
        return CriterionChoice{card->button->isChecked(), card->value(1.0)};
    };
    CriteriaChoices choices;
    choices.accuracy = choice(card_accuracy);
    choices.cap = choice(card_cap);
    choices.speed = choice(card_speed);
    choices.regularity_enabled = card_regularity->button->isChecked();
    choices.avg_kmh = card_regularity->value(0.0);
    choices.trial = choice(card_trial);
    choices.n = trial_n_spin->value();
    return criteria_dictionary(choices);
}

void CriteriaPage::_criteria_style_obst(QLineEdit* edit, bool active) {
    if (!edit)
        return;
    set_own_style_sheet(
        edit, QStringLiteral("QLineEdit { background:%1; color:%2; border:1px solid #444; "
                             "border-radius:6px; padding:6px 16px; font-family:Arial; "
                             "font-weight:bold; font-size:15pt; }")
                  .arg(active ? QStringLiteral("#00e060") : QStringLiteral("#d0d0d0"),
                       active ? QStringLiteral("#000") : QStringLiteral("#666")));
}

// Fields below n become active; with the TRIAL card off none is, whatever n says. Going from 4 to
// 3 during open editing turns index 3 grey and read-only and empties it. Callers acting for the
// operator push the setup afterwards.
void CriteriaPage::_criteria_set_obst_active_count(int n) {
    n = std::clamp(n, 0, 9);
    _trial_obst_active_n = n;
    const bool on = card_trial->button->isChecked();
    const bool editable = ok_btn->isEnabled();
    for (int i = 0; i < trial_name_edits.size(); ++i) {
        QLineEdit* edit = trial_name_edits[i];
        const bool active = on && i < n;
        _criteria_style_obst(edit, active);
        set_name_editable(edit, active && editable);
        // Switching the card off leaves the texts in place for the next time it is switched on,
        // and a locked page keeps the names past n.
        if (!active && on && editable)
            edit->clear();
    }
    // Zero is not written to N, so the count survives the card being off: with 4 obstacles,
    // switching off makes the active count 0 but leaves 4 here, and switching on again starts from
    // 4.
    if (n >= 1)
        trial_n_spin->setValue(n);
    // Sent on every call, even for an unchanged count, and with N rather than n, so listeners get
    // at least 1.
    emit obstacle_count_changed(trial_n_spin->value());
}

void CriteriaPage::_criteria_trial_toggled(bool checked) {
    set_own_style_sheet(lbl_trial_title, title_style(checked, 26));
    set_own_style_sheet(lbl_pp_title, title_style(checked, 20));
    const bool editable = checked && ok_btn->isEnabled();
    for (QSpinBox* spin : {trial_p1, trial_p2, trial_p3, trial_kd, trial_rv})
        spin->setEnabled(editable);
    if (checked) {
        const int n = std::clamp(trial_n_spin->value(), 1, 9);
        _criteria_set_obst_active_count(n);
        for (int i = 0; i < n; ++i) {
            if (trial_name_edits[i]->text().trimmed().isEmpty())
                trial_name_edits[i]->setText(default_obstacle_name(i));
        }
    } else {
        _criteria_set_obst_active_count(0);
    }
    push_trial_setup();
}

// With n = 3, a click on index 0 to 2 selects that name, Ctrl with a click on index 2 removes it,
// a click on index 3 adds a fourth obstacle, and one further along does nothing. Changing the
// count just at the end keeps the used fields a gapless run from index 0, and the first one cannot
// be removed.
void CriteriaPage::_criteria_obst_clicked(int idx, QMouseEvent* event) {
    if (!ok_btn->isEnabled() || !card_trial->button->isChecked())
        return;
    if (idx < 0 || idx >= trial_name_edits.size())
        return;
    const int n = _trial_obst_active_n;
    QLineEdit* edit = trial_name_edits[idx];
    if (idx < n) {
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        const bool control = event && (event->modifiers() & Qt::ControlModifier);
        if (idx == n - 1 && idx >= 1 && control) {
            _criteria_set_obst_active_count(n - 1);
            push_trial_setup();
        }
    } else if (idx == n && n < 9) {
        _criteria_set_obst_active_count(n + 1);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        push_trial_setup();
    }
}

void CriteriaPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _texts.retranslate();
}

void CriteriaPage::_criteria_obst_context_menu(int idx, const QPoint& global_pos) {
    if (!ok_btn->isEnabled() || !card_trial->button->isChecked())
        return;
    const int n = _trial_obst_active_n;
    if (n <= 1 || idx != n - 1)
        return;
    QMenu menu(this);
    QAction* remove = menu.addAction(tr("DELETE"));
    // exec waits until the menu closes and returns null when it is dismissed, which does not match
    // the action.
    if (menu.exec(global_pos) == remove) {
        _criteria_set_obst_active_count(n - 1);
        push_trial_setup();
    }
}

// The label gets its parent from the layout it is added to. Plain text keeps markup characters in
// a stored name from being rendered.
QLabel* CriteriaPage::_make_beyond_label() {
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("trialOutOfRange"));
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

void CriteriaPage::_show_beyond(Beyond& beyond, const QString& text) {
    beyond.label->setText(tr("%1 (fuori intervallo)").arg(text));
    beyond.label->show();
}

void CriteriaPage::_clear_beyond(Beyond& beyond) {
    beyond.value.reset();
    beyond.name.reset();
    beyond.label->hide();
}

// All nine names are returned, not just the first N, also while the TRIAL card is off. An entry in
// the Beyond arrays wins over its control, so a stored 1200 does not turn into the 999 its spin
// box shows.
TrialSetup CriteriaPage::read_trial_setup() const {
    const auto value = [this](int i, const QSpinBox* spin) {
        return _beyond_values[std::size_t(i)].value.value_or(spin->value());
    };
    TrialSetup setup;
    setup.attempt_points = {value(0, trial_p1), value(1, trial_p2), value(2, trial_p3)};
    for (int i = 0; i < trial_name_edits.size(); ++i)
        setup.obstacle_names << _beyond_names[std::size_t(i)].name.value_or(
            obstacle_name_from_field(i, trial_name_edits[i]->text()));
    setup.kd_penalty = value(3, trial_kd);
    setup.rv_penalty = value(4, trial_rv);
    setup.n = std::clamp(trial_n_spin->value(), 1, 9);
    return setup;
}

void CriteriaPage::apply_trial_setup(const QList<int>& attempt_points, const QStringList& names,
                                     int kd, int rv, int n_obst, bool locked) {
    trial_n_spin->setValue(std::clamp(n_obst, 1, 9));
    for (int i = 0; i < trial_name_edits.size(); ++i) {
        QLineEdit* edit = trial_name_edits[i];
        const QSignalBlocker block(edit);
        const QString name = i < names.size() ? names[i] : default_obstacle_name(i);
        edit->setText(name.left(12));
        Beyond& beyond = _beyond_names[std::size_t(i)];
        _clear_beyond(beyond);
        // A name of 15 characters shows its first 12 in the field and all 15 in the label, and is
        // read back in full until the field is edited.
        if (name.size() > 12) {
            beyond.name = name;
            _show_beyond(beyond, name);
        }
    }
    // Blocked, so that the values do not each push a half-written setup.
    const std::pair<QSpinBox*, int> values[] = {
        {trial_p1, attempt_points.value(0, DEFAULT_ATTEMPT_POINTS[0])},
        {trial_p2, attempt_points.value(1, DEFAULT_ATTEMPT_POINTS[1])},
        {trial_p3, attempt_points.value(2, DEFAULT_ATTEMPT_POINTS[2])},
        {trial_kd, kd},
        {trial_rv, rv}};
    // The position in values is also the index into _beyond_values. The entry is cleared by hand
    // because the blocked spin box does not run the handler that would do it, and a value left
    // from an earlier setup would be read again. setValue clamps: a penalty of 60 shows as 50, and
    // the entry keeps the 60.
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const auto& [spin, value] = values[i];
        const QSignalBlocker block(spin);
        spin->setValue(value);
        Beyond& beyond = _beyond_values[i];
        _clear_beyond(beyond);
        if (value < spin->minimum() || value > spin->maximum()) {
            beyond.value = value;
            _show_beyond(beyond, QString::number(value));
        }
    }
    // Comes after the names are written, as it empties those past the count while editing is open.
    // With the card on, an n_obst of 0 is taken as 1.
    _criteria_set_obst_active_count(card_trial->button->isChecked() ? std::max(1, n_obst) : 0);
    // The call above opens the active fields whenever ok_btn is enabled, so `locked` needs its own
    // pass to close them.
    if (locked) {
        for (QLineEdit* edit : std::as_const(trial_name_edits))
            set_name_editable(edit, false);
    }
    for (const auto& [spin, value] : values)
        spin->setEnabled(!locked);
}

void CriteriaPage::push_trial_setup() {
    emit trial_setup_changed(read_trial_setup());
}

// The spin boxes are not blocked, so intermediate setups can go out while this runs; the push at
// the end sends the finished state even if no control changed. Names are emptied explicitly
// because switching the card off leaves them.
void CriteriaPage::reset() {
    for (ToggleCard* card : {card_accuracy, card_cap, card_speed, card_regularity, card_trial}) {
        card->button->setChecked(false);
        card->setValue(card == card_regularity ? 24.5 : 1.0);
    }
    trial_n_spin->setValue(1);
    for (QLineEdit* edit : std::as_const(trial_name_edits)) {
        const QSignalBlocker block(edit);
        edit->clear();
    }
    // Cleared before the spin boxes are set, so that the pushes they cause carry no old stored
    // value. A box already at its default reports no change and would not clear its own entry.
    for (Beyond& beyond : _beyond_names)
        _clear_beyond(beyond);
    for (Beyond& beyond : _beyond_values)
        _clear_beyond(beyond);
    trial_p1->setValue(DEFAULT_ATTEMPT_POINTS[0]);
    trial_p2->setValue(DEFAULT_ATTEMPT_POINTS[1]);
    trial_p3->setValue(DEFAULT_ATTEMPT_POINTS[2]);
    trial_kd->setValue(DEFAULT_KD_PENALTY);
    trial_rv->setValue(DEFAULT_RV_PENALTY);
    push_trial_setup();
}

// Nothing is blocked: a card that changes emits criteria_changed, and a change of the TRIAL card
// also pushes the setup as the editor holds it at that moment. Setting N does not move the active
// fields, as this page connects nothing to trial_n_spin; apply_trial_setup brings them in line.
void CriteriaPage::show_stored_criteria(const EventView& view) {
    const std::pair<ToggleCard*, CriterionView> cards[] = {{card_accuracy, view.accuracy},
                                                           {card_cap, view.cap},
                                                           {card_speed, view.speed},
                                                           {card_regularity, view.regularity},
                                                           {card_trial, view.trial}};
    for (const auto& [card, criterion] : cards) {
        card->button->setChecked(criterion.enabled);
        if (card != card_regularity)
            card->show_stored_value(criterion.weight);
    }
    card_regularity->show_stored_value(view.avg_kmh);
    trial_n_spin->setValue(view.n);
}

void CriteriaPage::set_locked(bool locked) {
    for (ToggleCard* card : {card_accuracy, card_cap, card_speed, card_regularity, card_trial})
        card->setEnabled(!locked);
    // This state doubles as the flag for open editing that the obstacle handlers test. The name
    // fields and point spin boxes are not refreshed here; they follow at the next
    // apply_trial_setup or toggle of the TRIAL card.
    ok_btn->setEnabled(!locked);
    // This replaces what an earlier set_sim_enabled set, so a differing SIM state has to be
    // applied after set_locked.
    sim_btn->setEnabled(!locked);
    trial_n_spin->setEnabled(!locked);
}

bool CriteriaPage::sim_checked() const {
    return sim_btn->isChecked();
}

void CriteriaPage::set_sim_checked(bool checked, bool notify) {
    // A QSignalBlocker given null does nothing, so with `notify` the toggled signal passes. Qt
    // sends it when the state really changes; setting the present state notifies nobody.
    const QSignalBlocker block(notify ? nullptr : sim_btn);
    sim_btn->setChecked(checked);
}

void CriteriaPage::set_sim_enabled(bool enabled) {
    sim_btn->setEnabled(enabled);
}

// Unlike the scoped blockers used elsewhere, this one is not lifted, so the fields stay silent
// from here on.
void CriteriaPage::stop_editing() {
    for (QLineEdit* edit : std::as_const(trial_name_edits))
        edit->blockSignals(true);
}

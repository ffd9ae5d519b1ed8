#pragma once

#include "db/event_db.h"
#include "db/trial_setup.h"
#include "ui/translated_texts.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QMouseEvent;
class QPoint;
class QPushButton;
class QSpinBox;
class ToggleCard;
struct EventView;

// The CRITERIA tab: the five criteria cards, the TRIAL setup editor under them, and SIM and
// FINISH. It holds no part of the event; it shows what it is given and tells the main window
// what the operator changed through its signals.
class CriteriaPage : public QWidget {
    Q_OBJECT
public:
    explicit CriteriaPage(QWidget* parent = nullptr);
    ~CriteriaPage() override;

    // The criteria dictionary the cards and N show (`accuracy`, `cap`, `speed`,
    // `regularity`, `trial`); reading changes nothing.
    json read_criteria() const;
    // The five setup values, the nine names (blanks read as default names) and N.
    TrialSetup read_trial_setup() const;
    // Writes a setup into the editor without a push per value; `locked`: nothing of it can
    // be edited any more.
    void apply_trial_setup(const QList<int>& attempt_points, const QStringList& names, int kd,
                           int rv, int n_obst, bool locked);
    // Sends the current setup: `trial_setup_changed`.
    void push_trial_setup();
    // The obstacles the editor shows as in use: 0 while the TRIAL card is off.
    int active_obstacles() const { return _trial_obst_active_n; }

    // New: every card unchecked, weights 1.0, 24.5 km/h, N 1, the names empty, the default
    // setup pushed; the flow locks then open the cards.
    void reset();
    // An opened event's criteria and N on the cards; they stay enabled until `set_locked`.
    void show_stored_criteria(const EventView& view);
    // The criteria are locked (the cards, N, SIM and FINISH disabled) or open to changes.
    void set_locked(bool locked);
    bool sim_checked() const;
    // SIM shown on or off; `notify`: as if the operator pressed it (`sim_toggled`).
    void set_sim_checked(bool checked, bool notify);
    void set_sim_enabled(bool enabled);
    // The window is closing: an obstacle name being edited is not pushed any more.
    void stop_editing();

signals:
    // A card, a weight or the average speed changed.
    void criteria_changed();
    // The setup the TRIAL page scores with: every change of a value, a name, N or the TRIAL
    // card, and every push.
    void trial_setup_changed(const TrialSetup& setup);
    // N, the obstacles in use, changed (at least 1).
    void obstacle_count_changed(int n);
    void sim_toggled(bool on);
    void finish_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    TranslatedTexts _texts{"CriteriaPage"};
    void _criteria_style_obst(QLineEdit* edit, bool active);
    void _criteria_set_obst_active_count(int n);
    void _criteria_trial_toggled(bool checked);
    void _criteria_obst_clicked(int idx, QMouseEvent* event);
    void _criteria_obst_context_menu(int idx, const QPoint& global_pos);

    ToggleCard* card_accuracy = nullptr;
    ToggleCard* card_cap = nullptr;
    ToggleCard* card_speed = nullptr;
    ToggleCard* card_regularity = nullptr;
    ToggleCard* card_trial = nullptr;
    QSpinBox* trial_n_spin = nullptr; // N, never shown
    QLabel* lbl_trial_title = nullptr;
    QLabel* lbl_pp_title = nullptr;
    QList<QLineEdit*> trial_name_edits;
    QSpinBox* trial_p1 = nullptr;
    QSpinBox* trial_p2 = nullptr;
    QSpinBox* trial_p3 = nullptr;
    QSpinBox* trial_kd = nullptr;
    QSpinBox* trial_rv = nullptr;
    QPushButton* sim_btn = nullptr;
    QPushButton* ok_btn = nullptr;
    int _trial_obst_active_n = 0;

    // A stored value that its control cannot show (a name over 12 characters, a value beyond
    // a spin box's range): shown beside the control, marked, and read as it is until the
    // operator edits that control.
    struct Beyond {
        QLabel* label = nullptr; // "trialOutOfRange"
        std::optional<int> value;
        std::optional<QString> name;
    };
    std::array<Beyond, 5> _beyond_values; // 1ª, 2ª, 3ª attempt, KD, RV
    std::array<Beyond, 9> _beyond_names;  // the nine obstacle names
    static QLabel* _make_beyond_label();
    static void _show_beyond(Beyond& beyond, const QString& text);
    static void _clear_beyond(Beyond& beyond);
};

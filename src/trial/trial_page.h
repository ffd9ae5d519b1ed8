#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// The TRIAL tab: the crew box, nine obstacle rows with their attempts, and the TEAMS list.
// It holds no part of the event; it reports to the main window through its callbacks.
class TrialPage : public QWidget {
    Q_OBJECT
public:
    using TeamChange = std::function<void(const QString& team, bool only_setup)>;
    using RowUpdate = std::function<void(int row_idx, int state, int points)>;

    TrialPage(TeamChange on_team_change, RowUpdate on_row_update, QWidget* parent = nullptr);

    TeamChange on_team_change;
    RowUpdate on_row_update;
    std::function<bool(const QString& team)> is_team_completed;

    int n_obst = 9;
    QSpinBox* p1 = nullptr;
    QSpinBox* p2 = nullptr;
    QSpinBox* p3 = nullptr;
    QSpinBox* kd_penalty = nullptr;
    QSpinBox* rv_penalty = nullptr;
    QLineEdit* team_big = nullptr;
    QLineEdit* total_big = nullptr;
    QLabel* total_label = nullptr;
    QPushButton* ok_team_btn = nullptr;
    QPushButton* finish_trial_btn = nullptr;
    QListWidget* scanned_list = nullptr;
    QLabel* trial_count_lbl = nullptr;

    void load_setup(const QList<int>& attempt_points, const QStringList& obstacle_names);
    std::pair<QList<int>, QStringList> read_setup() const;
    void load_team_points(const QList<int>& points);
    void init_rows_from_team(const QList<int>& states, const QList<int>& points,
                             const QList<int>& kd, const QList<int>& rv);
    void lock_trial_inputs_viewonly();
    void _recompute_all_rows();
    void set_scanned_teams(const QStringList& nums);
    void mark_completed(const QStringList& team_ids);
    void reset_all();
};

#include "trial/trial_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TrialPage::TrialPage(TeamChange team_change, RowUpdate row_update, QWidget* parent)
    : QWidget(parent), on_team_change(std::move(team_change)),
      on_row_update(std::move(row_update)) {
    auto* layout = new QVBoxLayout(this);
    auto spin = [&](int max, int value) {
        auto* s = new QSpinBox;
        s->setRange(0, max);
        s->setValue(value);
        s->hide();
        layout->addWidget(s);
        return s;
    };
    p1 = spin(999, 100);
    p2 = spin(999, 60);
    p3 = spin(999, 20);
    kd_penalty = spin(50, 1);
    rv_penalty = spin(50, 3);
    team_big = new QLineEdit;
    total_big = new QLineEdit(QStringLiteral("points"));
    total_label = new QLabel(QStringLiteral("Totale trial: 0"));
    ok_team_btn = new QPushButton(QStringLiteral("OK TEAM"));
    finish_trial_btn = new QPushButton(QStringLiteral("FINISH"));
    scanned_list = new QListWidget;
    trial_count_lbl = new QLabel(QStringLiteral("000"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{team_big, total_big, total_label, ok_team_btn,
                                         finish_trial_btn, scanned_list, trial_count_lbl})
        layout->addWidget(w);
}

void TrialPage::load_setup(const QList<int>& points, const QStringList&) {
    if (points.size() >= 3) {
        p1->setValue(points[0]);
        p2->setValue(points[1]);
        p3->setValue(points[2]);
    }
}

std::pair<QList<int>, QStringList> TrialPage::read_setup() const {
    QStringList names;
    for (int i = 0; i < 9; ++i)
        names << QString::number(i + 1) + QStringLiteral(" Obst.");
    return {{p1->value(), p2->value(), p3->value()}, names};
}

void TrialPage::load_team_points(const QList<int>&) {}
void TrialPage::init_rows_from_team(const QList<int>&, const QList<int>&, const QList<int>&,
                                    const QList<int>&) {}
void TrialPage::lock_trial_inputs_viewonly() {}
void TrialPage::_recompute_all_rows() {}
void TrialPage::set_scanned_teams(const QStringList&) {}
void TrialPage::mark_completed(const QStringList&) {}
void TrialPage::reset_all() {}

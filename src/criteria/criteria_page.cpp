#include "app/main_window.h"

#include "criteria/toggle_card.h"
#include "trial/trial_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

void MainWindow::_build_criteria_page() {
    page_criteria = new QWidget;
    auto* layout = new QVBoxLayout(page_criteria);
    auto* cards = new QHBoxLayout;
    card_accuracy = new ToggleCard(QStringLiteral("Accuracy"), QStringLiteral("mult"));
    card_cap = new ToggleCard(QStringLiteral("CAP"), QStringLiteral("mult"));
    card_speed = new ToggleCard(QStringLiteral("Speed Limits"), QStringLiteral("mult"));
    card_regularity = new ToggleCard(QStringLiteral("Regularity"), QStringLiteral("regularity"));
    card_trial = new ToggleCard(QStringLiteral("TRIAL"), QStringLiteral("mult"));
    for (ToggleCard* card : {card_accuracy, card_cap, card_speed, card_regularity, card_trial})
        cards->addWidget(card);
    layout->addLayout(cards);
    trial_n_spin = new QSpinBox(page_criteria);
    trial_n_spin->setRange(1, 9);
    trial_n_spin->setValue(1);
    trial_n_spin->hide();
    lbl_trial_title = new QLabel(QStringLiteral("TRIAL"));
    lbl_pp_title = new QLabel(QStringLiteral("Points & Penalty"));
    layout->addWidget(lbl_trial_title);
    for (int i = 0; i < 9; ++i) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("obstName"));
        trial_name_edits << edit;
        layout->addWidget(edit);
    }
    layout->addWidget(lbl_pp_title);
    auto make_spin = [&](int max, int value) {
        auto* spin = new QSpinBox;
        spin->setObjectName(QStringLiteral("hdrSpin"));
        spin->setRange(0, max);
        spin->setValue(value);
        layout->addWidget(spin);
        return spin;
    };
    trial_p1 = make_spin(999, 100);
    trial_p2 = make_spin(999, 60);
    trial_p3 = make_spin(999, 20);
    trial_kd = make_spin(50, 1);
    trial_rv = make_spin(50, 3);
    auto* buttons = new QHBoxLayout;
    sim_btn = new QPushButton(QStringLiteral("SIM"));
    sim_btn->setObjectName(QStringLiteral("simBtn"));
    sim_btn->setCheckable(true);
    ok_btn = new QPushButton(QStringLiteral("FINISH"));
    ok_btn->setObjectName(QStringLiteral("okBtn"));
    buttons->addWidget(sim_btn);
    buttons->addStretch(1);
    buttons->addWidget(ok_btn);
    layout->addLayout(buttons);
    _criteria_trial_toggled(card_trial->button->isChecked());
}

json MainWindow::_read_criteria_from_ui() const {
    auto entry = [](ToggleCard* card) {
        return json{{"enabled", card->button->isChecked()}, {"weight", card->value(1.0)}};
    };
    json criteria = json::object();
    criteria["accuracy"] = entry(card_accuracy);
    criteria["cap"] = entry(card_cap);
    criteria["speed"] = entry(card_speed);
    criteria["regularity"] = {{"enabled", card_regularity->button->isChecked()},
                              {"weight", 1.0},
                              {"avg_kmh", card_regularity->value(0.0)}};
    criteria["trial"] = entry(card_trial);
    criteria["trial"]["n"] = trial_n_spin->value();
    return criteria;
}

void MainWindow::_on_criteria_changed() {
    if (sim_mode)
        _sim_refresh();
}

void MainWindow::_criteria_style_obst(QLineEdit*, bool) {}
void MainWindow::_criteria_set_obst_active_count(int n) {
    _trial_obst_active_n = n;
}
void MainWindow::_criteria_trial_toggled(bool) {}
void MainWindow::_criteria_obst_clicked(int, QMouseEvent*) {}
void MainWindow::_criteria_obst_context_menu(int, const QPoint&) {}

TrialSetup MainWindow::_criteria_read_trial_setup() const {
    TrialSetup setup;
    setup.attempt_points = {trial_p1->value(), trial_p2->value(), trial_p3->value()};
    for (int i = 0; i < 9; ++i) {
        const QString name = trial_name_edits[i]->text().trimmed();
        setup.obstacle_names << (name.isEmpty() ? default_obstacle_name(i) : name.left(12));
    }
    setup.kd_penalty = trial_kd->value();
    setup.rv_penalty = trial_rv->value();
    setup.n = std::clamp(trial_n_spin->value(), 1, 9);
    return setup;
}

void MainWindow::_criteria_apply_trial_setup(const QList<int>&, const QStringList&, int, int, int,
                                             bool) {}

void MainWindow::_criteria_push_trial_setup() {}

QString MainWindow::_criteria_summary_text(const QString&, const QString&) const {
    return QString();
}

bool MainWindow::_criteria_confirm_dialog(const QString&, const QString&) {
    return true;
}

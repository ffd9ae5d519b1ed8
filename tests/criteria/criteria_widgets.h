#pragma once

#include "criteria/criteria_page.h"
#include "criteria/toggle_card.h"
#include "support/setup_spins.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSpinBox>

// The CRITERIA page's controls as a test reaches them: by object name (and a card by its
// title), the way the operator meets them, never through the page's members.
struct CriteriaWidgets {
    ToggleCard* card_accuracy = nullptr; // "card" titled "Accuracy"
    ToggleCard* card_cap = nullptr;      // "CAP"
    ToggleCard* card_speed = nullptr;    // "Speed Limits"
    ToggleCard* card_regularity = nullptr;
    ToggleCard* card_trial = nullptr;
    QSpinBox* trial_n_spin = nullptr;   // trialNSpin, N, never shown
    QLabel* lbl_trial_title = nullptr;  // trialTitle
    QLabel* lbl_pp_title = nullptr;     // ppTitle
    QList<QLineEdit*> trial_name_edits; // the nine obstName fields, in order
    // The five hdrSpin boxes, in their order.
    QSpinBox* trial_p1 = nullptr;
    QSpinBox* trial_p2 = nullptr;
    QSpinBox* trial_p3 = nullptr;
    QSpinBox* trial_kd = nullptr;
    QSpinBox* trial_rv = nullptr;
    QPushButton* sim_btn = nullptr; // simBtn
    QPushButton* ok_btn = nullptr;  // okBtn
};

// The controls of the CRITERIA page `root` is or holds.
inline CriteriaWidgets criteria_widgets(const QObject* root) {
    const QObject* page = qobject_cast<const CriteriaPage*>(root);
    if (!page)
        page = root->findChild<CriteriaPage*>();
    CriteriaWidgets ui;
    if (!page)
        return ui;
    for (ToggleCard* card : page->findChildren<ToggleCard*>(QStringLiteral("card"))) {
        const QString title = card->button ? card->button->text() : QString();
        ToggleCard** slot = title == u"Accuracy"       ? &ui.card_accuracy
                            : title == u"CAP"          ? &ui.card_cap
                            : title == u"Speed Limits" ? &ui.card_speed
                            : title == u"Regularity"   ? &ui.card_regularity
                            : title == u"TRIAL"        ? &ui.card_trial
                                                       : nullptr;
        if (slot)
            *slot = card;
    }
    ui.trial_n_spin = page->findChild<QSpinBox*>(QStringLiteral("trialNSpin"));
    ui.lbl_trial_title = page->findChild<QLabel*>(QStringLiteral("trialTitle"));
    ui.lbl_pp_title = page->findChild<QLabel*>(QStringLiteral("ppTitle"));
    ui.trial_name_edits = page->findChildren<QLineEdit*>(QStringLiteral("obstName"));
    const std::array<QSpinBox*, 5> setup = setup_spins(page);
    ui.trial_p1 = setup[0];
    ui.trial_p2 = setup[1];
    ui.trial_p3 = setup[2];
    ui.trial_kd = setup[3];
    ui.trial_rv = setup[4];
    ui.sim_btn = page->findChild<QPushButton*>(QStringLiteral("simBtn"));
    ui.ok_btn = page->findChild<QPushButton*>(QStringLiteral("okBtn"));
    return ui;
}

inline CriteriaWidgets criteria_widgets(const QObject& root) {
    return criteria_widgets(&root);
}

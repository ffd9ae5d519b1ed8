#pragma once

#include "support/setup_spins.h"
#include "trial/trial_page.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <array>

// The TRIAL page's widgets as a test reaches them: by their object names, the way the
// operator meets them, never through the page's members.
struct TrialWidgets {
    QLineEdit* team_big = nullptr;           // trialTeamBox
    QLineEdit* total_big = nullptr;          // trialTotalBox
    QLabel* total_label = nullptr;           // trialTotalLabel
    QPushButton* ok_team_btn = nullptr;      // trialOkTeamBtn
    QPushButton* finish_trial_btn = nullptr; // trialFinishBtn
    QListView* scanned_list = nullptr;       // trialTeamsList
    QLabel* trial_count_lbl = nullptr;       // trialCounter
    QTimer* blink_timer = nullptr;           // trialBlink
    QWidget* points_header = nullptr;        // trialPointsHeader, never shown
    QWidget* header_offset = nullptr;        // trialHeaderOffset, its leading spacer
    // The points header's five hdrSpin boxes, in their order.
    QSpinBox* p1 = nullptr;
    QSpinBox* p2 = nullptr;
    QSpinBox* p3 = nullptr;
    QSpinBox* kd_penalty = nullptr;
    QSpinBox* rv_penalty = nullptr;
    std::array<TrialRow, TRIAL_ROWS> rows{}; // trialRow strips, by their buttons' `row`
};

// The widgets of the TRIAL page `root` is or holds.
inline TrialWidgets trial_widgets(const QObject* root) {
    const QObject* page = qobject_cast<const TrialPage*>(root);
    if (!page)
        page = root->findChild<TrialPage*>();
    TrialWidgets ui;
    if (!page)
        return ui;
    ui.team_big = page->findChild<QLineEdit*>(QStringLiteral("trialTeamBox"));
    ui.total_big = page->findChild<QLineEdit*>(QStringLiteral("trialTotalBox"));
    ui.total_label = page->findChild<QLabel*>(QStringLiteral("trialTotalLabel"));
    ui.ok_team_btn = page->findChild<QPushButton*>(QStringLiteral("trialOkTeamBtn"));
    ui.finish_trial_btn = page->findChild<QPushButton*>(QStringLiteral("trialFinishBtn"));
    ui.scanned_list = page->findChild<QListView*>(QStringLiteral("trialTeamsList"));
    ui.trial_count_lbl = page->findChild<QLabel*>(QStringLiteral("trialCounter"));
    ui.blink_timer = page->findChild<QTimer*>(QStringLiteral("trialBlink"));
    ui.points_header = page->findChild<QWidget*>(QStringLiteral("trialPointsHeader"));
    ui.header_offset = page->findChild<QWidget*>(QStringLiteral("trialHeaderOffset"));
    const std::array<QSpinBox*, 5> setup = setup_spins(page);
    ui.p1 = setup[0];
    ui.p2 = setup[1];
    ui.p3 = setup[2];
    ui.kd_penalty = setup[3];
    ui.rv_penalty = setup[4];
    for (const QWidget* strip : page->findChildren<QWidget*>(QStringLiteral("trialRow"))) {
        const QList<QPushButton*> buttons =
            strip->findChildren<QPushButton*>(QStringLiteral("attemptBtn"));
        if (buttons.isEmpty())
            continue;
        const int index = buttons.front()->property("row").toInt();
        if (index < 0 || index >= TRIAL_ROWS)
            continue;
        TrialRow& row = ui.rows[std::size_t(index)];
        row.name = strip->findChild<QLineEdit*>(QStringLiteral("obstName"));
        row.pts_lbl = strip->findChild<QLabel*>(QStringLiteral("trialRowPoints"));
        row.kd = strip->findChild<QSpinBox*>(QStringLiteral("trialKd"));
        row.rv = strip->findChild<QSpinBox*>(QStringLiteral("trialRv"));
        for (QPushButton* button : buttons) {
            const int attempt = button->property("attempt").toInt();
            if (attempt < 1 || attempt > 3)
                continue;
            auto& pair = row.buttons[std::size_t(attempt - 1)];
            (button->property("role").toString() == u"pass" ? pair.second : pair.first) = button;
        }
    }
    return ui;
}

inline TrialWidgets trial_widgets(const QObject& root) {
    return trial_widgets(&root);
}

// The TEAMS list as the operator reads it: its rows, their texts and their marks.
inline int rows_of(const QListView* list) {
    return list->model()->rowCount();
}

inline QModelIndex index_of(const QListView* list, int row) {
    return list->model()->index(row, 0);
}

inline QString text_of(const QListView* list, int row) {
    return index_of(list, row).data().toString();
}

inline QStringList texts_of(const QListView* list) {
    QStringList out;
    for (int i = 0; i < rows_of(list); ++i)
        out << text_of(list, i);
    return out;
}

// "none", "yellow", "green", or the name of any other background colour.
inline QString mark_of(const QListView* list, int row) {
    const auto background = qvariant_cast<QBrush>(index_of(list, row).data(Qt::BackgroundRole));
    if (background.style() == Qt::NoBrush)
        return QStringLiteral("none");
    const QString bg = background.color().name();
    return bg == u"#ffff66"   ? QStringLiteral("yellow")
           : bg == u"#33cc66" ? QStringLiteral("green")
                              : bg;
}

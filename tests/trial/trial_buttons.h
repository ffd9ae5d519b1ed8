#pragma once

#include "trial/trial_page.h"

#include <QPushButton>
#include <QString>

// Reading and pressing the attempt buttons of a TRIAL row as the operator sees them.

inline QPushButton* fail_of(const TrialRow& row, int attempt) {
    return row.buttons[std::size_t(attempt - 1)].first;
}
inline QPushButton* pass_of(const TrialRow& row, int attempt) {
    return row.buttons[std::size_t(attempt - 1)].second;
}

// A click as the operator can make it: only on a shown, enabled button.
inline bool press(QPushButton* button) {
    if (button->isHidden() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

// Which attempt pairs of a row have both buttons enabled, as "1", "12", "" ….
inline QString enabled_pairs(const TrialRow& row) {
    QString out;
    for (int a = 1; a <= 3; ++a)
        if (fail_of(row, a)->isEnabled() && pass_of(row, a)->isEnabled())
            out += QString::number(a);
    return out;
}

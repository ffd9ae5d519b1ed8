#pragma once

#include <QList>
#include <QObject>
#include <QSpinBox>

#include <array>

// The five TRIAL setup boxes (object name "hdrSpin") of a page, in their order: 1st, 2nd and
// 3rd attempt points, knocked-down and reverse penalty; all null unless there are five.
inline std::array<QSpinBox*, 5> setup_spins(const QObject* page) {
    const QList<QSpinBox*> found = page->findChildren<QSpinBox*>(QStringLiteral("hdrSpin"));
    std::array<QSpinBox*, 5> spins{};
    if (found.size() == int(spins.size()))
        for (std::size_t i = 0; i < spins.size(); ++i)
            spins[i] = found[qsizetype(i)];
    return spins;
}

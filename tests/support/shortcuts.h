#pragma once

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace tq::test {

// The shortcut of `window` (or of one of its children) for `key`; null when none.
inline QShortcut* shortcut_for(const QWidget& window, const QKeySequence& key) {
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (shortcut->key() == key)
            return shortcut;
    return nullptr;
}

} // namespace tq::test

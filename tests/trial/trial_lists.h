#pragma once

#include <QList>

#include <initializer_list>

// Nine entries of a trial record's list: the given head, then zeros.
inline QList<int> nine(std::initializer_list<int> head) {
    QList<int> out(head);
    while (out.size() < 9)
        out << 0;
    return out;
}

/*
 * Builds the operator's messages for the limits in EVENT_LIMITS and measures a document against
 * those limits. The check compares the text size first, then walks the lists and objects, adding
 * up object members and stopping at the first limit passed with the matching message. The near
 * test only compares totals the caller already has, so it costs nothing like a walk. Numbers in
 * the messages come from the same table as the comparisons, so changing a limit changes both.
 */
#include "db/event_limits.h"

#include <QCoreApplication>

#include <vector>

QString limit_reached_text(const QString& limit) {
    return QCoreApplication::translate("EventLimits", "Limite raggiunto: %1").arg(limit);
}

QString file_size_limit_text(qint64 size) {
    // The file limit is shown in whole MiB: 67108864 / 1048576 gives 64.
    return QCoreApplication::translate("EventLimits",
                                       "file troppo grande (%1 byte, al massimo %2 MiB)")
        .arg(size)
        .arg(EVENT_LIMITS.file_bytes / (1024 * 1024));
}

QString object_members_limit_text() {
    return QCoreApplication::translate("EventLimits", "un oggetto con oltre %1 membri")
        .arg(EVENT_LIMITS.object_members);
}

QString event_members_limit_text() {
    return QCoreApplication::translate("EventLimits", "oltre %1 membri in tutto")
        .arg(EVENT_LIMITS.event_members);
}

QString nesting_limit_text() {
    return QCoreApplication::translate("EventLimits", "annidamento oltre %1 livelli")
        .arg(EVENT_LIMITS.nesting);
}

// The margins leave room for one crew several times over: 249744 members still pass (249744 + 256
// = 250000), 249745 do not.
bool near_event_limits(qint64 members, qint64 text_bytes, std::size_t teams) {
    // A crew's records have about 30 members and 1.5 kB of text.
    return teams + 1 >= std::size_t(EVENT_LIMITS.object_members) ||
           members + 256 > EVENT_LIMITS.event_members ||
           text_bytes + 64 * 1024 > EVENT_LIMITS.file_bytes;
}

Outcome<void> check_event_limits(const json& doc, qint64 text_bytes, qint64* counted) {
    if (text_bytes > EVENT_LIMITS.file_bytes)
        return Outcome<void>::failure(file_size_limit_text(text_bytes));
    // Depth-first without recursion: a value and the depth of its container.
    std::vector<std::pair<const json*, int>> pending{{&doc, 0}};
    qint64 members = 0;
    while (!pending.empty()) {
        // A copy of the pair, so it stays valid after pop_back.
        const auto [value, depth] = pending.back();
        pending.pop_back();
        // Only the document itself can be a plain value here, since children are filtered before
        // they are pushed.
        if (!value->is_structured())
            continue;
        // The parser counts the document's own braces as depth 0 and refuses a container
        // opened deeper than the limit.
        if (depth > EVENT_LIMITS.nesting)
            return Outcome<void>::failure(nesting_limit_text());
        if (value->is_object()) {
            if (value->size() > std::size_t(EVENT_LIMITS.object_members))
                return Outcome<void>::failure(object_members_limit_text());
            members += qint64(value->size());
            // Stored before the comparison, so a refusal for too many members also reports the
            // total that passed the limit.
            if (counted)
                *counted = members;
            if (members > EVENT_LIMITS.event_members)
                return Outcome<void>::failure(event_members_limit_text());
        }
        // Over an object this visits the values without their keys. A child of the document gets
        // depth 1, so depth 64 is accepted and 65 refused.
        for (const json& child : *value)
            if (child.is_structured())
                pending.emplace_back(&child, depth + 1);
    }
    if (counted)
        *counted = members;
    return Outcome<void>::success();
}

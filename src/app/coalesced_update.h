#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// An update derived from the document (a view, a served body) made at most once per `gap_ms`
// of changes: the first change after a quiet period runs it as soon as the event being
// handled is over (after the change's own work), later changes together once the gap since
// the last run has passed. So 20 changes 50 ms apart cause at most 5 runs with a 250 ms gap.
class CoalescedUpdate : public QObject {
public:
    static constexpr int DEFAULT_GAP_MS = 250;

    explicit CoalescedUpdate(std::function<void()> update, int gap_ms = DEFAULT_GAP_MS,
                             QObject* parent = nullptr);

    // Something the update shows has changed.
    void request();
    // Forgets a change not yet shown (what the update fed has gone away).
    void cancel();
    bool pending() const { return _timer.isActive(); }
    // Updates run so far.
    int runs() const { return _runs; }

private:
    void _run();

    std::function<void()> _update;
    int _gap_ms;
    QTimer _timer;
    QElapsedTimer _since_run; // invalid before the first run
    int _runs = 0;
};

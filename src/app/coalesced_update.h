#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// An update derived from the document (a view, a served body) made at most once per `gap_ms`
// of changes: the first change after a quiet period runs it as soon as the event being
// handled is over (after the change's own work), later changes together once the gap since
// the last run began has passed. So 20 changes 50 ms apart cause at most 5 runs with a 250 ms
// gap.
//
// An update may be made in steps, one turn of the event loop each, so that no turn waits for
// all of a large one: `step` counts from 0 within a run, and the function returns true once
// the run is complete. A change made while a run is under way is shown by the next run.
class CoalescedUpdate : public QObject {
public:
    static constexpr int DEFAULT_GAP_MS = 250;
    using Step = std::function<bool(int step)>;

    explicit CoalescedUpdate(Step update, int gap_ms = DEFAULT_GAP_MS, QObject* parent = nullptr);
    explicit CoalescedUpdate(const std::function<void()>& update, int gap_ms = DEFAULT_GAP_MS,
                             QObject* parent = nullptr);

    // Something the update shows has changed.
    void request();
    // Forgets a change not yet shown and a run under way (what the update fed has gone away).
    void cancel();
    // Whether a run is waiting or under way.
    bool pending() const { return _timer.isActive(); }
    // Runs begun so far.
    int runs() const { return _runs; }

private:
    void _run();

    Step _update;
    int _gap_ms;
    QTimer _timer;
    QElapsedTimer _since_run; // invalid before the first run
    int _runs = 0;
    int _step = 0;       // the next step of the run; above 0 while one is under way
    bool _again = false; // a change came during the run under way
};

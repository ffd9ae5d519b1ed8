#pragma once
// The station the live results benchmarks drive: the window on SCAN with an event whose crews
// leave the numbers 1–999 free, its live results on a free loopback port, scanned as the
// scanner does it.
#include "app/main_window.h"
#include "bench_event.h"
#include "live/live_server.h"
#include "scan/scan_pane.h"
#include "support/live_results.h"
#include "support/open_event.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>

inline int free_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Runs the event loop for `ms`; returns the longest single turn in milliseconds.
inline double run_loop(int ms) {
    QElapsedTimer clock;
    clock.start();
    qint64 longest = 0;
    while (clock.elapsed() < ms) {
        const qint64 before = clock.nsecsElapsed();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, clock.nsecsElapsed() - before);
    }
    return double(longest) / 1e6;
}

struct BenchStation {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench-XXXXXX")};
    int port = free_port();
    std::unique_ptr<MainWindow> w;
    int next_team = 0; // the crews scanned take the free numbers 1–999

    explicit BenchStation(int crews, bool live_on) {
        QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
            .setValue(QStringLiteral("live_port"), port);
        w = std::make_unique<MainWindow>();
        json event = scan_event(crews);
        event["criteria_locked"] = true;
        if (!tq::test::open_event(*w, event, dir.filePath(QStringLiteral("bench.tqr.json"))))
            qFatal("the benchmark's event does not open");
        w->showMaximized();
        w->tabs->setCurrentIndex(TAB_SCAN);
        w->_enforce_flow_locks();
        live(live_on);
    }

    void live(bool on) {
        if (w->act_live->isChecked() != on)
            w->act_live->trigger();
        run_loop(300);
    }

    // Posts a new crew's META line and Enter into the event queue as the scanner's keystrokes
    // meet the window, behind whatever the loop has to do, and runs the loop until the crew is
    // stored and saved. Returns the milliseconds from Enter to then, -1 when it is not accepted
    // within 5 s; `longest_turn_ms` gets the longest turn of the loop meanwhile.
    double scan(double* longest_turn_ms = nullptr) {
        QLineEdit* field = w->page_scan->scan_input;
        const int team = ++next_team;
        field->setText(meta_line(team));
        const auto stored = [&] {
            return w->session().document() &&
                   w->session().document()->at("teams").contains(std::to_string(team));
        };
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, {}));
        QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, {}));
        // The scanner router may hold the key for its gap before the field takes it.
        qint64 longest = 0;
        while (!stored() && clock.elapsed() < 5000) {
            const qint64 turn = clock.nsecsElapsed();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longest = std::max(longest, clock.nsecsElapsed() - turn);
        }
        if (longest_turn_ms)
            *longest_turn_ms = double(longest) / 1e6;
        return stored() ? double(clock.nsecsElapsed()) / 1e6 : -1;
    }

    // Why the last line was not stored, as the banner says it.
    std::string refusal() const {
        return "a scanned line was not stored within 5 s: " + w->scan_banner->text().toStdString();
    }

    QByteArray served_json() const {
        return tq::test::live_results(*w).live_server()->bodies().results_json;
    }
};

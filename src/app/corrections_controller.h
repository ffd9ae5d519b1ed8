#pragma once

#include "app/change_journal.h"
#include "ui/translated_texts.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class Banner;
class EventSession;
class HistoryWindow;
class QAction;
class QMenuBar;
class QWidget;

// The "Corrections" menu of the window and the journal behind it: undo, reopen, void and
// admit with their reasons, a new journal, the history. Every change goes through the
// session's operations; the journal is the session's change log, so each is journaled
// before it is saved.
class CorrectionsController : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The crew recorded on TRIAL now (not completed); empty when none.
        std::function<QString()> crew_in_progress;
        // A line the scanner delivered goes to `to` while the admit dialog is open; null: back
        // to SCAN.
        std::function<void(std::function<void(const QString&)> to)> route_scans;
    };
    // Adds the menu to `menu_bar` after "Screen"; dialogs and warnings open over `window`.
    CorrectionsController(EventSession* session, QWidget* window, QMenuBar* menu_bar,
                          Banner* banner, Hooks hooks, QObject* parent = nullptr);
    ~CorrectionsController() override;

    ChangeJournal& journal() { return _journal; }
    // For the save status's tool tip: the journal's note, or why it takes no lines.
    QString note() const;

    QAction* act_undo = nullptr;
    QAction* act_reopen = nullptr;
    QAction* act_void = nullptr;
    QAction* act_admit = nullptr;
    QAction* act_new_journal = nullptr;
    QAction* act_history = nullptr;

    void undo_last_change();
    void reopen_crew();
    void void_crew();
    void admit_crew();
    void start_new_journal();
    void show_history();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the warning titled "Corrections" and returns true when no correction can be
    // made now (no event, read-only, SIM).
    bool _refused();
    void _warn(const QString& text);
    void _after_open();

    QPointer<EventSession> _session; // the window's; may go before this controller
    QWidget* _window;
    Banner* _banner;
    Hooks _hooks;
    ChangeJournal _journal;
    QPointer<HistoryWindow> _history;
    TranslatedTexts _texts{"CorrectionsController"};
};

#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class EventSession;
class Header;
class QWidget;
class ScanController;
class TrialPage;
struct OkTeamRecord;
struct RowReport;

// TRIAL's part of the window: the page's reports (a crew entered, a row concluded, OK TEAM)
// handed to the session's operations, and the page's questions about the event answered from
// the session (is a crew completed, may a text be entered). It reads nothing back from the
// page: what it stores comes with the page's signals.
class TrialController : public QObject {
    Q_OBJECT
public:
    // `dialogs`: the window the questions and warnings are shown over.
    TrialController(EventSession* session, TrialPage* page, Header* header, ScanController* scan,
                    QWidget* dialogs);

    // A crew entered on the page: its record made sure (and saved) while the TRIAL is open,
    // and the rows shown from it.
    void enter_crew(const QString& team);
    // A concluded row of `team`'s card stored (a failed write is not reported here; the next
    // save writes everything).
    void conclude_row(const QString& team, const RowReport& report, bool open_on_entry);
    // OK TEAM's record of a crew stored; a failure is ignored as above.
    void store_ok_team(const QString& team, const OkTeamRecord& record);
    bool crew_completed(const QString& team) const;
    // The texts among `texts` that `is_team_completed` holds true, found in one pass over the
    // event.
    QSet<QString> completed_crews_among(const QStringList& texts) const;
    // The crew box's text before it is entered (`by_enter`: Enter or a list choice): true to
    // enter it. A crew number not yet scanned is asked, a META line goes to the scan
    // acceptance, other texts are refused with a warning; the box is then emptied.
    bool check_crew(const QString& text, bool by_enter);

private:
    EventSession* _session;
    TrialPage* _page;
    Header* _header;
    ScanController* _scan;
    QWidget* _dialogs;
};

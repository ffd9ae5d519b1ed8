#pragma once

#include <QObject>
#include <QString>

class CriteriaPage;
class EventSession;
class Header;
class QWidget;
class TrialPage;

// CRITERIA's part of the window: the page's TRIAL setup carried to the TRIAL page, SIM
// switched on through the session and following every later change of the criteria and the
// setup, and the summary the operator confirms before FINISH.
class CriteriaController : public QObject {
    Q_OBJECT
public:
    // `dialogs`: the window the questions are shown over.
    CriteriaController(EventSession* session, CriteriaPage* criteria, TrialPage* trial,
                       Header* header, QWidget* dialogs);

    // SIM on: the heading, the setup and the criteria as the page holds them, then the
    // session's simulation; refused (the button unchecked, the reason shown), or
    // `sim_started`.
    void switch_sim_on();
    // While SIM is on, the simulation follows the heading, the setup and the criteria.
    void refresh_sim();
    // The criteria summary of the page for an event `title` allowed on `allowed_date`.
    QString summary_text(const QString& title, const QString& allowed_date) const;
    // "Confermi il setup di CRITERIA?" with the summary in its details; true on OK.
    bool confirm(const QString& title, const QString& allowed_date);

signals:
    // The simulation is on: the window applies its locks and shows its tab.
    void sim_started();
    // SIM's button was switched off.
    void sim_off_asked();

private:
    EventSession* _session;
    CriteriaPage* _criteria;
    TrialPage* _trial;
    Header* _header;
    QWidget* _dialogs;
};

#pragma once

#include <QObject>
#include <QString>

class Banner;
class EventSession;
class Header;
class ScanPane;

// SCAN's part of the window: a line handed to the session's acceptance, and its outcome shown
// in the preview box, the counters and the banner.
class ScanController : public QObject {
    Q_OBJECT
public:
    ScanController(EventSession* session, ScanPane* page, Header* header, Banner* banner,
                   QObject* parent = nullptr);

    // The one entry of a scanned line, wherever it was typed: accepts or refuses it and
    // shows the outcome in the preview box and the banner.
    void accept_line(const QString& text);
    // A line given elsewhere (the TRIAL crew box): shown in the preview box as if typed
    // there, then accepted.
    void accept_shown_line(const QString& text);

signals:
    // A crew was taken into the event (saved or not): the stage's controls follow.
    void crew_accepted();

private:
    // A refused line: in the preview box and, red, in the banner.
    void _show_refusal(const QString& message);

    EventSession* _session;
    ScanPane* _page;
    Header* _header;
    Banner* _banner;
};

#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class Banner;
class CoalescedUpdate;
class EventSession;
class Header;
class LiveAddressWindow;
class LiveBodiesBuild;
class LiveServer;
class PublicScreen;
class QAction;
class QLabel;
class QSettings;
class QWidget;
class QrCodeView;
class TrialPage;

// The live results on the network: the server and the bodies it serves, made again from the
// session's document after its changes, the address window, the header's mark and the code
// in the public screen's corner.
class LiveController : public QObject {
    Q_OBJECT
public:
    // `window`: the station's window, which the dialogs are shown over; `trial`: the page
    // whose current crew the status names.
    LiveController(EventSession* session, TrialPage* trial, Header* header, Banner* banner,
                   QSettings* settings, QWidget* window);

    // The window's "Live results on the network" (checkable) and "Show address" entries; the
    // server comes back on as the last session left it, once the window is up.
    void attach_menu(QAction* live, QAction* show_address);

    LiveServer* live_server() const { return _server; }
    // Rebuilds the served bodies after changes, coalesced; its runs are the rebuilds so far.
    CoalescedUpdate* updates() const { return _update; }
    // The address the phones are given, empty while the server is off.
    QString shown_address() const;
    // The open event changed: the bodies follow while the server runs.
    void event_changed();
    // The public screen, once made: the code goes into its corner.
    void set_public_screen(PublicScreen* screen);
    // The code and address in the address window, the header and on the public screen.
    void show_state();

private:
    // The stored port, 8080 when none is stored; none when the stored value is not a whole
    // number from 1 to 65535, which is then given in `stored`.
    std::optional<int> _port(QString* stored = nullptr) const;
    void _toggled(bool on);
    // A port applied in the address window: the server moves there, or stays where it is
    // with a warning when the port cannot be bound.
    void _set_port(int port);
    void _show_address();
    // One step of rebuilding the served bodies from the open event (see CoalescedUpdate): the
    // first takes the ranking as it is, the others make the bodies from it one at a time and
    // the last serves them. True once they are served.
    bool _rebuild(int step);

    EventSession* _session;
    TrialPage* _trial;
    Header* _header;
    Banner* _banner;
    QSettings* _settings;
    QWidget* _window;
    QAction* _act_live = nullptr;
    LiveServer* _server = nullptr;
    CoalescedUpdate* _update = nullptr;
    std::shared_ptr<LiveBodiesBuild> _build; // the bodies being made
    QDateTime _updated_at;                   // the last change of the event
    PublicScreen* _public_screen = nullptr;
    LiveAddressWindow* _address_window = nullptr; // created when first shown
    QWidget* _corner = nullptr;                   // the code in the public screen's corner
    QrCodeView* _corner_qr = nullptr;
    QLabel* _corner_url = nullptr;
};

/*
 * Ties the live server's life to a checkable menu entry and keeps what it serves in step with the
 * open event. Turning the entry on reads the port, starts the server and makes all the bodies at
 * once; later changes go through the coalesced update, which calls the same rebuild step by step.
 * The settings hold the port and whether the server was on. Whatever changes the server's state
 * ends in show_state, which brings the header, the public screen's corner and the address window
 * into agreement.
 */
#include "app/live_controller.h"

#include "app/banner.h"
#include "app/coalesced_update.h"
#include "app/event_session.h"
#include "app/header.h"
#include "db/json_read.h"
#include "export/results.h"
#include "live/live_server.h"
#include "live/live_site.h"
#include "live/live_window.h"
#include "live/qr_code.h"
#include "ranking/public_screen.h"
#include "ranking/public_status.h"
#include "trial/trial_page.h"
#include "ui/widget_helpers.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace {

constexpr int DEFAULT_LIVE_PORT = 8080;

// Every IPv4 address of the interfaces that are up, loopback ones included.
std::vector<InterfaceAddress> interface_addresses() {
    std::vector<InterfaceAddress> addresses;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (!(iface.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol)
                addresses.push_back({iface.name(), ip.toString(), ip.isLoopback()});
        }
    }
    return addresses;
}

// The station's icon as the page's /favicon.ico, read once from the program's resources.
const QByteArray& live_icon() {
    // Made on the first call and kept for the whole run, so a resource that cannot be opened gives
    // an empty icon from then on.
    static const QByteArray icon = [] {
        QFile file(QStringLiteral(":/live/favicon.png"));
        return file.open(QIODevice::ReadOnly) ? ico_from_png(file.readAll()) : QByteArray();
    }();
    return icon;
}

// Reads the Linux routing table, at most 1 MiB of it. Where that file does not exist the name is
// empty, and the address is chosen without it.
QString default_interface() {
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly))
        return {};
    return default_route_interface(routes.read(1 << 20));
}

} // namespace

LiveController::LiveController(EventSession* session, TrialPage* trial, Header* header,
                               Banner* banner, QSettings* settings, QWidget* window)
    : QObject(window), _session(session), _trial(trial), _header(header), _banner(banner),
      _settings(settings), _window(window) {
    _server = new LiveServer(this);
    _update = new CoalescedUpdate([this](int step) { return _rebuild(step); },
                                  CoalescedUpdate::DEFAULT_GAP_MS, this);
    // A network joined or left while the server runs changes the address the code holds.
    auto* address_watch = new QTimer(this);
    // Looks again every ten seconds, so a new address can take that long to appear. The timer also
    // runs while the server is off, when a tick does nothing.
    address_watch->setInterval(10000);
    connect(address_watch, &QTimer::timeout, this, [this] {
        if (_server->is_running())
            show_state();
    });
    address_watch->start();
}

void LiveController::attach_menu(QAction* live, QAction* show_address) {
    _act_live = live;
    connect(live, &QAction::toggled, this, [this](bool on) { _toggled(on); });
    connect(show_address, &QAction::triggered, this, [this] { _show_address(); });
    // The state of the last session comes back once the window is up, so that a port that
    // cannot be bound is reported over it.
    // Results served again, perhaps on another network than last time, are said so.
    if (_settings->value(QStringLiteral("live_enabled")).toString() == QStringLiteral("1"))
        QTimer::singleShot(0, this, [this] {
            // setChecked sends toggled at once, so _toggled has already run, with any warning,
            // when the next line asks whether the server started.
            _act_live->setChecked(true);
            if (_server->is_running())
                _banner->show_composed_line(BannerKind::notice, [address = shown_address()] {
                    return tr("Risultati live attivi: %1").arg(address);
                });
        });
}

void LiveController::set_public_screen(PublicScreen* screen) {
    _public_screen = screen;
    show_state();
}

// The pattern refuses what toInt alone would accept, such as "+80", and the range refuses the
// rest: "70000" has five digits but lies above 65535, and "0" lies below 1. `stored` is written
// only on refusal, so the caller can quote the bad value.
std::optional<int> LiveController::_port(QString* stored) const {
    const QVariant value = _settings->value(QStringLiteral("live_port"));
    if (!value.isValid())
        return DEFAULT_LIVE_PORT;
    const QString text = value.toString();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const int port = digits.match(text).hasMatch() ? text.toInt() : 0;
    if (port >= 1 && port <= 65535)
        return port;
    if (stored)
        *stored = text;
    return std::nullopt;
}

void LiveController::_toggled(bool on) {
    if (!on) {
        // Pending steps and half-made bodies are dropped along with the server; the next start
        // makes everything afresh from the document.
        _update->cancel();
        _build.reset();
        _server->stop();
        _settings->setValue(QStringLiteral("live_enabled"), QStringLiteral("0"));
        show_state();
        return;
    }
    const auto stay_off = [this](const QString& why) {
        {
            // Without the blocker, unchecking the entry would send toggled and run the off branch
            // of _toggled from inside the failed start.
            const QSignalBlocker block(_act_live);
            _act_live->setChecked(false);
        }
        _settings->setValue(QStringLiteral("live_enabled"), QStringLiteral("0"));
        show_state();
        show_warning(_window, tr("Live"), why);
    };
    QString stored;
    const std::optional<int> port = _port(&stored);
    if (!port) {
        stay_off(tr("Porta non valida: %1").arg(stored));
        return;
    }
    const Outcome<void> started = _server->start(*port);
    if (!started.ok()) {
        stay_off(tr("Porta %1 non disponibile: %2").arg(*port).arg(started.error()));
        return;
    }
    _settings->setValue(QStringLiteral("live_enabled"), QStringLiteral("1"));
    // The first phone may ask at once: every body made now.
    for (int step = 0; !_rebuild(step); ++step) {
    }
    show_state();
}

// While the server is off the port is stored without being tried, and a port already in use shows
// up at the next start. While it runs, the port is stored only after the move worked, so the
// settings keep the last good one.
void LiveController::_set_port(int port) {
    if (_server->is_running()) {
        const Outcome<void> moved = _server->start(port);
        if (!moved.ok()) {
            // Puts the port still in use back into the address window before the warning appears.
            show_state();
            show_warning(_window, tr("Live"),
                         tr("Porta %1 non disponibile: %2").arg(port).arg(moved.error()));
            return;
        }
    }
    _settings->setValue(QStringLiteral("live_port"), port);
    show_state();
}

void LiveController::event_changed() {
    // The time serves as the version of the bodies, so it must always move forward. If the last
    // change was at 10:00:00.000 and the clock gives the same or, after being set back, an earlier
    // time, this one becomes 10:00:00.001.
    QDateTime now = QDateTime::currentDateTime();
    // Two changes within one millisecond still give two different times.
    if (_updated_at.isValid() && now <= _updated_at)
        now = _updated_at.addMSecs(1);
    _updated_at = now;
    // Nobody can ask while the server is off; it builds its bodies when it starts.
    if (_server->is_running())
        _update->request();
}

bool LiveController::_rebuild(int step) {
    const std::optional<json>& db = _session->document();
    // The server can stop between two steps; returning true ends the run instead of asking for
    // another step.
    if (!_server->is_running()) {
        _build.reset();
        return true;
    }
    if (step == 0) {
        // No change has been noted yet, so the time of the first build stands in and is kept for
        // later ones.
        if (!_updated_at.isValid())
            _updated_at = QDateTime::currentDateTime();
        // A local time is written without its offset in ISO form; the conversion adds it, so two
        // hours ahead of UTC ends in +02:00.
        const QString updated =
            _updated_at.toOffsetFromUtc(_updated_at.offsetFromUtc()).toString(Qt::ISODateWithMs);
        const PublicStatus status = public_status(db, _session->sim(), _trial->current_team());
        // With no event open there is no ranking to go through, so the bodies are made and served
        // in this one step.
        if (!status.event) {
            _build.reset();
            LiveBodies bodies = live_bodies(json(nullptr), {}, status, updated);
            bodies.icon = live_icon();
            _server->set_bodies(std::move(bodies));
            return true;
        }
        // The six columns once, for every body.
        RankingSet columns = results_columns(*db);
        // The results are read from the columns before the next statement moves both into the
        // build. From there on the steps work on what the build holds and not on the document, so
        // a change between two steps cannot mix old and new results in one set of bodies.
        json results = results_json_from(*db, columns);
        _build = std::make_shared<LiveBodiesBuild>(std::move(results), std::move(columns), status,
                                                   updated);
        return false;
    }
    if (!_build)
        return true;
    // False asks for another step. The server keeps its previous bodies until the new set is
    // complete.
    if (!_build->step())
        return false;
    LiveBodies bodies = _build->take();
    _build.reset();
    bodies.icon = live_icon();
    _server->set_bodies(std::move(bodies));
    return true;
}

QString LiveController::shown_address() const {
    if (!_server->is_running())
        return {};
    return live_url(live_address(interface_addresses(), default_interface()), _server->port());
}

void LiveController::_show_address() {
    if (!_address_window) {
        _address_window = new LiveAddressWindow(_window);
        _address_window->on_port_chosen = [this](int port) { _set_port(port); };
    }
    // Comes after the window is made, since show_state skips a missing one, and before show(), so
    // that it opens already filled in.
    show_state();
    _address_window->show();
    _address_window->raise();
}

// Safe to call at any time and repeatedly: an empty address hides the mark and the corner, and the
// parts not made yet are passed over. The corner is built on the first call after the public
// screen is set, and later calls only change its contents.
void LiveController::show_state() {
    const QString address = shown_address();
    _header->live_mark->setVisible(!address.isEmpty());
    _header->live_mark->setToolTip(address);
    if (_public_screen) {
        if (!_corner) {
            _corner = new QWidget;
            _corner->setObjectName(QStringLiteral("liveCorner"));
            _corner_qr = new QrCodeView;
            _corner_qr->setObjectName(QStringLiteral("liveCornerQr"));
            _corner_url = new QLabel;
            _corner_url->setObjectName(QStringLiteral("liveCornerUrl"));
            _corner_url->setTextFormat(Qt::PlainText);
            _corner_url->setAlignment(Qt::AlignRight | Qt::AlignBottom);
            // The address beside the code, both on the band's bottom edge: the code is as tall
            // as the band keeps for it, and no taller.
            auto* box = new QHBoxLayout(_corner);
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(_corner_url, 0, Qt::AlignBottom);
            box->addWidget(_corner_qr, 0, Qt::AlignBottom);
            _public_screen->corner_layout()->addWidget(_corner);
            // Spacing and text follow the screen's scale, with the text never under 10 px: a scale
            // of 1.5 gives 18 and 27 px, while 0.5 gives 6 and, instead of 9, 10 px.
            const auto fit = [this](double scale) {
                const int side = _public_screen->corner_code_side();
                _corner_qr->setFixedSize(side, side);
                _corner->layout()->setSpacing(int(std::lround(12 * scale)));
                _corner_url->setStyleSheet(QStringLiteral("color:#e6e6e6; font: %1px 'Arial';")
                                               .arg(std::max(10, int(std::lround(18 * scale)))));
            };
            connect(_public_screen, &PublicScreen::scale_changed, _corner, fit);
            // The signal tells only of later changes, so the current scale is applied once by
            // hand.
            fit(_public_screen->scale());
        }
        _corner_qr->set_text(address);
        _corner_url->setText(address);
        _corner->setVisible(!address.isEmpty());
    }
    if (_address_window) {
        // While the server is off this is the port it would start on, or 8080 when the stored one
        // is not valid.
        const int port =
            _server->is_running() ? _server->port() : _port().value_or(DEFAULT_LIVE_PORT);
        QStringList addresses;
        for (const InterfaceAddress& a : interface_addresses())
            addresses << a.interface + QStringLiteral(": ") + live_url(a.ipv4, port);
        _address_window->show_state(address, addresses, port);
    }
}

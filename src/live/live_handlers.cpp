/*
 * Runs the live results server from the main window: a menu entry starts and stops it, data
 * changes refresh what it serves, and its address appears in the header, on the public screen and
 * in a separate window. A change flows from event_changed through the coalesced update into
 * _live_rebuild, which makes the bodies step by step and hands them to the server in one call.
 * Every start, stop or port change ends in _live_show_state, which redraws the displays from the
 * server's present state. _build_live_menu must run first, since it creates the server and the
 * updater that the other methods use.
 */
#include "app/main_window.h"

#include "app/banner.h"
#include "app/coalesced_update.h"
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

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>

namespace {

// Used when no port has been stored, and as the port to display when the stored one is invalid.
constexpr int DEFAULT_LIVE_PORT = 8080;

// Every IPv4 address of the interfaces that are up, loopback ones included.
std::vector<InterfaceAddress> interface_addresses() {
    std::vector<InterfaceAddress> addresses;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (!(iface.flags() & QNetworkInterface::IsUp))
            continue;
        // One interface can carry several addresses; each IPv4 one gets its own entry under the
        // same interface name.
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
    // A resource that cannot be opened leaves the icon empty for the whole session, and
    // /favicon.ico then answers 404.
    static const QByteArray icon = [] {
        QFile file(QStringLiteral(":/live/favicon.png"));
        return file.open(QIODevice::ReadOnly) ? ico_from_png(file.readAll()) : QByteArray();
    }();
    return icon;
}

// The interface of the default route, taken from the routing table Linux keeps under /proc. Where
// that file cannot be opened the name is empty. The read stops at 1 << 20 bytes, that is 1 MiB.
QString default_interface() {
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly))
        return {};
    return default_route_interface(routes.read(1 << 20));
}

} // namespace

void MainWindow::_build_live_menu(QMenu* screen_menu) {
    act_live = screen_menu->addAction(QString());
    _texts.set(act_live, QT_TR_NOOP("Live results on the network"));
    act_live->setCheckable(true);
    act_live_address = screen_menu->addAction(QString());
    _texts.set(act_live_address, QT_TR_NOOP("Show address"));
    connect(act_live, &QAction::toggled, this, [this](bool on) { _live_toggled(on); });
    connect(act_live_address, &QAction::triggered, this, [this] { _live_show_address(); });

    // The slots connected above use _live and _live_update, so both must exist before the action
    // can be toggled; the restore at the end waits for the event loop for the same reason.
    _live = new LiveServer(this);
    _live_update = new CoalescedUpdate([this](int step) { return _live_rebuild(step); },
                                       CoalescedUpdate::DEFAULT_GAP_MS, this);
    connect(this, &MainWindow::event_changed, this, [this] { _live_event_changed(); });
    // A network joined or left while the server runs changes the address the code holds.
    auto* address_watch = new QTimer(this);
    address_watch->setInterval(10000);
    connect(address_watch, &QTimer::timeout, this, [this] {
        if (_live->is_running())
            _live_show_state();
    });
    address_watch->start();
    // The state of the last session comes back once the window is up, so that a port that
    // cannot be bound is reported over it.
    // Results served again, perhaps on another network than last time, are said so.
    if (settings.value(QStringLiteral("live_enabled")).toString() == QStringLiteral("1"))
        QTimer::singleShot(0, this, [this] {
            // setChecked emits toggled, which runs _live_toggled before returning, so is_running
            // on the next line already tells whether the start worked.
            act_live->setChecked(true);
            if (_live->is_running())
                scan_banner->show_line(BannerKind::notice,
                                       QStringLiteral("Risultati live attivi: ") + _live_url());
        });
}

// The port to serve on: the default when nothing is stored, the stored number when it lies in 1 to
// 65535, otherwise nullopt with the rejected text in `stored` if the caller passed one.
std::optional<int> MainWindow::_live_port(QString* stored) const {
    const QVariant value = settings.value(QStringLiteral("live_port"));
    if (!value.isValid())
        return DEFAULT_LIVE_PORT;
    const QString text = value.toString();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // Five digits still allow numbers beyond the range: "70000" matches the pattern and fails the
    // next check, while "80a" does not match and becomes 0, which fails it too.
    const int port = digits.match(text).hasMatch() ? text.toInt() : 0;
    if (port >= 1 && port <= 65535)
        return port;
    if (stored)
        *stored = text;
    return std::nullopt;
}

void MainWindow::_live_toggled(bool on) {
    if (!on) {
        // The pending update and the half-made build go before the server stops, so no later step
        // works for a server that is off.
        _live_update->cancel();
        _live_build.reset();
        _live->stop();
        settings.setValue(QStringLiteral("live_enabled"), QStringLiteral("0"));
        _live_show_state();
        return;
    }
    const auto stay_off = [this](const QString& why) {
        {
            // Without the blocker, unchecking would emit toggled and run the off branch of
            // _live_toggled from inside the failed start.
            const QSignalBlocker block(act_live);
            act_live->setChecked(false);
        }
        settings.setValue(QStringLiteral("live_enabled"), QStringLiteral("0"));
        _live_show_state();
        _warn(QStringLiteral("Live"), why);
    };
    QString stored;
    const std::optional<int> port = _live_port(&stored);
    if (!port) {
        stay_off(QStringLiteral("Porta non valida: ") + stored);
        return;
    }
    const Outcome<void> started = _live->start(*port);
    if (!started.ok()) {
        stay_off(QStringLiteral("Porta %1 non disponibile: ").arg(*port) + started.error());
        return;
    }
    // Stored only once the port is bound, so a failed start is not tried again in the next
    // session.
    settings.setValue(QStringLiteral("live_enabled"), QStringLiteral("1"));
    // The first phone may ask at once: every body made now.
    for (int step = 0; !_live_rebuild(step); ++step) {
    }
    _live_show_state();
}

// A running server is moved first and the port stored only if that worked, so a failed move leaves
// the setting as it was. With the server off the port is just stored, and tried at the next start.
void MainWindow::_live_set_port(int port) {
    if (_live->is_running()) {
        const Outcome<void> moved = _live->start(port);
        if (!moved.ok()) {
            _live_show_state();
            _warn(QStringLiteral("Live"),
                  QStringLiteral("Porta %1 non disponibile: ").arg(port) + moved.error());
            return;
        }
    }
    settings.setValue(QStringLiteral("live_port"), port);
    _live_show_state();
}

void MainWindow::_live_event_changed() {
    // The time is stamped even while the server is off, so that bodies built at a later start
    // carry the time of the last change and not that of the start.
    QDateTime now = QDateTime::currentDateTime();
    // Two changes within one millisecond still give two different times.
    if (_live_updated_at.isValid() && now <= _live_updated_at)
        now = _live_updated_at.addMSecs(1);
    _live_updated_at = now;
    // Nobody can ask while the server is off; it builds its bodies when it starts.
    if (_live->is_running())
        _live_update->request();
}

// Does one step of a rebuild and returns true when there is nothing left to do. Step 0 gathers the
// data and opens a build, and later steps advance it until the bodies can be taken. Both the
// coalesced update and the loop in _live_toggled call it with rising step numbers.
bool MainWindow::_live_rebuild(int step) {
    const std::optional<json>& db = _session->document();
    // The server may have stopped between two steps; the build is then dropped.
    if (!_live->is_running()) {
        _live_build.reset();
        return true;
    }
    if (step == 0) {
        if (!_live_updated_at.isValid())
            _live_updated_at = QDateTime::currentDateTime();
        // A local time prints in ISO form without its offset. Converting it to a fixed offset adds
        // one, as in 14:30:00.250+02:00, so a reader in another time zone gets the right moment.
        const QString updated = _live_updated_at.toOffsetFromUtc(_live_updated_at.offsetFromUtc())
                                    .toString(Qt::ISODateWithMs);
        const PublicStatus status = public_status(db, _session->sim(), page_trial->current_team());
        // With no event to show, the bodies are made in one go from a null document. The code
        // below dereferences db, so it relies on status.event being set only when a document is
        // present.
        if (!status.event) {
            _live_build.reset();
            LiveBodies bodies = live_bodies(json(nullptr), {}, status, updated);
            bodies.icon = live_icon();
            _live->set_bodies(std::move(bodies));
            return true;
        }
        // The six columns once, for every body.
        RankingSet columns = results_columns(*db);
        // Must come before the next statement, which moves `columns` away.
        json results = results_json_from(*db, columns);
        _live_build = std::make_shared<LiveBodiesBuild>(std::move(results), std::move(columns),
                                                        status, updated);
        return false;
    }
    // A step above 0 without a build has nothing to continue, so it reports the work as done.
    if (!_live_build)
        return true;
    if (!_live_build->step())
        return false;
    LiveBodies bodies = _live_build->take();
    _live_build.reset();
    bodies.icon = live_icon();
    _live->set_bodies(std::move(bodies));
    return true;
}

// Empty while the server is off; _live_show_state uses that emptiness to hide the mark and the
// corner.
QString MainWindow::_live_url() const {
    if (!_live || !_live->is_running())
        return {};
    return live_url(live_address(interface_addresses(), default_interface()), _live->port());
}

void MainWindow::_live_show_address() {
    if (!_live_window) {
        _live_window = new LiveAddressWindow(this);
        _live_window->on_port_chosen = [this](int port) { _live_set_port(port); };
    }
    // Called after the window is created, because _live_show_state fills it only if it exists.
    _live_show_state();
    _live_window->show();
    _live_window->raise();
}

void MainWindow::_live_show_state() {
    const QString url = _live_url();
    header->live_mark->setVisible(!url.isEmpty());
    header->live_mark->setToolTip(url);
    if (public_screen) {
        // The corner is built once, the first time the state is shown with a public screen
        // present; later calls only change its text and visibility.
        if (!_live_corner) {
            _live_corner = new QWidget;
            _live_corner->setObjectName(QStringLiteral("liveCorner"));
            _live_corner_qr = new QrCodeView;
            _live_corner_qr->setObjectName(QStringLiteral("liveCornerQr"));
            _live_corner_url = new QLabel;
            _live_corner_url->setObjectName(QStringLiteral("liveCornerUrl"));
            _live_corner_url->setTextFormat(Qt::PlainText);
            _live_corner_url->setAlignment(Qt::AlignRight | Qt::AlignBottom);
            // The address beside the code, both on the band's bottom edge: the code is as tall
            // as the band keeps for it, and no taller.
            auto* box = new QHBoxLayout(_live_corner);
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(_live_corner_url, 0, Qt::AlignBottom);
            box->addWidget(_live_corner_qr, 0, Qt::AlignBottom);
            public_screen->corner_layout()->addWidget(_live_corner);
            // Sizes follow the screen's scale: at 1.5 the gap is 18 and the font 27 px, while at
            // 0.5 the font would be 9 px and is held at 10.
            const auto fit = [this](double scale) {
                const int side = public_screen->corner_code_side();
                _live_corner_qr->setFixedSize(side, side);
                _live_corner->layout()->setSpacing(int(std::lround(12 * scale)));
                _live_corner_url->setStyleSheet(
                    QStringLiteral("color:#e6e6e6; font: %1px 'Arial';")
                        .arg(std::max(10, int(std::lround(18 * scale)))));
            };
            connect(public_screen, &PublicScreen::scale_changed, _live_corner, fit);
            // Applied once by hand, so the corner has its size without waiting for a scale change.
            fit(public_screen->scale());
        }
        _live_corner_qr->set_text(url);
        _live_corner_url->setText(url);
        _live_corner->setVisible(!url.isEmpty());
    }
    if (_live_window) {
        // While running, the port actually served counts, even if the setting says otherwise.
        const int port =
            _live->is_running() ? _live->port() : _live_port().value_or(DEFAULT_LIVE_PORT);
        QStringList addresses;
        for (const InterfaceAddress& a : interface_addresses())
            addresses << a.interface + QStringLiteral(": ") + live_url(a.ipv4, port);
        _live_window->show_state(url, addresses, port);
    }
}

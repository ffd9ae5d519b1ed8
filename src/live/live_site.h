#pragma once

#include "db/event_db.h"
#include "live/live_http.h"
#include "ranking/public_status.h"
#include "ranking/ranking.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

// Every text of the live page, in one place: the page shows them, and its script takes the
// ones it writes itself from the page (attributes of its elements), never from its own code.
struct LiveTexts {
    QString no_event = QStringLiteral("Nessun evento aperto.");
    QString simulation = QStringLiteral("SIMULAZIONE");
    QString updated_at = QStringLiteral("Aggiornato alle"); // followed by " hh:mm:ss"
    // Shown while the station does not answer, followed by " hh:mm:ss" of its last answer.
    QString connection_lost = QStringLiteral("Collegamento perso — ultimo aggiornamento");
    QString find_crew = QStringLiteral("Cerca equipaggio");
    QString lang = QStringLiteral("it"); // the page's lang attribute
};

// The texts the station serves, in the language of the interface.
LiveTexts live_texts();

// The bodies served for one state of the event. `results` is the ranking as the companion's
// `rank --format json` prints it, or null without an event; `results_csv` the results table;
// `status` the public screen's band; `updated` the ISO time of the last change. /results.json
// is `results` followed by `updated`, `crews` and `simulation`, or {"event": null}. Every
// outside text on the page is escaped.
LiveBodies live_bodies(const json& results, const QByteArray& results_csv,
                       const PublicStatus& status, const QString& updated,
                       const LiveTexts& texts = live_texts());

// The same bodies made one at a time, for an event large enough that all of them at once would
// hold up the event loop (tens of milliseconds each at 5,000 crews): `results` as for
// live_bodies and `columns` the six columns it was made from, for the CSV.
class LiveBodiesBuild {
public:
    LiveBodiesBuild(json results, RankingSet columns, const PublicStatus& status,
                    const QString& updated, const LiveTexts& texts = live_texts());
    // Makes the next body: the page, then /results.json, then the CSV. True once all are made.
    bool step();
    // The bodies, once `step` has returned true.
    LiveBodies take() { return std::move(_bodies); }

private:
    json _results;
    RankingSet _columns;
    PublicStatus _status;
    QString _updated;
    LiveTexts _texts;
    LiveBodies _bodies;
    int _made = 0;
};

// An icon file (.ico) that holds the PNG image `png` as its one image, as every browser reads
// /favicon.ico; empty when `png` is not a PNG image.
QByteArray ico_from_png(QByteArrayView png);

// The page's own script and style sheet, the same for every event. Every 5 s the script asks
// for the results and takes the new page when they changed; while the station does not
// answer it keeps the last results and shows the notice at the top of the page. The crew
// search marks the crew's rows in every column, scrolls to the first and is kept in the
// address's fragment ("#team=12"), without asking the station.
QByteArray live_script();
QByteArray live_style();

// The name of the interface that holds the default route in a routing table in the form of
// /proc/net/route (the lowest metric wins), or empty when there is none.
QString default_route_interface(QByteArrayView route_table);

// One IPv4 address of one network interface.
struct InterfaceAddress {
    QString interface;
    QString ipv4;
    bool loopback = false;
};

// The address the phones are given: the first IPv4 address of the default route's interface,
// else the first address that is not a loopback one, else the first loopback one (this
// computer only), else "127.0.0.1".
QString live_address(const std::vector<InterfaceAddress>& addresses,
                     const QString& default_interface);

// "http://<address>:<port>/".
QString live_url(const QString& address, int port);

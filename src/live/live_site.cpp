/*
 * Turns one state of the event into the five bodies the live server hands out, and works out the
 * address that leads phones to it. live_bodies renders page and JSON from the same ranking, status
 * and change time; the page's script polls the JSON and fetches the page again when that time
 * differs from the one it last saw. The route and address functions stand apart and work on data
 * passed in, from routing table to interface name to address.
 */
#include "live/live_site.h"

#include "db/json_read.h"
#include "ranking/ranking.h"

#include <QList>
#include <QStringList>

namespace {

// Covers <, >, & and the double quote but not the single quote, so an attribute filled through
// this must stand in double quotes, as data-updated does.
QString esc(const QString& text) {
    return text.toHtmlEscaped();
}

double value_of(const json& row) {
    return read_double(row, "value", 0.0);
}

// A column whose `rows` is missing or not an array keeps its heading over an empty list. The first
// column gets the class `main`, which the style sheet shows larger.
void append_column(QString& html, const json& column, bool first) {
    const QString title = read_text(column, "title");
    html += first ? QStringLiteral("<section class=\"col main\">")
                  : QStringLiteral("<section class=\"col\">");
    html += QStringLiteral("<h2>") + esc(title) + QStringLiteral("</h2><ol>");
    const json* rows = member(column, "rows");
    if (rows && rows->is_array()) {
        for (const json& row : *rows) {
            html += QStringLiteral("<li><span class=\"pos\">") +
                    QString::number(read_int(row, "position", 0)) +
                    QStringLiteral("</span><span class=\"team\">") + esc(read_text(row, "team")) +
                    QStringLiteral("</span><span class=\"val\">") +
                    esc(ranking_value_text(title, value_of(row))) + QStringLiteral("</span></li>");
        }
    }
    html += QStringLiteral("</ol></section>");
}

// Builds the whole page here, so it can be read without the script. When `results` is not an
// object there is no event: a notice replaces the band, columns and time.
QByteArray page_of(const json& results, const PublicStatus& status, const QString& updated) {
    const bool event = results.is_object();
    const QString title = event ? read_text(results, "title") : QString();
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"it\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>");
    html += esc(title.isEmpty() ? QStringLiteral("TQ RANKING") : title);
    html += QStringLiteral("</title><link rel=\"stylesheet\" href=\"/app.css\">"
                           "<script src=\"/app.js\" defer></script></head><body>");
    html += QStringLiteral("<main id=\"live\" data-updated=\"") + esc(event ? updated : QString()) +
            QStringLiteral("\">");
    if (!event) {
        html += QStringLiteral("<header><h1>TQ RANKING</h1></header>"
                               "<p class=\"none\">Nessun evento aperto.</p>");
    } else {
        html += QStringLiteral("<header><h1>") + esc(title) + QStringLiteral("</h1>");
        const QString date = read_text(results, "date");
        if (!date.isEmpty())
            html += QStringLiteral("<p class=\"date\">") + esc(date) + QStringLiteral("</p>");
        html += QStringLiteral("</header>");
        if (status.simulation)
            html += QStringLiteral("<p class=\"sim\">SIMULAZIONE</p>");
        html += QStringLiteral("<ul class=\"band\"><li>") + esc(crews_text(status.crews)) +
                QStringLiteral("</li><li>") + esc(trials_completed_text(status.trials_completed)) +
                QStringLiteral("</li><li>") +
                esc(trials_in_progress_text(status.trials_in_progress)) +
                QStringLiteral("</li></ul>");
        html += QStringLiteral("<div class=\"cols\">");
        const json* columns = member(results, "columns");
        if (columns && columns->is_array()) {
            bool first = true;
            for (const json& column : *columns) {
                append_column(html, column, first);
                first = false;
            }
        }
        html += QStringLiteral("</div>");
        // In yyyy-MM-ddTHH:mm:ss the time starts at index 11 and takes 8 characters, so 19 is the
        // shortest text that holds it whole.
        if (updated.size() >= 19)
            html += QStringLiteral("<p class=\"updated\">Aggiornato alle ") +
                    esc(updated.mid(11, 8)) + QStringLiteral("</p>");
    }
    // Present in the markup at all times; the style sheet hides it until the script sets the class
    // `offline` on the html element.
    html += QStringLiteral("<p class=\"offline\">Collegamento con la postazione perso: "
                           "i risultati possono non essere aggiornati.</p>");
    html += QStringLiteral("</main></body></html>\n");
    return html.toUtf8();
}

// Without an event there is no `updated`, which the script reads as an empty text. Closing an
// event therefore counts as a change and brings the notice page.
QByteArray results_body(const json& results, const PublicStatus& status, const QString& updated) {
    if (!results.is_object())
        return QByteArrayLiteral("{\"event\":null}");
    json body = results;
    body["updated"] = ustr(updated);
    body["crews"] = status.crews;
    body["simulation"] = status.simulation;
    // The indent of -1 keeps the JSON on one line. With `replace`, invalid UTF-8 becomes U+FFFD;
    // the default handler would throw instead.
    return QByteArray::fromStdString(body.dump(-1, ' ', false, json::error_handler_t::replace));
}

} // namespace

LiveBodies live_bodies(const json& results, const QByteArray& results_csv,
                       const PublicStatus& status, const QString& updated) {
    LiveBodies bodies;
    // Page and JSON must carry the same `updated`: if they differed, a freshly loaded page would
    // fetch itself again at its first poll.
    bodies.page = page_of(results, status, updated);
    bodies.script = live_script();
    bodies.style = live_style();
    bodies.results_json = results_body(results, status, updated);
    bodies.results_csv = results.is_object() ? results_csv : QByteArray();
    return bodies;
}

// `seen` moves on only after the page has been fetched, so a failed fetch is tried again at the
// next poll. The next poll is timed once the last has ended, in success or failure, so polls do
// not overlap and a lost station keeps being asked.
QByteArray live_script() {
    // Every 5 s the script asks for the results; when they changed it fetches the page and
    // puts its new content in place of the old. The station renders and escapes every text;
    // the script never builds markup from data.
    static const QByteArray script = QByteArrayLiteral(R"JS("use strict";
(function () {
  var PERIOD_MS = 5000;
  var live = document.getElementById("live");
  var seen = live ? live.getAttribute("data-updated") : "";
  function offline(on) {
    document.documentElement.classList.toggle("offline", on);
  }
  function replace(html) {
    var next = new DOMParser().parseFromString(html, "text/html");
    var fresh = next.getElementById("live");
    var current = document.getElementById("live");
    if (!fresh || !current) return;
    current.replaceWith(document.adoptNode(fresh));
    document.title = next.title;
  }
  function poll() {
    fetch("/results.json", { cache: "no-store" })
      .then(function (r) { if (!r.ok) throw new Error(r.status); return r.json(); })
      .then(function (data) {
        offline(false);
        var updated = data && typeof data.updated === "string" ? data.updated : "";
        if (updated === seen) return;
        return fetch("/", { cache: "no-store" })
          .then(function (r) { if (!r.ok) throw new Error(r.status); return r.text(); })
          .then(function (html) { replace(html); seen = updated; });
      })
      .catch(function () { offline(true); })
      .then(function () { setTimeout(poll, PERIOD_MS); });
  }
  setTimeout(poll, PERIOD_MS);
})();
)JS");
    return script;
}

// Class names must match those page_of and append_column write. Below 900 px the columns stack;
// from there the grid has six tracks, the first slightly wider, and a seventh column would start a
// new row. A long team name is cut so that its value stays whole.
QByteArray live_style() {
    static const QByteArray style = QByteArrayLiteral(R"CSS(
*{box-sizing:border-box}
html{background:#111;color:#fff;font-family:Arial,Helvetica,sans-serif;-webkit-text-size-adjust:100%}
body{margin:0;padding:12px}
header{display:flex;flex-wrap:wrap;align-items:baseline;gap:4px 16px}
h1{margin:0;font-size:1.5rem;font-family:"Arial Black",Arial,sans-serif;overflow-wrap:anywhere}
.date{margin:0;color:#e6e6e6;font-size:1.1rem}
.none{font-size:1.2rem;color:#e6e6e6}
.sim{margin:8px 0;padding:6px 10px;background:#ff3b30;color:#fff;font-weight:bold;text-align:center;letter-spacing:.2em}
.band{list-style:none;margin:10px 0;padding:0;display:flex;flex-wrap:wrap;gap:6px 18px;color:#e6e6e6;font-size:1rem}
.cols{display:grid;grid-template-columns:1fr;gap:14px}
@media (min-width:900px){.cols{grid-template-columns:11fr 10fr 10fr 10fr 10fr 10fr}}
.col{background:#111;border:1px solid #333;min-width:0}
h2{margin:0;padding:8px 12px;font-family:"Arial Black",Arial,sans-serif;font-size:1.1rem;color:#e6e6e6;border-bottom:1px solid #333}
.main h2{font-size:1.4rem;color:#1db954}
ol{list-style:none;margin:0;padding:0}
li{display:flex;align-items:center;gap:12px;padding:6px 12px;border-bottom:1px solid #222;font-size:1.15rem}
.main li{font-size:1.5rem;padding:8px 12px}
.pos{flex:0 0 2.2em;color:#e6e6e6;font-family:"Arial Black",Arial,sans-serif}
.team{flex:1 1 auto;min-width:0;color:#1db954;overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
.val{flex:0 0 auto;color:#ff3b30;font-variant-numeric:tabular-nums}
.updated{color:#888;font-size:.9rem}
.offline{display:none;margin:10px 0;padding:6px 10px;border:1px solid #ff3b30;color:#ff3b30}
html.offline .offline{display:block}
)CSS");
    return style;
}

// Keeps the best default route while going through the rows. With eth0 at metric 100 and wlan0 at
// 600 the result is eth0 in either order; of equal metrics the first row wins.
QString default_route_interface(QByteArrayView route_table) {
    QString best;
    long long best_metric = -1;
    const QList<QByteArray> lines = QByteArray(route_table.data(), route_table.size()).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        // Too short to hold a metric, like the empty piece after the last line break.
        if (fields.size() < 7)
            continue;
        bool ok_dest = false, ok_flags = false, ok_metric = false, ok_mask = true;
        // Destination, flags and mask are hexadecimal; the metric is decimal.
        const qulonglong destination = fields[1].toULongLong(&ok_dest, 16);
        const qulonglong flags = fields[3].toULongLong(&ok_flags, 16);
        const long long metric = fields[6].toLongLong(&ok_metric);
        if (fields.size() >= 8)
            ok_mask = fields[7].toULongLong(&ok_mask, 16) == 0 && ok_mask;
        // A default route: destination 0.0.0.0/0, up (RTF_UP 0x1).
        if (!ok_dest || !ok_flags || !ok_metric || !ok_mask || destination != 0 || !(flags & 1))
            continue;
        // -1 means no route yet, so that a metric of 0 can still be chosen.
        if (best_metric < 0 || metric < best_metric) {
            best = QString::fromUtf8(fields[0]);
            best_metric = metric;
        }
    }
    return best;
}

// Within each choice the order of the list decides. For lo, wlan0, eth0 with eth0 as the default
// the result is eth0's address; with an empty default it is wlan0's.
QString live_address(const std::vector<InterfaceAddress>& addresses,
                     const QString& default_interface) {
    if (!default_interface.isEmpty())
        for (const InterfaceAddress& a : addresses)
            if (a.interface == default_interface && !a.loopback)
                return a.ipv4;
    for (const InterfaceAddress& a : addresses)
        if (!a.loopback)
            return a.ipv4;
    if (!addresses.empty())
        return addresses.front().ipv4;
    return QStringLiteral("127.0.0.1");
}

QString live_url(const QString& address, int port) {
    return QStringLiteral("http://%1:%2/").arg(address).arg(port);
}

/*
 * Turns an event's results into the bytes the live server hands out, and picks the address and URL
 * at which the station can be reached. live_bodies makes the whole set in one call, while
 * LiveBodiesBuild spreads the same work over three step() calls and uses up its inputs on the way;
 * both rely on page_of and results_body. The page and the JSON carry the same `updated` stamp, and
 * the script polls the small comparison on the JSON and fetches the page again only when the stamp
 * has changed. Ids and class names therefore tie together page_of, append_column, the script and
 * the style sheet, and have to change in all of them at once.
 */
#include "live/live_site.h"

#include "db/json_read.h"
#include "export/results.h"
#include "ranking/ranking.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

namespace {

// toHtmlEscaped() replaces <, >, & and the double quote but leaves the single quote alone, so an
// attribute filled through this function must stay in double quotes.
QString esc(const QString& text) {
    return text.toHtmlEscaped();
}

double value_of(const json& row) {
    return read_double(row, "value", 0.0);
}

// Adds one ranking as a titled list. The script's mark() finds a crew by comparing the whole text
// of each "team" span with the typed number and highlights the span's parent, so the span must be
// a direct child of the <li> and hold nothing but the team, not even a space.
void append_column(QString& html, const json& column, bool first) {
    const QString title = read_text(column, "title");
    // The results name each column by its title; a title of none of the six shows whole
    // numbers, as every column but FinalScore does.
    const RankingColumnId id = ranking_column_titled(title).value_or(RankingColumnId::Trial);
    // The "main" class gives the first column its larger type in live_style().
    html += first ? QStringLiteral("<section class=\"col main\">")
                  : QStringLiteral("<section class=\"col\">");
    html += QStringLiteral("<h2>") + esc(title) + QStringLiteral("</h2><ol>");
    // A column whose rows are absent or not an array still shows its title, above an empty list.
    const json* rows = member(column, "rows");
    if (rows && rows->is_array()) {
        for (const json& row : *rows) {
            html += QStringLiteral("<li><span class=\"pos\">") +
                    QString::number(read_int(row, "position", 0)) +
                    QStringLiteral("</span><span class=\"team\">") + esc(read_text(row, "team")) +
                    QStringLiteral("</span><span class=\"val\">") +
                    esc(ranking_value_text(id, value_of(row))) + QStringLiteral("</span></li>");
        }
    }
    html += QStringLiteral("</ol></section>");
}

// Builds the complete page, readable without the script. Everything that changes with the results
// goes inside <main id="live">, because the script swaps only that element and the document title;
// anything placed outside it stays as it was when the page was first loaded.
QByteArray page_of(const json& results, const PublicStatus& status, const QString& updated,
                   const LiveTexts& texts) {
    // Anything but a JSON object, null included, counts as no open event; results_body and the CSV
    // apply the same test, so all three bodies agree.
    const bool event = results.is_object();
    const QString title = event ? read_text(results, "title") : QString();
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"") + esc(texts.lang) +
        QStringLiteral("\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>");
    html += esc(title.isEmpty() ? QStringLiteral("TQ RANKING") : title);
    html += QStringLiteral("</title><link rel=\"stylesheet\" href=\"/app.css\">"
                           "<link rel=\"icon\" href=\"/favicon.ico\">"
                           "<script src=\"/app.js\" defer></script></head><body>");
    // Outside the results, which the script replaces: the notice and the search box stay,
    // at the top of the screen however far the results are scrolled.
    html += QStringLiteral("<div class=\"bar\"><p id=\"lost\" class=\"lost\" role=\"status\" "
                           "hidden data-text=\"") +
            esc(texts.connection_lost) + QStringLiteral("\"></p>");
    // The form names no action: the script catches the submit event and searches in the page it
    // already has.
    html += QStringLiteral("<form id=\"find\" class=\"find\" role=\"search\">"
                           "<input id=\"crew\" type=\"search\" inputmode=\"numeric\" "
                           "autocomplete=\"off\" placeholder=\"") +
            esc(texts.find_crew) + QStringLiteral("\" aria-label=\"") + esc(texts.find_crew) +
            QStringLiteral("\"></form></div>");
    // Without an event the stamp is empty. That matches what the script makes of {"event":null},
    // which has no `updated` text, so an idle page is not fetched again at each poll.
    html += QStringLiteral("<main id=\"live\" data-updated=\"") + esc(event ? updated : QString()) +
            QStringLiteral("\">");
    if (!event) {
        html += QStringLiteral("<header><h1>TQ RANKING</h1></header><p class=\"none\">") +
                esc(texts.no_event) + QStringLiteral("</p>");
    } else {
        html += QStringLiteral("<header><h1>") + esc(title) + QStringLiteral("</h1>");
        const QString date = read_text(results, "date");
        if (!date.isEmpty())
            html += QStringLiteral("<p class=\"date\">") + esc(date) + QStringLiteral("</p>");
        html += QStringLiteral("</header>");
        if (status.simulation)
            html += QStringLiteral("<p class=\"sim\">") + esc(texts.simulation) +
                    QStringLiteral("</p>");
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
        // Expects a stamp laid out as yyyy-MM-ddTHH:mm:ss: the time is the 8 characters from index
        // 11 to 18, hence at least 19 in all. A shorter stamp leaves the line out rather than
        // showing a piece of a time.
        if (updated.size() >= 19)
            html += QStringLiteral("<p class=\"updated\">") + esc(texts.updated_at) + u' ' +
                    esc(updated.mid(11, 8)) + QStringLiteral("</p>");
    }
    html += QStringLiteral("</main></body></html>\n");
    return html.toUtf8();
}

// Takes `results` by value: moved in, the body is made without a copy of the whole ranking.
QByteArray results_body(json results, const PublicStatus& status, const QString& updated) {
    // Returns before the additions below, so this body has no `updated`, `crews` or `simulation`
    // member.
    if (!results.is_object())
        return QByteArrayLiteral("{\"event\":null}");
    json body = std::move(results);
    // These assignments add the members or overwrite ones of the same name already in the results.
    body["updated"] = ustr(updated);
    body["crews"] = status.crews;
    body["simulation"] = status.simulation;
    // An indent of -1 gives compact output on one line. The `replace` handler puts U+FFFD in place
    // of invalid UTF-8; the default handler would throw on it.
    return QByteArray::fromStdString(body.dump(-1, ' ', false, json::error_handler_t::replace));
}

} // namespace

// The texts are looked up with the translators installed at the moment of the call, so after a
// change of language they have to be fetched again and the bodies rebuilt from them.
LiveTexts live_texts() {
    LiveTexts texts;
    texts.no_event = QCoreApplication::translate("LiveTexts", "Nessun evento aperto.");
    texts.simulation = QCoreApplication::translate("LiveTexts", "SIMULAZIONE");
    texts.updated_at = QCoreApplication::translate("LiveTexts", "Aggiornato alle");
    texts.connection_lost =
        QCoreApplication::translate("LiveTexts", "Collegamento perso — ultimo aggiornamento");
    texts.find_crew = QCoreApplication::translate("LiveTexts", "Cerca equipaggio");
    // The third argument is a disambiguation for translators and part of the lookup key: changing
    // it detaches the existing translation.
    texts.lang = QCoreApplication::translate("LiveTexts", "it", "the language code of the page");
    return texts;
}

// Makes the bodies in one go from a CSV that is already written. `results` is only borrowed, so
// results_body works on a copy of it here, unlike in LiveBodiesBuild::step(). The icon is not set
// and stays empty until the caller fills it in.
LiveBodies live_bodies(const json& results, const QByteArray& results_csv,
                       const PublicStatus& status, const QString& updated, const LiveTexts& texts) {
    LiveBodies bodies;
    bodies.page = page_of(results, status, updated, texts);
    bodies.script = live_script();
    bodies.style = live_style();
    bodies.results_json = results_body(results, status, updated);
    // A CSV passed in without an open event is dropped.
    bodies.results_csv = results.is_object() ? results_csv : QByteArray();
    return bodies;
}

// The results and the columns are moved in because step() empties them as it goes.
LiveBodiesBuild::LiveBodiesBuild(json results, RankingSet columns, const PublicStatus& status,
                                 const QString& updated, const LiveTexts& texts)
    : _results(std::move(results)), _columns(std::move(columns)), _status(status),
      _updated(updated), _texts(texts) {}

// Makes one part per call and returns true once the last is done; until then the bodies are
// incomplete. Stop calling after true: `_results` is null by then, and one more call would replace
// the finished JSON with the no-event body.
bool LiveBodiesBuild::step() {
    switch (_made++) {
    case 0:
        _bodies.page = page_of(_results, _status, _updated, _texts);
        _bodies.script = live_script();
        _bodies.style = live_style();
        return false;
    case 1:
        // Must come before the last step, since it still asks `_results` whether there is an
        // event.
        _bodies.results_csv = _results.is_object() ? results_csv_from(_columns) : QByteArray();
        // No later step reads the columns, so their contents need not be held until the build
        // ends.
        _columns.clear();
        return false;
    default:
        // Last because it moves the results away: the page and the CSV test both need them intact.
        _bodies.results_json = results_body(std::move(_results), _status, _updated);
        // A moved-from value has no promised content, so it is set to a definite null.
        _results = json();
        return true;
    }
}

// Wraps a PNG, bytes unchanged, in an icon file holding that single image. Returns empty for input
// that does not start like a PNG or has a size an icon cannot state; an empty icon is answered as
// not found.
QByteArray ico_from_png(QByteArrayView png) {
    // The PNG signature, then the IHDR chunk: its length, its type, width and height.
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    // 33 bytes is the signature (8) plus a whole IHDR chunk: length 4, type 4, data 13, checksum
    // 4. The explicit 16 is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    if (png.size() < 33 || png.first(16) != QByteArrayView(signature, 16))
        return {};
    // PNG stores its numbers with the highest byte first: 00 00 01 00 reads as 256. The quint8
    // cast keeps a byte of 0x80 or more from being sign-extended over the higher bits where char
    // is signed.
    const auto big_endian = [&](qsizetype at) {
        quint32 n = 0;
        for (qsizetype i = 0; i < 4; ++i)
            n = n << 8 | quint8(png[at + i]);
        return n;
    };
    // Width and height follow the 8 + 4 + 4 bytes compared above.
    const quint32 width = big_endian(16), height = big_endian(20);
    // The icon directory has a single byte for each side, so 256 is the largest size it can
    // express.
    if (width == 0 || height == 0 || width > 256 || height > 256)
        return {};
    QByteArray ico;
    // An icon file stores the lowest byte first, the reverse of PNG: the offset 22 written below
    // becomes 16 00 00 00 in hex.
    const auto put16 = [&](quint16 n) { ico += char(n & 0xff), ico += char(n >> 8); };
    const auto put32 = [&](quint32 n) { put16(quint16(n & 0xffff)), put16(quint16(n >> 16)); };
    put16(0);                              // reserved
    put16(1);                              // an icon
    put16(1);                              // one image
    ico += char(width == 256 ? 0 : width); // 0 stands for 256
    ico += char(height == 256 ? 0 : height);
    ico += char(0); // no palette
    ico += char(0);
    put16(1);  // colour planes
    put16(32); // bits per pixel
    put32(quint32(png.size()));
    put32(6 + 16); // the image follows the directory
    ico += png;
    return ico;
}

// Each poll is scheduled only after the previous one has succeeded or failed, so polls do not
// overlap on a slow link. `seen` takes the JSON's stamp only after the page has been fetched and
// replaced: a failed fetch is tried again at the next poll, and a rebuild between the two requests
// merely causes one more fetch. The searched crew is kept in the address fragment, so a reload or
// a shared link finds it again, and mark() runs after each replacement because the new rows arrive
// without the highlight.
QByteArray live_script() {
    // The station renders and escapes every text; the script never builds markup from data
    // and takes the texts it writes from the page.
    static const QByteArray script = QByteArrayLiteral(R"JS("use strict";
(function () {
  var PERIOD_MS = 5000;
  var lost = document.getElementById("lost");
  var crew = document.getElementById("crew");
  var live = document.getElementById("live");
  var seen = live ? live.getAttribute("data-updated") : "";
  var answered = new Date();
  function two(n) { return (n < 10 ? "0" : "") + n; }
  function clock(t) {
    return two(t.getHours()) + ":" + two(t.getMinutes()) + ":" + two(t.getSeconds());
  }
  function connected(on) {
    if (!lost) return;
    if (on) {
      answered = new Date();
      lost.hidden = true;
    } else {
      lost.textContent = lost.getAttribute("data-text") + " " + clock(answered);
      lost.hidden = false;
    }
  }
  // A crew number as the station keys it: leading zeros dropped, "0" when nothing is left.
  function crewKey(text) {
    var t = text.trim();
    if (/^[0-9]+$/.test(t)) t = t.replace(/^0+/, "") || "0";
    return t;
  }
  function mark(scroll) {
    var want = crew ? crewKey(crew.value) : "";
    var first = null;
    var teams = document.querySelectorAll("#live .team");
    for (var i = 0; i < teams.length; i++) {
      var row = teams[i].parentNode;
      var on = want !== "" && teams[i].textContent === want;
      if (on !== row.classList.contains("found")) row.classList.toggle("found", on);
      if (on && !first) first = row;
    }
    if (scroll && first) first.scrollIntoView({ block: "center" });
  }
  function fromFragment() {
    var m = /^#team=(.*)$/.exec(location.hash);
    var wanted = "";
    if (m) {
      try { wanted = decodeURIComponent(m[1]); } catch (e) { wanted = ""; }
    }
    if (crew) crew.value = wanted;
    mark(true);
  }
  function searched() {
    var want = crewKey(crew.value);
    var here = location.pathname + location.search;
    history.replaceState(null, "", want ? here + "#team=" + encodeURIComponent(want) : here);
    mark(true);
  }
  function replace(html) {
    var next = new DOMParser().parseFromString(html, "text/html");
    var fresh = next.getElementById("live");
    var current = document.getElementById("live");
    if (!fresh || !current) return;
    current.replaceWith(document.adoptNode(fresh));
    document.title = next.title;
    mark(false);
  }
  function poll() {
    fetch("/results.json", { cache: "no-store" })
      .then(function (r) { if (!r.ok) throw new Error(r.status); return r.json(); })
      .then(function (data) {
        var updated = data && typeof data.updated === "string" ? data.updated : "";
        if (updated === seen) return;
        return fetch("/", { cache: "no-store" })
          .then(function (r) { if (!r.ok) throw new Error(r.status); return r.text(); })
          .then(function (html) { replace(html); seen = updated; });
      })
      .then(function () { connected(true); }, function () { connected(false); })
      .then(function () { setTimeout(poll, PERIOD_MS); });
  }
  if (crew) {
    crew.addEventListener("input", searched);
    crew.form.addEventListener("submit", function (e) { e.preventDefault(); searched(); });
  }
  window.addEventListener("hashchange", fromFragment);
  fromFragment();
  setTimeout(poll, PERIOD_MS);
})();
)JS");
    return script;
}

// The rules follow the class names written by page_of and append_column, plus "found", which the
// script toggles. The [hidden] rule is !important so that no display setting can reveal the
// connection notice early. The bar's negative margins cancel the body's 12px padding to let it
// span the screen. From 900px the grid has six tracks, the first slightly wider for the main
// column; a different number of columns needs that line changed. The li.found rules name the spans
// too, because each span sets its own colour.
QByteArray live_style() {
    static const QByteArray style = QByteArrayLiteral(R"CSS(
*{box-sizing:border-box}
html{background:#111;color:#fff;font-family:Arial,Helvetica,sans-serif;-webkit-text-size-adjust:100%}
body{margin:0;padding:12px}
[hidden]{display:none!important}
.bar{position:sticky;top:0;z-index:2;margin:-12px -12px 10px;padding:0 12px 8px;background:#111;border-bottom:1px solid #333}
.lost{margin:0 -12px;padding:8px 12px;background:#ff3b30;color:#fff;font-weight:bold;text-align:center}
.find{margin:0;padding-top:8px}
.find input{width:100%;max-width:24em;padding:8px 10px;font-size:1.1rem;border:1px solid #555;border-radius:4px;background:#1d1d1d;color:#fff}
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
li.found{background:#ffd60a;color:#111}
li.found .pos,li.found .team,li.found .val{color:#111;font-weight:bold}
.pos{flex:0 0 2.2em;color:#e6e6e6;font-family:"Arial Black",Arial,sans-serif}
.team{flex:1 1 auto;min-width:0;color:#1db954;overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
.val{flex:0 0 auto;color:#ff3b30;font-variant-numeric:tabular-nums}
.updated{color:#888;font-size:.9rem}
)CSS");
    return style;
}

// Reads a table in the layout of Linux's /proc/net/route and returns the interface of the default
// route with the lowest metric, or an empty string when there is none. The fields used are 0
// interface, 1 destination, 3 flags, 6 metric and 7 mask; destination, flags and mask are
// hexadecimal, the metric decimal.
QString default_route_interface(QByteArrayView route_table) {
    QString best;
    long long best_metric = -1;
    const QList<QByteArray> lines = QByteArray(route_table.data(), route_table.size()).split('\n');
    // Starts at 1 because the first line holds the column headings.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // simplified() turns tabs and padding into single spaces, so the field indexes hold; a
        // blank line gives one field and is skipped below.
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 7)
            continue;
        bool ok_dest = false, ok_flags = false, ok_metric = false, ok_mask = true;
        const qulonglong destination = fields[1].toULongLong(&ok_dest, 16);
        const qulonglong flags = fields[3].toULongLong(&ok_flags, 16);
        const long long metric = fields[6].toLongLong(&ok_metric);
        // A failed conversion also returns 0, which alone would pass for an empty mask, so the
        // flag it has just set is tested as well. A row without a mask field keeps the initial
        // true and is judged by its destination.
        if (fields.size() >= 8)
            ok_mask = fields[7].toULongLong(&ok_mask, 16) == 0 && ok_mask;
        // A default route: destination 0.0.0.0/0, up (RTF_UP 0x1).
        if (!ok_dest || !ok_flags || !ok_metric || !ok_mask || destination != 0 || !(flags & 1))
            continue;
        // -1 means no route found yet. With metrics 600 and then 100 the second wins; on a tie the
        // earlier line stays.
        if (best_metric < 0 || metric < best_metric) {
            best = QString::fromUtf8(fields[0]);
            best_metric = metric;
        }
    }
    return best;
}

// Chooses by falling preference: the default route's interface, the first address that is not
// loopback, the first address of any kind, then the fixed loopback address. The result is thus
// usable in live_url even with an empty list, though a loopback address reaches only this machine.
QString live_address(const std::vector<InterfaceAddress>& addresses,
                     const QString& default_interface) {
    // An interface that is named but has no entry in the list falls through to the next choice.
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

// Expects an IPv4 address or a host name: an IPv6 address would need square brackets before the
// port.
QString live_url(const QString& address, int port) {
    return QStringLiteral("http://%1:%2/").arg(address).arg(port);
}

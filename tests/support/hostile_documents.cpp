/*
 * Produces event files that opening has to refuse, each paired with the exact message expected.
 * All but the empty file start from the bytes of one good event. The edits are made on text
 * because a json value could not hold repeated keys, NaN or bytes after the end. Messages that
 * give a line and column depend on the layout of the fixture and of the crew inserted into it, so
 * changing either shifts those numbers.
 */
#include "support/hostile_documents.h"

#include "support/test_env.h"

namespace tq::test {

// Gives the fixture event a crew by replacing text. Both passages must be spelled in the fixture
// exactly as here, blanks included, because replace leaves the bytes as they are when it finds no
// match.
QByteArray event_with_one_crew() {
    QByteArray bytes = read_all(data_path(QStringLiteral("fresh_event.tqr.json")));
    // The line breaks and indentation inside the raw string count. The "punti_T" line has 15
    // blanks, the key fills columns 16 to 24, and a value starts at 27, so 1e400 ends at column
    // 31, the position its message gives.
    bytes.replace("\"teams\": {},", R"("teams": {
    "7": {
      "meta": {"team": "007", "data": "091125", "ora_P": "080000", "ora_A": "090000",
               "punti_T": 10, "P_skip": 0, "P_extra": 0, "P_CAP": 0, "PSpeed": 0,
               "km_TQ": 100, "AVG": 245},
      "trial": {"states": [0, 0, 0, 0, 0, 0, 0, 0, 0], "points": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
      "scanned_at": "2025-11-09T08:10:00"
    }
  },)");
    // Keeps the stored count in step with the one crew, so that each hostile document is wrong
    // only in what its own entry changes.
    bytes.replace("\"scan_count\": 0", "\"scan_count\": 1");
    return bytes;
}

QList<HostileDocument> hostile_documents() {
    const QByteArray event = event_with_one_crew();
    // Returns a changed copy and leaves `event` intact for the next entry. Only the first match is
    // replaced, so `from` must be long enough to hit the intended place: the first "weight": 0.75
    // belongs to "cap", as the messages say.
    const auto with = [&](const char* from, const QByteArray& to) {
        QByteArray b = event;
        const qsizetype at = b.indexOf(from);
        // Stops at once when the fixture no longer contains the passage, instead of yielding a
        // document that lacks its defect.
        Q_ASSERT(at >= 0);
        return b.replace(at, qsizetype(qstrlen(from)), to);
    };
    const auto repeated = [](const char* key) {
        return QStringLiteral("chiave ripetuta '%1'").arg(QLatin1String(key));
    };
    return {
        // A repeated key at each depth.
        {"teams twice at the top", with("\"scan_count\": 1", "\"scan_count\": 1, \"teams\": {}"),
         repeated("teams")},
        {"scan_closed twice",
         with("\"scan_closed\": false", "\"scan_closed\": true, \"scan_closed\": false"),
         repeated("scan_closed")},
        {"criterion twice in criteria",
         with("\"cap\": {", "\"accuracy\": {\"enabled\": false}, \"cap\": {"),
         repeated("accuracy")},
        {"weight twice in a criterion",
         with("\"weight\": 0.75", "\"weight\": 0.75, \"weight\": 1.75"), repeated("weight")},
        {"allowed_date twice",
         with("\"allowed_date\": \"091125\"",
              "\"allowed_date\": \"091125\", \"allowed_date\": \"\""),
         repeated("allowed_date")},
        {"kd_penalty twice in the setup",
         with("\"kd_penalty\": 1", "\"kd_penalty\": 1, \"kd_penalty\": 9"), repeated("kd_penalty")},
        {"crew twice in teams",
         with("\"scan_count\": 1", "\"scan_count\": 1")
             .replace("\"scanned_at\": \"2025-11-09T08:10:00\"\n    }",
                      "\"scanned_at\": \"2025-11-09T08:10:00\"\n    }, \"7\": {}"),
         repeated("7")},
        {"scanned_at twice in a crew",
         with("\"scanned_at\": \"2025", "\"scanned_at\": \"\", \"scanned_at\": \"2025"),
         repeated("scanned_at")},
        {"punti_T twice in the META record",
         with("\"punti_T\": 10", "\"punti_T\": 10, \"punti_T\": 99"), repeated("punti_T")},
        {"points twice in the trial record", with("\"points\": [", "\"points\": [], \"points\": ["),
         repeated("points")},
        // Bytes after the document.
        {"a NUL after the document", event + QByteArray("\0", 1),
         QStringLiteral(
             "JSON non valido alla riga 65, colonna 2: dati dopo la fine del documento")},
        {"text after the document", event + "\n{}",
         QStringLiteral(
             "JSON non valido alla riga 66, colonna 1: dati dopo la fine del documento")},
        {"a NUL and text after the document", event + QByteArray("\0garbage", 8),
         QStringLiteral(
             "JSON non valido alla riga 65, colonna 2: dati dopo la fine del documento")},
        // Numbers no control comes near.
        {"weight of 1e308", with("\"weight\": 0.75", "\"weight\": 1e308"),
         QStringLiteral("criterio \"cap\": \"weight\" fuori dai limiti (1e+308)")},
        {"weight just beyond a million", with("\"weight\": 0.75", "\"weight\": 1000000.5"),
         QStringLiteral("criterio \"cap\": \"weight\" fuori dai limiti (1000000.5)")},
        {"negative weight beyond a million", with("\"weight\": 0.75", "\"weight\": -2000000"),
         QStringLiteral("criterio \"cap\": \"weight\" fuori dai limiti (-2000000)")},
        {"avg_kmh of -1e308", with("\"avg_kmh\": 24.5", "\"avg_kmh\": -1e308"),
         QStringLiteral("criterio \"regularity\": \"avg_kmh\" fuori dai limiti (-1e+308)")},
        {"scan_count of 1e308", with("\"scan_count\": 1", "\"scan_count\": 1e308"),
         QStringLiteral("\"scan_count\" fuori dai limiti (1e+308)")},
        {"obstacle count of 1e20", with("\"n\": 3", "\"n\": 1e20"),
         QStringLiteral("criterio \"trial\": \"n\" fuori dai limiti (1e+20)")},
        {"attempt points of -1e300", with("100,", "-1e300,"),
         QStringLiteral("\"attempt_points\" fuori dai limiti (-1e+300)")},
        {"trial points of 1e300", with("\"points\": [0,", "\"points\": [1e300,"),
         QStringLiteral("team \"7\": \"points\" fuori dai limiti (1e+300)")},
        {"META number of 1e19", with("\"punti_T\": 10", "\"punti_T\": 1e19"),
         QStringLiteral("team \"7\": \"punti_T\" fuori dai limiti (1e+19)")},
        {"integer beyond 64 bits",
         with("\"scan_count\": 1", "\"scan_count\": 18446744073709551616"),
         QStringLiteral("numero intero fuori dai limiti (18446744073709551616)")},
        {"number beyond the double range", with("\"punti_T\": 10", "\"punti_T\": 1e400"),
         QStringLiteral(
             "JSON non valido alla riga 55, colonna 31: numero non rappresentabile (1e400)")},
        {"NaN", with("\"weight\": 0.75", "\"weight\": NaN"),
         QStringLiteral("JSON non valido alla riga 11, colonna 17: valore non riconosciuto")},
        {"Infinity", with("\"avg_kmh\": 24.5", "\"avg_kmh\": Infinity"),
         QStringLiteral("JSON non valido alla riga 20, colonna 18: valore non riconosciuto")},
        // Text that is not JSON, in words.
        {"ill-formed UTF-8", with("Raduno", "Rad\xC3\x28uno"),
         QStringLiteral("JSON non valido alla riga 3, colonna 23: sequenza UTF-8 non valida")},
        {"cut in the middle", event.left(300),
         QStringLiteral("JSON non valido alla riga 18, colonna 14: il file finisce prima della "
                        "fine del documento")},
        {"empty file", QByteArray(),
         QStringLiteral("JSON non valido alla riga 1, colonna 1: il file è vuoto")},
        {"missing comma", with("\"version\": 1,", "\"version\": 1"),
         QStringLiteral("JSON non valido alla riga 3, colonna 15: struttura non valida (manca una "
                        "virgola, un due punti o una parentesi)")},
    };
}

} // namespace tq::test

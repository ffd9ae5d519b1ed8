#pragma once

#include "db/event_db.h"
#include "db/outcome.h"
#include "export/results.h"

#include <QByteArray>
#include <QString>

// The results as an Excel workbook, and the one writer of every export format. Apart from the
// core: it links libxlsxwriter, which the core does not.

// The workbook: a sheet "Risultati" with the table of `results_csv` (numbers as numbers,
// FinalScore to two decimals, team numbers as text, the header bold and frozen), one sheet per
// ranking column as RANKING shows it (position, team, value) and a sheet "Evento" with the
// title, the date and the criteria with their weights. Texts are written as strings, never as
// formulas.
Outcome<QByteArray> results_workbook(const json& doc);

// Writes the results of `doc` in `format` to `path`, atomically. Fails with the cause.
Outcome<void> write_results_file(const QString& path, const json& doc, ResultsFormat format);

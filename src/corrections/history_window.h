#pragma once

#include "db/event_journal.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLineEdit;
class QTableWidget;
class QPrinter;

// "historyWindow": the journal of the open event, one row an entry (time, action in words,
// crew, what changed in words, reason), filtered by a crew typed in its box; "Stampa…" writes
// the rows shown as a PDF sheet and "Esporta CSV…" as CSV.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    explicit HistoryWindow(QWidget* parent = nullptr);

    // The journal at `journal` read again (none: an empty history).
    void show_journal(const QString& journal);
    // The rows the filter lets through.
    std::vector<HistoryRow> shown_rows() const;

    // Draws `rows` as the history sheet on `printer` (A4, the sheets' look).
    static void draw_sheet(QPrinter* printer, const QString& title,
                           const std::vector<HistoryRow>& rows);

private:
    void _fill();
    void _print();
    void _export_csv();

    QString _journal;
    std::vector<HistoryRow> _rows;
    QLineEdit* _filter = nullptr;
    QTableWidget* _table = nullptr;
};

#pragma once

#include "db/event_journal.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QPrinter;

// "historyWindow": the journal of the open event, one row an entry (time, action in words,
// crew, what changed in words, reason), filtered by a crew typed in its box; "Stampa…" writes
// the rows shown as a PDF sheet and "Esporta CSV…" as CSV. The table and the sheet are in the
// interface's language, the CSV in the words as written, the same in every language.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    explicit HistoryWindow(QWidget* parent = nullptr);

    // The journal at `journal` read again (none: an empty history).
    void show_journal(const QString& journal);
    // The rows the filter lets through, in the interface's language or as written.
    std::vector<HistoryRow> shown_rows(HistoryWords words = HistoryWords::shown) const;

    // Draws `rows` as the history sheet on `printer` (A4, the sheets' look).
    static void draw_sheet(QPrinter* printer, const QString& title,
                           const std::vector<HistoryRow>& rows);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _set_texts();
    void _fill();
    void _print();
    void _export_csv();

    QString _journal;
    std::vector<HistoryRow> _rows;        // in the interface's language
    std::vector<HistoryRow> _source_rows; // as written
    std::vector<json> _entries;
    QLineEdit* _filter = nullptr;
    QTableWidget* _table = nullptr;
    QPushButton* _print_button = nullptr;
    QPushButton* _csv_button = nullptr;
};

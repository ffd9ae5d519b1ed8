#pragma once

#include "ui/translated_texts.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;

// The band between the menu bar and the tabs: logo, title and byline, the event's title and
// date fields, and the crew counter.
class Header : public QWidget {
    Q_OBJECT
public:
    explicit Header(QWidget* parent = nullptr);

    // Draws the logo at the window's scale: the picture follows the height of its label.
    void set_scale(double factor);
    // The crew counter: `count` with at least three digits.
    void show_counter(int count);

    QLabel* logo = nullptr;
    QLineEdit* counter = nullptr;     // "000" at start
    QLineEdit* event_title = nullptr; // free text
    QLineEdit* event_date = nullptr;  // DD/MM/YY through the mask "99/99/99"
    QLabel* save_status = nullptr;    // "saveStatus": the state of the event file
    QLabel* live_mark = nullptr;      // "liveMark": "LIVE" while the results are served

protected:
    void changeEvent(QEvent* event) override;

private:
    TranslatedTexts _texts{"Header"};
    QPixmap _logo_picture; // as read, before scaling
};

// Where the program's own files live: the folder of the executable.
QString program_files_dir();

// The program file `name` (the logo) for an executable in `program_dir`: beside it if there,
// otherwise in the installed data folder (share/tq-ranking/ next to bin/); empty when absent
// from both.
QString find_program_file(const QString& program_dir, const QString& name);

/*
 * Builds the strip at the top of the main window and finds the program's own files on disk. The
 * constructor looks up the logo through the file helpers, keeps the picture unscaled and draws it
 * once at full size; later calls to set_scale redraw it from that copy. Captions that depend on
 * the language are registered in _texts as they are created, and a language change event makes
 * _texts set them again. The counter, the event fields and the two status labels are public
 * members, so other code reads and sets them directly.
 */
#include "app/header.h"

#include "app/version.h"
#include "ui/station_names.h"
#include "ui/style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

QString program_files_dir() {
    return QCoreApplication::applicationDirPath();
}

// The folder of the executable is tried first, so a file there wins over an installed one of the
// same name. A directory called `name` does not count as a match.
QString find_program_file(const QString& program_dir, const QString& name) {
    const QDir beside(program_dir);
    const QDir installed(beside.filePath(QString::fromLatin1(DATA_DIR_FROM_BIN)));
    for (const QDir& dir : {beside, installed}) {
        const QString path = QDir::cleanPath(dir.filePath(name));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// The widgets and inner layouts are created without a parent; they become children of the header,
// which then deletes them, once their layouts are joined to the one built on `this` at the end.
Header::Header(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("header"));

    auto* left = new QHBoxLayout;
    logo = new QLabel;
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFixedHeight(52);
    const QString logo_path =
        find_program_file(program_files_dir(), QStringLiteral("TQ Ranking.png"));
    if (!logo_path.isEmpty())
        _logo_picture = QPixmap(logo_path);
    // Must come after the picture is loaded, since set_scale does nothing without one. The label
    // then stays blank but keeps its fixed height.
    set_scale(1.0);
    left->addWidget(logo);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* app_title = new QLabel(QString::fromLatin1(APP_TITLE));
    app_title->setObjectName(QStringLiteral("appTitle"));
    auto* byline = new QLabel;
    _texts.set(byline, BYLINE);
    byline->setObjectName(QStringLiteral("byline"));
    titles->addWidget(app_title);
    titles->addWidget(byline);
    left->addLayout(titles);
    left->addStretch(1);
    save_status = new QLabel;
    save_status->setObjectName(QStringLiteral("saveStatus"));
    save_status->setTextFormat(Qt::PlainText);
    save_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    save_status->setProperty("failed", false);
    left->addWidget(save_status, 0, Qt::AlignVCenter);
    live_mark = new QLabel;
    _texts.set(live_mark, QT_TR_NOOP("LIVE"));
    live_mark->setObjectName(QStringLiteral("liveMark"));
    live_mark->setTextFormat(Qt::PlainText);
    live_mark->setAlignment(Qt::AlignCenter);
    // The selector matches the object name set above, so the two must change together.
    set_own_style_sheet(live_mark, QStringLiteral("#liveMark { background:#1db954; color:#111;"
                                                  " font: bold 11pt 'Arial'; padding:2px 8px;"
                                                  " border-radius:4px; }"));
    // Hidden explicitly, so showing the header does not bring it up too.
    live_mark->hide();
    left->addWidget(live_mark, 0, Qt::AlignVCenter);

    counter = new QLineEdit(QStringLiteral("000"));
    counter->setReadOnly(true);
    counter->setAlignment(Qt::AlignCenter);
    counter->setFixedSize(96, 52);
    counter->setObjectName(QStringLiteral("counter"));

    event_title = new QLineEdit;
    event_title->setObjectName(QStringLiteral("eventTitle"));
    event_title->setAlignment(Qt::AlignCenter);
    event_title->setFixedHeight(56);
    _texts.set_placeholder(event_title, QT_TR_NOOP("TITLE"));
    event_title->setProperty("required", true);

    auto* date_block = new QVBoxLayout;
    date_block->setSpacing(4);
    auto* date_label = new QLabel;
    _texts.set(date_label, QT_TR_NOOP("DATE"));
    date_label->setObjectName(QStringLiteral("trialLabel"));
    date_label->setAlignment(Qt::AlignCenter);
    event_date = new QLineEdit;
    event_date->setObjectName(QStringLiteral("eventDate"));
    event_date->setAlignment(Qt::AlignCenter);
    event_date->setFixedWidth(160);
    // The mask checks digits, not the calendar: 31/02/24 is accepted. An empty field reads as
    // "//", not as an empty string.
    event_date->setInputMask(QStringLiteral("99/99/99"));
    _texts.set_placeholder(event_date, QT_TR_NOOP("DD/MM/YY"));
    event_date->setProperty("required", true);
    date_block->addWidget(date_label, 0, Qt::AlignHCenter);
    date_block->addWidget(event_date, 0, Qt::AlignHCenter);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(counter, 0, Qt::AlignRight);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(date_block);
    top->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 0);
    layout->addLayout(top);
    layout->addWidget(event_title);
}

// Factors above 1 do not enlarge the logo: 0.75 gives 36 pixels, 1.5 still 48. The floor of 1
// keeps a tiny factor from rounding to 0, which would yield a null picture. Scaling from the
// stored original avoids blur building up over repeated calls.
void Header::set_scale(double factor) {
    if (_logo_picture.isNull())
        return;
    // 48 of the label's 52 pixels at the full-size look.
    const int height = std::max(1, int(std::lround(48 * std::min(factor, 1.0))));
    logo->setPixmap(_logo_picture.scaledToHeight(height, Qt::SmoothTransformation));
}

// Pads with zeros but never cuts: 7 shows as "007", 1234 as "1234".
void Header::show_counter(int count) {
    counter->setText(QStringLiteral("%1").arg(count, 3, 10, QChar(u'0')));
}

void Header::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _texts.retranslate();
}

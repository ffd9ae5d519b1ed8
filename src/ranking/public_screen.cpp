/*
 * Shows the ranking in a window of its own that hands the keyboard back: an idle title while there
 * is no event, else a band with clock and status above the ranking columns. Each RankingBlockView
 * paints only the rows that fit it whole and signals every new layout. PublicScreen holds one
 * shared block number, which a timer moves on and each column wraps to its own number of blocks. A
 * resize yields a single scale for fonts, margins and row delegates, after which the columns are
 * laid out again. Hiding the window stops both timers and showing it starts them again.
 */
#include "ranking/public_screen.h"

#include "ranking/ranking.h"
#include "ranking/ranking_delegate.h"
#include "ui/station_names.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int DEFAULT_PAGE_SECONDS = 12;

// The look of a text of the screen at scale 1 (a 1920 x 1080 screen).
struct TextLook {
    const char* family;
    double point_size;
    int weight;
    const char* colour;
};

constexpr TextLook IDLE_LOOK{"Arial Black", 72, QFont::Black, "#39ff14"};
constexpr TextLook TITLE_LOOK{"Arial Black", 28, QFont::Black, "#e6e6e6"};
constexpr TextLook DATE_LOOK{"Arial", 22, QFont::Normal, "#bbbbbb"};
constexpr TextLook CLOCK_LOOK{"Arial Black", 28, QFont::Black, "#ffffff"};
constexpr TextLook SIM_LOOK{"Arial Black", 22, QFont::Black, "#000000"};
constexpr TextLook STATUS_LOOK{"Arial", 20, QFont::Bold, "#bfffbf"};
// As the RANKING tab's column titles.
constexpr TextLook HEADER_LOOK{"Arial Black", 18, QFont::Black, "#e6e6e6"};

// Changes only the text colour of the palette, so a background set elsewhere, such as the
// simulation band's, is kept. The size is held at 1 point or more, because Qt refuses a font size
// of zero or less.
void dress(QLabel* label, const TextLook& look, double scale) {
    QFont font(QLatin1String(look.family));
    font.setPointSizeF(std::max(1.0, look.point_size * scale));
    font.setWeight(QFont::Weight(look.weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(QLatin1String(look.colour)));
    label->setPalette(palette);
}

// Plain text, so that a title holding < or & is shown as typed and not read as markup.
QLabel* plain_label(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

int scaled(int pixels, double scale) {
    return int(std::lround(pixels * scale));
}

} // namespace

RankingBlockView::RankingBlockView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the widget before painting, so paintEvent() must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RankingBlockView::set_model(QAbstractItemModel* model) {
    _model = model;
    _watch_model();
    _relayout();
}

void RankingBlockView::set_delegate(QAbstractItemDelegate* delegate) {
    if (_delegate)
        disconnect(_delegate, nullptr, this, nullptr);
    _delegate = delegate;
    if (_delegate)
        connect(_delegate, &QAbstractItemDelegate::sizeHintChanged, this, [this] { _relayout(); });
    _relayout();
}

void RankingBlockView::_watch_model() {
    for (const QMetaObject::Connection& link : std::as_const(_model_links))
        disconnect(link);
    _model_links.clear();
    if (!_model)
        return;
    const auto relayout = [this] { _relayout(); };
    // Changes that can alter the number or order of rows work out the block again; changed data
    // only needs a repaint, as the block covers the same rows.
    _model_links << connect(_model, &QAbstractItemModel::modelReset, this, relayout)
                 << connect(_model, &QAbstractItemModel::rowsInserted, this, relayout)
                 << connect(_model, &QAbstractItemModel::rowsRemoved, this, relayout)
                 << connect(_model, &QAbstractItemModel::layoutChanged, this, relayout)
                 << connect(_model, &QAbstractItemModel::dataChanged, this, [this] { update(); });
}

int RankingBlockView::row_count() const {
    return _model ? _model->rowCount() : 0;
}

// The first row's height stands for all rows. Without a row there is nothing to measure and the
// result is 0, which rows_that_fit() turns into 0 rows and row_block() into a single empty block.
int RankingBlockView::row_height() const {
    if (!_model || !_delegate || _model->rowCount() == 0)
        return 0;
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.widget = this;
    return _delegate->sizeHint(option, _model->index(0, 0)).height();
}

// A view 302 pixels high with rows of 30 has room for 300 / 30 = 10; at 301 the tenth row would be
// cut, so the result is 9.
int RankingBlockView::rows_that_fit() const {
    // One pixel of frame above and below the rows.
    return whole_rows(height() - 2, row_height());
}

void RankingBlockView::show_block(int block) {
    // Kept as asked, not reduced to the blocks there are now: 2 shows block 0 in a column of two
    // blocks, and block 2 once the column has grown to three.
    _wanted_block = block;
    _relayout();
}

void RankingBlockView::_relayout() {
    _block = row_block(row_count(), rows_that_fit(), _wanted_block);
    update();
    // Sent after _block is set, since listeners read block() from within the signal.
    emit block_laid_out();
}

void RankingBlockView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _relayout();
}

void RankingBlockView::paintEvent(QPaintEvent*) {
    // As a RANKING list: background #111, a frame of 1 px #333.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x11, 0x11, 0x11));
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!_model || !_delegate || _block.rows == 0)
        return;
    const int height = row_height();
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.widget = this;
    option.state |= QStyle::State_Enabled;
    // initFrom() copies the widget's own state, so the mouse over the view would otherwise mark
    // every row.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
    for (int i = 0; i < _block.rows; ++i) {
        option.rect = QRect(1, 1 + i * height, width() - 2, height);
        _delegate->paint(&painter, option, _model->index(_block.first + i, 0));
    }
}

// The screen is a window without a parent; focus_owner is only remembered as the window to
// activate in its place. The idle page goes into the stack before the live one, because
// show_status() and _apply_scale() reach the live page by index 1. The scale is applied near the
// end, as it walks through the widgets and layouts built here.
PublicScreen::PublicScreen(QWidget* focus_owner) : QWidget(nullptr), _focus_owner(focus_owner) {
    setObjectName(QStringLiteral("publicScreen"));
    _texts.set_window_title(this, QT_TR_NOOP("TQ Ranking — public screen"));
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    _stack = new QStackedWidget(this);
    _stack->setFocusPolicy(Qt::NoFocus);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(_stack);

    _idle_title = plain_label(QStringLiteral("publicIdle"), _stack);
    _idle_title->setText(QString::fromLatin1(APP_TITLE));
    _idle_title->setAlignment(Qt::AlignCenter);
    _stack->addWidget(_idle_title);

    auto* live = new QWidget(_stack);
    live->setObjectName(QStringLiteral("publicLive"));
    auto* page = new QVBoxLayout(live);

    // The band above the columns: on the left the title row over the simulation and status
    // bands, in its bottom right corner the corner box.
    _band = new QWidget(live);
    _band->setObjectName(QStringLiteral("publicBand"));
    auto* band_row = new QHBoxLayout(_band);
    band_row->setContentsMargins(0, 0, 0, 0);
    auto* band_left = new QVBoxLayout;
    band_left->setContentsMargins(0, 0, 0, 0);
    band_row->addLayout(band_left, 1);
    auto* top = new QHBoxLayout;
    _title = plain_label(QStringLiteral("publicTitle"), _band);
    // The text's own width is ignored, so a long title is cut off instead of forcing the window
    // wider.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _date = plain_label(QStringLiteral("publicDate"), _band);
    _clock = plain_label(QStringLiteral("publicClock"), _band);
    top->addWidget(_title, 1);
    top->addWidget(_date, 0, Qt::AlignVCenter);
    top->addWidget(_clock, 0, Qt::AlignVCenter);
    band_left->addLayout(top);
    _corner = new QWidget(_band);
    _corner->setObjectName(QStringLiteral("publicCorner"));
    auto* corner_box = new QHBoxLayout(_corner);
    corner_box->setContentsMargins(0, 0, 0, 0);
    band_row->addWidget(_corner, 0, Qt::AlignRight | Qt::AlignBottom);
    page->addWidget(_band);

    _sim_band = plain_label(QStringLiteral("publicSim"), _band);
    _texts.set(_sim_band, QT_TR_NOOP("SIMULAZIONE"));
    _sim_band->setAlignment(Qt::AlignCenter);
    _sim_band->setAutoFillBackground(true);
    QPalette sim_palette = _sim_band->palette();
    sim_palette.setColor(QPalette::Window, QColor(0xff, 0x9f, 0x0a));
    _sim_band->setPalette(sim_palette);
    _sim_band->hide();
    band_left->addWidget(_sim_band);

    _status_band = new QWidget(_band);
    _status_band->setObjectName(QStringLiteral("publicStatus"));
    _status_band->setAutoFillBackground(true);
    QPalette band_palette = _status_band->palette();
    band_palette.setColor(QPalette::Window, QColor(0x1a, 0x1a, 0x1a));
    _status_band->setPalette(band_palette);
    auto* band = new QHBoxLayout(_status_band);
    _crews = plain_label(QStringLiteral("publicCrews"), _status_band);
    _trials_completed = plain_label(QStringLiteral("publicTrialsCompleted"), _status_band);
    _trials_in_progress = plain_label(QStringLiteral("publicTrialsInProgress"), _status_band);
    for (QLabel* label : {_crews, _trials_completed, _trials_in_progress})
        band->addWidget(label, 1, Qt::AlignCenter);
    // The block in view, "2/3", while the columns take more than one block.
    _page_label = plain_label(QStringLiteral("publicPage"), _status_band);
    band->addWidget(_page_label, 0, Qt::AlignRight | Qt::AlignVCenter);
    // The status band takes whatever height the corner's code asks of the band.
    band_left->addWidget(_status_band, 1);

    _columns = new QHBoxLayout;
    for (const RankingColumnId id : RANKING_COLUMN_IDS) {
        auto* column = new QVBoxLayout;
        QLabel* header = plain_label(QStringLiteral("publicHdr"), live);
        header->setText(ranking_column_title(id));
        header->setAlignment(Qt::AlignCenter);
        auto* view = new RankingBlockView(live);
        view->setObjectName(QStringLiteral("publicList"));
        // The view, as parent, owns the delegate. row_delegate() casts back to this type, so no
        // other kind may be set on these views.
        view->set_delegate(new RankingRowDelegate(_scale, view));
        // Connected after set_delegate(), whose layout signal therefore goes unheard. The slot
        // only rewrites the label; calling show_block() from it would lay the view out and send
        // the signal again without end.
        connect(view, &RankingBlockView::block_laid_out, this, [this] {
            if (_page_label)
                _show_page_label();
        });
        column->addWidget(header);
        column->addWidget(view, 1);
        _columns->addLayout(column, id == RankingColumnId::FinalScore ? 11 : 10);
        views.insert(id, view);
        hdrs.insert(id, header);
    }
    page->addLayout(_columns, 1);
    _stack->addWidget(live);
    _stack->setCurrentWidget(_idle_title);

    _page_timer = new QTimer(this);
    _page_timer->setInterval(DEFAULT_PAGE_SECONDS * 1000);
    connect(_page_timer, &QTimer::timeout, this, [this] { _page_step(); });
    _clock_timer = new QTimer(this);
    _clock_timer->setSingleShot(true);
    connect(_clock_timer, &QTimer::timeout, this, [this] { _tick_clock(); });

    _apply_scale();
    _tick_clock();
}

// A size of 1280 x 1024 gives min(0.948, 0.667) = 0.667, so the width decides. An empty size gives
// 1 rather than a scale of 0.
double PublicScreen::scale_for(QSize size) {
    // At 1920 x 1080 the rows are the RANKING tab's; a smaller or narrower screen shrinks them
    // so that the six columns keep their values whole.
    if (size.isEmpty())
        return 1.0;
    return std::min(size.height() / 1080.0, size.width() / 1920.0);
}

void PublicScreen::show_on(QScreen* display, bool full_screen) {
    // An ordinary window already on this display is left alone, so a place and size given to it by
    // hand survive. Full screen goes on, to take the display's geometry afresh.
    const bool shown_so = isVisible() && screen() == display &&
                          bool(windowFlags() & Qt::FramelessWindowHint) == full_screen;
    if (shown_so && !full_screen)
        return;
    if (!shown_so && testAttribute(Qt::WA_WState_Created)) {
        // Shown another way, the window is a new one. The old one is taken down and the
        // window manager withdraws it in its own time; a window mapped again before it has
        // finished would get back what it had (full screen, its place) or lose what it is
        // given now, whichever comes last.
        hide();
        destroy();
    }
    setWindowFlag(Qt::FramelessWindowHint, full_screen);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setScreen(display);
    if (full_screen) {
        setGeometry(display->geometry());
        // Not showFullScreen(), which would also ask for the keyboard.
        setWindowState(Qt::WindowFullScreen);
    } else {
        const QRect area = display->availableGeometry();
        QRect frame(QPoint(0, 0), area.size() * 2 / 3);
        frame.moveCenter(area.center());
        setWindowState(Qt::WindowNoState);
        setGeometry(frame);
    }
    show();
}

QHBoxLayout* PublicScreen::corner_layout() const {
    return static_cast<QHBoxLayout*>(_corner->layout());
}

int PublicScreen::corner_module_px(double scale) {
    return std::max(4, int(std::floor(4 * scale)));
}

int PublicScreen::corner_code_side() const {
    return CORNER_CODE_MODULES * corner_module_px(_scale);
}

void PublicScreen::show_status(const PublicStatus& status) {
    _status = status;
    if (!status.event) {
        _stack->setCurrentWidget(_idle_title);
        return;
    }
    _title->setText(status.title);
    _date->setText(status.date);
    _date->setVisible(!status.date.isEmpty());
    _sim_band->setVisible(status.simulation);
    _crews->setText(crews_text(status.crews));
    _trials_completed->setText(trials_completed_text(status.trials_completed));
    _trials_in_progress->setText(trials_in_progress_text(status.trials_in_progress));
    _stack->setCurrentIndex(1);
}

void PublicScreen::set_column_model(RankingColumnId column, QAbstractItemModel* model) {
    if (RankingBlockView* view = views.value(column))
        view->set_model(model);
}

RankingRowDelegate* PublicScreen::row_delegate(RankingColumnId column) const {
    const RankingBlockView* view = views.value(column);
    return view ? static_cast<RankingRowDelegate*>(view->delegate()) : nullptr;
}

void PublicScreen::set_page_interval(int seconds) {
    // At least one second, since an interval of 0 would make the timer fire without pause.
    // page_interval() returns the value after this limit.
    _page_timer->setInterval(std::max(1, seconds) * 1000);
}

int PublicScreen::page_interval() const {
    return _page_timer->interval() / 1000;
}

// Steps through the blocks of the longest column: with 3, 1 and 2 blocks _block runs 0, 1, 2, 0.
// If the longest shrinks from 5 blocks to 2 while _block is 4, the next step gives 5 % 2 = 1, in
// range again.
void PublicScreen::_page_step() {
    int blocks = 1;
    for (RankingBlockView* view : std::as_const(views))
        blocks = std::max(blocks, view->block().blocks);
    _block = (_block + 1) % blocks;
    _show_block_everywhere();
}

void PublicScreen::_show_block_everywhere() {
    for (RankingBlockView* view : std::as_const(views))
        view->show_block(_block);
    _show_page_label();
}

void PublicScreen::_show_page_label() {
    // The columns page in step; the longest one tells how many blocks there are.
    RowBlock shown;
    for (const RankingBlockView* view : std::as_const(views))
        if (view->block().blocks > shown.blocks)
            shown = view->block();
    // Taken from the shared number, because this also runs while the views are moved one after
    // another and the longest may not have moved yet. With _block 2 and three blocks the label is
    // 3/3; with one block it is empty.
    shown.block = shown.blocks > 1 ? _block % shown.blocks : 0;
    _page_label->setText(block_label(shown));
}

void PublicScreen::_tick_clock() {
    const QTime now = QTime::currentTime();
    _clock->setText(now.toString(QStringLiteral("HH:mm")));
    // The next tick just after the minute turns.
    const int into_minute = now.second() * 1000 + now.msec();
    // At 45.5 seconds into the minute the wait is 60000 - 45500 + 50 = 14550 ms. The extra 50
    // keeps a timer that fires a little early from reading the old minute.
    _clock_timer->start(60000 - into_minute + 50);
}

void PublicScreen::_apply_scale() {
    const double s = _scale;
    // The rows as on RANKING, at this screen's size.
    for (auto view = views.cbegin(); view != views.cend(); ++view)
        row_delegate(view.key())->set_scale(s);
    dress(_idle_title, IDLE_LOOK, s);
    dress(_title, TITLE_LOOK, s);
    dress(_date, DATE_LOOK, s);
    dress(_clock, CLOCK_LOOK, s);
    dress(_sim_band, SIM_LOOK, s);
    for (QLabel* label : {_crews, _trials_completed, _trials_in_progress, _page_label})
        dress(label, STATUS_LOOK, s);
    for (QLabel* header : std::as_const(hdrs))
        dress(header, HEADER_LOOK, s);
    auto* page = static_cast<QVBoxLayout*>(_stack->widget(1)->layout());
    page->setContentsMargins(scaled(24, s), scaled(16, s), scaled(24, s), scaled(24, s));
    page->setSpacing(scaled(12, s));
    _status_band->layout()->setContentsMargins(scaled(16, s), scaled(8, s), scaled(16, s),
                                               scaled(8, s));
    _sim_band->setContentsMargins(0, scaled(6, s), 0, scaled(6, s));
    _columns->setSpacing(scaled(16, s));
    for (int i = 0; i < _columns->count(); ++i)
        if (auto* column = qobject_cast<QVBoxLayout*>(_columns->itemAt(i)->layout()))
            column->setSpacing(scaled(8, s));
    auto* band_row = static_cast<QHBoxLayout*>(_band->layout());
    band_row->setSpacing(scaled(16, s));
    // Item 0 is the left column and, within it, item 0 the title row, by the order in which the
    // constructor adds them; adding anything ahead of them would break these casts.
    auto* band_left = static_cast<QVBoxLayout*>(band_row->itemAt(0)->layout());
    band_left->setSpacing(scaled(12, s));
    static_cast<QHBoxLayout*>(band_left->itemAt(0)->layout())->setSpacing(scaled(24, s));
    // Reserved whether the corner shows a code or not.
    _band->setMinimumHeight(corner_code_side());
    emit scale_changed(s);
}

void PublicScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const double s = scale_for(size());
    // Widening a window from 1920 x 1080 to 2400 x 1080 leaves min(1, 1.25) at 1: nothing to
    // scale, and the views lay themselves out on their own resize.
    if (std::abs(s - _scale) < 1e-9)
        return;
    _scale = s;
    _apply_scale();
    for (RankingBlockView* view : std::as_const(views))
        view->show_block(_block);
    _show_page_label();
}

void PublicScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // hideEvent() stopped the clock, so the time is set at once and the timer armed again. Paging
    // goes on from the block last shown, with a full interval.
    _tick_clock();
    _page_timer->start();
}

void PublicScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _page_timer->stop();
    _clock_timer->stop();
}

// The focus goes back from the event loop, after this activation event has been dealt with. On a
// language change the texts held by _texts are renewed first, then the status is shown again,
// because show_status() puts its counts into words.
bool PublicScreen::event(QEvent* event) {
    // A window manager that activates the window all the same (a click on its frame, a
    // keyboard switch) gets the main window back at once.
    if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] { _hand_focus_back(); });
    if (event->type() == QEvent::LanguageChange) {
        _texts.retranslate();
        if (_status)
            show_status(*_status);
    }
    return QWidget::event(event);
}

void PublicScreen::mousePressEvent(QMouseEvent* event) {
    event->accept();
    _hand_focus_back();
}

void PublicScreen::_hand_focus_back() {
    if (_focus_owner && _focus_owner->isVisible())
        _focus_owner->activateWindow();
}

// hide() sends no close event, so show_on() can take the window down without this signal; a close
// event that was refused does not send it either.
void PublicScreen::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed_by_operator();
}

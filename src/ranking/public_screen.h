#pragma once

#include "ranking/paging.h"
#include "ranking/public_status.h"
#include "ranking/ranking.h"
#include "ui/translated_texts.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QScreen;
class QStackedWidget;
class QTimer;
class RankingRowDelegate;

// One column of the public screen: the rows of one block of a ranking column model, painted by
// the ranking's row delegate. It shows whole rows only, as many as fit its height, starting at
// the block's first row; nothing is drawn for rows out of the block.
class RankingBlockView : public QWidget {
    Q_OBJECT
public:
    explicit RankingBlockView(QWidget* parent = nullptr);

    // The column model shown (one row per ranking row) and the delegate that paints a row.
    void set_model(QAbstractItemModel* model);
    void set_delegate(QAbstractItemDelegate* delegate);
    QAbstractItemModel* model() const { return _model; }
    QAbstractItemDelegate* delegate() const { return _delegate; }

    // Rows of the model; rows that fit the view's height whole.
    int row_count() const;
    int rows_that_fit() const;
    // Shows block `block` of the column (it wraps around).
    void show_block(int block);
    const RowBlock& block() const { return _block; }
    // The height of one row as the delegate paints it; 0 while the model is empty.
    int row_height() const;

signals:
    // The block shown was laid out again (new rows, another size, another block).
    void block_laid_out();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _watch_model();
    void _relayout();

    QPointer<QAbstractItemModel> _model;
    QPointer<QAbstractItemDelegate> _delegate;
    QList<QMetaObject::Connection> _model_links;
    int _wanted_block = 0;
    RowBlock _block;
};

// The public screen: a window of its own for a second display, showing the live ranking and
// the state of the event. It never takes the keyboard: it is shown without activation, does
// not accept the focus, and a click on it hands the focus back to `focus_owner` (the main
// window). Closing it by the window's own means reports `closed_by_operator`.
class PublicScreen : public QWidget {
    Q_OBJECT
public:
    explicit PublicScreen(QWidget* focus_owner);

    // The event's title, date, counters and simulation band; without an event only the
    // station's name.
    void show_status(const PublicStatus& status);

    // The model of the column (the RANKING tab's own), painted here by the ranking's row
    // delegate at this screen's scale, one for each column.
    void set_column_model(RankingColumnId column, QAbstractItemModel* model);
    RankingRowDelegate* row_delegate(RankingColumnId column) const;

    // Seconds between two blocks of a column too long for the screen.
    void set_page_interval(int seconds);
    int page_interval() const;

    // The next block in every column, all in step; after the last block, the first again.
    void _page_step();
    int _page() const { return _block; }
    // Shows the time now (HH:MM) and sets the clock's next tick at the turn of the minute.
    void _tick_clock();

    // Shows the window on `display`: full screen and frameless there, or a framed window of
    // two thirds of it, centred, that the operator can drag elsewhere. Shown again the same
    // way, a framed window stays where the operator put it.
    void show_on(QScreen* display, bool full_screen);

    // The size factor of the screen's looks, from its height against 1080 pixels.
    double scale() const { return _scale; }
    static double scale_for(QSize size);

    // A box in the bottom right corner of the band above the columns, empty, for anything
    // else the public should see (such as a code to read the results on a phone). Widgets are
    // added to its layout. The band is always as tall as a QR code of `corner_code_side()`
    // pixels, whether the box shows anything or not, so that nothing shown there moves the
    // columns.
    QWidget* corner() const { return _corner; }
    QHBoxLayout* corner_layout() const;
    // The side of the largest QR code the corner holds, quiet zone included: 37 modules (the
    // code of any http://<IPv4 address>:<port>/ at error correction level M) of
    // `corner_module_px()` pixels.
    int corner_code_side() const;
    // Pixels per module of the corner's code: 4 up to 1080 lines, more on larger screens.
    static int corner_module_px(double scale);
    static constexpr int CORNER_CODE_MODULES = 37;

    QMap<RankingColumnId, RankingBlockView*> views;
    QMap<RankingColumnId, QLabel*> hdrs;

signals:
    void closed_by_operator();
    // The size factor changed: what is added to the corner follows it.
    void scale_changed(double scale);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _hand_focus_back();
    void _apply_scale();
    void _show_block_everywhere();
    void _show_page_label();

    QPointer<QWidget> _focus_owner;
    QStackedWidget* _stack = nullptr;
    QLabel* _idle_title = nullptr; // "TQ RANKING", without an event
    QLabel* _title = nullptr;
    QLabel* _date = nullptr;
    QLabel* _clock = nullptr;
    QWidget* _corner = nullptr;
    QLabel* _sim_band = nullptr;
    QLabel* _crews = nullptr;
    QLabel* _trials_completed = nullptr;
    QLabel* _trials_in_progress = nullptr;
    QLabel* _page_label = nullptr; // "publicPage": the block in view
    QWidget* _status_band = nullptr;
    TranslatedTexts _texts{"PublicScreen"};
    std::optional<PublicStatus> _status; // shown last, to show again in another language
    QWidget* _band =
        nullptr; // "publicBand": the title row, the simulation and status bands, the corner
    QHBoxLayout* _columns = nullptr;
    QTimer* _page_timer = nullptr;
    QTimer* _clock_timer = nullptr;
    int _block = 0;
    double _scale = 1.0;
};

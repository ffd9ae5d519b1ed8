/*
 * Shows one line at a time in a strip whose position follows the tab widget's layout events. Each
 * line passes through show_line, which may drop it, and otherwise sets its colour and timer and
 * forgets the earlier compose function. show_composed_line then stores its own, from which
 * changeEvent makes the text again in the new language.
 */
#include "app/banner.h"

#include "ui/widget_helpers.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

Banner::Banner(QTabWidget* tabs) : QLabel(tabs), _tabs(tabs) {
    setObjectName(QStringLiteral("scanBanner"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    hide();
    _hide_timer.setSingleShot(true);
    _hide_timer.setInterval(SHOWN_MS);
    connect(&_hide_timer, &QTimer::timeout, this, [this] { clear_line(); });
    // No layout manages the banner, so the tab widget, its page stack and its tab bar are all
    // watched: a change in any of them can move the gap.
    tabs->installEventFilter(this);
    if (auto* pages = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        pages->installEventFilter(this);
    tabs->tabBar()->installEventFilter(this);
}

bool Banner::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        _place();
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

void Banner::_place() {
    if (!_tabs)
        return;
    // QRect::bottom() is the last row inside, hence the + 1: a tab bar 40 high at 0 gives top 40,
    // and pages starting at 64 leave a strip of 24.
    const int top = _tabs->tabBar()->geometry().bottom() + 1;
    const QWidget* pages = _tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const int bottom = pages ? pages->geometry().top() : top;
    setGeometry(0, top, _tabs->width(), std::max(0, bottom - top));
}

bool Banner::show_composed_line(BannerKind kind, std::function<QString()> compose) {
    if (!show_line(kind, compose()))
        return false;
    // Stored only after show_line, which clears _compose. A dropped notice returns earlier and
    // leaves the refusal's own function in place.
    _compose = std::move(compose);
    return true;
}

void Banner::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !_compose)
        return;
    const QString text = _compose();
    setText(text);
    setToolTip(text);
    update();
}

bool Banner::show_line(BannerKind kind, const QString& text) {
    if (kind == BannerKind::notice && refusal_shown())
        return false;
    _compose = nullptr;
    _kind = kind;
    setText(text);
    setToolTip(text);
    const QString outcome = kind == BannerKind::refused  ? QStringLiteral("refused")
                            : kind == BannerKind::notice ? QStringLiteral("notice")
                                                         : QStringLiteral("ok");
    // A style sheet rule on a property is not applied again when the property changes, so the
    // widget is repolished, but only when the outcome differs.
    if (property("outcome").toString() != outcome) {
        setProperty("outcome", outcome);
        repolish(this);
    }
    if (kind == BannerKind::refused) {
        // A timer still running from a green line would otherwise take the refusal down.
        _hide_timer.stop();
        QApplication::beep();
    } else {
        _hide_timer.start();
    }
    _place();
    show();
    raise();
    update();
    return true;
}

void Banner::clear_line() {
    _hide_timer.stop();
    _compose = nullptr;
    hide();
}

void Banner::mousePressEvent(QMouseEvent* event) {
    event->accept();
    clear_line();
}

void Banner::paintEvent(QPaintEvent* event) {
    // The frame and background as the sheet draws them; the text on one line, cut with an
    // ellipsis where the strip is too narrow (the whole text is in the tool tip).
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QRect area = contentsRect();
    painter.drawText(area, Qt::AlignCenter,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
}

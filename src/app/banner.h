#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QTabWidget;

// What a line of the banner reports, which decides its colour and how long it stays.
enum class BannerKind {
    accepted, // green, 3 s; replaces an accepted line or a notice, and a refusal
    refused,  // red, until the next accepted line, a click, New or a good Open; with a beep
    notice,   // green, 3 s; never replaces a refusal (dropped while one is up)
};

// "scanBanner": one line in the strip kept for it between the tab bar and the page, the same
// on every tab. Its place is reserved whether it shows something or not, so it never covers
// a control and nothing moves when it appears. A click hides it.
class Banner : public QLabel {
    Q_OBJECT
public:
    static constexpr int SHOWN_MS = 3000;
    // Lies in `tabs`, in the strip between its tab bar and its pages (the pane's top
    // padding in the style sheet), following the strip as the window is laid out.
    explicit Banner(QTabWidget* tabs);

    // Shows `text` as `kind`; false when it was dropped (a notice while a refusal is up).
    bool show_line(BannerKind kind, const QString& text);
    // The same with the text `compose` makes, made again at each change of language while it
    // is shown (a line made from the station's own words and the event's values).
    bool show_composed_line(BannerKind kind, std::function<QString()> compose);
    // Takes down whatever is shown.
    void clear_line();

    // What is shown now; only meaningful while visible.
    BannerKind kind() const { return _kind; }
    bool refusal_shown() const { return isVisible() && _kind == BannerKind::refused; }
    // The timer that takes down a green line.
    const QTimer& hide_timer() const { return _hide_timer; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _place();

    QPointer<QTabWidget> _tabs;
    BannerKind _kind = BannerKind::accepted;
    QTimer _hide_timer;
    std::function<QString()> _compose; // of the line shown, when it was composed
};

#include "ui/style.h"

#include "ui/widget_helpers.h"

#include <QApplication>
#include <QFont>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cmath>

// Rules are grouped by page. Qt resolves them with the usual cascade (object names, then
// property and state conditions, then class names, later rules winning ties), so the order
// inside a group matters where two rules of equal weight meet: `:disabled` after `:checked`
// on SIM, `[active]` after `:hover` on the ranking headers.
//
// Labels on the pages that carry no look of their own (the TRIAL rows' numbers and points,
// the running total) take the window's text colour at a size readable from across the
// room; without it they would be drawn in the platform's black on the black window. The
// message boxes' texts are raised to the size of the instruction texts, beside their 18pt
// buttons, and their details (the criteria summary to confirm) show whole without
// scrolling; the locked weights keep a readable grey.
//
// The spin boxes' arrow buttons are drawn by the sheet, with their arrows as pictures: left to
// the platform's style, an arrow is left out once the window's scale makes its button narrow.
//
// Sizes in a sheet measure the content box, so an obstacle-name field's minimum height of
// 34px makes it 48px high in all; its maximum is held to the same, or a row that fixed the
// field at 34px would lay it out for 34px and show it cut.
//
// The banner's strip is the tab pane's top padding, which the tab widget's least size leaves
// out: the window's least height is measured with it added.
//
// "Arial Black" has one heavy face; the rules that name it also ask for weight 900 so that a
// substitute family shows its boldest face instead of its regular one.
namespace {

// Where a widget keeps its own sheet as written for the full-size look, and where the window
// keeps its scale.
constexpr char FULL_SIZE_SHEET[] = "tqFullSizeSheet";
constexpr char UI_SCALE[] = "tqUiScale";

} // namespace

QString station_style_sheet() {
    return QStringLiteral(R"(
QWidget#root { background: #000; color: #BFFFBF; }

QTabWidget::pane { border: none; padding-top: %1px; }
QTabBar::tab {
    background: #2b2b2b; color: #bbb; margin-right: 4px; padding: 14px 0px;
    min-height: 56px; font: 16pt "Arial";
}
QTabBar::tab:selected { background: #1db954; color: #000; }

QWidget#header { background: #000; }
QLabel#appTitle { color: #39ff14; font-family: "Arial Black"; font-size: 28pt; font-weight: 900; }
QLabel#byline { color: #ff4dff; font: 12pt "Arial"; }
QLineEdit#eventTitle {
    background: #111; color: #e6e6e6; border: 2px solid #333; padding: 10px 14px;
    font: 22pt "Arial";
}
QLineEdit#eventTitle[required="true"] { border: 2px solid #c44; }
QLineEdit#eventDate {
    background: #111; color: #e6e6e6; border: 2px solid #333; padding: 6px 10px;
    font: 12pt "Arial";
}
QLineEdit#eventDate[required="true"] { border: 2px solid #c44; }
QLineEdit#counter {
    background: #fff; color: #000; border: 2px solid #222; border-radius: 6px;
    font: bold 22pt "Arial";
}
QLabel:disabled { color: #777; }
QLabel#saveStatus { color: #9fdf9f; font: bold 13pt "Arial"; padding: 4px 10px; }
QLabel#saveStatus[failed="true"] { color: #fff; background: #d0021b; border-radius: 6px; }
QLabel#saveStatus[warning="true"] { color: #1a1a1a; background: #f5a623; border-radius: 6px; }
QLabel#trialLabel { color: #ddd; font: 11pt "Arial"; }

MainWindow > QTabWidget QLabel { color: #BFFFBF; font: bold 14pt "Arial"; }
QMessageBox QLabel#qt_msgbox_label, QMessageBox QLabel#qt_msgbox_informativelabel,
QWidget#instructionBox QLabel#instructionText {
    font-size: 14pt;
}
QMessageBox QTextEdit { font-size: 12pt; min-height: 320px; max-height: 320px; }

QPushButton {
    background: #cfcfcf; color: #000; border: none; border-radius: 6px; padding: 14px 20px;
    font-weight: bold; font-size: 18pt;
}
QPushButton#okBtn {
    background: white; color: black; border: none; border-radius: 6px; padding: 14px 20px;
    font: bold 18pt "Arial";
}
QPushButton#okBtn:disabled { background: #e9e9e9; color: #9b9b9b; }
QPushButton#simBtn {
    background: #fcf4ca; color: black; border: none; border-radius: 6px; padding: 14px 20px;
    font: bold 18pt "Arial";
}
QPushButton#simBtn:checked { background: #ffd400; }
QPushButton#simBtn:disabled { background: #b5b5b5; color: #7a7a7a; }
QPushButton#finishBtn { padding: 16px 24px; }
QPushButton#finishBtn:disabled { background: #3a3a3a; color: #777; }
QWidget#card QPushButton#toggleBtn {
    background: #3a3a3a; color: #e6e6e6; border: 1px solid #4a4a4a; border-radius: 8px;
    padding: 14px 20px; font-weight: bold; font-size: 18pt;
}
QWidget#card QPushButton#toggleBtn:checked { background: #1db954; color: #000; }
QPushButton#pmBtn {
    background: #1f1f1f; color: #eee; border: 1px solid #3a3a3a; border-radius: 4px;
    padding: 0px; font-weight: bold; font-size: 14pt;
}
QPushButton#trialOkTeamBtn {
    background: #1db954; color: #000; border: none; border-radius: 6px; padding: 14px 20px;
    font-weight: bold; font-size: 18pt;
}
QPushButton#trialOkTeamBtn:disabled { background: #2b2b2b; color: #777; }
QPushButton#trialFinishBtn {
    background: #ff3b30; color: #000; border: 2px solid #772222; border-radius: 8px;
    padding: 10px 20px; font-family: "Arial"; font-size: 20pt; font-weight: 700;
}
QPushButton#trialFinishBtn:disabled { background: #a44; color: #222; }

QPushButton#attemptBtn { border-radius: 4px; }
QPushButton#attemptBtn[role="fail"] { background: #b22; color: #fff; border: 1px solid #444; }
QPushButton#attemptBtn[role="fail"]:checked {
    background: #ff3b30; color: #fff; border: 1px solid #b2241b;
}
QPushButton#attemptBtn[role="fail"]:disabled {
    background: #333; color: #666; border: 1px solid #333;
}
QPushButton#attemptBtn[role="fail"]:checked:disabled {
    background: #ff3b30; color: #fff; border: 1px solid #b2241b;
}
QPushButton#attemptBtn[role="pass"] { background: #1db954; color: #000; border: 1px solid #444; }
QPushButton#attemptBtn[role="pass"]:checked {
    background: #1db954; color: #000; border: 1px solid #128a3e;
}
QPushButton#attemptBtn[role="pass"]:disabled {
    background: #333; color: #666; border: 1px solid #333;
}
QPushButton#attemptBtn[role="pass"]:checked:disabled {
    background: #1db954; color: #000; border: 1px solid #128a3e;
}

QLineEdit#scanInput {
    background: #111; color: #ddd; border: 1px solid #444; padding: 10px; font-size: 12pt;
}
QLineEdit#scanInput:disabled { background: #1a1a1a; color: #666; border: 1px solid #2a2a2a; }
QLineEdit#metaBox {
    background: #111; color: #ddd; border: 1px solid #333; padding: 10px; font-size: 11pt;
}
QLabel#scanBanner {
    font-family: "Arial Black"; font-size: 20pt; font-weight: 900; padding: 0px 12px;
    margin: 3px 24px; border-radius: 6px;
}
QLabel#scanBanner[outcome="ok"], QLabel#scanBanner[outcome="notice"] {
    background: #1db954; color: #000;
}
QLabel#scanBanner[outcome="refused"] { background: #d0021b; color: #fff; }
QLabel#scannedLabel {
    background: #1db954; color: #000; font-family: "Arial Black"; font-size: 36pt;
    font-weight: 900;
}
QLineEdit#obstName {
    background: #fff; color: #000; border: 1px solid #444; border-radius: 6px;
    padding: 6px 16px; min-height: 34px; max-height: 34px; font: bold 15pt "Arial";
}
QLineEdit#obstName:disabled { background: #222; color: #777; }
QLineEdit#trialTeamBox, QLineEdit#trialTotalBox {
    background: #fff; color: #000; border: 2px solid #bbb; border-radius: 6px;
    padding: 8px 12px; font-family: "Arial"; font-size: 28pt; font-weight: 600;
}
QLineEdit#trialTotalBox:read-only { background: #f5f5f5; }
QLabel#trialHint { color: #ff3b30; font: bold 36pt "Arial"; }

QSpinBox {
    background: #fff; color: #000; border: 1px solid #444; border-radius: 6px;
    padding: 6px 16px; min-height: 34px; min-width: 96px; font: bold 15pt "Arial";
}
QSpinBox::up-button, QSpinBox::down-button {
    width: 23px; background: #fff; border-left: 1px solid #bbb;
}
QSpinBox::up-button { border-bottom: 1px solid #bbb; border-top-right-radius: 6px; }
QSpinBox::down-button { border-bottom-right-radius: 6px; }
QSpinBox::up-arrow { image: url(:/tq-ranking/images/spin-up.png); width: 10px; height: 6px; }
QSpinBox::down-arrow { image: url(:/tq-ranking/images/spin-down.png); width: 10px; height: 6px; }
QSpinBox:disabled { background: #222; color: #777; border: 1px solid #333; }
QSpinBox::up-button:disabled, QSpinBox::down-button:disabled {
    background: #222; border-color: #333;
}
QSpinBox::up-arrow:disabled { image: url(:/tq-ranking/images/spin-up-disabled.png); }
QSpinBox::down-arrow:disabled { image: url(:/tq-ranking/images/spin-down-disabled.png); }
QSpinBox#hdrSpin {
    padding: 4px 8px; min-width: 60px; min-height: 30px; font: bold 14pt "Arial";
}
QSpinBox#hdrSpin::up-button, QSpinBox#hdrSpin::down-button { width: 0px; height: 0px; }
QSpinBox#hdrSpin:disabled { background: #222; color: #777; border: 1px solid #333; }
QDoubleSpinBox {
    background: #d5ffd5; border: 1px solid #0a0; padding: 4px 6px; border-radius: 4px;
    font-size: 12pt;
}
QDoubleSpinBox:disabled { color: #666; }

QLabel#rkHdr { color: #e6e6e6; font-family: "Arial Black"; font-size: 18pt; font-weight: 900; }
QLabel#rkHdr:hover { color: #fff; }
QLabel#rkHdr[active="true"] { color: #1db954; }
QListView#rkList { background: #111; color: #fff; border: 1px solid #333; font: 24pt "Arial"; }
QListView#rkList::item { padding: 10px 6px; }
QLabel#rkPage { color: #bbb; font: bold 14pt "Arial"; }
)")
        .arg(BANNER_STRIP_PX);
}

void install_font_substitutes() {
    if (!QFont::substitutes(QStringLiteral("Arial Black")).isEmpty())
        return;
    // Liberation Sans and Mono share Arial's and Courier New's metrics, so layouts measured
    // with the originals hold. Nothing free matches Arial Black; bold Liberation Sans is the
    // nearest in shape and never wider, so no title is cut.
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                QStringLiteral("DejaVu Sans Mono")});
    // Text that names no face (menus, plain labels, spin boxes, dialogs, rules that give only a
    // size) is in Arial too. Left to the platform it is fontconfig's "sans-serif", which on a
    // machine with only the station's fonts installed is Liberation Mono.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    // Without a class name this also drops the faces the platform gives menus, message boxes
    // and item views.
    QApplication::setFont(font);
}

double ui_scale_for(int available_height) {
    if (available_height <= 0)
        return 1.0;
    return std::min(1.0, available_height / 1080.0);
}

double fit_ui_factor(double first, int room, const std::function<int(double)>& height_at,
                     int tries) {
    double factor = first;
    int needed = height_at(factor);
    const double first_factor = factor;
    const int first_needed = needed;
    double below = 0.5; // how far under the room a step along the line aims, in pixels
    bool along_line = false;
    for (int step = 1; step < tries && needed > room && needed > 0; ++step) {
        // Rounded sizes make the height climb in steps: a step along the line that stopped
        // short by some pixels is taken as the line's error there, and the next aims lower.
        if (along_line)
            below += needed - room;
        double next = factor * room / needed;
        const double slope = (first_needed - needed) / (first_factor - factor);
        along_line = factor < first_factor && slope > 0;
        if (along_line)
            next = factor - (needed - room + below) / slope;
        // Always down, and never more than halfway at once.
        factor = std::clamp(next, factor / 2, factor * 0.999);
        needed = height_at(factor);
    }
    return factor;
}

QString scaled_style_sheet(const QString& sheet, double factor) {
    if (factor >= 1.0)
        return sheet;
    static const QRegularExpression length(QStringLiteral("(\\d+(?:\\.\\d+)?)(px|pt)\\b"));
    QString scaled;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : length.globalMatch(sheet)) {
        scaled += sheet.mid(at, m.capturedStart() - at);
        const double value = m.captured(1).toDouble() * factor;
        if (m.captured(2) == u"px") {
            // A line or gap that was there stays at least one pixel.
            const long px = value > 0 && value < 1 ? 1 : std::lround(value);
            scaled += QString::number(px) + QStringLiteral("px");
        } else {
            scaled += QString::number(std::round(value * 10) / 10, 'f', 1) + QStringLiteral("pt");
        }
        at = m.capturedEnd();
    }
    scaled += sheet.mid(at);
    return scaled;
}

double ui_scale_of(const QWidget* widget) {
    const QVariant scale = widget ? widget->window()->property(UI_SCALE) : QVariant();
    return scale.isValid() ? scale.toDouble() : 1.0;
}

void set_own_style_sheet(QWidget* widget, const QString& sheet) {
    widget->setProperty(FULL_SIZE_SHEET, sheet);
    set_style_sheet_once(widget, scaled_style_sheet(sheet, ui_scale_of(widget)));
}

void set_ui_scale_mark(QWidget* window, double factor) {
    window->setProperty(UI_SCALE, factor);
}

void apply_scaled_style_sheets(QWidget* window, double factor) {
    window->setStyleSheet(scaled_style_sheet(station_style_sheet(), factor));
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QVariant own = widget->property(FULL_SIZE_SHEET);
        if (own.isValid() && widget->window() == window)
            set_style_sheet_once(widget, scaled_style_sheet(own.toString(), factor));
    }
}

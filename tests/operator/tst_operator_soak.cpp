// A seeded operator session on a real X server: every action is a real key or button event
// typed or clicked through the X server (xdotool), never a call into the window. After every
// step the session checks what it did against its own record of it.

#include "app/main_window.h"
#include "criteria/criteria.h"
#include "db/atomic_save.h"
#include "db/event_journal.h"
#include "db/json_read.h"
#include "help/instructions.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"
#include "support/x_server.h"
#include "trial/trial_page.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// The step table: what an operator (and a scanner) does at the station, with its weight.
enum Step {
    scan_new,
    scan_duplicate,
    scan_wrong_date,
    scan_bad_line,
    hand_keys,
    click_control,
    change_tab,
    trial_enter,
    trial_attempt,
    trial_ok_team,
    open_dialog,
    help_keys,
    public_screen_key,
    corrections_escape,
    corrections_void_undo,
    corrections_admit,
    STEP_KINDS
};
constexpr std::array<int, STEP_KINDS> WEIGHTS{18, 5, 4, 4, 14, 8, 7, 6, 9, 4, 3, 3, 2, 4, 2, 2};
constexpr std::array<const char*, STEP_KINDS> STEP_NAMES{"scan new crew",
                                                         "scan duplicate",
                                                         "scan wrong date",
                                                         "scan short or garbled line",
                                                         "keys by hand",
                                                         "click a control",
                                                         "change tab",
                                                         "TRIAL: enter a crew",
                                                         "TRIAL: attempt",
                                                         "TRIAL: OK TEAM",
                                                         "dialog",
                                                         "F1 / Ctrl+F1",
                                                         "F11",
                                                         "Corrections: a dialog, Escape",
                                                         "Corrections: void and undo",
                                                         "Corrections: admit"};

// Points of an obstacle as the event's setup gives them (1200, 60, 20; 2 per pole, 3 per
// reverse), written here again so that the check does not lean on the station's own rules.
// The first attempt's 1200 and the first name are more than the TRIAL page's controls can
// show: the event is scored with them as stored all the same.
constexpr std::array<int, 4> PASS_POINTS{0, 1200, 60, 20};
constexpr int KD_POINTS = 2;
constexpr int RV_POINTS = 3;
constexpr int OBSTACLES = 2;

TrialSetup soak_setup() {
    TrialSetup setup;
    setup.attempt_points = {PASS_POINTS[1], PASS_POINTS[2], PASS_POINTS[3]};
    setup.obstacle_names = {QStringLiteral("Guado del Fiume Nord"), QStringLiteral("Tronchi")};
    for (int i = 2; i < 9; ++i)
        setup.obstacle_names << default_obstacle_name(i);
    setup.kd_penalty = KD_POINTS;
    setup.rv_penalty = RV_POINTS;
    setup.n = OBSTACLES;
    return setup;
}
// The pace allowed between two keys of one line: xdotool on a loaded machine pauses now and
// then in the middle of a line, once for more than 150 ms at a load of 16 on 15 cores. A key by
// hand comes well after it.
constexpr int SCANNER_GAP_MS = 250;

QString meta_line(int team, const QString& date = QStringLiteral("091125")) {
    return QStringLiteral("%1,%2,123816,124845,54,0,183,12,0,46,263").arg(team).arg(date);
}

QStringList keysyms(const QString& text) {
    QStringList keys;
    for (QChar c : text)
        keys << (c == u','   ? QStringLiteral("comma")
                 : c == u' ' ? QStringLiteral("space")
                             : QString(c));
    return keys;
}

json parse_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return json();
    return json::parse(file.readAll().toStdString(), nullptr, false);
}

// The rows of the step table never drawn, quoted; empty when every row was.
QString unused_rows(const std::array<int, STEP_KINDS>& used) {
    QStringList unused;
    for (int kind = 0; kind < STEP_KINDS; ++kind)
        if (used[std::size_t(kind)] == 0)
            unused << QStringLiteral("\"%1\"").arg(
                QString::fromLatin1(STEP_NAMES[std::size_t(kind)]));
    return unused.join(QStringLiteral(", "));
}

class Session {
public:
    Session(quint32 seed, QString* failure) : _random(seed), _seed(seed), _failure(failure) {
        QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
        settings.setValue(QStringLiteral("scanner_gap_ms"), SCANNER_GAP_MS);
        // An instruction language, so that F1 shows the pop-up over the work.
        _language = instruction_languages()[_between(0, int(instruction_languages().size()) - 1)];
        settings.setValue(QStringLiteral("instr_lang"), _language);
        settings.sync();
        w = std::make_unique<MainWindow>();
        json criteria = json::object();
        for (const char* key : {"accuracy", "cap", "speed", "regularity"})
            criteria[key] = {{"enabled", true}, {"weight", 1.0}};
        criteria["trial"] = {{"enabled", true}, {"weight", 1.0}, {"n", OBSTACLES}};
        // An event made elsewhere, opened as the station opens a file.
        tq::test::open_event(*w,
                             new_event_document(QStringLiteral("Raduno"), criteria,
                                                QStringLiteral("091125"), soak_setup(),
                                                QStringLiteral("2025-11-09T08:00:00")),
                             _dir.filePath(QStringLiteral("raduno.tqr.json")));
        w->tabs->setCurrentIndex(TAB_CRITERIA);
        _setup = _document() ? _document()->value("trial_setup", json()).dump() : std::string();
        w->showMaximized();
        w->activateWindow();
        // Every dialog that comes up is answered as an operator would: Escape (No, Cancel).
        _dialogs.setInterval(100);
        QObject::connect(&_dialogs, &QTimer::timeout, [this] { _answer_dialog(); });
        _dialogs.start();
    }

    bool ready() { return QTest::qWaitForWindowActive(w.get(), 10000); }

    // Runs `steps` steps, or until `minutes` have passed when given; false on a fault. With
    // `every_row`, a run whose draws never used some row of the step table fails too.
    bool run(int steps, int minutes, bool every_row) {
        QElapsedTimer clock;
        clock.start();
        for (int step = 1; minutes > 0 ? clock.elapsed() < minutes * 60000LL : step <= steps;
             ++step) {
            _step = step;
            const Step kind = _draw();
            ++_used[kind];
            _before = _records();
            _worked.clear();
            const QString done = _do(kind);
            _log << QStringLiteral("%1 %2: %3").arg(step).arg(STEP_NAMES[kind], done);
            if (_log.size() > 20)
                _log.removeFirst();
            if (!_check())
                return false;
        }
        if (every_row && minutes == 0)
            if (const QString unused = unused_rows(_used); !unused.isEmpty())
                return _fail(QStringLiteral("the draws never used %1").arg(unused));
        return true;
    }
    int steps_run() const { return _step; }
    const std::array<int, STEP_KINDS>& used() const { return _used; }

private:
    QTemporaryDir _dir; // outlives the window, which lets go of the event's lock in it
    std::unique_ptr<MainWindow> w;
    QRandomGenerator _random;
    quint32 _seed;
    QString* _failure;
    QString _language;
    QTimer _dialogs;
    int _step = 0;
    std::array<int, STEP_KINDS> _used{};
    QStringList _log;
    // Crew numbers run from 1 to 999 (a META line with a longer one is refused as such).
    static constexpr int LAST_CREW = 999;
    int _next_team = 100;
    std::map<int, bool> _scanned; // crews stored by a scan, and whether OK TEAM closed them
    std::map<std::string, std::string> _before;
    QStringList _worked;            // crews the step may change
    std::string _setup;             // the event's stored TRIAL setup, never changed here
    bool _refusal_up = false;       // a refusal shown and no line accepted since
    QString _expected_refusal;      // the refusal a scan step waits for
    QString _expected_focus;        // the widget the keyboard goes to after the step
    int _expected_crew = 0;         // the crew a scan step waits for
    QPointer<QWidget> _last_dialog; // the last dialog answered
    int _dialogs_seen = 0;          // dialogs answered so far
    bool _auto_answer = true;       // every dialog is answered with Escape
    // The event file and its journal as a step that changes nothing found them; empty: none.
    std::optional<std::pair<QByteArray, QByteArray>> _unchanged;

    int _between(int low, int high) { return int(_random.bounded(low, high + 1)); }

    Step _draw() {
        int total = 0;
        for (int weight : WEIGHTS)
            total += weight;
        int pick = _between(0, total - 1);
        for (int kind = 0; kind < STEP_KINDS; ++kind) {
            if (pick < WEIGHTS[std::size_t(kind)])
                return Step(kind);
            pick -= WEIGHTS[std::size_t(kind)];
        }
        return scan_new;
    }

    bool _xdo(const QStringList& args) { return tq::test::x_server()->xdotool(args); }

    bool _click(QWidget* widget) {
        if (!widget || !widget->isVisible() || !widget->isEnabled())
            return false;
        const QPoint at = widget->mapToGlobal(widget->rect().center());
        return _xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
    }

    void _settle(int ms = 250) { QTest::qWait(ms); }

    // The TRIAL tab, by a click on it, when it is not the current one.
    void _to_trial() {
        if (w->tabs->currentIndex() == TAB_TRIAL)
            return;
        QTabBar* bar = w->tabs->tabBar();
        const QPoint at = bar->mapToGlobal(bar->tabRect(TAB_TRIAL).center());
        _xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
              QStringLiteral("click"), QStringLiteral("1")});
        _settle();
    }

    QString _hand_key() {
        static const QStringList keys = {
            "shift", "Tab", "shift+Tab", "Escape", "Return", "Left",     "Right",  "Up",
            "Down",  "1",   "7",         "a",      "x",      "ctrl+Tab", "ctrl+a", "ctrl+c"};
        return keys[_between(0, int(keys.size()) - 1)];
    }

    // Return, LF, or CR LF, whose LF some scanners send as a second Enter.
    QStringList _line_end() {
        switch (_between(0, 3)) {
        case 0:
            return {QStringLiteral("Return")};
        case 1:
            return {QStringLiteral("Linefeed")};
        default:
            return _cr_lf();
        }
    }
    QStringList _cr_lf() {
        return {QStringLiteral("Return"),
                _between(0, 1) ? QStringLiteral("Return") : QStringLiteral("Linefeed")};
    }

    // One scanned line at 2–5 ms a key, a key by hand 200–500 ms before it now and then.
    void _scan(const QString& line) {
        QStringList args;
        if (_between(0, 1) == 0) {
            // The hand's key goes where the focus is: it may work on the crew in progress.
            _worked << _current_crew();
            args << QStringLiteral("key") << _hand_key() << QStringLiteral("sleep")
                 << QString::number(_between(SCANNER_GAP_MS + 50, 500) / 1000.0);
        }
        args << QStringLiteral("key") << QStringLiteral("--delay")
             << QString::number(_between(2, 5)) << keysyms(line) << _line_end();
        _xdo(args);
    }

    int _stored_crew() {
        QList<int> crews;
        for (const auto& [team, closed] : _scanned)
            crews << team;
        return crews.isEmpty() ? 0 : crews[_between(0, int(crews.size()) - 1)];
    }

    static QByteArray _read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString _journal() const { return journal_path(w->session().path()); }

    // The journal's last entry.
    json _last_entry() const {
        const QList<QByteArray> lines = _read(_journal()).trimmed().split('\n');
        return json::parse(lines.constLast().toStdString(), nullptr, false);
    }

    // The Corrections menu opened by a click on the menu bar and `entry` chosen in it with
    // the arrow keys and Return (a pop-up of the instructions may lie over the menu, never
    // over its keys); false when the menu bar does not show the menu or something covers it.
    bool _choose(const QString& entry) {
        QAction* menu_action = nullptr;
        for (QAction* action : w->menu_bar->actions())
            if (action->text() == QLatin1String("Corrections"))
                menu_action = action;
        if (!menu_action || !w->menu_bar->isVisible() ||
            w->menu_bar->actionGeometry(menu_action).isEmpty())
            return false;
        const QPoint at =
            w->menu_bar->mapToGlobal(w->menu_bar->actionGeometry(menu_action).center());
        if (QApplication::widgetAt(at) != w->menu_bar)
            return false;
        QMenu* menu = menu_action->menu();
        int downs = 0;
        bool found = false;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            ++downs;
            if (action->text() == entry) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
        _xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
              QStringLiteral("click"), QStringLiteral("1")});
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000))
            return false;
        QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")};
        for (int i = 0; i < downs; ++i)
            keys << QStringLiteral("Down");
        _xdo(keys);
        if (!QTest::qWaitFor(
                [&] { return menu->activeAction() && menu->activeAction()->text() == entry; },
                3000)) {
            _xdo({QStringLiteral("key"), QStringLiteral("Escape")});
            return false;
        }
        return _xdo({QStringLiteral("key"), QStringLiteral("Return")});
    }

    // Runs `open` and, once a modal dialog is up, `inside` with it; true when one came and is
    // gone again. Dialogs are not answered by Escape meanwhile.
    bool _through_dialog(const std::function<bool()>& open,
                         const std::function<void(QWidget*)>& inside) {
        _auto_answer = false;
        bool seen = false;
        tq::test::answer_next_modal(
            [&](QWidget* up) {
                seen = true;
                _check_inside_screen(up);
                if (QTest::qWaitForWindowActive(up, 5000))
                    inside(up);
                if (!QTest::qWaitFor([up] { return !up->isVisible(); }, 3000))
                    static_cast<QDialog*>(up)->reject();
            },
            8000);
        const bool opened = open();
        const bool done =
            opened &&
            QTest::qWaitFor([&] { return seen && !QApplication::activeModalWidget(); }, 12000);
        if (!done)
            tq::test::forget_pending_answers();
        _auto_answer = true;
        return done;
    }

    bool _click_list_item(QListWidget* list, int row) {
        const QPoint at =
            list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
        _xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
              QStringLiteral("click"), QStringLiteral("1")});
        return QTest::qWaitFor([list, row] { return list->currentRow() == row; }, 2000);
    }

    // The reason typed into the dialog's field by hand; true once the dialog's OK takes it.
    bool _type_reason(QWidget* dialog, const QString& reason) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("correctionReason"));
        if (!field || !_click(field) ||
            !QTest::qWaitFor([field] { return field->hasFocus(); }, 2000))
            return false;
        _xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                         QString::number(_between(40, 90))}
             << keysyms(reason));
        return QTest::qWaitFor([field, reason] { return field->text() == reason; }, 3000);
    }

    // The focus lies in a field with typing of its own, which Ctrl+Z would undo instead.
    static bool _field_typing_to_undo() {
        QWidget* focus = QApplication::focusWidget();
        auto* edit = qobject_cast<QLineEdit*>(focus);
        // A spin box types into a line edit of its own, which takes Ctrl+Z the same way.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus))
            edit = spin->findChild<QLineEdit*>();
        return edit && edit->isUndoAvailable();
    }

    // Undo last change, by Ctrl+Z or from the menu, asked and answered Yes when it names
    // `crew`; the question's text otherwise.
    QString _undo(const QString& crew) {
        QString asked;
        const bool by_key = _between(0, 1) == 0 && !_field_typing_to_undo();
        const bool done = _through_dialog(
            [&] {
                return by_key ? _xdo({QStringLiteral("key"), QStringLiteral("ctrl+z")})
                              : _choose(QStringLiteral("Undo last change"));
            },
            [&](QWidget* up) {
                auto* box = qobject_cast<QMessageBox*>(up);
                asked = box ? box->text() : up->objectName();
                if (box && box->button(QMessageBox::Yes) &&
                    asked.startsWith(QStringLiteral("Annullare: TEAM %1 ").arg(crew)))
                    _click(box->button(QMessageBox::Yes));
                else
                    _xdo({QStringLiteral("key"), QStringLiteral("Escape")});
            });
        return done ? asked : QStringLiteral("no question (%1)").arg(asked);
    }

    QString _corrections_escape() {
        static const QStringList entries = {
            "Undo last change",    "Reopen crew TRIAL…", "Void crew…", "Admit crew…",
            "Start a new journal", "History…",           "ctrl+h",     "ctrl+z"};
        QString entry = entries[_between(0, int(entries.size()) - 1)];
        // Ctrl+Z in a field with typing of its own undoes that typing, not a change.
        if (entry == QLatin1String("ctrl+z") && _field_typing_to_undo())
            entry = QStringLiteral("Undo last change");
        const QByteArray file = _read(w->session().path());
        const QByteArray journal = _read(_journal());
        const bool history =
            entry.contains(QLatin1String("History")) || entry == QLatin1String("ctrl+h");
        const int seen = _dialogs_seen; // the dialog may come and go while the keys are sent
        const bool opened = entry.startsWith(QLatin1String("ctrl+"))
                                ? _xdo({QStringLiteral("key"), entry})
                                : _choose(entry);
        if (!opened)
            return entry + QStringLiteral(": the menu is not shown");
        if (history) {
            QWidget* window = nullptr;
            if (!QTest::qWaitFor(
                    [&] {
                        window = w->findChild<QWidget*>(QStringLiteral("historyWindow"));
                        return window && window->isActiveWindow();
                    },
                    5000)) {
                _fail(QStringLiteral("%1: the history window did not come").arg(entry));
                return entry;
            }
            _check_inside_screen(window);
            _xdo({QStringLiteral("key"), QStringLiteral("Escape")});
            if (!QTest::qWaitFor([window] { return !window->isVisible(); }, 3000))
                _fail(QStringLiteral("%1: Escape left the history window open").arg(entry));
        } else {
            // The dialog comes, and the answerer dismisses it with Escape.
            if (!QTest::qWaitFor([&] { return _dialogs_seen > seen; }, 5000))
                _fail(
                    QStringLiteral("%1: no dialog came (popup %2, modal %3, active %4)")
                        .arg(entry)
                        .arg(QApplication::activePopupWidget()
                                 ? QApplication::activePopupWidget()->objectName() + "/" +
                                       QApplication::activePopupWidget()->metaObject()->className()
                                 : QStringLiteral("none"))
                        .arg(QApplication::activeModalWidget()
                                 ? QApplication::activeModalWidget()->objectName()
                                 : QStringLiteral("none"))
                        .arg(QApplication::activeWindow()
                                 ? QApplication::activeWindow()->objectName() + "/" +
                                       QApplication::activeWindow()->metaObject()->className()
                                 : QStringLiteral("none")));
            else if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 5000))
                _fail(QStringLiteral("%1: the dialog stayed after Escape").arg(entry));
        }
        _settle(150);
        _unchanged = std::pair{file, journal};
        return entry;
    }

    QString _corrections_void_undo() {
        const QString current = _current_crew();
        const QString reason = QStringLiteral("prova %1").arg(_step);
        QString crew, warned;
        json before;
        const bool done = _through_dialog(
            [&] { return _choose(QStringLiteral("Void crew…")); },
            [&](QWidget* up) {
                auto* list = up->findChild<QListWidget*>(QStringLiteral("correctionCrewList"));
                if (!list) {
                    warned = qobject_cast<QMessageBox*>(up) ? static_cast<QMessageBox*>(up)->text()
                                                            : up->objectName();
                    _xdo({QStringLiteral("key"), QStringLiteral("Escape")});
                    return;
                }
                // One of the first crews of the list (the crew in progress is refused).
                int row = 0;
                while (row < list->count() && list->item(row)->text() == current)
                    ++row;
                if (row >= std::min(list->count(), 3) || !_click_list_item(list, row)) {
                    _xdo({QStringLiteral("key"), QStringLiteral("Escape")});
                    return;
                }
                crew = list->item(row)->text();
                before = w->session().document()->at("teams").at(ustr(crew));
                if (_type_reason(up, reason))
                    _xdo({QStringLiteral("key"), QStringLiteral("Return")});
                else
                    _xdo({QStringLiteral("key"), QStringLiteral("Escape")});
            });
        if (!done)
            return _failed(QStringLiteral("the void dialog did not come and go"));
        if (crew.isEmpty())
            return QStringLiteral("nothing to void %1").arg(warned);
        _worked << crew;
        const std::string key = ustr(crew);
        const json* teams = &w->session().document()->at("teams");
        if (!QTest::qWaitFor([&] { return !teams->contains(key); }, 2000))
            return _failed(QStringLiteral("crew %1 not voided").arg(crew));
        const json voided = _last_entry();
        if (voided.value("action", std::string()) != "void" ||
            voided.value("team", std::string()) != key ||
            voided.value("reason", std::string()) != ustr(reason))
            return _failed(QStringLiteral("void of %1 journaled as %2")
                               .arg(crew, QString::fromStdString(voided.dump())));
        if (!_check_saved(QStringLiteral("void of ") + crew))
            return crew;
        const QString asked = _undo(crew);
        if (!QTest::qWaitFor([&] { return teams->contains(key) && teams->at(key) == before; },
                             2000))
            return _failed(QStringLiteral("crew %1 not back after undo: %2").arg(crew, asked));
        if (_last_entry().value("action", std::string()) != "undo")
            return _failed(QStringLiteral("undo of %1 not journaled").arg(crew));
        return QStringLiteral("%1 voided (%2), undone").arg(crew, reason);
    }

    QString _corrections_admit() {
        if (_next_team > LAST_CREW || _scanned.count(_next_team))
            return QStringLiteral("no crew number free");
        const int team = _next_team++;
        const QString line = meta_line(team, QStringLiteral("101125"));
        const QString reason = QStringLiteral("data errata %1").arg(team);
        bool typed = false;
        _worked << QString::number(team);
        const bool done =
            _through_dialog([&] { return _choose(QStringLiteral("Admit crew…")); },
                            [&](QWidget* up) {
                                auto* meta = up->findChild<QLineEdit*>(QStringLiteral("admitMeta"));
                                if (!meta) {
                                    _xdo({QStringLiteral("key"), QStringLiteral("Escape")});
                                    return;
                                }
                                // The scanner reads the crew's code: its line goes to the META
                                // field.
                                _xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                 QString::number(_between(2, 5))}
                                     << keysyms(line) << _line_end());
                                typed =
                                    QTest::qWaitFor([&] { return meta->text() == line; }, 3000) &&
                                    _type_reason(up, reason);
                                _xdo({QStringLiteral("key"),
                                      typed ? QStringLiteral("Return") : QStringLiteral("Escape")});
                            });
        if (!done || !typed)
            return _failed(QStringLiteral("crew %1: the admit dialog did not take the line and "
                                          "the reason")
                               .arg(team));
        const std::string key = std::to_string(team);
        if (!QTest::qWaitFor([&] { return w->session().document()->at("teams").contains(key); },
                             2000))
            return _failed(QStringLiteral("crew %1 not admitted").arg(team));
        _scanned[team] = false;
        _refusal_up = false;
        const json admitted = _last_entry();
        if (admitted.value("action", std::string()) != "admit" ||
            admitted.value("reason", std::string()) != ustr(reason))
            return _failed(QStringLiteral("admit of %1 journaled as %2")
                               .arg(team)
                               .arg(QString::fromStdString(admitted.dump())));
        return QStringLiteral("%1 admitted").arg(team);
    }

    // The fault recorded; its text is the step's account.
    QString _failed(const QString& what) {
        _fail(what);
        return what;
    }

    // The event file holds the event, and the journal agrees with it.
    bool _check_saved(const QString& after) {
        const json file = parse_file(w->session().path());
        if (file.is_discarded() || file != *w->session().document())
            return _fail(
                QStringLiteral("after %1: the event file differs from the event").arg(after));
        const QString verified = verify_event_journal(w->session().path()).message;
        if (!verified.startsWith(QLatin1String("OK: ")))
            return _fail(QStringLiteral("after %1: %2").arg(after, verified));
        return true;
    }

    QString _do(Step kind) {
        _expected_refusal.clear();
        _expected_focus.clear();
        _expected_crew = 0;
        _unchanged.reset();
        switch (kind) {
        case scan_new: {
            if (_next_team > LAST_CREW)
                _next_team = 1; // the numbers below 100, then every number is taken
            if (_scanned.count(_next_team))
                return QStringLiteral("every crew number taken");
            const int team = _next_team++;
            _expected_crew = team;
            _worked << QString::number(team);
            _scan(meta_line(team));
            return QString::number(team);
        }
        case scan_duplicate: {
            const int team = _stored_crew();
            if (!team)
                return QStringLiteral("none stored yet");
            _expected_refusal = QStringLiteral("TEAM %1 già scansionato").arg(team);
            _scan(meta_line(team));
            return QString::number(team);
        }
        case scan_wrong_date: {
            // Refused for its date, whether the crew is stored or not.
            const int team = (_next_team + 499) % LAST_CREW + 1;
            _expected_refusal =
                QStringLiteral("TEAM %1: DATA NON VALIDA (101125 ≠ 091125) — QR rifiutato")
                    .arg(team);
            _scan(meta_line(team, QStringLiteral("101125")));
            return QString::number(team);
        }
        case scan_bad_line: {
            const bool short_line = _between(0, 1) == 0;
            const QString line = short_line ? QStringLiteral("0010911251238161248450054000001"
                                                             "83001200000004626")
                                            : QStringLiteral("00x0911251238161248450054000001"
                                                             "830012000000046263");
            _expected_refusal = QStringLiteral("ERRORE: ");
            _scan(line);
            return short_line ? QStringLiteral("48 characters") : QStringLiteral("garbled");
        }
        case hand_keys: {
            QStringList args{QStringLiteral("key"), QStringLiteral("--delay"),
                             QString::number(_between(40, 150))};
            const int n = _between(1, 4);
            for (int i = 0; i < n; ++i)
                args << _hand_key();
            _worked << _current_crew();
            _xdo(args);
            _settle(400);
            return args.mid(3).join(QLatin1Char(' '));
        }
        case click_control: {
            const QList<QWidget*> candidates = _controls();
            if (candidates.isEmpty())
                return QStringLiteral("nothing to click");
            QWidget* target = candidates[_between(0, int(candidates.size()) - 1)];
            const QString name = QStringLiteral("%1 %2").arg(
                QString::fromLatin1(target->metaObject()->className()), target->objectName());
            _worked << _current_crew();
            _click(target);
            _settle(400);
            _worked << _current_crew();
            return name;
        }
        case change_tab: {
            const int tab = _between(0, 3);
            if (_between(0, 2) == 0) {
                _xdo({QStringLiteral("key"), QStringLiteral("ctrl+Tab")});
            } else {
                QTabBar* bar = w->tabs->tabBar();
                const QPoint at = bar->mapToGlobal(bar->tabRect(tab).center());
                _xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                      QStringLiteral("click"), QStringLiteral("1")});
            }
            _settle();
            return QString::number(tab);
        }
        case trial_enter: {
            const int team = _stored_crew();
            if (!team || _scanned[team])
                return QStringLiteral("no open crew");
            _to_trial();
            QLineEdit* box = w->page_trial->findChild<QLineEdit*>(QStringLiteral("trialTeamBox"));
            _worked << _current_crew() << QString::number(team);
            _click(box);
            _xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")});
            _xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                             QString::number(_between(80, 150))}
                 << keysyms(QString::number(team)) << QStringLiteral("Return"));
            _settle(400);
            return QString::number(team);
        }
        case trial_attempt: {
            const QString crew = _current_crew();
            if (crew.isEmpty())
                return QStringLiteral("no crew in progress");
            _to_trial();
            _worked << crew;
            const QList<QWidget*> names =
                w->page_trial->findChildren<QWidget*>(QStringLiteral("obstName"));
            const int row = _between(0, OBSTACLES - 1);
            if (row < names.size())
                _click(names[row]);
            _settle(150);
            QList<QAbstractButton*> buttons;
            for (QAbstractButton* button :
                 w->page_trial->findChildren<QAbstractButton*>(QStringLiteral("attemptBtn")))
                if (button->property("row").toInt() == row && button->isVisible() &&
                    button->isEnabled())
                    buttons << button;
            if (buttons.isEmpty())
                return QStringLiteral("row %1 closed").arg(row + 1);
            QAbstractButton* button = buttons[_between(0, int(buttons.size()) - 1)];
            _click(button);
            _settle(300);
            return QStringLiteral("row %1 attempt %2 %3")
                .arg(row + 1)
                .arg(button->property("attempt").toInt())
                .arg(button->property("role").toString());
        }
        case trial_ok_team: {
            const QString crew = _current_crew();
            QWidget* ok = w->page_trial->findChild<QWidget*>(QStringLiteral("trialOkTeamBtn"));
            if (crew.isEmpty() || w->session().trial_finished())
                return QStringLiteral("OK TEAM not offered");
            _to_trial();
            _worked << crew;
            // The rows still open are finished first, one attempt after another.
            const QString rows = _conclude_rows();
            if (!ok->isEnabled())
                return QStringLiteral("%1: OK TEAM not offered after %2").arg(crew, rows);
            _click(ok);
            _settle(300);
            if (!w->_is_team_completed(crew))
                return QStringLiteral("%1: %2, OK TEAM not taken").arg(crew, rows);
            _scanned[crew.toInt()] = true;
            if (w->session().trial_finished())
                return QStringLiteral("%1: %2, OK TEAM").arg(crew, rows);
            return QStringLiteral("%1: %2, OK TEAM, %3").arg(crew, rows, _type_next_crew());
        }
        case open_dialog: {
            static const QStringList keys = {"ctrl+p", "ctrl+shift+e", "ctrl+o"};
            const QString key = keys[_between(0, 2)];
            _xdo({QStringLiteral("key"), key});
            _settle(600);
            return key;
        }
        case help_keys: {
            const QString key = _between(0, 1) ? QStringLiteral("F1") : QStringLiteral("ctrl+F1");
            _xdo({QStringLiteral("key"), key});
            _settle(300);
            return key;
        }
        case public_screen_key: {
            _xdo({QStringLiteral("key"), QStringLiteral("F11")});
            _settle(400);
            return QStringLiteral("F11");
        }
        case corrections_escape:
            return _corrections_escape();
        case corrections_void_undo:
            return _corrections_void_undo();
        case corrections_admit:
            return _corrections_admit();
        case STEP_KINDS:
            break;
        }
        return QString();
    }

    // Every open row of the crew in progress concluded by clicks on its due attempt: a pass,
    // or a fail now and then (three fails conclude it too). The card is read only as the
    // operator reads the rows on screen, to see which attempt is due.
    QString _conclude_rows() {
        QStringList done;
        const QList<QWidget*> names =
            w->page_trial->findChildren<QWidget*>(QStringLiteral("obstName"));
        for (int row = 0; row < OBSTACLES; ++row) {
            for (int click = 0; click < 4; ++click) {
                const CardRow& card_row = w->page_trial->card().rows[std::size_t(row)];
                if (card_row.done || card_row.from_record || card_row.next > 3)
                    break;
                const QString role =
                    _between(0, 2) == 0 ? QStringLiteral("fail") : QStringLiteral("pass");
                const auto due_button = [&]() -> QAbstractButton* {
                    const int due = w->page_trial->card().rows[std::size_t(row)].next;
                    for (QAbstractButton* button : w->page_trial->findChildren<QAbstractButton*>(
                             QStringLiteral("attemptBtn")))
                        if (button->property("row").toInt() == row &&
                            button->property("attempt").toInt() == due &&
                            button->property("role").toString() == role && button->isVisible() &&
                            button->isEnabled())
                            return button;
                    return nullptr;
                };
                // A row not yet open is opened by a click on its name, as the operator does.
                QAbstractButton* target = due_button();
                if (!target && row < names.size()) {
                    _click(names[row]);
                    _settle(150);
                    target = due_button();
                }
                if (!target)
                    break;
                _click(target);
                _settle(250);
                done << QStringLiteral("row %1 attempt %2 %3")
                            .arg(row + 1)
                            .arg(target->property("attempt").toInt())
                            .arg(role);
            }
        }
        return done.isEmpty() ? QStringLiteral("no attempt") : done.join(QStringLiteral(", "));
    }

    // Right after OK TEAM the operator types the next open crew's number by hand, where the
    // keyboard is; now and then the scanner reads a line, ended by CR LF, before the Enter.
    // The crew box shows the number, the line ends nothing there, and Enter enters the crew.
    QString _type_next_crew() {
        QList<int> open;
        for (const auto& [team, closed] : _scanned)
            if (!closed)
                open << team;
        if (open.isEmpty()) {
            _expected_focus = QStringLiteral("trialTeamBox");
            return QStringLiteral("no open crew to type");
        }
        const int next = open[_between(0, int(open.size()) - 1)];
        const QString number = QString::number(next);
        _worked << number;
        _xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                         QString::number(_between(80, 150))}
             << keysyms(number));
        QString done = QStringLiteral("%1 typed").arg(next);
        const auto typed_in_box = [&] { return w->page_trial->crew_box_text() == number; };
        if (!QTest::qWaitFor(typed_in_box, 1000)) {
            _fail(QStringLiteral("crew %1 typed after OK TEAM: the crew box holds \"%2\", the "
                                 "keyboard is in \"%3\"")
                      .arg(number, w->page_trial->crew_box_text(), _focus_name()));
            return done;
        }
        if (_between(0, 1) == 0 && _next_team <= LAST_CREW && !_scanned.count(_next_team)) {
            const int team = _next_team++;
            _worked << QString::number(team);
            const int dialogs = _dialogs_seen;
            const QStringList end = _cr_lf();
            _xdo(QStringList{QStringLiteral("sleep"),
                             QString::number(_between(SCANNER_GAP_MS + 50, 500) / 1000.0),
                             QStringLiteral("key"), QStringLiteral("--delay"),
                             QString::number(_between(2, 5))}
                 << keysyms(meta_line(team)) << end);
            const std::string key = std::to_string(team);
            const bool stored = QTest::qWaitFor(
                [&] { return w->session().document()->at("teams").contains(key); }, 1000);
            _settle(SCANNER_GAP_MS * 2);
            done += QStringLiteral(", line of crew %1 ended %2").arg(team).arg(end.join(u' '));
            if (!stored) {
                _fail(QStringLiteral("crew %1 scanned while %2 was being typed: not stored")
                          .arg(team)
                          .arg(next));
                return done;
            }
            _scanned[team] = false;
            _refusal_up = false;
            if (!_current_crew().isEmpty() || _dialogs_seen != dialogs || !typed_in_box()) {
                _fail(QStringLiteral("the line of crew %1, ended %6, reached the crew box "
                                     "holding %2: crew in progress \"%3\", box \"%4\", %5 "
                                     "dialog(s)")
                          .arg(team)
                          .arg(next)
                          .arg(_current_crew(), w->page_trial->crew_box_text())
                          .arg(_dialogs_seen - dialogs)
                          .arg(end.join(u' ')));
                return done;
            }
        }
        _xdo({QStringLiteral("sleep"), QString::number(_between(200, 500) / 1000.0),
              QStringLiteral("key"), QStringLiteral("Return")});
        if (!QTest::qWaitFor([&] { return _current_crew() == number; }, 1000))
            _fail(QStringLiteral("crew %1 typed after OK TEAM and Enter: the crew in progress is "
                                 "\"%2\", the keyboard in \"%3\"")
                      .arg(number, _current_crew(), _focus_name()));
        _settle(150);
        return done + QStringLiteral(", Enter");
    }

    static QString _focus_name() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                           : QStringLiteral("no widget");
    }

    // Every control of the current tab the operator can click: shown, enabled, named, and a
    // button, a field, a spin box, a list or anything showing the pointing hand.
    QList<QWidget*> _controls() const {
        QList<QWidget*> controls;
        for (QWidget* widget : w->tabs->currentWidget()->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget) ||
                qobject_cast<QAbstractItemView*>(widget) ||
                qobject_cast<QAbstractSlider*>(widget) ||
                (widget->testAttribute(Qt::WA_SetCursor) &&
                 widget->cursor().shape() == Qt::PointingHandCursor);
            if (control && !widget->objectName().isEmpty() &&
                !widget->objectName().startsWith(QLatin1String("qt_")) && widget->isVisible() &&
                widget->isEnabled() && !widget->visibleRegion().isEmpty())
                controls << widget;
        }
        return controls;
    }

    const json* _document() const {
        const std::optional<json>& doc = w->session().document();
        return doc ? &*doc : nullptr;
    }

    QString _current_crew() const {
        const std::optional<QString>& current = w->page_trial->current_team();
        return current ? team_number(*current) : QString();
    }

    std::map<std::string, std::string> _records() const {
        std::map<std::string, std::string> records;
        if (const json* teams =
                w->session().document() ? &w->session().document()->at("teams") : nullptr)
            for (const auto& [team, record] : teams->items())
                records[team] = record.dump();
        return records;
    }

    void _answer_dialog() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !_auto_answer)
            return;
        if (modal != _last_dialog) {
            _last_dialog = modal;
            ++_dialogs_seen;
        }
        _check_inside_screen(modal);
        // Escape answers No to both FINISH questions and to a crew not yet scanned.
        QTimer::singleShot(0, modal, [this] { _xdo({QStringLiteral("key"), "Escape"}); });
        QTimer::singleShot(2000, modal, [modal] {
            if (modal->isVisible())
                static_cast<QDialog*>(modal)->reject();
        });
    }

    bool _fail(const QString& what) {
        if (_failure->isEmpty())
            *_failure = QStringLiteral("seed %1 (instructions %2), step %3: %4\nlast steps:\n  %5")
                            .arg(_seed)
                            .arg(_language)
                            .arg(_step)
                            .arg(what, _log.join(QStringLiteral("\n  ")));
        return false;
    }

    static bool _inside_screen(const QWidget* window) {
        const QScreen* screen = window->screen();
        return !screen || !window->isVisible() ||
               screen->availableGeometry().contains(window->frameGeometry());
    }

    bool _check_inside_screen(const QWidget* window) {
        const QScreen* screen = window->screen();
        if (!screen || !window->isVisible())
            return true;
        const QRect room = screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        if (!room.contains(frame))
            return _fail(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 outside the screen's %7x%8")
                             .arg(QString::fromLatin1(window->metaObject()->className()),
                                  window->objectName())
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(frame.width())
                             .arg(frame.height())
                             .arg(room.width())
                             .arg(room.height()));
        return true;
    }

    bool _check() {
        // 1. A new crew's line is stored once, with its META, within 1 s; a refusal is shown.
        if (_expected_crew) {
            const std::string key = std::to_string(_expected_crew);
            const bool stored = QTest::qWaitFor(
                [&] { return w->session().document()->at("teams").contains(key); }, 1000);
            if (stored) {
                const json& meta =
                    w->session().document()->at("teams").at(key).value("meta", json());
                if (meta.value("team", std::string()) != std::to_string(_expected_crew))
                    return _fail(
                        QStringLiteral("crew %1 stored without its META").arg(key.c_str()));
                _scanned[_expected_crew] = false;
                _refusal_up = false;
            } else if (!w->scan_banner->refusal_shown()) {
                return _fail(QStringLiteral("crew %1 neither stored nor refused on screen")
                                 .arg(_expected_crew));
            }
        }
        if (!_expected_refusal.isEmpty()) {
            const bool shown = QTest::qWaitFor(
                [&] {
                    return w->scan_banner->refusal_shown() &&
                           w->scan_banner->text().startsWith(_expected_refusal);
                },
                1000);
            if (!shown)
                return _fail(QStringLiteral("refusal \"%1\" not on screen (banner: \"%2\")")
                                 .arg(_expected_refusal, w->scan_banner->text()));
            _refusal_up = true;
        }
        if (!_expected_focus.isEmpty() &&
            !QTest::qWaitFor(
                [&] {
                    return QApplication::focusWidget() &&
                           QApplication::focusWidget()->objectName() == _expected_focus;
                },
                1000))
            return _fail(QStringLiteral("the keyboard is in \"%1\", not in %2")
                             .arg(QApplication::focusWidget()
                                      ? QApplication::focusWidget()->objectName()
                                      : QStringLiteral("no widget"),
                                  _expected_focus));
        // A refusal stays until a line is accepted (nothing here clicks it or starts anew).
        if (_refusal_up && !w->scan_banner->refusal_shown())
            return _fail(QStringLiteral("the refusal left the screen before a line was accepted"));
        // The banner lies over no control of the current tab.
        if (w->scan_banner->isVisible()) {
            const QRect banner(w->scan_banner->mapToGlobal(QPoint()), w->scan_banner->size());
            for (const QWidget* control : _controls())
                if (QRect(control->mapToGlobal(QPoint()), control->size()).intersects(banner))
                    return _fail(QStringLiteral("the banner covers %1").arg(control->objectName()));
        }
        // The stored TRIAL setup is the event's: no step here may change it.
        if (_document()->value("trial_setup", json()).dump() != _setup)
            return _fail(
                QStringLiteral("the stored TRIAL setup changed: %1")
                    .arg(QString::fromStdString(_document()->value("trial_setup", json()).dump())));
        // 2. Only the crews the step worked on changed; theirs hold points the setup gives.
        const auto after = _records();
        for (const auto& [team, record] : _before) {
            const auto found = after.find(team);
            if (found == after.end())
                return _fail(QStringLiteral("crew %1 disappeared").arg(team.c_str()));
            if (found->second != record && !_worked.contains(QString::fromStdString(team)))
                return _fail(QStringLiteral("crew %1 changed: %2 -> %3")
                                 .arg(team.c_str(), record.c_str(), found->second.c_str()));
        }
        for (const auto& [team, record] : after) {
            const json trial = json::parse(record).value("trial", json::object());
            const json states = trial.value("states", json::array());
            const json points = trial.value("points", json::array());
            const json kd = trial.value("kd", json::array());
            const json rv = trial.value("rv", json::array());
            for (std::size_t r = 0; r < states.size() && r < points.size(); ++r) {
                const int state = states[r].get<int>();
                const int k = r < kd.size() ? kd[r].get<int>() : 0;
                const int v = r < rv.size() ? rv[r].get<int>() : 0;
                const int got = points[r].get<int>();
                const int penalty = k * KD_POINTS + v * RV_POINTS;
                const bool right = state >= 1 && state <= 3
                                       ? got == PASS_POINTS[std::size_t(state)] - penalty
                                       : got == 0 || got == -penalty;
                if (!right)
                    return _fail(QStringLiteral("crew %1 row %2: state %3, kd %4, rv %5, points %6")
                                     .arg(team.c_str())
                                     .arg(r + 1)
                                     .arg(state)
                                     .arg(k)
                                     .arg(v)
                                     .arg(got));
            }
        }
        // 3. The event file and its legacy copy hold the document in memory; the journal
        // agrees with the file; a dialog dismissed changed neither.
        if (_unchanged && (_read(w->session().path()) != _unchanged->first ||
                           _read(_journal()) != _unchanged->second))
            return _fail(QStringLiteral("a dialog dismissed with Escape changed the %1")
                             .arg(_read(w->session().path()) != _unchanged->first
                                      ? QStringLiteral("event file")
                                      : QStringLiteral("journal")));
        if (const QString verified = verify_event_journal(w->session().path()).message;
            !verified.startsWith(QLatin1String("OK: ")))
            return _fail(QStringLiteral("the journal: %1").arg(verified));
        const json file = parse_file(w->session().path());
        const json copy = parse_file(_dir.filePath(QStringLiteral("nomeranking.json")));
        if (file.is_discarded() || file != *w->session().document())
            return _fail(QStringLiteral("the event file differs from the event"));
        if (copy.is_discarded() || copy != file)
            return _fail(QStringLiteral("nomeranking.json differs from the event file"));
        // 4. Every window lies inside the screen.
        // A window just shown or resized is given a moment for the window manager to frame
        // and place it (a dialog may close meanwhile).
        for (QWidget* top : QApplication::topLevelWidgets()) {
            const QPointer<QWidget> window = top;
            if (!window->isVisible() || window->windowType() == Qt::Popup ||
                window->windowType() == Qt::ToolTip)
                continue;
            const auto inside = [&] { return !window || _inside_screen(window); };
            if (!QTest::qWaitFor(inside, 1000) && !_check_inside_screen(window))
                return false;
        }
        // 5. Alive: the window is still up (under ASan a report ends the run).
        if (!w->isVisible())
            return _fail(QStringLiteral("the window is gone"));
        return _failure->isEmpty();
    }
};

// The fixed seeds of the suite; each seed that found a fault stays here. Seed 5 closes crews
// with OK TEAM and types the next crew's number at once, with a line ended by two Enters
// scanned before the operator's Enter. Together (not each) their draws use every row of the
// step table.
const QList<quint32> FIXED_SEEDS = {1, 28, 5};

} // namespace

class tst_operator_soak : public QObject {
    Q_OBJECT
private slots:
    void init() { QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App")).clear(); }
    void fixed_seeds_data();
    void fixed_seeds();
    void cleanupTestCase();

private:
    std::array<int, STEP_KINDS> _used_by_fixed{}; // rows drawn by the fixed seeds run so far
    int _fixed_run = 0;
};

void tst_operator_soak::fixed_seeds_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("minutes");
    // scripts/soak.sh runs one seed as long as it is asked.
    const QByteArray seed = qgetenv("TQ_SOAK_SEED");
    if (!seed.isEmpty() || qEnvironmentVariableIsSet("TQ_SOAK_MINUTES") ||
        qEnvironmentVariableIsSet("TQ_SOAK_STEPS")) {
        QTest::newRow("soak") << quint32(seed.isEmpty() ? QRandomGenerator::global()->generate()
                                                        : seed.toUInt())
                              << qEnvironmentVariableIntValue("TQ_SOAK_STEPS")
                              << qEnvironmentVariableIntValue("TQ_SOAK_MINUTES");
        return;
    }
    for (quint32 s : FIXED_SEEDS)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s << 70 << 0;
}

void tst_operator_soak::fixed_seeds() {
    TQ_REQUIRE_X();
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QFETCH(int, minutes);
    if (steps <= 0 && minutes <= 0)
        steps = 70;
    // A run of one seed (scripts/soak.sh) draws every row on its own; the fixed seeds together.
    const bool fixed = QByteArray(QTest::currentDataTag()) != "soak";
    QString failure;
    Session session(seed, &failure);
    QVERIFY(session.ready());
    const bool passed = session.run(steps, minutes, !fixed);
    qInfo("seed %u: %d steps", seed, session.steps_run());
    if (fixed) {
        ++_fixed_run;
        for (int kind = 0; kind < STEP_KINDS; ++kind)
            _used_by_fixed[std::size_t(kind)] += session.used()[std::size_t(kind)];
    }
    if (!passed) // whole: a failure message is cut short
        fprintf(stderr, "%s\n", qPrintable(failure));
    QVERIFY2(passed, qPrintable(failure.left(800)));
}

void tst_operator_soak::cleanupTestCase() {
    if (_fixed_run == FIXED_SEEDS.size()) {
        const QString unused = unused_rows(_used_by_fixed);
        QVERIFY2(unused.isEmpty(),
                 qPrintable(QStringLiteral("the fixed seeds never drew %1").arg(unused)));
    }
}

// The screen is the suite's (TQ_SCREEN_W x TQ_SCREEN_H) unless TQ_SOAK_SIZE names another.
int main(int argc, char** argv) {
    tq::test::prepare_environment();
    QSize size(TQ_SCREEN_W, TQ_SCREEN_H);
    if (const QStringList wh = qEnvironmentVariable("TQ_SOAK_SIZE").split(u'x'); wh.size() == 2)
        size = QSize(wh[0].toInt(), wh[1].toInt());
    // A long run outlasts the test library's five minutes for one test function.
    const qint64 minutes = qEnvironmentVariableIntValue("TQ_SOAK_MINUTES");
    const qint64 steps = qEnvironmentVariableIntValue("TQ_SOAK_STEPS");
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT") && (minutes > 0 || steps > 0))
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(minutes > 0 ? (minutes * 60 + 600) * 1000
                                               : std::max<qint64>(300, steps * 4) * 1000));
    tq::test::XSession x_session(size);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_operator_soak tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_operator_soak.moc"

/*
 * Adds the corrections menu to a menu bar and carries out its commands. Undo, reopen, void and
 * admit share one path: the session may refuse at once, a question or dialog collects what is
 * needed, EventSession makes the change, and a failure ends in a warning box. The ChangeJournal
 * owned here is the session's change log from construction until the destructor detaches it; undo
 * takes its target from it and the history window reads its path. An event filter on the whole
 * application decides who gets Ctrl+Z and retranslates the menu.
 */
#include "app/corrections_controller.h"

#include "app/banner.h"
#include "app/event_session.h"
#include "corrections/history_window.h"
#include "db/event_db.h"
#include "db/json_read.h"
#include "db/team_order.h"
#include "trial/trial_record.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Looked up at each call rather than kept, so a box opened after a language change has the new
// title.
QString title() {
    return QCoreApplication::translate("CorrectionsController", "Corrections");
}

// `source` marked where it is written with QT_TRANSLATE_NOOP in this context, for lupdate.
QString tr_text(const char* source) {
    return QCoreApplication::translate("CorrectionsController", source);
}

// A correction's dialog: what it is about (a crew from a list, or a META line), then
// "Motivo:" (1 to 200 characters, required); OK stays off until both are given.
class CorrectionDialog : public QDialog {
public:
    // Built in steps: the constructor makes only the empty layout, the caller adds a crew list or
    // a META field, and finish() comes last. reason() reads a field that finish() creates, so it
    // must not be called before it.
    CorrectionDialog(QWidget* parent, const QString& name, const QString& caption)
        : QDialog(parent) {
        setObjectName(name);
        setWindowTitle(caption);
        _layout = new QVBoxLayout(this);
    }
    QListWidget* add_crew_list(const QStringList& crews) {
        _list = new QListWidget(this);
        _list->setObjectName(QStringLiteral("correctionCrewList"));
        for (const QString& crew : crews)
            _list->addItem(crew);
        _layout->addWidget(
            new QLabel(tr_text(QT_TRANSLATE_NOOP("CorrectionsController", "TEAM:")), this));
        _layout->addWidget(_list);
        connect(_list, &QListWidget::currentRowChanged, this, [this] { _check(); });
        return _list;
    }
    QLineEdit* add_meta_field() {
        _meta = new QLineEdit(this);
        _meta->setObjectName(QStringLiteral("admitMeta"));
        _meta->setMaxLength(200);
        _layout->addWidget(
            new QLabel(tr_text(QT_TRANSLATE_NOOP("CorrectionsController", "META:")), this));
        _layout->addWidget(_meta);
        connect(_meta, &QLineEdit::textChanged, this, [this] { _check(); });
        return _meta;
    }
    // The layout stacks widgets in the order they are added, so calling this last puts the reason
    // and the buttons under the crew list or META field. The closing _check() sets OK's first
    // state, since no signal has fired yet to do it.
    void finish() {
        auto* label =
            new QLabel(tr_text(QT_TRANSLATE_NOOP("CorrectionsController", "Motivo:")), this);
        _reason = new QLineEdit(this);
        _reason->setObjectName(QStringLiteral("correctionReason"));
        _reason->setMaxLength(200);
        label->setBuddy(_reason);
        _layout->addWidget(label);
        _layout->addWidget(_reason);
        _buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        _layout->addWidget(_buttons);
        connect(_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(_reason, &QLineEdit::textChanged, this, [this] { _check(); });
        _check();
    }
    QString reason() const { return _reason->text().trimmed(); }
    // Empty when the dialog has no crew list or no row is chosen; OK is off in the second case, so
    // an accepted dialog with a list has a crew.
    QString crew() const {
        return _list && _list->currentItem() ? _list->currentItem()->text() : QString();
    }
    QString meta() const { return _meta ? _meta->text() : QString(); }

private:
    // Runs on each edit or selection. The list and META signals are connected before finish() has
    // made the buttons, hence the early return, which also protects the use of _reason below.
    void _check() {
        if (!_buttons)
            return;
        // A part that was never added counts as given: the void dialog has no META field, so only
        // its list is tested.
        const bool about =
            (!_list || _list->currentItem()) && (!_meta || !_meta->text().trimmed().isEmpty());
        // Measured after trimming, as reason() returns it: three spaces give 0 and keep OK off, "
        // error " gives 5 and allows it.
        const qsizetype n = _reason->text().trimmed().size();
        _buttons->button(QDialogButtonBox::Ok)->setEnabled(about && n >= 1 && n <= 200);
    }

    QVBoxLayout* _layout = nullptr;
    QListWidget* _list = nullptr;
    QLineEdit* _meta = nullptr;
    QLineEdit* _reason = nullptr;
    QDialogButtonBox* _buttons = nullptr;
};

// The crews of `doc` in the team order, those `keep` says.
QStringList crews_of(const json& doc, const std::function<bool(const QString&)>& keep) {
    // Each name is paired with its sort key, so the key is built once per crew and not at each
    // comparison. A document without a "teams" object gives an empty list, and with no row to
    // choose the dialog can only be cancelled.
    std::vector<std::pair<TeamOrderKey, QString>> crews;
    if (const json* teams = member(doc, "teams"); teams && teams->is_object())
        for (const auto& [key, record] : teams->items())
            if (keep(qstr(key)))
                crews.emplace_back(TeamOrderKey(key), qstr(key));
    // Only the keys are compared; crews with equal keys stay in the order in which the document
    // lists them.
    std::stable_sort(crews.begin(), crews.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& crew : crews)
        out << crew.second;
    return out;
}

// Text is shown as plain, so a "<" in it is not read as markup. Escape or closing the box answers
// No, whatever the default button is.
bool ask(QWidget* parent, const QString& text, QMessageBox::StandardButton default_button) {
    QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

CorrectionsController::CorrectionsController(EventSession* session, QWidget* window,
                                             QMenuBar* menu_bar, Banner* banner, Hooks hooks,
                                             QObject* parent)
    : QObject(parent), _session(session), _window(window), _banner(banner),
      _hooks(std::move(hooks)) {
    // The session is given a pointer to a member of this object, so the destructor has to take it
    // back.
    _session->set_change_log(&_journal);
    _journal.set_ask([this](int pending) {
        QMessageBox box(QMessageBox::Question, tr("Registro"), pending_changes_question(pending),
                        QMessageBox::Yes | QMessageBox::No, _window);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    });

    auto* menu = new QMenu(menu_bar);
    _texts.set(menu, QT_TR_NOOP("Corrections"));
    menu->setObjectName(QStringLiteral("correctionsMenu"));
    // After "Screen", whatever follows it.
    QAction* before = nullptr;
    // The menu is found by its shown text, so "Screen" must already be on the bar in the current
    // language. With File, Screen, Help, `before` is Help; when Screen is last or not found it
    // stays null and insertMenu() appends at the end.
    const QList<QAction*> menus = menu_bar->actions();
    for (qsizetype i = 0; i < menus.size(); ++i)
        if (menus[i]->text() == QCoreApplication::translate("MainWindow", "Screen") &&
            i + 1 < menus.size())
            before = menus[i + 1];
    menu_bar->insertMenu(before, menu);
    act_undo = menu->addAction(QString());
    _texts.set(act_undo, QT_TR_NOOP("Undo last change"));
    act_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    act_undo->setShortcutContext(Qt::ApplicationShortcut);
    act_reopen = menu->addAction(QString());
    _texts.set(act_reopen, QT_TR_NOOP("Reopen crew TRIAL…"));
    act_void = menu->addAction(QString());
    _texts.set(act_void, QT_TR_NOOP("Void crew…"));
    act_admit = menu->addAction(QString());
    _texts.set(act_admit, QT_TR_NOOP("Admit crew…"));
    menu->addSeparator();
    act_new_journal = menu->addAction(QString());
    _texts.set(act_new_journal, QT_TR_NOOP("Start a new journal"));
    act_history = menu->addAction(QString());
    _texts.set(act_history, QT_TR_NOOP("History…"));
    act_history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    act_history->setShortcutContext(Qt::ApplicationShortcut);
    // The shortcuts work wherever the focus is in the window, the menu bar hidden or not.
    window->addAction(act_undo);
    window->addAction(act_history);
    connect(act_undo, &QAction::triggered, this, [this] { undo_last_change(); });
    connect(act_reopen, &QAction::triggered, this, [this] { reopen_crew(); });
    connect(act_void, &QAction::triggered, this, [this] { void_crew(); });
    connect(act_admit, &QAction::triggered, this, [this] { admit_crew(); });
    connect(act_new_journal, &QAction::triggered, this, [this] { start_new_journal(); });
    connect(act_history, &QAction::triggered, this, [this] { show_history(); });

    connect(_session, &EventSession::changed, this, [this](ChangeKind kind, const QString&) {
        if (kind == ChangeKind::opened) // after the window's own showing of the event
            QTimer::singleShot(0, this, [this] { _after_open(); });
        // The path is passed again at each change because opening another event can change it.
        if (_history && _history->isVisible())
            _history->show_journal(_journal.path());
    });
    // Ctrl+Z in a line edit with nothing of its own to undo is the station's undo.
    qApp->installEventFilter(this);
}

CorrectionsController::~CorrectionsController() {
    // The window's children go in the order they were made, the session first.
    if (_session)
        _session->set_change_log(nullptr);
}

// The reason a journal is not the file's comes before the lesser note about a torn line; only one
// of the two is returned.
QString CorrectionsController::note() const {
    if (!_journal.incoherent().isEmpty())
        return _journal.incoherent();
    return _journal.note();
}

// Installed on qApp, so it sees the events of other objects too and must pass on what it does not
// handle. LanguageChange reaches many widgets; testing for _window keeps the retranslation to one
// per change.
bool CorrectionsController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window && event->type() == QEvent::LanguageChange)
        _texts.retranslate();
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // A line edit claims Ctrl+Z at ShortcutOverride even with nothing to undo, which would
        // keep the menu's shortcut from running. Fields with their own undo steps keep the key,
        // and so do fields in dialogs, whose window() is the dialog.
        if (edit && key->matches(QKeySequence::Undo) && !edit->isUndoAvailable() &&
            edit->window() == _window->window()) {
            // Not taken by the field: the shortcut (the station's undo) runs.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CorrectionsController::_warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, title(), text, QMessageBox::Ok, _window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// True means the user has already been told, so callers just return. They then dereference
// document() without a test of their own, so correction_refusal() must be non-empty whenever no
// event is open.
bool CorrectionsController::_refused() {
    const QString refusal = _session->correction_refusal();
    if (refusal.isEmpty())
        return false;
    _warn(refusal);
    return true;
}

void CorrectionsController::_after_open() {
    if (!_journal.incoherent().isEmpty() && _banner)
        _banner->show_line(BannerKind::refused, _journal.incoherent());
}

void CorrectionsController::undo_last_change() {
    if (_refused())
        return;
    const std::optional<UndoTarget> target = _journal.last_undoable();
    if (!target) {
        _warn(tr("Nessuna modifica da annullare."));
        return;
    }
    // An empty name, also used when the hook is not set, means no crew is on the TRIAL.
    const QString in_progress = _hooks.crew_in_progress ? _hooks.crew_in_progress() : QString();
    // Refused before the question when it cannot be undone.
    const Outcome<void> check = [&] {
        if (!in_progress.isEmpty() && team_number(in_progress) == target->team)
            return Outcome<void>::failure(tr("TEAM %1 è in corso sul TRIAL.").arg(target->team));
        // The crew's whole record must still equal what the change left behind, otherwise the undo
        // would also wipe out later changes. A crew with no record now is compared as null, so it
        // matches only a change whose `after` is null.
        const json* teams = member(*_session->document(), "teams");
        const json* now = teams ? member(*teams, ustr(target->team).c_str()) : nullptr;
        if ((now ? *now : json()) != target->after)
            return Outcome<void>::failure(
                tr("Non annullabile: TEAM %1 è cambiato dopo.").arg(target->team));
        return Outcome<void>::success();
    }();
    if (!check.ok()) {
        _warn(check.error());
        return;
    }
    // No is the default, so pressing Enter by habit undoes nothing.
    if (!ask(_window, undo_question(*target), QMessageBox::No))
        return;
    if (const Outcome<void> undone = _session->undo(*target, in_progress); !undone.ok())
        _warn(undone.error());
}

void CorrectionsController::reopen_crew() {
    if (_refused())
        return;
    const json& doc = *_session->document();
    CorrectionDialog dialog(
        _window, QStringLiteral("reopenDialog"),
        tr_text(QT_TRANSLATE_NOOP("CorrectionsController", "Reopen crew TRIAL")));
    // Only crews whose TRIAL is completed are offered; with none, the list is empty and OK stays
    // off.
    dialog.add_crew_list(
        crews_of(doc, [&doc](const QString& team) { return trial_completed(doc, team); }));
    dialog.finish();
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const Outcome<void> done = _session->reopen_trial(dialog.crew(), dialog.reason());
        !done.ok())
        _warn(done.error());
}

void CorrectionsController::void_crew() {
    if (_refused())
        return;
    const json& doc = *_session->document();
    CorrectionDialog dialog(_window, QStringLiteral("voidDialog"),
                            tr_text(QT_TRANSLATE_NOOP("CorrectionsController", "Void crew")));
    // Here `keep` accepts every crew in the document, with or without a completed TRIAL.
    dialog.add_crew_list(crews_of(doc, [](const QString&) { return true; }));
    dialog.finish();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Asked once the dialog has closed, so a crew that started its TRIAL while it was open is the
    // one passed on.
    const QString in_progress = _hooks.crew_in_progress ? _hooks.crew_in_progress() : QString();
    if (const Outcome<void> done = _session->void_crew(dialog.crew(), dialog.reason(), in_progress);
        !done.ok())
        _warn(done.error());
}

void CorrectionsController::admit_crew() {
    if (_refused())
        return;
    CorrectionDialog dialog(_window, QStringLiteral("admitDialog"),
                            tr_text(QT_TRANSLATE_NOOP("CorrectionsController", "Admit crew")));
    QLineEdit* meta = dialog.add_meta_field();
    dialog.finish();
    // While the dialog is open, scanned lines go into the META field. Each scan replaces the text,
    // so the last one counts, and setText() fires textChanged, which updates OK.
    if (_hooks.route_scans)
        _hooks.route_scans([meta](const QString& line) { meta->setText(line); });
    const int answer = dialog.exec();
    // Routing ends before the answer is looked at, so Cancel ends it too. The routed function
    // holds a bare pointer to a field that is destroyed with the dialog when this method returns.
    if (_hooks.route_scans)
        _hooks.route_scans(nullptr);
    if (answer != QDialog::Accepted)
        return;
    // The timestamp is taken on acceptance, not when the dialog was opened.
    const Outcome<ScanAccepted> admitted =
        _session->admit(dialog.meta().trimmed(), local_timestamp_now(), dialog.reason());
    if (!admitted.ok()) {
        _warn(admitted.error());
        return;
    }
    // The team is copied into the function, which therefore does not depend on `admitted`, gone
    // once this method returns.
    if (_banner)
        _banner->show_composed_line(BannerKind::accepted, [team = admitted.value().team] {
            return tr("TEAM %1 OK").arg(team);
        });
}

void CorrectionsController::start_new_journal() {
    if (_refused())
        return;
    if (!ask(_window,
             tr("Il registro attuale viene conservato con la data e ne viene iniziato uno "
                "nuovo dal file. Continuare?"),
             QMessageBox::No))
        return;
    // The document in memory becomes the new journal's baseline. An open history window is
    // refreshed below whether or not this succeeded.
    if (const Outcome<void> begun = _journal.start_new(_session->path(), *_session->document());
        !begun.ok())
        _warn(begun.error());
    if (_history && _history->isVisible())
        _history->show_journal(_journal.path());
}

void CorrectionsController::show_history() {
    // Does not go through _refused(): the history can be read even when corrections are refused,
    // as long as an event is open and it is not a simulation.
    if (!_session->document() || _session->sim()) {
        _warn(_session->correction_refusal());
        return;
    }
    // Made at first use and then kept, so later calls bring the same window back to the front.
    if (!_history)
        _history = new HistoryWindow(_window);
    // When the journal has no path of its own, the one belonging to the event file's path is shown
    // instead.
    _history->show_journal(_journal.path().isEmpty() ? journal_path(_session->path())
                                                     : _journal.path());
    _history->show();
    _history->raise();
    _history->activateWindow();
}

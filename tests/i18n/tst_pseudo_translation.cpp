#include "app/main_window.h"
#include "ranking/public_screen.h"
#include "support/open_event.h"
#include "support/test_env.h"
#include "ui/station_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <algorithm>

namespace {

// Every text that goes through the translations comes back in brackets: ⟦text⟧. A text shown
// without them did not go through tr().
class PseudoTranslator : public QTranslator {
public:
    QString translate(const char*, const char* source, const char*, int) const override {
        if (!source || !*source)
            return {};
        return QStringLiteral("⟦") + QString::fromUtf8(source) + QStringLiteral("⟧");
    }
    bool isEmpty() const override { return false; }
};

// What is the same in every language: the names of controls, tabs and columns that the help
// texts name, the product, and each language's own name.
const QStringList KEPT = {"OK TEAM", "FINISH",     "SIM",        "CRITERIA",   "SCAN",
                          "TRIAL",   "RANKING",    "FinalScore", "Accuracy",   "CAP",
                          "Speed",   "Regularity", "Trial",      "TQ Ranking", "Italiano",
                          "Español", "English",    "TQ RANKING", "TEAM"};

// The part of `text` that did not go through the translations and is words (not numbers,
// values or signs); empty when the whole text is translated or kept.
QString untranslated(QString text) {
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    static const QRegularExpression bracketed(QStringLiteral("⟦[^⟦⟧]*⟧"));
    for (QString before; before != text;) {
        before = text;
        text.replace(bracketed, QStringLiteral(" "));
    }
    // The longest first: "TQ RANKING" before "RANKING".
    static const QStringList kept_words = [] {
        QStringList words = KEPT;
        std::sort(words.begin(), words.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return words;
    }();
    for (const QString& kept : kept_words)
        text.replace(
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(kept))),
            QStringLiteral(" "));
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    return text.contains(letter) ? text.simplified() : QString();
}

void collect_menu(QMenu* menu, const QString& path, QStringList& found) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString where = path + QStringLiteral(" ▸ ") + action->text();
        if (!untranslated(action->text()).isEmpty())
            found << QStringLiteral("menu entry: ") + where;
        if (action->menu())
            collect_menu(action->menu(), where, found);
    }
}

// Every text of `root` and its children that a widget shows, where it is not translated.
void collect_widgets(QWidget* root, QStringList& found) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    const auto check = [&found](const QString& what, QObject* owner, const QString& text) {
        if (!untranslated(text).isEmpty())
            found << QStringLiteral("%1 of %2 (%3): %4")
                         .arg(what, owner->objectName(),
                              QString::fromLatin1(owner->metaObject()->className()), text);
    };
    for (QWidget* w : widgets) {
        if (w->isWindow() && w->isVisible())
            check(QStringLiteral("window title"), w, w->windowTitle());
        if (auto* label = qobject_cast<QLabel*>(w))
            check(QStringLiteral("label"), w, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            check(QStringLiteral("button"), w, button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            check(QStringLiteral("group"), w, box->title());
        else if (auto* field = qobject_cast<QLineEdit*>(w))
            check(QStringLiteral("placeholder"), w, field->placeholderText());
        else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                check(QStringLiteral("tab"), w, bar->tabText(i));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                check(QStringLiteral("column"), w,
                      view->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class tst_pseudo_translation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void the_check_sees_a_hard_coded_text();
    void menus();
    void menus_after_a_language_change();
    void pages_at_first_start();
    void pages_of_an_open_event();

private:
    PseudoTranslator _pseudo;
};

void tst_pseudo_translation::initTestCase() {
    QCoreApplication::installTranslator(&_pseudo);
}

void tst_pseudo_translation::init() {
    QSettings s(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    s.clear();
    s.sync();
}

void tst_pseudo_translation::the_check_sees_a_hard_coded_text() {
    QCOMPARE(untranslated(QStringLiteral("⟦Salvato %1⟧").arg(QStringLiteral("12:00:01"))),
             QString());
    QCOMPARE(untranslated(QStringLiteral("TEAM 12 ⟦già⟧ scansionato")),
             QStringLiteral("12 scansionato"));
    QCOMPARE(untranslated(QStringLiteral("TQ RANKING")), QString());
    QCOMPARE(untranslated(QStringLiteral("OK TEAM")), QString());
    QCOMPARE(untranslated(QStringLiteral("<b>⟦Nomi:⟧</b> Rossi")), QStringLiteral("Rossi"));
    QCOMPARE(untranslated(QStringLiteral("1ª attempt")), QStringLiteral("1ª attempt"));
    QCOMPARE(untranslated(QStringLiteral("12,5 — 3/4")), QString());
}

void tst_pseudo_translation::menus() {
    MainWindow w;
    settle();
    QStringList found;
    for (QAction* top : w.menu_bar->actions()) {
        if (!untranslated(top->text()).isEmpty())
            found << QStringLiteral("menu: ") + top->text();
        collect_menu(top->menu(), top->text(), found);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// The window's texts are set again at a change of language, from their sources.
void tst_pseudo_translation::menus_after_a_language_change() {
    QCoreApplication::removeTranslator(&_pseudo);
    MainWindow w;
    settle();
    QCOMPARE(w.menu_bar->actions().at(1)->text(), QStringLiteral("Print"));
    QCoreApplication::installTranslator(&_pseudo);
    settle();
    QCOMPARE(w.menu_bar->actions().at(1)->text(), QStringLiteral("⟦Print⟧"));
    QCOMPARE(w.act_ui_default->text(), QStringLiteral("⟦Default⟧"));
    QCOMPARE(w.act_live->text(), QStringLiteral("⟦Live results on the network⟧"));
}

void tst_pseudo_translation::pages_at_first_start() {
    MainWindow w;
    w.show();
    QStringList found;
    for (int tab = 0; tab < w.tabs->count(); ++tab) {
        w.tabs->setCurrentIndex(tab);
        settle();
        collect_widgets(&w, found);
    }
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// An event at its last stage, on every tab and on the public screen; its title and crews are
// the operator's data.
void tst_pseudo_translation::pages_of_an_open_event() {
    QFile file(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const json doc = json::parse(file.readAll().toStdString());
    MainWindow w;
    w.show();
    QVERIFY(tq::test::open_event(w, doc));
    w.act_public_screen->setChecked(true);
    settle();
    QStringList found;
    for (int tab = 0; tab < w.tabs->count(); ++tab) {
        w.tabs->setCurrentIndex(tab);
        settle();
        collect_widgets(&w, found);
    }
    QVERIFY(w.public_screen);
    collect_widgets(w.public_screen, found);
    const QString title = QString::fromStdString(doc.value("event_title", std::string()));
    found.removeIf([&title](const QString& line) {
        return !title.isEmpty() && line.endsWith(QStringLiteral(": ") + title);
    });
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

TQ_TEST_MAIN(tst_pseudo_translation)
#include "tst_pseudo_translation.moc"

/*
 * Builds the exclusive submenu of languages and carries a choice to the settings, the translators
 * and the texts on show. The entry checked at the start comes from interface_language(), so the
 * language has to be set before the menu is built. Retranslating covers the registered texts, the
 * save status and, while the server runs, the live page.
 */
#include "app/coalesced_update.h"
#include "app/interface_language.h"
#include "app/live_controller.h"
#include "app/main_window.h"
#include "live/live_server.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

void MainWindow::_build_interface_menu(QMenu* languages) {
    menu_ui = languages->addMenu(QString());
    menu_ui->setObjectName(QStringLiteral("menuInterface"));
    _texts.set(menu_ui, QT_TR_NOOP("Interface"));
    _ui_lang_group = new QActionGroup(this);
    _ui_lang_group->setExclusive(true);
    const QString current = interface_language();
    const auto add = [&](QAction*& action, const char* name, const QString& code,
                         const QString& text) {
        action = menu_ui->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        // The default entry has an empty code, which equals the empty code reported when no
        // translation is installed.
        action->setChecked(code == current);
        _ui_lang_group->addAction(action);
        // triggered, unlike toggled, is not sent by setChecked, so marking the current language
        // never writes the settings.
        connect(action, &QAction::triggered, this, [this, code] { _on_ui_lang(code); });
    };
    add(act_ui_default, "act_ui_default", QString(), QString());
    _texts.set(act_ui_default, QT_TR_NOOP("Default"));
    // Each language by its own name, in every language.
    add(act_ui_it, "act_ui_it", QStringLiteral("it"), QStringLiteral("Italiano"));
    add(act_ui_es, "act_ui_es", QStringLiteral("es"), QStringLiteral("Español"));
    add(act_ui_en, "act_ui_en", QStringLiteral("en"), QStringLiteral("English"));
}

void MainWindow::_on_ui_lang(const QString& code) {
    // The choice is stored as made, even when its translation then fails to load and the default
    // stays in use.
    settings.setValue(QStringLiteral("ui_lang"), code);
    set_interface_language(code);
}

void MainWindow::_retranslate() {
    if (!tabs)
        return;
    _texts.retranslate();
    _show_save_status();
    // The live page is made again in the new language; its results stay as they are.
    if (_live_results && _live_results->live_server()->is_running())
        _live_results->updates()->request();
}

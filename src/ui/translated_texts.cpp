/*
 * Keeps widget texts in step with the installed language. The typed overloads wrap one Qt setter
 * in a lambda and hand it to the general `set`, which applies the translation at once and stores
 * an entry; `retranslate` later replays those entries through the same lambdas.
 */
#include "ui/translated_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

void TranslatedTexts::set(QAction* action, const char* source) {
    set(action, source, [action](const QString& t) { action->setText(t); });
}

void TranslatedTexts::set(QMenu* menu, const char* source) {
    set(menu, source, [menu](const QString& t) { menu->setTitle(t); });
}

void TranslatedTexts::set(QLabel* label, const char* source) {
    set(label, source, [label](const QString& t) { label->setText(t); });
}

void TranslatedTexts::set(QAbstractButton* button, const char* source) {
    set(button, source, [button](const QString& t) { button->setText(t); });
}

void TranslatedTexts::set(QGroupBox* box, const char* source) {
    set(box, source, [box](const QString& t) { box->setTitle(t); });
}

void TranslatedTexts::set_placeholder(QLineEdit* field, const char* source) {
    set(field, source, [field](const QString& t) { field->setPlaceholderText(t); });
}

void TranslatedTexts::set_tool_tip(QWidget* widget, const char* source) {
    set(widget, source, [widget](const QString& t) { widget->setToolTip(t); });
}

void TranslatedTexts::set_window_title(QWidget* widget, const char* source) {
    set(widget, source, [widget](const QString& t) { widget->setWindowTitle(t); });
}

void TranslatedTexts::set(QObject* owner, const char* source,
                          std::function<void(const QString&)> apply) {
    apply(text(source));
    // Only the `source` pointer is kept, so the string must outlive this object, as a literal
    // does. Setting the same text twice leaves both entries, and the later one wins on replay.
    _entries.push_back({owner, source, std::move(apply)});
}

void TranslatedTexts::retranslate() const {
    for (const Entry& entry : _entries)
        if (entry.owner)
            entry.apply(text(entry.source));
}

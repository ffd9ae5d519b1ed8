#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QObject;
class QTabWidget;
class QWidget;

// The fixed texts of one class's widgets, kept as their source texts (marked with
// QT_TR_NOOP in that class) so that a change of language sets each of them again.
// A widget destroyed in the meantime is skipped.
class TranslatedTexts {
public:
    explicit TranslatedTexts(const char* context) : _context(context) {}

    QString text(const char* source) const { return QCoreApplication::translate(_context, source); }

    void set(QAction* action, const char* source);
    void set(QMenu* menu, const char* source);
    void set(QLabel* label, const char* source);
    void set(QAbstractButton* button, const char* source);
    void set(QGroupBox* box, const char* source);
    void set_placeholder(QLineEdit* field, const char* source);
    void set_tool_tip(QWidget* widget, const char* source);
    void set_window_title(QWidget* widget, const char* source);
    // Any other setter: `apply` gets the translated text now and after each change.
    void set(QObject* owner, const char* source, std::function<void(const QString&)> apply);

    // Sets every text again in the language now installed.
    void retranslate() const;

private:
    struct Entry {
        QPointer<QObject> owner;
        const char* source;
        std::function<void(const QString&)> apply;
    };
    const char* _context;
    std::vector<Entry> _entries;
};

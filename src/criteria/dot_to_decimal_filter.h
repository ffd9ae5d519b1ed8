#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// Turns a "." typed into a number field into the locale's decimal separator, inserted at the
// cursor. Watches the line edit and, when it has one, its focus proxy: inside a spin box the
// keys are delivered to the spin box, which hands them to its line edit.
class DotToDecimalFilter : public QObject {
    Q_OBJECT
public:
    DotToDecimalFilter(QLineEdit* le, const QString& decimal_char, QObject* parent = nullptr);

    QLineEdit* le = nullptr;
    QString dec;

    // True when the event was a "." key press and has been consumed.
    bool eventFilter(QObject* obj, QEvent* event) override;
};

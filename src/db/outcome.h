#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

// The result of a core operation that can fail: the value, or the operator's message. Every
// operation of the system that can fail with a message reports it this way (saves, the checks
// of an opened document, a scanned line); `Outcome<void>` is the form without a value.
//
// The value of a failure does not exist: `value()` on one stops the program with its message
// rather than read past the result (a fault of the caller, never of the input). Ask `ok()`
// first; `value_or` reads either way.
template <class T> class Outcome {
public:
    static Outcome success(T value) { return Outcome(std::move(value), QString()); }
    static Outcome failure(QString message) { return Outcome(std::nullopt, std::move(message)); }

    bool ok() const { return value_.has_value(); }
    const T& value() const& {
        check();
        return *value_;
    }
    T& value() & {
        check();
        return *value_;
    }
    T&& value() && {
        check();
        return std::move(*value_);
    }
    T value_or(T fallback) const { return ok() ? *value_ : std::move(fallback); }
    // The operator's message of a failure; empty for a success.
    const QString& error() const { return error_; }

private:
    Outcome(std::optional<T> value, QString error)
        : value_(std::move(value)), error_(std::move(error)) {}
    void check() const {
        if (!value_)
            qFatal("Outcome::value() read from a failure: %s", qUtf8Printable(error_));
    }
    std::optional<T> value_;
    QString error_;
};

// The result of a core operation that yields nothing but can fail with the operator's message.
template <> class Outcome<void> {
public:
    static Outcome success() { return Outcome(true, QString()); }
    static Outcome failure(QString message) { return Outcome(false, std::move(message)); }

    bool ok() const { return ok_; }
    // So that a caller that only needs to know may test the result directly.
    explicit operator bool() const { return ok_; }
    // The operator's message of a failure; empty for a success.
    const QString& error() const { return error_; }

private:
    Outcome(bool ok, QString error) : ok_(ok), error_(std::move(error)) {}
    bool ok_;
    QString error_;
};

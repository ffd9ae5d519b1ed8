#pragma once

#include <QString>

#include <optional>
#include <utility>

// The result of a core operation that can fail: the value, or the operator's message.
template <class T> class Outcome {
public:
    static Outcome success(T value) { return Outcome(std::move(value), QString()); }
    static Outcome failure(QString message) { return Outcome(std::nullopt, std::move(message)); }

    bool ok() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const QString& error() const { return error_; }

private:
    Outcome(std::optional<T> value, QString error)
        : value_(std::move(value)), error_(std::move(error)) {}
    std::optional<T> value_;
    QString error_;
};

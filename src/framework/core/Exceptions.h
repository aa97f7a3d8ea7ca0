#pragma once
// The framework's runtime exceptions, with the old framework's names. Each carries a readable message.

#include <QString>

#include <stdexcept>

namespace fw {

class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// An index or offset outside a block, list or text.
class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

// Dictionary::Value(key) of a key that is absent.
class KeyNotFoundException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

// A missing object where one is required.
class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

// A value that cannot be read as the asked type.
class UnsupportedFormatException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

}  // namespace fw

#pragma once

#include <QString>
#include <exception>

// The one exception type of the program. It carries the exact text that the
// default error report shows; code below the forms throws it, and the guard
// around every handler catches it (see ErrorReport.h).
class GrivloError : public std::exception
{
public:
    explicit GrivloError(QString message)
        : message_(std::move(message))
        , utf8_(message_.toUtf8())
    { }

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The cell list's error for a position it does not hold.
[[noreturn]] void throwListIndexError(qint64 index);

// Checks a position against a list of `count` entries.
inline void checkListIndex(qint64 index, qint64 count)
{
    if (index < 0 || index >= count)
        throwListIndexError(index);
}

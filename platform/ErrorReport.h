#pragma once

#include "GrivloError.h"

#include <QString>

#include <exception>
#include <new>

class QWidget;

// The application's default error report: a message box with the caption
// "Grivlo", the error's text, an error icon and OK. Qt cannot carry an
// exception through its event loop, so every handler runs through guarded().
namespace ErrorReport {

// The text shown: a full stop is added unless the message already ends in
// "." or in a character with a lower code.
QString displayText(const QString& message);

// Shows the report.
void show(const QString& message);

} // namespace ErrorReport

// Runs a handler body; an error ends it where it occurred and is reported.
// Nothing done before the error is undone, and the program goes on.
template <typename F> void guarded(F&& body) noexcept
{
    try {
        body();
    } catch (const GrivloError& error) {
        ErrorReport::show(error.message());
    } catch (const std::bad_alloc&) {
        ErrorReport::show(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        ErrorReport::show(QString::fromUtf8(error.what()));
    } catch (...) {
        ErrorReport::show(QStringLiteral("Неизвестная ошибка"));
    }
}

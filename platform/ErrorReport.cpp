/*
 * Turns an error message into the text it shows and reports it, either to the sink a test has set
 * or in a modal box over the active window.
 */
#include "ErrorReport.h"
#include "ErrorReportTesting.h"

#include <QApplication>
#include <QMessageBox>

namespace ErrorReport {
namespace {
    Sink& testSink()
    {
        static Sink sink;
        return sink;
    }
} // namespace

QString displayText(const QString& message)
{
    // "Error" becomes "Error."; "Done." and "(see list)" stay as they are.
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + QLatin1Char('.');
}

void show(const QString& message)
{
    const QString text = displayText(message);
    if (testSink()) {
        testSink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Grivlo"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void setTestSink(Sink sink)
{
    testSink() = std::move(sink);
}

} // namespace ErrorReport

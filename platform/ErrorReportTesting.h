#pragma once

// For tests only: reports collected instead of shown in modal boxes.

#include <QString>

#include <functional>

namespace ErrorReport {

// While set, show() hands the text it would show to this instead.
using Sink = std::function<void(const QString& message)>;
void setTestSink(Sink sink);

} // namespace ErrorReport

#pragma once
// GoogleTest glue of the platform layer's test helpers; include it in test sources only (the library
// itself never includes gtest). Including it anywhere in a test executable
// - makes ADD_FAILURE the default failure handler of kxw::test::ModalDriver and UiProbe, so an unscripted
//   modal dialog or message box fails the running test with its template id or text;
// - prints QString values readably in failure messages;
// - sets ModalLoop's watchdog: a real modal loop (a test without a ModalDriver) that is still open after
//   10 seconds fails the test and ends with IDCANCEL instead of hanging until ctest's time-out.

#include "platform/KxModalLoop.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxUiProbe.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

/// Readable QString values in gtest's failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace kxw::test
{
inline void ReportToGTest(const QString& message)
{
    ADD_FAILURE() << message.toStdString();
}

inline const bool kGTestGlueInstalled = [] {
    ModalDriver::SetDefaultFailureHandler(&ReportToGTest);
    ModalLoop::SetWatchdog(10000, &ReportToGTest);
    return true;
}();
} // namespace kxw::test

#pragma once
// Start-up shared by every test executable: an offscreen Qt, metric-compatible stand-ins for the
// suite's dialog fonts and "." as decimal point whatever the user's locale says.

#include <QString>

namespace kxtest
{
/// Sets the process up before the QApplication exists (platform, numeric locale).
void PrepareProcess();

/// Registers the font substitutions the suite's dialogs expect; call after the QApplication exists.
void RegisterFontSubstitutions();

#ifdef KX_TEST_DATA
/// Path of a fixture in the tests/data folder of the test executable that is running.
inline QString DataPath(const QString& fileName)
{
    return QStringLiteral(KX_TEST_DATA "/") + fileName;
}
#endif
} // namespace kxtest

#pragma once
// Start-up shared by every test executable: an offscreen Qt, metric-compatible stand-ins for the
// suite's dialog fonts and "." as decimal point whatever the user's locale says.

#include <QString>

namespace kxtest
{
/// The exit code of a test run whose tests all skipped (ctest shows the entry as skipped).
inline constexpr int kSkippedExitCode = 77;
/// Sets the process up before the QApplication exists (platform, numeric locale, a working folder of its own).
void PrepareProcess();

/// Registers the font substitutions the suite's dialogs expect; call after the QApplication exists.
void RegisterFontSubstitutions();

/// Registers the resources of the libraries the executable tests (KxBaseRegisterResources, KxCoreRegisterResources);
/// like DataFolder, each executable has its own generated definition.
void RegisterResources();

/// The path of the fixture folder, defined by one generated source of each executable that includes nothing, so
/// that the test sources read the same in every checkout and the compiler cache serves them to a fresh clone, and
/// the one source it cannot serve compiles at once.
extern const char kDataFolderPath[];

/// The fixture folder of the test executable that is running (tests/data beside its sources, the corpus folder of
/// the fuzz replay).
QString DataFolder();

/// Path of a fixture in the fixture folder of the test executable that is running.
inline QString DataPath(const QString& fileName)
{
    return DataFolder() + u'/' + fileName;
}
} // namespace kxtest

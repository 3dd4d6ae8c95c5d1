// The report writer that raw-data computations fall back to when none is handed to them.

#include "KxTachyTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "tachy/KxTachyTexts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
/// Opens the fallback writer's files under a program with data folders; the program ends with the call.
int OpenFallbackFilesUnderAProgram()
{
    QTemporaryDir temp;
    KxCoreApp app;
    const kxtest::DataFolders folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
    EXPECT_FALSE(folders.work.isEmpty());
    KxReports& reports = kxtachy::ReportsOr(nullptr);
    const int opened = reports.OpenFiles();
    reports.CloseFiles();
    return opened;
}
} // namespace

// The fallback is made once and writes nowhere: made with the program installed at its first use, it wrote into
// that program's list files and kept the program after it had ended (the next dialog or test used freed services).
TEST(KxTachyFallbackReports, WritesNowhereAndOutlivesTheProgramOfItsFirstUse)
{
    EXPECT_EQ(0, OpenFallbackFilesUnderAProgram());
    EXPECT_EQ(0, OpenFallbackFilesUnderAProgram());
}

// The main of every test executable: gtest on top of an offscreen QApplication.

#include "KxTestEnv.h"

#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kxtest::PrepareProcess();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // QApplication may take the locale from the environment; numbers keep their ".".
    std::setlocale(LC_NUMERIC, "C");
    kxtest::RegisterFontSubstitutions();
    kxtest::RegisterResources();
    const int result = RUN_ALL_TESTS();
    // A run whose tests all skipped (a child half started outside its parent, a missing outside tool) reports
    // itself as skipped through its exit code; a run with a failure never does.
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    if (result == 0 && unit.successful_test_count() == 0 && unit.skipped_test_count() > 0)
        return kxtest::kSkippedExitCode;
    return result;
}

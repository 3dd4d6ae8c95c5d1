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
    return RUN_ALL_TESTS();
}

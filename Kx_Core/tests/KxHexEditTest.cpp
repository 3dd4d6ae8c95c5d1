// Angle texts in the user's unit: reading degree texts, gon and milligon to text in gon and in the
// three degree formats, the wrap of rounded seconds, and the settings ANGLE and AFACE.

#include "app/ui/KxCoreApp.h"
#include "controls/ui/KxHexEdit.h"
#include "platform/KxWnd.h"

#include <gtest/gtest.h>

namespace
{
constexpr unsigned kAfaceHexEdit = 46;

// Gives the unit-dependent tests an application that has a main window. In SetUnit an angle of 2
// yields gon texts and 1 degree texts; format 1 shows decimal degrees, 2 degrees and minutes, 3
// degrees, minutes and seconds.
class KxHexEditTest : public ::testing::Test
{
protected:
    void SetUp() override { app.SetMainWnd(&mainWindow); }
    void SetUnit(int angle, int format)
    {
        app.SetSetting(angle, KxCoreApp::kAngle);
        app.SetSetting(format, kAfaceHexEdit);
    }
    KxCoreApp app;
    kxw::Wnd mainWindow;
};

// Decodes as UTF-8 because the degree sign takes two bytes in the literal.
QString DegHexEdit(const char* text)
{
    return QString::fromUtf8(text);
}
} // namespace

TEST(KxHexEdit, ReadsTheThreeDegreeShapes)
{
    // Decimals stand behind the sign of the last unit. So 12°30'15"5 means 15.5 seconds, while
    // 12°30'50 means 30.50 minutes and not 50 seconds. In -0°30' the minus must come from the
    // text, since a degree number of zero carries no sign.
    struct Case
    {
        const char* text;
        double degrees;
    } cases[] = {
        {"12°30'15\"5", 12.0 + 30.0 / 60.0 + 15.5 / 3600.0},
        {"12°30'", 12.5},
        {"12°30'50", 12.0 + 30.5 / 60.0},
        {"12°5", 12.5},
        {"-0°30'", -0.5},
        {"-12°30'00\"", -12.5},
        {"45", 45.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KxHexEdit::ReadAngle(DegHexEdit(c.text)), c.degrees, 1e-12) << c.text;
}

TEST_F(KxHexEditTest, UserTextsInGonAndInDegrees)
{
    SetUnit(2, 3);
    EXPECT_DOUBLE_EQ(KxHexEdit::UserToGon(QStringLiteral("123.4567")), 123.4567);
    EXPECT_EQ(KxHexEdit::GonToUser(100, 4, 1), QStringLiteral("100.0000 gon"));
    EXPECT_EQ(KxHexEdit::GonToUser(100, 4, 0), QStringLiteral("100.0000"));
    EXPECT_EQ(KxHexEdit::MgonToUser(1, 2, 1), QStringLiteral("1.00 mgon"));

    SetUnit(1, 3);
    EXPECT_NEAR(KxHexEdit::UserToGon(DegHexEdit("90°")), 100.0, 1e-12);
    EXPECT_EQ(KxHexEdit::GonToUser(100, 4, 1), DegHexEdit("90°00'00\""));
    // 1 mgon is 0.0009 degrees, and times 3600 that is 3.24 seconds.
    EXPECT_EQ(KxHexEdit::MgonToUser(1, 2, 0), QStringLiteral("3.24"));
    // With the unit asked for, the second mark takes the place of the decimal point.
    EXPECT_EQ(KxHexEdit::MgonToUser(1, 2, 1), DegHexEdit("3\"24"));
    EXPECT_EQ(KxHexEdit::MgonToUser(1, 0, 1), QStringLiteral("3")) << "no decimal point, unchanged";

    SetUnit(1, 1);
    EXPECT_EQ(KxHexEdit::GonToUser(50, 4, 0), DegHexEdit("45°0000"));
    SetUnit(1, 2);
    // 1 / 0.9 / 60 is one minute in gon, so the angle is 45° and 30.5 minutes. Of the four decimal
    // places the minutes use two, which leaves 50 for their fraction.
    EXPECT_EQ(KxHexEdit::GonToUser(50 + 1 / 0.9 / 60 * 30.5, 4, 0), DegHexEdit("45°30'50"));
}

TEST_F(KxHexEditTest, DefaultDecimalsFollowThePrecisionOfDirections)
{
    SetUnit(2, 3);
    // The expectations are relative to this setting, so they hold whatever precision is the
    // default.
    const int directions = app.GetDecimals(3);
    EXPECT_EQ(KxHexEdit::GonToUser(1, -1, 0).section(u'.', 1).size(), directions);
    // Codes below -10 take places away from the default: -11 one, -12 two. By the same count -30
    // would take twenty, which ends at none.
    EXPECT_EQ(KxHexEdit::GonToUser(1, -11, 0).section(u'.', 1).size(), directions - 1);
    EXPECT_EQ(KxHexEdit::GonToUser(1, -12, 0).section(u'.', 1).size(), directions - 2);
    // A milligon is a thousandth of a gon, so the same precision needs three places fewer.
    EXPECT_EQ(KxHexEdit::MgonToUser(1, -1, 0).section(u'.', 1).size(), directions - 3);
    EXPECT_EQ(KxHexEdit::GonToUser(1, -30, 0), QStringLiteral("1")) << "never below 0 decimals";
}

TEST(KxHexEdit, FormatAngleRoundsAndWraps)
{
    // The angle lies 0.036 seconds below a full turn. Rounding gives 60 seconds, and the carry
    // must run through minutes and degrees to 360, which is shown as 0.
    EXPECT_EQ(KxHexEdit::FormatAngle(359.99999, 4, 3, 1), DegHexEdit("0°00'00\""));
    EXPECT_EQ(KxHexEdit::FormatAngle(12.5043055556, 5, 3, 1), DegHexEdit("12°30'15\"5"));
    // A last argument of 0 pads the degrees to four places; 1 drops the blanks.
    EXPECT_EQ(KxHexEdit::FormatAngle(12.5, 2, 1, 0), DegHexEdit("  12°50"));
    EXPECT_EQ(KxHexEdit::FormatAngle(725.5, 2, 1, 1), DegHexEdit("5°50")) << "whole turns removed";
    // The mask "####." with 60 digit places is cut to 31 characters: 26 decimals remain.
    EXPECT_EQ(KxHexEdit::FormatAngle(1.5, 60, 1, 1), DegHexEdit("1°5") + QString(25, u'0'));
}

TEST(KxHexEdit, CompressTextEmptiesSeparatorsOnly)
{
    // A text without digits counts as no entry, whereas one digit is enough to keep the whole
    // text, its degree sign included.
    QString separators = DegHexEdit("° '");
    KxHexEdit::CompressText(separators);
    EXPECT_TRUE(separators.isEmpty());
    QString degrees = DegHexEdit("12°");
    KxHexEdit::CompressText(degrees);
    EXPECT_EQ(degrees, DegHexEdit("12°"));
}

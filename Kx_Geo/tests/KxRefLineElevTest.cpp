// KxRefLineElev: the six height modes of measurement-line points on a 50 m line from height 100.000 (abscissa 0) to
// 101.000 (abscissa 50), so that the line height at abscissa 25 is 100.500 (closed form z1 + 25 / 50 x 1).

#include "linecons/KxRefLineElev.h"

#include <gtest/gtest.h>

namespace kxreflineelevtest
{
// RowText, EditText and EditAfterChoice take the line height as a plain number, so the tests need
// no KxRefLine. The expected texts with 100.500 and, 0.20 above it, 100.700 hang on this value.
constexpr double kLineHeightAt25 = 100.5;

// Reference and cross fields keep the defaults of Settings; a test whose mode reads them sets them
// afterwards.
KxRefLineElev::Settings Mode(int mode)
{
    KxRefLineElev::Settings s;
    s.mode = mode;
    return s;
}
} // namespace kxreflineelevtest

using namespace kxreflineelevtest;

TEST(KxRefLineElevTest, TheModeOfAHeightTextFollowsItsMarks)
{
    struct Case
    {
        const char* text;
        int mode;
    };
    // An upper-case letter marks the line height itself, a lower-case one a height above it, and C
    // or c adds a slope. Without a letter, a sign makes mode 1 from the third character on: "12-"
    // has it there, whereas the minus of "5-3" is second and that of "-3.5" leads the number.
    const Case cases[] = {
        {"", 0},
        {"101.25", 0},
        {"-3.5", 0},
        {"5-3", 0},
        {"L=100.500", 2},
        {"l=100.7", 3},
        {"C=100.5/2 %", 4},
        {"c=100.7/1:50", 5},
        {"100.000+0.25", 1},
        {"100.000-1.5", 1},
        {"-100.000-1.5", 1},
        {"12-", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KxRefLineElev::GetHeightMode(QString::fromUtf8(c.text)), c.mode);
    }
}

TEST(KxRefLineElevTest, EachModeGivesTheHeightItsTextCarries)
{
    struct Case
    {
        const char* name;
        int mode;
        double reference;
        const char* cross;
        const char* edit;
        double ordinate;
        const char* text;
        double height;
    };
    // The slope rises away from the line on both sides: 2 % at ordinate -3 or +3 gives 100.5 + 3 x
    // 0.02 = 100.56, and 1:50 at -5 gives 100.7 + 5 / 50 = 100.8. A positive difference gets its
    // plus sign from RowText, a negative one brings its own minus.
    const Case cases[] = {
        {"typed", 0, 0.0, "0 %", "101.25", 0.0, "101.25", 101.25},
        {"reference, positive difference", 1, 100.0, "0 %", "0.25", 0.0, "100.000+0.25", 100.25},
        {"reference, negative difference", 1, 100.0, "0 %", "-1.5", 0.0, "100.000-1.5", 98.5},
        {"line height at mid-line", 2, 0.0, "0 %", "", 0.0, "L=100.500", 100.5},
        {"0.20 above the line", 3, 0.0, "0 %", "0.20", 0.0, "l=100.700", 100.7},
        {"line with 2 % at ordinate -3", 4, 0.0, "2 %", "", -3.0, "C=100.500/2 %", 100.56},
        {"line with 2 % at ordinate +3", 4, 0.0, "2 %", "", 3.0, "C=100.500/2 %", 100.56},
        {"0.20 above with 1:50 at ordinate -5", 5, 0.0, "1:50", "0.20", -5.0, "c=100.700/1:50", 100.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxRefLineElev::Settings s = Mode(c.mode);
        s.reference = c.reference;
        // Mode 4 goes with cross1 and mode 5 with cross2, so filling both lets one table serve the
        // two slope modes.
        s.cross1 = s.cross2 = QString::fromUtf8(c.cross);
        // RowText takes the edit by pointer and may rewrite it, so each case passes a fresh
        // variable.
        QString edit = QString::fromUtf8(c.edit);
        const QString text = KxRefLineElev::RowText(s, &edit, kLineHeightAt25, 3);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        // The ordinate enters only here: the text holds line height and slope, and the height of
        // the point follows on evaluation.
        EXPECT_NEAR(KxRefLineElev::EvalHeight(text, c.ordinate).Height(), c.height, 1e-9);
    }
}

TEST(KxRefLineElevTest, TextsOfOtherFormsEvaluateAsWritten)
{
    // The leading minus belongs to the number, the second one starts the difference: -100 + (-1.5)
    // = -101.5.
    EXPECT_NEAR(KxRefLineElev::EvalHeight(QStringLiteral("-100.000-1.5"), 0.0).Height(), -101.5, 1e-12);
    // Value and difference stay apart and the difference keeps its sign, so Height() is their sum,
    // 98.5.
    const KxRefLineElev::Evaluated e = KxRefLineElev::EvalHeight(QStringLiteral("100.000-1.5"), 0.0);
    EXPECT_DOUBLE_EQ(e.value, 100.0);
    EXPECT_DOUBLE_EQ(e.difference, -1.5);
    EXPECT_DOUBLE_EQ(KxRefLineElev::EvalHeight(QStringLiteral("5-3"), 0.0).Height(), 5.0) << "its minus is 2nd";
    // Unreadable text gives 0.0, the same as a real height of zero. HasHeight tells an empty row
    // from a typed "0"; blanks alone count as empty.
    EXPECT_DOUBLE_EQ(KxRefLineElev::EvalHeight(QStringLiteral("abc"), 0.0).Height(), 0.0);
    EXPECT_FALSE(KxRefLineElev::HasHeight(QStringLiteral("  ")));
    EXPECT_TRUE(KxRefLineElev::HasHeight(QStringLiteral("0")));
}

TEST(KxRefLineElevTest, LoadingARowBringsBackWhatWasTyped)
{
    struct Case
    {
        const char* text;
        int mode;
        const char* edit;
    };
    // The way back from RowText. Modes 3 and 5 subtract the line height, 100.700 - 100.500 =
    // 0.200; mode 1 returns the difference with three decimals; modes 2 and 4 return the height in
    // the text; mode 0 returns the text as it is.
    const Case cases[] = {
        {"101.25", 0, "101.25"},   {"100.000+0.25", 1, "0.250"},    {"L=100.500", 2, "100.500"},
        {"l=100.700", 3, "0.200"}, {"C=100.500/2 %", 4, "100.500"}, {"c=100.700/1:50", 5, "0.200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KxRefLineElev::Settings s;
        EXPECT_EQ(KxRefLineElev::EditText(QString::fromUtf8(c.text), kLineHeightAt25, &s), QString::fromUtf8(c.edit));
        EXPECT_EQ(s.mode, c.mode);
    }
    // One Settings serves three loads in a row, and each check reads the field that the text just
    // loaded fills: the reference in mode 1, cross1 in mode 4, cross2 in mode 5.
    KxRefLineElev::Settings s;
    KxRefLineElev::EditText(QStringLiteral("100.000+0.25"), kLineHeightAt25, &s);
    EXPECT_DOUBLE_EQ(s.reference, 100.0);
    KxRefLineElev::EditText(QStringLiteral("C=100.500/2 %"), kLineHeightAt25, &s);
    EXPECT_EQ(s.cross1, QStringLiteral("2 %"));
    KxRefLineElev::EditText(QStringLiteral("c=100.700/1:50"), kLineHeightAt25, &s);
    EXPECT_EQ(s.cross2, QStringLiteral("1:50"));
}

TEST(KxRefLineElevTest, AfterChoosingTheSlopeModeTheEditShowsTheHeightThatIsStored)
{
    KxRefLineElev::Settings s = Mode(KxRefLineElev::kLineSlope);
    s.cross1 = QStringLiteral("2 %");
    // The edit shows the height at the point, 100.5 + 3 x 0.02 = 100.560, not the line height of
    // 100.500.
    const QString shown = KxRefLineElev::EditAfterChoice(s, QString(), kLineHeightAt25, -3.0);
    EXPECT_EQ(shown, QStringLiteral("100.560"));
    QString edit = shown;
    // RowText must not take the shown 100.560 as the line height. The slope is added again on
    // evaluation, and counting it twice would give 100.620.
    const QString text = KxRefLineElev::RowText(s, &edit, kLineHeightAt25, 3);
    EXPECT_NEAR(KxRefLineElev::EvalHeight(text, -3.0).Height(), shown.toDouble(), 1e-9);
    EXPECT_EQ(edit, QStringLiteral("100.500")) << "a later change of the fields shows the plain line height";
    EXPECT_EQ(KxRefLineElev::EditAfterChoice(Mode(KxRefLineElev::kLine), QString(), kLineHeightAt25, 0.0),
              QStringLiteral("100.500"));
    // In the mode above the line the edit holds an offset, so the typed text stays, without being
    // formatted to three decimals.
    EXPECT_EQ(
        KxRefLineElev::EditAfterChoice(Mode(KxRefLineElev::kAboveLine), QStringLiteral("0.2"), kLineHeightAt25, 0.0),
        QStringLiteral("0.2"));
}

TEST(KxRefLineElevTest, WithoutALineHeightTheLineModesKeepTheTypedText)
{
    QString edit = QStringLiteral("7.5");
    // 1e100 stands for a height that is not set. The result carries no "l=" mark, so it reads back
    // as a typed height of mode 0.
    EXPECT_EQ(KxRefLineElev::RowText(Mode(KxRefLineElev::kAboveLine), &edit, 1e100, 3), QStringLiteral("7.5"));
}

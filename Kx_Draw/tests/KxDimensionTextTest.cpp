// FormatLength, FormatGrade and FormatAngleText against the texts of tests/data/measure/dimension_text_reference.py
// (python3, written from the formatting rules by hand; its output is copied into the tables below).

#include "measure/KxDimensionText.h"
#include "KxDrawRegisterResources.h"

#include <gtest/gtest.h>

namespace kxdimensiontexttest
{
// The members stand in the order in which FormatLength takes them after the text, and the rows
// below fill them by position. Six neighbouring ints convert silently, so a swapped pair compiles
// and tests something else.
struct LengthCase
{
    double value;
    int decimals, hyphens, unit, mark3D, markCorrected, markHeightDiff;
    const char* expected;
};

struct GradeCase
{
    double gradient;
    int decimals, form, corrected;
    const char* expected;
};

struct AngleCase
{
    double degrees;
    int decimals, unit, mark;
    const char* expected;
};

class KxDimensionTextTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDrawRegisterResources(); }
};

TEST_F(KxDimensionTextTest, LengthsInEveryUnitEqualTheReference)
{
    // The decimals are held to 0 through 6: 9 gives "12.345670" and -2 gives "13". Halves round
    // away from zero, so 2.5 reads "3". A negative unit converts like its positive twin but drops
    // the name: -6 gives 3.28. Unit 6 puts the foot sign in place of the decimal point (0.35052 m
    // = 1.15 ft, "1'15"), while unit 7 turns the fraction into inches: 0.2808 ft x 12 = 3.37.
    const LengthCase cases[] = {
        {12.34567, 3, 0, 1, 0, 0, 0, "12.346 m"},
        {12.34567, 3, 0, 0, 0, 0, 0, "12.346"},
        {12.34567, 3, 1, 1, 0, 0, 0, "- 12.346 m -"},
        {1234.5, 1, 0, 2, 0, 0, 0, "1.2 km"},
        {0.12, 0, 0, 3, 0, 0, 0, "120 mm"},
        {12.34567, 9, 0, 1, 0, 0, 0, "12.345670 m"},
        {2.5, 0, 0, 1, 0, 0, 0, "3 m"},
        {-3.25, 2, 0, 4, 0, 0, 0, "-325.00 cm"},
        {1.0, 2, 0, 5, 0, 0, 0, "3.28 Fuß"},
        {1.0, 2, 0, 6, 0, 0, 0, "3'28"},
        {1.0, 2, 0, 7, 0, 0, 0, "3'03\"37"},
        {1.0, 2, 0, -1, 0, 0, 0, "1.00"},
        {1.0, 2, 0, -6, 0, 0, 0, "3.28"},
        {12.5, -2, 0, 1, 0, 0, 0, "13 m"},
        {0.9, 0, 0, 6, 0, 0, 0, "3'"},
        {0.35052, 2, 0, 6, 0, 0, 0, "1'15"},
        {5.0, 2, 0, 1, 1, 1, 0, "5.00 m (3D/k)"},
        {5.0, 2, 0, 1, 0, 1, 0, "5.00 m (k)"},
        {5.0, 2, 0, 1, 1, 0, 1, "5.00 m (dH)"},
    };
    for (const LengthCase& c : cases) {
        // The old content proves that the text is replaced and not appended to.
        QString text = QStringLiteral("old");
        const QString& returned =
            FormatLength(text, c.value, c.decimals, c.hyphens, c.unit, c.mark3D, c.markCorrected, c.markHeightDiff);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.value << " unit " << c.unit << " dec " << c.decimals;
        // Compares addresses: the function must return the caller's own string, not another one
        // with equal content.
        EXPECT_EQ(&returned, &text);
    }
}

// Rounding the inches after the feet are split off would give 2'12"00, so the carry has to reach
// the feet.
TEST_F(KxDimensionTextTest, InchesThatRoundToTwelveCarryIntoTheFeet)
{
    // 2.9999 ft: 2 ft 11.9988 in, which reads 3 ft 0 in with two inch decimals.
    QString text;
    EXPECT_EQ(FormatLength(text, 2.9999 * 0.3048, 2, 0, 7, 0, 0, 0), QStringLiteral("3'00\"00"));
}

TEST_F(KxDimensionTextTest, GradesEqualTheReference)
{
    // Form 0 is percent, 1 per mille and 2 the ratio 1 : n, where n is the reciprocal: 1 / 0.0234
    // = 42.735, shown as 42.74. A level line has no reciprocal and gets a word instead. Twelve
    // requested decimals end at ten here, a higher limit than for lengths.
    const GradeCase cases[] = {
        {-0.05, 1, 0, 0, "-5.0 %"},       {0.005, 3, 1, 0, "5.000 ‰"},
        {0.0, 2, 2, 0, "1 : unendlich"},  {0.02, 0, 2, 0, "1 : 50"},
        {0.0234, 2, 0, 0, "2.34 %"},      {0.0234, 2, 2, 0, "1 : 42.74"},
        {0.02, 5, 0, 1, "2.00000 % (k)"}, {1.0 / 3.0, 12, 0, 0, "33.3333333333 %"},
    };
    for (const GradeCase& c : cases) {
        QString text;
        EXPECT_EQ(FormatGrade(text, c.gradient, c.decimals, c.form, c.corrected), QString::fromUtf8(c.expected))
            << c.gradient << " form " << c.form;
    }
}

TEST_F(KxDimensionTextTest, GonAnglesEqualTheReference)
{
    // Gon are degrees x 10 / 9. Nothing is wrapped into one turn: -300° stays -333.3333, and
    // 359.99999° rounds up to 400.000 rather than 0. Twelve decimals are cut to eight, and a
    // negative value that rounds to zero loses its minus sign.
    const AngleCase cases[] = {
        {90.0, 4, 1, 0, "100.0000 gon"},
        {90.0, 4, 0, 0, "100.0000"},
        {90.0, 0, 0, 0, "100"},
        {-45.0, 0, 0, 0, "-50"},
        {359.99999, 3, 0, 0, "400.000"},
        {12.3456789, 12, 0, 0, "13.71742100"},
        {90.0, 4, 1, 1, "100.0000 gon (k)"},
        {-300.0, 4, 0, 0, "-333.3333"},
        {-0.00001, 2, 0, 0, "0.00"},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(FormatAngleText(c.degrees, c.decimals, c.unit, c.mark), QString::fromUtf8(c.expected))
            << c.degrees << " dec " << c.decimals;
}

TEST_F(KxDimensionTextTest, DegreeUnitsIgnoreTheMark)
{
    // Degrees, minutes and seconds as the angle edit writes them: 12.5° is 12°30'00".
    const AngleCase cases[] = {
        {12.5, 4, 2, 1, "12°5000"},
        {12.5, 2, 3, 1, "12°30'"},
        {12.5, 4, 4, 1, "12°30'00\""},
        {12.5, 4, 7, 0, "12°5000"},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(FormatAngleText(c.degrees, c.decimals, c.unit, c.mark), QString::fromUtf8(c.expected))
            << "unit " << c.unit;
}
} // namespace kxdimensiontexttest

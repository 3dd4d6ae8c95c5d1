// KxNivCheck: the results of the two-set-up test of a level against numpy (data/niv/check/check_oracle.py, its output
// check_oracle.out), the tolerance that follows the typed decimals, the verdict held back while the second fore reading
// is still being typed, and the list of the test with its two templates.

#include "niv/KxNivCheck.h"

#include "KxObsListFiles.h"

#include <gtest/gtest.h>

namespace kxnivchecktest
{
using C = KxNivCheck;

// The readings stay text, as typed, because the number of decimals decides the tolerance: "1.491"
// and "1.4910" are the same number but not the same input.
C::Readings Readings(const char* back1, const char* fore1, const char* back2, const char* fore2)
{
    return C::Readings{QString::fromLatin1(back1), QString::fromLatin1(fore1), QString::fromLatin1(back2),
                       QString::fromLatin1(fore2)};
}

/// check_oracle.out: the readings, dH1, dH2, the nominal second fore reading, the deviation, the tolerance, the
/// verdict.
TEST(KxNivCheck, ResultsEqualNumpy)
{
    struct Case
    {
        const char* back1;
        const char* fore1;
        const char* back2;
        const char* fore2;
        const char* rise1;
        const char* rise2;
        const char* nominal;
        const char* deviation; ///< shown in the tolerated verdict only
        double tolerance;
        unsigned verdict;
    };
    // First row traced: rise 1.5230 - 1.4120 = 0.1110, nominal 1.6010 - 0.1110 = 1.4900, deviation
    // 1.4901 - 1.4900 = 0.0001, within 0.0002. The last two rows hold equal numbers with three and
    // four decimals: a deviation of one millimetre passes against 0.002 and fails against 0.0002.
    const Case cases[] = {
        {"1.5230", "1.4120", "1.6010", "1.4901", "0.1110", "0.1109", "1.4900", "0.0001", 0.0002, C::kToleratedText},
        {"1.5230", "1.4120", "1.6010", "1.4890", "0.1110", "0.1120", "1.4900", "-0.0010", 0.0002, C::kAdjustText},
        {"1.523", "1.412", "1.601", "1.491", "0.111", "0.110", "1.490", "0.001", 0.002, C::kToleratedText},
        {"1.5230", "1.4120", "1.6010", "1.4910", "0.1110", "0.1100", "1.4900", "0.0010", 0.0002, C::kAdjustText},
    };
    for (const Case& c : cases) {
        const C::Readings readings = Readings(c.back1, c.fore1, c.back2, c.fore2);
        const C::Result r = C::Evaluate(readings);
        // The first back and second fore reading together differ in each row, so the label
        // identifies the failing case.
        const std::string label = std::string(c.back1) + " " + c.fore2;
        EXPECT_EQ(r.rise1Text, QString::fromLatin1(c.rise1)) << label;
        EXPECT_EQ(r.rise2Text, QString::fromLatin1(c.rise2)) << label;
        EXPECT_EQ(
            r.nominalLine,
            QStringLiteral("Der Sollwert des zweiten Vorblicks beträgt %1 m.").arg(QString::fromLatin1(c.nominal)))
            << label;
        EXPECT_DOUBLE_EQ(r.tolerance, c.tolerance) << label;
        EXPECT_EQ(r.verdict, c.verdict) << label;
        // The adjust text carries no number, so the -0.0010 of the second row is not compared.
        if (c.verdict == C::kToleratedText)
            EXPECT_EQ(
                r.verdictLine,
                QStringLiteral("Die Abweichung von %1 m kann toleriert werden.").arg(QString::fromLatin1(c.deviation)))
                << label;
        else
            EXPECT_EQ(r.verdictLine, QStringLiteral("Das Fadenkreuz ist auf den Sollwert zu verschieben.")) << label;
    }
}

// The tolerance is two units of the last decimal: 0.002 for three decimals, 0.0002 for four. One
// reading with four decimals is enough to tighten it for the whole test.
TEST(KxNivCheck, ThreeDecimalReadingsRaiseTheToleranceToTwoMillimetres)
{
    EXPECT_EQ(C::Decimals(Readings("1.523", "1.412", "1.601", "1.491")), 3);
    EXPECT_DOUBLE_EQ(C::Tolerance(Readings("1.523", "1.412", "1.601", "1.491")), 0.002);
    EXPECT_DOUBLE_EQ(C::Tolerance(Readings("1.5230", "1.412", "1.601", "1.491")), 0.0002) << "the longest counts";
    // A lone "1" counts as if it had one decimal, which gives 0.2; empty readings do not disturb
    // the count.
    EXPECT_DOUBLE_EQ(C::Tolerance(Readings("1", "", "", "")), 0.2) << "at least three characters";
}

TEST(KxNivCheck, IncompleteRowsAndAShortSecondForeReadingGiveNoVerdict)
{
    // 1.49 equals the nominal value 1.4900, so judging it now would report a tolerated deviation
    // of zero before the last digits are typed. The rise is shown already, with the four decimals
    // of the longest reading.
    const C::Result typing = C::Evaluate(Readings("1.5230", "1.4120", "1.6010", "1.49"));
    EXPECT_EQ(typing.rise2Text, QStringLiteral("0.1110"));
    EXPECT_FALSE(typing.nominalLine.isEmpty()) << "both rows are complete";
    EXPECT_TRUE(typing.verdictLine.isEmpty());
    EXPECT_EQ(typing.verdict, 0u);

    // An empty reading counts as absent, not as zero; otherwise the second rise would come out as
    // 1.6010.
    const C::Result firstRowOnly = C::Evaluate(Readings("1.5230", "1.4120", "1.6010", ""));
    EXPECT_EQ(firstRowOnly.rise1Text, QStringLiteral("0.1110"));
    EXPECT_TRUE(firstRowOnly.rise2Text.isEmpty());
    EXPECT_TRUE(firstRowOnly.nominalLine.isEmpty());
    EXPECT_TRUE(firstRowOnly.verdictLine.isEmpty());

    // Each rise needs only its own row, but the nominal value takes the rise of the first row, so
    // it stays empty here.
    const C::Result secondRowOnly = C::Evaluate(Readings("", "1.4120", "1.6010", "1.4901"));
    EXPECT_TRUE(secondRowOnly.rise1Text.isEmpty());
    EXPECT_EQ(secondRowOnly.rise2Text, QStringLiteral("0.1109"));
    EXPECT_TRUE(secondRowOnly.nominalLine.isEmpty());
}

// The list test needs a suite of its own: GoogleTest does not allow TEST and TEST_F under one
// suite name, and KxNivCheck is already used with TEST. The base supplies the report target and
// the text of the list file.
class KxNivCheckList : public KxObsListFiles
{
};

TEST_F(KxNivCheckList, ToleratedAndAdjustListTheirTemplates)
{
    ASSERT_EQ(C::WriteReport(Reports(), Readings("1.5230", "1.4120", "1.6010", "1.4901")), 1);
    // The second report goes to the same list and must be added after the first, not replace it.
    ASSERT_EQ(C::WriteReport(Reports(), Readings("1.5230", "1.4120", "1.6010", "1.4890")), 1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Instrument in der Mitte       1.5230         1.4120       0.1110\n")))
        << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Instrument bei R-Latte        1.6010         1.4901       0.1109\n")));
    // The list pads the number to a fixed width, so the spacing differs from the verdict line that
    // Evaluate returns.
    EXPECT_TRUE(list.contains(QStringLiteral("Die Abweichung von   0.0001 m kann toleriert werden.\n")));
    EXPECT_TRUE(list.contains(QStringLiteral("Instrument bei R-Latte        1.6010         1.4890       0.1120\n")));
    EXPECT_TRUE(
        list.contains(QStringLiteral("Das Fadenkreuz ist auf den Sollwert des zweiten Vorblicks von    1.4900 m zu "
                                     "verschieben.\n")));
    // The heading appears once per report, so two of them show that both tests are in the list.
    EXPECT_EQ(list.count(QStringLiteral("Prüfung eines Nivelliers (Zielachse aus zwei Aufstellungen)")), 2);
}
} // namespace kxnivchecktest

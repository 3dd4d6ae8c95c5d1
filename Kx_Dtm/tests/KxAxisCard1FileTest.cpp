// CARD/1 alignment files: the listing of both column layouts, a version-4 alignment of five-digit number read into
// the chain whose main points scipy.special.fresnel gives (tests/data/axisformats/card1/make_fixtures.py writes the
// fixtures and expected.txt), the 16082 deviation, three vertices giving two gradient elements, the superelevation
// stretches, the station gaps splitting the loaded alignment through the collection, and files that are no CARD/1.

#include "axis/formats/KxAxisCard1File.h"
#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisCard1Decision.h"
#include "axis/formats/ui/KxAxisFileChooser.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxiscard1filetest
{
QString Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/card1/") + QString::fromLatin1(name);
}

/// The main points of expected.txt: station, x, y and bearing at the end of each element.
struct MainPoint
{
    double station, x, y, bearing;
};

// Takes the lines of six fields that begin with hz, leaving out the second field, and ignores the
// rest. The split is at each single blank, so two blanks in a row would give an empty field and
// drop the line. A file that does not open yields no points, which the size check in the test
// below reports.
std::vector<MainPoint> Expected()
{
    std::vector<MainPoint> points;
    QFile file(Fixture("expected.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 6 && f[0] == "hz") points.push_back({f[2].toDouble(), f[3].toDouble(), f[4].toDouble(),
                                                             f[5].toDouble()});
    }
    return points;
}

class Card1Test : public ::testing::Test
{
protected:
    // Runs once before the first test of this fixture. The composite test at the end is a plain
    // TEST and does without these resources.
    static void SetUpTestSuite() { KxDtmRegisterComputationResources(); }
};

TEST_F(Card1Test, TheListingReadsBothLayoutsWithNumberNameAndKind)
{
    QStringList rows;
    EXPECT_EQ(KxAxisCard1File::LoadCard1Names(Fixture("two_v4.aba"), rows), 2);
    // The number keeps its column padding, so 7 is listed with four leading blanks. An alignment
    // without a name, as in the next file, leaves an empty middle part.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("12345|Hauptachse Nord|Strasse"), QStringLiteral("    7|Gleis 7|Bahn")}));
    QStringList plain;
    EXPECT_EQ(KxAxisCard1File::LoadCard1Names(Fixture("plain_v3.aba"), plain), 2);
    EXPECT_EQ(plain, (QStringList{QStringLiteral("001||Kanal"), QStringLiteral("002||Kanal")}));
    // The entry put in beforehand shows that a refused file neither clears the list nor adds to
    // it.
    QStringList none{QStringLiteral("kept")};
    EXPECT_EQ(KxAxisCard1File::LoadCard1Names(Fixture("expected.txt"), none), 0) << "no header";
    EXPECT_EQ(none, QStringList{QStringLiteral("kept")});
}

TEST_F(Card1Test, AVersionFourAlignmentReadsIntoTheFresnelChainWithItsGradientAndSuperelevations)
{
    KxRecordingReports reports;
    KxAxisCard1File file;
    file.SetReports(&reports);
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    ASSERT_EQ(file.ReadChosen(Fixture("two_v4.aba"), {QStringLiteral("12345|Hauptachse Nord")}, axes, additions), 1);
    ASSERT_EQ(axes.size(), 1u);
    const KxAxis& axis = *axes.front();
    EXPECT_EQ(axis.GetName(), QStringLiteral("CARD1-12345"));
    EXPECT_EQ(axis.GetDescription(), QStringLiteral("Hauptachse Nord"));
    const std::vector<MainPoint> expected = Expected();
    ASSERT_EQ(expected.size(), 5u);
    ASSERT_EQ(axis.GetHzElementCount(), 5);
    const double k = 1.0 / 200.0;
    // Start and end curvature per element: straight, transition up to radius 200 (1/200 = 0.005),
    // arc, transition back, straight. Neighbours share their value, so a chain with a swapped or
    // missing transition shows here.
    const double curvatures[5][2] = {{0, 0}, {0, k}, {k, k}, {k, 0}, {0, 0}};
    for (std::int64_t i = 0; i < 5; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        KxPoint end;
        const double bearing = element.GetEnd(&end);
        const MainPoint& p = expected[static_cast<std::size_t>(i)];
        EXPECT_NEAR(element.GetEndStation(), p.station, 1e-6) << i;
        // The limit of 1 mm is tighter than the 5 mm by which the arc's own record is off, so an
        // arc placed by that record would fail here.
        EXPECT_LT(std::hypot(end.x - p.x, end.y - p.y), 0.001) << i;
        EXPECT_NEAR(bearing, p.bearing, 5e-4) << i;
        EXPECT_NEAR(element.GetStartCurvature(), curvatures[i][0], 1e-9) << i;
        EXPECT_NEAR(element.GetEndCurvature(), curvatures[i][1], 1e-9) << i;
    }
    // The arc's "10" record lies 5 mm off: reported, and the arc still starts where the clothoid ends.
    EXPECT_EQ(reports.log.filter(QStringLiteral("Error 2 Axis: Achse: CARD1-12345, Element: 3")).size(), 1)
        << reports.log.join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.join(u'\n').contains(QStringLiteral("weicht 0.005 m")));
    // Three vertices, two gradient elements, the middle one rounded with 4000 m (circular).
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    EXPECT_EQ(axis.GetGradientArc(), 1);
    double h = 0.0, kv = 0.0;
    // Returns the station of the element's end and fills in height and vertical curvature, where
    // nullptr skips a value. From 1150 to 1340 the height falls by 1.9 m over 190 m, a grade of
    // one per cent.
    EXPECT_NEAR(axis.GetVtElementEnd(0, &h, nullptr, &kv), 1150.0, 1e-9);
    EXPECT_NEAR(h, 103.0, 1e-9);
    EXPECT_NEAR(kv, 1.0 / 4000.0, 1e-12);
    EXPECT_NEAR(axis.GetVtElementEnd(1, &h, nullptr, nullptr), 1340.0, 1e-9);
    EXPECT_NEAR(h, 101.1, 1e-9);
    // Three superelevations give two stretches with the sides of their ends.
    ASSERT_EQ(additions.size(), 1u);
    const KxAxisLoadAddition& addition = additions.front();
    // The addition points at the alignment held by axes and does not own it, so it can be used
    // only as long as axes keeps that object.
    EXPECT_EQ(addition.axis, &axis);
    // The records at 1000, 1150 and 1340 carry 0.025, 0.040 and 0.025; each neighbouring pair
    // makes one stretch, so the end of one is the start of the next.
    EXPECT_EQ(addition.superStations, (std::vector<double>{1000.0, 1150.0}));
    EXPECT_EQ(addition.superEndStations, (std::vector<double>{1150.0, 1340.0}));
    ASSERT_EQ(addition.superStartValues.size(), 2u);
    EXPECT_NEAR(addition.superStartValues[0], 0.025, 1e-12);
    EXPECT_NEAR(addition.superEndValues[0], 0.040, 1e-12);
    EXPECT_NEAR(addition.superEndValues[1], 0.025, 1e-12);
    EXPECT_EQ(addition.superSides, (std::vector<int>{1, 1}));
    EXPECT_TRUE(addition.gaps.empty());
}

TEST_F(Card1Test, TwoGapRecordsSplitTheLoadedAlignmentThroughTheCollection)
{
    KxAxisFileChooser formats;
    // SetFormats keeps a pointer for all facades, and formats is a local object. It is taken back
    // before the first ASSERT, which could leave the test early with the pointer still set.
    KxAxesFacade::SetFormats(&formats);
    KxRecordingFeedback feedback;
    // Stands in for the user: picks one of the two listed alignments, in the form number|name with
    // the blanks of the number. A decision of another type is declined.
    feedback.DecideWith([](KxDecision& decision) {
        auto* card1 = dynamic_cast<KxAxisCard1Decision*>(&decision);
        if (!card1) return false;
        EXPECT_EQ(card1->GetRows().size(), 2);
        card1->chosen = QStringList{QStringLiteral("    7|Gleis 7")};
        return true;
    });
    KxAxesFacade axes(nullptr);
    EXPECT_EQ(axes.LoadFile(Fixture("two_v4.aba"), KxAxisCard1File::kCode, nullptr, feedback), 1);
    KxAxesFacade::SetFormats(nullptr);
    ASSERT_EQ(axes.GetCount(), 3);
    // Each piece is 100 m long, and each gap lets the station jump by 1000 m: 100 to 1100 and 1200
    // to 2200. Two gaps therefore give three pieces.
    const double starts[3] = {0.0, 1100.0, 2200.0};
    for (std::int64_t i = 0; i < 3; ++i) {
        double first = 0.0, last = 0.0;
        axes.GetAxis(i)->GetMinMaxStation(&first, &last, 1);
        EXPECT_NEAR(first, starts[i], 1e-6) << i;
        EXPECT_NEAR(last - first, 100.0, 1e-6) << i;
    }
    EXPECT_EQ(axes.GetName(0), QStringLiteral("CARD1-7"));
    EXPECT_EQ(axes.GetAxis(std::int64_t{0})->GetDescription(), QStringLiteral("Gleis 7"));
}

TEST_F(Card1Test, FilesThatAreNoCard1AreToldWithFileLineAndReasonAndAChoiceOfNothingLoadsNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.aba"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("01   12345           1+000000000  100000000\r\n");
    }
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxAxisCard1File().Read(path, nullptr, feedback, axes, additions), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const QString message = feedback.Questions().front().question.Message();
    EXPECT_TRUE(message.contains(path) && message.contains(QStringLiteral("Zeile 1"))) << message.toStdString();
    // No answer is set up for the decision. Read still asks it exactly once, gets no choice,
    // returns 0 and adds nothing to axes, which has served both calls.
    KxRecordingFeedback nobody;
    EXPECT_EQ(KxAxisCard1File().Read(Fixture("two_v4.aba"), nullptr, nobody, axes, additions), 0);
    EXPECT_EQ(nobody.Decisions().size(), 1);
    EXPECT_TRUE(axes.empty());
}

/// A version-4 record: the kind, the alignment number and the fields at their columns.
QString Card1Record(const char* kind, int number, const std::vector<std::pair<int, QString>>& fields)
{
    QString line = QString::fromLatin1(kind).leftJustified(5, u' ') + QString::number(number).rightJustified(5, u' ');
    // The padding to 80 lets each field overwrite blanks at its own column; QString::replace does
    // nothing at a position beyond the end.
    line = line.leftJustified(80, u' ');
    for (const auto& [column, text] : fields)
        line.replace(column, text.size(), text);
    return line.trimmed();
}

/// A straight of 10 m eastwards at the station (whole metres) and its start.
QStringList Card1Straight(int number, int station, int x, int y)
{
    const QString at = QStringLiteral(" 0000+%1000000").arg(station, 3, 10, QChar(u'0'));
    return {Card1Record("01", number,
                        {{17, at}, {32, QStringLiteral("   10000000")}, {43, QStringLiteral("      0000000")},
                         {56, QStringLiteral("1")}, {58, QStringLiteral("1000000000")}}),
            Card1Record("10", number,
                        {{18, QStringLiteral("%1000000").arg(x, 8, 10, QChar(u'0'))},
                         {33, QStringLiteral("%1000000").arg(y, 8, 10, QChar(u'0'))}})};
}

TEST_F(Card1Test, RecordsOfAlignmentsInterleavedLineByLineGoToTheirOwnAlignments)
{
    // Alignment 1 (three straights), 2 (two) and 3 (one, not chosen) with their records mixed line by line and in
    // runs, and lines that only begin like records ("11", "12", a single character).
    const QStringList a = Card1Straight(1, 0, 1000, 2000) + Card1Straight(1, 10, 1010, 2000) +
                          Card1Straight(1, 20, 1020, 2000);
    const QStringList b = Card1Straight(2, 0, 5000, 6000) + Card1Straight(2, 10, 5010, 6000);
    const QStringList c = Card1Straight(3, 500, 9000, 9000);
    // Between the two records b[0] and b[1] lie one of alignment 3 and an 11 line, so a reader
    // that paired a 10 with the line just before it would go wrong. Within each alignment the
    // records keep their order.
    const QStringList lines{QStringLiteral("00  ASCIBAHN").leftJustified(22, u' ') + QStringLiteral("4.0"),
                            a[0], a[1], b[0], c[0], QStringLiteral("11    1"), b[1], a[2], c[1], QStringLiteral("1"),
                            a[3], b[2], QStringLiteral("12    2"), b[3], a[4], a[5]};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("mixed.aba"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    // The result is 1 for two alignments, so it tells success and not a count. The choice puts 2
    // before 1 and axes follows that order, although the file begins with 1.
    ASSERT_EQ(KxAxisCard1File().ReadChosen(path, {QStringLiteral("2|Zwei"), QStringLiteral("1|Eins")}, axes,
                                           additions),
              1);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0]->GetName(), QStringLiteral("CARD1-2"));
    EXPECT_EQ(axes[1]->GetName(), QStringLiteral("CARD1-1"));
    const struct
    {
        std::int64_t elements;
        double x, y;
    } expected[2] = {{2, 5000.0, 6000.0}, {3, 1000.0, 2000.0}};
    for (std::size_t n = 0; n < 2; ++n) {
        const KxAxis& axis = *axes[n];
        ASSERT_EQ(axis.GetHzElementCount(), expected[n].elements) << n;
        for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
            KxPoint start;
            axis.GetHzElement(i)->GetStart(&start);
            EXPECT_NEAR(start.x, expected[n].x + 10.0 * static_cast<double>(i), 1e-6) << n << " " << i;
            EXPECT_NEAR(start.y, expected[n].y, 1e-6) << n << " " << i;
            EXPECT_NEAR(axis.GetHzElement(i)->GetStartStation(), 10.0 * static_cast<double>(i), 1e-9) << n << " " << i;
        }
    }
}

TEST(KxAxisCard1Composite, StationsAndElevationsReadTheirSignsAndParts)
{
    // The second argument is the column where the field begins. Before the plus stand kilometres,
    // after it three digits of metres and six of decimals: 12 km + 345.678901 m.
    EXPECT_DOUBLE_EQ(KxAxisCard1File::LoadCard1Station(QStringLiteral("   12+345678901"), 0), 12345.678901);
    // The sign stands apart from the digits and holds for the whole value. With 0 km it would be
    // lost if it were applied to the kilometres alone.
    EXPECT_DOUBLE_EQ(KxAxisCard1File::LoadCard1Station(QStringLiteral("-   0+012500000"), 0), -12.5);
    // The last six digits are decimals, so 1234500000 reads as 1234.5.
    EXPECT_DOUBLE_EQ(KxAxisCard1File::LoadCard1Elevation(QStringLiteral("xx 1234500000"), 2), 1234.5);
    EXPECT_DOUBLE_EQ(KxAxisCard1File::LoadCard1Elevation(QStringLiteral("-0012250000"), 0), -12.25);
}
} // namespace kxaxiscard1filetest

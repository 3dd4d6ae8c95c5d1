// The REB alignment data types: 040 files with decimal points and in integers, the main point rule against main
// points computed with scipy.special.fresnel, name records, the gradient file beside a 040 file, a second run of one
// alignment number, the 050 curvature band with its closing record, the 021 gradient, the alignment numbers of a
// save and the question about equal numbers, and the messages of files without records. Fixtures and the expected
// main points from tests/data/axisformats/reb/make_reb_fixtures.py.

#include "axis/formats/KxAxisRebFile.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisrebfiletest
{
/// A main point as the fixture script computed it: station, direction (gon), easting, northing.
struct RebMainPoint
{
    // Directions count clockwise from the y axis, so a straight moves x by length times the sine
    // and y by length times the cosine. The first 100 m of the right-hand chain at 50 gon (45
    // degrees) add 70.710678 to both coordinates.
    double station, direction, x, y;
};

// Printed by make_reb_fixtures.py (scipy.special.fresnel for the clothoids, numpy for the arc centres).
const std::vector<RebMainPoint> kRebRight = {
    {1000.000, 50.0000000, 3500123.456000, 5800234.567000}, {1100.000, 50.0000000, 3500194.166678, 5800305.277678},
    {1148.000, 55.0929582, 3500228.990771, 5800338.292405}, {1228.000, 72.0694854, 3500296.054445, 5800381.473737},
    {1276.000, 77.1624436, 3500340.520964, 5800399.513090}, {1336.000, 77.1624436, 3500396.701540, 5800420.578296},
};
// The bend to the left shows as falling directions. Its arc of radius 250 m runs 70 m from station
// 1090 and turns by 70 / 250 = 0.28 rad = 17.8254 gon, from 114.9070 to 97.0817. Each 40 m
// clothoid beside it turns by 40 / (2 * 250) = 0.08 rad = 5.0930 gon.
const std::vector<RebMainPoint> kRebLeft = {
    {1000.000, 120.0000000, 3500500.000000, 5800100.000000}, {1050.000, 120.0000000, 3500547.552826, 5800084.549150},
    {1090.000, 114.9070418, 3500585.900214, 5800073.210376}, {1160.000, 97.0816882, 3500655.362704, 5800066.650440},
    {1200.000, 91.9887300, 3500695.154829, 5800070.609835},  {1230.000, 91.9887300, 3500724.917603, 5800074.375101},
};

QString RebFixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/reb/") + QString::fromLatin1(name);
}

// A file that can't be opened yields a marker text instead of an empty array, so a comparison with
// expected bytes shows the difference between no file and an empty one.
QByteArray RebBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// An ASSERT macro returns from the function it stands in, which is why this helper returns void. A
// failure here is recorded, but the calling test runs on. The file closes when the QFile goes out
// of scope, so the bytes can be read back as soon as the call returns. Opening for writing alone
// replaces former content.
void RebWriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Owns the alignments of one reading. Pointers made from it by RebPointers and references to its
// elements hold only as long as this object lives.
struct RebLoaded
{
    // The return value of Read: 1 when alignments were loaded, 0 when the file held none of its
    // data type.
    int result = 0;
    std::vector<std::unique_ptr<KxAxis>> axes;
};

// Builds a new reader for each call, so nothing carries over from one file to the next except what
// the caller passes in. Feedback and reports gather entries over several calls: a check for
// emptiness at the end of a test covers all readings made with them. The reports have to be set
// before Read, which writes to them.
RebLoaded RebRead(int format, const QString& path, KxRecordingFeedback& feedback, KxRecordingReports& reports,
                  const int* options = nullptr)
{
    KxAxisRebFile file(format);
    file.SetReports(&reports);
    RebLoaded loaded;
    loaded.result = file.Read(path, options, feedback, loaded.axes);
    return loaded;
}

// The three options are those of saving and don't mean the same as the options of reading. The
// first one writes the name record here, while on reading it takes the name from the file name.
// The second one writes the gradient.
int RebWrite(int format, const QString& path, const std::vector<const KxAxis*>& axes, const int options[3],
             KxRecordingFeedback& feedback)
{
    KxAxisRebFile file(format);
    file.SetSaveOptions(options);
    return file.Write(path, axes, feedback);
}

// The pointers stay owned by the list passed in, so a caller may shorten the result without
// deleting an alignment. They are in the order of the list, on which the numbers given to names
// without digits depend.
std::vector<const KxAxis*> RebPointers(const std::vector<std::unique_ptr<KxAxis>>& axes)
{
    std::vector<const KxAxis*> pointers;
    for (const auto& axis : axes)
        pointers.push_back(axis.get());
    return pointers;
}

/// Every element starts at its main point and ends within 1 mm (and 2 mgon) of the next one: the chain is smoothed
/// where the rounding of the file leaves gaps of a fraction of a millimetre.
void RebExpectChain(const KxAxis& axis, const std::vector<RebMainPoint>& points, const char* what)
{
    // Elements lie between main points, so six points make five elements. A wrong count has to
    // leave the helper here, since the loop below fetches an element for each pair of points.
    ASSERT_EQ(axis.GetHzElementCount(), static_cast<std::int64_t>(points.size() - 1)) << what;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const KxHzElement& e = *axis.GetHzElement(static_cast<std::int64_t>(i));
        KxPoint start, end;
        // GetStart and GetEnd fill the point and return the direction there in gon.
        const double phi1 = e.GetStart(&start);
        const double phi2 = e.GetEnd(&end);
        EXPECT_NEAR(e.GetStartStation(), points[i].station, 1e-3) << what << " element " << i;
        EXPECT_NEAR(e.GetEndStation(), points[i + 1].station, 1e-3) << what << " element " << i;
        EXPECT_NEAR(start.x, points[i].x, 1e-3) << what << " element " << i;
        EXPECT_NEAR(start.y, points[i].y, 1e-3) << what << " element " << i;
        EXPECT_NEAR(phi1, points[i].direction, 2e-3) << what << " element " << i;
        // The end of element i and the start of element i + 1 are held against the same main
        // point. An error in curvature or length thus shows at the end of the element that has it,
        // even where the next one starts at the right place.
        EXPECT_NEAR(end.x, points[i + 1].x, 1e-3) << what << " element " << i;
        EXPECT_NEAR(end.y, points[i + 1].y, 1e-3) << what << " element " << i;
        EXPECT_NEAR(phi2, points[i + 1].direction, 2e-3) << what << " element " << i;
    }
}

/// The kinds of the chain's elements: straight, clothoid, arc, clothoid, straight.
std::vector<int> RebKinds(const KxAxis& axis)
{
    std::vector<int> kinds;
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i)
        kinds.push_back(axis.GetHzElement(i)->GetKind());
    return kinds;
}

/// One straight of 50 m from (1000, 2000) towards the east, stationed from 0.
std::unique_ptr<KxAxis> RebStraight(const QString& name)
{
    // At 100 gon only x grows, so the end lies at (1050, 2000). The expected records of the 040
    // file further down rest on these numbers.
    auto axis = std::make_unique<KxAxis>(name);
    axis->AddHzElement(1000.0, 2000.0, 100.0, 0.0, 50.0, 0.0, 0.0, kHzLinear);
    return axis;
}
} // namespace kxaxisrebfiletest

// Both fixtures are read without options and still bring two gradient elements for the first
// alignment, unlike named.D40, whose gradient file is read only on request. Without name records
// the names are made from the two-digit alignment number, 01 giving "ANr 01".
TEST(KxAxisRebFile, The040FileWithDecimalPointsAndInIntegersReadToTheSameAlignmentsWithinAMillimetre)
{
    using namespace kxaxisrebfiletest;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    const RebLoaded point = RebRead(KxAxisRebFile::kCode040, RebFixture("chain_point.d40"), feedback, reports);
    const RebLoaded integer = RebRead(KxAxisRebFile::kCode040, RebFixture("chain_integer.d40"), feedback, reports);
    ASSERT_EQ(point.result, 1);
    ASSERT_EQ(integer.result, 1);
    ASSERT_EQ(point.axes.size(), 2u);
    ASSERT_EQ(integer.axes.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(point.axes[k]->GetName(), k == 0 ? QStringLiteral("ANr 01") : QStringLiteral("ANr 02"));
        EXPECT_EQ(integer.axes[k]->GetName(), point.axes[k]->GetName());
        // IsEqual returns 1 for equal alignments. The tolerances are needed because the two
        // notations round their values differently.
        EXPECT_EQ(point.axes[k]->IsEqual(*integer.axes[k], 1, 0.001, 0.0001, 1e-6), 1) << "alignment " << k;
    }
    EXPECT_EQ(point.axes[0]->GetVtElementCount(), 2);
    EXPECT_EQ(integer.axes[0]->GetVtElementCount(), 2);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST(KxAxisRebFile, EveryElementOfTheMainPointRuleEndsWithinAMillimetreOfTheNextMainPointWithoutJoinFindings)
{
    using namespace kxaxisrebfiletest;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    for (const char* name : {"chain_point.d40", "chain_integer.d40"}) {
        const RebLoaded loaded = RebRead(KxAxisRebFile::kCode040, RebFixture(name), feedback, reports);
        ASSERT_EQ(loaded.result, 1) << name;
        RebExpectChain(*loaded.axes[0], kRebRight, name);
        RebExpectChain(*loaded.axes[1], kRebLeft, name);
        // The kind numbers are 1 for a straight, 2 for an arc and 3 for a clothoid, so the list
        // reads straight, clothoid, arc, clothoid, straight.
        EXPECT_EQ(RebKinds(*loaded.axes[0]), (std::vector<int>{1, 3, 2, 3, 1})) << name;
        EXPECT_EQ(RebKinds(*loaded.axes[1]), (std::vector<int>{1, 3, 2, 3, 1})) << name;
        // Index 2 is the arc. Curvature is 1 / R with the sign of the radius: positive to the
        // right, negative to the left.
        EXPECT_NEAR(loaded.axes[0]->GetHzElement(std::int64_t{2})->GetStartCurvature(), 1.0 / 300.0, 1e-12);
        EXPECT_NEAR(loaded.axes[1]->GetHzElement(std::int64_t{2})->GetStartCurvature(), -1.0 / 250.0, 1e-12);
        // The exit clothoid must come back to zero from its own parameter. With A^2 = 250 * 40 =
        // 10000 the curvature changes by 40 / 10000 = 0.004 over its length, and -0.004 + 0.004
        // gives 0.
        EXPECT_NEAR(loaded.axes[1]->GetHzElement(std::int64_t{3})->GetEndCurvature(), 0.0, 1e-12);
    }
    // The check after loading (station jumps, position jumps, kinks) wrote nothing.
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST(KxAxisRebFile, NameRecordsNameTheAlignmentsAndTheGradientFileBesideIsReadWithCircularRoundings)
{
    using namespace kxaxisrebfiletest;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    // The first option stays 0 so that the names come from the name records and not from the file
    // name. The other two concern the gradient file and its roundings.
    const int options[3] = {0, 1, 1};
    const RebLoaded loaded = RebRead(KxAxisRebFile::kCode040, RebFixture("named.D40"), feedback, reports, options);
    ASSERT_EQ(loaded.result, 1);
    ASSERT_EQ(loaded.axes.size(), 2u);
    EXPECT_EQ(loaded.axes[0]->GetName(), QStringLiteral("Achse Nord"));
    EXPECT_EQ(loaded.axes[1]->GetName(), QStringLiteral("Gleis 3"));
    RebExpectChain(*loaded.axes[0], kRebRight, "Achse Nord");
    RebExpectChain(*loaded.axes[1], kRebLeft, "Gleis 3");
    ASSERT_EQ(loaded.axes[0]->GetVtElementCount(), 2) << "from named.021";
    EXPECT_EQ(loaded.axes[0]->GetGradientArc(), 1);
    EXPECT_NEAR(loaded.axes[0]->GetVtElement(std::int64_t{0})->GetEndCurvature(), 1.0 / 5000.0, 1e-12);
    EXPECT_NEAR(loaded.axes[0]->GetVtElement(std::int64_t{1})->GetEndElevation(), 101.5, 1e-9);
    // The gradient belongs to one alignment of the file. The second one is loaded with the same
    // options and gets no gradient elements.
    EXPECT_EQ(loaded.axes[1]->GetVtElementCount(), 0);

    // Without the option the gradient file stays unread.
    const RebLoaded plain = RebRead(KxAxisRebFile::kCode040, RebFixture("named.D40"), feedback, reports);
    ASSERT_EQ(plain.result, 1);
    EXPECT_EQ(plain.axes[0]->GetVtElementCount(), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// A repeated number doesn't make the reading fail: the result stays 1, the first run is kept and
// the other number is read to its end. The user is told once, and the same text goes to the
// reports.
TEST(KxAxisRebFile, TwoNumbersWithoutNameRecordsLoadAsANrAndASecondRunOfOneNumberStopsWith16084)
{
    using namespace kxaxisrebfiletest;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    const RebLoaded loaded = RebRead(KxAxisRebFile::kCode040, RebFixture("two_runs.d40"), feedback, reports);
    ASSERT_EQ(loaded.result, 1);
    ASSERT_EQ(loaded.axes.size(), 2u);
    EXPECT_EQ(loaded.axes[0]->GetName(), QStringLiteral("ANr 01"));
    EXPECT_EQ(loaded.axes[1]->GetName(), QStringLiteral("ANr 02"));
    // The first run (straight, clothoid) stays; the second run is not read.
    EXPECT_EQ(loaded.axes[0]->GetHzElementCount(), 2);
    // All five elements of number 02 are there, so the stop concerns number 01 alone.
    RebExpectChain(*loaded.axes[1], kRebLeft, "ANr 02");
    const QString message =
        QStringLiteral("Die Achse ANr 01 kommt mehrfach vor. Nur die erste Achse bis Zeile 4 wird gelesen.");
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().front(), message);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("Axis"));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Error 2 Axis: ") + message))
        << reports.log.join(u'\n').toStdString();
}

// The sixteen characters are "Umgehung" (8), the underscore (1) and "Suedost" (7). The rest,
// "_2026", is cut off.
TEST(KxAxisRebFile, TheNameFromTheFileNameTakesItsFirstSixteenCharactersForASingleNumber)
{
    using namespace kxaxisrebfiletest;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Umgehung_Suedost_2026.d40"));
    const QList<QByteArray> lines = RebBytes(RebFixture("chain_point.d40")).split('\n');
    // The first seven lines hold the records of number 01 alone, which makes this a file with a
    // single alignment. Splitting at the line feed takes it from each line, so the last one needs
    // its own again.
    RebWriteBytes(path, lines.mid(0, 7).join('\n') + '\n');
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    const int options[3] = {1, 0, 0};
    const RebLoaded loaded = RebRead(KxAxisRebFile::kCode040, path, feedback, reports, options);
    ASSERT_EQ(loaded.result, 1);
    ASSERT_EQ(loaded.axes.size(), 1u);
    EXPECT_EQ(loaded.axes[0]->GetName(), QStringLiteral("Umgehung_Suedost"));
    RebExpectChain(*loaded.axes[0], kRebRight, "from the file name");
}

TEST(KxAxisRebFile, WrittenAlignmentsReadBackInBothDataTypesWithEveryOptionSet)
{
    using namespace kxaxisrebfiletest;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    const RebLoaded source = RebRead(KxAxisRebFile::kCode040, RebFixture("chain_point.d40"), feedback, reports);
    ASSERT_EQ(source.result, 1);
    QTemporaryDir dir;
    struct Case
    {
        int format;
        int options[3];
        std::size_t axes;
    };
    const Case cases[] = {
        {KxAxisRebFile::kCode040, {1, 1, 1}, 2}, {KxAxisRebFile::kCode040, {0, 1, 0}, 2},
        {KxAxisRebFile::kCode040, {0, 0, 0}, 2}, {KxAxisRebFile::kCode050, {1, 1, 1}, 1},
        {KxAxisRebFile::kCode050, {1, 1, 0}, 1},
    };
    for (const Case& c : cases) {
        // The name depends on the third option only, so several cases write to the same path, a
        // 050 file over a 040 file among them. Each write has to replace the whole former content,
        // or the reading after it would meet records of the case before.
        const QString path = dir.filePath(QStringLiteral("out%1.reb").arg(c.options[2]));
        std::vector<const KxAxis*> axes = RebPointers(source.axes);
        // For the 050 cases only the first alignment is written. Shortening the list drops a
        // pointer; the alignment stays in the source.
        axes.resize(c.axes);
        ASSERT_EQ(RebWrite(c.format, path, axes, c.options, feedback), 1) << c.format;
        const RebLoaded back = RebRead(c.format, path, feedback, reports);
        ASSERT_EQ(back.result, 1) << c.format;
        ASSERT_EQ(back.axes.size(), c.axes) << c.format;
        for (std::size_t k = 0; k < c.axes; ++k) {
            const KxAxis& written = *source.axes[k];
            const KxAxis& read = *back.axes[k];
            if (c.options[0]) EXPECT_EQ(read.GetName(), written.GetName());
            // Reading takes no options here, so a gradient can only come from what the save put
            // into the file: with the second option off, none may appear.
            EXPECT_EQ(read.GetVtElementCount(), c.options[1] ? written.GetVtElementCount() : 0) << c.format;
            for (std::int64_t i = 0; i < written.GetHzElementCount(); ++i) {
                const KxHzElement& a = *written.GetHzElement(i);
                const KxHzElement& b = *read.GetHzElement(i);
                KxPoint ea, eb;
                a.GetEnd(&ea);
                b.GetEnd(&eb);
                // Only the element ends are compared. Each is reached from the element's start
                // over its length and curvatures, so an error in one of these moves it.
                EXPECT_NEAR(ea.DistTo(eb), 0.0, 1e-3) << c.format << " element " << i;
                EXPECT_NEAR(a.GetEndCurvature(), b.GetEndCurvature(), 1e-8) << c.format << " element " << i;
            }
            // Runs over the gradient elements read back. With the gradient switched off there are
            // none and the loop has no round.
            for (std::int64_t i = 0; i < read.GetVtElementCount(); ++i) {
                EXPECT_NEAR(read.GetVtElement(i)->GetEndElevation(), written.GetVtElement(i)->GetEndElevation(), 1e-3);
                EXPECT_NEAR(read.GetVtElement(i)->GetEndCurvature(), written.GetVtElement(i)->GetEndCurvature(), 1e-9);
            }
        }
    }
    // The numbers 01 and 02 differ, so even the saves without name records had nothing to ask.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxAxisRebFile, OneStraightWritesStartEndAndClosingRecordsAndReadsBackAsOneElement)
{
    using namespace kxaxisrebfiletest;
    const std::unique_ptr<KxAxis> axis = RebStraight(QStringLiteral("Achse 7"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("straight.d40"));
    KxRecordingFeedback feedback;
    const int options[3] = {1, 0, 0};
    // The name record holds the name from column 21 on. Each main point gives the distance from
    // the one before it: 0 at the start, 50 at the end. The closing record repeats the end point
    // with distance 0, and all lines end in a carriage return and a line feed.
    ASSERT_EQ(RebWrite(KxAxisRebFile::kCode040, path, {axis.get()}, options, feedback), 1);
    // The columns of the 040 table: number 07 from the name, station, distance, radius, A, direction, point.
    EXPECT_EQ(RebBytes(path),
              QByteArray("00                  Achse 7\r\n"
                         "04007     0.000   0.000      0.0000    0.000 100.0000000    1000.000    2000.000\r\n"
                         "04007    50.000  50.000      0.0000    0.000 100.0000000    1050.000    2000.000\r\n"
                         "04007    50.000   0.000      0.0000    0.000 100.0000000    1050.000    2000.000\r\n"));
    KxRecordingReports reports;
    const RebLoaded back = RebRead(KxAxisRebFile::kCode040, path, feedback, reports);
    ASSERT_EQ(back.result, 1);
    ASSERT_EQ(back.axes.size(), 1u);
    EXPECT_EQ(back.axes[0]->GetName(), QStringLiteral("Achse 7"));
    // The closing record has no length and must not become a second element: the alignment read
    // back equals the single straight that was written.
    EXPECT_EQ(back.axes[0]->IsEqual(*axis, 1, 1e-6, 1e-6, 1e-6), 1);
}

TEST(KxAxisRebFile, A050AlignmentEndingInAClothoidGainsItsMillimetreElement)
{
    using namespace kxaxisrebfiletest;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    // The fixture's records after the first carry no position: the reader chains them from the first one.
    const RebLoaded band = RebRead(KxAxisRebFile::kCode050, RebFixture("band.d50"), feedback, reports);
    ASSERT_EQ(band.result, 1);
    ASSERT_EQ(band.axes.size(), 1u);
    const KxAxis& axis = *band.axes[0];
    EXPECT_EQ(axis.GetName(), QStringLiteral("Band"));
    ASSERT_EQ(axis.GetHzElementCount(), 5);
    // Five points in spite of the name: four elements need their four ends, which are the points
    // at index 1 to 4.
    const std::vector<RebMainPoint> firstFour(kRebRight.begin(), kRebRight.begin() + 5);
    for (std::int64_t i = 0; i < 4; ++i) {
        KxPoint end;
        axis.GetHzElement(i)->GetEnd(&end);
        EXPECT_NEAR(end.x, firstFour[i + 1].x, 1e-3) << "element " << i;
        EXPECT_NEAR(end.y, firstFour[i + 1].y, 1e-3) << "element " << i;
    }
    const KxHzElement& last = *axis.GetHzElement(std::int64_t{4});
    // The fifth element is the straight of 1 mm made by the closing record. It starts where the
    // last clothoid ends and has no curvature.
    EXPECT_NEAR(last.GetLength(), 0.001, 1e-9);
    EXPECT_EQ(last.GetKind(), 1);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{3})->GetEndCurvature(), 0.0, 1e-12);

    // Written again, the clothoid at the end gets the closing record (50 columns, "0000" in 47-50).
    std::unique_ptr<KxAxis> four = std::make_unique<KxAxis>(QStringLiteral("Band"));
    // Copies the elements without the one of 1 mm, so that the new alignment ends in a clothoid
    // and the writer has to add the closing record itself.
    for (std::int64_t i = 0; i < 4; ++i)
        four->AddHzElement(axis.CopyHzElement(i));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("band.d50"));
    const int options[3] = {1, 0, 0};
    ASSERT_EQ(RebWrite(KxAxisRebFile::kCode050, path, {four.get()}, options, feedback), 1);
    const QList<QByteArray> lines = RebBytes(path).split('\n');
    // One name record, four elements, the closing record and the empty rest after the last line
    // feed make seven parts.
    ASSERT_EQ(lines.size(), 7);
    // Stations are in millimetres: the record runs from 1276.000 to 1276.001 m. The carriage
    // return is still there because the split took only the line feed.
    EXPECT_EQ(lines[5], QByteArray("50         1276000     1276001         0      0000\r"));
    const RebLoaded back = RebRead(KxAxisRebFile::kCode050, path, feedback, reports);
    ASSERT_EQ(back.result, 1);
    // Four elements were written and five come back: saving and reading an alignment that ends in
    // a clothoid lengthens it by 1 mm.
    EXPECT_EQ(back.axes[0]->GetHzElementCount(), 5);
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

// All digits of a name are joined and the last two count: "A1B2" gives 12, "205" gives 5. A minus
// sign counts too, so "Achse-1" gives 99. Where this leaves 0, as for "100", or the name has no
// digits, the position in the list is used: "Nord" is the fourth and gets 4, although the three
// before it took their numbers from their names.
TEST(KxAxisRebFile, AlignmentNumbersFollowTheDigitsOfTheNamesOrTheCounter)
{
    using namespace kxaxisrebfiletest;
    struct Case
    {
        std::vector<QString> names;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {{QStringLiteral("A1"), QStringLiteral("A1B2"), QStringLiteral("205"), QStringLiteral("Nord")}, {1, 12, 5, 4}},
        {{QStringLiteral("Achse"), QStringLiteral("Gleis 3"), QStringLiteral("Achse 103")}, {1, 3, 3}},
        {{QStringLiteral("Achse-1"), QStringLiteral("100"), QStringLiteral("Süd")}, {99, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<KxAxis>> axes;
        for (const QString& name : c.names)
            axes.push_back(std::make_unique<KxAxis>(name));
        EXPECT_EQ(KxAxisRebFile::AxisNumbers(RebPointers(axes)), c.numbers) << c.names.front().toStdString();
    }
    // The counter starts again at 1 after 99.
    std::vector<std::unique_ptr<KxAxis>> many;
    for (int k = 0; k < 101; ++k)
        many.push_back(std::make_unique<KxAxis>(QStringLiteral("Achse")));
    const std::vector<int> numbers = KxAxisRebFile::AxisNumbers(RebPointers(many));
    // The number has two columns in the file and 0 isn't given out, so the counter runs from 1 to
    // 99: index 98 gets 99, index 99 gets 1 again.
    EXPECT_EQ(numbers[98], 99);
    EXPECT_EQ(numbers[99], 1);
    EXPECT_EQ(numbers[100], 2);
}

// "Achse" has no digits and gets 1 from its place; "Gleis 3" and "Achse 103" both come to 3. In a
// file without names the number is all that tells alignments apart, hence the question.
TEST(KxAxisRebFile, EqualNumbersWithoutTheNameRecordAreAskedAboutAndAStopLeavesTheOldFile)
{
    using namespace kxaxisrebfiletest;
    std::vector<std::unique_ptr<KxAxis>> axes;
    for (const char* name : {"Achse", "Gleis 3", "Achse 103"})
        axes.push_back(RebStraight(QString::fromLatin1(name)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("numbers.d40"));
    RebWriteBytes(path, "old\r\n");
    const int without[3] = {0, 0, 0};
    KxRecordingFeedback stop;
    // The answer has to be queued before the call that asks. Here -2 stops the save, while 1 in
    // the second round goes on.
    stop.AnswerNext(-2);
    EXPECT_EQ(RebWrite(KxAxisRebFile::kCode040, path, RebPointers(axes), without, stop), 0);
    ASSERT_EQ(stop.Questions().size(), 1);
    EXPECT_TRUE(stop.Messages().front().contains(QStringLiteral("Gleis 3, Achse 103 (3)")));
    EXPECT_TRUE(stop.Questions().front().question.text.endsWith(QStringLiteral("|&Weiter|&Abbrechen")));
    // The question must come before the file is opened for writing, because opening it would
    // already destroy the old content.
    EXPECT_EQ(RebBytes(path), QByteArray("old\r\n"));

    KxRecordingFeedback go;
    go.AnswerNext(1);
    EXPECT_EQ(RebWrite(KxAxisRebFile::kCode040, path, RebPointers(axes), without, go), 1);
    EXPECT_EQ(go.Questions().size(), 1);
    // Each straight has three records (start, end, closing), so two alignments give six. Number 01
    // stands first in the file, so every record of 03 has a line end before it and is counted.
    EXPECT_EQ(RebBytes(path).count("\r\n04003"), 6) << "two alignments of number 03";

    // With the name record they stay apart: no question.
    KxRecordingFeedback named;
    const int withNames[3] = {1, 0, 0};
    EXPECT_EQ(RebWrite(KxAxisRebFile::kCode040, path, RebPointers(axes), withNames, named), 1);
    EXPECT_TRUE(named.Questions().isEmpty());
    KxRecordingReports reports;
    const RebLoaded back = RebRead(KxAxisRebFile::kCode040, path, named, reports);
    ASSERT_EQ(back.result, 1);
    // The name record separates the two alignments of number 03, which follow each other directly
    // in the file.
    ASSERT_EQ(back.axes.size(), 3u);
    EXPECT_EQ(back.axes[2]->GetName(), QStringLiteral("Achse 103"));
}

TEST(KxAxisRebFile, FilesWithoutRecordsOfTheirDataTypeFailWithTheirMessages)
{
    using namespace kxaxisrebfiletest;
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.reb"));
    RebWriteBytes(text, "00                  Achse 1\r\n** nothing here\r\n");
    struct Case
    {
        int format;
        const char* name;
        const char* first;
    };
    const Case cases[] = {
        {KxAxisRebFile::kCode040, "ANr 01", "In Datei %s wurde kein Achsname gefunden.\n\nBei Achsen im Format DA 040"},
        {KxAxisRebFile::kCode050, "Achse 1", nullptr},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        KxRecordingReports reports;
        // The reader is built here and not by RebRead because the substitute name has to be set
        // before Read.
        KxAxisRebFile file(c.format);
        file.SetReports(&reports);
        file.SetSubstituteName(QStringLiteral("ANr 01"));
        std::vector<std::unique_ptr<KxAxis>> axes;
        EXPECT_EQ(file.Read(text, nullptr, feedback, axes), 0);
        EXPECT_TRUE(axes.empty());
        const QStringList messages = feedback.Messages();
        ASSERT_FALSE(messages.isEmpty());
        // The question keeps the text as a pattern with its %s, while the recorded messages carry
        // the path filled in. The beginning is therefore compared with the pattern and the last
        // message with the finished text.
        if (c.first) EXPECT_TRUE(feedback.Questions().front().question.text.startsWith(QString::fromUtf8(c.first)));
        EXPECT_EQ(messages.back(),
                  c.format == KxAxisRebFile::kCode040
                      ? QStringLiteral("Auf Datei %1 wurde keine Achse im Format DA 040 gefunden.").arg(text)
                      : QStringLiteral("Auf Datei %1 wurde kein Kurvenband im Format DA 050 gefunden.").arg(text));
    }
}

// A blank field is reported with its line number and doesn't end the reading. The parameter is
// blanked with nine spaces, as many as it had columns, because a shorter line would shift the
// direction and the coordinates behind it.
TEST(KxAxisRebFile, AFieldWithoutDigitsWrites16078WithItsLineAndTheReadingGoesOn)
{
    using namespace kxaxisrebfiletest;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gap.d40"));
    QList<QByteArray> lines = RebBytes(RebFixture("chain_point.d40")).split('\n').mid(0, 7);
    // Line 2 loses its clothoid parameter (columns 36-44).
    lines[1].replace(35, 9, "         ");
    RebWriteBytes(path, lines.join('\n') + '\n');
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    const RebLoaded loaded = RebRead(KxAxisRebFile::kCode040, path, feedback, reports);
    ASSERT_EQ(loaded.result, 1);
    // The line with the blank field still counts as a main point: six points, five elements.
    EXPECT_EQ(loaded.axes[0]->GetHzElementCount(), 5);
    ASSERT_FALSE(reports.log.isEmpty());
    EXPECT_EQ(reports.log.front(),
              QStringLiteral("Error 2 Axis: In Zeile 2 der Achsdatei wurde ein Formatfehler gefunden. "
                             "Beachten Sie bitte, dass das Dateiformat spaltenorientiert ist und "
                             "die Spaltenbereiche streng einzuhalten sind."));
}

TEST(KxAxisRebFile, ANameRecordRunEndsAtAnotherNumberAndANameMetAgainAfterOthersStopsWith16084)
{
    using namespace kxaxisrebfiletest;
    // A straight of 10 m towards the east as two main points of the number.
    const auto straight = [](int number) {
        // The widths add up to the 80 columns of a main point record: 3 + 2 + 10 + 8 + 12 + 9 + 12
        // + 12 + 12. The second point has station 10 and distance 10. No closing record follows,
        // and the two points still give one element.
        QByteArray lines;
        for (int k = 0; k < 2; ++k)
            lines += QString::asprintf("040%02d%10.3f%8.3f%12.4f%9.3f%12.7f%12.3f%12.3f\r\n", number, 10.0 * k,
                                       10.0 * k, 0.0, 0.0, 100.0, 1000.0 + 10.0 * k, 2000.0)
                         .toLatin1();
        return lines;
    };
    const QByteArray a = "00                  A\r\n";
    const QByteArray b = "00                  B\r\n";
    struct Case
    {
        QByteArray text;
        int questions;
    };
    const Case cases[] = {
        // The run of A ends at the first main point of number 02; B's records are B's.
        {a + straight(1) + b + straight(2) + a + straight(1), 0},
        // B shares the number: A is met again after B, a second run of A (16084 naming line 3).
        {a + straight(1) + b + straight(1) + a + straight(1), 1},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("names.d40"));
        RebWriteBytes(path, c.text);
        KxRecordingFeedback feedback;
        KxRecordingReports reports;
        const RebLoaded loaded = RebRead(KxAxisRebFile::kCode040, path, feedback, reports);
        ASSERT_EQ(loaded.result, 1);
        ASSERT_EQ(loaded.axes.size(), 2u);
        EXPECT_EQ(loaded.axes[0]->GetName(), QStringLiteral("A"));
        EXPECT_EQ(loaded.axes[1]->GetName(), QStringLiteral("B"));
        EXPECT_EQ(loaded.axes[0]->GetHzElementCount(), 1);
        EXPECT_EQ(loaded.axes[1]->GetHzElementCount(), 1);
        ASSERT_EQ(feedback.Questions().size(), c.questions);
        if (c.questions)
            EXPECT_EQ(feedback.Messages().front(),
                      QStringLiteral("Die Achse A kommt mehrfach vor. Nur die erste Achse bis Zeile 3 wird gelesen."));
    }
}

TEST(KxAxisRebFile, ABlankNameRecordNamesNoAlignment)
{
    using namespace kxaxisrebfiletest;
    // A name record without a name in columns 21-80 (the text stands in columns 13-16), or with one of characters an
    // alignment name drops (tabs; a carriage return before the line feed of a file whose first line ends in a line
    // feed alone, after tabs and NUL bytes in the columns before it): the 040 file is named by its alignment number,
    // the 050 file takes the substitute name, and no alignment of an empty name comes out (one came out of the
    // others, and was named "1" when saved and read again). A name that tabs only surround names its alignment.
    const QByteArray blank = "00          Band\r\n";
    // The length is given because the text contains NUL bytes, at the first of which a
    // construction from the plain literal would end.
    const QByteArray carriageReturn("\n00 |\x04      \t\t\t\t\tm+\0\0\r\n", 23);
    const QByteArray tabs = "00                  \t\t \t\r\n";
    const QByteArray main = "04001     0.000   0.000      0.0000    0.000 100.0000000    1000.000    2000.000\r\n"
                            "04001    10.000  10.000      0.0000    0.000 100.0000000    1010.000    2000.000\r\n";
    // One record makes one element: a straight from station 0 to 10000 mm. It doesn't end in a
    // clothoid, so no element of 1 mm belongs to it.
    const QByteArray band = "50               0       10000         0         0   1000000   2000000    1000000000\r\n";
    struct Case
    {
        int format;
        QByteArray text;
        const char* name;
    };
    // RebRead sets no substitute name, so the 050 cases show the reader's own, "1". The 040 cases
    // fall back on number 01 of their main points. The last case keeps "A1" because only the tabs
    // around the name are dropped.
    const Case cases[] = {{KxAxisRebFile::kCode040, blank + main, "ANr 01"},
                          {KxAxisRebFile::kCode050, blank + band, "1"},
                          {KxAxisRebFile::kCode040, carriageReturn + main, "ANr 01"},
                          {KxAxisRebFile::kCode050, carriageReturn + band, "1"},
                          {KxAxisRebFile::kCode040, tabs + main, "ANr 01"},
                          {KxAxisRebFile::kCode050, tabs + band, "1"},
                          {KxAxisRebFile::kCode040, "00                  \tA1\t\r\n" + main, "A1"}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("blank.reb"));
        RebWriteBytes(path, c.text);
        KxRecordingFeedback feedback;
        KxRecordingReports reports;
        const RebLoaded loaded = RebRead(c.format, path, feedback, reports);
        ASSERT_EQ(loaded.result, 1) << c.text.toStdString();
        ASSERT_EQ(loaded.axes.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(loaded.axes[0]->GetName(), QString::fromLatin1(c.name)) << c.text.toStdString();
        EXPECT_EQ(loaded.axes[0]->GetHzElementCount(), 1) << c.text.toStdString();
    }
}

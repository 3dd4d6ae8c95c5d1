// The VESTRA S40 main-point file: units decided field by field, the transition kinds of column 33 ("S" read as a
// clothoid with 16071), the main points computed with scipy.special.fresnel, and the messages of files without main
// points or names. S40Fixture from tests/data/axisformats/reb/make_reb_fixtures.py.

#include "axis/formats/KxAxisS40File.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxiss40filetest
{
/// Main points printed by make_reb_fixtures.py: station, direction (gon), easting, northing.
struct S40MainPoint
{
    // Row 0 is the start of the chain and row i + 1 the end of element i, so six rows describe
    // five elements.
    double station, direction, x, y;
};
// A right-hand curve, its directions growing: straight, clothoid, arc, clothoid, straight. The arc
// turns 16.9765 gon, or 0.26667 rad, over 80 m and so has a radius of 300 m; each 48 m clothoid
// adds 48 / (2 * 300) = 0.08 rad, or 5.093 gon.
const std::vector<S40MainPoint> kS40Right = {
    {1000.000, 50.0000000, 3500123.456000, 5800234.567000}, {1100.000, 50.0000000, 3500194.166678, 5800305.277678},
    {1148.000, 55.0929582, 3500228.990771, 5800338.292405}, {1228.000, 72.0694854, 3500296.054445, 5800381.473737},
    {1276.000, 77.1624436, 3500340.520964, 5800399.513090}, {1336.000, 77.1624436, 3500396.701540, 5800420.578296},
};
// The same sequence turning left, with falling directions: the arc turns 0.28 rad over 70 m, a
// radius of 250 m, between clothoids of 40 m.
const std::vector<S40MainPoint> kS40Left = {
    {1000.000, 120.0000000, 3500500.000000, 5800100.000000}, {1050.000, 120.0000000, 3500547.552826, 5800084.549150},
    {1090.000, 114.9070418, 3500585.900214, 5800073.210376}, {1160.000, 97.0816882, 3500655.362704, 5800066.650440},
    {1200.000, 91.9887300, 3500695.154829, 5800070.609835},  {1230.000, 91.9887300, 3500724.917603, 5800074.375101},
};

QString S40Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/reb/") + QString::fromLatin1(name);
}

// Opening for writing empties an existing file, so a path reused in a loop holds only the latest
// bytes. Without text mode the line ends stay as given, and the file is closed on return, before
// anyone reads it.
void S40WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void S40ExpectChain(const KxAxis& axis, const std::vector<S40MainPoint>& points, const char* what)
{
    // Fatal because the loop below fetches one element for each row after the first and would
    // otherwise reach past the chain.
    ASSERT_EQ(axis.GetHzElementCount(), static_cast<std::int64_t>(points.size() - 1)) << what;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const KxHzElement& e = *axis.GetHzElement(static_cast<std::int64_t>(i));
        KxPoint end;
        // One call yields both parts of the end: the direction in gon as the return value and the
        // point through the pointer.
        const double phi2 = e.GetEnd(&end);
        EXPECT_NEAR(e.GetEndStation(), points[i + 1].station, 1e-3) << what << " element " << i;
        EXPECT_NEAR(end.x, points[i + 1].x, 1e-3) << what << " element " << i;
        EXPECT_NEAR(end.y, points[i + 1].y, 1e-3) << what << " element " << i;
        EXPECT_NEAR(phi2, points[i + 1].direction, 2e-3) << what << " element " << i;
    }
}

/// An S40 line of the record type, number, station, radius, kind and A (metres), direction 100 gon in radians and
/// the point (m): the columns of the S40 table.
QByteArray S40Line(const char* type, const char* number, const char* station, const char* radius, char kind,
                   const char* a, const char* x)
{
    // Type 3, number 5, station 12 and radius 12 characters fill 32 columns, which puts the kind
    // in column 33. rightJustified pads but does not cut, so a text longer than its field would
    // shift every column after it.
    QByteArray line = QByteArray(type) + QByteArray(number).rightJustified(5, ' ') +
                      QByteArray(station).rightJustified(12, ' ') + QByteArray(radius).rightJustified(12, ' ') +
                      QByteArray(1, kind) + QByteArray(a).rightJustified(12, ' ') +
                      QByteArray("1.5707963268").rightJustified(13, ' ') + QByteArray(x).rightJustified(14, ' ') +
                      QByteArray("2000.000").rightJustified(12, ' ');
    return line + "\r\n";
}
} // namespace kxaxiss40filetest

TEST(KxAxisS40File, MainPointsInMetresAndInIntegersGiveTheChainsAndAnSKindWrites16071)
{
    using namespace kxaxiss40filetest;
    KxAxisS40File file;
    KxRecordingReports reports;
    file.SetReports(&reports);
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    // The return value tells success and is no count: it is 1 although the file yields two
    // alignments.
    ASSERT_EQ(file.Read(S40Fixture("chain.s40"), nullptr, feedback, axes), 1);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0]->GetName(), QStringLiteral("ANr     1"));
    EXPECT_EQ(axes[1]->GetName(), QStringLiteral("ANr     2"));
    S40ExpectChain(*axes[0], kS40Right, "metres");
    S40ExpectChain(*axes[1], kS40Left, "integers");
    // The "S" at the end of the entry clothoid: read as a clothoid, named in the error file.
    EXPECT_EQ(axes[0]->GetHzElement(std::int64_t{1})->GetKind(), 3);
    // Must be fatal, since front() below needs an entry. The message counts elements from 1, so
    // its element 2 is index 1 above.
    ASSERT_EQ(reports.log.size(), 1) << reports.log.join(u'\n').toStdString();
    EXPECT_EQ(reports.log.front(),
              QStringLiteral("Error 2 Axis: Achse: ANr     1, Element: 2\n\nDer Übergangsbogen vom "
                             "Typ S wurde nicht erkannt und als Klotoide eingelesen."));
    // The unrecognised kind goes to the reports only; the user is not asked.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxAxisS40File, TheKindOfColumn33GivesTheElementTypeOfTheTransitionEndingThere)
{
    using namespace kxaxiss40filetest;
    struct Case
    {
        char kind;
        int type;
    };
    // K, S and a blank all end as the linear type; S differs from the other two only by the report
    // it leaves.
    const Case cases[] = {{'B', kHzBloss}, {'F', kHzSShape}, {'S', kHzLinear}, {'K', kHzLinear}, {' ', kHzLinear}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("kind.s40"));
        // The start and end points lie 40 m apart along the 100 gon direction with radius 0.000 at
        // both, so the geometry is the same in each case and the kind character alone decides the
        // type. It stands in the record of the point where the transition ends.
        S40WriteBytes(path, S40Line("140", "7", "0.000", "0.000", ' ', "0.000", "1000.000") +
                                S40Line("141", "7", "", "", ' ', "", "") +
                                S40Line("240", "7", "40.000", "0.000", c.kind, "0.000", "1040.000"));
        // Reader, reports and axes are new for each case, so the report count starts at zero every
        // time.
        KxAxisS40File file;
        KxRecordingReports reports;
        file.SetReports(&reports);
        KxRecordingFeedback feedback;
        std::vector<std::unique_ptr<KxAxis>> axes;
        ASSERT_EQ(file.Read(path, nullptr, feedback, axes), 1) << c.kind;
        ASSERT_EQ(axes.size(), 1u);
        EXPECT_EQ(axes[0]->GetName(), QStringLiteral("ANr     7"));
        ASSERT_EQ(axes[0]->GetHzElementCount(), 1);
        EXPECT_EQ(axes[0]->GetHzElement(std::int64_t{0})->GetType(), c.type) << c.kind;
        EXPECT_EQ(reports.log.size(), c.kind == 'S' ? 1 : 0) << c.kind;
    }
}

TEST(KxAxisS40File, AFileWithoutMainPointsGives16083AndOneWithoutNamesTheSubstituteWarning18438)
{
    using namespace kxaxiss40filetest;
    QTemporaryDir dir;
    const QString names = dir.filePath(QStringLiteral("names.s40"));
    // This file has a 141 record but no main point, which gives the message about no alignment and
    // no warning about a substitute name.
    S40WriteBytes(names, S40Line("141", "3", "", "", ' ', "", ""));
    const QString empty = dir.filePath(QStringLiteral("empty.s40"));
    S40WriteBytes(empty, "no records\r\n");
    {
        KxAxisS40File file;
        KxRecordingFeedback feedback;
        std::vector<std::unique_ptr<KxAxis>> axes;
        EXPECT_EQ(file.Read(names, nullptr, feedback, axes), 0);
        EXPECT_TRUE(axes.empty());
        // Comparing the whole list also proves that nothing else was reported.
        EXPECT_EQ(feedback.Messages(),
                  QStringList{QStringLiteral("Auf Datei %1 wurde keine Achse im Format S40 gefunden.").arg(names)});
    }
    {
        KxAxisS40File file;
        // Set before Read, because the warning quotes the substitute name.
        file.SetSubstituteName(QStringLiteral("Achse 12"));
        KxRecordingFeedback feedback;
        std::vector<std::unique_ptr<KxAxis>> axes;
        EXPECT_EQ(file.Read(empty, nullptr, feedback, axes), 0);
        // Two messages in a fixed order: first the substitute name, then that no alignment was
        // found. The assertion is fatal as both entries are indexed below.
        ASSERT_EQ(feedback.Questions().size(), 2);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("Axes"));
        EXPECT_TRUE(feedback.Messages()[0].endsWith(QStringLiteral("Als Achsname wird Achse 12 verwendet.")));
        EXPECT_TRUE(feedback.Messages()[1].startsWith(QStringLiteral("Auf Datei")));
    }
}

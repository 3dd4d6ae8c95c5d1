// The section lines of a levelling network: repeated legs do not start lines, junctions split them, short neighbours
// join again up to 1.1 times the longest line, lines run west to east in the name order of their first points; the
// scale that fits the longest line into 50 cm; and the section file of the adjusted levelling fixture with its
// fixed columns, the marks and the heights of the point store and of numpy's adjustment.

#include "network/KxNetSectionLines.h"
#include "KxNetTestNetworks.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork1.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace kxnetsectionlinestest
{
// Checks how the legs of a levelling network are chained into section lines, first on small
// drawings of lettered points, then on an adjusted network whose section file is read back row by
// row. LinesOf turns two-letter legs into index pairs, hands them to KxNetSectionLines::Build and
// spells the resulting index chains as letters again. The file test depends on its order of calls:
// load, adjust, then PrepareSectionPlan, which answers -1 before an adjustment and afterwards
// leaves the lines, the list and the file that the checks compare.
struct Point
{
    char name;
    double east, north;
};

/// The lines of the legs ("AB" from A to B) over the named points, as texts ("ABCD").
QStringList LinesOf(std::initializer_list<Point> points, std::initializer_list<const char*> legs)
{
    std::vector<double> east, north;
    std::map<char, std::int64_t> index;
    QString names;
    for (const Point& p : points) {
        // A point's index is its position in the list, shared by east, north and names: with the
        // points J, A, B, C the leg "AJ" becomes the pair {1, 0}. A letter missing from the list
        // makes index.at throw, which fails the test.
        index[p.name] = static_cast<std::int64_t>(east.size());
        east.push_back(p.east);
        north.push_back(p.north);
        names += QLatin1Char(p.name);
    }
    std::vector<KxNetSectionLines::Leg> built;
    for (const char* leg : legs)
        built.push_back({index.at(leg[0]), index.at(leg[1])});
    // Three-way comparison by letter, negative when a comes first: A against C gives -2.
    const auto order = [&names](std::int64_t a, std::int64_t b) {
        return names.at(a).unicode() - names.at(b).unicode();
    };
    QStringList texts;
    for (const KxNetSectionLines::Line& line : KxNetSectionLines::Build(built, east, north, order)) {
        QString text;
        for (const std::int64_t p : line)
            text += names.at(p);
        texts << text;
    }
    return texts;
}

TEST(KxNetSectionLinesTest, TheLegsFormLinesAsTheLevellingRan)
{
    // The joining limit decides the junction cases. Of three 300 m arms any two would make 600 m,
    // beyond 1.1 x 300 = 330 m, so they stay apart. With arms of 100, 100 and 300 m the short pair
    // makes 200 m and is joined, while a short and the long arm would make 400 m.
    const struct
    {
        const char* what;
        std::initializer_list<Point> points;
        std::initializer_list<const char*> legs;
        QStringList lines;
    } cases[] = {
        {"a repeated leg starts no second line; the line runs west to east",
         {{'A', 0, 0}, {'B', 100, 0}, {'C', 200, 10}, {'D', 300, 0}},
         {"DC", "CB", "BA", "AB"},
         {"ABCD"}},
        {"two lines sharing an end are joined",
         {{'A', 0, 0}, {'B', 100, 0}, {'C', 200, 0}, {'D', 300, 0}},
         {"AB", "DC", "BC"},
         {"ABCD"}},
        {"a junction of three long arms splits the lines there",
         {{'J', 0, 0}, {'A', -300, 0}, {'B', 300, 0}, {'C', 0, 300}},
         {"AJ", "JB", "JC"},
         {"AJ", "JB", "JC"}},
        {"two short lines meeting at the junction are joined again",
         {{'J', 0, 0}, {'A', -100, 0}, {'B', 100, 0}, {'C', 0, 300}},
         {"AJ", "JB", "JC"},
         {"AJB", "JC"}},
        {"a closed loop stays one line", {{'A', 0, 0}, {'B', 100, 0}, {'C', 50, 80}}, {"AB", "BC", "CA"}, {"ABCA"}},
        {"a leg closing a line's ends makes a loop",
         {{'A', 0, 0}, {'B', 100, 50}, {'C', 200, 0}},
         {"AB", "BC", "AC"},
         {"CABC"}},
        {"a single leg repeating a line's ends is dropped; lines in the name order of their first points",
         {{'X', -300, 0}, {'A', 0, 0}, {'M', 150, 100}, {'C', 300, 0}, {'Y', 600, 0}},
         {"XA", "AM", "MC", "CY", "AC"},
         {"AMC", "CY", "XA"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinesOf(c.points, c.legs), c.lines) << c.what;
}

TEST(KxNetSectionLinesTest, LengthsAndTheProposedScale)
{
    // Points 0 and 1 coincide, as do 2 and 3, and the two places are 500 m apart (300 east, 400
    // north). Each index list thus has one real leg and one of no length: 500 + 100 = 600 m.
    const std::vector<double> east = {0, 0, 300, 300}, north = {0, 0, 400, 400};
    EXPECT_DOUBLE_EQ(KxNetSectionLines::Length({0, 2, 3}, east, north), 600.0) << "a leg of no length counts 100 m";
    EXPECT_DOUBLE_EQ(KxNetSectionLines::Length({0, 1, 2}, east, north), 600.0);
    // The longest line times its scale stays within 0.5 m: 1.2 m at 0.4 takes 0.48 m, but 1.3 m
    // would take 0.52 m and drops to 0.2.
    const struct
    {
        double longest;
        double scale;
    } cases[] = {{0.5, 1},   {0.6, 0.5},   {1.2, 0.4},     {1.3, 0.2},    {2.5, 0.2},
                 {2.6, 0.1}, {500, 0.001}, {1000, 0.0005}, {2000, 0.0002}};
    for (const auto& c : cases)
        EXPECT_NEAR(KxNetSectionLines::ProposeScale(c.longest), c.scale, c.scale * 1e-12) << c.longest;
}

TEST(KxNetSectionFileTest, TheLevellingFixtureWritesItsLinesInFixedColumns)
{
    KxNetTestProject project;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetwork> loaded = KxNetFacade::CreateNetwork(project, KxNetwork::kVertical);
    auto& network = dynamic_cast<KxNetwork1&>(*loaded);
    ASSERT_TRUE(network.LoadFile(kxtest::DataPath(QStringLiteral("netfile/levelling.N")), feedback));
    EXPECT_EQ(network.PrepareSectionPlan(nullptr, nullptr), -1) << "not adjusted: no lines";
    const kxnettest::OracleNetwork oracle =
        kxnettest::ReadOracleNetwork(QStringLiteral("levelling.txt"), QStringLiteral("netfile"));
    KxNetRunOptions options;
    ASSERT_EQ(network.Adjust(options, feedback), 1);
    network.Engine().ResetDatumCoordinates();
    options.firstRun = false;
    ASSERT_EQ(network.Adjust(options, feedback), 1);

    const std::int64_t h3 = network.GetNetIndex(QStringLiteral("H3"));
    // Point flags are indexed by net point, leg flags by the running number of the record in the
    // file. The leg vector may be shorter than the file: records past its end are expected to be
    // unmarked.
    std::vector<bool> points(static_cast<std::size_t>(network.GetNetPointCount()), false);
    points[static_cast<std::size_t>(h3)] = true;
    const std::vector<bool> legs = {false, true}; // the leg arriving at the second point of the first line
    const std::int64_t count = network.PrepareSectionPlan(&points, &legs);
    ASSERT_GT(count, 0);
    EXPECT_EQ(count, static_cast<std::int64_t>(network.GetSectionLines().size()));
    // An entry is one mark character and the 33 characters of the line's header row.
    EXPECT_EQ(network.GetSectionList().size(), 34 * count);

    QFile file(network.GetSectionFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << network.GetSectionFile().toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    ASSERT_TRUE(text.endsWith(QChar(26)));
    // The closing character 26 has to go before the split, or it would be left as a row of its own
    // and fail the length check.
    const QStringList rows = text.chopped(1).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    std::int64_t headers = 0, records = 0, hMarks = 0;
    double lastDistance = 0;
    for (const QString& row : rows) {
        if (row.size() == 33) {
            EXPECT_EQ(row.at(16), u'-') << row.toStdString();
            EXPECT_EQ(network.GetSectionList().mid(34 * headers, 34), u'-' + row);
            ++headers;
            // -1 tells the next record that it opens a line: its distance must be 0, and each
            // later one must be greater than the one before.
            lastDistance = -1;
            continue;
        }
        // Columns from 0: name 0-15, point mark 16, distance 17-25, leg mark 26, the two heights
        // from 27 and 39, then x and y in 50-61 and 62-73.
        ASSERT_EQ(row.size(), 74) << row.toStdString();
        const std::int64_t i = network.GetNetIndex(row.left(16).trimmed());
        ASSERT_GE(i, 0) << row.toStdString();
        const double distance = row.mid(17, 9).trimmed().toDouble();
        EXPECT_EQ(distance == 0, lastDistance < 0) << "the running distance starts at 0: " << row.toStdString();
        EXPECT_GT(distance, lastDistance);
        lastDistance = distance;
        EXPECT_EQ(row.at(16) == u'+', i == h3) << row.toStdString();
        EXPECT_EQ(row.at(26) == u'+', records == 1) << row.toStdString();
        hMarks += row.at(16) == u'+' ? 1 : 0;
        double x = 0, y = 0, z = 0;
        network.GetNetPointCoords(i, &x, &y, &z);
        EXPECT_NEAR(row.mid(27, 11).trimmed().toDouble(), z, 5e-6) << "the point store's height";
        EXPECT_NEAR(row.mid(39, 11).trimmed().toDouble(), oracle.coords[static_cast<std::size_t>(i)][2], 5e-6)
            << "numpy's adjusted height";
        EXPECT_NEAR(row.mid(50, 12).toDouble(), x, 5e-4);
        EXPECT_NEAR(row.mid(62, 12).toDouble(), y, 5e-4);
        ++records;
    }
    EXPECT_EQ(headers, count);
    // At least one and not exactly one, because a point where lines meet has a record in each of
    // them.
    EXPECT_GE(hMarks, 1);
    std::size_t entries = 0;
    for (const KxNetSectionLines::Line& line : network.GetSectionLines())
        entries += line.size();
    EXPECT_EQ(records, static_cast<std::int64_t>(entries));
}

// The 1 is the answer of a network without section lines and not a count, though a levelling
// network with one line returns 1 too. Nothing has to be loaded or adjusted for it.
TEST(KxNetSectionFileTest, PlanAndSpatialNetworksHaveNothingToPrepare)
{
    KxNetTestProject project;
    for (const unsigned kind : {KxNetwork::kPlan, KxNetwork::kSpatial})
        EXPECT_EQ(KxNetFacade::CreateNetwork(project, kind)->PrepareSectionPlan(nullptr, nullptr), 1) << kind;
}
} // namespace kxnetsectionlinestest

// KxDtmLandXmlFile: the surfaces of a LandXML document read in metres (feet scaled), invisible faces left out,
// grids with four corners, breaklines and boundaries as point lists; refused documents name part, record and
// reason; what the writer writes is well-formed and reads back to the same points, faces and breaklines.
// Fixtures from tests/data/landxml/make-landxml.py.

#include "model/KxDtmLandXmlFile.h"

#include "KxTestEnv.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxdtmlandxmlfiletest
{
// A file that can't be opened gives an empty text, not a failure here; the reader then refuses it.
// The refusal case with an empty name relies on this.
std::string LandXmlText(const char* name)
{
    QFile file(kxtest::DataFolder() + QStringLiteral("/landxml/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

using Corners3 = std::array<std::int64_t, 3>;

// A face has room for four corners. Triangles are compared by the first three only, so the tests
// don't depend on what the fourth place holds.
Corners3 FirstThree(const KxDtmLandXmlFace& face)
{
    return {face.corners[0], face.corners[1], face.corners[2]};
}
} // namespace kxdtmlandxmlfiletest

namespace lxfile = kxdtmlandxmlfiletest;

TEST(KxDtmLandXmlFileTest, SurfaceInFeetIsReadInMetresWithoutItsInvisibleFace)
{
    KxDtmLandXmlContent content;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmLandXmlFile::Read(lxfile::LandXmlText("terrain.xml"), QStringLiteral("Bestand"), content, defect))
        << defect.reason.toStdString();
    EXPECT_EQ(content.surfType, QStringLiteral("TIN"));
    // The ids are those of the document, in the order of the points. Faces don't use them: their
    // corners are zero-based places in the point list, so {0, 1, 4} below stands for the ids 11,
    // 12 and 15.
    EXPECT_EQ(content.ids, (std::vector<std::int64_t>{11, 12, 13, 14, 15}));
    // 1 ft = 0.3048 m: 100 ft = 30.48 m, 50 ft = 15.24 m, 10..14 ft = 3.048 .. 4.2672 m (by hand).
    const double east[] = {0.0, 30.48, 30.48, 0.0, 15.24};
    const double north[] = {0.0, 0.0, 30.48, 30.48, 15.24};
    ASSERT_EQ(content.points.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(content.points[k].x, east[k], 1e-9) << k;
        EXPECT_NEAR(content.points[k].y, north[k], 1e-9) << k;
        EXPECT_NEAR(content.points[k].z, 0.3048 * (10.0 + static_cast<double>(k)), 1e-9) << k;
    }
    ASSERT_EQ(content.faces.size(), 3u);
    // The invisible face is counted here and missing from the faces, so the three that remain are
    // numbered without a gap.
    EXPECT_EQ(content.hiddenFaces, 1);
    EXPECT_EQ(lxfile::FirstThree(content.faces[0]), (lxfile::Corners3{0, 1, 4}));
    EXPECT_EQ(lxfile::FirstThree(content.faces[1]), (lxfile::Corners3{1, 2, 4}));
    EXPECT_EQ(lxfile::FirstThree(content.faces[2]), (lxfile::Corners3{0, 3, 4}));
    EXPECT_EQ(content.faces[0].bits, 5);
    EXPECT_EQ(content.faces[1].bits, 0);
}

TEST(KxDtmLandXmlFileTest, SourceLinesKeepWhetherTheyHaveHeights)
{
    KxDtmLandXmlContent content;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmLandXmlFile::Read(lxfile::LandXmlText("terrain.xml"), QStringLiteral("Bestand"), content, defect));
    ASSERT_EQ(content.breaklines.size(), 1u);
    ASSERT_EQ(content.breaklines[0].size(), 3u);
    // Whether a height is given is kept per vertex, so one breakline can mix both kinds, and z has
    // a meaning only where hasHeight is set. Position is scaled from feet either way.
    EXPECT_FALSE(content.breaklines[0][1].hasHeight);
    EXPECT_NEAR(content.breaklines[0][2].x, 30.48, 1e-9);
    EXPECT_NEAR(content.breaklines[0][2].y, 30.48, 1e-9);
    ASSERT_EQ(content.outerBoundaries.size(), 1u);
    EXPECT_TRUE(content.holes.empty());
    ASSERT_EQ(content.outerBoundaries[0].size(), 6u);
    EXPECT_TRUE(content.outerBoundaries[0][1].hasHeight);
    EXPECT_NEAR(content.outerBoundaries[0][1].x, 30.48, 1e-9);
    EXPECT_NEAR(content.outerBoundaries[0][1].z, 3.3528, 1e-9); // 11 ft
}

TEST(KxDtmLandXmlFileTest, GridFacesHaveFourCornersAndTheListNamesEverySurface)
{
    std::vector<KxDtmLandXmlSurface> surfaces;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmLandXmlFile::Surfaces(lxfile::LandXmlText("terrain.xml"), surfaces, defect));
    ASSERT_EQ(surfaces.size(), 2u);
    // An entry is name, type and number of points, not of faces: this surface has five points but
    // only three visible faces.
    EXPECT_EQ(surfaces[0].Entry(), QStringLiteral("Bestand|TIN|5"));
    EXPECT_EQ(surfaces[1].Entry(), QStringLiteral("Raster|grid|4"));

    KxDtmLandXmlContent content;
    ASSERT_TRUE(KxDtmLandXmlFile::Read(lxfile::LandXmlText("terrain.xml"), QStringLiteral("Raster"), content, defect));
    ASSERT_EQ(content.faces.size(), 1u);
    // The count tells how many corners are in use, 4 for a grid face and all four places valid.
    EXPECT_EQ(content.faces[0].count, 4);
    EXPECT_EQ(content.faces[0].corners, (std::array<std::int64_t, 4>{0, 1, 2, 3}));
    EXPECT_NEAR(content.points[3].x, 3.048, 1e-9);
}

// A document to refuse, the surface asked of it, and the part and record the defect must name.
// Records count from 1, and 0 goes with a defect of the whole document, part "header".
struct KxDtmLandXmlRefusal
{
    const char* file;
    const char* surface;
    const char* part;
    std::int64_t record;
};

class KxDtmLandXmlRefused : public ::testing::TestWithParam<KxDtmLandXmlRefusal>
{
};

TEST_P(KxDtmLandXmlRefused, NamesPartAndRecord)
{
    const KxDtmLandXmlRefusal& c = GetParam();
    KxDtmLandXmlContent content;
    KxDtmFileDefect defect;
    EXPECT_FALSE(KxDtmLandXmlFile::Read(lxfile::LandXmlText(c.file), QString::fromLatin1(c.surface), content, defect));
    EXPECT_EQ(defect.part, QString::fromLatin1(c.part)) << defect.reason.toStdString();
    EXPECT_EQ(defect.record, c.record);
    EXPECT_FALSE(defect.reason.isEmpty());
}

// The last two cases fail without a damaged surface: metric.xml is readable, but has no surface of
// the name asked for, and the empty file name yields an empty text.
INSTANTIATE_TEST_SUITE_P(Files, KxDtmLandXmlRefused,
                         ::testing::Values(KxDtmLandXmlRefusal{"face-beyond.xml", "Klein", "face", 2},
                                           KxDtmLandXmlRefusal{"twice-id.xml", "Klein", "point", 3},
                                           KxDtmLandXmlRefusal{"far-point.xml", "Klein", "point", 2},
                                           KxDtmLandXmlRefusal{"broken.xml", "Klein", "header", 0},
                                           KxDtmLandXmlRefusal{"metric.xml", "Fehlt", "header", 0},
                                           KxDtmLandXmlRefusal{"", "Klein", "header", 0}));

namespace kxdtmlandxmlfiletest
{
/// A surface "Klein" of the definition's children (Pnts and Faces blocks in any order).
std::string SurfaceOf(const std::string& children)
{
    // The document states no units, so its numbers are taken as metres without scaling. It has a
    // single surface, and the children go in as they are, which lets a case put faces before
    // points or split the points into several blocks.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LandXML version=\"1.2\">\n<Surfaces>\n<Surface name=\"Klein\">\n"
           "<Definition surfType=\"TIN\">\n" +
           children + "</Definition>\n</Surface>\n</Surfaces>\n</LandXML>\n";
}
} // namespace kxdtmlandxmlfiletest

// One order of blocks and what must come of it. An empty corner list stands for a refusal, so a
// successful read without faces can't be expressed; refusedFace and missingId are looked at only
// for a refusal.
struct KxDtmLandXmlFaceOrder
{
    const char* label;
    const char* children;
    std::vector<std::array<std::int64_t, 3>> corners;  // empty: refused
    std::int64_t refusedFace;
    const char* missingId;
};

class KxDtmLandXmlFacesFirst : public ::testing::TestWithParam<KxDtmLandXmlFaceOrder>
{
};

// A face may name a point that appears further down, so an id can be called unknown only when all
// points of the surface are read. A refusal ends the test early, since there are no faces to
// compare then.
TEST_P(KxDtmLandXmlFacesFirst, FacesFindPointsListedAfterThemAndKeepTheirOrder)
{
    const KxDtmLandXmlFaceOrder& c = GetParam();
    KxDtmLandXmlContent content;
    KxDtmFileDefect defect;
    const bool read = KxDtmLandXmlFile::Read(lxfile::SurfaceOf(c.children), QStringLiteral("Klein"), content, defect);
    ASSERT_EQ(read, !c.corners.empty()) << defect.reason.toStdString();
    if (!read) {
        EXPECT_EQ(defect.part, QStringLiteral("face"));
        EXPECT_EQ(defect.record, c.refusedFace);
        EXPECT_TRUE(defect.reason.contains(QString::fromLatin1(c.missingId))) << defect.reason.toStdString();
        return;
    }
    ASSERT_EQ(content.faces.size(), c.corners.size());
    for (std::size_t k = 0; k < c.corners.size(); ++k)
        EXPECT_EQ(lxfile::FirstThree(content.faces[k]), c.corners[k]) << "face " << k;
}

// Corners are places in reading order. In the first case the points come as 4, 1, 2, 3, so id 4 is
// place 0 and the face 4 2 3 becomes {0, 2, 3}. In the second, id 7 from the later block is place
// 3, and 3 2 1 stays {2, 1, 0}, neither sorted nor turned. In the third, faces 2 and 3 both name
// an unknown id, and the first in the document is reported. The labels become test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Orders, KxDtmLandXmlFacesFirst,
    ::testing::Values(
        KxDtmLandXmlFaceOrder{"FacesFirst",
                              "<Faces>\n<F>4 2 3</F>\n<F>1 2 4</F>\n</Faces>\n<Pnts>\n<P id=\"4\">10 10 8</P>\n"
                              "<P id=\"1\">0 0 5</P>\n<P id=\"2\">0 10 6</P>\n<P id=\"3\">10 0 7</P>\n</Pnts>\n",
                              {{0, 2, 3}, {1, 2, 0}}, 0, ""},
        KxDtmLandXmlFaceOrder{"PointsBeforeAndAfter",
                              "<Pnts>\n<P id=\"1\">0 0 5</P>\n<P id=\"2\">0 10 6</P>\n<P id=\"3\">10 0 7</P>\n</Pnts>\n"
                              "<Faces>\n<F>1 2 3</F>\n<F>2 3 7</F>\n<F>3 2 1</F>\n</Faces>\n<Pnts>\n"
                              "<P id=\"7\">10 10 8</P>\n</Pnts>\n",
                              {{0, 1, 2}, {1, 2, 3}, {2, 1, 0}}, 0, ""},
        KxDtmLandXmlFaceOrder{"FirstUnknownIdRefuses",
                              "<Faces>\n<F>1 2 3</F>\n<F>1 9 3</F>\n<F>8 2 3</F>\n</Faces>\n<Pnts>\n"
                              "<P id=\"1\">0 0 5</P>\n<P id=\"2\">0 10 6</P>\n<P id=\"3\">10 0 7</P>\n</Pnts>\n",
                              {}, 2, "9"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(KxDtmLandXmlFileTest, WrittenDocumentIsWellFormedAndReadsBack)
{
    KxDtmLandXmlContent content;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmLandXmlFile::Read(lxfile::LandXmlText("metric.xml"), QStringLiteral("Klein"), content, defect));
    EXPECT_EQ(content.faces[0].bits, 2);
    // Each vertex is x, y, z and whether it has a height. The points, faces and ids remain those
    // read from the fixture.
    content.breaklines = {{{10.0, 0.0, 6.0, true}, {0.0, 10.0, 7.0, true}}};
    content.elevMin = 5.0;
    content.elevMax = 7.0;
    // The surface is written under the name given here, not the "Klein" it was read from, and the
    // last argument sets the decimals of the coordinates.
    const std::string text = KxDtmLandXmlFile::Write(content, QStringLiteral("Mustertal"),
                                                     QDateTime(QDate(2026, 5, 4), QTime(3, 2, 1)), 3);
    // elevMin has six decimals even though the coordinates have three. Faces are written with ids,
    // so the places 0, 1, 2 become 1 2 3. A point is written with y before x: the second one has y
    // = 0 and x = 10.
    EXPECT_NE(text.find("elevMin=\"5.000000\""), std::string::npos);
    EXPECT_NE(text.find("<F b=\"2\">1 2 3</F>"), std::string::npos);
    EXPECT_NE(text.find("<P id=\"2\">0.000 10.000 6.000</P>"), std::string::npos);

    std::vector<KxDtmLandXmlSurface> surfaces;
    ASSERT_TRUE(KxDtmLandXmlFile::Surfaces(text, surfaces, defect)) << defect.reason.toStdString();
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0].Entry(), QStringLiteral("Mustertal|TIN|3"));
    KxDtmLandXmlContent again;
    ASSERT_TRUE(KxDtmLandXmlFile::Read(text, QStringLiteral("Mustertal"), again, defect)) << defect.reason.toStdString();
    ASSERT_EQ(again.points.size(), 3u);
    // The coordinates are whole metres, which three decimals hold without loss, so they must come
    // back equal and not merely near.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(again.points[k].x, content.points[k].x);
        EXPECT_DOUBLE_EQ(again.points[k].y, content.points[k].y);
        EXPECT_DOUBLE_EQ(again.points[k].z, content.points[k].z);
    }
    ASSERT_EQ(again.faces.size(), 1u);
    EXPECT_EQ(lxfile::FirstThree(again.faces[0]), (lxfile::Corners3{0, 1, 2}));
    EXPECT_EQ(again.faces[0].bits, 2);
    ASSERT_EQ(again.breaklines.size(), 1u);
    EXPECT_DOUBLE_EQ(again.breaklines[0][0].x, 10.0);
    EXPECT_DOUBLE_EQ(again.breaklines[0][1].z, 7.0);

    // Kept to the end because the skip leaves the test at once: without the tool, the checks above
    // have still run.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    // Closing writes out what is still buffered; the other process could otherwise find a
    // shortened file.
    file.close();
    EXPECT_EQ(QProcess::execute(xmllint, {QStringLiteral("--noout"), path}), 0);
}

// Points beyond the first thousands, ids first dense and then sparse, and faces naming points of a later block:
// every point keeps its place, coordinates and id, every face its corners, however far the arrays grew.
TEST(KxDtmLandXmlFileTest, ManyPointsInTwoBlocksKeepTheirOrderIdsAndFaces)
{
    constexpr int kFirst = 3000, kSecond = 2500;
    // The ids step by three, so an id never matches its place: place 1 has the id 4. Mixing up the
    // two would show at once.
    const auto idOf = [](int k) { return 3 * k + 1; };
    // Writes the points from "from" up to but not including "to". Every point has its own
    // position: k = 100 gives y = 3, x = 1 and z = 9, with y written first.
    const auto pointsOf = [&](int from, int to) {
        std::string text = "<Pnts>\n";
        for (int k = from; k < to; ++k)
            text += "<P id=\"" + std::to_string(idOf(k)) + "\">" + std::to_string(k % 97) + " " +
                    std::to_string(k / 97) + " " + std::to_string(k % 13) + "</P>\n";
        return text + "</Pnts>\n";
    };
    std::string faces = "<Faces>\n";
    // Every seventh point starts a face of three points in a row. The condition k + 2 < 5500 keeps
    // the last corner within the list; the last start is 5495.
    for (int k = 0; k + 2 < kFirst + kSecond; k += 7)
        faces += "<F>" + std::to_string(idOf(k)) + " " + std::to_string(idOf(k + 1)) + " " +
                 std::to_string(idOf(k + 2)) + "</F>\n";
    faces += "</Faces>\n";
    // The faces stand between the two blocks, so those starting at place 3003 or later name points
    // that have not been read yet.
    const std::string text = lxfile::SurfaceOf(pointsOf(0, kFirst) + faces + pointsOf(kFirst, kFirst + kSecond));

    KxDtmLandXmlContent content;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmLandXmlFile::Read(text, QStringLiteral("Klein"), content, defect)) << defect.reason.toStdString();
    ASSERT_EQ(content.points.size(), static_cast<std::size_t>(kFirst + kSecond));
    // Both sizes are asserted before the loop, because it indexes the two lists with the same
    // place.
    ASSERT_EQ(content.ids.size(), content.points.size());
    for (int k = 0; k < kFirst + kSecond; ++k) {
        const auto at = static_cast<std::size_t>(k);
        ASSERT_EQ(content.ids[at], idOf(k)) << "point " << k;
        EXPECT_EQ(content.points[at].y, k % 97) << "point " << k;
        EXPECT_EQ(content.points[at].x, k / 97) << "point " << k;
        EXPECT_EQ(content.points[at].z, k % 13) << "point " << k;
    }
    // The same count as the loop above makes: (5500 - 3) / 7 + 1 = 785 + 1 = 786 in whole numbers.
    ASSERT_EQ(content.faces.size(), static_cast<std::size_t>((kFirst + kSecond - 3) / 7 + 1));
    for (std::size_t f = 0; f < content.faces.size(); ++f) {
        // Face f starts at place 7 f. The corners are compared as places, although the document
        // names them by ids: face 1 reads 22 25 28 and must give {7, 8, 9}.
        const auto k = static_cast<std::int64_t>(7 * f);
        EXPECT_EQ(lxfile::FirstThree(content.faces[f]), (lxfile::Corners3{k, k + 1, k + 2})) << "face " << f;
    }
}

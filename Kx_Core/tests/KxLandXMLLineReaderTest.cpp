// LandXML line reading over tests/data/landxml/lines.xml (make_landxml_fixtures.py): vertices by pntRef and by
// coordinates (binding within 1e-6 m or making named points), arcs with radius and side from their centre (numpy:
// the radius hypot(5, 5) = 7.0710678118654755), irregular lines, chains, unsupported geometry and point lists.

#include "KxTestEnv.h"
#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLLineReader.h"
#include "stdfile/KxLandXMLPointReader.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLFileReader.h"
#include "stdfile/KxXMLStringReader.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
class KxLandXMLLineReaderTest : public KxXMLFileTestBase
{
protected:
    void SetUp() override
    {
        KxXMLFileTestBase::SetUp();
        path = kxtest::DataPath(QStringLiteral("landxml/lines.xml"));
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        ASSERT_TRUE(reader.checkIntegrity(message));
        reader.eOpen("LandXML");
        KxLandXMLPointReader pointReader(points, &types, {}, path, feedback);
        KxLandXMLLineReader lineReader(points, &types, units, path, feedback);
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "CgPoints") {
                pointReader.Read(reader, units);
            } else if (reader.eName() == "PlanFeatures") {
                while (reader.eOpenToEnd()) {
                    lineReader.ReadPolyline(reader, lines);
                    reader.eClose();
                }
            }
            reader.eClose();
        }
        for (const KxLandXMLLine& line : lines)
            byName[line.name] = &line;
    }

    /// The vertex list with point names (trimmed) and the markers as "(" and "((".
    QStringList Vertices(const QString& line)
    {
        QStringList names;
        for (const std::int64_t index : byName.at(line)->vertices)
            names << (index == KxLandXMLLine::kArc        ? QStringLiteral("(")
                      : index == KxLandXMLLine::kLargeArc ? QStringLiteral("((")
                                                          : points.GetName(index).trimmed());
        return names;
    }

    QString path;
    KxPointArray points{1000, 0};
    KxObjectTypes types{0};
    KxLandXMLUnits units;
    KxRecordingFeedback feedback;
    std::vector<KxLandXMLLine> lines;
    std::map<QString, const KxLandXMLLine*> byName;
};

TEST_F(KxLandXMLLineReaderTest, VerticesOfEachFeature)
{
    const struct
    {
        const char* line;
        QStringList vertices;
    } cases[] = {
        // The Start of every Line but the first is not read, even where it names another point.
        {"F", {"1", "2", "3", "4"}},
        // Coordinates that match no point make points named after the line; 1e-6 m from point 2 is point 2.
        {"G", {"G-1", "G-2", "2"}},
        // Each feature counts its made points from 1.
        {"H", {"H-1", "H-2"}},
        {"cw", {"1", "(", "2"}},
        {"ccw", {"1", "((", "2"}},
        // Without a centre the curve is a straight segment.
        {"ohneMitte", {"1", "2"}},
        // The list's first and last points lie on Start and End and are not doubled.
        {"irr", {"1", "irr-1", "2"}},
        {"kette", {"1", "2", "3"}},
        {"spirale", {"3", "4"}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.line);
        ASSERT_EQ(byName.count(name), 1u) << c.line;
        EXPECT_EQ(Vertices(name), c.vertices) << c.line;
    }
    // A feature of one resolvable point gives no line.
    EXPECT_EQ(byName.count(QStringLiteral("einzeln")), 0u);
    EXPECT_EQ(lines.size(), std::size(cases));
}

TEST_F(KxLandXMLLineReaderTest, CurvesTakeRadiusAndSideFromTheirCentre)
{
    // numpy: hypot(5, 5); the radius attribute 3.0 of the clockwise curve is not read.
    ASSERT_EQ(byName.at(QStringLiteral("cw"))->radii.size(), 1u);
    EXPECT_NEAR(byName.at(QStringLiteral("cw"))->radii[0], 7.0710678118654755, 1e-12);
    ASSERT_EQ(byName.at(QStringLiteral("ccw"))->radii.size(), 1u);
    EXPECT_NEAR(byName.at(QStringLiteral("ccw"))->radii[0], -7.0710678118654755, 1e-12);
}

TEST_F(KxLandXMLLineReaderTest, MadePointsCarryValidityAndTheObjectTypeOfTheDesc)
{
    const std::int64_t made = points.GetIndex(u"             G-1");
    ASSERT_GE(made, 0);
    tagPTITEM item;
    points.GetPoint(made, &item);
    EXPECT_EQ(item.validity & 7u, 3u);
    EXPECT_DOUBLE_EQ(item.x, 20.0);
    EXPECT_DOUBLE_EQ(item.y, 20.0);
    ASSERT_NE(item.info.pObjType, nullptr);
    EXPECT_EQ(item.info.pObjType->GetCode(), QStringLiteral("HECKE"));
    // Every vertex is marked as delivered inside its line; the centre C is none.
    EXPECT_EQ(points.GetUserData(made, 0), 1u);
    EXPECT_EQ(points.GetUserData(points.GetIndex(u"               C"), 0), 0u);
    // The feature properties of the plan feature come with its line.
    EXPECT_EQ(byName.at(QStringLiteral("F"))->features,
              KxLandXMLFeatures({{QStringLiteral("Fence|Height|"), QStringLiteral("1.2")}}));
}

TEST_F(KxLandXMLLineReaderTest, UnsupportedGeometryAndCurvesWithoutCentreAreWarnedWithTheirPlace)
{
    ASSERT_EQ(feedback.Notes().size(), 2);
    const QString prefix = QStringLiteral("LandXML: Fehler beim Lesen von Datei %1: Fehler in Zeile ").arg(path);
    EXPECT_TRUE(feedback.Notes()[0].startsWith(prefix)) << feedback.Notes()[0].toStdString();
    EXPECT_TRUE(feedback.Notes()[0].endsWith(QStringLiteral("Bogen ohne Mittelpunkt, als Gerade übernommen.")));
    EXPECT_TRUE(feedback.Notes()[1].startsWith(prefix)) << feedback.Notes()[1].toStdString();
    EXPECT_TRUE(feedback.Notes()[1].endsWith(QStringLiteral("Dieser Geometrietyp wird nicht unterstützt.")));
}

TEST_F(KxLandXMLLineReaderTest, PointListsReadNorthingFirstAndEndAtTheFirstPointWithoutNumbers)
{
    const struct
    {
        const char* element;
        std::vector<double> x, y, z;
    } cases[] = {
        {"<PntList2D>1 2 3 4 5</PntList2D>", {2, 4, 0}, {1, 3, 5}, {0, 0, 0}},
        {"<PntList3D>1 2 3 4 5 6</PntList3D>", {2, 5}, {1, 4}, {3, 6}},
        {"<PntList2D></PntList2D>", {}, {}, {}},
    };
    for (const auto& c : cases) {
        KxXMLStringReader reader(c.element);
        reader.eOpen();
        std::vector<double> x{-1}, y{-1}, z{-1};   // appended to, not cleared
        EXPECT_EQ(KxLandXMLFile::ReadXMLPtList(reader, x, y, z, &units), std::int64_t(c.x.size() + 1)) << c.element;
        EXPECT_EQ(std::vector<double>(x.begin() + 1, x.end()), c.x) << c.element;
        EXPECT_EQ(std::vector<double>(y.begin() + 1, y.end()), c.y) << c.element;
        EXPECT_EQ(std::vector<double>(z.begin() + 1, z.end()), c.z) << c.element;
    }
}
} // namespace

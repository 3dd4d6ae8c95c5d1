// The LandXML import pass: sections in document order with the units read before them, what the options leave
// out, unknown units warned by name, lines built from link properties named after the document's lines, cancel.

#include "KxLandXMLTestDocs.h"
#include "KxTestEnv.h"
#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLImport.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class KxLandXMLImportTest : public KxXMLFileTestBase
{
protected:
    QStringList LineNames() const
    {
        QStringList names;
        for (const KxLandXMLLine& line : lines)
            names << line.name;
        return names;
    }

    QStringList Vertices(const KxLandXMLLine& line) const
    {
        QStringList names;
        for (const std::int64_t index : line.vertices)
            names << points.GetName(index).trimmed();
        return names;
    }

    KxPointArray points{1000, 0};
    KxObjectTypes types{0};
    std::vector<KxLandXMLLine> lines;
    KxRecordingFeedback feedback;
};

TEST_F(KxLandXMLImportTest, OptionsChooseTheSections)
{
    const QString path = kxtest::DataPath(QStringLiteral("landxml/lines.xml"));
    const struct
    {
        bool points, lines;
        std::int64_t pointCount;   ///< 5 of the CgPoints, 5 made by the lines given by coordinates
        std::size_t lineCount;
    } cases[] = {
        {true, false, 5, 0},
        {true, true, 10, 9},
        // Without the points the lines find no point by name: only those given by coordinates remain, with the
        // points they make (G-1 to G-3, H-1, H-2, two of the irregular line; its last lies on G-3).
        {false, true, 7, 3},
    };
    for (const auto& c : cases) {
        KxPointArray store(1000, 0);
        std::vector<KxLandXMLLine> read;
        KxLandXMLImportOptions options;
        options.points = c.points;
        options.lines = c.lines;
        EXPECT_EQ(KxLandXMLImport::Run(path, options, store, &types, read, feedback), 1);
        EXPECT_EQ(store.GetCount(), c.pointCount) << c.points << c.lines;
        EXPECT_EQ(read.size(), c.lineCount) << c.points << c.lines;
    }
}

TEST_F(KxLandXMLImportTest, UnknownUnitIsWarnedByNameAndLengthsStayMetres)
{
    const QString path = QString::fromStdWString(
        Write("furlong.xml", "<?xml version=\"1.0\"?>\n<LandXML><Units><Metric linearUnit=\"furlong\"/></Units>"
                             "<CgPoints><CgPoint name=\"1\">10.0 20.0</CgPoint></CgPoints></LandXML>"));
    KxLandXMLImportOptions options;
    ASSERT_EQ(KxLandXMLImport::Run(path, options, points, &types, lines, feedback), 1);
    ASSERT_EQ(points.GetCount(), 1);
    double x = 0.0, y = 0.0;
    points.GetPoint(0, &x, &y, nullptr);
    EXPECT_DOUBLE_EQ(x, 20.0);
    EXPECT_DOUBLE_EQ(y, 10.0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("linearUnit=\"furlong\"")))
        << feedback.Notes().front().toStdString();
}

TEST_F(KxLandXMLImportTest, LinesFromLinkPropertiesComeAfterTheDocumentsLines)
{
    const QString path = QString::fromStdWString(Write(
        "links.xml", "<?xml version=\"1.0\"?>\n<LandXML><CgPoints>"
                     "<CgPoints name=\"A\"><Feature code=\"K\"><Property label=\"Linie\" value=\"1\"/></Feature>"
                     "<CgPoint name=\"1\" code=\"MP\">0 0</CgPoint><CgPoint name=\"2\">0 10</CgPoint></CgPoints>"
                     "<CgPoints name=\"B\"><Feature code=\"K\"><Property label=\"Linie\" value=\"2\"/></Feature>"
                     "<CgPoint name=\"1\" code=\"GR\">10 0</CgPoint><CgPoint name=\"2\">10 10</CgPoint></CgPoints>"
                     "</CgPoints><PlanFeatures><PlanFeature name=\"Zaun\"><CoordGeom><Line><Start pntRef=\"A_1\"/>"
                     "<End pntRef=\"B_1\"/></Line></CoordGeom></PlanFeature></PlanFeatures></LandXML>"));
    KxLandXMLImportOptions options;
    options.lines = true;
    options.pointOptions.linkMethod = 2;
    options.pointOptions.linkAttribute = QStringLiteral("Linie");
    ASSERT_EQ(KxLandXMLImport::Run(path, options, points, &types, lines, feedback), 1);
    ASSERT_EQ(LineNames(), QStringList({QStringLiteral("Zaun"), QStringLiteral("L-000001"), QStringLiteral("L-000002")}));
    EXPECT_EQ(Vertices(lines[0]), QStringList({QStringLiteral("A_1"), QStringLiteral("B_1")}));
    EXPECT_EQ(Vertices(lines[1]), QStringList({QStringLiteral("A_1"), QStringLiteral("A_2")}));
    EXPECT_EQ(Vertices(lines[2]), QStringList({QStringLiteral("B_1"), QStringLiteral("B_2")}));
    // A built line is described by the object code of its first point.
    EXPECT_EQ(lines[1].desc, QStringLiteral("MP"));
    EXPECT_EQ(lines[2].desc, QStringLiteral("GR"));
}

TEST_F(KxLandXMLImportTest, CancelEndsThePassAndNoLandXmlIsRefused)
{
    const QString path = QString::fromStdWString(Write("many.xml", LandXmlTestManyPoints(3000)));
    KxLandXMLImportOptions options;
    // The two texts first, then the first percentage says stop.
    feedback.StopAtProgress(3);
    EXPECT_EQ(KxLandXMLImport::Run(path, options, points, &types, lines, feedback), 0);
    EXPECT_GT(points.GetCount(), 0);
    EXPECT_LT(points.GetCount(), 3000);
    KxRecordingFeedback quiet;
    EXPECT_EQ(KxLandXMLImport::Run(kxtest::DataPath(QStringLiteral("landxml/other_root.xml")), options, points,
                                   &types, lines, quiet),
              0);
    EXPECT_TRUE(quiet.Notes().isEmpty());
}
} // namespace

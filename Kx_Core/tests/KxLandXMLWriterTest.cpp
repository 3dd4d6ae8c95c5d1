// LandXML writer: the CgPoint line byte for byte, lines as PlanFeatures and Parcels, arcs with the centre where
// numpy puts it (tests/data/landxml/arc_centres.py), Start and End with or without coordinates, the head, and
// a whole document that xmllint and python3's ElementTree accept and that replaces its target only when complete.

#include "KxXMLFileCheck.h"
#include "KxTestEnv.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLLine.h"
#include "stdfile/KxXMLWriter.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
const KxLandXMLDecimals kLandXmlWriterTestDecimals{4, 5};
const QDateTime kLandXmlWriterTestStamp(QDate(2026, 3, 4), QTime(5, 6, 7));
const KxLandXMLApplication kLandXmlWriterTestApplication{QStringLiteral("ORTELA"), QStringLiteral("9.1"),
                                                          QDate(2026, 2, 1)};

/// A store of points 1 to 4 (x east, y north, z) with heights, point 1 of object type MP.
class KxLandXMLWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        info.pObjType = &type;
        Add(u"1", 2000.0, 5000.0, 100.0, &info);
        Add(u"2", 2010.0, 5005.0, 101.0, nullptr);
        Add(u"3", 2020.0, 5000.0, 102.0, nullptr);
        Add(u"4", 2000.0, 4990.0, 0.0, nullptr, KxPointArray::kPosition);
    }

    std::int64_t Add(const char16_t* name, double x, double y, double z, const tag_OBJINFO* objInfo,
                     std::uint32_t validity = 7)
    {
        const std::int64_t index = points.AddPoint(name, validity, x, y, z, objInfo, nullptr, -1, nullptr, 1);
        indexOf[QString::fromUtf16(name)] = index;
        return index;
    }

    /// A line through the named points; "(" before a name makes the segment to it an arc of the next radius.
    KxLandXMLLine Line(const QString& name, const QStringList& vertices, std::vector<double> radii = {})
    {
        KxLandXMLLine line;
        line.name = name;
        for (const QString& vertex : vertices) {
            if (vertex.startsWith(u'('))
                line.vertices.push_back(KxLandXMLLine::kArc);
            line.vertices.push_back(indexOf.value(vertex.mid(vertex.startsWith(u'(') ? 1 : 0)));
        }
        line.radii = std::move(radii);
        return line;
    }

    /// The text the writer writes for the body, with one root element open so that indentation shows.
    template <class Body> std::string Written(Body body)
    {
        std::ostringstream out;
        {
            KxXMLWriter writer(out);
            writer.eTag("<LandXML>");
            writer.eOpen(true);
            body(writer);
        }
        return out.str();
    }

    QTemporaryDir temp;
    KxObjectType type{QStringLiteral("MP|99|0.1|0|0|0|0|1|0|-1|-1|Messpunkt|Messpunkt|")};
    tag_OBJINFO info;
    KxPointArray points{1000, 0};
    QHash<QString, std::int64_t> indexOf;
};

TEST_F(KxLandXMLWriterTest, CgPointLinesCarryCodeNameAndCoordinates)
{
    KxPointArray store(1000, 0);
    store.AddPoint(u"1", 7, 2000.0, 5000.1234, 100.5, &info, nullptr, -1, nullptr, 1);
    store.AddPoint(u"   2", 3, 2001.0, 5001.0, 55.0, nullptr, nullptr, -1, nullptr, 1);
    const std::string text =
        Written([&](KxXMLWriter& writer) { KxLandXMLFile::WriteXMLPoints(writer, &store, kLandXmlWriterTestDecimals); });
    EXPECT_EQ(text, "<LandXML>\n"
                    "  <CgPoints>\n"
                    "    <CgPoint code=\"MP\" name=\"1\">5000.1234 2000.0000 100.50000</CgPoint>\n"
                    "    <CgPoint name=\"2\">5001.0000 2001.0000</CgPoint>\n"
                    "  </CgPoints>\n"
                    "</LandXML>\n");
}

TEST_F(KxLandXMLWriterTest, NoStoreGivesAnEmptyCgPoints)
{
    const std::string text =
        Written([](KxXMLWriter& writer) { KxLandXMLFile::WriteXMLPoints(writer, nullptr, kLandXmlWriterTestDecimals); });
    EXPECT_EQ(text, "<LandXML>\n  <CgPoints>\n  </CgPoints>\n</LandXML>\n");
}

TEST_F(KxLandXMLWriterTest, StartAndEndCarryCoordinatesOnlyWhenAsked)
{
    const KxLandXMLLine line = Line(QStringLiteral("L1"), {QStringLiteral("1"), QStringLiteral("4")});
    const struct
    {
        bool withCoordinates;
        const char* start;
        const char* end;
    } cases[] = {
        {false, "      <Start pntRef=\"1\"></Start>\n", "      <End pntRef=\"4\"></End>\n"},
        {true, "      <Start pntRef=\"1\">5000.0000 2000.0000 100.00000</Start>\n",
         "      <End pntRef=\"4\">4990.0000 2000.0000</End>\n"},
    };
    for (const auto& c : cases) {
        const std::string text = Written([&](KxXMLWriter& writer) {
            KxLandXMLFile::WriteXMLPolyline(writer, line, points, c.withCoordinates, kLandXmlWriterTestDecimals);
        });
        EXPECT_EQ(text, std::string("<LandXML>\n  <CoordGeom>\n    <Line>\n") + c.start + c.end
                            + "    </Line>\n  </CoordGeom>\n</LandXML>\n");
    }
}

TEST_F(KxLandXMLWriterTest, ArcCentresLieWhereNumpyPutsThem)
{
    // arc_centres.py, case by case: start, end, signed radius, more than a half circle; the centre's x and y.
    const struct
    {
        KxPoint from, to;
        double radius;
        bool large;
        double x, y;
    } cases[] = {
        {{2000.0, 5000.0}, {2010.0, 5005.0}, -12.5, false, 2000.0000000000, 5012.5000000000},
        {{2000.0, 5000.0}, {2010.0, 5005.0}, 12.5, false, 2010.0000000000, 4992.5000000000},
        {{2000.0, 5000.0}, {2010.0, 5005.0}, -12.5, true, 2010.0000000000, 4992.5000000000},
        {{2000.0, 5000.0}, {2010.0, 5005.0}, 12.5, true, 2000.0000000000, 5012.5000000000},
        {{100.0, 200.0}, {92.0, 188.0}, 30.0, false, 71.7703296952, 210.1531135365},
    };
    // The centre is set off from the chord's midpoint by a bearing in gon, which costs a few nanometres.
    for (const auto& c : cases) {
        bool real = false;
        const KxPoint centre = KxLandXMLFile::ArcCentre(c.from, c.to, c.radius, c.large, &real);
        EXPECT_TRUE(real);
        EXPECT_NEAR(centre.x, c.x, 1e-8) << c.radius << (c.large ? " large" : "");
        EXPECT_NEAR(centre.y, c.y, 1e-8) << c.radius << (c.large ? " large" : "");
    }
}

TEST_F(KxLandXMLWriterTest, RadiusBelowHalfTheChordPutsTheCentreOnTheChordAndWarns)
{
    bool real = true;
    const KxPoint centre = KxLandXMLFile::ArcCentre(KxPoint(0.0, 0.0), KxPoint(10.0, 0.0), 3.0, false, &real);
    EXPECT_FALSE(real);
    EXPECT_DOUBLE_EQ(centre.x, 5.0);
    EXPECT_DOUBLE_EQ(centre.y, 0.0);

    KxRecordingFeedback feedback;
    const KxLandXMLLine line = Line(QStringLiteral("Bogen"), {QStringLiteral("1"), QStringLiteral("(3")}, {3.0});
    const std::string text = Written([&](KxXMLWriter& writer) {
        KxLandXMLFile::WriteXMLPolyline(writer, line, points, false, kLandXmlWriterTestDecimals, &feedback);
    });
    EXPECT_NE(text.find("<Center>5000.0000 2010.0000</Center>"), std::string::npos) << text;
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().startsWith(QStringLiteral("LandXML: Linie Bogen:")));
}

TEST_F(KxLandXMLWriterTest, CurveGivesAbsoluteRadiusRotationAndCentre)
{
    const struct
    {
        double radius;
        const char* curve;
        const char* centre;   // numpy's centre, northing and easting
    } cases[] = {
        {-12.5, "    <Curve radius=\"12.500000000000\" rot=\"ccw\">\n", "<Center>5012.5000 2000.0000</Center>"},
        {12.5, "    <Curve radius=\"12.500000000000\" rot=\"cw\">\n", "<Center>4992.5000 2010.0000</Center>"},
    };
    for (const auto& c : cases) {
        const KxLandXMLLine line = Line(QStringLiteral("B"), {QStringLiteral("1"), QStringLiteral("(2")}, {c.radius});
        const std::string text = Written([&](KxXMLWriter& writer) {
            KxLandXMLFile::WriteXMLPolyline(writer, line, points, false, kLandXmlWriterTestDecimals);
        });
        EXPECT_EQ(text, std::string("<LandXML>\n  <CoordGeom>\n") + c.curve
                            + "      <Start pntRef=\"1\"></Start>\n      " + c.centre
                            + "\n      <End pntRef=\"2\"></End>\n    </Curve>\n  </CoordGeom>\n</LandXML>\n");
    }
}

TEST_F(KxLandXMLWriterTest, HeadNamesTheProjectAfterTheFileAndKeepsTheAttributeOrder)
{
    std::ostringstream out;
    {
        KxXMLWriter writer(out);
        KxLandXMLFile::WriteXMLStart(writer, QStringLiteral("/irgendwo/Lageplan.XML"), kLandXmlWriterTestApplication,
                                     kLandXmlWriterTestStamp);
        KxLandXMLFile::WriteXMLEnd(writer);
    }
    const std::string head = out.str();
    EXPECT_EQ(head.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LandXML date=\"2026-03-04\" language=\"English\" "
                         "readOnly=\"false\" time=\"05:06:07\" version=\"1.2\" "
                         "xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:schemaLocation=\"http://www.landxml.org/schema/LandXML-1.2 "
                         "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd\">\n",
                         0),
              0u)
        << head;
    EXPECT_NE(head.find("    <Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" pressureUnit=\"HPA\" "
                        "temperatureUnit=\"celsius\" volumeUnit=\"cubicMeter\"/>\n"),
              std::string::npos)
        << head;
    EXPECT_NE(head.find("  <Project name=\"Lageplan\"></Project>\n"), std::string::npos) << head;
    EXPECT_NE(head.find("<Application manufacturer=\"Valmor Messtechnik GmbH\" name=\"ORTELA\" "
                        "timeStamp=\"2026-02-01T00:00:00\" version=\"9.1 ("),
              std::string::npos)
        << head;
    EXPECT_EQ(head.substr(head.size() - 11), "</LandXML>\n");
}

TEST_F(KxLandXMLWriterTest, DocumentSortsOpenAndClosedLinesAndPassesXmllintAndElementTree)
{
    std::vector<KxLandXMLLine> lines = {
        Line(QStringLiteral("offen"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
        Line(QStringLiteral("Fläche"),
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}),
        KxLandXMLLine{QStringLiteral("leer"), QString(), {}, {}, {}},
        Line(QStringLiteral("Bogen"), {QStringLiteral("1"), QStringLiteral("(2")}, {-12.5}),
    };
    lines[0].desc = QStringLiteral("ZAUN");
    KxLandXMLContent content;
    content.points = &points;
    content.lines = &lines;
    content.decimals = kLandXmlWriterTestDecimals;
    KxRecordingFeedback feedback;
    const QString path = temp.filePath(QStringLiteral("Lageplan.xml"));
    ASSERT_TRUE(KxLandXMLFile::WriteXMLDocument(path, content, kLandXmlWriterTestApplication, kLandXmlWriterTestStamp,
                                                feedback));
    EXPECT_TRUE(feedback.Notes().isEmpty());

    QStringList rows;
    ASSERT_NO_FATAL_FAILURE(kxtest::ReadWithXmllintAndElementTree(path, rows));
    // Each element with its attribute names, as ElementTree reads them, in document order.
    QStringList shape;
    for (const QString& row : rows) {
        const QStringList fields = row.split(u'\t');
        QStringList names;
        for (const QString& pair : fields.value(1).split(u';', Qt::SkipEmptyParts))
            names << pair.section(u'=', 0, 0);
        shape << fields.value(0) + u'(' + names.join(u',') + u')';
    }
    const QStringList start = {QStringLiteral("Start(pntRef)"), QStringLiteral("End(pntRef)")};
    QStringList expected = {
        QStringLiteral("LandXML(date,language,readOnly,time,version,xmlns,xmlns:xsi,xsi:schemaLocation)"),
        QStringLiteral("Units()"),
        QStringLiteral("Metric(areaUnit,linearUnit,pressureUnit,temperatureUnit,volumeUnit)"),
        QStringLiteral("Project(name)"),
        QStringLiteral("Application(manufacturer,name,timeStamp,version)"),
        QStringLiteral("CgPoints()"),
        QStringLiteral("CgPoint(code,name)"),
        QStringLiteral("CgPoint(name)"),
        QStringLiteral("CgPoint(name)"),
        QStringLiteral("CgPoint(name)"),
        QStringLiteral("PlanFeatures()"),
        QStringLiteral("PlanFeature(desc,name)"),
        QStringLiteral("CoordGeom()"),
        QStringLiteral("Line()")};
    expected << start << QStringLiteral("Line()") << start << QStringLiteral("PlanFeature(name)")
             << QStringLiteral("CoordGeom()") << QStringLiteral("Curve(radius,rot)") << QStringLiteral("Start(pntRef)")
             << QStringLiteral("Center()") << QStringLiteral("End(pntRef)") << QStringLiteral("Parcels()")
             << QStringLiteral("Parcel(name)") << QStringLiteral("CoordGeom()");
    for (int i = 0; i < 3; ++i)
        expected << QStringLiteral("Line()") << start;
    EXPECT_EQ(shape, expected);
    EXPECT_TRUE(rows.contains(QStringLiteral("Parcel\tname=Fl\u00E4che\t")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Curve\tradius=12.500000000000;rot=ccw\t")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Center\t\t5012.5000 2000.0000")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Project\tname=Lageplan\t")));
}

TEST_F(KxLandXMLWriterTest, DocumentInAMissingFolderFailsWith7350)
{
    KxRecordingFeedback feedback;
    KxLandXMLContent content;
    content.points = &points;
    const QString path = temp.filePath(QStringLiteral("fehlt/Lageplan.xml"));
    EXPECT_FALSE(KxLandXMLFile::WriteXMLDocument(path, content, kLandXmlWriterTestApplication, kLandXmlWriterTestStamp,
                                                 feedback));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().endsWith(QStringLiteral("Datei kann nicht geöffnet werden")));
    EXPECT_FALSE(QDir(temp.filePath(QStringLiteral("fehlt"))).exists());
}
} // namespace

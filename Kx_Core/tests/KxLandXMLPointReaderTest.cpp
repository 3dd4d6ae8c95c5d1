// LandXML point reading over tests/data/landxml/points.xml (make_landxml_fixtures.py): names from oID, group and
// the last 16 characters, coordinates northing first in the unit of the Units read before, object types from code
// or desc, feature values and time stamps in the chosen attributes, and line numbers from a link property.

#include "KxTestEnv.h"
#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLPointReader.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLFileReader.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
/// A point as the test compares it.
struct LandXmlPointTestPoint
{
    double x = 0.0, y = 0.0, z = 0.0;
    std::uint32_t validity = 0;
    QString code;
    QString attributes;
    std::int64_t line = 0;
};

class KxLandXMLPointReaderTest : public KxXMLFileTestBase
{
protected:
    /// Reads every CgPoints section of the document in order, the Units between them converting what follows.
    void ReadDocument(const QString& path, KxLandXMLPointReader& pointReader)
    {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        ASSERT_TRUE(reader.checkIntegrity(message));
        reader.eOpen("LandXML");
        KxLandXMLUnits units;
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "Units") {
                units.Read(reader);
            } else if (reader.eName() == "CgPoints") {
                EXPECT_TRUE(pointReader.Read(reader, units));
            }
            reader.eClose();
        }
    }

    /// The points of the store by their names without the leading blanks.
    std::map<QString, LandXmlPointTestPoint> Points()
    {
        std::map<QString, LandXmlPointTestPoint> found;
        for (std::int64_t i = 0; i < points.GetCount(); ++i) {
            tagPTITEM item;
            points.GetPoint(i, &item);
            LandXmlPointTestPoint& point = found[QString::fromUtf16(item.name).trimmed()];
            point = {item.x, item.y, item.z, item.validity,
                     item.info.pObjType ? item.info.pObjType->GetCode() : QString(), item.info.attributes,
                     static_cast<std::int64_t>(points.GetUserData(i, 1))};
        }
        return found;
    }

    KxPointArray points{1000, 0};
    KxObjectTypes types{0};
    KxRecordingFeedback feedback;
};

TEST_F(KxLandXMLPointReaderTest, PointsOfTheFixtureAsTheDocumentGivesThem)
{
    KxLandXMLPointReader::Options options;
    options.assignments = {QStringLiteral("Pipe|Material|2"), QStringLiteral(".|timeStamp|3"),
                           QStringLiteral("Pipe|Linie|9")};
    options.attributeCount = 5;
    options.linkMethod = 2;
    options.linkAttribute = QStringLiteral("Linie");
    const QString path = kxtest::DataPath(QStringLiteral("landxml/points.xml"));
    KxLandXMLPointReader pointReader(points, &types, options, path, feedback);
    ReadDocument(path, pointReader);

    const double foot = 0.3048;
    // The attribute fields 2 and 3 (1-based) of the group's points: the values of the group's own features
    // joined by ">", the time stamp (empty without one); point attribute 9 is beyond the five.
    const std::map<QString, LandXmlPointTestPoint> expected = {
        {QStringLiteral("A_17"), {3000.0, 5000.0, 100.0, 7, QStringLiteral("MP"),
                                  QStringLiteral("|PVC>Stahl|2026-01-02T10:00:00"), 1}},
        {QStringLiteral("A_ZWEI"), {3001.0, 5001.0, 0.0, 3, QStringLiteral("Baum"), QStringLiteral("|PVC>Stahl|"), 1}},
        {QStringLiteral("B_Q"), {3002.0, 5002.0, 102.0, 7, QString(), QStringLiteral("||"), -1}},
        {QStringLiteral("EFGHIJKLMNOPQRST"), {20.0 * foot, 10.0 * foot, 30.0 * foot, 7, QString(), QStringLiteral("||"), 2}},
        {QStringLiteral("YZABCDEFGHIJKLMN"), {21.0 * foot, 11.0 * foot, 0.0, 3, QString(), QStringLiteral("||"), 2}},
    };
    const std::map<QString, LandXmlPointTestPoint> found = Points();
    QStringList names;
    for (const auto& entry : found)
        names << entry.first;
    ASSERT_EQ(found.size(), expected.size()) << names.join(u',').toStdString();
    for (const auto& [name, want] : expected) {
        ASSERT_EQ(found.count(name), 1u) << name.toStdString();
        const LandXmlPointTestPoint& got = found.at(name);
        EXPECT_NEAR(got.x, want.x, 1e-9) << name.toStdString();
        EXPECT_NEAR(got.y, want.y, 1e-9) << name.toStdString();
        EXPECT_NEAR(got.z, want.z, 1e-9) << name.toStdString();
        EXPECT_EQ(got.validity & 7u, want.validity) << name.toStdString();
        EXPECT_EQ(got.code, want.code) << name.toStdString();
        EXPECT_EQ(got.attributes, want.attributes) << name.toStdString();
        EXPECT_EQ(got.line, want.line) << name.toStdString();
    }
    EXPECT_EQ(pointReader.LineNames(), QStringList({QStringLiteral("5"), QStringLiteral("7")}));
    // A point without code takes its desc as the code, and the new type the desc as its description.
    ASSERT_NE(types.GetObjectType(QStringLiteral("Baum"), 0, 1), nullptr);
    EXPECT_EQ(types.GetObjectType(QStringLiteral("Baum"), 0, 1)->GetDescription(), QStringLiteral("Baum"));
    // The point without numbers is named, the cut names are warned once, naming the first.
    ASSERT_EQ(feedback.Notes().size(), 2);
    EXPECT_EQ(feedback.Notes()[0],
              QStringLiteral("LandXML: Datei %1: Punkt A_LEER ohne Koordinaten wird nicht geladen.").arg(path));
    EXPECT_TRUE(feedback.Notes()[1].contains(QStringLiteral("(zuerst ABCDEFGHIJKLMNOPQRST)")))
        << feedback.Notes()[1].toStdString();
}

TEST_F(KxLandXMLPointReaderTest, LineMarksOfPointCodes)
{
    KxLandXMLPointReader::Options options;
    options.linkMethod = 4;
    const QString path = QString::fromStdWString(
        Write("marks.xml", "<?xml version=\"1.0\"?>\n<LandXML><CgPoints><CgPoint name=\"1\" code=\"-12\">1 2</CgPoint>"
                           "<CgPoint name=\"2\" code=\"12\">3 4</CgPoint><CgPoint name=\"3\" code=\"12-\">5 6</CgPoint>"
                           "</CgPoints></LandXML>"));
    KxLandXMLPointReader pointReader(points, &types, options, path, feedback);
    ReadDocument(path, pointReader);
    const std::map<QString, LandXmlPointTestPoint> found = Points();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.at(QStringLiteral("1")).line, -1);
    EXPECT_EQ(found.at(QStringLiteral("2")).line, 1);
    EXPECT_EQ(found.at(QStringLiteral("3")).line, -1);
}

TEST_F(KxLandXMLPointReaderTest, XmlErrorEndsTheGroupWith7402AndKeepsThePointsRead)
{
    const QString path = QString::fromStdWString(
        Write("broken.xml", "<?xml version=\"1.0\"?>\n<LandXML><CgPoints><CgPoint name=\"1\">1 2</CgPoint>\n"
                            "<CgPoint name=\"2\">3 4</Falsch></CgPoints></LandXML>"));
    KxLandXMLPointReader pointReader(points, &types, {}, path, feedback);
    KxXMLFileReader reader(path.toStdWString());
    QString message;
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("LandXML");
    reader.eOpen("CgPoints");
    EXPECT_FALSE(pointReader.Read(reader, KxLandXMLUnits()));
    EXPECT_EQ(Points().count(QStringLiteral("1")), 1u);
    ASSERT_EQ(feedback.Notes().size(), 1);
    const QString note = feedback.Notes().front();
    EXPECT_TRUE(note.startsWith(QStringLiteral("LandXML: Fehler beim Lesen von Datei %1: Fehler in Zeile ").arg(path)))
        << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Falsches Abschlussetikett"))) << note.toStdString();
}
} // namespace

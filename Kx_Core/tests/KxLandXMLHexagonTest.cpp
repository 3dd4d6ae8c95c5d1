// The HexagonLandXML section of a LandXML coordinate document: its points by uniqueID (the first of two stays)
// with their information in document order, the keys the pre-scan offers, and the import giving the points of
// the same name their assigned values and line links.

#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxHeXMLPoint.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLImport.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLFileReader.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
/// Points in US survey feet; point 1 has every kind of information, a second point 1 follows, point 2 and 3
/// carry a linework flag, and a survey set-up stands between them.
const char kLandXmlHexagonDoc[] = R"(<?xml version="1.0"?>
<LandXML>
  <Units><Imperial linearUnit="USSurveyFoot"/></Units>
  <CgPoints>
    <Feature code="Z"><Property label="M" value="Holz"/></Feature>
    <CgPoint name="1">100.0 200.0</CgPoint>
    <CgPoint name="2">110.0 200.0</CgPoint>
    <CgPoint name="3">120.0 200.0</CgPoint>
  </CgPoints>
  <HexagonLandXML>
    <Point uniqueID="1" lineworkFlag="">
      <Coordinates><Local><Grid e="1000.0" n="2000.0" hghthO="10.0x"/></Local></Coordinates>
      <PointCode code="BAUM" codeDesc="Baum" codeGroup="Veg"><Attribute name="Art" value="Eiche"/></PointCode>
      <Annotations annotation2="zwei" annotation11="elf"/>
      <OnboardImages>
        <landxml:DocFileRef location="Bilder" name="a" fileFormat="jpg"/>
        <DocFileRef location="Bilder" name="b" fileFormat="jpg"/>
      </OnboardImages>
      <PointQuality CQPos="0.01" CQHeight="0.02" CQ3D="0.03"/>
    </Point>
    <Point uniqueID="1" lineworkFlag="X"><PointCode code="NEIN"/></Point>
    <Survey uniqueID="S1"><InstrumentSetup/></Survey>
    <Point uniqueID="2" lineworkFlag="A"><PointCode code="GR"/></Point>
    <Point uniqueID="3" lineworkFlag="A"/>
  </HexagonLandXML>
</LandXML>
)";

using LandXmlHexagonInfos = std::vector<std::pair<QString, QString>>;

// Checks the same small document on three paths: the section reader called directly through
// ReadSection, the pre-scan, and the full import into a point store. The first two show what is
// found and under which keys, the import what becomes of it in attributes and lines. The keys are
// the link between them: an assignment of the import is such a key with an attribute number behind
// it. The last test builds its own short documents, since links by predecessor need a different
// set of flags in each case.
class KxLandXMLHexagonTest : public KxXMLFileTestBase
{
protected:
    QString Document() { return QString::fromStdWString(Write("hexagon.xml", QByteArray(kLandXmlHexagonDoc))); }

    /// The section read by a reader standing on it.
    KxHeXMLPointMap ReadSection()
    {
        // The integrity check comes before the first element is opened, as in the other readers'
        // tests.
        KxXMLFileReader reader(Document().toStdWString());
        QString message;
        EXPECT_TRUE(reader.checkIntegrity(message));
        reader.eOpen("LandXML");
        KxLandXMLUnits units;
        KxHeXMLPointMap map;
        // Each pass opens one child of LandXML and the eClose at its end leaves it again, also for
        // a child that no branch reads, such as CgPoints. Units stands before the section in the
        // document, so the units are already set when the coordinates are converted.
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "Units")
                units.Read(reader);
            else if (reader.eName() == "HexagonLandXML")
                EXPECT_TRUE(KxLandXMLFile::ReadHeXMLSection(reader, units, map, nullptr, QString(), feedback));
            reader.eClose();
        }
        return map;
    }

    // The field counts from 0 while the numbers in the assignments count from 1: what "Z|M|1"
    // assigns is read here as field 0.
    static QString Attribute(KxPointArray& store, const char16_t* name, int field)
    {
        // StoreName brings the short name into the form the store looks up. Its temporary string
        // lives until the end of the full expression, so the pointer from utf16() stays valid
        // during GetIndex.
        const std::int64_t index =
            store.GetIndex(reinterpret_cast<const char16_t*>(KxLandXMLFile::StoreName(QString::fromUtf16(name)).utf16()));
        tag_OBJINFO info;
        store.GetInfo(index, &info);
        return info.attributes.section(u'|', field, field);
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxLandXMLHexagonTest, PointsKeepTheirInformationInDocumentOrder)
{
    const KxHeXMLPointMap map = ReadSection();
    // Four Point elements give three entries: the second uniqueID 1 is dropped and the Survey is
    // no point. The check must stop the test, since map.at throws on a missing key.
    ASSERT_EQ(map.size(), 3u);
    const KxHeXMLPoint& first = map.at("1");
    EXPECT_EQ(first.code, "BAUM") << "the first of two points with one uniqueID stays";
    // An empty lineworkFlag still makes an entry, whereas annotation11 makes none. Both images
    // share one entry, joined by ">", whether or not their element has a namespace prefix.
    const LandXmlHexagonInfos expected = {
        {QStringLiteral(".|lineworkFlag|"), QString()},
        {QStringLiteral(".|code|"), QStringLiteral("BAUM")},
        {QStringLiteral(".|codeDesc|"), QStringLiteral("Baum")},
        {QStringLiteral(".|codeGroup|"), QStringLiteral("Veg")},
        {QStringLiteral("pointCode|Art|"), QStringLiteral("Eiche")},
        {QStringLiteral("annotations|annotation2|"), QStringLiteral("zwei")},
        {QStringLiteral(".|OnboardImages|"), QStringLiteral("Bilder\\a.jpg>Bilder\\b.jpg")},
        {QStringLiteral("PointQuality|Position|"), QStringLiteral("0.01")},
        {QStringLiteral("PointQuality|Height|"), QStringLiteral("0.02")},
        {QStringLiteral("PointQuality|3D|"), QStringLiteral("0.03")},
    };
    // Compares vectors, so a change in order fails as well as a changed value.
    EXPECT_EQ(first.infos, expected);
    // US survey feet of 0.3048006096 m; "10.0x" reads its number.
    EXPECT_NEAR(first.e, 304.8006096, 1e-9);
    EXPECT_NEAR(first.n, 609.6012192, 1e-9);
    EXPECT_NEAR(first.hghthO, 3.048006096, 1e-12);
    // Without a PointCode there are no empty code entries, just the flag.
    EXPECT_EQ(map.at("3").infos, (LandXmlHexagonInfos{{QStringLiteral(".|lineworkFlag|"), QStringLiteral("A")}}));
}

TEST_F(KxLandXMLHexagonTest, PreScanOffersTheKeysOfTheSection)
{
    KxLandXMLScan scan;
    // Takes the path rather than an open reader, so no position has to be prepared as in
    // ReadSection.
    ASSERT_EQ(KxLandXMLFile::PreScan(Document(), KxLandXMLFile::kScanPoints, scan, nullptr, feedback), 1);
    // A set, so document order plays no part here. "Z|M|" comes from the feature in CgPoints, the
    // others from the section.
    const std::set<QString> expected = {
        QStringLiteral(".|OnboardImages|"),       QStringLiteral(".|code|"),
        QStringLiteral(".|codeDesc|"),            QStringLiteral(".|codeGroup|"),
        QStringLiteral(".|lineworkFlag|"),        QStringLiteral("PointQuality|3D|"),
        QStringLiteral("PointQuality|Height|"),   QStringLiteral("PointQuality|Position|"),
        QStringLiteral("Z|M|"),                   QStringLiteral("annotations|annotation2|"),
        QStringLiteral("pointCode|Art|"),
    };
    EXPECT_EQ(scan.keys, expected);
    // The document has three CgPoint and four Point elements, yet the count is 3: the sections are
    // not added up.
    EXPECT_EQ(scan.points, 3);
}

TEST_F(KxLandXMLHexagonTest, ImportGivesThePointsTheirAssignedValuesAndLineLinks)
{
    KxLandXMLImportOptions options;
    // Leaves attributes 1 to 4, that is fields 0 to 3.
    options.pointOptions.attributeCount = 4;
    // Two keys share attribute 1 on purpose, to show how their values are joined.
    options.pointOptions.assignments = {QStringLiteral("Z|M|1"), QStringLiteral(".|lineworkFlag|1"),
                                        QStringLiteral("annotations|annotation2|2"),
                                        QStringLiteral(".|OnboardImages|3"), QStringLiteral("pointCode|Art|5"),
                                        QStringLiteral(".|code|")};
    // Method 2 puts points with the same value of the link attribute on one line: 2 and 3 both
    // carry "A", while the empty flag of point 1 puts it on none.
    options.pointOptions.linkMethod = 2;
    options.pointOptions.linkAttribute = QStringLiteral("lineworkFlag");
    KxPointArray store(1000, 0);
    KxObjectTypes types(0);
    std::vector<KxLandXMLLine> lines;
    ASSERT_EQ(KxLandXMLImport::Run(Document(), options, store, &types, lines, feedback), 1);
    // The empty linework flag joins the text already there with ">"; attribute 5 lies beyond the count, and an
    // entry without number assigns nothing.
    EXPECT_EQ(Attribute(store, u"1", 0), QStringLiteral("Holz>"));
    EXPECT_EQ(Attribute(store, u"1", 1), QStringLiteral("zwei"));
    // The import sets ".\" before the whole text, so the first image alone gets it; the section's
    // own entry has no such prefix.
    EXPECT_EQ(Attribute(store, u"1", 2), QStringLiteral(".\\Bilder\\a.jpg>Bilder\\b.jpg"));
    EXPECT_EQ(Attribute(store, u"1", 4), QString());
    EXPECT_EQ(Attribute(store, u"2", 0), QStringLiteral("Holz>A"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, QStringLiteral("L-000001"));
    ASSERT_EQ(lines[0].vertices.size(), 2u);
    // Names come back with leading blanks, hence the trim.
    EXPECT_EQ(store.GetName(lines[0].vertices[0]).trimmed(), QStringLiteral("2"));
    EXPECT_EQ(store.GetName(lines[0].vertices[1]).trimmed(), QStringLiteral("3"));
}
TEST_F(KxLandXMLHexagonTest, PredecessorLinksTakeTheDashAndNameTheZero)
{
    // Link method 1: "-" links to the point before (the first point has none), "0" names a point here.
    const struct
    {
        const char* flags[3];
        QStringList line;
    } cases[] = {
        {{"-", "-", "-"}, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {{"-", "0", "-"}, {QStringLiteral("2"), QStringLiteral("3")}},
        {{"", "1", "2"}, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
    };
    for (const auto& c : cases) {
        std::string doc = "<?xml version=\"1.0\"?>\n<LandXML><CgPoints>";
        for (int k = 1; k <= 3; ++k)
            doc += "<CgPoint name=\"" + std::to_string(k) + "\">" + std::to_string(k) + " 0</CgPoint>";
        doc += "</CgPoints><HexagonLandXML>";
        // The uniqueIDs repeat the CgPoint names, which is how a flag finds its point.
        for (int k = 1; k <= 3; ++k)
            doc += "<Point uniqueID=\"" + std::to_string(k) + "\" lineworkFlag=\"" + c.flags[k - 1] + "\"/>";
        doc += "</HexagonLandXML></LandXML>";
        KxLandXMLImportOptions options;
        options.pointOptions.linkMethod = 1;
        options.pointOptions.linkAttribute = QStringLiteral("lineworkFlag");
        // Store, types and lines are new for each case, as the points have the same names every
        // time.
        KxPointArray store(1000, 0);
        KxObjectTypes types(0);
        std::vector<KxLandXMLLine> lines;
        const QString path = QString::fromStdWString(Write("vorgaenger.xml", QByteArray::fromStdString(doc)));
        ASSERT_EQ(KxLandXMLImport::Run(path, options, store, &types, lines, feedback), 1);
        // The middle flag differs in all three cases and so tells which one failed.
        ASSERT_EQ(lines.size(), 1u) << c.flags[1];
        QStringList names;
        for (const std::int64_t index : lines[0].vertices)
            names << store.GetName(index).trimmed();
        // The order of the vertices counts: the line must run from the first point to the last.
        EXPECT_EQ(names, c.line) << c.flags[1];
    }
}
} // namespace

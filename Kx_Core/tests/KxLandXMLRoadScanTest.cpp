// The pre-scan of the alignments and surfaces of a LandXML document: the lists of each section flag, stations
// converted by the document's unit only when the header is scanned too, surfaces without points left out, and
// the scan of the design cross sections with its slope-distance answer.

#include "KxXMLFileTestBase.h"
#include "stdfile/KxLandXMLFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
/// Two alignments in feet (0.3048 m), the first with a profile and a cross section at station 100 ft; a surface
/// of two points and one without any. `%1` is the data format of the design cross section's points.
const char kLandXmlRoadScanDoc[] = R"(<?xml version="1.0"?>
<LandXML>
  <Units><Imperial linearUnit="foot"/></Units>
  <Alignments>
    <Alignment name="A1">
      <Profile><ProfAlign name="G1"/><ProfSurf name="OG"/></Profile>
      <CrossSects>
        <CrossSect sta="100">
          <CrossSectSurf name="Gelaende"/>
          <DesignCrossSectSurf name="Planum">
            <CrossSectPnt dataFormat="Offset Elevation">0 0</CrossSectPnt>
            <CrossSectPnt dataFormat="%1">5 1</CrossSectPnt>
          </DesignCrossSectSurf>
        </CrossSect>
      </CrossSects>
    </Alignment>
    <Alignment name="A2"/>
  </Alignments>
  <Surfaces>
    <Surface name="DGM"><Definition surfType="TIN"><Pnts><P id="1">1 2 3</P><P id="2">4 5 6</P></Pnts></Definition></Surface>
    <Surface name="Leer"><Definition surfType="TIN"><Pnts/></Definition></Surface>
  </Surfaces>
</LandXML>
)";

class KxLandXMLRoadScanTest : public KxXMLFileTestBase
{
protected:
    QString Document(const char* name, const QString& dataFormat)
    {
        return QString::fromStdWString(
            Write(name, QString::fromUtf8(kLandXmlRoadScanDoc).arg(dataFormat).toUtf8()));
    }
    KxRecordingFeedback feedback;
};

TEST_F(KxLandXMLRoadScanTest, EachSectionFlagGivesItsLists)
{
    using F = KxLandXMLFile;
    const QString path = Document("strasse.xml", QStringLiteral("Offset Elevation"));
    const struct
    {
        int sections;
        QStringList alignments, profileSurfaces, crossSectionSurfaces, designCrossSections, surfaces;
    } cases[] = {
        {F::kScanAlignments, {"A1", "A2"}, {}, {}, {}, {}},
        {F::kScanProfiles, {"A1|G1"}, {}, {}, {}, {}},
        {F::kScanCrossSections, {}, {"A1|OG"}, {"A1|100.0000|Gelaende"}, {"A1|100.0000"}, {}},
        // With the header the stations are in metres: 100 ft = 30.48 m.
        {F::kScanHeader | F::kScanCrossSections, {}, {"A1|OG"}, {"A1|30.4800|Gelaende"}, {"A1|30.4800"}, {}},
        {F::kScanSurfaces, {}, {}, {}, {}, {"DGM|TIN|2"}},
    };
    for (const auto& c : cases) {
        KxLandXMLScan scan;
        ASSERT_EQ(F::PreScan(path, c.sections, scan, nullptr, feedback), 1) << c.sections;
        EXPECT_EQ(scan.alignments, c.alignments) << c.sections;
        EXPECT_EQ(scan.profileSurfaces, c.profileSurfaces) << c.sections;
        EXPECT_EQ(scan.crossSectionSurfaces, c.crossSectionSurfaces) << c.sections;
        EXPECT_EQ(scan.designCrossSections, c.designCrossSections) << c.sections;
        EXPECT_EQ(scan.surfaces, c.surfaces) << c.sections;
    }
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

TEST_F(KxLandXMLRoadScanTest, DesignCrossSectionsTellTheSlopeDistanceForm)
{
    const struct
    {
        const char* name;
        const char* dataFormat;
        int result;
    } cases[] = {{"versatz.xml", "Offset Elevation", 0}, {"schraeg.xml", "Slope Distance", 1}};
    for (const auto& c : cases) {
        QStringList entries, surfaces;
        EXPECT_EQ(KxLandXMLFile::PreScanDesignCrossSects(Document(c.name, QString::fromLatin1(c.dataFormat)), entries,
                                                         surfaces, feedback),
                  c.result)
            << c.dataFormat;
        // One entry per point, stations as written (no units read).
        EXPECT_EQ(entries, QStringList({"A1|100.0000|Planum", "A1|100.0000|Planum"})) << c.dataFormat;
        EXPECT_EQ(surfaces, QStringList{"Planum"});
    }
    QStringList entries, surfaces;
    EXPECT_EQ(KxLandXMLFile::PreScanDesignCrossSects(QString::fromStdWString(Write("kaputt.xml", "<?xml version=\"1.0\"?>\n"
                                                                                               "<LandXML><Alignments>"
                                                                                               "<Alignment></LandXML>")),
                                                     entries, surfaces, feedback),
              0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("kaputt.xml"))) << feedback.Notes().front().toStdString();
}
} // namespace

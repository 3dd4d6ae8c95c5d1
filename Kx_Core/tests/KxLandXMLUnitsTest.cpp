// KxLandXMLUnits: the linear unit of a LandXML Units element as a factor to metres; an unknown unit is refused and
// keeps the factor. KxLandXMLFile: the head and end read back as a LandXML root with metric units.

#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLStringReader.h"
#include "stdfile/KxXMLWriter.h"

#include <gtest/gtest.h>

#include <sstream>

struct KxLandXMLUnitCase
{
    const char* element;
    double factor; // exact definitions of the units in metres
    bool known;
};

class KxLandXMLUnitsTable : public ::testing::TestWithParam<KxLandXMLUnitCase>
{
};

TEST_P(KxLandXMLUnitsTable, LinearUnitGivesItsFactor)
{
    const std::string text = std::string("<?xml version=\"1.0\"?>\n<LandXML><Units>") + GetParam().element +
                             "</Units><Surfaces/></LandXML>";
    KxXMLStringReader reader(text);
    QString message;
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("LandXML");
    reader.eOpen("Units");
    KxLandXMLUnits units;
    EXPECT_EQ(units.Read(reader), GetParam().known);
    EXPECT_DOUBLE_EQ(units.linearFactor, GetParam().factor);
    ASSERT_TRUE(reader.eOpenToEnd());
    EXPECT_EQ(reader.eName(), "Surfaces");
}

INSTANTIATE_TEST_SUITE_P(
    Units, KxLandXMLUnitsTable,
    ::testing::Values(KxLandXMLUnitCase{"<Metric linearUnit=\"meter\"/>", 1.0, true},
                      KxLandXMLUnitCase{"<Metric linearUnit=\"millimeter\" areaUnit=\"squareMeter\"/>", 0.001, true},
                      KxLandXMLUnitCase{"<Imperial linearUnit=\"foot\"/>", 0.3048, true},
                      KxLandXMLUnitCase{"<Imperial linearUnit=\"USSurveyFoot\"/>", 1200.0 / 3937.0, true},
                      KxLandXMLUnitCase{"<Imperial linearUnit=\"inch\"/>", 0.0254, true},
                      KxLandXMLUnitCase{"<Imperial linearUnit=\"furlong\"/>", 1.0, false},
                      KxLandXMLUnitCase{"", 1.0, true}));

TEST(KxLandXMLFileTest, HeadAndEndFormALandXmlRootWithMetricUnits)
{
    std::ostringstream out;
    {
        KxXMLWriter writer(out);
        KxLandXMLFile::WriteXMLStart(writer, "Muster", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        KxLandXMLFile::WriteXMLEnd(writer);
        EXPECT_EQ(writer.eDepth(), 0);
    }
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u);
    KxXMLStringReader reader(text);
    QString message;
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("LandXML");
    EXPECT_EQ(reader.eAttribute("date"), "2026-01-02");
    EXPECT_EQ(reader.eAttribute("time"), "03:04:05");
    EXPECT_EQ(reader.eAttribute("xmlns"), "http://www.landxml.org/schema/LandXML-1.2");
    reader.eOpen("Units");
    KxLandXMLUnits units;
    units.linearFactor = 2.0;
    EXPECT_TRUE(units.Read(reader));
    EXPECT_DOUBLE_EQ(units.linearFactor, 1.0);
    reader.eOpen("Project");
    EXPECT_EQ(reader.eAttribute("name"), "Muster");
}

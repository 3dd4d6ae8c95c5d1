// KxLandXMLUnits: the first child of a LandXML Units element as factors to metres, gon and millibars and a
// conversion to degrees Celsius; unknown names keep the values and are named. KxLandXMLFile: the head and end
// read back as a LandXML root with metric units.

#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLStringReader.h"
#include "stdfile/KxXMLWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace
{
/// Reads the Units element of each document in turn into the same object; each document's Units is closed by
/// the caller's side and the next sibling must still be readable.
void LandXmlUnitsTestRead(KxLandXMLUnits& units, const std::string& child)
{
    // Surfaces follows Units so that the position of the reader after Read can be checked.
    const std::string text =
        "<?xml version=\"1.0\"?>\n<LandXML><Units>" + child + "</Units><Surfaces/></LandXML>";
    KxXMLStringReader reader(text);
    QString message;
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with its
    // own checks.
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("LandXML");
    reader.eOpen("Units");
    units.Read(reader);
    // Read must leave the reader in Units. Were it still in the child, this would close the child,
    // and the next element opened would not be Surfaces.
    reader.eClose();
    ASSERT_TRUE(reader.eOpenToEnd());
    EXPECT_EQ(reader.eName(), "Surfaces");
}
} // namespace

TEST(KxLandXMLUnitsTest, UnitNamesGiveTheirFactors)
{
    // The factors are the definitions of the units (international foot, inch, mile; 400 gon = 360 degrees;
    // Fahrenheit and Kelvin to Celsius) and the constants stored conversions rely on (USSurveyFoot 0.3048006096,
    // radians 63.66197723, mmHG 1.3322, inchHG 33.769).
    const struct
    {
        const char* what;
        std::vector<std::string> children;   ///< Units children read one after the other by one object
        double linear;
        // 90 degrees are 100 gon, so decimal degrees give 10/9. For "decimal dd.mm.ss" -1 is
        // expected, which is no factor: degrees, minutes and seconds packed in one number cannot
        // be converted by multiplying.
        double angular;
        double temperature;                  ///< a document temperature ...
        double celsius;                      ///< ... in degrees Celsius
        double pressure;
        // The linear name and the angular name, each followed by a blank that stays when the name
        // is missing: "foot" alone gives "foot" and two blanks. Further reads append, and unknown
        // names are included.
        const char* names;
    } cases[] = {
        {"metres and gon", {"<Metric linearUnit=\"meter\" angularUnit=\"grads\"/>"}, 1, 1, 20, 20, 1, "meter grads "},
        {"imperial",
         {"<Imperial linearUnit=\"USSurveyFoot\" angularUnit=\"decimal degrees\" temperatureUnit=\"fahrenheit\" "
          "pressureUnit=\"inchHG\"/>"},
         0.3048006096, 10.0 / 9.0, 212, 100, 33.769, "USSurveyFoot decimal degrees "},
        {"sexagesimal, no linear unit", {"<Metric angularUnit=\"decimal dd.mm.ss\"/>"}, 1, -1, 0, 0, 1,
         " decimal dd.mm.ss "},
        {"radians", {"<Metric angularUnit=\"radians\" pressureUnit=\"mmHG\"/>"}, 1, 63.66197723, 0, 0, 1.3322,
         " radians "},
        {"kelvin, HPA", {"<Metric temperatureUnit=\"kelvin\" pressureUnit=\"HPA\"/>"}, 1, 1, 273.15, 0, 1, "  "},
        {"millimetre among other attributes", {"<Metric linearUnit=\"millimeter\" areaUnit=\"squareMeter\"/>"}, 0.001,
         1, 0, 0, 1, "millimeter  "},
        {"foot", {"<Imperial linearUnit=\"foot\"/>"}, 0.3048, 1, 0, 0, 1, "foot  "},
        {"inch", {"<Imperial linearUnit=\"inch\"/>"}, 0.0254, 1, 0, 0, 1, "inch  "},
        {"names compare with case", {"<Metric linearUnit=\"Meter\" angularUnit=\"Grads\"/>"}, 1, 1, 0, 0, 1,
         "Meter Grads "},
        {"a second document overwrites", {"<Metric linearUnit=\"kilometer\"/>", "<Imperial linearUnit=\"foot\"/>"},
         0.3048, 1, 0, 0, 1, "kilometer  foot  "},
        {"an unknown name keeps the value", {"<Metric linearUnit=\"kilometer\"/>", "<Metric linearUnit=\"furlong\"/>"},
         1000, 1, 0, 0, 1, "kilometer  furlong  "},
        {"the first child whatever its name", {"<Sonstwas linearUnit=\"foot\"/><Metric linearUnit=\"meter\"/>"},
         0.3048, 1, 0, 0, 1, "foot  "},
        {"the child's content is skipped", {"<Metric linearUnit=\"mile\"><Note>x</Note></Metric>"}, 1609.344, 1, 0,
         0, 1, "mile  "},
    };
    for (const auto& c : cases) {
        // One new object for each case but the same one for all its children, so that values kept
        // or overwritten by a later read become visible.
        KxLandXMLUnits units;
        for (const std::string& child : c.children)
            LandXmlUnitsTestRead(units, child);
        EXPECT_DOUBLE_EQ(units.LinearFactor(), c.linear) << c.what;
        EXPECT_DOUBLE_EQ(units.AngularFactor(), c.angular) << c.what;
        // A fixed tolerance, because some expected values are 0, where EXPECT_DOUBLE_EQ would
        // allow almost no rounding. As an example, 212 degrees Fahrenheit are (212 - 32) * 5 / 9 =
        // 100 degrees Celsius.
        EXPECT_NEAR(units.ToCelsius(c.temperature), c.celsius, 1e-12) << c.what;
        EXPECT_DOUBLE_EQ(units.PressureFactor(), c.pressure) << c.what;
        EXPECT_EQ(units.UnitNames(), c.names) << c.what;
    }
}

TEST(KxLandXMLUnitsTest, RadiansAreTheStoredConstantNotTwoHundredOverPi)
{
    KxLandXMLUnits units;
    LandXmlUnitsTestRead(units, "<Metric angularUnit=\"radians\"/>");
    // Compared exactly: 200/pi is 63.661977236..., about 7e-9 more than the constant, and
    // replacing it would change converted angles in their last digits.
    EXPECT_EQ(units.AngularFactor(), 63.66197723);
}

TEST(KxLandXMLUnitsTest, UnknownNamesAreKeptForTheReaderToName)
{
    KxLandXMLUnits units;
    LandXmlUnitsTestRead(units, "<Metric linearUnit=\"meter\" angularUnit=\"mils\" pressureUnit=\"bar\"/>");
    // An unknown angular or pressure unit does not matter here; the answer is about the linear
    // unit alone.
    EXPECT_TRUE(units.KnowsLinearUnit());
    LandXmlUnitsTestRead(units, "<Imperial linearUnit=\"furlong\" temperatureUnit=\"\"/>");
    // The answer follows the latest linear unit read, so "furlong" turns it to false although
    // "meter" was known before.
    EXPECT_FALSE(units.KnowsLinearUnit());
    // The list collects over both reads, two entries from the first and one from the second. The
    // empty temperatureUnit is not listed as unknown.
    ASSERT_EQ(units.UnknownUnits().size(), 3u);
    const std::pair<std::string, std::string> expected[] = {
        {"angularUnit", "mils"}, {"pressureUnit", "bar"}, {"linearUnit", "furlong"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(units.UnknownUnits()[i].attribute, expected[i].first);
        EXPECT_EQ(units.UnknownUnits()[i].value, expected[i].second);
    }
    // Still the factor of "meter" from the first read, as "furlong" changes nothing.
    EXPECT_DOUBLE_EQ(units.LinearFactor(), 1.0);
}

TEST(KxLandXMLUnitsTest, UnitsWithoutAChildRaiseStartTagExpectedAndKeepTheValues)
{
    // Both spellings of an empty element are tried, as a start and end tag and as a single tag.
    for (const char* doc : {"<?xml version=\"1.0\"?>\n<LandXML><Units></Units></LandXML>",
                            "<?xml version=\"1.0\"?>\n<LandXML><Units/></LandXML>"}) {
        KxXMLStringReader reader(doc);
        QString message;
        ASSERT_TRUE(reader.checkIntegrity(message));
        reader.eOpen("LandXML");
        reader.eOpen("Units");
        KxLandXMLUnits units;
        try {
            units.Read(reader);
            // Without this line a Read that returns normally would pass unnoticed, since the check
            // of the error number is in the handler.
            ADD_FAILURE() << "no error thrown: " << doc;
        } catch (const KxXMLError& error) {
            EXPECT_EQ(error.GetMessage(), 7373) << doc;
        }
        // The error must come before anything is stored: factor and names are those of a new
        // object.
        EXPECT_DOUBLE_EQ(units.LinearFactor(), 1.0);
        EXPECT_EQ(units.UnitNames(), "");
        // The reader still stands in Units after the error, so a caller that catches it knows
        // which element to close.
        EXPECT_EQ(reader.eName(), "Units") << doc;
    }
}

TEST(KxLandXMLUnitsTest, ConstructorFromAReaderReads)
{
    KxXMLStringReader reader("<Units><Imperial linearUnit=\"foot\" pressureUnit=\"mmHG\"/></Units>");
    reader.eOpen("Units");
    // Does the same as a default object followed by Read, and allows the units to be const. The
    // reader must already stand in Units.
    const KxLandXMLUnits units(reader);
    EXPECT_DOUBLE_EQ(units.LinearFactor(), 0.3048);
    EXPECT_DOUBLE_EQ(units.PressureFactor(), 1.3322);
}

TEST(KxLandXMLFileTest, HeadAndEndFormALandXmlRootWithMetricUnits)
{
    std::ostringstream out;
    {
        // The writer is destroyed at the end of this block, before the text is taken from the
        // stream, so nothing it might write on destruction is missed.
        KxXMLWriter writer(out);
        KxLandXMLFile::WriteXMLStart(writer, "Muster", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        KxLandXMLFile::WriteXMLEnd(writer);
        // WriteXMLEnd has to close whatever WriteXMLStart left open; a depth of 0 shows that the
        // two match.
        EXPECT_EQ(writer.eDepth(), 0);
    }
    const std::string text = out.str();
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the text begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u);
    KxXMLStringReader reader(text);
    QString message;
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("LandXML");
    // Date and time are expected with leading zeros, from 2 January and 3:04:05.
    EXPECT_EQ(reader.eAttribute("date"), "2026-01-02");
    EXPECT_EQ(reader.eAttribute("time"), "03:04:05");
    EXPECT_EQ(reader.eAttribute("xmlns"), "http://www.landxml.org/schema/LandXML-1.2");
    reader.eOpen("Units");
    KxLandXMLUnits units;
    units.Read(reader);
    // Project is looked for beside Units and not inside it, so Units is closed first.
    reader.eClose();
    // The head names metres but no angular unit, which leaves the second blank without a name
    // before it.
    EXPECT_EQ(units.UnitNames(), "meter  ");
    EXPECT_TRUE(units.UnknownUnits().empty());
    EXPECT_DOUBLE_EQ(units.LinearFactor(), 1.0);
    EXPECT_DOUBLE_EQ(units.PressureFactor(), 1.0);
    // 15 must stay 15, which shows that temperatures in such a document are taken as degrees
    // Celsius.
    EXPECT_NEAR(units.ToCelsius(15.0), 15.0, 1e-12);
    reader.eOpen("Project");
    EXPECT_EQ(reader.eAttribute("name"), "Muster");
}

// The type check of MAXML field books over tests/data/rawconv/maxml (make_maxml_type_fixtures.py): the units it
// learns, the median of the folded vertical angles that tells zenith angles from elevations, the code catalogue
// and attribute entries, and the files it refuses with the question 7601.

#include "KxTestEnv.h"
#include "rawconv/KxRawMaXMLFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
QString RawMaXmlTestPath(const char* name)
{
    return kxtest::DataPath(QStringLiteral("rawconv/maxml/") + QString::fromLatin1(name));
}

struct RawMaXmlTypeCase
{
    const char* file;
    int type;
    double distance;   ///< metres per unit
    double angle;      ///< gon per unit
    double pressure;   ///< mbar per unit
    bool fahrenheit;
    bool elevations;
    std::size_t entries;
};

TEST(KxRawMaXMLFile, TypeCheckLearnsUnitsAndHowVerticalAnglesCount)
{
    // The factors are the suite's fixed constants: US survey foot 0.3048006096 m, 400/360 gon per degree,
    // 63.66197723 gon per radian, 33.769 and 1.3322 mbar per inch and millimetre of mercury.
    const RawMaXmlTypeCase cases[] = {
        {"feet.mxl", 27, 0.3048006096, 1.0, 33.769, true, false, 2},
        {"elevations.mxl", 27, 1.0, 1.0, 1.0, false, true, 1},
        {"degrees.mxl", 27, 1.0, 400.0 / 360.0, 1.3322, false, false, 1},
        {"radians.mxl", 27, 0.001, 63.66197723, 1.0, false, true, 1},
        {"bad_number.mxl", 27, 1.0, 1.0, 1.0, false, true, 0},
    };
    for (const RawMaXmlTypeCase& c : cases) {
        SCOPED_TRACE(c.file);
        KxRawMaXMLFile file;
        KxRecordingFeedback feedback;
        EXPECT_EQ(file.GetRawTypeNew(RawMaXmlTestPath(c.file), true, feedback), c.type);
        EXPECT_DOUBLE_EQ(file.DistanceFactor(), c.distance);
        EXPECT_DOUBLE_EQ(file.AngleFactor(), c.angle);
        EXPECT_DOUBLE_EQ(file.PressureFactor(), c.pressure);
        EXPECT_EQ(file.Fahrenheit(), c.fahrenheit);
        EXPECT_EQ(file.Elevations(), c.elevations);
        EXPECT_EQ(file.Entries().size(), c.entries);
        EXPECT_TRUE(feedback.Questions().empty());
    }
}

TEST(KxRawMaXMLFile, UnitValuesOfTheFieldBooks)
{
    KxRawMaXMLFile file;
    KxRecordingFeedback feedback;
    ASSERT_EQ(file.GetRawTypeNew(RawMaXmlTestPath("feet.mxl"), false, feedback), 27);
    EXPECT_NEAR(100.0 * file.DistanceFactor(), 30.48006096, 1e-9);
    EXPECT_NEAR(29.92 * file.PressureFactor(), 1010.37, 0.005);
    // The raw file reads codes without layer references.
    EXPECT_TRUE(file.Catalogue().at("c1").layerRef.empty());
    EXPECT_EQ(file.Entries(), (std::set<QString>{QStringLiteral(".|Code|"), QStringLiteral("Tree|Species|")}));

    ASSERT_EQ(file.GetRawTypeNew(RawMaXmlTestPath("degrees.mxl"), false, feedback), 27);
    EXPECT_NEAR(90.0 * file.AngleFactor(), 100.0, 1e-12);
    // A second check starts again from the defaults and an empty catalogue.
    EXPECT_DOUBLE_EQ(file.PressureFactor(), 1.3322);
    EXPECT_TRUE(file.Catalogue().empty());
}

TEST(KxRawMaXMLFile, BrokenOrForeignFilesAreRefused)
{
    for (const char* name : {"wrong_end.mxl", "other.xml", "missing.mxl"}) {
        SCOPED_TRACE(name);
        KxRawMaXMLFile file;
        KxRecordingFeedback feedback;
        EXPECT_EQ(file.GetRawTypeNew(RawMaXmlTestPath(name), true, feedback), 0);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, 7601u);

        KxRecordingFeedback silent;
        EXPECT_EQ(file.GetRawTypeNew(RawMaXmlTestPath(name), false, silent), 0);
        EXPECT_TRUE(silent.Questions().empty());
    }
}

TEST(KxRawMaXMLFile, MedianOfTheVerticalAngles)
{
    const struct
    {
        std::vector<double> angles;
        double median;
    } cases[] = {
        {{}, 0.0}, {{85.0}, 85.0}, {{95.0, 85.0, 85.0}, 85.0}, {{5.0, 2.0, -3.0}, 2.0}, {{4.0, 1.0, 3.0, 2.0}, 2.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(KxRawMaXMLFile::Median(c.angles), c.median);
}
} // namespace

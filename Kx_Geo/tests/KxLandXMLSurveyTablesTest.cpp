// The records the LandXML raw conversion reads before it writes, over tests/data/rawconv/landxml/records.xml
// (make_survey_records.py, which also printed the lines lxml gives the elements): points of nested groups,
// staked-out errors, group features and time stamps; corrections by oID; set-ups with target set-ups,
// observations inside them and in observation groups; and the refusal of an observation of an unknown set-up.

#include "KxTestEnv.h"
#include "rawconv/KxLandXMLSurveyTables.h"
#include "stdfile/KxXMLFileReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{
class KxLandXMLSurveyTablesTest : public ::testing::Test
{
protected:
    /// Opens the fixture and hands every child of the root to `visit` with its ordinal among the Surveys (0 for
    /// other elements, 1 for the first Survey).
    void ReadFixture(const std::function<void(KxXMLFileReader&, int)>& visit)
    {
        KxXMLFileReader reader(kxtest::DataPath(QStringLiteral("rawconv/landxml/records.xml")).toStdWString());
        QString message;
        ASSERT_TRUE(reader.checkIntegrity(message)) << message.toStdString();
        reader.eOpen("LandXML");
        int survey = 0;
        while (reader.eOpenToEnd()) {
            visit(reader, reader.eName() == "Survey" ? ++survey : 0);
            reader.eClose();
        }
    }

    /// Reads the children of the open Survey as the conversion does.
    void ReadSurvey(KxXMLFileReader& reader)
    {
        while (reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            if (name == "Corrections")
                tables.ReadXMLCorrections(reader);
            else if (name == "InstrumentSetup")
                EXPECT_TRUE(tables.ReadXMLInstrumentSetup(reader, nullptr));
            else if (name == "ObservationGroup")
                EXPECT_TRUE(tables.ReadXMLObservationGroup(reader, nullptr));
            reader.eClose();
        }
    }

    /// The first Survey read into the tables.
    void ReadFirstSurvey()
    {
        ReadFixture([this](KxXMLFileReader& reader, int survey) {
            if (survey == 1)
                ReadSurvey(reader);
        });
    }

    KxLandXMLSurveyTables tables;
};

TEST_F(KxLandXMLSurveyTablesTest, PointsOfTheGroupsWithTheirFeaturesAndTimeStamps)
{
    ReadFixture([this](KxXMLFileReader& reader, int) {
        if (reader.eName() == "CgPoints")
            EXPECT_TRUE(tables.ReadXMLCgPoints(reader, nullptr));
    });
    ASSERT_EQ(tables.points.size(), 3U);
    const KxLandXMLPoint& p1 = tables.points.at("1");
    // The enclosing group's point 1 replaces that of the nested group.
    EXPECT_DOUBLE_EQ(p1.northing, 100.0);
    EXPECT_DOUBLE_EQ(p1.easting, 200.0);
    EXPECT_DOUBLE_EQ(p1.elevation, 50.0);
    EXPECT_EQ(p1.validity, 7U);
    EXPECT_TRUE(p1.stakedOut);
    EXPECT_DOUBLE_EQ(p1.eastingStdError, 0.012);
    EXPECT_DOUBLE_EQ(p1.northingStdError, 0.008);
    EXPECT_DOUBLE_EQ(p1.elevationStdError, 0.02);
    const KxLandXMLFeatures p1Properties{{QStringLiteral("Pipe|Material|"), QStringLiteral("PE")},
                                         {QStringLiteral(".|timeStamp|"), QStringLiteral("2026-03-19T10:15:00")}};
    EXPECT_EQ(p1.properties, p1Properties);

    // The later point 2 replaces the earlier; without the role its errors are 0; the Feature after it counts.
    const KxLandXMLPoint& p2 = tables.points.at("2");
    EXPECT_DOUBLE_EQ(p2.northing, 3.0);
    EXPECT_DOUBLE_EQ(p2.easting, 4.0);
    EXPECT_DOUBLE_EQ(p2.elevation, 5.0);
    EXPECT_FALSE(p2.stakedOut);
    EXPECT_EQ(p2.eastingStdError, 0.0);
    EXPECT_EQ(p2.properties.front().second, QStringLiteral("PE"));
    EXPECT_EQ(p2.properties.back(), (std::pair{QStringLiteral(".|timeStamp|"), QString()}));

    // The nested group has no feature of its own; its point has no elevation.
    const KxLandXMLPoint& p3 = tables.points.at("3");
    EXPECT_EQ(p3.validity, 3U);
    EXPECT_EQ(p3.properties, (KxLandXMLFeatures{{QStringLiteral(".|timeStamp|"), QString()}}));
}

TEST_F(KxLandXMLSurveyTablesTest, CorrectionsByIdTheLaterWinning)
{
    ReadFirstSurvey();
    ASSERT_EQ(tables.corrections.size(), 2U);
    const KxLandXMLTPSCorrection& c1 = tables.corrections.at("C1");
    EXPECT_TRUE(c1.fromFeature);
    EXPECT_DOUBLE_EQ(c1.atmosphericPPM, 7.0);
    EXPECT_DOUBLE_EQ(c1.projectionPPM, -12.5);
    EXPECT_DOUBLE_EQ(c1.dryTemperature, 20.0);
    EXPECT_DOUBLE_EQ(c1.pressure, 1000.0);
    const KxLandXMLTPSCorrection& c2 = tables.corrections.at("C2");
    EXPECT_DOUBLE_EQ(c2.pressure, 980.5);
    EXPECT_DOUBLE_EQ(c2.dryTemperature, 18.0);
    EXPECT_DOUBLE_EQ(c2.heightReductionPPM, -3.0);
    EXPECT_DOUBLE_EQ(c2.individualPPM, 1.5);
    EXPECT_DOUBLE_EQ(c2.refractionCoefficient, 0.13);

    // Corrections without features stand for one correction of their own, its refraction only.
    KxLandXMLSurveyTables third;
    ReadFixture([&third](KxXMLFileReader& reader, int survey) {
        if (survey != 3)
            return;
        reader.eOpen("Corrections");
        third.ReadXMLCorrections(reader);
        reader.eClose();
    });
    ASSERT_EQ(third.corrections.count(""), 1U);
    EXPECT_FALSE(third.corrections.at("").fromFeature);
    EXPECT_DOUBLE_EQ(third.corrections.at("").refractionCoefficient, 0.142);
    EXPECT_DOUBLE_EQ(third.corrections.at("").pressure, 1000.0);
}

struct LandXmlObservationCase
{
    const char* target;
    std::int64_t line;          ///< as lxml counts
    double targetHeight;
    double prismConstant;
    double slopeDistance;       ///< without the prism constant
    const char* heightText;
    const char* prismText;
};

TEST_F(KxLandXMLSurveyTablesTest, SetUpsCollectTheirObservationsInReadingOrder)
{
    ReadFirstSurvey();
    ASSERT_EQ(tables.setups.size(), 2U);
    const KxLandXMLInstrumentSetup& a1 = tables.setups[0];
    EXPECT_EQ(a1.id, "A1");
    EXPECT_EQ(a1.stationName, "A1N");
    EXPECT_EQ(a1.pntRef, "A1ref");
    EXPECT_EQ(a1.instrumentDetailsID, "D1");
    EXPECT_DOUBLE_EQ(a1.instrumentHeight, 1.565);
    EXPECT_EQ(a1.line, 38);

    const LandXmlObservationCase cases[] = {
        {"P7", 41, 1.565, 0.0344, 5.0 - 0.0344, "1.565", "0.0344"},
        {"P8", 44, 1.7, -0.0175, 10.5 + 0.0175, "1.7", "-0.0175"},
        {"P9", 53, 0.0, 0.0, 2.0, "0", "0"},
        {"G1", 58, 0.0, 0.0, 3.0, "0", "0"},
        {"G2", 62, 0.0, 0.0, 4.0, "0", "0"},
    };
    ASSERT_EQ(a1.observations.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const LandXmlObservationCase& c = cases[i];
        const KxLandXMLRawObservation& o = a1.observations[i];
        SCOPED_TRACE(c.target);
        EXPECT_EQ(o.targetName, c.target);
        EXPECT_EQ(o.setupID, "A1");
        EXPECT_EQ(o.line, c.line);
        EXPECT_DOUBLE_EQ(o.targetHeight, c.targetHeight);
        EXPECT_DOUBLE_EQ(o.prismConstant, c.prismConstant);
        EXPECT_NEAR(o.slopeDistance, c.slopeDistance, 1e-12);
        const KxLandXMLFeatures properties{{QStringLiteral(".|targetHeight|"), QString::fromLatin1(c.heightText)},
                                           {QStringLiteral(".|prismConstant|"), QString::fromLatin1(c.prismText)}};
        EXPECT_EQ(o.properties, properties);
    }
    EXPECT_EQ(a1.observations[0].pntRef, "P7@A1");
    EXPECT_DOUBLE_EQ(a1.observations[0].horizAngle, 12.5);
    EXPECT_DOUBLE_EQ(a1.observations[0].zenithAngle, 99.5);
    EXPECT_FALSE(a1.observations[0].check);

    const KxLandXMLRawObservation& p8 = a1.observations[1];
    EXPECT_EQ(p8.pntRef, "P8@X");
    EXPECT_TRUE(p8.check);
    EXPECT_EQ(p8.reflectorName, "Mini");
    EXPECT_EQ(p8.correctionRef, "C2");
    EXPECT_DOUBLE_EQ(p8.offsetInOut, 0.1);
    EXPECT_DOUBLE_EQ(p8.offsetLeftRight, -0.05);
    EXPECT_EQ(p8.offsetUpDown, 0.0);

    // The target set-ups are those of the current set-up: B2 does not see T1 of A1.
    const KxLandXMLInstrumentSetup& b2 = tables.setups[1];
    EXPECT_EQ(b2.stationName, "B2st");
    ASSERT_EQ(b2.observations.size(), 1U);
    EXPECT_EQ(b2.observations[0].setupID, "B2");
    EXPECT_EQ(b2.observations[0].targetHeight, 0.0);
    EXPECT_DOUBLE_EQ(b2.observations[0].slopeDistance, 6.0);
}

TEST_F(KxLandXMLSurveyTablesTest, HexagonReflectorReplacesTheObservationsOwn)
{
    KxHeXMLInstrumentSetup hexagon;
    KxHeXMLRawObservation reflector;
    reflector.targetPntRef = "P7@A1";
    reflector.reflectorConstant = 0.0175;
    reflector.reflectorName = "GPR121";
    hexagon.observations.emplace(reflector.targetPntRef, reflector);
    tables.hexagon.emplace("A1", hexagon);
    ReadFirstSurvey();
    const auto& observations = tables.setups.at(0).observations;
    EXPECT_DOUBLE_EQ(observations[0].prismConstant, 0.0175);
    EXPECT_EQ(observations[0].reflectorName, "GPR121");
    EXPECT_NEAR(observations[0].slopeDistance, 5.0 - 0.0175, 1e-12);
    // Not in the Hexagon data: no prism constant and no reflector, whatever the observation's feature said.
    EXPECT_EQ(observations[1].prismConstant, 0.0);
    EXPECT_EQ(observations[1].reflectorName, "");
    EXPECT_DOUBLE_EQ(observations[1].slopeDistance, 10.5);
}

TEST_F(KxLandXMLSurveyTablesTest, ObservationOfNoSetUpReadSoFarIsRefused)
{
    const struct
    {
        int survey;
        const char* text;
    } cases[] = {
        {2, "RawObservation: setupID  ist nicht gültig in Zeile "},
        {3, "RawObservation: setupID Q ist nicht gültig in Zeile "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.survey);
        KxLandXMLSurveyTables fresh;
        std::string refused;
        ReadFixture([&](KxXMLFileReader& reader, int survey) {
            if (survey != c.survey)
                return;
            try {
                while (reader.eOpenToEnd()) {
                    if (reader.eName() == "ObservationGroup")
                        fresh.ReadXMLObservationGroup(reader, nullptr);
                    else if (reader.eName() == "InstrumentSetup")
                        fresh.ReadXMLInstrumentSetup(reader, nullptr);
                    reader.eClose();
                }
            } catch (const std::runtime_error& error) {
                refused = error.what();
            }
        });
        EXPECT_EQ(refused.rfind(c.text, 0), 0U) << "[" << refused << "]";
    }
}
} // namespace

// The survey set-ups of the Hexagon extension over tests/data/landxml/survey.xml (make_survey_fixture.py): TPS
// corrections only for the set-ups after them, the first observation of a target and the first set-up of an id
// kept across Surveys, "meanFace" true only for "true", and the numbers of the attributes as the field books write
// them (decimal comma, exponent, trailing text).

#include "KxTestEnv.h"
#include "KxXMLFileTestBase.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxXMLFileReader.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class KxLandXMLSurveyTest : public KxXMLFileTestBase
{
protected:
    /// Reads every Survey of the Hexagon extension of the fixture into `setups`; the answers of the reads.
    std::vector<bool> ReadFixture()
    {
        std::vector<bool> answers;
        KxXMLFileReader reader(kxtest::DataPath(QStringLiteral("landxml/survey.xml")).toStdWString());
        QString message;
        EXPECT_TRUE(reader.checkIntegrity(message)) << message.toStdString();
        reader.eOpen("LandXML");
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "HexagonLandXML") {
                while (reader.eOpenToEnd()) {
                    if (reader.eName() == "Survey")
                        answers.push_back(KxLandXMLFile::ReadHeXMLSurvey(reader, setups, feedback));
                    reader.eClose();
                }
            }
            reader.eClose();
        }
        return answers;
    }

    KxHeXMLSetups setups;
    KxRecordingFeedback feedback;
};

TEST_F(KxLandXMLSurveyTest, SetUpsCollectOverTheSurveysWithTheCorrectionsBeforeThem)
{
    EXPECT_EQ(ReadFixture(), (std::vector<bool>{true, true}));
    ASSERT_EQ(setups.size(), 3U);

    const KxHeXMLInstrumentSetup& s1 = setups.at("S1");
    ASSERT_EQ(s1.corrections.size(), 1U);
    EXPECT_EQ(s1.corrections.count("T1"), 1U);
    // The repeated S1 of the second Survey does not replace the first: no P99.
    EXPECT_EQ(s1.observations.count("P99"), 0U);
    EXPECT_EQ(s1.observations.size(), 4U);

    const KxHeXMLInstrumentSetup& s2 = setups.at("S2");
    ASSERT_EQ(s2.corrections.size(), 2U);
    // The second T1 stands before S2 but does not replace the first.
    EXPECT_DOUBLE_EQ(s2.corrections.at("T1").atmosphericPPM, 3.4);
    EXPECT_DOUBLE_EQ(s2.corrections.at("T2").atmosphericPPM, -2.5);
    EXPECT_EQ(s2.observations.at("P7").tpsCorrectionRef, "T2");

    const KxHeXMLInstrumentSetup& s3 = setups.at("S3");
    EXPECT_TRUE(s3.corrections.empty());
    EXPECT_DOUBLE_EQ(s3.observations.at("P1").reflectorConstant, 0.0175);
    EXPECT_TRUE(feedback.Notes().empty());
}

TEST_F(KxLandXMLSurveyTest, CorrectionFieldsAsWritten)
{
    ReadFixture();
    const KxHeXMLTPSCorrection& t1 = setups.at("S1").corrections.at("T1");
    EXPECT_EQ(t1.uniqueID, "T1");
    EXPECT_EQ(t1.instrumentDetailsID, "I1");
    const std::vector<std::pair<double, double>> numbers = {
        {t1.dryTemperature, 18.5},       {t1.wetTemperature, 12.25},       {t1.pressure, 1013.2},
        {t1.refractionCoefficient, 0.13}, {t1.atmosphericPPM, 3.4},        {t1.projectionPPM, -12.0},
        {t1.heightReductionPPM, -7.5},   {t1.individualPPM, 1.5},          {t1.referenceRadius, 6378000.0},
        {t1.offsetCentralMeridian, 500000.0}, {t1.scaleFactorCentralMeridian, 0.9996},
    };
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_DOUBLE_EQ(numbers[i].first, numbers[i].second) << "field " << i;
}

TEST_F(KxLandXMLSurveyTest, FirstFaceOfATargetAndMeanFaceOnlyForTrue)
{
    ReadFixture();
    const auto& observations = setups.at("S1").observations;
    const KxHeXMLRawObservation& p7 = observations.at("P7");
    EXPECT_EQ(p7.reflectorName, "GPR1");
    EXPECT_DOUBLE_EQ(p7.reflectorConstant, -0.0344);
    EXPECT_TRUE(p7.meanFace);
    EXPECT_EQ(p7.tpsCorrectionRef, "T1");
    EXPECT_EQ(p7.edmKind, "IR");
    EXPECT_EQ(p7.edmMode, "Standard");
    EXPECT_EQ(p7.atrMode, "ATR");
    EXPECT_DOUBLE_EQ(p7.inclinationLength, 0.0012);
    EXPECT_DOUBLE_EQ(p7.inclinationCross, -0.0005);
    EXPECT_FALSE(observations.at("P8").meanFace);
    EXPECT_FALSE(observations.at("P9").meanFace);

    // An observation without attributes equals a default record but for its target.
    KxHeXMLRawObservation p10 = observations.at("P10");
    EXPECT_EQ(p10.targetPntRef, "P10");
    p10.targetPntRef.clear();
    const KxHeXMLRawObservation none;
    EXPECT_EQ(p10.reflectorName, none.reflectorName);
    EXPECT_EQ(p10.meanFace, none.meanFace);
    EXPECT_EQ(p10.reflectorConstant, 0.0);
    EXPECT_EQ(p10.inclinationCross, 0.0);
}

TEST(KxLandXMLLeadingNumber, LongestDecimalNumberAtTheStart)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"1.565", 1.565}, {"1,565", 1.565},   {"-0,05", -0.05},  {"+2.", 2.0},      {".5", 0.5},
        {" 7e2x", 700.0}, {"5e", 5.0},        {"5e-", 5.0},      {"2.5E-3", 0.0025}, {"1.2.3", 1.2},
        {"12ppm", 12.0},  {"abc", 0.0},       {"", 0.0},         {"-", 0.0},        {",", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(KxLandXMLFile::LeadingNumber(c.text), c.value) << c.text;
}
} // namespace

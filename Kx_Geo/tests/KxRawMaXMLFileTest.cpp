// The type check of MAXML field books over tests/data/rawconv/maxml (make_maxml_type_fixtures.py): the units it
// learns, the median of the folded vertical angles that tells zenith angles from elevations, the code catalogue
// and attribute entries, and the files it refuses with the question 7601.

#include "KxTestEnv.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "rawconv/KxRawConvState.h"
#include "rawconv/KxRawMaXMLFile.h"
#include "stdfile/KxXMLFileReader.h"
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

namespace
{
/// What ReadShot left in the state after one shot.
struct RawMaXmlShot
{
    bool read = false;
    QString failure;
    QString name;
    KxRawValues values;
    QString code;
    QString attributes;
    std::int64_t line = 0;
};

/// Reads every shot of the observation sessions of `name` after its type check, the state carried on.
std::vector<RawMaXmlShot> RawMaXmlReadShots(const char* name, KxObjectTypes& types)
{
    KxRawMaXMLFile file;
    KxRecordingFeedback feedback;
    EXPECT_EQ(file.GetRawTypeNew(RawMaXmlTestPath(name), false, feedback), 27);
    std::set<QString> entries{QStringLiteral(".|Code|1"), QStringLiteral("Tree|Species|2")};
    const KxMaXMLCodes::Context codes{file.Catalogue(), entries, QStringLiteral("Code"), 0, types, 5};
    KxRawConvState state;
    state.Reset(u'?');
    std::vector<RawMaXmlShot> shots;
    KxXMLFileReader reader(RawMaXmlTestPath(name).toStdWString());
    QString message;
    reader.checkIntegrity(message);
    reader.eOpen("tps:MAXML");
    while (reader.eOpenToEnd()) {
        while (reader.eName() == "tps:ObservationSession" && reader.eOpenToEnd()) {
            RawMaXmlShot shot;
            shot.read = file.ReadShot(reader, state, codes, shot.failure);
            shot.name = state.targetName;
            shot.values = state.values;
            shot.code = state.targetInfo.pObjType ? state.targetInfo.pObjType->GetCode() : QString();
            shot.attributes = state.targetInfo.attributes;
            shot.line = state.lines[5];
            shots.push_back(shot);
            reader.eClose();
        }
        reader.eClose();
    }
    return shots;
}

TEST(KxRawMaXMLFile, ShotsInTheFilesUnitsWithElevationsTurnedIntoZenithAngles)
{
    KxObjectTypes types{0};
    const std::vector<RawMaXmlShot> shots = RawMaXmlReadShots("shots.mxl", types);
    ASSERT_EQ(shots.size(), 5U);

    // 100 US survey feet, 90 degrees, 1.8 degrees (2 gon) above the horizon.
    const RawMaXmlShot& p1 = shots[0];
    EXPECT_TRUE(p1.read);
    EXPECT_EQ(p1.name, QStringLiteral("              P1"));
    EXPECT_NEAR(p1.values.value[30], 30.48006096, 1e-9);
    EXPECT_NEAR(p1.values.value[31], 100.0, 1e-9);
    EXPECT_NEAR(p1.values.value[32], 98.0, 1e-9);
    EXPECT_NEAR(p1.values.value[12], 1500.0, 1e-9);
    EXPECT_EQ(p1.values.flag[12], 1);
    EXPECT_EQ(p1.line, 11);

    // No target height: the 1.5 m of P1 stays; a slope distance of 0 is none, the angles are read.
    const RawMaXmlShot& p2 = shots[1];
    EXPECT_TRUE(p2.read);
    EXPECT_NEAR(p2.values.value[12], 1500.0, 1e-9);
    EXPECT_EQ(p2.values.flag[12], 1);
    EXPECT_NEAR(p2.values.value[30], 30.48006096, 1e-9);   // the slot is not cleared
    EXPECT_NEAR(p2.values.value[32], 103.0, 1e-9);

    // Only a target height: not handed on, the name of the shot before kept.
    const RawMaXmlShot& heightOnly = shots[2];
    EXPECT_FALSE(heightOnly.read);
    EXPECT_EQ(heightOnly.name.trimmed(), QStringLiteral("P2"));
    EXPECT_NEAR(heightOnly.values.value[12], 1600.0, 1e-9);

    const RawMaXmlShot& p4 = shots[3];
    EXPECT_TRUE(p4.read);
    EXPECT_NEAR(p4.values.value[32], 95.0, 1e-9);
    EXPECT_EQ(p4.code.toUpper(), QStringLiteral("TREE"));
    EXPECT_EQ(p4.attributes, QStringLiteral("Tree|Oak"));

    const RawMaXmlShot& p5 = shots[4];
    EXPECT_FALSE(p5.read);
    EXPECT_TRUE(p5.failure.contains(QStringLiteral("c9"))) << p5.failure.toStdString();
}

TEST(KxRawMaXMLFile, ZenithAnglesAreHandedOnAsTheyAre)
{
    KxObjectTypes types{0};
    const std::vector<RawMaXmlShot> shots = RawMaXmlReadShots("feet.mxl", types);
    ASSERT_EQ(shots.size(), 3U);   // the station, the side shot and the back sight
    EXPECT_NEAR(shots[1].values.value[32], 95.0, 1e-9);
    EXPECT_NEAR(shots[2].values.value[32], 315.0, 1e-9);
}

TEST(KxRawMaXMLFile, CreationTimeSplitsIntoDateAndTime)
{
    const struct
    {
        const char* creation;
        bool split;
        const char* date;
        const char* time;
    } cases[] = {
        {"2019-03-21T10:15:30Z", true, "210319", "1015"},
        {"2019-03-21T10:15", true, "210319", "1015"},
        {"2019-03-21", false, "", ""},
        {"2019-03T10:15:30Z", false, "", ""},
        {"2019-03-21T1015", false, "", ""},
        {"19-03-21T10:15:30Z", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.creation);
        QString date, time;
        EXPECT_EQ(KxRawMaXMLFile::SplitCreationTime(QString::fromLatin1(c.creation), date, time), c.split);
        EXPECT_EQ(date, QString::fromLatin1(c.date));
        EXPECT_EQ(time, QString::fromLatin1(c.time));
    }
}
} // namespace

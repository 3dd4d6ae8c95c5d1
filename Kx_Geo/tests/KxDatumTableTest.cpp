// The coordinate reference system's definition text over the reference systems table (KxRefSysTableLink): the
// older ";" format with a system number, systems resolved by their fields, temporary systems and their comment.

#include "KxDrawRegisterComputationResources.h"
#include "api/KxDatum.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
class KxDatumTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The texts of the coordinate reference system belong to the drawing library.
        KxDrawRegisterComputationResources();
        table.Load();
        previous = KxRefSysLink::Get();
        KxRefSysLink::Install(&link);
    }
    void TearDown() override { KxRefSysLink::Install(previous); }

    KxRecordingFeedback feedback;
    KxRefSystems table{&feedback};
    KxRefSysTableLink link{table, feedback};
    KxRefSysLink* previous = nullptr;
};

/// The standard system as a definition text with UTM 32.
QString TableUtm32(const QString& systemFields)
{
    return systemFields + QStringLiteral("|1|0.999600000|9.000000000|6.000000000|32500000.000|0.000||100.000|0.000|"
                                         "6371000|0.13|");
}
} // namespace

// The older format names the system by its number: 7 with UTM 32, site level 100, radius 6371000 and refraction
// 0.13; the geoid token comes back beside the definition.
TEST_F(KxDatumTableTest, OlderFormatBySystemNumber)
{
    KxDatum datum;
    ASSERT_EQ(datum.SetDefinition(QStringLiteral("7;1;0.9996;9;6;32500000;0;100;0;6371000!0.13;GEOID=1"), QString()),
              1);
    EXPECT_EQ(datum.GetRefSystem().name, table.FindByNumber(7)->GetName());
    EXPECT_EQ(datum.GetProjection(nullptr), 1);
    EXPECT_EQ(datum.GetZone(), 32);
    EXPECT_EQ(datum.GetSiteLevel(), 100.0);
    EXPECT_EQ(datum.GetZeroLevel(), 0.0);
    EXPECT_EQ(datum.GetEarthRadius(), 6371000.0);
    EXPECT_EQ(datum.GetRefraction(), 0.13);
    QString geoid;
    const QString text = datum.GetDefinition(geoid);
    EXPECT_EQ(geoid, QStringLiteral("GEOID=1"));
    EXPECT_TRUE(text.startsWith(table.FindByNumber(7)->GetDefinition(false) + QStringLiteral("|1|")))
        << text.toStdString();
    // Without the number token the user would have to choose: the question reaches the feedback, nothing is defined.
    KxDatum unnamed;
    EXPECT_EQ(unnamed.SetDefinition(QStringLiteral("1;0.9996;9;6;32500000;0;100"), QString()), 0);
    EXPECT_EQ(unnamed.IsValid(0), 0);
    EXPECT_EQ(feedback.Questions().back().question.textId, 23201u);
}

// The current format finds the standard system by its fields; a system the table does not know becomes a
// temporary entry that carries the project's name in its comment.
TEST_F(KxDatumTableTest, CurrentFormatResolvesThroughTheTable)
{
    KxDatum standard;
    ASSERT_EQ(standard.SetDefinition(TableUtm32(table.FindByNumber(2)->GetDefinition(false)), QString()), 1);
    EXPECT_EQ(standard.GetRefSystem().name, QStringLiteral("ETRS89"));
    EXPECT_EQ(standard.GetRefSystem().a, 6378137.0);

    KxDatum own;
    own.SetOwnerName(QStringLiteral("Baustelle"));
    ASSERT_EQ(own.SetDefinition(TableUtm32(QStringLiteral("Ortsnetz|1|12.000|-3.000|7.000|1.0000|0.1000|0.0000|0.0000")),
                                QString()),
              1);
    EXPECT_EQ(own.GetRefSystem().name, QStringLiteral("Ortsnetz"));
    const std::vector<KxDataSet*> sets = table.GetDataSetsOfKey(QStringLiteral("Ortsnetz"));
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(static_cast<KxRefSystem*>(sets[0]->GetData())->GetComment(), QStringLiteral("Von Projekt 'Baustelle'"));
    EXPECT_EQ(own.GetRefSystem().shifts[0], 12.0);
    EXPECT_EQ(own.GetRefSystem().rotations[0], 0.1);
}

// An earth radius that does not suit the ellipsoid is asked about; refused, the default radius stays.
TEST_F(KxDatumTableTest, EarthRadiusIsCheckedAgainstTheEllipsoid)
{
    KxDatum datum;
    QString text = TableUtm32(table.FindByNumber(2)->GetDefinition(false));
    text.replace(QStringLiteral("|6371000|"), QStringLiteral("|6500000|"));
    feedback.SetDefaultAnswer(2);
    ASSERT_EQ(datum.SetDefinition(text, QString()), 1);
    EXPECT_EQ(datum.GetEarthRadius(), 6371000.0);
    ASSERT_FALSE(feedback.Questions().isEmpty());
}

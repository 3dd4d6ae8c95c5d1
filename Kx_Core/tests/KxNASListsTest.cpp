// The post-processing of the NAS lists: the zone prefix of a reference system, adding and removing it, and the owner
// list written as a semicolon-separated file, compared byte for byte with the file make_nas_fixtures.py writes from
// the column table.

#include "nas/KxNASRead.h"

#include "KxTestEnv.h"
#include "testsupport/KxManualClock.h"
#include "utilities/KxTime.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace
{
/// Every column selected, with the titles of the import dialog.
const QString kNASAllColumns = QStringLiteral(
    "1|Anrede|1|Akademischer Grad|1|Vorname|1|Nachname oder Firma|1|Straße|1|Hausnummer|1|PLZ Postzustellung|"
    "1|Postfach|1|PLZ Postfach|1|Ortsteil|1|Ort Postalisch|1|Ort Amtlich|1|Bestimmungsland|"
    "1|Buchungsblattkennzeichen|1|Buchungsblattnummer|1|Blattart|1|Land|1|Bezirk|1|Buchungsart");

// Opens without text mode, so line endings reach the comparison unchanged. A failed open is only
// recorded, because a function with a return value can't use ASSERT; the read then yields an empty
// array and the comparison in the caller fails as well.
QByteArray NASReadBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// One owner with three parcels, each entry a parcel key and an area joined by a bar. The expected
// files depend on these values, so a change here needs the fixtures changed with it.
std::unique_ptr<tagNASOWNER> NASOwner()
{
    auto owner = std::make_unique<tagNASOWNER>();
    owner->m_Salutation = QStringLiteral("Herr");
    owner->m_Degree = QStringLiteral("Dr.");
    owner->m_FirstName = QStringLiteral("Max Peter");
    // The semicolon is also the separator of the file, and the umlaut tests the encoding; both
    // have to come out as in the expected bytes.
    owner->m_LastName = QStringLiteral("Müller; Söhne");
    owner->m_Street = QStringLiteral("Am Markt");
    owner->m_HouseNumber = QStringLiteral("3a");
    owner->m_PostCode = QStringLiteral("12345");
    owner->m_PostTown = QStringLiteral("Musterstadt");
    owner->m_Country = QStringLiteral("Deutschland");
    owner->m_SheetKey = QStringLiteral("052446000123");
    owner->m_SheetNumber = QStringLiteral("0000123");
    owner->m_SheetType = QStringLiteral("1000");
    owner->m_SheetLand = QStringLiteral("05");
    owner->m_SheetDistrict = QStringLiteral("2446");
    owner->m_BookingType = QStringLiteral("1100");
    owner->m_Parcels = QStringList({QStringLiteral("052446___00028______|1100"),
                                    QStringLiteral("052446___00029______|250"),
                                    QStringLiteral("052446___00030__001_|17")});
    return owner;
}

TEST(KxNASListsTest, TakesTheZonePrefixOfTheSystemName)
{
    // The prefix is the zone number times one million, so UTM32 gives 32,000,000. Two names hold a
    // GK zone beside other digits: 3GK3_UTM32 expects 3,000,000, so GK wins over UTM. A bare GK
    // without a number gives 0, as does WGS84.
    const struct
    {
        const char* name;
        double kz;
    } cases[] = {
        {"ETRS89_UTM32", 32e6}, {"DE_DHDN_3GK3_BY120", 3e6}, {"DE_DHDN_3GK3_UTM32", 3e6}, {"WGS84", 0.0},
        {"UTM3", 3e6},          {"GK", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxNASRead::GetKZ(QString::fromLatin1(c.name)), c.kz) << c.name;
}

TEST(KxNASListsTest, AddsAndRemovesThePrefixOnTheSystemsPointsAndTexts)
{
    // Adding and removing are each tried on an x that already has the wanted form, which must stay
    // as it is. The last row is the boundary: an x of exactly 32,000,000 counts as having no
    // prefix, so adding gives 64,000,000.
    const struct
    {
        double x;
        int withPrefix;
        double expected;
    } cases[] = {
        {32512345.67, 0, 512345.67}, {512345.67, 1, 32512345.67}, {512345.67, 0, 512345.67},
        {32512345.67, 1, 32512345.67}, {32000000.0, 1, 64000000.0},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<tagNASPOINT>> points;
        std::vector<std::unique_ptr<tagNASTEXT>> texts;
        // Index 0 belongs to the system being adapted and index 1 to another one with the same x,
        // so the system name alone decides which of them changes.
        for (const char* crs : {"ETRS89_UTM32", "Other"}) {
            points.push_back(std::make_unique<tagNASPOINT>());
            points.back()->m_Crs = QString::fromLatin1(crs);
            points.back()->m_X = c.x;
            points.back()->m_Y = 5700000.0;
            texts.push_back(std::make_unique<tagNASTEXT>());
            texts.back()->m_Crs = QString::fromLatin1(crs);
            texts.back()->m_X = c.x;
        }
        KxNASRead::AdaptCoordinates(c.withPrefix, QStringLiteral("ETRS89_UTM32"), points, &texts);
        // Removing 32,000,000 from 32512345.67 leaves a rounding remainder of some billionths,
        // hence the tolerance. Values that must stay untouched are compared exactly below.
        EXPECT_NEAR(points[0]->m_X, c.expected, 1e-6) << c.x << " " << c.withPrefix;
        EXPECT_NEAR(texts[0]->m_X, c.expected, 1e-6) << c.x << " " << c.withPrefix;
        EXPECT_EQ(points[0]->m_Y, 5700000.0);
        EXPECT_EQ(points[1]->m_X, c.x) << "another system keeps its x";
        EXPECT_EQ(texts[1]->m_X, c.x);
    }
}

class KxNASSaveCSVTest : public ::testing::Test
{
protected:
    /// The expected file with the clock's date and time in the suite's formats for {date} and {time}.
    QByteArray Expected(const QString& name)
    {
        KxTime now;
        // The expected stamp goes through the same KxTime formats as the suite uses, starting from
        // the manual clock's seconds, so the result doesn't depend on the day of the run.
        now.SetTime(static_cast<std::int64_t>(clock.Now().toSecsSinceEpoch()));
        QByteArray bytes = NASReadBytes(kxtest::DataPath(QStringLiteral("nas/") + name));
        bytes.replace("{date}", now.FormatDate().toLatin1());
        bytes.replace("{time}", now.FormatTime().toLatin1());
        return bytes;
    }

    // A new folder for each test, removed with the fixture, so files of one test can't be found by
    // another.
    QTemporaryDir dir;
    /// The suite's clock stands at 3 January 2027, 10:00.
    kxw::ManualClock clock{1'000'000, QDateTime(QDate(2027, 1, 3), QTime(10, 0))};
};

TEST_F(KxNASSaveCSVTest, WritesALinePerParcelUnderTheHeader)
{
    std::vector<std::unique_ptr<tagNASOWNER>> owners;
    owners.push_back(NASOwner());
    const QString path = dir.filePath(QStringLiteral("owners.csv"));
    // ASSERT ends the test here when saving fails, before a file that may not exist is read.
    ASSERT_EQ(KxNASRead::SaveCSV(path, owners, kNASAllColumns), 1);
    EXPECT_EQ(NASReadBytes(path), Expected(QStringLiteral("owners_all.csv")));
}

TEST_F(KxNASSaveCSVTest, WritesOnlyTheSelectedColumns)
{
    std::vector<std::unique_ptr<tagNASOWNER>> owners;
    owners.push_back(NASOwner());
    // The column text alternates between a flag and a title. An empty text selects no column; the
    // second case mixes flags 0, 1 and 2 and names just four columns.
    const struct
    {
        QString columns;
        const char* expected;
    } cases[] = {
        {QString(), "owners_none.csv"},
        {QStringLiteral("0|Anrede|0|Akademischer Grad|1|Vorname|2|Nachname oder Firma"), "owners_first.csv"},
    };
    for (const auto& c : cases) {
        // The output takes the name of its expected file but lies in the temporary folder, so the
        // fixture data is not overwritten.
        const QString path = dir.filePath(QString::fromLatin1(c.expected));
        ASSERT_EQ(KxNASRead::SaveCSV(path, owners, c.columns), 1);
        EXPECT_EQ(NASReadBytes(path), Expected(QString::fromLatin1(c.expected))) << c.expected;
    }
}

TEST_F(KxNASSaveCSVTest, WritesNoFileWithoutOwners)
{
    // The result 0 alone would not show whether an empty file or a bare header was left behind, so
    // the path is checked too.
    const QString path = dir.filePath(QStringLiteral("none.csv"));
    EXPECT_EQ(KxNASRead::SaveCSV(path, {}, kNASAllColumns), 0);
    EXPECT_FALSE(QFile::exists(path));
}
} // namespace

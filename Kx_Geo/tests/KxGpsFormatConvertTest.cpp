// The receiver and office baseline formats converted through the registered readers into 8-files equal to the
// golden files beside their fixtures in data/gpsformats (the line naming the time of writing aside). The times
// are taken in UTC, as the golden files were written.
//
// KX_GPS_GOLDEN_DIR, when set, names a folder that receives the 8-files written instead of comparing them.

#include "KxGpsReaderTestSupport.h"
#include "gps/KxGpsListingReader.h"
#include "gps/KxGpsOfficeReader.h"
#include "gps/KxGpsSolutionReader.h"

#include <QDir>
#include <QVariant>
#include <cstdlib>
#include <ctime>

namespace kxgpsformatconverttest
{
using namespace kxgpsreadertest;

/// The zone of the process set to UTC while the test runs.
class UtcZone
{
public:
    UtcZone()
    {
        const char* zone = std::getenv("TZ");
        m_had = zone != nullptr;
        if (m_had) m_zone = zone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UtcZone()
    {
        if (m_had)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_zone;
};

QStringList ReadLatin1Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    // The second line names the date and time of writing.
    if (lines.size() > 1) lines.removeAt(1);
    return lines;
}

struct Case
{
    const char* golden;
    unsigned type;
    QStringList files;
    QVariantMap values;
};

TEST(KxGpsFormatConvert, EveryFormatConvertsIntoItsGolden8File)
{
    UtcZone utc;
    KxGpsListingReader::Register();
    KxGpsOfficeReader::Register();
    KxGpsSolutionReader::Register();
    const double day = Day(2024, 3, 15);
    const Case cases[] = {
        {"ashtech.8", KxGpsListingReader::kAshtech, {Fixture("ashtech.v")}, {}},
        {"sercel.8", KxGpsListingReader::kSercel, {Fixture("sercel.txt")}, {}},
        {"topcon_ts.8", KxGpsListingReader::kTopcon, {Fixture("topcon.ts1")}, {}},
        {"wasoft.8", KxGpsListingReader::kWa1, {Fixture("wasoft.ext")}, {}},
        {"topcon_tvf.8", KxGpsOfficeReader::kTopconVector, {Fixture("topcon.tvf")}, {}},
        {"tbc.8", KxGpsOfficeReader::kBusinessCenter, {Fixture("tbc.asc")}, {}},
        {"trimble_report.8",
         KxGpsOfficeReader::kTrimbleReport,
         {Fixture("trimble_report.txt")},
         {{KxGpsOfficeReader::PointFileKey(), Fixture("trimble_points.txt")}}},
        {"leica.8", KxGpsSolutionReader::kLeica, {Fixture("leica.asc")}, {{KxGpsSolutionReader::PointKindKey(), 2}}},
        {"geonap.8",
         KxGpsSolutionReader::kGeoNap,
         {Fixture("geonap.sol")},
         {{KxGpsSolutionReader::DatesKey(), QVariantList{day}}}},
        {"gepos.8",
         KxGpsSolutionReader::kGePoS,
         {Fixture("geonap.sol"), Fixture("gepos.sol")},
         {{KxGpsSolutionReader::DatesKey(), QVariantList{0.0, day + 1.0}}}},
    };
    const QString goldenDir = QString::fromLocal8Bit(qgetenv("KX_GPS_GOLDEN_DIR"));
    for (const Case& c : cases) {
        QTemporaryDir dir;
        KxGpsFormatOptions options;
        options.target = goldenDir.isEmpty() ? dir.filePath(QStringLiteral("out.8"))
                                             : QDir(goldenDir).filePath(QString::fromLatin1(c.golden));
        options.values = c.values;
        KxRecordingFeedback feedback;
        KxGPSfile table(nullptr, &feedback);
        ASSERT_TRUE(table.Convert(c.type, c.files, options)) << c.golden;
        if (!goldenDir.isEmpty()) continue;
        const QStringList expected = ReadLatin1Lines(Fixture(c.golden));
        ASSERT_FALSE(expected.isEmpty()) << c.golden;
        EXPECT_EQ(ReadLatin1Lines(options.target), expected) << c.golden;
    }
}
} // namespace kxgpsformatconverttest

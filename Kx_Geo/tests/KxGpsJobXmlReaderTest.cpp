// The JobXML field-book reader on the fixtures of data/gpsformats (each passes xmllint --noout): base points,
// antennas, RTK rovers with codes, descriptions and features, deleted records, a base that comes after its rover,
// field books that refer to entities of their document type declaration, and the golden 8-file. Times in UTC.

#include "gps/KxGpsJobXmlReader.h"
#include "KxObsListFiles.h"
#include "KxTestEnv.h"
#include "gps/KxGPSfile.h"
#include "gps/ui/KxGpsFormatDialog.h"
#include "gps/ui/KxGpsReformat.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include "utilities/KxTime.h"
#include <QFileInfo>
#include <functional>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace kxgpsjobxmltest
{
QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("gpsformats/") + QString::fromLatin1(name));
}

double Day(int year, int month, int day, double hours = 0.0)
{
    return static_cast<double>(KxTime::DayNumber(year, month, day)) + hours / 24.0;
}

/// The lines of an 8-file without the comment that names the time of writing.
QStringList Lines8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString& line) { return line.contains(QStringLiteral(" erzeugt.")); });
    return lines;
}

class UtcZone
{
public:
    UtcZone()
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had) m_old = old;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UtcZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

TEST(KxGpsJobXmlReader, RtkPointsBecomeBaselinesFromTheirBase)
{
    UtcZone utc;
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(KxGpsJobXmlReader::Read(table, Fixture("jobxml.jxl"), {}));
    // 1002 is deleted; 1001 from BASIS and 1003 from SPAETER, whose record comes after it.
    ASSERT_EQ(table.GetCount(), 2);
    const KxGpsBaselineRow& row = table.GetRow(0);
    EXPECT_EQ(row.refName, QStringLiteral("BASIS"));
    EXPECT_EQ(row.roverName, QStringLiteral("1001"));
    EXPECT_EQ(row.refInfo, QStringLiteral("GP|Bolzen"));
    EXPECT_EQ(row.roverInfo, QStringLiteral("GR|Grenzstein neu|Stein"));
    // 52.5° N, 13.4° E, 100 m on WGS 84: PROJ cct -d 6 +proj=cart +ellps=WGS84 gives these
    // (README.geotracer_ssf_xml.md).
    EXPECT_NEAR(row.ref[0], 3785100.745037, 1e-6);
    EXPECT_NEAR(row.ref[1], 901738.192554, 1e-6);
    EXPECT_NEAR(row.ref[2], 5036943.920166, 1e-6);
    EXPECT_DOUBLE_EQ(row.d[0], -57.1983);
    EXPECT_DOUBLE_EQ(row.d[2], 35.8542);
    EXPECT_DOUBLE_EQ(row.heights[0], 1.5);
    EXPECT_DOUBLE_EQ(row.heights[1], 2.0);
    // Horizontal 10 mm and vertical 20 mm along the directions of the base (python3 math, README.geotracer_ssf_xml.md).
    EXPECT_NEAR(row.s[0], 0.001930736610, 1e-11);
    EXPECT_NEAR(row.s[1], 0.010739826506, 1e-11);
    EXPECT_NEAR(row.s[2], 0.021930079406, 1e-11);
    EXPECT_FALSE(KxGPSfile::IsGiven(row.ratio));
    // Week 2306, 460860 s, counted from week 1: 15 March 2024, 08:01.
    EXPECT_NEAR(row.start, Day(2024, 3, 15, 8.0 + 1.0 / 60.0), 1e-9);
    EXPECT_NEAR(row.end, Day(2024, 3, 15, 8.0 + 2.0 / 60.0), 1e-9);

    const KxGpsBaselineRow& late = table.GetRow(1);
    EXPECT_EQ(late.refName, QStringLiteral("SPAETER"));
    EXPECT_EQ(late.ref[0], 0.0);
    EXPECT_EQ(late.ref[2], 0.0);
    // At the position 0 the directions are those of longitude and latitude 0: sX = V, sY = sZ = H.
    EXPECT_NEAR(late.s[0], 0.025, 1e-15);
    EXPECT_NEAR(late.s[1], 0.015, 1e-15);
    EXPECT_NEAR(late.s[2], 0.015, 1e-15);
    // Neither antenna of SPAETER is known: height 0; no times: not given.
    EXPECT_EQ(late.heights[0], 0.0);
    EXPECT_FALSE(KxGPSfile::IsGiven(late.start));
    EXPECT_TRUE(table.GetErrors().isEmpty());
}

TEST(KxGpsJobXmlReader, FieldBooksReferringToEntitiesAreRefused)
{
    for (const char* name : {"jobxml_external_entity.jxl", "jobxml_entity_expansion.jxl"}) {
        KxRecordingFeedback feedback;
        KxGPSfile table(nullptr, &feedback);
        const QString path = Fixture(name);
        EXPECT_TRUE(KxGpsJobXmlReader::Read(table, path, {})) << name;
        EXPECT_EQ(table.GetCount(), 0) << name;
        ASSERT_EQ(table.GetErrors().size(), 1) << name;
        EXPECT_EQ(table.GetErrors().front().file, path);
        EXPECT_GT(table.GetErrors().front().line, 1) << name;
        ASSERT_FALSE(feedback.Notes().isEmpty()) << name;
        EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("Beim Lesen der Datei trat folgender Fehler auf")))
            << feedback.Notes().front().toStdString();
        EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("nicht aufgelöst")))
            << feedback.Notes().front().toStdString();
    }
}

TEST(KxGpsJobXmlReader, FilesWithoutFieldBookOrNotXmlGiveNoRows)
{
    QTemporaryDir dir;
    const struct
    {
        const char* name;
        const char* text;
        bool error;
    } cases[] = {
        {"leer.jxl", "<?xml version=\"1.0\"?>\n<JOBFile>\n  <Environment/>\n</JOBFile>\n", false},
        {"text.jxl", "Kein XML\n", true},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        KxRecordingFeedback feedback;
        KxGPSfile table(nullptr, &feedback);
        EXPECT_TRUE(KxGpsJobXmlReader::Read(table, path, {})) << c.name;
        EXPECT_EQ(table.GetCount(), 0) << c.name;
        EXPECT_EQ(table.GetErrors().size(), c.error ? 1 : 0) << c.name;
        // Without field book the file holds no baseline; a file that is not XML names its reason.
        EXPECT_EQ(feedback.Messages().size(), c.error ? 0 : 1) << c.name;
        EXPECT_EQ(feedback.Notes().size(), c.error ? 2 : 0) << c.name;
    }
}

TEST(KxGpsJobXmlReader, FixtureConvertsIntoItsGolden8File)
{
    UtcZone utc;
    KxGpsJobXmlReader::Register();
    QTemporaryDir dir;
    KxGpsFormatOptions options;
    const QString goldenDir = QString::fromLocal8Bit(qgetenv("KX_GPS_GOLDEN_DIR"));
    options.target =
        goldenDir.isEmpty() ? dir.filePath(QStringLiteral("out.8")) : goldenDir + QStringLiteral("/jobxml.8");
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(table.Convert(KxGpsJobXmlReader::kType, {Fixture("jobxml.jxl")}, options));
    if (!goldenDir.isEmpty()) return;
    const QStringList golden = Lines8(Fixture("jobxml.8"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(Lines8(options.target), golden);
}

/// Converts copies of the fixtures (in the test's folder) through the option dialog of the type, driven
/// offscreen; `choose` sets the options before OK. The 8-file written, empty when the conversion failed.
QString ConvertThroughDialog(const QTemporaryDir& temp, unsigned type, const QStringList& fixtures, unsigned templateId,
                             const std::function<void(kxw::test::UiProbe&)>& choose)
{
    QStringList files;
    for (const QString& fixture : fixtures) {
        const QString copy = temp.filePath(QFileInfo(fixture).fileName());
        if (!QFile::copy(fixture, copy)) return {};
        files.push_back(copy);
    }
    kxw::test::ModalDriver modal;
    modal.onModal(templateId, [&](kxw::test::UiProbe& d) {
        choose(d);
        d.click(IDOK);
    });
    KxRecordingFeedback feedback;
    QString target;
    return KxGpsReformat::Run(type, files, nullptr, feedback, nullptr, target) ? target : QString();
}

class KxGpsJobXmlDialogTest : public KxObsListFiles
{
};

TEST_F(KxGpsJobXmlDialogTest, FieldBookConvertsThroughItsDialog)
{
    UtcZone utc;
    KxGpsJobXmlReader::Register();
    const QString target = ConvertThroughDialog(
        temp, KxGpsJobXmlReader::kType, {Fixture("jobxml.jxl")}, KxGpsFormatDialog::kTemplateId,
        [](kxw::test::UiProbe& d) { EXPECT_EQ(d.caption(), QStringLiteral("Basislinien von Trimble JobXML")); });
    ASSERT_FALSE(target.isEmpty());
    EXPECT_EQ(Lines8(target), Lines8(Fixture("jobxml.8")));
}
} // namespace kxgpsjobxmltest

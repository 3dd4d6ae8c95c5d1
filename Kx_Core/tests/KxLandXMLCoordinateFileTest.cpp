// The LandXML coordinate file as the loaders and savers drive it: made by the file-type registry for types 46 and
// 80, the records it hands out after an import (points, line headers, vertices, arc records), the load and save
// choices taken in their decisions (and in batch use without them), an export written from records and read back
// equal, and the failures of Open and Close.

#include "KxLandXMLTestDocs.h"
#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLLoadDecision.h"
#include "stdfile/KxLandXMLSaveDecision.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
/// Points 1 to 4 around a square, a point of no line, a fence with a clockwise quarter arc and a counter-clockwise
/// three-quarter arc about the square's centre 105 205 (radius sqrt(50)), and a parcel without desc.
const char kLandXmlFileTestDoc[] = R"(<?xml version="1.0" encoding="utf-8"?>
<LandXML>
  <CgPoints>
    <CgPoint name="1" code="MP">100.0 200.0 10.5</CgPoint>
    <CgPoint name="2" code="GR">110.0 200.0</CgPoint>
    <CgPoint name="3">110.0 210.0 11.0</CgPoint>
    <CgPoint name="4">100.0 210.0</CgPoint>
    <CgPoint name="Einzel">50.0 60.0 1.0</CgPoint>
  </CgPoints>
  <PlanFeatures>
    <PlanFeature name="Zaun" desc="ZAUN">
      <CoordGeom>
        <Line><Start pntRef="1"/><End pntRef="2"/></Line>
        <Curve rot="cw" radius="7.0710678118654755"><Start pntRef="2"/><Center>105.0 205.0</Center><End pntRef="3"/></Curve>
        <Curve rot="ccw" radius="7.0710678118654755"><Start pntRef="3"/><Center>105.0 205.0</Center><End pntRef="4"/></Curve>
      </CoordGeom>
    </PlanFeature>
  </PlanFeatures>
  <Parcels>
    <Parcel name="Flaeche">
      <CoordGeom>
        <Line><Start pntRef="1"/><End pntRef="4"/></Line>
        <Line><Start pntRef="4"/><End pntRef="3"/></Line>
        <Line><Start pntRef="3"/><End pntRef="1"/></Line>
      </CoordGeom>
    </Parcel>
  </Parcels>
</LandXML>
)";

/// One record as Read hands it out.
struct LandXmlFileTestRecord
{
    QString name;
    std::uint32_t validity;
    double x, y, z;
    QString code;
};

/// The records the fixture gives a type-80 import with everything chosen: the point of no line, then each line's
/// header and vertices (an arc record before each arc's end: the radius, negative counter-clockwise, and 1 for more
/// than a half circle); the parcel takes the code of its first vertex.
const std::vector<LandXmlFileTestRecord> kLandXmlFileTestLines = {
    {QStringLiteral("Einzel"), 7, 60.0, 50.0, 1.0, QString()},
    {QStringLiteral("Zaun"), 32, 0.0, 0.0, 0.0, QStringLiteral("ZAUN")},
    {QStringLiteral("1"), 7, 200.0, 100.0, 10.5, QStringLiteral("MP")},
    {QStringLiteral("2"), 3, 200.0, 110.0, 0.0, QStringLiteral("GR")},
    {QString(), 1, std::sqrt(50.0), 0.0, 0.0, QString()},
    {QStringLiteral("3"), 7, 210.0, 110.0, 11.0, QString()},
    {QString(), 1, -std::sqrt(50.0), 1.0, 0.0, QString()},
    {QStringLiteral("4"), 3, 210.0, 100.0, 0.0, QString()},
    {QStringLiteral("Flaeche"), 32, 0.0, 0.0, 0.0, QStringLiteral("MP")},
    {QStringLiteral("1"), 7, 200.0, 100.0, 10.5, QStringLiteral("MP")},
    {QStringLiteral("4"), 3, 210.0, 100.0, 0.0, QString()},
    {QStringLiteral("3"), 7, 210.0, 110.0, 11.0, QString()},
    {QStringLiteral("1"), 7, 200.0, 100.0, 10.5, QStringLiteral("MP")},
};

class KxLandXMLCoordinateFileTest : public KxXMLFileTestBase
{
protected:
    QString Fixture() { return QString::fromStdWString(Write("plan.xml", QByteArray(kLandXmlFileTestDoc))); }

    std::unique_ptr<KxLandXMLFile> MakeFile(int type, int interactive = 1)
    {
        auto file = std::make_unique<KxLandXMLFile>(type, &types, 3);
        file->SetFeedback(&feedback);
        file->SetShowDialog(interactive);
        return file;
    }

    /// Every record from record number 1 until -1; the names without their blanks.
    static std::vector<LandXmlFileTestRecord> ReadAll(KxLandXMLFile& file)
    {
        std::vector<LandXmlFileTestRecord> records;
        for (std::int64_t n = 1;; ++n) {
            char16_t name[KxStdFile::kNameLength + 1] = {};
            LandXmlFileTestRecord record{};
            tag_OBJINFO info;
            if (file.Read(name, &record.validity, n, &record.x, &record.y, &record.z, &info, nullptr) < 0)
                break;
            record.name = QString::fromUtf16(name, KxStdFile::kNameLength).trimmed();
            record.code = KxObjectTypes::CodeFromObjInfo(info);
            records.push_back(record);
            if (n > 1000)
                break;
        }
        return records;
    }

    static void ExpectRecords(const std::vector<LandXmlFileTestRecord>& read,
                              const std::vector<LandXmlFileTestRecord>& expected, double tolerance)
    {
        ASSERT_EQ(read.size(), expected.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].name, expected[i].name) << i;
            EXPECT_EQ(read[i].validity, expected[i].validity) << i;
            EXPECT_NEAR(read[i].x, expected[i].x, tolerance) << i;
            EXPECT_NEAR(read[i].y, expected[i].y, tolerance) << i;
            EXPECT_NEAR(read[i].z, expected[i].z, tolerance) << i;
            EXPECT_EQ(read[i].code, expected[i].code) << i;
        }
    }

    /// The texts of the Start elements of a written document, read by Qt's own XML reader.
    static QStringList StartTexts(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList texts;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QStringLiteral("Start"))
                texts << xml.readElementText().trimmed();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return texts;
    }

    KxObjectTypes types{0};
    KxRecordingFeedback feedback;
};

TEST_F(KxLandXMLCoordinateFileTest, RegistryMakesTheFileForBothTypes)
{
    KxStdType registry(nullptr);
    for (const unsigned type : {46u, 80u}) {
        const std::unique_ptr<KxStdFile> file =
            registry.CreateStdFile(temp.filePath(QStringLiteral("a.xml")), type, nullptr, 0, feedback);
        ASSERT_NE(dynamic_cast<KxLandXMLFile*>(file.get()), nullptr) << type;
        EXPECT_EQ(file->GetType(), static_cast<int>(type));
        EXPECT_EQ(file->HasLoadDialog(), 1);
        EXPECT_EQ(file->HasSaveDialog(), 1);
        EXPECT_EQ(file->CanBatch(), 3);
        EXPECT_EQ(file->CheckUniquePointNames(), type == 80 ? 1 : 0);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxLandXMLCoordinateFileTest, ImportHandsOutPointsThenLinesWithArcRecords)
{
    const std::unique_ptr<KxLandXMLFile> file = MakeFile(80);
    feedback.DecideWith([](KxDecision&) { return true; });
    ASSERT_EQ(file->Open(Fixture(), 1), 1);
    EXPECT_EQ(file->IsImport(), 1);
    ExpectRecords(ReadAll(*file), kLandXmlFileTestLines, 1e-9);
    // A second pass from record 1 starts again.
    ExpectRecords(ReadAll(*file), kLandXmlFileTestLines, 1e-9);
    EXPECT_EQ(file->Close(), 1);
}

TEST_F(KxLandXMLCoordinateFileTest, PointsOnlyTypeReadsNoLinesWhateverTheChoice)
{
    const std::unique_ptr<KxLandXMLFile> file = MakeFile(46);
    feedback.DecideWith([](KxDecision& decision) {
        auto& load = dynamic_cast<KxLandXMLLoadDecision&>(decision);
        load.lines = true;
        load.areas = true;
        return true;
    });
    ASSERT_EQ(file->Open(Fixture(), 1), 1);
    const std::vector<LandXmlFileTestRecord> read = ReadAll(*file);
    ASSERT_EQ(read.size(), 5u);
    for (const LandXmlFileTestRecord& record : read)
        EXPECT_NE(record.validity & 3u, 0u) << record.name.toStdString();
    EXPECT_TRUE(file->GetLines().empty());
}

TEST_F(KxLandXMLCoordinateFileTest, LoadChoiceShowsTheScanAndDecidesTheSections)
{
    const struct
    {
        int interactive;
        bool confirm, lines, areas;
        int opened;
        std::size_t records;
    } cases[] = {
        {1, true, true, true, 1, kLandXmlFileTestLines.size()},
        {1, true, false, false, 1, 5},   // points only: the vertices come out as points
        {1, true, false, true, 1, 2 + 1 + 4},   // the parcel holds back 1, 4, 3: points Einzel and 2
        {1, false, true, true, 0, 0},    // not confirmed
        {0, false, true, true, 1, kLandXmlFileTestLines.size()},   // batch: the choice it came with stands
    };
    for (const auto& c : cases) {
        KxRecordingFeedback recording;
        std::int64_t points = -1, features = -1, parcels = -1;
        recording.DecideWith([&](KxDecision& decision) {
            auto& load = dynamic_cast<KxLandXMLLoadDecision&>(decision);
            points = load.GetScan().points;
            features = load.GetScan().planFeatures;
            parcels = load.GetScan().parcels;
            load.lines = c.lines;
            load.areas = c.areas;
            return c.confirm;
        });
        KxLandXMLFile file(80, &types, 3);
        file.SetFeedback(&recording);
        file.SetShowDialog(c.interactive);
        EXPECT_EQ(file.Open(Fixture(), 1), c.opened) << c.interactive << c.confirm;
        EXPECT_EQ(ReadAll(file).size(), c.records) << c.lines << c.areas;
        EXPECT_EQ(recording.Decisions(), QStringList{QStringLiteral("7410: LandXML laden")});
        EXPECT_EQ(points, 5);
        EXPECT_EQ(features, 1);
        EXPECT_EQ(parcels, 1);
    }
}

TEST_F(KxLandXMLCoordinateFileTest, ExportWrittenFromRecordsReadsBackEqual)
{
    const QString path = temp.filePath(QStringLiteral("export.xml"));
    {
        const std::unique_ptr<KxLandXMLFile> writer = MakeFile(80);
        feedback.DecideWith([](KxDecision&) { return true; });
        ASSERT_EQ(writer->Open(path, 4), 1);
        EXPECT_EQ(writer->IsImport(), 0);
        for (const LandXmlFileTestRecord& record : kLandXmlFileTestLines) {
            tag_OBJINFO info;
            types.ObjInfoFromString(record.code, &info, 0, 0);
            const QString name = record.name.rightJustified(KxStdFile::kNameLength, u' ');
            EXPECT_EQ(writer->Write(reinterpret_cast<const char16_t*>(name.utf16()), record.x, record.y, record.z,
                                    record.validity, &info, nullptr),
                      1);
        }
        ASSERT_EQ(writer->Close(), 1);
    }
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint is missing";
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), path});
    ASSERT_TRUE(lint.waitForFinished());
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

    const std::unique_ptr<KxLandXMLFile> reader = MakeFile(80);
    ASSERT_EQ(reader->Open(path, 1), 1);
    ExpectRecords(ReadAll(*reader), kLandXmlFileTestLines, 5e-5);
}

TEST_F(KxLandXMLCoordinateFileTest, SaveChoiceOfCoordinatesReachesTheLineEnds)
{
    for (const bool withCoordinates : {false, true}) {
        const QString path = temp.filePath(QStringLiteral("enden.xml"));
        KxRecordingFeedback recording;
        recording.DecideWith([&](KxDecision& decision) {
            dynamic_cast<KxLandXMLSaveDecision&>(decision).withCoordinates = withCoordinates;
            return true;
        });
        KxLandXMLFile writer(80, &types, 3);
        writer.SetFeedback(&recording);
        ASSERT_EQ(writer.Open(path, 4), 1);
        for (std::size_t i = 1; i < 6; ++i) {
            const LandXmlFileTestRecord& record = kLandXmlFileTestLines[i];
            const QString name = record.name.rightJustified(KxStdFile::kNameLength, u' ');
            writer.Write(reinterpret_cast<const char16_t*>(name.utf16()), record.x, record.y, record.z,
                         record.validity, nullptr, nullptr);
        }
        ASSERT_EQ(writer.Close(), 1);
        EXPECT_EQ(recording.Decisions(), QStringList{QStringLiteral("7420: LandXML speichern")});
        const QStringList starts = StartTexts(path);
        ASSERT_EQ(starts.size(), 2) << withCoordinates;
        for (const QString& text : starts)
            EXPECT_EQ(text.isEmpty(), !withCoordinates) << text.toStdString();
    }
}

TEST_F(KxLandXMLCoordinateFileTest, ACancelledImportEndsItsSumReport)
{
    const QString path = QString::fromStdWString(Write("viele.xml", LandXmlTestManyPoints(3000)));
    KxRecordingFeedback scanning;
    KxLandXMLScan scan;
    ASSERT_EQ(KxLandXMLFile::PreScan(path, 7, scan, nullptr, scanning), 1);
    const int scanCalls = static_cast<int>(scanning.Percents().size() + scanning.Texts().size());
    // The import's two texts after the pre-scan's calls, then its first percentage says stop.
    feedback.StopAtProgress(scanCalls + 3);
    feedback.DecideWith([](KxDecision&) { return true; });
    const std::unique_ptr<KxLandXMLFile> file = MakeFile(46);
    EXPECT_EQ(file->Open(path, 1), 0);
    ASSERT_NE(app.reports, nullptr);
    EXPECT_EQ(app.reports->IsRunningSumReport(), 0);
    EXPECT_TRUE(app.Log().contains(QStringLiteral("StartSum")));
}

TEST_F(KxLandXMLCoordinateFileTest, ALineNameEndsAtAZeroBeforeItsSixteenthCharacter)
{
    const std::unique_ptr<KxLandXMLFile> writer = MakeFile(80);
    feedback.DecideWith([](KxDecision&) { return true; });
    ASSERT_EQ(writer->Open(temp.filePath(QStringLiteral("kurz.xml")), 4), 1);
    const char16_t header[KxStdFile::kNameLength + 1] = u"Zaun\0XXXXXXXXXXX";
    writer->Write(header, 0.0, 0.0, 0.0, 32, nullptr, nullptr);
    writer->Write(u"               1", 1.0, 2.0, 0.0, 3, nullptr, nullptr);
    writer->Write(u"               2", 3.0, 4.0, 0.0, 3, nullptr, nullptr);
    ASSERT_EQ(writer->Close(), 1);
    ASSERT_EQ(writer->GetLines().size(), 1u);
    EXPECT_EQ(writer->GetLines().front().name, QStringLiteral("Zaun"));
}

TEST_F(KxLandXMLCoordinateFileTest, FailuresOfOpenAndClose)
{
    // Another root is no LandXML document: 7401 and nothing read.
    const QString other = QString::fromStdWString(Write("other.xml", "<?xml version=\"1.0\"?>\n<Plan/>\n"));
    const std::unique_ptr<KxLandXMLFile> reader = MakeFile(80);
    EXPECT_EQ(reader->Open(other, 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 7401u);
    EXPECT_EQ(reader->Read(nullptr, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr), -1);

    // A save the user does not confirm does not open.
    const std::unique_ptr<KxLandXMLFile> declined = MakeFile(80);
    EXPECT_EQ(declined->Open(temp.filePath(QStringLiteral("nein.xml")), 4), 0);

    // A target in a missing folder: Close answers 0 with 7350 and no file is left.
    KxRecordingFeedback recording;
    recording.DecideWith([](KxDecision&) { return true; });
    KxLandXMLFile writer(46, &types, 3);
    writer.SetFeedback(&recording);
    const QString missing = temp.filePath(QStringLiteral("fehlt/punkte.xml"));
    ASSERT_EQ(writer.Open(missing, 4), 1);
    writer.Write(u"               1", 1.0, 2.0, 3.0, 7, nullptr, nullptr);
    EXPECT_EQ(writer.Close(), 0);
    ASSERT_EQ(recording.Notes().size(), 1);
    EXPECT_TRUE(recording.Notes().front().endsWith(QStringLiteral("Datei kann nicht geöffnet werden")));
    EXPECT_FALSE(QFile::exists(missing));
}
} // namespace

// The DXF coordinate file (types 14 and 61) as the loaders and savers drive it, on files ezdxf wrote
// (data/dxf/make_coordinate_format.py): a file of texts only refused (6008), points half a millimetre apart merged
// and a millimetre apart not, a point beside a project point delivered as that point, inserts named and raised by
// their attributes, polylines as line header, vertices, arc records (radius against ezdxf's bulge_radius) and the
// closing vertex, the start numbers of the rows; writing refused for lines (6032), points written as POINTs with
// names and as blocks with attributes read back by ezdxf (data/dxf/coordinate_format_oracle.py) and through
// type 14, and a write that fails answered 0 by Close with the old file kept.

#include "stdfile/KxDxfFile.h"

#include "KxPythonOracle.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "dxf/KxDXFWriter.h"
#include "dxf/KxDXFfile.h"
#include "dxf/KxDxfLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxSymbols.h"
#include "points/KxPointArray.h"
#include "stdfile/KxDxfLoadDecision.h"
#include "stdfile/KxDxfSaveDecision.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
/// One record as Read hands it out.
struct DxfFileTestRecord
{
    QString name;
    // The values met in these tests: 7 for a point with height, 3 for one without, 0x20 for the
    // header that starts a line, and 1 for an arc between two vertices.
    std::uint32_t validity = 0;
    // In an arc record x is the signed radius and y a flag of 0 or 1, so neither is a coordinate
    // there.
    double x = 0.0, y = 0.0, z = 0.0;
};

QString DxfFileTestData(const char* name)
{
    return kxtest::DataPath(QStringLiteral("dxf/") + QString::fromLatin1(name));
}

// Reading and writing share one feedback object, which records the questions and makes the load or
// save choice. OpenRead and Save install a new chooser for their own call. The chooser looks at
// the kind of decision and answers false to a foreign one, so a load choice is never applied to a
// save.
class KxDxfFileTest : public ::testing::Test
{
protected:
    /// Opens `path` as `type` with the load choice `choose` makes (null: nobody decides, batch use).
    std::unique_ptr<KxDxfFile> OpenRead(const QString& path, int type,
                                        const std::function<void(KxDxfLoadDecision&)>& choose, int* opened)
    {
        auto file = std::make_unique<KxDxfFile>(&project, type, nullptr, 3);
        file->SetFeedback(&feedback);
        // Without a choice function the dialog is switched off and no chooser is installed, so the
        // file is read with the defaults of its decision.
        file->SetShowDialog(choose ? 1 : 0);
        // The function is captured by copy. Feedback keeps the chooser after OpenRead has
        // returned, when a reference to the parameter could be dangling.
        if (choose)
            feedback.DecideWith([choose](KxDecision& decision) {
                auto* load = dynamic_cast<KxDxfLoadDecision*>(&decision);
                if (!load)
                    return false;
                choose(*load);
                return true;
            });
        *opened = file->Open(path, 1);
        return file;
    }
    static std::vector<DxfFileTestRecord> Records(KxDxfFile& file)
    {
        std::vector<DxfFileTestRecord> records;
        // The upper bound keeps the test from running forever if Read should never report an end.
        // It is far above the 2510 records of the largest file used here.
        for (std::int64_t record = 1; record < 100000; ++record) {
            char16_t name[16];
            DxfFileTestRecord r;
            if (file.Read(name, &r.validity, record, &r.x, &r.y, &r.z, nullptr, nullptr) < 0)
                break;
            // Read fills 16 characters without a closing zero, so the length is given. The names
            // are padded with blanks, and an unnamed record becomes an empty string after
            // trimming.
            r.name = QString::fromUtf16(name, 16).trimmed();
            records.push_back(r);
        }
        return records;
    }
    /// The oracle's lines for a written file; empty (and the test skipped) without ezdxf.
    QStringList Oracle(const QString& path)
    {
        // Two different outcomes: error means the script ran into trouble and fails the test,
        // missing means the tools are not installed. A helper can't skip the test that called it,
        // so the reason is kept in skipped and the caller has to look at it before using the rows.
        QString missing, error;
        const QStringList rows = kxtest::RunPythonOracle(DxfFileTestData("coordinate_format_oracle.py"),
                                                         {path}, missing, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        if (!missing.isEmpty())
            skipped = missing;
        return rows;
    }
    /// Writes the points through a type-14 file with the save choice `choose` makes; Close's result.
    int Save(const QString& path, const std::function<void(KxDxfSaveDecision&)>& choose)
    {
        KxDxfFile file(&project, KxDxfFile::kPointType, nullptr, 3);
        file.SetFeedback(&feedback);
        feedback.DecideWith([choose](KxDecision& decision) {
            auto* save = dynamic_cast<KxDxfSaveDecision*>(&decision);
            if (!save)
                return false;
            choose(*save);
            return true;
        });
        // -1 keeps a refused Open apart from a failed Close, which answers 0. The test of failed
        // writes relies on that difference.
        if (file.Open(path, 4) != 1)
            return -1;
        // Point names are 16 characters wide, set to the right and filled with blanks on the left.
        const char16_t a[16] = {u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u'P', u'1', u'0', u'1'};
        const char16_t b[16] = {u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u'P', u'1', u'0', u'2'};
        // The first point has a height and validity 7, the second has validity 3 and a z of 0 that
        // doesn't count as a height. The tests check both ways through the file with this pair.
        file.Write(a, 100.25, 200.5, 12.125, 7, nullptr, nullptr);
        file.Write(b, 110.0, 205.0, 0.0, 3, nullptr, nullptr);
        // A failed write shows up in this result and not in Open, so it is what the tests compare.
        return file.Close();
    }

    // Members are destroyed in reverse order, so the application object declared first outlives
    // the project, the feedback and the folder.
    KxRecordingApp app;
    KxRecordingFeedback feedback;
    KxPointArray project{1000, 0};
    QTemporaryDir temp;
    QString skipped;
};
} // namespace

TEST_F(KxDxfFileTest, FileOfTextsOnlyIsRefusedWithNoLayerMessage)
{
    // Starts at -1, a value Open doesn't give in these tests, so a 0 afterwards really comes from
    // Open.
    int opened = -1;
    auto file = OpenRead(DxfFileTestData("coor_texts.dxf"), KxDxfFile::kPointType, nullptr, &opened);
    EXPECT_EQ(opened, 0);
    // The refusal is recorded as a question even though the dialog is off and nobody decides.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 6008u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DxfFile"));
    EXPECT_EQ(file->GetLayerCount(), 0);
}

TEST_F(KxDxfFileTest, PointsWithinAMillimetreMergeIntoTheOneWithHeightAndAMillimetreApartStay)
{
    // Without the position match the merge tolerance is 1 mm; with it the chosen one (here 1 mm too). Both
    // comparisons are strict, so the pair exactly 1 mm apart stays two points.
    for (const int match : {0, 1}) {
        SCOPED_TRACE(match);
        int opened = -1;
        auto file = OpenRead(DxfFileTestData("coor_points.dxf"), KxDxfFile::kPointType,
                             [match](KxDxfLoadDecision& d) { d.matchPosition = match; }, &opened);
        ASSERT_EQ(opened, 1);
        const auto records = Records(*file);
        // Merging doesn't shorten the list. Five points are read and five records come out, two of
        // them with the same content.
        ASSERT_EQ(records.size(), 5u);
        // In store order: the merged pair, both with the survivor (the point with a height).
        for (int i = 0; i < 2; ++i) {
            // The survivor is the second point, 100000 + 1, because it has the height 5. The first
            // one, half a millimetre away, gives up its own number 100000, and the numbers after
            // it don't move up.
            EXPECT_EQ(records[i].name, QStringLiteral("100001"));
            EXPECT_EQ(records[i].validity, 7u);
            EXPECT_DOUBLE_EQ(records[i].x, 100.0005);
            EXPECT_DOUBLE_EQ(records[i].z, 5.0);
        }
        EXPECT_EQ(records[2].name, QStringLiteral("100002"));
        EXPECT_DOUBLE_EQ(records[2].x, 0.0);
        EXPECT_EQ(records[3].name, QStringLiteral("100003"));
        // The distance to the point before is exactly 0.001, which is not less than the tolerance
        // of 0.001, so this one keeps its own number.
        EXPECT_DOUBLE_EQ(records[3].x, 0.001);
    }
}

TEST_F(KxDxfFileTest, PointBesideAProjectPointIsDeliveredAsThatPointOnlyWithPositionMatch)
{
    const char16_t name[16] = {u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u'P', u'1'};
    // The project point is put in before the file is opened, because Open looks for neighbours in
    // the project. Its height of 10 tells it apart from the file's point, which has none.
    project.AddPoint(name, 7, 500.0, 600.0, 10.0, nullptr, nullptr, -1, nullptr, 1);
    struct Case
    {
        int match;
        const char* name;
        double x, z;
    };
    // In x the file's point lies 0.3 mm from P1. With the match the record takes over name,
    // position and height of P1; without it the point keeps its number 100004, its x of 500.0003
    // and a z of 0.
    for (const Case& c : {Case{1, "P1", 500.0, 10.0}, Case{0, "100004", 500.0003, 0.0}}) {
        SCOPED_TRACE(c.match);
        int opened = -1;
        auto file = OpenRead(DxfFileTestData("coor_points.dxf"), KxDxfFile::kPointType,
                             [&c](KxDxfLoadDecision& d) { d.matchPosition = c.match; }, &opened);
        ASSERT_EQ(opened, 1);
        const auto records = Records(*file);
        ASSERT_EQ(records.size(), 5u);
        EXPECT_EQ(records[4].name, QString::fromLatin1(c.name));
        EXPECT_DOUBLE_EQ(records[4].x, c.x);
        EXPECT_DOUBLE_EQ(records[4].z, c.z);
    }
}

TEST_F(KxDxfFileTest, InsertsTakeNameAndHeightFromTheirAssignedAttributes)
{
    int opened = -1;
    auto file = OpenRead(DxfFileTestData("coor_inserts.dxf"), KxDxfFile::kPointType,
                         [](KxDxfLoadDecision& d) {
                             // The place in the list says what an attribute is used for: the first
                             // names the point, the second gives its height.
                             d.assignments = {QStringLiteral("PNR"), QStringLiteral("HOEHE")};
                             // Checked inside the choice, since the offered names come from the
                             // scanned file and are there by the time Open asks. The block name is
                             // offered ahead of the attributes.
                             EXPECT_EQ(d.GetOfferedNames(),
                                       QStringList({QStringLiteral("* Blockname"), QStringLiteral("PNR"),
                                                    QStringLiteral("HOEHE")}));
                         },
                         &opened);
    ASSERT_EQ(opened, 1);
    const auto records = Records(*file);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, QStringLiteral("4711"));
    EXPECT_EQ(records[0].validity, 7u) << "the height attribute makes a 3D point though the block's z is 0";
    EXPECT_DOUBLE_EQ(records[0].z, 123.45);
    EXPECT_DOUBLE_EQ(records[0].x, 10.0);
    // An empty name attribute keeps the row's generated name; an empty height gives none.
    EXPECT_EQ(records[1].name, QStringLiteral("100001"));
    EXPECT_EQ(records[1].validity, 3u);
}

TEST_F(KxDxfFileTest, PolylinesGiveHeaderVerticesArcRecordsAndTheClosingVertex)
{
    // The radii ezdxf gives the two bulged segments (1 and -0.5 over a chord of 10).
    std::vector<double> radii;
    QFile expected(DxfFileTestData("coordinate_format_expected.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&expected);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        // The expected file holds other lines too. Those of an arc have three fields, and the
        // third is the radius.
        if (f.size() == 3 && f[0] == QStringLiteral("arc"))
            radii.push_back(f[2].toDouble());
    }
    // Stops the test here if the file doesn't hold both arcs, as radii[0] and radii[1] are used
    // below without a further check. By chord * (1 + b * b) / (4 * |b|) they are 10 * 2 / 4 = 5
    // and 10 * 1.25 / 2 = 6.25.
    ASSERT_EQ(radii.size(), 2u);

    int opened = -1;
    auto file = OpenRead(DxfFileTestData("coor_lines.dxf"), KxDxfFile::kLineType, [](KxDxfLoadDecision&) {}, &opened);
    ASSERT_EQ(opened, 1);
    const auto records = Records(*file);
    // Trimmed because Records trims the names it returns; the header names would differ by their
    // padding otherwise.
    const auto line = [](int n) { return KxDXFfile::MakeLineName(n).trimmed(); };
    // A bulge of 1 (half circle, counter-clockwise) gives a negative radius of half the chord and y = 1; a
    // negative bulge a positive radius and y = 0.
    const std::vector<DxfFileTestRecord> want = {
        {QString(), 3, 70, 80, 0},  {line(1), 0x20, 0, 0, 0}, {QString(), 3, 0, 0, 0},
        {QString(), 3, 10, 0, 0},   {QString(), 3, 10, 10, 0}, {QString(), 3, 0, 10, 0},
        {QString(), 3, 0, 0, 0},    {line(2), 0x20, 0, 0, 0}, {QString(), 3, 0, 20, 0},
        {QString(), 1, -radii[0], 1, 0}, {QString(), 3, 10, 20, 0}, {line(3), 0x20, 0, 0, 0},
        {QString(), 3, 20, 20, 0},  {QString(), 1, radii[1], 0, 0}, {QString(), 3, 30, 20, 0},
    };
    // The 15 records are one single point ahead of the lines, then three headers, each followed by
    // its vertices, with an arc record between the two vertices it joins. The size has to match
    // before the loop, which indexes both lists.
    ASSERT_EQ(records.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].validity, want[i].validity);
        EXPECT_NEAR(records[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(records[i].y, want[i].y, 1e-9);
        // Names are compared for headers alone. Vertices carry generated numbers that the expected
        // list leaves empty.
        if (want[i].validity == 0x20)
            EXPECT_EQ(records[i].name, want[i].name);
    }
    // Record 2 is the first vertex of the closed line and record 6 its end. The same name shows
    // that closing the line uses the first point again and doesn't number a new one.
    EXPECT_EQ(records[6].name, records[2].name) << "the closing vertex is the first vertex again";
    EXPECT_TRUE(records[9].name.isEmpty());
}

TEST_F(KxDxfFileTest, RowsStartAThousandBeyondThePointsOfTheRowBefore)
{
    const QString path = temp.filePath(QStringLiteral("rows.dxf"));
    {
        // The inner block ends the life of the QFile, which closes it and puts its buffered text
        // on disk before OpenRead scans the path.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // An ENTITIES section alone, with no header and no layer table, so the two layers are
        // known just from the group 8 of the points.
        QByteArray text = "0\nSECTION\n2\nENTITIES\n";
        // The points lie 1 m apart, far more than the merge tolerance, so none of the 2510 is
        // merged and the numbers can be foretold.
        for (int i = 0; i < 2510; ++i)
            text += "0\nPOINT\n8\n" + QByteArray(i < 2500 ? "A" : "B") + "\n10\n" + QByteArray::number(i) +
                    "\n20\n0\n30\n0\n";
        out.write(text + "0\nENDSEC\n0\nEOF\n");
    }
    int opened = -1;
    auto file = OpenRead(path, KxDxfFile::kPointType, nullptr, &opened);
    ASSERT_EQ(opened, 1);
    ASSERT_EQ(file->GetLayerCount(), 2);
    EXPECT_EQ(file->GetLayer(0)->GetPointCount(), 2500);
    EXPECT_EQ(file->GetLayer(0)->GetStartNumber(), QStringLiteral("100000"));
    // Layer A uses 100000 to 102499, and B starts at the next full thousand, 103000. The gap keeps
    // the generated numbers of the two rows from meeting.
    EXPECT_EQ(file->GetLayer(1)->GetStartNumber(), QStringLiteral("103000"));
    const auto records = Records(*file);
    ASSERT_EQ(records.size(), 2510u);
    // Index 2500 is the first record after the 2500 of layer A, so the start number shown in the
    // row is the one really given out.
    EXPECT_EQ(records[2500].name, QStringLiteral("103000"));
    // Valid rows are 0 and 1. An index equal to the count throws instead of answering null, so
    // callers have to stay below GetLayerCount.
    EXPECT_THROW(file->GetLayer(2), std::out_of_range);
}

TEST_F(KxDxfFileTest, LinesCannotBeWritten)
{
    KxDxfFile file(&project, KxDxfFile::kLineType, nullptr, 3);
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(temp.filePath(QStringLiteral("linien.dxf")), 4), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 6032u);
    // Close may be called after a refused Open; it answers 0 and leaves no file behind.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("linien.dxf"))));
}

TEST_F(KxDxfFileTest, PointsSavedAsPointsWithNamesReadBackInEzdxfAndAsType14)
{
    const QString path = temp.filePath(QStringLiteral("punkte.dxf"));
    // Only the format is chosen; the output mode keeps its default, which writes points with their
    // names as texts beside them.
    ASSERT_EQ(Save(path, [](KxDxfSaveDecision& d) { d.format = 2; }), 1);
    const QStringList rows = Oracle(path);
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
    // The oracle puts version, errors and fixes in its first three lines. value() gives an empty
    // string for a line that isn't there, so a short answer fails the comparison and doesn't
    // crash.
    EXPECT_EQ(rows.value(0), QStringLiteral("version AC1024"));
    EXPECT_EQ(rows.value(1), QStringLiteral("errors 0"));
    EXPECT_EQ(rows.value(2), QStringLiteral("fixes 0"));
    EXPECT_TRUE(rows.contains(QStringLiteral("point 0 100.2500 200.5000 12.1250")));
    EXPECT_TRUE(rows.contains(QStringLiteral("text 0 P101")));
    EXPECT_TRUE(rows.contains(QStringLiteral("point 0 110.0000 205.0000 0.0000")));
    EXPECT_TRUE(rows.contains(QStringLiteral("text 0 P102")));

    int opened = -1;
    auto file = OpenRead(path, KxDxfFile::kPointType, nullptr, &opened);
    ASSERT_EQ(opened, 1);
    const auto records = Records(*file);
    // Two records and not four: the name texts in the file don't become points. The names
    // themselves aren't compared, since reading POINT entities gives generated numbers.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_DOUBLE_EQ(records[0].x, 100.25);
    EXPECT_DOUBLE_EQ(records[0].z, 12.125);
}

TEST_F(KxDxfFileTest, PointsSavedAsBlocksCarryTheirAttributesToEzdxfAndBackThroughType14)
{
    for (const int format : {0, 1}) {
        SCOPED_TRACE(format);
        const QString path = temp.filePath(QStringLiteral("bloecke%1.dxf").arg(format));
        ASSERT_EQ(Save(path, [format](KxDxfSaveDecision& d) {
                      d.format = format;
                      d.exportMode = 1;
                      // Two decimals for the attributes, while the insert point keeps its full
                      // height. The lines below show both: 12.1250 in the insert and 12.13 in its
                      // height attribute.
                      d.digits = 2;
                      // Index 3 is the mask of the height. The star is filled in when writing,
                      // which here turns H_* into the layer H_0.
                      d.layerMasks[3] = QStringLiteral("H_*");
                  }),
                  1);
        const QStringList rows = Oracle(path);
        if (!skipped.isEmpty())
            GTEST_SKIP() << skipped.toStdString();
        EXPECT_EQ(rows.value(0), format == 0 ? QStringLiteral("version AC1009") : QStringLiteral("version AC1018"));
        EXPECT_EQ(rows.value(1), QStringLiteral("errors 0"));
        EXPECT_EQ(rows.value(2), QStringLiteral("fixes 0"));
        // The default rows: point name, height and object-type code.
        const qsizetype first = rows.indexOf(QStringLiteral("insert PUNKT 0 100.2500 200.5000 12.1250"));
        ASSERT_GE(first, 0) << rows.join(u'\n').toStdString();
        EXPECT_EQ(rows.value(first + 1), QStringLiteral("attrib Punktname P101"));
        // 12.125 lies exactly between two values and is rounded away from zero to 12.13, not to
        // the even 12.12.
        EXPECT_EQ(rows.value(first + 2), QStringLiteral("attrib Höhe 12.13"));
        // The point was written without an object type, and a dash stands in for the missing code.
        EXPECT_EQ(rows.value(first + 3), QStringLiteral("attrib Objektart-Code -"));
        EXPECT_TRUE(rows.contains(QStringLiteral("layer H_0"))) << "the height's mask makes its layer";

        int opened = -1;
        auto file = OpenRead(path, KxDxfFile::kPointType,
                             [](KxDxfLoadDecision& d) {
                                 d.assignments = {QStringLiteral("Punktname"), QStringLiteral("Höhe")};
                             },
                             &opened);
        ASSERT_EQ(opened, 1);
        const auto records = Records(*file);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].name, QStringLiteral("P101"));
        // The height comes from the assigned attribute and not from the insert point, which would
        // give 12.125. Rounding in the attribute is thus lost precision after a round trip.
        EXPECT_DOUBLE_EQ(records[0].z, 12.13);
        EXPECT_EQ(records[1].name, QStringLiteral("P102"));
        EXPECT_EQ(records[1].validity, 3u) << "a point without height writes an empty height attribute";
    }
}

TEST_F(KxDxfFileTest, FailedWriteMakesCloseAnswerZeroAndKeepsTheOldFile)
{
    // A folder that does not exist, and a target that is a folder itself.
    const QString folderTarget = temp.filePath(QStringLiteral("ordner.dxf"));
    // The folder gets something in it, so that it can't be replaced like an empty one, and so that
    // its content can be looked for afterwards.
    ASSERT_TRUE(QDir().mkpath(folderTarget + QStringLiteral("/inhalt")));
    for (const QString& path : {temp.filePath(QStringLiteral("fehlt/punkte.dxf")), folderTarget}) {
        SCOPED_TRACE(path.toStdString());
        // The answer 0 and not -1 means that Open accepted both targets and the failure came out
        // in Close. Callers that write must therefore check Close.
        EXPECT_EQ(Save(path, [](KxDxfSaveDecision&) {}), 0);
    }
    EXPECT_TRUE(QDir(folderTarget).exists(QStringLiteral("inhalt")));
    // Looks for leftovers beside the folder target, where a write that failed at its last step
    // could have left its temporary file.
    EXPECT_EQ(QDir(temp.path()).entryList(QStringList{QStringLiteral("*.tmp")}, QDir::Files).size(), 0)
        << "the temporary file goes";
}

TEST_F(KxDxfFileTest, RegistryMakesTheFileForBothTypes)
{
    KxStdType registry(&app);
    // One class serves both numbers, 14 for points and 61 for lines, and GetType must return the
    // number asked for, as the class behaves differently by it.
    for (const unsigned type : {14u, 61u}) {
        auto made = registry.CreateStdFile(DxfFileTestData("coor_points.dxf"), type, &project, 0, feedback);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(dynamic_cast<KxDxfFile*>(made.get()), nullptr);
        EXPECT_EQ(made->GetType(), static_cast<int>(type));
        EXPECT_EQ(made->HasLoadDialog(), 1);
    }
}

TEST_F(KxDxfFileTest, BlocksAreTheSymbolsOfTheObjectTypesAndAllLayersGoOutWhenAsked)
{
    // Types of their own, kept out of the program's table (which would store them): the plain built-in 99, and the
    // built-in 30, which inserts the shape 2 into its block.
    KxObjectType plain;
    plain.SetSymbol(QStringLiteral("99"), 0.1, 0.0);
    KxObjectType composite;
    composite.SetSymbol(QStringLiteral("30"), 0.2, 0.0);
    struct Case
    {
        KxObjectType* type;
        const char* nested;
    };
    for (const Case& c : {Case{&plain, nullptr}, Case{&composite, "2"}}) {
        double size = 0.0, rotation = 0.0;
        const QString symbol = c.type->GetSymbol(&size, &rotation);
        SCOPED_TRACE(symbol.toStdString());
        // Makes sure the symbol is known to the program's table. The checks on its block further
        // down would otherwise fail for a reason that has nothing to do with writing.
        ASSERT_NE(app.GetSymbols()->GetSymbol(symbol, 0), nullptr);
        const QString path = temp.filePath(QStringLiteral("symbole_%1.dxf").arg(symbol));
        {
            KxDxfFile file(&project, KxDxfFile::kPointType, nullptr, 3);
            // The other tests give the file no layers or symbols. Here it needs the symbols to
            // draw the blocks and the layers to fill the layer table.
            file.SetResources(app.GetLayers(), app.GetSymbols());
            file.SetFeedback(&feedback);
            file.SetShowDialog(0);
            feedback.DecideWith([](KxDecision& decision) {
                auto* save = dynamic_cast<KxDxfSaveDecision*>(&decision);
                if (save)
                    save->exportMode = 1;
                return save != nullptr;
            });
            ASSERT_EQ(file.Open(path, 4), 1);
            tag_OBJINFO info;
            // The object type travels with the point through this record, by address. The type
            // lives in the test body and so outlasts the file, which is closed inside the block.
            info.pObjType = c.type;
            const char16_t name[16] = {u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ',
                                       u' ', u' ', u' ', u' ', u' ', u' ', u'4', u'2'};
            file.Write(name, 10.0, 20.0, 1.0, 7, &info, nullptr);
            ASSERT_EQ(file.Close(), 1);
        }
        const QStringList rows = Oracle(path);
        if (!skipped.isEmpty())
            GTEST_SKIP() << skipped.toStdString();
        EXPECT_EQ(rows.value(1), QStringLiteral("errors 0"));
        // The block's name is the symbol's name in the form the writer gives to DXF texts, so the
        // expected one goes through the same function. Upper and lower case may differ.
        const QString block = QString::fromLatin1(KxDXFWriter::ToDxfText(symbol).c_str());
        const QStringList inserts = rows.filter(QStringLiteral("insert "));
        ASSERT_EQ(inserts.size(), 1);
        EXPECT_TRUE(inserts[0].startsWith(QStringLiteral("insert ") + block + u' ', Qt::CaseInsensitive))
            << inserts[0].toStdString();
        const QStringList blocks = rows.filter(QRegularExpression(QStringLiteral("^block ")));
        // The blank after the name keeps 30 from matching a longer name that begins the same way.
        // What follows is the number of entities in the block; a block that isn't found gives an
        // empty string, so 0, and fails. More than 3 means that something is drawn besides the
        // attribute definitions.
        EXPECT_GT(blocks.filter(QStringLiteral("block ") + block + u' ', Qt::CaseInsensitive).value(0).section(u' ', 2).toInt(),
                  3)
            << "the symbol's drawing and three attribute definitions: " << blocks.join(u';').toStdString();
        // Only the composite case names a nested block. An insert pointing to a block that isn't
        // in the file would be a broken reference, so shape 2 needs a definition of its own.
        if (c.nested)
            EXPECT_FALSE(blocks.filter(QStringLiteral("block %1 ").arg(QLatin1String(c.nested))).isEmpty())
                << "the block it inserts is written too: " << blocks.join(u';').toStdString();
        // Every visible layer of the resources is in the table (the first run's layer definitions are all).
        EXPECT_GE(rows.filter(QRegularExpression(QStringLiteral("^layer "))).size(), app.GetLayers()->GetLayerCount(1));
    }
}

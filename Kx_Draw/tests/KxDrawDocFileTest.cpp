// The multi-sheet drawing file and its backups: header lines of both forms, a golden three-sheet file written byte
// for byte and read back equal with its viewport links, the sample drawing through load, save and load, appending,
// headers that cannot be read, values that do not fit their fields, the question for viewport sheets, and the locked
// backup.

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "document/KxDrawBackupFile.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxPeephole.h"
#include "files/KxFile.h"
#include "KxTestEnv.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawFileRecords.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
QByteArray DrawFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteDrawFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// A closed five-vertex rectangle, the border of a viewport.
tagDRAWDESC* DrawFileBorder(double x1, double y1, double x2, double y2)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, 5);
    KxDrawBase::SetVertexCount(e, 5);
    const double xs[5] = {x1, x2, x2, x1, x1};
    const double ys[5] = {y1, y1, y2, y2, y1};
    double* d = KxDrawDesc::Slots(e);
    for (int i = 0; i < 5; ++i) {
        d[4 * i] = xs[i];
        d[4 * i + 1] = ys[i];
    }
    return e;
}

/// The sheet's eight parameters as the document gives them.
std::vector<double> DrawFileParams(KxDrawDoc& doc, int index)
{
    std::vector<double> params(8, 0.0);
    doc.GetSheetTransParams(params.data(), index);
    return params;
}

int DrawFileHeaderCount(const QByteArray& bytes)
{
    int count = bytes.startsWith('b') ? 1 : 0;
    return count + static_cast<int>(bytes.count("\r\nb"));
}

class KxDrawDocFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    /// The sample drawing copied with the relief image it shows into the test's folder, so that the image keeps
    /// its relative name when the drawing is saved beside it; the copy's path.
    QString SampleCopy() const
    {
        const QString folder = kxtest::DataFolder() + QStringLiteral("/../../../data/samples/Musterhausen/");
        for (const char* name : {"Musterhausen.M", "Relief.png", "Relief.pgw"})
            QFile::copy(folder + QLatin1String(name), Path(name));
        return Path("Musterhausen.M");
    }

    /// A site plan, a plan frame whose viewport shows the third sheet, and a drawing, all changed; the layers of the
    /// application's table that they use are given their definitions.
    static void BuildThree(KxDrawDoc& doc)
    {
        KxLayers* layers = KxCoreServices::Get().GetLayers();
        for (const char* definition :
             {"FLURGRENZE|255|1|2|1|1|5|0", "RAHMENTEXT|0|1|3|1|1|2|0", "DETAILPUNKTE|16711680|0|1|0|1|1|0"}) {
            const QString text = QString::fromUtf8(definition);
            layers->GetLayer(layers->GetLayerIndex(text.section(u'|', 0, 0), 1), 0)->SetDefinition(text);
        }
        const double site[8] = {4512300.0, 5401200.0, 0.2, 0.0, 0.0, 0.2, 60.0, 40.0};
        KxDrawSheet* plan = doc.StartSheet(site, 1, kSheetSitePlan, QStringLiteral("Lageplan"), -1);
        plan->SetLayer(QStringLiteral("FLURGRENZE"), 0);
        plan->AddToLine(1.5, 2.25, 0);
        plan->AddToLine(20.0, 2.25, 1);
        doc.EndSheet();
        const double frameParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 42.0, 29.7};
        KxDrawSheet* frame = doc.StartSheet(frameParams, 1, kSheetPlanFrame, QStringLiteral("Rahmen"), -1);
        frame->SetLayer(QStringLiteral("RAHMENTEXT"), 0);
        frame->AddText(2.0, 28.0, 0.5, QStringLiteral("Rahmen A"), 0.0);
        doc.EndSheet();
        const double detailParams[8] = {100.0, 200.0, 0.5, 0.0, 0.0, 0.5, 21.0, 29.7};
        KxDrawSheet* detail = doc.StartSheet(detailParams, 1, kSheetDrawing, QStringLiteral("Detail"), -1);
        detail->SetLayer(QStringLiteral("DETAILPUNKTE"), 0);
        detail->AddToLine(3.0, 4.0, 0);
        detail->AddToLine(5.0, 6.0, 1);
        doc.EndSheet();
        frame->AddPeephole(detail, DrawFileBorder(10.0, 5.0, 30.0, 20.0), 1, 0.0, 0.0, 0.0);
    }

    static std::vector<KxDrawSheet*> All(KxDrawDoc& doc)
    {
        std::vector<KxDrawSheet*> sheets;
        for (int i = 0; i < doc.GetSheetCount(-1); ++i)
            sheets.push_back(doc.GetSheet(i));
        return sheets;
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};
} // namespace

// Three sheets written byte for byte as the golden file holds them, then read into a document that has a sheet of
// the same number already: names, types, sizes, parameters and the viewport link come back, the link to the newly
// loaded sheet.
TEST_F(KxDrawDocFileTest, ThreeSheetsGoldenFileAndReload)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    BuildThree(doc);
    std::vector<KxDrawSheet*> sheets = All(doc);
    const QString path = Path("drei.M");
    ASSERT_EQ(doc.SaveMetaFile(path, 4, &sheets, 0, 1, 0, 0, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(DrawFileBytes(path), DrawFileBytes(kxtest::DataPath(QStringLiteral("document/three_sheets.M"))));
    EXPECT_EQ(doc.GetSheetModifiedCount(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("drei.M")});

    KxDrawDoc back{KxCoreServices::Get()};
    const double old[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 10.0, 10.0};
    KxDrawSheet* older = back.StartSheet(old, 0, kSheetDrawing, QStringLiteral("Alt"), -1);
    older->AddToLine(1.0, 1.0, 0);
    older->AddToLine(2.0, 1.0, 1);
    back.EndSheet();
    older->SetNumber(3);
    ASSERT_EQ(back.LoadMetaFile(path, 0, feedback), 1);
    ASSERT_EQ(back.GetSheetCount(-1), 4);
    EXPECT_EQ(back.GetSheetIndex(), 3);
    EXPECT_EQ(back.GetSheetModifiedCount(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.GetSheetName(i + 1), doc.GetSheetName(i)) << i;
        EXPECT_EQ(back.GetSheetType(i + 1), doc.GetSheetType(i)) << i;
        const std::vector<double> written = DrawFileParams(doc, i);
        const std::vector<double> read = DrawFileParams(back, i + 1);
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(read[k], written[k], 1e-9) << i << " " << k;
    }
    ASSERT_EQ(back.GetSheet(2)->GetPeepholeCount(), 1);
    EXPECT_EQ(back.GetSheet(2)->GetPeephole(0)->GetChildSheet(), back.GetSheet(3));
    EXPECT_EQ(back.GetSheet(1)->GetPeepholeCount(), 0);
}

// Every sheet of the sample drawing loaded, saved and loaded again keeps its frame (origin, axes, size), its scales
// and its elements; both saves write the sample byte for byte.
TEST_F(KxDrawDocFileTest, SampleDrawingKeepsEverySheetsFrameScalesAndElements)
{
    const QString sample = SampleCopy();
    KxDrawDoc first{KxCoreServices::Get()};
    ASSERT_EQ(first.LoadMetaFile(sample, 0, feedback), 1);
    std::vector<KxDrawSheet*> sheets = All(first);
    ASSERT_EQ(sheets.size(), 3u);
    ASSERT_EQ(first.SaveMetaFile(Path("eins.M"), 4, &sheets, 0, 1, 0, 0, feedback), 1);
    EXPECT_EQ(DrawFileBytes(Path("eins.M")), DrawFileBytes(sample));

    KxDrawDoc second{KxCoreServices::Get()};
    ASSERT_EQ(second.LoadMetaFile(Path("eins.M"), 0, feedback), 1);
    ASSERT_EQ(second.GetSheetCount(-1), 3);
    // Images compare by file and colours: each load opens the relief anew under a key of its own.
    const int modes[4] = {1, 1, 1, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(first.GetSheetName(i).toStdString());
        EXPECT_EQ(second.GetSheetName(i), first.GetSheetName(i));
        EXPECT_EQ(second.GetSheetType(i), first.GetSheetType(i));
        EXPECT_EQ(DrawFileParams(second, i), DrawFileParams(first, i)) << "the frame to the last bit";
        double scales[2][2] = {};
        first.GetSheetScale(scales[0], i);
        second.GetSheetScale(scales[1], i);
        EXPECT_EQ(scales[1][0], scales[0][0]);
        EXPECT_EQ(scales[1][1], scales[0][1]);
        ASSERT_NE(first.GetSheet(i)->GetElements(), nullptr);
        EXPECT_EQ(KxDrawBase::IsEqual(second.GetSheet(i)->GetElements(), first.GetSheet(i)->GetElements(), modes, 0.0),
                  1);
    }
    sheets = All(second);
    ASSERT_EQ(second.SaveMetaFile(Path("zwei.M"), 4, &sheets, 0, 1, 0, 0, feedback), 1);
    EXPECT_EQ(DrawFileBytes(Path("zwei.M")), DrawFileBytes(sample));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// A drawing appended to a file: the copy keeps the first save in front, the load gives all sheets of both saves, and
// a viewport's child number names the latest loaded sheet of that number.
TEST_F(KxDrawDocFileTest, AppendedDrawingLinksToLatestSheetOfNumber)
{
    const QString path = Path("anhang.M");
    KxDrawDoc first{KxCoreServices::Get()};
    BuildThree(first);
    std::vector<KxDrawSheet*> firstSheets = All(first);
    ASSERT_EQ(first.SaveMetaFile(path, 4, &firstSheets, 0, 1, 0, 0, feedback), 1);
    const QByteArray firstBytes = DrawFileBytes(path);

    KxDrawDoc second{KxCoreServices::Get()};
    BuildThree(second);
    ASSERT_EQ(second.DeleteSheet(0), 1);
    std::vector<KxDrawSheet*> secondSheets = All(second);
    ASSERT_EQ(second.SaveMetaFile(path, 5, &secondSheets, 0, 1, 0, 0, feedback), 1);
    EXPECT_TRUE(DrawFileBytes(path).startsWith(firstBytes));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("anhang.M")});

    KxDrawDoc back{KxCoreServices::Get()};
    ASSERT_EQ(back.LoadMetaFile(path, 0, feedback), 1);
    ASSERT_EQ(back.GetSheetCount(-1), 5);
    const QStringList names = {QStringLiteral("Lageplan"), QStringLiteral("Rahmen"), QStringLiteral("Detail"),
                               QStringLiteral("Rahmen"), QStringLiteral("Detail")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(back.GetSheetName(i), names[i]) << i;
    // First save: the frame (number 2) shows number 3, which only the first save has. Second save: the frame
    // (number 1) shows number 2, the latest of which is its own detail.
    EXPECT_EQ(back.GetSheet(1)->GetPeephole(0)->GetChildSheet(), back.GetSheet(2));
    EXPECT_EQ(back.GetSheet(3)->GetPeephole(0)->GetChildSheet(), back.GetSheet(4));
}

// Old headers: shorter than 116 characters the identity parameters, shorter than 121 a plan frame "NAMENLOS".
TEST_F(KxDrawDocFileTest, OldHeadersLoad)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    ASSERT_EQ(doc.LoadMetaFile(kxtest::DataPath(QStringLiteral("document/old_headers.M")), 0, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    struct Expected
    {
        QString name;
        unsigned type;
        std::vector<double> params;
    } const expected[] = {
        {QStringLiteral("NAMENLOS"), kSheetPlanFrame, {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 42.0, 29.7}},
        {QStringLiteral("Alter Lageplan"), kSheetSitePlan, {4512300.0, 5401200.0, 0.2, 0.0, 0.0, 0.2, 60.0, 40.0}},
        {QStringLiteral("NAMENLOS"), kSheetPlanFrame, {100.0, 200.0, 0.5, 0.0, 0.0, 0.5, 30.0, 20.0}},
    };
    ASSERT_EQ(doc.GetSheetCount(-1), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.GetSheetName(i), expected[i].name) << i;
        EXPECT_EQ(doc.GetSheetType(i), expected[i].type) << i;
        const std::vector<double> params = DrawFileParams(doc, i);
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(params[k], expected[i].params[k], 1e-5) << i << " " << k;
        EXPECT_EQ(doc.GetSheet(i)->HasElements(0), 1) << i;
    }
}

// A header that cannot be read ends the load there: the sheets before it stay, the file and line are reported, and
// saving over the file asks first; "Nein" leaves the file as it is.
TEST_F(KxDrawDocFileTest, UnreadableHeaderReportedAndGuardsTheFile)
{
    const QString path = Path("kaputt.M");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("document/bad_header.M")), path));
    const QByteArray original = DrawFileBytes(path);
    KxDrawDoc doc{KxCoreServices::Get()};
    ASSERT_EQ(doc.LoadMetaFile(path, 0, feedback), 1);
    ASSERT_EQ(doc.GetSheetCount(-1), 1);
    EXPECT_EQ(doc.GetSheetName(0), QStringLiteral("Seite 1"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    const QString report = feedback.Questions()[0].question.Message();
    EXPECT_TRUE(report.contains(path) && report.contains(QStringLiteral("Zeile 5"))) << report.toStdString();

    std::vector<KxDrawSheet*> sheets = All(doc);
    feedback.AnswerNext(-2);
    EXPECT_EQ(doc.SaveMetaFile(path, 4, &sheets, 0, 1, 0, 0, feedback), 0);
    EXPECT_EQ(DrawFileBytes(path), original);
    ASSERT_EQ(feedback.Questions().size(), 2);

    feedback.AnswerNext(1);
    EXPECT_EQ(doc.SaveMetaFile(path, 4, &sheets, 0, 1, 0, 0, feedback), 1);
    EXPECT_EQ(DrawFileHeaderCount(DrawFileBytes(path)), 1);
    EXPECT_EQ(doc.SaveMetaFile(path, 4, &sheets, 0, 1, 0, 0, feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 3);
}

// Element lines before the first header belong to no sheet: the sheets load, the lost lines are reported with their
// first line, and a save over the file asks first.
TEST_F(KxDrawDocFileTest, ElementsBeforeFirstHeaderReported)
{
    const QString path = Path("ohnekopf.M");
    const QByteArray header = DrawFileBytes(kxtest::DataPath(QStringLiteral("document/bad_header.M"))).left(129);
    WriteDrawFileBytes(path, "c   X\r\np  0   1.00000   1.00000\r\np  1   2.00000   1.00000\r\n" + header + "e\r\n");
    KxDrawDoc doc{KxCoreServices::Get()};
    ASSERT_EQ(doc.LoadMetaFile(path, 0, feedback), 1);
    EXPECT_EQ(doc.GetSheetCount(-1), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Message().contains(QStringLiteral("Zeile 2")));
    std::vector<KxDrawSheet*> sheets = All(doc);
    feedback.AnswerNext(-2);
    EXPECT_EQ(doc.SaveMetaFile(path, 4, &sheets, 0, 1, 0, 0, feedback), 0);
    EXPECT_EQ(feedback.Questions().size(), 2);
}

// A drawing cut off inside its third plan (the sample's first 400 lines: the third plan's header is line 366, its
// end record is missing): what the file holds is loaded, the cut plan is reported with its line, and a save over
// the file asks first.
TEST_F(KxDrawDocFileTest, ATruncatedDrawingIsReportedWithTheLineOfTheCutPlan)
{
    const QString sample = SampleCopy();
    const QList<QByteArray> lines = DrawFileBytes(sample).split('\n');
    qsizetype third = 0;
    while (third < lines.size() && !lines[third].startsWith("b  3")) ++third;
    ASSERT_LT(third + 35, lines.size()) << "the sample's third plan has a body to cut";
    const QString path = Path("abgeschnitten.M");
    WriteDrawFileBytes(path, lines.mid(0, third + 35).join('\n') + '\n');
    KxDrawDoc doc{KxCoreServices::Get()};
    ASSERT_EQ(doc.LoadMetaFile(path, 0, feedback), 1);
    EXPECT_EQ(doc.GetSheetCount(-1), 3);
    ASSERT_EQ(feedback.Questions().size(), 1) << "the damage is told";
    const QString report = feedback.Questions()[0].question.Message();
    EXPECT_TRUE(report.contains(path) && report.contains(QStringLiteral("Zeile %1").arg(third + 1))) << report.toStdString();
    std::vector<KxDrawSheet*> sheets = All(doc);
    feedback.AnswerNext(-2);
    EXPECT_EQ(doc.SaveMetaFile(path, 4, &sheets, 0, 1, 0, 0, feedback), 0);
    EXPECT_EQ(feedback.Questions().size(), 2);
}

// Values that their fields cannot hold (a parameter of 15 digits, a 1000th sheet number): the save fails with a
// note, the file keeps its old content, no temporary file stays and the sheets stay changed. A scale of 1:1 gives up
// decimals and reads back equal; a view that does not fit is left out and the save goes on.
TEST_F(KxDrawDocFileTest, ValuesThatDoNotFitFailTheSave)
{
    struct Case
    {
        const char* what;
        double a;
        double viewFactor;
        int extraSheets;
        bool saved;
        bool viewRecord;
    } const cases[] = {
        {"parameter of 15 digits", 1e15, 1.0, 0, false, false},
        {"sheet number 1000", 0.2, 1.0, 997, false, false},
        {"scale 1:1", 100.0, 1.0, 0, true, true},
        {"view factor too wide", 0.2, 1e12, 0, true, false},
    };
    for (const Case& c : cases) {
        const QString path = Path("alt.M");
        WriteDrawFileBytes(path, "alter Inhalt\r\n");
        KxDrawDoc doc{KxCoreServices::Get()};
        BuildThree(doc);
        const double params[8] = {0.0, 0.0, c.a, 0.0, 0.0, c.a, 60.0, 40.0};
        KxDrawSheet* sheet = doc.StartSheet(params, 1, kSheetSitePlan, QStringLiteral("Plan"), 0);
        doc.EndSheet();
        sheet->SetFactors(c.viewFactor, 1.0);
        for (int i = 0; i < c.extraSheets; ++i) {
            KxDrawSheet* extra = doc.StartSheet(params, 1, kSheetDrawing, QStringLiteral("Blatt"), -1);
            extra->AddToLine(1.0, 1.0, 0);
            extra->AddToLine(2.0, 1.0, 1);
            doc.EndSheet();
        }
        const int count = doc.GetSheetCount(-1);
        std::vector<KxDrawSheet*> sheets = All(doc);
        KxRecordingFeedback notes;
        EXPECT_EQ(doc.SaveMetaFile(path, 4, &sheets, 0, 1, 0, 0, notes), c.saved ? 1 : 0) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.M")})
            << c.what;
        const QByteArray bytes = DrawFileBytes(path);
        if (!c.saved) {
            EXPECT_EQ(bytes, QByteArray("alter Inhalt\r\n")) << c.what;
            EXPECT_EQ(notes.Notes().size(), 1) << c.what;
            EXPECT_EQ(doc.GetSheetModifiedCount(), count) << c.what;
            continue;
        }
        EXPECT_EQ(bytes.contains("\r\nv"), c.viewRecord) << c.what;
        KxDrawDoc back{KxCoreServices::Get()};
        ASSERT_EQ(back.LoadMetaFile(path, 0, notes), 1) << c.what;
        ASSERT_EQ(back.GetSheetCount(-1), 3) << c.what;
        EXPECT_EQ(DrawFileParams(back, 0)[2], c.a) << c.what;
    }
}

// Saving a selection whose viewports need sheets outside it, or that other sheets show: "Ja" saves them as well,
// "Nein" the selection alone, "Abbrechen" nothing.
TEST_F(KxDrawDocFileTest, ViewportSheetsAskedFor)
{
    struct Case
    {
        int selected;
        std::int64_t answer;
        int result;
        int headers;
        QString listed;
    } const cases[] = {
        {1, 1, 1, 2, QStringLiteral("fehlen 1 Pläne, die benötigt werden, um Durchblicke zu füllen\n\n'Detail'")},
        {1, -2, 1, 1, QStringLiteral("'Detail'")},
        {1, -3, 0, 0, QStringLiteral("'Detail'")},
        {2, 1, 1, 2,
         QStringLiteral("und 1 Pläne, in denen die selektierten Pläne als Durchblicke gezeigt werden.\n\n"
                        "'Rahmen'")},
    };
    for (const Case& c : cases) {
        KxDrawDoc doc{KxCoreServices::Get()};
        BuildThree(doc);
        // The detail saved alone before: it keeps number 1 from that save.
        std::vector<KxDrawSheet*> detail = {doc.GetSheet(2)};
        KxRecordingFeedback without;
        without.SetDefaultAnswer(-2);
        ASSERT_EQ(doc.SaveMetaFile(Path("detail.M"), 4, &detail, 0, 0, 0, 0, without), 1);
        std::vector<KxDrawSheet*> sheets = {doc.GetSheet(c.selected)};
        const QString path = Path("auswahl.M");
        QFile::remove(path);
        KxRecordingFeedback answers;
        answers.AnswerNext(c.answer);
        EXPECT_EQ(doc.SaveMetaFile(path, 4, &sheets, 0, 0, 0, 0, answers), c.result) << c.answer;
        ASSERT_EQ(answers.Questions().size(), 1) << c.answer;
        EXPECT_TRUE(answers.Questions()[0].question.Message().contains(c.listed))
            << answers.Questions()[0].question.Message().toStdString();
        EXPECT_EQ(c.headers ? DrawFileHeaderCount(DrawFileBytes(path)) : 0, c.headers) << c.answer;
        EXPECT_EQ(QFile::exists(path), c.result == 1) << c.answer;
        if (c.headers != 1) continue;
        // The frame saved alone (number 1): its viewport names no sheet of the file, not the old number of the detail.
        KxDrawDoc back{KxCoreServices::Get()};
        ASSERT_EQ(back.LoadMetaFile(path, 0, feedback), 1);
        EXPECT_EQ(back.GetSheet(0)->GetPeephole(0)->GetChildSheet(), nullptr);
    }
}

// Layer lines enter the application's layer table, back-scene layers join the drawing settings; the layer lines of
// a file without a sheet block are not read.
TEST_F(KxDrawDocFileTest, BackSceneLayersRegistered)
{
    const QByteArray layers =
        "a   HINTERGRUND|0|1|2|1|1|1|0\r\na   HINTERGRUND_1|0|1|2|1|1|1|0\r\na   WEG|0|1|2|1|1|1|0\r\n";
    const QByteArray header = DrawFileBytes(kxtest::DataPath(QStringLiteral("document/bad_header.M"))).left(129);
    const QString path = Path("szenen.M");
    WriteDrawFileBytes(path, layers + header + "v  0\r\n");
    KxDrawDoc doc{KxCoreServices::Get()};
    ASSERT_EQ(doc.LoadMetaFile(path, 0, feedback), 0);
    EXPECT_TRUE(doc.GetData()->GetSceneLayers().empty());

    WriteDrawFileBytes(path, layers + header + "p  0   1.50000   2.25000\r\ne\r\n");
    ASSERT_EQ(doc.LoadMetaFile(path, 0, feedback), 1);
    QStringList names;
    for (const KxLayer* layer : doc.GetData()->GetSceneLayers())
        names << layer->GetName();
    EXPECT_EQ(names, QStringList({QStringLiteral("HINTERGRUND"), QStringLiteral("HINTERGRUND_1")}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// The backup: the first free number (a foreign ~TEMP1.M stays untouched), the drawing as the save writes it, locked
// against a second descriptor; written again only after a change; the other extension while SAVEMF is 1 (the old
// backup goes); deleted with the document.
TEST_F(KxDrawDocFileTest, BackupWrittenLockedAndDeleted)
{
    const QString foreign = Path("~TEMP1.M");
    WriteDrawFileBytes(foreign, "fremd\r\n");
    const QString second = Path("~TEMP2.M");
    {
        KxDrawDoc doc{KxCoreServices::Get()};
        doc.SetPathName(Path("plan.M"), false);
        BuildThree(doc);
        ASSERT_EQ(doc.SaveAuto(feedback), 1);
        ASSERT_EQ(doc.GetAutoPath(), second);
        EXPECT_TRUE(KxDrawBackupFile::IsLocked(second));
        KxFile exclusive;
        EXPECT_EQ(exclusive.Open(second, 0x400), 0);
        EXPECT_EQ(doc.GetSheetModifiedCount(), 3);
        EXPECT_EQ(DrawFileBytes(second), DrawFileBytes(kxtest::DataPath(QStringLiteral("document/three_sheets.M"))));

        struct stat before{};
        ASSERT_EQ(::stat(QFile::encodeName(second).constData(), &before), 0);
        ASSERT_EQ(doc.SaveAuto(feedback), 1);
        struct stat unchanged{};
        ASSERT_EQ(::stat(QFile::encodeName(second).constData(), &unchanged), 0);
        EXPECT_EQ(unchanged.st_ino, before.st_ino);

        doc.GetSheet(0)->SetModified(1);
        ASSERT_EQ(doc.SaveAuto(feedback), 1);
        struct stat rewritten{};
        ASSERT_EQ(::stat(QFile::encodeName(second).constData(), &rewritten), 0);
        EXPECT_NE(rewritten.st_ino, before.st_ino);
        EXPECT_TRUE(KxDrawBackupFile::IsLocked(second));

        KxCoreServices::Get().SetSetting(1, 36);
        ASSERT_EQ(doc.DeleteSheet(0), 1);
        const int saved = doc.SaveAuto(feedback);
        KxCoreServices::Get().SetSetting(0, 36);
        ASSERT_EQ(saved, 1);
        EXPECT_EQ(doc.GetAutoPath(), Path("~TEMP2.MF"));
        EXPECT_FALSE(QFile::exists(second));
        EXPECT_EQ(DrawFileHeaderCount(DrawFileBytes(doc.GetAutoPath())), 2);
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("~TEMP1.M")});
    EXPECT_EQ(DrawFileBytes(foreign), QByteArray("fremd\r\n"));
}

// A backup that cannot be written answers 0 and stays due.
TEST_F(KxDrawDocFileTest, FailedBackupStaysDue)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    doc.SetPathName(Path("fehlt/plan.M"), false);
    BuildThree(doc);
    EXPECT_EQ(doc.SaveAuto(feedback), 0);
    EXPECT_EQ(doc.IsChangedSinceBackup(), 1);
    EXPECT_TRUE(doc.GetAutoPath().isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("fehlt")));
    EXPECT_EQ(doc.SaveAuto(feedback), 1);
    EXPECT_EQ(doc.IsChangedSinceBackup(), 0);
}

// Header lines of both forms, with the fields cut short that old files leave out, and lines that cannot be read.
TEST(KxDrawFileRecordsTest, ReadHeaderTable)
{
    const QString fullNew = QStringLiteral("b 12  60.00001  40.00001       4  4512300.0000  5401200.0000 0.19000000000 "
                                           "0.06250000000-0.06250000000 0.19000000000    Rahmen Nord");
    const QString oldParams = QStringLiteral("B  3  30.00  20.00                    100.0000      200.0000 "
                                             "0.50000000000 0.00000000000 0.00000000000 0.50000000000");
    struct Case
    {
        QString line;
        bool ok;
        int number;
        double width;
        unsigned type;
        double a;
        double c;
        QString name;
    } const cases[] = {
        {fullNew, true, 12, 60.00001, 4, 0.19, -0.0625, QStringLiteral("Rahmen Nord")},
        {fullNew.left(116), true, 12, 60.00001, 4, 0.19, -0.0625, QString()},
        {fullNew.left(115), false, 0, 0, 0, 0, 0, QString()},
        {QString(fullNew).replace(7, 1, u'x'), false, 0, 0, 0, 0, 0, QString()},
        {QStringLiteral("B  1  42.00  29.70"), true, 1, 42.0, 4, 1.0, 0.0, QStringLiteral("NAMENLOS")},
        {oldParams, true, 3, 30.0, 4, 0.5, 0.0, QStringLiteral("NAMENLOS")},
        {oldParams + QStringLiteral("  0 Alt"), true, 3, 30.0, 0, 0.5, 0.0, QStringLiteral("Alt")},
        {QStringLiteral("B  1  42.00"), false, 0, 0, 0, 0, 0, QString()},
        {QStringLiteral("p  0   1.50000   2.25000"), false, 0, 0, 0, 0, 0, QString()},
    };
    for (const Case& c : cases) {
        KxDrawFileRecords::Header header;
        ASSERT_EQ(KxDrawFileRecords::ReadHeader(c.line, QStringLiteral("NAMENLOS"), header), c.ok)
            << c.line.toStdString();
        if (!c.ok) continue;
        EXPECT_EQ(header.number, c.number) << c.line.toStdString();
        EXPECT_DOUBLE_EQ(header.params[6], c.width) << c.line.toStdString();
        EXPECT_EQ(header.type, c.type) << c.line.toStdString();
        EXPECT_DOUBLE_EQ(header.params[2], c.a) << c.line.toStdString();
        EXPECT_DOUBLE_EQ(header.params[4], c.c) << c.line.toStdString();
        EXPECT_EQ(header.name, c.name) << c.line.toStdString();
    }
}

// Blocks run from header to header; a block without element letters is no sheet, layer lines are collected
// wherever they stand, element lines before the first header make no block.
TEST(KxDrawFileRecordsTest, ScanFindsSheetBlocks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.M"));
    WriteDrawFileBytes(path, "a   EINS|0|1|0|1||0|0\r\np  0 1 1\r\nb  1\r\nv  0\r\nb  2\r\nc   EINS\r\ns 1\r\n"
                             "a   ZWEI|0|1|0|1||0|0\r\nb  3\r\ne\r\n");
    KxFile file;
    ASSERT_EQ(file.Open(path, 1), 1);
    const KxDrawFileRecords::Scan scan = KxDrawFileRecords::ScanFile(file, 0);
    ASSERT_EQ(scan.blocks.size(), 2u);
    EXPECT_EQ(scan.blocks[0].first, 5);
    EXPECT_EQ(scan.blocks[0].last, 8);
    EXPECT_EQ(scan.blocks[1].first, 9);
    EXPECT_EQ(scan.blocks[1].last, 10);
    EXPECT_FALSE(scan.blocks[0].ended) << "no end record before the next header";
    EXPECT_TRUE(scan.blocks[1].ended);
    EXPECT_EQ(scan.layerDefinitions,
              QStringList({QStringLiteral("EINS|0|1|0|1||0|0"), QStringLiteral("ZWEI|0|1|0|1||0|0")}));
    EXPECT_EQ(scan.strayLine, 2);
    EXPECT_EQ(scan.lineCount, 10);
}

// While the lock is held, neither a second descriptor of this process nor another process can lock the backup, and
// the suite's exclusive open fails; a replacement keeps the lock on the new file, a failed one the old file.
TEST(KxDrawBackupFileTest, LockHeldAcrossReplacement)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("~TEMP1.M"));
    const QString temp1 = dir.filePath(QStringLiteral("new1"));
    const QString temp2 = dir.filePath(QStringLiteral("new2"));
    WriteDrawFileBytes(temp1, "eins\r\n");
    WriteDrawFileBytes(temp2, "zwei\r\n");
    KxDrawBackupFile lock;
    EXPECT_FALSE(KxDrawBackupFile::IsLocked(path));
    ASSERT_TRUE(lock.Replace(temp1, path));
    EXPECT_TRUE(KxDrawBackupFile::IsLocked(path));
    ASSERT_TRUE(lock.Replace(temp2, path));
    EXPECT_EQ(DrawFileBytes(path), QByteArray("zwei\r\n"));
    EXPECT_FALSE(QFile::exists(temp2));
    EXPECT_TRUE(KxDrawBackupFile::IsLocked(path));
    KxFile exclusive;
    EXPECT_EQ(exclusive.Open(path, 0 | 0x400), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_FALSE(lock.Replace(dir.filePath(QStringLiteral("missing")), path));
    EXPECT_TRUE(KxDrawBackupFile::IsLocked(path));
    lock.Delete();
    EXPECT_FALSE(QFile::exists(path));
}

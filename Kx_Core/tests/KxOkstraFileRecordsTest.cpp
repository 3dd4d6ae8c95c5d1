// KxOkstraFile as a coordinate file over the class library's double: made by the registry for types 55 and 87,
// refused without the library, the records of a read data set (points, then lines with their vertices and arcs,
// gaps in the names of lines not taken, areas closed), the records collected for writing and offered to the save
// decision, a written data set read back, and the cancels of the progress.

#include "okstra/KxOkstraFile.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraLoadDecision.h"
#include "okstra/KxOkstraSaveDecision.h"
#include "okstra/OklabiAnyType.h"
#include "okstra/OklabiFachobjekt.h"
#include "drawing/KxPolyVertex.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxTestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
/// One record as Read hands it out.
struct OkstraRecord
{
    QString name;
    // In these tests a point stored with a height reads as 7, one without a height as 3 and an arc
    // as 1. A header is recognised by the kHeaderRecord bit.
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    QString code;
};

// Record numbers start at 1 and the end is known only by Read returning a negative value, so the
// loop has no count to check against. The order of the result is the order in which Read numbers
// the records.
std::vector<OkstraRecord> OkstraRecordsOf(KxStdFile& file)
{
    std::vector<OkstraRecord> records;
    for (std::int64_t n = 1;; ++n) {
        // One unit longer than a name and zero-filled on each pass, so that fromUtf16 finds a
        // terminator even behind a name of full length. The padding blanks are trimmed off
        // afterwards.
        char16_t name[KxStdFile::kNameLength + 1] = {};
        OkstraRecord record;
        tag_OBJINFO info;
        if (file.Read(name, &record.validity, n, &record.x, &record.y, &record.z, &info, nullptr) < 0) break;
        record.name = QString::fromUtf16(name).trimmed();
        // A record without an object type gives an empty code instead of a null access; the type
        // 55 test relies on this for its point "2".
        record.code = info.pObjType ? info.pObjType->GetCode() : QString();
        records.push_back(record);
    }
    return records;
}

/// "name" of a header, "name x y" of a point, "arc r large" of an arc.
QStringList OkstraRecordsShort(const std::vector<OkstraRecord>& records)
{
    QStringList out;
    for (const OkstraRecord& r : records) {
        // The header is tested as a bit and the arc by equality, because the values 3 and 7 of
        // points contain bit 1 as well. Numbers go through arg() with its default of six
        // significant digits, so this short form suits only small coordinates; the tests with
        // coordinates in the millions compare the doubles themselves.
        if (r.validity & KxStdFile::kHeaderRecord)
            out << QStringLiteral("[%1]").arg(r.name);
        else if (r.validity == 1)
            out << QStringLiteral("arc %1 %2").arg(r.x, 0, 'f', 3).arg(r.y);
        else
            out << QStringLiteral("%1 %2 %3").arg(r.name).arg(r.x).arg(r.y);
    }
    return out;
}

// Only the position is set here. A test that needs an arc sets the bulge afterwards on the vertex
// where the arc begins.
std::vector<tagPOLYVERTEX> OkstraRecordsVertices(std::initializer_list<std::pair<double, double>> xy)
{
    std::vector<tagPOLYVERTEX> vertices;
    for (const auto& [x, y] : xy) {
        tagPOLYVERTEX v;
        v.x = x;
        v.y = y;
        vertices.push_back(v);
    }
    return vertices;
}

// Sets up what the tests of a present library share. The files under test are locals of the test
// bodies and are given pointers to `feedback` and `types`, so they are gone before these members
// are destroyed.
class KxOkstraFileRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Has to come before the list is written: QFile creates no directories, so the folder "fb"
        // must already exist when the list is opened. The two names match the schema versions 2.17
        // and 1.14 used by the tests.
        ASSERT_TRUE(library.UseFolders(folder.path(), {"2017", "1014"}));
        // The number in the name is the list version as major * 100 + minor, so 2.17 gives 217.
        // The file is closed, and with that flushed, when `list` goes out of scope at the end of
        // SetUp.
        QFile list(folder.filePath(QStringLiteral("fb/fb-Alle-217.csv")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // Only GP and STR have a row. The meanings XX, ST2 and FL of PlanContent are not in the
        // list.
        list.write("GP;Grenzpunkt;Punkt\nSTR;Straßenachse;Linie\n");
        // A static call that acts on the class and not on one file, so it is repeated before each
        // test to keep a setting from carrying over.
        KxOkstraFile::SetEnvironment({});
    }

    /// An input of the version naming the list "Alle" 2.17, its data set filled by `fill` (main version given).
    QString Input(const QString& name, int major, int minor, std::function<void(Oklabi::Datenbestand&, int)> fill)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // These bytes only make the path exist; the objects come from `fill` through the library
        // double.
        file.write("<okstra/>");
        // `fill` and `major` are captured by copy because the stored callback is used after this
        // function has returned.
        library.AddInput(path, Oklabi::Version(major, minor), Oklabi::FblVersion(2, 17, QStringLiteral("Alle")))
            .fill = [fill, major](KxOklabiDoubleData& data) { fill(data, major); };
        return path;
    }

    /// Two points "1" (GP) and "2" (XX), a terrain-model point, three lines (meanings STR, ST2, STR) and an area
    /// stored as an open ring.
    static void PlanContent(Oklabi::Datenbestand& data, int major)
    {
        // The number after the meaning is the validity: 7 stores the height 5, while the 3 of the
        // next point means that its z of 0 is no height. The last argument marks a terrain-model
        // point, as for "D", which must not turn up among the records read.
        KxOkstra::CreatePointObject(&data, major, QStringLiteral("1"), QStringLiteral("GP"), 7, 100, 200, 5, false);
        KxOkstra::CreatePointObject(&data, major, QStringLiteral("2"), QStringLiteral("XX"), 3, 110, 200, 0, false);
        KxOkstra::CreatePointObject(&data, major, QStringLiteral("D"), QStringLiteral("GP"), 7, 1, 1, 1, true);
        // ST2 stands in the middle so that leaving it out shows as a gap between two lines that
        // stay. With y = 10 * k the third line lies at y = 20, which tells it from the first
        // although both have the meaning STR.
        const char* meanings[] = {"STR", "ST2", "STR"};
        for (int k = 0; k < 3; ++k)
            AddLine(data, major, meanings[k], OkstraRecordsVertices({{0, 10.0 * k}, {50, 10.0 * k}}), false);
        // The last vertex (20,20) differs from the first, so a fourth vertex at (0,0) in the
        // result can only come from closing the ring on reading.
        AddLine(data, major, "FL", OkstraRecordsVertices({{0, 0}, {20, 0}, {20, 20}}), true);
    }

    // Stores the same vertices in the form the main version needs, so that one content can serve
    // both. `major` must be that of the data set which receives the object.
    static void AddLine(Oklabi::Datenbestand& data, int major, const char* meaning,
                        const std::vector<tagPOLYVERTEX>& vertices, bool area)
    {
        Oklabi::Fachobjekt* object = KxOkstra::CreateFachobjekt(
            &data, area ? QStringLiteral("allgemeines_Flaechenobjekt") : QStringLiteral("allgemeines_Linienobjekt"));
        // The meaning set here is the key under which the load decision offers the object in its
        // code maps, such as "ST2" in GetCodeLines().
        KxOkstra::SetString(object, QStringLiteral("fachliche_Bedeutung"), QString::fromLatin1(meaning));
        if (major >= 2) {
            // From main version 2 on the geometry is a value held in an attribute of the object
            // itself.
            object->Setze(area ? QStringLiteral("Flaechengeometrie") : QStringLiteral("Liniengeometrie"),
                          Oklabi::AnyType::Erzeuge(area ? KxOkstra::CreateAreaObject_2(vertices)
                                                        : KxOkstra::CreateLineObject_2(vertices)));
        } else if (area) {
            // Below version 2 the geometry consists of objects of its own in the data set. The
            // area call gets the owning object and needs no further step here, while the line is
            // created first and then linked through its relation.
            KxOkstra::CreateAreaObject(&data, object, vertices);
        } else {
            KxOkstra::AddObjekt(object, QStringLiteral("dargestellt_von_Linie"),
                                KxOkstra::CreateLineObject(&data, vertices));
        }
    }

    /// The decisions confirmed, `edit` run on the file first.
    void Confirm(std::function<void(KxOkstraFile&)> edit = {})
    {
        // `edit` is captured by copy because the handler stays in `feedback` after this call. One
        // handler serves both directions: the casts tell loading from saving, and a decision of
        // another kind is simply answered with true.
        feedback.DecideWith([edit](KxDecision& decision) {
            if (auto* load = dynamic_cast<KxOkstraLoadDecision*>(&decision)) {
                // Runs on the file that asks, while its decision is still open, so changes to code
                // maps or versions take effect for the load or save that follows.
                if (edit) edit(load->GetFile());
                load->accepted = true;
            }
            if (auto* save = dynamic_cast<KxOkstraSaveDecision*>(&decision)) {
                if (edit) edit(save->GetFile());
                save->accepted = true;
            }
            return true;
        });
    }

    // Declared first and so destroyed last: the directory is removed only after the library double
    // that was pointed at it.
    QTemporaryDir folder;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
    // Shared by the files of one test, so a type that is added while one file loads or writes is
    // still there for the next.
    KxObjectTypes types;
};

// Both type numbers lead to the same class and the same reported type; what tells them apart here
// is whether lines are loaded.
TEST_F(KxOkstraFileRecordsTest, TheRegistryMakesTheFileForTypes55And87)
{
    KxStdType* registry = KxCoreServices::Get().GetStdType();
    ASSERT_NE(registry, nullptr);
    for (unsigned type : {55u, 87u}) {
        std::unique_ptr<KxStdFile> made =
            registry->CreateStdFile(folder.filePath(QStringLiteral("a.xml")), type, nullptr, type == 87, feedback);
        // The cast only looks at the object; `made` keeps the ownership.
        auto* file = dynamic_cast<KxOkstraFile*>(made.get());
        ASSERT_NE(file, nullptr) << type;
        EXPECT_EQ(file->GetType(), 55) << "both report type 55";
        EXPECT_EQ(file->LoadsLines(), type == 87);
        EXPECT_FALSE(file->LoadsTexts() || file->LoadsTrees() || file->LoadsSlopes());
        EXPECT_EQ(file->CanBatch(), 0);
        EXPECT_EQ(file->HasLoadDialog(), 1);
        EXPECT_EQ(file->HasSaveDialog(), 1);
    }
    // "a.xml" does not exist in this test, so making the object must not complain about the path.
    // That is left to Open.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// A plain TEST without the fixture: no KxOklabiDouble is constructed, and that is what makes the
// library missing here.
TEST(KxOkstraFileRecordsWithoutLibraryTest, OpenRefusesAtOnceWithTheMissingLibraryText)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<okstra/>");
    // Closed by hand so that the content is on disk before the write modes are tried on this path
    // and the bytes are compared at the end.
    file.close();
    // Mode 1 reads and modes 4 and 5 write. The direction selects both the text number and the
    // closing sentence of the message.
    const struct
    {
        int mode;
        unsigned message;
        const char* tail;
    } cases[] = {{1, 8003, "Das Einlesen der Datei %1 wird abgebrochen."},
                 {4, 8004, "Das Schreiben auf Datei %1 wird abgebrochen."},
                 {5, 8004, "Das Schreiben auf Datei %1 wird abgebrochen."}};
    for (const auto& c : cases) {
        // Fresh for each mode, so that exactly one question can be expected each time.
        KxRecordingFeedback feedback;
        KxOkstraFile okstra(true, false, false, false, &feedback);
        EXPECT_EQ(okstra.Open(path, c.mode), 0) << c.mode;
        ASSERT_EQ(feedback.Questions().size(), 1) << c.mode;
        EXPECT_EQ(feedback.Questions()[0].question.textId, c.message);
        // The message is put together from the prefix, the library text, an empty line and the
        // sentence with the path.
        EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Ausnahme in KxOkstraFile: ") +
                                              KxOkstraFile::LibraryMissingText() + QStringLiteral("\n\n") +
                                              QString::fromLatin1(c.tail).arg(path));
        EXPECT_TRUE(feedback.Decisions().isEmpty()) << "no dialog";
    }
    // Modes 4 and 5 were tried on this existing file, so a refusal after truncating it would show
    // here.
    QFile unchanged(path);
    ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
    EXPECT_EQ(unchanged.readAll(), QByteArray("<okstra/>"));
}

TEST_F(KxOkstraFileRecordsTest, Type55ReadsThePlanPointsOnlyUnderTheChosenCodes)
{
    for (int major : {1, 2}) {
        const QString path =
            Input(QStringLiteral("p%1.xml").arg(major), major, major == 1 ? 14 : 17, &KxOkstraFileRecordsTest::PlanContent);
        // An entry is the pair of chosen code and whether the meaning is taken. Only GP is
        // changed; XX keeps what the file proposed and is still read, but without a code.
        Confirm([](KxOkstraFile& file) { (*file.GetCodePoints())[QStringLiteral("GP")] = {QStringLiteral("GRZ"), true}; });
        // The first argument is off, as for type 55, so the lines and the area of the same content
        // must yield no records.
        KxOkstraFile file(false, false, false, false, &feedback, &types);
        ASSERT_EQ(file.Open(path, 1), 1) << major;
        const std::vector<OkstraRecord> records = OkstraRecordsOf(file);
        EXPECT_EQ(OkstraRecordsShort(records), (QStringList{"1 100 200", "2 110 200"})) << major;
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].validity, 7u);
        EXPECT_EQ(records[0].z, 5.0);
        EXPECT_EQ(records[1].validity, 3u) << "no height where none was stored";
        EXPECT_EQ(records[0].code, QStringLiteral("GRZ"));
        EXPECT_EQ(records[1].code, QString()) << "a meaning the dialog left without a code gets none";
        EXPECT_NE(types.GetObjectType(QStringLiteral("GRZ"), 0, 1), nullptr) << "the chosen code became a type";
    }
    // One load decision per main version, and no further one.
    EXPECT_EQ(feedback.Decisions(), (QStringList{"8000: Lade OKSTRA-Daten", "8000: Lade OKSTRA-Daten"}));
}

TEST_F(KxOkstraFileRecordsTest, Type87ReadsLinesAfterThePointsWithGapsForLinesNotTakenAndAreasClosed)
{
    for (int major : {1, 2}) {
        const QString path =
            Input(QStringLiteral("l%1.xml").arg(major), major, major == 1 ? 14 : 17, &KxOkstraFileRecordsTest::PlanContent);
        // Only the flag is switched off and the code stays. Both STR lines remain, and the skipped
        // line keeps its number: LI_0001 is followed by LI_0003.
        Confirm([](KxOkstraFile& file) { (*file.GetCodeLines())[QStringLiteral("ST2")].second = false; });
        KxOkstraFile file(true, false, false, false, &feedback, &types);
        ASSERT_EQ(file.Open(path, 1), 1) << major;
        // A vertex on a position that already has a name takes over that name. The area begins at
        // (0,0), where the first line begins, so it starts and closes with LI_0001-000. The index
        // goes on counting all the same, which makes its second vertex FL_0001-001.
        EXPECT_EQ(OkstraRecordsShort(OkstraRecordsOf(file)),
                  (QStringList{"1 100 200", "2 110 200", "[LI_0001]", "LI_0001-000 0 0", "LI_0001-001 50 0",
                               "[LI_0003]", "LI_0003-000 0 20", "LI_0003-001 50 20", "[FL_0001]",
                               "LI_0001-000 0 0", "FL_0001-001 20 0", "FL_0001-002 20 20", "LI_0001-000 0 0"}))
            << major;
        // Areas are kept in the same list behind the lines: two lines taken and one area make
        // three, with the area at index 2.
        ASSERT_EQ(file.GetLines().size(), 3u);
        EXPECT_TRUE(file.GetLines()[2].IsClosed()) << "the open ring comes back closed";
    }
}

TEST_F(KxOkstraFileRecordsTest, ArcsOfALineReadAsArcRecordsWithTheirRadiusAndSize)
{
    // A half circle of radius 5 to the right, then a three-quarter arc: (0,0)-(10,0) bulge -1 and (10,0)-(10,10)
    // bulge tan(270° / 4); the radii as the line over the store keeps them.
    const QString path = Input(QStringLiteral("arc.xml"), 2, 17, [](Oklabi::Datenbestand& data, int major) {
        std::vector<tagPOLYVERTEX> vertices = OkstraRecordsVertices({{0, 0}, {10, 0}, {10, 10}});
        // The bulge belongs to the segment that starts at its vertex and is the tangent of a
        // quarter of the arc's angle. 0.5 gives 4 * atan(0.5), about 106 degrees, hence the size
        // flag 0 below; the sign sets the side.
        vertices[0].bulge = -0.5;
        // A quarter of 270 degrees is 67.5, and its tangent is about 2.414. A bulge above 1 in
        // size means more than a half circle, hence the size flag 1 below.
        vertices[1].bulge = std::tan(270.0 * M_PI / 180.0 / 4.0);
        AddLine(data, major, "STR", vertices, false);
    });
    Confirm();
    KxOkstraFile file(true, false, false, false, &feedback, &types);
    ASSERT_EQ(file.Open(path, 1), 1);
    const std::vector<OkstraRecord> records = OkstraRecordsOf(file);
    // Header, vertex, arc, vertex, arc, vertex: the arcs therefore sit at indexes 2 and 4, each
    // between the two vertices it joins.
    ASSERT_EQ(records.size(), 6u) << OkstraRecordsShort(records).join(u',').toStdString();
    ASSERT_EQ(file.GetLines().size(), 1u);
    const KxOkstraLine& line = file.GetLines()[0];
    ASSERT_EQ(line.m_ArcValues.size(), 2u);
    // numpy: chord 10, bulge 0.5 gives r = c (1 + b^2) / (4 b) = 6.25; chord 10 over 270 degrees r = 10 / (2 sin 135°).
    EXPECT_NEAR(std::fabs(line.m_ArcValues[0]), 6.25, 1e-9);
    EXPECT_NEAR(std::fabs(line.m_ArcValues[1]), 7.0710678118654755, 1e-9);
    EXPECT_EQ(records[2].validity, 1u);
    // Compared with the sign, unlike the radii above: the record must hand out the stored value
    // unchanged.
    EXPECT_EQ(records[2].x, line.m_ArcValues[0]);
    EXPECT_EQ(records[2].y, 0.0) << "the first arc spans less than a half circle";
    EXPECT_EQ(records[4].validity, 1u);
    EXPECT_EQ(records[4].y, 1.0) << "the second spans more";
    EXPECT_TRUE(records[2].name.isEmpty());
}

TEST_F(KxOkstraFileRecordsTest, WrittenRecordsAreCollectedAsPointsLinesAndAreasForTheSaveDecision)
{
    // Turns a code into the type information that Write takes, using the fixture's `types`, the
    // same object the file is given.
    const auto info = [this](const char* code) {
        tag_OBJINFO i;
        types.ObjInfoFromString(QString::fromLatin1(code), &i, 0, 1);
        return i;
    };
    struct Rec
    {
        const char* name;
        std::uint32_t validity;
        double x, y;
        const char* code;
    };
    // LEER is followed at once by the next header and so has no entries. L1 returns to V1 after
    // two arcs, whose radius stands in x and whose size stands in y. L2 also returns to its start,
    // but with only three entries.
    const Rec records[] = {
        {"P1", 7, 0, 0, "GP"},      {"LEER", 0x20, 0, 0, "A"},  {"L1", 0x20, 0, 0, "STR"}, {"V1", 3, 0, 0, "STR"},
        {"", 1, 7.5, 0.7, ""},      {"V2", 3, 10, 0, "STR"},    {"", 1, -4, 0.5, ""},      {"V3", 3, 10, 10, "STR"},
        {"V1", 3, 0, 0, "STR"},     {"L2", 0x20, 0, 0, "ZAUN"}, {"W1", 3, 50, 0, "ZAUN"},  {"W2", 3, 60, 0, "ZAUN"},
        {"W1", 3, 50, 0, "ZAUN"},
    };
    KxOkstraFile file(true, false, false, false, &feedback, &types);
    ASSERT_EQ(file.Open(folder.filePath(QStringLiteral("aus.xml")), 4), 1);
    for (const Rec& r : records) {
        char16_t name[KxStdFile::kNameLength + 1] = {};
        const QString text = QString::fromLatin1(r.name).leftJustified(KxStdFile::kNameLength);
        // Exactly kNameLength units can be copied because the text was padded to that length; the
        // extra unit of the buffer stays zero as terminator.
        std::copy_n(text.utf16(), KxStdFile::kNameLength, name);
        const tag_OBJINFO i = info(r.code);
        EXPECT_EQ(file.Write(name, r.x, r.y, 0, r.validity, &i, nullptr), 1);
    }
    // Filled inside the handler by copying, since the counts are looked at while the save decision
    // is open and checked only after Close.
    KxOkstraCountMap points, lines, areas;
    feedback.DecideWith([&](KxDecision& decision) {
        auto* save = dynamic_cast<KxOkstraSaveDecision*>(&decision);
        if (!save) return false;
        points = *save->GetFile().GetPointCount();
        lines = *save->GetFile().GetLineCount();
        areas = *save->GetFile().GetAreaCount();
        // Answering false cancels the save, which is why Close returns 0 and no file appears.
        return false;
    });
    EXPECT_EQ(file.Close(), 0) << "the save dialog cancelled";
    EXPECT_EQ(feedback.Decisions(), QStringList{"8020: Speichere OKSTRA-Daten"});
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("aus.xml"))));

    ASSERT_EQ(file.GetLines().size(), 2u) << "the header without entries is dropped";
    const KxOkstraLine& first = file.GetLines()[0];
    EXPECT_EQ(first.m_LineName, QStringLiteral("L1"));
    EXPECT_EQ(first.m_Code, QStringLiteral("STR"));
    // Traced: V1 gives 1, the arc with 0.7 gives -2, V2 gives 2, the arc with 0.5 gives -1, V3
    // gives 3, and the repeated V1 gives 1 again. Negative entries are arcs, and their radii stand
    // apart in m_ArcValues in the same order.
    EXPECT_EQ(first.m_Entries, (std::vector<std::int64_t>{1, -2, 2, -1, 3, 1})) << "y 0.7 a long arc, 0.5 a short one";
    EXPECT_EQ(first.m_ArcValues, (std::vector<double>{7.5, -4}));
    EXPECT_EQ(file.GetLines()[1].m_Entries.size(), 3u);
    // A repeated vertex counts once: V1, V2 and V3 make three for STR, W1 and W2 make two for
    // ZAUN.
    EXPECT_EQ(points, (KxOkstraCountMap{{"GP", 1}, {"STR", 3}, {"ZAUN", 2}})) << "vertices are points too";
    EXPECT_EQ(lines, (KxOkstraCountMap{{"STR", 1}, {"ZAUN", 1}}));
    // The closed line L1 is counted as a line and as an area at the same time.
    EXPECT_EQ(areas, (KxOkstraCountMap{{"STR", 1}})) << "three entries make no area";
}

TEST_F(KxOkstraFileRecordsTest, ADataSetWrittenFromRecordsReadsBackWithNamesPositionsAndMappedCodes)
{
    for (int major : {1, 2}) {
        const QString path = folder.filePath(QStringLiteral("rund%1.xml").arg(major));
        Confirm([major](KxOkstraFile& file) {
            // The maps are keyed the other way round in the two directions: on reading a meaning
            // is the key and a code is chosen, on writing a code is the key and a meaning is
            // chosen. The two assignments must mirror each other, GP to Grenzpunkt and back, or
            // the codes would not return.
            if (file.IsReading()) {
                for (auto* codes : {file.GetCodePoints(), file.GetCodeLines(), file.GetCodeAreas()})
                    for (auto& [meaning, choice] : *codes) choice.first = meaning == "Grenzpunkt" ? "GP" : "STR";
                return;
            }
            file.SetSchemaVersion(major == 1 ? QStringLiteral("1.014") : QStringLiteral("2.017"));
            file.SetFblVersion(2, 17, QStringLiteral("Alle"));
            for (auto* codes : {file.GetCodePoints(), file.GetCodeLines(), file.GetCodeAreas()})
                for (auto& [code, choice] : *codes) choice.first = code == "GP" ? "Grenzpunkt" : "Achse";
        });
        {
            // Lives in a block of its own, so the writing file is closed and destroyed before the
            // path is opened for reading.
            KxOkstraFile out(true, false, false, false, &feedback, &types);
            ASSERT_EQ(out.Open(path, 4), 1);
            tag_OBJINFO gp, str;
            types.ObjInfoFromString(QStringLiteral("GP"), &gp, 0, 1);
            types.ObjInfoFromString(QStringLiteral("STR"), &str, 0, 1);
            const auto write = [&](const char* name, double x, double y, double z, std::uint32_t v, const tag_OBJINFO& i) {
                // The padded text must stay alive until Write returns, as the pointer handed over
                // points into it.
                const QString text = QString::fromLatin1(name).leftJustified(KxStdFile::kNameLength);
                out.Write(reinterpret_cast<const char16_t*>(text.utf16()), x, y, z, v, &i, nullptr);
            };
            write("100", 4587246.118, 5820109.553, 44.092, 7, gp);
            write("L1", 0, 0, 0, 0x20, str);
            // The ring A, B, C, A is saved both as a line and as an area, so its vertices appear
            // twice when read back. They keep their own names, while the line name L1 is replaced
            // by the generated LI_0001 and FL_0001.
            write("A", 4587200.25, 5820100.5, 0, 3, str);
            write("B", 4587210.75, 5820100.5, 0, 3, str);
            write("C", 4587210.75, 5820110.125, 0, 3, str);
            write("A", 4587200.25, 5820100.5, 0, 3, str);
            ASSERT_EQ(out.Close(), 1) << major;
        }
        ASSERT_TRUE(QFile::exists(path));
        KxOkstraFile in(true, false, false, false, &feedback, &types);
        ASSERT_EQ(in.Open(path, 1), 1) << major << feedback.Messages().join(u'|').toStdString();
        const std::vector<OkstraRecord> records = OkstraRecordsOf(in);
        QStringList names;
        for (const OkstraRecord& r : records) names << r.name + QLatin1Char(' ') + r.code;
        EXPECT_EQ(names, (QStringList{"100 GP", "LI_0001 STR", "A STR", "B STR", "C STR", "A STR", "FL_0001 STR",
                                      "A STR", "B STR", "C STR", "A STR"}))
            << major;
        // One point, then a header and four vertices for the line and the same again for the area:
        // 1 + 5 + 5.
        ASSERT_EQ(records.size(), 11u);
        // Neighbouring doubles of this size lie about 9.3e-10 apart, so the tolerance leaves room
        // for roughly one step of rounding.
        EXPECT_NEAR(records[0].x, 4587246.118, 1e-9);
        EXPECT_NEAR(records[0].y, 5820109.553, 1e-9);
        // From main version 2 on the library keeps heights as floats.
        EXPECT_NEAR(records[0].z, 44.092, major == 1 ? 1e-9 : 1e-5);
        EXPECT_NEAR(records[4].x, 4587210.75, 1e-9);
        EXPECT_NEAR(records[4].y, 5820110.125, 1e-9);
        // The vertices were written with 3 and z = 0; the zero must not come back as a height.
        EXPECT_EQ(records[2].validity, 3u);
    }
}

TEST_F(KxOkstraFileRecordsTest, ACancelWhileLoadingOrSavingEndsWithTheCancelTextAndKeepsTheOldFile)
{
    // Enough points to pass the report at 100, so that the cancel falls into the middle of the
    // work.
    const QString path = Input(QStringLiteral("viele.xml"), 2, 17, [](Oklabi::Datenbestand& data, int major) {
        for (int k = 0; k < 250; ++k)
            KxOkstra::CreatePointObject(&data, major, QString::number(k), QStringLiteral("GP"), 3, k, 0, 0, false);
    });
    Confirm();
    {
        feedback.StopAtProgress(2); // the first call sets the title, the second reports 100 points
        KxOkstraFile file(false, false, false, false, &feedback, &types);
        EXPECT_EQ(file.Open(path, 1), 0);
        ASSERT_FALSE(feedback.Messages().isEmpty());
        EXPECT_EQ(feedback.Messages().last(),
                  QStringLiteral("Ausnahme in KxOkstraFile: KxOkstraProgress::Melde() canceled\n\nDas Einlesen der "
                                 "Datei %1 wird abgebrochen.")
                      .arg(path));
    }
    // Filled and closed before the save starts, so that its content can be compared afterwards.
    const QString target = folder.filePath(QStringLiteral("alt.xml"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt");
    }
    // A feedback of its own, so that the progress calls and messages of the load are not counted
    // with those of the save.
    KxRecordingFeedback saving;
    saving.DecideWith([](KxDecision& decision) {
        if (auto* save = dynamic_cast<KxOkstraSaveDecision*>(&decision)) {
            save->GetFile().SetSchemaVersion(QStringLiteral("2.017"));
            save->accepted = true;
        }
        return true;
    });
    saving.StopAtProgress(3);
    KxOkstraFile file(false, false, false, false, &saving, &types);
    // Opening for writing succeeds although the file exists. Its content must last until a save
    // has gone through, so nothing may be truncated at this point.
    ASSERT_EQ(file.Open(target, 4), 1);
    tag_OBJINFO gp;
    types.ObjInfoFromString(QStringLiteral("GP"), &gp, 0, 1);
    for (int k = 0; k < 250; ++k) {
        const QString name = QString::number(k).leftJustified(KxStdFile::kNameLength);
        file.Write(reinterpret_cast<const char16_t*>(name.utf16()), k, 0, 0, 3, &gp, nullptr);
    }
    EXPECT_EQ(file.Close(), 0);
    ASSERT_FALSE(saving.Messages().isEmpty());
    EXPECT_EQ(saving.Messages().last(),
              QStringLiteral("Ausnahme in KxOkstraFile: KxOkstraProgress::Melde() canceled\n\nDas Schreiben auf "
                             "Datei %1 wird abgebrochen.")
                  .arg(target));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("alter Inhalt"));
}

TEST_F(KxOkstraFileRecordsTest, WithTheDialogsOffNothingIsWrittenAndCloseSaysSo)
{
    const QString target = folder.filePath(QStringLiteral("aus.xml"));
    // The handler would accept any save decision, so the 0 from Close comes from the dialogs being
    // off and not from a refusal.
    Confirm();
    KxOkstraFile file(false, false, false, false, &feedback, &types);
    // Set before Open, so that it holds for the whole life of the file.
    file.SetShowDialog(0);
    ASSERT_EQ(file.Open(target, 4), 1);
    const QString name = QStringLiteral("1").leftJustified(KxStdFile::kNameLength);
    // Written without type information, which Write has to accept as a null pointer.
    file.Write(reinterpret_cast<const char16_t*>(name.utf16()), 1, 2, 3, 7, nullptr, nullptr);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}
} // namespace

namespace
{
TEST_F(KxOkstraFileRecordsTest, ADataSetNamingNoStateReadsTheListOfAllStates)
{
    // A data set written for "Alle" names no state; reading it must find the list it was written with.
    const QString path = Input(QStringLiteral("alle.xml"), 2, 17, &KxOkstraFileRecordsTest::PlanContent);
    // Clears only the state name after the input was registered; the list version 2.17 stays, and
    // the name has to be found from it.
    library.FindInput(path)->fbl = Oklabi::FblVersion(2, 17, QString());
    KxOkstraFile file(false, false, false, false, &feedback, &types);
    // Preloading works without Open, and no decision handler is set here.
    ASSERT_EQ(file.PreloadData(path), 1) << feedback.Messages().join(u'|').toStdString();
    int major = 0;
    int minor = 0;
    EXPECT_EQ(file.GetFblVersion(major, minor), QStringLiteral("Alle"));
    // 2 * 100 + 17, the same number that the list file of SetUp carries in its name.
    EXPECT_EQ(major * 100 + minor, 217);
}
} // namespace

namespace
{
/// Points of three codes in turn (XX not exported), a line with an arc closed on its first vertex (a line and an
/// area) and an open line of another code, saved in each main version: the file must be the fixture byte for byte.
TEST_F(KxOkstraFileRecordsTest, ASavedDataSetIsTheFixtureByteForByte)
{
    struct SaveRecord
    {
        const char* name;
        std::uint32_t validity;
        double x, y, z;
        const char* code;
    };
    // The records cover a name with blanks on both sides ("  102 "), a vertex with a height in a
    // line otherwise without heights (C), a code left out (XX) and points between which the codes
    // change. A change to any of them needs both fixtures to be changed too.
    const SaveRecord records[] = {
        {"100", 7, 4587246.118, 5820109.553, 44.092, "GP"}, {"101", 3, 4587250.5, 5820111.25, 0, "XX"},
        {"  102 ", 7, 4587255.0, 5820112.0, 45.5, "GP"},    {"103", 3, 4587260.125, 5820113.0, 0, "ZAUN"},
        {"104", 7, 4587265.0, 5820114.75, 46.0, "GP"},      {"L1", 0x20, 0, 0, 0, "STR"},
        {"A", 3, 4587200.25, 5820100.5, 0, "STR"},          {"", 1, 7.5, 0.7, 0, ""},
        {"B", 3, 4587210.75, 5820100.5, 0, "STR"},          {"C", 7, 4587210.75, 5820110.125, 12.5, "STR"},
        {"A", 3, 4587200.25, 5820100.5, 0, "STR"},          {"L2", 0x20, 0, 0, 0, "ZAUN"},
        {"W1", 3, 4587300.0, 5820200.0, 0, "ZAUN"},         {"W2", 3, 4587310.0, 5820205.0, 0, "ZAUN"},
    };
    const struct
    {
        const char* version;
        const char* fixture;
    } cases[] = {{"1.014", "okstra/save-records-1014.xml"}, {"2.017", "okstra/save-records-2017.xml"}};
    for (const auto& c : cases) {
        const QString version = QString::fromLatin1(c.version);
        // Set anew in each pass because the handler holds its version by copy.
        feedback.DecideWith([version](KxDecision& decision) {
            auto* save = dynamic_cast<KxOkstraSaveDecision*>(&decision);
            if (!save) return false;
            KxOkstraFile& file = save->GetFile();
            file.SetSchemaVersion(version);
            file.SetFblVersion(2, 17, QStringLiteral("Alle"));
            for (auto* codes : {file.GetCodePoints(), file.GetCodeLines(), file.GetCodeAreas()})
                for (auto& [code, choice] : *codes) {
                    choice.first = code == "GP" ? "Grenzpunkt" : code == "ZAUN" ? "Zaun" : "Straßenachse";
                    // XX gets a meaning like the others but is switched off here, so point "101"
                    // must be absent from the saved file.
                    choice.second = code != "XX";
                }
            save->accepted = true;
            return true;
        });
        const QString path = folder.filePath(QStringLiteral("gespeichert-%1.xml").arg(version));
        {
            // Destroyed at the end of the block, before the result is read from disk.
            KxOkstraFile file(true, false, false, false, &feedback, &types);
            ASSERT_EQ(file.Open(path, 4), 1);
            for (const SaveRecord& r : records) {
                tag_OBJINFO info;
                types.ObjInfoFromString(QString::fromLatin1(r.code), &info, 0, 1);
                const QString name = QString::fromLatin1(r.name).leftJustified(KxStdFile::kNameLength);
                file.Write(reinterpret_cast<const char16_t*>(name.utf16()), r.x, r.y, r.z, r.validity, &info, nullptr);
            }
            ASSERT_EQ(file.Close(), 1) << c.version << feedback.Messages().join(u'|').toStdString();
        }
        QFile written(path);
        QFile expected(kxtest::DataPath(QString::fromLatin1(c.fixture)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << c.fixture;
        // Both files are opened without text mode, so line endings count as well. The strings are
        // built with their full length and would not stop at a zero byte.
        EXPECT_EQ(written.readAll().toStdString(), expected.readAll().toStdString()) << c.version;
    }
}
} // namespace

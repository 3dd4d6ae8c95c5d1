// The GND-Edit track database (type 47): one database written by tests/data/gnd/make_gnd.py both as a SQLite file
// (".MDB" served by the SQLite driver through the test's settings) and as the fixed-column text form; the points it
// hands out, the systems, the items and the chaining of its elements into parts. sqlite3 and the script's values are
// the oracle.

#include "gnd/KxGNDFile.h"
#include "testsupport/KxOdbcTestDriver.h"
#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "gnd/KxGNDPtsDecision.h"
#include "objects/KxObjectTypes.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace kxgndfiletest
{
/// The numbers of the fixture's point addresses (in table order).
enum : std::int64_t
{
    // These are the zero-based indexes that GetPP, PositionOf and HeightOf take, while Read counts
    // from 1 and is therefore called with A1 + 1. The last entry is the number of addresses, 17. A
    // new address in the fixture needs its entry at the same place, because the later ones move up
    // by one.
    A1 = 0,
    A2,
    A3,
    A4,
    A5,
    B1,
    B2,
    C1,
    C2,
    C3,
    D5,
    D7,
    L1,
    L2,
    L3,
    S1,
    N1,
    kPoints
};

// Builds the fixture's database afresh in a temporary folder for each test and hands out files
// wired to the same object types and feedback. Those two are passed as pointers and outlive the
// files, which are locals of the tests. Loaded() reads whatever m_database names at that moment,
// so a test can put its own database there first.
class KxGNDFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        const QString missing = KxOdbcTestDriver::Install();
        // The skip leaves SetUp at once, so no database is made without the driver or the sqlite3
        // program.
        if (!missing.isEmpty()) GTEST_SKIP() << "missing: " << missing.toStdString();
        m_database = m_folder.filePath(QStringLiteral("gnd.mdb"));
        ASSERT_TRUE(KxOdbcTestDriver::MakeFile(m_database, kxtest::DataPath(QStringLiteral("gnd/gnd.sql"))));
    }

    // The settings are in place before any data is loaded. A test may still replace single ones,
    // such as the feedback, before it calls Open.
    std::unique_ptr<KxGNDFile> Make(int attributes = 1)
    {
        auto file = std::make_unique<KxGNDFile>();
        KxDatabaseContext context;
        context.drivers.insert(QStringLiteral("MDB"), QStringLiteral("SQLite3"));
        file->SetDatabaseContext(context);
        file->SetFeedback(&m_feedback);
        file->SetObjectTypes(&m_types);
        file->SetAttributeCount(attributes);
        return file;
    }

    /// The database loaded with its alignments.
    std::unique_ptr<KxGNDFile> Loaded()
    {
        auto file = Make();
        // A function that returns a value cannot use ASSERT, so a failed load is reported here and
        // the test goes on with the file as it is.
        EXPECT_EQ(file->LoadData(m_database, 1), 1);
        return file;
    }

    static QString Text() { return kxtest::DataPath(QStringLiteral("gnd/gnd.dbb")); }

    QTemporaryDir m_folder;
    QString m_database;
    KxObjectTypes m_types;
    KxRecordingFeedback m_feedback;
};

/// The 16 characters of a record name, trimmed.
QString GndTestName(const std::array<char16_t, 17>& name)
{
    // The length is given explicitly, so the conversion stops after 16 characters and does not
    // depend on a terminator.
    return QString::fromUtf16(name.data(), KxStdFile::kNameLength).trimmed();
}

// Both forms are compared with what sqlite3 prints for the same tables, row by row. The fields are
// joined with a bar, which is also sqlite3's own separator, so one string comparison covers a
// whole row. The rows must keep the order of the tables, since they are matched by index alone.
TEST_F(KxGNDFileTest, TheTextFormAndTheDatabaseGiveTheSameAddressesPositionsAndHeights)
{
    auto text = Make();
    auto database = Make();
    ASSERT_EQ(text->LoadData(Text(), 1), 1);
    ASSERT_EQ(database->LoadData(m_database, 0), 1);
    // sqlite3 lists the tables as the fixture holds them; the text form's kind 21 line is not read.
    const QList<QByteArray> points =
        KxOdbcTestDriver::Sqlite3(m_database, "SELECT PAD, PART, VERMART, PSTRECKE, PSTRRIKZ, PTEXT FROM X_ASC11_PP "
                                              "ORDER BY rowid;\n")
            .trimmed()
            .split('\n');
    // The counts are asserted first because the loop below indexes all three lists up to kPoints.
    ASSERT_EQ(points.size(), kPoints);
    ASSERT_EQ(text->GetPPCount(), kPoints);
    ASSERT_EQ(database->GetPPCount(), kPoints);
    for (std::int64_t i = 0; i < kPoints; ++i) {
        for (KxGNDFile* file : {text.get(), database.get()}) {
            const tagGND_PP& p = file->GetPP(i);
            EXPECT_EQ(QStringList({p.PAD, p.PART, p.VERMART, p.PSTRECKE, QString::number(p.PSTRRIKZ), p.PTEXT})
                          .join(u'|'),
                      QString::fromUtf8(points[i].trimmed()))
                << i;
        }
        // The station is left out of the joined text and compared as a number between the two
        // forms, with a small tolerance for the different ways it is read.
        EXPECT_NEAR(text->GetPP(i).station, database->GetPP(i).station, 1e-6) << i;
    }
    // Numbers are printed with four decimals on both sides so that they can be compared as text.
    // The accuracy is a mantissa times a power of ten: 5 with the exponent -3 gives 0.005.
    const QList<QByteArray> positions =
        KxOdbcTestDriver::Sqlite3(m_database, "SELECT PAD, LSTAT, LSYS, printf('%.4f', Y), printf('%.4f', X), "
                                              "printf('%.4f', MP * power(10, MPEXP)), LTEXT FROM X_ASC12_PL "
                                              "ORDER BY rowid;\n")
            .trimmed()
            .split('\n');
    ASSERT_EQ(text->Positions().size(), static_cast<std::size_t>(positions.size()));
    ASSERT_EQ(database->Positions().size(), static_cast<std::size_t>(positions.size()));
    for (qsizetype i = 0; i < positions.size(); ++i)
        for (KxGNDFile* file : {text.get(), database.get()}) {
            // The text is the last column, so trimming the whole row from sqlite3 trims it too;
            // the field needs the same treatment or padding blanks would count as a difference.
            const tagGND_PL& p = file->Positions()[static_cast<std::size_t>(i)];
            EXPECT_EQ(QStringList({p.PAD, p.LSTAT, p.LSYS, FormatDouble(p.Y, 4), FormatDouble(p.X, 4),
                                   FormatDouble(p.accuracy, 4), p.LTEXT.trimmed()})
                          .join(u'|'),
                      QString::fromUtf8(positions[i].trimmed()))
                << i;
        }
    const QList<QByteArray> heights =
        KxOdbcTestDriver::Sqlite3(m_database, "SELECT PAD, HSYS, printf('%.4f', H), printf('%.4f', MH * power(10, "
                                              "MHEXP)), HTEXT FROM X_ASC13_PH ORDER BY rowid;\n")
            .trimmed()
            .split('\n');
    for (KxGNDFile* file : {text.get(), database.get()}) {
        ASSERT_EQ(file->Heights().size(), static_cast<std::size_t>(heights.size()));
        for (qsizetype i = 0; i < heights.size(); ++i) {
            const tagGND_PH& h = file->Heights()[static_cast<std::size_t>(i)];
            EXPECT_EQ(QStringList({h.PAD, h.HSYS, FormatDouble(h.H, 4), FormatDouble(h.accuracy, 4),
                                   h.HTEXT.trimmed()})
                          .join(u'|'),
                      QString::fromUtf8(heights[i].trimmed()))
                << i;
        }
    }
    // Without alignments the element tables stay empty; the text form has none.
    EXPECT_TRUE(database->HorizontalElements().empty());
    // The text form was loaded with alignments requested and still has no elements, while the
    // database above has none because they were not requested.
    EXPECT_TRUE(text->HorizontalElements().empty());
}

TEST_F(KxGNDFileTest, StationCodesConvertBothWays)
{
    struct Case
    {
        double value;
        int toCode;
        double expected;
    };
    const Case cases[] = {
        {12345.678, 1, 101200345.678},
        {101200345.678, 0, 12345.678},
        // the kilometre part carries a tenth: kilometre 12.3 and 45 m
        {101230045.0, 0, 12345.0},
        {90000000.0, 0, 90000000.0},
        {750.5, 0, 750.5},
        {999.0, 1, 100000999.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KxGNDFile::ConvertStation(c.value, c.toCode), c.expected, 1e-6) << c.value << " " << c.toCode;
    // Coding and decoding must cancel out, with the decimals of the metre kept.
    EXPECT_NEAR(KxGNDFile::ConvertStation(KxGNDFile::ConvertStation(12345.678, 1), 0), 12345.678, 1e-6);
}

// Runs on both forms of the data. The selected systems decide which position and height Read
// combines, and they can be changed on a loaded file without loading it again.
TEST_F(KxGNDFileTest, TheFirstSystemReadIsSelectedAndTheSecondTakesItsPositions)
{
    for (const QString& path : {m_database, Text()}) {
        auto file = Make();
        ASSERT_EQ(file->LoadData(path, 0), 1);
        EXPECT_EQ(file->GetHorizontalSystem(), QStringLiteral("ER0"));
        EXPECT_EQ(file->GetHeightSystem(), QStringLiteral("R00"));
        file->SetParameters(nullptr, QStringLiteral("ER0"), QStringLiteral("R00"));
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = -1;
        // Read returns the number it was asked for when the point exists, so the result is
        // compared with the argument and not with 1.
        ASSERT_EQ(file->Read(nullptr, &validity, A1 + 1, &x, &y, &z, nullptr, nullptr), A1 + 1);
        EXPECT_EQ(validity, 7u);
        EXPECT_DOUBLE_EQ(x, 4500000.1234);
        EXPECT_DOUBLE_EQ(y, 5600000.5678);
        EXPECT_DOUBLE_EQ(z, 101.25);
        file->SetParameters(nullptr, QStringLiteral("DR0"), QStringLiteral("S00"));
        ASSERT_EQ(file->Read(nullptr, &validity, A1 + 1, &x, &y, &z, nullptr, nullptr), A1 + 1);
        // The value is made of 3 for a position and 4 for a height. A1 has a position in DR0 but
        // no height in S00, which leaves 3; with both it was 7 above.
        EXPECT_EQ(validity, 3u) << path.toStdString();
        EXPECT_DOUBLE_EQ(x, 4400000.25);
        EXPECT_DOUBLE_EQ(y, 5500000.75);
        // A2 has no position in DR0, A3 a height in S00
        z = -1;
        // The reverse case: a height alone gives 4, and the position is set to zero instead of
        // keeping the values of the point before.
        ASSERT_EQ(file->Read(nullptr, &validity, A3 + 1, &x, &y, &z, nullptr, nullptr), A3 + 1);
        EXPECT_EQ(validity, 4u);
        EXPECT_EQ(x, 0.0);
        EXPECT_EQ(y, 0.0);
        EXPECT_DOUBLE_EQ(z, 203.75);
        // The numbers run from 1 to kPoints, so this is the first one past the end.
        EXPECT_EQ(file->Read(nullptr, &validity, kPoints + 1, &x, &y, &z, nullptr, nullptr), -1);
    }
}

TEST_F(KxGNDFileTest, APointAddressWithoutPositionReadsValidityZero)
{
    auto file = Loaded();
    // The start values are ones Read would not deliver, which shows what it writes: validity and
    // position are overwritten with zeros, while the height keeps its 33.
    std::uint32_t validity = 9;
    double x = 5, y = 5, z = 33;
    ASSERT_EQ(file->Read(nullptr, &validity, N1 + 1, &x, &y, &z, nullptr, nullptr), N1 + 1);
    EXPECT_EQ(validity, 0u);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 33.0) << "z is left alone without a height";
}

TEST_F(KxGNDFileTest, ItemsGiveTheTextsOfTheAddressItsPositionAndHeight)
{
    auto file = Loaded();
    struct Case
    {
        std::int64_t point;
        int item;
        const char* expected;
    };
    // The item numbers come in groups: 1 to 7 take the address, 21 to 24 its position and 31 to 34
    // its height. Item 0 stands for nothing and gives an empty text, as do the position and height
    // items of N1, which has neither. The station is written with four decimals.
    const Case cases[] = {
        {A1, 0, ""},          {A1, 1, "A1"},     {A1, 2, "HP"},       {A1, 3, "1"},      {A1, 4, "12345.6780"},
        {A1, 5, "Anfang"},    {A1, 6, "4711"},   {A1, 7, "1"},        {A1, 21, "1"},     {A1, 22, "ER0"},
        {A1, 23, "Lage A1"},  {A1, 24, "0.005"}, {A1, 31, "1"},       {A1, 32, "R00"},   {A1, 33, "Hoehe A1"},
        {A1, 34, "0.003"},    {N1, 22, ""},      {N1, 34, ""},        {N1, 5, "ohne Lage"}, {B1, 7, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxGNDFile::LoadItem(file->GetPP(c.point), file->PositionOf(c.point), file->HeightOf(c.point), c.item),
                  QString::fromUtf8(c.expected))
            << c.point << " item " << c.item;
}

TEST_F(KxGNDFileTest, TheAssignmentNamesTheRecordAndFillsCodeAndAttributes)
{
    auto file = Make(2);
    ASSERT_EQ(file->LoadData(m_database, 0), 1);
    // The first item fills the name, the second the code and the rest the attributes in order. The
    // list is therefore two longer than the number of attributes, here 4 items for the 2 passed to
    // Make.
    const std::vector<int> items = {7, 2, 4, 23};
    file->SetParameters(&items, QStringLiteral("ER0"), QStringLiteral("R00"));
    std::array<char16_t, 17> name{};
    tag_OBJINFO info;
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(file->Read(name.data(), &validity, A1 + 1, &x, &y, &z, &info, nullptr), A1 + 1);
    EXPECT_EQ(GndTestName(name), QStringLiteral("1")) << "item 7: the direction code";
    // The object info is only read further when the type was set; otherwise the test stops here.
    ASSERT_NE(info.pObjType, nullptr);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("HP"));
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 0), QStringLiteral("12345.6780"));
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 1), QStringLiteral("Lage A1"));
}

TEST_F(KxGNDFileTest, OpeningForWritingIsRefusedWithItsMessage)
{
    auto file = Make();
    // Mode 4 is turned down before anything is asked: one message and no points dialog.
    EXPECT_EQ(file->Open(m_database, 4), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Messages().value(0),
              QString::fromUtf8("Punkte können (noch) nicht für GND-Edit erzeugt werden."));
    EXPECT_TRUE(m_feedback.Decisions().isEmpty());
}

TEST_F(KxGNDFileTest, OpenTakesThePointsDialogsChoiceOrRefusesItsCancel)
{
    struct Case
    {
        bool decides;
        int nameItem;
        int opened;
        const char* name;
    };
    // The first two cases accept the dialog with different name items and see the choice in the
    // name of A1: item 7 gives "1", item 1 gives "A1". The third cancels, and Open then returns 0.
    const Case cases[] = {{true, 7, 1, "1"}, {true, 1, 1, "A1"}, {false, 1, 0, ""}};
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        // The cast makes sure that the points dialog is the one that asks; any other decision is
        // declined. Returning false is the cancel.
        feedback.DecideWith([&c](KxDecision& decision) {
            auto* points = dynamic_cast<KxGNDPtsDecision*>(&decision);
            if (points) points->items[0] = c.nameItem;
            return points && c.decides;
        });
        auto file = Make();
        // Replaces the fixture's feedback with one per case, so that the counts below start from
        // zero each time.
        file->SetFeedback(&feedback);
        file->SetShowDialog(1);
        ASSERT_EQ(file->Open(m_database, 1), c.opened) << c.nameItem;
        ASSERT_EQ(feedback.Decisions().size(), 1);
        if (!c.opened) continue;
        std::array<char16_t, 17> name{};
        // Only the name is wanted here, and Read accepts null for all the other results.
        ASSERT_EQ(file->Read(name.data(), nullptr, A1 + 1, nullptr, nullptr, nullptr, nullptr, nullptr), A1 + 1);
        EXPECT_EQ(GndTestName(name), QString::fromLatin1(c.name));
        EXPECT_EQ(feedback.Texts(), QStringList{QStringLiteral("GND-Edit Punktdaten einlesen")});
        EXPECT_EQ(file->Close(), 1);
        // Counted after Close, when the progress display must have been ended exactly once.
        EXPECT_EQ(feedback.EndProgressCalls(), 1);
    }
}

TEST_F(KxGNDFileTest, WithoutTheDialogTheStoredChoiceFallsBackToTheFilesFirstSystem)
{
    // Declared before the files that hold a pointer to its store, and so destroyed after them.
    kxrebtest::Settings settings;
    // The fixture has no system of this name. The stored system is therefore replaced by the first
    // one of the file, while the stored name item 5 is still taken over.
    QString system = QStringLiteral("XY0");
    int nameItem = 5;
    settings.persist.SaveKey(1, KxGNDPtsDecision::Section(), QStringLiteral("LSYS"), &system);
    settings.persist.SaveKey(1, KxGNDPtsDecision::Section(), QStringLiteral("ITEM0"), &nameItem);
    auto file = Make();
    file->SetPersist(&settings.persist);
    file->SetShowDialog(0);
    ASSERT_EQ(file->Open(m_database, 1), 1);
    EXPECT_TRUE(m_feedback.Decisions().isEmpty());
    EXPECT_EQ(file->GetHorizontalSystem(), QStringLiteral("ER0"));
    EXPECT_EQ(file->GetAssignment().front(), 5);
    // a stored name item 0 applies nothing: the file keeps its assignment
    nameItem = 0;
    // Overwrites the key saved before; a second file is needed because the first has already taken
    // the 5 into its assignment.
    settings.persist.SaveKey(1, KxGNDPtsDecision::Section(), QStringLiteral("ITEM0"), &nameItem);
    auto second = Make();
    second->SetPersist(&settings.persist);
    second->SetShowDialog(0);
    ASSERT_EQ(second->Open(m_database, 1), 1);
    EXPECT_EQ(second->GetAssignment().front(), 0);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

// The decision works on a loaded file and writes to it only through Apply. A name item of 0 is
// refused with a message; the same decision can then be corrected and applied again.
TEST_F(KxGNDFileTest, ApplyingWithoutANameItemAsksForOne)
{
    auto file = Loaded();
    KxGNDPtsDecision decision(file.get());
    decision.Load(nullptr, true);
    decision.items[0] = 0;
    EXPECT_EQ(decision.Apply(&m_feedback), 0);
    EXPECT_EQ(m_feedback.Messages().value(0),
              QString::fromUtf8("Bitte ordnen Sie dem Punktnamen ein Element der GND-Daten (z.B. Punktadresse) zu."));
    decision.items[0] = 1;
    EXPECT_EQ(decision.Apply(&m_feedback), 1);
    EXPECT_EQ(file->GetAssignment().front(), 1);
}

TEST_F(KxGNDFileTest, AFileWithoutPositionsOffersOneEmptySystem)
{
    const QString path = m_folder.filePath(QStringLiteral("leer.dbb"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // One line of kind 11, an address, and no line that gives a position or a height.
    out.write("11P1         HP  1        100.000\r\n");
    out.close();
    auto file = Make();
    ASSERT_EQ(file->LoadData(path, 1), 1);
    QStringList horizontal, height;
    file->GetPtCoordSystems(horizontal, height);
    // The list holds one empty entry instead of none, so callers can take front() without
    // checking, as the description below does.
    EXPECT_EQ(horizontal, QStringList{QString()});
    EXPECT_EQ(height, QStringList{QString()});
    EXPECT_EQ(file->ComposeCSDescription(horizontal.front(), 0), QStringLiteral(" - "));
}

TEST_F(KxGNDFileTest, TheTracksCountTheirAddressesPerDirection)
{
    auto file = Loaded();
    std::vector<tagTRACKINFO> tracks;
    ASSERT_EQ(file->CollectTracks(tracks), 4);
    // The position in the array is the direction code. Track 4711 has A1 to A5 under 1, B1 and B2
    // under 2 and C1 to C3 under 3; the addresses of the other three tracks stand under 0. The
    // tracks are compared by index, so their order counts as well.
    const std::vector<std::pair<QString, std::array<std::int64_t, 6>>> expected = {
        {QStringLiteral("4711"), {0, 5, 2, 3, 0, 0}},
        {QStringLiteral("4713"), {3, 0, 0, 0, 0, 0}},
        {QStringLiteral("4714"), {1, 0, 0, 0, 0, 0}},
        {QStringLiteral("4715"), {1, 0, 0, 0, 0, 0}},
    };
    ASSERT_EQ(tracks.size(), expected.size()) << "4712 holds codes 5 and 7 only";
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        EXPECT_EQ(tracks[i].name, expected[i].first);
        EXPECT_EQ(tracks[i].counts, expected[i].second) << i;
    }
}

TEST_F(KxGNDFileTest, TheElementsOfATrackChainIntoParts)
{
    auto file = Loaded();
    // The element list puts a -1 between two parts, the point list has no such mark. A part of n
    // elements has n + 1 points, so {0, 1, -1, 3} goes with three points followed by two. An empty
    // result can mean that no element fits or, with noStations, that the stations cannot order the
    // addresses.
    struct Case
    {
        const char* track;
        int direction;
        int kind;
        const char* system;
        std::int64_t parts;
        std::vector<std::int64_t> elements;
        std::vector<std::int64_t> points;
        bool noStations;
    };
    const Case cases[] = {
        // two chains: A1-A2-A3 and A4-A5, the element A3-A4 lies in another system
        {"4711", 1, KxGNDFile::kHorizontal, "ER0", 2, {0, 1, -1, 3}, {A1, A2, A3, A4, A5}, false},
        {"4711", 1, KxGNDFile::kHorizontal, "DR0", 1, {2}, {A3, A4}, false},
        {"4711", 2, KxGNDFile::kHorizontal, "ER0", 1, {4}, {B1, B2}, false},
        // direction 3: the chainage elements
        {"4711", 3, KxGNDFile::kHorizontal, "ER0", 1, {0, 1}, {C1, C2, C3}, false},
        {"4711", 1, KxGNDFile::kGradient, "R00", 1, {0, 1}, {A1, A2, A3}, false},
        {"4711", 1, KxGNDFile::kGradient, "S00", 0, {}, {}, false},
        {"4711", 1, KxGNDFile::kSuperelevation, "", 1, {0}, {A1, A2}, false},
        // a loop ends where it closes
        {"4713", 0, KxGNDFile::kHorizontal, "ER0", 1, {5, 6, 7}, {L1, L2, L3, L1}, false},
        {"4714", 0, KxGNDFile::kHorizontal, "ER0", 0, {}, {}, true},
    };
    for (const Case& c : cases) {
        tagALIGNMENT record;
        record.trackName = QString::fromLatin1(c.track);
        record.direction = c.direction;
        // The kind also decides which system counts: the height system for the gradient, the
        // horizontal system for the other two. Only that field is filled below.
        record.kind = c.kind;
        (c.kind == KxGNDFile::kGradient ? record.heightSystem : record.horizontalSystem) =
            QString::fromLatin1(c.system);
        // The call returns the number of parts and also writes it, with the lists, into the
        // record; both are checked.
        const std::int64_t parts = file->CollectAlignment(record);
        const std::string label = std::string(c.track) + "." + std::to_string(c.direction) + " kind " +
                                  std::to_string(c.kind) + " " + c.system;
        EXPECT_EQ(parts, c.parts) << label;
        EXPECT_EQ(record.partCount, c.parts) << label;
        EXPECT_EQ(record.elements, c.elements) << label;
        EXPECT_EQ(record.points, c.points) << label;
        EXPECT_EQ(record.noStations, c.noStations) << label;
        // Each part has one start station, and a record without parts has none.
        EXPECT_EQ(record.startStations.size(), static_cast<std::size_t>(c.parts)) << label;
    }
}

namespace kxgndfiletest
{
/// The parts of the record as the element-by-element search gives them: the candidates in station order (equal
/// stations by number); while some remain unlisted and their stations span 1 mm, the first with an element leaving
/// it starts a part, which follows the first element leaving each address to the first address of the element's end,
/// until no element leaves or the chain comes back into the part.
tagALIGNMENT GndTestSearchedParts(const KxGNDFile& file, tagALIGNMENT record)
{
    // Collects the indexes of the addresses on the record's track and direction, in table order.
    std::vector<std::int64_t> candidates;
    for (std::int64_t i = 0; i < file.GetPPCount(); ++i)
        if (file.GetPP(i).PSTRECKE == record.trackName && file.GetPP(i).PSTRRIKZ == record.direction)
            candidates.push_back(i);
    // The sort has to be stable: addresses with equal stations keep their table order, and that
    // decides which of them starts a part.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&file](std::int64_t a, std::int64_t b) { return file.GetPP(a).station < file.GetPP(b).station; });
    // Maps an address to the part it was last listed in. An address missing here has not been
    // listed yet and may still start a part.
    std::map<std::int64_t, std::int64_t> partOf;
    for (;;) {
        std::vector<std::int64_t> open;
        for (const std::int64_t c : candidates)
            if (!partOf.count(c)) open.push_back(c);
        if (open.empty()) break;
        // The list is in station order, so its last and first entries give the whole span.
        // Stations 1000.0 and 1000.0005 end the search, 1000 and 1010 let it go on. A single
        // remaining address has a span of zero and ends it too.
        if (file.GetPP(open.back()).station < file.GetPP(open.front()).station + 0.001) {
            record.noStations = true;
            break;
        }
        QString next;
        // The first open address in station order that has an element leaving it. The name of the
        // element's end is not needed yet and is written again in the chain below.
        const auto start = std::find_if(open.begin(), open.end(), [&](std::int64_t c) {
            return file.SearchNextEL(file.GetPP(c).PAD, record, next) >= 0;
        });
        // The remaining addresses have no element leaving them in this system, so they stay
        // unlisted and no further part can start.
        if (start == open.end()) break;
        const std::int64_t number = record.partCount++;
        // The separator goes in front of every part except the first, so the list neither begins
        // nor ends with a -1.
        if (!record.elements.empty()) record.elements.push_back(-1);
        std::int64_t current = *start;
        partOf[current] = number;
        record.points.push_back(current);
        record.startStations.push_back(file.GetPP(current).station);
        // Each round looks for the element leaving the current address and gets the name of its
        // end in next, which the lookup of the following address depends on.
        for (std::int64_t e; (e = file.SearchNextEL(file.GetPP(current).PAD, record, next)) >= 0;) {
            record.elements.push_back(e);
            current = file.GetPPIndex(next, record.trackName, record.direction);
            record.points.push_back(current);
            // The address is listed before this check, so a closed loop shows its start twice, as
            // in L1, L2, L3, L1. Only an address of the same part ends the chain; one from an
            // earlier part is walked through again and takes the new number. As the addresses are
            // finite, the chain must end.
            if (partOf.count(current) && partOf[current] == number) break;
            partOf[current] = number;
        }
    }
    return record;
}

/// A database of 300 addresses and 450 horizontal elements drawn from 120 PADs: addresses of one PAD on the same
/// track and direction, of other directions and tracks, equal stations, elements of another system, towards
/// addresses of no track, and chains that run back into themselves. The tables as the fixture's script makes them.
QByteArray GndTestShuffledDatabase()
{
    QFile fixture(kxtest::DataPath(QStringLiteral("gnd/gnd.sql")));
    fixture.open(QIODevice::ReadOnly);
    QByteArray sql;
    // Takes over the table definitions without the fixture's rows. This relies on each CREATE
    // TABLE statement standing on a single line of the script.
    for (const QByteArray& line : fixture.readAll().split('\n'))
        if (line.startsWith("CREATE TABLE")) sql += line + '\n';
    // A fixed start value gives the same rows on each run, so a failure can be repeated.
    std::uint32_t state = 12345;
    const auto draw = [&state](std::uint32_t range) {
        state = state * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after a few draws, so they are shifted out
        // before the remainder is taken.
        return (state >> 8) % range;
    };
    const auto pad = [](std::uint32_t n) { return QByteArray("P") + QByteArray::number(n); };
    for (int i = 0; i < 300; ++i) {
        // About one address in ten goes to another track, and the search has to leave it out even
        // when its PAD matches.
        const char* track = draw(10) == 0 ? "4712" : "4711";
        sql += "INSERT INTO X_ASC11_PP VALUES ('" + pad(draw(120)) + "', 'HP', '1', " +
               QByteArray::number(10.0 * draw(150) + (draw(4) == 0 ? 0.0005 : 0.0)) + ", '" + track + "', " +
               QByteArray::number(1 + draw(2)) + ", '');\n";
    }
    // Starts are drawn from 120 names and ends from 130, so P120 to P129 occur only as ends and
    // belong to no address. About one element in eight lies in DR0 and must be passed over when
    // ER0 is asked for.
    for (int e = 0; e < 450; ++e)
        sql += "INSERT INTO X_ASC21_EL VALUES ('" + pad(draw(120)) + "', '" + pad(draw(130)) + "', '" +
               (draw(8) == 0 ? "DR0" : "ER0") + "', 1, 0, 0, 10, 0, '');\n";
    return sql;
}
} // namespace kxgndfiletest

TEST_F(KxGNDFileTest, AShuffledDatabaseChainsAsTheElementByElementSearchDoes)
{
    const QString script = m_folder.filePath(QStringLiteral("shuffled.sql"));
    QFile out(script);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kxgndfiletest::GndTestShuffledDatabase());
    // Closing writes the buffered text to the disk before the database is made from it.
    out.close();
    // Loaded() below reads this database instead of the fixture's.
    m_database = m_folder.filePath(QStringLiteral("shuffled.mdb"));
    ASSERT_TRUE(KxOdbcTestDriver::MakeFile(m_database, script));
    auto file = Loaded();
    ASSERT_EQ(file->GetPPCount(), 300);
    for (const int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        tagALIGNMENT record;
        record.trackName = QStringLiteral("4711");
        record.direction = direction;
        record.kind = KxGNDFile::kHorizontal;
        record.horizontalSystem = QStringLiteral("ER0");
        // Works on a copy, so the record is still empty when CollectAlignment fills it.
        const tagALIGNMENT expected = kxgndfiletest::GndTestSearchedParts(*file, record);
        // Makes sure that the drawn data gives a fair number of parts; two nearly empty results
        // would agree without showing much.
        ASSERT_GT(expected.partCount, 5);
        EXPECT_EQ(file->CollectAlignment(record), expected.partCount);
        EXPECT_EQ(record.elements, expected.elements);
        EXPECT_EQ(record.points, expected.points);
        EXPECT_EQ(record.startStations, expected.startStations);
        EXPECT_EQ(record.noStations, expected.noStations);
    }
}

TEST_F(KxGNDFileTest, TheHorizontalElementsValues)
{
    auto file = Loaded();
    tagALIGNMENT record;
    // The kind keeps its default, which leads to the same two parts as kHorizontal does in the
    // chaining test.
    record.trackName = QStringLiteral("4711");
    record.direction = 1;
    record.horizontalSystem = QStringLiteral("ER0");
    ASSERT_EQ(file->CollectAlignment(record), 2);
    EXPECT_NEAR(record.startStations[0], 12345.678, 1e-6);
    EXPECT_NEAR(record.startStations[1], 12600.0, 1e-9);
    double v[7] = {};
    QString texts[2];
    // A part starts at the same index in both lists: it has one point more than elements, and the
    // -1 makes up for that. Index 0 starts the first part at A1, and index 3 the second at A4,
    // after three points or after two elements and the mark.
    ASSERT_EQ(file->GetELParams(record.points[0], record.elements[0], 1, v, texts), 2);
    // The first two values are the position of the start point, the fourth and fifth the stations
    // of both ends, 100 m apart.
    const double expected[7] = {4500000.1234, 5600000.5678, 50.0, 12345.678, 12445.678, 0.0, -0.002};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(v[i], expected[i], 1e-6) << i;
    EXPECT_EQ(texts[0], QStringLiteral("A1"));
    EXPECT_EQ(texts[1], QStringLiteral("A2"));
    // the start of part 1 sits after the -1
    ASSERT_EQ(file->GetELParams(record.points[3], record.elements[3], 1, v, texts), 1);
    EXPECT_EQ(texts[0], QStringLiteral("A4"));
    EXPECT_NEAR(v[3], 12600.0, 1e-9);
    EXPECT_NEAR(v[4], 12700.0, 1e-9);
    // a point without position
    EXPECT_EQ(file->GetELParams(N1, 0, 1, v, texts), -1);
    // A1 has a position, but there is no element 99; that gives the same -1 as the missing
    // position above.
    EXPECT_EQ(file->GetELParams(A1, 99, 1, v, texts), -1);
    // the chainage elements give their kilometre values in metres
    record.direction = 3;
    // The record is used again after it held two parts. The result of 1 and the new first point
    // show that the call starts over instead of adding to the old lists.
    ASSERT_EQ(file->CollectAlignment(record), 1);
    ASSERT_EQ(file->GetELParams(record.points[0], record.elements[0], 3, v, texts), 1);
    EXPECT_NEAR(v[3], 1000.0, 1e-9);
    EXPECT_NEAR(v[4], 1100.0, 1e-9);
}

TEST_F(KxGNDFileTest, TheVerticalAndSuperelevationValues)
{
    auto file = Loaded();
    double v[8] = {};
    QString texts[2];
    // The gradient is asked for by the addresses of its two ends, while the superelevation below
    // takes the address and the number of its element.
    ASSERT_EQ(file->GetEHParams(A1, A2, 0, v, texts), 1);
    // The last two values are the slope in per mille: the height rises from 101.25 to 102.5, which
    // is 1.25 m over the 100 m between the stations, so 12.5.
    const double expected[8] = {4500000.1234, 5600000.5678, 101.25, 102.5, 12345.678, 12445.678, 12.5, 12.5};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(v[i], expected[i], 1e-6) << i;
    EXPECT_EQ(file->GetEHParams(A3, A4, 1, v, texts), -1) << "A4 has no height";
    double u[6] = {};
    ASSERT_EQ(file->GetEUParams(A1, 0, 1, u, texts), 1);
    const double super[6] = {4500000.1234, 5600000.5678, 12345.678, 12445.678, 0.0, 0.1};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(u[i], super[i], 1e-6) << i;
}

TEST_F(KxGNDFileTest, TheSystemsOfTheElementsAndTheirDescriptions)
{
    auto file = Loaded();
    QStringList horizontal, height;
    file->GetElCoordSystems(horizontal, height);
    // The systems come in the order in which the elements first use them: elements 0 and 1 lie in
    // ER0, element 2 in DR0.
    EXPECT_EQ(horizontal, QStringList({QStringLiteral("ER0"), QStringLiteral("DR0")}));
    // S00 is absent although an address has a height in it, because no gradient element uses it.
    EXPECT_EQ(height, QStringList({QStringLiteral("R00")}));
    struct Case
    {
        const char* code;
        int height;
        const char* text;
    };
    // The first letter of a horizontal code gives the degrees: C is 6, D is 9 and E is 12. A code
    // too short to name a net gives the degrees alone, and an unknown or empty code gives nothing
    // after the dash. The second column chooses between the horizontal and the height
    // descriptions.
    const Case cases[] = {
        {"ER0", 0, "ER0 - 12° DBREF"}, {"DS0", 0, "DS0 - 9° Netz 88 (Soldner)"}, {"R00", 1, "R00 - DHHN 92"},
        {"X00", 1, "X00 - Vorläufige Höhen"}, {"ZZ0", 0, "ZZ0 - "}, {"C", 0, "C - 6°"}, {"", 1, " - "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxGNDFile::DescribeSystem(QString::fromUtf8(c.code), c.height), QString::fromUtf8(c.text)) << c.code;
}
} // namespace kxgndfiletest

namespace kxgndfiletest
{
// The driver hands whole large numbers and small ones in exponent form ("1e+08", "5e-05").
TEST_F(KxGNDFileTest, NumbersTheDriverWritesWithAnExponentKeepTheirValue)
{
    const QString path = m_folder.filePath(QStringLiteral("exponent.mdb"));
    KxOdbcTestDriver::Sqlite3(
        path, "CREATE TABLE X_ASC11_PP (PAD TEXT, PART TEXT, VERMART TEXT, STATION DOUBLE, PSTRECKE TEXT, "
              "PSTRRIKZ INTEGER, PTEXT TEXT);\n"
              "INSERT INTO X_ASC11_PP VALUES ('P1', 'HP', '1', 100000000.0, '1', 1, '');\n"
              "INSERT INTO X_ASC11_PP VALUES ('P2', 'HP', '1', 120000000.0, '1', 1, '');\n"
              "CREATE TABLE X_ASC12_PL (PAD TEXT, LSTAT TEXT, LSYS TEXT, Y DOUBLE, X DOUBLE, MP DOUBLE, MPEXP INTEGER, "
              "LTEXT TEXT);\n"
              "INSERT INTO X_ASC12_PL VALUES ('P1', '1', 'ER0', 4500000.0, 0.00005, 0.00005, 0, '');\n"
              "CREATE TABLE X_ASC13_PH (PAD TEXT, HSTAT TEXT, HSYS TEXT, H DOUBLE, MH DOUBLE, MHEXP INTEGER, "
              "HTEXT TEXT);\n");
    auto file = Make();
    // Loaded without alignments, since this small database has no tables for the elements.
    ASSERT_EQ(file->LoadData(path, 0), 1);
    ASSERT_EQ(file->GetPPCount(), 2);
    EXPECT_DOUBLE_EQ(file->GetPP(0).station, 0.0);
    // The code 120000000 is 100000000 plus 200 times 100000, so 200 km or 200000 m; the address
    // before it has the bare 100000000 and lies at 0. Reading "1.2e+08" only up to the "e" would
    // give 1.2 instead.
    EXPECT_DOUBLE_EQ(file->GetPP(1).station, 200000.0);
    ASSERT_EQ(file->Positions().size(), 1u);
    EXPECT_DOUBLE_EQ(file->Positions()[0].Y, 4500000.0);
    EXPECT_DOUBLE_EQ(file->Positions()[0].X, 0.00005);
    // The exponent column is 0, so the accuracy is the small number itself and shows whether its
    // own exponent was read.
    EXPECT_DOUBLE_EQ(file->Positions()[0].accuracy, 0.00005);
}

/// A database of `addresses` addresses of one track and direction drawn from `pads` PADs, stations on 400 values
/// (a quarter of them 0.5 mm off, a sixth at zero) and `elements` horizontal elements between drawn PADs.
QByteArray GndTestLargeDatabase(int addresses, int pads, int elements)
{
    QFile fixture(kxtest::DataPath(QStringLiteral("gnd/gnd.sql")));
    fixture.open(QIODevice::ReadOnly);
    QByteArray sql;
    for (const QByteArray& line : fixture.readAll().split('\n'))
        if (line.startsWith("CREATE TABLE")) sql += line + '\n';
    // One transaction: the rows are not written to the disk one by one.
    sql += "BEGIN;\n";
    std::uint32_t state = 424242;
    const auto draw = [&state](std::uint32_t range) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    const auto pad = [](std::uint32_t n) { return QByteArray("P") + QByteArray::number(n); };
    for (int i = 0; i < addresses; ++i) {
        // Many addresses share a station this way, above all at zero, so the result depends on how
        // ties are put in order.
        const double station = draw(6) == 0 ? 0.0 : 10.0 * draw(400) + (draw(4) == 0 ? 0.0005 : 0.0);
        sql += "INSERT INTO X_ASC11_PP VALUES ('" + pad(draw(static_cast<std::uint32_t>(pads))) + "', 'HP', '1', " +
               QByteArray::number(station) + ", '4711', 1, '');\n";
    }
    // All elements lie in the one system asked for, so none is passed over for its system and the
    // chains grow longer.
    for (int e = 0; e < elements; ++e)
        sql += "INSERT INTO X_ASC21_EL VALUES ('" + pad(draw(static_cast<std::uint32_t>(pads))) + "', '" +
               pad(draw(static_cast<std::uint32_t>(pads))) + "', 'ER0', 1, 0, 0, 10, 0, '');\n";
    // Ends the transaction opened above; without it sqlite3 would discard the rows on leaving.
    return sql + "COMMIT;\n";
}

/// The horizontal alignment of track 4711 in the given direction, system ER0.
tagALIGNMENT GndTestHorizontalRecord(int direction)
{
    tagALIGNMENT record;
    record.trackName = QStringLiteral("4711");
    record.direction = direction;
    record.kind = KxGNDFile::kHorizontal;
    record.horizontalSystem = QStringLiteral("ER0");
    return record;
}

TEST_F(KxGNDFileTest, TracksOfFewAndOfManyAddressesChainAsTheElementByElementSearchDoes)
{
    // Both sides of the count from which the addresses are put in station order by their keys' digits.
    for (const int addresses : {40, 1023, 1024, 2500}) {
        SCOPED_TRACE(addresses);
        const QString name = QStringLiteral("large%1").arg(addresses);
        QFile script(m_folder.filePath(name + QStringLiteral(".sql")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // With 1024 addresses this makes 513 names and 512 elements. About two addresses share a
        // name, so the choice of the first address for an element's end matters at every size.
        script.write(GndTestLargeDatabase(addresses, addresses / 2 + 1, addresses / 2));
        script.close();
        // The file name carries the number of addresses, so each round makes its own database in
        // the shared folder.
        m_database = m_folder.filePath(name + QStringLiteral(".mdb"));
        ASSERT_TRUE(KxOdbcTestDriver::MakeFile(m_database, script.fileName()));
        const std::unique_ptr<KxGNDFile> file = Loaded();
        ASSERT_EQ(file->GetPPCount(), addresses);
        tagALIGNMENT record = GndTestHorizontalRecord(1);
        const tagALIGNMENT searched = kxgndfiletest::GndTestSearchedParts(*file, record);
        // Guards against data that hardly chains, for which the comparison below would prove
        // little.
        ASSERT_GT(searched.partCount, 2);
        EXPECT_EQ(file->CollectAlignment(record), searched.partCount);
        // Compares the three lists in one step; they belong together, since an address in the
        // wrong order changes the points as well as the elements and start stations that follow.
        EXPECT_EQ(std::tie(record.points, record.elements, record.startStations),
                  std::tie(searched.points, searched.elements, searched.startStations));
    }
}
} // namespace kxgndfiletest

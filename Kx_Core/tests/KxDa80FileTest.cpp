// The WSV point file "Datenart 80": the fixture written from the layout (tests/data/reb/make_reb_fixtures.py) read
// (waterway lines only, line 1 never a point, blanks of columns 17-20 read as "0"), a save of some waterway points
// among others with the question on the counts, the header and the info slots as fixed values and as attributes,
// the height in 0.1 mm, and the refusals.

#include "reb/KxDa80File.h"
#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "points/KxPointArray.h"
#include "reb/KxDa80Decision.h"
#include "stdfile/KxStdType.h"
#include "app/KxCoreServices.h"
#include "testsupport/KxManualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using kxrebtest::Bytes;
using kxrebtest::WriteText;

/// A record line from texts at their columns (from 1), with CR LF.
QByteArray Da80Columns(std::initializer_list<std::pair<int, const char*>> parts)
{
    QByteArray line(80, ' ');
    for (const auto& [column, text] : parts)
        line.replace(column - 1, static_cast<int>(qstrlen(text)), text);
    while (line.endsWith(' '))
        line.chop(1);
    return line + "\r\n";
}

class KxDa80FileTest : public kxrebtest::FileTest
{
protected:
    /// The suite's clock stands at 3 January 2027.
    kxw::ManualClock clock{1'000'000, QDateTime(QDate(2027, 1, 3), QTime(10, 0))};
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxDa80FileTest, ReadsTheWaterwayRecordsOfTheFixture)
{
    KxDa80File file(nullptr, 38);
    file.SetShowDialog(0);
    ASSERT_EQ(file.Open(kxtest::DataPath(QStringLiteral("reb/points.d80")), 1), 1);
    EXPECT_EQ(file.GetOffice(), QStringLiteral("631"));
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
    file.Close();
    kxrebtest::ExpectPoints(read,
                            {
                                // Column 20 is blank: the name's sixteenth character reads "0".
                                {u"W1234ABCDEF00010", 3512060.123, 5805930.456, 12.3456, 7, "12"},
                                {u"w0001KILOMETER12", 1.0, 2.0, 0, 3, "7"},
                                {u"W0002       1200", 1.0, 2.0, 0, 3, ""},
                            },
                            true);
}

TEST_F(KxDa80FileTest, SavingSomeWaterwayPointsAsksWithTheCountsAndWritesTheHeaderAndTheSlots)
{
    KxPointArray store{100, 0};
    for (int k = 1; k <= 10; ++k) {
        const QString name = (k <= 4 ? QStringLiteral("W%1") : QStringLiteral("P%1")).arg(k, 4, 10, QLatin1Char('0'));
        store.AddPoint(name.toStdU16String().c_str(), 7, k, 2 * k, 0.0, nullptr, nullptr, -1, nullptr, 1);
    }
    feedback.DecideWith([](KxDecision& decision) {
        auto& items = dynamic_cast<KxDa80Decision&>(decision);
        EXPECT_FALSE(items.IsLoading());
        EXPECT_EQ(items.settings.infos[KxDa80Settings::kDate1], QStringLiteral("030127")) << "today";
        items.settings.infos[KxDa80Settings::kDate1] = QStringLiteral("#3");
        items.settings.infos[KxDa80Settings::kRemark] = QStringLiteral("neu");
        return true;
    });
    feedback.AnswerNext(1); // "&Weiter"
    KxDa80File file(&store, 38);
    file.SetFeedback(&feedback);
    const QString path = Path("wsv.d80");
    ASSERT_EQ(file.Open(path, 4), 1);
    const tag_OBJINFO info = kxrebtest::Info("123|a|b|311299");
    EXPECT_EQ(file.Write(u"W0001           ", 3512060.123, 5805930.456, 12.3456, 7, &info, nullptr), 1);
    EXPECT_EQ(file.Write(u"           P0005", 1, 2, 3, 7, &info, nullptr), 1) << "not a waterway point: passed over";
    EXPECT_EQ(file.Write(u"W0002KILOMETER12", 1, 2, 0, 3, nullptr, nullptr), 1);
    ASSERT_EQ(file.Close(), 1);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QString::fromUtf8("Von insgesamt 10 Punkten können nur 4 Wasserstraßenpunkte (Name = Wxxxx...) exportiert "
                                "werden."));
    const QByteArray expected =
        Da80Columns({{1, "   4Ob  030127631 wsv      ORTELA     4"}}) +
        Da80Columns({{1, "W0001"}, {6, "123"}, {21, "3512060123"}, {31, "5805930456"}, {41, "311299"}, {47, "2"},
                     {48, " 123456"}, {55, "030127"}, {71, "neu"}, {79, "01"}}) +
        // Without a code its number 0 stands in column 8.
        Da80Columns({{1, "W0002"}, {8, "0"}, {10, "KILOMETER12"}, {21, "      1000"}, {31, "      2000"},
                     {47, "2"}, {55, "030127"}, {71, "neu"}, {79, "01"}});
    EXPECT_EQ(Bytes(path), expected) << Bytes(path).constData();
}

TEST_F(KxDa80FileTest, AFileWithoutWaterwayLinesAndAnAttributeOutOfRangeAreRefused)
{
    const QString path = Path("fremd.d80");
    WriteText(path, "W   4Ob  030127631 wsv      ORTELA     4\r\nX0001\r\n");
    KxDa80File file(nullptr, 38);
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(path, 1), 0);
    EXPECT_EQ(feedback.Messages(),
              QStringList{QStringLiteral("In der Datei %1 wurde keine Zeile gefunden, die mit 'Wxxxx' beginnt.")
                              .arg(path)})
        << "line 1 is the header even when it begins with W";
    {
        const kxrebtest::BatchReports reports;
        KxDa80File batch(nullptr, 38);
        kxrebtest::ExpectBatchRefusal(batch, path, reports);
    }

    WriteText(path, "   1Ob  030127631 wsv      ORTELA     1\r\nW0001\r\n");
    KxRecordingFeedback refused;
    refused.DecideWith([](KxDecision& decision) {
        dynamic_cast<KxDa80Decision&>(decision).settings.infos[KxDa80Settings::kMark] = QStringLiteral("#12");
        return true;
    });
    KxDa80File attribute(nullptr, 38);
    attribute.SetFeedback(&refused);
    EXPECT_EQ(attribute.Open(path, 1), 0);
    EXPECT_EQ(refused.Messages(), QStringList{QStringLiteral("Die Attributnummer #... muss zwischen 1 und 9 liegen.")});
    EXPECT_FALSE(attribute.IsOpen());
}

TEST_F(KxDa80FileTest, AnAttributeSlotIsReadIntoItsAttribute)
{
    const QString path = Path("attr.d80");
    WriteText(path, "   1Ob  030127631 wsv      ORTELA     1\r\n" +
                        Da80Columns({{1, "W0001"}, {6, " 12"}, {21, "      1000"}, {31, "      2000"}, {41, "311299"}}));
    feedback.DecideWith([](KxDecision& decision) {
        dynamic_cast<KxDa80Decision&>(decision).settings.infos[KxDa80Settings::kDate1] = QStringLiteral("#3");
        return true;
    });
    KxDa80File file(nullptr, 38);
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
    file.Close();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(read[0].info, 2), QStringLiteral("311299"));
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(read[0].info).trimmed(), QStringLiteral("12"));
}

TEST_F(KxDa80FileTest, TheSettingsTextsGiveTheLayout)
{
    const struct
    {
        const char* text;
        int attribute;
    } cases[] = {{"#3", 3}, {" #9 ", 9}, {"#0", -1}, {"#10", -1}, {"#", 0}, {"2", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KxDa80Settings::ParseAttributeRef(QString::fromUtf8(c.text)), c.attribute) << c.text;
    KxDa80Settings settings = KxDa80Settings::Defaults(QDate(2027, 1, 3), false, QString());
    EXPECT_EQ(settings.office, QStringLiteral("631"));
    settings.infos[KxDa80Settings::kMark] = QStringLiteral("AB");
    const KxDa80Settings::Result result = settings.Apply();
    EXPECT_EQ(result.refusedSlot, -1);
    EXPECT_EQ(result.recordTemplate.trimmed(), QStringLiteral("0301272       030127  AB") + QString(14, u' ') + "01");
}

TEST_F(KxDa80FileTest, NameAndCodeTakeTheirColumnsAndLeadingZerosOfTheNumberBecomeBlanks)
{
    const struct
    {
        const char* name;
        const char* code;
        const char* columns; // columns 1-20
    } cases[] = {
        {"W1234ABCDEF00012", "7", "W1234  7 ABCDEF0  12"},
        {"W0002KILOMETER12", "", "W0002  0 KILOMETER12"},
        {"W1", "1234", "W1   234"}, // a code of four digits loses its first
        {"W0003A000000", "12", "W0003 12 A000000"},
    };
    for (const auto& c : cases) {
        char16_t record[KxDa80File::kRecordLength];
        std::fill_n(record, KxDa80File::kRecordLength, u'x');
        KxDa80File::FormatNameAndCode(QString::fromUtf8(c.name), QString::fromUtf8(c.code), record);
        EXPECT_EQ(QString::fromUtf16(record, 20).trimmed(), QString::fromUtf8(c.columns)) << c.name;
        EXPECT_EQ(record[20], u'x') << "nothing beyond column 20";
        if (qstrlen(c.name) == 16) EXPECT_EQ(KxDa80File::SplitName(record), QString::fromUtf8(c.name)) << c.name;
    }
}

TEST_F(KxDa80FileTest, WhileNamesAreLimitedToEightCharactersTheFileAsksToChangeThatOrRefuses)
{
    const QString path = Path("max8.d80");
    WriteText(path, "   1Ob  030127631 wsv      ORTELA     1\r\nW0001\r\n");
    const struct
    {
        int interactive;
        std::int64_t answer; // to 6074
        int opened;
    } cases[] = {{1, 1, 1}, {1, -2, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        kxrebtest::BatchReports reports;
        reports.app.SetSetting(1, KxCoreServices::kMax8);
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        asked.DecideWith([&](KxDecision& decision) {
            if (dynamic_cast<KxDa80NameLimitDecision*>(&decision))
                reports.app.SetSetting(0, KxCoreServices::kMax8); // the user switches the limit off
            return true;
        });
        KxDa80File file(nullptr, 38);
        file.SetFeedback(&asked);
        file.SetShowDialog(c.interactive);
        EXPECT_EQ(file.Open(path, 1), c.opened) << c.interactive << c.answer;
        file.Close();
        const QString text = QString::fromUtf8("Die Länge des Punktnamens darf nicht eingeschränkt sein.");
        if (c.interactive)
            EXPECT_TRUE(asked.Messages().value(0).startsWith(text)) << c.answer;
        else
            EXPECT_TRUE(asked.Notes().value(0).contains(text)) << "batch: a line in the error file";
        EXPECT_EQ(asked.Decisions().size(), c.opened ? 2 : 0) << "the settings page, then the items";
    }
}

TEST_F(KxDa80FileTest, InBatchModeTheStoredItemsApplyWithoutAQuestion)
{
    kxrebtest::Settings settings;
    KxPersistence& persist = settings.persist;
    QString office = QStringLiteral("712");
    QString remark = QStringLiteral("#2");
    persist.SaveKey(2, QStringLiteral("Da80FileDialog"), QStringLiteral("WSA"), &office);
    persist.SaveKey(2, QStringLiteral("Da80FileDialog"), QStringLiteral("REMARK"), &remark);
    KxPointArray store{10, 0};
    store.AddPoint(u"W0001", 7, 1, 2, 0, nullptr, nullptr, -1, nullptr, 1);
    KxDa80File file(&store, 38);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    file.SetPersist(&persist);
    const QString path = Path("batch.d80");
    ASSERT_EQ(file.Open(path, 4), 1);
    const tag_OBJINFO info = kxrebtest::Info("|x|Bem");
    ASSERT_EQ(file.Write(u"W0001           ", 1, 2, 0, 3, &info, nullptr), 1);
    ASSERT_EQ(file.Close(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    const QList<QByteArray> lines = Bytes(path).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].mid(14, 3), QByteArray("712"));
    EXPECT_EQ(lines[1].mid(70, 8), QByteArray("     Bem")) << "attribute 2 in the remark's columns";
}

// A name holding a character outside the Basic Multilingual Plane is one byte in the single-byte file, while its
// surrogate pair is two units: its field came out a column short, and the coordinates behind it moved by one.
TEST_F(KxDa80FileTest, ANameWithASurrogatePairLeavesTheCoordinatesInTheirColumns)
{
    KxPointArray store{100, 0};
    store.AddPoint(u"           W0001", 7, 1.0, 2.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    feedback.DecideWith([](KxDecision&) { return true; });
    KxDa80File file(&store, 38);
    file.SetFeedback(&feedback);
    const QString path = Path("stern.d80");
    ASSERT_EQ(file.Open(path, 4), 1);
    const QString name = QString::fromUtf8("W0001A\xF0\x9F\x98\x80" "B").leftJustified(16);
    ASSERT_EQ(file.Write(reinterpret_cast<const char16_t*>(name.utf16()), 3512060.123, 5805930.456, 0, 3, nullptr,
                         nullptr),
              1);
    ASSERT_EQ(file.Close(), 1);
    const QList<QByteArray> lines = Bytes(path).split('\n');
    ASSERT_GE(lines.size(), 2);
    // Columns 1-5 the waterway, 8 the code's number, 10-20 the rest of the name, 21-30 and 31-40 east and north.
    EXPECT_EQ(lines[1].left(40), QByteArray("W0001  0 A#B        35120601235805930456")) << lines[1].constData();
}

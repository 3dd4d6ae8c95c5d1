// The Naumann point file: the fixtures written by data/naumann/make_naumann_fixtures.py from the record layout are
// what the writer writes with the entries given and are read back into the points; the entries are checked.

#include "naumann/KxNaumannFile.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "naumann/KxNaumannDecision.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
QString NaumannFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("naumann/") + QString::fromUtf8(name));
}

/// Answers the file's decision with the entries changed by `change`.
std::function<bool(KxDecision&)> NaumannAnswer(std::function<void(KxNaumannSettings&)> change)
{
    // The lambda holds its own copy of `change`, so the answer works after this function has
    // returned. The cast is to a reference: a decision of another type throws std::bad_cast
    // instead of passing unnoticed. Returning true accepts the entries as changed.
    return [change](KxDecision& decision) {
        change(dynamic_cast<KxNaumannDecision&>(decision).settings);
        return true;
    };
}

// Each test starts with a fresh store and feedback. Save and Load each build their own
// KxNaumannFile on the same store, so no entries or offsets pass from a writing object to a
// reading one; what is read back comes from the file on disk.
class KxNaumannFileTest : public kxrebtest::FileTest
{
protected:
    void SetUp() override
    {
        kxrebtest::FileTest::SetUp();
        // The project's points lie around 3512345.234 / 5854263.234.
        store.AddPoint(u"P1", 7, 3512000.0, 5854000.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
        // The centre the dialog is given lies midway between the two points: 3512000 + 690.468 / 2
        // = 3512345.234 and 5854000 + 526.468 / 2 = 5854263.234. Moving either point changes the
        // centre that the first test expects.
        store.AddPoint(u"P2", 7, 3512690.468, 5854526.468, 0.0, nullptr, nullptr, -1, nullptr, 1);
    }

    /// Writes the points with the entries that `change` answers; Close's result.
    int Save(const QString& path, const std::vector<kxrebtest::Point>& points,
             std::function<void(KxNaumannSettings&)> change = [](KxNaumannSettings&) {})
    {
        // The answer must be in place before WritePoints opens the file, because the entries are
        // asked for and checked while opening. Without a `change` the proposed entries are
        // accepted as they stand.
        feedback.DecideWith(NaumannAnswer(std::move(change)));
        KxNaumannFile file(&store);
        file.SetFeedback(&feedback);
        return kxrebtest::WritePoints(file, path, points);
    }

    std::vector<kxrebtest::ReadPoint> Load(const QString& path, std::function<void(KxNaumannSettings&)> change)
    {
        feedback.DecideWith(NaumannAnswer(std::move(change)));
        KxNaumannFile file(&store);
        file.SetFeedback(&feedback);
        // Mode 1 reads, while the tests that write open with 4. EXPECT is used because the ASSERT
        // macros return without a value and do not compile in a function that returns the points.
        EXPECT_EQ(file.Open(path, 1), 1) << path.toStdString();
        std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        file.Close();
        return read;
    }

    KxPointArray store{10, 0};
    KxRecordingFeedback feedback;
};

// The offsets default.dby was written with. The file holds coordinates less these millions,
// 3512000 as 512000, so reading needs the same entries to get the full values back.
void NaumannMillions(KxNaumannSettings& settings)
{
    settings.xAdd = QStringLiteral("3000000.000");
    settings.yAdd = QStringLiteral("5000000.000");
}

TEST_F(KxNaumannFileTest, TheDefaultRecordHoldsTheFixedFieldsAndTheCodeWithTheMillionsAsOffsets)
{
    // The proposals are checked before anything is changed, and the answer then accepts them
    // untouched. Centre and sample name come from the store, not from the points written below, of
    // which some have no usable position.
    feedback.DecideWith([](KxDecision& decision) {
        auto& naumann = dynamic_cast<KxNaumannDecision&>(decision);
        EXPECT_FALSE(naumann.reading);
        EXPECT_NEAR(naumann.centreX, 3512345.234, 1e-6);
        EXPECT_NEAR(naumann.centreY, 5854263.234, 1e-6);
        EXPECT_EQ(naumann.sampleName.trimmed(), QStringLiteral("P1"));
        EXPECT_EQ(naumann.settings.xAdd, QStringLiteral("3000000.000"));
        EXPECT_EQ(naumann.settings.yAdd, QStringLiteral("5000000.000"));
        return true;
    });
    KxNaumannFile file(&store);
    file.SetFeedback(&feedback);
    // The number before the info tells which values count: 7 position and height, 3 position only,
    // 4 height only, 0 neither. P0 has 0 and gets no record, yet the save still succeeds.
    EXPECT_EQ(kxrebtest::WritePoints(file, Path("out.dby"),
                                     {{u"              P1", 3512000.0, 5854000.0, 45.6785, 7, "12"},
                                      {u"    LONGNAME1234", 3512690.468, 5854526.468, 0, 3, "7"},
                                      {u"              H1", 0, 0, 12.5, 4, ""},
                                      {u"              P0", 1, 2, 3, 0, "12"},
                                      {u"              P5", 3512100.0, 5854100.0, 1.0, 7, "12345"}}),
              1);
    EXPECT_EQ(kxrebtest::Bytes(Path("out.dby")).toStdString(), kxrebtest::Bytes(NaumannFixture("default.dby")).toStdString());
    // The code of five characters is cut to its last four and reported once; the name of 12 characters keeps its
    // last 8, reported once as well.
    const QStringList messages = feedback.Messages();
    // ASSERT stops the test here, since indexing a shorter list below would be invalid.
    ASSERT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(
        QString::fromUtf8("Achtung: Bei 1 Datensätzen wurden der Code oder Attributwerte verkürzt!")));
    EXPECT_TRUE(messages[1].startsWith(QString::fromUtf8("Achtung: Bei 1 Datensätzen der Datei"))) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].contains(QStringLiteral("out.dby")));
}

TEST_F(KxNaumannFileTest, ReadingWithTheSameOffsetsRestoresTheCoordinatesAndAPointWithoutPositionStaysSo)
{
    // The losses of writing show here: the height 45.6785 comes back rounded to 45.679, the
    // shortened name is padded to 16 characters again, and P0 is absent.
    kxrebtest::ExpectPoints(Load(NaumannFixture("default.dby"), NaumannMillions),
                            {{u"              P1", 3512000.0, 5854000.0, 45.679, 7, "12"},
                             {u"        NAME1234", 3512690.468, 5854526.468, 0, 3, "7"},
                             {u"              H1", 0, 0, 12.5, 4, ""},
                             {u"              P5", 3512100.0, 5854100.0, 1.0, 7, "2345"}},
                            true);
}

TEST_F(KxNaumannFileTest, InfoEntriesTakeTheirColumnsAndReadBackAsTheirAttributes)
{
    const struct
    {
        // `#n` counts the code as the first info: in 12|030127, #2 is 030127, and in 12|x|a2, #3
        // is a2. In the group case x has no column and comes back empty, and a2 comes back with a
        // blank before it, hence the separate readInfo.
        const char* fixture;
        std::function<void(KxNaumannSettings&)> change;
        const char* info;     // written
        const char* readInfo; // read back
    } cases[] = {
        {"symex.dby", [](KxNaumannSettings& s) { s.entries[KxNaumannSettings::kPrefix] = QStringLiteral("B"); }, "12",
         "12"},
        {"group.dby", [](KxNaumannSettings& s) { s.entries[KxNaumannSettings::kGroup] = QStringLiteral("#3"); },
         "12|x|a2", "12|| a2"},
        {"dated.dby", [](KxNaumannSettings& s) { s.entries[KxNaumannSettings::kDay] = QStringLiteral("#2"); },
         "12|030127", "12|030127"},
    };
    for (const auto& c : cases) {
        const QString path = Path(c.fixture);
        EXPECT_EQ(Save(path, {{u"              P1", 3512000.0, 5854000.0, 45.6785, 7, c.info}}, c.change), 1);
        EXPECT_EQ(kxrebtest::Bytes(path).toStdString(), kxrebtest::Bytes(NaumannFixture(c.fixture)).toStdString())
            << c.fixture;
        // The same change is used for reading, since the entries decide which columns belong to
        // which info. Only the info is compared; these changes set no offsets.
        const std::vector<kxrebtest::ReadPoint> read = Load(path, c.change);
        ASSERT_EQ(read.size(), 1u) << c.fixture;
        EXPECT_EQ(KxObjInfoText::ToString(read[0].info), QString::fromUtf8(c.readInfo)) << c.fixture;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxNaumannFileTest, EntriesOutsideTheirRangesGiveTheirMessages)
{
    const struct
    {
        // The cases mark the edges: month 0 is refused but year 0 is valid, and year 100 is not.
        // #9 is accepted while #0 and #12 are refused, and a refused info is reported without its
        // leading blanks.
        int entry;
        const char* text;
        KxNaumannSettings::Failure failure;
        const char* infos;
    } cases[] = {
        {KxNaumannSettings::kDay, "32", KxNaumannSettings::Failure::kDate, ""},
        {KxNaumannSettings::kMonth, "0", KxNaumannSettings::Failure::kDate, ""},
        {KxNaumannSettings::kYear, "100", KxNaumannSettings::Failure::kDate, ""},
        {KxNaumannSettings::kYear, "0", KxNaumannSettings::Failure::kNone, ""},
        {KxNaumannSettings::kSymbol, "#0", KxNaumannSettings::Failure::kInfos, "#0"},
        {KxNaumannSettings::kSymbol, "  #12", KxNaumannSettings::Failure::kInfos, "#12"},
        {KxNaumannSettings::kZone, "#9", KxNaumannSettings::Failure::kNone, ""},
    };
    for (const auto& c : cases) {
        // Starting from the defaults each time leaves one entry different, so the failure can only
        // come from that entry. `infos` is new as well and must stay empty for date failures.
        KxNaumannSettings settings = KxNaumannSettings::Defaults();
        settings.entries[static_cast<std::size_t>(c.entry)] = QString::fromUtf8(c.text);
        KxNaumannSettings::Layout layout;
        QString infos;
        EXPECT_EQ(settings.Build(layout, &infos), c.failure) << c.text;
        EXPECT_EQ(infos, QString::fromUtf8(c.infos)) << c.text;
    }

    // Through the dialog's answer: asked, and the file is not opened.
    const std::vector<kxrebtest::Point> one = {{u"              P1", 3512000.0, 5854000.0, 1.0, 7, "12"}};
    EXPECT_EQ(Save(Path("date.dby"), one,
                   [](KxNaumannSettings& s) { s.entries[KxNaumannSettings::kDay] = QStringLiteral("32"); }),
              0);
    EXPECT_EQ(Save(Path("info.dby"), one,
                   [](KxNaumannSettings& s) { s.entries[KxNaumannSettings::kSymbol] = QStringLiteral("#12"); }),
              0);
    const QStringList messages = feedback.Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("Die Datumsangabe (TT/MM/JJ) wurde nicht erkannt."));
    EXPECT_TRUE(messages[1].startsWith(QString::fromUtf8("Die Infos #12 sind nicht verfügbar.")));
    // The entries are checked before anything is created, so a refused save leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(Path("date.dby")));
}

TEST_F(KxNaumannFileTest, InBatchTheStoredEntriesApplyAndAFailingOneGoesToTheErrorFile)
{
    const kxrebtest::BatchReports reports;
    kxrebtest::Settings settings;
    QString prefix = QStringLiteral("B");
    // SYMEX is the stored key of the kPrefix entry. The stored B must therefore give the same
    // bytes as the B answered in the dialog, which is why symex.dby serves both tests.
    settings.persist.SaveKey(1, QStringLiteral("NaumannDialog"), QStringLiteral("SYMEX"), &prefix);
    KxNaumannFile file(&store);
    file.SetFeedback(&feedback);
    // With the dialog off the entries come from the persisted settings, so SetPersist has to be
    // called before the file is opened. That no decision was recorded proves the dialog was passed
    // over.
    file.SetShowDialog(0);
    file.SetPersist(&settings.persist);
    EXPECT_EQ(kxrebtest::WritePoints(file, Path("symex.dby"), {{u"              P1", 3512000.0, 5854000.0, 45.6785, 7, "12"}}),
              1);
    EXPECT_EQ(kxrebtest::Bytes(Path("symex.dby")).toStdString(), kxrebtest::Bytes(NaumannFixture("symex.dby")).toStdString());
    EXPECT_TRUE(feedback.Decisions().isEmpty());

    QString symbol = QStringLiteral("#0");
    settings.persist.SaveKey(1, QStringLiteral("NaumannDialog"), QStringLiteral("SYMB"), &symbol);
    KxNaumannFile refused(&store);
    refused.SetFeedback(&feedback);
    refused.SetShowDialog(0);
    refused.SetPersist(&settings.persist);
    // Opening alone is enough, because the stored entry is already refused there. The text the
    // dialog way shows as a message goes to the error report here, and no question is asked.
    EXPECT_EQ(refused.Open(Path("refused.dby"), 4), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    ASSERT_EQ(reports.Errors().size(), 1);
    EXPECT_TRUE(reports.Errors().first().contains(QStringLiteral("Die Infos #0 sind nicht")));
}

TEST_F(KxNaumannFileTest, AValueTooWideFailsTheSaveAndKeepsTheOldFile)
{
    kxrebtest::WriteText(Path("old.dby"), "old content\r\n");
    // 3512000 m without offset still fits the field with two decimals; 10^12 m does not even without any.
    feedback.DecideWith(NaumannAnswer([](KxNaumannSettings& s) { s.xAdd = QStringLiteral("0"); }));
    KxNaumannFile file(&store);
    file.SetFeedback(&feedback);
    const tag_OBJINFO info = kxrebtest::Info("12");
    // Opening to write must leave the existing file's content alone until Close succeeds; the
    // check of the old bytes below rests on this.
    ASSERT_EQ(file.Open(Path("old.dby"), 4), 1);
    EXPECT_EQ(file.Write(u"              P0", 3512000.0, 5854000.0, 1.0, 7, &info, nullptr), 1);
    EXPECT_EQ(file.Write(u"              P1", 1.0e12, 5854000.0, 1.0, 7, &info, nullptr), 0);
    // One refused point fails the whole save, although P0 was accepted before it: Close answers 0
    // and the new content does not replace the old.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(kxrebtest::Bytes(Path("old.dby")), QByteArray("old content\r\n"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("Der Punkt P1")));
}

TEST_F(KxNaumannFileTest, TheRegistryMakesTheFileWithTheProjectsPoints)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(Path("ANY.DBY"), KxNaumannFile::kType, &store, 0, feedback);
    // The unique_ptr keeps ownership and `naumann` only looks at the same object. The cast gives
    // null for any other type, so the ASSERT must come before the calls.
    auto* naumann = dynamic_cast<KxNaumannFile*>(file.get());
    ASSERT_NE(naumann, nullptr);
    EXPECT_EQ(naumann->CanBatch(), 3);
    EXPECT_EQ(naumann->HasLoadDialog(), 1);
    EXPECT_EQ(naumann->HasSaveDialog(), 1);
    EXPECT_EQ(naumann->CanHandleArcsInLines(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace

// Loading device files: the chosen raw type's files are filtered, converted through the option sheet's Z-file and
// the Z-file becomes the file that is read; warnings are announced with their count; a sheet not confirmed, a
// file that is not of the format chosen and a conversion without records leave nothing to read.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawPrepare.h"
#include "rawconv/KxRawSheetDecision.h"
#include "rawfile/KxRawType.h"
#include "rawfile/KxZFileChoice.h"
#include "rawfile/KxZFileChoiceDecision.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>

namespace
{
// Runs KxRawPrepare on a KxRawFile while a recording feedback answers the decisions in place of
// the windows. A choice names a list position and the device files, the sheet decision supplies
// the Z-file, and after the conversion its name is left in the KxRawFile. The answering function
// has to be set before Prepare is called; it returns true to confirm and false to decline. SetUp
// puts the fixture's own report boxes in place of the installed link, and TearDown restores that
// link.
class KxRawPrepareTest : public KxRawFileTest
{
protected:
    void SetUp() override
    {
        KxRawFileTest::SetUp();
        m_previous = KxReportWindowLink::Install(&boxes);
    }
    void TearDown() override
    {
        // The boxes are a member and end with the fixture, so the link must not go on pointing to
        // them in later tests.
        KxReportWindowLink::Install(m_previous);
        KxRawFileTest::TearDown();
    }

    // A choice carries the place in the type list counted from 1, not the raw type number, hence
    // the index plus one.
    static int PositionOf(unsigned rawType) { return KxRawType().GetIndex(rawType) + 1; }

    /// The sheet answers with the Z-file `zFile` (overwrite, no report) and records what it was asked.
    void ConfirmSheet(const QString& zFile)
    {
        // The function stays in the feedback after this method returns, so it holds its own copy
        // of the name. The cast is unchecked: use this only where the sheet is the one kind of
        // decision that can be asked.
        feedback.DecideWith([this, zFile](KxDecision& decision) {
            auto& sheet = static_cast<KxRawSheetDecision&>(decision);
            asked.push_back({sheet.rawType, sheet.GetText(), sheet.files});
            sheet.target = {zFile, 4, 0, 0};
            return true;
        });
    }

    QString CopyFixture(const char* fixture, const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QString::fromLatin1(fixture)), path));
        return path;
    }

    // What a sheet decision held when it was asked, copied before the answer is filled in, so that
    // a test can check it after Prepare has returned.
    struct Sheet
    {
        unsigned rawType;
        QString description;
        QStringList files;
    };
    KxRecordingFeedback feedback;
    kxrawtest::ReportBoxes boxes;
    std::vector<Sheet> asked;

private:
    KxReportWindowLink* m_previous = nullptr;
};

TEST_F(KxRawPrepareTest, DeviceFilesAreConvertedAndTheirZFileIsRead)
{
    const QString source = CopyFixture("rawconv/minka/TARGETS.MES", "TARGETS.MES");
    const QString zFile = dir.filePath(QStringLiteral("OUT.Z"));
    ConfirmSheet(zFile);
    KxRawFile file(feedback);

    ASSERT_EQ(KxRawPrepare(feedback, &reports).Prepare(file, {PositionOf(15), {source}, 0, {}}), 1);

    EXPECT_EQ(file.GetFileName(), zFile);
    // Prepare leaves only the name in the file and does not open it.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/minka/TARGETS.Z"))));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rawType, 15u);
    EXPECT_EQ(asked[0].files, QStringList{source});
    // The 4 is the number of warnings that TARGETS.MES gives. The text arrives through the report
    // link, which is why the list of questions stays empty below.
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Beim Einlesen und Umformatieren der Rohmesswerte wurden 4 "
                                                      "Warnungen in der ERR-Datei aufgezeichnet.")});
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxRawPrepareTest, TheSheetIsAskedForTheDetectedVariantAndTheOtherFormatsLeave)
{
    const QString gsi = CopyFixture("rawconv/gsi/STATION.GSI", "STATION.GSI");
    const QString minka = CopyFixture("rawconv/minka/TARGETS.MES", "TARGETS.MES");
    feedback.SetDefaultAnswer(1);
    feedback.DecideWith([this](KxDecision& decision) {
        auto& sheet = static_cast<KxRawSheetDecision&>(decision);
        asked.push_back({sheet.rawType, sheet.GetText(), sheet.files});
        return false;
    });
    KxRawFile file(feedback);
    // A name set beforehand lets the test tell a file left alone from one that was cleared.
    file.SetFileName(QStringLiteral("before.Z"));

    // GSI-8 chosen, but the file is GSI-16; the Minka file is not a GSI file.
    EXPECT_EQ(KxRawPrepare(feedback, &reports).Prepare(file, {PositionOf(4), {minka, gsi}, 0, {}}), 0);

    ASSERT_EQ(asked.size(), 1u);
    const KxRawType types;
    EXPECT_EQ(asked[0].rawType, 3u);
    EXPECT_EQ(asked[0].description, types.GetDescription(types.GetIndex(3)));
    EXPECT_EQ(asked[0].files, QStringList{gsi});
    EXPECT_EQ(file.GetFileName(), QStringLiteral("before.Z")) << "a sheet not confirmed leaves the file as it was";
    // before.Z is only a name and was never created, so an empty list shows that no conversion
    // wrote a Z-file.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.Z")}, QDir::Files), QStringList{});
}

TEST_F(KxRawPrepareTest, NothingToReadIsToldAndGivesNoFile)
{
    struct Case
    {
        const char* what;
        unsigned rawType;
        QStringList lines;
        unsigned picture; ///< of the one question; 0 none
        size_t sheets;
    };
    // The two cases stop at different stages. The first gets past the sheet and finds no record,
    // so one sheet is counted; the second is refused before any sheet is shown, so none is. The
    // picture tells the two questions apart.
    const Case cases[] = {
        {"no record in the file: nothing done", 15, {QStringLiteral("99 UNKNOWN")}, 1050, 1},
        // Every listed device format has its converter now: a file that is not of the format chosen is refused.
        {"a file that is no JobXML field book", 22, {QStringLiteral("<JOBFile/>")}, 1090, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new feedback for each case keeps the count of questions at one; a shared one would add
        // them up.
        KxRecordingFeedback boxFeedback;
        std::vector<unsigned> sheets;
        const QString zFile = dir.filePath(QStringLiteral("EMPTY.Z"));
        boxFeedback.DecideWith([&](KxDecision& decision) {
            auto& sheet = static_cast<KxRawSheetDecision&>(decision);
            sheets.push_back(sheet.rawType);
            sheet.target = {zFile, 4, 0, 0};
            return true;
        });
        const QString source = kxrawtest::WriteText(dir, QStringLiteral("IN.TXT"), c.lines);
        KxRawFile file(boxFeedback);

        EXPECT_EQ(KxRawPrepare(boxFeedback, &reports).Prepare(file, {PositionOf(c.rawType), {source}, 0, {}}), 0);

        EXPECT_EQ(sheets.size(), c.sheets);
        ASSERT_EQ(boxFeedback.Questions().size(), 1);
        EXPECT_EQ(boxFeedback.Questions()[0].question.picture, c.picture);
        EXPECT_NE(file.GetFileName(), zFile);
        // Both cases use the same Z-file name, so anything left by one is removed before the next.
        QFile::remove(zFile);
    }
}
TEST_F(KxRawPrepareTest, TheChoiceIsAskedAsADecisionAndNothingChosenLeavesNothing)
{
    const QString zFile = CopyFixture("rawfile/written.z", "CHOSEN.Z");
    std::vector<bool> levelling;
    // The first call is confirmed and the second declined. The choice is filled in both times, so
    // the second result depends on the returned false and not on an empty choice. The cast to a
    // reference throws if another kind of decision is asked, which would fail the test.
    feedback.DecideWith([&](KxDecision& decision) {
        auto& choice = dynamic_cast<KxZFileChoiceDecision&>(decision);
        levelling.push_back(choice.levelling);
        choice.choice = {1, {zFile}, 0, {}};
        return levelling.size() == 1;
    });
    KxRawFile file(feedback);
    EXPECT_EQ(KxRawPrepare(feedback, &reports).Prepare(file), 1);
    EXPECT_EQ(file.GetFileName(), zFile);
    KxRawFile second(feedback);
    EXPECT_EQ(KxRawPrepare(feedback, &reports).Prepare(second), 0) << "not chosen";
    EXPECT_TRUE(second.GetFileName().isEmpty());
    EXPECT_EQ(levelling, (std::vector<bool>{false, false}));
}
} // namespace

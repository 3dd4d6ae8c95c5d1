// Settings files as sections: KxConfigData over four files in a temporary folder (data, regional, user,
// project). Loading must not write; saving writes only the changed user and project files, keeps their
// comment lines and leaves the data and regional files alone (bytes and times checked).

#include "files/KxCfgSection.h"
#include "files/KxConfigData.h"
#include "framework/ui/KxWinApp.h"
#include "KxTestEnv.h"
#include "platform/KxWnd.h"
#include "utilities/KxFeedback.h"
#include "tests/KxSettingsFileHelpers.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <span>
#include <utility>

namespace
{
// UTF-8 byte order mark. Saved user files are expected to start with it, while most input texts
// here have none, so a rewritten file differs from its input in the first three bytes already.
const QByteArray kBom("\xEF\xBB\xBF");

using kxtest::ReadAll;
using kxtest::WriteFile;

// A null section gives an empty list, so a section that was not found shows up as a failed
// comparison instead of a crash.
QStringList Lines(const KxCfgSection* section)
{
    QStringList lines;
    for (int64_t i = 0; section && i < section->GetLineCount(); ++i)
        lines.append(section->GetLineText(i));
    return lines;
}

/// A file's bytes and modification time, taken after its time was set an hour back.
struct Snapshot
{
    QByteArray bytes;
    QDateTime time;
};

// Moving the time back first makes a rewrite visible even if it happens at once and with the same
// bytes. Call it after the last WriteFile to the path and before the load or save under test.
Snapshot Age(const QString& path)
{
    const QDateTime time = kxtest::AgeFile(path);
    return {ReadAll(path), time};
}

// The bytes alone would miss a file that was written again with equal content; the time catches
// that.
void ExpectUntouched(const QString& path, const Snapshot& before)
{
    EXPECT_EQ(ReadAll(path), before.bytes) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).lastModified(), before.time) << path.toStdString();
}

// Gives each test its own application, main window, message box driver and empty folder. Members
// are destroyed in reverse order, so the window goes before the application it was set on.
class KxConfigDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works with paths in a
        // folder that was not created.
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // A box that was scripted but never shown fails the test; without this check an expected
        // message could vanish unnoticed.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    QString Data() const { return temp.filePath("DAT/CONFIG.INI"); }
    QString Regional() const { return temp.filePath("REG/CONFIG.INI"); }
    QString User() const { return temp.filePath("USR/KxUser.INI"); }
    QString Project() const { return temp.filePath("proj/CONFIG.INI"); }
    // The order of the paths fixes the scope numbers used below: 0 data, 1 regional, 2 user, 3
    // project. Files a test does not write are simply absent at the load.
    void Load(KxConfigData& data) { data.Load(Data(), Regional(), User(), Project()); }

    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    QTemporaryDir temp;
};
} // namespace

TEST(KxConfigData, ProjectSettingsListPositions)
{
    // Positions counted by hand in the list text " AL:Allgemein, DA:MELVOR, ..." (blank, name, comma).
    const struct
    {
        const char* name;
        // Offset of the blank in front of the name. The text starts with a blank at 0,
        // "AL:Allgemein" takes 1 to 12 and its comma 13, so the blank before "DA:MELVOR" is at 14.
        // That entry's nine letters and comma end at 24, which gives 25 for the next one. -1 means
        // no entry, also when only the case differs.
        int index;
    } cases[] = {{"AL:Allgemein", 0},
                 {"DA:MELVOR", 14},
                 {"DG:GEODIMETER-Tachy", 25},
                 {"NH:NETZ-Höhe", 186},
                 {"ZtoHeightsDialog", 2152},
                 {"al:allgemein", -1},
                 {"Unknown", -1},
                 {"", -1},
                 {"16", -1},
                 {"(R4)", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(KxConfigData::GetIniProjIndex(QString::fromUtf8(c.name)), c.index) << c.name;
}

TEST_F(KxConfigDataTest, VisibleSectionFollowsProjectUserRegionalData)
{
    WriteFile(Data(), "[S]\r\nK=dat\r\n[T]\r\nK=dat\r\n[V]\r\nK=dat\r\n");
    WriteFile(Regional(), "[S]\r\nK=reg\r\n[T]\r\nK=reg\r\n");
    WriteFile(User(), "[S]\r\nK=user\r\n[U]\r\nK=user\r\n");
    WriteFile(Project(), "[U]\r\nK=proj\r\n");
    KxConfigData data;
    Load(data);
    // Each section lies in a different set of files, and the one with the highest scope must win:
    // S is in data, regional and user, T in data and regional, U in user and project, V in data
    // only.
    const struct
    {
        const char* section;
        const char* line;
    } cases[] = {{"S", "K=user"}, {"T", "K=reg"}, {"U", "K=proj"}, {"V", "K=dat"}};
    for (const auto& c : cases)
        EXPECT_EQ(Lines(data.GetCfgSection(c.section)), QStringList{c.line}) << c.section;
    EXPECT_EQ(data.GetModified(), 0);
    // Bit n stands for scope n, so 4 is the user scope 2 and 8 the project scope 3.
    EXPECT_EQ(data.GetWrite(), 4 | 8) << "only the user and the project file are writable";
}

TEST_F(KxConfigDataTest, DataFileGivenTwiceIsReadOnceAsGlobal)
{
    WriteFile(Data(), "[S]\r\nK=dat\r\n");
    KxConfigData data;
    // The same path is passed as data and as regional file. S may then be found in scope 0 only,
    // mask 1; a second read into scope 1 would make it 3.
    data.Load(Data(), Data(), User(), Project());
    EXPECT_EQ(data.GetScopesOfKey("S"), 1);
    EXPECT_TRUE(modal.boxes().isEmpty()) << "no duplicate reported";
}

TEST_F(KxConfigDataTest, DuplicatesAreDroppedAtLoadAndCleanedOnlyBySave)
{
    const QByteArray dataText = "[D]\r\nX=1\r\n[D]\r\nX=2\r\n";
    WriteFile(Data(), dataText);
    // Holds both kinds of duplicate. " X =2" has the same key as "X=1" once the blanks are
    // ignored, and the second [A] is dropped as a whole, so its Z=3 is lost although the first [A]
    // has no Z.
    WriteFile(User(), "[A]\r\nX=1\r\n X =2\r\n[B]\r\nY=1\r\n[A]\r\nZ=3\r\n");
    const Snapshot data0 = Age(Data());
    const Snapshot user0 = Age(User());
    modal.onBoxContaining("zwei INI Abschnitte mit gleichem Namen", 1);
    KxConfigData data;
    // Set before the load, because the message about duplicates is expected while loading.
    data.SetFeedback(&KxFeedback::Default());
    Load(data);

    ASSERT_EQ(modal.boxes().size(), 1) << "one message for all duplicates of a load";
    EXPECT_TRUE(modal.boxes().first().text.contains(Data())) << modal.boxes().first().text.toStdString();
    EXPECT_EQ(Lines(data.GetCfgSection("A")), QStringList{"X=1"}) << "first section and first key line kept";
    EXPECT_EQ(Lines(data.GetCfgSection("D")), QStringList{"X=1"});
    // Dropping the duplicates counts as a change still to be saved, though nothing has been
    // written yet.
    EXPECT_EQ(data.GetModified(), 1);
    ExpectUntouched(Data(), data0);
    ExpectUntouched(User(), user0);

    EXPECT_EQ(data.Save(), 1);
    // The user file now holds only what was kept at the load. The data file still has its second
    // [D], since saving leaves that scope alone.
    EXPECT_EQ(ReadAll(User()), kBom + "[A]\r\nX=1\r\n[B]\r\nY=1\r\n");
    ExpectUntouched(Data(), data0);
    EXPECT_EQ(data.GetModified(), 0);
}

TEST_F(KxConfigDataTest, SaveWritesOnlyChangedFilesAndKeepsTheirComments)
{
    WriteFile(Data(), "[S]\r\nK=dat\r\n");
    WriteFile(Regional(), "[S]\r\nK=reg\r\n");
    WriteFile(User(), "[S]\r\nK=user\n");  // line feeds only: an unchanged file is not rewritten
    // Covers what a save has to carry along or cope with: comments before and inside a section, a
    // section with nothing but a comment, a header without its closing bracket, and a section that
    // is deleted further down.
    WriteFile(Project(), "! Projekt\r\n\r\n[DA:MELVOR]\r\nK=proj\r\n! inside\r\nL=2\r\n\r\n[Empty]\r\n"
                         "! nothing\r\n[bad header\r\nB=1\r\n[Zeta]\r\nQ=1\r\n");
    const Snapshot data0 = Age(Data());
    const Snapshot reg0 = Age(Regional());
    const Snapshot user0 = Age(User());
    const Snapshot project0 = Age(Project());
    KxConfigData data;
    Load(data);
    EXPECT_EQ(data.GetCfgSection("DA:MELVOR")->GetIndex(), 14);
    EXPECT_EQ(data.GetCfgSection("Empty"), nullptr) << "a section without key lines is no data set";

    // Saving succeeds with 1 even when there is nothing to write.
    EXPECT_EQ(data.Save(), 1);
    // The project file must stay last: the check after the second save takes the first three
    // entries as the files that may not change.
    const std::pair<QString, Snapshot> all[] = {{Data(), data0}, {Regional(), reg0}, {User(), user0},
                                                {Project(), project0}};
    for (const auto& [path, before] : all)
        ExpectUntouched(path, before);

    // Changes in every scope: only the project file is written, the data and regional files never.
    EXPECT_EQ(data.DeleteDataSet("S", 0, 1), 1);
    // Deleting from the data and regional scopes succeeds in memory, yet the following save must
    // not carry it into those files.
    EXPECT_EQ(data.DeleteDataSet("S", 1, 1), 1);
    EXPECT_EQ(data.DeleteDataSet("Zeta", 3, 1), 1);
    // Index -1 marks a name that is not in the settings list. The section is handed to AddDataSet
    // and not deleted by the test.
    auto* added = new KxCfgSection("Neu", -1);
    added->AddLine("N=1", nullptr);
    ASSERT_EQ(data.AddDataSet("Neu", 3, added, 0), 1);
    EXPECT_EQ(data.Save(), 1);
    EXPECT_EQ(ReadAll(Project()), ReadAll(kxtest::DataPath("configdata/project_saved.golden")));
    for (const auto& [path, before] : std::span(all, 3))
        ExpectUntouched(path, before);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxConfigDataTest, CollectionSplitsIntoItemsAndMergesBack)
{
    // The literals are split after \x7f because a hex escape takes in every hex digit that
    // follows; "\x7f2" would be read as one oversized character. The byte ends the item's name, so
    // File1 becomes the item "B".
    WriteFile(User(), "[Files]\r\nCOUNT=3\r\nFile1=B\x7f" "2\r\nFile2= A\x7f" "1\r\nFile3=\r\n[Other]\r\nX=1\r\n");
    const Snapshot user0 = Age(User());
    KxConfigData data("Files");
    Load(data);
    // The collection section itself is no data set; its entries are, under their own names.
    EXPECT_EQ(data.GetCfgSection("Files"), nullptr);
    const KxCfgSection* a = data.GetCfgSection("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetIndex(), KxCfgSection::kCollectionItem);
    EXPECT_EQ(Lines(a), QStringList{"A\x7f" "1"}) << "leading blanks of the entry are dropped";
    // The blank before A and the empty File3 would both disappear in a rewrite, but that alone
    // does not count as a change.
    EXPECT_EQ(data.GetModified(), 0);

    ASSERT_EQ(data.DeleteDataSet("B", 2, 1), 1);
    EXPECT_EQ(data.Save(), 1);
    // COUNT falls from 3 to 1: B was deleted, the empty File3 is left out and A moves up from
    // File2 to File1. The ordinary section behind the collection stays as it was.
    EXPECT_EQ(ReadAll(User()), kBom + "[Files]\r\nCOUNT=1\r\nFile1=A\x7f" "1\r\n[Other]\r\nX=1\r\n");
    EXPECT_NE(QFileInfo(User()).lastModified(), user0.time);
}

TEST_F(KxConfigDataTest, UnchangedCollectionIsNotRewrittenInAnotherOrder)
{
    // Mark, line ends and count are already as a save would write them, so the order of B and A is
    // the one thing a needless rewrite could alter.
    const QByteArray text = kBom + "[Files]\r\nCOUNT=2\r\nFile1=B\r\nFile2=A\r\n";
    WriteFile(User(), text);
    const Snapshot user0 = Age(User());
    KxConfigData data("Files");
    Load(data);
    EXPECT_EQ(data.Save(), 1);
    ExpectUntouched(User(), user0);
}

TEST_F(KxConfigDataTest, EqualEntryNamesKeepTheLastEntryLine)
{
    // Collections differ here from plain sections: of two entries with the same name the later one
    // is kept, whereas of two equal sections the first one stays.
    WriteFile(User(), "[Files]\r\nCOUNT=2\r\nFile1=A\x7f" "first\r\nFile2=A\x7f" "second\r\n");
    const Snapshot user0 = Age(User());
    modal.onBoxContaining("zwei INI Abschnitte mit gleichem Namen", 1);
    KxConfigData data("Files");
    data.SetFeedback(&KxFeedback::Default());
    Load(data);
    EXPECT_EQ(Lines(data.GetCfgSection("A")), QStringList{"A\x7f" "second"});
    EXPECT_EQ(data.GetModified(), 1);
    ExpectUntouched(User(), user0);
    EXPECT_EQ(data.Save(), 1);
    EXPECT_EQ(ReadAll(User()), kBom + "[Files]\r\nCOUNT=1\r\nFile1=A\x7f" "second\r\n");
}

TEST_F(KxConfigDataTest, ListedSectionsSortBeforeOthersInListOrder)
{
    auto* melvor = new KxCfgSection("DA:MELVOR", 14);
    auto* general = new KxCfgSection("AL:Allgemein", 0);
    auto* other = new KxCfgSection("Aaa", -1);
    KxConfigData data;
    const KxDataSet a("DA:MELVOR", 2, 1, melvor, &data);
    const KxDataSet b("AL:Allgemein", 2, 1, general, &data);
    const KxDataSet c("Aaa", 2, 1, other, &data);
    EXPECT_GT(data.CompareDataSet(&a, &b, 0), 0);
    // Neither the plain index nor the alphabet would give this result: -1 is less than 14 and
    // "Aaa" comes before "DA:MELVOR". An index of -1 has to be treated as behind every listed
    // position.
    EXPECT_LT(data.CompareDataSet(&a, &c, 0), 0) << "a listed section before any other";
    EXPECT_GT(data.CompareDataSet(&c, &b, 0), 0);
    melvor->AddLine("K=1", nullptr);
    auto* copy = static_cast<KxCfgSection*>(data.CopyData(melvor));
    EXPECT_EQ(data.CompareData(melvor, copy), 0);
    // Changing the copy must leave the source alone. If both shared their lines they would still
    // compare equal; so it is one line against two.
    copy->AddLine("L=2", nullptr);
    EXPECT_LT(data.CompareData(melvor, copy), 0) << "fewer lines first";
    // The sections were made by hand and are in no store, so the test frees them itself, the copy
    // included.
    for (KxCfgSection* section : {melvor, general, other, copy})
        data.DeleteData(section);
}

TEST_F(KxConfigDataTest, OriginTextsNameTheFiles)
{
    KxConfigData data;
    Load(data);
    EXPECT_EQ(data.GetOriginText(2), "Benutzerbezogene Speicherung in der Datei " + User());
    EXPECT_EQ(data.GetOriginText(3), "Projektspezifische Speicherung in der Datei " + Project());
    // The first 20 characters are exactly this word; fromUtf8 is needed so that its umlaut counts
    // as one character.
    EXPECT_EQ(data.GetOriginText(0).left(20), QString::fromUtf8("Projektübergreifende"));
    // Scope 4 belongs to none of the four files and gives an empty text.
    EXPECT_EQ(data.GetOriginText(4), QString());
}

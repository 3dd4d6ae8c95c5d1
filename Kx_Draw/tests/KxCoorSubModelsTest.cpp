// Project database: the computing parts made on demand by the makers of their libraries, the back scenes held
// in world coordinates (file round trip with the sheets numbered in order, a file that cannot be written, a
// cancelled save, undo and redo across all scenes, the interactive load with its extent check) and the task
// notifications to the main frame.

#include "KxCoorTestSupport.h"
#include "KxDrawSheetTestSupport.h"

#include "app/KxCoreServices.h"
#include "api/KxAxes.h"
#include "coorbase/KxCoorBase.h"
#include "api/KxDtm.h"
#include "api/KxNet.h"
#include "data/KxOverFrameLink.h"
#include "api/KxProfiles.h"
#include "coorbase/KxUser.h"
#include "drawing/KxDrawBase.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// Its answer 1 lets the test tell that the part it gets is the one from the test's own maker.
class KxFakeDtm : public KxDtm
{
public:
    int IsValid() const override { return 1; }
};

// Type 2 identifies this part again after the project has taken it over.
class KxFakeNet : public KxNet
{
public:
    int GetType() const override { return 2; }
};

// Counts the calls of the three makers together. SubModelMakers sets it to 0, so a test starts
// from there whatever ran before.
int g_subModelMade = 0;

std::unique_ptr<KxCoorFacade> SubModelMakeDtm(KxProject&)
{
    ++g_subModelMade;
    return std::make_unique<KxFakeDtm>();
}

std::unique_ptr<KxCoorFacade> SubModelMakeAxes(KxProject&)
{
    ++g_subModelMade;
    return std::make_unique<KxAxes>();
}

std::unique_ptr<KxCoorFacade> SubModelMakeProfiles(KxProject&)
{
    ++g_subModelMade;
    return std::make_unique<KxProfiles>();
}

/// Installs makers for the test and removes them again.
class SubModelMakers
{
public:
    // The makers are held for the class and not for one project, so they apply to every KxCoorBase
    // made while this object lives.
    SubModelMakers()
    {
        g_subModelMade = 0;
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Dtm, SubModelMakeDtm);
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Axes, SubModelMakeAxes);
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Profiles, SubModelMakeProfiles);
    }
    // Back to no maker, which other tests in the same program rely on when they expect a null
    // part.
    ~SubModelMakers()
    {
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Dtm, nullptr);
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Axes, nullptr);
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Profiles, nullptr);
    }
};

// Logs a started task as {1, id} and a closed one as {0, id}, in the order of the calls.
class KxRecordingOverFrame : public KxOverFrameLink
{
public:
    void StartTask(unsigned commandId) override { log.push_back({1, commandId}); }
    void CloseTask(unsigned commandId) override { log.push_back({0, commandId}); }
    std::vector<std::pair<int, unsigned>> log;
};

/// A site plan at 1:500 turned by a small angle, with a line with an arc and a text, held in world coordinates.
std::unique_ptr<KxDrawSheet> SubModelScene(const QString& name, double shift)
{
    auto sheet = std::make_unique<KxDrawSheet>(60.0, 40.0, nullptr, kSheetSitePlan, name);
    sheet->SetLayers(KxCoreServices::Get().GetLayers());
    // The first two values are the world position in metres, moved east by the shift. The next
    // four turn and scale: the root of 0.19² + 0.0625² is about 0.2 sheet units per metre, which
    // is 1:500 on a sheet in centimetres. The last two repeat the sheet size.
    double params[8] = {4512300.0 + shift, 5401200.0, 0.19, 0.0625, -0.0625, 0.19, 60.0, 40.0};
    sheet->Start(params, 0, 1, 1);
    sheet->AddToLine(1.5, 2.25, 0);
    sheet->AddToLine(20.0, 2.25, 1);
    sheet->AddToLine(20.0, 15.5, 1, 0.0, 0.0, 0.5);
    sheet->Close();
    // The text is added after the line so that it is the last element, which the undo test
    // deletes.
    sheet->AddText(20.5, 2.5, 0.25, QStringLiteral("1001"), 12.5);
    sheet->Close();
    // Comes after the last edit, because the elements are added in plan coordinates and are
    // converted together here.
    sheet->PlanToUtm(1);
    return sheet;
}

// A file that cannot be opened gives a marker instead of an empty array, so a failed comparison
// shows the cause.
QByteArray SubModelRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class KxCoorSubModelsTest : public ::testing::Test
{
protected:
    // If the directory cannot be made, the assertion keeps the test body from running. The second
    // scene lies 250 m east of the first, so the two can be told apart by position.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base.GetBackScene().push_back(SubModelScene(QStringLiteral("Nord"), 0.0));
        base.GetBackScene().push_back(SubModelScene(QStringLiteral("Süd"), 250.0));
    }

    QTemporaryDir dir;
    KxCoorBase base;
    KxRecordingFeedback feedback;
};
} // namespace

// ---- Computing parts ------------------------------------------------------------------------------------

TEST(KxCoorSubModels, PartsAreMadeOnceByTheirMakersAndNullWithout)
{
    // Asked before the makers are installed, as they would serve this project too.
    KxCoorBase bare;
    EXPECT_EQ(bare.GetDtm(1), nullptr) << "no library installed a maker";
    EXPECT_EQ(bare.GetUser(1), nullptr) << "the user extension is optional";

    SubModelMakers makers;
    KxCoorBase project;
    EXPECT_EQ(project.GetDtm(), nullptr) << "without create only what exists";
    KxDtm* dtm = project.GetDtm(1);
    ASSERT_NE(dtm, nullptr);
    EXPECT_EQ(dtm->IsValid(), 1);
    // The second request returns the same part and calls no maker, so the counter stays at 1.
    EXPECT_EQ(project.GetDtm(1), dtm);
    EXPECT_EQ(g_subModelMade, 1);

    EXPECT_EQ(project.GetAxes(), nullptr);
    ASSERT_NE(project.GetProfiles(1), nullptr);
    EXPECT_NE(project.GetAxes(), nullptr) << "profiles make the alignments first";
    // One call for the terrain model and two for the single GetProfiles, which needed the
    // alignments as well.
    EXPECT_EQ(g_subModelMade, 3);

    // A part put in place by its library is found under its kind.
    project.SetFacade(KxCoorFacadeKind::Net, std::make_unique<KxFakeNet>());
    ASSERT_NE(project.GetNet(), nullptr);
    EXPECT_EQ(project.GetNet()->GetType(), 2);
    // The project owns its parts, so the pointer dtm must not be used after this.
    project.DeleteContents();
    EXPECT_EQ(project.GetDtm(), nullptr) << "freed with the contents";
}

// ---- Back scenes ----------------------------------------------------------------------------------------

TEST_F(KxCoorSubModelsTest, BackScenesSurviveSaveAndLoadInWorldCoordinates)
{
    const QString path = dir.filePath(QStringLiteral("proj.X"));
    ASSERT_EQ(base.SaveBackScene(path, &feedback, 0), 1);
    const QByteArray bytes = SubModelRead(path);
    EXPECT_TRUE(bytes.startsWith("b  1  60.00001  40.00001")) << bytes.left(40).toStdString();
    EXPECT_TRUE(bytes.contains("\r\nb  2  60.00001")) << "numbered in array order";

    KxCoorBase loaded;
    // The load goes into a fresh project, so what is compared comes from the file.
    ASSERT_EQ(loaded.LoadBackScene(path, feedback), 1);
    ASSERT_EQ(loaded.GetBackSceneCount(), 2);
    for (int i = 0; i < 2; ++i) {
        KxDrawSheet& back = *loaded.GetBackScene()[static_cast<std::size_t>(i)];
        KxDrawSheet& original = *base.GetBackScene()[static_cast<std::size_t>(i)];
        // The sheets are numbered from 1 in array order, while the array counts from 0.
        EXPECT_EQ(back.GetNumber(), i + 1);
        EXPECT_EQ(back.GetName(), original.GetName());
        // The coordinates went through a text file, so they are compared within 1e-4 and not bit
        // by bit.
        EXPECT_EQ(KxDrawBase::IsEqual(back.GetElements(), original.GetElements(), nullptr, 1e-4), 1) << i;
    }
    // Held in world coordinates: the text's plan position (20.5, 2.5) lies near the sheet's origin in metres.
    const KxPoint text = base.GetBackScene()[0]->PlanToUtm(20.5, 2.5);
    // Without this flag the test would pass even if the text were lost and the loop checked
    // nothing.
    bool found = false;
    for (tagDRAWDESC* e = loaded.GetBackScene()[0]->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        found = true;
        // The first two slots of a text element are its x and y.
        EXPECT_NEAR(KxDrawDesc::Slots(e)[0], text.x, 1e-4);
        EXPECT_NEAR(KxDrawDesc::Slots(e)[1], text.y, 1e-4);
    }
    EXPECT_TRUE(found);
    // Makes sure that the reference value is itself a world coordinate; plan values would stay
    // within 60 by 40.
    EXPECT_GT(text.x, 4512300.0);
}

TEST_F(KxCoorSubModelsTest, LoadThatFailsOrIsCancelledAppendsNothing)
{
    const QString path = dir.filePath(QStringLiteral("proj.X"));
    ASSERT_EQ(base.SaveBackScene(path, nullptr, 0), 1);
    KxCoorBase loaded;
    EXPECT_EQ(loaded.LoadBackScene(dir.filePath(QStringLiteral("none.X")), feedback), 0);
    KxRecordingFeedback cancelled;
    // Cancels at the first progress report, when the file has been found but its sheets must not
    // reach the project.
    cancelled.StopAtProgress(1);
    EXPECT_EQ(loaded.LoadBackScene(path, cancelled), 0);
    EXPECT_EQ(loaded.GetBackSceneCount(), 0);
}

// A start record whose fields cannot be read (a negative sheet type, a size that is no number, a record cut short)
// fails the whole load with a note naming its line, instead of making a sheet of whatever the fields give.
TEST_F(KxCoorSubModelsTest, UnreadableStartRecordFailsTheLoadWithItsLine)
{
    const QString path = dir.filePath(QStringLiteral("proj.X"));
    ASSERT_EQ(base.SaveBackScene(path, nullptr, 0), 1);
    const QByteArray saved = SubModelRead(path);
    // The 2 skips the line end, so this is the offset of the second record's first letter. If the
    // text is not found, indexOf gives -1 and the sum is 1, which the check below catches.
    const qsizetype second = saved.indexOf("\r\nb  2") + 2;
    ASSERT_GT(second, 2);
    // Line numbers start at 1: the line ends before the record are counted and one is added.
    const int line = static_cast<int>(saved.left(second).count('\n')) + 1;
    struct Damage
    {
        const char* what;
        qsizetype column;
        QByteArray text;
    };
    // The columns count from the start of the record. Type and width are overwritten with text as
    // wide as the field, 8 and 10 characters, so the fields behind them keep their columns. The
    // line end written at column 50 ends the record early.
    const Damage damages[] = {{"negative type", 24, "     -16"}, {"width no number", 4, "      abc "},
                              {"cut short", 50, "\r\n"}};
    for (const Damage& d : damages) {
        // Starts from the saved bytes again, so that the damages do not add up.
        QByteArray bytes = saved;
        bytes.replace(second + d.column, d.text.size(), d.text);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        KxRecordingFeedback notes;
        KxCoorBase loaded;
        EXPECT_EQ(loaded.LoadBackScene(path, notes), 0) << d.what;
        // The first sheet in the file is intact, yet it is not kept either: the load takes all
        // sheets or none.
        EXPECT_EQ(loaded.GetBackSceneCount(), 0) << d.what;
        ASSERT_EQ(notes.Notes().size(), 1) << d.what;
        EXPECT_TRUE(notes.Notes().first().contains(QStringLiteral("Zeile %1 ").arg(line)))
            << d.what << ": " << notes.Notes().first().toStdString();
    }
}

TEST_F(KxCoorSubModelsTest, SaveThatCannotWriteTheFileFails)
{
    // The directory does not exist, and the save must not create it.
    const QString path = dir.filePath(QStringLiteral("missing/proj.X"));
    EXPECT_EQ(base.SaveBackScene(path, &feedback, 0), 0);
    EXPECT_FALSE(QFileInfo::exists(path));

    KxRect before;
    // Drops the stored box so that it is worked out anew from the elements. A box kept from
    // earlier would not show that the coordinates had changed.
    base.GetBackScene()[0]->InvalidateMinMax();
    base.GetBackScene()[0]->GetMinMaxBox(&before, 0, true);
    KxRecordingFeedback cancelled;
    cancelled.StopAtProgress(1);
    EXPECT_EQ(base.SaveBackScene(dir.filePath(QStringLiteral("cancel.X")), &cancelled, 0), 0);
    KxRect after;
    base.GetBackScene()[0]->InvalidateMinMax();
    base.GetBackScene()[0]->GetMinMaxBox(&after, 0, true);
    EXPECT_NEAR(after.left, before.left, 1e-6) << "the scenes stay in world coordinates after a failed save";
    EXPECT_NEAR(after.top, before.top, 1e-6);
}

TEST_F(KxCoorSubModelsTest, UndoAndRedoActOnEveryScene)
{
    // Taken from the second scene, so that an undo that reached just the first would be noticed.
    const KxRect before = [&] {
        KxRect box;
        base.GetBackScene()[1]->InvalidateMinMax();
        base.GetBackScene()[1]->GetMinMaxBox(&box, 0, true);
        return box;
    }();
    for (auto& sheet : base.GetBackScene()) {
        // Sheet-level edits run in plan coordinates.
        sheet->UtmToPlan(1);
        // Deletes the text, the last element of each scene, which leaves one step to undo per
        // sheet.
        ASSERT_EQ(sheet->DeleteElement(sheet->GetLastElement()), 1);
        sheet->PlanToUtm(1);
    }
    // Cleared after the edits, so the flag found set below comes from the undo.
    base.SetBackSceneModified(0);
    ASSERT_EQ(base.UndoBackScenes(1), 1);
    EXPECT_EQ(base.IsBackSceneModified(), 1);
    KxRect after;
    base.GetBackScene()[1]->InvalidateMinMax();
    base.GetBackScene()[1]->GetMinMaxBox(&after, 0, true);
    EXPECT_NEAR(after.left, before.left, 1e-6) << "the restored text is in world coordinates again";
    EXPECT_NEAR(after.top, before.top, 1e-6);
    EXPECT_NEAR(after.right, before.right, 1e-6);
    EXPECT_NEAR(after.bottom, before.bottom, 1e-6);
    // The argument 0 redoes what the call with 1 undid.
    ASSERT_EQ(base.UndoBackScenes(0), 1);
    for (auto& sheet : base.GetBackScene())
        EXPECT_NE(sheet->GetLastElement()->nType, kDrawText) << "redone: the text is gone again";

    // One call removes both scenes.
    EXPECT_EQ(base.RemoveScene(), 1);
    EXPECT_EQ(base.GetBackSceneCount(), 0);
}

// ---- Tasks ----------------------------------------------------------------------------------------------

namespace
{
/// What the drawing document's interactive load hands over next.
std::vector<std::unique_ptr<KxDrawSheet>> g_subModelLoadedScenes;

// The loader is a plain function without data of its own, so the sheets reach it through the
// global array. They are moved because unique pointers cannot be copied, and the global is empty
// afterwards.
std::vector<std::unique_ptr<KxDrawSheet>> SubModelLoadScenes(KxCoorBase&, KxFeedback&)
{
    return std::move(g_subModelLoadedScenes);
}
} // namespace

TEST(KxCoorSubModels, InteractiveLoadTakesTheFirstSheetAndAnnouncesOneOutsideTheProject)
{
    struct Case
    {
        const char* what;
        int sheets;
        bool loader;
        double east;
        int result;
        int questions;
    };
    // The project's two points start at the given east value. 4512310 lies within the sheet's
    // area, while 4000000 is some 500 km west of it and brings up the one message.
    const Case cases[] = {
        {"over the project's points", 2, true, 4512310.0, 1, 0},
        {"away from the project's points", 2, true, 4000000.0, 1, 1},
        {"nothing loaded", 0, true, 4512310.0, 0, 0},
        {"no loader installed", 2, false, 4512310.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxCoorBase project;
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), c.east, 5401205.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("2"), c.east + 20.0, 5401215.0, 0.0, 3, QString(), QString()}});
        // Without a loader nobody fetches the sheets, so leftovers are dropped before a case fills
        // the array.
        g_subModelLoadedScenes.clear();
        for (int i = 0; i < c.sheets; ++i)
            g_subModelLoadedScenes.push_back(
                SubModelScene(i ? QStringLiteral("Süd") : QStringLiteral("Nord"), 250.0 * i));
        // The loader is held for the class; it is reset right after the call so that no other
        // project meets it.
        KxCoorBase::SetBackSceneLoader(c.loader ? SubModelLoadScenes : nullptr);
        std::vector<std::unique_ptr<KxDrawSheet>> working;
        KxRecordingFeedback feedback;
        EXPECT_EQ(project.LoadBackScene(working, feedback), c.result);
        KxCoorBase::SetBackSceneLoader(nullptr);
        // The expected result also serves as the expected number of sheets: of the two loaded, one
        // is taken, and a failed load takes none.
        EXPECT_EQ(working.size(), static_cast<std::size_t>(c.result));
        // A successful load also switches on the display of the back scene and marks it as
        // modified; a failed one leaves both at 0.
        EXPECT_EQ(project.GetShowOfItem(20), c.result);
        EXPECT_EQ(project.IsBackSceneModified(), c.result);
        EXPECT_EQ(project.GetBackSceneCount(), 0) << "the working array takes the sheet";
        // Must hold before the first message is read below.
        ASSERT_EQ(feedback.Questions().size(), c.questions);
        if (c.result) {
            EXPECT_EQ(working[0]->GetName(), QStringLiteral("Nord"));
        }
        if (!c.questions) continue;
        KxRect box;
        // The same scene is built again without a shift, so its box gives the corners that the
        // message must name, to three decimals.
        ASSERT_EQ(SubModelScene(QStringLiteral("Nord"), 0.0)->GetMinMaxBox(&box, 0, true), 1);
        const QString message = feedback.Messages()[0];
        EXPECT_TRUE(message.contains(QString::asprintf("links unten (%.3f, %.3f)", box.left, box.bottom)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::asprintf("rechts oben (%.3f,%.3f)", box.right, box.top)));
        EXPECT_TRUE(message.contains(QStringLiteral("liegen außerhalb des Projekts")));
    }
}

TEST(KxCoorSubModels, TasksAreToldToTheMainFrame)
{
    KxCoorBase project;
    // Runs before the recording frame is installed and must not show up in its log.
    project.StartTask(34316);
    KxRecordingOverFrame frame;
    KxOverFrameLink* previous = KxOverFrameLink::Install(&frame);
    project.StartTask(34316);
    project.EndTask(34316);
    // The frame before is put back first, so the task ended next is not logged and the recording
    // frame is no longer referred to when it goes out of scope.
    KxOverFrameLink::Install(previous);
    project.EndTask(57601);
    EXPECT_EQ(frame.log, (std::vector<std::pair<int, unsigned>>{{1, 34316u}, {0, 34316u}}));
}

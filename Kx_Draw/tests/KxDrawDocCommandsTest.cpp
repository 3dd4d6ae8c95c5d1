// The drawing document's commands: which are enabled in which state, the deletion questions, "Alle entfernen"
// behind the closing question, and the view toggles.

#include "document/KxDrawDoc.h"
#include "KxDrawSheetTestSupport.h"
#include "document/ui/KxPlanDocument.h"

#include "document/KxDrawDocOpenTexts.h"
#include "data/KxDrawData.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxCmdUI.h"
#include "platform/KxWnd.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
// Origin (0, 0), two axis pairs (0.2, 0) and (0, 0.2), then width 42.0 and height 29.7, in the
// order StartSheet takes them.
const double kDrawCommandsParams[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};

/// Runs a test in a working folder of its own: the drawing settings go into the settings file there.
class KxDrawCommandsWorkFolder
{
public:
    // The old path is stored while the members are initialised, so it is read before the body
    // changes the current folder.
    KxDrawCommandsWorkFolder() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_folder.path()); }
    // Goes back before the members are destroyed: QTemporaryDir removes its folder in its
    // destructor, and by then that folder must no longer be the current one.
    ~KxDrawCommandsWorkFolder() { QDir::setCurrent(m_previous); }

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

// Drives the document through OnCmdMsg alone, as a menu would: Update asks for a command's state,
// Run carries it out, and the modal driver answers the message boxes that come up on the way. Each
// test gets a new, empty document.
class KxDrawDocCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    // The members are destroyed after this, mainWindow before app, so the app must let go of the
    // pointer here.
    void TearDown() override { app.SetMainWnd(nullptr); }

    /// Starts a sheet of the type with one line in it; changed when `modified`.
    KxDrawSheet* AddSheet(unsigned type, const QString& name, int modified = 0)
    {
        // Position -1 puts the sheet behind those already there, so sheets keep the order of the
        // calls.
        KxDrawSheet* sheet = doc.StartSheet(kDrawCommandsParams, modified, type, name, -1);
        // Last argument 0 starts a line and 1 continues it: one segment from (1, 1) to (5, 1).
        sheet->AddToLine(1.0, 1.0, 0);
        sheet->AddToLine(5.0, 1.0, 1);
        doc.EndSheet();
        // Set after the line is drawn, so that the flag ends at the value asked for whatever
        // drawing did to it.
        sheet->SetModified(modified);
        return sheet;
    }
    /// What the document's update handler says about the command.
    kxw::TestCmdUI Update(unsigned id)
    {
        kxw::TestCmdUI ui;
        ui.m_nID = id;
        // The handler must claim the command; otherwise ui would keep its initial values and a
        // test would read those as the answer.
        EXPECT_TRUE(doc.OnCmdMsg(id, kxw::CN_UPDATE_COMMAND_UI, &ui)) << id;
        return ui;
    }
    void Run(unsigned id) { EXPECT_TRUE(doc.OnCmdMsg(id, kxw::CN_COMMAND)) << id; }

    KxDrawCommandsWorkFolder workFolder; // outlives the document, which writes its settings when it goes
    KxDrawApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxPlanDocument doc;
};
} // namespace

TEST_F(KxDrawDocCommandsTest, SheetCommandsAreDisabledWithoutASheetAndEnabledWithOne)
{
    const unsigned ids[] = {KxDrawDoc::kCmdFileSave,   KxDrawDoc::kCmdFileTransfer, KxDrawDoc::kCmdFileSaveAs,
                            KxDrawDoc::kCmdDeletePlan, KxDrawDoc::kCmdRemove,       KxDrawDoc::kCmdLoadScene};
    for (unsigned id : ids)
        EXPECT_FALSE(Update(id).enabled) << id;
    AddSheet(kSheetSitePlan, QStringLiteral("A"));
    for (unsigned id : ids)
        EXPECT_TRUE(Update(id).enabled) << id;
    // Nothing checked in a sheet list, no back scene, no frame or layout on the sheet.
    for (unsigned id : {KxDrawDoc::kCmdDeleteSelected, KxDrawDoc::kCmdRemoveScene, KxDrawDoc::kCmdSaveFrame,
                        KxDrawDoc::kCmdSaveLayout})
        EXPECT_FALSE(Update(id).enabled) << id;
}

TEST_F(KxDrawDocCommandsTest, BackScenesCannotBeLoadedIntoFramesAndLayoutTemplates)
{
    const struct
    {
        unsigned type;
        bool enabled;
    } cases[] = {{kSheetSitePlan, true}, {kSheetDrawing, true}, {kSheetPlanFrame, false}, {kSheetProfileLayout, false}};
    // The sheets pile up in one document, so each round relies on the newest being the current
    // one. In the fourth round two sheets that allow the command are present, and the answer must
    // still be no.
    for (const auto& c : cases) {
        AddSheet(c.type, QStringLiteral("T%1").arg(c.type));
        EXPECT_EQ(Update(KxDrawDoc::kCmdLoadScene).enabled, c.enabled) << c.type;
    }
}

TEST_F(KxDrawDocCommandsTest, ProfileCommandsStayDisabledWithoutProfilePlans)
{
    // The sheet has the profile type but holds just a plain line: the type alone must not enable
    // these commands.
    AddSheet(kSheetProfilePlan, QStringLiteral("Profil"));
    for (unsigned id : {33161u, 33160u, 33194u, 33195u, 33167u, 33169u, 33171u, 33174u, 33199u, 33200u, 33162u, 33177u,
                        33196u, 33165u, 33166u, 33168u, 33172u, 33173u, 33175u, 33191u, 33204u, 33198u, 33197u})
        EXPECT_FALSE(Update(id).enabled) << id;
}

TEST_F(KxDrawDocCommandsTest, ProfileCommandsFollowAConnectedCrossSection)
{
    /// A connected cross section whose horizons a test sets.
    class ConnectedCrossSection : public kxsheettest::KxFakeProfileSet
    {
    public:
        int GetID() const override { return 1; }
        int GetType() const override { return kCrossSections; }
        void GetHorizons(int horizons[100]) const override
        {
            // Marks the one index equal to horizon: -1 matches none and leaves all 100 entries 0,
            // while 3 sets horizons[3] to 1.
            for (int i = 0; i < 100; ++i) horizons[i] = i == horizon ? 1 : 0;
        }
        int horizon = -1;
    };
    // The pointer is kept because the test changes the object after drawing. No second DrawProfile
    // follows, so the new answers show that the document asks the set again at each update.
    auto* set = new ConnectedCrossSection;
    KxRecordingFeedback feedback;
    ASSERT_EQ(doc.DrawProfile(set, feedback), 1);
    for (unsigned id : {33161u, 33160u, 33194u, 33195u, 33167u, 33169u, 33171u, 33174u, 33199u})
        EXPECT_TRUE(Update(id).enabled) << id;
    EXPECT_EQ(Update(33161u).check, 0) << "the plan holds its own copies";
    set->ptrStatus = 1;
    EXPECT_EQ(Update(33161u).check, 1) << "a plan that shows the projects' profiles is open";
    EXPECT_FALSE(Update(33200u).enabled) << "no horizon to save";
    set->horizon = 3;
    EXPECT_TRUE(Update(33200u).enabled);
    for (unsigned id : {33162u, 33165u, 33168u, 33198u, 33197u})
        EXPECT_FALSE(Update(id).enabled) << id << ": nothing identified";
}

TEST_F(KxDrawDocCommandsTest, ExactAndDirectToggleAndShowTheirCheckMarks)
{
    // The start value is read, not assumed, and each expectation is derived from it: from 0 the
    // command must give 1 and a check mark, from 1 it must give 0 and none.
    const int exact = doc.GetData()->GetExact(0);
    EXPECT_EQ(Update(KxDrawDoc::kCmdViewExact).check, exact ? 1 : 0);
    Run(KxDrawDoc::kCmdViewExact);
    EXPECT_EQ(doc.GetData()->GetExact(0), exact ? 0 : 1);
    EXPECT_EQ(Update(KxDrawDoc::kCmdViewExact).check, exact ? 0 : 1);

    const int direct = doc.GetData()->GetLayerDirect();
    Run(KxDrawDoc::kCmdLayerDirect);
    EXPECT_EQ(doc.GetData()->GetLayerDirect(), direct ? 0 : 1);
    EXPECT_EQ(Update(KxDrawDoc::kCmdLayerDirect).check, direct ? 0 : 1);
}

TEST_F(KxDrawDocCommandsTest, DeletePlanAsksAndDeletesOnlyOnJa)
{
    AddSheet(kSheetSitePlan, QStringLiteral("A"));
    KxDrawSheet* second = AddSheet(kSheetSitePlan, QStringLiteral("B"));
    // The command deletes the current sheet, so B is chosen explicitly; the name left at index 0
    // then proves that the right one went.
    doc.SetSheet(second);
    // Answer -2 is "Nein", 1 is "Ja".
    modal.onBoxContaining(QStringLiteral("aktuellen Plan wirklich"), -2);
    Run(KxDrawDoc::kCmdDeletePlan);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_FALSE(modal.boxes().first().text.contains(QStringLiteral("Durchblicke"))); // no viewport shows it
    EXPECT_EQ(doc.GetSheetCount(), 2);

    // Takes the place of the earlier answer for the same text; if -2 still applied, the count
    // would stay at 2.
    modal.onBoxContaining(QStringLiteral("aktuellen Plan wirklich"), 1);
    Run(KxDrawDoc::kCmdDeletePlan);
    ASSERT_EQ(doc.GetSheetCount(), 1);
    EXPECT_EQ(doc.GetSheetName(0), QStringLiteral("A"));
}

TEST_F(KxDrawDocCommandsTest, RemoveAllAsksTheClosingQuestionFirst)
{
    // Both sheets are marked as changed, so there is something to save and the closing question
    // has a reason to appear.
    AddSheet(kSheetSitePlan, QStringLiteral("A"), 1);
    AddSheet(kSheetSitePlan, QStringLiteral("B"), 1);
    modal.onBoxId(kxdrawopen::kSaveSheets, -3); // "Abbrechen"
    Run(KxDrawDoc::kCmdRemove);
    EXPECT_EQ(doc.GetSheetCount(), 2);

    modal.onBoxId(kxdrawopen::kSaveSheets, -2); // "Nein": close without saving
    Run(KxDrawDoc::kCmdRemove);
    EXPECT_EQ(doc.GetSheetCount(), 0);
    // One box per run, not one per sheet: two changed sheets share a single question, and after
    // "Nein" no further confirmation follows.
    EXPECT_EQ(modal.boxes().size(), 2);
}

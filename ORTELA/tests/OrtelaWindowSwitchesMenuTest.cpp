// Menu commands that had nothing behind them: the main menu's formats, the project window's tool bars and its
// whole-path title, the editors of the report templates, the background colour and the view on the clipboard, the
// plan window's global lock, direct pan and exploding of lines. Each is enabled where it belongs, opens its dialog
// or does its work, and its tick shows the state; a command whose part this program lacks says which part it is.

#include "CMainFrame.h"

#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "OrtelaTexts.h"
#include "app/KxCoreServices.h"
#include "document/ui/KxDrawFrame.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxRightView.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxToolBar.h"
#include "objects/KxLayers.h"
#include "platform/KxMessages.h"
#include "project/KxTaskTexts.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxPrjViewSettingsDialog.h"
#include "project/ui/KxProjectOverlayDialog.h"
#include "list/ui/KxListCtrl.h"
#include "reports/ui/KxCrossTplDialog.h"
#include "reports/ui/KxEditTplDialog.h"
#include "sheet/KxDrawSheet.h"
#include "stdfile/ui/KxUserFormatDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using ortelatest::TestOrtela;

QAction* SwitchesFindIn(QMenu* popup, unsigned id)
{
    // Opening runs the popup's update handlers, as for the user.
    emit popup->aboutToShow();
    for (QAction* action : popup->actions()) {
        if (action->isSeparator()) continue;
        if (QMenu* sub = action->menu()) {
            if (QAction* found = SwitchesFindIn(sub, id)) return found;
            continue;
        }
        if (action->data().toUInt() == id) return action;
    }
    return nullptr;
}

/// The item of the shown menu with the id, its popups opened on the way; null when the menu has none.
QAction* SwitchesItem(CMainFrame& frame, unsigned id)
{
    for (QAction* action : frame.GetMenuBar()->actions())
        if (QMenu* popup = action->menu())
            if (QAction* found = SwitchesFindIn(popup, id)) return found;
    return nullptr;
}

/// The sample job copied into the folder.
void SwitchesCopySample(const QString& folder)
{
    const QDir sample(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen")));
    for (const QString& name : sample.entryList(QDir::Files)) {
        const QString target = QDir(folder).filePath(name);
        ASSERT_TRUE(QFile::copy(sample.filePath(name), target)) << name.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

/// The first polyline of the sheet with more than two vertices.
tagDRAWDESC* SwitchesLongPolyline(KxDrawSheet& sheet)
{
    for (tagDRAWDESC* e = sheet.GetNextOf(nullptr); e; e = sheet.GetNextOf(e))
        if (e->nType == kDrawPolyline && KxDrawDesc::VertexCount(e) > 2) return e;
    return nullptr;
}

struct SwitchesOrtela : testing::Test
{
    void SetUp() override { app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0); }
    /// The program started on the files, as from the command line.
    void Start(const QStringList& files = {}) { ASSERT_TRUE(app.InitInstance(files)); }
    CMainFrame& Frame() { return *app.GetMainFrameWnd(); }
    void OpenProject()
    {
        Start();
        ASSERT_NE(app.OpenDocumentFile(ortelatest::CopyProject(folder.path(), QStringLiteral("switches"))), nullptr);
        ASSERT_NE(dynamic_cast<KxCoorFrame*>(app.GetActiveFrame()), nullptr);
    }
    /// The sample job's project and site plan opened, the plan window active.
    void StartOnSamplePlan()
    {
        SwitchesCopySample(folder.path());
        const QDir job(folder.path());
        Start({job.filePath(QStringLiteral("Musterhausen.KX")), job.filePath(QStringLiteral("Musterhausen.M"))});
        Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxortela::kPlanWindow), 0);
        ASSERT_NE(dynamic_cast<KxDrawFrame*>(app.GetActiveFrame()), nullptr);
    }
    /// How many messages so far, in boxes or through the program's feedback, hold the text.
    int Said(const QString& text) const
    {
        QStringList said = app.MessagesOf(kxtasktext::kModule);
        for (const kxw::MessageBoxRecord& box : modal.boxes())
            said.append(box.text);
        return int(said.filter(text).size());
    }
    /// The item, looked up again (the menu is rebuilt when the window changes), after its popups were opened.
    QAction* Item(unsigned id) { return SwitchesItem(Frame(), id); }

    QTemporaryDir folder;
    ortelatest::TempDataHome data;
    TestOrtela app;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(SwitchesOrtela, FormatsOfTheMainMenuOpenTheListOfTheUserFormatsWithNoDocumentOpen)
{
    Start();
    modal.onModal(KxUserFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    QAction* item = Item(kxortela::kFormats);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxUserFormatDialog::kTemplateId});
}

TEST_F(SwitchesOrtela, EachToolBarItemOfTheProjectWindowHidesAndShowsItsBarAndIsTickedWhileItShows)
{
    OpenProject();
    auto* project = dynamic_cast<KxCoorFrame*>(app.GetActiveFrame());
    for (int i = 0; i < KxCoorFrame::kToolBarCount; ++i) {
        const unsigned id = unsigned(project->GetToolBar(i)->GetDlgCtrlID());
        auto* bar = qobject_cast<QToolBar*>(project->GetToolBar(i)->GetWidget());
        ASSERT_NE(bar, nullptr) << id;
        const bool shown = bar->isVisible();
        QAction* item = Item(id);
        ASSERT_NE(item, nullptr) << id;
        ASSERT_TRUE(item->isEnabled()) << id;
        EXPECT_EQ(item->isChecked(), shown) << id;
        item->trigger();
        EXPECT_EQ(bar->isVisible(), !shown) << id;
        EXPECT_EQ(Item(id)->isChecked(), !shown) << id;
        Item(id)->trigger();
        EXPECT_EQ(bar->isVisible(), shown) << id;
    }
}

TEST_F(SwitchesOrtela, WholePathShowsTheProjectsFolderInTheTitleAndTakesItAwayAgain)
{
    OpenProject();
    KxCoorDoc* document = app.GetCoorDoc(0);
    ASSERT_NE(document, nullptr);
    // The project's folder is a temporary one with a name of its own.
    const QString folderName = QDir(folder.path()).dirName();
    ASSERT_EQ(document->GetTitle(), QStringLiteral("switches"));
    QAction* item = Item(KxCoorFrame::kFullPathCommand);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(document->GetTitle().endsWith(QStringLiteral("switches"))) << document->GetTitle().toStdString();
    EXPECT_TRUE(document->GetTitle().contains(folderName)) << document->GetTitle().toStdString();
    EXPECT_TRUE(Item(KxCoorFrame::kFullPathCommand)->isChecked());
    Item(KxCoorFrame::kFullPathCommand)->trigger();
    EXPECT_EQ(document->GetTitle(), QStringLiteral("switches"));
    EXPECT_FALSE(Item(KxCoorFrame::kFullPathCommand)->isChecked());
}

TEST_F(SwitchesOrtela, TheTemplateItemsOfTheListMenuOpenTheirEditors)
{
    OpenProject();
    const struct
    {
        unsigned command;
        unsigned dialog;
    } cases[] = {{32810, KxEditTplDialog::kTemplateId}, {32811, KxCrossTplDialog::kTemplateId}};
    for (const auto& test : cases) {
        modal.onModal(test.dialog, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
        QAction* item = Item(test.command);
        ASSERT_NE(item, nullptr) << test.command;
        ASSERT_TRUE(item->isEnabled()) << test.command;
        item->trigger();
        EXPECT_TRUE(modal.dialogs().contains(test.dialog)) << test.command;
    }
}

TEST_F(SwitchesOrtela, LockAllAndDirectPanOfThePlanWindowSwitchAndAreTickedWhileOn)
{
    OpenProject();
    Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxortela::kPlanWindow), 0);
    auto* plan = dynamic_cast<KxDrawFrame*>(app.GetActiveFrame());
    ASSERT_NE(plan, nullptr);
    KxRightView* view = plan->GetPlanView();
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(layers, nullptr);
    const struct
    {
        unsigned command;
        std::function<bool()> on;
    } cases[] = {{33052, [layers] { return layers->IsGlobalLocked() != 0; }},
                 {33076, [view] { return view->IsDragScroll() != 0; }}};
    for (const auto& test : cases) {
        const bool before = test.on();
        QAction* item = Item(test.command);
        ASSERT_NE(item, nullptr) << test.command;
        ASSERT_TRUE(item->isEnabled()) << test.command;
        EXPECT_EQ(item->isChecked(), before) << test.command;
        item->trigger();
        EXPECT_EQ(test.on(), !before) << test.command;
        EXPECT_EQ(Item(test.command)->isChecked(), !before) << test.command;
        Item(test.command)->trigger();
        EXPECT_EQ(test.on(), before) << test.command;
    }
}



TEST_F(SwitchesOrtela, ExplodeSplitsTheSelectedPolylineIntoSelectedTwoPointSegments)
{
    StartOnSamplePlan();
    KxDrawSheet* sheet = dynamic_cast<KxDrawFrame*>(app.GetActiveFrame())->GetCurrentSheet();
    ASSERT_NE(sheet, nullptr);
    tagDRAWDESC* line = SwitchesLongPolyline(*sheet);
    ASSERT_NE(line, nullptr);
    const std::int64_t vertices = KxDrawDesc::VertexCount(line);
    ASSERT_EQ(sheet->AddToSelection(line), 1);
    sheet->UpdateSelection();
    QAction* item = Item(33208);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    int segments = 0;
    for (tagDRAWDESC* e = sheet->GetNextOf(nullptr); e; e = sheet->GetNextOf(e)) {
        if (!sheet->IsSelectedElement(e)) continue;
        ++segments;
        EXPECT_EQ(e->nType, kDrawPolyline);
        EXPECT_EQ(KxDrawDesc::VertexCount(e), 2);
    }
    // An open line of n vertices has n - 1 segments, a closed one n.
    EXPECT_GE(segments, vertices - 1);
    EXPECT_LE(segments, vertices);
    EXPECT_TRUE(sheet->CanUndo());
}

TEST_F(SwitchesOrtela, ViewToClipboardPutsThePictureOfTheActiveWindowsViewOnTheClipboard)
{
    StartOnSamplePlan();
    // The plan window's menu does not offer it; the program's command works there too.
    QApplication::clipboard()->clear();
    Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawApp::kViewToClipboardCommand), 0);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());

    Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxortela::kProjectWindow), 0);
    ASSERT_NE(dynamic_cast<KxCoorFrame*>(app.GetActiveFrame()), nullptr);
    QApplication::clipboard()->clear();
    QAction* item = Item(KxDrawApp::kViewToClipboardCommand);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

TEST_F(SwitchesOrtela, BackgroundColourChosenInTheColourDialogBecomesTheLayersBackground)
{
    OpenProject();
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    ASSERT_NE(layers, nullptr);
    const std::uint32_t before = layers->GetBkColor();
    const std::uint32_t chosen = before == 0x00336699u ? 0x00996633u : 0x00336699u;
    std::uint32_t offered = 0;
    modal.onFileDialog([&offered, chosen](kxw::FileDialogRecord& r) {
        offered = r.colour;
        r.colour = chosen;
        return true;
    });
    QAction* item = Item(KxDrawApp::kBackgroundColorCommand);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(offered, before);
    EXPECT_EQ(layers->GetBkColor(), chosen);
}

TEST_F(SwitchesOrtela, CommandsWhosePartIsMissingSayWhichPartItIs)
{
    StartOnSamplePlan();
    // The plan's drops wait for elements on the clipboard: a polyline is copied first (in map coordinates).
    KxDrawSheet* sheet = dynamic_cast<KxDrawFrame*>(app.GetActiveFrame())->GetCurrentSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->AddToSelection(SwitchesLongPolyline(*sheet)), 1);
    sheet->UpdateSelection();
    Item(33010)->trigger();
    const struct
    {
        bool plan;
        unsigned command;
        const char* part;
    } cases[] = {
        {true, 33055, "das Einwerfen der Zwischenablage"},
        {true, 33207, "das Einwerfen der Zwischenablage"},
    };
    for (const auto& test : cases) {
        const unsigned window = test.plan ? kxortela::kPlanWindow : kxortela::kProjectWindow;
        Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(window), 0);
        ASSERT_EQ(dynamic_cast<KxCoorFrame*>(app.GetActiveFrame()) == nullptr, test.plan) << test.command;
        const QString text = QStringLiteral("nicht verfügbar: %1 fehlt").arg(QString::fromUtf8(test.part));
        // The plan view asks in a box of its own, the project window through the program's feedback.
        if (test.plan) modal.onBoxContaining(text, 1);
        const int before = Said(text);
        QAction* item = Item(test.command);
        ASSERT_NE(item, nullptr) << test.command;
        ASSERT_TRUE(item->isEnabled()) << test.command;
        item->trigger();
        EXPECT_EQ(Said(text), before + 1) << test.command;
    }
}


TEST_F(SwitchesOrtela, ThePrintHeaderOpensInTheTextWindow)
{
    OpenProject();
    modal.onModal(KxTextView::kTemplateId, [](kxw::test::UiProbe& d) { d.click(KxTextView::kCloseId); });
    QAction* item = Item(KxDrawApp::kPrintHeaderCommand);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(modal.dialogs().contains(KxTextView::kTemplateId));
    EXPECT_EQ(Said(QStringLiteral("nicht verfügbar")), 0);
}

TEST_F(SwitchesOrtela, TheViewOptionsAndTheOverlayChoiceOpenFromTheProjectWindowOfTheSampleJob)
{
    StartOnSamplePlan();
    // Overlaying needs a second project: the sample job holds one.
    ASSERT_NE(app.OpenDocumentFile(QDir(folder.path()).filePath(QStringLiteral("Baugrube.KX"))), nullptr);
    Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxortela::kProjectWindow), 0);
    auto* doc = dynamic_cast<KxCoorDoc*>(dynamic_cast<KxCoorFrame*>(app.GetActiveFrame())->GetDocument());
    ASSERT_NE(doc, nullptr);
    QStringList offered;
    modal.onModal(KxPrjViewSettingsDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    modal.onModal(KxProjectOverlayDialog::kTemplateId, [&offered](kxw::test::UiProbe& d) {
        KxListCtrl& list = *dynamic_cast<KxProjectOverlayDialog*>(d.dialog())->GetList();
        for (int row = 0; row < list.GetItemCount(); ++row) {
            offered.append(list.GetItemText(row, 0));
            list.SetCheck(row, 1);
        }
        d.click(IDOK);
    });
    for (const unsigned command : {34098u, 34066u}) {
        QAction* item = Item(command);
        ASSERT_NE(item, nullptr) << command;
        ASSERT_TRUE(item->isEnabled()) << command;
        item->trigger();
    }
    EXPECT_TRUE(modal.dialogs().contains(KxPrjViewSettingsDialog::kTemplateId));
    EXPECT_TRUE(modal.dialogs().contains(KxProjectOverlayDialog::kTemplateId));
    // The project opened last is the active one: the village is offered under it.
    ASSERT_EQ(offered.size(), 1) << "the other open project";
    EXPECT_TRUE(offered.front().contains(QStringLiteral("Musterhausen"))) << offered.front().toStdString();
    EXPECT_EQ(doc->GetOverlayCount(), 1);
    EXPECT_EQ(Said(QStringLiteral("nicht verfügbar")), 0);
}

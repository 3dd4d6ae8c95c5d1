// The layer bar and its layer box: the items against the drawing data, checks that switch layers, the current item,
// the layer of the selection shown and handed to the plan view, the context menu, isolation and the colour button.

#include "document/ui/KxZoomBar.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "document/KxLayerBarLink.h"
#include "document/ui/KxDrawDocTemplate.h"
#include "document/ui/KxDrawFrame.h"
#include "data/KxDrawData.h"
#include "KxDrawSheetSelectionTestSupport.h"
#include "objects/KxLayers.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace
{
/// The plan window as the bar sees it: one sheet, a task flag and what the bar asked of it.
class LayerBoxTestLink : public KxLayerBarLink
{
public:
    explicit LayerBoxTestLink(KxDrawData* data) : sheet(60.0, 40.0, data, kSheetDrawing, QStringLiteral("Blatt")) {}
    KxDrawSheet* GetCurrentSheet() override { return withSheet ? &sheet : nullptr; }
    KxDrawSheet* GetSelectionSheet() override { return GetCurrentSheet(); }
    void ActivatePlanView() override { ++activated; }
    int IsPlanTaskRunning() override { return taskRunning; }
    void UsePlanLayer(KxLayer* layer) override { used.push_back(layer); }
    void LayersSwitched() override { ++switched; }

    KxDrawSheet sheet;
    bool withSheet = true;
    int taskRunning = 0;
    int activated = 0;
    int switched = 0;
    std::vector<KxLayer*> used;
};

/// "LAYER0", "A" and "B" (items 0 to 2, the extra item 3), one element on each of A and B, the bar in a frame.
class KxLayerBoxTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        zero = layers.Add(QStringLiteral("LAYER0"), 1, 0);
        a = layers.Add(QStringLiteral("A"), 1, 0);
        b = layers.Add(QStringLiteral("B"), 1, 0);
        onA = kxseltest::Put(link->sheet, kxseltest::Line({{0, 0}, {1, 1}}), a);
        onB = kxseltest::Put(link->sheet, kxseltest::Line({{0, 0}, {2, 1}}), b);
        data.LoadSettings();
        ASSERT_TRUE(frame.Create(new QMainWindow));
        ASSERT_TRUE(bar.Create(&frame, &data, link));
    }
    void TearDown() override
    {
        kxw::KeyState::Instance().Reset();
        QCoreApplication::processEvents();
    }
    KxLayerBox& Box() { return bar.GetLayerBox(); }
    std::vector<int> Visible() { return {zero->GetVisible(), a->GetVisible(), b->GetVisible()}; }

    kxseltest::LayerTable layers;
    KxDrawData data{KxCoreServices::Get(), layers.Get()};
    KxLayer* zero = nullptr;
    KxLayer* a = nullptr;
    KxLayer* b = nullptr;
    LayerBoxTestLink plan{&data};
    LayerBoxTestLink* link = &plan;
    tagDRAWDESC* onA = nullptr;
    tagDRAWDESC* onB = nullptr;
    kxw::Wnd frame;
    KxZoomBar bar;
};
} // namespace

// One item per sorted layer, checked by visibility, and the extra item last: unchecked and not checkable, also
// by the commands that check everything.
TEST_F(KxLayerBoxTest, ItemsFollowTheLayersAndTheExtraItemIsNeverChecked)
{
    ASSERT_EQ(Box().GetCount(), 4);
    EXPECT_EQ(Box().GetLBText(1), QStringLiteral("A"));
    EXPECT_EQ(Box().GetLBText(3), data.GetItemText(3));
    EXPECT_EQ(Box().GetChecks(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(Box().GetEnable(3), 0);
    EXPECT_EQ(Box().GetCurSel(), 0);

    b->SetVisible(0);
    bar.FillLayerBox(0);
    EXPECT_EQ(Box().GetChecks(), (std::vector<int>{1, 1, 0, 0}));

    for (const unsigned command : {KxLayerBox::kCmdAllOn, KxLayerBox::kCmdInvertChecks, KxLayerBox::kCmdInvertChecks})
        Box().RunLayerCommand(command);
    EXPECT_EQ(Box().GetChecks(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(b->GetVisible(), 1) << "the bar took the checks";

    layers.Add(QStringLiteral("AA"), 0, 0);
    bar.FillLayerBox(0);
    ASSERT_EQ(Box().GetCount(), 5);
    EXPECT_EQ(Box().GetLBText(2), QStringLiteral("AA"));
    EXPECT_EQ(Box().GetChecks(), (std::vector<int>{1, 1, 0, 1, 0}));
}

// Closing the list copies the checks into the layers and applies the selected item, handing its layer to the plan
// view; with Escape held the checks from before the list opened come back and nothing changes.
TEST_F(KxLayerBoxTest, ChecksSwitchLayersWhenTheListCloses)
{
    struct Case
    {
        const char* what;
        std::vector<int> checks;
        bool escape;
        std::vector<int> visible;
        int switched;
    };
    const Case cases[] = {
        {"A off", {1, 0, 1, 0}, false, {1, 0, 1}, 1},
        {"nothing changed", {1, 1, 1, 0}, false, {1, 1, 1}, 0},
        {"Escape", {0, 0, 0, 0}, true, {1, 1, 1}, 0},
    };
    for (const Case& t : cases) {
        for (KxLayer* layer : {zero, a, b})
            layer->SetVisible(1);
        bar.FillLayerBox(1);
        link->switched = 0;
        link->used.clear();
        Box().OnDropdown();
        for (int item = 0; item < 3; ++item)
            Box().SetCheck(item, t.checks[static_cast<std::size_t>(item)]);
        Box().SetCurSel(2);
        kxw::KeyState::Instance().SetDown(kxm::VK_ESCAPE, t.escape);
        bar.OnCloseUp();
        EXPECT_EQ(Visible(), t.visible) << t.what;
        EXPECT_EQ(link->switched, t.switched) << t.what;
        EXPECT_EQ(data.GetCurrentItem(), 2) << t.what;
        EXPECT_EQ(link->used, std::vector<KxLayer*>{b}) << t.what;
        EXPECT_EQ(bar.IsUserChange(), 0) << t.what;
    }
}

// The current item: chosen through the bar, reset to item 0, and taken from the box's selection on idle.
TEST_F(KxLayerBoxTest, CurrentLayer)
{
    bar.SelectItem(2);
    EXPECT_EQ(Box().GetCurSel(), 2);
    EXPECT_EQ(data.GetItemLayer(-1), b);
    bar.ResetSelection();
    EXPECT_EQ(Box().GetCurSel(), 0);
    EXPECT_EQ(data.GetCurrentItem(), 0);
    Box().SetCurSel(1);
    bar.UpdateLayerBox();
    EXPECT_EQ(data.GetItemLayer(-1), a);
    EXPECT_TRUE(link->used.empty()) << "no choice of the user";
}

// While the selection is tied to the box it shows the selection's layer, the extra item for several layers; not
// while a task runs or the selection is untied.
TEST_F(KxLayerBoxTest, SelectionLayerShown)
{
    link->sheet.SelectElement(onB);
    bar.SyncWithSelection();
    EXPECT_EQ(Box().GetCurSel(), 2);
    EXPECT_EQ(data.GetCurrentItem(), 2);

    link->sheet.SelectElement(onA);
    link->taskRunning = 1;
    bar.SyncWithSelection();
    EXPECT_EQ(Box().GetCurSel(), 2);
    link->taskRunning = 0;
    bar.SyncWithSelection();
    EXPECT_EQ(Box().GetCurSel(), 3);
    EXPECT_EQ(data.GetCurrentItem(), 3);

    link->sheet.SelectElement(onB);
    link->sheet.ConnectSelLayer(0);
    bar.SyncWithSelection();
    EXPECT_EQ(Box().GetCurSel(), 3);
}

// Choosing another layer for a selection unties the selection from the box (unless LAYERDIRECT) and asks the plan
// view to take the layer, which moves the selection there with LAYERDIRECT on.
TEST_F(KxLayerBoxTest, ChoosingAnotherLayerForTheSelectionAsksThePlanView)
{
    for (const int direct : {0, 1}) {
        data.SetLayerDirect(direct);
        link->used.clear();
        link->sheet.ClearSelection();
        link->sheet.SelectElement(onA);
        bar.SyncWithSelection();
        ASSERT_EQ(Box().GetCurSel(), 1);
        Box().SetCurSel(2);
        bar.OnCloseUp();
        EXPECT_EQ(link->used, std::vector<KxLayer*>{b}) << direct;
        EXPECT_EQ(link->sheet.IsConnectedSelLayer(), direct) << direct;
    }
}

// The context menu: isolating needs a selection, resetting isolated layers, the quick restore its file; the
// quick save and restore and the isolation with its reset round-trip through their files.
TEST_F(KxLayerBoxTest, ContextMenuIsolationAndQuickSnapshot)
{
    kxw::test::ModalDriver modal;
    auto enabled = [](const kxw::PopupMenuRecord& menu, unsigned command) {
        const auto at = menu.commands.indexOf(int(command));
        return at >= 0 && menu.enabled[at];
    };
    modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
        EXPECT_FALSE(enabled(menu, KxLayerBox::kCmdIsolate));
        EXPECT_FALSE(enabled(menu, KxLayerBox::kCmdResetIsolation));
        EXPECT_FALSE(enabled(menu, KxLayerBox::kCmdQuickRestore));
        EXPECT_TRUE(enabled(menu, KxLayerBox::kCmdAllOn));
        return int(KxLayerBox::kCmdQuickSave);
    });
    Box().OnRButtonDown();
    ASSERT_EQ(modal.menus().size(), 1);
    EXPECT_TRUE(QFile::exists(KxLayerConfig::FastPath()));

    link->sheet.SelectElement(onB);
    EXPECT_EQ(Box().IsCommandEnabled(KxLayerBox::kCmdIsolate), 1);
    EXPECT_EQ(Box().IsCommandEnabled(KxLayerBox::kCmdQuickRestore), 1);
    ASSERT_EQ(Box().IsolateLayers(), 1);
    EXPECT_EQ(Visible(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Box().GetChecks(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(Box().IsCommandEnabled(KxLayerBox::kCmdResetIsolation), 1);
    EXPECT_TRUE(QFile::exists(KxLayerConfig::IsolatePath()));

    Box().SetCurSel(1);
    ASSERT_EQ(Box().ResetIsolation(), 1);
    EXPECT_EQ(Visible(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Box().GetCurSel(), 1) << "the selected item stays";
    EXPECT_FALSE(QFile::exists(KxLayerConfig::IsolatePath()));

    link->withSheet = false;
    EXPECT_EQ(Box().IsCommandEnabled(KxLayerBox::kCmdIsolate), 0);
    EXPECT_EQ(Box().IsolateLayers(), 0);

    Box().RunLayerCommand(KxLayerBox::kCmdAllOff);
    EXPECT_EQ(Visible(), (std::vector<int>{0, 0, 0}));
    Box().RunLayerCommand(KxLayerBox::kCmdQuickRestore);
    EXPECT_EQ(Visible(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(modal.failures().isEmpty());
}

// Saving and loading through the file dialogs: "LayerConfig.LDX" in the current folder is proposed, the chosen
// file is written and read back into the checks and the layers.
TEST_F(KxLayerBoxTest, ConfigurationThroughTheFileDialogs)
{
    const QString chosen = work + QStringLiteral("Ansicht.LDX");
    kxw::test::ModalDriver modal;
    modal.onFileDialog(
        [&](kxw::FileDialogRecord& record) {
            EXPECT_EQ(record.fileName, KxLayerConfig::ConfigPath());
            record.fileName = chosen;
            record.accepted = true;
            return true;
        },
        2);
    a->SetColor(0x00FF00);
    Box().SetCheck(2, 0);
    ASSERT_EQ(Box().SaveLayerConfig(), 1);
    a->SetColor(0);
    Box().SetCheck(2, 1);
    ASSERT_EQ(Box().LoadLayerConfig(), 1);
    EXPECT_EQ(a->GetColor(), 0x00FF00u);
    EXPECT_EQ(Box().GetChecks(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(b->GetVisible(), 0) << "the bar took the loaded checks";
    ASSERT_EQ(modal.fileDialogs().size(), 2);
    EXPECT_EQ(modal.fileDialogs()[0].caption, QStringLiteral("Listdaten speichern"));
    EXPECT_EQ(modal.fileDialogs()[1].caption, QStringLiteral("Listdaten laden"));
    EXPECT_EQ(KxLayerConfig::ConfigPath(), work + QStringLiteral("LayerConfig.LDX"));
}

// Message 1046 paints the colour button once per new colour.
TEST_F(KxLayerBoxTest, ColourButtonShowsTheCurrentColour)
{
    const int image = bar.GetColorImage();
    ASSERT_GE(image, 0);
    bar.SendMessage(kxm::IconChanged, 0, 0x0000FF);
    EXPECT_EQ(bar.GetLastColor(), 0x0000FFu);
    bar.SendMessage(kxm::IconChanged, 0, 0x00FF00);
    EXPECT_EQ(bar.GetLastColor(), 0x00FF00u);
}

// The plan window builds its layer bar on its document's drawing data and forwards the layer operations to it.
TEST(KxLayerBarWindowTest, PlanWindowCarriesTheLayerBarOfItsDocument)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    KxDrawApp app;
    KxOverFrame mainFrame;
    ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    mainFrame.CreateFrame(QStringLiteral("ORTELA"));
    app.SetMainWnd(&mainFrame);
    mainFrame.CreateTaskBar(nullptr);
    auto* drawTemplate = dynamic_cast<KxDrawDocTemplate*>(app.AddDrawTemplate(1));
    ASSERT_NE(drawTemplate, nullptr);
    KxDrawFrame* frame = app.GetDrawFrame(1);
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();

    KxZoomBar* bar = frame->GetZoomBar();
    ASSERT_NE(bar, nullptr);
    KxDrawData* data = app.GetDrawDoc(0)->GetData();
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    layers->GetLayerIndex(QStringLiteral("FENSTER"), 1);
    frame->UpdateLayerBox(-1);
    ASSERT_EQ(bar->GetLayerBox().GetCount(), data->GetItemCount());
    const int item = data->GetItemIndex(QStringLiteral("FENSTER"));
    ASSERT_GT(item, 0);
    frame->UpdateLayerBox(item);
    EXPECT_EQ(bar->GetLayerBox().GetCurSel(), item);
    EXPECT_EQ(data->GetCurrentItem(), item);
    frame->ResetLayerBox();
    EXPECT_EQ(bar->GetLayerBox().GetCurSel(), 0);
    EXPECT_EQ(data->GetCurrentItem(), 0);

    drawTemplate->CloseDocument();
    app.SetMainWnd(nullptr);
}

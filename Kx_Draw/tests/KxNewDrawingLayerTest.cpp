// Drawing layers of a plan: the drawing data appends the new layer the user defined and makes it current (with the
// warning of a layer switched off) or keeps the current layer; cancelled, nothing changes. A drawing task's
// new-layer button opens the new-layer dialog on the task's layer and takes the new layer into its layer box. A
// layer chosen for the plan goes to the running task and, while the selection moves directly, takes the selection.

#include "engine/ui/KxDrawDialog.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxNewLayerDecision.h"
#include "objects/ui/KxLayerNewDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QApplication>
#include <memory>

namespace kxnewdrawinglayertest
{
using kxviewtest::KxPlanViewTest;

constexpr unsigned kTaskTemplate = 4894;
constexpr int kBarPlaceholder = 11931;

/// A task dialog with a layer box and the layer bar.
class KxLayerTaskDialog : public KxDrawDialog
{
public:
    KxLayerTaskDialog(kxw::Wnd* parent, KxDrawSheet* sheet) : KxDrawDialog(kTaskTemplate, parent) { SetSheet(sheet); }
    bool OnInitDialog() override
    {
        KxDrawDialog::OnInitDialog();
        FillLayerBox(kLayerBox, 0);
        InitLayerBarCtrl(kBarPlaceholder, 0);
        return true;
    }
    using KxDrawDialog::m_barLayers;
    using KxDrawDialog::m_boxLayers;
};

class KxNewDrawingLayerTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kTaskTemplate, u"Zeichenaufgabe")
                                                        .size(160, 60)
                                                        .dropList(int(KxDrawDialog::kLayerBox))
                                                        .at(10, 10, 100, 80)
                                                        .label(kBarPlaceholder, u"")
                                                        .at(115, 10, 20, 20)
                                                        .defButton(IDOK, u"OK")
                                                        .at(10, 40, 50, 14));
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        data = sheet->GetData();
        layers = sheet->GetLayers();
        base = AddLayer(QStringLiteral("BASIS"), 1);
        data->SortItems(1);
        data->SetCurrentItem(data->GetItemOfLayer(base), 0, KxFeedback::Silent());
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxPlanViewTest::TearDown();
    }
    KxLayer* AddLayer(const QString& name, int visible)
    {
        auto layer = std::make_unique<KxLayer>(name, KxLayer::kPlain);
        layer->SetVisible(visible);
        return layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
    }

    KxDrawSheet* sheet = nullptr;
    KxDrawData* data = nullptr;
    KxLayers* layers = nullptr;
    KxLayer* base = nullptr;
    kxw::test::ModalDriver modal;
};

// The decision gets the table and the base layer; a confirmed layer joins the drawing layers and becomes current
// when asked (a switched-off one with its warning), else the former current layer stays; a cancel changes nothing.
TEST_F(KxNewDrawingLayerTest, DrawingDataAppendsTheNewLayerAndChoosesTheCurrentItem)
{
    struct Case
    {
        const char* name;
        int makeCurrent;
        bool confirm;
        int visible;
        const char* current;
        int warnings;
    } cases[] = {
        {"NEU1", 1, true, 1, "NEU1", 0},
        {"NEU2", 0, true, 1, "BASIS", 0},
        {"NEU3", 1, true, 0, "NEU3", 1},
        {"NEU4", 1, false, 1, "BASIS", 0},
    };
    for (const Case& c : cases) {
        data->SetCurrentItem(data->GetItemOfLayer(base), 0, KxFeedback::Silent());
        const int drawingLayers = layers->GetLayerCount(0);
        KxRecordingFeedback feedback;
        feedback.DecideWith([&](KxDecision& decision) {
            auto& asked = dynamic_cast<KxNewLayerDecision&>(decision);
            EXPECT_EQ(asked.table, layers);
            EXPECT_EQ(asked.base, base);
            asked.name = QString::fromLatin1(c.name);
            asked.visible = c.visible;
            asked.priority = 4;
            return c.confirm;
        });
        EXPECT_EQ(data->AddTempLayer(c.makeCurrent, base, feedback), c.confirm ? 1 : 0) << c.name;
        EXPECT_EQ(layers->GetLayerCount(0), drawingLayers + (c.confirm ? 1 : 0)) << c.name;
        ASSERT_NE(data->GetItemLayer(-1), nullptr) << c.name;
        EXPECT_EQ(data->GetItemLayer(-1)->GetName(), QString::fromLatin1(c.current)) << c.name;
        EXPECT_EQ(feedback.Questions().size(), c.warnings) << c.name;
        const int index = layers->GetLayerIndex(QString::fromLatin1(c.name), 0);
        EXPECT_EQ(index >= 0, c.confirm) << c.name;
        if (index >= 0) {
            EXPECT_EQ(layers->GetLayer(index, 0)->GetPriority(), 4) << c.name;
        }
    }
}

// The new-layer button: the dialog opens on the task's layer; OK gives the task and the drawing data the new layer,
// which its layer box lists and shows; cancel leaves the box as it was.
TEST_F(KxNewDrawingLayerTest, NewLayerButtonTakesTheNewLayerIntoTheTask)
{
    KxLayerTaskDialog dialog(&view, sheet);
    ASSERT_TRUE(dialog.Create(kTaskTemplate, &view));
    dialog.SetLayer(base);
    QAction* button = dialog.m_barLayers.FindButton(KxDrawDialog::kNewLayerCommand);
    ASSERT_NE(button, nullptr);
    const int entries = dialog.m_boxLayers.GetCount();

    modal.onModal(KxLayerNewDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxLayerNewDialog::kNameEdit), QStringLiteral("BASIS")) << "the task's layer first";
        d.click(IDCANCEL);
    });
    button->trigger();
    QApplication::processEvents();
    EXPECT_EQ(dialog.GetLayer(), base);
    EXPECT_EQ(dialog.m_boxLayers.GetCount(), entries);

    modal.onModal(KxLayerNewDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxLayerNewDialog::kNameEdit, QStringLiteral("AUFGABE"));
        d.click(IDOK);
    });
    button->trigger();
    QApplication::processEvents();
    ASSERT_NE(dialog.GetLayer(), nullptr);
    EXPECT_EQ(dialog.GetLayer()->GetName(), QStringLiteral("AUFGABE"));
    EXPECT_EQ(data->GetItemLayer(-1), dialog.GetLayer());
    EXPECT_EQ(dialog.m_boxLayers.GetCount(), entries + 1);
    EXPECT_EQ(dialog.m_boxLayers.GetLBText(dialog.m_boxLayers.GetCurSel()), QStringLiteral("AUFGABE"));
}
// The chosen layer: a running task takes it; the selection moves onto it only while the drawing data moves it
// directly and the sheet is not locked, and elements on a locked layer stay.
TEST_F(KxNewDrawingLayerTest, ChosenLayerGoesToTheTaskAndTakesTheSelectionWhenDirect)
{
    KxLayer* target = AddLayer(QStringLiteral("ZIEL"), 1);
    KxLayer* locked = AddLayer(QStringLiteral("GESPERRT"), 1);
    locked->SetLock(1);
    tagDRAWDESC* free = kxseltest::Line({{10.0, 10.0}, {20.0, 15.0}});
    tagDRAWDESC* fixed = kxseltest::Line({{30.0, 10.0}, {40.0, 15.0}});
    free->pLayer = base;
    fixed->pLayer = locked;
    for (tagDRAWDESC* e : {free, fixed}) {
        e->dwPen = KxLayer::kPenInfo;
        sheet->AddElement(e, 0);
        sheet->SelectElement(e);
    }
    auto task = std::make_unique<KxLayerTaskDialog>(&view, sheet);
    ASSERT_TRUE(task->Create(kTaskTemplate, &view));
    KxLayerTaskDialog* running = task.get();
    view.m_pTaskDialog = std::move(task);

    struct Case
    {
        int direct;
        int sheetLocked;
        bool moves;
    } cases[] = {{0, 0, false}, {1, 1, false}, {1, 0, true}};
    for (const Case& c : cases) {
        data->SetLayerDirect(c.direct);
        const int before = sheet->LockEdit(c.sheetLocked);
        view.UseLayer(target);
        sheet->LockEdit(before);
        EXPECT_EQ(running->GetLayer(), target) << c.direct << c.sheetLocked;
        EXPECT_EQ(free->pLayer, c.moves ? target : base) << c.direct << c.sheetLocked;
        EXPECT_EQ(fixed->pLayer, locked) << c.direct << c.sheetLocked;
    }
    view.m_pTaskDialog.reset();
    sheet->ClearSelection();
}
} // namespace kxnewdrawinglayertest

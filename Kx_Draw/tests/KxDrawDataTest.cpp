#include "data/KxDrawData.h"

#include "app/KxCoreServices.h"
#include "app/ui/KxSelectDialog.h"
#include "data/KxOverFrameLink.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxSelectListChooser.h"
#include "files/KxPersistence.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace
{
KxLayer* DrawDataTestLayer(KxLayers& table, const QString& name)
{
    return table.GetLayer(table.GetLayerIndex(name, 1), 0);
}

/// "LAYER0" and three layers entered out of order, so that the items follow the sorted order.
class KxDrawDataItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zero = DrawDataTestLayer(table, QStringLiteral("LAYER0"));
        b = DrawDataTestLayer(table, QStringLiteral("B"));
        a = DrawDataTestLayer(table, QStringLiteral("A"));
        c = DrawDataTestLayer(table, QStringLiteral("C"));
    }

    KxLayers table{0};
    KxLayer* zero = nullptr;
    KxLayer* a = nullptr;
    KxLayer* b = nullptr;
    KxLayer* c = nullptr;
    KxDrawData data{KxCoreServices::Get(), &table};
    KxRecordingFeedback feedback;
};
} // namespace

// Items 0 .. n-1 are the sorted layers, item n the extra item with its own text, visibility and colour; -1 is
// the current item.
TEST_F(KxDrawDataItemTest, SortedLayersAndTheExtraItem)
{
    ASSERT_EQ(data.GetItemCount(), 5);
    EXPECT_EQ(data.GetItemLayer(0), zero);
    EXPECT_EQ(data.GetItemText(1), QStringLiteral("A"));
    EXPECT_EQ(data.GetItemLayer(3), c);
    EXPECT_EQ(data.GetItemText(4), QStringLiteral("Verschiedene Layer"));
    EXPECT_EQ(data.GetItemLayer(4), nullptr);
    EXPECT_EQ(data.GetItemColor(4), 0x808080u);
    EXPECT_EQ(data.GetItemVisible(4), 1);

    EXPECT_EQ(data.SetItemVisible(0, 4), nullptr);
    EXPECT_EQ(data.GetItemVisible(4), 1);
    data.SetItemColor(0x0000FF, 4);
    EXPECT_EQ(data.GetItemColor(4), 0x808080u);

    EXPECT_EQ(data.SetItemVisible(0, 2), b);
    EXPECT_EQ(b->GetVisible(), 0);
    data.SetItemColor(0x0000FF, 2);
    EXPECT_EQ(b->GetColor(), 0x0000FFu);

    data.SetCurrentItem(3, 0, feedback);
    EXPECT_EQ(data.GetItemLayer(-1), c);
    EXPECT_EQ(data.GetItemText(-1), QStringLiteral("C"));
}

TEST_F(KxDrawDataItemTest, ItemOfNameAndLayer)
{
    EXPECT_EQ(data.GetItemIndex(QStringLiteral("c")), 3);
    EXPECT_EQ(data.GetItemIndex(QStringLiteral("NIRGENDS")), 0);
    EXPECT_EQ(data.GetItemOfLayer(b), 2);
    EXPECT_EQ(data.GetItemOfLayer(nullptr), -1);
    EXPECT_EQ(data.GetItemOfLayerIndex(table.GetLayerIndex(a)), 1);
    EXPECT_EQ(data.GetItemOfLayerIndex(17), -1);
}

// The warning comes only for another item whose layer is off and only when asked for; the item becomes current
// in every case.
TEST_F(KxDrawDataItemTest, SwitchedOffLayerWarnsWhenMadeCurrent)
{
    struct Case
    {
        int current;
        int item;
        int warn;
        int warned;
    };
    b->SetVisible(0);
    const Case cases[] = {{2, 2, 1, 0}, {0, 2, 0, 0}, {0, 2, 1, 1}, {2, 4, 1, 0}, {0, 3, 1, 0}};
    for (const Case& t : cases) {
        data.SetCurrentItem(t.current, 0, feedback);
        KxRecordingFeedback asked;
        data.SetCurrentItem(t.item, t.warn, asked);
        EXPECT_EQ(data.GetCurrentItem(), t.item);
        ASSERT_EQ(asked.Questions().size(), t.warned) << t.current << t.item << t.warn;
        if (!t.warned) continue;
        const KxQuestion& q = asked.Questions()[0].question;
        EXPECT_EQ(q.module, QStringLiteral("DrawData"));
        EXPECT_EQ(q.helpId, 10300u);
        EXPECT_EQ(q.picture, 1085u);
        EXPECT_EQ(asked.Messages()[0], QStringLiteral("Der aktuell eingestellte Layer 'B' ist ausgeschaltet.\n\n"
                                                      "Elemente, die Sie auf diesem Layer erzeugen, sind somit "
                                                      "nicht sichtbar!"));
    }
}

// After a re-sort the current item follows its layer; the extra item stays the extra item.
TEST_F(KxDrawDataItemTest, CurrentItemFollowsItsLayerThroughASort)
{
    data.SetCurrentItem(2, 0, feedback);
    DrawDataTestLayer(table, QStringLiteral("AA"));
    EXPECT_EQ(data.SortItems(1), 1);
    EXPECT_EQ(data.GetItemLayer(-1), b);
    EXPECT_EQ(data.GetCurrentItem(), 3);

    data.SetCurrentItem(5, 0, feedback);
    DrawDataTestLayer(table, QStringLiteral("D"));
    EXPECT_EQ(data.SortItems(1), 1);
    EXPECT_EQ(data.GetCurrentItem(), 6);
    EXPECT_EQ(data.GetItemText(-1), QStringLiteral("Verschiedene Layer"));
}

TEST(KxDrawDataTest, FreshObjectDefaultsAndPrintGettersOnScreen)
{
    KxDrawData data{KxCoreServices::Get()};
    EXPECT_EQ(data.GetSnapMode(), 0);
    EXPECT_EQ(data.GetSnapType(), 252u);
    EXPECT_EQ(data.GetContrastColor(), 1);
    EXPECT_EQ(data.GetSelectMode(), 1);
    EXPECT_EQ(data.GetExact(0), 1);
    EXPECT_EQ(data.GetExact(1), 1);
    data.SetBlackOnly(1);
    data.SetLineWeightMode(5);
    data.SetLineEndMode(1);
    EXPECT_EQ(data.GetBlackOnly(0), 0);
    EXPECT_EQ(data.GetLineWeightMode(0), 0);
    EXPECT_EQ(data.GetLineEndMode(0), 0);
    EXPECT_EQ(data.GetBlackOnly(1), 1);
    EXPECT_EQ(data.GetLineWeightMode(1), 1);
    EXPECT_EQ(data.GetLineEndMode(1), 1);
    EXPECT_EQ(data.IsPreviewShown(), 1);
}

namespace
{
class KxDrawDataSettingsTest : public KxDataFoldersFixture
{
protected:
    QString UserFile() { return app.GetPersist()->GetUserFile(); }
    QByteArray UserText()
    {
        QFile file(UserFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
} // namespace

// The section "DrawData" is written when the object goes and read back by the next one; keys that are not
// persistent (plan coordinates, select mode) start afresh.
TEST_F(KxDrawDataSettingsTest, SectionRoundTrip)
{
    {
        KxDrawData data{KxCoreServices::Get()};
        EXPECT_EQ(data.GetLayerDirect(), 0);
        data.SetCoorSymbol(1);
        data.SetExact(0, 0);
        data.SetLayerDirect(1);
        data.SetSheetArea(1);
        data.SetContrastColor(0);
        data.SetSnapMode(1);
        data.SetSnapType(4 | 128);
        data.SetPlanCoor(1);
        data.SetSelectMode(0);
    }
    const QByteArray text = UserText();
    EXPECT_TRUE(text.contains("[DrawData]\r\n"));
    for (const char* line : {"COORSYMB=1\r\n", "EXACT=0\r\n", "LAYERDIRECT=1\r\n", "SHEETAREA=1\r\n",
                             "CONTRASTCOLOR=0\r\n", "SNAPMODE=1\r\n", "SNAPTYPE=132\r\n"})
        EXPECT_TRUE(text.contains(line)) << line;

    KxDrawData data{KxCoreServices::Get()};
    EXPECT_EQ(data.GetExact(0), 0);
    EXPECT_EQ(data.GetCoorSymbol(), 1);
    EXPECT_EQ(data.GetLayerDirect(), 1);
    EXPECT_EQ(data.GetSheetArea(), 1);
    EXPECT_EQ(data.GetContrastColor(), 0);
    EXPECT_EQ(data.GetSnapMode(), 1);
    EXPECT_EQ(data.GetSnapType(), 132u);
    EXPECT_EQ(data.GetPlanCoor(), 0);
    EXPECT_EQ(data.GetSelectMode(), 1);
}

// An object whose settings were never read writes nothing, so it cannot overwrite what another one stored.
TEST_F(KxDrawDataSettingsTest, UnreadSettingsAreNotWritten)
{
    {
        KxDrawData data{KxCoreServices::Get()};
        data.SetSnapMode(1);
    }
    EXPECT_FALSE(UserText().contains("DrawData"));
}

// The print options come from the print settings' section; a line weight other than 0 reads as 1, and they are
// read again on request.
TEST_F(KxDrawDataSettingsTest, PrintOptionsFromThePrintSettings)
{
    const QString section = QStringLiteral("PrintViewSettings");
    int blackOnly = 1, drawExact = 0, lineWeight = 7, lineEnd = 1;
    KxPersistence* persist = app.GetPersist();
    ASSERT_EQ(persist->SaveKey(1, section, QStringLiteral("BLACKONLY"), &blackOnly), 1);
    ASSERT_EQ(persist->SaveKey(1, section, QStringLiteral("DRAWEXACT"), &drawExact), 1);
    ASSERT_EQ(persist->SaveKey(1, section, QStringLiteral("LINEWEIGHT"), &lineWeight), 1);
    ASSERT_EQ(persist->SaveKey(1, section, QStringLiteral("LINEEND"), &lineEnd), 1);

    KxDrawData data{KxCoreServices::Get()};
    EXPECT_EQ(data.GetBlackOnly(1), 1);
    EXPECT_EQ(data.GetExact(1), 0);
    EXPECT_EQ(data.GetExact(0), 1);
    EXPECT_EQ(data.GetLineWeightMode(1), 1);
    EXPECT_EQ(data.GetLineEndMode(1), 1);
    EXPECT_EQ(data.GetBlackOnly(0), 0);

    blackOnly = 0;
    ASSERT_EQ(persist->SaveKey(1, section, QStringLiteral("BLACKONLY"), &blackOnly), 1);
    EXPECT_EQ(data.GetBlackOnly(1), 1);
    data.LoadPrintSettings();
    EXPECT_EQ(data.GetBlackOnly(1), 0);
}

namespace
{
class KxDrawDataSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data.SetListChooser([this](const QString& title, const QStringList& items, int preselected) {
            titles.append(title);
            offered.push_back(items);
            preselections.push_back(preselected);
            return answer;
        });
    }

    KxLayers table{0};
    KxDrawData data{KxCoreServices::Get(), &table};
    QStringList titles;
    std::vector<QStringList> offered;
    std::vector<int> preselections;
    int answer = -1;
};
} // namespace

// Without a background layer in the table it is made and taken without asking.
TEST_F(KxDrawDataSceneTest, BackgroundLayerMadeWhenMissing)
{
    KxLayer* layer = data.GetSceneLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), QStringLiteral("HINTERGRUND"));
    EXPECT_EQ(data.GetSceneLayers(), (std::vector<KxLayer*>{layer}));
    EXPECT_TRUE(offered.empty());
}

// The taken names (a numbered one counts wherever it stands in the table) and "Neuer Layer" are offered, the
// latter preselected; choosing it makes the next numbered layer as a copy of the base layer.
TEST_F(KxDrawDataSceneTest, NewNumberedSceneLayer)
{
    KxLayer* first = DrawDataTestLayer(table, QStringLiteral("HINTERGRUND_1"));
    DrawDataTestLayer(table, QStringLiteral("PLAN"));
    KxLayer* base = DrawDataTestLayer(table, QStringLiteral("HINTERGRUND"));
    base->SetColor(0x123456);

    EXPECT_EQ(data.GetSceneLayer(), nullptr);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], (QStringList{"HINTERGRUND", "HINTERGRUND_1", "Neuer Layer"}));
    EXPECT_EQ(preselections[0], 2);
    EXPECT_EQ(titles[0], QStringLiteral("Hintergundlayer"));
    EXPECT_TRUE(data.GetSceneLayers().empty());

    answer = 2;
    KxLayer* made = data.GetSceneLayer();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), QStringLiteral("HINTERGRUND_2"));
    EXPECT_EQ(made->GetColor(), 0x123456u);
    EXPECT_EQ(table.GetLayerIndex(made), table.GetLayerIndex(QStringLiteral("HINTERGRUND_2"), 0));
    EXPECT_EQ(data.GetSceneLayers(), (std::vector<KxLayer*>{made}));

    answer = 1;
    EXPECT_EQ(data.GetSceneLayer(), first);
    EXPECT_EQ(offered[2], (QStringList{"HINTERGRUND", "HINTERGRUND_1", "HINTERGRUND_2", "Neuer Layer"}));
}

// Of several scene layers the current one is preselected when it is one of them, else the first; an element
// counts as a scene element by its layer.
TEST_F(KxDrawDataSceneTest, ChooseAmongSceneLayers)
{
    KxLayer* one = DrawDataTestLayer(table, QStringLiteral("HINTERGRUND"));
    KxLayer* two = DrawDataTestLayer(table, QStringLiteral("HINTERGRUND_1"));
    KxLayer* plain = DrawDataTestLayer(table, QStringLiteral("PLAN"));
    EXPECT_EQ(data.ChooseSceneLayer(plain), nullptr);
    data.AddSceneLayer(one);
    EXPECT_EQ(data.ChooseSceneLayer(plain), one);
    EXPECT_TRUE(offered.empty());

    data.AddSceneLayer(two);
    data.AddSceneLayer(one);
    answer = 1;
    EXPECT_EQ(data.ChooseSceneLayer(two), two);
    EXPECT_EQ(preselections.back(), 1);
    EXPECT_EQ(data.ChooseSceneLayer(plain), two);
    EXPECT_EQ(preselections.back(), 0);
    EXPECT_EQ(offered.back(), (QStringList{"HINTERGRUND", "HINTERGRUND_1"}));

    tagDRAWDESC element{};
    element.pLayer = two;
    EXPECT_EQ(data.IsSceneElement(&element), 1);
    element.pLayer = plain;
    EXPECT_EQ(data.IsSceneElement(&element), 0);
}

namespace
{
/// Records the task notifications a main frame receives.
class KxDrawDataTaskFrame : public KxOverFrameLink
{
public:
    void StartTask(unsigned id) override { calls.append(QStringLiteral("Start %1").arg(id)); }
    void CloseTask(unsigned id) override { calls.append(QStringLiteral("Close %1").arg(id)); }
    QStringList calls;
};
} // namespace

// The settings' task marks reach the installed main frame; without one they go nowhere.
TEST(KxDrawDataTest, TaskMarksReachTheMainFrame)
{
    KxDrawData data{KxCoreServices::Get()};
    data.StartTask(33122);
    KxDrawDataTaskFrame frame;
    KxOverFrameLink* previous = KxOverFrameLink::Install(&frame);
    data.StartTask(33122);
    data.CloseTask(33122);
    KxOverFrameLink::Install(previous);
    EXPECT_EQ(frame.calls, (QStringList{"Start 33122", "Close 33122"}));
}

// The selection dialog as chooser: caption, rows, the preselected row; OK gives the chosen row, cancelling -1.
TEST(KxDrawDataTest, SelectDialogChooser)
{
    const KxDrawData::ListChooser choose = KxSelectListChooser();
    kxw::test::ModalDriver modal;
    QStringList rows;
    int preselected = -2;
    modal.onModal(KxSelectDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        auto& dialog = *dynamic_cast<KxSelectDialog*>(ui.dialog());
        EXPECT_EQ(dialog.GetWindowText(), QStringLiteral("Hintergundlayer"));
        KxListCtrl& list = *dialog.GetCheckListCtrl();
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows << list.GetItemText(row, 0);
        preselected = list.GetCurSel();
        list.SetCurSel(1);
        ui.click(IDOK);
    });
    const QStringList items{"HINTERGRUND", "HINTERGRUND_1", "Neuer Layer"};
    EXPECT_EQ(choose(QStringLiteral("Hintergundlayer"), items, 2), 1);
    EXPECT_EQ(rows, items);
    EXPECT_EQ(preselected, 2);

    modal.onModal(KxSelectDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.click(IDCANCEL); });
    EXPECT_EQ(choose(QStringLiteral("Hintergundlayer"), items, 2), -1);
}

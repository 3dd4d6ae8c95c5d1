// The new drawing layer: the dialog lists the table's layers and shows the base layer's row first, a chosen row
// gives its properties (its name until the user typed one), the search selects by the start of a name, a layer
// switched off cannot be printed; the typed name loses the characters a layer name cannot hold (with a beep when
// nothing is left to change); OK refuses an empty name, the name of a drawing layer and a priority outside 0-9;
// what OK and cancel hand back through the layer table.

#include "objects/ui/KxLayerNewDialog.h"

#include "KxDataFoldersFixture.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace kxlayernewdialogtest
{
using kxw::test::UiProbe;
using D = KxLayerNewDialog;

class KxLayerNewDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        table = std::make_unique<KxLayers>(1);
        lineTypes = KxCoreServices::Get().GetLineTypes();
        ASSERT_NE(lineTypes, nullptr);
        for (KxDataSet* set = lineTypes->GetNextDataSet(1, -1); set; set = lineTypes->GetNextDataSet(0, -1))
            lineTypeNames << static_cast<const KxLineType*>(set->GetData())->GetName();
        ASSERT_FALSE(lineTypeNames.isEmpty());
        wall = Add(QStringLiteral("MAUER"), 0x0000FF, 5, 1, 1, 3, lineTypeNames.last());
        fence = Add(QStringLiteral("ZAUN"), 0x00FF00, 7, 0, 0, 6, lineTypeNames.first());
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        table.reset();
        app.SetMainWnd(nullptr);
    }
    /// A temporary layer of the table (not a drawing layer).
    KxLayer* Add(const QString& name, std::uint32_t colour, int weight, int visible, int locked, int priority,
                 const QString& lineType)
    {
        auto layer = std::make_unique<KxLayer>(name, KxLayer::kPlain);
        layer->SetColor(colour);
        layer->SetWeight(weight);
        layer->SetVisible(visible);
        layer->SetLock(locked);
        layer->SetPriority(priority);
        layer->SetStyleName(lineType);
        KxLayer* kept = layer.get();
        table->AddLayer(std::move(layer), KxLayers::kTemporary);
        return kept;
    }
    static QStringList Rows(UiProbe& d)
    {
        QStringList rows;
        KxListCtrl& list = *static_cast<D*>(d.dialog())->GetList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows << list.GetItemText(i, 0);
        return rows;
    }
    static int CurrentRow(UiProbe& d) { return static_cast<D*>(d.dialog())->GetList()->GetCurSel(); }

    std::unique_ptr<KxLayers> table;
    KxLineTypes* lineTypes = nullptr;
    QStringList lineTypeNames;
    KxLayer* wall = nullptr;
    KxLayer* fence = nullptr;
    kxw::test::ModalDriver modal;
};

// The base layer's row first with its properties; the search selects the first row starting with the text, and its
// properties replace the shown ones but not the typed name; a layer switched off shows print off and disabled. OK
// hands the shown values to the new layer, which the table does not hold.
TEST_F(KxLayerNewDialogTest, BaseRowFirstSearchTakesPropertiesButKeepsTheTypedName)
{
    modal.onModal(D::kTemplateId, [this](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Neuer Zeichnungslayer"));
        EXPECT_EQ(Rows(d), (QStringList{QStringLiteral("LAYER0"), QStringLiteral("MAUER"), QStringLiteral("ZAUN")}));
        EXPECT_EQ(CurrentRow(d), 1);
        EXPECT_EQ(d.text(D::kNameEdit), QStringLiteral("MAUER"));
        EXPECT_EQ(d.comboSel(D::kWeightList), 5);
        EXPECT_EQ(d.comboItems(D::kLineTypeList).value(d.comboSel(D::kLineTypeList)), lineTypeNames.last());
        EXPECT_EQ(d.check(D::kVisible), 1);
        EXPECT_EQ(d.check(D::kPrint), 1);
        EXPECT_EQ(d.check(D::kLocked), 1);
        EXPECT_EQ(d.text(D::kPriorityEdit), QStringLiteral("3"));
        EXPECT_EQ(d.focusId(), D::kSearchEdit);

        d.type(D::kNameEdit, QStringLiteral("Neue Mauer"));
        d.type(D::kSearchEdit, QStringLiteral("za"));
        EXPECT_EQ(CurrentRow(d), 2);
        EXPECT_EQ(d.text(D::kNameEdit), QStringLiteral("Neue Mauer")) << "a typed name stays";
        EXPECT_EQ(d.comboSel(D::kWeightList), 7);
        EXPECT_EQ(d.check(D::kVisible), 0);
        EXPECT_EQ(d.check(D::kPrint), 0);
        EXPECT_FALSE(d.enabled(D::kPrint));
        EXPECT_EQ(d.text(D::kPriorityEdit), QStringLiteral("6"));
        d.type(D::kSearchEdit, QStringLiteral("x"));
        EXPECT_EQ(CurrentRow(d), 2) << "no row starts with x";
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    std::unique_ptr<KxLayer> layer = table->CreateNewTempLayer(wall, feedback);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), QStringLiteral("Neue Mauer"));
    EXPECT_EQ(layer->GetColor(), 0x00FF00u);
    EXPECT_EQ(layer->GetWeight(), 7);
    EXPECT_EQ(layer->GetStyleName(), lineTypeNames.first());
    EXPECT_EQ(layer->GetVisible(), 0);
    EXPECT_EQ(layer->IsForPrint(), 0);
    EXPECT_EQ(layer->IsLocked(), 0);
    EXPECT_EQ(layer->GetPriority(), 6);
    EXPECT_EQ(table->GetLayerIndex(layer->GetName(), 0), -1) << "the caller adds it";
}

// Without a base the first row is shown; switching "Sichtbar" off clears and disables "&Drucken", on enables it.
TEST_F(KxLayerNewDialogTest, NoBaseShowsTheFirstRowAndVisibleGovernsPrint)
{
    modal.onModal(D::kTemplateId, [this](UiProbe& d) {
        EXPECT_EQ(CurrentRow(d), 0);
        EXPECT_EQ(d.text(D::kNameEdit), QStringLiteral("LAYER0"));
        d.click(D::kVisible);
        EXPECT_EQ(d.check(D::kPrint), 0);
        EXPECT_FALSE(d.enabled(D::kPrint));
        d.click(D::kVisible);
        EXPECT_TRUE(d.enabled(D::kPrint));
        d.click(IDCANCEL);
    });
    KxDialogFeedback feedback;
    EXPECT_EQ(table->CreateNewTempLayer(nullptr, feedback), nullptr) << "cancel makes no layer";
}

// OK keeps the dialog open with its message for an empty name, the name of a drawing layer in any letter case and a
// priority beyond 9; a layer of the table that is not a drawing layer may give its name.
TEST_F(KxLayerNewDialogTest, OkRefusesEmptyTakenNamesAndPrioritiesBeyondNine)
{
    struct Case
    {
        QString name;
        QString priority;
        QString box; ///< a part of the message; empty: accepted
    } cases[] = {
        {QStringLiteral("   "), QStringLiteral("1"),
         QStringLiteral("Ein Layer muss einen eindeutigen Namen haben (weil er Schlüssel ist).")},
        {QStringLiteral("layer0"), QStringLiteral("1"), QStringLiteral("Einen Layer mit diesem Namen gibt es bereits.")},
        {QStringLiteral("NEU"), QStringLiteral("12"), QStringLiteral("9")},
        {QStringLiteral("MAUER"), QStringLiteral("9"), QString()},
    };
    for (const Case& c : cases) {
        const bool accepted = c.box.isEmpty();
        modal.onModal(D::kTemplateId, [&](UiProbe& d) {
            d.type(D::kNameEdit, c.name);
            d.type(D::kPriorityEdit, c.priority);
            d.click(IDOK);
            if (accepted) return;
            EXPECT_TRUE(d.visible(IDOK)) << c.name.toStdString() << " keeps the dialog open";
            d.click(IDCANCEL);
        });
        if (!accepted) modal.onBoxContaining(c.box, IDOK);
        KxDialogFeedback feedback;
        std::unique_ptr<KxLayer> layer = table->CreateNewTempLayer(nullptr, feedback);
        ASSERT_EQ(layer != nullptr, accepted) << c.name.toStdString();
        if (layer) {
            EXPECT_EQ(layer->GetName(), c.name);
            EXPECT_EQ(layer->GetPriority(), 9);
        }
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << c.name.toStdString();
    }
}

// Typing drops the characters a layer name cannot hold and moves the caret with the text; blanks stay while typing.
TEST(KxLayerNewDialogName, TypedNameLosesForbiddenCharacters)
{
    struct Case
    {
        QString text;
        int caret;
        QString name;
        int caretAfter;
    } cases[] = {
        {QStringLiteral("A/B"), 2, QStringLiteral("AB"), 1},
        {QStringLiteral("a|b*c"), 5, QStringLiteral("abc"), 3},
        {QStringLiteral("Neue "), 5, QStringLiteral("Neue "), 5},
        {QStringLiteral("x<y>z"), 1, QStringLiteral("xyz"), 1},
        {QStringLiteral("?"), 1, QString(), 0},
    };
    for (const Case& c : cases) {
        int caret = c.caret;
        EXPECT_EQ(KxLayerNewDialog::FilterTypedName(c.text, &caret), c.name) << c.text.toStdString();
        EXPECT_EQ(caret, c.caretAfter) << c.text.toStdString();
    }
    EXPECT_EQ(KxLayerNewDialog::FilterTypedName(QString(300, u'L'), nullptr).size(), 255);
}

// A forbidden character typed into the name beeps and leaves the name as it was.
TEST_F(KxLayerNewDialogTest, ForbiddenCharacterBeepsAndLeavesTheName)
{
    kxw::RecordingBeep beeps;
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        d.type(D::kNameEdit, QStringLiteral("MAUER/"));
        EXPECT_EQ(d.text(D::kNameEdit), QStringLiteral("MAUER"));
        d.click(IDCANCEL);
    });
    KxDialogFeedback feedback;
    table->CreateNewTempLayer(wall, feedback);
    EXPECT_EQ(beeps.Count(), 1);
}
} // namespace kxlayernewdialogtest

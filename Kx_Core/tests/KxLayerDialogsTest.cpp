// The layer dialogs. The properties of a layer: shown from the layer, its name fixed, the storage named for a
// temporary layer only, written into the layer on OK, nothing changed when the dialog is closed. The new drawing
// layer: the dialog lists the table's layers and shows the base layer's row first, a chosen row
// gives its properties (its name until the user typed one), the search selects by the start of a name, a layer
// switched off cannot be printed; the typed name loses the characters a layer name cannot hold (with a beep when
// nothing is left to change); OK refuses an empty name, the name of a drawing layer and a priority outside 0-9;
// what OK and cancel hand back through the layer table.

#include "objects/ui/KxLayerEditDialog.h"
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

#include <QComboBox>
#include <gtest/gtest.h>

namespace kxlayerdialogstest
{
using kxw::test::UiProbe;
using D = KxLayerNewDialog;

class KxLayerDialogsTest : public KxDataFoldersFixture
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
TEST_F(KxLayerDialogsTest, BaseRowFirstSearchTakesPropertiesButKeepsTheTypedName)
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
TEST_F(KxLayerDialogsTest, NoBaseShowsTheFirstRowAndVisibleGovernsPrint)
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
TEST_F(KxLayerDialogsTest, OkRefusesEmptyTakenNamesAndPrioritiesBeyondNine)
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
TEST(KxLayerDialogsName, TypedNameLosesForbiddenCharacters)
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
TEST_F(KxLayerDialogsTest, ForbiddenCharacterBeepsAndLeavesTheName)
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
// The properties of a layer: its values shown, its name read-only, the storage named for a temporary layer only;
// OK writes the changed values (print off with visible off), closing the dialog changes nothing.
TEST_F(KxLayerDialogsTest, EditLayerShowsAndWritesTheLayersProperties)
{
    using E = KxLayerEditDialog;
    modal.onModal(E::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Layer-Eigenschaften"));
        EXPECT_EQ(d.text(E::kNameEdit), QStringLiteral("MAUER"));
        EXPECT_EQ(d.focusId(), IDOK);
        EXPECT_FALSE(d.visible(E::kStorageLabel)) << "a layer of a file";
        d.close();
    });
    KxDialogFeedback feedback;
    EXPECT_EQ(table->EditLayer(wall, 1, feedback), 0);
    EXPECT_EQ(wall->GetPriority(), 3) << "closed: nothing written";

    modal.onModal(E::kTemplateId, [](UiProbe& d) {
        EXPECT_TRUE(d.visible(E::kStorageLabel)) << "a temporary layer";
        EXPECT_EQ(d.comboSel(E::kWeightList), 5);
        EXPECT_EQ(d.check(E::kLocked), 1);
        d.type(E::kNameEdit, QStringLiteral("ANDERS"));
        d.select(E::kWeightList, 3);
        d.type(E::kPriorityEdit, QStringLiteral("7"));
        d.click(E::kLocked);
        d.click(E::kVisible);
        EXPECT_FALSE(d.enabled(E::kPrint));
        d.click(IDOK);
    });
    EXPECT_EQ(table->EditLayer(wall, 4, feedback), 1);
    EXPECT_EQ(wall->GetName(), QStringLiteral("MAUER")) << "the name of a given layer stays";
    EXPECT_EQ(wall->GetWeight(), 3);
    EXPECT_EQ(wall->GetPriority(), 7);
    EXPECT_EQ(wall->IsLocked(), 0);
    EXPECT_EQ(wall->GetVisible(), 0);
    EXPECT_EQ(wall->IsForPrint(), 0);
    EXPECT_EQ(wall->GetColor(), 0x0000FFu);
}

// Without a layer the dialog defines one: an empty name is refused, the name of a drawing layer too.
TEST_F(KxLayerDialogsTest, EditWithoutALayerChecksTheName)
{
    using E = KxLayerEditDialog;
    modal.onModal(E::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Neuer Zeichnungslayer"));
        d.click(IDOK);
        EXPECT_TRUE(d.visible(IDOK)) << "an empty name keeps the dialog open";
        d.type(E::kNameEdit, QStringLiteral("Layer0"));
        d.click(IDOK);
        EXPECT_TRUE(d.visible(IDOK)) << "a drawing layer's name keeps the dialog open";
        d.type(E::kNameEdit, QStringLiteral("FREI"));
        d.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("eindeutigen Namen"), IDOK);
    modal.onBoxContaining(QStringLiteral("gibt es bereits"), IDOK);
    KxDialogFeedback feedback;
    EXPECT_EQ(table->EditLayer(nullptr, 4, feedback), 1);
}
// The preview follows the highlighted entry of the open line-type list before any choice is confirmed, and OK
// takes the line type shown.
TEST_F(KxLayerDialogsTest, LineTypeFollowsTheHighlightedEntry)
{
    ASSERT_GE(lineTypeNames.size(), 2);
    modal.onModal(D::kTemplateId, [this](UiProbe& d) {
        auto* dialog = static_cast<D*>(d.dialog());
        auto* box = qobject_cast<QComboBox*>(d.ctrl(D::kLineTypeList)->GetWidget());
        ASSERT_NE(box, nullptr);
        const int other = d.comboItems(D::kLineTypeList).indexOf(lineTypeNames.first());
        ASSERT_GE(other, 0);
        emit box->highlighted(other);
        EXPECT_EQ(dialog->GetLineType()->GetName(), lineTypeNames.first());
        EXPECT_EQ(d.comboSel(D::kLineTypeList), d.comboItems(D::kLineTypeList).indexOf(lineTypeNames.last()))
            << "the list's choice is not confirmed yet";
        d.select(D::kLineTypeList, other);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    std::unique_ptr<KxLayer> layer = table->CreateNewTempLayer(wall, feedback);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetStyleName(), lineTypeNames.first());
}
} // namespace kxlayerdialogstest

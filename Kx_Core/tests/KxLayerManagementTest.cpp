// The layer management and the choice of layers. The management dialog on a copy of the application's layers: one
// selected row shows its properties (deleting refused for a drawing layer in use), two rows show their number and
// lock the properties; a property changed in the dialog reaches the copy; OK without a change ends as cancelled yet
// names the current row; a change asks 6864 when asked to confirm (a refusal keeps the dialog open), and the layer
// files are written only when a stored data set changed. The choice of one layer gives its name; the choice of
// layers for drawing gives copies. A new layer is asked as "Neuer Layer" with the layer-name filter.

#include "objects/ui/KxLayerDialog.h"
#include "objects/ui/KxLayerSelDialog.h"

#include "KxDataFoldersFixture.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace kxlayermanagementtest
{
using kxw::test::UiProbe;
using D = KxLayerDialog;

class KxLayerManagementTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        layers = KxCoreServices::Get().GetLayers();
        ASSERT_NE(layers, nullptr);
        Add(QStringLiteral("MAUER"), 0x0000FF, 5, 3);
        Add(QStringLiteral("ZAUN"), 0x00FF00, 7, 6);
        // MAUER is a drawing layer (index 1 after LAYER0).
        ASSERT_EQ(layers->GetLayerIndex(QStringLiteral("MAUER"), 1), 1);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        app.SetMainWnd(nullptr);
    }
    void Add(const QString& name, std::uint32_t colour, int weight, int priority)
    {
        auto layer = std::make_unique<KxLayer>(name, KxLayer::kPlain);
        layer->SetColor(colour);
        layer->SetWeight(weight);
        layer->SetPriority(priority);
        layers->AddLayer(std::move(layer), KxLayers::kTemporary);
    }
    static D& Dialog(UiProbe& d) { return *static_cast<D*>(d.dialog()); }
    static int RowOf(UiProbe& d, const QString& name)
    {
        KxListCtrl& list = *Dialog(d).GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == name) return row;
        return -1;
    }
    static void Select(UiProbe& d, const QString& name)
    {
        Dialog(d).GetList()->SetCurSel(RowOf(d, name));
        d.dialog()->SendMessage(kxm::ListClick, kxw::WPARAM(-1), 0);
    }

    KxLayers* layers = nullptr;
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

// One row: its properties, the drawing layer in use cannot be deleted while a layer no drawing uses can; the rows'
// cells as the list shows them. Two rows: their number instead of a name, and every property control locked.
TEST_F(KxLayerManagementTest, OneRowShowsItsPropertiesTwoRowsLockThem)
{
    std::unique_ptr<KxLayers> copy = layers->CopyLayers();
    const std::int64_t counts[] = {0, 4};
    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Layer-Verwaltung"));
        KxListCtrl& list = *Dialog(d).GetList();
        ASSERT_EQ(list.GetItemCount(), 3);
        const int wall = RowOf(d, QStringLiteral("MAUER"));
        EXPECT_EQ(list.GetCheck(wall), 1);
        QStringList cells;
        for (int column = 0; column < 9; ++column)
            cells << list.GetItemText(wall, column);
        EXPECT_EQ(cells,
                  (QStringList{QStringLiteral("MAUER"), QString::number(0x0000FF), QStringLiteral("0.50"), cells[3],
                               QStringLiteral("x"), QString(), QStringLiteral("3"), QStringLiteral("4"), QString()}));

        Select(d, QStringLiteral("MAUER"));
        EXPECT_EQ(d.text(D::kNameEdit), QStringLiteral("MAUER"));
        EXPECT_EQ(d.comboSel(D::kWeightList), 5);
        EXPECT_EQ(d.text(D::kPriorityEdit), QStringLiteral("3"));
        EXPECT_EQ(d.check(D::kFirstStorage), 1) << "a temporary layer";
        EXPECT_TRUE(d.enabled(D::kVisible));
        EXPECT_FALSE(d.enabled(D::kDelete)) << "MAUER is drawn 4 times";
        Select(d, QStringLiteral("ZAUN"));
        EXPECT_TRUE(d.enabled(D::kDelete));

        list.SetItemState(-1, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
        d.dialog()->SendMessage(kxm::ListClick, kxw::WPARAM(-1), 0);
        EXPECT_EQ(d.text(D::kNameEdit), QStringLiteral("3 Layer ausgewählt"));
        EXPECT_EQ(Dialog(d).GetCurrentSet(), nullptr);
        for (const int id : {D::kVisible, D::kPrint, D::kLocked, D::kPriorityEdit, D::kWeightList, D::kLineTypeList,
                             D::kDelete, D::kFirstStorage, D::kFirstStorage + 3})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.click(IDCANCEL);
    });
    QString name = QStringLiteral("unberührt");
    EXPECT_EQ(layers->ShowTable(copy.get(), nullptr, name, 0, counts, feedback), 0);
    EXPECT_EQ(name, QString()) << "cancelled: no name";
}

// Properties changed in the dialog reach the edited copy, not the application's layers; clearing "Sichtbar" clears
// and locks "&Drucken". OK without any change ends as cancelled and still names the current row.
TEST_F(KxLayerManagementTest, ChangesReachTheCopyAndOkWithoutChangeIsCancel)
{
    std::unique_ptr<KxLayers> copy = layers->CopyLayers();
    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        Select(d, QStringLiteral("ZAUN"));
        d.click(IDOK);
    });
    QString name;
    EXPECT_EQ(layers->ShowTable(copy.get(), nullptr, name, 1, nullptr, feedback), 0);
    EXPECT_EQ(name, QStringLiteral("ZAUN"));
    EXPECT_TRUE(modal.boxes().isEmpty()) << "nothing changed: nothing to confirm";

    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        Select(d, QStringLiteral("ZAUN"));
        d.select(D::kWeightList, 2);
        d.type(D::kPriorityEdit, QStringLiteral("8"));
        d.type(D::kPriorityEdit, QStringLiteral("12"));
        d.click(D::kVisible);
        EXPECT_EQ(d.check(D::kPrint), 0);
        EXPECT_FALSE(d.enabled(D::kPrint));
        EXPECT_EQ(Dialog(d).GetList()->GetCheck(RowOf(d, QStringLiteral("ZAUN"))), 0);
        d.click(IDOK);
    });
    EXPECT_EQ(layers->ShowTable(copy.get(), nullptr, name, 0, nullptr, feedback), 1);
    const KxLayer* edited = copy->GetLayer(QStringLiteral("ZAUN"), 1);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetWeight(), 2);
    EXPECT_EQ(edited->GetPriority(), 8) << "12 is no priority";
    EXPECT_EQ(edited->GetVisible(), 0);
    EXPECT_EQ(layers->GetLayer(QStringLiteral("ZAUN"), 1)->GetWeight(), 7) << "the application's layer stays";
}

// With confirm set a change asks 6864: any answer but "&Akzeptiert" keeps the dialog open. The layer files are
// written only when a stored data set changed: a new layer of the global scope is saved, a changed temporary layer
// is not.
TEST_F(KxLayerManagementTest, ConfirmAsksAndOnlyStoredChangesAreSaved)
{
    const struct
    {
        bool stored;
        bool fileWritten;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        std::unique_ptr<KxLayers> copy = layers->CopyLayers();
        const QString globalFile = copy->GetFileName(KxLayers::kGlobal);
        ASSERT_FALSE(globalFile.isEmpty());
        QFile::remove(globalFile);
        if (c.stored)
            copy->AddLayer(std::make_unique<KxLayer>(QStringLiteral("GRENZE"), KxLayer::kPlain), KxLayers::kGlobal);
        modal.onModal(D::kTemplateId, [&](UiProbe& d) {
            Select(d, QStringLiteral("MAUER"));
            d.select(D::kWeightList, 1);
            d.click(IDOK);
            EXPECT_TRUE(d.window()->IsWindowVisible()) << "refused: the dialog stays";
            d.click(IDOK);
        });
        modal.onBoxContaining(QStringLiteral("Wenn Sie die veränderten Layer übernehmen"), -2);
        modal.onBoxContaining(QStringLiteral("Wenn Sie die veränderten Layer übernehmen"), 1);
        QString name;
        EXPECT_EQ(layers->ShowTable(copy.get(), nullptr, name, 1, nullptr, feedback), 1) << c.stored;
        EXPECT_EQ(name, QStringLiteral("MAUER"));
        EXPECT_EQ(QFileInfo::exists(globalFile), c.fileWritten) << c.stored;
    }
}

// Single mode: the layers stored in a file scope, the given one selected; OK names the chosen layer. Several mode:
// the layers that are no drawing layers; one chosen gives its copy, two give none while both copies are appended.
TEST_F(KxLayerManagementTest, ChoiceOfOneLayerAndOfLayersForDrawing)
{
    layers->AddLayer(std::make_unique<KxLayer>(QStringLiteral("GRENZE"), KxLayer::kPlain), KxLayers::kGlobal);
    layers->AddLayer(std::make_unique<KxLayer>(QStringLiteral("BAUM"), KxLayer::kPlain), KxLayers::kGlobal);
    modal.onModal(KxLayerSelDialog::kTemplateId, [&](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Layer auswählen"));
        KxListCtrl& list = *static_cast<KxLayerSelDialog*>(d.dialog())->GetList();
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(list.GetCurSel(), 0), QStringLiteral("GRENZE"));
        EXPECT_EQ(d.text(KxLayerSelDialog::kStatus), QStringLiteral("Gewählter Layer: GRENZE"));
        list.SetCurSel(0);
        d.dialog()->SendMessage(kxm::ListClick, kxw::WPARAM(-1), 0);
        EXPECT_EQ(d.text(KxLayerSelDialog::kStatus), QStringLiteral("Gewählter Layer: BAUM"));
        d.click(IDOK);
    });
    QString name = QStringLiteral("grenze");
    layers->UpdateLayer(&name, 1, feedback);
    EXPECT_EQ(name, QStringLiteral("BAUM"));

    const auto chooseForDrawing = [&](int rows) {
        modal.onModal(KxLayerSelDialog::kTemplateId, [rows](UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Zeichnungslayer von Layersammlung"));
            KxListCtrl& list = *static_cast<KxLayerSelDialog*>(d.dialog())->GetList();
            QStringList names;
            for (int row = 0; row < list.GetItemCount(); ++row)
                names << list.GetItemText(row, 0);
            EXPECT_EQ(names, (QStringList{QStringLiteral("BAUM"), QStringLiteral("GRENZE"), QStringLiteral("ZAUN")}));
            if (rows > 1) list.SetItemState(-1, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
            d.dialog()->SendMessage(kxm::ListClick, kxw::WPARAM(-1), 0);
            EXPECT_EQ(d.text(KxLayerSelDialog::kStatus),
                      rows > 1 ? QStringLiteral("3 ausgewählte Layer werden als Zeichnungslayer verfügbar.")
                               : QStringLiteral("Layer BAUM wird als Zeichnungslayer verfügbar."));
            d.click(IDOK);
        });
    };
    std::vector<std::unique_ptr<KxLayer>> copies;
    chooseForDrawing(1);
    KxLayer* single = layers->CreateNewLayers(copies, feedback);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(single, copies.front().get());
    EXPECT_NE(single, layers->GetLayer(QStringLiteral("BAUM"), 1)) << "a copy";
    chooseForDrawing(3);
    EXPECT_EQ(layers->CreateNewLayers(copies, feedback), nullptr);
    EXPECT_EQ(copies.size(), 4u);
}

// A fresh installation has no layer file: the choice of one layer offers the drawing's layers.
TEST_F(KxLayerManagementTest, WithoutLayerFilesTheChoiceOfOneLayerOffersTheDrawingLayers)
{
    modal.onModal(KxLayerSelDialog::kTemplateId, [&](UiProbe& d) {
        KxListCtrl& list = *static_cast<KxLayerSelDialog*>(d.dialog())->GetList();
        QStringList names;
        for (int row = 0; row < list.GetItemCount(); ++row)
            names << list.GetItemText(row, 0);
        EXPECT_EQ(names, (QStringList{QStringLiteral("LAYER0"), QStringLiteral("MAUER")})) << "ZAUN is no drawing layer";
        ASSERT_GE(list.GetCurSel(), 0);
        EXPECT_EQ(list.GetItemText(list.GetCurSel(), 0), QStringLiteral("MAUER"));
        list.SetCurSel(static_cast<int>(names.indexOf(QStringLiteral("LAYER0"))));
        d.dialog()->SendMessage(kxm::ListClick, kxw::WPARAM(-1), 0);
        EXPECT_EQ(d.text(KxLayerSelDialog::kStatus), QStringLiteral("Gewählter Layer: LAYER0"));
        d.click(IDOK);
    });
    QString name = QStringLiteral("MAUER");
    layers->UpdateLayer(&name, 1, feedback);
    EXPECT_EQ(name, QStringLiteral("LAYER0"));
}

// "&Neuer Layer..." asks "Neuer Layer" with the current name; the typed name loses what a layer name cannot hold;
// the new layer takes the current layer's properties and is selected.
TEST_F(KxLayerManagementTest, NewLayerAskedWithTheLayerNameFilter)
{
    std::unique_ptr<KxLayers> copy = layers->CopyLayers();
    modal.onModal(3040, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Neuer Layer"));
        EXPECT_EQ(d.text(3041), QStringLiteral("ZAUN"));
        d.type(3041, QStringLiteral("Zaun/neu"));
        EXPECT_EQ(d.text(3041), KxLayer::MakeDxfName(QStringLiteral("Zaun/neu")));
        d.click(IDOK);
    });
    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        Select(d, QStringLiteral("ZAUN"));
        d.click(D::kNewLayer);
        EXPECT_EQ(d.text(D::kNameEdit), KxLayer::MakeDxfName(QStringLiteral("Zaun/neu")));
        EXPECT_EQ(d.comboSel(D::kWeightList), 7) << "the properties of ZAUN";
        d.click(IDOK);
    });
    QString name;
    EXPECT_EQ(layers->ShowTable(copy.get(), nullptr, name, 0, nullptr, feedback), 1) << "a created layer is a change";
    EXPECT_EQ(name, KxLayer::MakeDxfName(QStringLiteral("Zaun/neu")));
    EXPECT_NE(copy->GetLayer(name, 1), nullptr);
}
} // namespace kxlayermanagementtest

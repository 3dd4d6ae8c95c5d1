// The alignments' view settings window: the rows (a colour following the project shown as the project's colour),
// the controls for the row shown there writing into its cells, a tick changing the row's picture at once, the
// alignments changed on OK only, Cancel leaving them alone, and the controls disabled (the swatch ignoring clicks)
// with two rows selected.

#include "axistasks/ui/KxAxisViewDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDrawInfo.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxaxisviewdialogtest
{
using D = KxAxisViewDialog;
// Differs from the 0x000000FF given to West, so a colour cell tells which source it came from: the
// project's colour reads 32768, West's own reads 255.
constexpr std::uint32_t kProjectColour = 0x00008000;

// Opens the dialog on two alignments: index 0, West, has its own view settings and is active;
// index 1, Ost, keeps the default ones. View reads what the alignments hold, while the list and
// the controls show what the dialog has pending, so a test can tell an edit from a stored value.
class KxAxisViewDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        settings.Reset();
        layers = KxCoreServices::Get().GetLayers();
        ASSERT_NE(layers, nullptr);
        // The layers come from the core services and outlive the test, so the visibility found
        // here is kept for TearDown to put back.
        shownLayer = layers->GetViewLayerVisible();
        layers->SetViewLayerVisible(1);
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // Added out of name order: the list sorts by name, the rows keep their alignments.
        for (const char* name : {"West", "Ost"})
            axes->AddAxis(std::make_unique<KxAxis>(QString::fromLatin1(name), 0.0, 0.0, 100.0, 0.0, 0, 0, 0), 0);
        // Colour, interval and interval labels all differ from what Ost shows, so a control that
        // kept the other row's value would be noticed.
        KxAxisViewParams red;
        red.colour = 0x000000FF;
        red.intervalLabels = 1;
        red.interval = 25.0;
        axes->GetEntry(0)->draw.SetViewParameters(red);
        project->ActivateAxis(0);
    }
    void TearDown() override
    {
        // The dialog goes while the view, project and facade it was built on still exist. The
        // event rounds then deliver what is still posted, including events posted by handlers of
        // an earlier round, before settings and layer are put back.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        settings.Restore();
        // TearDown also runs after a failed assertion in SetUp, when layers can still be null.
        if (layers) layers->SetViewLayerVisible(shownLayer);
    }
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), *axes, &view, kProjectColour);
        return dialog.get();
    }
    // Goes from alignment index to list row by the row's key, because sorting separates the two:
    // West has index 0 but stands in row 1, below Ost.
    int RowOf(std::int64_t index) const { return dialog->GetList()->SeekIndexOfKey(static_cast<std::uint64_t>(index)); }
    const KxAxisViewParams& View(std::int64_t index) { return axes->GetEntry(index)->draw.GetViewParameters(); }
    // Selects the row and then sends the dialog the click message itself, with the list's handle
    // as sender. The row travels multiplied by 1000, so row 1 is sent as 1000.
    void Click(int row)
    {
        dialog->GetList()->SetCurSel(row);
        dialog->SendMessage(kxm::ListClick, kxw::WPARAM(row) * 1000, dialog->GetList()->GetSafeHwnd().toLParam());
    }

    KxStoredSettings settings{
        QStringLiteral("AxisViewDialog"),
        {{QStringLiteral("COLWIDTHS"), QString()}, {QStringLiteral("FACTOR"), QStringLiteral("1")}},
        {}};
    KxLayers* layers = nullptr;
    int shownLayer = 0;
    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    // Declared last and so destroyed first, ahead of the project and view it refers to.
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisViewDialogTest, TheControlsEditTheShownRowAndOkStoresTheRowsInTheAlignments)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Ansicht der Achsen"));
    KxListCtrl* list = d->GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Ost")) << "sorted by name";
    EXPECT_EQ(list->GetItemText(RowOf(1), 2), QString::number(kProjectColour)) << "follows the project";
    EXPECT_EQ(list->GetItemText(RowOf(0), 2), QStringLiteral("255"));
    EXPECT_EQ(d->CurrentKey(), 0) << "the active alignment's row";
    EXPECT_EQ(ui.text(D::kGroup), QStringLiteral("Darstellung von West"));
    EXPECT_EQ(ui.check(D::kStationing), 1);
    EXPECT_EQ(ui.text(D::kInterval), QStringLiteral("25.000"));
    EXPECT_EQ(d->Colour(), 0x000000FFu);

    ui.click(D::kName);
    // The typed text reaches the cell as it stands, 50 and not 50.000; the three decimals seen
    // above belong to the value loaded from the alignment.
    ui.type(D::kInterval, QStringLiteral("50"));
    EXPECT_EQ(list->GetItemText(RowOf(0), 3), QStringLiteral("x"));
    EXPECT_EQ(list->GetItemText(RowOf(0), 6), QStringLiteral("50"));
    EXPECT_EQ(View(0).nameLabel, 0) << "nothing changes before OK";

    // Changing the row also makes its alignment the project's active one at once, without waiting
    // for OK. West's new name tick must not carry over to Ost.
    Click(RowOf(1));
    EXPECT_EQ(d->CurrentKey(), 1);
    EXPECT_EQ(project->GetActiveAxis(), 1);
    EXPECT_EQ(ui.check(D::kName), 0);
    EXPECT_EQ(list->GetImageNo(RowOf(1)), 1);
    // The tick is changed in the list and not through the control, which tests the other
    // direction: picture and control follow the list, while the alignment still has shown at 1.
    list->SetCheck(RowOf(1), 0);
    EXPECT_EQ(list->GetImageNo(RowOf(1)), 0) << "the picture follows the tick at once";
    EXPECT_EQ(ui.check(D::kVisible), 0);
    EXPECT_EQ(View(1).shown, 1);

    // OK stores both rows, including West's, which is no longer the one shown in the controls.
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(View(0).nameLabel, 1);
    EXPECT_DOUBLE_EQ(View(0).interval, 50.0);
    EXPECT_EQ(View(0).colour, 0x000000FFu);
    EXPECT_EQ(View(1).shown, 0);
    EXPECT_EQ(View(1).colour, KxAxisViewParams::kCallerColour) << "the unchanged project colour is still followed";
}

TEST_F(KxAxisViewDialogTest, CancelLeavesTheAlignmentsAndTwoSelectedRowsDisableTheControls)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    KxListCtrl* list = d->GetList();
    ASSERT_TRUE(ui.enabled(D::kName));
    // West's row is selected from opening, so this adds a second one. The message is sent directly
    // because Click would set the current row itself.
    list->SetItemState(RowOf(1), kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
    d->SendMessage(kxm::ListClick, kxw::WPARAM(RowOf(0)) * 1000, list->GetSafeHwnd().toLParam());
    for (const int id : {int(D::kVisible), int(D::kName), int(D::kSwatch), int(D::kMainPoints), int(D::kStationing),
                         int(D::kInterval)})
        EXPECT_FALSE(ui.enabled(id)) << id;
    // A click on the disabled swatch opens no colour choice (the modal driver fails an unscripted one).
    const QPoint centre = ui.rect(D::kSwatch).center();
    // The position is packed as y in the upper and x in the lower 16 bits: x 120 and y 40 give 40
    // * 65536 + 120 = 2621560.
    d->SendMessage(kxm::WM_LBUTTONDOWN, 1, kxw::LPARAM((centre.y() << 16) | centre.x()));
    EXPECT_EQ(d->Colour(), 0x000000FFu);

    // Leaves a pending change in both rows; without them the checks after closing would hold even
    // if closing stored the list.
    list->SetItemText(RowOf(1), 4, QStringLiteral("x"));
    list->SetCheck(RowOf(0), 0);
    ui.close();
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(View(1).elementLabels, 0);
    EXPECT_EQ(View(0).shown, 1);
}
} // namespace kxaxisviewdialogtest

// The new drawing layer dialog resized by the user: the list takes the added height and width, the search field
// and the storage text the added width, the other rows keep their controls, the buttons stay centred below.

#include "objects/ui/KxLayerNewDialog.h"

#include "KxDataFoldersFixture.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <map>

namespace kxlayernewdialogbandstest
{
using D = KxLayerNewDialog;

// Opens the new-layer dialog on a small table, enlarges its window from a script and checks which
// controls grew, moved or stayed. The script is handed to the modal driver first and runs when
// CreateNewTempLayer opens the dialog, so that call has to come after it. TearDown fails the test
// if a script is left over, since the layout checks inside it would then not have run.
class KxLayerNewDialogBands : public KxDataFoldersFixture
{
protected:
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        app.SetMainWnd(nullptr);
    }
    kxw::test::ModalDriver modal;
};

TEST_F(KxLayerNewDialogBands, TheListTakesTheHeightTheLastFieldsOfTheTopRowsTheWidth)
{
    KxLayers table(1);
    table.AddLayer(std::make_unique<KxLayer>(QStringLiteral("MAUER"), KxLayer::kPlain), KxLayers::kTemporary);
    constexpr int dx = 120, dy = 90;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        const int ids[] = {D::kList, D::kSearchEdit, D::kStorageLabel, D::kNameEdit, D::kWeightList, D::kPriorityEdit, IDOK};
        std::map<int, QRect> before;
        for (const int id : ids) {
            before[id] = d.rect(id);
            // An empty rectangle would equal itself after the resize, so the checks on unmoved
            // controls would pass without a control to look at.
            ASSERT_FALSE(before[id].isEmpty()) << id;
        }
        const QRect window = d.dialog()->GetWindowRect();
        d.dialog()->MoveWindow(window.adjusted(0, 0, dx, dy));
        QCoreApplication::processEvents();
        EXPECT_EQ(d.rect(D::kList), before[D::kList].adjusted(0, 0, dx, dy));
        EXPECT_EQ(d.rect(D::kSearchEdit), before[D::kSearchEdit].adjusted(0, 0, dx, 0));
        EXPECT_EQ(d.rect(D::kStorageLabel), before[D::kStorageLabel].adjusted(0, 0, dx, 0));
        EXPECT_EQ(d.rect(D::kNameEdit), before[D::kNameEdit]);
        EXPECT_EQ(d.rect(D::kWeightList), before[D::kWeightList]);
        EXPECT_EQ(d.rect(D::kPriorityEdit), before[D::kPriorityEdit]);
        // The button moves by half the added width, 120 / 2 = 60, and keeps its size; an even dx
        // leaves no rounding remainder.
        EXPECT_EQ(d.rect(IDOK), before[IDOK].translated(dx / 2, dy));
        d.click(IDCANCEL);
    });
    KxDialogFeedback feedback;
    EXPECT_EQ(table.CreateNewTempLayer(nullptr, feedback), nullptr);
}
} // namespace kxlayernewdialogbandstest

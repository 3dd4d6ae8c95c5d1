// The 3D-object options offscreen: a project with spheres and cylinders lists those two kinds with their counts and
// checks; OK stores the checks as the draw selection and switches the unlisted kinds off; the layer follows the
// current row and with distinguished names no layer is chosen.

#include "api/KxObjects3D.h"
#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/ui/KxPlanObjectsDlg.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <functional>

namespace kxplanobjectsdlgtest
{
// Has 2 cylinders and 7 spheres and reports 0 for the other three kinds, which keeps those out of
// the dialog's list.
class CountedObjects : public KxObjects3D
{
public:
    std::int64_t GetTypeCount(int type) const override { return type == kCylinders ? 2 : type == kSpheres ? 7 : 0; }
};

// Runs the dialog on a project whose object container is the counting double. The project owns the
// double, while objects is a plain pointer through which the tests set the draw selection
// beforehand and read it after OK.
class KxPlanObjectsDlgTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        auto face = std::make_unique<CountedObjects>();
        objects = face.get();
        project.SetFacade(KxCoorFacadeKind::Objects3D, std::move(face));
    }
    void TearDown() override
    {
        // Lets pending events run while the project and the other members still exist; they are
        // destroyed only after TearDown.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Works as a blocking call: the script runs inside DoModal and has to close the dialog. The
    // parameters are copied out before the dialog goes out of scope, whichever button ended it.
    int Run(const std::function<void(kxw::test::UiProbe&, KxPlanObjectsDlg&)>& script)
    {
        KxPlanObjectsDlg dialog(&project, nullptr, nullptr, plan, feedback);
        kxw::test::ModalDriver modal;
        modal.onModal(KxPlanObjectsDlg::kTemplateId, [&](kxw::test::UiProbe& ui) { script(ui, dialog); });
        const int result = dialog.DoModal();
        params = dialog.Params();
        return result;
    }
    // Selecting the row alone is not the whole of a click, so the click message is sent to the
    // dialog as well. It is handled before the method returns, and the layer shown can be checked
    // directly afterwards.
    static void Current(KxPlanObjectsDlg& dialog, int row)
    {
        dialog.GetList()->SetCurSel(row);
        const kxw::ListClick click{row, 0, kxw::ListClick::Left};
        dialog.SendMessage(kxm::ListClick, click.encode(), reinterpret_cast<kxw::LPARAM>(dialog.GetList()));
    }

    KxCoorBase project;
    CountedObjects* objects = nullptr;
    KxPlanSettings plan;
    KxRecordingFeedback feedback;
    KxPlanObjectsParams params;
};
} // namespace kxplanobjectsdlgtest

using kxplanobjectsdlgtest::KxPlanObjectsDlgTest;

// The selection starts as 1, 1, 1, 0, 1. The list shows cylinders unchecked and spheres checked;
// the script checks the cylinders, and OK stores 0, 0, 0, 1, 1. The first three kinds lose their 1
// because they have no row.
TEST_F(KxPlanObjectsDlgTest, OnlyKindsWithObjectsAreListedAndOkSwitchesTheOthersOff)
{
    objects->SetDrawSelection({1, 1, 1, 0, 1});
    QStringList rows;
    const int result = Run([&](kxw::test::UiProbe& ui, KxPlanObjectsDlg& dialog) {
        KxListCtrl& list = *dialog.GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows << list.GetItemText(row, 0) + u'|' + list.GetItemText(row, 1) + u'|' +
                        QString::number(list.GetCheck(row));
        list.SetCheck(0, 1);
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(rows, (QStringList{"Zylinder|2|0", "Kugeln|7|1"}));
    EXPECT_EQ(objects->GetDrawSelection(), (std::array<int, 5>{0, 0, 0, 1, 1}));
}

// Checks that the preview text and the shown layer agree after a change of row, and that
// distinguishing the names disables the layer button and empties the preview at once, before OK.
TEST_F(KxPlanObjectsDlgTest, TheLayerFollowsTheCurrentRowAndDistinguishedNamesChooseNone)
{
    Run([&](kxw::test::UiProbe& ui, KxPlanObjectsDlg& dialog) {
        EXPECT_TRUE(ui.enabled(KxPlanObjectsDlg::kLayerButton));
        const QString first = dialog.GetShownLayer();
        EXPECT_FALSE(first.isEmpty());
        Current(dialog, 1);
        EXPECT_EQ(ui.text(KxPlanObjectsDlg::kPreview), dialog.GetShownLayer());
        ui.click(KxPlanObjectsDlg::kDistinguishCheck);
        EXPECT_FALSE(ui.enabled(KxPlanObjectsDlg::kLayerButton));
        EXPECT_EQ(ui.text(KxPlanObjectsDlg::kPreview), QString());
        ui.click(IDOK);
    });
}

// The slope list as the user asks for it: the dialog "DGM-Neigungsklassen" takes the classes row by row (">>" sorts
// them by their limits) and the extent, the model keeps the classes, and the list written is the short or detailed
// list over them; Cancel lists nothing.

#include "KxDtmRegisterResources.h"
#include "app/KxReports.h"
#include "display/KxDtmViewSettings.h"
#include "display/ui/KxReportSlopeDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "facade/KxDtmAreaList.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDtmDisplayFixture.h"
#include "KxDtmListFileFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxdtmslopelistdialogtest
{
/// Types a class into the edit fields of the current row, chooses its colour in the swatch and goes on with ">>".
void EnterSlopeClass(kxw::test::UiProbe& d, const QString& limit, const QString& description)
{
    d.type(KxSlopeDialog::kLimit, limit);
    d.type(KxSlopeDialog::kDescription, description);
    const QPoint swatch = d.rect(KxSlopeDialog::kClassSwatch).center();
    d.window()->SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(swatch.x(), swatch.y()));
    d.click(KxSlopeDialog::kNext);
}

class KxDtmSlopeListDialogTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        ASSERT_TRUE(model.built);
    }

    /// The list file written so far; the file is emptied for the next list.
    QString Take()
    {
        app.GetReports(1)->CloseFiles();
        const QString path = folders.work + QStringLiteral("ORTELA.LST");
        const QString written = Read(path);
        QFile::remove(path);
        return written;
    }

    kxw::test::ModalDriver modal;
    /// 2 x 2 cells of 10 m, the left column rising by 10 %, the right one by 30 %.
    dtmdisplay::FacadeModel model{dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), dtmdisplay::HillGround};
    KxDtmFacade& facade = model.facade;
    KxDialogFeedback dialogs;
};

TEST_F(KxDtmSlopeListDialogTest, TheChosenClassesAndExtentMakeTheList)
{
    KxDtmViewSettings expected;
    expected.SetSlopeViewParams(QStringLiteral("0|1|10%|flach|255|20%|mittel|65280|"));
    for (const int detailed : {0, 1}) {
        for (const std::uint32_t colour : {0x00FF00u, 0x0000FFu}) {
            modal.onFileDialog([colour](kxw::FileDialogRecord& chosen) {
                chosen.colour = colour;
                chosen.accepted = true;
                return true;
            });
        }
        modal.onModal(KxReportSlopeDialog::kTemplateId, [detailed](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("DGM-Neigungsklassen"));
            auto* dialog = dynamic_cast<KxReportSlopeDialog*>(d.window());
            ASSERT_NE(dialog, nullptr);
            if (detailed) {
                // The classes of the first run come back; the rows are cleared first.
                dialog->ClassList()->SetCurSel(0);
                for (int row = 0; row < 2; ++row) {
                    dialog->ClassList()->SetCurSel(0);
                    d.click(KxSlopeDialog::kDelete);
                }
            }
            ASSERT_EQ(dialog->ClassList()->GetItemCount(), 1) << "only the empty row";
            EnterSlopeClass(d, QStringLiteral("20%"), QStringLiteral("mittel"));
            EnterSlopeClass(d, QStringLiteral("10%"), QStringLiteral("flach"));
            EXPECT_EQ(dialog->ClassList()->GetItemText(0, 0), QStringLiteral("10%")) << "sorted by limits";
            d.click(detailed ? KxReportSlopeDialog::kDetailed : KxReportSlopeDialog::kShort);
            d.click(IDOK);
        });
        ASSERT_EQ(facade.ListSlopes(*app.GetReports(1), dialogs), 1);
        const QString listed = Take();
        ASSERT_FALSE(listed.isEmpty());
        if (detailed)
            KxDtmAreaList::ListSlopesDetailed(*app.GetReports(1), *facade.GetDtmBase(), QString(),
                                              expected.slopeClasses);
        else
            KxDtmAreaList::ListSlopesShort(*app.GetReports(1), *facade.GetDtmBase(), QString(), expected.slopeClasses);
        EXPECT_EQ(listed.toStdString(), Take().toStdString()) << detailed;
        EXPECT_EQ(facade.GetSlopeViewParams().section(u'|', 2), QStringLiteral("10%|flach|255|20%|mittel|65280|"));
    }
}

TEST_F(KxDtmSlopeListDialogTest, CancelOrNoClassListsNothing)
{
    modal.onModal(KxReportSlopeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxSlopeDialog::kLimit, QStringLiteral("5%"));
        d.type(KxSlopeDialog::kDescription, QStringLiteral("eben"));
        d.click(KxReportSlopeDialog::kDetailed);
        d.click(IDOK);
    });
    modal.onModal(KxReportSlopeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxReportSlopeDialog::kDetailed), 1); // the extent stored by the last OK
        EXPECT_EQ(d.text(KxSlopeDialog::kLimit), QStringLiteral("5%"));
        d.close();
    });
    ASSERT_EQ(facade.ListSlopes(*app.GetReports(1), dialogs), 1);
    Take();
    const QString classes = facade.GetSlopeViewParams();
    EXPECT_EQ(facade.ListSlopes(*app.GetReports(1), dialogs), 0);
    EXPECT_TRUE(Take().isEmpty());
    EXPECT_EQ(facade.GetSlopeViewParams(), classes);
}
} // namespace kxdtmslopelistdialogtest

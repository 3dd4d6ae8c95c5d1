// The slope list as the user asks for it: the dialog "DGM-Neigungsklassen" takes the classes (in any order) and the
// extent, the model keeps the classes, and the list written is the short or detailed list over them in ascending
// order; Cancel lists nothing.

#include "KxDtmRegisterResources.h"
#include "app/KxReports.h"
#include "display/KxDtmViewSettings.h"
#include "display/ui/KxReportSlopeDialog.h"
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
        modal.onModal(KxReportSlopeDialog::kTemplateId, [detailed](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("DGM-Neigungsklassen"));
            d.type(KxReportSlopeDialog::kClasses, QStringLiteral("20%;mittel;#00FF00\n10%;flach;#FF0000"));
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
        d.type(KxReportSlopeDialog::kClasses, QStringLiteral("5%;eben;-"));
        d.click(KxReportSlopeDialog::kDetailed);
        d.click(IDOK);
    });
    modal.onModal(KxReportSlopeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxReportSlopeDialog::kDetailed), 1); // the extent stored by the last OK
        d.type(KxReportSlopeDialog::kClasses, QString());
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "a list needs a class";
        d.click(IDCANCEL);
    });
    ASSERT_EQ(facade.ListSlopes(*app.GetReports(1), dialogs), 1);
    Take();
    const QString classes = facade.GetSlopeViewParams();
    EXPECT_EQ(facade.ListSlopes(*app.GetReports(1), dialogs), 0);
    EXPECT_TRUE(Take().isEmpty());
    EXPECT_EQ(facade.GetSlopeViewParams(), classes);
}
} // namespace kxdtmslopelistdialogtest

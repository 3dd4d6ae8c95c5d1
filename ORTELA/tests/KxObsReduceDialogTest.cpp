// The reduction list dialog on a real project: the middle of the points as the substitute position, an unusual
// earth radius taken only when confirmed, letters in a number field refused, and a project whose reference system
// cannot reduce lists nothing and keeps the dialog open.

#include "obstasks/ui/KxObsReduceDialog.h"
#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace obsreducedialogtest
{
/// A project with the station S and its target A, whose polar observations the task reduces.
class KxObsReduceDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        kxpointdialogtest::AddPoint(project, "S", 1000, 2000, 0, 3);
        kxpointdialogtest::AddPoint(project, "A", 1200, 2100, 0, 3);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        KxObsTarget t;
        t.name = QStringLiteral("A");
        t.flags = kxObsDistance | kxObsDirection;
        t.e = 223.6;
        t.sigmaE = 0.002;
        KxRecordingFeedback added;
        geo->GetObsData(1)->AddStation({QStringLiteral("S"), QString(), {t}}, true, added);
        radius = geo->GetEarthRadius();
    }
    /// Runs the task; its result.
    int Run()
    {
        KxTaskCall call;
        call.function = QStringLiteral("ReducePolar");
        call.project = &project;
        call.view = &host;
        EXPECT_EQ(geo->RunTask(call), nullptr);
        return call.result;
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoFacade* geo = nullptr;
    double radius = 0.0;
    KxRecordingFeedback told;
};

TEST_F(KxObsReduceDialogTest, AsksForAnUnusualRadiusAndStaysOpenWhenNothingIsListed)
{
    modal.onModal(KxObsReduceDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxObsReduceDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(told);
        EXPECT_DOUBLE_EQ(GetDouble(d.text(KxObsReduceDialog::kEast)), 1100);
        EXPECT_DOUBLE_EQ(GetDouble(d.text(KxObsReduceDialog::kNorth)), 2050);
        d.type(KxObsReduceDialog::kRadius, QStringLiteral("6000"));
        told.AnswerNext(-2);
        d.click(IDOK);
        ASSERT_EQ(told.Questions().size(), 1) << "the unusual radius is asked about";
        EXPECT_DOUBLE_EQ(geo->GetEarthRadius(), radius) << "declined: nothing taken";
        d.type(KxObsReduceDialog::kRadius, QStringLiteral("6371"));
        d.click(IDOK);
        ASSERT_EQ(told.Questions().size(), 2);
        EXPECT_EQ(told.Questions()[1].question.textId, 1004u) << "no reference system that reduces";
        EXPECT_DOUBLE_EQ(geo->GetEarthRadius(), 6371000);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(KxObsReduceDialogTest, LettersInANumberFieldAreRefusedWithTheMessageAndNothingIsTaken)
{
    int focus = -1;
    modal.onModal(KxObsReduceDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxObsReduceDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(told);
        d.type(KxObsReduceDialog::kRadius, QStringLiteral("6371 km"));
        d.click(IDOK);
        focus = d.focusId();
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(told.Messages(), QStringList{kxw::DataExchange::MsgNumber()}) << "nothing is reduced";
    EXPECT_EQ(focus, int(KxObsReduceDialog::kRadius));
    EXPECT_DOUBLE_EQ(geo->GetEarthRadius(), radius);
}
} // namespace obsreducedialogtest

// The dialog of uniting stations on a real project: with no station checked nothing is done and the dialog stays
// open (the unchecked stations deselected), with the set-ups of one point checked they become one station, undone
// in one step through the project's observation undo log.

#include "obstasks/ui/KxObsUniteDialog.h"
#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

namespace obsunitedialogtest
{
KxObsTarget UniteTarget(const char* name, double e, double hz)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDirection | (e > 0 ? kxObsDistance : 0u);
    t.e = e;
    t.hz = hz;
    t.sigmaE = 0.002;
    t.sigmaHz = 0.0003;
    return t;
}

class KxObsUniteDialogTest : public kxobstasktest::ObsTaskTest
{
protected:
    void SetUp() override
    {
        ObsTaskTest::SetUp();
        data = geo->GetObsData(1);
    }
    void AddSetUp(const char* station, std::initializer_list<KxObsTarget> targets)
    {
        data->AddStation({QString::fromLatin1(station), QString(), targets}, true, feedback);
    }
    int Run() { return ObsTaskTest::Run("UnitePolar"); }

    KxObsData* data = nullptr;
    KxRecordingFeedback feedback;
    KxRecordingFeedback told;
};

TEST_F(KxObsUniteDialogTest, UnitesTheCheckedSetUpsAndStaysOpenWhenNothingChanged)
{
    AddSetUp("S", {UniteTarget("A", 100, 10), UniteTarget("B", 0, 110)});
    AddSetUp("T", {UniteTarget("A", 50, 0)});
    AddSetUp("S", {UniteTarget("A", 100.02, 60), UniteTarget("B", 0, 160)});
    int shown = 0;
    modal.onModal(KxObsUniteDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ++shown;
        auto* dialog = dynamic_cast<KxObsUniteDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(told);
        KxListCtrl* list = dialog->GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(2, 0), QStringLiteral("T")) << "sorted by name";
        EXPECT_TRUE(d.enabled(KxObsUniteDialog::kDistance));
        for (int row = 0; row < 3; ++row)
            list->SetCheck(row, 0);
        d.click(IDOK);
        ASSERT_EQ(told.Questions().size(), 1);
        EXPECT_EQ(data->GetSelection(), (QList<bool>{false, false, false}));
        list->SetCheck(0, 1);
        list->SetCheck(1, 1);
        d.click(IDOK);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(data->GetStationCount(), 2);
    EXPECT_EQ(data->GetStation(0)->targets.size(), 2) << "A within 4 cm and B averaged";
    EXPECT_TRUE(data->Undo(geo->GetUndo()));
    EXPECT_EQ(data->GetStationCount(), 3);
}

TEST_F(KxObsUniteDialogTest, LettersInAToleranceAreRefusedAndNothingIsUnited)
{
    AddSetUp("S", {UniteTarget("A", 100, 10)});
    AddSetUp("S", {UniteTarget("A", 100.02, 60)});
    modal.onModal(KxObsUniteDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxObsUniteDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(told);
        for (int row = 0; row < 2; ++row)
            dialog->GetList()->SetCheck(row, 1);
        d.type(KxObsUniteDialog::kZenith, QStringLiteral("0.1O"));
        d.click(IDOK);
        EXPECT_EQ(told.Messages(), QStringList{kxw::DataExchange::MsgNumber()});
        EXPECT_EQ(d.focusId(), int(KxObsUniteDialog::kZenith));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(data->GetStationCount(), 2) << "nothing united";
}
} // namespace obsunitedialogtest

// KxFacadeOffsetDialog offscreen, built as the geodetic facade's starter builds it: the facade and its station range
// from the project's polyline, the facade points dropped within the limits stored into a new project "Fassade"
// through that project's own undo, and the messages for an empty selection and for no point in the range.

#include "linecons/ui/KxFacadeOffsetDialog.h"

#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxfacadeoffsetdialogtest
{
KxTestProject* g_fassade = nullptr;
KxProject* MakeFassade()
{
    return g_fassade->get();
}

class KxFacadeOffsetDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Reset();
        view.Create(new QWidget);
        Add("A", 100.0, 200.0, 100.0, 7);
        Add("B", 130.0, 200.0, 100.0, 7);
        Add("F1", 105.0, 199.2, 101.5, 7);
        Add("F2", 112.0, 200.4, 103.25, 7);
        Add("F3", 120.0, 205.0, 102.0, 7); // 5 m left: outside the band
        const std::int64_t ends[2] = {Point("A"), Point("B")};
        ASSERT_GE(project->AddPolyline(QStringLiteral("Haus"), ends, 2), 0);
    }
    void TearDown() override
    {
        delete dialog;
        settings.Restore();
        KxProject::SetEmptyProjectMaker(nullptr);
        g_fassade = nullptr;
    }
    void Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z), validity, tag_OBJINFO(), &mode,
                                        KxFeedback::Silent()),
                  0);
    }
    std::int64_t Point(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    void Start()
    {
        dialog = new KxFacadeOffsetDialog(&view, project.base());
        dialog->SetFeedback(feedback);
    }

    KxStoredSettings settings{
        QStringLiteral("FacadeOffsetDialog"),
        {{QStringLiteral("MINL"), QStringLiteral("-2.0")}, {QStringLiteral("MAXL"), QStringLiteral("2.0")}},
        {{QStringLiteral("PLAN"), 0}}};
    KxTestProject project;
    KxRecordingFeedback feedback;
    KxTaskEndHost view;
    KxFacadeOffsetDialog* dialog = nullptr;
};

TEST_F(KxFacadeOffsetDialogTest, StoresTheFacadePointsIntoANewProjectWithItsOwnUndo)
{
    Start();
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kStationTo), QStringLiteral("30.000"));
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kName), QStringLiteral("Haus"));
    auto* store = dialog->GetDlgItemAs<kxw::ComboBox>(KxFacadeOffsetDialog::kStore);
    ASSERT_NE(store, nullptr);
    ASSERT_GE(store->GetCount(), 2);
    store->SetCurSel(1); // "Fassade (Neu)"
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kStationFrom, QStringLiteral("1.0"));

    KxTestProject fassade;
    g_fassade = &fassade;
    KxProject::SetEmptyProjectMaker(&MakeFassade);
    dialog->OnOK();
    ASSERT_EQ(dialog->StoredInto(), fassade.get());
    EXPECT_EQ(view.ended, 1);
    // A and B lie on the facade (B at its end, A before station 1), F1 and F2 within the band.
    ASSERT_EQ(fassade->GetPointCount(), 3);
    const std::int64_t f2 = fassade->GetPointIndex(QStringLiteral("F2"), nullptr);
    ASSERT_GE(f2, 0);
    EXPECT_NEAR(fassade->GetPoint3D(f2).x, 12.0, 1e-9);
    EXPECT_NEAR(fassade->GetPoint3D(f2).y, 103.25, 1e-9);
    EXPECT_NEAR(fassade->GetPoint3D(f2).z, -0.4, 1e-9);
    EXPECT_GE(fassade->GetPointIndex(QStringLiteral("B"), nullptr), 0);
    EXPECT_LT(fassade->GetPointIndex(QStringLiteral("A"), nullptr), 0);
    fassade.Undo();
    EXPECT_EQ(fassade->GetPointCount(), 0);
    EXPECT_EQ(project->GetPointCount(), 5);
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST_F(KxFacadeOffsetDialogTest, EmptySelectionAndEmptyRangeAskAndKeepTheDialog)
{
    Start();
    dialog->CheckDlgButton(KxFacadeOffsetDialog::kAll, 0);
    dialog->CheckDlgButton(KxFacadeOffsetDialog::kSelected, 1);
    dialog->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().back().question.textId, 24314u);
    EXPECT_TRUE(feedback.Questions().back().question.Formatted().startsWith(
        QStringLiteral("Momentan sind keine Punkte ausgewählt.")));

    dialog->CheckDlgButton(KxFacadeOffsetDialog::kSelected, 0);
    dialog->CheckDlgButton(KxFacadeOffsetDialog::kAll, 1);
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kOffsetFrom, QStringLiteral("3.0"));
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kOffsetTo, QStringLiteral("4.0"));
    dialog->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions().back().question.textId, 1004u);
    EXPECT_EQ(view.ended, 0);
    EXPECT_TRUE(dialog->FacadePoints().empty());
}
} // namespace kxfacadeoffsetdialogtest

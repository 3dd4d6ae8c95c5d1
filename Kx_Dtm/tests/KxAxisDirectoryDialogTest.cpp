// The directory window's "&Protokoll...": enabled while a row is ticked, it lists the ticked alignments after the
// question for the join differences and leaves the dialog open.

#include "axistasks/ui/KxAxisTableDialog.h"

#include "KxAxisListFixture.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "list/ui/KxListCtrl.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxaxisdirectorydialogtest
{
using D = KxAxisTableDialog;

// The two alignments are plain straights without a gradient, and only N2 is ticked, so the
// recorded templates and the $AXIS field show which rows the button takes and which lists it
// leaves out.
TEST(KxAxisDirectoryDialog, TheListingButtonListsTheTickedAlignmentsAndKeepsTheDialogOpen)
{
    KxDtmRegisterResources();
    kxw::test::ModalDriver modal;
    KxTaskEndHost view;
    view.Create(new QWidget);
    KxTestProject project;
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    for (const char* name : {"N1", "N2"})
        axes->AddAxis(std::make_unique<KxAxis>(QString::fromLatin1(name), 0.0, 0.0, 100.0, 0.0, 0, 0, 0), 0);
    KxRecordingFeedback feedback;
    // The answer is queued before the click because the question is asked while ui.click() runs;
    // -2 is the answer for "&Nein".
    feedback.AnswerNext(-2);
    axislists::RecordingReports reports;
    {
        // The dialog works with the feedback and the reports declared outside this block, so they
        // must outlive it.
        D dialog(project.base(), *axes, nullptr, &view);
        dialog.SetFeedback(feedback);
        dialog.SetReports(reports);
        kxw::test::UiProbe ui(&dialog);
        EXPECT_FALSE(ui.enabled(D::kListing)) << "nothing ticked";
        KxListCtrl* list = dialog.GetList();
        // The row is looked up by its key rather than its position in the list. Key 1 belongs to
        // N2, the second alignment added.
        list->SetCheck(list->SeekIndexOfKey(1), 1);
        ui.pumpPosted();
        ASSERT_TRUE(ui.enabled(D::kListing));
        ui.click(D::kListing);
        EXPECT_EQ(view.ended, 0) << "the dialog stays open";
        EXPECT_EQ(reports.loaded, (QStringList{"Axis.List1"})) << "no gradient, no differences after \"&Nein\"";
        EXPECT_EQ(reports.Field(QStringLiteral("$AXIS")), QStringList{QStringLiteral("N2")});
        EXPECT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.picture, 1075u);
    }
    // Events still posted when the dialog goes are delivered while the view and the project exist.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
} // namespace kxaxisdirectorydialogtest

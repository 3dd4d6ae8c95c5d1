// The longitudinal plan wizard run in a fresh job, with the drawing not open yet: an 80 m long profile near 115 m
// walked with the wizard's defaults gets a sheet as tall as its own heights need, the reference height proposed by
// the height page from the profile, not a sheet that reaches down to the height 0.

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "KxDrawRegisterResources.h"
#include "KxProfilePlanFixture.h"

#include "api/KxProfile.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocTemplate.h"
#include "profile_plans/ui/KxLprofPlanDialog.h"
#include "profile_plans/ui/KxProfPage6.h"
#include "profile_plans/ui/KxProfPage7.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace kxlprofplanfirstsheettest
{
/// The long profile of "A" at the alignment: 80 m at heights between 114.6 and 116.2 m.
std::vector<kxprofileplantest::Point> VillageProfile()
{
    return {{"1", 0.0, 0.0, 115.0},  {"2", 0.0, 20.0, 114.6}, {"3", 0.0, 40.0, 115.4},
            {"4", 0.0, 60.0, 116.2}, {"5", 0.0, 80.0, 115.8}};
}
} // namespace kxlprofplanfirstsheettest

TEST(KxLprofPlanFirstSheet, TheFirstPlanOfAFreshJobGetsASheetOfItsProfilesOwnHeightNotOneDownToZero)
{
    KxDtmRegisterResources();
    KxDrawRegisterResources();
    KxDrawApp app;
    KxOverFrame mainFrame;
    mainFrame.CreateFrame(QStringLiteral("ORTELA"));
    app.SetMainWnd(&mainFrame);
    mainFrame.CreateTaskBar(nullptr);
    auto* drawTemplate = dynamic_cast<KxDrawDocTemplate*>(app.AddDrawTemplate(1));
    ASSERT_NE(drawTemplate, nullptr);
    ASSERT_EQ(app.GetDrawDoc(0), nullptr) << "the job has no drawing yet";
    kxprofileplantest::Projects projects(1);
    ASSERT_NE(projects.AddProfile(0, KxProfile::kLongSection, 0.0, kxlprofplanfirstsheettest::VillageProfile()),
              nullptr);
    KxDtmTaskHost host;
    host.Create(new QWidget);
    KxRecordingFeedback feedback;
    auto* dialog = new KxLprofPlanDialog(projects.Project(0).base(), &host);
    host.task = dialog;
    dialog->SetFeedback(feedback);

    for (int step = 0; step < dialog->GetPageCount() && dialog->GetPageIndex() == step; ++step) {
        if (dialog->GetPage(step) == &dialog->CreatePage()) break;
        dialog->GetPage(step)->OnOK();
    }
    ASSERT_EQ(dialog->GetPage(dialog->GetPageIndex()), &dialog->CreatePage());
    const double proposed = GetDouble(dialog->HeightPage().RefHeight());
    EXPECT_GT(proposed, 100.0) << "the height page proposes from the profile: "
                               << dialog->HeightPage().RefHeight().toStdString();
    EXPECT_LT(proposed, 114.6);
    dialog->CreatePage().OnOK();

    EXPECT_TRUE(feedback.Questions().isEmpty());
    KxDrawDoc* doc = app.GetDrawDoc(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetSheetCount(-1), 1);
    double width = 0.0;
    double height = 0.0;
    doc->GetSheet(0)->GetSize(&width, &height);
    // 1.6 m of heights at 1 : 100 with the band table and margins of the standard layout; from the height 0 the
    // sheet would be more than 115 cm tall.
    EXPECT_GT(height, 1.6);
    EXPECT_LT(height, 40.0) << "sheet " << width << " x " << height << " cm";

    delete host.task;
    host.task = nullptr;
    drawTemplate->CloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    app.SetMainWnd(nullptr);
}

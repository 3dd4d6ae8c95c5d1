// The direction search's direction field is the suite's angle edit: it starts at 0 in the user's angle unit, takes
// the direction typed key by key in gon, decimal degrees or degrees-minutes-seconds, and the search finds the point
// in that direction.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxSeekDirectionTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "obstasks/ui/KxSeekAzimDialog.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace seekdirectionangletest
{
TEST(KxSeekDirectionAngleTest, TheDirectionIsTypedIntoAnAngleEditInTheUsersUnit)
{
    KxCoreApp app;
    KxGeoRegisterResources();
    // From A, N lies 100 m to the north, C 100 m at 50 gon (45 degrees), D 100 m at 45 degrees 30 minutes; with an
    // offset of 0.3 m each direction finds one of them.
    const struct
    {
        int unit, format;  ///< core settings ANGLE (1 degrees, 2 gon) and AFACE (degree format)
        const char* zero;  ///< what the field shows before anything is typed
        const char* keys;  ///< typed into the direction field ("." to the next part)
        const char* found; ///< the point the search finds
    } cases[] = {
        {2, 3, "0.0000", "50", "C"}, {2, 3, "0.0000", "50.5556", "D"}, {1, 1, "0°", "45.5", "D"},
        {1, 3, "0°", "45", "C"},     {1, 3, "0°", "45.30", "D"},       {1, 2, "0°", "45.30", "D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " in unit " + std::to_string(c.unit) + "/" + std::to_string(c.format));
        app.SetSetting(c.unit, KxCoreApp::kAngle);
        app.SetSetting(c.format, 46);
        kxpointdialogtest::TaskHost host;
        KxCoorBase project;
        KxRecordingFeedback feedback;
        host.Create(new QWidget);
        kxpointdialogtest::AddPoint(project, "A", 0, 0, 100, 7);
        kxpointdialogtest::AddPoint(project, "N", 0, 100, 100, 7);
        kxpointdialogtest::AddPoint(project, "C", 70.7107, 70.7107, 100, 7);
        kxpointdialogtest::AddPoint(project, "D", 71.3251, 70.0909, 100, 7);
        KxSeekPairDialog* dialog = kxseekdirectiontest::StartDirectionSearch(project, host, feedback);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dynamic_cast<KxHexEdit*>(dialog->GetDlgItem(KxSeekAzimDialog::kValue)), nullptr);
        EXPECT_TRUE(dialog->GetDlgItemText(KxSeekAzimDialog::kValue).startsWith(QString::fromUtf8(c.zero)))
            << dialog->GetDlgItemText(KxSeekAzimDialog::kValue).toStdString();
        kxpointdialogtest::Type(*dialog, KxSeekPairDialog::kPoint, QStringLiteral("A"));
        kxpointdialogtest::Type(*dialog, KxSeekPairDialog::kTolerance, QStringLiteral("0.3"));
        kxpointdialogtest::Click(*dialog, KxSeekPairDialog::kSearch);
        ASSERT_EQ(dialog->GetList()->GetItemCount(), 1) << "the start direction 0 finds N";
        EXPECT_EQ(project.GetPointName(dialog->GetPair(0).first, 0).trimmed(), QStringLiteral("N"));
        kxpointdialogtest::TypeKeys(*dialog, KxSeekAzimDialog::kValue, QString::fromLatin1(c.keys));
        kxpointdialogtest::Click(*dialog, KxSeekPairDialog::kSearch);
        ASSERT_EQ(dialog->GetList()->GetItemCount(), 1)
            << dialog->GetDlgItemText(KxSeekAzimDialog::kValue).toStdString();
        EXPECT_EQ(project.GetPointName(dialog->GetPair(0).first, 0).trimmed(), QString::fromLatin1(c.found));
        EXPECT_TRUE(feedback.Messages().isEmpty());
        kxpointdialogtest::EndDialog(host);
    }
}
} // namespace seekdirectionangletest

// The observation editor and the project view: while the task runs the view's own observation drawing is off (the
// task draws), and it comes back as it was when the task ends; while the station target editor runs, the view's
// clicks go to it - a click on a target's line selects that target's row and marks it, and the view draws the
// marked target in the active colour (one apart from the selection colour of the current station); a sight is solid
// from its station to the middle and dotted beyond.
//
// D at (200, 0) sees C at the origin (bearing 300 gon) and A at (0, 100), directions oriented by 300 gon: its sight
// to C runs along the plan's x axis, its sight to A through (100, 50).

#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "KxPointDialogTestSupport.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "obs/KxObsData.h"
#include "obstasks/ui/KxObsEditDialog.h"
#include "obstasks/ui/KxObsStatDialog.h"
#include "platform/KxIds.h"
#include "points/ui/KxPtListCtrl.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QImage>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace obseditviewtest
{
using kxobstasktest::Sight;

class KxObsEditViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        kxobstasktest::AddStationD(project, *geo->GetObsData(1));
    }
    void TearDown() override { kxpointdialogtest::EndDialog(host); }
    KxObsEditDialog* Start(int startNew)
    {
        KxTaskCall call = kxobstasktest::Call("RunObsEditDialog", project, &host, startNew);
        host.task = geo->RunTask(call);
        auto* dialog = dynamic_cast<KxObsEditDialog*>(host.task);
        if (dialog) dialog->SetFeedback(feedback);
        return dialog;
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoFacade* geo = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxObsEditViewTest, TheTaskTurnsTheViewsObservationsOffUntilItEnds)
{
    const KxObsViewOptions::Flags chosen{1, 0, 1, 1, 0};
    geo->SetViewShow(chosen, 0);
    KxObsEditDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    KxObsViewOptions::Flags running{};
    EXPECT_EQ(geo->GetViewShow(running), 1) << "as observed";
    EXPECT_EQ(running, (KxObsViewOptions::Flags{0, 0, 0, 0, 0})) << "terrestrial off, GNSS vectors as they were";
    dialog->Close();
    kxpointdialogtest::EndDialog(host);
    KxObsViewOptions::Flags after{};
    EXPECT_EQ(geo->GetViewShow(after), 0);
    EXPECT_EQ(after, chosen);
}

TEST_F(KxObsEditViewTest, ClicksOnATargetsLineMarkItInTheTargetEditor)
{
    KxObsEditDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetCurrentRow(), 0);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    ASSERT_NE(layers, nullptr);
    const std::uint32_t active = layers->GetActiveColor(layers->GetSelColor());
    ASSERT_NE(active, layers->GetSelColor());
    const QColor activeColour = QColor::fromRgb(active & 0xff, (active >> 8) & 0xff, (active >> 16) & 0xff);
    // Whether a pixel of the active colour lies within two pixels of the view pixel.
    const auto activeNear = [&](int px, int py) {
        const QImage image = kxpointdialogtest::PaintTask(*dialog, 300, 200, 150);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (image.pixelColor(px + dx, py + dy) == activeColour) return true;
        return false;
    };
    int shown = 0;
    modal.onModal(KxObsStatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ++shown;
        auto* editor = dynamic_cast<KxObsStatDialog*>(d.dialog());
        ASSERT_NE(editor, nullptr);
        struct Case
        {
            double x, y;
            std::int64_t marked;
            int row;
            const char* why;
        };
        const Case cases[] = {
            {100, 1.5, 0, 0, "on the sight to C"},
            {100, 51, 1, 1, "on the sight to A"},
            {-20, 0, -1, 1, "beyond C: no target, the row stays"},
            {100, 20, -1, 1, "between the sights"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            EXPECT_EQ(dialog->CatchCoords(c.x, c.y, 3, 1), 1);
            EXPECT_EQ(editor->GetMarkedTarget(), c.marked);
            EXPECT_EQ(editor->GetList()->GetCurSel(), c.row);
            EXPECT_EQ(d.text(KxObsStatDialog::kName), c.row == 0 ? QStringLiteral("C") : QStringLiteral("A"));
        }
        EXPECT_FALSE(activeNear(100, 100)) << "nothing marked";
        dialog->CatchCoords(100, 51, 3, 1);
        EXPECT_TRUE(activeNear(100, 100)) << "the sight to A in the active colour";
        EXPECT_FALSE(activeNear(100, 150)) << "the sight to C in its own colour";
        EXPECT_EQ(dialog->CatchCoords(100, 51, 3, 2), 0) << "only a left button press";
        d.click(IDCANCEL);
    });
    kxpointdialogtest::Click(*dialog, KxObsEditDialog::kTargets);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(activeNear(100, 100)) << "no marked target without the editor";
    EXPECT_EQ(dialog->CatchCoords(199, 1, 3, 1), 1) << "the editor's own clicks again: D's row";
    EXPECT_EQ(dialog->GetCurrentRow(), 0);
}

TEST_F(KxObsEditViewTest, AClickedPointNamesTheNewTarget)
{
    KxObsEditDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    modal.onModal(KxObsStatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        d.click(KxObsStatDialog::kNext);
        d.click(KxObsStatDialog::kNext);
        auto* editor = dynamic_cast<KxObsStatDialog*>(d.dialog());
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->GetList()->GetItemCount(), 3) << "a new row after the last";
        d.type(KxObsStatDialog::kName, QString());
        d.dialog()->GotoDlgCtrl(d.dialog()->GetDlgItem(KxObsStatDialog::kName));
        EXPECT_EQ(dialog->CatchCoords(0.5, 99.5, 3, 1), 1);
        EXPECT_EQ(d.text(KxObsStatDialog::kName), QStringLiteral("A"));
        EXPECT_TRUE(editor->GetRow(2).startsWith(QStringLiteral("A|"))) << "the row follows the field";
        EXPECT_EQ(dialog->CatchCoords(0.5, 0.5, 3, 1), 1);
        EXPECT_EQ(d.text(KxObsStatDialog::kName), QStringLiteral("A")) << "a filled name is kept";
        d.click(IDCANCEL);
    });
    kxpointdialogtest::Click(*dialog, KxObsEditDialog::kTargets);
}
} // namespace obseditviewtest

namespace obseditviewtest
{
// The sight of D to C in the view: solid from D to the middle, dotted from the middle to C.
TEST_F(KxObsEditViewTest, TheFarHalfOfASightIsDotted)
{
    KxObsEditDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    const QImage image = kxpointdialogtest::PaintTask(*dialog, 300, 200, 150);
    const auto paintedOn = [&](int from, int to) {
        int painted = 0;
        for (int x = from; x < to; ++x)
            painted += image.pixelColor(x, 150) != QColor(Qt::white) ? 1 : 0;
        return painted;
    };
    EXPECT_EQ(paintedOn(120, 190), 70) << "the near half solid";
    const int far = paintedOn(10, 80);
    EXPECT_GT(far, 15);
    EXPECT_LT(far, 55) << "the far half dotted";
}
} // namespace obseditviewtest

namespace obseditviewtest
{
// The target list of the editor exchanges its rows with a file (import and export) and shows point tips.
TEST_F(KxObsEditViewTest, TheTargetListExchangesItsRowsWithAFile)
{
    KxObsEditDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    int shown = 0;
    modal.onModal(KxObsStatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ++shown;
        auto* editor = dynamic_cast<KxObsStatDialog*>(d.dialog());
        ASSERT_NE(editor, nullptr);
        EXPECT_NE(dynamic_cast<KxPtListCtrl*>(editor->GetList()), nullptr) << "a list with point tips";
        EXPECT_EQ(editor->GetList()->GetImExFlags(), 3u) << "import and export";
        d.click(IDCANCEL);
    });
    kxpointdialogtest::Click(*dialog, KxObsEditDialog::kTargets);
    EXPECT_EQ(shown, 1);
}
} // namespace obseditviewtest

namespace obseditviewtest
{
// A station with a single direction: the target editor asks whether to drop it; "&Entfernen" clears the direction
// of the rows, "&Weiter" keeps it; the project changes only on OK.
TEST_F(KxObsEditViewTest, ASingleDirectionMayBeDroppedFromTheRows)
{
    KxObsTarget lone = kxobstasktest::Sight("C", 50, 10);
    KxObsTarget bare = lone;
    bare.name = QStringLiteral("X");
    bare.flags = kxObsDistance;
    // Stored as a loaded file would give it (adding a station drops a single direction by itself).
    geo->GetObsData(1)->ReplaceStation(-1, KxObsStationRecord{QStringLiteral("A"), QString(), {lone, bare}}, 0,
                                       nullptr);
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        feedback.AnswerNext(answer);
        KxObsEditDialog* dialog = Start(0);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->GetList()->GetItemText(0, 1), QStringLiteral("A"));
        QString first;
        modal.onModal(KxObsStatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            auto* editor = dynamic_cast<KxObsStatDialog*>(d.dialog());
            ASSERT_NE(editor, nullptr);
            first = editor->GetRow(0);
            d.click(IDCANCEL);
        });
        kxpointdialogtest::Click(*dialog, KxObsEditDialog::kTargets);
        EXPECT_EQ(first.split(u'|').value(2).isEmpty(), answer == 1) << first.toStdString();
        EXPECT_TRUE(first.startsWith(QStringLiteral("C|"))) << "C keeps its distance";
        EXPECT_EQ(feedback.Questions().size(), answer) << "asked on every opening";
        dialog->Close();
        kxpointdialogtest::EndDialog(host);
    }
    EXPECT_TRUE(geo->GetObsData(0)->GetStation(0)->targets[0].Has(kxObsDirection)) << "nothing stored";
}
} // namespace obseditviewtest

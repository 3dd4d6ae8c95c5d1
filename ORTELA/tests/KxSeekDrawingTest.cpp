// What the point searches show in the project view and take from it: the horizontal distance draws its pairs and,
// around the reference point, the distance and its tolerance as circles; the height difference draws its pairs
// dotted; a click on a pair's line selects its row; the direction search shows its sight and the band across it.
//
// A at (150, 150), B 100 m from A at (210, 230), C 100 m north of A and 15 m higher. Painted with one pixel per
// metre below a top of 400, A is the pixel (150, 250).

#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "KxPointDialogTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obstasks/ui/KxSeekAzimDialog.h"
#include "obstasks/ui/KxSeekHeightDialog.h"
#include "obstasks/ui/KxSeekHzDistDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace seekdrawingtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Type;

class KxSeekDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        kxpointdialogtest::AddPoint(project, "A", 150, 150, 100, 7);
        kxpointdialogtest::AddPoint(project, "B", 210, 230, 100, 7);
        kxpointdialogtest::AddPoint(project, "C", 150, 250, 115, 7);
    }
    void TearDown() override { kxpointdialogtest::EndDialog(host); }
    /// The search of the kind for the value and tolerance, from the point (empty: all pairs).
    KxSeekPairDialog* Search(int kind, unsigned valueId, const char* value, const char* tolerance, const char* point)
    {
        auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        if (!geo) return nullptr;
        KxTaskCall call = kxobstasktest::Call("RunSeekObsDialog", project, &host, kind);
        host.task = geo->RunTask(call);
        auto* dialog = dynamic_cast<KxSeekPairDialog*>(host.task);
        if (!dialog) return nullptr;
        dialog->SetFeedback(feedback);
        Type(*dialog, valueId, QString::fromLatin1(value));
        Type(*dialog, KxSeekPairDialog::kTolerance, QString::fromLatin1(tolerance));
        Type(*dialog, KxSeekPairDialog::kPoint, QString::fromLatin1(point));
        Click(*dialog, KxSeekPairDialog::kSearch);
        return dialog;
    }
    /// Whether anything is painted within two pixels of (x, y).
    static bool Painted(const QImage& image, int x, int y)
    {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (image.pixelColor(x + dx, y + dy) != QColor(Qt::white)) return true;
        return false;
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
};

TEST_F(KxSeekDrawingTest, TheDistanceAndItsToleranceAreCirclesAroundTheReference)
{
    KxSeekPairDialog* dialog = Search(3, KxSeekHzDistDialog::kValue, "100", "20", "A");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 2);
    const QImage image = kxpointdialogtest::PaintTask(*dialog, 400, 400, 400);
    EXPECT_TRUE(Painted(image, 150, 200)) << "the pair A-C";
    EXPECT_TRUE(Painted(image, 180, 210)) << "the pair A-B";
    struct Case
    {
        int x, y;
        bool painted;
        const char* what;
    };
    const Case cases[] = {
        {250, 250, true, "the distance, east of A"},  {150, 350, true, "the distance, south of A"},
        {230, 250, true, "100 - 20, east of A"},       {270, 250, true, "100 + 20, east of A"},
        {240, 250, false, "between the circles"},     {150, 250 - 140, false, "beyond the circles"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Painted(image, c.x, c.y), c.painted) << c.what;
}

TEST_F(KxSeekDrawingTest, HeightPairsAreDottedAndAClickSelectsAPair)
{
    KxSeekPairDialog* dialog = Search(7, KxSeekHeightDialog::kValue, "15", "0.005", "");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 2) << "A-C and B-C";
    const QImage image = kxpointdialogtest::PaintTask(*dialog, 400, 400, 400);
    int painted = 0;
    for (int y = 160; y < 240; ++y)
        painted += image.pixelColor(150, y) != QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(painted, 10) << "A-C drawn";
    EXPECT_LT(painted, 70) << "A-C dotted";

    const int ac = dialog->GetPair(0).second == project.GetPointIndex(QStringLiteral("C"), nullptr) &&
                           dialog->GetPair(0).first == project.GetPointIndex(QStringLiteral("A"), nullptr)
                       ? 0
                       : 1;
    EXPECT_EQ(dialog->CatchCoords(151, 200, 3, 1), 1);
    EXPECT_EQ(dialog->GetList()->GetCurSel(), ac) << "the click on A-C";
    EXPECT_EQ(dialog->CatchCoords(300, 300, 3, 1), 1) << "a miss is handled too";
    EXPECT_EQ(dialog->GetList()->GetCurSel(), ac) << "and keeps the row";
    EXPECT_EQ(dialog->CatchCoords(180, 240, 3, 1), 1);
    EXPECT_EQ(dialog->GetList()->GetCurSel(), 1 - ac) << "the click on B-C";
    EXPECT_EQ(dialog->CatchCoords(151, 200, 3, 2), 0) << "only a left button press";
}
} // namespace seekdrawingtest

namespace seekdrawingtest
{
// The direction search from A eastwards (100 gon) with 20 m across: the sight as long as the points' diagonal
// (117 m), the band 20 m to either side; shown before any search.
TEST_F(KxSeekDrawingTest, TheDirectionSearchShowsItsSightAndBand)
{
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    KxTaskCall call = kxobstasktest::Call("RunSeekObsDialog", project, &host, 5);
    host.task = geo->RunTask(call);
    auto* dialog = dynamic_cast<KxSeekPairDialog*>(host.task);
    ASSERT_NE(dialog, nullptr);
    dialog->SetFeedback(feedback);
    ASSERT_NE(dynamic_cast<KxSeekAzimDialog*>(dialog), nullptr);
    EXPECT_FALSE(Painted(kxpointdialogtest::PaintTask(*dialog, 400, 400, 400), 200, 250)) << "no station";
    Type(*dialog, KxSeekPairDialog::kPoint, QStringLiteral("A"));
    Type(*dialog, KxSeekAzimDialog::kValue, QStringLiteral("100"));
    Type(*dialog, KxSeekPairDialog::kTolerance, QStringLiteral("20"));
    ASSERT_EQ(dialog->GetReference(), project.GetPointIndex(QStringLiteral("A"), nullptr));
    const QImage image = kxpointdialogtest::PaintTask(*dialog, 400, 400, 400);
    const struct
    {
        int x, y;
        bool painted;
        const char* what;
    } cases[] = {
        {200, 250, true, "the sight"},           {200, 230, true, "the band's left edge"},
        {200, 270, true, "the band's right edge"}, {200, 240, false, "inside the band"},
        {290, 250, false, "beyond the diagonal"}, {120, 250, false, "behind the station"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Painted(image, c.x, c.y), c.painted) << c.what;
}
} // namespace seekdrawingtest

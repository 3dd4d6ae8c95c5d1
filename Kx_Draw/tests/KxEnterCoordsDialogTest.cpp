// The coordinate entry bar: rectangular 3 and 4 show angle 53.1301 and distance 5.000 and ENTER hands the target to
// the polyline task (message 1058), repeatedly with the same step; without a last segment the segment button is
// disabled and the entry stays in the grid; along a segment of 90 degrees DL 10 goes 10 up; clicks switch following
// the cursor, which writes all four values.

#include "elements/ui/KxEnterCoordsDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxProjectTestSupport.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace kxentercoordsdialogtest
{
using D = KxEnterCoordsDialog;

/// The polyline task's stand-in: takes the target on 1058 and moves the base there.
class TargetTaker : public kxw::Wnd
{
public:
    kxw::LRESULT OnTakeCoords()
    {
        if (entry) {
            const KxPoint target = entry->GetTarget();
            targets.push_back(target);
            entry->SetBase(target, last, 0.0, QString(), 0.0);
            last = target;
        }
        return 0;
    }
    kxw::LRESULT OnIgnored() { return 0; }
    D* entry = nullptr;
    KxPoint last;
    std::vector<KxPoint> targets;
    KXW_DECLARE_MAP();
};

KXW_MAP(TargetTaker, kxw::Wnd)
    .on(kxm::TakeCoords, &TargetTaker::OnTakeCoords)
    .on(kxm::TaskDraw, &TargetTaker::OnIgnored)
    .on(kxm::TaskEnded, &TargetTaker::OnIgnored);

class KxEnterCoordsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        settings.Reset();
        host.Create(new QWidget);
    }
    void TearDown() override { settings.Restore(); }
    std::unique_ptr<D> Open(const KxPoint& base, double segment)
    {
        auto entry = std::make_unique<D>(nullptr, base, segment, &host, &host, 0, nullptr, 0.0, 1);
        host.entry = entry.get();
        host.last = base;
        return entry;
    }

    KxProjectTestApp app;
    KxStoredSettings settings{QStringLiteral("EnterCoordsDialog"), {}, {{"MODE", 1}, {"RELATIVE", 1}}};
    TargetTaker host;
};

TEST_F(KxEnterCoordsDialogTest, RectangularValuesShowPolarOnesAndEnterRepeatsTheStep)
{
    std::unique_ptr<D> entry = Open(KxPoint(10, 20), KxEnterCoords::kNoDirection);
    ASSERT_TRUE(entry->GetSafeHwnd());
    kxw::test::UiProbe probe(entry.get());
    EXPECT_EQ(entry->GetMode(), KxEnterCoords::kRectangular);
    EXPECT_EQ(entry->IsRelative(), 0);
    EXPECT_FALSE(probe.enabled(D::kSegmentButton));
    EXPECT_TRUE(probe.visible(D::kFirstLabelGrid));
    EXPECT_FALSE(probe.visible(D::kFirstLabelSegment));
    probe.type(D::kFirstEdit, QStringLiteral("3"));
    probe.type(D::kSecondEdit, QStringLiteral("4"));
    EXPECT_EQ(probe.text(D::kAngleEdit), QStringLiteral("53.1301"));
    EXPECT_EQ(probe.text(D::kDistanceEdit), QStringLiteral("5.000"));
    entry->OnOK();
    entry->OnOK();
    ASSERT_EQ(host.targets.size(), 2u);
    EXPECT_NEAR(host.targets[0].x, 13.0, 1e-9);
    EXPECT_NEAR(host.targets[0].y, 24.0, 1e-9);
    EXPECT_NEAR(host.targets[1].x, 16.0, 1e-9);
    EXPECT_NEAR(host.targets[1].y, 28.0, 1e-9);
    // After the first step the segment exists.
    EXPECT_TRUE(probe.enabled(D::kSegmentButton));
}

TEST_F(KxEnterCoordsDialogTest, AlongASegmentOfNinetyDegreesDlGoesUp)
{
    std::unique_ptr<D> entry = Open(KxPoint(0, 0), 90.0);
    kxw::test::UiProbe probe(entry.get());
    EXPECT_EQ(entry->IsRelative(), 1);
    EXPECT_TRUE(probe.visible(D::kFirstLabelSegment));
    probe.type(D::kFirstEdit, QStringLiteral("10"));
    probe.type(D::kSecondEdit, QStringLiteral("0"));
    EXPECT_NEAR(entry->GetTarget().x, 0.0, 1e-9);
    EXPECT_NEAR(entry->GetTarget().y, 10.0, 1e-9);
    // Switching to the grid reads the same numbers in the new frame.
    probe.click(D::kGridButton);
    EXPECT_NEAR(entry->GetTarget().x, 10.0, 1e-9);
    EXPECT_NEAR(entry->GetTarget().y, 0.0, 1e-9);
    probe.click(D::kPolarButton);
    EXPECT_EQ(entry->GetMode(), KxEnterCoords::kPolar);
    EXPECT_TRUE(probe.visible(D::kAngleEdit));
    EXPECT_FALSE(probe.visible(D::kFirstEdit));
}

TEST_F(KxEnterCoordsDialogTest, ClicksSwitchFollowingTheCursor)
{
    std::unique_ptr<D> entry = Open(KxPoint(0, 0), KxEnterCoords::kNoDirection);
    kxw::test::UiProbe probe(entry.get());
    entry->CatchCoords(1.0, 1.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(entry->IsFollowing(), 1);
    entry->CatchCoords(0.0, 2.0, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(probe.text(D::kAngleEdit), QStringLiteral("90.0000"));
    EXPECT_EQ(probe.text(D::kDistanceEdit), QStringLiteral("2.000"));
    EXPECT_EQ(probe.text(D::kSecondEdit), QStringLiteral("2.000"));
    entry->CatchCoords(0.0, 2.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(entry->IsFollowing(), 0);
    entry->CatchCoords(5.0, 5.0, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(probe.text(D::kDistanceEdit), QStringLiteral("2.000"));
}
} // namespace kxentercoordsdialogtest

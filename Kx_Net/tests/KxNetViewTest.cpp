// The network view state of a facade: the settings read once per network, the preview flags kept over the next
// drawing, the dialog's choice taken only when confirmed, and the drawing skipped without a network or while the
// network is locked (with its trace line).

#include "KxNetTestProject.h"

#include "app/KxCoreServices.h"
#include "display/KxNetView.h"
#include "display/KxNetViewDecision.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

namespace kxnetviewtest
{
using Settings = KxNetViewSettings;

/// A feedback that confirms the view decision with every element shown in black.
class ConfirmingFeedback : public KxRecordingFeedback
{
public:
    bool Decide(KxDecision& decision) override
    {
        auto* view = dynamic_cast<KxNetViewDecision*>(&decision);
        if (!view) return false;
        view->settings.SetDefaults(0, 0);
        for (int& shown : view->settings.show)
            shown = 1;
        view->accepted = true;
        return true;
    }
};

TEST(KxNetViewTest, PreviewFlagsStayForTheNextDrawing)
{
    KxNetView view;
    int show[Settings::kElements] = {};
    show[Settings::kEllipses] = 1;
    view.SetViewShow(show, 2);
    int back[Settings::kElements] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    view.GetViewShow(back, 2);
    EXPECT_EQ(back[Settings::kControlPoints], 0);
    EXPECT_EQ(back[Settings::kEllipses], 1);
    EXPECT_EQ(view.Settings(2).show[Settings::kControlPoints], 0); // not read again over the preview
    view.Reset();
    EXPECT_EQ(view.Settings(1).show[Settings::kControlPoints], 1);
    EXPECT_EQ(view.Settings(1).show[Settings::kLevelled], 1);
}

TEST(KxNetViewTest, TheDialogsChoiceIsTakenOnlyWhenConfirmed)
{
    KxNetView view;
    KxRecordingFeedback declining;
    EXPECT_EQ(view.SetViewColors(2, 0xFFFFFF, declining), 0);
    EXPECT_EQ(view.Settings(2).show[Settings::kZenithAngles], 0);
    ConfirmingFeedback confirming;
    EXPECT_EQ(view.SetViewColors(2, 0xFFFFFF, confirming), 1);
    EXPECT_EQ(view.Settings(2).show[Settings::kZenithAngles], 1);
}

TEST(KxNetViewTest, NothingIsDrawnWithoutNetworkOrWhileLocked)
{
    KxNetTestProject project;
    const std::int64_t a = project.Add(QStringLiteral("A"), 0, 0, 0);
    KxNetwork network{project, KxNetwork::kPlan, KxCoreServices::Get()};
    network.SetNetPoints(&a, 1);
    KxNetObs control;
    control.type = 1;
    control.from = 1;
    control.to = 1;
    ASSERT_TRUE(network.InsertObs(0, control, 0, nullptr));
    KxNetDrawRequest request;
    request.clip = KxRect(-10, -10, 10, 10);
    request.size = 2;
    KxNetView view;
    KxRecordingTrace trace;
    kxw::RecordingDC dc;
    EXPECT_EQ(view.Draw(dc, nullptr, false, request), 1);
    EXPECT_EQ(view.Draw(dc, &network, true, request), 1);
    EXPECT_TRUE(dc.Ops().isEmpty());
    EXPECT_EQ(trace.Lines(), QStringList({QStringLiteral("Net.Draw: Type=2 m_bLocked=1")}));
    EXPECT_EQ(view.Draw(dc, &network, false, request), 1);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Polygon).size(), 1);
}
} // namespace kxnetviewtest

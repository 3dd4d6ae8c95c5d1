// The project view draws the project's network (item 17) with its size: whole in the full pass, and in the
// activated pass only the active point's control symbols; nothing while the item is off or the network invalid.

#include "KxCoorDisplayTestSupport.h"
#include "api/KxNet.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>

using kxcoordisplaytest::KxTestProject;

namespace
{
/// A network that records what the view asks of it.
class RecordingViewNet : public KxNet
{
public:
    // Both pointers belong to the fixture. Validity is read anew at each call, so a test can
    // change it after the project has taken over the network.
    RecordingViewNet(QStringList* calls, const int* valid) : m_calls(calls), m_valid(valid) {}
    int IsValid() const override { return *m_valid; }
    // Notes the background as six hex digits with leading zeros: 0xFF becomes "0000ff".
    int SetViewColors(std::uint32_t background, KxFeedback&) override
    {
        *m_calls << QStringLiteral("colours on %1").arg(background, 6, 16, QLatin1Char('0'));
        return 1;
    }
    // "net 2 2.5 1" reads as point 2, size 2.5, contrast on; the point is -1 when the whole
    // network is drawn.
    int Draw(const View& view, std::int64_t point) override
    {
        *m_calls << QStringLiteral("net %1 %2 %3").arg(point).arg(view.size).arg(view.contrast ? 1 : 0);
        return 1;
    }

private:
    QStringList* m_calls;
    const int* m_valid;
};

class KxCoorViewNetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.AddPoints({{"1", 0, 0, 1e100, ""}, {"2", 100, 0, 1e100, ""}, {"3", 50, 80, 1e100, ""}});
        project.SetFacade(KxCoorFacadeKind::Net, std::make_unique<RecordingViewNet>(&calls, &valid));
        project.SetSizeOfItem(17, 2.5);
        view = std::make_unique<KxMainView>();
        ASSERT_TRUE(view->CreateView(nullptr, 0, &project));
        view->GetWidget()->resize(200, 150);
        view->OnSize(200, 150);
    }
    // The calls of one complete redraw. Clearing first drops whatever creating or sizing the view,
    // or an earlier redraw, has recorded.
    QStringList Rendered()
    {
        calls.clear();
        view->RefreshView(7, 0, nullptr);
        view->Render();
        return calls;
    }

    // The list and the flag come before the project, whose network points to them, and the view
    // comes last, so each outlives its users.
    QStringList calls;
    int valid = 1;
    KxTestProject project;
    std::unique_ptr<KxMainView> view;
};
} // namespace

TEST_F(KxCoorViewNetTest, TheNetworkIsDrawnWholeAndAgainForTheActivePoint)
{
    project.SetShowOfItem(17, 1);
    EXPECT_EQ(Rendered(), QStringList{QStringLiteral("net -1 2.5 1")});
    project.SetActive(2, KxCoorBase::kActivePoint);
    // The order counts: the whole network first, then the active point over it.
    EXPECT_EQ(Rendered(), QStringList({QStringLiteral("net -1 2.5 1"), QStringLiteral("net 2 2.5 1")}));
    project.SetActive(0, KxCoorBase::kActiveLine);
    EXPECT_EQ(Rendered(), QStringList{QStringLiteral("net -1 2.5 1")}) << "only an active point is drawn again";
}

TEST_F(KxCoorViewNetTest, NothingIsDrawnWhileTheItemIsOffOrTheNetworkInvalid)
{
    project.SetShowOfItem(17, 0);
    EXPECT_TRUE(Rendered().isEmpty());
    project.SetShowOfItem(17, 1);
    // The item is on again, so only the network's validity can stop the drawing.
    valid = 0;
    EXPECT_TRUE(Rendered().isEmpty());
}

TEST_F(KxCoorViewNetTest, TheColourButtonOpensTheNetworkDisplayOverTheViewsBackground)
{
    KxRecordingFeedback feedback;
    // With the item off, the options must open all the same.
    project.SetShowOfItem(17, 0);
    view->SetItemForView(17);
    // Cleared after the item is chosen, so the first entry stems from SetColor.
    calls.clear();
    view->SetColor(feedback);
    // front() needs an entry, so an empty list has to end the test here.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.front(), QStringLiteral("colours on %1").arg(project.GetBackground(), 6, 16, QLatin1Char('0')));
}

// The project view draws the project's observations (item 16) through the geodetic part with the item's size as
// text scale and the view's contrast rule, in the full pass only; nothing while the item is off. The view bar's
// colour button opens the observations' view options over the view's background.

#include "KxCoorDisplayTestSupport.h"
#include "api/KxGeo.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>

using kxcoordisplaytest::KxTestProject;

namespace
{
/// A geodetic part that records what the view asks of it.
class RecordingViewGeo : public KxGeo
{
public:
    explicit RecordingViewGeo(QStringList* calls) : m_calls(calls) {}
    int Draw(const ObsView& view) override
    {
        *m_calls << QStringLiteral("obs %1 %2").arg(view.textScale).arg(view.contrast ? 1 : 0);
        return 1;
    }
    int SetViewColors(std::uint32_t background, KxFeedback&) override
    {
        *m_calls << QStringLiteral("colours on %1").arg(background, 6, 16, QLatin1Char('0'));
        return 1;
    }

private:
    QStringList* m_calls;
};

class KxCoorViewObsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.AddPoints({{"1", 0, 0, 1e100, ""}, {"2", 100, 0, 1e100, ""}, {"3", 50, 80, 1e100, ""}});
        project.SetFacade(KxCoorFacadeKind::Geo, std::make_unique<RecordingViewGeo>(&calls));
        project.SetSizeOfItem(16, 1.5);
        view = std::make_unique<KxMainView>();
        ASSERT_TRUE(view->CreateView(nullptr, 0, &project));
        view->GetWidget()->resize(200, 150);
        view->OnSize(200, 150);
    }
    QStringList Rendered()
    {
        calls.clear();
        view->RefreshView(7, 0, nullptr);
        view->Render();
        return calls;
    }

    QStringList calls;
    KxTestProject project;
    std::unique_ptr<KxMainView> view;
};
} // namespace

TEST_F(KxCoorViewObsTest, TheObservationsAreDrawnInTheFullPassWhileTheirItemIsOn)
{
    project.SetShowOfItem(16, 1);
    EXPECT_EQ(Rendered(), QStringList{QStringLiteral("obs 1.5 1")});
    project.SetActive(2, KxCoorBase::kActivePoint);
    EXPECT_EQ(Rendered(), QStringList{QStringLiteral("obs 1.5 1")}) << "not again for the active point";
    project.SetShowOfItem(16, 0);
    EXPECT_TRUE(Rendered().isEmpty());
}

TEST_F(KxCoorViewObsTest, TheColourButtonOpensTheObservationViewOptions)
{
    KxRecordingFeedback feedback;
    view->SetItemForView(16);
    calls.clear();
    view->SetColor(feedback);
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.front(), QStringLiteral("colours on %1").arg(project.GetBackground(), 6, 16, QLatin1Char('0')));
}

// The project view draws the project's profiles (item 13) with their size and the label height of item 1: all of them
// in the full pass and the active profile again in the activated pass; their points (item 14) in the full pass only.

#include "KxCoorDisplayTestSupport.h"
#include "api/KxProfiles.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>

using kxcoordisplaytest::KxTestProject;

namespace
{
/// Profiles that record what the view asks of them.
class RecordingViewProfiles : public KxProfiles
{
public:
    // The list belongs to the fixture, because the project takes ownership of this object and the
    // tests could not read it back otherwise. It must outlive the object.
    explicit RecordingViewProfiles(QStringList* calls) : m_calls(calls) {}
    // Three profiles make the indices 0 to 2 valid, which covers the active profiles 1 and 2 used
    // below.
    std::int64_t GetCount() const override { return 3; }
    // Writes one line per call: which profile (-1 for all), size, highlight, text height, and a 1
    // if there is a clip rectangle and both scales are equal and positive. "profiles 1 0.5 0 2 1"
    // is profile 1 alone, at size 0.5 and text height 2.
    int Draw(kxw::DC&, double scaleX, double, double scaleY, double, const KxRect* clip, std::int64_t only, double size,
             int highlight, double textHeight, KxFeedback&) override
    {
        *m_calls << QStringLiteral("profiles %1 %2 %3 %4 %5")
                        .arg(only)
                        .arg(size)
                        .arg(highlight)
                        .arg(textHeight)
                        .arg(clip && scaleX > 0.0 && scaleX == scaleY ? 1 : 0);
        return 1;
    }
    int DrawPoints(kxw::DC&, double, double, double, double, const KxRect* clip, KxFeedback&) override
    {
        *m_calls << QStringLiteral("points %1").arg(clip ? 1 : 0);
        return 1;
    }
    int AskProfileColors() override
    {
        *m_calls << QStringLiteral("colours");
        return 1;
    }

private:
    QStringList* m_calls;
};

class KxCoorViewProfilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the positions matter here: they give the view an extent to fit.
        project.AddPoints({{"1", 0, 0, 1e100, ""}, {"2", 100, 0, 1e100, ""}, {"3", 50, 80, 1e100, ""}});
        project.SetFacade(KxCoorFacadeKind::Profiles, std::make_unique<RecordingViewProfiles>(&calls));
        // Two different values, so that a mix-up of the size and the label height would show in
        // the recorded line.
        project.SetSizeOfItem(13, 0.5);
        project.SetSizeOfItem(1, 2.0);
        view = std::make_unique<KxMainView>();
        ASSERT_TRUE(view->CreateView(nullptr, 0, &project));
        view->GetWidget()->resize(200, 150);
        view->OnSize(200, 150);
    }
    QStringList Rendered()
    {
        // Calls from earlier drawing are dropped, so the result holds exactly those of the refresh
        // and the picture that follow.
        calls.clear();
        view->RefreshView(7, 0, nullptr);
        view->Render();
        return calls;
    }

    // Declared before the project so that it is destroyed after it; the recorder inside the
    // project points to this list.
    QStringList calls;
    KxTestProject project;
    std::unique_ptr<KxMainView> view;
};
} // namespace

TEST_F(KxCoorViewProfilesTest, TheProfilesAreDrawnWholeThenTheActiveOneAgain)
{
    project.SetShowOfItem(13, 1);
    project.SetShowOfItem(14, 0);
    EXPECT_EQ(Rendered(), QStringList{QStringLiteral("profiles -1 0.5 0 2 1")});
    project.SetActive(1, KxCoorBase::kActiveProfile);
    EXPECT_EQ(Rendered(),
              QStringList({QStringLiteral("profiles -1 0.5 0 2 1"), QStringLiteral("profiles 1 0.5 0 2 1")}));
    project.SetActive(0, KxCoorBase::kActivePoint);
    // The active index is now 0 but belongs to a point, so it must not be taken for profile 0.
    EXPECT_EQ(Rendered(), QStringList{QStringLiteral("profiles -1 0.5 0 2 1")}) << "only an active profile again";
}

TEST_F(KxCoorViewProfilesTest, ThePointsFollowInTheFullPassAndEachItemHasItsSwitch)
{
    project.SetShowOfItem(13, 1);
    project.SetShowOfItem(14, 1);
    project.SetActive(2, KxCoorBase::kActiveProfile);
    // The order counts: the points close the full pass, and the active profile comes after them in
    // the activated pass.
    EXPECT_EQ(Rendered(), QStringList({QStringLiteral("profiles -1 0.5 0 2 1"), QStringLiteral("points 1"),
                                       QStringLiteral("profiles 2 0.5 0 2 1")}));
    project.SetShowOfItem(13, 0);
    // Profile 2 is still active, but the switch of item 13 silences both passes; the points have a
    // switch of their own.
    EXPECT_EQ(Rendered(), QStringList{QStringLiteral("points 1")});
    project.SetShowOfItem(14, 0);
    EXPECT_TRUE(Rendered().isEmpty());
}

TEST_F(KxCoorViewProfilesTest, TheColourButtonOfTheProfilesOpensTheirViewDialog)
{
    KxRecordingFeedback feedback;
    view->SetItemForView(13);
    // Drawing may already have recorded calls, and the check below looks at the first entry.
    calls.clear();
    view->SetColor(feedback);
    // front() on an empty list is undefined, so the test has to stop here if nothing was called.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.front(), QStringLiteral("colours"));
}

// The project view hands the 3D objects their layer (item 15): all objects in the full pass with the item's size
// and its colour, and the active object again in the activated pass; nothing while the item is hidden or the part
// holds no object.

#include "KxCoorDisplayTestSupport.h"
#include "api/KxObjects3D.h"
#include "project/ui/KxMainView.h"

#include <gtest/gtest.h>

#include <memory>

using kxcoordisplaytest::KxTestProject;

namespace
{
/// Objects that record what the view asks of them.
class RecordingViewObjects3D : public KxObjects3D
{
public:
    RecordingViewObjects3D(QStringList* calls, std::int64_t count) : m_calls(calls), m_count(count) {}
    std::int64_t GetCount() const override { return m_count; }
    int Draw(kxw::DC* dc, double, double, double, double, std::uint32_t colour, const KxRect* rect, double size,
             std::int64_t active, int) override
    {
        *m_calls << QStringLiteral("objects %1 %2 %3 %4").arg(active).arg(size).arg(colour, 6, 16, QLatin1Char('0'))
                        .arg(dc && rect ? QStringLiteral("dc") : QStringLiteral("none"));
        return 0;
    }

private:
    QStringList* m_calls;
    std::int64_t m_count;
};

class KxCoorViewObjects3DTest : public ::testing::Test
{
protected:
    void Open(std::int64_t count)
    {
        project.AddPoints({{"1", 0, 0, 1e100, ""}, {"2", 100, 0, 1e100, ""}, {"3", 50, 80, 1e100, ""}});
        project.SetFacade(KxCoorFacadeKind::Objects3D, std::make_unique<RecordingViewObjects3D>(&calls, count));
        project.SetShowOfItem(15, 1);
        project.SetSizeOfItem(15, 2.5);
        project.SetColor(15, 0x0000FFu);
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
    QString Expected(std::int64_t active) const
    {
        return QStringLiteral("objects %1 2.5 %2 dc")
            .arg(active)
            .arg(project.GetContrast(0x0000FFu), 6, 16, QLatin1Char('0'));
    }

    QStringList calls;
    KxTestProject project;
    std::unique_ptr<KxMainView> view;
};
} // namespace

TEST_F(KxCoorViewObjects3DTest, TheObjectsAreDrawnWithTheSizeAndColourOfTheirItemInTheFullPass)
{
    Open(4);
    EXPECT_EQ(Rendered(), QStringList{Expected(-1)});
    project.SetShowOfItem(15, 0);
    EXPECT_TRUE(Rendered().isEmpty()) << "the item is hidden";
}

TEST_F(KxCoorViewObjects3DTest, TheActiveObjectIsDrawnAgainInTheActivatedPass)
{
    Open(4);
    project.SetActive(2, KxCoorBase::kActiveObject3D);
    EXPECT_EQ(Rendered(), QStringList({Expected(-1), Expected(2)}));
    project.SetActive(1, KxCoorBase::kActivePoint);
    EXPECT_EQ(Rendered(), QStringList{Expected(-1)}) << "another kind is active";
}

TEST_F(KxCoorViewObjects3DTest, APartWithoutObjectsIsNotAskedToDraw)
{
    Open(0);
    EXPECT_TRUE(Rendered().isEmpty());
}

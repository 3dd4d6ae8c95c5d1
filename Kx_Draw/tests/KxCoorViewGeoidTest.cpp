// The project view draws the geoid of the project's system (item 19) with the item's colour and size in the place
// of the terrain model's surface, before the model lines, only while the item is shown and the system has a geoid;
// the view's tip falls back to the geoid's tip where nothing else answers.

#include "KxCoorDisplayTestSupport.h"
#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "project/KxCoorViewTips.h"
#include "project/ui/KxMainView.h"

#include <gtest/gtest.h>

#include <memory>

using kxcoordisplaytest::KxTestProject;

namespace kxcoorviewgeoidtest
{
/// A model whose surface and lines record their drawing.
class SurfaceDtm : public KxDtm
{
public:
    explicit SurfaceDtm(QStringList* calls) : m_calls(calls) {}
    int IsValid() const override { return 1; }
    int DrawColorGradient(const View&, double) override
    {
        *m_calls << QStringLiteral("gradient");
        return 1;
    }
    int DrawLines(const View&, std::int64_t, double) override
    {
        *m_calls << QStringLiteral("lines");
        return 1;
    }

private:
    QStringList* m_calls;
};

double PlaneUndulation(double east, double north)
{
    // A tilted plane: 47 at (32500000, 5700000), rising by 0.01 per 1000 to the east and by 0.02
    // per 1000 to the north, so an expected value can be worked out by hand.
    return 47.0 + 1e-5 * (east - 32500000.0) + 2e-5 * (north - 5700000.0);
}

class KxCoorViewGeoidTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.AddPoints({{"1", 32500000, 5700000, 1e100, ""},
                           {"2", 32500100, 5700000, 1e100, ""},
                           {"3", 32500050, 5700080, 1e100, ""}});
        project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<SurfaceDtm>(&calls));
        KxDatum* datum = project.GetDatum(1);
        ASSERT_NE(datum, nullptr);
        ASSERT_EQ(datum->SetDefinition(kxdatumtest::Utm32Definition(), QStringLiteral("8|ETRS89|")), 1);
        datum->SetGeoidModel(&PlaneUndulation);
        // The viewer is set for the class and its first function captures the fixture, so TearDown
        // must take it out before the fixture is gone.
        KxDatum::SetGeoidViewer({[this](const KxDatum::GeoidModel& model, kxw::DC&, const double mapping[4],
                                        const KxRect&, const KxRect*, std::uint32_t colour, double size) {
                                     // The colour is written as six hex digits with leading zeros,
                                     // and the model is evaluated at the origin of the plane,
                                     // where 47 shows that the view passed on the system's own
                                     // model.
                                     calls << QStringLiteral("geoid %1 %2 %3")
                                                  .arg(colour, 6, 16, QChar(u'0'))
                                                  .arg(size)
                                                  .arg(model(32500000.0, 5700000.0));
                                     // Kept apart from the call text, since the test asks only
                                     // that the scale is positive and not for one value.
                                     drawnScale = mapping[0];
                                     return 1;
                                 },
                                 [](const KxDatum::GeoidModel& model, double x, double y) {
                                     return QStringLiteral("Geoidhöhe: %1").arg(model(x, y), 0, 'f', 3);
                                 }});
        project.SetSizeOfItem(19, 2.5);
        view = std::make_unique<KxMainView>();
        ASSERT_TRUE(view->CreateView(nullptr, 0, &project));
        view->GetWidget()->resize(200, 150);
        view->OnSize(200, 150);
        // The model's gradient and lines are both shown at first, so a test that shows item 19
        // starts with the gradient competing for the same place.
        for (unsigned item : {8u, 10u}) {
            project.SetSizeOfItem(item, 1.0);
            project.SetShowOfItem(item, 1);
        }
    }
    void TearDown() override { KxDatum::SetGeoidViewer({}); }
    QStringList Rendered()
    {
        calls.clear();
        view->RefreshView(7, 0, nullptr);
        view->Render();
        return calls;
    }
    // The expected text takes the colour from the project, so it holds whatever colour item 19
    // has.
    QString GeoidCall() { return QStringLiteral("geoid %1 2.5 47").arg(project.GetColor(19), 6, 16, QChar(u'0')); }

    QStringList calls;
    double drawnScale = 0.0;
    KxTestProject project;
    std::unique_ptr<KxMainView> view;
};
} // namespace kxcoorviewgeoidtest

using kxcoorviewgeoidtest::KxCoorViewGeoidTest;

TEST_F(KxCoorViewGeoidTest, TheShownGeoidIsDrawnBeforeTheModelLinesWithTheItemsColourAndSize)
{
    // Showing item 19 switches item 10 off by itself, though SetUp had shown it.
    project.SetShowOfItem(19, 1);
    EXPECT_EQ(project.GetShowOfItem(10), 0) << "the geoid takes the place of the model's colour gradient";
    EXPECT_EQ(Rendered(), QStringList({GeoidCall(), QStringLiteral("lines")}));
    EXPECT_GT(drawnScale, 0.0) << "the view's mapping";
}

TEST_F(KxCoorViewGeoidTest, NothingIsDrawnWhileTheItemIsHiddenOrTheSystemHasNoGeoid)
{
    project.SetShowOfItem(19, 0);
    EXPECT_EQ(Rendered(), QStringList({QStringLiteral("gradient"), QStringLiteral("lines")}));

    project.SetShowOfItem(19, 1);
    // The redefined system has no geoid while item 19 stays shown. The gradient does not come
    // back, as item 10 was switched off when item 19 was shown, so just the lines are left.
    ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    EXPECT_EQ(Rendered(), QStringList{QStringLiteral("lines")});
}

TEST_F(KxCoorViewGeoidTest, AwayFromEverythingElseTheTipIsTheGeoids)
{
    // The place is 400 east and 300 north of the plane's origin: 47 + 0.004 + 0.006 = 47.010. The
    // nearest project point is more than 400 away.
    EXPECT_EQ(KxCoorViewTips::Compose(project, 32500400.0, 5700300.0, 1.0, 3, {}), QStringLiteral("Geoidhöhe: 47.010"));
    ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    EXPECT_EQ(KxCoorViewTips::Compose(project, 32500400.0, 5700300.0, 1.0, 3, {}), QString());
}

// The pavement-books kind of a site plan through recording doubles of the pavement books, on the small plan project
// at 1 : 500 (plan cm = (x - 990, y - 1990) x 0.2) along the straight alignment from A = (1000, 2000) with
// u = (0.6, 0.8) and the right normal n = (0.8, -0.6): a point at station s and offset d lies at A + s u + d n.

#include "KxPlanAxisDoubles.h"
#include "KxPlanTestSupport.h"

#include "api/KxPlanSurface.h"
#include "drawing/KxPolyVertex.h"
#include "plangen/KxPlanSurfacesBuilder.h"

#include <vector>

namespace kxplansurfacesbuildertest
{
/// A lane of constant width on one side of the alignment, its points at the stations with their crossfalls.
class FlatLane : public KxPlanLane
{
public:
    FlatLane(int side, double inner, double width, std::vector<double> stations, std::vector<double> crossfalls)
        : m_side(side), m_inner(inner), m_width(width), m_stations(std::move(stations)),
          m_crossfalls(std::move(crossfalls))
    {}
    int GetType() const override { return 0; }
    QString GetTypeUnit() const override { return QString(); }
    int GetPointCount() const override { return int(m_stations.size()); }
    double GetPointStation(int point) const override { return m_stations[std::size_t(point)]; }
    double GetPointWidth(int) const override { return m_width; }
    Transition GetStart(int point) const override
    {
        return point == 1 && secondStart.length > 0.0 ? secondStart
                                                      : Transition{m_stations[std::size_t(point)], 0.0, 0.0};
    }
    /// A width transition at the start of the second span.
    Transition secondStart;
    Transition GetEnd(int point) const override { return {m_stations[std::size_t(point) + 1], 0.0, 0.0}; }
    double GetWidth(double) const override { return m_width; }
    double GetOffset(double, int) const override { return m_side * (m_inner + m_width); }
    double GetRise(double station) const override { return -Crossfall(station) * m_width / 100.0; }
    double GetCrossfall(double station) const override { return Crossfall(station); }

private:
    double Crossfall(double station) const
    {
        for (std::size_t i = 0; i < m_stations.size(); ++i)
            if (std::fabs(m_stations[i] - station) < 1e-9) return m_crossfalls[i];
        return m_crossfalls.front();
    }
    int m_side;
    double m_inner;
    double m_width;
    std::vector<double> m_stations;
    std::vector<double> m_crossfalls;
};

class Book : public KxPlanSurface
{
public:
    QString GetAxisName() const override { return axis; }
    int IsSelected() const override { return 1; }
    void Select(int) override {}
    QString GetDrawInfo(const double*) override { return info; }
    void SetMainDrawInfo(const QString& text) override { info = text; }
    int GetLlaneCount() const override { return int(left.size()); }
    int GetRlaneCount() const override { return int(right.size()); }
    const KxPlanLane* GetLane(int number) const override
    {
        const auto& lanes = number < 0 ? left : right;
        const std::size_t i = std::size_t(std::abs(number) - 1);
        return number && i < lanes.size() ? lanes[i].get() : nullptr;
    }
    double GetRise(double, double) const override { return 0.0; }

    QString axis = QStringLiteral("A1");
    QString info = QStringLiteral("1|1|1|0.000|20.000|3|0|1.0|2|1.6|0");
    std::vector<std::unique_ptr<FlatLane>> left;
    std::vector<std::unique_ptr<FlatLane>> right;
};

class Books : public kxplanaxisdoubles::HeldProfiles
{
public:
    std::int64_t GetSurfaceCount() const override { return std::int64_t(books.size()); }
    KxPlanSurface* GetPlanSurface(std::int64_t index) const override { return books[std::size_t(index)].get(); }
    std::vector<std::unique_ptr<Book>> books;
};

class KxPlanSurfacesBuilderTest : public kxplantest::KxPlanFixture
{
protected:
    void SetUp() override
    {
        KxPlanFixture::SetUp();
        kxplanaxisdoubles::AxisShape axis;
        axis.name = QStringLiteral("A1");
        axis.straight = 60.0;
        axis.arc = 0.0;
        content.axes.push_back(axis);
        kxplanaxisdoubles::g_content = &content;
        project.SetFacade(KxCoorFacadeKind::Axes, std::make_unique<kxplanaxisdoubles::ShapeAxes>());
        auto books = std::make_unique<Books>();
        held = books.get();
        project.SetFacade(KxCoorFacadeKind::Profiles, std::move(books));
    }
    void TearDown() override
    {
        kxplanaxisdoubles::g_content = nullptr;
        KxPlanFixture::TearDown();
    }
    Book& AddBook()
    {
        held->books.push_back(std::make_unique<Book>());
        return *held->books.back();
    }
    void Run()
    {
        KxPlanBuild build = Build();
        EXPECT_EQ(KxPlanSurfacesBuilder(build, KxPlanSurfacesParams()).Draw(0.0, 10.0, nullptr), 1);
        sheet->Close();
        lines.clear();
        areas = 0;
        texts.clear();
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            if (e->nType == kDrawPolyline) {
                std::vector<tagPOLYVERTEX> vertices;
                KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
                lines.push_back(vertices);
            } else if (e->nType == kDrawArea) {
                ++areas;
            } else if (e->nType == kDrawText) {
                const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
                texts << QString::fromUtf16(text, KxDrawDesc::TextLength(text));
            }
        }
    }
    static KxPoint At(double s, double d)
    {
        return KxPoint((1000.0 + 0.6 * s + 0.8 * d - 990.0) * 0.2, (2000.0 + 0.8 * s - 0.6 * d - 1990.0) * 0.2);
    }

    kxplanaxisdoubles::Content content;
    Books* held = nullptr;
    std::vector<std::vector<tagPOLYVERTEX>> lines;
    int areas = 0;
    QStringList texts;
};
} // namespace kxplansurfacesbuildertest

using kxplansurfacesbuildertest::FlatLane;
using kxplansurfacesbuildertest::KxPlanSurfacesBuilderTest;

TEST_F(KxPlanSurfacesBuilderTest, TheLanesOfASideStackOutwardsAndAFlatPointGetsLabelsButNoWedge)
{
    auto& book = AddBook();
    book.info = QStringLiteral("1|0|2|0.000|20.000|3|0|1.0|2|1.6|0");
    book.right.push_back(std::make_unique<FlatLane>(1, 0.0, 3.0, std::vector<double>{0.0, 20.0},
                                                    std::vector<double>{2.5, 0.0}));
    book.right.push_back(std::make_unique<FlatLane>(1, 3.0, 2.0, std::vector<double>{0.0, 20.0},
                                                    std::vector<double>{2.5, 2.5}));
    Run();
    // Two edges first (at 3 m and 5 m), then the wedges' lines and areas.
    ASSERT_GE(lines.size(), 2u);
    for (int lane = 0; lane < 2; ++lane) {
        const double offset = lane == 0 ? 3.0 : 5.0;
        ASSERT_EQ(lines[std::size_t(lane)].size(), 2u) << lane;
        EXPECT_NEAR(lines[std::size_t(lane)][0].x, At(0.0, offset).x, 1e-9) << lane;
        EXPECT_NEAR(lines[std::size_t(lane)][1].y, At(20.0, offset).y, 1e-9) << lane;
    }
    EXPECT_EQ(areas, 3) << "four lane points, one of them flat";
    EXPECT_EQ(texts.count(QStringLiteral("0.000 %")), 1) << "the flat point keeps its crossfall label";
    EXPECT_EQ(texts.count(QStringLiteral("2.500 %")), 3);
    EXPECT_EQ(texts.count(QStringLiteral("3.00 m")), 2) << "the width labels of the inner lane";
}

TEST_F(KxPlanSurfacesBuilderTest, AnEdgePointOutsideThePlanIsLeftOutAndTheEdgeGoesOn)
{
    auto& book = AddBook();
    book.info = QStringLiteral("1|0|1|0.000|40.000|3|0|1.0|2|1.6|0");
    // Station 40 lies at y = (2032 - 1990) x 0.2 = 8.4 cm, above the plan's 8 cm.
    book.right.push_back(std::make_unique<FlatLane>(1, 0.0, 1.0, std::vector<double>{0.0, 20.0, 40.0},
                                                    std::vector<double>{2.5, 2.5, 2.5}));
    Run();
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_NEAR(lines[0][1].x, At(20.0, 1.0).x, 1e-9);
    EXPECT_NEAR(lines[0][1].y, At(20.0, 1.0).y, 1e-9);
}

TEST_F(KxPlanSurfacesBuilderTest, ATransitionIsSteppedSoThatItsChordsSagAboutAsLittleAsThePartAsks)
{
    auto& book = AddBook();
    book.info = QStringLiteral("1|0|1|0.000|40.000|3|0|1.0|2|1.6|0");
    auto lane = std::make_unique<FlatLane>(1, 0.0, 1.0, std::vector<double>{0.0, 20.0, 40.0},
                                           std::vector<double>{2.5, 2.5, 2.5});
    lane->secondStart = {20.0, 10.0, 0.01};
    book.right.push_back(std::move(lane));
    Run();
    // Steps: int(10 / sqrt(2e-4 / (0.002 x 0.01)) + 1.5) = int(3.16 + 1.5) = 4 of 2.5 m from station 20; the first
    // span has none in its start transition. Station 40 lies outside the plan.
    ASSERT_FALSE(lines.empty());
    const std::vector<double> stations = {0.0, 20.0, 22.5, 25.0, 27.5, 30.0};
    ASSERT_EQ(lines[0].size(), stations.size());
    for (std::size_t i = 0; i < stations.size(); ++i)
        EXPECT_NEAR(lines[0][i].y, At(stations[i], 1.0).y, 1e-9) << stations[i];
}

TEST_F(KxPlanSurfacesBuilderTest, ABookWithoutStationsIsSkippedAndTheLaterBooksAreDrawn)
{
    auto& empty = AddBook();
    empty.info = QStringLiteral("1|0|1|100.000|200.000|3|0|1.0|2|1.6|0");
    empty.right.push_back(std::make_unique<FlatLane>(1, 0.0, 1.0, std::vector<double>{100.0, 200.0},
                                                     std::vector<double>{2.5, 2.5}));
    auto& off = AddBook();
    off.info = QStringLiteral("0|0|1|0.000|20.000|3|0|1.0|2|1.6|0");
    off.right.push_back(std::make_unique<FlatLane>(1, 0.0, 1.0, std::vector<double>{0.0, 20.0},
                                                   std::vector<double>{2.5, 2.5}));
    auto& later = AddBook();
    later.info = QStringLiteral("1|0|1|0.000|20.000|0|1|1.0|2|1.6|1");
    later.right.push_back(std::make_unique<FlatLane>(1, 0.0, 1.0, std::vector<double>{0.0, 20.0},
                                                     std::vector<double>{2.5, 2.5}));
    Run();
    EXPECT_EQ(areas, 2) << "only the last book's two wedges";
    EXPECT_EQ(texts.count(QStringLiteral("1 : 40")), 2) << "unit 1 with 2.5 % and no decimals";
}

TEST(KxPlanSurfacesBuilderTexts, TheCrossfallUnitsAndTheDescription)
{
    EXPECT_EQ(KxPlanSurfacesBuilder::CrossfallText(2.5, 3.5, 0, 2), QStringLiteral("2.50 %"));
    EXPECT_EQ(KxPlanSurfacesBuilder::CrossfallText(2.5, 3.5, 1, 0), QStringLiteral("1 : 40"));
    EXPECT_EQ(KxPlanSurfacesBuilder::CrossfallText(2.5, 3.5, 2, 3), QStringLiteral("0.025"));
    EXPECT_EQ(KxPlanSurfacesBuilder::CrossfallText(2.0, 3.5, 3, 3), QStringLiteral("0.070 m"));
    const auto d = KxPlanSurfacesBuilder::ReadDescription(QStringLiteral("1|2|2|10.000|90.500|2|1|1.5|1|2.0|1"));
    EXPECT_EQ(d.drawn, 1);
    EXPECT_DOUBLE_EQ(d.from, 10.0);
    EXPECT_DOUBLE_EQ(d.to, 90.5);
    EXPECT_EQ(d.unit, 1);
    EXPECT_DOUBLE_EQ(d.superElevation, 1.5);
    EXPECT_DOUBLE_EQ(d.textHeight, 2.0);
}

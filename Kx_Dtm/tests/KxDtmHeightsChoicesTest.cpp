// What the dialogs of heights from the model open with, read from a project: the active point only when it
// qualifies, the points without height, the points with height less the model's, and the selected ones of each.

#include "display/KxDtmHeightsChoices.h"

#include "KxDtmTargetProject.h"

#include <gtest/gtest.h>

#include <set>

namespace kxdtmheightschoicestest
{
/// A project with a point selection and an active item.
class ChoicesProject : public KxDtmTargetProject
{
public:
    void Add(const char* name, std::uint32_t validity, bool selectedPoint)
    {
        const std::u16string text = QString::fromLatin1(name).toStdU16String();
        const std::int64_t index =
            points.AddPoint(text.c_str(), validity, 10.0 * points.GetCount(), 5.0, 100.0, nullptr, nullptr, -1, nullptr, 0);
        if (selectedPoint) selected.insert(index);
    }
    std::int64_t GetActiveItem(unsigned* kind) const override
    {
        if (kind) *kind = activeKind;
        return active;
    }
    int IsSelPoint(std::int64_t index) const override { return selected.count(index) ? 1 : 0; }

    std::set<std::int64_t> selected;
    std::int64_t active = -1;
    unsigned activeKind = 0;
};

class KxDtmHeightsChoicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.Add("PLAIN1", 0x3, true);      // position only
        project.Add("PLAIN2", 0x3, false);     // position only
        project.Add("HIGH1", 0x7, true);       // position and height
        project.Add("HIGH2", 0x7, false);      // position and height
        project.Add("MODEL1", 0x87, true);     // a model point
        project.Add("MODEL2", 0x87, false);    // a model point
        project.Add("LEVEL", 0x4, true);       // a height without position
    }
    ChoicesProject project;
};

TEST_F(KxDtmHeightsChoicesTest, PlanePointsCountThePointsWithoutHeight)
{
    project.active = 2;
    KxDtmPlaneHeightsDecision decision(QStringLiteral("Höhen für Lagepunkte"));
    KxDtmHeightsChoices::Fill(decision, project, true);
    EXPECT_EQ(decision.activePoint, QStringLiteral("HIGH1"));
    EXPECT_EQ(decision.allCount, 2) << "with a position and without height";
    EXPECT_EQ(decision.selectedCount, 4);
    EXPECT_EQ(decision.selectedMatching, 1) << "PLAIN1";
    EXPECT_TRUE(decision.bordered);
}

TEST_F(KxDtmHeightsChoicesTest, HeightDifferencesCountThePointsWithHeightLessTheModels)
{
    project.active = 2;
    KxDtmHeightDiffDecision decision(QStringLiteral("Höhendifferenz zu DGM"));
    KxDtmHeightsChoices::Fill(decision, project, 2, false);
    EXPECT_EQ(decision.activePoint, QStringLiteral("HIGH1"));
    EXPECT_EQ(decision.allCount, 2) << "four with position and height less the model's two";
    EXPECT_EQ(decision.selectedCount, 4);
    EXPECT_EQ(decision.selectedMatching, 2) << "HIGH1 and LEVEL: a model point is no point with height";
    EXPECT_FALSE(decision.bordered);
}

TEST_F(KxDtmHeightsChoicesTest, TheActivePointIsOfferedOnlyWhenItQualifies)
{
    const struct
    {
        std::int64_t active;
        unsigned kind;
        const char* plane;
        const char* difference;
    } cases[] = {
        {0, 0, "PLAIN1", ""},  // no height to compare
        {4, 0, "MODEL1", ""},  // a model point
        {3, 0, "HIGH2", "HIGH2"},
        {3, 2, "", ""},        // the active item is a model line
        {-1, 0, "", ""},
    };
    for (const auto& c : cases) {
        project.active = c.active;
        project.activeKind = c.kind;
        KxDtmPlaneHeightsDecision plane(QStringLiteral("Höhen für Lagepunkte"));
        KxDtmHeightsChoices::Fill(plane, project, false);
        KxDtmHeightDiffDecision difference(QStringLiteral("Höhendifferenz zu DGM"));
        KxDtmHeightsChoices::Fill(difference, project, 2, false);
        EXPECT_EQ(plane.activePoint, QString::fromLatin1(c.plane)) << c.active << '/' << c.kind;
        EXPECT_EQ(difference.activePoint, QString::fromLatin1(c.difference)) << c.active << '/' << c.kind;
    }
}
} // namespace kxdtmheightschoicestest

// The alignments' view settings without the window: the rows as the alignments are shown (a colour following the
// project shown as the project's colour), the list text and its reading back, and Apply, which keeps a colour
// following the project unless the user changed it and refuses intervals that would label without end.

#include "axistasks/KxAxisView.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDrawInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace kxaxisviewtest
{
constexpr std::uint32_t kProjectColour = 0x0000C000;

class KxAxisViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"Nord", "Sued"}) {
            auto axis = std::make_unique<KxAxis>(QString::fromLatin1(name), 0.0, 0.0, 100.0, 0.0, 0, 0, 0);
            axes.AddAxis(std::move(axis), 0);
        }
        axes.GetAxis(std::int64_t{1})->SetDescription(QStringLiteral("Umgehung"));
        KxAxisViewParams own;
        own.shown = 0;
        own.colour = 0x000000FF;
        own.nameLabel = 1;
        own.intervalLabels = 1;
        own.interval = 20.0;
        axes.GetEntry(1)->draw.SetViewParameters(own);
    }
    const KxAxisViewParams& View(std::int64_t index) { return axes.GetEntry(index)->draw.GetViewParameters(); }
    KxAxesFacade axes{nullptr};
};

TEST_F(KxAxisViewTest, RowsShowTheAlignmentsViewWithTheProjectColourForOneThatFollowsIt)
{
    const KxAxisView view(axes, kProjectColour);
    const std::vector<KxAxisView::Row> rows = view.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(KxAxisView::RowText(rows[0]), QStringLiteral("Nord||49152||||100.000"));
    EXPECT_EQ(KxAxisView::RowText(rows[1]), QStringLiteral("Sued|Umgehung|255|x||x|20.000"));
    EXPECT_EQ(rows[0].visible, 1);
    EXPECT_EQ(rows[1].visible, 0);
    EXPECT_EQ(rows[1].key, 1);
}

TEST_F(KxAxisViewTest, ReadingAListTextBackKeepsWhatCannotBeRead)
{
    const struct
    {
        const char* text;
        std::int64_t colour;
        int name, mainPoints, stationing;
        double interval;
    } cases[] = {
        {"Nord||255|x|x||25.5", 255, 1, 1, 0, 25.5},
        {"Nord||rot| | |x|0", 7, 0, 0, 1, 100.0},     // a colour that is no number, an interval of 0: kept
        {"Nord||-5||||-20", 7, 0, 0, 0, 100.0},       // negative: kept
        {"Nord||16777216||||abc", 7, 0, 0, 0, 100.0}, // beyond 24 bits, no number: kept
        {"Nord", 7, 0, 0, 0, 100.0},                  // missing fields
    };
    for (const auto& c : cases) {
        KxAxisView::Row row;
        row.colour = 7;
        KxAxisView::ReadText(QString::fromLatin1(c.text), row);
        EXPECT_EQ(row.colour, c.colour) << c.text;
        EXPECT_EQ(row.nameLabel, c.name) << c.text;
        EXPECT_EQ(row.mainPoints, c.mainPoints) << c.text;
        EXPECT_EQ(row.stationing, c.stationing) << c.text;
        EXPECT_DOUBLE_EQ(row.interval, c.interval) << c.text;
        EXPECT_EQ(row.name, QStringLiteral("Nord"));
    }
}

TEST_F(KxAxisViewTest, ApplyGivesTheRowsToTheAlignmentsAndKeepsAnUnchangedProjectColourFollowing)
{
    KxAxisView view(axes, kProjectColour);
    std::vector<KxAxisView::Row> rows = view.Rows();
    EXPECT_EQ(view.Apply(rows), 0) << "nothing changed";
    EXPECT_EQ(View(0).colour, KxAxisViewParams::kCallerColour);

    rows[0].mainPoints = 1;
    rows[1].visible = 1;
    rows[1].interval = 50.0;
    EXPECT_EQ(view.Apply(rows), 2);
    EXPECT_EQ(View(0).colour, KxAxisViewParams::kCallerColour) << "the shown project colour was not changed";
    EXPECT_EQ(View(0).elementLabels, 1);
    EXPECT_EQ(View(1).shown, 1);
    EXPECT_EQ(View(1).colour, 0x000000FFu);
    EXPECT_DOUBLE_EQ(View(1).interval, 50.0);

    rows[0].colour = 0x00FF0000;
    EXPECT_EQ(view.Apply(rows), 1);
    EXPECT_EQ(View(0).colour, 0x00FF0000u) << "a changed colour is the alignment's own";
    rows[0].colour = kProjectColour;
    EXPECT_EQ(view.Apply(rows), 1);
    EXPECT_EQ(View(0).colour, kProjectColour) << "an own colour stays own, also when it equals the project's";
}
} // namespace kxaxisviewtest

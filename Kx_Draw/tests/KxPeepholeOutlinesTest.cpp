// Outlines of the viewports that show a sheet: the viewports of the other sheets that show it, numbered in their
// frame; each border carried onto the sheet with its label of the chosen height (10 mm: 1.0 on the plan) at the
// viewport's centre; and all of them inserted as one undo step.

#include "elements/KxPeepholeOutlines.h"

#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"

#include <gtest/gtest.h>

namespace kxpeepholeoutlinestest
{
using kxviewtest::KxPlanViewTest;

// Fixture with three sheets: one that is shown, one that carries the viewports and one that stays
// empty. SetUp draws the viewports, Frames() hands the sheets over by name, and the tests pass
// that list to Rows() with the sheet whose viewports they look for.
class KxPeepholeOutlinesTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        child = AddSheet(QStringLiteral("Lageplan"));
        frame = AddSheet(QStringLiteral("Rahmen"));
        other = AddSheet(QStringLiteral("Leer"));
        // This viewport shows another sheet but comes first in the frame, so the two showing the
        // child are numbered 2 and 3. Without it, a count of matching viewports alone would pass
        // too.
        AddPeephole(frame, other, 0.0, 0.0, 5.0, 5.0);
        AddPeephole(frame, child, 10.0, 10.0, 30.0, 20.0);
        AddPeephole(frame, child, 40.0, 10.0, 60.0, 30.0);
    }
    // The name paired with a sheet becomes the first part of the label, as in "Rahmen - Durchblick
    // 2".
    std::vector<std::pair<QString, KxDrawBase*>> Frames() const
    {
        return {
            {QStringLiteral("Lageplan"), child}, {QStringLiteral("Rahmen"), frame}, {QStringLiteral("Leer"), other}};
    }

    KxDrawSheet* child = nullptr;
    KxDrawSheet* frame = nullptr;
    KxDrawSheet* other = nullptr;
};

TEST_F(KxPeepholeOutlinesTest, TheViewportsShowingTheSheetAreOutlinedAndLabelled)
{
    const std::vector<KxPeepholeOutlines::Row> rows = KxPeepholeOutlines::Rows(Frames(), child);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].number, 2);
    EXPECT_EQ(rows[1].number, 3);
    EXPECT_EQ(KxPeepholeOutlines::LabelText(rows[0]), QStringLiteral("Rahmen - Durchblick 2"));

    KxPeepholeOutlines::Style style;
    style.textHeightMm = 10.0;
    std::vector<tagDRAWDESC*> elements = KxPeepholeOutlines::Build(rows, style);
    // Two rows give two elements each, the outline directly followed by its label.
    ASSERT_EQ(elements.size(), 4u);
    const tagDRAWDESC* outline = elements[0];
    ASSERT_EQ(outline->nType, unsigned(kDrawPolyline));
    ASSERT_EQ(KxDrawDesc::VertexCount(outline), 5);
    const double* d = KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(outline));
    const double xs[5] = {10, 30, 30, 10, 10};
    const double ys[5] = {10, 10, 20, 20, 10};
    // A vertex takes four slots with x and y in the first two; the fifth vertex repeats the first
    // to close the border.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(d[4 * i], xs[i], 1e-9) << i;
        EXPECT_NEAR(d[4 * i + 1], ys[i], 1e-9) << i;
    }
    const tagDRAWDESC* label = elements[1];
    ASSERT_EQ(label->nType, unsigned(kDrawText));
    const double* t = KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(label));
    // Centre of the border (10, 10) - (30, 20): (10 + 30) / 2 = 20 and (10 + 20) / 2 = 15.
    EXPECT_NEAR(t[KxDrawDesc::kTextX], 20.0, 1e-9);
    EXPECT_NEAR(t[KxDrawDesc::kTextX + 1], 15.0, 1e-9);
    EXPECT_DOUBLE_EQ(t[KxDrawDesc::kTextHeight], 1.0);
    // The 21 characters of the label plus the terminating null.
    EXPECT_EQ(label->nInfo, 22u);
    EXPECT_EQ(QString::fromUtf16(KxDrawDesc::TextAt(label, KxDrawDesc::kTextSlots)),
              QStringLiteral("Rahmen - Durchblick 2"));

    style.labels = false;
    std::vector<tagDRAWDESC*> plain = KxPeepholeOutlines::Build(rows, style);
    EXPECT_EQ(plain.size(), 2u);
    for (tagDRAWDESC* e : plain)
        KxDrawBase::FreeElement(e);

    // Counted beforehand because a new sheet already holds an element.
    const std::int64_t before = child->GetElementCount(nullptr, 1);
    EXPECT_EQ(KxPeepholeOutlines::Insert(*child, elements), 4);
    EXPECT_EQ(child->GetElementCount(nullptr, 1), before + 4);
    // The built elements still belong to the caller after Insert().
    for (tagDRAWDESC* e : elements)
        KxDrawBase::FreeElement(e);
    double x = 0.0;
    double y = 0.0;
    child->LockEdit(0);
    ASSERT_TRUE(child->CanUndo());
    child->EditUndo(&x, &y);
    EXPECT_EQ(child->GetElementCount(nullptr, 1), before);
    // Nothing is left to undo, so the four elements were a single step.
    EXPECT_FALSE(child->CanUndo());
}

TEST_F(KxPeepholeOutlinesTest, ASheetShownNowhereHasNoRows)
{
    // The frame holds viewports itself, but none shows it.
    EXPECT_TRUE(KxPeepholeOutlines::Rows(Frames(), frame).empty());
}
} // namespace kxpeepholeoutlinestest

// The frame builder on a plan at 1:500 (see KxFrameGridTest for the layout): free sizes written back, the clip polygon
// placed as a viewport or moved and turned onto the plan so that the map area lands on the placement rectangle, stamp
// elements at the stamp origin, header and footer cells at their anchors, draft guide lines and placeholders, and
// the no-grid flag. Expected positions by hand from the frame layout (plan frame (3, 1)-(43, 31)).

#include "KxFrameTestSupport.h"

#include "drawing/KxPeephole.h"
#include "geometry/KxRect.h"
#include "plangen/KxFrameBuilder.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace kxframetest;

namespace kxframebuildertest
{
// Returns a text element that belongs to no sheet yet. The caller hands it on or frees it with
// DeleteDrawItems. The alignment codes 11, 12 and 13 used below decide whether a cell text is
// measured from the left edge, the centre or the right edge of its cell.
tagDRAWDESC* MakeText(const QString& text, int align, double x, double y)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
    // The length counts UTF-16 units, not bytes, so an "ß" counts as one. The terminator written
    // below needs room for one unit more than this count.
    e->nType = kDrawText;
    e->nInfo = std::uint32_t(align);
    double* d = KxDrawDesc::Slots(e);
    d[KxDrawDesc::kTextX] = x;
    d[KxDrawDesc::kTextX + 1] = y;
    d[KxDrawDesc::kTextHeight] = 0.25;
    char16_t* to = KxDrawBase::GetPointersOfElement(e, nullptr);
    std::memcpy(to, text.utf16(), sizeof(char16_t) * std::size_t(text.size()));
    // The memcpy brings over just the size() units of the text, so the end mark has to be set by
    // hand.
    to[text.size()] = 0;
    return e;
}

// Compares the whole text and gives the first match, or nullptr. The result points into the vector
// passed in, so that vector must be a named one that outlives the pointer.
const Text* FindText(const std::vector<Text>& texts, const QString& text)
{
    for (const Text& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

// Holds a frame request whose pointers lead to the fixture's own members. A test can therefore
// change place or params after SetUp and PrepareFrame still sees the new values. Whatever SetUp
// does not assign, such as draft, noGrid, elements and cells, keeps the defaults of KxFrameRequest
// until a test sets it.
class KxFrameBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitFrame(params);
        // World origin, the two axis vectors and the sheet size. At 1:500 one metre is 0.2 cm on
        // paper, hence the 0.2 in both axes.
        const double start[8] = {1025.0, 5005.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
        plan.Start(start, 0, 0, 1);
        request.plan = &plan;
        request.frameName = QStringLiteral("Lageplan Nord");
        request.placement = &rect;
        request.adapted = &rect;
        request.sheetParams = sheetParams;
        request.place = place;
        request.asViewport = 1;
    }
    // The stamp list stays with the test, because frame building draws from it without taking it
    // over: one test builds five frames from the same stamp.
    void TearDown() override { KxDrawBase::DeleteDrawItems(stamp, 1); }
    KxParams params{KxParams::kPlanFrame};
    KxDrawSheet plan{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxDrawSheet frame{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
    KxRect rect{0.0, 0.0, 40.0, 30.0};
    // The last two entries are the sheet size in cm, which the first test reads back.
    double sheetParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 60.0, 50.0};
    // Entry 3 is the rotation in degrees. All zero means a frame that is neither moved nor turned.
    double place[10] = {};
    tagDRAWDESC* stamp = nullptr;
    KxFrameRequest request;
};
} // namespace kxframebuildertest

using namespace kxframebuildertest;

// Indices are one below the R numbers, so 20 is R21, the net width, and 21 is R22, the net height.
// A negative size is fixed at its amount, while zero or a positive one is free and gets replaced.
// Here the width 20 becomes 35, but the height stays at -30 although the adapted rectangle is only
// 25 high.
TEST_F(KxFrameBuilderTest, FreeSizesAreWrittenBackAndFixedOnesKept)
{
    params.SetValue(20, 20.0);
    const KxRect wide(0.0, 0.0, 35.0, 25.0);
    request.adapted = &wide;
    ASSERT_EQ(KxFrameBuilder::PrepareFrame(frame, params, request), 1);
    double width = 0.0, height = 0.0;
    params.GetValue(20, &width);
    params.GetValue(21, &height);
    EXPECT_DOUBLE_EQ(width, 35.0) << "the free width takes the adapted rectangle's";
    EXPECT_DOUBLE_EQ(height, -30.0) << "a fixed height stays";
    EXPECT_DOUBLE_EQ(sheetParams[6], 60.0) << "the sheet size is given back";
    EXPECT_DOUBLE_EQ(sheetParams[7], 50.0);
}

TEST_F(KxFrameBuilderTest, ViewportShowsThePlanThroughThePlanFrame)
{
    ASSERT_EQ(KxFrameBuilder::PrepareFrame(frame, params, request), 1);
    ASSERT_EQ(frame.GetPeepholeCount(), 1);
    KxPeephole* viewport = frame.GetPeephole(0);
    EXPECT_EQ(viewport->GetChildSheet(), &plan);
    EXPECT_EQ(viewport->GetGridFlag(), 1);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawArcs::GetVerticesOfPolyline(viewport->GetBorder(0), vertices, 1);
    // The border runs clockwise from the lower-left corner and repeats that corner to close. The
    // loop compares point by point, so starting corner and direction count too.
    const Pt expected[] = {{3, 1}, {3, 31}, {43, 31}, {43, 1}, {3, 1}};
    ASSERT_EQ(vertices.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(vertices[i].x, expected[i].x, 1e-12);
        EXPECT_NEAR(vertices[i].y, expected[i].y, 1e-12);
    }
    const std::vector<Text> texts = Texts(frame);
    ASSERT_NE(FindText(texts, QStringLiteral("Lageplan Nord")), nullptr);
    ASSERT_NE(FindText(texts, QStringLiteral("Parameter = Standard / bearbeitet")), nullptr);
    // The placement's lower-left corner (0, 0) is the plan's origin, whose world height coordinate
    // is 5005.
    EXPECT_NE(FindText(texts, QStringLiteral("H=5005.000")), nullptr) << "plan data of the placement corner";
}

TEST_F(KxFrameBuilderTest, WithoutViewportTheFrameIsTurnedOntoThePlacement)
{
    // The map area's lower-left corner (3, 1) goes to the placement point (0, 0), the frame then turns by 90 degrees
    // about it: the border (3, 1)-(43, 31) becomes (0, 0), (-30, 0), (-30, 40), (0, 40).
    request.asViewport = 0;
    request.noGrid = 1;
    place[3] = 90.0;
    ASSERT_EQ(KxFrameBuilder::PrepareFrame(frame, params, request), 1);
    EXPECT_EQ(frame.GetPeepholeCount(), 0);
    const std::vector<Polyline> borders = WithPen(Polylines(frame), 0x20000000u);
    ASSERT_EQ(borders.size(), 1u);
    // The order is that of the unturned border: (3, 31) moves to (0, 30) and turns to (-30, 0),
    // and (43, 31) moves to (40, 30) and turns to (-30, 40).
    const Pt expected[] = {{0, 0}, {-30, 0}, {-30, 40}, {0, 40}, {0, 0}};
    ASSERT_EQ(borders[0].points.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // The sheet turns with the design's seven-digit degree constant.
        EXPECT_NEAR(borders[0].points[i].x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(borders[0].points[i].y, expected[i].y, 1e-6) << i;
    }
}

// Each of the three parts is recognised by one trait: the grid by its layer, the plan data by the
// rotation line that begins with "D=", and the north arrow by being a symbol element. The last
// check holds only while nothing else in this frame is drawn as a symbol.
TEST_F(KxFrameBuilderTest, NoGridFlagLeavesOutGridPlanDataAndNorthArrow)
{
    request.noGrid = 1;
    ASSERT_EQ(KxFrameBuilder::PrepareFrame(frame, params, request), 1);
    for (const Polyline& line : Polylines(frame))
        EXPECT_NE(line.layer, QStringLiteral("GITTER"));
    for (const Text& text : Texts(frame))
        EXPECT_FALSE(text.text.startsWith(QStringLiteral("D=")));
    EXPECT_FALSE(frame.HasElementsOfType(kDrawSymbol));
}

TEST_F(KxFrameBuilderTest, StampElementsStandAtTheStampOrigin)
{
    stamp = MakeText(QStringLiteral("Stempel"), 11, 1.0, 2.0);
    request.elements = stamp;
    const struct
    {
        // Position 0 puts the origin on the lower-right corner itself. The others go round the
        // corners from the lower left and move the origin inwards by the stamp size, so the stamp
        // lies inside the frame. For position 3 that is (43 - 10, 31 - 10) = (33, 21), and the
        // text with its own offset (1, 2) stands at (34, 23).
        int position;
        Pt origin;
    } cases[] = {{0, {43, 1}}, {1, {3, 1}}, {2, {3, 21}}, {3, {33, 21}}, {4, {33, 1}}};
    params.SetValue(53, 10.0);
    params.SetValue(54, 10.0);
    for (const auto& c : cases) {
        // FindText returns the first match, so a stamp left over from the previous position would
        // be checked instead of the new one.
        frame.DeleteContents(1);
        params.SetValue(52, c.position);
        ASSERT_EQ(KxFrameBuilder::PrepareFrame(frame, params, request), 1);
        const std::vector<Text> texts = Texts(frame);
        const Text* text = FindText(texts, QStringLiteral("Stempel"));
        ASSERT_NE(text, nullptr) << "R53 = " << c.position;
        EXPECT_NEAR(text->x, c.origin.x + 1.0, 1e-12) << "R53 = " << c.position;
        EXPECT_NEAR(text->y, c.origin.y + 2.0, 1e-12) << "R53 = " << c.position;
        EXPECT_EQ(text->layer, QStringLiteral("STEMPEL"));
    }
}

TEST_F(KxFrameBuilderTest, CellElementsStandAtTheirAnchorsAndDraftShowsGuideLines)
{
    // R60 = 2 cells of 20 cm: header row top 31.5, footer row top 1; cell 1 spans x 23 to 43.
    params.SetValue(52, 5);
    params.SetValue(59, 2);
    KxFrameCells cells;
    // Adds one record: row 0 is the header, row 1 the footer, and index counts cells from 0 at the
    // left. Several records may name the same cell, as the first two below do.
    const auto cell = [&](int row, int index, tagDRAWDESC* element) {
        auto record = std::make_unique<tagFRAMECELL>();
        record->row = row;
        record->index = index;
        record->elements = element;
        cells.push_back(std::move(record));
    };
    cell(0, 1, MakeText(QStringLiteral("rechts"), 13, 0.0, -0.5));
    cell(0, 1, MakeText(QStringLiteral("mitte"), 12, 0.0, -0.2));
    cell(1, 0, MakeText(QStringLiteral("links <#SCALE>"), 11, 0.2, -0.3));
    cell(1, 2, MakeText(QStringLiteral("zu weit"), 11, 0.0, 0.0));
    // The request keeps only a pointer, so the local vector has to live until PrepareFrame has
    // returned.
    request.cells = &cells;
    // A draft shows the guide lines and leaves placeholders as typed, which is why "links
    // <#SCALE>" is looked up unresolved.
    request.draft = 1;
    ASSERT_EQ(KxFrameBuilder::PrepareFrame(frame, params, request), 1);
    const std::vector<Text> texts = Texts(frame);
    const struct
    {
        const char* text;
        // Cell anchor plus the element's own offset: "rechts" at the right edge 43 and 31.5 - 0.5,
        // "mitte" at the centre (23 + 43) / 2 = 33 and 31.5 - 0.2, "links" at 3 + 0.2 and 1 - 0.3.
        Pt at;
    } expected[] = {{"rechts", {43.0, 31.0}}, {"mitte", {33.0, 31.3}}, {"links <#SCALE>", {3.2, 0.7}}};
    for (const auto& e : expected) {
        const Text* text = FindText(texts, QString::fromUtf8(e.text));
        ASSERT_NE(text, nullptr) << e.text;
        EXPECT_NEAR(text->x, e.at.x, 1e-12) << e.text;
        EXPECT_NEAR(text->y, e.at.y, 1e-12) << e.text;
    }
    EXPECT_EQ(FindText(texts, QStringLiteral("zu weit")), nullptr) << "a cell index beyond R60 is skipped";
    int guides = 0;
    for (const Polyline& line : Polylines(frame)) {
        // Guide lines are told apart by the low 24 bits of the pen alone; the bits above may
        // differ.
        if ((line.pen & 0xFFFFFFu) != 0xFFFF00u) continue;
        ++guides;
        EXPECT_EQ(line.layer, QStringLiteral("RAHMEN")) << "the guide lines of a plan frame";
    }
    // Two cells have boundaries at x = 3, 23 and 43, so ten lines in all.
    EXPECT_EQ(guides, 3 * 2 + 4) << "three boundaries in each row and four horizontal lines";
}

// The failure has to come before a viewport is made, so the frame holds none afterwards.
TEST_F(KxFrameBuilderTest, TooSmallANetSizeFails)
{
    params.SetValue(20, 0.0); // free: the adapted rectangle's width of 0.05 cm
    const KxRect narrow(0.0, 0.0, 0.05, 30.0);
    request.adapted = &narrow;
    EXPECT_EQ(KxFrameBuilder::PrepareFrame(frame, params, request), 0);
    EXPECT_EQ(frame.GetPeepholeCount(), 0);
}

// The list passed in is replaced, not extended: "alt" goes in and exactly the two elements of the
// drawing come out, linked both ways. The caller owns the new list and frees it.
TEST_F(KxFrameBuilderTest, CopiesOfADrawingCountThePlaceholders)
{
    KxDrawSheet drawing{10.0, 10.0, nullptr, kSheetSitePlan, QString()};
    drawing.AddElement(MakeText(QStringLiteral("Maßstab <#SCALE>"), 11, 1.0, 1.0), 0);
    drawing.AddElement(MakeText(QStringLiteral("frei"), 11, 2.0, 1.0), 0);
    tagDRAWDESC* list = MakeText(QStringLiteral("alt"), 11, 0.0, 0.0);
    int placeholders = 0;
    KxFrameBuilder::GetDrawingElements(drawing, &list, &placeholders);
    EXPECT_EQ(placeholders, 1);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->pNext, nullptr);
    EXPECT_EQ(list->pNext->pNext, nullptr);
    EXPECT_EQ(list->pNext->pPrev, list);
    KxDrawBase::DeleteDrawItems(list, 1);
}

TEST_F(KxFrameBuilderTest, AFinishedFrameResolvesThePlaceholdersOfItsStampAndCells)
{
    // The parts are separated by "|", and <#NAME> yields the third one, here "Blatt 7".
    plan.SetComment(QStringLiteral("|A3 quer|Blatt 7"));
    params.SetValue(52, 5);
    params.SetValue(59, 2);
    KxFrameCells cells;
    // Row and index keep their initial values, since only the cell's text is checked and not its
    // place.
    auto record = std::make_unique<tagFRAMECELL>();
    record->elements = MakeText(QStringLiteral("Nr. #<#NAME>"), 11, 0.2, -0.3);
    cells.push_back(std::move(record));
    request.cells = &cells;
    stamp = MakeText(QStringLiteral("Maßstab <#SCALE>, <#WIDTH>"), 11, -5.0, 1.0);
    request.elements = stamp;
    request.draft = 0;
    ASSERT_EQ(KxFrameBuilder::PrepareFrame(frame, params, request), 1);
    double width = 0.0, height = 0.0, r3 = 0.0;
    frame.GetSize(&width, &height);
    params.GetValue(2, &r3);
    const std::vector<Text> texts = Texts(frame);
    EXPECT_NE(FindText(texts, QStringLiteral("Nr. Blatt 7")), nullptr) << "the cell's text, its # dropped";
    // The usable width is the sheet width less twice R3 and 0.001, with one decimal. Size and R3
    // are read after PrepareFrame so that they are the values of the finished frame.
    EXPECT_NE(FindText(texts, QString::fromUtf8("Maßstab 1 : 500, %1 cm").arg(width - (2.0 * r3 + 0.001), 0, 'f', 1)),
              nullptr)
        << "the stamp's text with the plan's scale and the frame's usable width";
    for (const Text& t : texts)
        EXPECT_FALSE(t.text.contains(QStringLiteral("<#"))) << t.text.toStdString();
}

// Calls AddElementsToFrame directly, twice with the same stamp: at y = 1 with the list of profile
// sheets and at y = 3 without it. The texts are expected in the order of the calls.
TEST_F(KxFrameBuilderTest, StampTextsOfAProfileFrameReadItsProfileSheets)
{
    KxDrawSheet section{30.0, 15.0, nullptr, kSheetCrossSection, QStringLiteral("A")};
    const double start[8] = {0.0, 0.0, 0.01, 0.0, 0.0, 0.01, 30.0, 15.0};
    section.Start(start, 0, 0, 1);
    section.SetComment(QStringLiteral("||A"));
    const std::vector<KxDrawSheet*> profiles{&section};
    stamp = MakeText(QStringLiteral("<#NAME>: <#SCALECS>"), 11, 0.0, 0.0);
    KxFrameBuilder::AddElementsToFrame(stamp, frame, params, 0, 0, QString(), &section, 1.0, 1.0, 0.0, &profiles);
    KxFrameBuilder::AddElementsToFrame(stamp, frame, params, 0, 0, QString(), &section, 1.0, 3.0, 0.0);
    const std::vector<Text> texts = Texts(frame);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("A: ") + section.FormatScaleCS(nullptr));
    // The expected text above is built with the same function, so an empty scale would let that
    // comparison succeed without showing anything.
    EXPECT_FALSE(section.FormatScaleCS(nullptr).isEmpty());
    EXPECT_TRUE(texts[1].text.contains(QStringLiteral("<#SCALECS>")))
        << "without the profile sheets the scale stays open";
}

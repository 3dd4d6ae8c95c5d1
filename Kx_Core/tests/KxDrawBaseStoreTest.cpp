// KxDrawBase as element store: the list operations and their ends, appending on the current layer, the
// pending and temporary layers, duplicate removal with progress and cancel, counts, priorities and the
// used layers and symbols. Each drawing works on a layer table of its own.

#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxArrays.h"
#include "utilities/KxInvalidArgument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
using KxDrawDesc::Slots;

/// A drawing that counts how often its polyline buffer is flushed.
class KxCountingDraw : public KxDrawBase
{
public:
    // Overrides the virtual flush hook so that a test can see whether a layer change reached it.
    // The return value 1 stands in for the base class's work; no polyline is built here.
    int AddNewPolyLine() override
    {
        ++flushes;
        return 1;
    }
    using KxDrawBase::RemoveItems;
    int flushes = 0;
};

// Shared fixture: a drawing wired to its own layer table. The members are destroyed in reverse
// order of declaration, so draw goes before layers and its elements do not outlive the layers they
// point to. Keep layers declared first.
class KxDrawBaseStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { draw.SetLayers(&layers); }

    /// A polyline through the points (x, y), z 0.
    static tagDRAWDESC* Line(std::initializer_list<std::pair<double, double>> xy)
    {
        // The vertex count is used twice, once to size the allocation and once as the stored
        // count, so both must come from the same list. Coordinates advance four slots per vertex:
        // two points fill slots 0, 1 and 4, 5, and the closing 1.0 lands in slot 8, directly after
        // the last vertex.
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, static_cast<std::int64_t>(xy.size()));
        KxDrawBase::SetVertexCount(e, static_cast<int>(xy.size()));
        double* d = Slots(e);
        for (const auto& [x, y] : xy) {
            d[0] = x;
            d[1] = y;
            d += 4;
        }
        *d = 1.0;
        return e;
    }

    // Builds a symbol at (x, 0), with its name as UTF-16 text behind the fixed slots. An empty
    // name requests no text space, and the copy is then skipped altogether.
    static tagDRAWDESC* Symbol(double x, std::u16string_view name = u"")
    {
        // One more than the number of characters, leaving room for a terminator. For "13|OA2" that
        // is 7, while the memcpy moves 6 * 2 = 12 bytes, because a string_view does not promise a
        // terminator to copy.
        const std::int64_t textSlots = name.empty() ? 0 : static_cast<std::int64_t>(name.size()) + 1;
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, textSlots);
        Slots(e)[0] = x;
        Slots(e)[3] = 1.0;
        if (textSlots) std::memcpy(KxDrawBase::GetPointersOfElement(e, nullptr), name.data(), name.size() * 2);
        return e;
    }

    // Snapshot of the list in link order. It holds bare pointers, so take a new one after each
    // removal instead of reusing an old one.
    std::vector<tagDRAWDESC*> Elements() const
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = draw.GetElements(); e; e = e->pNext)
            list.push_back(e);
        return list;
    }

    KxLayers layers{1};
    KxCountingDraw draw;
};
} // namespace

// Checks that null acts as a position outside the list: the next of null is the head, the previous
// of null is the tail. On an empty drawing both ends are null, which is why the first check
// precedes any append.
TEST_F(KxDrawBaseStoreTest, ListEndsAndLinks)
{
    EXPECT_EQ(draw.GetNextOf(nullptr), nullptr);
    tagDRAWDESC* a = Line({{0, 0}, {1, 1}});
    tagDRAWDESC* b = Symbol(3);
    EXPECT_EQ(draw.AddElement(a, 0), 1);
    EXPECT_EQ(draw.AddElement(b, 0), 1);
    EXPECT_EQ(a->pLayer, nullptr) << "without onCurrentLayer the element keeps its layer";
    EXPECT_EQ(draw.GetNextOf(nullptr), a) << "the head for null";
    EXPECT_EQ(draw.GetPrevOfElement(nullptr), b) << "the tail for null";
    EXPECT_EQ(draw.GetNextOf(a), b);
    EXPECT_EQ(draw.GetPrevOfElement(b), a);
    EXPECT_EQ(a->pPrev, nullptr);
    EXPECT_EQ(b->pNext, nullptr);
    EXPECT_EQ(draw.AddElement(nullptr, 1), 0);

    // The test goes on using a and b after this call, so it relies on Clear(0) detaching the list
    // without freeing the elements or cutting the links between them.
    draw.Clear(0);
    EXPECT_EQ(draw.GetElements(), nullptr);
    EXPECT_EQ(draw.GetLastElement(), nullptr);
    // Only the head is handed over. The tail has to be found by following pNext from a to b,
    // otherwise a later append would have no correct end to link to.
    draw.SetElements(a);
    EXPECT_EQ(draw.GetLastElement(), b) << "the tail is found";

    // Removes the head of a two-element list, the case where the head pointer and the successor's
    // pPrev must both change. From here on a is not used again.
    draw.RemoveItems(kDrawPolyline);
    EXPECT_EQ(draw.GetElements(), b);
    EXPECT_EQ(b->pPrev, nullptr);
    EXPECT_EQ(draw.GetLastElement(), b);
}

// No SetLayer call comes first, so the append itself has to settle the current layer. It must be
// the table's own entry 0 and not a second object of the same name, hence the pointer comparison.
TEST_F(KxDrawBaseStoreTest, AppendingOnTheCurrentLayer)
{
    tagDRAWDESC* e = Line({{0, 0}, {1, 1}});
    draw.AddElement(e, 1);
    ASSERT_NE(e->pLayer, nullptr) << "without a current layer LAYER0 is taken";
    EXPECT_EQ(e->pLayer->GetName(), QStringLiteral("LAYER0"));
    EXPECT_EQ(e->pLayer, layers.GetLayer(0, 0));
    EXPECT_EQ(draw.GetCurrentLayer(), e->pLayer);
}

// A name new to the table yields a pending layer that the table does not know until an element is
// appended on it. The surrounding blanks of the name are trimmed before it is stored.
TEST_F(KxDrawBaseStoreTest, PendingLayerEntersTheTableWithItsFirstElement)
{
    // Has to exist before SetLayer is called, since the lines checked further down are written
    // during SetLayer and AddElement.
    KxRecordingTrace trace;
    KxLayer* pending = draw.SetLayer(QStringLiteral(" Mauer "), KxDrawBase::kLayerDefault);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->GetName(), QStringLiteral("Mauer"));
    EXPECT_EQ(draw.GetPendingLayer(), pending);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Mauer"), 0), -1) << "not yet in the table";
    EXPECT_EQ(draw.flushes, 1);

    tagDRAWDESC* e = Line({{0, 0}, {1, 1}});
    draw.AddElement(e, 1);
    // Looked up again after the append, because the index was -1 while the layer was pending. The
    // element is then compared with the table's entry, not with the pointer SetLayer returned.
    const int index = layers.GetLayerIndex(QStringLiteral("Mauer"), 0);
    ASSERT_GE(index, 0);
    EXPECT_EQ(e->pLayer, layers.GetLayer(index, 0));
    EXPECT_EQ(draw.GetPendingLayer(), nullptr);
    EXPECT_EQ(draw.GetLayerIndex(QStringLiteral("mauer"), 0), index) << "keys without case";
    EXPECT_TRUE(trace.Lines().filter(QStringLiteral("DrawSheet.SetLayer: Name=Mauer m_pLayer=")).size() == 1);
    EXPECT_EQ(trace.Lines().filter(QStringLiteral("DrawBase.AddPendingLayer: m_pLayer=")).size(), 1);

    // The name of the current layer: nothing flushed, the (absent) pending layer answered.
    EXPECT_EQ(draw.SetLayer(QStringLiteral("Mauer"), 0), nullptr);
    EXPECT_EQ(draw.flushes, 1);
    EXPECT_EQ(draw.GetCurrentLayer(), e->pLayer);
}

// A pending layer that received no element must vanish when another layer is chosen. The pointer
// returned for "Zaun" is deliberately not kept, as it is dead after the next SetLayer.
TEST_F(KxDrawBaseStoreTest, UnusedPendingLayerIsDeleted)
{
    const int before = layers.GetLayerCount(0);
    ASSERT_NE(draw.SetLayer(QStringLiteral("Zaun"), 0), nullptr);
    KxLayer* layer0 = draw.SetLayer(QStringLiteral("LAYER0"), 0);
    ASSERT_NE(layer0, nullptr);
    EXPECT_EQ(layer0->GetName(), QStringLiteral("LAYER0"));
    EXPECT_EQ(draw.GetPendingLayer(), nullptr);
    EXPECT_EQ(draw.GetCurrentLayer(), layer0);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Zaun"), 0), -1);
    EXPECT_EQ(layers.GetLayerCount(0), before);
    EXPECT_EQ(draw.SetLayer(QString(), 0), nullptr) << "an empty name changes nothing";
    EXPECT_EQ(draw.GetCurrentLayer(), layer0);
}

// While temporary layers are active, names are resolved against that list first: an invisible one
// swallows its elements, a visible one redirects them to LAYER0. CreateLayers(0) starts this mode
// and CreateLayers(1) ends it.
TEST_F(KxDrawBaseStoreTest, TemporaryLayers)
{
    draw.CreateLayers(0);
    ASSERT_TRUE(draw.HasTmpLayers());
    EXPECT_EQ(draw.AddTmpLayer(QStringLiteral("Wald|255|0|3|1|1|1|0")), 1);
    EXPECT_EQ(draw.AddTmpLayer(QStringLiteral("Wiese|255|1|3|1|1|1|0")), 1);
    // This second "Wald" has 1 in the third field, as the visible "Wiese" does. If it replaced the
    // first entry, the SetLayer below would return a layer instead of null.
    EXPECT_EQ(draw.AddTmpLayer(QStringLiteral("Wald|0|1|3|1|1|1|0")), 1) << "an existing name is kept";

    EXPECT_EQ(draw.SetLayer(QStringLiteral("Wald"), 0), nullptr) << "invisible temporary layer";
    tagDRAWDESC* dropped = Line({{0, 0}, {1, 1}});
    // The return value is 1 although nothing is appended, so success here does not mean that the
    // element still exists. The pointer dropped must not be read after this call.
    EXPECT_EQ(draw.AddElement(dropped, 1), 1);
    EXPECT_EQ(draw.GetElements(), nullptr) << "the element is freed, not appended";

    KxLayer* wiese = draw.SetLayer(QStringLiteral("Wiese"), 0);
    ASSERT_NE(wiese, nullptr);
    EXPECT_EQ(wiese->GetName(), QStringLiteral("Wiese"));
    tagDRAWDESC* kept = Line({{0, 0}, {1, 1}});
    draw.AddElement(kept, 1);
    ASSERT_NE(kept->pLayer, nullptr);
    EXPECT_EQ(kept->pLayer->GetName(), QStringLiteral("LAYER0")) << "visible temporary layers land on LAYER0";
    // Looking up the temporary name through the drawing gives the index of LAYER0, whereas the
    // layer table itself answers -1 for the same name.
    EXPECT_EQ(draw.GetLayerIndex(QStringLiteral("Wiese"), 0), draw.GetLayerIndex(QStringLiteral("LAYER0"), 0));
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Wiese"), 0), -1) << "the table does not learn them";

    draw.CreateLayers(1);
    EXPECT_FALSE(draw.HasTmpLayers());
    EXPECT_EQ(draw.AddTmpLayer(QStringLiteral("Wald|255|0|3|1|1|1|0")), 0) << "no list of temporary layers";
}

TEST_F(KxDrawBaseStoreTest, AddNewLayerRefusesAKnownName)
{
    // Allocated with new and never deleted here, since the drawing takes the layer over when
    // AddNewLayer returns 1.
    auto* fresh = new KxLayer(QStringLiteral("Graben"), 0);
    EXPECT_EQ(draw.AddNewLayer(fresh), 1);
    ASSERT_NE(draw.GetCurrentLayer(), nullptr);
    EXPECT_EQ(draw.GetCurrentLayer()->GetName(), QStringLiteral("Graben"));
    // Lives on the stack on purpose: a refused layer must be neither kept nor deleted by the
    // drawing. The different case shows that the name comparison ignores it.
    KxLayer again(QStringLiteral("GRABEN"), 0);
    EXPECT_EQ(draw.AddNewLayer(&again), 0) << "the object stays the caller's";
}

// Seven elements go in. The polyline pass drops one, leaving six, and the pass over all types
// drops one of the two equal symbols, leaving five.
TEST_F(KxDrawBaseStoreTest, RemoveRedundantKeepsOneOfEqualLines)
{
    tagDRAWDESC* first = Line({{10, 0}, {20, 5}});
    draw.AddElement(Symbol(1), 0);
    draw.AddElement(first, 0);
    draw.AddElement(Line({{10, 0}, {20, 5}}), 0);
    draw.AddElement(Line({{30, 0}, {40, 5}}), 0);
    // The last y differs by 2e-4, twice the tolerance of 1e-4 used by the reference comparisons
    // below, so this line is not a duplicate of the one before it.
    draw.AddElement(Line({{30, 0}, {40, 5 + 2e-4}}), 0);
    // These symbols lie within 1e-4 of the first x of the polylines at 10. They are near
    // neighbours in sorted order, yet must not be affected by a pass over polylines.
    draw.AddElement(Symbol(10.00005), 0);
    draw.AddElement(Symbol(10.00005), 0);
    KxRecordingFeedback feedback;
    draw.RemoveRedundant(kDrawPolyline, &feedback);
    const std::vector<tagDRAWDESC*> left = Elements();
    ASSERT_EQ(left.size(), 6u) << "one of the equal polylines, both that differ by 2e-4, all symbols";
    EXPECT_EQ(left[1], first) << "the first in sorted order survives";
    EXPECT_EQ(draw.GetLastElement()->pPrev->nType, kDrawSymbol);
    ASSERT_FALSE(feedback.Texts().isEmpty());
    EXPECT_EQ(feedback.Texts().front(), QStringLiteral("..."));
    EXPECT_EQ(feedback.Percents().front(), 0.0);

    draw.RemoveRedundant(0, nullptr);
    EXPECT_EQ(Elements().size(), 5u) << "all types: the equal symbols too";
}

// All 600 symbols are equal, so every comparison against the first one marks another. Cancelling
// at the report after 500 comparisons leaves 600 - 500 = 100: marks made before the cancel are
// carried out, not dropped.
TEST_F(KxDrawBaseStoreTest, RemoveRedundantCancelledRemovesTheMarkedOnes)
{
    for (int i = 0; i < 600; ++i)
        draw.AddElement(Symbol(5.0), 0);
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(3); // text, 0 %, then the first report after 500 comparisons
    draw.RemoveRedundant(kDrawSymbol, &feedback);
    EXPECT_EQ(Elements().size(), 100u);
    ASSERT_EQ(feedback.Percents().size(), 2);
    // 600 * 301 equals 600 * (600 / 2 + 1), the estimated total of comparisons, so the report
    // after 500 of them shows about 0.277 percent.
    EXPECT_NEAR(feedback.Percents()[1], 500.0 / (600.0 * 301.0) * 100.0, 1e-12);
}

// The removal keeps exactly the elements that a plain stable sort by first coordinate with the windowed
// comparison keeps, on seeded random symbols and lines crowded on a few first coordinates (ties, near ties
// within and beyond the tolerance, equal records far apart in the list, elements marked beforehand).
TEST_F(KxDrawBaseStoreTest, RemoveRedundantMatchesStableSortReference)
{
    // A fixed seed repeats the same data on every run of a build, so a failing round number can be
    // reproduced.
    std::mt19937 random(33);
    for (int round = 0; round < 20; ++round) {
        // Needs no layer table, because the elements are appended with onCurrentLayer 0.
        KxDrawBase one;
        std::vector<tagDRAWDESC*> all;
        for (int i = 0; i < 300; ++i) {
            // Whole numbers 0 to 5 plus 0, 4e-5 or 8e-5. The three offsets span 8e-5, so all
            // elements around one whole number fall into one comparison window of 1e-4.
            const double x = static_cast<double>(random() % 6) + static_cast<double>(random() % 3) * 4e-5;
            tagDRAWDESC* e = random() % 2 ? Symbol(x) : Line({{x, 0.0}, {x + static_cast<double>(random() % 2), 1.0}});
            // Marked in advance as removed. Such an element must disappear in every round, even
            // when the pass is restricted to symbols, and it must not count as a partner for
            // others.
            if (random() % 50 == 0) e->nType = kDrawNone;
            all.push_back(e);
            one.AddElement(e, 0);
        }
        // The reference marks by the earlier algorithm; it only reads the records.
        std::vector<tagDRAWDESC*> sorted;
        // Odd rounds cover all types, even rounds symbols alone. The same parity chooses the
        // argument of RemoveRedundant below; the two conditions must change together.
        for (tagDRAWDESC* e : all)
            if (e->nType == kDrawSymbol || round % 2) sorted.push_back(e);
        // Stability decides who survives: among equal first coordinates the list order is kept, so
        // the earlier element is the one that stays.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const tagDRAWDESC* a, const tagDRAWDESC* b) { return Slots(a)[0] < Slots(b)[0]; });
        // Marks are kept outside the records. Setting nType here would change the input that
        // RemoveRedundant is about to process.
        std::set<const tagDRAWDESC*> gone;
        for (const tagDRAWDESC* e : all)
            if (e->nType == kDrawNone) gone.insert(e);
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (gone.count(sorted[i])) continue;
            for (std::size_t j = i + 1; j < sorted.size(); ++j) {
                // The list ascends by first coordinate, so once one element lies beyond the
                // window, all later ones do too.
                if (Slots(sorted[j])[0] > Slots(sorted[i])[0] + 1e-4) break;
                if (!gone.count(sorted[j]) && sorted[j]->nType == sorted[i]->nType &&
                    std::fabs(Slots(sorted[j])[0] - Slots(sorted[i])[0]) < 1e-4 &&
                    KxDrawBase::IsEqualElement(sorted[i], sorted[j], nullptr, 1e-4))
                    gone.insert(sorted[j]);
            }
        }
        // Gathered in list order, not sorted order, and before the removal, while all records can
        // still be read. The later comparison with left looks at addresses alone.
        std::vector<tagDRAWDESC*> expected;
        for (tagDRAWDESC* e : all)
            if (!gone.count(e)) expected.push_back(e);
        one.RemoveRedundant(round % 2 ? 0u : static_cast<unsigned>(kDrawSymbol), nullptr);
        std::vector<tagDRAWDESC*> left;
        for (tagDRAWDESC* e = one.GetElements(); e; e = e->pNext)
            left.push_back(e);
        EXPECT_EQ(left, expected) << "round " << round;
    }
}

// Elements crowded on a few first coordinates (on both sides of the search cells' borders) with second
// coordinates in near ties within and beyond the tolerance: the removal keeps exactly what the windowed
// comparison over the first coordinate alone keeps, and of a column of distinct points on one easting it keeps all.
TEST_F(KxDrawBaseStoreTest, RemoveRedundantFindsCandidatesThroughBothCoordinates)
{
    std::mt19937 random(71);
    // The second and third values straddle 4e-4 with 6e-5 between them, and the last two are 1e-6
    // apart at 8e-4. Both pairs are within the tolerance, so a search that looked into one cell
    // alone would miss partners across the border.
    const double eastings[] = {2.0, 4e-4 - 3e-5, 4e-4 + 3e-5, 8e-4 - 1e-6, 8e-4};
    // Chosen so that closeness is not transitive: 9.9e-5 is within 1e-4 of 0 but 1.39e-4 away from
    // -4e-5. Which elements remain therefore depends on the order of comparison, and the removal
    // has to reproduce that order exactly.
    const double offsets[] = {0.0, 4e-5, -4e-5, 9.9e-5, 1.2e-4, -2.5e-4};
    for (int round = 0; round < 20; ++round) {
        KxDrawBase one;
        std::vector<tagDRAWDESC*> all;
        for (int i = 0; i < 400; ++i) {
            const double x = eastings[random() % 5];
            const double y = static_cast<double>(random() % 4) + offsets[random() % 6];
            tagDRAWDESC* e = nullptr;
            if (random() % 3) {
                e = Symbol(x);
                Slots(e)[1] = y;
            } else {
                // The second vertex has y fixed at 1.0 and x either equal or 1 larger, so lines
                // with matching first points may still differ at their ends.
                e = Line({{x, y}, {x + static_cast<double>(random() % 2), 1.0}});
            }
            if (random() % 50 == 0) e->nType = kDrawNone;
            all.push_back(e);
            one.AddElement(e, 0);
        }
        std::vector<tagDRAWDESC*> sorted;
        for (tagDRAWDESC* e : all)
            if (e->nType == kDrawSymbol || round % 2) sorted.push_back(e);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const tagDRAWDESC* a, const tagDRAWDESC* b) { return Slots(a)[0] < Slots(b)[0]; });
        // Seeded with the elements marked beforehand, so that the loops below neither compare from
        // them nor against them.
        std::set<const tagDRAWDESC*> gone;
        for (const tagDRAWDESC* e : all)
            if (e->nType == kDrawNone) gone.insert(e);
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (gone.count(sorted[i])) continue;
            for (std::size_t j = i + 1; j < sorted.size(); ++j) {
                if (Slots(sorted[j])[0] > Slots(sorted[i])[0] + 1e-4) break;
                if (!gone.count(sorted[j]) && sorted[j]->nType == sorted[i]->nType &&
                    std::fabs(Slots(sorted[j])[0] - Slots(sorted[i])[0]) < 1e-4 &&
                    KxDrawBase::IsEqualElement(sorted[i], sorted[j], nullptr, 1e-4))
                    gone.insert(sorted[j]);
            }
        }
        std::vector<tagDRAWDESC*> expected;
        for (tagDRAWDESC* e : all)
            if (!gone.count(e)) expected.push_back(e);
        ASSERT_LT(expected.size(), all.size()) << "round " << round << ": the data hold duplicates";
        one.RemoveRedundant(round % 2 ? 0u : static_cast<unsigned>(kDrawSymbol), nullptr);
        std::vector<tagDRAWDESC*> left;
        for (tagDRAWDESC* e = one.GetElements(); e; e = e->pNext)
            left.push_back(e);
        EXPECT_EQ(left, expected) << "round " << round;
    }

    // The worst case for a search by x alone: all 3000 points share one window, which would mean
    // 3000 * 2999 / 2 = 4498500 pairs. The y step of 0.25 is far above the tolerance, so none of
    // them are duplicates.
    for (int i = 0; i < 3000; ++i) {
        tagDRAWDESC* e = Symbol(7.0);
        Slots(e)[1] = 0.25 * i;
        draw.AddElement(e, 0);
    }
    // Sits at (7, 0) like the symbol made for i = 0, raising the count to 3001 before the pass.
    draw.AddElement(Symbol(7.0), 0);
    draw.RemoveRedundant(0, nullptr);
    EXPECT_EQ(Elements().size(), 3000u) << "only the repeated symbol at (7, 0) goes";
}

TEST_F(KxDrawBaseStoreTest, CountsOfVisibleElements)
{
    draw.AddElement(Line({{0, 0}, {1, 1}}), 1);
    tagDRAWDESC* text = KxDrawBase::AllocElement(kDrawText, 0);
    KxDrawDesc::SetFontCode(text, 12);
    draw.AddElement(text, 1);
    draw.SetLayer(QStringLiteral("Aus"), 0);
    draw.AddElement(Line({{0, 0}, {2, 2}}), 1);
    draw.AddElement(Symbol(1), 1);
    // Hidden after its line and symbol are appended, so the layer is by then the one in the table,
    // and two of the four elements belong to a hidden layer.
    draw.GetCurrentLayer()->SetVisible(0);

    // Filled with 9 so that an entry left unwritten shows up; counts[3] has to become 0 although
    // no element belongs to it.
    std::int64_t counts[7] = {9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(draw.GetElementCount(counts, 1), 4);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[3], 0);
    EXPECT_EQ(draw.GetElementCount(counts, 0), 2);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(draw.GetElementCount(nullptr, 0), 2) << "without counts";

    std::map<QString, std::int64_t> keys;
    // With the third argument 1 the key is the layer name plus a resource part, with 0 it is the
    // layer name alone. The fourth argument admits hidden layers, which is why "Aus" appears in
    // the second call.
    EXPECT_EQ(draw.GetElementCount(kDrawPolyline, keys, 1, 0), 1);
    EXPECT_EQ(keys[QStringLiteral("LAYER0|VONLAYER")], 1);
    EXPECT_EQ(draw.GetElementCount(kDrawPolyline, keys, 0, 1), 2);
    EXPECT_EQ(keys[QStringLiteral("Aus")], 1);
    EXPECT_EQ(draw.GetElementCount(kDrawText, keys, 1, 0), 1);
    EXPECT_EQ(keys.begin()->first, QStringLiteral("LAYER0|12"));
    EXPECT_EQ(draw.HasTextWithAlign(11), 1);
    EXPECT_EQ(draw.HasTextWithAlign(22), 0);
}

// Several counts made in one pass: two layers of one name share a key, a layer without name stands as an empty key,
// counts per resource and repeated queries each fill their own keys, and what a map held before is gone.
TEST_F(KxDrawBaseStoreTest, CountsOfSeveralQueriesInOnePass)
{
    // These layers are locals outside the table. The two named "A" are distinct objects, so their
    // symbols can share one key only if grouping goes by name and not by pointer.
    KxLayer a1(QStringLiteral("A"), KxLayer::kPlain), a2(QStringLiteral("A"), KxLayer::kPlain);
    KxLayer hidden(QStringLiteral("B"), KxLayer::kPlain);
    hidden.SetVisible(0);
    const auto add = [this](tagDRAWDESC* e, KxLayer* layer) {
        draw.AddElement(e, 0);
        // Set after appending with onCurrentLayer 0, which leaves the layer of an element alone.
        e->pLayer = layer;
    };
    add(Symbol(1), &a1);
    add(Symbol(2), &a2);
    add(Symbol(3), &hidden);
    add(Line({{0, 0}, {1, 1}}), &a1);
    add(Line({{0, 0}, {2, 2}}), nullptr);
    tagDRAWDESC* text = KxDrawBase::AllocElement(kDrawText, 0);
    KxDrawDesc::SetFontCode(text, 12);
    add(text, &hidden);

    using Keys = std::map<QString, std::int64_t>;
    // Expected maps per setting of includeHidden. With 0 the key "B|12" vanishes with its hidden
    // layer, and so does the empty key: an element without a layer is counted only when hidden
    // ones are included.
    const struct
    {
        int includeHidden;
        Keys symbols, lines, textsPerFont;
    } cases[] = {
        {1, {{"A", 2}, {"B", 1}}, {{"", 1}, {"A", 1}}, {{"B|12", 1}}},
        {0, {{"A", 2}}, {{"A", 1}}, {}},
    };
    for (const auto& c : cases) {
        // The map slopes starts with a stale entry, and the drawing has no slope. It must end up
        // empty, which shows that a map is cleared even if its query matches nothing.
        Keys symbols, lines, texts, symbolsAgain, slopes{{"alt", 5}};
        // Each query carries the address of its own result map, so the maps must outlive the call.
        // Symbols are asked for twice to show that one element can feed several queries in the
        // same pass.
        const KxDrawBase::ElementCountQuery queries[] = {{unsigned(kDrawSymbol), 0, &symbols},
                                                         {unsigned(kDrawPolyline), 0, &lines},
                                                         {unsigned(kDrawText), 1, &texts},
                                                         {unsigned(kDrawSymbol), 0, &symbolsAgain},
                                                         {unsigned(kDrawSlope), 0, &slopes}};
        draw.GetElementCounts(queries, c.includeHidden);
        EXPECT_EQ(symbols, c.symbols) << "hidden " << c.includeHidden;
        EXPECT_EQ(symbolsAgain, c.symbols) << "hidden " << c.includeHidden;
        EXPECT_EQ(lines, c.lines) << "hidden " << c.includeHidden;
        EXPECT_EQ(texts, c.textsPerFont) << "hidden " << c.includeHidden;
        EXPECT_TRUE(slopes.empty()) << "hidden " << c.includeHidden;
        Keys one;
        EXPECT_EQ(draw.GetElementCount(kDrawPolyline, one, 0, c.includeHidden), std::int64_t(c.lines.size()));
        EXPECT_EQ(one, c.lines) << "a single count, hidden " << c.includeHidden;
    }
    // The local layers are destroyed when the test body ends, before the fixture's drawing.
    // Clearing the pointers keeps the elements from referring to dead layers during its teardown.
    for (tagDRAWDESC* e = draw.GetElements(); e; e = e->pNext)
        e->pLayer = nullptr;
}

// Builds three layers with priorities 5, 2, 5 and four symbols, then checks that each query
// reports distinct values rather than one per element.
TEST_F(KxDrawBaseStoreTest, PrioritiesUsedLayersAndSymbols)
{
    const char* names[] = {"P5", "P2", "P5b"};
    const int priorities[] = {5, 2, 5};
    for (int i = 0; i < 3; ++i) {
        draw.SetLayer(QString::fromLatin1(names[i]), 0);
        draw.AddElement(Symbol(i, i == 1 ? u"12|OA1|x" : u"13|OA2"), 1);
        // Follows the append because by then the pending layer has become the current layer of the
        // table, and that is the object the elements point to.
        draw.GetCurrentLayer()->SetPriority(priorities[i]);
    }
    draw.AddElement(Symbol(9, u"14|OA1"), 1);

    KxUIntArray sorted;
    KxDrawBase::GetPriorities(draw.GetElements(), &sorted, 1);
    ASSERT_EQ(sorted.GetCount(), 2);
    EXPECT_EQ(sorted.GetAt(0), 2u);
    EXPECT_EQ(sorted.GetAt(1), 5u);
    // Without sorting, the order is that of first appearance in the list: 5 from P5, then 2, and
    // the second 5 from P5b adds nothing.
    KxUIntArray unsorted;
    KxDrawBase::GetPriorities(draw.GetElements(), &unsorted, 0);
    ASSERT_EQ(unsorted.GetCount(), 2);
    EXPECT_EQ(unsorted.GetAt(0), 5u);
    EXPECT_EQ(unsorted.GetAt(1), 2u);

    KxIntArray used;
    EXPECT_EQ(draw.GetUsedLayers(&used), 3);
    // The code is the second field between the bars. "12|OA1|x" and "14|OA1" both give OA1 despite
    // different first fields and the extra third one, so four symbols yield two codes, in order of
    // first appearance.
    KxStringArray codes;
    EXPECT_EQ(draw.GetUsedSymbols(nullptr, &codes), 1) << "all symbols without a symbol table share null";
    ASSERT_EQ(codes.GetCount(), 2);
    EXPECT_EQ(codes.GetAt(0), QStringLiteral("OA2"));
    EXPECT_EQ(codes.GetAt(1), QStringLiteral("OA1"));
}

// Answers of a drawing that has been given nothing: number -1, no viewports, and an empty name
// turned into a single blank. Access by index throws when out of range, while the search for null
// reports -1.
TEST_F(KxDrawBaseStoreTest, NamesAndViewports)
{
    EXPECT_EQ(draw.GetNumber(), -1);
    draw.SetName(QString());
    EXPECT_EQ(draw.GetName(), QStringLiteral(" "));
    EXPECT_EQ(draw.GetPeepholeCount(), 0);
    EXPECT_THROW(draw.GetPeephole(0), kx::InvalidArgument);
    EXPECT_EQ(draw.GetPeepholeIndex(nullptr), -1);
}

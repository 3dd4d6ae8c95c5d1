// Point store: merging same-named points into a new store, merging a second store in by position,
// pairing points of two stores by name and attaching the points of a second store through a user slot.

#include "KxRecordingApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

namespace
{
// All bits set, which reads as -1 when cast to a signed index; slots 2, 3 and 4 hold it below
// where a point has no partner.
constexpr std::uint64_t kNoLink = ~std::uint64_t{0};

// One point as a table row. In validity, 3 marks a full position, 1 a provisional one and 4 a
// height; z counts only where the height bit is set.
struct Spec
{
    const char* name;
    std::uint32_t validity;
    double x, y, z;
};

// Position -1 appends, so a point's real index is its place in the list. The last argument, 1,
// turns off merging on add; without it, same-named points that agree would already be one before
// the tested call runs.
void Fill(KxPointArray& store, std::initializer_list<Spec> points)
{
    for (const Spec& p : points)
        store.AddPoint(QString::fromUtf8(p.name).toStdU16String().c_str(), p.validity, p.x, p.y, p.z, nullptr,
                       nullptr, -1, nullptr, 1);
}

/// "name validity x y z" of every point in storage order (z only with height).
QStringList Listing(const KxPointArray& store)
{
    QStringList lines;
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        tagPTITEM item;
        store.GetPoint(i, &item);
        QString line = QStringLiteral("%1 %2 %3 %4")
                           .arg(QString::fromUtf16(item.name).trimmed())
                           .arg(item.validity)
                           .arg(item.x, 0, 'f', 4)
                           .arg(item.y, 0, 'f', 4);
        // A point without a height gives four fields instead of five, so a height wrongly gained
        // or lost changes the line.
        if (item.validity & KxPointArray::kHeight)
            line += QStringLiteral(" %1").arg(item.z, 0, 'f', 4);
        lines << line;
    }
    return lines;
}

class KxPointArrayMatchTest : public ::testing::Test
{
protected:
    void SetUp() override { app.SetMainWnd(&mainWindow); }

    // Declared first, so it is constructed before the window and the stores and destroyed after
    // them.
    KxRecordingApp app;
    kxw::Wnd mainWindow;
    // The first argument is the block size: with 3, a store of four points already spans two
    // blocks.
    KxPointArray mine{3, 0};
    KxPointArray theirs{3, 0};
};
} // namespace

// ---- CopyAndMerge -----------------------------------------------------------------------------------------

TEST_F(KxPointArrayMatchTest, SameNamedPointsThatAgreeBecomeOneAtTheirMean)
{
    struct Case
    {
        const char* title;
        std::initializer_list<Spec> points;
        // Largest horizontal and height differences at which same-named points still merge; a
        // negative vt switches the height check off.
        double hz, vt;
        QStringList expected;
    };
    // In the first case 0 and 0.005 lie within 0.01 and give 0.0025, while 5 stays a point of its
    // own. In the third, 10.0 and 10.01 lie within 0.02 and give 10.005; the height-only point
    // adds its height but does not pull the position towards its 0, 0. In the last, 0x87 comes out
    // as 7.
    const Case cases[] = {
        {"two of three agree",
         {{"7", 3, 0, 0, 0}, {"7", 3, 0.005, 0, 0}, {"7", 3, 5, 0, 0}},
         0.01,
         0.02,
         {"7 3 0.0025 0.0000", "7 3 5.0000 0.0000"}},
        {"a provisional position takes the full one",
         {{"P", 1, 3512060.1, 5805930.6, 0}, {"P", 3, 3512060.1234, 5805930.5678, 0}},
         0.01,
         0.02,
         {"P 3 3512060.1234 5805930.5678"}},
        {"heights apart by more than vt stay apart",
         {{"H", 7, 1, 1, 10.0}, {"H", 7, 1, 1, 10.5}, {"H", 4, 0, 0, 10.01}},
         0.01,
         0.02,
         {"H 7 1.0000 1.0000 10.0050", "H 7 1.0000 1.0000 10.5000"}},
        {"a negative vt ignores heights",
         {{"H", 7, 1, 1, 10.0}, {"H", 7, 1, 1, 10.5}},
         0.01,
         -1.0,
         {"H 7 1.0000 1.0000 10.2500"}},
        {"other names and bits beyond position and height do not take part",
         {{"A", 0x87, 1, 1, 1}, {"B", 3, 1, 1, 0}},
         0.01,
         0.02,
         {"A 7 1.0000 1.0000 1.0000", "B 3 1.0000 1.0000"}},
    };
    for (const Case& c : cases) {
        KxPointArray source(3, 0);
        Fill(source, c.points);
        const std::unique_ptr<KxPointArray> merged = source.CopyAndMerge(c.hz, c.vt);
        ASSERT_NE(merged, nullptr) << c.title;
        EXPECT_EQ(Listing(*merged), c.expected) << c.title;
        // Checked on the source, not on the result: a bit left behind would stay in the validity
        // of the caller's own points.
        for (std::int64_t i = 0; i < source.GetCount(); ++i)
            EXPECT_EQ(source.GetValidity(i) & KxPointArray::kWorkMark, 0u) << c.title << ": working marks cleared";
    }
    KxPointArray empty(3, 0);
    // An empty store yields null rather than an empty copy, so a caller has to test the result
    // before using it.
    EXPECT_EQ(empty.CopyAndMerge(0.01, 0.02), nullptr);
}

// ---- MergeArray -------------------------------------------------------------------------------------------

TEST_F(KxPointArrayMatchTest, MergingByPositionCompletesMatchedPointsAndAddsTheOthers)
{
    Fill(mine, {{"1", 3, 100, 100, 0}, {"2", 7, 200, 200, 50}});
    Fill(theirs, {{"X", 0x87, 100.00001, 100, 12.0}, // at point 1 under another name
                  {"3", 7, 300, 300, 30},
                  {"H", 4, 0, 0, 9.0}, // height only, no match: not added
                  {"4", 1, 400, 400, 0}});
    theirs.SetUserData(0, 5, 2);

    // The result counts matched points, here only X on point 1, and not the two that were added.
    EXPECT_EQ(mine.MergeArray(&theirs, KxFeedback::Default(), 0, 100), 1);
    // 135 is 3 | 0x87: point 1 keeps its name and gains the height 12 and the extra bit, which
    // also puts it into the DTM subset checked next.
    EXPECT_EQ(Listing(mine), QStringList({"1 135 100.0000 100.0000 12.0000", "2 7 200.0000 200.0000 50.0000",
                                           "3 7 300.0000 300.0000 30.0000", "4 1 400.0000 400.0000"}));
    EXPECT_EQ(mine.DtmSubset().GetCount(), 1);
    EXPECT_EQ(mine.DtmSubset().GetRealIndex(0), 0);
    EXPECT_EQ(mine.GetUserData(0, 2), 5u) << "an empty slot takes the other point's value";
    // MergeArray leaves in slot 3 of the second store the real index each point has in the first:
    // X went to 0, "3" to 2 and "4" to 3, while H was not taken over.
    EXPECT_EQ(theirs.GetUserData(0, 3), 0u);
    EXPECT_EQ(theirs.GetUserData(1, 3), 2u);
    EXPECT_EQ(theirs.GetUserData(2, 3), kNoLink);
    EXPECT_EQ(theirs.GetUserData(3, 3), 3u);
    double lowest, highest;
    // Points 1, 2 and 3 have heights; point 4 does not count.
    EXPECT_EQ(mine.GetMinMaxHeight(&lowest, &highest), 3);
}

TEST_F(KxPointArrayMatchTest, LinksStayRightWhenFinishingTheLoadMergesAddedPoints)
{
    Fill(mine, {{"A", 3, 0, 0, 0}});
    // The two points named Q fall together when the load is finished; Z comes after them.
    Fill(theirs, {{"Q", 3, 50, 50, 0}, {"Q", 3, 50.00001, 50, 0}, {"Z", 3, 70, 70, 0}, {"B", 3, 0, 0, 0}});
    EXPECT_EQ(mine.MergeArray(&theirs, KxFeedback::Default(), 0, 100), 1);
    // A, one Q and Z remain. Z was appended behind both Q points at index 3 and moves to 2 when
    // they merge, so a link noted before the merge would point past the end.
    ASSERT_EQ(mine.GetCount(), 3);
    for (std::int64_t i = 0; i < theirs.GetCount(); ++i) {
        const std::int64_t link = static_cast<std::int64_t>(theirs.GetUserData(i, 3));
        // A missing link would be -1 here and must not reach GetPoint.
        ASSERT_GE(link, 0);
        // The linked coordinates start far away, so a GetPoint that writes nothing fails the
        // comparison.
        double x, y, z, xLinked = 1e100, yLinked = 1e100, zLinked;
        theirs.GetPoint(i, &x, &y, &z);
        mine.GetPoint(link, &xLinked, &yLinked, &zLinked);
        EXPECT_NEAR(x, xLinked, 1e-4) << "point " << i << " linked to " << link;
        EXPECT_NEAR(y, yLinked, 1e-4) << "point " << i << " linked to " << link;
    }
}

// ---- Pairing by name --------------------------------------------------------------------------------------

TEST_F(KxPointArrayMatchTest, ControlPointsPairSameNamesUsableForTheKind)
{
    Fill(mine, {{"1", 7, 0, 0, 1}, {"2", 3, 10, 0, 0}, {"3", 5, 20, 0, 3}, {"4", 7, 30, 0, 4}, {"9", 7, 0, 0, 0}});
    Fill(theirs, {{"1", 7, 1, 1, 1}, {"2", 7, 11, 1, 2}, {"3", 5, 21, 1, 3}, {"4", 3, 31, 1, 0}, {"5", 7, 0, 0, 0}});
    struct Case
    {
        unsigned kind;
        std::vector<std::int64_t> mineIndices;
    };
    // Kind 3 needs a full position on both sides, which drops "3" with its validity 5. Kind 4
    // needs a height on both sides, leaving "1" and "3". Kind 7 accepts either, so "2" pairs by
    // position alone. Kind 5 pairs nothing.
    const Case cases[] = {{3, {0, 1, 3}}, {4, {0, 2}}, {7, {0, 1, 2, 3}}, {5, {}}};
    for (const Case& c : cases) {
        KxIntArray a, b;
        // A leftover entry shows that the arrays are emptied first; if they were not, the counts
        // of a and b would differ.
        a.Add(99);
        EXPECT_EQ(mine.FindControlPoints(&theirs, &a, &b, c.kind), static_cast<std::int64_t>(c.mineIndices.size()))
            << "kind " << c.kind;
        ASSERT_EQ(a.GetCount(), b.GetCount());
        for (std::int64_t i = 0; i < a.GetCount(); ++i) {
            EXPECT_EQ(a.GetAt(i), c.mineIndices[static_cast<std::size_t>(i)]) << "kind " << c.kind;
            EXPECT_EQ(mine.GetName(a.GetAt(i)), theirs.GetName(b.GetAt(i)));
        }
    }
}

TEST_F(KxPointArrayMatchTest, OffsetIsTheMeanOverPairsWithFullPositions)
{
    Fill(mine, {{"1", 3, 10, 20, 0}, {"2", 3, 30, 40, 0}, {"3", 4, 0, 0, 5}});
    Fill(theirs, {{"1", 3, 9, 18, 0}, {"2", 3, 27, 36, 0}, {"3", 7, 0, 0, 5}});
    double meanX = 0, meanY = 0, offsetX = 0, offsetY = 0;
    // Means are taken over the second store, (9 + 27) / 2 = 18, and offsets are first minus
    // second, (1 + 3) / 2 = 2. Point 3 has no position in the first store and stays out.
    EXPECT_EQ(mine.DetectOffset(&theirs, &meanX, &meanY, &offsetX, &offsetY), 2);
    EXPECT_DOUBLE_EQ(meanX, 18.0);
    EXPECT_DOUBLE_EQ(meanY, 27.0);
    EXPECT_DOUBLE_EQ(offsetX, 2.0);
    EXPECT_DOUBLE_EQ(offsetY, 3.0);

    KxPointArray strangers(3, 0);
    Fill(strangers, {{"7", 3, 1, 1, 0}});
    // The variables still hold the results of the first call, so the zeros prove that they are
    // written even without a pair.
    EXPECT_EQ(mine.DetectOffset(&strangers, &meanX, &meanY, &offsetX, &offsetY), 0);
    EXPECT_EQ(meanX, 0.0);
    EXPECT_EQ(meanY, 0.0);
    EXPECT_EQ(offsetX, 0.0);
    EXPECT_EQ(offsetY, 0.0);
}

// ---- AttachPoints -----------------------------------------------------------------------------------------

TEST_F(KxPointArrayMatchTest, AttachingByNameReportsAmbiguousNamesOrTakesTheNearest)
{
    Fill(mine, {{"D", 3, 0, 0, 0}, {"D", 3, 10, 0, 0}, {"E", 3, 50, 0, 0}});
    Fill(theirs, {{"D", 3, 9, 0, 0}, {"F", 3, 50, 0, 0}});
    // The message names the point with its 16 stored characters.
    const QString kAmbiguous = QStringLiteral("Error 1 PtArray: Punkt %1 ist mehrdeutig und kann deshalb nicht "
                                              "eindeutig zugeordnet werden.")
                                   .arg(QString(15, u' ') + u'D');
    struct Case
    {
        int mode;
        std::int64_t attachedTo;
        int errors;
    };
    // Mode 0 takes the first D and logs the error; mode 1 takes the second silently, being 1 away
    // instead of 9. Both distances exceed the 0.01 passed, so it does not limit pairing by name.
    for (const Case& c : {Case{0, 0, 1}, Case{1, 1, 0}}) {
        app.Log().clear();
        EXPECT_EQ(mine.AttachPoints(&theirs, 4, c.mode, 0.01, 0.01, KxFeedback::Default(), 0, 100), 1);
        EXPECT_EQ(mine.GetUserData(c.attachedTo, 4), 0u) << "mode " << c.mode;
        // The store is reused, so in the second round this also shows that the link left by mode 0
        // was reset.
        EXPECT_EQ(mine.GetUserData(1 - c.attachedTo, 4), kNoLink) << "mode " << c.mode;
        EXPECT_EQ(mine.GetUserData(2, 4), kNoLink);
        // The first store's slot holds the partner's index, but this side holds 1 in both modes,
        // whichever D was chosen.
        EXPECT_EQ(theirs.GetUserData(0, 4), 1u);
        EXPECT_EQ(theirs.GetUserData(1, 4), kNoLink) << "F has no partner";
        EXPECT_EQ(app.Log().count(kAmbiguous), c.errors)
            << app.Log().join('\n').toStdString();
    }
}

TEST_F(KxPointArrayMatchTest, OfTwoCandidatesTheNearerEndsAttachedInEitherOrder)
{
    Fill(mine, {{"P", 7, 100, 100, 10}});
    struct Case
    {
        std::initializer_list<Spec> points;
        std::int64_t nearer;
    };
    const Case cases[] = {
        {{{"A", 7, 100.3, 100, 10}, {"B", 7, 100.1, 100, 10}}, 1},
        {{{"B", 7, 100.1, 100, 10}, {"A", 7, 100.3, 100, 10}}, 0},
    };
    for (const Case& c : cases) {
        KxPointArray other(3, 0);
        Fill(other, c.points);
        // Mode 2 pairs by position, as no names agree. Both candidates lie within 0.5, at 0.3 and
        // 0.1. When A comes first, B must displace it and A's slot must return to no link; the
        // result stays 1 because only the final pair counts.
        EXPECT_EQ(mine.AttachPoints(&other, 2, 2, 0.5, 0.5, KxFeedback::Default(), 0, 100), 1);
        EXPECT_EQ(mine.GetUserData(0, 2), static_cast<std::uint64_t>(c.nearer));
        EXPECT_EQ(other.GetUserData(c.nearer, 2), 1u);
        EXPECT_EQ(other.GetUserData(1 - c.nearer, 2), kNoLink);
    }
}

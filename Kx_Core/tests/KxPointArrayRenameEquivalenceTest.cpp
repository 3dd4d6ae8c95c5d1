// The point store's renaming in place (Replace with another name keeps the point at its real index and moves
// only its name-order entry) against the renaming it stands for: deleting the point and adding the item under
// the new name at the same real index without merging. Two stores take the same random sequences of renames,
// moves, deletions and insertions, one renaming through Replace, the other through DeletePoint and AddPoint;
// after every step both must hold the same points in storage order, the same name order, the same lookups by
// name, and Replace must answer the index.
//
// The names include numbers closer to each other than the numeric tolerance of the name comparison (1e-7),
// which their texts then order, and names equal under one rule but not under another.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace
{
const char16_t* const kRenameNames[] = {u"1",    u"1.0000002", u"1.00000015", u"1.000000090", u"2",   u"10",
                                        u"A1",   u"a1",        u"B",          u"Mueller",     u"",    u" 7",
                                        u"P 12", u"p 12",      u"100000",     u"99999"};
constexpr int kRenameNameCount = static_cast<int>(std::size(kRenameNames));

class KxPointArrayRenameEquivalenceTest : public ::testing::Test
{
protected:
    void SetUp() override { app.SetMainWnd(&mainWindow); }

    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }

    tagPTITEM RandomItem()
    {
        tagPTITEM item;
        const std::u16string name = kRenameNames[Pick(0, kRenameNameCount - 1)];
        std::copy(name.begin(), name.end(), item.name);
        item.x = 100.0 + Pick(0, 50);
        item.y = 200.0 + Pick(0, 50);
        item.z = Pick(0, 3);
        item.validity = Pick(0, 3) == 0 ? 0x83u : 0x7u;
        item.userSlots[0] = static_cast<std::uint64_t>(Pick(0, 2));
        item.userSlots[Pick(1, 5)] = static_cast<std::uint64_t>(Pick(0, 1) * 9);
        return item;
    }

    /// Fills both stores with the same points, one by one (each behind the points of its name).
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i) {
            const tagPTITEM item = RandomItem();
            const std::int64_t position = Pick(-1, static_cast<int>(renamed.GetCount()));
            renamed.AddPoint(&item, position, nullptr, 1);
            reference.AddPoint(&item, position, nullptr, 1);
        }
    }

    /// One random step on both stores; its description, with "differs" when the answers differ.
    std::string Step()
    {
        const std::int64_t count = renamed.GetCount();
        const int operation = Pick(0, 9);
        const std::int64_t index = count > 0 ? Pick(0, static_cast<int>(count) - 1) : -1;
        if (operation <= 5 && index >= 0) {
            tagPTITEM item = RandomItem();
            // Mostly a rename, else a move under the same name.
            if (operation == 5)
                renamed.GetName(index, item.name);
            const std::int64_t answer = renamed.Replace(index, &item, nullptr);
            return answer == RenameTheOldWay(index, item) ? "replace" : "replace differs";
        }
        if (operation <= 7 && index >= 0) {
            const int a = renamed.DeletePoint(index);
            const int b = reference.DeletePoint(index);
            return a == b ? "delete" : "delete differs";
        }
        const tagPTITEM item = RandomItem();
        const std::int64_t position = Pick(-1, static_cast<int>(count));
        const std::int64_t a = renamed.AddPoint(&item, position, nullptr, 1);
        const std::int64_t b = reference.AddPoint(&item, position, nullptr, 1);
        return a == b ? "add" : "add differs";
    }

    /// Replace on the reference, where a new name takes the point out and adds it again at its index.
    std::int64_t RenameTheOldWay(std::int64_t index, const tagPTITEM& item)
    {
        char16_t stored[17];
        char16_t adapted[16];
        reference.GetName(index, stored);
        KxPointArray::NormaliseName(item.name, adapted);
        if (KxPointArray::CompareName(stored, adapted, 16) == 0)
            return reference.Replace(index, &item, nullptr);
        reference.DeletePoint(index);
        return reference.AddPoint(&item, index, nullptr, 1);
    }

    ::testing::AssertionResult Agree()
    {
        if (renamed.GetCount() != reference.GetCount())
            return ::testing::AssertionFailure() << "count " << renamed.GetCount() << ", " << reference.GetCount();
        const std::int64_t count = renamed.GetCount();
        for (std::int64_t i = 0; i < count; ++i) {
            tagPTITEM a;
            tagPTITEM b;
            renamed.GetPoint(i, &a);
            reference.GetPoint(i, &b);
            if (!KxPointArray::IsEqual(&a, &b, 1, 0) || std::u16string_view(a.name) != std::u16string_view(b.name))
                return ::testing::AssertionFailure() << "real index " << i;
            for (int slot = 0; slot < 6; ++slot)
                if (renamed.GetUserData(i, slot) != reference.GetUserData(i, slot))
                    return ::testing::AssertionFailure() << "real index " << i << ", slot " << slot;
        }
        for (std::int64_t k = 0; k < count; ++k)
            if (renamed.GetRealIndex(static_cast<std::uint64_t>(k), 0) !=
                reference.GetRealIndex(static_cast<std::uint64_t>(k), 0))
                return ::testing::AssertionFailure() << "sort position " << k;
        for (const char16_t* name : kRenameNames) {
            std::int64_t a[2] = {-7, -7};
            std::int64_t b[2] = {-7, -7};
            if (renamed.GetIndex(name) != reference.GetIndex(name) ||
                renamed.GetIndex(name, a) != reference.GetIndex(name, b) || a[0] != b[0] || a[1] != b[1])
                return ::testing::AssertionFailure()
                       << "lookup of \"" << QString::fromUtf16(name).toStdString() << "\"";
        }
        std::int64_t heights[3];
        std::int64_t referenceHeights[3];
        renamed.GetCount(heights);
        reference.GetCount(referenceHeights);
        if (!std::equal(heights, heights + 3, referenceHeights) ||
            renamed.DtmSubset().GetCount() != reference.DtmSubset().GetCount())
            return ::testing::AssertionFailure() << "counts of the kinds of points";
        return ::testing::AssertionSuccess();
    }

    void Run(int points, int steps)
    {
        Fill(points);
        ASSERT_TRUE(Agree()) << "after filling";
        Steps(steps);
    }

    void Steps(int steps)
    {
        for (int step = 0; step < steps; ++step) {
            const std::string what = Step();
            ASSERT_EQ(what.find("differs"), std::string::npos) << "step " << step << ": " << what;
            ASSERT_TRUE(Agree()) << "after step " << step << " (" << what << ")";
        }
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    std::mt19937 random{2024};
    KxPointArray renamed{1000, 0};
    KxPointArray reference{1000, 0};
};
} // namespace

TEST_F(KxPointArrayRenameEquivalenceTest, RandomRenamesMovesDeletionsAndInsertions)
{
    Run(300, 1500);
}

TEST_F(KxPointArrayRenameEquivalenceTest, RandomStepsWithoutCaseAndNumbersAsTexts)
{
    // A1 and a1 are one name, and numbers compare as texts.
    app.SetSetting(1, KxCoreApp::kNoCase);
    app.SetSetting(1, KxCoreApp::kCompAlpha);
    Run(300, 1500);
}

TEST_F(KxPointArrayRenameEquivalenceTest, RenameAfterTheNameSettingsChanged)
{
    // The order is sorted again under the new rule before the entry moves.
    Fill(200);
    app.SetSetting(1, KxCoreApp::kNoCase);
    Steps(300);
}

TEST_F(KxPointArrayRenameEquivalenceTest, RenameWhileTheNameOrderIsBeingLoaded)
{
    // Before FinishFastLoad the loaded points stand in the name order unsorted: both ways find the entry by a
    // scan and put it where the binary search over the unsorted order leads.
    Fill(50);
    renamed.InitFastLoad();
    reference.InitFastLoad();
    for (int i = 0; i < 20; ++i) {
        const tagPTITEM item = RandomItem();
        renamed.AddPoint(item.name, item.x, item.y, item.z, item.validity, nullptr, item.userSlots);
        reference.AddPoint(item.name, item.x, item.y, item.z, item.validity, nullptr, item.userSlots);
    }
    for (const std::int64_t index : {0, 10, 49}) {
        tagPTITEM item = RandomItem();
        const std::u16string_view name = u"renamed";
        std::fill(item.name, item.name + 17, u'\0');
        std::copy(name.begin(), name.end(), item.name);
        ASSERT_EQ(renamed.Replace(index, &item, nullptr), RenameTheOldWay(index, item));
    }
    renamed.FinishFastLoad(KxFeedback::Silent());
    reference.FinishFastLoad(KxFeedback::Silent());
    ASSERT_TRUE(Agree());
}

TEST_F(KxPointArrayRenameEquivalenceTest, RenameToTheFirstAndTheLastPlaceOfTheNameOrder)
{
    // The entry travels the whole order in both directions, and into the run of an existing name.
    Fill(100);
    const char16_t* targets[] = {u"", u"zzzz", u"1", u"Mueller", u"", u"zzzz"};
    for (const char16_t* target : targets) {
        for (const std::int64_t index : {std::int64_t{0}, renamed.GetCount() / 2, renamed.GetCount() - 1}) {
            tagPTITEM item = RandomItem();
            std::fill(item.name, item.name + 17, u'\0');
            std::copy(target, target + std::char_traits<char16_t>::length(target), item.name);
            ASSERT_EQ(renamed.Replace(index, &item, nullptr), RenameTheOldWay(index, item));
            ASSERT_TRUE(Agree()) << "renamed " << index;
        }
    }
}

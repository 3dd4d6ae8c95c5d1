// The point store against a plain model: random sequences of adding (appended, at a position, merging
// or not), deleting one or several points, replacing and fast loading, checked after every step for
// the points in storage order (real indices), the name order and the lookup by name. With the slot operations the
// user slots are also written one by one, for all points and moved from slot to slot.
//
// The model keeps the points in a std::vector in storage order and the name order as its own list:
// a rebuild is a std::stable_sort of the real indices by the suite's name comparison; a point added
// one by one goes behind all points of its name, a deleted one leaves the list. Coordinates lie on a
// 1 m grid, so positions are either equal or far outside the tolerances.

#include "KxPairwiseMerge.h"

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <random>

using kxtest::RefPoint;

namespace
{
const char16_t* const kNames[] = {u"1", u"2", u"10", u"A1", u"a1", u"B", u"", u"Mueller"};
const std::uint32_t kValidities[] = {0x1, 0x3, 0x4, 0x5, 0x7, 0x83, 0x104};

std::u16string Adapted(const char16_t* name)
{
    char16_t adapted[16];
    KxPointArray::NormaliseName(name, adapted);
    return std::u16string(adapted, 16);
}

int CompareNames(const std::u16string& a, const std::u16string& b)
{
    return KxPointArray::CompareName(a.c_str(), b.c_str(), 16);
}

class Model
{
public:
    Model(double positionTolerance, double heightTolerance)
        : m_positionTolerance(positionTolerance), m_heightTolerance(heightTolerance)
    {}

    const std::vector<RefPoint>& Points() const { return m_points; }
    const std::vector<std::size_t>& NameOrder() const { return m_nameOrder; }

    /// AddPoint(name, validity, x, y, z, info, userSlots, position, mode, noMerge) of the store.
    std::int64_t Add(const RefPoint& p, std::int64_t position, bool noMerge)
    {
        const auto [first, last] = Run(p.name);
        if (!noMerge)
            for (std::size_t k = last; k > first; --k)
                if (MergeInto(m_points[m_nameOrder[k - 1]], p))
                    return static_cast<std::int64_t>(m_nameOrder[k - 1]);
        const std::size_t realIndex = position < 0 || position >= static_cast<std::int64_t>(m_points.size())
                                          ? m_points.size()
                                          : static_cast<std::size_t>(position);
        m_points.insert(m_points.begin() + realIndex, p);
        for (std::size_t& entry : m_nameOrder)
            entry += entry >= realIndex ? 1 : 0;
        m_nameOrder.insert(m_nameOrder.begin() + last, realIndex);
        return static_cast<std::int64_t>(realIndex);
    }

    void Delete(std::size_t index)
    {
        m_points.erase(m_points.begin() + index);
        std::erase(m_nameOrder, index);
        for (std::size_t& entry : m_nameOrder)
            entry -= entry > index ? 1 : 0;
    }

    /// DeletePoints: marked points go, the rest keeps its order, the name order is rebuilt.
    void DeleteMarked(const std::vector<bool>& marked)
    {
        std::vector<RefPoint> kept;
        for (std::size_t i = 0; i < m_points.size(); ++i)
            if (!marked[i])
                kept.push_back(m_points[i]);
        m_points = kept;
        SortNames();
    }

    std::int64_t Replace(std::size_t index, const RefPoint& p)
    {
        if (CompareNames(m_points[index].name, p.name) != 0) {
            Delete(index);
            return Add(p, static_cast<std::int64_t>(index), true);
        }
        m_points[index] = p;
        return static_cast<std::int64_t>(index);
    }

    /// InitFastLoad, appended points, FinishFastLoad with the merge of equal names.
    void FastLoad(const std::vector<RefPoint>& appended)
    {
        m_points.insert(m_points.end(), appended.begin(), appended.end());
        kxtest::RefMergeEqualNames(m_points, m_positionTolerance * 0.5, m_heightTolerance * 0.5);
        SortNames();
    }

    void SetSlot(std::size_t index, int slot, std::uint64_t value) { m_points[index].userSlots[slot] = value; }
    void SetSlotOfAll(int slot, std::uint64_t value)
    {
        for (RefPoint& p : m_points)
            p.userSlots[slot] = value;
    }
    /// MoveUserSlot: the number of points whose slot `from` was not 0.
    std::int64_t MoveSlot(int from, int to)
    {
        std::int64_t moved = 0;
        for (RefPoint& p : m_points) {
            const std::uint64_t value = p.userSlots[from];
            moved += value != 0 ? 1 : 0;
            p.userSlots[to] = value;
            p.userSlots[from] = 0;
        }
        return moved;
    }

    /// Sort positions [first, last) of the name's run, or the empty range where it would stand.
    std::pair<std::size_t, std::size_t> Run(const std::u16string& name) const
    {
        const auto less = [&](std::size_t index, const std::u16string& n) {
            return CompareNames(m_points[index].name, n) < 0;
        };
        const auto greater = [&](const std::u16string& n, std::size_t index) {
            return CompareNames(n, m_points[index].name) < 0;
        };
        const auto first = std::lower_bound(m_nameOrder.begin(), m_nameOrder.end(), name, less);
        const auto last = std::upper_bound(first, m_nameOrder.end(), name, greater);
        return {static_cast<std::size_t>(first - m_nameOrder.begin()),
                static_cast<std::size_t>(last - m_nameOrder.begin())};
    }

private:
    void SortNames() { m_nameOrder = kxtest::RefNameOrder(m_points); }

    /// The merge into one stored point of the same name when the positions do not contradict.
    bool MergeInto(RefPoint& stored, const RefPoint& p) const
    {
        if (!KxPointArray::IsEqualPos(stored.x, stored.y, stored.z, stored.validity, p.x, p.y, p.z, p.validity))
            return false;
        const bool storedFull = kxtest::RefFull(stored);
        if (!storedFull && (kxtest::RefFull(p) || std::fabs(p.x) + std::fabs(p.y) > m_positionTolerance * 0.1)) {
            stored.x = p.x;
            stored.y = p.y;
        }
        if (!kxtest::RefHeight(stored))
            stored.z = p.z;
        if (storedFull || kxtest::RefFull(p))
            stored.validity |= 0x3;
        stored.validity |= p.validity & (0x4 | 0x80 | 0x100);
        for (int i = 0; i < 6; ++i)
            if (stored.userSlots[i] == 0)
                stored.userSlots[i] = p.userSlots[i];
        return true;
    }

    double m_positionTolerance;
    double m_heightTolerance;
    std::vector<RefPoint> m_points;
    std::vector<std::size_t> m_nameOrder;
};

class KxPointArrayModelTest : public ::testing::Test
{
protected:
    void SetUp() override { app.SetMainWnd(&mainWindow); }

    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }

    RefPoint RandomPoint()
    {
        RefPoint p;
        p.name = Adapted(kNames[Pick(0, 7)]);
        p.validity = kValidities[Pick(0, 6)];
        const bool atOrigin = Pick(0, 5) == 0;
        p.x = atOrigin ? 0.0 : 100.0 + Pick(0, 3);
        p.y = atOrigin ? 0.0 : 200.0 + Pick(0, 2);
        p.z = Pick(0, 2);
        p.userSlots[0] = Pick(0, 3);
        p.userSlots[2] = Pick(0, 1) * 5;
        if (slotOperations)
            for (int slot = 1; slot < 6; ++slot)
                p.userSlots[slot] = SlotValue();
        // The record forms carry no user slots.
        if (recordForms)
            std::fill(p.userSlots, p.userSlots + 6, 0);
        return p;
    }

    /// The point as a reader hands it out; the name without its leading blanks, as read from a file.
    static KxCoorRecord Record(const RefPoint& p)
    {
        KxCoorRecord record;
        const std::u16string name = QString::fromStdU16String(p.name).trimmed().toStdU16String();
        std::copy(name.begin(), name.end(), record.name);
        record.validity = p.validity;
        record.x = p.x;
        record.y = p.y;
        record.z = p.z;
        return record;
    }

    static tagPTITEM Item(const RefPoint& p)
    {
        tagPTITEM item;
        std::copy(p.name.begin(), p.name.end(), item.name);
        item.x = p.x;
        item.y = p.y;
        item.z = p.z;
        item.validity = p.validity;
        std::copy(p.userSlots, p.userSlots + 6, item.userSlots);
        return item;
    }

    std::int64_t AnyIndex(const Model& model) { return Pick(-1, static_cast<int>(model.Points().size())); }
    /// Mostly 0, else a small value or one with the high bit set.
    std::uint64_t SlotValue()
    {
        const int kind = Pick(0, 5);
        return kind <= 3 ? 0 : kind == 4 ? static_cast<std::uint64_t>(Pick(1, 3)) : 0x8000000000000001ull;
    }

    /// One random operation on both; a description of it for the failure message.
    std::string Step(KxPointArray& store, Model& model);
    /// One random write of user slots on both.
    std::string SlotStep(KxPointArray& store, Model& model);
    ::testing::AssertionResult Agree(KxPointArray& store, const Model& model);
    void Run(int steps, std::int64_t blockSize);

    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    std::mt19937 random{1987};
    /// Adding and fast loading through the record forms instead of the pointer forms.
    bool recordForms = false;
    /// Every user slot in the points added, and steps that write user slots.
    bool slotOperations = false;
};

std::string KxPointArrayModelTest::SlotStep(KxPointArray& store, Model& model)
{
    const std::int64_t count = static_cast<std::int64_t>(model.Points().size());
    const int operation = Pick(0, 4);
    const int slot = Pick(0, 5);
    if (operation <= 2) {
        const std::int64_t index = AnyIndex(model);
        const std::uint64_t value = SlotValue();
        store.SetUserData(index, value, slot);
        if (index >= 0 && index < count)
            model.SetSlot(static_cast<std::size_t>(index), slot, value);
        return "set slot";
    }
    if (operation == 3) {
        const std::uint64_t value = SlotValue();
        store.SetUserSlot(value, slot);
        model.SetSlotOfAll(slot, value);
        return "set slot of all";
    }
    const int to = Pick(0, 5);
    const std::int64_t result = store.MoveUserSlot(slot, to);
    const std::int64_t expected = model.MoveSlot(slot, to);
    return result == expected ? "move slot" : "move slot returned " + std::to_string(result);
}

std::string KxPointArrayModelTest::Step(KxPointArray& store, Model& model)
{
    const std::int64_t count = static_cast<std::int64_t>(model.Points().size());
    if (slotOperations && Pick(0, 3) == 0)
        return SlotStep(store, model);
    const int operation = Pick(0, count > 60 ? 9 : 6);
    if (operation <= 2) {
        const RefPoint p = RandomPoint();
        const std::int64_t position = operation == 0 ? -1 : Pick(0, static_cast<int>(count));
        const bool noMerge = Pick(0, 2) == 0;
        const std::int64_t result =
            recordForms ? store.AddPoint(Record(p), position, nullptr, noMerge ? 1 : 0)
                        : store.AddPoint(p.name.c_str(), p.validity, p.x, p.y, p.z, nullptr, p.userSlots, position,
                                         nullptr, noMerge ? 1 : 0);
        const std::int64_t expected = model.Add(p, position, noMerge);
        return result == expected ? "add" : "add returned " + std::to_string(result);
    }
    if (operation == 3) {
        const RefPoint p = RandomPoint();
        const std::int64_t index = AnyIndex(model);
        const tagPTITEM item = Item(p);
        const std::int64_t result = store.Replace(index, &item, nullptr);
        const bool inside = index >= 0 && index < count;
        const std::int64_t expected = inside ? model.Replace(static_cast<std::size_t>(index), p) : -1;
        return result == expected ? "replace" : "replace returned " + std::to_string(result);
    }
    if (operation == 4) {
        std::vector<RefPoint> appended;
        for (int i = Pick(1, 12); i > 0; --i)
            appended.push_back(RandomPoint());
        store.InitFastLoad();
        for (const RefPoint& p : appended) {
            if (recordForms)
                store.AddPoint(Record(p));
            else
                store.AddPoint(p.name.c_str(), p.x, p.y, p.z, p.validity, nullptr, p.userSlots);
        }
        store.FinishFastLoad(KxFeedback::Default());
        model.FastLoad(appended);
        return "fast load";
    }
    if (operation == 5 || operation == 7) {
        const std::int64_t index = AnyIndex(model);
        const bool inside = index >= 0 && index < count;
        const int result = store.DeletePoint(index);
        if (inside)
            model.Delete(static_cast<std::size_t>(index));
        return result == (inside ? 1 : 0) ? "delete one" : "delete one returned " + std::to_string(result);
    }
    std::vector<bool> marked(static_cast<std::size_t>(count), false);
    if (operation <= 8) {
        std::vector<std::int64_t> indices;
        for (int i = Pick(1, 4); i > 0; --i)
            indices.push_back(AnyIndex(model));
        for (std::int64_t index : indices)
            if (index >= 0 && index < count)
                marked[static_cast<std::size_t>(index)] = true;
        store.DeletePoints(indices.data(), static_cast<std::int64_t>(indices.size()));
        model.DeleteMarked(marked);
        return "delete several";
    }
    const std::uint64_t value = Pick(1, 3);
    for (std::size_t i = 0; i < marked.size(); ++i)
        marked[i] = model.Points()[i].userSlots[0] == value;
    const std::int64_t result = store.DeletePoints(value, 0);
    model.DeleteMarked(marked);
    const auto expected = std::count(marked.begin(), marked.end(), true);
    return result == expected ? "delete by slot" : "delete by slot returned " + std::to_string(result);
}

::testing::AssertionResult KxPointArrayModelTest::Agree(KxPointArray& store, const Model& model)
{
    const std::vector<RefPoint>& points = model.Points();
    if (store.GetCount() != static_cast<std::int64_t>(points.size()))
        return ::testing::AssertionFailure() << "count " << store.GetCount() << ", model " << points.size();
    for (std::size_t i = 0; i < points.size(); ++i) {
        tagPTITEM item;
        store.GetPoint(static_cast<std::int64_t>(i), &item);
        const RefPoint& p = points[i];
        const double z = kxtest::RefHeight(p) ? p.z : 0.0;
        bool slotsAgree = std::equal(p.userSlots, p.userSlots + 6, item.userSlots);
        for (int slot = 0; slot < 6; ++slot)
            slotsAgree = slotsAgree && store.GetUserData(static_cast<std::int64_t>(i), slot) == p.userSlots[slot];
        if (std::u16string(item.name, 16) != p.name || item.validity != p.validity || item.x != p.x || item.y != p.y ||
            item.z != z || !slotsAgree)
            return ::testing::AssertionFailure()
                   << "real index " << i << ": " << QString::fromUtf16(item.name).trimmed().toStdString()
                   << " validity " << item.validity << ", model "
                   << QString::fromStdU16String(p.name).trimmed().toStdString() << " validity " << p.validity;
    }
    for (std::size_t k = 0; k < points.size(); ++k)
        if (store.GetRealIndex(k, 0) != static_cast<std::int64_t>(model.NameOrder()[k]))
            return ::testing::AssertionFailure() << "sort position " << k << " holds " << store.GetRealIndex(k, 0)
                                                 << ", model " << model.NameOrder()[k];
    for (const char16_t* name : kNames) {
        const auto [first, last] = model.Run(Adapted(name));
        std::int64_t range[2] = {-7, -7};
        const std::int64_t expectedLast = first < last ? static_cast<std::int64_t>(model.NameOrder()[last - 1]) : -1;
        const std::int64_t expectedFirst = first < last ? static_cast<std::int64_t>(model.NameOrder()[first]) : -1;
        if (store.GetIndex(name) != expectedLast || store.GetIndex(name, range) != expectedFirst)
            return ::testing::AssertionFailure() << "GetIndex of \"" << QString::fromUtf16(name).toStdString() << "\"";
        if (first < last &&
            (range[0] != static_cast<std::int64_t>(first) || range[1] != static_cast<std::int64_t>(last - 1)))
            return ::testing::AssertionFailure()
                   << "range of \"" << QString::fromUtf16(name).toStdString() << "\": " << range[0] << ".." << range[1]
                   << ", model " << first << ".." << last - 1;
    }
    return ::testing::AssertionSuccess();
}

void KxPointArrayModelTest::Run(int steps, std::int64_t blockSize)
{
    KxPointArray store(blockSize, 0);
    Model model(app.GetTolerance(0, 0), app.GetTolerance(1, 0));
    for (int step = 0; step < steps; ++step) {
        const std::string what = Step(store, model);
        ASSERT_EQ(what.find("returned"), std::string::npos) << "step " << step << ": " << what;
        ASSERT_TRUE(Agree(store, model)) << "after step " << step << " (" << what << ")";
    }
}
} // namespace

TEST_F(KxPointArrayModelTest, RandomSequencesWithDefaultNameSettings)
{
    Run(2500, 1000);
}

TEST_F(KxPointArrayModelTest, RandomSequencesWithoutCaseAndNumbersFirst)
{
    // A1 and a1 become one name with two spellings; numbers compare as texts.
    app.SetSetting(1, KxCoreApp::kNoCase);
    app.SetSetting(1, KxCoreApp::kCompAlpha);
    Run(2500, 1000);
}

TEST_F(KxPointArrayModelTest, RandomSequencesInBlocksOfFive)
{
    // Small blocks: insertions shift points across blocks, deletions leave thin or empty blocks that
    // the compression repacks.
    Run(2500, 5);
}

TEST_F(KxPointArrayModelTest, RandomSequencesWritingEveryUserSlot)
{
    // Slot 0 and the other slots are kept apart; points get the others when one is first set, and keep them
    // through insertions across blocks, merges, replacements and deletions.
    slotOperations = true;
    Run(2500, 5);
    Run(1500, 1000);
}

TEST_F(KxPointArrayModelTest, RandomSequencesThroughTheRecordForms)
{
    // Small blocks as above: appends behind blocks thinned by deletions must get the count as real index.
    recordForms = true;
    Run(2500, 5);
    Run(1500, 1000);
}

TEST_F(KxPointArrayModelTest, CompressAfterASingleDeleteEmptiedABlockInTheMiddle)
{
    // Blocks A B | C D | E. Deleting C and D one by one leaves the middle block empty until the next
    // compression; reading E in between builds the place table, and the compression of the fast load
    // then unlinks the empty block. E must still be found (the store used to read past its blocks).
    KxPointArray store(2, 0);
    for (const char16_t* name : {u"A", u"B", u"C", u"D", u"E"})
        store.AddPoint(name, 3, 1.0, 2.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    store.DeletePoint(2);
    store.DeletePoint(2);
    ASSERT_EQ(store.GetName(2).trimmed(), "E");
    store.InitFastLoad();
    ASSERT_EQ(store.GetCount(), 3);
    EXPECT_EQ(store.GetName(2).trimmed(), "E");
    EXPECT_EQ(store.GetIndex(u"E"), 2);
    EXPECT_EQ(store.GetName(store.GetRealIndex(2, 0)).trimmed(), "E");
}

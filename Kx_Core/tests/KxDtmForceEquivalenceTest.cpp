// Forcing long segments into random nets gives the same line tables and the same undo records (types, row
// positions and values) as the forcing before its pair loops visited only the joined pairs, its ears were judged
// once and its two stages shifted the table once: the hashes below were recorded with that forcing, which applied
// the swaps of stage 1 to the table before stage 2 looked for the crossing lines again and judged every ear at
// every cut. The segments join points far apart, so that stage 1 swaps many diagonals and mostly leaves the rest
// to stage 2; undoing everything gives the net back.

#include "KxTestDtm.h"

#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
void ForceHashValue(std::uint64_t& hash, std::uint64_t value)
{
    hash ^= value;
    hash *= 1099511628211ull;
}

std::uint64_t ForceTableHash(KxTestDtm& model)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::uint64_t hash = 1469598103934665603ull;
    for (std::int64_t k = 0; k < 5 * count; ++k)
        ForceHashValue(hash, static_cast<std::uint64_t>(table[k]));
    return hash ^ static_cast<std::uint64_t>(count);
}

// Replays the records as KxTestDtmUndo does and hashes each one (type, direction, row position and values) on the
// way, last record first.
class ForceHashingUndo : public KxUndoMemory
{
public:
    explicit ForceHashingUndo(KxTestDtm* model) : KxUndoMemory(0), m_model(model) {}
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback*) override
    {
        const auto* data = static_cast<const std::int64_t*>(record->pData);
        std::uint64_t values = 0;
        if (record->nType == KxDtmCore::kUndoSwap)
            values = 8;
        else if (record->nType == KxDtmCore::kUndoLine)
            values = 5;
        else if (record->nType == KxDtmCore::kUndoLineInfo)
            values = 2 * record->nPos;
        ForceHashValue(hash, record->nType);
        ForceHashValue(hash, static_cast<std::uint64_t>(record->nBefore));
        ForceHashValue(hash, record->nPos);
        for (std::uint64_t k = 0; k < values; ++k)
            ForceHashValue(hash, static_cast<std::uint64_t>(data[k]));
        ++records;
        m_model->Undo(*record);
        return -1;
    }
    std::uint64_t hash = 1469598103934665603ull;
    int records = 0;

private:
    KxTestDtm* m_model;
};

struct ForceEquivalenceCase
{
    int points;
    int segments;
    unsigned seed;
    std::uint64_t forcedTable;
    std::uint64_t undoRecords;
};

class KxDtmForceEquivalenceTest : public ::testing::TestWithParam<ForceEquivalenceCase>
{
};
} // namespace

TEST_P(KxDtmForceEquivalenceTest, LongSegmentsGiveTheTablesAndRecordsOfBefore)
{
    const ForceEquivalenceCase& c = GetParam();
    std::mt19937_64 random(c.seed);
    std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
    KxPointArray store(1000, 0);
    store.DtmSubset().SetRound(1);
    store.InitFastLoad();
    for (int k = 0; k < c.points; ++k) {
        const std::u16string name = QString::number(k + 1).toStdU16String();
        const double x = coordinate(random);
        store.AddPoint(name.c_str(), x, coordinate(random), 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Silent());
    KxTestDtm model(&store);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Silent(), 0.0, 0), 1);
    const std::uint64_t built = ForceTableHash(model);

    ForceHashingUndo undo(&model);
    undo.StartGroup(1, 1);
    std::uniform_int_distribution<std::int64_t> point(1, store.DtmSubset().GetCount());
    int forced = 0;
    for (int k = 0; k < c.segments; ++k) {
        const std::int64_t a = point(random), b = point(random);
        if (a == b || model.GetPoint(a - 1).DistTo(model.GetPoint(b - 1)) < 300.0)
            continue;
        ASSERT_EQ(model.TriangulateLine(a, b, &undo, 0, nullptr, KxFeedback::Silent()), 1) << a << "-" << b;
        forced += model.GetLineIndex(a, b) != 0;
    }
    undo.CloseGroup();
    EXPECT_GT(forced, c.segments / 3);
    EXPECT_EQ(ForceTableHash(model), c.forcedTable) << std::hex << "0x" << ForceTableHash(model);
    undo.Undo();
    EXPECT_GT(undo.records, 20 * forced);
    EXPECT_EQ(undo.hash, c.undoRecords) << std::hex << "0x" << undo.hash;
    EXPECT_EQ(ForceTableHash(model), built);
}

INSTANTIATE_TEST_SUITE_P(Sets, KxDtmForceEquivalenceTest,
                         ::testing::Values(
                             ForceEquivalenceCase{500, 40, 11, 0xf4d009bdd9cc4c77ull, 0x3164ffa61701e24full},
                             ForceEquivalenceCase{3000, 60, 12, 0x63c77647957af016ull, 0xafb4f42181acab3full},
                             ForceEquivalenceCase{20000, 40, 13, 0x0e1a02bcc42609c3ull, 0x9e43ac1f8cdf0e57ull}));

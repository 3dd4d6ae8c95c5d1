// Point store: lookups by name and the orders by name, x, y and z on seeded random stores with awkward
// names, checked against plain references built in the test from the public name comparison (a linear
// scan for lookups, std::stable_sort over the storage order for the orders), under every name rule.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
using StoredNameIndex = std::u16string; // 16 characters as stored

/// Awkward names: numbers with leading zeros, blanks, decimal point or comma, names that are equal or
/// nearly equal under some rule (case, umlaut against its expansion, "_" against a blank), long names.
std::u16string RandomNameIndexName(std::mt19937& random)
{
    static const char* const kTexts[] = {"Müller", "MUELLER", "müller", "Mueller", "Straße", "STRASSE", "A_1",
                                         "A 1",    "a1",      "A1",     "Ä1",      "AE1",    "ÖL",      "oel",
                                         "P",      "p",       "NN",     "x y",     "Z",      "zz"};
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    const int number = std::uniform_int_distribution<int>(0, 3000)(random);
    std::string text;
    switch (kind) {
    case 0:
    case 1:
    case 2:
        text = std::to_string(number);
        break;
    case 3:
        text = "000" + std::to_string(number); // the same value as the plain number, another text
        break;
    case 4:
        text = "  " + std::to_string(number % 50);
        break;
    case 5:
        text = std::to_string(number % 40) + (number % 2 ? ".5" : ",5");
        break;
    case 6:
        text = kTexts[number % std::size(kTexts)];
        break;
    case 7:
        text = std::string(kTexts[number % std::size(kTexts)]) + std::to_string(number % 30);
        break;
    case 8:
        text = " " + std::string(kTexts[number % std::size(kTexts)]) + " " + std::to_string(number % 7);
        break;
    default:
        text = "ABCDEFGHIJKLMNOP" + std::to_string(number % 5); // longer than 16 characters
        break;
    }
    return QString::fromUtf8(text.c_str()).toStdU16String();
}

StoredNameIndex AdaptedNameIndex(const std::u16string& name)
{
    char16_t adapted[KxPointArray::kNameLength];
    KxPointArray::NormaliseName(name.c_str(), adapted);
    return StoredNameIndex(adapted, KxPointArray::kNameLength);
}

/// The stored names in storage order, as the store hands them out in full records.
std::vector<StoredNameIndex> StoredNamesNameIndex(const KxPointArray& store)
{
    std::vector<StoredNameIndex> names;
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        tagPTITEM item;
        store.GetPoint(i, &item);
        names.emplace_back(item.name, KxPointArray::kNameLength);
    }
    return names;
}

int CompareNameIndex(const StoredNameIndex& a, const StoredNameIndex& b)
{
    return KxPointArray::CompareName(a.c_str(), b.c_str(), KxPointArray::kNameLength);
}

std::vector<std::int64_t> ReferenceNameOrderNameIndex(const std::vector<StoredNameIndex>& names)
{
    std::vector<std::int64_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int64_t>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int64_t a, std::int64_t b) { return CompareNameIndex(names[a], names[b]) < 0; });
    return order;
}

std::vector<std::int64_t> StoreOrderNameIndex(KxPointArray& store, int key)
{
    std::vector<std::int64_t> order;
    for (std::int64_t k = 0; k < store.GetCount(); ++k)
        order.push_back(store.GetRealIndex(static_cast<std::uint64_t>(k), key));
    return order;
}

/// The lookup as the name order's linear scan gives it: the first and last sort positions of the name.
struct ScanNameIndex
{
    std::int64_t first = -1;
    std::int64_t last = -1;
};

ScanNameIndex ScanForNameIndex(const std::vector<StoredNameIndex>& names, const std::vector<std::int64_t>& order,
                               const StoredNameIndex& sought)
{
    ScanNameIndex scan;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (CompareNameIndex(names[order[k]], sought) != 0)
            continue;
        if (scan.first < 0)
            scan.first = static_cast<std::int64_t>(k);
        scan.last = static_cast<std::int64_t>(k);
    }
    return scan;
}

/// The linear scan of the name order as ScanForNameIndex makes it, for many sought names over one store: each
/// distinct stored text is compared with a sought one once, since the comparison depends on the two texts (and the
/// rule) alone, and a text stored many times answers for all its places.
class NameScanNameIndex
{
public:
    NameScanNameIndex(const std::vector<StoredNameIndex>& names, const std::vector<std::int64_t>& order)
    {
        std::map<StoredNameIndex, std::size_t> textIds;
        for (std::int64_t index : order) {
            const auto [entry, added] = textIds.emplace(names[static_cast<std::size_t>(index)], m_texts.size());
            if (added)
                m_texts.push_back(entry->first);
            m_textAt.push_back(entry->second);
        }
    }

    ScanNameIndex Scan(const StoredNameIndex& sought) const
    {
        std::vector<char> equal(m_texts.size());
        for (std::size_t t = 0; t < m_texts.size(); ++t)
            equal[t] = CompareNameIndex(m_texts[t], sought) == 0;
        ScanNameIndex scan;
        for (std::size_t k = 0; k < m_textAt.size(); ++k) {
            if (!equal[m_textAt[k]])
                continue;
            if (scan.first < 0)
                scan.first = static_cast<std::int64_t>(k);
            scan.last = static_cast<std::int64_t>(k);
        }
        return scan;
    }

private:
    std::vector<StoredNameIndex> m_texts; // the distinct texts, in the order of their first sort position
    std::vector<std::size_t> m_textAt;    // the text at each sort position
};

/// The lookup as the old binary search over the name order answers it: an equal name, then its run.
ScanNameIndex BinarySearchNameIndex(const std::vector<StoredNameIndex>& names, const std::vector<std::int64_t>& order,
                                    const StoredNameIndex& sought)
{
    const auto compareAt = [&](std::int64_t k) { return CompareNameIndex(names[order[k]], sought); };
    std::int64_t lo = 0, hi = static_cast<std::int64_t>(order.size()) - 1;
    while (lo <= hi) {
        const std::int64_t mid = (lo + hi) / 2;
        const int c = compareAt(mid);
        if (c > 0) {
            hi = mid - 1;
            continue;
        }
        if (c < 0) {
            lo = mid + 1;
            continue;
        }
        ScanNameIndex scan{mid, mid};
        while (scan.last + 1 < static_cast<std::int64_t>(order.size()) && compareAt(scan.last + 1) == 0)
            ++scan.last;
        while (scan.first > 0 && compareAt(scan.first - 1) == 0)
            --scan.first;
        return scan;
    }
    return {};
}

/// The insert position a name gets: behind its last equal, else before the first greater name.
std::int64_t InsertPositionNameIndex(const std::vector<StoredNameIndex>& names, const std::vector<std::int64_t>& order,
                                     const StoredNameIndex& sought)
{
    const ScanNameIndex scan = ScanForNameIndex(names, order, sought);
    if (scan.last >= 0)
        return scan.last + 1;
    std::int64_t less = 0;
    for (std::int64_t index : order)
        less += CompareNameIndex(names[index], sought) < 0 ? 1 : 0;
    return less;
}

/// Every stored name, sought (more often than the store needs to build its hash table), answers as the
/// linear scan of the store's name order.
void ExpectLookupsAsTheScan(KxPointArray& store, const char* when)
{
    const std::vector<StoredNameIndex> names = StoredNamesNameIndex(store);
    const std::vector<std::int64_t> order = StoreOrderNameIndex(store, 0);
    const NameScanNameIndex scanner(names, order);
    std::map<StoredNameIndex, ScanNameIndex> scans; // a text stored many times is scanned for once
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto known = scans.find(names[i]);
        if (known == scans.end())
            known = scans.emplace(names[i], scanner.Scan(names[i])).first;
        const ScanNameIndex scan = known->second;
        std::int64_t range[2];
        ASSERT_EQ(store.GetIndex(names[i].c_str(), range), order[scan.first]) << when;
        ASSERT_EQ(range[1], scan.last) << when;
        ASSERT_EQ(store.GetIndex(names[i].c_str()), order[scan.last]) << when;
    }
}

struct RuleNameIndex
{
    int noCase, compLeft, compAlpha;
};

constexpr RuleNameIndex kRulesNameIndex[] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1},
                                             {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};

class KxPointArrayNameIndexTest : public ::testing::TestWithParam<RuleNameIndex>
{
protected:
    void SetUp() override
    {
        app.SetMainWnd(&mainWindow);
        app.SetSetting(GetParam().noCase, KxCoreApp::kNoCase);
        app.SetSetting(GetParam().compLeft, KxCoreApp::kCompLeft);
        app.SetSetting(GetParam().compAlpha, KxCoreApp::kCompAlpha);
    }

    /// A fast-loaded store of n points; positions on a coarse grid so that x, y and z tie within the
    /// sort tolerance, with runs of near-equal values a tenth of the tolerance apart.
    std::unique_ptr<KxPointArray> FastLoadedStore(std::int64_t n, unsigned seed)
    {
        std::mt19937 random(seed);
        auto store = std::make_unique<KxPointArray>(1000, 0);
        store->InitFastLoad();
        std::uniform_int_distribution<int> cell(0, 40);
        std::uniform_int_distribution<int> step(0, 30);
        for (std::int64_t i = 0; i < n; ++i) {
            const std::u16string name = RandomNameIndexName(random);
            const double x = 1000.0 + cell(random) * 0.25 + step(random) * 0.00001;
            const double y = 2000.0 + cell(random) * 0.25 + step(random) * 0.00001;
            const double z = 100.0 + step(random) * 0.00003;
            // No merging: every point gets a distinct z outside the merge tolerance of a same-named one.
            store->AddPoint(name.c_str(), x, y, z + static_cast<double>(i), 7, nullptr, nullptr);
        }
        store->FinishFastLoad(KxFeedback::Default());
        return store;
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_P(KxPointArrayNameIndexTest, NameOrderOfAFastLoadIsTheStableSortOfTheStorageOrder)
{
    auto store = FastLoadedStore(100000, 11);
    ASSERT_EQ(store->GetCount(), 100000);
    const std::vector<StoredNameIndex> names = StoredNamesNameIndex(*store);
    EXPECT_EQ(StoreOrderNameIndex(*store, 0), ReferenceNameOrderNameIndex(names));
}

namespace
{
/// Number names only, with the same value in several texts, values within the tolerance of each other, equal
/// names and long numbers.
std::u16string RandomNumberNameIndexName(std::mt19937& random)
{
    static const char* const kNear[] = {"5", "5.00000005", "5.0000001", "5.00000015", "5.0000002", "05.00000005",
                                        "6", "6.00000009", "6,00000018", "5.0000000", "+5", "-5"};
    const int kind = std::uniform_int_distribution<int>(0, 5)(random);
    const int number = std::uniform_int_distribution<int>(0, 100000)(random);
    std::string text;
    if (kind <= 1)
        text = std::to_string(number);
    else if (kind == 2)
        text = "00" + std::to_string(number % 100);
    else if (kind == 3)
        text = std::to_string(number % 100) + (number % 2 ? ".5" : ",5");
    else if (kind == 4)
        text = kNear[number % std::size(kNear)];
    else
        text = std::to_string(number) + "123456789012";
    return QString::fromUtf8(text.c_str()).toStdU16String();
}

/// How the names of a fast load stand in the file.
enum class LoadedOrderNameIndex
{
    Sorted,           ///< in name order
    SortedOneSwapped, ///< in name order but for two neighbours
    SortedTextLast,   ///< in name order, then one name that is not a number
    SortedWithNear,   ///< in name order, values within the tolerance of each other among them
    Random,
};
} // namespace

TEST_P(KxPointArrayNameIndexTest, NameOrderOfAFastLoadReadInNameOrderIsTheStableSort)
{
    // Files are mostly written in name order; the load then finds its order without sorting, and must find the
    // order the stable sort gives, also where the input is nearly but not quite in order.
    const struct
    {
        LoadedOrderNameIndex order;
        bool unique;
        unsigned seed;
    } cases[] = {
        {LoadedOrderNameIndex::Sorted, true, 31},           {LoadedOrderNameIndex::Sorted, false, 32},
        {LoadedOrderNameIndex::SortedOneSwapped, true, 33}, {LoadedOrderNameIndex::SortedOneSwapped, false, 34},
        {LoadedOrderNameIndex::SortedTextLast, true, 35},   {LoadedOrderNameIndex::SortedWithNear, false, 36},
        {LoadedOrderNameIndex::Random, false, 37},
    };
    for (const auto& c : cases) {
        std::mt19937 random(c.seed);
        std::vector<StoredNameIndex> names;
        for (int i = 0; i < 20000; ++i) {
            const bool near = c.order == LoadedOrderNameIndex::SortedWithNear || !c.unique;
            names.push_back(AdaptedNameIndex(near ? RandomNumberNameIndexName(random)
                                                  : QString::number(random() % 1000000 + 1).toStdU16String()));
        }
        if (c.order != LoadedOrderNameIndex::Random) {
            const std::vector<std::int64_t> sorted = ReferenceNameOrderNameIndex(names);
            std::vector<StoredNameIndex> inOrder;
            for (std::int64_t index : sorted)
                inOrder.push_back(names[static_cast<std::size_t>(index)]);
            names = inOrder;
        }
        if (c.order == LoadedOrderNameIndex::SortedOneSwapped)
            std::swap(names[777], names[778]);
        if (c.order == LoadedOrderNameIndex::SortedTextLast)
            names.push_back(AdaptedNameIndex(u"A1"));
        KxPointArray store(1000, 0);
        store.InitFastLoad();
        for (std::size_t i = 0; i < names.size(); ++i)
            store.AddPoint(names[i].c_str(), 0.0, 0.0, static_cast<double>(i), 7, nullptr, nullptr);
        store.FinishFastLoad(KxFeedback::Default());
        ASSERT_EQ(store.GetCount(), static_cast<std::int64_t>(names.size()));
        const std::vector<StoredNameIndex> stored = StoredNamesNameIndex(store);
        const std::vector<std::int64_t> order = StoreOrderNameIndex(store, 0);
        EXPECT_EQ(order, ReferenceNameOrderNameIndex(stored)) << c.seed;
        if (c.order == LoadedOrderNameIndex::SortedWithNear || !c.unique)
            continue; // numbers within the tolerance: lookups answer as the binary search (tested above)
        // The readings kept beside the order serve the lookups.
        for (std::size_t i = 0; i < stored.size(); i += 97) {
            const ScanNameIndex scan = ScanForNameIndex(stored, order, stored[i]);
            std::int64_t range[2];
            ASSERT_EQ(store.GetIndex(stored[i].c_str(), range), order[scan.first]) << c.seed;
            ASSERT_EQ(range[1], scan.last) << c.seed;
        }
    }
}

TEST_P(KxPointArrayNameIndexTest, NameOrderOfAFastLoadOfNumbersInRandomOrderIsTheStableSort)
{
    // Numbers out of order are sorted by their values where no two texts lie within the tolerance; the stable
    // sort decides where they do, or where a name is no number. The pairs are stored so that the order by value
    // and storage index differs from the stable sort's: "10" sorts before "9.99999999" as text, "0" before "-0".
    const struct
    {
        const char* label;
        std::vector<const char*> extra;
        int repeats;
    } cases[] = {
        {"distinct numbers", {}, 1},
        {"equal texts", {}, 3},
        {"near numbers", {"9.99999999", "10"}, 1},
        {"signed zero", {"-0", "0"}, 2},
        {"a text", {"A1"}, 2},
    };
    for (const auto& c : cases) {
        std::mt19937 random(41);
        std::vector<StoredNameIndex> names;
        for (int i = 0; i < 5000; ++i) {
            const StoredNameIndex name = AdaptedNameIndex(QString::number(random() % 1000000 + 11).toStdU16String());
            for (int r = 0; r < c.repeats; ++r)
                names.push_back(name);
        }
        std::shuffle(names.begin(), names.end(), random);
        for (std::size_t k = 0; k < c.extra.size(); ++k)
            names.insert(names.begin() + static_cast<std::ptrdiff_t>(100 * k + 50),
                         AdaptedNameIndex(QString::fromLatin1(c.extra[k]).toStdU16String()));
        KxPointArray store(1000, 0);
        store.InitFastLoad();
        for (std::size_t i = 0; i < names.size(); ++i)
            store.AddPoint(names[i].c_str(), static_cast<double>(i), 0.0, 0.0, 7, nullptr, nullptr);
        store.FinishFastLoad(KxFeedback::Default());
        const std::vector<StoredNameIndex> stored = StoredNamesNameIndex(store);
        EXPECT_EQ(StoreOrderNameIndex(store, 0), ReferenceNameOrderNameIndex(stored)) << c.label;
    }
}

TEST_P(KxPointArrayNameIndexTest, TheSortTraceCountsTheComparisonsOfTheFullSortOfANameOrderedLoad)
{
    std::vector<StoredNameIndex> names;
    for (int i = 1; i <= 5000; ++i)
        names.push_back(AdaptedNameIndex(QString::number(i * 3).toStdU16String()));
    std::uint64_t comparisons = 0;
    std::vector<std::int64_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int64_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
        ++comparisons;
        return CompareNameIndex(names[a], names[b]) < 0;
    });
    KxRecordingTrace trace;
    KxPointArray store(1000, 0);
    store.InitFastLoad();
    for (std::size_t i = 0; i < names.size(); ++i)
        store.AddPoint(names[i].c_str(), 0.0, 0.0, static_cast<double>(i), 7, nullptr, nullptr);
    store.FinishFastLoad(KxFeedback::Default());
    EXPECT_TRUE(trace.Lines().contains(
        QStringLiteral("PtArray.SortVector: end key=0 comparisons=%1").arg(static_cast<qint64>(comparisons))))
        << trace.Lines().join(u'\n').toStdString();
    EXPECT_EQ(StoreOrderNameIndex(store, 0), order);
}

TEST_P(KxPointArrayNameIndexTest, CoordinateOrdersAreTheStableSortsWithTheToleranceComparison)
{
    auto store = FastLoadedStore(100000, 12);
    const double positionTolerance = app.GetTolerance(0, 1);
    const double heightTolerance = app.GetTolerance(1, 1);
    const auto within = [](double a, double b, double tolerance) {
        return a - b < -tolerance ? -1 : (a - b > tolerance ? 1 : 0);
    };
    std::vector<KxPoint> positions;
    std::vector<double> heights;
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        store->GetPoint(i, &x, &y, &z);
        positions.emplace_back(x, y);
        heights.push_back(z);
    }
    for (int key : {1, 2, 3}) {
        std::vector<std::int64_t> expected(positions.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<std::int64_t>(i);
        std::stable_sort(expected.begin(), expected.end(), [&](std::int64_t a, std::int64_t b) {
            if (key == 3)
                return within(heights[a], heights[b], heightTolerance) < 0;
            const KxPoint& p = positions[a];
            const KxPoint& q = positions[b];
            const int primary = key == 1 ? within(p.x, q.x, positionTolerance) : within(p.y, q.y, positionTolerance);
            if (primary != 0)
                return primary < 0;
            return (key == 1 ? within(p.y, q.y, positionTolerance) : within(p.x, q.x, positionTolerance)) < 0;
        });
        EXPECT_EQ(StoreOrderNameIndex(*store, key), expected) << "key " << key;
    }
}

TEST_P(KxPointArrayNameIndexTest, LookupsAnswerAsALinearScanOfTheNameOrder)
{
    auto store = FastLoadedStore(100000, 13);
    const std::vector<StoredNameIndex> names = StoredNamesNameIndex(*store);
    const std::vector<std::int64_t> order = StoreOrderNameIndex(*store, 0);
    std::mt19937 random(99);
    std::vector<std::u16string> sought;
    for (int i = 0; i < 12; ++i)
        sought.push_back(names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random)]);
    for (int i = 0; i < 12; ++i)
        sought.push_back(RandomNameIndexName(random) + u"q"); // mostly absent
    for (const char* text : {"0", "3000", "0003000", "muller", "STRASSE", "a_1", "  ", "ABCDEFGHIJKLMNOPQ"})
        sought.push_back(QString::fromUtf8(text).toStdU16String());
    const NameScanNameIndex scanner(names, order);
    for (const std::u16string& name : sought) {
        const StoredNameIndex adapted = AdaptedNameIndex(name);
        const ScanNameIndex scan = scanner.Scan(adapted);
        const QString shown = QString::fromStdU16String(name);
        EXPECT_EQ(store->GetIndex(name.c_str()), scan.last < 0 ? -1 : order[scan.last]) << shown.toStdString();
        std::int64_t range[2] = {-7, -7};
        EXPECT_EQ(store->GetIndex(name.c_str(), range), scan.first < 0 ? -1 : order[scan.first]) << shown.toStdString();
        if (scan.first >= 0) {
            EXPECT_EQ(range[0], scan.first) << shown.toStdString();
            EXPECT_EQ(range[1], scan.last) << shown.toStdString();
        }
    }
}

TEST_P(KxPointArrayNameIndexTest, AddDeleteAndRenameKeepLookupsAndInsertPositionsAsTheReference)
{
    // A small store, so that every stored name can be sought after every kind of change.
    auto store = FastLoadedStore(1500, 14);
    std::mt19937 random(5);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 60; ++i) {
            std::vector<StoredNameIndex> names = StoredNamesNameIndex(*store);
            std::vector<std::int64_t> order = StoreOrderNameIndex(*store, 0);
            const std::u16string name = i % 3 == 0 ? names[random() % names.size()] : RandomNameIndexName(random);
            const StoredNameIndex adapted = AdaptedNameIndex(name);
            const std::int64_t position = i % 2 ? -1 : static_cast<std::int64_t>(random() % names.size());
            const std::int64_t insertAt = InsertPositionNameIndex(names, order, adapted);
            const std::int64_t added = store->AddPoint(name.c_str(), 7, 5.0, 5.0, 1e6 + i, nullptr, nullptr,
                                                       position, nullptr, 1);
            ASSERT_EQ(added, position < 0 ? static_cast<std::int64_t>(names.size()) : position);
            for (std::int64_t& index : order)
                index += index >= added ? 1 : 0;
            order.insert(order.begin() + insertAt, added);
            ASSERT_EQ(StoreOrderNameIndex(*store, 0), order)
                << "after adding " << QString::fromStdU16String(name).toStdString();
        }
        ExpectLookupsAsTheScan(*store, "after adding");
        for (int i = 0; i < 40; ++i)
            store->DeletePoint(static_cast<std::int64_t>(random() % store->GetCount()));
        ExpectLookupsAsTheScan(*store, "after deleting");
        const std::int64_t renamed[] = {0, 3, 17, store->GetCount() - 1};
        std::u16string newNames;
        for (int i = 0; i < 4; ++i)
            newNames += AdaptedNameIndex(RandomNameIndexName(random));
        store->SetNames(newNames.c_str(), renamed, 4);
        const std::vector<StoredNameIndex> names = StoredNamesNameIndex(*store);
        EXPECT_EQ(StoreOrderNameIndex(*store, 0), ReferenceNameOrderNameIndex(names)) << "a rename sorts anew";
        ExpectLookupsAsTheScan(*store, "after renaming");
    }
}

TEST_P(KxPointArrayNameIndexTest, NamesAddedInAscendingOrderAndOutOfItGoWhereTheReferencePutsThem)
{
    // Points added one by one, mostly each name behind all before it, which goes to the end of the name order
    // without a search: numbers, names of letters, a number again after the letters, numbers below the largest one,
    // a number just above it within the comparison's tolerance, a name equal to the last one, one in another case.
    std::vector<std::string> texts;
    for (int k = 1; k <= 60; ++k)
        texts.push_back(std::to_string(k * 10));
    texts.insert(texts.end(), {"600", "355", "600.00000005", "600.0000002", "599.9999", "601"});
    for (int k = 1; k <= 40; ++k)
        texts.push_back("A" + std::to_string(100 + k));
    texts.insert(texts.end(), {"A140", "a140", "A1399", "A2", "602", "1000", "   Z", "A141", "Zeta"});
    KxPointArray store(1000, 0);
    std::vector<std::int64_t> order;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::u16string name = QString::fromStdString(texts[i]).toStdU16String();
        const std::vector<StoredNameIndex> names = StoredNamesNameIndex(store);
        const std::int64_t insertAt = InsertPositionNameIndex(names, order, AdaptedNameIndex(name));
        const std::int64_t added = store.AddPoint(name.c_str(), 7, 1.0, 2.0, static_cast<double>(i), nullptr, nullptr,
                                                  -1, nullptr, 1);
        ASSERT_EQ(added, static_cast<std::int64_t>(i));
        order.insert(order.begin() + insertAt, added);
        ASSERT_EQ(StoreOrderNameIndex(store, 0), order) << "after adding " << texts[i];
        // The name just added, sought at once, is the last of its run.
        const ScanNameIndex scan = ScanForNameIndex(StoredNamesNameIndex(store), order, AdaptedNameIndex(name));
        ASSERT_EQ(store.GetIndex(name.c_str()), order[scan.last]) << "seeking " << texts[i];
    }
    ExpectLookupsAsTheScan(store, "after the adds");
}

TEST_P(KxPointArrayNameIndexTest, NumbersWithinTheToleranceAnswerAsTheBinarySearch)
{
    // Names whose values lie within 1e-7 of each other compare by text, so the comparison is not
    // transitive over them and a lookup answers as the binary search happens to walk.
    const char* const near[] = {"5",  "5.00000005", "5.0000001", "5.00000015", "5.0000002", "05.00000005",
                                "6",  "6.00000009", "6,00000018", "x",         "X",         "5.0000000"};
    std::mt19937 random(21);
    KxPointArray store(1000, 0);
    store.InitFastLoad();
    for (int i = 0; i < 3000; ++i) {
        const bool awkward = random() % 3 == 0;
        const std::u16string name = awkward ? QString::fromUtf8(near[random() % std::size(near)]).toStdU16String()
                                            : RandomNameIndexName(random);
        store.AddPoint(name.c_str(), 0.0, 0.0, static_cast<double>(i), 7, nullptr, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Default());
    const std::vector<StoredNameIndex> names = StoredNamesNameIndex(store);
    const std::vector<std::int64_t> order = StoreOrderNameIndex(store, 0);
    std::vector<StoredNameIndex> sought = names;
    for (const char* text : near)
        sought.push_back(AdaptedNameIndex(QString::fromUtf8(text).toStdU16String() + u"1"));
    for (const StoredNameIndex& name : sought) {
        const ScanNameIndex expected = BinarySearchNameIndex(names, order, name);
        std::int64_t range[2] = {-7, -7};
        ASSERT_EQ(store.GetIndex(name.c_str()), expected.last < 0 ? -1 : order[expected.last]);
        ASSERT_EQ(store.GetIndex(name.c_str(), range), expected.first < 0 ? -1 : order[expected.first]);
        if (expected.first >= 0) {
            ASSERT_EQ(range[1] - range[0], expected.last - expected.first);
        }
    }
}

TEST_P(KxPointArrayNameIndexTest, PlainNumbersAndTheirLookalikesAnswerAsTheScan)
{
    // Plain numbers beside names of the same reading in another text (leading zeros, a decimal point or comma,
    // a sign, blanks), 15 and 16 digits (the latter beyond exact doubles), "0" beside "00", and short names.
    // Only some are stored; every one is sought, often enough for the hash table.
    std::vector<std::string> lookalikes = {"0", "00", "-0", "+0", "0.0", "1", "01", "1 ", " 1", "9007199254740992",
                                           "9007199254740993", "999999999999999", "0999999999999999",
                                           "100000000000000", "1000000000000000", "12345678901234567", "1e3", "1E3"};
    // Short names of letters, digits and blanks in other cases, up to and beyond 8 characters, beside
    // lookalikes with "_" or an umlaut.
    for (const char* text : {"ab", "AB", "aB", "a b", "A B", "A_B", " ab", "ab1", "AB1", "P12", "p12", "abcdefgh",
                             "ABCDEFGH", "abcdefghi", "ABCDEFGHI", "zz9 9", "ZZ9 9", "Äb", "äB"})
        lookalikes.push_back(text);
    for (int value : {7, 12, 1000, 4711, 65536}) {
        const std::string text = std::to_string(value);
        for (const std::string& form : {text, "0" + text, "000" + text, text + ".0", text + ",0", "+" + text,
                                        "-" + text, text + ".", "  " + text, text + " 1", "1 " + text})
            lookalikes.push_back(form);
    }
    std::mt19937 random(31);
    KxPointArray store(100, 0);
    store.InitFastLoad();
    for (int i = 0; i < 2000; ++i) {
        const bool lookalike = random() % 2 == 0;
        if (lookalike && random() % 3 == 0)
            continue; // fewer lookalikes stored than sought
        const std::string text = lookalikes[random() % lookalikes.size()];
        const std::u16string name =
            lookalike ? QString::fromStdString(text).toStdU16String() : RandomNameIndexName(random);
        store.AddPoint(name.c_str(), 0.0, 0.0, static_cast<double>(i), 7, nullptr, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Default());
    ExpectLookupsAsTheScan(store, "stored names");
    const std::vector<StoredNameIndex> names = StoredNamesNameIndex(store);
    const std::vector<std::int64_t> order = StoreOrderNameIndex(store, 0);
    const NameScanNameIndex scanner(names, order);
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& text : lookalikes) {
            const std::u16string name = QString::fromStdString(text).toStdU16String();
            const ScanNameIndex scan = scanner.Scan(AdaptedNameIndex(name));
            std::int64_t range[2] = {-7, -7};
            ASSERT_EQ(store.GetIndex(name.c_str()), scan.last < 0 ? -1 : order[scan.last]) << text;
            ASSERT_EQ(store.GetIndex(name.c_str(), range), scan.first < 0 ? -1 : order[scan.first]) << text;
            if (scan.first >= 0) {
                EXPECT_EQ(range[0], scan.first) << text;
                EXPECT_EQ(range[1], scan.last) << text;
            }
        }
    }
    // Adding a lookalike keeps its insert position as the reference gives it.
    for (const std::string& text : lookalikes) {
        const std::u16string name = QString::fromStdString(text).toStdU16String();
        std::vector<StoredNameIndex> before = StoredNamesNameIndex(store);
        std::vector<std::int64_t> expected = StoreOrderNameIndex(store, 0);
        const std::int64_t insertAt = InsertPositionNameIndex(before, expected, AdaptedNameIndex(name));
        const std::int64_t added = store.AddPoint(name.c_str(), 7, 5.0, 5.0, 1e6, nullptr, nullptr, -1, nullptr, 1);
        expected.insert(expected.begin() + insertAt, added);
        ASSERT_EQ(StoreOrderNameIndex(store, 0), expected) << text;
    }
    ExpectLookupsAsTheScan(store, "after adding the lookalikes");
}

TEST_P(KxPointArrayNameIndexTest, ReplacingWithANameEqualUnderTheRuleKeepsLookupsAsTheScan)
{
    // Replace keeps a point in its place when the new name equals the old one under the rule (another case
    // without NOCASE off); lookups then read the new text.
    auto store = FastLoadedStore(3000, 15);
    ExpectLookupsAsTheScan(*store, "before replacing");
    std::mt19937 random(8);
    for (int i = 0; i < 200; ++i) {
        const std::int64_t index = static_cast<std::int64_t>(random() % store->GetCount());
        tagPTITEM item;
        store->GetPoint(index, &item);
        for (char16_t& c : item.name)
            c = random() % 2 ? QChar(c).toUpper().unicode() : QChar(c).toLower().unicode();
        item.z += 0.5;
        store->Replace(index, &item, nullptr);
    }
    ExpectLookupsAsTheScan(*store, "after replacing");
}

TEST_P(KxPointArrayNameIndexTest, BatchLookupsAnswerAsTheScan)
{
    // A store large enough for the reads ahead (2^15 points and more), a batch longer than the lookups after
    // which the store builds its hash table and than the reads it makes ahead, with names as the line marks
    // hand them over: 16 characters without a terminating zero. Present, absent and awkward names, and the
    // same name twice in a row.
    auto store = FastLoadedStore(40000, 16);
    const std::vector<StoredNameIndex> names = StoredNamesNameIndex(*store);
    const std::vector<std::int64_t> order = StoreOrderNameIndex(*store, 0);
    std::mt19937 random(31);
    std::vector<StoredNameIndex> sought;
    for (int i = 0; i < 150; ++i) {
        sought.push_back(i % 3 == 2 ? AdaptedNameIndex(RandomNameIndexName(random) + u"q")
                                    : names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random)]);
        if (i % 10 == 0)
            sought.push_back(sought.back());
    }
    for (const char* text : {"0", "3000", "0003000", "muller", "STRASSE", "a_1", "  ", "ABCDEFGHIJKLMNOPQ"})
        sought.push_back(AdaptedNameIndex(QString::fromUtf8(text).toStdU16String()));
    std::vector<std::array<char16_t, KxPointArray::kNameLength>> unterminated(sought.size());
    std::vector<const char16_t*> pointers;
    for (std::size_t k = 0; k < sought.size(); ++k) {
        std::copy(sought[k].begin(), sought[k].end(), unterminated[k].begin());
        pointers.push_back(unterminated[k].data());
    }
    std::vector<std::int64_t> indices(sought.size(), -7);
    store->GetIndices(pointers.data(), static_cast<std::int64_t>(pointers.size()), indices.data());
    const NameScanNameIndex scanner(names, order);
    for (std::size_t k = 0; k < sought.size(); ++k) {
        const ScanNameIndex scan = scanner.Scan(sought[k]);
        ASSERT_EQ(indices[k], scan.last < 0 ? -1 : order[scan.last])
            << "name " << k << " \"" << QString::fromStdU16String(sought[k]).trimmed().toStdString() << "\"";
    }
}

TEST_P(KxPointArrayNameIndexTest, BatchLookupsAfterDeletionsAndInsertionsFindThePointsWhereTheyStandNow)
{
    // Names that the hash table answers for (each equal only to itself under every rule): after points were
    // deleted and inserted in the middle of the store, so that the later real indices move and the blocks differ
    // in size, a batch finds every sought point at its real index of now.
    KxPointArray store(1000, 0);
    store.InitFastLoad();
    for (int i = 0; i < 40000; ++i) {
        const std::u16string name = (i % 2 ? QStringLiteral("P%1").arg(i) : QString::number(3 * i)).toStdU16String();
        store.AddPoint(name.c_str(), 1.0 * i, 2.0, 3.0, 7, nullptr, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Silent());
    std::mt19937 random(47);
    const auto batch = [&store](const std::vector<std::u16string>& sought) {
        std::vector<const char16_t*> pointers;
        for (const std::u16string& name : sought)
            pointers.push_back(name.c_str());
        std::vector<std::int64_t> indices(sought.size(), -7);
        store.GetIndices(pointers.data(), static_cast<std::int64_t>(pointers.size()), indices.data());
        return indices;
    };
    std::vector<std::u16string> sought;
    for (int k = 0; k < 400; ++k)
        sought.push_back(store.GetName(static_cast<std::int64_t>(random() % store.GetCount())).toStdU16String());
    batch(sought);
    for (int i = 0; i < 60; ++i) {
        store.DeletePoint(static_cast<std::int64_t>(random() % store.GetCount()));
        const std::u16string name = QStringLiteral("X%1").arg(i).toStdU16String();
        store.AddPoint(name.c_str(), 7, 1.0 * i, 2.0, 3.0, nullptr, nullptr,
                       static_cast<std::int64_t>(random() % store.GetCount()), nullptr, 1);
    }
    std::map<std::u16string, std::int64_t> where;
    for (std::int64_t i = 0; i < store.GetCount(); ++i)
        where[store.GetName(i).toStdU16String()] = i;
    // The first lookups after a change go through the binary search; the table answers the later ones.
    sought.clear();
    for (int k = 0; k < 400; ++k)
        sought.push_back(store.GetName(static_cast<std::int64_t>(random() % store.GetCount())).toStdU16String());
    for (const std::int64_t index : {std::int64_t{0}, std::int64_t{20000}, store.GetCount() - 1})
        sought.push_back(store.GetName(index).toStdU16String());
    const std::vector<std::int64_t> indices = batch(sought);
    for (std::size_t k = 0; k < sought.size(); ++k)
        ASSERT_EQ(indices[k], where.at(sought[k])) << "name " << k;
}

TEST_P(KxPointArrayNameIndexTest, BatchLookupsInAnEmptyStoreAndWithoutNames)
{
    KxPointArray store(1000, 0);
    const char16_t* names[] = {u"1", u"A"};
    std::int64_t indices[] = {-7, -7};
    store.GetIndices(names, 2, indices);
    EXPECT_EQ(indices[0], -1);
    EXPECT_EQ(indices[1], -1);
    store.AddPoint(u"A", 7, 1.0, 2.0, 3.0, nullptr, nullptr, -1, nullptr, 1);
    store.GetIndices(names, 0, indices);
    EXPECT_EQ(indices[0], -1) << "an empty batch writes nothing";
    store.GetIndices(names, 2, indices);
    EXPECT_EQ(indices[0], -1);
    EXPECT_EQ(indices[1], 0);
}

TEST_P(KxPointArrayNameIndexTest, TheHashTableOfOneNameAndOfARunAtTheEndAnswersAsTheScan)
{
    // The store builds its hash table after some lookups without a change; the pass over the name order that
    // builds it ends at the last name: here the only one, then a run of names equal without case.
    KxPointArray store(1000, 0);
    store.AddPoint(u"A", 7, 1.0, 2.0, 3.0, nullptr, nullptr, -1, nullptr, 1);
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(store.GetIndex(u"A"), 0) << "lookup " << i;
        ASSERT_EQ(store.GetIndex(u"B"), -1) << "lookup " << i;
    }
    store.AddPoint(u"z", 8, 4.0, 5.0, 6.0, nullptr, nullptr, -1, nullptr, 1);
    store.AddPoint(u"Z", 9, 7.0, 8.0, 9.0, nullptr, nullptr, -1, nullptr, 1);
    for (int round = 0; round < 5; ++round)
        ExpectLookupsAsTheScan(store, "a run at the end");
}

namespace
{
/// The runs of equal names as the reference makes them: the name order, and at each position whether its name
/// (as GetName gives it) equals the name that starts the run before it under the public comparison.
void ExpectNameRunsAsTheReference(KxPointArray& store, const char* what)
{
    const std::vector<std::int64_t> order = StoreOrderNameIndex(store, 0);
    std::vector<std::uint8_t> expected(order.size(), 0);
    std::u16string first;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::u16string name = store.GetName(order[k]).toStdU16String();
        expected[k] = k > 0 && CompareNameIndex(name, first) == 0 ? 1 : 0;
        if (!expected[k])
            first = name;
    }
    std::vector<std::int64_t> realIndices = {-7};
    std::vector<std::uint8_t> repeats = {9};
    store.GetNameRuns(realIndices, repeats);
    EXPECT_EQ(realIndices, order) << what;
    EXPECT_EQ(repeats, expected) << what;
}
} // namespace

TEST_P(KxPointArrayNameIndexTest, NameRunsAreTheRunsOfTheReferenceOrder)
{
    // Awkward names, then numbers with chains of values each within the tolerance of the next (a run is judged
    // against its first name, not the one before), then the short names of MAX8, which make more names equal.
    auto awkward = FastLoadedStore(20000, 17);
    ExpectNameRunsAsTheReference(*awkward, "awkward names");
    std::mt19937 random(23);
    KxPointArray numbers(1000, 0);
    numbers.InitFastLoad();
    for (int i = 0; i < 20000; ++i)
        numbers.AddPoint(RandomNumberNameIndexName(random).c_str(), 1.0 * i, 2.0, 3.0, 7, nullptr, nullptr);
    numbers.FinishFastLoad(KxFeedback::Default());
    ExpectNameRunsAsTheReference(numbers, "numbers");
    app.SetSetting(1, KxCoreApp::kMax8);
    ExpectNameRunsAsTheReference(*awkward, "awkward names under MAX8");
    app.SetSetting(0, KxCoreApp::kMax8);
    KxPointArray empty(1000, 0);
    ExpectNameRunsAsTheReference(empty, "no points");
}

INSTANTIATE_TEST_SUITE_P(EveryNameRule, KxPointArrayNameIndexTest, ::testing::ValuesIn(kRulesNameIndex));

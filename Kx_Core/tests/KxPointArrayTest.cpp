// Point store: name order under the name settings, lookup, adding and merging, fast load with its
// merge of equal names, deleting and compressing, and a randomized comparison with a plain model.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
// The literals are UTF-8, so they pass through QString: the ü of "Müller" becomes one UTF-16 unit,
// not two characters.
std::u16string NamePointArray(const char* text)
{
    return QString::fromUtf8(text).toStdU16String();
}

// Position -1 appends, and the result is the storage index that the tests compare with later
// lookups. The helper passes 1 as the last argument and no mode word; the merging tests call
// AddPoint directly with 0 there. The temporary string lives until the call has returned, so its
// pointer stays valid for the call.
std::int64_t AddPointArray(KxPointArray& store, const char* name, std::uint32_t validity, double x, double y, double z,
                 std::int64_t position = -1)
{
    return store.AddPoint(NamePointArray(name).c_str(), validity, x, y, z, nullptr, nullptr, position, nullptr, 1);
}

// Walks the sort positions and turns each into a storage index with GetRealIndex; key 0 is the
// name order, key 1 the x order. Names come back right-justified with blanks in front, hence the
// trimming.
QStringList NameOrder(KxPointArray& store)
{
    QStringList names;
    for (std::int64_t k = 0; k < store.GetCount(); ++k)
        names << store.GetName(store.GetRealIndex(k, 0)).trimmed();
    return names;
}

// GoogleTest builds a new fixture for each test, so a setting changed in one test does not reach
// the next.
class KxPointArrayTest : public ::testing::Test
{
protected:
    void SetUp() override { app.SetMainWnd(&mainWindow); }
    void SetNameSettings(int noCase, int compLeft, int compAlpha)
    {
        app.SetSetting(noCase, KxCoreApp::kNoCase);
        app.SetSetting(compLeft, KxCoreApp::kCompLeft);
        app.SetSetting(compAlpha, KxCoreApp::kCompAlpha);
    }
    // Members are destroyed in reverse order, so the application outlives the window and the
    // driver. Stores are locals of the test bodies and are gone before any of the three.
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

struct OrderCase
{
    int noCase, compLeft, compAlpha;
    const char* expected;
};
} // namespace

TEST_F(KxPointArrayTest, NameOrderFollowsTheNameSettingsAndIsRebuiltWhenTheyChange)
{
    // Hand derivation: numeric first puts 9 before 10 and both before letters; without it the
    // characters decide ("1" < "9") unless the right-justified blanks take part (COMPLEFT off).
    // With NOCASE, A1 and a1 are one name and keep their storage order.
    const OrderCase cases[] = {
        {0, 1, 0, "9,10,A1,a1"}, {0, 0, 0, "9,10,A1,a1"}, {0, 1, 1, "10,9,A1,a1"}, {0, 0, 1, "9,10,A1,a1"},
        {1, 1, 0, "9,10,a1,A1"}, {1, 0, 0, "9,10,a1,A1"}, {1, 1, 1, "10,9,a1,A1"}, {1, 0, 1, "9,10,a1,A1"},
    };
    // One store serves all eight cases, so an order left over from the previous settings would
    // show up as a wrong result.
    KxPointArray store(1000, 0);
    // Storage order is a1=0, 10=1, A1=2, 9=3. That is why a1 stands before A1 in the NOCASE rows,
    // while the other rows put A1 first.
    for (const char* name : {"a1", "10", "A1", "9"})
        AddPointArray(store, name, 3, 1, 2, 0);
    for (const OrderCase& c : cases) {
        SetNameSettings(c.noCase, c.compLeft, c.compAlpha);
        EXPECT_EQ(NameOrder(store).join(u','), QString::fromLatin1(c.expected))
            << c.noCase << c.compLeft << c.compAlpha << ": the order must follow the settings without a manual sort";
        // The range holds the first and last sort position of the name, both inclusive, so its
        // difference is the number of points less one. With {1, 1, 0} the order is 9,10,a1,A1 and
        // the range is 2 to 3; the index returned is that of the first, a1, which is 0.
        std::int64_t range[2];
        EXPECT_EQ(store.GetIndex(NamePointArray("a1").c_str(), range), c.noCase ? 0 : 0);
        EXPECT_EQ(range[1] - range[0], c.noCase ? 1 : 0) << "A1 and a1 are one name only with NOCASE";
    }
}

TEST_F(KxPointArrayTest, NamesThatAreNoPlainNumberSortAsNumbersOnlyWhereEveryCharacterBelongsToANumber)
{
    // Numeric first: a point, a sign (before or behind the digits) and leading zeros still make a number, which
    // sorts by its value before every other name; a letter, another mark or a blank between digits (as a comma
    // becomes in a name) makes the name text.
    SetNameSettings(0, 1, 0);
    // Listed in the expected order of value: -5, -2.25, 0.125, 1.5, 2, 7, 12, 13.0005. The sign
    // behind the digits of "5-" counts as a minus.
    const QStringList numbers = {"5-", "-2.25", "00.125", "1.5", "2", "+7", "012", "13.0005"};
    const QStringList texts = {"12A", "A12", "L-001", "1.5E3", "1 2", "1,5", "7/8", "1234567890123A"};
    KxPointArray store(1000, 0);
    // Texts go in first and both lists backwards, so the storage order cannot produce the expected
    // result by chance.
    for (const QStringList* names : {&texts, &numbers})
        for (auto it = names->rbegin(); it != names->rend(); ++it)
            AddPointArray(store, it->toUtf8().constData(), 3, 1, 2, 0);
    const QStringList order = NameOrder(store);
    ASSERT_EQ(order.size(), numbers.size() + texts.size());
    EXPECT_EQ(order.mid(0, numbers.size()), numbers);
    // The order of the texts among themselves is left open: both sides are sorted before the
    // comparison. The comma is replaced because "1,5" is stored as "1 5".
    QStringList rest = order.mid(numbers.size());
    QStringList expectedRest = texts;
    expectedRest.replaceInStrings(QStringLiteral(","), QStringLiteral(" "));
    rest.sort();
    expectedRest.sort();
    EXPECT_EQ(rest, expectedRest);
}

TEST_F(KxPointArrayTest, UmlautNamesStayTwoNamesNextToEachOther)
{
    for (int noCase : {0, 1}) {
        SetNameSettings(noCase, 1, 0);
        KxPointArray store(1000, 0);
        for (const char* name : {"Zeta", "Mueller", "Alpha", "Müller"})
            AddPointArray(store, name, 3, 1, 2, 0);
        const QStringList order = NameOrder(store);
        // Which of the two comes first is left open; only their being neighbours is required,
        // hence the absolute difference.
        EXPECT_EQ(std::abs(order.indexOf(QString::fromUtf8("Müller")) - order.indexOf("Mueller")), 1);
        EXPECT_NE(store.GetIndex(NamePointArray("Müller").c_str()), store.GetIndex(NamePointArray("Mueller").c_str()));
    }
}

TEST_F(KxPointArrayTest, NamesAreNormalisedWhenStoredAndSought)
{
    KxPointArray store(1000, 0);
    // Three rules of normalising: a comma becomes a blank, a name of blanks only becomes "NN", and
    // a name of 20 characters keeps its first 16.
    const std::int64_t comma = AddPointArray(store, "A,B", 3, 0, 0, 0);
    const std::int64_t blank = AddPointArray(store, "   ", 3, 0, 0, 0);
    const std::int64_t longName = AddPointArray(store, "ABCDEFGHIJKLMNOPQRST", 3, 0, 0, 0);
    EXPECT_EQ(store.GetIndex(NamePointArray("A B").c_str()), comma);
    EXPECT_EQ(store.GetIndex(NamePointArray("NN").c_str()), blank);
    EXPECT_EQ(store.GetName(longName).trimmed(), "ABCDEFGHIJKLMNOP");
    // With this setting GetName shows the last 8 characters, still padded to 16: "1234567890"
    // reads as eight blanks and "34567890".
    app.SetSetting(1, KxCoreApp::kMax8);
    const std::int64_t digits = AddPointArray(store, "1234567890", 3, 0, 0, 0);
    EXPECT_EQ(store.GetName(digits), QString(8, u' ') + "34567890");
    tagPTITEM item;
    store.GetPoint(digits, &item);
    EXPECT_EQ(QString::fromUtf16(item.name).trimmed(), "1234567890") << "the record keeps the full name";
}

TEST_F(KxPointArrayTest, LookupOfSeveralPointsOfOneName)
{
    KxPointArray store(1000, 0);
    // The name 7 is stored at 2, 5 and 9, and x is ten times the index, so those points lie at 20,
    // 50 and 90.
    const char* names[] = {"1", "2", "7", "3", "4", "7", "5", "6", "8", "7"};
    for (int i = 0; i < 10; ++i)
        AddPointArray(store, names[i], 3, i * 10.0, 0, 0);
    // -5 is no possible sort position, so a range that the lookup failed to fill would be noticed.
    std::int64_t range[2] = {-5, -5};
    // Without a range the lookup returns the last stored point of the name, with a range the
    // first. The three points take sort positions 6 to 8, behind the names 1 to 6.
    EXPECT_EQ(store.GetIndex(NamePointArray("7").c_str()), 9);
    EXPECT_EQ(store.GetIndex(NamePointArray("7").c_str(), range), 2);
    EXPECT_EQ(range[0], store.GetSortIndex(2, 0));
    EXPECT_EQ(range[1], range[0] + 2);
    // With coordinates, name and place must both match. At x = 50 that is point 5, although the
    // plain lookup would give 9.
    EXPECT_EQ(store.GetIndex(NamePointArray("7").c_str(), 50.0, 0.0, 0.0, 3), 5);
    EXPECT_EQ(store.GetIndex(NamePointArray("7").c_str(), 20.0, 0.0, 0.0, 3), 2) << "the first of the name";
    EXPECT_EQ(store.GetIndex(NamePointArray("7").c_str(), 30.0, 0.0, 0.0, 3), -1) << "3 is there, not 7";
    EXPECT_EQ(store.GetIndex(NamePointArray("7").c_str(), 70.0, 0.0, 0.0, 3), -1) << "6 is there, not 7";
    EXPECT_EQ(store.GetIndex(NamePointArray("99").c_str(), range), -1);
}

TEST_F(KxPointArrayTest, AddingMergesWhatDoesNotContradict)
{
    KxPointArray store(1000, 0);
    const std::int64_t first = store.AddPoint(u"A", 3, 10.0, 20.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    // Validity is a bit set: 1 for x, 2 for y, 4 for z. This call brings only z, so the two 999
    // values are ignored and the stored point goes from 3 to 3 | 4 = 7.
    EXPECT_EQ(store.AddPoint(u"A", 4, 999.0, 999.0, 55.0, nullptr, nullptr, -1, nullptr, 0), first);
    EXPECT_EQ(store.GetCount(), 1);
    double x, y, z;
    EXPECT_EQ(store.GetPoint(first, &x, &y, &z), 7u);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(z, 55.0);
    // Both points now have a valid x, and 10 contradicts 11, so a second point is stored instead
    // of a merge.
    const std::int64_t second = store.AddPoint(u"A", 3, 11.0, 20.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    EXPECT_EQ(store.GetCount(), 2) << "1 m apart with UNIQUE off";
    EXPECT_EQ(store.GetIndex(u"A"), second);
}

TEST_F(KxPointArrayTest, UniqueNamesFollowTheModeWord)
{
    app.SetSetting(1, KxCoreApp::kUnique);
    // Mode 1 keeps the stored point, 2 overwrites it with x = 11, 4 refuses the new one with -1,
    // and 3 stores it as a second point at index 1.
    struct Case { int mode; std::int64_t result; double x; std::int64_t count; } cases[] = {
        {1, 0, 10.0, 1}, {2, 0, 11.0, 1}, {4, -1, 10.0, 1}, {3, 1, 10.0, 2}};
    for (const Case& c : cases) {
        KxPointArray store(1000, 0);
        store.AskUniqueNames(1);
        store.AddPoint(u"A", 3, 10.0, 20.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
        // The mode is handed over by a non-const pointer, so each case needs a copy of its own.
        int mode = c.mode;
        EXPECT_EQ(store.AddPoint(u"A", 3, 11.0, 20.0, 0.0, nullptr, nullptr, -1, &mode, 0), c.result) << c.mode;
        EXPECT_EQ(store.GetCount(), c.count);
        EXPECT_EQ(store.GetPoint(0, static_cast<char16_t*>(nullptr)).x, c.x);
    }
}

TEST_F(KxPointArrayTest, InsertAtPositionZeroIntoAFullBlockShiftsItsLastPoint)
{
    // Blocks of four points: P1 to P4 fill the first one, and P0 at the front pushes P4 to index
    // 4, which lies in the second block.
    KxPointArray store(4, 0);
    for (const char* name : {"P1", "P2", "P3", "P4"})
        AddPointArray(store, name, 3, 1, 1, 0);
    EXPECT_EQ(AddPointArray(store, "P0", 3, 1, 1, 0, 0), 0);
    QStringList stored;
    for (std::int64_t i = 0; i < store.GetCount(); ++i)
        stored << store.GetName(i).trimmed();
    EXPECT_EQ(stored.join(u','), "P0,P1,P2,P3,P4");
    EXPECT_EQ(store.GetIndex(u"P4"), 4);
    EXPECT_EQ(NameOrder(store).join(u','), "P0,P1,P2,P3,P4");
}

TEST_F(KxPointArrayTest, FastLoadMergesEqualNamesWithinHalfTheTolerance)
{
    KxPointArray store(1000, 0);
    store.InitFastLoad();
    // This overload takes the coordinates before the validity, the other way round from the normal
    // AddPoint. It is used between InitFastLoad and FinishFastLoad, and the results are read only
    // after the finish.
    store.AddPoint(u"A", 100.0, 200.0, 0.0, 3, nullptr, nullptr);
    store.AddPoint(u"A", 5.0, 6.0, 42.0, 4, nullptr, nullptr);
    store.AddPoint(u"A", 102.0, 200.0, 0.0, 3, nullptr, nullptr);
    store.AddPoint(u"B", 100.0, 200.0, 0.0, 3, nullptr, nullptr);
    store.AddPoint(u"B", 100.00001, 200.0, 0.0, 3, nullptr, nullptr);
    store.FinishFastLoad(KxFeedback::Default());
    // Five records become three points: the first two A complete each other to (100, 200, 42), the
    // A at 102 is 2 m away and stays, and the two B, 0.00001 apart, become one.
    ASSERT_EQ(store.GetCount(), 3);
    double x, y, z;
    EXPECT_EQ(store.GetPoint(0, &x, &y, &z), 7u);
    EXPECT_EQ(z, 42.0);
    EXPECT_EQ(store.GetPoint(1, &x, &y, &z), 3u);
    EXPECT_EQ(x, 102.0);
    store.GetPoint(2, &x, &y, &z);
    EXPECT_EQ(x, 100.00001) << "the later values win";
}

TEST_F(KxPointArrayTest, FastLoadIntoLargeBlocksEqualsTheLoadIntoSmallBlocks)
{
    // Blocks of 40000 points span whole large pages and are advised so; the store must hold and order the same
    // points as one of small blocks (seeded names with repeats that merge or stay apart, and non-numeric names).
    KxPointArray large(40000, 0), small(1000, 0);
    // The fixed seed repeats the same data in each run with the same standard library. Another
    // library may draw other values, but both stores still receive the same ones.
    std::mt19937_64 random(20261218);
    std::uniform_int_distribution<int> number(0, 60000), kind(0, 9);
    std::uniform_real_distribution<double> coordinate(0.0, 5000.0);
    large.InitFastLoad();
    small.InitFastLoad();
    // 100000 draws from 60001 numbers make many repeated names. About one name in ten gets the
    // prefix Ä and is no number, and about one point in ten has y = 1.
    for (int i = 0; i < 100000; ++i) {
        const int k = kind(random);
        const QString name = k == 0 ? QStringLiteral("Ä%1").arg(number(random)) : QString::number(number(random));
        const double x = std::round(coordinate(random) * 1000.0) / 1000.0;
        const double y = k == 1 ? 1.0 : std::round(coordinate(random) * 1000.0) / 1000.0;
        const std::u16string text = name.toStdU16String();
        large.AddPoint(text.c_str(), x, y, 0.0, 3, nullptr, nullptr);
        small.AddPoint(text.c_str(), x, y, 0.0, 3, nullptr, nullptr);
    }
    large.FinishFastLoad(KxFeedback::Default());
    small.FinishFastLoad(KxFeedback::Default());
    // The loop below uses one index for both stores, so different counts must stop the test here.
    ASSERT_EQ(large.GetCount(), small.GetCount());
    for (std::int64_t i = 0; i < large.GetCount(); ++i) {
        double lx, ly, lz, sx, sy, sz;
        ASSERT_EQ(large.GetPoint(i, &lx, &ly, &lz), small.GetPoint(i, &sx, &sy, &sz)) << i;
        ASSERT_EQ(large.GetName(i), small.GetName(i)) << i;
        ASSERT_EQ(lx, sx) << i;
        ASSERT_EQ(ly, sy) << i;
        const auto position = static_cast<std::uint64_t>(i);
        ASSERT_EQ(large.GetRealIndex(position, 0), small.GetRealIndex(position, 0)) << "name order " << i;
        ASSERT_EQ(large.GetRealIndex(position, 1), small.GetRealIndex(position, 1)) << "x order " << i;
    }
    for (int q = 0; q < 200; ++q) {
        // A spot with no point within 50 is a valid query too: both stores must then give the same
        // answer.
        const double x = coordinate(random), y = coordinate(random);
        EXPECT_EQ(large.GetNearestPoint(x, y, 50.0, false), small.GetNearestPoint(x, y, 50.0, false)) << x << ' ' << y;
    }
}

TEST_F(KxPointArrayTest, FastLoadWithUnansweredUniqueQuestionKeepsAllAndAllowsMultiples)
{
    app.SetSetting(1, KxCoreApp::kUnique);
    KxPointArray store(1000, 0);
    store.AskUniqueNames(1);
    store.InitFastLoad();
    // Four names come twice, 10 m apart, so each one raises the question of uniqueness. Left
    // unanswered, it keeps all 8 points and switches the application's setting off, not just that
    // of this store.
    for (int round = 0; round < 2; ++round)
        for (const char16_t* name : {u"A", u"B", u"C", u"D"})
            store.AddPoint(name, round * 10.0, 0.0, 0.0, 3, nullptr, nullptr);
    store.FinishFastLoad(KxFeedback::Default());
    EXPECT_EQ(store.GetCount(), 8) << "a question that is not answered deletes nothing";
    EXPECT_EQ(app.GetSetting(KxCoreApp::kUnique), 0);
}

TEST_F(KxPointArrayTest, DeleteAndCompress)
{
    KxPointArray store(1000, 0);
    for (const char* name : {"E", "D", "C", "B", "A"})
        AddPointArray(store, name, 3, 1, 1, 0);
    // Both indices refer to the storage before the call: E=0, D=1, C=2, B=3, A=4. Thus B and D go,
    // and the remaining points close up in their old order.
    const std::int64_t gone[] = {3, 1};
    store.DeletePoints(gone, 2);
    QStringList stored;
    for (std::int64_t i = 0; i < store.GetCount(); ++i)
        stored << store.GetName(i).trimmed();
    EXPECT_EQ(stored.join(u','), "E,C,A");
    EXPECT_EQ(NameOrder(store).join(u','), "A,C,E");
    KxRect box;
    AddPointArray(store, "F", 3, 500, 1, 0);
    // The box is asked for once while F at x = 500 still exists, so the second call proves that it
    // shrinks after the deletion. The right edge then lies 0.001 beyond the largest x, which is 1.
    store.GetMinMaxBox(&box, 0);
    store.DeletePoint(store.GetIndex(u"F"));
    store.GetMinMaxBox(&box, 0);
    EXPECT_NEAR(box.right, 1.001, 1e-9);
}

TEST_F(KxPointArrayTest, NearestPointPrefersOneWithHeight)
{
    KxPointArray store(1000, 0);
    // The flat point is nearer, 0.1 against 0.5, but its validity 3 has no height. The other one
    // has validity 7 and wins within the radius of 1.
    AddPointArray(store, "flat", 3, 0.1, 0, 0);
    const std::int64_t high = AddPointArray(store, "high", 7, 0.5, 0, 3);
    EXPECT_EQ(store.GetNearestPoint(0, 0, 0, 1.0, 100.0, false), high);
    EXPECT_EQ(store.GetNearestPoint(50, 50, 1.0, false), -1);
}

TEST(KxPointArrayNamesTest, CoordinateTexts)
{
    // Validity 3 gives four decimals by default, and a last argument of 2 gives two. With y
    // missing (validity 1) the number is bracketed and has one decimal: round brackets with a
    // decimal point, square ones with a comma.
    EXPECT_EQ(KxPointArray::FormatX(3512060.5, 3, 0, u'.', 0), "3512060.5000");
    EXPECT_EQ(KxPointArray::FormatX(3512060.5, 3, 0, u'.', 2), "3512060.50");
    EXPECT_EQ(KxPointArray::FormatX(3512060.5, 1, 0, u'.', 0), "(3512060.5)");
    EXPECT_EQ(KxPointArray::FormatX(0.0, 0, 0, u'.', 0), "");
    EXPECT_EQ(KxPointArray::FormatX(3512060.5, 1, 0, u',', 0), "[3512060,5]");
    // Heights follow bit 4 alone and show three decimals here, even though the last argument is 2
    // as in the second FormatX call.
    EXPECT_EQ(KxPointArray::FormatZ(12.5, 4, 0, u',', 2), "12,500");
    EXPECT_EQ(KxPointArray::FormatZ(12.5, 3, 0, u'.', 0), "");
    // The third argument takes decimals away from the default: -1 makes five out of four, and 9
    // leaves none, so 1.5 is rounded to 2.
    EXPECT_EQ(KxPointArray::FormatX(1.5, 3, -1, u'.', 0), "1.50000");
    EXPECT_EQ(KxPointArray::FormatX(1.5, 3, 9, u'.', 0), "2");
    // A bracketed number counts as not valid, so only the x bit is set. The form with one text
    // judges a height and yields 4 or 0.
    EXPECT_EQ(KxPointArray::GetValidity(u"12.5", u"(3.1)"), 1u);
    EXPECT_EQ(KxPointArray::GetValidity(u"", u"3.1"), 0u);
    EXPECT_EQ(KxPointArray::GetValidity(u"12.5"), 4u);
    EXPECT_EQ(KxPointArray::GetValidity(u"(12.5)"), 0u);
}

TEST(KxPointArrayNamesTest, ShiftNameKeepsWidths)
{
    // The shift is added to the digits at the end, keeping leading zeros: 0012 + 5 = 0017. Without
    // digits, or with zeros only, the shift is appended: ABC7, X0003. When the number grows, the
    // name widens to the left, and a full name of 16 loses its first character: 99 + 1 = 100 drops
    // the A.
    struct Case { const char* from; double shift; const char* to; } cases[] = {
        {"A0012", 5, "A0017"}, {"ABC", 7, "ABC7"}, {"X000", 3, "X0003"}, {"12", 100, "112"},
        {"ABCDEFGHIJKLMN99", 1, "BCDEFGHIJKLMN100"}, {"A0099", 1, "A0100"},
        {"A 12", 1, "A 13"}, {"PP  007", 3, "PP  010"}, {"B 99", 1, "B 100"}};
    for (const auto& [from, shift, to] : cases) {
        char16_t name[16];
        // ShiftName works in place on the 16 right-justified units that NormaliseName fills.
        KxPointArray::NormaliseName(NamePointArray(from).c_str(), name);
        EXPECT_EQ(KxPointArray::ShiftName(name, shift), 1);
        const QString expected = QString::fromLatin1(to);
        // The array has exactly 16 units and no room for a terminating zero after a full name, so
        // the length must be given.
        EXPECT_EQ(QString::fromUtf16(name, 16), QString(16 - expected.size(), u' ') + expected) << from;
    }
    char16_t name[16];
    KxPointArray::NormaliseName(u"A99", name);
    // A shift of 0 returns 0 and leaves the name alone; the next shift by 1 therefore starts from
    // A99 and gives A100.
    EXPECT_EQ(KxPointArray::ShiftName(name, 0), 0);
    KxPointArray::ShiftName(name, 1);
    EXPECT_EQ(QString::fromUtf16(name, 16).trimmed(), "A100");
    EXPECT_EQ(KxPointArray::CheckName(QString("A-1.b"), 0, KxFeedback::Default()), 1);
    // CheckName refuses a name of blanks only, whereas adding such a name to a store turns it into
    // "NN".
    for (const char* bad : {"A;B", "A*", "A|B", "   "})
        EXPECT_EQ(KxPointArray::CheckName(QString::fromLatin1(bad), 0, KxFeedback::Default()), 0) << bad;
}

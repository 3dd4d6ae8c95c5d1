// Sorting the lines of an editor window, each run from a sort event read from its macro line: the kinds, the
// direction, a text without a final line end, only marked lines, one undo step.
#include "editor/ui/KxEditSortExec.h"
#include "KxEditCoreWindowTest.h"
#include "editor/KxRecordEvents.h"
#include "editor/KxSortEvent.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace
{
using int64 = std::int64_t;

// Sorts the lines of an editor window and compares the whole text afterwards. Six values become a
// macro line, the parser turns that into a sort event, KxEditSortExec runs it on the window's
// core, and Text reads the result from the buffer. Tests put a text in place before Run, and undo,
// line marks and recorded messages are checked after it. The last test works without a window and
// compares the ordering of number keys with a stable sort.
class EditSortExecTest : public kxtest::EditCoreWindowTest
{
protected:
    /// The sort event of the macro line "EditSort" with the six values.
    std::unique_ptr<KxSortEvent> Event(const std::array<int, 6>& values)
    {
        // Character 127 stands before each value, so the line is the name followed by six
        // separated numbers.
        QString line = QStringLiteral("EditSort");
        for (int value : values)
            line += QChar(127) + QString::number(value);
        int errors = 0;
        std::unique_ptr<KxRecordEvent> event = KxRecordEvents::ParseRecordEvent(line, &errors, QString(), feedback);
        auto* sort = dynamic_cast<KxSortEvent*>(event.get());
        EXPECT_TRUE(sort) << line.toStdString();
        // Run dereferences the result at once, so a failed parse yields a default event instead of
        // null; the EXPECT above has already reported it.
        if (!sort) return std::make_unique<KxSortEvent>();
        // Ownership moves only after the cast succeeded. On the failing path the first pointer
        // still owns the event and deletes it.
        event.release();
        return std::unique_ptr<KxSortEvent>(sort);
    }
    // Returns the result of the sort: 1 when it ran, even if the lines were already in order, and
    // 0 when there was nothing it could sort, as with a read-only buffer or a single line.
    int Run(const std::array<int, 6>& values, int interactive = 0)
    {
        KxEditSortExec exec(*core, feedback);
        return exec.ExecuteLineSort(*Event(values), nullptr, 0.0, 100.0, interactive);
    }
    // The text includes its line ends, so expected texts have to spell out each CR LF.
    std::u16string Text()
    {
        std::u16string text(size_t(base.CharsInDoc()), u'\0');
        base.GetText(0, text.data(), base.CharsInDoc());
        return text;
    }

    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(EditSortExecTest, EachKindOrdersTheLinesAndOneUndoStepTakesItBack)
{
    struct Case
    {
        const char* what;
        // The first value is the kind: 0 lexical, 1 character code, 2 number, 3 date, 4 time, 5
        // count of non-blank characters, -1 reversal. The second and third select the date or time
        // format, the fourth is 1 for ascending and 0 for descending, and a last value of 1
        // restricts the sort to marked lines.
        std::array<int, 6> values;
        std::u16string before;
        std::u16string after;
    };
    // "A" and "a" are equal lexically, so ascending keeps them as they stood and descending turns
    // them round. Ö counts as "Oe" and falls between "Ob" and "Of". A blank-filled "A" has a blank
    // (32) in second place, between the tab (9) and "!" (33).
    const Case cases[] = {
        {"lexical keeps equal keys in order", {0, 0, 0, 1, 1, 0}, u"b\r\nA\r\na\r\n", u"A\r\na\r\nb\r\n"},
        {"lexical descending reverses equal keys", {0, 0, 0, 0, 1, 0}, u"b\r\nA\r\na\r\n", u"b\r\na\r\nA\r\n"},
        {"umlauts as two letters", {0, 0, 0, 1, 1, 0}, u"Ob\r\nÖa\r\nOf\r\n", u"Ob\r\nÖa\r\nOf\r\n"},
        {"umlauts before a later letter", {0, 0, 0, 1, 1, 0}, u"Of\r\nÖa\r\nOa\r\n", u"Oa\r\nÖa\r\nOf\r\n"},
        {"character code", {1, 0, 0, 1, 1, 0}, u"b\r\na\r\nB\r\n", u"B\r\na\r\nb\r\n"},
        {"keys are blank-filled: a tab before the blanks",
         {1, 0, 0, 1, 1, 0},
         u"A\r\nA\tx\r\nA!\r\n",
         u"A\tx\r\nA\r\nA!\r\n"},
        {"numbers with comma", {2, 0, 0, 1, 1, 0}, u"10,5\r\n2\r\n-1\r\n", u"-1\r\n2\r\n10,5\r\n"},
        {"dates day-month-year, unreadable first",
         {3, 0, 0, 1, 1, 0},
         u"03.02.2024\r\nxx\r\n01.01.2023\r\n",
         u"xx\r\n01.01.2023\r\n03.02.2024\r\n"},
        {"dates year-month-day", {3, 2, 0, 1, 1, 0}, u"2024-02-03\r\n2023-12-31\r\n", u"2023-12-31\r\n2024-02-03\r\n"},
        {"times hours and minutes", {4, 0, 1, 1, 1, 0}, u"12:30\r\n09:45\r\n12:05\r\n", u"09:45\r\n12:05\r\n12:30\r\n"},
        {"non-blank characters", {5, 0, 0, 1, 1, 0}, u"a b c\r\nab\r\nabcd\r\n", u"ab\r\na b c\r\nabcd\r\n"},
        {"reverse the order", {-1, 0, 0, 1, 1, 0}, u"1\r\n3\r\n2\r\n", u"2\r\n3\r\n1\r\n"},
    };
    for (const Case& c : cases) {
        // Empties the buffer together with its undo steps, so that the undo below can only take
        // back this case's sort.
        base.InitEdit();
        Open(c.before);
        EXPECT_EQ(Run(c.values), 1) << c.what;
        EXPECT_EQ(Text(), c.after) << c.what;
        // A case whose lines were already in order leaves no undo step to take back.
        if (c.before != c.after) {
            EXPECT_GE(base.UndoEdit(nullptr), 0) << c.what;
            EXPECT_EQ(Text(), c.before) << c.what;
        }
    }
}

TEST_F(EditSortExecTest, ATextWithoutFinalLineEndIsSortedWithItsLastLineAndStillHasNone)
{
    // The "a" without a line end moves to the middle and needs one there, while "b" becomes last
    // and must lose its own.
    Open(u"b\r\nA\r\na");
    EXPECT_EQ(Run({0, 0, 0, 1, 1, 0}), 1);
    EXPECT_EQ(Text(), u"A\r\na\r\nb");
    EXPECT_GE(base.UndoEdit(nullptr), 0);
    EXPECT_EQ(Text(), u"b\r\nA\r\na") << "the appended and removed line end are in the same undo step";
    // One undo has used up everything, which shows that the sort was a single step.
    EXPECT_FALSE(base.CanUndo());

    base.InitEdit();
    Open(u"A\r\nB\r\nC");
    EXPECT_EQ(Run({0, 0, 0, 1, 1, 0}), 1);
    EXPECT_EQ(Text(), u"A\r\nB\r\nC") << "already sorted: still without a final line end";
}

TEST_F(EditSortExecTest, LinesInOrderGive1935InteractivelyAndNothingWhileReplaying)
{
    Open(u"a\r\nb\r\nc\r\n");
    // Lines already in order count as success; the message is the only sign that nothing moved,
    // and no undo step is left.
    EXPECT_EQ(Run({0, 0, 0, 1, 1, 0}, 1), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], "Die Zeilen sind bereits sortiert");
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 2300u);
    EXPECT_FALSE(base.CanUndo());
    core->SetReplaying(1);
    EXPECT_EQ(Run({0, 0, 0, 1, 1, 0}, 1), 1);
    core->SetReplaying(0);
    // The count is still 1: during replay the message is suppressed although the run was
    // interactive.
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST_F(EditSortExecTest, OnlyMarkedLinesMoveAndUnmarkedLinesKeepTheirPlaces)
{
    Open(u"c\r\nx\r\na\r\ny\r\nb\r\n");
    for (int64 line : {0, 2, 4})
        ASSERT_EQ(base.Marks().SetLineMark(line, 1), 1);
    EXPECT_EQ(Run({0, 0, 0, 1, 1, 1}), 1);
    EXPECT_EQ(Text(), u"a\r\nx\r\nb\r\ny\r\nc\r\n");
    for (int64 line : {0, 2, 4})
        EXPECT_EQ(base.Marks().GetLineMark(line), 1) << line;
    EXPECT_EQ(base.Marks().GetLineMark(1), 0);
}

TEST_F(EditSortExecTest, AReadOnlyBufferOrASingleLineIsLeftAlone)
{
    Open(u"b\r\na\r\n");
    base.SetReadOnly(1);
    // Refused with 0 and one beep, before anything is changed.
    EXPECT_EQ(Run({0, 0, 0, 1, 1, 0}, 1), 0);
    EXPECT_EQ(beep.Count(), 1);
    base.SetReadOnly(0);
    base.InitEdit();
    // One line gives 0, unlike several lines that are already in order, which give 1.
    Open(u"b\r\n");
    EXPECT_EQ(Run({0, 0, 0, 1, 1, 0}), 0);
    EXPECT_EQ(Text(), u"b\r\n");
}

// A text of several megabytes, read from a file in blocks: its elements lie in slabs, which the sort's new
// elements fill and the old ones leave; the sorted lines, their marks and the text after undo stay whole.
TEST_F(EditSortExecTest, AFileOfMegabytesSortsByNumberAndUndoesWithItsMarks)
{
    // The fixed seed gives the same text in every run.
    std::mt19937 random(3);
    std::vector<std::u16string> lines;
    std::vector<double> keys;
    std::u16string text;
    for (int i = 0; i < 60000; ++i) {
        // 60000 lines share 20000 possible keys, about three lines to a key, so the order of equal
        // keys matters. The running number makes each line unique and shows that order.
        const int key = int(random() % 20000);
        // Between 17 and 56 characters with the line end, so the text comes to about two million
        // characters and its lines differ in length.
        lines.push_back(QStringLiteral("%1 P%2 %3\r\n")
                            .arg(key, 6)
                            .arg(i, 6, 10, QLatin1Char('0'))
                            .arg(QString(int(random() % 40), QLatin1Char('x')))
                            .toStdU16String());
        keys.push_back(key);
        text += lines.back();
    }
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Koordinaten.txt"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Latin-1 writes one byte per character, and the file is open without text translation, so
    // each CR LF arrives unchanged.
    file.write(QString::fromStdU16String(text).toLatin1());
    file.close();
    ASSERT_EQ(base.ReadFile(name, 0, 0.0, 100.0), 0);
    // Makes sure the text really is spread over many elements; otherwise the test would not reach
    // what it is for.
    ASSERT_GT(base.ElementCount(), 20);
    Open(std::u16string());
    for (std::int64_t line = 0; line < 60000; line += 7)
        ASSERT_EQ(base.Marks().SetLineMark(line, 1), 1);
    core->SetSel(0, 0, 60000, 6, 2, 1);
    EXPECT_EQ(Run({2, 0, 0, 0, 1, 0}), 1);
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Expected order for a descending sort: stable ascending, then reversed, so equal keys end up
    // last one first. Keys 5, 3, 5 give 1, 0, 2 and then 2, 0, 1.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::reverse(order.begin(), order.end());
    std::u16string sorted;
    for (size_t line : order)
        sorted += lines[line];
    // A plain truth check keeps a failure from printing both texts.
    EXPECT_TRUE(Text() == sorted);
    // order[j] is the former index of the line now at j. A mark travels with its line, so j is
    // marked exactly when that index is divisible by 7.
    for (size_t j = 0; j < order.size(); j += 13)
        EXPECT_EQ(base.Marks().GetLineMark(std::int64_t(j)), order[j] % 7 == 0 ? 1 : 0) << j;
    EXPECT_GE(base.UndoEdit(nullptr), 0);
    EXPECT_TRUE(Text() == text);
    EXPECT_EQ(base.Marks().GetLineMark(7), 1);
    EXPECT_EQ(base.Marks().GetLineMark(8), 0);
}

// An emptied buffer that takes another text keeps no undo step of the former one: undoing the sort there would move
// the new text's lines by the old order.
TEST_F(EditSortExecTest, AnEmptiedBufferKeepsNoUndoStepOfItsFormerText)
{
    Open(u"c\r\nb\r\na\r\n");
    ASSERT_EQ(Run({0, 0, 0, 1, 1, 0}), 1);
    ASSERT_TRUE(base.CanUndo());
    ASSERT_EQ(base.InitEdit(), 1);
    const std::u16string other = u"x\r\n";
    // Adding the new text must not leave an undo step either, as the next check shows.
    ASSERT_EQ(base.AddText(other.data(), std::int64_t(other.size()), 1), 1);
    ASSERT_FALSE(base.CanUndo());
    // A negative result means that nothing was undone, and the text stays as it is.
    EXPECT_LT(base.UndoEdit(nullptr), 0);
    EXPECT_EQ(Text(), other);
}

TEST_F(EditSortExecTest, AnUnreadableDateOrTimeIsMinusOne)
{
    // -1 puts unreadable dates in front of the readable ones in an ascending sort, as "xx" in the
    // table of kinds shows.
    EXPECT_EQ(KxEditSortExec::NumberKey("kein Datum", 3, 0, 0), -1.0);
    EXPECT_EQ(KxEditSortExec::NumberKey("", 4, 0, 1), -1.0);
    // Only the order of two times is checked, so the unit of the key stays open.
    EXPECT_GT(KxEditSortExec::NumberKey("12:30", 4, 0, 1), KxEditSortExec::NumberKey("12:05", 4, 0, 1));
    // Surrounding blanks are ignored and the comma is the decimal sign. Kind 5 below counts x and
    // y and gives 2.
    EXPECT_EQ(KxEditSortExec::NumberKey("  12,75 ", 2, 0, 0), 12.75);
    EXPECT_EQ(KxEditSortExec::NumberKey(" x y ", 5, 0, 0), 2.0);
}

TEST(EditSortExecOrder, NumberKeysGoInTheOrderOfAStableComparisonSort)
{
    // Keys of every sign and size, many of them equal (0 and -0 too), so that the order of equal keys shows.
    std::mt19937 random(7);
    // 0.0 and -0.0 differ in their sign bit yet compare equal, so they must keep their order.
    // 1e-310 lies below the smallest normal double, about 2.2e-308, and 4512345.125 and 4512345.25
    // differ only in low bits.
    const double pool[] = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 1e-310, -1e-310, 1e300, -1e300,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           4512345.125, 4512345.25, -4512345.125, 12.75, 256.0, 65536.0};
    std::uniform_int_distribution<size_t> pick(0, std::size(pool) - 1);
    std::uniform_real_distribution<double> any(-1e7, 1e7);
    for (const size_t n : {size_t(0), size_t(1), size_t(7), size_t(5000)}) {
        std::vector<double> keys(n);
        // Two keys in three come from the 18 values of the pool, so with 5000 keys each value
        // turns up some 185 times.
        for (double& key : keys)
            key = random() % 3 ? pool[pick(random)] : any(random);
        std::vector<std::int64_t> peer(n);
        std::iota(peer.begin(), peer.end(), std::int64_t(0));
        std::stable_sort(peer.begin(), peer.end(), [&](auto a, auto b) { return keys[size_t(a)] < keys[size_t(b)]; });
        EXPECT_EQ(KxEditSortExec::OrderNumbers(keys, 1), peer) << n;
        // Descending has to be the exact reverse of ascending, equal keys included.
        std::reverse(peer.begin(), peer.end());
        EXPECT_EQ(KxEditSortExec::OrderNumbers(keys, 0), peer) << n;
    }
    // Keys of one narrow range (east values of one area in mm, numbers a few units apart in their last bits on both
    // sides of 1 and of 0, one key repeated): they differ in fewer bits, sorted in fewer digits.
    std::uniform_int_distribution<int> millimetres(0, 99999999);
    std::uniform_int_distribution<int> units(0, 5000);
    // The second and third ranges run from -2500 to 2500 steps around 1 and 0, so exponent or sign
    // changes within the range. The last one gives a single value, for which the order has to stay
    // 0, 1, 2 and so on.
    const std::vector<std::function<double()>> narrow = {
        [&] { return 4500000.0 + millimetres(random) / 1000.0; },
        [&] { return 1.0 + (units(random) - 2500) * std::numeric_limits<double>::epsilon(); },
        [&] { return (units(random) - 2500) * 1e-310; },
        [&] { return -3.0 - units(random) * 1e-9; },
        [] { return 7.0; }};
    for (size_t f = 0; f < narrow.size(); ++f) {
        std::vector<double> keys(20000);
        // About one key in nine repeats an earlier one. The test for i > 0 comes first because the
        // remainder by i must not be taken at 0, and the index stays below i, where keys are
        // already filled.
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = i > 0 && random() % 9 == 0 ? keys[random() % i] : narrow[f]();
        std::vector<std::int64_t> peer(keys.size());
        std::iota(peer.begin(), peer.end(), std::int64_t(0));
        std::stable_sort(peer.begin(), peer.end(), [&](auto a, auto b) { return keys[size_t(a)] < keys[size_t(b)]; });
        EXPECT_EQ(KxEditSortExec::OrderNumbers(keys, 1), peer) << "narrow range " << f;
    }
    // A NaN orders no key: the comparison sort keeps the lines as they stand.
    const std::vector<double> withNan = {2.0, std::nan(""), 1.0};
    // The expected order comes from the library's sort instead of being written out, so
    // OrderNumbers is held to the same result.
    std::vector<std::int64_t> peer = {0, 1, 2};
    std::stable_sort(peer.begin(), peer.end(), [&](auto a, auto b) { return withNan[size_t(a)] < withNan[size_t(b)]; });
    EXPECT_EQ(KxEditSortExec::OrderNumbers(withNan, 1), peer);
}

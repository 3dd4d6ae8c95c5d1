// KxDrawSheet clipboard blocks and KxDrawClipboard: the block's bytes against a golden file written from the
// documented layout (data/clipboard/make_golden.py), round trips in both forms, the refusal of malformed
// blocks, the placement rules of a paste, its one undo step, and the system clipboard's marks.

#include "sheet/KxDrawSheet.h"

#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/ui/KxDrawClipboard.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>
#include <functional>

namespace
{
/// The doubles of an element's body as stored.
std::vector<double> ClipBody(const tagDRAWDESC* e)
{
    // The header is left out because its links and layer pointer belong to one element and differ
    // between an original and its copy. The integer division drops a tail shorter than 8 bytes.
    const std::uint64_t bytes = KxDrawBase::GetElementSize(e) - KxDrawDesc::kHeaderSize;
    std::vector<double> values(bytes / 8);
    std::memcpy(values.data(), KxDrawDesc::Slots(e), 8 * values.size());
    return values;
}

// Two sheets with the same type, size and transformation share one layer table, so a block taken
// from the source can go to the target without conversion. Put fills and selects on the source,
// GetSelectedData makes the block, and Paste reads it into the target and leaves its outcome in
// the fixture's fields.
class KxDrawSheetClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pasted elements find their layers by name in the application's table: one of the test's own.
        previous = KxCoreServices::Install(&services);
        // A fatal failure in SetUp skips the test body but TearDown still runs, so the previous
        // services come back in that case too.
        ASSERT_NE(KxCoreServices::Get().GetLayers(), nullptr);
        KxLayers& layers = *KxCoreServices::Get().GetLayers();
        // The layer must exist before any test runs: the golden elements point to it directly, and
        // a pasted element has to end up on this same object.
        grenze = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("GRENZE"), 1), 0);
        ASSERT_NE(grenze, nullptr);
        // Both sheets start with the same parameters; a test that needs another scale or origin
        // starts the target again itself.
        for (KxDrawSheet* sheet : {&source, &target}) {
            sheet->SetLayers(&layers);
            sheet->Start(params, 0, 1, 1);
        }
    }
    void TearDown() override
    {
        // The contents go while the test's services are still installed, since the elements refer
        // to layers of that table. Only then is the previous instance put back.
        source.DeleteContents(1);
        target.DeleteContents(1);
        KxCoreServices::Install(previous);
        // The clipboard is the process's: the next test finds it empty.
        QGuiApplication::clipboard()->clear();
    }

    /// A symbol as the golden block holds it, on layer "GRENZE".
    tagDRAWDESC* GoldenSymbol()
    {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 4);
        e->dwPen = kPenInfo;
        const double values[5] = {12.5, 7.25, 101.5, 0.3, 45.0};
        // The five doubles fill the first slots of the body; the first two are the insertion point
        // on paper, which the placement tests overwrite.
        std::memcpy(KxDrawDesc::Slots(e), values, sizeof values);
        // Four bytes are the two UTF-16 units of "P1" without a terminator.
        std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots), u"P1", 4);
        e->pLayer = grenze;
        return e;
    }

    /// A polyline of three vertices with an arc on its first segment, on layer "GRENZE".
    tagDRAWDESC* GoldenPolyline()
    {
        // The three vertices take four doubles each, slots 0 to 11, so the part for the arcs
        // begins at slot 12. The tests with damaged blocks rely on this layout.
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, 3, 1, 0);
        KxDrawBase::SetVertexCount(e, 3);
        e->dwPen = kPenInfo;
        double* d = KxDrawDesc::Slots(e);
        const double vertices[12] = {0.0, 0.0, 1.0, 0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 5.0, 3.0, 0.0};
        std::memcpy(d, vertices, sizeof vertices);
        d[12] = 1.0;
        // Slot 13 is the number of arcs, and slots 14 and 15 are the vertex indices where the arc
        // begins and ends, here 0 and 1.
        d[13] = 1.0;
        d[14] = 0.0;
        d[15] = 1.0;
        d[16] = 0.5;
        e->pLayer = grenze;
        return e;
    }

    /// Adds the element to the source sheet and selects it.
    tagDRAWDESC* Put(tagDRAWDESC* e)
    {
        // The element must be on the sheet before it is selected. The returned pointer remains the
        // sheet's element: several tests change its slots afterwards, and the next GetSelectedData
        // writes the changed values.
        source.AddElement(e, 0);
        source.SelectElement(e);
        return e;
    }

    // Follows the pNext chain, so the list is in drawing order and its pointers are valid only
    // until the sheet's contents are deleted.
    std::vector<const tagDRAWDESC*> Elements(const KxDrawSheet& sheet) const
    {
        std::vector<const tagDRAWDESC*> list;
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
            list.push_back(e);
        return list;
    }

    // The results land in moved and position, which the next call overwrites. The tests read them
    // only after a return of 1.
    int Paste(const QByteArray& block, int global, const KxRect& view, int mode = 0, double x = 0.0, double y = 0.0)
    {
        return target.PasteData(block, view, &moved, &position, global, x, y, mode, feedback);
    }

    // The services outlive the sheets, whose elements lie on their layers.
    KxCoreServices services;
    // Holds what was installed before the test, for TearDown to restore.
    KxCoreServices* previous = nullptr;
    /// 1 : 1000 with the origin of the paper at (385000, 5712000).
    double params[8] = {385000.0, 5712000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
    KxLayer* grenze = nullptr;
    KxDrawSheet source{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("A")};
    KxDrawSheet target{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("B")};
    KxRecordingFeedback feedback;
    // Starts at neither 0 nor 1, so a paste that fails to set it cannot match an expected value by
    // chance.
    int moved = -1;
    KxPoint position;
};
} // namespace

TEST_F(KxDrawSheetClipboardTest, SheetBlocksMatchTheGoldenBytes)
{
    // Each case builds its element by a function, because the sheet is emptied between cases and
    // needs a fresh one.
    const struct
    {
        const char* file;
        std::function<tagDRAWDESC*()> make;
    } cases[] = {
        {"clipboard/symbol_sheet.bin", [this]() { return GoldenSymbol(); }},
        {"clipboard/polyline_sheet.bin", [this]() { return GoldenPolyline(); }},
    };
    for (const auto& c : cases) {
        // Without emptying and restarting the sheet, the second block would also hold the symbol
        // of the first case.
        source.DeleteContents(1);
        source.Start(params, 0, 1, 1);
        Put(c.make());
        QByteArray block = source.GetSelectedData(0);
        QFile golden(kxtest::DataPath(QString::fromUtf8(c.file)));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray expected = golden.readAll();
        // Equal sizes are required first, so that the hex comparison below points to differing
        // bytes and not to a shifted or shortened block.
        ASSERT_EQ(block.size(), expected.size()) << c.file;
        // The layer word is a pointer of this process; the reader never reads it back.
        std::memset(block.data() + 40 + 24, 0, 8);
        EXPECT_EQ(block.toHex(), expected.toHex()) << c.file;
        // The check gets the file's bytes, not the block just written, so the reader is tested
        // independently of the writer. It returns 1 for a valid block and -1 for a refused one.
        EXPECT_EQ(KxDrawSheet::CheckClipboardBlock(expected, 0), 1) << c.file;
        EXPECT_EQ(KxDrawSheet::CheckClipboardBlock(expected, 1), -1) << c.file << ": the sheet form is not the global one";
    }
}

TEST_F(KxDrawSheetClipboardTest, SheetFormRoundTripKeepsEveryElementByteForByte)
{
    const tagDRAWDESC* symbol = Put(GoldenSymbol());
    const tagDRAWDESC* line = Put(GoldenPolyline());
    const KxRect view(0.0, 0.0, 42.0, 29.7);
    ASSERT_EQ(Paste(source.GetSelectedData(0), 0, view), 1);
    // Both elements lie inside the view, which covers the whole sheet, so nothing has to be
    // shifted and the bodies can be compared unchanged.
    EXPECT_EQ(moved, 0);
    const std::vector<const tagDRAWDESC*> pasted = Elements(target);
    ASSERT_EQ(pasted.size(), 2u);
    // The copies are found by type, which is unambiguous only while the source holds one element
    // of each kind.
    for (const tagDRAWDESC* original : {symbol, line}) {
        const auto same = std::find_if(pasted.begin(), pasted.end(),
                                       [original](const tagDRAWDESC* e) { return e->nType == original->nType; });
        ASSERT_NE(same, pasted.end());
        EXPECT_EQ(ClipBody(*same), ClipBody(original));
        EXPECT_EQ((*same)->dwPen, original->dwPen);
        EXPECT_EQ((*same)->nInfo, original->nInfo);
        EXPECT_EQ((*same)->pLayer, grenze) << "bound again to the layer of the same name";
        EXPECT_TRUE(target.IsSelectedElement(*same));
    }
}

TEST_F(KxDrawSheetClipboardTest, GlobalFormCarriesWorldCoordinatesToAnotherScale)
{
    Put(GoldenSymbol());
    // The target shows the same world at 1 : 500 from another origin.
    const double other[8] = {385100.0, 5712050.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
    target.Start(other, 0, 1, 1);
    // With 0.1 cm of paper per world unit, the point (12.5, 7.25) is 125 and 72.5 units from the
    // source's origin, at (385125, 5712072.5).
    const KxPoint world = source.PlanToUtm(12.5, 7.25);
    // On the target that is 25 and 22.5 units from its origin, times 0.2, so the symbol belongs at
    // (5, 4.5).
    const KxPoint expected = target.UtmToPlan(world.x, world.y);
    ASSERT_EQ(Paste(source.GetSelectedData(1), 1, KxRect(-100.0, -100.0, 100.0, 100.0)), 1);
    ASSERT_NE(target.GetElements(), nullptr);
    const double* d = KxDrawDesc::Slots(target.GetElements());
    EXPECT_NEAR(d[0], expected.x, 1e-9);
    EXPECT_NEAR(d[1], expected.y, 1e-9);
    // The point lies inside the wide view passed to Paste, so there is no reason to ask where the
    // elements should go.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxDrawSheetClipboardTest, MalformedBlocksAreRefusedWithoutChange)
{
    Put(GoldenPolyline());
    const QByteArray good = source.GetSelectedData(0);
    // The undamaged block must pass first; otherwise the refusals below could have a cause other
    // than the damage.
    ASSERT_EQ(KxDrawSheet::CheckClipboardBlock(good, 0), 1);
    // The body starts at byte 88, so slot n is at 88 + n * 8. The cases use slot 13 for the arc
    // count, 15 for the arc's end and 17 for the text.
    const auto setDouble = [](QByteArray& b, qsizetype at, double value) { std::memcpy(b.data() + at, &value, 8); };
    const auto setWord = [](QByteArray& b, qsizetype at, std::uint32_t value) { std::memcpy(b.data() + at, &value, 4); };
    // The length field is ten UTF-16 units, 20 bytes from byte 20 up to the first record at byte
    // 40. A string passed here must therefore have exactly ten characters, padded on the left with
    // blanks.
    const auto setLength = [](QByteArray& b, const QString& field) {
        std::memcpy(b.data() + 20, field.utf16(), 20);
    };
    // Offsets inside the polyline record that starts at byte 40: type 72, info 80, body from 88.
    const struct
    {
        const char* what;
        // The length counts from the first byte of the block: 20 is less than the 40 byte header,
        // and 100 ends 60 bytes into the record. An arc end of 3 is too large because the three
        // vertices have the indices 0 to 2.
        std::function<void(QByteArray&)> spoil;
    } cases[] = {
        {"header cut short", [](QByteArray& b) { b.truncate(30); }},
        {"length beyond the data", [&](QByteArray& b) { setLength(b, QStringLiteral("    999999")); }},
        {"negative length", [&](QByteArray& b) { setLength(b, QStringLiteral("     -1260")); }},
        {"length inside the header", [&](QByteArray& b) { setLength(b, QStringLiteral("        20")); }},
        {"records cut short", [](QByteArray& b) { b.truncate(40 + 100); }},
        {"a length that ends inside the record", [&](QByteArray& b) { setLength(b, QStringLiteral("       100")); }},
        {"a web-map record", [&](QByteArray& b) { setWord(b, 72, kDrawWMS); }},
        {"an unknown kind", [&](QByteArray& b) { setWord(b, 72, 9); }},
        {"a vertex count past the block", [&](QByteArray& b) { setWord(b, 80, 0x00FFFFFF); }},
        {"no vertex", [&](QByteArray& b) { setWord(b, 80, 0); }},
        {"an arc count past the block", [&](QByteArray& b) { setDouble(b, 88 + 13 * 8, 1e6); }},
        {"a fractional arc count", [&](QByteArray& b) { setDouble(b, 88 + 13 * 8, 0.5); }},
        {"an arc ending past the last vertex", [&](QByteArray& b) { setDouble(b, 88 + 15 * 8, 3.0); }},
        {"a text without its end", [&](QByteArray& b) { setDouble(b, 88 + 17 * 8, 1e9); }},
        {"another mark", [](QByteArray& b) { b[18] = 'X'; }},
    };
    for (const auto& c : cases) {
        // QByteArray shares its data until one copy is written to, so spoiling the copy leaves the
        // good block intact for the next case.
        QByteArray bad = good;
        c.spoil(bad);
        EXPECT_EQ(KxDrawSheet::CheckClipboardBlock(bad, 0), -1) << c.what;
        // The paste must refuse the block by itself and not depend on a caller having run the
        // check before.
        EXPECT_EQ(Paste(bad, 0, KxRect(0.0, 0.0, 42.0, 29.7)), 0) << c.what;
        EXPECT_EQ(target.GetElements(), nullptr) << c.what;
    }
}

TEST_F(KxDrawSheetClipboardTest, PlacementFollowsTheViewAndTheMode)
{
    // Four symbols far outside the view, two at (100, 100) and two at (110, 100): their mean first point is
    // (105, 100), and fewer than a quarter of their points lie in any view below.
    for (double x : {100.0, 110.0, 100.0, 110.0}) {
        // The block is taken only after the loop, so changing the slots of an element already on
        // the sheet is enough.
        tagDRAWDESC* e = Put(GoldenSymbol());
        KxDrawDesc::Slots(e)[0] = x;
        KxDrawDesc::Slots(e)[1] = 100.0;
    }
    // The block holds the elements in drawing order (the selection's own order follows their addresses).
    std::vector<double> stored;
    // The expected positions are computed from the order actually found on the sheet, not from an
    // assumed one.
    for (const tagDRAWDESC* e : Elements(source)) stored.push_back(KxDrawDesc::Slots(e)[0]);
    const double firstX = stored.front();
    const QByteArray block = source.GetSelectedData(0);
    const struct
    {
        const char* what;
        KxRect view;
        // Mode 0 decides by the view, and x and y play no part in the expected places. Modes 1 and
        // 2 name a point for the first element; if it is the stored point up to a tiny difference
        // such as 4e-6, the elements stay and moved is 0.
        int mode;
        double x, y;
        int moved;
        KxPoint position;
    } cases[] = {
        // The mean first point goes to the centre (20, 10).
        {"mean to the centre", KxRect(0.0, 0.0, 40.0, 20.0), 0, 0.0, 0.0, 1, KxPoint(20.0 + firstX - 105.0, 10.0)},
        // In a view 4 cm wide the first point would leave it: the first point itself goes to the centre.
        {"first point to the centre", KxRect(0.0, 0.0, 4.0, 4.0), 0, 0.0, 0.0, 1, KxPoint(2.0, 2.0)},
        {"stored places in view", KxRect(90.0, 90.0, 120.0, 110.0), 0, 0.0, 0.0, 0, KxPoint(firstX, 100.0)},
        {"mode 1 at the first point", KxRect(0.0, 0.0, 4.0, 4.0), 1, firstX, 100.0 + 4e-6, 0,
         KxPoint(firstX, 100.0 + 4e-6)},
        {"mode 1 elsewhere", KxRect(0.0, 0.0, 4.0, 4.0), 1, 3.0, 1.0, 1, KxPoint(3.0, 1.0)},
        {"mode 2 skips the view", KxRect(0.0, 0.0, 4.0, 4.0), 2, firstX, 100.0, 0, KxPoint(firstX, 100.0)},
    };
    // With firstX = 100 the first case shifts by 20 - 105 = -85, so the first point lands at 15.
    // In the 4 cm view the same rule would give 2 + 100 - 105 = -3, outside 0 to 4, so the first
    // point goes to 2 instead.
    for (const auto& c : cases) {
        // The block is pasted anew for each case, so the target has to be empty or the count of
        // elements would grow.
        target.DeleteContents(1);
        target.Start(params, 0, 1, 1);
        ASSERT_EQ(Paste(block, 0, c.view, c.mode, c.x, c.y), 1) << c.what;
        EXPECT_EQ(moved, c.moved) << c.what;
        EXPECT_NEAR(position.x, c.position.x, 1e-9) << c.what;
        EXPECT_NEAR(position.y, c.position.y, 1e-9) << c.what;
        const std::vector<const tagDRAWDESC*> pasted = Elements(target);
        ASSERT_EQ(pasted.size(), stored.size()) << c.what;
        // The records arrive in block order and keep their distances.
        const double shift = c.moved ? c.position.x - firstX : 0.0;
        // One shift applies to the whole group: with -98 in the small view, the symbols at 110
        // land at 12, outside that view but still 10 from the others.
        for (std::size_t i = 0; i < pasted.size(); ++i)
            EXPECT_NEAR(KxDrawDesc::Slots(pasted[i])[0], stored[i] + shift, 1e-9) << c.what << " " << i;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "the sheet form never asks";
}

TEST_F(KxDrawSheetClipboardTest, GlobalBlockOutsideTheViewAsksFirst)
{
    // At x = 300 all four symbols lie far to the right of the 42 cm wide view.
    for (int i = 0; i < 4; ++i)
        KxDrawDesc::Slots(Put(GoldenSymbol()))[0] = 300.0;
    const QByteArray block = source.GetSelectedData(1);
    const KxPoint world = source.PlanToUtm(300.0, 7.25);
    const struct
    {
        // Answer 1 keeps the world position although it is out of view, and -2 moves the elements
        // into the view. With -3 or 2 nothing is pasted and the result is 0.
        std::int64_t answer;
        int result;
        int moved;
        std::size_t elements;
    } cases[] = {{1, 1, 0, 4}, {-2, 1, 1, 4}, {-3, 0, 0, 0}, {2, 0, 0, 0}};
    for (const auto& c : cases) {
        target.DeleteContents(1);
        target.Start(params, 0, 1, 1);
        // Each case has its own recorder, so exactly one message is expected; the fixture's would
        // collect those of all cases. This is why PasteData is called directly here.
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        EXPECT_EQ(target.PasteData(block, KxRect(0.0, 0.0, 42.0, 29.7), &moved, &position, 1, 0.0, 0.0, 0, asked),
                  c.result)
            << c.answer;
        EXPECT_EQ(Elements(target).size(), c.elements) << c.answer;
        if (c.result) {
            EXPECT_EQ(moved, c.moved) << c.answer;
        }
        ASSERT_EQ(asked.Messages().size(), 1) << c.answer;
        // The question has to show the world coordinate, not the paper one: 385000 + 300 / 0.1 =
        // 388000, with three decimals.
        EXPECT_TRUE(asked.Messages().front().contains(QString::number(world.x, 'f', 3))) << asked.Messages().front().toStdString();
    }
}

TEST_F(KxDrawSheetClipboardTest, OneUndoStepRemovesEveryPastedElement)
{
    Put(GoldenSymbol());
    Put(GoldenPolyline());
    // An element that was on the target before the paste must survive the undo.
    target.AddElement(GoldenSymbol(), 0);
    ASSERT_EQ(Paste(source.GetSelectedData(0), 0, KxRect(0.0, 0.0, 42.0, 29.7)), 1);
    ASSERT_EQ(Elements(target).size(), 3u);
    double x = 0.0;
    double y = 0.0;
    ASSERT_EQ(target.CanUndo(), 1);
    target.EditUndo(&x, &y);
    EXPECT_EQ(Elements(target).size(), 1u);
    // The paste made exactly one step, and AddElement with 0 as its second argument recorded none.
    EXPECT_EQ(target.CanUndo(), 0);
}

TEST_F(KxDrawSheetClipboardTest, WebMapImagesAreNeverCopied)
{
    tagDRAWDESC* map = KxDrawBase::AllocElement(kDrawWMS, 8);
    Put(map);
    // With nothing else selected there is no record to write, so the block is empty and the copy
    // reports 0.
    EXPECT_TRUE(source.GetSelectedData(0).isEmpty());
    EXPECT_EQ(KxDrawClipboard::CopyElements(source, 0), 0);
}

TEST_F(KxDrawSheetClipboardTest, SystemClipboardKeepsTheFormApart)
{
    Put(GoldenSymbol());
    ASSERT_EQ(KxDrawClipboard::CopyElements(source, 1), 1);
    EXPECT_EQ(KxDrawClipboard::CanPaste(1), 1);
    EXPECT_EQ(KxDrawClipboard::CanPaste(0), 0);
    const QByteArray data = KxDrawClipboard::GetClipboardData();
    EXPECT_EQ(data + QByteArray(1, '\0'), source.GetSelectedData(1)) << "L bytes, the zero byte not counted";
    // Asking for the sheet form while the global form is on the clipboard must fail in the paste
    // itself, as it does in CanPaste.
    EXPECT_EQ(KxDrawClipboard::PasteElements(target, KxRect(0.0, 0.0, 42.0, 29.7), &moved, &position, 0, 0.0, 0.0, 0,
                                             feedback),
              0);
    ASSERT_EQ(KxDrawClipboard::PasteElements(target, KxRect(0.0, 0.0, 42.0, 29.7), &moved, &position, 1, 0.0, 0.0, 0,
                                             feedback),
              1);
    EXPECT_EQ(Elements(target).size(), 1u);
    // The text looks like the start of a block but is offered as plain text, and it has no point
    // fields either, so both ways of pasting are ruled out.
    QGuiApplication::clipboard()->setText(QStringLiteral("ORTELA-DE=      9999"));
    EXPECT_EQ(KxDrawClipboard::CanPaste(1), 0) << "a text is no block";
    EXPECT_TRUE(KxDrawClipboard::GetClipboardData().isEmpty());
}

TEST_F(KxDrawSheetClipboardTest, CutDeletesOnlyWhatReachedTheClipboard)
{
    Put(GoldenSymbol());
    ASSERT_EQ(KxDrawClipboard::CutElements(source, 0, feedback), 1);
    EXPECT_EQ(source.GetElements(), nullptr);
    EXPECT_EQ(KxDrawClipboard::CanPaste(0), 1);
    // The symbol is already cut, so the map image is the only selected element and the copy has
    // nothing to take.
    Put(KxDrawBase::AllocElement(kDrawWMS, 8));
    EXPECT_EQ(KxDrawClipboard::CutElements(source, 0, feedback), 0);
    EXPECT_NE(source.GetElements(), nullptr) << "nothing copied, nothing deleted";
}

TEST_F(KxDrawSheetClipboardTest, PointTextIsOfferedWhenNoBlockIsThere)
{
    // One line with tab-separated fields is enough to count as points. CanPaste then says yes for
    // both forms, since points do not depend on the form of a block.
    QGuiApplication::clipboard()->setText(QStringLiteral("P1\t385001\t5712001\t100\n"));
    EXPECT_EQ(KxDrawClipboard::CanPaste(1), 1);
    EXPECT_EQ(KxDrawClipboard::CanPaste(0), 1);
    EXPECT_EQ(KxDrawClipboard::PasteElements(target, KxRect(0.0, 0.0, 42.0, 29.7), &moved, &position, 1, 0.0, 0.0, 0,
                                             feedback),
              0)
        << "no block";
    // PasteElements takes blocks only, so a caller has to try PastePoints when it returns 0.
    ASSERT_EQ(KxDrawClipboard::PastePoints(target, &moved), 1);
    ASSERT_NE(target.GetElements(), nullptr);
    EXPECT_EQ(target.GetElements()->nType, kDrawSymbol);
    QGuiApplication::clipboard()->setText(QStringLiteral("Nur ein Satz ohne Felder"));
    EXPECT_EQ(KxDrawClipboard::CanPaste(1), 0);
    EXPECT_EQ(KxDrawClipboard::PastePoints(target, &moved), 0);
}

TEST_F(KxDrawSheetClipboardTest, AFixedImageStaysWhileThePastedElementsMove)
{
    // Four symbols far outside the view and a raster image fixed to its place beside them.
    for (int i = 0; i < 4; ++i)
        KxDrawDesc::Slots(Put(GoldenSymbol()))[0] = 300.0 + i;
    const std::u16string file = u"/nicht/vorhanden.png";
    // The length is given in UTF-16 units, while the copy below needs bytes, hence the factor 2.
    tagDRAWDESC* image = KxDrawBase::AllocElement(kDrawImage, static_cast<std::int64_t>(file.size()));
    std::memcpy(KxDrawDesc::TextAt(image, KxDrawDesc::kImageSlots), file.c_str(), 2 * file.size());
    // The flag is added with an or, so that whatever AllocElement stored in the word is kept.
    image->nInfo |= kImageFixed;
    KxDrawDesc::Slots(image)[0] = 310.0;
    KxDrawDesc::Slots(image)[1] = 7.0;
    Put(image);
    ASSERT_EQ(Paste(source.GetSelectedData(0), 0, KxRect(0.0, 0.0, 42.0, 29.7)), 1);
    EXPECT_EQ(moved, 1);
    int images = 0;
    for (const tagDRAWDESC* e : Elements(target)) {
        const double x = KxDrawDesc::Slots(e)[0];
        if (e->nType == kDrawImage) {
            ++images;
            EXPECT_DOUBLE_EQ(x, 310.0) << "the fixed image keeps its place";
        } else {
            // 42 is the right edge of the view; unmoved, the symbols would still be at 300 or
            // beyond.
            EXPECT_LT(x, 42.0) << "the symbols move into view";
        }
    }
    // Without this count the test would also pass if the image were missing from the paste.
    EXPECT_EQ(images, 1);
}

// The block holds the selected elements in drawing order, whatever order their records lie in memory: elements
// made first and put on the sheet last come last.
TEST_F(KxDrawSheetClipboardTest, BlockKeepsTheDrawingOrder)
{
    // All elements are created before the first is added, so the order of creation can be made the
    // opposite of the drawing order.
    std::vector<tagDRAWDESC*> made;
    for (int i = 0; i < 16; ++i) {
        made.push_back(GoldenSymbol());
        KxDrawDesc::Slots(made.back())[0] = i;
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        Put(*it);
    const std::vector<tagDRAWDESC*> copied = KxDrawSheet::ReadClipboardRecords(source.GetSelectedData(0), 0);
    ASSERT_EQ(copied.size(), made.size());
    // The last one made was added first: record 0 has x = 15 and record 15 has x = 0.
    for (std::size_t i = 0; i < copied.size(); ++i)
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(copied[i])[0], double(made.size() - 1 - i)) << i;
    // The records read back are on no sheet, so the test has to free them.
    for (tagDRAWDESC* e : copied)
        KxDrawBase::FreeElement(e);
}

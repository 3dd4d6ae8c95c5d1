// The frame parameter file: a frame written, loaded and written again is byte-identical (fixed comment line), for a
// stamp and for header and footer cells; the cells take exactly the elements whose reference point lies in them
// (right-aligned texts on their right edge); R61 is 0 after saving; a frame without elements writes the parameters
// and answers kNoElements; a hand-made file with the markers "T1", "t2" and "T4" gives two header cells with the
// block of "T4" in cell 2, and its parameter and marker lines pass the metafile reader without a message.

#include "KxFrameTestSupport.h"

#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxFrameBuilder.h"
#include "plangen/KxFrameFile.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"
#include "testsupport/KxFileSizeLimit.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

using namespace kxframetest;

namespace kxframefiletest
{
// Sends small frames through files in a temporary folder and checks what comes back. A test sets
// parameters, draws texts on the fixture's frame sheet, writes them and inspects the text lines;
// LoadParams then fills the fixture's params, cells and element chain, and Rebuild puts these on a
// second sheet for another write. Both files are compared byte for byte, so they need the same
// comment line, this constant. Parameters are addressed one below their R number: SetValue(52, 4)
// is written as R53|4. The layer test at the end uses a layer table alone, without file or
// fixture.
const QString kComment = QStringLiteral("Folgende Daten wurden von ORTELA am 01.01.2027 um 12:00:00 erzeugt.");

// A file that cannot be opened gives an empty array, just as an empty file does, so assert the
// result of the write before comparing two files with this.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using FileSizeLimit = KxFileSizeLimit;

// Drops the byte order mark and character 26 so that whole lines can be compared for equality.
// Empty lines are skipped, so an index such as lines[3] counts non-empty lines.
QStringList Lines(const QString& path)
{
    QString text = QString::fromUtf8(Bytes(path));
    text.remove(QChar(0xFEFF));
    text.remove(QChar(26));
    return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
}

class KxFrameFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        InitFrame(params);
    }
    void TearDown() override
    {
        // LoadParams leaves the element chain and the cells to the fixture; they are released
        // here, which also happens after a failed ASSERT in the test body.
        KxDrawBase::DeleteDrawItems(elements, 1);
        KxFrameBuilder::DeleteCellArray(cells);
    }
    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    void AddText(KxDrawBase& sheet, const QString& text, double x, double y, int align)
    {
        sheet.SetLayer(QStringLiteral("STEMPEL"), 0);
        sheet.SetPen(0x02000041u);
        sheet.SetTextAlign(align);
        sheet.AddText(x, y, 0.25, text);
    }
    /// The loaded frame put together again on a new sheet: stamp elements at the stamp origin, cells at anchors.
    void Rebuild(KxDrawSheet& sheet)
    {
        double x = 0.0, y = 0.0;
        KxFrameBuilder::StampOrigin(params, &x, &y);
        KxFrameBuilder::AddElementsToFrame(elements, sheet, params, 0, 1, QString(), nullptr, x, y, 0.0);
        const double left = 3.0, width = 40.0, count = 2.0;
        // Fits two cells per row: index 0 starts at 3, index 1 at 3 + 1 * 40 / 2 = 23. The anchor
        // height is the upper edge of the row, 31.5 for the header and 1.0 for the footer. The
        // right edge is passed too, as right-aligned texts refer to it. After loading a stamp
        // frame there are no cells and the loop does nothing.
        for (const auto& cell : cells) {
            const double cellLeft = left + cell->index * width / count;
            KxFrameBuilder::AddElementsToFrame(cell->elements, sheet, params, 0, 1, QString(), nullptr, cellLeft,
                                               cell->row == 0 ? 31.5 : 1.0, cellLeft + width / count);
        }
    }
    QTemporaryDir folder;
    KxParams params{KxParams::kPlanFrame};
    KxDrawSheet frame{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
    KxRecordingFeedback feedback;
    double sheetParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 60.0, 50.0};
    KxFrameCells cells;
    tagDRAWDESC* elements = nullptr;
    int placeholders = 0;
};
} // namespace kxframefiletest

using namespace kxframefiletest;

TEST_F(KxFrameFileTest, StampFrameSavedLoadedAndSavedAgainIsByteIdentical)
{
    // R53 = 4 puts the stamp, 12 wide and 5 high, into the lower right corner of the map area: x
    // 31 to 43, y 1 to 6. Both texts have their reference points inside it, the line from (0, 0)
    // to (10, 0) lies outside.
    params.SetValue(52, 4);
    params.SetValue(53, 12.0);
    params.SetValue(54, 5.0);
    AddText(frame, QStringLiteral("Plan <#SCALE>"), 32.0, 2.0, 11);
    AddText(frame, QStringLiteral("Gemarkung"), 42.0, 3.0, 13);
    frame.SetLayer(QStringLiteral("RAHMEN"), 0);
    frame.AddToLine(0.0, 0.0, 0);
    frame.AddToLine(10.0, 0.0, 1);
    frame.AddNewPolyLine();
    ASSERT_EQ(KxFrameFile::Write(Path("a.frm"), frame, params, kComment, feedback), KxFrameFile::kWritten);
    const QStringList lines = Lines(Path("a.frm"));
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], u'!' + QString(85, u'-'));
    EXPECT_EQ(lines[1], QStringLiteral("! ") + kComment);
    EXPECT_EQ(lines[3], QStringLiteral("R0|V1.0"));
    EXPECT_TRUE(lines.contains(QStringLiteral("R53|4")));
    EXPECT_TRUE(
        lines.contains(QString::fromUtf8("! Die folgenden Zeichenelemente sind bezogen auf den Stempelursprung.")));

    ASSERT_EQ(KxFrameFile::LoadParams(params, Path("a.frm"), &placeholders, sheetParams, cells, &elements, feedback),
              1);
    // One of the two texts, "Plan <#SCALE>", contains a placeholder.
    EXPECT_EQ(placeholders, 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    int count = 0;
    for (const tagDRAWDESC* e = elements; e; e = e->pNext)
        ++count;
    EXPECT_EQ(count, 2) << "the frame line on RAHMEN is not saved";
    KxDrawSheet again{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
    Rebuild(again);
    // params now holds what LoadParams read from the first file, so the byte comparison covers the
    // parameter lines as well as the elements.
    ASSERT_EQ(KxFrameFile::Write(Path("b.frm"), again, params, kComment, feedback), KxFrameFile::kWritten);
    EXPECT_EQ(Bytes(Path("a.frm")), Bytes(Path("b.frm")));
}

TEST_F(KxFrameFileTest, CellsTakeTheElementsOfTheirRectanglesAndRoundTrip)
{
    // Two cells of 20 cm: header row 31 to 31.5, footer row 0.5 to 1; cell 0 spans x 3 to 23, cell 1 23 to 43.
    params.SetValue(52, 5);
    // R60 is the number of cells per row, so the 40 cm are split into two and header and footer
    // together give four cells.
    params.SetValue(59, 2);
    AddText(frame, QStringLiteral("links"), 3.5, 31.2, 11);
    AddText(frame, QStringLiteral("Grenze"), 23.0, 31.2, 11);   // on the boundary: cell 2
    AddText(frame, QStringLiteral("rechts"), 23.0, 31.3, 13);   // right-aligned on it: cell 1
    AddText(frame, QStringLiteral("Rand"), 43.0, 0.8, 11);      // on the frame's right edge: the last cell
    AddText(frame, QStringLiteral("draussen"), 20.0, 15.0, 11); // in no cell
    ASSERT_EQ(KxFrameFile::Write(Path("c.frm"), frame, params, kComment, feedback), KxFrameFile::kWritten);
    const QStringList lines = Lines(Path("c.frm"));
    // T stands for the header and B for the footer. Markers count from 1, whereas the index of a
    // loaded cell counts from 0.
    EXPECT_TRUE(lines.contains(QStringLiteral("T1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("T2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("B2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("B1"))) << "an empty cell before a filled one keeps its marker";
    EXPECT_TRUE(lines.contains(
        QString::fromUtf8("! Die folgenden Zeichenelemente sind bezogen auf das 2. Feld der Fußzeile.")));

    ASSERT_EQ(KxFrameFile::LoadParams(params, Path("c.frm"), &placeholders, sheetParams, cells, &elements, feedback),
              1);
    ASSERT_EQ(cells.size(), 4u);
    const struct
    {
        // Cells are expected with the header row first, from left to right, then the footer,
        // including the empty one. Texts within a cell keep the order in which they were drawn.
        int row, index;
        std::vector<const char*> texts;
    } expected[] = {{0, 0, {"links", "rechts"}}, {0, 1, {"Grenze"}}, {1, 0, {}}, {1, 1, {"Rand"}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cells[i]->row, expected[i].row);
        EXPECT_EQ(cells[i]->index, expected[i].index);
        std::vector<QString> texts;
        for (const tagDRAWDESC* e = cells[i]->elements; e; e = e->pNext)
            texts.push_back(QString::fromUtf16(KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(e), nullptr)));
        ASSERT_EQ(texts.size(), expected[i].texts.size()) << "cell " << i;
        for (size_t k = 0; k < texts.size(); ++k)
            EXPECT_EQ(texts[k], QString::fromUtf8(expected[i].texts[k]));
    }
    EXPECT_EQ(elements, nullptr) << "a cell frame has no stamp block";
    KxDrawSheet again{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
    Rebuild(again);
    ASSERT_EQ(KxFrameFile::Write(Path("d.frm"), again, params, kComment, feedback), KxFrameFile::kWritten);
    QByteArray first = Bytes(Path("c.frm"));
    EXPECT_EQ(first, Bytes(Path("d.frm")));
}

// The frame file is written beside the old one and renamed over it: a write that fails half-way (here at a file
// size limit) answers kFailed and leaves the old file as it was, with no temporary file beside it.
TEST_F(KxFrameFileTest, AFailingWriteLeavesTheOldFile)
{
    AddText(frame, QStringLiteral("Gemarkung"), 42.0, 3.0, 13);
    ASSERT_EQ(KxFrameFile::Write(Path("old.frm"), frame, params, kComment, feedback), KxFrameFile::kWritten);
    const QByteArray old = Bytes(Path("old.frm"));
    // The old file must be longer than the limit set below. The new one holds 200 more texts, so
    // it cannot fit into 1000 bytes either and the write has to break off.
    ASSERT_GT(old.size(), 1000);
    for (int i = 0; i < 200; ++i)
        AddText(frame, QStringLiteral("Text %1").arg(i), 42.0, 3.0 + 0.01 * i, 13);
    {
        // The limit object lives in this block alone and is destroyed before the old file and the
        // folder are read again.
        const FileSizeLimit limit(1000);
        EXPECT_EQ(KxFrameFile::Write(Path("old.frm"), frame, params, kComment, feedback), KxFrameFile::kFailed);
    }
    EXPECT_EQ(Bytes(Path("old.frm")), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.frm")});
}

TEST_F(KxFrameFileTest, FrameWithoutElementsWritesTheParametersAndR61BecomesZero)
{
    params.SetValue(60, 1);
    params.SetValue(32, 12.5);
    ASSERT_EQ(KxFrameFile::Write(Path("e.frm"), frame, params, kComment, feedback), KxFrameFile::kNoElements);
    // Starts at a value other than the expected 0, so a GetValue that leaves it untouched is
    // noticed.
    int r61 = -1;
    params.GetValue(60, &r61);
    EXPECT_EQ(r61, 0);
    const QStringList lines = Lines(Path("e.frm"));
    EXPECT_TRUE(lines.contains(QStringLiteral("R33|12.5")));
    EXPECT_TRUE(lines.contains(QStringLiteral("R61|0")));
    EXPECT_FALSE(lines.contains(QStringLiteral("R3|"))) << "a row without type is not written";
    // Loads into a fresh parameter set, so that equal values must come from the file or the
    // defaults and not from an earlier SetValue.
    KxParams loaded{KxParams::kPlanFrame};
    ASSERT_EQ(KxFrameFile::LoadParams(loaded, Path("e.frm"), &placeholders, sheetParams, cells, &elements, feedback),
              1);
    for (int i = 0; i < 66; ++i)
        EXPECT_EQ(loaded.FormatItem(i), params.FormatItem(i)) << "R" << i + 1;
}

TEST_F(KxFrameFileTest, MarkersNumberedWithoutGapsMakeTheCells)
{
    // Records of two texts, as the writer makes them.
    params.SetValue(52, 0);
    AddText(frame, QStringLiteral("eins"), 43.0, 1.0, 11);
    ASSERT_EQ(KxFrameFile::Write(Path("records.frm"), frame, params, kComment, feedback), KxFrameFile::kWritten);
    QStringList records;
    // Leaves out comments, parameter lines and the closing "e"; what remains are the element
    // records, which can be put behind markers by hand.
    for (const QString& line : Lines(Path("records.frm")))
        if (!line.startsWith(u'!') && !line.startsWith(u'R') && line != QStringLiteral("e")) records << line;
    ASSERT_FALSE(records.isEmpty());
    // The reader merges equal elements: the block of "T4" holds another text.
    QStringList other = records;
    other.replaceInStrings(QStringLiteral("eins"), QStringLiteral("vier"));
    // Three cells per row are announced, but "T3" is missing in the header, so "T4" opens no cell
    // and its records go on filling cell 2: one text from "t2" plus one from "T4" make two. With
    // "T1" and "B1" that gives three cells.
    QStringList file = {u'!' + QString(85, u'-'), QStringLiteral("R0|V1.0"), QStringLiteral("R53|5"),
                        QStringLiteral("R60|3")};
    file << QStringLiteral("T1") << records << QStringLiteral("t2") << records << QStringLiteral("T4") << other
         << QStringLiteral("B1") << records;
    QFile out(Path("cells.frm"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    // Closing flushes the buffered text to disk; LoadParams opens the file by its path and could
    // otherwise find it incomplete.
    out.close();
    ASSERT_EQ(
        KxFrameFile::LoadParams(params, Path("cells.frm"), &placeholders, sheetParams, cells, &elements, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(cells.size(), 3u);
    const auto count = [](const tagDRAWDESC* e) {
        int n = 0;
        for (; e; e = e->pNext)
            ++n;
        return n;
    };
    EXPECT_EQ(cells[0]->row, 0);
    EXPECT_EQ(count(cells[0]->elements), 1);
    EXPECT_EQ(cells[1]->index, 1) << "\"t2\" is found";
    EXPECT_EQ(count(cells[1]->elements), 2) << "the block of T4 belongs to cell 2";
    EXPECT_EQ(cells[2]->row, 1);
    EXPECT_EQ(count(cells[2]->elements), 1);
}

TEST_F(KxFrameFileTest, MissingFileGivesZeroAndTheDefaults)
{
    // 12.5 differs from the default of 10.0, so the check below shows that a failed load resets
    // the parameters instead of leaving them alone.
    params.SetValue(32, 12.5);
    EXPECT_EQ(
        KxFrameFile::LoadParams(params, Path("fehlt.frm"), &placeholders, sheetParams, cells, &elements, feedback), 0);
    double r33 = 0.0;
    params.GetValue(32, &r33);
    EXPECT_DOUBLE_EQ(r33, 10.0);
}

TEST(KxFrameFileLayers, OnlyTheFrameOwnLayersAreHiddenWhileSavingAndAllComeBack)
{
    KxLayers layers(0);
    const int frame = layers.GetLayerIndex(QStringLiteral("RAHMEN"), 1);
    const int grid = layers.GetLayerIndex(QStringLiteral("GITTER"), 1);
    const int stamp = layers.GetLayerIndex(QStringLiteral("STEMPEL"), 1);
    ASSERT_GE(frame, 0);
    ASSERT_GE(grid, 0);
    ASSERT_GE(stamp, 0);
    // Hidden beforehand because HideFrameLayers also switches the other layers on: this one goes
    // from 0 to 1 while saving, and the restore must bring back 0 rather than show everything.
    layers.GetLayer(stamp, 0)->SetVisible(0);
    std::vector<int> before;
    for (int i = 0; i < layers.GetLayerCount(0); ++i)
        before.push_back(layers.GetLayer(i, 0)->GetVisible());
    std::vector<int> kept;
    EXPECT_EQ(KxFrameFile::HideFrameLayers(layers, kept), 1);
    EXPECT_EQ(kept, before);
    for (int i = 0; i < layers.GetLayerCount(0); ++i)
        EXPECT_EQ(layers.GetLayer(i, 0)->GetVisible(), i == frame || i == grid ? 0 : 1) << i;
    // The second call records the already changed visibility, so it gets its own vector; reusing
    // kept would lose the state that RestoreLayerVisibility needs.
    std::vector<int> again;
    EXPECT_EQ(KxFrameFile::HideFrameLayers(layers, again), 0) << "nothing changes a second time";
    KxFrameFile::RestoreLayerVisibility(layers, kept);
    for (int i = 0; i < layers.GetLayerCount(0); ++i)
        EXPECT_EQ(layers.GetLayer(i, 0)->GetVisible(), before[i]);
}

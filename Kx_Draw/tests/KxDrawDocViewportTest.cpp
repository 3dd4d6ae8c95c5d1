// Tests of the drawing document's viewport bookkeeping: which sheets are shown by viewports, viewports moving with
// the sheet they show, and the viewport focus ended and restored while drawing files are written and read.

#include "document/KxDrawDoc.h"

#include "app/KxCoreServices.h"
#include "drawing/KxPeephole.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxFormat.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxArrays.h"

#include "KxDrawSheetTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace kxdrawdocviewport
{
/// Gives the tests the question the delete commands ask.
class KxViewportDoc : public KxDrawDoc
{
public:
    KxViewportDoc() : KxDrawDoc(KxCoreServices::Get()) {}
    using KxDrawDoc::IsPeepedAt;
};

/// Sheets "S0", "S1", ... each with one line on the layer.
void FillViewportDoc(KxDrawDoc& doc, int count, const QString& layer = QStringLiteral("0"))
{
    const double params[8] = {1000.0, 2000.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
    for (int i = 0; i < count; ++i) {
        KxDrawSheet* sheet = doc.StartSheet(params, 1, kSheetDrawing, QStringLiteral("S%1").arg(i), -1);
        sheet->SetLayer(layer, 0);
        sheet->AddToLine(1.0, 1.0, 0);
        sheet->AddToLine(5.0, 1.0, 1);
        doc.EndSheet();
    }
}

/// Lets sheet `frame` show sheet `child` through a new viewport; the viewport.
KxPeephole* Show(KxDrawDoc& doc, int frame, int child, double x = 0.0)
{
    KxDrawSheet* sheet = doc.GetSheet(frame);
    const int index =
        sheet->AddPeephole(doc.GetSheet(child), kxsheettest::SquareBorder(x, 0.0, 5.0), 1, 3.0, 2.0, 30.0);
    return sheet->GetPeephole(index);
}

/// The frame position of the plan point (X, Y) through the viewport.
std::pair<double, double> FrameOf(const KxPeephole& peephole, double X, double Y)
{
    std::pair<double, double> at;
    peephole.PlanToFrame(X, Y, &at.first, &at.second);
    return at;
}

KxIntArray Indices(std::initializer_list<int> values)
{
    KxIntArray array;
    for (int value : values)
        array.Add(value);
    return array;
}

TEST(KxDrawDocViewportTest, PeepholeAtSheetTellsWhetherAnyViewportShowsTheSheet)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillViewportDoc(doc, 4);
    Show(doc, 0, 1);
    Show(doc, 3, 3); // a sheet that shows itself
    KxDrawSheet outside(10.0, 10.0, nullptr, kSheetDrawing, QStringLiteral("aussen"));
    EXPECT_EQ(doc.PeepholeAtSheet(doc.GetSheet(1)), 1);
    EXPECT_EQ(doc.PeepholeAtSheet(doc.GetSheet(0)), 0); // the frame itself is shown by none
    EXPECT_EQ(doc.PeepholeAtSheet(doc.GetSheet(2)), 0);
    EXPECT_EQ(doc.PeepholeAtSheet(doc.GetSheet(3)), 1);
    EXPECT_EQ(doc.PeepholeAtSheet(&outside), 0);
    EXPECT_EQ(doc.PeepholeAtSheet(nullptr), 0);
}

// Moving the shown sheet's elements by (10, 5): every viewport that shows it keeps showing the same elements at the
// same frame positions; a viewport of another sheet stays.
TEST(KxDrawDocViewportTest, ViewportsFollowTheSheetTheyShow)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillViewportDoc(doc, 3);
    KxPeephole* first = Show(doc, 0, 1);
    KxPeephole* second = Show(doc, 2, 1);
    KxPeephole* other = Show(doc, 0, 2, 10.0);
    const auto firstBefore = FrameOf(*first, 7.0, 4.0);
    const auto secondBefore = FrameOf(*second, 7.0, 4.0);
    const auto otherBefore = FrameOf(*other, 7.0, 4.0);

    doc.AdaptPeepholes(doc.GetSheet(1), 10.0, 5.0, 2.0, 3.0);

    const auto firstAfter = FrameOf(*first, 17.0, 9.0);
    const auto secondAfter = FrameOf(*second, 17.0, 9.0);
    EXPECT_NEAR(firstAfter.first, firstBefore.first, 1e-9);
    EXPECT_NEAR(firstAfter.second, firstBefore.second, 1e-9);
    EXPECT_NEAR(secondAfter.first, secondBefore.first, 1e-9);
    EXPECT_NEAR(secondAfter.second, secondBefore.second, 1e-9);
    const auto otherAfter = FrameOf(*other, 7.0, 4.0);
    EXPECT_DOUBLE_EQ(otherAfter.first, otherBefore.first);
    EXPECT_DOUBLE_EQ(otherAfter.second, otherBefore.second);
}

TEST(KxDrawDocViewportTest, PeepedAtOnlyWhenAnotherSheetShowsOneOfTheIndices)
{
    struct Case
    {
        KxIntArray indices;
        int expected;
        const char* what;
    };
    KxViewportDoc doc;
    FillViewportDoc(doc, 4);
    Show(doc, 0, 1);
    Show(doc, 2, 2); // sheet 2 shows only itself
    const Case cases[] = {
        {Indices({1}), 1, "shown by sheet 0"},
        {Indices({2}), 0, "shown only through its own viewport"},
        {Indices({0, 2, 3}), 0, "none shown by another"},
        {Indices({3, 1}), 1, "one of them shown"},
        {Indices({7, -1}), 0, "outside the list"},
        {Indices({}), 0, "no index"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.IsPeepedAt(c.indices), c.expected) << c.what;
}

// While a viewport has the focus the layer table shows the viewport's colours; the drawing file must carry the
// table's own, and the focus is back afterwards.
TEST(KxDrawDocViewportTest, SavingAndLoadingWriteTheLayerTableNotTheFocusedViewportsDisplay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QString name = QStringLiteral("FOKUSLAYER");
    const int index = layers->GetLayerIndex(name, 1);
    KxLayer* layer = layers->GetLayer(index, 0);
    layer->SetDefinition(QStringLiteral("FOKUSLAYER|255|1|2|1|1|5|0"));
    KxDrawDoc doc{KxCoreServices::Get()};
    FillViewportDoc(doc, 2, name);
    KxPeephole* peephole = Show(doc, 0, 1);
    KxUIntArray display;
    peephole->GetLayerDisplay(&display);
    while (display.GetSize() <= index)
        display.Add(KxPeephole::ComposeLayerDisplay(1, 0));
    display[index] = KxPeephole::ComposeLayerDisplay(1, 0x00FF00);
    peephole->SetLayerDisplay(display);
    peephole->StartFocus();
    ASSERT_EQ(layer->GetColor(), 0x00FF00u);

    KxRecordingTrace trace;
    KxRecordingFeedback feedback;
    std::vector<KxDrawSheet*> sheets = {doc.GetSheet(0), doc.GetSheet(1)};
    const QString path = dir.filePath(QStringLiteral("fokus.M"));
    ASSERT_EQ(doc.SaveMetaFile(path, 4, &sheets, 0, 0, 0, 0, feedback), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("a   FOKUSLAYER|255|")) << bytes.left(200).toStdString();
    EXPECT_EQ(peephole->HasFocus(), 1);
    EXPECT_EQ(layer->GetColor(), 0x00FF00u);

    ASSERT_EQ(doc.LoadMetaFile(path, 0, feedback), 1);
    EXPECT_EQ(peephole->HasFocus(), 1);
    EXPECT_EQ(layer->GetColor(), 0x00FF00u);
    const QString restored =
        kxw::Format(QStringLiteral("DrawDoc.SetLayersToPeep: pReset=%p"), static_cast<const void*>(peephole));
    EXPECT_EQ(trace.Lines().count(restored), 2) << trace.Lines().join(u'\n').toStdString();

    peephole->CloseFocus();
    EXPECT_EQ(layer->GetColor(), 255u);
}
} // namespace kxdrawdocviewport

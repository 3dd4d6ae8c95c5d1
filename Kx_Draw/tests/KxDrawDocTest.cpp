// Tests of the drawing document: the sheet list and its current index, building sheets and list pages, the
// current sheet and the views' updates, deleting sheets, the change count of the backup, the document's life.

#include "document/KxDrawDoc.h"

#include "KxProjectTestSupport.h"
#include "document/ui/KxDrawDocViews.h"
#include "document/ui/KxPlanDocument.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawData.h"
#include "framework/KxDocView.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "api/KxProfilePool.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxArrays.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "engine/KxDrawDialogLink.h"
#include "engine/ui/KxSheetView.h"
#include "platform/KxIds.h"
#include "sheet/ui/KxNewSheetDialog.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
const double kDrawDocTestParams[8] = {1000.0, 2000.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};

/// Records the hints it is told, with the overview's hold flag at that moment.
class KxDrawDocRecordingView : public KxDocView
{
public:
    void OnUpdate(KxDocView* /*sender*/, long hint, void* /*hintObject*/) override
    {
        hints.push_back(hint);
        const auto* doc = dynamic_cast<KxDrawDoc*>(GetDocument());
        frozen.push_back(doc ? const_cast<KxDrawDoc*>(doc)->GetData()->IsOverviewFrozen() : -1);
    }
    std::vector<long> hints;
    std::vector<int> frozen;
};

/// Draws one line into the sheet.
void DrawDocTestLine(KxDrawSheet* sheet)
{
    sheet->SetOldPen(38);
    sheet->AddToLine(1.0, 1.0, 0);
    sheet->AddToLine(5.0, 1.0, 1);
}

/// Starts a sheet of the type and name, draws one line into it and ends it.
KxDrawSheet* AddFilledSheet(KxDrawDoc& doc, unsigned type, const QString& name)
{
    KxDrawSheet* sheet = doc.StartSheet(kDrawDocTestParams, 1, type, name, -1);
    DrawDocTestLine(sheet);
    doc.EndSheet();
    return sheet;
}

/// A document with sheets named "S0", "S1", ... of the given types.
void FillDoc(KxDrawDoc& doc, const std::vector<unsigned>& types)
{
    for (size_t i = 0; i < types.size(); ++i)
        AddFilledSheet(doc, types[i], QStringLiteral("S%1").arg(i));
}

QStringList SheetNames(KxDrawDoc& doc)
{
    QStringList names;
    for (int i = 0; i < doc.GetSheetCount(-1); ++i)
        names << doc.GetSheetName(i);
    return names;
}

/// The texts of the sheet's text elements with their alignment: "TEXT@align".
QStringList DrawDocTexts(const KxDrawSheet& sheet)
{
    QStringList texts;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
        texts << QStringLiteral("%1@%2").arg(QString::fromUtf16(text, KxDrawDesc::TextLength(text))).arg(e->nInfo);
    }
    return texts;
}
} // namespace

// ---- Sheet list and current index ------------------------------------------------------------------------------

TEST(KxDrawDocTest, EmptyListHasIndexZeroAndEveryReaderAnswersNoSheet)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    EXPECT_EQ(doc.GetSheetCount(-1), 0);
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    EXPECT_EQ(doc.GetSheet(-1), nullptr);
    EXPECT_EQ(doc.GetSheet(0), nullptr);
    EXPECT_EQ(doc.SetSheet(0), nullptr);
    EXPECT_EQ(doc.SetSheet(-1), nullptr);
    EXPECT_EQ(doc.GetSheetType(0), 0u);
    EXPECT_EQ(doc.GetSheetName(0), QString());
    double scale[2] = {7.0, 7.0};
    doc.GetSheetScale(scale, -1);
    EXPECT_EQ(scale[0], 0.0);
    EXPECT_EQ(scale[1], 0.0);
    double params[8];
    std::fill(params, params + 8, 7.0);
    doc.GetSheetTransParams(params, 0);
    for (double p : params)
        EXPECT_EQ(p, 0.0);
}

TEST(KxDrawDocTest, StartedSheetsAreAppendedAndTheLastStartedIsCurrent)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    KxDrawDocRecordingView view;
    doc.AddView(&view);
    KxDrawSheet* first = AddFilledSheet(doc, kSheetDrawing, QStringLiteral("A"));
    KxDrawSheet* second = AddFilledSheet(doc, kSheetCrossSection, QStringLiteral("B"));
    EXPECT_EQ(view.hints, (std::vector<long>{KxDrawDoc::kHintSheetAdded, KxDrawDoc::kHintSheetAdded}));
    ASSERT_EQ(doc.GetSheetCount(-1), 2);
    EXPECT_EQ(doc.GetSheet(0), first);
    EXPECT_EQ(doc.GetSheet(1), second);
    EXPECT_EQ(doc.GetSheet(-1), second);
    EXPECT_EQ(doc.GetSheetIndex(), 1);
    EXPECT_EQ(doc.GetSheetIndex(first), 0);
    EXPECT_EQ(doc.GetSheetIndex(static_cast<const KxDrawSheet*>(nullptr)), -1);
    EXPECT_EQ(doc.GetSheet(2), nullptr);
    doc.RemoveView(&view);
}

TEST(KxDrawDocTest, SheetCountOfATypeCountsOnlyThatType)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetSitePlan, kSheetCrossSection, kSheetDrawing, kSheetCrossSection});
    EXPECT_EQ(doc.GetSheetCount(-1), 4);
    EXPECT_EQ(doc.GetSheetCount(kSheetCrossSection), 2);
    EXPECT_EQ(doc.GetSheetCount(kSheetSitePlan), 1);
    EXPECT_EQ(doc.GetSheetCount(kSheetPlanFrame), 0);
}

TEST(KxDrawDocTest, SetSheetChangesTheCurrentIndexOnlyForASheetOfTheList)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetDrawing, kSheetDrawing, kSheetDrawing});
    EXPECT_EQ(doc.SetSheet(0), doc.GetSheet(0));
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    EXPECT_EQ(doc.SetSheet(3), nullptr);
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    EXPECT_EQ(doc.SetSheet(-1), doc.GetSheet(0));
    KxDrawSheet stranger(10.0, 10.0, doc.GetData(), kSheetDrawing, QStringLiteral("X"));
    EXPECT_EQ(doc.SetSheet(&stranger), nullptr);
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    EXPECT_EQ(doc.SetSheet(doc.GetSheet(2)), doc.GetSheet(2));
    EXPECT_EQ(doc.GetSheetIndex(), 2);
}

// ---- Building sheets -------------------------------------------------------------------------------------------

TEST(KxDrawDocTest, SheetNameFollowsTypeNameAndScale)
{
    struct Case
    {
        unsigned type;
        QString name;
        double a, b;
        QString expected;
    };
    const Case cases[] = {
        {kSheetSitePlan, QString(), 0.2, 0.0, QStringLiteral("Plan (1 : 500)")},
        {kSheetSitePlan, QString(), 1.0, 0.0, QStringLiteral("Plan (1 : 100)")},
        {kSheetSitePlan, QString(), 0.12, 0.16, QStringLiteral("Plan (1 : 500)")}, // turned: the length of (a, b)
        {kSheetSitePlan, QStringLiteral("Lage"), 0.2, 0.0, QStringLiteral("Lage")},
        {kSheetDrawing, QString(), 0.2, 0.0, QString()}, // other types keep the empty name
    };
    for (const Case& c : cases) {
        KxDrawDoc doc{KxCoreServices::Get()};
        const double params[8] = {0.0, 0.0, c.a, c.b, -c.b, c.a, 30.0, 20.0};
        KxDrawSheet* sheet = doc.StartSheet(params, 0, c.type, c.name, -1);
        ASSERT_NE(sheet, nullptr);
        if (c.expected.isEmpty())
            EXPECT_EQ(sheet->GetName().trimmed(), QString());
        else
            EXPECT_EQ(sheet->GetName(), c.expected) << c.a << " " << c.b;
    }
}

TEST(KxDrawDocTest, EmptyEndedSheetEntersTheListAtTheNextReadButANewStartDiscardsIt)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    doc.StartSheet(kDrawDocTestParams, 0, kSheetDrawing, QStringLiteral("leer"), -1);
    doc.EndSheet();
    EXPECT_EQ(doc.GetSheetCount(-1), 1);
    EXPECT_EQ(doc.GetSheetName(0), QStringLiteral("leer"));

    KxDrawDoc other{KxCoreServices::Get()};
    other.StartSheet(kDrawDocTestParams, 0, kSheetDrawing, QStringLiteral("leer"), -1);
    other.EndSheet();
    AddFilledSheet(other, kSheetDrawing, QStringLiteral("voll"));
    EXPECT_EQ(SheetNames(other), QStringList{QStringLiteral("voll")});
    EXPECT_EQ(other.GetSheetIndex(), 0);
}

TEST(KxDrawDocTest, SheetGetsTheStartParametersAndReportsThemBack)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    AddFilledSheet(doc, kSheetSitePlan, QStringLiteral("A"));
    double width = 0.0;
    double height = 0.0;
    EXPECT_EQ(doc.GetSheetExtension(&width, &height, 0), 1);
    EXPECT_DOUBLE_EQ(width, 42.0 + 1e-5);
    EXPECT_DOUBLE_EQ(height, 29.7 + 1e-5);
    double params[8] = {};
    doc.GetSheetTransParams(params, 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(params[i], kDrawDocTestParams[i]) << i;
    EXPECT_DOUBLE_EQ(params[6], 42.0 + 1e-5 - 1.0000000000000002e-6);
    EXPECT_DOUBLE_EQ(params[7], 29.7 + 1e-5 - 1.0000000000000002e-6);
    double scale[2] = {};
    doc.GetSheetScale(scale, 0);
    EXPECT_DOUBLE_EQ(scale[0], 0.002);
    EXPECT_DOUBLE_EQ(scale[1], 0.002);
}

TEST(KxDrawDocTest, RefillingASheetKeepsItsElementsAndMakesItCurrent)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetDrawing, kSheetDrawing});
    KxDrawSheet* first = doc.GetSheet(0);
    const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 50.0, 40.0};
    EXPECT_EQ(doc.StartSheet(params, 0, kSheetDrawing, QStringLiteral("neu"), 0), first);
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    DrawDocTestLine(first);
    doc.EndSheet();
    EXPECT_EQ(doc.GetSheetCount(-1), 2);
    std::int64_t lines = 0;
    for (const tagDRAWDESC* e = first->GetElements(); e; e = e->pNext)
        lines += e->nType == kDrawPolyline ? 1 : 0;
    EXPECT_EQ(lines, 2);
    double width = 0.0;
    double height = 0.0;
    doc.GetSheetExtension(&width, &height, 0);
    EXPECT_DOUBLE_EQ(width, 50.0 + 1e-5);
}

TEST(KxDrawDocTest, StartingASheetOutsideTheListGivesNullAndLeavesTheList)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetDrawing, kSheetDrawing});
    doc.SetSheet(0);
    EXPECT_EQ(doc.StartSheet(kDrawDocTestParams, 0, kSheetDrawing, QStringLiteral("X"), 2), nullptr);
    doc.EndSheet();
    EXPECT_EQ(SheetNames(doc), (QStringList{QStringLiteral("S0"), QStringLiteral("S1")}));
    EXPECT_EQ(doc.GetSheetIndex(), 0);
}

TEST(KxDrawDocTest, ListPageIsAnA4DrawingWithItsHead)
{
    for (int page : {0, 3}) {
        KxDrawDoc doc{KxCoreServices::Get()};
        KxRect area;
        KxDrawSheet* sheet = doc.StartPage(QStringLiteral("Koordinatenliste"), QStringLiteral("LISTE"), &area, page);
        ASSERT_NE(sheet, nullptr);
        doc.EndSheet();
        ASSERT_EQ(doc.GetSheetCount(-1), 1);
        EXPECT_EQ(sheet->GetType(), kSheetDrawing);
        EXPECT_EQ(sheet->GetName(), QStringLiteral("Koordinatenliste"));
        EXPECT_TRUE(sheet->GetModified());
        double width = 0.0;
        double height = 0.0;
        doc.GetSheetExtension(&width, &height, 0);
        EXPECT_DOUBLE_EQ(width, 21.0 + 1e-5);
        EXPECT_DOUBLE_EQ(height, 29.7 + 1e-5);
        EXPECT_TRUE(area.IsEqual(KxRect(2.0, 1.0, 20.0, 27.7)));
        QStringList expected{QStringLiteral("Koordinatenliste@11")};
        if (page > 0) expected << QStringLiteral("Seite: 3@13");
        EXPECT_EQ(DrawDocTexts(*sheet), expected) << page;
        const tagDRAWDESC* line = sheet->GetElements();
        ASSERT_EQ(line->nType, kDrawPolyline);
        ASSERT_EQ(KxDrawDesc::VertexCount(line), 2);
        KxPoint from = sheet->UtmToPlan(KxDrawDesc::Slots(line)[0], KxDrawDesc::Slots(line)[1]);
        KxPoint to = sheet->UtmToPlan(KxDrawDesc::Slots(line)[4], KxDrawDesc::Slots(line)[5]);
        EXPECT_NEAR(from.x, 2.0, 1e-9);
        EXPECT_NEAR(from.y, 28.7, 1e-9);
        EXPECT_NEAR(to.x, 20.0, 1e-9);
        EXPECT_NEAR(to.y, 28.7, 1e-9);
        ASSERT_NE(line->pLayer, nullptr);
        EXPECT_EQ(line->pLayer->GetName(), QStringLiteral("LISTE"));
    }
}

// ---- Current sheet and views -----------------------------------------------------------------------------------

TEST(KxDrawDocTest, SetSheetIndexRedrawsOnAChangeOrWhenForced)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetDrawing, kSheetDrawing});
    KxDrawDocRecordingView view;
    KxDrawDocRecordingView sender;
    doc.AddView(&view);
    doc.AddView(&sender);
    KxRecordingTrace trace;

    doc.SetSheetIndex(1, 0, nullptr, 0);
    EXPECT_TRUE(view.hints.empty()) << "the current sheet again without force";
    doc.SetSheetIndex(1, 1, nullptr, 0);
    EXPECT_EQ(view.hints, std::vector<long>{KxDrawDoc::kHintRedraw});
    doc.SetSheetIndex(0, 0, &sender, 0);
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    EXPECT_EQ(view.hints.size(), 2u);
    EXPECT_EQ(sender.hints.size(), 1u) << "the excepted view is not told";
    doc.SetSheetIndex(5, 1, nullptr, 0);
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    EXPECT_EQ(view.hints.size(), 2u) << "an index outside the list changes nothing";
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("DrawDoc.SetSheetIndex: Index=1 ForceRedraw=0")));
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("DrawDoc.SetSheetIndex: Index=5 ForceRedraw=1")));
    doc.RemoveView(&view);
    doc.RemoveView(&sender);
}

TEST(KxDrawDocTest, RedrawHintLetsTheHeldOverviewRedrawAndHoldsItAgain)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    KxDrawDocRecordingView view;
    doc.AddView(&view);
    doc.GetData()->SetOverviewFrozen(1);
    doc.UpdateAllViews(nullptr, KxDrawDoc::kHintRedraw);
    doc.UpdateAllViews(nullptr, KxDrawDoc::kHintSheetAdded);
    EXPECT_EQ(view.frozen, (std::vector<int>{0, 1}));
    EXPECT_EQ(doc.GetData()->IsOverviewFrozen(), 1);
    doc.RemoveView(&view);
}

// ---- Deleting sheets -------------------------------------------------------------------------------------------

TEST(KxDrawDocTest, DeletingASheetKeepsTheCurrentIndexInsideTheList)
{
    struct Case
    {
        int count;
        int current;
        int deleted;
        int expected;
    };
    const Case cases[] = {
        {3, 2, 2, 1}, // the current last sheet goes: the new last one
        {3, 0, 2, 0}, // another sheet goes: unchanged
        {3, 2, 0, 1}, // a sheet before it goes: still within the list, not shifted along
        {1, 0, 0, 0}, // the only sheet goes: index 0 for the empty list
    };
    for (const Case& c : cases) {
        KxDrawDoc doc{KxCoreServices::Get()};
        FillDoc(doc, std::vector<unsigned>(static_cast<size_t>(c.count), kSheetDrawing));
        doc.SetSheet(c.current);
        EXPECT_EQ(doc.DeleteSheet(c.deleted), 1);
        EXPECT_EQ(doc.GetSheetCount(-1), c.count - 1);
        EXPECT_EQ(doc.GetSheetIndex(), c.expected) << c.count << " " << c.current << " " << c.deleted;
    }
}

TEST(KxDrawDocTest, DeletingASheetOutsideTheListGivesZero)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetDrawing});
    EXPECT_EQ(doc.DeleteSheet(1), 0);
    EXPECT_EQ(doc.DeleteSheet(-1), 0);
    EXPECT_EQ(doc.GetSheetCount(-1), 1);
}

TEST(KxDrawDocTest, DeletingASheetRemovesTheViewportsThatShowIt)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetDrawing, kSheetDrawing, kSheetDrawing});
    KxDrawSheet* frame = doc.GetSheet(0);
    KxDrawSheet* child = doc.GetSheet(1);
    KxDrawSheet* kept = doc.GetSheet(2);
    frame->AddPeephole(child, kxsheettest::SquareBorder(0.0, 0.0, 5.0), 1, 0.0, 0.0, 0.0);
    frame->AddPeephole(kept, kxsheettest::SquareBorder(10.0, 0.0, 5.0), 1, 0.0, 0.0, 0.0);
    ASSERT_EQ(frame->GetPeepholeCount(), 2);
    doc.DeleteSheet(1);
    ASSERT_EQ(frame->GetPeepholeCount(), 1);
    EXPECT_EQ(frame->GetPeephole(0)->GetChildSheet(), kept);
}

TEST(KxDrawDocTest, DeletingAllIndicesEmptiesTheDocumentAndSomeLeaveTheOthers)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetDrawing, kSheetDrawing, kSheetDrawing, kSheetDrawing});
    doc.SetSheet(3);
    KxIntArray some;
    some.Add(1);
    some.Add(3);
    EXPECT_EQ(doc.DeleteSheets(some), 1);
    EXPECT_EQ(SheetNames(doc), (QStringList{QStringLiteral("S0"), QStringLiteral("S2")}));

    KxDrawDocRecordingView view;
    doc.AddView(&view);
    KxIntArray all;
    all.Add(0);
    all.Add(1);
    EXPECT_EQ(doc.DeleteSheets(all), -1);
    EXPECT_EQ(doc.GetSheetCount(-1), 0);
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    EXPECT_EQ(view.hints, std::vector<long>{KxDrawDoc::kHintRedraw});
    doc.RemoveView(&view);
}

TEST(KxDrawDocTest, DeletingAProfileSheetDeletesItsSetFromThePool)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    auto* set = new kxsheettest::KxFakeProfileSet;
    ASSERT_EQ(doc.GetProfilePool(true)->AddProfileSet(set), 1);
    KxDrawSheet* sheet = AddFilledSheet(doc, kSheetProfilePlan, QStringLiteral("Achse 1"));
    sheet->SetProfileSet(set);
    EXPECT_EQ(doc.GetSheetIndex(static_cast<const KxProfileSet*>(set)), 0);
    doc.DeleteSheet(0);
    EXPECT_EQ(doc.GetProfilePool(false)->GetCount(), 0);
}

// ---- Contents and life -----------------------------------------------------------------------------------------

TEST(KxDrawDocTest, DeleteContentsEmptiesListPendingSheetAndPool)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetDrawing, kSheetDrawing});
    doc.GetProfilePool(true)->AddProfileSet(new kxsheettest::KxFakeProfileSet);
    doc.SetSheet(1);
    doc.StartSheet(kDrawDocTestParams, 0, kSheetDrawing, QStringLiteral("offen"), -1);
    doc.DeleteContents();
    EXPECT_EQ(doc.GetSheetCount(-1), 0) << "the pending sheet is gone as well";
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    EXPECT_EQ(doc.GetProfilePool(false)->GetCount(), 0);
    AddFilledSheet(doc, kSheetDrawing, QStringLiteral("danach"));
    EXPECT_EQ(SheetNames(doc), QStringList{QStringLiteral("danach")});
}

TEST(KxDrawDocTest, DocumentRegistersWithTheApplicationForItsLife)
{
    KxProjectTestApp app;
    {
        KxDrawDoc doc{KxCoreServices::Get()};
        EXPECT_EQ(app.GetDrawDoc(0), &doc);
        doc.SetTitle(QStringLiteral("egal"));
        EXPECT_EQ(doc.GetTitle(), QStringLiteral("Planausgabe"));
    }
    EXPECT_EQ(app.GetDrawDoc(0), nullptr);
}

// ---- Changes since the last backup -----------------------------------------------------------------------------

TEST(KxDrawDocTest, EveryChangeOfTheDrawingMovesTheBackupCount)
{
    using Change = std::function<void(KxDrawDoc&)>;
    const std::pair<const char*, Change> changes[] = {
        {"sheet added", [](KxDrawDoc& doc) { AddFilledSheet(doc, kSheetDrawing, QStringLiteral("neu")); }},
        {"sheet refilled",
         [](KxDrawDoc& doc) {
             doc.StartSheet(kDrawDocTestParams, 0, kSheetDrawing, QString(), 0);
             doc.EndSheet();
         }},
        {"SetModified", [](KxDrawDoc& doc) { doc.GetSheet(1)->SetModified(0); }},
        {"recorded edit",
         [](KxDrawDoc& doc) {
             KxDrawSheet* sheet = doc.GetSheet(0);
             sheet->GetUndo(1);
             sheet->EditReplace(sheet->GetLastElement(), nullptr, kxsheettest::Symbol(9.0), 1);
         }},
        {"sheet deleted", [](KxDrawDoc& doc) { doc.DeleteSheet(1); }},
        {"all deleted", [](KxDrawDoc& doc) { doc.DeleteContents(); }},
    };
    for (const auto& [what, change] : changes) {
        KxDrawDoc doc{KxCoreServices::Get()};
        FillDoc(doc, {kSheetDrawing, kSheetDrawing});
        doc.SetBackupDone(doc.GetChangeCount());
        ASSERT_EQ(doc.IsChangedSinceBackup(), 0);
        const std::uint64_t before = doc.GetChangeCount();
        change(doc);
        EXPECT_GT(doc.GetChangeCount(), before) << what;
        EXPECT_EQ(doc.IsChangedSinceBackup(), 1) << what;
    }
}

TEST(KxDrawDocTest, UndoStepsAndReadingTheListCountAsChangesOnlyWhenTheyChangeSomething)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetDrawing});
    KxDrawSheet* sheet = doc.GetSheet(0);
    sheet->GetUndo(1);
    sheet->EditReplace(sheet->GetLastElement(), nullptr, kxsheettest::Symbol(9.0), 1);
    doc.SetBackupDone(doc.GetChangeCount());
    doc.GetSheetCount(-1);
    doc.GetSheet(0);
    doc.SetSheetIndex(0, 1, nullptr, 0);
    EXPECT_EQ(doc.IsChangedSinceBackup(), 0);
    double x = 0.0;
    double y = 0.0;
    sheet->EditUndo(&x, &y);
    EXPECT_EQ(doc.IsChangedSinceBackup(), 1);
}

// ---- With the plan view ----------------------------------------------------------------------------------------

namespace
{
/// A task of the plan view whose dialog is visible or hidden.
class KxDrawDocTestTask : public KxDrawDialogLink
{
public:
    explicit KxDrawDocTestTask(int visible) : m_visible(visible) {}
    unsigned GetTaskID() const override { return 33066; }
    int IsTaskVisible() const override { return m_visible; }
    int GetMinMaxBox(KxRect*) override { return 0; }
    void Draw(kxw::DC*, const double*, const QPoint&, std::uint32_t, const QRegion*) override {}
    int GetHotPlace(double*, double*) override { return 0; }
    void ChangeSheet(KxDrawSheet*) override {}

private:
    int m_visible;
};

class KxDrawDocViewTest : public kxviewtest::KxPlanViewTest
{
protected:
    /// The application's settings go to a temporary folder.
    KxDrawDocViewTest() { kxtest::InstallWithDataFolders(app, temp.path() + u'/'); }

    /// A listed sheet of the type whose plan origin lies at world (x0, y0), at 1 : 500.
    KxDrawSheet* AddSheetAt(unsigned type, double x0, double y0)
    {
        const double params[8] = {x0, y0, 0.2, 0.0, 0.0, 0.2, 100.0, 50.0};
        KxDrawSheet* sheet = doc.StartSheet(params, 0, type, QStringLiteral("Q"), -1);
        kxviewtest::RedLine(sheet, {{10.0, 10.0}, {90.0, 40.0}});
        doc.EndSheet();
        return sheet;
    }

    /// The world point at the centre of the plan view.
    KxPoint WorldCentre(const KxDrawSheet& sheet)
    {
        KxRect visible;
        view.GetVisibleRect(&visible);
        const KxPoint centre = visible.Center();
        return sheet.PlanToUtm(centre.x, centre.y);
    }

    QTemporaryDir temp;
    KxProjectTestApp app;
};
} // namespace

TEST_F(KxDrawDocViewTest, DocumentFindsItsPlanViewAndShowsTheCurrentSheetThere)
{
    KxDrawSheet* first = AddSheet(QStringLiteral("A"));
    KxDrawSheet* second = AddSheet(QStringLiteral("B"));
    EXPECT_EQ(KxDrawDocViews::RightView(doc), nullptr);
    OpenView(first);
    EXPECT_EQ(KxDrawDocViews::RightView(doc), &view);
    doc.SetSheetIndex(1, 1, nullptr, 0);
    EXPECT_EQ(view.m_pSheet, second);
    doc.DeleteAllSheets();
    EXPECT_EQ(view.m_pSheet, nullptr);
}

// Between cross sections of the same scales a zoomed-in view keeps its world area; to a site plan it does not.
TEST_F(KxDrawDocViewTest, ZoomedWorldAreaIsKeptOnlyBetweenCrossSectionsOfTheSameScales)
{
    KxDrawSheet* from = AddSheetAt(kSheetCrossSection, 1000.0, 2000.0);
    KxDrawSheet* cross = AddSheetAt(kSheetCrossSection, 1040.0, 2020.0);
    AddSheetAt(kSheetSitePlan, 1040.0, 2020.0);
    OpenView(from);
    doc.SetSheet(0);
    view.ZoomToPlanRect(KxRect(20.0, 10.0, 50.0, 30.0), 0);
    Picture();
    const KxPoint world = WorldCentre(*from);

    doc.SetSheetIndex(1, 1, nullptr, 1);
    Picture();
    EXPECT_EQ(view.m_pSheet, cross);
    EXPECT_NEAR(WorldCentre(*cross).x, world.x, 1.0);
    EXPECT_NEAR(WorldCentre(*cross).y, world.y, 1.0);

    doc.SetSheetIndex(0, 1, nullptr, 0);
    view.ZoomToPlanRect(KxRect(20.0, 10.0, 50.0, 30.0), 0);
    Picture();
    doc.SetSheetIndex(2, 1, nullptr, 1);
    Picture();
    EXPECT_GT(std::abs(WorldCentre(*doc.GetSheet(2)).x - world.x), 5.0);
}

TEST_F(KxDrawDocViewTest, ClearTaskAsksOnlyForAVisibleTaskAndKeepsItOnNo)
{
    AddSheet(QStringLiteral("A"));
    OpenView(doc.GetSheet(0));
    EXPECT_EQ(KxDrawDocViews::ClearTask(doc), 1) << "no task";

    view.m_pTaskDialog = std::make_unique<KxDrawDocTestTask>(0);
    EXPECT_EQ(KxDrawDocViews::ClearTask(doc), 1);
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    EXPECT_TRUE(app.feedback.Questions().isEmpty()) << "a hidden task ends without a question";

    view.m_pTaskDialog = std::make_unique<KxDrawDocTestTask>(1);
    app.feedback.AnswerNext(-2);
    EXPECT_EQ(KxDrawDocViews::ClearTask(doc), 0);
    EXPECT_NE(view.GetTaskDialog(), nullptr);
    app.feedback.AnswerNext(1);
    EXPECT_EQ(KxDrawDocViews::ClearTask(doc), 1);
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    ASSERT_EQ(app.feedback.Questions().size(), 2);
    EXPECT_EQ(app.feedback.Questions()[0].question.picture, 1075u);
}

// ---- With the sheet list ---------------------------------------------------------------------------------------

TEST(KxDrawDocSheetListTest, CheckMarksGoThroughTheSheetListAndDeletingAllEmptiesIt)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    EXPECT_EQ(doc.CountSelectedSheets(), 0);
    doc.SetSheetSelection(0, 2, 1); // without sheet list: nothing
    std::vector<KxDrawSheet*> sheets;
    EXPECT_EQ(doc.GetAllSheets(&sheets, true), 0);

    FillDoc(doc, {kSheetDrawing, kSheetDrawing, kSheetDrawing, kSheetDrawing});
    kxw::Wnd parent;
    ASSERT_TRUE(parent.Create(new QWidget));
    KxSheetView list;
    ASSERT_TRUE(list.CreateView(&parent, 1));
    doc.AddView(&list);
    list.OnInitialUpdate();
    EXPECT_EQ(KxDrawDocViews::SheetView(doc), &list);

    doc.SelectSheet(0, 1);
    doc.SetSheetSelection(1, 3, 1);
    EXPECT_EQ(doc.CountSelectedSheets(), 2) << "sheets outside the range are unchecked";
    EXPECT_EQ(list.IsSheetChecked(doc.GetSheet(0)), 0);
    EXPECT_EQ(list.IsSheetChecked(doc.GetSheet(2)), 1);
    doc.SetSheetSelection(0, 0, 1);
    EXPECT_EQ(doc.CountSelectedSheets(), 0);

    EXPECT_EQ(doc.GetAllSheets(&sheets, true), 4);
    EXPECT_EQ(sheets.front(), doc.GetSheet(0));
    EXPECT_EQ(sheets.back(), doc.GetSheet(3));
    EXPECT_EQ(doc.CountSelectedSheets(), 4);

    doc.DeleteAllSheets();
    EXPECT_EQ(list.GetItemCount(), 0);
    doc.RemoveView(&list);
}

// ---- The command "Neuer Plan" ----------------------------------------------------------------------------------

namespace
{
class KxDrawDocNewSheetTest : public KxDataFoldersFixtureOf<KxProjectTestApp>
{
protected:
    /// Runs the command; the new-sheet dialog is confirmed with the name (cancelled for an empty one).
    int NewSheet(const QString& name)
    {
        modal.onModal(KxNewSheetDialog::kTemplateId, [name](kxw::test::UiProbe& d) {
            if (name.isEmpty()) {
                d.click(IDCANCEL);
                return;
            }
            d.type(KxNewSheetDialog::kName, name);
            d.click(IDOK);
        });
        return doc.CreateNewSheet();
    }

    kxw::test::ModalDriver modal;
    KxPlanDocument doc;
};
} // namespace

TEST_F(KxDrawDocNewSheetTest, NewSheetIsEmptyCurrentAndTheBorderQuestionDecides)
{
    AddFilledSheet(doc, kSheetDrawing, QStringLiteral("alt"));
    app.feedback.AnswerNext(-3); // "Abbrechen"
    EXPECT_EQ(NewSheet(QStringLiteral("Erster")), 0);
    EXPECT_EQ(doc.GetSheetCount(-1), 1);

    app.feedback.AnswerNext(1); // "Ja": the sheet border is shown
    EXPECT_EQ(NewSheet(QStringLiteral("Neu")), 1);
    ASSERT_EQ(doc.GetSheetCount(-1), 2);
    EXPECT_EQ(doc.GetSheetIndex(), 1);
    EXPECT_EQ(doc.GetSheetName(1), QStringLiteral("Neu"));
    EXPECT_EQ(doc.GetSheet(1)->HasElements(0), 0);
    EXPECT_EQ(doc.GetData()->GetSheetArea(), 1);
    ASSERT_EQ(app.feedback.Questions().size(), 2);
    EXPECT_EQ(app.feedback.Questions()[1].question.textId, 12425u);

    EXPECT_EQ(NewSheet(QStringLiteral("Leer")), 1) << "with the border shown nothing is asked";
    EXPECT_EQ(app.feedback.Questions().size(), 2);
    EXPECT_EQ(NewSheet(QString()), 0);
    EXPECT_EQ(doc.GetSheetCount(-1), 3);
}

// ---- Style tables ----------------------------------------------------------------------------------------------

using KxDrawDocStyleTest = KxDataFoldersFixtureOf<KxProjectTestApp>;

TEST_F(KxDrawDocStyleTest, RestoredTemporaryLayerIsReportedOnceWithTheFirstName)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    KxLayers oldTable{0};
    KxLayers newTable{0};
    const char* layerNames[] = {"B", "C"};
    for (const char* name : layerNames) {
        KxDrawSheet* sheet = doc.StartSheet(kDrawDocTestParams, 0, kSheetDrawing, QString::fromLatin1(name), -1);
        doc.EndSheet();
        sheet->SetLayers(&oldTable);
        tagDRAWDESC* e = kxsheettest::Symbol(1.0);
        e->pLayer = oldTable.GetLayer(oldTable.GetLayerIndex(QString::fromLatin1(name), 1), 0);
        sheet->AddElement(e, 0);
    }
    ASSERT_EQ(doc.GetSheetCount(-1), 2);

    doc.UpdateLayerPointers(&newTable, KxFeedback::Default());
    ASSERT_EQ(app.feedback.Questions().size(), 1);
    const KxQuestion& note = app.feedback.Questions()[0].question;
    EXPECT_EQ(note.textId, 12416u);
    EXPECT_EQ(note.picture, 1055u);
    EXPECT_EQ(note.module, QStringLiteral("DrawDoc"));
    EXPECT_TRUE(note.Message().contains(QStringLiteral("Layer B ")));
    EXPECT_EQ(doc.GetSheet(1)->GetElements()->pLayer,
              newTable.GetLayer(newTable.GetLayerIndex(QStringLiteral("C"), 0), 0));

    doc.UpdateLayerPointers(&newTable, KxFeedback::Default());
    EXPECT_EQ(app.feedback.Questions().size(), 1) << "nothing restored the second time";
}

// Indices out of order, repeated or out of range: the sheets named go, each once; a repeated index never makes a
// part of the sheets count as all of them.
TEST(KxDrawDocTest, DeletingTakesTheIndicesSortedAndOnce)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    FillDoc(doc, {kSheetDrawing, kSheetDrawing, kSheetDrawing, kSheetDrawing});
    KxIntArray mixed;
    for (std::int64_t index : {3, 0, 3, 9, -1}) mixed.Add(index);
    doc.DeleteSheets(mixed);
    EXPECT_EQ(SheetNames(doc), (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));

    KxIntArray repeated;
    for (std::int64_t index : {1, 1}) repeated.Add(index);
    EXPECT_NE(doc.DeleteSheets(repeated), -1);
    EXPECT_EQ(SheetNames(doc), (QStringList{QStringLiteral("S1")}));
}

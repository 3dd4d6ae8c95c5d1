// KxDrawView: the pairing with the overview, the refresh hints passed on to it, the update hints of the document
// and the status text of the selection and the sheet.

#include "engine/ui/KxDrawView.h"

#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxFocusView.h"
#include "objects/KxLayers.h"

#include <memory>
#include <vector>

using kxviewtest::KxPlanViewTest;
using kxviewtest::RedLine;

namespace
{
/// A drawing view whose engine refreshes (its invalidations) are counted.
class KxRecordingDrawView : public KxDrawView
{
public:
    void InvalidateClient(const QRect*, int) override { ++invalidations; }
    int invalidations = 0;
};

/// An overview whose refresh hints are recorded.
class KxRecordingFocusView : public KxFocusView
{
public:
    void RefreshView(std::intptr_t hint, int, const KxRect*) override { hints.push_back(hint); }
    std::vector<std::intptr_t> hints;
};

/// A symbol of size 1 at (x, y) with the text (point name before "|", attributes after it).
tagDRAWDESC* ViewTestSymbol(KxDrawSheet* sheet, double x, double y, const QString& text)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, text.isEmpty() ? 0 : text.size() + 1);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[3] = 1.0;
    char16_t* t = KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots);
    for (qsizetype i = 0; i < text.size(); ++i)
        t[i] = text.at(i).unicode();
    sheet->AddElement(e, 0);
    return e;
}

using KxDrawViewTest = KxPlanViewTest;
} // namespace

// Hints 3 and 4 refresh the view and reach the overview as 2 (as themselves with a hint object); 2 reaches the
// overview alone; other hints, and every hint while printing, do nothing.
TEST(KxDrawViewHints, RefreshViewPassesHintsToTheOverview)
{
    struct Case
    {
        std::intptr_t hint;
        int all;
        int printing;
        int refreshed;
        std::vector<std::intptr_t> overview;
    };
    const Case cases[] = {
        {4, 0, 0, 1, {2}}, {4, 1, 0, 1, {4}}, {3, 0, 0, 1, {2}}, {2, 0, 0, 0, {2}},
        {1, 0, 0, 0, {}},  {5, 1, 0, 0, {}},  {4, 1, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hint " << c.hint << " all " << c.all << " printing " << c.printing);
        KxRecordingDrawView plan;
        KxRecordingFocusView overview;
        plan.m_pPartnerView = &overview;
        plan.m_bPrinting = c.printing;
        plan.RefreshView(c.hint, c.all, nullptr);
        EXPECT_EQ(plan.invalidations, c.refreshed);
        EXPECT_EQ(overview.hints, c.overview);
    }
}

// The initial update pairs the plan view with the first overview among the document's views; the document's
// update hints arrive with the hint object as the flag.
TEST_F(KxDrawViewTest, PairsWithTheFirstOverviewAndTakesTheDocumentsHints)
{
    KxRecordingDrawView plan;
    KxRecordingDrawView otherPlan;
    KxRecordingFocusView overview;
    KxRecordingFocusView laterOverview;
    doc.AddView(&otherPlan);
    doc.AddView(&plan);
    doc.AddView(&overview);
    doc.AddView(&laterOverview);
    plan.OnInitialUpdate();
    ASSERT_EQ(plan.m_pPartnerView, &overview);

    int hintObject = 0;
    doc.UpdateAllViews(&overview, 4, &hintObject);
    EXPECT_EQ(plan.invalidations, 1);
    // The overview was the sender: it hears of the change only through the plan view, with the hint itself.
    EXPECT_EQ(overview.hints, std::vector<std::intptr_t>{4});
    doc.UpdateAllViews(&overview, 4);
    EXPECT_EQ(overview.hints, (std::vector<std::intptr_t>{4, 2}));
}

// The status text: the selection's count or its one element, else the sheet's scale with the peephole suffix.
TEST_F(KxDrawViewTest, StatusTextDescribesSelectionOrSheet)
{
    KxDrawSheet* child = AddSheet(QStringLiteral("Kind"));
    KxDrawSheet* frame = AddSheet(QStringLiteral("Rahmen"));
    tagDRAWDESC* bare = ViewTestSymbol(frame, 5.0, 5.0, QString());
    tagDRAWDESC* named = ViewTestSymbol(frame, 6.0, 5.0, QStringLiteral("P1|A=1"));
    tagDRAWDESC* line = RedLine(frame, {{1.0, 1.0}, {2.0, 2.0}});
    KxRecordingDrawView plan;
    plan.SetSheet(frame);

    struct Case
    {
        const char* name;
        std::vector<tagDRAWDESC*> selected;
        QString text;
    };
    const Case cases[] = {
        {"nothing selected", {}, QStringLiteral("Plan-Maßstab 1 : 500")},
        {"symbol without names", {bare}, QStringLiteral("Symbol")},
        {"symbol with point name and attributes", {named}, QStringLiteral("Symbol:  / P1 / A=1")},
        {"polyline", {line}, QStringLiteral("Linie")},
        {"two elements", {bare, line}, QStringLiteral("2 Elemente ausgewählt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->ClearSelection();
        for (tagDRAWDESC* e : c.selected) frame->SelectElement(e);
        EXPECT_EQ(plan.GetStatusText(), c.text);
    }

    frame->ClearSelection();
    KxPeephole* peephole = AddPeephole(frame, child, 20.0, 10.0, 60.0, 40.0);
    EXPECT_EQ(plan.GetStatusText(), QStringLiteral("Plan-Maßstab 1 : 500 (Rahmen)"));
    plan.StartPeepholeFocus(peephole);
    EXPECT_EQ(plan.GetStatusText(), QStringLiteral("Plan-Maßstab 1 : 500 (Durchblick 1 - Kind)"));
    plan.EndPeepholeFocus();
    plan.SetSheet(nullptr);
    EXPECT_EQ(plan.GetStatusText(), QString());
}

// Sheets to print count as different from the first by type, by more than 1 cm of size or by their scale.
TEST(KxDrawViewPrintChoice, CountsSheetsDifferingFromTheFirst)
{
    struct Case
    {
        const char* name;
        double width;
        unsigned type;
        double scale;
        int different;
    };
    const Case cases[] = {
        {"equal", 100.0, kSheetSitePlan, 500.0, 0},
        {"one centimetre wider", 101.0, kSheetSitePlan, 500.0, 0},
        {"1.01 centimetres wider", 101.01, kSheetSitePlan, 500.0, 1},
        {"other type", 100.0, kSheetDrawing, 500.0, 1},
        {"other scale", 100.0, kSheetSitePlan, 1000.0, 1},
    };
    KxLayers layers{0};
    KxDrawData data{KxCoreServices::Get(), &layers};
    const auto makeSheet = [&data](double width, unsigned type, double scale) {
        auto sheet = std::make_unique<KxDrawSheet>(width, 50.0, &data, type, QStringLiteral("P"));
        const double params[8] = {0.0, 0.0, 100.0 / scale, 0.0, 0.0, 100.0 / scale, width, 50.0};
        sheet->Start(params, 0, 1, 1);
        return sheet;
    };
    const auto first = makeSheet(100.0, kSheetSitePlan, 500.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto other = makeSheet(c.width, c.type, c.scale);
        EXPECT_EQ(KxDrawView::CountDifferentSheets({first.get(), other.get(), other.get()}), 2 * c.different);
    }
    EXPECT_EQ(KxDrawView::CountDifferentSheets({first.get()}), 0);
}

// The coordinate labelling task on a plan view: clicked points become rows with their world coordinates (a point
// listed already is selected, not added again); OK writes a point symbol and a label for a free point and only the
// label for a listed point symbol, in one undo step; "Lage" and "Höhe" never both go off, and the height alone
// stands at the height of its base position.
//
// Expected values: the test sheet maps plan centimetres to world metres by 0.01 m x 500 (origin 0 / 0), so plan
// (10, 4) is 50 / 20 m. Text height 1.8 mm is 0.18 plan units: two lines stand 0.18 higher, three 0.27; a 3 mm
// symbol puts the label 0.7 x 0.3 = 0.21 right of the point.

#include "measure/ui/KxDimenCoordsDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "elements/KxTextElement.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxSymbols.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace kxdimencoordsdialogtest
{
using D = KxDimenCoordsDialog;

KxStoredSettings CoordSettings()
{
    return KxStoredSettings(QStringLiteral("DimenCoorDialog"),
                            {{"TEXTSIZE", "1.8"},
                             {"DELTAX", "0.0"},
                             {"DELTAY", "0.0"},
                             {"SYMBOL", "1"},
                             {"SYMBSIZE", "3.0"},
                             {"SYMBROT", "0.0"}},
                            {{"DRAWXY", 1},
                             {"DRAWH", 0},
                             {"DECIMAL", 2},
                             {"HDECIMAL", 2},
                             {"METER", 0},
                             {"TRANSPAR", 0},
                             {"COLORBYPARENT", 0},
                             {"WEIGHTBYPARENT", 0}});
}

class KxDimenCoordsDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
    }
    void TearDown() override
    {
        task.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        sheet->ClearSelection();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    D& Open()
    {
        OpenView(sheet);
        task = D::Start(&view, sheet, feedback);
        return *task;
    }
    /// A point symbol "1" of 3 mm with its text on the view layer, appended without undo.
    tagDRAWDESC* PointSymbol(double x, double y, double z, const QString& text)
    {
        KxSymbolElement::Values values;
        values.x = x;
        values.y = y;
        values.z = z;
        values.sizeMm = 3.0;
        values.symbol = sheet->GetSymbols()->GetSymbol(QStringLiteral("1"), 0);
        tagDRAWDESC* e = KxSymbolElement::Build(nullptr, values, &text);
        e->pLayer = kxviewtest::ViewLayer(sheet);
        sheet->AddElement(e, 0);
        return e;
    }
    static std::vector<const tagDRAWDESC*> OfKind(const KxDrawSheet* s, unsigned kind)
    {
        std::vector<const tagDRAWDESC*> found;
        for (const tagDRAWDESC* e = s->GetElements(); e; e = e->pNext)
            if (e->nType == kind) found.push_back(e);
        return found;
    }

    KxStoredSettings settings = CoordSettings();
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxDimenCoordsDialogTest, ClicksListTheWorldCoordinatesOncePerPoint)
{
    D& t = Open();
    EXPECT_EQ(t.GetTaskID(), D::kTaskId);
    EXPECT_EQ(&t.Feedback(), &feedback);
    ASSERT_NE(t.GetList(), nullptr);
    EXPECT_FALSE(t.GetList()->IsWindowVisible()) << "the hint stands in its place";
    const QString name = QStringLiteral("P1");
    t.CatchCoords(10.0, 4.0, 0.1, 2, &name, 12.5, nullptr);
    EXPECT_EQ(t.GetRowCount(), 0) << "only a left-button press is a click";
    t.CatchCoords(10.0, 4.0, 0.1, 1, &name, 12.5, nullptr);
    t.CatchCoords(10.00001, 4.00001, 0.1, 1, nullptr, 0.0, nullptr);
    t.CatchCoords(20.0, 4.0, 0.1, 1, nullptr, 0.0, nullptr);
    ASSERT_EQ(t.GetRowCount(), 2) << "a point within 1e-4 m of a row selects it";
    const QStringList first = {QStringLiteral("P1"), QStringLiteral("50.0000"), QStringLiteral("20.0000"),
                               QStringLiteral("12.5000")};
    const QStringList second = {QString(), QStringLiteral("100.0000"), QStringLiteral("20.0000"),
                                QStringLiteral("0.0000")};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(t.GetList()->GetItemText(0, c), first[c]);
        EXPECT_EQ(t.GetList()->GetItemText(1, c), second[c]);
    }
    EXPECT_TRUE(t.GetList()->IsWindowVisible());
    EXPECT_EQ(t.FindRow(100.00005, 20.0), 1);
    EXPECT_EQ(t.FindRow(100.0002, 20.0), -1);
}

TEST_F(KxDimenCoordsDialogTest, AFreePointGetsItsSymbolAndLabelInOneUndoStep)
{
    D& t = Open();
    t.CatchCoords(10.0, 4.0, 0.1, 1, nullptr, 0.0, nullptr);
    const std::size_t before = OfKind(sheet, kDrawSymbol).size();
    const std::int64_t events = sheet->GetUndoEventCount();
    t.OnOK();
    EXPECT_EQ(sheet->GetUndoEventCount(), events + 1) << "symbol and label in one undo group";
    const std::vector<const tagDRAWDESC*> symbols = OfKind(sheet, kDrawSymbol);
    const std::vector<const tagDRAWDESC*> texts = OfKind(sheet, kDrawText);
    ASSERT_EQ(symbols.size(), before + 1);
    ASSERT_EQ(texts.size(), 1u);
    const KxSymbolElement::Values symbol = KxSymbolElement::ValuesOf(symbols.back());
    EXPECT_NEAR(symbol.x, 10.0, 1e-9);
    EXPECT_NEAR(symbol.y, 4.0, 1e-9);
    EXPECT_NEAR(symbol.sizeMm, 3.0, 1e-9);
    const KxTextElement::Values label = KxTextElement::ValuesOf(texts[0]);
    EXPECT_EQ(label.text, QStringLiteral("50.00\r\n20.00"));
    EXPECT_NEAR(label.x, 10.21, 1e-9);
    EXPECT_NEAR(label.y, 4.18, 1e-9);
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_TRUE(OfKind(sheet, kDrawText).empty());
    EXPECT_EQ(OfKind(sheet, kDrawSymbol).size(), before) << "one undo takes symbol and label away";
}

TEST_F(KxDimenCoordsDialogTest, SelectedSymbolsAreListedAndGetOnlyTheirLabels)
{
    sheet->SelectElement(PointSymbol(10.0, 4.0, 101.25, QStringLiteral("A1|x")));
    sheet->SelectElement(PointSymbol(20.0, 8.0, 99.5, QStringLiteral("A2")));
    D& t = Open();
    ASSERT_EQ(t.GetRowCount(), 2);
    // The selection's order is the sheet's business: find the rows by name.
    const int a2 = t.GetList()->GetItemText(0, 0) == QStringLiteral("A2") ? 0 : 1;
    EXPECT_EQ(t.GetList()->GetItemText(1 - a2, 0), QStringLiteral("A1")) << "the name ends at the first bar";
    EXPECT_EQ(t.GetList()->GetItemText(a2, 2), QStringLiteral("40.0000"));
    t.CheckDlgButton(D::kHeight, 1);
    t.OnPartsChanged();
    t.OnOK();
    EXPECT_EQ(OfKind(sheet, kDrawSymbol).size(), 2u) << "listed symbols get no second symbol";
    std::vector<QString> texts;
    for (const tagDRAWDESC* e : OfKind(sheet, kDrawText))
        texts.push_back(KxTextElement::ValuesOf(e).text);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("100.00\r\n40.00\r\n99.50"),
                                           QStringLiteral("50.00\r\n20.00\r\n101.25")}));
    for (const tagDRAWDESC* e : OfKind(sheet, kDrawText)) {
        const KxTextElement::Values label = KxTextElement::ValuesOf(e);
        EXPECT_NEAR(label.y, (label.text.startsWith(QLatin1Char('5')) ? 4.0 : 8.0) + 0.27, 1e-9);
    }
}

TEST_F(KxDimenCoordsDialogTest, AClickOnASymbolTheViewDidNotPassFindsIt)
{
    PointSymbol(10.0, 4.0, 7.0, QStringLiteral("S"));
    D& t = Open();
    t.CatchCoords(10.0, 4.0, 0.1, 1, nullptr, 0.0, nullptr);
    std::vector<tagDRAWDESC*> built = t.BuildElements();
    ASSERT_EQ(built.size(), 1u) << "the symbol found at the point gets its label, no second symbol";
    EXPECT_EQ(built[0]->nType, kDrawText);
    EXPECT_NEAR(KxTextElement::ValuesOf(built[0]).x, 10.21, 1e-9);
    for (tagDRAWDESC* e : built)
        KxDrawBase::FreeElement(e);
}

TEST_F(KxDimenCoordsDialogTest, PositionAndHeightNeverBothGoOff)
{
    struct Case
    {
        int position;
        int height;
        int shownPosition;
        QString text;
        double y;
    };
    const Case cases[] = {
        {0, 0, 1, QStringLiteral("50.00\r\n20.00"), 4.18},
        {0, 1, 0, QStringLiteral("12.50"), 4.0},
        {1, 1, 1, QStringLiteral("50.00\r\n20.00\r\n12.50"), 4.27},
    };
    D& t = Open();
    const QString name = QStringLiteral("P");
    t.CatchCoords(10.0, 4.0, 0.1, 1, &name, 12.5, nullptr);
    for (const Case& c : cases) {
        t.CheckDlgButton(D::kPosition, c.position);
        t.CheckDlgButton(D::kHeight, c.height);
        t.OnPartsChanged();
        EXPECT_EQ(t.IsDlgButtonChecked(D::kPosition), c.shownPosition);
        EXPECT_EQ(t.GetDlgItem(D::kHeightDecimals)->IsWindowEnabled(), c.height != 0);
        std::vector<tagDRAWDESC*> built = t.BuildElements();
        ASSERT_EQ(built.size(), 2u) << "the free point's symbol and its label";
        const KxTextElement::Values label = KxTextElement::ValuesOf(built[1]);
        EXPECT_EQ(label.text, c.text) << c.position << c.height;
        EXPECT_NEAR(label.y, c.y, 1e-9);
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
    }
}
} // namespace kxdimencoordsdialogtest

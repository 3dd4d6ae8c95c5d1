// Tests of the sheet's hyperlink markers: the marker nearest to a point within the tolerance (the boundary
// included, the earlier of equally near ones) is found, its copy placed at the marker and keeping the symbol's
// text; emptying the list or the sheet forgets them.

#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

TEST(KxDrawSheetHyperlinkTest, NearestMarkerWithinTheTolerance)
{
    KxDrawSheet sheet(100.0, 50.0, nullptr, 0u, QString());
    const QString name = QStringLiteral("P1");
    const QString data = QStringLiteral("P1|Stein|www.example.org");
    sheet.AddSymbol(1, 10.0, 10.0, 0.5, 0.0, 0.0, &name, &data);
    tagDRAWDESC* symbol = sheet.GetLastElement();
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(sheet.HasDrawHypSymbols(), 0);
    EXPECT_EQ(sheet.GetHypSymbol(10.0, 10.0, 5.0), nullptr);

    // The second and the third marker lie 2 from (15, 10) each.
    sheet.AddHypSymbol(symbol, 11.0, 11.0);
    sheet.AddHypSymbol(symbol, 13.0, 10.0);
    sheet.AddHypSymbol(symbol, 17.0, 10.0);
    ASSERT_EQ(sheet.HasDrawHypSymbols(), 1);
    const auto markerAt = [&](double x, double y, double tolerance) -> QPointF {
        const tagDRAWDESC* found = sheet.GetHypSymbol(x, y, tolerance);
        if (!found) return QPointF(-1.0, -1.0);
        const double* d = KxDrawDesc::Slots(found);
        return QPointF(d[0], d[1]);
    };
    struct Case
    {
        double x, y, tolerance;
        QPointF expected;
    };
    const Case cases[] = {
        {11.0, 11.5, 1.0, QPointF(11.0, 11.0)},  // the nearest
        {15.0, 10.0, 2.0, QPointF(13.0, 10.0)},  // two equally near at the tolerance: the earlier
        {16.5, 10.0, 5.0, QPointF(17.0, 10.0)},  // the nearest, not the first
        {15.0, 10.0, 1.99, QPointF(-1.0, -1.0)}, // none within
        {40.0, 40.0, 3.0, QPointF(-1.0, -1.0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markerAt(c.x, c.y, c.tolerance), c.expected) << c.x << "," << c.y << " tol " << c.tolerance;

    // The copy keeps the symbol's text; the symbol itself stays where it was.
    const tagDRAWDESC* copy = sheet.GetHypSymbol(11.0, 11.0, 0.1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, symbol);
    const char16_t* text = KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(copy), nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(QString::fromUtf16(text), QString::fromUtf16(KxDrawBase::GetPointersOfElement(symbol, nullptr)));
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(symbol)[0], 10.0);

    sheet.DeleteHypDrawElements();
    EXPECT_EQ(sheet.HasDrawHypSymbols(), 0);
    EXPECT_EQ(sheet.GetHypSymbol(11.0, 11.0, 5.0), nullptr);
}

// Tests of the sheet's hyperlink markers: the marker nearest to a point within the tolerance (the boundary
// included, the earlier of equally near ones) is found, its copy placed at the marker and keeping the symbol's
// text; emptying the list or the sheet forgets them. Drawing a symbol draws at most one marker, and none for a
// symbol without a link, one of 5 pixels or less, while printing or with the settings off.

#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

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

namespace
{
/// Draws the marker of a symbol of size 0.5 at (10, 10) with the given attribute text on a sheet, on the
/// screen or while printing, at `scale` pixels per plan unit; the markers the sheet then remembers.
struct HyperlinkMarkerRun
{
    int markers = 0;
    int marked = 0;
    QPointF at;
};

HyperlinkMarkerRun DrawHyperlinkMarker(const QString& data, double scale, bool printing, bool select)
{
    KxDrawSheet sheet(100.0, 50.0, nullptr, 0u, QString());
    const QString name = QStringLiteral("P1");
    sheet.AddSymbol(1, 10.0, 10.0, 0.5, 0.0, 0.0, &name, &data);
    tagDRAWDESC* symbol = sheet.GetLastElement();
    EXPECT_NE(symbol, nullptr);
    if (!symbol) return {};
    if (select) sheet.SelectElement(symbol);
    QImage image(200, 200, QImage::Format_ARGB32);
    QPdfWriter pdf(QDir::temp().filePath(QStringLiteral("KxDrawSheetHyperlinkMarker.pdf")));
    QPainter painter;
    painter.begin(printing ? static_cast<QPaintDevice*>(&pdf) : static_cast<QPaintDevice*>(&image));
    kxw::DC dc(&painter);
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    symbols->SetDC(&dc, 0);
    const double view[5] = {0.0, 0.0, scale, scale, 0.0};
    sheet.DrawHypSymbol(symbol, symbols, view, KxCoreServices::Get());
    symbols->SetDC(nullptr, 0);
    painter.end();
    if (printing) QFile::remove(QDir::temp().filePath(QStringLiteral("KxDrawSheetHyperlinkMarker.pdf")));
    HyperlinkMarkerRun run;
    for (const tagDRAWDESC* e = sheet.GetHypSymbol(); e; e = e->pNext) {
        ++run.markers;
        run.marked += static_cast<int>(e->nMark);
        run.at = QPointF(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]);
    }
    return run;
}
} // namespace

TEST(KxDrawSheetHyperlinkTest, MarkersOfSymbolsWithLinksWhileDrawing)
{
    /// Services of a program whose active frame is a plan window, where the hyperlink view flag lives.
    class PlanFrameServices : public KxCoreServices
    {
    public:
        int GetActiveFrameType() override { return 2; }
    } services;
    KxCoreServices* previous = KxCoreServices::Install(&services);
    // The settings table and the layers' view settings load on the first request; set values afterwards.
    services.GetSetting(KxCoreServices::kListHyperlinks);
    services.SetSetting(1, KxCoreServices::kListHyperlinks);
    services.SetSetting(8, KxCoreServices::kMaxAtt);
    KxLayers* layers = services.GetLayers();
    layers->GetViewHyperlink();
    const QString twoLinks = QStringLiteral("P1|Stein|https://example.org/p1|Foto>/daten/p1.jpg");
    const struct
    {
        const char* what;
        QString data;
        double scale;
        bool printing;
        int setting;
        int view;
        int markers;
    } cases[] = {
        {"two links, one marker", twoLinks, 20.0, false, 1, 1, 1},
        {"a link behind >", QStringLiteral("P1|Stein|Notiz>https://example.org/p1"), 20.0, false, 1, 1, 1},
        {"no link", QStringLiteral("P1|Stein|Notiz"), 20.0, false, 1, 1, 0},
        {"5 pixels", twoLinks, 10.0, false, 1, 1, 0},
        {"printing", twoLinks, 20.0, true, 1, 1, 0},
        {"view flag off", twoLinks, 20.0, false, 1, 0, 0},
        {"list setting off", twoLinks, 20.0, false, 0, 1, 0},
    };
    for (const auto& c : cases) {
        services.SetSetting(c.setting, KxCoreServices::kListHyperlinks);
        layers->SetViewHyperlink(c.view);
        const HyperlinkMarkerRun run = DrawHyperlinkMarker(c.data, c.scale, c.printing, false);
        EXPECT_EQ(run.markers, c.markers) << c.what;
        if (run.markers) {
            EXPECT_NE(run.at, QPointF(10.0, 10.0)) << c.what << ": the marker sits beside the symbol";
        }
    }
    services.SetSetting(1, KxCoreServices::kListHyperlinks);
    layers->SetViewHyperlink(1);
    EXPECT_EQ(DrawHyperlinkMarker(twoLinks, 20.0, false, true).marked, 1) << "a selected symbol's marker is marked";
    EXPECT_EQ(DrawHyperlinkMarker(twoLinks, 20.0, false, false).marked, 0);
    KxCoreServices::Install(previous);
}

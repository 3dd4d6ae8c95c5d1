#include "engine/KxDrawStatus.h"

#include "KxDrawCoreInputTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "engine/KxViewMapping.h"
#include "engine/ui/KxDrawCore.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbol.h"
#include "platform/KxCmdUI.h"
#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxModalDriver.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
constexpr double kStatusTestPixelPerCm = 96.0 / 2.54;

/// A started sheet: origin (e0, n0), horizontal scale 1 : h, vertical 1 : v.
void StartStatusSheet(KxDrawSheet& sheet, double h, double v, double e0 = 500000.0, double n0 = 5400000.0)
{
    const double params[8] = {e0, n0, 100.0 / h, 0.0, 0.0, 100.0 / v, 84.0, 59.4};
    sheet.Start(params, 0, 1, 1);
}

/// Zoom 1 on a 96-dpi screen; client (0, 0) is plan (left, top).
KxViewMapping StatusMapping(double zoom = 1.0, double left = 0.0, double top = 100.0)
{
    KxViewMapping mapping;
    mapping.m_dPixelPerCm = kStatusTestPixelPerCm;
    mapping.m_xZoom = mapping.m_yZoom = zoom;
    mapping.ApplyZoom();
    mapping.m_dPlanLeft = left;
    mapping.m_dPlanTop = top;
    return mapping;
}

const KxSnapPoint kNoSnap{KxViewMapping::kNotSet, KxViewMapping::kNotSet, 0.0, kSnapNone, QString()};
} // namespace

// The decimals follow the ground size of one pixel (1 : 50000 at zoom 1 on 96 dpi is about 13 m, 1 : 1000 about
// 0.26 m); units and the sheet kind decide the ending; a set snap point is shown instead of the cursor.
TEST(KxDrawStatusTest, CursorCoordinatesBySheetKindScaleAndUnit)
{
    struct Case
    {
        unsigned kind;
        double h;
        double v;
        int planCoor;
        const char* text;
    };
    const Case cases[] = {
        {kSheetSitePlan, 50000, 50000, 0, "Rechts 506170, Hoch 5428390 (m)"},
        {kSheetSitePlan, 5000, 5000, 0, "Rechts 500617.0, Hoch 5402839.0 (m)"},
        {kSheetSitePlan, 1000, 1000, 0, "Rechts 500123.40, Hoch 5400567.80 (m)"},
        {kSheetSitePlan, 100, 100, 0, "Rechts 500012.340, Hoch 5400056.780 (m)"},
        {kSheetSitePlan, 1000, 1000, 1, "Rechts 12.340, Hoch 56.780 (cm)"},
        {kSheetDrawing, 1000, 1000, 0, "Rechts 500123.40, Hoch 5400567.80"},
        {kSheetPlanFrame, 1000, 1000, 0, "Rechts 500123.40, Hoch 5400567.80 (m)"},
        {kSheetProfilePlan, 1000, 100, 0, "Station/Abstand 123.40, Höhe 56.780 (m)"},
        {kSheetCrossSection, 50000, 2000, 0, "Station/Abstand 6170, Höhe 1135.6 (m)"},
        {kSheetProfilePlan, 1000, 100, 1, "Station/Abstand 12.340 (cm), Höhe 56.780 (cm)"},
    };
    const KxViewMapping mapping = StatusMapping();
    for (const Case& c : cases) {
        KxDrawSheet sheet(84.0, 59.4, nullptr, c.kind, QStringLiteral("Blatt"));
        const bool section = c.kind == kSheetProfilePlan || c.kind == kSheetCrossSection;
        StartStatusSheet(sheet, c.h, c.v, section ? 0.0 : 500000.0, section ? 0.0 : 5400000.0);
        EXPECT_EQ(kxdrawstatus::CursorCoordsText(mapping, &sheet, 12.34, 56.78, {}, c.planCoor, kNoSnap),
                  QString::fromUtf8(c.text))
            << c.kind << " 1:" << c.h;
    }

    KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    StartStatusSheet(sheet, 1000, 1000);
    const KxSnapPoint snap{1.0, 2.0, 0.0, kSnapVertex, QString()};
    EXPECT_EQ(kxdrawstatus::CursorCoordsText(mapping, &sheet, 12.34, 56.78, {}, 0, snap),
              QStringLiteral("Rechts 500010.00, Hoch 5400020.00"));
    KxDrawSheet unstarted(84.0, 59.4, nullptr, kSheetDrawing, QStringLiteral("Leer"));
    EXPECT_TRUE(kxdrawstatus::CursorCoordsText(mapping, &unstarted, 1.0, 2.0, {}, 0, kNoSnap).isEmpty());
}

// A site plan with a zone system ends in its datum information.
TEST(KxDrawStatusTest, SitePlanShowsItsDatum)
{
    KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    StartStatusSheet(sheet, 1000, 1000);
    EXPECT_TRUE(kxdrawstatus::DatumInfo(&sheet).isEmpty());
    sheet.SetDatum(kxdatumtest::Utm32Definition(QStringLiteral("ETRS89 UTM32")), QString(), 0);
    EXPECT_EQ(kxdrawstatus::CursorCoordsText(StatusMapping(), &sheet, 12.34, 56.78, {}, 0, kNoSnap),
              QStringLiteral("Rechts 500123.40, Hoch 5400567.80 (m)  (ETRS89 UTM32 9°)"));
}

// Over a peephole of a plan frame the child's coordinates are shown, carried through the peephole's shift,
// scales and rotation, with the decimals of the child's ground resolution; elsewhere the frame's own.
TEST(KxDrawStatusTest, CoordinatesBehindAPeephole)
{
    KxDrawSheet child(84.0, 59.4, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    StartStatusSheet(child, 1000, 1000);
    KxDrawSheet frame(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    StartStatusSheet(frame, 1, 1, 0.0, 0.0);
    tagDRAWDESC* border = KxDrawBase::AllocElement(kDrawPolyline, 5);
    KxDrawBase::SetVertexCount(border, 5);
    const double xs[5] = {0, 60, 60, 0, 0};
    const double ys[5] = {0, 0, 50, 50, 0};
    for (int i = 0; i < 5; ++i) {
        KxDrawDesc::Slots(border)[4 * i] = xs[i];
        KxDrawDesc::Slots(border)[4 * i + 1] = ys[i];
    }
    const int index = frame.AddPeephole(&child, border, 1, 0.0, 0.0, 0.0);
    ASSERT_GE(index, 0);
    KxPeephole* peephole = frame.GetPeephole(index);
    const KxViewMapping mapping = StatusMapping(1.0, 20.0, 30.0);
    const QRect client(0, 0, 2000, 1000);

    peephole->SetTransParams(10.0, 10.0, 0.2, 0.2, 0.0);
    EXPECT_EQ(kxdrawstatus::CoordsPaneText(mapping, &frame, QPoint(0, 0), client, 0, kNoSnap),
              QStringLiteral("Rechts 500500.0, Hoch 5401000.0 (m)"));
    peephole->SetTransParams(10.0, 10.0, 0.2, 0.2, 90.0);
    EXPECT_EQ(kxdrawstatus::CoordsPaneText(mapping, &frame, QPoint(0, 0), client, 0, kNoSnap),
              QStringLiteral("Rechts 501000.0, Hoch 5399500.0 (m)"));

    const QString outside = kxdrawstatus::CoordsPaneText(mapping, &frame, QPoint(1600, 0), client, 0, kNoSnap);
    EXPECT_TRUE(outside.startsWith(QStringLiteral("Rechts "))) << outside.toStdString();
    EXPECT_TRUE(outside.endsWith(QStringLiteral(" (m)"))) << outside.toStdString();
    EXPECT_TRUE(kxdrawstatus::CoordsPaneText(mapping, &frame, QPoint(2001, 0), client, 0, kNoSnap).isNull());
    EXPECT_TRUE(kxdrawstatus::CoordsPaneText(mapping, &frame, QPoint(0, -1), client, 0, kNoSnap).isNull());
    EXPECT_TRUE(kxdrawstatus::CoordsPaneText(KxViewMapping(), &frame, QPoint(0, 0), client, 0, kNoSnap).isNull());
}

// The scale pane: one scale on site plans, horizontal and vertical on other sheets; nothing without a factor or a
// sheet scale.
TEST(KxDrawStatusTest, ScalePane)
{
    KxDrawSheet site(84.0, 59.4, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    StartStatusSheet(site, 1000, 1000);
    EXPECT_EQ(kxdrawstatus::ScalePaneText(StatusMapping(), &site), QStringLiteral("Maßstab 1 : 1000"));
    EXPECT_EQ(kxdrawstatus::ScalePaneText(StatusMapping(2.0), &site), QStringLiteral("Maßstab 1 : 500"));

    KxDrawSheet profile(84.0, 59.4, nullptr, kSheetProfilePlan, QStringLiteral("Profil"));
    StartStatusSheet(profile, 1000, 100, 0.0, 0.0);
    EXPECT_EQ(kxdrawstatus::ScalePaneText(StatusMapping(), &profile), QStringLiteral("Maßstab 1 : 1000 / 1 : 100"));

    KxDrawSheet unstarted(84.0, 59.4, nullptr, kSheetSitePlan, QStringLiteral("Leer"));
    EXPECT_TRUE(kxdrawstatus::ScalePaneText(StatusMapping(), &unstarted).isNull());
    EXPECT_TRUE(kxdrawstatus::ScalePaneText(KxViewMapping(), &site).isNull());
    EXPECT_TRUE(kxdrawstatus::ScalePaneText(StatusMapping(), nullptr).isNull());
}

// The engine's update handlers set the pane texts of its sheet and leave the pane alone without one.
TEST(KxDrawStatusTest, DrawCoreUpdatesThePanes)
{
    KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    StartStatusSheet(sheet, 1000, 1000);
    KxDrawCore core;
    kxw::TestCmdUI ui;
    core.OnUpdateScalePane(&ui);
    EXPECT_FALSE(ui.textSet);
    core.m_pSheet = &sheet;
    static_cast<KxViewMapping&>(core) = StatusMapping(1.0, 12.34, 56.78);
    core.m_rcClient = QRect(0, 0, 400, 300);
    core.OnUpdateScalePane(&ui);
    EXPECT_EQ(ui.text, QStringLiteral("Maßstab 1 : 1000"));
    EXPECT_EQ(core.GetCoordsPaneText(QPoint(0, 0)), QStringLiteral("Rechts 500123.40, Hoch 5400567.80 (m)"));
    EXPECT_NEAR(core.GetPixelSize(&sheet, 0, 0, 1, 1, 1), 10.0 / kStatusTestPixelPerCm, 1e-9);
    core.m_ptSnap = {1.0, 2.0, 0.0, kSnapVertex, QString()};
    EXPECT_EQ(core.GetCoordsPaneText(QPoint(0, 0)), QStringLiteral("Rechts 500010.00, Hoch 5400020.00 (m)"));
    EXPECT_TRUE(core.GetCoordsPaneText(QPoint(401, 0)).isNull());
}

// The popup lines: point name or the symbol's name, coordinates (station and height on section sheets), height
// on site plans and drawings, layer.
TEST(KxDrawStatusTest, SymbolInformation)
{
    KxLayers table{0};
    KxLayer* layer = table.GetLayer(table.GetLayerIndex(QStringLiteral("PUNKTE"), 1), 0);
    KxSymbol symbol(QStringLiteral("GRENZSTEIN"));
    struct Case
    {
        unsigned kind;
        const char16_t* data;
        const char* first;
        const char* second;
        const char* third;
    };
    const Case cases[] = {
        {kSheetSitePlan, u"P17|x", "Symbol - Punktname: P17", "Rechtswert 500010.000, Hochwert 5400020.000",
         "Höhe 123.450"},
        {kSheetDrawing, nullptr, "Symbol: GRENZSTEIN (kein Punktname)", "Rechtswert 500010.000, Hochwert 5400020.000",
         "Höhe 123.450"},
        {kSheetProfilePlan, u"|", "Symbol: GRENZSTEIN (kein Punktname)", "Station/Abstand 500010.000, Höhe 5400020.000",
         ""},
    };
    for (const Case& c : cases) {
        KxDrawSheet sheet(84.0, 59.4, nullptr, c.kind, QStringLiteral("Blatt"));
        StartStatusSheet(sheet, 1000, 1000);
        const QString text = c.data ? QString::fromUtf16(c.data) : QString();
        // The symbol record holds its text as characters with a closing zero.
        const std::int64_t textSlots = text.isEmpty() ? 0 : text.size() + 1;
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, textSlots);
        double* d = KxDrawDesc::Slots(e);
        d[0] = 1.0;
        d[1] = 2.0;
        d[2] = 123.45;
        e->pResource = &symbol;
        e->pLayer = layer;
        e->nInfo = static_cast<std::uint32_t>(textSlots);
        if (textSlots) std::copy_n(text.utf16(), text.size(), KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots));
        const kxdrawstatus::KxSymbolInfo info = kxdrawstatus::SymbolInfo(&sheet, e);
        EXPECT_EQ(info.lines[0], QString::fromUtf8(c.first)) << c.kind;
        EXPECT_EQ(info.lines[1], QString::fromUtf8(c.second)) << c.kind;
        EXPECT_EQ(info.lines[2], QString::fromUtf8(c.third)) << c.kind;
        EXPECT_EQ(info.lines[3], QStringLiteral("Layer: PUNKTE"));
        KxDrawBase::FreeElement(e);
    }
}

namespace
{
using KxDrawStatusWindowTest = kxcoreinputtest::KxDrawCoreWindowTest;
} // namespace

// In a window (the sheet 100 x 50 cm at 1 : 500 fitted into 801 x 401 pixels, about 0.17 cm or 0.84 m per pixel)
// the pane follows the mouse cursor, is left alone while the cursor is outside, and shows plan centimetres when
// the settings say so.
TEST_F(KxDrawStatusWindowTest, CoordinatePaneFollowsTheCursor)
{
    core.m_ptSnap = {10.0, 20.0, 0.0, kSnapSymbol, QString()};
    cursor.SetPos(widget->mapToGlobal(QPoint(400, 200)));
    kxw::TestCmdUI ui;
    core.OnUpdateCoordsPane(&ui);
    EXPECT_EQ(ui.text, QStringLiteral("Rechts 50.00, Hoch 100.00 (m)"));
    data.SetPlanCoor(1);
    core.OnUpdateCoordsPane(&ui);
    EXPECT_EQ(ui.text, QStringLiteral("Rechts 10.00, Hoch 20.00 (cm)"));

    kxw::TestCmdUI outside;
    cursor.SetPos(widget->mapToGlobal(QPoint(-5, 200)));
    core.OnUpdateCoordsPane(&outside);
    EXPECT_FALSE(outside.textSet);
}

// The symbol's popup opens at the symbol with its four lines.
TEST_F(KxDrawStatusWindowTest, SymbolPopupAtTheSymbol)
{
    KxSymbol symbol(QStringLiteral("GRENZSTEIN"));
    tagDRAWDESC* e = AddSymbol(10.0, 20.0);
    e->pResource = &symbol;
    e->pLayer = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("PUNKTE"), 1), 0);
    kxw::test::ModalDriver modal;
    modal.onMenu([](const kxw::PopupMenuRecord&) { return 10039; });
    core.ShowSymbolInfo(e);
    ASSERT_EQ(modal.menus().size(), 1);
    const kxw::PopupMenuRecord& menu = modal.menus()[0];
    EXPECT_EQ(menu.texts, (QStringList{"Symbol: GRENZSTEIN (kein Punktname)", "", "Rechtswert 50.000, Hochwert 100.000",
                                       "Höhe 0.000", "Layer: PUNKTE"}));
    EXPECT_EQ(menu.commands, (QList<int>{10038, 0, 10039, 10040, 10041}));
    EXPECT_EQ(menu.screenPos, widget->mapToGlobal(ClientOf(10.0, 20.0)));
}

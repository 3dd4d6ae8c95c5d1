#pragma once
// Helpers of the selection property tests: a document with plans (one of them turned by 30 degrees against the
// world), selected elements of every kind made by hand, locked layers and a few line types, patterns and symbols
// that outlive the elements pointing at them.

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxAreaElement.h"
#include "elements/KxSlopeStrokes.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <memory>

namespace kxseledittest
{
/// Pen word of the layer's colour and weight.
inline constexpr std::uint32_t kLayerPen = 0x20000000u;
/// Own colour green (COLORREF 0x00BBGGRR) with the layer's weight.
inline constexpr std::uint32_t kGreenPen = 0x60000000u | 0x00FF00u;
/// Layer colour with own weight 3 ("0.25 mm").
inline constexpr std::uint32_t kWeight3Pen = 0x33000000u;

class Fixture : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
    }
    void TearDown() override
    {
        for (int i = 0; i < doc.GetSheetCount(-1); ++i)
            doc.GetSheet(i)->ClearSelection();
        KxPlanViewTest::TearDown();
    }

    /// A plan turned by `degrees` against the world (its GetPlanAngle(100) is that angle).
    KxDrawSheet* AddTurnedSheet(const QString& name, double degrees)
    {
        const double r = degrees * M_PI / 180.0;
        const double s = 100.0 / 500;
        const double params[8] = {0.0,   0.0, s * std::cos(r), -s * std::sin(r), s * std::sin(r), s * std::cos(r),
                                  100.0, 50.0};
        KxDrawSheet* sheet = doc.StartSheet(params, 0, kSheetSitePlan, name, -1);
        kxviewtest::RedLine(sheet, {{0.1, 0.1}, {0.1, 0.1}});
        doc.EndSheet();
        return doc.GetSheet(doc.GetSheetCount(-1) - 1);
    }
    /// Appends the element on the layer (the view layer for null) with the pen and selects it.
    tagDRAWDESC* Put(KxDrawSheet* sheet, tagDRAWDESC* e, KxLayer* layer = nullptr, std::uint32_t pen = kLayerPen)
    {
        e->pLayer = layer ? layer : kxviewtest::ViewLayer(sheet);
        e->dwPen = pen;
        sheet->AddElement(e, 0);
        sheet->SelectElement(e);
        return e;
    }
    KxLayer* AddLayer(KxDrawSheet* sheet, const QString& name, int locked)
    {
        KxLayers* layers = sheet->GetLayers();
        const int known = layers->GetLayerIndex(name, 0);
        if (known >= 0) return layers->GetLayer(known, 0);
        auto layer = std::make_unique<KxLayer>(name, 0);
        layer->SetVisible(1);
        layer->SetLock(locked);
        return layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
    }
    KxLayer* LockedLayer(KxDrawSheet* sheet) { return AddLayer(sheet, QStringLiteral("GESPERRT"), 1); }

    static tagDRAWDESC* Polyline(double y, KxLineType* type, double factor = 1.0)
    {
        tagDRAWDESC* e = kxseltest::Line({{10.0, y}, {20.0, y}});
        e->pResource = type;
        KxDrawBase::SetLineFactor(e, factor);
        return e;
    }
    /// A text of height `height` cm turned by `angle` with the slant.
    static tagDRAWDESC* Text(double x, double height, double angle, double slant)
    {
        tagDRAWDESC* e = kxsheettest::Text(u"ABC", x, 20.0, 11);
        double* d = KxDrawDesc::Slots(e);
        d[KxDrawDesc::kTextHeight] = height;
        d[KxDrawDesc::kTextAngle] = angle;
        d[KxDrawDesc::kTextSlant] = slant;
        d[KxDrawDesc::kTextBackColor] = 0x00FFFF;
        KxDrawDesc::SetFontCode(e, 2 + 10 * 3);
        return e;
    }
    static tagDRAWDESC* Symbol(double x, double size, double angle, KxSymbol* symbol)
    {
        tagDRAWDESC* e = kxsheettest::Symbol(x, 10.0);
        KxDrawDesc::Slots(e)[3] = size;
        KxDrawDesc::Slots(e)[4] = angle;
        e->pResource = symbol;
        return e;
    }
    /// A closed area whose longest side runs at 30 degrees: (0, 0) - (8 cos 30, 8 sin 30) - (0, 2) - (0, 0).
    static tagDRAWDESC* Area(double patternAngle, KxPattern* pattern)
    {
        const double cx = 8.0 * std::cos(M_PI / 6.0);
        const double cy = 8.0 * std::sin(M_PI / 6.0);
        tagDRAWDESC* e = kxseltest::Line({{0.0, 0.0}, {cx, cy}, {0.0, 2.0}, {0.0, 0.0}}, kDrawArea);
        KxAreaRecord record;
        record.pattern = pattern;
        record.patternFactor = 2.0;
        record.patternAngle = patternAngle;
        KxAreaElement::Write(e, record);
        return e;
    }
    /// A slope between two horizontal edges, 4 cm apart, with the spacing (mm) and ratio.
    static tagDRAWDESC* Slope(double x, double spacing, double ratio, KxLineType* type)
    {
        tagDRAWDESC* upper = kxseltest::Line({{x, 30.0}, {x + 6.0, 30.0}});
        tagDRAWDESC* lower = kxseltest::Line({{x, 26.0}, {x + 6.0, 26.0}});
        KxSlopeStrokes::Params params;
        params.spacing = spacing;
        params.ratio = ratio;
        params.dynamic = false;
        const KxSlopeStrokes::Points strokes = KxSlopeStrokes::Compute(upper, lower, params, 0.5, KxFeedback::Silent());
        tagDRAWDESC* slope = KxSlopeStrokes::MakeSlope(upper, lower, params, strokes, 1.5, true, kLayerPen, type);
        KxDrawBase::FreeElement(upper);
        KxDrawBase::FreeElement(lower);
        return slope;
    }
    /// An image record without a picture: scale, rotation and the two gradient colours.
    static tagDRAWDESC* Image(double scale, double angle, double colour1, double colour2)
    {
        tagDRAWDESC* e = kxseltest::Bare(kDrawImage);
        double* d = KxDrawDesc::Slots(e);
        d[2] = scale;
        d[3] = angle;
        d[4] = colour1;
        d[5] = colour2;
        return e;
    }

    static std::int64_t UndoCount(KxDrawSheet* sheet)
    {
        KxDrawUndo* undo = sheet->GetUndo(0);
        return undo ? undo->GetCount() : 0;
    }
    static std::uint64_t LastUndoId(KxDrawSheet* sheet)
    {
        KxDrawUndo* undo = sheet->GetUndo(0);
        return undo && undo->GetCount() > 0 ? undo->GetRecord(undo->GetCount() - 1)->nUndoID : 0;
    }

    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxLineType fence{QStringLiteral("Zaun"), 1.0};
    KxLineType hedge{QStringLiteral("Hecke"), 1.0};
    KxPattern grass{QStringLiteral("Rasen")};
    KxPattern gravel{QStringLiteral("Kies")};
    KxSymbol tree{QStringLiteral("Baum")};
    KxSymbol shaft{QStringLiteral("Schacht")};
};
} // namespace kxseledittest

// KxEllingResultSheet: the overview sheet of an Elling run.

#include "profile_plans/KxEllingResultSheet.h"

#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile_plans/KxEllPosition.h"
#include "utilities/KxNumbers.h"

namespace kxellingresultsheet
{
constexpr std::uint32_t kHeadingPen = 58;
constexpr std::uint32_t kColumnPen = 38;
constexpr int kHeadingAlign = 12;
constexpr int kColumnAlign = 11;
constexpr double kHeadingHeight = 0.5;
constexpr double kTextHeight = 0.35;
constexpr double kCentre = 10.2;
constexpr double kLeft = 2.0;
constexpr double kRight = 18.5;
// The x positions of the five column heads. Rows put text at entries 1 to 4; under the first head
// stands the symbol, from kLeft to kSymbolRight.
constexpr double kColumns[5] = {2.0, 5.0, 9.0, 11.5, 16.0};
constexpr double kSymbolRight = 3.6;

QString Part(unsigned id, int part)
{
    // Parts count from 0, and the kind serves directly as the part number in DrawHeader, so it
    // must be 0 or 1 there.
    return kxw::LoadString(id).section(u'|', part, part);
}

void Line(KxDrawBase& sheet, double x1, double x2, double y)
{
    sheet.AddLine(x1, y, x2, y, QString(), ~0u, 1);
}
} // namespace kxellingresultsheet

KXW_REGISTER_RESOURCES(KxEllingResultSheet)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxEllingResultSheet::kKindText, QStringLiteral("Mengenermittlung|Oberflächenermittlung"));
    // The three heading lines read on from one another, which is why the next two texts break at
    // different places: kind 0 gives "nach Elling" and "gemäß REB-VB 21.003", kind 1 gives "gemäß"
    // and "REB-VB 21.033".
    r.AddString(module, KxEllingResultSheet::kMethodText, QStringLiteral("nach Elling|gemäß"));
    r.AddString(module, KxEllingResultSheet::kStandardText, QStringLiteral("gemäß REB-VB 21.003|REB-VB 21.033"));
    r.AddString(module, KxEllingResultSheet::kVolumeHeads,
                QStringLiteral("Position|Projekt|EP-Code|Beschreibung|Volumen"));
    r.AddString(module, KxEllingResultSheet::kSurfaceHeads,
                QStringLiteral("Position|Projekt|EP-Code|Beschreibung|Oberfläche"));
    r.AddString(module, KxEllingResultSheet::kSheetName, QStringLiteral("Ergebnis"));
}

void KxEllingResultSheet::DrawHeader(KxDrawBase& sheet, int kind, const QString& title)
{
    using namespace kxellingresultsheet;
    // All heights are measured down from the top edge. The last rule lies at 27.0 - 7.8 = 19.2,
    // half a centimetre above kFirstRow; a taller heading needs a lower first row.
    const double y = kHeight;
    sheet.SetLayer(KxLayer::MakeDxfName(kxw::LoadString(kSheetName)), 0);
    sheet.SetPen(kHeadingPen);
    sheet.SetLineStyle(1, 1.0);
    sheet.SetTextAlign(kHeadingAlign);
    sheet.AddText(kCentre, y - 1.8, kHeadingHeight, Part(kKindText, kind));
    sheet.AddText(kCentre, y - 2.8, kHeadingHeight, Part(kMethodText, kind));
    sheet.AddText(kCentre, y - 3.8, kHeadingHeight, Part(kStandardText, kind));
    Line(sheet, kLeft, kRight, y - 4.8);
    sheet.AddText(kCentre, y - 5.7, kHeadingHeight, title);
    Line(sheet, kRight, kLeft, y - 6.3);
    sheet.SetPen(kColumnPen);
    // DrawRow sets no text alignment of its own and relies on this one, so the heading has to be
    // drawn before the rows.
    sheet.SetTextAlign(kColumnAlign);
    const QString heads = kxw::LoadString(kind == 1 ? kSurfaceHeads : kVolumeHeads);
    for (int k = 0; k < 5; ++k) sheet.AddText(kColumns[k], y - 7.2, kTextHeight, heads.section(u'|', k, k));
    Line(sheet, kRight, kLeft, y - 7.8);
}

void KxEllingResultSheet::DrawRow(KxDrawBase& sheet, int kind, const KxEllPosition& position, double b)
{
    using namespace kxellingresultsheet;
    const KxObjectType* type = position.GetObjectType();
    // A position without an object type is drawn on the layer named after its code.
    const QString layer = KxLayer::MakeDxfName(type ? type->GetLayerName() : position.GetCode());
    sheet.SetLayer(layer, 0);
    if (type) {
        sheet.SetLineStyle(type->GetLineTypeName(), 1.0);
        sheet.SetPen(type->GetPen());
    }
    sheet.AddText(kColumns[1], b - 0.9, kTextHeight, position.GetProjectName());
    if (kind == 1) {
        // Three strokes through four points, swinging 0.16 cm either way about b - 0.8, the middle
        // height of the volume symbol.
        const double xs[4] = {kLeft, 2.528, 3.056, kSymbolRight};
        const double ys[4] = {b - 0.96, b - 0.64, b - 0.96, b - 0.64};
        for (int k = 0; k < 3; ++k) sheet.AddLine(xs[k], ys[k], xs[k + 1], ys[k + 1], layer, ~0u, 0);
    } else {
        // The fifth point repeats the first to close the outline. The symbol is 1.6 cm high, which
        // leaves 0.4 cm to the next row.
        const double xs[5] = {kLeft, kSymbolRight, kSymbolRight, kLeft, kLeft};
        const double ys[5] = {b - 1.6, b - 1.6, b, b, b - 1.6};
        // These values go with the "STANDARD" pattern when the object type is absent or has no
        // pattern.
        double factor = 1.0, angle = 45.0;
        const QString pattern = type && type->HasPattern() ? type->GetPattern(&factor, &angle) : QString();
        sheet.AddArea(xs, ys, 5, layer, pattern.isEmpty() ? QStringLiteral("STANDARD") : pattern, factor, angle, 1,
                      0, 1, nullptr);
    }
    // Ends the object type's line type, so that it does not carry over into the texts or a
    // following row without a type.
    sheet.SetLineStyle(1, 1.0);
    sheet.AddText(kColumns[2], b - 0.9, kTextHeight, position.GetCode());
    sheet.AddText(kColumns[3], b - 0.9, kTextHeight, position.GetName());
    sheet.AddText(kColumns[4], b - 0.9, kTextHeight,
                  FormatDouble(kind == 1 ? position.GetSurface() : position.GetVolume(), 3));
}

int KxEllingResultSheet::Draw(int kind, const QString& title, const std::vector<KxEllPosition*>& positions,
                              const StartSheet& start, const EndSheet& end)
{
    KxDrawBase* sheet = start();
    // No sheet was begun, so end is not called. With a sheet but no positions, the heading alone
    // is drawn and the result is 1.
    if (!sheet) return 0;
    int sheets = 1;
    DrawHeader(*sheet, kind, title);
    double b = kFirstRow;
    for (const KxEllPosition* position : positions) {
        // Tests the symbol's height, not the full row height. The ninth row has its top at 18.7 -
        // 8 * 2.0 = 2.7 and fits; the tenth would start at 0.7 and reach -0.9.
        if (b - 1.6 < 0.0) {
            end();
            sheet = start();
            // The previous sheet is already ended, so the count covers finished sheets and the
            // remaining positions are left out.
            if (!sheet) return sheets;
            ++sheets;
            DrawHeader(*sheet, kind, title);
            b = kFirstRow;
        }
        DrawRow(*sheet, kind, *position, b);
        b -= kRowHeight;
    }
    end();
    return sheets;
}

// KxDtmProfileSet: the annotations that volume computations and the terrain model's sections add to a drawn plan -
// hatched areas with their size, guide lines, and offsets as the plan labels them. Everything is placed through
// the sheet's transformation, which the plan's drawing set to its own, so the elements stand where the plan draws
// the same profile values.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxSheetFace.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <vector>

namespace kxdtmprofilesetannotate
{
struct AreaUnit
{
    const char16_t* text;
    double factor;
};

/// The units of the area labels by code, with their factors applied to m².
constexpr std::array<AreaUnit, 10> kAreaUnits{{{u"", 1.0},
                                               {u"m²", 1.0},
                                               {u"qm", 1.0},
                                               {u"km²", 1e-6},
                                               {u"qkm", 1e-6},
                                               {u"ar", 0.01},
                                               {u"ha", 1e-4},
                                               {u"sq.ft.", 10.763910416709722},
                                               {u"sq.yd.", 1.1959900463010802},
                                               {u"acres", 0.0002471053828349333}}};

constexpr std::uint32_t kGuideColour = 0xC0C000;
constexpr int kGuideLineType = 3;
/// Texts centred on their point.
constexpr int kCentred = 22;

QString PatternName(KxPattern* pattern)
{
    if (pattern) return pattern->GetName();
    KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
    KxPattern* standard = patterns ? patterns->GetStandardPattern() : nullptr;
    return standard ? standard->GetName() : QStringLiteral("STANDARD");
}
} // namespace kxdtmprofilesetannotate

QString KxDtmProfileSet::AreaUnitText(double area, int unit, int decimals)
{
    using kxdtmprofilesetannotate::kAreaUnits;
    if (unit < 0 || unit >= static_cast<int>(kAreaUnits.size())) unit = 0;
    const kxdtmprofilesetannotate::AreaUnit& entry = kAreaUnits[static_cast<std::size_t>(unit)];
    QString text = FormatDouble(area * entry.factor, decimals);
    if (unit != 0) text += u' ' + QString::fromUtf16(entry.text);
    return text;
}

int KxDtmProfileSet::HatchArea(const double* xs, const double* zs, std::int64_t count, KxPattern* pattern, double scale,
                               double angle, KxDrawSheet* sheet, const QString& layer, const double* label,
                               const double* labelPoint)
{
    using namespace kxdtmprofilesetannotate;
    KxSheetFace* face = SheetFaceOf(sheet);
    if (!face || !xs || !zs || count < 1) return 0;
    KxDrawBase& elements = face->SheetElements();
    const auto n = static_cast<std::size_t>(count);
    std::vector<double> abscissae(xs, xs + n);
    if (m_mirror)
        for (double& x : abscissae)
            x = -x;
    std::vector<double> px(n), py(n);
    if (!elements.UtmToPlan(abscissae.data(), zs, n, px.data(), py.data())) return 0;
    if (!elements.AddArea(px.data(), py.data(), count, layer, PatternName(pattern), scale, angle, 0, -1, 1, nullptr))
        return 0;
    if (!label) return 1;
    double lx = px[0], ly = py[0];
    for (std::size_t k = 0; k < n; ++k) {
        lx += px[k];
        ly += py[k];
    }
    lx /= static_cast<double>(count + 1);
    ly /= static_cast<double>(count + 1);
    if (labelPoint && !elements.UtmToPlan(m_mirror ? -labelPoint[0] : labelPoint[0], labelPoint[1], &lx, &ly)) return 0;
    const QString text = AreaUnitText(label[0], static_cast<int>(label[3]), static_cast<int>(label[2]));
    elements.SetLayer(layer, 0);
    elements.SetPen(KxLayer::ComposeWeightColor(0, 1, 0, 1, 1));
    elements.SetTextAlign(kCentred);
    return elements.AddText(lx, ly, label[1], text, 0.0);
}

int KxDtmProfileSet::DrawDottedLine(double x1, double z1, double x2, double z2, KxDrawSheet* sheet)
{
    using namespace kxdtmprofilesetannotate;
    KxSheetFace* face = SheetFaceOf(sheet);
    if (!face) return 0;
    KxDrawBase& elements = face->SheetElements();
    double a[2] = {}, b[2] = {};
    if (!elements.UtmToPlan(m_mirror ? -x1 : x1, z1, &a[0], &a[1])) return 0;
    if (!elements.UtmToPlan(m_mirror ? -x2 : x2, z2, &b[0], &b[1])) return 0;
    return elements.AddLine(a[0], a[1], b[0], b[1], KxLayer::GetDefaultName(0), kGuideColour, kGuideLineType);
}

void KxDtmProfileSet::ConvertOffsets(double* values, std::int64_t count) const
{
    for (std::int64_t k = 0; values && k < count; ++k)
        values[k] = (m_mirror ? -values[k] : values[k]) - m_zeroShift;
}

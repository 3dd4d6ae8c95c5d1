#include "tasks/KxDtmGridProposal.h"

#include "geometry/KxRect.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>
#include <cmath>

namespace kxdtmgridproposal
{
/// The spacings a grid is proposed with (m), ascending.
constexpr double kSpacings[] = {0.5, 1.0, 2.0, 2.5, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0};
/// The share of the extent's width plus height that the proposed spacing comes nearest to.
constexpr double kProposalDivisor = 40.0;
/// What a quotient of length and spacing may fall short of a whole number and still count as one.
constexpr double kStepSlack = 1e-4;

const char16_t* const kNoAreaText = u"Breite und Höhe des Gitterbereichs müssen größer als 0.0 sein.";
const char16_t* const kTooLongText = u"Die Gitterlänge ist zu groß, so dass keine Gitterpunkte berechnet werden können.";
const char16_t* const kTooShortText =
    u"Die Gitterlänge ist kleiner als 1 cm, so dass zu viele Gitterpunkte berechnet werden.";
} // namespace kxdtmgridproposal

KXW_REGISTER_RESOURCES(KxDtmGridProposal)
{
    using namespace kxdtmgridproposal;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxDtmGridProposal::kNoArea, QString::fromUtf16(kNoAreaText));
    r.AddString(module, KxDtmGridProposal::kTooLong, QString::fromUtf16(kTooLongText));
    r.AddString(module, KxDtmGridProposal::kTooShort, QString::fromUtf16(kTooShortText));
}

double KxDtmGridProposal::ProposeSpacing(double width, double height)
{
    using kxdtmgridproposal::kSpacings;
    const double wanted = (width + height) / kxdtmgridproposal::kProposalDivisor;
    double best = kSpacings[0];
    for (const double spacing : kSpacings) {
        // Ascending table and a strict comparison: on a tie the smaller spacing stays.
        if (std::fabs(spacing - wanted) < std::fabs(best - wanted)) best = spacing;
    }
    return best;
}

double KxDtmGridProposal::CoverLength(double extent, double spacing)
{
    if (!(spacing > 0.0)) return 0.0;
    double whole = std::ceil(extent / spacing);
    // The quotient may round up past a whole multiple that covers the extent already.
    if (whole > 1.0 && (whole - 1.0) * spacing >= extent) whole -= 1.0;
    return whole > 1.0 ? whole * spacing : spacing;
}

KxDtmGridDefinition KxDtmGridProposal::Propose(const KxRect& extent)
{
    KxDtmGridDefinition grid;
    const double spacing = ProposeSpacing(extent.Width(), extent.Height());
    const double values[7] = {extent.left,
                              extent.bottom,
                              CoverLength(extent.Width(), spacing),
                              CoverLength(extent.Height(), spacing),
                              spacing,
                              spacing,
                              0.0};
    std::copy(values, values + 7, grid.values);
    return grid;
}

std::int64_t KxDtmGridProposal::Steps(double length, double spacing)
{
    if (!(spacing > 0.0)) return 0;
    const double quotient = length / spacing + kxdtmgridproposal::kStepSlack;
    return quotient > 0.0 ? static_cast<std::int64_t>(quotient) : 0;
}

double KxDtmGridProposal::NodeCount(const KxDtmGridDefinition& grid)
{
    const double columns = static_cast<double>(Steps(grid.values[2], grid.values[4])) + 1.0;
    const double rows = static_cast<double>(Steps(grid.values[3], grid.values[5])) + 1.0;
    return columns * rows;
}

unsigned KxDtmGridProposal::Refusal(const KxDtmGridDefinition& grid)
{
    const double* v = grid.values;
    if (!(v[2] > 0.0) || !(v[3] > 0.0)) return kNoArea;
    if (!(v[4] >= kMinSpacing) || !(v[5] >= kMinSpacing)) return kTooShort;
    if (Steps(v[2], v[4]) <= 0 || Steps(v[3], v[5]) <= 0) return kTooLong;
    // Checked on the doubles: a count beyond the integers' range is refused as well.
    if (!(NodeCount(grid) <= kMaxNodes)) return kTooShort;
    return 0;
}

QString KxDtmGridProposal::RefusalText(unsigned refusal)
{
    using namespace kxdtmgridproposal;
    switch (refusal) {
    case kNoArea:
        return QString::fromUtf16(kNoAreaText);
    case kTooLong:
        return QString::fromUtf16(kTooLongText);
    case kTooShort:
        return QString::fromUtf16(kTooShortText);
    default:
        return QString();
    }
}

double KxDtmGridProposal::DxfFactor(double factor)
{
    return factor >= kMinFactor ? factor : kMinFactor;
}

// KxSampleAlignments: the two alignments of the sample job (see the header).

#include "KxSampleAlignments.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "coorbase/KxCoorBase.h"

#include <memory>

namespace
{
/// The radius of A1's arc and the length of its clothoids (m): A = √(500 x 45) = 150.
constexpr double kSampleA1Radius = 500.0;
constexpr double kSampleA1Clothoid = 45.0;
/// The sag radius at A1's gradient vertex (m).
constexpr double kSampleA1Sag = 6000.0;
/// The radius of A2's arc (m).
constexpr double kSampleA2Radius = 40.0;
} // namespace

bool KxSampleAlignments::Build(KxCoorBase& project)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(project.GetAxes(1));
    if (!axes) return false;
    // A right turn has a positive curvature.
    const double k = 1.0 / kSampleA1Radius;
    auto street = std::make_unique<KxAxis>(QStringLiteral("A1"));
    street->SetDescription(QStringLiteral("Ortsstraße"));
    if (!AddElements(*street, 385220.0, 5712500.0, 94.0,
                     {{60.0, 0.0, 0.0},
                      {kSampleA1Clothoid, 0.0, k},
                      {60.0, k, k},
                      {kSampleA1Clothoid, k, 0.0},
                      {130.0, 0.0, 0.0}}) ||
        !street->AddVtElement(114.00, 115.28, 0.0, 160.0, 0.0, 1.0 / kSampleA1Sag) ||
        !street->AddVtElement(115.28, 117.26, 160.0, 340.0, 1.0 / kSampleA1Sag, 0.0))
        return false;
    auto access = std::make_unique<KxAxis>(QStringLiteral("A2"));
    access->SetDescription(QStringLiteral("Zufahrt Lagerplatz"));
    const double bend = 1.0 / kSampleA2Radius;
    if (!AddElements(*access, 385555.0, 5712489.0, 200.0, {{110.0, 0.0, 0.0}, {40.0, bend, bend}})) return false;
    axes->AddAxis(std::move(street), 0);
    axes->AddAxis(std::move(access), 0);
    return true;
}

bool KxSampleAlignments::AddElements(KxAxis& axis, double x, double y, double bearing,
                                     const std::vector<Element>& elements)
{
    double station = 0.0;
    for (const Element& element : elements) {
        if (!axis.AddHzElement(x, y, bearing, station, station + element.length, element.kStart, element.kEnd,
                               kHzLinear))
            return false;
        KxPoint end;
        bearing = axis.GetElementEnd(axis.GetHzElementCount() - 1, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += element.length;
    }
    return true;
}

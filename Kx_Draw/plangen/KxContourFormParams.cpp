// KxContourFormParams: the form parameters of the curved terrain surface from the sheet's texts (see the header).

#include "plangen/KxContourFormParams.h"

#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxcontourformparams
{
double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1);
}

double Clamped(const QString& text, double low, double high)
{
    return std::clamp(Number(text), low, high);
}
} // namespace kxcontourformparams

std::array<double, KxContourFormParams::kCount> KxContourFormParams::Derive() const
{
    using kxcontourformparams::Clamped;
    return {Clamped(subTriangles, 1.0, 100.0),
            Clamped(smoothing, 0.0, 1.0),
            Clamped(curvature, 0.0, 1.0),
            Clamped(invisibleWeight, 0.0, 1.0),
            kMinPointDistance,
            kxcontourformparams::Number(minSagitta),
            breaklines ? 1.0 : 0.0,
            std::max(0.0, kxcontourformparams::Number(minLength))};
}

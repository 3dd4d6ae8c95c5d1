// KxCoordRounding: decimal rounding of coordinates and the corrections it gives a range of points.

#include "ptrange/KxCoordRounding.h"

#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kxcoordrounding
{
/// The 15 significant digits of "%.15g".
constexpr int kDigits = 15;

/// The value as sign, 15 decimal digits d0 d1 ... and the decimal exponent of d0 ("%.14e").
struct DecimalDigits
{
    // For a finite value, digits holds 15 characters without the decimal point, and exponent is
    // the power of ten of the first of them.
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// 1234.5 prints as "1.23450000000000e+03" and comes back as digits "123450000000000" with exponent
// 3. Zero gives fifteen zeros and exponent 0.
DecimalDigits Decompose(double value)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.*e", kDigits - 1, value);
    DecimalDigits d;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

/// Whether the kept digits go up by one: the first dropped digit and the rest decide, a tie by the kind.
bool RoundsUp(const std::string& digits, int kept, KxCoordRounding::Kind kind)
{
    // kept must lie between 0 and 14, because the digit at that index is the first one dropped.
    const char first = digits[static_cast<std::size_t>(kept)];
    if (first != '5') return first > '5';
    for (std::size_t i = static_cast<std::size_t>(kept) + 1; i < digits.size(); ++i)
        if (digits[i] != '0') return true;
    if (kind == KxCoordRounding::kDin) return true;
    // With no digit kept, the digit before the tie counts as 0 and so as even: 0.5 to 0 decimals
    // gives 0 under the geodetic kind and 1 under DIN.
    const char last = kept > 0 ? digits[static_cast<std::size_t>(kept) - 1] : '0';
    return (last - '0') % 2 == 1;
}

/// The rounded decimal number "<kept digits>e<exponent>" read back as the nearest double.
double Compose(bool negative, std::int64_t mantissa, int exponent)
{
    // Reading the number back from text gives the double nearest to the decimal, where scaling by
    // a power of ten could add an error of its own. The sign is passed apart from the mantissa so
    // that a negative value rounded to nothing stays -0.0.
    char text[64] = {};
    std::snprintf(text, sizeof text, "%s%lldE%d", negative ? "-" : "", static_cast<long long>(mantissa), exponent);
    return std::strtod(text, nullptr);
}
} // namespace kxcoordrounding

double KxCoordRounding::Round(double value, int decimals, Kind kind)
{
    using namespace kxcoordrounding;
    if (!std::isfinite(value) || decimals < 0 || decimals > kDigits) return value;
    const DecimalDigits d = Decompose(value);
    // Digit i stands for 10^(exponent - i); the places down to 10^-decimals are kept.
    const int kept = d.exponent + decimals + 1;
    // No digit is left to drop here, so RoundsUp must not be asked. 123456789012.3456 to 3
    // decimals has exponent 11 and kept 15, and becomes 123456789012346E-3.
    if (kept >= kDigits) return Compose(d.negative, std::stoll(d.digits), d.exponent - kDigits + 1);
    // The value is smaller than a tenth of the last kept place and cannot reach half of it:
    // 0.00004 to 3 decimals has kept -1.
    if (kept < 0) return d.negative ? -0.0 : 0.0;
    // With kept 0 the mantissa starts at 0 but can still go up: 0.0006 to 3 decimals becomes 1E-3.
    std::int64_t mantissa = kept > 0 ? std::stoll(d.digits.substr(0, static_cast<std::size_t>(kept))) : 0;
    // A carry needs no special care, since the mantissa is an integer: 9.9996 to 3 decimals goes
    // from 9999 to 10000, which is 10.
    if (RoundsUp(d.digits, kept, kind)) ++mantissa;
    return Compose(d.negative, mantissa, -decimals);
}

KxCoordRounding::Corrections KxCoordRounding::Collect(KxCoorBase& project, const std::int64_t* points,
                                                      std::int64_t count, const Options& options)
{
    Corrections corrections;
    const KxPointArray* store = project.GetPointArray();
    if (!store) return corrections;
    const std::int64_t n = points && count > 0 ? count : store->GetCount();
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t i = points && count > 0 ? points[k] : k;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        const std::uint32_t validity = store->GetPoint(i, &x, &y, &z);
        if (options.positions && (validity & KxPointArray::kPosition)) {
            const double dx = Round(x, options.positionDecimals, options.kind) - x;
            const double dy = Round(y, options.positionDecimals, options.kind) - y;
            // The comparison is strict, so with tolerance 0 a value that is already rounded, whose
            // difference is exactly 0, gives no correction. xyPoints, dx and dy grow together and
            // share one index.
            if (std::abs(dx) > options.positionTolerance || std::abs(dy) > options.positionTolerance) {
                corrections.xyPoints.push_back(i);
                corrections.dx.push_back(dx);
                corrections.dy.push_back(dy);
            }
        }
        if (options.heights && (validity & KxPointArray::kHeight)) {
            const double dz = Round(z, options.heightDecimals, options.kind) - z;
            if (std::abs(dz) > options.heightTolerance) {
                corrections.zPoints.push_back(i);
                corrections.dz.push_back(dz);
            }
        }
    }
    return corrections;
}

bool KxCoordRounding::Apply(KxCoorBase& project, const Corrections& corrections)
{
    if (corrections.Empty()) return true;
    // This must be tested before the group is opened, so that a refusal leaves no open group
    // behind.
    if (!project.GetUndo()) return false;
    project.StartUndoGroup(0, 0);
    project.LockEdit(0);
    const auto xy = static_cast<std::int64_t>(corrections.xyPoints.size());
    if (xy > 0) {
        // Both calls use the same point list, with the first argument 0 for the x corrections and
        // 1 for y; the heights follow with 2 and a list of their own.
        project.CorrectValues(0, corrections.xyPoints.data(), corrections.dx.data(), xy, 1, 1);
        project.CorrectValues(1, corrections.xyPoints.data(), corrections.dy.data(), xy, 1, 1);
    }
    const auto z = static_cast<std::int64_t>(corrections.zPoints.size());
    if (z > 0) project.CorrectValues(2, corrections.zPoints.data(), corrections.dz.data(), z, 1, 1);
    project.CloseUndoGroup();
    return true;
}

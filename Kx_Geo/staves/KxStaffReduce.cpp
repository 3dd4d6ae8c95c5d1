// KxStaff: the reduction of a staff reading - the factor, the calibration corrections interpolated between the
// calibrated marks, the thermal expansion of the scale and the mean of two scales.

#include "staves/KxStaff.h"

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "staves/KxStavesTexts.h"

#include <cmath>
#include <utility>

namespace
{
constexpr double kMarkTolerance = 5e-6;
constexpr double kNoTemperatureBelow = -998.5;
constexpr double kReferenceTemperature = 20.0;
/// 1/100 mm in metres.
constexpr double kCorrectionUnit = 1e-5;
} // namespace

int KxStaff::Reduce(const NIVREADING& reading, STAFFREDUCTION& result, KxReports& reports) const
{
    const bool two = reading.twoReadings != 0;
    const double left = reading.first;
    const double right = reading.second;
    if (m_number <= 0) {
        result = STAFFREDUCTION{left, right, 0, 0, left, right, two ? (left + right) * 0.5 : left, 0, 0};
        result.LEN = result.LENO;
        return two ? 2 : 1;
    }
    const bool negative = left < 0;
    const KxStaffDivision& second = m_scales == 2 ? m_right : m_left;
    result = STAFFREDUCTION{};
    result.OBSL = std::abs(left);
    result.OBSR = std::abs(right);
    const double cL = Interpolate(result.OBSL, m_left);
    const double cR = two ? Interpolate(result.OBSR, second) : 0;
    result.LENL = ReduceScale(result.OBSL, cL, m_left);
    if (two) {
        result.LENR = ReduceScale(result.OBSR, cR, second);
        result.LENO = (result.LENL + result.LENR) * 0.5;
    } else {
        result.LENO = result.LENL;
    }
    result.TEMP = GetTempCorrection(result.LENL, reading.temperature, reports);
    result.LEN = result.LENO + result.TEMP;
    // A factor of 0 (a calibration file may carry one) leaves the corrections in reading units undefined.
    const bool factor = std::abs(m_factor) > 1e-12;
    result.CORL = factor ? cL / m_factor : 0;
    result.CORR = factor ? cR / m_factor : 0;
    if (GetStaffConstant() < 0) {
        std::swap(result.OBSL, result.OBSR);
        std::swap(result.LENL, result.LENR);
        std::swap(result.CORL, result.CORR);
    }
    if (negative)
        for (double* field : {&result.OBSL, &result.OBSR, &result.CORL, &result.CORR, &result.LENL, &result.LENR,
                              &result.LENO, &result.TEMP, &result.LEN})
            *field = -*field;
    return two ? 2 : m_scales;
}

double KxStaff::Interpolate(double reading, const KxStaffDivision& division)
{
    if (division.empty())
        return 0;
    if (reading < division.front().Mark)
        return division.front().Correction;
    if (reading > division.back().Mark)
        return division.back().Correction;
    for (std::size_t i = 0; i + 1 < division.size(); ++i) {
        const KxStaffMark& low = division[i];
        const KxStaffMark& high = division[i + 1];
        // Two equal marks hold no interval: the next one that holds the reading interpolates.
        if (high.Mark - low.Mark <= 0 || reading <= low.Mark - kMarkTolerance || reading >= high.Mark + kMarkTolerance)
            continue;
        return low.Correction + (high.Correction - low.Correction) / (high.Mark - low.Mark) * (reading - low.Mark);
    }
    // The reading lies on the marks themselves (a single mark, or marks that are all equal).
    return division.front().Correction;
}

double KxStaff::ReduceScale(double reading, double correction, const KxStaffDivision& division) const
{
    const double bottom = division.empty() ? 0 : division.front().Correction;
    return reading * m_factor + correction * kCorrectionUnit - bottom * kCorrectionUnit;
}

double KxStaff::GetTempCorrection(double length, double temperature, KxReports& reports) const
{
    if (temperature < kNoTemperatureBelow)
        return 0;
    if (temperature < -50 || temperature > 60) {
        reports.WriteError(2, kxstaves::Module(), kxw::Format(kxstaves::Text(22300), temperature));
        return 0;
    }
    return m_tempCoeff * 0.001 * (temperature - kReferenceTemperature) * length;
}

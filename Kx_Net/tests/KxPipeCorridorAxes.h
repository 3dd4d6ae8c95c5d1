#pragma once
// The alignments of the pipe comparison's corridor tests, installed as the alignment part of every project made
// while an Installed object lives: "Gerade", the straight from (995, 2003) to (1085, 2009), and "Bogen", the
// circular arc about (1040, 1960) of radius 50 from 30 to 150 degrees, run counter-clockwise (its right side is the
// outside). Both answer stations and offsets in closed form; offsets are positive to the right.

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "api/KxProject.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace kxpipecorridoraxes
{
/// What neither alignment has: a closed shape, a gradient or a point list; drawing records the parallels.
class PlainAxis : public KxLineAxis
{
public:
    int IsClosed(double) const override { return 0; }
    std::int64_t GetVtElementCount() const override { return 0; }
    int GetElevation(double, double*) const override { return 0; }
    /// Records the offset of each parallel drawn.
    void Draw(kxw::DC&, const double[4], double offset, double, double) const override { Drawn().push_back(offset); }
    static std::vector<double>& Drawn()
    {
        static std::vector<double> drawn;
        return drawn;
    }
    int OffsetPoints(KxProject&, const KxLineAxisOffsetRequest&, KxReports&) const override { return 0; }
};

class Straight : public PlainAxis
{
public:
    QString GetName() const override { return QStringLiteral("Gerade"); }
    int GetMinMaxStation(double* first, double* last, int) const override
    {
        *first = 0;
        *last = std::hypot(90.0, 6.0);
        return 1;
    }
    int GetPosition(double station, double offset, double* x, double* y) const override
    {
        const double ux = 90 / std::hypot(90.0, 6.0), uy = 6 / std::hypot(90.0, 6.0);
        *x = 995 + station * ux + offset * uy;
        *y = 2003 + station * uy - offset * ux;
        return 1;
    }
    int GetStation(double x, double y, double sMin, double sMax, double dMin, double dMax, double result[2],
                   double*) const override
    {
        const double ux = 90 / std::hypot(90.0, 6.0), uy = 6 / std::hypot(90.0, 6.0);
        const double s = (x - 995) * ux + (y - 2003) * uy, d = (x - 995) * uy - (y - 2003) * ux;
        if (s < sMin || s > sMax || d < dMin || d > dMax) return 0;
        result[0] = d;
        result[1] = s;
        return 1;
    }
};

class Arc : public PlainAxis
{
public:
    static constexpr double kRadius = 50;
    static constexpr double kFrom = std::numbers::pi / 6, kTo = 5 * std::numbers::pi / 6;
    QString GetName() const override { return QStringLiteral("Bogen"); }
    int GetMinMaxStation(double* first, double* last, int) const override
    {
        *first = 0;
        *last = kRadius * (kTo - kFrom);
        return 1;
    }
    int GetPosition(double station, double offset, double* x, double* y) const override
    {
        const double t = kFrom + station / kRadius;
        *x = 1040 + (kRadius + offset) * std::cos(t);
        *y = 1960 + (kRadius + offset) * std::sin(t);
        return 1;
    }
    int GetStation(double x, double y, double sMin, double sMax, double dMin, double dMax, double result[2],
                   double*) const override
    {
        const double t = std::atan2(y - 1960, x - 1040);
        const double s = kRadius * (t - kFrom), d = std::hypot(x - 1040, y - 1960) - kRadius;
        if (t < kFrom || t > kTo || s < sMin || s > sMax || d < dMin || d > dMax) return 0;
        result[0] = d;
        result[1] = s;
        return 1;
    }
};

class Axes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return 2; }
    QString GetName(std::int64_t index) const override
    {
        return index == 0 ? QStringLiteral("Gerade") : QStringLiteral("Bogen");
    }
    std::unique_ptr<KxLineAxis> GetLineAxis(std::int64_t index) const override
    {
        if (index == 0) return std::make_unique<Straight>();
        if (index == 1) return std::make_unique<Arc>();
        return nullptr;
    }
};

inline std::unique_ptr<KxCoorFacade> MakeAxes(KxProject&)
{
    return std::make_unique<Axes>();
}

/// Installs the alignments' maker while it lives and gives each project handed to Give its alignments.
struct Installed
{
    Installed() { KxProject::SetFacadeMaker(KxCoorFacadeKind::Axes, &MakeAxes); }
    ~Installed() { KxProject::SetFacadeMaker(KxCoorFacadeKind::Axes, nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
    static void Give(KxProject& project) { project.MakeFacade(KxCoorFacadeKind::Axes); }
    /// Give for the project (`base`) of every epoch of the list.
    template <class Epochs> static void GiveEach(const Epochs& epochs)
    {
        for (const auto& epoch : epochs)
            Give(epoch->base);
    }
};
} // namespace kxpipecorridoraxes

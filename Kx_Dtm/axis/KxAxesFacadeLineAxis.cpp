// KxAxesFacade: the alignments of the line constructions (KxLineAxis over KxAxis) and the alignment model's station
// and point-mask texts.

#include "axis/KxAxesFacade.h"

#include "api/KxLineAxis.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "axis/KxAxisOffsetPoints.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxRect.h"

#include <memory>

namespace kxaxesfacadelineaxis
{
/// A line axis over an alignment it owns (made from a polyline) or one of the list (not owned).
class AxisLineAxis : public KxLineAxis
{
public:
    // The pointer is moved into m_owned first and m_axis then binds to *m_owned, so the reference
    // points at the heap object and not at the emptied parameter. The pointer must not be null,
    // because it is dereferenced here.
    explicit AxisLineAxis(std::unique_ptr<KxAxis> owned) : m_owned(std::move(owned)), m_axis(*m_owned) {}
    // m_owned stays empty, so nothing here keeps the alignment alive: it must outlive this object.
    // A list alignment ends when DeleteAxis or ReplaceAxis runs without undo, for instance.
    explicit AxisLineAxis(const KxAxis& axis) : m_axis(axis) {}

    QString GetName() const override { return m_axis.GetName(); }
    int GetMinMaxStation(double* first, double* last, int horizontal) const override
    {
        return m_axis.GetMinMaxStation(first, last, horizontal);
    }
    int IsClosed(double tolerance) const override { return m_axis.IsClosed(tolerance); }
    std::int64_t GetVtElementCount() const override { return m_axis.GetVtElementCount(); }
    int GetPosition(double station, double offset, double* x, double* y) const override
    {
        // The call fills the direction values as well, but the interface has no place for them and
        // they are dropped.
        double direction[4];
        const int result = m_axis.GetPosition(station, offset, x, y, direction, 1);
        // Callers get only 1 or 0. Results from 0 upwards and the three codes for a station before
        // the start, beyond the end or at a kink become 1; any other negative code becomes 0. A
        // caller that must know whether the station lies on the alignment has to compare it with
        // GetMinMaxStation.
        return result >= 0 || result == KxAxis::kBeforeStart || result == KxAxis::kBeyondEnd || result == KxAxis::kKink
                   ? 1
                   : 0;
    }
    int GetStation(double x, double y, double sMin, double sMax, double dMin, double dMax, double result[2],
                   double foot[2]) const override
    {
        return m_axis.GetStation(x, y, sMin, sMax, dMin, dMax, result, foot);
    }
    int GetElevation(double station, double* height) const override { return m_axis.GetElevation(station, height); }
    void Draw(kxw::DC& dc, const double transform[4], double offset, double from, double to) const override
    {
        // The array holds scale and origin in turn for each direction: scale x, origin x, scale y,
        // origin y. It is not two scales followed by two origins.
        KxAxisDraw::Transform pixels;
        pixels.scaleX = transform[0];
        pixels.originX = transform[1];
        pixels.scaleY = transform[2];
        pixels.originY = transform[3];
        KxAxisDraw::Options options;
        options.offset = offset;
        options.markSize = 0.0;
        options.from = from;
        options.to = to;
        KxAxisDraw::Draw(dc, m_axis, KxAxisViewParams(), pixels, options);
    }
    int OffsetPoints(KxProject& project, const KxLineAxisOffsetRequest& request, KxReports& reports) const override
    {
        // Indexes are collected in a local list and appended afterwards, so entries that the
        // caller already holds stay in front.
        std::vector<std::int64_t> indexes;
        KxOffsetPointsRequest offset;
        offset.selectedOnly = request.selectedOnly;
        offset.stationFrom = request.stationFrom;
        offset.stationTo = request.stationTo;
        offset.offsetFrom = request.left;
        offset.offsetTo = request.right;
        offset.indexes = request.indexes ? &indexes : nullptr;
        offset.lineName = request.lineName;
        offset.stationOrder = request.stationOrder;
        offset.reduce = request.reduce;
        // A datum counts only together with reduce; one left in the request without it is not
        // handed on.
        offset.datum = request.reduce ? request.datum : nullptr;
        offset.writeAttributes = request.writeAttributes;
        offset.attributes = request.attributes;
        const int listed = m_axis.OffsetPoints(project, offset, reports);
        // This does not depend on the result: whatever was collected is appended even if listed is
        // 0 or negative.
        if (request.indexes) request.indexes->insert(request.indexes->end(), indexes.begin(), indexes.end());
        return listed;
    }

    int GetMinMaxBox(double box[4], double tolerance, double offset, double from, double to) const override
    {
        // An alignment without horizontal elements gives 0 and leaves the box untouched.
        if (m_axis.GetHzElementCount() == 0) return 0;
        KxRect rect;
        m_axis.GetMinMaxBox(rect, tolerance, offset, from, to);
        box[0] = rect.left, box[1] = rect.bottom, box[2] = rect.right, box[3] = rect.top;
        return 1;
    }
    int IntersectSegment(double x1, double y1, double x2, double y2, double offset, double extension,
                         std::vector<double>& distances) const override
    {
        if (m_axis.GetHzElementCount() == 0) return 0;
        // The search runs on a temporary copy made with the extension, so the alignment itself
        // keeps its elements and stations.
        const std::unique_ptr<KxAxis> extended = KxAxis::CopyAxis(m_axis, 0, extension);
        if (!extended) return 0;
        std::vector<double> stations, found;
        // The limits of -1e100 and 1e100 leave the station range practically open. The stations
        // are only needed for the call; the distances alone go back to the caller.
        const int count = extended->IntersectLine(x1, y1, x2, y2, stations, found, offset, -1e100, 1e100);
        // Negative results are folded into 0, and the caller's distances stay as they were.
        if (count <= 0) return 0;
        distances.insert(distances.end(), found.begin(), found.end());
        return count;
    }
    std::int64_t GetHzElementCount() const override { return m_axis.GetHzElementCount(); }
    void GetElementMinMaxStation(std::int64_t index, double* s1, double* s2) const override
    {
        m_axis.GetElementMinMaxStation(index, s1, s2);
    }
    int GetMinMaxElevation(double* lowest, double* highest) const override
    {
        // Without a gradient the result is 0 and neither output is written.
        if (m_axis.GetVtElementCount() == 0) return 0;
        return m_axis.GetMinMaxElevation(lowest, highest);
    }
    double GetReducedStation(double station, KxDatum* datum, int inverse) const override
    {
        return m_axis.GetReducedStation(station, datum, inverse);
    }

private:
    // Must stay declared before m_axis: members are initialised in the order of declaration, and
    // the owning constructor binds m_axis to the object held here.
    std::unique_ptr<KxAxis> m_owned;
    const KxAxis& m_axis;
};
} // namespace kxaxesfacadelineaxis

std::unique_ptr<KxLineAxis> KxAxesFacade::CreateLineAxis(std::int64_t line, int withGradient, const QString& name) const
{
    // The index counts the project's lines from 0, so with 5 lines the values 0 to 4 pass; without
    // a project there is no line to take.
    if (!m_pProject || line < 0 || line >= m_pProject->GetLineCount(0)) return nullptr;
    auto axis = std::make_unique<KxAxis>(name);
    if (!axis->CreateFromLine(*m_pProject, line, withGradient, 0.0, 0.0)) return nullptr;
    // Ownership goes to the line axis, which keeps working without any entry in the collection.
    return std::make_unique<kxaxesfacadelineaxis::AxisLineAxis>(std::move(axis));
}

// The result refers to the alignment in the list without copying it, so it shows later changes to
// that object and must be dropped before the alignment is. It is null when GetAxis finds nothing
// at the index.
std::unique_ptr<KxLineAxis> KxAxesFacade::GetLineAxis(std::int64_t index) const
{
    const KxAxis* axis = GetAxis(index);
    return axis ? LineAxisOf(*axis) : nullptr;
}

std::unique_ptr<KxLineAxis> KxAxesFacade::LineAxisOf(const KxAxis& axis)
{
    return std::make_unique<kxaxesfacadelineaxis::AxisLineAxis>(axis);
}

QString KxAxesFacade::FormatStation(double station, int decimals, int strip) const
{
    return KxAxisTexts::FormatStation(station, decimals, strip);
}

double KxAxesFacade::ReadStation(const QString& text) const
{
    return KxAxisTexts::ReadStation(text);
}

int KxAxesFacade::GetPointMaskType(const QString& mask) const
{
    return KxAxisTexts::GetPointMaskType(mask);
}

QString KxAxesFacade::ConvertPointMask(const QString& mask, const QString& name, double station, long long number,
                                       int increment) const
{
    return KxAxisTexts::ConvertPointMask(mask, name, station, number, increment);
}

// KxAxesFacade: the alignments as the plan generation draws them (KxPlanAxis over KxAxis and its drawing state), and
// the model's radius and clothoid texts. It sits with the profiles because the gradient texts of a plan are the
// profile library's; the alignment model below it knows nothing of plans.

#include "api/KxPlanAxis.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "axis/KxAxisDrawInfo.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxHzElement.h"
#include "geometry/KxRect.h"
#include "profile/KxProfilesFacade.h"

#include <memory>

namespace kxaxesfacadeplan
{
/// The plan's view of one alignment of the list with its drawing state (neither owned).
class PlanAxis : public KxPlanAxis
{
public:
    // Holds references alone, so the alignment and its drawing state must outlive this object. The
    // alignment is const: the setters below change the drawing state and never the geometry.
    PlanAxis(const KxAxis& axis, KxAxisDrawInfo& draw) : m_axis(axis), m_draw(draw) {}

    QString GetName() const override { return m_axis.GetName(); }
    int GetMinMaxStation(double* first, double* last, int horizontal) const override
    {
        return m_axis.GetMinMaxStation(first, last, horizontal);
    }

    std::int64_t GetDrawInfoCount() const override { return m_draw.GetDrawInfoCount(); }
    QString GetDrawInfo(std::int64_t index) const override
    {
        // An index outside the list gives an empty text and is not passed on to the drawing state;
        // the stations below are treated the same way.
        return Holds(index) ? m_draw.GetDrawInfo(index) : QString();
    }
    std::vector<double> GetDrawInfoStations(std::int64_t index) const override
    {
        return Holds(index) ? m_draw.GetDrawInfoStations(index) : std::vector<double>();
    }
    void SetMainDrawInfo(const QString& text, const std::vector<double>& stations) override
    {
        // With an empty list there is no main entry to replace, so text and stations are added as
        // the first one. Later calls replace that entry and do not lengthen the list.
        if (m_draw.GetDrawInfoCount() == 0) {
            m_draw.AddDrawInfo(text);
            m_draw.AddDrawInfoStations(stations);
            return;
        }
        m_draw.SetMainDrawInfo(text, stations);
    }
    void SetDrawInfoStations(std::int64_t index, const std::vector<double>& stations) override
    {
        // An index outside the list is ignored without notice, since the method returns nothing.
        if (Holds(index)) m_draw.SetDrawInfoStations(index, stations);
    }
    void RemoveAllDrawInfo() override { m_draw.RemoveAllDrawInfo(); }
    void AddDrawInfo(const QString& text, const std::vector<double>& stations) override
    {
        // Text and stations are kept by separate calls but read back under the same index, so each
        // text added needs its stations added with it, even when the vector is empty.
        m_draw.AddDrawInfo(text);
        m_draw.AddDrawInfoStations(stations);
    }

    std::int64_t GetHzElementCount() const override { return m_axis.GetHzElementCount(); }
    int GetHzElement(std::int64_t index, Element& element) const override
    {
        // Returns before element is touched, so after a 0 it still holds the caller's old values.
        // The test also covers the pointer fetched next, which is used without a null test.
        if (index < 0 || index >= m_axis.GetHzElementCount()) return 0;
        const KxHzElement* hz = m_axis.GetHzElement(index);
        element.kind = hz->GetKind();
        m_axis.GetElementMinMaxStation(index, &element.s1, &element.s2);
        // The two null arguments stand for outputs that are not wanted here.
        m_axis.GetElementStart(index, nullptr, nullptr, &element.k1);
        m_axis.GetElementEnd(index, nullptr, nullptr, &element.k2);
        return 1;
    }
    int GetElementExtent(std::int64_t index, double offset, double box[4]) const override
    {
        if (index < 0 || index >= m_axis.GetHzElementCount()) return 0;
        KxRect rect;
        m_axis.GetHzElement(index)->GetExtent(rect, 0.001, offset);
        // The order is left, bottom, right, top, so the smaller corner comes first: a rectangle
        // from (10, 20) to (30, 50) gives 10, 20, 30, 50.
        box[0] = rect.left, box[1] = rect.bottom, box[2] = rect.right, box[3] = rect.top;
        return 1;
    }
    int GetPosition(double station, double offset, double point[2], double tangent[2]) const override
    {
        // The alignment fills an array of four, while the caller's tangent has room for two, so a
        // local array takes the result. Its first two values are the sine and cosine of the
        // bearing, which is the unit vector in east and north: a bearing of 100 gon gives (1, 0).
        double direction[4] = {0.0, 0.0, 0.0, 0.0};
        const int result = m_axis.GetPosition(station, offset, point, direction, 1);
        tangent[0] = direction[0];
        tangent[1] = direction[1];
        // The alignment's own result code is passed through, so the caller has to tell its failure
        // codes from a position, and must not take nonzero for success.
        return result;
    }
    double GetMeanCurvature(double from, double to) const override { return m_axis.GetMeanCurvature(from, to); }

    std::int64_t GetVtElementCount() const override { return m_axis.GetVtElementCount(); }
    int GetDrawGradiParams(std::int64_t vertex, double out[7]) const override
    {
        return KxAxisDraw::GetDrawGradiParams(m_axis, vertex, out);
    }
    int GetApex(std::int64_t vertex, double* station, double* elevation) const override
    {
        // A vertex outside 0 to count - 1 gives 0 and leaves station and elevation unwritten.
        if (vertex < 0 || vertex >= m_axis.GetVtElementCount()) return 0;
        return m_axis.GetApex(vertex, station, elevation);
    }
    int GetElevation(double station, double* elevation) const override
    {
        return m_axis.GetElevation(station, elevation);
    }
    QString FormatGradient(double distance, double rise, int decimals, int unit) const override
    {
        return KxProfilesFacade::FormatGradient(distance, rise, decimals, unit);
    }

private:
    // The count is read anew at each call because the setters and RemoveAllDrawInfo change it.
    // With two entries, 0 and 1 pass while -1 and 2 fail.
    bool Holds(std::int64_t index) const { return index >= 0 && index < m_draw.GetDrawInfoCount(); }

    const KxAxis& m_axis;
    KxAxisDrawInfo& m_draw;
};
} // namespace kxaxesfacadeplan

std::unique_ptr<KxPlanAxis> KxAxesFacade::GetPlanAxis(std::int64_t index)
{
    KxAxisDrawInfo* draw = GetDrawInfo(index);
    const KxAxis* axis = GetAxis(index);
    // The same index addresses the alignment and its drawing state, and both are needed. The view
    // returned owns neither, so it must be dropped before the alignment leaves the list.
    if (!draw || !axis) return nullptr;
    return std::make_unique<kxaxesfacadeplan::PlanAxis>(*axis, *draw);
}

QString KxAxesFacade::FormatRadius(double value, int decimals, int isRadius, int prefix) const
{
    return KxAxisTexts::FormatRadius(value, decimals, isRadius, prefix);
}

QString KxAxesFacade::FormatClotho(double parameter, int decimals, int prefix) const
{
    return KxAxisTexts::FormatClotho(parameter, decimals, prefix);
}

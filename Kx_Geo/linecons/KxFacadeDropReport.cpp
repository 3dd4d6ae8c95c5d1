/*
 * Fills the list of a facade drop in a fixed order: load the template, set the header values once,
 * then the values of the points, and output the list at the end. Station and offset are taken from
 * the drop as they are, while name and coordinates are read from the project by the point's index.
 */
#include "linecons/KxFacadeDropReport.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "platform/KxStringTable.h"

namespace kxfacadedropreport
{
constexpr unsigned kReducedText = 24315;
constexpr unsigned kNotReducedText = 24316;
} // namespace kxfacadedropreport

bool KxFacadeDropReport::Write(KxReports& reports, const Header& header, const KxProject& project,
                               const std::vector<KxFacadeDrop::FacadePoint>& points)
{
    using namespace kxfacadedropreport;
    // Having no points counts as success: no template is loaded, so true does not mean that a list
    // was written.
    if (points.empty()) return true;
    if (!reports.LoadTemplate(QStringLiteral("Geo.TransFacade"), 1)) return false;
    reports.SetListValue(QStringLiteral("$LINE"), header.facade);
    reports.SetListValue(QStringLiteral("MINST"), header.facadeFrom);
    reports.SetListValue(QStringLiteral("MAXST"), header.facadeTo);
    reports.SetListValue(QStringLiteral("MINDIST"), header.limits.offsetFrom);
    reports.SetListValue(QStringLiteral("MAXDIST"), header.limits.offsetTo);
    reports.SetListValue(QStringLiteral("MINSTAT"), header.limits.stationFrom);
    reports.SetListValue(QStringLiteral("MAXSTAT"), header.limits.stationTo);
    reports.SetListValue(QStringLiteral("$REDUCE"),
                         kxw::StringTable::Load(header.reduced ? kReducedText : kNotReducedText));
    for (const KxFacadeDrop::FacadePoint& p : points) {
        // An index outside the project, such as the default -1, is skipped before it reaches the
        // project's getters; the other points are still listed.
        if (p.index < 0 || p.index >= project.GetPointCount()) continue;
        const KxPoint3D at = project.GetPoint3D(p.index);
        reports.SetListValue(QStringLiteral("$NAME"), project.GetPointName(p.index, 0).trimmed());
        reports.SetListValue(QStringLiteral("EAST"), at.x);
        reports.SetListValue(QStringLiteral("NORTH"), at.y);
        reports.SetListValue(QStringLiteral("HEIGHT"), at.z);
        reports.SetListValue(QStringLiteral("STAT"), p.station);
        reports.SetListValue(QStringLiteral("DIST"), p.offset);
    }
    reports.OutputList(1);
    return true;
}

// KxMeanCoor: the two merging passes over equally named points and the list of the names left.

#include "ptselect/KxMeanCoor.h"

#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "ptselect/KxPointSelTexts.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <utility>

namespace kxmeancoor
{
/// The height tolerance of the second pass: any height difference.
constexpr double kAnyHeight = 1e20;
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
} // namespace kxmeancoor

KxMeanCoor::KxMeanCoor(KxCoorBase& project, KxReports* reports, KxFeedback& feedback)
    : m_project(project), m_pReports(reports), m_feedback(feedback)
{}

// Merges first and averages positions afterwards, so the second pass sees only what the first left
// over. The list of remaining names is written after the undo group is closed.
KxMeanCoor::Result KxMeanCoor::Run(const Options& options, double appPositionTolerance, double appHeightTolerance)
{
    using namespace kxmeancoor;
    // Both tolerances must be finer to stop the run. With application values 0.01 and 0.02,
    // options of 0.005 and 0.03 still run. Returning here comes before the undo group is opened,
    // so none is left open.
    if (options.positionTolerance < appPositionTolerance && options.heightTolerance < appHeightTolerance)
        return Result::TooFine;
    m_project.StartUndoGroup(0, 0);
    const int merged =
        m_project.MergePoints(options.positionTolerance, options.heightTolerance, options.list, 0, m_feedback);
    int averaged = 0;
    if (options.positionsAnyway)
        averaged = m_project.MergePoints(options.positionTolerance, kAnyHeight, options.list, 1, m_feedback);
    m_project.CloseUndoGroup();
    if (!merged && averaged != 1) {
        m_feedback.Ask(kxpointseltexts::kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
        return Result::Nothing;
    }
    if (options.list && ListRemainingNames() && m_pReports) m_pReports->ShowListReport();
    return Result::Merged;
}

// Compares each point only with its predecessor, so it relies on GetRealPointIndex delivering
// equal names next to each other. For A, B, B, B, C the second B opens the group and writes both
// itself and the first, the third B is added, and C puts the group out.
int KxMeanCoor::ListRemainingNames()
{
    KxPointArray* store = m_project.GetPointArray();
    if (!store || !m_pReports || m_project.GetMultiPointCount() <= 0) return 0;
    if (!m_pReports->LoadTemplate(QStringLiteral("CoorBase.MergePoints3"), 1)) return 0;
    m_pReports->OutputList(1);
    const auto setPoint = [this](const tagPTITEM& point) {
        m_pReports->SetListValue(QStringLiteral("$NAME"), QString::fromUtf16(point.name).trimmed());
        m_pReports->SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(point.x, point.validity, 0, u'.', 0));
        m_pReports->SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(point.y, point.validity, 0, u'.', 0));
        m_pReports->SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(point.z, point.validity, 0, u'.', 0));
    };
    tagPTITEM previous;
    tagPTITEM current;
    // Gives the first comparison a defined name, as there is no predecessor yet.
    std::fill(previous.name, previous.name + KxPointArray::kNameLength, u' ');
    bool repeated = false;
    const std::int64_t count = store->GetCount();
    for (std::int64_t k = 0; k < count; ++k) {
        store->GetPoint(m_project.GetRealPointIndex(k, 0), &current);
        if (KxPointArray::CompareName(previous.name, current.name, KxPointArray::kNameLength) != 0) {
            if (repeated && m_pReports->GotListValues(0)) m_pReports->OutputList(1);
            repeated = false;
        } else {
            if (!repeated) {
                // The heading is already out at this point, so a missing template still returns 1.
                if (!m_pReports->LoadTemplate(QStringLiteral("CoorBase.MergePoints4"), 1)) return 1;
                // The group's first point was passed over when it was read, because its name was
                // not yet known to repeat.
                setPoint(previous);
                repeated = true;
            }
            setPoint(current);
        }
        // The point just read becomes the predecessor without copying; the other record is
        // refilled in the next round.
        std::swap(previous, current);
    }
    // A group at the very end has no following name to trigger its output.
    if (repeated && m_pReports->GotListValues(0)) m_pReports->OutputList(1);
    return 1;
}

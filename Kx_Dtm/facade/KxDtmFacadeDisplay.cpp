// KxDtmFacade: the starters of the lists that the project window calls, and the model's heights for
// the project's plane points (asked through the feedback, changed in one undo group of the project).

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "display/KxDtmHeights.h"
#include "display/KxDtmHeightsChoices.h"
#include "display/KxDtmHeightsDecision.h"
#include "facade/KxDtmListDecision.h"
#include "facade/KxDtmModelList.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace kxdtmfacadedisplay
{
/// The project's item type of an active point.
constexpr unsigned kActivePointKind = 0;
/// The string of the message that nothing was done.
constexpr unsigned kNothingDone = 1004;
const char16_t* const kNotInterpolated =
    u"Für %d Punkt(e) von %d Punkt(en) konnte die Höhe nicht interpoliert werden.\n\nDiese Punkte liegen außerhalb "
    u"des DGMs oder im unsichtbaren DGM-Bereich.";

/// The number of each visible triangle of the model by its corners (model indices, ascending).
std::map<std::array<std::int64_t, 3>, std::int64_t> TriangleNumbers(KxDtmBase& model)
{
    // The walk begins with a call that passes 1 and goes on with calls that pass 0, until the
    // running number is 0.
    std::map<std::array<std::int64_t, 3>, std::int64_t> numbers;
    std::int64_t a = 0, b = 0, c = 0;
    for (std::int64_t running = model.GetNextTriangle(&a, &b, &c, 1, nullptr); running != 0;
         running = model.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
        std::array<std::int64_t, 3> corners{a, b, c};
        // Sorting makes the key independent of the order in which a triangle names its corners: 7,
        // 2, 4 and 4, 7, 2 both become 2, 4, 7. A lookup must sort its corners the same way.
        std::sort(corners.begin(), corners.end());
        numbers[corners] = model.GetTriangleNumber(running);
    }
    return numbers;
}

/// Runs the work with the report writer and shows the list when the work wrote one.
template <class Work> int ShowListAfter(KxReports* reports, const Work& work)
{
    // Stays false unless the work reports an output list, so a cancelled or failed run shows
    // nothing. The work sets it only while it holds a report writer, which is why a null writer is
    // not used here. Its result is passed on whether or not a list is shown.
    bool listed = false;
    const int result = work(reports, &listed);
    if (listed) reports->ShowListReport();
    return result;
}

QString Decimals6(double value)
{
    return QString::number(value, 'f', 6);
}

/// The new project of the height differences, made at the first point that counts: named "Höhendifferenz", its
/// points added in one undo group, its views refreshed at the end.
class HeightDiffProject
{
public:
    explicit HeightDiffProject(KxFeedback& feedback) : m_feedback(feedback) {}
    HeightDiffProject(const HeightDiffProject&) = delete;
    HeightDiffProject& operator=(const HeightDiffProject&) = delete;
    // Covers the early return from the middle of a run, so an undo group that was opened is closed
    // and the view refreshed there too.
    ~HeightDiffProject() { Close(); }

    /// Adds the point (with the object information of the source point); false when no new project could be
    /// made or the point was refused.
    bool Add(const QString& name, const KxPoint3D& point, const KxPointArray& source, std::int64_t index)
    {
        // Creation waits for the first call, so a run in which no point counts leaves no empty
        // project behind.
        if (!m_project) {
            m_project = KxProject::MakeEmptyProject();
            if (!m_project) return false;
            m_project->SetNameExt(QStringLiteral("Höhendifferenz"), 1, 0);
            // The source's point count is an upper bound, as the caller adds each source point at
            // most once. The result is kept because points are added even when no group was
            // opened, and Close may only end one that was.
            m_open = m_project->StartUndoGroup(source.GetCount(), 0) != 0;
        }
        tag_OBJINFO info{};
        source.GetInfo(index, &info);
        // Set anew for each point, so a value written back through the pointer does not carry over
        // to the next name clash.
        int mode = kAskOnClash;
        return m_project->AddTaskPoint(name, point, kPositionAndHeight, info, &mode, m_feedback) >= 0;
    }
    void Close()
    {
        // Clearing the pointer at the end makes a second call do nothing, so the destructor may
        // follow an explicit Close.
        if (!m_project) return;
        if (m_open) m_project->CloseUndoGroup();
        m_project->RefreshView(kPointsChanged);
        m_project = nullptr;
    }

private:
    static constexpr std::uint32_t kPositionAndHeight = 0x7;
    static constexpr int kAskOnClash = 10;
    static constexpr long kPointsChanged = 6;
    KxFeedback& m_feedback;
    KxProject* m_project = nullptr;
    bool m_open = false;
};
} // namespace kxdtmfacadedisplay

void KxDtmFacade::ListArea()
{
    if (!IsValid()) return;
    KxReports* reports = Services().GetReports(1);
    if (!reports) return;
    ListArea(*reports);
    reports->ShowListReport();
}

// The inner overload writes the list and returns 0 without a model or when the user cancels; the
// list is shown only after a nonzero result.
int KxDtmFacade::List(KxFeedback& feedback)
{
    KxReports* reports = Services().GetReports(1);
    if (!reports || !List(*reports, feedback)) return 0;
    reports->ShowListReport();
    return 1;
}

int KxDtmFacade::List(KxReports& reports, KxFeedback& feedback)
{
    KxDtmBase* base = ValidBase();
    if (!base) return 0;
    KxDtmListDecision decision;
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    return KxDtmModelList::Write(reports, *base, decision.options, feedback);
}

int KxDtmFacade::CompletePlanePoints(int /*unused*/, KxFeedback& feedback)
{
    return kxdtmfacadedisplay::ShowListAfter(Services().GetReports(1), [&](KxReports* reports, bool* listed) {
        return CompletePlanePoints(reports, feedback, listed);
    });
}

// Works in the order ask, set heights, report. The flag is cleared first, so every early exit
// leaves the caller with no list to show.
int KxDtmFacade::CompletePlanePoints(KxReports* reports, KxFeedback& feedback, bool* listed)
{
    *listed = false;
    if (!m_pProject || !m_pPoints) return 0;
    // Without a model the command is offered all the same: the user hears that nothing was done.
    if (!IsValid()) {
        feedback.Ask(QStringLiteral("Dtm"), 0, 1050, 0, kxdtmfacadedisplay::kNothingDone);
        return 0;
    }
    KxDtmPlaneHeightsDecision decision(QStringLiteral("Höhen für Lagepunkte"));
    KxDtmHeightsChoices::Fill(decision, *m_pProject, HasBorder() || HasHoles());
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    // From here on a null writer means that no list is wanted, be it the user's choice or a
    // template that did not load. The heights are set either way.
    if (!decision.list || (reports && !reports->LoadTemplate(QStringLiteral("Dtm.CompletePlanePoints"), 1)))
        reports = nullptr;
    unsigned kind = 0;
    const std::int64_t active = m_pProject->GetActiveItem(&kind);
    // The kind is compared as well as the index, because the active item may be of another kind:
    // active item 5 need not be point 5.
    const auto chosen = [&](std::int64_t index) {
        if (decision.scope == KxDtmHeights::kActivePoint)
            return kind == kxdtmfacadedisplay::kActivePointKind && index == active;
        return m_pProject->IsSelPoint(index) != 0;
    };
    std::vector<KxDtmHeightRow> rows;
    // Nothing between here and the closing call returns early, so the group is always closed
    // before the messages and the list.
    if (!m_pProject->StartUndoGroup(m_pPoints->GetCount(), 0)) return 0;
    const std::int64_t taken = KxDtmHeights::CompletePlanePoints(
        *m_pBase, *m_pPoints, decision.scope, chosen, decision.visibleOnly, &rows,
        [&](std::int64_t index, double z) { return m_pProject->SetTaskPointHeight(index, z, feedback) != 0; });
    m_pProject->CloseUndoGroup();
    if (taken == 0) {
        feedback.Ask(QStringLiteral("Dtm"), 0, 1050, 0, kxdtmfacadedisplay::kNothingDone);
        return 0;
    }
    const auto considered = static_cast<std::int64_t>(rows.size());
    // The rows stand for the points considered: with 10 rows and 7 heights taken, the message
    // speaks of 3 out of 10 points. The case of no height at all has already been answered above.
    if (taken < considered)
        feedback.Ask(QStringLiteral("Dtm"), 0, 1050, 0, QString::fromUtf16(kxdtmfacadedisplay::kNotInterpolated),
                     considered - taken, considered);
    if (!reports) return 1;
    for (const KxDtmHeightRow& row : rows) {
        reports->SetListValue(QStringLiteral("$NAME"), m_pProject->GetPointName(row.index, 0).trimmed());
        reports->SetListValue(QStringLiteral("EAST"), row.x);
        reports->SetListValue(QStringLiteral("NORTH"), row.y);
        // A height of 1e99 or more marks a row without a height; its column stays empty while the
        // position and remark are still listed.
        reports->SetListValue(QStringLiteral("HEIGHT"), row.z < 1e99 ? QString::number(row.z, 'f', 8) : QString());
        reports->SetListValue(QStringLiteral("$REMARK"), row.remark);
    }
    *listed = reports->OutputList(1) != 0;
    return 1;
}

int KxDtmFacade::HeightDiffToDtm(KxFeedback& feedback)
{
    return kxdtmfacadedisplay::ShowListAfter(Services().GetReports(1), [&](KxReports* reports, bool* listed) {
        return HeightDiffToDtm(reports, feedback, listed);
    });
}

// One pass over the points feeds two independent outputs, the list and the new project, and either
// may be absent. The source points are only read.
int KxDtmFacade::HeightDiffToDtm(KxReports* reports, KxFeedback& feedback, bool* listed)
{
    using namespace kxdtmfacadedisplay;
    *listed = false;
    if (!m_pProject || !m_pPoints) return 0;
    if (!IsValid()) {
        feedback.Ask(QStringLiteral("Dtm"), 0, 1050, 0, kNothingDone);
        return 0;
    }
    KxDtmHeightDiffDecision decision(QStringLiteral("Höhendifferenz zu DGM"));
    KxDtmHeightsChoices::Fill(decision, *m_pProject, GetPointCount(), HasBorder() || HasHoles());
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    if (!decision.list || (reports && !reports->LoadTemplate(QStringLiteral("Dtm.HeightDiffToDtm"), 1)))
        reports = nullptr;
    // With neither output wanted there is nothing to compute, so the run ends before the triangle
    // walk.
    if (!reports && !decision.newProject) {
        feedback.Ask(QStringLiteral("Dtm"), 0, 1050, 0, kNothingDone);
        return 1;
    }
    // Lets the loop below fill the columns without testing for a writer at each one.
    const auto set = [reports](const QString& field, const auto& value) {
        if (reports) reports->SetListValue(field, value);
    };
    HeightDiffProject target(feedback);
    unsigned kind = 0;
    const std::int64_t active = m_pProject->GetActiveItem(&kind);
    // Built once ahead of the loop, so each point costs a map lookup instead of a walk over the
    // triangles.
    const auto numbers = TriangleNumbers(*m_pBase);
    const int attributeCount = Services().GetSetting(KxCoreServices::kMaxAtt);
    std::int64_t considered = 0;
    for (std::int64_t index = 0; index < m_pPoints->GetCount(); ++index) {
        const std::uint32_t validity = m_pPoints->GetValidity(index);
        // A point takes part only if it has a height and does not itself belong to the model.
        if (!(validity & KxPointArray::kHeight) || (validity & KxPointArray::kDtmPoint)) continue;
        // Scope 0 takes the active point and scope 1 the selected ones; with any other value all
        // remaining points pass.
        if (decision.scope == 0 && !(kind == kActivePointKind && index == active)) continue;
        if (decision.scope == 1 && !m_pProject->IsSelPoint(index)) continue;
        ++considered;
        const KxPoint3D p = m_pProject->GetPoint3D(index);
        const KxDtmHeightDifference diff =
            KxDtmHeights::HeightDiffToDtm(*m_pBase, p.x, p.y, p.z, decision.visibleOnly, m_view.slopeClasses);
        // The elements are model point numbers counted from 1, with 0 for none. Only a filled
        // third element gives a full triangle, which the triangle number and the slope class
        // depend on.
        const bool whole = diff.counts && diff.element[2] != 0;
        const bool classed = whole && diff.slopeClass >= 0;
        const KxDtmSlopeClass* slopeClass =
            classed ? &m_view.slopeClasses[static_cast<std::size_t>(diff.slopeClass)] : nullptr;
        // The new point keeps its position but takes the difference as its height. A point that
        // does not count is left out of the project, yet still gets a list row with dashes. A
        // refused point ends the run before any list is output.
        if (decision.newProject && diff.counts &&
            !target.Add(m_pProject->GetPointName(index, 0), KxPoint3D(p.x, p.y, diff.difference), *m_pPoints, index))
            return 0;
        const QString none = QStringLiteral("-");
        set(QStringLiteral("$NAME"), m_pProject->GetPointName(index, 0).trimmed());
        set(QStringLiteral("EAST"), p.x);
        set(QStringLiteral("NORTH"), p.y);
        set(QStringLiteral("HEIGHT"), p.z);
        set(QStringLiteral("HDTM"), diff.counts ? Decimals6(diff.modelHeight) : none);
        set(QStringLiteral("HDIFF"), diff.counts ? Decimals6(diff.difference) : none);
        for (int k = 0; k < 3; ++k)
            set(QStringLiteral("$NAME%1").arg(k + 1),
                                  diff.element[k] > 0 ? m_pBase->TrimmedName(diff.element[k]) : none);
        // The map's keys are model indices counted from 0, hence the subtraction: elements 8, 3, 5
        // become 7, 2, 4 and, sorted, 2, 4, 7. Without a full triangle the lookup is skipped.
        std::array<std::int64_t, 3> corners{diff.element[0] - 1, diff.element[1] - 1, diff.element[2] - 1};
        std::sort(corners.begin(), corners.end());
        const auto number = whole ? numbers.find(corners) : numbers.end();
        set(QStringLiteral("TRINO"),
                              number != numbers.end() ? QString::number(number->second) : none);
        // An empty class column means a triangle whose slope falls in no class; a dash means there
        // is no triangle to classify.
        const QString unclassed = diff.counts && whole ? QString() : none;
        set(QStringLiteral("INCLIN"),
                              classed ? Decimals6(100.0 * diff.gradient) : (diff.counts ? QString() : none));
        set(QStringLiteral("$ICLASS"), slopeClass ? slopeClass->text : unclassed);
        set(QStringLiteral("$ICLASSDESC"), slopeClass ? slopeClass->description : unclassed);
        tag_OBJINFO info{};
        m_pPoints->GetInfo(index, &info);
        const QString code = KxObjectTypes::CodeFromObjInfo(info);
        set(QStringLiteral("$INFO1"), code);
        set(QStringLiteral("INFO1"), GetDouble(code));
        std::vector<QString> attributes;
        KxObjectType::AttributesToStrings(info.attributes, attributes);
        // The setting is raised to at least 0 before the cast, since a negative number would turn
        // into a huge unsigned one. With 5 attributes and a setting of 3, columns 2 to 4 are
        // filled; column 1 holds the code.
        const std::size_t shown = std::min(attributes.size(), static_cast<std::size_t>(std::max(0, attributeCount)));
        for (std::size_t k = 0; k < shown; ++k) {
            set(QStringLiteral("$INFO%1").arg(k + 2), attributes[k]);
            set(QStringLiteral("INFO%1").arg(k + 2), GetDouble(attributes[k]));
        }
    }
    // Closed here and not left to the destructor, so the new project is complete and refreshed
    // before a message or the list appears.
    target.Close();
    if (considered == 0) {
        feedback.Ask(QStringLiteral("Dtm"), 0, 1050, 0, kNothingDone);
        return 1;
    }
    if (reports) *listed = reports->OutputList(1) != 0;
    return 1;
}

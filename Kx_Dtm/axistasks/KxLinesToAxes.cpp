/*
 * Turns polylines of the project into alignments, after checking the whole request. Run refuses an
 * empty request, names that occur twice or already exist, and radii above what the chosen
 * polylines allow, in that order, and reports the first problem found. Convert then creates the
 * alignments, appends them to the collection and deletes the converted polylines unless they are
 * to be kept, all in one undo group. Names are compared and stored in the same trimmed form, so
 * what was checked is what gets stored.
 */
#include "axistasks/KxLinesToAxes.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace kxlinestoaxes
{
const QString kModule = QStringLiteral("AxisDlg");
constexpr unsigned kWarning = 1090;
constexpr double kUnset = 1e99;
/// A radius counts as over its limit only beyond the rounding of the limit's own computation.
constexpr double kRelativeSlack = 1e-12;

/// Whether every vertex of the polyline has a position and there are at least two.
bool HasAllPositions(const KxProject& project, std::int64_t line)
{
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project.GetLineEntries(line, entries, radii);
    std::int64_t vertices = 0;
    for (const std::int64_t entry : entries) {
        // Negative entries are not point indices and do not count as vertices: the entries 4, -1,
        // 7 give two vertices.
        if (entry < 0) continue;
        const KxPoint3D p = project.GetPoint3D(entry);
        // Written as a negated "smaller than" so that a coordinate that is not a number is
        // rejected as well. The height is not looked at.
        if (!(std::fabs(p.x) < kUnset && std::fabs(p.y) < kUnset)) return false;
        ++vertices;
    }
    return vertices >= 2;
}

QString Message(unsigned id)
{
    return kxframework::Text(id);
}

/// The index of an alignment just appended: the last one, else (should the collection have placed it elsewhere) the
/// one found by its address.
std::int64_t IndexOf(const KxAxesFacade& axes, const KxAxis* appended)
{
    const std::int64_t last = axes.GetCount() - 1;
    if (last >= 0 && axes.GetAxis(last) == appended) return last;
    return axes.GetAxis(appended);
}

/// The new alignment is drawn in the colour of its polyline's object type (a polyline without one leaves the
/// alignment in the caller's colour).
void TakeLineColour(const KxProject& project, std::int64_t line, KxAxesFacade& axes, std::int64_t index)
{
    const KxObjectType* type = project.GetLineObjInfo(line).pObjType;
    KxAxesEntry* entry = axes.GetEntry(index);
    if (!type || !entry) return;
    KxAxisViewParams view = entry->draw.GetViewParameters();
    // The mask clears the top byte and leaves the 24 colour bits. The other view parameters go
    // back as they were read.
    view.colour = KxObjectTypes::GetPreviewColor(type) & 0x00FFFFFFu;
    entry->draw.SetViewParameters(view);
}

// Removes white space at the end only; a leading blank stays and makes a different name.
QString Trimmed(const QString& name)
{
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1).isSpace())
        --end;
    return name.left(end);
}
} // namespace kxlinestoaxes

KxLinesToAxes::KxLinesToAxes(KxFeedback& feedback, unsigned helpId) : m_feedback(feedback), m_helpId(helpId) {}

// ---- Limits ---------------------------------------------------------------------------------------------------

bool KxLinesToAxes::IsFull2D(const KxProject& project, std::int64_t line)
{
    return kxlinestoaxes::HasAllPositions(project, line);
}

// The radius is 1e20 when the polyline lacks positions, since the project is then not asked for a
// limit. Callers should go by the return value.
bool KxLinesToAxes::MaxHzRadius(KxProject& project, std::int64_t line, double* radius)
{
    *radius = 1e20;
    return IsFull2D(project, line) && project.GetLineMaxRadius(line, 0, radius) != 0;
}

bool KxLinesToAxes::MaxVtRadius(KxProject& project, std::int64_t line, double* radius)
{
    *radius = 1e20;
    return IsFull2D(project, line) && project.GetLineMaxRadius(line, 1, radius) != 0;
}

KxLinesToAxes::Limits KxLinesToAxes::LimitsOf(KxProject& project, const std::vector<std::int64_t>& lines)
{
    Limits limits;
    for (const std::int64_t line : lines) {
        double radius = 0.0;
        if (MaxHzRadius(project, line, &radius)) {
            limits.hasHz = true;
            // One radius serves all polylines, so the tightest limit counts: a polyline allowing
            // 120 lowers a limit of 300 to 120. Polylines without a limit have no influence.
            limits.hz = std::min(limits.hz, radius);
        }
        if (MaxVtRadius(project, line, &radius)) {
            limits.hasVt = true;
            limits.vt = std::min(limits.vt, radius);
        }
    }
    return limits;
}

// ---- Names ----------------------------------------------------------------------------------------------------

std::vector<int> KxLinesToAxes::NamesUsedTwice(const std::vector<Row>& rows, QString* names)
{
    std::vector<int> marked;
    // The first set finds repetitions, the second keeps a name from being listed more than once.
    // For "A", "A " and "A" the rows 1 and 2 are marked, the first use is not, and the text names
    // A once.
    QSet<QString> seen, told;
    QStringList twice;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const QString name = kxlinestoaxes::Trimmed(rows[k].name);
        if (!seen.contains(name)) {
            seen.insert(name);
            continue;
        }
        marked.push_back(int(k));
        if (told.contains(name)) continue;
        told.insert(name);
        twice.push_back(name);
    }
    if (names) *names = twice.join(QLatin1Char(','));
    return marked;
}

std::vector<int> KxLinesToAxes::NamesInProject(const std::vector<Row>& rows, const KxAxesFacade& axes, QString* names)
{
    std::vector<int> marked;
    QStringList present;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const QString name = kxlinestoaxes::Trimmed(rows[k].name);
        // The project's alignments are looked up by the trimmed name, the one Convert would store.
        if (!axes.GetAxis(name)) continue;
        marked.push_back(int(k));
        present.push_back(name);
    }
    if (names) *names = present.join(QLatin1Char(','));
    return marked;
}

// ---- The run --------------------------------------------------------------------------------------------------

bool KxLinesToAxes::CheckRadius(double radius, bool limited, double limit, unsigned message)
{
    // Without a limit any radius passes. For a limit of 120 the slack is about 1.2e-10, enough for
    // a radius typed in from the displayed limit but no real excess.
    if (!limited || radius <= limit * (1.0 + kxlinestoaxes::kRelativeSlack)) return true;
    m_feedback.Ask(kxlinestoaxes::kModule, m_helpId, kxlinestoaxes::kWarning, 0, kxlinestoaxes::Message(message),
                   limit);
    return false;
}

KxLinesToAxes::Outcome KxLinesToAxes::Run(KxProject& project, KxAxesFacade& axes, const Request& request)
{
    using namespace kxlinestoaxes;
    Outcome outcome;
    // Notes the message in the outcome, asks it and returns the outcome as it stands, including
    // the rows marked so far. A null string selects the message without a list of names.
    const auto refuse = [&](unsigned message, const QString& names) {
        outcome.refused = message;
        if (names.isNull())
            m_feedback.Ask(kModule, m_helpId, kWarning, 0, kxlinestoaxes::Message(message));
        else
            m_feedback.Ask(kModule, m_helpId, kWarning, 0, kxlinestoaxes::Message(message), names);
        return outcome;
    };
    if (request.rows.empty()) return refuse(kNoneChecked, QString());
    QString names;
    outcome.marked = NamesUsedTwice(request.rows, &names);
    if (!outcome.marked.empty()) return refuse(kNamesTwice, names);
    outcome.marked = NamesInProject(request.rows, axes, &names);
    if (!outcome.marked.empty()) return refuse(kNamesInProject, names);

    std::vector<std::int64_t> lines;
    for (const Row& row : request.rows)
        lines.push_back(row.line);
    const Limits limits = LimitsOf(project, lines);
    // When no polyline has a limit the requested radius is ignored and 0 is passed on. The sign of
    // the request is dropped before the comparison.
    const double hz = limits.hasHz ? std::fabs(request.hzRadius) : 0.0;
    if (!CheckRadius(hz, limits.hasHz, limits.hz, kHzRadiusTooLarge)) {
        outcome.refused = kHzRadiusTooLarge;
        return outcome;
    }
    // The vertical radius matters only if a gradient is wanted and some polyline has a vertical
    // limit; otherwise 0 passes the check below.
    const bool vertical = limits.hasVt && request.gradient;
    const double vt = vertical ? std::fabs(request.vtRadius) : 0.0;
    if (!CheckRadius(vt, vertical, limits.vt, kVtRadiusTooLarge)) {
        outcome.refused = kVtRadiusTooLarge;
        return outcome;
    }
    // All refusals lie before this call, so a refused request opens no undo group and creates no
    // alignment.
    Convert(project, axes, request, hz, vt, outcome);
    return outcome;
}

void KxLinesToAxes::Convert(KxProject& project, KxAxesFacade& axes, const Request& request, double hz, double vt,
                            Outcome& outcome)
{
    // The value returned here is handed back to LockEdit on both ways out, also when the undo
    // group cannot be started; an exit added later must do the same.
    const int lock = project.LockEdit(0);
    // Two steps are announced per row, the new alignment and the deletion of its polyline: 3 rows
    // give 6.
    if (!project.StartUndoGroup(std::int64_t(request.rows.size()) * 2, 0)) {
        project.LockEdit(lock);
        return;
    }
    std::vector<std::int64_t> converted;
    for (const Row& row : request.rows) {
        auto axis = std::make_unique<KxAxis>(kxlinestoaxes::Trimmed(row.name));
        // Decided per polyline: one that is not fully 3D becomes an alignment without gradient,
        // even if the request asks for gradients.
        const int gradient = request.gradient && project.IsLineFull3D(row.line) ? 1 : 0;
        // A polyline that cannot be converted is skipped while the others go on. It does not enter
        // the converted list and so is not deleted.
        if (!axis->CreateFromLine(project, row.line, gradient, hz, vt)) continue;
        // The address is kept because the pointer is moved away in the next call and IndexOf needs
        // it to find the alignment.
        const KxAxis* stored = axis.get();
        axes.ReplaceAxis(-1, std::move(axis), -1, 1, nullptr, nullptr, m_feedback);
        const std::int64_t index = kxlinestoaxes::IndexOf(axes, stored);
        if (index < 0) continue;
        kxlinestoaxes::TakeLineColour(project, row.line, axes, index);
        project.ActivateAxis(index);
        outcome.made.push_back(index);
        converted.push_back(row.line);
    }
    // Deleting waits until all rows are converted, because the request holds polyline indices that
    // an earlier deletion would shift.
    if (!request.keepLines) {
        // The polylines go last to first, so that the indices of those still to go stay valid.
        std::sort(converted.begin(), converted.end(), std::greater<>());
        for (const std::int64_t line : converted)
            project.DeleteTaskPolyline(line);
    }
    project.CloseUndoGroup();
    project.LockEdit(lock);
}

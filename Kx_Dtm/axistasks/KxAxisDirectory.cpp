/*
 * Carries out what is done with a list of alignments: renaming, deleting, choosing, copying and
 * listing them. The list works on Row copies tied to the alignments by index alone, so rows must
 * keep the order in which Rows delivered them, and must be fetched again after a deletion. Ticks
 * become the alignments' selection through SelectByTicks. Apply and Delete put their changes into
 * one undo group and afterwards activate the current alignment, if it still exists.
 */
#include "axistasks/KxAxisDirectory.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "platform/KxResourceRegistry.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"

#include <memory>

namespace kxaxisdirectory
{
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kWarningPicture = 1080;
constexpr unsigned kStopQuestionPicture = 1075;
constexpr int kStationDecimals = 3;

/// Opens the project's undo group for the whole change and closes it on every way out.
class UndoGroup
{
public:
    explicit UndoGroup(KxProject* project) : m_pProject(project)
    {
        // Without a project there is no group, yet Refused stays false, so the change goes ahead
        // without one.
        if (m_pProject) {
            m_pProject->LockEdit(0);
            m_bOpen = m_pProject->StartUndoGroup(0, 0) != 0;
        }
    }
    ~UndoGroup()
    {
        if (m_bOpen) m_pProject->CloseUndoGroup();
    }
    // A copy would close the same group a second time in its destructor.
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;
    bool Refused() const { return m_pProject && !m_bOpen; }

private:
    KxProject* m_pProject = nullptr;
    bool m_bOpen = false;
};
} // namespace kxaxisdirectory

KXW_REGISTER_RESOURCES(KxAxisDirectory)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxAxisDirectory::kChooseOneText,
                QString::fromUtf8("Wählen Sie bitte genau 1 Achse (durch Häkchen) aus."));
    // The order of the buttons matters: List takes answer 1, the first button, as yes.
    r.AddString(module, KxAxisDirectory::kDifferencesText,
                QStringLiteral("Sollen die horizontalen Differenzen ebenfalls ausgegeben werden?|&Ja|&Nein"));
    r.AddString(module, KxAxisDirectory::kCopiedText,
                QStringLiteral("%Id Achse(n) wurde(n) in die Zwischenablage kopiert."));
}

const QString& KxAxisDirectory::Module()
{
    static const QString module = QStringLiteral("AxisDlg");
    return module;
}

KxAxisDirectory::KxAxisDirectory(KxAxesFacade& axes, KxFeedback& feedback) : m_axes(axes), m_feedback(feedback) {}

std::vector<KxAxisDirectory::Row> KxAxisDirectory::Rows() const
{
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(m_axes.GetCount()));
    for (std::int64_t i = 0; i < m_axes.GetCount(); ++i) {
        const KxAxis* axis = m_axes.GetAxis(i);
        rows.push_back(Row{axis->GetName(), axis->GetDescription(), axis->IsSelected() != 0});
    }
    return rows;
}

QString KxAxisDirectory::RowText(std::int64_t index) const
{
    // An index without an alignment gives an empty text instead of seven fields.
    const KxAxis* axis = m_axes.GetAxis(index);
    if (!axis) return QString();
    double first = 0.0;
    double last = 0.0;
    axis->GetMinMaxStation(&first, &last, 1);
    const int decimals = kxaxisdirectory::kStationDecimals;
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(axis->GetName(), axis->GetDescription())
        .arg(axis->GetHzElementCount())
        .arg(axis->GetVtElementCount())
        .arg(m_axes.FormatStation(first, decimals, 0), m_axes.FormatStation(last, decimals, 0))
        .arg(last - first, 0, 'f', decimals);
}

void KxAxisDirectory::SelectByTicks(const std::vector<Row>& rows)
{
    // A row without an alignment at its index is passed over.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (KxAxis* axis = m_axes.GetAxis(static_cast<std::int64_t>(i))) axis->Select(rows[i].ticked ? 1 : 0);
}

void KxAxisDirectory::Activate(const KxAxis* axis)
{
    KxProject* project = m_axes.GetCoorBase();
    // The pointer is looked up to get its present index; null or an unknown alignment gives a
    // negative one, and the activation is left as it is.
    const std::int64_t index = axis ? m_axes.GetAxis(axis) : -1;
    if (project && index >= 0) project->ActivateAxis(index);
}

int KxAxisDirectory::Apply(const std::vector<Row>& rows, const KxAxis* current)
{
    // Ticks are taken over before anything can return, so they count even when no name or
    // description has changed.
    SelectByTicks(rows);
    std::vector<const KxAxis*> changed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const KxAxis* axis = m_axes.GetAxis(static_cast<std::int64_t>(i));
        if (axis && (axis->GetName() != rows[i].name || axis->GetDescription() != rows[i].description))
            changed.push_back(axis);
    }
    if (changed.empty()) return 0;
    int replaced = 0;
    {
        // The inner block ends the group before the selection and the activation are set again
        // below.
        kxaxisdirectory::UndoGroup group(m_axes.GetCoorBase());
        if (group.Refused()) return 0;
        for (const KxAxis* axis : changed) {
            const std::int64_t index = m_axes.GetAxis(axis);
            std::unique_ptr<KxAxis> copy = KxAxis::CopyAxis(*axis, 1, 0.0);
            // A failed copy ends the renaming; alignments replaced before it stay replaced, and
            // the closing steps still run.
            if (!copy) break;
            const Row& row = rows[static_cast<std::size_t>(index)];
            copy->SetName(row.name.left(kNameMaxLen));
            copy->SetDescription(row.description);
            // The copy takes the old alignment's place, so it gets the row's tick as well.
            copy->Select(row.ticked ? 1 : 0);
            // Compared before the replacement, because afterwards the old pointer may no longer
            // stand for an alignment in the list.
            const bool current_replaced = axis == current;
            if (m_axes.ReplaceAxes(KxAxesFacade::kChangeRename, index, copy.get(), -1, 1, nullptr, 0.0, m_feedback) <=
                0)
                continue;
            ++replaced;
            // The caller's pointer meant the replaced alignment, so the one now at that index is
            // fetched for the activation at the end.
            if (current_replaced) current = m_axes.GetAxis(index);
        }
    }
    SelectByTicks(rows);
    Activate(current);
    return replaced;
}

int KxAxisDirectory::Delete(const std::vector<Row>& rows, const KxAxis* current)
{
    std::vector<const KxAxis*> ticked;
    // Pointers are gathered before the first deletion, since row indices match the alignments only
    // until then.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ticked) ticked.push_back(m_axes.GetAxis(static_cast<std::int64_t>(i)));
    if (ticked.empty()) return 0;
    int deleted = 0;
    {
        kxaxisdirectory::UndoGroup group(m_axes.GetCoorBase());
        if (group.Refused()) return 0;
        if (KxProject* project = m_axes.GetCoorBase()) project->ClearActivated();
        for (const KxAxis* axis : ticked) {
            // A deleted alignment must not be activated again; with null, Activate does nothing.
            if (axis == current) current = nullptr;
            deleted += m_axes.DeleteAxis(axis, 1, 1, m_feedback);
        }
    }
    Activate(current);
    return deleted;
}

std::vector<std::pair<int, const void*>> KxAxisDirectory::ClipboardItems(const std::vector<Row>& rows) const
{
    std::vector<std::pair<int, const void*>> items;
    // The items point to the alignments themselves, so they are usable only as long as these are
    // neither replaced nor deleted.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ticked) items.emplace_back(kClipboardAxisKind, m_axes.GetAxis(static_cast<std::int64_t>(i)));
    return items;
}

void KxAxisDirectory::ReportCopied(std::int64_t count)
{
    m_feedback.Ask(Module(), kHelpId, kxaxisdirectory::kInfoPicture, 0, kCopiedText, count);
}

bool KxAxisDirectory::Choose(const std::vector<Row>& rows)
{
    // The count below is taken from the selection, so the ticks must be written first. They stay
    // written when the choice is refused.
    SelectByTicks(rows);
    if (m_axes.GetSelCount() == 1) return true;
    m_feedback.Ask(Module(), kHelpId, kxaxisdirectory::kWarningPicture, 0, kChooseOneText);
    return false;
}

int KxAxisDirectory::List(const std::vector<Row>& rows, KxReports& reports)
{
    bool any = false;
    for (const Row& row : rows)
        any = any || row.ticked;
    // Leaves before the question, so nobody is asked about differences for an empty listing.
    if (!any) return 0;
    const bool differences =
        m_feedback.Ask(Module(), kHelpId, kxaxisdirectory::kStopQuestionPicture, 0, kDifferencesText) == 1;
    const KxProject* project = m_axes.GetCoorBase();
    int listed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        KxAxis* axis = m_axes.GetAxis(static_cast<std::int64_t>(i));
        if (!axis || !rows[i].ticked) continue;
        const QString name = axis->GetName();
        const QString description = axis->GetDescription();
        // The list functions print what the alignment holds, so the row's edited texts are lent to
        // it and put back afterwards: an alignment "A" edited to "B" is listed as "B" and is "A"
        // again after its turn.
        axis->SetName(rows[i].name);
        axis->SetDescription(rows[i].description);
        const KxSurface* surface = project ? axis->GetSurface(*project) : nullptr;
        // Without a project or surface the lane is null and is passed on as such to the
        // description.
        const KxLane* lane = surface ? surface->GetLane(surface->GetVtIndex(1)) : nullptr;
        axis->ListHzElements(reports);
        axis->ListVtElements(reports, KxSurface::GetLaneDescription(lane, 1));
        if (differences) axis->ListHzDifferences(reports);
        axis->SetName(name);
        axis->SetDescription(description);
        ++listed;
    }
    // Shown once after the loop, so all ticked alignments end up in one report.
    reports.ShowListReport();
    return listed;
}

#include "linetasks/KxDtmIndentBorder.h"

#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "geometry/KxLine.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxdtmindentborder
{
/// The bits of lines hidden outside the border or in a hole.
constexpr std::int64_t kHiddenBits = 0x30;
/// GetLineHiding: a side of the line's triangles lies outside the border, or it is a hull line.
constexpr int kOnOuterBorder = 1;
constexpr unsigned kInformation = 1050;
} // namespace kxdtmindentborder

KXW_REGISTER_RESOURCES(KxDtmIndentBorder)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxDtmIndentBorder::kNotCrossed,
                QString::fromUtf8("Die kreuzende Linie schneidet die Außengrenze nicht!\n\nDie Außengrenze konnte "
                                  "daher nicht eingerückt werden."));
}

KxDtmIndentBorder::KxDtmIndentBorder(KxDtmFacade& dtm, KxFeedback& feedback) : m_dtm(dtm), m_feedback(feedback)
{
}

std::vector<std::int64_t> KxDtmIndentBorder::CrossedRows(const std::vector<double>& xs,
                                                         const std::vector<double>& ys) const
{
    std::vector<std::int64_t> crossed;
    KxDtmBase* model = m_dtm.GetDtmBase();
    std::int64_t rows = 0;
    const std::int64_t* table = model ? model->GetLineTable(&rows) : nullptr;
    if (!table || xs.size() < 2 || xs.size() != ys.size()) return crossed;
    KxRect box;
    box.left = *std::min_element(xs.begin(), xs.end());
    box.right = *std::max_element(xs.begin(), xs.end());
    box.bottom = *std::min_element(ys.begin(), ys.end());
    box.top = *std::max_element(ys.begin(), ys.end());
    std::int64_t first = 0, last = 0;
    if (!model->GetPointRange(box, &first, &last)) return crossed;
    for (std::int64_t r = 0; r < rows; ++r) {
        const std::int64_t* row = table + 5 * r;
        if (row[0] - 1 > last) break;
        if (row[1] - 1 < first || (row[4] & kxdtmindentborder::kHiddenBits)) continue;
        if (Crosses(row[0], row[1], xs, ys)) crossed.push_back(r);
    }
    return crossed;
}

bool KxDtmIndentBorder::Crosses(std::int64_t first, std::int64_t second, const std::vector<double>& xs,
                                const std::vector<double>& ys) const
{
    KxDtmBase* model = m_dtm.GetDtmBase();
    const KxLine line(model->GetPoint(first - 1), model->GetPoint(second - 1));
    for (std::size_t k = 1; k < xs.size(); ++k)
        if (line.Intersect(KxLine(xs[k - 1], ys[k - 1], xs[k], ys[k]), 0, 0.0).Valid()) return true;
    return false;
}

std::vector<std::int64_t>::iterator KxDtmIndentBorder::NextOnBorder(std::vector<std::int64_t>& rows) const
{
    KxDtmBase* model = m_dtm.GetDtmBase();
    return std::find_if(rows.begin(), rows.end(), [model](std::int64_t row) {
        return model->GetLineHiding(row) == kxdtmindentborder::kOnOuterBorder;
    });
}

int KxDtmIndentBorder::Run(const std::vector<double>& xs, const std::vector<double>& ys)
{
    std::vector<std::int64_t> rows = CrossedRows(xs, ys);
    KxProject* project = m_dtm.GetProject();
    if (project) {
        project->LockEdit(0);
        project->StartUndoGroup(static_cast<std::int64_t>(rows.size()), 0);
    }
    int indented = 0;
    for (auto next = NextOnBorder(rows); next != rows.end(); next = NextOnBorder(rows)) {
        const std::int64_t row = *next;
        rows.erase(next);
        if (m_dtm.IndentBorderLine(row, 1) != 1) break;
        ++indented;
    }
    if (indented == 0) m_feedback.Ask(QStringLiteral("LineDlg"), 0, kxdtmindentborder::kInformation, 0, kNotCrossed);
    if (project) {
        project->CloseUndoGroup();
        project->LockEdit(1);
    }
    return indented;
}

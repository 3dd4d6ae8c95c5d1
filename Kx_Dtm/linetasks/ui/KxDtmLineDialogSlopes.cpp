// KxDtmLineDialog: the slope construction run of the excavation, deposit, terrace and slope-section tasks - the
// task's rows handed to KxSlopeConstructionRun, and what the run changed shown in the list (corrected slopes and
// removed points, the rows in question checked, the points in question marked red).

#include "linetasks/ui/KxDtmLineDialog.h"

#include "linetasks/KxSlopeConstructionRun.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

namespace kxdtmlinedialogslopes
{
constexpr unsigned kStopButtonText = 16243; ///< "&Abbrechen" on OK while the construction is built

/// The preview arrays of the dialog's drawing from the run's daylight line.
void FillSlopePreview(const KxSlopeRunResult& result, KxDoubleArray* x, KxDoubleArray* y, KxDoubleArray* z,
                      KxIntArray* feet, KxUIntArray* footToIntersection)
{
    for (std::size_t i = 0; i < result.line.x.size(); ++i) {
        x->Add(result.line.x[i]);
        y->Add(result.line.y[i]);
        z->Add(result.line.z[i]);
    }
    for (const std::int64_t foot : result.feet)
        feet->Add(int(foot));
    for (const unsigned at : result.line.vertexPoints)
        footToIntersection->Add(at);
}
} // namespace kxdtmlinedialogslopes

int KxDtmLineDialog::RunSlopeConstruction(KxDoubleArray* x, KxDoubleArray* y, KxDoubleArray* z, KxIntArray* feet,
                                          KxUIntArray* footToIntersection)
{
    using namespace kxdtmlinedialogslopes;
    if (!m_pModel || !m_pPointList || !m_pPoints) return 0;
    // The rows of the list (row i is vertex i of the collected polyline) and the task's choices.
    const auto input = [this] {
        KxSlopeRunInput in;
        in.mode = m_nMode;
        for (int row = 0; row < PointRowCount(); ++row)
            if (const std::uint64_t key = m_pPointList->GetKey(row); key != 0)
                in.rows.push_back({std::int64_t(key) - 1, Cell(row, 1).trimmed(), Cell(row, 2).trimmed()});
        in.onlyVisible = m_bOnlyVisible;
        in.heightMode = m_nHeightMode == 1 ? 1 : 0;
        in.fixedHeight = GetDoubleExp(m_strFixedHeight);
        in.newProject = m_bNewProject == 1 ? 1 : 0;
        in.sides = m_nMode == kSlopeSection ? m_nSlopeSides : 0;
        in.startName = m_strStartName;
        in.info = m_LineInfo;
        return in;
    };
    KxSlopeConstructionRun run(m_dtm, Feedback());
    if (x && y && z && feet && footToIntersection) {
        const KxSlopeRunResult result = run.Preview(input());
        if (result.outcome != KxSlopeRunOutcome::kPreview) return 0;
        FillSlopePreview(result, x, y, z, feet, footToIntersection);
        return 1;
    }
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return 0;
    }
    // What the run changed, into the list: rows removed at the end, slopes rewritten, rows checked, red marks.
    const auto show = [this](const KxSlopeRunInput& in, const KxSlopeRunResult& result) {
        const int rows = int(in.rows.size());
        while (PointRowCount() > rows)
            m_pPointList->DeleteItem(PointRowCount() - 1);
        for (int row = 0; row < rows; ++row) {
            const KxSlopeRow& slope = in.rows[std::size_t(row)];
            m_pPointList->SetKey(row, std::uint64_t(slope.point + 1));
            m_pPointList->SetItemText(row, 0, m_pPoints->GetName(slope.point).trimmed());
            if (m_nExtraColumns >= 1) m_pPointList->SetItemText(row, 1, slope.first);
            if (m_nExtraColumns >= 2) m_pPointList->SetItemText(row, 2, slope.second);
        }
        for (const int row : result.checkedRows)
            if (row >= 0 && row < rows) m_pPointList->SetCheck(row, 1);
        for (const std::int64_t point : result.redMarks)
            m_RedMarks.Add(int(point));
        MarkRows(result.redMarks);
        MarkListChanged(0);
        ListToLine(0);
    };
    m_RedMarks.RemoveAll();
    MarkRows({});
    for (int row = 0; row < m_pPointList->GetItemCount(); ++row)
        m_pPointList->SetCheck(row, 0);
    for (;;) {
        if (!ListToLine(1) || LineVertices().size() < 2) return 0;
        KxSlopeRunInput in = input();
        const QString okText = GetDlgItemText(IDOK);
        if (auto* bar = GetDlgItem(kProgress)) bar->ShowWindow(kxm::SW_SHOW);
        SetDlgItemText(IDOK, Text(kStopButtonText));
        StartProcess(0u, 0);
        const KxSlopeRunResult result = run.RunSlopeConstruction(in);
        EndProcess(0);
        if (auto* bar = GetDlgItem(kProgress)) bar->ShowWindow(kxm::SW_HIDE);
        SetDlgItemText(IDOK, okText);
        show(in, result);
        if (!result.defaultFirst.isEmpty()) m_strDefault1 = result.defaultFirst;
        if (!result.defaultSecond.isEmpty()) m_strDefault2 = result.defaultSecond;
        if (result.outcome == KxSlopeRunOutcome::kOpenRing) {
            if (!CheckLineClosure()) return 0;
            continue;
        }
        if (result.outcome != KxSlopeRunOutcome::kBuilt) {
            NotifyChanged(0, nullptr);
            return 0;
        }
        m_strStartName = in.startName;
        return 1;
    }
}

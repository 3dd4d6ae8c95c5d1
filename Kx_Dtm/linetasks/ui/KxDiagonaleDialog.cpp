/*
 * Swaps diagonals of the terrain model, one per click, through a dialog window that stays hidden.
 * A line already active in the project is tried at once in OnInitDialog; later ones come from
 * CatchCoords, which looks up the nearest line. Both paths end in SwapDiagonal, which checks the
 * row, refuses fixed lines and reports the changed area. m_group is opened on the project's undo
 * memory at construction and closed in PostNcDestroy.
 */
#include "linetasks/ui/KxDiagonaleDialog.h"

#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxdiagonaledialog
{
/// The kind of the project's active item that is a terrain-model line.
constexpr unsigned kActiveModelLine = 2;
/// GetNearestLine: the kinds of lines the view shows, searched from the first row.
constexpr int kShownLines = 0;
constexpr std::int64_t kFromFirstRow = -1;
constexpr unsigned kWarning = 1085;
/// The redrawn rectangle grows by this factor about its centre.
constexpr double kRedrawMargin = 1.01;
} // namespace kxdiagonaledialog

KXW_REGISTER_RESOURCES(KxDiagonaleDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxDiagonaleDialog::kPrompt, QString::fromUtf8("Zu tauschende Diagonale anklicken / Ende = ESC"));
    r.AddString(module, KxDiagonaleDialog::kRefused,
                QString::fromUtf8("Die Diagonale kann nicht getauscht werden, da sie eine Bruckkante, eine Grenzkante "
                                  "(Außengrenze/Aussparung) oder unsichtbar ist."));
}

KxDiagonaleDialog::KxDiagonaleDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm),
      m_group(dtm.GetProject() ? dtm.GetProject()->GetUndoMemory() : nullptr)
{
    // Prompt and base are set before Create, because OnInitDialog may already swap a line.
    m_pBase = base;
    m_strResult = kxw::LoadString(kPrompt);
    Create(kTemplateId, parent);
    ShowWindow(kxm::SW_HIDE);
}

bool KxDiagonaleDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    KxProject* project = m_dtm.GetProject();
    unsigned kind = 0;
    const std::int64_t active = project ? project->GetActiveItem(&kind) : -1;
    const bool tried = active >= 0 && kind == kxdiagonaledialog::kActiveModelLine;
    if (tried) SwapDiagonal(active);
    // Depends on whether a line was tried, not on whether the swap succeeded.
    InitDraw(tried ? 1 : 0);
    return true;
}

void KxDiagonaleDialog::PostNcDestroy()
{
    // Closed before the base call, so that no member is touched after it.
    m_group.Close();
    KxTaskDialog::PostNcDestroy();
}

int KxDiagonaleDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    const std::int64_t row =
        m_dtm.GetNearestLine(x, y, tolerance, kxdiagonaledialog::kShownLines, kxdiagonaledialog::kFromFirstRow);
    if (row >= 0) SwapDiagonal(row);
    // A click with flags 1 returns 1 even when no line was near enough or the swap was refused.
    return 1;
}

int KxDiagonaleDialog::SwapDiagonal(std::int64_t row)
{
    KxDtmBase* model = m_dtm.GetDtmBase();
    std::int64_t rows = 0;
    // Valid rows run from 0 to rows - 1; anything else ends here without a message.
    if (!model || !model->GetLineTable(&rows) || row < 0 || row >= rows) return 0;
    if (model->GetLineInfo(row + 1) & kFixedLineBits) {
        m_feedback.Ask(QStringLiteral("LineDlg"), 0, kxdiagonaledialog::kWarning, 0, kRefused);
        return 0;
    }
    KxProject* project = m_dtm.GetProject();
    // Paired with LockEdit(1) below; a return added between the two would skip the second call.
    if (project) project->LockEdit(0);
    KxRect changed;
    const int swapped = m_dtm.ExchangeDiagonale(row, &changed, 1);
    if (swapped == 1) {
        // A rectangle 100 m wide is reported as 101 m wide.
        changed.InflateRect(kxdiagonaledialog::kRedrawMargin);
        NotifyChanged(1, &changed);
    }
    if (project) project->LockEdit(1);
    return swapped == 1 ? 1 : 0;
}

// KxFramePlanAreasDialog: the preview of the sheet cuts and OK, which frames every checked cut on a sheet of its own.

#include "sheet/ui/KxFramePlanAreasDialog.h"

#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxFrameGeometry.h"
#include "sheet/KxParams.h"
#include "sheet/ui/KxFrameDialogTexts.h"
#include "sheet/ui/KxPlanAreasDialog.h"
#include "utilities/KxFeedback.h"

#include <QPen>

namespace kxframeplanareasbuild
{
// Shown by OnOK when no row of the list is checked.
const QString kNoneChecked = QStringLiteral("Bitte wählen sie mindestens einen Blattschnitt aus.");

// Unpacks a colour that holds red in its lowest byte, then green, then blue: 0x00804020 gives
// QColor(32, 64, 128). The top byte is ignored.
QColor ColourOf(std::uint32_t colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}
} // namespace kxframeplanareasbuild

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxFramePlanAreasDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                  const QRegion* clip)
{
    using namespace kxframeplanareasbuild;
    // Once m_bFrameMade is set, even the base class draws nothing; OnOK clears the flag when a
    // frame fails, which brings the preview back.
    if (!dc || m_bFrameMade || !m_pSheet) return;
    KxLayers* layers = m_pSheet->GetLayers();
    const QColor others = ColourOf(layers ? layers->GetAreaColor() : colour);
    const QPen old = dc->SelectPen(QPen(others, 0, Qt::SolidLine));
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const int key = int(m_pList->GetKey(row));
        // The key, not the row number, is the index into m_sets. The cut with the key m_nKey gets
        // no plain outline; m_pPreview is drawn further down in the selection colour.
        if (key == m_nKey || key < 0 || key >= int(m_sets.size())) continue;
        const SheetCut& cut = m_sets[std::size_t(key)];
        QPolygon outline;
        for (const KxPoint& corner : PlanTrapezoid(cut))
            outline << GetDrawPoint(corner, view) - origin;
        // Polyline does not join its ends, so the first corner is repeated to close the outline.
        outline << outline.front();
        // Checked cuts, which OK will frame, are solid; unchecked ones are dotted.
        dc->SelectPen(QPen(others, 0, m_pList->GetCheck(row) ? Qt::SolidLine : Qt::DotLine));
        dc->Polyline(outline);
        KxPlanAreasDialog::DrawName(dc, cut.name, outline[0], outline[1], view[2]);
    }
    // The old pen goes back before the preview elements and the base class draw on the same
    // device.
    dc->SelectPen(old);
    const std::uint32_t selected = layers ? layers->GetSelColor() : colour;
    if (m_pPreview)
        for (tagDRAWDESC* e = m_pPreview->GetElements(); e; e = e->pNext)
            DrawElement(e, dc, view, origin, selected, clip);
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// ---- OK ---------------------------------------------------------------------------------------------------------

bool KxFramePlanAreasDialog::CheckFrame()
{
    // The placement has to be adapted first, because the check reads m_placement.adapted.
    AdaptRect();
    const KxFramePlacement::Fault fault = KxFramePlacement::Check(*m_pParams, ElementLayer(), m_placement.adapted);
    if (fault == KxFramePlacement::kPasses) return true;
    if (fault == KxFramePlacement::kFrameLayer) {
        Feedback().Ask(kxframedlg::Module(), 0, 1090, 0, kxframedlg::Text(fault), QStringLiteral("RAHMEN"),
                       QStringLiteral("GITTER"));
        // After the message the layer choice opens at once. The result is still false, so the user
        // has to press OK again.
        OnLayer();
        return false;
    }
    Feedback().Ask(kxframedlg::Module(), 0, 1090, 0, kxframedlg::Text(fault));
    return false;
}

// Fits the new sheet to its contents, if it has a bounding box, and makes it the current one. It
// is reached as the last index, so this must run right after the sheet was added.
void KxFramePlanAreasDialog::ShowFrameSheet(KxDrawSheet* frame)
{
    KxRect box;
    if (frame->GetMinMaxBox(&box, 0, false)) frame->FitEntireArea(box, 0, 0, Feedback());
    m_pDocument->SetSheetSelection(0, 0, 1);
    m_pDocument->SetSheetIndex(m_pDocument->GetSheetCount(-1) - 1, 1, nullptr, 0);
}

// Works through the checked rows from the top and stops at the first cut that cannot be selected,
// checked or framed.
bool KxFramePlanAreasDialog::MakeFrames()
{
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const int key = int(m_pList->GetKey(row));
        // Every cut is checked on its own parameters before its sheet is made.
        if (!SelectSheetCut(key) || !CheckFrame()) return false;
        m_pPreview.reset();
        KxDrawSheet* frame = MakeFrameSheet(m_sets[std::size_t(key)].name, 1);
        if (!frame) return false;
        ShowFrameSheet(frame);
    }
    return true;
}

void KxFramePlanAreasDialog::OnOK()
{
    using namespace kxframeplanareasbuild;
    if (!m_pSheet || !m_pDocument || !m_pParams || !m_pList) return;
    if (CheckedCount() == 0) {
        Feedback().Ask(kxframedlg::Module(), 0, 1090, 0, kNoneChecked);
        return;
    }
    // This tests the current cut before anything is made; MakeFrames repeats the check for each
    // checked cut.
    if (!CheckFrame() || !UpdateData(true)) return;
    if (!MakeFrames()) {
        // The frames made so far stay; the task goes on with the preview of the cut that failed.
        m_bFrameMade = 0;
        Adapt();
        return;
    }
    SaveParams();
    EndTask();
    KxDrawDialog::OnOK();
}

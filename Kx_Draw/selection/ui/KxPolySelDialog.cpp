// KxPolySelDialog: clicks, preview and selection of the polygon selection (and the crossing line built on it).

#include "selection/ui/KxPolySelDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"

#include <QPen>

namespace kxpolyseldialog
{
constexpr int kCursorMoved = 0;
constexpr int kLeftDown = 1;
/// Line types of the outline: dashed for crossing outlines, solid for a window polygon.
constexpr int kCrossingLineType = 4;
constexpr int kWindowLineType = 1;
} // namespace kxpolyseldialog

KXW_REGISTER_RESOURCES(KxPolySelDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(KxPolySelDialog::kStartPrompt), QStringLiteral("Bitte klicken Sie auf den Startpunkt"));
    r.AddString(module, 11303, QStringLiteral("Linie mit ENTER beenden"));
    r.AddString(module, int(KxPolySelDialog::kClosePrompt), QStringLiteral("Schließen auf Anfangspunkt / ENTER"));
}

KxPolySelDialog::KxPolySelDialog(kxw::Wnd* view, KxDrawSheet* sheet, int crossing)
    : KxDrawDialog(kTemplateId, view), m_bCrossing(crossing ? 1 : 0)
{
    Construct(view, sheet, QStringLiteral("PolySelDialog"));
}

KxPolySelDialog::KxPolySelDialog(kxw::Wnd* view, KxDrawSheet* sheet, int crossing, const QString& section, int lineMode)
    : KxDrawDialog(kTemplateId, view), m_bCrossing(crossing ? 1 : 0), m_bLineMode(lineMode)
{
    Construct(view, sheet, section);
}

// Shared by both constructors, which set the two mode flags in their initialiser lists beforehand,
// because the line type below depends on them.
void KxPolySelDialog::Construct(kxw::Wnd* view, KxDrawSheet* sheet, const QString& section)
{
    using namespace kxpolyseldialog;
    SetSheet(sheet);
    LoadINI(1, section);
    if (KxDrawData* data = GetData()) {
        data->SetObjectChoice(0);
        data->LockObjectChoice(1);
    }
    m_strResult = kxw::LoadString(kStartPrompt);
    KxLayers* layers = sheet ? sheet->GetLayers() : nullptr;
    KxLineTypes* lineTypes = KxCoreServices::Get().GetLineTypes();
    // The condition covers both flags: either one gives type 4, and only a polygon in window mode
    // gets the solid type 1.
    const int lineType = m_bCrossing || m_bLineMode ? kCrossingLineType : kWindowLineType;
    m_outline.SetStyle(layers ? layers->GetLayer(0, 0) : nullptr,
                       lineTypes ? lineTypes->GetLineType(lineType, 0) : nullptr);
    Create(kTemplateId, view);
    ShowWindow(kxm::SW_HIDE);
    SetHelpID(kHelpId);
}

KxPolySelDialog::~KxPolySelDialog()
{
    if (KxDrawData* data = GetData()) {
        data->SetObjectChoice(m_nObjectChoice);
        data->LockObjectChoice(0);
    }
}

bool KxPolySelDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    return true;
}

void KxPolySelDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double, tagDRAWDESC*)
{
    using namespace kxpolyseldialog;
    // Every event drops the rubber line, and only a move with at least one vertex placed turns it
    // on again. After a click it therefore stays away until the cursor moves; button releases and
    // right clicks do nothing else.
    m_bRubberLine = 0;
    if (flags == kCursorMoved) {
        if (m_outline.GetVertexCount() < 1) return;
        m_dCurX = x;
        m_dCurY = y;
        m_bRubberLine = 1;
        NotifyChanged(0, nullptr);
        return;
    }
    if (flags == kLeftDown) OnLeftButton(x, y, tolerance);
}

void KxPolySelDialog::OnLeftButton(double x, double y, double tolerance)
{
    const int count = m_outline.GetVertexCount();
    if (count == 0) {
        if (!m_outline.AddVertex(x, y)) return;
        m_dStartX = x;
        m_dStartY = y;
        m_strResult = kxw::LoadString(FirstClickPrompt());
        return;
    }
    // This also swallows the second press of a double click, which would otherwise add a segment
    // of almost no length.
    if (m_outline.GetVertex(count - 1).DistTo(x, y) < tolerance) return;
    // Tested before the vertex is added, so a refused click leaves the outline as it was and the
    // user can go on from the last corner.
    if (m_outline.CrossesOutline(x, y)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    if (!m_outline.AddVertex(x, y)) return;
    // m_dStartX and m_dStartY follow the last accepted vertex, since the rubber line starts there.
    // Closing is therefore tested against vertex 0 and not against these fields.
    m_dStartX = x;
    m_dStartY = y;
    // The closing click is already counted here: corners A, B, C plus a click near A make 4
    // vertices. With only A and B placed, the count would be 3 and the outline stays open.
    if (!m_bLineMode && m_outline.GetVertexCount() >= 4 && m_outline.GetVertex(0).DistTo(x, y) < tolerance) {
        // OnOK can end the task, so nothing may touch the object after it.
        OnOK();
        return;
    }
    NotifyChanged(0, nullptr);
}

void KxPolySelDialog::OnOK()
{
    // Too few corners keep the task running, so the user can click on.
    if (m_outline.GetVertexCount() < 3) return;
    m_outline.CloseOnStart();
    SelectAndEnd(m_bCrossing);
}

// Selecting comes before EndTask because it needs the sheet and the outline. Without a sheet or an
// outline element the task still ends, only without a selection. PostNcDestroy stays last, and
// callers return straight after this method.
void KxPolySelDialog::SelectAndEnd(int crossing)
{
    if (m_pSheet && m_outline.GetElement()) m_pSheet->SelectElements(m_outline.GetElement(), crossing);
    EndTask();
    PostNcDestroy();
}

void KxPolySelDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                           const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (!dc || !m_outline.GetElement() || m_outline.GetVertexCount() < 1) return;
    DrawElement(m_outline.GetElement(), dc, view, origin, colour, clip);
    if (!m_bRubberLine) return;
    const QPen previous = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    dc->MoveTo(GetDrawPoint(m_dStartX, m_dStartY, view));
    dc->LineTo(GetDrawPoint(m_dCurX, m_dCurY, view));
    // The caller's pen goes back into the DC, so later drawing does not come out dotted.
    dc->SelectPen(previous);
}

// KxRectSelDialog: the hidden click template of the click selections, the rectangle's clicks, preview and selection.

#include "selection/ui/KxRectSelDialog.h"

#include "data/KxDrawData.h"
#include "engine/ui/KxDrawCore.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "selection/KxSelOutline.h"
#include "sheet/KxDrawSheet.h"

namespace kxrectseldialog
{
constexpr int kCursorMoved = 0;
constexpr int kLeftDown = 1;
constexpr int kLeftUp = 2;
// Plan distance up to which the two corners count as one point; it suppresses both the preview and
// the selection.
constexpr double kNoSize = 1e-6;
/// A drag finishes the rectangle when it is longer than this many catch radii.
constexpr double kDragRadii = 3.0;
} // namespace kxrectseldialog

KXW_REGISTER_RESOURCES(KxRectSelDialog)
{
    using D = KxRectSelDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // KxPolySelDialog creates its window from the same id 11900 but registers only strings, so
    // this entry serves it and the crossing line too.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"").size(10, 10));
    r.AddString(module, int(D::kFirstPrompt), QStringLiteral("Klicken Sie den ersten Punkt des Rechtecks"));
    r.AddString(module, int(D::kSecondPrompt), QStringLiteral("Klicken Sie den zweiten Punkt des Rechtecks"));
}

KxRectSelDialog::KxRectSelDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawDialog(kTemplateId, view)
{
    SetSheet(sheet);
    LoadINI(1, QStringLiteral("RectSelDialog"));
    if (KxDrawData* data = GetData()) {
        data->SetObjectChoice(0);
        data->LockObjectChoice(1);
    }
    m_strResult = kxw::LoadString(kFirstPrompt);
    Create(kTemplateId, view);
    ShowWindow(kxm::SW_HIDE);
    SetHelpID(kHelpId);
}

KxRectSelDialog::~KxRectSelDialog()
{
    if (KxDrawData* data = GetData()) {
        data->SetObjectChoice(m_nObjectChoice);
        data->LockObjectChoice(0);
    }
}

bool KxRectSelDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    m_nClicks = 0;
    return true;
}

double KxRectSelDialog::ViewRotation() const
{
    const auto* core = dynamic_cast<const KxDrawCore*>(GetOwnerWnd());
    // The angle is asked from the owner at the moment of use and not stored, so the rectangle fits
    // the rotation in force when it is finished.
    if (!core) return 0.0;
    double scaleX = 0.0, offsetX = 0.0, scaleY = 0.0, offsetY = 0.0, rotation = 0.0;
    core->GetViewTransform(&scaleX, &offsetX, &scaleY, &offsetY, &rotation, nullptr);
    return rotation;
}

// m_nClicks is the state: 0 waits for the first corner, 1 has it and follows the cursor, and a
// second press finishes. Moves and releases before the first press are ignored.
void KxRectSelDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double, tagDRAWDESC*)
{
    using namespace kxrectseldialog;
    if (flags == kLeftDown) {
        if (++m_nClicks == 1) {
            SetStartPoint(x, y);
            m_strResult = kxw::LoadString(kSecondPrompt);
            return;
        }
        Finish(x, y);
        return;
    }
    if (m_nClicks != 1) return;
    const KxPoint first(m_dStartX, m_dStartY);
    if (flags == kLeftUp) {
        // The release of the first press arrives here as well. With a catch radius of 2, a release
        // up to 6 away is a plain click and the task waits for the second one; beyond 6 it is a
        // drag and finishes the rectangle.
        if (first.DistTo(x, y) > kDragRadii * tolerance) Finish(x, y);
        return;
    }
    if (flags == kCursorMoved) {
        m_dCurX = x;
        m_dCurY = y;
        NotifyChanged(0, nullptr);
    }
}

// Reached by the second press or by a long drag. The task ends in either case, even if the corners
// coincide or there is no sheet, so a failed try has to be started anew.
void KxRectSelDialog::Finish(double x, double y)
{
    m_dCurX = x;
    m_dCurY = y;
    const KxPoint first(m_dStartX, m_dStartY);
    if (first.DistTo(x, y) > kxrectseldialog::kNoSize && m_pSheet) {
        KxSelOutline outline;
        KxLayers* layers = m_pSheet->GetLayers();
        outline.SetStyle(layers ? layers->GetLayer(0, 0) : nullptr, nullptr);
        int crossing = 0;
        // MakeRectangle sets `crossing` from the corners and the view's rotation, and
        // SelectElements gets it unchanged. A rectangle that cannot be made selects nothing.
        if (outline.MakeRectangle(first, KxPoint(x, y), ViewRotation(), &crossing))
            m_pSheet->SelectElements(outline.GetElement(), crossing);
    }
    EndTask();
    OnCancel();
}

void KxRectSelDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                           const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    // Only between the first press and the finish is there a fixed corner and a moving one to
    // draw.
    if (!dc || m_nClicks != 1) return;
    if (KxPoint(m_dStartX, m_dStartY).DistTo(m_dCurX, m_dCurY) < kxrectseldialog::kNoSize) return;
    const QPoint a = GetDrawPoint(m_dStartX, m_dStartY, view);
    const QPoint b = GetDrawPoint(m_dCurX, m_dCurY, view);
    // Compared in screen points, because in a rotated view the plan x says nothing about left and
    // right. From a.x 100 to b.x 60 the preview is dotted; equal x also counts as crossing.
    const bool window = b.x() > a.x();
    const QPen previous = dc->GetPen();
    // The solid preview uses the pen already in the DC, so the restore at the end matters only for
    // the dotted one.
    if (!window) dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    dc->MoveTo(a);
    dc->LineTo(QPoint(b.x(), a.y()));
    dc->LineTo(b);
    dc->LineTo(QPoint(a.x(), b.y()));
    dc->LineTo(a);
    dc->SelectPen(previous);
}

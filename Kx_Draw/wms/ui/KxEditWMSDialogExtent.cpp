// KxEditWMSDialog: the extent (clicks, the whole plan, numbers), the preview, the opacity and the coverage picture.

#include "wms/ui/KxEditWMSDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "framework/ui/KxSliderCtrl.h"
#include "geometry/KxRect.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxWmsBackground.h"
#include "utilities/KxNumbers.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace kxeditwmsextent
{
/// Opacity slot of the element.
constexpr int kOpacitySlot = 6;

bool CornerSet(const KxPoint& p)
{
    // kxUnset serves as an upper bound: a corner counts as set only when both of its coordinates
    // lie below it.
    return p.x < kxUnset && p.y < kxUnset;
}

double FieldNumber(const QString& text)
{
    return GetDouble(text);
}
} // namespace kxeditwmsextent

int KxEditWMSDialog::HasExtentRectangle() const
{
    using kxeditwmsextent::CornerSet;
    // Two equal corners also count as a rectangle, as after the first click. Draw tests separately
    // for one without any size.
    return CornerSet(m_corner1) && CornerSet(m_corner2) ? 1 : 0;
}

void KxEditWMSDialog::ShowExtent()
{
    // Only the text is rounded; m_extent keeps its full precision. 512.34 is shown as 512.3,
    // padded with blanks to seven characters.
    m_strExtent[0] = QString::asprintf("%7.1f", m_extent.eastMin);
    m_strExtent[1] = QString::asprintf("%7.1f", m_extent.eastMax);
    m_strExtent[2] = QString::asprintf("%7.1f", m_extent.northMin);
    m_strExtent[3] = QString::asprintf("%7.1f", m_extent.northMax);
    // Writing the fields sends their change notifications; the extent is already known.
    m_bExtentGuard = true;
    UpdateData(false);
    m_bExtentGuard = false;
    // The guard also held back what OnExtentChanged does after a change, so coverage and pixel
    // size are brought up to date here.
    UpdateCrsBox(0);
    CheckResolution();
}

void KxEditWMSDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                  tagDRAWDESC* element)
{
    // While an import dialog is open, the coordinates belong to it and must not start a rectangle.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    bool complete = false;
    if (flags == 1 && m_nClicks == 0) {
        // Both corners start at the same point, so the second is valid before the pointer moves.
        m_corner1 = m_corner2 = KxPoint(x, y);
        m_nClicks = 1;
        return;
    }
    if (flags == 0 && m_nClicks == 1) {
        // Only the drawn rectangle follows the pointer. The extent and its fields stay as they
        // were until the rectangle is complete.
        m_corner2 = KxPoint(x, y);
        NotifyChanged(0, nullptr);
        return;
    }
    // A rectangle can be drawn by dragging or by two clicks. With a tolerance of 0.5, an event
    // with flags 2 completes it only beyond a distance of 1.5; nearer than that it stays open and
    // waits for the second event with flags 1.
    if (flags == 2 && m_nClicks == 1 && m_corner1.DistTo(x, y) > 3.0 * tolerance) complete = true;
    if (flags == 1 && m_nClicks == 1) complete = true;
    if (!complete || !m_pSheet) return;
    m_corner2 = KxPoint(x, y);
    // The next event with flags 1 starts a new rectangle.
    m_nClicks = 0;
    KxRect plan;
    // The corners may be given in any order. Points (8, 2) and (3, 6) give left 3, right 8, bottom
    // 2 and top 6.
    plan.left = std::min(m_corner1.x, m_corner2.x);
    plan.right = std::max(m_corner1.x, m_corner2.x);
    plan.bottom = std::min(m_corner1.y, m_corner2.y);
    plan.top = std::max(m_corner1.y, m_corner2.y);
    m_extent = KxWmsBackground::PlanToWorldRect(*m_pSheet, plan);
    ShowExtent();
}

void KxEditWMSDialog::OnPlanExtent()
{
    if (!m_pSheet) return;
    double width = 0.0;
    double height = 0.0;
    m_pSheet->GetSize(&width, &height);
    // The corners are in plan coordinates, while m_extent is in world coordinates; PlanToWorldRect
    // below makes the step between them.
    m_corner1 = KxPoint(0.0, 0.0);
    m_corner2 = KxPoint(width, height);
    NotifyChanged(0, nullptr);
    KxRect plan;
    plan.left = 0.0;
    plan.bottom = 0.0;
    plan.right = width;
    plan.top = height;
    m_extent = KxWmsBackground::PlanToWorldRect(*m_pSheet, plan);
    ShowExtent();
}

void KxEditWMSDialog::OnExtentChanged()
{
    using kxeditwmsextent::FieldNumber;
    // Returns during the dialog's own writing, when the fields may not all hold their new values
    // yet.
    if (m_bExtentGuard || !m_pSheet) return;
    // Only the four fields are read: the others may be half typed while these change.
    const int ids[4] = {kEastMin, kEastMax, kNorthMin, kNorthMax};
    for (int i = 0; i < 4; ++i)
        m_strExtent[i] = GetDlgItemText(ids[i]);
    // The extent takes both minimums before the maximums, unlike the fields, hence the index order
    // 0, 2, 1, 3.
    m_extent = {FieldNumber(m_strExtent[0]), FieldNumber(m_strExtent[2]), FieldNumber(m_strExtent[1]),
                FieldNumber(m_strExtent[3])};
    const KxPoint lowerLeft = m_pSheet->UtmToPlan(m_extent.eastMin, m_extent.northMin);
    const KxPoint upperLeft = m_pSheet->UtmToPlan(m_extent.eastMin, m_extent.northMax);
    // The direction of the extent's west edge on the plan shows whether the sheet is turned. An
    // unset bearing is treated like a turned sheet.
    const double bearing = lowerLeft.BearingTo(upperLeft, 1, 0);
    // Only on a sheet with north up does the extent stay a rectangle of the plan.
    if (bearing < kxUnset && std::fabs(bearing) < 0.01) {
        m_corner1 = upperLeft;
        m_corner2 = m_pSheet->UtmToPlan(m_extent.eastMax, m_extent.northMin);
    } else {
        // The extent itself remains valid for the request; only the rectangle disappears, and
        // GetMinMaxBox then returns 0.
        m_corner1 = m_corner2 = KxPoint(kxUnset, kxUnset);
    }
    NotifyChanged(0, nullptr);
    // ShowExtent is not used here, because it would reformat the field while the user is typing in
    // it.
    UpdateCrsBox(0);
    CheckResolution();
}

int KxEditWMSDialog::GetMinMaxBox(KxRect* box)
{
    // Without a rectangle the caller's box is left unchanged.
    if (!box || !HasExtentRectangle()) return 0;
    box->left = std::min(m_corner1.x, m_corner2.x);
    box->right = std::max(m_corner1.x, m_corner2.x);
    box->bottom = std::min(m_corner1.y, m_corner2.y);
    box->top = std::max(m_corner1.y, m_corner2.y);
    return 1;
}

void KxEditWMSDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                           const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (m_pWorking) {
        // The colour has red in the lowest byte, so 0x0000FF is pure red.
        dc->SetTextColor(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
        // The attributes are copied at each drawing, so the preview follows a change made in the
        // dialog since the last one.
        SetAttributesTo(m_pWorking, m_pEdited);
        // The picture itself, not only its frame: the user judges the request by it before taking it over.
        KxDrawBase::DrawImage(dc->GetPainter(), m_pWorking, view, 1, colour, 0, 0, origin, clip, 0);
    }
    // A rectangle without size, as right after the first click, is not drawn.
    if (!HasExtentRectangle() || m_corner1.DistTo(m_corner2) < 1e-6) return;
    const QPoint offset = origin;
    // All four corners are converted one by one, so the outline also fits a turned view. The first
    // point is repeated to close the line.
    const QPolygon band{GetDrawPoint(m_corner1, view) - offset,
                        GetDrawPoint(m_corner1.x, m_corner2.y, view) - offset,
                        GetDrawPoint(m_corner2, view) - offset,
                        GetDrawPoint(m_corner2.x, m_corner1.y, view) - offset,
                        GetDrawPoint(m_corner1, view) - offset};
    SetDcColor(dc, colour);
    dc->Polyline(band);
    RestoreDcColor(dc);
}

// ---- Opacity -----------------------------------------------------------------------------------------------------

void KxEditWMSDialog::SetOpacity(int percent, bool fromSlider)
{
    // Writing one control makes it report a change, which would lead back here. The guard ends
    // that circle.
    if (m_bOpacityGuard) return;
    m_bOpacityGuard = true;
    m_nOpacity = KxWmsBackground::ClampOpacity(percent);
    // Only the other control is written. The one the user is working in keeps its content, so
    // typing is not disturbed.
    if (fromSlider)
        SetDlgItemText(kOpacity, QString::number(m_nOpacity));
    else if (m_pSlider)
        m_pSlider->SetPos(m_nOpacity);
    if (m_pWorking) {
        // The same slot that OnOK fills, as a fraction: 35 percent is stored as 0.35. The redraw
        // makes the change visible in the preview at once.
        KxDrawDesc::Slots(m_pWorking)[kxeditwmsextent::kOpacitySlot] = m_nOpacity * 0.01;
        NotifyChanged(0, nullptr);
    }
    m_bOpacityGuard = false;
}

void KxEditWMSDialog::OnHScroll()
{
    if (m_pSlider) SetOpacity(m_pSlider->GetPos(), true);
}

void KxEditWMSDialog::OnOpacityChanged()
{
    if (m_bOpacityGuard) return;
    bool ok = false;
    const int percent = GetDlgItemText(kOpacity).trimmed().toInt(&ok);
    // An empty or half-typed field is not a number and leaves the last opacity in force.
    if (ok) SetOpacity(percent, false);
}

// ---- Coverage picture --------------------------------------------------------------------------------------------

void KxEditWMSDialog::PaintCoverage(QPainter& painter)
{
    kxw::Wnd* place = GetDlgItem(kCoverPlace);
    if (!place) return;
    // The hidden picture control only supplies the place. Its window rectangle is in screen
    // coordinates and has to be converted for the dialog's painter.
    const QRect cell = ScreenToClient(place->GetWindowRect());
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    // The signs are drawn as bold characters, so they depend on the font rather than on an image
    // resource. Values other than kCoverYes and kCoverNo show the question mark.
    switch (m_nCoverPicture) {
    case kCoverYes:
        painter.setPen(QColor(0, 160, 0));
        painter.drawText(cell, Qt::AlignCenter, QString(QChar(0x2714)));
        break;
    case kCoverNo:
        painter.setPen(QColor(220, 0, 0));
        painter.drawText(cell, Qt::AlignCenter, QString(QChar(0x26A1)));
        break;
    default:
        painter.setPen(QColor(0, 0, 160));
        painter.drawText(cell, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
}

// KxDrawDialog: drawing over the host - its transform, the rubber band kept as state and painted by the host over
// its picture, preview elements, arrowheads and anchor markers, and the device context's colour.

#include "engine/ui/KxDrawDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "engine/KxViewMapping.h"
#include "engine/ui/KxDrawCore.h"
#include "engine/ui/KxDrawCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "platform/KxCursor.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "utilities/KxTime.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kxdrawdialogdraw
{
/// The band colour of a host that is no drawing window.
constexpr std::uint32_t kDefaultBandColour = 0x808000;
/// Pixels of the arrow's stretch before the first and beyond the last vertex.
constexpr double kArrowStretch = 22.0;
/// Shortest segment (pixels) that gets an arrowhead; half its length and half its width.
constexpr double kArrowMinLength = 20.0;
// The head is 15 by 9 pixels, so on the shortest segment of 20 pixels it still leaves 2.5 pixels
// free at both ends.
constexpr double kArrowHalfLength = 7.5;
constexpr double kArrowHalfWidth = 4.5;
/// Vertices closer than this define no prolongation.
constexpr double kArrowNoLength = 1e-4;
/// Radius of the anchor marker in pixels.
constexpr int kAnchorRadius = 3;
/// Drawing flags of preview elements and the time budget of areas.
constexpr unsigned kPreviewFlags = 17;
constexpr std::int64_t kPreviewAreaBudget = 250;

bool IsSetPoint(double x, double y)
{
    // Both coordinates must lie strictly inside the limit; a value equal to kNotSet, with either
    // sign, already counts as unset.
    return std::abs(x) < KxViewMapping::kNotSet && std::abs(y) < KxViewMapping::kNotSet;
}

/// Degrees counter-clockwise from the device x axis with the y axis turned upwards, in 0..360.
double DeviceDirection(const QPoint& from, const QPoint& to)
{
    // Device y grows downwards, so the y difference is taken the other way round. From (10,10) to
    // (10,0) gives atan2(10, 0), which is 90 degrees, straight up on the screen. Qt's arcs count
    // their angles the same way.
    double angle = std::atan2(double(from.y() - to.y()), double(to.x() - from.x())) * 180.0 / M_PI;
    // atan2 returns -180..180; the lower half is lifted by one turn, so -90 becomes 270.
    if (angle < 0.0) angle += 360.0;
    return angle;
}

/// The arc's sweep: clockwise for a positive radius, counter-clockwise for a negative one, within one turn.
double ArcSweep(double start, double end, double radius)
{
    // Both angles lie in 0..360. From 90 to 30 a positive radius gives -60 - 360 = -420, brought
    // back to -60; a negative one gives -60 + 360 = 300. Equal angles give a full turn, because
    // exactly 360 is not folded back.
    double sweep = end - start;
    if (radius > 0.0) sweep -= 360.0;
    if (radius < 0.0) sweep += 360.0;
    if (sweep < -360.0) sweep += 360.0;
    if (sweep > 360.0) sweep -= 360.0;
    return sweep;
}

/// Start and end of arrow segment `segment` in plan units; false when the segment has no prolongation.
bool ArrowSegment(const std::vector<tagPOLYVERTEX>& v, std::int64_t segment, double stretch, KxPoint* a, KxPoint* b)
{
    // Segment 0 is the stretch before the first vertex, 1 to n - 1 the real segments, and n the
    // stretch beyond the last vertex. The caller must supply at least two vertices, since point(1)
    // and point(n - 2) are read unchecked.
    const auto n = std::int64_t(v.size());
    auto point = [&](std::int64_t i) { return KxPoint(v[std::size_t(i)].x, v[std::size_t(i)].y); };
    if (segment > 0 && segment < n) {
        *a = point(segment - 1);
        *b = point(segment);
        // The bulge belongs to the vertex where the segment starts, and bulge times half the chord
        // is the height of the arc. For a chord from (0,0) to (10,0) with bulge 1 the shift is
        // (0,-5), the crown of a half circle of radius 5.
        const double bulge = v[std::size_t(segment - 1)].bulge;
        if (bulge != 0.0) {
            // On an arc the arrow sits in the middle of the arc, parallel to its chord.
            const KxPoint shift((b->y - a->y) * 0.5 * bulge, -(b->x - a->x) * 0.5 * bulge);
            *a += shift;
            *b += shift;
        }
        // A real segment is accepted even with zero length; DrawArrow sorts that out with its
        // minimum length.
        return true;
    }
    // The stretch continues the straight line through the two outermost vertices; a bulge between
    // them is not considered.
    const KxPoint inner = segment == 0 ? point(1) : point(n - 2);
    const KxPoint end = segment == 0 ? point(0) : point(n - 1);
    const double length = inner.DistTo(end);
    // Coinciding end vertices give no direction, and the division below needs a length above zero.
    if (length <= kArrowNoLength) return false;
    // With inner (10,0), end (0,0) and stretch 22 this is (-22,0). The two assignments below order
    // the points so that the arrow keeps pointing along the polyline at either end.
    const KxPoint beyond = end + (end - inner) * (stretch / length);
    *a = segment == 0 ? beyond : end;
    *b = segment == 0 ? end : beyond;
    return true;
}
} // namespace kxdrawdialogdraw

// Moving and sizing both drop the rubber band. The import command opens the take-over child and
// TaskEnded collects its result, so those two entries belong together.
KXW_MAP(KxDrawDialog, KxDialog)
    .on(kxm::WM_MOVE, &KxDrawDialog::OnMoving)
    .on(kxm::WM_SIZE, &KxDrawDialog::OnSizing)
    .onCommand(10508, &KxDrawDialog::OnLocked)
    .onCommand(KxDrawDialog::kNewLayerCommand, &KxDrawDialog::OnNewLayer)
    .onCommand(KxDrawDialog::kImportPropsCommand, &KxDrawDialog::OnImportProps)
    .on(kxm::TaskEnded, &KxDrawDialog::OnImportEnded)
    .onCommand(KxDrawDialog::kStyleButton, &KxDrawDialog::OnStyle)
    .onCommand(KxDrawDialog::kPenButton, &KxDrawDialog::OnPen)
    .onCommand(KxDrawDialog::kFontButton, &KxDrawDialog::OnFont);

// ---- Host transform ---------------------------------------------------------------------------------------------

int KxDrawDialog::GetTransformation(double view[5], QPoint& origin, std::uint32_t* colour) const
{
    // Returns 0 only when the host window no longer exists, and then leaves all outputs untouched.
    // For a host that is no KxDrawCore it returns 1 with a neutral view and does not write origin,
    // so callers should pass in an initialised point.
    kxw::Wnd* host = kxw::Wnd::FromHandle(m_hHost);
    if (!host) return 0;
    // Neutral view: no offsets and a scale of 1. Elsewhere in this code view[2] is read as pixels
    // per plan unit, so it must not be left at zero.
    view[0] = view[1] = view[4] = 0.0;
    view[2] = view[3] = 1.0;
    if (colour) *colour = kxdrawdialogdraw::kDefaultBandColour;
    auto* core = dynamic_cast<KxDrawCore*>(host);
    if (!core) return 1;
    // The qualified name calls exactly this base's version, even if a derived class overrides it.
    core->KxViewMapping::GetViewTransform(view);
    origin = core->GetScrollPosition();
    if (colour) *colour = core->GetTaskColor();
    return 1;
}

// ---- Rubber band ------------------------------------------------------------------------------------------------

void KxDrawDialog::DrawRubberBand(const KxPoint& from, const KxPoint& to, int eraseOnly, const KxPoint* centre,
                                  const double* radius)
{
    // Erasing without a band on show ends here and spares the host a repaint.
    if (eraseOnly && !m_bRubberBand) return;
    double view[5];
    QPoint origin;
    // The band is stored in device pixels of the view valid now, before the scroll origin is
    // subtracted. Scrolling therefore needs no new points, but a changed scale needs another call.
    if (!GetTransformation(view, origin, &m_crBand)) return;
    // Clearing the flag is all that erasing takes, since the band was never part of the host's
    // kept picture; the repaint at the end makes it vanish.
    m_bRubberBand = 0;
    if (!eraseOnly) {
        m_ptBandStart = GetDrawPoint(from, view);
        m_ptBandEnd = GetDrawPoint(to, view);
        // The moving corner comes from the snap point or the mouse, not from `to`, which is only
        // the fixed far end of the band.
        m_ptBandCursor = BandCursor(view, origin);
        // An arc needs a set centre and a radius other than zero; if either is missing the band
        // falls back to straight lines.
        m_bBandArc = centre && kxdrawdialogdraw::IsSetPoint(centre->x, centre->y) && radius && *radius != 0.0;
        if (m_bBandArc) {
            m_ptArcCentre = GetDrawPoint(*centre, view);
            // The radius is stored without its sign, as a size in whole pixels: scale 0.5 and
            // radius -40 give 20. The sign still matters below, where ArcSweep takes the turning
            // direction from it.
            m_nArcRadius = int(std::abs(view[2] * *radius));
            // Both angles are seen from the centre, one to the start and one to the cursor, so the
            // arc follows the mouse.
            const double start = kxdrawdialogdraw::DeviceDirection(m_ptArcCentre, m_ptBandStart);
            const double end = kxdrawdialogdraw::DeviceDirection(m_ptArcCentre, m_ptBandCursor);
            m_fArcStart = float(start);
            m_fArcSweep = float(kxdrawdialogdraw::ArcSweep(start, end, *radius));
        }
        m_bRubberBand = 1;
    }
    // Drawing and erasing share this path: both change only the state and let the host paint.
    RepaintHostOverlays();
}

QPoint KxDrawDialog::BandCursor(const double view[5], const QPoint& origin) const
{
    // A set snap point wins over the mouse, so the band jumps to where a click would snap. The
    // host is used unchecked at the end; DrawRubberBand calls this only after GetTransformation
    // has found it.
    kxw::Wnd* host = kxw::Wnd::FromHandle(m_hHost);
    if (auto* core = dynamic_cast<KxDrawCore*>(host)) {
        const KxSnapPoint snap = core->GetLastSnapPoint();
        if (kxdrawdialogdraw::IsSetPoint(snap.x, snap.y)) return GetDrawPoint(snap.x, snap.y, view);
    }
    // The client position is relative to the visible part; adding the origin puts it in the same
    // frame as the other stored points, from which PaintOverlay subtracts the origin again.
    return host->ScreenToClient(kxw::Cursor::GetCursorPos()) + origin;
}

void KxDrawDialog::RepaintHostOverlays() const
{
    kxw::Wnd* host = kxw::Wnd::FromHandle(m_hHost);
    if (!host) return;
    // An overlay repaint: the host paints its kept picture and the overlays, not the sheet.
    if (auto* core = dynamic_cast<KxDrawCore*>(host)) core->m_bEraseBkgnd = 0;
    host->Invalidate(false);
}

void KxDrawDialog::PaintOverlay(kxw::DC* dc, const QPoint& origin) const
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    // Painting reads only the stored band state and changes none of it, so the host may call this
    // as often as it repaints.
    if (!m_bRubberBand || !painter) return;
    painter->save();
    // The stored points are device pixels already; a transform left on the painter would be
    // applied on top of them.
    painter->resetTransform();
    QPen pen(kxw::ColorFromRef(m_crBand), 1, Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The inverted colour is XORed with the picture, which keeps the band visible on light and
    // dark ground. A channel of 0x80 stays 0x80 over white (0x7F xor 0xFF) and becomes 0x7F over
    // black.
    painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const QPoint start = m_ptBandStart - origin;
    const QPoint cursor = m_ptBandCursor - origin;
    if (m_bBandArc) {
        // As an angle arc: a line from the start to where the arc begins, then the arc.
        const QPoint centre = m_ptArcCentre - origin;
        const QRectF box(centre.x() - m_nArcRadius, centre.y() - m_nArcRadius, 2.0 * m_nArcRadius, 2.0 * m_nArcRadius);
        QPainterPath path(start);
        path.arcTo(box, m_fArcStart, m_fArcSweep);
        painter->drawPath(path);
    } else {
        painter->drawLine(start, cursor);
    }
    // With equal ends this would repeat the straight line just drawn, and under the XOR mode the
    // second pass would wipe out the first.
    if (m_ptBandEnd != m_ptBandStart) painter->drawLine(m_ptBandEnd - origin, cursor);
    painter->restore();
}

void KxDrawDialog::OnMoving()
{
    // Moves made while the dialog is still hidden, such as its first placement, neither count as
    // moved nor touch the band.
    if (!IsWindowVisible()) return;
    m_bMoved = 1;
    DrawRubberBand(KxPoint(), KxPoint(), 1, nullptr, nullptr);
}

void KxDrawDialog::OnSizing(int type, kxw::LPARAM size)
{
    OnMoving();
    // The dialog's own size handling lays its bands out for the new size.
    KxDialog::OnSize(type, size);
}

void KxDrawDialog::OnActivate(int, const kxw::Wnd* other)
{
    KxWinApp* app = KxWinApp::Current();
    // Switching to the dialog itself or to the main frame keeps the band, because drawing goes on
    // there. Any other window, and also null, drops it and marks the dialog as deactivated.
    if (other == this || (other && app && other == app->GetMainFrame())) return;
    DrawRubberBand(KxPoint(), KxPoint(), 1, nullptr, nullptr);
    m_bDeactivated = 1;
}

void KxDrawDialog::OnActivationLost(const kxw::Wnd* other)
{
    OnActivate(0, other);
}

// ---- Preview elements -------------------------------------------------------------------------------------------

void KxDrawDialog::DrawElement(tagDRAWDESC* element, kxw::DC* dc, const double view[5], const QPoint& origin,
                               std::uint32_t colour, const QRegion* clip, int exact)
{
    if (!GetData() || !element || !dc) return;
    auto* core = dynamic_cast<KxDrawCore*>(kxw::Wnd::FromHandle(m_hHost));
    KxCoreServices& services = KxCoreServices::Get();
    // A drawing host supplies its own tables, so the preview looks like the finished element; any
    // other host, or none, falls back to the application's tables.
    KxSymbols* symbols = core ? core->GetSymbols() : services.GetSymbols();
    KxLineTypes* lineTypes = core ? core->GetLineTypes() : services.GetLineTypes();
    KxDrawFont* fonts = core ? core->GetDrawFonts() : services.GetDrawFonts();
    const int bkMode = dc->GetBkMode();
    dc->SetDCBrushColor(kxw::ColorFromRef(colour));
    // Text, polylines and slopes are drawn without a device context among their arguments, so the
    // tables must hold it before the switch.
    if (symbols) symbols->SetDC(dc, 0);
    if (lineTypes) lineTypes->SetDC(dc);
    if (fonts) fonts->SetDC(dc);
    // Every case has to leave by break: a return would skip the release below and leave the shared
    // tables pointing at the caller's device context. A type without a case of its own is drawn as
    // an area.
    switch (element->nType) {
    case kDrawSymbol:
        KxDrawBase::DrawSymbol(element, symbols, view, 0, origin, clip, dc);
        break;
    case kDrawImage:
    case kDrawWMS:
        KxDrawBase::DrawImage(dc->GetPainter(), element, view, 0, colour,
                              element->pLayer ? element->pLayer->GetColor() : 0, 0, origin, clip, 0);
        break;
    case kDrawText:
        KxDrawBase::DrawTextW(element, fonts, view, 0, colour, false);
        break;
    case kDrawPolyline:
        KxDrawBase::DrawPolyLine(element, lineTypes, view, 0, origin, clip, 0, kxdrawdialogdraw::kPreviewFlags);
        break;
    case kDrawSlope:
        KxDrawBase::DrawSlope(element, lineTypes, view, 0, origin, clip, 0, kxdrawdialogdraw::kPreviewFlags);
        break;
    default: {
        // Start time and allowance for this one call; the clock is read anew for each area.
        std::int64_t budget[2] = {KxTime::GetProcessTime(), kxdrawdialogdraw::kPreviewAreaBudget};
        KxDrawBase::DrawArea(element, lineTypes, view, origin, exact, colour, clip, budget,
                             dynamic_cast<KxDrawCtrl*>(core) ? 1 : 0, 0, kxdrawdialogdraw::kPreviewFlags);
        break;
    }
    }
    // The tables are shared: they let go of the caller's device context.
    if (symbols) symbols->SetDC(nullptr, 0);
    if (lineTypes) lineTypes->SetDC(nullptr);
    if (fonts) fonts->SetDC(nullptr);
    dc->SetBkMode(bkMode);
}

void KxDrawDialog::DrawArrow(const tagDRAWDESC* element, std::int64_t segment, kxw::DC* dc, const double view[5],
                             const QPoint&, std::uint32_t colour, const QRegion* clip)
{
    if (!element || element->nType != kDrawPolyline || segment < 0 || !dc || !dc->GetPainter()) return;
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(element, vertices, 1);
    const auto n = std::int64_t(vertices.size());
    // ArrowSegment relies on this minimum of two vertices.
    if (n < 2) return;
    // A segment equal to n is valid and means the stretch beyond the last vertex. The check
    // follows the vertex count, so a polyline that is too short returns quietly instead of
    // throwing.
    if (segment > n) throw std::out_of_range("arrow segment beyond the polyline");
    // Plan units per pixel, which keeps the arrow the same size on screen at any zoom: with a
    // scale of 2, the 22 pixels of stretch become 11 units.
    const double pixel = 1.0 / std::abs(view[2]);
    KxPoint a;
    KxPoint b;
    if (!kxdrawdialogdraw::ArrowSegment(vertices, segment, kxdrawdialogdraw::kArrowStretch * pixel, &a, &b)) return;
    const double length = a.DistTo(b);
    // This also catches segments of zero length before the division by length.
    if (length < kxdrawdialogdraw::kArrowMinLength * pixel) return;
    const KxPoint along = (b - a) * (1.0 / length);
    const KxPoint across(-along.y, along.x);
    const KxPoint middle = (a + b) * 0.5;
    // The head is centred on the middle of the segment. With direction (1,0), middle (0,0) and one
    // unit per pixel, the tip is (7.5,0) and the base corners are (-7.5,4.5) and (-7.5,-4.5).
    const KxPoint back = middle - along * (kxdrawdialogdraw::kArrowHalfLength * pixel);
    const KxPoint side = across * (kxdrawdialogdraw::kArrowHalfWidth * pixel);
    QPolygon triangle;
    triangle << GetDrawPoint(middle + along * (kxdrawdialogdraw::kArrowHalfLength * pixel), view)
             << GetDrawPoint(back + side, view) << GetDrawPoint(back - side, view);
    QPainter* painter = dc->GetPainter();
    painter->save();
    // Intersecting keeps a clip the painter already has; restore() removes the addition.
    if (clip) painter->setClipRegion(*clip, Qt::IntersectClip);
    const QColor fill = kxw::ColorFromRef(colour);
    painter->setPen(QPen(fill, 1));
    painter->setBrush(fill);
    painter->drawPolygon(triangle);
    painter->restore();
}

void KxDrawDialog::DrawAnchorPoint(const tagDRAWDESC* element, kxw::DC* dc, const double view[5], std::uint32_t colour)
{
    if (!element) return;
    // Only these types are marked, by the point held in the first two values of their data.
    if (element->nType != kDrawSymbol && element->nType != kDrawText && element->nType != kDrawImage) return;
    double* data = nullptr;
    // The call hands out writable pointers and so needs a non-const element; the values are only
    // read here.
    KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(element), &data);
    if (data) DrawAnchorPoint(dc, data[0], data[1], view, colour);
}

void KxDrawDialog::DrawAnchorPoint(kxw::DC* dc, double x, double y, const double view[5], std::uint32_t)
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (!painter) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    KxDrawData* data = GetData();
    // The ring takes the drawing's snap colour, else the layers' selection colour, else black; the
    // colour passed by the caller is not used. Filling with the background colour makes the marker
    // look hollow.
    const std::uint32_t ring = data ? data->GetSnapColor() : layers ? layers->GetSelColor() : 0;
    const std::uint32_t fill = layers ? layers->GetBkColor() : 0xFFFFFF;
    const QPoint point = GetDrawPoint(x, y, view);
    const int r = kxdrawdialogdraw::kAnchorRadius;
    painter->save();
    painter->setPen(QPen(kxw::ColorFromRef(ring), 1));
    painter->setBrush(kxw::ColorFromRef(fill));
    painter->drawEllipse(QRect(point.x() - r, point.y() - r, 2 * r, 2 * r));
    painter->restore();
}

// ---- Attribute display ------------------------------------------------------------------------------------------

void KxDrawDialog::PaintAttributes(kxw::DC* dc, const QRect& r)
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (!painter) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const std::uint32_t background = layers ? layers->GetBkColor() : 0xFFFFFF;
    // An own colour in the pen goes before the layer's; the mask strips the flag and weight bits
    // above the RGB value.
    const std::uint32_t colour = KxLayer::HasRgbColor(m_nPen) ? (m_nPen & 0xFFFFFF) : GetLayerColor();
    painter->save();
    painter->setClipRect(r);
    painter->fillRect(r, kxw::ColorFromRef(background));
    QColor text;
    if (m_bContrast) {
        text = kxw::ColorFromRef(layers ? layers->GetContrast(colour) : colour);
    } else {
        painter->fillRect(r.adjusted(5, 3, -5, -3), kxw::ColorFromRef(colour));
        // The channel sum runs from 0 to 765 and is split at its middle: pure red (255) gets white
        // text, red plus green (510) gets black.
        const int sum = int(colour & 0xFF) + int((colour >> 8) & 0xFF) + int((colour >> 16) & 0xFF);
        text = sum < 383 ? QColor(Qt::white) : QColor(Qt::black);
    }
    // The distances are points, 1/72 inch, turned into pixels; adding 36 rounds to the nearest. At
    // 96 dpi, 2, 3, 5 and 8 points become 3, 4, 7 and 11 pixels.
    const int res = KxDrawCore::ScreenDpi(2);
    const int d2 = (2 * res + 36) / 72;
    const int d3 = (3 * res + 36) / 72;
    const int d5 = (5 * res + 36) / 72;
    const int d8 = (8 * res + 36) / 72;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 for its true edge.
    int textBottom = r.bottom() + 1 - d3;
    // Only a dialog with a style button shows a line sample; the text then moves up to make room
    // for it.
    if (GetDlgItem(int(kStyleButton))) {
        PaintLineSample(dc, QPoint(r.left() + d2, textBottom), QPoint(r.right() + 1 - d2, textBottom), text);
        textBottom -= d3;
    }
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPixelSize(std::max(1, d8));
    painter->setFont(font);
    painter->setPen(text);
    // The text stands on its bottom line.
    painter->drawText(QPoint(r.left() + d5, textBottom - QFontMetrics(font).descent()), GetAttributeText());
    painter->restore();
}

void KxDrawDialog::PaintLineSample(kxw::DC* dc, const QPoint& from, const QPoint& to, const QColor& colour) const
{
    // The dialog's own line type goes before that of the layer; without either, nothing is drawn.
    KxLineType* lineType = m_pLineType ? m_pLineType : GetLayerStyle();
    KxLineTypes* lineTypes = KxCoreServices::Get().GetLineTypes();
    if (!lineType || !lineTypes) return;
    const QPoint sample[2] = {from, to};
    // The line type draws through the table's device context, so the pen is selected there and the
    // caller's pen is put back at the end.
    const QPen oldPen = dc->SelectPen(QPen(colour, 1));
    lineTypes->SetDC(dc);
    lineType->Draw(sample, 2, QPoint(), 1.0, nullptr, 1);
    // The table is shared: it lets go of the caller's device context.
    lineTypes->SetDC(nullptr);
    dc->SelectPen(oldPen);
}

// ---- Device-context colour --------------------------------------------------------------------------------------

int KxDrawDialog::SetDcColor(kxw::DC* dc, std::uint32_t colour)
{
    // Undoing an earlier call first keeps the saved tools the caller's own; otherwise a second
    // call would save the first call's colour as the original. The device context is not
    // remembered, so both calls must get the same one.
    RestoreDcColor(dc);
    QPen pen;
    KxDrawBase::CreatePen(&pen, colour, 0, 1);
    m_oldPen = dc->SelectPen(pen);
    m_oldBrush = dc->SelectBrush(QBrush(kxw::ColorFromRef(colour)));
    m_oldText = dc->SetTextColor(kxw::ColorFromRef(colour));
    m_bDcColor = 1;
    return 1;
}

int KxDrawDialog::RestoreDcColor(kxw::DC* dc)
{
    // Without a preceding SetDcColor there is nothing to put back; the flag also makes a second
    // restore harmless.
    if (!m_bDcColor) return 0;
    dc->SelectPen(m_oldPen);
    dc->SelectBrush(m_oldBrush);
    dc->SetTextColor(m_oldText);
    m_bDcColor = 0;
    return 1;
}

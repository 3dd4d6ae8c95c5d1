// KxProfInterDialog: the work sheet with the start and the end line, the preview of the interpolation lines and the
// intermediate cross sections, and the clicks on the sheet.

#include "profile/ui/KxProfInterDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocViews.h"
#include "engine/ui/KxRightView.h"
#include "engine/ui/KxSheetView.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfileNewPlans.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QGuiApplication>
#include <QPen>
#include <QScreen>

#include <cmath>

namespace kxprofinterdialogsheet
{
/// A click meets a line point closer than this (m).
constexpr double kPointTolerance = 0.001;
/// A click meets an interpolation line within this many pixels.
constexpr double kHitPixels = 3.0;
constexpr int kTextAlignLeftOfFirst = 23;
constexpr int kTextAlignAboveAxis = 12;
constexpr double kTextHeight = 0.5;
constexpr int kAxisLineStyle = 6;
constexpr unsigned kLeftButtonDown = 1;

// The point is projected onto the line through a and b, and the projection is then held between
// the two ends. Example: a = (0, 0), b = (10, 0) and p = (13, 4) give t = 130 / 100 = 1.3, held at
// 1; the foot is b and the distance hypot(3, 4) = 5. Without the clamp a click far beyond the end
// of a line would still meet it.
double SegmentDistance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    // This is the square of the length: dividing the dot product by it gives t directly as a
    // fraction of the segment. If a and b fall together it is 0; t then stays 0 and the distance
    // is the one to a, without a division by zero.
    const double length = ab.x() * ab.x() + ab.y() * ab.y();
    double t = length > 0.0 ? ((p.x() - a.x()) * ab.x() + (p.y() - a.y()) * ab.y()) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF foot = a + ab * t;
    return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

/// The count of a mask ("L3", "2A", "A1", "E2"; "A" alone counts 0).
int MaskCount(const QString& mask)
{
    QString digits;
    for (QChar c : mask)
        if (c.isDigit()) digits += c;
    // The digits are joined wherever they stand in the mask, so "2A" gives 2 and "A12" gives 12.
    return digits.isEmpty() ? 0 : digits.toInt();
}

/// The mask that counts the fewest points (the first of equal ones); empty for none.
QString ShortestMask(std::initializer_list<QString> masks)
{
    QString best;
    for (const QString& mask : masks)
        if (!mask.isEmpty() && (best.isEmpty() || MaskCount(mask) < MaskCount(best))) best = mask;
    // Example: "L3", "R2", "A2" give "R2": 2 is less than 3, but the second 2 is not less than the
    // first. A mask without digits counts 0 and so wins over the numbered ones.
    return best;
}

// Twice the height of an 8 point font in pixels. It is rounded before it is doubled: at 96 dpi 8 *
// 96 / 72 = 10.67 becomes 11 and the result 22. Without a screen 96 dpi are assumed.
int FontPixels()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return 2 * static_cast<int>(std::lround(8.0 * dpi / 72.0));
}
} // namespace kxprofinterdialogsheet

// ---- Work sheet ---------------------------------------------------------------------------------------------------

KxPoint KxProfInterDialog::ToPlan(double distance, double height, double raise) const
{
    // The raise is added after the transformation, so it is a length on the sheet and not a height
    // of the profile. That lets the end line stand above the start line while both keep the same
    // matrix.
    double x = 0.0;
    double y = 0.0;
    KxDrawBase::UtmToPlan(m_workParams, distance, height, &x, &y);
    return KxPoint(x, y + raise);
}

// Undoes ToPlan for the same raise: first the raise is taken off, then the 2 x 2 matrix p[2] to
// p[5] is inverted through its determinant. Example: p = {100, 50, 10, 0, 0, 20} has det 200; the
// sheet point (30, 40) gives 100 + 20 * 30 / 200 = 103 and 50 + 10 * 40 / 200 = 52. A matrix with
// determinant 0 gives a default point.
KxPoint KxProfInterDialog::ToProfile(double x, double y, double lower) const
{
    // The inverse of the work sheet's transformation (the start sheet's matrix).
    const double* p = m_workParams;
    const double det = p[2] * p[5] - p[3] * p[4];
    if (det == 0.0) return KxPoint();
    const double px = x;
    const double py = y - lower;
    return KxPoint(p[0] + (p[5] * px - p[3] * py) / det, p[1] + (-p[4] * px + p[2] * py) / det);
}

// Creates the sheet with the matrix of the start sheet but an origin fitted to the start profile.
// m_pWorkSheet is set last, so a false return leaves it as it was. The sheet is still empty
// afterwards; BuildWorkSheet fills it.
bool KxProfInterDialog::StartWorkSheet()
{
    if (!m_pDoc || !m_pStartSheet || !m_pStartProfile) return false;
    KxRect box;
    if (!m_pStartProfile->GetMinMaxValues(box)) box = KxRect(0.0, 0.0, 0.0, 0.0);
    const double w = box.Width();
    const double h = box.Height();
    const double hz = m_pStartSheet->GetHzScale();
    const double vt = m_pStartSheet->GetVtScale();
    if (hz <= 0.0 || vt <= 0.0) return false;
    m_dVtScale = vt;
    double params[8] = {};
    m_pStartSheet->GetTransParams(params);
    // The origin lies 5 % of the width and 4 sheet units left of the profile; dividing by hz * 100
    // turns those units back into profile distance. With hz = 0.01 and w = 20 this is left - 1 -
    // 4, and params[6] becomes 0.01 * 1.1 * 20 * 100 + 4 = 26.
    params[0] = box.left - 0.05 * w - 4.0 / hz / 100.0;
    params[1] = box.bottom - 0.05 * h;
    params[6] = hz * 1.1 * w * 100.0 + 4.0;
    params[7] = vt * 3.0 * h * 100.0;
    // ToPlan and ToProfile work from this copy and do not ask the sheet. It must hold the values
    // the sheet is started with, or the preview and the clicks no longer fit the drawn lines.
    std::copy(params, params + 6, m_workParams);
    KxDrawSheet* sheet =
        m_pDoc->StartSheet(params, 0, kSheetCrossSection, kxw::LoadString(kSheetNameText), -1);
    if (!sheet) return false;
    // This symbol does not stay: DeleteContents below takes it out again once the sheet has been
    // ended and found in the document.
    sheet->AddSymbol(1, 0.0, 0.0, 0.2, 0.0);
    m_pDoc->EndSheet();
    const int index = m_pDoc->GetSheetIndex(sheet);
    if (index < 0) return false;
    sheet->DeleteContents(1);
    m_pDoc->SetSheet(index);
    m_pWorkSheet = sheet;
    return true;
}

// Draws the points of the chosen line as one line, sets a symbol on each and writes the station
// beside it. The points are collected first, because the text needs one of them and a profile
// without this line must leave nothing on the sheet.
void KxProfInterDialog::DrawLine(KxDrawSheet& sheet, KxProfile& profile, double offset)
{
    using namespace kxprofinterdialogsheet;
    sheet.SetLineStyle(1, 1.0);
    const std::int64_t count = profile.GetPointCount();
    std::vector<KxPoint> points;
    KxPoint leftmost;
    for (std::int64_t i = 0; i < count; ++i) {
        KxPoint point;
        if (!profile.IsProfileLinePoint(i, m_iLineNo, m_iLineSub, &point, nullptr)) continue;
        points.push_back(ToPlan(point.x, point.y, offset));
        // The leftmost point is kept in profile coordinates, unlike the collected points, and is
        // therefore transformed separately below. Of points at the same distance the first one
        // stays.
        if (!leftmost.Valid() || point.x < leftmost.x) leftmost = point;
    }
    if (points.empty()) return;
    for (std::size_t k = 0; k < points.size(); ++k) sheet.AddToLine(points[k].x, points[k].y, k == 0 ? 0 : 1);
    sheet.Close();
    for (const KxPoint& point : points) sheet.AddSymbol(-1, point.x, point.y, 0.2, 0.0);
    // The station beside the first point (for an Elling line its leftmost one).
    const KxPoint at = m_iLineNo < 0 ? ToPlan(leftmost.x, leftmost.y, offset) : points.front();
    sheet.SetTextAlign(kTextAlignLeftOfFirst);
    sheet.AddText(at.x - 1.0, at.y, kTextHeight, KxProfileNewPlans::FormatStation(profile.GetStation(), 3));
}

// Clears the sheet and draws it anew, so it can be called again for another end profile. It also
// sets m_dEndOffset, on which Draw, HitInterpolationLine and CatchCoords rely to find the end
// line.
void KxProfInterDialog::BuildWorkSheet()
{
    using namespace kxprofinterdialogsheet;
    KxDrawSheet* sheet = m_pWorkSheet;
    if (!sheet || !m_pEndProfile) return;
    sheet->DeleteContents(1);
    sheet->SetLayer(KxLayer::GetDefaultName(0), 0);
    KxRect start;
    KxRect end;
    m_pStartProfile->GetMinMaxValues(start);
    m_pEndProfile->GetMinMaxValues(end);
    // Raises the end line so that its lowest point lies 1 sheet unit above the highest point of
    // the start line. Example: start top 105, end bottom 98 and scale 0.01 give 7 * 0.01 * 100 + 1
    // = 8. It has to be known before the end line and the axis are drawn.
    m_dEndOffset = (start.top - end.bottom) * m_dVtScale * 100.0 + 1.0;
    DrawLine(*sheet, *m_pStartProfile, 0.0);
    DrawLine(*sheet, *m_pEndProfile, m_dEndOffset);
    sheet->SetLineStyle(kAxisLineStyle, 1.0);
    // The axis stands at distance 0 and reaches 1 unit below the start line and 1 unit above the
    // raised end line; the margins go in through the raise.
    const KxPoint bottom = ToPlan(0.0, start.bottom, -1.0);
    const KxPoint top = ToPlan(0.0, end.top, m_dEndOffset + 1.0);
    sheet->AddToLine(bottom.x, bottom.y, 0);
    sheet->AddToLine(top.x, top.y, 1);
    sheet->Close();
    sheet->SetTextAlign(kTextAlignAboveAxis);
    sheet->AddText(top.x, top.y + 0.5, kTextHeight, m_pStartProfile->GetAxisName());
    sheet->Close();
    UpdateViews();
}

void KxProfInterDialog::UpdateViews()
{
    if (m_pDoc) m_pDoc->UpdateAllViews(nullptr, KxDrawDoc::kHintRedraw);
}

void KxProfInterDialog::DeleteWorkSheet()
{
    if (!m_pDoc || !m_pWorkSheet) return;
    const int index = m_pDoc->GetSheetIndex(m_pWorkSheet);
    // Cleared before the deletion: Draw returns early without a work sheet, and a second call of
    // this method does nothing.
    m_pWorkSheet = nullptr;
    if (index < 0) return;
    // The base gives its sheet's lock back and restores the drawing's settings after this: its sheet must be one
    // that outlives the work sheet.
    SetSheet(m_pDoc->GetSheetIndex(m_pStartSheet) >= 0 ? m_pStartSheet : nullptr);
    KxIntArray indices;
    indices.Add(index);
    if (KxSheetView* list = KxDrawDocViews::SheetView(*m_pDoc)) list->DeleteSheets(indices);
    else m_pDoc->DeleteSheets(indices);
    const int count = m_pDoc->GetSheetCount();
    // The sheet that has moved up into the freed index becomes the current one. If the work sheet
    // was the last, the start sheet is taken. Example: of 5 sheets number 2 goes, 4 remain and
    // index 2 is valid; if number 4 goes, index 4 is not.
    const int current = index < count ? index : m_pDoc->GetSheetIndex(m_pStartSheet);
    if (current >= 0) m_pDoc->SetSheetIndex(current, 1, nullptr, 0);
    UpdateViews();
}

// ---- Preview ------------------------------------------------------------------------------------------------------

void KxProfInterDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    using namespace kxprofinterdialogsheet;
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (!dc || !m_pEndProfile || !m_pList || !m_pWorkSheet) return;
    KxLayers* layers = m_pWorkSheet->GetLayers();
    const std::uint32_t selected = layers ? layers->GetSelColor() : colour;
    // Pen, font, alignment, background mode and text colour are put back at the end of the method.
    // A return added between here and there would leave the device context changed for whoever
    // draws next.
    const QPen previous = dc->GetPen();
    std::vector<int> rows;
    // rows[k] is the list row of lines[k]. The two indices need not agree, so the selection is
    // compared with rows[k] and not with k.
    const std::vector<KxProfInterpolation::Line> lines = CompleteLines(&rows);
    const int current = m_pList->GetCurSel();
    // In height reference 1 the lines hold heights above the gradient, which is added back for
    // drawing. CatchCoords takes the same value off when it fills the edits.
    const double startGradient = m_nElevRef == 1 ? m_dStartGradient : 0.0;
    const double endGradient = m_nElevRef == 1 ? m_dEndGradient : 0.0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        QPen pen;
        KxDrawBase::CreatePen(&pen, rows[k] == current ? selected : colour, 2, 1);
        dc->SelectPen(pen);
        dc->MoveTo(GetDrawPoint(ToPlan(lines[k].dist1, lines[k].height1 + startGradient, 0.0), view) - origin);
        dc->LineTo(GetDrawPoint(ToPlan(lines[k].dist2, lines[k].height2 + endGradient, m_dEndOffset), view) - origin);
    }
    QPen solid;
    KxDrawBase::CreatePen(&solid, selected, 0, 1);
    dc->SelectPen(solid);
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Medium);
    font.setPixelSize(FontPixels());
    const QFont previousFont = dc->SelectFont(font);
    const unsigned previousAlign = dc->SetTextAlign(kxw::TA_RIGHT | kxw::TA_BASELINE);
    const int previousMode = dc->SetBkMode(kxw::TRANSPARENT);
    const QColor previousText = dc->SetTextColor(kxw::ColorFromRef(selected));
    const double span = m_pEndProfile->GetStation() - m_pStartProfile->GetStation();
    for (const std::unique_ptr<KxProfile>& profile : Work().Calc(lines, m_stations)) {
        // The section is raised in proportion to its station, between 0 at the start and
        // m_dEndOffset at the end. Stations 100 and 200, a section at 125 and an offset of 8 give
        // 25 / 100 * 8 = 2. Equal end stations would divide by zero and give 0 instead.
        const double raise = span != 0.0 ? (profile->GetStation() - m_pStartProfile->GetStation()) / span * m_dEndOffset
                                         : 0.0;
        QPolygon polygon;
        KxPoint leftmost;
        for (std::int64_t i = 0; i < profile->GetPointCount(); ++i) {
            KxPoint point;
            if (!profile->IsProfileLinePoint(i, m_iLineNo, m_iLineSub, &point, nullptr)) continue;
            polygon << GetDrawPoint(ToPlan(point.x, point.y, raise), view) - origin;
            if (!leftmost.Valid() || point.x < leftmost.x) leftmost = point;
        }
        if (polygon.isEmpty()) continue;
        // The last point goes in twice, so a line of a single point still hands two points to
        // Polyline.
        polygon << polygon.back();
        dc->Polyline(polygon);
        const KxPoint first = m_iLineNo < 0 ? leftmost : profile->GetPoint(0, nullptr);
        const KxPoint at = ToPlan(first.x, first.y, raise);
        // The gap of 1 is taken in sheet units before the conversion to pixels, so it grows and
        // shrinks with the view like the one in DrawLine. With TA_RIGHT the text ends at this
        // place.
        const QPoint device = GetDrawPoint(at.x - 1.0, at.y, view) - origin;
        dc->ExtTextOut(device.x(), device.y(), 0, QRect(),
                       KxProfileNewPlans::FormatStation(profile->GetStation(), 3));
    }
    dc->SetTextColor(previousText);
    dc->SetBkMode(previousMode);
    dc->SetTextAlign(previousAlign);
    dc->SelectFont(previousFont);
    dc->SelectPen(previous);
}

// ---- Clicks -------------------------------------------------------------------------------------------------------

std::int64_t KxProfInterDialog::FindLinePoint(KxProfile* profile, double distance, double height) const
{
    if (!profile) return -1;
    for (std::int64_t i = 0; i < profile->GetPointCount(); ++i) {
        KxPoint point;
        std::int64_t index = -1;
        if (!profile->IsProfileLinePoint(i, m_iLineNo, m_iLineSub, &point, &index)) continue;
        // The index returned is the one IsProfileLinePoint reports, not the loop counter; callers
        // hand it to GetPoint and GetPointMasks. The first point within the tolerance wins.
        if (std::hypot(point.x - distance, point.y - height) < kxprofinterdialogsheet::kPointTolerance) return index;
    }
    return -1;
}

// Returns the list row of the first line within reach of the click, not of the nearest one, or -1.
// The distance is measured in pixels, so the reach on the screen is the same at every zoom.
int KxProfInterDialog::HitInterpolationLine(double x, double y)
{
    using namespace kxprofinterdialogsheet;
    double view[5] = {};
    QPoint origin;
    if (!GetTransformation(view, origin, nullptr)) return -1;
    // The lines as drawn: their heights with the gradient heights in height reference 1.
    const double startGradient = m_nElevRef == 1 ? m_dStartGradient : 0.0;
    const double endGradient = m_nElevRef == 1 ? m_dEndGradient : 0.0;
    // Draw subtracts the origin, this method does not. Click and lines both leave it out, so their
    // distance is unaffected.
    const QPointF click = GetDrawPoint(x, y, view);
    std::vector<int> rows;
    const std::vector<KxProfInterpolation::Line> lines = CompleteLines(&rows);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const QPointF a = GetDrawPoint(ToPlan(lines[k].dist1, lines[k].height1 + startGradient, 0.0), view);
        const QPointF b = GetDrawPoint(ToPlan(lines[k].dist2, lines[k].height2 + endGradient, m_dEndOffset), view);
        if (SegmentDistance(click, a, b) <= kHitPixels) return rows[k];
    }
    return -1;
}

void KxProfInterDialog::CatchCoords(double x, double y, double, int flags, const QString*, double, tagDRAWDESC*)
{
    using namespace kxprofinterdialogsheet;
    if (!m_bReady || flags != static_cast<int>(kLeftButtonDown) || !m_pEndProfile) return;
    // The same click is turned back twice, once for each height at which a line is drawn. The
    // start line is asked first; the end line is searched only if no start point was met.
    const KxPoint onStart = ToProfile(x, y, 0.0);
    const KxPoint onEnd = ToProfile(x, y, m_dEndOffset);
    const std::int64_t startPoint = FindLinePoint(m_pStartProfile, onStart.x, onStart.y);
    const std::int64_t endPoint = startPoint < 0 ? FindLinePoint(m_pEndProfile, onEnd.x, onEnd.y) : -1;
    if (m_nMode == 1) {
        KxProfile* profile = startPoint >= 0 ? m_pStartProfile : endPoint >= 0 ? m_pEndProfile : nullptr;
        if (profile) {
            QString left, right, axis, first, last;
            const std::int64_t index = startPoint >= 0 ? startPoint : endPoint;
            profile->GetPointMasks(index, &left, &right, &axis, &first, &last);
            m_pMaskProfile = profile;
            // The click may be described by several masks; the one with the smallest count goes
            // into the combo. Elling lines are counted from their first and last point, the others
            // from left, right and axis.
            const QString mask = m_iLineNo < 0 ? ShortestMask({first, last}) : ShortestMask({left, right, axis});
            if (!mask.isEmpty()) {
                m_strPickMask.clear();
                FillMaskCombo(&mask, m_pMaskProfile);
            }
        }
        // Mode 1 ends here for hits and misses alike: the edits, the list selection and the beep
        // belong to the other modes.
        InitDraw(0);
        return;
    }
    if (startPoint >= 0) {
        const PTPROF& point = m_pStartProfile->GetPoint(startPoint);
        SetEditsQuietly(kDist1Edit, kHeight1Edit, point.offset,
                        point.elevation - (m_nElevRef == 1 ? m_dStartGradient : 0.0));
    } else if (endPoint >= 0) {
        const PTPROF& point = m_pEndProfile->GetPoint(endPoint);
        SetEditsQuietly(kDist2Edit, kHeight2Edit, point.offset,
                        point.elevation - (m_nElevRef == 1 ? m_dEndGradient : 0.0));
    } else {
        // Points take precedence over interpolation lines. A line that is met is only selected in
        // its row, without new values in the edits; a click that meets nothing beeps.
        const int row = HitInterpolationLine(x, y);
        if (row < 0) {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
            return;
        }
        SelectRow(row);
        return;
    }
    // Reached only after a point was written into the edits. The focus ends on the add button
    // before OnPointEdited takes up the new values.
    GotoCtrl(IDOK);
    GotoCtrl(kAddButton);
    OnPointEdited();
}

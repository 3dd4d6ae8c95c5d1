// KxPolyDialog: what the project view hands the dialog - clicked points, drags that bend a segment into an arc,
// mouse moves for the rubber band, paints of the preview - and the circle through three points.
//
// The rubber band is kept as state in plan metres and painted with the preview: the view asks for a repaint of
// the task's drawing on each move, which replaces the band drawn before.

#include "api/ui/KxPolyDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "polytasks/KxPolyRowText.h"
#include "polytasks/ui/KxAutoLineDialog.h"
#include "polytasks/ui/KxLineSelDialog.h"
#include "polytasks/ui/KxPolyEnterCoordsDlg.h"
#include "polytasks/ui/KxPolyEntryDialog.h"

#include <QCursor>
#include <QPen>
#include <QPolygon>
#include <QWidget>
#include <cmath>
#include <numbers>

namespace kxpolydialogclicks
{
// Module name given to QueryBox together with the string ids below.
const QString kModule = QStringLiteral("PolyDlg");
// Not a string of this table: it is passed to QueryBox as a separate argument ahead of the text
// id.
constexpr unsigned kRedWarning = 1090;
// String ids from 11504 to 11508. The tool bar commands reuse some of these numbers for other
// things, so an id alone does not tell whether a text or a command is meant.
constexpr unsigned kNeedsThreePoints = 11504;
constexpr unsigned kCentreOutside = 11505;
constexpr unsigned kTwoPointsBefore = 11506;
constexpr unsigned kOneRadiusBefore = 11507;
constexpr unsigned kTwoRadiiBefore = 11508;
// Pixels. DrawMarkers turns it into a square of 2 * 5 + 1 = 11 pixels, which keeps a true middle
// pixel on the point.
constexpr int kMarkerRadius = 5;
// Number of chords in a painted arc whatever its sweep; a nearly full turn gets about 7.5 degrees
// per chord.
constexpr int kArcSteps = 48;
} // namespace kxpolydialogclicks

KXW_REGISTER_RESOURCES(KxPolyDialogClicks)
{
    using namespace kxpolydialogclicks;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kNeedsThreePoints),
                QString::fromUtf8("Ein Kreis benötigt drei Punkte, die nicht auf einer Geraden liegen dürfen."));
    r.AddString(module, int(kCentreOutside),
                QString::fromUtf8("Der Mittelpunkt des Kreises liegt außerhalb des Dreiecks. Daher kann der Kreis nicht "
                                  "als Linie (nur als Achse) definiert werden."));
    r.AddString(module, int(kTwoPointsBefore), QString::fromUtf8("Vor dem markierten Punkt müssen zwei Punkte liegen."));
    // The parts after the bars are the button captions. CanCircle goes on only when QueryBox
    // answers 1, so the order of the captions matters.
    r.AddString(module, int(kOneRadiusBefore),
                QString::fromUtf8("Vor dem markierten Punkt liegt ein Punkt mit Radius.\nSoll dieser Radius neu "
                                  "berechnet werden?|&Ja|&Nein"));
    r.AddString(module, int(kTwoRadiiBefore),
                QString::fromUtf8("Vor dem markierten Punkt liegen zwei Punkte mit Radius\nSollen beide Radien neu "
                                  "berechnet werden?|&Ja|&Nein"));
}

// ---- Forwarding to the sub-dialogs ----------------------------------------------------------------------------

int KxPolyDialog::CatchLine(std::int64_t index)
{
    return m_pLineSelDialog ? m_pLineSelDialog->CatchLine(index) : 0;
}

// The open sub-dialog decides what the view should catch, and the dialog's own wish counts only
// when none is open. The commands that open sub-dialogs refuse while another is open, so the order
// of the tests does not decide anything.
unsigned KxPolyDialog::Wanted()
{
    if (m_pLineSelDialog) return m_pLineSelDialog->Wanted();
    if (m_pCoordsDialog) return m_pCoordsDialog->Wanted();
    if (m_pAutoLineDialog) return m_pAutoLineDialog->Wanted();
    if (m_pPointEntryDialog) return m_pPointEntryDialog->Wanted();
    return m_nWanted;
}

int KxPolyDialog::AcceptPointSnap()
{
    return m_pCoordsDialog ? m_pCoordsDialog->AcceptPointSnap() : KxTaskDialog::AcceptPointSnap();
}

// Returns 1 when a sub-dialog is open and has consumed the point, with its answer in *result;
// returns 0 and leaves *result alone when the point belongs to this dialog.
int KxPolyDialog::ForwardCatchPoint(std::int64_t index, int* result)
{
    // While OnTakeCoords inserts a new point itself, m_bTakingPoint is set and a point reported
    // for the coordinates dialog is swallowed with 0 instead of being used as input a second time.
    if (m_pLineSelDialog) *result = m_pLineSelDialog->CatchPoint(index);
    else if (m_pCoordsDialog) *result = m_bTakingPoint ? 0 : m_pCoordsDialog->CatchPoint(index);
    else if (m_pAutoLineDialog) *result = m_pAutoLineDialog->CatchPoint(index);
    else if (m_pPointEntryDialog) *result = m_pPointEntryDialog->CatchPoint(index);
    else return 0;
    return 1;
}

// ---- Clicked points -----------------------------------------------------------------------------------------

int KxPolyDialog::CatchPoint(std::int64_t index)
{
    // Besides real clicks, OnEndLine and OnCircle come through here with the first point of the
    // list to close the line.
    int result = 0;
    if (ForwardCatchPoint(index, &result)) return result;
    return OwnCatchPoint(index);
}

// Computes the arc that leaves row - 1 in the direction in which the segment from row - 2 arrives
// there, and ends at the point. The outputs are optional, and radius and type are written on
// success only. The result belongs in row - 1, since a row holds the arc of the segment from
// itself to the next row.
int KxPolyDialog::TangentArcTo(std::int64_t point, int row, QString* radius, QString* type, KxPoint* centre)
{
    // Two rows must lie before the target: without a preceding segment there is no direction to be
    // tangential to.
    if (!m_bArcsEnabled || row < 2) return 0;
    const std::int64_t start = GetPtIndex(row - 2, 0), tangentPoint = GetPtIndex(row - 1, 0);
    if (start < 0 || tangentPoint < 0) return 0;
    KxPolyArcs::Arc arc;
    if (!KxPolyArcs::TangentialArc(PlanOf(start), RowArc(row - 2), PlanOf(tangentPoint), PlanOf(point), &arc, centre))
        return 0;
    // Only the displayed radius is reduced; the arc type and the centre stay those of the plan
    // geometry.
    double shown = arc.radius;
    if (m_bReduction) shown = ReduceDist(tangentPoint, point, shown, 0);
    if (radius) *radius = KxPolyRowText::FormatTangentRadius(shown);
    if (type) *type = KxPolyRowText::TypeText(arc.longArc);
    return 1;
}

// Takes a point into the list at the selected row, either inserted before that row or, in replace
// mode, in its place. Returns 1 only when the list was changed, which OnEndLine relies on before
// it accepts the dialog.
int KxPolyDialog::OwnCatchPoint(std::int64_t index)
{
    if (!m_pPointList || !(m_nWanted & kWantPoint)) return 0;
    // In lock mode a click never edits the list; it only selects the row that already holds the
    // point.
    if (m_bLockMode) {
        if (const int row = RowOfPoint(index); row >= 0) SelectRow(row);
        return 0;
    }
    const int selected = SelectedRow();
    const int previousRow = selected - 1;
    QString radius, type;
    // Must be worked out before the list is touched, because it reads the rows in front of the
    // selected one.
    const int tangent = m_bTangentArcMode ? TangentArcTo(index, selected, &radius, &type, nullptr) : 0;
    // Prevents a segment of length zero. After a point is inserted at row 4 the selection moves to
    // row 5, so a second click on the same point finds it in row 4 and ends here.
    if (previousRow >= 0 && GetPtIndex(previousRow, 0) == index) return 0;
    const int radiusColumn = KxPolyRowText::RadiusColumn(m_nColumnCount);
    // The selected row already holds this point. The click then counts only if tangent mode yields
    // an arc whose radius or type differs, as text, from what the previous row shows.
    if (selected != EntryRow() && GetPtIndex(selected, 0) == index) {
        const bool sameArc = previousRow < 0 || (Cell(previousRow, radiusColumn) == radius &&
                                                 Cell(previousRow, KxPolyRowText::TypeColumn(m_nColumnCount)) == type);
        if (!tangent || sameArc) return 0;
    }
    const QString text = GetListLineFromPoint(index, selected);
    if (m_bReplaceMode) {
        // A closed line holds the same point in its first and its closing row. Replacing one of
        // them must replace the other too, or the line would come open.
        int closing = -1;
        const int closed = IsClosedLine(&closing);
        std::vector<int> replaced{selected};
        if (closed && selected == 0) replaced.push_back(closing);
        else if (closed && selected == closing) replaced.push_back(0);
        const QStringList cells = text.split(Separator());
        for (const int row : replaced) {
            // Bounded by both counts, so neither a short text nor a list with fewer columns is
            // overrun.
            for (int column = 0; column < cells.size() && column < m_pPointList->GetColumnCount(); ++column)
                SetCell(row, column, cells[column]);
            // Keys are point index + 1, so that key 0 can stand for a row without a point;
            // OnListChanged subtracts the 1 again.
            m_pPointList->SetKey(row, std::uint64_t(index + 1));
            // Both segments that meet at the replaced point change their chord, so the arc of this
            // row and that of the row before no longer fit.
            ClearArc(row);
            if (row > 0) ClearArc(row - 1);
        }
    } else {
        // The row selected so far moves down by one, and the new point takes its number.
        InsertRow(selected, text, index);
        SelectRow(selected);
    }
    if (previousRow >= 0) {
        // The segment from the previous row now ends at another point. Its old arc goes first, and
        // a tangent arc is entered only if one was found above.
        ClearArc(previousRow);
        if (tangent) SetArc(previousRow, radius, type);
    }
    RefreshButtons();
    ListChanged();
    // The line has to be rebuilt from the list before the repaint, since Draw paints m_pLine and
    // not the rows.
    if (ListToLine(0)) UpdatePreview();
    // Moves on behind the new point, so that clicks in a row keep their order. In replace mode the
    // selection stays on the replaced row.
    if (!m_bReplaceMode) SelectRow(selected + 1);
    RefreshTangentButton();
    return 1;
}

// ---- Drags and moves ------------------------------------------------------------------------------------------

int KxPolyDialog::CanDragArc(double x, double y, double tolerance, std::int64_t segment[2])
{
    // Tells whether a press at this place may bend a segment, and which one. The two vertices are
    // written on success only, so callers preset them with -1.
    if (!m_bArcsEnabled || !m_pLine || m_bReplaceMode || m_pCoordsDialog || !m_pBase) return 0;
    // A point within the tolerance has priority: the press is then meant for the point and not for
    // the segment beside it.
    if (m_pBase->GetNearestPoint(x, y, tolerance) >= 0) return 0;
    double result[KxCoorLine::kOffsetResultSize] = {};
    std::int64_t vertices[2] = {-1, -1};
    if (m_pLine->OffsetPoint(x, y, result, vertices, 0) != 1) return 0;
    // The place must lie on the line within the tolerance, and between two real vertices.
    if (std::fabs(result[KxCoorLine::kOffset]) > tolerance || vertices[0] < 0 || vertices[1] < 0) return 0;
    const KxPoint start = PlanOf(vertices[0]), end = PlanOf(vertices[1]);
    const double chord = start.DistTo(end);
    if (!(chord > 0.0)) return 0;
    // Distance from the start to the foot of the mouse position on the chord, by the dot product.
    const double station = ((x - start.x) * (end.x - start.x) + (y - start.y) * (end.y - start.y)) / chord;
    // Only the middle half of the chord can be gripped: with a chord of 40 m the foot must lie
    // between 10 m and 30 m. The ends stay free for work on the points.
    if (std::fabs(station - 0.5 * chord) > 0.25 * chord) return 0;
    segment[0] = vertices[0];
    segment[1] = vertices[1];
    return 1;
}

// Works on the segment and the selected row that CatchCoords fixed at the press. Each move
// recomputes the arc from the mouse position alone, so no error adds up during the drag.
int KxPolyDialog::DragArc(double x, double y, double tolerance)
{
    const KxPoint start = PlanOf(m_nDragSegment[0]), end = PlanOf(m_nDragSegment[1]);
    const double chord = start.DistTo(end);
    // Coinciding ends would divide by zero below. The move is still reported as handled; written
    // this way, the test also catches a chord that is not a number.
    if (!(chord > 0.0)) return 1;
    // Signed distance of the mouse from the chord, by the cross product. From (0, 0) to (10, 0)
    // with the mouse at (5, 2) it gives (0 * 5 - 10 * 2) / 10 = -2, so the left side is negative
    // when y points up.
    const double offset = ((end.y - start.y) * (x - start.x) - (end.x - start.x) * (y - start.y)) / chord;
    const KxPolyArcs::Arc arc = KxPolyArcs::ArcFromDrag(0.5 * chord, offset, tolerance);
    QString radius;
    // A radius of practically zero leaves the text empty; the type is then emptied as well, and
    // the row describes a straight segment.
    if (std::fabs(arc.radius) > 1e-6)
        radius = KxPolyRowText::FormatRadius(
            m_bReduction ? ReduceDist(m_nDragSegment[0], m_nDragSegment[1], arc.radius, 0) : arc.radius);
    if (m_nColumnCount >= 4) SetArc(SelectedRow(), radius, radius.isEmpty() ? QString() : KxPolyRowText::TypeText(arc.longArc));
    // Rebuild first, then notify, so that the view repaints the bent line and not the one before
    // this move.
    ListToLine(0);
    m_bHotPlace = 0;
    ListChanged();
    NotifyChanged(0, nullptr);
    return 1;
}

// The flags give the phase: 1 may start a drag, 2 ends it, 0 is a move, which either continues the
// drag or updates the rubber band. Returns 1 for a started drag and 0 for its end.
int KxPolyDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // Stored before anything else, because the rubber band and the tangent arc preview read
    // m_ptMouse later.
    m_ptMouse = KxPoint(x, y);
    // Only calls with a flag are forwarded here; plain moves reach the coordinates dialog through
    // MoveRubberBand.
    if (flags != 0) {
        if (m_pLineSelDialog) return m_pLineSelDialog->CatchCoords(x, y, tolerance, flags);
        if (m_pCoordsDialog && !m_bTakingPoint) return m_pCoordsDialog->CatchCoords(x, y, tolerance, flags);
        if (m_pAutoLineDialog) return m_pAutoLineDialog->CatchCoords(x, y, tolerance, flags);
    }
    if (flags == 1 && m_bArcsEnabled && m_pLine && !m_bLockMode) {
        std::int64_t segment[2] = {-1, -1};
        if (!CanDragArc(x, y, tolerance, segment)) return 0;
        m_nDragSegment[0] = segment[0];
        m_nDragSegment[1] = segment[1];
        int row = 0;
        // The line knows vertices and the list knows rows; m_BuiltRows links the two. If the line
        // runs along the same pair of points twice in this direction, the first occurrence is
        // taken.
        for (int r = 0; r + 1 < int(m_BuiltRows.size()); ++r)
            if (m_BuiltRows[size_t(r)].point == segment[0] && m_BuiltRows[size_t(r + 1)].point == segment[1]) {
                row = r;
                break;
            }
        // DragArc writes into the selected row, so the selection must be on the start of the
        // gripped segment before the first move.
        SelectRow(row);
        EraseRubberBand();
        m_bDragging = true;
        // Together with m_bDragging this makes OnListChanged ignore the cells that DragArc writes;
        // they would otherwise be handled as edits by the user.
        KxDialog::m_nInitialised = 0;
        return 1;
    }
    if (flags == 2 && m_bDragging) {
        m_bDragging = false;
        m_nDragSegment[0] = m_nDragSegment[1] = -1;
        KxDialog::m_nInitialised = 1;
        return 0;
    }
    if (flags != 0) return 0;
    if (m_bDragging) return DragArc(x, y, tolerance);
    return MoveRubberBand(x, y, tolerance);
}

// Shows the move cursor where a drag could start. Over such a place the wish for points is taken
// back, so OwnCatchPoint declines points until a later call finds no arc there.
int KxPolyDialog::ShowCursor(double x, double y, double tolerance)
{
    m_nWanted |= kWantPoint;
    std::int64_t segment[2] = {-1, -1};
    if (!CanDragArc(x, y, tolerance, segment)) return 0;
    if (kxw::Wnd* view = GetParent())
        if (QWidget* widget = view->GetWidget()) widget->setCursor(Qt::SizeAllCursor);
    m_nWanted &= ~unsigned(kWantPoint);
    return 1;
}

int KxPolyDialog::MoveRubberBand(double x, double y, double tolerance)
{
    const bool subDialog = HasSubDialog();
    // No band without a point to start from, in lock mode, or beside a sub-dialog. The suppress
    // flag works once: it is cleared here and also after the next paint by Draw.
    if (PointRowCount() == 0 || m_bLockMode || !m_bRubberBandEnabled || subDialog || m_bSuppressRubberBand) {
        m_bSuppressRubberBand = 0;
        if (m_pCoordsDialog && !m_bTakingPoint) return m_pCoordsDialog->CatchCoords(x, y, tolerance, 0);
        return 1;
    }
    std::int64_t segment[2] = {-1, -1};
    const bool overArc = CanDragArc(x, y, tolerance, segment) != 0;
    const int selected = SelectedRow(), entry = EntryRow(), last = entry - 1;
    KxPoint centre;
    double radius = 0.0;
    bool arc = false;
    // The same rows and the same computation as in TangentArcTo, but with the mouse in place of a
    // clicked point, so the preview shows the arc a click would give.
    if (m_bArcsEnabled && m_bTangentArcMode && selected >= 2 && !overArc) {
        const std::int64_t start = GetPtIndex(selected - 2, 0), tangentPoint = GetPtIndex(selected - 1, 0);
        KxPolyArcs::Arc tangentArc;
        arc = start >= 0 && tangentPoint >= 0 &&
              KxPolyArcs::TangentialArc(PlanOf(start), RowArc(selected - 2), PlanOf(tangentPoint), m_ptMouse,
                                        &tangentArc, &centre);
        radius = tangentArc.radius;
    }
    const auto at = [this](int row) { return PlanOf(GetPtIndex(row, 0)); };
    // Ends of the band away from the mouse. If both are equal, a single leg is painted.
    KxPoint first, second;
    bool band = true;
    if (m_bReplaceMode) {
        int closing = -1;
        // On a closed line the first and the last row are one vertex. With rows 0 to 4, where row
        // 4 repeats row 0, its neighbours are rows 3 and 1, whichever of the two rows is selected.
        if (IsClosedLine(&closing) && !overArc && (selected == 0 || selected == last)) {
            first = at(last - 1);
            second = at(1);
        } else if (selected == entry || overArc) {
            band = false;
        } else if (selected == 0) {
            first = second = at(1);
        } else if (selected == last) {
            first = second = at(last - 1);
        } else {
            // A replaced inner point stays joined to both neighbours, so the legs start at the
            // rows before and after it.
            first = at(selected - 1);
            second = at(selected + 1);
        }
    } else if (overArc) {
        band = false;
    } else if (selected == entry) {
        // The next click appends, so one leg leads from the last point.
        first = second = at(last);
    } else if (selected == 0) {
        first = second = at(0);
    } else {
        // The next click inserts between these two rows, and the legs show the two segments that
        // would replace the present one.
        first = at(selected - 1);
        second = at(selected);
    }
    DrawRubberBand(first, second, band ? 0 : 1, arc ? &centre : nullptr, arc ? &radius : nullptr);
    return 1;
}

void KxPolyDialog::DrawRubberBand(KxPoint& first, KxPoint& second, int clearOnly, KxPoint* centre, double* radius)
{
    // Nothing is shown and nothing is to be shown, so the repaint is spared; this matters because
    // the mouse moves call here constantly.
    if (clearOnly && !m_Band.shown) return;
    if (clearOnly) {
        m_Band = RubberBand{};
    } else {
        m_Band.shown = first.Valid() != 0;
        m_Band.first = first;
        m_Band.second = second;
        m_Band.cursor = m_ptMouse;
        // A centre alone is not enough: with a radius near zero the band falls back to straight
        // legs.
        m_Band.arc = centre && radius && centre->Valid() && std::fabs(*radius) > 1e-4;
        m_Band.centre = m_Band.arc ? *centre : KxPoint();
        m_Band.radius = m_Band.arc ? *radius : 0.0;
    }
    m_bRubberBand = m_Band.shown ? 1 : 0;
    NotifyChanged(0, nullptr);
}

// The points are ignored when clearing, but the parameters are references and need a variable to
// bind to.
void KxPolyDialog::EraseRubberBand()
{
    KxPoint none;
    DrawRubberBand(none, none, 1, nullptr, nullptr);
}

void KxPolyDialog::OnWindowMoved()
{
    EraseRubberBand();
}

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxPolyDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                        double size)
{
    if (!dc) return;
    // Kept because the parts below select their own pens; the caller gets its pen back at the end.
    const QPen previous = dc->GetPen();
    if (m_pLine) {
        dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
        m_pLine->Draw(dc, pixelX, orgX, pixelY, orgY, nullptr, 0.0, nullptr, nullptr, nullptr, 1, 0, nullptr);
    }
    if (m_pLineSelDialog) {
        const int selected = SelectedRow();
        // The picked line part will go between these two points. An end that has no neighbour in
        // the list gets a default point.
        const KxPoint before = selected > 0 ? PlanOf(GetPtIndex(selected - 1, 0)) : KxPoint();
        const KxPoint after = selected != EntryRow() ? PlanOf(GetPtIndex(selected, 0)) : KxPoint();
        m_pLineSelDialog->DrawPreview(dc, pixelX, orgX, pixelY, orgY, colour, before, after);
    } else if (m_pCoordsDialog) {
        m_pCoordsDialog->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
    } else if (m_pAutoLineDialog) {
        m_pAutoLineDialog->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
    } else {
        // Reached also with the point entry dialog open, which has no preview of its own here.
        DrawMarkers(dc, pixelX, orgX, pixelY, orgY, colour);
        PaintRubberBand(dc, pixelX, orgX, pixelY, orgY, colour);
        m_bSuppressRubberBand = 0;
    }
    dc->SelectPen(previous);
}

void KxPolyDialog::DrawMarkers(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour)
{
    using namespace kxpolydialogclicks;
    // Red in the blue-green-red order of a Windows colour value; used when there are no layers to
    // ask.
    std::uint32_t active = 0x0000FFu;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers(); layers && layers->GetLayerCount(0) > 0)
        active = layers->GetActiveColor(colour);
    const QColor marker = kxw::ColorFromRef(active);
    dc->SelectPen(QPen(marker, 2));
    const auto circle = [&](std::int64_t point, bool filled) {
        // The entry row and rows without a known point have a negative index and get no marker.
        if (point < 0) return;
        const QPoint centre = GetDrawPoint(PlanOf(point), pixelX, orgX, pixelY, orgY);
        const QBrush brush = dc->SelectBrush(filled ? QBrush(marker) : QBrush(Qt::NoBrush));
        dc->Ellipse(QRect(centre.x() - kMarkerRadius, centre.y() - kMarkerRadius, 2 * kMarkerRadius + 1,
                          2 * kMarkerRadius + 1));
        dc->SelectBrush(brush);
    };
    if (m_bReplaceMode) circle(GetPtIndex(SelectedRow(), 0), false);
    // A fault belongs to a segment, so both of its ends are filled: the row itself and the one
    // before it.
    for (const int row : m_FaultyRows) {
        circle(GetPtIndex(row, 0), true);
        if (row > 0) circle(GetPtIndex(row - 1, 0), true);
    }
}

void KxPolyDialog::PaintRubberBand(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                   std::uint32_t colour)
{
    using namespace kxpolydialogclicks;
    if (!m_Band.shown || !m_Band.cursor.Valid()) return;
    QPen pen(kxw::ColorFromRef(colour), 1);
    pen.setStyle(Qt::DotLine);
    dc->SelectPen(pen);
    const auto device = [&](const KxPoint& p) { return GetDrawPoint(p, pixelX, orgX, pixelY, orgY); };
    if (m_Band.arc) {
        // From the first anchor around the centre to the cursor: clockwise for a positive radius.
        const double start = std::atan2(m_Band.first.y - m_Band.centre.y, m_Band.first.x - m_Band.centre.x);
        const double end = std::atan2(m_Band.cursor.y - m_Band.centre.y, m_Band.cursor.x - m_Band.centre.x);
        double sweep = end - start;
        // The difference of two atan2 angles can have either sign, and a full turn brings it to
        // the side wanted. With a positive radius, start 0 and end 90 degrees, the sweep becomes
        // 90 - 360 = -270 degrees.
        if (m_Band.radius > 0.0 && sweep > 0.0) sweep -= 2.0 * std::numbers::pi;
        if (m_Band.radius < 0.0 && sweep < 0.0) sweep += 2.0 * std::numbers::pi;
        // Measured from the centre instead of taken from the band's radius, so the arc starts
        // exactly at the anchor and the sign of the radius plays no part.
        const double magnitude = m_Band.centre.DistTo(m_Band.first);
        QPolygon polygon;
        for (int i = 0; i <= kArcSteps; ++i) {
            const double angle = start + sweep * i / kArcSteps;
            polygon << device(KxPoint(m_Band.centre.x + magnitude * std::cos(angle),
                                      m_Band.centre.y + magnitude * std::sin(angle)));
        }
        // Joins the last arc point to the cursor in case rounding leaves a gap.
        polygon << device(m_Band.cursor);
        dc->Polyline(polygon);
    } else {
        dc->MoveTo(device(m_Band.first));
        dc->LineTo(device(m_Band.cursor));
    }
    // Skipped when both anchors coincide, as the same leg would be drawn twice.
    if (m_Band.second.Valid() && m_Band.second.DistTo(m_Band.first) > 1e-9) {
        dc->MoveTo(device(m_Band.second));
        dc->LineTo(device(m_Band.cursor));
    }
}

void KxPolyDialog::UpdatePreview()
{
    if (!m_pPointList || m_pPointList->GetCurSel() < 0) return;
    // The hot point holds only during the notification that follows and is reset right after it,
    // so later repaints do not refer to it.
    m_nHotPoint = m_bEnsureVisibleOn ? GetPtIndex(SelectedRow(), 0) : -1;
    NotifyChanged(0, nullptr);
    m_nHotPoint = -1;
}

// ---- Circle through three points ----------------------------------------------------------------------------

int KxPolyDialog::CircleRows(int rows[3])
{
    // Picks the selected row and the two before it. With points in rows 0 to 4, the entry row
    // gives 2, 3, 4 and row 3 gives 1, 2, 3; row 1 fails, as only one point lies before it.
    const int selected = SelectedRow();
    const int third = selected == EntryRow() ? selected - 1 : selected;
    if (third < 2) return 0;
    rows[0] = third - 2;
    rows[1] = third - 1;
    rows[2] = third;
    return 1;
}

// With ask = 0 this is a silent test: no message appears, and radii already present do not count
// against the circle. With ask = 1 each refusal is explained and existing radii need a
// confirmation.
int KxPolyDialog::CanCircle(int ask)
{
    using namespace kxpolydialogclicks;
    const auto tell = [&](unsigned text) {
        if (ask) QueryBox(kModule, GetHelpID(), kRedWarning, 0, text);
        return 0;
    };
    // The rebuild comes first, so that the vertex count is current and m_pLine is used only after
    // it succeeded.
    if (!ListToLine(0) || m_pLine->GetVertexCount() < 3) return tell(kNeedsThreePoints);
    int rows[3];
    if (!CircleRows(rows)) return tell(kTwoPointsBefore);
    // Only the first two rows matter: their segments join the three points, while an arc in the
    // third row leads away from them.
    const int radii = RowHasRadius(rows[0]) + RowHasRadius(rows[1]);
    if (radii > 0 && ask &&
        QueryBox(kModule, GetHelpID(), kRedWarning, 0, radii == 1 ? kOneRadiusBefore : kTwoRadiiBefore) != 1)
        return 0;
    const KxPolyArcs::CircleFault fault = KxPolyArcs::CircleThroughPoints(
        PlanOf(GetPtIndex(rows[0], 0)), PlanOf(GetPtIndex(rows[1], 0)), PlanOf(GetPtIndex(rows[2], 0)), nullptr, nullptr);
    if (fault == KxPolyArcs::kNoCircle) return tell(kNeedsThreePoints);
    if (fault == KxPolyArcs::kCentreOutside) return tell(kCentreOutside);
    return 1;
}

// Returns -1 if there is no usable circle, 0 for an arc through the three points, and 1 if the
// line should become a whole circle.
int KxPolyDialog::CalcCircle(double* radius)
{
    int rows[3];
    if (!CircleRows(rows)) return -1;
    const KxPoint p1 = PlanOf(GetPtIndex(rows[0], 0)), p2 = PlanOf(GetPtIndex(rows[1], 0)),
                  p3 = PlanOf(GetPtIndex(rows[2], 0));
    if (KxPolyArcs::CircleThroughPoints(p1, p2, p3, nullptr, radius) != KxPolyArcs::kCircleOk) return -1;
    const int selected = SelectedRow();
    // A whole circle is considered only if the list holds just these three points and the
    // selection is at its end.
    const bool onlyThese = PointRowCount() == 3 && (selected == 2 || selected == EntryRow());
    return onlyThese && KxPolyArcs::TurnsAtLeastQuarter(p1, p2, p3) ? 1 : 0;
}

void KxPolyDialog::OnCircle()
{
    if (!CanCircle(1)) return;
    // Tangent mode must be off before the closing point is caught below, or OwnCatchPoint would
    // put a tangent arc into the row before it.
    if (m_bTangentArcMode) OnTanArc();
    double radius = 0.0;
    const int kind = CalcCircle(&radius);
    if (kind < 0) return;
    int rows[3];
    // Taken before the selection changes, since the rows depend on it.
    CircleRows(rows);
    std::vector<int> segments{rows[0], rows[1]};
    if (kind == 1) {
        // Appending the first point again closes the line: row 3 repeats row 0, and the segments
        // starting in rows 0, 1 and 2 together form the circle.
        SelectRow(EntryRow());
        CatchPoint(GetPtIndex(0, 0));
        segments = {0, 1, 2};
    }
    for (const int row : segments) {
        // The reduction is done for each segment with its own end points, so one plan radius may
        // appear as slightly different values in the rows.
        const double shown = m_bReduction ? ReduceDist(GetPtIndex(row, 0), GetPtIndex(row + 1, 0), radius, 0) : radius;
        SetArc(row, KxPolyRowText::FormatRadius(shown), QString());
    }
    ListToLine(0);
    UpdatePreview();
}

// Gives the state and not what is on the screen. Each pointer may be null, and nothing is written
// while no band is shown.
int KxPolyDialog::GetRubberBand(KxPoint* first, KxPoint* second, KxPoint* cursor) const
{
    if (!m_Band.shown) return 0;
    if (first) *first = m_Band.first;
    if (second) *second = m_Band.second;
    if (cursor) *cursor = m_Band.cursor;
    return 1;
}

// KxPlanAreasDialog: clicks in the plan, the search of a cut under the pointer and the preview.

#include "sheet/ui/KxPlanAreasDialog.h"

#include "drawing/KxDrawDesc.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxPlanAreasFile.h"
#include "sheet/KxSheetCutOutline.h"
#include "utilities/KxFeedback.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPolygon>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kxplanareasdialogplan
{
/// Flags of CatchCoords.
constexpr int kMove = 0;
constexpr int kButtonDown = 1;
constexpr int kButtonUp = 2;
/// A corner this near the top or base edge of an outline taken over lies on it: 2 cm on paper.
constexpr double kNearEdgeCm = 2.0;

/// Parameters of the plan frame set (numbered from 1): the plan margins and the corner marks' length.
constexpr int kRightMargin = 1;
constexpr int kLeftMargin = 2;
constexpr int kTopMargin = 5;
constexpr int kBottomMargin = 6;
constexpr int kCornerLength = 10;

/// The names of the preview: 1.5 cm high, not drawn below 3 pixels, 3.7 pixels from the first corner along the
/// bottom edge and 3.7 / 0.45 pixels across it.
constexpr double kNameHeightCm = 1.5;
constexpr int kLeastNamePixels = 3;
constexpr double kNameOffsetPixels = 3.7;
constexpr double kAcrossFactor = 0.45;

/// The shape of a cursor resource of the table's editor.
Qt::CursorShape ShapeOf(int cursor)
{
    // The three listed diagonal numbers share one shape; a number not listed here gets the other
    // diagonal.
    switch (cursor) {
    case 11900: return Qt::SizeAllCursor;
    case 11902: return Qt::CrossCursor;
    case 11903: return Qt::SizeHorCursor;
    case 11904: return Qt::SizeVerCursor;
    case 11905:
    case 11907:
    case 11909: return Qt::SizeBDiagCursor;
    default: return Qt::SizeFDiagCursor;
    }
}

/// The direction from `from` to `to`, degrees counter-clockwise from east in 0 to 360.
double Direction(const KxPoint& from, const KxPoint& to)
{
    // atan2 gives -180 to 180 degrees, so negative results are moved up by a full turn: from (0,
    // 0) to (0, -1) it gives -90, returned as 270. Two equal points give 0.
    const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / std::numbers::pi;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

/// The distance of `p` from the edge a-b when its foot lies on the edge; -1 when it does not.
double EdgeDistance(const KxPoint& p, const KxPoint& a, const KxPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // An edge without length has no direction to project on; the distance to its single point is
    // used, which also avoids a division by zero.
    if (length2 <= 0.0) return std::hypot(p.x - a.x, p.y - a.y);
    // t is the foot's place along the edge, 0 at a and 1 at b. For a (0, 0), b (10, 0) and p (5,
    // 2), t is 0.5 and the distance |5 * 0 - 2 * 10| / 10 = 2. For p (12, 0), t is 1.2 and the
    // result -1.
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    if (t < 0.0 || t > 1.0) return -1.0;
    return std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::sqrt(length2);
}
} // namespace kxplanareasdialogplan

// Expects plan coordinates and returns the first row whose outline passes within the pick
// distance, or -1. Only edges count: a click well inside a cut finds nothing. Where outlines
// overlap, the lower row number wins.
int KxPlanAreasDialog::FindSheetCutAt(double x, double y, double pick) const
{
    const KxPoint p(x, y);
    for (int row = 0; row < GetRowCount(); ++row) {
        KxPlanAreasTable::Cut cut;
        // Rows that cannot be read as a cut are passed over.
        if (!KxPlanAreasTable::CutOf(GetRow(row), cut)) continue;
        const std::array<KxPoint, 4> corners = PlanCorners(cut);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // The remainder closes the ring: corner 3 is paired with corner 0.
            const double distance =
                kxplanareasdialogplan::EdgeDistance(p, corners[i], corners[(i + 1) % corners.size()]);
            // The test for zero is needed because the -1 of EdgeDistance would otherwise pass as a
            // very near edge.
            if (distance >= 0.0 && distance <= pick) return row;
        }
    }
    return -1;
}

void KxPlanAreasDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    if (GetImportDialog() || !m_ready || !m_pSheet) return;
    // The entries of the controls are taken into m_cut before a click changes it; otherwise
    // ShowValues would later overwrite them with older values.
    TakeValues();
    // A locked table is handled before the click modes, so that clicks there only choose a row and
    // cannot alter a cut.
    if (m_locked) {
        CatchLocked(x, y, tolerance, flags);
        return;
    }
    // When width or height may not be edited, a cut must not be drawn freely; the click then
    // places a cut of the given size instead.
    if (m_clickMode == 0 && (!IsEnabled(kWidthId) || !IsEnabled(kHeightId))) m_clickMode = kFixedMode;
    if (m_clickMode == kTakeOverMode) {
        CatchTakeOver(x, y, tolerance, flags);
        return;
    }
    const KxPoint world = m_pSheet->PlanToUtm(x, y);
    if (m_clickMode == kFixedMode) {
        CatchFixed(world, flags);
        return;
    }
    // This relies on the order of the mode numbers: idle, width and height lie at or below
    // kHeightMode, the drag modes above it. Fixed and take-over mode have already returned.
    if (m_clickMode <= kHeightMode) {
        CatchFree(world, flags);
        return;
    }
    // CatchDrag reports whether m_cut changed, so a press or release that only switches the mode
    // causes no redraw.
    if (CatchDrag(KxPoint(x, y), world, tolerance, flags)) ValuesChangedByClick();
}

void KxPlanAreasDialog::ValuesChangedByClick()
{
    ShowValues();
    WriteRow();
    Redraw();
}

void KxPlanAreasDialog::DrawFrameOfCurrent(kxw::DC* dc, const double view[5], const QPoint& origin,
                                           std::uint32_t colour)
{
    using namespace kxplanareasdialogplan;
    // Written as a negation so that a size that is not a number is refused as well. m_pSheet is
    // used below without a test; Draw has made it.
    if (!(m_cut.width > 0.0 && m_cut.height > 0.0)) return;
    const KxPoint p = m_pSheet->UtmToPlan(m_cut.x, m_cut.y);
    const double degrees = m_cut.rotation + PlanTurn();
    const double factor = m_cut.scaleNumber * m_pSheet->GetXScale();
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
    const QColor shown(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    // The bounding rectangle, indentations left out, dotted.
    KxPlanAreasTable::Cut rectangle = m_cut;
    // The indentations are cleared in a copy, because m_cut itself must keep them.
    rectangle.lo = rectangle.lu = rectangle.ro = rectangle.ru = 0.0;
    QPolygon box;
    for (const KxPoint& corner : KxPlanAreasTable::Corners(rectangle, p, degrees, factor))
        box << GetDrawPoint(corner, view) - origin;
    box << box.front();
    const QPen old = dc->SelectPen(QPen(shown, 0, Qt::DotLine));
    dc->Polyline(box);
    // The paper's corners when the paper's size is fixed.
    if (m_outerFormat || IsWidthFixed() || IsHeightFixed()) {
        dc->SelectPen(QPen(shown, 0, Qt::SolidLine));
        const KxPlanAreasTable::Margins margins{Param(kRightMargin), Param(kLeftMargin), Param(kTopMargin),
                                                Param(kBottomMargin), Param(kCornerLength)};
        for (const KxPlanAreasTable::Mark& mark : KxPlanAreasTable::PaperMarks(m_cut, margins, p, degrees, factor)) {
            QPolygon stroke;
            for (const KxPoint& point : mark)
                stroke << GetDrawPoint(point, view) - origin;
            dc->Polyline(stroke);
        }
    }
    dc->SelectPen(old);
}

void KxPlanAreasDialog::DrawName(kxw::DC* dc, const QString& name, const QPoint& first, const QPoint& second,
                                 double pixelsPerCm)
{
    using namespace kxplanareasdialogplan;
    // At 2 pixels per cm the name is 3 pixels high and is drawn; at 1.6 the height 2.4 rounds to 2
    // and the name is left out.
    const int height = static_cast<int>(std::lround(kNameHeightCm * pixelsPerCm));
    if (height < kLeastNamePixels || name.isEmpty()) return;
    // The bottom edge's direction on the screen (y runs down); the name stands 3.7 pixels along it and
    // 3.7 / 0.45 pixels above it.
    const double a = std::atan2(-(second.y() - first.y()), second.x() - first.x());
    const double along = kNameOffsetPixels;
    const double across = kNameOffsetPixels / kAcrossFactor;
    // For a level edge starting at (100, 200), a is 0: x becomes 103.7, rounded to 104, and y
    // becomes 200 - 8.22, rounded to 192. The sine terms turn this offset with the edge.
    const int x = static_cast<int>(std::lround(first.x() + along * std::cos(a) - across * std::sin(a)));
    const int y = static_cast<int>(std::lround(first.y() - along * std::sin(a) - across * std::cos(a)));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(height);
    const QFont old = dc->SelectFont(font);
    // The escapement is counted in tenths of a degree, hence 1800 instead of 180: a quarter turn
    // gives 900.
    const int oldEscapement = dc->SetTextEscapement(static_cast<int>(std::lround(a * 1800.0 / std::numbers::pi)));
    const unsigned oldAlign = dc->SetTextAlign(kxw::TA_LEFT | kxw::TA_BASELINE);
    dc->ExtTextOut(x, y, 0, QRect(), name);
    // Alignment, escapement and font are put back, since Draw goes on using the same device
    // context for the next cuts.
    dc->SetTextAlign(oldAlign);
    dc->SetTextEscapement(oldEscapement);
    dc->SelectFont(old);
}

int KxPlanAreasDialog::ShowCursor(double, double, double)
{
    // The direction on the plan decides the cursor, so PlanTurn is added to the cut's rotation
    // just as in the preview. A result of 0 means that this mode has no cursor of its own.
    const int cursor = KxPlanAreasTable::CursorFor(m_clickMode, m_cut.rotation + PlanTurn());
    if (cursor == 0) return 0;
    if (kxw::Wnd* view = GetParent())
        if (QWidget* widget = view->GetWidget()) widget->setCursor(kxplanareasdialogplan::ShapeOf(cursor));
    return 1;
}

void KxPlanAreasDialog::CatchLocked(double x, double y, double pick, int flags)
{
    if (flags != kxplanareasdialogplan::kButtonDown) return;
    const int row = FindSheetCutAt(x, y, pick);
    if (row < 0) return;
    // A click on the row that is already current only reads it again. Another row is selected
    // first and then handled by OnRowSelected.
    if (row == GetCurrentRow()) {
        ReadRow();
        Redraw();
        return;
    }
    SelectRow(row);
    OnRowSelected();
}

// Draws a cut with three presses: the first sets the corner, the second direction and width, the
// third the height. Moves in between update the preview, and after the third press the mode is 0,
// so the next press starts afresh.
void KxPlanAreasDialog::CatchFree(const KxPoint& world, int flags)
{
    using namespace kxplanareasdialogplan;
    // Converts world lengths to paper cm: at 1:500 the factor is 0.2, so 50 m become 10 cm.
    // Without a valid scale number it is 0, which avoids the division.
    const double toPaper = m_cut.scaleNumber > 0.0 ? 100.0 / m_cut.scaleNumber : 0.0;
    const KxPoint p(m_cut.x, m_cut.y);
    if (m_clickMode == 0) {
        if (flags != kButtonDown) return;
        m_cut.lo = m_cut.lu = m_cut.ro = m_cut.ru = 0.0;
        m_cut.width = m_cut.height = 0.0;
        m_cut.x = world.x;
        m_cut.y = world.y;
        m_clickMode = kWidthMode;
    } else if (m_clickMode == kWidthMode) {
        if (flags != kMove && flags != kButtonDown) return;
        m_cut.rotation = Direction(p, world);
        m_cut.width = std::hypot(world.x - p.x, world.y - p.y) * toPaper;
        if (flags == kButtonDown) {
            m_clickMode = kHeightMode;
            EnableFold(true);
        }
    } else {
        if (flags != kMove && flags != kButtonDown) return;
        const double r = m_cut.rotation * std::numbers::pi / 180.0;
        // The pointer's offset measured at right angles to the bottom edge. With rotation 0 this
        // is the difference in y; with 90 degrees, a pointer 30 to the left gives 30. A pointer
        // below the edge gives a negative value, cut off to 0 in the next step.
        const double upwards = -(world.x - p.x) * std::sin(r) + (world.y - p.y) * std::cos(r);
        m_cut.height = std::max(upwards, 0.0) * toPaper;
        if (flags == kButtonDown) m_clickMode = 0;
    }
    ValuesChangedByClick();
}

void KxPlanAreasDialog::CatchFixed(const KxPoint& world, int flags)
{
    using namespace kxplanareasdialogplan;
    // The first press sets the point and the second fixes the direction, with moves in between
    // turning the cut. Width and height stay untouched, and moves before the first press are
    // ignored.
    if (flags == kButtonDown && !m_pendingDirection) {
        m_cut.x = world.x;
        m_cut.y = world.y;
        m_pendingDirection = true;
    } else if (m_pendingDirection && (flags == kMove || flags == kButtonDown)) {
        m_cut.rotation = Direction(KxPoint(m_cut.x, m_cut.y), world);
        if (flags == kButtonDown) m_pendingDirection = false;
    } else {
        return;
    }
    ValuesChangedByClick();
}

bool KxPlanAreasDialog::CatchDrag(const KxPoint& plan, const KxPoint& world, double pick, int flags)
{
    using namespace kxplanareasdialogplan;
    // A running drag is marked by adding 1 to its mode, so the numbers of the drag modes must end
    // in 0 for this test to work.
    const bool dragging = m_clickMode % 10 == 1;
    if (!dragging) {
        if (flags != kButtonDown) return false;
        m_press = plan;
        m_clickMode += 1;
        // Only the position follows the press at once. The other drags wait for the first move, so
        // pressing on a handle does not yet change a size.
        if (m_clickMode != kPositionMode + 1) return false;
        DragTo(world);
        return true;
    }
    if (flags == kButtonDown) {
        // A second click ends the drag; a release ends it only after the pointer moved beyond the pick distance,
        // so that a plain click leaves it running.
        m_clickMode = 0;
        return false;
    }
    // The release itself sets no values; the last move has already stored them.
    if (flags == kButtonUp) {
        if (std::hypot(plan.x - m_press.x, plan.y - m_press.y) > pick) m_clickMode = 0;
        return false;
    }
    DragTo(world);
    return true;
}

void KxPlanAreasDialog::DragTo(const KxPoint& world)
{
    const double toPaper = m_cut.scaleNumber > 0.0 ? 100.0 / m_cut.scaleNumber : 0.0;
    const KxPoint p(m_cut.x, m_cut.y);
    const double r = m_cut.rotation * std::numbers::pi / 180.0;
    // Along the bottom edge from the left edge line, and up from the base line, in paper cm.
    const double along = ((world.x - p.x) * std::cos(r) + (world.y - p.y) * std::sin(r)) * toPaper;
    const double upwards = (-(world.x - p.x) * std::sin(r) + (world.y - p.y) * std::cos(r)) * toPaper;
    const double w = m_cut.width;
    switch (m_clickMode) {
    case kPositionMode + 1:
        m_cut.x = world.x;
        m_cut.y = world.y;
        break;
    case kWidthDrag + 1: {
        // The width may not shrink below the indentations that share an edge. With lo 3, ro 2, lu
        // 1 and ru 1 the least width is 5, so a pointer at 4 gives 5.
        const double least = std::max(m_cut.lo + m_cut.ro, m_cut.lu + m_cut.ru);
        m_cut.width = along < least ? least : along;
        break;
    }
    case kHeightDrag + 1: m_cut.height = std::max(upwards, 0.0); break;
    // Each indentation may take only what its partner leaves: with w 20 and ro 5, a pointer at 18
    // gives 15. The inner maximum keeps the upper bound from falling below 0, which std::clamp
    // does not allow.
    case kLoDrag + 1: m_cut.lo = std::clamp(along, 0.0, std::max(w - m_cut.ro, 0.0)); break;
    case kLuDrag + 1: m_cut.lu = std::clamp(along, 0.0, std::max(w - m_cut.ru, 0.0)); break;
    // ro and ru are measured back from the right end: with w 20, a pointer at 17 gives 3.
    case kRoDrag + 1: m_cut.ro = std::clamp(w - along, 0.0, std::max(w - m_cut.lo, 0.0)); break;
    case kRuDrag + 1: m_cut.ru = std::clamp(w - along, 0.0, std::max(w - m_cut.lu, 0.0)); break;
    case kRotationDrag + 1: m_cut.rotation = kxplanareasdialogplan::Direction(p, world); break;
    default: break;
    }
}

void KxPlanAreasDialog::CatchTakeOver(double x, double y, double pick, int flags)
{
    using namespace kxplanareasdialogplan;
    if (flags != kButtonDown) return;
    if (m_paramsMode != kNoParams) {
        const std::int64_t answer = Feedback().Ask(
            QStringLiteral("FrameDlg"), 0, 0, 0,
            QStringLiteral("Beim Umwandeln der Linie in einen Blattschnitt sind keine Rahmenparameter zulässig. Die "
                           "eingestellten Rahmenparameter werden zurückgesetzt."));
        // Any answer other than 1 leaves the cut and the frame parameters as they are.
        if (answer != 1) return;
        ResetParams();
    }
    tagDRAWDESC* element = m_pSheet->IdentifyElement(x, y, pick, nullptr, kDrawPolyline, 1.0, nullptr, 0, 0);
    // An area is looked for only when no polyline lies under the pointer, so the polyline wins
    // where both do.
    if (!element) element = m_pSheet->IdentifyElement(x, y, pick, nullptr, kDrawArea, 1.0, nullptr, 0, 0);
    if (!element) return;
    std::vector<KxPoint> vertices;
    const double* coordinates = KxDrawDesc::Slots(element);
    // Each vertex takes four numbers, of which the first two are the plan coordinates; they are
    // converted to world coordinates before the outline is examined.
    for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(element); ++i)
        vertices.push_back(m_pSheet->PlanToUtm(coordinates[4 * i], coordinates[4 * i + 1]));
    KxSheetCutOutline::Result outline;
    const double sheetNumber = SheetScaleNumber();
    // The tolerance is turned from paper cm into world length with the sheet's scale, not the
    // cut's: at 1:1000 it is 20 m. An outline that cannot be taken over leaves m_cut unchanged.
    if (!KxSheetCutOutline::TakeOverOutline(vertices, kNearEdgeCm * sheetNumber / 100.0, outline)) return;
    // The outline comes back in world lengths. Point and rotation are kept as they are, while the
    // sizes and indentations are converted with the cut's own scale: at 1:250 a width of 100 m
    // becomes 40 cm.
    const double toPaper = m_cut.scaleNumber > 0.0 ? 100.0 / m_cut.scaleNumber : 0.0;
    m_cut.x = outline.point.x;
    m_cut.y = outline.point.y;
    m_cut.rotation = outline.rotation;
    m_cut.width = outline.width * toPaper;
    m_cut.height = outline.height * toPaper;
    m_cut.lo = outline.lo * toPaper;
    m_cut.lu = outline.lu * toPaper;
    m_cut.ro = outline.ro * toPaper;
    m_cut.ru = outline.ru * toPaper;
    ValuesChangedByClick();
}

void KxPlanAreasDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    // The view is kept even when nothing can be drawn; OnOverview later derives the distance of
    // its names from it.
    std::copy(view, view + 5, m_view);
    if (dc && m_pSheet) {
        // Draws in whatever colour the context has at that moment, which is why the colour is set
        // around the call for the current cut only.
        const auto outline = [&](const KxPlanAreasTable::Cut& cut) {
            QPolygon polygon;
            for (const KxPoint& corner : PlanCorners(cut))
                polygon << GetDrawPoint(corner, view) - origin;
            polygon << polygon.front();
            dc->Polyline(polygon);
            DrawName(dc, cut.name, polygon[0], polygon[1], view[2]);
        };
        const int current = GetCurrentRow();
        for (int row = 0; row < GetRowCount(); ++row) {
            KxPlanAreasTable::Cut cut;
            // The current row is left out here, as its cut is drawn below from m_cut, which holds
            // the values being edited.
            if (row != current && KxPlanAreasTable::CutOf(GetRow(row), cut)) outline(cut);
        }
        KxLayers* layers = m_pSheet->GetLayers();
        // Without layers there is no selection colour, and the colour passed in is used.
        const std::uint32_t selection = layers ? layers->GetSelColor() : colour;
        DrawFrameOfCurrent(dc, view, origin, selection);
        // The outline and name of the current cut appear only once its row is complete; until then
        // only the dotted rectangle shows its size.
        if (KxPlanAreasFile::IsCompleteRow(GetRow(current))) {
            SetDcColor(dc, selection);
            outline(m_cut);
            RestoreDcColor(dc);
        }
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

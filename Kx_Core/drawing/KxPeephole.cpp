// KxPeephole: border, transformation, focus, layer display and the confirmations of a plan-frame viewport.
// The metafile block is read and written in KxPeepholeMeta.cpp, the border's region and line in
// KxPeepholeDraw.cpp.

#include "drawing/KxPeephole.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QtMath>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
/// The confirmations of a viewport, asked with help 7230, picture 1095 and code 11.
constexpr unsigned kPeepholeGridQuestion = 7230;
constexpr unsigned kPeepholeNoUndoQuestion = 7231;
constexpr unsigned kPeepholeQuestionPicture = 1095;
constexpr unsigned kPeepholeQuestionFlags = 11;

// The parts after "|" are the button captions; the methods below go on only if the answer is 1.
const kxw::ResourceRegistry::StringEntry kStringsPeephole[] = {
    {7230, "Der Durchblick ist mit einem Koordinatengitter verbunden. Jede Veränderung des Durchblicks hinsichtlich "
           "Position, Maßstab und Rotation macht das Koordinatengitter ungültig.\n\nMöchten Sie trotzdem "
           "fortfahren?|&Ja|&Lieber nicht"},
    {7231, "Nach der Fixierung des Durchblicks geht die alte Transformation, die sich auf das Koordinatengitter "
           "bezogen hat, endgültig verloren.\n\nHinweis: Die alte Transformation kann wiederhergestellt werden, "
           "wenn Sie jetzt 'Abbrechen' drücken und dann den Menübefehl 'Ansicht / Alles' ausführen.\n\nWollen Sie "
           "die neue Transformation endgültig übernehmen?|&Ja|&Abbrechen"},
};

const QString& PeepholeModule()
{
    static const QString module = QStringLiteral("Peephole");
    return module;
}

void RegisterStringsPeephole(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsPeephole);
}

/// Distance of the point from the segment a-b.
double PeepholeSegmentDistance(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    // Clamping keeps the foot point on the segment: for (0,0)-(10,0) and the point (13,4), t = 1.3
    // becomes 1 and the distance is 5. A segment without length gives t = 0, the distance to its
    // start.
    double t = length2 > 0.0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}
} // namespace

KXW_REGISTER_RESOURCES(KxPeephole)
{
    RegisterStringsPeephole(r);
}

KxPeephole::KxPeephole(KxDrawBase* frameSheet, KxDrawBase* childSheet)
    : m_pFrameSheet(frameSheet), m_pChildSheet(childSheet)
{}

KxPeephole::~KxPeephole()
{
    // The border belongs to the viewport; the two sheets are merely referred to and are not
    // deleted.
    FreeBorder();
}

KxLayers* KxPeephole::Layers() const
{
    // The frame sheet's own table has priority over the application's. Callers still check the
    // result for null.
    if (m_pFrameSheet && m_pFrameSheet->GetLayers()) return m_pFrameSheet->GetLayers();
    return KxCoreServices::Get().GetLayers();
}

// ---- Border ---------------------------------------------------------------------------------------------

void KxPeephole::FreeBorder()
{
    if (!m_pBorder) return;
    // The border is unlinked first, so that elements chained behind it are not handed to the
    // deletion with it.
    m_pBorder->pNext = nullptr;
    KxDrawBase::DeleteDrawItems(m_pBorder, 0);
    m_pBorder = nullptr;
}

tagDRAWDESC* KxPeephole::GetBorder(int take)
{
    // With take set, ownership passes to the caller: the viewport forgets the border and will not
    // delete it.
    tagDRAWDESC* border = m_pBorder;
    if (take) m_pBorder = nullptr;
    return border;
}

void KxPeephole::SetBorder(tagDRAWDESC* border)
{
    // The viewport takes over the new border and deletes the old one. Without this test, setting
    // the same pointer again would keep a deleted border.
    if (border == m_pBorder) return;
    FreeBorder();
    m_pBorder = border;
}

void KxPeephole::SetBorder(tagDRAWDESC* border, int shown)
{
    SetBorder(border);
    m_bBorderShown = shown;
}

int KxPeephole::IsBorderRectangular() const
{
    // Five vertices are four corners plus the closing point. A vertex occupies four doubles, with
    // x and y in the first two.
    if (!m_pBorder || !KxDrawDesc::IsLine(m_pBorder->nType) || KxDrawDesc::VertexCount(m_pBorder) != 5) return 0;
    const double* d = KxDrawDesc::Slots(m_pBorder);
    double sides[4];
    for (int i = 0; i < 4; ++i)
        sides[i] = std::hypot(d[4 * (i + 1)] - d[4 * i], d[4 * (i + 1) + 1] - d[4 * i + 1]);
    if (std::fabs(sides[0] - sides[2]) > 1e-5 || std::fabs(sides[1] - sides[3]) > 1e-5) return 0;
    // The first edge must run parallel to an axis, so a rotated rectangle yields 0.
    return std::fabs(d[4] - d[0]) <= 1e-5 || std::fabs(d[5] - d[1]) <= 1e-5 ? 1 : 0;
}

// With frame set the box is in frame coordinates, otherwise in plan coordinates. Without a line
// border the box stays empty and the result is 0.
int KxPeephole::GetMinMaxBox(KxRect* box, int frame) const
{
    box->SetRectEmpty();
    if (!m_pBorder || !KxDrawDesc::IsLine(m_pBorder->nType)) return 0;
    const double* d = KxDrawDesc::Slots(m_pBorder);
    const std::int64_t count = KxDrawDesc::VertexCount(m_pBorder);
    for (std::int64_t i = 0; i < count; ++i)
        box->AddPoint(d[4 * i], d[4 * i + 1], i == 0);
    if (frame || count == 0) return 1;
    const double corners[4][2] = {
        {box->left, box->bottom}, {box->right, box->bottom}, {box->right, box->top}, {box->left, box->top}};
    // Here the corners of the frame box are converted, not the border's vertices, so under a
    // rotation the plan box can be larger than the border needs.
    box->SetRectEmpty();
    for (int i = 0; i < 4; ++i) {
        double X = 0.0;
        double Y = 0.0;
        FrameToPlan(corners[i][0], corners[i][1], &X, &Y);
        box->AddPoint(X, Y, i == 0);
    }
    return 1;
}

KxPoint KxPeephole::GetCenterPoint(int frame) const
{
    KxRect box;
    GetMinMaxBox(&box, frame);
    return box.Center();
}

// Takes frame coordinates. A point closer to the line than the tolerance counts as inside even if
// it lies outside the ring.
int KxPeephole::PtInBorder(double x, double y, double tolerance) const
{
    if (!m_pBorder || !KxDrawDesc::IsLine(m_pBorder->nType)) return 0;
    const double* d = KxDrawDesc::Slots(m_pBorder);
    const std::int64_t count = KxDrawDesc::VertexCount(m_pBorder);
    if (count < 2) return 0;
    // The stored vertices include the chord points of arcs, so straight segments follow the drawn line.
    for (std::int64_t i = 0; i + 1 < count; ++i)
        if (PeepholeSegmentDistance(x, y, d[4 * i], d[4 * i + 1], d[4 * i + 4], d[4 * i + 5]) < tolerance) return 1;
    KxRect box;
    GetMinMaxBox(&box, 1);
    if (!box.PtInRect(x, y)) return 0;
    // Even-odd rule over the closed ring.
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the ring is closed even if the end point
    // is not repeated; a repeated one adds an edge without height, which is never crossed.
    for (std::int64_t i = 0, j = count - 1; i < count; j = i++) {
        const double xi = d[4 * i], yi = d[4 * i + 1], xj = d[4 * j], yj = d[4 * j + 1];
        // The first condition skips horizontal edges, which keeps the division defined, and counts
        // a vertex at exactly y for one side only, so a ray through it is not counted twice.
        if ((yi > y) != (yj > y) && x < xj + (y - yj) * (xi - xj) / (yi - yj)) inside = !inside;
    }
    return inside ? 1 : 0;
}

void KxPeephole::TransBorder(const double parameters[6])
{
    if (!m_pFrameSheet) return;
    if (m_pBorder && KxDrawDesc::IsLine(m_pBorder->nType)) {
        double* d = KxDrawDesc::Slots(m_pBorder);
        const std::int64_t count = KxDrawDesc::VertexCount(m_pBorder);
        for (std::int64_t i = 0; i < count; ++i)
            m_pFrameSheet->PlanToPlan(d + 4 * i, parameters);
    }
    // The image of (0,0) supplies the shift of the viewport's origin. Scales, angle and the saved
    // transformation are left as they are.
    double origin[2] = {0.0, 0.0};
    m_pFrameSheet->PlanToPlan(origin, parameters);
    m_dX0 += origin[0];
    m_dY0 += origin[1];
}

KxLayer* KxPeephole::GetLayerPtr() const
{
    // The layer is kept in the border itself: without a border there is none to return, and
    // SetLayerPtr has no effect. A new border brings its own layer.
    return m_pBorder ? m_pBorder->pLayer : nullptr;
}

void KxPeephole::SetLayerPtr(KxLayer* layer)
{
    if (m_pBorder) m_pBorder->pLayer = layer;
}

// ---- Transformation -------------------------------------------------------------------------------------

void KxPeephole::GetTransParams(double* x0, double* y0, double* sx, double* sy, double* angle) const
{
    *x0 = m_dX0;
    *y0 = m_dY0;
    *sx = m_dSX;
    *sy = m_dSY;
    *angle = m_dAngle;
}

int KxPeephole::IsEqualTrans(double x0, double y0, double sx, double sy, double angle) const
{
    if (std::fabs(x0 - m_dX0) > 1e-8 || std::fabs(y0 - m_dY0) > 1e-8) return 0;
    if (std::fabs(sx - m_dSX) > 1e-10 || std::fabs(sy - m_dSY) > 1e-10) return 0;
    // The angle is compared with a period of 360. It was passed by value, so handing out its
    // address cannot change the caller's variable.
    return AdaptCyclically(m_dAngle, &angle, 360.0, 1e-10) == 0 ? 1 : 0;
}

int KxPeephole::HasSavedTrans() const
{
    // Scales near zero mark the saved slots as unused, since a usable transformation needs both.
    return std::fabs(m_dSaved[2]) >= 1e-10 && std::fabs(m_dSaved[3]) >= 1e-10 ? 1 : 0;
}

// The comparison must come before the fields are overwritten, or the grid flag would never be
// cleared.
int KxPeephole::SetTransParams(double x0, double y0, double sx, double sy, double angle)
{
    // A grid tied to the old transformation no longer fits the new one.
    if (!IsEqualTrans(x0, y0, sx, sy, angle)) m_bGridFlag = 0;
    m_dX0 = x0;
    m_dY0 = y0;
    m_dSX = sx;
    m_dSY = sy;
    m_dAngle = angle;
    // The first transformation set also becomes the saved one; later calls leave it alone until
    // SetFixed or RememberTrans replaces it.
    if (!HasSavedTrans()) RememberTrans();
    return 1;
}

int KxPeephole::SetFixed(int fixed, KxFeedback& feedback)
{
    if (fixed) {
        // Asked before anything changes, so a refusal leaves both the fixed flag and the saved
        // transformation untouched. Releasing the viewport needs no question.
        if (!NotifyNoUndo(feedback)) return 0;
        RememberTrans();
    }
    m_bFixed = fixed;
    return 1;
}

void KxPeephole::PlanToFrame(const double& X, const double& Y, double* x, double* y) const
{
    // Scales, then rotates, then shifts: with origin (100,50), scales 2 and angle 90 the plan
    // point (3,4) becomes (92,56). X is read again after x is written, so input and output must
    // not share a variable.
    const double c = std::cos(qDegreesToRadians(m_dAngle));
    const double s = std::sin(qDegreesToRadians(m_dAngle));
    *x = m_dX0 + c * m_dSX * X - s * m_dSY * Y;
    *y = m_dY0 + s * m_dSX * X + c * m_dSY * Y;
}

void KxPeephole::FrameToPlan(const double& x, const double& y, double* X, double* Y) const
{
    const double c = std::cos(qDegreesToRadians(m_dAngle));
    const double s = std::sin(qDegreesToRadians(m_dAngle));
    // Both scales must be non-zero. The inputs are used up before the outputs are written, so here
    // they may share variables.
    const double dx = (x - m_dX0) / m_dSX;
    const double dy = (y - m_dY0) / m_dSY;
    *X = c * dx + s * dy;
    *Y = c * dy - s * dx;
}

void KxPeephole::ShiftTrans(double dx, double dy)
{
    const double c = std::cos(qDegreesToRadians(m_dAngle));
    const double s = std::sin(qDegreesToRadians(m_dAngle));
    // Afterwards the plan point (X + dx, Y + dy) lands where (X, Y) did before. With scale 2 and
    // angle 0, dx = 5 lowers the origin's x by 10.
    m_dX0 -= c * m_dSX * dx - s * m_dSY * dy;
    m_dY0 -= s * m_dSX * dx + c * m_dSY * dy;
    m_dSaved[0] -= c * m_dSaved[2] * dx - s * m_dSaved[3] * dy;
    m_dSaved[1] -= s * m_dSaved[2] * dx + c * m_dSaved[3] * dy;
}

void KxPeephole::RememberTrans()
{
    m_dSaved[0] = m_dX0;
    m_dSaved[1] = m_dY0;
    m_dSaved[2] = m_dSX;
    m_dSaved[3] = m_dSY;
    m_dSaved[4] = m_dAngle;
    // The grid flag is saved along with the transformation it refers to, so RecallTrans can bring
    // both back together.
    m_bSavedGridFlag = m_bGridFlag;
}

int KxPeephole::RecallTrans()
{
    // Returns 0 if there is nothing to recall or the saved transformation is already in use, so 1
    // tells the caller that the viewport changed.
    if (!HasSavedTrans() || IsEqualTrans(m_dSaved[0], m_dSaved[1], m_dSaved[2], m_dSaved[3], m_dSaved[4])) return 0;
    m_dX0 = m_dSaved[0];
    m_dY0 = m_dSaved[1];
    m_dSX = m_dSaved[2];
    m_dSY = m_dSaved[3];
    m_dAngle = m_dSaved[4];
    m_bGridFlag = m_bSavedGridFlag;
    return 1;
}

// ---- Focus and layer display ----------------------------------------------------------------------------

void KxPeephole::StartFocus()
{
    kxw::Trace(QStringLiteral("Peephole.StartFocus bFocus=%d"), m_bFocus);
    // A second exchange would give the layer table's values to the viewport and lose its display.
    if (m_bFocus) return;
    m_bFocus = 1;
    ExchangeLayerDisplay();
}

void KxPeephole::CloseFocus()
{
    if (!m_bFocus) return;
    kxw::Trace(QStringLiteral("Peephole.CloseFocus bFocus=%d"), m_bFocus);
    // The flag and the exchange go together: each StartFocus that swaps the display in is undone
    // by one CloseFocus, and a call without focus does nothing.
    m_bFocus = 0;
    ExchangeLayerDisplay();
}

void KxPeephole::ExchangeLayerDisplay()
{
    // Swaps the display of the shared layer table with the viewport's, so a second run restores
    // both. While the focus is held the arrays contain the table's values, and the methods that
    // read them report those.
    KxLayers* layers = Layers();
    if (!layers) return;
    const int count = layers->GetLayerCount(0);
    for (int i = 0; i < count; ++i) {
        KxLayer* layer = layers->GetLayer(i, 0);
        // The viewport has no entry yet for this position, so it adopts the layer's current
        // display and leaves the layer as it is.
        if (i >= m_arrLayerShow.GetSize()) {
            m_arrLayerShow.Add(static_cast<std::uint64_t>(layer->GetVisible()));
            m_arrLayerColor.Add(static_cast<std::uint64_t>(layer->GetColor()));
            continue;
        }
        const int visible = layer->GetVisible();
        const std::uint32_t colour = layer->GetColor();
        layer->SetVisible(static_cast<int>(m_arrLayerShow[i]));
        layer->SetColor(static_cast<std::uint32_t>(m_arrLayerColor[i]));
        m_arrLayerShow[i] = static_cast<std::uint64_t>(visible);
        m_arrLayerColor[i] = colour;
    }
}

std::uint64_t KxPeephole::ComposeLayerDisplay(int visible, std::uint32_t colour)
{
    // Colour in the low 24 bits, visibility above them: visible 1 with colour 0x0000FF gives
    // 0x10000FF. A colour beyond 24 bits would spill into the visibility.
    return static_cast<std::uint64_t>(colour) + static_cast<std::uint64_t>(visible) * 0x1000000u;
}

void KxPeephole::SetLayerDisplay(const KxUIntArray& values)
{
    m_arrLayerShow.RemoveAll();
    m_arrLayerColor.RemoveAll();
    for (std::int64_t i = 0; i < values.GetSize(); ++i) {
        // Splits what ComposeLayerDisplay packed: 0x10000FF becomes visibility 1 and colour
        // 0x0000FF.
        m_arrLayerShow.Add(values[i] >> 24);
        m_arrLayerColor.Add(values[i] & 0xFFFFFFu);
    }
}

int KxPeephole::GetLayerDisplay(KxUIntArray* values) const
{
    values->RemoveAll();
    for (std::int64_t i = 0; i < m_arrLayerShow.GetSize(); ++i)
        values->Add(
            ComposeLayerDisplay(static_cast<int>(m_arrLayerShow[i]), static_cast<std::uint32_t>(m_arrLayerColor[i])));
    return static_cast<int>(values->GetSize());
}

void KxPeephole::SetLayerDefault()
{
    // Any earlier display is dropped, even if no layer table is found; the arrays are then empty.
    m_arrLayerShow.RemoveAll();
    m_arrLayerColor.RemoveAll();
    KxLayers* layers = Layers();
    if (!layers) return;
    const int count = layers->GetLayerCount(0);
    m_arrLayerShow.SetSize(count);
    m_arrLayerColor.SetSize(count);
    for (int i = 0; i < count; ++i) {
        const KxLayer* layer = layers->GetLayer(i, 0);
        // The entry goes to the index that the table reports for the name, because IsLayerVisible
        // looks it up the same way.
        const int index = layers->GetLayerIndex(layer->GetName(), 0);
        if (index < 0 || index >= count) continue;
        m_arrLayerShow[index] = static_cast<std::uint64_t>(layer->GetVisible());
        m_arrLayerColor[index] = layer->GetColor();
    }
}

int KxPeephole::GetShowOfLayer(KxLayers*, KxLayer* layer, int index, std::uint32_t* colour) const
{
    if (index < 0) {
        *colour = 0;
        return 0;
    }
    // A layer beyond the stored entries falls back to its own display, and a negative index counts
    // as hidden with colour 0. The colour pointer must not be null.
    if (index < m_arrLayerShow.GetSize()) {
        *colour = static_cast<std::uint32_t>(m_arrLayerColor[index]);
        return static_cast<int>(m_arrLayerShow[index]);
    }
    *colour = layer ? layer->GetColor() : 0;
    return layer ? layer->GetVisible() : 0;
}

void KxPeephole::UpdateLayers(KxLayers* oldTable, KxLayers* newTable)
{
    if (!newTable) return;
    const int newCount = newTable->GetLayerCount(0);
    // The result is built in separate arrays because GetShowOfLayer still reads the old entries
    // during both loops.
    KxUIntArray shows;
    KxUIntArray colours;
    shows.SetSize(newCount);
    colours.SetSize(newCount);
    for (int i = 0; i < newCount; ++i) {
        std::uint32_t colour = 0;
        // This pass fills each position with the viewport's entry there, or with the layer's own
        // display beyond the stored ones. It stands for names the old table lacks.
        shows[i] = static_cast<std::uint64_t>(GetShowOfLayer(newTable, newTable->GetLayer(i, 0), i, &colour));
        colours[i] = colour;
    }
    const int oldCount = oldTable ? oldTable->GetLayerCount(0) : 0;
    for (int j = 0; j < oldCount; ++j) {
        KxLayer* layer = oldTable->GetLayer(j, 0);
        // Matching by name lets the display follow a layer to its new position: if A, B becomes B,
        // A, the entry at 1 moves to 0.
        const int index = newTable->GetLayerIndex(layer->GetName(), 0);
        if (index < 0 || index >= newCount) continue;
        std::uint32_t colour = 0;
        shows[index] = static_cast<std::uint64_t>(GetShowOfLayer(oldTable, layer, j, &colour));
        colours[index] = colour;
    }
    m_arrLayerShow = std::move(shows);
    m_arrLayerColor = std::move(colours);
}

int KxPeephole::IsLayerVisible(const QString& layerName) const
{
    KxLayers* layers = Layers();
    if (!layers) return 0;
    const int index = layers->GetLayerIndex(layerName, 0);
    // Unlike GetShowOfLayer this does not fall back to the layer: an unknown name or a missing
    // entry counts as hidden.
    if (index < 0 || index >= m_arrLayerShow.GetSize()) return 0;
    return m_arrLayerShow[index] != 0 ? 1 : 0;
}

// ---- Coordinate grid and confirmations ------------------------------------------------------------------

void KxPeephole::SetGridFlag(int flag)
{
    m_bGridFlag = flag;
    // If the saved transformation equals the current one, the grid fits it as well. Clearing the
    // flag leaves the saved flag set, which NotifyNoUndo depends on.
    if (flag == 1 && IsEqualTrans(m_dSaved[0], m_dSaved[1], m_dSaved[2], m_dSaved[3], m_dSaved[4]))
        m_bSavedGridFlag = 1;
}

int KxPeephole::NotifyGridFlag(KxFeedback& feedback) const
{
    // Without a grid there is nothing to lose, so the answer is yes without a question.
    if (!m_bGridFlag) return 1;
    return feedback.Ask(PeepholeModule(), kPeepholeGridQuestion, kPeepholeQuestionPicture, kPeepholeQuestionFlags,
                        kPeepholeGridQuestion) == 1
               ? 1
               : 0;
}

int KxPeephole::NotifyNoUndo(KxFeedback& feedback) const
{
    // The question is due if the saved transformation had a grid and the current one is not
    // flagged with 1, because fixing would then overwrite the transformation the grid belongs to.
    if (m_bGridFlag == 1 || !m_bSavedGridFlag) return 1;
    return feedback.Ask(PeepholeModule(), kPeepholeGridQuestion, kPeepholeQuestionPicture, kPeepholeQuestionFlags,
                        kPeepholeNoUndoQuestion) == 1
               ? 1
               : 0;
}

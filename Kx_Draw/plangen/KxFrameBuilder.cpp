/*
 * Builds a plotted frame in a fixed run of steps on one sheet, driven by PrepareFrame. Free sizes
 * are written into the parameter set first, because the edge, border, stamp and cells take their
 * positions from it. Stamp and cell elements then pass through AddElementsToFrame, which copies,
 * shifts and, outside draft mode, resolves them, so the request's own lists stay unchanged. The
 * border polygon is made early but placed last, since placing it may move and turn what is already
 * on the sheet.
 */
#include "plangen/KxFrameBuilder.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxRect.h"
#include "objects/KxLineTypes.h"
#include "plangen/KxPlanVars.h"
#include "platform/KxFormat.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxFrameEdge.h"
#include "sheet/KxFrameGeometry.h"
#include "sheet/KxFrameGrid.h"
#include "sheet/KxFrameTexts.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxParams.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <QString>
#include <cmath>
#include <cstdint>

namespace kxframebuilder
{
using kxframevalues::kNotDrawn;
using kxframevalues::Pen;
using kxframevalues::R;

constexpr std::uint32_t kBorderPen = 0x20000000u;
constexpr std::uint32_t kGuideColour = 0xFFFF00u;
constexpr int kGuideLineType = 3;

/// The margin title: frame name | "Rahmen für: Plan im Maßstab 1:n" | where the parameters come from.
QString Title(const KxFrameRequest& request)
{
    using namespace kxframetexts;
    // The scale is the plan's, not the frame sheet's; PrepareFrame has checked the plan pointer
    // before this runs.
    const QString scale = KxDrawBase::FormatScale(request.plan->GetScale(), 1);
    QString title = request.frameName + u'|' + Text(kFrameFor) + kxw::Format(Text(kPlanScale), scale) + u'|';
    title += request.fromFile ? kxw::Format(Text(kFileParams), request.paramFile) : Text(kStandardParams);
    return title;
}

/// Step 1: a free width or height is the clip rectangle's.
void WriteFreeSizes(KxParams& params, const KxRect& adapted)
{
    const KxRect clip = KxFrameGeometry::GetClipRect(0, adapted, params);
    // SetValue counts from 0 while R counts from 1, so index 20 is R21 and index 21 is R22.
    if (!KxFrameGeometry::IsFixedWidth(params)) params.SetValue(20, clip.Width());
    if (!KxFrameGeometry::IsFixedHeight(params)) params.SetValue(21, clip.Height());
}

/// Draws the sheet edge with the whole-sheet size in the sheet parameters, which get their values back after.
int DrawEdge(KxDrawSheet& frame, const KxParams& params, const KxFrameRequest& request)
{
    double* sheet = request.sheetParams;
    const kxframevalues::FrameSize size = kxframevalues::Size(params);
    double kept[2] = {0.0, 0.0};
    if (sheet) {
        kept[0] = sheet[6];
        kept[1] = sheet[7];
        // Whole width: R4 on both sides, the margins R2 and R1, and the net width. With R4 = 1, R2
        // = 2, R1 = 1 and a net width of 40 this gives 2 + 2 + 1 + 40 = 45.
        sheet[6] = 2.0 * R(params, 4) + R(params, 2) + R(params, 1) + size.w;
        sheet[7] = 2.0 * R(params, 7) + R(params, 5) + R(params, 6) + size.h;
    }
    const int drawn = KxFrameEdge::DrawFrame(frame, Title(request), params);
    // The array is the caller's, so its sizes are put back before the result is returned, also
    // when drawing the edge failed.
    if (sheet) {
        sheet[6] = kept[0];
        sheet[7] = kept[1];
    }
    return drawn;
}

// The left edge of a cell; an index equal to the count gives the right edge of the last one. With
// R4 = 1, R2 = 2, a net width of 40 and 4 cells, index 1 lies at 13 and index 4 at 43. Callers
// must rule out a count of 0, which would be the divisor.
double CellX(const KxParams& params, int index)
{
    const int count = kxframevalues::CellCount(params);
    return R(params, 4) + R(params, 2) + index * kxframevalues::Size(params).w / count;
}

/// Step 11: the elements of each header and footer cell at its left edge and the top of its row.
void AddCells(KxDrawSheet& frame, const KxParams& params, const KxFrameRequest& request, const QString& layer)
{
    const int count = kxframevalues::CellCount(params);
    if (!request.cells || count <= 0) return;
    // The top of the footer row is also the bottom of the plan frame, so the header row starts one
    // net height above it.
    const double footerTop = R(params, 7) + R(params, 6);
    const double headerTop = footerTop + kxframevalues::Size(params).h + R(params, 5);
    for (const auto& cell : *request.cells) {
        // Cell numbers come from the frame file's markers and may exceed the count in the
        // parameters; such cells are passed over.
        if (cell->index < 0 || cell->index >= count) continue;
        KxFrameBuilder::AddElementsToFrame(cell->elements, frame, params, request.asViewport, request.draft, layer,
                                           request.plan, CellX(params, cell->index),
                                           cell->row == 0 ? headerTop : footerTop, CellX(params, cell->index + 1),
                                           request.profileSheets);
    }
}

/// Step 12: yellow dashed guide lines round the cells of a draft frame, on "RAHMEN" unless the request names a layer.
void AddGuideLines(KxDrawSheet& frame, const KxParams& params, const QString& guideLayer)
{
    const QString layer = guideLayer.isEmpty() ? kxsheet::Text(kxsheet::kFrameLayer) : guideLayer;
    const int count = kxframevalues::CellCount(params);
    const kxframevalues::FrameSize size = kxframevalues::Size(params);
    const double footerTop = R(params, 7) + R(params, 6);
    const double frameTop = footerTop + size.h;
    const double headerTop = frameTop + R(params, 5);
    // One line more than there are cells, to close the last one: 4 cells take 5 lines. Without
    // cells CellX is not called, but the horizontal lines below are still drawn.
    for (int i = 0; i <= count && count > 0; ++i) {
        const double x = CellX(params, i);
        frame.AddLine(x, frameTop - 1.0, x, headerTop + 1.0, layer, kGuideColour, kGuideLineType);
        frame.AddLine(x, R(params, 7) - 1.0, x, footerTop + 1.0, layer, kGuideColour, kGuideLineType);
    }
    const double left = R(params, 4) + R(params, 2) - 1.0;
    const double right = R(params, 4) + R(params, 2) + size.w + 1.0;
    for (const double y : {R(params, 7), footerTop, frameTop, headerTop})
        frame.AddLine(left, y, right, y, layer, kGuideColour, kGuideLineType);
}

/// Step 13: the border as the viewport onto the plan, or the frame moved and turned onto the plan sheet.
void PlaceBorder(KxDrawSheet& frame, const KxParams& params, const KxFrameRequest& request, tagDRAWDESC* border)
{
    double dx = 0.0, dy = 0.0;
    KxFrameGeometry::GetPlanShift(&dx, &dy, params, *request.adapted, *request.placement, request.place,
                                  request.asViewport);
    const double rotation = request.place[3];
    // A viewport needs two different sheets; when the frame is built on the plan sheet itself, the
    // elements are moved instead.
    if (request.asViewport && &frame != request.plan) {
        frame.SetLayer(kxsheet::Text(kxsheet::kFrameLayer), 0);
        frame.AddElement(border, 1);
        const double length = std::hypot(dx, dy);
        // Brings both angles to radians, gon by 200/pi and degrees by 180/pi, and turns the shift
        // back by the frame's rotation. A shift of (3, 4) with a rotation of 90 degrees has length
        // 5 and becomes (4, -3).
        const double phi = ArcTan(dy, dx, KxAngleGon) / 63.66197723 - rotation / 57.2957795;
        const int index =
            frame.AddPeephole(request.plan, border, 0, length * std::cos(phi), length * std::sin(phi), -rotation);
        if (index >= 0 && KxFrameGeometry::HasGrid(params)) frame.GetPeephole(index)->SetGridFlag(1);
        return;
    }
    // The border joins the sheet before the move so that it travels with the rest of the frame.
    frame.AddElement(border, 0);
    frame.MoveAndRotateElements(-dx, -dy, request.place[1], request.place[2], rotation, nullptr);
}

bool IsText(const tagDRAWDESC* e)
{
    return e && e->nType == kDrawText;
}

// Call it for text elements. The QString holds its own copy of the characters, so it outlives the
// element.
QString TextOf(const tagDRAWDESC* e)
{
    return QString::fromUtf16(KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(e), nullptr));
}
} // namespace kxframebuilder

// The list holds separate copies made by GetDrawingElements, so freeing it after the sheet's own
// contents frees nothing twice.
tagFRAMECELL::~tagFRAMECELL()
{
    if (sheet) sheet->DeleteContents(1);
    delete sheet;
    KxDrawBase::DeleteDrawItems(elements, 1);
}

int KxFrameBuilder::PrepareFrame(KxDrawSheet& frame, KxParams& params, const KxFrameRequest& request)
{
    using namespace kxframebuilder;
    // Checked before anything is written, so an incomplete request leaves both the sheet and the
    // parameter set as they were.
    if (!request.plan || !request.placement || !request.adapted || !request.place) return 0;
    WriteFreeSizes(params, *request.adapted);
    if (!DrawEdge(frame, params, request)) return 0;
    tagDRAWDESC* border = CreateBorder(params, frame);
    if (!request.noGrid &&
        !KxFrameGrid::DrawGrid(frame, params, *request.plan, request.place, request.asViewport, *request.adapted,
                               *request.placement, request.adaptToFolds, request.angleText)) {
        // The border is not on a sheet yet, so it has to be freed here.
        KxDrawBase::FreeElement(border);
        return 0;
    }
    const QString layer = request.layer.isEmpty() ? kxframetexts::Text(kxframetexts::kStampLayer) : request.layer;
    // Needed with a viewport alone: otherwise AddElementsToFrame leaves the copies on their own
    // layers.
    if (request.asViewport) frame.GetLayerIndex(layer, 1);
    frame.GetLayerIndex(kxsheet::Text(kxsheet::kFrameLayer), 1);
    double x = 0.0, y = 0.0;
    StampOrigin(params, &x, &y);
    // The final 0.0 switches off alignment within a cell, so stamp texts are shifted like other
    // elements.
    AddElementsToFrame(request.elements, frame, params, request.asViewport, request.draft, layer, request.plan, x, y,
                       0.0);
    frame.SetClipWindow(1e100, 1e100, 1e100, 1e100);
    AddHeaderFooter(frame, params, request, layer);
    // Has to stay last: without a viewport it moves the elements on the sheet, and anything added
    // later in frame coordinates would be left behind.
    if (border) PlaceBorder(frame, params, request, border);
    return 1;
}

void KxFrameBuilder::AddHeaderFooter(KxDrawSheet& frame, const KxParams& params, const KxFrameRequest& request,
                                     const QString& layer)
{
    using namespace kxframebuilder;
    if (kxframevalues::Integer(params, 53) != 5) return;
    AddCells(frame, params, request, layer);
    // Independent of the cell list: a draft shows the guide lines even when the request brings no
    // cells.
    if (request.draft) AddGuideLines(frame, params, request.guideLayer);
}

tagDRAWDESC* KxFrameBuilder::CreateBorder(const KxParams& params, const KxDrawBase& drawing)
{
    using namespace kxframebuilder;
    // The inner frame counts as drawn if R30 is positive and pen R31 draws, or if pen R32 draws,
    // whatever R30 is.
    const bool inner = (R(params, 30) > 0.0 && Pen(params, 31) != kNotDrawn) || Pen(params, 32) != kNotDrawn;
    KxPolyVertexArray vertices;
    KxFrameGeometry::GetFrameVertices(params, vertices,
                                      inner ? KxFrameGeometry::kInnerFrame : KxFrameGeometry::kPlanFrame, 1);
    tagDRAWDESC* border = KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, 0);
    KxDrawBase::FreePolyVertices(vertices);
    if (!border) return nullptr;
    // Layer and line type are pointers into this drawing's tables, so pass the sheet that will
    // receive the border.
    border->pLayer = drawing.GetLayer(0);
    border->dwPen = kBorderPen;
    KxLineTypes* lineTypes = drawing.GetLineTypes();
    border->pResource = lineTypes ? lineTypes->GetLineType(1, 1) : nullptr;
    return border;
}

// The caller owns the returned sheet; for cells that duty passes to tagFRAMECELL.
KxDrawSheet* KxFrameBuilder::NewDrawSheet(const double sheetParams[8])
{
    auto* sheet = new KxDrawSheet(10.0, 10.0, nullptr, kSheetSitePlan, QString());
    sheet->Start(sheetParams, 0, 0, 1);
    return sheet;
}

// The list pointer must be null or a valid list on entry. If a copy fails, the list keeps the
// elements copied so far. The counter is added to, not reset, so one counter can run over several
// drawings; null skips the placeholder test.
void KxFrameBuilder::GetDrawingElements(const KxDrawBase& drawing, tagDRAWDESC** list, int* placeholders)
{
    KxDrawBase::DeleteDrawItems(*list, 1);
    *list = nullptr;
    tagDRAWDESC* last = nullptr;
    for (const tagDRAWDESC* e = drawing.GetElements(); e; e = e->pNext) {
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 1);
        if (!copy) return;
        // Links are set anew for each copy, so the chain is properly ended even if the next copy
        // fails.
        copy->pNext = nullptr;
        copy->pPrev = last;
        (last ? last->pNext : *list) = copy;
        last = copy;
        QString keyword;
        if (placeholders && kxframebuilder::IsText(copy) &&
            KxPlanVars::GetPlaceholderType(kxframebuilder::TextOf(copy), keyword))
            ++*placeholders;
    }
}

void KxFrameBuilder::AddElementsToFrame(const tagDRAWDESC* elements, KxDrawSheet& frame, const KxParams& params,
                                        int setLayer, int draft, const QString& layer, KxDrawSheet* plan, double x,
                                        double y, double rightX, const std::vector<KxDrawSheet*>* profileSheets)
{
    // A null target means that the copies keep the layer of their source element.
    KxLayer* target = setLayer ? frame.GetLayer(layer) : nullptr;
    for (const tagDRAWDESC* e = elements; e; e = e->pNext) {
        // Each copy gets its own image: the frame sheet and the caller's list free theirs apart.
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 1);
        if (!copy) return;
        copy->pNext = nullptr;
        copy->pPrev = nullptr;
        if (target) copy->pLayer = target;
        double dx = x;
        if (rightX != 0.0 && kxframebuilder::IsText(copy)) {
            // The last decimal digit of nInfo is the alignment: 12 gives 2, centred. In a cell
            // from x = 3 to rightX = 13 a centred text is shifted by 8, a right-aligned one by 13
            // and others by 3. This undoes the shift made when the cell was written to the frame
            // file.
            const unsigned align = copy->nInfo % 10;
            if (align == 2) dx = (x + rightX) / 2.0;
            if (align == 3) dx = rightX;
        }
        KxDrawBase::ShiftElement(copy, dx, y, 0.0, 1, 0);
        // Drafts keep the placeholder text. The call takes the address of the pointer and may
        // exchange the element, so the pointer must be read again afterwards, as AddElement does.
        if (!draft && kxframebuilder::IsText(copy) && plan)
            KxPlanVars::ResolvePlaceholder(&copy, plan, &frame, &params, profileSheets);
        frame.AddElement(copy, 0);
    }
}

void KxFrameBuilder::DeleteCellArray(KxFrameCells& cells)
{
    // Destroying the unique pointers runs the cell destructor, so plain pointers to cells or their
    // elements are invalid afterwards.
    cells.clear();
}

void KxFrameBuilder::StampOrigin(const KxParams& params, double* x, double* y)
{
    using kxframebuilder::R;
    const kxframevalues::FrameSize size = kxframevalues::Size(params);
    const double left = R(params, 4) + R(params, 2);
    const double bottom = R(params, 7) + R(params, 6);
    const double width = R(params, 54);
    const double height = R(params, 55);
    *x = left + size.w;
    *y = bottom;
    // Without a positive stamp size there is no field to place, and the lower-right corner set
    // above stands.
    if (width <= 0.0 || height <= 0.0) return;
    // With left and bottom at 3, a net size of 40 x 30 and a stamp of 18 x 5, the origin is (3, 3)
    // for 1, (3, 28) for 2, (25, 28) for 3 and (25, 3) for 4.
    switch (kxframevalues::Integer(params, 53)) {
    case 1:
        *x = left;
        break;
    case 2:
        *x = left;
        *y = bottom + size.h - height;
        break;
    case 3:
        *x = left + size.w - width;
        *y = bottom + size.h - height;
        break;
    case 4:
        *x = left + size.w - width;
        break;
    // Other values, among them 5 for header and footer cells, keep the lower-right corner, here
    // (43, 3).
    default:
        break;
    }
}

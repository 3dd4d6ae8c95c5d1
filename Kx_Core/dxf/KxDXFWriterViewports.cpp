// KxDXFWriter: the viewports of a plan frame as VIEWPORT entities of the paper space - the overall viewport of the
// paper first, then one per viewport of the frame, mapping its paper rectangle onto the plan it shows.

#include "dxf/KxDXFWriter.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "dxf/KxDxfStream.h"

#include <dxflib/dl_attributes.h>

#include <cmath>
#include <numbers>

namespace
{
/// Sheet type of a plan frame.
constexpr unsigned kDxfWriterViewportsFrame = 4;
/// Status flags of the overall paper viewport, of a viewport without and with its own border, of a fixed one.
constexpr int kDxfWriterViewportsPaper = 32800;
constexpr int kDxfWriterViewportsPlain = 64;
constexpr int kDxfWriterViewportsBordered = 65600;
constexpr int kDxfWriterViewportsFixed = 0x4000;
constexpr int kDxfWriterViewportsAlways = 0x8000;
} // namespace

int KxDXFWriter::WriteViewport(KxPeephole* viewport)
{
    if (!m_pWriter || !viewport || !viewport->GetChildSheet()) return 0;
    KxDrawBase* child = viewport->GetChildSheet();
    if (m_viewportCount == 0) WritePaperViewport();
    ViewportRecord record;
    DL_Attributes attributes("0", 0, -1, -1, "BYLAYER");
    // The border of the viewport as a paper-space polyline that clips it (2004 and 2012).
    const tagDRAWDESC* border = viewport->GetBorder(0);
    unsigned clip = 0;
    if (border && HasHandles()) {
        const int paper = m_inPaperSpace;
        m_inPaperSpace = 1;
        clip = static_cast<unsigned>(m_pWriter->getNextHandle());
        if (!WritePolyline(border, kPolyline2D, 1, 0, 0.0)) clip = 0;
        if (clip) attributes = GetAttributes(border);
        m_inPaperSpace = paper;
    }
    record.id = ++m_viewportCount;
    KxRect box;
    viewport->GetMinMaxBox(&box, 1);
    const KxPoint centre = viewport->GetCenterPoint(1);
    record.x = ScaleForPSpace(centre.x, true);
    record.y = ScaleForPSpace(centre.y, true);
    record.width = ScaleForPSpace(box.Width(), true);
    record.height = ScaleForPSpace(box.Height(), true);
    // The model side: the centre in the plan's DXF coordinates, with the plan's shift, turned back by the twist.
    double x0 = 0.0;
    double y0 = 0.0;
    double sx = 1.0;
    double sy = 1.0;
    double rotation = 0.0;
    viewport->GetTransParams(&x0, &y0, &sx, &sy, &rotation);
    const KxPoint plan = viewport->GetCenterPoint(0);
    double ax = plan.x;
    double ay = plan.y;
    child->PlanToDxf(plan.x, plan.y, &ax, &ay);
    ax += ShiftOfPlan(child);
    record.twist = rotation - child->GetDxfAngle(0.0);
    const double turn = -record.twist * std::numbers::pi / 180.0;
    record.viewX = ax * std::cos(turn) - ay * std::sin(turn);
    record.viewY = ax * std::sin(turn) + ay * std::cos(turn);
    double params[6] = {};
    child->GetTransParams(params);
    double g = std::hypot(params[5] * sy, params[4] * sx);
    const double xScale = ScaleForPSpace(child->GetXScale(), true);
    const double yScale = ScaleForPSpace(child->GetYScale(), true);
    if (xScale != yScale && yScale != 0.0) g *= xScale / yScale;
    record.viewHeight = g > 0.0 ? box.Height() / g : box.Height();
    record.flags = (clip ? kDxfWriterViewportsBordered : kDxfWriterViewportsPlain) +
                   (viewport->IsFixed() ? kDxfWriterViewportsFixed : 0) + kDxfWriterViewportsAlways;
    record.clip = clip;
    for (const auto& [name, handle] : m_layerHandles) {
        if (viewport->IsLayerVisible(name)) continue;
        record.frozenNames.push_back(ToDxfText(ConvertedName(name)));
        record.frozenHandles.push_back(static_cast<unsigned>(handle));
    }
    WriteViewportEntity(record, attributes);
    return 1;
}

void KxDXFWriter::WritePaperViewport()
{
    // The paper's own viewport: the box of the first plan frame of the run, 10 x 10 without one.
    KxRect box(0.0, 0.0, 10.0, 10.0);
    for (const KxDrawBase* sheet : m_sheets)
        if (sheet && sheet->GetType() == kDxfWriterViewportsFrame) {
            sheet->GetBoundingBox(&box);
            break;
        }
    m_viewportCount = 1;
    ViewportRecord record;
    record.width = ScaleForPSpace(box.Width(), true);
    record.height = ScaleForPSpace(box.Height(), true);
    record.viewX = ScaleForPSpace(box.Center().x, true);
    record.viewY = ScaleForPSpace(box.Center().y, true);
    record.viewHeight = 1.1 * record.height;
    record.flags = kDxfWriterViewportsPaper;
    WriteViewportEntity(record, DL_Attributes("0", 0, -1, -1, "BYLAYER"));
}

void KxDXFWriter::WriteViewportEntity(const ViewportRecord& r, const DL_Attributes& attributes)
{
    KxDxfStream& dw = *m_pWriter;
    const int paper = m_inPaperSpace;
    m_inPaperSpace = 1;
    WriteEntityHead("VIEWPORT", attributes, "AcDbViewport");
    m_inPaperSpace = paper;
    WritePoint3(10, r.x, r.y, 0.0);
    dw.dxfReal(40, r.width);
    dw.dxfReal(41, r.height);
    dw.dxfInt(68, r.id);
    dw.dxfInt(69, r.id);
    if (HasHandles()) {
        dw.dxfReal(12, r.viewX);
        dw.dxfReal(22, r.viewY);
        const double plain[][2] = {{13, 0.0}, {23, 0.0}, {14, 10.0}, {24, 10.0}, {15, 10.0}, {25, 10.0}};
        for (const auto& [code, value] : plain)
            dw.dxfReal(static_cast<int>(code), value);
        WritePoint3(16, 0.0, 0.0, 1.0);
        WritePoint3(17, 0.0, 0.0, 0.0);
        dw.dxfReal(42, 50.0);
        dw.dxfReal(43, 0.0);
        dw.dxfReal(44, 0.0);
        dw.dxfReal(45, r.viewHeight);
        dw.dxfReal(50, 0.0);
        dw.dxfReal(51, r.twist);
        dw.dxfInt(72, 100);
        for (const unsigned handle : r.frozenHandles)
            dw.dxfHex(331, static_cast<int>(handle));
        dw.dxfInt(90, r.flags);
        if (r.clip > 0) dw.dxfHex(340, static_cast<int>(r.clip));
        dw.dxfString(1, "");
        dw.dxfInt(281, 0);
        dw.dxfInt(71, 1);
        dw.dxfInt(74, 0);
        WritePoint3(110, 0.0, 0.0, 0.0);
        WritePoint3(111, 1.0, 0.0, 0.0);
        WritePoint3(112, 0.0, 1.0, 0.0);
        dw.dxfInt(79, 0);
        dw.dxfReal(146, 0.0);
        dw.dxfInt(170, 0);
        return;
    }
    // R12 keeps the view of a viewport in its extended data.
    dw.dxfString(1001, "ACAD");
    dw.dxfString(1000, "MVIEW");
    dw.dxfString(1002, "{");
    dw.dxfInt(1070, 16);
    WritePoint3(1010, 0.0, 0.0, 0.0);
    WritePoint3(1010, 0.0, 0.0, 1.0);
    // Twist (radians), view height and centre, lens length, front and back clipping.
    const double view[] = {r.twist * std::numbers::pi / 180.0, r.viewHeight, r.viewX, r.viewY, 50.0, 0.0, 0.0};
    for (const double value : view)
        dw.dxfReal(1040, value);
    // Render mode, circle zoom, the status bits 7, 8 and 9 around the fixed 2, and two zeros.
    const int modes[] = {0, 100, (r.flags >> 7) & 1, 2, (r.flags >> 8) & 1, (r.flags >> 9) & 1, 0, 0};
    for (const int value : modes)
        dw.dxfInt(1070, value);
    // Snap angle, snap base, snap spacing and grid spacing.
    const double snap[] = {0.0, 0.0, 0.0, 10.0, 10.0, 10.0, 10.0};
    for (const double value : snap)
        dw.dxfReal(1040, value);
    dw.dxfInt(1070, (r.flags >> 11) & 1);
    dw.dxfString(1002, "{");
    for (const std::string& name : r.frozenNames)
        dw.dxfString(1003, name);
    dw.dxfString(1002, "}");
    dw.dxfString(1002, "}");
}

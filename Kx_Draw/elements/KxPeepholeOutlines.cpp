// KxPeepholeOutlines: viewport outlines and labels on the sheet they show.

#include "elements/KxPeepholeOutlines.h"

#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawAttributes.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

#include <algorithm>

namespace kxpeepholeoutlines
{
// Finds the viewports on other sheets that show a given sheet and draws their borders and labels
// there. Rows collects the viewports, Build turns them into new elements in the shown sheet's plan
// coordinates, and Insert appends these to the sheet as one undo step. Insert works with copies,
// so the elements from Build remain the caller's to free, and the same set can be inserted again
// or used for display.
constexpr unsigned kMiddleCentre = 22;

tagDRAWDESC* Outline(KxPeephole& peephole, const KxPeepholeOutlines::Style& style)
{
    tagDRAWDESC* border = peephole.GetBorder(0);
    if (!border) return nullptr;
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawArcs::GetVerticesOfPolyline(border, vertices, 1);
    // Just x and y are mapped from the frame to the shown sheet; the bulges stay as read, which
    // carries the arcs over.
    for (tagPOLYVERTEX& v : vertices) {
        double x = 0.0;
        double y = 0.0;
        peephole.FrameToPlan(v.x, v.y, &x, &y);
        v.x = x;
        v.y = y;
    }
    tagDRAWDESC* e = KxDrawArcs::CreateItemFromVertices(vertices, kDrawPolyline, 0);
    if (!e) return nullptr;
    e->pLayer = style.layer;
    e->dwPen = style.pen;
    e->pResource = style.lineType;
    KxDrawAttributes::SetLineFactor(e, style.lineFactor);
    return e;
}

tagDRAWDESC* Label(const KxPeepholeOutlines::Row& row, const KxPeepholeOutlines::Style& style)
{
    // The length in UTF-16 units sizes the element and bounds the copy below, so both must come
    // from this same string. A character beyond the basic plane takes two units.
    const std::u16string text = KxPeepholeOutlines::LabelText(row).toStdU16String();
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size()));
    if (!e) return nullptr;
    // The row's viewport is used without a test here; Build passes over rows that have none.
    const KxPoint centre = row.peephole->GetCenterPoint(0);
    double* d = KxDrawDesc::Slots(e);
    // Insertion and reference point both get the centre, matching the middle-centre alignment set
    // below.
    d[KxDrawDesc::kTextX] = d[KxDrawDesc::kTextRefX] = centre.x;
    d[KxDrawDesc::kTextX + 1] = d[KxDrawDesc::kTextRefX + 1] = centre.y;
    // Millimetres become centimetres: the default of 10 gives a height of 1.0.
    d[KxDrawDesc::kTextHeight] = style.textHeightMm * 0.1;
    d[KxDrawDesc::kTextWidth] = style.widthFactor;
    d[KxDrawDesc::kTextSlant] = style.slant;
    d[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    e->nInfo = kMiddleCentre;
    e->pLayer = style.layer;
    e->dwPen = style.pen;
    KxDrawDesc::SetFontCode(e, style.font);
    std::copy(text.begin(), text.end(), KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
    return e;
}
} // namespace kxpeepholeoutlines

std::vector<KxPeepholeOutlines::Row>
KxPeepholeOutlines::Rows(const std::vector<std::pair<QString, KxDrawBase*>>& frames, const KxDrawBase* sheet)
{
    std::vector<Row> rows;
    for (const auto& [name, frame] : frames) {
        if (!frame || frame == sheet) continue;
        for (std::int64_t k = 0; k < frame->GetPeepholeCount(); ++k) {
            KxPeephole* peephole = frame->GetPeephole(k);
            // The number is the position among all viewports of the frame, not among the matches:
            // if the second and fourth show the sheet, the rows are numbered 2 and 4.
            if (peephole && peephole->GetChildSheet() == sheet) rows.push_back(Row{name, int(k + 1), peephole});
        }
    }
    return rows;
}

QString KxPeepholeOutlines::LabelText(const Row& row)
{
    return row.frame + QStringLiteral(" - Durchblick ") + QString::number(row.number);
}

std::vector<tagDRAWDESC*> KxPeepholeOutlines::Build(const std::vector<Row>& rows, const Style& style)
{
    std::vector<tagDRAWDESC*> elements;
    for (const Row& row : rows) {
        if (!row.peephole) continue;
        tagDRAWDESC* outline = kxpeepholeoutlines::Outline(*row.peephole, style);
        // A row without an outline gets no label either, whereas a label that fails leaves its
        // outline in the list.
        if (!outline) continue;
        elements.push_back(outline);
        if (!style.labels) continue;
        if (tagDRAWDESC* label = kxpeepholeoutlines::Label(row, style)) elements.push_back(label);
    }
    return elements;
}

std::int64_t KxPeepholeOutlines::Insert(KxDrawSheet& sheet, const std::vector<tagDRAWDESC*>& elements)
{
    KxDrawUndo* undo = sheet.GetUndo(1);
    if (!undo || !undo->StartGroup(0, 0)) return -1;
    // The lock state is saved before it is released, so that it can be given back after the group
    // is closed.
    const int locked = sheet.IsLocked();
    sheet.LockEdit(0);
    std::int64_t inserted = 0;
    for (const tagDRAWDESC* e : elements) {
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 1);
        if (!copy) continue;
        // A copy must not bring along links to neighbours of its source; EditReplace places it in
        // the sheet's list.
        copy->pNext = copy->pPrev = nullptr;
        // Asking for the last element each time keeps outlines and labels in the order of the
        // input.
        sheet.EditReplace(sheet.GetLastElement(), nullptr, copy, 1);
        ++inserted;
    }
    undo->CloseGroup();
    sheet.LockEdit(locked);
    return inserted;
}

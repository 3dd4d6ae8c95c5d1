// KxProFrameDialog: the layout, the preview and the frame of one page, and the pages made on OK.

#include "sheet/ui/KxProFrameDialog.h"

#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "plangen/KxFrameBuilder.h"
#include "plangen/KxFramePlacement.h"
#include "plangen/KxPlanVars.h"
#include "platform/KxFormat.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxFrameGeometry.h"
#include "sheet/KxFrameTexts.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxParams.h"
#include "sheet/ui/KxFrameDialogTexts.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <utility>

namespace kxproframebuild
{
using kxframevalues::R;

// Turns the remaining profile sheets into plan frames, as a preview while the settings change and
// as document sheets on OK. LayOut derives the placements from the rows and sheet sizes, AdaptRect
// follows on that rectangle, SetPageSize turns the result into the page geometry, and BuildFrame
// draws from all of it. Preview and OK share BuildFrame; `final` chooses between named boxes and
// bordered viewports. Entry i of m_places belongs to entry i of m_remaining, so whenever sheets
// are taken off the front, the layout has to be made again before the next page.
const QString kLongSections = QStringLiteral("Längsprofile im Maßstab %s");
const QString kCrossSections = QStringLiteral("Querprofile im Maßstab %s");
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
constexpr double kSmallest = 0.1;
constexpr double kNoClip = 1e100;
/// The boxes of the preview lie this far inside their placements.
constexpr double kPreviewInset = 0.2;
constexpr double kPreviewTextHeight = 1.5;
constexpr int kFrameLineType = 1;
constexpr int kPreviewLineType = 4;
/// A page this much larger or smaller than the test sheet gets a new one.
constexpr double kLargerPage = 1.1;
constexpr double kSmallerPage = 0.5;
constexpr double kNoHeight = 0.01;

/// A closed rectangle as a polyline on layer 0 of the sheet with the layer's pen and the line type.
tagDRAWDESC* Outline(KxDrawSheet& sheet, const KxRect& rect, int lineType)
{
    // The first corner comes back as the fifth vertex, which closes the outline. The item is
    // returned without being added to the sheet, so the caller can still change its layer; it is
    // null when it cannot be created.
    const std::vector<tagPOLYVERTEX> corners{{rect.left, rect.bottom},
                                             {rect.right, rect.bottom},
                                             {rect.right, rect.top},
                                             {rect.left, rect.top},
                                             {rect.left, rect.bottom}};
    tagDRAWDESC* outline = KxDrawBase::CreateItemFromVertices(corners, kDrawPolyline, 0);
    if (!outline) return nullptr;
    outline->pLayer = std::as_const(sheet).GetLayer(0);
    outline->dwPen = KxLayer::GetPenOfLayer();
    KxLineTypes* lineTypes = sheet.GetLineTypes();
    outline->pResource = lineTypes ? lineTypes->GetLineType(lineType, 1) : nullptr;
    return outline;
}
} // namespace kxproframebuild

// ---- Layout -----------------------------------------------------------------------------------------------------

void KxProFrameDialog::LayOut()
{
    // The sizes are collected in the order of m_remaining, because the placements are matched to
    // the sheets by index alone. The rectangle that encloses the rows then becomes the placement,
    // and UpdateRect has to follow the four direct writes.
    if (!m_pParams) return;
    std::vector<KxProfileRows::SheetSize> sizes;
    for (KxDrawSheet* sheet : m_remaining) {
        KxProfileRows::SheetSize size;
        sheet->GetSize(&size.w, &size.h);
        sizes.push_back(size);
    }
    m_layout = KxProfileRows::LayoutRows(m_rows, sizes, *m_pParams, m_dMaxHeight, m_bAlign, m_places);
    double* place = m_placement.place;
    place[KxFramePlacement::kX] = m_layout.left;
    place[KxFramePlacement::kY] = m_layout.bottom;
    place[KxFramePlacement::kWidth] = m_layout.Width();
    place[KxFramePlacement::kHeight] = m_layout.Height();
    m_placement.UpdateRect();
}

// AdaptRect has to come first, since UpdateLayout takes the page size from the adapted rectangle.
void KxProFrameDialog::Adapt()
{
    AdaptRect();
    UpdateLayout(0);
}

void KxProFrameDialog::ParamChanged()
{
    if (!m_bReady || !m_pParams) return;
    // While the flag is down UpdateLayout returns at once, so nothing set off by the new layout or
    // the check box can rebuild the preview half way. It has to be up again before Adapt, or the
    // preview would keep the old frame.
    m_bReady = false;
    if (KxFrameGeometry::IsFixedWidth(*m_pParams) || KxFrameGeometry::IsFixedHeight(*m_pParams)) {
        LayOut();
        m_bAdapt = 0;
        CheckDlgButton(kAdaptCheck, 0);
    }
    m_bReady = true;
    Adapt();
    ShowPlanSize();
}

// Parameter 4 counts twice, parameters 2 and 1 once each, on top of the net width. With 5, 20 and
// 10 for them and a net width of 400 the page is 5 + 20 + 10 + 5 + 400 = 440 wide. OuterHeight
// does the same with 7, 6 and 5.
double KxProFrameDialog::OuterWidth() const
{
    using kxproframebuild::R;
    const double frame = KxFramePlacement::NetWidth(*m_pParams, m_placement.adapted);
    return R(*m_pParams, 4) + R(*m_pParams, 2) + R(*m_pParams, 1) + R(*m_pParams, 4) + frame;
}

double KxProFrameDialog::OuterHeight() const
{
    using kxproframebuild::R;
    const double frame = KxFramePlacement::NetHeight(*m_pParams, m_placement.adapted);
    return R(*m_pParams, 7) + R(*m_pParams, 6) + R(*m_pParams, 5) + R(*m_pParams, 7) + frame;
}

void KxProFrameDialog::SetPageSize()
{
    // The last two slots, 6 and 7, hold the outer size; UpdateLayout compares them with the test
    // sheet and BuildFrame replaces them for a moment.
    const double geometry[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, OuterWidth(), OuterHeight()};
    std::copy(std::begin(geometry), std::end(geometry), m_sheetParams);
}

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxProFrameDialog::UpdateLayout(int mode)
{
    using namespace kxproframebuild;
    if (!m_bReady || m_bBusy || !m_pParams) return;
    SetPageSize();
    if (m_pTestSheet) {
        double width = 0.0, height = 0.0;
        m_pTestSheet->GetSize(&width, &height);
        // The test sheet is kept for small changes and replaced as soon as one dimension leaves
        // its range. A sheet 400 wide serves page widths from 200 to 440; at 441 or 199 it is
        // removed and made again from the geometry just set.
        const double w = m_sheetParams[6], h = m_sheetParams[7];
        if (w > kLargerPage * width || w < kSmallerPage * width || h > kLargerPage * height ||
            h < kSmallerPage * height) {
            RemoveTestSheet(true, true);
            MakeTestSheet();
        }
    }
    m_pPreview.reset();
    m_pPreview = StartFrame(m_sheetParams, m_strName);
    if (m_pPreview) {
        BuildFrame(*m_pPreview, 0);
        m_pPreview->Close();
    }
    // The view is told even when no preview could be started, because the old one is already gone.
    NotifyChanged(mode, nullptr);
}

void KxProFrameDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    if (!dc || m_bBusy || !m_pSheet) return;
    if (m_pPreview)
        for (tagDRAWDESC* e = m_pPreview->GetElements(); e; e = e->pNext)
            DrawElement(e, dc, view, origin, colour, clip);
    // Comes after the preview elements, so what the base class draws lies on top of them.
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// ---- The frame of one page --------------------------------------------------------------------------------------

QString KxProFrameDialog::PageName(int placed) const
{
    // Needs `placed` to be no larger than the number of remaining sheets, and has to run before
    // BuildPages drops the placed ones. With the frame name "Plan" and sheets A, B, C, three
    // placed give "Plan A - C" and one gives "Plan A".
    if (m_remaining.empty()) return m_strName;
    QString name = m_strName + u' ' + m_remaining.front()->GetName().trimmed();
    if (placed > 1) name += QStringLiteral(" - ") + m_remaining[std::size_t(placed - 1)]->GetName().trimmed();
    return name;
}

QString KxProFrameDialog::PageTitle() const
{
    using namespace kxproframebuild;
    // Both scale texts are formed over all remaining sheets, not just those of this page. An empty
    // text drops its part, and the comma appears only when both are there.
    const QString longScale = KxPlanVars::FormatScaleLS(m_remaining);
    const QString crossScale = KxPlanVars::FormatScaleCS(m_remaining);
    QString framed = kxframetexts::Text(kxframetexts::kFrameFor);
    if (!longScale.isEmpty()) framed += kxw::Format(kLongSections, longScale);
    if (!crossScale.isEmpty()) {
        if (!longScale.isEmpty()) framed += QStringLiteral(", ");
        framed += kxw::Format(kCrossSections, crossScale);
    }
    const QString source = IsDlgButtonChecked(kFromFileRadio)
                               ? kxw::Format(kxframetexts::Text(kxframetexts::kFileParams), m_strToLoad)
                               : kxframetexts::Text(kxframetexts::kStandardParams);
    return GetDlgItemText(kNameEdit) + u'|' + framed + u'|' + source;
}

void KxProFrameDialog::AddStationNames(KxDrawSheet& sheet, int placed)
{
    using kxproframebuild::R;
    const std::uint32_t pen = kxframevalues::Pen(*m_pParams, 58);
    const double height = R(*m_pParams, 59);
    if (pen == kxframevalues::kNotDrawn || height <= kxproframebuild::kNoHeight) return;
    const double x = std::fabs(R(*m_pParams, 21)) + R(*m_pParams, 56) + R(*m_pParams, 2) + R(*m_pParams, 4);
    double y = R(*m_pParams, 57);
    sheet.SetPen(pen);
    sheet.SetTextAlign(11);
    for (int i = 0; i < placed; ++i) {
        const QString name = m_remaining[std::size_t(i)]->GetName().trimmed();
        // A sheet without a name takes up no line, since y moves only after a text. With height
        // 2.5 and a start at 100 the names stand at 100, 95, 90.
        if (name.isEmpty()) continue;
        sheet.AddText(x, y, height, name);
        y -= 2.0 * height;
    }
}

void KxProFrameDialog::AddProfiles(KxDrawSheet& sheet, int placed, int final)
{
    using namespace kxproframebuild;
    // Splits the width left over beside the rows into equal halves: a frame width of 400 and a
    // layout 360 wide move each box 20 to the right. The height is not centred.
    const double shift = (std::fabs(R(*m_pParams, 21)) - m_layout.Width()) / 2.0;
    for (int i = 0; i < placed && i < int(m_places.size()); ++i) {
        KxRect box = m_places[std::size_t(i)];
        box.OffsetRect(shift, 0.0);
        KxDrawSheet* profile = m_remaining[std::size_t(i)];
        if (final) {
            tagDRAWDESC* border = Outline(sheet, box, kFrameLineType);
            if (!border) continue;
            // Replaces layer 0 that Outline has set. The border is added to the sheet before
            // AddPeephole, which takes it as the edge of the viewport.
            border->pLayer = sheet.SetLayer(kxsheet::Text(kxsheet::kFrameLayer), 0);
            sheet.AddElement(border, 1);
            sheet.AddPeephole(profile, border, 0, box.left, box.bottom, 0.0);
            continue;
        }
        box.DeflateRect(kPreviewInset, kPreviewInset);
        if (tagDRAWDESC* outline = Outline(sheet, box, kPreviewLineType)) sheet.AddElement(outline, 0);
        const QString name = profile->GetName().trimmed();
        if (name.isEmpty()) continue;
        sheet.SetPen(m_nPen);
        sheet.SetTextAlign(22);
        sheet.AddText((box.left + box.right) / 2.0, (box.bottom + box.top) / 2.0, kPreviewTextHeight, name, 90.0);
    }
}

int KxProFrameDialog::BuildFrame(KxDrawSheet& sheet, int final)
{
    using namespace kxproframebuild;
    if (!m_pParams || m_remaining.empty()) return 0;
    const int placed = int(m_places.size());
    const QString name = PageName(placed);
    m_remaining.front()->SetComment(QStringLiteral("||") + m_remaining.front()->GetName().trimmed());

    // A fixed dimension keeps its parameter; a free one takes the adapted size. This has to happen
    // before the page size below is summed and the frame drawn, as both work from the parameters.
    if (!KxFrameGeometry::IsFixedWidth(*m_pParams)) m_pParams->SetValue(20, m_placement.adapted.Width());
    if (!KxFrameGeometry::IsFixedHeight(*m_pParams)) m_pParams->SetValue(21, m_placement.adapted.Height());
    m_pParams->SetValue(60, 1);
    // The page size is swapped only for the DrawFrame call and put back before the early return
    // below, so the geometry from SetPageSize survives whether the frame is drawn or not.
    const double kept[2] = {m_sheetParams[6], m_sheetParams[7]};
    m_sheetParams[6] = 2.0 * R(*m_pParams, 4) + std::fabs(R(*m_pParams, 21)) + R(*m_pParams, 2) + R(*m_pParams, 1);
    m_sheetParams[7] = 2.0 * R(*m_pParams, 7) + std::fabs(R(*m_pParams, 22)) + R(*m_pParams, 6) + R(*m_pParams, 5);
    const int drawn = DrawFrame(sheet, PageTitle(), *m_pParams);
    m_sheetParams[6] = kept[0];
    m_sheetParams[7] = kept[1];
    // A frame that was not drawn, or is under 0.1 in either direction, counts as holding no
    // profile; the 0 makes BuildPages stop.
    if (!drawn || std::fabs(R(*m_pParams, 21)) < kSmallest || std::fabs(R(*m_pParams, 22)) < kSmallest) return 0;

    AddStationNames(sheet, placed);
    const QString layer = final ? ElementLayer() : KxLayer::GetDefaultName(0);
    sheet.GetLayerIndex(layer, 1);
    double x = 0.0, y = 0.0;
    KxFrameBuilder::StampOrigin(*m_pParams, &x, &y);
    // The texts of the stamp read the page's first profile sheet, whose comment names it.
    KxDrawSheet* plan = m_remaining.front();
    KxFrameBuilder::AddElementsToFrame(m_pElements, sheet, *m_pParams, final, m_bDraft, layer, plan, x, y, 0.0,
                                       &m_remaining);
    sheet.SetClipWindow(kNoClip, kNoClip, kNoClip, kNoClip);
    KxFrameRequest cells;
    cells.asViewport = final;
    cells.plan = plan;
    cells.draft = m_bDraft;
    cells.cells = &m_cells;
    cells.profileSheets = &m_remaining;
    // The guide lines of a profile frame's cells stand on the layer of its elements.
    cells.guideLayer = layer;
    KxFrameBuilder::AddHeaderFooter(sheet, *m_pParams, cells, layer);
    AddProfiles(sheet, placed, final);
    // Only a document sheet takes the page name; the preview keeps the one given to StartFrame.
    if (final) sheet.SetName(name);
    return placed;
}

// ---- The pages of OK --------------------------------------------------------------------------------------------

void KxProFrameDialog::ShowPage(KxDrawSheet* page)
{
    KxRect box;
    if (page->GetMinMaxBox(&box, 0, false)) page->FitEntireArea(box, 0, 0, Feedback());
}

void KxProFrameDialog::DeletePage(KxDrawSheet* page)
{
    // A page left without elements is still pending: counting the sheets lists it.
    m_pDocument->GetSheetCount(-1);
    const int index = m_pDocument->GetSheetIndex(page);
    if (index < 0) return;
    KxIntArray indices;
    indices.Add(index);
    m_pDocument->DeleteSheets(indices);
}

// Expects the layout and page geometry of the first page to be ready. The result tells whether the
// task got anywhere: a failure on the first page gives false, while one on a later page gives true
// and leaves the finished pages in place.
bool KxProFrameDialog::BuildPages()
{
    using namespace kxproframebuild;
    bool first = true;
    while (!m_remaining.empty()) {
        KxDrawSheet* page = m_pDocument->StartSheet(m_sheetParams, m_bDraft ? 0 : 1, kSheetPlanFrame, m_strName, -1);
        if (!page) return !first;
        const int placed = BuildFrame(*page, 1);
        m_pDocument->EndSheet();
        if (placed <= 0) {
            // A page that holds no profile would be followed by the same page again: the pages end here, without it.
            DeletePage(page);
            Feedback().Ask(kxframedlg::Module(), 0, kNothingDonePicture, 0, kNothingDoneText);
            return !first;
        }
        ShowPage(page);
        first = false;
        if (m_bDraft) {
            // The modified state is read before release() empties m_pParams. From here the page
            // holds the parameter set, so the loop cannot build another page and has to end.
            const int modified = m_pParams->IsModified();
            page->SetFrameLayout(m_pParams.release(), modified);
            return true;
        }
        // Takes the placed sheets off the front. With 7 sheets and 3 to a page the first round
        // leaves 4, the second 1, and the third empties the list. `placed` is above 0 here, so
        // each round shortens it.
        m_remaining.erase(m_remaining.begin(), m_remaining.begin() + placed);
        if (m_remaining.empty()) break;
        // The order matters: the layout reads the shortened list, the adapted rectangle follows
        // from it, and the page size from that. AdaptRect is called rather than Adapt, which would
        // also rebuild the preview.
        LayOut();
        AdaptRect();
        SetPageSize();
    }
    return true;
}

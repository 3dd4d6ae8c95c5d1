// KxDrawCore: drawing the sheet pass by pass, the task preview, the snap point, the axes icon and the background.

#include "engine/ui/KxDrawCore.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "data/KxDrawData.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxScrollView.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"
#include "platform/KxTrace.h"
#include "project/KxSnapMarker.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxBitmap.h"
#include "utilities/KxTime.h"

#include <QPainter>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
/// Text alignment of the base line (TA_BASELINE).
constexpr unsigned kRenderBaseline = 24;
/// Colour distance below which an element's colour counts as the selection colour.
constexpr int kRenderNearColour = 25;
/// Time budgets of area fills (milliseconds).
constexpr std::int64_t kRenderAreaBudgetScreen = 250;
// Printing gets eight times the screen's budget. DrawAreaElement picks one of the two by
// m_bPrinting and passes it along with the start time.
constexpr std::int64_t kRenderAreaBudgetPrint = 2000;
/// Direction-arrow flags of the renderers: arrows allowed, selection pass.
constexpr unsigned kRenderArrows = 0x01;
// Contains the bit of kRenderArrows, so the selection pass allows arrows and marks itself with
// 0x10 in the same value.
constexpr unsigned kRenderSelectionArrows = 0x11;
/// "No value yet" of the remembered pen.
constexpr std::uint32_t kRenderNoColour = 0xFFFFFFFFu;

// The lowest byte is red and the third byte is blue; the top byte is ignored. 0x00FF8040 becomes
// red 64, green 128, blue 255.
QColor RenderColour(std::uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

/// Signed area of the vertices of an area element (plan units, arcs taken as their chords).
double RenderAreaOf(const tagDRAWDESC* e)
{
    // Shoelace sum over the closed outline. With no vertices the loop does not run and the result
    // is 0.
    const auto count = KxDrawDesc::VertexCount(e);
    const double* d = KxDrawDesc::Slots(e);
    double twice = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        // Each vertex takes four doubles, of which the first two are x and y. The modulo joins the
        // last vertex to the first, so the outline need not repeat its start.
        const double* a = d + 4 * i;
        const double* b = d + 4 * ((i + 1) % count);
        twice += a[0] * b[1] - b[0] * a[1];
    }
    // The absolute value makes the result independent of the direction of the outline. The
    // rectangle (0,0) (4,0) (4,3) (0,3) sums to 24 and gives 12.
    return std::fabs(twice) * 0.5;
}
/// Forgets the measured outlines of all texts of the sheet (their boxes fall back to the estimate).
void RenderResetOutlines(KxDrawSheet* sheet)
{
    // All twelve slots are overwritten, although RenderMeasureText tests just the first one to see
    // whether a text is still to be measured. The sheet is told of each change through
    // NoteTextOutline, as it is after a measurement.
    for (tagDRAWDESC* e = sheet->GetNextText(nullptr); e; e = sheet->GetNextText(e)) {
        double* outline = KxDrawDesc::Slots(e) + KxDrawDesc::kTextOutline;
        std::fill(outline, outline + 12, KxDrawDesc::kNotComputed);
        sheet->NoteTextOutline(e);
    }
}

/// The texts that may need measuring for the query, in list order: all without a query; with one those whose
/// box may reach it from as far as the largest text box measures across.
std::vector<tagDRAWDESC*> RenderTextsToMeasure(KxDrawSheet* sheet, const KxRect* query)
{
    std::vector<tagDRAWDESC*> texts;
    if (!query) {
        for (tagDRAWDESC* e = sheet->GetNextText(nullptr); e; e = sheet->GetNextText(e))
            texts.push_back(e);
        return texts;
    }
    KxRect reach = *query;
    // A text can start far outside the query and still reach into it, so the search rectangle
    // grows by the largest spread. The result is a rough choice; RenderMeasureText tests each
    // text's own box again.
    const double spread = sheet->GetTextSpread();
    reach.InflateRect(spread, spread);
    sheet->GetTextsNear(reach, texts);
    return texts;
}

/// Measures the outline of a text not measured yet that may be drawn for the query (any without one); true when
/// its outline was written.
bool RenderMeasureText(tagDRAWDESC* e, KxDrawFont* fonts, double scale, double rotation, const KxRect* query)
{
    double* d = KxDrawDesc::Slots(e);
    double* outline = d + KxDrawDesc::kTextOutline;
    // A text with an outline is left alone. This is what lets PrepareTexts run again for a new
    // area without measuring earlier texts twice.
    if (outline[0] != KxDrawDesc::kNotComputed) return false;
    const int align = static_cast<int>(e->nInfo);
    if (query) {
        // Only texts that may be drawn are measured; the estimate of the others stays in place. The estimate
        // may be short of the font's true width: the box is taken twice as large and more.
        KxRect box;
        KxDrawBase::GetMinMaxOfText(d, align, &box);
        // Width plus height is added on every side, which also leaves room for a rotated text. An
        // estimated box of 3 by 1 gives a reach of 4 and is tested as 11 by 9.
        const double reach = box.Width() + box.Height();
        box.InflateRect(reach, reach);
        if (!box.IsOverlappedBy(*query)) return false;
    }
    // Kind 1 measures through the device context of the fonts and kind 2 through the font object
    // itself. Invisible texts get kind 0 without touching the fonts.
    const int kind = KxDrawSheet::IsVisibleElement(e) ? fonts->PrepareDC(e, scale, rotation) : 0;
    double xs[6];
    double ys[6];
    if (kind == 1) {
        KxDrawBase::GetCornersOfText(d, align, xs, ys, fonts->GetDC(), nullptr, scale);
    } else if (kind == 2) {
        KxDrawBase::GetCornersOfText(d, align, xs, ys, nullptr, fonts, scale);
    } else {
        // A text that cannot be measured, or is invisible, collapses to its insertion point. That
        // still counts as computed, so it is not tried again until the outlines are reset.
        std::fill(xs, xs + 6, d[0]);
        std::fill(ys, ys + 6, d[1]);
    }
    // The outline holds six x values followed by six y values, not pairs.
    std::copy(xs, xs + 6, outline);
    std::copy(ys, ys + 6, outline + 6);
    fonts->ResetDCW();
    return true;
}
} // namespace

// Reads the settings once per DrawSheet call, so that all passes of one output agree. The sheet's
// own data wins over m_pDrawData; with neither, the defaults of DrawSettings apply. Most values
// exist separately for screen and print, chosen by m_bPrinting.
KxDrawCore::DrawSettings KxDrawCore::ReadDrawSettings(KxDrawSheet* sheet) const
{
    DrawSettings settings;
    KxDrawData* data = sheet && sheet->GetData() ? sheet->GetData() : m_pDrawData;
    if (!data) return settings;
    settings.exact = data->GetExact(m_bPrinting);
    settings.blackOnly = data->GetBlackOnly(m_bPrinting);
    settings.lineWeight = data->GetLineWeightMode(m_bPrinting);
    settings.lineEnd = data->GetLineEndMode(m_bPrinting);
    // Contrast adjustment is a matter of the screen background, so print output keeps the colours
    // as they are.
    settings.contrast = m_bPrinting ? 0 : data->GetContrastColor();
    return settings;
}

// Decides in DrawPasses whether direction arrows are drawn. A view with an owner window, or
// without a window of its own, counts as inactive and so shows none.
int KxDrawCore::IsActiveView() const
{
    if (m_pOwnerWnd || !IsWindow()) return 0;
    const QWidget* widget = GetWidget();
    return widget && widget->window()->isActiveWindow() ? 1 : 0;
}

// Brings the text outlines up to date for the coming output and returns 1 when some of them
// changed, which tells DrawSheet to invalidate the extent. Without an update rectangle all texts
// are measured. With exact off there are no fonts here: a changed key then just resets the
// outlines to the estimate and nothing is measured.
int KxDrawCore::PrepareTexts(KxDrawSheet* sheet, kxw::DC* dc, int exact, const KxRect* update)
{
    // The texts around the update rectangle, half its size on every side, are measured with it, so that the next
    // scrolls find theirs measured.
    KxRect around;
    if (update) {
        around = *update;
        // An update of 10 by 6 grows by 5 and 3 on each side and is queried as 20 by 12.
        around.InflateRect(update->Width() * 0.5, update->Height() * 0.5);
    }
    const KxRect* query = update ? &around : nullptr;
    KxDrawFont* fonts = exact ? GetDrawFonts() : nullptr;
    double scale = m_dFocusScaleX * m_xCmToPixelFact;
    // Keeps a usable scale when no zoom factor has been set yet; the fallback becomes part of the
    // key, so the real scale later causes a new measurement.
    if (scale <= 0.0) scale = 100.0;
    // Corners measured at the same scale, angle, fonts and output for an unchanged sheet still hold: only texts
    // not measured yet are measured, and nothing at all when the update rectangle lies within the last query.
    const TextPrepKey key{sheet, sheet->GetEditStamp(), scale, m_dFocusRotation, fonts, m_bPrinting};
    const bool same = m_textPrep.valid && m_textPrep.key == key;
    // Coverage is tested with the bare update rectangle against the enlarged area of the last
    // query. That margin is what makes small scrolls end here.
    if (same && (!fonts || m_textPrep.all || (update && m_textPrep.area.Covers(*update)))) return 0;
    if (fonts) fonts->SetDC(dc);
    // A new key counts as a change even if no text gets measured, because the reset alone alters
    // the boxes.
    int changed = same ? 0 : 1;
    if (!same) RenderResetOutlines(sheet);
    if (fonts) {
        for (tagDRAWDESC* e : RenderTextsToMeasure(sheet, query)) {
            if (RenderMeasureText(e, fonts, scale, m_dFocusRotation, query)) {
                sheet->NoteTextOutline(e);
                changed = 1;
            }
        }
    }
    m_textPrep.valid = 1;
    m_textPrep.key = key;
    // Within an unchanged key a full measurement is not downgraded to an area, since the test
    // above has already returned in that case. An area, however, replaces the previous one rather
    // than being joined to it; outlines measured for the old area stay valid and are skipped.
    m_textPrep.all = query ? 0 : 1;
    m_textPrep.area = query ? *query : KxRect();
    return changed;
}

// Sets up the device context, measures the texts, lets the sheet choose its output and then hands
// over to DrawPasses. Returns 0 only if the drawing was cancelled; a missing device context or
// sheet, or a sheet with nothing prepared, counts as finished.
int KxDrawCore::DrawSheet(kxw::DC* dc, KxDrawSheet* sheet, const KxRect* update, const KxRect* second)
{
    if (!dc || !sheet) return 1;
    const DrawSettings settings = ReadDrawSettings(sheet);
    const int savedBkMode = dc->GetBkMode();
    dc->SetTextColor(Qt::black);
    dc->SetTextAlign(kRenderBaseline);

    KxRect visible;
    // The visible rectangle limits only the measuring of texts. PrepareOutput below still receives
    // the caller's update, which may be null.
    const KxRect* query = update;
    if (!query && !m_bPrinting && IsWindow() && HasFactor()) {
        GetVisibleRect(&visible);
        query = &visible;
    }
    // Text boxes changed: the sheet's extent is computed anew (the boxes that it keeps do not hold texts).
    if (PrepareTexts(sheet, dc, settings.exact, query)) sheet->InvalidateExtent();
    int finished = 1;
    KxLineTypes* lineTypes = GetLineTypes();
    if (lineTypes) lineTypes->SetDC(dc);
    if (sheet->PrepareOutput(update, second, 0, m_bPrinting ? KxDrawSheet::kOutputPrint : KxDrawSheet::kOutputScreen) ==
        1)
        finished = DrawPasses(dc, sheet, settings);
    // Pen and brush are given back while the line types still hold the device context; after
    // SetDC(nullptr) it would be too late.
    if (lineTypes && lineTypes->GetLineTypeDC()) {
        lineTypes->GetLineTypeDC()->ResetBrush();
        lineTypes->GetLineTypeDC()->ResetPen();
    }
    // The device context is the caller's and may go after this paint: the shared tables let go of it.
    if (lineTypes) lineTypes->SetDC(nullptr);
    if (m_pSymbols) m_pSymbols->SetDC(nullptr, 0);
    if (m_pFonts) m_pFonts->SetDC(nullptr);
    dc->SetBkMode(savedBkMode);
    dc->SetTextColor(Qt::black);
    return finished;
}

// Walks the groups that PrepareOutput arranged: GetNextLayer opens a group with its line type,
// colour and weight, and GetNextElement lists the elements of that group. For each element the
// colour, weight and line type are resolved, the pen is selected if it changed, and DrawElement
// draws. Returns 0 if the user interface asked to stop.
int KxDrawCore::DrawPasses(kxw::DC* dc, KxDrawSheet* sheet, const DrawSettings& settings)
{
    double view[5];
    // The printer margins shift the output only when printing; on the screen both are 0.
    KxViewMapping::GetViewTransform(view, m_bPrinting ? m_dPrnMarginX : 0.0, m_bPrinting ? m_dPrnMarginY : 0.0);
    const double scale = m_dFocusScaleX * m_xCmToPixelFact;
    KxLineTypes* lineTypes = m_pLineTypes;
    KxLineTypeDC* lineDC = lineTypes ? lineTypes->GetLineTypeDC() : nullptr;
    KxSymbols* symbols = GetSymbols();
    KxDrawFont* fonts = GetDrawFonts();
    if (symbols) symbols->SetDC(dc, 0);
    if (fonts) fonts->SetDC(dc);
    // The markers of symbols with hyperlinks are those of this pass.
    if (sheet->HasDrawHypSymbols()) sheet->DeleteHypDrawElements();
    // Without a frame there is nobody to ask for cancellation, so a view with an owner window
    // draws to the end.
    KxPersMDIFrame* frame = nullptr;
    if (!m_pOwnerWnd)
        if (KxWinApp* app = KxWinApp::Current()) frame = dynamic_cast<KxPersMDIFrame*>(app->GetMainFrame());
    const unsigned arrows = IsActiveView() ? kRenderArrows : 0;

    // The remembered values start with "no value", which makes the first element select its pen
    // and brush. They are kept across groups, since a new group may go on with the same colours.
    std::uint32_t lastPen = kRenderNoColour;
    std::uint32_t lastColour = kRenderNoColour;
    int lastWeight = -1;
    std::uint32_t groupColour = 0;
    int groupWeight = 0;
    int selectionPass = 0;
    int cancelled = 0;
    while (!cancelled) {
        KxLineType* groupType = sheet->GetNextLayer(&groupColour, &groupWeight, &selectionPass);
        if (!groupType) break;
        // Selections are a screen aid and are left out of print. The group is skipped, not the
        // loop ended, because ordinary groups may follow.
        if (selectionPass && m_bPrinting) continue;
        if (settings.blackOnly) groupColour = 0;
        if (!settings.lineWeight) groupWeight = 0;
        const unsigned flags = arrows ? (selectionPass ? kRenderSelectionArrows : kRenderArrows) : 0;
        for (tagDRAWDESC* e = sheet->GetNextElement(nullptr); e && !cancelled; e = sheet->GetNextElement(e)) {
            std::uint32_t colour = settings.blackOnly ? 0 : KxDrawBase::GetItemColor(e);
            // In a selection pass the group colour is the selection colour. An element already
            // drawn in nearly that colour would not stand out, so it gets the complementary colour
            // instead.
            if (selectionPass) {
                colour = KxBitmap::IsNearColor(colour, groupColour, kRenderNearColour)
                             ? KxBitmap::GetComplementaryColor(groupColour)
                             : groupColour;
            }
            // Two colours go on from here: pen is adjusted to the background if contrast is on and
            // serves lines and texts, while colour stays unadjusted for area and image drawing.
            const std::uint32_t pen = settings.contrast ? KxLayer::GetContrast(colour, m_crBackground) : colour;
            // A negative weight means that the element has none of its own and takes that of its
            // group. With line weights switched off, 0 replaces both.
            int weight = KxLayer::ExtractWeightInfo(e->dwPen);
            if (weight < 0) weight = groupWeight;
            if (!settings.lineWeight) weight = 0;
            KxLineType* lineType = groupType;
            // Texts and images do not follow the group's line type. Polylines and areas may carry
            // their own in pResource, which then takes precedence.
            if (e->nType == kDrawText || KxDrawDesc::IsImage(e->nType)) {
                lineType = lineTypes ? lineTypes->GetLineType(1, 0) : nullptr;
            } else if ((e->nType == kDrawPolyline || e->nType == kDrawArea) && e->pResource) {
                lineType = static_cast<KxLineType*>(e->pResource);
            }
            if (pen != lastPen || colour != lastColour || (settings.lineWeight && weight != lastWeight)) {
                dc->SetTextColor(RenderColour(pen));
                dc->SetBkColor(RenderColour(m_crBackground));
                dc->SetDCBrushColor(RenderColour(colour));
                if (lineDC) {
                    lineDC->SelectBrush(pen);
                    // Exact drawing passes the weight, scale and line end and no line type; the
                    // quick mode passes the line type with weight 0.
                    if (settings.exact)
                        lineDC->SelectPen(nullptr, pen, weight, scale, settings.lineEnd);
                    else
                        lineDC->SelectPen(lineType, pen, 0, 0.0, 0);
                }
                lastPen = pen;
                lastColour = colour;
                lastWeight = weight;
            }
            DrawElement(dc, e, view, settings, colour, pen, selectionPass, flags);
            // Hyperlink markers are made in the normal pass only, otherwise a selected symbol
            // would be given its marker twice.
            if (e->nType == kDrawSymbol && !selectionPass)
                sheet->DrawHypSymbol(e, symbols, view, KxCoreServices::Get());
            // Asked after each element, so a cancelled drawing stops between elements and not
            // within one.
            if (frame && !frame->ShowProcessDelayed()) cancelled = 1;
        }
    }
    return cancelled ? 0 : 1;
}

// Chooses the drawing routine by element type. It relies on the pen and brush that DrawPasses
// selected just before; calling it alone would draw with whatever was selected last. Types not
// listed draw nothing.
void KxDrawCore::DrawElement(kxw::DC* dc, tagDRAWDESC* e, const double view[5], const DrawSettings& settings,
                             std::uint32_t colour, std::uint32_t pen, int selectionPass, unsigned flags)
{
    const QRegion* clip = m_pClipRgn.get();
    switch (e->nType) {
    case kDrawPolyline:
        KxDrawBase::DrawPolyLine(e, m_pLineTypes, view, settings.exact, m_ptScrollPos, clip, 0, flags);
        break;
    case kDrawSymbol:
        KxDrawBase::DrawSymbol(e, m_pSymbols, view, settings.exact, m_ptScrollPos, clip, dc);
        break;
    case kDrawText:
        KxDrawBase::DrawTextW(e, m_pFonts, view, settings.exact, pen, false);
        break;
    case kDrawArea:
        DrawAreaElement(e, view, settings, colour, selectionPass, flags);
        break;
    case kDrawSlope:
        KxDrawBase::DrawSlope(e, m_pLineTypes, view, settings.exact, m_ptScrollPos, clip, 0, flags);
        break;
    case kDrawImage:
    case kDrawWMS: {
        // An image without a layer gets layer colour 0.
        const std::uint32_t layerColour = e->pLayer ? e->pLayer->GetColor() : 0;
        const int selected = selectionPass && !m_bPrinting ? 1 : 0;
        // A selected image is drawn with exact off, whatever the settings say.
        KxDrawBase::DrawImage(dc->GetPainter(), e, view, selected ? 0 : settings.exact, colour, layerColour, selected,
                              m_ptScrollPos, clip, 0);
        break;
    }
    default:
        break;
    }
}

void KxDrawCore::DrawAreaElement(tagDRAWDESC* e, const double view[5], const DrawSettings& settings,
                                 std::uint32_t colour, int selectionPass, unsigned flags)
{
    // Start time and allowed duration in milliseconds, handed to the fill together. Each area
    // starts its own budget, so the limit applies per area and not per sheet.
    std::int64_t budget[2] = {KxTime::GetProcessTime(), m_bPrinting ? kRenderAreaBudgetPrint : kRenderAreaBudgetScreen};
    const int offScreen = m_pOwnerWnd ? 1 : 0;
    KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
    if (selectionPass && patterns && KxDrawSheet::IsCoveringElement(e)) {
        // A solid fill would hide what lies below the selection: the selected area shows the standard pattern.
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
        // If no copy could be made, the area falls through to the normal call below and is drawn
        // with its own fill.
        if (copy) {
            KxDrawBase::SetAreaPattern(copy, patterns->GetStandardPattern(), -1);
            // The pattern grows with the side length of the area, within 0.01 to 10. An area of 25
            // gives 5 * 0.1 = 0.5; an area of 40000 would give 20 and is held at 10; an empty one
            // gets 0.01.
            KxDrawBase::SetPatternFactor(copy, std::clamp(std::sqrt(RenderAreaOf(e)) * 0.1, 0.01, 10.0));
            KxDrawBase::DrawArea(copy, m_pLineTypes, view, m_ptScrollPos, settings.exact, colour, m_pClipRgn.get(),
                                 budget, offScreen, 0, flags);
            // The copy belongs to this method and is used for this one call; the element in the
            // sheet keeps its pattern.
            KxDrawBase::FreeElement(copy);
            return;
        }
    }
    KxDrawBase::DrawArea(e, m_pLineTypes, view, m_ptScrollPos, settings.exact, colour, m_pClipRgn.get(), budget,
                         offScreen, 0, flags);
}

// Draws either the sheet or, with taskOnly, the preview of the running task, and then the
// highlight of the selection dialog in both cases. The result comes from DrawSheet; when just the
// task is drawn it stays 1.
int KxDrawCore::DrawContents(KxDrawSheet* sheet, kxw::DC* dc, const KxRect* update, int taskOnly, const KxRect* second)
{
    double view[5];
    KxViewMapping::GetViewTransform(view);
    const std::uint32_t taskColour = GetTaskColor();
    int result = 1;
    if (m_bPrinting) {
        if (!taskOnly) {
            // Print output has no update rectangle: the sheet is drawn in full and the caller's
            // update and second are ignored.
            result = DrawSheet(dc, sheet, nullptr, nullptr);
        } else if (m_pTaskDialog && m_pDrawData) {
            dc->SetTextColor(RenderColour(taskColour));
            double printView[5];
            KxViewMapping::GetViewTransform(printView, m_dPrnMarginX, m_dPrnMarginY);
            m_pTaskDialog->Draw(dc, printView, m_ptScrollPos, taskColour, m_pClipRgn.get());
        }
    } else {
        if (!taskOnly) {
            // While dragging, the preview of the task is held back; the sheet itself is drawn
            // regardless.
            result = DrawSheet(dc, sheet, update, second);
        } else if (m_pTaskDialog && !m_bDragging && m_pDrawData) {
            DrawWithTaskPen(dc, taskColour,
                            [&] { m_pTaskDialog->Draw(dc, view, m_ptScrollPos, taskColour, m_pClipRgn.get()); });
        }
        // The snap point belongs to the screen and is not printed.
        DrawSnapPoint(dc);
    }
    if (m_pSelDialog) {
        DrawWithTaskPen(dc, taskColour,
                        [&] { m_pSelDialog->DrawHighlight(dc, view, m_ptScrollPos, taskColour, m_pClipRgn.get()); });
    }
    return result;
}

// Lends the device context a task-coloured pen and brush for the duration of draw and puts the old
// ones back afterwards. The callback runs before this method returns, so it may capture locals of
// the caller by reference.
void KxDrawCore::DrawWithTaskPen(kxw::DC* dc, std::uint32_t colour, const std::function<void()>& draw)
{
    QPen pen;
    KxDrawBase::CreatePen(&pen, colour, 0, 1);
    // A cosmetic pen keeps its width in pixels whatever the painter's transformation.
    pen.setCosmetic(true);
    const QPen oldPen = dc->SelectPen(pen);
    const QBrush oldBrush = dc->SelectBrush(QBrush(RenderColour(colour)));
    dc->SetTextColor(RenderColour(colour));
    draw();
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
}

void KxDrawCore::DrawBackground(kxw::DC* dc)
{
    if (m_bDrawBackground != 1 || !m_bEraseBkgnd || !dc || !dc->GetPainter()) return;
    kxw::Trace(QStringLiteral("DrawCore.DrawBackground"));
    QPainter* painter = dc->GetPainter();
    // The fill covers the clip rounded outwards, so that no partly covered edge pixel is left.
    // Without a clip the painter's window is moved against the translation: scrolled by dx = -100,
    // a window from 0 to 800 is filled from 100 to 900 and lands on the device at 0 to 800.
    QRect box = painter->hasClipping()
                    ? painter->clipBoundingRect().toAlignedRect()
                    : painter->window().translated(-painter->transform().dx(), -painter->transform().dy());
    painter->fillRect(box, RenderColour(m_crBackground));
}

// The counterpart of DrawBackground: 1 is returned only when m_bDrawBackground is 0 and
// m_bEraseBkgnd is 1.
int KxDrawCore::OnEraseBkgnd()
{
    return m_bDrawBackground || m_bEraseBkgnd != 1 ? 0 : 1;
}

// Puts the kept picture back first and draws the contents over it, so a waiting selection does not
// need the whole sheet drawn again. Does nothing when the sheet has no selection waiting.
void KxDrawCore::DrawSelWaiting(KxDrawSheet* sheet, kxw::DC* dc, const QRect& client, const KxRect* update,
                                const QRect& copy, const KxRect* second)
{
    if (!sheet || !sheet->GetSelWaiting() || !dc || !dc->GetPainter()) return;
    // The copy is kept in client pixels, whatever the scroll mapping of the device context.
    QPainter* painter = dc->GetPainter();
    const QTransform mapping = painter->transform();
    painter->resetTransform();
    KxScrollView::DrawCopy(&m_bmpCopy, painter, client, copy);
    // DrawContents needs the scroll mapping again, so it has to be restored before that call.
    painter->setTransform(mapping);
    DrawContents(sheet, dc, update, 0, second);
    // The copy is renewed after drawing so that it includes the new contents. This works only when
    // painting into an image; on other devices the old copy stays.
    if (auto* image = dynamic_cast<QImage*>(painter->device())) KxScrollView::MakeCopy(image, &m_bmpCopy, client, copy);
}

void KxDrawCore::DrawSnapPoint(kxw::DC* dc)
{
    // A coordinate at or above kNotSet means that no point is snapped.
    if (!dc || m_ptSnap.x >= kNotSet || m_ptSnap.y >= kNotSet || !m_pDrawData || !m_pDrawData->GetSnapMode()) return;
    const QPoint at = PlanToPixel(m_ptSnap.x, m_ptSnap.y, 1);
    const std::uint32_t colour = GetSnapColor();
    QPen pen;
    KxDrawBase::CreatePen(&pen, colour, 0, 1);
    const QPen oldPen = dc->SelectPen(pen);
    // Four points converted to pixels, rounded by the added 36 (half of 72) and doubled, which
    // keeps the size even. At 96 dpi this is 2 * (420 / 72) = 10, at 144 dpi 2 * (612 / 72) = 16.
    const int size = 2 * ((4 * ScreenDpi(1) + 36) / 72);
    const QString* label = m_ptSnap.kind == kSnapSymbol ? &m_ptSnap.text : nullptr;
    DrawSnapMarker(*dc, at, size, m_ptSnap.kind, RenderColour(colour), 1, label);
    dc->SelectPen(oldPen);
}

// Connects the shared tables to the device context and returns 1 if all three exist. On 0 the
// tables reached before the missing one already hold the device context, so ResetResources is
// needed then as well.
int KxDrawCore::PrepareResources(kxw::DC* dc)
{
    KxSymbols* symbols = GetSymbols();
    if (!symbols) return 0;
    symbols->SetDC(dc, m_bPrinting);
    KxLineTypes* lineTypes = GetLineTypes();
    if (!lineTypes) return 0;
    lineTypes->SetDC(dc);
    if (KxLineTypeDC* lineDC = lineTypes->GetLineTypeDC()) lineDC->SetCmToPixel(m_xCmToPixelFact);
    KxDrawFont* fonts = GetDrawFonts();
    if (!fonts) return 0;
    fonts->SetDC(dc);
    fonts->SetBkgndColor(m_crBackground);
    return 1;
}

// Detaches the tables that exist from the device context and can be called repeatedly. The pen and
// brush are reset first, as that needs the device context still in place.
void KxDrawCore::ResetResources()
{
    if (m_pLineTypes) {
        if (KxLineTypeDC* lineDC = m_pLineTypes->GetLineTypeDC()) {
            lineDC->ResetPen();
            lineDC->ResetBrush();
        }
        m_pLineTypes->SetDC(nullptr);
    }
    if (m_pSymbols) m_pSymbols->SetDC(nullptr, 0);
    if (m_pFonts) m_pFonts->SetDC(nullptr);
}

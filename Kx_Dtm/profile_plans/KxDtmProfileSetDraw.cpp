// KxDtmProfileSet: the drawing of a plan - the sheet rebuilt from the plan with the user's own elements kept at
// their world position, the cross-section title, axis line and axis elevation, the profile lines of every horizon
// and Elling position with their symbols, names and gradient texts, the water line and the axis gradient. The band
// table is KxDtmProfileSetTable.cpp's.

#include "profile_plans/KxDtmProfileSet.h"

#include "profile_plans/KxDtmProfileSetPass.h"
#include "profile_plans/KxProfileLabelSpread.h"

#include "api/KxAxes.h"
#include "api/KxProfBand.h"
#include "api/KxProfParam.h"
#include "api/KxProfPlotParams.h"
#include "api/KxProfile.h"
#include "api/KxProfileSheetFace.h"
#include "api/KxProject.h"
#include "api/KxSheetFace.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisSheet.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawRecords.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kxdtmprofilesetdraw
{
// 180 divided by pi. Multiplying turns radians into degrees, dividing does the reverse; both are
// used below.
constexpr double kDegrees = 57.29577951308232;
/// Two ends of an Elling line this near close it.
constexpr double kClosed = 5e-6;
/// The standard hatching turns by this per Elling position of a profile (degrees).
constexpr double kHatchStep = 15.0;
// The three low bits of a point's flags, which must all be set before the point is drawn.
constexpr unsigned kComplete = 7;
// Highest index in the arrays of 100 counts below. Horizons run from 0, Elling positions from 1.
constexpr int kLastLine = 99;

// Gives null when there are no services or no type table. The caller then falls back to the band's
// layer and pen.
KxObjectType* HorizonType(KxCoreServices* services, int horizon)
{
    KxObjectTypes* types = services ? services->GetObjectTypes() : nullptr;
    return types ? types->GetObjectType(KxObjectTypes::GetHorizonCode(horizon, 1), 0, 1) : nullptr;
}

bool IsComplete(const PTPROF& point)
{
    // The mask ignores higher bits: flags of 15 pass, flags of 5 do not.
    return (point.flags & kComplete) == kComplete;
}
} // namespace kxdtmprofilesetdraw

// ---- Pass state ---------------------------------------------------------------------------------------------------

double KxProfPlanPass::X(double value) const
{
    // Offset or station to sheet abscissa. With trans[0] at -10 and trans[2] at 1, an offset of
    // 2.5 lands at 12.5.
    return (value - trans[0]) * trans[2];
}

double KxProfPlanPass::Y(double elevation) const
{
    // Elevations have their own factor, so heights can be exaggerated against lengths.
    return (elevation - trans[1]) * trans[5];
}

void KxProfPlanPass::Layer(const QString& name) const
{
    // With a layer prescribed by the caller of Draw this does nothing, and everything stays on the
    // one layer set at the start.
    if (!fixedLayer) sheet.SetLayer(KxLayer::MakeDxfName(name), 0);
}

void KxProfPlanPass::Invisible() const
{
    // Has no effect on a prescribed layer either, so overlapping names stay on that layer with the
    // rest.
    if (!fixedLayer) sheet.SetLayer(QString(), 2);
}

// ---- Layers -------------------------------------------------------------------------------------------------------

QString KxDtmProfileSet::BandLayerName(int band) const
{
    // A band number at or past the band count stands for the axis, by its own name if there is one
    // and by the stored name if not. A band without an entry gives an empty name.
    if (band >= m_bandCount) return m_axis ? m_axis->GetName() : m_axisName;
    const tagPROFBAND* entry = GetProfBand(band);
    if (!entry) return QString();
    return entry->pBase ? entry->pBase->GetName(0) : entry->strName;
}

// A coded point with an object type goes to the type's layer, any other to its band's. The band is
// capped at bandCount, so 7 with a count of 3 is looked up as 3. An index outside the point arrays
// also ends at the band.
QString KxDtmProfileSet::GetLayerNameOfKZ(std::int64_t point, int band, int bandCount) const
{
    const auto at = static_cast<std::size_t>(point);
    if (point >= 0 && at < m_points.codes.size() && m_points.codes[at] != 0 && m_points.infos[at].pObjType)
        return m_points.infos[at].pObjType->GetLayerName();
    return BandLayerName(std::min(band, bandCount));
}

// ---- Draw ---------------------------------------------------------------------------------------------------------

tagDRAWDESC* KxDtmProfileSet::DetachUserElements(KxDrawSheet& target)
{
    // The user's elements are those behind m_lastPlanElement in the sheet's chain. They are cut
    // off and returned as a chain of their own, which the caller must add again or free. Null
    // means there is nothing to keep.
    KxDrawBase& sheet = SheetFaceOf(&target)->SheetElements();
    if (!m_lastPlanElement) return nullptr;
    bool held = false;
    // Only addresses are compared until the element is found in this sheet, so a pointer left from
    // a chain that no longer exists is not followed.
    for (const tagDRAWDESC* e = sheet.GetElements(); e && !held; e = e->pNext) held = e == m_lastPlanElement;
    if (!held) return nullptr;
    tagDRAWDESC* first = m_lastPlanElement->pNext;
    if (!first) return nullptr;
    // Both links are cut, and the shortened chain is then handed back to the sheet.
    m_lastPlanElement->pNext = nullptr;
    first->pPrev = nullptr;
    sheet.SetElements(sheet.GetElements());
    // Converts to world coordinates while the old sheet transformation still applies. Once the new
    // one is set, the former positions could no longer be worked out.
    for (tagDRAWDESC* e = first; e; e = e->pNext) sheet.PlanToUtm(e, 0);
    return first;
}

// The common way out when Draw gives up. It forgets the plan's last element, clears the undo data
// and frees the detached user elements instead of putting them back. The result is 0, so that Draw
// can return it directly.
int KxDtmProfileSet::ExitDraw(KxDrawSheet* sheet, tagDRAWDESC* detached)
{
    m_lastPlanElement = nullptr;
    if (sheet) ProfileSheetFaceOf(sheet)->ClearProfileSheetUndo();
    while (detached) {
        // The link has to be read before the element is freed.
        tagDRAWDESC* next = detached->pNext;
        KxDrawRecords::FreeElement(detached);
        detached = next;
    }
    return 0;
}

// In a cross-section plan only elements behind the plan's last one count as additional, and none
// do before a plan is drawn. In other plan types the answer is 1 for any element, even null.
int KxDtmProfileSet::IsAdditionalItem(const tagDRAWDESC* element) const
{
    if (m_type != kTypeCrossSection) return 1;
    if (!m_lastPlanElement || !element) return 0;
    for (const tagDRAWDESC* e = m_lastPlanElement->pNext; e; e = e->pNext) {
        if (e == element) return 1;
    }
    return 0;
}

void KxDtmProfileSet::MoveForSpace(const double transformation[8])
{
    // The spreading moves the label abscissae only; the edge entries it would drop are dropped here, with every
    // array of the plan points kept in step.
    KxProfileLabelSpread::Points points{m_points.x.data(), m_points.labelX.data(), m_points.z.data(),
                                        m_points.bands.data(), m_points.codes.data(), m_points.Count(), 0, 0};
    // The spread works on the arrays of m_points through bare pointers, so those arrays must not
    // be resized while it runs.
    KxProfileLabelSpread(*m_layout, m_bandCount).MoveForSpace(transformation, points);
    // The right edge goes first: a removal shifts only the entries behind it, so the left edge is
    // still found where it was.
    if (m_rightEdgeAdded) m_points.RemoveAt(KxProfileLabelSpread::LastBandPoint(points));
    if (m_leftEdgeAdded) m_points.RemoveAt(KxProfileLabelSpread::FirstBandPoint(points));
    // Clearing the marks keeps a second call from removing real points.
    m_leftEdgeAdded = 0;
    m_rightEdgeAdded = 0;
}

// Rebuilds the sheet in a fixed order: set the user's elements aside, empty the sheet, load the
// parameters, compute the transformation, draw, then put the user's elements back. Returns 1 when
// drawn; each failure after the sheet check goes through ExitDraw and returns 0.
int KxDtmProfileSet::Draw(KxDrawSheet* sheet, int preview, const QString* layer, const KxSurface* surface)
{
    if (!sheet) return 0;
    // Kept for DrawAxisGradient, which reaches the sheet through this member.
    m_sheet = sheet;
    KxSheetFace& face = *SheetFaceOf(sheet);
    const std::unique_ptr<KxProfileSheetFace> building = ProfileSheetFaceOf(sheet);
    // Must come before the contents are deleted, or the user's elements would go with them.
    tagDRAWDESC* detached = DetachUserElements(*sheet);
    tagDRAWDESC* oldLast = m_lastPlanElement;
    building->DeleteProfileSheetContents(1);
    if (!LoadParameters(m_bandCount, preview)) return ExitDraw(sheet, detached);
    // 0xFFFFFFFF stands for no pen throughout the drawing. A real water line pen switches the line
    // on; nothing here switches it off.
    if (Pen(0, 56) != 0xFFFFFFFFu) m_waterLine = 1;
    if (m_profiles.empty() && !m_drawAxis) return ExitDraw(sheet, detached);
    double trans[8] = {};
    double width = 0.0;
    double height = 0.0;
    double windowLeft = 0.0;
    double tsStation = 0.0;
    // The scale denominators of the layout block, for the title block of the additions.
    const double hScale = m_hFactor > 0.0 ? 100.0 / m_hFactor : 0.0;
    // A factor of 2 gives 50 and a factor of 1 gives 100. Zero or a negative factor gives 0
    // instead of a division by zero.
    const double vScale = m_vFactor > 0.0 ? 100.0 / m_vFactor : 0.0;
    // Fills the size and the transformation, which the label spreading, the sheet start and the
    // pass all depend on.
    if (!PrepareData(&width, &height, trans, &windowLeft, &tsStation)) return ExitDraw(sheet, detached);
    const double foot = m_layout->GetMinFootHeight();
    kxw::Trace(QStringLiteral("ProfSet.Draw: Width=%.3f Height=%.3f"), width, height);
    // Spreading needs at least two points and is switched by an item of the layout.
    if (IntItem(0, 42) && m_points.Count() >= 2) MoveForSpace(trans);
    if (!building->StartProfileSheet(trans, preview ? 0 : 1, 1, 0)) return ExitDraw(sheet, detached);
    KxDrawBase& elements = face.SheetElements();
    KxProfPlanPass pass{elements, {}, width, height, foot, windowLeft, tsStation, layer != nullptr};
    std::copy(trans, trans + 8, pass.trans);
    if (layer) pass.layerName = *layer;
    // Set once here, because the pass ignores later layer changes when a layer is prescribed.
    if (layer) elements.SetLayer(*layer, 0);
    pass.Layer(QStringLiteral("PROFILE"));
    if (m_type == kTypeCrossSection) DrawCrossSectionExtras(pass);
    // The frame and the band table run in both calls; profiles and water line come only with the
    // second.
    DrawPassOf(pass, 1);
    DrawPassOf(pass, 0);
    // Has to follow both passes: it shifts what is already on the sheet and changes the sheet's
    // transformation, so the pass's own coordinates no longer fit afterwards.
    if (m_drawAxis) DrawAxisGradient(pass, surface ? surface : GetBestSurface(GetBestAxis()));
    elements.Close();
    // The layout's additional elements (legend, title block), from its file or the standard construction.
    // A layout file that cannot be read leaves the plan without additions.
    KxSilentFeedback quiet;
    const KxProfPlanTexts texts = PlanTexts();
    m_layout->AddDrawData(elements, m_bandCount, m_type, m_useLayoutFile, hScale, vScale, m_axisName,
                          layer ? *layer : QString(), quiet, preview ? nullptr : &texts);
    building->CloseProfileSheet();
    building->SetProfileSheetInvisibleColor();
    // Marks the border between plan and user elements. It is taken after the layout's additions
    // and before the user's elements return; DetachUserElements and IsAdditionalItem both depend
    // on that position.
    m_lastPlanElement = elements.GetLastElement();
    if (oldLast) building->UpdateProfileSheetUndoPointers(oldLast, m_lastPlanElement);
    while (detached) {
        // The links are cleared before the element is added, so the next one has to be remembered
        // first. UtmToPlan uses the new transformation, which keeps the element at its place in
        // the world even if the sheet has changed scale or origin.
        tagDRAWDESC* next = detached->pNext;
        detached->pNext = nullptr;
        detached->pPrev = nullptr;
        elements.UtmToPlan(detached, 0);
        elements.AddElement(detached, 0);
        detached = next;
    }
    m_drawnWidth = width;
    m_drawnHeight = height;
    m_redraw = 0;
    return 1;
}

// Draws the frame and hands textPass on to the band table. Profiles and water line follow only
// when textPass is 0.
void KxDtmProfileSet::DrawPassOf(KxProfPlanPass& pass, int textPass)
{
    KxDrawBase& sheet = pass.sheet;
    pass.Layer(QStringLiteral("RAHMEN"));
    sheet.SetLineStyle(1, 1.0);
    const std::uint32_t framePen = Pen(0, 25);
    if (framePen != 0xFFFFFFFFu) {
        const double inset = Item(0, 26);
        const double insetY = Item(0, 27);
        sheet.SetPen(framePen);
        // The last argument starts a line with 0 and continues it with 1. At a width of 40 and an
        // inset of 0.5 the frame runs from 0.5 to 39.5, and the fifth call returns to the first
        // corner to close it.
        sheet.AddToLine(inset, insetY, 0);
        sheet.AddToLine(pass.width - inset, insetY, 1);
        sheet.AddToLine(pass.width - inset, pass.height - insetY, 1);
        sheet.AddToLine(inset, pass.height - insetY, 1);
        sheet.AddToLine(inset, insetY, 1);
        sheet.AddNewPolyLine();
    }
    DrawBandTable(pass, textPass);
    if (!textPass) {
        DrawProfiles(pass);
        // Comes after the profiles, because it spans the horizon ends they record in the pass.
        DrawWaterLine(pass);
    }
    sheet.AddNewPolyLine();
    sheet.RemoveRedundant(0, nullptr);
}

// ---- Cross sections -----------------------------------------------------------------------------------------------

void KxDtmProfileSet::DrawCrossSectionExtras(KxProfPlanPass& pass)
{
    // Title, axis line and elevation mark depend on each other only in part: the title can be
    // missing alone, but without an axis line there is no elevation mark either.
    KxDrawBase& sheet = pass.sheet;
    const double tableTop = Item(0, 34);
    const std::uint32_t titlePen = Pen(0, 49);
    if (titlePen != 0xFFFFFFFFu && !m_profiles.empty()) {
        const QString title = FormatStation(m_profiles.front()->GetStation(), IntItem(0, 50), IntItem(0, 24));
        sheet.SetPen(titlePen);
        sheet.SetTextAlign(12);
        sheet.AddText(Item(0, 46), tableTop + Item(0, 31) + Item(0, 47), Item(0, 48), title);
    }
    // The axis is at offset 0. It counts as contained for an axis position up to 3, or when offset
    // 0 falls between the left margin and the sheet's right edge.
    const bool containsAxis = m_axisPosition <= 3 || (pass.X(0.0) >= Item(0, 28) && pass.X(0.0) <= pass.width);
    const std::uint32_t axisPen = Pen(0, 43);
    const int axisType = IntItem(0, 44);
    if (!containsAxis || axisPen == 0xFFFFFFFFu || axisType <= 0) return;
    const double x = pass.X(0.0);
    sheet.SetPen(axisPen);
    sheet.SetLineStyle(axisType, 1.0);
    sheet.AddToLine(x, tableTop, 0);
    sheet.AddToLine(x, pass.height - Item(0, 45), 1);
    sheet.AddNewPolyLine();
    // Puts the line style back, so that the axis style does not carry over to later lines.
    sheet.SetLineStyle(1, 1.0);
    KxAxis* axis = GetBestAxis();
    if (!axis || m_profiles.empty()) return;
    const double station = m_profiles.front()->GetStation();
    double elevation = 0.0;
    if (!axis->GetElevation(station, &elevation)) return;
    const double y = pass.Y(elevation);
    // An elevation at or below the reference height, or one reaching the sheet's top edge, gets no
    // mark.
    if (elevation <= m_refHeight || y >= pass.height) return;
    pass.Layer(QStringLiteral("GRADIENTE"));
    // The lift of 0.255 is half the symbol's size of 0.5 plus a gap of 0.005.
    sheet.AddSymbol(7, x, y + 0.255, 0.5, 180.0);
    const double textHeight = Item(0, 23);
    if (textHeight > 0.01) {
        sheet.SetTextAlign(11);
        sheet.AddText(x + Item(0, 20), y + Item(0, 21), textHeight,
                      QStringLiteral("Achshöhe = %1").arg(elevation, 0, 'f', 3), Item(0, 22));
    }
    // Returns to the layer that was in force before the elevation mark.
    pass.Layer(QStringLiteral("PROFILE"));
}

// ---- Profiles -----------------------------------------------------------------------------------------------------

void KxDtmProfileSet::DrawProfiles(KxProfPlanPass& pass)
{
    KxDrawBase& sheet = pass.sheet;
    // Limits the profile drawing to the area inside the margins, above the table.
    sheet.SetClipWindow(Item(0, 28), Item(0, 34) + Item(0, 51), pass.width - Item(0, 29), pass.height - Item(0, 30));
    for (KxProfile* profile : m_profiles) {
        // A profile without a band of its own is drawn with the settings of band 0. Lines come
        // before points, so symbols and names are added on top of them.
        const int band = std::max(GetBandOfProfile(profile, 1), 0);
        DrawHorizons(pass, *profile, band);
        DrawEllingLines(pass, *profile, band);
        DrawPoints(pass, *profile, band);
    }
    // Ends a pending line while the clip window still applies. The window is then opened wide, so
    // the water line and all later elements are not cut.
    sheet.AddNewPolyLine();
    sheet.SetClipWindow(-1e10, -1e10, 1e10, 1e10);
}

// The gap a line leaves at a symbol. It is zero when the band shows no symbols or the point has no
// object type.
double KxDtmProfileSet::SymbolGap(const tag_OBJINFO& info, int band) const
{
    if (IntItem(1, 33, band) == 0 || !info.pObjType) return 0.0;
    double size = 0.0;
    info.pObjType->GetSymbol(&size, nullptr);
    return size;
}

// Draws one line per horizon and records its ends in the pass for the water line.
void KxDtmProfileSet::DrawHorizons(KxProfPlanPass& pass, KxProfile& profile, int band)
{
    using namespace kxdtmprofilesetdraw;
    KxDrawBase& sheet = pass.sheet;
    const std::uint32_t pen = Pen(1, 12, band);
    const int lineType = IntItem(1, 13, band);
    // Without a band pen or line type no horizon line of the band is drawn, even if an object type
    // has a pen of its own.
    if (pen == 0xFFFFFFFFu || lineType <= 0) return;
    int horizons[100];
    profile.GetHorizons(horizons, 1);
    const std::int64_t count = profile.GetPointCount();
    for (int h = 0; h <= kLastLine; ++h) {
        // A line needs two points. A horizon with a single one can still get its symbol from
        // DrawPoints.
        if (horizons[h] <= 1 || !ToDraw(band, h)) continue;
        KxObjectType* type = h > 0 ? HorizonType(m_services, h) : nullptr;
        pass.Layer(type ? type->GetLayerName() : BandLayerName(band));
        // The object type's pen wins over the band's. Horizon 0 has no type here and takes the
        // band's layer and pen.
        sheet.SetPen(type && type->GetPen() != 0xFFFFFFFFu ? type->GetPen() : pen);
        sheet.SetLineStyle(lineType, 1.0);
        std::vector<std::pair<double, double>> line;
        for (std::int64_t k = 0; k < count; ++k) {
            // Order 0 takes the points as stored, any other order goes through the profile's
            // index. The horizon test further down needs the stored index i, not k.
            const std::int64_t i = m_pointOrder == 0 ? k : profile.GetPointIndex(k);
            PTPROF point;
            profile.GetPoint(i, point, m_mirror);
            // Skipped points do not interrupt the line; it runs straight from the point before to
            // the one after.
            if (!IsComplete(point) || IsWaterPoint(point) || profile.GetPointHorizon(i) != h) continue;
            const double x = m_type == kTypeCrossSection ? point.offset : point.station;
            line.emplace_back(x, point.elevation);
            const double gap = SymbolGap(point.objInfo, band);
            sheet.SetHZCode(h);
            // The point has already been counted, so a size of 1 means that it starts the line.
            sheet.AddToLine(pass.X(x), pass.Y(point.elevation), line.size() > 1 ? 1 : 0, 0.0, gap);
        }
        // The horizon's points may all be water points or incomplete ones: then it has no line.
        if (line.empty()) continue;
        // Order 2 closes a line of three or more points back to its start. The closing stretch is
        // not stored in line, so it gets no gradient text.
        if (m_pointOrder == 2 && line.size() > 2)
            sheet.AddToLine(pass.X(line.front().first), pass.Y(line.front().second), 1);
        sheet.AddNewPolyLine();
        // Uses the plan abscissae of the line's first and last points, widened over all horizons
        // and profiles.
        pass.horizonLeft = std::min(pass.horizonLeft, pass.X(line.front().first));
        pass.horizonRight = std::max(pass.horizonRight, pass.X(line.back().first));
        // Only stretches running to the right by more than 0.1 get a text.
        DrawGradientTexts(pass, line, band, 0.1, false);
    }
    sheet.SetLineStyle(1, 1.0);
}

// Each Elling position can hold several lines. Closed ones become hatched areas, open ones plain
// lines.
void KxDtmProfileSet::DrawEllingLines(KxProfPlanPass& pass, KxProfile& profile, int band)
{
    using namespace kxdtmprofilesetdraw;
    KxDrawBase& sheet = pass.sheet;
    int positions[100];
    profile.GetEllingPositions(positions, 1, nullptr, 0);
    int running = 0;
    for (int p = 1; p <= kLastLine; ++p) {
        if (positions[p] <= 0) continue;
        // Counted before the check for hidden positions, so hiding one does not turn the hatching
        // of the others. With positions 2, 5 and 7 present, 7 keeps 45 degrees even when 5 is
        // hidden.
        ++running;
        // ToDraw tells Elling positions from horizons by the negative sign.
        if (!ToDraw(band, -p)) continue;
        KxUIntArray numbers;
        profile.GetEllingLineCount(p, &numbers);
        for (std::int64_t n = 0; n < numbers.GetSize(); ++n) {
            std::vector<PTPROF> records;
            profile.GetEllingLine(p, static_cast<int>(numbers[n]), records, m_mirror);
            // xs and ys hold sheet coordinates for the area or line; line keeps the profile's own
            // values for the closing test and the gradients.
            std::vector<double> xs;
            std::vector<double> ys;
            std::vector<std::pair<double, double>> line;
            for (const PTPROF& point : records) {
                if (!IsComplete(point)) continue;
                const double x = m_type == kTypeCrossSection ? point.offset : point.station;
                line.emplace_back(x, point.elevation);
                xs.push_back(pass.X(x));
                ys.push_back(pass.Y(point.elevation));
            }
            if (line.size() < 2) continue;
            // The first record decides layer and pen for the whole line, even if it is incomplete
            // and not drawn itself.
            const KxObjectType* type = records.front().objInfo.pObjType;
            const QString layerName = type ? type->GetLayerName() : BandLayerName(band);
            pass.Layer(layerName);
            if (type && type->GetPen() != 0xFFFFFFFFu) sheet.SetPen(type->GetPen());
            else sheet.SetPen(Pen(1, 12, band));
            // Compared in profile values, so the result does not depend on the plan's scale.
            const bool closed = std::fabs(line.front().first - line.back().first) <= kClosed &&
                                std::fabs(line.front().second - line.back().second) <= kClosed;
            if (closed) {
                double factor = 1.0;
                double angle = 0.0;
                QString pattern = type ? type->GetPattern(&factor, &angle) : QString();
                // Without a pattern of the type the standard one is used, and factor and angle are
                // set afresh because the query may have changed them.
                if (pattern.isEmpty()) {
                    pattern = QStringLiteral("STANDARD");
                    factor = 1.0;
                    angle = kHatchStep * running;
                }
                // The area gets its layer as an argument, not from the sheet's current one, so a
                // prescribed layer has to be passed on explicitly.
                const QString areaLayer = pass.fixedLayer ? pass.layerName : KxLayer::MakeDxfName(layerName);
                // An area takes no pending code: it gets its own, so that it can be identified.
                if (sheet.AddArea(xs.data(), ys.data(), static_cast<std::int64_t>(xs.size()), areaLayer, pattern,
                                  factor, angle, 1, -1, 0, nullptr))
                    KxDrawRecords::SetEPCode(sheet.GetLastElement(), p);
            } else {
                // For an open line the code is set beforehand and is taken up by the line that
                // follows.
                sheet.SetEPCode(p);
                for (std::size_t k = 0; k < xs.size(); ++k) sheet.AddToLine(xs[k], ys[k], k > 0 ? 1 : 0);
                sheet.AddNewPolyLine();
            }
            // Closed lines also run back to the left, so both directions get texts here.
            DrawGradientTexts(pass, line, band, 0.01, true);
        }
    }
}

void KxDtmProfileSet::DrawGradientTexts(KxProfPlanPass& pass, const std::vector<std::pair<double, double>>& line,
                                        int band, double minimumRun, bool eitherWay)
{
    using namespace kxdtmprofilesetdraw;
    // A height below 0.01 switches the gradient texts off.
    const double height = Item(1, 34, band);
    if (height < 0.01) return;
    // One number holds two settings: the whole part is the count of decimals, the first decimal
    // place the form. For 2.3 that gives 2 and 3; the added 0.5 is needed because 2.3 minus 2 is
    // stored slightly below 0.3 and would be cut to 2.
    const double format = Item(1, 36, band);
    const int decimals = static_cast<int>(format);
    const int form = static_cast<int>(std::floor((format - decimals) * 10.0 + 0.5));
    KxDrawBase& sheet = pass.sheet;
    sheet.SetTextAlign(12);
    for (std::size_t k = 1; k < line.size(); ++k) {
        const double dx = line[k].first - line[k - 1].first;
        // Short stretches have no room for a text. As the limit is above zero, this also keeps the
        // division below from meeting a zero run.
        if (eitherWay ? std::fabs(dx) <= minimumRun : dx <= minimumRun) continue;
        const double gradient = (line[k].second - line[k - 1].second) / dx;
        const QString text = KxProfilesFacade::FormatGradient(1.0, gradient, decimals, form);
        const double x1 = pass.X(line[k - 1].first);
        const double y1 = pass.Y(line[k - 1].second);
        const double x2 = pass.X(line[k].first);
        const double y2 = pass.Y(line[k].second);
        const double length = std::hypot(x2 - x1, y2 - y1);
        if (length <= 0.0) continue;
        // Unit vector at right angles to the stretch. From (0,0) to (4,3) it is (-0.6, 0.8), so
        // the text stands above a line running right. On a line running left it points below.
        const double nx = -(y2 - y1) / length;
        const double ny = (x2 - x1) / length;
        // The gradient is that of the terrain, but the text must follow the drawn slope. A
        // gradient of 0.1 with heights exaggerated ten times is turned by 45 degrees.
        const double angle = std::atan(gradient * m_vFactor / m_hFactor) * kDegrees;
        sheet.AddText((x1 + x2) / 2.0 + 0.2 * height * nx, (y1 + y2) / 2.0 + 0.2 * height * ny, height, text, angle);
    }
}

// Adds symbol and name for each complete point that is neither a water point nor a Ts point and
// whose horizon or Elling position is to be drawn.
void KxDtmProfileSet::DrawPoints(KxProfPlanPass& pass, KxProfile& profile, int band)
{
    using namespace kxdtmprofilesetdraw;
    KxDrawBase& sheet = pass.sheet;
    int horizons[100];
    int positions[100];
    profile.GetHorizons(horizons, 1);
    profile.GetEllingPositions(positions, 1, nullptr, 0);
    const int bandSymbol = IntItem(1, 33, band);
    const std::uint32_t linePen = Pen(1, 12, band);
    const std::uint32_t namePen = Pen(1, 30, band);
    const int nameLength = IntItem(1, 32, band);
    const double nameHeight = Item(1, 31, band);
    const double nameAngle = Item(1, 29, band);
    const bool names = namePen != 0xFFFFFFFFu && nameLength > 0 && nameHeight >= 0.01;
    // Only the value 1 turns off the hiding of overlapping names.
    const bool collisions = IntItem(0, 60) != 1;
    // Far outside any sheet, so the first name has nothing to collide with.
    double lastNameX = -1e20;
    double lastNameY = -1e20;
    for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
        PTPROF point;
        profile.GetPoint(i, point, m_mirror);
        if (!IsComplete(point) || IsWaterPoint(point)) continue;
        const int horizon = profile.GetPointHorizon(i);
        // Only a point without a horizon is asked for its Elling position; otherwise -1 marks it
        // as not applicable.
        const int position = horizon >= 0 ? -1 : profile.GetPointEllingPos(i, nullptr, nullptr);
        const bool drawn = horizon >= 0 ? horizon <= kLastLine && horizons[horizon] > 0 && ToDraw(band, horizon)
                                        : position > 0 && position <= kLastLine && positions[position] > 0 &&
                                              ToDraw(band, -position);
        if (!drawn || IsTsPoint(point.objInfo)) continue;
        const double x = pass.X(m_type == kTypeCrossSection ? point.offset : point.station);
        const double y = pass.Y(point.elevation);
        KxObjectType* type = point.objInfo.pObjType;
        // Points of horizon 0 do not count as coded and use the band's layer and pen even when
        // they have an object type.
        const bool coded = horizon > 0 || position > 0;
        pass.Layer(coded && type ? type->GetLayerName() : BandLayerName(band));
        sheet.SetPen(coded && type && type->GetPen() != 0xFFFFFFFFu ? type->GetPen() : linePen);
        const QString info = KxObjectTypes::ObjInfoToString(point.objInfo);
        const QString name = point.name.trimmed();
        double size = 0.0;
        double angle = 0.0;
        const QString own = type ? type->GetSymbol(&size, &angle) : QString();
        // A positive band symbol is used for all points, a negative one calls for the object
        // type's own. Where neither applies, a cross section still gets an entry of number -1
        // carrying the point's name and information; other plans get none.
        if (bandSymbol > 0) sheet.AddSymbol(bandSymbol, x, y, size, angle, 0.0, &name, &info);
        else if (bandSymbol < 0 && !own.isEmpty()) sheet.AddSymbol(own, x, y, size, angle, 0.0, &name, &info);
        else if (m_type == kTypeCrossSection) sheet.AddSymbol(-1, x, y, -1.0, 0.0, 0.0, &name, &info);
        if (!names) continue;
        // Keeps the end of the name: with a length of 4, "120045" is shown as "0045".
        const QString shown = name.right(nameLength);
        const double ty = y + Item(1, 28, band);
        const double radians = nameAngle / kDegrees;
        // Turns the distance to the previous name into the text's direction, so that the test also
        // works for slanted names.
        const double along = (x - lastNameX) * std::cos(radians) + (ty - lastNameY) * std::sin(radians);
        const double across = -(x - lastNameX) * std::sin(radians) + (ty - lastNameY) * std::cos(radians);
        // Both distances must be small. At a height of 0.25 and four characters, names collide
        // within 0.6 along and 0.175 across.
        const bool near = std::fabs(along) < (shown.size() + 2) * nameHeight / 2.5 &&
                          std::fabs(across) < nameHeight / 2.0 + 0.05;
        // A colliding name is still added, only on another layer. The next point sets its own
        // layer again.
        if (near && collisions) pass.Invisible();
        sheet.SetPen(coded && type && type->GetPen() != 0xFFFFFFFFu ? type->GetPen() : namePen);
        sheet.SetTextAlign(nameAngle == 0.0 ? 22 : nameAngle > 180.0 ? 23 : 21);
        sheet.AddText(x, ty, nameHeight, shown, nameAngle);
        // A hidden name counts as well, so each name is compared with the one directly before it.
        lastNameX = x;
        lastNameY = ty;
    }
}

// ---- Water line and axis gradient ---------------------------------------------------------------------------------

void KxDtmProfileSet::DrawWaterLine(KxProfPlanPass& pass)
{
    // Without a level, or when the recorded ends are the wrong way round because there is no
    // stretch to span, nothing is drawn.
    if (!m_waterLine || m_waterLevel >= 1e100 || pass.horizonLeft > pass.horizonRight) return;
    KxDrawBase& sheet = pass.sheet;
    sheet.SetPen(Pen(0, 56));
    sheet.SetLineStyle(1, 1.0);
    pass.Layer(QStringLiteral("WASSERLINIE"));
    const double y = pass.Y(m_waterLevel);
    if (IntItem(0, 58)) {
        // The mark stands a third of the way along: between 3 and 15 it is at 7.
        const double x = pass.horizonLeft + (pass.horizonRight - pass.horizonLeft) / 3.0;
        sheet.AddSymbol(7, x, y + 0.255, 0.5, 180.0);
        const int decimals = IntItem(0, 40);
        // The mask sets the number's width and decimals; with two decimals it is "########.##".
        // The number is written into it, and trimming takes off the blanks.
        QString mask(8, u'#');
        if (decimals > 0) mask += u'.' + QString(decimals, u'#');
        SetDouble(m_waterLevel, mask);
        const double height = Item(0, 38);
        sheet.SetTextAlign(11);
        sheet.AddText(x + 0.4, y + 0.3 * height, height, mask.trimmed());
    }
    sheet.AddToLine(pass.horizonLeft, y, 0);
    sheet.AddToLine(pass.horizonRight, y, 1);
    sheet.AddNewPolyLine();
}

// Moves the finished plan up and draws the axis gradient with its own parameters. Without an axis
// or a gradient profile the sheet stays unmoved.
void KxDtmProfileSet::DrawAxisGradient(KxProfPlanPass& pass, const KxSurface* surface)
{
    KxAxis* axis = GetBestAxis();
    if (!axis) return;
    pass.Layer(axis->GetName());
    std::unique_ptr<KxProfile> gradient = GetAxisProfile(axis, nullptr);
    if (!gradient) return;
    // Comes before the move, so that these symbols are lifted together with the plan, and before
    // the layout's axis parameters are prepared.
    DressAxisProfile(pass, *gradient);
    m_layout->PrepareAxisParams(m_bandCount, m_useLayoutFile, 0);
    double lift = 0.0;
    if (Item(2, 70) != 0.0) lift += Item(2, 71);
    if (Item(2, 84) != 0.0) lift += Item(2, 85);
    if (Item(2, 97) != 0.0) lift += Item(2, 85);
    ProfileSheetFaceOf(m_sheet)->MoveProfileSheetElements(0.0, lift);
    double params[6];
    pass.sheet.GetTransParams(params);
    // The elevation at the sheet's lower edge, chosen so that the reference height lies above
    // table and lift. With a reference of 100, a lift of 2, a table top of 8 and a factor of 1 it
    // is 90, which puts 100 at 10.
    params[1] = m_refHeight - (lift + Item(0, 34)) / m_vFactor;
    pass.sheet.SetTransParams(params);
    const KxProfPlotParams plot(*m_layout);
    // The gradient drawing does not go through the pass, so a prescribed layer has to be given to
    // it separately.
    const QString* layer = pass.fixedLayer ? &pass.layerName : nullptr;
    KxAxisSheet(*axis).DrawGradient(pass.sheet, m_stationFrom, m_stationTo, m_refHeight, plot, *gradient, surface,
                                    layer);
}

void KxDtmProfileSet::DressAxisProfile(KxProfPlanPass& pass, const KxProfile& gradient)
{
    const double size = Item(2, 47);
    const std::uint32_t pen = Pen(2, 44);
    // Without a pen or a positive size there are no symbols.
    if (pen == 0xFFFFFFFFu || size <= 0.0) return;
    pass.sheet.SetPen(pen);
    // The gradient profile keeps each point's kind in its offset: 4 a low point, 5 a high point.
    for (std::int64_t i = 0; i < gradient.GetPointCount(); ++i) {
        const PTPROF& point = gradient.GetPoint(i);
        // The kind is stored as a floating-point number, so it is rounded before it is compared.
        const long kind = std::lround(point.offset);
        if (kind != 4 && kind != 5) continue;
        const bool low = kind == 4;
        // Moves the symbol by half its size, upward at a low point and downward at a high one: a
        // size of 0.4 shifts it by 0.2. The low point's symbol is also turned by 180 degrees.
        const double y = pass.Y(point.elevation) + (low ? size : -size) / 2.0;
        pass.sheet.AddSymbol(IntItem(2, 46), pass.X(point.station), y, size, Item(2, 48) + (low ? 180.0 : 0.0));
    }
}

// Returns the first surface found in profile order, or null when no profile's project has one for
// the axis.
const KxSurface* KxDtmProfileSet::GetBestSurface(const KxAxis* axis) const
{
    if (!axis) return nullptr;
    for (const KxProfile* profile : m_profiles) {
        KxAxes* axes = profile->GetAxes();
        KxProject* project = profile->GetBase();
        if (!axes || !project) continue;
        auto* profiles = dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles));
        // The axis is looked up by name in the profile's own axes, since the one passed in may
        // come from elsewhere.
        const KxSurface* surface = profiles ? profiles->GetSurface(axes->GetAxis(axis->GetName())) : nullptr;
        if (surface) return surface;
    }
    return nullptr;
}

// ---- Plan text placeholders ---------------------------------------------------------------------------------------

KxProfPlanTexts KxDtmProfileSet::PlanTexts()
{
    KxProfPlanTexts texts;
    // Scale as a ratio: a factor of 1 gives 0.01, that is 1:100. Draw passes the denominators
    // separately.
    texts.hScale = m_hFactor / 100.0;
    texts.vScale = m_vFactor / 100.0;
    texts.axisName = m_axisName;
    texts.title = m_title;
    // Borrowed from the plan, so the texts must not outlive the profile.
    texts.profile = m_profiles.empty() ? nullptr : m_profiles.front();
    texts.refHeight[0] = m_refHeight;
    texts.refHeight[1] = Item(0, 40);
    if (m_type != kTypeCrossSection) {
        texts.stations[0] = m_stationFrom;
        texts.stations[1] = m_stationTo;
        texts.hasStations = true;
    }
    const KxAxis* axis = GetBestAxis();
    KxRect box;
    // Without an axis or a range of values the texts are returned early, without end positions.
    if (!axis || !GetMinMaxValues(&box)) return texts;
    // The plan's left and right end: offsets at the plan's station in cross sections, else stations on the axis.
    const double left = m_mirror ? -box.left : box.left;
    // Mirroring flips the sign only, not the sides: a range of -12 to 8 gives 12 on the left and
    // -8 on the right.
    const double right = m_mirror ? -box.right : box.right;
    const bool cross = m_type == kTypeCrossSection;
    double direction[4] = {};
    // The first two extents take the left end's position, the next two the right end's. A cross
    // section varies the offset at a fixed station, other plans vary the station at offset 0.
    const int start = cross ? axis->GetPosition(m_station, left, &texts.extents[0], &texts.extents[1], direction, 1)
                            : axis->GetPosition(left, 0.0, &texts.extents[0], &texts.extents[1], direction, 1);
    const int end = cross ? axis->GetPosition(m_station, right, &texts.extents[2], &texts.extents[3], direction, 1)
                          : axis->GetPosition(right, 0.0, &texts.extents[2], &texts.extents[3], direction, 1);
    texts.extents[4] = Item(1, 20);
    // Both ends must have been found on the axis; a negative result for either one makes the
    // extents unusable.
    texts.hasExtents = start >= 0 && end >= 0;
    return texts;
}

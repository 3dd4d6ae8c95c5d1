// KxCoorDisplay: display settings of the project (shown flags, sizes and colours of the item kinds, the "VIEW="
// string of the project file) and the project extent.

#include "coorbase/KxCoorDisplay.h"

#include "api/KxGeo.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorSelection.h"
#include "coorbase/KxObjectTypePro.h"
#include "files/KxPersistence.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace
{
/// Item kinds by number (the parts of string 10018).
enum KxCoorItemKind : unsigned
{
    // The numbers are more than names: they index m_bShowItem from kItemLines and m_dItemSizeEx
    // from kItemDtmLines, and kViewPartTable uses them as plain figures. Renumbering would mix up
    // stored settings. Kinds 1, 2 and 4 have no name here but do have sizes in the view string.
    kItemSymbols = 0,
    kItemHeights = 3,
    kItemAttributes = 5,
    kItemRGB = 6,
    kItemLines = 7,
    kItemDtmLines = 8,
    kItemContours = 9,
    kItemHeightSteps = 10,
    kItemSlopeShading = 11,
    kItemAxes = 12,
    kItemProfiles = 13,
    kItemProfilePoints = 14,
    kItemObjects3D = 15,
    kItemObservations = 16,
    kItemNet = 17,
    kItemVectors = 18,
    kItemGeoid = 19,
    kItemBackScene = 20,
    kItemPreview = 21,
};

/// The kinds with a colour of their own, in the order of m_view.m_crItemColor, with their settings key and default.
struct KxCoorItemColor
{
    // The item kind, by which CoorItemColorSlot finds the entry.
    unsigned kind;
    // Name of the value in the settings section "CoorBaseColors", used alike for loading and
    // saving. Changing it would lose colours that users have stored.
    const char16_t* key;
    std::uint32_t defaultColor;
};
// An entry's index is its slot in m_crItemColor, so order and length must match that member. The
// defaults have red in the lowest byte: 0x00FFFF is yellow, not cyan.
constexpr std::array<KxCoorItemColor, 7> kCoorItemColors{{
    {kItemAxes, u"AXIS", 0x000000},
    {kItemProfiles, u"PROF", 0x808000},
    {kItemProfilePoints, u"PRPT", 0x808000},
    {kItemObjects3D, u"OBJ3D", 0x000000},
    {kItemVectors, u"VECT", 0x000000},
    {kItemGeoid, u"GEOID", 0x00FFFF},
    {kItemBackScene, u"BKGND", 0xC0C0C0},
}};

/// The slot of the kind in m_view.m_crItemColor, or -1.
int CoorItemColorSlot(unsigned kind)
{
    // kItemGeoid gives 5 and kItemBackScene 6, while kItemLines has no entry and gives -1. Callers
    // must test for -1 before indexing unless the kind is known to be in the table.
    for (std::size_t i = 0; i < kCoorItemColors.size(); ++i) {
        if (kCoorItemColors[i].kind == kind) return static_cast<int>(i);
    }
    return -1;
}

/// COLORREF (0x00BBGGRR) and the colour member's type.
QColor CoorColorOfRef(std::uint32_t color)
{
    // 0x808000 splits into red 0, green 128 and blue 128.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::uint32_t CoorRefOfColor(const QColor& color)
{
    // The inverse of CoorColorOfRef. The top byte stays 0, so results can be compared directly
    // with a colour masked to 24 bits.
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

/// Number of parts of the view string.
constexpr int kViewParts = 45;

/// What a part of the view string holds.
enum class KxViewPartKind
{
    // Size, Shown and Color refer to the item kind of their table entry. The others each stand for
    // one fixed member or for nothing, and their kind is not looked at.
    Size,
    Shown,
    Color,
    Transparent,
    Preview,
    Exact,
    RGB,
    // Holds a place without content, so that the parts after it keep their index.
    Empty,
};

// One entry of the view string. Its position in kViewPartTable is the position in the string, so
// inserting or moving an entry would misread strings already saved.
struct KxViewPart
{
    KxViewPartKind what;
    unsigned kind;
};

/// The parts of the view string by index.
constexpr std::array<KxViewPart, kViewParts> kViewPartTable{{
    {KxViewPartKind::Size, 0},     {KxViewPartKind::Size, 1},   {KxViewPartKind::Size, 3},
    {KxViewPartKind::Shown, 7},    {KxViewPartKind::Shown, 8},  {KxViewPartKind::Size, 8},
    {KxViewPartKind::Shown, 9},    {KxViewPartKind::Size, 9},   {KxViewPartKind::Empty, 0},
    {KxViewPartKind::Shown, 10},   {KxViewPartKind::Size, 10},  {KxViewPartKind::Shown, 16},
    {KxViewPartKind::Shown, 11},   {KxViewPartKind::Size, 11},  {KxViewPartKind::Size, 13},
    {KxViewPartKind::Shown, 12},   {KxViewPartKind::Size, 12},  {KxViewPartKind::Color, 12},
    {KxViewPartKind::Shown, 13},   {KxViewPartKind::Color, 13}, {KxViewPartKind::Shown, 14},
    {KxViewPartKind::Size, 14},    {KxViewPartKind::Color, 14}, {KxViewPartKind::Transparent, 0},
    {KxViewPartKind::Size, 16},    {KxViewPartKind::Shown, 17}, {KxViewPartKind::Size, 17},
    {KxViewPartKind::Shown, 18},   {KxViewPartKind::Size, 18},  {KxViewPartKind::Color, 18},
    {KxViewPartKind::RGB, 6},      {KxViewPartKind::Size, 19},  {KxViewPartKind::Color, 19},
    {KxViewPartKind::Preview, 21}, {KxViewPartKind::Size, 21},  {KxViewPartKind::Empty, 0},
    {KxViewPartKind::Size, 2},     {KxViewPartKind::Exact, 0},  {KxViewPartKind::Size, 4},
    {KxViewPartKind::Shown, 20},   {KxViewPartKind::Color, 20}, {KxViewPartKind::Shown, 15},
    {KxViewPartKind::Size, 15},    {KxViewPartKind::Color, 15}, {KxViewPartKind::Size, 5},
}};

/// A size read from a view string, brought into the range of its kind: below 0.001 in magnitude it becomes 1
/// (-1, hidden, for kinds 2 to 5), above the upper bound 1; negative sizes stay. Kind 13 is kept as read.
double ClampViewSize(unsigned kind, double size)
{
    // Profile sizes pass without any bound, so SetViewParameters has to deal with an unset one
    // itself.
    if (kind == kItemProfiles) return size;
    const bool hiddenWhenZero = kind >= 2 && kind <= kItemAttributes;
    // A size of 0.0005 becomes -1 for kind 4 but 1 for contours. For kinds below 6 the sign tells
    // shown from hidden, which is why -1 hides.
    if (std::fabs(size) < 0.001) return hiddenWhenZero ? -1.0 : 1.0;
    // A size of 12 is kept for contours but falls back to 1 for heights. An oversized value is
    // reset to 1, not cut to the bound, so 300 for contours gives 1 and not 257.
    const double upper = (kind == kItemContours || kind == kItemHeightSteps || kind == kItemGeoid) ? 257.0 : 10.0;
    return size > upper ? 1.0 : size;
}

KxLayers* CoorDisplayLayers(KxCoreServices& core)
{
    return core.GetLayers();
}

/// The facade of the kind holds data.
bool CoorFacadeHasData(const KxCoorFacade* facade)
{
    // A missing facade counts as one without data, so callers need not test for null.
    return facade && !facade->IsEmpty();
}
} // namespace

// ---- Extent and what to draw ------------------------------------------------------------------------------------

KxCoorDisplay::KxCoorDisplay(KxProjectViewState& view, Reads reads, Calls calls)
    : m_view(view), m_reads(reads), m_calls(std::move(calls))
{}

// Points, alignments and 3D objects decide. A project that holds only back scenes gives 0,
// although GetMinMaxBox can report an extent for it.
int KxCoorDisplay::HasToDraw()
{
    if (m_reads.viewLocked) return 0;
    const bool points = m_reads.points && m_reads.points->GetCount() > 0;
    if (points || CoorFacadeHasData(m_calls.facade(KxCoorFacadeKind::Axes)) ||
        CoorFacadeHasData(m_calls.facade(KxCoorFacadeKind::Objects3D)))
        return 1;
    return 0;
}

int KxCoorDisplay::GetMinMaxBox(KxRect* rect, int inflate, int recompute, unsigned parts)
{
    if (!rect) return 0;
    // The parts are bits: 1 points, 8 stations, 0x20 back scenes. A 0 stands for all of them.
    if (parts == 0) parts = 0x3F;
    KxRect box;
    if ((parts & 0x01) && m_reads.points) {
        KxRect points;
        if (m_reads.points->GetMinMaxBox(&points, recompute)) box.AddRect(points);
    }
    if (parts & 0x08) {
        KxRect stations;
        if (KxGeo* geo = m_calls.existingGeo(); geo && geo->GetMinMaxBox(stations)) box.AddRect(stations);
    }
    // Alignments (2), profiles (4) and 3D objects (0x10) report no extent of their own yet.
    if (parts & 0x20) {
        for (const std::unique_ptr<KxDrawSheet>& scene : m_reads.backScenes) {
            KxRect sheetBox;
            if (scene && scene->GetMinMaxBox(&sheetBox, 0, false)) box.AddRect(sheetBox);
        }
    }
    // The result tells whether a real extent was found. Without one the caller still gets a usable
    // square from -1 to 1, so the rectangle can be used for a view in either case.
    const int found = box.IsRectEmpty() ? 0 : 1;
    if (!found) box.SetRect(-1, -1, 1, 1);
    if (inflate) {
        // The margin is 5 percent of the diagonal plus 1, but at least 2: a diagonal of 1000 gives
        // 51, and one of 20 or less gives 2. The substitute square is enlarged as well.
        const double margin = std::max(2.0, 0.05 * box.Diagonale() + 1.0);
        box.InflateRect(margin, margin);
    }
    *rect = box;
    return found;
}

int KxCoorDisplay::GetMinMaxHeight(double* minimum, double* maximum)
{
    // Without a point store both outputs stay untouched, so they must not be read when the result
    // is 0.
    if (!m_reads.points) return 0;
    return static_cast<int>(m_reads.points->GetMinMaxHeight(minimum, maximum));
}

// ---- Zoom state and attribute display ------------------------------------------------------------------------

int KxCoorDisplay::GetInitZoom(double zoom[4], QPoint* scroll) const
{
    // With no zoom stored, zoom and scroll are left as the caller had them.
    if (!m_view.m_bZoomSet) return 0;
    for (std::size_t i = 0; i < m_view.m_dZoom.size(); ++i)
        zoom[i] = m_view.m_dZoom[i];
    if (scroll) *scroll = m_view.m_ptScroll;
    return m_view.m_bZoomSet;
}

void KxCoorDisplay::SetZoomState(const double zoom[4], const QPoint& scroll, int set)
{
    for (std::size_t i = 0; i < m_view.m_dZoom.size(); ++i)
        m_view.m_dZoom[i] = zoom[i];
    m_view.m_ptScroll = scroll;
    // With 0 the values are stored all the same, but GetInitZoom will not hand them out.
    m_view.m_bZoomSet = set;
}

void KxCoorDisplay::GetAttrParameters(std::vector<bool>& show, int* form, int* closeGaps)
{
    const int attributes = std::max(0, m_reads.app->GetSetting(KxCoreServices::kMaxAtt));
    // The list is fitted to the present number of attributes at each call. Attributes that are new
    // start as shown, and flags beyond a lowered number are dropped for good.
    m_view.m_AttrShow.resize(static_cast<std::size_t>(attributes), true);
    show = m_view.m_AttrShow;
    if (form) *form = m_view.m_nAttrForm;
    if (closeGaps) *closeGaps = m_view.m_bAttrCloseGaps;
}

void KxCoorDisplay::SetAttrParameters(const std::vector<bool>& show, int form, int closeGaps)
{
    const int attributes = std::max(0, m_reads.app->GetSetting(KxCoreServices::kMaxAtt));
    m_view.m_AttrShow.resize(static_cast<std::size_t>(attributes), true);
    // A shorter list from the caller changes only the first flags and leaves the rest; surplus
    // entries of a longer one are ignored.
    for (std::size_t i = 0; i < m_view.m_AttrShow.size() && i < show.size(); ++i)
        m_view.m_AttrShow[i] = show[i];
    m_view.m_nAttrForm = form;
    m_view.m_bAttrCloseGaps = closeGaps;
}

// ---- Item kinds ----------------------------------------------------------------------------------------------

int KxCoorDisplay::CanViewItem(unsigned kind) const
{
    // Kinds 0 to 6 are all drawn at points, so a single point makes them available.
    if (kind <= kItemRGB) return m_reads.points && m_reads.points->GetCount() > 0 ? 1 : 0;
    switch (kind) {
    case kItemLines:
        return m_calls.lineCount() > 0 ? 1 : 0;
    // These four kinds are drawn from the same terrain model and so become available together.
    case kItemDtmLines:
    case kItemContours:
    case kItemHeightSteps:
    case kItemSlopeShading:
        return CoorFacadeHasData(m_calls.facade(KxCoorFacadeKind::Dtm)) ? 1 : 0;
    case kItemAxes:
        return CoorFacadeHasData(m_calls.facade(KxCoorFacadeKind::Axes)) ? 1 : 0;
    case kItemProfiles:
    case kItemProfilePoints:
        return CoorFacadeHasData(m_calls.facade(KxCoorFacadeKind::Profiles)) ? 1 : 0;
    case kItemObjects3D:
        return CoorFacadeHasData(m_calls.facade(KxCoorFacadeKind::Objects3D)) ? 1 : 0;
    case kItemObservations:
    case kItemVectors:
        return CoorFacadeHasData(m_calls.facade(KxCoorFacadeKind::Geo)) ? 1 : 0;
    case kItemNet:
        return CoorFacadeHasData(m_calls.facade(KxCoorFacadeKind::Net)) ? 1 : 0;
    case kItemGeoid: {
        QString geoid;
        // The comma expression first fills the string and then tests it. Without a reference
        // system the && stops before the call.
        return m_reads.datum && (m_reads.datum->GetDefinition(geoid), !geoid.isEmpty()) ? 1 : 0;
    }
    case kItemBackScene:
        return m_reads.backScenes.empty() ? 0 : 1;
    case kItemPreview:
        return m_view.m_nTaskDialog ? 1 : 0;
    default:
        return 0;
    }
}

int KxCoorDisplay::GetShowOfItem(unsigned kind) const
{
    // Kinds 0 to 5 have no flag: a positive size means shown, a negative one hidden, and 0 also
    // counts as hidden.
    if (kind < kItemRGB) return m_view.m_dItemSize[kind] > 0 ? 1 : 0;
    if (kind == kItemRGB) return m_view.m_bShowRGB;
    if (kind < kItemPreview) return m_view.m_bShowItem[kind - kItemLines];
    return kind == kItemPreview ? 1 : 0;
}

void KxCoorDisplay::SetShowOfItem(unsigned kind, int show)
{
    if (kind < kItemRGB) {
        double& size = m_view.m_dItemSize[kind];
        // Flipping the sign keeps the amount: 2.5 hidden becomes -2.5, and showing it again brings
        // back 2.5. A size of 0 has no sign to flip and stays hidden.
        if ((show == 1 && size < 0) || (show == 0 && size > 0)) size = -size;
        // The RGB display and the kinds 0 to 5 exclude each other, so showing one of these ends
        // the RGB display.
        if (show != 0) m_view.m_bShowRGB = 0;
        return;
    }
    if (kind == kItemRGB) {
        m_view.m_bShowRGB = show;
        if (show) {
            // The reverse of the exclusion above: all these kinds are hidden, with their amounts
            // kept in the negative sizes. Switching RGB off does not show them again.
            for (double& size : m_view.m_dItemSize)
                size = -std::fabs(size);
        }
        return;
    }
    if (kind == kItemPreview) {
        m_view.m_bPreview = 1;
        return;
    }
    // Keeps a kind that is too large from writing past the end of the flags.
    if (kind >= static_cast<unsigned>(kItemKinds)) return;
    m_view.m_bShowItem[kind - kItemLines] = show;
    switch (kind) {
    case kItemLines:
    case kItemAxes:
    case kItemProfiles:
    case kItemObjects3D: {
        const int activeKind = kind == kItemLines      ? KxCoorSelection::kActiveLine
                               : kind == kItemAxes     ? KxCoorSelection::kActiveAxis
                               : kind == kItemProfiles ? KxCoorSelection::kActiveProfile
                                                       : KxCoorSelection::kActiveObject3D;
        // An activated element must not stay active while its kind is hidden. Only an activation
        // of the same kind is cleared, so hiding the lines leaves an active alignment alone.
        if (!show && m_reads.active >= 0 && m_reads.activeKind == activeKind) m_calls.clearActivated();
        break;
    }
    case kItemContours:
        // Contours and the geoid display are not shown together; the case of kItemGeoid below does
        // the same from the other side.
        if (show) m_view.m_bShowItem[kItemGeoid - kItemLines] = 0;
        break;
    case kItemHeightSteps:
    case kItemSlopeShading:
        if (show) {
            // Height steps and slope shading replace each other, and both replace the geoid
            // display. Contours are not touched and can be combined with either.
            const unsigned other = kind == kItemHeightSteps ? kItemSlopeShading : kItemHeightSteps;
            m_view.m_bShowItem[other - kItemLines] = 0;
            m_view.m_bShowItem[kItemGeoid - kItemLines] = 0;
        }
        break;
    case kItemGeoid:
        if (show == 1) {
            for (unsigned dtmKind : {kItemContours, kItemHeightSteps, kItemSlopeShading})
                m_view.m_bShowItem[dtmKind - kItemLines] = 0;
        }
        break;
    default:
        break;
    }
}

double KxCoorDisplay::GetSizeOfItem(unsigned kind) const
{
    if (kind < kItemRGB) return m_view.m_dItemSize[kind];
    // Kinds 8 to 19 use the slots 0 to 11, and the preview, kind 21, follows in slot 12. RGB,
    // lines and back scenes have no size and give 0.
    if (kind >= kItemDtmLines && kind <= kItemGeoid) return m_view.m_dItemSizeEx[kind - kItemDtmLines];
    if (kind == kItemPreview) return m_view.m_dItemSizeEx[12];
    return 0.0;
}

// Stores the size unchecked; ClampViewSize is applied only to values from a view string. For kinds
// 0 to 5 a negative size also hides the item, and a kind without a size is ignored.
void KxCoorDisplay::SetSizeOfItem(unsigned kind, double size)
{
    if (kind < kItemRGB)
        m_view.m_dItemSize[kind] = size;
    else if (kind >= kItemDtmLines && kind <= kItemGeoid)
        m_view.m_dItemSizeEx[kind - kItemDtmLines] = size;
    else if (kind == kItemPreview)
        m_view.m_dItemSizeEx[12] = size;
}

void KxCoorDisplay::GetMaxTextSizes(double* nameHeight, double* heightHeight) const
{
    // Without any object type both results stay at -1. Either pointer may be null when the caller
    // needs only one of the two.
    double names = -1, heights = -1;
    for (const KxObjectTypePro* entry : m_reads.objTypes) {
        names = std::max(names, entry->GetNameSize(nullptr));
        heights = std::max(heights, entry->GetHeightSize(nullptr));
    }
    if (nameHeight) *nameHeight = names;
    if (heightHeight) *heightHeight = heights;
}

// ---- Colours and settings ----------------------------------------------------------------------------------

std::uint32_t KxCoorDisplay::GetColor(unsigned kind)
{
    // The preview colour belongs to the layers, not to m_crItemColor, and is therefore not covered
    // by the colour state.
    if (kind == kItemPreview) {
        KxLayers* layers = CoorDisplayLayers(*m_reads.app);
        return layers ? layers->GetPrevColor() : 0;
    }
    // State 0 means not yet loaded, 1 loaded from the settings, 2 taken from a view string.
    // Loading on first use must not happen in state 2, or the project's own colours would be
    // overwritten.
    if (m_view.m_nColorState == 0) LoadItemColors();
    const int slot = CoorItemColorSlot(kind);
    return slot < 0 ? 0 : CoorRefOfColor(m_view.m_crItemColor[static_cast<std::size_t>(slot)]);
}

int KxCoorDisplay::SetColor(unsigned kind, std::uint32_t color)
{
    if (kind == kItemPreview) {
        KxLayers* layers = CoorDisplayLayers(*m_reads.app);
        if (!layers || layers->GetPrevColor() == color) return 0;
        layers->SetPrevColor(color);
        return 1;
    }
    const bool settable =
        kind == kItemProfilePoints || kind == kItemObjects3D || kind == kItemVectors || kind == kItemGeoid;
    if (!settable) return 1;
    // Drops the top byte, which GetColor never returns; otherwise the comparison below would find
    // a difference in equal colours.
    color &= 0xFFFFFF;
    // The call also loads the colours if that has not happened yet. Without it, a later first load
    // would overwrite the colour set here.
    if (GetColor(kind) == color) return 0;
    // The four kinds that get this far are all in kCoorItemColors, so the slot cannot be -1.
    m_view.m_crItemColor[static_cast<std::size_t>(CoorItemColorSlot(kind))] = CoorColorOfRef(color);
    return 1;
}

void KxCoorDisplay::LoadItemColors()
{
    KxPersistence* persist = KxServices::IsInstalled() ? m_reads.app->ProgramServices().GetPersist() : nullptr;
    for (std::size_t i = 0; i < kCoorItemColors.size(); ++i) {
        // The default is put in first, so it is what remains when there are no installed services
        // or no settings store.
        int color = static_cast<int>(kCoorItemColors[i].defaultColor);
        if (persist)
            persist->LoadKey(1, QStringLiteral("CoorBaseColors"), QString::fromUtf16(kCoorItemColors[i].key), &color);
        m_view.m_crItemColor[i] = CoorColorOfRef(static_cast<std::uint32_t>(color));
    }
    m_view.m_nColorState = 1;
}

void KxCoorDisplay::SaveItemColors()
{
    // Only colours that came from the settings go back there. Those of a project's view string,
    // state 2, stay with the project and do not become the user's defaults.
    if (m_view.m_nColorState != 1) return;
    KxPersistence* persist = KxServices::IsInstalled() ? m_reads.app->ProgramServices().GetPersist() : nullptr;
    if (!persist) return;
    for (std::size_t i = 0; i < kCoorItemColors.size(); ++i) {
        int color = static_cast<int>(CoorRefOfColor(m_view.m_crItemColor[i]));
        persist->SaveKey(1, QStringLiteral("CoorBaseColors"), QString::fromUtf16(kCoorItemColors[i].key), &color);
    }
}

std::uint32_t KxCoorDisplay::GetBackground() const
{
    KxLayers* layers = CoorDisplayLayers(*m_reads.app);
    return layers ? layers->GetBkColor() : 0xFFFFFF;
}

std::uint32_t KxCoorDisplay::GetContrast(std::uint32_t color) const
{
    // The contrast is taken against the current background, which is white when there are no
    // layers.
    return KxLayer::GetContrast(color, GetBackground());
}

void KxCoorDisplay::SetViewLayerVisible(int visible)
{
    if (KxLayers* layers = CoorDisplayLayers(*m_reads.app)) layers->SetViewLayerVisible(visible);
}

int KxCoorDisplay::GetViewLayerVisible() const
{
    KxLayers* layers = CoorDisplayLayers(*m_reads.app);
    return layers ? layers->GetViewLayerVisible() : 0;
}

// ---- View string -------------------------------------------------------------------------------------------

QString KxCoorDisplay::GetViewParameters()
{
    if (m_view.m_nColorState == 0) LoadItemColors();
    QStringList parts;
    parts.reserve(kViewParts);
    // The parts are written strictly in the order of the table, 45 of them joined by 44 bars.
    // SetViewParameters reads them back by the same index.
    for (const KxViewPart& part : kViewPartTable) {
        switch (part.what) {
        case KxViewPartKind::Size:
            // Four decimals are kept, and the sign with them, so hidden kinds stay hidden after
            // reading back.
            parts << QString::asprintf("%.4f", GetSizeOfItem(part.kind));
            break;
        case KxViewPartKind::Shown:
            parts << QString::number(m_view.m_bShowItem[part.kind - kItemLines]);
            break;
        case KxViewPartKind::Color:
            // The colour is written as a decimal number: the grey 0xC0C0C0 appears as 12632256.
            parts << QString::number(static_cast<std::int32_t>(GetColor(part.kind)));
            break;
        case KxViewPartKind::Transparent:
            parts << QString::number(m_view.m_bTransparent);
            break;
        case KxViewPartKind::Preview:
            parts << QString::number(m_view.m_bPreview);
            break;
        case KxViewPartKind::Exact:
            parts << QString::number(m_view.m_bExact);
            break;
        case KxViewPartKind::RGB:
            parts << QString::number(m_view.m_bShowRGB);
            break;
        case KxViewPartKind::Empty:
            parts << QString();
            break;
        }
    }
    return parts.join(u'|');
}

void KxCoorDisplay::SetViewParameters(const QString& view)
{
    // An empty string leaves the whole display state, including the colour state, as it was.
    if (view.isEmpty()) return;
    for (int i = 0; i < kViewParts; ++i) {
        const KxViewPart& part = kViewPartTable[static_cast<std::size_t>(i)];
        const QString text = StrPart(view, i, u'|');
        const int number = static_cast<int>(GetInt(text));
        switch (part.what) {
        case KxViewPartKind::Size: {
            // An empty or "-" profile size reads as 1.
            const bool unset = part.kind == kItemProfiles && (text.isEmpty() || text == QStringLiteral("-"));
            // The profile size has to be replaced before the call, because ClampViewSize returns
            // kind 13 unchanged.
            SetSizeOfItem(part.kind, ClampViewSize(part.kind, unset ? 1.0 : GetDouble(text)));
            break;
        }
        case KxViewPartKind::Shown:
            // The flag is written directly and not through SetShowOfItem, so restoring a view
            // neither hides other kinds nor clears an activated element.
            m_view.m_bShowItem[part.kind - kItemLines] = number;
            break;
        case KxViewPartKind::Color:
            // The table has a Color part for each of the seven slots, so the colours need not be
            // loaded beforehand and the slot cannot be -1.
            m_view.m_crItemColor[static_cast<std::size_t>(CoorItemColorSlot(part.kind))] =
                CoorColorOfRef(static_cast<std::uint32_t>(number));
            break;
        case KxViewPartKind::Transparent:
            m_view.m_bTransparent = number;
            break;
        case KxViewPartKind::Preview:
            m_view.m_bPreview = number;
            break;
        case KxViewPartKind::Exact:
            m_view.m_bExact = number;
            break;
        case KxViewPartKind::RGB:
            m_view.m_bShowRGB = number;
            break;
        case KxViewPartKind::Empty:
            break;
        }
    }
    // The view string has no Shown part for the geoid, so its display is switched off here and
    // does not carry over from the state before.
    m_view.m_bShowItem[kItemGeoid - kItemLines] = 0;
    // Marks the colours as the project's own: LoadItemColors will no longer be triggered, and
    // SaveItemColors will not write them to the settings.
    m_view.m_nColorState = 2;
}

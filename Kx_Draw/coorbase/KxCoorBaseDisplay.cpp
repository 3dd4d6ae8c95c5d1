// KxCoorBase: display settings of the project (shown flags, sizes and colours of the item kinds, the "VIEW=" string
// of the project file), the project extent and the output pass in which the views draw points and polylines draw
// group by draw group.

#include "coorbase/KxCoorBase.h"

#include "api/KxGeo.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxObjectTypePro.h"
#include "files/KxPersistence.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "api/KxDatum.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace
{
/// Item kinds by number (the parts of string 10018).
enum KxCoorItemKind : unsigned
{
    // The numbers serve as array offsets: 0 to 5 index m_dItemSize, 7 to 20 index m_bShowItem
    // after subtracting 7, and 8 to 19 index m_dItemSizeEx after subtracting 8. kViewPartTable
    // also uses them as plain literals, so renumbering a kind means changing all of these
    // together.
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

/// The kinds with a colour of their own, in the order of m_crItemColor, with their settings key and default.
struct KxCoorItemColor
{
    unsigned kind;
    const char16_t* key;
    std::uint32_t defaultColor;
};
// Row i describes m_crItemColor[i], so a further row needs a further element in that member. Red
// is in the low byte: 0x00FFFF is red 255, green 255, blue 0, which is yellow, and 0x808000 is
// green 128 with blue 128.
constexpr std::array<KxCoorItemColor, 7> kCoorItemColors{{
    {kItemAxes, u"AXIS", 0x000000},
    {kItemProfiles, u"PROF", 0x808000},
    {kItemProfilePoints, u"PRPT", 0x808000},
    {kItemObjects3D, u"OBJ3D", 0x000000},
    {kItemVectors, u"VECT", 0x000000},
    {kItemGeoid, u"GEOID", 0x00FFFF},
    {kItemBackScene, u"BKGND", 0xC0C0C0},
}};

/// The slot of the kind in m_crItemColor, or -1.
int CoorItemColorSlot(unsigned kind)
{
    for (std::size_t i = 0; i < kCoorItemColors.size(); ++i) {
        if (kCoorItemColors[i].kind == kind) return static_cast<int>(i);
    }
    // Callers that index m_crItemColor must rule out -1 first or pass only kinds from the table,
    // because the cast to std::size_t would turn it into a huge index.
    return -1;
}

/// COLORREF (0x00BBGGRR) and the colour member's type.
QColor CoorColorOfRef(std::uint32_t color)
{
    // Takes the bytes from low to high as red, green and blue; the top byte is dropped. For
    // 0xC08040 this gives red 0x40, green 0x80 and blue 0xC0.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::uint32_t CoorRefOfColor(const QColor& color)
{
    // The exact inverse of CoorColorOfRef for 24-bit colours. Alpha is not carried over, so the
    // top byte of the result is zero.
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

/// Number of parts of the view string.
constexpr int kViewParts = 45;

/// What a part of the view string holds.
enum class KxViewPartKind
{
    Size,
    Shown,
    Color,
    Transparent,
    Preview,
    Exact,
    RGB,
    Empty,
};

// One field of the view string. GetViewParameters and SetViewParameters both walk the same table,
// which keeps the written and the read order identical; moving a row changes the meaning of
// strings already stored in project files.
struct KxViewPart
{
    KxViewPartKind what;
    // Used by the Size, Shown and Color rows. A Shown row needs a kind from 7 to 20 and a Color
    // row a kind listed in kCoorItemColors, because the array index is computed from it without a
    // further check.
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
    // Returned before the zero test, so a profile size of 0 or 500 survives unchanged.
    if (kind == kItemProfiles) return size;
    const bool hiddenWhenZero = kind >= 2 && kind <= kItemAttributes;
    // A size of 0 for kind 3 gives -1, which GetShowOfItem reports as hidden, while 0 for kind 8
    // gives 1. Testing the magnitude lets -2.5 pass, so a hidden item keeps the size it had when
    // last shown.
    if (std::fabs(size) < 0.001) return hiddenWhenZero ? -1.0 : 1.0;
    // An oversized value falls back to 1 and not to the bound: 12 for symbols becomes 1, whereas
    // 12 for contours is kept and 300 for contours becomes 1.
    const double upper = (kind == kItemContours || kind == kItemHeightSteps || kind == kItemGeoid) ? 257.0 : 10.0;
    return size > upper ? 1.0 : size;
}

KxLayers* CoorDisplayLayers()
{
    return KxCoreServices::Get().GetLayers();
}

/// KxRect::IsOverlappedBy of the box (left, bottom, right, top) and the clip, inline for the tests of every point
/// and line of an output pass.
bool OutputBoxMeets(double left, double bottom, double right, double top, const KxRect& clip)
{
    // Two boxes miss each other only if one lies wholly beside, above or below the other. The
    // comparisons are strict, so boxes that merely share an edge still meet: a box starting at x =
    // 99 meets a clip ending at x = 99.
    return !(left > clip.right || clip.left > right || clip.bottom > top || bottom > clip.top);
}

bool OutputBoxMeets(const KxRect& box, const KxRect& clip)
{
    return OutputBoxMeets(box.left, box.bottom, box.right, box.top, clip);
}

/// The facade of the kind holds data.
bool CoorFacadeHasData(const KxCoorFacade* facade)
{
    return facade && !facade->IsEmpty();
}
} // namespace

// ---- Extent and what to draw ------------------------------------------------------------------------------------

int KxCoorBase::HasToDraw()
{
    // A locked view reports nothing to draw, which also makes PrepareOutput refuse to start a
    // pass.
    if (m_bViewLocked) return 0;
    const bool points = m_pPtArray && m_pPtArray->GetCount() > 0;
    if (points || CoorFacadeHasData(GetFacade(KxCoorFacadeKind::Axes)) ||
        CoorFacadeHasData(GetFacade(KxCoorFacadeKind::Objects3D)))
        return 1;
    return 0;
}

// Unites the extents of the sources chosen by the bits of parts, with 0 standing for all of them.
// The result tells whether a real extent was found; the rectangle is filled in either case, so a
// caller that needs real data must check the result.
int KxCoorBase::GetMinMaxBox(KxRect* rect, int inflate, int recompute, unsigned parts)
{
    if (!rect) return 0;
    if (parts == 0) parts = 0x3F;
    KxRect box;
    if ((parts & 0x01) && m_pPtArray) {
        KxRect points;
        if (m_pPtArray->GetMinMaxBox(&points, recompute)) box.AddRect(points);
    }
    if (parts & 0x08) {
        KxRect stations;
        if (KxGeo* geo = GetGeo(0); geo && geo->GetMinMaxBox(stations)) box.AddRect(stations);
    }
    // Alignments (2), profiles (4) and 3D objects (0x10) report no extent of their own yet.
    if (parts & 0x20) {
        for (const std::unique_ptr<KxDrawSheet>& scene : m_BackScenes) {
            KxRect sheetBox;
            if (scene && scene->GetMinMaxBox(&sheetBox, 0, false)) box.AddRect(sheetBox);
        }
    }
    // Decided before the substitute box is set, since afterwards the box would no longer be empty
    // and the result would claim an extent that no source supplied.
    const int found = box.IsRectEmpty() ? 0 : 1;
    // Gives callers a usable box of 2 by 2 units around the origin when there is no data.
    if (!found) box.SetRect(-1, -1, 1, 1);
    if (inflate) {
        // Five percent of the diagonal plus 1, but at least 2: a diagonal of 100 gives a margin of
        // 6, a diagonal of 10 gives 1.5 and is raised to 2.
        const double margin = std::max(2.0, 0.05 * box.Diagonale() + 1.0);
        box.InflateRect(margin, margin);
    }
    *rect = box;
    return found;
}

int KxCoorBase::GetMinMaxHeight(double* minimum, double* maximum)
{
    // Without a point store neither output value is written, so the caller has to look at the
    // result before using them.
    if (!m_pPtArray) return 0;
    return static_cast<int>(m_pPtArray->GetMinMaxHeight(minimum, maximum));
}

// ---- Item kinds ----------------------------------------------------------------------------------------------

int KxCoorBase::CanViewItem(unsigned kind) const
{
    // The kinds 0 to 6 are all properties of points, so they share one condition.
    if (kind <= kItemRGB) return m_pPtArray && m_pPtArray->GetCount() > 0 ? 1 : 0;
    switch (kind) {
    case kItemLines:
        return GetLineCount() > 0 ? 1 : 0;
    case kItemDtmLines:
    case kItemContours:
    case kItemHeightSteps:
    case kItemSlopeShading:
        return CoorFacadeHasData(GetFacade(KxCoorFacadeKind::Dtm)) ? 1 : 0;
    case kItemAxes:
        return CoorFacadeHasData(GetFacade(KxCoorFacadeKind::Axes)) ? 1 : 0;
    case kItemProfiles:
    case kItemProfilePoints:
        return CoorFacadeHasData(GetFacade(KxCoorFacadeKind::Profiles)) ? 1 : 0;
    case kItemObjects3D:
        return CoorFacadeHasData(GetFacade(KxCoorFacadeKind::Objects3D)) ? 1 : 0;
    case kItemObservations:
    case kItemVectors:
        return CoorFacadeHasData(GetFacade(KxCoorFacadeKind::Geo)) ? 1 : 0;
    case kItemNet:
        return CoorFacadeHasData(GetFacade(KxCoorFacadeKind::Net)) ? 1 : 0;
    case kItemGeoid: {
        QString geoid;
        // The comma operator fills the string first and then tests it; the datum counts only if it
        // delivers a non-empty definition.
        return m_pDatum && (m_pDatum->GetDefinition(geoid), !geoid.isEmpty()) ? 1 : 0;
    }
    case kItemBackScene:
        return m_BackScenes.empty() ? 0 : 1;
    case kItemPreview:
        return m_nTaskDialog ? 1 : 0;
    default:
        return 0;
    }
}

int KxCoorBase::GetShowOfItem(unsigned kind) const
{
    // These kinds have no flag of their own: the sign of the size is the flag and its magnitude
    // the size. A value of -2.5 means hidden, with 2.5 as the size to return to.
    if (kind < kItemRGB) return m_dItemSize[kind] > 0 ? 1 : 0;
    if (kind == kItemRGB) return m_bShowRGB;
    if (kind < kItemPreview) return m_bShowItem[kind - kItemLines];
    return kind == kItemPreview ? 1 : 0;
}

// Switches one kind on or off and keeps the dependent state consistent: point items exclude the
// RGB display, some surface displays exclude each other, and hiding the kind of the active object
// ends its activation.
void KxCoorBase::SetShowOfItem(unsigned kind, int show)
{
    if (kind < kItemRGB) {
        double& size = m_dItemSize[kind];
        // Flips the sign only when it disagrees with the request, so repeating the same call
        // changes nothing. A size of exactly 0 has no sign to flip and stays hidden.
        if ((show == 1 && size < 0) || (show == 0 && size > 0)) size = -size;
        // Showing any point item ends the RGB display, the counterpart of the branch below that
        // hides all of them.
        if (show != 0) m_bShowRGB = 0;
        return;
    }
    if (kind == kItemRGB) {
        m_bShowRGB = show;
        if (show) {
            // Taking the negated magnitude hides shown sizes and leaves hidden ones hidden; plain
            // negation would show the latter again. The magnitudes survive, so each item can later
            // be shown at its former size.
            for (double& size : m_dItemSize)
                size = -std::fabs(size);
        }
        return;
    }
    if (kind == kItemPreview) {
        m_bPreview = 1;
        return;
    }
    // Keeps the index into m_bShowItem within the array for kind numbers beyond the known ones.
    if (kind >= static_cast<unsigned>(kItemKinds)) return;
    m_bShowItem[kind - kItemLines] = show;
    switch (kind) {
    case kItemLines:
    case kItemAxes:
    case kItemProfiles:
    case kItemObjects3D: {
        const int activeKind = kind == kItemLines      ? kActiveLine
                               : kind == kItemAxes     ? kActiveAxis
                               : kind == kItemProfiles ? kActiveProfile
                                                       : kActiveObject3D;
        // An object of a hidden kind must not stay active. Activation of another kind is left
        // alone: hiding the axes does not touch an active line.
        if (!show && m_nActive >= 0 && m_nActiveKind == activeKind) ClearActivated();
        break;
    }
    case kItemContours:
        // Contours give way only to the geoid; they can be shown together with height steps or
        // slope shading.
        if (show) m_bShowItem[kItemGeoid - kItemLines] = 0;
        break;
    case kItemHeightSteps:
    case kItemSlopeShading:
        if (show) {
            // Height steps and slope shading exclude each other as well as the geoid. With slope
            // shading on, showing height steps clears flag 4 (11 - 7) and flag 12 (19 - 7).
            const unsigned other = kind == kItemHeightSteps ? kItemSlopeShading : kItemHeightSteps;
            m_bShowItem[other - kItemLines] = 0;
            m_bShowItem[kItemGeoid - kItemLines] = 0;
        }
        break;
    case kItemGeoid:
        if (show == 1) {
            // The reverse of the two cases above: the geoid hides all three terrain displays, so
            // that it is never left on beside one of them after a call with 1.
            for (unsigned dtmKind : {kItemContours, kItemHeightSteps, kItemSlopeShading})
                m_bShowItem[dtmKind - kItemLines] = 0;
        }
        break;
    default:
        break;
    }
}

double KxCoorBase::GetSizeOfItem(unsigned kind) const
{
    if (kind < kItemRGB) return m_dItemSize[kind];
    // Kinds 8 to 19 fill the elements 0 to 11, and the preview takes element 12. The kinds 6, 7
    // and 20 have no size and read as 0. SetSizeOfItem uses the same mapping and ignores those
    // kinds.
    if (kind >= kItemDtmLines && kind <= kItemGeoid) return m_dItemSizeEx[kind - kItemDtmLines];
    if (kind == kItemPreview) return m_dItemSizeEx[12];
    return 0.0;
}

void KxCoorBase::SetSizeOfItem(unsigned kind, double size)
{
    if (kind < kItemRGB)
        m_dItemSize[kind] = size;
    else if (kind >= kItemDtmLines && kind <= kItemGeoid)
        m_dItemSizeEx[kind - kItemDtmLines] = size;
    else if (kind == kItemPreview)
        m_dItemSizeEx[12] = size;
}

void KxCoorBase::GetMaxTextSizes(double* nameHeight, double* heightHeight) const
{
    // Starting at -1 gives a defined result for an empty presentation table, and entries with
    // smaller values also end up as -1.
    double names = -1, heights = -1;
    for (const KxObjectTypePro* entry : m_ObjTypes) {
        names = std::max(names, entry->GetNameSize(nullptr));
        heights = std::max(heights, entry->GetHeightSize(nullptr));
    }
    if (nameHeight) *nameHeight = names;
    if (heightHeight) *heightHeight = heights;
}

// ---- Colours and settings ----------------------------------------------------------------------------------

std::uint32_t KxCoorBase::GetColor(unsigned kind)
{
    // The preview colour belongs to the layers and not to m_crItemColor, so it needs no loading
    // and is not part of the view string.
    if (kind == kItemPreview) {
        KxLayers* layers = CoorDisplayLayers();
        return layers ? layers->GetPrevColor() : 0;
    }
    // Loads on first use. State 0 means nothing loaded yet, 1 colours from the settings, 2 colours
    // from a view string; only state 0 may load, or colours already in use would be overwritten.
    if (m_nColorState == 0) LoadItemColors();
    const int slot = CoorItemColorSlot(kind);
    return slot < 0 ? 0 : CoorRefOfColor(m_crItemColor[static_cast<std::size_t>(slot)]);
}

int KxCoorBase::SetColor(unsigned kind, std::uint32_t color)
{
    if (kind == kItemPreview) {
        KxLayers* layers = CoorDisplayLayers();
        if (!layers || layers->GetPrevColor() == color) return 0;
        layers->SetPrevColor(color);
        return 1;
    }
    const bool settable =
        kind == kItemProfilePoints || kind == kItemObjects3D || kind == kItemVectors || kind == kItemGeoid;
    if (!settable) return 1;
    // GetColor returns 24 bits only, so a set top byte would make an equal colour look different
    // in the next comparison.
    color &= 0xFFFFFF;
    // Besides the comparison this call triggers the first loading. Without it, the colour stored
    // below would be replaced by the settings at the next GetColor.
    if (GetColor(kind) == color) return 0;
    // The slot cannot be -1 here, as the four settable kinds all have a row in kCoorItemColors.
    m_crItemColor[static_cast<std::size_t>(CoorItemColorSlot(kind))] = CoorColorOfRef(color);
    return 1;
}

void KxCoorBase::LoadItemColors()
{
    // The services may not be installed; the colours then come from the defaults of the table
    // alone.
    KxPersistence* persist = KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
    for (std::size_t i = 0; i < kCoorItemColors.size(); ++i) {
        int color = static_cast<int>(kCoorItemColors[i].defaultColor);
        if (persist)
            persist->LoadKey(1, QStringLiteral("CoorBaseColors"), QString::fromUtf16(kCoorItemColors[i].key), &color);
        m_crItemColor[i] = CoorColorOfRef(static_cast<std::uint32_t>(color));
    }
    m_nColorState = 1;
}

void KxCoorBase::SaveItemColors()
{
    // Writes only what came from the settings. In state 0 nothing has been loaded that could be
    // written, and in state 2 the colours belong to the project and must not become the user's
    // general defaults.
    if (m_nColorState != 1) return;
    KxPersistence* persist = KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
    if (!persist) return;
    for (std::size_t i = 0; i < kCoorItemColors.size(); ++i) {
        int color = static_cast<int>(CoorRefOfColor(m_crItemColor[i]));
        persist->SaveKey(1, QStringLiteral("CoorBaseColors"), QString::fromUtf16(kCoorItemColors[i].key), &color);
    }
}

std::uint32_t KxCoorBase::GetBackground() const
{
    KxLayers* layers = CoorDisplayLayers();
    // Without layers the background counts as white, which GetContrast then uses as well.
    return layers ? layers->GetBkColor() : 0xFFFFFF;
}

std::uint32_t KxCoorBase::GetContrast(std::uint32_t color) const
{
    return KxLayer::GetContrast(color, GetBackground());
}

void KxCoorBase::SetViewLayerVisible(int visible)
{
    if (KxLayers* layers = CoorDisplayLayers()) layers->SetViewLayerVisible(visible);
}

int KxCoorBase::GetViewLayerVisible() const
{
    KxLayers* layers = CoorDisplayLayers();
    return layers ? layers->GetViewLayerVisible() : 0;
}

// ---- View string -------------------------------------------------------------------------------------------

QString KxCoorBase::GetViewParameters()
{
    if (m_nColorState == 0) LoadItemColors();
    QStringList parts;
    parts.reserve(kViewParts);
    for (const KxViewPart& part : kViewPartTable) {
        switch (part.what) {
        case KxViewPartKind::Size:
            // Four decimals are kept, so 2.5 is written as 2.5000. The sign goes along and with it
            // the hidden state of the point items.
            parts << QString::asprintf("%.4f", GetSizeOfItem(part.kind));
            break;
        case KxViewPartKind::Shown:
            parts << QString::number(m_bShowItem[part.kind - kItemLines]);
            break;
        case KxViewPartKind::Color:
            // Written as a decimal number: the grey 0xC0C0C0 appears as 12632256.
            parts << QString::number(static_cast<std::int32_t>(GetColor(part.kind)));
            break;
        case KxViewPartKind::Transparent:
            parts << QString::number(m_bTransparent);
            break;
        case KxViewPartKind::Preview:
            parts << QString::number(m_bPreview);
            break;
        case KxViewPartKind::Exact:
            parts << QString::number(m_bExact);
            break;
        case KxViewPartKind::RGB:
            parts << QString::number(m_bShowRGB);
            break;
        case KxViewPartKind::Empty:
            // The unused parts 8 and 35 still need their place, or all later parts would shift and
            // be read as something else.
            parts << QString();
            break;
        }
    }
    return parts.join(u'|');
}

void KxCoorBase::SetViewParameters(const QString& view)
{
    // An empty string leaves all settings as they are, including the colour state, so the colours
    // can still be loaded from the settings.
    if (view.isEmpty()) return;
    for (int i = 0; i < kViewParts; ++i) {
        const KxViewPart& part = kViewPartTable[static_cast<std::size_t>(i)];
        const QString text = StrPart(view, i, u'|');
        const int number = static_cast<int>(GetInt(text));
        switch (part.what) {
        case KxViewPartKind::Size: {
            // An empty or "-" profile size reads as 1.
            const bool unset = part.kind == kItemProfiles && (text.isEmpty() || text == QStringLiteral("-"));
            // The clamping is done here and not in SetSizeOfItem, so sizes set by other callers
            // are stored as given.
            SetSizeOfItem(part.kind, ClampViewSize(part.kind, unset ? 1.0 : GetDouble(text)));
            break;
        }
        case KxViewPartKind::Shown:
            // Written directly and not through SetShowOfItem: reading a string neither clears the
            // active object nor lets one flag switch off another while the parts are still coming
            // in.
            m_bShowItem[part.kind - kItemLines] = number;
            break;
        case KxViewPartKind::Color:
            m_crItemColor[static_cast<std::size_t>(CoorItemColorSlot(part.kind))] =
                CoorColorOfRef(static_cast<std::uint32_t>(number));
            break;
        case KxViewPartKind::Transparent:
            m_bTransparent = number;
            break;
        case KxViewPartKind::Preview:
            m_bPreview = number;
            break;
        case KxViewPartKind::Exact:
            m_bExact = number;
            break;
        case KxViewPartKind::RGB:
            m_bShowRGB = number;
            break;
        case KxViewPartKind::Empty:
            break;
        }
    }
    // The view string has no shown flag for the geoid, only its size and colour, so it starts
    // hidden after each reading.
    m_bShowItem[kItemGeoid - kItemLines] = 0;
    // Marks the colours as the project's: GetColor no longer loads over them and SaveItemColors
    // leaves the settings alone.
    m_nColorState = 2;
}

// ---- Output pass --------------------------------------------------------------------------------------------

KxObjectTypePro* KxCoorBase::OutputEntry(std::uint64_t index) const
{
    // The index is unsigned, so a negative number cast by the caller becomes huge and is rejected
    // by the same test.
    if (index >= m_ObjTypes.size())
        throw kx::InvalidArgument("KxCoorBase output: presentation entry " + std::to_string(index) +
                                  " outside the table");
    return m_ObjTypes[static_cast<std::size_t>(index)];
}

// Starts a pass: mode 0 draws everything, a positive mode the active object, a negative one the
// selection. The order of calls is PrepareOutput, then GetNextObjType for each group, and within a
// group GetNextLine and GetNextPoint or TakeGroupPoints until they are used up. Only mode 0
// assigns draw indices and reads visibleOnly and sizesOnly; the other modes rely on the groups of
// an earlier mode 0 pass.
int KxCoorBase::PrepareOutput(const KxRect* clip, const KxRect* clip2, int visibleOnly, int sizesOnly, double scale,
                              int clipping, int mode)
{
    if (!HasToDraw()) return 0;
    if (mode == 0) {
        m_nOutPoint = 0;
        // Clears the groups of the previous pass, as an entry skipped below for being invisible
        // would otherwise keep its old index and still be drawn.
        for (KxObjectTypePro* entry : m_ObjTypes)
            entry->SetDrawIndex(-1);
        int next = 0;
        for (std::size_t i = 0; i < m_ObjTypes.size(); ++i) {
            KxObjectTypePro* entry = m_ObjTypes[i];
            if (visibleOnly && !entry->GetVisibility()) continue;
            int group = -1;
            // Joins the group of the first earlier entry that looks the same. For entries A, B, A,
            // C the indices become 0, 1, 0, 2; with B invisible they become 0, -1, 0, 1. The
            // numbers have no gaps, which GetNextObjType needs, because it stops at the first
            // number without an entry.
            for (std::size_t j = 0; j < i && group < 0; ++j) {
                KxObjectTypePro* earlier = m_ObjTypes[j];
                if (earlier->GetDrawIndex() >= 0 && earlier->IsEqual(*entry, sizesOnly))
                    group = earlier->GetDrawIndex();
            }
            entry->SetDrawIndex(group >= 0 ? group : next++);
        }
    } else if (mode > 0 && m_nActive < 0) {
        return 0;
    } else if (mode < 0 && m_nSelPoints <= 0) {
        return 0;
    }
    m_bClip = clipping;
    if (clipping) {
        // The first rectangle is copied, while the second is kept as the caller's pointer and may
        // be null.
        m_rcClip = clip ? *clip : KxRect();
        m_pClip2 = clip2;
        m_dOutScale = scale;
    }
    // GetNextObjType advances before it reads, so -1 makes its first call deliver group 0.
    m_nDrawIndex = -1;
    m_nOutMode = mode;
    // Has to come last: the collection reads the mode, the clip rectangles and the scale set
    // above.
    CollectOutputPoints();
    return 1;
}

void KxCoorBase::CollectOutputPoints()
{
    // One walk sorts the points into their groups, so that each group's GetNextPoint visits only its own points,
    // in the order (store order) in which a walk per group would meet them. With clipping, the walk also leaves out
    // the points whose label box misses the clip rectangles, so a pass over a small part of a large project hands
    // out only what it draws.
    m_OutGroupPoints.resize(m_ObjTypes.size());
    // Clearing keeps the memory of the vectors, so repeated passes need few new allocations.
    for (std::vector<KxOutputPoint>& group : m_OutGroupPoints)
        group.clear();
    m_OutGroupNames.resize(m_ObjTypes.size());
    for (std::vector<KxOutputName>& group : m_OutGroupNames)
        group.clear();
    m_bOutNames = false;
    m_nOutBadPoint = -1;
    // Done before the test for the point store, so lines are collected even if the project has
    // none.
    CollectOutputLines();
    if (!m_pPtArray) return;
    if (m_bClip) {
        // The label boxes must be up to date before any label test below; they depend on the scale
        // of this pass.
        CollectOutputLabelRects();
        // A small clip asks the store for the points near it; they are handed out in store order all the same.
        if (QueryOutputCandidates(m_OutCandidates)) {
            // Set before the walk, because CollectOutputPoint consults it to decide whether to
            // gather names too.
            m_bOutNames = true;
            for (const std::int64_t point : m_OutCandidates)
                if (!CollectOutputPoint(point, true)) return;
            return;
        }
    }
    // If the clip holds everything, the test of each label could not leave anything out and is
    // saved.
    const bool labelTest = m_bClip && !IsOutputClipHoldingAll();
    const std::int64_t count = m_pPtArray->GetCount();
    for (std::int64_t point = 0; point < count; ++point)
        if (!CollectOutputPoint(point, labelTest)) return;
}

// Returns false only for a point whose presentation entry lies outside the table, which ends the
// walk. A point that is merely filtered out returns true, so the walk goes on.
bool KxCoorBase::CollectOutputPoint(std::int64_t point, bool labelTest)
{
    // The walk meets the store in order; the group walks later read the copies instead of striding over it.
    double px = 0, py = 0;
    std::uint64_t slot = 0;
    const std::uint32_t validity = m_pPtArray->GetPositionAndSlot0(point, &px, &py, &slot);
    // Tested before the filters, so such a point also ends a pass for the active object or the
    // selection. Its index is remembered and GetNextPoint throws once the points collected so far
    // are used up.
    if (slot >= m_ObjTypes.size()) {
        m_nOutBadPoint = point;
        return false;
    }
    const int group = m_ObjTypes[static_cast<std::size_t>(slot)]->GetDrawIndex();
    // Entries left out as invisible have no group, so their points are dropped here.
    if (group < 0) return true;
    if (m_nOutMode > 0 && (m_nActiveKind != kActivePoint || m_nActive != point)) return true;
    if (m_nOutMode < 0 && m_pPtArray->GetUserData(point, 1) == 0) return true;
    if (labelTest && !IsOutputLabelInClip(px, py, slot)) return true;
    m_OutGroupPoints[static_cast<std::size_t>(group)].push_back(
        {point, px, py, static_cast<std::uint32_t>(slot), validity});
    // Names are appended in step with the points, so the same index in both vectors means the same
    // point. An early return between the two would break this.
    if (m_bOutNames) m_pPtArray->GetName(point, m_OutGroupNames[static_cast<std::size_t>(group)].emplace_back().data());
    return true;
}

void KxCoorBase::CollectOutputLabelRects()
{
    // One box per presentation entry, scaled once, saves doing this again for every point that
    // uses the entry.
    m_OutLabelRects.resize(m_ObjTypes.size());
    for (std::size_t i = 0; i < m_ObjTypes.size(); ++i) {
        m_ObjTypes[i]->GetLabelRect(m_OutLabelRects[i]);
        m_OutLabelRects[i].ScaleRect(m_dOutScale);
    }
}

bool KxCoorBase::IsOutputLabelInClip(double px, double py, std::uint64_t slot) const
{
    const KxRect& entry = m_OutLabelRects[static_cast<std::size_t>(slot)];
    // The label box moved to the point, with the sums of KxRect::OffsetRect.
    const double left = entry.left + px, right = entry.right + px;
    const double bottom = entry.bottom + py, top = entry.top + py;
    // Meeting either clip is enough. A box from -1 to 5 at a point with x = 100 covers 99 to 105
    // and is therefore kept for a clip ending at 99.5, although the point itself lies outside.
    return OutputBoxMeets(left, bottom, right, top, m_rcClip) ||
           (m_pClip2 && OutputBoxMeets(left, bottom, right, top, *m_pClip2));
}

void KxCoorBase::CollectOutputLines()
{
    // The lines of each group in table order, as a walk of the whole table per group would hand them out. A line
    // whose presentation entry lies outside the table ends the collection: the pass throws on reaching it.
    m_OutGroupLines.resize(m_ObjTypes.size());
    for (std::vector<std::int64_t>& group : m_OutGroupLines)
        group.clear();
    m_nOutBadLine = -1;
    const auto count = static_cast<std::int64_t>(m_Lines.size());
    for (std::int64_t index = 0; index < count; ++index) {
        KxCoorLine* line = m_Lines[static_cast<std::size_t>(index)];
        // The table may contain empty places; they are passed over and do not end the collection.
        if (!line) continue;
        const auto slot = static_cast<std::uint64_t>(line->GetObjType());
        if (slot >= m_ObjTypes.size()) {
            m_nOutBadLine = index;
            return;
        }
        const int group = m_ObjTypes[static_cast<std::size_t>(slot)]->GetDrawIndex();
        if (group < 0) continue;
        if (m_nOutMode > 0 && (m_nActiveKind != kActiveLine || m_nActive != index)) continue;
        if (m_bClip) {
            KxRect box;
            line->GetMinMaxBox(&box);
            if (!OutputBoxMeets(box, m_rcClip) && !(m_pClip2 && OutputBoxMeets(box, *m_pClip2))) continue;
        }
        // Stores the index and not the pointer. GetNextLine looks it up in m_Lines again without a
        // test, so the table must not change between PrepareOutput and the end of the pass.
        m_OutGroupLines[static_cast<std::size_t>(group)].push_back(index);
    }
}

KxLineType* KxCoorBase::GetNextObjType(double* nameHeight, double* heightHeight, std::uint32_t* color)
{
    // Moves to the next group and returns its line type; a null result tells the caller that the
    // pass is over.
    ++m_nDrawIndex;
    if (m_nDrawIndex >= static_cast<int>(m_ObjTypes.size())) return nullptr;
    KxObjectTypePro* entry = nullptr;
    // The first entry of a group speaks for all its members in colour, text sizes and line type.
    // Symbols are read per object later, from the entry of the line or point itself.
    for (KxObjectTypePro* candidate : m_ObjTypes) {
        if (candidate->GetDrawIndex() == m_nDrawIndex) {
            entry = candidate;
            break;
        }
    }
    if (!entry) return nullptr;
    kxw::Trace(QStringLiteral("KxCoorBase::GetNextObjType() DrawIndex=%d"), m_nDrawIndex);
    kxw::Trace(QStringLiteral("KxCoorBase::GetNextObjType() ObjType=%x Code=%s"),
               static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(entry->GetObjectType())), entry->GetCode());
    std::uint32_t groupColor = entry->GetColor();
    if (m_nOutMode > 0 || m_nOutMode < 0) {
        if (KxLayers* layers = CoorDisplayLayers())
            groupColor = m_nOutMode > 0 ? layers->GetActiveColor(groupColor) : layers->GetSelColor();
    }
    if (color) *color = groupColor;
    if (nameHeight) *nameHeight = entry->GetNameSize(nullptr);
    if (heightHeight) *heightHeight = entry->GetHeightSize(nullptr);
    // Both walks start again for the new group; otherwise its first objects would be skipped by
    // the positions of the previous one.
    m_nOutPoint = 0;
    m_nOutLine = 0;
    KxLineType* lineType = entry->GetLineStyle(0);
    if (!lineType) {
        // A group without any line type would end the pass early: it draws with the solid line type instead.
        KxLineTypes* table = KxCoreServices::Get().GetLineTypes();
        lineType = table ? table->GetLineType(1, 0) : nullptr;
    }
    return lineType;
}

KxCoorLine* KxCoorBase::GetNextLine(double* symbolSize, KxLineType** lineType)
{
    if (m_nDrawIndex < 0 || m_nDrawIndex >= static_cast<int>(m_OutGroupLines.size())) return nullptr;
    const std::vector<std::int64_t>& group = m_OutGroupLines[static_cast<std::size_t>(m_nDrawIndex)];
    if (m_nOutLine < static_cast<std::int64_t>(group.size())) {
        const std::int64_t index = group[static_cast<std::size_t>(m_nOutLine++)];
        KxCoorLine* line = m_Lines[static_cast<std::size_t>(index)];
        KxObjectTypePro* entry = OutputEntry(static_cast<std::uint64_t>(line->GetObjType()));
        if (symbolSize) *symbolSize = entry->GetSymbolSize();
        if (lineType) *lineType = entry->GetLineStyle(1);
        return line;
    }
    // Reached when the lines of the group are used up. The entry number of the remembered line is
    // out of range, so OutputEntry throws instead of letting the pass end as if it were complete.
    if (m_nOutBadLine >= 0) OutputEntry(static_cast<std::uint64_t>(m_Lines[std::size_t(m_nOutBadLine)]->GetObjType()));
    return nullptr;
}

// Hands out the rest of the group at once and marks it as used. After three calls of GetNextPoint
// in a group of ten it returns seven points, and a second call returns none. The span refers to
// m_OutGroupPoints and becomes invalid with the next collection.
std::span<const KxCoorBase::KxOutputPoint> KxCoorBase::TakeGroupPoints()
{
    if (!m_pPtArray || m_bViewLocked || m_nDrawIndex < 0 || m_nDrawIndex >= static_cast<int>(m_OutGroupPoints.size()))
        return {};
    const std::vector<KxOutputPoint>& group = m_OutGroupPoints[static_cast<std::size_t>(m_nDrawIndex)];
    // The limit keeps subspan within its precondition that the offset is not larger than the
    // group.
    const auto first = static_cast<std::size_t>(std::min<std::int64_t>(m_nOutPoint, std::ssize(group)));
    m_nOutPoint = std::ssize(group);
    return std::span<const KxOutputPoint>(group).subspan(first);
}

KxObjectTypePro* KxCoorBase::GetNextPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity,
                                          tag_OBJINFO* info, double* symbolSize, double* symbolRotation,
                                          int* nameLength, int* decimals)
{
    // The lock is tested again here, so locking the view during a pass stops the points at once.
    if (!m_pPtArray || m_bViewLocked || m_nDrawIndex < 0 || m_nDrawIndex >= static_cast<int>(m_OutGroupPoints.size()))
        return nullptr;
    const std::vector<KxOutputPoint>& group = m_OutGroupPoints[static_cast<std::size_t>(m_nDrawIndex)];
    if (m_nOutPoint < static_cast<std::int64_t>(group.size())) {
        const KxOutputPoint& collected = group[static_cast<std::size_t>(m_nOutPoint)];
        if (m_nOutBadPoint < 0 || collected.point <= m_nOutBadPoint) {
            ++m_nOutPoint;
            KxObjectTypePro* entry = OutputEntry(collected.slot);
            double px = collected.x, py = collected.y, pz = 0;
            std::uint32_t pointValidity = collected.validity;
            // The names gathered for a small clip spare the access to the store, but only if
            // neither heights nor object information are wanted, as these are not gathered.
            if (name && !info && !z && m_bOutNames) {
                const KxOutputName& gathered =
                    m_OutGroupNames[static_cast<std::size_t>(m_nDrawIndex)][static_cast<std::size_t>(m_nOutPoint - 1)];
                std::copy(gathered.begin(), gathered.end(), name);
            } else if (name || info || z) {
                // Object information and heights are read from the store; the position is the same.
                char16_t pointName[KxPointArray::kNameLength + 1] = {};
                m_pPtArray->GetPoint(collected.point, pointName, &pointValidity, &px, &py, &pz, info);
                // Copies the whole array including its terminator, so the caller's buffer must
                // hold kNameLength + 1 characters however short the name is.
                if (name) std::copy(std::begin(pointName), std::end(pointName), name);
            }
            if (x) *x = px;
            if (y) *y = py;
            // Stays 0 unless the store was read above, which asking for z ensures.
            if (z) *z = pz;
            if (validity) *validity = pointValidity;
            if (symbolSize || symbolRotation) entry->GetSymbol(symbolSize, symbolRotation);
            if (nameLength) entry->GetNameSize(nameLength);
            if (decimals) entry->GetHeightSize(decimals);
            return entry;
        }
    }
    // The walk of a group reaches a point without a valid entry: as the class library's arrays do, it throws.
    if (m_nOutBadPoint >= 0) OutputEntry(m_pPtArray->GetUserData(m_nOutBadPoint, 0));
    return nullptr;
}

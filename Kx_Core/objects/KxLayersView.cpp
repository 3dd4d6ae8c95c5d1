// The view settings of KxLayers: colours and switches of the plan views and the project views, kept in
// section "Layers" of the user settings and chosen by the type of the active frame.
#include "objects/KxLayers.h"

#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "utilities/KxBitmap.h"
#include "utilities/KxServices.h"

namespace
{
constexpr int kLayersViewScope = 1;
constexpr int kProjectFrame = 1;
constexpr int kPlanFrame = 2;

const QString& LayersViewSection()
{
    static const QString section = QStringLiteral("Layers");
    return section;
}

/// The slot of the active frame type: the project view's (1), the plan's (2), or none.
template <class T> T* LayersViewSlot(int frameType, T* project, T* plan)
{
    // Setters and getters share this choice, so both reach the same field for a given frame type.
    // Any frame type other than 1 and 2 gives null, which the two helpers below handle.
    if (frameType == kProjectFrame) return project;
    return frameType == kPlanFrame ? plan : nullptr;
}

template <class T> T LayersViewValue(const T* slot, T fixed)
{
    // Without a slot the getter falls back to its fixed value instead of reading a setting.
    return slot ? *slot : fixed;
}

template <class T> void SetLayersViewValue(T* slot, T value)
{
    // Without a slot the value is dropped: setting a colour while neither a project nor a plan is
    // active changes nothing.
    if (slot) *slot = value;
}
} // namespace

int KxLayers::ActiveFrameType()
{
    return KxCoreServices::Get().GetActiveFrameType();
}

// Loads the settings on first use and returns the cached copy afterwards. The accessors that read
// or change settings go through it, so no explicit load is needed before them.
KxLayers::ViewSettings& KxLayers::Params()
{
    if (m_paramsLoaded) return m_params;
    // Set before the service is asked for, so a missing persistence service leaves the initial
    // values in place and is not asked for again until SaveParams clears the flag.
    m_paramsLoaded = 1;
    KxPersistence* persist = KxServices::Get().GetPersist();
    if (!persist) return m_params;
    ViewSettings& p = m_params;
    // Each call pairs a key with the address of a field in m_params; the section is named once, in
    // the last call, together with the binding that SaveParams checks.
    persist->LoadINI(QStringLiteral("BKCOLORPLAN"), &p.bkColorPlan);
    persist->LoadINI(QStringLiteral("SELCOLORPLAN"), &p.selColorPlan);
    persist->LoadINI(QStringLiteral("SNAPCOLORPLAN"), &p.snapColorPlan);
    persist->LoadINI(QStringLiteral("PREVCOLORPLAN"), &p.prevColorPlan);
    persist->LoadINI(QStringLiteral("COORCOLORPLAN"), &p.coorColorPlan);
    persist->LoadINI(QStringLiteral("SHEETAREACOLOR"), &p.sheetAreaColor);
    persist->LoadINI(QStringLiteral("VIEWLINDIRPLAN"), &p.viewLinDirPlan);
    persist->LoadINI(QStringLiteral("VIEWHYPERPLAN"), &p.viewHyperPlan);
    persist->LoadINI(QStringLiteral("BKCOLORPRJ"), &p.bkColorPrj);
    persist->LoadINI(QStringLiteral("SELCOLORPRJ"), &p.selColorPrj);
    persist->LoadINI(QStringLiteral("ACTIVECOLORPRJ"), &p.activeColorPrj);
    persist->LoadINI(QStringLiteral("PREVCOLORPRJ"), &p.prevColorPrj);
    persist->LoadINI(QStringLiteral("VIEWLAYERVISIBLE"), &p.viewLayerVisible);
    persist->LoadINI(QStringLiteral("VIEWLINDIRPRJ"), &p.viewLinDirPrj);
    persist->LoadINI(QStringLiteral("VIEWHYPERPRJ"), &p.viewHyperPrj);
    persist->LoadINI(kLayersViewScope, LayersViewSection(), m_paramsBinding);
    // Remembered so that SaveParams writes through the same service that loaded the values.
    m_paramsPersist = persist;
    return m_params;
}

// Writes the section back if it was loaded and bound, then forgets the service and clears the
// flag, so that the next Params call loads afresh. When nothing was loaded there is nothing to
// write.
void KxLayers::SaveParams()
{
    if (!m_paramsLoaded) return;
    if (m_paramsPersist && m_paramsBinding.IsBound()) m_paramsPersist->SaveINI(LayersViewSection(), 1);
    m_paramsPersist = nullptr;
    m_paramsLoaded = 0;
}

std::uint32_t KxLayers::GetBkColor()
{
    ViewSettings& p = Params();
    // Colours hold red in the low byte and blue in the third, so the fallback 0xFFFFFF is white,
    // 0x0000FF in GetSelColor red and 0xFF0000 in GetPrevColor blue.
    return LayersViewValue(LayersViewSlot(ActiveFrameType(), &p.bkColorPrj, &p.bkColorPlan), 0xFFFFFFu);
}

void KxLayers::SetBkColor(std::uint32_t color)
{
    ViewSettings& p = Params();
    SetLayersViewValue(LayersViewSlot(ActiveFrameType(), &p.bkColorPrj, &p.bkColorPlan), color);
}

std::uint32_t KxLayers::GetSelColor()
{
    ViewSettings& p = Params();
    return LayersViewValue(LayersViewSlot(ActiveFrameType(), &p.selColorPrj, &p.selColorPlan), 0x0000FFu);
}

void KxLayers::SetSelColor(std::uint32_t color)
{
    ViewSettings& p = Params();
    SetLayersViewValue(LayersViewSlot(ActiveFrameType(), &p.selColorPrj, &p.selColorPlan), color);
}

std::uint32_t KxLayers::GetPrevColor()
{
    ViewSettings& p = Params();
    return LayersViewValue(LayersViewSlot(ActiveFrameType(), &p.prevColorPrj, &p.prevColorPlan), 0xFF0000u);
}

void KxLayers::SetPrevColor(std::uint32_t color)
{
    ViewSettings& p = Params();
    SetLayersViewValue(LayersViewSlot(ActiveFrameType(), &p.prevColorPrj, &p.prevColorPlan), color);
}

unsigned KxLayers::GetViewLineDirection()
{
    ViewSettings& p = Params();
    // Without an active project or plan the answer is 0.
    return LayersViewValue(LayersViewSlot(ActiveFrameType(), &p.viewLinDirPrj, &p.viewLinDirPlan), 0u);
}

void KxLayers::SetViewLineDirection(unsigned view)
{
    ViewSettings& p = Params();
    SetLayersViewValue(LayersViewSlot(ActiveFrameType(), &p.viewLinDirPrj, &p.viewLinDirPlan), view);
}

int KxLayers::GetViewHyperlink()
{
    ViewSettings& p = Params();
    return LayersViewValue(LayersViewSlot(ActiveFrameType(), &p.viewHyperPrj, &p.viewHyperPlan), 0);
}

void KxLayers::SetViewHyperlink(int view)
{
    ViewSettings& p = Params();
    SetLayersViewValue(LayersViewSlot(ActiveFrameType(), &p.viewHyperPrj, &p.viewHyperPlan), view);
}

std::uint32_t KxLayers::GetActiveColor()
{
    ViewSettings& p = Params();
    // Just the project view has a stored active colour; a plan or any other frame gets the fixed
    // red.
    return ActiveFrameType() == kProjectFrame ? p.activeColorPrj : 0x0000FFu;
}

// The active colour, changed when it would equal `color` and so not stand out from it. The blue
// byte is then cleared if it is 0x80 or more, else filled: 0x0000FF becomes 0xFF00FF, and 0xFFFFFF
// becomes 0x00FFFF. The result therefore differs from `color` in either case.
std::uint32_t KxLayers::GetActiveColor(std::uint32_t color)
{
    const std::uint32_t active = GetActiveColor();
    if (color != active) return active;
    const bool blueish = ((color >> 16) & 0xFFu) >= 0x80u;
    return blueish ? (active & ~0xFF0000u) : (active | 0xFF0000u);
}

void KxLayers::SetActiveColor(std::uint32_t color)
{
    ViewSettings& p = Params();
    // The one field is passed for both frame types, so the value is stored from a project or a
    // plan and dropped for any other frame.
    SetLayersViewValue(LayersViewSlot(ActiveFrameType(), &p.activeColorPrj, &p.activeColorPrj), color);
}

std::uint32_t KxLayers::GetSnapColor()
{
    ViewSettings& p = Params();
    // The counterpart of GetActiveColor: the plan has the stored value, other frames the fixed
    // darker red 0x0000C8.
    return ActiveFrameType() == kPlanFrame ? p.snapColorPlan : 0x0000C8u;
}

void KxLayers::SetSnapColor(std::uint32_t color)
{
    ViewSettings& p = Params();
    SetLayersViewValue(LayersViewSlot(ActiveFrameType(), &p.snapColorPlan, &p.snapColorPlan), color);
}

std::uint32_t KxLayers::GetUcsColor()
{
    ViewSettings& p = Params();
    return ActiveFrameType() == kPlanFrame ? p.coorColorPlan : 0x0000C8u;
}

void KxLayers::SetUcsColor(std::uint32_t color)
{
    ViewSettings& p = Params();
    SetLayersViewValue(LayersViewSlot(ActiveFrameType(), &p.coorColorPlan, &p.coorColorPlan), color);
}

std::uint32_t KxLayers::GetAreaColor()
{
    // One value for all frame types, so the active frame is not asked.
    return Params().sheetAreaColor;
}

void KxLayers::SetAreaColor(std::uint32_t color)
{
    Params().sheetAreaColor = color;
}

int KxLayers::GetViewLayerVisible()
{
    return Params().viewLayerVisible;
}

void KxLayers::SetViewLayerVisible(int view)
{
    Params().viewLayerVisible = view;
}

std::uint32_t KxLayers::GetContrast(std::uint32_t color) const
{
    // Being const, this method cannot call Params and reads m_params as it stands. Before the
    // first load these are the initial values of the settings.
    const std::uint32_t background =
        LayersViewValue(LayersViewSlot(ActiveFrameType(), &m_params.bkColorPrj, &m_params.bkColorPlan), 0xFFFFFFu);
    return KxBitmap::GetContrast(color, background);
}

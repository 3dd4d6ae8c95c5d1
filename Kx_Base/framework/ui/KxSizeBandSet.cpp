/*
 * Divides a window's height among stacked bands and hands each its share. Bands and controls are
 * added first; Initialise then records the reference sizes and rectangles without moving anything,
 * and each ResizeBands computes heights from those references and lets the bands place their
 * controls. The reserves are read at every ResizeBands, so a changed reserve takes effect with the
 * next one.
 */
#include "framework/ui/KxSizeBandSet.h"

#include "platform/KxWnd.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"

#include <string>

KxSizeBandSet::KxSizeBandSet(kxw::Wnd* owner) : m_owner(owner)
{
}

KxSizeBandSet::~KxSizeBandSet() = default;

KxSizeBand& KxSizeBandSet::BandAt(int band, const char* operation) const
{
    if (band < 0 || band >= GetCount())
        throw KxInvalidArgException(std::string(operation) + ": band index outside the band list");
    return *m_bands[size_t(band)];
}

KxSizeBand* KxSizeBandSet::GetBand(int band) const
{
    // Unlike BandAt, a bad index gives null here. The band stays at its address while others are
    // appended, but RemoveAllBands ends its life.
    return band >= 0 && band < GetCount() ? m_bands[size_t(band)].get() : nullptr;
}

int KxSizeBandSet::AddResizingBand(int kind)
{
    m_bands.push_back(std::make_unique<KxSizeBand>(m_owner, kind));
    return GetCount() - 1;
}

int KxSizeBandSet::AddResizingCtrl(int band, unsigned id, int mode)
{
    return BandAt(band, "AddResizingCtrl").AddCtrl(id, mode);
}

void KxSizeBandSet::SetResizingCtrl(int band, unsigned id, kxw::Wnd* window)
{
    BandAt(band, "SetResizingCtrl").SetCtrlWindow(id, window);
}

void KxSizeBandSet::SetBandShift(int band, int dx, int dy)
{
    BandAt(band, "SetBandShift").SetShift(dx, dy);
}

void KxSizeBandSet::OffsetCtrl(const kxw::Wnd* ctrl, int dx, int dy)
{
    for (const auto& band : m_bands)
        band->OffsetCtrl(ctrl, dx, dy);
}

void KxSizeBandSet::RemoveAllBands()
{
    m_bands.clear();
}

int KxSizeBandSet::InitBands(int height, int width)
{
    // Works upwards because only the tops can be read from the controls: each band's top is the
    // bottom of the band above. With a client height of 300 and a last band starting at 200, the
    // band before it ends at 200.
    int bottom = height;
    for (auto band = m_bands.rbegin(); band != m_bands.rend(); ++band)
        bottom = (*band)->Init(bottom, width);
    return bottom;
}

bool KxSizeBandSet::Initialise()
{
    if (IsEmpty() || !m_owner)
        return false;
    const QRect client = m_owner->GetClientRect();
    const QRect window = m_owner->GetWindowRect();
    m_nInitialWidth = client.width();
    m_nInitialHeight = client.height();
    m_nMinWindowWidth = window.width();
    m_nMinWindowHeight = window.height();
    m_nBandsTop = InitBands(m_nInitialHeight, m_nInitialWidth);
    return true;
}

void KxSizeBandSet::ResizeBands(int clientWidth, int clientHeight)
{
    if (IsEmpty())
        return;
    m_nAvailWidth = clientWidth - m_nRightReserve;
    m_nAvailHeight = clientHeight - m_nBottomReserve;
    // The area above the first band keeps its height and is left out of the factor. With an
    // initial height of 300, bands from 100 and 400 now available, the factor is 300 / 200 = 1.5.
    const int initialSpan = m_nInitialHeight - m_nBandsTop;
    const double factorY =
        initialSpan != 0 ? double(m_nAvailHeight - m_nBandHeightReserve - m_nBandsTop) / initialSpan : 1.0;

    int extraHeight = m_nAvailHeight - m_nInitialHeight - m_nBandHeightReserve;
    int stretching = 0;
    for (const auto& band : m_bands)
    {
        if (band->GetKind() == KxSizeBand::Proportional)
            extraHeight -= int((factorY - 1) * band->GetHeight());
        stretching += band->GetKind() == KxSizeBand::Stretching ? 1 : 0;
    }
    // The share is known only after all bands have been seen, since a proportional band may follow
    // a stretching one. Of 100 extra pixels a proportional band of 60 takes 30 at factor 1.5,
    // which leaves 35 for each of two stretching bands.
    const int share = stretching > 0 ? extraHeight / stretching : extraHeight;

    int top = m_nBandsTop;
    for (const auto& band : m_bands)
    {
        const int height = band->GetKind() == KxSizeBand::Fixed          ? band->GetHeight()
                           : band->GetKind() == KxSizeBand::Proportional ? int(IntOfDouble(band->GetHeight() * factorY))
                                                                         : band->GetHeight() + share;
        band->Layout(top, m_nAvailWidth - m_nBandWidthReserve, height);
        top += height;
    }
    if (m_owner)
        m_owner->Invalidate(true);
}

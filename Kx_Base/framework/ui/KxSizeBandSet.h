#pragma once
// KxSizeBandSet: the resizing bands of one window (dialog or property page) and the geometry they share.
//
// The owner (KxDialog, KxPropertyPage) adds bands and their controls before its window is initialised;
// Initialise (from the owner's OnInitDialog) takes the initial sizes, reads the controls' rectangles
// and lays the bands out; ResizeBands lays them out again for a new client size (pixels).
//
// Derived windows that keep an area of their own set the reserves directly: the right and bottom
// reserves are cut off the client area before the bands share it, the band width reserve off the
// width handed to each band, the band height reserve off the height shared by the bands.
//
// A band index outside the list raises KxInvalidArgException (nothing is added or changed).

#include "framework/ui/KxSizeBand.h"

#include <QSize>
#include <memory>
#include <vector>

namespace kxw
{
class Wnd;
}

class KxSizeBandSet
{
public:
    explicit KxSizeBandSet(kxw::Wnd* owner);
    ~KxSizeBandSet();
    KxSizeBandSet(const KxSizeBandSet&) = delete;
    KxSizeBandSet& operator=(const KxSizeBandSet&) = delete;

    // ---- geometry of the owner (pixels; 0 until Initialise) ----------------------------------------
    int m_nInitialWidth = 0;     ///< client width at initialisation
    int m_nInitialHeight = 0;    ///< client height at initialisation
    int m_nAvailWidth = 0;       ///< client width minus right reserve at the last layout
    int m_nAvailHeight = 0;      ///< client height minus bottom reserve at the last layout
    int m_nMinWindowWidth = 0;   ///< window (frame) width at initialisation
    int m_nMinWindowHeight = 0;  ///< window (frame) height at initialisation
    int m_nRightReserve = 0;
    int m_nBottomReserve = 0;
    int m_nBandWidthReserve = 0;
    int m_nBandHeightReserve = 0;
    int m_nBandsTop = 0;         ///< top of the first band (set by Initialise)

    // ---- bands -------------------------------------------------------------------------------------
    /// Appends an empty band of kind 0, 1 or 2; its index from 0.
    int AddResizingBand(int kind);
    /// Appends an entry for control `id` with mode 0, 1 or 2 to `band`; the entry's index in the band.
    int AddResizingCtrl(int band, unsigned id, int mode);
    /// The first entry of `band` with `id` refers to `window` from now on.
    void SetResizingCtrl(int band, unsigned id, kxw::Wnd* window);
    /// Sets the band's shift (pixels).
    void SetBandShift(int band, int dx, int dy);
    /// Initialises the bands from the last to the first for a client of `height` × `width`; returns the
    /// top of the first band.
    int InitBands(int height, int width);
    /// Lays out all bands for a client area of clientWidth × clientHeight (pixels).
    void ResizeBands(int clientWidth, int clientHeight);
    /// Deletes all bands and their entries.
    void RemoveAllBands();

    /// The owner's initialisation: initial client and minimum window sizes, the bands' rectangles, the
    /// first layout. Nothing when there is no band. Returns whether bands were initialised.
    bool Initialise();

    bool IsEmpty() const { return m_bands.empty(); }
    int GetCount() const { return int(m_bands.size()); }
    KxSizeBand* GetBand(int band) const;
    /// The smallest window (frame) size the owner may take while it has bands; empty before Initialise.
    QSize GetMinWindowSize() const { return QSize(m_nMinWindowWidth, m_nMinWindowHeight); }
    /// Moves the stored rectangle of `ctrl` by (dx, dy) in every band.
    void OffsetCtrl(const kxw::Wnd* ctrl, int dx, int dy);

private:
    KxSizeBand& BandAt(int band, const char* operation) const;

    kxw::Wnd* m_owner = nullptr;
    std::vector<std::unique_ptr<KxSizeBand>> m_bands;
};

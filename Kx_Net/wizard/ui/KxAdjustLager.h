#pragma once
// KxAdjustLager: the datum page of the adjustment wizard. It shows the datum conditions the engine proposes from
// the network's control and observations (shifts, scale, rotations), lets the user change them where the network
// kind has them, and in a free network offers the partial minimum norm over the network's datum points. The
// proposal is made afresh whenever the page is initialised; nothing is kept in the settings. With the partial
// minimum norm, Next opens the datum point selection over the engine's datum points and waits: while it is open,
// Next only beeps and the view's point clicks go to it; when it ends (message 1045) the chosen points go to the
// engine and the wizard moves on by itself.

#include "adjust/KxNetDatum.h"
#include "wizard/ui/KxStepPage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxAdjustDialog;
class KxDatumSelDialog;

class KxAdjustLager : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28040,
        kEastShift = 28041,
        kNorthShift = 28042,
        kHeightShift = 28043,
        kScale = 28044,
        kTiltEast = 28045,
        kTiltNorth = 28046,
        kRotation = 28047,
        kPartial = 28048,
    };
    /// The check box of each datum parameter, in the order of the datum-condition record.
    static constexpr std::array<unsigned, KxNetDatumDefects::kParameters> kBoxes = {
        kEastShift, kNorthShift, kHeightShift, kScale, kRotation, kTiltEast, kTiltNorth};

    explicit KxAdjustLager(KxAdjustDialog& wizard);
    ~KxAdjustLager() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// The flags as the controls show them now.
    KxNetDatumDefects GetDatumFlags();
    /// A point click of the view: to the open datum point selection (its answer), else 0.
    int CatchPoint(std::int64_t index);
    /// The open datum point selection, or null.
    KxDatumSelDialog* Selection() const { return m_selection.get(); }
    /// Message 1045: the selection ended; its points go to the engine and the wizard moves on.
    long OnEndTaskDialog();

    KXW_DECLARE_MAP();

private:
    /// Opens the selection when the partial minimum norm is chosen in a free network; true when opened.
    bool OpenDatumSelection();
    void Proceed();

    KxAdjustDialog& m_wizard;
    std::array<int, KxNetDatumDefects::kParameters> m_flags{};
    int m_partial = 0;
    std::vector<std::int64_t> m_datumPoints;
    std::unique_ptr<KxDatumSelDialog> m_selection;
    /// An ended selection: deleted on the next opening or with the page, never inside its own message.
    std::unique_ptr<KxDatumSelDialog> m_ended;
};

#pragma once
// KxAdjustLager: the datum page of the adjustment wizard. It shows the datum conditions the engine proposes from
// the network's control and observations (shifts, scale, rotations), lets the user change them where the network
// kind has them, and in a free network offers the partial minimum norm over the network's datum points. The
// proposal is made afresh whenever the page is initialised; nothing is kept in the settings.

#include "adjust/KxNetDatum.h"
#include "wizard/ui/KxStepPage.h"

#include <array>

class KxAdjustDialog;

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

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// The flags as the controls show them now.
    KxNetDatumDefects GetDatumFlags();

private:
    KxAdjustDialog& m_wizard;
    std::array<int, KxNetDatumDefects::kParameters> m_flags{};
    int m_partial = 0;
};

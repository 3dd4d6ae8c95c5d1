#pragma once
// KxAdjust3Page1: the unknowns page of the spatial adjustment wizard - the seven additional unknown kinds
// (constant and scale of horizontal distances, scale of GNSS baselines, the three WGS rotations, scale of slope
// distances), each off, determined globally or in groups, kept in the section "NR:NETZ-Raum" and handed to the
// network on Next. A kind is offered only when the network has the observations it needs.

#include "wizard/ui/KxAdjustUnknownPair.h"
#include "wizard/ui/KxStepPage.h"

#include <vector>

class KxAdjustDialog;

class KxAdjust3Page1 : public KxStepPage
{
public:
    static constexpr unsigned kTemplate = 27953;

    explicit KxAdjust3Page1(KxAdjustDialog& wizard);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnUnknownCheck();

    KXW_DECLARE_MAP();

private:
    /// Whether the network has the observations the kind needs.
    bool IsAvailable(int kind) const;
    /// The start of a WGS rotation: with at least three height control records, the row's value, or checked when
    /// height control covers more than a third of the network points; otherwise off.
    void InitRotation(KxAdjustUnknownPair& pair) const;

    KxAdjustDialog& m_wizard;
    std::vector<KxAdjustUnknownPair> m_pairs;
};

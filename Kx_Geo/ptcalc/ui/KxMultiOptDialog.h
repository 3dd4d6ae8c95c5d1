#pragma once
// KxMultiOptDialog: how the point stack computes several ticked points (template 24230, caption "%d Punkte im
// Stapel"): one by one with the best next point ("&Mehrfache Einzelpunkte"), with traverses ("Mit &Polygonzug") or
// in a local system ("Mit lokalem &System"). The two last choices are enabled by their flags. Modal; UI thread only.

#include "framework/ui/KxDialog.h"

class KxMultiOptDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24230,
        kIndividually = 24231,
        kLocalSystem = 24232,
        kTraverses = 24233,
        kCaption = 24234,
    };
    /// The choices (radio group 24231).
    enum Choice : int
    {
        kChoiceIndividually = 0,
        kChoiceTraverses = 1,
        kChoiceLocalSystem = 2,
    };

    /// `count` ticked points; whether the local system and the traverses may be chosen.
    KxMultiOptDialog(int count, int localSystemAllowed, int traversesAllowed, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    int GetChoice() const { return m_nChoice; }

private:
    int m_nCount;
    int m_bLocalSystem;
    int m_bTraverses;
    int m_nChoice = kChoiceIndividually;
};

#pragma once
// KxKMLSaveDialog: "KML (Google Earth) speichern" (dialog 7480): the options of a KML export (KxKMLSaveDecision),
// kept in section "KMLSaveDialog" of the user's settings. The height labels and their decimals are enabled only
// while heights are carried, the icon address only while object types become styles. In batch use only the
// stored options are taken.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "kml/KxKMLSaveDecision.h"

class KxKMLSaveDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxKMLSaveDecision::kDialogId;
    enum : int
    {
        kFile = 7480,
        kElev = 7481,
        kGroupBy = 7482,
        kLabels = 7483,
        kStyles = 7484,
        kIconUrl = 7485,
        kLabelElev = 7486,
        kDecimalsLabel = 7487,
        kDecimals = 7488,
        kDecimalsSpin = 7489,
    };

    /// The dialog shows and edits `decision`, which must outlive it.
    explicit KxKMLSaveDialog(KxKMLSaveDecision& decision);

    /// The defaults, registered with their keys and loaded from the section; the up-down range when shown.
    void LoadParameters();
    /// Shows the dialog (batch use: takes the stored options unshown); false when it was not confirmed.
    static bool Decide(KxKMLSaveDecision& decision);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnStyles();
    void OnHeights();

    KxKMLSaveDecision& m_decision;
};

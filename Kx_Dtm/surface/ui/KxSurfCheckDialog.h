#pragma once
// KxSurfCheckDialog (template 18150), "Höhenkontrolle zum Deckenbuch": compares the heights of points (the selected
// ones, or all with a height) with the design height of the pavement book of the chosen alignment
// (KxSurface::Check), with the height shift and the lateral extension of KxSurfHeightsDialog, in the outermost
// lanes' crossfall or level; optionally the list "Surface.Check" and a new project "Deckenbuchkontrolle" with a copy
// of the alignment and one point per compared point whose height is the difference. Settings in section
// "SurfCheckDialog". UI thread only.

#include "surface/ui/KxSurfHeightsDialog.h"

class KxSurfCheckDialog : public KxSurfHeightsDialog
{
public:
    static constexpr unsigned kTemplateId = 18150;
    /// The name of the new project.
    static constexpr unsigned kProjectName = 18152;
    enum : int
    {
        kInCrossfall = 18152,
        kLevel = 18153,
        kSelected = 18154,
        kAllWithHeight = 18155,
        kNewProject = 18133,
    };

    KxSurfCheckDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent);
    ~KxSurfCheckDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    /// The new project of the control points with a copy of the alignment, its undo group open; null when none can
    /// be had.
    KxProject* MakeTarget(const KxAxis& axis);

    int m_kind = 0;
    int m_scope = 1;
    int m_bNewProject = 0;
};

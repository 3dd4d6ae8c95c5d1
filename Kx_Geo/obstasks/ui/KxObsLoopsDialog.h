#pragma once
// KxObsLoopsDialog: the modal dialog "Höhenschleifen" (template 21160) with the options of the height loop
// closures: which height differences form the loops (levelled ones, other ones), whether variance components are
// estimated, whether the loops are the project's closed polylines and whether polylines are made from the loops
// found; the normal-height reduction of the levelled ones takes its parameters from their own dialog
// (KxOrthoReduceDialog). The kinds are offered while variance components are estimated, and at least one must be chosen; loops
// from polylines and polylines from loops exclude each other. VAR and NEWLINES are kept in the section
// "ObsLoopsDialog" of the user's settings.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

class KxObsData;
class KxProject;

class KxObsLoopsDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21160,
        kLevelled = 21161,
        kOthers = 21163,
        kVariances = 21164,
        kClosedLines = 21165,
        kNewLines = 21166,
        kNormalHeights = 21172,
        kDetails = 21162,
        kReferenceSystem = 21151,
    };

    /// `polylines`: the project has polylines; `levelled` and `others`: the observations hold such height
    /// differences.
    KxObsLoopsDialog(bool polylines, bool levelled, bool others, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    /// The project and its observations (neither owned; may be null) for the normal-height parameters and the
    /// reference system; without them neither is offered. Before the dialog opens.
    void SetProject(KxProject* project, KxObsData* data) { m_pProject = project, m_pData = data; }
    /// "&Varianzkomponenten schätzen" switched: the two kinds follow it.
    void OnVariances();
    /// The levelled switch: the normal-height parameters and the reference system are offered while it is on.
    void OnLevelled();
    /// "&Details...": the normal-height parameters, once the stations' target names are sound; the normal-height
    /// reduction is on exactly when they were confirmed.
    void OnDetails();
    /// "&Koord.system...": the project's reference system and its reductions.
    void OnReferenceSystem();

    /// The levelled switch; `variances` and `normalHeights` receive VAR and the normal-height switch.
    bool GetLevelling(bool& variances, bool& normalHeights) const;
    bool GetOthers(bool& variances) const;
    bool GetClosedLines() const { return m_bClosedLines != 0; }
    bool GetNewLines() const { return m_bNewLines != 0; }
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    void ReadControls();
    void Enable(unsigned id, bool enable);

    KxProject* m_pProject = nullptr;
    KxObsData* m_pData = nullptr;
    bool m_bHasPolylines;
    bool m_bHasLevelled;
    bool m_bHasOthers;
    int m_bLevelled;
    int m_bNormalHeights = 0;
    int m_bOthers;
    int m_bVariances = 1;
    int m_bClosedLines = 0;
    int m_bNewLines = 0;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};

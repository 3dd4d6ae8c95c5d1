#pragma once
// KxProfEllingDialog: the Elling wizard, "Mengen aus Querprofilen nach Elling" (kind 0, volumes of closed lines)
// or "Oberflächen aus Querprofilen" (kind 1, surfaces of open lines), on the cross sections of one alignment over
// the open projects. Steps: the positions and stations with their zero profiles (KxProfEll1), the layout, bands,
// scale, width and height pages of the cross-section plans, the options (KxProfEll2) and the run (KxProfEll3),
// which draws one cross-section plan per station involved, computes (KxProfElling) and writes the lists, the
// position lists in the plans, the overview sheet "Ergebnis" and the REB 21.003 / 21.033 data file.
//
// The projects' undo groups are open from the start to the end: Cancel undoes every zero-profile edit (added,
// moved, removed), finishing after a run keeps them. A run that the user stops writes neither the overview sheet
// nor the data file (they must not show part of a run) and says so. Settings in "QprofPlanDialog", saved only when
// the wizard finishes after a run.
//
// UI thread only.

#include "profile_plans/KxEllPosition.h"
#include "profile_plans/ui/KxEllingRunFeedback.h"
#include "profile_plans/ui/KxProfEll1.h"
#include "profile_plans/ui/KxProfEll2.h"
#include "profile_plans/ui/KxProfEll3.h"
#include "profile_plans/ui/KxProfPage5.h"
#include "profile_plans/ui/KxProfPage8.h"
#include "profile_plans/ui/KxProfPlanWizard.h"

#include <memory>
#include <utility>
#include <vector>

class KxProfElling;
class KxUndoMemory;
struct KxTaskCall;

class KxProfEllingDialog : public KxProfPlanWizard
{
public:
    static constexpr unsigned kTitleText = 17900;
    static constexpr unsigned kRemoveSheetsText = 17906;
    static constexpr unsigned kOverviewPart = 17907;
    static constexpr unsigned kProgressText = 17941;
    static constexpr unsigned kWrittenText = 17954;
    static constexpr unsigned kAbortedText = 17955;
    static constexpr unsigned kVolumeTask = 34219;
    static constexpr unsigned kSurfaceTask = 34225;
    /// The answers of 17906.
    static constexpr int kSaveFirst = kSaveSheetsFirst;
    static constexpr int kRemove = kRemoveSheets;
    static constexpr int kKeep = kKeepSheets;

    KxProfEllingDialog(KxCoorBase* project, int kind, kxw::Wnd* parent);
    ~KxProfEllingDialog() override;

    /// The start from the project functions "RunEllingDialog" (kind 0) and "RunEllingSurfDialog" (kind 1).
    static KxTaskDialog* Run(KxTaskCall& call);

    int GetKind() const { return m_kind; }
    /// The computation, made with the wizard's kind on first use.
    KxProfElling* GetElling();
    KxProfEll1& PositionPage() { return m_ell1; }
    KxProfEll2& OptionsPage() { return m_ell2; }
    KxProfEll3& RunPage() { return m_ell3; }
    KxProfPage8& BandPage() { return m_page8; }
    KxProfPage5& WidthPage() { return m_page5; }
    /// The plans drawn by the last run, in drawing order (the drawing's).
    const std::vector<KxProfileSet*>& GetPlans() const { return m_plans; }

    /// Each position's used flag from the tick of its row; the number of used positions.
    int TakeUsedPositions();
    /// 1 when every used position is held by one project at each station to draw; 0 without computation.
    int CheckEpCodes();
    /// Tries the data file's name (the designation with ".13D" or ".7D"); false when it is refused.
    bool ChooseDataFile(const QString& designation, QString* path);
    /// The computation over the drawn plans with the options, the progress into first .. first + range; 0 without
    /// computation or reports.
    int ComputeElling(KxStepPage* page, double first, double range);
    /// True when the user stopped the last computation.
    bool WasCancelled() const;
    /// Tells that the run was stopped and what was not written.
    void TellAborted();
    /// The overview sheets "Ergebnis" of the used positions; their number.
    int DrawResultSheet();
    /// The REB data file of the run; 1 when written (the user is told its name).
    int WriteRebFile(const QString& path);
    /// The layout values and bands of the cross-section plans; 1.
    int GetEllingParams(double* values, tagPROFBAND** bands);

    /// Station i of the first position; the number of its stations.
    KxProfile* GetProfile(int i) override;
    int GetProfileCount() override;
    int GetSelectedProfiles(std::vector<KxProject*>* projects) override;
    int GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO* tsType, tag_OBJINFO* zeroType,
                      tag_OBJINFO* waterType) override;
    void InvalidateLayout() override;
    int CreatePlan(KxStepPage* progress, double firstPercent, double range) override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    /// Opens an undo group in every open project's undo memory.
    void OpenUndoGroups();
    /// Closes the groups; with undo, those that recorded changes are undone.
    void CloseUndoGroups(bool undo);
    void RegisterSettings();
    /// The position lists of a pass into the plans of their stations.
    void DrawPositionLists(const KxEllPosition::Entries& entries);

    int m_kind;
    KxEllingRunFeedback m_runFeedback;
    std::unique_ptr<KxProfElling> m_elling;
    /// The plans drawn for the run.
    std::vector<KxProfileSet*> m_plans;
    std::vector<std::pair<KxProject*, KxUndoMemory*>> m_undoGroups;
    KxProfEll1 m_ell1;
    KxProfPage8 m_page8;
    KxProfPage5 m_page5;
    KxProfEll2 m_ell2;
    KxProfEll3 m_ell3;
};

#pragma once
// KxAddDtmDialog (dialog 16510), "DGM hinzufügen": the modeless task that adds the terrain model of another open
// project ("Hinzufügen von", model 2) to the project's model (model 1). Per model "&Außengrenze berücksichtigen"
// (enabled for a model with an outer border; off: its envelope) and the distance of its parallel; the new border
// through the parallels' crossings ("Schnitt mit &Parallele (m)") or the standard border ("&Standard-Außengrenze").
// Every change re-evaluates the merge state (KxDtmMergeState), shown as "Hinzufügen nicht möglich (siehe Hilfe)" or
// "Hinzufügen des DGMs möglich", and the preview: both outlines, the area model 2 adds, the parallels and the
// proposed border. "OK" reports the state or merges (KxDtmMerge) and ends the task; the distances are kept in
// section "AddDtmDialog" (Paral1, Paral2) after a merge only.

#include "api/KxProject.h"
#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxWideComboBox.h"
#include "tasks/KxDtmMergeState.h"

#include <QString>

#include <vector>

class KxDtmFacade;

class KxAddDtmDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16510;
    static constexpr int kModel2 = 16394;
    static constexpr int kBorder1 = 16395;
    static constexpr int kBorder2 = 16396;
    static constexpr int kParallel1 = 16511;
    static constexpr int kParallel2 = 16512;
    static constexpr int kStandardBorder = 16513;
    static constexpr int kParallelMode = 16514;
    static constexpr int kStatus = 16515;

    /// The task for model 1 against the models of the other open projects (the program's unless given).
    KxAddDtmDialog(kxw::Wnd* parent, KxDtmFacade& dtm,
                   std::vector<KxProject*> projects = KxProject::GetOpenProjects());

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// Reads the controls, evaluates the merge state and shows it (status text, enabled controls).
    void UpdateMergeState();
    int GetMergeState() const { return m_evaluation.GetState(); }
    const KxDtmMergeState& Evaluation() const { return m_evaluation; }

private:
    /// A control changed: the preview is redrawn and the state evaluated anew.
    void OnChanged();
    /// The model 2 of the current entry of "Hinzufügen von", or null.
    KxDtmFacade* Model2() const;
    void ShowState();

    KxDtmFacade& m_dtm;
    std::vector<KxProject*> m_projects;
    KxWideComboBox m_model2Box;
    int m_considerBorder1 = 1;
    int m_considerBorder2 = 1;
    QString m_parallel1 = QStringLiteral("0.0");
    QString m_parallel2 = QStringLiteral("0.0");
    int m_borderMode = 0;
    KxDtmMergeState m_evaluation;
    /// Off while the dialog fills its own controls: their change notifications are ignored then.
    bool m_initialised = false;

    KXW_DECLARE_MAP();
};

#pragma once
// KxNewDtmDialog (dialog 16200), "Neues DGM aufbauen": the task in which the user builds a new terrain model of the
// project from its points (KxDtm::BuildNew). Stage 1 chooses the points (all 3D points or the selected ones), the
// distance below which points count as lying in one place ("&Eliminierung vorschlagen falls näher als (m)", HZTOL)
// and the triangulation method (METHOD). When points lie that close, stage 2 lists their groups in place of the
// choice, the first point of each group checked, and the next "OK" drops the unchecked points. The build runs as
// the dialog's process ("Ab&brechen" asks whether to stop). Settings in section "NewDtmDialog", written only after
// a build. The computation is KxDtmNewModel: the current model stays as it is until the build replaces it.

#include "api/ui/KxTaskDialog.h"

#include <cstdint>
#include <memory>

class KxCoorBase;
class KxDtmFacade;
class KxDtmNewModel;
class KxListCtrl;

class KxNewDtmDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16200;
    static constexpr int kAllPoints = 16201;
    static constexpr int kSelectedPoints = 16202;
    /// The group box of the point choice, replaced by the group list in stage 2.
    static constexpr int kChoiceBox = 16203;
    static constexpr int kToleranceLabel = 16204;
    static constexpr int kTolerance = 16205;
    static constexpr int kHint = 16206;
    static constexpr int kMethodLabel = 16207;
    static constexpr int kMethod = 16208;
    static constexpr int kProgress = 16209;

    /// "&Selektierte Punkte (%Id)".
    static constexpr unsigned kSelectedText = 16202;
    /// The column titles of the group list.
    static constexpr unsigned kGroupTitles = 16203;
    /// "Ab&brechen", the OK button while the model is built.
    static constexpr unsigned kStopText = 16204;
    /// Points closer than 1 mm cannot be triangulated (with the millimetres).
    static constexpr unsigned kTooClose = 16205;
    /// The question whether a tolerance above 10 m is meant (with the tolerance).
    static constexpr unsigned kDaringTolerance = 16206;
    /// The three methods, "|"-separated.
    static constexpr unsigned kMethodNames = 16207;

    /// base: the project the task runs on (null in a model of its own); dtm: the model it builds (borrowed).
    KxNewDtmDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);
    ~KxNewDtmDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    /// Shows the percentage on the progress bar, then lets the base test for a stop.
    int ShowProcess(double percent) override;
    using KxTaskDialog::ShowProcess;

    /// 1 while the points are chosen, 2 once they are (the group list exists only then).
    int GetStage() const { return m_stage; }
    /// The group list of stage 2; null before.
    KxListCtrl* GetGroupList() const { return m_groupList.get(); }
    /// A click in the group list makes the row's point the project's active point.
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

private:
    /// Stage 1: checks the tolerance, chooses the points and looks for near points.
    void ChoosePoints();
    /// The tolerance (m) as the user typed it, its sign ignored; false after a refusal.
    bool ReadTolerance(double* tolerance);
    /// Lists the groups in place of the point choice.
    void ShowGroups();
    /// Stage 2: drops the unchecked points; refuses points still closer than 1 mm.
    void KeepChecked();
    /// Builds the model as the dialog's process and ends the task.
    void BuildModel();
    /// The number of selected points of the project.
    std::int64_t CountSelected() const;

    KxDtmFacade& m_dtm;
    std::unique_ptr<KxDtmNewModel> m_model;
    std::unique_ptr<KxListCtrl> m_groupList;
    int m_pointChoice = 0;
    QString m_toleranceText;
    int m_method = 1;
    int m_stage = 1;

    KXW_DECLARE_MAP();
};

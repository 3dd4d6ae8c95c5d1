#pragma once
// KxProfOverviewDialog (template 18360), "Profilübersicht": the task that draws, on a new sheet of the drawing
// document, in which of the open projects cross sections of one alignment name exist and at which stations. The
// box 18361 holds the alignment names of the project's cross sections (a pick of an alignment in the view chooses
// it too); the list in place of 18362 the open projects with cross sections of that name (checked: drawn); the
// edits 18363 and 18364 the station range and 18365 the scale, proposed after each choice (KxProfOverview). OK
// ends the task and draws the chart. No settings of its own.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <QString>

#include <memory>
#include <vector>

class KxListCtrl;

class KxProfOverviewDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 18360;
    static constexpr int kAxisBox = 18361;
    static constexpr int kProjects = 18362;
    static constexpr int kFrom = 18363;
    static constexpr int kTo = 18364;
    static constexpr int kScale = 18365;
    /// The kind of pick the task wants: alignments.
    static constexpr unsigned kWantedAxes = 4;

    /// The task on the project (the window is made at once).
    KxProfOverviewDialog(KxCoorBase* base, kxw::Wnd* parent);
    ~KxProfOverviewDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// A left press picks the nearest alignment within the tolerance when its name is in the box; 1 then.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchAxis(std::int64_t index) override;

    /// The projects checked when OK was pressed (their places among the open projects) and the chosen name.
    const std::vector<unsigned>& ChosenProjects() const { return m_chosen; }
    const QString& AxisName() const { return m_axisName; }

    KXW_DECLARE_MAP();

private:
    void OnAxisChosen();
    /// Chooses the entry of the name (when the box holds it); true then.
    bool ChooseName(const QString& name);
    void FillLists();
    /// Makes the alignment of the chosen entry the project's active item, or clears the activation without one.
    void ActivateChosenAxis();
    void DrawChart();

    std::unique_ptr<KxListCtrl> m_pList;
    KxDialogFeedback m_feedback{this};
    QString m_from;
    QString m_to;
    QString m_scale;
    std::vector<unsigned> m_chosen;
    QString m_axisName;
};

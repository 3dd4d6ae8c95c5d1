#pragma once
// KxMoveHorizonDialog (template 17390), "Profillinien organisieren": the task that lists the horizons and Elling
// positions of the project's cross sections with their point counts, for one alignment or for all, and moves the
// checked lines with "&Verschiebe" into the bin (they are removed), into a new project or into another open project
// (KxProfLineMove). The dialog stays open after each move and shows the lines that remain; closing it ends the
// task. Choosing an alignment in the filter, or picking one in the view, makes it the project's active alignment.
//
// Settings: section "RemoveHorizonDialog" with WIDTH, HEIGHT and FACTOR, saved when the dialog is closed.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <memory>
#include <vector>

class KxListCtrl;
class KxProfilesFacade;
class KxProject;

class KxMoveHorizonDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 17390;
    static constexpr int kSource = 17392;
    static constexpr int kAxisBox = 17381;
    static constexpr int kLines = 17360;
    static constexpr int kTargetBox = 17390;
    /// The picks the task wants: alignments.
    static constexpr unsigned kWanted = 4;

    KxMoveHorizonDialog(KxCoorBase* base, kxw::Wnd* parent);
    ~KxMoveHorizonDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The alignment filter: empty for all alignments.
    const QString& Filter() const { return m_filter; }

    KXW_DECLARE_MAP();

private:
    void OnAxisSelected();
    /// Clears the project's activation and activates the alignment of the filter's name, if the project holds one.
    void ActivateFilterAxis();
    void UpdateOK();
    void FillList();
    void FillAxes();
    void FillTargets();
    bool SelectAxisName(const QString& name);
    /// The chosen target: null for the bin; false when the move is to end (no new project made).
    bool ChooseTarget(KxProject*& target);
    KxProfilesFacade* Profiles() const;

    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<KxProject*> m_targets;
    QString m_filter;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 1.0;
};

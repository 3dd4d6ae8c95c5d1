#pragma once
// KxSelLinePointsDialog: "Auswahl von Linienpunkten", the modeless task that selects ("&Auswahl") or deselects
// ("A&bwahl") the vertex points of the ticked polylines, all of them or without the first and the last vertex
// (WITHALL). It ends when a line is ticked, even when every point already had the state asked; without a ticked
// line it says that nothing was done and stays open. Settings in "SelLinePointsDialog" (WITHALL, WIDTH, HEIGHT,
// FACTOR), also saved on Cancel.

#include "ptselect/ui/KxLineTicksDialog.h"

class KxSelLinePointsDialog : public KxLineTicksDialog
{
public:
    static constexpr unsigned kTemplateId = 11060;

    /// Creates the window at once over the view (modeless).
    KxSelLinePointsDialog(KxCoorBase* project, kxw::Wnd* view);

    void OnOK() override;
    void OnCancel() override;

protected:
    void OnDeselect() override;

private:
    void Apply(int select);
};

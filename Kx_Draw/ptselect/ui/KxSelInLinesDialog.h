#pragma once
// KxSelInLinesDialog: "Auswahl in Linienumringen", the modeless task that selects ("&Auswahl") or deselects
// ("A&bwahl") the visible points inside the ticked polylines taken as closed rings (a point within 0.001 m of a
// ring counts as inside). Without a ticked line message 11078; when nothing was taken "nothing done" and the
// dialog stays open. Settings in "SelInLinesDialog" (WIDTH, HEIGHT, COLWIDTHS), also saved on Cancel.

#include "ptselect/ui/KxLineTicksDialog.h"

class KxSelInLinesDialog : public KxLineTicksDialog
{
public:
    static constexpr unsigned kTemplateId = 11050;

    /// Creates the window at once over the view (modeless).
    KxSelInLinesDialog(KxCoorBase* project, kxw::Wnd* view);

    void OnOK() override;
    void OnCancel() override;

protected:
    void OnDeselect() override;

private:
    void Apply(int select);
};

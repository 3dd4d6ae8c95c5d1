#pragma once
// KxCastLinePointsDialog: "Objektart auf Linienpunkte übertragen", the modeless task that gives the vertex points
// of each ticked polyline (all, or without the first and the last vertex: WITHALL) the line's object type, their
// attributes kept, as one undo step; a point on several ticked lines ends with the type of the last of them. OK
// ends the task even without a ticked line. Settings in "CastLinePointsDialog" (WITHALL, WIDTH, HEIGHT, FACTOR),
// saved on OK only.

#include "ptselect/ui/KxLineTicksDialog.h"

class KxCastLinePointsDialog : public KxLineTicksDialog
{
public:
    static constexpr unsigned kTemplateId = 11062;

    /// Creates the window at once over the view (modeless).
    KxCastLinePointsDialog(KxCoorBase* project, kxw::Wnd* view);

    void OnOK() override;
};

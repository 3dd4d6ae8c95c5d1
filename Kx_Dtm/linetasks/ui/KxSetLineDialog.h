#pragma once
// KxSetLineDialog (hidden template 16310): the click task "Linie > Von A nach B" that forces an edge between two
// clicked model points into the terrain model and repeats until ESC. A clicked project point that is no model point
// stands for the model point nearest to it within 1 m. The prompt ("Startpunkt anklicken / Ende = ESC", then
// "Endpunkt anklicken") is the task's result text; the whole run is one undo step.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "linetasks/KxDtmRunUndoGroup.h"

#include <cstdint>

class KxDtmFacade;

class KxSetLineDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16310;
    static constexpr unsigned kStartPrompt = 16313;
    static constexpr unsigned kEndPrompt = 16314;
    /// The reach (m) from a project point to the model point it stands for.
    static constexpr double kModelPointReach = 1.0;

    /// The task on the model of the project (base: the project as the host knows it, may be null).
    KxSetLineDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    bool OnInitDialog() override;
    int IsHidden() override { return 1; }
    /// The clicked project point: the start point, or the end of the edge to force. 1 when the click was used.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

    /// The chosen start point (1-based model point number), 0 while none is chosen.
    std::int64_t StartPoint() const { return m_start; }

protected:
    void PostNcDestroy() override;

private:
    /// The 1-based model point number the project point stands for; 0 when none.
    std::int64_t ModelPointOf(std::int64_t index);
    void ForceEdge(std::int64_t end);
    void SetPrompt(unsigned id);

    KxDtmFacade& m_dtm;
    KxDialogFeedback m_feedback{this};
    std::int64_t m_start = 0;
    KxDtmRunUndoGroup m_group;
};

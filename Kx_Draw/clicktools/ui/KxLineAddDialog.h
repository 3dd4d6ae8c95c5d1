#pragma once
// KxLineAddDialog: the hidden tool "Erweitern" of the project view (command 34030): every polyline the user clicks
// is joined to the current one (the active polyline at the start), whatever the distance of their ends, as one undo
// step of the project; the joined polyline is the current one for the next click. A click on the current polyline
// itself does nothing. Runs until a right click, ESC or the command again. UI thread only.

#include "clicktools/ui/KxArrayDialog.h"

class KxCoorLine;

class KxLineAddDialog : public KxArrayDialog
{
public:
    KxLineAddDialog(kxw::Wnd* owner, KxCoorBase* project, KxCoorLine* active);

    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchLine(std::int64_t index) override;

    const KxCoorLine* GetCurrent() const { return m_pCurrent; }

private:
    /// Joins the polyline to the current one; 1 when joined.
    int Join(KxCoorLine* clicked);

    KxCoorLine* m_pCurrent = nullptr;
};

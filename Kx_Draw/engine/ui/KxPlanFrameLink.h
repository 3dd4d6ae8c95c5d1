#pragma once
// KxPlanFrameLink: what the views of the plan window (plan view, sheet list, overview) need of the window that
// holds them - being made its active view and having its layer box filled again. The plan window implements it;
// the views find it up their widget chain (Of), so that they include nothing of the window.
//
// UI thread only.

class QWidget;

namespace kxw
{
class Wnd;
} // namespace kxw

class KxPlanFrameLink
{
public:
    virtual ~KxPlanFrameLink() = default;
    /// The window itself.
    virtual kxw::Wnd* GetFrameWnd() = 0;
    /// Makes the view (one of the window's panes) the active one with the keyboard focus.
    virtual void SetActiveView(kxw::Wnd* view) = 0;
    /// Below 0 a refill of the layer bar; otherwise a forced refill, the selection of that item and a refresh of
    /// the plan view's layers.
    virtual void UpdateLayerBox(int index) = 0;
    /// Shows the window as asked (kxm::SW_*) and makes it the active one.
    virtual void ActivateFrame(int cmdShow) = 0;

    /// The nearest plan window up the widget chain above `widget` (the views sit in splitters of the window's
    /// inner widget); null when there is none.
    static KxPlanFrameLink* Of(const QWidget* widget);
};

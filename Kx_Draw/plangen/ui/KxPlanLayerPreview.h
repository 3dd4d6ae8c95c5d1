#pragma once
// KxPlanLayerPreview: the layer preview field of the plan option dialogs. The preview is painted on the field's own
// face, above the group box that holds it, and a press into it reaches the dialog as a press at that place of the
// dialog, where the dialog's own press handler lets the user pick the layer.

#include <QRect>
#include <functional>
#include <memory>

class KxPaintClickFilter;
class QPainter;
namespace kxw
{
class Wnd;
}

class KxPlanLayerPreview
{
public:
    using Paint = std::function<void(QPainter&, const QRect&)>;
    /// Paints the dialog's field `id` with `paint` and hands its presses to the dialog; null when the dialog has no
    /// such field. The dialog keeps the answer as long as it lives.
    static std::unique_ptr<KxPaintClickFilter> Watch(kxw::Wnd& dialog, int id, Paint paint);
};

#pragma once
// KxEditFixToolBar: the tool bar of the control-point editor in place of its hidden "Bar" control: two buttons that
// set the typed standard error for the ticked points and for the (blue) selected points. Their pictures are drawn in
// code as bitmaps 27880, 27881 and 27882 for 16, 24 and 32 pixels; a click reaches the editor as its command.
//
// UI thread only.

#include "framework/ui/KxToolBarCtrl.h"

#include <QImage>
#include <QString>

namespace kxw
{
class ResourceRegistry;
class Wnd;
} // namespace kxw

class KxEditFixToolBar
{
public:
    static constexpr unsigned kBitmap = 27880;

    /// The strip of the two pictures of width x height pixels on white: a tick, a selected row.
    static QImage Strip(int width, int height);
    /// Registers the three sizes of the strip.
    static void Register(kxw::ResourceRegistry& r, const QString& module);

    /// Makes the bar with the commands `ticked` and `selected` (their strings are the tool tips) in the rectangle
    /// of control `place` of the dialog, at least 24 pixels wide, and hides that control. False when it cannot.
    bool Create(kxw::Wnd& dialog, unsigned place, unsigned ticked, unsigned selected);
    void Enable(unsigned command, bool enable);
    KxToolBarCtrl& Bar() { return m_bar; }

private:
    KxToolBarCtrl m_bar;
};

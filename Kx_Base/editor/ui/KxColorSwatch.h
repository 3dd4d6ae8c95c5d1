#pragma once
// KxColorSwatch: the face of a dialog's colour button: filled with its colour (0x00BBGGRR), or, while the button
// is disabled, a blue diagonal cross hatch on white. UI thread only.

#include <QString>

namespace kxw
{
class Wnd;
}

class KxColorSwatch
{
public:
    /// Shows the colour on the button (a push button of the dialog); the tip, when given, as its tool tip.
    static void Show(kxw::Wnd* button, unsigned colour, const QString& tip = QString());
};

#pragma once
// KxToolBarCtrl: the plain tool-bar control that dialogs place among their controls.
//
// The images, lists and sizes are those of KxToolBar; Create and CreateEx take the styles unchanged.
// With visual themes on, the control's background takes the colour of the dialog (in tab mode) or
// property page it sits on, so that it does not stand out as a grey band.
//
// UI thread only.

#include "framework/ui/KxToolBar.h"

#include <QColor>

class KxToolBarCtrl : public KxToolBar
{
public:
    KxToolBarCtrl();
    ~KxToolBarCtrl() override;

    bool Create(kxw::Wnd* parent, std::uint32_t style, int id);
    bool CreateEx(kxw::Wnd* parent, std::uint32_t ctrlStyle, std::uint32_t style, int id);

    /// The background colour on this parent: with themes on, a KxDialog in tab mode or a KxPropertyPage
    /// gives its background colour (the window colour for index -1); otherwise none (invalid).
    static QColor BackgroundOf(const kxw::Wnd* parent);
    /// Applies the parent's background colour (or the default background).
    void UpdateBackground();
};

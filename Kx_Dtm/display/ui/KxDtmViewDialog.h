#pragma once
// KxDtmViewDialog: what the terrain model's view dialogs share - their colour fields (a frame and a button per
// colour) and OK, which takes the controls' values, lets the dialog set what it stores, stores its section and
// ends the dialog.

#include "display/ui/KxDtmColorFields.h"
#include "framework/ui/KxDialog.h"

class KxDtmViewDialog : public KxDialog
{
public:
    KxDtmViewDialog(unsigned templateId, kxw::Wnd* parent);

    void OnOK() override;
    /// A colour button: the colour dialog for its colour.
    void OnColor(unsigned id);

protected:
    /// After the controls' values were taken on OK: sets the stored values; false keeps the dialog open.
    virtual bool BeforeStore() { return true; }
    /// Paints the colour fields from now on (at the end of OnInitDialog).
    void ShowColors();

    KxDtmColorFields m_colors;
};

#pragma once
// KxAdjustControls: showing, hiding and enabling groups of controls of an adjustment wizard page by id, and the
// page's message box in the wizard's module.

#include <QString>
#include <initializer_list>

class KxAdjustDialog;

namespace kxw
{
class Dialog;
}

class KxAdjustControls
{
public:
    static void Show(kxw::Dialog& page, std::initializer_list<unsigned> ids, bool show);
    static void Enable(kxw::Dialog& page, std::initializer_list<unsigned> ids, bool enable);
    /// The page's message (module "AdjDlg", the page's help id, picture 1085) with the focus on control id first
    /// (0: none).
    static void Refuse(KxAdjustDialog& wizard, kxw::Dialog& page, unsigned id, const QString& text,
                       unsigned picture = 1085);
};

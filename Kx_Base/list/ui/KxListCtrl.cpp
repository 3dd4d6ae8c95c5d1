// KxListCtrl: creation over a dialog placeholder and the window messages of the list control.

#include "list/ui/KxListCtrl.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxDialog.h"
#include "platform/KxMessages.h"

namespace
{
std::uint32_t ListStyle(int scroll)
{
    namespace ws = kxw::ws;
    // A scroll value of 0 adds LVS_NOSCROLL to the same base style instead of removing VScroll.
    const std::uint32_t style = ws::Child | ws::Visible | ws::Border | ws::VScroll | ws::Group | ws::TabStop |
                                kxw::LVS_REPORT | kxw::LVS_SHOWSELALWAYS | kxw::LVS_OWNERDRAWFIXED;
    return scroll ? style : style | kxw::LVS_NOSCROLL;
}

/// Creates ctrl on the placeholder of a parent that is not a dialog: same rectangle, id and Z order.
bool ReplacePlaceholder(kxw::Ctrl& ctrl, kxw::Wnd* placeholder, kxw::Wnd* parent, unsigned id, std::uint32_t style)
{
    const QRect rect = parent->ScreenToClient(placeholder->GetWindowRect());
    // The new control is made while the placeholder still exists, so a failure leaves the parent
    // as it was.
    if (!ctrl.CreateCtrl(style, rect, parent, int(id)))
        return false;
    // The placeholder serves as the mark for the Z order, so it may be destroyed only after this
    // call.
    ctrl.GetWidget()->stackUnder(placeholder->GetWidget());
    placeholder->DestroyWindow();
    return true;
}
} // namespace

KxListCtrl::KxListCtrl()
{
    m_pList = this;
    m_pApp = KxWinApp::GetApp();
}

KxListCtrl::~KxListCtrl()
{
    if (Tracing())
        m_pApp->Trace(QStringLiteral("KxListCtrl.Destructor"));
}

int KxListCtrl::Create(unsigned id, kxw::Wnd* parent, kxw::Wnd* dataWnd, int scroll)
{
    m_pList = this;
    m_pOwner = parent;
    kxw::Wnd* placeholder = parent ? parent->GetDlgItem(int(id)) : nullptr;
    // Covers a null parent, an unknown id and a control without a widget; nothing has been
    // replaced at this point.
    if (!placeholder || !placeholder->GetWidget())
        return 0;
    const std::uint32_t style = ListStyle(scroll);
    // A dialog swaps the control through its own ReplaceControl; any other parent, for which the
    // cast gives null, takes the helper above.
    auto* dialog = dynamic_cast<kxw::Dialog*>(parent);
    const bool created = dialog ? dialog->ReplaceControl(int(id), this, style)
                                : ReplacePlaceholder(*this, placeholder, parent, id, style);
    if (!created)
        return 0;
    QRect rect;
    // Runs only once the window exists, and gets an empty rectangle because the placeholder
    // already fixed the position.
    Init(rect, parent, dataWnd);
    return 1;
}

int KxListCtrl::OnCreate()
{
    if (Tracing())
        m_pApp->Trace(QStringLiteral("KxListCtrl::OnCreate"));
    return KxListCore::OnCreate();
}

void KxListCtrl::OnDestroy()
{
    OnListDestroy();
    KxListCore::OnDestroy();
}

KXW_MAP(KxListCtrl, KxListCore).on(kxm::WM_SIZE, &KxListCtrl::OnSizeMessage);

// KxListView: creation style, initialisation as its own owner, activation and the size messages.

#include "list/ui/KxListView.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"

namespace
{
constexpr std::uint32_t LVS_SMALLICON = 0x0002;
}

KxListView::KxListView()
{
    m_pApp = KxWinApp::GetApp();
    m_pList = this;
    m_bAutoCB = 0; // a click on a row does not toggle its check box in views
}

KxListView::~KxListView()
{
    if (Tracing())
        m_pApp->Trace(QStringLiteral("ListView.Destructor"));
    m_pList = nullptr;
}

bool KxListView::PreCreateWindow(std::uint32_t& style)
{
    style &= ~LVS_SMALLICON;
    style |= kxw::ws::VScroll | kxw::LVS_REPORT | kxw::LVS_SHOWSELALWAYS | kxw::LVS_OWNERDRAWFIXED;
    return true;
}

int KxListView::OnCreate()
{
    if (Tracing())
        m_pApp->Trace(QStringLiteral("KxListView::OnCreate"));
    return KxListCore::OnCreate();
}

int KxListView::InitView(kxw::Wnd* dataWnd)
{
    m_pOwner = this;
    m_pList = this;
    QRect rect = GetWindowRect();
    Init(rect, this, dataWnd);
    return 1;
}

void KxListView::OnActivateView(bool activate)
{
    if (activate)
        OnSetFocus();
    else
        OnKillFocus();
}

KXW_MAP(KxListView, KxListCore).on(kxm::WM_SIZE, &KxListView::OnSizeMessage);

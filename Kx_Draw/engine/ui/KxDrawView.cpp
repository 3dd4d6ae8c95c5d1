// KxDrawView: life, pairing with the overview, refresh hints and the paint of the drawing views.

#include "engine/ui/KxDrawView.h"

KxDrawView::KxDrawView() = default;

KxDrawView::~KxDrawView() = default;

KxDrawDoc* KxDrawView::GetDocument() const
{
    return nullptr;
}

kxw::Wnd* KxDrawView::GetParentFrame() const
{
    return GetParent();
}

void KxDrawView::OnPrepareDC(kxw::DC* dc, KxPrintInfo* info)
{
    KxDrawCore::OnPrepareDC(dc, info);
}

void KxDrawView::OnInitialUpdate()
{
    InitView();
}

void KxDrawView::OnActivateView(int, KxDrawView*, KxDrawView*) {}

void KxDrawView::OnUpdate(KxDocView*, long hint, void* hintObject)
{
    RefreshView(hint, hintObject ? 1 : 0, nullptr);
}

bool KxDrawView::OnPreparePrinting(KxPrintInfo*)
{
    return false;
}

void KxDrawView::OnBeginPrinting(kxw::DC* dc, KxPrintInfo* info)
{
    KxDrawCore::OnBeginPrinting(dc, info);
}

void KxDrawView::OnEndPrinting(kxw::DC* dc, KxPrintInfo* info)
{
    KxDrawCore::OnEndPrinting(dc, info);
}

void KxDrawView::RefreshView(std::intptr_t hint, int all, const KxRect* rect)
{
    KxDrawCore::RefreshView(hint, all, rect);
}

int KxDrawView::NewSymbol(tagDRAWDESC* templ, double x, double y, int given)
{
    return KxDrawCore::NewSymbol(templ, x, y, given);
}

int KxDrawView::NewPolyline(tagDRAWDESC* templ, double x, double y, int given)
{
    return KxDrawCore::NewPolyline(templ, x, y, given);
}

int KxDrawView::NewArea(tagDRAWDESC* templ, double x, double y, int given)
{
    return KxDrawCore::NewArea(templ, x, y, given);
}

void KxDrawView::ChangeProperties()
{
    KxDrawCore::ChangeProperties();
}

void KxDrawView::OnPaint() {}

void KxDrawView::OnFilePrintPreview() {}

void KxDrawView::CheckOnlySheet(int) {}

KxDrawData* KxDrawView::GetDrawData()
{
    return m_pDrawData;
}

QString KxDrawView::GetStatusText()
{
    return QString();
}

int KxDrawView::IsMirroredProfile(int)
{
    return 0;
}

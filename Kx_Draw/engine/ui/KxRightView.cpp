// KxRightView: life, the window, the sheet and the peephole focus of the plan view.

#include "engine/ui/KxRightView.h"

#include <QRegion>

KxRightView::KxRightView() = default;

KxRightView::~KxRightView() = default;

KXW_MAP(KxRightView, kxw::Wnd);

bool KxRightView::CreateView(kxw::Wnd*, int)
{
    return false;
}

void KxRightView::OnDraw(kxw::DC*) {}

int KxRightView::Draw(kxw::DC*, KxPeephole*, const KxRect*, int, const KxRect*)
{
    return 1;
}

std::unique_ptr<QRegion> KxRightView::SetPeepholeClip(KxPeephole*, kxw::DC*)
{
    return nullptr;
}

void KxRightView::RestorePeepholeClip(kxw::DC*, std::unique_ptr<QRegion>) {}

void KxRightView::DrawSheetBoundary(kxw::DC*) {}

int KxRightView::FocusPeepholeAt(const QPoint&, int)
{
    return 0;
}

void KxRightView::SetSheet(KxDrawSheet* sheet)
{
    KxDrawCore::SetSheet(sheet);
}

void KxRightView::RefreshLayers(int) {}

KxPeephole* KxRightView::GetPeephole(int)
{
    return nullptr;
}

void KxRightView::GetFrameTransform(FrameTransform*) const {}

void KxRightView::CopyViewToClipboard() {}

void KxRightView::OnKeyDown(unsigned key, unsigned repeat, unsigned flags)
{
    KxDrawCore::OnKeyDown(key, repeat, flags);
}

void KxRightView::OnChar(unsigned, unsigned, unsigned) {}

void KxRightView::OnLButtonDown(unsigned flags, const QPoint& point)
{
    KxDrawCore::OnLButtonDown(flags, point);
}

void KxRightView::OnRButtonDown(unsigned, const QPoint&) {}

void KxRightView::OnHScroll(int code, int position)
{
    KxDrawCore::OnHScroll(code, position);
}

void KxRightView::OnVScroll(int code, int position)
{
    KxDrawCore::OnVScroll(code, position);
}

std::intptr_t KxRightView::OnTaskRedraw(int, const KxRect*)
{
    return 0;
}

std::intptr_t KxRightView::OnElementsRedraw(int, const KxRect*)
{
    return 0;
}

void KxRightView::UpdatePartnerFocus(int) {}

void KxRightView::BeginMouseDrag(unsigned flags, const QPoint& client)
{
    KxDrawCore::BeginMouseDrag(flags, client);
}

void KxRightView::OnEditActiveElement() {}

void KxRightView::OnEditProperties() {}

void KxRightView::OnEditDelete()
{
    KxDrawCore::OnEditDelete();
}

void KxRightView::OnPrevSheet() {}

void KxRightView::OnNextSheet() {}

void KxRightView::OnNextPeephole() {}

void KxRightView::OnFixPeephole() {}

void KxRightView::OnRemovePeephole() {}

void KxRightView::OnEditPeephole() {}

void KxRightView::EditPeephole() {}

int KxRightView::CanNewPeephole(int)
{
    return 0;
}

void KxRightView::OnUpdateActiveElement(kxw::CmdUI*) {}

void KxRightView::OnUpdatePeepholeEdit(kxw::CmdUI*) {}

void KxRightView::OnUpdateFixPeephole(kxw::CmdUI*) {}

void KxRightView::OnUpdatePeepholeExists(kxw::CmdUI*) {}

void KxRightView::OnUpdateNewPeephole(kxw::CmdUI*) {}

void KxRightView::OnUpdateSheetCuts(kxw::CmdUI*) {}

void KxRightView::OnUpdateNewFrame(kxw::CmdUI*) {}

int KxRightView::PeepholeIndex(KxPeephole*)
{
    return -1;
}

// KxCoorView: the display commands of the view items (visibility, size steps, colour display), exact display and
// transparency.

#include "project/ui/KxCoorView.h"

#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"

namespace
{
// Changes how the plan's view items are shown and tells the user interface which of those changes
// are possible. The item commands work on the item numbered m_nItemForView, whose visibility, size
// and colours are kept in m_pBase and not in the view. A size command reads the item's size,
// passes it through SteppedSize and writes it back; CanShowBigger and CanShowSmaller give the
// matching enabled state. The exact and transparent switches belong to the whole plan and ignore
// the item. A command that has changed something ends with RefreshView.
int CoorViewHasModel(KxCoorBase* base)
{
    KxDtm* dtm = base ? base->GetDtm(0) : nullptr;
    return dtm && dtm->IsValid() ? 1 : 0;
}
} // namespace

// Pure calculation: the caller reads the size and stores the result. Bigger multiplies and smaller
// divides by the same factor, so the two undo each other: 2.0 grows to 2.6 and goes back to 2.0. A
// size returned unchanged means that the item takes no step.
double KxCoorView::SteppedSize(int item, double size, int bigger)
{
    const auto step = [&](double factor) { return bigger ? size * factor : size / factor; };
    switch (item) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        // A zero or negative size is kept as it is.
        return size > 0.0 ? step(1.3) : size;
    case 6:
    case 7:
    case 20:
        return size;
    case 9:
    case 10:
        // The density steps only while a valid model exists and the item is shown, so that it does
        // not change unseen.
        return CoorViewHasModel(m_pBase) && m_pBase->GetShowOfItem(unsigned(item)) ? step(2.0) : size;
    case 17:
    case 18:
        // Close to the square root of two, so two steps about double the size: 1.0, 1.4142, 2.0.
        return step(1.4142);
    case 19:
        return step(2.0);
    default:
        return step(1.3);
    }
}

void KxCoorView::SetVisible()
{
    // The range check must come before the conversion to unsigned, which would turn a negative
    // item into a huge index.
    if (!m_pBase || m_nItemForView < 0 || m_nItemForView >= kViewItems) return;
    const unsigned item = unsigned(m_nItemForView);
    m_pBase->SetShowOfItem(item, !m_pBase->GetShowOfItem(item));
    RefreshView(4, 0, nullptr);
}

void KxCoorView::ShowBigger()
{
    if (!m_pBase || m_nItemForView < 0 || m_nItemForView >= kViewItems) return;
    const unsigned item = unsigned(m_nItemForView);
    m_pBase->SetSizeOfItem(item, SteppedSize(m_nItemForView, m_pBase->GetSizeOfItem(item), 1));
    RefreshView(4, 0, nullptr);
}

void KxCoorView::ShowSmaller()
{
    if (!m_pBase || m_nItemForView < 0 || m_nItemForView >= kViewItems) return;
    const unsigned item = unsigned(m_nItemForView);
    m_pBase->SetSizeOfItem(item, SteppedSize(m_nItemForView, m_pBase->GetSizeOfItem(item), 0));
    RefreshView(4, 0, nullptr);
}

void KxCoorView::SetColor(KxFeedback& feedback)
{
    if (!m_pBase) return;
    KxDtm* dtm = m_pBase->GetDtm(0);
    // Stays 0 when the object asked for is absent or its dialog changes nothing; the view is then
    // not refreshed.
    int changed = 0;
    switch (m_nItemForView) {
    case 8:
        changed = dtm ? dtm->AskViewColors(feedback) : 0;
        break;
    case 9:
    case 10: {
        // The contour and gradient dialogs take the layer's density and give the one confirmed back.
        const unsigned item = unsigned(m_nItemForView);
        // A local copy that the dialog may alter. It reaches the base only after a confirmed
        // change, so cancelling leaves the stored density alone.
        double density = m_pBase->GetSizeOfItem(item);
        changed = !dtm        ? 0
                  : item == 9 ? dtm->AskContourColors(density, feedback)
                              : dtm->AskGradientColors(density, feedback);
        if (changed) m_pBase->SetSizeOfItem(item, density);
        break;
    }
    case 11:
        changed = dtm ? dtm->AskSlopeColors(feedback) : 0;
        break;
    case 13:
        // Only profiles that exist have view values to change.
        if (KxProfiles* profiles = m_pBase->GetProfiles(0))
            changed = profiles->GetCount() > 0 ? profiles->AskProfileColors() : 0;
        break;
    case 16:
        if (KxGeo* geo = m_pBase->GetGeo(0)) changed = geo->SetViewColors(m_pBase->GetBackground(), feedback);
        break;
    case 17:
        if (KxNet* net = m_pBase->GetNet(0)) changed = net->SetViewColors(m_pBase->GetBackground(), feedback);
        break;
    case 20:
        changed = m_pBase->SetBackSceneColors();
        break;
    // Items without colours of their own end here, and so does a number out of range, which is why
    // this method needs no range check.
    default:
        break;
    }
    if (changed) RefreshView(4, 0, nullptr);
}

int KxCoorView::CanShowBigger()
{
    if (!m_pBase || m_nItemForView < 0 || m_nItemForView >= kViewItems) return 0;
    const unsigned item = unsigned(m_nItemForView);
    const int shown = m_pBase->GetShowOfItem(item) ? 1 : 0;
    const double size = m_pBase->GetSizeOfItem(item);
    double nameHeight = 0.0, otherHeight = 0.0;
    switch (m_nItemForView) {
    case 0:
    case 5:
        return shown;
    case 1:
        m_pBase->GetMaxTextSizes(&nameHeight, &otherHeight);
        // Compares the text height at the present size, before the step. With a limit of 10, a
        // height of 9 still permits the step to 11.7, and the next one is refused.
        return shown && nameHeight * m_dTextFactor * size <= GetTextLimit();
    case 2:
    case 3:
    case 4:
        m_pBase->GetMaxTextSizes(&nameHeight, &otherHeight);
        return shown && otherHeight * m_dTextFactor * size <= GetTextLimit();
    case 6:
    case 7:
    case 20:
        return 0;
    case 8:
    case 9:
    case 11:
        return CoorViewHasModel(m_pBase);
    case 10:
        // Needs the same two conditions under which SteppedSize changes this item.
        return CoorViewHasModel(m_pBase) && shown;
    default:
        return 1;
    }
}

// Has no text limit to check, unlike CanShowBigger, because shrinking cannot take a text over it.
int KxCoorView::CanShowSmaller()
{
    if (!m_pBase || m_nItemForView < 0 || m_nItemForView >= kViewItems) return 0;
    const int shown = m_pBase->GetShowOfItem(unsigned(m_nItemForView)) ? 1 : 0;
    switch (m_nItemForView) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        return shown;
    case 6:
    case 7:
    case 20:
        return 0;
    case 8:
    case 9:
        return CoorViewHasModel(m_pBase);
    case 10:
        return CoorViewHasModel(m_pBase) && shown;
    default:
        return 1;
    }
}

std::uint32_t KxCoorView::GetItemDisplayColor()
{
    if (!m_pBase) return 0;
    switch (m_nItemForView) {
    case 12:
    case 13:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 21:
        // The listed items show their own colour, the others colour 0; both go through GetContrast
        // of the base.
        return m_pBase->GetContrast(m_pBase->GetColor(unsigned(m_nItemForView)));
    default:
        return m_pBase->GetContrast(0);
    }
}

void KxCoorView::OnViewExact()
{
    if (!m_pBase) return;
    m_pBase->SetExact(!m_pBase->GetExact());
    RefreshView(4, 0, nullptr);
}

int KxCoorView::IsExact() const
{
    return m_pBase ? m_pBase->GetExact() : 0;
}

void KxCoorView::OnTransparent()
{
    if (!m_pBase) return;
    m_pBase->SetTransparent(!m_pBase->GetTransparent());
    RefreshView(4, 0, nullptr);
}

int KxCoorView::IsTransparent() const
{
    return m_pBase ? m_pBase->GetTransparent() : 0;
}

// KxDynScaleSelDialog: the hidden wheel-scaling task of the selection.

#include "elements/ui/KxDynScaleSelDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawGeometry.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

namespace kxdynscaleseldialog
{
constexpr int kNotch = 1;
constexpr int kRelease = 2;
constexpr unsigned kLockedCheck = 10508;
} // namespace kxdynscaleseldialog

KXW_REGISTER_RESOURCES(KxDynScaleSelDialog)
{
    using D = KxDynScaleSelDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"").size(10, 10));
    r.AddString(module, int(D::kPrompt), QStringLiteral("Skalieren Sie die %Id Zeichenelemente mit dem Mausrad"));
}

// The prompt is formatted once, with the count at the start of the task; a null sheet counts as 0.
KxDynScaleSelDialog::KxDynScaleSelDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawDialog(kTemplateId, view)
{
    SetSheet(sheet);
    m_strResult = kxw::Format(kxw::LoadString(kPrompt),
                              static_cast<long long>(sheet ? sheet->GetSelectedCount(nullptr, 0, 0) : 0));
    Create(kTemplateId, view);
    ShowWindow(kxm::SW_HIDE);
}

KxDynScaleSelDialog::~KxDynScaleSelDialog() = default;

std::unique_ptr<KxDrawDialogLink> KxDynScaleSelDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, unsigned taskId)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxDynScaleSelDialog>(view, sheet);
    task->SetTaskID(taskId);
    return task;
}

KxFeedback& KxDynScaleSelDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxDynScaleSelDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    // Posted rather than called, so the check runs only when the message queue is next processed,
    // after this method has returned.
    PostMessage(kxm::WM_COMMAND, kxdynscaleseldialog::kLockedCheck, 0);
    return true;
}

void KxDynScaleSelDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                      tagDRAWDESC*)
{
    using namespace kxdynscaleseldialog;
    // A notch only adds to the factor in m_scale and asks for a redraw; the sheet's elements stay
    // as they are until the release.
    if (flags == kNotch) {
        m_scale.Notch(x, y, tolerance, kxw::KeyState::Instance().IsDown(kxm::VK_MENU));
        NotifyChanged(0, nullptr);
        return;
    }
    // A release without a factor in progress changes nothing and does not end the task.
    if (flags != kRelease || !m_scale.IsScaling() || !m_pSheet) return;
    m_scale.Apply(*m_pSheet, Feedback());
    // The scaled elements are in the sheet by now, so OnCancel only has to end the task.
    OnCancel();
}

void KxDynScaleSelDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                               const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    // The rectangle is collected afresh on each draw from the unscaled elements, after the base
    // has drawn. Locked elements and those with an empty box add nothing, and without scaling it
    // stays empty.
    m_rcMinMax.SetRectEmpty();
    if (!dc || !m_pSheet || !m_scale.IsScaling()) return;
    const std::int64_t n = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* e = m_pSheet->GetSelectedElement(i);
        if (!e || m_pSheet->IsLockedItem(e)) continue;
        KxRect box;
        box.SetRectEmpty();
        KxDrawGeometry::GetMinMaxOfElement(e, &box, 0.0);
        if (!box.IsRectEmpty()) m_rcMinMax.AddRect(box);
    }
    // The copies belong to this loop: each is freed right after it is drawn, and the next draw
    // asks for new ones.
    for (tagDRAWDESC* copy : m_scale.PreviewCopies(*m_pSheet)) {
        DrawElement(copy, dc, view, origin, colour, clip);
        KxDrawBase::FreeElement(copy);
    }
}

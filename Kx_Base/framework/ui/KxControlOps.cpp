#include "framework/ui/KxControlOps.h"

#include "platform/KxCtrl.h"
#include "platform/KxCursor.h"
#include "platform/KxDialog.h"
#include "platform/KxMessages.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

using namespace kxw;

namespace
{
constexpr int kMaxRadioFollowers = 500;
constexpr std::uint32_t kRadioStyleBits = 0x0D;
} // namespace

QString KxControlOps::GetTextOf(const Dialog& dialog, int id)
{
    const Ctrl* ctrl = dialog.GetDlgItem(id);
    return ctrl ? ctrl->GetWindowText() : QString();
}

void KxControlOps::SetTextOf(Dialog& dialog, int id, const QString& text)
{
    if (Ctrl* ctrl = dialog.GetDlgItem(id))
        ctrl->SetWindowText(text);
}

void KxControlOps::SetTextOf(Dialog& dialog, int id, unsigned stringId)
{
    SetTextOf(dialog, id, stringId ? StringTable::Load(stringId) : QString());
}

std::int64_t KxControlOps::GetIntOf(const Dialog& dialog, int id)
{
    return GetInt(GetTextOf(dialog, id), 0, 0, nullptr);
}

double KxControlOps::GetDoubleOf(const Dialog& dialog, int id)
{
    return GetDouble(GetTextOf(dialog, id), 0, 0, 1, nullptr);
}

int KxControlOps::GetCheckOf(const Dialog& dialog, int id)
{
    Ctrl* ctrl = dialog.GetDlgItem(id);
    return ctrl ? int(ctrl->SendMessage(kxm::BM_GETCHECK)) : 0;
}

void KxControlOps::SetCheckOf(Dialog& dialog, int id, int state)
{
    if (Ctrl* ctrl = dialog.GetDlgItem(id))
        ctrl->SendMessage(kxm::BM_SETCHECK, state);
}

int KxControlOps::GetRadioOf(const Dialog& dialog, int firstId)
{
    if (GetCheckOf(dialog, firstId))
        return 0;
    for (int k = 1; k <= kMaxRadioFollowers; ++k) {
        const Ctrl* ctrl = dialog.GetDlgItem(firstId + k);
        if (!ctrl || (ctrl->GetStyle() & ws::Group) || !(ctrl->GetStyle() & kRadioStyleBits))
            return -1;
        if (GetCheckOf(dialog, firstId + k))
            return k;
    }
    return -1;
}

int KxControlOps::GetIndexOf(const Dialog& dialog, int id)
{
    Ctrl* ctrl = dialog.GetDlgItem(id);
    return ctrl ? int(ctrl->SendMessage(kxm::CB_GETCURSEL)) : -1;
}

QRect KxControlOps::GetRectOf(const Dialog& dialog, int id)
{
    const Ctrl* ctrl = dialog.GetDlgItem(id);
    return ctrl ? dialog.ScreenToClient(ctrl->GetWindowRect()) : QRect();
}

void KxControlOps::PlacePointerOn(const Wnd* window)
{
    if (!window)
        return;
    const QRect rect = window->GetWindowRect();
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    Cursor::SetCursorPos((rect.x() + 2 * right) / 3, (rect.y() + 2 * bottom) / 3);
}

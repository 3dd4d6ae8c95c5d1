/*
 * Supplies the shared point-code file dialog with the raw types and makes Cancel undo a changed
 * point-code switch.
 */
#include "rawfile/ui/KxRawFileDialog.h"

#include "rawfile/KxRawType.h"

namespace kxrawfiledialog
{
constexpr unsigned kTitle = 6371, kPkuCaption = 6374;

const KxRawType& RawTypes()
{
    static const KxRawType types;
    return types;
}
} // namespace kxrawfiledialog

KxRawFileDialog::KxRawFileDialog(kxw::Wnd* parent)
    : KxPkuFileDialog(kxrawfiledialog::RawTypes(), kxrawfiledialog::kTitle, kPkuCheck, kxrawfiledialog::kPkuCaption,
                      6370, parent)
{
}

void KxRawFileDialog::OnCancel()
{
    // Must precede the base call, which ends the dialog with the flag as it then stands.
    m_pkuFlag = m_pkuFlagAtStart;
    KxPkuFileDialog::OnCancel();
}

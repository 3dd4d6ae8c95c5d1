/*
 * Supplies the shared point-code file dialog with the levelling types, held in one function-local
 * static because the base class keeps a reference to them.
 */
#include "rawfile/ui/KxNivFileDialog.h"

#include "rawfile/KxNivType.h"

namespace kxnivfiledialog
{
constexpr unsigned kTitle = 6560, kPkuCaption = 6561;

const KxNivType& NivTypes()
{
    static const KxNivType types;
    return types;
}
} // namespace kxnivfiledialog

KxNivFileDialog::KxNivFileDialog(kxw::Wnd* parent)
    : KxPkuFileDialog(kxnivfiledialog::NivTypes(), kxnivfiledialog::kTitle, kPkuCheck, kxnivfiledialog::kPkuCaption,
                      6560, parent)
{
}

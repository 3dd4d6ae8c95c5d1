#include "rawfile/ui/KxNivFileDialog.h"

#include "rawfile/KxNivType.h"

#include "platform/KxResourceRegistry.h"

namespace kxnivfiledialog
{
constexpr unsigned kTitle = 6560, kPkuCaption = 6561;

const KxNivType& NivTypes()
{
    static const KxNivType types;
    return types;
}
} // namespace kxnivfiledialog

KXW_REGISTER_RESOURCES(KxNivFileDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxnivfiledialog::kTitle, QStringLiteral("Nivellement laden"));
    r.AddString(module, kxnivfiledialog::kPkuCaption, QStringLiteral("&PKU..."));
}

KxNivFileDialog::KxNivFileDialog(kxw::Wnd* parent)
    : KxPkuFileDialog(kxnivfiledialog::NivTypes(), kxnivfiledialog::kTitle, kPkuCheck, kxnivfiledialog::kPkuCaption,
                      6560, parent)
{
}

#include "axis/formats/ui/KxAxisVtLoadDialog.h"

#include "app/KxCoreServices.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"

#include <algorithm>

KxAxisVtLoadDialog::KxAxisVtLoadDialog(const QString& lastFile, kxw::Wnd* parent)
    : KxFileDialog(1, QString(), lastFile, kFileMustExist, QString(), parent)
{
    m_pTitle = kxw::StringTable::Load(kTitle);
    SetHelpID(kHelp);
    if (KxStdType* types = KxCoreServices::Get().GetStdType()) {
        m_pFilter = types->GetFileFilter(KxStdType::kGradients, 0, 0, u'|');
        m_nFilterIndex = types->GetDefaultIndex(KxStdType::kGradients, 1, 0) + 1;
    }
}

int KxAxisVtLoadDialog::GetFormat() const
{
    KxStdType* types = KxCoreServices::Get().GetStdType();
    if (!types) return 0;
    return static_cast<int>(types->GetType(std::max(m_nFilterIndex - 1, 0), KxStdType::kGradients, 0));
}

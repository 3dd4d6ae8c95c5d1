// KxProfilesFileChooser: the file dialogs of loading and saving profiles.

#include "profile/ui/KxProfilesFileChooser.h"

#include "app/KxCoreServices.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"

#include <algorithm>

namespace kxprofilesfilechooser
{
/// The file-type code of the chosen filter; the all-files entry (index 0) counts as the first type.
int ChosenCode(KxStdType& types, const KxFileDialog& dialog)
{
    return static_cast<int>(types.GetType(std::max(dialog.m_nFilterIndex - 1, 0), KxStdType::kProfiles, 0));
}

/// Runs the dialog; the chosen path and code on OK.
bool Run(KxStdType& types, KxFileDialog& dialog, int load, QString& path, int& code)
{
    dialog.m_nFilterIndex = types.GetDefaultIndex(KxStdType::kProfiles, load, 0) + 1;
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    code = ChosenCode(types, dialog);
    return true;
}
} // namespace kxprofilesfilechooser

bool KxProfilesFileChooser::ChooseLoadFile(const QString& proposal, QString& path, int& code)
{
    KxStdType* types = KxCoreServices::Get().GetStdType();
    if (!types) return false;
    KxFileDialog dialog(1, QString(), proposal, KxFileDialog::kFileMustExist,
                        types->GetFileFilter(KxStdType::kProfiles, 1, 0, u'|'), m_pParent);
    dialog.m_pTitle = kxw::StringTable::Load(kLoadTitle);
    return kxprofilesfilechooser::Run(*types, dialog, 1, path, code);
}

bool KxProfilesFileChooser::ChooseSaveFile(const QString& proposal, QString& path, int& code, int& openMode)
{
    KxStdType* types = KxCoreServices::Get().GetStdType();
    if (!types) return false;
    KxFileDialog dialog(0, QString(), proposal, KxFileDialog::kOverwritePrompt,
                        types->GetFileFilter(KxStdType::kProfiles, 0, 0, u'|'), m_pParent);
    dialog.m_pTitle = kxw::StringTable::Load(kSaveTitle);
    // An existing file is written anew or appended to, as the user answers.
    dialog.m_ExistMode = 2;
    if (!kxprofilesfilechooser::Run(*types, dialog, 0, path, code)) return false;
    openMode = dialog.m_SaveMode == KxFileDialog::kSaveAppend ? KxProfilesFacade::kOpenAppend
                                                              : KxProfilesFacade::kOpenOverwrite;
    return true;
}

void KxDtmInstallProfilesFileDialogs()
{
    static KxProfilesFileChooser chooser;
    KxProfilesFacade::SetFileDialogs(&chooser);
}

// KxColorSchemeFileDialog: the file choice of the colour displays' schemes.

#include "display/ui/KxColorSchemeFileDialog.h"

#include "files/KxFolders.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "utilities/KxServices.h"

namespace kxcolorschemefiledialog
{
const char16_t* const kTitleLoad = u"Farbschema laden";
const char16_t* const kTitleSave = u"Farbschema speichern";
} // namespace kxcolorschemefiledialog

// Without installed services or their folder object the result is the bare name. The name is
// appended directly, so the folder text must already end in a separator.
QString KxColorSchemeFileDialog::DefaultPath(const QString& name)
{
    KxFolders* folders = KxServices::IsInstalled() ? KxServices::Get().GetFolders() : nullptr;
    return (folders ? folders->GetCurrentDir(0, 1) : QString()) + name;
}

QString KxColorSchemeFileDialog::Ask(bool open, const QString& start, const QString& filter, kxw::Wnd* parent)
{
    using namespace kxcolorschemefiledialog;
    // The open flag picks the mode, the file check and the title together.
    KxFileDialog dialog(open ? 1 : 0, QString(), start,
                        open ? KxFileDialog::kFileMustExist : KxFileDialog::kOverwritePrompt, filter, parent);
    dialog.m_pTitle = QString::fromUtf16(open ? kTitleLoad : kTitleSave);
    // Callers recognise a cancelled choice by the empty text alone.
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : QString();
}

/*
 * Sets up the suite's file dialog for opening drawings and hands back what was chosen. The
 * constructor loads the caption and type list from the strings registered here, and GetChosenPaths
 * is meant for after the dialog has closed.
 */
#include "imex/ui/KxDrawLoadDialog.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
constexpr unsigned kDrawLoadTitle = 10150;
constexpr unsigned kDrawLoadFilter = 10152;
} // namespace

KXW_REGISTER_RESOURCES(KxDrawLoadDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kDrawLoadTitle, QString::fromUtf8("Pläne laden"));
    // The position of a pair in this string is its file type number, counted from 1, so reordering
    // pairs changes what GetChosenFileType means.
    r.AddString(module, kDrawLoadFilter,
                QStringLiteral("Standard (*.M;*.MF;*.MFZ)|*.M;*.MF;*.MFZ|DXF-Format (*.DXF)|*.DXF|NAS-XML (ALKIS) "
                               "(*.XML)|*.XML|OKSTRA (*.XML;*.CTE)|*.XML;*.CTE||"));
}

KxDrawLoadDialog::KxDrawLoadDialog(const QString& name, int type, int multiple, kxw::Wnd* parent)
    : KxFileDialog(1, QString(), name, multiple ? kAllowMultiSelect : kFileMustExist,
                   kxw::StringTable::Load(kDrawLoadFilter), parent)
{
    m_bAllFiles = 0;
    m_nFilterIndex = type;
    m_pTitle = kxw::StringTable::Load(kDrawLoadTitle);
    SetHelpID(kDrawLoadTitle);
}

QStringList KxDrawLoadDialog::GetChosenPaths() const
{
    QStringList paths;
    unsigned position = GetStartPosition();
    while (position != 0 && paths.size() < GetSelectedCount())
        paths << GetNextPathName(position);
    return paths;
}

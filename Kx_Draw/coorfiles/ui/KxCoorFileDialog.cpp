/*
 * Presets the general file dialog with the filter entries of one registry kind and carries extra
 * check boxes. The constructor turns the proposed type into a filter position, and GetChosenType
 * turns the chosen position back into a type. AddBox and AskOnlySelected let derived dialogs place
 * boxes and ask about a selection, while OnSize keeps the boxes in place.
 */
#include "coorfiles/ui/KxCoorFileDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxMessages.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"

namespace
{
constexpr int kCoorFileBoxLeftDlu = 7;
} // namespace

KXW_MAP(KxCoorFileDialog, KxFileDialog).on(kxm::WM_SIZE, &KxCoorFileDialog::OnSize);

KxCoorFileDialog::KxCoorFileDialog(int load, unsigned kind, unsigned helpId, unsigned titleId, const QString& fileName,
                                   unsigned type, kxw::Wnd* parent)
    : KxFileDialog(load, QString(), fileName, kOverwritePrompt, QString(), parent),
      m_pRegistry(KxCoreServices::Get().GetStdType()), m_nKind(kind), m_bLoad(load)
{
    m_bAllFiles = 0;
    SetHelpID(helpId);
    m_pTitle = kxw::StringTable::Load(titleId);
    if (load) m_Flags |= kFileMustExist;
    // An existing file may be written anew or appended to.
    else
        m_ExistMode = 2;
    // Without a registry no filter is set, and GetChosenType answers 0.
    if (!m_pRegistry) return;
    m_pFilter = m_pRegistry->GetFileFilter(kind, 0, 0, u'|');
    // The filter index counts from 1 and 0 means no entry, so registry index 2 becomes 3 here and
    // GetChosenType subtracts the 1 again.
    m_nFilterIndex = m_pRegistry->GetIndex(type, kind, load, 0) + 1;
}

KxCoorFileDialog::~KxCoorFileDialog() = default;

unsigned KxCoorFileDialog::GetChosenType() const
{
    if (!m_pRegistry) return 0;
    if (m_nFilterIndex > 0) return m_pRegistry->GetType(m_nFilterIndex - 1, m_nKind, 0);
    return m_pRegistry->GetDefaultType(m_nKind, m_bLoad);
}

void KxCoorFileDialog::AddBox(int id, const QString& label, int checked, bool enabled, int topDlu, int bottomDlu)
{
    m_boxes.Add(*this, id, label, checked, enabled, xPixel(kCoorFileBoxLeftDlu), yPixel(topDlu), yPixel(bottomDlu));
}

bool KxCoorFileDialog::AskOnlySelected(int boxId, unsigned textId, std::int64_t count)
{
    if (count <= 0 || m_boxes.GetCheck(boxId)) return true;
    const std::int64_t answer = QueryBox(QStringLiteral("ImExDlg"), GetHelpID(), 1055, 0, textId, count);
    if (answer == 1) m_boxes.SetCheck(boxId, 1);
    // Answer 1 has ticked the box by now; -2 goes on with the box clear.
    return answer == 1 || answer == -2;
}

void KxCoorFileDialog::OnSize(int type, kxw::LPARAM size)
{
    // The base class goes first; the boxes are then placed from the client area as it stands
    // afterwards.
    KxDialog::OnSize(type, size);
    m_boxes.KeepAtBottom(*this);
}

// KxBackSceneDialog: the list, size and colours shared by the back-scene dialogs.

#include "project/ui/KxBackSceneDialog.h"

#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"

namespace kxbackscenedialog
{
/// The view item of the back scenes, whose contrast colour stands for a scene's default colour.
constexpr unsigned kBackSceneItem = 20;
// Holds what the back-scene dialogs share around one list control: StartList sizes the dialog and
// creates the list, the derived dialog fills it, and SaveSize writes the size and column factor
// back. The derived dialogs store each scene's address as the row key, and SceneOf turns it back
// into a pointer without owning the scene. SceneOf uses m_pList unchecked, so StartList has to
// succeed first.
constexpr std::uint32_t kDefaultColour = 0xFFFFFFFFu;
} // namespace kxbackscenedialog

KxBackSceneDialog::KxBackSceneDialog(unsigned templateId, KxCoorBase* base,
                                     std::vector<std::unique_ptr<KxDrawSheet>>* scenes, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_pBase(base), m_pScenes(scenes)
{}

KxBackSceneDialog::~KxBackSceneDialog() = default;

bool KxBackSceneDialog::StartList(const QString& section, const QString& titles)
{
    // The current size is taken before the stored values are asked for, so width and height
    // already hold usable numbers.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, section);
    KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kListId, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(titles, m_dFactor);
    return true;
}

void KxBackSceneDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

std::uint32_t KxBackSceneDialog::ShownColour(std::uint32_t colour) const
{
    if (colour != kxbackscenedialog::kDefaultColour) return colour;
    return m_pBase->GetContrast(m_pBase->GetColor(kxbackscenedialog::kBackSceneItem));
}

KxDrawSheet* KxBackSceneDialog::SceneOf(int row) const
{
    return reinterpret_cast<KxDrawSheet*>(quintptr(m_pList->GetKey(row)));
}

int KxBackSceneDialog::IsTicked(const QString& text)
{
    // " x" and "X" both become "X" and count as ticked; an empty cell or "xx" gives 0.
    return text.simplified().remove(u' ').toUpper() == QStringLiteral("X") ? 1 : 0;
}

#include "axis/formats/ui/KxAxisSaveDialog.h"

#include "app/KxCoreServices.h"
#include "platform/KxCtrl.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"

#include <algorithm>

namespace kxaxissavedialog
{
/// Height the window grows by for the check box (dialog units), as for the encoding row of the file dialog.
constexpr int kExtraDlu = 15;
/// The file dialog's text-encoding box and its band (the last one), whose row the check box takes.
constexpr unsigned kEncodingBox = 1161;
constexpr int kEncodingBand = 6;
} // namespace kxaxissavedialog

KxAxisSaveDialog::KxAxisSaveDialog(const QString& proposedFile, std::int64_t axisCount, std::int64_t selectedCount,
                                   const QString& activeAxis, kxw::Wnd* parent)
    : KxFileDialog(0, QString(), proposedFile, kOverwritePrompt, QString(), parent), m_nCount(axisCount),
      m_nSelected(selectedCount), m_bActive(!activeAxis.isEmpty())
{
    m_pTitle = kxw::StringTable::Load(kTitle);
    SetHelpID(kTitle);
    if (KxStdType* types = KxCoreServices::Get().GetStdType()) {
        m_pFilter = types->GetFileFilter(KxStdType::kAlignments, 0, 0, u'|');
        m_nFilterIndex = types->GetDefaultIndex(KxStdType::kAlignments, 0, 0) + 1;
    }
}

KxAxisSaveDialog::~KxAxisSaveDialog() = default;

bool KxAxisSaveDialog::IsSelectedOnlyEnabled(std::int64_t axisCount, std::int64_t selectedCount, bool hasActive)
{
    if (axisCount < 2) return false;
    if (selectedCount >= 1 && selectedCount < axisCount) return true;
    return selectedCount == 0 && hasActive;
}

QString KxAxisSaveDialog::SelectedOnlyText(std::int64_t axisCount, std::int64_t selectedCount, bool hasActive)
{
    if (axisCount >= 2 && selectedCount == 0 && hasActive) return kxw::StringTable::Load(kActiveText);
    return kxw::Format(kxw::StringTable::Load(kSelectedText), selectedCount);
}

int KxAxisSaveDialog::GetFormat() const
{
    KxStdType* types = KxCoreServices::Get().GetStdType();
    if (!types) return 0;
    return static_cast<int>(types->GetType(std::max(m_nFilterIndex - 1, 0), KxStdType::kAlignments, 0));
}

bool KxAxisSaveDialog::OnInitDialog()
{
    const bool result = KxFileDialog::OnInitDialog();
    CreateSelectedOnlyBox();
    return result;
}

void KxAxisSaveDialog::CreateSelectedOnlyBox()
{
    using namespace kxaxissavedialog;
    // Alignment files have no text encoding to choose: the box takes that row (the last band, below the file type)
    // and the window grows by the row, so that the box moves along when the dialog is resized.
    kxw::Ctrl* row = GetDlgItem(kEncodingBox);
    if (!row) return;
    const QRect place = ScreenToClient(row->GetWindowRect());
    const QRect box(place.left(), place.top(), place.width(), yPixel(10));
    std::uint32_t style = kxw::ws::Child | kxw::ws::Visible | kxw::ws::TabStop | kxw::ws::BsAutoCheckBox;
    if (!IsSelectedOnlyEnabled(m_nCount, m_nSelected, m_bActive)) style |= kxw::ws::Disabled;
    m_pSelectedOnly = std::make_unique<kxw::Button>(kxw::Kind::Check);
    if (!m_pSelectedOnly->CreateCtrl(style, box, this, kSelectedOnlyId,
                                     SelectedOnlyText(m_nCount, m_nSelected, m_bActive)))
        return;
    m_pSelectedOnly->SetFont(GetFont());
    m_pSelectedOnly->SetCheck(0);
    AddControl(m_pSelectedOnly.get());
    SetResizingCtrl(kEncodingBand, kEncodingBox, m_pSelectedOnly.get());
    GrowForRow(kExtraDlu);
}

void KxAxisSaveDialog::OnOK()
{
    m_bSelectedOnly = m_pSelectedOnly && m_pSelectedOnly->IsWindowEnabled() && m_pSelectedOnly->GetCheck() != 0;
    KxFileDialog::OnOK();
}

#include "imex/ui/KxDrawSaveDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
constexpr unsigned kDrawSaveTitle = 10151;
constexpr unsigned kDrawSaveFilterM = 10154;
constexpr unsigned kDrawSaveFilterMF = 10155;
constexpr unsigned kDrawSaveAllSheets = 10157;
constexpr unsigned kDrawSaveOnlySelected = 10158;
constexpr unsigned kDrawSaveMFSetting = 36;
/// Height the window grows by for the check box (dialog units), as for the encoding row of the file dialog.
constexpr int kDrawSaveExtraDlu = 15;
/// The file dialog's text-encoding box and its band (the last one), whose row the check box takes.
constexpr unsigned kDrawSaveEncodingBox = 1161;
constexpr int kDrawSaveEncodingBand = 6;
} // namespace

KXW_REGISTER_RESOURCES(KxDrawSaveDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kDrawSaveTitle, QString::fromUtf8("Pläne speichern"));
    r.AddString(module, kDrawSaveFilterM,
                QStringLiteral("Standard (*.M)|*.M|DXF-Format 2012 (*.DXF)|*.DXF|DXF-Format 2004 (*.DXF)|*.DXF|"
                               "DXF-Format R12 (*.DXF)|*.DXF|OKSTRA (*.XML)|*.XML||"));
    r.AddString(module, kDrawSaveFilterMF,
                QStringLiteral("Standard (*.MF)|*.MF|DXF-Format 2012 (*.DXF)|*.DXF|DXF-Format 2004 (*.DXF)|*.DXF|"
                               "DXF-Format R12 (*.DXF)|*.DXF|OKSTRA (*.XML)|*.XML||"));
    r.AddString(module, kDrawSaveAllSheets, QString::fromUtf8("Alle Pläne (%d) speichern (sonst nur %d)"));
    r.AddString(
        module, kDrawSaveOnlySelected,
        QString::fromUtf8("Möchten Sie wirklich nur die selektierten Pläne (%d) speichern oder doch lieber alle "
                          "%d Pläne aus dem Planfenster?|&Selektierte|&Alle|&Zurück"));
}

KxDrawSaveDialog::KxDrawSaveDialog(const QString& name, int type, int selected, int count, kxw::Wnd* parent)
    : KxFileDialog(0, QString(), name, kOverwritePrompt, QString(), parent), m_nSelected(selected), m_nCount(count),
      m_bAllSheets(selected == count ? 1 : 0)
{
    m_bAllFiles = 0;
    m_nFilterIndex = type;
    SetHelpID(kDrawSaveTitle);
}

KxDrawSaveDialog::~KxDrawSaveDialog() = default;

bool KxDrawSaveDialog::OnInitDialog()
{
    if (m_pTitle.isEmpty()) m_pTitle = kxw::StringTable::Load(kDrawSaveTitle);
    if (m_pFilter.isEmpty()) {
        const int saveMF = KxCoreServices::Get().GetSetting(kDrawSaveMFSetting);
        m_pFilter = kxw::StringTable::Load(saveMF == 1 ? kDrawSaveFilterMF : kDrawSaveFilterM);
    }
    const bool result = KxFileDialog::OnInitDialog();
    CreateAllSheetsBox();
    return result;
}

void KxDrawSaveDialog::CreateAllSheetsBox()
{
    // Saving drawings offers no text encoding: the box takes that row (the last band of the file dialog, below the
    // file type), and the window grows by the row as it does for the encoding, centred where it was.
    kxw::Ctrl* row = GetDlgItem(kDrawSaveEncodingBox);
    if (!row) return;
    const QRect place = ScreenToClient(row->GetWindowRect());
    const QRect box(place.left(), place.top(), place.width(), yPixel(10));
    std::uint32_t style = kxw::ws::Child | kxw::ws::Visible | kxw::ws::TabStop | kxw::ws::BsAutoCheckBox;
    if (m_nSelected == m_nCount) style |= kxw::ws::Disabled;
    m_pAllSheets = std::make_unique<kxw::Button>(kxw::Kind::Check);
    const QString text = kxw::Format(kxw::StringTable::Load(kDrawSaveAllSheets), m_nCount, m_nSelected);
    if (!m_pAllSheets->CreateCtrl(style, box, this, kAllSheetsId, text)) return;
    m_pAllSheets->SetFont(GetFont());
    m_pAllSheets->SetCheck(m_bAllSheets ? 1 : 0);
    AddControl(m_pAllSheets.get());
    SetResizingCtrl(kDrawSaveEncodingBand, kDrawSaveEncodingBox, m_pAllSheets.get());
    GrowForRow(kDrawSaveExtraDlu);
}

void KxDrawSaveDialog::OnOK()
{
    if (m_pAllSheets) m_bAllSheets = m_pAllSheets->GetCheck() ? 1 : 0;
    // Only drawing files can take sheets behind those already in them.
    m_ExistMode = m_nFilterIndex == 1 ? 1 : 3;
    if (m_nFilterIndex == 1 && m_nSelected != m_nCount && !m_bAllSheets) {
        const std::int64_t answer =
            QueryBox(QStringLiteral("DrawImEx"), GetHelpID(), 1085, 1, kDrawSaveOnlySelected, m_nSelected, m_nCount);
        if (answer == -2) {
            m_bAllSheets = 1;
            if (m_pAllSheets) m_pAllSheets->SetCheck(1);
        } else if (answer != 1) {
            return;
        }
    }
    KxFileDialog::OnOK();
}

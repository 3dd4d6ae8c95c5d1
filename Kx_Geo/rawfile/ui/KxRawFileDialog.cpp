#include "rawfile/ui/KxRawFileDialog.h"

#include "rawfile/KxRawTexts.h"
#include "rawfile/KxRawType.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QFileInfo>

namespace kxrawfiledialog
{
constexpr unsigned kTitle = 6371, kPkuCaption = 6374;
/// The room below the file dialog's controls (dialog units).
constexpr int kExtraDlu = 15;
} // namespace kxrawfiledialog

KXW_REGISTER_RESOURCES(KxRawFileDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxrawfiledialog::kTitle, QStringLiteral("Rohmessdaten laden"));
    r.AddString(module, kxrawfiledialog::kPkuCaption, QStringLiteral("&PKU..."));
}

KXW_MAP(KxRawFileDialog, KxFileDialog)
    .on(kxm::WM_SIZE, &KxRawFileDialog::OnSize)
    .onControl(kxm::BN_CLICKED, KxRawFileDialog::kPkuButton, &KxRawFileDialog::OnPku);

KxRawFileDialog::KxRawFileDialog(kxw::Wnd* parent) : KxFileDialog(1, QString(), QString(), 0x2, QString(), parent)
{
    m_bAllFiles = 0;
    SetHelpID(6370);
}

KxRawFileDialog::~KxRawFileDialog() = default;

bool KxRawFileDialog::OnInitDialog()
{
    using namespace kxrawfiledialog;
    m_pTitle = kxw::StringTable::Load(kTitle);
    m_Flags = kFileMustExist | kAllowMultiSelect;
    const KxRawType types;
    m_pFilter.clear();
    for (int index = 0; index < types.GetTypeCount(); ++index)
        m_pFilter += types.GetFilterDesc(index) + u'|' + types.GetFilter(index) + u'|';
    m_nFilterIndex = types.GetDefaultIndex() + 1;
    m_pkuFlag = 0;
    LoadINI(QStringLiteral("PKU"), &m_pkuFlag);
    LoadINI(2, QStringLiteral("TachyParameters"));
    // No point-code conversion is available here: the switch is off.
    m_pkuFlag = 0;
    m_pkuFlagAtStart = m_pkuFlag;
    const bool result = KxFileDialog::OnInitDialog();
    const QRect window = GetWindowRect();
    SetSize(window.width(), window.height() + yPixel(kExtraDlu));
    CreatePkuControls();
    m_lastHeight = GetClientRect().height();
    m_initialised = true;
    UpdateData(false);
    return result;
}

void KxRawFileDialog::CreatePkuControls()
{
    using namespace kxw::ws;
    const QRect client = GetClientRect();
    const int bottom = client.bottom();
    const struct
    {
        kxw::Kind kind;
        int id;
        std::uint32_t style;
        QRect rect;
        QString text;
    } controls[] = {
        {kxw::Kind::Check, kPkuCheck, Child | Visible | TabStop | BsAutoCheckBox | Disabled,
         QRect(QPoint(xPixel(7), bottom - yPixel(17)), QPoint(xPixel(15), bottom - yPixel(9))),
         kxw::StringTable::Load(kxrawfiledialog::kPkuCaption)},
        {kxw::Kind::Button, kPkuButton, Child | Visible | TabStop,
         QRect(QPoint(xPixel(18), bottom - yPixel(20)), QPoint(xPixel(62), bottom - yPixel(6))),
         kxw::StringTable::Load(kxrawfiledialog::kPkuCaption)},
        {kxw::Kind::Edit, kPkuFile, Child | Visible | TabStop | Border | EsAutoHScroll | EsReadOnly,
         QRect(QPoint(xPixel(65), bottom - yPixel(20)), QPoint(client.right() - xPixel(10), bottom - yPixel(6))),
         QString()},
    };
    for (size_t i = 0; i < m_pku.size(); ++i) {
        const auto& c = controls[i];
        auto control = c.kind == kxw::Kind::Edit ? std::unique_ptr<kxw::Ctrl>(std::make_unique<kxw::Edit>())
                                                 : std::unique_ptr<kxw::Ctrl>(std::make_unique<kxw::Button>(c.kind));
        if (!control->CreateCtrl(c.style, c.rect, this, c.id, c.text))
            continue;
        control->SetFont(GetFont());
        AddControl(control.get());
        m_pku[i] = std::move(control);
    }
}

void KxRawFileDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxFileDialog::DoDataExchange(dx);
    if (!m_initialised)
        return;
    kxw::DDX_Check(dx, kPkuCheck, m_pkuFlag);
    kxw::DDX_Text(dx, kPkuFile, m_pkuFileName);
}

void KxRawFileDialog::OnSize(int type, kxw::LPARAM size)
{
    KxDialog::OnSize(type, size);
    if (!m_initialised)
        return;
    const QRect client = GetClientRect();
    const int change = client.height() - m_lastHeight;
    m_lastHeight = client.height();
    for (const auto& control : m_pku) {
        if (!control)
            continue;
        QRect place = ScreenToClient(control->GetWindowRect());
        place.translate(0, change);
        if (control.get() == m_pku[2].get())
            place.setRight(client.right() - xPixel(10));
        control->MoveWindow(place);
    }
}

void KxRawFileDialog::OnPku()
{
    NotYetImplemented(kxraw::RawModule());
}

int KxRawFileDialog::GetPkuFile(QString& file)
{
    file = m_pkuFileName;
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists() || info.size() < 1)
        m_pkuFlag = 0;
    return m_pkuFlag;
}

KxZFileChoice KxRawFileDialog::GetChoice()
{
    KxZFileChoice choice;
    choice.typePosition = m_nFilterIndex > 0 ? m_nFilterIndex : 1;
    unsigned position = GetStartPosition();
    while (position != 0 && choice.paths.size() < GetSelectedCount())
        choice.paths << GetNextPathName(position);
    choice.pkuMethod = GetPkuFile(choice.pkuFile);
    return choice;
}

void KxRawFileDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    KxFileDialog::OnOK();
}

void KxRawFileDialog::OnCancel()
{
    m_pkuFlag = m_pkuFlagAtStart;
    KxFileDialog::OnCancel();
}

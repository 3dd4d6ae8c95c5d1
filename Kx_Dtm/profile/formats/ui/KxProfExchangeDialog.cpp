// KxProfExchangeDialog: what the profile import and export dialogs share.

#include "profile/formats/ui/KxProfExchangeDialog.h"

#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "framework/ui/KxEditBox.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "utilities/KxFeedback.h"

namespace kxprofexchangedialog
{
/// The preview mode of the point type: its description.
constexpr int kPreviewMode = 2;

// Null until the core services are installed, so callers test the pointer: PointTypeOf then hands
// back a default type and QueryPointType returns without asking.
KxObjectTypes* Types()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
}
} // namespace kxprofexchangedialog

KXW_REGISTER_RESOURCES(KxProfExchangeDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxProfExchangeDialog::kPointTypeCaption,
                QStringLiteral("Punktart für Profilpunkte"));
}

KXW_MAP(KxProfExchangeDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxProfExchangeDialog::kPointTypeButton, &KxProfExchangeDialog::OnPointType)
    .onUpdateUI(KxProfExchangeDialog::kNearAxisDist, &KxProfExchangeDialog::OnUpdateNearAxisDist);

// The defaults have to be in the members before a derived dialog calls LoadSharedSettings, because
// that binds the addresses of these same members to the settings keys.
KxProfExchangeDialog::KxProfExchangeDialog(unsigned templateId, KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_dist(KxProfExchange::DefaultDist()), m_profiles(profiles)
{
    m_add = KxProfExchange::kDefaultAdd;
}

// Defined here and not in the header, where KxEditBox and KxObjectTypePreview are only declared:
// the unique_ptr members need the complete types to delete them.
KxProfExchangeDialog::~KxProfExchangeDialog() = default;

bool KxProfExchangeDialog::OnInitDialog()
{
    return KxDialog::OnInitDialog();
}

void KxProfExchangeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
}

// ---- Settings ------------------------------------------------------------------------------------------------

void KxProfExchangeDialog::LoadSharedSettings()
{
    LoadINI(KxProfExchange::KeyAxes(), &m_axes);
    LoadINI(KxProfExchange::KeyAdd(), &m_add);
    LoadINI(KxProfExchange::KeyDist(), &m_dist);
    LoadINI(KxProfExchange::KeyInfo(), &m_info);
    // Loads into the members bound so far, so a key bound after this line misses the load. The
    // bindings stay in use: SaveINI(1) later writes what the members hold at that moment.
    LoadINI(1, KxProfExchange::SettingsSection());
}

// ---- Alignment box -------------------------------------------------------------------------------------------

void KxProfExchangeDialog::InitAxisBox()
{
    m_pAxisBox = std::make_unique<KxEditBox>();
    // Without the box the pointer goes back to null, which is the sign for TakeAxisName to read
    // the plain text of the control instead; the history then stays as loaded.
    if (!m_pAxisBox->Create(static_cast<unsigned>(kAxisBox), this)) {
        m_pAxisBox.reset();
        return;
    }
    // CompleteNames belongs to the facade, not to the type GetAxes returns. With no alignments, or
    // another implementation, the stored history is shown as it is.
    const KxAxesFacade* axes = dynamic_cast<const KxAxesFacade*>(m_profiles.GetAxes());
    const QString labels = axes ? axes->CompleteNames(m_axes) : m_axes;
    m_pAxisBox->SetAllLabels(labels, KxProfExchange::kAxisHistoryCount, 0);
    // The newest state of the edit is the first label, so OK without typing takes that name. With
    // no labels the text stays as it is, and an empty one is turned down by TakeAxisName.
    if (m_pAxisBox->GetCount() > 0) {
        m_pAxisBox->SetCurSel(0);
        m_pAxisBox->SetText(m_pAxisBox->GetLBText(0));
    }
    m_pAxisBox->LimitText(KxProfExchange::kAxisNameLength);
}

// MakeImport files into m_axisName, so this has to succeed first. On false the caller must leave
// the dialog open and store nothing.
bool KxProfExchangeDialog::TakeAxisName()
{
    // The labels go into m_axes before the name is tested, so the history member is replaced even
    // when the name turns out to be empty. A name of blanks only counts as empty because of the
    // trimming.
    if (m_pAxisBox) {
        m_axes = m_pAxisBox->GetAllLabels();
        m_axisName = m_pAxisBox->GetText().trimmed();
    } else {
        m_axisName = GetTextOf(kAxisBox).trimmed();
    }
    if (!m_axisName.isEmpty()) return true;
    Feedback().Ask(KxProfExchange::Module(), GetHelpID(), KxProfExchange::kPicture, 0, KxProfExchange::kNoAxisNameText);
    if (kxw::Wnd* box = GetDlgItem(kAxisBox)) GotoDlgCtrl(box);
    return false;
}

// ---- Point type ----------------------------------------------------------------------------------------------

QString KxProfExchangeDialog::PointTypeText(const tag_OBJINFO& info)
{
    return KxObjectTypes::ObjInfoToString(info);
}

// With no type service the default-constructed info is returned, so the caller gets a value in
// either case.
tag_OBJINFO KxProfExchangeDialog::PointTypeOf(const QString& text)
{
    tag_OBJINFO info;
    if (KxObjectTypes* types = kxprofexchangedialog::Types()) types->ObjInfoFromString(text, &info, 0, 0);
    return info;
}

// m_info is the text form for the settings and m_pointInfo the form the dialog works with. They
// are matched only here and in StorePointType, so a type chosen meanwhile reaches the settings
// only if StorePointType runs before SaveINI.
void KxProfExchangeDialog::InitPointType()
{
    m_pointInfo = PointTypeOf(m_info);
    ShowPointType(m_pointInfo, kPreview);
}

void KxProfExchangeDialog::ShowPointType(const tag_OBJINFO& info, int preview)
{
    // Made on first use and then kept. The control id goes along with each call, so one preview
    // object can serve several preview controls of a derived dialog.
    if (!m_pPreview) m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    m_pPreview->SetPreview(preview, info, kxprofexchangedialog::kPreviewMode);
}

void KxProfExchangeDialog::QueryPointType(tag_OBJINFO& info, unsigned caption, int preview)
{
    KxObjectTypes* types = kxprofexchangedialog::Types();
    if (!types) return;
    const QString title = kxw::ResourceRegistry::Instance().FindString(static_cast<int>(caption)).value_or(QString());
    // The answer is written straight into the caller's info. A result other than 1 leaves the
    // preview as it was.
    if (types->QueryPointInfos(title, &info, Feedback()) != 1) return;
    ShowPointType(info, preview);
}

void KxProfExchangeDialog::StorePointType()
{
    m_info = PointTypeText(m_pointInfo);
}

void KxProfExchangeDialog::OnPointType()
{
    QueryPointType(m_pointInfo, kPointTypeCaption, kPreview);
}

// ---- Near-axis points ----------------------------------------------------------------------------------------

void KxProfExchangeDialog::ExchangeNearAxis(kxw::DataExchange& dx)
{
    // The check box is exchanged before the enabling below, which depends on m_add: when reading
    // the controls it then uses the new state, when filling them the loaded one.
    kxw::DDX_Check(dx, kNearAxisCheck, m_add);
    kxw::DDX_Text(dx, kNearAxisDist, m_dist);
    if (kxw::Wnd* dist = GetDlgItem(kNearAxisDist)) dist->EnableWindow(m_add != 0);
}

// Asks the check box itself, because m_add changes only with a data exchange; the distance edit
// thus follows a click at once. A template without the check box leaves it disabled.
void KxProfExchangeDialog::OnUpdateNearAxisDist(kxw::CmdUI* ui)
{
    const auto* check = GetDlgItemAs<kxw::Button>(kNearAxisCheck);
    ui->Enable(check && check->GetCheck() == 1);
}

// ---- Import --------------------------------------------------------------------------------------------------

std::unique_ptr<KxProfExchangeImport> KxProfExchangeDialog::MakeImport(bool nearAxis) const
{
    auto import = std::make_unique<KxProfExchangeImport>(m_profiles, m_axisName, Feedback());
    import->SetPointType(&m_pointInfo);
    // With nearAxis false the import keeps its own rule and ADD and DIST have no effect. The
    // distance is kept as text and becomes a number only here.
    if (nearAxis) import->SetNearAxis(m_add != 0, KxProfExchangeImport::ReadDistance(m_dist));
    return import;
}

void KxProfExchangeDialog::Report(unsigned textId, const QString& path) const
{
    KxProfExchange::ReportNoRecords(Feedback(), textId, path);
}

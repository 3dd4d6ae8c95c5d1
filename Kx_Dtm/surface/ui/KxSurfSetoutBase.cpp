/*
 * Carries the settings that both set-out dialogs share, from the settings section to the controls
 * and back. A derived dialog calls RegisterShared before it loads its section, StartShared after
 * the base's OnInitDialog, and Finish as the last step of OnOK. The point type exists twice, as
 * m_info for the work and as m_infoText for the settings; StartShared turns the text into the info
 * and Finish turns it back.
 */
#include "surface/ui/KxSurfSetoutBase.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

KXW_REGISTER_RESOURCES(KxSurfSetoutBase)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(KxSurfSetoutBase::kPointTypeTitle), QStringLiteral("Absteckung"));
}

KXW_MAP(KxSurfSetoutBase, KxSurfStationsTask)
    .onControl(kxm::BN_CLICKED, KxSurfSetoutBase::kToProject, &KxSurfSetoutBase::OnToProject)
    .onControl(kxm::BN_CLICKED, KxSurfSetoutBase::kPointType, &KxSurfSetoutBase::OnChoosePointType);

// m_info is reset at once, so it is defined even when no stored point type is found later.
KxSurfSetoutBase::KxSurfSetoutBase(unsigned templateId, KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent)
    : KxSurfStationsTask(templateId, base, start, parent, false)
{
    KxObjectTypes::ResetObjInfo(&m_info);
}

KxSurfSetoutBase::~KxSurfSetoutBase() = default;

void KxSurfSetoutBase::DoDataExchange(kxw::DataExchange& dx)
{
    KxSurfStationsTask::DoDataExchange(dx);
    kxw::DDX_Text(dx, kShift, m_shift);
    kxw::DDX_Check(dx, kToProject, m_bToProject);
    kxw::DDX_Check(dx, kList, m_bList);
}

// Only binds the members to their keys. Shift and project switch are not bound, so they begin at
// their defaults, "0.0" and on, in each new dialog.
void KxSurfSetoutBase::RegisterShared(const QString& pointTypeKey)
{
    LoadINI(QStringLiteral("LIST"), &m_bList);
    LoadINI(pointTypeKey, &m_infoText);
}

void KxSurfSetoutBase::StartShared()
{
    // Without the object types or a stored text, m_info stays as the constructor reset it.
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes(); types && !m_infoText.isEmpty())
        types->ObjInfoFromString(m_infoText, &m_info, 0, 1);
    ShowPointType();
    if (kxw::Wnd* button = GetDlgItem(kPointType)) button->EnableWindow(m_bToProject != 0);
}

void KxSurfSetoutBase::ShowPointType()
{
    const KxObjectType* type = m_info.pObjType;
    // With no type or an empty description the button keeps its present caption, at first
    // "Punktart..." from the template.
    if (type && !type->GetDescription().isEmpty()) SetDlgItemText(kPointType, type->GetDescription());
}

void KxSurfSetoutBase::OnToProject()
{
    UpdateData(true);
    if (kxw::Wnd* button = GetDlgItem(kPointType)) button->EnableWindow(m_bToProject != 0);
}

void KxSurfSetoutBase::OnChoosePointType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (types && types->QueryPointInfos(kxw::LoadString(kPointTypeTitle), &m_info, Feedback())) ShowPointType();
}

KxReports* KxSurfSetoutBase::ListReports() const
{
    return m_bList ? KxCoreServices::Get().GetReports(1) : nullptr;
}

// The info must become text before SaveINI, since the text is the member bound to the key. Handing
// the dialog back comes last, and no member is used after it.
void KxSurfSetoutBase::Finish()
{
    EndTask();
    m_infoText = KxObjectTypes::ObjInfoToString(m_info);
    SaveINI(1);
    KxTaskDialog::OnOK();
}

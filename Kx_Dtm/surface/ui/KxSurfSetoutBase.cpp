#include "surface/ui/KxSurfSetoutBase.h"

#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/ui/KxStationsDialog.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QObject>
#include <QTimer>

namespace kxsurfsetoutbase
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kWarningPicture = 1085;
} // namespace kxsurfsetoutbase

KXW_REGISTER_RESOURCES(KxSurfSetoutBase)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(KxSurfSetoutBase::kPointTypeTitle), QStringLiteral("Absteckung"));
}

KXW_MAP(KxSurfSetoutBase, KxSurfTaskDialog)
    .onControl(kxm::BN_CLICKED, KxSurfSetoutBase::kStations, &KxSurfSetoutBase::OnStations)
    .onControl(kxm::BN_CLICKED, KxSurfSetoutBase::kToProject, &KxSurfSetoutBase::OnToProject)
    .onControl(kxm::BN_CLICKED, KxSurfSetoutBase::kPointType, &KxSurfSetoutBase::OnChoosePointType)
    .on(kxm::TaskEnded, &KxSurfSetoutBase::OnEndTaskDialog);

KxSurfSetoutBase::KxSurfSetoutBase(unsigned templateId, KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent)
    : KxSurfTaskDialog(templateId, base, start, parent)
{
    KxObjectTypes::ResetObjInfo(&m_info);
}

KxSurfSetoutBase::~KxSurfSetoutBase() = default;

void KxSurfSetoutBase::DoDataExchange(kxw::DataExchange& dx)
{
    KxSurfTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kShift, m_shift);
    kxw::DDX_Text(dx, kStationText, m_stationText);
    kxw::DDX_Check(dx, kToProject, m_bToProject);
    kxw::DDX_Check(dx, kList, m_bList);
}

void KxSurfSetoutBase::RegisterShared(const QString& pointTypeKey)
{
    LoadINI(QStringLiteral("LIST"), &m_bList);
    LoadINI(pointTypeKey, &m_infoText);
}

void KxSurfSetoutBase::StartShared()
{
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes(); types && !m_infoText.isEmpty())
        types->ObjInfoFromString(m_infoText, &m_info, 0, 1);
    ShowPointType();
    if (kxw::Wnd* button = GetDlgItem(kPointType)) button->EnableWindow(m_bToProject != 0);
}

void KxSurfSetoutBase::ShowPointType()
{
    const KxObjectType* type = m_info.pObjType;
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

void KxSurfSetoutBase::SetStations(const KxDoubleArray& stations, const QString& text)
{
    UpdateData(true);
    m_stations.RemoveAll();
    for (const double station : stations)
        if (m_stations.Add(station) < 0) break;
    m_stationText = text;
    UpdateData(false);
}

void KxSurfSetoutBase::OnStations()
{
    const KxAxis* axis = SelectedAxis();
    if (m_pStationsDlg || !axis) return;
    m_pStationsDlg = std::make_unique<KxStationsDialog>(m_pBase, const_cast<KxAxis*>(axis), GetParent(), this,
                                                        &m_stations, nullptr, KxStationsDialog::kSurfaceRange,
                                                        StationsLane());
}

kxw::LRESULT KxSurfSetoutBase::OnEndTaskDialog()
{
    if (!m_pStationsDlg) return 0;
    if (const KxDoubleArray* stations = m_pStationsDlg->GetArray1())
        SetStations(*stations, m_pStationsDlg->FormatInfo());
    // The sub-task is still on the stack of its own end message: it is deleted once that has returned.
    m_ended.push_back(std::move(m_pStationsDlg));
    if (!m_pReaper) m_pReaper = std::make_unique<QObject>();
    QTimer::singleShot(0, m_pReaper.get(), [this] { m_ended.clear(); });
    NotifyChanged(1, nullptr);
    SetFocus();
    return 0;
}

unsigned KxSurfSetoutBase::Wanted()
{
    return m_pStationsDlg ? m_pStationsDlg->Wanted() : unsigned(kWantAxis);
}

int KxSurfSetoutBase::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    return m_pStationsDlg ? m_pStationsDlg->CatchCoords(x, y, tolerance, flags)
                          : KxSurfTaskDialog::CatchCoords(x, y, tolerance, flags);
}

void KxSurfSetoutBase::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double size)
{
    if (m_pStationsDlg) {
        m_pStationsDlg->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    if (dc && m_stations.GetSize() >= 2) DrawPreview(*dc, pixelX, orgX, pixelY, orgY, colour);
}

bool KxSurfSetoutBase::ReadyToRun()
{
    if (!UpdateData(true)) return false;
    if (m_pStationsDlg) {
        IsClearSubDialog(m_pStationsDlg.get());
        return false;
    }
    if (m_stations.IsEmpty()) {
        Feedback().Ask(kxsurfsetoutbase::kModule, GetHelpID(), kxsurfsetoutbase::kWarningPicture, 0, kNoStationsText);
        OnStations();
        return false;
    }
    return true;
}

KxReports* KxSurfSetoutBase::ListReports() const
{
    return m_bList ? KxCoreServices::Get().GetReports(1) : nullptr;
}

void KxSurfSetoutBase::Finish()
{
    EndTask();
    m_infoText = KxObjectTypes::ObjInfoToString(m_info);
    SaveINI(1);
    KxTaskDialog::OnOK();
}

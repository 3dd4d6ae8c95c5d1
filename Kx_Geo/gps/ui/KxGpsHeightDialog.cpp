#include "gps/ui/KxGpsHeightDialog.h"

#include "api/KxDatum.h"
#include "framework/ui/KxNumberField.h"
#include "gps/KxGpsAntennaCorrection.h"
#include "gps/KxGpsCorrectReport.h"
#include "gps/KxGpsCorrectTask.h"
#include "gps/KxGpsData.h"
#include "gps/ui/KxGpsAntennaPicture.h"
#include "obs/KxObsPoints.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxgpsheightdialog
{
constexpr unsigned kLateralText = 21511;
constexpr unsigned kHeightText = 21512;
} // namespace kxgpsheightdialog

KXW_REGISTER_RESOURCES(KxGpsHeightDialog)
{
    using D = KxGpsHeightDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxgpsheightdialog::kLateralText), QStringLiteral("In Lage %.3f"));
    r.AddString(module, int(kxgpsheightdialog::kHeightText), QStringLiteral("In Höhe %.3f"));
    kxw::Dlg d(D::kTemplate, u"Korrektur wegen Antennenhöhe");
    d.font(u"Microsoft Sans Serif", 8).size(300, 176);
    d.placeholder(D::kPicture, kxw::Kind::Static).at(7, 7, 170, 162);
    d.label(-1, u"Ref.punkt").at(220, 10, 36, 8);
    d.label(-1, u"Roverpunkt").at(258, 10, 38, 8);
    d.label(-1, u"Alt").at(184, 24, 30, 8);
    d.label(D::kOldReference, u"").at(220, 24, 36, 8);
    d.label(D::kOldRover, u"").at(258, 24, 36, 8);
    d.label(-1, u"&Neu").at(184, 40, 30, 8);
    d.edit(D::kNewReference).at(220, 38, 36, 12);
    d.edit(D::kNewRover).at(258, 38, 36, 12);
    d.group(-1, u"Abweichung").at(184, 58, 110, 40);
    d.label(D::kLateral, u"").at(190, 70, 100, 8);
    d.label(D::kHeight, u"").at(190, 82, 100, 8);
    d.end();
    d.check(D::kReport, u"&Protokoll").at(184, 106, 100, 10);
    d.defButton(IDOK, u"OK").at(184, 155, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(242, 155, 52, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxGpsHeightDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxGpsHeightDialog::kNewReference, &KxGpsHeightDialog::OnHeightChanged)
    .onControl(kxm::EN_CHANGE, KxGpsHeightDialog::kNewRover, &KxGpsHeightDialog::OnHeightChanged)
    .onControl(kxm::EN_SETFOCUS, KxGpsHeightDialog::kNewReference, &KxGpsHeightDialog::OnReferenceFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsHeightDialog::kNewRover, &KxGpsHeightDialog::OnRoverFocus);

KxGpsHeightDialog::KxGpsHeightDialog(KxGpsData& data, std::int64_t station, std::int64_t target,
                                     std::int64_t stationPoint, std::int64_t targetPoint, const double wgs[3],
                                     KxGpsCorrectReport* report, kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplate, parent), m_data(data), m_station(station), m_target(target), m_stationPoint(stationPoint),
      m_targetPoint(targetPoint), m_report(report), m_feedback(feedback ? feedback : &KxFeedback::Default()),
      m_picture(std::make_unique<KxGpsAntennaPicture>(KxGpsAntennaPicture::Kind::Heights))
{
    std::copy_n(wgs, 3, m_wgs);
}

KxGpsHeightDialog::~KxGpsHeightDialog() = default;

const KxGpsTarget& KxGpsHeightDialog::Stored() const
{
    return m_data.GetStation(m_station)->GetTargetPtr(m_target);
}

const KxDatum* KxGpsHeightDialog::Datum() const
{
    const KxObsPoints* points = m_data.GetPoints();
    return points ? points->Datum() : nullptr;
}

void KxGpsHeightDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Text(dx, kOldReference, m_oldReferenceText);
    DDX_Number(dx, kNewReference, m_newReferenceText);
    kxw::DDX_Text(dx, kOldRover, m_oldRoverText);
    DDX_Number(dx, kNewRover, m_newRoverText);
    kxw::DDX_Check(dx, kReport, m_bReport);
}

bool KxGpsHeightDialog::OnInitDialog()
{
    m_bReport = 1;
    const KxGpsTarget& stored = Stored();
    // The stored heights are shown whether or not the baseline carries the antenna-height flag.
    m_oldReferenceText = m_newReferenceText = FormatDouble(stored.heights[0], 3);
    m_oldRoverText = m_newRoverText = FormatDouble(stored.heights[1], 3);
    m_applied = false;
    std::fill_n(m_vector, 3, 0.0);
    m_lateral = m_heightDeviation = 0;
    ReplaceControl(kPicture, m_picture.get());
    KxDialog::OnInitDialog();
    m_picture->SetNames(m_data.GetStation(m_station)->GetName().left(16).trimmed(), stored.name.left(16).trimmed());
    ShowDeviations();
    return true;
}

bool KxGpsHeightDialog::Compute()
{
    const KxDatum* datum = Datum();
    const KxGpsTarget& stored = Stored();
    m_newReference = GetDouble(GetDlgItemText(kNewReference).trimmed());
    m_newRover = GetDouble(GetDlgItemText(kNewRover).trimmed());
    if (!datum || !KxGpsAntennaCorrection::CorrectHeights(*datum, m_wgs, stored, m_newReference, m_newRover, m_vector))
        return false;
    const KxObsPoints* points = m_data.GetPoints();
    if (m_stationPoint < 0 || m_targetPoint < 0 || !points) return true;
    const KxPoint3D rover = points->Position(m_targetPoint);
    if (rover.x >= 1e99 || rover.y >= 1e99 || rover.z >= 1e99) return true;
    KxGpsAntennaCorrection::Deviation deviation;
    if (KxGpsAntennaCorrection::Compare(*datum, m_wgs, m_vector, rover, deviation)) {
        m_lateral = deviation.lateral;
        m_heightDeviation = deviation.height;
    }
    return true;
}

void KxGpsHeightDialog::ShowDeviations()
{
    if (m_stationPoint < 0 || m_targetPoint < 0) {
        SetDlgItemText(kLateral, QString());
        SetDlgItemText(kHeight, QString());
        return;
    }
    Compute();
    SetDlgItemText(kLateral, kxw::Format(kxw::StringTable::Load(kxgpsheightdialog::kLateralText), m_lateral));
    SetDlgItemText(kHeight, kxw::Format(kxw::StringTable::Load(kxgpsheightdialog::kHeightText), m_heightDeviation));
}

void KxGpsHeightDialog::OnHeightChanged()
{
    ShowDeviations();
}

void KxGpsHeightDialog::OnReferenceFocus()
{
    m_picture->PointArrowAt(true);
}

void KxGpsHeightDialog::OnRoverFocus()
{
    m_picture->PointArrowAt(false);
}

void KxGpsHeightDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (!Compute()) {
        m_feedback->Ask(KxGpsCorrectTask::Module(), kTemplate, KxGpsCorrectTask::kErrorPicture, 0,
                        KxGpsCorrectTask::kNoConversionText);
        return;
    }
    if (m_bReport && m_report)
        m_report->WriteHeights(m_data.GetStation(m_station)->GetName(), Stored(), m_newReference, m_newRover, m_vector);
    m_applied = true;
    EndDialog(IDOK);
}

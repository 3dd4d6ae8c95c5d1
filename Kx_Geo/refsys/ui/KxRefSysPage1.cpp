#include "refsys/ui/KxRefSysPage1.h"

#include "api/KxDatum.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/ui/KxRefSysDialog.h"
#include "utilities/KxNumbers.h"

namespace kxrefsyspage1
{
using P = KxRefSysPage1;
constexpr unsigned kModes = 23282;
constexpr double kWgsA = 6378137.0;
constexpr double kWgsSecondEccSq = 0.006739496742;
} // namespace kxrefsyspage1

KXW_REGISTER_RESOURCES(KxRefSysPage1)
{
    using P = KxRefSysPage1;
    kxw::Dlg d(int(P::kTemplate), u"System &1");
    d.font(u"Microsoft Sans Serif", 8).size(220, 130);
    d.label(-1, u"Eingabe").at(7, 9, 50, 8);
    d.dropList(P::kMode).at(60, 7, 150, 60);
    d.label(-1, u"X / Länge").at(7, 27, 50, 8);
    d.edit(P::kX).at(60, 25, 100, 12);
    d.edit(P::kLongitude).at(60, 25, 100, 12);
    d.label(-1, u"Y / Breite").at(7, 43, 50, 8);
    d.edit(P::kY).at(60, 41, 100, 12);
    d.edit(P::kLatitude).at(60, 41, 100, 12);
    d.label(-1, u"Z / Höhe").at(7, 59, 50, 8);
    d.edit(P::kZ).at(60, 57, 100, 12);
    d.label(-1, u"WGS 84").at(7, 79, 50, 8);
    d.edit(P::kShowX).at(60, 77, 100, 12);
    d.edit(P::kShowY).at(60, 91, 100, 12);
    d.edit(P::kShowZ).at(60, 105, 100, 12);
    d.defButton(IDOK, u"&Weiter").at(164, 112, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRefSysPage1, KxStepPage)
    .onControl(kxm::CBN_SELCHANGE, KxRefSysPage1::kMode, &KxRefSysPage1::OnModeChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage1::kX, &KxRefSysPage1::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage1::kY, &KxRefSysPage1::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage1::kZ, &KxRefSysPage1::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage1::kLongitude, &KxRefSysPage1::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage1::kLatitude, &KxRefSysPage1::OnInputChanged);

KxRefSysPage1::KxRefSysPage1(KxRefSysDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

void KxRefSysPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    DDX_Degree(dx, kLongitude, m_longitudeEdit, m_longitude);
    DDX_Degree(dx, kLatitude, m_latitudeEdit, m_latitude);
}

bool KxRefSysPage1::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    if (auto* mode = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kMode))) {
        mode->AddString(kxrefsys::TextPart(kxrefsyspage1::kModes, 0));
        mode->AddString(kxrefsys::TextPart(kxrefsyspage1::kModes, 1));
        mode->SetCurSel(0);
    }
    for (const int id : {int(kShowX), int(kShowY), int(kShowZ)})
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(true);
    SetTextOf(kX, m_texts[0]);
    SetTextOf(kY, m_texts[1]);
    SetTextOf(kZ, m_texts[2]);
    ShowMode();
    m_ready = true;
    Recompute();
    return false;
}

void KxRefSysPage1::ShowMode()
{
    for (const int id : {int(kX), int(kY)})
        if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(m_mode == 0 ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (KxDegEdit* edit : {&m_longitudeEdit, &m_latitudeEdit})
        edit->ShowWindow(m_mode == 1 ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxRefSysPage1::OnModeChanged()
{
    const int mode = GetIndexOf(kMode);
    if (mode == m_mode || mode < 0) return;
    m_ready = false;
    if (mode == 1) {
        double cartesian[3] = {m_texts[0].toDouble(), m_texts[1].toDouble(), m_texts[2].toDouble()}, geo[3] = {};
        KxDatum::GeoToCartesian(geo, cartesian, kxrefsyspage1::kWgsA, kxrefsyspage1::kWgsSecondEccSq, 0);
        m_longitude = KxDatum::ModifyWestTurn(geo[0]);
        m_latitude = geo[1];
        UpdateData(false);
        SetTextOf(kZ, FormatDouble(geo[2], 3));
    } else {
        SetTextOf(kX, m_texts[0]);
        SetTextOf(kY, m_texts[1]);
        SetTextOf(kZ, m_texts[2]);
    }
    m_mode = mode;
    ShowMode();
    m_ready = true;
    Recompute();
}

void KxRefSysPage1::Recompute()
{
    if (!m_ready) return;
    if (m_mode == 1) {
        UpdateData(true);
        double geo[3] = {KxDatum::ModifyWestTurn(m_longitude), m_latitude, GetDoubleOf(kZ)}, cartesian[3] = {};
        KxDatum::GeoToCartesian(geo, cartesian, kxrefsyspage1::kWgsA, kxrefsyspage1::kWgsSecondEccSq, 1);
        for (int i = 0; i < 3; ++i)
            m_texts[size_t(i)] = FormatDouble(cartesian[i], 3);
    } else {
        m_texts = {GetTextOf(kX), GetTextOf(kY), GetTextOf(kZ)};
    }
    SetTextOf(kShowX, m_texts[0]);
    SetTextOf(kShowY, m_texts[1]);
    SetTextOf(kShowZ, m_texts[2]);
    for (int step = 1; step < 4; ++step)
        m_wizard.SetValid(step, 0, 0);
}

void KxRefSysPage1::OnInputChanged()
{
    Recompute();
}

void KxRefSysPage1::OnOK()
{
    Recompute();
    const double x = GetDoubleOf(kShowX), y = GetDoubleOf(kShowY), z = GetDoubleOf(kShowZ);
    if (m_wizard.SetTestPoint(x, y, z, 1)) KxStepPage::OnOK();
}

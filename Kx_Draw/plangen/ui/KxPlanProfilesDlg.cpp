// KxPlanProfilesDlg: template, settings, the lists of cross sections, longitudinal profiles and masks, the layer
// choice and the selection written on OK.

#include "plangen/ui/KxPlanProfilesDlg.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanSettingsIo.h"
#include "plangen/KxPlanTexts.h"
#include "plangen/ui/KxPlanLayerGroup.h"
#include "plangen/ui/KxPlanOptionDlg.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <algorithm>

namespace kxplanprofilesdlg
{
const QString kCrossTitle = QStringLiteral("Achsname   |Station      ");
const QString kLongTitle = QStringLiteral("Achsname   |Abstand      ");
const QString kMaskTitle = QStringLiteral("Element    |Layermaske");
const QString kMaskPrompt = QStringLiteral("|Layermaske");
/// The element names of the three masks (elements 11 to 13 of the plan's fifteen).
const QString kMaskElements[3] = {QStringLiteral("QP-Linie"), QStringLiteral("QP-Station"),
                                  QStringLiteral("LP-Linie")};
constexpr KxPlanSettings::Mask kMaskKeys[3] = {KxPlanSettings::CrossSectionMask, KxPlanSettings::ProfileTextMask,
                                               KxPlanSettings::LongSectionMask};
/// Nothing was done (the suite's message 1004) with its picture.
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kNothingDonePicture = 1050;
constexpr int kStationDecimals = 3;

KxLayers* Layers()
{
    return KxCoreServices::Get().GetLayers();
}

KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}
} // namespace kxplanprofilesdlg

KXW_REGISTER_RESOURCES(KxPlanProfilesDlg)
{
    using D = KxPlanProfilesDlg;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kSummaryString, QString::fromUtf8("%Id Querprofile, %Id Längsprofile"));
    r.AddString(module, D::kBooksString, QString::fromUtf8("%Id Deckenbücher"));
    kxw::Dlg d(D::kTemplateId, u"Profile");
    d.font(u"Microsoft Sans Serif", 8).size(200, 360).style(kxw::ws::ThickFrame);
    d.label(0, u"&Querprofile").at(7, 5, 186, 9);
    d.placeholder(D::kCrossList, kxw::Kind::ListView).at(7, 15, 186, 95);
    d.label(0, QString::fromUtf8("&Längsprofile")).at(7, 114, 186, 9);
    d.placeholder(D::kLongList, kxw::Kind::ListView).at(7, 124, 186, 45);
    d.label(0, QString::fromUtf8("Schrift&größe (mm)")).at(7, 176, 90, 9);
    d.edit(D::kSizeEdit).at(100, 174, 40, 12);
    d.label(0, u"Anzahl &Nachkommastellen").at(7, 192, 90, 9);
    d.edit(D::kDecimalsEdit).at(100, 190, 30, 12);
    d.spin(D::kDecimalsSpin).at(130, 190, 10, 12);
    d.check(D::kEntireCheck, u"&Einseitige Profile bis Achse zeichnen").at(7, 207, 186, 10);
    d.label(0, u"&Platzierung").at(7, 222, 50, 9);
    d.dropList(D::kPlacementCombo).at(60, 220, 80, 60);
    d.picture(D::kPlacementPreview, kxw::ws::SsBlackFrame).at(145, 218, 48, 16);
    d.group(10635, u"Layernamen").at(7, 238, 186, 92);
    d.check(D::kDistinguishCheck, u"Achsnamen &unterscheiden").at(13, 249, 120, 10);
    d.button(D::kLayerButton, u"&Layer...").at(13, 262, 50, 13);
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(68, 262, 119, 13);
    d.check(D::kUseMaskCheck, u"&Layermaske verwenden").at(13, 279, 120, 10);
    d.placeholder(D::kMaskList, kxw::Kind::ListView).at(13, 291, 174, 34);
    d.end();
    d.button(D::kOptionsButton, u"&Optionen...").at(7, 338, 55, 14);
    d.defButton(IDOK, u"OK").at(86, 338, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(141, 338, 52, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxPlanProfilesDlg, KxDialog)
    .onControl(kxm::EN_CHANGE, KxPlanProfilesDlg::kDecimalsEdit, &KxPlanProfilesDlg::OnDecimals)
    .onControl(kxm::CBN_SELENDOK, KxPlanProfilesDlg::kPlacementCombo, &KxPlanProfilesDlg::OnPlacement)
    .onControl(kxm::BN_CLICKED, KxPlanProfilesDlg::kLayerButton, &KxPlanProfilesDlg::OnLayer)
    .onControl(kxm::BN_CLICKED, KxPlanProfilesDlg::kOptionsButton, &KxPlanProfilesDlg::OnOptions)
    .onControl(kxm::BN_CLICKED, KxPlanProfilesDlg::kUseMaskCheck, &KxPlanProfilesDlg::OnUseMask)
    .onControl(kxm::BN_CLICKED, KxPlanProfilesDlg::kDistinguishCheck, &KxPlanProfilesDlg::OnDistinguish);

KxPlanProfilesDlg::KxPlanProfilesDlg(KxCoorBase* project, const QPoint* corner, kxw::Wnd* parent,
                                     const KxPlanSettings& plan, KxFeedback& feedback)
    : KxDialog(kTemplateId, parent), m_pProject(project), m_corner(corner ? *corner : QPoint()),
      m_hasCorner(corner != nullptr), m_plan(plan), m_feedback(feedback)
{}

KxPlanProfilesDlg::~KxPlanProfilesDlg() = default;

void KxPlanProfilesDlg::LoadSettings()
{
    m_params = KxPlanProfilesParams();
    kxplansettingsio::Load(kxplanprofilesdlg::Persist(), KxPlanProfilesParams::kScope,
                           QString::fromUtf16(KxPlanProfilesParams::kSection), m_params);
    m_params.fractal = std::clamp(m_params.fractal, 0, kMaxDecimals);
    KxLayers* layers = kxplanprofilesdlg::Layers();
    if (const KxLayer* layer = layers ? layers->GetLayer(m_params.layer, 0) : nullptr)
        m_params.layer = layer->GetName();
}

void KxPlanProfilesDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kSizeEdit, m_params.size);
    kxw::DDX_Text(dx, kDecimalsEdit, m_params.fractal);
    kxw::DDX_Check(dx, kEntireCheck, m_params.entire);
    kxw::DDX_Check(dx, kDistinguishCheck, m_distinguish);
    kxw::DDX_Check(dx, kUseMaskCheck, m_useMask);
}

bool KxPlanProfilesDlg::OnInitDialog()
{
    using namespace kxplanprofilesdlg;
    if (m_hasCorner) SetTopLeft(m_corner.x(), m_corner.y(), nullptr);
    LoadSettings();
    KxDialog::OnInitDialog();
    if (m_params.width > 0 && m_params.height > 0) SetSize(m_params.width, m_params.height);
    m_distinguish = m_plan.distinguish[KxPlanSettings::Profiles];
    m_useMask = m_plan.useMask[KxPlanSettings::Profiles];
    for (int i = 0; i < 3; ++i)
        m_masks[std::size_t(i)] = m_plan.masks[kMaskKeys[i]];
    m_pCross = MakeList(kCrossList, kCrossTitle, 1);
    m_pLong = MakeList(kLongList, kLongTitle, 1);
    m_pMasks = MakeList(kMaskList, kMaskTitle, 0);
    if (!m_pCross || !m_pLong || !m_pMasks) return false;
    m_pMasks->EnableEdit(kMaskPrompt, nullptr, 2, 1, 0);
    FillProfiles(*m_pCross, KxProfile::kCrossSection);
    FillProfiles(*m_pLong, KxProfile::kLongSection);
    FillMasks();
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kDecimalsSpin)) {
        spin->SetRange(0, kMaxDecimals);
        spin->SetPos(m_params.fractal);
    }
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kPlacementCombo)) {
        combo->AddString(QStringLiteral("Auf der Linie"));
        combo->AddString(QStringLiteral("Rechts der Linie"));
        combo->SetCurSel(m_params.typet == 1 ? 1 : 0);
    }
    UpdateData(false);
    Enable(kMaskList, m_useMask != 0);
    UpdateLayerButton();
    m_ready = true;
    return true;
}

std::unique_ptr<KxListCtrl> KxPlanProfilesDlg::MakeList(int id, const QString& title, int checks)
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(unsigned(id), this, nullptr)) return nullptr;
    list->SetDisplayStyle(checks);
    list->SetListMode(1, 0);
    if (checks) list->AllowSelMenu(1, nullptr);
    list->SetTitle(title, 1.5);
    return list;
}

void KxPlanProfilesDlg::FillProfiles(KxListCtrl& list, unsigned type)
{
    KxAxes* axes = m_pProject ? m_pProject->GetAxes() : nullptr;
    KxProfiles* profiles = m_pProject ? m_pProject->GetProfiles() : nullptr;
    if (!axes || !profiles) return;
    const std::int64_t count = profiles->GetCount();
    const std::int64_t alignments = axes->GetCount();
    for (std::int64_t a = 0; a < alignments; ++a) {
        const QString name = axes->GetName(a);
        for (std::int64_t i = 0; i < count; ++i) {
            const KxProfile* profile = profiles->GetProfile(i);
            if (!profile || profile->GetType() != type || profile->GetAxisName() != name) continue;
            QString value;
            if (type == KxProfile::kCrossSection) {
                value = axes->FormatStation(profile->GetStation(), kxplanprofilesdlg::kStationDecimals, 0);
            } else if (profile->GetPointCount(0, -100, -100) > 0) {
                double offset = 0.0;
                profile->GetPoint(0, &offset, nullptr, nullptr, nullptr, nullptr, 0);
                value = QString::asprintf("%.1f", offset);
            }
            list.InsertItem(list.GetItemCount(), name + u'|' + value, std::uint64_t(i),
                            profile->IsSelected() == 1 ? 1 : 0);
        }
    }
    list.Sort(0, 1);
}

void KxPlanProfilesDlg::FillMasks()
{
    m_pMasks->DeleteAllItems();
    for (int i = 0; i < 3; ++i)
        m_pMasks->InsertItem(i, kxplanprofilesdlg::kMaskElements[i] + u'|' + m_masks[std::size_t(i)], std::uint64_t(i),
                             0);
}

void KxPlanProfilesDlg::ReadMasks()
{
    if (!m_pMasks || m_pMasks->GetItemCount() != 3) return;
    for (int i = 0; i < 3; ++i) {
        const QString text = m_pMasks->GetItemText(i, 1);
        if (text == m_masks[std::size_t(i)]) continue;
        m_masks[std::size_t(i)] = text;
        m_masksChanged = true;
    }
}

void KxPlanProfilesDlg::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void KxPlanProfilesDlg::UpdateLayerButton()
{
    kxplanlayergroup::Show(*this, kLayerButton, kPreview, m_distinguish != 0, m_params.layer);
}

void KxPlanProfilesDlg::OnDecimals()
{
    if (!m_ready) return;
    kxw::Wnd* field = GetDlgItem(kDecimalsEdit);
    if (!field) return;
    bool number = false;
    const int value = field->GetWindowText().trimmed().toInt(&number);
    if (number && value > kMaxDecimals) field->SetWindowText(QString::number(kMaxDecimals));
}

void KxPlanProfilesDlg::OnPlacement()
{
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kPlacementCombo)) m_params.typet = combo->GetCurSel() == 1 ? 1 : 0;
}

void KxPlanProfilesDlg::OnLayer()
{
    if (m_distinguish) return;
    kxplanlayergroup::Pick(m_params.layer, m_feedback);
    UpdateLayerButton();
}

void KxPlanProfilesDlg::OnDistinguish()
{
    if (!m_ready) return;
    m_distinguish = IsDlgButtonChecked(kDistinguishCheck) == 1 ? 1 : 0;
    UpdateLayerButton();
}

void KxPlanProfilesDlg::OnUseMask()
{
    if (!m_ready) return;
    m_useMask = IsDlgButtonChecked(kUseMaskCheck) == 1 ? 1 : 0;
    Enable(kMaskList, m_useMask != 0);
}

void KxPlanProfilesDlg::OnOptions()
{
    ReadMasks();
    UpdateData(true);
    KxPlanOptionDlg options(this, KxPlanOptionDlg::ProfilesMode, m_plan, m_pProject, nullptr, nullptr);
    options.SetCallerValues(m_distinguish, m_useMask, m_masks.data(), 3);
    if (options.DoModal() == IDOK) {
        const KxPlanSettings& chosen = options.Settings();
        m_distinguish = chosen.distinguish[KxPlanSettings::Profiles];
        m_useMask = chosen.useMask[KxPlanSettings::Profiles];
        if (options.MasksChanged()) {
            for (int i = 0; i < 3; ++i)
                m_masks[std::size_t(i)] = chosen.masks[kxplanprofilesdlg::kMaskKeys[i]];
            FillMasks();
        }
        options.WritePlanWide(m_plan);
    }
    m_ready = false;
    UpdateData(false);
    m_ready = true;
    UpdateLayerButton();
    Enable(kMaskList, m_useMask != 0);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
}

void KxPlanProfilesDlg::OnOK()
{
    m_ready = false;
    const bool read = UpdateData(true);
    m_ready = true;
    if (!read) return;
    m_params.fractal = std::clamp(m_params.fractal, 0, kMaxDecimals);
    OnPlacement();
    ReadMasks();
    KxProfiles* profiles = m_pProject ? m_pProject->GetProfiles() : nullptr;
    bool any = false;
    for (KxListCtrl* list : {m_pCross.get(), m_pLong.get()}) {
        for (int row = 0; list && profiles && row < list->GetItemCount(); ++row) {
            const int check = list->GetCheck(row) == 1 ? 1 : 0;
            if (KxProfile* profile = profiles->GetProfile(std::int64_t(list->GetKey(row)))) profile->Select(check);
            any = any || check;
        }
    }
    if (!any) {
        m_feedback.Ask(QString::fromLatin1(kxplantexts::kModule), 0, kxplanprofilesdlg::kNothingDonePicture, 0,
                       kxplanprofilesdlg::kNothingDone);
        return;
    }
    const QSize size = GetDialogSizeForSave();
    m_params.width = size.width();
    m_params.height = size.height();
    kxplansettingsio::Save(kxplanprofilesdlg::Persist(), KxPlanProfilesParams::kScope,
                           QString::fromUtf16(KxPlanProfilesParams::kSection), m_params, m_feedback);
    m_plan.distinguish[KxPlanSettings::Profiles] = m_distinguish;
    m_plan.useMask[KxPlanSettings::Profiles] = m_useMask;
    for (int i = 0; i < 3; ++i)
        m_plan.masks[kxplanprofilesdlg::kMaskKeys[i]] = m_masks[std::size_t(i)];
    EndDialog(IDOK);
}

// KxPlanSymsizeDlg: template, the stored pair of kind and factor, the radio choice and its commit.

#include "plangen/ui/KxPlanSymsizeDlg.h"

#include "drawing/KxDrawScales.h"
#include "plangen/KxPlanSettingsIo.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

namespace kxplansymsizedlg
{
KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}
} // namespace kxplansymsizedlg

KXW_REGISTER_RESOURCES(KxPlanSymsizeDlg)
{
    using namespace kxw::tpl;
    using D = KxPlanSymsizeDlg;
    // The order of the four radios gives m_radio its values 0 to 3, on which OnInitDialog,
    // EnableFields and OnOK rely. Only the first one starts a group, so they exclude one another.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, QString::fromUtf8("Symbolgröße"))
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .radio(D::kObjectRadio, u"Von &Objektarten", Group | TabStop)
                                                     .label(-1, u"Faktor:")
                                                     .edit(D::kObjectFactor)
                                                     .radio(D::kViewRadio, u"Von &Ansichtsebenen")
                                                     .label(-1, u"Faktor:")
                                                     .edit(D::kViewFactor)
                                                     .radio(D::kFixedRadio, u"&Fest einstellen mit (mm)")
                                                     .edit(D::kFixedSize)
                                                     .radio(D::kAttributeRadio, u"V&on Attribut")
                                                     .dropList(D::kAttributeBox)
                                                     .end()
                                                     .label(-1, u"1 :")
                                                     .label(D::kScaleLabel, u"")
                                                     .defButton(IDOK, u"OK")
                                                     .button(IDCANCEL, u"Abbrechen"));
}

KXW_MAP(KxPlanSymsizeDlg, KxDialog)
    .onControl(kxm::BN_CLICKED, KxPlanSymsizeDlg::kObjectRadio, &KxPlanSymsizeDlg::OnRadio)
    .onControl(kxm::BN_CLICKED, KxPlanSymsizeDlg::kViewRadio, &KxPlanSymsizeDlg::OnRadio)
    .onControl(kxm::BN_CLICKED, KxPlanSymsizeDlg::kFixedRadio, &KxPlanSymsizeDlg::OnRadio)
    .onControl(kxm::BN_CLICKED, KxPlanSymsizeDlg::kAttributeRadio, &KxPlanSymsizeDlg::OnRadio);

// The scale serves only for the label in the dialog; it does not enter the symbol factor.
KxPlanSymsizeDlg::KxPlanSymsizeDlg(double scale, const QStringList& attributeNames, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_scale(scale), m_attributeNames(attributeNames)
{}

KxPlanSymsizeDlg::~KxPlanSymsizeDlg() = default;

void KxPlanSymsizeDlg::LoadSettings()
{
    m_params = KxPlanSymsizeParams();
    kxplansettingsio::Load(kxplansymsizedlg::Persist(), KxPlanSymsizeParams::kScope,
                           QString::fromUtf16(KxPlanSymsizeParams::kSection), m_params);
    // Kind and factor are worked out against the present attribute names, as a stored attribute
    // may have another position in them or be gone.
    m_kind = m_params.Kind(m_attributeNames);
    m_factor = m_params.Factor(m_attributeNames);
}

// The attribute box is not exchanged here; OnInitDialog fills it and OnOK reads it.
void KxPlanSymsizeDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kObjectRadio, m_radio);
    kxw::DDX_Text(dx, kObjectFactor, m_params.objectFactor);
    kxw::DDX_Text(dx, kViewFactor, m_params.viewFactor);
    kxw::DDX_Text(dx, kFixedSize, m_params.fixedSize);
}

bool KxPlanSymsizeDlg::OnInitDialog()
{
    // Loads again at each opening, so the caller need not have called LoadSettings and changes
    // from a cancelled run are dropped.
    LoadSettings();
    const bool attributes = !m_attributeNames.isEmpty();
    // Without names the attribute radio is disabled below, so the choice falls back to the view
    // layers.
    if (!attributes && m_kind >= 1) m_kind = -1;
    // Maps the kind to the radio: -2, -1 and 0 become 0, 1 and 2, and a kind from 1 up becomes 3,
    // since the box tells the attributes apart. OnOK holds the reverse mapping.
    m_radio = m_kind >= 1 ? 3 : m_kind + 2;
    KxDialog::OnInitDialog();
    if (kxw::Wnd* scale = GetDlgItem(kScaleLabel))
        scale->SetWindowText(m_scale > 0.0 ? KxDrawScales::FormatScale(m_scale, 0) : QString());
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kAttributeBox)) {
        box->ResetContent();
        // A stored attribute that is not among the names leaves the first entry chosen.
        int chosen = 0;
        for (int i = 0; i < m_attributeNames.size(); ++i) {
            box->AddString(m_attributeNames[i]);
            if (m_attributeNames[i] == m_params.attribute) chosen = i;
        }
        if (attributes) box->SetCurSel(chosen);
    }
    if (kxw::Wnd* radio = GetDlgItem(kAttributeRadio)) radio->EnableWindow(attributes);
    UpdateData(false);
    EnableFields();
    return true;
}

void KxPlanSymsizeDlg::OnRadio()
{
    // Brings the new choice into m_radio, which EnableFields goes by.
    UpdateData(true);
    EnableFields();
}

// Leaves only the field of the chosen radio enabled. The order of the ids must match that of the
// radios; the attribute box also needs at least one name.
void KxPlanSymsizeDlg::EnableFields()
{
    const int fields[4] = {kObjectFactor, kViewFactor, kFixedSize, kAttributeBox};
    for (int i = 0; i < 4; ++i)
        if (kxw::Wnd* field = GetDlgItem(fields[i]))
            field->EnableWindow(m_radio == i && (i < 3 || !m_attributeNames.isEmpty()));
}

void KxPlanSymsizeDlg::OnOK()
{
    // If a field cannot be read, the dialog stays open and nothing is stored.
    if (!UpdateData(true)) return;
    // Sets the pair of kind and factor from the chosen radio. The texts of the other fields stay
    // in m_params and are stored along with it.
    switch (m_radio) {
    case 0:
        m_kind = -2;
        m_factor = GetDouble(m_params.objectFactor);
        break;
    case 1:
        m_kind = -1;
        m_factor = GetDouble(m_params.viewFactor);
        break;
    case 2:
        m_kind = 0;
        m_factor = GetDouble(m_params.fixedSize);
        break;
    default: {
        m_kind = 1;
        const auto* box = GetDlgItemAs<kxw::ComboBox>(kAttributeBox);
        const int chosen = box ? box->GetCurSel() : -1;
        // Kinds of attributes count from 1, the box from 0: the third entry has index 2 and gives
        // kind 3. Without a selection the kind stays 1 and the stored attribute name is kept.
        if (chosen >= 0) {
            m_params.attribute = box->GetLBText(chosen);
            m_kind = chosen + 1;
        }
        // An attribute kind has no factor field in the dialog, so 0.0 is handed out here.
        m_factor = 0.0;
        break;
    }
    }
    // The position alone would be wrong once the names change, so the attribute's name is stored
    // beside it.
    m_params.kind = m_kind;
    kxplansettingsio::Save(kxplansymsizedlg::Persist(), KxPlanSymsizeParams::kScope,
                           QString::fromUtf16(KxPlanSymsizeParams::kSection), m_params, KxFeedback::Default());
    EndDialog(IDOK);
}

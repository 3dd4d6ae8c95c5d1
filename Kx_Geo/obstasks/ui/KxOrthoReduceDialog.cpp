/*
 * Collects the coefficients and the gravity attribute of the reduction, checks them and, when
 * asked to compute, writes the reduction list. The constructor fills the member texts from the
 * project and the settings, OnInitDialog copies them into the controls, and ReadControls brings
 * them back before they are used. A change of gravity kind rebuilds the attribute list and ends in
 * ShowMeans, which also makes the newly selected attribute the current one. GetParameters works
 * from the members alone, so it gives what the last ReadControls took over. OnOK saves and closes
 * only after every check and the optional listing have succeeded.
 */
#include "obstasks/ui/KxOrthoReduceDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "files/KxData.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxNumberField.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obsanalysis/KxOrthoStoredParams.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QWidget>

namespace kxorthoreduce
{
/// The attribute kinds of Bouguer anomalies and of gravity values.
constexpr int kAnomalyKind = 4;
constexpr int kGravityKind = 9;
/// The settings of the parameters: the user's and the program's.
constexpr int kScope = 2;
/// "Die Bouguer-Anomalie bzw. der Schwerewert muss als Attribut einer Objektart gespeichert sein."
constexpr unsigned kNoAttribute = 21192;
/// "Es können keine Mittelwerte für Höhe oder Bouguer-Anomalie / Schwere berechnet werden."
constexpr unsigned kNoMeans = 21193;
/// The program's text 1004: the requested operation was not carried out.
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kPicture = 1085;
// Both tables are indexed by the gravity kind, 0 for Bouguer anomalies and 1 for gravity values.
// The first term opens a bracket that the k3 and k4 fields and their labels complete; the second
// is whole in itself, which is why those controls are hidden for it.
const char16_t* const kTerms[2] = {u"* dH * ( dg + ", u"* dH * FAm"};
const char16_t* const kMeans[2] = {u"Mittlere Schwereanomalie (mgal)", u"Mittlerer Schwerewert (mgal)"};
} // namespace kxorthoreduce

// The labels created with an empty text get theirs at run time, from OnGravityType and ShowMeans,
// because the wording depends on the gravity kind. The two fields of means are read-only since
// they are computed from the observations and never read back.
KXW_REGISTER_RESOURCES(KxOrthoReduceDialog)
{
    using Dialog = KxOrthoReduceDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Normalhöhen-Reduktion");
    d.font(u"Microsoft Sans Serif", 8).size(300, 150);
    d.group(-1, u"Formeln").at(4, 4, 292, 74).end();
    d.label(-1, u"&k1 =").at(10, 18, 24, 8);
    d.edit(Dialog::kK1).at(36, 16, 60, 12);
    d.label(-1, u"* Hm * dX").at(100, 18, 50, 8);
    d.button(Dialog::kResetK1, u"Zurücksetzen").at(226, 15, 64, 14);
    d.label(-1, u"k&2 =").at(10, 36, 24, 8);
    d.edit(Dialog::kK2).at(36, 34, 60, 12);
    d.label(Dialog::kTermLabel, QString()).at(100, 36, 56, 8);
    d.edit(Dialog::kK3).at(158, 34, 40, 12);
    d.label(Dialog::kMinusLabel, u"* Hm - ").at(200, 36, 26, 8);
    d.edit(Dialog::kK4).at(228, 34, 40, 12);
    d.label(Dialog::kCloseLabel, u" ) ").at(270, 36, 14, 8);
    d.dropList(Dialog::kGravityType).at(10, 56, 110, 60);
    d.label(-1, u"von &Attribut").at(126, 58, 50, 8);
    d.dropList(Dialog::kAttribute).at(178, 56, 112, 80);
    d.group(-1, u"Ersatzwerte").at(4, 82, 292, 44).end();
    d.label(-1, u"Mittlere Höhe (m)").at(10, 96, 130, 8);
    d.edit(Dialog::kMeanHeight, QString(), {kxw::ws::EsReadOnly}).at(178, 94, 80, 12);
    d.label(Dialog::kMeanLabel, QString()).at(10, 112, 160, 8);
    d.edit(Dialog::kMeanGravity, QString(), {kxw::ws::EsReadOnly}).at(178, 110, 80, 12);
    d.defButton(IDOK, u"OK").at(182, 132, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(242, 132, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxOrthoReduceDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxOrthoReduceDialog::kResetK1, &KxOrthoReduceDialog::OnResetK1)
    .onControl(kxm::CBN_SELCHANGE, KxOrthoReduceDialog::kGravityType, &KxOrthoReduceDialog::OnGravityType)
    .onControl(kxm::CBN_SELCHANGE, KxOrthoReduceDialog::kAttribute, &KxOrthoReduceDialog::ShowMeans);

// The feedback pointer starts at the dialog's own feedback object; SetFeedback can point it
// elsewhere, and the object given there must then outlive its use by the dialog.
KxOrthoReduceDialog::KxOrthoReduceDialog(KxProject& project, KxObsData& data, bool compute, bool show, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_project(project), m_data(data), m_bCompute(compute),
      m_bShow(show), m_texts{QString(), QStringLiteral("0.00112"), QStringLiteral("0.1119"), QStringLiteral("14")},
      m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{
    // k1 is not loaded from a key as k2 to k4 are: it is worked out anew for each dialog, so a
    // value typed by the user does not carry over to the next one.
    m_texts[0] = DefaultK1();
    // Has to run before the calls below: it writes into the same texts, and run later it could
    // replace values already read from the current keys.
    LoadLegacySettings();
    LoadINI(QStringLiteral("PAR2"), &m_texts[1]);
    LoadINI(QStringLiteral("PAR3"), &m_texts[2]);
    LoadINI(QStringLiteral("PAR4"), &m_texts[3]);
    LoadINI(QStringLiteral("ANAME"), &m_strAttribute);
    LoadINI(QStringLiteral("GRAVITYPE"), &m_nGravityType);
    LoadINI(kxorthoreduce::kScope, QStringLiteral("OrthoParams"));
}

void KxOrthoReduceDialog::LoadLegacySettings()
{
    // The address of the k2 text stands for a run of three, k2 to k4, so these must stay next to
    // each other in m_texts. StoredAttribute passes an array of the same length.
    if (m_pPersist) m_nLegacyAttribute = KxOrthoStoredParams::LoadLegacy(*m_pPersist, &m_texts[1]);
}

int KxOrthoReduceDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxObsData* data = geo.GetObsData(0);
    if (!data) return 0;
    KxOrthoReduceDialog dialog(geo.GetProject(), *data, true, true, parent);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// With the compute flag off, OnOK makes the same checks but lists nothing. The index returned
// counts over the attributes of all kinds, not over the list shown in the dialog, and params stays
// untouched when the result is -1 for missing observations or a cancelled dialog.
int KxOrthoReduceDialog::ChooseParameters(KxGeoFacade& geo, KxObsOrtho::Params& params)
{
    KxObsData* data = geo.GetObsData(0);
    if (!data) return -1;
    KxOrthoReduceDialog dialog(geo.GetProject(), *data, false, true, nullptr);
    return dialog.DoModal() == IDOK ? dialog.GetParameters(params) : -1;
}

QString KxOrthoReduceDialog::DefaultK1() const
{
    return KxOrthoStoredParams::DefaultK1(KxProjectObsPoints(m_project));
}

// A name's position depends on the kind asked for. With A of kind 4, B of kind 9 and C of kind 4,
// the list for kind 4 is A, C and has C at 1, while the list for -1 is A, B, C and has C at 2. An
// index from one list must therefore not be used in the other. Without object types the list is
// empty.
QStringList KxOrthoReduceDialog::AttributeNames(int kind)
{
    QStringList names;
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return names;
    KxDataIterator iterator = types->GetIterator(-1);
    while (const auto* type = static_cast<const KxObjectType*>(iterator.GetNextData())) {
        for (int a = 0; a < type->GetAttributeCount(1); ++a) {
            QString name;
            // The kind is tested before the name is looked up, so a name that occurs first with
            // another kind does not keep a later match out of the list.
            if (kind >= 0 && type->GetAttributeType(a, 1) != kind) continue;
            if (type->GetAttributeName(a, &name, 1, 0) && !name.isEmpty() && !names.contains(name)) names.append(name);
        }
    }
    return names;
}

bool KxOrthoReduceDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    const std::pair<unsigned, const QString*> fields[] = {
        {kK1, &m_texts[0]}, {kK2, &m_texts[1]}, {kK3, &m_texts[2]}, {kK4, &m_texts[3]}};
    for (const auto& [id, text] : fields)
        SetDlgItemText(int(id), *text);
    if (auto* kinds = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kGravityType))) {
        kinds->AddString(QStringLiteral("Bouguer-Anomalie"));
        kinds->AddString(QStringLiteral("Schwerewert"));
        // Any stored kind other than 1 selects the Bouguer anomaly, so the selection stays within
        // the two entries.
        kinds->SetCurSel(m_nGravityType == 1 ? 1 : 0);
    }
    // Set only now that the fields hold their texts: ShowMeans reads the controls back into the
    // members, and an earlier run would replace the loaded coefficients with empty texts. It must
    // also precede OnGravityType, whose closing ShowMeans would otherwise return at once.
    m_bReady = true;
    OnGravityType();
    return true;
}

void KxOrthoReduceDialog::OnResetK1()
{
    m_texts[0] = DefaultK1();
    SetDlgItemText(kK1, m_texts[0]);
}

// Also called directly from OnInitDialog, to fill the attribute list for the first time. The kind
// is reduced to 0 or 1 here, which the table lookup below relies on.
void KxOrthoReduceDialog::OnGravityType()
{
    auto* kinds = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kGravityType));
    auto* attributes = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kAttribute));
    if (!kinds || !attributes) return;
    m_nGravityType = kinds->GetCurSel() == 1 ? 1 : 0;
    const bool anomaly = m_nGravityType == 0;
    const QStringList names = AttributeNames(anomaly ? kxorthoreduce::kAnomalyKind : kxorthoreduce::kGravityKind);
    attributes->ResetContent();
    for (const QString& name : names)
        attributes->AddString(name);
    // m_strAttribute still holds the name chosen before the change, so an attribute that is also
    // in the new list stays selected.
    attributes->SetCurSel(SelectedAttribute(names, m_strAttribute, m_nLegacyAttribute));
    SetDlgItemText(kTermLabel, QString::fromUtf16(kxorthoreduce::kTerms[m_nGravityType]));
    // Hiding is more than display: CoefficientsAreNumbers skips hidden fields, so k3 and k4 are
    // not checked for gravity values.
    for (unsigned id : {unsigned(kK3), unsigned(kK4), unsigned(kMinusLabel), unsigned(kCloseLabel)}) {
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(anomaly ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    ShowMeans();
}

// With the names A, B, C, a stored B gives 1 whatever the older place is. A stored name that is
// not listed gives 2 for an older place of 2, but 0 for 3 or -1. The result is 0 for an empty list
// too, so callers that index with it must rule that out first.
int KxOrthoReduceDialog::SelectedAttribute(const QStringList& names, const QString& stored, int legacy)
{
    const int selected = int(names.indexOf(stored));
    if (selected >= 0) return selected;
    return legacy >= 0 && legacy < names.size() ? legacy : 0;
}

QString KxOrthoReduceDialog::StoredAttribute(const KxObsOrtho::Params& params, KxPersistence* persist)
{
    const QStringList names =
        AttributeNames(params.method == 1 ? kxorthoreduce::kGravityKind : kxorthoreduce::kAnomalyKind);
    if (names.isEmpty()) return params.attributeName;
    // LoadLegacy also delivers the older coefficient texts; only the attribute's place is wanted
    // here.
    QString unused[3];
    const int legacy = persist ? KxOrthoStoredParams::LoadLegacy(*persist, unused) : -1;
    return names[SelectedAttribute(names, params.attributeName, legacy)];
}

void KxOrthoReduceDialog::ReadControls()
{
    for (unsigned k = 0; k < 4; ++k)
        m_texts[k] = GetDlgItemText(int(k == 0 ? kK1 : kK2 + k - 1)).trimmed();
    auto* attributes = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kAttribute));
    // Without a selection, as with an empty list, the former name is kept.
    if (attributes && attributes->GetCurSel() >= 0) m_strAttribute = attributes->GetLBText(attributes->GetCurSel());
}

void KxOrthoReduceDialog::ShowMeans()
{
    if (!m_bReady) return;
    ReadControls();
    double means[2] = {};
    // The first mean is the height, the second that of the attribute. Both fields are emptied
    // together when the means cannot be formed, the same condition that makes OnOK refuse.
    const bool found = m_data.GetMeanHeightAndAttrib(m_strAttribute, means);
    SetDlgItemText(kMeanHeight, found ? QString::number(means[0], 'f', 1) : QString());
    SetDlgItemText(kMeanGravity, found ? QString::number(means[1], 'f', 1) : QString());
    SetDlgItemText(kMeanLabel, QString::fromUtf16(kxorthoreduce::kMeans[m_nGravityType == 1 ? 1 : 0]));
}

int KxOrthoReduceDialog::GetParameters(KxObsOrtho::Params& params) const
{
    for (int k = 0; k < 4; ++k)
        params.coeff[k] = GetDouble(m_texts[k]);
    params.method = int(m_nGravityType);
    params.attributeName = m_strAttribute;
    return m_nAttribute;
}

void KxOrthoReduceDialog::Ask(unsigned message)
{
    m_pFeedback->Ask(QStringLiteral("ObsDlgs"), kTemplate, kxorthoreduce::kPicture, 0, message);
}

bool KxOrthoReduceDialog::CoefficientsAreNumbers()
{
    // Only a scratch text for the check; the members change later, in ReadControls.
    QString text;
    for (const unsigned id : {unsigned(kK1), unsigned(kK2), unsigned(kK3), unsigned(kK4)}) {
        // The gravity kind hides the coefficients it does not use.
        const kxw::Wnd* field = GetDlgItem(int(id));
        // isHidden tells whether the control itself was hidden, whereas isVisible would also be
        // false while a parent is not shown.
        if (field && field->GetWidget() && field->GetWidget()->isHidden()) continue;
        if (!KxNumberField::Take(*this, int(id), text, *m_pFeedback, 0, kTemplate)) return false;
    }
    return true;
}

// Each early return leaves the dialog open and the settings unsaved, so the user can correct the
// entry and confirm again.
void KxOrthoReduceDialog::OnOK()
{
    if (!CoefficientsAreNumbers()) return;
    ReadControls();
    m_data.Sort();
    m_data.AssignIndices();
    // Searched over all kinds, because this is the index GetParameters hands to its callers. It is
    // set before the listing below, and a failed search leaves it at -1.
    m_nAttribute = int(AttributeNames(-1).indexOf(m_strAttribute));
    if (m_nAttribute < 0) {
        GotoDlgCtrl(GetDlgItem(kAttribute));
        Ask(kxorthoreduce::kNoAttribute);
        return;
    }
    double means[2] = {};
    if (!m_data.GetMeanHeightAndAttrib(m_strAttribute, means)) {
        Ask(kxorthoreduce::kNoMeans);
        return;
    }
    if (m_bCompute) {
        KxReports* reports = KxCoreServices::Get().GetReports(1);
        KxObsOrtho::Params params;
        GetParameters(params);
        if (!reports || !m_data.ListOrthoReduction(params, false, true, *reports, *m_pFeedback)) {
            // Only missing reports are announced here; the listing is given the feedback object
            // itself.
            if (!reports) m_pFeedback->Ask(QStringLiteral("ObsDlgs"), 0, 1050, 0, kxorthoreduce::kNothingDone);
            return;
        }
        if (m_bShow) reports->ShowListReport();
    }
    SaveINI(1);
    KxDialog::OnOK();
}

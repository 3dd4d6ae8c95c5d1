// KxSonarLoadDialog: the load settings of B files, its template and the dialog that answers the file's decision.

#include "sonar/ui/KxSonarLoadDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStringList.h"

namespace kxsonarloaddialog
{
// Passed to GetAttributesOfType as the meaning: 2 fills the date list, 3 the time list.
constexpr int kDateMeaning = 2;
constexpr int kTimeMeaning = 3;

kxw::Dlg Template()
{
    using D = KxSonarLoadDialog;
    using kxw::tpl::Group;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"Peildaten von B-Datei")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(220, 176)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    dialog.group(-1, u"Punktname und Objektart").at(7, 7, 206, 70);
    // The three name buttons have the consecutive ids 6101 to 6103 in the order of nameMode 0 to
    // 2, which OnInitDialog relies on when it adds the mode to kRunning.
    dialog.radio(D::kRunning, u"&Lfd Nummer ab", Group).at(14, 19, 70, 10).edit(D::kStart).at(90, 18, 60, 12)
        .spin(D::kSpin).at(150, 18, 10, 12);
    dialog.radio(D::kRecord, u"&Datensatz-Nummer").at(14, 33, 90, 10).radio(D::kTime, u"&Zeit").at(14, 47, 90, 10);
    dialog.button(D::kObjectType, u"&Objektart...").at(14, 59, 60, 14).label(D::kPreview, u"").at(80, 62, 126, 8);
    dialog.end();
    dialog.group(-1, u"Datum und Zeit").at(7, 81, 206, 48);
    dialog.check(D::kTake, u"&Übernehmen").at(14, 93, 80, 10);
    dialog.label(-1, u"Datum").at(14, 111, 25, 8).dropList(D::kDate).at(40, 109, 70, 80);
    dialog.label(-1, u"Zeit").at(116, 111, 20, 8).dropList(D::kTimeAttribute).at(138, 109, 70, 80);
    dialog.end();
    dialog.check(D::kTide, u"&Tidekorrektur von B-Datei sofort anbringen").at(7, 135, 206, 10);
    dialog.defButton(IDOK, u"OK").at(7, 155, 50, 14).button(IDCANCEL, u"Abbrechen").at(163, 155, 50, 14);
    return dialog;
}
} // namespace kxsonarloaddialog

KXW_REGISTER_RESOURCES(KxSonarLoadDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxsonarloaddialog::Template());
}

// The name buttons and the take box share one handler because it looks at the state of the buttons
// and not at which one was clicked.
KXW_MAP(KxSonarLoadDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxSonarLoadDialog::kObjectType, &KxSonarLoadDialog::OnObjectType)
    .onControl(kxm::BN_CLICKED, KxSonarLoadDialog::kRunning, &KxSonarLoadDialog::OnUpdateControls)
    .onControl(kxm::BN_CLICKED, KxSonarLoadDialog::kRecord, &KxSonarLoadDialog::OnUpdateControls)
    .onControl(kxm::BN_CLICKED, KxSonarLoadDialog::kTime, &KxSonarLoadDialog::OnUpdateControls)
    .onControl(kxm::BN_CLICKED, KxSonarLoadDialog::kTake, &KxSonarLoadDialog::OnUpdateControls);

KxSonarLoadDialog::KxSonarLoadDialog(KxSonarDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{
}

void KxSonarLoadDialog::LoadSettings()
{
    // The keys are bound directly to the decision's settings, so loading changes the caller's
    // object and OnOK has to fill the same fields before SaveINI.
    KxSonarSettings& s = m_decision.settings;
    LoadINI(QStringLiteral("PNAME"), &s.nameMode);
    LoadINI(QStringLiteral("START"), &s.start);
    LoadINI(QStringLiteral("CODE"), &s.code);
    LoadINI(QStringLiteral("DATE"), &s.dateAttribute);
    LoadINI(QStringLiteral("TIME"), &s.timeAttribute);
    LoadINI(QStringLiteral("TAKE"), &s.take);
    LoadINI(QStringLiteral("TIDE"), &s.tide);
    LoadINI(KxSonarSettings::kSettingsScope, KxSonarSettings::Section());
    // Overrides whatever TAKE held, by the same rule as KxSonarSettings::Load: the box starts
    // checked only when both attributes are named.
    s.take = !s.dateAttribute.isEmpty() && !s.timeAttribute.isEmpty() ? 1 : 0;
}

// Offers the attributes of one meaning and selects the stored one. A name that is no longer among
// them falls back to index 0, and with no attributes at all the selection is -1, which GetListText
// turns into an empty name.
void KxSonarLoadDialog::FillAttributeList(int id, const QString& selected, int meaning)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!box || !types)
        return;
    box->ResetContent();
    KxStringList names(0, 0);
    types->GetAttributesOfType(names, meaning);
    int chosen = 0;
    for (std::int64_t k = 0; k < names.GetCount(); ++k) {
        const QString name = names.GetString(k);
        const int index = box->AddString(name);
        if (name == selected)
            chosen = index;
    }
    box->SetCurSel(names.GetCount() > 0 ? chosen : -1);
}

// Gives an empty string when nothing is selected, so an empty list ends up as an unnamed attribute
// in the settings.
QString KxSonarLoadDialog::GetListText(int id) const
{
    const int index = GetIndexOf(id);
    const auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    return box && index >= 0 ? box->GetLBText(index) : QString();
}

bool KxSonarLoadDialog::OnInitDialog()
{
    // Comes first because the controls below are filled from these settings.
    LoadSettings();
    KxDialog::OnInitDialog();
    const KxSonarSettings& s = m_decision.settings;
    // A stored mode outside 0 to 2 is clamped: 7 selects kTime (6103).
    CheckRadioButton(kRunning, kTime, kRunning + std::clamp(s.nameMode, 0, 2));
    SetDlgItemText(kStart, s.start);
    // The start is itself used as a point name, so it may not be longer than a name.
    if (auto* start = GetDlgItemAs<kxw::Edit>(kStart))
        start->SetLimitText(KxPointArray::GetNameMaxLen());
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpin)) {
        spin->SetRange(1, 0x7fffffff);
        // The start is kept as text, while the spin needs a number from 1 up: "250" sets it to
        // 250, and a text that is no whole number parses to 0 and is clamped to 1.
        spin->SetPos(static_cast<int>(std::clamp<std::int64_t>(s.start.toLongLong(), 1, 0x7fffffff)));
    }
    CheckDlgButton(kTake, s.take);
    CheckDlgButton(kTide, s.tide);
    FillAttributeList(kDate, s.dateAttribute, kxsonarloaddialog::kDateMeaning);
    FillAttributeList(kTimeAttribute, s.timeAttribute, kxsonarloaddialog::kTimeMeaning);
    SetDlgItemText(kPreview, s.code);
    // Needs the radio buttons and the take box to be set already, since it reads their state to
    // enable the dependent fields.
    OnUpdateControls();
    return true;
}

void KxSonarLoadDialog::OnObjectType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types)
        return;
    // The stored text is unpacked into an info record, edited there and packed again. When the
    // query gives false, both the code and the preview stay as they were.
    tag_OBJINFO info;
    KxObjInfoText::FromString(m_decision.settings.code, &info, 0);
    if (!types->QueryPointInfos(QString(), &info, KxFeedback::Default()))
        return;
    // Goes into the decision at once; OnOK does not read the object type back from the preview
    // label.
    m_decision.settings.code = KxObjInfoText::ToString(info);
    SetDlgItemText(kPreview, m_decision.settings.code);
}

void KxSonarLoadDialog::OnUpdateControls()
{
    // Disabling a field leaves its content alone, and OnOK reads the start and both attributes
    // whether they are enabled or not.
    const bool running = IsDlgButtonChecked(kRunning) == 1;
    for (const int id : {int(kStart), int(kSpin)})
        if (kxw::Wnd* control = GetDlgItem(id))
            control->EnableWindow(running);
    const bool take = IsDlgButtonChecked(kTake) == 1;
    for (const int id : {int(kDate), int(kTimeAttribute)})
        if (kxw::Wnd* control = GetDlgItem(id))
            control->EnableWindow(take);
}

void KxSonarLoadDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    KxSonarSettings& s = m_decision.settings;
    // The reverse of the choice in OnInitDialog; with neither time nor record number checked the
    // mode is 0, the running number.
    s.nameMode = IsDlgButtonChecked(kTime) == 1 ? 2 : IsDlgButtonChecked(kRecord) == 1 ? 1 : 0;
    s.start = GetDlgItemText(kStart).trimmed();
    s.take = IsDlgButtonChecked(kTake) == 1 ? 1 : 0;
    s.tide = IsDlgButtonChecked(kTide) == 1 ? 1 : 0;
    s.dateAttribute = GetListText(kDate);
    s.timeAttribute = GetListText(kTimeAttribute);
    // Accept judges the settings just written above, so it has to follow them. If it refuses, the
    // dialog stays open, nothing is stored and the accepted mark is not set here.
    if (!m_decision.Accept(KxFeedback::Default()))
        return;
    m_decision.accepted = true;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallSonarLoadDialog()
{
    // The handler for a KxSonarDecision: it runs the dialog modally on the caller's decision, and
    // true means that OnOK went through to its end.
    KxDecisionDialogs::Install<KxSonarDecision>([](KxSonarDecision& decision) {
        KxSonarLoadDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}

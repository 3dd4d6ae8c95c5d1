/*
 * Builds and runs a wizard step that collects the output options for the results: correction,
 * station kind, result list contents, data export, overview drawing and position lists. The option
 * values live in members; DoDataExchange moves them to and from the controls. OnInitDialog adapts
 * two captions and the help page to the wizard's kind. OnOK reads the controls back and lets the
 * base class go on only when at least one form of result list is chosen.
 */
#include "profile_plans/ui/KxProfEll2.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile_plans/KxEllPosition.h"
#include "profile_plans/ui/KxProfEllingDialog.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace kxprofell2
{
constexpr unsigned kWarning = 1085;
constexpr int kTextDecimals = 1;
} // namespace kxprofell2

KXW_REGISTER_RESOURCES(KxProfEll2)
{
    using P = KxProfEll2;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"&Optionen");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.check(P::kCorrection, u"&Volumenkorrektur infolge Achskrümmung").at(6, 6, 207, 10);
    d.group(-1, u"Stationen").at(6, 19, 100, 36);
    // The Group style starts a radio group that runs to the next end(). DDX_Radio stores the
    // position within it, so the order counts: 0 is Nennstation, 1 is Punktstation.
    d.radio(P::kNominal, u"&Nennstation", kxw::tpl::Group | kxw::tpl::TabStop).at(12, 30, 88, 10);
    d.radio(P::kPointStation, u"Punktstation").at(12, 42, 88, 10);
    d.end();
    d.group(-1, u"Ergebnisliste").at(112, 19, 101, 36);
    d.check(P::kShortProof, u"&Einfacher Nachweis").at(118, 30, 90, 10);
    d.check(P::kAllPoints, u"&Alle Profilpunkte").at(118, 42, 90, 10);
    d.check(P::kDataFile, u"Erzeuge &Datenarten nach REB 21.003").at(6, 60, 207, 10);
    d.check(P::kOverview, u"&Zeichne Ergebnisübersicht").at(6, 74, 207, 10);
    d.check(P::kPositionLists, u"Zeichne Liste der &Positionen in Profile").at(6, 88, 207, 10);
    d.radio(P::kSideLeft, u"&Links", kxw::tpl::Group | kxw::tpl::TabStop).at(18, 102, 50, 10);
    d.radio(P::kSideRight, u"&Rechts").at(70, 102, 50, 10);
    d.end();
    d.label(P::kTextSizeLabel, u"Textgröße (mm)").at(18, 118, 60, 8);
    d.edit(P::kTextSize).at(80, 116, 30, 12);
    KxProfPageBands::AddAnchors(d, 134);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    // Holds one caption per wizard kind, separated by '|'. Both caption strings must keep the same
    // order, because OnInitDialog picks from them with the same index.
    r.AddString(module, static_cast<int>(P::kCorrectionTexts),
                QString::fromUtf8("&Volumenkorrektur infolge Achskrümmung|&Flächenkorrektur infolge Achskrümmung"));
    r.AddString(module, static_cast<int>(P::kDataFileTexts),
                QStringLiteral("Erzeuge &Datenarten nach REB 21.003|Erzeuge &Datenarten nach REB 21.033"));
    r.AddString(module, static_cast<int>(P::kNoListText),
                QString::fromUtf8("Bitte wählen Sie zumindest eine der Optionen für die Ausgabe der Ergebnisliste."));
}

KXW_MAP(KxProfEll2, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxProfEll2::kPositionLists, &KxProfEll2::OnPositionListsClicked);

KxProfEll2::KxProfEll2(KxProfEllingDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfEll2::~KxProfEll2() = default;

void KxProfEll2::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kCorrection, m_nCorrection);
    kxw::DDX_Radio(dx, kNominal, m_nStationKind);
    kxw::DDX_Check(dx, kShortProof, m_nShortProof);
    kxw::DDX_Check(dx, kAllPoints, m_nAllPoints);
    kxw::DDX_Check(dx, kDataFile, m_nDataFile);
    kxw::DDX_Check(dx, kOverview, m_nOverview);
    kxw::DDX_Check(dx, kPositionLists, m_nPositionLists);
    kxw::DDX_Radio(dx, kSideLeft, m_nSide);
    // The text size goes through the edit field with one decimal, so a member value of 3.14 is
    // shown as 3.1 and comes back as 3.1 on the next save. It is read even while the field is
    // disabled.
    if (dx.m_bSaveAndValidate) m_textSize = GetDoubleOf(kTextSize);
    else SetTextOf(kTextSize, FormatDouble(m_textSize, kxprofell2::kTextDecimals));
}

bool KxProfEll2::OnInitDialog()
{
    KxProfPageBands::AddGrowAndButton(m_sizeBands);
    KxStepPage::OnInitDialog();
    const int kind = m_wizard.GetKind();
    // Replaces the template's captions. Kind 1 takes the second part of each string, giving the
    // area correction and REB 21.033, and also gets its own help page.
    SetTextOf(kCorrection, StrPart(kxw::LoadString(kCorrectionTexts), kind, u'|'));
    SetTextOf(kDataFile, StrPart(kxw::LoadString(kDataFileTexts), kind, u'|'));
    if (kind == 1) SetHelpID(kSurfaceHelp);
    EnablePositionLists(m_nPositionLists != 0);
    return false;
}

void KxProfEll2::EnablePositionLists(bool on)
{
    // Text size and side matter only for the position lists, so they are enabled and disabled
    // together with that tick.
    for (int id : {kTextSize, kTextSizeLabel, kSideLeft, kSideRight})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void KxProfEll2::OnPositionListsClicked()
{
    // Asks the control itself, since m_nPositionLists keeps its old value until the next
    // UpdateData(true).
    EnablePositionLists(GetCheckOf(kPositionLists) != 0);
}

void KxProfEll2::OnOK()
{
    if (!UpdateData(true)) return;
    // The test needs the members that UpdateData has just refreshed. Either tick is enough and
    // both may be set; with neither, the message appears and the page stays open.
    if (!m_nShortProof && !m_nAllPoints) {
        m_wizard.Feedback().Ask(KxEllPosition::Module(), kTemplateId, kxprofell2::kWarning, 0, kNoListText);
        return;
    }
    KxStepPage::OnOK();
}

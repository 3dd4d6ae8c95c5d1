/*
 * Sets up the circle variant of the best-fit task, with its template, its settings and the rules
 * for its own controls. The list, the fit itself and the closing steps come from
 * KxAxisBestFitDialog, which reaches this class through virtual methods. A change of the target
 * radius goes through DropResult, since it alters the fit, while the switches for storing the
 * alignment and the centre just refresh the controls. Handlers return early while m_bWriting is
 * set, so that texts written by the program don't count as input.
 */
#include "axistasks/ui/KxAxisCircleDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace kxaxiscircledialog
{
const QString kSection = QStringLiteral("AxisCircle");
constexpr int kNameLength = 16;
} // namespace kxaxiscircledialog

KXW_REGISTER_RESOURCES(KxAxisCircleDialog)
{
    using D = KxAxisCircleDialog;
    kxw::Dlg d(D::kTemplateId, QString());
    d.font(u"Microsoft Sans Serif", 8).size(230, 213);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // Leaves room for the list view, which is created at run time under this id.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 216, 84);
    d.label(D::kUsedCount, QString()).at(7, 97, 140, 8);
    d.button(D::kCompute, u"&Berechnen").at(168, 94, 55, 14);
    d.check(D::kTargetOn, u"&Soll-Radius (m)").at(7, 112, 80, 10).edit(D::kTarget).at(90, 111, 60, 12);
    d.label(D::kRadius, QString()).at(7, 127, 105, 8);
    d.label(D::kSigma, QString()).at(118, 127, 105, 8);
    d.check(D::kToProject, u"&Kreis als Achse ins Projekt.").at(7, 139, 150, 10);
    d.label(D::kNameLabel, u"&Name").at(7, 153, 28, 8).edit(D::kName).at(36, 151, 70, 12);
    d.label(D::kStartLabel, u"&Station").at(115, 153, 30, 8).edit(D::kStart).at(153, 151, 70, 12);
    d.check(D::kCentre, u"Kreis&mittelpunkt ins Projekt.").at(7, 167, 110, 10);
    d.edit(D::kCentreName).at(120, 166, 103, 12);
    d.check(D::kReport, u"&Protokoll erstellen").at(7, 183, 85, 10);
    d.defButton(IDOK, u"OK").at(113, 181, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(171, 181, 52, 14);
    d.check(D::kReduction, u"&Reduktion/Korrektion").at(7, 198, 95, 10);
    d.button(D::kDefinition, u"&Definition...").at(113, 196, 52, 14);
    d.button(D::kOffsets, u"&Abstände...").at(171, 196, 52, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The target's switch and its text make a fitted circle outdated; the other two notifications
// decide what is stored from a fit that stays valid.
KXW_MAP(KxAxisCircleDialog, KxAxisBestFitDialog)
    .onControl(kxm::BN_CLICKED, KxAxisCircleDialog::kTargetOn, &KxAxisCircleDialog::OnTargetOn)
    .onControl(kxm::EN_CHANGE, KxAxisCircleDialog::kTarget, &KxAxisCircleDialog::OnTargetChanged)
    .onControl(kxm::BN_CLICKED, KxAxisCircleDialog::kToProject, &KxAxisCircleDialog::OnSwitches)
    .onControl(kxm::BN_CLICKED, KxAxisCircleDialog::kCentre, &KxAxisCircleDialog::OnSwitches);

KxAxisCircleDialog::KxAxisCircleDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxAxisBestFitDialog(Kind{KxAxisBestFit::kCircle, kTemplateId, QStringLiteral("Ausgleichender Kreis (2D)"),
                               QStringLiteral("Kreispunkte        |Abstand     |dR      "),
                               QStringLiteral("KxAxisCircleDialog"), kRadius, kSigma, kToProject, 230, 200},
                          project, parent)
{
    // The window is created here and not in the base constructor, because virtual calls made
    // during base construction would not reach this class's overrides.
    Create(kTemplateId, parent);
}

KxAxisCircleDialog::~KxAxisCircleDialog() = default;

void KxAxisCircleDialog::LoadOwnSettings()
{
    LoadINI(QStringLiteral("CENTER"), &m_bCentre);
    LoadINI(QStringLiteral("CPNAME"), &m_centreName);
    LoadINI(QStringLiteral("REPORT"), &m_bReport);
    // Closes the group of the three entries named above with their section.
    LoadINI(1, kxaxiscircledialog::kSection);
}

void KxAxisCircleDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxAxisBestFitDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kCentre, m_bCentre);
    kxw::DDX_Text(dx, kCentreName, m_centreName);
    kxw::DDX_Check(dx, kTargetOn, m_bTargetOn);
    kxw::DDX_Text(dx, kTarget, m_targetText);
}

void KxAxisCircleDialog::RefreshControls()
{
    // The base goes first; the lines after it settle the controls that just the circle has.
    KxAxisBestFitDialog::RefreshControls();
    const bool result = m_pFit->HasResult();
    EnableCtrl(kCentre, result);
    // The centre's name can be typed once there is a result and its box is ticked, which is why
    // OnSwitches has to come back here.
    EnableCtrl(kCentreName, result && m_bCentre);
    EnableCtrl(kTarget, m_bTargetOn != 0);
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kCentreName)))
        name->SetLimitText(kxaxiscircledialog::kNameLength);
}

void KxAxisCircleDialog::PrepareComputation()
{
    // With the switch off the radius is passed as 0 and the typed text stays in its field, ready
    // for the switch to be turned on again.
    const double target = m_bTargetOn ? GetDouble(m_targetText.trimmed(), 0, 0, 1) : 0.0;
    m_pFit->SetTargetRadius(m_bTargetOn != 0, target);
    // A target that is not above 1e-6, such as the 0 of a free fit, moves the cursor into the
    // field.
    if (m_bTargetOn && !(target > 1e-6)) GotoDlgCtrl(kTarget, 0);
}

bool KxAxisCircleDialog::CheckOwnNames()
{
    // A name of blanks counts as empty. Without the centre being stored its name doesn't matter.
    if (!m_bCentre || !m_centreName.trimmed().isEmpty()) return true;
    GotoDlgCtrl(kCentreName, 0);
    return false;
}

std::vector<std::vector<std::pair<int, int>>> KxAxisCircleDialog::ResizingRows() const
{
    // The order has to be that of the template from top to bottom. The rows without a mode 2 keep
    // the widths of their controls.
    return {{{kUsedCount, 2}, {kCompute, 0}},
            {{kTargetOn, 0}, {kTarget, 0}},
            {{kRadius, 0}, {kSigma, 0}},
            {{kToProject, 0}},
            {{kNameLabel, 0}, {kName, 0}, {kStartLabel, 0}, {kStart, 0}},
            {{kCentre, 0}, {kCentreName, 0}},
            {{kReport, 2}, {IDOK, 0}, {IDCANCEL, 0}},
            {{kReduction, 0}, {kDefinition, 0}, {kOffsets, 0}}};
}

QString KxAxisCircleDialog::FirstResultText() const
{
    return QStringLiteral("Radius = %1").arg(m_pFit->NaturalRadius(), 0, 'f', 4);
}

QString KxAxisCircleDialog::SecondResultText() const
{
    return QStringLiteral("Std.abw. = %1").arg(m_pFit->Sigma(), 0, 'f', 4);
}

void KxAxisCircleDialog::OnTargetOn()
{
    if (m_bWriting || !KxDialog::m_nInitialised) return;
    DropResult();
}

void KxAxisCircleDialog::OnTargetChanged()
{
    if (m_bWriting || !KxDialog::m_nInitialised) return;
    DropResult();
}

void KxAxisCircleDialog::OnSwitches()
{
    if (!m_bWriting) RefreshControls();
}

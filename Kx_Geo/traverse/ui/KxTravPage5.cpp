/*
 * Shows the permitted misclosures, lets the user choose how the coordinate misclosure is shared,
 * then computes the traverse and stores it. Both pages work on the wizard's shared model: the
 * first writes the sharing method there, the second calculates with it and reads the misclosures
 * back. The result of the last calculation, m_computed, decides whether the list can be opened and
 * the traverse stored. A successful OnOK of the second page ends the wizard.
 */
#include "traverse/ui/KxTravPage5.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "ptcalc/KxTolTravHRule.h"
#include "ptcalc/ui/KxTolTravBDialog.h"
#include "ptcalc/ui/KxTolTravHDialog.h"
#include "ptcalc/ui/KxTolTravLDialog.h"
#include "ptcalc/ui/KxTolTravQDialog.h"
#include "traverse/KxTraverse2d.h"
#include "traverse/ui/KxTraverseDialog.h"

namespace kxtravpage5
{
// Adds no unit; callers append " m" or have it in their text.
QString Metres(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
} // namespace kxtravpage5

KXW_REGISTER_RESOURCES(KxTravPage5)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const std::pair<int, const char*> strings[] = {
        {23981, "Polygonzug: %s"},
        {23982, "Winkelabschlussfehler fB = "},
        {23983, "Koordinatenabschlussfehler fy = %s, fx = %s m"},
        {23984, "Linearer Abschlussfehler fs = %s m"},
        {23985, "Längs- und Querfehler fL = %s, fQ = %s m"},
    };
    for (const auto& [id, text] : strings)
        r.AddString(module, id, QString::fromUtf8(text));
    // The dialogs of both pages are registered here, each under its own page's template number.
    kxw::Dlg limits(KxTravPage4::kTemplate, u"&Grenzwerte");
    limits.font(u"Microsoft Sans Serif", 8).size(230, 140);
    limits.group(-1, u"Fehlergrenzen").at(7, 7, 216, 56);
    limits.button(KxTravPage4::kAngularRule, u"&Winkelfehler...").at(14, 18, 70, 12);
    limits.label(KxTravPage4::kAngular, u"").at(90, 20, 120, 8);
    limits.button(KxTravPage4::kLongitudinalRule, u"&Längsfehler...").at(14, 32, 70, 12);
    limits.label(KxTravPage4::kLongitudinal, u"").at(90, 34, 120, 8);
    limits.button(KxTravPage4::kLateralRule, u"&Querfehler...").at(14, 46, 70, 12);
    limits.label(KxTravPage4::kLateral, u"").at(90, 48, 120, 8);
    // The height row lies below both groups, the second of which ends at 68 + 40 = 108, so
    // ShowLimits can hide it without leaving a gap inside a group.
    limits.button(KxTravPage4::kHeightRule, u"&Höhenfehler...").at(14, 110, 70, 12);
    limits.label(KxTravPage4::kHeight, u"").at(90, 112, 70, 8);
    limits.group(-1, u"Fehlerverteilung").at(7, 68, 216, 40);
    limits.label(-1, u"Fehler fx, fy").at(14, 80, 60, 8);
    limits.radio(KxTravPage4::kProportional, u"&Streckenproportional").at(80, 80, 100, 10);
    limits.radio(KxTravPage4::kEqual, u"&Gleichmäßig").at(80, 92, 100, 10);
    limits.defButton(IDOK, u"&Weiter >>").at(164, 119, 60, 14);
    limits.end();
    r.AddDialog(module, limits);
    kxw::Dlg d(KxTravPage5::kTemplate, u"&Berechnung");
    d.font(u"Microsoft Sans Serif", 8).size(230, 140);
    d.check(KxTravPage5::kReduce, u"&Strecken reduzieren").at(7, 7, 100, 10);
    d.button(KxTravPage5::kDefinition, u"&Definition...").at(163, 5, 60, 14);
    d.label(KxTravPage5::kResult, u"").at(7, 22, 216, 74);
    d.button(KxTravPage5::kPointType, u"&Punktart...").at(7, 100, 60, 14);
    d.label(KxTravPage5::kPointTypeText, u"").at(72, 103, 151, 8);
    d.button(KxTravPage5::kCalculate, u"&Berechnen").at(7, 119, 60, 14);
    d.button(KxTravPage5::kShowList, u"&Ergebnis...").at(72, 119, 60, 14);
    d.defButton(IDOK, u"&Übernehmen").at(164, 119, 60, 14);
    d.end();
    r.AddDialog(module, d);
}

KXW_MAP(KxTravPage4, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxTravPage4::kProportional, &KxTravPage4::OnMethod)
    .onControl(kxm::BN_CLICKED, KxTravPage4::kEqual, &KxTravPage4::OnMethod)
    .onControl(kxm::BN_CLICKED, KxTravPage4::kAngularRule, &KxTravPage4::OnAngularRule)
    .onControl(kxm::BN_CLICKED, KxTravPage4::kLongitudinalRule, &KxTravPage4::OnLongitudinalRule)
    .onControl(kxm::BN_CLICKED, KxTravPage4::kLateralRule, &KxTravPage4::OnLateralRule)
    .onControl(kxm::BN_CLICKED, KxTravPage4::kHeightRule, &KxTravPage4::OnHeightRule);

KXW_MAP(KxTravPage5, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxTravPage5::kCalculate, &KxTravPage5::OnCalculate)
    .onControl(kxm::BN_CLICKED, KxTravPage5::kReduce, &KxTravPage5::OnReduce)
    .onControl(kxm::BN_CLICKED, KxTravPage5::kDefinition, &KxTravPage5::OnDefinition)
    .onControl(kxm::BN_CLICKED, KxTravPage5::kPointType, &KxTravPage5::OnPointType)
    .onControl(kxm::BN_CLICKED, KxTravPage5::kShowList, &KxTravPage5::OnShowList);

KxTravPage4::KxTravPage4(KxTraverseDialog* wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

bool KxTravPage4::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    // The preset matches method 0. The model learns of it in OnOK even if the user never clicks a
    // choice.
    CheckDlgButton(kProportional, 1);
    return true;
}

bool KxTravPage4::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    // Worked out at each entry, because the point count and the length may have changed on earlier
    // pages.
    ShowLimits();
    m_wizard->NotifyChanged(0, nullptr); // the view shows the traverse as measured
    return active;
}

// The dialogs hand no limit back here; after OK ShowLimits evaluates all limits anew, after Cancel
// the labels stay as they are.
void KxTravPage4::RunRule(kxw::Dialog& dialog)
{
    if (dialog.DoModal() == IDOK)
        ShowLimits();
}

void KxTravPage4::OnAngularRule()
{
    // Each rule dialog gets the figures of the present traverse: point count and length here and
    // for the lateral rule, the length alone for the longitudinal one, and the height method as
    // well for heights.
    const KxTraverseModel& model = m_wizard->Model();
    KxTolTravBDialog dialog(model.GetPointCount(), model.GetTotalLength(), this);
    RunRule(dialog);
}

void KxTravPage4::OnLongitudinalRule()
{
    KxTolTravLDialog dialog(m_wizard->Model().GetTotalLength(), this);
    RunRule(dialog);
}

void KxTravPage4::OnLateralRule()
{
    const KxTraverseModel& model = m_wizard->Model();
    KxTolTravQDialog dialog(model.GetPointCount(), model.GetTotalLength(), this);
    RunRule(dialog);
}

void KxTravPage4::OnHeightRule()
{
    const KxTraverseModel& model = m_wizard->Model();
    KxTolTravHDialog dialog(model.GetPointCount(), model.GetTotalLength(), model.GetHeightMethod(), this);
    RunRule(dialog);
}

void KxTravPage4::ShowLimits()
{
    const KxTraverseModel& model = m_wizard->Model();
    const KxTraversePoints& p = model.Points();
    // Straight distance from the first to the last point: differences of 300 m east and 400 m
    // north give 500 m. It is 0 when both coincide. The count is tested first because first() and
    // last() must not be called on empty lists.
    const double chord = p.Count() > 1 ? std::hypot(p.east.last() - p.east.first(), p.north.last() - p.north.first())
                                       : 0;
    const KxTraverseTolerances t =
        KxTraverseTolerances::For(model.GetPointCount(), model.GetTotalLength(), chord, model.GetSettings());
    // At least three decimals, even if the user's setting asks for fewer, so that limits of a few
    // millimetres do not show as 0.
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(2), 3);
    SetDlgItemText(kAngular, KxHexEdit::GonToUser(t.angular, -11, 1));
    SetDlgItemText(kLongitudinal, kxtravpage5::Metres(t.longitudinal, decimals) + QStringLiteral(" m"));
    SetDlgItemText(kLateral, kxtravpage5::Metres(t.lateral, decimals) + QStringLiteral(" m"));
    // The height limit of the spatial wizard follows the method of its height differences page.
    const bool spatial = model.GetKind() == 3;
    // Formed for every kind of traverse but shown only for the spatial one, with four fixed
    // decimals instead of the user's setting.
    const KxTolTravHRule height(model.GetPointCount(), model.GetTotalLength(), model.GetHeightMethod(),
                                model.GetSettings());
    SetDlgItemText(kHeight, spatial ? kxtravpage5::Metres(height.GetTolerance(), 4) + QStringLiteral(" m") : QString());
    // Button and label go together, so a plan traverse offers no height rule either.
    for (unsigned id : {unsigned(kHeight), unsigned(kHeightRule)})
        GetDlgItem(int(id))->ShowWindow(spatial ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxTravPage4::OnMethod()
{
    // Both radio buttons arrive here, and the state of kEqual alone tells them apart. A result
    // computed with the other method no longer holds, hence SetComputed(0).
    m_wizard->Model().SetPlaneMethod(IsDlgButtonChecked(kEqual) == 1 ? 1 : 0);
    m_wizard->SetComputed(0);
}

void KxTravPage4::OnOK()
{
    m_wizard->Model().SetPlaneMethod(IsDlgButtonChecked(kEqual) == 1 ? 1 : 0);
    KxStepPage::OnOK();
}

KxTravPage5::KxTravPage5(KxTraverseDialog* wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

bool KxTravPage5::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    const KxDatum* datum = m_wizard->GetProject()->GetDatum();
    const bool canReduce = datum && datum->CanReduce();
    GetDlgItem(kReduce)->EnableWindow(canReduce);
    // The preset is asked for only when the datum exists and can reduce; otherwise the box is both
    // disabled and unticked.
    CheckDlgButton(kReduce, canReduce && KxDatum::PresetReduction());
    return true;
}

bool KxTravPage5::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    // Computes by itself only if the step before this closing page is valid. Counted from 0, with
    // six pages this one is 5 and the one before it is 6 - 2 = 4.
    if (m_wizard->GetValid(GetStepDialog()->GetPageCount() - 2))
        OnCalculate();
    // Needed even when nothing was computed: m_computed starts at 0, and both buttons must then be
    // disabled.
    EnableResult();
    GotoDlgCtrl(GetDlgItem(kShowList));
    m_wizard->NotifyChanged(0, nullptr);
    return active;
}

void KxTravPage5::EnableResult()
{
    GetDlgItem(IDOK)->EnableWindow(m_computed != 0);
    GetDlgItem(kShowList)->EnableWindow(m_computed != 0);
}

void KxTravPage5::OnReduce()
{
    // OnCalculate disables the button after a success; a changed option makes a new calculation
    // worthwhile, so it is enabled again.
    GetDlgItem(kCalculate)->EnableWindow(true);
}

void KxTravPage5::OnDefinition()
{
    kxw::Wnd* button = GetDlgItem(kDefinition);
    // The query gets a screen position just inside the button's top left corner.
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    if (!m_wizard->GetProject()->QueryReductions(&at, m_wizard->Feedback()))
        return;
    // Fetched again after the query, because the user may have chosen another reference system
    // there.
    const KxDatum* datum = m_wizard->GetProject()->GetDatum();
    const bool canReduce = datum && datum->CanReduce();
    if (!canReduce)
        CheckDlgButton(kReduce, 0);
    GetDlgItem(kReduce)->EnableWindow(canReduce);
    GetDlgItem(kCalculate)->EnableWindow(true);
}

void KxTravPage5::OnPointType()
{
    m_wizard->QueryPointType(this, kPointTypeText);
}

void KxTravPage5::OnShowList()
{
    if (m_computed)
        KxTraverseDialog::ShowResult();
}

// Runs the calculation for the kind of traverse and writes the type and misclosures into the
// result text. The old text is cleared first, so a failed calculation leaves no outdated figures,
// and the button then stays usable for another try.
void KxTravPage5::OnCalculate()
{
    KxTraverseModel& model = m_wizard->Model();
    SetDlgItemText(kResult, QString());
    const bool reduce = IsDlgButtonChecked(kReduce) == 1;
    m_computed = model.GetKind() == 2 ? model.Calculate2d(reduce, true) : model.Calculate3d(reduce, true);
    EnableResult();
    if (!m_computed)
        return;
    double m[7] = {};
    model.GetMisclosures(m);
    QString type;
    model.GetTraverseType(&type);
    QString text = kxw::Format(kxptcalc::Text(23981), type);
    const QString blank = QStringLiteral("\n\n");
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(2), 3);
    // An open traverse has no end to compare with, so only its type is shown.
    if (!model.IsOpenTraverse()) {
        // An angular misclosure needs a known orientation at both ends.
        if (model.HasOrientation(1) && model.HasOrientation(2))
            text += blank + kxptcalc::Text(23982) + KxHexEdit::GonToUser(m[kTravAngular], -11, 1);
        // In the surveying convention used by the text, y points east and x north, so fy takes the
        // east value and fx the north value.
        text += blank + kxw::Format(kxptcalc::Text(23983), kxtravpage5::Metres(m[kTravEast], 3),
                                    kxtravpage5::Metres(m[kTravNorth], 3));
        // Longitudinal and lateral errors refer to the line from the first to the last point. A
        // ring has no such line and shows the linear misclosure instead.
        text += blank + (model.IsRing() ? kxw::Format(kxptcalc::Text(23984), kxtravpage5::Metres(m[kTravLinear], decimals))
                                        : kxw::Format(kxptcalc::Text(23985),
                                                      kxtravpage5::Metres(m[kTravLongitudinal], decimals),
                                                      kxtravpage5::Metres(m[kTravLateral], decimals)));
    }
    SetDlgItemText(kResult, text);
    // Nothing would change by computing again until the reduce option or the reference system is
    // altered; OnReduce and OnDefinition enable the button then.
    GetDlgItem(kCalculate)->EnableWindow(false);
}

void KxTravPage5::OnOK()
{
    // Guards the storing independently of the button's state; without a result there is only a
    // warning sound.
    if (!m_computed) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    KxTraverseModel& model = m_wizard->Model();
    const int stored = model.GetKind() == 2 ? model.StorePlanTraverse(m_wizard->Feedback())
                                            : model.StoreSpatialTraverse(m_wizard->Feedback());
    // If storing returns 0 the wizard stays open on this page with its result. KxStepPage::OnOK is
    // not called, as no page follows.
    if (stored)
        m_wizard->Finish();
}

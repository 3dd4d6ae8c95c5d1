/*
 * Lets the user check or change the constant that shifts the coordinates of a GSI alignment, both
 * on loading and on saving. Decide runs the dialog on a decision held by reference; the mode of
 * that decision picks the title and the meaning of the first and third row. Each change of a
 * constant goes through OnConstantChanged, which parses the edit and refreshes the result row. The
 * decision is written only in OnOK, after both constants have been read as numbers, so cancelling
 * leaves it as it was.
 */
#include "axis/formats/ui/KxAxisGsiDialog.h"

#include "axis/formats/KxAxisGsiDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

namespace kxaxisgsidialog
{
// Three decimals with a decimal point whatever the system's locale: 1234.5 becomes "1234.500". The
// constants are read back from this text, so an untouched 12.3456 returns from OK as 12.346.
QString Number(double value)
{
    return QString::number(value, 'f', 3);
}
} // namespace kxaxisgsidialog

// The caption and the two row labels given here are those of loading; OnInitDialog sets them again
// according to the mode.
KXW_REGISTER_RESOURCES(KxAxisGsiDialog)
{
    using D = KxAxisGsiDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Achse von GSI laden");
    d.font(u"Microsoft Sans Serif", 8).size(236, 84);
    d.label(-1, u"Rechtswert").at(92, 6, 64, 8);
    d.label(-1, u"Hochwert").at(162, 6, 64, 8);
    d.label(D::kFirstLabel, u"GSI-Koordinaten").at(7, 20, 80, 8);
    d.edit(D::kFirstX, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(92, 18, 64, 12);
    d.edit(D::kFirstY, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(162, 18, 64, 12);
    d.label(-1, u"&Additionskonstante").at(7, 36, 80, 8);
    d.edit(D::kConstantX).at(92, 34, 64, 12);
    d.edit(D::kConstantY).at(162, 34, 64, 12);
    d.label(D::kThirdLabel, u"Projektkoordinaten").at(7, 52, 80, 8);
    d.edit(D::kThirdX, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(92, 50, 64, 12);
    d.edit(D::kThirdY, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(162, 50, 64, 12);
    d.defButton(IDOK, u"OK").at(120, 66, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(176, 66, 50, 14);
    r.AddDialog(module, d);
    KxDecisionDialogs::Install<KxAxisGsiDecision>(&KxAxisGsiDialog::Decide);
}

KXW_MAP(KxAxisGsiDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxAxisGsiDialog::kConstantX, &KxAxisGsiDialog::OnConstantChanged)
    .onControl(kxm::EN_CHANGE, KxAxisGsiDialog::kConstantY, &KxAxisGsiDialog::OnConstantChanged);

KxAxisGsiDialog::KxAxisGsiDialog(KxAxisGsiDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{}

bool KxAxisGsiDialog::Decide(KxAxisGsiDecision& decision)
{
    KxAxisGsiDialog dialog(decision);
    return dialog.DoModal() == IDOK;
}

bool KxAxisGsiDialog::OnInitDialog()
{
    using namespace kxaxisgsidialog;
    // The first row holds the known coordinates and the third the computed ones, so the two labels
    // change places between loading and saving.
    const bool loading = m_decision.GetMode() == KxAxisGsiDecision::kLoad;
    const QString file = QStringLiteral("GSI-Koordinaten");
    const QString project = QStringLiteral("Projektkoordinaten");
    const bool result = KxDialog::OnInitDialog();
    SetWindowText(KxAxisGsiDecision::Title(m_decision.GetMode()));
    SetDlgItemText(kFirstLabel, loading ? file : project);
    SetDlgItemText(kThirdLabel, loading ? project : file);
    SetDlgItemText(kFirstX, Number(m_decision.GetCentreX()));
    SetDlgItemText(kFirstY, Number(m_decision.GetCentreY()));
    SetDlgItemText(kConstantX, Number(m_decision.cx));
    SetDlgItemText(kConstantY, Number(m_decision.cy));
    // Filling the edits can itself raise EN_CHANGE, at a time when the second constant may not be
    // there yet. The flag holds the handler back until both are filled; the call below then
    // computes the third row once.
    m_initialised = true;
    OnConstantChanged();
    // The constant is what the user checks: the focus starts there.
    if (kxw::Wnd* constant = GetDlgItem(kConstantX)) {
        constant->SetFocus();
        // False keeps the focus just set; true would let the dialog manager move it to its default
        // control.
        return false;
    }
    return result;
}

void KxAxisGsiDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
}

// Surrounding blanks are dropped and each comma becomes a point, so " 12,5 " reads as 12.5. A
// thousands separator is not understood: "1.234,5" turns into "1.234.5" and fails, as does an
// empty edit. On failure the value is 0, so callers must test the result.
bool KxAxisGsiDialog::ReadNumber(int id, double& value) const
{
    QString text = GetDlgItemText(id).trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

void KxAxisGsiDialog::OnConstantChanged()
{
    if (!m_initialised) return;
    using namespace kxaxisgsidialog;
    const int mode = m_decision.GetMode();
    double cx = 0.0, cy = 0.0;
    // The coordinates are treated separately: an unreadable constant blanks only its own result.
    // With a centre of 1000 and a constant of 500 the row shows 1500.000 when loading and 500.000
    // when saving.
    SetDlgItemText(kThirdX, ReadNumber(kConstantX, cx)
                                ? Number(KxAxisGsiDecision::ThirdRow(mode, m_decision.GetCentreX(), cx))
                                : QString());
    SetDlgItemText(kThirdY, ReadNumber(kConstantY, cy)
                                ? Number(KxAxisGsiDecision::ThirdRow(mode, m_decision.GetCentreY(), cy))
                                : QString());
}

void KxAxisGsiDialog::OnOK()
{
    double cx = 0.0, cy = 0.0;
    // Both constants are read into locals first, so one bad edit cannot leave the decision half
    // changed. The dialog stays open after the message.
    if (!ReadNumber(kConstantX, cx) || !ReadNumber(kConstantY, cy)) {
        QueryBox(QStringLiteral("Axis"), 0, 1085, 0,
                 QStringLiteral("Bitte geben Sie für die Additionskonstante zwei Zahlen ein."));
        return;
    }
    m_decision.cx = cx;
    m_decision.cy = cy;
    EndDialog(IDOK);
}

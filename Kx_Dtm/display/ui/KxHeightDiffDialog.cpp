/*
 * Asks for which points height differences to the terrain model are computed and what is produced
 * from them. The resource block registers the template with empty radio buttons; OnInitDialog
 * picks the start values from the stored settings and from m_choices, and ShowRadioTexts then
 * writes the labels with their counts. DoDataExchange ties the controls to the members, which OnOK
 * reads back before saving.
 */
#include "display/ui/KxHeightDiffDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

namespace kxheightdiffdialog
{
const char16_t* const kSelectedWithHeightText = u"&Selektierte Punkte mit Höhe";
const char16_t* const kAllWithHeightText = u"&Alle Punkte mit Höhe";
/// The text of the active point, registered with the dialog of plane points.
constexpr unsigned kActiveString = 16351;
constexpr unsigned kSelectedWithHeightString = 16500;
constexpr unsigned kAllWithHeightString = 16501;

// Appends the count to the registered text, with the built-in text as fallback: 12 points give
// "&Alle Punkte mit Höhe (12)".
QString HeightDiffCounted(unsigned id, const char16_t* fallback, std::int64_t count)
{
    return kxframework::Text(id, QString::fromUtf16(fallback)) + QStringLiteral(" (%1)").arg(count);
}
} // namespace kxheightdiffdialog

KXW_REGISTER_RESOURCES(KxHeightDiffDialog)
{
    using namespace kxw::tpl;
    using namespace kxheightdiffdialog;
    using D = KxHeightDiffDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kSelectedWithHeightString, QString::fromUtf16(kSelectedWithHeightText));
    r.AddString(module, kAllWithHeightString, QString::fromUtf16(kAllWithHeightText));
    kxw::Dlg d(D::kTemplateId, u"Höhendifferenz zu DGM");
    d.font(u"Microsoft Sans Serif", 8).size(230, 130);
    d.group(-1, u"Punktauswahl (nicht im DGM)").at(7, 4, 216, 53);
    // Group opens the radio group here and the next Group, on the first check box, closes it. The
    // order of the three buttons gives the values of m_scope: 0 active point, 1 selected points, 2
    // all points.
    d.radio(D::kActivePoint, u"", Group | TabStop).at(14, 16, 202, 10);
    d.radio(D::kSelected, u"").at(14, 29, 202, 10);
    d.radio(D::kAll, u"").at(14, 42, 202, 10);
    d.end();
    d.check(D::kVisibleOnly, u"&Berechnung nur im sichtbaren DGM-Bereich", Group | TabStop).at(7, 63, 216, 10);
    d.check(D::kWriteList, u"&Protokoll erstellen", TabStop).at(7, 76, 216, 10);
    d.check(D::kNewProject, u"&Neues Projekt mit Höhendifferenzen anlegen", TabStop).at(7, 89, 216, 10);
    d.defButton(IDOK, u"OK", Group).at(55, 108, 50, 14).button(IDCANCEL, u"Abbrechen").at(125, 108, 50, 14);
    r.AddDialog(module, d);
}

KxHeightDiffDialog::KxHeightDiffDialog(const KxDtmHeightDiffDecision& choices, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_choices(choices)
{}

bool KxHeightDiffDialog::OnInitDialog()
{
    // The point choice is not among the loaded settings; it starts at all points each time.
    m_scope = 2;
    m_visibleOnly = 1;
    m_writeList = 1;
    m_newProject = 0;
    LoadINI(QStringLiteral("VISIB"), &m_visibleOnly);
    LoadINI(QStringLiteral("LIST"), &m_writeList);
    LoadINI(QStringLiteral("SAVE"), &m_newProject);
    LoadINI(1, QStringLiteral("HeightDiffDialog"));
    // The model decides: the switch means something only where it has a border or holes.
    m_visibleOnly = m_choices.bordered ? 1 : 0;
    // Selected points are preferred only if at least one of them matches. With 5 selected and none
    // matching, the choice stays at all points. As 1 needs a selection and 0 is not preset, the
    // dialog never opens on a radio button that ShowRadioTexts disables.
    if (m_choices.selectedCount > 0 && m_choices.selectedMatching > 0) m_scope = 1;
    KxDialog::OnInitDialog();
    // The labels can be written only after the base class has initialised the dialog, since they
    // go into its controls.
    ShowRadioTexts();
    if (!m_choices.bordered)
        if (kxw::Wnd* visible = GetDlgItem(kVisibleOnly)) visible->EnableWindow(false);
    return true;
}

void KxHeightDiffDialog::ShowRadioTexts()
{
    using namespace kxheightdiffdialog;
    const QString active = kxframework::Text(kActiveString, QStringLiteral("Aktiver &Punkt "));
    SetDlgItemText(kActivePoint, active + m_choices.activePoint);
    SetDlgItemText(kAll, HeightDiffCounted(kAllWithHeightString, kAllWithHeightText, m_choices.allCount));
    // With a selection the label shows how many of the selected points match, which may be 0 with
    // the button still enabled. Without one the plain text appears, and the button is disabled
    // below.
    if (m_choices.selectedCount > 0)
        SetDlgItemText(kSelected,
                       HeightDiffCounted(kSelectedWithHeightString, kSelectedWithHeightText, m_choices.selectedMatching));
    else
        SetDlgItemText(kSelected, kxframework::Text(kSelectedWithHeightString,
                                                    QString::fromUtf16(kSelectedWithHeightText)));
    if (m_choices.activePoint.isEmpty())
        if (kxw::Wnd* radio = GetDlgItem(kActivePoint)) radio->EnableWindow(false);
    if (m_choices.selectedCount == 0)
        if (kxw::Wnd* radio = GetDlgItem(kSelected)) radio->EnableWindow(false);
}

void KxHeightDiffDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // Named by the first button of the group; m_scope receives the position of the checked one.
    kxw::DDX_Radio(dx, kActivePoint, m_scope);
    kxw::DDX_Check(dx, kVisibleOnly, m_visibleOnly);
    kxw::DDX_Check(dx, kWriteList, m_writeList);
    kxw::DDX_Check(dx, kNewProject, m_newProject);
}

void KxHeightDiffDialog::OnOK()
{
    // The members must be read from the controls before SaveINI; if that fails, the dialog stays
    // open and nothing is saved.
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}

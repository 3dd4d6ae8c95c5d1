/*
 * Asks which points receive model heights and keeps the answer in m_scope, m_visibleOnly and
 * m_writeList. At opening, the counts in m_choices decide the initial scope, the texts behind the
 * radios and which radios are enabled. DoDataExchange carries the three values between controls
 * and members, and OnOK saves the settings before it closes the dialog.
 */
#include "display/ui/KxPointHeightDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

namespace kxpointheightdialog
{
// Each caption serves twice: as the registered string and as the fallback when that string is
// looked up. This one ends in a blank because the active point is appended directly.
const char16_t* const kActiveText = u"Aktiver &Punkt ";
const char16_t* const kSelectedText = u"&Selektierte Punkte";
const char16_t* const kSelectedWithoutHeightText = u"Selektierte Punkte &ohne Höhe";
const char16_t* const kAllWithoutHeightText = u"&Alle Punkte ohne Höhe";
// String numbers, not control numbers: 16354 is the caption of all points without height here, but
// the radio of the selected points without height in the class.
constexpr unsigned kActiveString = 16351;
constexpr unsigned kSelectedString = 16352;
constexpr unsigned kSelectedWithoutHeightString = 16353;
constexpr unsigned kAllWithoutHeightString = 16354;

QString PointHeightString(unsigned id, const char16_t* fallback)
{
    return kxframework::Text(id, QString::fromUtf16(fallback));
}

// "&Selektierte Punkte" with a count of 12 becomes "&Selektierte Punkte (12)".
QString WithPointHeightCount(const QString& text, std::int64_t count)
{
    return text + QStringLiteral(" (%1)").arg(count);
}
} // namespace kxpointheightdialog

KXW_REGISTER_RESOURCES(KxPointHeightDialog)
{
    using namespace kxw::tpl;
    using namespace kxpointheightdialog;
    using D = KxPointHeightDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kActiveString, QString::fromUtf16(kActiveText));
    r.AddString(module, kSelectedString, QString::fromUtf16(kSelectedText));
    r.AddString(module, kSelectedWithoutHeightString, QString::fromUtf16(kSelectedWithoutHeightText));
    r.AddString(module, kAllWithoutHeightString, QString::fromUtf16(kAllWithoutHeightText));
    kxw::Dlg d(D::kTemplateId, u"Höhen für Lagepunkte");
    d.font(u"Microsoft Sans Serif", 8).size(230, 126);
    d.group(-1, u"Anwendungsbereich").at(7, 4, 216, 66);
    // The radios start without text; ShowRadioTexts fills them once the window exists. Their order
    // here must match the values 0 to 3 of m_scope, and the next Group flag, on the first check
    // box, ends the radio group.
    d.radio(D::kActivePoint, u"", Group | TabStop).at(14, 16, 202, 10);
    d.radio(D::kSelected, u"").at(14, 29, 202, 10);
    d.radio(D::kSelectedWithoutHeight, u"").at(14, 42, 202, 10);
    d.radio(D::kAllWithoutHeight, u"").at(14, 55, 202, 10);
    d.end();
    d.check(D::kVisibleOnly, u"&Interpolation nur im sichtbaren DGM-Bereich", Group | TabStop).at(7, 76, 216, 10);
    d.check(D::kWriteList, u"&Protokoll erstellen", TabStop).at(7, 89, 216, 10);
    d.defButton(IDOK, u"OK", Group).at(55, 106, 50, 14).button(IDCANCEL, u"Abbrechen").at(125, 106, 50, 14);
    r.AddDialog(module, d);
}

// The decision is held by reference, so the caller must keep it alive as long as the dialog.
KxPointHeightDialog::KxPointHeightDialog(const KxDtmPlaneHeightsDecision& choices, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_choices(choices)
{}

bool KxPointHeightDialog::OnInitDialog()
{
    // The defaults come before the LoadINI calls, otherwise they would overwrite what was loaded.
    m_scope = 1;
    m_visibleOnly = 1;
    m_writeList = 1;
    LoadINI(QStringLiteral("VISIB"), &m_visibleOnly);
    LoadINI(QStringLiteral("LIST"), &m_writeList);
    LoadINI(1, QStringLiteral("PointHeightDialog"));
    // The model decides: the switch means something only where it has a border or holes.
    m_visibleOnly = m_choices.bordered ? 1 : 0;
    // Scope and switches must be final before the base initialises the dialog, as no
    // UpdateData(false) follows here; the texts need the existing controls and so come after it.
    ChooseInitialScope();
    KxDialog::OnInitDialog();
    ShowRadioTexts();
    if (!m_choices.bordered)
        if (kxw::Wnd* visible = GetDlgItem(kVisibleOnly)) visible->EnableWindow(false);
    return true;
}

// Relies on m_scope being 1 on entry, which remains when points are selected but all have a
// height. With 5 selected and 2 of them without height the scope is 2, with 5 and 0 it stays 1,
// with nothing selected it is 3.
void KxPointHeightDialog::ChooseInitialScope()
{
    if (m_choices.selectedCount == 0)
        m_scope = 3;
    else if (m_choices.selectedMatching > 0)
        m_scope = 2;
}

void KxPointHeightDialog::ShowRadioTexts()
{
    using namespace kxpointheightdialog;
    const QString active = PointHeightString(kActiveString, kActiveText);
    SetDlgItemText(kActivePoint, active + m_choices.activePoint);
    SetDlgItemText(kAllWithoutHeight, WithPointHeightCount(PointHeightString(kAllWithoutHeightString,
                                                                              kAllWithoutHeightText),
                                                            m_choices.allCount));
    QString selected = PointHeightString(kSelectedString, kSelectedText);
    QString selectedWithoutHeight = PointHeightString(kSelectedWithoutHeightString, kSelectedWithoutHeightText);
    // Without a selection both captions stay without a number; the count of all points without
    // height is shown even when it is 0.
    if (m_choices.selectedCount > 0) {
        selected = WithPointHeightCount(selected, m_choices.selectedCount);
        selectedWithoutHeight = WithPointHeightCount(selectedWithoutHeight, m_choices.selectedMatching);
    }
    SetDlgItemText(kSelected, selected);
    SetDlgItemText(kSelectedWithoutHeight, selectedWithoutHeight);
    if (m_choices.activePoint.isEmpty())
        if (kxw::Wnd* radio = GetDlgItem(kActivePoint)) radio->EnableWindow(false);
    // Matches ChooseInitialScope, which picks 3 in this case, so the checked radio is never one of
    // the two disabled here.
    if (m_choices.selectedCount == 0)
        for (const int id : {kSelected, kSelectedWithoutHeight})
            if (kxw::Wnd* radio = GetDlgItem(id)) radio->EnableWindow(false);
}

void KxPointHeightDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // kActivePoint names the first radio of the group, and m_scope is the position within the
    // group. The control numbers have a gap after 16352 and cannot be used to compute it.
    kxw::DDX_Radio(dx, kActivePoint, m_scope);
    kxw::DDX_Check(dx, kVisibleOnly, m_visibleOnly);
    kxw::DDX_Check(dx, kWriteList, m_writeList);
}

void KxPointHeightDialog::OnOK()
{
    // If the exchange fails, the dialog stays open and nothing is saved.
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}

/*
 * Collects the legend settings, checks them on OK and has the terrain model draw the ticked
 * legends. The settings are loaded before the base class initialises the dialog, DoDataExchange
 * moves them between controls and members, and OnOK works from the members alone. It adds up the
 * pages both drawing calls report; that sum decides whether the settings are stored and the dialog
 * closes.
 */
#include "display/ui/KxDtmLegendDialog.h"

#include "facade/KxDtmFacade.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

namespace kxdtmlegenddialog
{
/// The smallest text height (cm) a legend is made with.
constexpr double kSmallestText = 0.01;
/// The module of the dialog's messages.
const QString kModule = QStringLiteral("FrameDlg");
/// Slope shading by the user's classes: the classes fix the legend's steps.
constexpr int kShadingByClasses = 1;
} // namespace kxdtmlegenddialog

KXW_REGISTER_RESOURCES(KxDtmLegendDialog)
{
    using namespace kxw::tpl;
    using D = KxDtmLegendDialog;
    kxw::Dlg d(D::kTemplateId, u"Legende");
    d.font(u"Microsoft Sans Serif", 8).size(250, 170);
    d.check(D::kGradientLegend, u"Farben der &Höhenstufen", TabStop).at(7, 7, 150, 10);
    d.check(D::kSlopeLegend, u"Farben der &Neigungsschatten", TabStop).at(7, 21, 150, 10);
    struct Field
    {
        int id;
        const char16_t* label;
        int width;
    };
    const Field fields[] = {{D::kTextSize, u"Schriftgröße (mm)", 50},
                            {D::kRowSpacing, u"&Zeilenabstand (vertikal, mm)", 50},
                            {D::kClassesPerRow, u"Anzahl Stufen pro Zeile", 50},
                            {D::kGradientDecimals, u"Nachkommastellen der Höhenstufen", 50},
                            {D::kAngleStep, u"Abstufung der Neigungswinkel (gon)", 50},
                            {D::kSlopeDecimals, u"Nachkommastellen der Neigungen", 50},
                            {D::kLayer, u"&Layer", 100}};
    // Rows are 14 units apart: the seventh edit starts at 39 + 6 * 14 = 123 and ends at 135, above
    // the buttons at 148. An eighth row would end at 149 and touch them.
    int y = 39;
    for (const Field& f : fields) {
        d.label(-1, f.label).at(7, y + 2, 130, 8);
        d.edit(f.id, QString(), TabStop).at(140, y, f.width, 12);
        y += 14;
    }
    d.defButton(IDOK, u"OK", Group).at(110, 148, 60, 14).button(IDCANCEL, u"Abbrechen").at(180, 148, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxDtmLegendDialog::KxDtmLegendDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm)
{
    // The base pointer is set before Create, so any initialisation that Create sets off finds it
    // in place.
    m_pBase = base;
    Create(kTemplateId, parent);
}

bool KxDtmLegendDialog::OnInitDialog()
{
    // Each key is paired with its member before the call that names the section. The two ticks are
    // not among them, so both legends start unticked in a new dialog.
    LoadINI(QStringLiteral("TEXSIZE"), &m_textSize);
    LoadINI(QStringLiteral("LINEGAP"), &m_rowSpacing);
    LoadINI(QStringLiteral("PERLINE"), &m_classesPerRow);
    LoadINI(QStringLiteral("FRACT3"), &m_gradientDecimals);
    LoadINI(QStringLiteral("ANGLE"), &m_angleStep);
    LoadINI(QStringLiteral("FRACT4"), &m_slopeDecimals);
    LoadINI(QStringLiteral("LAYER"), &m_layer);
    LoadINI(1, QStringLiteral("PlanLegendDialog"));
    KxTaskDialog::OnInitDialog();
    // Only the edit is disabled; m_angleStep keeps its value and is still passed to
    // DrawSlopeShadingLegend.
    if (kxw::Wnd* angle = GetDlgItem(kAngleStep))
        angle->EnableWindow(m_dtm.GetViewSettings().shadingMode != kxdtmlegenddialog::kShadingByClasses);
    return true;
}

void KxDtmLegendDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kGradientLegend, m_gradient);
    kxw::DDX_Check(dx, kSlopeLegend, m_slopes);
    kxw::DDX_Text(dx, kTextSize, m_textSize);
    kxw::DDX_Text(dx, kRowSpacing, m_rowSpacing);
    kxw::DDX_Text(dx, kClassesPerRow, m_classesPerRow);
    kxw::DDX_Text(dx, kGradientDecimals, m_gradientDecimals);
    kxw::DDX_Text(dx, kAngleStep, m_angleStep);
    kxw::DDX_Text(dx, kSlopeDecimals, m_slopeDecimals);
    kxw::DDX_Text(dx, kLayer, m_layer);
}

void KxDtmLegendDialog::OnOK()
{
    using namespace kxdtmlegenddialog;
    if (!UpdateData(true)) return;
    // Sizes on the page sheets are centimetres.
    const double text = m_textSize * 0.1;
    // An entry of 1.8 mm becomes 0.18 cm and passes, 0.05 mm becomes 0.005 cm and is refused. The
    // negated comparison also refuses a NaN, which "text < kSmallestText" would let through.
    if (!(text >= kSmallestText)) {
        if (kxw::Wnd* field = GetDlgItem(kTextSize)) field->SetFocus();
        QueryBox(kModule, 0, 1090, 0, QStringLiteral("Die Texthöhe ist zu klein für die Erstellung einer Legende."));
        return;
    }
    // The tick is only proposed: nothing is drawn until the user presses OK again.
    if (!m_gradient && !m_slopes) {
        m_gradient = 1;
        UpdateData(false);
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    // The count restarts here, after the checks, so a refused OK leaves the count of the run
    // before.
    m_pages = 0;
    // The limits apply to the drawing call only: 7 decimals are drawn as 4 and 0 classes per row
    // as 1, while the members keep what was entered and SaveINI follows them.
    if (m_gradient)
        m_pages += m_dtm.DrawColorGradientLegend(QStringLiteral("Legende / Höhenstufen"), m_layer, text,
                                                 m_rowSpacing * 0.1, std::max(m_classesPerRow, 1),
                                                 std::clamp(m_gradientDecimals, 0, 4));
    if (m_slopes)
        m_pages += m_dtm.DrawSlopeShadingLegend(QStringLiteral("Legende / Neigungen"), m_layer, text,
                                                m_rowSpacing * 0.1, m_angleStep, std::clamp(m_slopeDecimals, 0, 5));
    if (m_pages <= 0) {
        NothingDone(kModule);
        return;
    }
    // Reached only when at least one page was made, so a run without result leaves the stored
    // settings alone.
    SaveINI(1);
    KxTaskDialog::OnOK();
}

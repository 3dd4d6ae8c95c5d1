/*
 * Supplies what is particular to a straight for the shared best-fit task: the window layout, the
 * kind of fit with its texts and control ids, the resizing rows and the two result lines. The base
 * class carries the task itself, and the result texts read the fit it holds in m_pFit. The one
 * message mapped here is the click on kToProject, which refreshes the controls.
 */
#include "axistasks/ui/KxAxisLineDialog.h"

#include "controls/ui/KxHexEdit.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxAxisLineDialog)
{
    using D = KxAxisLineDialog;
    kxw::Dlg d(D::kTemplateId, QString());
    d.font(u"Microsoft Sans Serif", 8).size(227, 188);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 213, 84);
    d.label(D::kUsedCount, QString()).at(7, 97, 140, 8);
    d.button(D::kCompute, u"&Berechnen").at(165, 94, 55, 14);
    d.label(D::kDirection, QString()).at(7, 112, 100, 8);
    d.label(D::kSigma, QString()).at(115, 112, 105, 8);
    d.check(D::kToProject, u"&Linie als Achse ins Projekt.").at(7, 125, 150, 10);
    d.label(D::kNameLabel, u"&Name").at(7, 141, 28, 8).edit(D::kName).at(36, 139, 70, 12);
    d.label(D::kStartLabel, u"&Station").at(115, 141, 30, 8).edit(D::kStart).at(150, 139, 70, 12);
    d.check(D::kReport, u"&Protokoll erstellen").at(7, 158, 85, 10);
    d.defButton(IDOK, u"OK").at(110, 155, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(168, 155, 52, 14);
    d.check(D::kReduction, u"&Reduktion/Korrektion").at(7, 173, 95, 10);
    d.button(D::kDefinition, u"&Definition...").at(110, 171, 52, 14);
    d.button(D::kOffsets, u"&Abstände...").at(168, 171, 52, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAxisLineDialog, KxAxisBestFitDialog)
    .onControl(kxm::BN_CLICKED, KxAxisLineDialog::kToProject, &KxAxisLineDialog::OnToProject);

KxAxisLineDialog::KxAxisLineDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxAxisBestFitDialog(Kind{KxAxisBestFit::kLine, kTemplateId, QStringLiteral("Ausgleichende Gerade"),
                               QStringLiteral("Stützpunkte        |Abstand     |Abw.    "),
                               QStringLiteral("KxAxisLineDialog"), kDirection, kSigma, kToProject, 227, 163},
                          project, parent)
{
    // Runs here and not in the base constructor, because virtual calls made during base
    // construction would not yet reach this class's overrides, such as ResizingRows.
    Create(kTemplateId, parent);
}

KxAxisLineDialog::~KxAxisLineDialog() = default;

std::vector<std::vector<std::pair<int, int>>> KxAxisLineDialog::ResizingRows() const
{
    // Each inner list holds the controls that share a line of the template, from top to bottom, so
    // a control moved there has to move here too.
    return {{{kUsedCount, 2}, {kCompute, 0}},
            {{kDirection, 0}, {kSigma, 0}},
            {{kToProject, 0}},
            {{kNameLabel, 0}, {kName, 0}, {kStartLabel, 0}, {kStart, 0}},
            {{kReport, 2}, {IDOK, 0}, {IDCANCEL, 0}},
            {{kReduction, 0}, {kDefinition, 0}, {kOffsets, 0}}};
}

QString KxAxisLineDialog::FirstResultText() const
{
    return QStringLiteral("RiWi = %1").arg(KxHexEdit::GonToUser(m_pFit->Direction(), 4, 1));
}

QString KxAxisLineDialog::SecondResultText() const
{
    // Four decimals, so 0.01234 shows as 0.0123. Both result texts need m_pFit to be set.
    return QStringLiteral("Std.abw. = %1").arg(m_pFit->Sigma(), 0, 'f', 4);
}

void KxAxisLineDialog::OnToProject()
{
    // Holds off while m_bWriting is set, so a click message arriving meanwhile starts no second
    // refresh.
    if (!m_bWriting) RefreshControls();
}

// KxLandXMLSaveDlg: the save choice of a LandXML document, its template and the answer to the file's decision.

#include "stdfile/ui/KxLandXMLSaveDlg.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxLandXMLSaveDecision.h"
#include "stdfile/ui/KxPageControls.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxLandXMLSaveDlg)
{
    using D = KxLandXMLSaveDlg;
    Dlg d(D::kTemplateId, u"LandXML speichern");
    d.font(u"Microsoft Sans Serif", 8).size(220, 112);
    d.label(D::kFileLabelId, u"XML-Datei").at(7, 9, 40, 8);
    d.edit(D::kFileId, u"", Style(ws::EsReadOnly)).at(50, 7, 163, 12);
    d.check(D::kPointsId, u"&Punkte").at(7, 27, 200, 10);
    d.check(D::kLinesId, u"&Linien (nicht geschlossen)").at(7, 41, 200, 10);
    d.check(D::kAreasId, u"&Flächen (geschlossene Linien)").at(7, 55, 200, 10);
    d.check(D::kCoordinatesId, u"Linien / Flächen mit &Koordinaten").at(7, 72, 200, 10);
    d.defButton(IDOK, u"OK").at(109, 91, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(163, 91, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The 0 opens the base for export, so the import rules for the counts and the locked points box do
// not apply.
KxLandXMLSaveDlg::KxLandXMLSaveDlg(const KxLandXMLSaveDecision& decision)
    : KxLandXMLDialog(kTemplateId, decision.GetType(), 0, decision.GetPath())
{}

KxLandXMLSaveDlg::~KxLandXMLSaveDlg() = default;

void KxLandXMLSaveDlg::LoadSettings()
{
    // The size comes from the dialog itself and is not registered for loading here, unlike in the
    // load dialog.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    // Defaults have to be set before the final LoadINI, which loads the registered variables from
    // the section shared with the load dialog.
    m_withCoordinates = 1;
    RegisterChoices();
    LoadINI(QStringLiteral("WITHCOORDS"), &m_withCoordinates);
    LoadINI(2, Section());
}

void KxLandXMLSaveDlg::TakeAnswer(KxLandXMLSaveDecision& decision) const
{
    decision.points = m_points != 0;
    decision.lines = m_lines != 0;
    decision.areas = m_areas != 0;
    decision.withCoordinates = m_withCoordinates != 0;
}

// Batch use calls LoadSettings directly, as no OnInitDialog runs there. A cancelled dialog returns
// before TakeAnswer, so the answer fields are not written here.
bool KxLandXMLSaveDlg::Decide(KxLandXMLSaveDecision& decision)
{
    KxLandXMLSaveDlg dialog(decision);
    if (!decision.IsInteractive()) {
        dialog.LoadSettings();
        dialog.TakeAnswer(decision);
        return true;
    }
    if (dialog.DoModal() != IDOK)
        return false;
    dialog.TakeAnswer(decision);
    return true;
}

bool KxLandXMLSaveDlg::OnInitDialog()
{
    // The settings are loaded before UpdateData(false) puts the values into the boxes, and before
    // the two enabling rules, which depend on the choices.
    LoadSettings();
    KxDialog::OnInitDialog();
    SetTextOf(kFileId, m_path);
    UpdateData(false);
    UpdateControls();
    ApplyCoordinatesRule();
    GotoDlgCtrl(IDOK, 0);
    return false;
}

void KxLandXMLSaveDlg::DoDataExchange(kxw::DataExchange& dx)
{
    // The base exchanges the three shared choices; the box for the coordinates exists only in this
    // dialog.
    KxLandXMLDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kCoordinatesId, m_withCoordinates);
}

void KxLandXMLSaveDlg::OnCheckLines()
{
    // The base handler runs first, because the coordinates rule then reads m_lines and m_areas.
    OnCheckOption();
    ApplyCoordinatesRule();
}

void KxLandXMLSaveDlg::ApplyCoordinatesRule()
{
    // Areas alone are enough to enable the box; with lines and areas both off it is disabled. Only
    // the enabled state changes, m_withCoordinates keeps its value.
    if (LinesPossible())
        kxpages::EnableControl(*this, kCoordinatesId, m_lines || m_areas);
}

// Lines and areas need a handler of their own because the coordinates box depends on them; the
// points box does not affect it.
KXW_MAP(KxLandXMLSaveDlg, KxLandXMLDialog)
    .onControl(kxm::BN_CLICKED, KxLandXMLSaveDlg::kLinesId, &KxLandXMLSaveDlg::OnCheckLines)
    .onControl(kxm::BN_CLICKED, KxLandXMLSaveDlg::kAreasId, &KxLandXMLSaveDlg::OnCheckLines);

void KxCoreInstallLandXMLSaveDialog()
{
    KxDecisionDialogs::Install<KxLandXMLSaveDecision>(&KxLandXMLSaveDlg::Decide);
}

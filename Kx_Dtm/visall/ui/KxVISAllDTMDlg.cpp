/*
 * Lets the user choose which lines of a terrain model go out with its surface, and turns the
 * choices into a one-line summary. The three flags reach the check boxes through DoDataExchange
 * and the settings file through LoadSettings and SaveINI. The class also works without being
 * shown: a caller can construct it, call LoadSettings and take text and flags from GetSummary.
 */
#include "visall/ui/KxVISAllDTMDlg.h"

#include "api/KxDtm.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxvisalldtmdlg
{
const QString kSection = QStringLiteral("VISAllDTMDialog");
} // namespace kxvisalldtmdlg

KXW_REGISTER_RESOURCES(KxVISAllDTMDlg)
{
    using D = KxVISAllDTMDlg;
    kxw::Dlg d(D::kTemplateId, u"DGM-Einstellungen");
    d.font(u"Microsoft Sans Serif", 8).size(170, 72);
    d.check(D::kContours, u"Auch &Höhenlinien exportieren").at(7, 7, 156, 10);
    d.check(D::kBreaklines, u"Auch &Bruchkanten exportieren").at(7, 20, 156, 10);
    d.check(D::kTriangles, u"Auch &Dreiecksseiten exportieren").at(7, 33, 156, 10);
    d.defButton(IDOK, u"OK").at(113, 51, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(D::kContourName), QStringLiteral("Höhenlinien"));
    r.AddString(module, static_cast<int>(D::kTriangleName), QStringLiteral("Dreiecksseiten"));
    r.AddString(module, static_cast<int>(D::kBreaklineName), QStringLiteral("Bruchkanten"));
    r.AddString(module, static_cast<int>(D::kSurfaceOnly), QStringLiteral("  Nur Oberfläche"));
}

KxVISAllDTMDlg::KxVISAllDTMDlg(kxw::Wnd* parent, KxDtm* dtm) : KxDialog(kTemplateId, parent), m_dtm(dtm) {}

void KxVISAllDTMDlg::SetOptions(int contours, int triangles, int breaklines)
{
    m_contours = contours;
    m_triangles = triangles;
    m_breaklines = breaklines;
}

void KxVISAllDTMDlg::LoadSettings()
{
    // Ties each flag to its key before the last call reads the section. SaveINI(1) in OnOK names
    // neither keys nor section, so it relies on these calls having been made.
    LoadINI(QStringLiteral("CONTOUR"), &m_contours);
    LoadINI(QStringLiteral("DTMLINES"), &m_triangles);
    LoadINI(QStringLiteral("RIDGE"), &m_breaklines);
    LoadINI(1, kxvisalldtmdlg::kSection);
}

QString KxVISAllDTMDlg::GetSummary(int* contours, int* triangles, int* breaklines) const
{
    *contours = m_contours;
    *triangles = m_triangles;
    *breaklines = m_breaklines;
    // The names follow the order of the check boxes, not of the parameters: contours and triangles
    // set give "  Höhenlinien, Dreiecksseiten". The two leading blanks match those of the
    // surface-only text, which stands in when no flag is set.
    QStringList names;
    if (m_contours)
        names << kxw::LoadString(kContourName);
    if (m_breaklines)
        names << kxw::LoadString(kBreaklineName);
    if (m_triangles)
        names << kxw::LoadString(kTriangleName);
    return names.isEmpty() ? kxw::LoadString(kSurfaceOnly) : QStringLiteral("  ") + names.join(QStringLiteral(", "));
}

int KxVISAllDTMDlg::HasBreaklines() const
{
    return m_dtm && m_dtm->HasRidges() ? 1 : 0;
}

bool KxVISAllDTMDlg::OnInitDialog()
{
    // Stored choices win over those handed in.
    LoadSettings();
    KxDialog::OnInitDialog();
    // Without breaklines, or without a model, the box is only greyed; m_breaklines keeps its
    // stored value and is still shown.
    if (kxw::Wnd* box = GetDlgItem(kBreaklines))
        box->EnableWindow(HasBreaklines() == 1);
    UpdateData(false);
    return true;
}

void KxVISAllDTMDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kContours, m_contours);
    kxw::DDX_Check(dx, kBreaklines, m_breaklines);
    kxw::DDX_Check(dx, kTriangles, m_triangles);
}

void KxVISAllDTMDlg::OnOK()
{
    // A failed transfer leaves the dialog open and saves nothing.
    if (!UpdateData(true))
        return;
    SaveINI(1);
    EndDialog(IDOK);
}

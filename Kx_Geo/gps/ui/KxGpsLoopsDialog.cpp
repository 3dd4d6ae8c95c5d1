#include "gps/ui/KxGpsLoopsDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsLoops.h"
#include "obsanalysis/KxHeightClosures.h"
#include "obsanalysis/KxHeightClosuresList.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

namespace
{
/// The project's closed polylines by their vertex names, each ending on its first vertex again.
QList<KxGpsPolyline> GpsLoopsClosedLines(const KxProject& project)
{
    QList<KxGpsPolyline> lines;
    for (const KxClosedLine& line : KxHeightClosuresList::ClosedLines(project)) {
        if (line.vertices.isEmpty()) continue;
        lines.append({line.name, line.vertices + QStringList{line.vertices.front()}, true});
    }
    return lines;
}
} // namespace

KXW_REGISTER_RESOURCES(KxGpsLoopsDialog)
{
    using namespace kxw::tpl;
    using D = KxGpsLoopsDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(int(D::kTemplateId), u"GNSS-Schleifen")
                    .font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Schleifen")
                    .radio(D::kAllLoops, u"&Alle Schleifen (automatisch)", Group | TabStop)
                    .radio(D::kClosedLines, u"&Schleifen = geschlossene Linien")
                    .end()
                    .group(-1, u"Koordinatensystem")
                    .radio(D::kWgs, u"&WGS (X,Y,Z geozentrisch)", Group | TabStop)
                    .radio(D::kLocal, u"&Landessystem (Rechts, Hoch, Höhe)")
                    .end()
                    .defButton(IDOK, u"OK")
                    .button(IDCANCEL, u"Abbrechen"));
}

KxGpsLoopsDialog::KxGpsLoopsDialog(bool linesAllowed, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_linesAllowed(linesAllowed)
{}

int KxGpsLoopsDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    const KxGpsData* data = geo.GetGpsData(0);
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!data || data->GetStationCount() == 0 || !reports) return 0;
    const KxProject& project = geo.GetProject();
    KxGpsLoopsDialog dialog(project.GetLineCount(1) > 0, parent);
    if (dialog.DoModal() != IDOK) return 0;
    KxGpsLoops loops(*data, KxFeedback::Default());
    if (dialog.GetLoopMode() == 1) loops.SetPolylines(GpsLoopsClosedLines(project));
    if (!loops.List(*reports, {dialog.GetLoopMode(), dialog.GetRefSystem()})) return 0;
    reports->ShowListReport();
    return 1;
}

bool KxGpsLoopsDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("REFSYSTEM"), &m_refSystem);
    LoadINI(1, QStringLiteral("GpsLoopsDialog"));
    if (m_refSystem < 0 || m_refSystem > 1) m_refSystem = 0;
    KxDialog::OnInitDialog();
    if (kxw::Wnd* lines = GetDlgItem(kClosedLines)) lines->EnableWindow(m_linesAllowed);
    return true;
}

void KxGpsLoopsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Radio(dx, kAllLoops, m_loopMode);
    kxw::DDX_Radio(dx, kWgs, m_refSystem);
}

void KxGpsLoopsDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (!m_linesAllowed) m_loopMode = 0;
    SaveINI(1);
    EndDialog(IDOK);
}

/*
 * Exports a pavement book at chosen stations to a YXZ file whose name is given by the caller. The
 * stations come from a KxStationsDialog that runs as a subtask: OnStations starts it, and its end
 * message leads to OnEndTaskDialog, which takes over the result and retires it. While it runs,
 * drawing and coordinate catching go to it, and OK does not export. OnOK then checks the stations
 * against the alignment's range, reports those beyond it and writes the file.
 */
#include "surface/ui/KxSurfSaveYXZDialog.h"

#include "api/KxAxes.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/ui/KxStationsDialog.h"
#include "drawing/KxDrawScales.h"
#include "geometry/KxRect.h"
#include "platform/KxDC.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxsurfsaveyxzdialog
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// Stations this close outside the alignment's range (m) still count as inside.
constexpr double kInside = 0.001;
/// The station list's mode: stations of the alignment.
constexpr int kStationsMode = 2;
} // namespace kxsurfsaveyxzdialog

KXW_REGISTER_RESOURCES(KxSurfSaveYXZDialog)
{
    using D = KxSurfSaveYXZDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kNoStationsText, QString::fromUtf8("Es fehlen Stationen für die Querprofile."));
    // OnOK fills the two %s with the start and the end of the range, in this order.
    r.AddString(module, D::kBeyondRangeText,
                QString::fromUtf8("Es liegen Stationen außerhalb des Stationsbereichs %s ... %s, in dem die Achse in "
                                  "Lage und Höhe definiert ist.\n\nDiese Stationen werden nicht ausgegeben."));
    kxw::Dlg d(D::kTemplateId, u"Export Deckenbuch im YXZ-Format");
    d.font(u"Microsoft Sans Serif", 8).size(240, 128);
    d.group(-1, u"Datei").at(7, 7, 226, 30);
    d.label(-1, u"Dateiname").at(14, 20, 50, 8);
    d.edit(D::kFileName, QString(), Style(kxw::ws::EsReadOnly)).at(66, 18, 160, 12);
    d.end();
    d.group(-1, u"Stationierung").at(7, 42, 226, 60);
    d.label(-1, u"&Bezugsachse").at(14, 55, 50, 8).label(D::kAxisName, QString()).at(66, 55, 160, 8);
    d.button(D::kStations, u"&Stationen...").at(14, 68, 60, 14).label(D::kStationsInfo, QString()).at(80, 71, 146, 8);
    d.label(-1, QString::fromUtf8("&Höhenverschiebung (m)")).at(14, 86, 90, 8).edit(D::kShift).at(106, 84, 60, 12);
    d.end();
    d.defButton(IDOK, u"OK").at(183, 108, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxSurfSaveYXZDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxSurfSaveYXZDialog::kStations, &KxSurfSaveYXZDialog::OnStations)
    .on(kxm::TaskEnded, &KxSurfSaveYXZDialog::OnEndTaskDialog);

KxSurfSaveYXZDialog::KxSurfSaveYXZDialog(KxSurface* book, const QString& fileName, KxCoorBase* project,
                                         kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_pBook(book), m_fileName(fileName)
{
    m_pBase = project;
    m_nWanted = 0;
    SetHelpID(kTemplateId);
    Create(kTemplateId, parent);
}

KxSurfSaveYXZDialog::~KxSurfSaveYXZDialog() = default;

bool KxSurfSaveYXZDialog::OnInitDialog()
{
    m_shift = QStringLiteral("0.0");
    KxTaskDialog::OnInitDialog();
    if (auto* name = GetDlgItemAs<kxw::Edit>(kFileName)) name->SetReadOnly(true);
    SetDlgItemText(kAxisName, m_pBook->GetAxisName());
    KxAxes* axes = m_pBook->GetAxes();
    // Activates the book's own alignment in the project, found by comparing pointers; if the book
    // has no axes or there is no project, the active one stays as it is.
    if (KxProject* project = GetProject(); project && axes)
        for (std::int64_t i = 0; i < axes->GetCount(); ++i)
            if (axes->GetAxis(i) == m_pBook->GetAxis()) project->ActivateAxis(i);
    InitDraw(0);
    return true;
}

void KxSurfSaveYXZDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFileName, m_fileName);
    kxw::DDX_Text(dx, kShift, m_shift);
    kxw::DDX_Text(dx, kStationsInfo, m_stationsInfo);
}

void KxSurfSaveYXZDialog::SetStations(const KxDoubleArray& stations, const QString& info)
{
    // Saves a shift the user has typed but not confirmed; without it the UpdateData(false) below
    // would overwrite the field with the old value.
    UpdateData(true);
    m_stations.RemoveAll();
    for (const double station : stations)
        m_stations.Add(station);
    m_stationsInfo = info;
    UpdateData(false);
}

unsigned KxSurfSaveYXZDialog::Wanted()
{
    return m_stationsTask.Get() ? m_stationsTask.Get()->Wanted() : 0u;
}

int KxSurfSaveYXZDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // Without a subtask the dialog catches no coordinates itself and returns 1.
    return m_stationsTask.Get() ? m_stationsTask.Get()->CatchCoords(x, y, tolerance, flags) : 1;
}

void KxSurfSaveYXZDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour, double size)
{
    // The subtask has the preview to itself while it runs; the book is drawn only afterwards, and
    // only once there are at least two stations.
    if (m_stationsTask.Get()) {
        m_stationsTask.Get()->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    if (!dc || m_stations.GetSize() < 2) return;
    QPen pen;
    KxDrawScales::CreatePen(&pen, colour, 0, 1);
    // The previous pen is kept and selected again at the end, as the local pen ceases to exist
    // with this call.
    const QPen old = dc->SelectPen(pen);
    // The view's origin is the plan's left and top coordinate, the book's reference corner.
    KxRect origin;
    origin.left = orgX;
    origin.bottom = orgY;
    m_pBook->Draw(*dc, 0.0, 0.0, pixelX, pixelY, origin, 0.5);
    dc->SelectPen(old);
}

void KxSurfSaveYXZDialog::OnStations()
{
    // Only one station dialog may run at a time, so a further click on the button does nothing.
    if (m_stationsTask.Get()) return;
    m_stationsTask.Start(std::make_unique<KxStationsDialog>(m_pBase, m_pBook->GetAxis(), GetParent(), this, &m_stations));
}

kxw::LRESULT KxSurfSaveYXZDialog::OnEndTaskDialog()
{
    if (!m_stationsTask.Get()) return 0;
    // Array and info text must be read before Retire gives up the subtask. A null array leaves the
    // earlier stations and their info text unchanged.
    if (const KxDoubleArray* stations = m_stationsTask.Get()->GetArray1()) SetStations(*stations, m_stationsTask.Get()->FormatInfo());
    m_stationsTask.Retire();
    NotifyChanged(1, nullptr);
    SetFocus();
    return 0;
}

void KxSurfSaveYXZDialog::OnOK()
{
    using namespace kxsurfsaveyxzdialog;
    if (!UpdateData(true)) return;
    // An open station dialog may still change the list, so OK goes no further than
    // IsClearSubDialog and the export dialog stays open.
    if (m_stationsTask.Get()) {
        IsClearSubDialog(m_stationsTask.Get());
        return;
    }
    if (m_stations.IsEmpty()) {
        Feedback().Ask(kModule, kTemplateId, kWarningPicture, 0, kNoStationsText);
        // After the warning the station dialog opens at once, and the user presses OK again when
        // it has delivered its stations.
        OnStations();
        return;
    }
    const KxAxis* axis = m_pBook->GetAxis();
    double hzFirst = 0.0, hzLast = 0.0, vtFirst = 0.0, vtLast = 0.0;
    // Both ranges must be available, otherwise the check is skipped and the export runs without
    // the message.
    if (axis && axis->GetMinMaxStation(&hzFirst, &hzLast, 1) && axis->GetMinMaxStation(&vtFirst, &vtLast, 0)) {
        // The usable range is the overlap of both: 0 to 500 and 20 to 480 give 20 to 480.
        const double from = std::max(hzFirst, vtFirst);
        const double to = std::min(hzLast, vtLast);
        // Only the first and the last station are compared, which relies on the list being in
        // ascending order. With a start of 20.000 a station at 19.9995 still counts as inside, one
        // at 19.998 brings up the message. The message does not stop the export.
        if (m_stations.GetAt(0) < from - kInside || m_stations.GetAt(m_stations.GetSize() - 1) > to + kInside) {
            KxAxes* axes = m_pBook->GetAxes();
            Feedback().Ask(kModule, kTemplateId, kInfoPicture, 0, kBeyondRangeText, axes->FormatStation(from, 0, 0),
                           axes->FormatStation(to, 0, 0));
        }
    }
    // Accepts a decimal comma, so "0,25" gives 0.25; text that is not a number gives 0.0 and thus
    // no shift.
    const double shift = QString(m_shift).replace(u',', u'.').trimmed().toDouble();
    // A false result is only reported; the task ends and the dialog closes in either case.
    if (!m_pBook->SaveToYXZ(m_fileName, m_stations, shift, Feedback()))
        Feedback().Ask(kModule, 0, kInfoPicture, 0, kNothingDoneText);
    EndTask();
    KxTaskDialog::OnOK();
}

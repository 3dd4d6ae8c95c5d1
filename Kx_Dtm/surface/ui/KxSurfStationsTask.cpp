/*
 * Lets the user pick stations for a pavement-book task and keeps them for the derived task.
 * OnStations starts the sub-task for the selected alignment, OnEndTaskDialog takes its arrays over
 * through SetStations and retires it, and ReadyToRun gives true only when enough stations are
 * there. Coordinate clicks and drawing go to the sub-task while m_stationsTask holds one,
 * otherwise to the base dialog and DrawPreview.
 */
#include "surface/ui/KxSurfStationsTask.h"

#include "axis/KxAxis.h"
#include "axis/ui/KxStationsDialog.h"
#include "platform/KxDataExchange.h"
#include "utilities/KxFeedback.h"

namespace kxsurfstationstask
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kWarningPicture = 1085;
} // namespace kxsurfstationstask

KXW_MAP(KxSurfStationsTask, KxSurfTaskDialog)
    .onControl(kxm::BN_CLICKED, KxSurfStationsTask::kStations, &KxSurfStationsTask::OnStations)
    .on(kxm::TaskEnded, &KxSurfStationsTask::OnEndTaskDialog);

KxSurfStationsTask::KxSurfStationsTask(unsigned templateId, KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent,
                                       bool profileStations)
    : KxSurfTaskDialog(templateId, base, start, parent), m_bProfileStations(profileStations)
{}

KxSurfStationsTask::~KxSurfStationsTask() = default;

void KxSurfStationsTask::DoDataExchange(kxw::DataExchange& dx)
{
    KxSurfTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kStationText, m_stationText);
}

void KxSurfStationsTask::SetStations(const KxDoubleArray& stations, const QString& text,
                                     const KxDoubleArray* profileStations)
{
    // Reads the controls first, because the closing UpdateData(false) writes the member values
    // back and would otherwise overwrite what the user has typed meanwhile.
    UpdateData(true);
    m_stations.RemoveAll();
    m_profileStations.RemoveAll();
    for (std::int64_t i = 0; i < stations.GetSize(); ++i) {
        // Each station gets a partner at the same index. With three stations and only two profile
        // stations, the third one is paired with itself.
        const double nominal =
            profileStations && i < profileStations->GetSize() ? profileStations->GetAt(i) : stations.GetAt(i);
        if (m_stations.Add(stations.GetAt(i)) < 0 || m_profileStations.Add(nominal) < 0) break;
    }
    m_stationText = text;
    UpdateData(false);
}

void KxSurfStationsTask::OnStations()
{
    const KxAxis* axis = SelectedAxis();
    if (m_stationsTask.Get() || !axis) return;
    // Passing the profile array is what asks the sub-task for profile stations; null leaves them
    // out.
    m_stationsTask.Start(std::make_unique<KxStationsDialog>(m_pBase, const_cast<KxAxis*>(axis), GetParent(), this,
                                                        &m_stations, m_bProfileStations ? &m_profileStations : nullptr,
                                                        KxStationsDialog::kSurfaceRange, StationsLane()));
}

kxw::LRESULT KxSurfStationsTask::OnEndTaskDialog()
{
    if (!m_stationsTask.Get()) return 0;
    // The arrays belong to the sub-task, so they are copied before Retire. When it returns no
    // array, the stations chosen earlier stay.
    if (const KxDoubleArray* stations = m_stationsTask.Get()->GetArray1())
        SetStations(*stations, m_stationsTask.Get()->FormatInfo(), m_stationsTask.Get()->GetArray2());
    m_stationsTask.Retire();
    SetHotPlace(m_dHotX, m_dHotY, 0);
    NotifyChanged(1, nullptr);
    SetFocus();
    return 0;
}

unsigned KxSurfStationsTask::Wanted()
{
    return m_stationsTask.Get() ? m_stationsTask.Get()->Wanted() : unsigned(kWantAxis);
}

int KxSurfStationsTask::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    return m_stationsTask.Get() ? m_stationsTask.Get()->CatchCoords(x, y, tolerance, flags)
                          : KxSurfTaskDialog::CatchCoords(x, y, tolerance, flags);
}

void KxSurfStationsTask::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                              std::uint32_t colour, double size)
{
    if (m_stationsTask.Get()) {
        m_stationsTask.Get()->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    if (dc) DrawPreview(*dc, pixelX, orgX, pixelY, orgY, colour);
}

bool KxSurfStationsTask::ReadyToRun(unsigned missingText, int minimum)
{
    if (!UpdateData(true)) return false;
    if (m_stationsTask.Get()) {
        IsClearSubDialog(m_stationsTask.Get());
        return false;
    }
    // With a minimum of 2 and one station chosen, the user is asked and the sub-task opens at
    // once. The caller must stop here and wait for the next OK.
    if (m_stations.GetSize() < minimum) {
        Feedback().Ask(kxsurfstationstask::kModule, GetHelpID(), kxsurfstationstask::kWarningPicture, 0, missingText);
        OnStations();
        return false;
    }
    return true;
}

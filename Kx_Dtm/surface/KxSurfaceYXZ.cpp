// The machine-control file of a pavement book: one point per lane edge across the road at each station, with plan
// position and height, for road-building machines with 3D control.

#include "surface/KxSurface.h"

#include "api/KxAxes.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "files/KxFile.h"
#include "platform/KxClock.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxTime.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <vector>

KXW_REGISTER_RESOURCES(KxSurfaceYXZ)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxSurface::kYxzHeader,
                QString::fromUtf8("YXZ-Datei erzeugt von ORTELA am %s um %s\r\naus Projekt: %s\r\n\r\nDeckenbuch zur "
                                  "Achse '%s' mit Höhenversatz %.3f\r\n@"));
}

namespace kxsurfaceyxz
{
constexpr int kOverwrite = 4;
/// Stations this close outside the range where the alignment has plan and height still count (m).
constexpr double kRangeTolerance = 0.001;
/// Two tracks closer than this (m) would coincide: the later one moves this far right.
constexpr double kTrackGap = 0.001;

/// The first and last track: the outermost lanes of each side, without an outermost lane that has no points.
void TrackRange(const KxSurface& book, int& first, int& last)
{
    const int left = book.GetLlaneCount();
    const int right = book.GetRlaneCount();
    first = -left;
    if (left > 0 && book.GetLlane(left - 1)->GetPointCount() == 0) ++first;
    last = right;
    if (right > 0 && book.GetRlane(right - 1)->GetPointCount() == 0) --last;
}

/// The stations of the list where the alignment has both plan and height, in list order.
std::vector<double> WrittenStations(const KxAxis& axis, const KxDoubleArray& stations)
{
    double hzFirst = 0.0, hzLast = 0.0, vtFirst = 0.0, vtLast = 0.0;
    std::vector<double> written;
    if (!axis.GetMinMaxStation(&hzFirst, &hzLast, 1) || !axis.GetMinMaxStation(&vtFirst, &vtLast, 0)) return written;
    const double from = std::max(hzFirst, vtFirst) - kRangeTolerance;
    const double to = std::min(hzLast, vtLast) + kRangeTolerance;
    for (int64_t i = 0; i < stations.GetSize(); ++i) {
        const double station = stations.GetAt(i);
        double elevation = 0.0;
        if (station >= from && station <= to && axis.GetElevation(station, &elevation) == 1)
            written.push_back(station);
    }
    return written;
}
} // namespace kxsurfaceyxz

KxProject* KxSurface::GetBase() const
{
    return m_axes ? m_axes->GetCoorBase() : nullptr;
}

int KxSurface::SaveToYXZ(const QString& fileName, const KxDoubleArray& stations, double shift,
                         KxFeedback& feedback) const
{
    using namespace kxsurfaceyxz;
    const KxProject* project = GetBase();
    const KxAxis* axis = GetAxis();
    if (!project || !axis || stations.IsEmpty()) return 0;
    int first = 0, last = 0;
    TrackRange(*this, first, last);
    const std::vector<double> written = WrittenStations(*axis, stations);
    KxFile file;
    file.SetFeedback(&feedback);
    file.SetWriteBuffered(true);
    if (!file.Open(fileName, kOverwrite)) return 0;
    KxTime now;
    now.SetTime(static_cast<int64_t>(kxw::Clock::Current().Now().toSecsSinceEpoch()));
    const QString header = kxw::Format(kxw::LoadString(kYxzHeader), now.FormatDate(), now.FormatTime(),
                                       project->GetName(1), m_axisName, shift);
    int done = file.Write(header, 0) && file.Write(QStringLiteral("#define"), 0) &&
               file.Write(QStringLiteral("MAXSTAT=%1").arg(written.size()), 0) &&
               file.Write(QStringLiteral("MAXTRACK=%1").arg(last - first + 1), 0) &&
               file.Write(QStringLiteral("DATAMODE=0"), 0) && file.Write(QStringLiteral("#end"), 0);
    for (size_t i = 0; done && i < written.size(); ++i) {
        const double station = written[i];
        double elevation = 0.0;
        axis->GetElevation(station, &elevation);
        double previous = 0.0;
        for (int k = first; done && k <= last; ++k) {
            double offset = k == 0 ? 0.0 : GetOffset(station, k, 0);
            if (k > first && std::fabs(offset - previous) <= kTrackGap) offset += kTrackGap;
            previous = offset;
            double rise = 0.0;
            GetRise(station, offset, rise, 0.0, 1, 0);
            double x = 0.0, y = 0.0, direction[4] = {};
            axis->GetPosition(station, offset, &x, &y, direction, 1);
            done = file.Write(QString::asprintf("%12.3f %12.3f %12.3f %12.3f", station, x, y, elevation + shift + rise),
                              0);
        }
    }
    if (!done) {
        file.Close(KxFile::kDiscard);
        return 0;
    }
    return file.Close(1) ? 1 : 0;
}

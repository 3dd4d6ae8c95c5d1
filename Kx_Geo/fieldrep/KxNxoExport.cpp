#include "fieldrep/KxNxoExport.h"

#include "fieldrep/KxFieldRepTexts.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawReading.h"
#include "tachy/KxRawStation.h"

#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "geometry/KxPoint3D.h"
#include "utilities/KxFeedback.h"

#include <QSet>
#include <cmath>

namespace kxnxoexport
{
constexpr double kStationX = 1000.0;
constexpr double kStationY = 5000.0;
constexpr double kStationZ = 100.0;
constexpr unsigned kGon = 2;
constexpr int kLineWidth = 80;
/// Characters collected before they are written.
constexpr qsizetype kPieceLength = 1 << 16;
const QString kSetEnd = QStringLiteral("73");
/// Gon per millimetre of centring error at 1 m.
constexpr double kGonPerMmAtOneMetre = 0.06366197723;

/// Writes `text` right-aligned into the columns first..last (from 1); a longer text keeps its last characters.
void PlaceText(QString& line, int first, int last, const QString& text)
{
    const int width = last - first + 1;
    const QString value = text.trimmed().right(width);
    line.replace(last - value.size(), value.size(), value);
}

/// Writes `value` with four decimals right-aligned into the columns first..last; a number too wide for them loses
/// decimals before it loses digits.
void PlaceNumber(QString& line, int first, int last, double value)
{
    const int width = last - first + 1;
    QString text;
    for (int decimals = 4; decimals >= 0; --decimals) {
        text = QString::number(value, 'f', decimals);
        if (text.size() <= width)
            break;
    }
    PlaceText(line, first, last, text);
}

bool HasCode(const KxObjectType* type, const QString& code)
{
    return type && type->GetCode().compare(code, Qt::CaseInsensitive) == 0;
}

/// A height in millimetres as metres; 0 when it is not given.
double HeightMetres(double millimetres)
{
    return millimetres < kxtachy::kHeightGivenBelow ? millimetres / 1000.0 : 0.0;
}
} // namespace kxnxoexport

KxNxoExport::KxNxoExport(const KxNxoSettings& settings, double earthRadius)
    : m_settings(settings), m_earthRadius(earthRadius)
{
}

QString KxNxoExport::StationRecord(const QString& name, bool reference) const
{
    using namespace kxnxoexport;
    QString line(kLineWidth, u' ');
    PlaceText(line, 1, 2, reference ? QStringLiteral("70") : QStringLiteral("71"));
    PlaceText(line, 4, 14, name);
    PlaceNumber(line, 28, 37, kStationX);
    PlaceNumber(line, 39, 48, kStationY);
    PlaceNumber(line, 50, 59, kStationZ);
    PlaceNumber(line, 61, 66, m_settings.centX / 1000.0);
    PlaceNumber(line, 68, 73, m_settings.centY / 1000.0);
    PlaceNumber(line, 75, 80, m_settings.centZ / 1000.0);
    return line;
}

void KxNxoExport::TargetSigmas(const KxRawReading& reading, double sigmas[3]) const
{
    const KxNxoSettings& s = m_settings;
    const double d = reading.dist;
    const double sd = std::hypot(s.dist1 / 1000.0, d * s.dist2 / 1e6);
    // Lateral error (m): the direction sigma times the distance, the centring part independent of the distance.
    const double lateral = std::hypot(s.azim1 / 1000.0 * d, s.azim2 * kxnxoexport::kGonPerMmAtOneMetre) / kxtachy::kRho;
    const double perKm = s.dh2 * 1000.0 / kxtachy::kRho;
    const double sh = std::sqrt(std::pow(s.dh1 / 1000.0, 2) + std::pow(perKm / 1e6 * d, 2) +
                                std::pow(s.dh3 / 1e9 * d * d, 2));
    const double w = reading.hz * M_PI / 200.0;
    sigmas[0] = std::hypot(std::sin(w) * sd, std::cos(w) * lateral);
    sigmas[1] = std::hypot(std::cos(w) * sd, std::sin(w) * lateral);
    sigmas[2] = sh;
}

QString KxNxoExport::ObservationRecord(const QString& station, const KxRawReading& reading) const
{
    using namespace kxnxoexport;
    QString line(kLineWidth, u' ');
    PlaceText(line, 1, 2, HasCode(reading.lineinfo.pObjType, m_settings.referenceCode) ? QStringLiteral("70")
                                                                                         : QStringLiteral("71"));
    PlaceText(line, 4, 14, station);
    PlaceText(line, 16, 26, reading.Name16());
    // Earth curvature and refraction lower the line of sight: the zenith angle is reduced before the polar point.
    const double zenith =
        reading.v - (1.0 - m_settings.refraction) * reading.dist / (2.0 * m_earthRadius) * kxtachy::kRho;
    const KxPoint3D origin(kStationX, kStationY, kStationZ);
    KxPoint3D target = origin.CalcPolar3D(reading.dist, reading.hz, zenith, kGon);
    target.z += HeightMetres(reading.ih) - HeightMetres(reading.th);
    PlaceNumber(line, 28, 37, target.x);
    PlaceNumber(line, 39, 48, target.y);
    PlaceNumber(line, 50, 59, target.z);
    double sigmas[3];
    TargetSigmas(reading, sigmas);
    PlaceNumber(line, 61, 66, sigmas[0]);
    PlaceNumber(line, 68, 73, sigmas[1]);
    PlaceNumber(line, 75, 80, sigmas[2]);
    return line;
}

int KxNxoExport::WriteNxoFile(const KxRawData& data, const QString& path, KxFeedback& feedback) const
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 7, 13, 26))
        return 0;
    // A target without content (made by the opening) may go again when the writing fails; another keeps its old
    // content, which the file layer does not replace after a failed write.
    const bool emptyTarget = KxFileAPI::SizeOf(file.GetName()) < 0.5;
    // The records go to the file in pieces of many lines: one write per record would cost more than the records.
    QString pending;
    bool written = true;
    const auto add = [&](QString record) {
        while (record.endsWith(u' '))
            record.chop(1);
        pending += record;
        pending += QStringLiteral("\r\n");
        if (pending.size() >= kxnxoexport::kPieceLength) {
            written = written && file.Write(pending, 3) > 0;
            pending.clear();
        }
    };
    for (int64_t i = 0; i < data.GetStationCount(); ++i) {
        const KxRawStation* station = data.GetStation(i);
        const QString name = station->GetName();
        const QString stationRecord =
            StationRecord(name, kxnxoexport::HasCode(station->GetInfo().pObjType, m_settings.referenceCode));
        add(stationRecord);
        QSet<QString> targets;
        KxRawReading reading;
        for (int64_t r = 0; r < station->GetReadingCount(); ++r) {
            station->GetReading(r, &reading);
            if (targets.contains(reading.Name16())) {
                targets.clear();
                add(kxnxoexport::kSetEnd);
                add(stationRecord);
            }
            targets.insert(reading.Name16());
            add(ObservationRecord(name, reading));
        }
        add(kxnxoexport::kSetEnd);
    }
    written = written && (pending.isEmpty() || file.Write(pending, 3) > 0);
    if (!written) {
        file.Close(emptyTarget ? -1 : 1);
        return 0;
    }
    if (!file.Close(1))
        return 0;
    if (KxFileAPI::LinesInFile(path, nullptr, 1, -1) < 8)
        feedback.Ask(kxfieldrep::RawDialogsModule(), 22030, 1090, 0, 22038u, path);
    return 1;
}

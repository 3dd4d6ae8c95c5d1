// The REB 058/049 record reader on any bytes: every horizon it lists yields its triangles, and a triangle written
// again reads back to the same corners (names cut to the 7 columns of the writer).
#include "KxFuzzHost.h"
#include "model/KxDtmReb58File.h"

namespace kxreb58filefuzz
{
// Mirrors the cut the check expects of the writer: the last 7 characters of the trimmed name. The
// second trim matters when the cut starts at an inner blank: "12 345678" gives " 345678", then
// "345678".
QString WrittenName(const QString& name)
{
    return name.trimmed().right(7).trimmed();
}
} // namespace kxreb58filefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    // Latin-1 turns each byte into one character, so no input byte is lost and column positions
    // stay byte positions.
    QStringList lines = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
                            .split(QLatin1Char('\n'));
    // Splitting at the line feed leaves the carriage return of a CRLF ending on the line.
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    std::vector<int> horizons;
    KxDtmFileDefect defect;
    if (!KxDtmReb58File::Horizons(lines, horizons, defect)) {
        kxfuzz::Require(defect.record >= 1 && !defect.reason.isEmpty(), "a refused file names record and reason");
        return 0;
    }
    for (const int horizon : horizons) {
        std::vector<KxDtmReb58Triangle> triangles;
        kxfuzz::Require(KxDtmReb58File::ReadTriangles(lines, horizon, triangles, defect), "a listed horizon reads");
        kxfuzz::Require(!triangles.empty(), "a listed horizon has triangles");
        for (const KxDtmReb58Triangle& triangle : triangles) {
            kxfuzz::Require(triangle.line >= 1 && triangle.line <= lines.size(), "a triangle names its line");
            // Only the horizon modulo 100 is written, so horizon 123 goes out as 23 and has to be
            // asked for as 23 when reading back.
            const QStringList again{KxDtmReb58File::FormatTriangle(horizon % 100, 1, triangle.names)};
            std::vector<KxDtmReb58Triangle> back;
            kxfuzz::Require(KxDtmReb58File::ReadTriangles(again, horizon % 100, back, defect) && back.size() == 1,
                            "a written triangle reads");
            for (std::size_t c = 0; c < 3; ++c)
                kxfuzz::Require(back[0].names[c] == kxreb58filefuzz::WrittenName(triangle.names[c]), "a written corner reads back");
        }
        std::vector<QStringList> chains;
        // Unlike triangles, line records of a listed horizon may be refused, provided the defect
        // gives a record number from 1.
        if (!KxDtmReb58File::ReadLines(lines, horizon, chains, defect))
            kxfuzz::Require(defect.record >= 1, "a refused line record is named");
    }
    host.ForgetReports();
    return 0;
}

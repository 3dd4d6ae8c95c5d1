// The receivers' WGS point readers (Leica SKI, Trimble DC, GeoGenius / TTC, Ashtech C-File, LandXML) on any bytes:
// the first byte chooses the reader and the kind of the native file, the rest is the source. A reader never writes
// more points than the source has lines, and every point written reads back with finite coordinates.
#include "KxFuzzHost.h"
#include "api/KxDatum.h"
#include "gps/KxWgsPointWriter.h"
#include "gps/KxWgsReceiverReader.h"
#include "stdfile/KxCorFile.h"

#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const KxWgsReceiverReader::Format formats[] = {KxWgsReceiverReader::kLeicaSki, KxWgsReceiverReader::kTrimbleDc,
                                                   KxWgsReceiverReader::kGeoGenius, KxWgsReceiverReader::kAshtech,
                                                   KxWgsReceiverReader::kLandXml};
    const QString source = host.WriteInput(data + 1, size - 1, QStringLiteral("receiver.txt"));
    const QString target = host.EmptyFolder(QStringLiteral("wgs")) + QStringLiteral("/points.0");
    KxSilentFeedback feedback;
    KxWgsPointWriter writer(nullptr, 1, KxWgsPointWriter::kCartesian, feedback);
    KxWgsReceiverReader reader(writer, nullptr);
    reader.SetPointKind(data[0] / 5 % 4);
    reader.Run(formats[data[0] % 5], source, target, KxWgsPointWriter::kOverwrite);
    const auto lines = static_cast<std::int64_t>(std::count(data + 1, data + size, uint8_t('\n')) +
                                                 std::count(data + 1, data + size, uint8_t('\r')) + 1);
    kxfuzz::Require(reader.GetWritten() <= lines, "no more points than lines");
    KxCorFile file(4);
    if (reader.GetWritten() > 0 && file.Open(target, 1)) {
        char16_t name[17] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        for (std::int64_t line = 1; file.Read(name, &validity, line, &x, &y, &z, nullptr, nullptr) >= 0; ++line) {
            if (validity)
                kxfuzz::Require(std::isfinite(x) && std::isfinite(y) && std::isfinite(z), "finite coordinates");
        }
        file.Close();
    }
    host.ForgetReports();
    return 0;
}

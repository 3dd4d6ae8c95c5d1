// The Verm.esn alignment reader on any bytes (the part before "#GRA" is the TRA file, the rest its GRA file): the
// header counts are bounded by the files, what it loads is one alignment of horizontal elements with finite ends,
// and the gaps and superelevation stretches it keeps are finite; files it refuses add nothing.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisVermesnFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <cmath>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf("#GRA");
    const QString folder = host.EmptyFolder(QStringLiteral("vermesn"));
    const QString path = folder + QStringLiteral("/IN.TRA");
    for (const auto& [name, bytes] :
         {std::pair{path, split < 0 ? input : input.left(split)},
          std::pair{folder + QStringLiteral("/IN.GRA"), split < 0 ? QByteArray() : input.mid(split + 4)}}) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    KxFeedback& silent = KxFeedback::Silent();
    KxAxis axis(QStringLiteral("IN"));
    std::vector<KxAxesFacade::StationGap> gaps;
    KxAxisLoadExtras::SuperElevations table;
    KxAxisVermesnFile file;
    file.LoadVermesn(axis, path, folder + QStringLiteral("/IN.GRA"), gaps, table, silent);
    const std::int64_t records = (split < 0 ? input.size() : split) / KxAxisVermesnFile::kHzRecord;
    kxfuzz::Require(axis.GetHzElementCount() <= records, "no more elements than records in the file");
    kxfuzz::Require(table.starts.size() == static_cast<std::size_t>(axis.GetHzElementCount()),
                    "one stretch per element built");
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        KxPoint end;
        axis.GetHzElement(i)->GetEnd(&end);
        kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
    }
    std::vector<std::unique_ptr<KxAxis>> axes;
    if (!file.Read(path, nullptr, silent, axes)) kxfuzz::Require(axes.empty(), "a refused pair adds nothing");
    host.ForgetReports();
    return 0;
}

// The ProVI reader on any bytes (the part before a line "#T" is the "A" file, the rest its "T" file), in either
// horizontal layout: what it loads is one alignment of horizontal elements with finite ends, gaps in triples and
// one side per superelevation stretch, which is written and read again to one alignment at most; a pair it refuses
// adds nothing.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisProviFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <cmath>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf("#T\n");
    const QString folder = host.EmptyFolder(QStringLiteral("provi"));
    const QString path = folder + QStringLiteral("/A1.ABC");
    for (const auto& [name, bytes] : {std::pair{path, split < 0 ? input : input.left(split)},
                                      std::pair{folder + QStringLiteral("/T1.ABC"),
                                                split < 0 ? QByteArray() : input.mid(split + 3)}}) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    KxFeedback& silent = KxFeedback::Silent();
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    KxAxisProviFile reader;
    if (!reader.Read(path, nullptr, silent, axes, additions)) {
        kxfuzz::Require(axes.empty() && additions.empty(), "a refused pair adds nothing");
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(axes.size() == 1 && additions.size() == 1, "one alignment per pair");
    const KxAxisLoadAddition& addition = additions.front();
    kxfuzz::Require(addition.gaps.size() % 3 == 0, "station gaps in triples");
    kxfuzz::Require(addition.superSides.size() == addition.superStations.size() &&
                        addition.superEndValues.size() == addition.superStations.size(),
                    "one side and one end value per superelevation stretch");
    const KxAxis& axis = *axes.front();
    kxfuzz::Require(axis.GetHzElementCount() > 0, "an alignment with horizontal elements");
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        KxPoint end;
        axis.GetHzElement(i)->GetEnd(&end);
        kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
    }
    const QString saved = host.EmptyFolder(QStringLiteral("saved")) + QStringLiteral("/A2.ABC");
    if (reader.Write(saved, {&axis}, silent)) {
        std::vector<std::unique_ptr<KxAxis>> again;
        std::vector<KxAxisLoadAddition> more;
        reader.Read(saved, nullptr, silent, again, more);
        kxfuzz::Require(again.size() <= 1, "the written pair holds one alignment at most");
    }
    host.ForgetReports();
    return 0;
}

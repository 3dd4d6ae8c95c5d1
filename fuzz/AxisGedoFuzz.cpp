// The Trimble GEDO reader on any bytes (the part before a line "#HDT" is the TDT file, the rest its HDT file): what
// it loads is one named alignment of horizontal elements with finite ends and station equations in triples, which
// is written and read again to one alignment at most; a pair it refuses adds nothing.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisGedoDecision.h"
#include "axis/formats/KxAxisGedoFile.h"
#include "utilities/KxDecision.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
/// Names every alignment "F" and answers every question as closed.
class GedoNamingFeedback : public KxSilentFeedback
{
public:
    bool Decide(KxDecision& decision) override
    {
        if (auto* gedo = dynamic_cast<KxAxisGedoDecision*>(&decision)) gedo->name = QStringLiteral("F");
        return true;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf("#HDT\n");
    const QString folder = host.EmptyFolder(QStringLiteral("gedo"));
    const QString path = folder + QStringLiteral("/IN.TDT");
    for (const auto& [name, bytes] : {std::pair{path, split < 0 ? input : input.left(split)},
                                      std::pair{folder + QStringLiteral("/IN.HDT"),
                                                split < 0 ? QByteArray() : input.mid(split + 5)}}) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    GedoNamingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    KxAxisGedoFile reader;
    if (!reader.Read(path, nullptr, feedback, axes, additions)) {
        kxfuzz::Require(axes.empty() && additions.empty(), "a refused pair adds nothing");
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(axes.size() == 1 && additions.size() == 1, "one alignment per pair");
    kxfuzz::Require(additions.front().gaps.size() % 3 == 0, "station equations in triples");
    const KxAxis& axis = *axes.front();
    kxfuzz::Require(axis.GetHzElementCount() > 0, "an alignment with horizontal elements");
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        KxPoint end;
        axis.GetHzElement(i)->GetEnd(&end);
        kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
    }
    const QString saved = host.EmptyFolder(QStringLiteral("saved")) + QStringLiteral("/OUT.TDT");
    if (reader.Write(saved, {&axis}, feedback)) {
        std::vector<std::unique_ptr<KxAxis>> again;
        std::vector<KxAxisLoadAddition> more;
        reader.Read(saved, nullptr, feedback, again, more);
        kxfuzz::Require(again.size() <= 1, "the written pair holds one alignment at most");
    }
    host.ForgetReports();
    return 0;
}

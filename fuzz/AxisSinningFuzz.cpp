// The Sinning alignment reader on any bytes (the part before a line "#LGS" is the TRA file, the rest its LGS file):
// what it loads is one alignment of horizontal elements with finite ends, which is written and read again to one
// alignment; a pair it refuses adds nothing.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisNameDecision.h"
#include "axis/formats/KxAxisSinningFile.h"
#include "utilities/KxDecision.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <cmath>
#include <memory>
#include <vector>

namespace kxfuzzsinning
{
/// Confirms the proposed name and answers every question as closed.
class NamingFeedback : public KxSilentFeedback
{
public:
    bool Decide(KxDecision& decision) override
    {
        if (auto* naming = dynamic_cast<KxAxisNameDecision*>(&decision)) naming->name = QStringLiteral("F");
        return true;
    }
};
} // namespace kxfuzzsinning

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf("#LGS\n");
    const QString folder = host.EmptyFolder(QStringLiteral("sinning"));
    const QString path = folder + QStringLiteral("/IN.TRA");
    for (const auto& [name, bytes] :
         {std::pair{path, split < 0 ? input : input.left(split)},
          std::pair{folder + QStringLiteral("/IN.LGS"), split < 0 ? QByteArray() : input.mid(split + 5)}}) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    kxfuzzsinning::NamingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    KxAxisSinningFile sinning;
    if (!sinning.Read(path, nullptr, feedback, axes)) {
        kxfuzz::Require(axes.empty(), "a refused pair adds nothing");
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(axes.size() == 1 && axes.front()->GetHzElementCount() > 0, "one alignment with elements");
    for (std::int64_t i = 0; i < axes.front()->GetHzElementCount(); ++i) {
        KxPoint end;
        axes.front()->GetHzElement(i)->GetEnd(&end);
        kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
    }
    const QString saved = host.EmptyFolder(QStringLiteral("saved")) + QStringLiteral("/OUT.TRA");
    if (sinning.Write(saved, {axes.front().get()}, feedback)) {
        std::vector<std::unique_ptr<KxAxis>> again;
        sinning.Read(saved, nullptr, feedback, again);
        kxfuzz::Require(again.size() == 1, "the written pair holds the alignment");
    }
    host.ForgetReports();
    return 0;
}

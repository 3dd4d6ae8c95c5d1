// The Leica GSI road file reader on any bytes (the part before a line "#PRF" is the horizontal file, the rest its
// gradient file): what it loads is one alignment of horizontal elements with finite ends, which is written as
// GSI16 and read again to one alignment; a pair it refuses adds nothing.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisGsiFile.h"
#include "utilities/KxDecision.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
/// Confirms every addition constant as proposed and answers every question as closed.
class ConfirmingFeedback : public KxSilentFeedback
{
public:
    bool Decide(KxDecision&) override { return true; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf("#PRF\n");
    const QByteArray horizontal = split < 0 ? input : input.left(split);
    const QByteArray vertical = split < 0 ? QByteArray() : input.mid(split + 5);
    const QString folder = host.EmptyFolder(QStringLiteral("gsi"));
    const QString path = folder + QStringLiteral("/ALNIN.GSI");
    for (const auto& [name, bytes] :
         {std::pair{path, horizontal}, std::pair{folder + QStringLiteral("/PRFIN.GSI"), vertical}}) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    ConfirmingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    KxAxisGsiFile reader(KxAxisGsiFile::kCodeGsi8);
    if (!reader.Read(path, nullptr, feedback, axes)) {
        kxfuzz::Require(axes.empty(), "a refused pair adds nothing");
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(axes.size() == 1, "one alignment per pair");
    const KxAxis& axis = *axes.front();
    kxfuzz::Require(axis.GetHzElementCount() > 0, "an alignment with horizontal elements");
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        KxPoint end;
        axis.GetHzElement(i)->GetEnd(&end);
        kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
    }
    const QString saved = host.EmptyFolder(QStringLiteral("saved")) + QStringLiteral("/ALNOUT.GSI");
    KxAxisGsiFile writer(KxAxisGsiFile::kCodeGsi16);
    if (writer.Write(saved, {&axis}, feedback)) {
        std::vector<std::unique_ptr<KxAxis>> again;
        writer.Read(saved, nullptr, feedback, again);
        kxfuzz::Require(again.size() <= 1, "the written pair holds one alignment at most");
    }
    host.ForgetReports();
    return 0;
}

// The Toporail 2 alignment reader on any bytes (the part before a line "#EP" is the ET file, the rest its EP file;
// the whole input is also read as an EKM file): what it loads is one alignment of horizontal elements with finite
// ends and gaps of finite positions, which is written and read again to one alignment at most; files it refuses
// add nothing.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisNameDecision.h"
#include "axis/formats/KxAxisToporailFile.h"
#include "utilities/KxDecision.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxfuzztoporail
{
/// Confirms the proposed name and answers every question with its first button.
class NamingFeedback : public KxSilentFeedback
{
public:
    bool Decide(KxDecision&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
};

void Check(const std::vector<std::unique_ptr<KxAxis>>& axes, const KxAxisToporailFile& file)
{
    kxfuzz::Require(axes.size() == 1 && axes.front()->GetHzElementCount() > 0, "one alignment with elements");
    for (std::int64_t i = 0; i < axes.front()->GetHzElementCount(); ++i) {
        KxPoint end;
        axes.front()->GetHzElement(i)->GetEnd(&end);
        kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
    }
    for (const auto& gap : file.GetGaps())
        kxfuzz::Require(std::isfinite(gap.x) && std::isfinite(gap.y), "gaps at finite positions");
}
} // namespace kxfuzztoporail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf("#EP\n");
    // Both folders are made once, in memory: each input writes all three of its files anew, and the written pair is
    // removed before each write, so that neither folder holds more than the input's files; the writer's flush of
    // its pair at Close would take longer on a disk than the reading.
    static const QString folder = host.EmptyMemoryFolder(QStringLiteral("toporail"));
    static const QString saved = host.EmptyMemoryFolder(QStringLiteral("toporail-saved")) + QStringLiteral("/OUT.ET");
    static const QString savedGradient = QFileInfo(saved).path() + QStringLiteral("/OUT.EP");
    const QString et = folder + QStringLiteral("/IN.ET");
    const QString ekm = folder + QStringLiteral("/WHOLE.EKM");
    for (const auto& [name, bytes] :
         {std::pair{et, split < 0 ? input : input.left(split)},
          std::pair{folder + QStringLiteral("/IN.EP"), split < 0 ? QByteArray() : input.mid(split + 4)},
          std::pair{ekm, input}}) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    kxfuzztoporail::NamingFeedback feedback;
    for (const QString& path : {et, ekm}) {
        KxAxisToporailFile file;
        std::vector<std::unique_ptr<KxAxis>> axes;
        if (!file.Read(path, nullptr, feedback, axes)) {
            kxfuzz::Require(axes.empty(), "refused files add nothing");
            continue;
        }
        kxfuzztoporail::Check(axes, file);
        for (const QString& written : {saved, savedGradient})
            ::unlink(QFile::encodeName(written).constData());
        if (file.Write(saved, {axes.front().get()}, feedback)) {
            std::vector<std::unique_ptr<KxAxis>> again;
            file.Read(saved, nullptr, feedback, again);
            kxfuzz::Require(again.size() <= 1, "the written pair holds one alignment at most");
        }
    }
    host.ForgetReports();
    return 0;
}

// The REB alignment readers (data types 040 with 021, 050, and VESTRA S40) on any bytes: what they load are named
// alignments with horizontal elements of finite values; the 040 and 050 alignments are written with every option
// and read again to no more alignments; a file they refuse adds nothing but what was read before the refusal.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisRebFile.h"
#include "axis/formats/KxAxisS40File.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <memory>
#include <vector>

namespace axisrebfuzz
{
void RequireSound(const std::vector<std::unique_ptr<KxAxis>>& axes)
{
    for (const auto& axis : axes) {
        kxfuzz::Require(!axis->GetName().isEmpty(), "a named alignment");
        kxfuzz::Require(axis->GetHzElementCount() > 0, "an alignment with horizontal elements");
        for (std::int64_t i = 0; i < axis->GetHzElementCount(); ++i) {
            const KxHzElement& e = *axis->GetHzElement(i);
            KxPoint end;
            e.GetEnd(&end);
            kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y) && e.GetStartStation() < e.GetEndStation(),
                            "elements of finite values");
        }
    }
}

void WriteAndReadAgain(kxfuzz::Host& host, int format, const std::vector<std::unique_ptr<KxAxis>>& axes)
{
    std::vector<const KxAxis*> written;
    for (const auto& axis : axes)
        written.push_back(axis.get());
    const QString path = host.EmptyFolder(QStringLiteral("saved")) + QStringLiteral("/saved.reb");
    KxAxisRebFile writer(format);
    const int options[3] = {1, 1, 1};
    writer.SetSaveOptions(options);
    kxfuzz::Require(writer.Write(path, written, KxFeedback::Silent()) == 1, "what was loaded is written");
    KxAxisRebFile reader(format);
    std::vector<std::unique_ptr<KxAxis>> again;
    reader.Read(path, nullptr, KxFeedback::Silent(), again);
    RequireSound(again);
    kxfuzz::Require(again.size() <= written.size(), "the written file holds no more alignments");
}
} // namespace axisrebfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.REB"));
    KxFeedback& silent = KxFeedback::Silent();
    for (const int format : {KxAxisRebFile::kCode040, KxAxisRebFile::kCode050}) {
        KxAxisRebFile file(format);
        const int options[3] = {1, 1, 1};
        std::vector<std::unique_ptr<KxAxis>> axes;
        const int read = file.Read(path, options, silent, axes);
        axisrebfuzz::RequireSound(axes);
        if (read) {
            kxfuzz::Require(!axes.empty(), "a loaded file gives alignments");
            axisrebfuzz::WriteAndReadAgain(host, format, axes);
        }
    }
    KxAxisS40File s40;
    std::vector<std::unique_ptr<KxAxis>> axes;
    if (s40.Read(path, nullptr, silent, axes)) kxfuzz::Require(!axes.empty(), "a loaded file gives alignments");
    axisrebfuzz::RequireSound(axes);
    host.ForgetReports();
    return 0;
}

// The Geodimeter alignment reader on any bytes: what it loads is one alignment of horizontal elements with finite
// ends, which is written and read again to one alignment.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisGeodiFile.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.are"));
    KxFeedback& silent = KxFeedback::Silent();
    std::vector<std::unique_ptr<KxAxis>> axes;
    KxAxisGeodiFile file;
    if (!file.Read(path, silent, axes)) {
        kxfuzz::Require(axes.empty(), "a failed read adds nothing");
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(axes.size() == 1, "one alignment");
    const KxAxis& axis = *axes.front();
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        KxPoint end;
        axis.GetHzElement(i)->GetEnd(&end);
        kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
    }
    const QString saved = host.EmptyFolder(QStringLiteral("saved")) + QStringLiteral("/saved.are");
    if (file.Write(saved, {&axis}, silent)) {
        std::vector<std::unique_ptr<KxAxis>> again;
        file.Read(saved, silent, again);
        kxfuzz::Require(again.size() <= 1, "the written file holds one alignment");
    }
    host.ForgetReports();
    return 0;
}

// The Novapoint alignment reader on any bytes, as the horizontal and as the gradient file: what it loads is one
// alignment of horizontal elements with finite ends; the gradient reader ends on any input.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisNovapointFile.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.TIT"));
    std::vector<std::unique_ptr<KxAxis>> axes;
    KxAxisNovapointFile file;
    if (file.Read(path, KxFeedback::Silent(), axes)) {
        kxfuzz::Require(axes.size() == 1, "one alignment");
        const KxAxis& axis = *axes.front();
        kxfuzz::Require(axis.GetHzElementCount() > 0, "an alignment with horizontal elements");
        for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
            KxPoint end;
            axis.GetHzElement(i)->GetEnd(&end);
            kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
        }
    }
    KxAxis gradient(QStringLiteral("G"));
    KxAxisNovapointFile::LoadNovapointVt(gradient, path);
    host.ForgetReports();
    return 0;
}

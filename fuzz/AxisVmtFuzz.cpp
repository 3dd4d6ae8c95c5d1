// The VMT alignment reader on any bytes: it ends, and what it loads is one alignment of horizontal elements with
// finite ends and a gradient of increasing stations.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisVmtFile.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.vmt"));
    std::vector<std::unique_ptr<KxAxis>> axes;
    if (KxAxisVmtFile().Read(path, KxFeedback::Silent(), axes)) {
        kxfuzz::Require(axes.size() == 1, "one alignment");
        const KxAxis& axis = *axes.front();
        kxfuzz::Require(axis.GetHzElementCount() > 0, "an alignment with horizontal elements");
        for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
            KxPoint end;
            axis.GetHzElement(i)->GetEnd(&end);
            kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
        }
        for (std::int64_t i = 0; i < axis.GetVtElementCount(); ++i) {
            double s1 = 0.0, s2 = 0.0;
            axis.GetVtElement(i)->GetStations(&s1, &s2);
            kxfuzz::Require(s1 < s2, "gradient elements of increasing stations");
        }
    }
    host.ForgetReports();
    return 0;
}

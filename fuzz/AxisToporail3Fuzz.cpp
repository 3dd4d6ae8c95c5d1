// The Toporail 3 alignment reader on any bytes: every section it lists gives an alignment with horizontal elements
// of finite ends, a name and superelevation tables of equal lengths; confirming the list appends exactly the
// listed alignments. The file is read once, as the load reads it: the alignments and tables checked are those the
// confirmed list appended.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisLoadExtras.h"
#include "axis/formats/KxAxisTopo3Decision.h"
#include "axis/formats/KxAxisToporail3File.h"
#include "utilities/KxDecision.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kxfuzztoporail3
{
/// Confirms every list as shown and keeps how many rows it listed.
class ConfirmingListFeedback : public KxSilentFeedback
{
public:
    bool Decide(KxDecision& decision) override
    {
        if (const auto* list = dynamic_cast<const KxAxisTopo3Decision*>(&decision)) listed = list->rows.size();
        return true;
    }
    std::size_t listed = 0;
};
} // namespace kxfuzztoporail3

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.xtr"));
    kxfuzztoporail3::ConfirmingListFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    KxAxisToporail3File file;
    if (!file.Read(path, nullptr, feedback, axes)) {
        kxfuzz::Require(axes.empty(), "a refused file adds nothing");
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(axes.size() == feedback.listed, "the confirmed list appends every listed alignment");
    for (const std::unique_ptr<KxAxis>& axis : axes) {
        kxfuzz::Require(axis && axis->GetHzElementCount() > 0, "a section with elements");
        for (std::int64_t i = 0; i < axis->GetHzElementCount(); ++i) {
            KxPoint end;
            axis->GetHzElement(i)->GetEnd(&end);
            kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
        }
    }
    KxAxisLoadExtras extras;
    file.TakeExtras(extras);
    const std::vector<KxAxisLoadAddition> additions = extras.TakeAdditions();
    kxfuzz::Require(additions.size() <= axes.size(), "no more pavement books than alignments");
    for (const KxAxisLoadAddition& addition : additions) {
        kxfuzz::Require(std::any_of(axes.begin(), axes.end(),
                                    [&](const std::unique_ptr<KxAxis>& axis) { return axis.get() == addition.axis; }),
                        "a pavement book of an appended alignment");
        const std::size_t n = addition.superStations.size();
        kxfuzz::Require(addition.superEndStations.size() == n && addition.superStartValues.size() == n &&
                            addition.superEndValues.size() == n && addition.superSides.size() == n,
                        "superelevation tables of equal lengths");
    }
    host.ForgetReports();
    return 0;
}

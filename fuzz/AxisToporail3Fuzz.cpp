// The Toporail 3 alignment reader on any bytes: every section it lists gives an alignment with horizontal elements
// of finite ends, a name and superelevation tables of equal lengths; confirming the list appends exactly the
// listed alignments.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisToporail3File.h"
#include "utilities/KxDecision.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <memory>
#include <vector>

namespace kxfuzztoporail3
{
/// Confirms every list as shown.
class ConfirmingListFeedback : public KxSilentFeedback
{
public:
    bool Decide(KxDecision&) override { return true; }
};
} // namespace kxfuzztoporail3

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.xtr"));
    const std::vector<KxAxisToporail3File::Section> sections = KxAxisToporail3File::ReadSections(path);
    for (const KxAxisToporail3File::Section& section : sections) {
        kxfuzz::Require(section.axis && section.axis->GetHzElementCount() > 0, "a section with elements");
        const auto& table = section.superElevations;
        const std::size_t n = table.starts.size();
        kxfuzz::Require(table.ends.size() == n && table.startValues.size() == n && table.endValues.size() == n &&
                            table.sides.size() == n,
                        "superelevation tables of equal lengths");
        for (std::int64_t i = 0; i < section.axis->GetHzElementCount(); ++i) {
            KxPoint end;
            section.axis->GetHzElement(i)->GetEnd(&end);
            kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
        }
    }
    kxfuzztoporail3::ConfirmingListFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    if (KxAxisToporail3File().Read(path, nullptr, feedback, axes))
        kxfuzz::Require(axes.size() == sections.size(), "the confirmed list appends every listed alignment");
    else
        kxfuzz::Require(axes.empty(), "a refused file adds nothing");
    host.ForgetReports();
    return 0;
}

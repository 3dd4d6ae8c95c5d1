// The Trimble DC alignment reader on any bytes: what it loads are alignments of horizontal elements with finite
// ends, one per distinct listed name (a name that comes again gives no second alignment), which are written and read
// again to no more alignments; a file it refuses adds nothing but what was read before the failing name.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisTrimbleFile.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.dc"));
    KxFeedback& silent = KxFeedback::Silent();
    QStringList names;
    KxAxisTrimbleFile::GatherTrimbleNames(path, names, KxAxisTrimbleFile::kAllNames, silent);
    names.removeDuplicates();
    const auto count = static_cast<int>(names.size());
    std::vector<std::unique_ptr<KxAxis>> axes;
    KxAxisTrimbleFile file;
    if (!file.Read(path, nullptr, silent, axes)) {
        kxfuzz::Require(static_cast<int>(axes.size()) <= count, "a failed read keeps the names read before");
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(static_cast<int>(axes.size()) == count, "one alignment per distinct name");
    std::vector<const KxAxis*> written;
    for (const std::unique_ptr<KxAxis>& axis : axes) {
        kxfuzz::Require(axis->GetHzElementCount() > 0, "an alignment with horizontal elements");
        for (std::int64_t i = 0; i < axis->GetHzElementCount(); ++i) {
            KxPoint end;
            axis->GetHzElement(i)->GetEnd(&end);
            kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
        }
        written.push_back(axis.get());
    }
    const QString saved = host.EmptyFolder(QStringLiteral("saved")) + QStringLiteral("/saved.dc");
    if (file.Write(saved, written, silent)) {
        std::vector<std::unique_ptr<KxAxis>> again;
        file.Read(saved, nullptr, silent, again);
        kxfuzz::Require(again.size() <= axes.size(), "the written file holds no more alignments");
    }
    host.ForgetReports();
    return 0;
}

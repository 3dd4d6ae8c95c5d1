// The native alignment file reader on any bytes: what it loads are named alignments with horizontal elements, which
// are written, unless a value does not fit its column, and read again to no more alignments; a file it refuses adds
// nothing to the collection.
#include "KxFuzzHost.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisStandardFile.h"
#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.A"));
    KxFeedback& silent = KxFeedback::Silent();
    KxAxesFacade axes(nullptr);
    if (!axes.LoadFile(path, 2000, nullptr, silent)) {
        kxfuzz::Require(axes.GetCount() == 0, "a refused file adds nothing");
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(axes.GetCount() > 0, "a loaded file gives alignments");
    bool fits = true;
    for (std::int64_t i = 0; i < axes.GetCount(); ++i) {
        const KxAxis& axis = *axes.GetAxis(i);
        kxfuzz::Require(!axis.GetName().isEmpty() && axis.GetName().size() <= KxAxis::kNameLength,
                        "a name of the name field");
        kxfuzz::Require(axis.GetHzElementCount() > 0, "an alignment with horizontal elements");
        fits = fits && KxAxisStandardFile::Fits(axis);
    }
    const QString saved = host.EmptyFolder(QStringLiteral("saved")) + QStringLiteral("/saved.A");
    const int written = axes.SaveFile(saved, 2000, 0, silent);
    kxfuzz::Require(written == (fits ? 1 : 0), "what was loaded is written unless a value does not fit its column");
    if (!written) {
        host.ForgetReports();
        return 0;
    }
    KxAxesFacade again(nullptr);
    again.LoadFile(saved, 2000, nullptr, silent);
    kxfuzz::Require(again.GetCount() <= axes.GetCount(), "the written file holds no more alignments");
    host.ForgetReports();
    return 0;
}

// The CARD/1 alignment reader on any bytes: the listing and the reading of every listed alignment end, what they
// load are alignments with horizontal elements of finite ends, and each station gap and superelevation stretch
// belongs to one of them.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisCard1File.h"

#include <cmath>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.aba"));
    QStringList rows;
    const int count = KxAxisCard1File::LoadCard1Names(path, rows);
    kxfuzz::Require(count == rows.size(), "one row per listed alignment");
    QStringList chosen;
    for (const QString& row : rows)
        chosen.append(row.section(u'|', 0, 1));
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    KxAxisCard1File file;
    file.ReadChosen(path, chosen, axes, additions);
    kxfuzz::Require(axes.size() <= static_cast<std::size_t>(rows.size()), "no more alignments than listed");
    kxfuzz::Require(additions.size() == axes.size(), "one addition per alignment");
    for (std::size_t k = 0; k < axes.size(); ++k) {
        const KxAxis& axis = *axes[k];
        kxfuzz::Require(axis.GetHzElementCount() > 0, "an alignment with horizontal elements");
        kxfuzz::Require(additions[k].axis == &axis, "the addition of its alignment");
        kxfuzz::Require(additions[k].gaps.size() % 3 == 0, "gaps as triples");
        for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
            KxPoint end;
            axis.GetHzElement(i)->GetEnd(&end);
            kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
        }
    }
    host.ForgetReports();
    return 0;
}

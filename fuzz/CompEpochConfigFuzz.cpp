// The configuration file reader of the epoch comparison on any bytes: every line it keeps has a key and a value, the
// kept lines read again keep themselves and count as unchanged against themselves, and the text height of point
// names never comes from the file.
#include "KxFuzzHost.h"

#include "deformation/KxCompEpochConfig.h"
#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("CONFIG.DAT"));
    const std::optional<KxCompEpochConfig::Read> read = KxCompEpochConfig::ReadFile(path, KxFeedback::Silent());
    kxfuzz::Require(read.has_value(), "an existing file is read");
    for (const QString& line : read->lines) {
        const qsizetype at = line.indexOf(u'=');
        kxfuzz::Require(at > 0 && at + 1 < line.size(), "a kept line has a key and a value");
    }
    const KxCompEpochConfig::Read again = KxCompEpochConfig::ReadLines(read->lines);
    kxfuzz::Require(again.lines == read->lines, "the kept lines keep themselves");
    kxfuzz::Require(again.diagrams == read->diagrams && again.points == read->points, "the same selections");
    kxfuzz::Require(!KxCompEpochConfig::Changed(read->lines, read->lines), "lines are unchanged against themselves");
    kxfuzz::Require(read->overrides[KxCompEpochConfig::kNameHeight].isEmpty(), "the name height is not read");
    return 0;
}

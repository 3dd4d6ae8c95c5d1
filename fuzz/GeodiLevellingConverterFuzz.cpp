// The Geodimeter levelling converter on any bytes: the label file is converted through the levelling driver, with
// the sheet's labels and a line-number label, into a native levelling file, which reads back to its end.
#include "KxFuzzZFile.h"
#include "rawconv/KxNivGeodiConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxNivOptions options;
    options.changePointMode = size > 1 ? 1 + data[size - 1] % 5 : 1;
    std::array<int, 31> labels = KxNivGeodiConverter::DefaultLabels();
    labels[2] = 2;
    labels[9] = 9;
    return kxfuzz::ConvertLevellingFile(data, size, QStringLiteral("input.job"),
                                        [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                            return driver.ReformatNivGeodi(files, labels, options, target);
                                        });
}

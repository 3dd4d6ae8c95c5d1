// The LandXML levelling converter on any bytes: the levelling lines of the document's Hexagon extension are
// converted through the levelling driver into a native levelling file, which reads back to its end; the change
// points by a rule the last byte picks.
#include "KxFuzzZFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxNivOptions options;
    options.changePointMode = size > 1 ? 1 + data[size - 1] % 5 : 1;
    options.modeText = options.changePointMode == 5 ? QStringLiteral("P*") : QStringLiteral("1000");
    return kxfuzz::ConvertLevellingFile(data, size, QStringLiteral("input.xml"),
                                        [&](KxRawReformatDriver& driver, QStringList& files,
                                            const KxRawReformatTarget& target) {
                                            return driver.ReformatNivLandXML(files, options, target);
                                        });
}

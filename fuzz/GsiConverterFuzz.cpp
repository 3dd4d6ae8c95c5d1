// The Leica GSI converter on any bytes: the file is detected as GSI-16 or GSI-8 and converted through the driver
// into a Z-file with conditions on the station and target words, the constants shown, and code blocks that follow
// the measurement; the Z-file it writes reads back as a native raw file.
#include "KxFuzzZFile.h"
#include "rawconv/KxRawLeicaOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxRawLeicaOptions options;
    const bool gsi16 = size > 0 && data[0] == '*';
    const double columns = gsi16 ? 0.0823 : 0.0815;
    options.wordCodes[7] = 11 + columns;
    options.conditions[7] = QStringLiteral("[84.01-02]='84'");
    options.wordCodes[8] = 88 + columns;
    options.wordCodes[11] = 11 + columns;
    options.conditions[11] = QStringLiteral("[21.01-02]='21' | [22.01-02]='22'");
    options.wordCodes[12] = 87 + columns;
    options.wordCodes[21] = 71 + columns;
    options.wordCodes[22] = 72 + columns;
    options.SetMeasurementWords(gsi16 ? 3 : 4);
    options.showConstants = 1;
    options.codeBlockAfter = size > 1 && (data[size - 1] & 1);
    options.resetAttributes = 1;
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.gsi"),
                                     [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                         return driver.ReformatLeica(files, options, target);
                                     });
}

// The Topcon levelling converter on any bytes: the file is converted through the levelling driver, with a position
// for the line number under a condition and one for the team, into a native levelling file, which reads back to
// its end.
#include "KxFuzzZFile.h"
#include "rawconv/KxNivTopconConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxNivOptions options;
    options.changePointMode = size > 1 ? 1 + data[size - 1] % 5 : 1;
    KxNivTopconOptions positions;
    positions.positions[2] = 1.0104;
    positions.conditionPositions[2] = 2.0101;
    positions.conditionValues[2] = 5;
    positions.positions[1] = 3.0216;
    return kxfuzz::ConvertLevellingFile(data, size, QStringLiteral("input.lev"),
                                        [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                            return driver.ReformatNivTopcon(files, positions, options, target);
                                        });
}

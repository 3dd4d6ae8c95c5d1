// The Leica GSI levelling converter on any bytes: the file is converted through the levelling driver, with the
// sheet's fixed words and a condition on the staff number, into a native levelling file, which reads back to its
// end.
#include "KxFuzzZFile.h"
#include "rawconv/KxNivLeicaConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxNivOptions options;
    options.changePointMode = size > 1 ? 1 + data[size - 1] % 5 : 1;
    KxNivLeicaOptions words;
    words.SetFixedWords(size > 0 && data[0] == '*' ? 3 : 4);
    words.wordCodes[10] = 42.0715;
    words.wordCodes[11] = 43.0715;
    words.conditions[11] = QStringLiteral("[43.07-07]='-'");
    words.wordCodes[12] = 71.0715;
    return kxfuzz::ConvertLevellingFile(data, size, QStringLiteral("input.gsi"),
                                        [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                            return driver.ReformatNivLeica(files, words, options, target);
                                        });
}

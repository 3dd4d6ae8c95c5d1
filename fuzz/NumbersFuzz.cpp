// GetInt, GetDouble and GetDoubleExp on any text: the first two bytes choose start and length (also
// outside the text), the third whether commas are allowed; the rest is the field.
#include "KxFuzzHost.h"
#include "utilities/KxNumbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int64_t start = static_cast<int8_t>(data[0]);
    const int64_t length = static_cast<int8_t>(data[1]);
    const int comma = data[2] & 1;
    const QString text = kxfuzz::TextOf(data + 3, size - 3);
    int error = 0;
    GetInt(text, start, length, &error);
    GetDouble(text, start, length, comma, &error);
    GetDoubleExp(text, start, length, comma, &error);
    GetInt(text);
    GetDouble(text, 0, 0, comma);
    return 0;
}

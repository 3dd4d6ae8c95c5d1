#include "rawconv/KxLeicaDetect.h"

#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "utilities/KxFeedback.h"

#include <array>

namespace
{
/// The kind of the line, 0 when its first word does not look like a GSI word.
int LeicaDetectLineKind(const std::array<char16_t, 25>& line)
{
    const bool gsi16 = line[0] == u'*';
    const char16_t first = line[gsi16 ? 1 : 0];
    const char16_t sign = line[gsi16 ? 7 : 6];
    if ((first != u'1' && first != u'4') || (sign != u'+' && sign != u'-' && sign != u'.'))
        return 0;
    return gsi16 ? 3 : 4;
}

/// Whether the file could be opened; `type` the kind of its first qualifying line.
bool LeicaDetectVariant(const QString& path, KxFeedback& feedback, int& type)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!KxFileAPI::IsExisting(path) || !file.Open(path, 1, 13, 26))
        return false;
    std::array<char16_t, 25> line{};
    type = 0;
    for (uint64_t number = 1; type == 0; ++number) {
        line.fill(u' ');
        if (file.Read(line.data(), line.size(), number, -1) < 0)
            break;
        type = LeicaDetectLineKind(line);
    }
    file.Close(0);
    return true;
}
} // namespace

int DetectLeicaType(const QString& path, int showMessage, KxFeedback& feedback)
{
    int type = 0;
    if (!LeicaDetectVariant(path, feedback, type))
        return 0;
    if (type == 0 && showMessage)
        feedback.Ask(QStringLiteral("Leica"), 5800, 1090, 0, 5802u, path);
    return type;
}

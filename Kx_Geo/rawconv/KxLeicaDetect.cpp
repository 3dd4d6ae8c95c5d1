#include "rawconv/KxLeicaDetect.h"

#include "rawconv/KxGsiLine.h"
#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"

namespace
{
int DetectLeicaVariant(const QString& path, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 1, 13, 26))
        return 0;
    QString line;
    int type = 0;
    for (uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(u'*'))
            type = KxGsiLine(3).Parse(line) ? 3 : 0;
        else
            type = KxGsiLine(4).Parse(line) ? 4 : 0;
        break;
    }
    file.Close(0);
    return type;
}
} // namespace

int DetectLeicaType(const QString& path, int showMessage, KxFeedback& feedback)
{
    const int type = DetectLeicaVariant(path, feedback);
    if (type == 0 && showMessage)
        feedback.Ask(QStringLiteral("Leica"), 0, 1090, 0, kxraw::Text(5802), path);
    return type;
}

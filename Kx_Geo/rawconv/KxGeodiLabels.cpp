#include "rawconv/KxGeodiLabels.h"

#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"

#include <QRegularExpression>

namespace
{
int GeodiLabelNumber(const QString& text)
{
    bool ok = false;
    int label = text.toInt(&ok);
    if (!ok) {
        if (text.size() != 1 || text.at(0) < u'A' || text.at(0) > u'F')
            return -1;
        label = 10 + (text.at(0).unicode() - u'A');
    }
    if (label == 62)
        return 5;
    if (label == 21)
        return 7;
    return label;
}
} // namespace

bool ParseGeodiLabels(const QString& line, std::vector<KxGeodiWord>& words, int maxLabels)
{
    words.clear();
    static const QRegularExpression word(QStringLiteral("(?:^|\\s)([0-9]{1,3}|[A-F])="));
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int label = GeodiLabelNumber(match.captured(1));
        if (label < 0)
            continue;
        if (static_cast<int>(words.size()) >= maxLabels) {
            words.clear();
            return false;
        }
        if (!words.empty())
            words.back().end = static_cast<int>(match.capturedStart(1));
        words.push_back({label, static_cast<int>(match.capturedEnd()), static_cast<int>(line.size())});
    }
    // A value ends before the blanks that separate it from the next word.
    for (KxGeodiWord& w : words)
        while (w.end > w.start && line.at(w.end - 1).isSpace())
            --w.end;
    return true;
}

bool FindGeodiLabel(const std::vector<KxGeodiWord>& words, int label, int& start, int& end)
{
    for (const KxGeodiWord& w : words) {
        if (w.label != label)
            continue;
        start = w.start;
        end = w.end;
        return true;
    }
    return false;
}

int DetectGeodiType(const QString& path, int showMessage, KxFeedback& feedback)
{
    KxFile file; // a file that cannot be opened is no Geodimeter file, and is not told
    if (!file.Open(path, 1, 13, 26))
        return 0;
    // A label has one to three characters: its "=" stands at the 2nd to 4th character of a line.
    int type = 0;
    QString line;
    for (uint64_t number = 1; type == 0 && file.Read(line, number, 0) >= 0; ++number) {
        const qsizetype equals = QStringView(line).left(4).indexOf(u'=');
        type = equals >= 1 ? 2 : 0;
    }
    file.Close(0);
    if (type == 0 && showMessage)
        feedback.Ask(QStringLiteral("Geodi"), 5780, 1090, 0, kxraw::Text(5782), path);
    return type;
}

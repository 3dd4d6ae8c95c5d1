/*
 * Runs the detector of the chosen family over each path, decides from all results together which
 * variant to expect, and drops the paths detected as something else. The decision needs the
 * complete results, so detection finishes before a path is removed. Results and paths belong
 * together by position, which is why the kept paths go into a new list that replaces the old one
 * at the end.
 */
#include "rawconv/KxRawFormatFilter.h"

#include "rawconv/KxGeodiLabels.h"
#include "rawconv/KxLeicaDetect.h"
#include "rawconv/KxRawTopconConverter.h"
#include "rawconv/KxRawTrimbleConverter.h"
#include "rawconv/KxSokkiaColumns.h"
#include "rawconv/KxZeissValue.h"
#include "rawfile/KxRawTexts.h"

#include "files/KxFileName.h"
#include "instruments/KxTrimbleRecords.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace
{
unsigned FilterCount(const std::vector<unsigned>& detected, unsigned type)
{
    return static_cast<unsigned>(std::count(detected.begin(), detected.end(), type));
}

/// The other variant of a pair when no file is detected as `type` and one at least as `other`.
unsigned FilterPairVariant(unsigned type, unsigned first, unsigned second, const std::vector<unsigned>& detected)
{
    // The chosen type stands as soon as one file is detected as it: type 3 with the results 4, 4,
    // 3 stays 3, with 4, 4 it becomes 4.
    if (type == first && FilterCount(detected, first) == 0 && FilterCount(detected, second) > 0)
        return second;
    if (type == second && FilterCount(detected, second) == 0 && FilterCount(detected, first) > 0)
        return first;
    return type;
}
} // namespace

unsigned KxRawFormatFilter::CorrectedType(unsigned type, const std::vector<unsigned>& detected)
{
    if (type == 3 || type == 4)
        return FilterPairVariant(type, 3, 4, detected);
    if (type == 5 || type == 6)
        return FilterPairVariant(type, 5, 6, detected);
    // Here the majority decides, even against the chosen type: the results 17, 17, 7 give 17
    // though 7 was chosen. A variant must lead both others strictly, so a tie for the lead, or no
    // result within the family, keeps the chosen type.
    if (type == 7 || type == 17 || type == 20) {
        const unsigned variants[3] = {7, 17, 20};
        for (unsigned v : variants) {
            bool most = true;
            for (unsigned w : variants)
                most = most && (w == v || FilterCount(detected, v) > FilterCount(detected, w));
            if (most)
                return v;
        }
        return type;
    }
    // The chosen type gives way only when no file has it; then the lowest type found wins, so the
    // results 11, 9 turn 8 into 9.
    if (type >= 8 && type <= 11 && FilterCount(detected, type) == 0)
        for (unsigned v = 8; v <= 11; ++v)
            if (FilterCount(detected, v) > 0)
                return v;
    return type;
}

unsigned KxRawFormatFilter::Detect(unsigned type, const QString& path, KxFeedback& feedback, const Detector& other)
{
    if (type == 2)
        return static_cast<unsigned>(DetectGeodiType(path, 0, feedback));
    if (type == 3 || type == 4)
        return static_cast<unsigned>(DetectLeicaType(path, 0, feedback));
    if (type == 5 || type == 6)
        return static_cast<unsigned>(DetectSokkiaType(path, 0, feedback));
    if (type >= 8 && type <= 11)
        return static_cast<unsigned>(DetectZeissType(path, 0, feedback));
    if (type == 16)
        return static_cast<unsigned>(DetectTrimbleType(path, 0, feedback));
    if (type < 2 || type > 20)
        return other ? other(path) : type;
    if (type == 7 || type == 17 || type == 20)
        return static_cast<unsigned>(KxRawTopconConverter::DetectTopconType(path, 0, feedback));
    // Types 12 to 15, 18 and 19 are not tested.
    return type;
}

int KxRawFormatFilter::EliminateBad(unsigned type, QStringList& paths, KxFeedback& feedback, const Detector& other)
{
    std::vector<unsigned> detected;
    detected.reserve(static_cast<size_t>(paths.size()));
    for (const QString& path : paths)
        detected.push_back(Detect(type, path, feedback, other));
    const unsigned expected = CorrectedType(type, detected);
    return KeepMatching(
        paths, [&](qsizetype i) { return detected[static_cast<size_t>(i)] == expected; }, kxraw::RawModule(), 6414,
        feedback);
}

int KxRawFormatFilter::KeepMatching(QStringList& paths, const std::function<bool(qsizetype)>& matches,
                                    const QString& module, unsigned textId, KxFeedback& feedback)
{
    QStringList kept;
    QString names;
    int removed = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (matches(i)) {
            kept.append(paths[i]);
            continue;
        }
        ++removed;
        if (removed <= 10)
            names += KxFileName(paths[i]).GetName() + u'\n';
        else if (removed == 11)
            names += QStringLiteral("...\n");
    }
    // The list is replaced before the question is asked, so the answer has no influence on what
    // was removed.
    paths = kept;
    if (removed > 0)
        feedback.Ask(module, 0, 1085, 0, kxraw::Text(textId) + names);
    return paths.isEmpty() ? 0 : 1;
}

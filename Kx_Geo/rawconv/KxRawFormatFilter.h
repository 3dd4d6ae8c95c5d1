#pragma once
// KxRawFormatFilter: before a conversion, the device files whose detected format does not match the chosen raw
// type leave the list (EliminateBad). For the families with variants the expected type is first corrected from
// what the files are detected as (Leica GSI-16/GSI-8, Sokkia SDR 2x/33, Topcon FC2/FC6/RAW, Zeiss); the removed
// files are named in message 6414.

#include <QStringList>
#include <functional>

class KxFeedback;

class KxRawFormatFilter
{
public:
    /// The raw type a file is detected as (0: none); the filter asks it for the families it has no detector of.
    using Detector = std::function<unsigned(const QString& path)>;

    /// Removes the paths that do not match `type`; 1 when at least one path remains. `other` detects the types
    /// below 2 and above 20 (the device class's own detection); without it those files stay.
    static int EliminateBad(unsigned type, QStringList& paths, KxFeedback& feedback, const Detector& other = {});
    /// Keeps the paths for which `matches` (with the path's position) holds; when any leave, the names of the first
    /// ten (then "...") follow message `textId` in a question with `module`. 1 when at least one path remains.
    static int KeepMatching(QStringList& paths, const std::function<bool(qsizetype)>& matches, const QString& module,
                            unsigned textId, KxFeedback& feedback);
    /// The expected type corrected from the detected types of all paths.
    static unsigned CorrectedType(unsigned type, const std::vector<unsigned>& detected);
    /// The type the family's detector gives for the path (without messages); `type` itself for the types that
    /// are not tested.
    static unsigned Detect(unsigned type, const QString& path, KxFeedback& feedback, const Detector& other);
};

#pragma once
// KxFindByName: finds the points, polylines, alignments or 3D objects of a project by name, exactly or with the
// wildcards "?" (one character) and "*" (any run), in storage order. The find dialog (ui/KxEditFindDialog) asks
// for the name and brings the chosen object into view.
//
// Names compare as the project compares them: points by the point-name rules of the store (core settings
// NOCASE, COMPLEFT, COMPALPHA); polylines and alignments (their names without blanks at both ends) by StrCompare,
// with case unless NOCASE, without numeric reading, leading blanks skipped with COMPLEFT. Patterns match with
// regard to case; with the wildcards off, "?" and "*" are plain characters.
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxCoorBase;

class KxFindByName
{
public:
    enum Kind
    {
        kPoint = 0,
        kLine = 1,
        kAxis = 2,
        kObject3D = 3,
    };

    struct Options
    {
        int kind = kPoint;
        QString pattern;
        int wildcards = 0;
        int noCase = 0;      ///< core setting NOCASE (51)
        int compareLeft = 0; ///< core setting COMPLEFT (53)
    };

    struct Match
    {
        std::int64_t index = -1;
        QString name;
    };

    /// The objects of the kind in the project (what the dialog's kind radios are enabled by).
    static std::int64_t Count(KxCoorBase& project, int kind);
    /// The objects whose names match, in storage order. 3D objects are found by no name yet: the project's face of
    /// them offers no names.
    static std::vector<Match> Find(KxCoorBase& project, const Options& options);
    /// True when the pattern holds a wildcard ("*" or "?"), which switches the wildcards on.
    static bool HasWildcard(const QString& pattern) { return pattern.contains(u'*') || pattern.contains(u'?'); }
};

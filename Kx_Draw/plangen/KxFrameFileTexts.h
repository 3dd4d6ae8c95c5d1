#pragma once
// Strings of the frame parameter file: their ids in the string table; the texts are in the library's strings.txt.

#include "utilities/KxFrameworkText.h"

#include <QString>
#include <QStringList>

namespace kxframefiletexts
{
inline constexpr unsigned kParamsComment = 12552;   ///< comment before the parameter lines
inline constexpr unsigned kElementsComment = 12553; ///< parts: the comment, stamp origin, header cell, footer cell

inline QString ParamsComment()
{
    return kxframework::Text(kParamsComment);
}

/// Part `part` of the element comment (0 the comment with %s, 1 the stamp origin, 2 and 3 the cells with %Id).
inline QString ElementsComment(int part)
{
    const QStringList parts = kxframework::Text(kElementsComment).split(u'|');
    return part < parts.size() ? parts[part] : QString();
}
} // namespace kxframefiletexts

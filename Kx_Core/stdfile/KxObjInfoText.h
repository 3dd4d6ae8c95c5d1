#pragma once
// KxObjInfoText: the text form of an object info in coordinate files: the object code, then "|" and
// the attribute text when it is not empty ("GEB|A1"), or the old fixed-width object block (a
// 4-character code followed by the old attribute columns).
//
// Until the application's object-type table exists, the object types of codes met in files are kept
// in one process-wide pool (found by code ignoring case; created with code and descriptions set to the
// code), so that an info read from a file keeps its code for the life of the process.

#include "objects/KxObjectTypes.h"

#include <QString>

#include <cstddef>

class KxObjInfoText
{
public:
    /// "CODE", "CODE|attributes", "|attributes" without type, empty for an empty info.
    static QString ToString(const tag_OBJINFO& info);
    /// Fills `info` from the text. New form: the code before the first "|" (trimmed; empty gives no
    /// type), the attributes after it without trailing "|". Old form (`oldFixed`): the code is the
    /// first 4 characters without leading blanks and zeros, the rest of the block one attribute
    /// followed by "|". An empty text resets the info.
    static void FromString(const QString& text, tag_OBJINFO* info, int oldFixed);
    /// The same for a view of the text (a record line's columns), without making a text of it.
    static void FromString(QStringView text, tag_OBJINFO* info, int oldFixed);
    /// The object type of the code, created when missing; null for an empty code.
    static KxObjectType* TypeOfCode(const QString& code);
    /// The same for a code cut from a record (trimmed), through the codes met last: the records of a file repeat
    /// a few codes, which then make no text per record.
    static KxObjectType* TypeOfFieldCode(QStringView code);

    /// The number of object types the process-wide pool holds, in the order made.
    static std::size_t PooledTypeCount();
    /// Puts the pool back to its first `count` types: the types made after them go, and the codes and texts met
    /// last are forgotten. For a host that runs one input after the other and lets no info of an input outlive it
    /// (every input then starts from the same pool); no info may point at a type that goes.
    static void ForgetPooledTypesFrom(std::size_t count);
};

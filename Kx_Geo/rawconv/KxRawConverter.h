#pragma once
// KxRawConverter: what every device converter of the raw family holds: the native raw file it writes, the log of
// the conversion and the state collected for the next target, with the steps that turn codes of the source file
// into object types of the line information (looked up in the object types of the raw file written).

#include "rawconv/KxRawConvState.h"

class KxObjectType;
class KxObjectTypes;
class KxRawConvLog;

class KxRawConverter
{
public:
    KxRawConverter(KxRawFile& target, KxRawConvLog& log) : m_target(target), m_log(log) {}

protected:
    /// The object types of the raw file written; null without.
    KxObjectTypes* ObjectTypes() const;
    /// The object type of `code`, made when missing; null for an empty code or without object types.
    KxObjectType* ObjectTypeOf(const QString& code) const;
    /// Part `part` of `info` from `text` (0 the object type, 1 to 8 an attribute; `trim` as SetRawInfoField).
    void SetInfoField(tag_LINEINFO& info, int part, const QString& text, bool trim = false) const;

    KxRawFile& m_target;
    KxRawConvLog& m_log;
    KxRawConvState m_state;
};

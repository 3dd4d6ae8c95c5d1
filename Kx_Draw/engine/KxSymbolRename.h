#pragma once
// KxSymbolRename: a symbol's name is the part of its text before the first "|"; renaming it keeps the rest (its
// code and attributes), the rest of the record as it was.
//
// Plain computation, no window.

#include <QString>

struct tagDRAWDESC;

class KxSymbolRename
{
public:
    /// The name of a symbol (its whole text without "|"); empty for other kinds.
    static QString NameOf(const tagDRAWDESC* symbol);
    /// The text from the first "|" on; empty without one.
    static QString RestOf(const tagDRAWDESC* symbol);
    /// A new unlinked record of the symbol with `name` in place of its name; null for other kinds or when the
    /// record cannot be made. The caller owns it.
    static tagDRAWDESC* Renamed(const tagDRAWDESC* symbol, const QString& name);
};

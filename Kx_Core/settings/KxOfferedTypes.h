#pragma once
// KxOfferedTypes: which built-in point formats the load and save dialogs offer, as two masks of "X"
// (offered) and "-" (not offered). The by-position mask has one character per built-in point format in
// the order of category 0 of the file-type registry; CCHECK, the key in the settings, has one character
// per file-type number.

#include <QString>
#include <vector>

class KxStdType;

class KxOfferedTypes
{
public:
    static constexpr char16_t kOffered = u'X';
    static constexpr char16_t kNotOffered = u'-';

    /// The type numbers of the built-in point formats in list order; empty without a registry.
    static std::vector<unsigned> BuiltInTypes(KxStdType* types);
    /// Per position: "X" when its type lies beyond the end of `check` or `check` has "X" there.
    static QString MaskFromCheck(const QString& check, const std::vector<unsigned>& types);
    /// `mask` with position 0 and the positions of `load` and `save` forced to "X"; the result has
    /// one character per type number up to the largest one.
    static QString CheckFromMask(QString& mask, const std::vector<unsigned>& types, unsigned load, unsigned save);
};

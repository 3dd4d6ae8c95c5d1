#pragma once
// KxFileTypeRegistry: a fixed list of file types as dialogs offer them. Each type has a number and a descriptor
// text in the string table whose fields are separated by "$" (field 0 the description, 4 the filter pattern, 5
// the filter description); on loading every "$" becomes the character 0x7F, at which the fields are taken. The
// text accessors take a list index, not a type number (GetIndex converts); the default type is a core setting,
// read anew on every call. A type without a text, or an index outside the list, gives empty fields.

#include <QString>
#include <span>

class KxFileTypeRegistry
{
public:
    struct Row
    {
        unsigned type;
        unsigned text; ///< string of the descriptor (0: none)
    };

    int GetTypeCount() const { return static_cast<int>(m_rows.size()); }
    /// The type at list index `index`; 0 outside the list.
    unsigned GetType(int index) const;
    /// The list index of `type`; the default index for a type that is not offered.
    int GetIndex(unsigned type) const;
    /// The core setting that holds the default type.
    unsigned GetDefaultType() const;
    /// The list index of the default type, 0 when it is not offered.
    int GetDefaultIndex() const;
    QString GetDescription(int index) const { return Field(index, 0); }
    QString GetFilter(int index) const { return Field(index, 4); }
    QString GetFilterDesc(int index) const { return Field(index, 5); }

protected:
    KxFileTypeRegistry(std::span<const Row> rows, unsigned defaultSetting)
        : m_rows(rows), m_defaultSetting(defaultSetting)
    {
    }
    /// The list index of `type`, -1 when it is not offered.
    int Find(unsigned type) const;

private:
    QString Field(int index, int field) const;

    std::span<const Row> m_rows;
    unsigned m_defaultSetting;
};

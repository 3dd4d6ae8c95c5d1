#pragma once
// KxGpsTypeLink: the registry of the GNSS file types (numbers and descriptions in the registry's order) as the core
// needs it for the settings sheet. The registry belongs to the geodetic library, which installs its link when it
// registers; without a link the core knows no GNSS types and its lists of them stay empty.

#include <QString>

class KxGpsTypeLink
{
public:
    virtual ~KxGpsTypeLink() = default;

    /// The number of types in the registry.
    virtual int GetTypeCount() const = 0;
    /// The type number at list index `index`; 0 outside the list.
    virtual unsigned GetType(int index) const = 0;
    /// The list index of type number `type`; the default type's index for a type that is not offered.
    virtual int GetIndex(unsigned type) const = 0;
    /// The description of the type at list index `index`.
    virtual QString GetDescription(int index) const = 0;

    /// The installed link, or null.
    static KxGpsTypeLink* Get();
    /// Installs the link (null: none); returns the previous one.
    static KxGpsTypeLink* Install(KxGpsTypeLink* link);
};

#pragma once
// KxFieldFileChoice: the choice of the measurement file of a field report: the suite's open dialog ("Messdatei
// öffnen") with one filter per type of a registry, the filter of the current type shown first. The first type of
// the registry is the native file, which carries no stake-out results: choosing it is refused with a message.

#include <QString>

class KxFileTypeRegistry;

namespace kxw
{
class Wnd;
}

class KxFieldFileChoice
{
public:
    /// Lets the user choose; true with `path` and `type` set when a file of a type other than the first was
    /// chosen. `type` 0 starts at the registry's default type. The refusal is string `refusalText` with help
    /// `helpId`.
    static bool Choose(kxw::Wnd* parent, const KxFileTypeRegistry& types, unsigned helpId, unsigned refusalText,
                       QString& path, unsigned& type);
};

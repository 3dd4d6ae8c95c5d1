#pragma once
// Strings of the sheet list: their ids in the string table and the system's own texts used while the table does not
// hold them.

#include <QString>

namespace kxw
{
class ResourceRegistry;
}

namespace kxsheetview
{
inline constexpr unsigned kTitle = 10061;        ///< "Plan"
inline constexpr unsigned kRenamePrompt = 10063; ///< "Name des Planes"
inline constexpr unsigned kMenuTexts = 10071;    ///< the context menu's items, "|"-separated
/// Help id of the rename box.
inline constexpr unsigned kRenameHelp = 10000;
/// At most this many characters in a sheet name.
inline constexpr int kNameLength = 64;

/// String `id`, else the system's own text for it (empty for an unknown id).
QString Text(unsigned id);
/// Adds the own texts to the string table of the module.
void RegisterTexts(kxw::ResourceRegistry& r);
} // namespace kxsheetview

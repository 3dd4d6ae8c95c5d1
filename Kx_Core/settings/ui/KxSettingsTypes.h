#pragma once
// The drop-down lists of file types on the pages of the settings sheet: a list holds the descriptions
// of a category's formats of the file-type registry; a preset key (a type number) is shown as its
// list position and taken back as the type at the chosen position.

namespace kxw
{
class DataExchange;
class Dialog;
}
class KxStdType;

namespace kxsettings
{
/// One list: control id, the key's variable, the registry category, whether the key presets loading.
struct TypeList
{
    int id;
    int* key;
    unsigned category;
    int load;
};

/// Fills the list with the descriptions of the category (`all`: every built-in point format too).
void FillTypeList(kxw::Dialog& page, const TypeList& list, KxStdType* types, int all);
/// Shows the key as its list position (GetIndex) or takes the chosen position back (GetType). Without
/// a registry or with an empty list the key is left as it is.
void ExchangeTypeList(kxw::DataExchange& dx, const TypeList& list, KxStdType* types, int all);
} // namespace kxsettings

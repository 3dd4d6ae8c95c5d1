#pragma once
// KxObjectCatalogue: the catalogue of the application's object types drawn onto new A4 list sheets "Objektarten"
// of a drawing document - one row per type with its code, symbol, a sample of its line type, its hatch pattern,
// description and layer - either all types as seen from the project folder or grouped by the files of the global,
// regional and local scopes, in table order or sorted (stable) by description or by layer name.
//
// Sheet coordinates are centimetres, y upwards; rows run from the top down, 0.8 cm apart, from y = 25.3 on the
// first sheet (27.7 on further ones); a row that ends below 0.8 cm closes its sheet.
//
//     KxObjectCatalogue::Options options;
//     options.show = KxObjectCatalogue::kByScope;
//     const KxObjectCatalogue::Result result = KxObjectCatalogue::Draw(doc, *types, options);

#include <vector>

class KxDrawDoc;
class KxDrawSheet;
class KxObjectType;
class KxObjectTypes;

class KxObjectCatalogue
{
public:
    enum Show
    {
        kFromProject = 0,
        kByScope = 1
    };
    enum Sort
    {
        kByCode = 0,
        kByDescription = 1,
        kByLayer = 2
    };

    struct Options
    {
        int show = kFromProject;
        int sort = kByDescription;
    };
    struct Result
    {
        int sheets = 0;               ///< catalogue sheets added
        int rows = 0;                 ///< type rows drawn besides the standard type
        std::vector<int> rowsOnSheet; ///< type rows per sheet, the standard type not counted
    };

    /// Draws the catalogue; with at least one row the first catalogue sheet becomes the current one.
    static Result Draw(KxDrawDoc& doc, KxObjectTypes& types, const Options& options);
    /// The types of one group in table order, sorted as asked (stable): scope 1 to 3, or 0 for all scopes
    /// merged (each code once, the definition of its highest file scope); empty codes and codes that exist only
    /// temporarily are left out.
    static std::vector<KxObjectType*> GroupTypes(KxObjectTypes& types, int scope, int sort);
};

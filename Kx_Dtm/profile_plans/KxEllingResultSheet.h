#pragma once
// KxEllingResultSheet: the overview sheet "Ergebnis" of an Elling run (sheet units cm, 19 x 27): a heading with
// the kind of quantities, the title of the run and the column heads "Position|Projekt|EP-Code|Beschreibung|
// Volumen" (or "Oberfläche"), then one row per used position 2 cm high from b = 18.7 downwards: the position's
// symbol (a rectangle hatched with its object type's pattern for volumes, a zigzag for surfaces) on its layer,
// the project, the code, the name and the total with 3 decimals. Nine rows fill a sheet; the tenth starts a new
// sheet with the same heading.
//
//     KxEllingResultSheet::Draw(kind, title, positions, start, end);   // start gives each sheet's store
//
// UI thread only.

#include <QString>

#include <functional>
#include <vector>

class KxDrawBase;
class KxEllPosition;

class KxEllingResultSheet
{
public:
    static constexpr unsigned kKindText = 17901;     ///< "Mengenermittlung|Oberflächenermittlung"
    static constexpr unsigned kMethodText = 17902;   ///< "nach Elling|gemäß"
    static constexpr unsigned kStandardText = 17903; ///< "gemäß REB-VB 21.003|REB-VB 21.033"
    static constexpr unsigned kVolumeHeads = 17904;
    static constexpr unsigned kSurfaceHeads = 17905;
    static constexpr unsigned kSheetName = 17908; ///< "Ergebnis"
    /// Sheet size (cm) and type.
    static constexpr double kWidth = 19.0;
    static constexpr double kHeight = 27.0;
    static constexpr unsigned kSheetType = 3;
    /// The top of the first row and the height of a row (cm).
    static constexpr double kFirstRow = 18.7;
    static constexpr double kRowHeight = 2.0;

    /// Begins a sheet and gives its element store (null: none can be had, nothing more is drawn).
    using StartSheet = std::function<KxDrawBase*()>;
    /// Ends the sheet begun last.
    using EndSheet = std::function<void()>;

    /// Draws the rows of the positions over as many sheets as they need; the number of sheets drawn.
    static int Draw(int kind, const QString& title, const std::vector<KxEllPosition*>& positions,
                    const StartSheet& start, const EndSheet& end);
    /// The heading of one sheet.
    static void DrawHeader(KxDrawBase& sheet, int kind, const QString& title);
    /// The row of the position whose top is at b.
    static void DrawRow(KxDrawBase& sheet, int kind, const KxEllPosition& position, double b);
};

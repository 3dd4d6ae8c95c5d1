#pragma once
// Strings of the drawing document: their ids in the string table (registered by KxDrawDocTexts.cpp).

#include <QString>

namespace kxdrawdoc
{
inline constexpr unsigned kTitle = 12400;             ///< "Planausgabe"
inline constexpr unsigned kPlanName = 12409;          ///< "Plan (%s)" with the scale text
inline constexpr unsigned kTempLayerRestored = 12416; ///< a temporary layer restored while re-binding
inline constexpr unsigned kPageNumber = 12417;        ///< "Seite: %d"
inline constexpr unsigned kShowSheetArea = 12425;     ///< whether to show the sheet border as a dashed line

// Drawing files
inline constexpr unsigned kUnnamed = 12410;        ///< "NAMENLOS": the name of a sheet whose old header has none
inline constexpr unsigned kPeepholeSheets = 12415; ///< whether to save the sheets that viewports need or show
inline constexpr unsigned kPeepholeSheetsHelp = 10150;
inline constexpr unsigned kPeepholeSheetsPicture = 1075;
inline constexpr unsigned kDxfOneFrame = 12418;   ///< only one plan frame may be saved to a DXF file
inline constexpr unsigned kDxfSideBySide = 12419; ///< several plans share the model space, side by side
inline constexpr unsigned kDxfHelp = 10200;
inline constexpr unsigned kDxfPicture = 1085;
/// A header line that cannot be read ended the loading: file, line.
inline constexpr const char* kHeaderUnreadable =
    "Die Zeichnung %s wurde nur teilweise geladen: der Plankopf in Zeile %d ist nicht lesbar, die Pläne ab dieser "
    "Zeile fehlen.";
/// A plan ends without its end record (the file was cut off or damaged): file, line of the plan's header.
inline constexpr const char* kPlanWithoutEnd =
    "Die Zeichnung %s ist beschädigt oder unvollständig: der Plan ab Zeile %d endet ohne seinen Abschluss. Er wurde "
    "nur so weit geladen, wie die Datei ihn enthält.";
/// Element lines stand before the first header line: file, line.
inline constexpr const char* kElementsWithoutHeader =
    "Die Zeichnung %s wurde nur teilweise geladen: die Elemente ab Zeile %d stehen vor dem ersten Plankopf und "
    "fehlen.";
/// Saving over a file that was loaded in part: file, line.
inline constexpr const char* kReplacePartialFile =
    "Die Zeichnung %s wurde nur teilweise geladen (Zeile %d). Beim Speichern in diese Datei gehen die nicht "
    "geladenen Teile verloren.\n\nTrotzdem speichern?|&Ja|&Nein";

// Profile plans
inline constexpr unsigned kProfileReconnect = 12404;      ///< reconnect plans such as '%s' or make new ones
inline constexpr unsigned kProfileExportFurther = 12405;  ///< %Id selected and %Id further changed plans
inline constexpr unsigned kProfileExportQuestion = 12406; ///< store the changed profile data into the projects
inline constexpr unsigned kProfileImportQuestion = 12407; ///< load from the projects, dropping the changes
inline constexpr unsigned kProfileDisconnect = 12431;     ///< the selected plans leave the project for good
inline constexpr unsigned kProfileErrors = 12432;         ///< "Es sind Fehler aufgetreten."

inline constexpr const char* kModule = "DrawDoc";

/// The string of that id.
QString Text(unsigned id);
} // namespace kxdrawdoc

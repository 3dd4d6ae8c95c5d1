#pragma once
// Strings of opening, saving and closing drawings and of the drawing document's commands: their ids in the string
// table (registered by KxDrawDocOpenTexts.cpp).

namespace kxdrawopen
{
inline constexpr unsigned kSaveOneSheet = 12401;      ///< one changed sheet: save it?
inline constexpr unsigned kSaveSheets = 12402;        ///< %d of %d sheets not saved, with their list
inline constexpr unsigned kUntitled = 12408;          ///< "Unbenannt"
inline constexpr unsigned kHandoverTitle = 12423;     ///< "Pläne speichern zur Weitergabe"
inline constexpr unsigned kHandoverFilter = 12424;    ///< the archive types of a hand-over
inline constexpr unsigned kDeletePlan = 12426;        ///< delete the current sheet?
inline constexpr unsigned kDeleteSelected = 12427;    ///< delete the %Id selected sheets?
inline constexpr unsigned kDeletePlanPeeped = 12428;  ///< hint: its viewports go too
inline constexpr unsigned kDeleteSelPeeped = 12429;   ///< hint: their viewports go too
inline constexpr unsigned kDeleteButtons = 12430;     ///< "|&Ja|&Nein"
inline constexpr unsigned kProfilesNotStored = 12433; ///< profile plans whose data are not stored back
inline constexpr unsigned kTargetTitle = 12436;       ///< "Zielplan auswählen"
inline constexpr unsigned kTargetListTitle = 12437;   ///< "Blätter"
inline constexpr unsigned kTargetInfo = 12438;        ///< the info text of the target choice
inline constexpr unsigned kTargetNewPlan = 12439;     ///< "Neuer Plan"
inline constexpr unsigned kDeleteArchive = 12441;     ///< delete the archive whose drawing was loaded?
inline constexpr unsigned kNotAvailable = 12443;      ///< an exchange format that this build cannot write
inline constexpr unsigned kOkstraSitePlan = 12435;    ///< only a site plan can be saved as OKSTRA
inline constexpr unsigned kForeignExtension = 31374;  ///< only the suite's own file types can be opened

inline constexpr unsigned kHelpLoad = 10150;
inline constexpr unsigned kHelpSave = 10151;
inline constexpr unsigned kHelpCommands = 10000;
} // namespace kxdrawopen

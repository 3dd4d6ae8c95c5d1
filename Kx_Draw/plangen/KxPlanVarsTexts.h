#pragma once
// Strings of the plan text fields and placeholders: their ids in the string table (registered by KxPlanVars.cpp
// and, for the dialog, by ui/KxPlanVarsDialog.cpp).

namespace kxplanvarstexts
{
inline constexpr const char* kModule = "PlanVars";
inline constexpr unsigned kUsableArea = 12516;   ///< "%.2f cm²": the usable area of a frame
inline constexpr unsigned kUsableLength = 12517; ///< "%.1f cm": its usable width or height
inline constexpr unsigned kNoValue = 12518;      ///< "Kein Wert": an unknown field or date
inline constexpr unsigned kListTitles = 12650;   ///< the dialog's column titles
inline constexpr unsigned kEditTitle = 12651;    ///< the title of the in-place value edit
inline constexpr unsigned kSaveQuestion = 12652; ///< whether to keep the changed fields
inline constexpr unsigned kFileHeader = 12653;   ///< the comment block of "PLANVARS.DAT"
inline constexpr unsigned kNewTitle = 12654;     ///< "Neue Feldfunktion"
inline constexpr unsigned kValuePrompt = 12655;  ///< "Wert für '%s'"
inline constexpr unsigned kUnitNames = 12663;    ///< "mm|cm|dm|m|km": the scale bar's units
} // namespace kxplanvarstexts

#pragma once
// Strings of the site-plan generation: their ids in the string table (registered by KxPlanTexts.cpp).

namespace kxplantexts
{
inline constexpr const char* kModule = "PlanDlg";
inline constexpr unsigned kAbortButton = 10600;    ///< "&Abbrechen": the OK button during a run
inline constexpr unsigned kAbortQuestion = 10601;  ///< whether to stop the plan generation
inline constexpr unsigned kOutsideProject = 10602; ///< the plan area does not meet the project
inline constexpr unsigned kExtentUnchanged =
    10603; ///< the extended plan's extent was kept although the project is larger
inline constexpr unsigned kPointsSummary = 10770; ///< "%Id Punkte (alle)|... (sichtbar)|... (selektiert)"
inline constexpr unsigned kCotesSummary = 10771;  ///< "%Id Höhen- / Tiefenkoten"
inline constexpr unsigned kLinesSummary = 10772;  ///< "%Id Polylinien"
inline constexpr unsigned kDtmLinesSummary = 10773; ///< "%Id DGM Linien"
inline constexpr unsigned kTriangleNumbersSummary = 10774; ///< "Dreiecksnummern"
inline constexpr unsigned kContoursSummary = 10775; ///< "%Id Höhenlinien"
inline constexpr unsigned kOutsidePicture = 1095;
inline constexpr unsigned kExtentPicture = 1080;
} // namespace kxplantexts

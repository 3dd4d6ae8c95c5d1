#pragma once
// KxClickToolTexts: the hidden template and the string-table texts of the project view's click tools (prompts,
// reading formats, markers and the reduction texts of their reports). Text falls back to the built-in German text
// when no string table holds the id. UI thread only.

#include <QString>

namespace kxclicktext
{
inline constexpr unsigned kAreaFormat = 10820;     ///< "Fläche=%s qm%s"
inline constexpr unsigned kDistFormat = 10821;     ///< "Strecke: %s m%s, RiWi: "
inline constexpr unsigned kReducedMark = 10822;    ///< " (k)"
inline constexpr unsigned kHeightFormat = 10823;   ///< ", dH: %s m, %s %%"
inline constexpr unsigned kStartPrompt = 10824;    ///< "Startpunkt anklicken"
inline constexpr unsigned kBoundaryPrompt = 10825; ///< the boundary points are to be clicked
inline constexpr unsigned kClosePrompt = 10826;    ///< "Schließen auf Anfangspunkt / ENTER"
inline constexpr unsigned kDividePrompt = 10827;   ///< the point to divide at
inline constexpr unsigned kPointPrompt = 10828;    ///< "Klicken Sie bitte einen Punkt"
inline constexpr unsigned kOffsetFormat = 10829;   ///< "Station: %s%s, Abstand: %s m%s"
inline constexpr unsigned kRemarks = 10830;        ///< "üS|tW"
inline constexpr unsigned kJoinPrompt = 10831;     ///< the polyline to append
inline constexpr unsigned kArcPrompt = 10832;      ///< the vertex to round
inline constexpr unsigned kGradeJoint = 10833;     ///< "<--- TS --------"
inline constexpr unsigned kReduction = 11206;      ///< "Korrektion (aus Koordinaten -> in den Beobachtungshorizont)"
inline constexpr unsigned kNoReduction = 11207;    ///< "Keine Korrektion (alle Strecken direkt aus Koordinaten)"

/// The text of the id (string table first, else the built-in text); empty for an id of none of the tools.
QString Text(unsigned id);
} // namespace kxclicktext

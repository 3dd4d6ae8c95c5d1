#pragma once
// The string ids of the point entry tables (module tag "PtEntry", shared with the single-point tasks).

namespace kxpointentrytexts
{
constexpr unsigned kDiscardMany = 11614;     // "Sie haben mehr als %d Punkte eingegeben. ... verwerfen?|Ja|Nein"
constexpr unsigned kNewPointRemark = 11621;  // "Punkt neu"
constexpr unsigned kNextPointTip = 11622;    // "Nächster Punkt"
constexpr unsigned kNameTooLong = 11629;     // a row's name does not fit the name field
constexpr unsigned kGeoTitles = 11630;       // the titles of longitude and latitude rows
constexpr unsigned kCartesianTitles = 11631; // the titles of X, Y, Z rows
constexpr unsigned kFirstKindText = 11632;   // the four kinds of coordinates, 11632 to 11635
} // namespace kxpointentrytexts

#pragma once
// The string ids of the equal-point tasks (module tag "NameDlg") and their help ids, the dialog templates' numbers.

namespace kxequaltexts
{
/// The help ids: the templates of the equal-names and the equal-positions dialogs.
constexpr unsigned kNameHelp = 11100;
constexpr unsigned kPosHelp = 11110;

constexpr unsigned kCancelText = 11100;       // "Abbrechen"
constexpr unsigned kNothingToMean = 11101;    // no point checked or too little validity
constexpr unsigned kRedundantLines = 11102;   // merging made redundant polylines
constexpr unsigned kUncheckedDeleted = 11103; // "%d Punkte sind ohne Häkchen ..."
constexpr unsigned kHeightModes = 11108;      // "mittlere Höhe|kleinste Höhe|größte Höhe"
constexpr unsigned kHeightMeanText = 11109;   // "&Höhenmittel"
constexpr unsigned kListTitles = 11110;       // the column titles of the group list
constexpr unsigned kNewNameTitle = 11111;     // "Neuer Name"
constexpr unsigned kNoneChecked = 11112;      // no point checked: delete all?
constexpr unsigned kLargeDeviation = 11113;   // one group
constexpr unsigned kLargeDeviations = 11114;  // all groups
constexpr unsigned kRemarks = 11115;          // "Mittel|Name neu|Gelöscht"
constexpr unsigned kNamesLeft = 11116;        // equal names still there after the commit
constexpr unsigned kNoEqualPos = 11117;       // no points at equal positions
constexpr unsigned kPointMeanText = 11118;    // "&Punktmittel"
constexpr unsigned kPositionMeanText = 11119; // "&Lagemittel"
constexpr unsigned kOkText = 11196;           // "OK"
} // namespace kxequaltexts

// KxCommandNeeds: the facts a greyed command of the project window waits for, found by asking its rule.

#include "project/KxCommandNeeds.h"

#include "project/KxCommandTable.h"
#include "project/KxProjectFacts.h"

#include <algorithm>
#include <vector>

namespace
{
/// A count that every "more than n" of the rules passes.
constexpr std::int64_t kNeedsPlenty = 10;

/// An active or current alignment is one of the project's alignments.
void KxNeedsOneAxis(KxProjectFacts& f)
{
    // Raises the count only as far as the fact demands and leaves a larger count alone. AxesMany,
    // which asks for more than one axis, therefore still fails after this and needs the fact
    // "Achsen" (ten axes) as well.
    f.axes = std::max<std::int64_t>(f.axes, 1);
}

/// One fact as the user names it, and how it is made present, with what it cannot be without.
struct KxNeedsFact
{
    // UTF-8 text that Of decodes with fromUtf8 and hands on unchanged, so it must read well as an
    // item of a list shown to the user.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each one only
    // adds to the facts it is given. A rule that tests that a fact is absent can fail because of
    // what an earlier choice set.
    void (*make)(KxProjectFacts&);
};

// clang-format off
const KxNeedsFact kNeedsFacts[] = {
    {"Punkte", [](KxProjectFacts& f) { f.points = kNeedsPlenty; f.positionPoints = kNeedsPlenty; f.empty = false; }},
    {"Punkte mit Höhe", [](KxProjectFacts& f) { f.heightPoints = kNeedsPlenty; }},
    {"3D-Punkte", [](KxProjectFacts& f) { f.points3D = kNeedsPlenty; }},
    {"Punkte nur mit Höhe", [](KxProjectFacts& f) { f.heightOnlyPoints = kNeedsPlenty; }},
    {"mehrfach vergebene Punktnamen", [](KxProjectFacts& f) { f.multiNames = kNeedsPlenty; }},
    {"Linien", [](KxProjectFacts& f) { f.lines = kNeedsPlenty; f.empty = false; }},
    {"eine Linie mit mehr als zwei Punkten", [](KxProjectFacts& f) { f.lineOverTwoVertices = true; }},
    {"eine Linie mit Bögen", [](KxProjectFacts& f) { f.lineWithArcs = true; }},
    {"eine Linie ohne Bögen", [](KxProjectFacts& f) { f.lineWithoutArcs = true; }},
    {"eine Linie mit Höhen zum Interpolieren", [](KxProjectFacts& f) { f.lineInterpolable = true; }},
    {"ausgewählte Punkte", [](KxProjectFacts& f) { f.selPoints = kNeedsPlenty; }},
    {"ausgewählte Linien", [](KxProjectFacts& f) { f.selLines = kNeedsPlenty; }},
    {"ein aktiver Punkt", [](KxProjectFacts& f) { f.activePoint = true; f.activePointIndex = 0; }},
    {"eine aktive Linie", [](KxProjectFacts& f) { f.activeLine = true; }},
    {"eine aktive Linie ohne Höhen", [](KxProjectFacts& f) { f.activeLineFull2D = true; }},
    {"ein aktives Profil", [](KxProjectFacts& f) { f.activeProfile = true; }},
    {"eine aktive Achse", [](KxProjectFacts& f) { f.activeAxis = f.currentAxis = true; KxNeedsOneAxis(f); }},
    {"eine aktuelle Achse", [](KxProjectFacts& f) { f.currentAxis = true; KxNeedsOneAxis(f); }},
    {"eine aktuelle Achse mit Gradiente",
     [](KxProjectFacts& f) { f.currentAxisGradient = f.anyAxisGradient = f.currentAxis = true; KxNeedsOneAxis(f); }},
    {"eine Achse mit Gradiente", [](KxProjectFacts& f) { f.anyAxisGradient = true; KxNeedsOneAxis(f); }},
    {"eine aktive DGM-Linie", [](KxProjectFacts& f) { f.activeDtmLine = 0; f.dtmExists = f.validDtm = true; }},
    {"eine aktive Raumlinie", [](KxProjectFacts& f) { f.activeObject3D = 0; f.activeObject3DType = 1; }},
    {"eine aktive Ebene", [](KxProjectFacts& f) { f.activeObject3D = 0; f.activeObject3DType = 2; }},
    {"ein aktiver Kreis", [](KxProjectFacts& f) { f.activeObject3D = 0; f.activeObject3DType = 3; }},
    {"ein aktiver Zylinder", [](KxProjectFacts& f) { f.activeObject3D = 0; f.activeObject3DType = 4; }},
    {"eine aktive Kugel", [](KxProjectFacts& f) { f.activeObject3D = 0; f.activeObject3DType = 5; }},
    {"ein aktiver Punkt im DGM", [](KxProjectFacts& f) { f.activePointInDtm = f.activePoint = f.dtmExists = f.validDtm = true; }},
    {"ein aktiver Punkt im Netz", [](KxProjectFacts& f) { f.activePointInNet = f.activePoint = f.netExists = f.validNet = true; }},
    {"Achsen", [](KxProjectFacts& f) { f.axes = kNeedsPlenty; f.empty = false; }},
    {"Profile", [](KxProjectFacts& f) { f.profiles = kNeedsPlenty; }},
    {"Achsen mit Querprofilen", [](KxProjectFacts& f) { f.crossAxes = kNeedsPlenty; }},
    {"Achsen mit Längsprofilen", [](KxProjectFacts& f) { f.longAxes = kNeedsPlenty; }},
    {"eine Profilübersicht", [](KxProjectFacts& f) { f.profileOverview = true; }},
    {"Oberbauten", [](KxProjectFacts& f) { f.surfaces = kNeedsPlenty; }},
    {"3D-Objekte", [](KxProjectFacts& f) { f.objects3D = kNeedsPlenty; }},
    {"Raumlinien", [](KxProjectFacts& f) { f.spatialLines = kNeedsPlenty; }},
    {"Ebenen", [](KxProjectFacts& f) { f.planes = kNeedsPlenty; }},
    {"ein DGM", [](KxProjectFacts& f) { f.dtmExists = true; f.validDtm = true; }},
    {"eine DGM-Grenze", [](KxProjectFacts& f) { f.dtmBorder = true; }},
    {"DGM-Löcher", [](KxProjectFacts& f) { f.dtmHoles = true; }},
    {"DGM-Bruchkanten", [](KxProjectFacts& f) { f.dtmRidges = true; }},
    {"eine aktive DGM-Grenze", [](KxProjectFacts& f) { f.activeDtmBorder = f.dtmBorder = f.dtmExists = f.validDtm = true; }},
    {"ein aktives DGM-Loch", [](KxProjectFacts& f) { f.activeDtmHole = f.dtmHoles = f.dtmExists = f.validDtm = true; }},
    {"eine aktive DGM-Bruchkante", [](KxProjectFacts& f) { f.activeDtmRidge = f.dtmRidges = f.dtmExists = f.validDtm = true; }},
    {"ein Netz", [](KxProjectFacts& f) { f.netExists = true; f.validNet = true; }},
    {"ein realisiertes Netz", [](KxProjectFacts& f) { f.netReal = f.netExists = f.validNet = true; }},
    {"Strecken im Netz", [](KxProjectFacts& f) { f.netDistances = true; }},
    {"GNSS-Basislinien im Netz", [](KxProjectFacts& f) { f.netGnss = true; }},
    {"Höhenunterschiede im Netz", [](KxProjectFacts& f) { f.netHeightDiffs = true; }},
    {"Polardaten", [](KxProjectFacts& f) { f.polarData = true; }},
    {"GNSS-Daten", [](KxProjectFacts& f) { f.gnssData = true; }},
    {"Nivellementdaten", [](KxProjectFacts& f) { f.heightDiffData = true; }},
    {"Messungen", [](KxProjectFacts& f) { f.geoExists = true; }},
    {"gemessene Strecken", [](KxProjectFacts& f) { f.geoDistances = true; }},
    {"ein Koordinatensystem", [](KxProjectFacts& f) { f.validDatum = true; }},
    {"Rückgängig-Schritte", [](KxProjectFacts& f) { f.canUndo = true; }},
    {"Wiederherstellen-Schritte", [](KxProjectFacts& f) { f.canRedo = true; }},
    {"ein zweites offenes Projekt", [](KxProjectFacts& f) { f.projectCount = 2; }},
    {"ein zweites Projekt mit DGM", [](KxProjectFacts& f) { f.dtmProjectCount = 2; }},
    {"das Programm VIS-All", [](KxProjectFacts& f) { f.visAllInstalled = true; }},
};
// clang-format on
constexpr int kNeedsFactCount = int(sizeof(kNeedsFacts) / sizeof(kNeedsFacts[0]));

/// Whether the facts chosen so far, made present, enable the row, or some of the next ones added up to `left`.
bool KxNeedsSearch(const KxCommandRow& row, const KxProjectFacts& facts, int from, int left, std::vector<int>& chosen)
{
    // Tested before the depth limit, so a set that uses up `left` is still tried. On success
    // nothing is popped on the way back, and `chosen` then holds exactly the facts that made the
    // rule pass.
    if (KxCommandNeeds::Holds(row, facts)) return true;
    // Bounds the recursion: with 60 facts the pass for three makes up to 1 + 60 + 1770 + 34220 =
    // 36051 tests. Raising kMostFacts by one multiplies that by roughly fourteen.
    if (left == 0) return false;
    for (int i = from; i < kNeedsFactCount; ++i) {
        // Each branch changes its own copy, because a maker overwrites values and has no undo.
        // Working on `facts` itself would let a rejected fact help the next one.
        KxProjectFacts more = facts;
        kNeedsFacts[i].make(more);
        chosen.push_back(i);
        // Going on at i + 1 tries each combination once, in ascending order, and never the same
        // fact twice. Among sets of equal size the one that comes first in kNeedsFacts wins, so
        // moving an entry in that table can change the answer.
        if (KxNeedsSearch(row, more, i + 1, left - 1, chosen)) return true;
        // Takes back the fact of the failed branch, which leaves `chosen` as it was on entry, also
        // when the whole call returns false.
        chosen.pop_back();
    }
    return false;
}
} // namespace

// The one place where the search meets the rules: both the first check in Of and every step of
// KxNeedsSearch go through here, so an answer cannot differ from what the menu item shows.
bool KxCommandNeeds::Holds(const KxCommandRow& row, const KxProjectFacts& facts)
{
    // Update also works out the check mark, which is ignored here. A running task still counts
    // where the rule itself reads it, as Offset does.
    return KxCommandTable::Update(row, facts).enabled;
}

// Deepens step by step: all single facts, then pairs, then triples. For CalcFacade on facts
// without points, axes, lines and polar data no single fact or pair is enough, and the third pass
// gives "Punkte", "Linien", "Polardaten".
QStringList KxCommandNeeds::Of(const KxCommandRow& row, const KxProjectFacts& facts)
{
    QStringList names;
    if (Holds(row, facts)) return names;
    // The fewest facts first: a rule that waits for polar data alone is not said to wait for points and them.
    for (int count = 1; count <= kMostFacts; ++count) {
        // New for each pass, so the indices collected belong to this size of set alone.
        std::vector<int> chosen;
        if (!KxNeedsSearch(row, facts, 0, count, chosen)) continue;
        // The indices ascend, so the names come out in table order and not in the order in which
        // the rule tests its facts.
        for (int i : chosen)
            names.append(QString::fromUtf8(kNeedsFacts[i].name));
        return names;
    }
    // Reached only after every set up to kMostFacts has failed. NetAddPoint with an active point
    // that is already in the network ends here, since no maker clears activePointInNet.
    return names;
}

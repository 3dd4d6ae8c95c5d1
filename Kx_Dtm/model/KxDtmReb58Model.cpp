// KxDtmReb58Model: a model built from one horizon of an REB file's records and written into them.

#include "model/KxDtmReb58Model.h"

#include "model/KxDtmBase.h"
#include "model/KxDtmExchangeImport.h"
#include "model/KxDtmReb58Crossings.h"
#include "model/KxDtmReb58File.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <map>
#include <set>

namespace kxdtmreb58model
{
// Builds a triangle net from file points and records in a private store, and hands it to the
// project only in the last step, TakeIntoProject. Three numberings meet here: the file position
// (from 0, the index in the points passed to Load), the store index (from 0) and the model point
// number (from 1, with 0 for none). Names lead to file positions, storeIndex leads from there to
// store indices, and DtmSubset().GetIndex plus 1 gives the model point number that the net's line
// calls take. Mixing these up compiles without complaint, since all are std::int64_t.
const QString kModule = QStringLiteral("DtmBase");
constexpr unsigned kHelpId = 16130;
constexpr unsigned kPicture = 1085;
constexpr unsigned kQuestionPicture = 1105;
// The user slot in which StorePoints leaves each point's file position plus 1, to find the point
// again after it was added.
constexpr int kPositionSlot = 2;
constexpr std::uint32_t kPositionAndHeight = 7;
// Set in the validity of triangle corners only. MergePlainPoints later picks out the points that
// lack it.
constexpr std::uint32_t kModelPoint = 0x80;
/// Corners closer than this (m) are moved apart before the net is built.
constexpr double kDistinctDistance = 0.001;
// The answer of Ask that means going on: "&Weiter" stands first in the button lists below. The
// callers treat every other answer as a cancel.
constexpr std::int64_t kFirstButton = 1;

// The placeholders must match the calls that fill them: WithName replaces "%s", kHorizonEmpty
// takes "%1" through QString::arg, and the others get their values in the order of the arguments.
// In the questions, the parts after "|" are the button labels.
void RegisterStringsDtmReb58Model(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { registry.AddString(module, id, QString::fromUtf8(text)); };
    add(KxDtmReb58Model::kTooFewOrAmbiguous, "Das DGM kann nicht geladen werden.\n\nEs müssen mindestens 3 Punkte "
                                             "vorliegen und alle Punkte müssen eindeutige Namen haben.");
    add(KxDtmReb58Model::kCornersMissing, "Das DGM kann nicht geladen werden.\n\nEinige Dreieckspunkte wurden nicht "
                                          "gefunden. Bitte beachten Sie die ERR-Datei.");
    add(KxDtmReb58Model::kCornerNotFound, "Der Dreieckspunkt %s wurde nicht gefunden.");
    add(KxDtmReb58Model::kInvalidTriangle, "In Zeile %Id der DA58-Datei wurde ein ungültiges Dreieck %s - %s - %s "
                                           "gefunden.|&Weiter|&Abbrechen");
    add(KxDtmReb58Model::kNumbersForNames, "Da die Punktnamen nicht eindeutig sind, werden die Punktnummern für das "
                                           "Format DA058 aus dem DGM-Index abgeleitet.");
    add(KxDtmReb58Model::kRoundingWarning,
        "Durch Rundung der Koordinaten auf Millimeter kann es vorkommen, dass sich im gespeicherten DGM manche "
        "Dreiecksseiten schneiden.\n\nBitte überprüfen Sie Ihr gespeichertes DGM, indem Sie es erneut in ORTELA "
        "laden!");
    add(KxDtmReb58Model::kHorizonCaption, "Horizont wählen");
    add(KxDtmReb58Model::kHorizonListTitle, "Horizonte");
    add(KxDtmReb58Model::kSidesCross, "Die Dreiecksseiten %s - %s und %s - %s schneiden sich im Punkt x=%.4f y=%.4f.");
    add(KxDtmReb58Model::kCheckingSides, "Prüfe Dreiecksseiten auf Schnitte...");
    add(KxDtmReb58Model::kGoOnWithCrossings, "Im DGM schneiden sich %Id Dreiecksseiten. Bitte beachten Sie die "
                                             "ERR-Datei.\n\nSoll das DGM trotzdem geladen werden?|&Weiter|&Abbrechen");
    add(KxDtmReb58Model::kTrianglePointMissing, "Ein Dreieck verweist auf den Punkt %s. Dieser ist entweder nicht "
                                                "definiert oder wurde aufgrund einer falschen Dateiformatierung nicht "
                                                "richtig ausgelesen.");
    add(KxDtmReb58Model::kLinePointNotFound, "Eine Linie verweist auf den Punkt %s. Dieser ist entweder nicht "
                                             "definiert oder wurde aufgrund einer falschen Dateiformatierung nicht "
                                             "richtig ausgelesen.");
    add(KxDtmReb58Model::kAlphaNames, "Das DGM %s enthält alphanumerische Punktnamen. In der REB-Ausgabe dürfen "
                                      "Punktnamen aber nur aus Ziffern bestehen.\n\nBitte nummerieren Sie die Punkte "
                                      "neu.\n\nDie REB-Ausgabe wird trotzdem erst einmal erzeugt.");
    add(KxDtmReb58Model::kLongNames, "Das DGM %s enthält Punktnamen mit mehr als sieben Zeichen. Die REB-Ausgabe "
                                     "erlaubt aber nur Punktnamen mit höchstens sieben Zeichen.\n\nBitte verkürzen Sie "
                                     "die langen Punktnamen.");
    add(KxDtmReb58Model::kHorizonEmpty, "Horizont %1: keine Dreiecke");
    add(KxDtmReb58Model::kPointsNotTaken, "Die Punkte der Datei können nicht in das Projekt übernommen werden.");
    add(KxDtmReb58Model::kPointsNotStored, "Die Punkte der Datei können nicht gespeichert werden.");
    add(KxDtmReb58Model::kPointsNotTriangulated, "Die Punkte können nicht trianguliert werden.");
}

QString WithName(unsigned textId, const QString& name)
{
    // Replaces every "%s" with the same name, so this suits only texts with one name in them.
    return kxw::LoadString(textId).replace(QStringLiteral("%s"), name);
}

/// The position of each point under its name; empty when two points share a name.
std::map<QString, std::int64_t> PositionsByName(const std::vector<KxDtmFilePoint>& points)
{
    // Names are trimmed because the record readers trim theirs; untrimmed keys would not be found.
    // For the same reason "12" and " 12" count as one name, and the second makes the result empty.
    // No points give an empty map as well, and Load refuses both cases in one test.
    std::map<QString, std::int64_t> positions;
    for (std::size_t k = 0; k < points.size(); ++k)
        if (!positions.emplace(points[k].name.trimmed(), static_cast<std::int64_t>(k)).second)
            return {};
    return positions;
}

// Gives -1 for an unknown name. The callers must test for it before they use the result as an
// index.
std::int64_t Find(const std::map<QString, std::int64_t>& positions, const QString& name)
{
    const auto found = positions.find(name);
    return found == positions.end() ? -1 : found->second;
}

/// The points of the file in a store of their own: the triangles' corners as model points, the others as plain
/// points; storeIndex[file position] their index there. False when a point cannot be stored.
bool StorePoints(const std::vector<KxDtmFilePoint>& points, const std::vector<char>& corner, KxPointArray& store,
                 std::vector<std::int64_t>& storeIndex)
{
    for (std::size_t k = 0; k < points.size(); ++k) {
        std::uint64_t userSlots[6] = {};
        // Stored from 1: file position 4 goes in as 5, and the loop at the end takes the 1 off
        // again.
        userSlots[kPositionSlot] = k + 1;
        const std::u16string name = points[k].name.toStdU16String();
        const std::uint32_t validity = kPositionAndHeight | (corner[k] ? kModelPoint : 0u);
        if (store.AddPoint(name.c_str(), validity, points[k].x, points[k].y, points[k].z, nullptr, userSlots, -1,
                           nullptr, 1) < 0)
            return false;
    }
    // With fewer points in the store than in the file, some entries of storeIndex would stay -1
    // and later be used as indices.
    if (store.GetCount() != static_cast<std::int64_t>(points.size()))
        return false;
    storeIndex.assign(points.size(), -1);
    // The link is read back from the slot instead of assuming that the store keeps the points in
    // the order they were added.
    for (std::int64_t k = 0; k < store.GetCount(); ++k)
        storeIndex[static_cast<std::size_t>(store.GetUserData(k, kPositionSlot) - 1)] = k;
    return true;
}

/// The triangles' corners as file positions; false when a corner names no point (each such corner noted).
bool TakeCorners(const std::vector<KxDtmReb58Triangle>& triangles, const std::map<QString, std::int64_t>& positions,
                 std::vector<std::array<std::int64_t, 3>>& corners, KxFeedback& feedback)
{
    // The loop goes on after a missing corner so that one run notes all of them; a name missing in
    // two triangles is noted twice. The corners then contain -1, so the caller may use them only
    // when the result is true.
    bool complete = true;
    for (const KxDtmReb58Triangle& triangle : triangles) {
        std::array<std::int64_t, 3> found{};
        for (std::size_t c = 0; c < 3; ++c) {
            found[c] = Find(positions, triangle.names[c]);
            if (found[c] < 0) {
                feedback.Note(kModule, WithName(KxDtmReb58Model::kCornerNotFound, triangle.names[c]));
                complete = false;
            }
        }
        corners.push_back(found);
    }
    return complete;
}

/// The crossing check of the triangle sides; false when sides cross and the user does not go on, or on a stop.
bool CheckCrossings(const std::vector<std::array<std::int64_t, 3>>& triangles, KxPointArray& store,
                    KxFeedback& feedback)
{
    if (!feedback.Progress(kxw::LoadString(KxDtmReb58Model::kCheckingSides)))
        return false;
    std::vector<KxDtmReb58Crossings::Side> sides;
    if (!KxDtmReb58Crossings::DistinctSides(triangles, sides, feedback, 0.0, 10.0))
        return false;
    // Indexed by store index, the same numbers the sides are made of. The positions come from the
    // store and not from the file, so they include the shift that StoreCorners gave to coinciding
    // corners. The height is read only because GetPoint delivers it.
    std::vector<KxPoint> positions(static_cast<std::size_t>(store.GetCount()));
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        double z = 0.0;
        store.GetPoint(k, &positions[static_cast<std::size_t>(k)], &z);
    }
    std::vector<KxDtmReb58Crossing> crossings;
    if (!KxDtmReb58Crossings::Find(sides, positions, crossings, feedback, 10.0, 90.0))
        return false;
    const QString format = kxw::LoadString(KxDtmReb58Model::kSidesCross);
    auto name = [&store](std::int64_t index) { return store.GetName(index).trimmed(); };
    // Every crossing is noted before the question is asked, since the question points the user to
    // those notes.
    for (const KxDtmReb58Crossing& crossing : crossings)
        feedback.Note(kModule, kxw::Format(format, name(crossing.first[0]), name(crossing.first[1]),
                                           name(crossing.second[0]), name(crossing.second[1]), crossing.at.x,
                                           crossing.at.y));
    if (crossings.empty())
        return true;
    // Two sides for each crossing: 3 crossings are reported as 6 sides.
    const auto involved = static_cast<std::int64_t>(2 * crossings.size());
    return feedback.Ask(kModule, kHelpId, kPicture, 1, KxDtmReb58Model::kGoOnWithCrossings, involved) == kFirstButton;
}

/// The 16-character name of a model point for the traces.
QString TraceName(KxDtmBase& net, std::int64_t number)
{
    // One more than 16 characters and filled with zeros, so that fromUtf16, which gets no length,
    // finds an end.
    char16_t name[17] = {};
    // Model point numbers count from 1, while GetPointName is given an index from 0.
    net.GetPointName(number - 1, name);
    return QString::fromUtf16(name);
}

/// Forces the side a-b into the net unless it is a line already.
void ForceSide(KxDtmBase& net, std::int64_t a, std::int64_t b, const char* trace, KxFeedback& feedback)
{
    // Line indices count from 1, so anything lower means that no line joins the two points. The
    // test also spares a side shared with an earlier triangle from being forced a second time.
    if (net.GetLineIndex(a, b) >= 1)
        return;
    kxw::Trace(QString::fromLatin1(trace), a, TraceName(net, a), b, TraceName(net, b));
    // Needed as an output argument of TriangulateLine; the count is not used.
    int bordersRemoved = 0;
    net.TriangulateLine(a, b, nullptr, 0, &bordersRemoved, feedback);
}

/// The triangles' sides forced into the net; the triangles taken (point numbers) in first, second and third.
/// A triangle of a corner twice is asked about (16168): going on skips it, cancelling stops taking triangles.
void ForceTriangles(KxDtmBase& net, const std::vector<KxDtmReb58Triangle>& triangles,
                    const std::vector<std::array<std::int64_t, 3>>& corners, KxPointArray& store,
                    std::array<std::vector<std::int64_t>, 3>& taken, KxFeedback& feedback)
{
    // corners and triangles run in parallel, with entry t of both being the same record. That is
    // how the question below can name the file line and the corner names.
    for (std::size_t t = 0; t < corners.size(); ++t) {
        std::array<std::int64_t, 3> n{};
        for (std::size_t c = 0; c < 3; ++c)
            n[c] = corners[t][c] < 0 ? 0 : store.DtmSubset().GetIndex(corners[t][c]) + 1;
        // Two equal numbers would ask for a side from a point to itself. A triangle 5, 5, 9
        // therefore goes to the question and not to ForceSide.
        if (n[0] <= 0 || n[1] <= 0 || n[2] <= 0 || n[0] == n[1] || n[0] == n[2] || n[1] == n[2]) {
            const auto& names = triangles[t].names;
            if (feedback.Ask(kModule, kHelpId, kQuestionPicture, 0, KxDtmReb58Model::kInvalidTriangle,
                             triangles[t].line, names[0], names[1], names[2]) != kFirstButton)
                return;
            continue;
        }
        kxw::Trace(QStringLiteral("DtmBase.LoadDataType58: Triangulate i1=%Id Name1 %16s i2=%Id Name2 %16s i3=%Id "
                                  "Name3 %16s"),
                   n[0], TraceName(net, n[0]), n[1], TraceName(net, n[1]), n[2], TraceName(net, n[2]));
        ForceSide(net, n[0], n[1], "DtmBase.LoadDataType58: Triangulated i1=%Id Name1 %16s i2=%Id Name2 %16s", feedback);
        ForceSide(net, n[0], n[2], "DtmBase.LoadDataType58: Triangulated i1=%Id Name1 %16s i3=%Id Name3 %16s", feedback);
        ForceSide(net, n[1], n[2], "DtmBase.LoadDataType58: Triangulated i2=%Id Name2 %16s i3=%Id Name3 %16s", feedback);
        // Only triangles whose sides were forced are added, so the position in taken can differ
        // from t: if the second of three triangles is skipped, entry 1 holds the third. The three
        // lists stay equally long, which ExcludeLineless needs because it gets a single count.
        for (std::size_t c = 0; c < 3; ++c)
            taken[c].push_back(n[c]);
    }
}

/// The breakline bit on the lines that join consecutive points of the 049 lines; a name that is no point is noted
/// and counts as no point.
void MarkBreaklines(KxDtmBase& net, const std::vector<QStringList>& chains,
                    const std::map<QString, std::int64_t>& positions, const std::vector<std::int64_t>& storeIndex,
                    KxPointArray& store, KxFeedback& feedback)
{
    for (const QStringList& chain : chains) {
        // Starts at 0 for each chain, so the last point of one chain is not joined to the first of
        // the next.
        std::int64_t previous = 0;
        for (const QString& name : chain) {
            const std::int64_t position = Find(positions, name);
            if (position < 0)
                feedback.Note(kModule, WithName(KxDtmReb58Model::kLinePointNotFound, name));
            const std::int64_t number =
                position < 0 ? 0 : store.DtmSubset().GetIndex(storeIndex[static_cast<std::size_t>(position)]) + 1;
            // Lines are looked up and not forced: two consecutive points without a line between
            // them in the net are passed over without a note.
            const std::int64_t line = previous > 0 && number > 0 ? net.GetLineIndex(previous, number) : 0;
            // The bit is added to the existing line information so that other bits survive.
            if (line >= 1)
                net.SetLineInfo(line, net.GetLineInfo(line) | KxDtmCore::kBreakLine);
            // Also taken over when it is 0. In a chain A, X, B with X unknown, neither A-X nor X-B
            // is marked, and A and B are not joined across the gap.
            previous = number;
        }
    }
}

/// The file's points that are no model points merged into the project's store by position.
bool MergePlainPoints(KxPointArray& store, KxPointArray& project)
{
    // The points are collected in a store of their own so that the project receives them in a
    // single merge.
    KxPointArray plain(1024, 0);
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        char16_t name[17] = {};
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        store.GetPoint(k, name, &validity, &x, &y, &z, nullptr);
        // The user slots are passed as null, so the file positions kept in kPositionSlot do not
        // travel along. Model points are left out here; AdoptNet is given those of the net.
        if ((validity & kModelPoint) == 0 &&
            plain.AddPoint(name, validity, x, y, z, nullptr, nullptr, -1, nullptr, 1) < 0)
            return false;
    }
    // With no plain points the project's store is not touched and the result is true.
    return plain.GetCount() == 0 || project.MergeArray(&plain, KxFeedback::Silent(), 0.0, 100.0);
}

/// What a horizon of the file holds: its triangles and lines, and the points by name.
struct Reb58Horizon
{
    // From trimmed name to file position. Load fills this; ReadHorizon fills only the other two
    // members.
    std::map<QString, std::int64_t> positions;
    std::vector<KxDtmReb58Triangle> triangles;
    std::vector<QStringList> chains;
};

/// The triangles and lines of the horizon; false (noted) when a record cannot be read or there is no triangle.
bool ReadHorizon(const QStringList& lines, int horizon, Reb58Horizon& file, KxFeedback& feedback)
{
    KxDtmFileDefect defect;
    // ReadLines does not run after a failed ReadTriangles, so the defect noted is that of the
    // first failure, for example "record 12: Horizont in Spalte 8-9 ist keine Zahl".
    if (!KxDtmReb58File::ReadTriangles(lines, horizon, file.triangles, defect) ||
        !KxDtmReb58File::ReadLines(lines, horizon, file.chains, defect)) {
        feedback.Note(kModule, QStringLiteral("%1 %2: %3").arg(defect.part).arg(defect.record).arg(defect.reason));
        return false;
    }
    // Lines alone do not make a model: a horizon that has only 049 records ends here.
    if (file.triangles.empty()) {
        feedback.Note(kModule, kxw::LoadString(KxDtmReb58Model::kHorizonEmpty).arg(horizon));
        return false;
    }
    return true;
}

/// The file's points in the store, the triangles' corners as its model points (coinciding ones moved apart);
/// corners receives the triangles as store indices. False when a point cannot be stored.
bool StoreCorners(const std::vector<KxDtmFilePoint>& points, const std::vector<std::array<std::int64_t, 3>>& filePositions,
                  KxPointArray& store, std::vector<std::int64_t>& storeIndex,
                  std::vector<std::array<std::int64_t, 3>>& corners)
{
    // One mark for each file position, so a corner shared by several triangles is still stored as
    // one point. The positions must be 0 or more, which holds only after TakeCorners returned
    // true.
    std::vector<char> corner(points.size(), 0);
    for (const auto& triangle : filePositions)
        for (const std::int64_t position : triangle)
            corner[static_cast<std::size_t>(position)] = 1;
    if (!StorePoints(points, corner, store, storeIndex))
        return false;
    // Must come after the points are stored and before the crossing check and the triangulation,
    // which both read the shifted positions. storeIndex was filled before this call and is used
    // after it, so it relies on the indices staying as they are.
    store.DtmSubset().DistinctPoints(kDistinctDistance);
    corners.reserve(filePositions.size());
    for (const auto& triangle : filePositions)
        corners.push_back({storeIndex[static_cast<std::size_t>(triangle[0])],
                           storeIndex[static_cast<std::size_t>(triangle[1])],
                           storeIndex[static_cast<std::size_t>(triangle[2])]});
    return true;
}

/// The store's points merged into the project's store and the net taken into the model; false (noted) when that
/// fails.
bool TakeIntoProject(KxDtmBase& model, KxDtmBase& net, KxPointArray& store, KxFeedback& feedback)
{
    // The point array is dereferenced without a test here; Load has already returned when the
    // model has none.
    if (!MergePlainPoints(store, *model.GetPointArray())) {
        feedback.Note(kModule, kxw::LoadString(KxDtmReb58Model::kPointsNotTaken));
        return false;
    }
    QString reason;
    // AdoptNet gives its reason as text, which is noted as it stands.
    if (!model.AdoptNet(net, KxDtmExchangeImport::PointsOf(net), feedback, &reason)) {
        feedback.Note(kModule, reason);
        return false;
    }
    return true;
}
} // namespace kxdtmreb58model

KXW_REGISTER_RESOURCES(KxDtmReb58Model)
{
    // r is the registry that the macro hands to this body.
    kxdtmreb58model::RegisterStringsDtmReb58Model(r);
}

// Code 1002 gives type 30, for example. A caller has to test for 0 before it asks for a point
// file.
int KxDtmReb58Model::PointFileType(int code)
{
    switch (code) {
    case kCode045Single:
        return 29;
    case kCode045Double:
        return 30;
    case kCode030:
        return 31;
    default:
        return 0;
    }
}

int KxDtmReb58Model::Load(KxDtmBase& model, const std::vector<KxDtmFilePoint>& points, const QStringList& lines,
                          int horizon, KxFeedback& feedback)
{
    using namespace kxdtmreb58model;
    Reb58Horizon file;
    // Done before any record is read, because without unique names the corner names could not be
    // resolved.
    file.positions = PositionsByName(points);
    if (points.size() < 3 || file.positions.empty()) {
        feedback.Ask(kModule, kHelpId, kPicture, 0, kTooFewOrAmbiguous);
        // Returns 0 although nothing was built, so the return value alone does not tell a caller
        // that the model is new.
        return 0;
    }
    if (!model.GetPointArray() || !ReadHorizon(lines, horizon, file, feedback))
        return -2;
    std::vector<std::array<std::int64_t, 3>> filePositions;
    // The check has to pass before StoreCorners, which uses the positions as indices without
    // testing them.
    if (!TakeCorners(file.triangles, file.positions, filePositions, feedback)) {
        feedback.Ask(kModule, kHelpId, kPicture, 1, kCornersMissing);
        return -2;
    }
    // Declared before the net that points to it, so it is destroyed after the net.
    KxPointArray store(1024, 0);
    std::vector<std::int64_t> storeIndex;
    std::vector<std::array<std::int64_t, 3>> corners;
    if (!StoreCorners(points, filePositions, store, storeIndex, corners)) {
        feedback.Note(kModule, kxw::LoadString(KxDtmReb58Model::kPointsNotStored));
        return -2;
    }
    // Runs on the stored corners and before the triangulation, so a cancel here costs no net.
    if (!CheckCrossings(corners, store, feedback))
        return -2;
    KxDtmBase net(nullptr, &store);
    // Any result other than 1 counts as a failure.
    if (net.TriangulateAll(1, feedback, 0.001, 1) != 1) {
        feedback.Note(kModule, kxw::LoadString(KxDtmReb58Model::kPointsNotTriangulated));
        return -2;
    }
    std::array<std::vector<std::int64_t>, 3> taken;
    // The triangulation chose its own sides; this puts in those of the file. It must come before
    // ExcludeLineless, which receives the triangles taken here, and before MarkBreaklines, which
    // marks only lines that exist by then.
    ForceTriangles(net, file.triangles, corners, store, taken, feedback);
    net.ExcludeLineless(taken[0].data(), taken[1].data(), taken[2].data(), static_cast<std::int64_t>(taken[0].size()));
    MarkBreaklines(net, file.chains, file.positions, storeIndex, store, feedback);
    net.ClearLineMarks();
    // Up to this point only the local store and net were changed, so each earlier return leaves
    // the project's store and the model untouched.
    return TakeIntoProject(model, net, store, feedback) ? 0 : -2;
}

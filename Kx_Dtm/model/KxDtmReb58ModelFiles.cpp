// KxDtmReb58Model: the REB file read into a model and the model written into one (points, triangles, lines).

#include "model/KxDtmReb58Model.h"

#include "files/KxFile.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmChoiceDecision.h"
#include "model/KxDtmFileTexts.h"
#include "model/KxDtmReb58File.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "reb/KxRebColumnFile.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"

#include <set>

namespace kxdtmreb58modelfiles
{
// Moves a terrain model between memory and a REB text file, with points tied to triangles and
// lines by name alone. Loading goes over the file twice, first as point records through a
// KxStdFile, then as plain text lines from which a horizon is chosen, and hands both to Load.
// Saving first fixes one list of names by model index, which point, triangle and line records
// share, then writes these parts in that order to the same path, the later ones appended. A
// progress call that returns false ends a save with -1.
const QString kModule = QStringLiteral("DtmBase");
const QString kFacadeModule = QStringLiteral("Dtm");
constexpr unsigned kHelpId = 16130;
constexpr unsigned kPicture = 1085;
constexpr unsigned kNumbersHelpId = 16140;
constexpr unsigned kNumbersPicture = 1055;
/// Characters of a text line of the file that are read.
constexpr int kLineLimit = 81;
// Mask of the three low validity bits. Reading takes a point only when all three are set, so a
// validity of 3 is passed over; writing hands the same value to the point file.
constexpr std::uint32_t kPositionAndHeight = 7;
constexpr int kReadMode = 0;
constexpr int kReplaceMode = 4;
constexpr int kAppendMode = 5;
constexpr int kCheckingReadMode = 1;
/// What to write (ones digit of "what").
constexpr int kPoints = 1;
// The parts are bits and can be added: 3 writes points and triangles, 5 points and lines. A digit
// of 0 stands for a whole new file.
constexpr int kTriangles = 2;
constexpr int kLines = 4;

/// The percentages of the parts of a write within the caller's range.
struct Reb58Progress
{
    // Held by reference, so the feedback must outlive this object.
    KxFeedback& feedback;
    double start;
    double range;

    // Takes a fraction from 0 to 1 of the whole write; with start 50 and range 40, a fraction of
    // 0.30 reports 62. False means that the caller has to stop.
    bool At(double fraction) const { return feedback.Progress(start + range * fraction); }
};
// The three parts add up to 0.95; the rest is reported once the line records are formatted.
constexpr double kPointsPart = 0.30;
constexpr double kTrianglesPart = 0.45;
constexpr double kChainsPart = 0.20;

/// The names to write per model index (16 characters): the point names, or the model point numbers when two
/// share one (unique then false).
QStringList WrittenNames(KxDtmBase& model, std::int64_t count, bool& unique)
{
    QStringList names;
    std::set<QString> seen;
    unique = true;
    for (std::int64_t k = 0; k < count; ++k) {
        // Sixteen characters and the terminating zero, which the initialisation provides.
        char16_t name[17] = {};
        model.GetPointName(k, name);
        names.push_back(QString::fromUtf16(name));
        // Names are compared without their outer blanks, so "7" and "7 " count as the same name,
        // although the list keeps them as the model gave them.
        unique = seen.insert(names.back().trimmed()).second && unique;
    }
    if (unique)
        return names;
    // Every name is replaced, not just the shared ones: a number given to one point could
    // otherwise equal the name another point has kept. The numbers start at 1, so index 0 gets
    // number 1.
    for (std::int64_t k = 0; k < count; ++k) {
        char16_t number[17] = {};
        KxDtmBase::FormatPointIndex(number, k + 1);
        names[k] = QString::fromUtf16(number);
    }
    return names;
}

// Takes point numbers counted from 1, as the line table holds them. A pair without a line counts
// as hidden, so a triangle that lacks a side is not written.
bool IsHidden(KxDtmBase& model, std::int64_t a, std::int64_t b)
{
    const std::int64_t line = model.GetLineIndex(a, b);
    return line < 1 || (model.GetLineInfo(line) & KxDtmCore::kHidden) != 0;
}

bool AppendTriangles(KxDtmBase& model, int horizon, const QStringList& names, QStringList& records,
                     const Reb58Progress& progress)
{
    std::int64_t count = 0;
    // Five values per row: the two end points, the third points of the triangles on either side,
    // and the info bits. Point numbers count from 1.
    const std::int64_t* table = model.GetLineTable(&count);
    std::int64_t written = 0;
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        for (int side = 2; side < 4; ++side) {
            const std::int64_t u = row[side];
            if (u <= row[1] || IsHidden(model, row[0], row[1]) || IsHidden(model, row[0], u) ||
                IsHidden(model, row[1], u))
                continue;
            // The running number rises only for triangles that are written, so skipped ones leave
            // no gaps. The names are indexed from 0, hence the - 1.
            records.push_back(KxDtmReb58File::FormatTriangle(horizon, ++written,
                                                             {names[row[0] - 1], names[row[1] - 1], names[u - 1]}));
            if (written % 20 == 0 &&
                !progress.At(kPointsPart + kTrianglesPart * static_cast<double>(r) / static_cast<double>(count)))
                return false;
        }
    }
    return progress.At(kPointsPart + kTrianglesPart);
}

bool AppendLines(KxDtmBase& model, int horizon, int layout, const QStringList& names, QStringList& records,
                 const Reb58Progress& progress)
{
    KxDtmLineChains lineChains;
    // BuildLineChains reports its own progress, so it needs an absolute start: with start 0 and
    // range 100 it covers 75 to 95.
    const double chainsStart = progress.start + progress.range * (kPointsPart + kTrianglesPart);
    if (!model.BuildLineChains(lineChains, progress.feedback, chainsStart, progress.range * kChainsPart))
        return false;
    KxPointDtmSubset& subset = model.GetPointArray()->DtmSubset();
    std::vector<KxDtmReb58Chain> chains;
    for (std::size_t c = 0; c < lineChains.ends.size(); ++c) {
        std::vector<std::int64_t> points;
        KxDtmReb58Chain chain;
        // A chain that yields no points is left out and does not end the export.
        if (!model.GetChainPoints(static_cast<std::int64_t>(c), lineChains, points, &chain.kind))
            continue;
        // Chain points are not model indices; the subset translates them before the names, which
        // are kept by model index, can be looked up.
        for (const std::int64_t point : points)
            chain.names.push_back(names[subset.GetIndex(point)]);
        chains.push_back(chain);
    }
    std::int64_t lineNumber = 0;
    records += KxDtmReb58File::FormatLines(layout, horizon, chains, lineNumber);
    return progress.At(1.0);
}

/// Whether the model can be written: a point store, more than 2 model points and lines.
bool IsWritable(KxDtmBase& model)
{
    // The point store is tested first because the writers dereference it without a further check.
    return model.GetPointArray() && model.GetPointCount(0) > 2 && model.GetLineCount() > 0;
}

/// The model points at an end of a line that is not hidden, by model index.
std::vector<char> VisibleEnds(KxDtmBase& model)
{
    // One mark per model point, all unset at first, so a point without any line stays unmarked and
    // is not written.
    std::vector<char> marked(static_cast<std::size_t>(model.GetPointCount(0)), 0);
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        if ((row[4] & KxDtmCore::kHidden) != 0)
            continue;
        // Table numbers count from 1, the marks from 0.
        marked[static_cast<std::size_t>(row[0] - 1)] = 1;
        marked[static_cast<std::size_t>(row[1] - 1)] = 1;
    }
    return marked;
}

/// The point records in name order through the coordinate file; false when it cannot be made, opened or written.
bool WritePoints(KxDtmBase& model, const QString& path, int fileType, int what, const QStringList& names,
                 const KxDtmReb58Model::PointFileMaker& makePointFile, const Reb58Progress& progress)
{
    std::unique_ptr<KxStdFile> file = makePointFile(path, fileType);
    kxw::Trace(QStringLiteral("KxDtmBase.SaveDataType58: FileType=%d TypePtr=%p"), fileType, file.get());
    if (!file)
        return false;
    file->SetFeedback(&progress.feedback);
    // Only a ones digit of 0 replaces the file; a call for single parts adds to what the file
    // already holds.
    if (!file->Open(path, what % 10 == 0 ? kReplaceMode : kAppendMode)) {
        kxw::Trace(QStringLiteral("KxDtmBase.SaveDataType58: SavePoints FileOpen failed"));
        return false;
    }
    KxPointArray& store = *model.GetPointArray();
    // The tens digit picks a user data slot: 21 gives slot 1, while 1 gives -1, which turns the
    // filter below off.
    const int slot = what / 10 % 10 - 1;
    const std::vector<char> marked = VisibleEnds(model);
    const std::vector<std::int64_t> order = store.DtmSubset().GetSortIndices(0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::int64_t m = order[i];
        // Asked at every tenth position of the order, whether or not that point is written. The
        // file is closed before a stop, which leaves the points written so far in it.
        if (i % 10 == 0 && !progress.At(kPointsPart * static_cast<double>(i) / static_cast<double>(order.size()))) {
            file->Close();
            return false;
        }
        // Points touched by hidden lines alone would have no use in the triangles and lines
        // written later.
        if (!marked[static_cast<std::size_t>(m)])
            continue;
        // With a slot chosen, only points whose value there is negative as a signed number are
        // written. User data is addressed by the real index, not the model index.
        if (slot >= 0 && static_cast<std::int64_t>(store.GetUserData(model.GetRealIndex(m), slot)) >= 0)
            continue;
        double x = 0.0, y = 0.0, z = 0.0;
        model.GetPoint(m, &x, &y, &z, nullptr, nullptr);
        // Padded with blanks or cut to the fixed width of the name field. The text comes from the
        // shared list, so numbers that replaced names appear here as well.
        const std::u16string name = names[m].leftJustified(KxStdFile::kNameLength, u' ', true).toStdU16String();
        if (!file->Write(name.c_str(), x, y, z, kPositionAndHeight, nullptr, nullptr)) {
            file->Close();
            return false;
        }
    }
    // A failing close counts as a failed write, since the records may not all have reached the
    // file.
    if (!file->Close())
        return false;
    kxw::Trace(QStringLiteral("KxDtmBase.SaveDataType58: SavePoints executed"));
    return progress.At(kPointsPart);
}

/// Appends the records to the file as text lines; false when it cannot be opened or written.
bool AppendRecords(const QString& path, const QStringList& records)
{
    KxFile file;
    if (!file.Open(path, kAppendMode))
        return false;
    // The first record that fails ends the writing; those before it are not taken back.
    for (const QString& record : records)
        if (!file.Write(record, 2)) {
            file.Close(1);
            return false;
        }
    return file.Close(1) != 0;
}

/// The lines of a text file (each cut to the characters read); false when it cannot be opened.
bool ReadTextLines(const QString& path, QStringList& lines)
{
    KxFile file;
    if (!file.Open(path, kReadMode))
        return false;
    QString text;
    // Lines count from 1, and the first negative result ends the loop, so a read error looks the
    // same as the end of the file.
    for (std::uint64_t line = 1; file.Read(text, line, 0) >= 0; ++line)
        lines.push_back(text.left(kLineLimit));
    file.Close(1);
    return true;
}

/// The points of the point records with position and height, until a record cannot be read.
bool ReadPoints(KxStdFile& file, const QString& path, KxFeedback& feedback, std::vector<KxDtmFilePoint>& points)
{
    file.SetFeedback(&feedback);
    if (!file.Open(path, kCheckingReadMode))
        return false;
    for (std::int64_t record = 1;; ++record) {
        char16_t name[17] = {};
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        // A record that cannot be read ends the list without an error: the points before it are
        // kept and the function still returns true.
        if (file.Read(name, &validity, record, &x, &y, &z, nullptr, nullptr) < 0)
            break;
        if ((validity & kPositionAndHeight) == kPositionAndHeight)
            points.push_back({QString::fromUtf16(name), x, y, z});
    }
    file.Close(1);
    return true;
}
} // namespace kxdtmreb58modelfiles

KxDtmReb58Model::PointFileMaker KxDtmReb58Model::RegistryPointFiles(KxStdType* registry, KxFeedback& feedback)
{
    // The returned maker keeps the registry pointer and a reference to the feedback, so both must
    // live as long as it is used. Without a registry it yields no file, which makes a load return
    // -2 and a save of points return -1.
    return [registry, &feedback](const QString& path, int fileType) -> std::unique_ptr<KxStdFile> {
        if (!registry)
            return nullptr;
        std::unique_ptr<KxStdFile> file =
            registry->CreateStdFile(path, static_cast<unsigned>(fileType), nullptr, 0, feedback);
        // The points of a 058 file stand in the columns of their data type: no column dialog between.
        if (auto* columns = dynamic_cast<KxRebColumnFile*>(file.get())) columns->SetFixedColumns(true);
        return file;
    };
}

int KxDtmReb58Model::LoadDataType58(KxDtmBase& model, const QString& path, int fileType, KxStdType* registry,
                                    KxFeedback& feedback)
{
    return LoadDataType58(model, path, fileType, RegistryPointFiles(registry, feedback), feedback);
}

int KxDtmReb58Model::LoadDataType58(KxDtmBase& model, const QString& path, int fileType,
                                    const PointFileMaker& makePointFile, KxFeedback& feedback)
{
    using namespace kxdtmreb58modelfiles;
    std::unique_ptr<KxStdFile> pointFile = makePointFile(path, fileType);
    std::vector<KxDtmFilePoint> points;
    if (!pointFile || !ReadPoints(*pointFile, path, feedback, points))
        return -2;
    // Lets go of the point file before the same path is opened again as text.
    pointFile.reset();
    std::set<QString> names;
    for (const KxDtmFilePoint& point : points)
        names.insert(point.name.trimmed());
    // Triangles and lines find their points by name, so names must be unique. Points "1", "2" and
    // "2 " give three points but two names: the user is told and the result is 0, unlike the -2 of
    // a file that cannot be read.
    if (points.size() < 3 || names.size() != points.size()) {
        feedback.Ask(kModule, kHelpId, kPicture, 0, kTooFewOrAmbiguous);
        return 0;
    }
    QStringList lines;
    if (!ReadTextLines(path, lines))
        return -2;
    const int horizon = ChooseHorizon58(lines, points, feedback);
    if (horizon < 0)
        return -2;
    return Load(model, points, lines, horizon, feedback);
}

int KxDtmReb58Model::ChooseHorizon58(const QStringList& lines, const std::vector<KxDtmFilePoint>& points,
                                     KxFeedback& feedback)
{
    using namespace kxdtmreb58modelfiles;
    std::vector<int> horizons;
    KxDtmFileDefect defect;
    // Defective records are reported with part, record and reason; -1 then makes the load end with
    // -2.
    if (!KxDtmReb58File::Horizons(lines, horizons, defect)) {
        feedback.Note(kModule, QStringLiteral("%1 %2: %3").arg(defect.part).arg(defect.record).arg(defect.reason));
        return -1;
    }
    if (horizons.empty()) {
        feedback.Note(kModule, kxdtmfiles::Text(29622));
        return -1;
    }
    int horizon = horizons.front();
    // A single horizon is taken without asking.
    if (horizons.size() > 1) {
        QStringList rows;
        for (const int h : horizons)
            rows.push_back(QString::number(h));
        KxDtmChoiceDecision decision(kHorizonCaption, kxw::LoadString(kHorizonCaption), kHorizonListTitle, 0, rows,
                                     true);
        // The row is tested as well as the answer because it becomes an index into the horizons.
        if (!feedback.Decide(decision) || decision.row < 0 || decision.row >= static_cast<int>(horizons.size()))
            return -1;
        horizon = horizons[static_cast<std::size_t>(decision.row)];
    }
    // Trimmed, as the names read from the point records may carry padding that would hide a match.
    std::set<QString> known;
    for (const KxDtmFilePoint& point : points)
        known.insert(point.name.trimmed());
    std::vector<KxDtmReb58Triangle> triangles;
    KxDtmReb58File::ReadTriangles(lines, horizon, triangles, defect);
    const QString format = kxw::LoadString(kTrianglePointMissing);
    // A corner without a point gives a note for each triangle that names it, but does not stop the
    // load: the horizon is returned all the same.
    for (const KxDtmReb58Triangle& triangle : triangles)
        for (const QString& name : triangle.names)
            if (!known.count(name))
                feedback.Note(kModule, QString(format).replace(QStringLiteral("%s"), name));
    return horizon;
}

// Fills the caller's list with triangle and line records and touches no file; points are not
// included. After -1 the list may already hold some of the records.
int KxDtmReb58Model::Save(KxDtmBase& model, int horizon, int layout, QStringList& records, KxFeedback& feedback)
{
    using namespace kxdtmreb58modelfiles;
    if (!IsWritable(model))
        return -1;
    bool unique = true;
    const QStringList names = WrittenNames(model, model.GetPointCount(0), unique);
    const Reb58Progress progress{feedback, 0.0, 100.0};
    if (!AppendTriangles(model, horizon, names, records, progress))
        return -1;
    // Any other layout means triangles only.
    if (layout != KxDtmReb58File::kConnectedLines && layout != KxDtmReb58File::kSingleLines)
        return 0;
    return AppendLines(model, horizon, layout, names, records, progress) ? 0 : -1;
}

int KxDtmReb58Model::SaveDataType58(KxDtmBase& model, const QString& path, int code, int fileType, int horizon,
                                    int layout, int what, KxStdType* registry, KxFeedback& feedback, double start,
                                    double range)
{
    return SaveDataType58(model, path, code, fileType, horizon, layout, what, RegistryPointFiles(registry, feedback),
                          feedback, start, range);
}

int KxDtmReb58Model::SaveDataType58(KxDtmBase& model, const QString& path, int code, int fileType, int horizon,
                                    int layout, int what, const PointFileMaker& makePointFile, KxFeedback& feedback,
                                    double start, double range)
{
    using namespace kxdtmreb58modelfiles;
    kxw::Trace(QStringLiteral("KxDtmBase.SaveDataType58: FileName=%s FileType=%d HorNo=%d What=%d"), path, fileType,
               horizon, what);
    kxw::Trace(QStringLiteral("KxDtmBase.SaveDataType58: m_pPtArray=%p"), model.GetPointArray());
    (void)code;
    if (!IsWritable(model))
        return -1;
    kxw::Trace(QStringLiteral("KxDtmBase.SaveDataType58: PtCount=%Id m_LiCount=%Id"), model.GetPointCount(0),
               model.GetLineCount());
    bool unique = true;
    const QStringList names = WrittenNames(model, model.GetPointCount(0), unique);
    // Asked before the file is opened, so the user learns of the numbers ahead of the write.
    if (!unique)
        feedback.Ask(kModule, kNumbersHelpId, kNumbersPicture, 0, kNumbersForNames);
    const int parts = what % 10;
    const Reb58Progress progress{feedback, start, range};
    // Points must come first: for a whole file this step opens it in replace mode and would wipe
    // out triangles or lines written earlier.
    if ((parts == 0 || (parts & kPoints)) && !WritePoints(model, path, fileType, what, names, makePointFile, progress))
        return -1;
    QStringList records;
    if (parts == 0 || (parts & kTriangles)) {
        // All triangles are formatted before the file is opened again, so a stop here leaves the
        // points in it but no part of the triangles.
        if (!AppendTriangles(model, horizon, names, records, progress))
            return -1;
        if (!AppendRecords(path, records)) {
            kxw::Trace(QStringLiteral("KxDtmBase.SaveDataType58: SaveTriangles FileOpen failed"));
            return -1;
        }
        kxw::Trace(QStringLiteral("KxDtmBase.SaveDataType58: SaveTriangles executed"));
    }
    // A whole file gets lines only if a layout is given. Lines asked for by their bit are written
    // even with layout 0, then as connected lines.
    if ((parts == 0 && layout != 0) || (parts & kLines)) {
        const int written = layout == KxDtmReb58File::kSingleLines ? KxDtmReb58File::kSingleLines
                                                                   : KxDtmReb58File::kConnectedLines;
        // The triangles are already in the file; without this they would be appended a second
        // time.
        records.clear();
        if (!AppendLines(model, horizon, written, names, records, progress) ||
            !AppendRecords(path, records))
            return -1;
    }
    feedback.Ask(kModule, kHelpId, kPicture, 0, kRoundingWarning);
    return 0;
}

bool KxDtmReb58Model::CheckNamesForSave(KxPointArray& points, const QString& projectName, KxFeedback& feedback)
{
    using namespace kxdtmreb58modelfiles;
    // Long names refuse the save, whereas names with letters only bring a message and the save may
    // go on.
    if (points.HasLongNames(7)) {
        feedback.Ask(kFacadeModule, kHelpId, kPicture, 0, kLongNames, projectName);
        return false;
    }
    if (points.HasAlphaNames())
        feedback.Ask(kFacadeModule, kHelpId, kPicture, 0, kAlphaNames, projectName);
    return true;
}

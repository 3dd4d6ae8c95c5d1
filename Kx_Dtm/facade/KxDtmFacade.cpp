/*
 * Gives a project, or a bare point array, its terrain model: the model object is made on first
 * need, and loading, saving, triangulating and line edits all go through it. Queries use the model
 * only once it has more than two lines. Callers count rows from 0, while the model counts lines
 * and points from 1, so conversions by one occur throughout. An edit opens an undo group where it
 * needs one, changes the model, closes the group and then calls LinesChanged, which drops the
 * cached content bits and, without an undo memory, marks the project modified.
 */
#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmExchange.h"
#include "framework/KxUndoMemory.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmFileTexts.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QStringList>

#include <new>
#include <utility>
#include <vector>

namespace
{
const QString kDtmFacadeModule = QStringLiteral("Dtm");
/// The project's record kinds of the terrain model.
constexpr int kDtmFacadeKinds[] = {18, 19, 20, 21, 22, 23, 24};
// Must equal the number of kinds in the array above, since both are handed over together when the
// modified state is read or set.
constexpr int kDtmFacadeKindCount = 7;
/// Content bits of the line table (KxDtmCore::GetContentFlags).
constexpr unsigned kDtmFacadeBorder = 1;
constexpr unsigned kDtmFacadeHoles = 2;
constexpr unsigned kDtmFacadeRidges = 4;
/// The bits that make a visible breakline (info masked with them is the breakline bit).
constexpr std::int64_t kDtmFacadeVisibleRidge = 0x32;
/// Records an undo group is opened with for each point of a removal.
constexpr std::int64_t kDtmFacadeRecordsPerPoint = 50;
/// Core setting ENCODING: the encoding of written files; this value asks for Unicode, any other for ANSI.
constexpr unsigned kDtmFacadeEncodingSetting = 37;
constexpr int kDtmFacadeUnicode = 1;

/// How the native file holds the point names, as the encoding of written files asks.
KxDtmFileContent::Names DtmFacadeSavedNames(KxCoreServices& services)
{
    return services.GetSetting(kDtmFacadeEncodingSetting) == kDtmFacadeUnicode
               ? KxDtmFileContent::Names::Unicode
               : KxDtmFileContent::Names::Ansi;
}

QString DtmFacadeSaveQuestion()
{
    return QStringLiteral("Möchten Sie das aktuelle DGM speichern?|&Ja|&Nein|&Abbrechen");
}

QString DtmFacadeBorderQuestion()
{
    return QStringLiteral("Die Außengrenzen des geladenen DGMs erfüllen nicht die geforderten Prüfungskriterien.\n\n"
                          "Sollen die Außengrenzen entfernt und dann als Bruchkanten importiert werden?|&Ja|&Nein");
}

QString DtmFacadeNoUndoNotice()
{
    return QStringLiteral("Die DGM-Vermaschung muss entfernt werden. Diese Operation kann nicht mehr rückgängig "
                          "gemacht werden.");
}

/// The word of the line kind (-1 hidden .. 3 other line).
QString DtmFacadeKindWord(int kind)
{
    static const QStringList words =
        QStringLiteral("Unsichtbar|Außengrenze|Aussparung|Bruchkante|Sonstige DGM-Linie").split(QLatin1Char('|'));
    // The shift by one turns kind -1 into word 0 and kind 3 into word 4; a kind outside this range
    // gives an empty string, as value() checks the index.
    return words.value(kind + 1);
}
} // namespace

KxDtmFacade::KxDtmFacade(KxProject& project) : KxDtmFacadePlan(*this), m_pProject(&project)
{
    Init(project.GetPointArray());
    // A project's model starts with the gradient and shading its dialogs stored.
    m_view.LoadStoredDefaults(ViewStore());
}

KxDtmFacade::KxDtmFacade(KxPointArray* points) : KxDtmFacadePlan(*this)
{
    Init(points);
}

KxDtmFacade::~KxDtmFacade() = default;

void KxDtmFacade::Init(KxPointArray* points)
{
    m_pPoints = points;
    // -1 means the content bits have not been read; ContentBit fetches them on the next question.
    m_nContent = -1;
}

KxCoreServices& KxDtmFacade::Services()
{
    return KxCoreServices::Get();
}

KxPersistence* KxDtmFacade::ViewStore()
{
    return Services().ProgramServices().GetPersist();
}

std::unique_ptr<KxCoorFacade> KxDtmFacade::Make(KxProject& project)
{
    return std::make_unique<KxDtmFacade>(project);
}

// The argument counts only on the call that creates the model; later calls return the existing one
// and ignore it. When memory runs out the result is null, which is why callers test it.
KxDtmBase* KxDtmFacade::GetDtmBase(int unused)
{
    if (!m_pBase) m_pBase.reset(new (std::nothrow) KxDtmBase(m_pProject, m_pPoints, unused));
    return m_pBase.get();
}

// A triangle needs three lines, so a model with two or fewer is treated as none. Methods that must
// also work on such a remainder test m_pBase directly.
KxDtmBase* KxDtmFacade::ValidBase() const
{
    return m_pBase && m_pBase->GetLineCount() > 2 ? m_pBase.get() : nullptr;
}

int KxDtmFacade::IsValid() const
{
    return ValidBase() ? 1 : 0;
}

// The bits are read once and kept until m_nContent is set back to -1. Code that changes line infos
// or the line table must do that, or the three queries below answer for the earlier state.
int KxDtmFacade::ContentBit(unsigned bit) const
{
    const KxDtmBase* base = ValidBase();
    if (!base) return 0;
    if (m_nContent == -1) m_nContent = static_cast<int>(base->GetContentFlags());
    return (static_cast<unsigned>(m_nContent) & bit) ? 1 : 0;
}

int KxDtmFacade::HasBorder() const
{
    return ContentBit(kDtmFacadeBorder);
}

int KxDtmFacade::HasHoles() const
{
    return ContentBit(kDtmFacadeHoles);
}

int KxDtmFacade::HasRidges() const
{
    return ContentBit(kDtmFacadeRidges);
}

std::int64_t KxDtmFacade::RowInfo(std::int64_t row) const
{
    const KxDtmBase* base = ValidBase();
    if (!base || row < 0 || row >= base->GetLineCount()) return -1;
    return base->GetLineInfo(row + 1);
}

int KxDtmFacade::IsBorderLine(std::int64_t row) const
{
    const std::int64_t info = RowInfo(row);
    // The sign test has to come first: -1 has every bit set, so a missing row would otherwise pass
    // as a border line. The two queries below rely on the same test.
    return info >= 0 && (info & KxDtmCore::kOuterBorder) ? 1 : 0;
}

int KxDtmFacade::IsHoleLine(std::int64_t row) const
{
    const std::int64_t info = RowInfo(row);
    return info >= 0 && (info & KxDtmCore::kHoleBorder) ? 1 : 0;
}

int KxDtmFacade::IsRidgeLine(std::int64_t row) const
{
    const std::int64_t info = RowInfo(row);
    return info >= 0 && (info & KxDtmCore::kBreakLine) ? 1 : 0;
}

// 1 for a line outside the border or a row that doesn't exist, 2 for a line in a hole, 0 for a
// visible one. With both bits set, outside wins.
int KxDtmFacade::IsInvisibleLine(std::int64_t row) const
{
    const std::int64_t info = RowInfo(row);
    if (info < 0 || (info & KxDtmCore::kOutside)) return 1;
    return (info & KxDtmCore::kInHole) ? 2 : 0;
}

int KxDtmFacade::GetLineType(std::int64_t row) const
{
    const std::int64_t info = RowInfo(row);
    return info < 0 ? KxDtmBase::kHiddenKind : KxDtmBase::GetLineType(info);
}

std::int64_t KxDtmFacade::GetPointCount() const
{
    return m_pBase ? m_pBase->GetPointCount(0) : 0;
}

// A model that isn't valid never counts as modified, whatever the project's records say, so an
// empty model raises no question about saving.
int KxDtmFacade::GetModified() const
{
    return m_pProject && IsValid() && m_pProject->GetModified(kDtmFacadeKinds, kDtmFacadeKindCount) ? 1 : 0;
}

void KxDtmFacade::SetModified(int modified)
{
    if (m_pProject) m_pProject->SetModified(modified, kDtmFacadeKinds, kDtmFacadeKindCount);
}

void KxDtmFacade::SetFileName(const QString& path)
{
    if (m_pBase) m_pBase->SetFileName(path);
}

void KxDtmFacade::UpdateIndices(const std::int64_t* map)
{
    if (m_pBase) m_pBase->UpdateIndices(map);
}

int KxDtmFacade::IsEmpty() const
{
    return IsValid() ? 0 : 1;
}

// Takes a point number from 1 and needs an existing model, which GetInfo checks first. The buffer
// holds 16 characters and a closing zero; padding blanks are trimmed.
QString KxDtmFacade::PointName(std::int64_t number) const
{
    char16_t name[17] = {};
    m_pBase->GetPointName(number - 1, name);
    return QString::fromUtf16(name).trimmed();
}

QString KxDtmFacade::GetInfo(std::int64_t row, int what) const
{
    if (!m_pBase || row < 0 || row >= m_pBase->GetLineCount()) return QString();
    std::int64_t count = 0;
    // Each line takes five words: the numbers of its two end points, the third points of the two
    // triangles beside it, and the info word. Row 3 thus begins at word 15.
    const std::int64_t* line = m_pBase->GetLineTable(&count) + 5 * row;
    const QString kind = DtmFacadeKindWord(KxDtmBase::GetLineType(line[4]));
    switch (what) {
    case 0:
        return PointName(line[0]) + QStringLiteral(" - ") + PointName(line[1]);
    case 1:
        return QStringLiteral("DGM-Line");
    case 2:
        return QStringLiteral("Von \t") + PointName(line[0]);
    case 3:
        return QStringLiteral("Nach \t") + PointName(line[1]);
    case 4:
        return QStringLiteral("Typ \t") + kind;
    case 6:
        return kind;
    default:
        return QString();
    }
}

std::int64_t KxDtmFacade::GetNearestItem(double x, double y, double tolerance, std::int64_t start) const
{
    KxDtmBase* base = ValidBase();
    return base ? base->GetNearestLine(x, y, tolerance, 2, start, KxDtmBase::kShowAll) : -1;
}

QString KxDtmFacade::GetTipText(double x, double y, double /*tolerance*/, int /*level*/) const
{
    if (!m_pBase) return QString();
    double z = 0.0;
    // Stricter than GetElevation: only the answer 0 yields a tip, while GetElevation also accepts
    // 1 as found.
    if (m_pBase->InterpolateElevation(x, y, &z, 0.001, 1.0) != 0) return QString();
    return QString::asprintf("%.3f", z);
}

int KxDtmFacade::GetElevation(double x, double y, double* z) const
{
    KxDtmBase* base = ValidBase();
    if (!base) return 0;
    const int found = base->InterpolateElevation(x, y, z, 0.001);
    return found == 0 || found == 1 ? 1 : 0;
}

int KxDtmFacade::Check(KxFeedback& feedback)
{
    return m_pBase ? m_pBase->Check(1, 0.001, feedback) : 1;
}

// With an undo memory the modified state is not set here; without one nothing else would record
// the change, so it is set directly. The cached bits are dropped first, because that is needed
// without a project too.
void KxDtmFacade::LinesChanged(const KxUndoMemory* undo)
{
    m_nContent = -1;
    if (!m_pProject) return;
    m_pProject->ClearActivated();
    if (!undo) SetModified(1);
}

int KxDtmFacade::LoadFile(const QString& path, int format, KxFeedback& feedback)
{
    kxw::Trace(QStringLiteral("Dtm.LoadFile: Format=%d"), format);
    KxDtmBase* base = GetDtmBase();
    if (!base) return 0;
    if (format == kNativeFormat) {
        if (base->LoadBinary(path, feedback) != 0) return 0;
    } else if (KxDtmExchange(*base, m_pProject, Services()).Read(path, format, feedback) != 0) {
        return 0;
    }
    // Must come before HasBorder below, which would otherwise answer from the content bits of the
    // model that was there before.
    LinesChanged(nullptr);
    // A project without a name takes the exchange file's.
    if (format != kNativeFormat && m_pProject) m_pProject->SetNameExt(path, 0, 1);
    QString reasons;
    // The conditions run in this order so that the check is made only for a model with a border,
    // and the question asked only when the check fails. Any answer other than 1 keeps the borders,
    // and the load still counts as done.
    if (HasBorder() && !base->CheckOuterBorder(reasons, false, feedback, 0.0, 100.0) &&
        feedback.Ask(kDtmFacadeModule, 0, 0, 0, DtmFacadeBorderQuestion()) == 1)
        RemoveAllBorders(1, 1);
    CheckFastDraw();
    return 1;
}

// The modified state is cleared only after the file was written, so a failed save leaves the model
// marked and the user is asked again later.
int KxDtmFacade::SaveFile(const QString& path, KxFeedback& feedback)
{
    if (!IsValid() || m_pBase->SaveBinary(path, DtmFacadeSavedNames(Services()), feedback) != 0) return 0;
    SetModified(0);
    return 1;
}

// A negative mode empties the model without asking. Mode 0 asks only when there are unsaved
// changes; a positive mode also warns that the step can't be undone. A modified model with mode 1
// gets both texts in one question, the notice first and the save question after a blank line.
int KxDtmFacade::DeleteContents(int mode, KxFeedback& feedback)
{
    if (!m_pBase) return 1;
    if (mode >= 0 && IsValid()) {
        const bool modified = GetModified() == 1;
        QString text = mode > 0 ? DtmFacadeNoUndoNotice() : QString();
        if (modified) text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + DtmFacadeSaveQuestion();
        if (!text.isEmpty()) {
            const std::int64_t answer = feedback.Ask(kDtmFacadeModule, 0, 0, 0, text);
            // The answers mean different things: with the save question in the text, -2 also goes
            // on, while the bare notice needs a 1.
            if (modified) {
                if (!GoOnAfterSaveAnswer(answer, feedback)) return 0;
            } else if (answer != 1) {
                return 0;
            }
        }
    }
    // Read before the lines are cleared, since afterwards the count no longer tells whether undo
    // records of an earlier model can exist.
    const bool hadLines = m_pBase->GetLineCount() > 0;
    m_pBase->ClearLines();
    if (m_pPoints) m_pPoints->DtmSubset().ClearFlags();
    m_nContent = -1;
    // The records of the model before no longer fit the empty one; the replay of a triangulation (mode -1)
    // keeps them.
    KxUndoMemory* memory = UndoMemory(1);
    if (mode >= 0 && hadLines && memory) memory->Clear(0);
    return 1;
}

// Joins one point, given by its index in the point array, to the mesh. A point that already
// carries the mesh flag is refused, as is an index out of range, both before an undo group is
// opened.
int KxDtmFacade::ConnectPoint(std::int64_t index, int undo, bool report, KxFeedback& feedback)
{
    KxDtmBase* base = GetDtmBase();
    if (!base || !m_pPoints || index < 0 || index >= m_pPoints->GetCount()) return 0;
    if (m_pPoints->GetValidity(index) & KxPointArray::kDtmPoint) return 0;
    kxw::Trace(QStringLiteral("Dtm.AddPoint: Index=%Id Add=%d"), index, 1);
    if (!StartGroup(undo, kDtmFacadeRecordsPerPoint)) return 0;
    KxUndoMemory* memory = UndoMemory(undo);
    const int joined = base->ConnectPoint(index, memory, report, feedback);
    // The group is closed whether or not the point was joined, so each successful StartGroup has
    // its CloseGroup. LinesChanged follows only on success.
    CloseGroup(undo);
    if (joined) LinesChanged(memory);
    return joined;
}

// The counterpart of ConnectPoint: here the point must carry the mesh flag, and the same order of
// group, change, close and notice applies.
int KxDtmFacade::RemovePoint(std::int64_t index, int undo, KxFeedback& feedback)
{
    KxDtmBase* base = GetDtmBase();
    if (!base || !m_pPoints || index < 0 || index >= m_pPoints->GetCount()) return 0;
    if (!(m_pPoints->GetValidity(index) & KxPointArray::kDtmPoint)) return 0;
    kxw::Trace(QStringLiteral("Dtm.AddPoint: Index=%Id Add=%d"), index, 0);
    if (!StartGroup(undo, kDtmFacadeRecordsPerPoint)) return 0;
    KxUndoMemory* memory = UndoMemory(undo);
    const int left = base->RemovePoint(index, memory, feedback);
    CloseGroup(undo);
    if (left) LinesChanged(memory);
    return left;
}

int KxDtmFacade::RemoveSelPoints(const std::int64_t* indices, std::int64_t count, KxFeedback& feedback)
{
    KxDtmBase* base = ValidBase();
    if (!base || !indices || count <= 0) return 0;
    if (feedback.Ask(kDtmFacadeModule, 0, 0, 0, DtmFacadeNoUndoNotice()) != 1) return 0;
    // A cancel at this stage ends the method before a point has been removed; the progress is
    // ended below only when it was accepted.
    if (!feedback.Progress(kxdtmfiles::Text(29600).arg(count))) return 0;
    const std::int64_t removed = base->RemovePoints(indices, count, feedback);
    feedback.EndProgress();
    if (removed <= 0) return 0;
    LinesChanged(nullptr);
    // The records before the removal no longer fit the renumbered model.
    if (KxUndoMemory* memory = UndoMemory(1)) memory->Clear(0);
    return 1;
}

int KxDtmFacade::SetLineInfo(std::int64_t row, std::int64_t info, int undo)
{
    const std::int64_t old = RowInfo(row);
    if (old < 0) return 0;
    kxw::Trace(QStringLiteral("Dtm.SetLineInfo Index=%Id NewInfo=%Id"), row, info);
    m_pBase->SetLineInfo(row + 1, info);
    KxUndoMemory* memory = UndoMemory(undo);
    // The record keeps the row counted from 0 together with the old and new words, unlike the
    // pairs of ApplyInfos, which hold line numbers from 1.
    if (memory) memory->SaveRecord(static_cast<std::uint64_t>(row), old, info, nullptr, KxDtmBase::kUndoLineInfoAt);
    m_pBase->InvalidateTriangleNumbers();
    LinesChanged(memory);
    return 1;
}

// Resets the content bits and the activation itself in place of calling LinesChanged, so the
// project's modified state is not touched here.
int KxDtmFacade::SetLineInfos(std::int64_t* pairs, std::int64_t count)
{
    KxDtmBase* base = ValidBase();
    if (!base || !pairs || base->ExchangeLineInfos(pairs, count) != 1) return 0;
    base->InvalidateTriangleNumbers();
    m_nContent = -1;
    if (m_pProject) m_pProject->ClearActivated();
    return 1;
}

// Marks the lines along a chain of point numbers as outer border (kind 0), hole border (1) or
// breakline (any other). The words are collected first and written at the end, so a leg without a
// line or a cancel leaves the model unchanged. A closed outline must repeat its first point as the
// last, as only neighbours in the array form legs.
int KxDtmFacade::SetPolylineInfo(const std::int64_t* points, std::int64_t count, unsigned kind, KxFeedback& feedback,
                                 int undo)
{
    KxDtmBase* base = ValidBase();
    if (!base || !points || count < 2) return 0;
    const std::int64_t bit = kind == 0   ? KxDtmCore::kOuterBorder
                             : kind == 1 ? KxDtmCore::kHoleBorder
                                         : KxDtmCore::kBreakLine;
    std::vector<std::int64_t> changes;
    for (std::int64_t i = 1; i < count; ++i) {
        // Looked up from the rows where the leg's lines began when the leg was forced or looked up last.
        const std::int64_t line = base->GetLineIndexAtRows(points[i - 1], points[i]);
        if (line <= 0) {
            kxw::Trace(QStringLiteral("Dtm.SetPolylineInfo: l1=%Id l2=%Id"), points[i - 1] - 1, points[i] - 1);
            return 0;
        }
        std::int64_t info = base->GetLineInfo(line) | bit;
        // An outer border line must be seen, so its hidden bits go; hole borders and breaklines
        // keep theirs.
        if (kind == 0) info &= ~KxDtmCore::kHidden;
        changes.insert(changes.end(), {line, info});
        // The last leg stays below 100: with five points, i ends at 4 and 80 is shown.
        if (!feedback.Progress(100.0 * static_cast<double>(i) / static_cast<double>(count))) return 0;
    }
    KxUndoMemory* memory = UndoMemory(undo);
    ApplyInfos(changes, memory);
    LinesChanged(memory);
    return 1;
}

// The changes are pairs of line number (from 1) and new info word, flat in one vector, so its size
// is always even.
void KxDtmFacade::ApplyInfos(const std::vector<std::int64_t>& changes, KxUndoMemory* undo)
{
    if (changes.empty()) return;
    m_pBase->ApplyInfoChanges(changes, undo);
}

// Needs an existing model, which both callers ensure through their content query. Returns 0 when
// no word would change, so no undo record is made for nothing.
int KxDtmFacade::ClearInfoBits(std::int64_t bit, std::int64_t also, int undo)
{
    std::vector<std::int64_t> changes;
    const std::int64_t lines = m_pBase->GetLineCount();
    for (std::int64_t line = 1; line <= lines; ++line) {
        const std::int64_t info = m_pBase->GetLineInfo(line);
        // A line with a bit of the second mask loses both masks and the outside bit; other lines
        // lose only the first. For breaklines the second mask is 0, so this first case never
        // applies.
        const std::int64_t cleared = (info & also) ? info & ~(bit | also | KxDtmCore::kOutside) : info & ~bit;
        if (cleared != info) changes.insert(changes.end(), {line, cleared});
    }
    if (changes.empty()) return 0;
    KxUndoMemory* memory = UndoMemory(undo);
    ApplyInfos(changes, memory);
    LinesChanged(memory);
    return 1;
}

int KxDtmFacade::RemoveAllHoles(int undo)
{
    if (!HasHoles()) return 0;
    return ClearInfoBits(KxDtmCore::kHoleBorder, KxDtmCore::kInHole, undo);
}

int KxDtmFacade::RemoveAllRidges(int undo)
{
    if (!HasRidges()) return 0;
    return ClearInfoBits(KxDtmCore::kBreakLine, 0, undo);
}

// LinesChanged runs even when the build fails, because BuildOf clears the old lines before it
// triangulates. No undo memory is passed, so the project is marked modified.
int KxDtmFacade::Triangulate(const std::int64_t* indices, std::int64_t count, int method, KxFeedback& feedback)
{
    const int built = BuildOf(indices, count, method, feedback);
    LinesChanged(nullptr);
    if (built) CheckFastDraw();
    return built;
}

// The chosen points reach TriangulateAll through the subset flags, not as arguments, so old flags
// must go first or points of an earlier choice would join in. Indices out of range are skipped,
// and a repeated index just sets the same flag again.
int KxDtmFacade::BuildOf(const std::int64_t* indices, std::int64_t count, int method, KxFeedback& feedback)
{
    KxDtmBase* base = GetDtmBase();
    if (!base || !m_pPoints || !indices) return 0;
    KxPointDtmSubset& subset = m_pPoints->DtmSubset();
    subset.ClearFlags();
    for (std::int64_t i = 0; i < count; ++i)
        if (indices[i] >= 0 && indices[i] < m_pPoints->GetCount()) subset.SetFlag(indices[i], 1);
    base->ClearLines();
    const int built = base->TriangulateAll(method, feedback, 0.001, 1);
    m_nContent = -1;
    return built == 1 ? 1 : 0;
}

// Hands out one triangle per call and 0 at the end. Row and side are kept in members between
// calls, so a walk starts with restart set, and the line table should stay unchanged until it
// ends.
int KxDtmFacade::GetTriangle(std::int64_t* a, std::int64_t* b, std::int64_t* c, int restart)
{
    KxDtmBase* base = ValidBase();
    if (!base) return 0;
    if (restart) {
        m_triangleRow = 0;
        m_triangleSide = 2;
    }
    std::int64_t count = 0;
    const std::int64_t* table = base->GetLineTable(&count);
    while (m_triangleRow < count) {
        const std::int64_t* row = table + 5 * m_triangleRow;
        const std::int64_t third = row[m_triangleSide];
        // The position moves on before the test, so the next call continues behind a triangle that
        // is returned. Words 2 and 3 are visited in turn, then the next row.
        if (m_triangleSide == 2) {
            m_triangleSide = 3;
        } else {
            m_triangleSide = 2;
            ++m_triangleRow;
        }
        if (row[1] < third) {
            *a = row[0];
            *b = row[1];
            *c = third;
            return 1;
        }
    }
    return 0;
}

int KxDtmFacade::Changed(int result, const KxUndoMemory* undo)
{
    if (result == 1) LinesChanged(undo);
    return result == 1 ? 1 : 0;
}

int KxDtmFacade::RemoveBorder(std::int64_t row, int undo, int keep)
{
    // The row check also proves that the model exists, and it stands before StartGroup so that a
    // bad row opens no group.
    if (RowInfo(row) < 0 || !StartGroup(undo, 1)) return 0;
    KxUndoMemory* memory = UndoMemory(undo);
    const int result = m_pBase->RemoveBorder(row, memory, keep);
    CloseGroup(undo);
    return Changed(result, memory);
}

int KxDtmFacade::RemoveAllBorders(int undo, int keep)
{
    KxDtmBase* base = ValidBase();
    if (!base || !StartGroup(undo, 1)) return 0;
    KxUndoMemory* memory = UndoMemory(undo);
    const int result = base->RemoveAllBorders(memory, keep);
    CloseGroup(undo);
    return Changed(result, memory);
}

int KxDtmFacade::RemoveHole(std::int64_t row, int undo)
{
    if (RowInfo(row) < 0 || !StartGroup(undo, 1)) return 0;
    KxUndoMemory* memory = UndoMemory(undo);
    const int result = m_pBase->RemoveHole(row, memory);
    CloseGroup(undo);
    return Changed(result, memory);
}

// Forces a line between each two neighbouring point numbers and stops at the first failure or
// cancel. When nothing needs forcing the result is 1.
int KxDtmFacade::TriangulatePolyline(const std::int64_t* points, std::int64_t count, KxFeedback& feedback, double start,
                                     double span, int undo, int* bordersRemovedOut)
{
    if (bordersRemovedOut) *bordersRemovedOut = 0;
    KxDtmBase* base = ValidBase();
    if (!base || !points || !StartGroup(undo, count)) return 0;
    KxUndoMemory* memory = UndoMemory(undo);
    int done = 1;
    int bordersRemoved = 0;
    for (std::int64_t i = 1; i < count && done; ++i) {
        // Repeated points have no leg to force. A number of 0 or less drops the legs on both sides
        // of it: 5, 0, 8 forces nothing, not a line from 5 to 8.
        if (points[i - 1] == points[i] || points[i - 1] <= 0 || points[i] <= 0) continue;
        done = base->TriangulateLine(points[i - 1], points[i], memory, 1, &bordersRemoved, feedback) == 1;
        // Progress fills the caller's share: with start 50, span 20 and five points, leg 2 shows
        // 50 + 2 * 20 / 5 = 58.
        if (done) done = feedback.Progress(start + static_cast<double>(i) * span / static_cast<double>(count));
    }
    CloseGroup(undo);
    // Called after a failure or cancel as well, since the legs forced before it remain in the
    // mesh.
    LinesChanged(memory);
    if (bordersRemovedOut) *bordersRemovedOut = bordersRemoved;
    return done;
}

// Row of the one breakline that ends at the point, or -1 when there is none or more than one, so a
// chain stops at its end and at a fork. The mask makes lines with one of its other bits set not
// count.
std::int64_t KxDtmFacade::SoleRidgeAt(std::int64_t number, std::int64_t mask) const
{
    std::int64_t count = 0;
    const std::int64_t* table = m_pBase->GetLineTable(&count);
    std::int64_t found = -1;
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        if ((row[0] != number && row[1] != number) || (row[4] & mask) != KxDtmCore::kBreakLine) continue;
        if (found >= 0) return -1;
        found = r;
    }
    return found;
}

int KxDtmFacade::RemoveRidge(std::int64_t row, int undo, std::vector<std::int64_t>* points)
{
    const std::int64_t info = RowInfo(row);
    if (info < 0 || (info & kDtmFacadeVisibleRidge) != KxDtmCore::kBreakLine) return 0;
    std::int64_t count = 0;
    const std::int64_t* table = m_pBase->GetLineTable(&count);
    // The chain is followed over the rows cleared so far; the changes are written back as one record at the end.
    std::vector<std::int64_t> changes{row + 1, info & ~KxDtmCore::kBreakLine};
    // Cleared at once so that SoleRidgeAt no longer finds this line at its ends; otherwise it
    // would be counted along with its neighbour and the chain would stop here. It also makes the
    // walk end, as each step leaves one breakline fewer.
    m_pBase->SetLineInfo(row + 1, changes[1]);
    std::vector<std::int64_t> chain{table[5 * row], table[5 * row + 1]};
    for (const bool head : {true, false}) {
        for (;;) {
            const std::int64_t end = head ? chain.front() : chain.back();
            const std::int64_t next = SoleRidgeAt(end, kDtmFacadeVisibleRidge);
            if (next < 0) break;
            table = m_pBase->GetLineTable(&count);
            const std::int64_t* line = table + 5 * next;
            changes.insert(changes.end(), {next + 1, line[4] & ~KxDtmCore::kBreakLine});
            m_pBase->SetLineInfo(next + 1, changes.back());
            const std::int64_t other = line[0] == end ? line[1] : line[0];
            if (head) {
                chain.insert(chain.begin(), other);
            } else {
                chain.push_back(other);
            }
        }
    }
    if (points) {
        points->clear();
        // The chain holds the model's point numbers from 1; the caller receives the indices that
        // GetRealIndex gives for them.
        for (const std::int64_t number : chain)
            points->push_back(m_pBase->GetRealIndex(number - 1));
    }
    // Back to the words before, so that the one record of the changes holds them.
    for (std::size_t k = 0; k < changes.size(); k += 2)
        m_pBase->SetLineInfo(changes[k], changes[k + 1] | KxDtmCore::kBreakLine);
    KxUndoMemory* memory = UndoMemory(undo);
    ApplyInfos(changes, memory);
    LinesChanged(memory);
    return 1;
}

// -2 goes on without saving; 1 goes on only if the save under the model's own file name succeeds.
// Any other answer stops the caller's action.
bool KxDtmFacade::GoOnAfterSaveAnswer(std::int64_t answer, KxFeedback& feedback)
{
    if (answer == -2) return true;
    return answer == 1 && SaveFile(m_pBase->GetFileName(), feedback) == 1;
}

// 1 means the caller may go on: nothing was modified, the changes were saved, or the user chose to
// go on without saving. 0 means stop.
int KxDtmFacade::SaveModified(KxFeedback& feedback)
{
    if (GetModified() != 1) return 1;
    return GoOnAfterSaveAnswer(feedback.Ask(kDtmFacadeModule, 0, 0, 0, DtmFacadeSaveQuestion()), feedback) ? 1 : 0;
}

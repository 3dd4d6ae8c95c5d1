// KxDtmBase: the native file ".G" read into the model and written from it (the bytes: KxDtmNativeFile).

#include "model/KxDtmBase.h"

#include "model/KxDtmFileTexts.h"
#include "points/KxPointArray.h"
#include "points/KxPointDtmSubset.h"
#include "utilities/KxLargeMemory.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <array>

namespace kxdtmbasefile
{
constexpr std::uint32_t kFilePointValidity = 0x87;
constexpr int kFilePositionSlot = 2;
constexpr int kMergedIndexSlot = 3;
/// The merged index of a point that joined none.
constexpr std::uint64_t kNoLink = ~std::uint64_t{0};
const QString kModule = QStringLiteral("DtmBase");
} // namespace kxdtmbasefile

int KxDtmBase::LoadBinary(const QString& path, KxFeedback& feedback)
{
    if (!m_pPoints)
        return -2;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        feedback.Note(kxdtmbasefile::kModule, kxdtmfiles::Text(29602).arg(path));
        return -2;
    }
    m_fileName = path;
    KxDtmFileContent content;
    KxDtmFileDefect defect;
    if (!KxDtmNativeFile::Read(file.readAll(), content, defect)) {
        feedback.Note(kxdtmbasefile::kModule, defect.Describe(path));
        return -2;
    }
    // The model keeps the coordinates the file holds, so that saving it again writes the same bytes: the store's
    // rounding of terrain-model points to 0.1 mm, with its divisions by ten one after the other, moves a position
    // such as 441.603 by a unit in the last place. It stays off, since any later change of the store's points would
    // round them again when the terrain-model order is rebuilt.
    const int round = m_pPoints->DtmSubset().SetRound(0);
    QString reason;
    if (!AdoptContent(content, feedback, &reason)) {
        m_pPoints->DtmSubset().SetRound(round);
        feedback.Note(kxdtmbasefile::kModule, QStringLiteral("%1: %2").arg(path, reason));
        return -2;
    }
    return 0;
}

bool KxDtmBase::AdoptContent(const KxDtmFileContent& content, KxFeedback& feedback, QString* reason)
{
    std::vector<std::int64_t> map;
    if (!MergeFilePoints(content, map, feedback, reason)) return false;
    TakeFileRows(content, map);
    return true;
}

bool KxDtmBase::MergeFilePoints(const KxDtmFileContent& content, std::vector<std::int64_t>& map, KxFeedback& feedback,
                                QString* reason)
{
    // A refused merge leaves the model as it was: the points it added leave the store again and the model points
    // are those of before, so that the rows, which the merge does not touch, still name them.
    const std::int64_t stored = m_pPoints->GetCount();
    const std::vector<std::int64_t> modelPoints = ModelPointsInOrder();
    if (PlaceFilePoints(content, map, feedback, reason)) return true;
    RestoreModelPoints(stored, modelPoints);
    return false;
}

std::vector<std::int64_t> KxDtmBase::ModelPointsInOrder()
{
    KxPointDtmSubset& subset = m_pPoints->DtmSubset();
    std::vector<std::int64_t> reals(static_cast<std::size_t>(subset.GetCount()));
    for (std::size_t k = 0; k < reals.size(); ++k)
        reals[k] = subset.GetRealIndex(static_cast<std::int64_t>(k));
    return reals;
}

void KxDtmBase::RestoreModelPoints(std::int64_t stored, const std::vector<std::int64_t>& modelPoints)
{
    // The merge appends the points it adds, so those behind the former count are its own.
    std::vector<std::int64_t> added;
    for (std::int64_t k = stored; k < m_pPoints->GetCount(); ++k)
        added.push_back(k);
    if (!added.empty()) m_pPoints->DeletePoints(added.data(), static_cast<std::int64_t>(added.size()));
    KxPointDtmSubset& subset = m_pPoints->DtmSubset();
    subset.ClearFlags();
    for (const std::int64_t real : modelPoints)
        subset.SetFlag(real, 1);
    // The same points come back in the same order unless the merge completed a coordinate; the rows follow them.
    std::vector<std::int64_t> map(modelPoints.size());
    bool moved = false;
    for (std::size_t k = 0; k < map.size(); ++k) {
        map[k] = subset.GetIndex(modelPoints[k]);
        moved = moved || map[k] != static_cast<std::int64_t>(k);
    }
    if (moved)
        RenumberRows(map);
    else
        DropCaches();
}

bool KxDtmBase::PlaceFilePoints(const KxDtmFileContent& content, std::vector<std::int64_t>& map, KxFeedback& feedback,
                                QString* reason)
{
    const auto n = static_cast<std::int64_t>(content.points.size());
    std::vector<std::int64_t> joined;
    if (m_pPoints->GetCount() == 0) {
        if (!AppendFilePoints(content, joined, feedback)) {
            *reason = QStringLiteral("the points cannot be merged into the project");
            return false;
        }
    } else if (!JoinFilePoints(content, joined, feedback, reason)) {
        return false;
    }
    if (!SeparateCoincidentFilePoints(content, joined)) {
        *reason = QStringLiteral("a point on the position of another cannot be stored");
        return false;
    }
    map = KxLargeMemory::Filled(static_cast<std::size_t>(n), std::int64_t{-1});
    std::vector<char> taken = KxLargeMemory::Filled(static_cast<std::size_t>(m_pPoints->DtmSubset().GetCount()), char{0});
    for (std::int64_t position = 1; position <= n; ++position) {
        const std::int64_t model = m_pPoints->DtmSubset().GetIndex(joined[static_cast<std::size_t>(position - 1)]);
        if (model < 0 || taken[static_cast<std::size_t>(model)]) {
            *reason = QStringLiteral("point %1 falls on no model point of its own").arg(position);
            return false;
        }
        taken[static_cast<std::size_t>(model)] = 1;
        map[static_cast<std::size_t>(position - 1)] = model;
    }
    return true;
}

bool KxDtmBase::JoinFilePoints(const KxDtmFileContent& content, std::vector<std::int64_t>& joined, KxFeedback& feedback,
                               QString* reason)
{
    // The file's points go into a store of their own first, each carrying its file position; the merge then notes
    // each one's index in the project's store. They are appended without name look-ups, as adding them without
    // merging would store them: the merge reads that store by position and real index only, so it needs neither
    // the name order nor the count of the terrain-model points that finishing a load would give it.
    KxPointArray file(1024, 0);
    file.InitFastLoad();
    for (std::size_t k = 0; k < content.points.size(); ++k) {
        const KxDtmFilePoint& point = content.points[k];
        std::uint64_t userSlots[6] = {};
        userSlots[kxdtmbasefile::kFilePositionSlot] = k + 1;
        file.AddPoint(reinterpret_cast<const char16_t*>(point.name.utf16()), point.x, point.y, point.z,
                      kxdtmbasefile::kFilePointValidity, nullptr, userSlots);
    }
    const auto n = static_cast<std::int64_t>(content.points.size());
    if (file.GetCount() != n) {
        *reason = QStringLiteral("%1 of %2 points stored").arg(file.GetCount()).arg(n);
        return false;
    }
    if (!m_pPoints->MergeArray(&file, feedback, 50.0, 40.0)) {
        *reason = QStringLiteral("the points cannot be merged into the project");
        return false;
    }
    joined.assign(static_cast<std::size_t>(n), -1);
    for (std::int64_t k = 0; k < n; ++k) {
        const auto position = static_cast<std::int64_t>(file.GetUserData(k, kxdtmbasefile::kFilePositionSlot));
        joined[static_cast<std::size_t>(position - 1)] =
            static_cast<std::int64_t>(file.GetUserData(k, kxdtmbasefile::kMergedIndexSlot));
    }
    return true;
}

bool KxDtmBase::AppendFilePoints(const KxDtmFileContent& content, std::vector<std::int64_t>& joined,
                                 KxFeedback& feedback)
{
    using namespace kxdtmbasefile;
    const auto n = static_cast<std::int64_t>(content.points.size());
    joined = KxLargeMemory::Filled(static_cast<std::size_t>(n), std::int64_t{-1});
    m_pPoints->InitFastLoad();
    // Every point carries its file position in a slot.
    m_pPoints->ReserveSlotRows(n);
    bool going = true;
    std::int64_t added = 0;
    for (; added < n && going; ++added) {
        const KxDtmFilePoint& point = content.points[static_cast<std::size_t>(added)];
        std::uint64_t userSlots[6] = {};
        userSlots[kFilePositionSlot] = static_cast<std::uint64_t>(added + 1);
        userSlots[kMergedIndexSlot] = kNoLink;
        joined[static_cast<std::size_t>(added)] =
            m_pPoints->AddPoint(reinterpret_cast<const char16_t*>(point.name.utf16()), point.x, point.y, point.z,
                                kFilePointValidity, nullptr, userSlots);
        if ((added + 1) % 50 == 0 && !feedback.Progress(50.0 + 40.0 * static_cast<double>(added + 1) / n))
            going = false;
    }
    m_pPoints->FinishFastLoad(feedback);
    // Finishing the load joined points of one name on one position: every point is found again by its stored
    // name and position.
    if (m_pPoints->GetCount() != added)
        for (std::int64_t k = 0; k < added; ++k) {
            const KxDtmFilePoint& point = content.points[static_cast<std::size_t>(k)];
            char16_t name[KxPointArray::kNameLength];
            KxPointArray::NormaliseName(reinterpret_cast<const char16_t*>(point.name.utf16()), name);
            joined[static_cast<std::size_t>(k)] =
                m_pPoints->GetIndex(name, point.x, point.y, point.z, kFilePointValidity);
        }
    return going;
}

bool KxDtmBase::SeparateCoincidentFilePoints(const KxDtmFileContent& content, std::vector<std::int64_t>& joined)
{
    // The merge joins every file point to the nearest project point, so file points on one position all join
    // the same one; a file loaded into an empty project, however, gives each of them a model point. Each project
    // point therefore takes one file point: the others go to the model point of their own name there, else to
    // another free model point there, else they become new points, so a file merged again finds its points.
    std::vector<int> claims(static_cast<std::size_t>(m_pPoints->GetCount()), 0);
    for (const std::int64_t index : joined)
        if (index >= 0 && index < m_pPoints->GetCount())
            ++claims[static_cast<std::size_t>(index)];
    std::vector<char> taken(claims.size(), 0);
    std::vector<std::size_t> shared;
    for (std::size_t p = 0; p < joined.size(); ++p) {
        if (joined[p] < 0 || joined[p] >= m_pPoints->GetCount())
            continue;
        if (claims[static_cast<std::size_t>(joined[p])] == 1)
            taken[static_cast<std::size_t>(joined[p])] = 1;
        else
            shared.push_back(p);
    }
    std::vector<std::size_t> unplaced;
    for (const std::size_t p : shared) {
        const std::int64_t own = OwnModelPointOf(content.points[p]);
        if (own >= 0 && !taken[static_cast<std::size_t>(own)]) {
            joined[p] = own;
            taken[static_cast<std::size_t>(own)] = 1;
        } else {
            unplaced.push_back(p);
        }
    }
    for (const std::size_t p : unplaced) {
        if (!taken[static_cast<std::size_t>(joined[p])]) {
            taken[static_cast<std::size_t>(joined[p])] = 1;
            continue;
        }
        joined[p] = FreeModelPointAt(content.points[p], taken);
        if (joined[p] < 0)
            joined[p] = AddFilePoint(content.points[p]);
        if (joined[p] < 0)
            return false;
        taken.resize(static_cast<std::size_t>(m_pPoints->GetCount()), 0);
        taken[static_cast<std::size_t>(joined[p])] = 1;
    }
    return true;
}

std::int64_t KxDtmBase::OwnModelPointOf(const KxDtmFilePoint& point)
{
    const std::u16string name = point.name.toStdU16String();
    const std::int64_t own =
        m_pPoints->GetIndex(name.c_str(), point.x, point.y, point.z, kxdtmbasefile::kFilePointValidity);
    return own >= 0 && (m_pPoints->GetValidity(own) & KxPointArray::kDtmPoint) ? own : -1;
}

std::int64_t KxDtmBase::FreeModelPointAt(const KxDtmFilePoint& point, const std::vector<char>& taken)
{
    // One of the same height first, then one on the position in plan only: the merge gives a file point a project
    // point there whatever its height, and a file merged again must find that model point once more.
    for (const std::uint32_t compared :
         {kxdtmbasefile::kFilePointValidity, kxdtmbasefile::kFilePointValidity & ~KxPointArray::kHeight}) {
        for (std::int64_t k = 0; k < m_pPoints->GetCount(); ++k) {
            double x = 0, y = 0, z = 0;
            const std::uint32_t validity = m_pPoints->GetPoint(k, &x, &y, &z);
            if (!taken[static_cast<std::size_t>(k)] && (validity & KxPointArray::kDtmPoint) &&
                KxPointArray::IsEqualPos(x, y, z, validity, point.x, point.y, point.z, compared))
                return k;
        }
    }
    return -1;
}

std::int64_t KxDtmBase::AddFilePoint(const KxDtmFilePoint& point)
{
    // Points of one name on one position are one point, as a fast load into the store makes them.
    const std::u16string name = point.name.toStdU16String();
    if (m_pPoints->GetIndex(name.c_str(), point.x, point.y, point.z, kxdtmbasefile::kFilePointValidity) >= 0)
        return -1;
    return m_pPoints->AddPoint(name.c_str(), kxdtmbasefile::kFilePointValidity, point.x, point.y, point.z, nullptr,
                               nullptr, -1, nullptr, 1);
}

void KxDtmBase::TakeFileRows(const KxDtmFileContent& content, const std::vector<std::int64_t>& map)
{
    const auto m = static_cast<std::int64_t>(content.rows.size());
    AllocLineTable(std::max<std::int64_t>(m / 3 + 1, static_cast<std::int64_t>(map.size())));
    for (std::int64_t r = 0; r < m; ++r) {
        const auto& source = content.rows[static_cast<std::size_t>(r)];
        std::int64_t* row = Row(r);
        for (int column = 0; column < 5; ++column)
            row[column] = source[static_cast<std::size_t>(column)];
    }
    m_nLineCount = m;
    RenumberRows(map);
}

void KxDtmBase::RenumberRows(const std::vector<std::int64_t>& map)
{
    const std::int64_t* names = map.data();
    if (!names) {
        DropCaches();
        return;
    }
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        std::int64_t* row = Row(r);
        for (int column = 0; column < 4; ++column)
            if (row[column] > 0)
                row[column] = names[row[column] - 1] + 1;
        if (row[0] > row[1])
            std::swap(row[0], row[1]);
    }
    // Rows of a net over the same points come out almost in order: each row out of place moves back to its place
    // while few moves are needed, the quicksort takes over otherwise. The keys are unique, so any sort gives the
    // one order.
    if (!MoveRowsInOrder(4 * m_nLineCount))
        SortLines(0, m_nLineCount - 1);
    DropCaches();
}

bool KxDtmBase::MoveRowsInOrder(std::int64_t moves)
{
    const auto before = [this](const std::int64_t* a, const std::int64_t* b) {
        return a[0] < b[0] || (a[0] == b[0] && a[1] < b[1]);
    };
    for (std::int64_t r = 1; r < m_nLineCount; ++r) {
        if (!before(Row(r), Row(r - 1)))
            continue;
        std::array<std::int64_t, 5> moved;
        std::copy(Row(r), Row(r) + 5, moved.begin());
        std::int64_t place = r;
        for (; place > 0 && before(moved.data(), Row(place - 1)); --place)
            if (--moves < 0)
                return false;
        std::copy_backward(Row(place), Row(r), Row(r) + 5);
        std::copy(moved.begin(), moved.end(), Row(place));
    }
    return true;
}

bool KxDtmBase::AdoptNet(KxDtmBase& net, const KxDtmFileContent& points, KxFeedback& feedback, QString* reason)
{
    std::vector<std::int64_t> map;
    if (!MergeFilePoints(points, map, feedback, reason)) return false;
    // The model's former table goes with the net.
    std::swap(m_pLines, net.m_pLines);
    std::swap(m_nLineCapacity, net.m_nLineCapacity);
    m_nLineCount = net.m_nLineCount;
    net.m_nLineCount = 0;
    net.InvalidateTriangleNumbers();
    InvalidateTriangleNumbers();
    RenumberRows(map);
    return true;
}

int KxDtmBase::SaveBinary(const QString& path, KxDtmFileContent::Names names, KxFeedback& feedback)
{
    if (!m_pPoints || m_nLineCount == 0)
        return -1;
    m_fileName = path;
    KxDtmFileContent content;
    content.names = names;
    const std::int64_t n = GetPointCount(0);
    content.points.resize(static_cast<std::size_t>(n));
    for (std::int64_t k = 0; k < n; ++k) {
        KxDtmFilePoint& point = content.points[static_cast<std::size_t>(k)];
        char16_t name[17] = {};
        GetPoint(k, &point.x, &point.y, &point.z, name, nullptr);
        point.name = QString::fromUtf16(name);
        // The file would give the point another name, which may be that of a point on its position: the model
        // would not read back.
        if (names == KxDtmFileContent::Names::Ansi && !KxDtmNativeFile::AnsiHolds(point.name)) {
            feedback.Note(kxdtmbasefile::kModule,
                          kxdtmfiles::Text(29603).arg(path).arg(k + 1).arg(point.name.trimmed()));
            return -1;
        }
        if (k % 100 == 0 && !feedback.Progress(40.0 * static_cast<double>(k) / static_cast<double>(n)))
            return -1;
    }
    content.rows.resize(static_cast<std::size_t>(m_nLineCount));
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        const std::int64_t* row = Row(r);
        content.rows[static_cast<std::size_t>(r)] = {row[0], row[1], row[2], row[3], row[4]};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    const QByteArray bytes = KxDtmNativeFile::Write(content);
    if (file.write(bytes) != bytes.size() || !feedback.Progress(100.0)) {
        file.cancelWriting();
        return -1;
    }
    return file.commit() ? 0 : -1;
}

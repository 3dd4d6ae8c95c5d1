// KxDtmBase: the Trimble TIN file read into the model and the visible model written as one (the bytes:
// KxDtmTinFile).

#include "model/KxDtmBase.h"

#include "geometry/KxRect.h"
#include "model/KxDtmExchangeImport.h"
#include "model/KxDtmTinFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace kxdtmbasetin
{
const QString kModule = QStringLiteral("DtmBase");

using Corners = std::array<std::int64_t, 3>;

Corners Sorted(std::int64_t a, std::int64_t b, std::int64_t c)
{
    Corners corners{a, b, c};
    std::sort(corners.begin(), corners.end());
    return corners;
}
} // namespace kxdtmbasetin

int KxDtmBase::LoadTrimbleTIN(const QString& path, KxFeedback& feedback)
{
    using namespace kxdtmbasetin;
    if (!m_pPoints)
        return -2;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        feedback.Note(kModule, QStringLiteral("%1: cannot be opened").arg(path));
        return -2;
    }
    KxDtmTinContent content;
    KxDtmFileDefect defect;
    if (!KxDtmTinFile::Read(file.readAll(), content, defect)) {
        feedback.Note(kModule, QStringLiteral("%1: %2 %3: %4").arg(path, defect.part).arg(defect.record).arg(defect.reason));
        return -2;
    }
    KxDtmExchangeImport import;
    import.points = std::move(content.points);
    for (std::size_t k = 0; k < import.points.size(); ++k) {
        char16_t name[17] = {};
        FormatPointIndex(name, static_cast<std::int64_t>(k + 1));
        import.points[k].name = QString::fromUtf16(name);
    }
    for (const auto& triangle : content.triangles)
        import.triangles.push_back({triangle[0] - 1, triangle[1] - 1, triangle[2] - 1});
    QString reason;
    if (import.Run(*this, feedback, &reason) < 0) {
        feedback.Note(kModule, QStringLiteral("%1: %2").arg(path, reason));
        return -2;
    }
    return 0;
}

int KxDtmBase::SaveTrimbleTIN(const QString& path, KxFeedback& feedback)
{
    using namespace kxdtmbasetin;
    KxRect extent;
    if (!m_pPoints || GetPointCount(0) <= 2 || m_nLineCount == 0 || !GetExtent(0, &extent))
        return -1;
    KxDtmTinContent content;
    content.minX = extent.left;
    content.maxX = extent.right;
    content.minY = std::min(extent.bottom, extent.top);
    content.maxY = std::max(extent.bottom, extent.top);
    content.centreX = 0.5 * (content.minX + content.maxX);
    content.centreY = 0.5 * (content.minY + content.maxY);

    const std::int64_t n = GetPointCount(0);
    std::vector<std::int32_t> fileNumber(static_cast<std::size_t>(n) + 1, 0);
    for (std::int64_t k = 0; k < n; ++k) {
        if (IsInvisiblePoint(k + 1))
            continue;
        KxDtmFilePoint point;
        GetPoint(k, &point.x, &point.y, &point.z, nullptr, nullptr);
        content.points.push_back(point);
        fileNumber[static_cast<std::size_t>(k + 1)] = static_cast<std::int32_t>(content.points.size());
        if (k % 100 == 0 && !feedback.Progress(20.0 * static_cast<double>(k) / static_cast<double>(n)))
            return -1;
    }

    // Each triangle once, from the row of its two lower points, clockwise seen from above.
    std::vector<Corners> triangles;
    std::map<Corners, std::int32_t> numberOf;
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        const std::int64_t* row = Row(r);
        for (int side = 2; side < 4; ++side) {
            const std::int64_t u = row[side];
            if (u <= row[1] || IsInvisibleTriangle(row[0], row[1], u) != 0)
                continue;
            Corners corners{row[0], row[1], u};
            if (std::any_of(corners.begin(), corners.end(), [&](std::int64_t p) { return fileNumber[p] == 0; }))
                continue;
            if (GetTriangleArea(corners[0], corners[1], corners[2]) < 0)
                std::swap(corners[1], corners[2]);
            triangles.push_back(corners);
            numberOf[Sorted(row[0], row[1], u)] = static_cast<std::int32_t>(triangles.size());
        }
        if (r % 100 == 0 && !feedback.Progress(20.0 + 70.0 * static_cast<double>(r) / static_cast<double>(m_nLineCount)))
            return -1;
    }

    static constexpr int kSides[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const Corners& corners = triangles[t];
        std::array<std::int32_t, 3> neighbours{-1, -1, -1};
        bool onBorder = false;
        for (int s = 0; s < 3; ++s) {
            const std::int64_t a = corners[kSides[s][0]], b = corners[kSides[s][1]], own = corners[3 - kSides[s][0] - kSides[s][1]];
            const std::int64_t line = GetLineIndex(a, b);
            if (!line || GetLineHiding(line - 1) != 0) {
                onBorder = true;
                continue;
            }
            const std::int64_t* row = Row(line - 1);
            const std::int64_t other = row[2] == own ? row[3] : row[2];
            const auto found = numberOf.find(Sorted(a, b, other));
            if (other != 0 && found != numberOf.end())
                neighbours[static_cast<std::size_t>(s)] = found->second;
        }
        content.triangles.push_back({fileNumber[corners[0]], fileNumber[corners[1]], fileNumber[corners[2]]});
        content.neighbours.push_back(neighbours);
        if (onBorder)
            content.borderTriangles.push_back(static_cast<std::int32_t>(t + 1));
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    const QByteArray bytes = KxDtmTinFile::Write(content);
    if (file.write(bytes) != bytes.size() || !feedback.Progress(100.0)) {
        file.cancelWriting();
        return -1;
    }
    return file.commit() ? 0 : -1;
}

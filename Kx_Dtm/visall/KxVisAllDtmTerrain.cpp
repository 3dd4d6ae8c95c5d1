/*
 * Answers the exporter's questions about the terrain from the facade and from the base model,
 * which the constructor takes from it once. Without a model the counts are 0 and the contour
 * polylines empty, while levels, line chains, colours and the gradient come straight from the
 * facade. The triangle walk leaves its corners in m_last: GetNextTriangle sets them and
 * IsHiddenTriangle reads them, so the hidden test must follow the step it asks about.
 */
#include "visall/KxVisAllDtmTerrain.h"

#include "display/KxDtmContours.h"
#include "facade/KxDtmFacade.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"

KxVisAllDtmTerrain::KxVisAllDtmTerrain(KxDtmFacade& facade, double contourDensity, double gradientDensity)
    : m_facade(facade), m_model(facade.GetDtmBase()), m_contourDensity(contourDensity),
      m_gradientDensity(gradientDensity)
{
}

std::int64_t KxVisAllDtmTerrain::GetPointCount() const
{
    return m_model ? m_model->GetPointCount(0) : 0;
}

void KxVisAllDtmTerrain::GetPoint(std::int64_t index, double* x, double* y, double* z) const
{
    // Needs a model; without one GetPointCount gives 0, so no index is valid.
    m_model->GetPoint(index, x, y, z, nullptr, nullptr);
}

std::int64_t KxVisAllDtmTerrain::GetTriangleCount() const
{
    if (!m_model)
        return 0;
    std::int64_t stats[5] = {0, 0, 0, 0, 0};
    m_model->GetLineCount(stats);
    return stats[4];
}

std::int64_t KxVisAllDtmTerrain::GetNextTriangle(int start, std::int64_t corners[3])
{
    if (!m_model)
        return 0;
    // The corners go to m_last first and are copied out afterwards, because IsHiddenTriangle has
    // nothing else to tell it which triangle is meant.
    const std::int64_t t = m_model->GetNextTriangle(&m_last[0], &m_last[1], &m_last[2], start, nullptr);
    for (int c = 0; c < 3; ++c)
        corners[c] = m_last[c];
    return t;
}

int KxVisAllDtmTerrain::IsHiddenTriangle(std::int64_t /*triangle*/) const
{
    // Each corner is raised by one for this call: corners 0, 4, 7 are asked as 1, 5, 8.
    const int state = m_model->IsInvisibleTriangle(m_last[0] + 1, m_last[1] + 1, m_last[2] + 1);
    return state == 1 || state == 2 ? 1 : 0;
}

void KxVisAllDtmTerrain::GetContourLevels(std::vector<double>& regular, std::vector<double>& single) const
{
    m_facade.GetContourData(m_contourDensity, regular, single);
}

int KxVisAllDtmTerrain::HasPointsInExtent() const
{
    if (!m_model)
        return 0;
    KxRect extent;
    m_model->GetExtent(1, &extent);
    std::int64_t first = 0, last = 0;
    // A range whose last equals its first counts as holding no points.
    return m_model->GetPointRange(extent, &first, &last) && last > first ? 1 : 0;
}

std::vector<std::vector<std::array<double, 2>>> KxVisAllDtmTerrain::GetContourPolylines(double level)
{
    std::vector<std::vector<std::array<double, 2>>> lines;
    if (!m_model)
        return lines;
    for (const std::vector<double>& flat : KxDtmContours::GetContourPolylines(*m_model, level))
    {
        std::vector<std::array<double, 2>> line;
        // Takes the values in x, y pairs: six values give three points, and a lone last value is
        // dropped.
        for (std::size_t i = 0; i + 1 < flat.size(); i += 2)
            line.push_back({flat[i], flat[i + 1]});
        lines.push_back(std::move(line));
    }
    return lines;
}

void KxVisAllDtmTerrain::ClearLineMarks()
{
    m_facade.ClearLineMarks();
}

std::vector<std::int64_t> KxVisAllDtmTerrain::GetLineChain(int kind)
{
    std::vector<std::int64_t> chain;
    // A refused request may leave part of a chain behind, so the caller gets an empty one instead.
    if (!m_facade.GetDtmLines(kind, chain))
        chain.clear();
    return chain;
}

std::uint32_t KxVisAllDtmTerrain::GetColor(unsigned kind) const
{
    return m_facade.GetVISAllColor(kind, nullptr);
}

void KxVisAllDtmTerrain::GetGradient(std::vector<double>& heights, std::vector<std::uint32_t>& colors) const
{
    std::vector<std::int64_t> words;
    m_facade.GetGradientData(m_gradientDensity, heights, words);
    colors.clear();
    for (std::int64_t word : words)
        colors.push_back(static_cast<std::uint32_t>(word));
}

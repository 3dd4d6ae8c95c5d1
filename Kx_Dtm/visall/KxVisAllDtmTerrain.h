#pragma once
// KxVisAllDtmTerrain: the terrain model of a project as the VIS-All export reads it (KxVisAllTerrain), over its
// facade: model points and triangles, the contour levels of the contour view with the project's density, contour
// lines, breaklines and triangle sides, the colours for VIS-All and the colour gradient with the project's density.

#include "visall/KxVisAllTerrain.h"

class KxDtmBase;
class KxDtmFacade;

class KxVisAllDtmTerrain : public KxVisAllTerrain
{
public:
    /// contourDensity, gradientDensity: the project's size factors of the contours and of the gradient.
    KxVisAllDtmTerrain(KxDtmFacade& facade, double contourDensity, double gradientDensity);

    std::int64_t GetPointCount() const override;
    void GetPoint(std::int64_t index, double* x, double* y, double* z) const override;
    std::int64_t GetTriangleCount() const override;
    std::int64_t GetNextTriangle(int start, std::int64_t corners[3]) override;
    /// Whether the triangle handed out last is hidden (the running number names it).
    int IsHiddenTriangle(std::int64_t triangle) const override;
    void GetContourLevels(std::vector<double>& regular, std::vector<double>& single) const override;
    int HasPointsInExtent() const override;
    std::vector<std::vector<std::array<double, 2>>> GetContourPolylines(double level) override;
    void ClearLineMarks() override;
    std::vector<std::int64_t> GetLineChain(int kind) override;
    std::uint32_t GetColor(unsigned kind) const override;
    void GetGradient(std::vector<double>& heights, std::vector<std::uint32_t>& colors) const override;

private:
    KxDtmFacade& m_facade;
    KxDtmBase* m_model = nullptr;
    double m_contourDensity = 1.0;
    double m_gradientDensity = 1.0;
    std::int64_t m_last[3] = {0, 0, 0};
};

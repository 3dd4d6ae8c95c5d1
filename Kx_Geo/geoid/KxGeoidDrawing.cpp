/*
 * Builds the surface model lazily and at most once, then draws in two stages, the second running
 * only when the first returns nonzero.
 */
#include "geoid/KxGeoidDrawing.h"

#include "utilities/KxFeedback.h"

KxGeoidDrawing::KxGeoidDrawing(KxPointArray& supportPoints) : m_points(supportPoints) {}

KxGeoidDrawing::~KxGeoidDrawing() = default;

bool KxGeoidDrawing::Prepare()
{
    if (m_prepared) return m_model != nullptr;
    // Set before the attempt, so a failed build is not retried by later drawings.
    m_prepared = true;
    m_model = KxDtm::MakeGeoid(m_points);
    if (m_model && !m_model->TriangulateGeoid(KxFeedback::Silent())) m_model.reset();
    return m_model != nullptr;
}

int KxGeoidDrawing::Draw(const KxDtm::View& view, std::uint32_t colour, double density)
{
    if (!Prepare()) return 1;
    if (!m_model->DrawGeoidColorGradient(view, density, colour)) return 0;
    return m_model->DrawGeoidContourLines(view, colour, density);
}

// KxDtmFacade: the geoid model over a point array of undulations (KxDtmGeoid) and the tide correction and point filter
// of a project's echo soundings (KxDtmSoundings).

#include "facade/KxDtmFacade.h"

#include "facade/KxDtmGeoid.h"
#include "facade/KxDtmSoundings.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"

std::unique_ptr<KxDtm> KxDtmFacade::MakeGeoidModel(KxPointArray& points)
{
    return std::make_unique<KxDtmFacade>(&points);
}

int KxDtmFacade::TriangulateGeoid(KxFeedback& feedback)
{
    KxDtmBase* base = GetDtmBase();
    if (!base || !m_pPoints || m_pPoints->GetCount() <= 2) return 0;
    DeleteContents(-1, feedback);
    const int built = KxDtmGeoid(*base, *m_pPoints).Triangulate(feedback);
    m_nContent = -1;
    return built;
}

int KxDtmFacade::GetUndulation(double x, double y, double* undulation) const
{
    KxDtmBase* base = ValidBase();
    if (!base || !m_pPoints) return 0;
    return KxDtmGeoid(*base, *m_pPoints).GetUndulation(x, y, undulation);
}

int KxDtmFacade::CorrectTidalEffect(int /*unused*/, KxFeedback& feedback)
{
    return m_pProject ? KxDtmSoundings(*m_pProject).CorrectTidalEffect(feedback) : 0;
}

int KxDtmFacade::FilterPoints(KxFeedback& feedback)
{
    return m_pProject ? KxDtmSoundings(*m_pProject).FilterPoints(feedback) : 0;
}

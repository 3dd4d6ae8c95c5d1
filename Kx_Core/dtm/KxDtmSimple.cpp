#include "dtm/KxDtmSimple.h"

#include "app/KxCoreApp.h"
#include "geometry/KxLine.h"
#include "geometry/KxPointArray.h"

KxDtmSimple::KxDtmSimple(KxPointArray* store)
{
    m_pPoints = store;
    m_pApp = KxCoreApp::GetCoreApp();
}

KxDtmSimple::~KxDtmSimple() = default;

int KxDtmSimple::IsPolySelfIntersecting(const std::int64_t* indices, std::int64_t count) const
{
    std::vector<KxPoint> points(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    for (std::int64_t i = 0; i < count; ++i) {
        double z = 0.0;
        m_pPoints->GetPoint(indices[i], &points[i], &z);
    }
    const bool closed = count > 2 && points.front() == points.back();
    for (std::int64_t i = 1; i < count; ++i) {
        const KxLine segment(points[i - 1], points[i]);
        if (segment.Length() < 1e-7)
            continue;
        for (std::int64_t j = i + 2; j < count; ++j) {
            if (i == 1 && j == count - 1 && closed)
                continue;
            if (segment.Intersect(KxLine(points[j - 1], points[j]), 0, 0.0).Valid())
                return 1;
        }
    }
    return 0;
}

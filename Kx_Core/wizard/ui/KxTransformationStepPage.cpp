// KxTransformation::InvertMatrix reporting to the wizard page that runs it. It lives beside the wizard
// framework, so that the linear algebra of the geometry sources includes no page header.

#include "transform/KxTransformation.h"

#include "wizard/ui/KxStepPage.h"

std::int64_t KxTransformation::InvertMatrix(double* packed, std::int64_t n, KxStepPage* page, double progressStart,
                                            double progressSpan)
{
    if (!page)
        return InvertMatrix(packed, n, Progress{}, progressStart, progressSpan);
    const Progress toPage = [page](double percent) { return page->ShowProcess(percent); };
    return InvertMatrix(packed, n, toPage, progressStart, progressSpan);
}

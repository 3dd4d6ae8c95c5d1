#include "api/KxStandardSections.h"

#include "api/KxProfile.h"

namespace kxstandardsections
{
KxStandardSections::LineAdder lineAdder = nullptr;
}

void KxStandardSections::AddLine(KxSCS& scs, const QString& key, const QString& project,
                                 std::unique_ptr<KxProfile> points)
{
    kxstandardsections::lineAdder(scs, key, project, std::move(points));
}

void KxStandardSections::SetLineAdder(LineAdder adder)
{
    kxstandardsections::lineAdder = adder;
}

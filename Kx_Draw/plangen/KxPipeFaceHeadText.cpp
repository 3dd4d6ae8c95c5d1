// The pipe-plot placeholders of KxPipeFace: the plan variables fill them from the pipe model read anew.

#include "api/KxPipeFace.h"

#include "api/KxProjectOf.h"
#include "coorbase/KxCoorBase.h"
#include "pipes/KxPipeShift.h"
#include "plangen/KxPlanVars.h"
#include "sheet/KxDrawSheet.h"

int KxPipeFace::ResolveHeadText(tagDRAWDESC** text, KxDrawBase& sheet, KxProject& project, const QString& pipe,
                                const QStringList& texts, const std::vector<double>& numbers)
{
    auto* drawSheet = dynamic_cast<KxDrawSheet*>(&sheet);
    KxCoorBase* base = KxCoorBaseOf(&project);
    if (!drawSheet || !base) return 0;
    const std::unique_ptr<KxPipeShift> shift = KxPipeShift::GetPipe(base, pipe);
    return KxPlanVars::ResolvePlaceholder(text, drawSheet, shift.get(), texts, numbers);
}

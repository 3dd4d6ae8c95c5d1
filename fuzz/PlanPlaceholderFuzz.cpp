// Any text with placeholders resolved as a frame text and as a profile-sheet text: resolution ends, the text
// stays within the bound, a resolved text holds no "#", an unresolved one is left as it was.
#include "KxFuzzHost.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "plangen/KxPlanVars.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"

#include <cstring>

namespace kxplanplaceholderfuzz
{
tagDRAWDESC* MakeText(const QString& text)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
    if (!e) return nullptr;
    e->nType = kDrawText;
    e->nInfo = 31;
    KxDrawDesc::Slots(e)[KxDrawDesc::kTextHeight] = 0.3;
    char16_t* to = KxDrawBase::GetPointersOfElement(e, nullptr);
    std::memcpy(to, text.utf16(), sizeof(char16_t) * std::size_t(text.size()));
    to[text.size()] = 0;
    return e;
}

QString HeldText(tagDRAWDESC* e)
{
    return QString::fromUtf16(KxDrawBase::GetPointersOfElement(e, nullptr));
}

void Check(tagDRAWDESC* e, int resolved, const QString& before)
{
    const QString after = HeldText(e);
    kxfuzz::Require(after.size() <= KxPlanVars::kMaxTextLength + before.size(), "the text stays within the bound");
    if (resolved) kxfuzz::Require(!after.contains(u'#'), "a resolved text holds no \"#\"");
    else kxfuzz::Require(after == before, "an unresolved text is left as it was");
}
} // namespace kxplanplaceholderfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kxplanplaceholderfuzz;
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString text = kxfuzz::TextOf(data, size).left(2000);
    KxDrawSheet plan(42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    KxDrawSheet frame(42.0, 29.7, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
    plan.Start(params, 0, 0, 1);
    frame.Start(params, 0, 0, 1);
    plan.SetComment(text.section(u'\n', 0, 0));
    KxParams frameParams;
    // Resolving may replace the element: it is read only after the call. The element holds the text up to its
    // first NUL, and that is what an unresolved text keeps.
    if (tagDRAWDESC* e = MakeText(text)) {
        const QString held = HeldText(e);
        const int resolved = KxPlanVars::ResolvePlaceholder(&e, &plan, &frame, &frameParams, nullptr);
        Check(e, resolved, held);
        KxDrawBase::FreeElement(e);
    }
    if (tagDRAWDESC* e = MakeText(text)) {
        const QString held = HeldText(e);
        const double extents[5] = {1.0, 2.0, 3.0, 4.0, 2.0};
        const int resolved =
            KxPlanVars::ResolvePlaceholder(&e, &plan, 0.001, 0.01, text, text, nullptr, nullptr, extents, nullptr);
        Check(e, resolved, held);
        KxDrawBase::FreeElement(e);
    }
    host.ForgetReports();
    return 0;
}

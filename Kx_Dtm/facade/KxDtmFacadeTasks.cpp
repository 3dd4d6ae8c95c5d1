// KxDtmFacade: the direct commands of the project window that the model answers (KxCoorFacade::RunTask), and its
// task dialogs through the family the user interface installs.

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <functional>
#include <vector>

namespace kxdtmfacadetasks
{
/// The item type of a terrain-model line among the project's active items.
constexpr unsigned kActiveLine = 2;

struct Command
{
    const char* name;
    std::function<int(KxDtmFacade&, const KxTaskCall&, KxFeedback&)> run;
};

/// The commands: the active point (call.index) joins or leaves the model, the selected points leave it, the
/// active model line's border, hole or breakline goes, or all of a kind; each with undo but the removal of the
/// selected points and the emptying, which cannot be undone and say so first.
const Command kCommands[] = {
    {"ConnectPoint", [](KxDtmFacade& dtm, const KxTaskCall& call,
                        KxFeedback& feedback) { return dtm.ConnectPoint(call.index, 1, true, feedback); }},
    {"RemovePoint", [](KxDtmFacade& dtm, const KxTaskCall& call,
                       KxFeedback& feedback) { return dtm.RemovePoint(call.index, 1, feedback); }},
    {"RemovePoints",
     [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback& feedback) {
         const std::vector<std::int64_t> selected = dtm.SelectedModelPoints();
         return dtm.RemoveSelPoints(selected.data(), static_cast<std::int64_t>(selected.size()), feedback);
     }},
    {"Check", [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback& feedback) { return dtm.Check(feedback); }},
    {"DeleteContents",
     [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback& feedback) { return dtm.DeleteContents(1, feedback); }},
    {"RemoveBorder",
     [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback&) { return dtm.RemoveBorder(dtm.ActiveRow(), 1, 0); }},
    {"RemoveAllBorders", [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback&) { return dtm.RemoveAllBorders(1, 0); }},
    {"RemoveHole", [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback&) { return dtm.RemoveHole(dtm.ActiveRow(), 1); }},
    {"RemoveAllHoles", [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback&) { return dtm.RemoveAllHoles(1); }},
    {"RemoveRidge",
     [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback&) { return dtm.RemoveRidge(dtm.ActiveRow(), 1, nullptr); }},
    {"RemoveAllRidges", [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback&) { return dtm.RemoveAllRidges(1); }},
    {"CopyLineToDatabase", [](KxDtmFacade& dtm, const KxTaskCall&,
                              KxFeedback& feedback) { return dtm.CopyLineToDatabase(dtm.ActiveRow(), feedback); }},
    {"CompletePlanePoints",
     [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback& feedback) { return dtm.CompletePlanePoints(0, feedback); }},
    {"HeightDiffToDtm",
     [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback& feedback) { return dtm.HeightDiffToDtm(feedback); }},
    {"ContourToLine",
     [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback& feedback) { return dtm.ContourToLine(feedback); }},
    {"EditLineInfo", [](KxDtmFacade& dtm, const KxTaskCall& call,
                        KxFeedback& feedback) { return dtm.EditLineInfo(call.index, 1, feedback); }},
    // The tide correction of the project's soundings, asked of the user through the feedback's decision.
    {"CorrectTidalEffect",
     [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback& feedback) { return dtm.CorrectTidalEffect(0, feedback); }},
    // The filter of the project's soundings, asked of the user through the feedback's decision.
    {"FilterPoints",
     [](KxDtmFacade& dtm, const KxTaskCall&, KxFeedback& feedback) { return dtm.FilterPoints(feedback); }},
};

KxDtmFacade::DialogFamily g_dialogFamily = nullptr;
} // namespace kxdtmfacadetasks

void KxDtmFacade::SetDialogFamily(DialogFamily family)
{
    kxdtmfacadetasks::g_dialogFamily = family;
}

KxTaskDialog* KxDtmFacade::RunTask(KxTaskCall& call)
{
    KxSilentFeedback silent;
    KxFeedback& feedback = call.feedback ? *call.feedback : silent;
    for (const kxdtmfacadetasks::Command& command : kxdtmfacadetasks::kCommands) {
        if (call.function != QLatin1String(command.name)) continue;
        call.result = command.run(*this, call, feedback);
        return nullptr;
    }
    if (kxdtmfacadetasks::g_dialogFamily) return kxdtmfacadetasks::g_dialogFamily(call, *this);
    call.available = false;
    return nullptr;
}

std::int64_t KxDtmFacade::ActiveRow() const
{
    if (!m_pProject || !m_pBase) return -1;
    unsigned kind = 0;
    const std::int64_t row = m_pProject->GetActiveItem(&kind);
    return kind == kxdtmfacadetasks::kActiveLine && row >= 0 && row < m_pBase->GetLineCount() ? row : -1;
}

std::vector<std::int64_t> KxDtmFacade::SelectedModelPoints() const
{
    std::vector<std::int64_t> selected;
    if (!m_pProject || !m_pPoints) return selected;
    for (std::int64_t k = 0; k < m_pPoints->GetCount(); ++k)
        if (m_pProject->IsSelPoint(k) && (m_pPoints->GetValidity(k) & KxPointArray::kDtmPoint)) selected.push_back(k);
    return selected;
}

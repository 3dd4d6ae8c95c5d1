#pragma once
// KxNetUnknownDialog: "Additional Unknowns" - asks how the additional unknown of one observation group is
// determined: individually (a new unknown number, one more than the largest of the lower groups), equal to an
// earlier group (that group's number) or not at all (0). It opens with the group's current assignment selected.
// KxNetInstallDecisionDialogs (KxNetDecisionDialogs.cpp) shows it for KxNetUnknownDecision.

#include "framework/ui/KxDialog.h"

#include <array>
#include <cstdint>

namespace kxw
{
class CmdUI;
class DataExchange;
} // namespace kxw

class KxNetUnknownDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 28050;
    static constexpr int kQuestionId = 27991;
    static constexpr int kIndividualId = 28051;
    static constexpr int kEqualId = 28052;
    static constexpr int kNotDeterminedId = 28053;
    static constexpr int kGroupEditId = 28054;
    static constexpr int kGroupSpinId = 28055;

    /// kind: 0 to 6 as in KxNetUnknownDecision; group: 0 to 9; numbers: the unknown numbers of the ten groups.
    KxNetUnknownDialog(int kind, int group, const std::array<std::int64_t, 10>& numbers, kxw::Wnd* parent);

    /// The unknown number chosen for the group (0 not determined).
    std::int64_t GetResult() const { return m_result; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// Enables the group edit exactly while "&Set equal with group" is chosen.
    void OnUpdateGroup(kxw::CmdUI* ui);

    KXW_DECLARE_MAP();

private:
    int m_kind;
    int m_group;
    std::array<std::int64_t, 10> m_numbers;
    int m_choice = 2;
    int m_equalGroup = 0;
    std::int64_t m_result = 0;
};

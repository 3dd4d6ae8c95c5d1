#pragma once
// KxReductionPreset: the project's preset of the reduction (core setting 59, which dialogs read when they open) set
// for the lifetime of the object and given back afterwards, for the tests whose dialog must open with the reduction
// on or off whatever the default.
//
//     const KxReductionPreset off(0); // the dialog opens unreduced; its switch turns the reduction on

#include "app/KxCoreServices.h"

class KxReductionPreset
{
public:
    explicit KxReductionPreset(int preset) : m_kept(KxCoreServices::Get().GetSetting(kSetting))
    {
        KxCoreServices::Get().SetSetting(preset, kSetting);
    }
    ~KxReductionPreset() { KxCoreServices::Get().SetSetting(m_kept, kSetting); }
    KxReductionPreset(const KxReductionPreset&) = delete;
    KxReductionPreset& operator=(const KxReductionPreset&) = delete;

private:
    static constexpr int kSetting = 59;
    int m_kept;
};

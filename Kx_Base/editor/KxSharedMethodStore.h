#pragma once
// KxSharedMethodStore: the one store of colouring methods a program shares between all its text buffers (the
// syntax methods, the background rules). The program installs it with its feedback, to which the store reports
// the faults of its file; the store is made and read on first use.
//
// Store: a KxData with a constructor (bool load), Load and SetFeedback.
//
// UI thread only.

#include <memory>

class KxFeedback;

template <class Store>
class KxSharedMethodStore
{
public:
    /// From now on buffers take their methods from the shared store, which reports to the feedback.
    static void Install(KxFeedback& feedback)
    {
        s_pFeedback = &feedback;
        s_bInstalled = true;
    }
    static bool IsInstalled() { return s_bInstalled; }
    /// The program's store, made and read on first use.
    static Store& Get()
    {
        static const std::unique_ptr<Store> store = [] {
            auto made = std::make_unique<Store>(false);
            made->SetFeedback(s_pFeedback);
            made->Load();
            return made;
        }();
        return *store;
    }

private:
    inline static KxFeedback* s_pFeedback = nullptr;
    inline static bool s_bInstalled = false;
};

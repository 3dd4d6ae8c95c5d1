#pragma once
// KxProgramFeedback: the program's feedback for the computation objects that the application owns and
// keeps (its folders, its settings store, the report writer): every call goes to KxFeedback::Default()
// at the time it is made, so such an object asks through the program's dialogs on the application's
// thread and asks nobody on any other thread, exactly as the default feedback does. The user interface
// hands it over explicitly; computation code never takes it.

#include "utilities/KxFeedback.h"

class KxProgramFeedback : public KxFeedback
{
public:
    /// The one instance (it holds nothing).
    static KxProgramFeedback& Get();

    bool Progress(double percent) override { return Default().Progress(percent); }
    bool Progress(const QString& text) override { return Default().Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return Default().Ask(question); }
    void Note(const QString& module, const QString& text) override { Default().Note(module, text); }
    void EndProgress() override { Default().EndProgress(); }
    bool Decide(KxDecision& decision) override { return Default().Decide(decision); }
    using KxFeedback::Ask;
};

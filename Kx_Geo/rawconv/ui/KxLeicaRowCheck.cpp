#include "rawconv/ui/KxLeicaRowCheck.h"

#include "instruments/KxLeicaWords.h"

#include "utilities/KxFeedback.h"

namespace
{
/// Brings the row to the front before the check's message shows.
class LeicaRowFeedback : public KxFeedback
{
public:
    explicit LeicaRowFeedback(const std::function<void()>& showRow) : m_showRow(showRow) {}
    bool Progress(double percent) override { return KxFeedback::Default().Progress(percent); }
    bool Progress(const QString& text) override { return KxFeedback::Default().Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override
    {
        m_showRow();
        return KxFeedback::Default().Ask(question);
    }
    void Note(const QString& module, const QString& text) override { KxFeedback::Default().Note(module, text); }
    using KxFeedback::Ask;

private:
    const std::function<void()>& m_showRow;
};
} // namespace

int KxLeicaRowCheck::Check(const QString& where, const QString& condition, bool gsi16,
                           const std::function<void()>& showRow)
{
    LeicaRowFeedback feedback(showRow);
    const int gsi = gsi16 ? 1 : 0;
    return ValidateLeicaPosition(where, gsi, feedback) && ValidateLeicaCondition(condition, gsi, feedback) ? 1 : 0;
}

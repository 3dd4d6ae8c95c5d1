#include "ptnames/KxSelEqualNames.h"

#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

namespace kxselequalnames
{
const char* const kNothingDone = "Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt.\n\nPrüfen Sie bitte Ihre "
                                 "Einstellungen usw. oder überlegen Sie, warum nichts ausgeführt werden konnte.";
}

KxSelEqualNames::KxSelEqualNames(KxCoorBase& project, KxFeedback& feedback) : m_project(project), m_feedback(feedback)
{}

std::int64_t KxSelEqualNames::Select(std::int64_t index)
{
    if (m_project.IsSelPoint(index)) return 0;
    return m_project.SetPointSel(index, 1) ? 1 : 0;
}

std::int64_t KxSelEqualNames::Done(std::int64_t count)
{
    if (count == 0)
        m_feedback.Ask(QStringLiteral("NameDlg"), 0, 1050, 0, QString::fromUtf8(kxselequalnames::kNothingDone));
    return count;
}

std::int64_t KxSelEqualNames::SelectMultipleNames()
{
    KxPointArray* store = m_project.GetPointArray();
    std::int64_t count = 0;
    if (store && store->GetCount() > 0) {
        constexpr int length = KxPointArray::kNameLength;
        char16_t name[length + 1] = {};
        char16_t previous[length + 1] = {};
        std::int64_t before = -1;
        for (std::int64_t k = 0; k < store->GetCount(); ++k) {
            const std::int64_t i = store->GetRealIndex(static_cast<std::uint64_t>(k), 0);
            store->GetName(i, name);
            if (before >= 0 && KxPointArray::CompareName(name, previous, length) == 0) {
                count += Select(before);
                count += Select(i);
            }
            std::copy(name, name + length, previous);
            before = i;
        }
    }
    return Done(count);
}

std::int64_t KxSelEqualNames::SelectNamesIn(KxCoorBase& other)
{
    KxPointArray* store = m_project.GetPointArray();
    KxPointArray* others = other.GetPointArray();
    std::int64_t count = 0;
    if (store && others) {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        for (std::int64_t i = 0; i < store->GetCount(); ++i) {
            store->GetName(i, name);
            if (others->GetIndex(name) >= 0) count += Select(i);
        }
    }
    return Done(count);
}

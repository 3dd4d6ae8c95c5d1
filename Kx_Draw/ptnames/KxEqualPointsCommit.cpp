// KxEqualPoints: writing the working store into the project. Every project point becomes what it has become in the
// working store or is deleted, polylines through merged points run through the surviving point, all in one undo
// group; the points that remain of the list become the selection.

#include "ptnames/KxEqualPoints.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "framework/KxUndoMemory.h"
#include "ptnames/KxEqualPointTexts.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxequalcommit
{
/// The core setting of unique point names.
constexpr unsigned kUniqueSetting = 50;
/// The user slot that carries the selection after the commit.
constexpr int kKeepSlot = 2;

/// Closes the undo group and restores the edit lock however the commit ends; a commit that fails part-way is
/// undone, so that the project is as it was before.
class CommitScope
{
public:
    explicit CommitScope(KxCoorBase& project) : m_project(project), m_lock(project.LockEdit(0))
    {
        KxUndoMemory* memory = m_project.GetUndoMemory();
        m_position = memory ? memory->GetPos() : 0;
        m_project.StartUndoGroup(0, 0);
        KxCoreServices& services = m_project.Services();
        m_unique = services.GetSetting(kUniqueSetting) != 0;
        if (m_unique)
            services.SetSetting(0, kUniqueSetting);
    }
    ~CommitScope()
    {
        m_project.CloseUndoGroup();
        KxUndoMemory* memory = m_project.GetUndoMemory();
        if (m_failed && memory && memory->GetPos() != m_position)
            m_project.Undo();
        if (m_failed && m_unique)
            m_project.Services().SetSetting(1, kUniqueSetting);
        m_project.LockEdit(m_lock);
    }
    CommitScope(const CommitScope&) = delete;
    CommitScope& operator=(const CommitScope&) = delete;

    /// The commit ends early: what it wrote is taken back.
    int Fail()
    {
        m_failed = true;
        return 0;
    }
    /// Unique names again when they were demanded and are unique now (or the user let them be purged).
    void RestoreUnique(KxFeedback& feedback)
    {
        if (m_unique && m_project.NeedUniquePointNames(feedback))
            m_project.Services().SetSetting(1, kUniqueSetting);
    }

private:
    KxCoorBase& m_project;
    int m_lock;
    std::int64_t m_position = 0;
    bool m_unique = false;
    bool m_failed = false;
};
} // namespace kxequalcommit

bool KxEqualPoints::ReconnectLines(const std::vector<std::int64_t>& last, KxFeedback& feedback)
{
    std::vector<std::vector<std::int64_t>> groups;
    std::vector<bool> taken(static_cast<std::size_t>(m_pWork->GetCount()), false);
    const std::int64_t n = m_pWork->GetCount();
    for (std::int64_t i = 0; i < n; ++i) {
        if (i % 10 == 0 && !feedback.Progress(50.0 * static_cast<double>(i) / static_cast<double>(n)))
            return false;
        const std::int64_t index = Slot(i, 0);
        if (index < 0 || taken[static_cast<std::size_t>(i)])
            continue;
        const std::int64_t result = last[static_cast<std::size_t>(index)];
        if (result < 0 || !IsChecked(result))
            continue;
        std::vector<std::int64_t> group{index};
        for (std::int64_t j = i + 1; j < n; ++j) {
            const std::int64_t other = Slot(j, 0);
            if (other < 0 || taken[static_cast<std::size_t>(j)] || last[static_cast<std::size_t>(other)] != result)
                continue;
            group.push_back(other);
            taken[static_cast<std::size_t>(j)] = true;
        }
        if (group.size() > 1)
            groups.push_back(std::move(group));
    }
    if (groups.empty())
        return true;
    const std::int64_t before = m_project.CountRedundantLines(nullptr, 1);
    if (!m_project.UpdateLines(groups, &feedback, 50.0, 50.0))
        return false;
    if (m_project.CountRedundantLines(nullptr, 1) > before)
        feedback.Ask(QStringLiteral("NameDlg"), m_mode == kNames ? kxequaltexts::kNameHelp : kxequaltexts::kPosHelp,
                     1050, 0, kxequaltexts::kRedundantLines);
    return true;
}

bool KxEqualPoints::WriteSuccessors(const std::vector<std::int64_t>& last, KxFeedback& feedback)
{
    KxPointArray* points = m_project.GetPointArray();
    const std::int64_t n = m_pWork->GetCount();
    std::vector<bool> written(static_cast<std::size_t>(n), false);
    for (std::int64_t i = 0; i < n; ++i) {
        if (i % 10 == 0 && !feedback.Progress(90.0 * static_cast<double>(i) / static_cast<double>(n)))
            return false;
        const std::int64_t index = Slot(i, 0);
        if (index < 0)
            continue;
        const std::int64_t result = last[static_cast<std::size_t>(index)];
        if (result < 0 || !IsChecked(result))
            continue;
        auto item = std::make_unique<tagPTITEM>();
        tagPTITEM own;
        m_pWork->GetPoint(result, item.get());
        points->GetPoint(index, &own);
        std::copy(std::begin(own.userSlots), std::end(own.userSlots), std::begin(item->userSlots));
        item->userSlots[kxequalcommit::kKeepSlot] = 1;
        if (!KxPointArray::IsEqual(&own, item.get(), 1, 0))
            m_project.ReplacePoint(index, std::move(item), -1, 1, nullptr, nullptr, nullptr, feedback);
        written[static_cast<std::size_t>(i)] = true;
        // The other project copies of the same result are deleted.
        SetChecked(result, false);
    }
    m_project.ClearPointSel();
    for (std::int64_t i = 0; i < n; ++i) {
        if (i % 100 == 0 && !feedback.Progress(90.0 + 10.0 * static_cast<double>(i) / static_cast<double>(n)))
            return false;
        const std::int64_t index = Slot(i, 0);
        if (index < 0 || written[static_cast<std::size_t>(i)])
            continue;
        const std::int64_t result = last[static_cast<std::size_t>(index)];
        if (result >= 0 && !IsChecked(result))
            m_project.SetPointSel(index, 1);
    }
    return true;
}

int KxEqualPoints::CommitToProject(KxFeedback& feedback)
{
    if (!m_pWork || !m_project.GetPointArray())
        return 0;
    kxequalcommit::CommitScope scope(m_project);
    const std::vector<std::int64_t> last = GetLastSuccessors();
    if (m_pWork->GetCount() == 0) {
        m_project.ClearPointSel();
    } else {
        if (m_project.GetLineCount() > 0 && !ReconnectLines(last, feedback))
            return scope.Fail();
        if (!WriteSuccessors(last, feedback))
            return scope.Fail();
    }
    // The user may refuse the deletion (the polylines it changes): then nothing of the commit stays.
    if (m_project.GetSelPointCount() > 0 && !m_project.DeleteSelPoints(0, feedback))
        return scope.Fail();
    m_project.SelectUserPoints(kxequalcommit::kKeepSlot);
    scope.RestoreUnique(feedback);
    return 1;
}

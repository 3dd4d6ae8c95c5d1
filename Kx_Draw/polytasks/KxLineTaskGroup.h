#pragma once
// KxLineTaskGroup: the undo group of one run of a line-set task. It lifts the project's edit lock and opens a
// group in the project's undo memory; Close ends the group and sets the lock as it was, so that one undo takes
// back the whole run. A run that stops or fails before Close (the user stopped it, an exception) is rolled back
// when the object goes: the group is closed and undone, and the project is as it was before the run.
//
//     KxLineTaskGroup group(project);
//     ... ReplaceLine (..., 1) ...
//     group.Close();
//
// UI thread only.

class KxCoorBase;

class KxLineTaskGroup
{
public:
    explicit KxLineTaskGroup(KxCoorBase& project);
    /// Rolls the run back unless it was closed.
    ~KxLineTaskGroup();
    KxLineTaskGroup(const KxLineTaskGroup&) = delete;
    KxLineTaskGroup& operator=(const KxLineTaskGroup&) = delete;

    /// Ends the group and sets the edit lock again.
    void Close();

private:
    KxCoorBase& m_project;
    int m_locked = 0;
    bool m_open = true;
};

#pragma once
// KxEditLockRelease: the project's edit lock released while it lives and put back as it was when it ends, so
// that a task's own changes go in and the lock comes back on every exit (also after a failure). UI thread only.

#include "api/KxProject.h"

class KxEditLockRelease
{
public:
    explicit KxEditLockRelease(KxProject& project) : m_project(project), m_previous(project.LockEdit(0)) {}
    ~KxEditLockRelease() { m_project.LockEdit(m_previous); }
    KxEditLockRelease(const KxEditLockRelease&) = delete;
    KxEditLockRelease& operator=(const KxEditLockRelease&) = delete;

private:
    KxProject& m_project;
    int m_previous;
};

/*
 * Merges the pipe names of several projects into one sorted list and looks up each project's pipe
 * under every name, so that a row number indexes m_names and each project's vector in m_pipes
 * alike. Build has to run before the lookups: on an empty or cleared table GetPipeName and GetPipe
 * throw whatever the arguments. GetFirstPipe goes through GetPipe, so both treat a pipe without
 * records as absent.
 */
#include "pipecomp/KxPipeTable.h"

#include "api/KxPipeFace.h"
#include "api/KxProject.h"
#include "deformation/KxEpochSet.h"

#include <cmath>
#include <stdexcept>

KxPipeTable::KxPipeTable() = default;

// Defined here because the header only forward-declares KxPipeFace, and unique_ptr needs the
// complete type to delete it.
KxPipeTable::~KxPipeTable() = default;

void KxPipeTable::Clear()
{
    m_names.clear();
    m_pipes.clear();
}

void KxPipeTable::Build(const std::vector<KxProject*>& projects)
{
    Clear();
    for (KxProject* project : projects)
        KxPipeFace::GetPipeNames(*project, &m_names);
    m_names.sort();
    m_names.removeDuplicates();
    for (KxProject* project : projects) {
        std::vector<std::unique_ptr<KxPipeFace>>& row = m_pipes.emplace_back();
        // A null result is stored too, which keeps the rows aligned: names {B, A} and {A} give
        // rows A and B in both projects.
        for (const QString& name : m_names)
            row.push_back(KxPipeFace::GetPipe(*project, name));
    }
}

QString KxPipeTable::GetPipeName(int row) const
{
    if (row < 0 || row >= GetPipeCount()) throw std::invalid_argument("KxPipeTable: no such pipe row");
    return m_names.at(row);
}

KxPipeFace* KxPipeTable::GetPipe(int project, int row) const
{
    if (project < 0 || project >= GetProjectCount() || row < 0 || row >= GetPipeCount())
        throw std::invalid_argument("KxPipeTable: no such pipe");
    KxPipeFace* pipe = m_pipes[static_cast<std::size_t>(project)][static_cast<std::size_t>(row)].get();
    return pipe && pipe->GetCount() > 0 ? pipe : nullptr;
}

KxPipeFace* KxPipeTable::GetFirstPipe(int row, const std::vector<int>& positions, int* position) const
{
    if (position) *position = -1;
    for (const int p : positions)
        if (KxPipeFace* pipe = GetPipe(p, row)) {
            if (position) *position = p;
            return pipe;
        }
    return nullptr;
}

std::vector<KxProject*> KxPipeTable::ProjectsWithPipes(const std::vector<KxProject*>& projects)
{
    std::vector<KxProject*> holding;
    for (KxProject* project : projects)
        if (KxPipeFace::GetPipeNames(*project, nullptr) > 0) holding.push_back(project);
    KxEpochSet::SortByTime(holding);
    return holding;
}

bool KxPipeTable::HasTimeOfDay(const std::vector<KxProject*>& projects)
{
    for (const KxProject* project : projects) {
        const double t = project->GetTime();
        if (t - std::floor(t) > 1e-6) return true;
    }
    return false;
}

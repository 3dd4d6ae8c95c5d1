#pragma once
// KxPipeTable: the pipes of the same name in several projects, as the pipe comparison holds them over its epochs and
// the single-pipe diagrams over the open projects that hold pipes: the sorted pipe names of all projects (each once;
// a name's position is its pipe row) and, per project in the order given, the pipe of each row read through
// KxPipeFace, or none. The table owns the pipes. A pipe without shift records counts as absent.
//
// UI thread only.

#include <QStringList>
#include <memory>
#include <vector>

class KxPipeFace;
class KxProject;

class KxPipeTable
{
public:
    KxPipeTable();
    ~KxPipeTable();
    KxPipeTable(const KxPipeTable&) = delete;
    KxPipeTable& operator=(const KxPipeTable&) = delete;

    /// The table over the projects (not owned), in their order; the old one is freed.
    void Build(const std::vector<KxProject*>& projects);
    void Clear();
    int GetPipeCount() const { return static_cast<int>(m_names.size()); }
    /// std::invalid_argument outside the pipe rows.
    QString GetPipeName(int row) const;
    int GetProjectCount() const { return static_cast<int>(m_pipes.size()); }
    /// The pipe of the row in the project at the position, null when it has none or one without records;
    /// std::invalid_argument outside the table.
    KxPipeFace* GetPipe(int project, int row) const;
    /// The pipe of the row in the first of the positions (in their order) whose project has it with records, and
    /// that position; null and -1 when none has.
    KxPipeFace* GetFirstPipe(int row, const std::vector<int>& positions, int* position) const;

    /// The projects that hold a pipe line, in time order (equal times in their order).
    static std::vector<KxProject*> ProjectsWithPipes(const std::vector<KxProject*>& projects);
    /// Whether a project's time has a time of day (a fraction of a day above 1e-6).
    static bool HasTimeOfDay(const std::vector<KxProject*>& projects);

private:
    QStringList m_names;
    std::vector<std::vector<std::unique_ptr<KxPipeFace>>> m_pipes;
};

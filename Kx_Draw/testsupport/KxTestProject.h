#pragma once
// KxTestProject: a project of the project database for the tests of the libraries above Kx_Draw, which reach it
// through its face (KxProject) only: an empty project with its undo memory, and the few acts of the project
// window that such tests play - making a point or a model line the active item, rounding a corner of a polyline
// by arcs, undoing the last group.
//
//     KxTestProject project;
//     project->AddPolyline(QStringLiteral("L1"), points, 3);
//     KxDtmAreaDialog dialog(&host, project.base(), dtm);

#include "api/KxCoorFacade.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxCoorBase;
class KxCoorFacade;
class KxFeedback;
class KxProject;

class KxTestProject
{
public:
    KxTestProject();
    ~KxTestProject();
    KxTestProject(const KxTestProject&) = delete;
    KxTestProject& operator=(const KxTestProject&) = delete;

    KxProject* get() const;
    KxProject* operator->() const { return get(); }
    /// The project as the task dialogs of the project window take it.
    KxCoorBase* base() const { return m_project.get(); }
    KxProject& operator*() const { return *get(); }

    /// Makes the item of the kind (0 a point, 2 a model line, as the project window's selection counts them) at
    /// the 0-based index the active one.
    void ActivateItem(unsigned kind, std::int64_t index);
    /// Rounds the corner of the polyline at the entry (its position among the polyline's entries) by two arcs on the
    /// circle through the vertex and its neighbours, as the line editing does without asking and without undo; 1
    /// when the polyline got its arcs.
    int SetLineArc(std::int64_t line, std::int64_t entry);
    /// Undoes the last undo group of the project, as the project window's undo command does.
    std::int64_t Undo();
    /// Redoes the last undone group, as the project window's redo command does.
    std::int64_t Redo();
    /// Saves the project with its data files under the project file's path, as "Speichern unter" does; 1 when saved.
    int SaveAs(const QString& path, KxFeedback& feedback);
    /// Opens the project file of the path with its data files; 1 when opened.
    int Open(const QString& path, KxFeedback& feedback);
    /// Gives up the project file's lock, as closing the project does.
    void Release(KxFeedback& feedback);
    /// Takes the count of the points written into the project's store directly (as the view does when it is
    /// unlocked).
    void CountStorePoints();
    /// Gives the project a display name of its own, as the project's properties do.
    void SetAlias(const QString& alias);
    /// Gives the project the observer and the air and concrete temperatures of its survey, as the project's
    /// properties do.
    void SetSurvey(const QString& observer, double airTemperature, double concreteTemperature);
    /// Gives the project its part of the kind (a test double of a terrain model, say), as the library that builds
    /// the part does.
    void SetFacade(KxCoorFacadeKind kind, std::unique_ptr<KxCoorFacade> facade);
    /// Where the project's undo memory asks its questions (the project window hands it the program's feedback).
    void SetUndoFeedback(KxFeedback* feedback);

    /// The projects the program lists as open (KxProject::GetOpenProjects), in this order; none: the program's own
    /// list again. The projects must outlive the list.
    static void SetOpenProjects(const std::vector<const KxTestProject*>& projects);

private:
    std::unique_ptr<KxCoorBase> m_project;
};

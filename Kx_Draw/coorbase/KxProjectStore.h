#pragma once
// KxProjectStore: the state of one project database, and nothing but the state: the view state (its base), document
// and names, properties and flags, the clip rectangles of the output pass, the presentation table, the points and
// their automatic names, the lines, the activation, selection and locks, the computing parts, the reference system,
// the back scenes and the undo memory. KxCoorBase holds it as its first base after its face, so that it is made
// before the parts of the database that are handed its members and goes after them; each part is handed only the
// members it works on.

#include "api/KxCoorFacade.h"
#include "coorbase/KxProjectViewState.h"
#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorDocLink;
class KxCoorLine;
class KxCoorUndo;
class KxCoreServices;
class KxDatum;
class KxDrawSheet;
class KxObjectTypePro;
class KxPointArray;
class KxReports;

struct KxProjectStore : KxProjectViewState
{
    // ---- Document, names, properties and flags ---------------------------------------------------------------

    /// The owning document; null for a standalone database.
    KxCoorDocLink* m_pDoc = nullptr;
    int m_bTitleSet = 0;
    int m_bNamedSave = 0;
    int m_nPrecision = 0;
    int m_bNotify = 1;
    QString m_strParams;
    QString m_strAlias;
    double m_dTime = -1e20;
    QString m_strUsername;
    double m_dAirTemperature = 1e100;
    double m_dConcTemperature = 1e100;

    // ---- The clip rectangles of the output pass (DrawIt tests them too) ---------------------------------------

    int m_bClip = 0;
    KxRect m_rcClip;
    const KxRect* m_pClip2 = nullptr;

    // ---- Presentation table ---------------------------------------------------------------------------------

    /// The entries are owned (freed by the presentation table part).
    std::vector<KxObjectTypePro*> m_ObjTypes;
    /// 1 once the table was filled from the application's object types.
    int m_bObjTypesLoaded = 0;

    // ---- Points ---------------------------------------------------------------------------------------------

    std::unique_ptr<KxPointArray> m_pPtArray;
    /// The visible point count; 0 while the view is locked.
    std::int64_t m_nPointCount = 0;
    /// The automatic names of new points: the user accepted a point outside the coordinate range (later points are
    /// accepted too), the counter, and whether it ran past the longest number a name holds.
    int m_bAcceptRange = 0;
    std::int64_t m_nAutoName = 0;
    int m_bAutoNameWrapped = 0;

    // ---- Lines: the table's entries and the polyline under construction are owned -----------------------------

    std::vector<KxCoorLine*> m_Lines;
    KxCoorLine* m_pLine = nullptr;
    /// The largest line name handed out.
    QString m_strMaxLineName;

    // ---- Activation, selection and locks --------------------------------------------------------------------

    /// The active item (-1 none) and its kind (KxCoorSelection::ActiveKind).
    std::int64_t m_nActive = -1;
    int m_nActiveKind = -1;
    /// The points whose selection flag (user slot 1) is set.
    std::int64_t m_nSelPoints = 0;
    int m_bEditLocked = 0;
    /// Watching the changes of a task, and the refresh code noted.
    int m_bWatch = 0;
    unsigned m_nWatched = 0;
    int m_bViewLocked = 0;

    // ---- Computing parts, in the order DeleteContents frees them ----------------------------------------------

    std::array<std::unique_ptr<KxCoorFacade>, KxCoorFacade::kKindCount> m_facades;
    std::unique_ptr<KxDatum> m_pDatum;
    /// The back scenes in world coordinates.
    std::vector<std::unique_ptr<KxDrawSheet>> m_BackScenes;
    int m_bBackSceneModified = 0;
    int m_bFromProVI = 0;
    /// The terrain model's view settings as the project file read them, handed to the model when it is made.
    QStringList m_DtmViewLines;
    KxCoreServices* m_pApp = nullptr;
    KxReports* m_pReports = nullptr;

    // ---- Undo -----------------------------------------------------------------------------------------------

    /// The project undo memory, made when first needed.
    std::unique_ptr<KxCoorUndo> m_pUndo;
};

#pragma once
// KxCoorClipboard: the project clipboard of the project database: point text (per point name, east, north,
// height, code and attributes, TAB-separated) and pointer text ("ORTELA-DB=" with the handles of
// KxClipboardHandles) copied and pasted under undo, the drawing elements of a sheet taken in as plan points and
// polylines, and duplicating the active item. Coordinates in metres.
// Point text: per point name, east, north, height, code, attributes, TAB-separated, ended by "\r\n". Pointer text:
// "ORTELA-DB=<database>" and ",<kind>=<item>" per item, with handles of KxClipboardHandles.
// It works on the store's polyline under construction and reads its polylines and services; it uses
// the point access, selection, presentation table, line table, display, undo, point edit and point file parts, and
// what it needs of the rest of the database (the point store, the view lock, point names and look-ups, the
// active item, the alignments, the task face's coordinate change, the view of another open project) it is handed.

#include "coorbase/KxCoorPartsFwd.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class KxAxes;
class KxCoorBase;
class KxCoorLine;
class KxCoreServices;
class KxFeedback;
class KxPoint3D;
class KxPointArray;
struct tag_OBJINFO;

namespace kxcoorplanpaste
{
struct Element;
struct Mappings;
} // namespace kxcoorplanpaste

class KxAxis;

class KxCoorClipboard
{
public:
    /// The members of the project's store the clipboard works on and reads.
    struct State
    {
        /// The polyline under construction (owned by the store).
        KxCoorLine*& line;
        const std::vector<KxCoorLine*>& lines;
        KxCoreServices* const& app;
    };
    /// The parts of the database the clipboard uses.
    struct Parts
    {
        KxCoorPointAccess& access;
        KxCoorSelection& selection;
        KxCoorObjTypes& objTypes;
        KxCoorLineTable& lines;
        KxCoorDisplay& display;
        KxCoorProjectUndo& undo;
        KxCoorPointEdits& edits;
        const KxCoorPointFiles& pointFiles;
        KxCoorSubModels& subModels;
    };
    /// What a paste reads of the open project it takes items from.
    struct Source
    {
        /// Its alignments, or null.
        std::function<KxAxes*()> axes;
        /// The index of the polyline in its line table; -1 when it is not there.
        std::function<std::int64_t(const KxCoorLine*)> lineIndex;
        /// Its point of the index (KxCoorBase::GetPoint).
        std::function<std::uint32_t(std::int64_t, char16_t*, double*, double*, double*, tag_OBJINFO*)> point;
        /// The folder of its project file.
        QString folder;
    };
    /// What the clipboard asks of the rest of the database.
    struct Calls
    {
        /// The point store, made when there is none.
        std::function<KxPointArray*()> pointArray;
        std::function<void(int)> lockView;
        /// 1 when the project holds no points and none of its parts holds data.
        std::function<int()> isEmpty;
        /// The point's name (stored: as held, right-aligned; else trimmed).
        std::function<QString(std::int64_t, int)> pointName;
        /// The point of the name at the position under the validity flags; -1 when none.
        std::function<std::int64_t(const char16_t*, double, double, double, std::uint32_t)> pointIndexAt;
        /// The active item (-1 none) and its kind (KxCoorSelection::ActiveKind) into kind; and activating one.
        std::function<std::int64_t(unsigned*)> activeItem;
        std::function<void(unsigned, std::int64_t)> activateItem;
        /// KxProject::SetTaskPointCoordinates.
        std::function<int(std::int64_t, const KxPoint3D&, std::uint32_t, KxFeedback&)> setTaskPointCoordinates;
        /// What a paste reads of another open project.
        std::function<Source(KxCoorBase&)> source;
    };

    /// database: the project database itself, as the clipboard's handles name it.
    KxCoorClipboard(const void* database, State state, Parts parts, Calls calls);
    KxCoorClipboard(const KxCoorClipboard&) = delete;
    KxCoorClipboard& operator=(const KxCoorClipboard&) = delete;

    /// What Copy would put on the clipboard: 1 for an active polyline, 0 point text (kind 1 the active point, 2
    /// the selected points, otherwise either), -1 nothing (also for an active alignment, profile or 3D object,
    /// whose copies are not built here).
    int GetCopyType(int kind) const;
    /// Copies the active item as pointer text or, for GetCopyType 0, the points of the kind as point text.
    void Copy(int kind);
    /// The point text of the points of the kind (as GetCopyType), selected points in name order; empty when
    /// there is nothing to copy.
    QString GetPointsClipboardText(int kind) const;
    /// Puts the point text of the kind on the clipboard; 0 (clipboard untouched) when there is nothing to copy.
    int CopyPointsToClipboard(int kind);
    /// Puts the active item of the kind (1 polyline; the other kinds have no item here) as pointer text on the
    /// clipboard; 0 when there is none.
    int CopyPtrToClipboard(int kind);
    /// The pointer text of the items (pairs of kind and object) of this database, and the same put on the
    /// clipboard.
    QString GetPtrsClipboardText(const std::vector<std::pair<int, const void*>>& items) const;
    int CopyPtrsToClipboard(const std::vector<std::pair<int, const void*>>& items);
    /// 1 pointer text, 0 point text (first three fields at most 16, 14 and 14 characters), -1 anything else.
    static int GetClipboardFormatType(const QString& text);
    /// 1 when the clipboard holds pointer text, point text or drawing elements of a sheet.
    int CanPaste() const;
    /// Pastes the clipboard's text; the refresh hint (6 points changed, 4 other items, 0 nothing).
    unsigned Paste(KxFeedback& feedback);
    unsigned PasteText(const QString& text, KxFeedback& feedback);
    /// Adds the points of a point text (an empty project is filled directly, otherwise in one undo group);
    /// 1 when at least one point was added.
    int PastePointsFromClipboard(const QString& text, KxFeedback& feedback);
    /// Copies an item of another open project (kind 1: a polyline of its line table with its points); 1 when
    /// the item was copied.
    int PastePtrFromClipboard(KxCoorBase* source, const void* item, int kind, KxFeedback& feedback);
    /// Takes the drawing elements of a sheet's world block ("ORTELA-DE=") into the project as one undo group:
    /// symbols become points, polylines and areas polylines of new points (a point within ten tolerances of
    /// an existing one takes that one). Object types come from the elements' texts ("name|code|attributes"),
    /// else from the layer mappings of section "ClipboardPlanToProject", else the user chooses one for the
    /// layer. The refresh hint: 6 when anything was added, else 0.
    unsigned PastePlanData(const QByteArray& block, KxFeedback& feedback);
    /// The trimmed name of the active point or polyline that Duplicate proposes; empty without one.
    QString GetDuplicateName() const;
    /// Copies the active point or polyline under the new name in one undo group and activates the copy; the
    /// refresh hint (6 point, 4 polyline, 0 nothing: no active item, an empty name or the same name).
    unsigned Duplicate(const QString& newName, KxFeedback& feedback);

private:
    const void* m_database;
    State m_state;
    Parts m_parts;
    Calls m_calls;
    std::int64_t m_nPlanPointNumber = 0;
    std::int64_t m_nPlanPointFill = 1;

    /// One record of a point text: added directly (fast) or through AddNewPoint; false ends the paste.
    struct PointPasteState;
    bool AddPastedPoint(PointPasteState& state, KxFeedback& feedback);
    /// The active alignment of this project, null when none (or no alignments).
    const KxAxis* ActiveAxis() const;
    /// Pointer text: the items named after the source database's handle; the refresh hint.
    unsigned PastePointers(const QString& text, KxFeedback& feedback);
    /// Copies one source point into this project (links rewritten between the project folders); its index or -1.
    std::int64_t CopySourcePoint(const Source& source, std::int64_t index, int* mode, KxFeedback& feedback);
    int PasteLine(const Source& source, const KxCoorLine& line, KxFeedback& feedback);
    /// A pasted plan point (validity 3, 7 with a height), or the existing point within ten tolerances; an
    /// The symbols among the pasted elements as plan points; true when there was any.
    bool PastePlanSymbols(const std::vector<std::unique_ptr<kxcoorplanpaste::Element>>& elements,
                          kxcoorplanpaste::Mappings& mappings, KxFeedback& feedback);
    /// The polylines and areas among the pasted elements as plan polylines of new points; true when there was any.
    bool PastePlanPolylines(const std::vector<std::unique_ptr<kxcoorplanpaste::Element>>& elements,
                            kxcoorplanpaste::Mappings& mappings, KxFeedback& feedback);
    /// empty name is numbered with the suffix ".Plan". Its index or -1.
    std::int64_t AddPlanPoint(double x, double y, double z, const QString& name, const tag_OBJINFO* info,
                              KxFeedback& feedback);
    /// A pasted plan polyline of the points (radius and arc kind per vertex for the leg that follows); an
    /// empty name takes the paste's counter with the suffix ".Plan". 1 when added (or no polyline could be
    /// started), 0 when rejected.
    int AddPlanLine(const std::vector<std::int64_t>& points, const std::vector<double>& radii,
                    const std::vector<unsigned>& kinds, std::int64_t* counter, const tag_OBJINFO* info,
                    const QString& name);
};

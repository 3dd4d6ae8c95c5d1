#pragma once
// KxObjects3DFacade: the 3D objects of a project. It owns the objects in a list sorted by kind, then by name (names
// that read as numbers first, by value; others ignoring case), reads and writes the project's 3D objects file
// (".O": one "|"-separated record per object, "!" comment lines) and makes every change of the set through
// ReplaceObject3D, which records it in the project's undo memory as kind 29 and marks the part changed there.
//
// Indices outside 0 to count − 1 given to the operations that take one throw kx::InvalidArgument, unless an
// operation says otherwise. The core services give the decimals, tolerances and the settings COMMENT (27) and
// ENCODING (37); questions and messages go to the feedback handed in. UI thread only.

#include "api/KxGeoObject3D.h"
#include "api/KxObjects3D.h"

#include <QStringList>
#include <memory>
#include <vector>

class KxCoreServices;
class KxFile;
class KxTaskDialog;
struct KxTaskCall;
class KxProject;
class KxReports;
class KxUIntArray;

class KxObjects3DFacade : public KxObjects3D
{
public:
    /// The undo record kind of every change.
    static constexpr unsigned kUndoKind = 29;

    /// The objects of the project (null: a container without project, undo and name).
    KxObjects3DFacade(KxProject* project, KxCoreServices& services);
    ~KxObjects3DFacade() override;
    /// The maker the project installs for its 3D objects.
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);
    /// The maker of the container's task dialogs, which the user-interface library installs: the dialog of the
    /// call's function for the view, null with call.available false when it has none.
    using DialogFamily = KxTaskDialog* (*)(KxTaskCall& call, KxObjects3DFacade& objects);
    static void SetDialogFamily(DialogFamily family);

    // ---- The face -------------------------------------------------------------------------------------
    int GetModified() const override;
    void SetModified(int modified) override;
    int IsEmpty() const override { return m_objects.empty() ? 1 : 0; }
    std::int64_t GetCount() const override { return static_cast<std::int64_t>(m_objects.size()); }
    std::int64_t GetTypeCount(int type) const override;
    int GetType(std::int64_t index) const override;
    /// The object's tool tip (mode 0); empty for another mode or index.
    QString GetInfo(std::int64_t index, int mode) const override;
    int GetGripPoint(std::int64_t index, double point[3]) const override;
    /// Transforms one object (index ≥ 0) or all: mode 2 with scale, else without; the height shift in m.
    int Transform(std::int64_t index, const KxTransformation& transformation, int mode, double heightShift,
                  int undo) override;
    /// 2 with scale, 1 without, 0 no, −1 cancelled (24506 for null or a scaling transformation, else 24505).
    int AskTransformation(const KxTransformation* transformation, KxFeedback& feedback) override;
    /// 1, 0 or −1 (24507).
    int AskLevelShift(int heightMode, KxFeedback& feedback) override;
    int ReplayUndo(tagUNDORECORD& record, bool undo) override;
    /// The task dialog of the call through the installed dialog family; none without one.
    KxTaskDialog* RunTask(KxTaskCall& call) override;
    /// Draws every object (active −1) or only the active one highlighted: in the highlight colour, or dotted in
    /// the colour of the previous element when option (previous) is set. 1; nothing is selected without objects.
    int Draw(kxw::DC* dc, double pixelX, double x0, double pixelY, double y0, std::uint32_t colour,
             const KxRect* rect, double size, std::int64_t active, int option) override;
    /// The nearest object within the tolerance (m): from start on the first, else the nearest; −1 when none.
    std::int64_t GetNearestItem(double x, double y, double tolerance, std::int64_t start) const override;
    /// The objects of one kind that meet the plan rectangle, drawn onto the sheet; the progress rises by the share
    /// over the objects of the kind. 0 when the sheet refused an object or the user stopped.
    int DrawLines(const PlanDraw& plan) override { return DrawKind(KxObject3D::kLine, plan); }
    int DrawPlanes(const PlanDraw& plan) override { return DrawKind(KxObject3D::kPlane, plan); }
    int DrawCircles(const PlanDraw& plan) override { return DrawKind(KxObject3D::kCircle, plan); }
    int DrawCylinders(const PlanDraw& plan) override { return DrawKind(KxObject3D::kCylinder, plan); }
    int DrawSpheres(const PlanDraw& plan) override { return DrawKind(KxObject3D::kSphere, plan); }
    /// The tool tip of the nearest object, empty when none lies within the tolerance.
    QString GetTipText(double x, double y, double tolerance, int level) const override;
    int LoadFile(const QString& path, KxFeedback& feedback) override;
    int SaveFile(const QString& path, int openMode, KxFeedback& feedback) override;
    /// Asks 24502 after a change of the objects; "Ja" saves through the dialog.
    int SaveModified(KxFeedback& feedback) override;
    /// The file chosen through the feedback ("3D-Objekte laden"), after the project agreed to lose its undo
    /// history; the objects of the file added. 1 when loaded; a file without an object is said so.
    int Load(KxFeedback& feedback) override;
    /// The file chosen through the feedback ("3D-Objekte speichern"), overwritten or appended to; 1 when written.
    int Save(KxFeedback& feedback) override;

    // ---- The container --------------------------------------------------------------------------------
    /// The decimals and tolerances of the services' current precision level.
    KxO3DPrecision GetPrecision() const { return KxO3DPrecision::From(m_services); }
    /// The core services the container was made with (decimals, tolerances, layers).
    KxCoreServices& GetServices() const { return m_services; }
    const QString& GetFileName() const { return m_fileName; }
    const KxObject3D* GetObject3D(std::int64_t index) const;
    /// The index of the object, of the first object with exactly that name, or −1.
    std::int64_t GetObject3DIndex(const KxObject3D* object) const;
    std::int64_t GetObject3DIndex(const QString& name) const;
    /// The objects whose name matches the pattern ("*", "?" with useMask) or compares equal to it: their indices
    /// into indices (emptied first), their names appended to names; the number found.
    std::int64_t GetObject3DIndex(const QString& pattern, int useMask, int caseSensitive, int skipBlanks,
                                  std::vector<std::int64_t>& indices, QStringList& names) const;
    QString GetName(std::int64_t index) const override;
    /// The list of all objects: "O3D.ListObjects" with "$BASE" the project's name, then each kind's header and
    /// rows; 0 when a template cannot be loaded or written.
    int Report(KxReports& reports) const;
    /// The list of one kind (1 lines to 5 spheres): its title ("O3D.List<Kind>1", with withTitle), its header and
    /// its rows numbered from 1; nothing without objects of the kind.
    int ReportKind(int type, KxReports& reports, int withTitle) const;
    /// The plan extent of all objects; 0 without objects.
    int GetMinMaxBox(KxRect* box) const;
    std::unique_ptr<KxObject3D> CopyObject3D(std::int64_t index) const;
    /// A copy of the other container's object inserted sorted with undo; its index, −1 when it cannot be copied.
    std::int64_t AddObject3D(const KxObjects3DFacade& other, std::int64_t index);
    /// Inserts (index < 0; at position, or sorted when position < 0), replaces (index and object) or removes (index,
    /// no object), recorded for undo when undo is set; answers the object that left the list unless the record
    /// keeps it. A replacement by an equal object with undo changes nothing but the list's object.
    std::unique_ptr<KxObject3D> ReplaceObject3D(std::int64_t index, std::unique_ptr<KxObject3D> object,
                                                std::int64_t position, int undo);
    void RenameObject3D(std::int64_t index, const QString& name, int undo, KxFeedback& feedback);
    /// 0 for a negative index, else 1.
    int DeleteObject3D(std::int64_t index, int undo);
    int DeleteContents();
    /// Type, then name order, then 0 for equal objects and 1 otherwise.
    static int Compare(const KxObject3D& a, const KxObject3D& b, const KxO3DPrecision& precision);
    static int Compare(const QString& a, const QString& b);

private:
    void CheckIndex(std::int64_t index) const;
    /// Sorted insertion; the index it now stands at.
    std::int64_t Insert(std::unique_ptr<KxObject3D> object);
    /// The object of a record line, null when it does not make one.
    std::unique_ptr<KxObject3D> ReadRecord(const QString& line, KxFeedback* feedback) const;
    /// The three comment lines when the setting COMMENT is on.
    int WriteComment(KxFile& file) const;
    int DrawKind(int type, const PlanDraw& plan);
    /// The file name, or the project's proposal when it has none yet.
    QString Proposal();
    int TransformOne(std::int64_t index, const KxTransformation& transformation, int mode, int shift, int undo);

    KxProject* m_project;
    KxCoreServices& m_services;
    QString m_fileName;
    std::vector<std::unique_ptr<KxObject3D>> m_objects;
};

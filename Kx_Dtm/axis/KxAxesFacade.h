#pragma once
// KxAxesFacade: the alignments of one project as the project and the other libraries see them (the project's face
// KxAxes). It holds the alignments (KxAxis) in list order - the order of every lookup and iteration -, loads and
// saves them through the alignment formats (KxAxisFormats), names new ones, finds them by index, object, name and
// point, iterates over all their horizontal elements, draws them into the project view and gives their tool tips.
// Replacing, inserting and removing an alignment with undo records data kind 25 in the project's undo memory: the
// record holds the alignment that is not in the list, so undo and redo both swap it back; the modified state of the
// alignments is the undo memory's state of kind 25. The data of a record is a KxCoorUndoData that owns its
// alignment, so the project's memory releases it by deleting it without knowing alignments.
//
// Each alignment comes with its drawing state (KxAxisDrawInfo: view parameters and draw-info records), which goes
// with it into and out of the undo records.
//
// Families and where they live: the list, names and lookups: KxAxesFacade.cpp; loading and saving:
// KxAxesFacadeFiles.cpp, the native alignment file of code 2000 (read and written here without installed formats
// and with the program's, KxAxisFileFormats): KxAxesFacadeStandard.cpp; the undo records: KxAxesFacadeUndo.cpp; the
// alignments of the line constructions (KxLineAxis) and the model's station and mask texts:
// KxAxesFacadeLineAxis.cpp; drawing and tool tips: KxAxesFacadeDraw.cpp (over KxAxisDraw); the task functions:
// KxAxesFacadeTasks.cpp; following a transformation or a change of the reference system of the project:
// KxAxesFacadeTransform.cpp. Indexes are 0-based list positions. UI thread only.
//
// The names of the list are counted as the list changes (every insertion, removal, replacement and undo replay
// goes through the collection), so that the check for names used twice after each new alignment costs no pass over
// the list. An alignment of the list is renamed by replacing it (RenameAxis, ReplaceAxes); a name set on an alignment
// in the list without the collection is counted again only by RecountNames.

#include "api/KxAxes.h"
#include "axis/KxAxisDrawInfo.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxAxisFormats;
class KxCoreServices;
struct KxAxisSaveChoice;
struct KxAxisLoadAddition;
class KxHzElement;
class KxProfiles;
class KxProject;
class KxRect;
class KxUndoMemory;

/// One alignment of the list with its drawing state.
struct KxAxesEntry
{
    std::unique_ptr<KxAxis> axis;
    KxAxisDrawInfo draw;
};

class KxAxesFacade : public KxAxes
{
public:
    /// The record kind of every alignment undo record.
    static constexpr int kUndoKind = 25;
    /// The module tag of the collection's messages.
    static const QString& Module();

    /// The collection of the project (null: a collection of its own, without undo).
    explicit KxAxesFacade(KxProject* project);
    ~KxAxesFacade() override;

    /// The maker the library installs (KxProject::SetFacadeMaker).
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);
    /// The formats the program installs (not owned; null: loading and saving are not available).
    static void SetFormats(KxAxisFormats* formats);
    static KxAxisFormats* GetFormats();

    KxProject* GetCoorBase() const override { return m_pProject; }
    /// The project's undo memory, or null.
    KxUndoMemory* GetUndo() const;
    /// The project's profiles, or null (none is made).
    KxProfiles* GetProfiles() const;
    /// Deletes every alignment; 1.
    int DeleteContents();

    // ---- The project's face ---------------------------------------------------------------------------
    int GetModified() const override;
    void SetModified(int modified);
    int IsEmpty() const override { return m_entries.empty() ? 1 : 0; }
    std::int64_t GetCount() const override { return static_cast<std::int64_t>(m_entries.size()); }
    QString GetName(std::int64_t index) const override;
    int HasGradient(std::int64_t index = -1) const override;
    QString GetInfo(std::int64_t index, int kind) const override;
    std::int64_t GetNearestItem(double x, double y, double tolerance, std::int64_t start) const override
    {
        return GetNearestAxis(x, y, tolerance, start);
    }
    int GetStartPosition(std::int64_t index, double position[2]) const override;
    int DeleteAxis(std::int64_t index, int undo, int mode) override;
    /// The task functions: the gradient task without a longitudinal profile of the current alignment tells the user
    /// (18416) and starts nothing; every other function is not available in this library.
    KxTaskDialog* RunTask(KxTaskCall& call) override;
    /// The task dialogs of the alignments by function name ("RunEditDialog", ...), from the user interface; null:
    /// none (those functions are not available then). A family answers null with call.available false for a name
    /// it does not know.
    using DialogFamily = KxTaskDialog* (*)(KxTaskCall& call, KxAxesFacade& axes);
    static void SetDialogFamily(DialogFamily family);
    /// The installed family (null: none).
    static DialogFamily GetDialogFamily();
    /// The modal gradient editor of the user interface on an alignment of the collection; true when it ended with
    /// OK. Without one installed no gradient is edited here.
    using GradientEditor = bool (*)(KxAxesFacade& axes, KxAxis& axis);
    static void SetGradientEditor(GradientEditor editor);
    int EditGradient(std::int64_t index) override;
    int ReplayUndo(tagUNDORECORD& record, bool undo) override;
    int Load(KxFeedback& feedback) override;
    int Save(KxFeedback& feedback) override;
    int Draw(kxw::DC* dc, double pixelX, double x0, double pixelY, double y0, std::uint32_t colour, int mode,
             const KxRect* rect, double size, std::int64_t active, double factor, int option, int labels,
             double labelHeight) override;
    /// The tool tip of (x, y): name, station (with `decimals` decimals), element text and elevation; empty when no
    /// shown alignment is within reach.
    QString GetTipText(double x, double y, double reach, int decimals) const override;

    // ---- The line constructions' alignments and the model's texts (KxAxesFacadeLineAxis.cpp) ---------------
    /// KxAxis::CreateFromLine (no kink or rounding radius) of the polyline under the name, wrapped.
    std::unique_ptr<KxLineAxis> CreateLineAxis(std::int64_t line, int withGradient, const QString& name) const override;
    /// The alignment of the index wrapped (not copied).
    std::unique_ptr<KxLineAxis> GetLineAxis(std::int64_t index) const override;
    /// An alignment of any collection as a line axis, valid while the alignment lives.
    static std::unique_ptr<KxLineAxis> LineAxisOf(const KxAxis& axis);
    /// KxAxisTexts::FormatStation, ReadStation, GetPointMaskType and ConvertPointMask.
    QString FormatStation(double station, int decimals, int strip) const override;
    QString FormatRadius(double value, int decimals, int isRadius, int prefix) const override;
    QString FormatClotho(double parameter, int decimals, int prefix) const override;
    /// The alignment of the index with its drawing state for the plans (KxAxesFacadePlan.cpp).
    std::unique_ptr<KxPlanAxis> GetPlanAxis(std::int64_t index) override;
    /// Through the stations editor of the user interface; 0 without one installed.
    int EditStations(KxCoorBase* project, std::int64_t index, std::vector<double>& stations,
                     kxw::Wnd* parent) override;
    /// The modal stations dialog of the user interface: 1 after OK with the edited stations.
    using StationsEditor = int (*)(KxCoorBase* project, KxAxis& axis, std::vector<double>& stations,
                                   kxw::Wnd* parent);
    static void SetStationsEditor(StationsEditor editor);
    /// The installed station dialog over an alignment of any collection; 0 without one.
    static int EditStationsOf(KxCoorBase* project, KxAxis& axis, std::vector<double>& stations, kxw::Wnd* parent);
    QString FormatStationsInfo(const std::vector<double>& stations) const override;
    double ReadStation(const QString& text) const override;
    int GetPointMaskType(const QString& mask) const override;
    QString ConvertPointMask(const QString& mask, const QString& name, double station, long long number,
                             int increment) const override;

    // ---- Following a transformation or a change of the reference system (KxAxesFacadeTransform.cpp) ------
    /// Asks whether the alignments go with the transformation (null: a change of the reference system): the
    /// question 18401 (with scale 1) when there is none or it changes the scale, else 18400; 1 yes, 0 no, -1
    /// cancel.
    int AskTransformation(const KxTransformation* transformation, KxFeedback& feedback) override;
    /// Asks whether the height change reaches gradients and profiles (18433); 0 without asking when no alignment
    /// has a gradient and there are no profiles; 1 yes, 0 no, -1 cancel.
    int AskLevelShift(int heightMode, KxFeedback& feedback) override;
    /// Puts the image of the alignment under the transformation in its place (stations and shape kept, see
    /// KxAxisChanges::Transformed); 0 when it cannot be made, nothing changed then.
    int TransformAxis(std::int64_t index, const KxTransformation& transformation, int undo) override;
    /// Raises the gradient of the alignment by the shift (m, to the micrometre); 0 without gradient.
    int ShiftLevel(std::int64_t index, double shift, int undo) override;

    // ---- The list ---------------------------------------------------------------------------------------
    /// The alignment of the index; null outside 0 .. count - 1.
    KxAxis* GetAxis(std::int64_t index) const override;
    /// The index of the alignment, -1 when it is not in the list.
    std::int64_t GetAxis(const KxAxis* axis) const;
    /// The first alignment of exactly that name; null when none.
    KxAxis* GetAxis(const QString& name) const override;
    /// The entry of the index (its drawing state and selection); null outside the list.
    KxAxesEntry* GetEntry(std::int64_t index);
    const KxAxesEntry* GetEntry(std::int64_t index) const;
    /// The drawing state of the alignment of the index, with its main draw-info record made on first demand; null
    /// outside the list.
    KxAxisDrawInfo* GetDrawInfo(std::int64_t index);
    /// Appends the alignment (with undo when set); its index.
    std::int64_t AddAxis(std::unique_ptr<KxAxis> axis, int undo);
    /// Puts the alignment in place of the one at the index (with undo when set: the old one goes into the record,
    /// else it is deleted); 0 for an index outside the list or no alignment.
    int ReplaceAxis(std::int64_t index, std::unique_ptr<KxAxis> axis, int undo);

    // ---- Selection ------------------------------------------------------------------------------------
    void ClearSel();
    std::int64_t GetSelCount() const;
    void Select(std::int64_t index, int selected);
    int IsSelected(std::int64_t index) const;

    // ---- Lookups --------------------------------------------------------------------------------------
    /// The index of the first shown alignment within reach of (x, y) with the station and offset of the point on
    /// it; -1 when none.
    std::int64_t GetStation(double x, double y, double tolerance, double* station, double* offset) const;
    /// With start >= 0 the first shown alignment from that index on with a foot within reach, else the one of the
    /// smallest absolute offset (the earliest on a tie); -1 when none.
    std::int64_t GetNearestAxis(double x, double y, double tolerance, std::int64_t start) const;
    /// The next horizontal element of all alignments (with clip only those whose extent the rectangle overlaps);
    /// null at the end, until ResetNextElement.
    const KxHzElement* GetNextAxisElement(const KxRect* rect, int clip);
    void ResetNextElement();
    /// The union of the alignments' extents; 1 with at least one alignment, else 0 and an empty rectangle.
    int GetMinMaxBox(KxRect& rect) const;

    // ---- Names ----------------------------------------------------------------------------------------
    /// The number of pairs of alignments of equal names (only among the selected ones when set).
    std::int64_t GetMultipleNames(int selectedOnly) const;
    /// Whether a name occurs more than once; with report the user is told which (message 18409): every alignment
    /// whose name a later one has, in list order. Without a name used twice no pass over the list is made.
    bool CheckNames(int report, KxFeedback& feedback) const;
    /// Counts the names of the list anew (after names were set on alignments of the list without the collection).
    void RecountNames();
    QString GetAxisMaxName() const;
    /// The name proposed for a new alignment (Achse 01 in an empty project).
    QString GetNextAxisName() const;
    /// Counts the name up in place (at most 16 characters, blanks kept as blanks).
    static void GetNextAxisName(QString& name);
    /// The names of the active alignment, of the others and of the parts of `names` that are none of them, each
    /// followed by character 127.
    QString CompleteNames(const QString& names) const;

    // ---- Files ----------------------------------------------------------------------------------------
    /// Reads the alignments of the file in the format and appends them, reports duplicate names and marks the
    /// collection modified; 1 on success, 0 with nothing added. The installed formats read every format; the
    /// native file (2000) is read here without them and with the program's (KxAxisFileFormats), and the other
    /// formats fail without formats.
    int LoadFile(const QString& path, int format, const int* options, KxFeedback& feedback) override;
    /// Writes all (or the selected) alignments in the format; 1 on success, also without alignments (nothing is
    /// touched then). The installed formats write every format; the native file (2000) is written here without
    /// them and with the program's, and the other formats fail without formats. The selection is cleared.
    int SaveFile(const QString& path, int format, int selectedOnly, KxFeedback& feedback) override;
    const QString& GetFileName() const { return m_fileName; }
    /// The native file read in one pass, grouped by name (KxAxesFacadeStandard.cpp): one alignment per name in the
    /// order of first appearance; 0 when the file holds no name (after warning 18413), an alignment fails to load
    /// or the feedback stops the reading.
    int ReadStandard(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& read) const;
    /// The native file written through a temporary file: the comment header (setting 27), then the alignments to
    /// save, in the encoding of setting 37; the selection is cleared at the end. 1, or 0 on a write failure or stop.
    int WriteStandard(const QString& path, int selectedOnly, KxFeedback& feedback);

    // ---- Drawing --------------------------------------------------------------------------------------
    /// Draws all alignments (index -1) or the one of the index (see KxAxisDraw); 1 when done or nothing to draw,
    /// 0 when the feedback stopped it.
    int Draw(kxw::DC& dc, const double transform[4], std::uint32_t colour, double offset, const KxRect* clip,
             double markSize, std::int64_t index, double tolerance, int highlight, int labels, double textSize,
             KxFeedback& feedback);
    /// Of the alignments whose main record is chosen for a plan: counters[0] the drawn ones, counters[1] their
    /// parallels; the result their number of records.
    std::int64_t GetDrawInfoCount(std::int64_t counters[2]) override;

    // ---- Changes across the collection and the open projects (KxAxesFacadeChanges) ---------------------------
    /// The kinds of ReplaceAxes: negative this project only without questions; 0 offered to the other projects
    /// only; 1 an edited alignment, 2 a deletion, 3 a new name, 4 a reversal, 5 a join, 6 a division; 7 and more
    /// a new alignment of this project only, with the profile question.
    static constexpr int kChangeHere = -1;
    static constexpr int kChangeElsewhere = 0;
    static constexpr int kChangeEdit = 1;
    static constexpr int kChangeDelete = 2;
    static constexpr int kChangeRename = 3;
    static constexpr int kChangeReverse = 4;
    static constexpr int kChangeJoin = 5;
    static constexpr int kChangeDivide = 6;
    static constexpr int kChangeNew = 7;

    /// One station gap of a loaded alignment: the point (m) where the stationing jumps and its new station.
    struct StationGap
    {
        double x = 0.0;
        double y = 0.0;
        double station = 0.0;
    };

    /// Index < 0 inserts the alignment (appended, or at position when that is >= 0); else the alignment of the
    /// index is taken out and the new one (if any) takes its place, the profiles following a new name. With undo
    /// the change is recorded. A name clash sets *clash (never reset) or, without clash, is reported. The alignment
    /// taken out, or null: it belongs to the undo record when one was written, else to *taken (freed without).
    KxAxis* ReplaceAxis(std::int64_t index, std::unique_ptr<KxAxis> axis, std::int64_t position, int undo, bool* clash,
                        std::unique_ptr<KxAxis>* taken, KxFeedback& feedback);
    /// The change of the kind in this project and, on the user's answer, in every other open project holding
    /// exactly one alignment of the same name, each project in its own undo group, its profiles following; copies
    /// of the given alignments are stored, what is taken out goes to the undo records (or is freed). A project
    /// whose undo group is refused stays unchanged. 1 when this project was changed (kind 0: when the question
    /// was answered), 0 when nothing was changed here, -1 when the user cancelled (no project changed).
    int ReplaceAxes(int kind, std::int64_t index, const KxAxis* axis, std::int64_t position, int undo,
                    const KxAxis* reference, double shift, KxFeedback& feedback);
    /// The wrappers of ReplaceAxes: 1, or 0 when the alignment is not in the list or cannot be copied.
    int DeleteAxis(const KxAxis* axis, int everywhere, int undo, KxFeedback& feedback);
    int RenameAxis(const KxAxis* axis, const QString& name, int everywhere, int undo, KxFeedback& feedback);
    int ReverseAxis(const KxAxis* axis, int undo, KxFeedback& feedback);
    using KxAxes::ReverseAxis;
    /// Pastes an alignment of another open project (the item of kind 3 of the project clipboard's pointer text):
    /// when the item is one of the source's alignments, a copy with its gradient is appended with undo (a name that
    /// is already here is reported, 18409), the alignments are shown when they are hidden (item kind 12) and the
    /// copy becomes the active alignment. 1, or 0 when the source is this collection or the item is none of its
    /// alignments (the item is never used before it was found there).
    int PasteAxis(KxAxes& source, const void* item, KxFeedback& feedback) override;
    /// Replaces the alignment by a copy without gradient (this project only); 0 when it is not in the list or has
    /// no gradient.
    int DeleteAxisGradient(const KxAxis* axis, int undo, KxFeedback& feedback);
    using KxAxes::DeleteAxisGradient;
    /// Joins alignments whose ends meet (closer than the distance, m, their directions of travel agreeing within
    /// the angle, gon; through a reversal of the second where two starts or two ends meet) into the first one's
    /// name and gradient, with undo, until no pair is left; 1 when a pair was joined.
    int Concatenate(double distance, double angle, KxFeedback& feedback);
    /// Splits the alignment of the list at the station gaps (sorted by new station) into parts named by a counted
    /// suffix (name_01 .. name_12 for twelve gaps), appended without undo with their pavement books; the number of
    /// parts made.
    std::int64_t ConsiderStationGaps(KxAxis* axis, std::vector<StationGap> gaps, int withGradient,
                                     KxFeedback& feedback);
    /// Cuts the alignment at the gap point: the part after it (stationed from the new station), or null when the
    /// point cannot be placed (reported, 18424).
    std::unique_ptr<KxAxis> SplitAtStationGap(KxAxis& axis, const StationGap& gap, int withGradient,
                                              KxFeedback& feedback);
    /// Applies what the reader handed over beside the alignments just added: their pavement books from the
    /// superelevations, then their station gaps as station equations.
    void ApplyLoadAdditions(const std::vector<KxAxisLoadAddition>& additions, const std::vector<KxAxis*>& added,
                            KxFeedback& feedback);

private:
    /// One project's share of ReplaceAxes in its own undo group, with the edit lock released meanwhile: the
    /// profiles follow (follow set), kind 5 deletes the alignments equal to the reference, kind 6 appends a copy of
    /// it, and a copy of the alignment replaces the target (null: inserted at position; no alignment: the target
    /// is removed). False, with nothing changed, when the project refuses the undo group.
    bool ChangeProject(KxAxis* target, const KxAxis* axis, std::int64_t position, int undo, const KxAxis* reference,
                       int follow, int kind, double shift, bool* clash);
    /// Makes the alignment the project's active item; without one (or one not in the list) the activation is
    /// cleared.
    void Activate(const KxAxis* axis);

private:
    /// The program's services, asked at each use: the report writer, the layer table and the file settings that
    /// the facade's entries hand their steps.
    static KxCoreServices& Services();
    std::int64_t AlignmentWithFoot(double x, double y, double tolerance, std::int64_t first, bool footOnly,
                                   double result[2]) const;
    void RecordUndo(std::int64_t index, std::unique_ptr<KxAxesEntry> outside, bool before, bool after);
    int ChooseAxesToSave(KxAxisFormats& formats, const KxAxisSaveChoice& choice, KxFeedback& feedback);
    std::vector<const KxAxis*> AxesToSave(int selectedOnly) const;
    /// Tells the program's formats the collection's next free name and the extent of the project's points.
    void TellProjectContext(KxAxisFormats* formats) const;
    const KxAxis* ActiveAxis() const;
    /// The active alignment, or the only one.
    const KxAxis* CurrentAxis() const;
    /// Whether the gradient task of the current alignment can go on to its dialog (it has a longitudinal profile);
    /// false after telling the user that it needs one, or without a current alignment.
    bool NeedsLongProfile(KxFeedback& feedback) const;
    /// The alignment whose gradient the gradient command shows: the active one, without one the first alignment
    /// with a gradient; null when that alignment has no gradient.
    const KxAxis* GradientAxis() const;
    /// The gradient command: the gradient of GradientAxis as a new sheet, drawn at once (no task dialog).
    KxTaskDialog* ShowGradient() const;

    /// The name counts follow an entry that comes into the list (step 1) or leaves it (step -1).
    void CountName(const KxAxesEntry* entry, int step);

    KxProject* m_pProject = nullptr;
    QString m_fileName;
    std::vector<std::unique_ptr<KxAxesEntry>> m_entries;
    /// How many alignments of the list bear each name, and how many alignments bear a name an earlier one has.
    QHash<QString, std::int64_t> m_nameCounts;
    std::int64_t m_repeatedNames = 0;
    std::size_t m_nextAxis = 0;
    std::size_t m_nextElement = 0;
};

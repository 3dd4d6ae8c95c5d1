// KxCoorBase: construction and destruction, ownership of the project's parts, names and properties, precision
// check, modified state with the question before closing, and the view state.

#include "coorbase/KxCoorBase.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxClipboardHandles.h"
#include "coorbase/KxComparePtDecision.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorDocLink.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "coorbase/KxEqualListLink.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "files/KxPersistence.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxProfile.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <algorithm>

namespace
{
// Holds the state of one project and passes most of the work on it to member parts, which are
// wired in the constructor with the project's fields, with each other and with callbacks into the
// project. The constructor then connects the core services and reads stored settings, while the
// destructor saves the item colours before it frees the contents. Closing runs through
// SaveModified, which asks WasModified what has changed, puts the question and calls SaveDatabase.
// The name and view functions work through the document and accept that there may be none.
constexpr unsigned kCoorBaseSaveViewSetting = 44;

/// The database's operations that replay the records of its undo memory, each without undo.
KxCoorUndo::Replays CoorBaseUndoReplays(KxCoorBase& base)
{
    // Each callback holds the database by reference, so an undo memory built from them must not
    // outlive it. The datum and background scene entries pass on the undo flag they receive
    // instead of fixing it.
    return {[&base](std::int64_t index, std::unique_ptr<tagPTITEM> item, std::int64_t insertAt, KxFeedback& feedback) {
                return base.ReplacePoint(index, std::move(item), insertAt, 0, nullptr, nullptr, nullptr, feedback);
            },
            [&base](std::int64_t index, KxCoorLine* line, std::int64_t insertAt) {
                return base.ReplaceLine(index, line, insertAt, 0);
            },
            [&base](KxDatumChangeRecord& change, int undo) { base.ReplayDatumChange(change, undo); },
            [&base](int undo) { base.UndoBackScenes(undo); },
            [&base](KxCoorFacadeKind kind) { return base.GetFacade(kind); },
            [&base] { return base.GetPointArray(); },
            [&base](const KxTransformation& transformation, const std::int64_t* points, std::int64_t count,
                    int spatial) { base.ApplyTransformation(transformation, points, count, spatial); },
            [&base](std::uint64_t* block, std::int64_t n, std::int64_t d, int list, int apply) {
                base.SquareNames(block, n, d, list, apply);
            },
            [&base](tag_OBJINFO* block, std::int64_t n, int apply) { base.SetPointInfo(block, n, apply, 0); },
            [&base](tag_OBJINFO* block, std::int64_t n, int apply) { base.ReplaceObjInfo(block, n, apply, 0); },
            [&base](std::int64_t point, int n, QString& text) { base.ExchangeAttribute(point, n, text); },
            [&base] { base.ForgetGeoPositions(); },
            [&base] { base.UpdateTitleModified(); }};
}
} // namespace

// The parts are built in the order in which the class declares its members, not in the order
// written here. Their callbacks capture this and may reach parts that are constructed later, as
// those of m_datumChange reach m_bulkChanges, so no part may call one from its own constructor.
// The same holds for m_pApp, which is assigned only in the body below.
KxCoorBase::KxCoorBase()
    : m_output({m_bClip, m_rcClip, m_pClip2, m_ObjTypes, m_pPtArray, m_Lines, m_nActive, m_nActiveKind, m_nSelPoints,
                m_bViewLocked, m_pApp},
               [this] { return HasToDraw(); }),
      m_objTypes(m_ObjTypes, m_bObjTypesLoaded, m_pPtArray, m_Lines, m_pApp,
                 {[this](int lock) { LockView(lock); }, [this] { return GetGeo(0); }}),
      m_projectUndo(m_pUndo, m_pDoc,
                    {[this] { return std::make_unique<KxCoorUndo>(this, m_Lines, CoorBaseUndoReplays(*this)); },
                     [this] { ClearActivated(); }}),
      m_display(static_cast<KxProjectViewState&>(*this),
                {m_bViewLocked, m_nActive, m_nActiveKind, m_pPtArray, m_ObjTypes, m_pDatum, m_BackScenes, m_pApp},
                {[this] { return GetLineCount(); }, [this] { ClearActivated(); },
                 [this](KxCoorFacadeKind kind) { return GetFacade(kind); }, [this] { return GetGeo(0); }}),
      m_subModels(*this,
                  {m_facades, m_BackScenes, m_bBackSceneModified, m_pPtArray, m_nActive, m_nActiveKind, m_pDatum,
                   m_DtmViewLines, m_pApp},
                  {m_objTypes, m_display},
                  {[this] { ClearActivated(); },
                   [this](unsigned kind, std::int64_t index) { ActivateItem(kind, index); },
                   [this](int lock) { LockView(lock); }, [this](int full) { return GetName(full); },
                   [this](KxFeedback& feedback) { return NeedUniquePointNames(feedback); },
                   [this] { UpdateParameters(0); }, [this](KxFeedback& feedback) { return LoadScenes(feedback); }}),
      m_pointAccess({m_bAcceptRange, m_nAutoName, m_bAutoNameWrapped},
                    {m_pPtArray, m_Lines, m_ObjTypes, m_bClip, m_rcClip, m_pClip2, m_pApp}, {m_objTypes, m_projectUndo},
                    {[this](int lock) { return LockEdit(lock); }, [this] { return GetPointCount(); },
                     [this] { return GetLineCount(); }, [this](unsigned kind) { return GetShowOfItem(kind); }}),
      m_selection({m_nActive, m_nActiveKind, m_nSelPoints, m_bEditLocked, m_bWatch, m_nWatched, m_bViewLocked},
                  {m_pPtArray, m_Lines, m_nPointCount}, m_pointAccess,
                  {[this] { ClearActivated(); },
                   [this](std::int64_t index, int flag) { return SetPointSel(index, flag); },
                   [this](KxCoorFacadeKind kind) { return GetFacade(kind); },
                   [this](const KxCoorLine* line) { return GetLineIndex(line); }, [this] { return GetPointCount(); },
                   [this](unsigned kind) { return GetShowOfItem(kind); }, [this](long hint) { RefreshView(hint); }}),
      m_lineTable({m_Lines, m_pLine, m_strMaxLineName}, {m_ObjTypes, m_pPtArray, m_pReports, m_nActive, m_pApp},
                  {m_objTypes, m_projectUndo, m_selection},
                  {[this] { return GetPointArray(); }, [this](const KxCoorLine* line) { return GetLineIndex(line); },
                   [this] { return GetSelLineCount(); },
                   [this](unsigned kind, std::int64_t index) { ActivateItem(kind, index); },
                   [this] { ClearActivated(); },
                   [this](KxCoorLine* first, KxCoorLine* second) { return first->IsRedundantLine(second, this); }}),
      m_pointEdits({m_nSelPoints, m_bWatch, m_nWatched}, {m_pPtArray, m_pReports, m_pApp},
                   {m_pointAccess, m_lineTable, m_selection, m_objTypes, m_projectUndo, m_subModels},
                   {[this] { return GetPointArray(); },
                    [this](const char16_t* name, std::int64_t* range) { return GetPointIndex(name, range); },
                    [this](const char16_t* name, double x, double y, double z, std::uint32_t flags) {
                        return GetPointIndex(name, x, y, z, flags);
                    },
                    [this] { return GetLineCount(); }, [this](int lock) { LockView(lock); },
                    [this] { ClearActivated(); },
                    [this](std::int64_t index, int flag) { return SetPointSel(index, flag); },
                    [this](int full) { return GetName(full); }}),
      m_geoTasks(this, {m_nPointCount, m_pointAccess, m_projectUndo, m_subModels},
                 {[this](int direction) { UpdateParameters(direction); },
                  [this](KxGeo* geo, int slot, int renameAllowed) {
                      return std::make_unique<KxComparePtDecision>(*this, geo, slot, renameAllowed);
                  },
                  [this](KxEqualListLink& link, int positions, KxFeedback& feedback) {
                      return link.ListEqualPoints(*this, positions, feedback);
                  }}),
      m_datumChange(
          this, {m_pDatum, m_bBackSceneModified, m_pPtArray, m_Lines, m_BackScenes, m_pApp},
          {m_pointAccess, m_lineTable, m_selection, m_display, m_projectUndo, m_subModels},
          {[this] { return GetPointArray(); }, [this](int full) { return GetName(full); },
           [this](KxFeedback& feedback) { CareOfBigShift(0, feedback); },
           [this](KxFeedback& feedback) { m_bulkChanges.OfferToRemoveReducedNetwork(feedback); },
           [this](KxFeedback& feedback) { return m_bulkChanges.AskBackScenesQuestion(feedback); },
           [this](KxDrawSheet& sheet, const KxTransformation& transformation, KxGeo& geo, KxFeedback& feedback) {
               m_bulkChanges.TransformBackScene(sheet, transformation, geo, feedback);
           },
           [this](const KxTransformation& transformation) { return m_bulkChanges.IsFarShift(transformation); }}),
      m_bulkChanges(
          this, {m_bBackSceneModified, m_pPtArray, m_Lines, m_BackScenes, m_pDatum, m_pApp},
          {m_pointAccess, m_selection, m_objTypes, m_lineTable, m_display, m_projectUndo, m_datumChange, m_subModels},
          {[this] { return GetPointArray(); }, [this](long hint) { RefreshView(hint); },
           [this](KxFeedback& feedback) { return NeedUniquePointNames(feedback); },
           [this](std::int64_t index, char16_t* name) { GetPointName(index, name); },
           [this](int lock) { return LockEdit(lock); }}),
      m_pointFiles(
          {m_pPtArray, m_pDatum, m_pDoc, m_bNotify, m_nPointCount, m_pApp},
          {m_pointAccess, m_objTypes, m_selection, m_lineTable, m_display, m_projectUndo, m_datumChange, m_subModels},
          FileCalls()),
      m_lineFiles({m_pLine, m_bAcceptRange, m_pPtArray, m_Lines, m_pDatum, m_pApp, m_pReports, m_bNotify},
                  {m_pointAccess, m_objTypes, m_lineTable, m_pointFiles, m_display, m_projectUndo, m_datumChange},
                  FileCalls()),
      m_projectFile(
          this, {m_strParams,        m_strAlias,       m_dTime,          m_strUsername, m_dAirTemperature,
                 m_dConcTemperature, m_nPrecision,     m_bNamedSave,     m_pDatum,      m_bBackSceneModified,
                 m_AttrShow,         m_nAttrForm,      m_bAttrCloseGaps, m_bZoomSet,    m_dZoom,
                 m_ptScroll,         m_bFixedOverview, m_DtmViewLines,   m_pPtArray,    m_BackScenes,
                 m_bFromProVI,       m_bNotify,        m_pDoc,           m_pApp,        m_pReports},
          {m_subModels, m_objTypes, m_display, m_lineTable, m_lineFiles, m_projectUndo},
          {[this](int kind, const QString& path, KxFeedback& feedback) { return LoadDataKind(kind, path, feedback); },
           [this](int kind, const QString& path, KxFeedback& feedback) { return SaveDataKind(kind, path, feedback); },
           [this](int kind) { return HasDataOfKind(kind); },
           [this](KxFile* file, QString* text) { return SaveViewParameters(file, text); },
           [this](KxFile& file) { return LoadViewParameters(file); }, [this] { return GetViewParameters(); },
           [this](const QString& view) { SetViewParameters(view); }, [this](int full) { return GetName(full); },
           [this](const QString& alias) { SetNameAlias(alias); },
           [this](KxFeedback& feedback) { return ClearUndo(feedback); }, [this](int lock) { LockView(lock); },
           [this](KxFeedback& feedback) { return NeedUniquePointNames(feedback); },
           [this](int direction) { UpdateParameters(direction); },
           [this](QString& list, unsigned* bits) { return WasModified(list, bits); }}),
      m_clipboard(static_cast<const void*>(this), {m_pLine, m_Lines, m_pApp},
                  {m_pointAccess, m_selection, m_objTypes, m_lineTable, m_display, m_projectUndo, m_pointEdits,
                   m_pointFiles, m_subModels},
                  {[this] { return GetPointArray(); }, [this](int lock) { LockView(lock); },
                   [this] { return IsEmpty(); },
                   [this](std::int64_t index, int stored) { return GetPointName(index, stored); },
                   [this](const char16_t* name, double x, double y, double z, std::uint32_t flags) {
                       return GetPointIndex(name, x, y, z, flags);
                   },
                   [this](unsigned* kind) { return GetActiveItem(kind); },
                   [this](unsigned kind, std::int64_t index) { ActivateItem(kind, index); },
                   [this](std::int64_t index, const KxPoint3D& point, std::uint32_t validity, KxFeedback& feedback) {
                       return SetTaskPointCoordinates(index, point, validity, feedback);
                   },
                   &KxCoorBase::ClipboardSource})
{
    // This comes first because the reports, the settings and the stored keys below are all reached
    // through m_pApp.
    m_pApp = &KxCoreServices::Get();
    m_pReports = m_pApp->GetReports(1);
    m_pApp->GetStdType();
    // Without installed services, or without a persistence object, nothing is loaded and both
    // flags keep the values they were initialised with.
    if (KxServices::IsInstalled()) {
        if (KxPersistence* persist = m_pApp->ProgramServices().GetPersist()) {
            persist->LoadKey(2, kxcoorbase::kModule, QStringLiteral("EXACT"), &m_bExact);
            persist->LoadKey(2, kxcoorbase::kModule, QStringLiteral("TRANSPARENT"), &m_bTransparent);
        }
    }
    // One entry for each possible attribute, all switched on at the start. The clamp matters
    // because a negative setting such as -1 would turn into a huge size in the cast; with it the
    // list is simply empty.
    m_AttrShow.assign(static_cast<std::size_t>(std::max(0, m_pApp->GetSetting(KxCoreServices::kMaxAtt))), true);
    kxw::Trace(QStringLiteral("CoorBase.Constructor"));
}

KxCoorBase::~KxCoorBase()
{
    kxw::Trace(QStringLiteral("CoorBase.Destructor"));
    // The handle goes before anything is torn down, so a pointer text still on the clipboard can
    // no longer lead to this project.
    KxClipboardHandles::Unregister(this);
    // Must run before DeleteContents, which frees the object type table and the facades that the
    // display part works with.
    m_display.SaveItemColors();
    DeleteContents();
    // m_pLine is a raw owning pointer outside the line table, so DeleteContents does not free it.
    delete m_pLine;
    m_pLine = nullptr;
    m_pDatum.reset();
    m_pUndo.reset();
    m_BackScenes.clear();
    m_projectFile.CloseFile();
}

// The point files and the line files are both built with this set of callbacks, so a change here
// affects the two of them alike. The callbacks capture this and are valid only while the project
// lives.
KxCoorFileCalls KxCoorBase::FileCalls()
{
    return {[this] { return GetPointArray(); },
            [this](const QString& path, int force, int argument) { SetNameExt(path, force, argument); },
            [this](KxFeedback& feedback) { return ClearUndo(feedback); }, [this](int lock) { LockView(lock); },
            [this](QString* message) { return CheckPrecision(message); },
            [this](KxFeedback& feedback) { return NeedUniquePointNames(feedback); }};
}

// Gives the clipboard part its access to another project, the one that is copied from. The three
// callbacks hold that project by reference and read it when they are called, so it must stay open
// as long as the result is used; the path, in contrast, is taken once, here.
KxCoorClipboard::Source KxCoorBase::ClipboardSource(KxCoorBase& source)
{
    return {[&source] { return source.GetAxes(0); },
            [&source](const KxCoorLine* line) { return source.GetLineIndex(line); },
            [&source](std::int64_t index, char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info) {
                return source.GetPoint(index, name, x, y, z, info);
            },
            source.GetOwnPath()};
}

// Ownership of the datum passes to the datum part, and what comes back belongs to the caller.
std::unique_ptr<KxDatum> KxCoorBase::SetDatum(std::unique_ptr<KxDatum> datum)
{
    return m_datumChange.SetDatum(std::move(datum));
}

std::unique_ptr<KxDatum> KxCoorBase::TransDatum(std::unique_ptr<KxDatum> target, int undo)
{
    return m_datumChange.TransDatum(std::move(target), undo);
}

// Empties the project without destroying it: the datum, the background scenes and the undo object
// itself stay. The facades go first, so that one which still looks at points, lines or object
// types while it is destroyed finds them in place. The undo memory is only cleared and can take
// new records afterwards.
void KxCoorBase::DeleteContents()
{
    for (auto& facade : m_facades)
        facade.reset();
    ClearActivated();
    m_pPtArray.reset();
    m_lineTable.FreeLineTable();
    m_objTypes.FreeObjTypeTable();
    if (m_pUndo)
        m_pUndo->Clear(0);
}

// ---- Document, names and properties ---------------------------------------------------------------------

void KxCoorBase::SetName(const QString& name, int force, int argument)
{
    // Without force the first name wins: after SetName("A", 0), a call with "B" and no force
    // changes nothing, while a forced "C" replaces the title. A forced name does not set
    // m_bTitleSet, so an unforced one may still follow it as long as the document has no path.
    if (!force) {
        // A project opened from or saved to its file keeps the file's name.
        if (m_bTitleSet || (m_pDoc && !m_pDoc->GetPathName().isEmpty()))
            return;
        m_bTitleSet = 1;
    }
    if (m_pDoc)
        m_pDoc->SetTitle(name, argument);
}

void KxCoorBase::SetNameExt(const QString& path, int force, int argument)
{
    // The last dot starts an extension only when it stands behind the last separator of either
    // style. In "C:\v1.2\plan" the dot is at 5 and the separator at 7, so the path stays whole;
    // "plan.kx" has its dot at 4 and no separator (-1) and becomes "plan".
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    SetName(dot > separator ? path.left(dot) : path, force, argument);
}

QString KxCoorBase::GetName(int full) const
{
    if (!m_pDoc)
        return QString();
    // The full form is the document's path, or the title while the project has never been given a
    // file. The short form below takes the title and removes any folders in front of it.
    if (full) {
        const QString path = m_pDoc->GetPathName();
        return path.isEmpty() ? m_pDoc->GetTitle() : path;
    }
    return QFileInfo(m_pDoc->GetTitle()).fileName();
}

QString KxCoorBase::ProposeFileName(const QString& name) const
{
    if (!name.isEmpty())
        return name;
    // Stays empty when no services or folders are available, and the proposal is then the bare
    // name.
    QString folder;
    if (KxServices::IsInstalled()) {
        if (KxFolders* folders = m_pApp->ProgramServices().GetFolders())
            folder = folders->GetCurrentDir(0, 1);
    }
    const QString own = GetName(0);
    // Folder and name are joined with nothing in between, so this relies on the folder ending in a
    // separator. An unnamed project proposes "*".
    return folder + (own.isEmpty() ? QStringLiteral("*") : own);
}

QString KxCoorBase::GetNameAlias() const
{
    return m_strAlias.isEmpty() ? GetName(0) : m_strAlias;
}

void KxCoorBase::SetNameAlias(const QString& title)
{
    // A title equal to the project's own name is stored as an empty alias. GetNameAlias then falls
    // back to GetName, so the alias keeps following the name when that changes later.
    if (title != GetName(0))
        m_strAlias = title;
    else
        m_strAlias.clear();
}

int KxCoorBase::MakeLineProfile(std::int64_t line, std::unique_ptr<KxProfile>& profile, KxFeedback& feedback)
{
    // Cleared before the checks, so that the caller never keeps an old profile after a result of
    // 0. An index outside the table and an empty table slot both end here.
    profile.reset();
    if (line < 0 || line >= static_cast<std::int64_t>(m_Lines.size()) || !m_Lines[static_cast<size_t>(line)]) return 0;
    // Null when the project has no alignments or the facade is of another type; the line is then
    // asked for its profile with a null pointer.
    auto* axes = dynamic_cast<KxAxes*>(GetFacade(KxCoorFacadeKind::Axes));
    profile = m_Lines[static_cast<size_t>(line)]->MakeProfile(axes, feedback);
    return profile ? 1 : 0;
}

// ---- Computing parts --------------------------------------------------------------------------------------

KxCoorFacade* KxCoorBase::GetFacade(KxCoorFacadeKind kind) const
{
    // The facade stays owned by the project and is null when none is set. DeleteContents destroys
    // it, so callers should fetch the pointer again instead of keeping it.
    return m_facades[static_cast<std::size_t>(kind)].get();
}

void KxCoorBase::SetFacade(KxCoorFacadeKind kind, std::unique_ptr<KxCoorFacade> facade)
{
    m_subModels.SetFacade(kind, std::move(facade));
}

// ---- Precision and modified state -----------------------------------------------------------------------

void KxCoorBase::UpdateParameters(int direction)
{
    // A non-zero direction carries the project's precision into the application, and zero takes
    // the application's value into the project.
    if (direction)
        m_pApp->SetPrecision(m_nPrecision);
    else
        m_nPrecision = m_pApp->GetPrecision();
}

// Tells whether the coordinates fit the limits that apply to precision 1, answering 1 when they
// do. A project with m_bNamedSave set and any other precision pass untested. With precision 1 and
// the flag off, a right edge of 1200000 exceeds 999999 and gives 0 together with the message.
int KxCoorBase::CheckPrecision(int precision, QString* message)
{
    if (m_bNamedSave || precision != 1)
        return 1;
    bool fits = true;
    KxRect box;
    // A missing or empty extent counts as fitting, since there is nothing in it to measure.
    if (GetMinMaxBox(&box, 0, 0, 0) && !box.IsRectEmpty())
        fits = box.left >= -99999.0 && box.bottom >= -99999.0 && box.right <= 999999.0 && box.top <= 999999.0;
    double lowest = 0.0;
    double highest = 0.0;
    // Heights are examined only while the plan extent fits, and only when GetMinMaxHeight reports
    // a positive result; otherwise the zeros above are not judged.
    if (fits && GetMinMaxHeight(&lowest, &highest) > 0)
        fits = lowest >= -9999.0 && highest <= 99999.0;
    if (fits)
        return 1;
    // The caller may pass null when only the answer matters.
    if (message)
        *message = kxw::Format(kxcoorbase::Text(kxcoorbase::kPrecisionMessage), -99999.0, 999999.0, -99999.0,
                               999999.0, -9999.0, 99999.0);
    return 0;
}

// Collects the changed parts as text lines and, if asked, as bits, and answers 1 when there is at
// least one. The list is cleared on entry, but bits are only added, so the caller must set them to
// zero beforehand.
int KxCoorBase::WasModified(QString& list, unsigned* bits)
{
    list.clear();
    const auto note = [&](bool changed, int part) {
        if (!changed)
            return;
        // The part number selects both the text and the bit, so the numbers below must stay in
        // step with the string table. Changed points (0) and a changed network (2) give two lines
        // and the bits 1 | 4 = 5.
        list += QStringLiteral("- ") + kxcoorbase::Text(kxcoorbase::kModifiedFirst + part) + QLatin1Char('\n');
        if (bits)
            *bits |= 1u << part;
    };
    const auto facadeModified = [this](KxCoorFacadeKind kind) {
        const KxCoorFacade* facade = GetFacade(kind);
        // Only the value 1 counts as changed; a missing facade or any other answer does not.
        return facade && facade->GetModified() == 1;
    };
    int pointKindCount = 0;
    // The points are judged by the undo kinds that KxCoorUndo lists for them, not by a flag of
    // their own.
    const int* pointKinds = KxCoorUndo::PointKinds(&pointKindCount);
    note(GetModified(pointKinds, pointKindCount) == 1, 0);
    note(facadeModified(KxCoorFacadeKind::Dtm), 1);
    note(facadeModified(KxCoorFacadeKind::Net), 2);
    note(facadeModified(KxCoorFacadeKind::Geo), 3);
    note(facadeModified(KxCoorFacadeKind::Axes), 4);
    note(facadeModified(KxCoorFacadeKind::Profiles), 5);
    note(facadeModified(KxCoorFacadeKind::Objects3D), 6);
    note(m_bBackSceneModified != 0, 7);
    // The setting is tested first, so the view parameters are put together and compared only when
    // they are to be saved at all.
    note(m_pApp->GetSetting(kCoorBaseSaveViewSetting) == 1 && ProjectParametersChanged(), 8);
    return list.isEmpty() ? 0 : 1;
}

bool KxCoorBase::ProjectParametersChanged()
{
    QString now;
    // With a null file the parameters go into the string only, in the same form as m_strParams, so
    // a plain text comparison shows a change.
    SaveViewParameters(nullptr, &now);
    return now != m_strParams;
}

// Answers 1 when the caller may go on closing and 0 when it must stop. An unchanged project
// returns at once without a question.
int KxCoorBase::SaveModified(KxFeedback& feedback)
{
    QString list;
    if (!WasModified(list, nullptr))
        return 1;
    const QString path = m_pDoc ? m_pDoc->GetPathName() : QString();
    QString text = kxcoorbase::Text(kxcoorbase::kModifiedIntro) + list;
    if (!path.isEmpty())
        text += kxw::Format(kxcoorbase::Text(kxcoorbase::kSaveQuestionFile), KxFullName(path).GetName(45));
    else
        text += kxcoorbase::Text(kxcoorbase::kSaveQuestion);
    text += kxcoorbase::Text(kxcoorbase::kSaveButtons);
    const std::int64_t answer =
        feedback.Ask(KxQuestion{kxcoorbase::kModule, kxcoorbase::kSaveHelp, kxcoorbase::kSavePicture, 1, 0, text, {}});
    // The answer -2 goes on without saving. Every other answer except 1 stops the closing, so an
    // unexpected value does not discard changes.
    if (answer == -2)
        return 1;
    if (answer != 1)
        return 0;
    QString target;
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        // Only the last extension is replaced: "D:/jobs/site.v2.dat" is saved as
        // "D:/jobs/site.v2.KX". A project without a path asks for one instead, and a cancelled
        // path dialog or a missing document ends with 0.
        target = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".KX");
    } else if (!m_pDoc || !m_pDoc->AskSavePath(kxcoorbase::Text(kxcoorbase::kProjectFilter), GetName(0),
                                                  kxcoorbase::kSaveHelp, target)) {
        return 0;
    }
    // The result of saving is handed on as it is, so the caller's decision to close depends on it.
    return SaveDatabase(target, QString(), 1, m_bFromProVI, feedback);
}

// ---- View state -------------------------------------------------------------------------------------------

QString KxCoorBase::GetActiveText()
{
    if (m_nActive < 0)
        return QString();
    // The patterns stand in one string separated by bars, and the active kind picks its part. The
    // order of the parts therefore has to match the kinds 0 to 5.
    const QString pattern = StrPart(kxcoorbase::Text(kxcoorbase::kActivePatterns), m_nActiveKind, u'|');
    QString name;
    QString detail;
    switch (m_nActiveKind) {
    case 0:
        name = GetPointName(m_nActive, 1);
        detail = ActivePointDetail();
        break;
    case 1:
        // The active index can lie beyond the line table; the name then stays empty and only the
        // pattern is filled with nothing.
        if (m_nActive < GetLineCount()) {
            KxCoorLine* line = GetLine(m_nActive);
            name = line->GetName(1);
            // A line may have no object type, and its text then goes without the detail and the
            // slash.
            detail = line->GetCode()->pObjType ? line->GetCode()->pObjType->GetCode() : QString();
        }
        break;
    default:
        // Kinds 2 to 5 are described by their facade, entry 0 giving the name and entry 1 the
        // detail. Without a facade both stay empty.
        if (const KxCoorFacade* facade = ActiveFacade()) {
            name = facade->GetInfo(m_nActive, 0);
            detail = facade->GetInfo(m_nActive, 1);
        }
        break;
    }
    if (!detail.isEmpty())
        name += QStringLiteral(" / ") + detail;
    return kxw::Format(pattern, name.trimmed());
}

QString KxCoorBase::ActivePointDetail() const
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Sixteen characters and the terminating zero.
    char16_t name[17] = {};
    const std::uint32_t validity = GetPoint(m_nActive, name, &x, &y, &z, nullptr);
    // The validity bit decides, not the value, so a point without a height shows "-" and a true
    // height of 0 is still printed. The height gets one decimal fewer than the setting: 4 gives
    // three decimals.
    const QString height = (validity & KxPointArray::kHeight) ? FormatDouble(z, m_pApp->GetDecimals(1) - 1)
                                                               : QStringLiteral("-");
    return height + QStringLiteral(" / ") + (m_pPtArray ? GetPointCode(m_nActive) : QString());
}

// Maps the active kind to the facade that holds the item. Points (0) and lines (1) are kept by the
// project itself and give null, as does a kind whose facade is not set.
const KxCoorFacade* KxCoorBase::ActiveFacade() const
{
    switch (m_nActiveKind) {
    case 2:
        return GetFacade(KxCoorFacadeKind::Dtm);
    case 3:
        return GetFacade(KxCoorFacadeKind::Axes);
    case 4:
        return GetFacade(KxCoorFacadeKind::Profiles);
    case 5:
        return GetFacade(KxCoorFacadeKind::Objects3D);
    default:
        return nullptr;
    }
}

int KxCoorBase::SetNotify(int notify)
{
    // The old value is returned so that a caller can switch notifications off for a while and put
    // back what was there, which also keeps nested uses correct.
    const int previous = m_bNotify;
    m_bNotify = notify;
    return previous;
}

void KxCoorBase::RefreshView(long hint)
{
    // A project without a document has no views to update, so the hint is dropped.
    if (m_pDoc)
        m_pDoc->UpdateAllViews(hint);
}

int KxCoorBase::IsEmpty() const
{
    if (m_pPtArray && m_pPtArray->GetCount() > 0)
        return 0;
    for (const auto& facade : m_facades) {
        // The User facade is left out, so a project in which nothing but this one has content
        // still counts as empty. Beyond the facades only the points are examined; a datum or
        // background scenes do not count here.
        if (facade && facade.get() != GetFacade(KxCoorFacadeKind::User) && !facade->IsEmpty())
            return 0;
    }
    return 1;
}

// KxDXFWriter: the export run - its constructors and properties, Execute with its sections, the sheets' entities in
// the order of their layers' priorities, and the end that patches the handle seed and renames the finished file
// over the target.

#include "dxf/KxDXFWriter.h"

#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "dxf/KxDxfStream.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <dxflib/dl_dxf.h>

#include <QFile>
#include <cstdio>
#include <unordered_set>

namespace
{
// Text and picture of the message Begin shows when the file cannot be opened.
constexpr unsigned kDxfWriterRunAccessId = 5330;
constexpr unsigned kDxfWriterRunAccessPicture = 1085;
// Text reported for an area whose hatch could not be written.
constexpr unsigned kDxfWriterRunHatchId = 5333;
/// Sheet type of a plan frame, whose viewports show plan sheets.
constexpr unsigned kDxfWriterRunPlanFrame = 4;
/// Elements visited between two progress calls.
constexpr std::int64_t kDxfWriterRunProgressStep = 100;
/// The first running handle of files with handles.
constexpr unsigned long kDxfWriterRunFirstHandle = 0x40;
/// Fraction of a plan's width left free right of it before the next plan.
constexpr double kDxfWriterRunPlanGap = 0.05;
} // namespace

// Export of several sheets into one file: plans are laid side by side, and frames go to paper
// space with their viewports. The sheets are kept as pointers and have to live until Execute
// returns; null entries are skipped.
KxDXFWriter::KxDXFWriter(const QString& path, const std::vector<KxDrawBase*>& sheets, int formatCode,
                         int imageNamesWithoutFolder)
    : m_pDxf(std::make_unique<DL_Dxf>())
{
    InitRun(path, formatCode, kMultiSheet);
    m_sheets = sheets;
    m_imageNamesWithoutFolder = static_cast<unsigned>(imageNamesWithoutFolder);
}

// Export of a single sheet: of the list only the first sheet that is not null is written, without
// a shift.
KxDXFWriter::KxDXFWriter(const QString& path, int formatCode, const std::vector<KxDrawBase*>& sheets,
                         int symbolsAsBlocks)
    : m_pDxf(std::make_unique<DL_Dxf>())
{
    InitRun(path, formatCode, kSingleSheet);
    m_sheets = sheets;
    m_symbolsAsBlocks = static_cast<unsigned>(symbolsAsBlocks);
}

// Export of terrain faces with their border, exclusion and ridge lines, each a list linked by
// pNext. Any of the four may be null; the lists are read in Execute, not copied here.
KxDXFWriter::KxDXFWriter(const QString& path, const tagFACE3D* faces, const tagDRAWDESC* borders,
                         const tagDRAWDESC* exclusions, const tagDRAWDESC* ridges)
    : m_pDxf(std::make_unique<DL_Dxf>())
{
    InitRun(path, 0, kTerrainFaces);
    m_symbolsAsBlocks = 0;
    m_pFaces = faces;
    m_pBorders = borders;
    m_pExclusions = exclusions;
    m_pRidges = ridges;
}

// Common start of the three constructors. The run flag set here is what Execute asks for, and it
// also makes WriteAttDefs use the configured attributes instead of the fields of the entry.
void KxDXFWriter::InitRun(const QString& path, int formatCode, unsigned mode)
{
    m_bRun = 1;
    m_target = path;
    // The file is written beside the target, so that the rename at the end stays on its file system.
    m_path = path + QStringLiteral(".kxtmp");
    m_version = VersionOfFormat(formatCode);
    m_mode = mode;
    m_extents.SetRectEmpty();
}

// A layer mode other than 0 puts the sheet's whole layer table into the file, 0 only the used
// layers. The maps are copied, the layers they point to are not.
void KxDXFWriter::SetLayerProperties(int layerMode, const std::map<QString, KxLayer*>& usedLayers,
                                     const std::map<QString, KxLayer*>& maskedLayers)
{
    m_layerMode = layerMode;
    m_usedLayers = usedLayers;
    m_maskedLayers = maskedLayers;
}

// Both filters are kept as pointers and read during the run, so they have to outlive Execute. Null
// means no filtering, whereas an empty array lets nothing through.
void KxDXFWriter::SetSymbolProperties(KxIntArray* symbolFilter, KxStringArray* attributeCodeFilter)
{
    m_pSymbolFilter = symbolFilter;
    m_pCodeFilter = attributeCodeFilter;
}

// Visible layers only applies twice, in CollectLayers to the table and in WriteEntitiesSec to the
// elements, so that no element is left on a layer the table lacks.
void KxDXFWriter::SetCommonProperties(int visibleLayersOnly, int zeroHeights, int splitHeightLabels,
                                      double lineTypeFactor, unsigned paperUnit)
{
    m_visibleLayersOnly = visibleLayersOnly;
    m_zeroHeights = zeroHeights;
    m_splitHeightLabels = splitHeightLabels;
    m_lineTypeFactor = lineTypeFactor;
    m_paperUnit = paperUnit;
}

void KxDXFWriter::SetPolyProperties(int polylineMode, int symbolClearance)
{
    m_polylineMode = polylineMode;
    m_symbolClearance = symbolClearance;
}

// Flags and names share one index: 0 is the first field of the symbol's text, 1 to 3 the
// coordinates, 4 the code, 5 and 6 the object type's descriptions, and from 7 on the further
// values. Height and distance are divided by the sheet's scale when they are used.
void KxDXFWriter::SetAttrProperties(const std::vector<unsigned>& flags, const QStringList& names, int visible,
                                    double height, int style, int decimals, int fixedDistance, double distance,
                                    int rotation)
{
    m_attrFlags = flags;
    m_attrNames = names;
    m_attrVisible = visible;
    m_attrHeight = height;
    m_attrStyle = style;
    m_attrDecimals = decimals;
    m_fixedDistance = fixedDistance;
    m_attrDistance = distance;
    m_attrRotation = rotation;
}

void KxDXFWriter::Trace(const QString& text) const
{
    kxw::TraceLine(QStringLiteral("DxfWriter.") + text);
}

// Counts the error even when no report takes it. The number reaches the text only together with an
// argument; with an empty argument the text is written unformatted.
void KxDXFWriter::ReportError(unsigned textId, const QString& argument, int number)
{
    ++m_errorCount;
    if (!m_pReports) return;
    const QString text = kxw::StringTable::Load(textId);
    m_pReports->WriteError(2, QStringLiteral("DxfWrite"), argument.isEmpty() ? text : kxw::Format(text, argument, number));
}

// Runs the export and returns 1 only if the finished file has replaced the target. A writer not
// built by one of the run constructors returns 0 at once.
int KxDXFWriter::Execute(KxFeedback* progress, KxReports* reports)
{
    m_errorCount = 0;
    if (!m_bRun) return 0;
    Trace(QStringLiteral("Execute() started..."));
    m_pProgress = progress;
    m_pReports = reports;
    return m_mode == kTerrainFaces ? ExecuteFaces() : ExecuteSheets();
}

// Gathers extents and layers, opens the file, writes sheet after sheet and closes it. The
// gathering comes first because the first call of ProcessData already writes header and tables,
// which cannot be added to later.
int KxDXFWriter::ExecuteSheets()
{
    if (m_mode == kMultiSheet) Trace(QStringLiteral("Execute() Write multiple drawsheets"));
    m_elementTotal = 0;
    for (const KxDrawBase* sheet : m_sheets)
        if (sheet) m_elementTotal += sheet->GetElementCount(nullptr, 1);
    // The total is the divisor of the progress percentage, so it must not be 0.
    m_elementTotal = std::max<std::int64_t>(m_elementTotal, 1);
    const auto first = std::find_if(m_sheets.begin(), m_sheets.end(), [](const KxDrawBase* s) { return s; });
    if (first == m_sheets.end()) return 0;
    // CollectLayers and SymbolBlocks read their tables from m_pSheet, so the first sheet supplies
    // the layer table and the symbol blocks of the whole file.
    m_pSheet = *first;
    ComputeExtents();
    CollectLayers();
    if (!Begin()) return 0;
    // Only a sum report started here is ended here; one the caller already runs stays open.
    const bool summing = m_pReports && !m_pReports->IsRunningSumReport();
    if (summing) m_pReports->StartSumReport();
    int complete = 1;
    for (std::size_t i = 0; i < m_sheets.size() && complete; ++i) {
        KxDrawBase* sheet = m_sheets[i];
        if (!sheet) continue;
        const QString name = sheet->GetName();
        Trace(QStringLiteral("Execute() Sheet %1 '%2' started").arg(i + 1).arg(name));
        m_pSheet = sheet;
        m_planAngle = 0.0;
        if (m_mode == kMultiSheet) {
            // The sheet's plan angle is turned into an angle for texts: 30 gives 60.
            // WriteAttributes uses it when attributes follow the plan instead of the symbol.
            m_planAngle = 90.0 - sheet->GetPlanAngle(0.0);
            AdaptCyclically(180.0, &m_planAngle, 360.0, 1e20);
        }
        complete = ProcessData();
        Trace(QStringLiteral("Execute() Sheet %1 '%2' %3")
                  .arg(i + 1)
                  .arg(name, complete ? QStringLiteral("written successfully") : QStringLiteral("cancelled")));
        if (complete) ++m_sheetsWritten;
        if (m_mode == kSingleSheet) break;
    }
    // End runs after a cancel as well, since it also closes the file and removes it.
    const int written = End(complete);
    // The run's own messages are counted as they go; the sum report adds those of the symbols' writers.
    if (m_pReports) m_errorCount = std::max(m_errorCount, m_pReports->GetSumCount(2));
    if (summing) m_pReports->EndSumReport(QString());
    if (written) Trace(QStringLiteral("Execute() All sheet data written successfully"));
    return written;
}

// Writes the terrain without ProcessData: extents and layers from the lists, then the sections,
// faces and lines. There are no progress calls, so this run cannot be cancelled.
int KxDXFWriter::ExecuteFaces()
{
    for (const tagFACE3D* face = m_pFaces; face; face = face->pNext)
        for (int k = 0; k < 4; ++k) {
            // Each corner is joined in as a rectangle without size.
            KxRect corner(face->x[k], face->y[k], face->x[k], face->y[k]);
            if (m_extents.IsRectEmpty())
                m_extents = corner;
            else
                m_extents.UnionRect(&m_extents, &corner);
        }
    // The layers have to be known before WriteSections writes the tables. Faces name their layer
    // by text, the lines by pointer.
    for (const tagFACE3D* face = m_pFaces; face; face = face->pNext)
        AddLayer(MaskedLayerName(face->layer));
    for (const tagDRAWDESC* first : {m_pBorders, m_pExclusions, m_pRidges})
        for (const tagDRAWDESC* e = first; e; e = e->pNext)
            AddLayer(e->pLayer);
    if (!Begin()) return 0;
    Trace(QStringLiteral("Execute() Started write header"));
    // Terrain has no symbols, so neither block records nor blocks are written for them.
    WriteSections(false);
    Trace(QStringLiteral("Execute() Ended write header"));
    m_pWriter->sectionEntities();
    m_entitiesOpen = 1;
    // A sheet of the identity transformation: the faces' lines are written as they come.
    KxDrawBase plain;
    const double identity[6] = {0.0, 0.0, 0.0001, 0.0, 0.0001, 0.0};
    plain.SetTransParams(identity);
    // The sheet is a local object, so m_pSheet is set back to null before this method returns;
    // otherwise it would point to a destroyed sheet.
    m_pSheet = &plain;
    std::int64_t faces = 0;
    for (const tagFACE3D* face = m_pFaces; face; face = face->pNext)
        faces += Write3DFace(face, face->layer);
    Trace(QStringLiteral("Execute() written %1 faces").arg(faces));
    const std::pair<const tagDRAWDESC*, const char*> lines[] = {
        {m_pBorders, "borders"}, {m_pExclusions, "exclusion areas"}, {m_pRidges, "ridge lines"}};
    for (const auto& [first, what] : lines) {
        std::int64_t count = 0;
        for (const tagDRAWDESC* e = first; e; e = e->pNext)
            count += WritePolyline(e, kPolyline3D, 0, 0, 0.0);
        Trace(QStringLiteral("Execute() written %1 %2").arg(count).arg(QLatin1String(what)));
    }
    const int written = End(1);
    m_pSheet = nullptr;
    Trace(QStringLiteral("Execute() End"));
    return written;
}

// Finds the box for the header. A plan's box is taken only while none is set, but a frame's box
// replaces an earlier one: with a plan followed by a frame, the plan shown in the frame counts.
// For a frame the active viewport is asked, else its first one, and only if its plan is exported
// too.
void KxDXFWriter::ComputeExtents()
{
    m_extents.SetRectEmpty();
    const auto isExported = [this](const KxDrawBase* sheet) {
        return std::find(m_sheets.begin(), m_sheets.end(), sheet) != m_sheets.end();
    };
    // PlanToDxf changes the sheet itself, so the box is read between the two calls and the sheet
    // is put back at once.
    const auto dxfBox = [](KxDrawBase* sheet) {
        KxRect box;
        sheet->PlanToDxf();
        sheet->GetBoundingBox(&box);
        sheet->DxfToPlan();
        return box;
    };
    for (KxDrawBase* sheet : m_sheets) {
        if (!sheet) continue;
        if (m_mode == kMultiSheet && sheet->GetType() == kDxfWriterRunPlanFrame) {
            KxPeephole* viewport = sheet->GetActivePeephole();
            if (!viewport && sheet->GetPeepholeCount() > 0) viewport = sheet->GetPeephole(0);
            if (!viewport) continue;
            KxDrawBase* child = viewport->GetChildSheet();
            if (child && isExported(child)) m_extents = dxfBox(child);
            continue;
        }
        if (m_extents.IsRectEmpty()) m_extents = dxfBox(sheet);
        if (m_mode == kSingleSheet) break;
    }
}

void KxDXFWriter::CollectLayers()
{
    // The layer table: every layer of the sheets' table (layer mode) or the used ones, then the masked ones; and,
    // so that every layer an entity names is in the table, the layers of the elements that are not among them.
    std::unordered_set<const KxLayer*> seen;
    // Adds a layer once and in the order of the first request; layer 0 and null are passed over. A
    // hidden layer is also marked as seen, so it is judged only once.
    const auto add = [this, &seen](const KxLayer* layer) {
        if (!layer || layer->GetName() == u"0" || !seen.insert(layer).second) return;
        if (m_visibleLayersOnly && !layer->GetVisible()) return;
        AddLayer(layer);
    };
    if (KxLayers* table = m_pSheet->GetLayers()) {
        for (int i = 0; i < table->GetLayerCount(0); ++i) {
            const KxLayer* layer = table->GetLayer(i, 0);
            if (m_layerMode || (layer && m_usedLayers.count(layer->GetName()))) add(layer);
        }
    }
    for (const auto& [name, layer] : m_usedLayers)
        add(layer);
    for (const auto& [name, layer] : m_maskedLayers)
        add(layer);
    for (const KxDrawBase* sheet : m_sheets) {
        if (!sheet) continue;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->pLayer && seen.find(e->pLayer) == seen.end() && (!m_visibleLayersOnly || e->pLayer->GetVisible()))
                add(e->pLayer);
    }
    CollectMaskedLayers();
}

// Adds the layers that masks create from the symbols' layers. With symbols as blocks, mask i
// belongs to attribute i and counts only if that attribute is written; without blocks only the
// first two masks count.
void KxDXFWriter::CollectMaskedLayers()
{
    std::vector<qsizetype> masks;
    for (qsizetype i = 0; i < m_layerMasks.size(); ++i) {
        if (m_layerMasks.at(i).isEmpty()) continue;
        const bool used = m_symbolsAsBlocks ? static_cast<std::size_t>(i) < m_attrFlags.size() && m_attrFlags[static_cast<std::size_t>(i)] == 1 : i < 2;
        if (used) masks.push_back(i);
    }
    if (masks.empty()) return;
    std::unordered_set<const KxLayer*> done;
    for (const KxDrawBase* sheet : m_sheets) {
        if (!sheet) continue;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            // The names depend on the symbol's layer alone, so each layer is worked through once
            // however many symbols lie on it. Symbols without a layer count as one more layer with
            // an empty name, as in WriteAttributes.
            if (e->nType != kDrawSymbol || !done.insert(e->pLayer).second) continue;
            const QString name = e->pLayer ? e->pLayer->GetName() : QString();
            for (const qsizetype i : masks)
                AddLayer(MaskedLayerName(KxLayer::GetNameFromMask(m_layerMasks.at(i), name)));
        }
    }
}

// Opens the temporary file and sets the counters back. On failure it removes what may have been
// created, tells the user and returns 0; the target has not been touched by then.
int KxDXFWriter::Begin()
{
    Trace(QStringLiteral("Begin() Started"));
    m_sheetsWritten = 0;
    m_entitiesOpen = 0;
    m_viewportCount = 0;
    const QByteArray name = QFile::encodeName(m_path);
    // Only two library versions are used: AC1009 for R12 and AC1015 for all later formats.
    const DL_Codes::version library = m_version == kR12 ? DL_Codes::AC1009 : DL_Codes::AC1015;
    // The library's own writer gives the DXF object its version; the file is then written through the stream.
    std::unique_ptr<DL_WriterA> probe(m_pDxf->out(name.constData(), library));
    if (probe) {
        // The probe is closed before the stream opens the same path, so that two writers never
        // hold the file together.
        probe->close();
        probe.reset();
        m_pWriter = std::make_unique<KxDxfStream>(name.constData(), library, m_version >= k2007 ? 1 : 0);
    }
    if (!m_pWriter || m_pWriter->openFailed()) {
        m_pWriter.reset();
        QFile::remove(m_path);
        KxFeedback& feedback = m_pProgress ? *m_pProgress : KxFeedback::Silent();
        feedback.Ask(QStringLiteral("DxfWrite"), 0, kDxfWriterRunAccessPicture, 0, kDxfWriterRunAccessId);
        return 0;
    }
    // Running handles start at 0x40, above the fixed ones such as 0x2F and 0x30 of the image
    // dictionary and the raster variables, so the two kinds cannot collide.
    if (HasHandles()) m_pWriter->SkipHandles(kDxfWriterRunFirstHandle);
    Trace(QStringLiteral("Begin() Ended"));
    return 1;
}

// Writes everything that stands before the entities, in the order a DXF file needs. The block
// names for the tables and the blocks themselves come from the same list, so m_pSheet must not
// change in between.
void KxDXFWriter::WriteSections(bool symbols)
{
    WriteHeaderSection();
    if (HasHandles()) WriteClassesSec();
    WriteTables(symbols ? SymbolBlockNames() : std::vector<std::string>());
    WriteBlocks(symbols ? std::function<void()>([this] { WriteSymbolBlocks(); }) : std::function<void()>());
}

// Writes one sheet, and for a frame also the plans seen through its viewports. It returns 0 as
// soon as the user cancels.
int KxDXFWriter::ProcessData()
{
    KxDrawBase* sheet = m_pSheet;
    const bool frame = m_mode == kMultiSheet && sheet->GetType() == kDxfWriterRunPlanFrame;
    KxPeephole* focus = frame ? sheet->GetActivePeephole() : nullptr;
    // The focus is closed while the frame is written and started again below, also after a cancel,
    // so the user finds the viewport as it was.
    if (focus) focus->CloseFocus();
    // Only the first sheet writes the sections; later ones go on in the entities section that is
    // then open.
    if (!m_entitiesOpen) WriteSections(m_mode != kTerrainFaces);
    const QString name = sheet->GetName();
    int written = 0;
    if (frame) {
        Trace(QStringLiteral("ProcessData() Write frame sheet '%1'").arg(name));
        m_inPaperSpace = 1;
        written = WriteEntitiesSec(sheet);
        // Paper space covers the frame's own elements only; the plans of its viewports, written
        // further down, belong to model space.
        m_inPaperSpace = 0;
    } else {
        Trace(QStringLiteral("ProcessData() Writing plan sheet '%1'").arg(name));
        m_inPaperSpace = 0;
        sheet->PlanToDxf();
        written = WriteEntitiesSec(sheet);
        // The sheet is converted back whatever the result, as a cancelled export must not leave it
        // changed.
        sheet->DxfToPlan();
    }
    Trace(QStringLiteral("ProcessData() Writing %1 sheet '%2' %3")
              .arg(frame ? QStringLiteral("frame") : QStringLiteral("plan"), name,
                   written ? QStringLiteral("succeeded") : QStringLiteral("was cancelled")));
    if (focus) focus->StartFocus();
    if (!written || !frame) return written;
    // The plans shown in the frame's viewports, the one in focus first, each written once.
    std::vector<KxPeephole*> viewports;
    if (focus) viewports.push_back(focus);
    for (std::int64_t i = 0; i < sheet->GetPeepholeCount(); ++i)
        if (sheet->GetPeephole(i) != focus) viewports.push_back(sheet->GetPeephole(i));
    for (KxPeephole* viewport : viewports) {
        KxDrawBase* child = viewport->GetChildSheet();
        // A viewport whose plan is not among the exported sheets is left out entirely.
        if (!child || std::find(m_sheets.begin(), m_sheets.end(), child) == m_sheets.end()) continue;
        // The element writers take scale and type from m_pSheet, so it has to be the plan while
        // the plan is written and the frame again afterwards.
        m_pSheet = child;
        child->PlanToDxf();
        // For a plan already written this returns 1 without writing, so two viewports on one plan
        // give two viewports but one set of entities.
        written = WriteEntitiesSec(child);
        child->DxfToPlan();
        m_pSheet = sheet;
        if (!written) {
            Trace(QStringLiteral("ProcessData() Writing peephole sheet '%1' was cancelled").arg(child->GetName()));
            return 0;
        }
        // Comes after the plan, which by now has its place and shift recorded.
        WriteViewport(viewport);
    }
    return 1;
}

// Returns the x shift PlaceSheet gave the plan, or 0 for a sheet it has not placed. Plans, boxes
// and shifts are parallel lists with one index.
double KxDXFWriter::ShiftOfPlan(const KxDrawBase* sheet) const
{
    const auto at = std::find(m_exportedPlans.begin(), m_exportedPlans.end(), sheet);
    return at == m_exportedPlans.end() ? 0.0 : m_planShifts[static_cast<std::size_t>(at - m_exportedPlans.begin())];
}

// Gives a plan its place and records it; frames and single sheets stay at 0 and are not recorded.
// With boxes from 0 to 100 and from 20 to 60, the first gets shift 0 and a right edge of 105, the
// second shift 105 - 20 = 85 and so also starts at 105.
double KxDXFWriter::PlaceSheet(KxDrawBase* sheet)
{
    if (m_mode != kMultiSheet || sheet->GetType() == kDxfWriterRunPlanFrame) return 0.0;
    KxRect box;
    sheet->GetBoundingBox(&box);
    // A plan without elements counts as a point at the origin, so it still has a usable box for
    // the next plan.
    if (box.IsRectEmpty()) box = KxRect(0.0, 0.0, 0.0, 0.0);
    box.right += kDxfWriterRunPlanGap * box.Width();
    // The plans lie side by side along x in writing order, each starting right of the previous one's box.
    const double shift = m_planBoxes.empty() ? 0.0 : m_planShifts.back() + m_planBoxes.back().right - box.left;
    m_exportedPlans.push_back(sheet);
    m_planBoxes.push_back(box);
    m_planShifts.push_back(shift);
    return shift;
}

// Writes the elements of one sheet in the order of their layers' priorities and returns 0 only if
// the progress call asks to stop. The sheet has to be in DXF coordinates already if it is a plan,
// since PlaceSheet reads its box here.
int KxDXFWriter::WriteEntitiesSec(KxDrawBase* sheet)
{
    if (std::find(m_exportedPlans.begin(), m_exportedPlans.end(), sheet) != m_exportedPlans.end()) return 1;
    m_shift = PlaceSheet(sheet);
    if (!m_entitiesOpen) {
        m_pWriter->sectionEntities();
        m_entitiesOpen = 1;
    }
    KxUIntArray priorities;
    // Priority 0 is put in first because elements without a layer are written under it.
    priorities.Add(0, 1);
    KxDrawBase::GetPriorities(sheet->GetElements(), &priorities, 1);
    for (std::int64_t p = 0; p < priorities.GetSize(); ++p) {
        const auto priority = static_cast<int>(priorities[p]);
        // The whole list is walked once per priority: with priorities 0 and 3, twice. Within one
        // priority the elements keep their order in the list.
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            const KxLayer* layer = e->pLayer;
            if ((layer ? layer->GetPriority() : 0) == priority &&
                (!layer || layer->GetVisible() || !m_visibleLayersOnly)) {
                WriteElement(e, m_shift);
                // Counts elements handed over, whether or not WriteElement wrote something.
                ++m_elementsWritten;
            }
            // Visits are counted, not written elements, so the user can also cancel during a pass
            // that writes little. The counter runs on from sheet to sheet.
            if (++m_visits <= kDxfWriterRunProgressStep) continue;
            m_visits = 0;
            if (m_pProgress && !m_pProgress->Progress(100.0 * static_cast<double>(m_elementsWritten) /
                                                      static_cast<double>(m_elementTotal)))
                return 0;
        }
    }
    return 1;
}

// Passes an element to the writer for its kind. Kinds without a writer, and images in files
// without handles, are left out silently with 0; only a failed hatch is reported. WriteEntitiesSec
// ignores the result, so one element that fails does not stop the export.
int KxDXFWriter::WriteElement(tagDRAWDESC* e, double shift)
{
    switch (e->nType) {
    case kDrawPolyline:
        return WritePolyline(e, m_polylineMode, m_zeroHeights, m_symbolClearance, shift);
    case kDrawSlope:
        return WriteSlope(e, m_polylineMode, m_zeroHeights, shift);
    case kDrawSymbol:
        return m_symbolsAsBlocks ? WriteInsert(e, 1, shift) : WritePoint(e, shift);
    case kDrawText:
        return WriteText(e, shift);
    case kDrawImage:
    case kDrawWMS:
        return HasHandles() ? WriteImage(e, shift) : 0;
    case kDrawArea:
        if (WriteHatch(e, shift, 0)) return 1;
        ReportError(kDxfWriterRunHatchId);
        return 0;
    default:
        return 0;
    }
}

// Finishes the file and puts it in the target's place. It needs the open writer from Begin and
// gives it up, so nothing can be written afterwards.
int KxDXFWriter::End(int complete)
{
    KxDxfStream& dw = *m_pWriter;
    // If no sheet opened the entities section, it is opened empty here, so that the next line has
    // a section to close.
    if (!m_entitiesOpen) dw.sectionEntities();
    dw.sectionEnd();
    if (HasHandles()) WriteObjectsSection();
    dw.dxfEOF();
    Trace(QStringLiteral("End() File written completely"));
    // Read after the objects, the last to take handles, and before the writer is gone; the header
    // was written long before this number was known.
    const unsigned long handseed = dw.getNextHandle();
    // A write that failed (a full disk) fails the run as a cancel does.
    const bool closed = dw.close();
    m_pWriter.reset();
    // The header is patched only in a complete and properly closed file; otherwise the patch is
    // skipped and the result is 0.
    int written = complete && closed && PatchHeader(handseed);
    if (written) Trace(QStringLiteral("End() Handseed and extents replaced"));
    // The finished file replaces the target in one step; a cancelled or failed run leaves the target as it was.
    if (written && std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
        written = 0;
    // Reached as well when the rename failed, so no temporary file is left beside the target.
    if (!written) QFile::remove(m_path);
    return written;
}

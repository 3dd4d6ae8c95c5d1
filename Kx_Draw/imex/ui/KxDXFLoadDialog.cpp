// KxDXFLoadDialog: the window around the DXF import sheet, its settings and the import run by OK.

#include "imex/ui/KxDXFLoadDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawScales.h"
#include "dxf/KxDXFfile.h"
#include "dxf/KxDxfDrawingImport.h"
#include "dxf/KxDxfParser.h"
#include "dxf/KxDxfPreScan.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxPropertySheet.h"
#include "framework/ui/KxQueryBox.h"
#include "imex/ui/KxDXFLoadSheet.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace
{
const QString kDxfLoadSection = QStringLiteral("DXFLoadDialog");
constexpr unsigned kDxfLoadButtonsId = 10163;
constexpr unsigned kDxfLoadWarningsId = 10193;
constexpr unsigned kDxfLoadCollisionId = 10217;
constexpr unsigned kDxfLoadNewSymbolsId = 10218;
constexpr unsigned kDxfLoadScopesId = 10190;
constexpr unsigned kDxfLoadPicture = 1085;
constexpr unsigned kDxfLoadNothingPicture = 1090;
constexpr int kDxfLoadMinWidth = 235;
constexpr int kDxfLoadMinHeight = 248;
/// A back scene is shown at 1 : 50000 at the most.
constexpr double kDxfLoadBackSceneScale = 2e-5;

QString DxfLoadModule()
{
    return QStringLiteral("DrawImEx");
}

QString DxfLoadButton(int part)
{
    // Part 0 is the normal caption of the OK button, part 1 the one it carries during an import. A
    // part that does not exist gives an empty string.
    return kxw::StringTable::Load(kDxfLoadButtonsId).split(u'|').value(part);
}
} // namespace

KXW_REGISTER_RESOURCES(KxDXFLoadDialog)
{
    using D = KxDXFLoadDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kDxfLoadButtonsId, QStringLiteral("OK|Abbrechen"));
    r.AddString(module, kDxfLoadWarningsId, QStringLiteral("Während des Vorgangs wurden Warnungen ausgegeben."));
    // The bars separate the question from the two button captions; CollidesWithBuiltIns goes on
    // with the import only for the answer 1.
    r.AddString(module, kDxfLoadCollisionId,
                QString::fromUtf8("In der DXF-Datei gibt es %Id Blöcke, die mit den internen Symbolen von ORTELA "
                                  "kollidieren. Diese Blöcke werden nicht als Symbole geladen und durch die internen "
                                  "Symbole ersetzt.\n\nFalls Sie diese Kollisionen vermeiden möchten, geben Sie bitte "
                                  "einen Präfix für die DXF-Blocknamen an.|&Weiter|&Zurück"));
    r.AddString(module, kDxfLoadNewSymbolsId,
                QString::fromUtf8("Es wurden %d neue Symbole in den Bereich '%s' importiert. Sie können mit dem "
                                  "Symboleditor bearbeitet werden."));
    r.AddString(module, D::kNothingFoundId, QStringLiteral("Es wurden keine importierbaren Elemente gefunden."));
    // OK and the cancel button share one place. The cancel button is hidden in OnInitDialog, and
    // OK takes over its role by changing its caption while an import runs.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"DXF-Datei importieren")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(241, 259)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .group(D::kSheetFrame, u"")
                            .at(7, 7, 227, 222)
                            .end()
                            .placeholder(D::kProgress, kxw::Kind::Progress)
                            .at(7, 238, 170, 14)
                            .defButton(IDOK, u"OK")
                            .at(184, 238, 50, 14)
                            .button(IDCANCEL, u"")
                            .at(184, 238, 50, 14));
}

KxDXFLoadDialog::KxDXFLoadDialog(kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pSheet(std::make_unique<KxDXFLoadSheet>())
{
    m_pSheet->Symbols().SetSymbols(KxCoreServices::Get().GetSymbols());
}

KxDXFLoadDialog::~KxDXFLoadDialog() = default;

void KxDXFLoadDialog::SetMode(int mode)
{
    m_mode = mode;
    m_pSheet->SetMode(mode);
}

// SetMode has to come first, because the scale limit below depends on the mode.
void KxDXFLoadDialog::SetPreScan(const QString& path, const KxDxfPreScanResult& scan)
{
    m_path = path;
    double factor = KxDrawScales::FitScale(scan.extents.Width(), scan.extents.Height(), 0.5);
    // For a back scene, a fitted factor of 1e-5 (1 : 100000) is raised to 2e-5, while 0.01 (1 :
    // 100) stays as it is.
    if (m_mode == 1) factor = std::max(factor, kDxfLoadBackSceneScale);
    m_pSheet->Plan().SetFileInfo(path, factor, scan.extents, scan.headerExtents, scan.view);
    m_pSheet->Filter().SetNameList(scan.referencedBlocks);
    m_pSheet->Filter().SetNameMap(scan.entityNames);
    m_pSheet->Filter().SetLayers(scan.layers);
    m_pSheet->Plan().SetLayerTableFlag(scan.layerTable ? 1 : 0);
    m_pSheet->Symbols().SetAttributeNames(scan.attributeTags);
}

// Hands the ownership to the caller; a second call returns null.
std::unique_ptr<KxDrawSheet> KxDXFLoadDialog::GetTargetSheet()
{
    return std::move(m_pTarget);
}

bool KxDXFLoadDialog::OnInitDialog()
{
    // The size from the resource is the default for the stored width and height, and later the
    // base for the smallest size.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    KxDXFLoadPage3& symbols = m_pSheet->Symbols();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("PRIORITY"), &m_pSheet->Plan().Priority());
    LoadINI(QStringLiteral("EXPLODE"), &symbols.Explode());
    LoadINI(QStringLiteral("SCOPE"), &symbols.ScopeIndex());
    LoadINI(QStringLiteral("TXT"), &symbols.AttributeTexts());
    LoadINI(QStringLiteral("BLSCALE"), &symbols.UnitText());
    LoadINI(QStringLiteral("BLPREFIX"), &symbols.Prefix());
    // One entry for each attribute assignment, numbered from 0: ATTNAME_0, ATTNAME_1 and so on.
    for (qsizetype i = 0; i < symbols.Assignments().size(); ++i)
        LoadINI(QStringLiteral("ATTNAME_%1").arg(i), &symbols.Assignments()[i]);
    LoadINI(1, kDxfLoadSection);

    const int sheetBand = AddResizingBand(2);
    AddResizingCtrl(sheetBand, kSheetFrame, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kProgress, 2);
    AddResizingCtrl(bottom, IDOK, 1);
    const bool focus = KxDialog::OnInitDialog();
    m_pSheet->SetMode(m_mode);
    // Stays zero when the sheet cannot be embedded; the dialog then keeps the size of its
    // resource.
    QSize shortfall(0, 0);
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_pSheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_pSheet.get(), kSheetFrame);
        // The group frame only lends its place to the sheet. It is hidden after the sheet has been
        // positioned by it, and the sheet then replaces it in the resizing band.
        if (kxw::Wnd* frame = GetDlgItem(kSheetFrame)) frame->ShowWindow(kxm::SW_HIDE);
        SetResizingCtrl(sheetBand, kSheetFrame, m_pSheet.get());
        shortfall = m_pSheet->GetShortfall();
    }
    // Pages laid out taller than the resource make the dialog as much larger: no page is cut, not at the minimum
    // size either.
    const QSize whole = initial + shortfall;
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kDxfLoadMinWidth, kDxfLoadMinHeight)).size().expandedTo(whole));
    m_progress.Create(kProgress, this, 0);
    if (kxw::Wnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(kxm::SW_HIDE);
    // Width and height are handled separately: with a needed size of 480 x 530 and a stored one of
    // 600 x 510, the dialog opens at 600 x 530.
    SetSize(std::max(m_nWidth, whole.width()), std::max(m_nHeight, whole.height()));
    return focus;
}

int KxDXFLoadDialog::ShowProcess(double percent)
{
    // Adding 0.5 before the cast rounds to the nearest whole percent: 49.6 shows as 50, 49.4 as
    // 49.
    m_progress.SetPos(static_cast<int>(percent + 0.5));
    return KxDialog::ShowProcess(percent);
}

// True means that the import should not start. The blocks are compared under the name they would
// get with the prefix, so a different prefix can remove the collisions. Without a symbol table
// there is nothing to collide with.
bool KxDXFLoadDialog::CollidesWithBuiltIns()
{
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    if (!symbols) return false;
    const QString prefix = m_pSheet->Symbols().Prefix();
    std::int64_t count = 0;
    for (const QString& block : m_pSheet->Filter().GetBlockNames())
        if (const KxSymbol* symbol = symbols->GetSymbol(KxSymbol::MakeDxfName(prefix + block), 0);
            symbol && symbol->IsInternal())
            ++count;
    // The question appears only when at least one block collides; any answer but 1 returns to the
    // pages.
    return count > 0 && QueryBox(DxfLoadModule(), 0, kDxfLoadPicture, 0, kDxfLoadCollisionId, count) != 1;
}

void KxDXFLoadDialog::OnOK()
{
    // The button stays in use during the import, so this handler can be entered again while Import
    // is still running; the click then means cancelling and must not start a second import.
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    if (!m_pSheet->CheckPages()) return;
    const bool explode = m_pSheet->Symbols().Explode() != 0;
    // Exploded blocks go into a symbol set of their own and cannot meet the built-in symbols, so
    // the question is left out for them.
    if (!explode && CollidesWithBuiltIns()) return;
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(DxfLoadButton(1));
    StartProcess(0u, 0);
    const bool done = Import();
    EndProcess(0);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(DxfLoadButton(0));
    // After a failed or cancelled import the dialog stays open with the bar at zero, so the user
    // can change the settings and try again.
    if (!done) {
        m_progress.SetPos(0.0);
        return;
    }
    // The size the user gave the dialog comes back next time.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}

// Loads the symbols of the chosen blocks first and the drawing after them, because the drawing
// refers to the symbols. False leaves the dialog open; true ends it, even when the plan turned out
// empty.
bool KxDXFLoadDialog::Import()
{
    KxDXFLoadPage1& plan = m_pSheet->Plan();
    KxDXFLoadPage2& filter = m_pSheet->Filter();
    KxDXFLoadPage3& page3 = m_pSheet->Symbols();
    KxCoreServices& core = KxCoreServices::Get();
    KxSymbols* symbols = core.GetSymbols();
    KxReports* reports = core.GetReports(1);
    KxDialogFeedback feedback(this);
    const bool explode = page3.Explode() != 0;

    // Exploded blocks are read into a set of their own, which the new plan uses while it is read.
    std::unique_ptr<KxSymbols> scratch;
    KxSymbols* target = symbols;
    QString prefix = page3.Prefix();
    QStringList assignments = page3.GetAssignments();
    int texts = page3.AttributeTexts();
    int scope = page3.GetDataScope();
    // Text that is empty or not a number gives 0 here.
    double unit = page3.UnitText().trimmed().toDouble();
    // Exploding sets aside what the symbol page says about prefix, assignments, texts, scope and
    // unit: the blocks are only needed while this one plan is read, so they keep their plain names
    // in the temporary scope.
    if (explode) {
        scratch = std::make_unique<KxSymbols>(0, &feedback);
        target = scratch.get();
        prefix.clear();
        assignments = QStringList();
        texts = 1;
        scope = KxSymbols::kTemporary;
        unit = 1.0;
    }
    const QStringList blocks = filter.GetBlockNames();
    // The symbols this run adds, taken out again when the drawing cannot be read.
    QStringList fresh;
    for (const QString& block : blocks) {
        const QString name = KxSymbol::MakeDxfName(prefix + block);
        // Only names that the scope does not hold yet are noted, so symbols that were there before
        // the run are never deleted by the clean-up below.
        if (target && !target->GetDataSet(name, scope)) fresh << name;
    }
    const int before = target ? target->GetCount(scope) : 0;
    std::int64_t warnings = 0;
    if (target && !blocks.isEmpty()) {
        const std::int64_t loaded =
            target->LoadFromDXF(m_path, &blocks, prefix, 0, unit, scope, &feedback, 0, explode ? 1 : 0);
        // A negative result means failure; zero or more is the number of warnings, which is added
        // to those of the drawing.
        if (loaded < 0) return false;
        warnings += loaded;
    }
    // Counts only symbols that are new in the scope: 12 before and 15 after gives 3, while a
    // reloaded one adds nothing. Exploded blocks count as 0, so no message about new symbols
    // follows.
    const int added = explode || !target ? 0 : target->GetCount(scope) - before;

    KxDxfLoadOptions options;
    options.layers = filter.GetLayerNames();
    for (const auto& [code, name] : filter.GetTypeMap())
        options.types.push_back(code);
    options.layerTable = plan.GetLayerTable() != 0;
    options.reports = reports;
    options.symbols = explode ? scratch.get() : nullptr;
    // The placement reads back a range the user typed; the clip window is that range.
    double placement[8];
    // Must run before GetRange is called for the clip window below.
    plan.GetPlacement(placement);
    KxDxfDrawingSettings& settings = options.settings;
    settings.scaleFactor = plan.GetFactor();
    settings.clipActive = plan.GetOnlyInside() != 0;
    settings.clip = plan.GetRange();
    settings.attributeNames = assignments;
    settings.attributeTexts = texts != 0;
    settings.keepLayers = explode ? 1 : 0;
    settings.layerPriority = plan.Priority();
    settings.namePrefix = prefix;
    // A drawing is read with the data of its document, a back scene with the application's layer
    // table instead; the other argument is null in each case.
    KxDrawDoc* document = m_mode == 0 ? m_pDocument : nullptr;
    std::int64_t drawn = 0;
    std::unique_ptr<KxDrawSheet> sheet =
        KxDrawDoc::ReadDXFSheet(m_path, plan.GetPlanName(), placement, options,
                                document ? document->GetData() : nullptr, m_mode == 1 ? core.GetLayers() : nullptr,
                                feedback, &drawn);
    if (!sheet) {
        // Takes back the symbols this run added and then renews the symbol pointers, since data
        // sets have gone. A temporary set needs no clean-up, as it ends with this method.
        if (!explode && target) {
            for (const QString& name : fresh)
                target->DeleteDataSet(name, scope, 1);
            target->UpdateSymbolPointers();
        }
        return false;
    }
    // The temporary set is destroyed when this method returns, so the sheet must be switched to
    // the application's symbols before that, or it would keep a pointer to a deleted object.
    if (explode) sheet->SetSymbols(symbols);
    warnings += drawn;
    if (added > 0)
        QueryBox(DxfLoadModule(), 0, kDxfLoadPicture, 0, kDxfLoadNewSymbolsId, added,
                 kxw::StringTable::Load(kDxfLoadScopesId).split(u'|').value(page3.ScopeIndex()));
    if (warnings > 0 && reports) reports->ShowErrMessage(kxw::StringTable::Load(kDxfLoadWarningsId));
    // A plan without elements is dropped, but the run still counts as done: the dialog closes with
    // OK, GetTargetSheet returns null and ImportDrawing reports 0.
    if (!sheet->GetElements()) {
        QueryBox(DxfLoadModule(), 0, kDxfLoadNothingPicture, 0, kNothingFoundId);
        sheet.reset();
    }
    // Saved only after the drawing has been read, so a run that fails there does not write its
    // symbols. A temporary set is not saved at all.
    if (!explode && symbols) symbols->SaveData();
    m_pTarget = std::move(sheet);
    return true;
}

// Scans the file before any dialog is shown. Null stands for a failed scan, a file without
// importable elements, a cancelled dialog and an empty plan alike.
std::unique_ptr<KxDrawSheet> KxDXFLoadDialog::RunOnFile(const QString& path, int mode, KxDrawDoc* document)
{
    KxDxfPreScanResult scan;
    KxDialogFeedback feedback;
    int layerTable = 0;
    if (!KxDXFfile::PreScan(path, feedback, &scan.extents, &scan.headerExtents, &scan.view, scan.layers,
                            scan.entityNames, scan.attributeTags, layerTable, &scan.blockNames, &scan.referencedBlocks,
                            &scan.statistics))
        return nullptr;
    // The scan reports the layer table through an int, so its result is carried over into the
    // structure afterwards.
    scan.layerTable = layerTable != 0;
    if (scan.entityNames.empty()) {
        QueryBox(QStringLiteral("DrawDoc"), 0, kDxfLoadNothingPicture, 0, kNothingFoundId);
        return nullptr;
    }
    KxDXFLoadDialog dialog;
    dialog.SetDocument(document);
    dialog.SetMode(mode);
    dialog.SetPreScan(path, scan);
    if (dialog.DoModal() != IDOK) return nullptr;
    // The sheet is moved out here because the dialog, which owns it until now, ends with this
    // method.
    return dialog.GetTargetSheet();
}

// Returns 1 only if a sheet was read and the document accepted it. The sheet's ownership passes on
// in the call.
int KxDXFLoadDialog::ImportDrawing(KxDrawDoc& document, const QString& path)
{
    std::unique_ptr<KxDrawSheet> sheet = RunOnFile(path, 0, &document);
    return sheet && document.AddLoadedSheet(std::move(sheet)) ? 1 : 0;
}

std::unique_ptr<KxDrawSheet> KxDXFLoadDialog::ImportBackScene(const QString& path)
{
    // Mode 1 works without a document, so the caller receives the sheet and owns it.
    return RunOnFile(path, 1, nullptr);
}

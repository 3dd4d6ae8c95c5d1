// KxLineDialog: template, strings, the working copy with its scopes, the drawing control and the preview band.

#include "engine/ui/KxLineDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawRecords.h"
#include "drawing/KxDrawTransforms.h"
#include "engine/ui/KxSymbolGridCtrl.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxDataSetTable.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/ui/KxDataSetEdits.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <QPainter>
#include <QWidget>

#include <algorithm>

KXW_REGISTER_RESOURCES(KxLineDialog)
{
    using namespace kxw::tpl;
    using D = KxLineDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    // The buttons of the tool bars show these pictures.
    KxCommandIcons::Register(r, module,
                             {{D::kInsertLine, "kx-dtm-line"},
                              {D::kInsertSymbol, "insert-object"},
                              {D::kInsertText, "insert-text"},
                              {D::kUndo, "edit-undo"},
                              {D::kRedo, "edit-redo"},
                              {D::kNew, "document-new"},
                              {D::kCopy, "edit-copy"},
                              {D::kRename, "accessories-text-editor"},
                              {D::kDelete, "edit-delete"}});
    add(D::kInsertLine, "Linie einfügen");
    add(D::kInsertSymbol, "Symbol einfügen");
    add(D::kInsertText, "Text einfügen");
    add(D::kUndo, "Rückgängig machen");
    add(D::kRedo, "Wiederherstellen");
    add(D::kNew, "Neues Linienmuster");
    add(D::kDelete, "Linienart löschen");
    add(D::kRename, "Umbenennen");
    add(D::kCopy, "Linienart kopieren");
    add(D::kCopyCaption, "Linienart kopieren");
    add(D::kNewCaption, "Neue Linienart");
    add(D::kRenameCaption, "Linienart umbenennen");
    add(D::kUndoWarning, "Achtung: Wenn Sie die veränderten Linienarten übernehmen, können die bisherigen Änderungen in "
                         "den Plänen nicht mehr rückgängig gemacht werden!|&Akzeptiert|A&bbrechen");
    add(D::kDeleteQuestion, "Wollen Sie das Linienmuster %s wirklich löschen?|&Ja|&Lieber nicht");
    add(D::kTemporaryQuestion,
        "Die temporäre Linienart %s wurde verändert.\nWollen Sie die Linienart permanent im Bereich '%s' "
        "speichern?\n\n(Ansonsten gehen Ihre Änderungen am Ende dieser ORTELA-Sitzung verloren!)|&Ja|&Nein");
    add(D::kScopeNames, "|Global|Regional|Lokal|Temporär");
    add(D::kUsedElsewhere, "Die Linienart '%s' kann nicht gelöscht werden, da sie in der Linienart '%s' verwendet wird!");
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Linienarten-Editor")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(330, 216)
                            .dropList(D::kList, Style(kxw::ws::VScroll) | TabStop)
                            .at(7, 7, 150, 120)
                            .label(D::kLineTypeBar, u"Bar2", Hidden)
                            .at(162, 6, 70, 14)
                            .group(-1, u"Speicherort")
                            .at(246, 2, 77, 62)
                            .radio(D::kTemporaryRadio, u"&Temporär", Group | TabStop)
                            .at(252, 13, 68, 10)
                            .radio(D::kLocalRadio, u"&Lokal")
                            .at(252, 25, 68, 10)
                            .radio(D::kRegionalRadio, u"&Regional")
                            .at(252, 37, 68, 10)
                            .radio(D::kGlobalRadio, u"&Global")
                            .at(252, 49, 68, 10)
                            .end()
                            .group(-1, u"Bearbeiten")
                            .at(7, 24, 150, 24)
                            .label(D::kEditBar, u"Bar1", Hidden)
                            .at(12, 32, 90, 14)
                            .end()
                            .label(-1, u"&Periode (cm)")
                            .at(162, 30, 44, 8)
                            .edit(D::kPeriod)
                            .at(206, 28, 34, 12)
                            .check(D::kGrid, u"&Zeige Gitter")
                            .at(162, 48, 70, 10)
                            .label(D::kCursorX, QString())
                            .at(7, 52, 60, 8)
                            .label(D::kCursorY, QString())
                            .at(70, 52, 60, 8)
                            .picture(D::kControlFrame, kxw::ws::SsBlackFrame, Hidden)
                            .at(7, 66, 316, 104)
                            .picture(D::kPreviewFrame, kxw::ws::SsBlackFrame, Hidden)
                            .at(7, 174, 316, 16)
                            .defButton(IDOK, u"OK")
                            .at(212, 196, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(273, 196, 50, 14));
}

KXW_MAP(KxLineDialog, KxDialog)
    .onControl(kxm::CBN_DROPDOWN, KxLineDialog::kList, &KxLineDialog::OnListDropDown)
    .onControl(kxm::CBN_CLOSEUP, KxLineDialog::kList, &KxLineDialog::OnListCloseUp)
    .onControl(kxm::CBN_SELCHANGE, KxLineDialog::kList, &KxLineDialog::OnListSelected)
    .onTimer(&KxLineDialog::OnTimer)
    .onControlRange(kxm::BN_CLICKED, KxLineDialog::kTemporaryRadio, KxLineDialog::kGlobalRadio, &KxLineDialog::OnScope)
    .onCommandRange(KxLineDialog::kInsertLine, KxLineDialog::kInsertText, &KxLineDialog::OnInsert)
    .onCommandRange(KxLineDialog::kUndo, KxLineDialog::kRedo, &KxLineDialog::OnUndoRedo)
    .onCommand(KxLineDialog::kNew, &KxLineDialog::OnNew)
    .onCommand(KxLineDialog::kCopy, &KxLineDialog::OnCopy)
    .onCommand(KxLineDialog::kRename, &KxLineDialog::OnRename)
    .onCommand(KxLineDialog::kDelete, &KxLineDialog::OnDelete)
    .onCommand(KxLineDialog::kGrid, &KxLineDialog::OnGrid)
    .onControl(kxm::EN_CHANGE, KxLineDialog::kPeriod, &KxLineDialog::OnPeriodChanged)
    .on(kxm::WM_KICKIDLE, &KxLineDialog::OnIdle)
    .onUpdateUIRange(KxLineDialog::kInsertLine, KxLineDialog::kInsertText, &KxLineDialog::OnUpdateWrite)
    .onUpdateUIRange(KxLineDialog::kDelete, KxLineDialog::kCopy, &KxLineDialog::OnUpdateWrite)
    .onUpdateUI(KxLineDialog::kPeriod, &KxLineDialog::OnUpdateWrite)
    .onUpdateUI(KxLineDialog::kControlFrame, &KxLineDialog::OnUpdateWrite)
    .onUpdateUI(KxLineDialog::kUndo, &KxLineDialog::OnUpdateUndo)
    .onUpdateUI(KxLineDialog::kRedo, &KxLineDialog::OnUpdateRedo);

namespace kxlinedialog
{
const QString kSection = QStringLiteral("LineDialog");
const QString kModule = QStringLiteral("LineDlg");
constexpr unsigned kListTimer = 1;
constexpr unsigned kListTimerMs = 100;
constexpr unsigned kWarningPicture = 1085;
constexpr int kBuiltInLast = 6;
/// The sheet's start point of the period: elements are shifted by it when shown and back when stored.
constexpr double kShiftX = 0.1;
constexpr double kShiftY = 0.3;
constexpr double kSheetHeight = 0.6;

KxLineType* TypeOf(const KxDataSet* set)
{
    return set ? static_cast<KxLineType*>(set->GetData()) : nullptr;
}

void Shift(tagDRAWDESC* head, double dx, double dy)
{
    for (tagDRAWDESC* e = head; e; e = e->pNext)
        KxDrawTransforms::ShiftElement(e, dx, dy, 0.0, 1, 0);
}

/// Sheet parameters: origin (-0.1, -0.3), unit axes, the width and the height.
void SheetParams(double width, double params[8])
{
    const double values[8] = {-kShiftX, -kShiftY, 1.0, 0.0, 0.0, 1.0, width, kSheetHeight};
    std::copy(values, values + 8, params);
}

double SheetWidth(double period)
{
    return std::max(1.0, period) + 0.2;
}
} // namespace kxlinedialog

KxLineDialog::KxLineDialog(kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplateId, parent)
    , m_pFeedback(feedback ? feedback : &KxFeedback::Default())
{
    // A copy takes the elements, not the definition lines read from the files: the application's table is
    // expanded first, or the copy (and what OK saves of it) would lose every type's geometry.
    KxLineTypes* application = KxCoreServices::Get().GetLineTypes();
    if (application) {
        application->ExpandGeometry();
        m_pWorking = application->CopyLineTypes();
    }
    if (m_pWorking) m_pWorking->SetFeedback(m_pFeedback);
}

KxLineDialog::~KxLineDialog()
{
    if (m_pWorking) m_pWorking->SetFeedback(nullptr);
}

KxLineTypes* KxLineDialog::TakeLineTypes(int detach)
{
    if (!detach) return m_pWorking.get();
    if (m_pWorking) m_pWorking->SetFeedback(nullptr);
    return m_pWorking.release();
}

bool KxLineDialog::OnInitDialog()
{
    using namespace kxlinedialog;
    m_strName.clear();
    m_nGrid = 1;
    LoadINI(QStringLiteral("LINETYPENO"), &m_strName);
    LoadINI(QStringLiteral("GRIDDRAW"), &m_nGrid);
    LoadINI(1, kSection);
    KxDialog::OnInitDialog();
    if (!m_pWorking) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_editBar.CreateInPlace(*this, kEditBar, {kInsertLine, kInsertSymbol, kInsertText, kUndo, kRedo});
    m_lineTypeBar.CreateInPlace(*this, kLineTypeBar, {kNew, kCopy, kRename, kDelete});
    m_scopes.Mark(*m_pWorking);
    SubclassDlgItem(kList, &m_list);
    m_list.SetRightAlign(0);
    FillList();
    m_rcControl = GetRectOf(kControlFrame);
    m_rcPreview = GetRectOf(kPreviewFrame);
    // Without its drawing area the editor cannot show or store anything: it ends at once and changes nothing.
    m_pControl = std::make_unique<KxSymbolGridCtrl>();
    if (!m_pControl->Initialize(kControlFrame, this, KxDrawCtrl::kExClientEdge, 0, 1)) {
        m_pControl.reset();
        EndDialog(IDCANCEL);
        return false;
    }
    KxDrawData* data = m_pControl->GetDrawData();
    m_nExact = data ? data->GetExact(0) : 0;
    if (data) data->SetExact(1, 0);
    m_pControl->SetBkColor(0xFFFFFFu);
    m_pControl->SetLineTypeByLayer(0);
    double params[8];
    SheetParams(1.2, params);
    KxDrawSheet* sheet = m_pControl->StartSheet(params, 0, 1);
    if (sheet) sheet->SetLineTypes(m_pWorking.get());
    m_pControl->CalcZoomFactors();
    m_pPainter = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPreview(painter); }, false);
    m_bInitialized = 1;
    SelectByName(m_strName);
    m_scopes.Enable(*m_pWorking, m_pCurrent);
    m_pControl->AllowInitialZoom();
    UpdateData(false);
    RedrawControl();
    return false;
}

void KxLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    const int putting = m_bPutting;
    m_bPutting = 1;
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kPeriod, m_strPeriod);
    kxw::DDX_Check(dx, kGrid, m_nGrid);
    m_bPutting = putting;
}

QAction* KxLineDialog::ToolButton(unsigned id) const
{
    if (QAction* button = m_editBar.FindButton(id)) return button;
    return m_lineTypeBar.FindButton(id);
}

void KxLineDialog::FillList()
{
    m_list.Fill(*m_pWorking, [](const KxDataSet& set) {
        const KxLineType* type = kxlinedialog::TypeOf(&set);
        return type && !type->IsInternal();
    });
}

void KxLineDialog::SelectByName(const QString& name)
{
    if (m_list.SelectNameOrFirst(name)) OnLineTypeChanged();
}

void KxLineDialog::OnLineTypeChanged()
{
    using namespace kxlinedialog;
    if (!m_pControl) return;
    const int index = m_list.Reselect([this] { StoreLineType(); });
    if (index < 0) return;
    m_strName = m_list.GetLBText(index);
    m_pCurrent = m_list.EntryAt(index);
    m_pShown = TypeOf(m_pCurrent);
    m_scopes.Check(m_pCurrent ? m_pCurrent->GetScope() : 0);
    m_scopes.Enable(*m_pWorking, m_pCurrent);
    m_strPeriod = kxw::Format(QStringLiteral("%.2f"), m_pShown ? m_pShown->GetPeriod() : 1.0);
    LoadSheet();
    m_nUndoPos = 0;
    UpdateData(false);
    RedrawControl();
    RedrawPreview();
}

void KxLineDialog::LoadSheet()
{
    using namespace kxlinedialog;
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    if (!sheet) return;
    sheet->ClearUndo(0, *m_pFeedback);
    sheet->Clear(1);
    const double width = SheetWidth(m_pShown ? m_pShown->GetPeriod() : 1.0);
    if (m_pShown) {
        tagDRAWDESC* copy = KxDrawRecords::CopyElementList(m_pShown->GetDrawItems());
        Shift(copy, kShiftX, kShiftY);
        sheet->SetElements(copy);
    }
    sheet->SetSize(width, kSheetHeight);
    m_pControl->ZoomToPlanRect(KxRect(0.0, 0.0, width, kSheetHeight), 0);
    sheet->ClearUndo(0, *m_pFeedback);
    sheet->SetModified(0);
}

void KxLineDialog::StoreLineType()
{
    using namespace kxlinedialog;
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    if (!m_pShown || !m_pCurrent || !sheet || !sheet->GetModified()) return;
    AskTemporary();
    tagDRAWDESC* edited = KxDrawRecords::CopyElementList(sheet->GetElements());
    if (sheet->GetElements() && !edited) return;
    Shift(edited, -kShiftX, -kShiftY);
    tagDRAWDESC* kept = m_pShown->GetDrawItems() ? KxDrawRecords::CopyElementList(m_pShown->GetDrawItems()) : nullptr;
    m_pShown->DeleteDrawItems();
    if (!edited || m_pShown->AddDrawItem(edited, m_pFeedback)) {
        KxDrawRecords::DeleteDrawItems(kept, 1);
        m_pWorking->SetModified(1);
        return;
    }
    // Refused (the line type would draw itself): the previous elements go back, the sheet keeps the edits.
    KxDrawRecords::DeleteDrawItems(edited, 1);
    if (kept) m_pShown->AddDrawItem(kept, m_pFeedback);
}

void KxLineDialog::AskTemporary()
{
    using namespace kxlinedialog;
    KxDataSet* kept = KxDataSetEdits::KeepTemporary(*m_pWorking, m_pCurrent, {*m_pFeedback, kModule, kTemplateId},
                                                    kTemporaryQuestion, kScopeNames);
    if (!kept) return;
    m_pCurrent = kept;
    m_pShown = TypeOf(m_pCurrent);
    FillList();
    m_list.SelectString(-1, m_pCurrent->GetName());
    m_scopes.Check(m_pCurrent->GetScope());
    m_scopes.Enable(*m_pWorking, m_pCurrent);
}

int KxLineDialog::CanEditCurrent() const
{
    return m_pShown && m_pCurrent && m_pWorking->CanWriteToScope(m_pCurrent->GetScope()) ? 1 : 0;
}

KxLineType* KxLineDialog::UserOfCurrent() const
{
    if (!m_pShown) return nullptr;
    for (KxDataSet* set = m_pWorking->GetNextDataSet(1, -1); set; set = m_pWorking->GetNextDataSet(0, -1)) {
        KxLineType* other = kxlinedialog::TypeOf(set);
        if (other && other != m_pShown && KxLineType::CheckSelfReference(other, m_pShown)) return other;
    }
    return nullptr;
}

double KxLineDialog::PeriodValue() const
{
    bool ok = false;
    const double period = m_strPeriod.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && period >= kMinPeriod ? period : kMinPeriod;
}

void KxLineDialog::RedrawControl()
{
    using namespace kxlinedialog;
    if (!m_pControl || !m_bInitialized) return;
    const double period = PeriodValue();
    m_pControl->SetGrid(0.0, 0.0, SheetWidth(period), kSheetHeight, 0.1, 0.1, m_nGrid);
    m_pControl->SetLineBand(kShiftX, kShiftY, period, m_nGrid);
    if (QWidget* widget = m_pControl->GetWidget()) widget->update();
}

void KxLineDialog::RedrawPreview()
{
    if (QWidget* widget = GetWidget()) widget->update(m_rcPreview);
}

void KxLineDialog::PaintPreview(QPainter& painter)
{
    using namespace kxlinedialog;
    if (!m_bInitialized || !m_pShown || m_rcPreview.isEmpty()) return;
    painter.save();
    painter.setClipRect(m_rcPreview);
    painter.fillRect(m_rcPreview, Qt::white);
    std::unique_ptr<KxLineType> copy(KxLineType::CopyLineType(m_pShown));
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    if (copy && sheet && sheet->GetModified()) {
        copy->DeleteDrawItems();
        tagDRAWDESC* edited = KxDrawRecords::CopyElementList(sheet->GetElements());
        Shift(edited, -kShiftX, -kShiftY);
        if (edited && !copy->AddDrawItem(edited, &KxFeedback::Silent())) {
            KxDrawRecords::DeleteDrawItems(edited, 1);
            copy.reset();
        }
    }
    if (copy) {
        copy->SetPeriod(PeriodValue());
        kxw::DC dc(&painter);
        const QPen oldPen = dc.SelectPen(QPen(Qt::black, 1));
        KxLineTypeDC* lineDC = m_pWorking->GetLineTypeDC();
        const double previousScale = lineDC ? lineDC->GetCmToPixel() : 0.0;
        if (lineDC) lineDC->SetCmToPixel(kxw::ScreenInfo::Current().PixelsPerCmX());
        kxw::DC* previousDC = m_pWorking->GetDC();
        m_pWorking->SetDC(&dc);
        const int middle = m_rcPreview.top() + m_rcPreview.height() / 2;
        const QPoint points[2] = {QPoint(m_rcPreview.left() + 1, middle), QPoint(m_rcPreview.right() - 1, middle)};
        copy->Draw(points, 2, QPoint(), 1.0, nullptr, 1);
        m_pWorking->SetDC(previousDC);
        if (lineDC) lineDC->SetCmToPixel(previousScale);
        dc.SelectPen(oldPen);
    }
    painter.restore();
}

void KxLineDialog::OnListDropDown()
{
    SetTimer(kxlinedialog::kListTimer, kxlinedialog::kListTimerMs);
}

void KxLineDialog::OnListCloseUp()
{
    KillTimer(kxlinedialog::kListTimer);
    OnLineTypeChanged();
    if (m_pControl) m_pControl->SetFocus();
}

void KxLineDialog::OnListSelected()
{
    OnLineTypeChanged();
}

void KxLineDialog::OnTimer(unsigned id)
{
    if (id == kxlinedialog::kListTimer && m_list.HighlightsOther(m_pCurrent)) OnLineTypeChanged();
}

void KxLineDialog::OnScope(unsigned id)
{
    if (!m_pCurrent) return;
    UpdateData(true);
    KxDataSet* chosen = KxDataSetEdits::InOtherScope(*m_pWorking, *m_pCurrent, m_scopes.ScopeOf(id));
    if (!chosen) return;
    StoreLineType();
    const QString name = m_pCurrent->GetName();
    KxDataSetEdits::ShowInstead(*m_pWorking, *m_pCurrent, *chosen);
    // The edits went into the type that was shown; the chosen one is shown without storing again.
    ShowAfresh(name);
}

void KxLineDialog::ShowAfresh(const QString& name)
{
    m_pCurrent = nullptr;
    m_pShown = nullptr;
    FillList();
    SelectByName(name);
}

void KxLineDialog::OnNew()
{
    using namespace kxlinedialog;
    QStringList reserved;
    for (int number = -99; number <= kBuiltInLast; ++number) reserved << kxw::Format(QStringLiteral("%d"), number);
    std::unique_ptr<KxDataSet> set = m_pWorking->QueryNewDataSet(kxw::LoadString(kNewCaption), m_strName, -1,
                                                                 &KxLineType::MakeDxfName, &reserved, this);
    if (!set) return;
    auto type = std::make_unique<KxLineType>(set->GetName(), 1.0);
    tagDRAWDESC* stroke = KxMakeTablePolyline({0.0, 0.0, 0.7, 0.0});
    if (!stroke) return;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) stroke->pLayer = layers->GetLayer(0, 0);
    type->AddDrawItem(stroke, m_pFeedback);
    type->SetLineTypeDC(m_pWorking->GetLineTypeDC());
    type->SetPeriod(1.0);
    const QString name = set->GetName();
    if (!KxDataSetEdits::AddVisible(*m_pWorking, *set, std::move(type))) return;
    FillList();
    SelectByName(name);
}

void KxLineDialog::OnCopy()
{
    using namespace kxlinedialog;
    if (!m_pCurrent) return;
    std::unique_ptr<KxDataSet> set = m_pWorking->QueryNewDataSet(kxw::LoadString(kCopyCaption), m_strName,
                                                                 m_pCurrent->GetScope(), nullptr, nullptr, this);
    if (!set) return;
    StoreLineType();
    std::unique_ptr<KxLineType> copy(KxLineType::CopyLineType(m_pShown));
    if (!copy) return;
    const QString name = set->GetName();
    copy->SetName(name);
    if (!KxDataSetEdits::AddVisible(*m_pWorking, *set, std::move(copy))) return;
    FillList();
    SelectByName(name);
}

void KxLineDialog::OnRename()
{
    using namespace kxlinedialog;
    if (!m_pCurrent) return;
    std::unique_ptr<KxDataSet> set = m_pWorking->QueryNewDataSet(kxw::LoadString(kRenameCaption), m_strName,
                                                                 m_pCurrent->GetScope(), nullptr, nullptr, this);
    if (!set) return;
    StoreLineType();
    KxLineType* type = m_pShown;
    if (!KxDataSetEdits::Rename(*m_pWorking, *m_pCurrent, *set)) return;
    if (type) type->SetName(set->GetName());
    ShowAfresh(set->GetName());
}

void KxLineDialog::OnDelete()
{
    using namespace kxlinedialog;
    if (!m_pCurrent) return;
    const QString name = m_pCurrent->GetName();
    if (const KxLineType* user = UserOfCurrent()) {
        m_pFeedback->Ask(kModule, kTemplateId, kWarningPicture, 0, kUsedElsewhere, name, user->GetName());
        return;
    }
    if (m_pFeedback->Ask(kModule, kTemplateId, kWarningPicture, 0, kDeleteQuestion, name) != 1) return;
    const int index = std::max(0, m_list.GetCurSel());
    m_pWorking->DeleteDataSet(m_pCurrent, 1);
    m_pWorking->SetModified(1);
    m_pCurrent = nullptr;
    m_pShown = nullptr;
    LoadSheet();
    FillList();
    if (m_list.GetCount() > 0) SelectByName(m_list.NameNear(index));
    else m_scopes.Enable(*m_pWorking, m_pCurrent);
    RedrawControl();
    RedrawPreview();
}

void KxLineDialog::OnGrid()
{
    UpdateData(true);
    RedrawControl();
}

void KxLineDialog::OnPeriodChanged()
{
    if (!m_bInitialized || m_bPutting) return;
    m_strPeriod = GetTextOf(kPeriod);
    if (!m_pShown) return;
    m_pShown->SetPeriod(PeriodValue());
    m_pWorking->SetModified(1);
    RedrawControl();
    RedrawPreview();
}

void KxLineDialog::OnInsert(unsigned id)
{
    if (!m_pControl || !CanEditCurrent()) return;
    if (id == kInsertLine) m_pControl->NewPolyline(nullptr, 0.0, 0.0, 0);
    else if (id == kInsertSymbol) m_pControl->NewSymbol(nullptr, 0.0, 0.0, 0);
    else m_pControl->NewText(nullptr, 0.0, 0.0, 0);
}

void KxLineDialog::OnUndoRedo(unsigned id)
{
    if (!m_pControl) return;
    if (id == kUndo) m_pControl->OnEditUndo();
    else m_pControl->OnEditRedo();
    RedrawControl();
}

void KxLineDialog::OnIdle()
{
    KxDialog::OnKickIdle();
    m_editBar.UpdateButtons(this);
    m_lineTypeBar.UpdateButtons(this);
    if (m_pControl) m_pControl->EnableWindow(CanEditCurrent() != 0);
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    double coords[2] = {0.0, 0.0};
    const int inside = m_pControl && m_pControl->GetCursorCoords(coords);
    SetTextOf(kCursorX, inside ? kxw::Format(QStringLiteral("%.4f"), coords[0] - kxlinedialog::kShiftX) : QString());
    SetTextOf(kCursorY, inside ? kxw::Format(QStringLiteral("%.4f"), coords[1] - kxlinedialog::kShiftY) : QString());
    const KxUndoMemory* undo = sheet ? sheet->GetUndo(0) : nullptr;
    const std::int64_t position = undo ? undo->GetPos() : 0;
    if (position == m_nUndoPos) return;
    m_nUndoPos = position;
    RedrawPreview();
}

void KxLineDialog::OnUpdateWrite(kxw::CmdUI* ui)
{
    ui->Enable(CanEditCurrent() != 0);
}

void KxLineDialog::OnUpdateUndo(kxw::CmdUI* ui)
{
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    ui->Enable(sheet && sheet->CanUndo());
}

void KxLineDialog::OnUpdateRedo(kxw::CmdUI* ui)
{
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    ui->Enable(sheet && sheet->CanRedo());
}

bool KxLineDialog::PreTranslateMessage(kxw::Msg& msg)
{
    const int scope = m_pCurrent && !m_strName.isEmpty() ? m_scopes.RightPressed(msg) : 0;
    if (scope == 0) return KxDialog::PreTranslateMessage(msg);
    StoreLineType();
    const QString name = m_strName;
    if (m_pWorking->EditLocation(name, scope, msg.pt, this)) ShowAfresh(name);
    return true;
}

void KxLineDialog::RestoreExact()
{
    if (KxDrawData* data = m_pControl ? m_pControl->GetDrawData() : nullptr) data->SetExact(m_nExact, 0);
}

void KxLineDialog::OnOK()
{
    using namespace kxlinedialog;
    UpdateData(true);
    StoreLineType();
    const int saved = KxDataSetEdits::SaveOnOk(*m_pWorking, KxCoreServices::Get().GetLineTypes(), m_bUndoWarning,
                                               {*m_pFeedback, kModule, kTemplateId}, kUndoWarning);
    if (saved == 0) OnCancel();
    if (saved <= 0) return;
    RestoreExact();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxLineDialog::OnCancel()
{
    RestoreExact();
    EndDialog(IDCANCEL);
}

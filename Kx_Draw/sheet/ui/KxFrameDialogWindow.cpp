// KxFrameDialog: the task window part - life cycle, layer choice, fold adaptation, the preview and the frame
// parameter file of the frame dialogs.

#include "sheet/ui/KxFrameDialog.h"
#include "sheet/ui/KxFrameDialogTexts.h"

#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxFrameFile.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxFrameGeometry.h"
#include "sheet/KxFrameTexts.h"
#include "sheet/KxParams.h"
#include "utilities/KxFeedback.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace kxframedialogwindow
{
/// The whole sheet is made a little larger than the frame, so that its outer lines lie inside.
constexpr double kSheetMargin = 0.001;
/// The background of the layer preview (COLORREF of the button face).
constexpr std::uint32_t kButtonFace = 0x00F0F0F0u;
/// Horizontal and vertical scales closer than this are one.
constexpr double kScaleDifference = 1e-4;
} // namespace kxframedialogwindow

// A null plan is accepted and sets no sheet; the methods that need m_pSheet test it themselves.
KxFrameDialog::KxFrameDialog(unsigned templateId, kxw::Wnd* parent, KxDrawDoc* document, KxDrawSheet* plan)
    : KxDrawDialog(templateId, parent), m_pDocument(document)
{
    if (plan) SetSheet(plan);
}

KxFrameDialog::~KxFrameDialog()
{
    m_pList.reset();
    // Releases the draw items and cells taken from a frame parameter file, which are held through
    // a plain pointer and an array with its own delete function.
    DeleteFrameElements();
    m_pPreview.reset();
}

// Falls back to the default feedback while none is set, so callers can use the result without a
// test.
KxFeedback& KxFrameDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

void KxFrameDialog::SwitchToTask(int) {}

// The placement is adapted first, because StartFrame sizes the preview sheet from
// m_placement.adapted.
void KxFrameDialog::Adapt()
{
    AdaptRect();
    UpdatePreview(0, m_nFromFile);
}

void KxFrameDialog::ParamChanged() {}

// Gives the plan back the comment it had before the first SetPlanComment. If none was taken, the
// plan's comment was not touched and stays.
void KxFrameDialog::OnCancel()
{
    if (m_bCommentTaken && m_pSheet) m_pSheet->SetComment(m_strPlanComment);
    m_pPreview.reset();
    KxDrawDialog::OnCancel();
}

void KxFrameDialog::OnAdapt()
{
    GotoCtrl(kAdaptCheck);
    // Comes before Adapt, so that whatever is taken over from the controls is in the members when
    // AdaptRect and the preview read them.
    UpdateData(true);
    Adapt();
}

void KxFrameDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The position is packed as x in the low and y in the high 16 bits. The casts to short keep
    // the sign: a high word of 0xFFFE is y = -2, not 65534.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    const kxw::Wnd* preview = GetDlgItem(kLayerPreview);
    // The preview's window rectangle is in screen coordinates and the click in client ones, so the
    // rectangle is converted before the test.
    if (preview && ScreenToClient(preview->GetWindowRect()).contains(at)) OnLayer();
}

void KxFrameDialog::OnLayer()
{
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    if (!layers) return;
    // Works on m_strLayer through the pointer; the layer sample and the frame preview are then
    // both redrawn with whatever name it holds.
    layers->UpdateLayer(&m_strLayer, 1, Feedback());
    ShowLayerPreview();
    UpdatePreview(0, m_nFromFile);
}

void KxFrameDialog::ShowLayerPreview()
{
    using namespace kxframedialogwindow;
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    kxw::Wnd* preview = GetDlgItem(kLayerPreview);
    auto* label = preview ? qobject_cast<QLabel*>(preview->GetWidget()) : nullptr;
    // A label without width or height would give a null pixmap, on which no painter can be opened.
    if (!layers || !label || label->width() <= 0 || label->height() <= 0) return;
    QPixmap picture(label->size());
    picture.fill(label->palette().color(QPalette::Button));
    QPainter painter(&picture);
    const QRect rect(QPoint(), label->size());
    // Uses the layer the frame will really get, so a blank choice shows the stamp layer rather
    // than nothing.
    const QString name = ElementLayer();
    // A layer that the frame is yet to make has no sample: its name stands for it.
    if (layers->GetLayer(name, 1))
        layers->UpdatePreview(&painter, rect, kButtonFace, name);
    else
        painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
    // The painter has to let go of the pixmap before the label takes it over.
    painter.end();
    label->setPixmap(picture);
}

// Trimming serves the test alone: a name of blanks gives the stamp layer, while a name with blanks
// around it comes back unchanged.
QString KxFrameDialog::ElementLayer() const
{
    if (m_strLayer.trimmed().isEmpty()) return kxframetexts::Text(kxframetexts::kStampLayer);
    return m_strLayer;
}

void KxFrameDialog::SaveParams()
{
    const QRect client = GetClientRect();
    m_nWidth = client.width();
    m_nHeight = client.height();
    // Without a list the factor loaded or preset earlier is kept and saved again.
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

void KxFrameDialog::AdaptRect()
{
    if (!m_pParams) return;
    m_placement.AdaptRect(*m_pParams, m_bAdapt);
    // While adaptation is on, the check box is left as it is. With it off, the box is disabled if
    // the parameters fix the width and enabled otherwise.
    if (m_bAdapt) return;
    if (kxw::Wnd* check = GetDlgItem(kAdaptCheck)) check->EnableWindow(!KxFrameGeometry::IsFixedWidth(*m_pParams));
}

// Makes a sheet for the preview that belongs to the caller and is not entered in the document
// here. It overwrites entries 6 and 7 of the caller's array with the sheet size: a frame of 84.1 x
// 59.4 gives 84.101 x 59.401. The sheet comes back started, so the caller fills it and then calls
// Close. Null when document, its data or the parameters are missing.
std::unique_ptr<KxDrawSheet> KxFrameDialog::StartFrame(double sheetParams[8], const QString& name)
{
    using namespace kxframedialogwindow;
    if (!m_pDocument || !m_pDocument->GetData() || !m_pParams) return nullptr;
    const KxRect whole = KxFrameGeometry::GetClipRect(1, m_placement.adapted, *m_pParams);
    sheetParams[6] = whole.Width() + kSheetMargin;
    sheetParams[7] = whole.Height() + kSheetMargin;
    auto sheet =
        std::make_unique<KxDrawSheet>(sheetParams[6], sheetParams[7], m_pDocument->GetData(), kSheetPlanFrame, name);
    sheet->Start(sheetParams, 1, 0, 1);
    return sheet;
}

void KxFrameDialog::SetPlanComment()
{
    if (!m_pSheet) return;
    // The old comment is taken once. A second preview would otherwise save the text written below
    // as the original, and OnCancel would restore that.
    if (!m_bCommentTaken) {
        m_strPlanComment = m_pSheet->GetComment();
        m_bCommentTaken = true;
    }
    // Three fields joined by bars, for example "a.PA|Blatt 1|Planrahmen".
    m_pSheet->SetComment(m_strCutFile + u'|' + m_strCutName + u'|' + m_strName);
}

// Collects the dialog's state for PrepareFrame; asViewport is 0 for the preview and 1 for a sheet
// of the document. Placement, adapted rectangle and cells are passed by address, so the request
// follows later changes to them and must not outlive the dialog.
KxFrameRequest KxFrameDialog::FrameRequest(int asViewport)
{
    KxFrameRequest request;
    request.asViewport = asViewport;
    request.plan = m_pSheet;
    request.elements = m_pElements;
    request.frameName = m_strName;
    request.paramFile = m_strFile;
    request.placement = &m_placement.rect;
    request.adapted = &m_placement.adapted;
    request.sheetParams = m_sheetParams;
    request.adaptToFolds = m_bAdapt;
    request.noGrid = m_bNoGrid;
    request.place = m_placement.place;
    request.layer = ElementLayer();
    request.draft = m_bDraft;
    request.cells = &m_cells;
    request.fromFile = m_nFromFile;
    return request;
}

void KxFrameDialog::UpdatePreview(int mode, int fromFile)
{
    // The place of the preview it replaces is drawn again as well, so that nothing of that one stays on the plan.
    KxRect area;
    // The old extent has to be read before the reset destroys the sheet it comes from.
    bool any = m_pPreview && m_pPreview->GetMinMaxBox(&area, 0, false);
    m_pPreview.reset();
    if (!m_pSheet || !m_pParams) return;
    m_pPreview = StartFrame(m_sheetParams, m_strName);
    SetPlanComment();
    if (m_pPreview) {
        KxFrameRequest request = FrameRequest(0);
        // The argument replaces the m_nFromFile that FrameRequest has filled in.
        request.fromFile = fromFile;
        PrepareFrame(*m_pPreview, *m_pParams, request);
        m_pPreview->Close();
    }
    // Old and new extent are joined: 0 to 10 and 5 to 20 in x report 0 to 20. If just one of them
    // exists it is reported alone, and with neither the pointer is null.
    KxRect built;
    if (m_pPreview && m_pPreview->GetMinMaxBox(&built, 0, false)) {
        if (any)
            area.AddRect(built);
        else
            area = built;
        any = true;
    }
    NotifyChanged(mode, any ? &area : nullptr);
}

int KxFrameDialog::LoadFrameFile(const QString& fileName)
{
    if (!m_pParams || fileName.isEmpty()) return 0;
    m_nPlaceholders = 0;
    const int loaded = KxFrameFile::LoadParams(*m_pParams, fileName, &m_nPlaceholders, m_sheetParams, m_cells,
                                               &m_pElements, Feedback());
    // The file name is kept only after a successful load, so m_strFile never names a file that was
    // refused.
    if (loaded) m_strFile = fileName;
    return loaded;
}

// Clears the pointer after the delete, so that a later FrameRequest does not hand on deleted
// items.
void KxFrameDialog::DeleteFrameElements()
{
    KxDrawBase::DeleteDrawItems(m_pElements, 1);
    m_pElements = nullptr;
    m_nPlaceholders = 0;
    DeleteCellArray(m_cells);
}

void KxFrameDialog::NoGridOnTwoScales(const KxDrawSheet* plan)
{
    if (!plan || plan->GetType() != kSheetDrawing) return;
    // The difference is absolute, not relative: 0.002 against 0.001 counts as two scales, 0.00100
    // against 0.00105 as one.
    if (std::fabs(plan->GetHzScale() - plan->GetVtScale()) <= kxframedialogwindow::kScaleDifference) return;
    Feedback().Ask(kxframedlg::Module(), 0, 1085, 1, kxframedlg::Text(kxframedlg::kNoGridHint));
    // FrameRequest passes this on to every later build, for the preview and for the frame sheets.
    m_bNoGrid = 1;
}

// Builds the frame as a sheet of the document and returns a pointer the document owns, or null.
// Document and parameters are used without a test, so the caller has to make sure of both.
KxDrawSheet* KxFrameDialog::MakeFrameSheet(const QString& name, int modified)
{
    const KxRect whole = KxFrameGeometry::GetClipRect(1, m_placement.adapted, *m_pParams);
    m_sheetParams[6] = whole.Width() + kxframedialogwindow::kSheetMargin;
    m_sheetParams[7] = whole.Height() + kxframedialogwindow::kSheetMargin;
    KxDrawSheet* frame = m_pDocument->StartSheet(m_sheetParams, modified, kSheetPlanFrame, name, -1);
    if (!frame) return nullptr;
    m_bFrameMade = 1;
    SetPlanComment();
    const int built = PrepareFrame(*frame, *m_pParams, FrameRequest(1));
    // The sheet is ended whether or not the build succeeded, and before a failed one is deleted
    // below. That loop runs from the last index down, so a deletion does not shift the sheets
    // still to be visited.
    m_pDocument->EndSheet();
    if (built) return frame;
    // A frame that could not be built whole does not stay in the document.
    for (int i = m_pDocument->GetSheetCount(-1) - 1; i >= 0; --i)
        if (m_pDocument->GetSheet(i) == frame) m_pDocument->DeleteSheet(i);
    m_bFrameMade = 0;
    return nullptr;
}

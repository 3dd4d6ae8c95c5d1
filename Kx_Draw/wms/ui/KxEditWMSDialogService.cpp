// KxEditWMSDialog: the conversation with the service - connecting, the layer list, the offered coordinate systems
// and the map request.

#include "wms/ui/KxEditWMSDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawImages.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxWmsBackground.h"
#include "wms/KxWmsTexts.h"
#include "wms/ui/KxAuthentificationDialog.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace kxeditwmsservice
{
/// Failure texts are cut to this length.
constexpr int kMaxErrorText = 2000;

// The width of 7 is a minimum, not a limit: 12.34 becomes "12.3" with three blanks before it,
// while 3500000 becomes "3500000.0" in full.
QString CoordText(double value)
{
    return QString::asprintf("%7.1f", value);
}
} // namespace kxeditwmsservice

// Reads the server box alone, so the other fields need not hold valid values yet. A newly parsed
// address ends the connection, and OnUpdateMap then refuses until OnConnect has succeeded again.
void KxEditWMSDialog::ParseServerUrl()
{
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kServer)) m_strServer = box->GetText();
    m_address = KxWmsAddress::Parse(m_strServer);
    m_bConnected = false;
}

// Tree, offers and rows go together: a row number is an index into the tree's layers, so rows left
// over from an earlier service would point at the wrong layers or past the end.
void KxEditWMSDialog::ClearLayers()
{
    m_tree = KxWmsLayerTree();
    m_offers.clear();
    if (m_pList) m_pList->DeleteAllItems();
}

void KxEditWMSDialog::OnConnect()
{
    if (!UpdateData(true)) return;
    KxDialogFeedback feedback(this);
    feedback.Progress(kxw::LoadString(kxwms::kConnecting));
    ClearLayers();
    // Reset before the attempt, so that a failed connection leaves the dialog unconnected and
    // OnUpdateMap stops at its check.
    m_bConnected = false;
    m_address = KxWmsAddress::Parse(m_strServer);
    if (m_address.GetProtocol() != 0) {
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(kCrsBox)) box->ResetContent();
        // With the box emptied and no extent marked, OnSelectCrs finds no selection and ends in
        // UpdateCrsBox(0), which writes "n.a." in the four fields and sets the coverage picture to
        // unknown.
        m_current.hasBox = 0;
        OnSelectCrs();
    }
    KxWmsCapabilities capabilities(Http(), feedback);
    const int connected = capabilities.Connect(m_address, m_credentials, KxAuthentificationDialog::Asker(this));
    feedback.EndProgress();
    if (!connected) return;
    m_bConnected = true;
    m_strVersion = capabilities.GetVersionParameter();
    m_strCrsKey = capabilities.GetCrsKey();
    m_nMaxWidth = capabilities.GetMaxWidth();
    m_nMaxHeight = capabilities.GetMaxHeight();
    m_tree = capabilities.GetLayerTree();
    if (m_pList) {
        // Rows are inserted in the order of GetLayers(), so row n stands for layer n. OnUpdateMap
        // relies on this when it collects the layer names; sorting the list control would break
        // it.
        int row = 0;
        for (const KxWmsLayerTree::Layer& layer : m_tree.GetLayers())
            m_pList->InsertItem(row++, KxWmsLayerTree::RowText(layer));
        if (row > 0) m_pList->SetCurSel(0);
    }
    // Needs the size limits taken over above. BuildCrsList in turn needs the new tree and the
    // selected row.
    CheckResolution();
    BuildCrsList();
    ResizeBands();
}

// The rows come in ascending order; the result is empty without a list control or without a check
// mark.
std::vector<int> KxEditWMSDialog::CheckedRows() const
{
    std::vector<int> rows;
    if (!m_pList) return rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) rows.push_back(row);
    return rows;
}

// Offers and box entries are written in the same order, because OnSelectCrs uses the box index
// directly as an index into m_offers. Without a selected row the box stays empty and both common
// scales stay at -1.
void KxEditWMSDialog::BuildCrsList()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kCrsBox);
    const bool selected = m_pList && m_pList->GetCurSel() >= 0;
    const std::vector<int> checked = CheckedRows();
    m_offers = m_tree.Offers(checked, selected, m_extent);
    m_nCommonMin = m_nCommonMax = -1;
    if (box) box->ResetContent();
    if (!selected) return;
    for (const KxWmsLayerTree::Crs& offer : m_offers)
        if (box) box->AddString(offer.name + (offer.axisXY ? QStringLiteral(" (xy)") : QStringLiteral(" (yx)")));
    // SelectCrs has already run OnSelectCrs, but without a matching offer. Once the first entry is
    // chosen as fallback, it must run again so that m_current follows the box.
    if (!SelectCrs(nullptr, nullptr) && box && box->GetCount() > 0) {
        box->SetCurSel(0);
        OnSelectCrs();
    }
    m_tree.CommonScales(checked, &m_nCommonMin, &m_nCommonMax);
}

// Returns 1 when an offer matches. Without a match the box keeps its selection, and the extent
// fields are refreshed all the same.
int KxEditWMSDialog::SelectCrs(const QString* name, const int* axisXY)
{
    const int index = KxWmsLayerTree::SelectOffer(m_offers, name, axisXY);
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kCrsBox); box && index >= 0) box->SetCurSel(index);
    OnSelectCrs();
    return index >= 0 ? 1 : 0;
}

// Copies the chosen offer into m_current, which the map request later reads for name and axis
// order. An index outside the offers leaves m_current as it was and shows its own box without
// asking the tree again.
void KxEditWMSDialog::OnSelectCrs()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kCrsBox);
    const int index = box ? box->GetCurSel() : -1;
    if (index >= 0 && index < static_cast<int>(m_offers.size())) {
        m_current = m_offers[static_cast<std::size_t>(index)];
        UpdateCrsBox(1);
        return;
    }
    UpdateCrsBox(0);
}

void KxEditWMSDialog::UpdateCrsBox(int reread)
{
    using kxeditwmsservice::CoordText;
    // The offer's box as it stands in the list (a "(yx)" twin holds its box already swapped).
    KxWmsLayerTree::Box box = KxWmsLayerTree::OfferBox(m_current);
    // The extent depends on the checked layers, so it is fetched anew for them; the call may also
    // change hasBox in m_current, which is why hasBox is read only afterwards.
    if (reread) m_tree.CurrentBox(CheckedRows(), m_current.name, m_current.axisXY, &m_current.hasBox, &box);
    const bool hasBox = m_current.hasBox != 0;
    SetDlgItemText(kBoxEastMin, hasBox ? CoordText(box.eastMin) : QStringLiteral("n.a."));
    SetDlgItemText(kBoxEastMax, hasBox ? CoordText(box.eastMax) : QStringLiteral("n.a."));
    SetDlgItemText(kBoxNorthMin, hasBox ? CoordText(box.northMin) : QStringLiteral("n.a."));
    SetDlgItemText(kBoxNorthMax, hasBox ? CoordText(box.northMax) : QStringLiteral("n.a."));
    // The whole map extent must lie inside the box, edges included: with a box from 100 to 200
    // east, an extent from 100 to 200 is covered and one from 99.9 to 200 is not.
    m_bCovered = hasBox && box.eastMin <= m_extent.eastMin && m_extent.eastMax <= box.eastMax &&
                         box.northMin <= m_extent.northMin && m_extent.northMax <= box.northMax
                     ? 1
                     : 0;
    // m_bCovered is 0 both for a missing box and for an extent outside it; only the picture tells
    // the two apart.
    m_nCoverPicture = !hasBox ? kCoverUnknown : (m_bCovered ? kCoverYes : kCoverNo);
    NotifyChanged(0, nullptr);
    Invalidate();
}

// The first call brings the fields up to date for the current system even when no row is selected,
// a case in which BuildCrsList returns before it reaches them.
std::intptr_t KxEditWMSDialog::OnLayerCheckChanged()
{
    UpdateCrsBox(1);
    BuildCrsList();
    return 0;
}

void KxEditWMSDialog::OnResolutionChanged()
{
    // Only the field is read: the others may not hold their values yet while this one is written.
    m_strPixelSize = GetDlgItemText(kPixelSize);
}

// Only ever raises the pixel size. Text that is no number reads as 0 and is therefore replaced as
// soon as the least size is above 0.
void KxEditWMSDialog::CheckResolution()
{
    const double least = KxWmsMapRequest::MinimumPixelSize(m_extent, m_nMaxWidth, m_nMaxHeight);
    if (m_strPixelSize.toDouble() >= least) return;
    m_strPixelSize = QString::number(least, 'f', 1);
    SetDlgItemText(kPixelSize, m_strPixelSize);
}

// Fills width and height in every case, and may change the pixel size, so callers must use the
// values as they stand after the call. Any answer other than 1 keeps the pixel size and moves to
// its field.
bool KxEditWMSDialog::ImageSizeFits(int* width, int* height)
{
    KxWmsMapRequest::ImageSize(m_extent, m_strPixelSize.toDouble(), width, height);
    if (*width <= m_nMaxWidth && *height <= m_nMaxHeight) return true;
    KxDialogFeedback feedback(this);
    if (feedback.Ask(QStringLiteral("DrawEdit"), kTemplateId, 1085, 0, kxwms::kResolutionTooHigh) != 1) {
        GotoCtrl(kPixelSize);
        return false;
    }
    CheckResolution();
    KxWmsMapRequest::ImageSize(m_extent, m_strPixelSize.toDouble(), width, height);
    if (*width > m_nMaxWidth || *height > m_nMaxHeight) {
        // One limit for both sides leaves a service whose limits differ above the smaller one (and the value
        // written with one decimal may lie below the least): the user agreed, so the size that fits both is taken
        // rather than asking the same question again and again.
        const double dE = m_extent.eastMax - m_extent.eastMin;
        const double dN = m_extent.northMax - m_extent.northMin;
        // The side that needs the coarser pixels decides: 3000 m by 2000 m with limits of 1000 and
        // 500 gives 3.0 and 4.0, so 4.0 counts and "4.1" is written. The lower bound of 1 avoids a
        // division by zero.
        const double fitting = std::max(dE / std::max(m_nMaxWidth, 1), dN / std::max(m_nMaxHeight, 1));
        // Plus 0.1 m as the least pixel size has it; written with one decimal it still lies above `fitting`.
        m_strPixelSize = QString::number(fitting + 0.1, 'f', 1);
        SetDlgItemText(kPixelSize, m_strPixelSize);
        KxWmsMapRequest::ImageSize(m_extent, m_strPixelSize.toDouble(), width, height);
    }
    return *width <= m_nMaxWidth && *height <= m_nMaxHeight;
}

bool KxEditWMSDialog::RequestFieldsAreNumbers()
{
    KxDialogFeedback feedback(this);
    // Ids and texts are paired by position; the first field refused ends the check.
    const int ids[5] = {kEastMin, kEastMax, kNorthMin, kNorthMax, kPixelSize};
    QString* texts[5] = {&m_strExtent[0], &m_strExtent[1], &m_strExtent[2], &m_strExtent[3], &m_strPixelSize};
    for (int i = 0; i < 5; ++i)
        if (!KxNumberField::Take(*this, ids[i], *texts[i], feedback, 0, kTemplateId)) return false;
    return true;
}

void KxEditWMSDialog::OnUpdateMap()
{
    // Letters in the extent or the pixel size would ask the service for another place or size than the fields say.
    if (!RequestFieldsAreNumbers() || !UpdateData(true)) return;
    if (!m_bConnected) {
        Tell(kxwms::kNotConnected);
        GotoCtrl(kConnect);
        return;
    }
    const std::vector<int> checked = CheckedRows();
    if (checked.empty()) {
        Tell(kxwms::kChooseLayer);
        return;
    }
    auto* box = GetDlgItemAs<kxw::ComboBox>(kCrsBox);
    if (!box || box->GetCount() == 0) {
        Tell(kxwms::kNoCommonCrs);
        return;
    }
    // TakeImage dereferences the sheet, so it must exist before anything is downloaded.
    if (!m_pSheet || m_pSheet->GetScale() <= 0.0) return;
    int width = 0;
    int height = 0;
    if (!ImageSizeFits(&width, &height)) return;
    // Computed only now because ImageSizeFits may have changed width, height and pixel size.
    const QString resolution = KxWmsMapRequest::ResolutionParameter(m_extent, width, height, m_nCommonMax);
    if (!m_bCovered) {
        Tell(kxwms::kNotCovered);
        return;
    }
    KxWmsMapRequest::Service service;
    service.prefix = m_address.GetProtocol() == 2 ? QStringLiteral("https://") : QStringLiteral("http://");
    service.host = m_address.GetServer();
    service.path = m_address.GetPath();
    service.extra = m_address.GetExtra();
    service.versionParameter = m_strVersion;
    service.crsKey = m_strCrsKey;
    service.crs = box->GetCurSel() >= 0 ? m_current.name : QString();
    for (int row : checked)
        service.layers << m_tree.GetLayers()[static_cast<std::size_t>(row)].names;
    KxDialogFeedback feedback(this);
    feedback.Progress(QStringLiteral("Load WMS"));
    QString errors;
    const QString text = KxWmsMapRequest::Download(
        service, KxWmsMapRequest::BoundingBox(m_extent, m_current.axisXY != 0), width, height, resolution,
        KxDrawBase::GetWMSCacheFolder(), m_credentials.user, m_credentials.password, m_credentials.keep != 0, Http(),
        &errors);
    feedback.EndProgress();
    // An empty text means failure. The collected errors come before the general sentence, and the
    // cut keeps the beginning.
    if (text.isEmpty()) {
        if (!errors.isEmpty()) errors += QStringLiteral("\n\n");
        errors += kxw::LoadString(kxwms::kNoImage);
        KxDialogFeedback(this).Ask(QStringLiteral("DrawEdit"), KxWmsCapabilities::kAnswerHelpId, 1090, 0,
                                   errors.left(kxeditwmsservice::kMaxErrorText));
        NotifyChanged(0, nullptr);
        return;
    }
    if (!TakeImage(text, width, height)) return;
    NotifyChanged(0, nullptr);
}

// The text has the form "file|request", and the element stores it whole. Until the new element
// exists, each failure removes the downloaded file, and the image key too once there is one.
bool KxEditWMSDialog::TakeImage(const QString& text, int width, int height)
{
    const QString file = text.section(u'|', 0, 0);
    // The new picture is loaded first: a refused one leaves the working element as it was.
    const int key = KxDrawImages::Load(file, width, height);
    if (key < 0) {
        QFile::remove(file);
        return false;
    }
    tagDRAWDESC* element = KxDrawBase::AllocElement(kDrawWMS, text.size());
    if (!element) {
        KxDrawImages::Release(key);
        QFile::remove(file);
        return false;
    }
    KxDrawDesc::SetImageKey(element, key);
    const double data[KxDrawDesc::kWMSSlots] = {0.0, 0.0, 0.0, 0.0, -1.0, -1.0, 1.0};
    std::memcpy(KxDrawDesc::Slots(element), data, sizeof(data));
    // Copies exactly the number of UTF-16 units the element was allocated for, without a
    // terminating zero.
    std::memcpy(KxDrawDesc::TextAt(element, KxDrawDesc::kWMSSlots), text.utf16(), sizeof(char16_t) * text.size());
    KxDrawBase::SetWMSAxisXY(element, m_current.axisXY);
    SetAttributesTo(element, m_pEdited);
    KxWmsBackground::Place(element, *m_pSheet, m_extent, m_strPixelSize.toDouble(), m_nOpacity);
    // Must come before the assignments below, which overwrite the old element and image key.
    DropWorking();
    m_pWorking = element;
    m_nImage = key;
    m_strRequest = text.section(u'|', 1, 1);
    kxw::Trace(QStringLiteral("KxEditWMSDialog.OnUpdateMap(): image %s"), file);
    return true;
}

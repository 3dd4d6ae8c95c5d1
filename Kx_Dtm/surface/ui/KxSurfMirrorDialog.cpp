/*
 * Copies lanes of a pavement book to the other side of its alignment. The sign of a lane index
 * carries the side throughout: positive is right, negative is left, and 0 stands for the
 * alignment. FillPlaces stores the lane pointers in the list, OnOK trims the book and turns the
 * chosen pointer into an index, and Mirror builds the copies, makes room for them and adds them.
 * The book and the lane belong to the caller and must outlive the dialog.
 */
#include "surface/ui/KxSurfMirrorDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "surface/KxSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

KXW_REGISTER_RESOURCES(KxSurfMirrorDialog)
{
    using D = KxSurfMirrorDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kCaptionText, QStringLiteral("Spur '%s' spiegeln"));
    kxw::Dlg d(D::kTemplateId, u"Fahrspur spiegeln");
    d.font(u"Microsoft Sans Serif", 8).size(200, 104);
    d.label(-1, QString::fromUtf8("&Fahrspur einfügen nach")).at(7, 9, 90, 8).dropList(D::kInsertAfter).at(100, 7, 93, 80);
    d.group(-1, u"Optionen").at(7, 26, 186, 44);
    d.check(D::kChangeSign, u"&Vorzeichen der Querneigung wechseln").at(14, 39, 172, 10);
    d.check(D::kFollowing, u"&Nachfolgende Fahrspuren ebenfalls spiegeln").at(14, 53, 172, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(87, 83, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(143, 83, 50, 14);
    r.AddDialog(module, d);
}

namespace kxsurfmirrordialog
{
/// The lanes' side letters ("L|R") of the lane codes.
constexpr unsigned kSideTexts = KxLane::kSideTexts;

KxLane* ItemLane(const kxw::ComboBox& box, int item)
{
    return reinterpret_cast<KxLane*>(std::intptr_t(box.GetItemData(item)));
}
} // namespace kxsurfmirrordialog

KxSurfMirrorDialog::KxSurfMirrorDialog(KxLane* lane, KxSurface* book, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pLane(lane), m_pBook(book)
{}

void KxSurfMirrorDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kChangeSign, m_bChangeSign);
    kxw::DDX_Check(dx, kFollowing, m_bFollowing);
}

bool KxSurfMirrorDialog::OnInitDialog()
{
    SetWindowText(kxw::Format(kxw::LoadString(kCaptionText), m_pLane->GetName()));
    KxDialog::OnInitDialog();
    FillPlaces();
    return true;
}

void KxSurfMirrorDialog::FillPlaces()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kInsertAfter);
    if (!box) return;
    // The item data holds the lane pointer, null for the alignment, so OnOK finds the lane without
    // comparing names; a negative result of AddString leaves no item to attach it to.
    const auto add = [box](const QString& text, const KxLane* lane) {
        const int item = box->AddString(text);
        if (item >= 0) box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(lane)));
    };
    const bool right = m_pBook->GetLaneIndex(m_pLane) > 0;
    // Runs backwards so that the outermost left lane comes first and the innermost stands next to
    // the alignment. Lanes without points are left out, as Trim in OnOK would remove the
    // placeholders.
    if (right)
        for (int p = m_pBook->GetLlaneCount(); p-- > 0;) {
            const KxLane* lane = m_pBook->GetLlane(p);
            if (lane->GetPointCount() > 0) add(lane->GetName(), lane);
        }
    if (m_pBook->GetAxis()) add(m_pBook->GetAxisName(), nullptr);
    if (!right)
        for (int p = 0; p < m_pBook->GetRlaneCount(); ++p) {
            const KxLane* lane = m_pBook->GetRlane(p);
            if (lane->GetPointCount() > 0) add(lane->GetName(), lane);
        }
    // By default the copies go outside the outermost lane of the other side.
    if (box->GetCount() > 0) box->SetCurSel(right ? 0 : box->GetCount() - 1);
}

void KxSurfMirrorDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kInsertAfter);
    const KxLane* chosen = box && box->GetCurSel() >= 0 ? kxsurfmirrordialog::ItemLane(*box, box->GetCurSel()) : nullptr;
    // The placeholders of new lanes go first; the chosen place and the mirrored lane have points and stay.
    m_pBook->Trim();
    // The index is taken after Trim, so it matches the numbering Mirror works on; the alignment
    // and an empty choice both give place 0, the innermost position.
    Mirror(chosen ? m_pBook->GetLaneIndex(chosen) : 0);
    EndDialog(IDOK);
}

void KxSurfMirrorDialog::Mirror(int place)
{
    const int index = m_pBook->GetLaneIndex(m_pLane);
    // Index 0 belongs to neither side, so there is nothing to mirror.
    if (index == 0) return;
    const bool toLeft = index > 0;
    // With four right lanes, index 2 and the switch set, the loop copies lanes 2, 3 and 4; without
    // the switch it copies only lane 2.
    const int last = m_bFollowing ? (toLeft ? m_pBook->GetRlaneCount() : -m_pBook->GetLlaneCount()) : index;
    const QString side = kxw::LoadString(kxsurfmirrordialog::kSideTexts).section(u'|', toLeft ? 0 : 1, toLeft ? 0 : 1);
    std::vector<std::unique_ptr<KxLane>> copies;
    for (int k = index; toLeft ? k <= last : k >= last; k += toLeft ? 1 : -1) {
        const KxLane& source = *m_pBook->GetLane(k);
        auto copy = KxLane::Copy(source, m_pBook, m_bChangeSign);
        // A lane whose name is just its code gets an empty name, so the code of the old side is
        // not carried over; an own name gets the new side's letter appended.
        const bool ownName = source.GetName() != source.GetCode(0);
        copy->SetName(ownName ? source.GetName() + QStringLiteral(" - ") + side : QString(),
                      copy->GetCrossfallUnit(), 0, copy->GetType());
        const int step = static_cast<int>(copies.size()) + 1;
        // Copies are numbered outward from the place in source order: for place -1 two copies from
        // the right become -2 and -3.
        copy->SetIndex(toLeft ? place - step : place + step);
        copies.push_back(std::move(copy));
    }
    const int count = static_cast<int>(copies.size());
    // Only lanes outside the place move, by the number of copies: with place -1 and two copies, -2
    // becomes -4 and -3 becomes -5. This must happen before the copies are added, or they would be
    // moved as well.
    for (int p = 0; toLeft && p < m_pBook->GetLlaneCount(); ++p)
        if (KxLane* lane = m_pBook->GetLlane(p); lane->GetIndex() < place) lane->SetIndex(lane->GetIndex() - count);
    for (int p = 0; !toLeft && p < m_pBook->GetRlaneCount(); ++p)
        if (KxLane* lane = m_pBook->GetRlane(p); lane->GetIndex() > place) lane->SetIndex(lane->GetIndex() + count);
    for (auto& copy : copies)
        m_pBook->AddLane(std::move(copy));
    // The counts are read after the copies are in, so the placeholders get the next free index:
    // three left lanes and two copies make five, and the new one is -6.
    m_pBook->AddLane(std::make_unique<KxLane>(m_pBook, -(m_pBook->GetLlaneCount() + 1)));
    m_pBook->AddLane(std::make_unique<KxLane>(m_pBook, m_pBook->GetRlaneCount() + 1));
}

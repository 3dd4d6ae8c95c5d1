// KxAccessPage2: the coordinate page of the Access table sheet.

#include "access/ui/KxAccessPage2.h"

#include "access/ui/KxAccessDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxAccessPage2)
{
    using P = KxAccessPage2;
    // Only the point name has a range edit; the coordinates have none, in keeping with Columns(),
    // which gives their slots no range. The range label needs its own id so that ShowRanges() can
    // hide it.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), Dlg(P::kTemplateId, u"Koordinaten")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(250, 150)
                                                     .label(-1, u"DB-Spalte")
                                                     .at(75, 6, 100, 8)
                                                     .label(P::kNameRangeLabel, u"Bereich")
                                                     .at(185, 6, 50, 8)
                                                     .label(-1, u"&Punktname")
                                                     .at(10, 20, 60, 8)
                                                     .dropList(P::kName)
                                                     .at(75, 18, 100, 120)
                                                     .edit(P::kNameRange)
                                                     .at(185, 18, 40, 12)
                                                     .label(-1, u"&Rechtswert")
                                                     .at(10, 38, 60, 8)
                                                     .dropList(P::kEast)
                                                     .at(75, 36, 100, 120)
                                                     .label(-1, u"&Hochwert")
                                                     .at(10, 56, 60, 8)
                                                     .dropList(P::kNorth)
                                                     .at(75, 54, 100, 120)
                                                     .label(-1, u"Höh&e")
                                                     .at(10, 74, 60, 8)
                                                     .dropList(P::kHeight)
                                                     .at(75, 72, 100, 120)
                                                     .group(-1, u"Wertigkeit der Koordinaten")
                                                     .at(4, 94, 242, 50)
                                                     .label(-1, u"in Lage")
                                                     .at(10, 108, 60, 8)
                                                     .dropList(P::kValidHz)
                                                     .at(75, 106, 100, 80)
                                                     .label(-1, u"in Höhe")
                                                     .at(10, 126, 60, 8)
                                                     .dropList(P::kValidVt)
                                                     .at(75, 124, 100, 80));
}

KxAccessPage2::KxAccessPage2(KxAccessDialog& sheet) : KxPropertyPage(kTemplateId), m_sheet(sheet) {}

// Only the two validity lists are filled here, once, because their entries are fixed. The column
// lists depend on the chosen table and are filled on each activation instead.
bool KxAccessPage2::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    if (auto* hz = dynamic_cast<ComboBox*>(GetDlgItem(kValidHz))) {
        // The position in the list is the stored value, so the order must stay as it is: "Nie" is
        // index 1, which PositionValidity() turns into the format's 2.
        for (const char16_t* entry : {u"Immer", u"Nie"})
            hz->AddString(QString::fromUtf16(entry));
        hz->SetCurSel(m_sheet.Settings().validHz);
    }
    if (auto* vt = dynamic_cast<ComboBox*>(GetDlgItem(kValidVt))) {
        // The order must match the cases of HeightValidity(), which differ from the format's
        // codes: "Ungleich 0" is index 2 and becomes 3, "Nie" is index 4 and becomes 2.
        for (const char16_t* entry : {u"Immer", u"Nicht leer", u"Ungleich 0", u"> -9999", u"Nie"})
            vt->AddString(QString::fromUtf16(entry));
        vt->SetCurSel(m_sheet.Settings().validVt);
    }
    return result;
}

// The table may have been changed on the first page since the last visit, so the lists are built
// again from the sheet's current columns. A stored column that is also found in the new table is
// selected again.
bool KxAccessPage2::OnSetActive()
{
    const KxAccessSettings& s = m_sheet.Settings();
    // No empty entry is offered in these four lists, because Check() refuses the settings if one
    // of the columns is missing.
    m_sheet.FillColumns(*this, kName, false, s.columnName);
    m_sheet.FillColumns(*this, kEast, false, s.columnEast);
    m_sheet.FillColumns(*this, kNorth, false, s.columnNorth);
    m_sheet.FillColumns(*this, kHeight, false, s.columnHeight);
    SetTextOf(kNameRange, s.rangeName);
    // The ranges flag may have been switched on the first page while this page was not shown.
    m_sheet.ShowRanges();
    return true;
}

// Overwrites all values of the page, so a list without a selection clears the stored column. The
// page can always be left; missing or doubled columns are refused only by Check() on OK.
bool KxAccessPage2::OnKillActive()
{
    KxAccessSettings& s = m_sheet.Settings();
    s.columnName = KxAccessDialog::Selected(*this, kName);
    s.columnEast = KxAccessDialog::Selected(*this, kEast);
    s.columnNorth = KxAccessDialog::Selected(*this, kNorth);
    s.columnHeight = KxAccessDialog::Selected(*this, kHeight);
    // Read even while the edit is hidden, so a typed range survives switching the ranges off and
    // on again.
    s.rangeName = GetTextOf(kNameRange);
    // Stores list positions, not the format's codes; PositionValidity() and HeightValidity()
    // translate them.
    s.validHz = GetIndexOf(kValidHz);
    s.validVt = GetIndexOf(kValidVt);
    return true;
}

/*
 * Runs the common course of an option sheet around hooks that the device sheets override. Opening
 * loads the settings, builds the pages, then sizes and places the window; OK takes over the active
 * page, checks the Z-file and the device's pages, stores, and closes. Any step that fails leaves
 * the sheet open. Results are read from the file page, which the derived sheet owns.
 */
#include "rawconv/ui/KxZFileSheet.h"

#include "rawconv/KxRawReformatDriver.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxAccelTable.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

// The file page is not constructed yet when this runs, so its reference may be kept here but not
// used.
KxZFileSheet::KxZFileSheet(KxZFilePage& filePage, unsigned accelerators, Refusal refusal, kxw::Wnd* parent)
    : KxPropertySheet(parent), m_filePage(filePage), m_accelerators(accelerators), m_refusal(std::move(refusal))
{
}

bool KxZFileSheet::OnInitDialog()
{
    // Has to come first, because the pages copy their members into the controls when they are
    // made.
    LoadParameters();
    KxPropertySheet::OnInitDialog();
    const QString title = m_title.isEmpty() ? m_filePage.typeText : m_title;
    if (!title.isEmpty())
        SetWindowText(title);
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    KeepOnScreen();
    return true;
}

void KxZFileSheet::KeepOnScreen()
{
    QWidget* widget = GetWidget();
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!widget || !screen)
        return;
    // The sheet was placed at its first size and grew to its largest page since: its buttons must stay reachable.
    const QRect area = screen->availableGeometry();
    QRect frame = widget->frameGeometry();
    // Right and bottom are limited first, left and top last, so the top left corner wins on a
    // small screen. With an area from 0 to 1919, a frame 600 wide at 1500 moves to 1320; one 2200
    // wide goes to -280 and then back to 0.
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    widget->move(frame.topLeft());
}

int KxZFileSheet::GetZFile(QString& zFile) const
{
    zFile = m_filePage.zFile;
    return m_filePage.writeMode;
}

int KxZFileSheet::CheckZFile()
{
    if (!KxRawReformatDriver::IsOneOfInputs(m_filePage.zFile, m_filePage.files))
        return 1;
    // Brings the page forward before the message, so the refused name is in view behind it.
    SetActivePage(&m_filePage);
    QueryBox(m_refusal.module, m_refusal.help, 1090, 0, kxraw::Text(m_refusal.text), m_filePage.zFile);
    return 0;
}

bool KxZFileSheet::PreTranslateMessage(kxw::Msg& msg)
{
    // Both the dialog keys and the accelerators see every message.
    const bool dialogTook = KxPropertySheet::PreTranslateMessage(msg);
    const kxw::AccelTable* table = kxw::AccelTable::Load(m_accelerators);
    // Only key presses are translated, and the command goes to the file page whichever page is
    // active.
    const bool acceleratorTook =
        table && msg.message == kxm::WM_KEYDOWN && table->TranslateAccelerator(&m_filePage, msg);
    return dialogTook || acceleratorTook;
}

void KxZFileSheet::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    // Closing does not switch pages, so the active page is asked here to hand over its data; the
    // checks below read the members.
    if (page && !page->OnKillActive())
        return;
    // The order matters: storing comes last, so a refused sheet leaves the settings untouched, and
    // CheckPages may prepare what SaveParameters writes.
    if (!CheckZFile() || !CheckPages() || !SaveParameters())
        return;
    EndDialog(IDOK);
}

// KxPrintDialog: the values moved between the pages and the print parameters.

#include "print/ui/KxPrintDialog.h"

#include "framework/CPrintParams.h"
#include "framework/ui/KxWinApp.h"

namespace
{
constexpr unsigned kTextSelection = KxPrintDlg1::kTextSelection;
constexpr unsigned kMarkedLines = KxPrintDlg1::kMarkedLines;

// The text selection wins when both bits are set.
int ChoiceOfType(unsigned type)
{
    if (type & kTextSelection)
        return 1;
    return (type & kMarkedLines) ? 2 : 0;
}

unsigned TypeOfChoice(int choice, unsigned offered)
{
    // Masking with the offered flags turns a choice that is not available into 0: choice 1 without
    // kTextSelection in the flags gives 0, which ChoiceOfType shows as choice 0.
    if (choice == 1)
        return offered & kTextSelection;
    return choice == 2 ? offered & kMarkedLines : 0;
}
} // namespace

// Overwrites the parameters with the page members, so the pages must have been filled by PPtoData
// before. It reads members, not controls; StoreActivePage has to run first for input on the active
// page to count.
void KxPrintDialog::DataToPP()
{
    CPrintParams* p = m_pParams;
    if (!p)
        return;
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("PrintDlg.DataToPP: LineIndex=%d"), m_Page2.m_LineIndex);
    p->m_nFirstPage = m_Page2.m_FirstPage;
    p->m_nDuplex = m_Page1.m_nOutputMode;
    p->m_nCopies = m_Page1.m_nCopies;
    // The page counts this value from 0 and the parameters from 2: flag 1 is stored as 3, and
    // PPtoData subtracts the 2 again.
    p->m_nDupNeed = m_Page1.m_nDupFlag + 2;
    p->m_strPrinter = m_Page1.m_strPrinter;
    // A stored setup, numbered above 0, keeps its printer to itself and leaves the general one
    // unchanged.
    if (p->GetMyPrint() <= 0)
        p->m_strGeneralPrinter = m_Page1.m_strPrinter;
    p->SetSelType(TypeOfChoice(m_Page1.m_nSelection, p->GetSelFlags()), m_Page1.m_bOnlySelected);
    p->m_bColored = m_Page1.m_bColored;
    p->m_bIndex = m_Page2.m_LineIndex;
    // One number holds both the switch and the size: 5 means blocks of 5 lines, 0 means off.
    // Switching blocks off therefore loses the size, and PPtoData brings back 0.
    p->m_nBlock = m_Page2.m_Block ? m_Page2.m_LinesPerBlock : 0;
    p->m_nTop = m_Page3.m_TopSpace;
    p->m_nBottom = m_Page3.m_BottomSpace;
    p->m_nLeft = m_Page3.m_LeftSpace;
    p->m_nRight = m_Page3.m_RightSpace;
    p->m_bLeftRight = m_Page3.m_SwapOnDuplex;
    p->m_strFont1 = m_Page4.m_FontName[0];
    p->m_nFontSize1 = m_Page4.m_FontSize[0];
    p->m_bBold1 = m_Page4.m_Bold[0];
    p->m_bAsText1 = m_Page4.m_AsText[0];
    p->m_bAsView1 = m_Page4.m_AsView[0];
    p->m_strFont2 = m_Page4.m_FontName[1];
    p->m_nFontSize2 = m_Page4.m_FontSize[1];
    p->m_bBold2 = m_Page4.m_Bold[1];
    p->m_bAsView2 = m_Page4.m_AsView[1];
    p->m_bEqualTop = m_Page5.m_bEqualTop;
    for (int slot = 0; slot < 2; ++slot) {
        p->m_strTop[slot] = m_Page5.m_Text[slot];
        // The layout step reads m_nTopPrinted, so it is set together with the line count.
        p->m_nTopLines[slot] = p->m_nTopPrinted[slot] = m_Page5.m_nLines[slot];
        p->m_bFrame[slot] = m_Page5.m_bFrame[slot];
        p->m_bHead[slot] = m_Page5.m_bHead[slot];
    }
    p->m_strLastHeadFile = m_Page5.m_strLastHeadFile;
}

// The page strings and m_bOnlySelected are not copied, so they keep their values through
// RebuildPageTable.
void KxPrintDialog::PPtoData()
{
    const CPrintParams* p = m_pParams;
    if (!p)
        return;
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("PrintDlg.PPToData"));
    m_Page2.m_FirstPage = p->m_nFirstPage;
    m_Page1.m_nOutputMode = p->m_nDuplex;
    m_Page1.m_nCopies = p->m_nCopies;
    m_Page1.m_nDupFlag = p->m_nDupNeed - 2;
    m_Page1.m_strPrinter = p->m_strPrinter;
    m_Page1.m_nSelection = ChoiceOfType(p->GetSelType());
    m_Page1.m_nSelFlags = p->GetSelFlags();
    m_Page1.m_bColored = p->m_bColored;
    // Moves only in this direction: the count is a result of the page step, not a setting.
    m_Page1.m_nPages = p->m_nPages;
    m_Page2.m_LineIndex = p->m_bIndex;
    m_Page2.m_Block = p->m_nBlock > 0;
    m_Page2.m_LinesPerBlock = p->m_nBlock;
    m_Page3.m_TopSpace = p->m_nTop;
    m_Page3.m_BottomSpace = p->m_nBottom;
    m_Page3.m_LeftSpace = p->m_nLeft;
    m_Page3.m_RightSpace = p->m_nRight;
    m_Page3.m_SwapOnDuplex = p->m_bLeftRight;
    m_Page4.m_FontName[0] = p->m_strFont1;
    m_Page4.m_FontSize[0] = p->m_nFontSize1;
    m_Page4.m_Bold[0] = p->m_bBold1;
    m_Page4.m_AsText[0] = p->m_bAsText1;
    m_Page4.m_AsView[0] = p->m_bAsView1;
    m_Page4.m_FontName[1] = p->m_strFont2;
    m_Page4.m_FontSize[1] = p->m_nFontSize2;
    m_Page4.m_Bold[1] = p->m_bBold2;
    // Fixed at 0 because only the header, slot 0, can borrow the text font; DataToPP does not read
    // this slot.
    m_Page4.m_AsText[1] = 0;
    m_Page4.m_AsView[1] = p->m_bAsView2;
    m_Page5.m_bEqualTop = p->m_bEqualTop;
    for (int slot = 0; slot < 2; ++slot) {
        m_Page5.m_Text[slot] = p->m_strTop[slot];
        m_Page5.m_nLines[slot] = p->m_nTopLines[slot];
        m_Page5.m_bFrame[slot] = p->m_bFrame[slot];
        m_Page5.m_bHead[slot] = p->m_bHead[slot];
    }
    m_Page5.m_strLastHeadFile = p->m_strLastHeadFile;
}

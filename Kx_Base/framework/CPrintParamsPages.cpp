// CPrintParams: the page table, the layout of a file source, the pages of the passes and the
// confirmation of a print job.

#include "framework/CPrintParams.h"

#include "files/KxFile.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"

#include <new>

namespace
{
// Second-pass batch of a back page: 1 when the printer turns the sheet, 2 in manual duplex.
int BackBatch(int outputMode)
{
    return outputMode == 2 ? 1 : 2;
}

void EmptyPage(tagPAGETABLE& page)
{
    page.FirstLine = -1;
    page.LastLine = -1;
}

// Lines 0 .. printed - 1 of a header text (split at CR LF), each cut to 50 characters.
QString HeaderSummary(const QString& header, std::int64_t printed)
{
    QString text = QString(98, u'-') + u'\n';
    const QStringList lines = header.split(QStringLiteral("\r\n"));
    for (std::int64_t i = 0; i < printed; ++i)
        text += (i < lines.size() ? lines[i].left(50) : QString()) + u'\n';
    return text;
}
} // namespace

tagPAGETABLE* CPrintParams::GetPageTable()
{
    std::int64_t needed = std::max<std::int64_t>(m_nDocLines + 1, 1000);
    needed += needed % 2;
    if (m_nTableSize >= needed)
        return m_PageTable.data();
    ReleasePageTable();
    try {
        m_PageTable.resize(static_cast<std::size_t>(needed));
    } catch (const std::bad_alloc&) {
        ReleasePageTable();
        return nullptr;
    } catch (const std::length_error&) {
        ReleasePageTable();
        return nullptr;
    }
    m_nTableSize = needed;
    ClearPageTable();
    return m_PageTable.data();
}

void CPrintParams::ClearPageTable()
{
    for (tagPAGETABLE& page : m_PageTable) {
        page.Batch = 0;
        page.FirstLine = -1;
        page.LastLine = -1;
        page.BlockLine = -1;
        page.TopType = 1;
    }
}

void CPrintParams::ReleasePageTable()
{
    std::vector<tagPAGETABLE>().swap(m_PageTable);
    m_nTableSize = 0;
}

bool CPrintParams::NextPage(std::int64_t& page, int& type, KxFeedback& feedback)
{
    if (page + 1 >= m_nTableSize) {
        feedback.Ask(QStringLiteral("PrintDlg"), 0, 1105, 1, 1000u, static_cast<std::uint64_t>(m_nTableSize));
        return false;
    }
    ++page;
    type = m_PageTable[page].TopType;
    return true;
}

std::int64_t CPrintParams::BuildPageTable(KxFeedback& feedback)
{
    tagPAGETABLE* table = GetPageTable();
    if (!table || !m_pPrintFile)
        return 0;
    kxw::WaitCursor wait;
    ClearPageTable();
    if (!m_bEqualTop)
        table[0].TopType = 0;
    m_nPages = 0;
    std::int64_t page = 0;
    std::int64_t onPage = 0;
    std::int64_t block = 0;
    int type = table[0].TopType;
    // Margins or headers that leave no text line would put every line on a page of its own.
    if (m_nLinesPerPage[type] < 1 || m_nLinesPerPage[1] < 1)
        return 0;
    QString text;
    for (std::uint64_t line = 1; m_pPrintFile->Read(text, line, 0) >= 0; ++line) {
        if (text.startsWith(QChar(12))) {
            if (table[page].FirstLine >= 0) {
                if (!NextPage(page, type, feedback))
                    return 0;
                onPage = 0;
                block = 0;
            }
            continue;
        }
        if (line < m_LineSelection.size() && m_LineSelection[line] == 0)
            continue;
        if (++onPage > m_nLinesPerPage[type]) {
            if (!NextPage(page, type, feedback))
                return 0;
            onPage = 1;
        }
        tagPAGETABLE& record = table[page];
        record.LastLine = static_cast<std::int64_t>(line);
        if (record.FirstLine < 0) {
            record.FirstLine = static_cast<std::int64_t>(line);
            record.Batch = 1;
        }
        m_nPages = static_cast<std::uint32_t>(page + 1);
        ++block;
        if (m_nBlock > 0 && block % m_nBlock == 0) {
            if (record.BlockLine < 0)
                record.BlockLine = onPage;
            ++onPage;
        }
    }
    return m_nPages;
}

std::int64_t CPrintParams::AdjustPageTable()
{
    if (m_PageTable.empty())
        return 0;
    std::int64_t count = 0;
    if (m_nDuplex < 2 || m_nDuplex > 4) {
        for (tagPAGETABLE& page : m_PageTable) {
            if (page.Batch) {
                page.Batch = 1;
                ++count;
            }
        }
        m_nPages = static_cast<std::uint32_t>(count);
        return count;
    }
    for (std::size_t i = 0; i + 1 < m_PageTable.size(); i += 2) {
        tagPAGETABLE& front = m_PageTable[i];
        tagPAGETABLE& back = m_PageTable[i + 1];
        if ((front.FirstLine < 0 && back.FirstLine < 0) || (!front.Batch && !back.Batch)) {
            front.Batch = back.Batch = 0;
            continue;
        }
        if (!back.Batch)
            EmptyPage(back);
        if (!front.Batch)
            EmptyPage(front);
        front.Batch = 1;
        back.Batch = BackBatch(m_nDuplex);
        count += 2;
    }
    m_nPages = static_cast<std::uint32_t>(count);
    return count;
}

std::int64_t CPrintParams::GetPageOf(std::int64_t n) const
{
    std::int64_t count = 0;
    for (std::size_t i = 0; i < m_PageTable.size(); ++i) {
        if (m_PageTable[i].Batch && ++count == n)
            return static_cast<std::int64_t>(i);
    }
    return -1;
}

int CPrintParams::ConfirmPrintStart(int copies, int pagesMayHaveChanged, KxFeedback& feedback)
{
    const QString tag = QStringLiteral("PrintDlg");
    if (copies > 1) {
        const QString question = kxframework::Text(1553);
        if (feedback.Ask(tag, 1470, 1075, 0, question, copies) != 1)
            return 0;
    }
    std::int64_t total = 0;
    std::int64_t first = 0;
    for (const tagPAGETABLE& page : m_PageTable) {
        if (!page.Batch)
            continue;
        ++total;
        first += page.Batch == 1 ? 1 : 0;
    }
    QString text;
    if (m_nDuplex == 3 || m_nDuplex == 4)
        text = kxw::Format(kxframework::Text(1544), total, first, total - first);
    else
        text = kxw::Format(kxframework::Text(1543), total);
    if (m_nSelType == 0x10)
        text += kxframework::Text(1546);
    else if (m_nSelType)
        text += kxframework::Text(1545);
    const bool portrait = KxServices::Get().GetPrintingOrientation() == 1;
    text += portrait ? kxframework::Text(1547) : kxframework::Text(1548);
    text += u'\n';
    const bool firstPrinted = !m_PageTable.empty() && m_PageTable[0].Batch != 0;
    const bool used[2] = {!m_bEqualTop && firstPrinted, m_bEqualTop || total > 1 || !firstPrinted};
    for (int header : {0, 1}) {
        if (m_bHead[header] == 1 && m_nTopPrinted[header] > 0 && used[header])
            text += HeaderSummary(m_strTop[header], m_nTopPrinted[header]);
    }
    if (pagesMayHaveChanged)
        text += kxframework::Text(1550);
    else
        text += kxframework::Text(1549);
    // The header lines are the user's text: passed as an argument, so that a "%" in them stays.
    return feedback.Ask(tag, 1450, 1055, 0, QStringLiteral("%s"), text) == 1 ? 1 : 0;
}

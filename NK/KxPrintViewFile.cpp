// KxPrintView: the print file from the selected text and data files, and the output format of the current type.

#include "KxPrintFormatDialog.h"
#include "KxPrintObsFile.h"
#include "KxPrintView.h"

#include "fieldrep/KxGpsFile.h"
#include "files/KxFile.h"
#include "framework/CPrintParams.h"
#include "objects/KxObjectType.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "stdfile/KxCorFile.h"
#include "stdfile/KxLineFile.h"
#include "stdfile/KxProfileFile.h"

#include <memory>

namespace KxPrintViewFileNs
{
// PrintPage compares with character 12 on its own, so both places have to keep the same value, or
// the feeds would be drawn as text.
constexpr QChar kFormFeed(12);
constexpr int kMaxTextLine = 1024;
// Flags 33 to 36, which FillGroupFields turns into section names, all contain this bit: 33 & 0x20
// is 32.
constexpr unsigned kGroupHeader = 0x20;

/// The reader of a data-file type; null for a type without one.
std::unique_ptr<KxStdFile> MakeReader(int type)
{
    switch (type) {
    case 1:
        return std::make_unique<KxCorFile>(0);
    case 2:
        return std::make_unique<KxCorFile>(4);
    case 3:
        return std::make_unique<KxCorFile>(1);
    case 4:
        return std::make_unique<KxProfileFile>();
    case 5:
        return std::make_unique<KxPrintObsFile>();
    case 6:
        return std::make_unique<KxGpsFile>();
    case 7:
        return std::make_unique<KxLineFile>();
    default:
        return nullptr;
    }
}
} // namespace KxPrintViewFileNs

// The new line gets the number m_LineCount, counted from 1, and its source record sits at index
// m_LineCount - 1 of m_LineRecords. The start of a file is stored after counting: with 3 lines
// already written, the next file's first line is 4.
void KxPrintView::AddPrintLine(const QString& text, unsigned record, int fileIndex, bool& firstPending)
{
    m_PrintFile.AddLine(text);
    m_LineRecords.push_back(record);
    ++m_LineCount;
    if (firstPending) {
        m_FileStartLines[size_t(fileIndex)] = m_LineCount;
        firstPending = false;
    }
}

// Record 0 marks a line without a source record, which PrintPage prints without a number. The
// start of the coming file stays unset, so a feed in front of it still belongs to the file before.
void KxPrintView::AddFormFeed()
{
    m_PrintFile.AddLine(QString(KxPrintViewFileNs::kFormFeed));
    m_LineRecords.push_back(0);
    ++m_LineCount;
}

void KxPrintView::WriteTextFile(const QString& path, int index)
{
    using namespace KxPrintViewFileNs;
    KxFile file;
    if (file.Open(path, 1, 13, 26) != 1)
        return;
    bool firstPending = true;
    QString text;
    for (std::uint64_t line = 1; file.Read(text, line, 0) >= 0; ++line) {
        text.truncate(kMaxTextLine);
        if (firstPending && index > 0 && !text.startsWith(kFormFeed))
            AddFormFeed();
        // An empty text splits into one empty part, which the loop below drops, so blank lines
        // have to be written here.
        if (text.isEmpty()) {
            AddPrintLine(text, unsigned(line), index, firstPending);
            continue;
        }
        // Each feed becomes a line of its own: "A", feed, "B" in one text gives three print lines,
        // and A and B both carry the number of the same source line.
        const QStringList parts = text.split(kFormFeed);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                AddFormFeed();
            if (!parts[i].isEmpty())
                AddPrintLine(parts[i], unsigned(line), index, firstPending);
        }
    }
    file.Close();
}

void KxPrintView::WriteDataFile(const QString& path, int index)
{
    using namespace KxPrintViewFileNs;
    std::unique_ptr<KxStdFile> reader = MakeReader(m_Type);
    if (!reader || !m_pFormat)
        return;
    reader->SetFeedback(&Feedback());
    if (reader->Open(path, 1) != 1)
        return;
    bool firstPending = true;
    // The feed waits for the first record that prints or opens a group, so a data file without one
    // leaves no empty page.
    bool separatorDue = index > 0;
    tagPRINTGROUP* group = nullptr;
    for (std::int64_t line = 1;; ++line) {
        char16_t name[40] = {};
        std::uint32_t flags = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        if (reader->Read(name, &flags, line, &x, &y, &z, &info, nullptr) < 0)
            break;
        if (flags == 0)
            continue;
        const QString recordName = QString::fromUtf16(name).left(16);
        if (KxPrintFormat::IsGrouped(m_Type) && (flags & kGroupHeader)) {
            if (!firstPending || separatorDue)
                AddFormFeed();
            separatorDue = false;
            m_Groups.push_back({recordName, flags, {x, y, z}, m_LineCount + 1, 0});
            // The push_back above may move the elements, so the pointer is taken anew for each
            // header.
            group = &m_Groups.back();
            continue;
        }
        if (separatorDue)
            AddFormFeed();
        separatorDue = false;
        AddPrintLine(m_pFormat->FormatRecord(recordName, flags, x, y, z, &info), unsigned(line), index, firstPending);
        if (group)
            group->LastLine = m_LineCount;
    }
    reader->Close();
}

std::int64_t KxPrintView::BuildPrintFile()
{
    if (m_Files.isEmpty() || !m_PrintFile.IsOpen())
        return 0;
    kxw::Trace(QStringLiteral("PrntView::BuildPrintFile"));
    kxw::WaitCursor wait;
    m_PrintFile.Rewind();
    m_LineCount = 0;
    m_Groups.clear();
    m_LineRecords.clear();
    m_FileStartLines.assign(size_t(m_Files.size()), -1);
    for (int b = 0; b < m_Files.size(); ++b) {
        if (m_Type <= 0)
            WriteTextFile(m_Files[b], b);
        else
            WriteDataFile(m_Files[b], b);
    }
    m_PrintFile.Finish();
    // The entries of the page table hold line numbers of the print file that has just been
    // replaced, so the table is cleared along with handing over the new reader and count.
    if (CPrintParams* params = GetPrintParams()) {
        params->m_pPrintFile = m_PrintFile.GetReader();
        params->m_nDocLines = m_LineCount;
        if (params->GetPageTable())
            params->ClearPageTable();
    }
    return m_LineCount;
}

QString KxPrintView::GetFileNameOfLine(std::int64_t line) const
{
    QString name;
    for (size_t b = 0; b < m_FileStartLines.size(); ++b)
        if (m_FileStartLines[b] >= 0 && m_FileStartLines[b] <= line)
            name = m_Files[qsizetype(b)];
    return name;
}

void KxPrintView::OnFormat()
{
    if (!m_bFilesLoaded || m_Type <= 0)
        return;
    kxw::Trace(QStringLiteral("PrntView.OnFormat"));
    KxPrintFormatDialog dialog(m_Type, KxPrintFormat::TypeName(m_Type), Feedback(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Record lines and title lines both come from m_pFormat, so the format is loaded before the
    // view runs again.
    LoadFormat();
    RunThePrintView();
}

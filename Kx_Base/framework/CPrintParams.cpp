// CPrintParams: construction, settings of the general and the stored setups, header files, selection.

#include "framework/CPrintParams.h"

#include "files/KxFile.h"
#include "files/KxFolders.h"
#include "platform/KxTrace.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace
{
// Keeps the settings of a print job in step with their stored form and works out which lines are
// to be printed. LoadINI picks a section by setup number, binds the members to it and then reads
// the header texts; SaveINI writes the same members and headers back. The setup number in
// m_nMyPrint links both halves, as it selects the section as well as the header file names. The
// selection setters merely record values, which UpdateStartEnd turns into the print range.
const QString kCrLf = QStringLiteral("\r\n");

bool IsStoredSetup(int myPrint)
{
    return myPrint >= 1 && myPrint <= 8;
}

QString SectionOfCPrintParams(int myPrint)
{
    // Setup 3 gives "PrintDialog3", while 0 or 9 lie outside the stored range and share the
    // general "PrintDialog".
    return IsStoredSetup(myPrint) ? QStringLiteral("PrintDialog%1").arg(myPrint) : QStringLiteral("PrintDialog");
}

bool IsNonEmptyFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}
} // namespace

CPrintParams::CPrintParams()
{
    // These built-in texts remain in use for a header when LoadTopFiles finds no file with text
    // for it.
    m_strTop[0] = kxframework::Text(1563);
    m_strTop[1] = kxframework::Text(1564);
}

CPrintParams::~CPrintParams()
{
    ReleasePageTable();
    // The binding holds pointers to members of this object, so it is dropped while they still
    // exist.
    ReleaseINI();
}

// ---- Settings ------------------------------------------------------------------------------------

void CPrintParams::BindKeys()
{
    // Each entry ties a key to the address of a member. The keys are part of the stored format:
    // renaming one would lose the users' saved value.
    const struct
    {
        const char16_t* key;
        int* value;
    } numbers1[] = {{u"TOP", &m_nTop},     {u"BOTTOM", &m_nBottom},   {u"LEFT", &m_nLeft},
                    {u"RIGHT", &m_nRight}, {u"DUPLEX", &m_nDuplex},   {u"DUPNEED", &m_nDupNeed},
                    {u"COLORED", &m_bColored}, {u"INDEX", &m_bIndex}, {u"BLOCK", &m_nBlock},
                    {u"LEFTRI", &m_bLeftRight}};
    for (const auto& entry : numbers1)
        m_pPersist->LoadINI(QString::fromUtf16(entry.key), entry.value);
    m_pPersist->LoadINI(QStringLiteral("FONTNAME1"), &m_strFont1);
    m_pPersist->LoadINI(QStringLiteral("FONTSIZE1"), &m_nFontSize1);
    m_pPersist->LoadINI(QStringLiteral("BOLDFONT1"), &m_bBold1);
    m_pPersist->LoadINI(QStringLiteral("ASTEXT1"), &m_bAsText1);
    m_pPersist->LoadINI(QStringLiteral("ASVIEW1"), &m_bAsView1);
    m_pPersist->LoadINI(QStringLiteral("FONTNAME2"), &m_strFont2);
    const struct
    {
        const char16_t* key;
        int* value;
    } numbers2[] = {{u"FONTSIZE2", &m_nFontSize2}, {u"BOLDFONT2", &m_bBold2}, {u"ASVIEW2", &m_bAsView2},
                    {u"EQUALTOP", &m_bEqualTop},   {u"FRAME1", &m_bFrame[0]},  {u"HEAD1", &m_bHead[0]},
                    {u"FRAME2", &m_bFrame[1]},     {u"HEAD2", &m_bHead[1]},    {u"COPIES", &m_nCopies},
                    {u"ORIENT", &m_nOrientation}};
    for (const auto& entry : numbers2)
        m_pPersist->LoadINI(QString::fromUtf16(entry.key), entry.value);
    m_pPersist->LoadINI(QStringLiteral("LASTHEADFILE"), &m_strLastHeadFile);
    // Closes the registration: the members named above are now tied to the section and loaded from
    // it. A new setting has to be registered before this call to take part.
    m_pPersist->LoadINI(1, m_strSection, m_Binding);
}

void CPrintParams::LoadINI(int myPrint)
{
    // Must be set before LoadTopFiles, because GetTopFileName derives the "MY<n>" prefix from it.
    m_nMyPrint = myPrint;
    kxw::Trace(QStringLiteral("PrintDlg.LoadINI %d: Orient=%d %s"), myPrint, m_nOrientation, m_strPrinter);
    if (!m_pPersist)
        m_pPersist = KxServices::Get().GetPersist();
    // Switching from one setup to another drops the old binding first, so that the members are not
    // bound to two sections at once.
    if (!m_strSection.isEmpty())
        ReleaseINI();
    m_strSection = SectionOfCPrintParams(myPrint);
    if (m_pPersist) {
        BindKeys();
        // Only a stored setup takes its printer from the settings; the general one uses the
        // printer remembered in m_strGeneralPrinter, if there is one.
        if (IsStoredSetup(myPrint))
            m_pPersist->LoadKey(1, m_strSection, QStringLiteral("PNAME"), &m_strPrinter);
    }
    if (!IsStoredSetup(myPrint) && !m_strGeneralPrinter.isEmpty())
        m_strPrinter = m_strGeneralPrinter;
    // The limit is applied after loading, so a stored size of 40 becomes 32.
    m_nFontSize1 = std::min(m_nFontSize1, 32);
    m_nFontSize2 = std::min(m_nFontSize2, 32);
    LoadTopFiles();
}

int CPrintParams::SaveINI()
{
    // Without a bound section there is nowhere to write the members, but the header files are
    // still saved. The result is 1 in either case.
    if (m_pPersist && !m_strSection.isEmpty()) {
        m_pPersist->SaveINI(m_strSection, 0);
        // A single key written through the bound persistence would release the section's keys.
        KxPersistence single;
        single.SaveKey(1, m_strSection, QStringLiteral("PNAME"), &m_strPrinter);
    }
    SaveHeaders();
    return 1;
}

void CPrintParams::ReleaseINI()
{
    m_Binding.Reset();
    // An empty section name is the sign for "not bound" that LoadINI and SaveINI test, so it is
    // cleared together with the binding.
    m_strSection.clear();
}

QString CPrintParams::LoadCfgName(int myPrint)
{
    // The numbered default name is put in first and stays when there is no persistence or no
    // stored name.
    QString name = kxw::Format(kxframework::Text(1573), myPrint);
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->LoadKey(1, SectionOfCPrintParams(myPrint), QStringLiteral("CFGNAME"), &name);
    return name;
}

int CPrintParams::SaveCfgName(const QString& name, int myPrint)
{
    if (!KxServices::IsInstalled())
        return 0;
    // Its own persistence, so that a setup bound to the section stays bound.
    KxPersistence single;
    QString value = name;
    return single.SaveKey(1, SectionOfCPrintParams(myPrint), QStringLiteral("CFGNAME"), &value);
}

// ---- Header files --------------------------------------------------------------------------------

QString CPrintParams::GetTopFileName(int type, std::int64_t following)
{
    QString folder;
    if (KxFolders* folders = KxServices::Get().GetFolders()) {
        if (type == 1)
            folder = folders->GetUsrFolder(1);
        else if (type == 2)
            folder = folders->GetCurFolder(1, 1);
        else
            folder = folders->GetRegFolder(1);
    }
    if (IsStoredSetup(m_nMyPrint))
        folder += QStringLiteral("MY%1").arg(m_nMyPrint);
    // The name is appended without a separator, so the folder must already end in one. For setup 3
    // the user folder gives "MY3PRINT1.HDR" with following 0 and "MY3PRINT.HDR" with following 1.
    return folder + (following ? QStringLiteral("PRINT.HDR") : QStringLiteral("PRINT1.HDR"));
}

void CPrintParams::LoadTopFiles()
{
    // The header index doubles as the "following" argument: index 1 reads PRINT.HDR and index 0
    // reads PRINT1.HDR.
    for (int header : {1, 0}) {
        for (int type : {2, 1, 0}) {
            const QString path = GetTopFileName(type, header);
            if (!QFileInfo(path).isFile())
                continue;
            std::int64_t lines = 0;
            std::int64_t width = 0;
            const QString text = LoadTopFile(path, lines, width);
            m_nTopLines[header] = m_nTopPrinted[header] = lines;
            m_nTopWidth[header] = width;
            // The first file with text wins. An empty file does not end the search, and the text
            // held so far stays until another folder supplies one.
            if (!text.isEmpty()) {
                m_strTop[header] = text;
                break;
            }
        }
    }
}

QString CPrintParams::LoadTopFile(const QString& path, std::int64_t& lines, std::int64_t& width)
{
    lines = 0;
    width = 0;
    QString text;
    if (!IsNonEmptyFile(path))
        return text;
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return text;
    QString line;
    for (std::uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        // Ctrl-Z ends the header file, also inside a line.
        const qsizetype end = line.indexOf(QChar(26));
        if (end == 0)
            break;
        // Without a Ctrl-Z the position is -1, for which left() returns the whole line. With
        // "ABC", Ctrl-Z, "XYZ" the position is 3: "ABC" is added and counted with width 3, and
        // reading stops. A Ctrl-Z at position 0 adds no line.
        text += line.left(end) + kCrLf;
        ++lines;
        width = std::max<std::int64_t>(width, line.left(end).size());
        if (end > 0)
            break;
    }
    file.Close();
    return text;
}

int CPrintParams::SaveHeaders()
{
    for (int header : {1, 0}) {
        // The user's file is always rewritten, while the regional one is filled only where it is
        // missing or empty and so keeps its content for others. The project configuration folder
        // is not written, although LoadTopFiles searches it first, so a header file there still
        // takes precedence at the next load.
        SaveTopFile(GetTopFileName(1, header), m_strTop[header]);
        const QString regional = GetTopFileName(0, header);
        if (!IsNonEmptyFile(regional))
            SaveTopFile(regional, m_strTop[header]);
    }
    return 1;
}

int CPrintParams::SaveTopFile(const QString& path, const QString& text)
{
    // A folder that cannot take the file is skipped silently (the regional folder is often read-only).
    const QFileInfo info(path);
    if (!info.dir().exists() || !QFileInfo(info.absolutePath()).isWritable())
        return 0;
    if (info.exists() && !info.isWritable())
        return 0;
    KxFile file;
    if (!file.Open(path, 4, 13, 26))
        return 0;
    if (!text.isEmpty())
        file.Write(text, 3);
    // The result depends on Close, so success is reported only after the file has been closed.
    return file.Close() ? 1 : 0;
}

// ---- Selection -----------------------------------------------------------------------------------

void CPrintParams::SetSelFlags(unsigned flags)
{
    m_nSelFlags = flags;
    m_nSelStart = m_nSelEnd = 0;
    // Preselects what to print from what is offered, a text selection before marked lines: flags
    // 0x12 give type 2, 0x10 gives 0x10, and 0 means all lines. The selected lines are reset
    // above, so SetSelLines has to follow this call.
    m_nSelType = (flags & 3) ? (flags & 3) : (flags & 0x10);
}

void CPrintParams::SetSelType(unsigned type, int onlyInSelection)
{
    m_nSelType = type;
    // The restriction makes sense for marked lines alone; for other types it is cleared so that a
    // former choice cannot narrow the range.
    m_bOnlySel = (type & 0x10) ? onlyInSelection : 0;
}

void CPrintParams::SetSelLines(std::int64_t first, std::int64_t last)
{
    m_nSelStart = first;
    m_nSelEnd = last;
}

void CPrintParams::SetLineMark(std::int64_t first, std::int64_t last)
{
    m_nMarkStart = first;
    m_nMarkEnd = last;
}

void CPrintParams::GetLineMark(std::int64_t& first, std::int64_t& last) const
{
    first = m_nMarkStart;
    last = m_nMarkEnd;
}

void CPrintParams::UpdateStartEnd()
{
    // Needs m_nDocLines and the selected lines to be set before. With 100 lines and a selection
    // from 20 to 150, marked lines inside the selection give 20 to 100, and without that
    // restriction 0 to 100. The line marks themselves do not narrow the range.
    if (m_nSelType == 0 || (m_nSelType & 0x10)) {
        m_nStartLine = m_bOnlySel ? m_nSelStart : 0;
        m_nEndLine = m_bOnlySel ? std::min(m_nSelEnd, m_nDocLines) : m_nDocLines;
        return;
    }
    // A text selection is taken exactly as SetSelLines recorded it, without a limit to the
    // document's lines.
    m_nStartLine = m_nSelStart;
    m_nEndLine = m_nSelEnd;
}

// KxEditParams: keys, defaults and sections of the editor parameters; the document-position list.

#include "framework/KxEditParams.h"

#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QStringList>
#include <algorithm>

namespace
{
const QString kCoreSection = QStringLiteral("KxEditCore");
const QString kControlSection = QStringLiteral("KxEditControl");
const QString kDefaultFont = QStringLiteral("Courier New");
constexpr int kDocSetNumbers = 7;  ///< numbers behind the name of a document position

KxEditParams* g_current = nullptr;

/// The index of the first number of a document position split at its commas: a full entry is read
/// from its end, so that commas in the name do not shift the numbers.
qsizetype NumbersStart(const QStringList& parts)
{
    return parts.size() > kDocSetNumbers ? parts.size() - kDocSetNumbers : 1;
}

/// The name field of a document position.
QString DocSetName(const QString& entry)
{
    const QStringList parts = entry.split(QLatin1Char(','));
    return parts.mid(0, NumbersStart(parts)).join(QLatin1Char(','));
}

struct ParamKey
{
    unsigned index;
    const char* key;
    unsigned defaultValue;
};

/// Section "KxEditCore" in binding order ("FONTBOLD" before "FONTSIZE"; 12, 32 and 33 are not here).
constexpr ParamKey kCoreKeys[] = {
    {0, "FULLPATH", 0},         {1, "BAKSAVE", 0},          {2, "EOLDISPLAY", 182},
    {3, "EOLVISIBLE", 0},       {4, "BINVISIBLE", 1},       {5, "VSCROLL", 80},
    {6, "HSCROLL", 16},         {7, "LINE_GAP", 0},         {8, "FINDDISP", 0},
    {9, "TABSIZE", 4},          {10, "AUTOINDENT", 0},      {11, "COLASSIST", 0},
    {13, "ICARET_HEIGHT", 0},   {14, "ICARET_WIDTH", 2},    {15, "OCARET_HEIGHT", 0},
    {16, "OCARET_WIDTH", 0},    {17, "COLOR_BKTEXT", 0xFFFFFF}, {18, "COLOR_TEXT", 0x000000},
    {19, "COLOR_BKRULER", 0xC0C0C0}, {20, "COLOR_RULER", 0x808000}, {21, "COLOR_SPACE", 0xC0C0C0},
    {22, "COLOR_CARET", 0x0000FF}, {23, "COLOR_INVERT", 0x800080}, {24, "COLOR_STICK", 0x00FF00},
    {25, "COLOR_STCOL", 0x808000}, {26, "COLOR_PAGECOL", 0x0080FF}, {27, "BKCOLORSHOW", 1},
    {28, "PRINTPAGE", 1},       {29, "FIXEDFONT", 0},       {31, "FONTBOLD", 1},
    {30, "FONTSIZE", 12},       {34, "SHOWLINES", 1},       {35, "CURLINE", 1},
    {36, "COLOR_BKCURLI", 0xFFF0F0}, {37, "COLOR_BKLINES", 0xD2D2D2}, {38, "COLOR_LINES", 0x808000},
    {39, "PRINT_CFG", 0},       {40, "MACRO_BEEP", 1},      {41, "MAXWIDTH", 0},
};

/// Section "KxEditControl" in binding order.
constexpr ParamKey kControlKeys[] = {{33, "FONTBOLD", 1}, {32, "FONTSIZE", 12}};
} // namespace

KxEditParams::KxEditParams(KxPersistence* persist) : m_pPersist(persist)
{
    g_current = this;
}

KxEditParams::~KxEditParams()
{
    SaveEditParams();
    if (g_current == this)
        g_current = nullptr;
}

KxEditParams* KxEditParams::Current()
{
    return g_current;
}

void KxEditParams::LoadEditParams()
{
    if (m_bEditParamsLoaded)
        return;
    m_bEditParamsLoaded = 1;
    for (const ParamKey& p : kCoreKeys)
        m_nEditParams[p.index] = p.defaultValue;
    for (const ParamKey& p : kControlKeys)
        m_nEditParams[p.index] = p.defaultValue;
    m_nEditParams[kInsertMode] = 1;
    m_strEditFont = kDefaultFont;
    m_strControlFont = kDefaultFont;
    m_strDocSets.fill(QString());

    if (!m_pPersist)
        m_pPersist = KxServices::Get().GetPersist();
    if (!m_pPersist)
        return;
    for (const ParamKey& p : kCoreKeys)
        m_pPersist->LoadINI(QString::fromLatin1(p.key), &m_nEditParams[p.index]);
    m_pPersist->LoadINI(QStringLiteral("FONTNAME1"), &m_strEditFont);
    for (int i = 0; i < kDocSets; ++i)
        m_pPersist->LoadINI(QStringLiteral("DOCSET%1").arg(i + 1, 2, 10, QLatin1Char('0')), &m_strDocSets[i]);
    m_pPersist->LoadINI(1, kCoreSection, m_coreBinding);

    for (const ParamKey& p : kControlKeys)
        m_pPersist->LoadINI(QString::fromLatin1(p.key), &m_nEditParams[p.index]);
    m_pPersist->LoadINI(QStringLiteral("FONTNAME"), &m_strControlFont);
    m_pPersist->LoadINI(1, kControlSection, m_controlBinding);
}

void KxEditParams::SaveEditParams()
{
    if (!m_bEditParamsChanged || !m_pPersist)
        return;
    m_pPersist->SaveINI(kCoreSection, 0);
    m_pPersist->SaveINI(kControlSection, 0);
    m_bEditParamsChanged = 0;
}

unsigned KxEditParams::GetEditParam(unsigned index)
{
    LoadEditParams();
    return index < kCount ? m_nEditParams[index] : 0;
}

int KxEditParams::SetEditParam(unsigned index, unsigned value)
{
    LoadEditParams();
    if (index >= kCount || m_nEditParams[index] == value)
        return 0;
    m_nEditParams[index] = value;
    m_bEditParamsChanged = 1;
    return 1;
}

QString* KxEditParams::TextParam(unsigned type)
{
    if (type == 0)
        return &m_strEditFont;
    if (type == 1)
        return &m_strControlFont;
    if (type < kTextTypes)
        return &m_strDocSets[type - 2];
    return nullptr;
}

void KxEditParams::GetEditParam(unsigned type, QString* text)
{
    LoadEditParams();
    if (const QString* stored = TextParam(type))
        *text = *stored;
}

int KxEditParams::SetEditParam(unsigned type, const QString& text)
{
    LoadEditParams();
    QString* stored = TextParam(type);
    if (!stored || *stored == text)
        return 0;
    *stored = text;
    m_bEditParamsChanged = 1;
    return 1;
}

int KxEditParams::SeekDocSet(const QString& name)
{
    LoadEditParams();
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < kDocSets; ++i)
        if (DocSetName(m_strDocSets[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void KxEditParams::InsertDocSet(const QString& name, const QString& rest)
{
    const int found = SeekDocSet(name);
    const int last = found < 0 ? kDocSets - 1 : found;
    if (last > 0) {
        std::move_backward(m_strDocSets.begin(), m_strDocSets.begin() + last, m_strDocSets.begin() + last + 1);
        m_bEditParamsChanged = 1;
    }
    SetEditParam(2u, name + rest);
}

int64_t KxEditParams::DocSetField(int index, int field)
{
    LoadEditParams();
    if (index < 0 || index >= kDocSets)
        return 0;
    const QStringList parts = m_strDocSets[index].split(QLatin1Char(','));
    const qsizetype at = NumbersStart(parts) + field - 1;
    return at < parts.size() ? GetInt(parts.at(at)) : 0;
}

int64_t KxEditParams::ParseDocSetCaret(int index, int64_t* top, int64_t* column)
{
    *top = DocSetField(index, 1);
    *column = DocSetField(index, 3);
    return std::max(DocSetField(index, 2), *top);
}

int KxEditParams::ParseDocSetSel(int index, int64_t* start, int64_t* end, int64_t* length)
{
    *start = DocSetField(index, 5);
    *end = DocSetField(index, 6);
    *length = DocSetField(index, 7);
    return int(DocSetField(index, 4));
}

QString KxEditParams::FormatDocSet(int64_t top, int64_t caretLine, int64_t caretColumn, int selMode, int64_t selStart,
                                   int64_t selEnd, int64_t length)
{
    return QStringLiteral(",%1,%2,%3,%4,%5,%6,%7")
        .arg(top)
        .arg(caretLine)
        .arg(caretColumn)
        .arg(selMode)
        .arg(selStart)
        .arg(selEnd)
        .arg(length);
}

#include "card1/KxCard1File.h"

#include "files/KxFile.h"
#include "platform/KxClock.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace
{
constexpr unsigned kCard1FileTooWideText = 6092;
constexpr unsigned kCard1FileNotePicture = 1050;
constexpr unsigned kCard1FileCodesPicture = 1085;
constexpr double kCard1FileMargin = 10.0;
/// Blocks of the point store.
constexpr std::int64_t kCard1FileBlock = 1000;

const QString& Card1FileModule()
{
    static const QString module = QStringLiteral("Card1File");
    return module;
}

void RegisterStringsCard1File(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxCard1File::kNoPointFileText,
                       QString::fromUtf8("Eine passende Punktdatei (%s) wurde nicht gefunden."));
    registry.AddString(module, KxCard1File::kNoCoordinatesText,
                       QString::fromUtf8("Zu Punkt %s wurden keine Koordinaten gefunden!"));
    registry.AddString(module, KxCard1File::kSplinesText,
                       QString::fromUtf8("Beim Einlesen konnten %Id Splines und %Id Kurven nicht eingelesen werden."));
    registry.AddString(module, KxCard1File::kAlphaCodesText,
                       QString::fromUtf8("Beim Speichern wurden folgende Objektarten mit alphanumerischen Zeichen "
                                         "gefunden:\n%s\nDa CARD/1 nur numerische Werte unterstützt, wurden diese "
                                         "Objektarten automatisch umgesetzt. Bitte kontrollieren Sie das Ergebnis."));
}

/// The record template: its fixed texts and the "#" places of the numbers.
QString Card1FileTemplate()
{
    QString record = QStringLiteral("HS ################ ### ### #######.#### #######.#### #######.####") +
                     QString(38, u' ') + u'0' + QString(5, u' ') + QStringLiteral("0 #### ### ### ####") +
                     QString(46, u' ') + QStringLiteral("305") + QString(6, u' ') + u'0' + QString(6, u' ') + u'0' +
                     QString(6, u' ') + QStringLiteral("0 ############");
    return record;
}

/// Puts the text into the field (columns from 1), right- or left-justified; a longer text keeps the characters
/// nearest the field's aligned side.
void Card1FilePut(QString& record, int column, int width, const QString& text, bool right)
{
    const QString cut = right ? text.right(width) : text.left(width);
    record.replace(column - 1, width, right ? cut.rightJustified(width, u' ') : cut.leftJustified(width, u' '));
}

/// A number field of the record: the value in its "#" places, or blanks. False when it does not fit.
bool Card1FileNumber(QString& record, int column, int width, double value, bool valid)
{
    if (!valid) {
        record.replace(column - 1, width, QString(width, u' '));
        return true;
    }
    return SetDouble(value, record, column - 1, width, 0) == 1;
}

/// The trimmed text of the columns (from 1) of the line.
QString Card1FileField(const QString& line, int column, int width)
{
    return line.mid(column - 1, width).trimmed();
}

/// True when the columns read as a number: digits, a sign, a decimal point and blanks around it.
bool Card1FileReadsNumber(const QString& line, int column, int width, double& value)
{
    int error = 0;
    value = GetDouble(line, column - 1, width, 0, &error);
    return error == 0 && column - 1 < line.size();
}
} // namespace

KXW_REGISTER_RESOURCES(KxCard1File)
{
    RegisterStringsCard1File(r);
}

KxCard1File::KxCard1File()
{
    SetType(kPointType);
    m_nBatch = 3;
    m_bLoadDialog = 0;
    m_bSaveDialog = 0;
    m_bArcsInLines = 1;
    m_bUniqueNames = 0;
    m_bInteractive = 0;
}

KxCard1File::~KxCard1File() = default;

// ---- Opening and closing ---------------------------------------------------------------------------

int KxCard1File::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_cursor = 0;
    m_alphaCodes.clear();
    m_points.reset();
    m_saving = false;
    if (mode == 0)
        return KxFile::Open(path, 0, 13, 26);
    if (mode == 1)
        return PreScan(path) > 0 && PrepareRead(path) ? 1 : 0;
    if (!KxFile::Open(path, mode, 13, 26))
        return 0;
    m_points = std::make_unique<KxPointArray>(kCard1FileBlock, 0);
    m_saving = true;
    return 1;
}

int KxCard1File::Close(int mode)
{
    if (!m_saving)
        return KxStdFile::Close(mode);
    m_saving = false;
    const bool written = m_points->GetCount() == 0 || (WriteHeader() && WritePoints());
    if (!written)
        return KxStdFile::Close(KxFile::kDiscard) && false;
    if (!m_alphaCodes.isEmpty())
        GetFeedback().Ask(Card1FileModule(), 0, kCard1FileCodesPicture, 0, kAlphaCodesText,
                          m_alphaCodes.join(QStringLiteral(", ")));
    return KxStdFile::Close(mode);
}

// ---- Reading ---------------------------------------------------------------------------------------

std::int64_t KxCard1File::PreScan(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 1, 13, 26))
        return 0;
    std::int64_t count = 0;
    bool ended = false;
    QString line;
    for (std::uint64_t n = 1; !ended && file.Read(line, n, 0) >= 0; ++n) {
        const QString trimmed = line.trimmed();
        if (count == 0 && trimmed == QStringLiteral("DATEIHEADER-ANFANG"))
            count = 1;
        else if (count > 0)
            ++count;
        ended = count > 0 && trimmed == QStringLiteral("DATEIHEADER-ENDE");
    }
    file.Close(0);
    if (count > 0 && !ended)
        return -1;
    return count > 0 ? count : 1;
}

bool KxCard1File::PrepareRead(const QString& path)
{
    m_points = std::make_unique<KxPointArray>(kCard1FileBlock, 0);
    m_points->InitFastLoad();
    if (!KxFile::Open(path, 1, 13, 26))
        return false;
    QString line;
    for (std::uint64_t n = 1; KxFile::Read(line, n, 0) >= 0; ++n)
        if (line.startsWith(QStringLiteral("HS")) || line.startsWith(QStringLiteral("NK")))
            AddPointRecord(line.left(kRecordLength));
    if (m_points->GetCount() > 0)
        m_points->FinishFastLoad(GetFeedback());
    return true;
}

void KxCard1File::AddPointRecord(const QString& line)
{
    const QString name = Card1FileField(line, 4, 16).rightJustified(kNameLength, u' ');
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::uint32_t validity = 0;
    if (Card1FileReadsNumber(line, 29, 12, x)) {
        int error = 0;
        y = GetDouble(line, 41, 12, 0, &error);
        validity |= kValidPosition;
    } else {
        x = 0.0;
    }
    if (Card1FileReadsNumber(line, 55, 12, z))
        validity |= kValidHeight;
    else
        z = 0.0;
    if (!validity)
        return;
    const QString text = QStringList{Card1FileField(line, 113, 4), Card1FileField(line, 201, 12),
                                     Card1FileField(line, 118, 3), Card1FileField(line, 122, 3),
                                     Card1FileField(line, 126, 4)}
                             .join(u'|') +
                         QStringLiteral("||||");
    tag_OBJINFO info;
    KxObjInfoText::FromString(text, &info, 0);
    std::uint64_t userSlots[6] = {};
    m_points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, z, validity, &info, userSlots);
}

std::int64_t KxCard1File::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                               double* z, tag_OBJINFO* info, QString*)
{
    if (validity)
        *validity = 0;
    if (!m_points || m_saving)
        return -1;
    if (record <= 1)
        m_cursor = 0;
    if (m_cursor >= m_points->GetCount())
        return -1;
    tagPTITEM item;
    m_points->GetPoint(m_cursor++, &item);
    if (name)
        std::copy(item.name, item.name + kNameLength, name);
    if (validity)
        *validity = item.validity;
    if (x)
        *x = item.x;
    if (y)
        *y = item.y;
    if (z)
        *z = item.z;
    if (info)
        KxObjectTypes::CopyObjInfo(info, item.info);
    return 1;
}

// ---- Writing ---------------------------------------------------------------------------------------

int KxCard1File::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                       const tag_OBJINFO* info, const QString*)
{
    if (!m_saving)
        return 0;
    m_points->AddPoint(name, validity, x, y, z, info, nullptr, -1, nullptr, 1);
    return 1;
}

std::int64_t KxCard1File::CodeNumber(const QString& code)
{
    int error = 0;
    const std::int64_t number = code.isEmpty() ? 0 : GetInt(code, 0, 0, &error);
    if (code.isEmpty() || (error == 0 && !code.contains(u'+') && !code.contains(u' ')))
        return number;
    QString digits;
    for (const QChar c : code)
        if (c.isDigit())
            digits += c;
    const auto at = std::lower_bound(m_alphaCodes.begin(), m_alphaCodes.end(), code, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    if (at == m_alphaCodes.end() || at->compare(code, Qt::CaseInsensitive) != 0)
        m_alphaCodes.insert(at, code);
    return digits.isEmpty() ? 0 : GetInt(digits, 0, 0, nullptr);
}

QString KxCard1File::FormatPointRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                       const tag_OBJINFO* info)
{
    if (!(validity & (kValidPosition | kValidHeight)))
        return QString();
    QString record = Card1FileTemplate();
    Card1FilePut(record, 4, kNameLength, QString::fromUtf16(name, kNameLength).trimmed(), false);
    const bool position = (validity & kValidPosition) == kValidPosition;
    const bool height = (validity & kValidHeight) != 0;
    Card1FilePut(record, 21, 3, position ? QStringLiteral("1") : QStringLiteral("0"), true);
    Card1FilePut(record, 25, 3, height ? QStringLiteral("2") : QStringLiteral("0"), true);
    if (!Card1FileNumber(record, 29, 12, x, position) || !Card1FileNumber(record, 42, 12, y, position) ||
        !Card1FileNumber(record, 55, 12, z, height))
        return QString();
    const QString code = info ? KxObjectTypes::CodeFromObjInfo(*info).trimmed() : QString();
    const QString number = QString::asprintf("%4lld", static_cast<long long>(CodeNumber(code)));
    if (number.size() > 4)
        return QString();
    record.replace(112, 4, number);
    const QString attributes = info ? info->attributes : QString();
    const auto attribute = [&](int k) { return attributes.section(u'|', k - 1, k - 1).trimmed(); };
    Card1FilePut(record, 118, 3, attribute(2), true);
    Card1FilePut(record, 122, 3, attribute(3), true);
    Card1FilePut(record, 126, 4, attribute(4), true);
    Card1FilePut(record, 201, 12, attribute(1), false);
    while (record.endsWith(u' '))
        record.chop(1);
    return record;
}

QStringList KxCard1File::HeaderLines()
{
    KxRect box;
    const bool any = m_points && m_points->GetCount() > 0 && m_points->GetMinMaxBox(&box, 1);
    if (!any)
        box.SetRect(0, 0, 0, 0);
    if (box.left != 0 && box.right != 0 && box.bottom != 0 && box.top != 0)
        box.InflateRect(kCard1FileMargin, kCard1FileMargin);
    QString extent = QStringLiteral("#######.####, #######.####, #######.####, #######.####");
    const double values[4] = {box.left, box.right, box.bottom, box.top};
    for (int k = 0; k < 4; ++k)
        SetDouble(values[k], extent, 14 * k, 12, 0);
    const QString title = GetProgramTitle();
    const QString program = GetProgramName();
    const QDateTime now = kxw::Clock::Current().Now();
    return {
        QStringLiteral("DATEIHEADER-ANFANG"),
        QStringLiteral("  VERSION \"3\""),
        QStringLiteral("  PROGRAMM \"%1\", \"%2\"").arg(program, title.mid(program.size()).trimmed()),
        QStringLiteral("  DATUM \"%1\",\"%2\"")
            .arg(now.toString(QStringLiteral("dd.MM.yy")), now.toString(QStringLiteral("HH:mm:ss"))),
        QStringLiteral("  DATEIBEZEICHNUNG \"CARD/1-Punktdaten\""),
        QStringLiteral("  KOORDINATENSYSTEM 1, \"\", \"Hauptlagesystem\", 1, ") + extent,
        QString::fromUtf8("  HÖHENSYSTEM 2, \"\", \"Haupthöhensystem\", 3, 0.0000, 0.0000, 0.0000, 0.0000"),
        QStringLiteral("DATEIHEADER-ENDE"),
    };
}

bool KxCard1File::WriteHeader()
{
    for (const QString& line : HeaderLines())
        if (KxStdFile::Write(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), 0) <= 0)
            return false;
    return true;
}

bool KxCard1File::WritePoints()
{
    const std::int64_t count = m_points->GetCount();
    for (std::int64_t k = 0; k < count; ++k) {
        tagPTITEM item;
        m_points->GetPoint(k, &item);
        const QString record = FormatPointRecord(item.name, item.x, item.y, item.z, item.validity, &item.info);
        if (record.isEmpty() && (item.validity & (kValidPosition | kValidHeight)))
            return RefusePoint(item.name);
        if (KxStdFile::Write(reinterpret_cast<const char16_t*>(record.utf16()), record.size(), 0) <= 0)
            return false;
    }
    return true;
}

bool KxCard1File::RefusePoint(const char16_t* name)
{
    GetFeedback().Ask(Card1FileModule(), 0, kCard1FileNotePicture, 0, kCard1FileTooWideText,
                      QString::fromUtf16(name, kNameLength).trimmed());
    return false;
}

// KxDa80File: reading and writing the WSV point file "Datenart 80".

#include "reb/KxDa80File.h"

#include "platform/KxClock.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "reb/KxDa80Decision.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <algorithm>
#include <string_view>

namespace
{
// Reads and writes waterway points as fixed 80-column records. Open first checks the file or the
// point store, then the name limit, then settles the slot settings, and opens the file for the
// transfer only when these steps succeed. The resulting layout and record template steer both Read
// and Write: attribute slots are exchanged with the object info, fixed values come from the
// template. Write puts out the header ahead of the first accepted point, and Close reports the
// shortened records. With the dialog off, refusals are noted instead of asked.
constexpr unsigned kDa80Help = 6072;
constexpr unsigned kDa80NoLinesText = 6073;
constexpr unsigned kDa80NameLimitText = 6074;
constexpr unsigned kDa80NoPointsText = 6075;
constexpr unsigned kDa80SomePointsText = 6076;
constexpr unsigned kDa80AttributeText = 6077;
constexpr unsigned kDa80CutText = 6079;

const QString& Da80Module()
{
    static const QString module = QStringLiteral("Da1File");
    return module;
}

bool Da80IsWaterway(QChar first)
{
    return first == u'W' || first == u'w';
}

void RegisterStringsDa80File(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, kDa80NoLinesText,
                       QString::fromUtf8("In der Datei %s wurde keine Zeile gefunden, die mit 'Wxxxx' beginnt."));
    registry.AddString(module, kDa80NameLimitText,
                       QString::fromUtf8("Die Länge des Punktnamens darf nicht eingeschränkt sein. Wollen Sie die "
                                         "Einstellung korrigieren?|&Ja|&Nein"));
    registry.AddString(module, kDa80NoPointsText,
                       QString::fromUtf8("Es gibt keine Wasserstraßenpunkte deren Namen mit 'Wxxxx' beginnen. "
                                         "Informieren Sie sich bitte in der HTML-Hilfe."));
    registry.AddString(module, kDa80SomePointsText,
                       QString::fromUtf8("Von insgesamt %Id Punkten können nur %Id Wasserstraßenpunkte (Name = "
                                         "Wxxxx...) exportiert werden.|&Weiter|&Abbrechen"));
    registry.AddString(module, kDa80AttributeText,
                       QString::fromUtf8("Die Attributnummer #... muss zwischen 1 und %d liegen."));
    registry.AddString(module, kDa80CutText,
                       QString::fromUtf8("Achtung: Bei %Id Datensätzen wurden der Code oder Attributwerte verkürzt!"
                                         "\n\nBitte überprüfen Sie die Ausgabedatei."));
}

/// The line `line` of the file as an 80-character record; its length or a negative value.
std::int64_t Da80ReadLine(KxFile& file, std::int64_t line, char16_t* record)
{
    std::u16string_view view;
    const std::int64_t length = file.ReadFixed(static_cast<std::uint64_t>(line), KxDa80File::kRecordLength, view);
    // Blanking first lets a short line read as if padded to 80 columns, and leaves no old text
    // behind when the read fails.
    std::fill_n(record, KxDa80File::kRecordLength, u' ');
    if (length >= 0) std::copy_n(view.data(), std::min<std::size_t>(view.size(), KxDa80File::kRecordLength), record);
    return length;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDa80File)
{
    RegisterStringsDa80File(r);
}

KxDa80File::KxDa80File(KxPointArray* points, int type) : m_pPoints(points)
{
    SetType(type);
    m_bExtraText = 0;
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bArcsInLines = 1;
    m_bUniqueNames = 0;
    // Until Open or a caller sets another layout, no slot refers to an attribute and the template
    // is blank.
    SetInfoLayout(KxDa80Settings::Defaults(QDate(), false, QString()).Apply().layout, QString(kRecordLength, u' '),
                  QStringLiteral("631"));
}

void KxDa80File::SetInfoLayout(const std::array<KxDa80Settings::Layout, KxDa80Settings::kSlots>& layout,
                               const QString& recordTemplate, const QString& office)
{
    m_layout = layout;
    // Padding and cutting to exactly 80 characters matters because Write stores fields at fixed
    // offsets through a raw pointer into a copy of this text.
    m_template = recordTemplate.leftJustified(kRecordLength, u' ', true);
    m_office = office;
}

std::int64_t KxDa80File::Say(unsigned textId, unsigned picture, const QString& argument)
{
    QList<kxw::FormatArg> args;
    if (!argument.isNull()) args.append(kxw::FormatArg(argument));
    const KxQuestion question{Da80Module(), kDa80Help, picture, 0, textId, QString(), args};
    if (m_bInteractive) return GetFeedback().Ask(question);
    GetFeedback().Note(Da80Module(), question.Message());
    // In batch the answer is 2, which CheckNameLimit treats as a refusal because it goes on only
    // with 1.
    return 2;
}

// ---- Opening and closing ---------------------------------------------------------------------------

int KxDa80File::Open(const QString& path, int mode)
{
    // The name must be set before the checks: PreScan opens the file through GetFileName, and
    // WriteHeader later takes the base name from it.
    SetFileName(path);
    m_nCut = 0;
    m_nWritten = 0;
    m_bWriting = false;
    const bool loading = mode == 1;
    if (loading ? !PreScan() : !CheckSaving()) return 0;
    if (!CheckNameLimit() || !ChooseSettings(loading)) return 0;
    if (!KxFile::Open(path, mode, 13, 26)) return 0;
    m_bWriting = !loading;
    return 1;
}

bool KxDa80File::PreScan()
{
    m_office.clear();
    std::int64_t waterway = 0;
    // A file that cannot be opened leaves the count at 0 and is refused like one without waterway
    // lines.
    if (KxFile::Open(GetFileName(), 0, 13, 26)) {
        char16_t record[kRecordLength];
        std::int64_t line = 1;
        for (; Da80ReadLine(*this, line, record) >= 0; ++line) {
            if (line == 1)
                m_office = QString::fromUtf16(record + 14, 3).trimmed();
            else if (Da80IsWaterway(record[0]))
                ++waterway;
        }
        // The loop stops on the first line that cannot be read: after five lines `line` is 6, so 5
        // is stored.
        m_nLines = line - 1;
        KxFile::Close(1);
    }
    if (waterway > 0) return true;
    if (m_bInteractive)
        GetFeedback().Ask(Da80Module(), kDa80Help, 1050, 0, kDa80NoLinesText, GetFileName());
    else
        IntegrityFailed();
    return false;
}

void KxDa80File::CountWaterwayPoints(std::int64_t* all, std::int64_t* waterway) const
{
    *all = m_pPoints ? m_pPoints->GetCount() : 0;
    *waterway = 0;
    // A missing point store gives zero for both counts, so saving is then refused.
    for (std::int64_t index = 0; index < *all; ++index) {
        const QString name = m_pPoints->GetName(index).trimmed();
        if (!name.isEmpty() && Da80IsWaterway(name.at(0))) ++*waterway;
    }
}

bool KxDa80File::CheckSaving()
{
    std::int64_t all = 0;
    // The count is kept in the member because WriteHeader puts it into the header twice.
    CountWaterwayPoints(&all, &m_nWaterway);
    if (m_nWaterway == 0) {
        if (m_bInteractive)
            GetFeedback().Ask(Da80Module(), kDa80Help, 1090, 0, kDa80NoPointsText);
        else
            IntegrityFailed();
        return false;
    }
    // In batch a mixed store is accepted without asking; Write passes over the other points.
    if (m_nWaterway == all || !m_bInteractive) return true;
    return GetFeedback().Ask(Da80Module(), kDa80Help, 1090, 0, kDa80SomePointsText, static_cast<qint64>(all),
                             static_cast<qint64>(m_nWaterway)) == 1;
}

bool KxDa80File::CheckNameLimit()
{
    // The limit is tested again after a confirmed settings page, so the question returns until the
    // names are long enough or the user declines. In batch Say answers 2, which ends the loop at
    // once.
    while (KxPointArray::GetNameMaxLen() < kNameLength) {
        if (Say(kDa80NameLimitText, 1085, QString()) != 1) return false;
        KxDa80NameLimitDecision decision;
        if (!GetFeedback().Decide(decision)) return false;
    }
    return true;
}

bool KxDa80File::ChooseSettings(bool loading)
{
    // Later sources win: the defaults are replaced by stored keys, and those by the confirmed
    // dialog.
    KxDa80Settings settings = KxDa80Settings::Defaults(kxw::Clock::Current().Now().date(), loading, m_office);
    settings.Load(m_pPersist, loading);
    if (m_bInteractive) {
        KxDa80Decision decision(loading, settings);
        if (!GetFeedback().Decide(decision)) return false;
        settings = decision.settings;
    }
    const KxDa80Settings::Result result = settings.Apply();
    // Leaving here keeps the layout, template and office set before, since SetInfoLayout has not
    // run yet.
    if (result.refusedSlot >= 0) {
        const KxQuestion question{Da80Module(), kDa80Help, 1090, 0, kDa80AttributeText, QString(),
                                  {kxw::FormatArg(9)}};
        if (m_bInteractive)
            GetFeedback().Ask(question);
        else
            GetFeedback().Note(Da80Module(), question.Message());
        return false;
    }
    // When loading, the office code read from the file is kept, whatever the dialog returned.
    SetInfoLayout(result.layout, result.recordTemplate, loading ? m_office : settings.office);
    return true;
}

int KxDa80File::Close(int mode)
{
    // The count is reset below, so a second Close does not repeat the message; GetCutCount must be
    // read before closing.
    if (m_bWriting && m_bInteractive && m_nCut > 0)
        GetFeedback().Ask(Da80Module(), kDa80Help, 1085, 0, kDa80CutText, static_cast<qint64>(m_nCut));
    m_bWriting = false;
    m_nCut = 0;
    return KxStdFile::Close(mode);
}

// ---- Reading ---------------------------------------------------------------------------------------

QString KxDa80File::SplitName(const char16_t* record)
{
    QString name = QString::fromUtf16(record, 5) + QString::fromUtf16(record + 9, 11);
    // Indexes 12-15 are columns 17-20, where FormatNameAndCode blanks leading zeros: "   7"
    // becomes "0007" again.
    for (int k = 12; k < kNameLength; ++k)
        if (name[k] == u' ') name[k] = u'0';
    return name;
}

std::int64_t KxDa80File::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                              double* z, tag_OBJINFO* info, QString*)
{
    if (validity) *validity = 0;
    if (!IsOpen() || m_bWriting || record < 1) return -1;
    char16_t line[kRecordLength];
    const std::int64_t length = Da80ReadLine(*this, record, line);
    // Passed-over lines return their length with validity 0, so a caller can go on to the next
    // line. Name, coordinates and info stay untouched there; check the validity before using them.
    if (length < 0 || record == 1 || !Da80IsWaterway(line[0])) return length;
    if (name) {
        const QString split = SplitName(line);
        std::copy_n(reinterpret_cast<const char16_t*>(split.constData()), kNameLength, name);
    }
    // Presence is judged by the columns, not the value: a written 0 is a valid height, seven
    // blanks are none.
    const bool height = std::any_of(line + 47, line + 54, [](char16_t c) { return c > u' '; });
    if (validity) *validity = kValidPosition | (height ? kValidHeight : 0u);
    if (x) *x = GetDouble(line, 20, 10) * 0.001;
    if (y) *y = GetDouble(line, 30, 10) * 0.001;
    // Heights are in tenths of a millimetre: "1234567" gives 123.4567 m.
    if (z) *z = height ? GetDouble(line, 47, 7) * 0.0001 : 0.0;
    if (info) {
        // Part 0 is the object code and parts 1-9 the attributes, so a slot's attribute number is
        // also its index here. Attributes without a slot stay empty.
        QStringList parts(10);
        parts[0] = QString::fromUtf16(line + 5, 3).trimmed();
        for (const KxDa80Settings::Layout& slot : m_layout)
            if (slot.attribute > 0) parts[slot.attribute] = QString::fromUtf16(line + slot.first, slot.width);
        KxObjInfoText::FromString(parts.join(u'|'), info, 0);
    }
    return length;
}

// ---- Writing ---------------------------------------------------------------------------------------

void KxDa80File::FormatNameAndCode(const QString& name, const QString& code, char16_t* record)
{
    std::fill_n(record, 20, u' ');
    std::fill_n(record + 4, 4, u'#');
    // The code goes into columns 5-8 before the name is copied, which then takes column 5 back.
    // Code 1234 thus leaves 234 in columns 6-8; in the reverse order the code would overwrite the
    // fifth name character.
    SetInt(GetInt(code) % 10000, record, 4, 4);
    const QString full = name.leftJustified(kNameLength, u' ', true);
    std::copy_n(reinterpret_cast<const char16_t*>(full.constData()), 5, record);
    std::copy_n(reinterpret_cast<const char16_t*>(full.constData()) + 5, 11, record + 9);
    // Leading zeros of columns 17-19 become blanks up to the first other character. Column 20 is
    // left alone, so "0000" becomes "   0" and "0120" becomes " 120".
    for (int column = 16; column < 19; ++column) {
        if (record[column] == u'0')
            record[column] = u' ';
        else if (record[column] != u' ')
            break;
    }
}

bool KxDa80File::WriteHeader()
{
    // Office and file name are padded or cut to 3 and 8 characters, which keeps the office at
    // offset 14, where PreScan reads it, and the second count at offset 35.
    QString header = QStringLiteral("####Ob  ") + kxw::Clock::Current().Now().date().toString(QStringLiteral("ddMMyy")) +
                     m_office.leftJustified(3, u' ', true) + u' ' +
                     QFileInfo(GetFileName()).completeBaseName().leftJustified(8, u' ', true) +
                     QStringLiteral(" ORTELA  ####");
    SetInt(m_nWaterway, header, 0, 4);
    SetInt(m_nWaterway, header, 35, 4);
    return KxFile::Write(header, 0) != 0;
}

int KxDa80File::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                      const tag_OBJINFO* info, const QString*)
{
    if (!IsOpen() || !m_bWriting) return 0;
    const QString text = name ? InFileUnits(QString::fromUtf16(name, kNameLength).trimmed(), GetEncoding()) : QString();
    // Skipping a point counts as success, so a caller writing a mixed store does not stop here.
    if (text.isEmpty() || !Da80IsWaterway(text.at(0)) || (validity & kHeaderRecord)) return 1;
    // The header waits for the first accepted point; skipped points do not trigger it.
    if (m_nWritten == 0 && !WriteHeader()) return 0;
    QString record = m_template;
    // data() detaches the copy, so storing through the pointer leaves m_template unchanged for the
    // next record.
    char16_t* chars = reinterpret_cast<char16_t*>(record.data());
    // The code is read as a number: the code text of the object info, which needs no object-type table.
    FormatNameAndCode(text, info ? KxObjInfoText::ToString(*info).section(u'|', 0, 0) : QString(), chars);
    std::fill_n(chars + 20, 20, u'#');
    SetDouble(x * 1000.0, chars, 20, 10);
    SetDouble(y * 1000.0, chars, 30, 10);
    // Without a valid height columns 48-54 keep the template's content; the slots built by Apply
    // do not reach them, so they stay blank and Read reports no height.
    if (validity & kValidHeight) {
        std::fill_n(chars + 47, 7, u'#');
        SetDouble(z * 10000.0, chars, 47, 7);
    }
    bool cut = false;
    for (const KxDa80Settings::Layout& slot : m_layout) {
        // A fixed slot already has its text in the template.
        if (slot.attribute <= 0) continue;
        // Slots number attributes from 1, GetValueOfAtt is called with an index from 0.
        const QString value = info ? KxObjectTypes::GetValueOfAtt(*info, slot.attribute - 1) : QString();
        if (value.size() > slot.width) cut = true;
        StrEntry(chars + slot.first, slot.width, value, 0, 0, 0, 0);
    }
    // A record counts once, however many of its values were too long.
    if (cut) ++m_nCut;
    if (!KxFile::Write(record, 0)) return 0;
    ++m_nWritten;
    return 1;
}

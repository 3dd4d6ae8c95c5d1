// KxGeoid: the geoid point file (see KxGeoid.h): a standard point file whose records hold longitude and latitude
// as dd.mmss in x and y and the undulation in z, and whose comment line "! DATUM/ELLIPSOID=" names the reference
// system of the positions.
#include "geoid/KxGeoid.h"

#include "app/KxCoreServices.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "files/KxFile.h"
#include "geoid/KxGeoidTexts.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <array>
#include <vector>

namespace
{
/// The standard point file with geographic positions.
constexpr unsigned kGeoidFileType = 1;
/// Validity of a written support point: position and height.
constexpr std::uint32_t kGeoidFileBits = 7;
/// Core setting COMMENT: the comment block of native files is written.
constexpr unsigned kGeoidCommentSetting = 27;
/// Decimals of the sexagesimal positions.
constexpr int kGeoidFileDecimals = 9;
const QString kGeoidRefLine = QStringLiteral("DATUM/ELLIPSOID=");

bool GeoidRecordUsable(std::uint32_t validity)
{
    return (validity & KxStdFile::kValidHeight) && (validity & KxStdFile::kValidPosition);
}

KxStdType* GeoidFileTypes()
{
    return KxCoreServices::Get().GetStdType();
}

/// A support point as the point file holds it: longitude and latitude sexagesimal (dd.mmss), the undulation in z (m).
struct GeoidFileRecord
{
    std::array<char16_t, KxStdFile::kNameLength + 1> name{};
    double longitude = 0, latitude = 0, z = 0;
    std::uint32_t bits = 0;
    tag_OBJINFO info;
};

/// Whether the record's values fit their columns: the standard file would write a value too long for its column
/// cut (asterisks for a number), and the file would no longer load.
bool GeoidRecordFits(const GeoidFileRecord& r)
{
    std::array<char16_t, KxStdFile::kLineLength> line{};
    return KxStdFile::FormatLine(r.name.data(), r.longitude, r.latitude, r.z, r.bits, &r.info, nullptr, line.data(),
                                 kGeoidFileType) != 0;
}

/// The records of the support points with position and height, in the array's order. A point without geographic
/// position (outside the owner's system) or with a value too long for its column cannot be written: false, after
/// the message naming it, so that no file is written without it (a file without all points, or without any, would
/// be the geoid's file from then on).
bool GeoidFileRecords(const KxGeoid& geoid, KxPointArray& points, KxFeedback& feedback,
                      std::vector<GeoidFileRecord>& records)
{
    records.clear();
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        GeoidFileRecord r;
        double x = 0, y = 0;
        points.GetPoint(i, r.name.data(), &r.bits, &x, &y, &r.z, &r.info);
        if ((r.bits & kGeoidFileBits) != kGeoidFileBits) continue;
        const KxPoint geo = geoid.PlanToGeo(x, y);
        if (!geo.Valid()) {
            feedback.Ask(kxgeoid::Module(), kxgeoid::kHelpId, kxgeoid::kPicture, 0, 23781u,
                         QString::fromUtf16(r.name.data()).trimmed());
            return false;
        }
        r.longitude = DecToHex(geo.x, 2, kGeoidFileDecimals, 360);
        r.latitude = DecToHex(geo.y, 2, kGeoidFileDecimals, 360);
        if (!GeoidRecordFits(r)) {
            feedback.Ask(kxgeoid::Module(), kxgeoid::kHelpId, kxgeoid::kPicture, 0, 23782u,
                         QString::fromUtf16(r.name.data()).trimmed());
            return false;
        }
        records.push_back(r);
    }
    return true;
}

/// The system of a description text "name|ellipsoid|dX|dY|dZ|scale|rX|rY|rZ".
KxRefSystem* GeoidSystemOf(const QString& description, KxRefSystems& systems)
{
    auto field = [&description](int index) { return StrPart(description, index, u'|').trimmed(); };
    if (field(0).isEmpty() || field(1).isEmpty()) return nullptr;
    const double shifts[3] = {GetDouble(field(2)), GetDouble(field(3)), GetDouble(field(4))};
    const double rotations[3] = {GetDouble(field(6)), GetDouble(field(7)), GetDouble(field(8))};
    systems.Load();
    KxRefSystem* system = systems.AddSystem(field(0), field(1), shifts, rotations, GetDouble(field(5)), nullptr, false);
    return system && system->IsValid() ? system : nullptr;
}
} // namespace

KxRefSystem* KxGeoid::ReadFileRefSystem(const QString& file, KxRefSystems* systems)
{
    KxFile text;
    if (!text.Open(file, 1, 13, 26)) return nullptr;
    const QString marker = QStringLiteral("! ") + kGeoidRefLine;
    QString line;
    for (std::uint64_t number = 1; text.Read(line, number, 0) >= 0; ++number) {
        if (!line.startsWith(marker)) continue;
        text.Close(0);
        return GeoidSystemOf(line.mid(marker.size()), systems ? *systems : KxRefSysTableLink::ProcessTable());
    }
    text.Close(0);
    return nullptr;
}

int KxGeoid::LoadPoints()
{
    const QFileInfo info(m_fileName);
    KxStdType* types = GeoidFileTypes();
    if (m_fileName.isEmpty() || !info.isFile() || info.size() == 0 || !GetPointArray() || !types) {
        m_lastError = kxw::Format(kxgeoid::Text(23761), m_fileName);
        return 0;
    }
    // The file's system comes first, so that its positions and undulations convert with the system they are in.
    if (KxRefSystem* system = ReadFileRefSystem(m_fileName, m_systems)) SetOwnSystem(system);
    const std::unique_ptr<KxStdFile> file =
        types->CreateStdFile(m_fileName, kGeoidFileType, m_points.get(), 0, Feedback());
    int stored = 0;
    if (file && file->Open(m_fileName, 1)) {
        ClearPoints();
        char16_t name[KxStdFile::kNameLength + 1] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        for (std::int64_t line = 1; file->Read(name, &validity, line, &x, &y, &z, nullptr, nullptr) >= 0; ++line) {
            if (!GeoidRecordUsable(validity)) continue;
            const QString pointName = QString::fromUtf16(name, KxStdFile::kNameLength);
            if (!AddSupportPoint(HexToDec(x, 2), HexToDec(y, 2), z, &pointName)) break;
            ++stored;
        }
        file->Close(0);
    }
    if (stored) return 1;
    m_lastError = kxgeoid::Text(23750);
    Feedback().Ask(kxgeoid::Module(), kxgeoid::kHelpId, kxgeoid::kPicture, 0, 23750u);
    return 0;
}

int KxGeoid::SavePoints(const QString& file, const KxRefSystem* refSystem)
{
    if (!m_points || m_points->GetCount() == 0) return 1;
    KxStdType* types = GeoidFileTypes();
    if (!types) return 0;
    std::vector<GeoidFileRecord> records;
    if (!GeoidFileRecords(*this, *m_points, Feedback(), records)) return 0;
    const std::unique_ptr<KxStdFile> out = types->CreateStdFile(file, kGeoidFileType, m_points.get(), 0, Feedback());
    if (!out) return 0;
    // The standard file and the file under it tell their problems each through its own feedback.
    out->SetFeedback(&Feedback());
    out->KxFile::SetFeedback(&Feedback());
    if (!out->Open(file, 4)) return 0;
    const QString comment =
        refSystem ? kGeoidRefLine + refSystem->GetDefinition(false) : kxw::Format(kxgeoid::Text(23751), GetRefInfo(0));
    // Without the comment block the reference system would be lost: its line is written alone then.
    const bool block = KxCoreServices::Get().GetSetting(kGeoidCommentSetting) != 0;
    const QString line = QStringLiteral("! ") + comment;
    int written = block ? out->SetComment(comment, 1, 0)
                        : (refSystem ? out->Write(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), 0) : 1);
    for (std::size_t i = 0; written && i < records.size(); ++i) {
        GeoidFileRecord& r = records[i];
        written = out->Write(r.name.data(), r.longitude, r.latitude, r.z, r.bits, &r.info, nullptr);
    }
    if (!out->Close(0) || !written) return 0;
    m_fileName = file;
    return 1;
}

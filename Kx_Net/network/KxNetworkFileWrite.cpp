// KxNetwork: writing the ".N" network file - the comment block and the coordinate part through the network file
// class, then the title, the observation blocks by type and group, and the distance pairs. The file goes to a
// temporary file beside the target that replaces it only after a complete write (KxFile).
//
// Observation row: station name (columns 0-15), target name (16-31), value right-aligned in 32-43 with d decimals,
// standard error (its magnitude) right-aligned in 44-53 with d + 1 decimals; trailing blanks are not written.

#include "network/KxNetwork.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "network/KxNetworkTexts.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxNetFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <cmath>
#include <cstdio>

namespace
{
const char kWriteLetters[] = "FDERKLHVB";

/// The value right-aligned in its column, with fewer decimals when it would not fit (the reader takes any number of
/// decimals); empty when it does not fit at all.
QString WriteNumber(double value, int decimals, int width)
{
    for (int d = decimals; d >= 0; --d) {
        const QString text = QString::number(value, 'f', d);
        if (text.size() <= width)
            return text.rightJustified(width);
    }
    return QString();
}

class KxNetworkFileWriter
{
public:
    /// The rows take the decimals of the services' precision level.
    KxNetworkFileWriter(KxNetwork& network, KxNetFile& file, KxCoreServices& services, KxFeedback& feedback)
        : m_network(network), m_file(file), m_services(services), m_feedback(feedback)
    {
    }

    bool Comment();
    bool Coordinates();
    bool Title() { return Line(QString()) && Line(QStringLiteral("T")) && Line(m_network.GetTitle()); }
    bool Blocks();
    bool Pairs();

private:
    bool Line(const QString& text) { return m_file.KxFile::Write(text, 0) != 0; }
    /// A row whose numbers do not fit their columns is not written: the save fails with a note.
    bool RowLine(const QString& text, std::int64_t record);
    QString Name(std::int64_t k) const { return m_network.GetNetPointName(k - 1).leftJustified(16, u' ', true); }
    QString Row(const KxNetObs& obs, bool station, bool target) const;
    bool Block(int type, int group);
    bool Reference();
    bool Progress();

    KxNetwork& m_network;
    KxNetFile& m_file;
    KxCoreServices& m_services;
    KxFeedback& m_feedback;
    std::int64_t m_written = 0;
    bool m_referenceWritten = false;
};

bool KxNetworkFileWriter::Comment()
{
    // The comment line keeps the wording that the files written so far carry, whatever the names on screen.
    static const char* const kinds[] = {"", "Vertical control network", "Plan control network", "Spatial network"};
    QString text = QStringLiteral("The points and observations represent a %1.")
                       .arg(QString::fromLatin1(kinds[m_network.GetType() <= 3 ? m_network.GetType() : 0]));
    const KxDatum* datum = m_network.GetProject().GetDatum();
    const bool distances =
        m_network.HasObsType(kxNetSlopeDistance) || m_network.HasObsType(kxNetDistance);
    if (m_network.IsMeasured() && m_network.GetType() != KxNetwork::kVertical && distances && datum &&
        datum->IsValid(1)) {
        QString geoid;
        text += QStringLiteral("\nThe observation values are already reduced: ") + datum->GetInfo(7) +
                QStringLiteral("\nDATUM=") + datum->GetDefinition(geoid);
    }
    return m_file.SetComment(text, 0, 0) != 0;
}

bool KxNetworkFileWriter::Coordinates()
{
    const std::int64_t n = m_network.GetNetPointCount();
    const std::vector<double>& provisional = m_network.ProvisionalCoordinates();
    const bool haveProvisional = provisional.size() == static_cast<std::size_t>(3 * n);
    for (std::int64_t i = 0; i < n; ++i) {
        double xyz[3] = {};
        char16_t name[17] = {};
        tag_OBJINFO info;
        const std::int64_t index = m_network.GetNetPoint(i, &xyz[0], &xyz[1], &xyz[2], name, &info);
        if (index < 0)
            return false;
        if (haveProvisional) {
            const auto k = static_cast<std::size_t>(i);
            const auto count = static_cast<std::size_t>(n);
            if (m_network.GetType() != KxNetwork::kVertical) {
                xyz[0] = provisional[k];
                xyz[1] = provisional[count + k];
            }
            if (m_network.GetType() != KxNetwork::kPlan)
                xyz[2] = provisional[2 * count + k];
        }
        const std::uint32_t validity =
            m_network.GetPointArray()->GetValidity(index) & (KxPointArray::kPosition | KxPointArray::kHeight);
        if (!m_file.Write(name, xyz[0], xyz[1], xyz[2], validity, &info, nullptr))
            return false;
        if (!m_feedback.Progress(20.0 * static_cast<double>(i + 1) / static_cast<double>(n)))
            return false;
    }
    return true;
}

QString KxNetworkFileWriter::Row(const KxNetObs& obs, bool station, bool target) const
{
    const int d = m_services.GetDecimals(KxNetwork::GetPrecisionClass(obs.type));
    const double sigma = std::abs(obs.sigma);
    if (obs.type == kxNetFixed) {
        QString row = Name(obs.from) + QString(9, u' ') + QString::number(obs.to);
        if (sigma > KxNetwork::kMinSigma)
            row += QString(18, u' ') + WriteNumber(sigma, d + 1, 10);
        return row;
    }
    const QString head = (station ? Name(obs.from) : QString(16, u' ')) + (target ? Name(obs.to) : QString(16, u' '));
    return head + WriteNumber(obs.value, d, 12) + WriteNumber(sigma, d + 1, 10);
}

bool KxNetworkFileWriter::RowLine(const QString& text, std::int64_t record)
{
    const KxNetObs& obs = m_network.GetObs(record);
    const bool fits = obs.type == kxNetFixed ? text.size() == 26 || text.size() == 54 : text.size() == 54;
    if (fits)
        return Line(text);
    m_feedback.Note(QStringLiteral("Network"),
                    kxnetwork::Text(29468).arg(m_network.GetFileName()).arg(record + 1).arg(obs.value).arg(obs.sigma));
    return false;
}

bool KxNetworkFileWriter::Progress()
{
    ++m_written;
    return m_feedback.Progress(100.0 * static_cast<double>(m_written) /
                               static_cast<double>(std::max<std::int64_t>(1, m_network.GetObsCount())));
}

bool KxNetworkFileWriter::Block(int type, int group)
{
    std::int64_t count = 0;
    const std::int64_t start = m_network.GetObsBlock(type, &count);
    bool headed = false;
    std::int64_t set = -1;
    for (std::int64_t i = start; i < start + count; ++i) {
        const KxNetObs& obs = m_network.GetObs(i);
        const std::int64_t component = type == kxNetBaseline ? (i - start) % 3 : 0;
        const std::int64_t owner = type == kxNetBaseline ? i - component : i;
        if (m_network.GetObs(owner).group != group)
            continue;
        if (!headed) {
            QString header = QString(QChar::fromLatin1(kWriteLetters[type - 1]));
            if (!m_network.IsMeasured()) header = header.toLower();
            if (group != 0) header += QString::number(group);
            if (!Line(QString()) || !Line(header))
                return false;
            headed = true;
            if (type == kxNetBaseline && !m_referenceWritten && !Reference())
                return false;
            m_referenceWritten = m_referenceWritten || type == kxNetBaseline;
        }
        if (type == kxNetDirection && m_network.GetSetOfObs(i) != set) {
            set = m_network.GetSetOfObs(i);
            if (!Line(Name(obs.from)))
                return false;
        }
        if (!RowLine(Row(obs, type != kxNetDirection && component == 0, component == 0), i) || !Progress())
            return false;
    }
    return true;
}

bool KxNetworkFileWriter::Reference()
{
    double xyz[3] = {};
    if (m_network.GetWgsReference(nullptr) == 0)
        m_network.InitWgsReference();
    std::int64_t point = m_network.GetWgsReference(xyz);
    if (point == 0) {
        // Without a reference system the station of the first baseline stands in (at 0, 0, 0), so that the
        // baselines, which a reader drops without a reference line, are kept.
        point = m_network.GetObs(m_network.GetObsBlock(kxNetBaseline, nullptr)).from;
    }
    return Line(Name(point) + QStringLiteral(" 7") + WriteNumber(xyz[0], 4, 14) + WriteNumber(xyz[1], 4, 14) +
                WriteNumber(xyz[2], 4, 13));
}

bool KxNetworkFileWriter::Blocks()
{
    for (int type = 1; type <= 9; ++type) {
        for (int group = 0; group <= 9 && m_network.HasObsType(type); ++group) {
            if (!Block(type, group))
                return false;
        }
    }
    return true;
}

bool KxNetworkFileWriter::Pairs()
{
    if (m_network.GetDistancePairCount() == 0)
        return true;
    if (!Line(QString()) || !Line(QStringLiteral("S")))
        return false;
    for (std::int64_t n = 0; n < m_network.GetDistancePairCount(); ++n) {
        std::int64_t station = 0;
        std::int64_t target = 0;
        const unsigned kind = m_network.GetDistancePair(n, &station, &target);
        if (!Line(Name(station) + Name(target) + QString::number(kind).rightJustified(2)))
            return false;
    }
    return true;
}
} // namespace

bool KxNetwork::SaveFile(const QString& path, KxFeedback& feedback)
{
    // The file is written beside the target and renamed over it only when complete: a write that failed or was
    // cancelled leaves the old file as it was.
    const QString temp = path + QStringLiteral(".part");
    QFile::remove(temp);
    KxNetFile file(static_cast<int>(m_kind));
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    if (!file.Open(temp, 4))
        return false;
    m_fileName = path;
    KxNetworkFileWriter writer(*this, file, Services(), feedback);
    bool ok = writer.Comment() && writer.Coordinates();
    ok = writer.Title() && ok;
    ok = ok && writer.Blocks() && writer.Pairs();
    ok = file.Close(1) != 0 && ok;
    if (ok && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(temp);
    return false;
}

/*
 * Transforms points between the GK and UTM systems by calling the KoordTrans library, with a fit
 * to control points that are read from files. The first Transform() obtains the library and then
 * runs Prepare(), which reads the configuration and the points, pairs them by name, computes the
 * fit and hands the remaining differences to the library's interpolation. Later calls reuse this
 * and convert just their own point. Library and preparation each keep a state: 0 not tried, 1
 * failed, 2 ready; a failure is kept, so its message is not repeated for every point. ReportTo()
 * prints the parameters found by the fit.
 */
#include "datumtrans/KxNRWTrans.h"

#include "app/KxReports.h"
#include "datumtrans/KxTransDatum.h"
#include "files/KxFolders.h"
#include "points/KxPointArray.h"
#include "refsys/KxOldRefSysFile.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{
// Holds the function that creates the library object. As a local static it exists from first use,
// whatever the order in which other static objects are initialised.
KxNRWTrans::LibraryFactory& NRWTransFactory()
{
    static KxNRWTrans::LibraryFactory factory;
    return factory;
}

// A weak reference lets all transformations share one library object without keeping it alive: it
// goes when the last transformation holding it goes, and the next LoadLibrary() creates a new one.
std::weak_ptr<KxKoordTransLibrary>& NRWTransShared()
{
    static std::weak_ptr<KxKoordTransLibrary> shared;
    return shared;
}

void NRWTransAdd(KxPointArray& list, const QString& name, double east, double north)
{
    list.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 3, east, north, 0.0, nullptr, nullptr, -1, nullptr,
                  1);
}
} // namespace

// Returns the former factory so that the caller can put it back. The new one is used only when no
// shared library is alive, and objects that have already tried to load keep their result.
KxNRWTrans::LibraryFactory KxNRWTrans::SetLibraryFactory(LibraryFactory factory)
{
    LibraryFactory previous = std::move(NRWTransFactory());
    NRWTransFactory() = std::move(factory);
    return previous;
}

KxNRWTrans::KxNRWTrans(const QString& definition, KxFolders* folders, KxFeedback* feedback)
    : KxDatumTrans(feedback, folders), m_gk(std::make_unique<KxPointArray>(1000, 0)),
      m_utm(std::make_unique<KxPointArray>(1000, 0))
{
    ReadStateDefinition(definition, kStateLibrary);
}

KxNRWTrans::~KxNRWTrans() = default;


int KxNRWTrans::LoadLibrary()
{
    if (m_libraryState != 0)
        return m_libraryState;
    m_library = NRWTransShared().lock();
    // The factory is asked only if no other transformation still holds the library. Without a
    // factory the pointer stays null, which ends in state 1 and message 24945.
    if (!m_library && NRWTransFactory()) {
        m_library = NRWTransFactory()();
        NRWTransShared() = m_library;
    }
    m_libraryState = m_library ? 2 : 1;
    if (!m_library)
        Error(24945);
    return m_libraryState;
}

// Receives the error code of a library call already made and turns it into true or false. The
// label names the function and the step, so that message 24949 tells apart several calls of the
// same function.
bool KxNRWTrans::Call(int error, const QString& label) const
{
    if (error != 0)
        Error(24949, error, label);
    return error == 0;
}

bool KxNRWTrans::ReadConfiguration()
{
    KxFolders* folders = Folders();
    int index = -1;
    m_configPath = folders ? folders->SearchDatFile(QStringLiteral("NRWTrans.INI"), 0, 1, &index) : QString();
    const QStringList lines = m_configPath.isEmpty() ? QStringList() : KxOldRefSysFile::ReadLines(m_configPath);
    // The section header must be the first line of the file; a blank or comment line before it
    // makes the configuration count as missing.
    if (lines.isEmpty() || lines[0].trimmed().compare(u"[Stuetzpunktdateien]", Qt::CaseInsensitive) != 0)
        return false;
    // Relative file names count from the folder of the INI file, not from the working directory:
    // "GK=points.txt" in C:/Dat/NRWTrans.INI gives C:/Dat/points.txt. Absolute names stay as they
    // are.
    const QDir base = QFileInfo(m_configPath).absoluteDir();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq), value = base.absoluteFilePath(line.mid(eq + 1).trimmed());
        if (key == u"GK")
            m_gkFile = value;
        else if (key == u"UTM")
            m_utmFile = value;
        else if (key == u"CSV")
            m_csvFile = value;
    }
    return true;
}

int KxNRWTrans::LoadPointFile(const QString& file, KxPointArray& list)
{
    int count = 0;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& raw : KxOldRefSysFile::ReadLines(file)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(blanks);
        if (fields.size() < 3)
            continue;
        NRWTransAdd(list, fields[0], fields[1].toDouble(), fields[2].toDouble());
        ++count;
    }
    return count;
}

int KxNRWTrans::LoadCsvFile(const QString& file, KxPointArray& gk, KxPointArray& utm)
{
    const QStringList lines = KxOldRefSysFile::ReadLines(file);
    const QStringList head = lines.value(0).trimmed().split(u';');
    const QStringList wanted = {QStringLiteral("pkz"),      QStringLiteral("lst_start"), QStringLiteral("rechts_start"),
                                QStringLiteral("hoch_start"), QStringLiteral("lst_ziel"), QStringLiteral("east_ziel"),
                                QStringLiteral("north_ziel")};
    // Columns are found by their heading, so their order is free and extra ones do no harm. An
    // empty file has no headings and ends here too, with message 24950.
    for (const QString& column : wanted)
        if (!head.contains(column)) {
            Error(24950, file);
            return 0;
        }
    const auto at = [&head](const QStringList& row, const char* column) {
        return row.value(head.indexOf(QString::fromLatin1(column))).trimmed();
    };
    int count = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList row = lines[i].split(u';');
        if (at(row, "pkz").isEmpty())
            continue;
        // Each row puts a point of the same name into both lists, which is what lets Prepare()
        // pair them later.
        NRWTransAdd(gk, at(row, "pkz"), at(row, "rechts_start").toDouble(), at(row, "hoch_start").toDouble());
        NRWTransAdd(utm, at(row, "pkz"), at(row, "east_ziel").toDouble(), at(row, "north_ziel").toDouble());
        ++count;
    }
    return count;
}

// Needs a loaded library, since m_library is used without a check; Transform() sees to that first.
// The work is done once, and later calls return the stored state.
int KxNRWTrans::Prepare(const KxTransDatum& input, const KxTransDatum& output)
{
    if (m_prepareState != 0)
        return m_prepareState;
    // Marked as failed in advance, so every early return below leaves the state at 1. Only the end
    // of the function sets 2.
    m_prepareState = 1;
    if (!ReadConfiguration()) {
        Error(24946);
        return m_prepareState;
    }
    if (!m_gkFile.isEmpty() && !m_utmFile.isEmpty()) {
        LoadPointFile(m_gkFile, *m_gk);
        LoadPointFile(m_utmFile, *m_utm);
    }
    // The CSV file steps in only when the point files gave no GK points, so it never adds to
    // points already read from them.
    if (m_gk->GetCount() == 0 && !m_csvFile.isEmpty())
        LoadCsvFile(m_csvFile, *m_gk, *m_utm);
    const QString shownGk = m_gkFile.isEmpty() ? m_csvFile : m_gkFile;
    const QString shownUtm = m_utmFile.isEmpty() ? m_csvFile : m_utmFile;
    if (m_gk->GetCount() == 0 || m_utm->GetCount() == 0) {
        if (m_gk->GetCount() == 0)
            Error(24947, shownGk, m_configPath);
        if (m_utm->GetCount() == 0)
            Error(24947, shownUtm, m_configPath);
        return m_prepareState;
    }
    m_gkToUtm = input.GetProjection() == 0 && output.GetProjection() == 1;
    KxPointArray& in = m_gkToUtm ? *m_gk : *m_utm;
    KxPointArray& out = m_gkToUtm ? *m_utm : *m_gk;
    // System 1 describes the input and system 3 the output; system 2 joins the first code of the
    // input with the second code of the output. From GK to UTM the calls are (1, 1, 1), (2, 1, 2)
    // and (3, 4, 2); the other way they are (1, 4, 2), (2, 4, 1) and (3, 1, 1).
    const int c[4] = {m_gkToUtm ? 1 : 4, m_gkToUtm ? 1 : 2, m_gkToUtm ? 4 : 1, m_gkToUtm ? 2 : 1};
    int error = 0;
    m_library->DEFSYSTEM(1, c[0], c[1], error);
    if (!Call(error, QStringLiteral("DEFSYSTEM (PrepareTransformation 1)")))
        return m_prepareState;
    m_library->DEFSYSTEM(2, c[0], c[3], error);
    if (!Call(error, QStringLiteral("DEFSYSTEM (PrepareTransformation 2)")))
        return m_prepareState;
    m_library->DEFSYSTEM(3, c[2], c[3], error);
    if (!Call(error, QStringLiteral("DEFSYSTEM (PrepareTransformation 3)")))
        return m_prepareState;
    KxIntArray inIndices, outIndices;
    const std::int64_t pairs = in.FindControlPoints(&out, &inIndices, &outIndices, 3);
    // At least four pairs of equal names are needed to go on.
    if (pairs <= 3) {
        Error(24948, shownGk, m_gkFile.isEmpty() ? QString() : m_utmFile);
        return m_prepareState;
    }
    const int n = static_cast<int>(pairs);
    m_identical = n;
    m_zone = m_gkToUtm ? 32 : 3;
    // One block holds all arrays: six of n for coordinates and differences, two of n and three of
    // 4n for the interpolation, 20n in total. The integers take 2n + 8n = 10n. With n = 10 that is
    // 200 doubles and 100 ints. The offsets given to RKLINIR below use up exactly this space, so
    // sizes and offsets must change together.
    m_work.assign(static_cast<std::size_t>(6 * n + 2 * n + 3 * 4 * n), 0.0);
    m_iwork.assign(static_cast<std::size_t>(2 * n + 2 * 4 * n), 0);
    double* se = m_work.data();
    double *sn = se + n, *te = sn + n, *tn = te + n, *re = tn + n, *rn = re + n;
    for (int i = 0; i < n; ++i) {
        double x = 0, y = 0, z = 0, g1 = 0, g2 = 0;
        in.GetPoint(inIndices[i], &x, &y, &z);
        // Start points go through g1 and g2 from system 1 into system 2, all in the zone m_zone,
        // so that the fit works in a single plane.
        m_library->GKOGEG(1, x, y, g1, g2, error);
        if (!Call(error, QStringLiteral("GKOGEG (PrepareTransformation 1)")))
            return m_prepareState;
        m_library->GEGGKO(2, g1, g2, m_zone, se[i], sn[i], 3, error);
        if (!Call(error, QStringLiteral("GEGGKO (PrepareTransformation 2)")))
            return m_prepareState;
        out.GetPoint(outIndices[i], &x, &y, &z);
        // UTM target points are used as read; GK target points are first brought into m_zone by
        // the two calls below.
        if (m_gkToUtm) {
            te[i] = x;
            tn[i] = y;
            continue;
        }
        m_library->GKOGEG(3, x, y, g1, g2, error);
        if (!Call(error, QStringLiteral("GKOGEG (PrepareTransformation 2)")))
            return m_prepareState;
        m_library->GEGGKO(3, g1, g2, m_zone, te[i], tn[i], 3, error);
        if (!Call(error, QStringLiteral("GEGGKO (PrepareTransformation 2)")))
            return m_prepareState;
    }
    double sumPvv = 0, m0 = 0;
    int redundancy = 0;
    // Fits the start coordinates to the target coordinates. The states, values and deviations go
    // into members because ReportTo() reads them later.
    m_library->TR2PAR(4, n, se, sn, te, tn, 0.1, 0, 0.0005, m_states, m_values, m_deviations, sumPvv, m0, redundancy,
                      error);
    if (!Call(error, QStringLiteral("TR2PAR (PrepareTransformation)")))
        return m_prepareState;
    for (int i = 0; i < n; ++i) {
        double ve = 0, vn = 0, further[6];
        m_library->TR2ANA(se[i], sn[i], te[i], tn[i], 0.1, 0.1, ve, vn, further, error);
        if (!Call(error, QStringLiteral("TR2ANA (PrepareTransformation)")))
            return m_prepareState;
        // The differences from TR2ANA are stored with the opposite sign, and in this form they go
        // into the interpolation.
        re[i] = -ve;
        rn[i] = -vn;
    }
    double* dwork = rn + n;
    int* iwork = m_iwork.data();
    const int outputZone = output.GetProjection() == 0 ? output.GetZone() : m_zone;
    const KxKoordTransLibrary::Interpolation work{1, 2, m_zone, 3, outputZone, n, se, sn, re, rn, dwork, dwork + n,
                                                  iwork, iwork + n, iwork + 2 * n, iwork + 6 * n, dwork + 2 * n,
                                                  dwork + 6 * n, dwork + 10 * n};
    m_library->RKLINIR(work, error);
    if (!Call(error, QStringLiteral("RKLINIR (PrepareTransformation)")))
        return m_prepareState;
    m_prepareState = 2;
    return m_prepareState;
}

// Returns 1 on success and 0 on failure. The result is written at the very end, so a failed call
// leaves the output point as it was. Only the first two coordinates are read and written; a height
// has to be handled by the caller.
int KxNRWTrans::Transform(double* pointA, KxTransDatum& datumA, double* pointB, KxTransDatum& datumB, bool forward,
                          const TraceSink&)
{
    if (LoadLibrary() != 2)
        return 0;
    KxTransDatum& inDatum = forward ? datumA : datumB;
    KxTransDatum& outDatum = forward ? datumB : datumA;
    double* in = forward ? pointA : pointB;
    double* out = forward ? pointB : pointA;
    if (Prepare(inDatum, outDatum) != 2)
        return 0;
    int error = 0;
    double g1 = 0, g2 = 0, east = 0, north = 0, outEast = 0, outNorth = 0;
    // Takes the point the same way as the start points in Prepare(), because RKLPUNR works on
    // coordinates of system 2 in m_zone.
    m_library->GKOGEG(1, in[0], in[1], g1, g2, error);
    if (!Call(error, QStringLiteral("GKOGEG (Transform 1)")))
        return 0;
    m_library->GEGGKO(2, g1, g2, m_zone, east, north, 3, error);
    if (!Call(error, QStringLiteral("GEGGKO (Transform 1)")))
        return 0;
    m_library->RKLPUNR(east, north, outEast, outNorth, error);
    if (!Call(error, QStringLiteral("RKLPUNR (Transform) %1 %2").arg(east, 0, 'f', 3).arg(north, 0, 'f', 3)))
        return 0;
    // Only an output with projection 0 and zone 2 takes this extra way through g1 and g2; any
    // other output keeps the result of RKLPUNR.
    if (outDatum.GetProjection() == 0 && outDatum.GetZone() == 2) {
        m_library->GKOGEG(3, outEast, outNorth, g1, g2, error);
        if (!Call(error, QStringLiteral("GKOGEG (Transform 2)")))
            return 0;
        m_library->GEGGKO(3, g1, g2, 2, outEast, outNorth, 3, error);
        if (!Call(error, QStringLiteral("GEGGKO (Transform 2)")))
            return 0;
    }
    out[0] = outEast;
    out[1] = outNorth;
    return 1;
}

void KxNRWTrans::Report(KxTransDatum&, KxTransDatum&, KxReports& reports)
{
    ReportTo(&reports);
}

void KxNRWTrans::ReportTo(KxReports* reports) const
{
    if (!reports || !reports->LoadTemplate(QStringLiteral("DatuTran.NRWTrans"), 1))
        return;
    // 200 gon divided by pi, so a rotation of 0.001 rad is reported as about 0.0637 gon.
    constexpr double gonPerRad = 63.66197723;
    // A parameter counts only if its state is 1; otherwise the neutral value is shown, 0 for
    // shifts and rotation and 1 for the scale. Index 0 is the east shift, 1 the north shift, 2 the
    // rotation and 4 the scale.
    const auto value = [this](int i, double otherwise) { return m_states[i] == 1 ? m_values[i] : otherwise; };
    const auto deviation = [this](int i) { return m_states[i] == 1 ? m_deviations[i] : 0.0; };
    reports->SetListValue(QStringLiteral("$INIFILE"), m_configPath);
    reports->SetListValue(QStringLiteral("$FILEGK"), m_gkFile.isEmpty() ? m_csvFile : m_gkFile);
    reports->SetListValue(QStringLiteral("$FILEUTM"), m_utmFile.isEmpty() ? m_csvFile : m_utmFile);
    reports->SetListValue(QStringLiteral("PTCOUNT"), static_cast<std::int64_t>(m_identical));
    reports->SetListValue(QStringLiteral("ESHIFT"), value(0, 0.0));
    reports->SetListValue(QStringLiteral("NSHIFT"), value(1, 0.0));
    reports->SetListValue(QStringLiteral("SCALE"), value(4, 1.0));
    // Shows the scale as its distance from 1 in millionths: 1.0000025 becomes 2.5.
    reports->SetListValue(QStringLiteral("PPM"), m_states[4] == 1 ? (m_values[4] - 1.0) * 1e6 : 0.0);
    reports->SetListValue(QStringLiteral("ROT"), value(2, 0.0) * gonPerRad);
    reports->SetListValue(QStringLiteral("SIGMAE"), deviation(0));
    reports->SetListValue(QStringLiteral("SIGMAN"), deviation(1));
    reports->SetListValue(QStringLiteral("SIGMAS"), deviation(4));
    reports->SetListValue(QStringLiteral("SIGMAP"), deviation(4) * 1e6);
    reports->SetListValue(QStringLiteral("SIGMAR"), deviation(2) * gonPerRad);
    reports->OutputList(1);
}

/*
 * Loads one alignment from a pair of text files, horizontal elements and gradient, and writes one
 * back with fixed number masks. Read checks the marker of both files, then LoadZeiss goes through
 * them again, horizontal file first, and only a confirmed name moves the new alignment into the
 * caller's list. Reading passes through ForEachLineAfterMarker, which hands the lines below the
 * marker to a callback, so the load functions see nothing above it. Write gives SaveZeissHz and
 * SaveZeissVt to KxAxisFilePair::SaveAxis as the builders of the two files' lines. The
 * registration block supplies the texts and makes the gradient reader known to KxAxisVerticalLoad.
 */
#include "axis/formats/KxAxisSinningFile.h"

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFilePair.h"
#include "axis/formats/KxAxisMask.h"
#include "axis/formats/KxAxisNameDecision.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

#include <cmath>

namespace kxaxissinningfile
{
// A line is cut to this length before it is split, so what stands beyond character 128 is not
// parsed.
constexpr int kMaxLine = 128;
constexpr int kRead = 1;
constexpr double kMarker = 2.11;
constexpr double kMarkerTolerance = 0.01;
constexpr double kMinRadius = 0.0002;
constexpr double kZero = 1e-9;
constexpr unsigned kMarkerText = 18030;
constexpr unsigned kMarkerHelp = 18030;
constexpr unsigned kStopPicture = 1090;
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kHzHeader = 16044;
constexpr unsigned kVtHeader = 16045;

/// Results of reading the lines after the marker.
constexpr int kNotOpened = -1;
constexpr int kNoMarker = 0;
constexpr int kMarked = 1;

/// Calls the function with each line of the file after its marker line; kNotOpened, kNoMarker or kMarked.
template <class F>
int ForEachLineAfterMarker(const QString& path, F&& take)
{
    KxFile file;
    if (!file.Open(path, kRead)) return kNotOpened;
    bool marked = false;
    QString text;
    // Lines are numbered from 1 and a negative result of Read ends the loop. Until the marker
    // turns up a line is only tested; after it every line goes to the callback, even a second
    // marker line.
    for (std::uint64_t n = 1; file.Read(text, n, 0) >= 0; ++n) {
        const QString line = text.left(kMaxLine);
        if (marked) {
            take(line);
            continue;
        }
        // Both tests are needed: a "#" line whose alignment name reads 2.11 is no marker, because
        // it does not begin with "F". With the tolerance 2.105 passes and 2.2 does not.
        marked = line.startsWith(u'F') && std::fabs(GetDouble(line, 0, 0, 1) - kMarker) <= kMarkerTolerance;
    }
    file.Close(1);
    return marked ? kMarked : kNoMarker;
}

// A missing word counts as 0, so a line that ends early gives radius 0, which Curvature turns into
// a straight end.
double Word(const QStringList& words, int n)
{
    return n < words.size() ? GetDouble(words[n], 0, 0, 1) : 0.0;
}

// Radius 0 stands for a straight in the file; the threshold keeps it away from the division. 400
// gives 0.0025, -400 gives -0.0025.
double Curvature(double radius)
{
    return std::fabs(radius) > kMinRadius ? 1.0 / radius : 0.0;
}

/// The element type of a code letter; 0 for a line that is no element.
int TypeOf(QChar code)
{
    // G, B and K share one type because the curvatures at both ends tell them apart: both 0, both
    // equal, or different.
    switch (code.unicode()) {
    case u'G':
    case u'B':
    case u'K':
        return kHzLinear;
    case u'L':
        return kHzBloss;
    case u'S':
        return kHzSShape;
    default:
        return kHzNone;
    }
}

/// The code letter of an element's display kind; a blank for the kinds the format has no letter for.
QChar CodeOf(int kind)
{
    // Keep the letters in step with TypeOf, which reads them back: kinds 1, 2 and 3 all return as
    // kHzLinear.
    switch (kind) {
    case 1:
        return u'G';
    case 2:
        return u'B';
    case 3:
        return u'K';
    case 4:
        return u'S';
    case 7:
        return u'L';
    default:
        return u' ';
    }
}

// The counterpart of Curvature for writing: a curvature of at most 1e-9 in magnitude becomes
// radius 0, which reads back as straight.
double Radius(double curvature)
{
    return std::fabs(curvature) > kZero ? 1.0 / curvature : 0.0;
}

double Grade(const KxVtElement& element)
{
    double s1 = 0.0, s2 = 0.0;
    element.GetStations(&s1, &s2);
    return s2 > s1 ? (element.GetEndElevation() - element.GetStartElevation()) / (s2 - s1) * 1000.0 : 0.0;
}

/// The lines of a header text (its parts end with CR LF) filled with the name.
QStringList HeaderLines(unsigned textId, const QString& name)
{
    return kxw::Format(kxw::StringTable::Load(textId), name).split(QStringLiteral("\r\n"));
}

QString VertexLine(double elevation, double station, double grade, double radius, bool& fits)
{
    // One flag runs through all four fields, so the caller sets it to true beforehand and tests it
    // once for the whole line.
    return KxAxisMask::Field(elevation, QStringLiteral("#####.#####"), fits) + u' ' +
           KxAxisMask::Field(station, QStringLiteral("#######.######"), fits) + u' ' +
           KxAxisMask::Field(grade, QStringLiteral("#####.######"), fits) + u' ' +
           KxAxisMask::Field(radius, QStringLiteral("#######.####"), fits) + u' ';
}

const QString& FormatModule()
{
    static const QString module = QStringLiteral("AxisFile");
    return module;
}
} // namespace kxaxissinningfile

KXW_REGISTER_RESOURCES(KxAxisSinningFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const QString line = QStringLiteral("\r\n");
    // The header holds the marker line itself, so a written file passes CheckMarker. Its other
    // lines begin with "#", which both load functions pass over.
    r.AddString(module, 16044,
                QStringLiteral("# Trasse von %s") + line + QStringLiteral("Formatversion = 2.11") + line +
                    QStringLiteral("# Alle Angaben in (m)") + line +
                    QStringLiteral("## Kz     Station         Y               X            Richtung       Laenge      "
                                   "      R1            R2     U1     U2") +
                    line + u'#' + QString(116, u'-'));
    r.AddString(module, 16045,
                QStringLiteral("# Gradiente von %s") + line + QStringLiteral("Formatversion = 2.11") + line +
                    QStringLiteral("# Alle Angaben in (m)") + line +
                    QString::fromUtf8("#      Höhe        Station     Steigung       Radius  ") + line + u'#' +
                    QString(53, u'-'));
    r.AddString(module, 18030,
                QStringLiteral("Es werden nur Achsdaten mit dem Vermerk 'Formatversion = 2.11' akzeptiert."));
    // The gradient can so be loaded into an existing alignment without the TRA file; the lambda
    // drops the two arguments LoadZeissVt has no use for.
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kSinning,
                                  [](KxAxis& axis, const QString& path, unsigned, KxFeedback&) {
                                      return KxAxisSinningFile::LoadZeissVt(axis, path);
                                  });
}

// ---- Reading ---------------------------------------------------------------------------------------------------

int KxAxisSinningFile::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                            std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxissinningfile;
    const QString hzPath = KxAxisFilePair::OnDisk(KxAxisFilePair::WithExtension(path, QStringLiteral("TRA")));
    const QString vtPath = KxAxisFilePair::OnDisk(KxAxisFilePair::WithExtension(path, QStringLiteral("LGS")));
    if (!CheckMarker(hzPath, true, feedback)) return 0;
    // QFileInfo gives size 0 for a missing file too, so an absent LGS file counts as no gradient,
    // just like an empty one.
    if (QFileInfo(vtPath).size() > 0 && !CheckMarker(vtPath, true, feedback)) return 0;
    auto axis = std::make_unique<KxAxis>();
    axis->SetFeedback(&feedback);
    axis->SetReports(m_reports);
    const int loaded = LoadZeiss(*axis, hzPath, vtPath);
    // The alignment may outlive this call, so the borrowed pointers are taken off again: the
    // reports right after loading, the feedback once the name has been checked.
    axis->SetReports(nullptr);
    // LoadZeiss also succeeds on a file with a marker and no element line, hence the separate test
    // of the count.
    if (!loaded || axis->GetHzElementCount() == 0) {
        feedback.Ask(QStringLiteral("Axes"), 0, kInformationPicture, 0, kNothingDone);
        return 0;
    }
    KxAxisNameDecision decision(KxAxisNameDecision::kSinningDialog, QFileInfo(path).completeBaseName());
    const bool named = feedback.Decide(decision) && axis->CheckName(decision.name, 1);
    axis->SetFeedback(nullptr);
    if (!named) return 0;
    axis->SetName(decision.name);
    axes.push_back(std::move(axis));
    return 1;
}

// The message comes only for a file that was opened and has no marker; one that cannot be opened
// gives false without it.
bool KxAxisSinningFile::CheckMarker(const QString& path, bool report, KxFeedback& feedback)
{
    using namespace kxaxissinningfile;
    const int found = ForEachLineAfterMarker(path, [](const QString&) {});
    if (found == kMarked) return true;
    if (report && found == kNoMarker) feedback.Ask(FormatModule(), kMarkerHelp, kStopPicture, 0, kMarkerText);
    return false;
}

int KxAxisSinningFile::LoadZeiss(KxAxis& axis, const QString& hzPath, const QString& vtPath)
{
    // The horizontal elements go in first. Without a gradient the function returns before
    // CheckLoaded, so the join check runs only when both parts were read.
    if (!LoadZeissHz(axis, hzPath)) return 0;
    if (vtPath.isEmpty() || QFileInfo(vtPath).size() < 1) return 1;
    if (!LoadZeissVt(axis, vtPath)) return 0;
    return axis.CheckLoaded(0);
}

int KxAxisSinningFile::LoadZeissHz(KxAxis& axis, const QString& path)
{
    using namespace kxaxissinningfile;
    return ForEachLineAfterMarker(path, [&axis](const QString& line) {
               // The test for an empty line must come before line[0] is read.
               const int type = line.isEmpty() ? kHzNone : TypeOf(line[0]);
               if (type == kHzNone) return;
               const QStringList words = Words(line);
               const double station = Word(words, 1);
               const double k1 = Curvature(Word(words, 6));
               // The R2 column of an arc is ignored. "B 100 5000 6000 50 80 400 0" gives an
               // element from station 100 to 180 with curvature 0.0025 at both ends.
               const double k2 = line[0] == u'B' ? k1 : Curvature(Word(words, 7));
               axis.AddHzElement(Word(words, 2), Word(words, 3), Word(words, 4), station, station + Word(words, 5),
                                 k1, k2, type);
           }) == kMarked
               ? 1
               : 0;
}

int KxAxisSinningFile::LoadZeissVt(KxAxis& axis, const QString& path)
{
    using namespace kxaxissinningfile;
    bool started = false;
    double h0 = 0.0, s0 = 0.0, k0 = 0.0;
    return ForEachLineAfterMarker(path, [&](const QString& line) {
               // Vertex lines are known by their leading blank alone; "#" lines drop out here, and
               // a line of blanks drops out at the word count below.
               if (!line.startsWith(u' ')) return;
               const QStringList words = Words(line);
               if (words.size() < 2) return;
               const double h = Word(words, 0);
               const double s = Word(words, 1);
               const double k = std::fabs(Curvature(Word(words, 3)));
               // A vertex closes the element that began at the vertex before it, so the first one
               // only fills h0, s0 and k0, and n vertices give n - 1 elements. Vertices (100, 0,
               // radius 0) and (101, 100, radius 2000) give one element rising from 100 to 101
               // with curvatures 0 and 0.0005.
               if (started) axis.AddVtElement(h0, h, s0, s, k0, k);
               started = true;
               h0 = h;
               s0 = s;
               k0 = k;
           }) == kMarked
               ? 1
               : 0;
}

QStringList KxAxisSinningFile::Words(const QString& line)
{
    // Skipping empty parts fixes the word numbers: in a TRA line the code letter is word 0 and the
    // station word 1, while in an LGS line the leading blank yields no word and the elevation is
    // word 0.
    return line.split(u' ', Qt::SkipEmptyParts);
}

// ---- Writing ---------------------------------------------------------------------------------------------------

bool KxAxisSinningFile::SaveZeissHz(const KxAxis& axis, KxFeedback& feedback, QStringList& lines)
{
    using namespace kxaxissinningfile;
    lines = HeaderLines(kHzHeader, axis.GetName());
    const KxAxisMask::ElementMasks masks = {QStringLiteral("#######.######"), QStringLiteral("########.######"),
                                            QStringLiteral("########.######"), QStringLiteral("#####.#######"),
                                            QStringLiteral("#####.######"), QStringLiteral("#######.#####"),
                                            QStringLiteral("#######.#####")};
    // The element lines are appended below the header set above, and CodeOf supplies the letter
    // for each display kind.
    return KxAxisMask::AppendElementLines(axis, &CodeOf, QStringLiteral(" "), masks, QStringLiteral(" "),
                                          QStringLiteral("TRA"), feedback, lines);
}

bool KxAxisSinningFile::SaveZeissVt(const KxAxis& axis, KxFeedback& feedback, QStringList& lines)
{
    using namespace kxaxissinningfile;
    lines = HeaderLines(kVtHeader, axis.GetName());
    const std::int64_t count = axis.GetVtElementCount();
    // An alignment without gradient still gives the header lines and counts as success; the return
    // also keeps the access to element 0 below valid.
    if (count == 0) return true;
    bool all = true;
    auto add = [&](double elevation, double station, double grade, double radius) {
        // The flag starts afresh for each vertex, and an overflow does not stop the loop, so every
        // vertex that does not fit gets its own note.
        bool fits = true;
        lines.append(VertexLine(elevation, station, grade, radius, fits));
        if (!fits) KxAxisMask::NoteOverflow(axis.GetName(), QStringLiteral("LGS"), station, feedback);
        all = all && fits;
    };
    const KxVtElement& first = *axis.GetVtElement(std::int64_t{0});
    double s1 = 0.0, s2 = 0.0;
    first.GetStations(&s1, &s2);
    // The start of the first element is a vertex of its own, so n elements give n + 1 lines.
    add(first.GetStartElevation(), s1, Grade(first), 0.0);
    for (std::int64_t i = 0; i < count; ++i) {
        const KxVtElement& element = *axis.GetVtElement(i);
        element.GetStations(&s1, &s2);
        // A vertex carries the grade of the element that follows it, 0 at the last. For 100 to 101
        // over stations 0 to 100, then 100.5 at 200, the lines show 10, -5 and 0.
        const double next = i + 1 < count ? Grade(*axis.GetVtElement(i + 1)) : 0.0;
        double radius = Radius(element.GetEndCurvature());
        if (radius < 0.0) radius = 0.0;
        // The sign comes from the rounding kind, not from the curvature, whose negative values
        // were set to 0 just before. LoadZeissVt takes the magnitude, so the sign does not come
        // back on reading.
        if (element.GetRoundingKind(s2, nullptr) == 1) radius = -radius;
        add(element.GetEndElevation(), s2, next, radius);
    }
    return all;
}

int KxAxisSinningFile::Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    // With nothing to write the call counts as done and touches no file.
    if (axes.empty() || !axes.front()) return 1;
    return KxAxisFilePair::SaveAxis(*axes.front(), path, QStringLiteral("LGS"), &SaveZeissHz, &SaveZeissVt, feedback);
}

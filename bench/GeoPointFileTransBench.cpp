// A point file of 10^6 points carried from DHDN/GK zone 3 (Bessel, seven parameters) into ETRS89/UTM 32: read,
// transform, write, through KxPointFileTrans with the native point format on both sides. The peer in the same
// run reads the same file with std::from_chars, transforms the points with PROJ's proj_trans_generic on the
// same route (+inv +proj=tmerc, +proj=cart, +proj=helmert position vector, +inv +proj=cart, +proj=utm) and writes
// them with std::to_chars in the same columns. Before timing, both sides are checked to agree within 1 mm on
// the first points. The program prints the ratio ours / peer (goal ≤ 2).

#include "api/KxDatum.h"
#include "filetrans/KxPointFileTrans.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"

#include "KxBenchReporter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <proj.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Times a whole file conversion against a hand-written read, transform and write with PROJ.
// Setup() creates the input file, both datums and the PROJ pipeline once, and both benchmarks and
// PeersAgree share them. The peer passes its points from PeerRead through the pipeline to
// PeerWrite, while KxPointFileTrans goes from file to file in one call. The two sides write to
// different output files. The datum parameters and the pipeline string describe the same route
// twice and have to be changed together.
constexpr std::int64_t kPointFileTransPoints = 1000000;

std::unique_ptr<KxDatum> PointFileTransGk3()
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetEllipsoid({6377397.155, 1.0 / 299.1528128});
    datum->SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
    // Same order and values as x, y, z, rx, ry, rz and s in the PROJ string. A rotation that
    // differs by only 0.001 arc seconds moves points by up to about 3 cm, far beyond the 1 mm that
    // PeersAgree allows.
    datum->SetToWgs({598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7});
    datum->SetSiteLevel(0.0);
    return datum;
}

std::unique_ptr<KxDatum> PointFileTransUtm32()
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    // PROJ's utm step puts the central meridian at easting 500000 with no zone number in front, so
    // this side has to give eastings in the same form to pass PeersAgree.
    datum->SetUtmZone(32, 0);
    datum->SetSiteLevel(0.0);
    return datum;
}

/// The input, written once: deterministic points across the zone (east 3.40 … 3.60e6, north 5.30 … 6.00e6 m).
struct PointFileTransSetup
{
    PointFileTransSetup();
    // Has to stay ahead of the paths: members are initialised in declaration order, and the paths
    // below are built from the folder.
    QTemporaryDir folder;
    QString input = folder.filePath(QStringLiteral("gk.K"));
    QString output = folder.filePath(QStringLiteral("utm.K"));
    QString peerOutput = folder.filePath(QStringLiteral("peer.K"));
    KxStdType registry{nullptr};
    std::unique_ptr<KxDatum> source = PointFileTransGk3();
    std::unique_ptr<KxDatum> target = PointFileTransUtm32();
    PJ* pipeline = nullptr;
};

PointFileTransSetup::PointFileTransSetup()
{
    // PROJ's helmert takes rotations in arc seconds and the scale in parts per million. The
    // convention matters: coordinate_frame would read the same rotations with the opposite sign.
    pipeline =
        proj_create(PJ_DEFAULT_CTX, "+proj=pipeline +step +inv +proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 "
                                    "+ellps=bessel +step +proj=cart +ellps=bessel +step +proj=helmert +x=598.1 +y=73.7 "
                                    "+z=418.2 +rx=0.202 +ry=0.045 +rz=-2.455 +s=6.7 +convention=position_vector +step "
                                    "+inv +proj=cart +ellps=GRS80 +step +proj=utm +zone=32 +ellps=GRS80");
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(input, 0, nullptr, 0, KxFeedback::Silent());
    file->SetShowDialog(0);
    file->SetWriteBuffered(true);
    file->Open(input, 4);
    // A fixed start value gives the same points in every run. The unsigned product wraps modulo
    // 2^64 by definition; the shift keeps the upper 53 bits, and dividing by 2^53 gives a number
    // from 0 to just below 1.
    std::uint64_t state = 4711;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    tag_OBJINFO info;
    for (std::int64_t i = 0; i < kPointFileTransPoints; ++i) {
        char16_t name[17] = {};
        // The negative width pads with blanks on the right to 16 characters, so the loop below can
        // read all 16; the 17th element of name stays zero as terminator.
        const QString text = QStringLiteral("%1").arg(i + 1, -16);
        for (int k = 0; k < 16; ++k)
            name[k] = text.at(k).unicode();
        const double x = std::round((3.4e6 + 2e5 * next()) * 1000) / 1000;
        const double y = std::round((5.3e6 + 7e5 * next()) * 1000) / 1000;
        const double z = std::round(1000 * next()) / 1000;
        file->Write(name, x, y, z, 7, &info, nullptr);
    }
    file->Close();
}

PointFileTransSetup& Setup()
{
    // Built on the first call. Both benchmarks call Setup() ahead of their loops, so writing the
    // million input points is never part of a measured time.
    static PointFileTransSetup setup;
    return setup;
}

void BM_PointFileTrans(benchmark::State& state)
{
    PointFileTransSetup& s = Setup();
    KxPointFileTrans run(&s.registry);
    run.SetDatums(s.source.get(), s.target.get());
    run.SetForms(KxPointFileTrans::kGrid, KxPointFileTrans::kGrid);
    run.SetHeightMode(KxPointFileTrans::kTransformHeight, 0.0);
    run.SetBatch(true);
    for (auto _ : state) {
        KxPointFileTrans::Counts counts;
        run.TransFile({s.input, 0, s.output, 0, KxPointFileTrans::kOpenNew}, counts);
        // Marks the result as failed, as a run that stopped early would otherwise show up as a
        // fast one.
        if (counts.written != kPointFileTransPoints) state.SkipWithError("not every point was written");
    }
}
BENCHMARK(BM_PointFileTrans)->Unit(benchmark::kMillisecond);

/// The plain peer's reading: name, validity digit, then east, north, height separated by blanks.
struct PeerPoints
{
    // Parallel arrays: index i is the same point in all of them. Separate coordinate arrays let
    // PROJ transform them in place.
    std::vector<std::string> names;
    std::vector<char> digits;
    std::vector<double> x, y, z;
};

PeerPoints PeerRead(const QString& path)
{
    PeerPoints p;
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        const char* lineEnd = at;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        // More than 18 characters guarantee that the digit at column 17 and the start of the
        // numbers at column 18 exist. Lines starting with '!' carry no point.
        if (lineEnd - at > 18 && *at != '!') {
            p.names.emplace_back(at, 16);
            p.digits.push_back(at[17]);
            const char* c = at + 18;
            double v[3] = {};
            for (double& value : v) {
                while (c < lineEnd && *c == ' ')
                    ++c;
                // from_chars does not skip blanks itself, hence the loop before it. Where no
                // number is left it returns its start and leaves the value alone, so a line with
                // two numbers gets height 0.
                c = std::from_chars(c, lineEnd, value).ptr;
            }
            p.x.push_back(v[0]);
            p.y.push_back(v[1]);
            p.z.push_back(v[2]);
        }
        at = lineEnd;
        while (at < end && (*at == '\r' || *at == '\n'))
            ++at;
    }
    return p;
}

void PeerWrite(const QString& path, const PeerPoints& p)
{
    std::string text;
    // A line takes 16 + 1 + 1 + 16 + 15 + 11 + 2 = 62 bytes, so 64 per point avoids regrowing the
    // text.
    text.reserve(p.x.size() * 64);
    char number[32];
    const auto put = [&](double value, int width, int decimals) {
        const auto result = std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, decimals);
        const int length = static_cast<int>(result.ptr - number);
        // 400000.1234 has 11 characters and gets 5 blanks in a width of 16. A number wider than
        // its column gets none and is written in full; without the max, the negative difference
        // would become a huge count.
        text.append(static_cast<std::size_t>(std::max(0, width - length)), ' ');
        text.append(number, static_cast<std::size_t>(length));
    };
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        text += p.names[i];
        text += ' ';
        text += p.digits[i];
        put(p.x[i], 16, 4);
        put(p.y[i], 15, 4);
        put(p.z[i], 11, 4);
        text += "\r\n";
    }
    // Binary mode keeps the line ends as they are; text mode on Windows would turn each into CR CR
    // LF.
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void BM_PeerFromCharsProjToChars(benchmark::State& state)
{
    PointFileTransSetup& s = Setup();
    for (auto _ : state) {
        PeerPoints p = PeerRead(s.input);
        const std::size_t n = p.x.size();
        // Overwrites the three arrays with the results, which is fine because every run reads the
        // file again.
        proj_trans_generic(s.pipeline, PJ_FWD, p.x.data(), sizeof(double), n, p.y.data(), sizeof(double), n, p.z.data(),
                           sizeof(double), n, nullptr, 0, 0);
        PeerWrite(s.peerOutput, p);
        if (n != static_cast<std::size_t>(kPointFileTransPoints)) state.SkipWithError("the peer read too few points");
    }
}
BENCHMARK(BM_PeerFromCharsProjToChars)->Unit(benchmark::kMillisecond);

bool PeersAgree()
{
    PointFileTransSetup& s = Setup();
    if (!s.pipeline) {
        std::fprintf(stderr, "PROJ could not make the pipeline\n");
        return false;
    }
    KxPointFileTrans run(&s.registry);
    run.SetDatums(s.source.get(), s.target.get());
    run.SetForms(KxPointFileTrans::kGrid, KxPointFileTrans::kGrid);
    run.SetHeightMode(KxPointFileTrans::kTransformHeight, 0.0);
    const PeerPoints p = PeerRead(s.input);
    // Also ensures that the loop below has its 1000 points to index.
    if (p.x.size() != static_cast<std::size_t>(kPointFileTransPoints)) {
        std::fprintf(stderr, "the peer read %zu points\n", p.x.size());
        return false;
    }
    for (std::size_t i = 0; i < 1000; ++i) {
        double ours[3] = {p.x[i], p.y[i], p.z[i]};
        if (!run.TransPoint(ours, 7)) return false;
        // PROJ reports a failed point as HUGE_VAL coordinates, which the tolerance test then
        // rejects.
        const PJ_COORD c = proj_trans(s.pipeline, PJ_FWD, proj_coord(p.x[i], p.y[i], p.z[i], 0));
        if (std::fabs(ours[0] - c.xyz.x) > 1e-3 || std::fabs(ours[1] - c.xyz.y) > 1e-3 ||
            std::fabs(ours[2] - c.xyz.z) > 1e-3) {
            std::fprintf(stderr, "point %zu differs from PROJ\n", i);
            return false;
        }
    }
    return true;
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        // The two names must match the registered benchmark functions, so renaming one means
        // changing it here too.
        PrintRatio("point file GK 3 -> UTM 32 (read, transform, write) / from_chars + PROJ + to_chars",
                   "BM_PointFileTrans", "BM_PeerFromCharsProjToChars");
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}

// The operations on whole alignments, each at two sizes ten times apart:
// - polylines to alignments: 10^3 and 10^4 polylines of 50 vertices (zigzags with heights) become alignments with
//   horizontal and vertical roundings, the polylines replaced, in one undo step (KxLinesToAxes::Run); and that undo
//   step undone;
// - best fits through 10^5 and 10^6 points with 1 cm noise, without offsets (one round of the fit,
//   KxAxisBestFit::Compute): the line (the principal axis of the centred points) and the free circle (the algebraic
//   circle, then Gauss-Newton on the geometric distances); the peer in the same run builds and solves the same normal
//   equations over the same points with Eigen (the 2x2 scatter matrix by SelfAdjointEigenSolver; the 3x3 systems of
//   the algebraic circle and of every Gauss-Newton pass by LDLT);
// - the transformation of 10^2 alignments of 10^3 and 10^4 elements (rotation 50 gon, scale 1.0001 applied to the
//   alignments, shifts, height shift and scale) in one undo step (KxAxisTransform::Apply);
// - the alignment directory's window over 10^4 alignments: made until its table shows every row; the peer is the
//   bare row texts (KxAxisDirectory::RowText) of the same alignments.
// Goals: conversion, fits and transformation grow linearly (time ratio <= 12 per 10x), one round of a fit costs <= 3x
// the Eigen solve, the undo costs <= 2x the conversion, the directory shows its rows in <= 1 s (min, median and max
// over five runs). Before timing, the fits are checked to agree with the Eigen peer.

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axistasks/KxAxisBestFit.h"
#include "axistasks/KxAxisDirectory.h"
#include "axistasks/KxAxisTransform.h"
#include "axistasks/KxLinesToAxes.h"
#include "axistasks/ui/KxAxisTableDialog.h"
#include "geometry/KxPoint.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QWidget>

#ifdef KX_BENCH_EIGEN
#include <Eigen/Dense>
#endif

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace
{
// ---- Polylines to alignments --------------------------------------------------------------------------------

constexpr int kOpsVertices = 50;
constexpr double kOpsHzRadius = 5.0;
constexpr double kOpsVtRadius = 100.0;

/// A project of `lines` polylines of 50 vertices each: zigzags of 20 m legs, 8 m apart across, heights stepping.
struct LinesProject
{
    /// The user's "Ja" to the undo memory's question whether so large a step is to be undoable.
    KxRecordingFeedback undoAnswers;
    KxTestProject project;
    KxLinesToAxes::Request request;
    KxAxesFacade* axes = nullptr;
};

LinesProject& LinesBenchProject(int lines)
{
    static std::map<int, std::unique_ptr<LinesProject>> made;
    std::unique_ptr<LinesProject>& bench = made[lines];
    if (bench) return *bench;
    KxDtmRegisterResources();
    bench = std::make_unique<LinesProject>();
    bench->undoAnswers.SetDefaultAnswer(1);
    bench->project.SetUndoFeedback(&bench->undoAnswers);
    KxProject& project = *bench->project;
    bench->axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
    KxPointArray* store = project.GetPointArray();
    std::vector<std::int64_t> indices(kOpsVertices);
    std::int64_t number = 0;
    for (int k = 0; k < lines; ++k) {
        for (int i = 0; i < kOpsVertices; ++i) {
            const std::u16string name = QString::number(++number).rightJustified(16, u' ').toStdU16String();
            indices[std::size_t(i)] = store->AddPoint(name.c_str(), 7u, 20.0 * i, 40.0 * k + 8.0 * (i % 2),
                                                      100.0 + 0.5 * (i % 3), nullptr, nullptr, -1, nullptr, 1);
        }
        project.LockView(0);
        const std::int64_t line = project.AddPolyline(QStringLiteral("L%1").arg(k), indices.data(), kOpsVertices);
        bench->request.rows.push_back({line, QStringLiteral("A%1").arg(k)});
    }
    project.LockView(0);
    bench->request.hzRadius = kOpsHzRadius;
    bench->request.vtRadius = kOpsVtRadius;
    bench->request.gradient = true;
    bench->request.keepLines = false;
    return *bench;
}

bool ConvertLines(LinesProject& bench, benchmark::State& state)
{
    KxLinesToAxes run(KxFeedback::Silent());
    const KxLinesToAxes::Outcome outcome = run.Run(*bench.project, *bench.axes, bench.request);
    if (outcome.refused != 0 || outcome.made.size() != bench.request.rows.size()) {
        state.SkipWithError("the polylines were not converted");
        return false;
    }
    return true;
}

bool UndoLines(LinesProject& bench, benchmark::State& state)
{
    bench.project.Undo();
    if (bench.axes->GetCount() != 0 || bench.project->GetLineCount(0) != std::int64_t(bench.request.rows.size())) {
        state.SkipWithError("the undo left alignments or lost polylines");
        return false;
    }
    return true;
}

void BM_LinesToAxes(benchmark::State& state)
{
    LinesProject& bench = LinesBenchProject(int(state.range(0)));
    for (auto _ : state) {
        if (!ConvertLines(bench, state)) break;
        state.PauseTiming();
        const bool undone = UndoLines(bench, state);
        state.ResumeTiming();
        if (!undone) break;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LinesToAxesUndo(benchmark::State& state)
{
    LinesProject& bench = LinesBenchProject(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const bool converted = ConvertLines(bench, state);
        state.ResumeTiming();
        if (!converted || !UndoLines(bench, state)) break;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- Best fits ----------------------------------------------------------------------------------------------

constexpr double kFitNoise = 0.01;
constexpr double kFitCentreX = 5000.0;
constexpr double kFitCentreY = 3000.0;
constexpr double kFitRadius = 100.0;

/// `count` points with 1 cm noise across a straight of 1 km at bearing 30 gon, or around the circle.
const std::vector<KxBestFitRow>& FitRows(bool circle, int count)
{
    static std::map<std::pair<bool, int>, std::vector<KxBestFitRow>> made;
    std::vector<KxBestFitRow>& rows = made[{circle, count}];
    if (!rows.empty()) return rows;
    std::mt19937_64 random(circle ? 17 : 13);
    std::normal_distribution<double> noise(0.0, kFitNoise);
    std::uniform_real_distribution<double> along(0.0, 1.0);
    const double bearing = 30.0 * std::numbers::pi / 200.0;
    rows.resize(std::size_t(count));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        KxBestFitRow& row = rows[i];
        // Along the line in order, so that its direction runs from the first towards the last point.
        const double t = (double(i) + along(random)) / double(count);
        if (circle) {
            const double angle = 2.0 * std::numbers::pi * t, r = kFitRadius + noise(random);
            row.x = kFitCentreX + r * std::sin(angle);
            row.y = kFitCentreY + r * std::cos(angle);
        } else {
            const double s = 1000.0 * t, q = noise(random);
            row.x = kFitCentreX + s * std::sin(bearing) + q * std::cos(bearing);
            row.y = kFitCentreY + s * std::cos(bearing) - q * std::sin(bearing);
        }
    }
    return rows;
}

/// What a fit gives: the line's centroid and direction (unit vector), the circle's centre and radius.
struct FitResult
{
    bool ok = false;
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
};

FitResult OursFit(bool circle, const std::vector<KxBestFitRow>& rows)
{
    KxAxisBestFit fit(circle ? KxAxisBestFit::kCircle : KxAxisBestFit::kLine,
                      {KxCoreServices::Get().GetTolerance(0, 0), KxCoreServices::Get().GetTolerance(2, 0)},
                      KxFeedback::Silent());
    FitResult result;
    result.ok = fit.Compute(rows, QStringLiteral("Bench")) == 1 && fit.FitCount() == 1;
    if (!result.ok) return result;
    if (circle) {
        result.a = fit.CentreX();
        result.b = fit.CentreY();
        result.c = fit.Radius();
    } else {
        const double rho = fit.Direction() * std::numbers::pi / 200.0;
        result.a = fit.StartX();
        result.b = fit.StartY();
        result.c = std::sin(rho);
        result.d = std::cos(rho);
    }
    return result;
}

#ifdef KX_BENCH_EIGEN
Eigen::MatrixX2d EigenPoints(const std::vector<KxBestFitRow>& rows)
{
    Eigen::MatrixX2d points(Eigen::Index(rows.size()), 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        points(Eigen::Index(i), 0) = rows[i].x;
        points(Eigen::Index(i), 1) = rows[i].y;
    }
    return points;
}

/// The principal axis by the eigenvectors of the scatter matrix, the start at the outermost point behind the
/// centroid.
FitResult EigenLine(const std::vector<KxBestFitRow>& rows)
{
    const Eigen::MatrixX2d points = EigenPoints(rows);
    const Eigen::RowVector2d centroid = points.colwise().mean();
    const Eigen::MatrixX2d centred = points.rowwise() - centroid;
    const Eigen::Matrix2d scatter = centred.transpose() * centred;
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> solver(scatter);
    Eigen::Vector2d direction = solver.eigenvectors().col(1);
    if (direction(1) < 0.0) direction = -direction;
    const Eigen::VectorXd along = centred * direction;
    const Eigen::VectorXd across = centred * Eigen::Vector2d(direction(1), -direction(0));
    benchmark::DoNotOptimize(std::sqrt(across.squaredNorm() / double(rows.size() - 2)));
    const double first = along.minCoeff();
    FitResult result;
    result.ok = solver.info() == Eigen::Success;
    result.a = centroid(0) + first * direction(0);
    result.b = centroid(1) + first * direction(1);
    result.c = direction(0);
    result.d = direction(1);
    return result;
}

/// The algebraic circle by the normal equations of x² + y² + D·x + E·y + F = 0, then Gauss-Newton on the geometric
/// distances, every pass's normal equations solved by LDLT.
FitResult EigenCircle(const std::vector<KxBestFitRow>& rows)
{
    const Eigen::MatrixX2d points = EigenPoints(rows);
    const Eigen::Index n = points.rows();
    const Eigen::RowVector2d origin = points.colwise().mean();
    const Eigen::MatrixX2d centred = points.rowwise() - origin;
    Eigen::MatrixX3d design(n, 3);
    design.leftCols<2>() = centred;
    design.col(2).setOnes();
    const Eigen::VectorXd rhs = -centred.rowwise().squaredNorm();
    const Eigen::Vector3d s = (design.transpose() * design).ldlt().solve(design.transpose() * rhs);
    Eigen::Vector3d circle(origin(0) - s(0) / 2.0, origin(1) - s(1) / 2.0, 0.0);
    circle(2) = std::sqrt(s(0) * s(0) / 4.0 + s(1) * s(1) / 4.0 - s(2));
    Eigen::MatrixX3d jacobian(n, 3);
    jacobian.col(2).setConstant(-1.0);
    bool converged = false;
    Eigen::Matrix3d normals;
    for (int pass = 0; pass < 100 && !converged; ++pass) {
        const Eigen::MatrixX2d delta = points.rowwise() - circle.head<2>().transpose();
        const Eigen::VectorXd distance = delta.rowwise().norm();
        jacobian.leftCols<2>() = -(delta.array().colwise() / distance.array());
        const Eigen::VectorXd residual = distance.array() - circle(2);
        normals = jacobian.transpose() * jacobian;
        const Eigen::Vector3d step = normals.ldlt().solve(-(jacobian.transpose() * residual));
        circle += step;
        converged = step.cwiseAbs().sum() < 1e-11 * (1.0 + circle(2));
    }
    const Eigen::VectorXd residual =
        (points.rowwise() - circle.head<2>().transpose()).rowwise().norm().array() - circle(2);
    benchmark::DoNotOptimize(std::sqrt(residual.squaredNorm() / double(n - 3)) *
                             normals.inverse().diagonal().cwiseSqrt());
    FitResult result;
    result.ok = converged;
    result.a = circle(0);
    result.b = circle(1);
    result.c = circle(2);
    return result;
}
#endif

void Fit(benchmark::State& state, bool circle)
{
    const std::vector<KxBestFitRow>& rows = FitRows(circle, int(state.range(0)));
    for (auto _ : state) {
        const FitResult result = OursFit(circle, rows);
        if (!result.ok) {
            state.SkipWithError("the fit failed or took more than one round");
            break;
        }
        benchmark::DoNotOptimize(result.c);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FitLine(benchmark::State& state)
{
    Fit(state, false);
}

void BM_FitCircle(benchmark::State& state)
{
    Fit(state, true);
}

#ifdef KX_BENCH_EIGEN
void EigenFit(benchmark::State& state, bool circle)
{
    const std::vector<KxBestFitRow>& rows = FitRows(circle, int(state.range(0)));
    for (auto _ : state) {
        const FitResult result = circle ? EigenCircle(rows) : EigenLine(rows);
        if (!result.ok) {
            state.SkipWithError("the Eigen solve failed");
            break;
        }
        benchmark::DoNotOptimize(result.c);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FitLineEigenPeer(benchmark::State& state)
{
    EigenFit(state, false);
}

void BM_FitCircleEigenPeer(benchmark::State& state)
{
    EigenFit(state, true);
}
#endif

/// The fits and their Eigen peers give the same line and circle.
bool FitsAgree()
{
#ifdef KX_BENCH_EIGEN
    for (const bool circle : {false, true}) {
        const std::vector<KxBestFitRow>& rows = FitRows(circle, 100000);
        const FitResult ours = OursFit(circle, rows);
        const FitResult peer = circle ? EigenCircle(rows) : EigenLine(rows);
        const double apart = std::max({std::fabs(ours.a - peer.a), std::fabs(ours.b - peer.b),
                                       std::fabs(ours.c - peer.c), std::fabs(ours.d - peer.d)});
        if (!ours.ok || !peer.ok || apart > 1e-6) {
            std::fprintf(stderr, "%s: the fit and the Eigen peer differ by %g\n", circle ? "circle" : "line", apart);
            return false;
        }
    }
#endif
    return true;
}

// ---- Transformation -------------------------------------------------------------------------------------------

constexpr int kTransformAxes = 100;
constexpr double kTransformElementLength = 10.0;

/// An alignment of `elements` elements: straights and arcs of radius 500 m, turning left and right in turn, with a
/// gradient of one element per ten.
std::unique_ptr<KxAxis> TransformBenchAxis(int elements)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("T"));
    double x = 1000.0, y = 2000.0, phi = 50.0, station = 0.0;
    for (int i = 0; i < elements; ++i) {
        const double k = i % 2 == 0 ? 0.0 : ((i / 2) % 2 == 0 ? 1.0 : -1.0) / 500.0;
        axis->AddHzElement(x, y, phi, station, station + kTransformElementLength, k, k, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += kTransformElementLength;
    }
    const double vtLength = 10.0 * kTransformElementLength;
    for (int i = 0; i < elements / 10; ++i)
        axis->AddVtElement(100.0 + (i % 2), 100.0 + ((i + 1) % 2), i * vtLength, (i + 1) * vtLength, 0.0, 0.0);
    return axis;
}

struct TransformProject
{
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    std::vector<std::int64_t> indices;
};

TransformProject& TransformBenchProject(int elements)
{
    static std::map<int, std::unique_ptr<TransformProject>> made;
    std::unique_ptr<TransformProject>& bench = made[elements];
    if (bench) return *bench;
    KxDtmRegisterResources();
    bench = std::make_unique<TransformProject>();
    bench->axes = dynamic_cast<KxAxesFacade*>(bench->project->MakeFacade(KxCoorFacadeKind::Axes));
    const std::unique_ptr<KxAxis> model = TransformBenchAxis(elements);
    for (int k = 0; k < kTransformAxes; ++k) {
        std::unique_ptr<KxAxis> copy = KxAxis::CopyAxis(*model, 1, 0.0);
        copy->SetName(QStringLiteral("T%1").arg(k));
        bench->indices.push_back(bench->axes->AddAxis(std::move(copy), 0));
    }
    return *bench;
}

void BM_AxisTransform(benchmark::State& state)
{
    TransformProject& bench = TransformBenchProject(int(state.range(0)));
    KxAxisTransform transform(KxFeedback::Silent());
    if (!transform.Read({250.0, -120.0, 1.5, 50.0, 1.0001, 1.0002})) {
        state.SkipWithError("the parameters were refused");
        return;
    }
    for (auto _ : state) {
        const std::int64_t replaced = transform.Apply(*bench.project, *bench.axes, bench.indices, true, nullptr);
        state.PauseTiming();
        bench.project.Undo();
        state.ResumeTiming();
        if (replaced != kTransformAxes) {
            state.SkipWithError("an alignment was not transformed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kTransformAxes);
}

// ---- Directory ------------------------------------------------------------------------------------------------

constexpr int kDirectoryAxes = 10000;

struct DirectoryProject
{
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    kxw::Wnd view;
};

/// Made once and never destroyed: its window must not outlive the application at the program's end.
DirectoryProject& DirectoryBenchProject()
{
    static DirectoryProject* const bench = [] {
        KxDtmRegisterResources();
        auto* made = new DirectoryProject;
        made->view.Create(new QWidget);
        made->axes = dynamic_cast<KxAxesFacade*>(made->project->MakeFacade(KxCoorFacadeKind::Axes));
        // Added in the reverse of their name order, so that the table sorts.
        for (int k = kDirectoryAxes; k > 0; --k) {
            const double y = 10.0 * k;
            auto axis = std::make_unique<KxAxis>(
                QStringLiteral("D%1").arg(k, 5, 10, QLatin1Char('0')),
                std::vector<KxPoint>{KxPoint(0.0, y), KxPoint(80.0, y), KxPoint(120.0, y + 30.0)});
            axis->SetDescription(QStringLiteral("Achse %1").arg(k));
            made->axes->AddAxis(std::move(axis), 0);
        }
        return made;
    }();
    return *bench;
}

void BM_AxisDirectoryRows(benchmark::State& state)
{
    DirectoryProject& bench = DirectoryBenchProject();
    for (auto _ : state) {
        auto dialog = std::make_unique<KxAxisTableDialog>(bench.project.base(), *bench.axes, nullptr, &bench.view);
        const int shown = dialog->GetList() ? dialog->GetList()->GetItemCount() : 0;
        state.PauseTiming();
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        state.ResumeTiming();
        if (shown != kDirectoryAxes) {
            state.SkipWithError("the table does not show every alignment");
            break;
        }
    }
}

void BM_AxisDirectoryRowTextsPeer(benchmark::State& state)
{
    DirectoryProject& bench = DirectoryBenchProject();
    const KxAxisDirectory directory(*bench.axes, KxFeedback::Silent());
    for (auto _ : state) {
        std::size_t characters = 0;
        for (std::int64_t i = 0; i < bench.axes->GetCount(); ++i)
            characters += std::size_t(directory.RowText(i).size());
        benchmark::DoNotOptimize(characters);
    }
}

// ---- The summary ----------------------------------------------------------------------------------------------

class OperationsReporter : public KxBenchReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        KxBenchReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_runs[run.run_name.function_name + "/" + run.run_name.args].push_back(run.GetAdjustedRealTime());
    }

protected:
    void Summary() override
    {
        std::printf("\nmedian (min, max) over the repetitions, ms:\n");
        for (auto& [name, times] : m_runs) {
            std::sort(times.begin(), times.end());
            std::printf("  %-36s %10.2f (%.2f, %.2f)\n", name.c_str(), Median(name), times.front(), times.back());
        }
        std::printf("\n");
        Ratio("conversion 10^4 / 10^3 polylines (goal <= 12)", "BM_LinesToAxes/10000", "BM_LinesToAxes/1000");
        Ratio("undo 10^3 / conversion 10^3 (goal <= 2)", "BM_LinesToAxesUndo/1000", "BM_LinesToAxes/1000");
        Ratio("undo 10^4 / conversion 10^4 (goal <= 2)", "BM_LinesToAxesUndo/10000", "BM_LinesToAxes/10000");
        Ratio("line fit 10^6 / 10^5 points (goal <= 12)", "BM_FitLine/1000000", "BM_FitLine/100000");
        Ratio("circle fit 10^6 / 10^5 points (goal <= 12)", "BM_FitCircle/1000000", "BM_FitCircle/100000");
        for (const char* size : {"/100000", "/1000000"}) {
            Ratio((std::string("line fit / Eigen") + size + " (goal <= 3)").c_str(), std::string("BM_FitLine") + size,
                  std::string("BM_FitLineEigenPeer") + size);
            Ratio((std::string("circle fit / Eigen") + size + " (goal <= 3)").c_str(),
                  std::string("BM_FitCircle") + size, std::string("BM_FitCircleEigenPeer") + size);
        }
        Ratio("transformation 10^4 / 10^3 elements (goal <= 12)", "BM_AxisTransform/10000", "BM_AxisTransform/1000");
        if (const auto found = m_runs.find("BM_AxisDirectoryRows/"); found != m_runs.end())
            std::printf("directory rows of 10^4 alignments, max: %.1f ms (goal <= 1000)\n", found->second.back());
    }

private:
    double Median(const std::string& name) const
    {
        const auto found = m_runs.find(name);
        if (found == m_runs.end() || found->second.empty()) return -1.0;
        const std::vector<double>& times = found->second;
        const std::size_t n = times.size();
        return n % 2 ? times[n / 2] : 0.5 * (times[n / 2 - 1] + times[n / 2]);
    }
    void Ratio(const char* label, const std::string& ours, const std::string& peer) const
    {
        const double a = Median(ours), b = Median(peer);
        if (a > 0.0 && b > 0.0) std::printf("%s: %.3g\n", label, a / b);
    }

    std::map<std::string, std::vector<double>> m_runs;
};
} // namespace

BENCHMARK(BM_LinesToAxes)->Arg(1000)->Arg(10000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesToAxesUndo)->Arg(1000)->Arg(10000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitLine)->Arg(100000)->Arg(1000000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitCircle)->Arg(100000)->Arg(1000000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
#ifdef KX_BENCH_EIGEN
BENCHMARK(BM_FitLineEigenPeer)->Arg(100000)->Arg(1000000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitCircleEigenPeer)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_AxisTransform)->Arg(1000)->Arg(10000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisDirectoryRows)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisDirectoryRowTextsPeer)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    OperationsReporter reporter;
    return KxBenchMain(argc, argv, FitsAgree, reporter);
}

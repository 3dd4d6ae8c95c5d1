/*
 * Turns a terrain model into a regular grid of heights, delivered either as points in a point
 * store or as a DXF mesh of 3D faces. Both paths check the definition first, place nodes through
 * the same rotation formula and take heights through one shared acceptance rule. The point path
 * first walks the triangles to note which one covers each node, then interpolates. The mesh path
 * looks up the triangle node by node and keeps two rows in memory. While heights are taken, a
 * scoped guard holds the model's breakline state changed, so the model must outlive the run.
 */
#include "display/KxDtmGrid.h"

#include "dxf/KxDXFWriter.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// Gon per radian (200 / pi), so angles in gon are divided by it: 100 / 63.66197723 gives about
// 1.5708.
constexpr double kGridGonToRadians = 63.66197723;
/// The layer of the faces of a DXF grid, the one layer its layer table adds.
constexpr const char* kGridLayer = "DGM_RASTER";

/// Switches the breakline state for a grid run and back (the form's index 6 below 0.5: breaklines do not count).
class GridBreaklines
{
public:
    GridBreaklines(KxDtmBase& model, const KxDtmGridSurface& surface) : m_model(model), m_off(surface.form[6] < 0.5)
    {
        // The choice is kept in m_off so that the destructor undoes the matching branch, on early
        // returns too.
        if (m_off)
            m_model.SetEvaluation(0);
        else
            m_model.ExtendRidgeLines();
    }
    ~GridBreaklines()
    {
        if (m_off) m_model.SetEvaluation(1);
        m_model.ResetRidgeLines();
    }
    // A copy would run the destructor a second time and reset the model while the first guard
    // still counts on its state.
    GridBreaklines(const GridBreaklines&) = delete;
    GridBreaklines& operator=(const GridBreaklines&) = delete;

private:
    KxDtmBase& m_model;
    bool m_off;
};
} // namespace

std::int64_t KxDtmGridDefinition::Columns() const
{
    // Counts cells, not nodes; there is one more node than cells. The 1e-4 catches quotients just
    // below a whole number: 0.3 / 0.1 comes out slightly under 3 in doubles and still gives 3. A
    // remainder of the extent is dropped, so 10 / 3 gives 3 cells.
    return values[4] > 0.0 ? static_cast<std::int64_t>(values[2] / values[4] + 1e-4) : 0;
}

std::int64_t KxDtmGridDefinition::Rows() const
{
    return values[5] > 0.0 ? static_cast<std::int64_t>(values[3] / values[5] + 1e-4) : 0;
}

bool KxDtmGridDefinition::IsUsable() const
{
    // Negative extents fail here too, since their cell counts come out as zero or less.
    return values[4] >= 0.01 && values[5] >= 0.01 && Columns() > 0 && Rows() > 0;
}

void KxDtmGridDefinition::Node(std::int64_t j, std::int64_t i, double* x, double* y) const
{
    // A positive rotation turns the axes clockwise. At 100 gon, c is 0 and s is 1, so node (1, 0)
    // with a step of 1 lies at (x0, y0 - 1).
    const double r = values[6] / kGridGonToRadians;
    const double c = std::cos(r);
    const double s = std::sin(r);
    const double a = values[4] * static_cast<double>(j);
    const double b = values[5] * static_cast<double>(i);
    *x = values[0] + a * c + b * s;
    *y = values[1] - a * s + b * c;
}

QString KxDtmGrid::NodeName(std::int64_t row, std::int64_t column)
{
    QString name = QStringLiteral("        #**#.###");
    // Row and column travel as one number: row 12, column 34 becomes 12.034. The decimal point of
    // the mask sits at index 12, where the next line puts the hyphen, so mask and index must
    // change together.
    SetDouble(static_cast<double>(row) + static_cast<double>(column) * 0.001, name, 8, 8);
    name[12] = u'-';
    return name;
}

bool KxDtmGrid::NodeHeight(KxDtmBase& model, double x, double y, const std::int64_t* known, bool insideOnly,
                           const KxDtmGridSurface& surface, double* z)
{
    const double* f = surface.form;
    const int result = model.InterpolateElevation(x, y, z, 0.001, f[0], f[1], f[2], f[3], known);
    // Result 0 is accepted in either mode, 1 only when insideOnly is off, and other results drop
    // the node.
    return result == 0 || (result == 1 && !insideOnly);
}

int KxDtmGrid::CalcGridPoints(KxDtmBase& model, const KxDtmGridDefinition& grid, bool insideOnly, double shift,
                              const KxDtmGridSurface& surface, const tag_OBJINFO* info, KxPointArray& target,
                              KxFeedback& feedback)
{
    if (!grid.IsUsable()) return 0;
    const std::int64_t columns = grid.Columns() + 1;
    const std::int64_t rows = grid.Rows() + 1;
    // The product is formed in double and tested before the table is allocated, so a huge grid is
    // refused without integer overflow.
    if (static_cast<double>(columns) * static_cast<double>(rows) > kMaxGridPoints) return 0;
    // Three point numbers per node, row by row; a first number of 0 means no triangle has been
    // found yet.
    std::vector<std::int64_t> elements(static_cast<std::size_t>(3 * columns * rows), 0);
    const double r = grid.values[6] / kGridGonToRadians;
    const double c = std::cos(r);
    const double s = std::sin(r);
    const double dx = grid.values[4];
    const double dy = grid.values[5];
    std::int64_t a = 0, b = 0, t = 0;
    double percent = 0.0;
    for (int restart = 1; model.GetNextTriangle(&a, &b, &t, restart, &percent) != 0; restart = 0) {
        const std::int64_t corners[3] = {a, b, t};
        double px[3], py[3], ga[3], gb[3];
        for (int k = 0; k < 3; ++k) {
            model.GetPoint(corners[k], &px[k], &py[k], nullptr, nullptr, nullptr);
            // The inverse of Node(): corners are turned into distances along the two grid axes,
            // where the nodes a triangle may cover form a simple index range.
            ga[k] = (px[k] - grid.values[0]) * c - (py[k] - grid.values[1]) * s;
            gb[k] = (py[k] - grid.values[1]) * c + (px[k] - grid.values[0]) * s;
        }
        // The margin keeps nodes that lie on the triangle's border from being lost to rounding.
        const double aMin = std::min({ga[0], ga[1], ga[2]}) - 2e-4;
        const double aMax = std::max({ga[0], ga[1], ga[2]}) + 2e-4;
        const double bMin = std::min({gb[0], gb[1], gb[2]}) - 2e-4;
        const double bMax = std::max({gb[0], gb[1], gb[2]}) + 2e-4;
        // The index range is deliberately a little wide; the distance test in the loop trims it.
        // With dx = 5 and corners from 12 to 23, j runs from 2 to 5, and the nodes at 10 and 25
        // are then rejected, leaving 15 and 20.
        const std::int64_t j0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(aMin / dx - 1e-4)));
        const std::int64_t j1 = std::min<std::int64_t>(columns - 1, static_cast<std::int64_t>(aMax / dx + 1e-4) + 1);
        const std::int64_t i0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(bMin / dy - 1e-4)));
        const std::int64_t i1 = std::min<std::int64_t>(rows - 1, static_cast<std::int64_t>(bMax / dy + 1e-4) + 1);
        for (std::int64_t i = i0; i <= i1; ++i) {
            for (std::int64_t j = j0; j <= j1; ++j) {
                std::int64_t* element = &elements[static_cast<std::size_t>(3 * (i * columns + j))];
                const double na = dx * static_cast<double>(j);
                const double nb = dy * static_cast<double>(i);
                // The first triangle found keeps the node, so a node on a shared edge is not
                // assigned twice.
                if (element[0] != 0 || na < aMin || na > aMax || nb < bMin || nb > bMax) continue;
                double x = 0.0, y = 0.0, distance = 0.0;
                grid.Node(j, i, &x, &y);
                std::int64_t hit[3] = {0, 0, 0};
                model.PtInTriangle(x, y, a, b, t, px[0], py[0], px[1], py[1], px[2], py[2], hit, 0.001, &distance);
                std::copy(hit, hit + 3, element);
            }
        }
        if (!feedback.Progress(percent)) return 0;
    }
    // Created after the search pass, so a stop during that pass leaves the breakline state
    // untouched.
    const GridBreaklines breaklines(model, surface);
    const double total = static_cast<double>(columns * rows);
    for (std::int64_t i = 0; i < rows; ++i) {
        for (std::int64_t j = 0; j < columns; ++j) {
            const std::int64_t* element = &elements[static_cast<std::size_t>(3 * (i * columns + j))];
            // Uncovered nodes leave gaps in the names, because a name comes from the grid position
            // and not from a running count.
            if (element[0] == 0) continue;
            double x = 0.0, y = 0.0, z = 0.0;
            grid.Node(j, i, &x, &y);
            if (NodeHeight(model, x, y, element, insideOnly, surface, &z)) {
                const std::u16string name = NodeName(i, j).toStdU16String();
                if (target.AddPoint(name.c_str(), 7u, x, y, z + shift, info, nullptr, -1, nullptr, 1) < 0) return 0;
            }
            if (!feedback.Progress(100.0 * static_cast<double>(i * columns + j + 1) / total)) return 0;
        }
    }
    return 1;
}

int KxDtmGrid::DrawDxfGrid(KxDtmBase& model, const QString& path, const KxDtmGridDefinition& grid, bool insideOnly,
                           const KxDtmGridSurface& surface, double exaggeration, KxFeedback& feedback)
{
    if (!grid.IsUsable()) return 0;
    // The file is written beside the target, face by face, and replaces it only when complete.
    QTemporaryFile part(QFileInfo(path).absolutePath() + QStringLiteral("/XXXXXX.dxf"));
    if (!part.open()) return 0;
    // Opening created the file and fixed its unique name; it is closed so that the writer can open
    // it by that name. The object still deletes it on a failed return.
    part.close();
    int written = 0;
    {
        // The inner block ends the writer's life before the file is given its rights and renamed.
        KxDXFWriter writer(part.fileName(), KxDXFWriter::kR2000);
        writer.AddLayer(kGridLayer);
        if (writer.IsOpen() && writer.WriteStart()) {
            WriteGridFaces(model, grid, insideOnly, surface, exaggeration, feedback, writer);
            written = writer.WriteEnd();
        }
    }
    // The part file is private to its maker; the grid file gets the rights of the file it replaces, else those of a
    // file the user saves.
    const QFileDevice::Permissions rights =
        QFile::exists(path) ? QFile::permissions(path)
                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                  QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The order matters: an incomplete file stops the chain before the rename, so the existing
    // target stays as it was.
    if (!written || !part.setPermissions(rights) ||
        std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return 0;
    // The part name is gone after the rename, so the automatic removal has to be given up.
    part.setAutoRemove(false);
    return 1;
}

void KxDtmGrid::WriteGridFaces(KxDtmBase& model, const KxDtmGridDefinition& grid, bool insideOnly,
                               const KxDtmGridSurface& surface, double exaggeration, KxFeedback& feedback,
                               KxDXFWriter& writer)
{
    const std::int64_t columns = grid.Columns() + 1;
    const std::int64_t rows = grid.Rows() + 1;
    struct Node
    {
        double x, y, z;
        bool valid;
    };
    const GridBreaklines breaklines(model, surface);
    const DL_Attributes attributes(kGridLayer, 256, -1, -1, "BYLAYER");
    // Two rows are enough, as a cell needs only its own row of nodes and the one before. Memory
    // grows with the columns alone, and no node limit applies here.
    std::vector<Node> previous(static_cast<std::size_t>(columns));
    std::vector<Node> current(static_cast<std::size_t>(columns));
    const double total = static_cast<double>(columns) * static_cast<double>(rows);
    bool goOn = true;
    for (std::int64_t i = 0; i < rows && goOn; ++i) {
        for (std::int64_t j = 0; j < columns && goOn; ++j) {
            Node& node = current[static_cast<std::size_t>(j)];
            grid.Node(j, i, &node.x, &node.y);
            std::int64_t hit[3] = {0, 0, 0};
            model.GetTriangle(node.x, node.y, hit, 1e-6);
            // The height is asked for only when an element was found; z has no meaning while valid
            // is false.
            node.valid = hit[0] != 0 && NodeHeight(model, node.x, node.y, hit, insideOnly, surface, &node.z);
            const auto k = static_cast<std::size_t>(j);
            // A cell is written when its last node is reached, so row 0 and column 0 write
            // nothing. One invalid node removes every cell touching it: in a grid of 3 by 3 nodes,
            // an invalid centre leaves no face.
            if (i > 0 && j > 0 && node.valid && previous[k - 1].valid && previous[k].valid && current[k - 1].valid) {
                // The corners run round the cell; a row-by-row order would give a crossed face.
                const Node* corners[4] = {&previous[k - 1], &previous[k], &node, &current[k - 1]};
                DL_3dFaceData face;
                for (int c = 0; c < 4; ++c) {
                    face.x[c] = corners[c]->x;
                    face.y[c] = corners[c]->y;
                    face.z[c] = corners[c]->z * exaggeration;
                }
                writer.GetDxf().write3dFace(writer.GetWriter(), face, attributes);
            }
            goOn = feedback.Progress(100.0 * (static_cast<double>(i) * static_cast<double>(columns) + j + 1) / total);
        }
        // The swapped-in row holds old nodes, but each entry is overwritten before it is read,
        // since the cell test looks back only to k - 1 in the current row.
        std::swap(previous, current);
    }
}

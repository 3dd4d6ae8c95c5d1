// KxDatum: the report of a change of points into another system, and the geoid model built on demand from the
// geoid text and dropped again when the system is put aside (see KxDatum.h).

#include "api/KxDatum.h"

#include "app/KxReports.h"
#include "datum/KxDatumTexts.h"
#include "points/KxPointArray.h"

namespace kxdatumtransreport
{
// The static inside the function is built on first call, so a loader can be installed before other
// globals of the program are ready. One loader serves every KxDatum.
KxDatum::GeoidLoader& Loader()
{
    static KxDatum::GeoidLoader loader;
    return loader;
}

KxDatum::GeoidOwnerLoader& OwnerLoader()
{
    static KxDatum::GeoidOwnerLoader loader;
    return loader;
}

KxDatum::GeoidViewer& Viewer()
{
    static KxDatum::GeoidViewer viewer;
    return viewer;
}

/// The report's columns of one position, as the point store formats them with "." as decimal point.
void SetPosition(KxReports& reports, const std::array<double, 3>& p, std::uint32_t validity, const char* east,
                 const char* north, const char* height)
{
    reports.SetListValue(QString::fromLatin1(east), KxPointArray::FormatX(p[0], validity, 0, u'.', 0));
    reports.SetListValue(QString::fromLatin1(north), KxPointArray::FormatY(p[1], validity, 0, u'.', 0));
    reports.SetListValue(QString::fromLatin1(height), KxPointArray::FormatZ(p[2], validity, 0, u'.', 0));
}
} // namespace kxdatumtransreport

// Returns 0 when the title cannot be written, 1 when the row template is not available, and 2 when
// that template is loaded and ReportTransRows() may follow.
int KxDatum::ReportTransHead(KxReports& reports, KxDatum& target, int heightMode, int heightValue)
{
    // heightValue counts millionths: 2500000 reaches the title as 2.5.
    if (!ReportTransTitle(reports, target, heightMode, heightValue * 1e-6)) return 0;
    Report(reports, kxdatum::Text(23561), 1);
    target.Report(reports, kxdatum::Text(23562), 1);
    return reports.LoadTemplate(QStringLiteral("Datum.TransPoints2"), 1) ? 2 : 1;
}

// Fills the lists of the template that ReportTransHead() left loaded, so no other template may be
// loaded between the two calls. The rows are put out together at the end.
void KxDatum::ReportTransRows(KxReports& reports, const std::vector<TransReportRow>& rows)
{
    for (const TransReportRow& row : rows) {
        const std::uint32_t validity = row.validity & 0x7u;
        reports.SetListValue(QStringLiteral("$NAME"), row.name.trimmed());
        kxdatumtransreport::SetPosition(reports, row.before, validity, "EAST1", "NORTH1", "HEIGHT1");
        kxdatumtransreport::SetPosition(reports, row.after, validity, "EAST2", "NORTH2", "HEIGHT2");
    }
    reports.OutputList(1);
}

void KxDatum::SetGeoidLoader(GeoidLoader loader)
{
    kxdatumtransreport::Loader() = std::move(loader);
}

void KxDatum::SetGeoidOwnerLoader(GeoidOwnerLoader loader)
{
    kxdatumtransreport::OwnerLoader() = std::move(loader);
}

bool KxDatum::HasGeoidLoader()
{
    return static_cast<bool>(kxdatumtransreport::OwnerLoader()) || static_cast<bool>(kxdatumtransreport::Loader());
}

// Clearing the remembered text along with the model makes the next LoadGeoid() see a difference
// and build the model again.
void KxDatum::ReleaseGeoid()
{
    m_loadedGeoid = nullptr;
    m_loadedGeoidText.clear();
}

// A model set directly in m_geoidModel goes before one loaded from the text. The result 0.0 can
// also mean that there is no model; HasGeoidModel() tells the two apart.
double KxDatum::GetGeoidHeight(double east, double north) const
{
    if (!IsValidGeoid()) return 0.0;
    if (m_geoidModel) return m_geoidModel(east, north);
    LoadGeoid();
    return m_loadedGeoid ? m_loadedGeoid(east, north) : 0.0;
}

bool KxDatum::HasGeoidModel() const
{
    if (!IsValidGeoid()) return false;
    if (m_geoidModel) return true;
    LoadGeoid();
    return static_cast<bool>(m_loadedGeoid);
}

// The pointer refers to a member of this object: it must not outlive the object, and
// ReleaseGeoid() or a load after a change of text replaces the function behind it.
const KxDatum::GeoidModel* KxDatum::CurrentGeoidModel() const
{
    if (!IsValidGeoid()) return nullptr;
    if (m_geoidModel) return &m_geoidModel;
    LoadGeoid();
    return m_loadedGeoid ? &m_loadedGeoid : nullptr;
}

void KxDatum::SetGeoidViewer(GeoidViewer viewer)
{
    kxdatumtransreport::Viewer() = std::move(viewer);
}

// Returns 1 without drawing when no viewer is installed or there is no model; otherwise the
// viewer's own result is passed on.
int KxDatum::DrawGeoid(kxw::DC& dc, double xScale, double xOrigin, double yScale, double yOrigin, const KxRect& update,
                       const KxRect* second, std::uint32_t colour, double size) const
{
    const GeoidViewer& viewer = kxdatumtransreport::Viewer();
    if (!viewer.draw) return 1;
    const GeoidModel* model = CurrentGeoidModel();
    if (!model) return 1;
    const double mapping[4] = {xScale, xOrigin, yScale, yOrigin};
    return viewer.draw(*model, dc, mapping, update, second, colour, size);
}

QString KxDatum::GetTipText(double x, double y) const
{
    const GeoidViewer& viewer = kxdatumtransreport::Viewer();
    if (!viewer.tip) return {};
    const GeoidModel* model = CurrentGeoidModel();
    return model ? viewer.tip(*model, x, y) : QString();
}

// Const because the queries call it on demand; it changes just the cached model and its text. A
// load that yields no model is not repeated until the text changes or ReleaseGeoid() runs, which
// spares a new attempt for each point.
void KxDatum::LoadGeoid() const
{
    if (m_loadedGeoidText == m_geoidText) return;
    // The text is noted before the loader runs. The owner loader receives this object, and if it
    // asks for a geoid height, the comparison above ends that inner call instead of loading again
    // without end.
    m_loadedGeoidText = m_geoidText;
    m_loadedGeoid = nullptr;
    // The owner loader goes first when both are installed. With neither, the model stays empty.
    if (const GeoidOwnerLoader& owned = kxdatumtransreport::OwnerLoader())
        m_loadedGeoid = owned(m_geoidText, *this);
    else if (const GeoidLoader& loader = kxdatumtransreport::Loader())
        m_loadedGeoid = loader(m_geoidText);
}

#pragma once
// KxCtrlReports: the lists that the control-point tasks write through the report templates: the plane Helmert
// fit ("Trans.Helmert2D", "Trans.Helmert1" to "Trans.Helmert3", "Trans.TransPosition"; also the two-point fit),
// the plan-and-height fit ("Trans.Helmert2DH", "Trans.AppendHeight", "Trans.PosAndHeight"),
// the height fit ("Trans.TransHeight"), the affine fits ("Trans.Affine1" to "Trans.Affine4"), the spatial fits with 7 and 8 parameters ("Trans.Spatial1" to
// "Trans.Spatial8") and the residual compensation ("Trans.CompensateResiduals1" and "...2"). "$"-fields carry
// texts, the others numbers; coordinates are formatted by KxPointArray::FormatX/FormatY/FormatZ with the
// point's validity, weights by KxCtrlWeight. A block whose template is missing is skipped; a missing first
// template writes nothing (0).

#include "ctrltrans/KxCtrlPairs.h"

#include <QString>

#include <vector>

class KxReports;
class KxTransformation;
struct KxCtrlCorrections;

struct KxCtrlReportInput
{
    QString sourceName; ///< name of the source document (empty without one)
    QString targetName;
    KxCtrlPairs pairs;
    const std::vector<double>* weights = nullptr;       ///< plan weights (the height weights of the height fit)
    const std::vector<double>* heightWeights = nullptr; ///< the 8-parameter fit only
    const KxTransformation* transformation = nullptr;
    const KxCtrlFitRecord* record = nullptr;
};

class KxCtrlReports
{
public:
    /// The plane Helmert report; `scaleMode` 0 free, 1 given.
    static int WriteHelmert(KxReports& reports, const KxCtrlReportInput& input, int scaleMode);
    /// The height report.
    static int WriteHeight(KxReports& reports, const KxCtrlReportInput& input);
    /// The plan-and-height report ("Trans.Helmert2DH"): `plan` over the plan pairs with their weights,
    /// `heights` over the height pairs with the height weights, one transformation and record for both.
    static int WritePlanAndHeight(KxReports& reports, const KxCtrlReportInput& plan, const KxCtrlReportInput& heights,
                                  int planScaleMode);
    /// The 7-parameter report: the displayed angles (gon) and scale, the scale mode (0 free, 1 given).
    static int WriteSpatial7(KxReports& reports, const KxCtrlReportInput& input, const double angles[3], double scale,
                             int scaleMode);
    /// The 8-parameter report: angles (gon), scales (plan, height) and their modes (height 2: tied).
    static int WriteSpatial8(KxReports& reports, const KxCtrlReportInput& input, const double angles[3],
                             const double scales[2], int planMode, int heightMode);
    /// The affine report; `mode` 0 five, 1 six parameters (the precision of the record is read for five).
    static int WriteAffine(KxReports& reports, const KxCtrlReportInput& input, int mode);
    /// The two compensation lists of the method (0 to 5): residuals and factors of the active pairs, then
    /// the corrections of every source point when there are any.
    static void WriteCompensation(KxReports& reports, const KxCtrlReportInput& input,
                                  const std::vector<double>& factors, int method,
                                  const KxCtrlCorrections& corrections);
};

#pragma once
// KxDeformaPage4: "&Lines", the deformation wizard's page of the line diagrams: the polylines of the current
// project that run over matched points, the kinds (the changes of eastings, northings or elevations along them) and
// the scales along the line and of the changes. A polyline clicked in the view (or the nearest one to a click)
// becomes the current row.
//
// UI thread only.

#include "deformation/ui/KxDeformaChoicePage.h"

class KxDeformaPage4 : public KxDeformaChoicePage
{
public:
    enum : unsigned
    {
        kTemplate = 28800,
        kLines = 28811,
        kKinds = 28812,
        kLongitudinalScale = 28801,
        kVerticalScale = 28802,
        kLineColumn = 28803,
        kKindNames = 28804,
        kKindsWithoutLines = 28805,
        kLinesWithoutKinds = 28806,
    };
    /// The kinds in their order: the component's bit.
    static const std::vector<Kind>& LineKinds();

    explicit KxDeformaPage4(KxDeformaDialog& wizard);

    QString longitudinalScale = QStringLiteral("1000");
    QString verticalScale = QStringLiteral("1");

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Selects the row of the polyline; 0 for a negative index, else 1.
    int CatchLine(std::int64_t line);
    /// The polyline nearest to the left-button press at (x, y) within the tolerance; 0 when there is none.
    int CatchCoords(double x, double y, double tolerance);

protected:
    void FillObjects(KxListCtrl& list) override;
    void ShowObject(std::int64_t key) override;
    unsigned ObjectColumn() const override { return kLineColumn; }
    unsigned ObjectsWithoutKinds() const override { return kLinesWithoutKinds; }
    unsigned KindsWithoutObjects() const override { return kKindsWithoutLines; }
    const std::vector<Kind>& Kinds() const override { return LineKinds(); }
    unsigned KindNames() const override { return kKindNames; }
    void EnableSettings(bool on) override;
    bool CheckScales() override;
    bool Store(std::vector<std::int64_t> rows, std::vector<int> kinds) override;
};

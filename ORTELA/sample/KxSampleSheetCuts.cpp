// KxSampleSheetCuts: the sheet cuts of the site plan (see the header).

#include "KxSampleSheetCuts.h"

#include "sheet/KxPlanAreasFile.h"
#include "sheet/KxPlanAreasTable.h"

#include <QDir>

namespace
{
/// The scale number, the size on paper (cm) and the overlap (m) of the cuts, the lower-left corner of the first.
constexpr double kSampleSheetCutScale = 1000.0;
constexpr double kSampleSheetCutWidth = 26.0;
constexpr double kSampleSheetCutHeight = 23.0;
constexpr double kSampleSheetCutOverlap = 20.0;
constexpr double kSampleSheetCutWest = 385180.0;
constexpr double kSampleSheetCutSouth = 5712280.0;
} // namespace

bool KxSampleSheetCuts::Write(const QString& folder, KxFeedback& feedback)
{
    const double width = kSampleSheetCutWidth * kSampleSheetCutScale / 100.0;
    const double height = kSampleSheetCutHeight * kSampleSheetCutScale / 100.0;
    QStringList rows;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            KxPlanAreasTable::Cut cut;
            cut.name = QStringLiteral("Blatt %1").arg(2 * row + column + 1);
            cut.scaleNumber = kSampleSheetCutScale;
            cut.x = kSampleSheetCutWest + column * (width - kSampleSheetCutOverlap);
            cut.y = kSampleSheetCutSouth + row * (height - kSampleSheetCutOverlap);
            cut.width = kSampleSheetCutWidth;
            cut.height = kSampleSheetCutHeight;
            cut.frame = QStringLiteral("1");
            rows.append(KxPlanAreasTable::RowOf(cut));
        }
    const QString path = QDir(folder).filePath(QStringLiteral("Blattschnitte.PA"));
    return KxPlanAreasFile::SaveTable(path, rows, feedback) == int(rows.size());
}

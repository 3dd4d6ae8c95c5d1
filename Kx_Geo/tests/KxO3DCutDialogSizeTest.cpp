// The dialogs that cut planes and spatial lines with each other or the terrain model, offscreen in an installed
// program: each opens at the window size its size section keeps, the list taking the growth, and never below its
// least size in dialog units (pixels worked out here from 6 x 13 pixel dialog base units, the fractions cut off as the
// dialogs' own conversion does); growing moves no control onto another.

#include "objects3d/ui/KxLineDtmDialog.h"
#include "objects3d/ui/KxPlaneDtmDialog.h"
#include "objects3d/ui/KxPlaneLinDialog.h"
#include "objects3d/ui/KxPlaneObsDialog.h"

#include "KxObsListFiles.h"
#include "KxSightTargets.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "api/KxGeoO3Dline.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxDialogUnits.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace kxo3dcutdialogsizetest
{
constexpr unsigned kListId = 24632;
/// Dialog base units of the test: a dialog unit is 6 / 4 pixels wide and 13 / 8 pixels high.
constexpr int kBaseX = 6, kBaseY = 13;

QSize Pixels(int widthDlu, int heightDlu)
{
    return QSize(int(std::floor(widthDlu * kBaseX / 4.0)), int(std::floor(heightDlu * kBaseY / 8.0)));
}

struct SizeCase
{
    const char* dialog;
    const char* section;
    int leastWidth, leastHeight;
    /// How much wider the first list gets when the window grows by 150 pixels (its band's mode).
    int listWidthGrowth;
};
const SizeCase kSizeCases[] = {
    {"KxPlaneLinDialog", "KxPlaneLinDialog", 230, 182, 150},
    {"KxPlaneObsDialog", "KxPlaneObsDialog", 230, 150, 150},
    {"KxLineDtmDialog", "KxLineDtmDialog", 270, 147, 150},
    // The plane list keeps its width, the cut lines beside it take the growth.
    {"KxPlaneDtmDialog", "KxPlaneDtmDialog", 260, 143, 0},
};

class KxO3DCutDialogSizeTest : public KxObsListFiles, public ::testing::WithParamInterface<SizeCase>
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_host.Create(new QWidget);
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
        // One row in each list: a plane and a spatial line for the planes' and lines' dialogs.
        Add(std::make_unique<KxO3Dplane>(QStringLiteral("2|Dach|4567100|5432100|120|0|50|0|-5|-5|5|-5|5|5|-5|5|0|0|"),
                                         nullptr));
        Add(std::make_unique<KxO3Dline>(QStringLiteral("1|Kante|4567095|5432095|110|50|80|0|20|"), nullptr));
        // A station whose one sight ray the observation dialog lists.
        kxsighttargets::AddPoint(*m_project, "S1", 4567090.0, 5432090.0, 100.0, 7);
        KxObsData* obs = m_geo.GetObsData(1);
        ASSERT_NE(obs, nullptr);
        kxsighttargets::AddStation(*obs, "S1", {kxsighttargets::Zenith("Z1", 50.0, 95.0, 1.5, 1.5)});
    }
    void TearDown() override
    {
        m_dialog.reset();
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void Add(std::unique_ptr<KxObject3D> object) { m_objects->ReplaceObject3D(-1, std::move(object), -1, 0); }
    void Open()
    {
        m_dialog.reset();
        const std::string name = GetParam().dialog;
        const std::int64_t plane = m_objects->GetObject3DIndex(QStringLiteral("Dach"));
        if (name == "KxPlaneLinDialog")
            m_dialog = std::make_unique<KxPlaneLinDialog>(*m_objects, &m_host, m_project.base(), plane);
        else if (name == "KxPlaneObsDialog")
            m_dialog = std::make_unique<KxPlaneObsDialog>(m_geo, *m_objects, &m_host, m_project.base(), plane, 0);
        else if (name == "KxLineDtmDialog")
            m_dialog = std::make_unique<KxLineDtmDialog>(*m_objects, &m_host, m_project.base(), nullptr);
        else
            m_dialog = std::make_unique<KxPlaneDtmDialog>(*m_objects, &m_host, m_project.base(), nullptr);
    }
    void Keep(int width, int height)
    {
        const QString section = QString::fromLatin1(GetParam().section);
        ASSERT_EQ(app.GetPersist()->SaveKey(1, section, QStringLiteral("WIDTH"), &width), 1);
        ASSERT_EQ(app.GetPersist()->SaveKey(1, section, QStringLiteral("HEIGHT"), &height), 1);
    }
    /// The pairs of the dialog's controls that overlap.
    std::set<std::pair<QString, QString>> Overlapping() const
    {
        std::vector<const QWidget*> controls;
        for (const QObject* child : m_dialog->GetWidget()->children())
            if (const auto* widget = qobject_cast<const QWidget*>(child); widget && !widget->isHidden())
                controls.push_back(widget);
        const auto nameOf = [](const QWidget* w) {
            return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + u' ' +
                   QString::number(w->geometry().x()) + u',' + QString::number(w->geometry().y());
        };
        std::set<std::pair<QString, QString>> pairs;
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    pairs.insert({nameOf(controls[i]), nameOf(controls[j])});
        return pairs;
    }
    QSize Size() const { return m_dialog->GetWidget()->size(); }
    QSize ListSize() const { return m_dialog->GetDlgItem(int(kListId))->GetWidget()->size(); }

    kxw::DialogUnits::Scoped m_units{kBaseX, kBaseY};
    KxTestProject m_project;
    KxGeoFacade m_geo{*m_project};
    KxTaskEndHost m_host;
    KxObjects3DFacade* m_objects = nullptr;
    std::unique_ptr<KxTaskDialog> m_dialog;
};

TEST_P(KxO3DCutDialogSizeTest, AKeptSizeComesBackWithTheListTakingTheGrowthAndTheLeastSizeHolds)
{
    const QSize least = Pixels(GetParam().leastWidth, GetParam().leastHeight);
    Keep(40, 30);
    Open();
    ASSERT_NE(m_dialog->GetWidget(), nullptr);
    EXPECT_EQ(Size(), least) << "a kept size below the least one opens at the least one";
    const QSize leastList = ListSize();
    EXPECT_TRUE(Overlapping().empty()) << "at the least size";
    m_dialog->GetWidget()->resize(10, 10);
    EXPECT_EQ(Size(), least) << "the frame does not shrink below the least size";

    Keep(least.width() + 150, least.height() + 100);
    Open();
    EXPECT_EQ(Size(), least + QSize(150, 100));
    EXPECT_EQ(ListSize(), leastList + QSize(GetParam().listWidthGrowth, 100)) << "the list takes the whole height";
    EXPECT_TRUE(Overlapping().empty()) << "grown";
}

INSTANTIATE_TEST_SUITE_P(CutDialogs, KxO3DCutDialogSizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                             return std::string(info.param.dialog);
                         });
} // namespace kxo3dcutdialogsizetest

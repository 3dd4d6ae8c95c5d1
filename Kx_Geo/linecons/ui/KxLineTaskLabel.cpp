// KxLineTaskLabel: the label font and the plan-to-device mapping of the line-construction tasks.

#include "linecons/ui/KxLineTaskLabel.h"

#include "framework/ui/KxWinApp.h"

#include <algorithm>

QFont KxLineTaskLabel::Font(double points)
{
    KxWinApp* app = KxWinApp::Current();
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Medium);
    const double resolution = app ? app->GetScreenResolution(2) : 96;
    font.setPixelSize(std::max(1, int(points * resolution / 72.0 + 0.5)));
    return font;
}

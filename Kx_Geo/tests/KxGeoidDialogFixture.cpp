/*
 * Routes the task messages sent to the project window double to its handlers.
 */
#include "KxGeoidDialogFixture.h"

KXW_MAP(kxgeoiddialogfixture::GeoidHost, kxw::Wnd)
    .on(kxm::TaskEnded, &kxgeoiddialogfixture::GeoidHost::OnTaskEnded)
    .on(kxm::TaskDraw, &kxgeoiddialogfixture::GeoidHost::OnTaskDraw);

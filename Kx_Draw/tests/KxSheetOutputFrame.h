#pragma once
// KxSheetOutputFrame: the drawing application with its main frame and drawing template, as the program has them
// when the upper libraries draw sheets; it closes the drawing document when it goes.

#include "document/ui/KxDrawDocTemplate.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"
#include "tests/KxTestInstallation.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTemporaryDir>

struct KxSheetOutputFrame
{
    /// Installs the data folders and opens the frame; false when that fails.
    bool Open()
    {
        if (!temp.isValid() || kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty())
            return false;
        mainFrame.CreateFrame(QStringLiteral("ORTELA"));
        app.SetMainWnd(&mainFrame);
        mainFrame.CreateTaskBar(nullptr);
        mainFrame.GetMainWindow()->resize(1000, 700);
        drawTemplate = dynamic_cast<KxDrawDocTemplate*>(app.AddDrawTemplate(1));
        return drawTemplate != nullptr;
    }

    ~KxSheetOutputFrame()
    {
        if (drawTemplate)
            drawTemplate->CloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.SetMainWnd(nullptr);
    }

    QTemporaryDir temp;
    KxDrawApp app;
    KxOverFrame mainFrame;
    KxDrawDocTemplate* drawTemplate = nullptr;
};

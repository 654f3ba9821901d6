#pragma once
// Small in-memory reports for the preview tests, and running the preview
// window on one with a scenario in place of its modal loop.

#include <functional>
#include <memory>

#include <QDialog>
#include <QTest>

#include "framework/pageviewer.h"
#include "framework/tf_preview.h"
#include "reportengine/layoutloader.h"
#include "reportengine/listpipeline.h"
#include "ui/scripteddialogs.h"

// A list of rowCount rows, fifty to a page; row i (from 1) prints item(i)
// and i * 1.5 kg.
struct ListReport {
    using ItemText = std::function<QString(int row)>;

    explicit ListReport(int rowCount, const ItemText& item = [](int i) { return QStringLiteral("Caixa %1").arg(i); })
        : report(reportengine::loadLayout(QStringLiteral(PREVIEW_FIXTURES "/preview.xml"))),
          rows({QStringLiteral("ITEM"), QStringLiteral("KG")})
    {
        for (int i = 1; i <= rowCount; ++i)
            rows.appendRow({item(i), i * 1.5});
        report->bindPipeline(QStringLiteral("rows"), &rows);
    }
    std::unique_ptr<reportengine::Report> report;
    reportengine::ListPipeline rows;
};

// Runs the preview of report with scenario in place of the modal loop.
inline void preview(framework::TF_Preview& window, reportengine::Report& report, const std::function<void()>& scenario)
{
    ui::ScriptedDialogs dialogs;
    dialogs.onModal([&](QDialog& shown) {
        // Without a window manager (a bare X server) the window is activated by hand.
        if (QTest::qWaitForWindowExposed(&shown) && (shown.activateWindow(), QTest::qWaitForWindowActive(&shown)))
            scenario();
        else
            QTest::qFail("the preview was not shown", __FILE__, __LINE__);
        return 0;
    });
    window.Execute(report);
}

inline bool waitFinished(const framework::TF_Preview& window)
{
    return QTest::qWaitFor([&] { return window.ppViewer1->pageCountKnown(); }, 30000);
}

// previewshot DB FILE [BREAK] [--grafico]: the report window on a plant
// runs the preview of a break (0 unless given) in its default type, with
// the stock-age chart after the summary when asked; once every page is
// produced, the preview window is saved as FILE (a PNG), on the last page
// for the chart, and closed. Run under a display server (Xvfb) for the
// look a user gets.

#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QTimer>

#include "framework/pageviewer.h"
#include "framework/tf_preview.h"
#include "host/lifecycle.h"
#include "hostsession/hostsession.h"
#include "report/tf_restoquegeral.h"
#include "ui_tf_restoquegeral.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool grafico = QCoreApplication::arguments().contains(QStringLiteral("--grafico"));
    if (grafico)
        --argc;
    if (argc < 3 || !QFileInfo::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: previewshot DB FILE [BREAK] [--grafico]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[2]);
    host_program::HostSession session(QString::fromLocal8Bit(argv[1]), {}, QStringLiteral("a plant with its login file beside it"));
    session.writeSessionSettings(1);
    host::startUp();
    const Est03Connection connection{"sqlite", session.handle()};
    host::DBSync(&connection);
    bool saved = false;
    {
        report::TF_REstoqueGeral window;
        window.show();
        window.ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
        window.Edt_AlmoxarifadoExit(window.ui->Edt_Almoxarifado);
        window.ui->cmbQuebra->setCurrentIndex(argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0);
        window.cmbQuebraChange(window.ui->cmbQuebra);
        window.ui->chkGraficoIdade->setChecked(grafico);
        QTimer poll;
        poll.setInterval(200);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            framework::TF_Preview* preview = framework::F_Preview;
            if (!preview || !preview->isVisible() || !preview->ppViewer1->pageCountKnown())
                return;
            poll.stop();
            if (grafico)
                preview->ppViewer1->lastPage();
            // A moment for the last paint of the page and its thumbnails.
            QTimer::singleShot(500, preview, [&, preview] {
                saved = preview->grab().save(file);
                preview->close();
            });
        });
        poll.start();
        window.Imprime_Visualiza(window.B_Visualiza);
    }
    host::LibExit();
    if (!saved) {
        std::fprintf(stderr, "the preview was not saved to %s\n", argv[2]);
        return 1;
    }
    std::printf("%s\n", argv[2]);
    return 0;
}

#pragma once
// The preview window: a report's pages on the screen, one under the other,
// with close and print buttons, page navigation with a page-number box, a
// zoom list (and Ctrl+wheel), a strip of page thumbnails, a find box
// (Ctrl+F, F3, Shift+F3), a status line and keyboard scrolling from the
// page box. Pages are produced while the window is shown; Esc or the close
// box stops production and closes, except that Esc in the find box closes
// the find box alone.

#include <QDialog>
#include <QPointer>

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;

namespace reportengine {
class Report;
}

namespace ui {
class SpeedButton;
}

namespace framework {

class FindBox;
class PageViewer;
class ThumbnailStrip;
class TNumEdit;

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Shows Report's pages modally, producing them while shown; returns
    // when the window closes. The report must outlive the call.
    void Execute(reportengine::Report& Report);

    void B_SairClick(QObject* Sender);
    // Prints the report through the print dialog once its pages are all produced.
    void B_ImprimeClick(QObject* Sender);
    // The export the window that previews offers for its report (previewrunner.h).
    void B_ExportarClick(QObject* Sender);
    // First, previous, next and last page.
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    // On the page box's first focus in a showing, has the report produce its
    // pages again (the page shown stays).
    void NumEdit1Enter(QObject* Sender);
    // Whether the report was produced again for the page box in this showing.
    bool Executed() const { return Executed_; }
    // Shows the page typed in the page box, and the box the page shown (a
    // number past either end shows the nearest page); throws db::Error when
    // its value is not a whole number.
    void NumEdit1Exit(QObject* Sender);
    // Scrolling and paging keys of the page box; other keys go on to the box.
    void NumEdit1KeyDown(QObject* Sender, QKeyEvent* Key);
    // Applies the chosen zoom item and moves the focus to the page box.
    void AdrockComboBox1Change(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    // Shows the page number in the page box and enables the buttons that lead to another page.
    void ppViewer1PageChange(QObject* Sender);
    // Clears Executed and selects the first zoom item without applying it.
    void FormShow(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

    QWidget* ToolBar1;
    ui::SpeedButton* B_Sair;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Exportar; // shown when the previewing window offers an export
    QFrame* Panel2;
    QLabel* Label2;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    TNumEdit* NumEdit1;
    ui::SpeedButton* SpeedButton5;
    ui::SpeedButton* SpeedButton6;
    QFrame* Panel3;
    QLabel* Label3;
    QComboBox* AdrockComboBox1;
    PageViewer* ppViewer1;
    QWidget* Panel1;
    QLabel* L_Status;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;
    ThumbnailStrip* Thumbnails;
    FindBox* Find;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBar();
    void buildMenu();
    // Ctrl+F, F3 and Shift+F3, window shortcuts outside the menu.
    void buildFindShortcuts();
    // Shows in the zoom list the item of the viewer's zoom, none when no item has it.
    void showViewerZoom();
    // First and previous only past the first page; next and last short of
    // the last page (or while pages are still produced).
    void enableNavigation();

    bool Executed_ = false;
    // A lowered panel of the tool bar titled by a label above its controls.
    QFrame* groupPanel(const QString& name, const QString& titleName, const QString& caption, QLabel*& title);
};

// The preview window being shown by the print window's Preview; null
// between previews.
extern QPointer<TF_Preview> F_Preview;

// Registers TF_Preview as the preview the print window's Preview opens: a
// new F_Preview for each run, released when Execute returns or fails.
void installPreview();

} // namespace framework

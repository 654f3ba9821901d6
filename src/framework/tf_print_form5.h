#pragma once
// The base of report windows: a tool bar with preview, print and close
// (export and send hidden), preview and print clicks routed to the derived
// window's own handlers under a guard against a second click while the
// first is handled, and captions and hints in the user's language.

#include <QDialog>

#include "ui/speedbutton.h"

namespace reportengine {
class Report;
}

namespace ui {
class FormTranslator;
}

namespace framework {

class KeyPreview;
class ToolBarStrip;

class TF_Print_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    // Captures the click handlers that the derived window gave B_Visualiza
    // and B_Imprime and puts ExecutaVisualiza and ExecutaImprime in their
    // place; a second call does nothing. Derived windows that override it
    // call it first.
    virtual void FormCreate();
    // The key preview (Enter moves to the next control): on at creation.
    void setKeyPreview(bool on);
    bool keyPreview() const;
    // Closes the window.
    void B_SairClick(QObject* Sender);
    // The base's own preview and print handlers: they do nothing.
    void B_VisualizaClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);

    // Guarded calls of the captured handlers with the same sender: the
    // field being edited finishes first; a click while one is being handled
    // ends silently (ui::Abort).
    void ExecutaVisualiza(QObject* Sender);
    void ExecutaImprime(QObject* Sender);
    // Shows `Report` in the preview window, modally.
    void Preview(QObject* Sender, reportengine::Report& Report);

    // Where a derived window places its content.
    QWidget* clientArea() const { return clientArea_; }

    ToolBarStrip* Panel_ToolBar;
    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Exportar;
    ui::SpeedButton* B_Envia;
    ui::SpeedButton* B_Sair;
    ui::FormTranslator* siLang_F_Print_Form5;

    bool BotaoClicado = false;
    ui::SpeedButton::ClickHandler EventoVisualizaFilho;
    ui::SpeedButton::ClickHandler EventoImprimeFilho;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyPreview* keyPreview_;
    void guardedClick(const ui::SpeedButton::ClickHandler& handler, QObject* sender);

    QWidget* clientArea_;
    bool created_ = false;
};

} // namespace framework

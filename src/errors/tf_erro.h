#pragma once
// The error window: shows, for an error that reached the message loop, the
// host's text for it, keeps the raw text as the technical message, and lets
// the user copy both. Its Translate is the application's exception handler.

#include <exception>
#include <memory>

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace Ui {
class TF_Erro;
}

namespace errors {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    // Shows `E`: an error of the host's online accounting ("CTB_ONLINE" in
    // its message) opens the inconsistency report instead; any other error
    // is shown modally with the host's text for it, or, for a fault the host
    // has no text for, with the fault's Portuguese sentence; the raw message
    // is the technical one, copied with "Copiar informações técnicas".
    // Never throws: when its own database work fails it beeps and shows the
    // fault's sentence or the raw message.
    void Translate(QObject* Sender, const std::exception& E);
    // Ends the modal showing with the result OK.
    void SpeedButton1Click(QObject* Sender);
    // Puts the shown and the technical message on the clipboard.
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The message of the last error shown, as it was raised.
    QString sMensagemTecnica;
    // Where nothing can be copied (a console), what to show beside the
    // shown message: the technical message when the message shown is a
    // fault's sentence, else nothing (the host's text or the raw message
    // stands alone).
    QString technicalDetails() const { return sentenceShown_ ? sMensagemTecnica : QString(); }

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

private:
    // `forUser`: the sentence of a fault (db/fault.h), empty for any other error.
    void showOrdinary(const QString& message, const QString& forUser);
    void takeAccountingPath();
    void showRaw(const QString& message, const QString& forUser, const char* failure) noexcept;

    std::unique_ptr<Ui::TF_Erro> form_;
    bool sentenceShown_ = false;
};

// The shared error window, from start-up to the module's exit.
extern QPointer<TF_Erro> F_Erro;

} // namespace errors

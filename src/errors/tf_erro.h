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
    // is shown modally with the host's text for it. Never throws: when its
    // own database work fails it beeps and shows the raw message.
    void Translate(QObject* Sender, const std::exception& E);
    // Ends the modal showing with the result OK.
    void SpeedButton1Click(QObject* Sender);
    // Puts the shown and the technical message on the clipboard.
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The message of the last error shown, as it was raised.
    QString sMensagemTecnica;

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

private:
    void showOrdinary(const QString& message);
    void takeAccountingPath();
    void showRaw(const QString& message, const char* failure) noexcept;

    std::unique_ptr<Ui::TF_Erro> form_;
};

// The shared error window, from start-up to the module's exit.
extern QPointer<TF_Erro> F_Erro;

} // namespace errors

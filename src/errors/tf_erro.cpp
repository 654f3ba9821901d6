/*
 * Builds the frameless error dialog and turns an exception into what it shows. Translate picks the
 * accounting path for "CTB_ONLINE" messages, which records the inconsistencies, runs the
 * registered report and clears them, or the ordinary path, which asks the host's SQL for the
 * error's text and shows it modally. If either path throws, showRaw shows the fault's sentence or
 * the raw message instead. The raw message stays in sMensagemTecnica for the copy action and
 * technicalDetails.
 */
#include "errors/tf_erro.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScreen>

#include "db/fault.h"
#include "db/query.h"
#include "errors/erropictures.h"
#include "errors/inconsistencyreport.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/resource.h"
#include "ui_tf_erro.h"

// Q_INIT_RESOURCE must be used outside any namespace, hence this global helper called from the
// constructor.
static void initErrorsResources()
{
    Q_INIT_RESOURCE(errors);
}

namespace errors {

QPointer<TF_Erro> F_Erro;

namespace {

const QColor navy(0, 0, 128);

QString statement(const char* name)
{
    return ui::resourceText(QStringLiteral(":/errors/sql/%1.sql").arg(QLatin1String(name))).trimmed();
}

// Runs a parameterless statement from the resources; the query ends with this scope.
void execute(const char* name)
{
    db::Query query;
    query.setSql(statement(name));
    query.exec();
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent), form_(std::make_unique<Ui::TF_Erro>())
{
    initErrorsResources();
    form_->setupUi(this);
    setObjectName(QStringLiteral("F_Erro"));
    // Frameless, so the blue frame drawn into Image1's background serves as the border.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Image1 = form_->Image1;
    Image2 = form_->Image2;
    Memo1 = form_->Memo1;
    SpeedButton1 = form_->SpeedButton1;
    // Drawn after setupUi so the pictures take the sizes the form gave the labels.
    Image1->setPixmap(errorBackground(Image1->size()));
    Image2->setPixmap(exclamationIcon(Image2->size()));

    QPalette navyText = Memo1->palette();
    navyText.setColor(QPalette::Text, navy);
    Memo1->setPalette(navyText);
    QPalette navyButton = SpeedButton1->palette();
    navyButton.setColor(QPalette::ButtonText, navy);
    SpeedButton1->setPalette(navyButton);
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded(this, [this] { SpeedButton1Click(SpeedButton1); }));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the dialog lets Return and Enter close it while the menu is not open.
    addAction(Fechar1);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            ui::guarded(this, [this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); }));
    connect(Fechar1, &QAction::triggered, this, ui::guarded(this, [this] { SpeedButton1Click(Fechar1); }));
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
    Memo1->setFocus();
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::Translate(QObject*, const std::exception& E)
{
    const QString message = QString::fromUtf8(E.what());
    const auto* fault = dynamic_cast<const db::Fault*>(&E);
    // Only db::Fault carries a sentence for the user; any other exception leaves it empty.
    const QString forUser = fault ? fault->forUser() : QString();
    try {
        if (message.contains(QLatin1String("CTB_ONLINE")))
            takeAccountingPath();
        else
            showOrdinary(message, forUser);
    } catch (const std::exception& failure) {
        // Errors from the host query, the report or the modal showing all end here, so Translate
        // itself never lets one out.
        showRaw(message, forUser, failure.what());
    } catch (...) {
        showRaw(message, forUser, "unknown error");
    }
}

void TF_Erro::showOrdinary(const QString& message, const QString& forUser)
{
    sMensagemTecnica = message;
    {
        // Scoped so the query is gone before the modal loop starts.
        db::Query query;
        query.setSql(statement("mensagem_erro"));
        query.paramByName(QStringLiteral("1")).setAsString(message);
        query.open();
        const QString hostText = query.fieldByName(QStringLiteral("mensagem")).asString();
        // The host's text when it knows the error, else the fault's sentence:
        // a database's or the program's own words never stand alone.
        sentenceShown_ = !forUser.isEmpty() && hostText == message;
        // For example, when the host returns the message unchanged and the error is a fault, the
        // fault's sentence is shown; otherwise whatever the host returned is shown.
        Memo1->setPlainText(sentenceShown_ ? forUser : hostText);
    }
    ui::dialogs().runModal(*this);
}

void TF_Erro::takeAccountingPath()
{
    execute("grava_inconsistencia");
    try {
        showInconsistencyReport();
    } catch (...) {
        // Cleared on failure too, before the error goes on to showRaw.
        execute("zera_inconsistencia");
        throw;
    }
    execute("zera_inconsistencia");
}

void TF_Erro::showRaw(const QString& message, const QString& forUser, const char* failure) noexcept
{
    qWarning("The error window could not ask the host for the text of an error: %s", failure);
    QApplication::beep();
    try {
        sMensagemTecnica = message;
        sentenceShown_ = !forUser.isEmpty();
        Memo1->setPlainText(sentenceShown_ ? forUser : message);
        // If the failure came after the window was already showing, it is not run a second time.
        if (!isVisible())
            ui::dialogs().runModal(*this);
    } catch (const std::exception& e) {
        qCritical("The error window could not show the error \"%s\": %s", qPrintable(message), e.what());
    }
}

void TF_Erro::SpeedButton1Click(QObject*)
{
    accept();
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    // The shown text and the technical message under two fixed headings, each on its own lines.
    const QString text = QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->toPlainText()
                       + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + sMensagemTecnica
                       + QStringLiteral("\n");
    QGuiApplication::clipboard()->setText(text);
}

} // namespace errors

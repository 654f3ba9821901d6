#include "options.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "report/tf_restoquegeral.h"
#include "ui_tf_restoquegeral.h"

namespace report_command {

namespace {

[[noreturn]] void bad(const QString& option, const QString& value)
{
    throw std::invalid_argument(QStringLiteral("--%1: valor inválido \"%2\"").arg(option, value).toStdString());
}

QDate date(const QString& option, const QString& text)
{
    const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        bad(option, text);
    return d;
}

// "A:B" split in two non-empty halves.
std::pair<QString, QString> range(const QString& option, const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        bad(option, text);
    return {parts[0], parts[1]};
}

QString lines(const QString& commaList) { return commaList.split(u',').join(u'\n'); }

void wholeNumber(const QString& option, const QString& text)
{
    bool ok = false;
    text.toLongLong(&ok);
    if (!ok)
        bad(option, text);
}

// The options whose values are whole numbers, and those holding lists of them.
const char* const numberOptions[] = {"empresa", "almoxarifado", "camara", "contrato", "conservacao", "produto", "mix",
                                     "endereco"};
const char* const numberListOptions[] = {"sif", "lotes"};

const QStringList tipoNames{"tendal", "desossa", "miudos", "subproduto"};
const QStringList bloqueadaNames{"listar", "nao-listar", "somente"};
const QStringList tipoRelatorioNames{"analitico", "sintetico"};
const QStringList ordemNames{"codigo", "alfabetica"};

int quebraOf(const QCommandLineParser& p)
{
    bool ok = false;
    const int quebra = p.value(QStringLiteral("quebra")).toInt(&ok);
    if (!ok || quebra < 0 || quebra > 16)
        bad(QStringLiteral("quebra"), p.value(QStringLiteral("quebra")));
    return quebra;
}

[[noreturn]] void refuse(const QString& message)
{
    throw std::invalid_argument(message.toStdString());
}

int choice(const QString& option, const QString& value, const QStringList& choices)
{
    const int index = static_cast<int>(choices.indexOf(value));
    if (index < 0)
        bad(option, value);
    return index;
}

} // namespace

void declareOptions(QCommandLineParser& parser)
{
    QString quebras;
    const QStringList nomes{"por Linha de Produto", "por Contrato", "por Data de Produção",
                            "por Data de Embalagem e Data de Produção", "por Produto e Data de Produção", "por Câmara",
                            "por Código de Rastreabilidade", "por Produto, Data de Produção e Validade",
                            "por Produto, Data de Produção e SIF", "por Família e Grupo", "por Tipo Conversão",
                            "por Classificação Abate", "por Nomenclatura e Linha de Produto", "por Lote Separação",
                            "por Camara e Endereço", "por Almoxarifado", "por Data de Produção e Fornecedor"};
    for (int i = 0; i < nomes.size(); ++i)
        quebras += QStringLiteral("\n  %1  %2").arg(i, 2).arg(nomes[i]);
    parser.setApplicationDescription(
        QStringLiteral("EST03 - Estoque Físico de Produto Acabado, sem tela: aplica os filtros, executa a quebra "
                       "escolhida e grava o relatório em PDF (ou PNG, uma imagem por página).\n\nQuebras:") + quebras);
    parser.addHelpOption();
    const QList<QCommandLineOption> options{
        {"db", "Banco de dados do sistema (arquivo).", "ARQUIVO"},
        {"out", "Arquivo do relatório: .pdf, ou .png (ARQUIVO-1.png, ARQUIVO-2.png, ...).", "ARQUIVO"},
        {"usuario", "Usuário do banco (padrão: o login guardado ao criar o banco).", "USUARIO"},
        {"senha", "Senha do usuário; \"-\" lê a senha da entrada padrão. Na linha de comando a senha fica "
                  "visível a outros usuários (ps): prefira \"-\" ou a variável EST03_SENHA.", "SENHA"},
        {"quebra", "Quebra de 0 a 16 (padrão 0).", "N", "0"},
        {"tipo", "Tipo do relatório: sintetico (padrão) ou analitico.", "TIPO", "sintetico"},
        {"ordem", "Ordem: codigo (padrão) ou alfabetica.", "ORDEM", "codigo"},
        {"empresa", "Código da empresa (0 = todas).", "N"},
        {"almoxarifado", "Código do almoxarifado (0 = todos).", "N"},
        {"linha", "Código da linha de produto (0 = todas).", "CODIGO"},
        {"camara", "Código da câmara (0 = todas, -1 = sem câmara).", "N"},
        {"contrato", "Contrato (0 = todos, -1 = sem contrato).", "N"},
        {"conservacao", "Tipo de conservação (0 = todos).", "N"},
        {"produto", "Código do produto (0 = todos).", "N"},
        {"mix", "Mix de produto.", "N"},
        {"sif", "Números SIF, separados por vírgula.", "N,N,..."},
        {"tipos", "Tipos de produto marcados: tendal,desossa,miudos,subproduto.", "TIPOS"},
        {"data-base", "Posição do estoque na data base.", "DD/MM/AAAA"},
        {"producao", "Período de produção.", "DD/MM/AAAA:DD/MM/AAAA"},
        {"embalagem", "Período de embalagem.", "DD/MM/AAAA:DD/MM/AAAA"},
        {"dias", "Dias em estoque, de INI a FIM.", "INI:FIM"},
        {"especies", "Espécies de movimento, separadas por vírgula.", "A,B,..."},
        {"lotes", "Lotes de abate, separados por vírgula.", "N,N,..."},
        {"disponiveis", "Somente caixas em câmaras disponíveis para venda."},
        {"bloqueada", "Produção bloqueada: listar (padrão), nao-listar ou somente.", "OPCAO"},
        {"agrupar-enderecadas", "Agrupar etiquetas endereçadas (relatório analítico)."},
        {"endereco", "Quebra 14: código do endereço.", "N"},
        {"rua", "Quebra 14: rua.", "RUA"},
        {"coluna", "Quebra 14: coluna.", "COLUNA"},
        {"nivel", "Quebra 14: nível.", "NIVEL"},
        {"apto", "Quebra 14: apartamento.", "APTO"},
    };
    parser.addOptions(options);
}

void checkOptions(const QCommandLineParser& p)
{
    if (!p.unknownOptionNames().isEmpty()) {
        const QString name = p.unknownOptionNames().first();
        refuse(QStringLiteral("opção desconhecida: %1%2").arg(name.size() == 1 ? u"-" : u"--", name));
    }
    if (!p.positionalArguments().isEmpty())
        refuse(QStringLiteral("argumento não esperado: \"%1\"").arg(p.positionalArguments().first()));
    for (const QString& name : p.optionNames())
        if (p.values(name).size() > 1)
            refuse(QStringLiteral("--%1: opção repetida").arg(name));
    for (const char* required : {"db", "out"})
        if (!p.isSet(QLatin1String(required)))
            refuse(QStringLiteral("--db e --out são obrigatórios (veja --help)"));
    if (p.isSet(QStringLiteral("senha")) && p.value(QStringLiteral("senha")).isEmpty())
        bad(QStringLiteral("senha"), {});
    if (p.isSet(QStringLiteral("usuario")) && p.value(QStringLiteral("usuario")).trimmed().isEmpty())
        bad(QStringLiteral("usuario"), p.value(QStringLiteral("usuario")));
    for (const char* option : numberOptions)
        if (p.isSet(QLatin1String(option)))
            wholeNumber(QLatin1String(option), p.value(QLatin1String(option)));
    for (const char* option : numberListOptions)
        if (p.isSet(QLatin1String(option)))
            for (const QString& item : p.value(QLatin1String(option)).split(u','))
                wholeNumber(QLatin1String(option), item);
    if (p.isSet(QStringLiteral("tipos")))
        for (const QString& c : p.value(QStringLiteral("tipos")).split(u','))
            choice(QStringLiteral("tipos"), c, tipoNames);
    if (p.isSet(QStringLiteral("data-base")))
        date(QStringLiteral("data-base"), p.value(QStringLiteral("data-base")));
    for (const char* period : {"producao", "embalagem"})
        if (p.isSet(QLatin1String(period))) {
            const auto [inicio, fim] = range(QLatin1String(period), p.value(QLatin1String(period)));
            date(QLatin1String(period), inicio);
            date(QLatin1String(period), fim);
        }
    if (p.isSet(QStringLiteral("dias"))) {
        const auto [inicio, fim] = range(QStringLiteral("dias"), p.value(QStringLiteral("dias")));
        wholeNumber(QStringLiteral("dias"), inicio);
        wholeNumber(QStringLiteral("dias"), fim);
    }
    if (p.isSet(QStringLiteral("bloqueada")))
        choice(QStringLiteral("bloqueada"), p.value(QStringLiteral("bloqueada")), bloqueadaNames);
    quebraOf(p);
    choice(QStringLiteral("tipo"), p.value(QStringLiteral("tipo")), tipoRelatorioNames);
    choice(QStringLiteral("ordem"), p.value(QStringLiteral("ordem")), ordemNames);
}

QString password(const QCommandLineParser& p)
{
    if (!p.isSet(QStringLiteral("senha")))
        return qEnvironmentVariable("EST03_SENHA");
    if (p.value(QStringLiteral("senha")) != QLatin1String("-"))
        return p.value(QStringLiteral("senha"));
    std::string line;
    if (!std::getline(std::cin, line) || line.empty())
        throw std::invalid_argument("--senha -: nenhuma senha na entrada padrão");
    if (line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

void applyOptions(const QCommandLineParser& p, report::TF_REstoqueGeral& w)
{
    Ui::TF_REstoqueGeral& ui = *w.ui;
    auto typeAndLeave = [&](const char* option, QLineEdit* field, auto exitHandler) {
        if (!p.isSet(QLatin1String(option)))
            return;
        field->setText(p.value(QLatin1String(option)));
        (w.*exitHandler)(field);
    };
    typeAndLeave("empresa", ui.edt_empresa, &report::TF_REstoqueGeral::edt_empresaExit);
    typeAndLeave("almoxarifado", ui.Edt_Almoxarifado, &report::TF_REstoqueGeral::Edt_AlmoxarifadoExit);
    typeAndLeave("linha", ui.edLinha, &report::TF_REstoqueGeral::edLinhaExit);
    typeAndLeave("camara", ui.edCamara, &report::TF_REstoqueGeral::edCamaraExit);
    typeAndLeave("contrato", ui.edContrato, &report::TF_REstoqueGeral::edContratoExit);
    typeAndLeave("conservacao", ui.edtConservacao, &report::TF_REstoqueGeral::edtConservacaoExit);
    typeAndLeave("produto", ui.EdtProduto, &report::TF_REstoqueGeral::EdtProdutoExit);
    if (p.isSet(QStringLiteral("mix"))) {
        ui.ckbMixProduto->setChecked(true);
        w.ckbMixProdutoClick(ui.ckbMixProduto);
        typeAndLeave("mix", ui.edtMixProduto, &report::TF_REstoqueGeral::edtMixProdutoExit);
    }
    if (p.isSet(QStringLiteral("sif")))
        ui.MemoSIF->setPlainText(lines(p.value(QStringLiteral("sif"))));
    if (p.isSet(QStringLiteral("data-base"))) {
        ui.ckbDataBase->setChecked(true);
        w.ckbDataBaseClick(ui.ckbDataBase);
        ui.edtDataBase->setDate(date(QStringLiteral("data-base"), p.value(QStringLiteral("data-base"))));
    }
    if (p.isSet(QStringLiteral("tipos"))) {
        // After the base date, whose click sets its own default of the types:
        // the types asked for win.
        QCheckBox* boxes[] = {ui.chkTendal, ui.chkDesossa, ui.chkMiudos, ui.chkSubProduto};
        const QStringList chosen = p.value(QStringLiteral("tipos")).split(u',');
        for (const QString& c : chosen)
            choice(QStringLiteral("tipos"), c, tipoNames);
        for (int i = 0; i < 4; ++i)
            boxes[i]->setChecked(chosen.contains(tipoNames[i]));
    }
    if (p.isSet(QStringLiteral("producao"))) {
        const auto [inicio, fim] = range(QStringLiteral("producao"), p.value(QStringLiteral("producao")));
        ui.Chk_Periodo->setChecked(true);
        w.Chk_PeriodoClick(ui.Chk_Periodo);
        ui.DT_Inicial->setDate(date(QStringLiteral("producao"), inicio));
        ui.DT_Final->setDate(date(QStringLiteral("producao"), fim));
    }
    if (p.isSet(QStringLiteral("embalagem"))) {
        const auto [inicio, fim] = range(QStringLiteral("embalagem"), p.value(QStringLiteral("embalagem")));
        ui.chk_dataEmbalagem->setChecked(true);
        w.chk_dataEmbalagemClick(ui.chk_dataEmbalagem);
        ui.DT_EmbalagemInicio->setDate(date(QStringLiteral("embalagem"), inicio));
        ui.DT_EmbalagemFim->setDate(date(QStringLiteral("embalagem"), fim));
    }
    if (p.isSet(QStringLiteral("dias"))) {
        const auto [inicio, fim] = range(QStringLiteral("dias"), p.value(QStringLiteral("dias")));
        ui.EdtDiasEstoqueIni->setText(inicio);
        ui.EdtDiasEstoqueFim->setText(fim);
    }
    if (p.isSet(QStringLiteral("especies")))
        ui.edtEspecieMovimento->setPlainText(lines(p.value(QStringLiteral("especies"))));
    if (p.isSet(QStringLiteral("lotes")))
        ui.memoLoteAbate->setPlainText(lines(p.value(QStringLiteral("lotes"))));
    ui.chkListarSomenteCaixasDisponivel->setChecked(p.isSet(QStringLiteral("disponiveis")));
    if (p.isSet(QStringLiteral("bloqueada")))
        ui.grpbxProducaoBloqueada->setItemIndex(
            choice(QStringLiteral("bloqueada"), p.value(QStringLiteral("bloqueada")), bloqueadaNames));

    ui.cmbQuebra->setCurrentIndex(quebraOf(p));
    w.cmbQuebraChange(ui.cmbQuebra);
    typeAndLeave("endereco", ui.Edt_Endereco, &report::TF_REstoqueGeral::Edt_EnderecoExit);
    for (const auto& [option, field] : {std::pair{"rua", ui.Edt_CamaraRua}, std::pair{"coluna", ui.Edt_CamaraColuna},
                                        std::pair{"nivel", ui.Edt_CamaraNivel}, std::pair{"apto", ui.Edt_CamaraApto}})
        if (p.isSet(QLatin1String(option)))
            field->setText(p.value(QLatin1String(option)));

    ui.rgTipoRelatorio->setItemIndex(choice(QStringLiteral("tipo"), p.value(QStringLiteral("tipo")), tipoRelatorioNames));
    w.rgTipoRelatorioClick(ui.rgTipoRelatorio);
    ui.rgOrdenacao->setItemIndex(choice(QStringLiteral("ordem"), p.value(QStringLiteral("ordem")), ordemNames));
    if (p.isSet(QStringLiteral("agrupar-enderecadas")))
        ui.chkAgruparEnderecadas->setChecked(ui.chkAgruparEnderecadas->isEnabled());
}

} // namespace report_command

/*
 * Declares the report command's options and checks them before anything is opened. refuse and the
 * values helpers throw std::invalid_argument naming the option, which main turns into exit code 2.
 * password reads the login's password only after the checks pass. Options without a default are
 * checked only when set; quebra, tipo and ordem always have a value and are always checked.
 */
#include "options.h"

#include <stdexcept>
#include <utility>

#include "db/odbc/connectionstring.h"
#include "hostsession/hostsession.h"
#include "optionvalues.h"

namespace report_command {

using namespace values;

namespace {

// Marked noreturn so the checks below can call it where a value is needed without a return path.
[[noreturn]] void refuse(const QString& message)
{
    throw std::invalid_argument(message.toStdString());
}

} // namespace

void declareOptions(QCommandLineParser& parser)
{
    // Builds the help list of breaks. arg(i, 2) pads each number to two columns, so break 3
    // becomes "   3  por Data de Embalagem e Data de Produção".
    QString quebras;
    // The position in this list is the break's number. Its 17 names give the range 0 to 16 that
    // --quebra states.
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
                       "escolhida e grava o relatório em PDF (ou PNG, uma imagem por página), ou a sua consulta resumo em "
                       "planilha (.xlsx).\n\nQuebras:") + quebras);
    parser.addHelpOption();
    // Only quebra, tipo and ordem carry defaults; every other option must be tested with isSet
    // before its value is used.
    const QList<QCommandLineOption> options{
        {"db", "Banco de dados do sistema (arquivo).", "ARQUIVO"},
        {"odbc", "No lugar de --db: a cadeia de conexão ODBC do banco do sistema (\"DSN=...;UID=...;PWD=...\"). "
                 "Uma senha (PWD) na linha de comando fica visível a outros usuários (ps): deixe-a fora da cadeia e "
                 "informe-a com --senha - ou EST03_SENHA; --usuario completa o UID.", "CADEIA"},
        {"out", "Arquivo do relatório: .pdf, .png (ARQUIVO-1.png, ARQUIVO-2.png, ...) ou .xlsx (a consulta "
                "resumo da quebra, como planilha).", "ARQUIVO"},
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
    // main lets an unknown option pass its parse so that the refusal is written here, in the
    // users' language. A one-letter name gets one dash, for example "x" becomes "-x".
    if (!p.unknownOptionNames().isEmpty()) {
        const QString name = p.unknownOptionNames().first();
        refuse(QStringLiteral("opção desconhecida: %1%2").arg(name.size() == 1 ? u"-" : u"--", name));
    }
    if (!p.positionalArguments().isEmpty())
        refuse(QStringLiteral("argumento não esperado: \"%1\"").arg(p.positionalArguments().first()));
    // Catches an option given twice, such as --quebra 1 --quebra 2, where value() would silently
    // take the last one.
    for (const QString& name : p.optionNames())
        if (p.values(name).size() > 1)
            refuse(QStringLiteral("--%1: opção repetida").arg(name));
    // The equality is true when both --db and --odbc are given, or neither is; either case is
    // refused.
    if (p.isSet(QStringLiteral("db")) == p.isSet(QStringLiteral("odbc")) || !p.isSet(QStringLiteral("out")))
        refuse(QStringLiteral("--out e um de --db ou --odbc são obrigatórios (veja --help)"));
    if (p.isSet(QStringLiteral("odbc"))) {
        const QString source = p.value(QStringLiteral("odbc"));
        if (source.trimmed().isEmpty())
            bad(QStringLiteral("odbc"), source);
        // Refuses --usuario when the string already has UID, and --senha when it has PWD, so the
        // login is never given twice.
        for (const auto& [option, entry] : {std::pair{"usuario", "UID"}, std::pair{"senha", "PWD"}})
            if (p.isSet(QLatin1String(option)) && db::odbc::hasEntry(source, QLatin1String(entry)))
                refuse(QStringLiteral("--%1: a cadeia --odbc já tem %2").arg(QLatin1String(option), QLatin1String(entry)));
    }
    // An explicit empty --senha is refused; only an absent --senha lets the environment variable
    // give the password.
    if (p.isSet(QStringLiteral("senha")) && p.value(QStringLiteral("senha")).isEmpty())
        bad(QStringLiteral("senha"), {});
    if (p.isSet(QStringLiteral("usuario")) && p.value(QStringLiteral("usuario")).trimmed().isEmpty())
        bad(QStringLiteral("usuario"), p.value(QStringLiteral("usuario")));
    // numberOptions pairs each option with its own minimum, so for example a code below its range
    // is refused here.
    for (const auto& [option, minimum] : numberOptions)
        if (p.isSet(QLatin1String(option)))
            wholeNumber(QLatin1String(option), p.value(QLatin1String(option)), minimum);
    if (p.isSet(QStringLiteral("linha")))
        digitCode(QStringLiteral("linha"), p.value(QStringLiteral("linha")), linhaDigits);
    for (const char* option : numberListOptions)
        if (p.isSet(QLatin1String(option)))
            for (const QString& item : p.value(QLatin1String(option)).split(u','))
                wholeNumber(QLatin1String(option), item);
    if (p.isSet(QStringLiteral("tipos")))
        for (const QString& c : p.value(QStringLiteral("tipos")).split(u','))
            choice(QStringLiteral("tipos"), c, tipoNames);
    if (p.isSet(QStringLiteral("data-base")))
        date(QStringLiteral("data-base"), p.value(QStringLiteral("data-base")));
    // range splits the period into its two ends, and each end must be a date by itself.
    for (const char* period : {"producao", "embalagem"})
        if (p.isSet(QLatin1String(period))) {
            const auto [inicio, fim] = range(QLatin1String(period), p.value(QLatin1String(period)));
            date(QLatin1String(period), inicio);
            date(QLatin1String(period), fim);
        }
    // Both ends of --dias must be whole numbers, checked the same way as the date periods.
    if (p.isSet(QStringLiteral("dias"))) {
        const auto [inicio, fim] = range(QStringLiteral("dias"), p.value(QStringLiteral("dias")));
        wholeNumber(QStringLiteral("dias"), inicio);
        wholeNumber(QStringLiteral("dias"), fim);
    }
    if (p.isSet(QStringLiteral("bloqueada")))
        choice(QStringLiteral("bloqueada"), p.value(QStringLiteral("bloqueada")), bloqueadaNames);
    // Called for its checks alone; its result is dropped here and recomputed in applyOptions.
    quebraOf(p);
    choice(QStringLiteral("tipo"), p.value(QStringLiteral("tipo")), tipoRelatorioNames);
    choice(QStringLiteral("ordem"), p.value(QStringLiteral("ordem")), ordemNames);
}

// The option name is passed so that passwordFrom's messages name --senha.
QString password(const QCommandLineParser& p)
{
    return host_program::passwordFrom(p.isSet(QStringLiteral("senha")), p.value(QStringLiteral("senha")),
                                      QStringLiteral("--senha"));
}

} // namespace report_command

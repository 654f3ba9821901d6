/*
 * Turns a frozen panel into an open summary and its layout. prepare closes any dataset still open,
 * derives the filter flags and the list headers into its own copy of the snapshot, and reads the
 * mix items. It then clears and rewrites the four value lists, plus the base-date snapshot when
 * asked, in one transaction on the Data_Base database. After the commit it checks the base-date
 * labels, picks the catalogue entry, freezes the run in the catalogue, binds and opens the summary
 * through the long-work callback, and refuses an empty summary for two breaks by throwing Recusa.
 */
#include "report/reportrun.h"

#include <vector>

#include <QDateTime>
#include <QVariant>

#include "datasets/sharedparameters.h"
#include "db/database.h"
#include "db/formatsettings.h"
#include "db/query.h"
#include "hostutils/dbutilities.h"
#include "report/reportcatalogue.h"
#include "report/statements.h"
#include "reportengine/report.h"

namespace report {

namespace {

using datasets::Quebra;

// Filter flags are bound as numbers: 1 when the filter is in use, 0 when not.
double flag(bool on) { return on ? 1.0 : 0.0; }

// SEQUENCIAL_LINHA of the product line whose code is `linha`; 0 for a blank
// code or "0".
double sequencialLinha(const QString& linha)
{
    const QString codigo = linha.trimmed();
    // A code of only spaces counts as blank, and both it and "0" return 0 without a lookup.
    if (codigo.isEmpty() || codigo == QStringLiteral("0"))
        return 0;
    const QVariant sequencial = hostutils::BuscaValor(QStringLiteral("ZEMRA_VEN.LINHA"), QStringLiteral("SEQUENCIAL_LINHA"),
                                                      QStringLiteral("CODIGO_LINHA"), QString(), linha);
    // A null lookup means no line has this code, and the run stops with this message.
    if (sequencial.isNull())
        throw std::runtime_error("Linha " + codigo.toStdString() + " não cadastrada.");
    return sequencial.toDouble();
}

// The header text of a list: its lines joined by ", ", the first as typed
// and the others trimmed; "<Todos>" when the memo was blank.
QString cabecalhoDe(const ListaValores& lista)
{
    // e.g. lines "  A" and " B " give "  A, B".
    if (!lista.informada)
        return QStringLiteral("<Todos>");
    QString texto;
    for (const QString& linha : lista.linhas)
        texto += texto.isEmpty() ? linha : QStringLiteral(", ") + linha.trimmed();
    return texto;
}

// The products of a mix (0: of every mix), read before the unit of work.
std::vector<QVariant> itensDoMix(const QString& mix)
{
    db::Query query;
    query.setSql(reportStatement("itens_mix"));
    // The mix code is parsed as a float and bound as such.
    query.paramByName(QStringLiteral("ID_PRODUTO_MIX")).setAsFloat(db::format::parseFloat(mix));
    std::vector<QVariant> itens;
    // Every row is copied out here, and the query is destroyed when this function returns, before
    // prepare's transaction begins.
    for (query.open(); !query.eof(); query.next())
        itens.emplace_back(query.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat());
    return itens;
}

void geraEstoqueDataBase(const datasets::FilterState& f)
{
    db::Query snapshot(QStringLiteral("data_base"));
    snapshot.setSql(reportStatement("gerar_estoque_data_base"));
    snapshot.paramByName(QStringLiteral("p_codigo_almoxaifado")).setAsInteger(db::format::parseInteger(f.almoxarifado));
    // The base date is bound as midnight at its start.
    snapshot.paramByName(QStringLiteral("p_data_base")).setAsDateTime(QDateTime(f.dataBaseValor, QTime(0, 0)));
    snapshot.exec();
}

void writeList(int chave, const std::vector<QVariant>& valores)
{
    // Each value is written as its own entry of list `chave`; an empty vector writes nothing and
    // leaves the list cleared.
    for (const QVariant& valor : valores)
        hostutils::GravaClausulaIn(chave, valor);
}

// Whether the warehouse (0: every one) has expedited or cancelled labels of
// the last 100 days without an exit date.
bool etiquetasSemSaida(const QString& almoxarifado)
{
    db::Query check;
    check.setSql(reportStatement("etiquetas_sem_saida"));
    check.paramByName(QStringLiteral("codigo_almoxarifado")).setAsFloat(db::format::parseFloat(almoxarifado));
    check.open();
    // A single row is enough to refuse.
    return !check.eof();
}

} // namespace

ReportRun::ReportRun(ReportCatalogue& catalogue, LongWork longWork)
    : catalogue_(catalogue), longWork_(std::move(longWork))
{
    // Without a callback, the work runs at once on the caller's thread.
    if (!longWork_)
        longWork_ = [](const QString&, const std::function<void()>& work) { work(); };
}

ReportRun::~ReportRun() { catalogue_.closeDatasets(); }

reportengine::Report* ReportRun::prepare(RunSnapshot run)
{
    // Closes the previous run's reads before the write transaction below, for the reason the
    // destructor gives.
    catalogue_.closeDatasets();
    // Works on prepare's own copy: the caller's snapshot is untouched, and the derived fields
    // reach the catalogue through beginRun.
    datasets::FilterState& f = run.filtros;
    f.v_sequencialLinha = sequencialLinha(f.linha);
    f.vUtilizaFiltroLote = flag(run.lotes.informada);
    f.vUtilizaFiltroSIF = flag(run.sif.informada);
    f.vUtilizaFiltroEspecieMovimento = flag(run.especies.informada);
    f.vUtilizaFiltroMixProduto = flag(f.mixProduto);
    f.vUtilizaFiltroDataBase = flag(f.dataBase);
    run.cabecalho.sif = cabecalhoDe(run.sif);
    run.cabecalho.especieMovimento = cabecalhoDe(run.especies);
    // Read before the transaction starts; empty when no mix is filtered.
    const std::vector<QVariant> mix = f.mixProduto ? itensDoMix(f.codigoMixProduto) : std::vector<QVariant>();

    // The lists and the base-date snapshot are one unit of work, which takes
    // the write lock before it reads or writes anything.
    {
        db::Transaction escrita(db::Database::byName(QStringLiteral("Data_Base")));
        // All four lists are cleared even when a filter is unused, so no values of an earlier run
        // remain.
        for (int chave = 1; chave <= 4; ++chave)
            hostutils::LimpaClausulaIn(chave);
        if (f.dataBase)
            geraEstoqueDataBase(f);
        writeList(1, run.lotes.valores);
        writeList(2, run.sif.valores);
        writeList(3, run.especies.valores);
        writeList(4, mix);
        escrita.commit();
    }
    // Checked only after the commit, so a refused run still leaves the lists and the snapshot
    // written.
    if (f.dataBase && etiquetasSemSaida(f.almoxarifado))
        throw Recusa{ui::MessageKind::Warning,
                     QStringLiteral("OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base "
                                    "existem etiquetas expedidas ou canceladas sem registro no campo data movimentação "
                                    "saída")};

    const LayoutEntry* entry = catalogue_.entry(f.quebra, f.analitico);
    // With no layout for this break and type, the run is never frozen into the catalogue and the
    // caller gets null.
    if (!entry)
        return nullptr;
    catalogue_.beginRun(run);
    db::Query& resumo = catalogue_.dataset(entry->resumo);
    // The query may still be the one an earlier run opened, so it is closed before it is rebound.
    resumo.close();
    // The chamber-and-address summary opens without the shared parameters.
    if (f.quebra != Quebra::CamaraEEndereco)
        datasets::bindSharedParameters(resumo, catalogue_.run().filtros, entry->agrupamento(f.quebra));
    longWork_(QStringLiteral("Consultando o estoque..."), [&resumo] { resumo.open(); });
    // Only these two breaks refuse an empty summary, each with its own message kind; every other
    // break returns its layout even with no rows.
    if (resumo.eof() && f.quebra == Quebra::NomenclaturaELinhaDeProduto)
        throw Recusa{ui::MessageKind::Warning, QStringLiteral("Não existe dados para Impressão")};
    if (resumo.eof() && f.quebra == Quebra::CamaraEEndereco)
        throw Recusa{ui::MessageKind::Information,
                     QStringLiteral("Atenção! Para os parâmetros informados não existe dados para ser impresso!")};
    return &catalogue_.layout(*entry);
}

} // namespace report

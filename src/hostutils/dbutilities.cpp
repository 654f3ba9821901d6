#include "hostutils/dbutilities.h"

#include "db/query.h"
#include "hostutils/statements.h"

namespace hostutils {

namespace {

// Opens the statement `name` with a query of its own and returns the
// first column of its first row (null when there is no row).
db::Value firstValue(const char* name)
{
    db::Query query;
    query.setSql(utilityStatement(name));
    query.open();
    return query.eof() ? db::Value() : query.field(0).value();
}

} // namespace

double DataHoraServidor()
{
    db::Query query;
    query.setSql(utilityStatement("data_hora_servidor"));
    query.open();
    return query.fieldByName(QStringLiteral("Data")).value().toDays();
}

QVariant EmpresaAtual()
{
    const db::Value company = firstValue("empresa_atual");
    return company.isNull() ? QVariant() : QVariant::fromValue<qlonglong>(company.toInteger());
}

QString NomeEmpresa(double Codigo)
{
    if (Codigo <= 0)
        return QStringLiteral("<Todas>");
    db::Query query;
    query.setSql(utilityStatement("nome_empresa"));
    query.paramByName(QStringLiteral("empresa")).setAsFloat(Codigo);
    query.open();
    if (query.eof())
        return {};
    QString name = query.fieldByName(QStringLiteral("NOME")).asString();
    for (QChar& c : name)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return name;
}

QImage LogotipoEmpresa()
{
    // Every page header asks for the logo: the picture is decoded again only
    // when its bytes differ from the last ones, so that another company (or a
    // new logo) shows at once and the same one keeps its image, shared by key.
    struct Decoded {
        QByteArray bytes;
        QImage image;
    };
    static Decoded last;
    try {
        const db::Value logo = firstValue("logotipo_empresa");
        if (logo.isNull())
            return {};
        const QByteArray bytes = logo.toBinary();
        if (!last.image.isNull() && bytes == last.bytes)
            return last.image;
        QImage image = QImage::fromData(bytes);
        if (image.isNull()) {
            qWarning("The company's logo is not an image");
            return image;
        }
        last = {bytes, image};
        return image;
    } catch (const std::exception& e) {
        qWarning("The company's logo could not be read: %s", e.what());
        return {};
    }
}

QString UsuarioBanco()
{
    db::Query query;
    query.setSql(utilityStatement("usuario_banco"));
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

} // namespace hostutils

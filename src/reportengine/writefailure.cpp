/*
 * Turns an errno value into the reason a user reads; permission errors share one text, and so do a
 * full disk and an exceeded quota.
 */
#include "reportengine/writefailure.h"

#include <cerrno>

namespace reportengine {

QString writeFailure(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão de gravação");
    case EROFS: return QStringLiteral("sistema de arquivos somente leitura");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("disco cheio");
    case EFBIG: return QStringLiteral("arquivo maior do que o permitido");
    case ENOENT: return QStringLiteral("a pasta não aceita arquivos novos");
    // Any other code is reported by its number, e.g. 5 gives "erro 5 do sistema".
    default: return QStringLiteral("erro %1 do sistema").arg(error);
    }
}

} // namespace reportengine

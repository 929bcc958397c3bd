#include "support/bvTestSchema.h"

#include "maintenance/uAtualizacao.h"
#include "maintenance/uSQLBanco.h"

#include <QCryptographicHash>

#include <stdexcept>
#include <string>

namespace bvtest {

QString SchemaTemplateName()
{
  static const QString name = [] {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(bv::maint::ScriptBootstrap().toUtf8());
    for (const auto& e : bv::maint::EtapasEmbutidas()) {
      h.addData(QByteArray(1, '\0'));
      h.addData(e.Nome.toUtf8());
      h.addData(QByteArray(1, '\0'));
      h.addData(e.Conteudo);
    }
    return QStringLiteral("bv_modelo_") + QString::fromLatin1(h.result().toHex().left(16));
  }();
  return name;
}

const DbInfo& PgSchema()
{
  return internal::PgCopy(QStringLiteral("esquema"), QStringLiteral("bv_modelo"), SchemaTemplateName(),
                          [](const DbInfo& d) {
                            int falhas = -1;
                            bv::maint::CriaBancoAtualizado(d.host, d.port, d.user, d.password, d.database,
                                                           &falhas);
                            if (falhas != 0)
                              throw std::runtime_error("the schema update left " + std::to_string(falhas) +
                                                       " failed statements in " + d.database.toStdString());
                          });
}

} // namespace bvtest

#include "bvIniLeitura.h"

#include "Exceptions.h"

#include <QFile>

namespace bv::app {

QString LeChaveIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao)
{
  QFile f(arquivo);
  if (!f.exists()) return padrao;
  if (!f.open(QIODevice::ReadOnly))
    throw bv::Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
  const QString texto = QString::fromUtf8(f.readAll());
  bool naSecao = false;
  const auto linhas = QStringView(texto).split(u'\n');
  for (QStringView bruta : linhas) {
    const QStringView linha = bruta.trimmed();
    if (linha.isEmpty() || linha.startsWith(u';')) continue;
    if (linha.startsWith(u'[')) {
      const qsizetype fim = linha.indexOf(u']');
      const QStringView nome = (fim < 0 ? linha.mid(1) : linha.mid(1, fim - 1)).trimmed();
      naSecao = nome.compare(secao.trimmed(), Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!naSecao) continue;
    const qsizetype igual = linha.indexOf(u'=');
    if (igual < 0) continue;
    if (linha.left(igual).trimmed().compare(chave.trimmed(), Qt::CaseInsensitive) != 0) continue;
    QStringView valor = linha.mid(igual + 1).trimmed();
    if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'') && valor.back() == valor.front())
      valor = valor.mid(1, valor.size() - 2);
    return valor.toString();
  }
  return padrao;
}

} // namespace bv::app

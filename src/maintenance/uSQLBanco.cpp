#include "maintenance/uSQLBanco.h"

#include "fiscal/tax/Controller.RT_CClasstrib.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kPastaEtapas = QStringLiteral(":/sql/postgres/steps");
const QString kPastaDados = QStringLiteral(":/sql/postgres/data/");

QByteArray LeRecurso(const QString& caminho)
{
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw bv::Exception(QStringLiteral("Recurso %1 não encontrado no programa").arg(caminho));
  return f.readAll();
}

} // namespace

TSql& TSqlS::Add()
{
  itens_.push_back(std::make_unique<TSql>());
  return *itens_.back();
}

void TAtualizacaoBanco::CarregaEtapasEmbutidas()
{
  static const QRegularExpression nome(QStringLiteral(R"(^(\d{4})-[a-z0-9_.-]+\.sql$)"));
  ListaAtualizacoes.Clear();
  for (const QString& n : QDir(kPastaEtapas).entryList(QDir::Files, QDir::Name)) {
    const auto m = nome.match(n);
    if (!m.hasMatch() || m.captured(1).toInt() != ListaAtualizacoes.Count())
      throw bv::Exception(QStringLiteral("Etapa de atualização fora de ordem: %1 na posição %2")
                              .arg(n)
                              .arg(ListaAtualizacoes.Count()));
    TSql& s = ListaAtualizacoes.Add();
    s.Nome = n;
    s.Recurso = kPastaEtapas + u'/' + n;
  }
}

const QStringList& TSql::Script()
{
  if (!Recurso.isEmpty()) {
    QString texto = QString::fromUtf8(LeRecurso(Recurso));
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    SQL = texto.split(u'\n');
    Recurso.clear();
  }
  return SQL;
}

namespace bv::maint {

std::vector<EtapaEmbutida> EtapasEmbutidas()
{
  const QStringList nomes = QDir(kPastaEtapas).entryList(QDir::Files, QDir::Name);
  std::vector<EtapaEmbutida> r;
  r.reserve(size_t(nomes.size()));
  for (const QString& n : nomes)
    r.push_back({n, LeRecurso(kPastaEtapas + u'/' + n)});
  return r;
}

QString ScriptBootstrap()
{
  return QString::fromUtf8(LeRecurso(QStringLiteral(":/sql/postgres/bootstrap.sql")));
}

const TCarregadores& CarregadoresEtapas()
{
  static const TCarregadores c = {
      {QStringLiteral("rt_cclasstrib"),
       [](const QString& arquivo, bv::db::Connection& conn) {
         TController_RT_CClasstrib::CarregaTabelaPublicada(kPastaDados + arquivo, &conn);
       }},
      {QStringLiteral("rt_anexo"),
       [](const QString& arquivo, bv::db::Connection& conn) {
         TController_RT_CClasstrib::CarregaAnexos(kPastaDados + arquivo, &conn);
       }},
  };
  return c;
}

} // namespace bv::maint

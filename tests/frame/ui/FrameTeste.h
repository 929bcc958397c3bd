#pragma once
// What the tests of the frame's routines share: a presenter that answers by the message text, the till
// row and settings rows as real datasets on the test server, a program folder of their own.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"
#include "frame/bvPrograma.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "support/bvTestPresenter.h"
#include "frame/dbDMConexao.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"

#include <QDir>
#include <QMap>
#include <gtest/gtest.h>

namespace frameteste {

// The till row (TDM1.QCaixa) and the configuracao row (TDMConexao.QConfiguracao) as one-row selects on the
// test server, in data modules of the test's own when there are none.
class Linhas {
public:
  Linhas()
  {
    if (!DM1) dm_ = std::make_unique<TDM1>();
    if (!DMConexao) cx_ = std::make_unique<TDMConexao>();
    for (bv::db::Connection* c : {&DM1->ZConnection1, &DMConexao->DBPostgres}) {
      bvtest::SetCoordinates(*c, bvtest::PgSchema());
      c->Connect();
    }
  }
  ~Linhas()
  {
    Caixa().Close();
    Config().Close();
  }
  // colunas: the select list, such as "false as pdvoffline, true as pdvcomandatouch".
  void Caixa(const QString& colunas) { Abre(Caixa(), colunas); }
  void Configuracao(const QString& colunas) { Abre(Config(), colunas); }
  bv::db::Query& Caixa() { return DM1->QCaixa; }
  bv::db::Query& Config() { return DMConexao->QConfiguracao; }

private:
  static void Abre(bv::db::Query& q, const QString& colunas)
  {
    q.Close();
    q.SetSQL(QStringLiteral("select ") + colunas);
    q.Open();
  }
  std::unique_ptr<TDM1> dm_;
  std::unique_ptr<TDMConexao> cx_;
};

// The program's schema on the test server.
inline void Esquema()
{
  bvtest::PgSchema();
}

// A program folder of the test's own: arquivo.ini, the error log and the sounds live there.
class PastaPrograma {
public:
  explicit PastaPrograma(const QString& nome)
  {
    pasta = bvtest::TempDir() + u'/' + nome + u'/';
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("TaliscopePDV"));
  }
  ~PastaPrograma() { bv::app::SetArquivoPrograma(QString()); }
  QString pasta; // with a trailing "/"
};

} // namespace frameteste

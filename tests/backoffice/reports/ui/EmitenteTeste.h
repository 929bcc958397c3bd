#pragma once
// The program's emitter rows for the printed titles: the connection data module of the test binary (made
// once, on the test database) and the emitters written afresh, TabEmitente closed so the next print reads
// them.
#include "frame/dbDMConexao.h"
#include "support/bvTestBanco.h"

#include <QStringList>

#include <memory>

namespace bvtest {

// Emitters 1, 2, ... named by razoes, each with its city and tax regime.
inline void Emitentes(const QStringList& razoes)
{
  static std::unique_ptr<TDMConexao> cx;
  if (!DMConexao) {
    cx = std::make_unique<TDMConexao>();
    SetCoordinates(cx->DBPostgres, PgSchema());
    cx->DBPostgres.Connect();
  }
  DMConexao->TabEmitente.Close();
  banco::Exec("delete from emitente; "
              "insert into regimetributario (codregime, nomeregime) values (9401, 'Normal') on conflict do nothing;"
              "insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (9401, 4106902, 'Curitiba', "
              "'PR') on conflict do nothing");
  for (int i = 0; i < razoes.size(); ++i)
    banco::Exec(QStringLiteral("insert into emitente (codemitente, razaosocial, codcidade, codregime) values "
                               "(:cod, :razao, 9401, 9401)"),
                {{"cod", i + 1}, {"razao", razoes[i]}});
}

} // namespace bvtest

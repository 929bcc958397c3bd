#include "entities/config/Controller.Config.h"

#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TConfig;

ibvDAO<T> TController_Config::GetDaoConfig(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

QString TController_Config::GetConfigConteudo(int32_t empresa, const QString& chave, const QString& nome,
                                              const QString& identificador, db::Connection* conn)
{
  auto dao = GetDaoConfig(conn);
  dao->Campos({&T::Conteudo})
      .AddEmpresaID(empresa)
      .AddWhere(&T::Chave, chave)
      .AddWhere(&T::Nome, nome)
      .AddWhere(&T::Identificador, identificador)
      .Find(1);
  return dao->First()->Conteudo;
}

QString TController_Config::GetConfigConteudo(const QString& chave, const QString& nome,
                                              const QString& identificador, db::Connection* conn)
{
  return GetConfigConteudo(0, chave, nome, identificador, conn);
}

void TController_Config::SetConfigConteudo(int32_t empresa, const QString& chave, const QString& nome,
                                           const QString& identificador, const QString& conteudo,
                                           db::Connection* conn)
{
  auto dao = GetDaoConfig(conn);
  if (!dao->IsPg()) {
    // The unique key over company and the three parts turns the insert into an update of that row.
    T e;
    e.Empresa_id = empresa;
    e.Chave = chave;
    e.Nome = nome;
    e.Identificador = identificador;
    e.Conteudo = conteudo;
    dao->Insert(true, std::vector<T*>{&e});
    return;
  }
  // The table has no unique key (the shop's other programs may keep duplicates): the key is locked for the
  // transaction, every row of it is updated, and a row is inserted only when there was none.
  db::Connection* c = dao->Conn();
  EmTransacao(c, [&] {
    db::Query trava(c);
    trava.SetSQL(QStringLiteral("select pg_advisory_xact_lock(hashtext('config'), hashtext(:chave || chr(1) || "
                                ":nome || chr(1) || :identificador))"));
    trava.ParamByName(u"chave").SetAsString(chave.left(255));
    trava.ParamByName(u"nome").SetAsString(nome.left(255));
    trava.ParamByName(u"identificador").SetAsString(identificador.left(255));
    trava.Open();
    db::Query q(c);
    q.SetSQL(QStringLiteral(
        "with alterado as (update config set conteudo = :conteudo where chave = :chave and nome = :nome and "
        "identificador = :identificador returning 1) "
        "insert into config (chave, nome, identificador, conteudo) "
        "select :chave, :nome, :identificador, :conteudo where not exists (select 1 from alterado)"));
    q.ParamByName(u"chave").SetAsString(chave.left(255));
    q.ParamByName(u"nome").SetAsString(nome.left(255));
    q.ParamByName(u"identificador").SetAsString(identificador.left(255));
    q.ParamByName(u"conteudo").SetAsString(conteudo);
    q.ExecSQL();
  });
}

void TConfigFormulario::Carrega(db::Connection* conn)
{
  carregado_ = false;
  for (IconfComponenteC* c : controles_)
    c->SetConteudo(TController_Config::GetConfigConteudo(c->Get_01_Chave(), c->Get_02_Nome(),
                                                         c->Get_03_Identificador(), conn));
  carregado_ = true;
}

void TConfigFormulario::Grava(db::Connection* conn)
{
  if (!carregado_)
    throw Exception(QStringLiteral("As configurações não foram carregadas: gravar agora substituiria as "
                                   "configurações guardadas. Feche e abra a janela novamente."));
  for (IconfComponenteC* c : controles_)
    TController_Config::SetConfigConteudo(0, c->Get_01_Chave(), c->Get_02_Nome(), c->Get_03_Identificador(),
                                          c->GetConteudo(), conn);
}

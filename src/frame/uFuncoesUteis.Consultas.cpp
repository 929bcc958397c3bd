// The helper routines that run the utility data module's statements: the approximate tax, the till and
// client pickers and the client registration on the till's own database.
#include "frame/uDMUteis.h"
#include "frame/uFuncoesUteis.h"

#include "entities/sale/uComandosVenda.h"

#include "frame/uPedidosJanela.h"
#include "frame/uSelecionaCaixaRegras.h"
#include "frame/uSelecionaClienteRegras.h"
#include "platform/db/Field.h"

namespace {

TDMUteis& Uteis()
{
  if (!DMUteis) throw bv::Exception(QStringLiteral("O módulo de dados utilitário não foi criado"));
  return *DMUteis;
}

// Drops what the window left in the row without applying it.
struct Descarte {
  bv::db::Query& q;
  ~Descarte()
  {
    try {
      if (q.State() == bv::db::dsEdit || q.State() == bv::db::dsInsert) q.Cancel();
      if (q.UpdatesPending()) q.CancelUpdates();
    } catch (const std::exception&) {
    }
  }
};

void AbreCliente(bv::db::Query& TabCliente, int32_t Codigo)
{
  TabCliente.Close();
  TabCliente.ParamByName(QStringLiteral("codcliente")).SetAsInteger(Codigo);
  TabCliente.Open();
}

void ReabreCidades(bv::db::Query& Cidades)
{
  Cidades.Close();
  Cidades.Open();
}

const char* const kCamposCopiados[] = {
    "codigoficha", "razaosocialnome", "cnpjcpf", "inscricaoestadualrg", "orgaoemissor", "ufexpeditor",
    "logradouro",  "numero",          "complemento", "bairro",           "telefone",     "celular",
    "contato",     "email",           "codcidade",   "cep",              "nascimento",   "pontoreferencia",
};

} // namespace

double TFuncoesUteis::CalculaTributoIBPT(const QString& NCM, double Valor)
{
  // The module's statement; the rule is the one the sale items use.
  bv::db::Query& q = Uteis().QListaIBPT;
  q.Close();
  q.ParamByName(u"ncm").SetAsString(NCM);
  q.Open();
  if (q.IsEmpty()) return 0;
  return bv::venda::TributoIBPT(q.FieldByName(QStringLiteral("codibpt")).AsInteger(),
                                q.FieldByName(QStringLiteral("aliqnacional")).AsFloat(), Valor);
}

void TFuncoesUteis::AjustaCidadeCliente(bv::db::Connection* Conn)
{
  if (!Conn) {
    Uteis().QAjustaCidadeCliente.ExecSQL();
    return;
  }
  Conn->ExecSQL(QString::fromUtf8(kSqlQAjustaCidadeCliente));
}

QString TFuncoesUteis::SelecionaCaixa()
{
  ExibeMensagem(QStringLiteral("Caixa Não Definido, Informe o Número do Caixa!"), TAPressioneESC);
  TSelecionaCaixaRegras r(Uteis().Conexao());
  bv::ui::GetPresenter()->MostrarJanela(r);
  return r.CodCaixa;
}

int32_t TFuncoesUteis::SelecionaCliente()
{
  TSelecionaClienteRegras r(Uteis().QListaCliente, TConfigSelecionaCliente::Le());
  bv::ui::GetPresenter()->MostrarJanela(r);
  return r.CodCliente;
}

int32_t TFuncoesUteis::CadastraClienteRapido(const QString& Nome, const QString& CnpjCpf)
{
  return bv::frame::CadastraClienteLocal(&Nome, &CnpjCpf);
}

namespace bv::frame {

int32_t CadastraClienteLocal(const QString* Nome, const QString* CnpjCpf)
{
  TDMUteis& u = Uteis();
  ReabreCidades(u.QListaCidade);
  AbreCliente(u.TabCliente, 0);
  Descarte descarte{u.TabCliente};
  u.TabCliente.Append();
  TPedidoCadastroCliente p(false, u.TabCliente, u.QListaCidade);
  if (Nome) p.Nome = *Nome;
  if (CnpjCpf) p.CPF = *CnpjCpf;
  bv::ui::GetPresenter()->MostrarJanela(p);
  return p.CodCliente;
}

void EditaClienteLocal(int32_t Codigo)
{
  TDMUteis& u = Uteis();
  ReabreCidades(u.QListaCidade);
  AbreCliente(u.TabCliente, Codigo);
  Descarte descarte{u.TabCliente};
  u.TabCliente.Edit();
  TPedidoCadastroCliente p(false, u.TabCliente, u.QListaCidade);
  bv::ui::GetPresenter()->MostrarJanela(p);
}

void CopiaClienteServidor(bv::db::Query& Servidor, int32_t Codigo)
{
  bv::db::Query& local = Uteis().TabCliente;
  AbreCliente(local, Codigo);
  Descarte descarte{local};
  // Inserted when the till's database lacks it (a new client, or one another till registered).
  if (local.IsEmpty()) {
    local.Insert();
    local.FieldByName(QStringLiteral("codcliente")).SetAsInteger(Codigo);
  } else {
    local.Edit();
  }
  for (const char* campo : kCamposCopiados)
    local.FieldByName(QLatin1String(campo)).SetValue(Servidor.FieldByName(QLatin1String(campo)).AsValue());
  local.Post();
  if (local.UpdatesPending()) local.ApplyUpdates();
}

} // namespace bv::frame

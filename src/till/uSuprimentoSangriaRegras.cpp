/*
 * Prepares the window that puts money into the till or takes it out, and reads back the value,
 * reason, account and customer. SolicitaDadosSuprimento and SolicitaDadosSangria fill a
 * TSuprimentoSangriaRegras, show it through the presenter and copy its fields to their reference
 * arguments. The account lists come from two queries held by one module, which CriarDM makes on
 * first use, and the lists are read again for each request. A value of zero is the answer of a
 * window that was cancelled or could not be shown.
 */
#include "till/uSuprimentoSangriaRegras.h"

#include "entities/till/Controller.ContasaReceber.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "till/bvEstacao.h"

#include <QRegularExpression>

#include <memory>

using namespace bv;
using namespace bv::pdv;

bool bv::pdv::LeValorDigitado(const QString& Texto, Currency& Valor)
{
  QString t = Texto.trimmed();
  if (t.isEmpty()) {
    Valor = Currency();
    return true;
  }
  // Without a decimal comma, dots between groups of three digits group thousands ("1.500").
  static const QRegularExpression milhares(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+$"));
  // "1.500" becomes "1500" here, while "1.5" does not match and reaches the parser with its dot. A
  // text with a comma also goes on unchanged.
  if (!t.contains(u',') && milhares.match(t).hasMatch()) t.remove(u'.');
  Currency v;
  // Parsed into a local, so a refused text leaves the caller's Valor as it was.
  if (!TryStrToCurr(t, v)) return false;
  Valor = v;
  return true;
}

bool TSuprimentoSangriaRegras::Confirmar(const QString& TextoValor, const QString& TextoMotivo, int32_t conta,
                                         int32_t cliente)
{
  Currency v;
  // Negative amounts are refused, but zero passes, and so does an empty text. No field is written
  // before this test, so a refusal keeps the earlier answers.
  if (!LeValorDigitado(TextoValor, v) || v < Currency()) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Valor Inválido!"), TAPressioneESC);
    return false;
  }
  Valor = v;
  Motivo = TextoMotivo;
  // A disabled list does not overwrite its field: the account preset by the caller survives
  // whatever the window passes.
  if (ContaHabilitada) Conta = conta > 0 ? conta : 0;
  if (ClienteHabilitado) Cliente = cliente > 0 ? cliente : 0;
  return true;
}

void TSuprimentoSangriaRegras::Cancelar()
{
  // Zero is also what the Solicita functions assign when MostrarJanela answers false, so both ways
  // out give the same value.
  Valor = Currency();
}

namespace {

// An account of the chart's lists.
struct TLinhaPlano final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codplanoconta = 0;
  // The spelling matches the descicao column that SqlListaPlano selects.
  QString Descicao;
};
const bv::EntityMeta& TLinhaPlano::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaPlano>("uSuprimentoSangriaRegras.TLinhaPlano")
                                   .prop(BV_MEMBRO(Codplanoconta))
                                   .prop(BV_MEMBRO(Descicao))
                                   .build();
  return m;
}

// A customer of the window's list.
struct TLinhaCliente final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codcliente = 0;
  QString Razaosocialnome;
};
const bv::EntityMeta& TLinhaCliente::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaCliente>("uSuprimentoSangriaRegras.TLinhaCliente")
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop(BV_MEMBRO(Razaosocialnome))
                                   .build();
  return m;
}

} // namespace

namespace {

// The accounts of one direction (codplanoconta, descicao), the blank choice first: it comes from the table
// itself, so there is none while the chart of accounts is empty.
QString SqlListaPlano(const char* tipo)
{
  // The column ordem is 0 for the blank row and 1 for the accounts, which keeps the blank first
  // whatever the descriptions are. The direction is pasted into the statement as text, so it must
  // stay a fixed literal such as E or S.
  return QStringLiteral("select codplanoconta, descicao from (select 0 as codplanoconta, cast('' as varchar) as "
                        "descicao, 0 as ordem where exists (select 1 from planoconta) union all select codplanoconta, "
                        "descicao, 1 from planoconta where tipo = '%1') l order by ordem, descicao, codplanoconta")
      .arg(QLatin1String(tipo));
}

// Owns the single module; CriarDM lends the raw pointer, which callers must not delete.
std::unique_ptr<TDMPlano_de_Contas> DMPlano_de_Contas;

// A failure of the chart of accounts, logged under its function and told.
void FalhaPlano(const char* funcao, const std::exception& e)
{
  TFuncoesUteis::RegistraLog(QStringLiteral("Plano de Contas"), QStringLiteral("planoconta"), QLatin1String(funcao),
                             bv::ExceptionMessage(e));
  TFuncoesUteis::ExibeMensagem(TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro ao acessar o Banco de Dados")),
                               TAPressioneESC);
}

} // namespace

TDMPlano_de_Contas::TDMPlano_de_Contas()
{
  QListaLoockupPlano_de_Contas_Entrada.SetSQL(SqlListaPlano("E"));
  QListaLoockupPlano_de_Contas_Saida.SetSQL(SqlListaPlano("S"));
  for (db::Query* q : {&QListaLoockupPlano_de_Contas_Entrada, &QListaLoockupPlano_de_Contas_Saida})
    q->SetAutoPrepare(true);
}

TDMPlano_de_Contas* bv::pdv::CriarDM()
{
  try {
    // A constructor that throws leaves the pointer null, so the next call tries again.
    if (!DMPlano_de_Contas) DMPlano_de_Contas = std::make_unique<TDMPlano_de_Contas>();
  } catch (const std::exception& e) {
    FalhaPlano("CriarDM", e);
  }
  return DMPlano_de_Contas.get();
}

std::vector<TItemEscolha> bv::pdv::ListaPlanoContas(const QString& Tipo)
{
  TDMPlano_de_Contas* dm = CriarDM();
  // CriarDM has already logged and told this failure, so the list is just empty.
  if (!dm) return {};
  // Any Tipo other than "E" reads the outgoing list.
  db::Query& q = Tipo == QStringLiteral("E") ? dm->QListaLoockupPlano_de_Contas_Entrada
                                             : dm->QListaLoockupPlano_de_Contas_Saida;
  // Read again at each request, on the station's connection.
  q.Close();
  // Set at each request and while the query is closed, because the module outlives a single
  // request.
  q.SetConnection(&Estacao().Conexao());
  q.Open();
  std::vector<TItemEscolha> r;
  for (const TLinhaPlano& l : bv::LeLinhas<TLinhaPlano>(q))
    r.push_back({l.Codplanoconta, l.Descicao});
  return r;
}

namespace {

// The list of one direction; a failure is logged and told, and the window opens without accounts.
std::vector<TItemEscolha> ListaDoPlano(const QString& Tipo)
{
  try {
    return ListaPlanoContas(Tipo);
  } catch (const std::exception& e) {
    FalhaPlano("Lista", e);
    return {};
  }
}

} // namespace

std::vector<TItemEscolha> bv::pdv::ListaEntrada()
{
  return ListaDoPlano(QStringLiteral("E"));
}

std::vector<TItemEscolha> bv::pdv::ListaSaida()
{
  return ListaDoPlano(QStringLiteral("S"));
}

std::vector<TItemEscolha> bv::pdv::ListaClientes()
{
  // The data module's list; a run without the module reads the same statement on a query of its own.
  db::Query proprio;
  // The local query ends with this function, so the rows are copied into items before the return.
  db::Query& q = DMOperador ? DMOperador->QListaCliente : proprio;
  // The shared query gets its statement only once, the local one at each call. As an example of
  // disponivel, a limit of 500 with 120 unpaid leaves 380, and an unpaid total of -30 counts as 0
  // and leaves 500.
  if (q.SQL().IsEmpty()) {
    // disponivel: the limit less the receivables still unpaid (none when their total is not above 0).
    q.SetSQL(QStringLiteral("select 0 as codcliente, cast('' as varchar(65)) as razaosocialnome, cast('' as "
                            "varchar(18)) as cnpjcpf, cast('' as varchar(14)) as telefone, cast(0 as numeric(15,4)) "
                            "as limite, cast(0 as numeric(15,4)) as disponivel union all select c.codcliente, "
                            "c.razaosocialnome, c.cnpjcpf, c.telefone, c.limite, coalesce(c.limite, 0) - "
                            "greatest(%1, 0) from cliente c order by codcliente")
                 .arg(TController_ContasaReceber::SqlEmAberto(QStringLiteral("c.codcliente"))));
    // The statement orders by code; this index puts the rows in name order, the blank name in
    // front.
    q.SetIndexFieldNames(QStringLiteral("razaosocialnome"));
  }
  q.Close();
  q.SetConnection(&Estacao().Conexao());
  q.Open();
  std::vector<TItemEscolha> r;
  for (const TLinhaCliente& l : bv::LeLinhas<TLinhaCliente>(q))
    r.push_back({l.Codcliente, l.Razaosocialnome});
  return r;
}

void bv::pdv::SolicitaDadosSuprimento(Currency& Valor, QString& Motivo, int32_t& Conta, int32_t& Cliente)
{
  TSuprimentoSangriaRegras r;
  r.Titulo = QStringLiteral("Suprimento");
  r.RotuloValor = QStringLiteral("Valor do Suprimento");
  r.RotuloMotivo = QStringLiteral("Motivo do Suprimento");
  r.Contas = ListaEntrada();
  r.Clientes = ListaClientes();
  r.Conta = Conta;
  r.Cliente = Cliente;
  // The fields are copied out in either case, so the caller must go by Valor and not by the other
  // three to know whether there is a supply.
  if (!ui::GetPresenter()->MostrarJanela(r)) r.Valor = Currency();
  Valor = r.Valor;
  Motivo = r.Motivo;
  Conta = r.Conta;
  Cliente = r.Cliente;
}

void bv::pdv::SolicitaDadosSangria(Currency& Valor, QString& Motivo, int32_t& Conta, bool fechamento, int32_t& Cliente)
{
  // The arguments stay as passed, Valor included.
  if (fechamento) return;
  const bool oculta = Estacao().Configuracao("pdv_naoxibir_saldo_caixa_sangria");
  // With the balance hidden, neither the refusal nor the window's starting value tells the
  // operator what it is: this test is skipped and the window opens at zero.
  if (Valor <= Currency() && !oculta) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não há Saldo Suficiente Para Realizar Sangria"), TAPressioneESC);
    return;
  }
  TSuprimentoSangriaRegras r;
  r.Titulo = QStringLiteral("Sangria");
  r.RotuloValor = QStringLiteral("Valor da Sangria");
  r.RotuloMotivo = QStringLiteral("Motivo da Sangria");
  r.Valor = oculta ? Currency() : Valor;
  r.Contas = ListaSaida();
  r.Conta = Conta;
  // One setting turns both lists on. While it is off, Confirmar leaves the preset account alone,
  // and Cliente comes back as 0 because the caller's value is not loaded into the request.
  r.ContaHabilitada = r.ClienteHabilitado =
      Estacao().Configuracao("criarcontasareceberaoinformarclientesangria");
  if (r.ClienteHabilitado)
    r.Clientes = ListaClientes();
  else if (DMOperador)
    DMOperador->QListaCliente.Close(); // no customer to choose: the list holds no data
  if (!ui::GetPresenter()->MostrarJanela(r)) r.Valor = Currency();
  Valor = r.Valor;
  Motivo = r.Motivo;
  // A preset account does not pass through Confirmar's range test while its list is disabled, so
  // negative codes are turned into 0 here as well.
  Conta = r.Conta > 0 ? r.Conta : 0;
  Cliente = r.Cliente > 0 ? r.Cliente : 0;
}

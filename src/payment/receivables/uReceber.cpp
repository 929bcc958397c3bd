/*
 * Settles and reopens a customer's instalments and opens the windows that drive both.
 * CarregaContasCliente fills the list, marking rows recalculates charges and totals, and
 * QuitaContas then asks for a remainder's due date, charges the card, writes everything in one
 * transaction, confirms the card and prints. That order matters: a failed write reverses the card,
 * while a failure after the commit is only reported. Rows, cash-book entries, remainder and card
 * link share the caller's connection, so they stand or fall together. Reopening works on its own
 * list of settled rows and retries in rounds, because one settlement may depend on another.
 */
#include "payment/receivables/uReceber.h"

#include "entities/till/Controller.ContasaReceber.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "frame/bvAviso.h"
#include "frame/uFuncoesUteis.h"
#include "payment/receivables/bvGanchosReceber.h"
#include "payment/receivables/uDMReceber.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/reports/uFuncoesPDVRelatorio.h"
#include "till/uOperador.h"

#include <QSet>

#include <cmath>
#include <optional>

using bv::Aviso;
using bv::pdv::Estacao;

const bv::EntityMeta& TItensParcela::Item::Meta()
{
  // The static is set on the first call and reused, so the description is built only once.
  static const bv::EntityMeta& m = bv::entity<Item>("uReceber.TItensParcela::Item")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Total))
                                   .build();
  return m;
}

// Marcado is left out on purpose: it is the window's own tick and not a column of the query.
const bv::EntityMeta& TParcelaQuitada::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TParcelaQuitada>("uReceber.TParcelaQuitada")
                                   .prop(BV_MEMBRO(Codcontasarecebeer))
                                   .prop(BV_MEMBRO(Documento))
                                   .prop(BV_MEMBRO(Dataemissao))
                                   .prop(BV_MEMBRO(Datavencimento))
                                   .prop(BV_MEMBRO(Dataquitacao))
                                   .prop(BV_MEMBRO(Valor))
                                   .build();
  return m;
}

namespace {

// The customer a settlement or reopening heads.
struct TLinhaClienteReceber final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Razaosocialnome, Cnpjcpf;
};
const bv::EntityMeta& TLinhaClienteReceber::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaClienteReceber>("uReceber.TLinhaClienteReceber")
                                   .prop(BV_MEMBRO(Razaosocialnome))
                                   .prop(BV_MEMBRO(Cnpjcpf))
                                   .build();
  return m;
}

// The shop's settings of interest and fines (TConfigFinanc).
struct TLinhaConfigFinanc final : bv::TbvEntidade {
  BV_ENTIDADE
  double Jurosdia = 0, Jurostotal = 0, Valormulta = 0, Porcmulta = 0;
  bool Jurossimples = false;
};
const bv::EntityMeta& TLinhaConfigFinanc::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaConfigFinanc>("uReceber.TLinhaConfigFinanc")
                                   .prop(BV_MEMBRO(Jurosdia))
                                   .prop(BV_MEMBRO(Jurostotal))
                                   .prop(BV_MEMBRO(Valormulta))
                                   .prop(BV_MEMBRO(Porcmulta))
                                   .prop(BV_MEMBRO(Jurossimples))
                                   .build();
  return m;
}

// The sale's number or the order's code, and its date, over the instalment's items.
struct TLinhaTituloParcela final : bv::TbvEntidade {
  // A null Numero stays distinct from zero, and the title then shows no number.
  BV_ENTIDADE
  bv::Nullable<int32_t> Numero;
  TDate Data;
};
const bv::EntityMeta& TLinhaTituloParcela::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaTituloParcela>("uReceber.TLinhaTituloParcela")
                                   .prop(BV_MEMBRO(Numero))
                                   .prop(BV_MEMBRO(Data))
                                   .build();
  return m;
}

// Compared exactly with a form's Tipotratamento, so accent and case must match the stored text.
const QString kAPrazo = QStringLiteral("À Prazo");

// What the operator reads of a database failure; its cause goes to the error log.
const QString kErroBanco = QStringLiteral("Erro no banco de dados");

// Another till settled (or reopened) the instalment since the list was read: nothing of this settlement
// is kept.
class EParcelaAlterada : public bv::Exception {
public:
  using Exception::Exception;
};

// One entry "E" of the cash book for a settled instalment (the text cut to 100 characters).
void LancaLivroCaixa(bv::db::Connection* conn, int32_t codplanoconta, Currency valor, const QString& descricao,
                     int32_t codcontasareceber, TDate data)
{
  // The entry and the running balance it builds on are one step for every writer of the book.
  conn->ExecSQL(QStringLiteral("lock table livrocaixa in share row exclusive mode"));
  // The lock taken above lasts until the transaction ends, so this must run inside one; without it
  // two tills could read the same balance and both add to it.
  TLivroCaixa l;
  l.Codplanoconta = codplanoconta;
  l.Tipo = QStringLiteral("E");
  l.Datalancamento = data;
  l.Valor = valor.ToDouble();
  l.Descricao = descricao.left(100);
  l.CodContasaReceber = codcontasareceber;
  // The new balance is the last one plus this amount, summed as Currency to avoid binary rounding:
  // 500.00 and a receipt of 120.00 give 620.00.
  l.Saldoacumulado = (Currency(TController_LivroCaixa::GetSaldoAcumulado(conn)) + valor).ToDouble();
  TController_LivroCaixa::GetDao(conn)->InsertOrUpdate(l, 0);
}

// One instalment settled with what it received and what remained of it, and the money received posted
// to the cash book. Only an instalment still open is settled. Every instalment a settlement closes carries
// the settlement's own number (grupo), so that a settlement that left a remainder is undone whole and a
// later settlement of that remainder is found.
void QuitaParcela(bv::db::Connection* conn, const TParcelaReceber& p, TDate data, Currency valorpago,
                  int32_t codformapagamento, Currency valorresto, int32_t grupo)
{
  // The shared query keeps its parameters between calls, so each one is set again for every
  // instalment.
  bv::db::Query& q = ConsultaReceber(&TDMReceber::QQuitarContas, conn);
  q.ParamByName(u"data").SetAsDate(data);
  q.ParamByName(u"hora").SetAsString(bv::TimeToStr(bv::Time()));
  q.ParamByName(u"valorpago").SetAsCurrency(valorpago);
  q.ParamByName(u"forma").SetAsInteger(codformapagamento);
  const int movimento = Estacao().Caixa().Codmovimentoacumulado;
  if (movimento > 0)
    q.ParamByName(u"movimento").SetAsInteger(movimento);
  else {
    // The type is given before the value is cleared, so that the null is sent as an integer. A
    // till without an accumulated movement stores null rather than zero.
    q.ParamByName(u"movimento").SetDataType(bv::db::ftInteger);
    q.ParamByName(u"movimento").Clear();
  }
  q.ParamByName(u"valorresto").SetAsCurrency(valorresto);
  q.ParamByName(u"valorjuros").SetAsCurrency(p.Valorjuros);
  q.ParamByName(u"valorjurostotal").SetAsCurrency(p.Valorjurostotal);
  q.ParamByName(u"valormulta").SetAsCurrency(p.Valormulta);
  q.ParamByName(u"valordesconto").SetAsCurrency(p.Valordesconto);
  q.ParamByName(u"valordescontoporcentagem").SetAsCurrency(p.Valordescontoporcentagem);
  q.ParamByName(u"porcentagemjuros").SetAsFloat(p.Porcentagemjuros);
  q.ParamByName(u"porcentagemjurostotal").SetAsFloat(p.Porcentagemjurostotal);
  q.ParamByName(u"porcentagemdesconto").SetAsFloat(p.Porcentagemdesconto);
  q.ParamByName(u"valortotal").SetAsCurrency(p.Valortotal);
  q.ParamByName(u"grupo").SetAsInteger(grupo);
  q.ParamByName(u"cod").SetAsInteger(p.Codcontasarecebeer);
  // One changed row means the instalment was still open. Any other count throws, which rolls back
  // the caller's whole transaction, including instalments already settled in it.
  if (q.ExecSQL() != 1)
    throw EParcelaAlterada(QStringLiteral("A Parcela ") + p.Documento +
                           QStringLiteral(" Já Foi Quitada ou Alterada em Outro Caixa! Nenhuma Parcela Foi Quitada."));
  // A row that received nothing is still closed above with its whole value as remainder, but no
  // money came in, so the cash book gets no entry.
  if (valorpago <= Currency(0)) return;
  // A negative account code is stored as zero.
  LancaLivroCaixa(conn, std::max(0, TController_FormaPagamento::GetCodPlanoContaSaidaRetaguarda(codformapagamento, conn)),
                  valorpago, QStringLiteral("Conta a Receber (PDV) de N° ") + p.Documento, p.Codcontasarecebeer, data);
}

} // namespace

// ---- Settlement window ----

TQuitaContaReceberRegras::TQuitaContaReceberRegras(bv::db::Connection* Conexao)
    : conn_(bv::ConexaoOuPadrao(Conexao, QStringLiteral("TQuitaContaReceberRegras")))
{
  DataPagamento = bv::Date();
}

void TQuitaContaReceberRegras::CarregaContasCliente(int32_t cod)
{
  Codcliente = cod;
  bv::db::Query& c = ConsultaReceber(&TDMReceber::QCliente, conn_);
  c.ParamByName(u"codcliente").SetAsInteger(cod);
  c.Open();
  // An unknown customer gives blank names instead of an error.
  const auto cliente = c.IsEmpty() ? TLinhaClienteReceber() : bv::LeLinha<TLinhaClienteReceber>(c);
  c.Close();
  RazaoSocial = cliente.Razaosocialnome;
  CnpjCpf = cliente.Cnpjcpf;

  Parcelas.clear();
  bv::db::Query& q = ConsultaReceber(&TDMReceber::QListaParcelas, conn_);
  q.ParamByName(u"codcliente").SetAsInteger(cod);
  q.Open();
  Parcelas = bv::LeLinhas<TParcelaReceber>(q);
  q.Close();
  // Until charges are worked out, the total due is the plain value.
  for (TParcelaReceber& p : Parcelas)
    p.Valortotal = p.Valor;
  // Zero is set even for an empty list; ItensParcela checks the range before it uses the row.
  Atual = 0;

  Formas.clear();
  for (const TFormaPagamentoPDV& f : TFuncoesPagamentoPDV::FormasPagamentoPDV(Estacao().Caixa().Codformapagamento, conn_))
    Formas.push_back({f.Codformapagamento, f.Descricao, f.Tipotratamento});
  // No form is chosen until the operator chooses one.
  Codformapagamento = 0;

  // Reset first, so that a failed read leaves Aberta false and no settings of an earlier customer
  // remain. An empty settings table is no failure: Aberta becomes true with the default rates.
  Config = {};
  try {
    bv::db::Query& s = ConsultaReceber(&TDMReceber::QConfigFinanc, conn_);
    s.Open();
    if (!s.IsEmpty()) {
      const auto l = bv::LeLinha<TLinhaConfigFinanc>(s);
      Config.JurosDia = l.Jurosdia;
      Config.JurosTotal = l.Jurostotal;
      Config.ValorMulta = l.Valormulta;
      Config.PorcMulta = l.Porcmulta;
      Config.JurosSimples = l.Jurossimples;
    }
    s.Close();
    Config.Aberta = true;
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("TQuitaContaReceberRegras.QConfigFinanc"), e, kErroBanco,
                              QStringLiteral("Erro ao carregar config. de juros/multa: "));
  }
  ExibeReabrir = Estacao().Configuracao("pdvreabrirparcelas");
  TotalPagar = ValorRecebido = TotalJuros = TotalMulta = TotalDesconto = Currency(0);
}

// Marks one row and makes it current, which also decides whose items the panel shows. A row
// outside the list is ignored; the test comes before the cast to size_t, which would turn -1 into
// a huge index.
void TQuitaContaReceberRegras::Marca(int Linha, bool Marcado)
{
  if (Linha < 0 || Linha >= int(Parcelas.size())) return;
  Parcelas[size_t(Linha)].Marcado = Marcado;
  Atual = Linha;
  AtualizaTotais();
}

// Marks or clears the whole list at once and leaves the current row where it was.
void TQuitaContaReceberRegras::MarcaParcelas(bool Marcado)
{
  for (TParcelaReceber& p : Parcelas) p.Marcado = Marcado;
  AtualizaTotais();
}

namespace {

// Adds up whatever amount the given function takes from each marked row. The four totals below
// share it, so they cannot differ on which rows count.
template <class F> Currency SomaMarcadas(const std::vector<TParcelaReceber>& Lista, F valor)
{
  Currency soma;
  for (const TParcelaReceber& p : Lista)
    if (p.Marcado) soma += valor(p);
  return soma;
}

} // namespace

Currency TotalSelecionado(const std::vector<TParcelaReceber>& Lista)
{
  return SomaMarcadas(Lista, [](const TParcelaReceber& p) { return p.Valortotal; });
}

Currency TotalJuros(const std::vector<TParcelaReceber>& Lista)
{
  // Both interest amounts count: a marked row with 2.00 and 3.00 adds 5.00, an unmarked one
  // nothing.
  return SomaMarcadas(Lista, [](const TParcelaReceber& p) { return p.Valorjuros + p.Valorjurostotal; });
}

Currency TotalMulta(const std::vector<TParcelaReceber>& Lista)
{
  return SomaMarcadas(Lista, [](const TParcelaReceber& p) { return p.Valormulta; });
}

Currency TotalDesconto(const std::vector<TParcelaReceber>& Lista)
{
  // The fixed discount and the one worked out from a percentage are added together.
  return SomaMarcadas(Lista, [](const TParcelaReceber& p) { return p.Valordesconto + p.Valordescontoporcentagem; });
}

void TQuitaContaReceberRegras::AtualizaTotais()
{
  // Must come before the sums, which only read the amounts stored in the rows.
  TEncargosReceber::RecalculaEncargos(Parcelas, Config, DataPagamento);
  // The leading :: is needed: inside the class the plain name means the field, not the function.
  TotalJuros = ::TotalJuros(Parcelas);
  TotalMulta = ::TotalMulta(Parcelas);
  TotalDesconto = ::TotalDesconto(Parcelas);
  TotalPagar = ::TotalSelecionado(Parcelas);
  // A partial amount typed earlier is lost on each recalculation: with 150.00 marked and 100.00
  // typed, marking another 50.00 puts 200.00 here.
  ValorRecebido = TotalPagar;
}

// Finds what the current instalment was billed for, without changing the list. A sale takes
// precedence over an order; with neither, or with no current row, the default result tells the
// panel there is nothing linked.
TItensParcela TQuitaContaReceberRegras::ItensParcela() const
{
  TItensParcela r;
  if (Atual < 0 || Atual >= int(Parcelas.size())) return r;
  const TParcelaReceber& p = Parcelas[size_t(Atual)];
  bv::db::Query* itens = nullptr;
  if (p.Codvenda > 0) {
    itens = &ConsultaReceber(&TDMReceber::QItensVenda, conn_);
    itens->ParamByName(u"codvenda").SetAsInteger(p.Codvenda);
    r.Exibe = TItensParcela::Venda;
  } else if (p.Codpedidovenda > 0) {
    itens = &ConsultaReceber(&TDMReceber::QItensPedido, conn_);
    itens->ParamByName(u"codpedido").SetAsInteger(p.Codpedidovenda);
    r.Exibe = TItensParcela::Pedido;
  } else {
    return r;
  }
  bv::db::Query& q = *itens;
  q.Open();
  // Number and date come from the first item row. When the query finds nothing, Exibe still names
  // the sale or order, but title and items stay empty.
  if (!q.IsEmpty()) {
    const auto t = bv::LeLinha<TLinhaTituloParcela>(q);
    const QString numero = t.Numero.HasValue() ? QString::number(t.Numero.Value()) : QString();
    r.Titulo = (r.Exibe == TItensParcela::Venda ? QStringLiteral("Venda: ") : QStringLiteral("Pedido: ")) + numero +
               QStringLiteral(" - Data: ") + bv::DateToStr(t.Data);
  }
  r.Itens = bv::LeLinhas<TItensParcela::Item>(q);
  q.Close();
  return r;
}

// Used when nothing remains: each marked row receives exactly its own total and a remainder of
// zero.
void TQuitaContaReceberRegras::QuitaParcelasMarcadas(int32_t Grupo)
{
  for (const TParcelaReceber& p : Parcelas)
    if (p.Marcado) QuitaParcela(conn_, p, DataPagamento, p.Valortotal, Codformapagamento, Currency(0), Grupo);
}

// Spreads the money over the marked rows in list order and closes all of them, then creates one
// new instalment for what is missing. With rows of 100.00, 50.00 and 30.00 and 120.00 received,
// they get 100.00, 20.00 and 0.00, leaving 0.00, 30.00 and 30.00; the new instalment is for 60.00.
void TQuitaContaReceberRegras::QuitaComResto(Currency Recebido, Currency Resto, TDate VencimentoResto,
                                             TDate EmissaoResto, QString& DocumentoResto, int32_t Grupo)
{
  const TParcelaReceber* primeira = nullptr;
  Currency c = Recebido;
  for (const TParcelaReceber& p : Parcelas) {
    if (!p.Marcado) continue;
    if (!primeira) primeira = &p;
    // Each total is rounded to cents before it is compared, so no fraction of a cent decides
    // whether a row counts as paid in full.
    const Currency b = bv::RoundABNT(p.Valortotal, 2);
    Currency pago, resto;
    // The second test matters for a row of zero once the money is used up: it falls to the last
    // branch with nothing paid and nothing remaining.
    if (c >= b && c > Currency(0)) {
      pago = b;
      c = bv::RoundABNT(c - b, 2);
    } else if (c > Currency(0)) {
      pago = c;
      resto = bv::RoundABNT(b - c, 2);
      c = Currency(0);
    } else {
      resto = b;
    }
    QuitaParcela(conn_, p, DataPagamento, pago, Codformapagamento, resto, Grupo);
  }
  if (!primeira) return;
  QString documento = primeira->Documento;
  // The prefix is added only once: "123" becomes "R 123", and when that remainder is itself partly
  // paid its successor is again "R 123".
  if (!documento.startsWith(QStringLiteral("R "))) documento = QStringLiteral("R ") + documento;
  DocumentoResto = documento;
  // What the remainder takes of the first marked instalment (the settlement above leaves these columns).
  bv::db::Query o(conn_);
  o.SetSQL(QStringLiteral("select codplanoconta, codcliente, observacao, portador, nossonumero, codvendedor, "
                          "codvenda, codformapagamento, codcarne from contasareceber where codcontasarecebeer = :cod"));
  o.ParamByName(u"cod").SetAsInteger(primeira->Codcontasarecebeer);
  o.Open();
  // Throwing here undoes the settlements already made in this transaction, so no shortfall is
  // closed without its new instalment.
  if (o.IsEmpty()) throw bv::Exception(QStringLiteral("Parcela resto não gravada"));
  bv::db::Query& t = ConsultaReceber(&TDMReceber::TabContaReceber, conn_);
  t.Open();
  t.Append();
  // These are copied as they are, whatever their type.
  for (const char16_t* c : {u"codplanoconta", u"codcliente", u"observacao", u"portador", u"nossonumero"})
    t.FieldByName(c).SetValue(o.FieldByName(c).AsValue());
  // Codes are copied only above zero; a null or zero code leaves the new row's column unset
  // instead of storing a zero reference.
  for (const char16_t* c : {u"codvendedor", u"codvenda", u"codformapagamento", u"codcarne"})
    if (o.FieldByName(c).AsInteger() > 0) t.FieldByName(c).SetAsInteger(o.FieldByName(c).AsInteger());
  o.Close();
  // Only the stored text is cut; DocumentoResto returns the full one for the promissory note.
  t.FieldByName(u"documento").SetAsString(documento.left(250));
  t.FieldByName(u"dataemissao").SetAsDateTime(EmissaoResto);
  t.FieldByName(u"datavencimento").SetAsDateTime(VencimentoResto);
  for (const char16_t* c : {u"valor", u"valorresto", u"valortotal"}) t.FieldByName(c).SetAsCurrency(Resto);
  t.FieldByName(u"situacao").SetAsString(QStringLiteral("0"));
  t.FieldByName(u"parcela").SetAsString(QStringLiteral("1/1"));
  // All three links name the first marked instalment, even when the shortfall arose in a later
  // one.
  t.FieldByName(u"geradopor").SetAsInteger(primeira->Codcontasarecebeer);
  t.FieldByName(u"resto").SetAsInteger(primeira->Codcontasarecebeer);
  t.FieldByName(u"vinculo").SetAsString(QString::number(primeira->Codcontasarecebeer));
  for (const char16_t* c : {u"exportado", u"marcadorguia", u"fiscal", u"boleto"}) t.FieldByName(c).SetAsBoolean(false);
  t.Post();
  t.ApplyUpdatesOrDiscard(); // nothing of it stays pending for the next settlement
  t.Close();
}

// Relies on the same marks as the settlement itself, so they must not change between the two. One
// query object serves all rows, with both parameters set each time.
void TQuitaContaReceberRegras::VinculaRespostaTEF(int codresposta)
{
  bv::db::Query q(conn_);
  q.SetSQL(QStringLiteral("update contasareceber set codrespostatef = :r where codcontasarecebeer = :c"));
  for (const TParcelaReceber& p : Parcelas) {
    if (!p.Marcado) continue;
    q.ParamByName(u"r").SetAsInteger(codresposta);
    q.ParamByName(u"c").SetAsInteger(p.Codcontasarecebeer);
    q.ExecSQL();
  }
}

// Called while a failed settlement is being handled, so it lets no error of the card client escape
// and always comes back with a text. The failure is logged before the reversal is tried, so a
// trace exists even if the till stops in between.
QString TQuitaContaReceberRegras::DesfazCartao(int codresposta, const QString& motivo)
{
  TFuncoesUteis::RegistraErro(QStringLiteral("QuitaContas"),
                              QStringLiteral("cobrança aprovada sem quitação: cliente %1, valor %2, codrespostatef %3: %4")
                                  .arg(Codcliente)
                                  .arg(ValorRecebido.ToString())
                                  .arg(codresposta)
                                  .arg(motivo));
  bool desfeita = false;
  try {
    const std::shared_ptr<ibvTefApi> tef = Estacao().Tef();
    const auto r = tef ? tef->Cancelamento(codresposta) : nullptr;
    // No client, no answer and an unsuccessful answer all count as not reversed, and the operator
    // is warned.
    desfeita = r && r->Sucesso;
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("QuitaContas"), bv::ExceptionMessage(e));
  }
  // Each text starts with a line break because it is appended to another message; a caller showing
  // it alone trims it.
  return desfeita ? QStringLiteral("\r\nA cobrança no cartão foi desfeita.")
                  : QStringLiteral("\r\nATENÇÃO: a cobrança no cartão foi aprovada e não foi desfeita!");
}

bool TQuitaContaReceberRegras::QuitaContas()
{
  // With nothing to pay the window may simply shut, so no form of payment is asked for.
  if (TotalPagar == Currency(0)) return true;
  const auto forma = std::find_if(Formas.begin(), Formas.end(),
                                  [&](const TFormaReceber& f) { return f.Codformapagamento == Codformapagamento; });
  // Zero means that nothing was chosen. The end test also refuses a code that is not in the till's
  // list and protects the use of forma below.
  if (Codformapagamento <= 0 || forma == Formas.end()) {
    Aviso(QStringLiteral("Forma de pagamento Inválida!"));
    return false;
  }
  if (forma->Tipotratamento == kAPrazo) {
    Aviso(QStringLiteral("Não é Possível Quitar Com Forma de Pagamento À Prazo!"));
    return false;
  }
  if (ValorRecebido > TotalPagar) {
    Aviso(QStringLiteral("Valor Recebido Superior ao Total!"));
    return false;
  }
  if (ValorRecebido < Currency(0)) {
    Aviso(QStringLiteral("Valor Recebido Inválido!"));
    return false;
  }

  // The remaining instalment's due date is asked before anything is charged or written.
  const Currency resto = bv::RoundABNT(TotalPagar - ValorRecebido, 2);
  TDate vencimentoResto, emissaoResto;
  const TParcelaReceber* primeira = nullptr;
  // The first marked row supplies the original emission date, and QuitaComResto bases the
  // remainder on the same row.
  for (const TParcelaReceber& p : Parcelas)
    if (p.Marcado) {
      primeira = &p;
      break;
    }
  if (!primeira) return true;
  if (resto > Currency(0)) {
    emissaoResto =
        Estacao().Configuracao("restocomdataemissaooriginal") ? primeira->Dataemissao : DataPagamento;
    TParcelaRestoRegras r;
    r.TotalSelecionado = TotalPagar;
    r.TotalPagamento = ValorRecebido;
    r.Restante = resto;
    // The due date is checked against the first instalment's emission date or the payment date, as set,
    // and never against a day before the emission date the remaining instalment is stored with.
    const TDate conferida =
        Estacao().Configuracao("restocomdatavencimentooriginal") ? primeira->Dataemissao : DataPagamento;
    // Takes the later of the two days. If the check is set to the original emission of 10 March
    // but the remainder is issued on 5 April, the due date is checked against 5 April.
    r.DataEmissao = std::floor(conferida.Val) < std::floor(emissaoResto.Val) ? emissaoResto : conferida;
    r.DataVencimento = bv::DateToStr(bv::Date());
    r.PermiteRetroativo = Estacao().Configuracao("permitirvencimentoretroativoparcelaresto");
    // A cancelled window ends the attempt while nothing has been charged or stored.
    if (!bv::ui::GetPresenter()->MostrarJanela(r)) return false;
    TDateTime d;
    if (!bv::TryStrToDate(r.DataVencimento, d)) return false;
    vencimentoResto = TDate(std::floor(d.Val));
  }

  // The card is charged before the settlement's transaction (its dialogue holds no lock) and confirmed
  // only once the settlement is stored with it; a settlement that fails reverses it.
  int codresposta = 0;
  if (Estacao().Configuracao("pdv_permitetefcontasreceber")) {
    const auto f = TController_FormaPagamento::Get(Codformapagamento, conn_);
    if (f->Tef) {
      const TCobrancaCartao c = TFuncoesPagamentoPDV::CobraCartao(*f, ValorRecebido.ToDouble(), QString());
      // Without an answer code there is no charge to link or reverse, so the settlement stops with
      // no further message.
      if (c.CodRespostaTef < 1) return false;
      if (!c.Sucesso) {
        if (!c.TextoOperador.trimmed().isEmpty()) Aviso(c.TextoOperador.trimmed());
        return false;
      }
      // From here on, a value above zero means that a charge is outstanding: it must be linked and
      // confirmed, or reversed.
      codresposta = c.CodRespostaTef;
    }
  }

  QString documentoResto;
  try {
    bv::EmTransacao(conn_, [&] {
      TController_ContasaReceber::TravaCliente(Codcliente, conn_);
      // The settlement's number: drawn from the instalments' keys, so no other settlement nor instalment
      // of any time has it.
      bv::db::Query n(conn_);
      // In PostgreSQL a sequence does not go back on rollback, so a failed settlement leaves a gap
      // in the numbers but never causes a repeat.
      n.SetSQL(QStringLiteral("select nextval('contasareceber_codcontasarecebeer_seq')::integer as grupo"));
      n.Open();
      const int32_t grupo = n.Fields(0).AsInteger();
      if (resto > Currency(0))
        QuitaComResto(ValorRecebido, resto, vencimentoResto, emissaoResto, documentoResto, grupo);
      else
        QuitaParcelasMarcadas(grupo);
      // Done before the commit, so a card settlement is never stored without its link to the
      // answer.
      if (codresposta > 0) VinculaRespostaTEF(codresposta);
    });
  } catch (const std::exception& e) {
    const QString motivo = bv::ExceptionMessage(e);
    const QString cartao = codresposta > 0 ? DesfazCartao(codresposta, motivo) : QString();
    // When another till was faster, the list on screen is out of date and is read again. After
    // other failures the rows and marks stay, so the operator can try again.
    if (dynamic_cast<const EParcelaAlterada*>(&e)) {
      Aviso(motivo + cartao);
      CarregaContasCliente(Codcliente);
    } else {
      TFuncoesUteis::ExibeFalha(QStringLiteral("QuitaContas"), e, kErroBanco,
                                QStringLiteral("Impossível Quitar Contas!\r\n"));
      if (!cartao.isEmpty()) Aviso(cartao.trimmed());
    }
    return false;
  }

  if (codresposta > 0) {
    // The slip prints once, before the confirmation: should the till stop before it printed, the start
    // that confirms the pending card prints it.
    try {
      bv::relatorios::ImprimeComprovanteTEFUmaVez(codresposta, conn_);
    } catch (const std::exception& e) {
      TFuncoesUteis::ExibeFalha(QStringLiteral("QuitaContas.ComprovanteTEF"), e, kErroBanco,
                                QStringLiteral("Aviso ao imprimir comprovante do TEF: "));
    }
    // Not confirmed now, it stays pending and is confirmed at the next start: its settlement is stored.
    const std::shared_ptr<ibvTefApi> tef = Estacao().Tef();
    if (!tef || !tef->ConfirmaTransacao(codresposta))
      TFuncoesUteis::RegistraErro(QStringLiteral("QuitaContas"),
                                  QStringLiteral("transação TEF %1 não confirmada após a quitação").arg(codresposta));
  }

  // The settlement is already committed, so a printing failure from here on is shown but the
  // result stays true; returning false would suggest that nothing was settled.
  if (resto > Currency(0)) {
    try {
      TImpressaoReceber::ImprimirPromissoria(Codcliente, documentoResto, emissaoResto, vencimentoResto, resto, conn_);
    } catch (const std::exception& e) {
      TFuncoesUteis::ExibeFalha(QStringLiteral("QuitaContas.ImprimirPromissoria"), e, kErroBanco,
                                QStringLiteral("Aviso ao imprimir promissória de resto: "));
    }
  }
  try {
    TImpressaoReceber::ImprimeComprovanteRecebimento(Codcliente, Parcelas, conn_);
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("QuitaContas.ImprimeComprovanteRecebimento"), e, kErroBanco,
                              QStringLiteral("Aviso ao imprimir recibo: "));
  }
  Aviso(QStringLiteral("Contas Quitadas com Sucesso!"));
  return true;
}

// The totals are worked out again even when access is refused, which also puts the received value
// back to the full total.
void TQuitaContaReceberRegras::ReabrirParcelas()
{
  if (Estacao().Configuracao("pdvreabrirparcelas") &&
      TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Reabertura de Parcelas"), QStringLiteral("TFQuitaContaReceber"))) {
    ChamaReabrirParcelas();
    CarregaContasCliente(Codcliente);
  }
  AtualizaTotais();
}

void TQuitaContaReceberRegras::ChamaReabrirParcelas()
{
  // Shares this window's connection and customer. The list is filtered before the window is shown,
  // so it opens already filled with today's settlements.
  TReabrirParcelasRegras r(conn_);
  r.Codcliente = Codcliente;
  r.RazaoSocial = RazaoSocial;
  r.CnpjCpf = CnpjCpf;
  r.DataFiltro = bv::DateToStr(bv::Date());
  r.Filtra();
  bv::ui::GetPresenter()->MostrarJanela(r);
}

// Runs its checks in turn, each able to stop the rest: the function's setting, the administrator's
// password if required, an open operator, and a chosen customer. Nothing is loaded until all have
// passed.
void TQuitaContaReceberRegras::AbreContasAReceber()
{
  if (!Estacao().Configuracao("pdvcontasareceber")) {
    Aviso(QStringLiteral("Função Não Habilitada!"));
    return;
  }
  if (Estacao().Configuracao("pdvsenhaadmcontasareceber") &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Contas a Receber"), QStringLiteral("TFQuitaContaReceber")))
    return;
  const bool aberto = bv::pdv::VerificaOperadorAberto();
  if (!aberto) {
    TPDV::ExibeStatusCaixa(2);
    return;
  }
  const int32_t cliente = TFuncoesUteis::SelecionaCliente();
  if (cliente < 1) return;
  // Comes before the rules object is used, since its loading runs the queries of TDMReceber.
  CriaDMReceber();
  TQuitaContaReceberRegras r;
  r.CarregaContasCliente(cliente);
  r.DataPagamento = bv::Date();
  bv::ui::GetPresenter()->MostrarJanela(r);
}

// ---- Remaining instalment ----

bool TParcelaRestoRegras::Confirmar()
{
  TDateTime d;
  if (!TFuncoesUteis::ValidaData(DataVencimento) || !bv::TryStrToDate(DataVencimento.trimmed(), d)) {
    Aviso(QStringLiteral("Informe uma data de vencimento válida!"));
    return false;
  }
  // With permission for past dates the text must still be a valid date; only the comparison is
  // skipped.
  if (PermiteRetroativo) return true;
  // Whole days are compared, so a due date equal to the emission day is accepted whatever the time
  // part.
  if (std::floor(d.Val) < std::floor(DataEmissao.Val)) {
    Aviso(QStringLiteral("Data de Vencimento Não Pode Ser Menor Que a Data de Emissão!"));
    return false;
  }
  return true;
}

// ---- Reopening ----

TReabrirParcelasRegras::TReabrirParcelasRegras(bv::db::Connection* Conexao)
    : conn_(bv::ConexaoOuPadrao(Conexao, QStringLiteral("TQuitaContaReceberRegras")))
{
}

// Checks the date before touching the list, so a refused filter leaves the rows as they were.
// Accepted text replaces them, and the marks go with them.
bool TReabrirParcelasRegras::Filtra()
{
  TDateTime d;
  if (!TFuncoesUteis::ValidaData(DataFiltro) || !bv::TryStrToDate(DataFiltro.trimmed(), d)) {
    Aviso(QStringLiteral("Selecione uma Data Válida!"));
    DataFiltro.clear();
    return false;
  }
  Parcelas.clear();
  bv::db::Query& q = ConsultaReceber(&TDMReceber::QQuitadas, conn_);
  q.ParamByName(u"codcliente").SetAsInteger(Codcliente);
  q.ParamByName(u"d1").SetAsDate(TDate(std::floor(d.Val)));
  q.Open();
  Parcelas = bv::LeLinhas<TParcelaQuitada>(q);
  q.Close();
  return true;
}

void TReabrirParcelasRegras::MarcaParcelas(bool Marcado)
{
  for (TParcelaQuitada& p : Parcelas) p.Marcado = Marcado;
}

bool TReabrirParcelasRegras::ReabreParcelasMarcadas()
{
  bool ok = true;
  try {
    bv::EmTransacao(conn_, [&] {
      TController_ContasaReceber::TravaCliente(Codcliente, conn_);
      // A settlement whose remainder a later marked one settled waits for that one: each round reopens
      // what it can (each refusal undone by itself), until all are reopened or a round changes nothing.
      std::vector<int32_t> pendentes;
      for (const TParcelaQuitada& p : Parcelas)
        if (p.Marcado) pendentes.push_back(p.Codcontasarecebeer);
      // One call may reopen several instalments, because a settlement is undone as a whole; the
      // keys it returns are collected here.
      QSet<int32_t> reabertas;
      // Say A left a remainder R, later settled, and both are marked. Round one refuses A and
      // reopens R; round two, with only A pending, succeeds.
      while (!pendentes.empty()) {
        std::vector<int32_t> recusadas;
        std::optional<EReaberturaRecusada> recusa;
        for (const int32_t k : pendentes) {
          // Already reopened together with another marked row. Skipping it counts as progress,
          // since it does not join the refused ones.
          if (reabertas.contains(k)) continue;
          try {
            for (const int32_t r : TController_ContasaReceber::ReabrirParcela(k, QStringLiteral("1"), conn_))
              reabertas.insert(r);
          } catch (const EReaberturaRecusada& e) {
            recusadas.push_back(k);
            // Only the round's first refusal is kept, as the reason to show if no progress is
            // made.
            if (!recusa) recusa.emplace(e);
          }
        }
        // Every pending row was refused, so another round would end the same way. The list is not
        // empty here, so a refusal is certain to be held; throwing it rolls back the reopenings of
        // earlier rounds too.
        if (recusadas.size() == pendentes.size()) throw *recusa;
        pendentes = std::move(recusadas);
      }
    });
  } catch (const EReaberturaRecusada& e) {
    Aviso(bv::ExceptionMessage(e));
    ok = false;
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("TReabrirParcelasRegras.ReabreParcelasMarcadas"), e, kErroBanco,
                              QStringLiteral("Impossível Reabrir Parcelas!\r\n"));
    ok = false;
  }
  // Runs after success and failure alike, so the list shows what is stored. An emptied filter is
  // skipped, as it would only bring up the invalid-date message.
  if (!DataFiltro.isEmpty()) Filtra();
  return ok;
}

#include "till/uOperador.h"

#include "entities/company/DTO.Funcionario.h"
#include "entities/sale/bvStatusNFCe.h"
#include "entities/till/Controller.ContasaReceber.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "frame/bvAviso.h"
#include "frame/bvGuarda.h"
#include "frame/bvTentativasSenha.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosOperador.h"
#include "till/uCreditoRelatorio.h"
#include "till/uConferenciaFechamentoRegras.h"
#include "till/uNFCe.h"
#include "till/uPDVInterno.h"
#include "till/uSelecionaOperadorRegras.h"
#include "till/uSupervisorRegras.h"
#include "till/uSuprimentoSangriaRegras.h"

#include <QDate>

#include <optional>

using namespace bv;
using namespace bv::pdv;
namespace G = bv::pdv::ganchos;

void AbreMovimentoAcumulado()
{
  if (!DMOperador) return;
  bv::db::Query& q = DMOperador->TabMovimentoAcumulado;
  q.Close();
  const int32_t turno = Estacao().Caixa().Codmovimentoacumulado;
  q.ParamByName(QStringLiteral("codmovimentoacumulado")).SetAsInteger(turno >= 1 ? turno : 0);
  q.Open();
}

void AbreTabOperadorDeCaixa()
{
  if (!DMOperador) return;
  bv::db::Query& q = DMOperador->TabOperadorDeCaixa;
  q.Close();
  q.SetConnection(&Estacao().Conexao());
  q.Open();
}

const bv::EntityMeta& bv::pdv::TTurno::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TTurno>("uOperador.TTurno")
                                       .prop(BV_MEMBRO(Codmovimentoacumulado))
                                       .prop(BV_MEMBRO(Codcaixa))
                                       .prop(BV_MEMBRO(Codfuncionario))
                                       .prop(BV_MEMBRO(Datainicial))
                                       .prop(BV_MEMBRO(Supervisor))
                                       .build();
  return m;
}

namespace {

// A customer's limit and what is available to him.
struct TLinhaLimiteCliente final : bv::TbvEntidade {
  BV_ENTIDADE
  Currency Limite, Disponivel;
};
const bv::EntityMeta& TLinhaLimiteCliente::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaLimiteCliente>("uOperador.TLinhaLimiteCliente")
                                       .prop(BV_MEMBRO(Limite))
                                       .prop(BV_MEMBRO(Disponivel))
                                       .build();
  return m;
}

// A sale not finished that holds payments taken in the shift.
struct TLinhaVendaAbertaTurno final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codvenda = 0;
  Currency Valor;
};
const bv::EntityMeta& TLinhaVendaAbertaTurno::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaVendaAbertaTurno>("uOperador.TLinhaVendaAbertaTurno")
                                       .prop(BV_MEMBRO(Codvenda))
                                       .prop(BV_MEMBRO(Valor))
                                       .build();
  return m;
}

// A shift's period and the cash it holds.
struct TLinhaSaldoTurno final : bv::TbvEntidade {
  BV_ENTIDADE
  TDateTime Datainicial, Datafinal;
  Currency Totaldisponivel;
};
const bv::EntityMeta& TLinhaSaldoTurno::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaSaldoTurno>("uOperador.TLinhaSaldoTurno")
                                       .prop(BV_MEMBRO(Datainicial))
                                       .prop(BV_MEMBRO(Datafinal))
                                       .prop(BV_MEMBRO(Totaldisponivel))
                                       .build();
  return m;
}

// A cash supply's or withdrawal's voucher.
struct TLinhaComprovanteOperacao final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codoperadordecaixa = 0;
  Currency Valoroperacao;
  QString Tipo, Motivo, Nome, Numerocaixa, Funcionarioliberacao;
  TDateTime Datahoraaberutra;
};
const bv::EntityMeta& TLinhaComprovanteOperacao::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaComprovanteOperacao>("uOperador.TLinhaComprovanteOperacao")
          .prop(BV_MEMBRO(Codoperadordecaixa))
          .prop(BV_MEMBRO(Valoroperacao))
          .prop(BV_MEMBRO(Tipo))
          .prop(BV_MEMBRO(Motivo))
          .prop(BV_MEMBRO(Nome))
          .prop(BV_MEMBRO(Numerocaixa))
          .prop(BV_MEMBRO(Funcionarioliberacao))
          .prop(BV_MEMBRO(Datahoraaberutra))
          .build();
  return m;
}

// The till row as the database holds it now (the sale screen's dataset with it).
void ReabreCaixa()
{
  Estacao().Caixa(true);
}

int32_t CodCaixaAtual()
{
  return Estacao().Caixa().Codcaixa;
}

bool OperadorAberto()
{
  return Estacao().Caixa().OperadorAberto;
}

int32_t CodMovimentoCaixa()
{
  return Estacao().Caixa().Codmovimentoacumulado;
}

QString NomeLogado()
{
  return Estacao().Operador().Nome;
}

// A statement on the station's connection with its parameters bound by the caller.
struct Comando {
  db::Query q{&Estacao().Conexao()};
  explicit Comando(const QString& sql) { q.SetSQL(sql); }
  db::Param& operator[](const char* nome) { return q.ParamByName(QLatin1String(nome)); }
  int64_t Executa() { return q.ExecSQL(); }
  db::Query& Abre()
  {
    q.Open();
    return q;
  }
};

// A hook of the shift reports: while empty it is logged and the operator reads "Função Não Disponível!";
// a failure of the report is logged and shown, and what called it stays done.
template <class H, class... A>
void Relatorio(const H& gancho, A... a)
{
  if (!gancho) {
    LogErro(gancho.Nome(), QStringLiteral("Gancho não preenchido: ") + gancho.Nome());
    Aviso(QStringLiteral("Função Não Disponível!"));
    return;
  }
  try {
    gancho(a...);
  } catch (const std::exception& e) {
    TGuarda::Registra(gancho.Nome(), e, QString(), QStringLiteral("Erro ao gerar o relatório do operador"));
  }
}

// The voucher of a stored movement; a printer that fails is logged and shown, the movement stays.
void Comprovante(int32_t codoperadordecaixa, bool sangria)
{
  try {
    if (sangria)
      ImprimeSangria(codoperadordecaixa);
    else
      ImprimeSuprimento(codoperadordecaixa);
  } catch (const std::exception& e) {
    TGuarda::Registra(sangria ? QStringLiteral("ImprimeSangria") : QStringLiteral("ImprimeSuprimento"), e, QString(),
                      QStringLiteral("Erro ao imprimir o comprovante"));
  }
}

// The cash-book entry of a supply or withdrawal, with posting on and an account given.
void LancaLivroCaixa(bool sangria, Currency valor, int32_t codoperadordecaixa, const QString& motivo, int32_t conta,
                     int32_t codmovimento)
{
  if (!Estacao().Configuracao("pdvgravasupsangrialivrocaixa") || conta <= 0) return;
  TLivroCaixa e;
  e.Codoperadordecaixa = codoperadordecaixa;
  e.Datalancamento = bv::Date();
  e.Valor = valor.ToDouble();
  QString d = QStringLiteral("Mov. Caixa: ") + Estacao().Caixa().Numerocaixa +
              (sangria ? QStringLiteral(" - Sangria") : QStringLiteral(" - Suprimento"));
  if (!motivo.trimmed().isEmpty()) d += QStringLiteral(" - ") + motivo;
  e.Descricao = d.left(100);
  e.Valorsaldo = 0;
  e.Codplanoconta = conta;
  e.Codmovimentoacumulado = codmovimento;
  e.Origem = QStringLiteral("PDV");
  e.Lancadomanual = false;
  TController_LivroCaixa::Lanca(e, sangria ? Currency() - valor : valor, &Estacao().Conexao());
  // The stored entry's valorsaldo set to 0 once more, by its key, whatever the insert left in it.
  Comando QZeraValorSaldo(QStringLiteral("update livrocaixa set valorsaldo = 0 where codlivrocaixa = :k"));
  QZeraValorSaldo["k"].SetAsInteger(e.Codlivrocaixa);
  QZeraValorSaldo.Executa();
}

// One cash movement of the shift and its cash-book entry, inside the caller's unit of work; its key.
int32_t GravaMovimento(const QString& tipo, Currency valor, const QString& motivo, int32_t conta, bool fechamento,
                       int32_t liberacao, int32_t codmovimento)
{
  // Written through the operator module's dataset (one of its own on a station without the module); only
  // the movement's own columns: the others (its sale, form, customer, offline mark) keep their defaults.
  std::optional<db::Query> proprio;
  db::Query* tab = nullptr;
  if (DMOperador) {
    AbreTabOperadorDeCaixa();
    tab = &DMOperador->TabOperadorDeCaixa;
  } else {
    tab = &proprio.emplace(&Estacao().Conexao());
    TDMOperador::PreparaTabOperadorDeCaixa(*tab);
    tab->Open();
  }
  db::Query& TabOperadorDeCaixa = *tab;
  const auto chave = [&TabOperadorDeCaixa](const char16_t* nome, int32_t v) {
    if (v > 0) TabOperadorDeCaixa.FieldByName(nome).SetAsInteger(v);
  };
  const QString texto = motivo.left(100);
  TabOperadorDeCaixa.Append();
  chave(u"codcaixa", CodCaixaAtual());
  chave(u"codfuncionario", CodFuncionarioLogado());
  TabOperadorDeCaixa.FieldByName(u"datahoraaberutra").SetAsDateTime(bv::Now());
  TabOperadorDeCaixa.FieldByName(u"tipo").SetAsString(tipo);
  TabOperadorDeCaixa.FieldByName(u"valoroperacao").SetAsFloat(valor.ToDouble());
  TabOperadorDeCaixa.FieldByName(u"motivo").SetAsString(texto);
  TabOperadorDeCaixa.FieldByName(u"fechamento").SetAsBoolean(fechamento);
  chave(u"codfuncionarioliberacao", liberacao);
  chave(u"codmovimentoacumulado", codmovimento);
  const int32_t cod = TabOperadorDeCaixa.FieldByName(u"codoperadordecaixa").AsInteger();
  TabOperadorDeCaixa.Post();
  TabOperadorDeCaixa.ApplyUpdates();
  if (tipo == u"Sangria")
    LancaSangriaLivroCaixa(valor, cod, texto, conta, codmovimento);
  else
    LancaSuprimentoLivroCaixa(valor, cod, texto, conta, codmovimento);
  return cod;
}

// The customer step of a supply paid in by a customer: every open receivable settled (one settled before
// stays as it was, whatever it received) and the limit set so that what is available to him grows by the
// supply. Answers the message to show after the unit of work, empty for none.
QString QuitaCliente(int32_t codcliente, Currency valor)
{
  Comando QListaCliente(QStringLiteral("select c.limite, coalesce(c.limite, 0) - greatest(%1, 0) as disponivel from cliente c "
                                       "where c.codcliente = :c")
                            .arg(TController_ContasaReceber::SqlEmAberto(QStringLiteral("c.codcliente"))));
  QListaCliente["c"].SetAsInteger(codcliente);
  db::Query& q = QListaCliente.Abre();
  if (q.IsEmpty()) return {};
  const auto lc = bv::LeLinha<TLinhaLimiteCliente>(q);
  const Currency D = lc.Disponivel;
  const Currency L = lc.Limite;
  Comando QQuitarParcelasContasAReceber(QStringLiteral(
      "update contasareceber set datarecebido = current_date, dataquitacao = current_date, valorrecebido = valor, "
      "situacao = '1', obsquitacao = 'pago atraves do suprimento' where codcliente = :c and coalesce(situacao, '0') = "
      "'0' and coalesce(valorrecebido, 0) <= 0"));
  QQuitarParcelasContasAReceber["c"].SetAsInteger(codcliente);
  QQuitarParcelasContasAReceber.Executa();
  if (D == Currency() && L == valor) return {};
  const Currency limite = D + valor;
  Comando QAtualizaLimite(QStringLiteral("update cliente set limite = :l where codcliente = :c"));
  QAtualizaLimite["l"].SetAsCurrency(limite);
  QAtualizaLimite["c"].SetAsInteger(codcliente);
  QAtualizaLimite.Executa();
  const QString abre =
      D == Currency()  ? QStringLiteral("ATENÇÃO - O Limite do Cliente Será Ajustado Pois Havia Limite Disponível No Valor De  ")
      : D > Currency() ? QStringLiteral("ATENÇÃO - O Limite do Cliente Será Ajustado Pois Ainda Havia Limite Disponível No Valor De  ")
                       : QStringLiteral("ATENÇÃO - O Limite do Cliente Será Ajustado Pois Havia Limite Disponível Negativo No Valor De  ");
  return abre + FloatToStr(D.ToDouble()) + QStringLiteral("  O Novo Limite Do Cliente Será De  ") +
         FormatCurr(QStringLiteral("#,##0.00"), limite);
}

// The withdrawal of the shift's whole balance at its end, inside the shift end's unit of work; its key, 0
// when the drawer held nothing.
int32_t GravaSangriaFechamento(int32_t codmovimento)
{
  IEstacao& e = Estacao();
  const bool livro = e.Configuracao("pdvusarsaldolivrocaixasangria");
  const Currency saldo = SaldoSangria(&e.Conexao(), codmovimento, livro);
  if (saldo <= Currency()) return 0;
  const QString motivo = QStringLiteral("Fechamento ") + FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), bv::Now()) +
                         QStringLiteral(" Caixa : ") + e.Caixa().Numerocaixa +
                         QStringLiteral(" Operador : ") + NomeLogado();
  const int32_t conta = int32_t(e.ConfiguracaoNumero("pdvcodplanocontasangria"));
  return GravaMovimento(QStringLiteral("Sangria"), saldo, motivo, conta, true, e.FuncionarioLiberacao(),
                        codmovimento);
}

// Failures of a supply or withdrawal go to the error log; the entry routine shows its failure message.
void RegistraFalha(const QString& rotina, const std::exception& e)
{
  LogErro(rotina, TGuarda::Causa(e, QString()));
}

} // namespace

namespace {
// The key of a till's finishing in the advisory locks: its kind, then the till's code.
const QString kClasseFinalizacao = QStringLiteral("hashtext('turno')");
} // namespace

const QString bv::pdv::TFinalizacaoNoTurno::kTurnoEncerrado = QStringLiteral(
    "O Turno Deste Caixa Foi Encerrado Durante a Venda: a Venda Continua Aberta. Abra o Operador e Finalize-a "
    "no Novo Turno.");

bv::pdv::TFinalizacaoNoTurno::TFinalizacaoNoTurno(db::Connection* conn, int32_t codvenda, db::Query* junto,
                                                  db::Query* leitura)
    : conn_(conn)
{
  db::Query trava(conn_), confere(conn_);
  trava.SetSQL(QStringLiteral("select v.codcaixa, pg_advisory_lock_shared(%1, v.codcaixa)::text as tomou from venda v "
                              "where v.codvenda = :v and v.codcaixa > 0")
                   .arg(kClasseFinalizacao));
  trava.ParamByName(QStringLiteral("v")).SetAsInteger(codvenda);
  // In the same round trip, a statement of its own after the hold: it sees a shift end that committed while
  // the hold waited.
  confere.SetSQL(QStringLiteral(
                     "select exists (select 1 from movimentoacumulado m where m.datafinal is not null and "
                     "m.codmovimentoacumulado in (select p.codmovimentoacumulado from pgtomovimentoecf p where "
                     "p.codvenda = :v and not coalesce(p.cancelado, false) and not p.contadoturno union select "
                     "v.codmovimentoacumulado from venda v where v.codvenda = :v and not v.contadoturno)) and not "
                     "exists (select 1 from nfce n where n.codvenda = :v and n.status in %1) and not exists (select "
                     "1 from caixa c join movimentoacumulado t on t.codmovimentoacumulado = c.codmovimentoacumulado "
                     "where c.codcaixa = (select v.codcaixa from venda v where v.codvenda = :v) and t.datafinal is "
                     "null)")
                     .arg(nfcestatus::SqlFinais()));
  confere.ParamByName(QStringLiteral("v")).SetAsInteger(codvenda);
  db::Pipeline p;
  p.Open(trava).Open(confere);
  if (junto) p.Exec(*junto);
  if (leitura) p.Open(*leitura);
  try {
    p.Run();
  } catch (const db::EDatabaseError& e) {
    // The hold belongs to the session, not to the pipeline's transaction: a failure after it was taken
    // gives it back, so that the shift can end. A session that is gone holds nothing any more.
    if (!e.IsConnectionLost()) {
      try {
        db::Query solta(conn_);
        solta.SetSQL(QStringLiteral("select pg_advisory_unlock_shared(%1, l.objid::int) from pg_locks l where "
                                    "l.locktype = 'advisory' and l.pid = pg_backend_pid() and l.mode = 'ShareLock' "
                                    "and l.classid = (%1)::oid and l.objid = (select v.codcaixa from venda v where "
                                    "v.codvenda = :v and v.codcaixa > 0)::oid")
                           .arg(kClasseFinalizacao));
        solta.ParamByName(QStringLiteral("v")).SetAsInteger(codvenda);
        solta.Open();
      } catch (const std::exception&) {
        // in a transaction the failure spoiled: the session ends it, and its caller reports the failure
      }
    }
    throw;
  }
  if (trava.IsEmpty()) return;
  codcaixa_ = trava.Fields(0).AsInteger();
  sessao_ = conn_->SessionSerial();
  permitida_ = !confere.Fields(0).AsBoolean();
}

bool bv::pdv::TFinalizacaoNoTurno::Retida() const
{
  return codcaixa_ > 0 && conn_->Connected() && conn_->SessionSerial() == sessao_;
}

bv::db::Query* bv::pdv::TFinalizacaoNoTurno::Soltura()
{
  if (!Retida()) return nullptr;
  soltura_ = std::make_unique<db::Query>(conn_);
  soltura_->SetSQL(QStringLiteral("select pg_advisory_unlock_shared(%1, :c)").arg(kClasseFinalizacao));
  soltura_->ParamByName(QStringLiteral("c")).SetAsInteger(codcaixa_);
  return soltura_.get();
}

bv::pdv::TFinalizacaoNoTurno::~TFinalizacaoNoTurno()
{
  // A lost link holds nothing any more: the server ends the dead session's locks itself, and nothing
  // connects again only to let go of them.
  if (!Retida() || (soltura_ && soltura_->Active())) return;
  try {
    db::Query q(conn_);
    q.SetSQL(QStringLiteral("select pg_advisory_unlock_shared(%1, :c)").arg(kClasseFinalizacao));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(codcaixa_);
    q.Open();
  } catch (const std::exception&) {
    // a session that is gone holds nothing any more
  }
}

bool bv::pdv::TravaFimDeTurno(db::Connection* conn, int32_t codcaixa)
{
  db::Query q(conn);
  q.SetSQL(QStringLiteral("select pg_try_advisory_xact_lock(%1, :c)").arg(kClasseFinalizacao));
  q.ParamByName(QStringLiteral("c")).SetAsInteger(codcaixa);
  q.Open();
  return q.Fields(0).AsBoolean();
}

bool bv::pdv::UsaSupervisor()
{
  return Estacao().Configuracao("supervisor");
}

int32_t bv::pdv::CodFuncionarioLogado()
{
  return Estacao().Operador().Codfuncionario;
}

TTurno bv::pdv::TurnoAberto()
{
  TTurno t;
  const int32_t k = CodMovimentoCaixa();
  if (k < 1) return t;
  Comando c(QStringLiteral("select codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor from "
                           "movimentoacumulado where codmovimentoacumulado = :k"));
  c["k"].SetAsInteger(k);
  db::Query& q = c.Abre();
  if (q.IsEmpty()) return t;
  return bv::LeLinha<TTurno>(q);
}

Currency bv::pdv::SaldoSangria(db::Connection* conn, int32_t k, bool ComLivroCaixa)
{
  if (k < 1) return Currency();
  // Cash treatment is the form's tipotratamento 'À Vista'; change is taken off whatever the form. An ended
  // shift holds the sales its end counted; the refunds the shift paid for sales of ended shifts come off.
  static const QString sql = QStringLiteral(
      "select m.datainicial, coalesce(m.datafinal, localtimestamp) as datafinal, "
      " coalesce((select sum(case when o.tipo = 'Sangria' then -o.valoroperacao else o.valoroperacao end) "
      "   from operadordecaixa o where o.codmovimentoacumulado = m.codmovimentoacumulado "
      "    and coalesce(o.fechamento, false) = false "
      "    and o.tipo in ('Suprimento', 'Sangria', 'Recarga', 'Troco Solidário')), 0) "
      " + coalesce((select sum(case when fp.tipotratamento = 'À Vista' then coalesce(p.valorpago, 0) else 0 end) "
      "     - sum(coalesce(p.troco, 0)) from pgtomovimentoecf p "
      "     left join formapagamento fp on fp.codformapagamento = p.codformapagamento "
      "    where p.codmovimentoacumulado = m.codmovimentoacumulado "
      "      and case when m.datafinal is null then p.cancelado = false and p.status in %1 "
      "               else p.contadoturno end), 0) "
      " - coalesce((select sum(case when fp.tipotratamento = 'À Vista' then coalesce(p.valorpago, 0) else 0 end) "
      "     - sum(coalesce(p.troco, 0)) from estornoturno e "
      "     join pgtomovimentoecf p on p.codpgtomovimentoecf = e.codpgtomovimentoecf "
      "     left join formapagamento fp on fp.codformapagamento = p.codformapagamento "
      "    where e.codmovimentoacumulado = m.codmovimentoacumulado), 0) "
      " + coalesce((select sum(coalesce(r.valorrecebido, 0)) from contasareceber r "
      "     join formapagamento fp on fp.codformapagamento = r.codformapagamentonorecebimento "
      "    where r.codmovimentoacumulado = m.codmovimentoacumulado and r.situacao = '1' "
      "      and fp.tipotratamento = 'À Vista'), 0) "
      " + coalesce((select sum(case when fp.tipotratamento = 'À Vista' then coalesce(pp.valorpago, 0) else 0 end) "
      "     - sum(coalesce(pp.troco, 0)) from pagamentoparcial pp "
      "     join entrega e on e.codentrega = pp.codentrega "
      "     left join formapagamento fp on fp.codformapagamento = pp.codformapagamento "
      "    where pp.codmovimentoacumulado = m.codmovimentoacumulado and coalesce(pp.cancelado, false) = false "
      "      and e.status = 'Fechada'), 0) "
      " + coalesce((select sum(case when fp.tipotratamento = 'À Vista' then coalesce(pp.valorpago, 0) else 0 end) "
      "     - sum(coalesce(pp.troco, 0)) from pagamentoparcial pp "
      "     join pedido pe on pe.codpedido = pp.codpedido "
      "     left join formapagamento fp on fp.codformapagamento = pp.codformapagamento "
      "    where pp.codmovimentoacumulado = m.codmovimentoacumulado and coalesce(pp.cancelado, false) = false "
      "      and coalesce(pe.cancelado, false) = false), 0) "
      " + coalesce((select sum(coalesce(a.valor, 0)) from ajustepagamentorest a "
      "     join formapagamento fp on fp.codformapagamento = a.codformapagamento "
      "    where a.codmovimentoacumulado = m.codmovimentoacumulado and fp.tipotratamento = 'À Vista'), 0) "
      " as totaldisponivel "
      "from movimentoacumulado m where m.codmovimentoacumulado = :k").arg(nfcestatus::SqlFinais());
  db::Query QSaldoSangria(conn);
  QSaldoSangria.SetSQL(sql);
  QSaldoSangria.ParamByName(QStringLiteral("k")).SetAsInteger(k);
  QSaldoSangria.Open();
  if (QSaldoSangria.IsEmpty()) return Currency();
  const auto s = bv::LeLinha<TLinhaSaldoTurno>(QSaldoSangria);
  Currency b = s.Totaldisponivel;
  if (ComLivroCaixa) {
    // The manual cash-book entries of the shift's period, by their account's direction (or their own
    // when the account takes both). A receivable's settlement is counted above by the money it received,
    // in cash only; its entry is not counted again here.
    db::Query QSaldoLivroCaixaSangria(conn);
    QSaldoLivroCaixaSangria.SetSQL(QStringLiteral(
        "select coalesce(sum(case when (case when coalesce(pc.tipo, 'A') = 'A' then l.tipoambos else pc.tipo end) = "
        "'E' then coalesce(l.valor, 0) else -coalesce(l.valor, 0) end), 0) as total from livrocaixa l "
        "left join planoconta pc on pc.codplanoconta = l.codplanoconta where l.codpgtomovimentoecf is null and "
        "l.codoperadordecaixa is null and l.codcontasareceber is null and l.datahoralancamento between :d1 and :d2"));
    QSaldoLivroCaixaSangria.ParamByName(QStringLiteral("d1")).SetAsDateTime(s.Datainicial);
    QSaldoLivroCaixaSangria.ParamByName(QStringLiteral("d2")).SetAsDateTime(s.Datafinal);
    QSaldoLivroCaixaSangria.Open();
    b = b + QSaldoLivroCaixaSangria.Fields(0).AsCurrency();
  }
  return b;
}

Currency bv::pdv::SaldoSangria()
{
  IEstacao& e = Estacao();
  return SaldoSangria(&e.Conexao(), CodMovimentoCaixa(), e.Configuracao("pdvusarsaldolivrocaixasangria"));
}

int32_t bv::pdv::SelecionaOperador()
{
  TSelecionaOperadorRegras janela;
  if (!ui::GetPresenter()->MostrarJanela(janela) || janela.codoperador < 1) return 0;
  if (janela.codoperador == CodFuncionarioLogado()) return janela.codoperador;
  // A shift for someone else than the logged user: an administrator allows it, and the operator proves
  // who he is with his own password, checked against its hash with the login's bound on failures; he is
  // then the logged user.
  if (Estacao().FuncionarioLiberacao() <= 0 &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Abertura de Operador para Outro Funcionário"),
                                            QStringLiteral("TFSupervisor")))
    return 0;
  QString senha;
  if (!TFuncoesUteis::ObterCampo(QStringLiteral("Operador de Caixa"), QStringLiteral("Senha do Operador"), senha, 0, 0,
                                 tcSenha))
    return 0;
  bv::senha::TTentativas tentativas(Estacao().Conexao(), CodCaixaAtual());
  const auto conferencia = tentativas.ConfereSenha(janela.codoperador, senha, QStringLiteral("TFSelecionaOperador"));
  senha.fill(QChar(u'\0'));
  if (!conferencia.Aceita || !Estacao().TrocaOperador(janela.codoperador)) {
    Aviso(conferencia.Bloqueio.isEmpty() ? QStringLiteral("Usuário ou senha incorretos!") : conferencia.Bloqueio);
    return 0;
  }
  return janela.codoperador;
}

bool bv::pdv::AbreOperador()
{
  ReabreCaixa();
  if (CodCaixaAtual() == 0 || OperadorAberto()) return false;
  const bool supervisor = UsaSupervisor();
  const int32_t cod = supervisor && !TFuncoesUteis::ModoAutoAtendimento() ? SelecionaOperador() : CodFuncionarioLogado();
  if (cod < 1) return false;
  const TDateTime agora = bv::Now();
  const int32_t codcaixa = CodCaixaAtual();
  bool aberto = false;
  EmTransacao(&Estacao().Conexao(), [&] {
    // The till row is taken first: of two stations opening the same till, one wins.
    Comando toma(QStringLiteral("update caixa set operadoraberto = true where codcaixa = :c and "
                                "coalesce(operadoraberto, false) = false"));
    toma["c"].SetAsInteger(codcaixa);
    if (toma.Executa() != 1) return;
    Comando chave(QStringLiteral("select nextval('movimentoacumulado_codmovimentoacumulado_seq')"));
    const int32_t k = chave.Abre().Fields(0).AsInteger();
    Comando turno(QStringLiteral("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, "
                                 "datainicial, saldofinal, supervisor, retaguarda) values (:k, :c, :f, :d, 0, :s, false)"));
    turno["k"].SetAsInteger(k);
    turno["c"].SetAsInteger(codcaixa);
    turno["f"].SetAsInteger(cod);
    turno["d"].SetAsDateTime(agora);
    turno["s"].SetAsBoolean(supervisor);
    turno.Executa();
    Comando caixa(QStringLiteral("update caixa set codfuncionarioaberturadia = :f, datadiaaberto = :d, "
                                 "codmovimentoacumulado = :k, sequenciadiaria = 0 where codcaixa = :c"));
    caixa["f"].SetAsInteger(cod);
    caixa["d"].SetAsDateTime(agora);
    caixa["k"].SetAsInteger(k);
    caixa["c"].SetAsInteger(codcaixa);
    caixa.Executa();
    // The sales the till finished with no shift open (at its start, its shift ended elsewhere) and their
    // payment lines are this shift's: its drawer holds their money; so are the refunds it made meanwhile.
    Comando adota(QStringLiteral(
        "with s as (delete from vendasemturno where codcaixa = :c returning codvenda), "
        "e as (update estornoturno set codmovimentoacumulado = :k where codcaixa = :c and codmovimentoacumulado "
        "is null), "
        "p as (update pgtomovimentoecf p set codmovimentoacumulado = :k from s where p.codvenda = s.codvenda and "
        "coalesce(p.codmovimentoacumulado, 0) < 1 and not coalesce(p.cancelado, false)) "
        "update venda v set codmovimentoacumulado = :k from s where v.codvenda = s.codvenda and "
        "coalesce(v.codmovimentoacumulado, 0) < 1"));
    adota["c"].SetAsInteger(codcaixa);
    adota["k"].SetAsInteger(k);
    adota.Executa();
    aberto = true;
  });
  ReabreCaixa();
  AbreMovimentoAcumulado();
  AbreTabOperadorDeCaixa();
  return aberto;
}

void bv::pdv::ChamaAberturaOperador()
{
  if (AbreOperador()) {
    Aviso(QStringLiteral("Operador Aberto com Sucesso."));
    ChamaSuprimento(true);
  } else {
    Aviso(QStringLiteral("Não Foi Possível Abrir o Operador."));
  }
}

namespace {

enum class TFimTurno { SemTurno, Fechado, JaFechado, EmVenda };

// The shift row is ended only while it is still open: of two stations ending it at once, the second finds
// it ended, posts nothing and is told so. A till row still pointing at an ended shift is freed.
TFimTurno FechaTurno()
{
  ReabreCaixa();
  const TTurno t = TurnoAberto();
  if (t.Codmovimentoacumulado < 1) return TFimTurno::SemTurno;
  const TDateTime agora = bv::Now();
  const int32_t codcaixa = CodCaixaAtual();
  int32_t sangria = 0;
  bool fechou = false;
  bool emVenda = false;
  EmTransacao(&Estacao().Conexao(), [&] {
    // A sale of the till being finished now ends first: its money counts in this shift.
    if (!TravaFimDeTurno(&Estacao().Conexao(), t.Codcaixa > 0 ? t.Codcaixa : codcaixa)) {
      emVenda = true;
      return;
    }
    Comando fim(QStringLiteral("update movimentoacumulado set datafinal = :d where codmovimentoacumulado = :k and "
                               "datafinal is null"));
    fim["d"].SetAsDateTime(agora);
    fim["k"].SetAsInteger(t.Codmovimentoacumulado);
    fechou = fim.Executa() == 1;
    if (fechou && Estacao().Configuracao("zerarsuprimentoaofecharoperador"))
      sangria = GravaSangriaFechamento(t.Codmovimentoacumulado);
    Comando caixa(QStringLiteral("update caixa set operadoraberto = false, codmovimentoacumulado = null where "
                                 "codcaixa = :c and codmovimentoacumulado = :k"));
    caixa["c"].SetAsInteger(codcaixa);
    caixa["k"].SetAsInteger(t.Codmovimentoacumulado);
    caixa.Executa();
  });
  if (emVenda) {
    Aviso(QStringLiteral("O Caixa Está Finalizando uma Venda: Aguarde o Fim da Venda e Feche o Operador Novamente."));
    return TFimTurno::EmVenda;
  }
  ReabreCaixa();
  AbreMovimentoAcumulado();
  if (!fechou) {
    Aviso(QStringLiteral("Operador Já Fechado em Outra Estação."));
    return TFimTurno::JaFechado;
  }
  if (sangria > 0 && UsaSupervisor() && t.Supervisor) Comprovante(sangria, true);
  if (t.Supervisor)
    Relatorio(G::ImprimeFechamentoOperador, int(t.Codmovimentoacumulado),
              !Estacao().Configuracao("naoimprimirfechamentooperador"));
  return TFimTurno::Fechado;
}

} // namespace

namespace {

// A sale left open with payments taken in the shift is not in the shift's figures: the money it took
// counts in the shift that finishes it. The operator is told before counting the drawer.
void AvisaVendasAbertas(int32_t k)
{
  Comando c(QStringLiteral("select p.codvenda, sum(coalesce(p.valorpago, 0) - coalesce(p.troco, 0)) as valor from "
                           "pgtomovimentoecf p where p.codmovimentoacumulado = :k and not coalesce(p.cancelado, false) "
                           "and coalesce(p.status, '') not in %1 and coalesce(p.status, '') not in ('%2', 'Cancelado', '%3', '%4') "
                           "group by p.codvenda order by p.codvenda")
                .arg(nfcestatus::SqlFinais(), nfcestatus::Cancelada, nfcestatus::Inutilizada,
                     nfcestatus::ContingenciaInut));
  c["k"].SetAsInteger(k);
  for (const TLinhaVendaAbertaTurno& v : bv::LeLinhas<TLinhaVendaAbertaTurno>(c.Abre()))
    Aviso(QStringLiteral("A Venda %1 Está em Aberto com R$ %2 em Pagamentos Deste Turno: Eles Serão Contados no "
                         "Turno que Finalizar a Venda.")
              .arg(v.Codvenda)
              .arg(bv::FormatFloat(QStringLiteral("#,##0.00"), v.Valor.ToDouble())));
}

} // namespace

bool bv::pdv::FechaOperador()
{
  return FechaTurno() == TFimTurno::Fechado;
}

bool bv::pdv::ChamaFechamentoOperador()
{
  if (DMOperador) DMOperador->Fechamento = true;
  ReabreCaixa();
  const TTurno t = TurnoAberto();
  bool fechou = false;
  if (t.Codmovimentoacumulado >= 1) {
    // Another operator's shift is ended only with an administrator's consent.
    if (t.Codfuncionario != CodFuncionarioLogado() && Estacao().FuncionarioLiberacao() <= 0 &&
        !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Fechamento de Operador de Outro Funcionário"),
                                              QStringLiteral("TFSupervisor"))) {
      Aviso(QStringLiteral("Não Foi Possível Fechar Operador."));
      return false;
    }
    AvisaVendasAbertas(t.Codmovimentoacumulado);
    if (!ConfereFechamento(t.Codmovimentoacumulado)) return false;
    const TFimTurno fim = FechaTurno();
    if (fim == TFimTurno::JaFechado || fim == TFimTurno::EmVenda) return false;
    fechou = fim == TFimTurno::Fechado;
  }
  if (!fechou) {
    Aviso(QStringLiteral("Não Foi Possível Fechar Operador."));
    return false;
  }
  Aviso(QStringLiteral("Operador Fechado com Sucesso."));
  Estacao().SetBloqueadoSomenteFechamento(false);
  TNFCe::AcertaPendenciasSefaz();
  return true;
}

QString bv::pdv::MensagemCaixaBloqueado()
{
  const int32_t turno = TurnoAberto().Codfuncionario;
  Comando c(QStringLiteral("select nome from funcionario where codfuncionario = :f"));
  c["f"].SetAsInteger(turno > 0 ? turno : Estacao().Caixa().CodFuncionarioAberturaDia);
  db::Query& q = c.Abre();
  const QString nome = q.IsEmpty() ? QString() : q.Fields(0).AsString();
  return QStringLiteral("Caixa bloqueado para venda pois a senha utilizada para abrir o PDV não confere com o "
                        "operador aberto, favor fechar o operador para desbloquear o PDV ou entrar com a senha "
                        "do operador ") +
         nome;
}

bool bv::pdv::CaixaBloqueado()
{
  if (!Estacao().BloqueadoSomenteFechamento()) return false;
  TFuncoesUteis::ExibeMensagem(MensagemCaixaBloqueado(), TAPressioneESC);
  return true;
}

bool bv::pdv::VerificaOperadorAberto()
{
  if (CaixaBloqueado()) return false;
  ReabreCaixa();
  AbreMovimentoAcumulado();
  const bool aberto = OperadorAberto();
  const TTurno t = TurnoAberto();
  if (UsaSupervisor() && !TFuncoesUteis::ModoAutoAtendimento()) {
    if (aberto && t.Supervisor) return true;
    // A shift opened without operator control ends here, without a report.
    if (aberto) FechaOperador();
    Aviso(QStringLiteral("Abra o operador!"));
    return false;
  }
  if (!aberto) return AbreOperador();
  // Only a new day ends the shift here: whoever is logged in works on today's, under his own code.
  if (bv::ToQDate(t.Datainicial) != QDate::currentDate()) {
    FechaOperador();
    AbreOperador();
  }
  return true;
}

bool bv::pdv::VerificaLimiteSangria()
{
  ReabreCaixa();
  if (!(UsaSupervisor() && Estacao().Configuracao("retiradadecaixaobrigatorio"))) return true;
  const Currency caixa = CodMovimentoCaixa() > 0 ? SaldoSangria() : Currency();
  if (caixa >= Currency(Estacao().ConfiguracaoNumero("valormaximocaixa"))) {
    Aviso(QStringLiteral("Realize Retirada de Caixa ou Solicite a Liberação!"));
    return TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Liberação do Limite de Caixa"), QStringLiteral("TFPrincipal"));
  }
  return true;
}

namespace {

// The shift's note gets who worked on it besides its operator, and who allowed it.
void AnotaTurno(int32_t Turno, const TFuncionario& Logado, int32_t Liberou)
{
  Comando nota(QStringLiteral(
      "update movimentoacumulado set observacao = concat_ws(E'\\n', nullif(observacao, ''), cast(:nota as text)) where "
      "codmovimentoacumulado = :k"));
  nota["nota"].SetAsString(QStringLiteral("%1 - %2 trabalhou no turno em %3, liberado por %4")
                               .arg(Logado.Codfuncionario)
                               .arg(Logado.Nome.trimmed(), bv::ToQDateTime(bv::Now()).toString(QStringLiteral("dd/MM/yyyy HH:mm")))
                               .arg(Liberou));
  nota["k"].SetAsInteger(Turno);
  nota.Executa();
}

} // namespace

QString bv::pdv::RecuperaOperadorAberto()
{
  if (!UsaSupervisor() || !OperadorAberto()) return {};
  const int32_t k = CodMovimentoCaixa();
  // The shift's operator; without a shift key, the employee of the till's latest 'Abertura' movement at or
  // after its last opening's day.
  const QString QOperadorUltimaAberturaNFCE =
      QStringLiteral("select f.codfuncionario, f.nome from movimentoacumulado m join funcionario f on "
                     "f.codfuncionario = m.codfuncionario where m.codmovimentoacumulado = :k");
  const QString QOperadorUltimaAbertura = QStringLiteral(
      "select f.codfuncionario, f.nome from operadordecaixa o join funcionario f on f.codfuncionario = "
      "o.codfuncionario where o.codcaixa = :c and o.tipo = 'Abertura' and o.datahoraaberutra >= :d order by "
      "o.datahoraaberutra desc limit 1");
  Comando c(k > 0 ? QOperadorUltimaAberturaNFCE : QOperadorUltimaAbertura);
  if (k > 0) {
    c["k"].SetAsInteger(k);
  } else {
    c["c"].SetAsInteger(CodCaixaAtual());
    c["d"].SetAsDateTime(TDateTime(Estacao().Caixa().DataUltimaAbertura));
  }
  db::Query& q = c.Abre();
  using F = TFuncionario;
  F f;
  if (!q.IsEmpty()) bv::LeLinha(q, f, {&F::Codfuncionario, &F::Nome});
  const int32_t cod = f.Codfuncionario;
  if (cod < 1) {
    // Without a shift key there is no shift to end: the guard asks for an operator instead.
    if (k > 0) Estacao().SetBloqueadoSomenteFechamento(true);
    return {};
  }
  const QString nome = f.Nome;
  const TFuncionario logado = Estacao().Operador();
  if (cod == logado.Codfuncionario) return nome;
  // Someone else logged in: his rights stay his own, and he works on the open shift only with its
  // operator's password or an administrator's consent. Refused, the till allows only the shift's end.
  if (!logado.Administrador)
    Aviso(QStringLiteral("Atenção: Usuário Informado Não Confere com o Operador Aberto no Momento e Não é um "
                         "Administrador."));
  if (!TFuncoesUteis::AutorizaOperador(cod, QStringLiteral("Uso do Operador Aberto por Outro Funcionário"),
                                       QStringLiteral("TFPrincipal"))) {
    if (k > 0) Estacao().SetBloqueadoSomenteFechamento(true);
    return {};
  }
  if (k > 0) AnotaTurno(k, logado, Estacao().FuncionarioLiberacao());
  // The consent was for working on the shift, not for what comes next.
  Estacao().SetFuncionarioLiberacao(0);
  return nome;
}

void bv::pdv::ChamaSuprimento(bool abertura)
{
  Estacao().SetFuncionarioLiberacao(0);
  ReabreCaixa();
  const bool ok = CodMovimentoCaixa() >= 1 && RealizaSuprimento(abertura);
  Aviso(ok ? QStringLiteral("Suprimento de Caixa Realizado com Sucesso.")
           : QStringLiteral("Não Foi Possível Realizar o Suprimento de Caixa."));
}

bool bv::pdv::RealizaSuprimento(bool abertura)
{
  int32_t conta = int32_t(Estacao().ConfiguracaoNumero("pdvcodplanocontasuprimento"));
  int32_t cliente = 0;
  Currency valor;
  QString motivo;
  const Currency fixo(Estacao().ConfiguracaoNumero("pdv_valorficoaberturacaixa"));
  if (abertura && fixo > Currency()) {
    valor = fixo;
    motivo = QStringLiteral("Abertura de Caixa");
  } else {
    SolicitaDadosSuprimento(valor, motivo, conta, cliente);
  }
  if (valor <= Currency()) return false;
  const int32_t k = CodMovimentoCaixa();
  int32_t cod = 0;
  QString aviso;
  try {
    EmTransacao(&Estacao().Conexao(), [&] {
      if (Estacao().Configuracao("rest_quitar_todas_contas_a_receber_no_suprimento") && cliente > 0)
        aviso = QuitaCliente(cliente, valor);
      cod = GravaMovimento(QStringLiteral("Suprimento"), valor, motivo, conta, false, 0, k);
    });
  } catch (const std::exception& e) {
    RegistraFalha(QStringLiteral("RealizaSuprimento"), e);
    return false;
  }
  if (!aviso.isEmpty()) Aviso(aviso);
  Comprovante(cod, false);
  return true;
}

bool bv::pdv::ChamaSangria()
{
  Estacao().SetFuncionarioLiberacao(0);
  ReabreCaixa();
  const bool ok = CodMovimentoCaixa() >= 1 && RealizaSangria(false);
  Aviso(ok ? QStringLiteral("Sangria Realizada com Sucesso.") : QStringLiteral("Não Foi Possível Realizar a Sangria."));
  return ok;
}

bool bv::pdv::RealizaSangria(bool fechamento)
{
  const int32_t k = CodMovimentoCaixa();
  if (k < 1) return false;
  if (fechamento) {
    int32_t cod = 0;
    try {
      EmTransacao(&Estacao().Conexao(), [&] { cod = GravaSangriaFechamento(k); });
    } catch (const std::exception& e) {
      RegistraFalha(QStringLiteral("RealizaSangria"), e);
      return false;
    }
    if (cod > 0 && UsaSupervisor() && TurnoAberto().Supervisor) Comprovante(cod, true);
    return cod > 0;
  }
  int32_t conta = int32_t(Estacao().ConfiguracaoNumero("pdvcodplanocontasangria"));
  int32_t cliente = 0;
  QString motivo;
  // Offered as the drawer's balance; what is typed is what left the drawer, above the balance too.
  Currency valor = SaldoSangria();
  SolicitaDadosSangria(valor, motivo, conta, false, cliente);
  if (valor <= Currency()) return false;
  int32_t cod = 0;
  try {
    EmTransacao(&Estacao().Conexao(), [&] {
      const int32_t liberacao = Estacao().FuncionarioLiberacao();
      cod = GravaMovimento(QStringLiteral("Sangria"), valor, motivo, conta, false, liberacao, k);
      if (Estacao().Configuracao("criarcontasareceberaoinformarclientesangria") && conta > 0 && cliente > 0) {
        Comando QInsereContasReceber(QStringLiteral(
            "insert into contasareceber (codcliente, codplanoconta, documento, dataemissao, datavencimento, valor, "
            "observacao, situacao) values (:cl, :pc, :doc, current_date, current_date, :v, :obs, '0')"));
        QInsereContasReceber["cl"].SetAsInteger(cliente);
        QInsereContasReceber["pc"].SetAsInteger(conta);
        QInsereContasReceber["doc"].SetAsString(QString::number(cod));
        QInsereContasReceber["v"].SetAsCurrency(valor);
        QInsereContasReceber["obs"].SetAsString(motivo.left(255));
        QInsereContasReceber.Executa();
      }
    });
  } catch (const std::exception& e) {
    RegistraFalha(QStringLiteral("RealizaSangria"), e);
    return false;
  }
  Comprovante(cod, true);
  return true;
}

const bv::EntityMeta& bv::pdv::TCabecalhoRelatorio::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TCabecalhoRelatorio>("uOperador.TCabecalhoRelatorio")
                                       .prop(BV_MEMBRO(Razaosocial))
                                       .prop(BV_MEMBRO(Cnpjcpf))
                                       .prop(BV_MEMBRO(Pdvlogorelatorio))
                                       .build();
  return m;
}

bv::pdv::TCabecalhoRelatorio bv::pdv::AbreCabecalhoRelatorio(db::Connection* conn)
{
  db::Query QCabecalhoRelatorio(conn);
  QCabecalhoRelatorio.SetSQL(QStringLiteral("select e.razaosocial, e.cnpjcpf, c.pdvlogorelatorio from (select 1) um left join "
                          "(select razaosocial, cnpjcpf from emitente order by codemitente limit 1) e on true left join "
                          "(select pdvlogorelatorio from configuracao order by codconfiguracao limit 1) c on true"));
  QCabecalhoRelatorio.Open();
  return bv::LeLinha<TCabecalhoRelatorio>(QCabecalhoRelatorio);
}

std::optional<bv::report::Relatorio> bv::pdv::ComprovanteSuprimentoSangria(int32_t codoperadordecaixa)
{
  Comando QSuprimentoSangria(QStringLiteral(
      "select o.codoperadordecaixa, o.valoroperacao, o.tipo, o.motivo, o.datahoraaberutra, f.nome, c.numerocaixa, "
      "coalesce(fl.nome, '') as funcionarioliberacao from operadordecaixa o left join funcionario f on f.codfuncionario = o.codfuncionario "
      "left join caixa c on c.codcaixa = o.codcaixa left join funcionario fl on fl.codfuncionario = "
      "o.codfuncionarioliberacao where o.codoperadordecaixa = :k"));
  QSuprimentoSangria["k"].SetAsInteger(codoperadordecaixa);
  db::Query& q = QSuprimentoSangria.Abre();
  if (q.IsEmpty()) return std::nullopt;
  const auto o = bv::LeLinha<TLinhaComprovanteOperacao>(q);
  const TCabecalhoRelatorio cab = AbreCabecalhoRelatorio(&Estacao().Conexao());
  const QString& tipo = o.Tipo;
  QStringList l;
  l << QStringLiteral("==== %1 ====").arg(tipo) << cab.Razaosocial
    << QStringLiteral("CNPJ: ") + cab.Cnpjcpf
    << QStringLiteral("Caixa: %1  Operador: %2").arg(o.Numerocaixa, o.Nome)
    << QStringLiteral("Código : ") + QString::number(o.Codoperadordecaixa)
    << QStringLiteral("Data / Hora : ") +
           FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), o.Datahoraaberutra)
    << QStringLiteral("---- DADOS %1 ----").arg(tipo)
    << QStringLiteral("Valor : ") + FormatMoneyRS(o.Valoroperacao) << o.Motivo
    << QString() << QString() << QStringLiteral("______________________________")
    << QStringLiteral("Assinatura do Operador") << QStringLiteral("Liberado Por: ") + o.Funcionarioliberacao;
  // The roll of the till's printouts: 77 mm, endless, 2.1 mm on the left.
  report::Pagina pagina = report::Pagina::Bobina(77);
  pagina.MargemEsquerda = 2.1;
  report::Relatorio r(QStringLiteral("frxSuprimentoSangria"), pagina);
  r.Titulo = QStringLiteral("Comprovante de ") + tipo;
  // The shop's logo above the data, shown only when one is stored.
  report::Banda& logo = r.Adiciona({QStringLiteral("MDLogo"), report::TipoBanda::DadosMestre, 22});
  if (!cab.Pdvlogorelatorio.isEmpty())
    logo.Objetos.push_back(report::Objeto::NovaImagem(QStringLiteral("Logo"), {18, 1, 40, 20}, cab.Pdvlogorelatorio));
  logo.Visivel = !cab.Pdvlogorelatorio.isEmpty();
  report::Banda& b = r.Adiciona({QStringLiteral("MDSuprimentoSangria"), report::TipoBanda::DadosMestre, 4});
  report::Objeto memo = report::Objeto::NovoMemo(QStringLiteral("SuprimentoSangria"), {0, 0, 72, 4}, l.join('\n'), true, 8);
  memo.Fonte = QStringLiteral("DejaVu Sans Mono");
  b.Objetos.push_back(memo);
  // The footer: the credit line and a line holding ".".
  report::Banda& rodape = r.Adiciona({QStringLiteral("Rodape"), report::TipoBanda::DadosMestre, 4});
  report::Objeto credito = report::Objeto::NovoMemo(QStringLiteral("Credito"), {0, 0, 72, 4},
                                                    bv::relatorios::TextoCredito() + QStringLiteral("\n."), true, 6);
  credito.Alinhamento = Qt::AlignHCenter | Qt::AlignTop;
  rodape.Objetos.push_back(credito);
  return r;
}

void bv::pdv::ImprimeSuprimentoSangria(int32_t codoperadordecaixa)
{
  std::optional<report::Relatorio> r = ComprovanteSuprimentoSangria(codoperadordecaixa);
  if (!r) return;
  TFuncoesUteis::ImprimeRelatorio(*r, false, QString());
  if (Estacao().Configuracao("suprimentosangria2vias")) TFuncoesUteis::ImprimeRelatorio(*r, false, QString());
}

void bv::pdv::ImprimeSuprimento(int32_t codoperadordecaixa)
{
  ImprimeSuprimentoSangria(codoperadordecaixa);
}

void bv::pdv::ImprimeSangria(int32_t codoperadordecaixa)
{
  ImprimeSuprimentoSangria(codoperadordecaixa);
}

void bv::pdv::LancaSuprimentoLivroCaixa(Currency valor, int32_t codoperadordecaixa, const QString& motivo, int32_t conta,
                                        int32_t codmovimentoacumulado)
{
  LancaLivroCaixa(false, valor, codoperadordecaixa, motivo, conta, codmovimentoacumulado);
}

void bv::pdv::LancaSangriaLivroCaixa(Currency valor, int32_t codoperadordecaixa, const QString& motivo, int32_t conta,
                                     int32_t codmovimentoacumulado)
{
  LancaLivroCaixa(true, valor, codoperadordecaixa, motivo, conta, codmovimentoacumulado);
}

bool bv::pdv::ConfereFechamento(int32_t codmovimentoacumulado)
{
  if (!Estacao().Configuracao("pdvfechamentoascegas")) return true;
  TConferenciaFechamentoRegras r(&Estacao().Conexao(), codmovimentoacumulado);
  if (!r.Prepara()) {
    Aviso(QStringLiteral("Operador Já Fechado em Outra Estação."));
    return false;
  }
  bool ok = false;
  try {
    ok = ui::GetPresenter()->MostrarJanela(r);
  } catch (...) {
    r.Conclui(false);
    throw;
  }
  r.Conclui(ok);
  return ok;
}

void bv::pdv::AbreSupervisor()
{
  TSupervisorRegras r;
  ui::GetPresenter()->MostrarJanela(r);
}

// ---- The supervisor menu's rules

TSupervisorRegras::TBotoes TSupervisorRegras::Botoes(bool Supervisor, bool Aberto, bool Bloqueado)
{
  TBotoes b;
  if (!Supervisor) {
    b.Abertura = b.Fechamento = false;
  } else if (Aberto) {
    b.Abertura = false;
  } else {
    b.Fechamento = b.Suprimento = b.Sangria = false;
  }
  Bloqueia(b, Bloqueado);
  return b;
}

void TSupervisorRegras::Bloqueia(TBotoes& b, bool Bloqueado)
{
  if (!Bloqueado) return;
  b.Abertura = b.Suprimento = b.Sangria = b.Reimprimir = false;
  b.Saldo = b.Fechamento = true;
}

TSupervisorRegras::TBotoes TSupervisorRegras::HabilitaBotoes()
{
  ReabreCaixa();
  return Botoes(UsaSupervisor(), OperadorAberto(), Estacao().BloqueadoSomenteFechamento());
}

namespace {

// The supervisor menu's action as its consent records it.
QString NomeAcao(TSupervisorRegras::TAcao Acao)
{
  switch (Acao) {
  case TSupervisorRegras::Abertura: return QStringLiteral("Abertura do Operador");
  case TSupervisorRegras::Suprimento: return QStringLiteral("Suprimento");
  case TSupervisorRegras::Saldo: return QStringLiteral("Verificar Saldo Operador");
  case TSupervisorRegras::Fechamento: return QStringLiteral("Fechamento do Operador");
  case TSupervisorRegras::Sangria: return QStringLiteral("Sangria");
  case TSupervisorRegras::Reimprimir: return QStringLiteral("Reimprimir Fechamento");
  }
  return {};
}

} // namespace

bool TSupervisorRegras::Executa(TAcao Acao)
{
  if (Acao == Fechamento && !TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Fechar o Operador?"), TASimNao))
    return false;
  bool senha = false;
  switch (Acao) {
  case Abertura: senha = Estacao().Configuracao("senhaadm_abriroperador"); break;
  case Suprimento: senha = Estacao().Configuracao("senhaadm_suprimento"); break;
  case Saldo: senha = Estacao().Configuracao("senhaadm_verificarsaldo"); break;
  case Fechamento: senha = Estacao().Configuracao("senhaadm_fecharoperador"); break;
  case Sangria: senha = Estacao().Configuracao("senhaadm_sangria"); break;
  case Reimprimir: senha = Estacao().Configuracao("senhaadm_reimprimirfechamento"); break;
  }
  if (senha && !TFuncoesUteis::AutorizaAdministrador(0, NomeAcao(Acao), QStringLiteral("TFSupervisor"))) return false;
  switch (Acao) {
  case Abertura: ChamaAberturaOperador(); break;
  case Suprimento: ChamaSuprimento(false); break;
  case Saldo:
    if (DMOperador) DMOperador->Fechamento = false;
    Relatorio(G::VerificaSaldoOperador);
    break;
  case Fechamento: ChamaFechamentoOperador(); break;
  case Sangria: ChamaSangria(); break;
  case Reimprimir: Relatorio(G::AbreReimprimirOperador); break;
  }
  return true;
}

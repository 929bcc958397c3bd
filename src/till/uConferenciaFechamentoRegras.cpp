#include "till/uConferenciaFechamentoRegras.h"

#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "till/uSuprimentoSangriaRegras.h"

using namespace bv;

namespace {

void Executa(db::Connection* conn, const QString& sql, int32_t k)
{
  db::Query q(conn);
  q.SetSQL(sql);
  q.ParamByName(QStringLiteral("k")).SetAsInteger(k);
  q.ExecSQL();
}

// The shift's rows: all of them, those left at 0, a fresh row at 0 for every form shown at the till, and the
// list the window edits (by rank: the form's posicao, else "Dinheiro" 0, else alphabetical).
const QString QDeletaConferencia =
    QStringLiteral("delete from conferenciafechamento where codmovimentoacumulado = :k");
const QString QDeletaNaoInformado =
    QStringLiteral("delete from conferenciafechamento where codmovimentoacumulado = :k and valor = 0");
const QString QInsereConferencia = QStringLiteral(
    "insert into conferenciafechamento (codformapgamento, codmovimentoacumulado) select fp.codformapagamento, :k "
    "from formapagamento fp where fp.nomepagamentonfce is not null and fp.nomepagamentonfce <> 'Sem pagamento' "
    "and fp.exibirpdv = true");
const QString kTabConferencia = QStringLiteral(
    "select case when fp.posicao is not null then fp.posicao when fp.descricao = 'Dinheiro' then 0 else "
    "row_number() over (order by fp.descricao) end as rank, c.codconferenciafechamento, c.codformapgamento, "
    "c.codmovimentoacumulado, fp.descricao, c.valor from conferenciafechamento c join formapagamento fp on "
    "fp.codformapagamento = c.codformapgamento where c.codmovimentoacumulado = :k order by rank, fp.descricao");

// Inside the caller's transaction: whether the shift is still open, held so that no station ends it until
// the count-up's rows are written. A shift another station ended keeps the rows that station counted.
bool TurnoAberto(db::Connection* conn, int32_t k)
{
  db::Query q(conn);
  q.SetSQL(QStringLiteral("select 1 from movimentoacumulado where codmovimentoacumulado = :k and datafinal is null "
                          "for update"));
  q.ParamByName(QStringLiteral("k")).SetAsInteger(k);
  q.Open();
  return !q.IsEmpty();
}

} // namespace

TConferenciaFechamentoRegras::TConferenciaFechamentoRegras(db::Connection* conn, int32_t codmovimentoacumulado)
    : TabConferencia(conn), conn_(conn), codmovimento_(codmovimentoacumulado)
{
  TabConferencia.SetSQL(kTabConferencia);
}

const bv::EntityMeta& TConferenciaFechamentoRegras::TLinha::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinha>("uConferenciaFechamentoRegras.TConferenciaFechamentoRegras::TLinha")
          .prop(BV_MEMBRO(Codconferenciafechamento))
          .prop(BV_MEMBRO(Descricao))
          .prop(BV_MEMBRO(Valor))
          .build();
  return m;
}

bool TConferenciaFechamentoRegras::Prepara()
{
  bool aberto = false;
  EmTransacao(conn_, [&] {
    aberto = TurnoAberto(conn_, codmovimento_);
    if (!aberto) return;
    Executa(conn_, QDeletaConferencia, codmovimento_);
    Executa(conn_, QInsereConferencia, codmovimento_);
  });
  Carrega();
  return aberto;
}

void TConferenciaFechamentoRegras::Carrega()
{
  db::Query& q = TabConferencia;
  q.Close();
  q.ParamByName(QStringLiteral("k")).SetAsInteger(codmovimento_);
  q.Open();
  Linhas.clear();
  Linhas = bv::LeLinhas<TLinha>(q);
  QTDFormasPagamento = int(Linhas.size());
}

bool TConferenciaFechamentoRegras::Gravar(const QStringList& Textos)
{
  std::vector<Currency> valores;
  for (size_t i = 0; i < Linhas.size(); ++i) {
    Currency v;
    if (!bv::pdv::LeValorDigitado(int(i) < Textos.size() ? Textos[int(i)] : QString(), v) || v < Currency()) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Valor Inválido em ") + Linhas[i].Descricao + QStringLiteral("!"),
                                   TAPressioneESC);
      return false;
    }
    valores.push_back(v);
  }
  EmTransacao(conn_, [&] {
    if (!TurnoAberto(conn_, codmovimento_)) return;
    db::Query q(conn_);
    q.SetSQL(QStringLiteral("update conferenciafechamento set valor = :v where codconferenciafechamento = :c"));
    for (size_t i = 0; i < Linhas.size(); ++i) {
      q.ParamByName(QStringLiteral("v")).SetAsCurrency(valores[i]);
      q.ParamByName(QStringLiteral("c")).SetAsInteger(Linhas[i].Codconferenciafechamento);
      q.ExecSQL();
    }
  });
  for (size_t i = 0; i < Linhas.size(); ++i)
    Linhas[i].Valor = valores[i];
  return TFuncoesUteis::ExibeMensagem(QStringLiteral("Confirma os Valores Informados?"), TASimNao);
}

void TConferenciaFechamentoRegras::Conclui(bool ok)
{
  EmTransacao(conn_, [&] {
    if (!TurnoAberto(conn_, codmovimento_)) return;
    Executa(conn_, ok ? QDeletaNaoInformado : QDeletaConferencia, codmovimento_);
  });
}

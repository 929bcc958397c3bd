/*
 * Finds the payments that have documents to print and sends each document to its printing hook.
 * One SQL text serves two searches, each filling in its own join and filter: a day's list for the
 * reprint window, and the first payment of a single sale. The day's rows stay in Linhas, which
 * Confirma indexes by the chosen row, so a search must come before a confirmation. The flags of a
 * row decide what is printed.
 */
#include "till/uReimprimirGerencialRegras.h"

#include "entities/sale/bvStatusNFCe.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "till/bvGanchosPDV.h"

#include <QCoreApplication>

#include <cmath>

namespace G = bv::pdv::ganchos;

// Each property has a column or alias of the same name in kSqlLinhas, such as razaosocialnome read
// as cliente for Cliente. A change to one side needs the same change on the other.
const bv::EntityMeta& bv::pdv::TLinhaGerencial::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaGerencial>("uReimprimirGerencialRegras.TLinhaGerencial")
                                   .prop(BV_MEMBRO(Codpgtomovimentoecf))
                                   .prop(BV_MEMBRO(Codvenda))
                                   .prop(BV_MEMBRO(Numeronf))
                                   .prop(BV_MEMBRO(Numerocaixa))
                                   .prop(BV_MEMBRO(Cliente))
                                   .prop(BV_MEMBRO(Formapagamento))
                                   .prop(BV_MEMBRO(Valorpago))
                                   .prop(BV_MEMBRO(Datahora))
                                   .prop(BV_MEMBRO(Prazo))
                                   .prop(BV_MEMBRO(Cheque))
                                   .prop(BV_MEMBRO(Tef))
                                   .prop(BV_MEMBRO(Guiacheque))
                                   .prop(BV_MEMBRO(Entrega))
                                   .build();
  return m;
}

namespace {

// %1: how the sale's NFC-e row joins; %2: which sales count.
const char* const kSqlLinhas =
    "select p.codpgtomovimentoecf, p.codvenda, v.numeronf, cx.numerocaixa, c.razaosocialnome as cliente, "
    "p.formapagamento, "
    "p.valorpago, p.datahora, coalesce(p.prazo, false) as prazo, coalesce(p.cheque, false) as cheque, "
    "coalesce(p.tef, false) as tef, coalesce(p.guiacheque, false) as guiacheque, "
    "coalesce(v.entrega, false) as entrega "
    "from pgtomovimentoecf p join venda v on v.codvenda = p.codvenda "
    "join modeloserie m on m.codmodeloserie = v.codmodeloserie "
    "%1 "
    "left join cliente c on c.codcliente = v.codcliente "
    "join caixa cx on cx.codcaixa = p.codcaixa "
    "where (p.vinculado is true or v.entrega is true) and coalesce(p.cancelado, false) = false "
    "and %2 order by p.datahora, p.codpgtomovimentoecf";

// The caller sets connection, text and parameters first. An empty result gives an empty vector.
std::vector<bv::pdv::TLinhaGerencial> Le(bv::db::Query& q)
{
  q.Open();
  return bv::LeLinhas<bv::pdv::TLinhaGerencial>(q);
}

// A document without a hook gives a message and returns, so the payment's other documents are
// still tried.
void Imprime(const bv::Gancho<void(int)>& g, int codigo)
{
  if (g)
    g(codigo);
  else
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
}

} // namespace

// The flags are independent: a payment with both Guiacheque and Prazo prints the two, in the order
// below. The delivery slip takes the sale's key, the others the payment's.
void bv::pdv::ImprimeDocumentosPagamento(const std::optional<TLinhaGerencial>& linha)
{
  if (!linha) return;
  if (linha->Cheque) Imprime(G::ImprimeCheque, linha->Codpgtomovimentoecf);
  if (linha->Guiacheque) Imprime(G::ImprimeGuiaCheque, linha->Codpgtomovimentoecf);
  if (linha->Prazo) Imprime(G::ImprimePromissoria, linha->Codpgtomovimentoecf);
  if (linha->Tef) Imprime(G::ImprimeComprovanteTEF, linha->Codpgtomovimentoecf);
  if (linha->Entrega) Imprime(G::ImprimeEntrega, linha->Codvenda);
}

// First means the earliest datahora, with the lower payment key deciding a tie: of payments at
// 10:00 and 10:02, the 10:00 one is returned. The result is empty when the sale has no linked
// payment or delivery that counts.
std::optional<bv::pdv::TLinhaGerencial> bv::pdv::PrimeiroPagamentoGerencial(int codvenda)
{
  // The printouts module's dataset (made when the program did not make it), given its statement at first use.
  if (!DMPDVRelatorio) new TDMPDVRelatorio(QCoreApplication::instance());
  bv::db::Query& QCupomGerencialUltimaVenda = DMPDVRelatorio->QCupomGerencialUltimaVenda;
  // The dataset is shared and may still be open from the previous call, so it is closed before its
  // connection and parameter change.
  QCupomGerencialUltimaVenda.Close();
  QCupomGerencialUltimaVenda.SetConnection(&bv::pdv::Estacao().Conexao());
  // The text is built once; later calls change only codvenda. Both document joins are left joins
  // because the filter accepts three models, and a '2D' or '59' sale without an nfce row would be
  // lost in an inner join.
  if (QCupomGerencialUltimaVenda.SQLText().isEmpty())
    QCupomGerencialUltimaVenda.SetSQL(
        QString::fromLatin1(kSqlLinhas)
            .arg(QStringLiteral("left join nfce n on n.codvenda = v.codvenda left join xmlsat s on s.codvenda = v.codvenda"),
                 QStringLiteral("p.codvenda = :codvenda and ((m.modelo = '2D' and v.situacao is null) or (m.modelo = "
                                "'59' and s.status = '%1') or (m.modelo = '65' and n.status in %2))")
                     .arg(nfcestatus::Transmitida, nfcestatus::SqlEmitidas())));
  QCupomGerencialUltimaVenda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  const auto linhas = Le(QCupomGerencialUltimaVenda);
  if (linhas.empty()) return std::nullopt;
  return linhas.front();
}

void TReimprimirGerencialRegras::Mostrado()
{
  TFuncoesUteis::Carregando(TCFim);
  // Today's date goes through the same text checks as a typed one.
  Pesquisa(bv::DateToStr(bv::Date()));
}

// False means the date was not accepted, and Linhas keeps the previous list. A day without
// payments answers true with an empty list.
bool TReimprimirGerencialRegras::Pesquisa(const QString& Data)
{
  if (!TFuncoesUteis::ValidaData(Data)) return false;
  TDateTime lido;
  if (!bv::TryStrToDate(Data.trimmed(), lido)) return false;
  // Drops the time of day. A value of 45000.75 gives the bounds 45000 and 45001, so a payment at
  // 23:59:59 is in and one at the next midnight is out.
  const double dia = std::floor(lido.Val);
  // The whole day: from its first instant up to the next day's, that one left out.
  bv::db::Query q(&estacao_->Conexao());
  // The inner join keeps only sales with an NFC-e row, so this list is narrower in document models
  // than the search by sale.
  q.SetSQL(QString::fromLatin1(kSqlLinhas)
               .arg(QStringLiteral("join nfce n on n.codvenda = v.codvenda"),
                    QStringLiteral("n.status in %1 and p.datahora >= :d1 and p.datahora < :d2")
                        .arg(nfcestatus::SqlFinais())));
  q.ParamByName(QStringLiteral("d1")).SetAsDateTime(TDateTime(dia));
  q.ParamByName(QStringLiteral("d2")).SetAsDateTime(TDateTime(dia + 1));
  Linhas = Le(q);
  return true;
}

// Answers true on every path: declined, no such row, or printed.
bool TReimprimirGerencialRegras::Confirma(int linha)
{
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Reimprimir o Cupom Gerencial Selecionado"),
                                    TAConfirmaCancela))
    return true;
  // With three rows only 0 to 2 pass; -1 or an empty list prints nothing.
  if (linha < 0 || linha >= int(Linhas.size())) return true;
  TFuncoesUteis::Carregando(TCInicio);
  // The destructor ends the loading window even when a printing hook raises.
  struct Fim {
    ~Fim() { TFuncoesUteis::Carregando(TCFim); }
  } fim;
  bv::pdv::ImprimeDocumentosPagamento(Linhas[size_t(linha)]);
  return true;
}

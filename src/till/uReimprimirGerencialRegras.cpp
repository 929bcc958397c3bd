#include "till/uReimprimirGerencialRegras.h"

#include "frame/uFuncoesUteis.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "till/bvGanchosPDV.h"

#include <cmath>

namespace G = bv::pdv::ganchos;

namespace {

const char* const kSqlLinhas =
    "select p.codpgtomovimentoecf, p.codvenda, v.numeronf, cx.numerocaixa, c.razaosocialnome, "
    "p.formapagamento, "
    "p.valorpago, p.datahora, coalesce(p.prazo, false) as prazo, coalesce(p.cheque, false) as cheque, "
    "coalesce(p.tef, false) as tef, coalesce(p.guiacheque, false) as guiacheque, "
    "coalesce(v.entrega, false) as entrega "
    "from pgtomovimentoecf p join venda v on v.codvenda = p.codvenda "
    "join modeloserie m on m.codmodeloserie = v.codmodeloserie "
    "join nfce n on n.codvenda = v.codvenda "
    "left join cliente c on c.codcliente = v.codcliente "
    "join caixa cx on cx.codcaixa = p.codcaixa "
    "where (p.vinculado is true or v.entrega is true) and coalesce(p.cancelado, false) = false "
    "and n.status in (%1) %2 order by p.datahora, p.codpgtomovimentoecf";

std::vector<bv::pdv::TLinhaGerencial> Le(bv::db::Query& q)
{
  std::vector<bv::pdv::TLinhaGerencial> r;
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    auto f = [&q](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
    bv::pdv::TLinhaGerencial l;
    l.Codpgtomovimentoecf = f("codpgtomovimentoecf").AsInteger();
    l.Codvenda = f("codvenda").AsInteger();
    l.Numeronf = f("numeronf").AsInteger();
    l.Numerocaixa = f("numerocaixa").AsString();
    l.Cliente = f("razaosocialnome").AsString();
    l.Formapagamento = f("formapagamento").AsString();
    l.Valorpago = f("valorpago").AsFloat();
    l.Datahora = f("datahora").AsDateTime();
    l.Prazo = f("prazo").AsBoolean();
    l.Cheque = f("cheque").AsBoolean();
    l.Tef = f("tef").AsBoolean();
    l.Guiacheque = f("guiacheque").AsBoolean();
    l.Entrega = f("entrega").AsBoolean();
    r.push_back(l);
  }
  return r;
}

void Imprime(const bv::Gancho<void(int)>& g, int codigo)
{
  if (g)
    g(codigo);
  else
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
}

} // namespace

void bv::pdv::ImprimeDocumentosPagamento(const std::optional<TLinhaGerencial>& linha)
{
  if (!linha) return;
  if (linha->Cheque) Imprime(G::ImprimeCheque, linha->Codpgtomovimentoecf);
  if (linha->Guiacheque) Imprime(G::ImprimeGuiaCheque, linha->Codpgtomovimentoecf);
  if (linha->Prazo) Imprime(G::ImprimePromissoria, linha->Codpgtomovimentoecf);
  if (linha->Tef) Imprime(G::ImprimeComprovanteTEF, linha->Codpgtomovimentoecf);
  if (linha->Entrega) Imprime(G::ImprimeEntrega, linha->Codvenda);
}

std::optional<bv::pdv::TLinhaGerencial> bv::pdv::PrimeiroPagamentoGerencial(int codvenda)
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QString::fromLatin1(kSqlLinhas)
               .arg(QStringLiteral("'Transmitida', 'Contingência'"),
                    QStringLiteral("and p.codvenda = :codvenda")));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  const auto linhas = Le(q);
  if (linhas.empty()) return std::nullopt;
  return linhas.front();
}

void TReimprimirGerencialRegras::Mostrado()
{
  TFuncoesUteis::Carregando(TCFim);
  Pesquisa(bv::DateToStr(bv::Date()));
}

bool TReimprimirGerencialRegras::Pesquisa(const QString& Data)
{
  if (!TFuncoesUteis::ValidaData(Data)) return false;
  TDateTime lido;
  if (!bv::TryStrToDate(Data.trimmed(), lido)) return false;
  const double dia = std::floor(lido.Val);
  // The whole day: from its first instant up to the next day's, that one left out.
  bv::db::Query q(&estacao_->Conexao());
  q.SetSQL(QString::fromLatin1(kSqlLinhas)
               .arg(QStringLiteral("'Transmitida', 'Contingência', 'Fechado'"),
                    QStringLiteral("and p.datahora >= :d1 and p.datahora < :d2")));
  q.ParamByName(QStringLiteral("d1")).SetAsDateTime(TDateTime(dia));
  q.ParamByName(QStringLiteral("d2")).SetAsDateTime(TDateTime(dia + 1));
  Linhas = Le(q);
  return true;
}

bool TReimprimirGerencialRegras::Confirma(int linha)
{
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Reimprimir o Cupom Gerencial Selecionado"),
                                    TAConfirmaCancela))
    return true;
  if (linha < 0 || linha >= int(Linhas.size())) return true;
  TFuncoesUteis::Carregando(TCInicio);
  struct Fim {
    ~Fim() { TFuncoesUteis::Carregando(TCFim); }
  } fim;
  bv::pdv::ImprimeDocumentosPagamento(Linhas[size_t(linha)]);
  return true;
}

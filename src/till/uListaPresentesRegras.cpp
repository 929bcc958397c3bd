#include "till/uListaPresentesRegras.h"

#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/rtl/BrFormat.h"

#include <algorithm>

const bv::EntityMeta& TListaPresentesRegras::TLista::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLista>("uListaPresentesRegras.TListaPresentesRegras::TLista")
                                   .prop(BV_MEMBRO(Codpresente))
                                   .prop(BV_MEMBRO(Nome1))
                                   .prop(BV_MEMBRO(Nome2))
                                   .build();
  return m;
}

const bv::EntityMeta& TListaPresentesRegras::TItem::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TItem>("uListaPresentesRegras.TListaPresentesRegras::TItem")
                                   .prop(BV_MEMBRO(Codpresente))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codigobarra))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Qtd))
                                   .build();
  return m;
}

TListaPresentesRegras::TListaPresentesRegras(bv::pdv::IEstacao& Estacao)
    : QListaPresenteados(&Estacao.Conexao()), QItensLista(&Estacao.Conexao()),
      QAtualizarQTDComprada(&Estacao.Conexao()), QEstornarQTDComprada(&Estacao.Conexao())
{
  QListaPresenteados.SetSQL(QStringLiteral("select codpresente, coalesce(nome1, '') as nome1, coalesce(nome2, "
                                           "'') as nome2 from presente order by codpresente"));
  QItensLista.SetSQL(QStringLiteral(
      "select pp.codpresente, pp.codproduto, coalesce(cb.codigobarra, '') as codigobarra, p.descricao, "
      "coalesce(pp.quantidade, 0) - coalesce(pp.qtdcomprado, 0) as qtd from produtopresente pp "
      "join presente pr on pr.codpresente = pp.codpresente join produto p on p.codproduto = pp.codproduto "
      "left join codigobarra cb on cb.codproduto = pp.codproduto where pp.codpresente = :codpresente "
      "order by p.descricao, pp.codproduto, cb.codigobarra"));
  QAtualizarQTDComprada.SetSQL(QStringLiteral(
      "update produtopresente set qtdcomprado = coalesce(qtdcomprado, 0) + :qtdcomprado where codproduto = "
      ":codproduto and codpresente = :codpresente"));
  QEstornarQTDComprada.SetSQL(QStringLiteral(
      "update produtopresente set qtdcomprado = coalesce(qtdcomprado, 0) - :qtdcomprado where codproduto = "
      ":codproduto and codpresente = :codpresente"));
}

void TListaPresentesRegras::Mostrado()
{
  bv::db::Query& q = QListaPresenteados;
  q.Close();
  q.Open();
  Listas.clear();
  if (!q.IsEmpty()) Listas.push_back({});
  for (TLista& l : bv::LeLinhas<TLista>(q))
    Listas.push_back(std::move(l));
  ListaAtual = Listas.empty() ? -1 : 0;
  Itens.clear();
  ItemAtual = -1;
}

void TListaPresentesRegras::SelecionaLista(int indice)
{
  if (indice >= 0 && indice < int(Listas.size())) ListaAtual = indice;
  Itens.clear();
  ItemAtual = -1;
  if (ListaAtual < 0 || Listas[size_t(ListaAtual)].Codpresente <= 0) return;
  bv::db::Query& q = QItensLista;
  q.Close();
  q.ParamByName(QStringLiteral("codpresente")).SetAsInteger(Listas[size_t(ListaAtual)].Codpresente);
  q.Open();
  for (TItem& i : bv::LeLinhas<TItem>(q))
    Itens.push_back(std::move(i));
  ItemAtual = Itens.empty() ? -1 : 0;
}

void TListaPresentesRegras::LocalizaCodigo(const QString& texto)
{
  const QString t = texto.trimmed();
  if (t.isEmpty()) return;
  for (size_t i = 0; i < Itens.size(); ++i) {
    const bool porCodigo =
        t.size() <= 7 && QString::number(Itens[i].Codproduto).compare(t, Qt::CaseInsensitive) == 0;
    const bool porBarras = t.size() >= 7 && Itens[i].Codigobarra.compare(t, Qt::CaseInsensitive) == 0;
    if (porCodigo || porBarras) {
      ItemAtual = int(i);
      return;
    }
  }
}

bool TListaPresentesRegras::Altera(const QString& quantidade, bool estorno)
{
  if (!TFuncoesUteis::ExibeMensagem(estorno ? QStringLiteral("Confirmar o Estorno do produto selecionado?")
                                            : QStringLiteral("Confirmar a Baixa do produto selecionado?"),
                                    TAConfirmaCancela))
    return false;
  double qtd = 0;
  const bool numero = bv::TryStrToFloat(quantidade.trimmed(), qtd);
  if (!numero || (!estorno && qtd == 0) || !(qtd >= 0)) {
    TFuncoesUteis::ExibeMensagem(estorno ? QStringLiteral("Impossível Estornar, Informe a quantidade!")
                                         : QStringLiteral("Impossível Confirmar, Informe a quantidade!"),
                                 TAPressioneESC);
    return false;
  }
  if (ItemAtual < 0 || ItemAtual >= int(Itens.size())) return false;
  const TItem& item = Itens[size_t(ItemAtual)];
  bv::db::Query& q = estorno ? QEstornarQTDComprada : QAtualizarQTDComprada;
  q.ParamByName(QStringLiteral("qtdcomprado")).SetAsFloat(qtd);
  q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(item.Codproduto);
  q.ParamByName(QStringLiteral("codpresente")).SetAsInteger(item.Codpresente);
  q.ExecSQL();
  TFuncoesUteis::ExibeMensagem(estorno ? QStringLiteral("Quantidade Estornada na Lista Com Sucesso!")
                                       : QStringLiteral("Quantidade Informada na Lista Com Sucesso!"),
                               TAPressioneESC);
  return true;
}

bool TListaPresentesRegras::Confirma(const QString& quantidade)
{
  return Altera(quantidade, false);
}

bool TListaPresentesRegras::Estorna(const QString& quantidade)
{
  return Altera(quantidade, true);
}

std::vector<int> TListaPresentesRegras::OrdemPesquisa(int coluna) const
{
  std::vector<int> ordem;
  for (int i = 0; i < int(Listas.size()); ++i)
    if (Listas[size_t(i)].Codpresente > 0) ordem.push_back(i);
  std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
    const TLista& x = Listas[size_t(a)];
    const TLista& y = Listas[size_t(b)];
    if (coluna == 1) return x.Nome1.compare(y.Nome1, Qt::CaseInsensitive) < 0;
    if (coluna == 2) return x.Nome2.compare(y.Nome2, Qt::CaseInsensitive) < 0;
    return x.Codpresente < y.Codpresente;
  });
  return ordem;
}

int TListaPresentesRegras::PesquisaLista(int coluna, const QString& texto) const
{
  for (int i : OrdemPesquisa(coluna)) {
    const TLista& l = Listas[size_t(i)];
    const QString valor = coluna == 1 ? l.Nome1 : coluna == 2 ? l.Nome2 : QString::number(l.Codpresente);
    if (valor.startsWith(texto, Qt::CaseInsensitive)) return i;
  }
  return -1;
}

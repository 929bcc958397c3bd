/*
 * Carries out the steps of the till's item windows: a typed text becomes a live sale item or a
 * product, the fields are worked out from it, and the last step either fills the caller's request
 * or writes through the controllers. The cancellation, price-list and seller rules only fill their
 * request. The discount, price-change and check rules write to the sale themselves. The windows
 * that take an item number share one lookup, which shows its own message on failure. Gravar
 * answers with a TFimJanela, where Fica keeps the window open for a correction.
 */
#include "till/uDialogosItemRegras.h"

#include "entities/config/uHelperConfig.h"
#include "entities/product/Controller.Produto.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "frame/bvAviso.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "till/UPDV.h"

#include <QHash>

#include <algorithm>

#include <cmath>

using bv::Aviso;

// The members carry the same names as the columns of the bar code query in SaiItem, which aliases
// codprodutovenda to item for this. Rename both sides together.
const bv::EntityMeta& TPedidoSelecionaItemCancelar::Linha::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<Linha>("uDialogosItemRegras.TPedidoSelecionaItemCancelar::Linha")
          .prop(BV_MEMBRO(Item))
          .prop(BV_MEMBRO(Codproduto))
          .prop(BV_MEMBRO(Codigobarra))
          .prop(BV_MEMBRO(Descricao))
          .prop(BV_MEMBRO(Quantidade))
          .build();
  return m;
}

const bv::EntityMeta& TSelecionaVendedorRegras::Linha::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Linha>("uDialogosItemRegras.TSelecionaVendedorRegras::Linha")
                                       .prop(BV_MEMBRO(Codvendedor))
                                       .prop(BV_MEMBRO(Nome))
                                       .prop(BV_MEMBRO(Inativo_funcionario))
                                       .prop(BV_MEMBRO(Inativo_vendedor))
                                       .build();
  return m;
}

// QtdConferido is the stored count, read back after each product, so the row itself never adds
// anything up.
const bv::EntityMeta& TConferenciaItensRegras::Linha::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Linha>("uDialogosItemRegras.TConferenciaItensRegras::Linha")
                                       .prop(BV_MEMBRO(Sequencia))
                                       .prop(BV_MEMBRO(Codigo))
                                       .prop(BV_MEMBRO(Descricao))
                                       .prop(BV_MEMBRO(Quantidade))
                                       .prop(BV_MEMBRO(QtdConferido))
                                       .build();
  return m;
}

namespace {

// The live item of the sale with the typed item number; null (with the message shown) otherwise.
std::unique_ptr<TProdutoVenda> ItemDigitado(int codvenda, const QString& texto)
{
  // Text that is no number counts as 0. Numbers of 0 or less skip the lookup and get a blank
  // entity, so the Sequencia test below covers them along with numbers the sale does not have.
  const int numero = bv::StrToIntDef(texto.trimmed(), 0);
  std::unique_ptr<TProdutoVenda> item =
      numero > 0 ? TController_ProdutoVenda::GetItem(codvenda, numero) : std::make_unique<TProdutoVenda>();
  if (item->Sequencia <= 0) {
    Aviso(QStringLiteral("Produto Não Localizado"));
    return nullptr;
  }
  // A cancelled item still exists in the sale, so it is told apart from a missing one with its own
  // message.
  if (item->StatusAtualizado) {
    Aviso(QStringLiteral("Produto Cancelado"));
    return nullptr;
  }
  return item;
}

double R2(double v)
{
  return bv::RoundABNT(v, 2);
}

} // namespace

// --- Price-list choice ---

QString TSelecionaPrecoProdutoRegras::TextoPreco(double v)
{
  return QStringLiteral("R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// The choice is cleared first, so a window left without choosing reports price 0. An unknown
// product gets three zero prices, which leaves every button disabled.
void TSelecionaPrecoProdutoRegras::Carrega()
{
  pedido_.PrecoSelecionado = 0;
  const auto p = TController_Produto::GetProduto(pedido_.CodProduto, 0, &estacao_->Conexao());
  Descricao = p ? p->Descricao : QString();
  Precos = p ? std::array<double, 3>{p->Preco, p->Precorevenda, p->Precorevista} : std::array<double, 3>{};
  const std::array<QString, 3> padrao = {QStringLiteral("Preço"), QStringLiteral("R$ Revenda"),
                                         QStringLiteral("P.M.C")};
  const std::array<const bv::TConfigChave*, 3> textos = {
      &bv::cfgSelecionaPrecoProdutoTexto1, &bv::cfgSelecionaPrecoProdutoTexto2, &bv::cfgSelecionaPrecoProdutoTexto3};
  for (size_t i = 0; i < 3; ++i) {
    const QString t = bv::LerConfigTexto(*textos[i], 0, &estacao_->Conexao());
    // Captions count from 1 while the prices count from 0: i = 1 gives "F2 - " and then the shop's
    // text, or "R$ Revenda" when none is set.
    Legendas[i] = QStringLiteral("F%1 - ").arg(i + 1) + (t.isEmpty() ? padrao[i] : t);
  }
}

// A price of 0 or less cannot be chosen, so a stored choice is above 0 and cannot be confused with
// the cleared value.
bool TSelecionaPrecoProdutoRegras::Escolhe(int i)
{
  if (!Habilitado(i)) return false;
  pedido_.PrecoSelecionado = Precos[size_t(i)];
  return true;
}

// --- Item cancellation ---

bool TCancelamentoProdutoRegras::MotivoObrigatorio() const
{
  return estacao_->Configuracao("pdv_motivocancelamentoitemobrigatorio");
}

QString TCancelamentoProdutoRegras::RotuloMotivo() const
{
  return MotivoObrigatorio() ? QStringLiteral("Motivo do Cancelamento (Obrigatório)")
                             : QStringLiteral("Motivo do Cancelamento");
}

QString TCancelamentoProdutoRegras::Descricao() const
{
  return pedido_.Produto && pedido_.Produto->Sequencia > 0 ? pedido_.Produto->Descricao : QString();
}

// The earlier item is dropped before anything else, so a failed search cannot leave the previous
// item ready to be cancelled. A bar code is turned into an item number first, and then both ways
// of typing go through ItemDigitado.
bool TCancelamentoProdutoRegras::SaiItem(const QString& texto)
{
  pedido_.Produto.reset();
  if (texto.trimmed().isEmpty()) return false;
  int numero = 0;
  bool escolhido = false;
  // Only text of these lengths, spaces included, is tried as a bar code. Without a match it is
  // still read as an item number.
  if (const qsizetype n = texto.size(); n == 8 || n == 12 || n == 13 || n == 14) {
    bv::db::Query QLocalizaItemVendaPorCodigoBarra(&estacao_->Conexao());
    QLocalizaItemVendaPorCodigoBarra.SetSQL(QStringLiteral(
        "select pv.codprodutovenda as item, pv.codigobarra, pv.codproduto, p.descricao, pv.quantidade, "
        "pv.statusatualizado from produtovenda pv inner join produto p on p.codproduto = pv.codproduto "
        "where pv.codvenda =:codvenda and pv.codigobarra = :codigobarra and pv.statusatualizado is null "
        "order by pv.codprodutovenda"));
    QLocalizaItemVendaPorCodigoBarra.ParamByName(QStringLiteral("codvenda")).SetAsInteger(pedido_.CodVenda);
    QLocalizaItemVendaPorCodigoBarra.ParamByName(QStringLiteral("codigobarra")).SetAsString(texto);
    QLocalizaItemVendaPorCodigoBarra.Open();
    auto linhas = bv::LeLinhas<TPedidoSelecionaItemCancelar::Linha>(QLocalizaItemVendaPorCodigoBarra);
    // A single match needs no question. The same bar code sold on several lines does, since each
    // line is an item of its own.
    if (linhas.size() == 1) {
      numero = linhas.front().Item;
      escolhido = true;
    } else if (linhas.size() > 1) {
      TPedidoSelecionaItemCancelar escolha;
      escolha.Linhas = std::move(linhas);
      // Confirmed without a row chosen: no item; cancelled: the text read as a number.
      if (MostraJanelaPDV(escolha)) {
        numero = std::max(escolha.ItemSelecionado, 0);
        escolhido = true;
      }
    }
  }
  // With escolhido set, the number found replaces the typed text: a bar code matching item 4 looks
  // up "4". A confirmed choice without a row looks up "0" and ends in the not-found message.
  std::unique_ptr<TProdutoVenda> item =
      ItemDigitado(pedido_.CodVenda, escolhido ? QString::number(numero) : texto);
  if (!item) return false;
  pedido_.Produto = std::move(item);
  return true;
}

// Nothing is cancelled here: the request gets the reason, and the result tells the caller whether
// the operator confirmed. A missing mandatory reason keeps the window open.
TFimJanela TCancelamentoProdutoRegras::Gravar(const QString& motivo)
{
  if (!pedido_.Produto || pedido_.Produto->Sequencia <= 0) return TFimJanela::Cancelada;
  if (MotivoObrigatorio() && motivo.isEmpty()) {
    Aviso(QStringLiteral("Motivo do Cancelamento Obrigatório!"));
    return TFimJanela::Fica;
  }
  pedido_.Motivo = motivo;
  return TFuncoesUteis::ExibeMensagem(QStringLiteral("Confirma o Cancelamento do Produto?"), TANaoSim)
             ? TFimJanela::Confirmada
             : TFimJanela::Cancelada;
}

// --- Item discount and surcharge ---

bool TDescAcrescProdutoRegras::SaiItem(const QString& texto)
{
  Produto = ItemDigitado(CodVenda, texto);
  Atualiza();
  return Produto != nullptr;
}

// Total is the item's value before its discount and surcharge, so both are taken back out of the
// stored total. With 95.00 stored after a discount of 10.00, Total is 105.00 and ValorFinal comes
// to 95.00 again. The percentages start at 0 even when the item already has an amount.
void TDescAcrescProdutoRegras::Atualiza()
{
  Descricao.clear();
  Total = AcrescimoValor = AcrescimoPerc = DescontoValor = DescontoPerc = 0;
  if (Produto) {
    Descricao = Produto->Descricao;
    Total = R2(Produto->Valortotal + Produto->Descontoitem - Produto->Acrescimoitem);
    AcrescimoValor = Produto->Acrescimoitem;
    DescontoValor = Produto->Descontoitem;
  }
  RecalculaFinal();
}

void TDescAcrescProdutoRegras::RecalculaFinal()
{
  ValorFinal = R2(Total + AcrescimoValor - DescontoValor);
}

// Surcharge and discount exclude each other: an amount above 0 clears the other pair, while 0
// leaves it alone. A surcharge of 4.00 on 80.00 shows 5%. A zero Total gives 0% instead of a
// division by zero.
void TDescAcrescProdutoRegras::SaiAcrescimoValor()
{
  AcrescimoPerc = 0;
  if (AcrescimoValor > 0) {
    DescontoValor = DescontoPerc = 0;
    AcrescimoPerc = Total == 0 ? 0 : R2(AcrescimoValor / Total * 100);
  }
  RecalculaFinal();
}

void TDescAcrescProdutoRegras::SaiDescontoValor()
{
  DescontoPerc = 0;
  if (DescontoValor > 0) {
    AcrescimoValor = AcrescimoPerc = 0;
    DescontoPerc = Total == 0 ? 0 : R2(DescontoValor / Total * 100);
  }
  RecalculaFinal();
}

// Needs EntraAcrescimoPerc on entering the field. Passing through without a change must not
// recompute the amount from the rounded percentage: 100.01 on 3000.00 shows 3.33%, which would
// turn back into 99.90.
void TDescAcrescProdutoRegras::SaiAcrescimoPerc()
{
  if (AcrescimoPerc == oldPercAcres_) return;
  AcrescimoValor = 0;
  if (AcrescimoPerc > 0) {
    DescontoValor = DescontoPerc = 0;
    AcrescimoValor = R2(Total * AcrescimoPerc / 100);
  }
  RecalculaFinal();
}

// Mirrors SaiAcrescimoPerc, with the percentage kept by EntraDescontoPerc.
void TDescAcrescProdutoRegras::SaiDescontoPerc()
{
  if (DescontoPerc == oldPercDesc_) return;
  DescontoValor = 0;
  if (DescontoPerc > 0) {
    AcrescimoValor = AcrescimoPerc = 0;
    DescontoValor = R2(Total * DescontoPerc / 100);
  }
  RecalculaFinal();
}

TFimJanela TDescAcrescProdutoRegras::Gravar()
{
  if (!Produto) return TFimJanela::Cancelada;
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Confirma?"), TASimNao)) return TFimJanela::Cancelada;
  // A refused discount leaves the item as it was: nothing is written before the limit passed.
  if (DescontoValor > 0 && !TPDV::ValidaLimiteDesconto(DescontoValor, Total)) return TFimJanela::Fica;
  RecalculaFinal();
  // The unit price is rounded but the total is stored as it stands: 10.00 for 3 units stores 3.33
  // and 10.00, not 9.99. A quantity of 0 or less takes the whole value as the unit price.
  const double unitario = Produto->Quantidade > 0 ? R2(ValorFinal / Produto->Quantidade) : ValorFinal;
  TController_ProdutoVenda::AtualizaDescontoAcrescimoItem(Produto->Sequencia, DescontoValor, AcrescimoValor,
                                                          unitario, ValorFinal);
  // Runs after the item is stored, since the sale's totals have to take in its new values.
  TController_Venda::RecalculaTotais(Produto->Codvenda);
  return TFimJanela::Confirmada;
}

// --- Seller choice ---

void TSelecionaVendedorRegras::Carrega()
{
  pedido_.codvendedor = 0;
  estacao_->TecladoMouseBloqueado() = false;
  Linhas.clear();
  // The blank row has code 0 and is not inactive, so confirming it means no seller.
  Linhas.push_back({});
  bv::db::Query q(&estacao_->Conexao());
  // The left join keeps sellers without an employee record, and coalesce counts them as having an
  // active one.
  q.SetSQL(QStringLiteral(
      "select v.codvendedor, cast(v.nome as varchar(41)) as nome, coalesce(f.inativo, false) as "
      "inativo_funcionario, coalesce(v.inativo, false) as inativo_vendedor from vendedor v left join "
      "funcionario "
      "f on f.codfuncionario = v.codfuncionario order by v.codvendedor"));
  q.Open();
  const bool semFuncionarioInativo = estacao_->Configuracao("naoexibir_usuario_inativo");
  const bool semVendedorInativo = estacao_->Configuracao("naoexibir_vendedor_inativo");
  for (Linha& l : bv::LeLinhas<Linha>(q)) {
    if ((semFuncionarioInativo && l.Inativo_funcionario) || (semVendedorInativo && l.Inativo_vendedor)) continue;
    Linhas.push_back(std::move(l));
  }
}

// An index outside the list acts as the blank row. The inactive checks still matter because
// Carrega hides such sellers only when the settings say so. A refusal leaves the request
// untouched.
bool TSelecionaVendedorRegras::Confirma(int indice)
{
  const Linha l = indice >= 0 && size_t(indice) < Linhas.size() ? Linhas[size_t(indice)] : Linha{};
  if (l.Inativo_funcionario) {
    Aviso(QStringLiteral("Usuário Inativo!"));
    return false;
  }
  if (l.Inativo_vendedor) {
    Aviso(QStringLiteral("Vendedor Inativo!"));
    return false;
  }
  pedido_.codvendedor = l.Codvendedor;
  return true;
}

// --- Item values ---

double TInformaValoresProdutoRegras::Total(double quantidade, double preco)
{
  return R2(quantidade * preco);
}

// Rounding means the two calculations do not always undo each other: a total of 10.00 for 3 units
// gives 3.33, and Total then gives 9.99.
double TInformaValoresProdutoRegras::Preco(double total, double quantidade, double precoAtual)
{
  return quantidade == 0 ? precoAtual : R2(total / quantidade);
}

// --- Sold-item price change ---

bool TAlteraPrecoRegras::SaiItem(const QString& texto)
{
  Produto = ItemDigitado(CodVenda, texto);
  Atualiza();
  return Produto != nullptr;
}

void TAlteraPrecoRegras::Atualiza()
{
  Descricao.clear();
  Total = Preco = 0;
  if (Produto) {
    Descricao = Produto->Descricao;
    Total = Produto->Valortotal;
    Preco = Produto->Valorunitario;
  }
  SaiPreco();
}

// Atualiza ends here too, so a newly found item shows price times quantity. Without an item the
// total is 0.
void TAlteraPrecoRegras::SaiPreco()
{
  Total = Produto ? R2(Preco * Produto->Quantidade) : 0;
}

TFimJanela TAlteraPrecoRegras::Gravar()
{
  if (!Produto) return TFimJanela::Cancelada;
  if (!TFuncoesUteis::ExibeMensagem(
          QStringLiteral("Confirma a Alteração do Preço de Venda Do Item Nessa Operação?"), TASimNao))
    return TFimJanela::Cancelada;
  // Only the price is handed over; the total shown is not. The open sale's total is refreshed
  // afterwards, once the item has its new price.
  TController_ProdutoVenda::AlteraPreco(Produto->Sequencia, Preco);
  TPDV::AtualizaTotalVendaAberta(Produto->Codvenda);
  return TFimJanela::Confirmada;
}

// --- Item check ---

TConferenciaItensRegras::TEstado TConferenciaItensRegras::Linha::Estado() const
{
  if (QtdConferido == 0) return TEstado::NaoConferido;
  return bv::RoundABNT(Quantidade, 4) == bv::RoundABNT(QtdConferido, 4) ? TEstado::Conferido
                                                                        : TEstado::ComDivergencia;
}

// The counts are zeroed before loading, or the list would show those of an earlier check. Atual is
// -1 for a sale without live items.
void TConferenciaItensRegras::Abre()
{
  TController_ProdutoVenda::ZeraConferencia(CodVenda);
  CarregaLista();
  Atual = Linhas.empty() ? -1 : 0;
}

// The query takes its connection from the parameter because it is initialised before estacao_.
TConferenciaItensRegras::TConferenciaItensRegras(bv::pdv::IEstacao& Estacao)
    : QItensVenda(&Estacao.Conexao()), estacao_(&Estacao)
{
  // Lines sold without a bar code show the product code instead. Cancelled items are left out.
  QItensVenda.SetSQL(QStringLiteral(
      "select pv.sequencia, cast(case when coalesce(pv.codigobarra, '') <> '' then pv.codigobarra else "
      "cast(pv.codproduto as varchar) end as varchar(14)) as codigo, cast(p.descricao as varchar(120)) as "
      "descricao, pv.quantidade, coalesce(pv.qtdconferido, 0) as qtdconferido from produtovenda pv inner join "
      "produto p on p.codproduto = pv.codproduto where pv.codvenda = :codvenda and pv.statusatualizado is null "
      "order by pv.sequencia"));
  QItensVenda.SetAutoPrepare(true);
}

// Closes the query before giving it the sale again, as it is reused for every reload. Atual is not
// touched, so callers must set it when the rows may have changed.
void TConferenciaItensRegras::CarregaLista()
{
  Linhas.clear();
  bv::db::Query& q = QItensVenda;
  q.Close();
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(CodVenda);
  q.Open();
  Linhas = bv::LeLinhas<Linha>(q);
  q.Close();
}

// True means that some text was handled, not that a product was counted: the not-found cases also
// return true after their message.
bool TConferenciaItensRegras::Le(const QString& texto)
{
  if (texto.trimmed().isEmpty()) return false;
  // The product as the sale screen finds it.
  const auto p = TController_Produto::LocalizaProduto(texto, &estacao_->Conexao());
  if (!p || p->Codproduto <= 0) {
    Aviso(QStringLiteral("Produto não localizado"));
    return true;
  }
  const int codproduto = p->Codproduto;
  const QString descricao = p->Descricao;
  double quantidade = 1;
  // The scale is read only when it is enabled and the product is sold by KG. Everything else
  // counts one unit per reading.
  if (estacao_->Configuracao("balancaintegrada") && p->Unidademedida.toUpper() == u"KG")
    quantidade = TPDV::LePesoBalanca();
  // Returns the sequence of the item that took the count; 0 or less means the product is not in
  // the sale.
  const int sequencia = TController_ProdutoVenda::ConfereItem(CodVenda, codproduto, quantidade);
  if (sequencia > 0) {
    CarregaLista();
    // The reload replaced the rows, so the counted item is found again by its sequence to become
    // the current row.
    for (size_t i = 0; i < Linhas.size(); ++i)
      if (Linhas[i].Sequencia == sequencia) Atual = int(i);
  } else {
    TFuncoesUteis::TocaSom();
    Aviso(QStringLiteral("Produto ") + descricao + QStringLiteral(" Não Registrado Na Venda."));
  }
  return true;
}

// Both uncounted items and differing counts raise the question, and only once for the whole list.
// An empty list passes without it.
bool TConferenciaItensRegras::Prossegue()
{
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (Linhas[i].Estado() != TEstado::Conferido) {
      // The list stands on the first item that differs while the question is asked.
      Atual = int(i);
      return TFuncoesUteis::ExibeMensagem(
          QStringLiteral("Existem Itens com Diferença na Conferência\r\nDeseja Prosseguir?"), TASimNao);
    }
  return true;
}

#include "tables/import/uFuncoesImportaPedido.h"

#include "entities/order/Controller.Mesa.h"
#include "entities/order/Controller.PedidoVenda.h"
#include "entities/order/Controller.ProdutoPedidoVenda.h"
#include "entities/order/uReservaPedido.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "entities/till/Controller.ContasaReceber.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "frame/uDMUteis_PDV.h"
#include "frame/uFuncoesUteis.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "tables/import/bvGanchosImportacao.h"
#include "tables/import/uDMPedido.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uOperador.h"
#include "till/UPDV.h"
#include "till/uPDVInterno.h"

#include <map>
#include <set>

using bv::pdv::Configuracao;
using bv::pedido::TImportacaoEmCurso;
using bv::pedido::TOrigemVenda;

namespace {

// A refusal found after the sale was started: the import's writes are undone and its lines shown.
struct TRecusaImportacao {
  QStringList Linhas;
  bool Tomado = false; // another sale holds the order
};

// The sale this import started for an order another till took meanwhile: gone again with its number, and
// the till free, when it holds nothing and no later number was drawn; otherwise it stays open as it is.
void DescartaVendaIniciada(int codvenda)
{
  try {
    if (TController_Venda::ExcluiVendaVazia(codvenda, &bv::pdv::Estacao().Conexao())) PDV::LiberaCaixa();
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("ImportaPedido.DescartaVendaIniciada"),
                                bv::ExceptionMessage(e));
  }
}

void Linha(QString& Mensagens, const QString& texto)
{
  Mensagens += texto + QLatin1Char('\n');
}

QString JaImportado(const QString& n)
{
  return QStringLiteral("Pedido: ") + n + QStringLiteral(" Já Importado em Outra Venda!");
}

// A product of the order: what its items need together, its stock and whether it has a purchase entry.
struct TLinhaEstoqueImportacao final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codproduto = 0;
  double Qtd_necessaria = 0, Estoque_atual = 0;
  bool Tem_entrada = false;
};
const bv::EntityMeta& TLinhaEstoqueImportacao::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaEstoqueImportacao>("uFuncoesImportaPedido.TLinhaEstoqueImportacao")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Qtd_necessaria))
                                   .prop(BV_MEMBRO(Estoque_atual))
                                   .prop(BV_MEMBRO(Tem_entrada))
                                   .build();
  return m;
}

// Entry mode: the products of the order with no purchase entry, or (unless negative stock is allowed) with
// less stock than the order's items need together.
std::set<int32_t> ProdutosSemEntradaOuEstoque(int32_t codpedidovenda, bool estoquenegativo, bv::db::Connection* c)
{
  bv::db::Query q(c);
  q.SetSQL(QStringLiteral(
      "select ppv.codproduto, sum(ppv.quantidade) as qtd_necessaria, coalesce(max(p.quantidade), 0) as estoque_atual, "
      "exists (select 1 from produtocompra pc where pc.codproduto = ppv.codproduto) as tem_entrada "
      "from produtopedidovenda ppv join produto p on p.codproduto = ppv.codproduto "
      "where ppv.codpedidovenda = :codpedidovenda and coalesce(ppv.cancelado, false) = false "
      "group by ppv.codproduto"));
  q.ParamByName(u"codpedidovenda").SetAsInteger(codpedidovenda);
  q.Open();
  std::set<int32_t> fora;
  for (const auto& l : bv::LeLinhas<TLinhaEstoqueImportacao>(q))
    if (!l.Tem_entrada || (!estoquenegativo && l.Qtd_necessaria > l.Estoque_atual)) fora.insert(l.Codproduto);
  return fora;
}

// The order's cancelled items, by their row's code: they stay out of the sale.
std::set<int32_t> ItensCancelados(int32_t codpedidovenda, bv::db::Connection* c)
{
  bv::db::Query q(c);
  q.SetSQL(QStringLiteral("select codprodutopedidovenda from produtopedidovenda "
                          "where codpedidovenda = :codpedidovenda and coalesce(cancelado, false) = true"));
  q.ParamByName(u"codpedidovenda").SetAsInteger(codpedidovenda);
  q.Open();
  std::set<int32_t> r;
  for (q.First(); !q.Eof(); q.Next())
    r.insert(q.Fields(0).AsInteger());
  return r;
}

// The products of the items that are blocked, or have no row any more.
std::set<int32_t> ProdutosBloqueados(const bv::TObjectList<TProdutoPedidoVenda>& itens, bv::db::Connection* c)
{
  QList<int32_t> cods;
  for (const auto& i : itens)
    cods << i->Codproduto;
  bv::db::Query q(c);
  QStringList lista;
  for (int32_t cod : cods)
    lista << QString::number(cod);
  // The codes go as one array value, never as statement text.
  q.SetSQL(QStringLiteral("select codproduto from produto where codproduto = any(cast(:cods as integer[])) "
                          "and inativo = false"));
  q.ParamByName(u"cods").SetAsString(QLatin1Char('{') + lista.join(QLatin1Char(',')) + QLatin1Char('}'));
  q.Open();
  std::set<int32_t> ativos;
  for (q.First(); !q.Eof(); q.Next())
    ativos.insert(q.Fields(0).AsInteger());
  std::set<int32_t> r;
  for (int32_t cod : cods)
    if (!ativos.count(cod)) r.insert(cod);
  return r;
}

} // namespace

void TFuncoesImportaPedido::ChamaImportacao()
{
  if (Configuracao("importardavretaguarda")) {
    ChamaImportaDAV();
    return;
  }
  if (Configuracao("importarcomandamesabalcao") || Configuracao("pdvimportacomandarapida")) ChamaImportaComanda();
}

bool TFuncoesImportaPedido::VerificaAntesDeImportar()
{
  if (!bv::pdv::VerificaOperadorAberto()) {
    PDV::ExibeStatusCaixa(2);
    return false;
  }
  return bv::pdv::VerificaLimiteSangria();
}

void TFuncoesImportaPedido::ChamaImportaComanda()
{
  if (!Configuracao("importabalcaomultiplo") && PDV::VendaEmAndamento()) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não é Possível Importar em Venda Já Iniciada."), TAPressioneESC);
    return;
  }
  if (Configuracao("pdvimportacomandarapida")) {
    bv::importacao::TPedidoImportaComanda janela;
    bv::ui::GetPresenter()->MostrarJanela(janela);
  } else {
    bv::importacao::TPedidoSelecionaMesaEntrega janela;
    bv::ui::GetPresenter()->MostrarJanela(janela);
  }
}

bool TFuncoesImportaPedido::ImportaMesa(int CodPedido, bool Perguntar)
{
  using CM = TController_Mesa;
  bv::db::Connection* c = &bv::pdv::Estacao().Conexao();
  const auto avisa = [&](const QString& texto) {
    if (Perguntar && !texto.trimmed().isEmpty()) TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  };
  auto pedido = CM::GetPedido(CodPedido, c);
  if (pedido->CodPedido <= 0) {
    avisa(QStringLiteral("Mesa / Comanda Não Localizada!"));
    return false;
  }
  const auto mesa = CM::GetMesa(pedido->Codmesa, c);
  const QString nome = mesa->Codmesa > 0 ? mesa->Nome : QString::number(pedido->Codmesa);
  const QString jaImportada = QStringLiteral("Mesa / Comanda Nº ") + nome + QStringLiteral(" Já Importada em Outra Venda!");
  // One till imports an order at a time: another one trying it meanwhile is told so before it starts a
  // sale, and finds it as that till left it once it is free.
  const TImportacaoEmCurso emCurso(TOrigemVenda::Mesa, CodPedido, c);
  if (!emCurso.Obtida()) {
    avisa(QStringLiteral("Mesa / Comanda Nº ") + nome + QStringLiteral(" Sendo Importada em Outro Caixa!"));
    return false;
  }
  pedido = CM::GetPedido(CodPedido, c);
  // Settled or cancelled elsewhere after the list was read.
  if (pedido->CodVenda > 0 || pedido->Cancelado) {
    avisa(jaImportada);
    return false;
  }
  const bool semItens = mesa->Codmesa > 0 && mesa->Codpedido == pedido->CodPedido ? CM::FechaMesaSemItens(mesa->Codmesa, c)
                                                                                   : CM::FechaPedidoSemItens(CodPedido, c);
  if (semItens) {
    avisa(QStringLiteral("Mesa / Comanda Sem Produtos, Fechada Automaticamente!"));
    return false;
  }
  if (!ConfirmaImportacao(1, nome, pedido->Valortotalnf, Perguntar)) return false;
  const int codcaixa = bv::pdv::Estacao().Caixa().Codcaixa;
  QString relatorio;
  if (!TController_Venda::ValidaProdutosFiscais(1, codcaixa, CodPedido, true, relatorio, c)) {
    avisa(relatorio.trimmed());
    return false;
  }
  const bool vendaNova = bv::pdv::CodVendaAberta() <= 0;
  IniciaVendaImportacao(pedido->Codvendedor);
  const int codvenda = bv::pdv::CodVendaAberta();
  if (codvenda <= 0) return false;

  bool reservado = false;
  try {
    bv::EmTransacao(c, [&] {
      // The claim first: of two tills importing the order at once, the second waits here for the first
      // one's transaction and then finds it taken.
      if (!CM::ReservaPedido(CodPedido, codvenda, c)) return;
      reservado = true;
      TController_Venda::GerarProdutosMesa(codcaixa, codvenda, CodPedido, c);
      TController_Venda::GerarPagamentosMesa(codvenda, CodPedido, c);
      auto atual = CM::GetPedido(CodPedido, c);
      TController_Venda::ImportaDadosMesa(codvenda, *atual, c);
      CM::FinalizaPedido(*atual, codvenda, c);
    });
  } catch (...) {
    // Nothing of the order stayed behind; the sale on screen shows what it holds.
    try {
      PDV::AtualizaVendaAberta();
    } catch (const std::exception&) {
    }
    throw;
  }
  if (!reservado && vendaNova) DescartaVendaIniciada(codvenda);
  PDV::AtualizaVendaAberta();
  if (!reservado) avisa(jaImportada);
  return reservado;
}

bool TFuncoesImportaPedido::LiberaMesaComanda(const QString& Numero)
{
  const auto mesa = TController_Mesa::GetMesa(0, TController_Mesa::NomeDigitado(Numero), false, false, false, false,
                                              &bv::pdv::Estacao().Conexao());
  if (mesa->Codmesa <= 0 || mesa->Codpedido <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Mesa / Comanda Não Localizada!"), TAPressioneESC);
    return false;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Liberar a Mesa / Comanda: ") + Numero + QLatin1Char('?'),
                                    TANaoSim))
    return false;
  // Releasing cancels the order and removes its cash-book rows: an administrator consents first.
  if (!TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Liberar Mesa / Comanda"),
                                            QStringLiteral("TFImportaComanda")))
    return false;
  bool ok = false;
  try {
    ok = TController_Mesa::CancelaMesa(mesa->Codmesa, QString(), false, &bv::pdv::Estacao().Conexao());
  } catch (const std::exception&) {
    ok = false;
  }
  TFuncoesUteis::ExibeMensagem(ok ? QStringLiteral("Mesa / Comanda Liberada!")
                                  : QStringLiteral("Não Foi Possível Liberar a Mesa / Comanda."),
                               TAPressioneESC);
  return ok;
}

bool TFuncoesImportaPedido::VisualizaComanda(const QString& Numero)
{
  const auto mesa = TController_Mesa::GetMesa(0, TController_Mesa::NomeDigitado(Numero), false, false, false, false,
                                              &bv::pdv::Estacao().Conexao());
  if (mesa->Codmesa <= 0 || mesa->Codpedido <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Mesa / Comanda Não Localizada!"), TAPressioneESC);
    return false;
  }
  bv::importacao::TPedidoVisualizarComanda janela;
  janela.Titulo = QStringLiteral("Produtos da Comanda Nº ") + Numero;
  janela.Total = QStringLiteral(" Total R$ ") + bv::FormatFloat(QStringLiteral("0.00"), mesa->ValorTotalGeral);
  janela.Codpedido = mesa->Codpedido;
  bv::ui::GetPresenter()->MostrarJanela(janela);
  return true;
}

void TFuncoesImportaPedido::ExibeMesa(int CodPedido)
{
  bv::importacao::TPedidoExibeMesa janela;
  janela.Codpedido = CodPedido;
  bv::ui::GetPresenter()->MostrarJanela(janela);
}

void TFuncoesImportaPedido::ChamaImportaDAV()
{
  if (!Configuracao("importabalcaomultiplo") && !PDV::CaixaLivre(true)) return;
  TDMPedido::Criando = true;
  bv::importacao::TPedidoImportaPedido janela;
  bv::ui::GetPresenter()->MostrarJanela(janela);
}

bool TFuncoesImportaPedido::ConfirmaImportacao(int Tipo, const QString& Numero, double Valor, bool Perguntar)
{
  if (!Perguntar) return true;
  QString tipo;
  switch (Tipo) {
  case 1: tipo = QStringLiteral("a Mesa / Comanda Nº "); break;
  case 2: tipo = QStringLiteral("a Entrega / Balcão Nº "); break;
  case 3: tipo = QStringLiteral("o Pedido Nº "); break;
  default: break;
  }
  return TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Importar ") + tipo + Numero + QStringLiteral(" Valor R$ ") +
                                          bv::FormatFloat(QStringLiteral("0.00"), Valor) + QLatin1Char('?'),
                                      TASimNao);
}

bool TFuncoesImportaPedido::IniciaVendaImportacao(int CodVendedor)
{
  if (Configuracao("importabalcaomultiplo") && !PDV::CaixaLivre(false)) return false;
  return PDV::IniciaVenda(QString(), CodVendedor) > 0;
}

bool TFuncoesImportaPedido::ImportaPedidoVenda(int CodPedidoVenda, bool Lote, QString& Mensagens)
{
  bv::db::Connection* c = &bv::pdv::Estacao().Conexao();
  const QString n = QString::number(CodPedidoVenda);
  // One till imports an order at a time: another one trying it meanwhile is told so before it starts a
  // sale, and finds it as that till left it once it is free.
  const TImportacaoEmCurso emCurso(TOrigemVenda::PedidoVenda, CodPedidoVenda, c);
  if (!emCurso.Obtida()) {
    Linha(Mensagens, QStringLiteral("Pedido: ") + n + QStringLiteral(" Sendo Importado em Outro Caixa!"));
    return false;
  }
  const auto pedido = TController_PedidoVenda::GetPedidoVenda(CodPedidoVenda, c);
  auto itens = TController_ProdutoPedidoVenda::GetItensImportar(CodPedidoVenda, c);
  if (const std::set<int32_t> cancelados = ItensCancelados(CodPedidoVenda, c); !cancelados.empty())
    for (int i = itens->Count() - 1; i >= 0; --i)
      if (cancelados.count((*itens)[i].CodProdutoPedidoVenda)) itens->Extract(i);
  if (pedido->Codpedidovenda <= 0) {
    Linha(Mensagens, QStringLiteral("Pedido não Localizado!"));
    return false;
  }
  if (!(pedido->Valortotalprodutos > 0)) {
    Linha(Mensagens, QStringLiteral("Impossível Importar Pedido: ") + n + QStringLiteral(" Zerado!"));
    return false;
  }
  if (itens->Count() == 0) {
    Linha(Mensagens, QStringLiteral("Pedido: ") + n + QStringLiteral(" Sem Produtos, Impossível Importar!"));
    return false;
  }
  // Another till imported it after the list was read.
  if (pedido->CodVenda > 0 || !pedido->NumeroNfEcf.trimmed().isEmpty()) {
    Linha(Mensagens, JaImportado(n));
    return false;
  }
  // Cancelled (or put in any other state) after the list was read: only open, ready and finished orders
  // wait for the till.
  if (const QString st = pedido->Status.trimmed(); st != u"A" && st != u"F" && st != u"P") {
    Linha(Mensagens, QStringLiteral("Pedido: ") + n + QStringLiteral(" Indisponível para Importação!"));
    return false;
  }

  const bool estoqueBaixado = Configuracao("inserelivrocaixapedidobalcao") && Configuracao("baixarpedidoimportadolc") &&
                              (pedido->Status == u"F" || pedido->Status == u"P");
  const bool modoEntrada = Configuracao("importaritempossuieentrada");
  const bool estoqueNegativo = Configuracao("estoquenegativo");
  if (modoEntrada) {
    const std::set<int32_t> fora = ProdutosSemEntradaOuEstoque(CodPedidoVenda, estoqueNegativo, c);
    for (int i = itens->Count() - 1; i >= 0; --i)
      if (fora.count((*itens)[i].Codproduto)) itens->Extract(i);
    if (itens->Count() == 0) return false;
  } else if (!estoqueNegativo && !estoqueBaixado) {
    const auto saida = TbvEstoque::New(c)->Saida();
    bool suficiente = true;
    for (const auto& i : *itens)
      if (!saida->VerificarQuantidade(TTipoMovimentacao::tmVenda, i->Codproduto, i->Quantidade)) {
        Linha(Mensagens, QStringLiteral("Pedido: ") + n + QStringLiteral(" Produto: ") + QString::number(i->Codproduto) +
                             QStringLiteral(" sem quantidade suficiente para importar"));
        suficiente = false;
      }
    if (!suficiente) return false;
  }

  // The item road's own rules, checked before anything is written: a blocked product, or an item without
  // quantity, keeps the whole order out.
  bool itensValidos = true;
  const std::set<int32_t> bloqueados = ProdutosBloqueados(*itens, c);
  for (const auto& i : *itens) {
    const QString p = QString::number(i->Codproduto);
    if (bloqueados.count(i->Codproduto)) {
      Linha(Mensagens, QStringLiteral("Pedido: ") + n + QStringLiteral(" Produto: ") + p + QStringLiteral(" Bloqueado"));
      itensValidos = false;
    } else if (!(i->Quantidade > 0)) {
      Linha(Mensagens, QStringLiteral("Pedido: ") + n + QStringLiteral(" Produto: ") + p + QStringLiteral(" sem Quantidade"));
      itensValidos = false;
    }
  }
  if (!itensValidos) return false;

  const int codcaixa = bv::pdv::Estacao().Caixa().Codcaixa;
  if (modoEntrada) {
    for (const auto& i : *itens) {
      std::unique_ptr<TVTribProdutoPdv> trib;
      QString motivo;
      if (!TController_Venda::ValidaFiscalProduto(codcaixa, i->Codproduto, false, false, true, trib, motivo, c)) {
        Linha(Mensagens, QStringLiteral("Pedido: ") + n + QStringLiteral(" - Cód. Produto: ") +
                             QString::number(i->Codproduto) + QLatin1Char(' ') + motivo);
        return false;
      }
    }
  } else {
    QString relatorio;
    if (!TController_Venda::ValidaProdutosFiscais(3, codcaixa, CodPedidoVenda, true, relatorio, c)) {
      Linha(Mensagens, QStringLiteral("Pedido: ") + n + QLatin1Char(' ') + relatorio.trimmed());
      return false;
    }
  }

  const bool totalPorProdutos = Configuracao("atualizartotalpagamentoportotalprodutos");
  if (Lote) {
    QString msg;
    if (totalPorProdutos) {
      const auto pagamentos = TController_PedidoVenda::GetPagamentos(CodPedidoVenda, c);
      if (pagamentos->Count() == 0) {
        Linha(Mensagens, QStringLiteral("Pedido: ") + n + QStringLiteral(" Sem Pagamento"));
        return false;
      }
      if (pagamentos->Count() == 1) {
        if ((*pagamentos)[0].Codformapagamento <= 0) {
          Linha(Mensagens, QStringLiteral("Pedido: ") + n + QStringLiteral(" Sem Forma de Pagamento"));
          return false;
        }
      } else if (!TController_PedidoVenda::ValidaPagamentos(CodPedidoVenda, msg, c)) {
        Linha(Mensagens, msg);
        return false;
      }
    } else if (!TController_PedidoVenda::ValidaPagamentos(CodPedidoVenda, msg, c)) {
      Linha(Mensagens, msg);
      return false;
    }
  }

  double totalImportacao = 0;
  for (const auto& i : *itens)
    totalImportacao += i->Quantidade * i->UnitarioPDV() - i->Descontoitem + i->Acrescimoitem;
  if (!Lote && !ConfirmaImportacao(3, n, totalImportacao, true)) return false;

  const bool vendaNova = bv::pdv::CodVendaAberta() <= 0;
  IniciaVendaImportacao(pedido->Codvendedor);
  const int codvenda = bv::pdv::CodVendaAberta();
  if (codvenda <= 0) return false;

  // The order's rows in one short transaction; the windows of its items and its payments (a customer's
  // search, a POS number, a card or PIX charge) come after it, each writing on its own, so no row stays
  // locked while the operator chooses or a peer answers, and an approved charge is never undone with it.
  struct TItemRegistrado {
    int Sequencia, Codproduto;
    double Quantidade;
  };
  std::vector<TItemRegistrado> registrados;
  try {
    bv::EmTransacao(c, [&] {
      registrados.clear();
      // The claim first: of two tills importing the order at once, the second waits here for the first
      // one's transaction and then finds the order taken.
      if (!TController_PedidoVenda::MarcaFaturado(CodPedidoVenda, codvenda, c))
        throw TRecusaImportacao{{JaImportado(n)}, true};
      QStringList recusados;
      const TDMUteis_PDV uteis(c);
      for (const auto& i : *itens) {
        if (estoqueBaixado)
          uteis.VoltaEstoqueItemVenda(0, i->Codproduto, i->Quantidade, i->QuantidadeProduto, i->CodBaixarnoEstoque, 0);
        int sequencia = 0;
        if (!PDV::RegistraProduto(i->Codproduto, i->Quantidade, bv::RoundABNT(i->UnitarioPDV(), 10), i->Descontoitem,
                                  i->Acrescimoitem, QString(), QString(), true, 0, &sequencia))
          recusados << QStringLiteral("Pedido: ") + n + QStringLiteral(" Produto: ") + QString::number(i->Codproduto) +
                           QStringLiteral(" Não Registrado, Pedido Não Importado");
        else
          registrados.push_back({sequencia, i->Codproduto, i->Quantidade});
      }
      if (!recusados.isEmpty()) throw TRecusaImportacao{recusados};

      TController_Venda::ImportaDadosPedidoVenda(codvenda, *pedido, c);
      TController_LivroCaixa::ExcluirPorPedidoVenda(CodPedidoVenda, c);
    });
  } catch (const TRecusaImportacao& r) {
    for (const QString& l : r.Linhas)
      Linha(Mensagens, l);
    if (r.Tomado && vendaNova) DescartaVendaIniciada(codvenda);
    PDV::AtualizaVendaAberta();
    return false;
  } catch (...) {
    // Nothing of the order stayed behind; the sale on screen shows what it holds.
    try {
      PDV::AtualizaVendaAberta();
    } catch (const std::exception&) {
    }
    throw;
  }
  // The order is in the sale: what follows adds to it as the operator would on the sale screen.
  PDV::AtualizaVendaAberta();
  if (!c->InTransaction())
    for (const TItemRegistrado& r : registrados)
      PDV::JanelasDoItem(codvenda, r.Sequencia, r.Codproduto, r.Quantidade, true);
  if (Configuracao("pdvimportapagamentopedido") || totalPorProdutos) {
    auto pagamentos = TController_PedidoVenda::GetPagamentos(CodPedidoVenda, c);
    if (totalPorProdutos && pagamentos->Count() == 1) (*pagamentos)[0].Valorpagamento = totalImportacao;
    const bool temReceber = TController_ContasaReceber::ExistePorPedidoVenda(CodPedidoVenda, c);
    if (!(temReceber && Configuracao("pdvnaoimportarpagamentocompromissoriapedido"))) {
      for (const auto& p : *pagamentos) {
        const bool receberDaLinha =
            p->Codpgtopedidovenda > 0 ? TController_ContasaReceber::ExistePorPgtoPedidoVenda(p->Codpgtopedidovenda, c)
                                      : TController_ContasaReceber::ExistePorPedidoVenda(CodPedidoVenda, c);
        // Each line charged and stored on its own: a line the payment road refused keeps its receivables
        // on the order, and a failure after a line leaves the line as it was stored.
        const int codpgto = TFuncoesPagamentoPDV::InserePagamento(codvenda, p->Codformapagamento, p->Valorpagamento, 0,
                                                                  !temReceber, receberDaLinha, QString(), 0, false);
        if (codpgto > 0)
          TController_ContasaReceber::VincularVenda(CodPedidoVenda, p->Codpgtopedidovenda, codpgto, codvenda, c);
      }
    }
    PDV::AtualizaVendaAberta();
  }
  return true;
}

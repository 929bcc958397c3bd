// The touch comanda till: comandas read by a customer, their consumption, joining them into the newest
// and paying the generated sale on the card terminal, its card slip printed once.
#include "entities/sale/bvGanchosVenda.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uTEfApiIntf.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "platform/os/bvSom.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestBanco.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestSenha.h"
#include "entities/order/Controller.Mesa.h"
#include "tables/touch/Dto.ListaPedido.h"
#include "tables/touch/uFuncoesComandaTouch.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/bvGanchosPDV.h"
#include "till/reports/uFuncoesPDVRelatorio.h"

#include <gtest/gtest.h>

#include <optional>

namespace test_comandatouch {

namespace {

using bvtest::Coluna;
using bvtest::Texto;
using bvtest::banco::Propria;

namespace G = bv::pdv::ganchos;

// The card terminal: records each charge and reversal and answers as told.
class TefTeste final : public ibvTefApi {
public:
  QStringList cobrancas, cancelamentos;
  std::function<QStringList()> aoCobrar; // what the database holds at the charge
  bool aprova = true;
  int codigo = 77; // the stored answer an approval returns
  bool Inicializa() override { return true; }
  void FuncoesAdministrativas() override {}
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento& f, double valor, const QString& obs) override
  {
    cobrancas << QStringLiteral("%1 %2 %3").arg(f.Codformapagamento).arg(valor).arg(obs);
    if (aoCobrar) cobrancas << aoCobrar();
    auto r = std::make_unique<TRespostaTEF>();
    r->Sucesso = aprova;
    r->Codrespostatef = aprova ? codigo : 0;
    return r;
  }
  std::unique_ptr<TRespostaTEF> Cancelamento(int cod) override
  {
    cancelamentos << QString::number(cod);
    auto r = std::make_unique<TRespostaTEF>();
    r->Sucesso = true;
    return r;
  }
  std::unique_ptr<TRespostaTEF> RecargaCelular() override { return std::make_unique<TRespostaTEF>(); }
};

// Comandas 7 (order 40: 2 x café 10.00) and 8 (order 41: pão 4.50, a cancelled item), both open; comanda 9
// closed; the card forms of payment set up for the buttons.
class ComandaTouch : public bvtest::Caixa {
protected:
  std::shared_ptr<TefTeste> tef = std::make_shared<TefTeste>();
  QStringList chamadas;
  std::unique_ptr<bvtest::EstacaoFiscal> estacao;

  void SetUp() override
  {
    estacao.reset(); // its documents go before the shop's sales
    bvtest::LigaCaixa();
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("9.9"); };
    // The card receipts as the till's printouts would take them, with the sale's NFC-e as it stands then.
    G::FinalizaTEFVenda = [this](int v, bool) {
      chamadas << QStringLiteral("FinalizaTEFVenda %1 %2")
                      .arg(v)
                      .arg(Texto(
                          Propria(),
                          QStringLiteral("select coalesce(max(status), '') from nfce where codvenda = :v"),
                          {{"v", v}}));
      return true;
    };
    bvtest::Executa(
        Propria(),
        "delete from livrocaixa; delete from pgtomovimentoecf; delete from produtovenda; delete from nfce; "
        "delete from venda; delete from pagamentoparcial; delete from bloqueiadelete; delete from produtopedido; delete from pedido; "
        "delete from mesa; delete from produto; delete from unidademedida; delete from formapagamento; "
        "delete from caixa; delete from modeloserie; delete from funcionario; delete from configuracao; "
        "delete from configuracao2; delete from emitente; delete from regimetributario; delete from ncm; "
        "delete from cfop; delete from aliquotaecf;"
        "insert into cfop (codcfop, codigo) values (1, 5102);"
        "insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 0, 1);"
        "insert into ncm (ncm) values ('09012100');"
        "alter table produto alter column cti set default 'TTT', alter column ncm set default '09012100', "
        "alter column codcfop set default 1;"
        "insert into configuracao default values; insert into configuracao2 default values;"
        "update configuracao2 set pdvcomandatouchfpcredito = 2, pdvcomandatouchfpdebito = 3, pdvcomandatouchfppix = 9;"
        "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 41);"
        "select setval(pg_get_serial_sequence('modeloserie', 'codmodeloserie'), 10);"
        "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
        "autoatendimento, pdvcomandatouch) values (1, '007', 1, 'Livre', '', true, false, false, true);"
        "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false);"
        "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
        "(1, 'Café', 'UN', 100, 10, false, 'Normal'), (2, 'Pão', 'UN', 100, 4.5, false, 'Normal');"
        "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
        "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, nomepagamentonfce, "
        "exibirpdv) values (2, 'Crédito', false, true, false, 0, false, 0, 0, false, 'Cartão de Crédito', true), "
        "(3, 'Débito', false, true, false, 0, false, 0, 0, false, 'Cartão de Débito', true);"
        "insert into mesa (codmesa, nome, status, codpedido) values (1, '7', 'ABERTA', 40), (2, '8', 'ABERTA', 41), "
        "(3, '9', 'LIVRE', 42);"
        "insert into pedido (codpedido, codmesa, valortotalproduto, valortotalnf, acrescimo, descontopedido, "
        "acrescimopedido, fechado) values (40, 1, 20, 20, 0, 0, 0, false), (41, 2, 4.5, 4.5, 0, 0, 0, false), "
        "(42, 3, 3, 3, 0, 0, 0, false);"
        "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
        "situacao, datahorainsercao) values (40, 1, 2, 10, 20, 20, 'Válido', '2026-12-16 20:10:00'), "
        "(41, 2, 1, 4.5, 4.5, 4.5, 'Válido', '2026-12-16 20:05:00'), "
        "(41, 1, 1, 10, 10, 10, 'Cancelado', '2026-12-16 20:06:00');");
    // The station's fiscal rows, the emitter among them.
    estacao = std::make_unique<bvtest::EstacaoFiscal>(bvtest::TempDir() + QStringLiteral("/comandatouch"));
    AbreCaixa();
    Tef(tef);
  }
  void TearDown() override
  {
    G::FinalizaTEFVenda.Esvazia();
    G::ImprimeRelatoriosVenda.Esvazia();
    estacao.reset();
    Caixa::TearDown();
  }
  // Types a code on the reader and Enter; the title shown.
  static QString Le(TComandaTouch& t, const QString& codigo)
  {
    QString m;
    for (const QChar c : codigo + QChar(13))
      t.Tecla(c, m);
    return m;
  }
  static QStringList Nomes(const TComandaTouch& t)
  {
    QStringList r;
    for (const auto& l : t.QListaPedidos())
      r << QStringLiteral("%1 - %2").arg(l.Nome).arg(l.Valortotalnf);
    // Each row carries its table too.
    for (const auto& l : t.QListaPedidos())
      EXPECT_EQ(l.Codmesa, l.CodPedido - 39) << qPrintable(l.Nome);
    return r;
  }
};

TEST(ComandaTouchCodigo, TheNameOfACodeIsItsValueAsAWholeNumber)
{
  const struct {
    const char* codigo;
    const char* nome;
  } casos[] = {{"007", "7"}, {"12", "12"}, {"2147483647", "2147483647"}, {"2147483648", "0"}, {"", "0"}};
  for (const auto& c : casos)
    EXPECT_EQ(TComandaTouch::NomeDoCodigo(QString::fromLatin1(c.codigo)), QLatin1String(c.nome)) << c.codigo;
}

// A second order of a code already listed is dropped and the first kept as it was; removing goes by code.
TEST(ListaPedido, AnOrderIsListedOnceInTheOrderAddedAndRemovedByItsCode)
{
  const auto pedido = [](int codpedido, int codmesa, double total) {
    auto p = std::make_unique<TPedido>();
    p->CodPedido = codpedido;
    p->Codmesa = codmesa;
    p->Valortotalnf = total;
    return p;
  };
  TListaPedido lista;
  EXPECT_EQ(lista.MaxCodPedido(), 0) << "nothing to join into";
  lista.Adicionar(pedido(7, 1, 20));
  EXPECT_EQ(lista.GetCodigos(), QStringLiteral("'7'"));
  lista.Adicionar(pedido(12, 2, 5));
  lista.Adicionar(pedido(7, 3, 99));
  lista.Adicionar(pedido(10, 4, 1));
  ASSERT_EQ(lista.Items.size(), 3u);
  EXPECT_EQ(lista.MaxCodPedido(), 12) << "the highest code, neither the first nor the last read";
  EXPECT_EQ(lista.Items[0]->Codmesa, 1);
  EXPECT_EQ(lista.Items[0]->Valortotalnf, 20);
  EXPECT_EQ(lista.GetCodigos(), QStringLiteral("'7', '12', '10'"));
  lista.Apagar(12);
  EXPECT_EQ(lista.GetCodigos(), QStringLiteral("'7', '10'"));
  lista.Apagar(12);
  EXPECT_EQ(lista.Items.size(), 2u);
}

TEST_F(ComandaTouch, ReadingKeepsDigitsAddsOpenComandasOnceAndExplainsTheOthers)
{
  TComandaTouch t;
  t.Inicia();
  QString m;
  EXPECT_TRUE(t.Tecla(QChar(13), m)) << "Enter with nothing read";
  EXPECT_TRUE(m.isEmpty());
  // Letters, signs and blanks between digits pass with no effect: the digits read so far stay.
  EXPECT_TRUE(t.Tecla(u'0', m));
  for (const QChar c : QStringLiteral("x- b"))
    EXPECT_FALSE(t.Tecla(c, m)) << QString(c).toStdString();
  EXPECT_TRUE(m.isEmpty());
  EXPECT_EQ(t.Comanda, u"0");
  EXPECT_TRUE(t.Tecla(u'7', m));
  EXPECT_FALSE(t.Tecla(u'b', m));
  EXPECT_EQ(t.Comanda, u"07");
  EXPECT_TRUE(t.Tecla(QChar(13), m));
  EXPECT_TRUE(m.isEmpty());
  EXPECT_EQ(t.Pedidos.GetCodigos(), QStringLiteral("'40'")) << "07 is the comanda named 7";
  EXPECT_FALSE(t.Tecla(QChar(27), m)) << "Esc passes to the window";
  EXPECT_EQ(Le(t, QStringLiteral("07")), QString());
  // Read again after more consumption: its totals are stored again, and it stays listed once.
  bvtest::Executa(Propria(), "update produtopedido set quantidade = 3, valortotal = 30, totalproduto = 30 "
                             "where codpedido = 40");
  EXPECT_EQ(Le(t, QStringLiteral("7")), QString()) << "the same comanda again";
  EXPECT_EQ(Nomes(t), (QStringList{"7 - 30"}));
  bvtest::Executa(Propria(), "update produtopedido set quantidade = 2, valortotal = 20, totalproduto = 20 "
                             "where codpedido = 40");
  EXPECT_EQ(Le(t, QStringLiteral("7")), QString());
  EXPECT_EQ(Le(t, QStringLiteral("9")), QStringLiteral("Comanda 9\r\n Sem Consumo!")) << "not open";
  EXPECT_EQ(Le(t, QStringLiteral("55")), QStringLiteral("Comanda 55\r\n Sem Consumo!"));
  EXPECT_EQ(Le(t, QStringLiteral("055")), QStringLiteral("Comanda 055\r\n Sem Consumo!")) << "the code as read";
  EXPECT_EQ(Le(t, QStringLiteral("8")), QString());
  EXPECT_EQ(t.Pedidos.GetCodigos(), QStringLiteral("'40', '41'"));
  EXPECT_EQ(Nomes(t), (QStringList{"7 - 20", "8 - 4.5"}));
  t.Pedidos.Apagar(99);
  EXPECT_EQ(t.Pedidos.Items.size(), 2u);

  QStringList consumo;
  for (const auto& i : t.QProdutos())
    consumo << QStringLiteral("%1 %2 %3 %4 x %5 = %6 %7")
                   .arg(i.Nome)
                   .arg(i.Codproduto)
                   .arg(i.Descricao)
                   .arg(i.Quantidade)
                   .arg(i.Valorunitario)
                   .arg(i.Valortotal)
                   .arg(bv::FormatDateTime(QStringLiteral("hh:nn:ss"), i.Lancamento.Val));
  EXPECT_EQ(consumo, (QStringList{"7 1 Café 2 x 10 = 20 20:10:00", "8 2 Pão 1 x 4.5 = 4.5 20:05:00"}));
  const auto tot = t.QPedido();
  EXPECT_EQ(tot.MaxCodPedido, 41);
  EXPECT_EQ(tot.Valortotalnf, 24.5);
  t.Pedidos.Apagar(40);
  t.Pedidos.Apagar(41);
  EXPECT_EQ(t.Pedidos.GetCodigos(), QString());
  // The list shows the comandas in the order they were read, whatever their orders' codes.
  EXPECT_EQ(Le(t, QStringLiteral("8")), QString());
  EXPECT_EQ(Le(t, QStringLiteral("7")), QString());
  EXPECT_EQ(Nomes(t), (QStringList{"8 - 4.5", "7 - 20"}));
  // A comanda is found by the order its row points to, whatever table that order names.
  bvtest::Executa(Propria(), "insert into pedido (codpedido, valortotalproduto, valortotalnf, acrescimo, descontopedido, "
                             "acrescimopedido, fechado) values (43, 0, 0, 0, 0, 0, false);"
                             "insert into mesa (codmesa, nome, status, codpedido) values (4, '12', 'ABERTA', 43)");
  EXPECT_EQ(Le(t, QStringLiteral("12")), QString());
  EXPECT_EQ(t.Pedidos.GetCodigos(), QStringLiteral("'41', '40', '43'"));
}

// The consumption shown leaves out add-on products and cancelled items, whatever line they sit on; a
// product without a type is shown.
TEST_F(ComandaTouch, TheConsumptionLeavesOutAddOnProductsAndCancelledItems)
{
  bvtest::Executa(
      Propria(),
      "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
      "(3, 'Bacon', 'UN', 100, 2, false, 'Acréscimo'), (4, 'Água', 'UN', 100, 3, false, null);"
      "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
      "situacao, datahorainsercao, sequenciaacrescimo) values "
      "(40, 3, 1, 2, 2, 2, 'Válido', '2026-12-16 20:11:00', 0), "
      "(40, 4, 1, 3, 3, 3, 'Válido', '2026-12-16 20:09:00', 7), "
      "(40, 2, 1, 4.5, 4.5, 4.5, 'Cancelado', '2026-12-16 20:13:00', 0)");
  TComandaTouch t;
  t.Inicia();
  EXPECT_EQ(Le(t, QStringLiteral("7")), QString());
  QStringList consumo;
  for (const auto& i : t.QProdutos()) consumo << QStringLiteral("%1 %2 %3").arg(i.Nome, i.Descricao, bv::FormatDateTime(QStringLiteral("hh:nn:ss"), i.Lancamento.Val));
  // Each comanda's items by the time they were added, not as they were stored.
  EXPECT_EQ(consumo, (QStringList{"7 Água 20:09:00", "7 Café 20:10:00"}));
}

TEST_F(ComandaTouch, JoiningMovesTheOtherComandasIntoTheNewestOrderWithItsServiceCharge)
{
  bvtest::Executa(Propria(), "update configuracao set calculacomissao = true, comissaopedido = 10");
  TComandaTouch t;
  t.Inicia();
  Le(t, QStringLiteral("7"));
  Le(t, QStringLiteral("8"));
  EXPECT_EQ(Nomes(t), (QStringList{"7 - 22", "8 - 4.95"})) << "the totals stored again as each comanda is read";
  // An order that is none of the list's is no target: nothing is joined (the join below finds all as read).
  EXPECT_EQ(t.Pedidos.JuntarComandas(99), QStringLiteral("Comanda não encontrada!"));
  EXPECT_EQ(t.Pedidos.JuntarComandas(41), QString());
  EXPECT_EQ(
      Texto(Propria(), "select count(*) from produtopedido where codpedido = 41 and situacao = 'Válido'"),
      QStringLiteral("2"));
  EXPECT_EQ(
      Coluna(
          Propria(),
          "select valortotalproduto::float8 || ' ' || acrescimo::float8 || ' ' || valortotalnf::float8 from "
          "pedido where codpedido = 41")
          .join(QStringLiteral(" | ")),
      QStringLiteral("24.5 2.45 26.95"));
  EXPECT_EQ(Coluna(Propria(),
                   "select coalesce(status, '') || '/' || coalesce(codpedido, 0) from mesa order by codmesa")
                .join(QStringLiteral(" | ")),
            QStringLiteral("LIVRE/0 | ABERTA/41 | LIVRE/42"));
  EXPECT_EQ(Texto(Propria(),
                  "select fechado::text || cancelado::text || situacao from pedido where codpedido = 40"),
            QStringLiteral("truetrueJUNTOU NA Comanda: 8"));
}

// With the approved card the comandas, in list order, join the newest one's order, which takes the card
// payment as a partial payment: a list of one joins nothing into it.
TEST_F(ComandaTouch, JoiningWithTheCardStoresThePaymentOnTheTargetOrder)
{
  TFormaPagamento forma;
  forma.Codformapagamento = 3;
  forma.Descricao = QStringLiteral("Débito");
  TRespostaTEF resp;
  resp.Codrespostatef = 55;
  const auto pedido = [](int codpedido, int codmesa, double total) {
    auto p = std::make_unique<TPedido>();
    p->CodPedido = codpedido;
    p->Codmesa = codmesa;
    p->Valortotalnf = total;
    return p;
  };
  const auto pagamentos = [] {
    return Coluna(Propria(), "select codpedido || ':' || codformapagamento || ':' || descformapgto || ':' || "
                             "valorpago::float8 || ':' || tef || ':' || vinculado || ':' || codrespostatef || ':' || "
                             "coalesce(troco, 0)::float8 || ':' || cancelado || ':' || coalesce(codentrega, 0) "
                             "from pagamentoparcial order by codpagamentoparcial")
        .join(QStringLiteral(" | "));
  };
  const auto mesas = [] {
    return Coluna(Propria(), "select coalesce(status, '') || '/' || coalesce(codpedido, 0) from mesa order by codmesa")
        .join(QStringLiteral(" | "));
  };
  {
    SCOPED_TRACE("one comanda");
    TListaPedido lista;
    lista.Adicionar(pedido(40, 1, 20));
    EXPECT_EQ(lista.Juntar(40, forma, 20, resp), QString());
    EXPECT_EQ(pagamentos(), QStringLiteral("40:3:Débito:20:true:true:55:0:false:0"));
    // Nothing of a till payment: no till, shift, payer or hour.
    EXPECT_EQ(Texto(Propria(), "select coalesce(codcaixa, 0) || ':' || coalesce(codmovimentoacumulado, 0) || ':' || "
                               "coalesce(nomepagador, '') || ':' || coalesce(horapagamento::text, '') from "
                               "pagamentoparcial"),
              QStringLiteral("0:0::"));
    EXPECT_EQ(mesas(), QStringLiteral("ABERTA/40 | ABERTA/41 | LIVRE/42"));
    // The table controller joined the list of one as well, with no comanda into it.
    EXPECT_EQ(Texto(Propria(), "select situacao from pedido where codpedido = 40"),
              QStringLiteral("JUNTOU DA Comanda: "));
  }
  bvtest::Executa(Propria(), "delete from pagamentoparcial; update mesa set status = 'ABERTA' where codmesa = 3");
  {
    SCOPED_TRACE("the orders 41, 42 and 40 into 42");
    TListaPedido lista;
    lista.Adicionar(pedido(41, 2, 4.5));
    lista.Adicionar(pedido(42, 3, 3));
    lista.Adicionar(pedido(40, 1, 20));
    EXPECT_EQ(lista.Juntar(42, forma, 27.5, resp), QString());
    EXPECT_EQ(pagamentos(), QStringLiteral("42:3:Débito:27.5:true:true:55:0:false:0"));
    EXPECT_EQ(mesas(), QStringLiteral("LIVRE/0 | LIVRE/0 | ABERTA/42"));
    EXPECT_EQ(Coluna(Propria(), "select codpedido || ' ' || situacao from pedido where codpedido in (40, 41) order "
                                "by codpedido")
                  .join(QStringLiteral(" | ")),
              QStringLiteral("40 JUNTOU NA Comanda: 9 | 41 JUNTOU NA Comanda: 9"));
    // Joined in the order read, not in the orders' order.
    EXPECT_EQ(Texto(Propria(), "select situacao from pedido where codpedido = 42"),
              QStringLiteral("JUNTOU DA Comanda: 8, 7"));
    EXPECT_EQ(Texto(Propria(), "select count(*) from produtopedido where codpedido = 42 and situacao = 'Válido'"),
              QStringLiteral("2"));
  }
  // A join refused (a comanda set free elsewhere since it was read): the refusal is answered, nothing is
  // joined, and the approved payment is stored all the same on the target order.
  bvtest::Executa(Propria(), "delete from pagamentoparcial");
  {
    SCOPED_TRACE("refused");
    const QString antes = mesas();
    TListaPedido lista;
    lista.Adicionar(pedido(40, 1, 20));
    lista.Adicionar(pedido(42, 3, 3));
    EXPECT_EQ(lista.Juntar(42, forma, 23, resp), QStringLiteral("Comanda: 7\nnão está mais aberta com o consumo lido."));
    EXPECT_EQ(mesas(), antes);
    EXPECT_EQ(pagamentos(), QStringLiteral("42:3:Débito:23:true:true:55:0:false:0"));
  }
  // The join itself failing (the database refuses to close a joined order): its message is answered, the
  // join is undone, and the payment is stored all the same.
  bvtest::Executa(Propria(), "delete from pagamentoparcial; update mesa set status = 'ABERTA', codpedido = 40 "
                             "where codmesa = 1");
  {
    SCOPED_TRACE("failed");
    const QString antes = mesas();
    const auto itens = [] {
      return Texto(Propria(), "select string_agg(codpedido || '/' || situacao, ' ' order by codpedido, sequencia) "
                              "from produtopedido");
    };
    const QString itensAntes = itens();
    bvtest::Executa(Propria(), "create function recusa_juntar() returns trigger language plpgsql as $$ begin "
                               "raise exception 'recusado'; end $$; create trigger tg_recusa_juntar before update "
                               "of situacao on pedido for each row execute function recusa_juntar()");
    TListaPedido lista;
    lista.Adicionar(pedido(40, 1, 20));
    lista.Adicionar(pedido(42, 3, 3));
    const QString resposta = lista.Juntar(42, forma, 23, resp);
    bvtest::Executa(Propria(), "drop trigger tg_recusa_juntar on pedido; drop function recusa_juntar()");
    EXPECT_TRUE(resposta.startsWith(QStringLiteral("Ocorreu um erro ao Juntar - "))) << resposta.toStdString();
    EXPECT_TRUE(resposta.contains(QStringLiteral("recusado"))) << resposta.toStdString();
    EXPECT_EQ(mesas(), antes);
    EXPECT_EQ(itens(), itensAntes);
    EXPECT_EQ(pagamentos(), QStringLiteral("42:3:Débito:23:true:true:55:0:false:0"));
  }
}

TEST_F(ComandaTouch, AComandaSetFreeElsewhereAfterItWasReadIsNotJoined)
{
  TComandaTouch t;
  t.Inicia();
  Le(t, QStringLiteral("7"));
  Le(t, QStringLiteral("8"));
  // Another station settled comanda 7 meanwhile.
  bvtest::Executa(Propria(), "update mesa set status = 'LIVRE' where codmesa = 1");
  EXPECT_EQ(t.Pedidos.JuntarComandas(41), QStringLiteral("Comanda: 7\nnão está mais aberta com o consumo lido."));
  EXPECT_FALSE(t.Recebe(TFormaTouch::Credito));
  EXPECT_TRUE(tef->cobrancas.isEmpty()) << "nothing charged";
  EXPECT_EQ(presenter->Textos(), QStringList{"Comanda: 7\nnão está mais aberta com o consumo lido."});
  EXPECT_EQ(Texto(Propria(), "select count(*) from produtopedido where codpedido = 41"), QStringLiteral("2"));
  EXPECT_EQ(Texto(Propria(), "select count(*) from venda"), QStringLiteral("0"));
}

// The charge sees the sale through the till's own connection, where it is being made.
TEST_F(ComandaTouch, TheGeneratedSaleIsChargedForItsTotalAndADeclinedChargeKeepsNothing)
{
  struct Tocador final : bv::os::TocadorSom {
    QStringList tocados;
    QString documentosAoTocar; // the sale's documents as the sound starts
    void Toca(const QString& a, bool) override
    {
      tocados << a;
      documentosAoTocar = Texto(Propria(), "select coalesce(string_agg(status, ','), '-') from nfce");
    }
    void Para() override {}
  };
  const auto tocador = std::make_shared<Tocador>();
  const auto anterior = bv::os::SetTocadorSom(tocador);
  bvtest::Executa(
      Propria(),
      "update configuracao2 set falarpdvtouch = true; update caixa set codmovimentoacumulado = 12, "
      "codfuncionarioaberturadia = 6; update formapagamento set pdvlivrocaixa = true;"
      "insert into funcionario (codfuncionario, usuario, senha, nome, inativo) values (5, 'ana', 'x', "
      "'Ana Operadora', false)");
  AbreCaixa();
  EntraOperador(QStringLiteral("ana")); // the point's own user, on the shift another opened
  Caixa::estacao->TefTeste = tef;
  TComandaTouch t;
  t.Inicia();
  Le(t, QStringLiteral("7"));
  Le(t, QStringLiteral("8"));
  // Something ordered after the comandas were read is charged as well.
  bvtest::Executa(
      Propria(),
      "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
      "situacao) values (40, 2, 1, 4.5, 4.5, 4.5, 'Válido')");
  // The card dialogue holds no transaction: the comandas are not locked while the customer pays.
  tef->aoCobrar = [this] {
    return QStringList{
        QStringLiteral("transaction %1").arg(Conexao()->InTransaction() ? "true" : "false"),
        QStringLiteral("sales ") + Texto(Propria(), "select count(*) from venda")};
  };
  tef->aprova = false;
  EXPECT_FALSE(t.Recebe(TFormaTouch::Credito));
  EXPECT_EQ(tef->cobrancas, (QStringList{"2 29 Caixa: 007", "transaction false", "sales 0"}));
  EXPECT_EQ(Texto(Propria(), "select count(*) from venda"), QStringLiteral("0"));
  EXPECT_EQ(Coluna(Propria(),
                   "select coalesce(status, '') || '/' || coalesce(codpedido, 0) from mesa order by codmesa")
                .join(QStringLiteral(" | ")),
            QStringLiteral("ABERTA/40 | ABERTA/41 | LIVRE/42"))
      << "the comandas open as they were";
  EXPECT_EQ(Texto(Propria(), "select count(*) from produtopedido where codpedido = 40"), QStringLiteral("2"));
  EXPECT_EQ(Coluna(Propria(), "select status || '/' || coalesce(codvenda, '') from caixa")
                .join(QStringLiteral(" | ")),
            QStringLiteral("Livre/"));
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_TRUE(tocador->tocados.isEmpty());
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Pagamento Não Aprovado!")});

  // Another form of payment, tried again.
  tef->cobrancas.clear();
  tef->aprova = true;
  EXPECT_TRUE(t.Recebe(TFormaTouch::Debito));
  EXPECT_EQ(tef->cobrancas, (QStringList{"3 29 Caixa: 007", "transaction false", "sales 0"}));
  EXPECT_TRUE(tef->cancelamentos.isEmpty());
  const QString venda = Coluna(Propria(), "select codvenda from venda").join(QStringLiteral(" | "));
  EXPECT_EQ(
      Coluna(
          Propria(),
          "select codformapagamento || ':' || valorpago::float8 || ':' || tef || ':' || codrespostatef from "
          "pgtomovimentoecf")
          .join(QStringLiteral(" | ")),
      QStringLiteral("3:29:true:77"));
  // The card went onto the joined order first, as its partial payment: the order's settling movement for
  // the dashboard reads it there.
  {
    const auto parciais = TController_Mesa::GetPagamentos(41, true, Conexao());
    ASSERT_EQ(parciais->Count(), 1);
    const TPagamentoParcial& p = (*parciais)[0];
    EXPECT_EQ(p.Codformapagamento, 3);
    EXPECT_EQ(p.Valorpago, 29);
    EXPECT_TRUE(p.Tef);
    EXPECT_TRUE(p.Vinculado);
    EXPECT_EQ(p.CodRespostaTef, 77);
  }
  EXPECT_EQ(Texto(Propria(), "select codpedidocomanda from pgtomovimentoecf"), QStringLiteral("41"));
  // Stored as every payment of the till: its form, till, shift and station, so the shift counts it by form.
  EXPECT_EQ(
      Coluna(
          Propria(),
          "select formapagamento || ':' || codcaixa || ':' || codmovimentoacumulado || ':' || ecf || ':' || "
          "vinculado from pgtomovimentoecf")
          .join(QStringLiteral(" | ")),
      QStringLiteral("Débito:1:12:007:true"));
  EXPECT_EQ(Texto(Propria(), "select codoperador || ':' || codmovimentoacumulado from venda"), QStringLiteral("5:12"))
      << "the sale is the logged user's, on the till's shift";
  // Both comandas named on the sale, the one it was made from first.
  EXPECT_EQ(Coluna(Propria(), "select replace(informacaocomplementaradicional, chr(13), '/') from venda")
                .join(QStringLiteral(" | ")),
            QStringLiteral("Mesa/Comanda: 8/Mesa/Comanda: 7"));
  EXPECT_EQ(Coluna(Propria(), "select descricao || ' = ' || valor::float8 from livrocaixa")
                .join(QStringLiteral(" | ")),
            QStringLiteral("Mov. PDV: 007 Nº NF: 41 - Débito = 29"));
  // The NFC-e authorised and its receipt printed before the card transaction is settled.
  EXPECT_EQ(estacao->Servicos(), QStringList{"NFeAutorizacao4"});
  EXPECT_EQ(chamadas, (QStringList{"FinalizaTEFVenda " + venda + " Transmitida"}));
  const QStringList cupons = estacao->Impressos(1);
  ASSERT_EQ(cupons.size(), 1) << estacao->cups.Log().constData();
  EXPECT_TRUE(cupons[0].contains(QString::fromUtf8("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR")))
      << cupons[0].toStdString();
  EXPECT_EQ(Coluna(Propria(), "select status from caixa").join(QStringLiteral(" | ")),
            QStringLiteral("Livre"));
  EXPECT_EQ(Texto(Propria(), "select codvenda from pedido where codpedido = 41"), venda);
  EXPECT_TRUE(t.Pedidos.Items.empty());
  EXPECT_EQ(tocador->tocados, QStringList{TComandaTouch::ArquivoSom()});
  EXPECT_EQ(tocador->documentosAoTocar, QStringLiteral("Transmitida")) << "the sound once the sale is finished";
  EXPECT_TRUE(TComandaTouch::ArquivoSom().endsWith(QStringLiteral("/SONS/obrigadaevoltesempre.wav")));
  bv::os::SetTocadorSom(anterior);
}

TEST_F(ComandaTouch, AnApprovedCardWhoseSaleCannotBeStoredIsReversed)
{
  struct Caso {
    const char* nome;
    const char* durante; // what happens while the customer pays
    QString mensagem;
  };
  const Caso casos[] = {
      {"a comanda changed during the card dialogue",
       "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
       "situacao) values (40, 2, 1, 4.5, 4.5, 4.5, 'Válido')",
       "O consumo das comandas mudou durante o pagamento no cartão.\r\nA cobrança no cartão foi desfeita."},
      {"the payment line cannot be stored", "alter table pgtomovimentoecf rename to pgtomovimentoecf_fora",
       "Erro no banco de dados\r\nA cobrança no cartão foi desfeita."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::Executa(Propria(), "delete from bloqueiadelete where sequencia in (select sequencia from produtopedido "
                               "where codpedido = 40 and codproduto = 2); delete from produtopedido where codpedido = 40 "
                               "and codproduto = 2;");
    tef->cobrancas.clear();
    tef->cancelamentos.clear();
    presenter->vistos.clear();
    TComandaTouch t;
    t.Inicia();
    Le(t, QStringLiteral("7"));
    tef->aoCobrar = [&c] {
      bvtest::Executa(Propria(), QString::fromUtf8(c.durante));
      return QStringList{};
    };
    EXPECT_FALSE(t.Recebe(TFormaTouch::Credito));
    bvtest::Executa(Propria(), "alter table if exists pgtomovimentoecf_fora rename to pgtomovimentoecf");
    EXPECT_EQ(tef->cobrancas, QStringList{"2 20 Caixa: 007"});
    EXPECT_EQ(tef->cancelamentos, QStringList{"77"});
    EXPECT_EQ(presenter->Textos(), QStringList{c.mensagem});
    // Nothing of the sale is kept: the comanda stays open and the till free for the next try.
    EXPECT_EQ(Texto(Propria(), "select count(*) from venda"), QStringLiteral("0"));
    EXPECT_EQ(Texto(Propria(), "select count(*) from pgtomovimentoecf"), QStringLiteral("0"));
    EXPECT_EQ(
        Texto(Propria(),
              "select coalesce(status, '') || '/' || coalesce(codpedido, 0) from mesa where codmesa = 1"),
        QStringLiteral("ABERTA/40"));
    EXPECT_EQ(Coluna(Propria(), "select status || '/' || coalesce(codvenda, '') from caixa")
                  .join(QStringLiteral(" | ")),
              QStringLiteral("Livre/"));
    EXPECT_TRUE(chamadas.isEmpty());
  }
}

TEST_F(ComandaTouch, APaidSaleWhoseDocumentFailedIsFinishedAtTheNextTryWithoutASecondCharge)
{
  TComandaTouch t;
  t.Inicia();
  Le(t, QStringLiteral("7"));
  estacao->Sefaz().NcmRecusado(QStringLiteral("09012100")); // SEFAZ refuses the document
  EXPECT_FALSE(t.Recebe(TFormaTouch::Credito));
  EXPECT_EQ(tef->cobrancas, QStringList{"2 20 Caixa: 007"});
  estacao->Sefaz().NcmRecusado({});
  EXPECT_TRUE(t.Recebe(TFormaTouch::Credito));
  EXPECT_EQ(tef->cobrancas, QStringList{"2 20 Caixa: 007"}) << "charged once";
  EXPECT_EQ(Texto(Propria(), "select count(*) || ' ' || sum(valorpago)::float8 from pgtomovimentoecf"),
            QStringLiteral("1 20"));
  EXPECT_EQ(Coluna(Propria(), "select status from caixa").join(QStringLiteral(" | ")),
            QStringLiteral("Livre"));
}

// The card slip of a comanda paid on the terminal prints once: at the finishing when the till prints slips
// there (here on a card object that is not the TEF client's, so the sale's printouts print it), else as
// the touch road's first copy; neither when the start that confirmed the card printed it already. Every
// road leaves the answer marked as printed.
TEST_F(ComandaTouch, TheCardSlipOfAPaidComandaPrintsOnceWhicheverRoadPrintsIt)
{
  struct Caso {
    const char* nome;
    bool pelaFinalizacao; // caixa.imprimircomprovantetef
    bool impressoNoInicio;
    int comprovantes;
    bool segundaTentativa = false; // SEFAZ refuses the first try: the paid sale is finished at the next
    bool fala = false;             // configuracao2.falarpdvtouch
  };
  const Caso casos[] = {
      {"printed at the finishing", true, false, 1},
      {"printed at the finishing, the start printed it already", true, true, 0},
      {"the touch road's first copy", false, false, 1},
      {"the touch road's first copy, the start printed it already", false, true, 0},
      {"the touch road's first copy, the sale finished at the next try", false, false, 1, true},
      {"the touch road's first copy, then the thank-you sound", false, false, 1, false, true},
  };
  G::FinalizaTEFVenda = [](int, bool) { return false; };
  G::ImprimeRelatoriosVenda = &bv::relatorios::ImprimeRelatoriosVenda;
  bvtest::Executa(Propria(), "update configuracao set tefip = true");
  // The thank-you sound plays only where falarpdvtouch is on, and only once the card slip has been taken
  // to print.
  struct Mudo final : bv::os::TocadorSom {
    int tocados = 0;
    int resposta = 0;
    QString marcadaAoTocar;
    void Toca(const QString&, bool) override
    {
      ++tocados;
      marcadaAoTocar = Texto(Propria(), "select (comprovanteimpresso is not null)::text from respostatef where "
                                        "codrespostatef = :r",
                             {{"r", resposta}});
    }
    void Para() override {}
  };
  const auto mudo = std::make_shared<Mudo>();
  const auto tocadorAnterior = bv::os::SetTocadorSom(mudo);
  // The station's settings, which the slip's layout reads.
  TDMConexao cx;
  bvtest::SetCoordinates(cx.DBPostgres, bvtest::PgSchema());
  cx.DBPostgres.Connect();
  ReabreConfiguracao();
  int i = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ++i;
    const QString via = QStringLiteral("COMPROVANTE TOUCH %1").arg(i);
    tef->codigo = 100 + i;
    // A comanda of its own for each case, and the answer the terminal stores.
    bvtest::Executa(Propria(),
                    "insert into mesa (codmesa, nome, status, codpedido) values (10 + :i, (20 + :i)::text, 'ABERTA', "
                    "50 + :i)",
                    {{"i", i}});
    bvtest::Executa(Propria(),
                    "insert into pedido (codpedido, codmesa, valortotalproduto, valortotalnf, acrescimo, descontopedido, "
                    "acrescimopedido, fechado) values (50 + :i, 10 + :i, 10, 10, 0, 0, 0, false)",
                    {{"i", i}});
    bvtest::Executa(Propria(),
                    "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, "
                    "totalproduto, situacao) values (50 + :i, 1, 1, 10, 10, 10, 'Válido')",
                    {{"i", i}});
    bvtest::Executa(Propria(),
                    "insert into respostatef (codrespostatef, sucesso, imagemcomprovante1avia, imagemcomprovante2avia, "
                    "comprovanteimpresso) values (100 + :i, true, :via, 'VIA LOJA', case when :marcada then "
                    "localtimestamp end)",
                    {{"i", i}, {"via", via}, {"marcada", c.impressoNoInicio}});
    bvtest::Executa(Propria(), "update caixa set imprimircomprovantetef = :f", {{"f", c.pelaFinalizacao}});
    bvtest::Executa(Propria(), "update configuracao2 set falarpdvtouch = :f", {{"f", c.fala}});
    RelerConfiguracao();
    mudo->resposta = 100 + i;
    mudo->tocados = 0;
    mudo->marcadaAoTocar.clear();
    const int antes = int(estacao->cups.Trabalhos(0).size());
    TComandaTouch t;
    t.Inicia();
    Le(t, QString::number(20 + i));
    if (c.segundaTentativa) {
      estacao->Sefaz().NcmRecusado(QStringLiteral("09012100")); // SEFAZ refuses the document
      EXPECT_FALSE(t.Recebe(TFormaTouch::Debito));
      estacao->Sefaz().NcmRecusado({});
    }
    ASSERT_TRUE(t.Recebe(TFormaTouch::Debito)) << presenter->Textos().join(u'|');
    // A last job after the sale's: once it is printed, every job of the sale is.
    TFuncoesUteis::ImprimeTextoComprovanteTEF(QStringLiteral("FIM DO CASO"));
    const QStringList impressos = estacao->Impressos(antes + 2 + c.comprovantes).mid(antes);
    ASSERT_FALSE(impressos.isEmpty());
    EXPECT_TRUE(impressos.last().contains(QStringLiteral("FIM DO CASO")));
    EXPECT_EQ(impressos.size(), 2 + c.comprovantes) << impressos.join(u'|');
    EXPECT_EQ(impressos.filter(via).size(), c.comprovantes) << impressos.join(u'|');
    EXPECT_TRUE(impressos.filter(QStringLiteral("VIA LOJA")).isEmpty()) << "a touch till prints the customer's copy only";
    EXPECT_EQ(Texto(Propria(), "select (comprovanteimpresso is not null)::text from respostatef where codrespostatef = :r",
                    {{"r", 100 + i}}),
              QStringLiteral("true"));
    EXPECT_EQ(mudo->tocados, c.fala ? 1 : 0);
    EXPECT_EQ(mudo->marcadaAoTocar, c.fala ? QStringLiteral("true") : QString());
  }
  bv::os::SetTocadorSom(tocadorAnterior);
}

// The consumption's totals over the comandas read: each its own column summed, the discount net of the
// surcharge with a missing one counted as none.
TEST_F(ComandaTouch, TheConsumptionsTotalsEachSumTheirOwnColumn)
{
  TComandaTouch t;
  t.Inicia();
  for (const char* c : {"7", "8"})
    EXPECT_EQ(Le(t, QLatin1String(c)), QString()) << c;
  bvtest::Executa(Propria(),
                  "update pedido set valortotalproduto = 20, acrescimo = 2, descontopedido = 5, acrescimopedido = 1, "
                  "valortotalnf = 18 where codpedido = 40; "
                  "update pedido set valortotalproduto = 4.5, acrescimo = 0.45, descontopedido = null, "
                  "acrescimopedido = 0.3, valortotalnf = 4.65 where codpedido = 41; "
                  "update pedido set valortotalproduto = 100, acrescimo = 100, descontopedido = 100, "
                  "valortotalnf = 100 where codpedido = 42");
  const auto tot = t.QPedido();
  EXPECT_EQ(tot.MaxCodPedido, 41);
  EXPECT_EQ(tot.Valortotalproduto, 24.5);
  EXPECT_EQ(tot.Acrescimo, 2.45);
  EXPECT_EQ(tot.Descontoacrescimo, 3.7);
  EXPECT_EQ(tot.Valortotalnf, 22.65);
}

TEST_F(ComandaTouch, OrderAndComandaTotalsAreStoredToTheCent)
{
  // 12.3 + 23.07 is 35.370000000000005 in floating point.
  bvtest::Executa(
      Propria(),
      "update produtopedido set valortotal = 12.3, totalproduto = 12.3, valorunitario = 12.3, quantidade = 1 "
      "where codpedido = 40; "
      "update produtopedido set valortotal = 23.07, totalproduto = 23.07, valorunitario = 23.07 "
      "where codpedido = 41 and situacao = 'Válido'; "
      "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
      "situacao) values (42, 1, 1, 12.3, 12.3, 12.3, 'Válido'), (42, 2, 1, 23.07, 23.07, 23.07, 'Válido'); "
      "update mesa set status = 'ABERTA', codpedido = 42 where codmesa = 3");
  TComandaTouch t;
  t.Inicia();
  for (const char* c : {"7", "8", "9"})
    EXPECT_EQ(Le(t, QLatin1String(c)), QString()) << c;
  // As text the stored value shows every digit it holds.
  EXPECT_EQ(
      Coluna(Propria(),
             "select codpedido || ' ' || valortotalproduto::text || ' ' || valortotalnf::text from pedido "
             "order by codpedido")
          .join(QStringLiteral(" | ")),
      QStringLiteral("40 12.3 12.3 | 41 23.07 23.07 | 42 35.37 35.37"));
  const auto tot = t.QPedido();
  EXPECT_EQ(tot.Valortotalnf, 70.74);
  EXPECT_EQ(tot.Valortotalproduto, 70.74);
  t.Pedidos.Apagar(42);
  EXPECT_EQ(t.QPedido().Valortotalnf, 35.37) << "two comandas summed";
  EXPECT_EQ(t.Pedidos.JuntarComandas(41), QString());
  EXPECT_EQ(
      Texto(Propria(),
            "select valortotalproduto::text || ' ' || valortotalnf::text from pedido where codpedido = 41"),
      QStringLiteral("35.37 35.37"));
}

TEST_F(ComandaTouch, AButtonWhoseFormOfPaymentIsNotSetUpChargesNothing)
{
  TComandaTouch t;
  t.Inicia();
  Le(t, QStringLiteral("7"));
  // Each button's form of payment is named by its own setting.
  EXPECT_EQ((QList<int>{TComandaTouch::CodFormaPagamento(TFormaTouch::Credito),
                        TComandaTouch::CodFormaPagamento(TFormaTouch::Debito),
                        TComandaTouch::CodFormaPagamento(TFormaTouch::Pix)}),
            (QList<int>{2, 3, 9}));
  EXPECT_FALSE(t.Recebe(TFormaTouch::Pix));
  EXPECT_EQ(presenter->Textos(), QStringList{"Forma de Pagamento Não Configurada!"});
  EXPECT_TRUE(tef->cobrancas.isEmpty());
  EXPECT_EQ(Texto(Propria(), "select count(*) from venda"), QStringLiteral("0"));
}

// The shift is checked before the comandas' sale is made: with operator control on and no shift open the
// operator reads "Abra o operador!" while no transaction is open, and nothing is charged.
// Another till's point charges with its own number in the note and makes the sale, its payment and its
// cash-book line for that till.
TEST_F(ComandaTouch, AnotherTillsPointMakesTheSaleForThatTill)
{
  bvtest::Executa(Propria(),
                  "update formapagamento set pdvlivrocaixa = true;"
                  "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, "
                  "pdvoffline, autoatendimento, pdvcomandatouch) values (2, '012', 1, 'Livre', '', true, false, "
                  "false, true)");
  AbreCaixa(2);
  Tef(tef);
  TComandaTouch t;
  t.Inicia();
  Le(t, QStringLiteral("7"));
  EXPECT_TRUE(t.Recebe(TFormaTouch::Debito)) << presenter->Textos().join(u'|').toStdString();
  EXPECT_EQ(tef->cobrancas, QStringList{"3 20 Caixa: 012"});
  EXPECT_EQ(Texto(Propria(), "select v.codcaixa || '/' || p.codcaixa || '/' || p.ecf from venda v join "
                             "pgtomovimentoecf p on p.codvenda = v.codvenda"),
            QStringLiteral("2/2/012"));
  EXPECT_EQ(Texto(Propria(), "select descricao from livrocaixa"), QStringLiteral("Mov. PDV: 012 Nº NF: 41 - Débito"));
}

TEST_F(ComandaTouch, NoShiftOpenIsToldOutsideAnyTransactionAndChargesNothing)
{
  bvtest::Executa(Propria(), "update configuracao set supervisor = true; update caixa set operadoraberto = false");
  RelerConfiguracao();
  RelerCaixa();
  TComandaTouch t;
  t.Inicia();
  Le(t, QStringLiteral("7"));
  std::optional<bool> emTransacao;
  presenter->aoMostrar = [&](const bv::ui::Prompt& p) {
    if (p.Texto == QStringLiteral("Abra o operador!")) emTransacao = Conexao()->InTransaction();
  };
  presenter->vistos.clear();
  EXPECT_FALSE(t.Recebe(TFormaTouch::Credito));
  ASSERT_TRUE(emTransacao.has_value()) << presenter->Textos().join('|').toStdString();
  EXPECT_FALSE(*emTransacao);
  EXPECT_TRUE(tef->cobrancas.isEmpty());
  EXPECT_EQ(Texto(Propria(), "select count(*) from venda"), QStringLiteral("0"));
}

TEST_F(ComandaTouch, ABlockedTillChargesNothing)
{
  TComandaTouch t;
  t.Inicia();
  Le(t, QStringLiteral("7"));
  Caixa::estacao->Bloqueado = true;
  EXPECT_FALSE(t.Recebe(TFormaTouch::Credito));
  ASSERT_EQ(presenter->Textos().size(), 1);
  EXPECT_TRUE(presenter->Textos()[0].startsWith("Caixa bloqueado para venda"));
  EXPECT_TRUE(tef->cobrancas.isEmpty());
  EXPECT_EQ(Texto(Propria(), "select count(*) from venda"), QStringLiteral("0"));
}

TEST_F(ComandaTouch, WithoutACardPaymentInterfaceNothingIsCharged)
{
  TComandaTouch t;
  t.Inicia();
  Le(t, QStringLiteral("7"));
  Tef(nullptr);
  EXPECT_FALSE(t.Recebe(TFormaTouch::Credito));
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Função Não Disponível!")});
  EXPECT_TRUE(tef->cobrancas.isEmpty());
  EXPECT_EQ(Texto(Propria(), "select count(*) from venda"), QStringLiteral("0"));
  EXPECT_EQ(Texto(Propria(), "select status from mesa where codmesa = 1"), QStringLiteral("ABERTA"));
}

TEST_F(ComandaTouch, TheOperatorsKeysOfTheStartScreenAskForAnAuthorisation)
{
  const struct {
    int tecla;
    Qt::KeyboardModifiers mod;
    TTeclaInicio esperada;
  } casos[] = {{Qt::Key_F10, Qt::ShiftModifier, TTeclaInicio::Configuracao},
               {Qt::Key_Escape, Qt::NoModifier, TTeclaInicio::Sair},
               {Qt::Key_Escape, Qt::ControlModifier | Qt::AltModifier, TTeclaInicio::Sair},
               {Qt::Key_F10, Qt::NoModifier, TTeclaInicio::Configuracao},
               {Qt::Key_R, Qt::ControlModifier | Qt::AltModifier, TTeclaInicio::Gerencial},
               {Qt::Key_U, Qt::ShiftModifier, TTeclaInicio::Nenhuma},
               {Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, TTeclaInicio::Vendas},
               {Qt::Key_U, Qt::ControlModifier, TTeclaInicio::UltimaVenda},
               {Qt::Key_R, Qt::ControlModifier, TTeclaInicio::Gerencial},
               {Qt::Key_M, Qt::NoModifier, TTeclaInicio::Nenhuma},
               {Qt::Key_F2, Qt::NoModifier, TTeclaInicio::Nenhuma}};
  for (const auto& c : casos)
    EXPECT_EQ(TComandaTouch::TeclaInicio(c.tecla, c.mod), c.esperada) << c.tecla;

  // A customer without the administrator's password leaves nothing and opens nothing.
  for (const auto t : {TTeclaInicio::Sair, TTeclaInicio::Vendas, TTeclaInicio::UltimaVenda, TTeclaInicio::Gerencial,
                       TTeclaInicio::Configuracao})
    EXPECT_FALSE(TComandaTouch::ExecutaTeclaInicio(t));
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 5u);
  EXPECT_EQ(presenter->janelasVistas, QStringList());
  EXPECT_EQ(presenter->Textos(), QStringList()) << "not even the question to leave";

  // Authorised, each key runs its routine: Esc asks its question (and ends the program on "Sim").
  const int gerente = int(bvtest::Scalar(Propria(), "insert into funcionario (usuario, senha, nome, administrador, "
                                                    "inativo) values ('gerente', 'x', 'Gerente', true, false) "
                                                    "returning codfuncionario"));
  bvtest::SenhasComoHash(Propria());
  const bv::ui::RespostaAutorizacao gerenteAutoriza{false, gerente, "x", {}};
  presenter->autorizacoesVistas.clear();
  presenter->autorizacoes.assign(8, gerenteAutoriza);
  const QString sair = QStringLiteral("Deseja realmente sair do sistema?");
  presenter->respostas[sair] = false;
  EXPECT_FALSE(TComandaTouch::ExecutaTeclaInicio(TTeclaInicio::Sair)) << "Não";
  presenter->respostas[sair] = true;
  EXPECT_TRUE(TComandaTouch::ExecutaTeclaInicio(TTeclaInicio::Sair));
  EXPECT_EQ(presenter->Textos(), (QStringList{sair, sair}));
  presenter->vistos.clear();
  for (const auto t :
       {TTeclaInicio::Configuracao, TTeclaInicio::Vendas, TTeclaInicio::Gerencial, TTeclaInicio::UltimaVenda})
    EXPECT_FALSE(TComandaTouch::ExecutaTeclaInicio(t));
  EXPECT_EQ(presenter->janelasVistas, (QStringList{G::JanelaConfiguracao.Nome(), QStringLiteral("TFVisualizarVendas"),
                                                   QStringLiteral("TFReimprimirGerencial")}));
  // The last sale's print, of no sale here.
  EXPECT_EQ(presenter->Textos(),
            QStringList{QString::fromUtf8("Não Existem NFC-e Selecionada Para Efetuar a Impressão")});
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 6u) << "one each";
  // The sales view asks once whether the shop has it ask or not.
  for (const bool propria : {false, true}) {
    SCOPED_TRACE(propria);
    bvtest::Executa(Propria(), "update configuracao2 set pdv_senha_adm_visualizarvendas = :p", {{"p", propria}});
    presenter->autorizacoesVistas.clear();
    presenter->janelasVistas.clear();
    presenter->autorizacoes = {std::nullopt};
    EXPECT_FALSE(TComandaTouch::ExecutaTeclaInicio(TTeclaInicio::Vendas));
    EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
    EXPECT_EQ(presenter->janelasVistas, QStringList()) << "refused";
  }
}

} // namespace

} // namespace test_comandatouch

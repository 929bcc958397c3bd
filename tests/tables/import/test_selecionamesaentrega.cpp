// The table and delivery selection screen: the period of its lists as a table, then the window offscreen
// with its filters ("Dia Atual" from the day's first instant, "Todos"), the payments beside the list, the
// number search, "Selecionada" and "Todas"; a table row's viewer.
#include "ambiente_importacao.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestMain.h"
#include "tables/import/bvGanchosImportacao.h"
#include "tables/import/bvLigacaoTablesImport.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "tables/import/ui/bvLigacaoTablesImportUi.h"
#include "tables/import/ui/uExibeMesa.h"
#include "tables/import/ui/uSelecionaMesaEntrega.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace test_selecionamesaentrega {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using R = TSelecionaMesaEntregaRegras;

TEST(PeriodoSelecionaMesaEntrega, EachChoiceGivesItsBoundsAndATypedPeriodIsChecked)
{
  const QDate hoje(2026, 2, 14);
  const struct {
    R::TExibicao exibicao;
    const char* inicial;
    const char* final_;
    const char* esperado; // exibicao inicio fim | erro
  } casos[] = {
      {R::eDiaAtual, "", "", "Dia Atual 2026-02-14 2026-02-14"},
      {R::eMesAtual, "", "", "Mês Atual 2026-02-01 2026-02-28"},
      {R::eAnoAtual, "", "", "Ano Atual 2026-01-01 2026-12-31"},
      {R::eTodos, "", "", "Todos 2026-02-14 2026-02-14"},
      {R::eNenhum, "01/01/2026", "10/01/2026", "Periodo 2026-01-01 2026-01-10"},
      {R::eNenhum, "  /  /    ", "10/01/2026", "Informe a Data Inicial"},
      {R::eNenhum, "01/01/2026", "31/02/2026", "Informe a Data Final"},
  };
  for (const auto& k : casos) {
    R::TFiltros f;
    f.Exibicao = k.exibicao;
    f.DataInicial = QString::fromLatin1(k.inicial);
    f.DataFinal = QString::fromLatin1(k.final_);
    const R::TPeriodo p = R::Periodo(f, hoje);
    const QString r = p.Erro.isEmpty() ? p.Exibicao + QLatin1Char(' ') + p.Inicio.toString(Qt::ISODate) +
                                             QLatin1Char(' ') + p.Fim.toString(Qt::ISODate)
                                       : p.Erro;
    EXPECT_EQ(r, QString::fromUtf8(k.esperado));
  }
}

class TelaSelecionaMesaEntrega : public bvtest::AmbienteImportacao {
protected:
  void SetUp() override
  {
    AmbienteImportacao::SetUp();
    bv::LigaTablesImportUi();
    Executa(QStringLiteral(
        "delete from pagamentoparcial; delete from produtoentrega; delete from entrega; delete from "
        "bloqueiadelete; delete from produtopedido; "
        "delete from pedido; delete from mesa;"
        "insert into formapagamento (codformapagamento, descricao, nomepagamentonfce) values (3, 'Cartão', "
        "'Cartão de Crédito');"
        "insert into entrega (codentrega, sequencia, codcliente, tipo, status, totalprodutos, taxaentrega, "
        "taxatotalgeral, datahorasolicitacao) values "
        "(1, 11, 1, 'ENTREGA', 'Fechada', 18.9, 5, 23.9, current_date + time '00:00:01'),"    // today, early
        "(2, 12, 1, 'BALCAO', 'Fechada', 18.9, 0, 18.9, current_date - interval '1 second')," // yesterday
        "(3, 13, 1, 'ENTREGA', 'Aberta', 18.9, 0, 18.9, now()),"                              // not finished
        "(4, 14, 1, 'ENTREGA', 'Fechada', 18.9, 0, 18.9, now());"                             // sold already
        "update entrega set codvenda = 999 where codentrega = 4;"
        "update entrega set codvenda = 0 where codentrega = 2;" // no sale, written as 0
        "update entrega set sequenciadiariaentrega = 31, sequenciadiariabalcao = 32;"
        "insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal) values "
        "(1, 1, 1, 18.9, 18.9), (2, 1, 1, 18.9, 18.9);"
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado) values "
        "(1, 3, 10, 0, false), (1, 1, 4, 0, true), (2, 1, 20, 1.1, false);"
        "insert into mesa (codmesa, nome, status) values (1, '7', 'ABERTA'), (2, '12', 'ABERTA');"
        "insert into pedido (codpedido, codmesa, fechado, cancelado, dataemisao, valortotalnf) values "
        "(1, 2, true, false, current_date, 30), (2, 1, true, false, current_date, 20), "
        "(3, 1, false, false, current_date, 5);"));
    Liga("configuracao", "importardavretaguarda", "false");
    Liga("configuracao", "importarcomandamesabalcao");
    Liga("configuracao", "sequenciadiaria"); // the list shows each kind's number of the day
  }
  // Table "12" alone in the list, with one item and paid in full, on a till in forced contingency.
  void MesaProntaParaTodas()
  {
    Liga("configuracao", "pdvexibirsomentemesasfechadas");
    Liga("configuracao", "contingenciaforcada");
    Executa(QStringLiteral("update pedido set cancelado = true where codpedido = 2;"
                           "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, "
                           "totalproduto, situacao, sequenciaacrescimo) values (1, 1, 1, 18.9, 18.9, 18.9, 'Válido', 0);"
                           "update pedido set valortotalnf = 18.9, valortotalproduto = 18.9 where codpedido = 1;"
                           "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) "
                           "values (1, 1, 18.9, 0, false)"));
  }
  static QStringList Coluna(const TFSelecionaMesaEntrega& w, int c = 0)
  {
    QStringList r;
    for (int i = 0; i < w.dlListaMesaEntrega->rowCount(); ++i)
      r << w.dlListaMesaEntrega->item(i, c)->text();
    return r;
  }
  // The captions of a list that its columns cut short.
  static QStringList Cortados(const QTableWidget* g)
  {
    QStringList r;
    const QHeaderView* h = g->horizontalHeader();
    for (int c = 0; c < g->columnCount(); ++c) {
      const QString t = g->horizontalHeaderItem(c)->text();
      if (h->sectionSize(c) < h->fontMetrics().horizontalAdvance(t)) r << t;
    }
    return r;
  }
  static QStringList Pagos(const TFSelecionaMesaEntrega& w)
  {
    QStringList r;
    for (int i = 0; i < w.dgListaPagamento->rowCount(); ++i)
      r << w.dgListaPagamento->item(i, 0)->text() + QLatin1Char('=') + w.dgListaPagamento->item(i, 1)->text();
    return r;
  }
  // Until the returned guard goes, the prescription book answers each sale with `resposta` (by default it
  // refuses every one, so no NFC-e is issued).
  static std::shared_ptr<void> ReceituarioRecusa(std::function<bool(int)> resposta = [](int) { return false; })
  {
    auto& receituario = bv::pdv::ganchos::ReceituarioCompleto;
    EXPECT_FALSE(receituario) << "this binary wires no prescription book";
    receituario = std::move(resposta);
    return {nullptr, [](void*) { bv::pdv::ganchos::ReceituarioCompleto.Esvazia(); }};
  }
  // "Todas" over the one row listed, answering its date question yes and then no: the sale takes the closing
  // date and time of 4 March 2025 only on yes. `desvincula` frees the row again before each run; `juncao`
  // joins the row to the sale; `mensagens`, when given, is the number of texts the run shows.
  void ConfereDataDoPedidoEmTodas(const QString& desvincula, const QString& linha, const QString& juncao,
                                  std::optional<qsizetype> mensagens = std::nullopt)
  {
    for (const bool sim : {true, false}) {
      SCOPED_TRACE(sim);
      Executa(desvincula);
      TFSelecionaMesaEntrega w;
      w.show();
      QApplication::processEvents();
      ASSERT_EQ(Coluna(w), QStringList{linha});
      presenter->vistos.clear();
      presenter->padrao = sim;
      w.btnImportarTodas->click();
      if (mensagens) ASSERT_EQ(presenter->Textos().size(), *mensagens);
      ASSERT_FALSE(presenter->Textos().isEmpty());
      EXPECT_EQ(presenter->Textos().first(), QStringLiteral("Deseja Utilizar a Data Pedido Para a Data da Venda?"));
      const QString datas = Texto(QStringLiteral("select v.dataemisao || ' ' || v.datasaida || ' ' || "
                                                 "coalesce(v.horasaida, '') from venda v ") + juncao);
      if (sim)
        EXPECT_EQ(datas, QStringLiteral("2025-03-04 2025-03-04 13:14:15"));
      else
        EXPECT_FALSE(datas.isEmpty() || datas.contains(QStringLiteral("2025-03-04")))
            << datas.toStdString(); // the sale's own day
    }
  }
};

TEST_F(TelaSelecionaMesaEntrega, F5OpensItAndItsFiltersListWhatWaitsForASale)
{
  TFuncoesImportaPedido::ChamaImportacao();
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFSelecionaMesaEntrega")});
  // Not inside a started sale, unless several orders may join one.
  ASSERT_GT(PDV::IniciaVenda(), 0);
  TFuncoesImportaPedido::ChamaImportacao();
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Não é Possível Importar em Venda Já Iniciada."));
  Liga("configuracao", "importabalcaomultiplo");
  TFuncoesImportaPedido::ChamaImportacao();
  EXPECT_EQ(presenter->janelasVistas.size(), 2);
  PDV::LiberaCaixa();

  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  // Tables first, numbered names in number order, on the last row (table 12's order).
  EXPECT_EQ(w.rgTipo->checkedId(), 0);
  EXPECT_EQ(Coluna(w), (QStringList{QStringLiteral("7"), QStringLiteral("12")}));
  EXPECT_EQ(w.Regras.CodigoAtual(), 1);
  EXPECT_EQ(w.dlListaMesaEntrega->currentRow(), 1);
  EXPECT_EQ(Cortados(w.dlListaMesaEntrega), QStringList{});
  w.rgTipo->button(1)->click();
  // "Dia Atual" holds today from its first instant on.
  EXPECT_EQ(Coluna(w), QStringList{QStringLiteral("31")});
  EXPECT_EQ(Pagos(w), QStringList{QStringLiteral("Cartão=10,00")});
  EXPECT_EQ(Cortados(w.dlListaMesaEntrega), QStringList{});
  EXPECT_EQ(Cortados(w.dgListaPagamento), QStringList{});
  w.rgExibicao->button(3)->click(); // "Todos"
  EXPECT_EQ(Coluna(w), (QStringList{QStringLiteral("31"), QStringLiteral("32")}));
  // Read again on its last row, with that row's payments.
  EXPECT_EQ(w.Regras.CodigoAtual(), 2);
  EXPECT_EQ(w.dlListaMesaEntrega->currentRow(), 1);
  EXPECT_EQ(Pagos(w), QStringList{QStringLiteral("Dinheiro=18,90")});
  // A click on a column's title orders the list by it: the total, then the number again.
  emit w.dlListaMesaEntrega->horizontalHeader()->sectionClicked(8);
  EXPECT_EQ(Coluna(w), (QStringList{QStringLiteral("32"), QStringLiteral("31")}));
  emit w.dlListaMesaEntrega->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(Coluna(w), (QStringList{QStringLiteral("31"), QStringLiteral("32")}));
  EXPECT_EQ(Pagos(w), QStringList{QStringLiteral("Dinheiro=18,90")}); // the last row's
  // The number is the delivery's code, not its sequence.
  QTest::keyClicks(w.Edit1, "1");
  EXPECT_EQ(w.Regras.CodigoAtual(), 1);
  // The form-of-payment filter: a delivery with a payment in it, cancelled ones included.
  w.dblFormaPagamento->setCurrentIndex(w.dblFormaPagamento->findData(1));
  EXPECT_EQ(Coluna(w), (QStringList{QStringLiteral("31"), QStringLiteral("32")}));
  w.dblFormaPagamento->setCurrentIndex(w.dblFormaPagamento->findData(3));
  EXPECT_EQ(Coluna(w), QStringList{QStringLiteral("31")});
  // A typed period without a start date is told and keeps the list.
  emit w.BitBtn7->clicked();
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Informe a Data Inicial"));
  EXPECT_EQ(presenter->Tipos().back(), TAPressioneESC);
  EXPECT_EQ(Coluna(w), QStringList{QStringLiteral("31")});
  EXPECT_EQ(w.rgExibicao->checkedId(), -1);
  // The typed period: yesterday holds only the counter order; an "Exibição" choice empties the dates.
  const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
  w.DateEdit1->setText(ontem);
  w.DateEdit2->setText(ontem);
  w.dblFormaPagamento->setCurrentIndex(0);
  emit w.BitBtn7->clicked();
  EXPECT_EQ(Coluna(w), QStringList{QStringLiteral("32")});
  w.rgExibicao->button(0)->click();
  EXPECT_EQ(w.DateEdit1->text(), QStringLiteral("//"));
  EXPECT_EQ(w.DateEdit2->text(), QStringLiteral("//"));
  EXPECT_EQ(Coluna(w), QStringList{QStringLiteral("31")});
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// Each "Exibição" choice lists its own period: a table of this month that is not today's, one of this year
// outside this month, and an older one.
TEST_F(TelaSelecionaMesaEntrega, EachExibicaoChoiceListsItsPeriod)
{
  Executa(QStringLiteral(
      "insert into mesa (codmesa, nome, status) values (3, 'Mes', 'ABERTA'), (4, 'Ano', 'ABERTA'), "
      "(5, 'Velha', 'ABERTA');"
      "insert into pedido (codpedido, codmesa, fechado, cancelado, dataemisao, valortotalnf) values "
      "(4, 3, true, false, case when extract(day from current_date) = 1 then current_date + 1 "
      "else date_trunc('month', current_date)::date end, 1),"
      "(5, 4, true, false, case when extract(month from current_date) = 1 then "
      "(date_trunc('year', current_date) + interval '1 year' - interval '1 day')::date "
      "else date_trunc('year', current_date)::date end, 1),"
      "(6, 5, true, false, current_date - interval '2 years', 1)"));
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  const struct {
    int escolha;
    QStringList mesas;
  } casos[] = {{1, {"12", "7", "Mes"}}, {2, {"12", "7", "Ano", "Mes"}}, {3, {"12", "7", "Ano", "Mes", "Velha"}},
               {0, {"12", "7"}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.escolha);
    w.rgExibicao->button(k.escolha)->click();
    QStringList listadas = Coluna(w);
    listadas.sort();
    EXPECT_EQ(listadas, k.mesas);
  }
}

// Each list's visible columns in their order under their captions, and the payments' two beside them.
TEST_F(TelaSelecionaMesaEntrega, EachListShowsItsColumnsUnderTheirCaptions)
{
  Executa(QStringLiteral("update pedido set horasaida = '19:30', valortotalproduto = 28, acrescimopedido = 2, "
                         "descontopedido = 0.5, acrescimo = 0.75, codcliente = 1 where codpedido = 2;"
                         "update entrega set acrescimoentrega = 3, descontoentrega = 1 where codentrega = 1"));
  const auto titulos = [](const QTableWidget* g) {
    QStringList r;
    for (int c = 0; c < g->columnCount(); ++c) r << g->horizontalHeaderItem(c)->text();
    return r;
  };
  const auto primeira = [](const QTableWidget* g) {
    QStringList r;
    for (int c = 0; c < g->columnCount(); ++c) r << g->item(0, c)->text();
    return r.join(u'|');
  };
  const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(titulos(w.dlListaMesaEntrega),
            (QStringList{QStringLiteral("Mesa / Com."), QStringLiteral("Cliente"), QStringLiteral("Data Emissão"),
                         QStringLiteral("Hora Saída"), QStringLiteral("Total Produto"),
                         QStringLiteral("Desconto / Acréscimo"), QStringLiteral("Comissão"), QStringLiteral("Total")}));
  EXPECT_EQ(primeira(w.dlListaMesaEntrega),
            QStringLiteral("7|Maria Cliente|%1|19:30|28,00|1,50|0,75|20,00").arg(hoje));
  EXPECT_EQ(titulos(w.dgListaPagamento), (QStringList{QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago")}));
  w.rgTipo->button(1)->click();
  EXPECT_EQ(titulos(w.dlListaMesaEntrega),
            (QStringList{QStringLiteral("Sequência"), QStringLiteral("Data / Hora"), QStringLiteral("Cliente"),
                         QStringLiteral("Tipo"), QStringLiteral("Status"), QStringLiteral("Total Produtos"),
                         QStringLiteral("Taxa"), QStringLiteral("Desc. / Acrésc."), QStringLiteral("Total")}));
  EXPECT_EQ(primeira(w.dlListaMesaEntrega),
            QStringLiteral("31|%1 00:00|Maria Cliente|ENTREGA|Fechada|18,90|5,00|2,00|23,90").arg(hoje));
  EXPECT_EQ(titulos(w.dgListaPagamento), (QStringList{QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago")}));
  EXPECT_EQ(primeira(w.dgListaPagamento), QStringLiteral("Cartão|10,00"));
  // A filter that empties the list empties the payments beside it.
  w.dblFormaPagamento->setCurrentIndex(w.dblFormaPagamento->findData(2));
  EXPECT_EQ(w.dlListaMesaEntrega->rowCount(), 0);
  EXPECT_EQ(w.dgListaPagamento->rowCount(), 0);
}

TEST_F(TelaSelecionaMesaEntrega, SelecionadaImportsTheDeliveryAndTodasTellsEveryFailure)
{
  Liga("configuracao", "pdvbalcaoprimeiro");
  {
    TFSelecionaMesaEntrega w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.rgTipo->checkedId(), 1);
    // "Todas" only in forced contingency with only finished tables shown.
    presenter->vistos.clear();
    w.btnImportarTodas->click();
    Liga("configuracao", "pdvexibirsomentemesasfechadas");
    w.btnImportarTodas->click();
    EXPECT_EQ(
        presenter->Textos(),
        (QStringList{
            QStringLiteral("Só é Possível Importar Mesas Fechadas!"),
            QStringLiteral("Só é Possível Utilizar essa opção quando o PDV está em CONTINGÊNCIA FORÇADA")}));
    presenter->padrao = true;
    w.btnImportar->click();
    EXPECT_FALSE(w.isVisible());
  }
  const int v = bv::pdv::CodVendaAberta();
  ASSERT_GT(v, 0);
  EXPECT_EQ(Texto(QStringLiteral("select codvenda from entrega where codentrega = 1")), QString::number(v));
  EXPECT_EQ(Pagamentos(v), QStringList{QStringLiteral("3 = 10")});

  // "Todas" at another moment: the NFC-e of a sale that cannot be issued here is told, not passed over.
  PDV::LiberaCaixa();
  Liga("configuracao", "contingenciaforcada");
  Executa(QStringLiteral("update entrega set datahorasolicitacao = now() where codentrega = 2"));
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Coluna(w), QStringList{QStringLiteral("32")});
  presenter->vistos.clear();
  presenter->padrao = false; // the sale keeps today's date
  w.btnImportarTodas->click();
  ASSERT_EQ(presenter->Textos().size(), 2);
  EXPECT_EQ(presenter->Textos().first(),
            QStringLiteral("Deseja Utilizar a Data Pedido Para a Data da Venda?"));
  // The sale cannot be built here (the shop has no postal code): the batch stops at it, named with the cause.
  EXPECT_EQ(presenter->Textos().last(),
            QStringLiteral("Entrega Não Importada: 32 (BALCAO)\nCEP do emitente inválido: \"\""));
  EXPECT_EQ(presenter->Tipos().back(), TAPressioneESC) << "the batch's report has one button";
}

// The guide's road by keys alone, each key to the focused control: the number, Enter to the list, Enter to
// "Selecionada", Enter imports once its confirmation is answered; the deliveries are reached by Shift+Tab to
// "Entrega/Balcão" and Space.
TEST_F(TelaSelecionaMesaEntrega, ATableOrADeliveryIsImportedByKeysAlone)
{
  const struct {
    bool entrega;
    const char* numero;
    const char* consulta; // the imported order's sale
    const char* pergunta; // the confirmation it asks first
  } casos[] = {
      {false, "12", "select codvenda from pedido where codpedido = 1", "Deseja Importar a Mesa / Comanda Nº 12 Valor R$ 30,00?"},
      {true, "1", "select codvenda from entrega where codentrega = 1",
       "Deseja Importar a Entrega / Balcão Nº 11 Valor R$ 23,90?"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    PDV::LiberaCaixa();
    TFSelecionaMesaEntrega w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(QApplication::focusWidget(), w.Edit1);
    const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
      QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    if (c.entrega) {
      for (int i = 0; i < 4; ++i)
        tecla(Qt::Key_Tab, Qt::ShiftModifier);
      ASSERT_EQ(QApplication::focusWidget(), w.rgTipo->button(1));
      tecla(Qt::Key_Space);
      ASSERT_EQ(w.rgTipo->checkedId(), 1);
      for (int i = 0; i < 4; ++i)
        tecla(Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), w.Edit1);
    }
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.numero));
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.dlListaMesaEntrega);
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.btnImportar);
    presenter->padrao = true; // "Sim" to the import question
    presenter->vistos.clear();
    tecla(Qt::Key_Return);
    EXPECT_FALSE(w.isVisible()) << "Enter on \"Selecionada\" imported nothing";
    EXPECT_TRUE(presenter->Textos().contains(QString::fromUtf8(c.pergunta))) << presenter->Textos().join('|').toStdString();
    const int v = bv::pdv::CodVendaAberta();
    ASSERT_GT(v, 0);
    EXPECT_EQ(Texto(QString::fromLatin1(c.consulta)), QString::number(v));
  }
}

// "Selecionada" shuts the window whatever the import did: a table or a delivery whose confirmation is
// answered "Não", and an empty list.
TEST_F(TelaSelecionaMesaEntrega, SelecionadaShutsTheWindowAlsoWhenNothingIsImported)
{
  const struct {
    const char* nome;
    bool entrega;
    int forma;         // the form-of-payment filter; 3 lists no table
    const char* texto; // what the import tells
  } casos[] = {{"table declined", false, 0, "Deseja Importar a Mesa / Comanda Nº 12 Valor R$ 30,00?"},
               {"delivery declined", true, 0, "Deseja Importar a Entrega / Balcão Nº 11 Valor R$ 23,90?"},
               {"empty list", false, 3, "Mesa / Comanda Não Localizada!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Liga("configuracao", "pdvbalcaoprimeiro", c.entrega ? "true" : "false");
    TFSelecionaMesaEntrega w;
    w.show();
    QApplication::processEvents();
    w.dblFormaPagamento->setCurrentIndex(w.dblFormaPagamento->findData(c.forma));
    ASSERT_EQ(Coluna(w).isEmpty(), c.forma == 3);
    presenter->padrao = false; // "Não" to the import question
    presenter->vistos.clear();
    w.btnImportar->click();
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(c.texto)});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
  }
}

// "Todas" on the table list names every table it could not turn into an issued sale by its name.
TEST_F(TelaSelecionaMesaEntrega, TodasNamesEachTableNotImported)
{
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  // Table 7's order holds a product whose rate has no tax-rate row (refused even in contingency): it fails
  // the fiscal check and the batch goes on.
  Executa(QStringLiteral("update produto set aliquotaicms = 99 where codproduto = 2;"
                         "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, "
                         "totalproduto, situacao, sequenciaacrescimo) values (2, 2, 1, 5.49, 5.49, 5.49, 'Válido', 0)"));
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.rgTipo->checkedId(), 0);
  ASSERT_EQ(Coluna(w), (QStringList{QStringLiteral("7"), QStringLiteral("12")}));
  presenter->vistos.clear();
  w.btnImportarTodas->click();
  ASSERT_EQ(presenter->Textos().size(), 2);
  // Named first with its check text below; table 12's sale cannot be built here (the shop has no postal
  // code): the batch stops at it, named with the cause.
  EXPECT_EQ(presenter->Textos().last(),
            QStringLiteral("Mesa Não Importada: 7\nCód. Produto: 2 Campo CTI / Alíquota ICMS no Cadastro do Produto sem "
                           "Alíquota ECF (CTI \"TTT\", 99,00%)!\n"
                           "Mesa Não Importada: 12\nCEP do emitente inválido: \"\""));
}

// "Todas" whose fiscal check cannot read the order's items: the batch ends at that table, named with the
// operator's text, and the cause goes to the error log under the batch.
TEST_F(TelaSelecionaMesaEntrega, TodasEndsAtAFiscalCheckThatCannotBeReadAndTellsIt)
{
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Coluna(w), (QStringList{QStringLiteral("7"), QStringLiteral("12")}));
  QFile::remove(TFuncoesUteis::ArquivoLog());
  presenter->vistos.clear();
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("produtopedido"), QStringLiteral("table"));
    w.btnImportarTodas->click();
  }
  ASSERT_EQ(presenter->Textos().size(), 2);
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Mesa Não Importada: 7\nErro no banco de dados"));
  const QString log = bvtest::LogDeErros();
  for (const char* parte : {"TSelecionaMesaEntregaRegras.ImportaTodas", "SQLSTATE: 42P01"})
    EXPECT_TRUE(log.contains(QLatin1String(parte))) << parte << "\n" << log.toStdString();
  EXPECT_EQ(Coluna(w), (QStringList{QStringLiteral("7"), QStringLiteral("12")}));
}

// "Todas" on the delivery list: a delivery whose items fail the fiscal check is named with its check text and
// the batch goes on; the next one's sale cannot be built here (the shop has no postal code) and ends it.
TEST_F(TelaSelecionaMesaEntrega, TodasNamesEachDeliveryNotImported)
{
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  Liga("configuracao", "pdvbalcaoprimeiro");
  Executa(QStringLiteral("update produto set aliquotaicms = 99 where codproduto = 2;"
                         "update produtoentrega set codproduto = 2 where codentrega = 1;"
                         "update entrega set datahorasolicitacao = now() where codentrega = 2"));
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.rgTipo->checkedId(), 1);
  ASSERT_EQ(Coluna(w), (QStringList{QStringLiteral("31"), QStringLiteral("32")}));
  presenter->vistos.clear();
  presenter->padrao = false;
  w.btnImportarTodas->click();
  ASSERT_EQ(presenter->Textos().size(), 2);
  EXPECT_EQ(presenter->Textos().last(),
            QStringLiteral("Entrega Não Importada: 31 (ENTREGA)\nCód. Produto: 2 Campo CTI / Alíquota ICMS no Cadastro do "
                           "Produto sem Alíquota ECF (CTI \"TTT\", 99,00%)!\n"
                           "Entrega Não Importada: 32 (BALCAO)\nCEP do emitente inválido: \"\""));
}

// The answer to "Todas"'s date question decides whether the sale keeps the order's closing date and time
// (the sale is built and linked before its NFC-e, which this shop's data stop).
TEST_F(TelaSelecionaMesaEntrega, TodasKeepsTheOrdersDateOnlyWhenAskedTo)
{
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  Executa(QStringLiteral("update pedido set cancelado = true where codpedido = 2;"
                         "update pedido set datahorafechamento = timestamp '2025-03-04 13:14:15' where codpedido = 1"));
  ConfereDataDoPedidoEmTodas(
      QStringLiteral("update pedido set codvenda = null where codpedido = 1; update mesa set codpedido = null"),
      QStringLiteral("12"), QStringLiteral("join pedido p on p.codvenda = v.codvenda where p.codpedido = 1"), 2);
}

// The same answer decides the date of each delivery's sale (its NFC-e held back by the prescription book).
TEST_F(TelaSelecionaMesaEntrega, TodasKeepsTheDeliverysDateOnlyWhenAskedTo)
{
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  Liga("configuracao", "pdvbalcaoprimeiro");
  const auto volta = ReceituarioRecusa();
  Executa(QStringLiteral("update entrega set datahorafechamento = timestamp '2025-03-04 13:14:15' where codentrega = 1"));
  ConfereDataDoPedidoEmTodas(QStringLiteral("update entrega set codvenda = null where codentrega = 1"),
                             QStringLiteral("31"),
                             QStringLiteral("join entrega e on e.codvenda = v.codvenda where e.codentrega = 1"));
}

// "Todas" names a table whose sale was made but whose NFC-e was not issued (the prescription book stops it
// here): the sale stays linked to the order, and the table leaves the list.
TEST_F(TelaSelecionaMesaEntrega, TodasNamesATableWhoseSaleWasNotIssued)
{
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  Executa(QStringLiteral("update pedido set cancelado = true where codpedido = 2"));
  const auto volta = ReceituarioRecusa();
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Coluna(w), QStringList{QStringLiteral("12")});
  presenter->vistos.clear();
  presenter->padrao = false;
  w.btnImportarTodas->click();
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Mesa Não Transmitida: 12"));
  EXPECT_NE(Texto(QStringLiteral("select coalesce(codvenda, 0) from pedido where codpedido = 1")), QStringLiteral("0"));
  EXPECT_TRUE(Coluna(w).isEmpty());
}

// The same for a delivery: its sale made and linked, its NFC-e not issued, it is named by its sequence and kind.
TEST_F(TelaSelecionaMesaEntrega, TodasNamesADeliveryWhoseSaleWasNotIssued)
{
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  Liga("configuracao", "pdvbalcaoprimeiro");
  const auto volta = ReceituarioRecusa();
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.rgTipo->checkedId(), 1);
  ASSERT_EQ(Coluna(w), QStringList{QStringLiteral("31")});
  presenter->vistos.clear();
  presenter->padrao = false;
  w.btnImportarTodas->click();
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Entrega Não Transmitida: 31 (ENTREGA)"));
  EXPECT_EQ(presenter->Tipos().back(), TAPressioneESC);
  EXPECT_NE(Texto(QStringLiteral("select coalesce(codvenda, 0) from entrega where codentrega = 1")), QStringLiteral("0"));
  EXPECT_TRUE(Coluna(w).isEmpty());
}

// "Todas" at a station whose till is not the first: each table's and each delivery's sale is made on the
// station's own till.
TEST_F(TelaSelecionaMesaEntrega, TodasMakesEachSaleOnTheStationsTill)
{
  Executa(QStringLiteral(
      "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, "
      "pdvoffline, autoatendimento, emcontigencia) values (2, '008', 1, 'Livre', '', true, false, "
      "false, false);"
      "update pedido set cancelado = true where codpedido = 2"));
  AbreCaixa(2);
  EntraOperador(QStringLiteral("ana"));
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  const auto volta = ReceituarioRecusa();
  const struct {
    bool entrega;
    const char* linha;
    const char* caixa; // the till of the row's sale
  } casos[] = {
      {false, "12",
       "select v.codcaixa from venda v join pedido p on p.codvenda = v.codvenda where p.codpedido = 1"},
      {true, "31",
       "select v.codcaixa from venda v join entrega e on e.codvenda = v.codvenda where e.codentrega = 1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linha);
    Liga("configuracao", "pdvbalcaoprimeiro", c.entrega ? "true" : "false");
    TFSelecionaMesaEntrega w;
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(Coluna(w), QStringList{QLatin1String(c.linha)});
    presenter->vistos.clear();
    presenter->padrao = false;
    w.btnImportarTodas->click();
    EXPECT_EQ(Texto(QString::fromLatin1(c.caixa)), QStringLiteral("2"))
        << presenter->Textos().join('|').toStdString();
  }
}

// "Todas" ended by a failure after a table was sold: the loading window comes down and the list is read
// again, so the tables already sold leave it.
TEST_F(TelaSelecionaMesaEntrega, TodasEndedByAFailureTakesTheLoadingWindowDownAndReadsTheListAgain)
{
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  int vendas = 0; // table 7's sale is made and left unissued; table 12's fails once it is made
  const auto volta = ReceituarioRecusa([&vendas](int) -> bool {
    if (vendas++ == 0) return false;
    throw std::runtime_error("receituário ilegível");
  });
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  const auto anterior = bv::app::SetIndicadorCarregando(indicador);
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Coluna(w), (QStringList{QStringLiteral("7"), QStringLiteral("12")}));
  presenter->vistos.clear();
  presenter->padrao = false;
  w.btnImportarTodas->click();
  bv::app::SetIndicadorCarregando(anterior);
  ASSERT_EQ(vendas, 2);
  EXPECT_TRUE(presenter->Textos().last().startsWith(QStringLiteral("Mesa Não Transmitida: 7\nMesa Não Importada: 12\n")))
      << presenter->Textos().last().toStdString();
  EXPECT_EQ(indicador->chamadas.value(indicador->chamadas.size() - 1), QStringLiteral("fecha"))
      << indicador->chamadas.join('|').toStdString();
  EXPECT_FALSE(indicador->existe);
  // Both sales stay linked to their orders, so neither table is listed any more.
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from pedido where codvenda is not null")), QStringLiteral("2"));
  EXPECT_TRUE(Coluna(w).isEmpty());
}

// The loading window's double that lets the window messages run as it shows, as the real one does.
class CarregandoComMensagens final : public bv::app::IndicadorCarregando {
public:
  void Cria() override { existe = true; }
  void Mostra() override { QCoreApplication::processEvents(); }
  void Fecha() override { existe = false; }
  bool Existe() const override { return existe; }
  void DefineTexto(const QString&) override { QCoreApplication::processEvents(); }

private:
  bool existe = false;
};

// Keys typed and buttons pressed while "Todas" imports (its loading window lets the window messages run):
// F5, Enter on "Selecionada", Esc, "Todas" and "Selecionada" start nothing and do not shut the window; the
// table is sold once.
TEST_F(TelaSelecionaMesaEntrega, KeysAndButtonsWhileTodasImportsAreNotActedUpon)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/mesa-teclas"));
  MesaProntaParaTodas();
  const auto anterior = bv::app::SetIndicadorCarregando(std::make_shared<CarregandoComMensagens>());
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Coluna(w), QStringList{QStringLiteral("12")});
  w.btnImportar->setFocus();
  presenter->vistos.clear();
  presenter->padrao = false;
  QString durante;
  QMetaObject::invokeMethod(
      &w,
      [&] {
        for (const int tecla : {Qt::Key_F5, Qt::Key_Return, Qt::Key_Escape})
          for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(w.windowHandle(), tipo, tecla, Qt::NoModifier);
        w.btnImportarTodas->click();
        w.btnImportar->click();
        durante = QStringLiteral("%1, asked [%2]")
                      .arg(w.isVisible() ? "shown" : "gone")
                      .arg(presenter->Textos().join(u'|'));
      },
      Qt::QueuedConnection);
  w.btnImportarTodas->click();
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(durante, QStringLiteral("shown, asked [Deseja Utilizar a Data Pedido Para a Data da Venda?]"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("1"));
  EXPECT_NE(Texto(QStringLiteral("select coalesce(codvenda, 0) from pedido where codpedido = 1")), QStringLiteral("0"));
  EXPECT_TRUE(Coluna(w).isEmpty());
}

// "Todas" issues each table's and each delivery's NFC-e without printing its receipt: a job sent to the
// queue afterwards is the first it prints.
TEST_F(TelaSelecionaMesaEntrega, TodasIssuesEachSaleWithoutPrintingItsReceipt)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/mesa-sem-cupom"));
  MesaProntaParaTodas();
  Executa(QStringLiteral("update entrega set taxaentrega = 0, taxatotalgeral = 18.9 where codentrega = 1;"
                         "update pagamentoparcial set valorpago = 18.9 where codentrega = 1 and not cancelado"));
  const struct {
    bool entrega;
    const char* vendida; // the row's sale once issued
  } casos[] = {
      {false, "select coalesce(codvenda, 0) from pedido where codpedido = 1"},
      {true, "select coalesce(codvenda, 0) from entrega where codentrega = 1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrega ? "entrega" : "mesa");
    Liga("configuracao", "pdvbalcaoprimeiro", c.entrega ? "true" : "false");
    TFSelecionaMesaEntrega w;
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(Coluna(w), QStringList{QLatin1String(c.entrega ? "31" : "12")});
    presenter->vistos.clear();
    presenter->padrao = false;
    w.btnImportarTodas->click();
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja Utilizar a Data Pedido Para a Data da Venda?")});
    EXPECT_NE(Texto(QString::fromLatin1(c.vendida)), QStringLiteral("0"));
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from nfce where codvenda = (%1)").arg(QLatin1String(c.vendida))),
              QStringLiteral("1"));
    // The queue prints in order: a receipt of the batch would come before this job.
    const QByteArray marca = QByteArrayLiteral("marca ") + (c.entrega ? "entrega" : "mesa");
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), QString::fromLatin1(bvtest::EstacaoFiscal::kFila),
                                    QStringLiteral("-o"), QStringLiteral("raw"), QStringLiteral("-")});
    ASSERT_TRUE(lp.waitForStarted());
    lp.write(marca);
    lp.closeWriteChannel();
    ASSERT_TRUE(lp.waitForFinished()) << lp.readAllStandardError().toStdString();
    ASSERT_EQ(lp.exitCode(), 0) << lp.readAllStandardError().toStdString();
    const QList<QByteArray> trabalhos = estacao.cups.Trabalhos(c.entrega ? 2 : 1);
    ASSERT_FALSE(trabalhos.isEmpty());
    EXPECT_EQ(trabalhos.value(c.entrega ? 1 : 0), marca);
  }
}

// "Todas" over an empty list still asks its question and shows and takes down the loading window.
TEST_F(TelaSelecionaMesaEntrega, TodasOnAnEmptyListAsksAndShowsTheLoadingWindow)
{
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  const auto anterior = bv::app::SetIndicadorCarregando(indicador);
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  w.dblFormaPagamento->setCurrentIndex(w.dblFormaPagamento->findData(3)); // no table paid by card
  ASSERT_TRUE(Coluna(w).isEmpty());
  presenter->vistos.clear();
  w.btnImportarTodas->click();
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja Utilizar a Data Pedido Para a Data da Venda?")});
  EXPECT_TRUE(indicador->chamadas.contains(QStringLiteral("mostra"))) << indicador->chamadas.join('|').toStdString();
  EXPECT_EQ(indicador->chamadas.value(indicador->chamadas.size() - 1), QStringLiteral("fecha"));
  EXPECT_FALSE(indicador->existe);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
}

// Without the operator's shift, or with the drawer over its limit, neither button imports anything: "Todas"
// asks no question, and both leave the window open.
TEST_F(TelaSelecionaMesaEntrega, WithoutTheOperatorsShiftOrWithTheDrawerFullNothingIsImported)
{
  Liga("configuracao", "pdvexibirsomentemesasfechadas");
  Liga("configuracao", "contingenciaforcada");
  Liga("configuracao", "supervisor");
  const struct {
    const char* nome;
    const char* caixa;
    bool limite; // the drawer must be emptied and no administrator releases it
    QStringList textos;
  } casos[] = {
      {"no shift", "update caixa set operadoraberto = false", false,
       {QStringLiteral("Abra o operador!"), QStringLiteral("Abra o operador!")}},
      {"the drawer's limit",
       "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
       "select 71, 1, min(codfuncionario), now(), true from funcionario; "
       "update caixa set operadoraberto = true, codmovimentoacumulado = 71",
       true,
       {QStringLiteral("Realize Retirada de Caixa ou Solicite a Liberação!"),
        QStringLiteral("Realize Retirada de Caixa ou Solicite a Liberação!")}},
  };
  for (const auto& c : casos) {
    Executa(QString::fromLatin1(c.caixa));
    Liga("configuracao", "retiradadecaixaobrigatorio", c.limite ? "true" : "false");
    Liga("configuracao", "valormaximocaixa", "0");
    RelerCaixa();
    TFSelecionaMesaEntrega w;
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(Coluna(w), (QStringList{QStringLiteral("7"), QStringLiteral("12")})) << c.nome;
    presenter->vistos.clear();
    presenter->autorizacoesVistas.clear();
    presenter->padrao = true;
    w.btnImportarTodas->click();
    EXPECT_TRUE(w.isVisible()) << c.nome;
    w.btnImportar->click();
    EXPECT_TRUE(w.isVisible()) << c.nome << ": a refused guard leaves the window open";
    EXPECT_EQ(presenter->Textos(), c.textos) << c.nome;
    EXPECT_EQ(presenter->autorizacoesVistas.size(), c.limite ? 2u : 0u) << c.nome;
    EXPECT_EQ(bv::pdv::CodVendaAberta(), 0) << c.nome;
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0")) << c.nome;
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from pedido where codvenda is not null")), QStringLiteral("0"))
        << c.nome;
  }
}

TEST_F(TelaSelecionaMesaEntrega, ADoubleClickedTableShowsAllItsPaymentsAndItsValidItems)
{
  Executa(QStringLiteral(
      "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
      "(9, 'Bacon Extra', 'UN', 100, 3.00, false, 'Acréscimo');"
      "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
      "situacao, sequenciaacrescimo) values (1, 1, 2, 18.9, 37.8, 37.8, 'Válido', 0), "
      "(1, 2, 1, 5.49, 5.49, 5.49, 'Cancelado', 0), (1, 9, 1, 3, 3, 3, 'Válido', 1);"
      "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, nomepagador) "
      "values (1, 3, 10, 0, false, 'Ana Beatriz'), (1, 1, 25, 5, true, 'Rui');"));
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Coluna(w).last(), QStringLiteral("12")); // order 1
  w.dlListaMesaEntrega->setCurrentCell(1, 0);
  // The list's payments leave the cancelled one out; the viewer shows it.
  EXPECT_EQ(Pagos(w), QStringList{QStringLiteral("Cartão=10,00")});
  int pedido = 0;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& j) {
    pedido = static_cast<bv::importacao::TPedidoExibeMesa&>(j).Codpedido;
    return true;
  });
  emit w.dlListaMesaEntrega->cellDoubleClicked(1, 0);
  EXPECT_EQ(presenter->janelasVistas.last(), QStringLiteral("TFExibeMesa"));
  EXPECT_EQ(pedido, 1); // the row's order, not its table (2)

  TFExibeMesa v(1);
  v.show();
  const auto linhas = [](QTableWidget* g) {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) {
      QStringList c;
      for (int j = 0; j < g->columnCount(); ++j)
        c << g->item(i, j)->text();
      r << c.join(QLatin1Char('|'));
    }
    return r;
  };
  EXPECT_EQ(linhas(v.DBGridPagamentos), (QStringList{QStringLiteral("Cartão|10,00|Ana Beatriz|"),
                                                     QStringLiteral("Dinheiro|20,00|Rui|")}));
  EXPECT_EQ(linhas(v.DBGridProdutos), QStringList{QStringLiteral("1|Café Torrado|2|18,90|37,80")});
  QTest::keyClick(&v, Qt::Key_Escape);
  EXPECT_FALSE(v.isVisible());
  // A delivery row opens nothing.
  w.rgTipo->button(1)->click();
  ASSERT_GT(w.dlListaMesaEntrega->rowCount(), 0);
  const auto vistas = presenter->janelasVistas.size();
  emit w.dlListaMesaEntrega->cellDoubleClicked(0, 0);
  EXPECT_EQ(presenter->janelasVistas.size(), vistas);
}

// Both windows are tool windows of their size centred on the screen, whatever window opens them; the four
// buttons of the selection screen carry their pictures.
TEST_F(TelaSelecionaMesaEntrega, BothWindowsAreCentredOnTheScreenAndTheButtonsHaveTheirPictures)
{
  QWidget dono; // the opener in a corner
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  const auto centrada = [](const QWidget& j) {
    return (j.frameGeometry().center() - j.screen()->availableGeometry().center()).manhattanLength();
  };
  TFSelecionaMesaEntrega w(&dono);
  w.show();
  QApplication::processEvents();
  EXPECT_LE(centrada(w), 2);
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool));
  for (QPushButton* b : {w.btnImportar, w.btnImportarTodas, w.btnAtualizar, w.btnSair}) {
    SCOPED_TRACE(b->text().toStdString());
    EXPECT_FALSE(b->icon().isNull());
  }
  TFExibeMesa v(1, &w);
  v.show();
  QApplication::processEvents();
  EXPECT_LE(centrada(v), 2);
  EXPECT_TRUE(v.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Informações Gerais"));
  v.close();
  w.btnSair->click();
  EXPECT_FALSE(w.isVisible()) << "\"Sair\" shuts the window";
}

// Each keystroke of the number moves the table list to the table of that whole name, in any case; a part of
// a name moves nothing.
TEST_F(TelaSelecionaMesaEntrega, TheNumberFindsTheTableOfThatWholeName)
{
  Executa(QStringLiteral("insert into mesa (codmesa, nome, status) values (3, 'Varanda', 'ABERTA');"
                         "insert into pedido (codpedido, codmesa, fechado, cancelado, dataemisao, valortotalnf) values "
                         "(4, 3, true, false, current_date, 9)"));
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Coluna(w), (QStringList{QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("Varanda")}));
  const struct {
    const char* digitado;
    int pedido; // the current row's order after it
  } casos[] = {{"7", 2}, {"1", 2}, {"12", 1}, {"VARAN", 1}, {"vArAnDa", 4}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.digitado);
    w.Edit1->clear();
    QTest::keyClicks(w.Edit1, QString::fromLatin1(k.digitado));
    EXPECT_EQ(w.Regras.CodigoAtual(), k.pedido);
    EXPECT_EQ(w.dlListaMesaEntrega->currentRow(), w.Regras.Atual);
  }
}

// Both windows as they are built: captions, fixed sizes, colours, the bottom panel's groups, choices and
// labels in order; the viewer's titles and columns, the name cut at 50 characters, the
// time of each payment, the items in the order they were taken.
TEST_F(TelaSelecionaMesaEntrega, BothWindowsAsTheyAreBuilt)
{
  const auto titulos = [](const QTableWidget* g) {
    QStringList r;
    for (int c = 0; c < g->columnCount(); ++c) r << g->horizontalHeaderItem(c)->text();
    return r;
  };
  TFSelecionaMesaEntrega w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Seleciona Mesa Entrega"));
  EXPECT_EQ(w.windowType(), Qt::Tool);
  EXPECT_GE(w.width(), 1018);
  EXPECT_EQ(w.height(), 455);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";
  EXPECT_EQ(w.grab().toImage().pixelColor(1, 1), QColor(102, 151, 216));
  QWidget* baixo = w.findChild<QWidget*>(QStringLiteral("pnBaixo"));
  ASSERT_NE(baixo, nullptr);
  EXPECT_EQ(baixo->grab().toImage().pixelColor(1, 1), QColor(Qt::white));
  QStringList grupos;
  for (const QGroupBox* g : baixo->findChildren<QGroupBox*>()) grupos << g->title();
  EXPECT_EQ(grupos, (QStringList{QStringLiteral("Tipo "), QStringLiteral(" Exibição "), QStringLiteral(" Filtro por Data "),
                                 QStringLiteral("Comanda / Mesa"), QStringLiteral(" Forma de Pagamento ")}));
  const auto itens = [](const QButtonGroup* g) {
    QStringList r;
    for (int i = 0; g->button(i); ++i) r << g->button(i)->text();
    return r << QString::number(g->checkedId());
  };
  EXPECT_EQ(itens(w.rgTipo), (QStringList{QStringLiteral("Comanda/Mesa"), QStringLiteral("Entrega/Balcão"), QStringLiteral("0")}));
  EXPECT_EQ(itens(w.rgExibicao), (QStringList{QStringLiteral("Dia Atual"), QStringLiteral("Mês Atual"),
                                             QStringLiteral("Ano Atual"), QStringLiteral("Todos"), QStringLiteral("0")}));
  QStringList rotulos;
  for (const QLabel* l : w.findChildren<QLabel*>()) rotulos << l->text();
  EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Forma de Pagamento"), QStringLiteral("Inicial"), QStringLiteral("Final"),
                                  QStringLiteral("Número")}));
  QStringList botoes;
  for (const QPushButton* b : {w.btnImportar, w.btnImportarTodas, w.btnAtualizar, w.btnSair}) botoes << b->text();
  EXPECT_EQ(botoes, (QStringList{QStringLiteral("Selecionada"), QStringLiteral("Todas"), QStringLiteral("Atualizar"),
                                 QStringLiteral("Sair")}));
  EXPECT_TRUE(w.BitBtn7->text().isEmpty());
  EXPECT_TRUE(w.BitBtn7->toolTip().isEmpty());
  EXPECT_EQ(w.BitBtn7->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(w.dblFormaPagamento->focusPolicy() & Qt::TabFocus) << "no tab stop";
  EXPECT_TRUE(w.dlListaMesaEntrega->verticalHeader()->isVisible()) << "row indicator";
  EXPECT_EQ(w.dlListaMesaEntrega->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(w.dblFormaPagamento->itemText(0), QStringLiteral("Todas"));
  EXPECT_EQ(w.dblFormaPagamento->itemData(0).toInt(), 0);

  Executa(QStringLiteral(
      "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
      "(10, 'Porção de Batata Frita com Cheddar e Bacon Crocante Grande', 'UN', 100, 30.00, false, null);"
      "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
      "situacao, sequenciaacrescimo) values (1, 10, 1.5, 30, 45, 45, 'Válido', 0), "
      "(1, 1, 2, 18.9, 37.8, 37.8, 'Válido', 0);"
      "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, nomepagador, "
      "horapagamento) values (1, 3, 10, 0, false, 'Ana Beatriz Siq', '14:05:09');"));
  TFExibeMesa v(1, &w);
  EXPECT_EQ(v.windowType(), Qt::Tool);
  EXPECT_EQ(v.width(), 611);
  EXPECT_EQ(v.height(), 507);
  v.show();
  QApplication::processEvents();
  EXPECT_EQ(v.minimumSize(), v.maximumSize()) << "not resizable";
  QStringList textos;
  for (const QLabel* l : v.findChildren<QLabel*>()) textos << l->text() + (l->font().bold() ? QStringLiteral("*") : QString());
  EXPECT_EQ(textos, (QStringList{QStringLiteral("Pagamentos*"), QStringLiteral("Produtos*"),
                                 QStringLiteral("Pressione ESC para sair.")}));
  EXPECT_EQ(v.DBGridPagamentos->height(), 120);
  EXPECT_EQ(titulos(v.DBGridPagamentos), (QStringList{QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago"),
                                                      QStringLiteral("Pagador"), QStringLiteral("Hora Pagamento")}));
  EXPECT_EQ(titulos(v.DBGridProdutos), (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"),
                                                    QStringLiteral("Quantidade"), QStringLiteral("R$ Unitário"),
                                                    QStringLiteral("R$ Total")}));
  const auto linhas = [](QTableWidget* g) {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) {
      QStringList c;
      for (int j = 0; j < g->columnCount(); ++j) c << g->item(i, j)->text();
      r << c.join(QLatin1Char('|'));
    }
    return r;
  };
  EXPECT_EQ(linhas(v.DBGridPagamentos), QStringList{QStringLiteral("Cartão|10,00|Ana Beatriz Siq|14:05:09")});
  EXPECT_EQ(linhas(v.DBGridProdutos),
            (QStringList{QStringLiteral("10|Porção de Batata Frita com Cheddar e Bacon Crocant|1,5|30,00|45,00"),
                         QStringLiteral("1|Café Torrado|2|18,90|37,80")}));
}

// A list that cannot be read again ends through the guard under the handler that asked for it: the
// program's text, the cause with its SQL state in the error log, the list as it was.
TEST_F(TelaSelecionaMesaEntrega, AListThatCannotBeReadIsLoggedUnderItsHandler)
{
  TFSelecionaMesaEntrega w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Coluna(w), (QStringList{QStringLiteral("7"), QStringLiteral("12")}));
  const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("mesa"), QStringLiteral("table"));
  const struct {
    const char* rotina;
    std::function<void()> aciona;
  } casos[] = {
      {"TFSelecionaMesaEntrega.btnAtualizarClick", [&] { w.btnAtualizar->click(); }},
      {"TFSelecionaMesaEntrega.FormKeyDown", [&] { QTest::keyClick(&w, Qt::Key_F5); }},
      {"TFSelecionaMesaEntrega.rgExibicaoClick", [&] { w.rgExibicao->button(3)->click(); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rotina);
    QFile::remove(TFuncoesUteis::ArquivoLog());
    presenter->vistos.clear();
    c.aciona();
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro ao importar")});
    const QString log = bvtest::LogDeErros();
    for (const char* parte : {c.rotina, "SQLSTATE: 42P01"})
      EXPECT_TRUE(log.contains(QLatin1String(parte))) << parte << "\n" << log.toStdString();
    EXPECT_EQ(Coluna(w), (QStringList{QStringLiteral("7"), QStringLiteral("12")}));
  }
}

} // namespace

} // namespace test_selecionamesaentrega

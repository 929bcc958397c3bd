// Farmácia Popular at the till against the fake service: a request from the CPF to the finished sale
// (the ministry's share as a payment, the NFC-e valid and authorised by the fake SEFAZ, the authorisation
// confirmed only at the finishing,
// the voucher stored), the refusals on the way, an authorisation whose split cannot be sold refused, a sale
// given up leaving the request open, the reversal on every road that ends a confirmed sale without its
// document (and on no other), and the list window's rules.
#include "ambiente_farmacia.h"
#include "entities/sale/Controller.Venda.h"
#include "fiscal/nfce/bvNFe.h"
#include "frame/uDMUteis.h"
#include "frame/uPedidosJanela.h"
#include "frame/uSelecionaClienteRegras.h"
#include "pharmacy/UFuncoesFP.h"
#include "pharmacy/ui/uJanelasFarmacia.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestLog.h"
#include "support/bvTestNFCe.h"
#include "till/UPDV.h"
#include "till/uPDVInterno.h"
#include "till/uPDVJanelas.h"
#include "till/uSolicitaCPFVendaRegras.h"
#include "till/uVisualizarVendasRegras.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTableWidget>
#include <QTest>

namespace test_farmaciapopular {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using namespace bv::farmacia;
using Modo = bvtest::fakes::FakeFarmaciaPopular::Modo;
class FarmaciaPopular : public bvtest::AmbienteFarmacia {
protected:
  bvtest::fakes::FakeFarmaciaPopular& fp = bvtest::ServicoFP();
  std::unique_ptr<bvtest::EstacaoFiscal> fiscal;

  void SetUp() override
  {
    fiscal.reset(); // a case set up anew gives the station's settings back first
    AmbienteFarmacia::SetUp();
    // The program stays where the service's library lies.
    fiscal = std::make_unique<bvtest::EstacaoFiscal>(bv::app::PastaPrograma());
  }
  void TearDown() override
  {
    fiscal.reset();
    AmbienteFarmacia::TearDown();
  }
  // A request for the patient's CPF with the medicines (bar code, packages, tablets a day), ready to be
  // pre-authorised.
  void Solicitacao(TSolicitacaoFPRegras& r, const std::vector<std::tuple<const char*, const char*, const char*>>& itens,
                   const char* cpf = "11144477735")
  {
    r.CpfTexto = QString::fromLatin1(cpf);
    r.EnterCpf();
    ASSERT_GT(r.Solicitacao.Codfarmaciapopular, 0);
    r.Solicitacao.Codvendedor = 3;
    r.Solicitacao.Crm = QStringLiteral("123.456");
    r.Solicitacao.Ufcrm = QStringLiteral("SP");
    r.Solicitacao.Datareceita = QDate(2026, 12, 1);
    for (const auto& [cb, qtd, dia] : itens) {
      r.EntraCodigo();
      r.LocalizaMedicamentoFP(QString::fromLatin1(cb));
      ASSERT_TRUE(r.InserirHabilitado) << cb;
      r.Qtd = QString::fromLatin1(qtd);
      r.QtdDia = QString::fromLatin1(dia);
      r.InsereItemSolicitacaoFP();
    }
  }
  QStringList Operacoes() const
  {
    QStringList r;
    for (const auto& ch : fp.chamadas.Todos())
      r << ch.Operacao;
    return r;
  }
  // A confirmed sale of two packages, the patient's 5,00 paid in cash; its request's key. With naoEmitida
  // SEFAZ fails and the sale stays open without its NFC-e.
  int VendaConfirmada(int& codvenda, bool naoEmitida)
  {
    TSolicitacaoFPRegras r;
    Solicitacao(r, {{"7896004700014", "2", "1"}});
    r.SolicitaAutorizacaoFP();
    r.ConfirmaVendaFP();
    codvenda = bv::pdv::CodVendaAberta();
    EXPECT_GT(codvenda, 0);
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
            "values (:codvenda, 1, 5, 0, false)",
            {{"codvenda", codvenda}});
    if (naoEmitida) {
      bvtest::SefazEstacao().Cenario(bvtest::fakes::CenarioSefaz::PaginaHtml500);
      Executa("update configuracaonfce set naoentraremcontingencia = true");
    }
    EXPECT_EQ(PDV::FechaVenda(codvenda, true), !naoEmitida) << presenter->Textos().join('\n').toStdString();
    EXPECT_TRUE(fp.Confirmadas().size() == 1) << "confirmed before its NFC-e";
    bvtest::SefazEstacao().Cenario(bvtest::fakes::CenarioSefaz::Normal);
    // The failed send never reached SEFAZ: its key is unknown there.
    if (naoEmitida) bvtest::SefazEstacao().chaves.Clear();
    return r.Solicitacao.Codfarmaciapopular;
  }
  // The sales viewer's line of the sale.
  static int LinhaDaVenda(const TVisualizarVendasRegras& v, int codvenda)
  {
    for (size_t i = 0; i < v.Linhas.size(); ++i)
      if (v.Linhas[i].Codvenda == codvenda) return int(i);
    ADD_FAILURE() << "sale " << codvenda << " not listed";
    return -1;
  }
  static QStringList Pagamentos(int codvenda)
  {
    return bvtest::sql::Coluna(
        "select codformapagamento || ' = ' || valorpago::float8 from pgtomovimentoecf "
        "where codvenda = :codvenda and cancelado is not true order by codpgtomovimentoecf",
        {{"codvenda", codvenda}});
  }
};

TEST_F(FarmaciaPopular, ARequestIsPreAuthorisedSoldConfirmedAtTheFinishingAndReversedWhenTheSaleIsCancelled)
{
  fp.Concedida = {{QStringLiteral("7896004700014"), 45}}; // of the 60 tablets asked
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "2"}});
  ASSERT_EQ(r.Itens.size(), 1u);
  // Two packages of 30 tablets at 10.00.
  EXPECT_EQ(r.Itens[0].Qtdcompml, 60);
  EXPECT_EQ(r.Itens[0].Valortotal, 20);
  EXPECT_EQ(r.Solicitacao.Codcliente, 1) << "the customer of the CPF";

  r.SolicitaAutorizacaoFP();
  ASSERT_TRUE(r.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
  EXPECT_FALSE(r.PreAutorizarHabilitado);
  EXPECT_TRUE(r.NsuVisivel);
  const QString nsu = r.Solicitacao.Nsu;
  EXPECT_FALSE(nsu.isEmpty());
  EXPECT_EQ(r.Solicitacao.Cliente, fp.NomePaciente);
  EXPECT_EQ(r.Itens[0].Valorfarmaciapopular, 15);
  EXPECT_EQ(r.Itens[0].Valorcliente, 5);
  EXPECT_TRUE(r.Itens[0].Autorizado);
  const auto pedido = fp.chamadas.Todos().back();
  EXPECT_EQ(pedido.Campos["coSolicitacaoFarmacia"],
            UFuncoesFP::CompletaZerosEsquerda(QString::number(r.Solicitacao.Codfarmaciapopular), 6));
  EXPECT_EQ(pedido.Campos["nuCrm"], "123456");
  EXPECT_EQ(pedido.Campos["nuCnpj"], "11222333000181");
  EXPECT_EQ(pedido.UsuarioVendedor, "vendedor");

  presenter->vistos.clear();
  r.ConfirmaVendaFP();
  ASSERT_TRUE(r.Fechar) << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(presenter->Textos(), QStringList{"Venda Autorizada!"});
  const int codvenda = bv::pdv::CodVendaAberta();
  ASSERT_GT(codvenda, 0);
  EXPECT_EQ(Pagamentos(codvenda), QStringList{"2 = 15"});
  EXPECT_EQ(bvtest::sql::Coluna(
                "select codproduto || ' x ' || quantidade::float8 || ' @ ' || valorunitario::float8 "
                "from produtovenda where codvenda = :codvenda",
                {{"codvenda", codvenda}})
                .join(" | "),
            "10 x 2 @ 10");
  EXPECT_EQ(Texto("select codigobarra from produtovenda where codvenda = :codvenda", {{"codvenda", codvenda}}),
            "7896004700014")
      << "sold under the bar code the service authorised";
  EXPECT_EQ(Texto("select valordatasus::float8 || '/' || valorcliente::float8 from farmaciapopular "
                  "where codfarmaciapopular = :c",
                  {{"c", r.Solicitacao.Codfarmaciapopular}}),
            "15/5");
  // Nothing is confirmed while the sale is open.
  EXPECT_FALSE(Operacoes().contains("confirmarAutorizacao"));

  // The NFC-e of the sale carries both payments and is valid.
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
          "values (:codvenda, 1, 5, 0, false)",
          {{"codvenda", codvenda}});
  {
    TbvNFe nfe(nullptr, true);
    ASSERT_FALSE(nfe.GerarNFCe(codvenda, false).isEmpty());
    const QByteArray xml = bvtest::NFCeValidada(nfe.NFe());
    EXPECT_TRUE(xml.contains("<vPag>15.00</vPag>")) << xml.constData();
  }

  fp.chamadas.Clear();
  presenter->vistos.clear();
  ASSERT_TRUE(PDV::FechaVenda(codvenda, true)) << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(Operacoes(), (QStringList{"confirmarAutorizacao", "confirmarRecebimento"}));
  EXPECT_EQ(fiscal->Servicos(), QStringList{"NFeAutorizacao4"})
      << "its NFC-e authorised after the confirmation";
  auto venda = TController_Venda::GetVenda(codvenda);
  EXPECT_EQ(venda->Retornoconfirmacaofp, "00R");
  EXPECT_EQ(venda->Autorizacaofp, "AUTORIZADO");
  EXPECT_EQ(venda->Nuautorizacao, nsu);
  EXPECT_EQ(venda->Codfarmaciapopular, r.Solicitacao.Codfarmaciapopular);
  EXPECT_EQ(venda->Codcliente, 1) << "the request's patient";
  EXPECT_EQ(venda->Codvendedor, 3);
  EXPECT_EQ(venda->Cupomvinculadofp, "FARMACIA POPULAR\r\nAUTORIZACAO " + nsu + "\r\r\r.");
  EXPECT_EQ(venda->Informacaocomplementaradicional, "Farmácia Popular Autorização : " + nsu);
  EXPECT_EQ(fp.chamadas.Todos()[0].Campos["nuCupomFiscal"],
            UFuncoesFP::CompletaZerosEsquerda(QString::number(venda->Numeronf), 6));
  // The list names the sale that carries the request.
  TListaFPRegras lista;
  lista.EscolheExibir(TListaFPRegras::Todos);
  ASSERT_EQ(lista.Linhas.size(), 1u);
  EXPECT_EQ(lista.Linhas[0].Codvenda, codvenda);

  // Cancelled, the sale's confirmed authorisation is reversed once, each medicine returning what was granted;
  // another request's item of the same medicine, stored before, keeps no verdict of it.
  Executa("insert into farmaciapopular (codfarmaciapopular, cpf) values (-1, '111.444.777-35');"
          "insert into produtofarmaciapopular (codprodutofarmaciapopular, codfarmaciapopular, codproduto, codigobarras) "
          "select min(codprodutofarmaciapopular) - 1, -1, min(codproduto), '7896004700014' from produtofarmaciapopular");
  {
    // The reversal window lists each medicine with the packages sold and the tablets granted.
    TEstornoFPRegras janela;
    janela.Codfarmaciapopular = r.Solicitacao.Codfarmaciapopular;
    janela.Abre();
    ASSERT_EQ(janela.Linhas.size(), 1u);
    EXPECT_EQ(janela.Linhas[0].Quantidade, 2);
    EXPECT_EQ(janela.Linhas[0].Qtdautorizada, 45);
  }
  UFuncoesFP::EstornaVendaCanceladaFP(codvenda);
  UFuncoesFP::EstornaVendaCanceladaFP(codvenda);
  EXPECT_EQ(Operacoes().count("executarEstorno"), 1);
  const auto estorno = fp.chamadas.Todos().back();
  EXPECT_EQ(estorno.Operacao, "executarEstorno");
  EXPECT_EQ(estorno.Campos["nuAutorizacao"], nsu);
  ASSERT_EQ(estorno.Medicamentos.size(), 1);
  EXPECT_EQ(estorno.Medicamentos[0]["coCodigoBarra"], "7896004700014");
  EXPECT_EQ(estorno.Medicamentos[0]["qtDevolvida"], "45");
  EXPECT_TRUE(fp.Confirmadas().isEmpty());
  EXPECT_EQ(LeSolicitacaoFP(r.Solicitacao.Codfarmaciapopular).Estornado, true);
  EXPECT_EQ(LeSolicitacaoFP(r.Solicitacao.Codfarmaciapopular).Descmensagemerroestorno, "Estorno realizado");
  EXPECT_EQ(bvtest::sql::Coluna("select msgestorno from produtofarmaciapopular where codfarmaciapopular = :c",
                                {{"c", r.Solicitacao.Codfarmaciapopular}})
                .join(" | "),
            "Estornado");
  EXPECT_EQ(Texto("select coalesce(msgestorno, '') from produtofarmaciapopular where codfarmaciapopular = -1"), "");
  EXPECT_TRUE(fp.rejeicoes.Todos().empty());
}

// A request without a customer leaves the sale the customer the till identified at the sale's start.
TEST_F(FarmaciaPopular, ARequestWithoutACustomerKeepsTheSalesOwn)
{
  presenter->respostas[QString::fromUtf8("Cliente não cadastrado, deseja cadastrá-lo?")] = false;
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}}, "52998224725");
  ASSERT_EQ(r.Solicitacao.Codcliente, 0);
  r.SolicitaAutorizacaoFP();
  ASSERT_TRUE(r.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
  Executa("update configuracao set pdvsolicitarcpfvenda = true");
  RelerConfiguracao();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& j = dynamic_cast<TSolicitaCPFVendaRegras&>(p);
    j.Documento = TSolicitaCPFVendaRegras::TextoAceito(QStringLiteral("11144477735"));
    j.SaiDocumento();
    return true;
  });
  r.ConfirmaVendaFP();
  ASSERT_TRUE(r.Fechar) << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(Texto("select coalesce(codcliente, 0) || '/' || coalesce(codvendedor, 0) from venda where codvenda = :v",
                  {{"v", bv::pdv::CodVendaAberta()}}),
            "1/3");
}

// The pre-request carries the prescription without its mask and each medicine's tablets, daily tablets and
// price; a refusal by the service is shown and stored as answered, the request left to be asked again.
TEST_F(FarmaciaPopular, APreRequestCarriesThePrescriptionAndARefusalIsStoredAsAnswered)
{
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "3"}});
  // The till sells on a second series, whose next number is 5.
  Executa("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (2, '65', '2', 5);"
          "update caixa set codmodeloserie = 2");
  fp.Define(QStringLiteral("executarSolicitacao"), Modo::Recusa);
  fp.chamadas.Clear();
  presenter->vistos.clear();
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  r.SolicitaAutorizacaoFP();
  bv::app::SetIndicadorCarregando(anterior);
  fp.Define(QStringLiteral("executarSolicitacao"), Modo::Normal);
  const QString recusa = QString::fromUtf8("12N - CPF sem direito ao benefício");
  EXPECT_EQ(presenter->Textos(), QStringList{recusa});
  // The loading window is hidden for the refusal and shown again while the answer is stored.
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "Enviando Solicitação", "fecha", "mostra", "fecha"}));
  EXPECT_TRUE(r.PreAutorizarHabilitado);
  EXPECT_FALSE(r.VenderHabilitado);
  const int cod = r.Solicitacao.Codfarmaciapopular;
  EXPECT_EQ(Texto("select concat_ws('|', autorizadofp, nsu, cliente, descmensagemerro, inautorizacaosolicitacao) "
                  "from farmaciapopular where codfarmaciapopular = :c",
                  {{"c", cod}}),
            "f||||" + recusa);
  EXPECT_EQ(Texto("select concat_ws('|', qtdautorizada::float8, coalesce(autorizado::text, '-'), msg) "
                  "from produtofarmaciapopular where codfarmaciapopular = :c",
                  {{"c", cod}}),
            "0|-|");
  ASSERT_EQ(fp.chamadas.Count(), 1u);
  const auto pedido = fp.chamadas.Todos()[0];
  const QMap<QString, QString> campos{{"coSolicitacaoFarmacia", UFuncoesFP::CompletaZerosEsquerda(QString::number(cod), 6)},
                                      {"nuCpf", "11144477735"},
                                      {"nuCrm", "123456"},
                                      {"sgUfCrm", "SP"},
                                      {"dtEmissaoReceita", "2026-12-01T00:00:00"}};
  for (auto c = campos.begin(); c != campos.end(); ++c)
    EXPECT_EQ(pedido.Campos[c.key()], c.value()) << c.key().toStdString();
  ASSERT_EQ(pedido.Medicamentos.size(), 1);
  const QMap<QString, QString> medicamento{
      {"coCodigoBarra", "7896004700014"}, {"qtSolicitada", "60"}, {"qtPrescrita", "3"}, {"vlPrecoVenda", "10"}};
  for (auto c = medicamento.begin(); c != medicamento.end(); ++c)
    EXPECT_EQ(pedido.Medicamentos[0][c.key()], c.value()) << c.key().toStdString();
  // With no sale yet, the receipt is the next number of the till's own series.
  EXPECT_EQ(PBMFPopular1().DadosSolicitacao.NumeroCupom, "000005");
}

// After a successful pre-authorisation the request window shows the authorisation number and the patient
// under their captions, and only "Vender" is left to do.
// Numbers go to the service zero-padded to six digits, never cut; the voucher's "@" become line breaks.
TEST_F(FarmaciaPopular, NumbersArePaddedToSixDigitsAndTheVouchersMarksBecomeLineBreaks)
{
  const struct {
    const char* texto;
    const char* esperado;
  } numeros[] = {{"42", "000042"}, {"5", "000005"}, {"", "000000"}, {"123456", "123456"}, {"1234567", "1234567"}};
  for (const auto& k : numeros)
    EXPECT_EQ(UFuncoesFP::CompletaZerosEsquerda(QString::fromLatin1(k.texto), 6), k.esperado) << k.texto;
  EXPECT_EQ(UFuncoesFP::FormataCupomVinculadoFP("A@B"), "A\r\nB");
  EXPECT_EQ(UFuncoesFP::FormataCupomVinculadoFP("@A@@"), "\r\nA\r\n\r\n");
}

// The loading window tells each call to the service; the sale keeps the answers' summary and message.
TEST_F(FarmaciaPopular, TheLoadingWindowTellsEachCallAndTheSaleKeepsTheAnswers)
{
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}});
  indicador->chamadas.clear();
  r.SolicitaAutorizacaoFP();
  ASSERT_TRUE(r.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "Enviando Solicitação", "fecha"}));
  r.ConfirmaVendaFP();
  const int codvenda = bv::pdv::CodVendaAberta();
  ASSERT_GT(codvenda, 0);
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
          "values (:codvenda, 1, 5, 0, false)",
          {{"codvenda", codvenda}});
  indicador->textos.clear();
  const bool finalizada = PDV::FechaVenda(codvenda, true);
  bv::app::SetIndicadorCarregando(anterior);
  ASSERT_TRUE(finalizada) << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(indicador->textos.mid(indicador->textos.indexOf("Enviando Confirmação de Venda MS..."), 4),
            (QStringList{"Enviando Confirmação de Venda MS...", "Recebendo Confirmação de Venda MS...",
                         "Recebimento confirmado", "Solicitação concluída com sucesso!"}));
  const auto venda = TController_Venda::GetVenda(codvenda);
  EXPECT_EQ(venda->Mensagemretornofp, "Recebimento confirmado");
  EXPECT_EQ(venda->InAutorizacaoSolicitacao, "00A - Autorização confirmada") << "the confirmation's summary";
}

// What the service answers is stored cut to its column: a patient's name of 80 letters keeps 65.
TEST_F(FarmaciaPopular, AnAnswerLongerThanItsColumnIsStoredCut)
{
  const auto volta = qScopeGuard([this, nome = fp.NomePaciente] { fp.NomePaciente = nome; });
  fp.NomePaciente = QString(80, u'A');
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}});
  r.SolicitaAutorizacaoFP();
  ASSERT_TRUE(r.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(Texto("select cliente from farmaciapopular where codfarmaciapopular = :c",
                  {{"c", r.Solicitacao.Codfarmaciapopular}}),
            QString(65, u'A'));
}

TEST_F(FarmaciaPopular, TheRequestWindowShowsTheAuthorisationAndThePatientOnceAuthorised)
{
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}});
  bv::farmacia::ui::TFSolicitacaoFP w(r);
  w.show();
  for (const QLabel* l : {w.lbNsu, w.lbNsuValor, w.lbPaciente, w.lbPacienteValor})
    EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString();
  EXPECT_FALSE(w.btnVender->isEnabled());
  QTest::mouseClick(w.btnPreAutorizar, Qt::LeftButton);
  ASSERT_TRUE(w.btnVender->isEnabled()) << presenter->Textos().join('\n').toStdString();
  EXPECT_FALSE(w.btnPreAutorizar->isEnabled());
  for (const QLabel* l : {w.lbNsu, w.lbNsuValor, w.lbPaciente, w.lbPacienteValor})
    EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
  EXPECT_EQ(w.lbNsu->text(), "NSU      :");
  EXPECT_EQ(w.lbPaciente->text(), "Paciente :");
  ASSERT_FALSE(r.Solicitacao.Nsu.isEmpty());
  EXPECT_EQ(w.lbNsuValor->text(), r.Solicitacao.Nsu);
  EXPECT_EQ(w.lbPacienteValor->text(), fp.NomePaciente);
}

// The request window's own buttons reach their routines: the customer search starts the request with the
// customer picked, "Excluir Item" removes the item of the chosen row, the product search opens the medicine
// search with no text, and "Vender" starts the sale and dismisses the window.
TEST_F(FarmaciaPopular, TheRequestWindowsButtonsReachTheirRoutines)
{
  TDMUteis uteis(nullptr, &bv::pdv::Estacao().Conexao()); // the customer search's data module
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (3, 'Maria S. Silva', '111.444.777-35')");
  {
    TSolicitacaoFPRegras novo;
    bv::farmacia::ui::TFSolicitacaoFP w(novo);
    w.show();
    presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
      dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = 3;
      return true;
    });
    QTest::mouseClick(w.btnPesquisaCliente, Qt::LeftButton);
    EXPECT_EQ(w.edtCPF->text(), "111.444.777-35");
    EXPECT_FALSE(w.btnPesquisaCliente->isEnabled());
    EXPECT_EQ(Texto("select cpf || '/' || codcliente from farmaciapopular"), "111.444.777-35/3");
  }
  Executa("delete from farmaciapopular");
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}, {"7896004700021", "2", "1"}});
  bv::farmacia::ui::TFSolicitacaoFP w(r);
  w.show();
  ASSERT_EQ(w.grdItens->rowCount(), 2);
  w.grdItens->selectRow(0);
  QTest::mouseClick(w.btnExcluirItem, Qt::LeftButton);
  ASSERT_EQ(w.grdItens->rowCount(), 1);
  EXPECT_EQ(w.grdItens->item(0, 0)->text(), "7896004700021");
  bool abriu = false;
  presenter->janelas.push_back([&abriu](bv::ui::PedidoJanela& p) {
    abriu = dynamic_cast<TLocalizaProdutoFPRegras&>(p).Texto.isEmpty();
    return false;
  });
  QTest::mouseClick(w.btnPesquisaProduto, Qt::LeftButton);
  EXPECT_TRUE(abriu) << "the medicine search, with no text";
  QTest::mouseClick(w.btnPreAutorizar, Qt::LeftButton);
  ASSERT_TRUE(w.btnVender->isEnabled()) << presenter->Textos().join('\n').toStdString();
  QTest::mouseClick(w.btnVender, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  const int codvenda = bv::pdv::CodVendaAberta();
  ASSERT_GT(codvenda, 0);
  EXPECT_EQ(Texto("select string_agg(pv.codproduto::text, ',') from produtovenda pv where pv.codvenda = :v",
                  {{"v", codvenda}}),
            "11");
}

// Entering the medicine's code stores the request's header typed above it: the prescriber's CRM, its state
// and the prescription's date.
TEST_F(FarmaciaPopular, EnteringTheMedicinesCodeStoresTheHeaderTypedAboveIt)
{
  TSolicitacaoFPRegras r;
  Solicitacao(r, {});
  bv::farmacia::ui::TFSolicitacaoFP w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const auto cabecalho = [] {
    return Texto("select concat_ws('|', crm, ufcrm, datareceita::date) from farmaciapopular");
  };
  const QString antes = cabecalho();
  w.edtCRM->setFocus();
  w.edtCRM->setText(QStringLiteral("654321"));
  w.cbbUFCRM->setCurrentIndex(w.cbbUFCRM->findText(QStringLiteral("MG")));
  w.edtDataReceita->setText(QStringLiteral("02/12/2026"));
  EXPECT_EQ(cabecalho(), antes) << "not stored while typed";
  w.edtCodigo->setFocus();
  EXPECT_EQ(cabecalho(), QStringLiteral("654321|MG|2026-12-02"));
}

// "Vender" while another sale is open at the till starts nothing: the open sale gets no item, no payment
// and no request.
TEST_F(FarmaciaPopular, SellingWhileASaleIsOpenStartsNothing)
{
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}});
  r.SolicitaAutorizacaoFP();
  ASSERT_TRUE(r.VenderHabilitado);
  const int aberta = PDV::IniciaVenda(QString(), 0);
  ASSERT_GT(aberta, 0);
  fp.chamadas.Clear();
  r.ConfirmaVendaFP();
  EXPECT_FALSE(r.Fechar);
  EXPECT_EQ(bv::pdv::CodVendaAberta(), aberta);
  EXPECT_EQ(fp.chamadas.Count(), 0u);
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :v", {{"v", aberta}}), "0");
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf where codvenda = :v", {{"v", aberta}}), "0");
  EXPECT_EQ(Texto("select count(*) from venda where codfarmaciapopular is not null"), "0");
}

// "Vender" that cannot register a medicine or the ministry's share says so and does not tell the sale
// authorised: the request window stays, nothing is paid by the ministry.
TEST_F(FarmaciaPopular, ASaleThatCannotTakeAMedicineOrTheMinistrysShareIsNotToldAuthorised)
{
  const struct {
    const char* caso;
    const char* muda;
    QStringList mensagens;
  } casos[] = {
      {"a medicine the sale refuses", "update produtofarmaciapopular set valorunitario = 0",
       {"Impossível Registrar Produto com Valor Total Zerado", "Medicamento Losartana 50mg Não Registrado na Venda!"}},
      {"the ministry's form of payment unknown", "update configuracao set codformapagamentofp = 999",
       {"Forma de Pagamento Não Localizada",
        "Pagamento do MS Não Registrado, Verifique a Forma de Pagamento da Farmácia Popular!"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    TSolicitacaoFPRegras r;
    Solicitacao(r, {{"7896004700014", "2", "1"}});
    r.SolicitaAutorizacaoFP();
    ASSERT_TRUE(r.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
    Executa(k.muda);
    presenter->vistos.clear();
    r.ConfirmaVendaFP();
    EXPECT_EQ(presenter->Textos(), k.mensagens);
    EXPECT_FALSE(r.Fechar);
    const int codvenda = bv::pdv::CodVendaAberta();
    ASSERT_GT(codvenda, 0) << "the sale stays open";
    EXPECT_TRUE(Pagamentos(codvenda).isEmpty());
  }
}

TEST_F(FarmaciaPopular, ARefusedConfirmationKeepsTheSaleOpenAndTheRequestCanBeSoldAgain)
{
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}});
  r.SolicitaAutorizacaoFP();
  r.ConfirmaVendaFP();
  const int codvenda = bv::pdv::CodVendaAberta();
  ASSERT_GT(codvenda, 0);
  fp.Define(QStringLiteral("confirmarAutorizacao"), Modo::Recusa);
  presenter->vistos.clear();
  EXPECT_FALSE(PDV::FechaVenda(codvenda, true));
  EXPECT_EQ(presenter->Textos(), QStringList{"99A"});
  EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
  EXPECT_TRUE(TController_Venda::GetVenda(codvenda)->Retornoconfirmacaofp.isEmpty());
  // The service comes back: the same sale finishes.
  fp.Define(QStringLiteral("confirmarAutorizacao"), Modo::Normal);
  EXPECT_TRUE(PDV::FechaVenda(codvenda, true));
  EXPECT_EQ(TController_Venda::GetVenda(codvenda)->Retornoconfirmacaofp, "00R");
}

TEST_F(FarmaciaPopular, TheReceiptCodeDecidesTheFinishingAndTheSalesAuthorisationKind)
{
  const struct {
    const char* caso;
    bool parcial;
    const char* codigo; // the receipt's code asked of the service; empty: its own
    Modo modo;
    const char* autorizacao;
    bool finalizada;
    const char* mensagem;
  } casos[] = {
      {"whole", false, "", Modo::Normal, "AUTORIZADO", true, nullptr},
      {"in part", true, "", Modo::Normal, "PARCIALMENTE", true, nullptr},
      {"linked voucher", false, "00RV", Modo::Normal, "", true, nullptr},
      {"refused", false, "", Modo::Recusa, "", false, "99R Recebimento recusado"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("update farmaciapopular set cpf = ''"); // no earlier request carried over
    fp.Parcial = k.parcial ? QStringList{QStringLiteral("7896004700014")} : QStringList{};
    fp.CodigoRecebimento = QString::fromLatin1(k.codigo);
    fp.Define(QStringLiteral("confirmarRecebimento"), k.modo);
    TSolicitacaoFPRegras r;
    Solicitacao(r, {{"7896004700014", "2", "1"}});
    r.SolicitaAutorizacaoFP();
    ASSERT_TRUE(r.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
    // An authorised medicine stays in the request.
    presenter->vistos.clear();
    r.Atual = 0;
    r.ExcluiItemSolicitacaoFP();
    EXPECT_EQ(presenter->Textos(), QStringList{"Medicamento Já Autorizado, Impossível Excluir!"});
    EXPECT_EQ(r.Itens.size(), 1u);
    r.ConfirmaVendaFP();
    const int codvenda = bv::pdv::CodVendaAberta();
    ASSERT_GT(codvenda, 0);
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
            "select :codvenda, 1, 20 - sum(valorpago), 0, false from pgtomovimentoecf where codvenda = :codvenda",
            {{"codvenda", codvenda}});
    presenter->vistos.clear();
    EXPECT_EQ(PDV::FechaVenda(codvenda, true), k.finalizada) << presenter->Textos().join('\n').toStdString();
    const auto venda = TController_Venda::GetVenda(codvenda);
    EXPECT_EQ(venda->Autorizacaofp, QString::fromUtf8(k.autorizacao));
    EXPECT_EQ(venda->InAutorizacaoSolicitacao, "00A - Autorização confirmada") << "kept whatever the receipt";
    if (k.finalizada) {
      EXPECT_EQ(venda->Retornoconfirmacaofp,
                *k.codigo ? QString::fromLatin1(k.codigo) : k.parcial ? QStringLiteral("01R") : QStringLiteral("00R"));
      EXPECT_EQ(Texto("select status from caixa"), "Livre");
    } else {
      EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
      EXPECT_TRUE(venda->Retornoconfirmacaofp.isEmpty());
      EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
    }
  }
}

// An unauthorised medicine is removed from the request; the others stay.
TEST_F(FarmaciaPopular, AnUnauthorisedMedicineIsRemovedFromTheRequest)
{
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "1", "1"}, {"7896004700021", "2", "1"}});
  ASSERT_EQ(r.Itens.size(), 2u);
  r.Atual = 0;
  r.ExcluiItemSolicitacaoFP();
  ASSERT_EQ(r.Itens.size(), 1u);
  EXPECT_EQ(r.Itens[0].Codigobarras, "7896004700021");
  EXPECT_EQ(bvtest::sql::Coluna("select codigobarras from produtofarmaciapopular where codfarmaciapopular = :c",
                                {{"c", r.Solicitacao.Codfarmaciapopular}}),
            QStringList{"7896004700021"});
}

TEST_F(FarmaciaPopular, RefusalsBeforeTheServiceIsAsked)
{
  const struct {
    const char* caso;
    std::function<void(TSolicitacaoFPRegras&)> prepara;
    const char* mensagem;
    const char* vendedorGravado = nullptr; // the request's seller as stored afterwards, where the seller was judged
  } casos[] = {
      {"no CPF", [](TSolicitacaoFPRegras& r) { r.Solicitacao.Cpf.clear(); }, "Informe o CPF do Paciente!"},
      {"no CRM", [](TSolicitacaoFPRegras& r) { r.Solicitacao.Crm.clear(); }, "Informe o CRM do Prescritor!"},
      {"no CRM state", [](TSolicitacaoFPRegras& r) { r.Solicitacao.Ufcrm.clear(); }, "Informe a UF CRM do Prescritor!"},
      {"no prescription date", [](TSolicitacaoFPRegras& r) { r.Solicitacao.Datareceita = QDate(); },
       "Informe a Data da Receita!"},
      // With several missing, the first in the order CPF, CRM, its state, date is named.
      {"no CRM, no state, no date",
       [](TSolicitacaoFPRegras& r) {
         r.Solicitacao.Crm.clear();
         r.Solicitacao.Ufcrm.clear();
         r.Solicitacao.Datareceita = QDate();
       },
       "Informe o CRM do Prescritor!"},
      {"no state, no date",
       [](TSolicitacaoFPRegras& r) {
         r.Solicitacao.Ufcrm.clear();
         r.Solicitacao.Datareceita = QDate();
       },
       "Informe a UF CRM do Prescritor!"},
      {"seller without login", [](TSolicitacaoFPRegras& r) { r.Solicitacao.Codvendedor = 4; },
       "Vendedor Inválido! Tente Novamente.", "0"},
      {"seller with a user but no password",
       [](TSolicitacaoFPRegras& r) {
         Executa("update vendedor set usuariofp = 'caio', senhafp = '' where codvendedor = 4");
         r.Solicitacao.Codvendedor = 4;
       },
       "Vendedor Inválido! Tente Novamente.", "0"},
      {"seller with a password but no user",
       [](TSolicitacaoFPRegras& r) {
         Executa("update vendedor set usuariofp = '', senhafp = 'senha-caio' where codvendedor = 4");
         r.Solicitacao.Codvendedor = 4;
       },
       "Vendedor Inválido! Tente Novamente.", "0"},
      {"no seller picked", [](TSolicitacaoFPRegras& r) { r.Solicitacao.Codvendedor = 0; },
       "Vendedor Inválido! Tente Novamente.", "0"},
      {"medicines removed meanwhile",
       [](TSolicitacaoFPRegras& r) {
         Executa("delete from produtofarmaciapopular where codfarmaciapopular = :c",
                 {{"c", r.Solicitacao.Codfarmaciapopular}});
       },
       "Solicitação sem Medicamentos, Favor Informar os Medicamentos para Continuar!"},
      {"pharmacy without password", [](TSolicitacaoFPRegras&) { Executa("update configuracao set senhafp = ''"); },
       "Usuário e/ou Senha para Farmácia Popular Inválidos, Verifique a Configuração e Tente Novamente!"},
      {"pharmacy without user", [](TSolicitacaoFPRegras&) { Executa("update configuracao set usuariofp = ''"); },
       "Usuário e/ou Senha para Farmácia Popular Inválidos, Verifique a Configuração e Tente Novamente!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("update configuracao set usuariofp = 'farmacia', senhafp = 'senha-farmacia'");
    NovoModulo();
    TSolicitacaoFPRegras r;
    Solicitacao(r, {{"7896004700014", "1", "1"}});
    r.Solicitacao.Codvendedor = 3;
    k.prepara(r);
    RelerConfiguracao(); // the settings read afresh
    fp.chamadas.Clear();
    presenter->vistos.clear();
    r.SolicitaAutorizacaoFP();
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
    EXPECT_EQ(fp.chamadas.Count(), 0u);
    EXPECT_FALSE(r.VenderHabilitado);
    if (k.vendedorGravado)
      EXPECT_EQ(Texto("select coalesce(codvendedor, 0) from farmaciapopular where codfarmaciapopular = :c",
                      {{"c", r.Solicitacao.Codfarmaciapopular}}),
                k.vendedorGravado);
  }
  // Without a seller on the request the seller picker is asked; a seller picked there is the request's.
  {
    Executa("update configuracao set usuariofp = 'farmacia', senhafp = 'senha-farmacia'");
    NovoModulo();
    TSolicitacaoFPRegras r;
    Solicitacao(r, {{"7896004700014", "1", "1"}});
    r.Solicitacao.Codvendedor = 0;
    presenter->janelasVistas.clear();
    presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
      static_cast<TPedidoSelecionaVendedor&>(p).codvendedor = 3;
      return true;
    });
    r.SolicitaAutorizacaoFP();
    EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaVendedor"});
    EXPECT_EQ(Texto("select codvendedor from farmaciapopular where codfarmaciapopular = :c",
                    {{"c", r.Solicitacao.Codfarmaciapopular}}),
              "3");
    EXPECT_EQ(fp.chamadas.Count(), 1u);
  }
  // A medicine without the programme's price is not added; an authorised one cannot be removed.
  TSolicitacaoFPRegras r;
  Solicitacao(r, {}, "52998224725");
  presenter->vistos.clear();
  Executa("update produto set precofp = 0 where codproduto = 11");
  r.LocalizaMedicamentoFP(QStringLiteral("7896004700021"));
  EXPECT_FALSE(r.InserirHabilitado);
  r.SolicitaAutorizacaoFP();
  EXPECT_EQ(presenter->Textos(), (QStringList{"Produto não Configurado Para Venda em Farmácia Popular",
                                              "Solicitação sem Medicamentos, Insira ao menos um Medicamento Para "
                                              "Continuar"}));
  // A search given up leaves no code.
  presenter->vistos.clear();
  r.LocalizaMedicamentoFP(QString());
  EXPECT_EQ(presenter->Textos(), QStringList{"Produto não Localizado"});
  EXPECT_EQ(r.Foco, "edtCodigo");
  EXPECT_FALSE(r.InserirHabilitado);
  // A text that is no number is searched for; the medicine chosen there is located.
  QString buscado;
  presenter->janelas.push_back([&buscado](bv::ui::PedidoJanela& p) {
    auto& busca = dynamic_cast<TLocalizaProdutoFPRegras&>(p);
    buscado = busca.Texto;
    busca.codproduto = QStringLiteral("10");
    return true;
  });
  r.LocalizaMedicamentoFP(QStringLiteral("10a"));
  EXPECT_EQ(buscado, "10a");
  EXPECT_EQ(r.Medicamento, "Losartana 50mg");
  EXPECT_EQ(r.Codigo, "7896004700014");
  EXPECT_TRUE(r.InserirHabilitado);
}

// The service's environment follows the shop's setting; any other text leaves it as it was.
// A medicine is sold by the programme only with its bar code, its tablets per package and its price; a
// code that finds nothing changes nothing.
TEST_F(FarmaciaPopular, AMedicineWithoutItsBarCodePackageCountOrPriceIsNotConfigured)
{
  const struct {
    const char* caso;
    const char* muda;
    const char* texto;
    const char* desfaz;
  } casos[] = {
      {"no bar code", "delete from codigobarra where codproduto = 10", "10",
       "insert into codigobarra (codproduto, codigobarra) values (10, '7896004700014')"},
      {"no tablets per package", "update produto set quantidadefarmaciapopular = 0 where codproduto = 10",
       "7896004700014", "update produto set quantidadefarmaciapopular = 30 where codproduto = 10"},
      {"a negative price", "update produto set precofp = -1 where codproduto = 10", "7896004700014",
       "update produto set precofp = 10 where codproduto = 10"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    TSolicitacaoFPRegras r;
    r.LocalizaMedicamentoFP(QStringLiteral("11"));
    ASSERT_TRUE(r.InserirHabilitado);
    EXPECT_EQ(r.Codigo, "7896004700021") << "the code field shows the bar code";
    EXPECT_EQ(r.ValorUnit, "8,00");
    Executa(k.muda);
    presenter->vistos.clear();
    r.Foco.clear();
    r.LocalizaMedicamentoFP(QString::fromLatin1(k.texto));
    EXPECT_EQ(presenter->Textos(), QStringList{"Produto não Configurado Para Venda em Farmácia Popular"});
    EXPECT_FALSE(r.InserirHabilitado);
    EXPECT_TRUE(r.Codigo.isEmpty() && r.Medicamento.isEmpty() && r.Qtd.isEmpty() && r.ValorUnit.isEmpty());
    EXPECT_EQ(r.Foco, "edtCodigo");
    Executa(k.desfaz);
  }
  TSolicitacaoFPRegras r;
  r.LocalizaMedicamentoFP(QStringLiteral("7896004700014"));
  ASSERT_TRUE(r.InserirHabilitado);
  presenter->vistos.clear();
  r.LocalizaMedicamentoFP(QStringLiteral("999999"));
  EXPECT_TRUE(presenter->Textos().isEmpty());
  EXPECT_TRUE(r.InserirHabilitado);
  EXPECT_EQ(r.Medicamento, "Losartana 50mg");
  EXPECT_EQ(r.Qtd, "1");
  // Another medicine found: its fields afresh, the daily quantity emptied, the quantity asked next.
  r.Qtd = QStringLiteral("4");
  r.QtdDia = QStringLiteral("3");
  r.Foco.clear();
  r.LocalizaMedicamentoFP(QStringLiteral("11"));
  EXPECT_EQ(r.Medicamento, "Metformina 850mg");
  EXPECT_EQ(r.Qtd, "1");
  EXPECT_TRUE(r.QtdDia.isEmpty());
  EXPECT_EQ(r.Foco, "edtQtd");
}

TEST_F(FarmaciaPopular, TheServicesEnvironmentFollowsTheSetting)
{
  using A = TAmbiente;
  const struct {
    const char* ambiente;
    A antes, fica;
  } casos[] = {{"Produção", A::ambHomologacao, A::ambProducao},
               {"Homologação", A::ambProducao, A::ambHomologacao},
               {"", A::ambProducao, A::ambProducao},
               {"produção", A::ambHomologacao, A::ambHomologacao},
               {"Teste", A::ambHomologacao, A::ambHomologacao}};
  auto& c = PBMFPopular1();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.ambiente);
    Executa("update configuracao set hambientefarmaciapopular = :a", {{"a", QString::fromUtf8(k.ambiente)}});
    c.Identificacao.Ambiente = k.antes;
    UFuncoesFP::CarregaIdentificacaoFP(3);
    EXPECT_EQ(c.Identificacao.Ambiente, k.fica);
  }
}

// The customer search starts the request with the chosen customer's CPF and code (not the first customer of
// that CPF); a customer without a document starts nothing.
TEST_F(FarmaciaPopular, ACustomerPickedStartsTheRequestWithTheirCpfAndCode)
{
  TDMUteis uteis(nullptr, &bv::pdv::Estacao().Conexao()); // the search's data module
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (2, 'Sem Documento', ''), "
          "(3, 'Maria S. Silva', '111.444.777-35')");
  TSolicitacaoFPRegras r;
  for (const int escolhido : {2, 3}) {
    presenter->janelas.push_back([escolhido](bv::ui::PedidoJanela& pc) {
      EXPECT_EQ(pc.Janela(), "TFSelecionaCliente");
      dynamic_cast<TSelecionaClienteRegras&>(pc).CodCliente = escolhido;
      return true;
    });
    r.SelecionaClienteFP();
    if (escolhido == 2) {
      EXPECT_EQ(r.Solicitacao.Codfarmaciapopular, 0);
      EXPECT_TRUE(r.CpfHabilitado);
      EXPECT_EQ(Texto("select count(*) from farmaciapopular"), "0");
    }
  }
  ASSERT_GT(r.Solicitacao.Codfarmaciapopular, 0);
  EXPECT_EQ(r.CpfTexto, "111.444.777-35");
  EXPECT_FALSE(r.CpfHabilitado);
  EXPECT_EQ(r.Foco, "edtCRM");
  EXPECT_EQ(Texto("select cpf || '/' || codcliente from farmaciapopular"), "111.444.777-35/3");
}

// A patient without a customer record is offered the quick registration, which gets the typed CPF.
TEST_F(FarmaciaPopular, APatientWithoutACustomerRecordIsOfferedOne)
{
  const QString pergunta = QString::fromUtf8("Cliente não cadastrado, deseja cadastrá-lo?");
  TDMUteis uteis(nullptr, &bv::pdv::Estacao().Conexao()); // the registration's data module
  const struct {
    bool sim;
    int codcliente;
  } casos[] = {{false, 0}, {true, 77}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.sim);
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    presenter->respostas[pergunta] = k.sim;
    QString cpfDaFicha;
    presenter->janelas = {[&](bv::ui::PedidoJanela& pedido) {
      auto& p = dynamic_cast<TPedidoCadastroCliente&>(pedido);
      cpfDaFicha = p.CPF;
      p.CodCliente = 77;
      return true;
    }};
    TSolicitacaoFPRegras r;
    r.CpfTexto = QStringLiteral("52998224725");
    r.EnterCpf();
    ASSERT_GT(r.Solicitacao.Codfarmaciapopular, 0);
    EXPECT_EQ(presenter->Textos(), QStringList{pergunta});
    EXPECT_EQ(presenter->janelasVistas.size(), k.sim ? 1 : 0);
    if (k.sim) EXPECT_EQ(cpfDaFicha, r.Solicitacao.Cpf);
    EXPECT_EQ(Texto("select coalesce(codcliente, 0) from farmaciapopular where codfarmaciapopular = :c",
                    {{"c", r.Solicitacao.Codfarmaciapopular}}),
              QString::number(k.codcliente));
    presenter->janelas.clear();
  }
}

// A patient's earlier request gives its customer, whoever was picked; an earlier request without one looks the
// customer up by the CPF as a first request does, and offers the registration when there is none.
TEST_F(FarmaciaPopular, TheEarlierRequestsCustomerIsTakenElseTheCpfsCustomerIsLookedUp)
{
  const QString pergunta = QString::fromUtf8("Cliente não cadastrado, deseja cadastrá-lo?");
  TDMUteis uteis(nullptr, &bv::pdv::Estacao().Conexao()); // the customer search's data module
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (3, 'Maria S. Silva', '111.444.777-35')");
  presenter->respostas[pergunta] = false;
  const struct {
    const char* caso;
    const char* cpf;
    int anterior; // the earlier request's customer
    int escolhido; // the customer picked in the search; 0: the CPF typed
    int codcliente;
    bool pergunta;
  } casos[] = {
      {"the earlier request's customer over the one picked", "111.444.777-35", 2, 3, 2, false},
      {"an earlier request without a customer: the CPF's", "111.444.777-35", 0, 0, 1, false},
      {"an earlier request without a customer, none for the CPF", "529.982.247-25", 0, 0, 0, true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("delete from produtofarmaciapopular; delete from farmaciapopular");
    Executa("insert into farmaciapopular (cpf, crm, ufcrm, datareceita, codcliente) values (:cpf, '777', 'SP', "
            "'2026-11-01', nullif(:cod, 0))",
            {{"cpf", QString::fromLatin1(k.cpf)}, {"cod", k.anterior}});
    presenter->vistos.clear();
    TSolicitacaoFPRegras r;
    if (k.escolhido > 0) {
      presenter->janelas.push_back([&k](bv::ui::PedidoJanela& pc) {
        dynamic_cast<TSelecionaClienteRegras&>(pc).CodCliente = k.escolhido;
        return true;
      });
      r.SelecionaClienteFP();
    } else {
      r.CpfTexto = QString::fromLatin1(k.cpf);
      r.EnterCpf();
    }
    ASSERT_GT(r.Solicitacao.Codfarmaciapopular, 0);
    EXPECT_EQ(r.Solicitacao.Crm, "777") << "the earlier request was taken";
    EXPECT_EQ(Texto("select coalesce(codcliente, 0) from farmaciapopular where codfarmaciapopular = :c",
                    {{"c", r.Solicitacao.Codfarmaciapopular}}),
              QString::number(k.codcliente));
    EXPECT_EQ(presenter->Textos(), k.pergunta ? QStringList{pergunta} : QStringList{});
    presenter->janelas.clear();
  }
}

TEST_F(FarmaciaPopular, AReversalOfANeverConfirmedAuthorisationIsRefusedAndStoresNothing)
{
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}});
  r.SolicitaAutorizacaoFP();
  ASSERT_TRUE(r.VenderHabilitado);
  const int cod = r.Solicitacao.Codfarmaciapopular;
  presenter->vistos.clear();
  TEstornoFPRegras e;
  e.Codfarmaciapopular = cod;
  e.Abre();
  ASSERT_EQ(e.Linhas.size(), 1u);
  EXPECT_FALSE(e.Estornar());
  EXPECT_EQ(presenter->Textos(), QStringList{"Número da Autorização não foi confirmado na Farmácia Popular."});
  EXPECT_EQ(Operacoes().count("executarEstorno"), 1);
  EXPECT_EQ(Texto("select estornado::text || '|' || coalesce(descmensagemerroestorno, '') from farmaciapopular "
                  "where codfarmaciapopular = :cod",
                  {{"cod", cod}}),
            "false|");
  EXPECT_EQ(Texto("select count(*) from produtofarmaciapopular where codfarmaciapopular = :cod and "
                  "coalesce(msgestorno, '') <> ''",
                  {{"cod", cod}}),
            "0");
  // The same code with another text: the answer's summary.
  fp.MensagemEstornoRecusado = QStringLiteral("Estorno não autorizado.");
  presenter->vistos.clear();
  EXPECT_FALSE(e.Estornar());
  fp.MensagemEstornoRecusado.clear();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("29E - Estorno não autorizado.")});
  EXPECT_EQ(Texto("select estornado::text from farmaciapopular where codfarmaciapopular = :cod", {{"cod", cod}}),
            "false");
  // The same text under another code, or the code in other letters: the answer's summary.
  for (const char* codigo : {"99E", "29e", "29R"}) {
    fp.CodigoEstornoRecusado = QString::fromLatin1(codigo);
    presenter->vistos.clear();
    EXPECT_FALSE(e.Estornar());
    fp.CodigoEstornoRecusado.clear();
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromLatin1(codigo) +
                                               QStringLiteral(" - Estorno não autorizado. Número da Autorização "
                                                              "inválido, inexistente ou não confirmada.")})
        << codigo;
  }
}

// The service is asked in the name of the request's own seller: at the pre-authorisation and at the reversal,
// also when another seller's request was asked for in between.
TEST_F(FarmaciaPopular, TheServiceIsAskedInTheNameOfTheRequestsSeller)
{
  Executa("insert into vendedor (codvendedor, nome, usuariofp, senhafp) values (1, 'Dora Vendedora', 'dora', "
          "'senha-dora')");
  fp.Vendedores.insert(QStringLiteral("dora"), QStringLiteral("senha-dora"));
  const auto semDora = qScopeGuard([this] { fp.Vendedores.remove(QStringLiteral("dora")); });
  TSolicitacaoFPRegras dora;
  Solicitacao(dora, {{"7896004700014", "2", "1"}});
  dora.Solicitacao.Codvendedor = 1; // the first code a seller can have: taken without the picker
  dora.SolicitaAutorizacaoFP();
  ASSERT_TRUE(dora.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(fp.chamadas.Todos().back().UsuarioVendedor, "dora");
  TSolicitacaoFPRegras beto;
  Solicitacao(beto, {{"7896004700014", "2", "1"}}, "52998224725");
  beto.SolicitaAutorizacaoFP();
  ASSERT_TRUE(beto.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(fp.chamadas.Todos().back().UsuarioVendedor, "vendedor");
  fp.chamadas.Clear();
  TEstornoFPRegras e;
  e.Codfarmaciapopular = dora.Solicitacao.Codfarmaciapopular;
  e.Abre();
  e.Estornar();
  ASSERT_EQ(Operacoes(), QStringList{"executarEstorno"});
  EXPECT_EQ(fp.chamadas.Todos().back().UsuarioVendedor, "dora");
}

// A reversal refused otherwise than by the unconfirmed authorisation (here the service does not answer)
// shows the answer's summary and stores nothing.
TEST_F(FarmaciaPopular, AReversalRefusedOtherwiseShowsTheAnswersSummary)
{
  int codvenda = 0;
  const int cod = VendaConfirmada(codvenda, false);
  fp.Define(QStringLiteral("executarEstorno"), Modo::Falha);
  presenter->vistos.clear();
  TEstornoFPRegras e;
  e.Codfarmaciapopular = cod;
  e.Abre();
  const bool estornou = e.Estornar();
  fp.Define(QStringLiteral("executarEstorno"), Modo::Normal);
  EXPECT_FALSE(estornou);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(kServicoParado)});
  EXPECT_EQ(Texto("select estornado::text || '|' || coalesce(descmensagemerroestorno, '') from farmaciapopular "
                  "where codfarmaciapopular = :cod",
                  {{"cod", cod}}),
            "false|");
}

// The reversal window: "Sair" leaves without asking the service; "Estornar" asks it and the window goes,
// a refusal told.
TEST_F(FarmaciaPopular, TheReversalWindowAsksTheServiceOnEstornarAndLeavesEitherWay)
{
  int codvenda = 0;
  const int cod = VendaConfirmada(codvenda, false);
  TEstornoFPRegras e;
  e.Codfarmaciapopular = cod;
  e.Abre();
  {
    bv::farmacia::ui::TFEstornoFP w(e);
    w.show();
    QTest::mouseClick(w.btnSair, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(Operacoes().count("executarEstorno"), 0);
  }
  fp.Define(QStringLiteral("executarEstorno"), Modo::Falha);
  presenter->vistos.clear();
  {
    bv::farmacia::ui::TFEstornoFP w(e);
    w.show();
    QTest::mouseClick(w.btnEstornar, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_GT(Operacoes().count("executarEstorno"), 0);
  }
  fp.Define(QStringLiteral("executarEstorno"), Modo::Normal);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(kServicoParado)});
}

// A reversal the service accepts but the till cannot store says so and stores none of it.
TEST_F(FarmaciaPopular, AReversalThatCannotBeStoredSaysSoAndStoresNothing)
{
  int codvenda = 0;
  const int cod = VendaConfirmada(codvenda, false);
  Executa("create function bv_falha_estorno() returns trigger language plpgsql as $$ begin "
          "raise exception 'falha forçada'; end $$; create trigger bv_falha_estorno before update of msgestorno "
          "on produtofarmaciapopular for each row execute function bv_falha_estorno()");
  struct Desfaz {
    ~Desfaz()
    {
      Executa("drop trigger bv_falha_estorno on produtofarmaciapopular; drop function bv_falha_estorno()");
    }
  } desfaz;
  presenter->vistos.clear();
  TEstornoFPRegras e;
  e.Codfarmaciapopular = cod;
  e.Abre();
  EXPECT_FALSE(e.Estornar());
  EXPECT_EQ(Operacoes().count("executarEstorno"), 1);
  EXPECT_EQ(presenter->Textos(), QStringList{"Erro ao tentar estornar venda!"});
  EXPECT_EQ(Texto("select estornado::text || '|' || coalesce(descmensagemerroestorno, '') from farmaciapopular "
                  "where codfarmaciapopular = :cod",
                  {{"cod", cod}}),
            "false|");
}

TEST_F(FarmaciaPopular, AnInvalidCpfStartsNoRequestAndIsNeverSent)
{
  for (const char* cpf : {"12345678900", "123.456.789-00", "11111111111", "1234"}) {
    SCOPED_TRACE(cpf);
    presenter->vistos.clear();
    TSolicitacaoFPRegras r;
    r.CpfTexto = QString::fromLatin1(cpf);
    r.EnterCpf();
    EXPECT_EQ(presenter->Textos(), QStringList{"CPF do Paciente Inválido!"}) << "no question of registering";
    EXPECT_EQ(r.Foco, "edtCPF");
    EXPECT_TRUE(r.CpfHabilitado);
    EXPECT_EQ(r.Solicitacao.Codfarmaciapopular, 0);
  }
  EXPECT_EQ(Texto("select count(*) from farmaciapopular"), "0");
  // A request whose CPF became invalid (a row of an earlier version) is not sent either.
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "1", "1"}});
  Executa("update farmaciapopular set cpf = '123.456.789-00'");
  r.Solicitacao = LeSolicitacaoFP(r.Solicitacao.Codfarmaciapopular);
  fp.chamadas.Clear();
  presenter->vistos.clear();
  r.SolicitaAutorizacaoFP();
  EXPECT_EQ(presenter->Textos(), QStringList{"CPF do Paciente Inválido!"});
  EXPECT_EQ(fp.chamadas.Count(), 0u);
  EXPECT_FALSE(r.VenderHabilitado);
}

TEST_F(FarmaciaPopular, AnAuthorisationWhoseSplitCannotBeSoldIsRefusedWithTheServicesValues)
{
  const struct {
    const char* caso;
    double ms;           // the ministry's share the service grants
    double concedida;    // tablets granted; 0: those asked
    const char* erro;    // the till's refusal, without its first line; null: sold
  } casos[] = {
      {"the ministry's share above the price", 15, 0,
       "Losartana 50mg (7896004700014): Valor MS 15,00 Acima do Preço 10,00\n"
       "Losartana 50mg (7896004700014): Valor do Paciente -5,00 Negativo (Informado 0,00, MS 15,00)"},
      {"more tablets granted than prescribed", 7.5, 60,
       "Losartana 50mg (7896004700014): Quantidade Autorizada 60 Comp/ML Acima da Prescrita 30 Comp/ML"},
      {"the demo's split of one package", 7.5, 0, nullptr},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    bvtest::LogGravado log;
    fp.SubsidioMS = {{QStringLiteral("7896004700014"), k.ms}};
    if (k.concedida > 0) fp.Concedida = {{QStringLiteral("7896004700014"), k.concedida}};
    TSolicitacaoFPRegras r;
    Solicitacao(r, {{"7896004700014", "1", "1"}});
    presenter->vistos.clear();
    r.SolicitaAutorizacaoFP();
    if (k.erro) {
      const QString erro = QStringLiteral("Autorização da Farmácia Popular Inválida, Venda Não Permitida!\n") +
                           QString::fromUtf8(k.erro);
      EXPECT_EQ(presenter->Textos(), QStringList{erro});
      EXPECT_FALSE(r.VenderHabilitado);
      EXPECT_TRUE(r.PreAutorizarHabilitado) << "asked again later";
      EXPECT_EQ(bvtest::sql::Coluna(
                    "select f.autorizadofp || '/' || coalesce(f.nsu, '') || '/' || "
                    "coalesce(p.qtdautorizada, 0)::float8 from farmaciapopular f inner join "
                    "produtofarmaciapopular p using (codfarmaciapopular) where codfarmaciapopular = :c",
                    {{"c", r.Solicitacao.Codfarmaciapopular}})
                    .join(" | "),
                "false//0");
      EXPECT_TRUE(log.erros.join('\n').contains(QString::fromUtf8(k.erro).section('\n', 0, 0)))
          << log.erros.join('\n').toStdString();
      continue;
    }
    ASSERT_TRUE(r.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
    // The 30 tablets granted are the one package sold.
    ASSERT_EQ(r.Itens.size(), 1u);
    EXPECT_EQ(r.Itens[0].Qtdautorizada, 30);
    EXPECT_EQ(r.Itens[0].EmbalagensAutorizadas(), 1);
    r.ConfirmaVendaFP();
    ASSERT_TRUE(r.Fechar) << presenter->Textos().join('\n').toStdString();
    const int codvenda = bv::pdv::CodVendaAberta();
    EXPECT_EQ(Pagamentos(codvenda), QStringList{"2 = 7.5"});
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
            "values (:codvenda, 1, 2.5, 0, false)",
            {{"codvenda", codvenda}});
    EXPECT_TRUE(PDV::FechaVenda(codvenda, true)) << presenter->Textos().join('\n').toStdString();
  }
}

TEST_F(FarmaciaPopular, TheAuthorisationIsReversedOnEveryRoadThatEndsTheSaleWithoutItsDocumentAndOnlyThere)
{
  const struct {
    const char* caso;
    bool naoEmitida;       // SEFAZ failed at the finishing: the sale stays open
    bool visualizador;     // from the sales viewer; otherwise the open sale cancelled at the till
    bool cancelar;         // the viewer's cancellation; otherwise the number voided
    bool justificativa;    // false: Esc at the justification
    const char* status;
    bool estornada;
  } casos[] = {
      {"cancelled from the viewer", false, true, true, true, "Cancelada", true},
      {"Esc at the viewer's justification", false, true, true, false, "Transmitida", false},
      {"not issued, the open sale cancelled", true, false, false, true, "Inutilizada", true},
      {"not issued, voiding left with Esc", true, false, false, false, "", false},
      {"not issued, the number voided from the viewer", true, true, false, true, "Inutilizada", true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    int codvenda = 0;
    const int cod = VendaConfirmada(codvenda, k.naoEmitida);
    fp.chamadas.Clear();
    presenter->campos.clear();
    if (k.justificativa) presenter->campos.push_back(QStringLiteral("cliente desistiu da compra"));
    if (k.visualizador) {
      TVisualizarVendasRegras v;
      v.Mostrado();
      const int linha = LinhaDaVenda(v, codvenda);
      k.cancelar ? v.Cancelar(linha) : v.Inutilizar(linha);
    } else {
      PDV::CancelaVendaAberta(codvenda);
    }
    EXPECT_EQ(Texto("select coalesce(max(status), '') from nfce where codvenda = :codvenda",
                    {{"codvenda", codvenda}}),
              QString::fromUtf8(k.status));
    EXPECT_EQ(Operacoes().count("executarEstorno"), k.estornada ? 1 : 0) << Operacoes().join(',').toStdString();
    EXPECT_EQ(LeSolicitacaoFP(cod).Estornado, k.estornada);
    EXPECT_EQ(fp.Confirmadas().isEmpty(), k.estornada);
    EXPECT_TRUE(fp.rejeicoes.Todos().empty());
  }
}

TEST_F(FarmaciaPopular, APartlyAuthorisedRequestIsSoldWithThePrescribedQuantitiesAndAnEarlierOneIsCarriedOver)
{
  fp.Parcial = {QStringLiteral("7896004700021")};
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}, {"7896004700021", "2", "1"}});
  r.SolicitaAutorizacaoFP();
  ASSERT_TRUE(r.VenderHabilitado);
  EXPECT_TRUE(r.Solicitacao.Inautorizacaosolicitacao.startsWith("01S"));
  r.ConfirmaVendaFP();
  const int codvenda = bv::pdv::CodVendaAberta();
  EXPECT_EQ(Pagamentos(codvenda), QStringList{"2 = 23"});
  // The request's totals are the sums of its two medicines' shares: 20 + 16 of which the ministry pays 23.
  EXPECT_EQ(Texto("select valordatasus::float8 || '/' || valorcliente::float8 from farmaciapopular "
                  "where codfarmaciapopular = :c",
                  {{"c", r.Solicitacao.Codfarmaciapopular}}),
            "23/13");
  EXPECT_EQ(Texto("select string_agg(quantidade::float8::text, ',' order by sequencia) from produtovenda "
                  "where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "2,2");

  // The patient's next request starts from this one, at the products' current prices.
  Executa("update produto set precofp = 11 where codproduto = 10");
  TSolicitacaoFPRegras outra;
  outra.CpfTexto = QStringLiteral("111.444.777-35");
  outra.EnterCpf();
  EXPECT_FALSE(outra.CpfHabilitado);
  EXPECT_EQ(outra.Solicitacao.Crm, "123.456");
  EXPECT_EQ(outra.Solicitacao.Datareceita, QDate(2026, 12, 1));
  EXPECT_TRUE(outra.UltimaAutorizacao.isValid());
  ASSERT_EQ(outra.Itens.size(), 2u);
  EXPECT_EQ(outra.Itens[0].Valorunitario, 11);
  EXPECT_EQ(outra.Itens[0].Valortotal, 22);
  EXPECT_FALSE(outra.Itens[0].Autorizado);
  // The prescription and the medicines as they were; nothing of the earlier answer.
  const int nova = outra.Solicitacao.Codfarmaciapopular, antiga = r.Solicitacao.Codfarmaciapopular;
  const auto cabecalho = [](int c) {
    return Texto("select concat_ws('|', cliente, cpf, crm, ufcrm, datareceita::date, codcliente) "
                 "from farmaciapopular where codfarmaciapopular = :c",
                 {{"c", c}});
  };
  EXPECT_EQ(cabecalho(nova), cabecalho(antiga));
  EXPECT_EQ(Texto("select concat_ws('|', nsu, autorizadofp, inautorizacaosolicitacao) from farmaciapopular "
                  "where codfarmaciapopular = :c",
                  {{"c", nova}}),
            "|f|");
  EXPECT_EQ(outra.UltimaAutorizacao.toString("dd/MM/yyyy"),
            Texto("select to_char(datapedido, 'DD/MM/YYYY') from farmaciapopular where codfarmaciapopular = :c",
                  {{"c", antiga}}));
  const auto itens = [](int c) {
    return Texto("select string_agg(concat_ws(' ', codproduto, codigobarras, quantidade::float8, qtdcompml::float8, "
                 "qtddiaria::float8), ',' order by codprodutofarmaciapopular) from produtofarmaciapopular "
                 "where codfarmaciapopular = :c",
                 {{"c", c}});
  };
  EXPECT_EQ(itens(nova), itens(antiga));
  EXPECT_EQ(Texto("select string_agg(concat_ws(' ', qtdautorizada::float8, valorfarmaciapopular::float8, "
                  "coalesce(nsu, '-'), coalesce(autorizado::text, '-'), msg), ',') from produtofarmaciapopular "
                  "where codfarmaciapopular = :c",
                  {{"c", nova}}),
            "0 0 - - ,0 0 - - ");
}

// A medicine's total is its packages times the programme's price as it is, whether typed or carried over from the
// patient's earlier request.
TEST_F(FarmaciaPopular, AMedicinesTotalIsItsPackagesTimesThePriceTypedOrCarriedOver)
{
  Executa("update produto set precofp = 10.333 where codproduto = 10");
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "1,5", "1"}});
  const auto total = [](int c) {
    return Texto("select string_agg(concat_ws(' ', quantidade::float8, valorunitario::float8, "
                 "valortotal::numeric(12, 4)), ',') from produtofarmaciapopular where codfarmaciapopular = :c",
                 {{"c", c}});
  };
  EXPECT_EQ(total(r.Solicitacao.Codfarmaciapopular), "1.5 10.333 15.4995");
  TSolicitacaoFPRegras outra;
  outra.CpfTexto = QStringLiteral("111.444.777-35");
  outra.EnterCpf();
  EXPECT_EQ(total(outra.Solicitacao.Codfarmaciapopular), "1.5 10.333 15.4995");
}

// A medicine the service refuses within an authorised request keeps the service's verdict, no share and no
// authorisation; the others are authorised and the sale takes every medicine.
TEST_F(FarmaciaPopular, AMedicineRefusedWithinAnAuthorisedRequestKeepsTheVerdictAndNoShare)
{
  fp.SubsidioMS = {{QStringLiteral("7896004700014"), 15.0}};
  fp.Acrescidos = {QStringLiteral("7896004700038")}; // answered, never asked: passed over
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}, {"7896004700021", "2", "1"}});
  r.SolicitaAutorizacaoFP();
  ASSERT_TRUE(r.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
  EXPECT_TRUE(r.Solicitacao.Inautorizacaosolicitacao.startsWith("01S"));
  const QString nsu = r.Solicitacao.Nsu;
  ASSERT_FALSE(nsu.isEmpty());
  EXPECT_EQ(bvtest::sql::Coluna("select codigobarras || ' ' || qtdautorizada::float8 || ' ' || "
                                "valorfarmaciapopular::float8 || ' ' || valorcliente::float8 || ' ' || "
                                "autorizado::text || ' ' || msg || ' ' || statustransacao || ' ' || nsu "
                                "from produtofarmaciapopular where codfarmaciapopular = :c "
                                "order by codprodutofarmaciapopular",
                                {{"c", r.Solicitacao.Codfarmaciapopular}}),
            (QStringList{"7896004700014 60 15 5 true Autorizado PRE-AUTORIZADO " + nsu,
                         "7896004700021 0 0 16 false Medicamento não participa do programa NAO AUTORIZADO " + nsu}));
  r.ConfirmaVendaFP();
  const int codvenda = bv::pdv::CodVendaAberta();
  EXPECT_EQ(Pagamentos(codvenda), QStringList{"2 = 15"});
  EXPECT_EQ(Texto("select string_agg(codproduto || ' x ' || quantidade::float8, ',' order by sequencia) "
                  "from produtovenda where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "10 x 2,11 x 2");
}

// A medicine answered for a bar code the request holds twice goes to the first of them; the other is left
// unanswered.
TEST_F(FarmaciaPopular, AnAnsweredMedicineGoesToTheFirstItemOfItsBarCode)
{
  fp.SubsidioMS = {{QStringLiteral("7896004700014"), 15.0}};
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}, {"7896004700014", "1", "1"}});
  fp.chamadas.Clear();
  r.SolicitaAutorizacaoFP();
  ASSERT_EQ(fp.chamadas.Count(), 1u);
  EXPECT_EQ(bvtest::sql::Coluna("select quantidade::float8 || ' ' || coalesce(autorizado::text, 'null') from "
                                "produtofarmaciapopular where codfarmaciapopular = :c order by codprodutofarmaciapopular",
                                {{"c", r.Solicitacao.Codfarmaciapopular}}),
            (QStringList{"2 true", "1 null"}));
}

// An authorised request whose ministry's share is 0 is sold without a payment of the ministry.
TEST_F(FarmaciaPopular, AZeroMinistrysShareEntersNoPayment)
{
  fp.SubsidioMS = {{QStringLiteral("7896004700014"), 0.0}};
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}});
  r.SolicitaAutorizacaoFP();
  ASSERT_TRUE(r.VenderHabilitado) << presenter->Textos().join('\n').toStdString();
  presenter->vistos.clear();
  r.ConfirmaVendaFP();
  EXPECT_EQ(presenter->Textos(), QStringList{"Venda Autorizada!"});
  EXPECT_EQ(Pagamentos(bv::pdv::CodVendaAberta()), QStringList());
}

// The two tables of the requests: each column's type, width and default in order, their keys, and the
// references that follow a seller's, a request's and a product's change or deletion.
TEST_F(FarmaciaPopular, TheRequestTablesHoldTheirColumnsKeysAndCascadingReferences)
{
  const struct {
    const char* tabela;
    const char* colunas;
    const char* restricoes;
  } casos[] = {
      {"farmaciapopular",
       "codfarmaciapopular integer nextval('farmaciapopular_codfarmaciapopular_seq'::regclass), codvendedor integer -, "
       "nsu character varying(20) ''::character varying, cliente character varying(65) ''::character varying, "
       "datapedido timestamp without time zone now(), valordatasus double precision 0, "
       "valorcliente double precision 0, status character varying(100) ''::character varying, "
       "cpf character varying(18) -, crm character varying(10) -, ufcrm character varying(2) -, "
       "datareceita timestamp without time zone -, codcliente integer -, "
       "descmensagemerro character varying(200) ''::character varying, "
       "inautorizacaosolicitacao character varying(50) ''::character varying, autorizadofp boolean false, "
       "estornado boolean false, descmensagemerroestorno character varying(200) ''::character varying",
       "FOREIGN KEY (codvendedor) REFERENCES vendedor(codvendedor) ON UPDATE CASCADE ON DELETE CASCADE; "
       "PRIMARY KEY (codfarmaciapopular)"},
      {"produtofarmaciapopular",
       "codprodutofarmaciapopular integer nextval('produtofarmaciapopular_codprodutofarmaciapopular_seq'::regclass), "
       "codfarmaciapopular integer -, codproduto integer -, codigobarras character varying(14) ''::character varying, "
       "quantidade double precision 0, qtdcompml double precision 0, qtddiaria double precision 0, "
       "qtdautorizada double precision 0, valorunitario double precision 0, valortotal double precision 0, "
       "valorfarmaciapopular double precision 0, valorcliente double precision 0, nsu character varying(20) -, "
       "msg character varying(400) ''::character varying, autorizado boolean -, "
       "statustransacao character varying(100) ''::character varying, "
       "msgestorno character varying(400) ''::character varying",
       "FOREIGN KEY (codfarmaciapopular) REFERENCES farmaciapopular(codfarmaciapopular) ON UPDATE CASCADE ON DELETE "
       "CASCADE; FOREIGN KEY (codproduto) REFERENCES produto(codproduto) ON UPDATE CASCADE ON DELETE CASCADE; "
       "PRIMARY KEY (codprodutofarmaciapopular)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    EXPECT_EQ(Texto("select string_agg(column_name || ' ' || data_type || coalesce('(' || character_maximum_length || "
                    "')', '') || ' ' || coalesce(column_default, '-'), ', ' order by ordinal_position) "
                    "from information_schema.columns where table_schema = current_schema() and table_name = :t",
                    {{"t", c.tabela}}),
              c.colunas);
    EXPECT_EQ(Texto("select string_agg(pg_get_constraintdef(oid), '; ' order by contype, pg_get_constraintdef(oid)) "
                    "from pg_constraint where conrelid = cast(:t as regclass)",
                    {{"t", c.tabela}}),
              c.restricoes);
  }
}

// The patient's earlier request is the one of the latest prescription date; one without a date comes first.
TEST_F(FarmaciaPopular, TheEarlierRequestIsTheLatestPrescriptionAndAnUndatedOneComesFirst)
{
  Executa("insert into farmaciapopular (cpf, crm, ufcrm, datareceita) values "
          "('111.444.777-35', '111', 'SP', '2026-11-01'), ('111.444.777-35', '222', 'RJ', '2026-12-01'), "
          "('111.444.777-35', '000', 'MG', '2026-10-01'), ('529.982.247-25', '999', 'SP', null)");
  TSolicitacaoFPRegras datada;
  datada.CpfTexto = QStringLiteral("11144477735");
  datada.EnterCpf();
  EXPECT_EQ(datada.Solicitacao.Crm, "222");
  EXPECT_EQ(datada.Solicitacao.Ufcrm, "RJ");
  Executa("insert into farmaciapopular (cpf, crm, ufcrm) values ('111.444.777-35', '333', 'PR')");
  TSolicitacaoFPRegras semData;
  semData.CpfTexto = QStringLiteral("11144477735");
  semData.EnterCpf();
  EXPECT_EQ(semData.Solicitacao.Crm, "333");
  EXPECT_FALSE(semData.Solicitacao.Datareceita.isValid());
}

TEST_F(FarmaciaPopular, AnUnansweredPreRequestLeavesTheRequestOpenToBeAskedAgain)
{
  fp.Define(QStringLiteral("executarSolicitacao"), Modo::Falha);
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}});
  presenter->vistos.clear();
  r.SolicitaAutorizacaoFP();
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(kServicoParado)});
  EXPECT_TRUE(r.PreAutorizarHabilitado);
  EXPECT_FALSE(r.VenderHabilitado);
  EXPECT_FALSE(r.Solicitacao.Autorizadofp);
  fp.Define(QStringLiteral("executarSolicitacao"), Modo::Normal);
  r.SolicitaAutorizacaoFP();
  EXPECT_TRUE(r.VenderHabilitado);
  // While a sale is open nothing more starts and nothing is sent.
  VendaCom({{30, 1}});
  fp.chamadas.Clear();
  r.ConfirmaVendaFP();
  EXPECT_FALSE(r.Fechar);
  EXPECT_EQ(fp.chamadas.Count(), 0u);
}

// A pre-request the component cannot send (no station DNA) stores the component's error on the request, which
// stays open.
TEST_F(FarmaciaPopular, APreRequestWithoutTheStationsDnaStoresTheComponentsError)
{
  TSolicitacaoFPRegras r;
  Solicitacao(r, {{"7896004700014", "2", "1"}});
  QFile ferramenta(pasta + QStringLiteral("/fpopular/gbasmsb"));
  ASSERT_TRUE(ferramenta.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ferramenta.write("#!/bin/sh\nprintf '  \\n'\n");
  ferramenta.close();
  fp.chamadas.Clear();
  presenter->vistos.clear();
  r.SolicitaAutorizacaoFP();
  const QString erro = QString::fromUtf8("Não foi possivel Identificar o DNA da Estação");
  EXPECT_EQ(presenter->Textos(), QStringList{erro});
  EXPECT_EQ(fp.chamadas.Count(), 0u);
  EXPECT_EQ(Texto("select concat_ws('|', autorizadofp, nsu, descmensagemerro, inautorizacaosolicitacao) "
                  "from farmaciapopular where codfarmaciapopular = :c",
                  {{"c", r.Solicitacao.Codfarmaciapopular}}),
            "f||" + erro + "|" + erro);
  EXPECT_TRUE(r.PreAutorizarHabilitado);
}

// Typed days list the requests from 00:00:01 of the first day to 23:59:59 of the last, both included.
TEST_F(FarmaciaPopular, TypedDaysListTheRequestsFromTheFirstSecondToTheLast)
{
  Executa("insert into farmaciapopular (codfarmaciapopular, datapedido, cpf) values "
          "(921, '2026-05-10 00:00:00.5', '1'), (922, '2026-05-10 00:00:01', '2'), "
          "(923, '2026-05-12 23:59:59', '3'), (924, '2026-05-12 23:59:59.5', '4')");
  TListaFPRegras l;
  l.DataInicial = QStringLiteral("10/05/2026");
  l.DataFinal = QStringLiteral("12/05/2026");
  l.Filtrar();
  QStringList codigos;
  for (const auto& linha : l.Linhas) codigos << QString::number(linha.S.Codfarmaciapopular);
  EXPECT_EQ(codigos, (QStringList{"922", "923"}));
}

TEST_F(FarmaciaPopular, TheListFiltersByDayBoundsAndRefusesWhatCannotBeReversed)
{
  Executa("insert into farmaciapopular (codfarmaciapopular, datapedido, cpf, cliente, nsu, autorizadofp, estornado, "
          "descmensagemerro, descmensagemerroestorno) "
          "values (901, now(), '111.444.777-35', 'Ana', '', false, false, 'Recusada', 'nunca estornada'), "
          "(902, now() - interval '40 days', '222', 'Bia', '000000007001', true, true, 'Autorizada', "
          "'Estorno realizado'), "
          "(903, date_trunc('day', now()) + interval '1 second', '333', 'Carla', '000000007002', true, false, "
          "'Autorizada hoje', 'nunca estornada')");
  TListaFPRegras l;
  const struct {
    const char* caso;
    std::function<void()> escolhe;
    int linhas;
  } casos[] = {
      {"today", [&] { l.EscolheExibir(TListaFPRegras::DiaAtual); }, 2},
      {"all", [&] { l.EscolheExibir(TListaFPRegras::Todos); }, 3},
      {"typed days", [&] {
         l.DataInicial = QDate::currentDate().addDays(-41).toString("dd/MM/yyyy");
         l.DataFinal = QDate::currentDate().addDays(-39).toString("dd/MM/yyyy");
         l.Filtrar();
       }, 1},
      {"an invalid typed day falls back to today", [&] {
         l.DataInicial = QStringLiteral("31/02/2026");
         l.Filtrar();
       }, 2},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    k.escolhe();
    EXPECT_EQ(int(l.Linhas.size()), k.linhas);
    EXPECT_EQ(l.Atual, k.linhas - 1) << "the newest selected";
  }
  l.EscolheExibir(TListaFPRegras::Todos);
  QStringList mensagens; // a reversed request shows its reversal's message, an authorised one its own
  for (const auto& linha : l.Linhas)
    mensagens << linha.S.Descmensagemerro;
  EXPECT_EQ(mensagens, (QStringList{"Estorno realizado", "Autorizada hoje", "Recusada"}));
  l.LocalizaCliente(QStringLiteral("bi"));
  ASSERT_EQ(l.Linhas[size_t(l.Atual)].S.Codfarmaciapopular, 902);
  presenter->vistos.clear();
  l.Estornar();
  EXPECT_EQ(presenter->Textos(), QStringList{"Solicitação já Estornada!"});
  // An unauthorised request is deleted on Sim and an administrator's consent, with its medicines; on Não,
  // or without the consent, it stays.
  l.LocalizaCliente(QStringLiteral("ana"));
  Executa("insert into produtofarmaciapopular (codfarmaciapopular, codproduto, codigobarras, quantidade) "
          "values (901, 10, '7896004700014', 1)");
  for (const bool sim : {false, true}) {
    presenter->vistos.clear();
    presenter->autorizacoesVistas.clear();
    presenter->respostas["Solicitação Não Autorizada, Deseja Excluí-la?"] = sim;
    l.Estornar();
    EXPECT_EQ(presenter->Textos(), QStringList{"Solicitação Não Autorizada, Deseja Excluí-la?"}) << sim;
    EXPECT_EQ(presenter->Tipos(), std::vector{bv::TANaoSim}) << "\"Não\" focused";
    EXPECT_EQ(presenter->autorizacoesVistas.size(), sim ? 1u : 0u) << sim;
    EXPECT_EQ(Texto("select count(*) from farmaciapopular where codfarmaciapopular = 901"), "1") << sim;
  }
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  l.Estornar();
  EXPECT_EQ(Texto("select count(*) from farmaciapopular where codfarmaciapopular = 901"), "0");
  EXPECT_EQ(Texto("select count(*) from produtofarmaciapopular where codfarmaciapopular = 901"), "0");
  EXPECT_EQ(int(l.Linhas.size()), 2);
  // An authorised request is reversed only on Sim, in the reversal window.
  l.LocalizaCliente(QStringLiteral("carla"));
  ASSERT_EQ(l.Linhas[size_t(l.Atual)].S.Codfarmaciapopular, 903);
  for (const bool sim : {false, true}) {
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    presenter->respostas["Deseja Estornar esta Solicitação?"] = sim;
    l.Estornar();
    EXPECT_EQ(presenter->Textos(), QStringList{"Deseja Estornar esta Solicitação?"}) << sim;
    EXPECT_EQ(presenter->Tipos(), std::vector{bv::TANaoSim}) << "\"Não\" focused";
    EXPECT_EQ(presenter->janelasVistas, sim ? QStringList{"TFEstornoFP"} : QStringList{}) << sim;
  }
  // The list is read again after the reversal window: the request reversed there shows as reversed.
  presenter->respostas["Deseja Estornar esta Solicitação?"] = true;
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) {
    Executa("update farmaciapopular set estornado = true where codfarmaciapopular = 903");
    return true;
  });
  l.Estornar();
  ASSERT_EQ(l.Linhas[size_t(l.Atual)].S.Codfarmaciapopular, 903);
  EXPECT_TRUE(l.Linhas[size_t(l.Atual)].S.Estornado);
  l.Linhas.clear();
  presenter->vistos.clear();
  l.Estornar();
  EXPECT_EQ(presenter->Textos(), QStringList{"Não Existe Solicitação Para Ser Estornada"});
}

// The month and the year of today, each from its first second to its last; what lies around them is not listed.
TEST_F(FarmaciaPopular, TheListsMonthAndYearOptionsTakeTheirWholePeriods)
{
  Executa("insert into farmaciapopular (codfarmaciapopular, datapedido, cpf, cliente) values "
          "(911, date_trunc('month', now()) + interval '1 second', '1', 'M1'), "
          "(912, date_trunc('month', now()) + interval '1 month' - interval '1 second', '1', 'M2'), "
          "(913, date_trunc('month', now()) - interval '1 second', '1', 'M0'), "
          "(914, date_trunc('month', now()) + interval '1 month', '1', 'M3'), "
          "(915, date_trunc('year', now()) + interval '1 second', '1', 'A1'), "
          "(916, date_trunc('year', now()) + interval '1 year' - interval '1 second', '1', 'A2'), "
          "(917, date_trunc('year', now()) - interval '1 second', '1', 'A0'), "
          "(918, date_trunc('year', now()) + interval '1 year', '1', 'A3')");
  TListaFPRegras l;
  const auto listados = [&](TListaFPRegras::TExibir e) {
    l.EscolheExibir(e);
    QSet<QString> r;
    for (const auto& linha : l.Linhas)
      r << linha.S.Cliente;
    return r;
  };
  const QSet<QString> mes = listados(TListaFPRegras::MesAtual);
  EXPECT_TRUE(mes.contains("M1") && mes.contains("M2")) << QStringList(mes.values()).join(',').toStdString();
  EXPECT_FALSE(mes.contains("M0") || mes.contains("M3")) << QStringList(mes.values()).join(',').toStdString();
  const QSet<QString> ano = listados(TListaFPRegras::AnoAtual);
  for (const char* dentro : {"M1", "M2", "A1", "A2"})
    EXPECT_TRUE(ano.contains(dentro)) << dentro;
  EXPECT_FALSE(ano.contains("A0") || ano.contains("A3")) << QStringList(ano.values()).join(',').toStdString();
  EXPECT_EQ(listados(TListaFPRegras::Todos).size(), 8);
}

// The list opens also when the programme's settings cannot be read: the failure is logged, never shown.
TEST_F(FarmaciaPopular, TheListOpensWithoutAMessageWhenTheSettingsCannotBeRead)
{
  Executa("alter table configuracao rename column codformapagamentofp to codformapagamentofp_fora");
  const auto volta = qScopeGuard(
      [] { Executa("alter table configuracao rename column codformapagamentofp_fora to codformapagamentofp"); });
  bvtest::LogGravado log;
  presenter->vistos.clear();
  presenter->janelasVistas.clear();
  UFuncoesFP::ChamaListaFP();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFListaFP"});
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('\n').toStdString();
  ASSERT_EQ(log.erros.size(), 1) << log.erros.join('\n').toStdString();
  EXPECT_TRUE(log.erros[0].startsWith(QStringLiteral("UFuncoesFP.CriarDMFP: "))) << log.erros[0].toStdString();
}

// The search's price editor opens only with an administrator's consent and stores the programme's quantity
// and price into the product; a quantity that is no number is refused and nothing is stored.
TEST_F(FarmaciaPopular, TheSearchsPriceEditorStoresTheProgrammesQuantityAndPrice)
{
  auto produto = [] { return Texto("select quantidadefarmaciapopular || '/' || precofp::float8 from produto where codproduto = 10"); };
  const QString antes = produto();
  TLocalizaProdutoFPRegras r;
  r.ComEstoque = false;
  r.Texto = QStringLiteral("7896004700014");
  r.Pesquisa();
  ASSERT_EQ(r.Linhas.size(), 1u);
  ASSERT_EQ(r.Linhas[0].Codproduto, 10);

  r.AlterarPreco(); // no consent
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_EQ(produto(), antes);

  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& e = dynamic_cast<TAlterarDadosProdutoFPRegras&>(p);
    EXPECT_EQ(e.Codproduto, 10);
    EXPECT_EQ(e.Codigobarra, "7896004700014");
    e.QtdFarmaciaPopular = QStringLiteral("x");
    EXPECT_FALSE(e.Confirmar());
    e.QtdFarmaciaPopular = QStringLiteral("4");
    e.PrecoFarmaciaPopular = QStringLiteral("12,50");
    return e.Confirmar();
  });
  r.AlterarPreco();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFAlterarDadosProdutoFP"});
  EXPECT_EQ(presenter->Textos(), QStringList{"Informe Uma Quantidade Válida"});
  EXPECT_EQ(produto(), "4/12.5");
  EXPECT_EQ(r.Linhas[0].Quantidadefarmaciapopular, 4);
  EXPECT_EQ(r.Linhas[0].Precofp, 12.5);

  // Cancelar: what was typed is dropped, in the product and in the list.
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& e = dynamic_cast<TAlterarDadosProdutoFPRegras&>(p);
    e.QtdFarmaciaPopular = QStringLiteral("9");
    e.PrecoFarmaciaPopular = QStringLiteral("1,00");
    return false;
  });
  r.AlterarPreco();
  EXPECT_EQ(produto(), "4/12.5");
  EXPECT_EQ(r.Linhas[0].Quantidadefarmaciapopular, 4);
  EXPECT_EQ(r.Linhas[0].Precofp, 12.5);
}

// The medicine search: a product code only when equal, a bar code whatever the case of its letters, a
// description anywhere in it; one row a product; "Com Estoque" leaves out a product without stock even
// when its code is typed exactly.
TEST_F(FarmaciaPopular, TheMedicineSearchFindsByCodeBarCodeOrDescriptionOneRowAProduct)
{
  Executa("insert into codigobarra (codproduto, codigobarra) values (10, '7896004700090'), (30, 'ABC123')");
  const struct {
    const char* texto;
    bool comEstoque;
    QStringList codigos;
  } casos[] = {
      {"10", false, {"10"}},         {"1", false, {}},           {"abc123", false, {"30"}},
      {"losartana", false, {"10"}},  {"ONA", false, {"20"}},     {"11", false, {"11"}},
      {"11", true, {}},              {"7896004700021", true, {}}, {"7896004700090", true, {"10"}},
  };
  for (const auto& k : casos) {
    TLocalizaProdutoFPRegras r;
    r.Texto = QString::fromLatin1(k.texto);
    r.ComEstoque = k.comEstoque;
    r.Pesquisa();
    QStringList codigos;
    for (const auto& l : r.Linhas)
      codigos << QString::number(l.Codproduto);
    EXPECT_EQ(codigos, k.codigos) << k.texto << (k.comEstoque ? " with stock" : "");
  }
}

// The list's patient search takes the first request whose name begins with the text, whatever its case; a
// name holding the text further on, or a later match, is passed over; a text that begins no name moves nothing.
TEST_F(FarmaciaPopular, TheListsPatientSearchTakesTheFirstNameBeginningWithTheText)
{
  Executa("insert into farmaciapopular (codfarmaciapopular, datapedido, cpf, cliente) values "
          "(951, '2026-05-10 10:00', '1', 'Ana Maria'), (952, '2026-05-10 11:00', '2', 'Mariana'), "
          "(953, '2026-05-10 12:00', '3', 'Marta')");
  TListaFPRegras l;
  l.EscolheExibir(TListaFPRegras::Todos);
  ASSERT_EQ(int(l.Linhas.size()), 3);
  const struct {
    const char* texto;
    int pedido;
  } casos[] = {{"mAR", 952}, {"ana", 951}, {"MART", 953}, {"aria", 953}};
  for (const auto& k : casos) {
    l.LocalizaCliente(QString::fromLatin1(k.texto));
    ASSERT_GE(l.Atual, 0) << k.texto;
    EXPECT_EQ(l.Linhas[size_t(l.Atual)].S.Codfarmaciapopular, k.pedido) << k.texto;
  }
}

// The medicine search lists its rows by bar code at start (a product without one first), by description
// when "Medicamento" is chosen.
TEST_F(FarmaciaPopular, TheMedicineSearchListsByBarCodeOrByDescription)
{
  Executa("insert into codigobarra (codproduto, codigobarra) values (20, '9000')");
  TLocalizaProdutoFPRegras r;
  r.ComEstoque = false;
  r.Texto = QStringLiteral("MG");
  const auto codigos = [&] {
    QStringList c;
    for (const auto& l : r.Linhas)
      c << QString::number(l.Codproduto);
    return c;
  };
  r.Pesquisa();
  EXPECT_EQ(codigos(), (QStringList{"21", "10", "11", "20"}));
  r.OrdenaPorDescricao = true;
  r.Ordena();
  EXPECT_EQ(codigos(), (QStringList{"21", "20", "10", "11"}));
}

} // namespace

} // namespace test_farmaciapopular

// The end-of-shift and balance reports of a scripted shift, read back from the preview, from PDF with
// pdftotext and from the test's own CUPS queue; the model choice; the reprint window's rules.
#include "ambiente_relatorios.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMain.h"
#include "support/fakes/bvFakeCups.h"
#include "till/reports/uJanelasRelatorios.h"
#include "till/reports/uFuncoesPDVRelatorio.h"
#include "till/reports/uOperadorRelatorios.h"
#include "till/reports/uRelatorioRolo.h"
#include "till/uCreditoRelatorio.h"
#include "till/uOperador.h"

#include <QGuiApplication>

#include <algorithm>

namespace test_fechamento {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

// Text is measured with the fonts of a GUI application.
[[maybe_unused]] static const bool usaQGuiApplication = bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

using namespace relatoriosteste;
namespace r = bv::relatorios;

class Fechamento : public AmbienteRelatorios {
protected:
  QString Relatorio(int indice = 0)
  {
    r::TRelatoriosFechamento f = r::MontaFechamentoOperador(100);
    if (int(f.Relatorios.size()) <= indice) return QStringLiteral("<none>");
    return TextoPdf(bv::report::ParaPdf(bv::report::Prepara(f.Relatorios[size_t(indice)])));
  }
  void Modelo(const char* m) { Executa("update caixa set modelo_fechamento = :m", {{"m", m}}); }
};

// Collapses runs of blanks so that a label and its value read as "label value".
QString Junta(const QString& t)
{
  QString r = t;
  r.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
  return r;
}

TEST(NumeroModeloFechamento, ReadsTheNumberBetweenModeloAndTheDash)
{
  const std::pair<const char*, int> casos[] = {{"Modelo 01", -1},           {"Modelo 01 - Simples", 1},
                                               {"Modelo 03", -1},           {"Modelo 03 - Completo", 3},
                                               {"Modelo 4 - Por forma", 4}, {"Modelo  - x", -1},
                                               {"Fechamento 02", -1},       {" - Modelo 02", -1},
                                               {"Modelo Nº 02 - Dois", 2}};
  for (const auto& [texto, numero] : casos) EXPECT_EQ(r::NumeroModeloFechamento(QString::fromUtf8(texto)), numero) << texto;
}

TEST(EscolheLayoutFechamento, SettingsChooseTheModel01VariantAndUnknownTextsAreRefused)
{
  using L = r::TLayoutFechamento;
  struct Caso {
    const char* modelo;
    r::TOpcoesFechamento opcoes;
    L layout;
  } casos[] = {
      {"Modelo 01", {}, L::Operador},
      {"Modelo 01 - Padrão", {}, L::Operador},
      {"Modelo 01", {true, false, false}, L::OperadorReceber},
      {"Modelo 01", {true, true, true}, L::OperadorLCReceber},
      {"Modelo 01", {false, true, true}, L::OperadorLC},
      {"Modelo 01", {false, false, true}, L::OperadorConferencia},
      {"Modelo 02 - Lista", {true, true, true}, L::Modelo02},
      {"Modelo 03 - Contas", {}, L::Modelo03},
      {"Modelo 04 - Por forma", {}, L::Modelo04},
      {"Modelo 03", {}, L::Desconhecido},
      {"Modelo 07 - Novo", {}, L::Desconhecido},
      {"", {}, L::Desconhecido},
  };
  for (const Caso& c : casos) EXPECT_EQ(r::EscolheLayoutFechamento(QString::fromUtf8(c.modelo), c.opcoes), c.layout) << c.modelo;
}

TEST_F(Fechamento, Model01AddsUpTheShiftToTheCent)
{
  const QString t = Junta(Relatorio());
  for (const char* esperado :
       {"FECHAMENTO DE OPERADOR", "Mercado Exemplo Ltda", "CNPJ: 11222333000181", "Caixa: 007", "Operador: Ana Operadora",
        "Sangria: R$ 30,00", "Suprimento: R$ 100,00", "TOTAIS POR FORMA DE PAGAMENTO", "Cartão Débito: R$ 50,00",
        "Dinheiro: R$ 100,00", "Troco : R$ 20,00", "Líquido : R$ 80,00", "Bruto R$ 150,00", "Troco R$ 20,00",
        "Líquido R$ 130,00", "TOTAL DISPONIVEL EM DINHEIRO R$ 150,00", "CANCELAMENTOS", "Venda - Cancelada R$ 35,00",
        "Produto R$ 7,00", "Frete : R$ 5,00", "Desconto : -R$ 3,00", "Acréscimo : R$ 2,00", "Assinatura do Operador"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
  // The shift-end withdrawal, the cancelled line and the sale cancelled before the shift stay out.
  for (const char* fora : {"500,00", "999,00", "12,00"}) EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora;
  // The per-form totals agree with the shift's payment lines.
  EXPECT_EQ(Texto("select sum(valorpago - troco) from pgtomovimentoecf where codmovimentoacumulado = 100 and "
                  "not cancelado"),
            "130");
}

// Several rows of one kind add up: two withdrawals, two sales cancelled in one status; a sale paid in two
// lines counts its freight, discount and surcharge once.
TEST_F(Fechamento, RowsOfOneKindAddUpAndASalePaidInTwoLinesCountsOnce)
{
  Executa("update movimentoacumulado set datafinal = null where codmovimentoacumulado = 100;"
          "insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, motivo, valoroperacao, "
          "codmovimentoacumulado, fechamento) values "
          "(1, 5, current_date - 1 + time '23:20', 'Sangria', 'Troco', 12.34, 100, false);"
          "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "descontoacrescimoproduto, cnfe, dataemisao, horasaida, codmovimentoacumulado) values "
          "(15, 1, 45, '007', 1, 20.5, 20.5, 0, 0, current_date - 1, '23:50:00', 100);"
          "insert into nfce (codvenda, status) values (15, 'Cancelada');"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
          "troco, cancelado, status, codmovimentoacumulado, ecf) values "
          "(504, 10, 3, 'Cartão Débito', 10, 0, false, 'Transmitida', 100, '007');"
          "update movimentoacumulado set datafinal = current_date + time '02:00' where codmovimentoacumulado = 100;");
  const QString t = Junta(Relatorio());
  for (const char* esperado : {"Sangria: R$ 42,34", "Venda - Cancelada R$ 55,50", "Cartão Débito: R$ 60,00",
                               "Frete : R$ 5,00", "Desconto : -R$ 3,00", "Acréscimo : R$ 2,00"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

// The shift's period holds its first and its last moment: a cash-book entry and a cancelled sale at the
// start and at the end count, one a second after the end does not.
TEST_F(Fechamento, ThePeriodHoldsTheShiftsFirstAndLastMoment)
{
  Executa("update configuracao set pdvusarsaldolivrocaixasangria = true;"
          "insert into livrocaixa (descricao, valor, tipoambos, datahoralancamento) values "
          "('No início', 1.11, 'E', current_date - 1 + time '22:00'), ('No fim', 2.22, 'S', current_date + time '02:00'), "
          "('Depois', 7.77, 'E', current_date + time '02:00:01');"
          "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "descontoacrescimoproduto, cnfe, dataemisao, horasaida, codmovimentoacumulado) values "
          "(15, 1, 45, '007', 1, 3.33, 3.33, 0, 0, current_date - 1, '22:00:00', 100),"
          "(16, 1, 46, '007', 1, 4.44, 4.44, 0, 0, current_date, '02:00:00', 100),"
          "(17, 1, 47, '007', 1, 6.66, 6.66, 0, 0, current_date, '02:00:01', 100);"
          "insert into nfce (codvenda, status) values (15, 'Cancelada'), (16, 'Cancelada'), (17, 'Cancelada');");
  ReabreConfiguracao();
  const QString t = Junta(Relatorio());
  for (const char* esperado :
       {"Recebimento L. Caixa R$ 1,11", "Pagamento L. Caixa R$ 2,22", "Venda - Cancelada R$ 42,77"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

// The payments of closed deliveries and of orders standing count under the text of their form, an
// adjustment under its form's name; cancelled ones, an open delivery's and a cancelled order's do not.
TEST_F(Fechamento, DeliveryAndOrderPaymentsAndAdjustmentsCountUnderTheirForms)
{
  Executa("insert into entrega (codentrega, codcliente, status) values (901, 70, 'Fechada'), (902, 70, 'Aberta');"
          "insert into pedido (codpedido, cancelado) values (901, false), (902, true);"
          "insert into pagamentoparcial (codentrega, codpedido, descformapgto, codformapagamento, valorpago, troco, "
          "cancelado, codmovimentoacumulado) values "
          "(901, null, 'Pix Entrega', 1, 25, 4, false, 100), (901, null, 'Pix Entrega', 1, 71.11, 0, true, 100), "
          "(902, null, 'Pix Entrega', 1, 61.11, 0, false, 100), (null, 901, 'Vale Mesa', 2, 15, 1, false, 100), "
          "(null, 902, 'Vale Mesa', 2, 81.11, 0, false, 100), (901, null, 'Pix Entrega', 1, 41.11, 0, false, 99);"
          "insert into ajustepagamentorest (codformapagamento, valor, codmovimentoacumulado) values (3, 12, 100)");
  // The same forms with the counted amounts beside them.
  for (const bool contados : {false, true}) {
    SCOPED_TRACE(contados ? "with counted amounts" : "plain");
    Executa("update configuracao2 set pdvfechamentoascegas = :c", {{"c", contados}});
    ReabreConfiguracao();
    const QString t = Junta(Relatorio());
    EXPECT_EQ(t.contains(QStringLiteral("Informado")), contados) << t.toStdString();
    for (const char* e : {"Pix Entrega: R$ 25,00", "Vale Mesa: R$ 15,00", "Cartão Débito: R$ 62,00", "Bruto R$ 202,00"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    for (const char* fora : {"71,11", "61,11", "81,11", "41,11"}) EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora;
    // A payment counts its amount handed over as gross, its change, and the difference as net.
    for (const char* e : {"Pix Entrega: R$ 25,00\nTroco : R$ 4,00\nLíquido : R$ 21,00",
                          "Vale Mesa: R$ 15,00\nTroco : R$ 1,00\nLíquido : R$ 14,00"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
  }
}

// With the manual cash book counted, model 01 shows what the book received and paid in the shift's period
// and adds it to the cash available; with receivables too, their lines, without the sales' value.
TEST_F(Fechamento, Model01WithTheManualCashBook)
{
  Executa("update configuracao set pdvusarsaldolivrocaixasangria = true;"
          "insert into livrocaixa (descricao, valor, tipoambos, datahoralancamento) values "
          "('Venda de sucata', 40, 'E', current_date + time '00:15'), ('Frete pago', 15, 'S', current_date + time '00:20'), "
          "('Antes do turno', 999.99, 'E', current_date - 2);"
          // An account of its own kind decides over the entry's; an account of both kinds leaves the entry's.
          // A kind neither in nor out comes off the total, never under what was paid.
          "insert into planoconta (codplanoconta, tipo) values (901, 'S'), (902, 'A');"
          "insert into livrocaixa (descricao, valor, tipoambos, codplanoconta, datahoralancamento) values "
          "('Aluguel', 10, 'E', 901, current_date + time '00:25'), ('Ambos', 5, 'E', 902, current_date + time '00:26'), "
          "('Outro', 1, 'T', null, current_date + time '00:27');"
          // Entries a sale's payment or a drawer movement wrote are counted there, not as the manual book.
          "insert into livrocaixa (descricao, valor, tipoambos, codpgtomovimentoecf, codoperadordecaixa, "
          "datahoralancamento) values ('Da venda', 30, 'E', 501, null, current_date + time '00:28'), "
          "('Do suprimento', 60, 'E', null, 1, current_date + time '00:29')");
  for (const bool receber : {false, true}) {
    SCOPED_TRACE(receber ? "with receivables" : "plain");
    Executa("update configuracao set pdvcontasareceber = :r", {{"r", receber}});
    ReabreConfiguracao();
    const QString t = Junta(Relatorio());
    for (const char* e : {"Recebimento L. Caixa R$ 45,00", "Pagamento L. Caixa R$ 25,00",
                          "TOTAL DISPONIVEL EM DINHEIRO R$ 169,00"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("999,99")));
    EXPECT_EQ(t.contains(QStringLiteral("Recebimento R$")), receber) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("VALOR TOTAL VENDA")));
  }
}

// With receivables, each form of model 01 adds what the shift's settlements received under the form they
// were settled with (only settled instalments of this shift), and the totals part the sales from them. Its
// forms sum the sale lines and the settlements only: no delivery's payment, no payment adjustment.
TEST_F(Fechamento, Model01WithReceivablesAddsTheShiftsSettlementsToTheirForms)
{
  Executa("update configuracao set pdvcontasareceber = true;"
          "insert into contasareceber (codcliente, documento, valor, valorrecebido, situacao, codmovimentoacumulado, "
          "codformapagamentonorecebimento) values "
          "(70, '1/1', 60, 60, '1', 100, 1), (70, '2/1', 25, 25, '1', 100, 3), "
          "(70, '3/1', 77.77, 77.77, '1', 99, 1), (70, '4/1', 88.88, 88.88, '0', 100, 1);"
          "insert into entrega (codentrega, codcliente, status) values (901, 70, 'Fechada');"
          "insert into pagamentoparcial (codentrega, descformapgto, codformapagamento, valorpago, troco, cancelado, "
          "codmovimentoacumulado) values (901, 'Pix Entrega', 1, 33.33, 0, false, 100);"
          "insert into ajustepagamentorest (codformapagamento, valor, codmovimentoacumulado) values (3, 12.34, 100)");
  ReabreConfiguracao();
  const QString t = Junta(Relatorio());
  qsizetype onde = 0;
  for (const char* e : {"Cartão Débito: R$ 50,00", "Recebimento R$ 25,00", "Troco : R$ 0,00", "Líquido : R$ 75,00",
                        "Dinheiro: R$ 100,00", "Recebimento R$ 60,00", "Troco : R$ 20,00", "Líquido : R$ 140,00",
                        "TOTAL DAS FORMAS DE PAGAMENTO", "Bruto R$ 150,00", "Recebimento R$ 85,00",
                        "Troco R$ 20,00", "Líquido R$ 215,00", "VALOR TOTAL VENDA R$ 130,00",
                        "TOTAL DISPONIVEL EM DINHEIRO"}) {
    const qsizetype achado = t.indexOf(QString::fromUtf8(e), onde);
    EXPECT_GE(achado, 0) << e << " after position " << onde << "\n" << t.toStdString();
    if (achado >= 0) onde = achado + 1;
  }
  for (const char* fora : {"77,77", "88,88", "Pix Entrega", "33,33", "12,34"})
    EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora;
}

// Each layout of model 01 prints what the shift's datasets hold, in order: the cash movements, the
// manual cash book, each form's amounts and their totals, the cash available, the counted cash, the
// cancellations and the sales' other values.
TEST_F(Fechamento, Model01PrintsWhatTheShiftsDatasetsHold)
{
  Executa("insert into livrocaixa (descricao, valor, tipoambos, datahoralancamento) values "
          "('Venda de sucata', 40, 'E', current_date + time '00:15'), ('Frete pago', 15, 'S', current_date + time '00:20');"
          "insert into contasareceber (codcliente, documento, valor, valorrecebido, situacao, codmovimentoacumulado, "
          "codformapagamentonorecebimento) values (70, '1/1', 60, 60, '1', 100, 1);"
          "insert into conferenciafechamento (codformapgamento, codmovimentoacumulado, valor) values (1, 100, 75)");
  const struct {
    const char* caso;
    const char* configuracao;
    bool lc, receber, conferencia;
  } casos[] = {
      {"plain", "", false, false, false},
      {"manual cash book", "update configuracao set pdvusarsaldolivrocaixasangria = true", true, false, false},
      {"receivables", "update configuracao set pdvcontasareceber = true", false, true, false},
      {"counted amounts", "update configuracao2 set pdvfechamentoascegas = true", false, false, true},
  };
  const auto moeda = [](bv::db::Query& q, const char* campo) {
    return r::TRolo::Moeda(q.FieldByName(QLatin1String(campo)).AsCurrency());
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("update configuracao set pdvusarsaldolivrocaixasangria = false, pdvcontasareceber = false;"
            "update configuracao2 set pdvfechamentoascegas = false");
    if (*k.configuracao) Executa(k.configuracao);
    ReabreConfiguracao();
    r::TDadosFechamento d(100);
    QStringList esperado;
    for (auto q = d.QMovimentoOperador(); !q->Eof(); q->Next())
      esperado << q->FieldByName(u"tipo").AsString() + QStringLiteral(": ") + moeda(*q, "valoroperacao");
    Currency livro;
    if (k.lc) {
      auto q = d.QSaldoLivroCaixaSangria();
      livro = q->FieldByName(u"total").AsCurrency();
      esperado << QStringLiteral("Recebimento L. Caixa ") + moeda(*q, "recebimento")
               << QStringLiteral("Pagamento L. Caixa ") + moeda(*q, "pagamento");
    }
    auto fp = k.receber ? d.QMovimentoPgtoReceber() : k.conferencia ? d.QMovimentoPGTOConferenciaPDV() : d.QMovimentoPgto();
    Currency bruto, troco, liquido, recebido;
    for (; !fp->Eof(); fp->Next()) {
      esperado << fp->FieldByName(u"formapagamento").AsString() + QStringLiteral(": ") + moeda(*fp, "valorbruto");
      if (k.receber) esperado << QStringLiteral("Recebimento ") + moeda(*fp, "recebido");
      esperado << QStringLiteral("Troco : ") + moeda(*fp, "totaltroco")
               << QStringLiteral("Líquido : ") + moeda(*fp, "valorliquido");
      if (k.conferencia)
        esperado << QStringLiteral("Informado ") + moeda(*fp, "informado")
                 << QString::fromUtf8("Diferença ") + moeda(*fp, "diferenca");
      bruto += fp->FieldByName(u"valorbruto").AsCurrency();
      troco += fp->FieldByName(u"totaltroco").AsCurrency();
      liquido += fp->FieldByName(u"valorliquido").AsCurrency();
      recebido += fp->FieldByName(u"recebido").AsCurrency();
    }
    esperado << QStringLiteral("Bruto ") + r::TRolo::Moeda(bruto);
    if (k.receber) esperado << QStringLiteral("Recebimento ") + r::TRolo::Moeda(recebido);
    esperado << QStringLiteral("Troco ") + r::TRolo::Moeda(troco) << QString::fromUtf8("Líquido ") + r::TRolo::Moeda(liquido);
    if (k.receber) esperado << QStringLiteral("VALOR TOTAL VENDA ") + r::TRolo::Moeda(liquido - recebido);
    const auto saldo = d.QSaldoSangria();
    esperado << QStringLiteral("TOTAL DISPONIVEL EM DINHEIRO ") +
                    r::TRolo::Moeda(k.lc ? livro + saldo.totaldisponivel : saldo.totaldisponivel);
    if (k.conferencia)
      esperado << QStringLiteral("Informado ") + r::TRolo::Moeda(saldo.valorinformado)
               << QString::fromUtf8("Diferença ") + r::TRolo::Moeda(saldo.totaldisponivel - saldo.valorinformado);
    for (auto q = d.QCancelamentosOperador(); !q->Eof(); q->Next())
      esperado << q->FieldByName(u"tipo").AsString() + QStringLiteral(" ") + moeda(*q, "total");
    auto outros = d.QOutrosValoresVendaFechamento();
    esperado << QStringLiteral("Frete : ") + moeda(*outros, "taxaentrega")
             << QStringLiteral("Desconto : ") + moeda(*outros, "desconto")
             << QString::fromUtf8("Acréscimo : ") + moeda(*outros, "acrescimo");
    ASSERT_GT(esperado.size(), 15);
    const QString t = Junta(Relatorio());
    qsizetype onde = 0;
    for (const QString& e : esperado) {
      const qsizetype achado = t.indexOf(e, onde);
      EXPECT_GE(achado, 0) << e.toStdString() << " after position " << onde << "\n" << t.toStdString();
      if (achado >= 0) onde = achado + 1;
    }
  }
}

// Another till's shift over the same hours: its movements, its payments, its payment adjustments, its
// cancelled sale and its counted amounts stay out of this shift's report.
TEST_F(Fechamento, AnotherTillsShiftInTheSameHoursStaysOut)
{
  Executa("update configuracao2 set pdvfechamentoascegas = true;"
          "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento, codmovimentoacumulado) values (2, '008', 1, 'Livre', '', true, false, false, 101);"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, datafinal) "
          "values (101, 2, 5, current_date - 1 + time '22:00', current_date + time '02:00');"
          "insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, motivo, valoroperacao, "
          "codmovimentoacumulado, fechamento) values "
          "(2, 5, current_date - 1 + time '22:02', 'Suprimento', 'Abertura de Caixa', 777.77, 101, false);"
          "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "descontoacrescimoproduto, cnfe, dataemisao, horasaida, codmovimentoacumulado) values "
          "(14, 1, 44, '008', 2, 66.66, 66.66, 0, 0, current_date, '00:40:00', 101);"
          "insert into nfce (codvenda, status) values (14, 'Cancelada');"
          "insert into conferenciafechamento (codformapgamento, codmovimentoacumulado, valor) values (1, 101, 44.44);"
          "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "descontoacrescimoproduto, cnfe, dataemisao, horasaida, codmovimentoacumulado, contadoturno) values "
          "(15, 1, 45, '008', 2, 333.33, 333.33, 0, 0, current_date, '00:50:00', 101, true);"
          "insert into nfce (codvenda, status) values (15, 'Transmitida');"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
          "troco, cancelado, status, codmovimentoacumulado, ecf, contadoturno) values "
          "(601, 15, 1, 'Dinheiro', 333.33, 0, false, 'Transmitida', 101, '008', true);"
          "insert into ajustepagamentorest (codformapagamento, valor, codmovimentoacumulado) values (3, 22.22, 101)");
  ReabreConfiguracao();
  const QString t = Junta(Relatorio());
  for (const char* e : {"Suprimento: R$ 100,00", "Venda - Cancelada R$ 35,00", "Informado R$ 0,00"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
  for (const char* fora : {"777,77", "877,77", "66,66", "101,66", "44,44", "333,33", "433,33", "22,22", "72,22"})
    EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora << "\n" << t.toStdString();
}

// The head of every report, line by line: title, shop, CNPJ, till, operator, the shift's start and its
// stored end.
TEST_F(Fechamento, TheHeaderNamesTheShopTheTillTheOperatorAndTheShiftsPeriod)
{
  r::TRelatoriosFechamento f = r::MontaFechamentoOperador(100);
  ASSERT_EQ(f.Relatorios.size(), 1u);
  QStringList textos;
  for (bv::report::Banda* b : f.Relatorios[0].TodasAsBandas())
    for (const bv::report::Objeto& o : b->Objetos)
      if (!o.Texto.isEmpty()) textos << o.Texto;
  const QStringList periodo = Texto("select to_char(datainicial, 'DD/MM/YYYY HH24:MI:SS') || '|' || "
                                    "to_char(datafinal, 'DD/MM/YYYY HH24:MI:SS') from movimentoacumulado where "
                                    "codmovimentoacumulado = 100")
                                  .split(u'|');
  ASSERT_EQ(periodo.size(), 2);
  EXPECT_EQ(textos.mid(0, 11), (QStringList{"FECHAMENTO DE OPERADOR", "Mercado Exemplo Ltda", "CNPJ: 11222333000181",
                                            "Caixa:", "007", "Operador:", "Ana Operadora", "Abertura       :",
                                            periodo[0], "Fechamento :", periodo[1]}));
  // Above them the shop's logo band, shown only when a logo is stored.
  for (const bool comLogo : {true, false}) {
    SCOPED_TRACE(comLogo ? "with a logo" : "without a logo");
    Executa(comLogo ? "update configuracao set pdvlogorelatorio = decode('89504e470d0a1a0a', 'hex')"
                    : "update configuracao set pdvlogorelatorio = null");
    const r::TRelatoriosFechamento g = r::MontaFechamentoOperador(100);
    ASSERT_EQ(g.Relatorios.size(), 1u);
    ASSERT_FALSE(g.Relatorios[0].Bandas.empty());
    const bv::report::Banda& logo = g.Relatorios[0].Bandas.front();
    EXPECT_EQ(logo.Nome, QStringLiteral("MDLogo"));
    EXPECT_EQ(logo.Visivel, comLogo);
    EXPECT_EQ(logo.Objetos.size(), comLogo ? 1u : 0u);
  }
}

// With counted amounts, model 01 shows under each form what was counted and the net less it, and under the
// cash available the cash counted and the cash available less it, in that order.
TEST_F(Fechamento, Model01WithCountedAmountsShowsEachCountAndItsDifference)
{
  Executa("update configuracao2 set pdvfechamentoascegas = true;"
          "insert into conferenciafechamento (codformapgamento, codmovimentoacumulado, valor) values (1, 100, 75), "
          "(3, 100, 50)");
  ReabreConfiguracao();
  const QString t = Junta(Relatorio());
  qsizetype onde = 0;
  for (const char* e : {"Cartão Débito: R$ 50,00", "Líquido : R$ 50,00", "Informado R$ 50,00", "Diferença R$ 0,00",
                        "Dinheiro: R$ 100,00", "Troco : R$ 20,00", "Líquido : R$ 80,00", "Informado R$ 75,00",
                        "Diferença R$ 5,00", "TOTAL DAS FORMAS DE PAGAMENTO", "TOTAL DISPONIVEL EM DINHEIRO R$ 150,00",
                        "Informado R$ 75,00", "Diferença R$ 75,00", "Assinatura do Operador"}) {
    const qsizetype achado = t.indexOf(QString::fromUtf8(e), onde);
    EXPECT_GE(achado, 0) << e << " after position " << onde << "\n" << t.toStdString();
    if (achado >= 0) onde = achado + 1;
  }
}

// A document of another model: cancelled in three statuses; one voided in contingency counts neither as a
// cancelled sale nor with its cancelled items.
TEST_F(Fechamento, CancellationsOfAnotherModelByItsOwnStatus)
{
  Executa("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (2, '55', '1', 1);"
          "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "dfe_status, dataemisao, horasaida) values "
          "(15, 2, 5, '007', 1, 11, 11, 'Cancelada', current_date, '00:45:00'),"
          "(16, 2, 6, '007', 1, 13, 13, 'Contingência Inut.', current_date, '00:50:00'),"
          "(17, 2, 7, '007', 1, 20, 20, null, current_date, '00:55:00');"
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, statusatualizado) "
          "values (16, 901, 1, 4, 4, true), (17, 901, 1, 6, 6, true)");
  const QString t = Junta(Relatorio());
  for (const char* e : {"Venda R$ 11,00", "Produto R$ 13,00", "Venda - Cancelada R$ 35,00"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
}

// An NFC-e counts as a cancelled sale in each of its four statuses, under a label of its status.
TEST_F(Fechamento, CancellationsOfAnNfceInEachOfItsStatuses)
{
  for (const char* status : {"Cancelada", "Inutilizada", "Contingência Inut.", "Cancelado"}) {
    SCOPED_TRACE(status);
    Executa("update nfce set status = :s where codvenda = 12", {{"s", status}});
    const QString t = Junta(Relatorio());
    EXPECT_TRUE(t.contains(QStringLiteral("Venda - %1 R$ 35,00").arg(QString::fromUtf8(status)))) << t.toStdString();
  }
}

// A document of model 0 goes by its NFC-e status, as model 65 does, under the plain label: voided, it is a
// cancelled sale; marked cancelled only in its own status, it is not, and its cancelled item counts. Each
// NFC-e status of the model is a line of its own.
TEST_F(Fechamento, CancellationsOfModelZeroByTheirNfceStatus)
{
  Executa("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (3, '0', '2', 1);"
          "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "dfe_status, dataemisao, horasaida) values "
          "(18, 3, 5, '007', 1, 9, 9, null, current_date, '00:35:00'),"
          "(19, 3, 6, '007', 1, 4, 4, 'Cancelada', current_date, '00:36:00'),"
          "(20, 3, 7, '007', 1, 7, 7, null, current_date, '00:37:00');"
          "insert into nfce (codvenda, status) values (18, 'Inutilizada'), (20, 'Cancelado');"
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, statusatualizado) "
          "values (18, 901, 1, 3, 3, true), (19, 901, 1, 2.5, 2.5, true)");
  const QString t = Junta(Relatorio());
  for (const char* e : {"Venda R$ 9,00", "Venda R$ 7,00", "Produto R$ 9,50", "Venda - Cancelada R$ 35,00"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Venda - Inutilizada"))) << t.toStdString();
}

// Sale 14 (44 in the series: 40,02 in cash, 1,00 of freight, a live item and a cancelled one) in each
// status, its payment line's status mirrored from its NFC-e row as the issuing leaves it: every report of
// the shift, its balance and the till's movement count it exactly when the status is final.
TEST_F(Fechamento, EveryReportCountsASaleInEachFinalStatus)
{
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "descontoacrescimoproduto, valorfrete, cnfe, dataemisao, horasaida, codmovimentoacumulado) values "
          "(14, 1, 44, '007', 1, 43.02, 40.02, 0, 1, 0, current_date, '01:00:00', 100);"
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, statusatualizado) "
          "values (14, 902, 2, 20.01, 40.02, null), (14, 901, 1, 3, 3, true);"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, cancelado, "
          "codmovimentoacumulado, ecf) values (14, 1, 'Dinheiro', 40.02, 0, false, 100, '007');"
          "insert into nfce (codvenda, status) values (14, '');"
          "update configuracao2 set produtosmovimentadosnofechamento = true, "
          "gerarrelatorioprodutoscanceladosfechamento = true;");
  // Each printout with the texts it shows only when the sale counts, and those it shows only when not.
  struct Leiaute {
    const char* nome;
    bool receber, cegas, aberto;
    int indice; // which printout of the report
    std::vector<const char*> comVenda, semVenda;
  };
  const Leiaute leiautes[] = {
      {"Modelo 01", false, false, false, 0,
       {"Dinheiro: R$ 140,02", "Líquido : R$ 120,02", "Bruto R$ 190,02", "Líquido R$ 170,02",
        "TOTAL DISPONIVEL EM DINHEIRO R$ 190,02", "Frete : R$ 6,00"},
       {"Dinheiro: R$ 100,00", "Líquido : R$ 80,00", "Bruto R$ 150,00", "Líquido R$ 130,00",
        "TOTAL DISPONIVEL EM DINHEIRO R$ 150,00", "Frete : R$ 5,00"}},
      {"Modelo 01", false, false, true, 0, {"Dinheiro: R$ 140,02", "TOTAL DISPONIVEL EM DINHEIRO R$ 190,02"},
       {"Dinheiro: R$ 100,00", "TOTAL DISPONIVEL EM DINHEIRO R$ 150,00"}},
      {"Modelo 01", true, false, false, 0, {"VALOR TOTAL VENDA R$ 170,02"}, {"VALOR TOTAL VENDA R$ 130,00"}},
      {"Modelo 01", false, true, false, 0, {"Líquido : R$ 120,02"}, {"Líquido : R$ 80,00"}},
      {"Modelo 02 - Lista", false, false, false, 0, {"Dinheiro: R$ 120,02", "TOTAL DAS FORMAS DE PAGAMENTO R$ 170,02"},
       {"Dinheiro: R$ 80,00", "TOTAL DAS FORMAS DE PAGAMENTO R$ 130,00"}},
      // Models 03 and 04 balance the drawer as the others do: the sale's cash is money in.
      {"Modelo 03 - Contas", false, false, false, 0,
       {"Dinheiro R$ 120,02", "Total Entrada: R$ 270,02", "TOTAL DISPONIVEL EM DINHEIRO R$ 190,02"},
       {"Dinheiro R$ 80,00", "Total Entrada: R$ 230,00", "TOTAL DISPONIVEL EM DINHEIRO R$ 150,00"}},
      {"Modelo 04 - Por forma", false, false, true, 0,
       {"Dinheiro R$ 120,02", "TOTAL DISPONIVEL EM DINHEIRO R$ 190,02"},
       {"Dinheiro R$ 80,00", "TOTAL DISPONIVEL EM DINHEIRO R$ 150,00"}},
      {"Modelo 01", false, false, false, 1, {"Feijão 4 R$ 80,02"}, {"Feijão 2 R$ 40,00"}},
      {"Modelo 01", false, false, false, 2, {"Nº Nf: 44"}, {}},
  };
  const std::pair<const char*, bool> status[] = {
      {"Transmitida", true}, {"Contingência", true}, {"Fechado", true}, {"", false}, {"Cancelada", false}};
  for (const auto& [st, conta] : status) {
    // In the open shift: a document final once its shift has ended counts in the till's next shift.
    Executa("update movimentoacumulado set datafinal = null");
    Executa("update nfce set status = :s where codvenda = 14", {{"s", st}});
    ASSERT_EQ(Texto("select status from pgtomovimentoecf where codvenda = 14"), QString::fromUtf8(st));
    for (const Leiaute& l : leiautes) {
      Modelo(l.nome);
      Executa("update configuracao set pdvcontasareceber = :r", {{"r", l.receber}});
      Executa("update configuracao2 set pdvfechamentoascegas = :c", {{"c", l.cegas}});
      Executa("update movimentoacumulado set datafinal = case when :a then null else current_date + time '02:00' end",
              {{"a", l.aberto}});
      ReabreConfiguracao();
      const QString t = Junta(Relatorio(l.indice));
      const std::string onde = std::string(st) + " / " + l.nome + " / " + std::to_string(l.indice);
      if (l.indice == 0)
        EXPECT_TRUE(t.contains(l.aberto ? QStringLiteral("CONFERÊNCIA DE OPERADOR") : QStringLiteral("FECHAMENTO DE OPERADOR")))
            << onde;
      for (const char* e : conta ? l.comVenda : l.semVenda)
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << onde << ": " << e << "\n" << t.toStdString();
      for (const char* e : conta ? l.semVenda : l.comVenda) EXPECT_FALSE(t.contains(QString::fromUtf8(e))) << onde << ": " << e;
    }
    // The till's movement lists the sale under its own status, whatever it is.
    QStringList linhas;
    for (const auto& r : r::ResumoMovimentacao(bv::Date() - 7, bv::Date(), 1))
      linhas << r.Status + QStringLiteral("|") + r.Descricao + QStringLiteral("|") + bv::FormatMoney(r.Soma);
    const QString esperada = QString::fromUtf8(st) +
                             (QString::fromUtf8(st) == u"Transmitida" ? QStringLiteral("|Dinheiro|120,02")
                                                                     : QStringLiteral("|Dinheiro|40,02"));
    EXPECT_TRUE(linhas.contains(esperada)) << st << ": " << linhas.join(" ; ").toStdString();
  }
}

TEST_F(Fechamento, ARunningShiftReadsAsABalanceWithTheCurrentTime)
{
  Executa("update movimentoacumulado set datafinal = null");
  // Today, read on both sides of the report so that a midnight between them cannot fail it.
  const QString antes = bv::DateToStr(bv::Date());
  const QString t = Junta(Relatorio());
  const QString depois = bv::DateToStr(bv::Date());
  EXPECT_TRUE(t.contains(QStringLiteral("CONFERÊNCIA DE OPERADOR"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Conferência : ") + antes) ||
              t.contains(QStringLiteral("Conferência : ") + depois))
      << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("FECHAMENTO DE OPERADOR")));
  // The item lists that follow keep their own title.
  Executa("update configuracao2 set produtosmovimentadosnofechamento = true, "
          "gerarrelatorioprodutoscanceladosfechamento = true");
  ReabreConfiguracao();
  for (const int lista : {1, 2}) {
    const QString l = Junta(Relatorio(lista));
    EXPECT_TRUE(l.contains(QStringLiteral("FECHAMENTO DE OPERADOR")) && l.contains(QStringLiteral("Fechamento :")) &&
                !l.contains(QStringLiteral("CONFERÊNCIA")) && !l.contains(QStringLiteral("Conferência")))
        << lista << "\n" << l.toStdString();
  }
}

// Each model-01 layout, chosen by the settings, prints on the 77 mm roll, as long as its content, 2.1 mm from
// the left edge.
TEST_F(Fechamento, Model01LayoutsPrintOnTheRoll)
{
  const struct {
    bool receber, livro, cegas;
    const char* nome;
  } casos[] = {
      {false, false, false, "frxFechamentoOperador"},
      {false, true, false, "frxFechamentoOperadorLC"},
      {true, false, false, "frxFechamentoOperadorReceber"},
      {true, true, false, "frxFechamentoOperadorLCReceber"},
      {false, false, true, "frxFechamentoOperadorPDVConferencia"},
  };
  Modelo("Modelo 01");
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    Executa("update configuracao set pdvcontasareceber = :r, pdvusarsaldolivrocaixasangria = :l",
            {{"r", k.receber}, {"l", k.livro}});
    Executa("update configuracao2 set pdvfechamentoascegas = :c", {{"c", k.cegas}});
    ReabreConfiguracao();
    const r::TRelatoriosFechamento f = r::MontaFechamentoOperador(100);
    ASSERT_FALSE(f.Relatorios.empty());
    const bv::report::Relatorio& rel = f.Relatorios.front();
    EXPECT_EQ(rel.Nome, QString::fromUtf8(k.nome));
    EXPECT_DOUBLE_EQ(rel.Formato.Largura, 77);
    EXPECT_DOUBLE_EQ(rel.Formato.Altura, 0) << "endless";
    EXPECT_DOUBLE_EQ(rel.Formato.MargemEsquerda, 2.1);
    // The last line is the maker's credit.
    QString ultimo;
    bv::report::Relatorio copia = rel;
    for (const bv::report::Banda* b : copia.TodasAsBandas())
      for (const bv::report::Objeto& o : b->Objetos)
        if (!o.Texto.isEmpty()) ultimo = o.Texto;
    EXPECT_EQ(ultimo, bv::relatorios::TextoCredito());
  }
}

// Where each of the texts stands in the text, in that order (-1 from the first that does not follow).
std::vector<qsizetype> EmOrdem(const QString& t, const QStringList& partes)
{
  std::vector<qsizetype> r;
  qsizetype de = 0;
  for (const QString& p : partes) {
    const qsizetype i = de < 0 ? -1 : t.indexOf(p, de);
    r.push_back(i);
    de = i < 0 ? -1 : i + p.size();
  }
  return r;
}

// Model 01 plain, its blocks in reading order: the movements, each form with its change and net, the totals,
// the cash, the signature, the cancellations and the sale's other values.
TEST_F(Fechamento, Model01PrintsItsBlocksInOrder)
{
  const QString t = Junta(Relatorio());
  const auto onde = EmOrdem(
      t, {"FECHAMENTO DE OPERADOR", "Fechamento :", "Suprimento: R$ 100,00", "TOTAIS POR FORMA DE PAGAMENTO",
          "Cartão Débito: R$ 50,00", "Troco : R$ 0,00", "Líquido : R$ 50,00", "Dinheiro: R$ 100,00",
          "Troco : R$ 20,00", "Líquido : R$ 80,00", "TOTAL DAS FORMAS DE PAGAMENTO", "Bruto R$ 150,00",
          "Troco R$ 20,00", "Líquido R$ 130,00", "TOTAL DISPONIVEL EM DINHEIRO R$ 150,00", "Assinatura do Operador",
          "Data : ___/___/______", "CANCELAMENTOS", "Venda - Cancelada R$ 35,00", "Produto R$ 7,00",
          "OUTROS VALORES - VENDA", "Frete : R$ 5,00", "Desconto : -R$ 3,00", "Acréscimo : R$ 2,00"});
  EXPECT_EQ(std::count(onde.begin(), onde.end(), qsizetype(-1)), 0) << t.toStdString();
  // The movement lines come before the forms.
  EXPECT_LT(t.indexOf(QStringLiteral("Sangria: R$ 30,00")), t.indexOf(QStringLiteral("TOTAIS POR FORMA DE PAGAMENTO")));
}

TEST_F(Fechamento, EachModelPrintsItsBlocks)
{
  Executa("insert into fornecedor (codfornecedor, razaossocialnome) values (9, 'Distribuidora Sul');"
          "insert into contasapagar (codfornecedor, documento, valorpago, situacao, codmovimentoacumulado, "
          "codformapagamentonopagamento) values (9, 'NF 881', 40, '1', 100, 1);"
          "insert into contasareceber (codcliente, documento, valor, valorrecebido, situacao, codmovimentoacumulado, "
          "codformapagamentonorecebimento) values (70, '77/1', 60, 60, '1', 100, 1);"
          "insert into livrocaixa (descricao, valor, tipo, codmovimentoacumulado, codformapagamento, datahoralancamento) "
          "values ('Venda de sucata', 15, 'E', 100, 3, current_date + time '00:10');"
          "insert into conferenciafechamento (codformapgamento, codmovimentoacumulado, valor) values (1, 100, 145), "
          "(4, 100, 20);");
  struct Caso {
    const char* modelo;
    std::vector<const char*> com, sem;
  } casos[] = {
      // A form counted at the count-up that took nothing has its line too.
      {"Modelo 02 - Lista", {"Abertura de Caixa", "Total: R$ 100,00", "Dinheiro: R$ 80,00", "Cheque: R$ 0,00",
                             "Informado R$ 145,00", "Diferença R$ 65,00", "CANCELAMENTOS", "OUTROS VALORES - VENDA"},
       {"PAGAMENTOS"}},
      {"Modelo 03 - Contas", {"PAGAMENTOS", "NF 881 Distribuidora Sul", "RECEBIMENTO", "77/1 Maria do Crediário",
                              "LIVRO CAIXA", "Venda de sucata", "Total Entradas: R$ 15,00", "DINHEIRO R$ 160,00 R$ 70,00",
                              "Dinheiro R$ 80,00 R$ 0,00", "Cartão Débito R$ 65,00 R$ 0,00",
                              "TOTAL DISPONIVEL EM DINHEIRO R$ 170,00"}, {"CANCELAMENTOS", "OUTROS VALORES"}},
      {"Modelo 04 - Por forma", {"LIVRO CAIXA", "Cartão Débito", "Venda de sucata", "Total Entradas: R$ 15,00"},
       {"CANCELAMENTOS", "OUTROS VALORES"}},
  };
  for (const Caso& c : casos) {
    Modelo(c.modelo);
    const QString t = Junta(Relatorio());
    for (const char* e : c.com) EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << c.modelo << ": " << e << "\n" << t.toStdString();
    for (const char* e : c.sem) EXPECT_FALSE(t.contains(QString::fromUtf8(e))) << c.modelo << ": " << e;
    // The open movements by kind, then time, each kind with its total; the shift's closing withdrawal left out.
    const QStringList movimentos{"Sangria", "23:10 Pagamento motoboy R$ 30,00", "Total: R$ 30,00", "Suprimento",
                                 "22:01 Abertura de Caixa R$ 100,00", "Total: R$ 100,00"};
    const auto onde = EmOrdem(t, movimentos);
    EXPECT_EQ(std::count(onde.begin(), onde.end(), qsizetype(-1)), 0) << c.modelo << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("R$ 500,00"))) << c.modelo;
    // Each kind stands centred over its movements.
    r::TRelatoriosFechamento f = r::MontaFechamentoOperador(100);
    ASSERT_FALSE(f.Relatorios.empty());
    QStringList centrados;
    for (bv::report::Banda* b : f.Relatorios[0].TodasAsBandas())
      for (const bv::report::Objeto& o : b->Objetos)
        if ((o.Texto == u"Sangria" || o.Texto == u"Suprimento") && (o.Alinhamento & Qt::AlignHCenter))
          centrados << o.Texto;
    EXPECT_EQ(centrados, (QStringList{"Sangria", "Suprimento"})) << c.modelo;
  }
  // Model 02's totals: the forms' net takings and the drawer's cash.
  Modelo("Modelo 02 - Lista");
  const QString t = Junta(Relatorio());
  const auto onde = EmOrdem(t, {"TOTAIS POR FORMA DE PAGAMENTO", "Cartão Débito: R$ 50,00", "Dinheiro: R$ 80,00",
                                "TOTAL DAS FORMAS DE PAGAMENTO R$ 130,00", "TOTAL DISPONIVEL EM DINHEIRO R$ 210,00",
                                "Informado R$ 145,00", "Diferença R$ 65,00", "Assinatura do Operador",
                                "Data : ___/___/______", "CANCELAMENTOS", "OUTROS VALORES - VENDA"});
  EXPECT_EQ(std::count(onde.begin(), onde.end(), qsizetype(-1)), 0) << t.toStdString();
}

// Within a kind the movements list by the time they were made, not by the order they were stored in.
TEST_F(Fechamento, AKindsMovementsListByTheirTime)
{
  Executa("insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, motivo, valoroperacao, "
          "codmovimentoacumulado, fechamento) values "
          "(1, 5, current_date - 1 + time '22:40', 'Sangria', 'Troco para o caixa 2', 10, 100, false)");
  Modelo("Modelo 02 - Lista");
  const QString t = Junta(Relatorio());
  const auto onde = EmOrdem(t, {"Sangria", "22:40 Troco para o caixa 2 R$ 10,00", "23:10 Pagamento motoboy R$ 30,00",
                                "Total: R$ 40,00", "Suprimento"});
  EXPECT_EQ(std::count(onde.begin(), onde.end(), qsizetype(-1)), 0) << t.toStdString();
}

// Model 03 whole, block after block: each list with its footer, the cash book's totals, the per-form columns
// under their headings and the totals of the forms.
TEST_F(Fechamento, Model03PrintsItsBlocksInOrder)
{
  Executa("delete from contasapagar;"
          "insert into fornecedor (codfornecedor, razaossocialnome) values (9, 'Distribuidora Sul') "
          "on conflict (codfornecedor) do nothing;"
          "insert into contasapagar (codfornecedor, documento, valorpago, situacao, codmovimentoacumulado, "
          "codformapagamentonopagamento) values (9, 'NF 881', 40, '1', 100, 1);"
          // settled for less than its value: what it received is what counts
          "insert into contasareceber (codcliente, documento, valor, valorrecebido, situacao, codmovimentoacumulado, "
          "codformapagamentonorecebimento) values (70, '77/1', 75, 60, '1', 100, 1);"
          "insert into livrocaixa (descricao, valor, tipo, codmovimentoacumulado, codformapagamento, datahoralancamento) "
          "values ('Venda de sucata', 15, 'E', 100, 3, current_date + time '00:10'), "
          "('Lanche', 5, 'S', 100, null, current_date + time '00:20');");
  Modelo("Modelo 03 - Contas");
  const QString t = Junta(Relatorio());
  const auto onde = EmOrdem(
      t, {"PAGAMENTOS", "NF 881 Distribuidora Sul R$ 40,00", "Total: R$ 40,00", "RECEBIMENTO",
          "77/1 Maria do Crediário R$ 60,00", "Total: R$ 60,00", "LIVRO CAIXA",
          // Each entry's description, amount, kind and form (here wrapped in its column).
          "Venda de sucata R$ 15,00 Cartão", "E Débito",
          "Lanche R$ 5,00 S", "Total Saídas: R$ 5,00", "Total Entradas: R$ 15,00", "TOTAIS POR FORMA DE PAGAMENTO",
          "Entrada Saída", "Cartão Débito R$ 65,00 R$ 0,00", "DINHEIRO R$ 160,00 R$ 75,00",
          "Dinheiro R$ 80,00 R$ 0,00", "TOTAL DAS FORMAS DE PAGAMENTO", "Total Entrada: R$ 305,00",
          "Total Saída: R$ 75,00", "TOTAL DISPONIVEL EM DINHEIRO R$ 165,00", "Assinatura do Operador",
          "Data : ___/___/______"});
  EXPECT_EQ(std::count(onde.begin(), onde.end(), qsizetype(-1)), 0) << t.toStdString();
}

// The shift's own cash-book entries: one without a form counts as cash, one posted by a receivable is left
// to the receivable's own row, and one posted by a sale's payment to the sale's takings.
TEST_F(Fechamento, Model03CountsACashBookEntryWithoutAFormAsCash)
{
  Executa("delete from contasapagar;"
          "insert into livrocaixa (descricao, valor, tipo, codmovimentoacumulado, codformapagamento, codcontasareceber, "
          "codpgtomovimentoecf, datahoralancamento) values "
          "('Sobra de troco', 12, 'E', 100, null, null, null, current_date + time '00:10'),"
          "('Lanche', 5, 'S', 100, null, null, null, current_date + time '00:20'),"
          "('Parcela 9/1', 500, 'E', 100, 1, 999, null, current_date + time '00:30'),"
          "('Venda 41', 80, 'E', 100, 1, null, 501, current_date + time '00:40')");
  Modelo("Modelo 03 - Contas");
  const QString t = Junta(Relatorio());
  for (const char* e : {"Sobra de troco R$ 12,00 E", "Lanche R$ 5,00 S", "Total Saídas: R$ 5,00",
                        "Total Entradas: R$ 12,00", "DINHEIRO R$ 112,00 R$ 35,00",
                        "TOTAL DISPONIVEL EM DINHEIRO R$ 157,00"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Parcela 9/1"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Venda 41"))) << t.toStdString();
}

// Model 04's cash book by form, by the form's name and then time, each form with its own totals.
TEST_F(Fechamento, Model04TotalsTheCashBookPerForm)
{
  Executa("insert into livrocaixa (descricao, valor, tipo, codmovimentoacumulado, codformapagamento, datahoralancamento) "
          "values ('Venda de sucata', 15, 'E', 100, 3, current_date + time '00:10'),"
          "('Lanche', 5, 'S', 100, null, current_date + time '00:20'),"
          "('Troco devolvido', 4, 'E', 100, 3, current_date + time '00:30')");
  Modelo("Modelo 04 - Por forma");
  const QString t = Junta(Relatorio());
  const QString cartao = Texto("select descricao from formapagamento where codformapagamento = 3");
  const auto onde = EmOrdem(t, {"LIVRO CAIXA", "Lanche R$ 5,00 S", "Total Saídas: R$ 5,00", "Total Entradas: R$ 0,00",
                                cartao, "Venda de sucata R$ 15,00 E", "Troco devolvido R$ 4,00 E",
                                "Total Saídas: R$ 0,00", "Total Entradas: R$ 19,00", "TOTAIS POR FORMA DE PAGAMENTO"});
  EXPECT_EQ(std::count(onde.begin(), onde.end(), qsizetype(-1)), 0) << t.toStdString();

  // Two forms of the same name are two groups, each with its own totals.
  Executa("insert into formapagamento (codformapagamento, descricao) select 33, descricao from formapagamento "
          "where codformapagamento = 3;"
          "insert into livrocaixa (descricao, valor, tipo, codmovimentoacumulado, codformapagamento, datahoralancamento) "
          "values ('Taxa da maquininha', 2, 'S', 100, 33, current_date + time '00:40')");
  const QString dois = Junta(Relatorio());
  const auto grupos = EmOrdem(dois, {cartao, "Venda de sucata R$ 15,00 E", "Troco devolvido R$ 4,00 E",
                                     "Total Saídas: R$ 0,00", "Total Entradas: R$ 19,00", cartao,
                                     "Taxa da maquininha R$ 2,00 S", "Total Saídas: R$ 2,00",
                                     "Total Entradas: R$ 0,00", "TOTAIS POR FORMA DE PAGAMENTO"});
  EXPECT_EQ(std::count(grupos.begin(), grupos.end(), qsizetype(-1)), 0) << dois.toStdString();
}

// Models 03 and 04 list the cash book by the time of each entry (within its form for 04), not by the order the
// entries were stored in; a payable without its supplier and a receivable without its customer are not listed.
TEST_F(Fechamento, Models03And04ListTheCashBookByTimeAndOnlyAccountsWithTheirParty)
{
  Executa("delete from contasapagar; delete from contasareceber;"
          "insert into contasapagar (codfornecedor, documento, valorpago, situacao, codmovimentoacumulado, "
          "codformapagamentonopagamento) values (null, 'NF 990', 12.34, '1', 100, 1);"
          "insert into contasareceber (codcliente, documento, valor, valorrecebido, situacao, codmovimentoacumulado, "
          "codformapagamentonorecebimento) values (null, '99/1', 43.21, 43.21, '1', 100, 1);"
          "insert into livrocaixa (descricao, valor, tipo, codmovimentoacumulado, codformapagamento, datahoralancamento) "
          "values ('Depois', 7, 'E', 100, 3, current_date + time '00:30'), "
          "('Antes', 4, 'E', 100, 3, current_date + time '00:10')");
  for (const char* m : {"Modelo 03 - Contas", "Modelo 04 - Por forma"}) {
    Modelo(m);
    const QString t = Junta(Relatorio());
    const auto onde = EmOrdem(t, {"PAGAMENTOS", "Total: R$ 0,00", "RECEBIMENTO", "Total: R$ 0,00", "LIVRO CAIXA",
                                  "Antes R$ 4,00", "Depois R$ 7,00", "TOTAIS POR FORMA DE PAGAMENTO"});
    EXPECT_EQ(std::count(onde.begin(), onde.end(), qsizetype(-1)), 0) << m << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("NF 990"))) << m;
    EXPECT_FALSE(t.contains(QStringLiteral("99/1"))) << m;
  }
}

// A receivable settled with several payments counts each payment under its own form, net of its change;
// a mobile top-up and a donated change count as cash taken in, as the drawer's balance counts them.
TEST_F(Fechamento, Models03And04CountEachPaymentOfASettlementUnderItsForm)
{
  Executa("delete from pgtocontasareceber; delete from contasapagar;"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, valor, valorrecebido, situacao, "
          "codmovimentoacumulado, codformapagamentonorecebimento) values (780, 70, '78/1', 90, 90, '1', 100, 1);"
          "insert into pgtocontasareceber (codcontasareceber, codformapagamento, valorpagamento, troco) values "
          "(780, 3, 50, 0), (780, 1, 50, 10);"
          "insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, motivo, valoroperacao, "
          "codmovimentoacumulado, fechamento) values (1, 5, current_date + time '00:40', 'Recarga', '', 25, 100, false),"
          "(1, 5, current_date + time '00:50', 'Troco Solidário', 'Troco Solidário', 2, 100, false);");
  const QString cartao = Texto("select upper(descricao) from formapagamento where codformapagamento = 3");
  for (const char* m : {"Modelo 03 - Contas", "Modelo 04 - Por forma"}) {
    Modelo(m);
    const QString t = Junta(Relatorio());
    for (const QString& e : {QStringLiteral("78/1 Maria do Crediário R$ 90,00"), cartao + QStringLiteral(" R$ 50,00 R$ 0,00"),
                             // the top-up and the donated change are cash the drawer holds, as its balance counts
                             QStringLiteral("DINHEIRO R$ 167,00 R$ 30,00"),
                             QStringLiteral("TOTAL DISPONIVEL EM DINHEIRO R$ 217,00")})
      EXPECT_TRUE(t.contains(e)) << m << ": " << e.toStdString() << "\n" << t.toStdString();
  }
}

// The per-form totals group by the form's name and its treatment: two forms of one name and another
// treatment are two lines, each with its own amount.
TEST_F(Fechamento, Models03And04TotalAFormsNameOncePerTreatment)
{
  Executa("delete from contasapagar;"
          "insert into formapagamento (codformapagamento, descricao, tipotratamento) values "
          "(41, 'Vale', 'À Vista'), (42, 'VALE', 'Cartão');"
          "insert into fornecedor (codfornecedor, razaossocialnome) values (9, 'Distribuidora Sul') "
          "on conflict (codfornecedor) do nothing;"
          "insert into contasapagar (codfornecedor, documento, valorpago, situacao, codmovimentoacumulado, "
          "codformapagamentonopagamento) values (9, 'NF 1', 7, '1', 100, 41), (9, 'NF 2', 3, '1', 100, 42);");
  for (const char* m : {"Modelo 03 - Contas", "Modelo 04 - Por forma"}) {
    Modelo(m);
    const QString t = Junta(Relatorio());
    for (const char* e : {"VALE R$ 0,00 R$ 7,00", "VALE R$ 0,00 R$ 3,00"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << m << ": " << e << "\n" << t.toStdString();
  }
}

// Models 03 and 04 take only what the shift settled: a payable or receivable not settled or of another
// shift, a payment of a receivable not settled, and a cash-book entry of another shift or posted by a
// payable or a cash movement change no amount of them.
TEST_F(Fechamento, Models03And04LeaveOutWhatTheShiftDidNotSettle)
{
  const QString limpa = QStringLiteral("delete from livrocaixa; delete from pgtocontasareceber; delete from contasareceber; "
                                       "delete from contasapagar;");
  Executa(limpa + QStringLiteral("insert into fornecedor (codfornecedor, razaossocialnome) values (9, 'Distribuidora "
                                 "Sul') on conflict (codfornecedor) do nothing"));
  const char* const pagar = "insert into contasapagar (codfornecedor, documento, valorpago, situacao, "
                            "codmovimentoacumulado, codformapagamentonopagamento) values ";
  const char* const receber = "insert into contasareceber (codcontasarecebeer, codcliente, documento, valor, "
                              "valorrecebido, situacao, codmovimentoacumulado, codformapagamentonorecebimento) values ";
  const char* const livro = "insert into livrocaixa (descricao, valor, tipo, codmovimentoacumulado, codcontasapagar, "
                            "codoperadordecaixa, datahoralancamento) values ";
  const struct {
    const char* caso;
    QString sql;
  } casos[] = {
      {"a payable not paid", pagar + QStringLiteral("(9, 'NF 1', 11.11, '0', 100, 1)")},
      {"a payable of another shift", pagar + QStringLiteral("(9, 'NF 2', 22.22, '1', 99, 1)")},
      {"a receivable not settled", receber + QStringLiteral("(791, 70, '5/1', 33.33, 33.33, '0', 100, 1)")},
      {"a receivable of another shift", receber + QStringLiteral("(792, 70, '6/1', 44.44, 44.44, '1', 99, 1)")},
      {"the payment of a receivable not settled",
       receber + QStringLiteral("(793, 70, '7/1', 90, 0, '0', 100, 1); insert into pgtocontasareceber "
                                "(codcontasareceber, codformapagamento, valorpagamento, troco) values (793, 1, 45.45, 0)")},
      {"a cash-book entry of another shift", livro + QStringLiteral("('Outro turno', 55.55, 'E', 99, null, null, current_date)")},
      {"a cash-book entry of a payable", livro + QStringLiteral("('Pago NF', 66.66, 'S', 100, 5, null, current_date)")},
      {"a cash-book entry of a cash movement",
       livro + QStringLiteral("('Sangria', 77.77, 'S', 100, null, 6, current_date)")},
  };
  // The lines with an amount: none depends on when the report is made.
  const auto valores = [this] {
    QStringList r;
    for (const char* m : {"Modelo 03 - Contas", "Modelo 04 - Por forma"}) {
      Modelo(m);
      r << Junta(Relatorio()).split(u'\n').filter(QStringLiteral("R$"));
    }
    return r;
  };
  const QStringList antes = valores();
  ASSERT_TRUE(antes.contains(QStringLiteral("TOTAL DISPONIVEL EM DINHEIRO R$ 150,00"))) << antes.join(u'\n').toStdString();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Executa(c.sql);
    EXPECT_EQ(valores(), antes);
    Executa(limpa);
  }
}

TEST_F(Fechamento, AnUnknownModelIsRefusedNamingItAndTheListsStillFollow)
{
  Modelo("Modelo 9 - Antigo");
  Executa("update configuracao2 set produtosmovimentadosnofechamento = true");
  ReabreConfiguracao();
  QFile::remove(TFuncoesUteis::ArquivoLog());
  r::ImprimeFechamentoOperador(100, true);
  ASSERT_EQ(presenter->vistos.size(), 1u);
  // The whole text, with the till, and the same in the error log.
  const QString aviso = QStringLiteral("Modelo de fechamento \"Modelo 9 - Antigo\" do caixa 007 não reconhecido: o "
                                       "relatório de fechamento não foi impresso. Informe Modelo 01, 02, 03 ou 04 no "
                                       "cadastro do caixa.");
  EXPECT_EQ(presenter->vistos[0].Texto, aviso);
  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(aviso));
  EXPECT_EQ(nomes, QStringList{"frxProdutosMovimentadosFechamentoOperador"});
  EXPECT_TRUE(textos.value(0).contains(QStringLiteral("Café")) || textos.value(0).contains(QStringLiteral("Arroz"))) << textos.value(0).toStdString();
}

TEST_F(Fechamento, ItemListsFollowTheReport)
{
  Executa("update configuracao2 set produtosmovimentadosnofechamento = true, "
          "gerarrelatorioprodutoscanceladosfechamento = true;"
          "update produtovenda set motivocancelamento = 'Desistência', datahorainsercao = current_date + time "
          "'00:05', datahoracancelamento = current_date + time '00:07:30' where statusatualizado;"
          "update venda set codoperador = 5 where codvenda = 10");
  ReabreConfiguracao();
  r::ImprimeFechamentoOperador(100, true);
  ASSERT_EQ(nomes, (QStringList{"frxFechamentoOperador", "frxProdutosMovimentadosFechamentoOperador",
                                "frxProdutosCancelados"}));
  const QString produtos = Junta(textos[1]);
  EXPECT_TRUE(produtos.contains(QStringLiteral("Arroz 1 R$ 40,00"))) << produtos.toStdString();
  EXPECT_TRUE(produtos.contains(QStringLiteral("Feijão 2 R$ 40,00"))) << produtos.toStdString();
  const QString cancelados = Junta(textos[2]);
  // Every line of the item, each with its own value.
  const auto onde = EmOrdem(cancelados, {"CANCELAMENTO DE PRODUTOS DO OPERADOR", "Nº Nf: 41", "Cód. Produto: 901",
                                         "Produto: Arroz", "Qtd.: 1", "Motivo Cancelamento: Desistência",
                                         "Lançamento: PDV", "Lançado Por: Ana Operadora",
                                         "D/H Lançamento: " + bv::DateToStr(bv::Date()) + " 00:05:00",
                                         "D/H Cancelamento: " + bv::DateToStr(bv::Date()) + " 00:07:30"});
  EXPECT_EQ(std::count(onde.begin(), onde.end(), qsizetype(-1)), 0) << cancelados.toStdString();
}

// The product list sums an item's total with its freight and other expenses and without its discount; a
// cancelled item says where it was launched (a table's order, a delivery, the till) and by whom, and the
// items of a cancelled or denied sale are not listed, in an ended shift as in a running one.
TEST_F(Fechamento, TheItemListsSumTheItemTotalsAndNameWhereACancelledItemCameFrom)
{
  Executa("update configuracao2 set produtosmovimentadosnofechamento = true, "
          "gerarrelatorioprodutoscanceladosfechamento = true;"
          "delete from produtovenda where codvenda in (10, 11, 12);"
          "delete from funcionario where codfuncionario = 64;"
          "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
          "(64, 'rita', 'x', 'Rita Souza', false, false);"
          "insert into vendedor (codvendedor, nome, codfuncionario) values (61, 'Rita Garçonete', 64);"
          "insert into pedido (codpedido) values (801);"
          "insert into produtopedido (sequencia, codpedido, codmesa, codproduto, codvendedor, datahorainsercao) values "
          "(9001, 801, 12, 901, 61, current_date + time '00:11');"
          "delete from funcionario where codfuncionario = 63;"
          "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
          "(63, 'caio', 'x', 'Caio Entregador', false, false);"
          "update venda set codoperador = 5 where codvenda = 11;"
          // The till's items of sale 10 were launched by an operator other than the shift's.
          "delete from funcionario where codfuncionario = 65;"
          "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
          "(65, 'bia', 'x', 'Bia Caixa', false, false);"
          "update venda set codoperador = 65 where codvenda = 10;"
          "insert into entrega (codentrega, codcliente, codfuncionario) values (802, 70, 63);"
          "insert into produtoentrega (sequencia, codentrega, codproduto, datahorainsercao) values (9002, 802, 901, "
          "current_date + time '00:12');"
          "insert into produto (codproduto, descricao, unidademedida, preco, inativo, tipo) values "
          "(905, 'Abacaxi', 'UN', 6, false, 'Normal'), (906, 'Banana', 'UN', 3, false, 'Normal') on conflict (codproduto) "
          "do update set descricao = excluded.descricao;"
          "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, valorfrete, desconto, outrasdespesas, "
          "statusatualizado, sequenciapedido, sequenciaentrega) values "
          "(10, 902, 2, 40, 3, 5, 1, null, null, null), (10, 905, 1, 6, 0, 0, 0, null, null, null), "
          "(10, 906, 1, 3, 0, 0, 0, null, null, null), (10, 906, 1, 3, 0, 0, 0, true, null, null), "
          "(10, 905, 1, 6, 0, 0, 0, true, null, null), (10, 901, 1, 7, 0, 0, 0, true, 9001, null), "
          "(11, 901, 1, 7, 0, 0, 0, true, null, 9002), (11, 901, 1, 7, 0, 0, 0, true, null, null), "
          "(12, 901, 1, 7, 0, 0, 0, true, null, null)");
  // A sale of the shift whose NFC-e was denied: neither its items nor its cancelled items are listed.
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "cnfe, dataemisao, horasaida, codmovimentoacumulado) values "
          "(14, 1, 44, '007', 1, 30, 30, 0, current_date, '00:40:00', 100);"
          "insert into nfce (codvenda, status) values (14, 'Denegada');"
          "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, statusatualizado) values "
          "(14, 902, 5, 30, null), (14, 901, 1, 7, true)");
  ReabreConfiguracao();
  for (const bool encerrado : {true, false}) {
    if (!encerrado) Executa("update movimentoacumulado set datafinal = null");
    nomes.clear();
    textos.clear();
    r::ImprimeFechamentoOperador(100, true);
    ASSERT_EQ(nomes.size(), 3);
    const QString produtos = Junta(textos[1]);
    EXPECT_TRUE(produtos.contains(QString::fromUtf8("Feijão 2 R$ 39,00"))) << encerrado << produtos.toStdString();
    // Under its headings, by description (not by code either way).
    const auto lista = EmOrdem(produtos, {QString::fromUtf8("DESCRIÇÃO QTD TOTAL"), QStringLiteral("Abacaxi 1 R$ 6,00"),
                                          QStringLiteral("Banana 1 R$ 3,00"), QString::fromUtf8("Feijão 2 R$ 39,00")});
    EXPECT_EQ(std::count(lista.begin(), lista.end(), qsizetype(-1)), 0) << produtos.toStdString();
    const QString cancelados = Junta(textos[2]);
    const auto porNome = EmOrdem(cancelados, {QStringLiteral("Produto: Abacaxi"), QStringLiteral("Produto: Arroz"),
                                              QStringLiteral("Produto: Banana")});
    EXPECT_EQ(std::count(porNome.begin(), porNome.end(), qsizetype(-1)), 0) << cancelados.toStdString();
    // The order item's seller by the name of its employee; the delivery's employee and the sale's operator
    // are different people.
    EXPECT_FALSE(cancelados.contains(QString::fromUtf8("Rita Garçonete"))) << cancelados.toStdString();
    for (const char* e : {"Lançamento: Mesa:12 Pedido: 801", "Lançado Por: Rita Souza", "Lançamento: Entrega: 802",
                          "Lançado Por: Caio Entregador", "Lançamento: PDV", "Lançado Por: Ana Operadora"})
      EXPECT_TRUE(cancelados.contains(QString::fromUtf8(e))) << encerrado << e << "\n" << cancelados.toStdString();
    // Launched when the order item and the delivery item were, not when the sale took them.
    const QString hoje = bv::DateToStr(bv::Date());
    for (const QString& e : {QStringLiteral("Lançamento: Mesa:12 Pedido: 801\nLançado Por: Rita Souza\nD/H Lançamento: ") +
                                 hoje + QStringLiteral(" 00:11:00"),
                             QStringLiteral("Lançamento: Entrega: 802\nLançado Por: Caio Entregador\nD/H Lançamento: ") +
                                 hoje + QStringLiteral(" 00:12:00")})
      EXPECT_TRUE(cancelados.contains(e)) << encerrado << e.toStdString() << "\n" << cancelados.toStdString();
    EXPECT_EQ(cancelados.count(QStringLiteral("Lançamento: PDV\nLançado Por: Bia Caixa")), 2)
        << "the sale's own operator" << cancelados.toStdString();
    EXPECT_EQ(cancelados.count(QString::fromUtf8("Nº Nf: 43")), 0) << "the cancelled sale's item";
    EXPECT_EQ(cancelados.count(QString::fromUtf8("Nº Nf: 44")), 0) << "the denied sale's item";
    EXPECT_EQ(cancelados.count(QString::fromUtf8("Cód. Produto:")), 5) << encerrado << cancelados.toStdString();
  }
}

TEST_F(Fechamento, TheShiftEndPrintsOnTheQueueAndMailsThePdf)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Caixa007"));
  Executa("update configuracao set pdvvisualizarimpressoes = false");
  ReabreConfiguracao();
  TDMOperador operador;
  QStringList anexos;
  operador.EnviarEmail = [&](int k, const QString& anexo) { anexos << QString::number(k) + QStringLiteral(" ") + anexo; };
  operador.Fechamento = true;
  r::ImprimeFechamentoOperador(100, true);
  const QList<QByteArray> jobs = cups.Trabalhos(1);
  ASSERT_EQ(jobs.size(), 1) << cups.Log().constData();
  const QString t = Junta(TextoPdf(jobs[0]));
  EXPECT_TRUE(t.contains(QStringLiteral("TOTAL DISPONIVEL EM DINHEIRO R$ 150,00"))) << t.toStdString();
  ASSERT_EQ(anexos.size(), 1);
  EXPECT_TRUE(anexos[0].startsWith(QStringLiteral("100 "))) << anexos[0].toStdString();
  QFile pdf(anexos[0].mid(4));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << anexos[0].toStdString();
  EXPECT_TRUE(Junta(TextoPdf(pdf.readAll())).contains(QStringLiteral("FECHAMENTO DE OPERADOR")));
  pdf.remove();
  // The balance never mails.
  anexos.clear();
  estacao->Caixa(true);
  r::VerificaSaldoOperador();
  EXPECT_FALSE(operador.Fechamento);
  EXPECT_TRUE(anexos.isEmpty());
  EXPECT_EQ(cups.Trabalhos(2).size(), 2);
  // The till's very first shift, key 1, has its balance too.
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial) values "
          "(1, 1, 5, current_date + time '08:00'); update caixa set codmovimentoacumulado = 1");
  estacao->Caixa(true);
  r::VerificaSaldoOperador();
  EXPECT_EQ(cups.Trabalhos(3).size(), 3);
  // With no shift on the till the balance prints nothing and says why.
  Executa("update caixa set codmovimentoacumulado = null");
  estacao->Caixa(true);
  presenter->vistos.clear();
  r::VerificaSaldoOperador();
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Texto, "Abra o operador!");
  EXPECT_EQ(cups.Trabalhos(3).size(), 3);
}

// Printing switched off at a shift end: nothing printed, every report still mailed; outside a shift end
// printed and never mailed.
TEST_F(Fechamento, WithoutPrintingTheShiftEndStillMailsEveryReport)
{
  Executa("update configuracao2 set produtosmovimentadosnofechamento = true");
  ReabreConfiguracao();
  TDMOperador operador;
  QStringList anexos;
  operador.EnviarEmail = [&](int k, const QString& anexo) {
    EXPECT_EQ(k, 100);
    anexos << anexo;
  };
  operador.Fechamento = true;
  r::ImprimeFechamentoOperador(100, false);
  EXPECT_TRUE(nomes.isEmpty()) << nomes.join(u',').toStdString();
  EXPECT_EQ(anexos.size(), 2);
  for (const QString& a : anexos) QFile::remove(a);
  operador.Fechamento = false;
  r::ImprimeFechamentoOperador(100, true);
  EXPECT_EQ(nomes, (QStringList{"frxFechamentoOperador", "frxProdutosMovimentadosFechamentoOperador"}));
  EXPECT_EQ(anexos.size(), 2);
}

// The voucher of a supply or withdrawal, printed a second time when the shop asks for two.
TEST_F(Fechamento, AMovementsVoucherIsPrintedTwiceWhenTheShopAsks)
{
  Executa("insert into operadordecaixa (codoperadordecaixa, codcaixa, codfuncionario, tipo, valoroperacao, motivo, "
          "fechamento) values (900, 1, 5, 'Suprimento', 12.5, 'troco', false)");
  for (const bool duas : {false, true}) {
    SCOPED_TRACE(duas);
    Executa("update configuracao set suprimentosangria2vias = :d", {{"d", duas}});
    ReabreConfiguracao();
    nomes.clear();
    bv::pdv::ImprimeSuprimento(900);
    EXPECT_EQ(nomes, QStringList(duas ? 2 : 1, QStringLiteral("frxSuprimentoSangria")));
  }
}

TEST_F(Fechamento, TheReprintListsTheShiftsOfTheDayTheyStarted)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, operadoraberto) values (2, '008', 1, 'Livre', true);"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial) values "
          "(101, 2, 5, current_date - 1 + time '08:00'), "
          // Neither a shift of no employee's nor one of a till that has no row is listed.
          "(102, 1, null, current_date - 1 + time '09:00'), (103, 99, 5, current_date - 1 + time '10:00');");
  r::TReimprimirOperadorRegras regras;
  regras.AbreLista(bv::DateToStr(bv::Date() - 1));
  ASSERT_EQ(regras.Linhas.size(), 2u);
  EXPECT_EQ(regras.Linhas[0].Codmovimentoacumulado, 101); // earliest first, every till, running ones too
  EXPECT_FALSE(regras.Linhas[0].Encerrado);
  EXPECT_EQ(regras.Linhas[1].Numerocaixa, "007");
  // Read by the window's own statement, kept open on the day asked for.
  ASSERT_TRUE(regras.QMovimentoAcumulado.Active());
  EXPECT_EQ(regras.QMovimentoAcumulado.FieldNames(),
            (QStringList{"codmovimentoacumulado", "numerocaixa", "datainicial", "datafinal", "encerrado", "nome"}));
  EXPECT_EQ(regras.QMovimentoAcumulado.RecordCount(), 2);
  regras.Confirmar(1);
  ASSERT_EQ(nomes, QStringList{"frxFechamentoOperador"});
  EXPECT_TRUE(textos[0].contains(QStringLiteral("FECHAMENTO DE OPERADOR")));

  // The day after midnight lists nothing; neither does a date that does not exist.
  for (const QString& d : {bv::DateToStr(bv::Date()), QStringLiteral("31/04/2026"), QStringLiteral("12/0")}) {
    regras.AbreLista(d);
    EXPECT_TRUE(regras.Linhas.empty()) << d.toStdString();
  }
  regras.Confirmar(0);
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Texto, "Selecione Um Movimento Para ser Impresso.");
}

} // namespace test_fechamento

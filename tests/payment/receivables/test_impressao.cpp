// What a settlement prints on the station's queue (the test's own CUPS): the receipt of the settled
// instalments and, for a partial settlement, the promissory note of the remaining instalment on its
// 80 x 150 mm page, both read back as text.
#include "ambiente_receber.h"
#include "frame/dbDMConexao.h"
#include "payment/receivables/uReceber.h"
#include "platform/rtl/BrFormat.h"
#include "support/fakes/bvFakeCups.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace test_impressao {

using bvtest::sql::Executa;
using namespace receberteste;

namespace {

QString Roda(const QString& programa, const QStringList& args)
{
  QProcess p;
  p.start(programa, args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    throw std::runtime_error((programa + " is needed (poppler-utils)").toStdString());
  return QString::fromUtf8(p.readAllStandardOutput());
}

class ImpressaoReceber : public AmbienteReceber {
protected:
  QTemporaryDir tmp;
  // The station's settings of printing (the preview off) as the program reads them.
  void AbreConexao(TDMConexao& c)
  {
    SetCoordinates(c.DBPostgres, bvtest::PgSchema());
    c.DBPostgres.Connect();
    c.QConfiguracao.Close();
    c.QConfiguracao.Open();
  }
  QString Arquivo(const QByteArray& pdf, const QString& nome)
  {
    const QString caminho = tmp.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    return caminho;
  }
  QString Texto(const QByteArray& pdf, const QString& nome) { return Roda("pdftotext", {"-layout", Arquivo(pdf, nome), "-"}); }
};

TEST_F(ImpressaoReceber, PartialSettlementPrintsTheNoteAndTheReceipt)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  Executa("update configuracao set pdvvisualizarimpressoes = false; "
          "update configuracao2 set pdvsaldorestantereciboquitacao = true;"
          "delete from emitente; insert into emitente (razaosocial, cnpjcpf, logradouro, numero, bairro, cep) values "
          "('Mercado Exemplo Ltda', '11222333000181', 'Rua das Flores', '10', 'Centro', '01001-000');"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
          "valor, valortotal, valorresto, situacao, codvenda, parcela) values "
          "(701, 70, '123/1', current_date, current_date + 10, 200, 200, 200, '0', 10, '1/1')");
  estacao->RelerConfiguracao();
  TDMConexao conexao;
  AbreConexao(conexao);
  const QString vencimento = bv::DateToStr(TDate(bv::Date().Val + 20));
  presenter->janelas.push_back([vencimento](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TParcelaRestoRegras&>(p);
    r.DataVencimento = vencimento;
    return r.Confirmar();
  });
  TQuitaContaReceberRegras r;
  r.Carrega(Cliente);
  r.Codformapagamento = Dinheiro;
  r.MarcaTodos(true);
  r.ValorRecebido = Currency(150);
  ASSERT_TRUE(r.Quitar());
  EXPECT_EQ(presenter->Textos(), QStringList{"Contas Quitadas com Sucesso!"});

  const QList<QByteArray> trabalhos = cups.Trabalhos(2);
  ASSERT_EQ(trabalhos.size(), 2) << cups.Log().constData();
  const QString nota = Texto(trabalhos[0], "nota.pdf");
  for (const QString& t : {QStringLiteral("NOTA PROMISSÓRIA"), QStringLiteral("Mercado Exemplo Ltda"),
                           QStringLiteral("Maria do Crediário"), QStringLiteral("Documento: R - R 123/1"),
                           QStringLiteral("Vencimento: ") + vencimento, QStringLiteral("R$ 50,00"),
                           QStringLiteral("Assinatura do cliente")})
    EXPECT_TRUE(nota.contains(t)) << t.toStdString() << "\n" << nota.toStdString();
  const QString info = Roda("pdfinfo", {Arquivo(trabalhos[0], "info.pdf")});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +227 x 425 pts")))) << info.toStdString(); // 80 x 150 mm

  const QString recibo = Texto(trabalhos[1], "recibo.pdf");
  for (const QString& t : {QStringLiteral("RECIBO"), QStringLiteral("Mercado Exemplo Ltda"),
                           QStringLiteral("Maria do Crediário"), QStringLiteral("DADOS QUITAÇÃO"),
                           QStringLiteral("123/1"), QStringLiteral("R$ 150,00"), QStringLiteral("R$ 50,00"),
                           QStringLiteral("Restante em Aberto:"), QStringLiteral("Total Pago"),
                           QStringLiteral("Pago Em"), QStringLiteral("Dinheiro")})
    EXPECT_TRUE(recibo.contains(t)) << t.toStdString() << "\n" << recibo.toStdString();
}

TEST_F(ImpressaoReceber, APrinterFailureKeepsTheSettlement)
{
  // No CUPS at all: the settlement stands and the operator is warned.
  qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
  Executa("update configuracao set pdvvisualizarimpressoes = false;"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
          "valor, valortotal, valorresto, situacao) values (702, 70, '9/1', current_date, current_date, 20, 20, 20, '0')");
  estacao->RelerConfiguracao();
  TDMConexao conexao;
  AbreConexao(conexao);
  TQuitaContaReceberRegras r;
  r.Carrega(Cliente);
  r.Codformapagamento = Dinheiro;
  r.MarcaTodos(true);
  EXPECT_TRUE(r.Quitar());
  qunsetenv("CUPS_SERVER");
  ASSERT_EQ(presenter->Textos().size(), 2);
  EXPECT_TRUE(presenter->Textos()[0].startsWith("Aviso ao imprimir recibo: ")) << presenter->Textos()[0].toStdString();
  EXPECT_EQ(presenter->Textos()[1], QStringLiteral("Contas Quitadas com Sucesso!"));
  EXPECT_EQ(Receber("situacao = '1'"), 1);
}

} // namespace

} // namespace test_impressao

// What a settlement prints on the station's queue (the test's own CUPS): the receipt of the settled
// instalments and, for a partial settlement, the promissory note of the remaining instalment on its
// 80 x 150 mm page, both read back as text.
#include "ambiente_receber.h"
#include "frame/dbDMConexao.h"
#include "payment/receivables/uReceber.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/BrFormat.h"
#include "support/fakes/bvFakeCups.h"
#include "till/UPDV.h"
#include "till/reports/uFuncoesPDVRelatorio.h"
#include "till/uPDVInterno.h"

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
  // Settles R$ 5,00 in cash of every instalment of the customer, the remainder falling due in 20 days.
  bool QuitaCincoComResto(TQuitaContaReceberRegras& r)
  {
    presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
      auto& j = dynamic_cast<TParcelaRestoRegras&>(p);
      j.DataVencimento = bv::DateToStr(TDate(bv::Date().Val + 20));
      return j.Confirmar();
    });
    r.CarregaContasCliente(Cliente);
    r.Codformapagamento = Dinheiro;
    r.MarcaParcelas(true);
    r.ValorRecebido = Currency(5);
    return r.QuitaContas();
  }
};

TEST_F(ImpressaoReceber, PartialSettlementPrintsTheNoteAndTheReceipt)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  Executa("update configuracao set pdvvisualizarimpressoes = false; "
          "update configuracao2 set pdvsaldorestantereciboquitacao = true, pdvreceberduasvias = false;"
          "insert into cidade (codcidade, nomecidade, uf) values (8801, 'São Paulo', 'SP'), (8802, 'Santos', 'SP');"
          "delete from emitente; insert into emitente (razaosocial, cnpjcpf, inscricaoestadualrg, logradouro, numero, "
          "complemento, bairro, cep, codcidade) values ('Mercado Exemplo Ltda', '11222333000181', '110042490114', "
          "'Rua das Flores', '10', 'Loja 2', 'Centro', '01001-000', 8801);"
          "update cliente set logradouro = 'Rua do Cliente', numero = '5', complemento = 'Casa 3', bairro = 'Vila Nova', "
          "codcidade = 8802 where codcliente = 70;"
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
  r.CarregaContasCliente(Cliente);
  r.Codformapagamento = Dinheiro;
  r.MarcaParcelas(true);
  r.ValorRecebido = Currency(150);
  ASSERT_TRUE(r.QuitaContas());
  EXPECT_EQ(presenter->Textos(), QStringList{"Contas Quitadas com Sucesso!"});

  const QList<QByteArray> trabalhos = cups.Trabalhos(2);
  ASSERT_EQ(trabalhos.size(), 2) << cups.Log().constData();
  const QString nota = Texto(trabalhos[0], "nota.pdf");
  for (const QString& t : {QStringLiteral("NOTA PROMISSÓRIA"), QStringLiteral("Mercado Exemplo Ltda"),
                           QStringLiteral("Maria do Crediário"), QStringLiteral("Documento: R - R 123/1"),
                           QStringLiteral("Vencimento: ") + vencimento, QStringLiteral("R$ 50,00"),
                           QStringLiteral("Assinatura do cliente")})
    EXPECT_TRUE(nota.contains(t)) << t.toStdString() << "\n" << nota.toStdString();
  // The issuer's and the customer's blocks, the note's dates and the consent at its foot, read as running text.
  const QString corrido = nota.simplified();
  for (const QString& t :
       {QStringLiteral("Rua das Flores 10 Loja 2 - Centro São Paulo / SP CEP: 01001-000"), QStringLiteral("Código: 70"),
        QStringLiteral("CNPJ/CPF: 52998224725"),
        QStringLiteral("Rua do Cliente 5 Casa 3 - Vila Nova Santos / SP"), QStringLiteral("Emissão: ") + bv::DateToStr(r.DataPagamento),
        QStringLiteral("Autorizo incluir meu nome no SPC e Serasa caso o pagamento não seja efetuado até cinco dias "
                       "após o vencimento.")})
    EXPECT_TRUE(corrido.contains(t)) << t.toStdString() << "\n" << corrido.toStdString();
  EXPECT_EQ(corrido.count(QStringLiteral("CEP:")), 1) << "the customer's address has no postal code";
  // Street, number and complement two blanks apart (the printed text loses the second blank).
  bv::report::Relatorio promissoria =
      TImpressaoReceber::Promissoria(Cliente, QStringLiteral("R 123/1"), r.DataPagamento, r.DataPagamento, Currency(50), nullptr);
  QStringList textos;
  for (const bv::report::Banda* b : promissoria.TodasAsBandas())
    for (const bv::report::Objeto& o : b->Objetos) textos << o.Texto;
  for (const QString& t : {QStringLiteral("Rua das Flores  10  Loja 2 - Centro São Paulo / SP CEP: 01001-000"),
                           QStringLiteral("Rua do Cliente  5  Casa 3 - Vila Nova Santos / SP")})
    EXPECT_TRUE(textos.contains(t)) << t.toStdString() << "\n" << textos.join(u'\n').toStdString();
  // The issuer's document and state registration each under its caption, side by side; the customer's
  // name under "Cliente".
  const QStringList linhas = nota.split(u'\n');
  const auto sob = [&](const QString& rotulo, const QString& valor) {
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
      if (const qsizetype c = linhas[i].indexOf(rotulo); c >= 0)
        return std::abs(linhas[i + 1].indexOf(valor) - c) <= 1;
    return false;
  };
  EXPECT_TRUE(sob(QStringLiteral("CNPJ/CPF"), QStringLiteral("11222333000181"))) << nota.toStdString();
  EXPECT_TRUE(sob(QStringLiteral("Inscrição Estadual"), QStringLiteral("110042490114"))) << nota.toStdString();
  EXPECT_TRUE(linhas.filter(QStringLiteral("Inscrição Estadual")).value(0).contains(QStringLiteral("CNPJ/CPF")));
  EXPECT_TRUE(sob(QStringLiteral("Cliente"), QStringLiteral("Maria do Crediário"))) << nota.toStdString();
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
  // No CUPS at all: the settlement (and its remaining instalment) stands and the operator is warned of
  // each printout that failed.
  for (const bool parcial : {false, true}) {
    SCOPED_TRACE(parcial ? "with a remaining instalment" : "in full");
    SetUp();
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
    Executa("update configuracao set pdvvisualizarimpressoes = false;"
            "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
            "valor, valortotal, valorresto, situacao) values (702, 70, '9/1', current_date, current_date, 20, 20, 20, '0')");
    estacao->RelerConfiguracao();
    TDMConexao conexao;
    AbreConexao(conexao);
    TQuitaContaReceberRegras r;
    r.CarregaContasCliente(Cliente);
    r.Codformapagamento = Dinheiro;
    r.MarcaParcelas(true);
    if (parcial) {
      r.ValorRecebido = Currency(5);
      presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
        auto& j = dynamic_cast<TParcelaRestoRegras&>(p);
        j.DataVencimento = bv::DateToStr(TDate(bv::Date().Val + 20));
        return j.Confirmar();
      });
    }
    EXPECT_TRUE(r.QuitaContas());
    qunsetenv("CUPS_SERVER");
    const QStringList textos = presenter->Textos();
    ASSERT_EQ(textos.size(), parcial ? 3 : 2) << textos.join('|').toStdString();
    int i = 0;
    const QString causa = QStringLiteral("Serviço de impressão (CUPS) indisponível.");
    if (parcial) EXPECT_EQ(textos[i++], QStringLiteral("Aviso ao imprimir promissória de resto: ") + causa);
    EXPECT_EQ(textos[i], QStringLiteral("Aviso ao imprimir recibo: ") + causa);
    EXPECT_EQ(textos[i + 1], QStringLiteral("Contas Quitadas com Sucesso!"));
    EXPECT_EQ(Receber("situacao = '1'"), 1);
    EXPECT_EQ(Receber("resto = 702 and situacao = '0'"), parcial ? 1 : 0);
  }
}

// The note is dated as the remaining instalment is stored: the first instalment's emission day when so set,
// else the payment day.
TEST_F(ImpressaoReceber, TheNoteCarriesTheRemaindersEmissionDate)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  int impressos = 0;
  for (const bool original : {false, true}) {
    SCOPED_TRACE(original ? "the first instalment's emission" : "the payment day");
    Executa("update configuracao set pdvvisualizarimpressoes = false, restocomdataemissaooriginal = :o",
            {{"o", original}});
    Executa("update configuracao2 set pdvreceberduasvias = false; delete from livrocaixa; delete from contasareceber; "
            "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
            "valor, valortotal, valorresto, situacao) values (703, 70, '5/1', current_date - 5, current_date + 10, "
            "20, 20, 20, '0')");
    estacao->RelerConfiguracao();
    TDMConexao conexao;
    AbreConexao(conexao);
    const TDate emitida = TDate(bv::Date().Val - 5);
    TQuitaContaReceberRegras r;
    ASSERT_TRUE(QuitaCincoComResto(r)) << presenter->Textos().join('|').toStdString();
    impressos += 2; // the note, then the receipt
    const QList<QByteArray> trabalhos = cups.Trabalhos(impressos);
    ASSERT_EQ(trabalhos.size(), impressos) << cups.Log().constData();
    const QString nota = Texto(trabalhos[impressos - 2], "nota.pdf").simplified();
    const QString emissao = QStringLiteral("Emissão: ") + bv::DateToStr(original ? emitida : r.DataPagamento);
    EXPECT_TRUE(nota.contains(emissao)) << emissao.toStdString() << "\n" << nota.toStdString();
  }
}

// The stored remainder's document is cut to 250 characters; the note shows it whole after "R - ".
TEST_F(ImpressaoReceber, TheNoteShowsTheRemaindersDocumentUncut)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  Executa("update configuracao set pdvvisualizarimpressoes = false; update configuracao2 set pdvreceberduasvias = false;"
          "delete from livrocaixa; delete from contasareceber; "
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
          "valor, valortotal, valorresto, situacao) values (704, 70, repeat('7', 249), current_date, current_date + 10, "
          "20, 20, 20, '0')");
  estacao->RelerConfiguracao();
  TDMConexao conexao;
  AbreConexao(conexao);
  TQuitaContaReceberRegras r;
  ASSERT_TRUE(QuitaCincoComResto(r)) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(bvtest::sql::Texto("select length(documento) from contasareceber where resto = 704"), QStringLiteral("250"));
  const QList<QByteArray> trabalhos = cups.Trabalhos(2);
  ASSERT_EQ(trabalhos.size(), 2) << cups.Log().constData();
  QString nota = Texto(trabalhos[0], "nota.pdf");
  const qsizetype de = nota.indexOf(QStringLiteral("Documento: R - R")), ate = nota.indexOf(QStringLiteral("Vencimento:"));
  ASSERT_TRUE(de >= 0 && ate > de) << nota.toStdString();
  nota = nota.mid(de, ate - de).remove(QRegularExpression(QStringLiteral("\\s")));
  EXPECT_EQ(nota, QStringLiteral("Documento:R-R") + QString(249, QLatin1Char('7')));
}

// Three instalments of 12,60 settled in the ways the till settles them: the receipt's "Restante em Aberto"
// is what the customer owes afterwards, and reopening the first ticked instalment gives back all the
// settlement took, so the customer owes what he owed before it.
TEST_F(ImpressaoReceber, TheReceiptStatesWhatStaysOwedAndReopeningGivesItAllBack)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  Executa("update configuracao set pdvvisualizarimpressoes = false; "
          "update configuracao2 set pdvsaldorestantereciboquitacao = true, pdvreabrirparcelas = true, "
          "pdvreceberduasvias = false;");
  estacao->RelerConfiguracao();
  TDMConexao conexao;
  AbreConexao(conexao);
  const auto aberto = [] {
    return bvtest::sql::Texto("select coalesce(sum(valor), 0)::numeric(15,2)::text from contasareceber where "
                              "codcliente = 70 and situacao = '0'");
  };
  const struct {
    const char* caso;
    int marcadas; // the first ones by due date
    double recebido;
    const char* restante; // owed after the settlement
  } casos[] = {
      {"exact over one", 1, 12.60, "25.20"},
      {"partial over one", 1, 10, "27.80"},
      {"partial over several", 2, 10, "27.80"},
      {"nothing received over several", 3, 0, "37.80"},
  };
  int impressos = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Executa("delete from livrocaixa; delete from contasareceber; "
            "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
            "valor, valortotal, valorresto, situacao, codvenda, parcela) values "
            "(711, 70, '50/1', current_date - 60, current_date - 2, 12.60, 12.60, 12.60, '0', 10, '1/3'), "
            "(712, 70, '50/2', current_date - 60, current_date - 1, 12.60, 12.60, 12.60, '0', 10, '2/3'), "
            "(713, 70, '50/3', current_date - 60, current_date + 30, 12.60, 12.60, 12.60, '0', 10, '3/3')");
    presenter->vistos.clear();
    presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TParcelaRestoRegras&>(p);
      r.DataVencimento = bv::DateToStr(TDate(bv::Date().Val + 20));
      return r.Confirmar();
    });
    const TDate dia = bv::Date(); // the settlement's day, read before it: a midnight during it stays listed
    TQuitaContaReceberRegras r;
    r.CarregaContasCliente(Cliente);
    r.Codformapagamento = Dinheiro;
    for (int i = 0; i < c.marcadas; ++i) r.Marca(i, true);
    r.ValorRecebido = Currency(c.recebido);
    ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
    const bool resto = Currency(c.recebido) < r.TotalPagar;
    if (!resto) presenter->janelas.clear();
    EXPECT_EQ(aberto(), QString::fromUtf8(c.restante));
    impressos += resto ? 2 : 1; // the promissory note before the receipt
    const QList<QByteArray> trabalhos = cups.Trabalhos(impressos);
    ASSERT_EQ(trabalhos.size(), impressos) << cups.Log().constData();
    QString recibo = Texto(trabalhos.last(), "recibo.pdf");
    recibo.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    const auto linha = QRegularExpression(QStringLiteral("Restante em Aberto: R\\$ ([0-9.,]+)")).match(recibo);
    ASSERT_TRUE(linha.hasMatch()) << recibo.toStdString();
    EXPECT_EQ(linha.captured(1), QString::fromUtf8(c.restante).replace('.', ','));

    // Every centavo is owed or in the cash book, before the reopening and after it.
    const auto livro = [] {
      return Currency(bvtest::sql::Texto("select coalesce(sum(valor), 0) from livrocaixa").toDouble());
    };
    EXPECT_EQ(Currency(aberto().toDouble()) + livro(), Currency(37.80));
    TReabrirParcelasRegras a;
    a.Codcliente = Cliente;
    a.DataFiltro = bv::DateToStr(dia);
    ASSERT_TRUE(a.Filtra());
    ASSERT_EQ(int(a.Parcelas.size()), c.marcadas);
    a.Parcelas[0].Marcado = true;
    EXPECT_TRUE(a.ReabreParcelasMarcadas());
    EXPECT_EQ(aberto(), QStringLiteral("37.80"));
    EXPECT_EQ(livro(), Currency(0));
    EXPECT_EQ(Receber("situacao = '0' and valorresto = valor and resto is null and grupoquitacaoresto is null"), 3);
    EXPECT_EQ(Receber(), 3) << "the remainder is gone";
  }
}

// A customer's debt after settlements of every kind: two instalments settled with less than they owed (the
// first partly paid, the second closed with its whole value moved to the remainder), one paid in full, one
// settled in part and reopened, and that remainder settled in part again; an on-account sale owes its two
// instalments on top. Every reading of what he owes counts each centavo still owed once and nothing settled:
// the settlement receipt, the promissory note's balance and limit left, and the till's credit check.
TEST_F(ImpressaoReceber, EveryReadingOfTheOpenDebtCountsWhatIsOwedOnce)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  Executa("update configuracao set pdvvisualizarimpressoes = false; "
          "update configuracao2 set pdvsaldorestantereciboquitacao = true, pdvreabrirparcelas = true, "
          "pdvreceberduasvias = false;"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
          "valor, valortotal, valorresto, situacao, codvenda, parcela) values "
          "(711, 70, '50/1', current_date - 60, current_date - 2, 12.60, 12.60, 12.60, '0', 10, '1/4'), "
          "(712, 70, '50/2', current_date - 60, current_date - 1, 12.60, 12.60, 12.60, '0', 10, '2/4'), "
          "(713, 70, '50/3', current_date - 60, current_date + 5, 12.60, 12.60, 12.60, '0', 10, '3/4'), "
          "(714, 70, '50/4', current_date - 60, current_date + 6, 12.60, 12.60, 12.60, '0', 10, '4/4');"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
          "prazo) values (9601, 10, 20, 'Crediário', 80, true);"
          "insert into contasareceber (codcontasarecebeer, codcliente, codvenda, codpgtomovimentoecf, documento, "
          "parcela, valor, valortotal, valorresto, dataemissao, datavencimento, codformapagamento, situacao) values "
          "(721, 70, 10, 9601, '41/1', '1/2', 40, 40, 40, current_date, current_date + 30, 20, '0'), "
          "(722, 70, 10, 9601, '41/2', '2/2', 40, 40, 40, current_date, current_date + 60, 20, '0')");
  estacao->RelerConfiguracao();
  TDMConexao conexao;
  AbreConexao(conexao);
  int impressos = 0;
  const TDate dia = bv::Date(); // the settlements' day, read before them: a midnight during them stays listed
  // Settles the open instalments at these places of the list (by due date) with this much.
  const auto quita = [&](std::initializer_list<int> linhas, double recebido) {
    presenter->janelas.clear();
    presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TParcelaRestoRegras&>(p);
      r.DataVencimento = bv::DateToStr(TDate(bv::Date().Val + 20));
      return r.Confirmar();
    });
    TQuitaContaReceberRegras r;
    r.CarregaContasCliente(Cliente);
    r.Codformapagamento = Dinheiro;
    for (const int i : linhas) r.Marca(i, true);
    const bool resto = recebido >= 0 && Currency(recebido) < r.TotalPagar;
    if (recebido >= 0) r.ValorRecebido = Currency(recebido);
    ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
    impressos += resto ? 2 : 1;
  };
  quita({0, 1}, 10);  // 711 paid 10, 712 closed with nothing: R 50/1 owes 15,20
  quita({0}, -1);     // 713 paid in full
  quita({0}, 5);      // 714 paid 5: a remainder of 7,60 ...
  TReabrirParcelasRegras a;
  a.Codcliente = Cliente;
  a.DataFiltro = bv::DateToStr(dia);
  ASSERT_TRUE(a.Filtra());
  bool marcada = false;
  for (TParcelaQuitada& p : a.Parcelas)
    if (p.Codcontasarecebeer == 714) marcada = p.Marcado = true;
  ASSERT_TRUE(marcada);
  ASSERT_TRUE(a.ReabreParcelasMarcadas()); // ... taken back: 714 owes its 12,60 again
  quita({1}, 5);           // R 50/1 paid 5: R 50/1 again, owing 10,20
  // Owed: 714's 12,60, the last remainder's 10,20 and the sale's 80,00.
  const double devido = 102.80, disponivel = 397.20;
  ASSERT_EQ(bvtest::sql::Texto("select string_agg(codcontasarecebeer::text, ',' order by codcontasarecebeer) from "
                               "contasareceber where situacao = '0' and valor <> 10.20"),
            "714,721,722");
  ASSERT_EQ(Receber("situacao = '0' and valor = 10.20 and documento = 'R 50/1'"), 1);

  const QList<QByteArray> trabalhos = cups.Trabalhos(impressos);
  ASSERT_EQ(trabalhos.size(), impressos) << cups.Log().constData();
  const auto valor = [](QString texto, const QString& rotulo) {
    texto.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    const auto m = QRegularExpression(QRegularExpression::escape(rotulo) + QStringLiteral(" R\\$ ([0-9.,]+)")).match(texto);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(none in: %1)").arg(texto);
  };
  EXPECT_EQ(valor(Texto(trabalhos.last(), "recibo.pdf"), QStringLiteral("Restante em Aberto:")), "102,80");

  EXPECT_DOUBLE_EQ(bv::pdv::SaldoCliente(Cliente).Emaberto, devido);
  EXPECT_DOUBLE_EQ(bv::pdv::SaldoCliente(Cliente).Disponivel, disponivel);
  EXPECT_DOUBLE_EQ(TPDV::SaldoCreditoCliente(Cliente), disponivel);

  const struct {
    const char* ajuste;
    const char* rotulo;
    const char* valor;
  } notas[] = {{"pdvexibirsaldodevedorpromissoria = true", "Saldo em Aberto :", "102,80"},
               {"pdvexibirlimiteclientepromissoria = true", "Limite Restante :", "397,20"}};
  for (const auto& n : notas) {
    SCOPED_TRACE(n.rotulo);
    Executa(QStringLiteral("update configuracao set pdvexibirsaldodevedorpromissoria = false, "
                           "pdvexibirlimiteclientepromissoria = false; update configuracao set %1")
                .arg(QLatin1String(n.ajuste)));
    estacao->RelerConfiguracao();
    bv::relatorios::ImprimePromissoria(9601);
    const QList<QByteArray> todos = cups.Trabalhos(++impressos);
    ASSERT_EQ(todos.size(), impressos) << cups.Log().constData();
    EXPECT_EQ(valor(Texto(todos.last(), "nota.pdf"), QString::fromUtf8(n.rotulo)), QString::fromUtf8(n.valor));
  }
}

} // namespace

} // namespace test_impressao

// The NFC-e of a stored sale: built from its rows after the sale pipeline, written by the NF-e writer
// and valid against the national schema package; identification, recipient, items, payments with their
// card data, totals and the offline identification.
#include "entities/nfce/Controller.NFce.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.ProdutoVenda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "fiscal/nfce/bvNFe.h"
#include "frame/bvGanchos.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestBanco.h"
#include "support/bvTestComandos.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestNFCe.h"
#include "tef/RegistroTef.h"

#include <QRegularExpression>
#include <cmath>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace test_gerar {

using namespace bvtest::banco;
using namespace kit;
using namespace kit::nfe;

namespace {

// Gives each test a shop made anew, with the same few products, payment forms and tax settings.
// The static helpers write a sale, its items, its payments and the card answers straight into the
// tables and hand back the keys the next rows need. A test then builds the document from the
// sale's key and compares what it finds in memory, in the XML or back in the rows. The order is
// sale first, then items and payments, then the build.
class GerarNFCe : public testing::Test {
protected:
  // Runs once, before the first test of this fixture. The registrations and the version hook are
  // process-wide state, not rows, so the deletes of SetUp do not touch them and they need no
  // renewal between tests.
  static void SetUpTestSuite()
  {
    bvtest::LigaRegistros();
    bv::RegistraEntidadesTef();
    // The frame's version, which the documents carry.
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("TaliscopePDV : 9.9"); };
  }
  // Empties the tables first and fills them afterwards, so it works on a database in whatever
  // state the last test left it. One test also calls it by hand between its cases to undo a broken
  // setting, so it has to stay repeatable within a single test.
  void SetUp() override
  {
    // The order of this list matters where rows hold keys of other tables: produtovenda, for one,
    // goes before venda and produto, whose keys it carries. A new table that refers to one of
    // these belongs ahead of it.
    for (const char* t : {"xmlvenda", "nfce", "parcelastef", "pgtomovimentoecf", "respostatef", "formapagamento",
                          "produtovenda", "venda", "loteprodutovendanf", "loteproduto", "produto", "cfop", "modeloserie", "emitente", "regimetributario",
                          "configuracao", "configuracao2", "configuracaonfce", "aliquotaecf", "cliente", "cidade", "grupo", "contador"})
      Exec(QStringLiteral("delete from ") + QLatin1String(t));
    // Writes the rows that the tests expect but that are not inserted below, such as the emitter
    // and the series of the document. It has to follow the deletes, which would otherwise take
    // these rows away again.
    bvtest::GravaLojaFiscal(Conexao());
    // PIS at 1.65 and COFINS at 7.6 are worked on the full price here, with no ICMS taken off
    // first: an item of 18.90 gives 0.31 and 1.44. The reform switch starts off, so a test that
    // wants the IBS/CBS groups turns it on itself. Each payment form has two names, and the second
    // one, the NFC-e name, is what the kind of payment is told from: form 3 is a 'Vale' but counts
    // as 'Outros'.
    Exec("insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda de mercadoria');"
         "insert into configuracao (codconfiguracao, pis, cofins, reduziricmsbasepiscofins) values "
         "  (1, 1.65, 7.6, false);"
         "insert into configuracao2 (ativaregrasreforma) values (false);"
         "insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 18, 1);"
         "insert into grupo (codgrupo, descricao, nomegrupo) values (1, 'Geral', 'Geral');"
         "insert into formapagamento (codformapagamento, descricao, nomepagamentonfce) values "
         "  (1, 'Dinheiro', 'Dinheiro'), (2, 'Cartao Credito', 'Cartão de Crédito'), (3, 'Vale', 'Outros'), "
         "  (4, 'Pix', 'Pagamento Instantâneo (PIX) - Dinâmico')");
    // The products differ only in key and description. Each has both a CST and a CSOSN, so a test
    // can change the emitter's regime alone and see the other code come into use without touching
    // the products.
    for (int p = 1; p <= 3; ++p)
      Exec(QStringLiteral("insert into produto (codproduto, descricao, codgrupo, unidademedida, cst, csosn, cti, "
                          "aliquotaicms, ncm, cstpis, cstcofins) values (:p, 'Produto ' || :p, 1, 'UN', '000', "
                          "'102', 'TTT', 18, '22030000', '01', '01')"), {{"p", p}});
  }

  // A sale of series 65/1 number 10 dated `data`, with the columns given.
  static int32_t Venda(const QString& colunas = {}, const QString& valores = {}, const char* data = "2025-06-02")
  {
    // The extra columns and values are pasted into the statement as they are, so the two lists
    // must have the same length and order, and texts must arrive already quoted for SQL. The comma
    // before them is added here, and empty lists add nothing. Each sale gets number 10 of the same
    // series, so sales made in one test are told apart by the returned key, not by their number.
    return int32_t(Numero(QStringLiteral("insert into venda (codmodeloserie, codcfop, numeronf, codcaixa, "
                                         "dataemisao, datasaida, horasaida%1) values (1, 1, 10, 1, cast(:data as "
                                         "date), cast(:data as date), '10:15'%2) returning codvenda")
                              .arg(colunas.isEmpty() ? QString() : ", " + colunas,
                                   valores.isEmpty() ? QString() : ", " + valores),
                          {{"data", data}}));
  }
  // The total stored is quantity times unit price and knows nothing of a discount or charge passed
  // in the extra columns. A test that needs the net total in the row updates valortotal
  // afterwards: 1 x 100 with 10 off and 4 added is stored as 100 here and then set to 94.
  static void Item(int32_t venda, int produto, double qtd, double unit, const QString& colunas = {},
                   const QString& valores = {})
  {
    Exec(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, "
                        "codcfop, ncmvenda, unidademedidavenda%1) values (:venda, :produto, :qtd, :unit, :total, 1, "
                        "'22030000', 'UN'%2)")
             .arg(colunas.isEmpty() ? QString() : ", " + colunas, valores.isEmpty() ? QString() : ", " + valores),
         {{"venda", venda}, {"produto", produto}, {"qtd", qtd}, {"unit", unit}, {"total", qtd * unit}});
  }
  // Returns the key of the payment row. The change is stored on the row, while the document has a
  // single change for all its payments, so the tests compare it with the sum over the rows. Card
  // data is not written here: the extra columns point to an answer made by Cartao beforehand.
  static int32_t Pagamento(int32_t venda, int forma, const char* nome, double valor, double troco,
                           const QString& colunas = {}, const QString& valores = {})
  {
    return int32_t(Numero(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, "
                                         "valorpago, troco%1) values (:venda, :forma, :nome, :valor, :troco%2) "
                                         "returning codpgtomovimentoecf")
                              .arg(colunas.isEmpty() ? QString() : ", " + colunas,
                                   valores.isEmpty() ? QString() : ", " + valores),
                          {{"venda", venda}, {"forma", forma}, {"nome", nome}, {"valor", valor}, {"troco", troco}}));
  }
  static int32_t Cartao(const char* autorizacao, const char* cnpj, const char* bandeira)
  {
    // The returned key goes into codrespostatef of a payment. Texts may be empty, which the tests
    // use for an answer without acquirer or without brand. An answer by itself changes nothing in
    // a document until a payment row refers to it.
    return int32_t(Numero(QStringLiteral("insert into respostatef (autorizacao, cnpjcredenciadora, bandeira, nsu) "
                                         "values (:autorizacao, :cnpj, :bandeira, '999') returning codrespostatef"),
                          {{"autorizacao", autorizacao}, {"cnpj", cnpj}, {"bandeira", bandeira}}));
  }

  // The document with a placeholder signature, written again and checked against the schema package.
  static QByteArray Validado(TbvNFe& nfe) { return bvtest::NFCeValidada(nfe.NFe()); }
};

// The plain case from end to end: three items, cash with change and an integrated card, first
// checked field by field in memory, then built a second time, then validated as XML. Other tests
// vary one of these parts, so when many fail together this one is the best place to begin.
TEST_F(GerarNFCe, ThreeItemsPaidInCashAndCardMakeAValidDocument)
{
  const int32_t v = Venda();
  // One product without a bar code, one with a proper one and one with a code too short to be a
  // GTIN. The second passes its check digit: the weighted sum of 7891000100103 without its last
  // digit is 47, and 3 more makes 50.
  Item(v, 1, 2, 10);
  Item(v, 2, 1, 25.5, "codigobarra", "'7891000100103'");
  Item(v, 3, 3, 1.5, "codigobarra", "'123'");
  const int32_t tef = Cartao("AUT123", "01027058000191", "02");
  Pagamento(v, 1, "Dinheiro", 30, 5);
  Pagamento(v, 2, "Cartao Credito", 29, 0, "tef, codrespostatef, pay_tipo_operacao",
            QStringLiteral("true, %1, 'CREDIT'").arg(tef));

  TbvNFe nfe;
  // The result is the number of the document as text. The second argument asks for an offline
  // issue, so false builds a normal one.
  EXPECT_EQ(nfe.GerarNFCe(v, false), "10");
  EXPECT_FALSE(nfe.XMLOriginal().isEmpty());
  TNFe& n = nfe.NFe();
  EXPECT_EQ(n.Ide.modelo, 65);
  EXPECT_EQ(n.Ide.serie, 1);
  EXPECT_EQ(n.Ide.nNF, 10);
  EXPECT_EQ(n.Ide.tpEmis, teNormal);
  EXPECT_EQ(n.Ide.tpAmb, taHomologacao);
  EXPECT_EQ(n.Ide.cUF, 35);
  EXPECT_EQ(bv::ToQDateTime(n.Ide.dEmi).toString("yyyy-MM-dd hh:mm:ss"), "2025-06-02 10:15:00")
      << "an exit time without seconds is never a time still to come";
  EXPECT_EQ(n.Emit.CNPJCPF, "11222333000181");
  // The postal code is held as an integer, so the leading zero of an eight-digit code is not
  // visible here: 01001-000 reads as 1001000.
  EXPECT_EQ(n.Emit.EnderEmit.CEP, 1001000);
  EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
  EXPECT_TRUE(n.Dest.CNPJCPF.isEmpty());
  // An assertion rather than an expectation, since the lines below index the items and would read
  // past the end if one were missing. The same pattern guards the payments further down.
  ASSERT_EQ(n.Det.Count(), 3);
  for (int i : {0, 2}) { // blank and invalid bar codes, in both GTIN fields
    EXPECT_EQ(n.Det[i]->Prod.cEAN, "SEM GTIN") << i;
    EXPECT_EQ(n.Det[i]->Prod.cEANTrib, "SEM GTIN") << i;
  }
  EXPECT_EQ(n.Det[1]->Prod.cEAN, "7891000100103");
  EXPECT_EQ(n.Det[1]->Prod.cEANTrib, "7891000100103");
  EXPECT_EQ(n.Det[0]->Prod.CFOP, "5102");
  // Item numbers start at 1 while the collection starts at 0, so the item at index 1 is number 2.
  // The paths into the XML used by later tests count the same way, from 1.
  EXPECT_EQ(n.Det[1]->Prod.nItem, 2);
  ASSERT_EQ(n.pag.Count(), 2);
  EXPECT_EQ(n.pag[0]->tPag, fpDinheiro);
  EXPECT_EQ(n.pag[1]->tPag, fpCartaoCredito);
  // Counts as integrated because the row is marked as TEF and its answer has an acquirer's CNPJ.
  // Without either of these the payment test below finds the card not integrated and its
  // authorisation left out.
  EXPECT_EQ(n.pag[1]->tpIntegra, tiPagIntegrado);
  EXPECT_EQ(n.pag[1]->CNPJ, "01027058000191");
  EXPECT_EQ(n.pag[1]->cAut, "AUT123");
  EXPECT_EQ(n.pag[1]->tBand, bcMasterCard);
  EXPECT_EQ(n.pag.vTroco, Currency(5));
  // 2 x 10 plus 1 x 25.50 plus 3 x 1.50 is 50, and with no discount, charge or freight the value
  // of the document is the same.
  EXPECT_EQ(n.Total.ICMSTot.vProd, Currency(50));
  EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(50));
  EXPECT_EQ(nfe.VersaoQRCode, veqr300);

  // The sale keeps its numeric code across builds.
  const int cnf = n.Ide.cNF;
  // The code must be stored with the sale during the first build. If it were drawn again for each
  // build, a second document of the same sale would get a different access key, since the numeric
  // code is part of that key.
  EXPECT_GT(cnf, 0);
  EXPECT_EQ(Numero(QStringLiteral("select cnfe from venda where codvenda = :v"), {{"v", v}}), cnf);
  const QByteArray criado = nfe.CriarXML(v);
  EXPECT_EQ(nfe.NFe().Ide.cNF, cnf);
  // The XML handed back is the document just built.
  EXPECT_EQ(criado, nfe.XMLOriginal());
  // The code is written with eight digits, filled with zeros on the left, so 1234 would stand as
  // 00001234. Looking for the bare number between the tags would fail whenever the code is short.
  EXPECT_TRUE(criado.contains(QStringLiteral("<cNF>%1</cNF>").arg(cnf, 8, 10, QLatin1Char('0')).toUtf8()))
      << criado.constData();

  const QByteArray xml = Validado(nfe);
  EXPECT_TRUE(xml.contains("<mod>65</mod>"));
  EXPECT_TRUE(xml.contains("<tpIntegra>1</tpIntegra>"));
  EXPECT_TRUE(xml.contains("<vTroco>5.00</vTroco>"));
}

// The build's steps in the performance log, in their order, with the counts of items.
TEST_F(GerarNFCe, TheBuildLogsItsStepsInOrder)
{
  const int32_t v = Venda();
  Item(v, 1, 2, 10);
  Item(v, 2, 1, 5);
  Pagamento(v, 1, "Dinheiro", 25, 0);
  QStringList etapas;
  // The hook is global and is called for steps of other work too, so only texts with the builder's
  // own prefix are kept. The lambda holds a reference to the local list, which is why it must be
  // taken off before the list goes.
  bv::ganchos::EtapaMarcada = [&etapas](const QString& e) {
    if (e.contains(QStringLiteral("GerarNFCe: "))) etapas << e;
  };
  // Clears the hook when the test ends, also when an exception leaves it early. It is declared
  // after the list, so it is destroyed before it, and the hook cannot be left pointing at a list
  // that is gone.
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  // The apportioning and totalling comes first because it writes the rows that the next step
  // reads. The comparison is of whole texts, so the leading blanks of the inner steps and the
  // counts of items are part of what is fixed: rewording a step in the builder means changing it
  // here.
  EXPECT_EQ(etapas, (QStringList{QStringLiteral("GerarNFCe: RateiaValoresETotaliza (rateio + tributacao + RT)"),
                                 QStringLiteral("  GerarNFCe: le NFce + 2 produtos + pagamentos do banco"),
                                 QStringLiteral("  GerarNFCe: cabecalho + emitente + destinatario"),
                                 QStringLiteral("  GerarNFCe: ProdutosNFCe (2 itens no XML)"),
                                 QStringLiteral("  GerarNFCe: pagamentos + rodape + transporte + info adicionais"),
                                 QStringLiteral("  GerarNFCe: NotasFiscais.GerarNFe (serializa o XML)")}));
}

// The identification's fixed values and exit moment (the exit date with the exit time), and the emitter's
// fields each in its place.
TEST_F(GerarNFCe, TheIdentificationAndTheEmitterCarryTheirFields)
{
  // Done before the builder is made, because it reads the emitter when it is constructed. An
  // update after that point would not reach the document.
  Exec("update emitente set complemento = 'Sala 5'");
  const int32_t v = Venda();
  // Moves the exit date one day past the issue date. With both equal, as the helper stores them, a
  // builder that took the wrong one of the two columns would go unnoticed.
  Exec(QStringLiteral("update venda set datasaida = '2025-06-03' where codvenda = :v"), {{"v", v}});
  Item(v, 1, 1, 10);
  Pagamento(v, 1, "Dinheiro", 10, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const TIde& i = nfe.NFe().Ide;
  EXPECT_EQ(i.natOp, "VENDA");
  EXPECT_EQ(i.verProc, "1.0.0.0");
  EXPECT_EQ(i.tpNF, tnSaida);
  EXPECT_EQ(i.cMunFG, 3550308);
  EXPECT_EQ(i.finNFe, fnNormal);
  EXPECT_EQ(i.tpImp, tiNFCe);
  EXPECT_EQ(i.indFinal, cfConsumidorFinal);
  EXPECT_EQ(i.indPres, pcPresencial);
  EXPECT_EQ(i.indPag, ipVista);
  EXPECT_EQ(bv::ToQDateTime(i.dSaiEnt).toString("yyyy-MM-dd hh:mm:ss"), "2025-06-03 10:15:00");
  EXPECT_EQ(bv::ToQDateTime(i.hSaiEnt).toString("yyyy-MM-dd hh:mm:ss"), "2025-06-03 10:15:00");
  const TEmit& e = nfe.NFe().Emit;
  EXPECT_EQ(e.xNome, "Loja Teste Ltda");
  EXPECT_EQ(e.xFant, "Loja Teste");
  EXPECT_EQ(e.IE, "111222333444");
  EXPECT_TRUE(e.IEST.isEmpty());
  EXPECT_EQ(e.EnderEmit.fone, "1133334444");
  EXPECT_EQ(e.EnderEmit.xLgr, "Rua Um");
  EXPECT_EQ(e.EnderEmit.nro, "100");
  EXPECT_EQ(e.EnderEmit.xCpl, "Sala 5");
  EXPECT_EQ(e.EnderEmit.xBairro, "Centro");
  EXPECT_EQ(e.EnderEmit.cMun, 3550308);
  EXPECT_EQ(e.EnderEmit.xMun, QString::fromUtf8("São Paulo"));
  EXPECT_EQ(e.EnderEmit.UF, "SP");
  EXPECT_EQ(e.EnderEmit.cPais, 1058);
  EXPECT_EQ(e.EnderEmit.xPais, "BRASIL");
}

// The emitter's regime as its code: the Simples, the Simples over its revenue limit, the MEI and the normal
// regime; under each of the Simples the item's ICMS is its CSOSN.
TEST_F(GerarNFCe, TheEmittersRegimeGivesItsCode)
{
  // The regime's name separates the Simples from the normal regime, and the two flags of the
  // emitter then choose among the codes of the Simples. No row has both flags set, so nothing is
  // fixed here about which of them wins.
  const struct {
    const char* regime;
    bool excesso, mei;
    TpcnCRT crt;
  } casos[] = {
      {"Simples Nacional", false, false, crtSimplesNacional},
      {"Simples Nacional", true, false, crtSimplesExcessoReceita},
      {"Simples Nacional", false, true, crtMEI},
      {"Normal", false, false, crtRegimeNormal},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.regime << " " << c.excesso << " " << c.mei);
    Exec("update regimetributario set nomeregime = :regime", {{"regime", c.regime}});
    Exec("update emitente set excessofaturamento = :excesso, mei = :mei", {{"excesso", c.excesso}, {"mei", c.mei}});
    // The sales of earlier rounds stay in the tables. That does no harm, since each build reads by
    // the key of its own sale.
    const int32_t v = Venda();
    Item(v, 1, 1, 10);
    Pagamento(v, 1, "Dinheiro", 10, 0);
    TbvNFe nfe; // the emitter is read when the object is made
    nfe.GerarNFCe(v, false);
    EXPECT_EQ(int(nfe.NFe().Emit.CRT), int(c.crt));
    const TICMS& icms = nfe.NFe().Det[0]->Imposto.ICMS;
    // Only the plain Simples and the MEI give the item a CSOSN. The Simples over its revenue limit
    // is taxed like the normal regime and carries the CST, so for that row the second branch
    // applies although the regime's name is still the Simples.
    if (c.crt == crtSimplesNacional || c.crt == crtMEI)
      EXPECT_EQ(int(icms.CSOSN), int(csosn102));
    else
      EXPECT_EQ(int(icms.CST), int(cst00));
  }
}

// The customers' city fix-up runs for a document whose customer has no city, which then gets the
// emitter's and is the recipient; a document without a customer, or with one that has a city, sends no
// statement to the customers.
TEST_F(GerarNFCe, ACustomerWithoutACityGetsTheEmittersBeforeTheDocument)
{
  // Two customers without a city and one with the emitter's. The second one without a city is on
  // no sale: it is there to show how far the fix-up reaches once it runs.
  Exec("insert into cliente (codcliente, razaosocialnome, cnpjcpf, codcidade, inativo) values "
       "(70, 'Sem Cidade', '529.982.247-25', null, false), (71, 'Outro Sem Cidade', '111.444.777-35', null, false), "
       "(72, 'Com Cidade', '111.444.777-35', (select codcidade from emitente), false)");
  // Builds the document with a fresh object and gives back the statement on the customers that ran
  // meanwhile, or an empty text when there was none. The first two sales must give an empty text.
  const auto comandoAosClientes = [](int32_t v) {
    TbvNFe nfe;
    return bvtest::ComandoExecutado([&] { nfe.GerarNFCe(v, false); }, QStringLiteral("update cliente"));
  };
  const int32_t sem = Venda();
  Item(sem, 1, 1, 10);
  EXPECT_EQ(comandoAosClientes(sem), QString()) << "no customer on the sale";
  const int32_t com = Venda("codcliente", "72");
  Item(com, 1, 1, 10);
  EXPECT_EQ(comandoAosClientes(com), QString()) << "its customer has a city";
  // After two builds both customers without a city are still without one, so it is the third sale
  // that sets the fix-up off and not an earlier build.
  EXPECT_EQ(Texto("select count(*) from cliente where codcidade is null"), "2");
  const int32_t v = Venda("codcliente", "70");
  Item(v, 1, 1, 10);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  EXPECT_EQ(nfe.NFe().Dest.CNPJCPF, "52998224725");
  // "Is distinct from" also counts rows whose city is null, which a plain comparison would skip,
  // and so would report 0 even if nothing had been filled in. The 0 covers customer 71 as well,
  // which has no sale at all.
  EXPECT_EQ(Texto("select count(*) from cliente where codcidade is distinct from (select codcidade from emitente)"), "0")
      << "every customer without a city, as ever";
}

// The customer is the recipient with its document and whole name; its address only when every part of it
// is usable, and only then a delivery goes to it and the consumption state is the customer's; a phone only
// with 8 digits or more, as stored. In production, where the recipient keeps its own name.
TEST_F(GerarNFCe, TheCustomersAddressOnlyWhenWholeAndTheDeliveryWithIt)
{
  Exec("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (90, 3304557, 'Rio de Janeiro', "
       "'RJ'), (91, 0, 'Sem Codigo', 'RJ');"
       "update produto set codigoanp = '210203001' where codproduto = 2;" // fuel: its consumption state
       "update configuracaonfce set webservicesambiente = 'Produção'");
  const QString nome = QString(64, u'N'); // longer than the 60 a consumer name is cut to
  // Read the rows as rules on the trimmed values: street and district need 3 characters, the
  // number 2, the municipality a code other than 0, and the postal code either nothing or exactly
  // 8 digits. One failing part drops the whole address, not just that part. The phone is judged
  // apart from it: a rejected address still leaves 3333-4444 in the document, while 333-4444, with
  // 7 digits, is left out.
  const struct {
    const char* caso;
    const char* logradouro;
    const char* numero;
    const char* bairro;
    int cidade;
    const char* cep;
    const char* telefone;
    bool endereco;
    // The expected postal code without its hyphen, 20040-020 becoming 20040020. It is 0 both for a
    // dropped address and for a whole one that has no postal code, so the flag before it is needed
    // to tell the two apart.
    int cepDoc;
    const char* fone;
  } casos[] = {
      {"whole", "Rua A", "10", "Centro", 90, "20040-020", "(21) 3333-4444", true, 20040020, "(21) 3333-4444"},
      {"no postal code", "Rua A", "10", "Centro", 90, "", "3333-4444", true, 0, "3333-4444"},
      {"street of 2", "Ru", "10", "Centro", 90, "20040-020", "3333-4444", false, 0, "3333-4444"},
      {"number of 1", "Rua A", " 1 ", "Centro", 90, "20040-020", "3333-4444", false, 0, "3333-4444"},
      {"district of 2", "Rua A", "10", "Ce", 90, "20040-020", "3333-4444", false, 0, "3333-4444"},
      {"no municipality code", "Rua A", "10", "Centro", 91, "20040-020", "3333-4444", false, 0, "3333-4444"},
      {"postal code of 7", "Rua A", "10", "Centro", 90, "2004002", "333-4444", false, 0, ""},
      {"street and district of 3", "Rua", "10", "Sul", 90, "20040-020", "3333-4444", true, 20040020, "3333-4444"},
      {"street of 2 among blanks", "  Ru ", "10", "Centro", 90, "20040-020", "3333-4444", false, 0, "3333-4444"},
      {"district of 2 among blanks", "Rua A", "10", " Ce  ", 90, "20040-020", "3333-4444", false, 0, "3333-4444"},
      {"postal code of 9", "Rua A", "10", "Centro", 90, "200400200", "3333-4444", false, 0, "3333-4444"},
  };
  // Counts up before each insert, so the first row of the table becomes customer 81. The two sales
  // after the loop use 81 as the customer with a whole address, hence that row must stay first.
  int cliente = 80;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ++cliente;
    Exec("insert into cliente (codcliente, razaosocialnome, cnpjcpf, logradouro, numero, complemento, bairro, "
         "codcidade, cep, telefone, inativo) values (:c, :nome, '529.982.247-25', :lgr, :nro, ' Fundos ', :bairro, "
         ":cidade, :cep, :fone, false)",
         {{"c", cliente}, {"nome", nome}, {"lgr", c.logradouro}, {"nro", c.numero}, {"bairro", c.bairro},
          {"cidade", c.cidade}, {"cep", c.cep}, {"fone", c.telefone}});
    // Each sale is marked as a delivery, so a missing transport can only come from an address that
    // was not usable.
    const int32_t v = Venda("codcliente, entrega", QStringLiteral("%1, true").arg(cliente));
    Item(v, 2, 1, 10);
    Pagamento(v, 1, "Dinheiro", 10, 0);
    TbvNFe nfe;
    nfe.GerarNFCe(v, false);
    const TNFe& n = nfe.NFe();
    EXPECT_EQ(n.Dest.CNPJCPF, "52998224725");
    EXPECT_EQ(n.Dest.indIEDest, inNaoContribuinte);
    EXPECT_EQ(n.Dest.xNome, nome);
    EXPECT_EQ(n.Dest.EnderDest.nro, c.endereco ? QString::fromUtf8(c.numero) : QString());
    EXPECT_EQ(n.Dest.EnderDest.xBairro, c.endereco ? QString::fromUtf8(c.bairro) : QString());
    // The complement is written with its blanks, as stored, and is no part of the decision whether
    // the address is usable. It goes when the rest of the address goes.
    EXPECT_EQ(n.Dest.EnderDest.xCpl, c.endereco ? QStringLiteral(" Fundos ") : QString());
    EXPECT_EQ(n.Dest.EnderDest.cMun, c.endereco ? 3304557 : 0);
    EXPECT_EQ(n.Dest.EnderDest.xMun, c.endereco ? QStringLiteral("Rio de Janeiro") : QString());
    EXPECT_EQ(n.Dest.EnderDest.UF, c.endereco ? QStringLiteral("RJ") : QString());
    EXPECT_EQ(n.Dest.EnderDest.fone, QString::fromUtf8(c.fone));
    EXPECT_EQ(n.Dest.EnderDest.xLgr, c.endereco ? QString::fromUtf8(c.logradouro) : QString());
    EXPECT_EQ(n.Dest.EnderDest.CEP, c.cepDoc);
    // The product sold is the one made a fuel above, because only a fuel group has a state of
    // consumption. It follows the delivery: the customer's RJ with a usable address, the emitter's
    // SP without one.
    EXPECT_EQ(n.Det[0]->Prod.comb.UFcons, c.endereco ? "RJ" : "SP");
    // The sale charges no freight, so a delivery is for the recipient's account. Carrier, freight
    // mode and kind of presence change together: a sale marked as a delivery but lacking a usable
    // address is written as an ordinary one over the counter.
    EXPECT_EQ(n.Transp.modFrete, c.endereco ? mfContaDestinatario : mfSemFrete);
    EXPECT_EQ(n.Transp.Transporta.xNome, c.endereco ? QStringLiteral("O PROPRIO") : QString());
    EXPECT_EQ(n.Ide.indPres, c.endereco ? pcEntregaDomicilio : pcPresencial);
  }

  // A delivery to the whole address that charges freight: the freight is the emitter's.
  const int32_t v = Venda("codcliente, entrega, valorfrete, valortotalproduto", "81, true, 5, 10");
  Item(v, 2, 1, 10);
  Pagamento(v, 1, "Dinheiro", 15, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  EXPECT_EQ(nfe.NFe().Transp.modFrete, mfContaEmitente);
  EXPECT_EQ(nfe.NFe().Transp.Transporta.xNome, QStringLiteral("O PROPRIO"));
  EXPECT_EQ(nfe.NFe().Ide.indPres, pcEntregaDomicilio);
  EXPECT_EQ(nfe.NFe().Total.ICMSTot.vFrete, Currency(5));
  // The freight stays freight here and is added to the value: 10 + 5 = 15. The next test has the
  // same amounts without a recipient, and there the 5 appears as a surcharge instead.
  EXPECT_EQ(nfe.NFe().Total.ICMSTot.vNF, Currency(15));

  // The whole address on a sale that is no delivery: no transport.
  const int32_t balcao = Venda("codcliente, entrega", "81, false");
  Item(balcao, 2, 1, 10);
  Pagamento(balcao, 1, "Dinheiro", 10, 0);
  TbvNFe semEntrega;
  semEntrega.GerarNFCe(balcao, false);
  // The address belongs to the recipient and is written whether or not there is a delivery. Only
  // the transport group and the kind of presence depend on the sale's delivery mark.
  EXPECT_EQ(semEntrega.NFe().Dest.EnderDest.cMun, 3304557);
  EXPECT_EQ(semEntrega.NFe().Transp.modFrete, mfSemFrete);
  EXPECT_EQ(semEntrega.NFe().Transp.Transporta.xNome, QString());
  EXPECT_EQ(semEntrega.NFe().Ide.indPres, pcPresencial);
}

// Without a recipient who can carry it, the sale's freight goes to the items as surcharge, and the sale is
// stored without freight.
TEST_F(GerarNFCe, AFreightNoRecipientCanCarryBecomesTheItemsSurcharge)
{
  const int32_t v = Venda("valorfrete, valortotalproduto", "5, 10");
  Item(v, 2, 1, 10);
  Pagamento(v, 1, "Dinheiro", 15, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const TNFe& n = nfe.NFe();
  // The 5 of freight moves from one field to the other and is not lost: the document is still
  // worth 10 + 5 = 15, which is also what was paid. Leaving it in both fields would give 20.
  EXPECT_EQ(n.Det[0]->Prod.vFrete, Currency(0));
  EXPECT_EQ(n.Det[0]->Prod.vOutro, Currency(5));
  EXPECT_EQ(n.Total.ICMSTot.vFrete, Currency(0));
  EXPECT_EQ(n.Total.ICMSTot.vOutro, Currency(5));
  EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(15));
  // Checks that the move is stored and not just made in the document, since a later build reads
  // the sale again. The casts drop trailing zeros so that the text is 0|5|15, and as concat_ws
  // skips nulls, a freight set to null instead of 0 would give 5|15 and fail.
  EXPECT_EQ(Texto("select concat_ws('|', valorfrete::float8, descontoacrescimoproduto::float8, valortotalnf::float8) "
                  "from venda where codvenda = :v",
                  {{"v", v}}),
            "0|5|15");
  Validado(nfe);
}

// An item's product line: a doubled backslash of the description written once; CEST only with 7 characters
// once trimmed, and then as stored; a taxable quantity of its own gives the taxable unit price of the total.
TEST_F(GerarNFCe, AnItemsDescriptionCestAndTaxableQuantity)
{
  // A raw string, so both backslashes reach the database and the product really holds a doubled
  // one. The CEST of the first product has 7 characters only when its leading blank is counted, so
  // it has 6 once trimmed and is left out.
  Exec(R"(update produto set descricao = 'Caixa \\ Ovos', cest = ' 123456' where codproduto = 1;
          update produto set qtdtribporunitario = 6 where codproduto = 2;
          update produto set cest = '1234567' where codproduto = 3;
          update configuracaonfce set webservicesambiente = 'Produção')"); // the first item keeps its name
  const int32_t v = Venda();
  Item(v, 1, 1, 10);
  Item(v, 2, 2, 12);
  Item(v, 3, 1, 5);
  Pagamento(v, 1, "Dinheiro", 39, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const TNFe& n = nfe.NFe();
  ASSERT_EQ(n.Det.Count(), 3);
  EXPECT_EQ(n.Det[0]->Prod.xProd, QStringLiteral(R"(Caixa \ Ovos)"));
  EXPECT_TRUE(n.Det[0]->Prod.CEST.isEmpty());
  EXPECT_EQ(n.Det[2]->Prod.CEST, "1234567");
  EXPECT_EQ(n.Det[0]->Prod.qTrib, n.Det[0]->Prod.qCom);
  EXPECT_EQ(n.Det[0]->Prod.vUnTrib, n.Det[0]->Prod.vUnCom);
  // Two units sold with 6 taxable units in each make 12, and the total of 24 over 12 gives 2 for
  // each taxable unit. The commercial price stays at 12, so quantity times price is 24 in both
  // pairs of fields.
  EXPECT_EQ(n.Det[1]->Prod.qTrib, Currency(12));
  EXPECT_DOUBLE_EQ(n.Det[1]->Prod.vUnTrib, 2.0);
  EXPECT_DOUBLE_EQ(n.Det[1]->Prod.vUnCom, 12.0);
}

// An item's medicine group from its product's registration, its fuel group from its ANP code (0 when the code
// is no number), its taxable unit (the sale's unit when none or blank), its own note and its approximate taxes
// as stored.
TEST_F(GerarNFCe, AnItemsMedicineFuelUnitNoteAndApproximateTaxes)
{
  // An ANP code or a registration of blanks is none.
  Exec("update produto set registroms = '1234567890123', motivoisencao = 'Isento', precorevista = 9.9, "
       "unidademedidatrib = '   ', codigoanp = '  ' where codproduto = 1;"
       "update produto set codigoanp = '210203001', descanp = 'GLP', percentualglpderivadopetroleo = 60, "
       "registroms = '   ', "
       "percentualgasnatual = 30, percentualgastnaturalimportado = 10, valorpartilhaglp = 1.5 where codproduto = 2;"
       "update produto set codigoanp = 'ABC', unidademedidatrib = 'KG' where codproduto = 3");
  // Three items for three situations: a medicine whose fuel code and taxable unit are just blanks,
  // a fuel whose registration is just blanks, and a product with a fuel code that is not a number.
  // Blanks must count as absent, or an item would get a group with nothing to say.
  const int32_t v = Venda();
  Item(v, 1, 1, 10, "infadprod, valorimpostoibpt", "'Sem gelo', 1.23");
  Item(v, 2, 1, 20);
  Item(v, 3, 1, 5);
  Pagamento(v, 1, "Dinheiro", 35, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const TNFe& n = nfe.NFe();
  ASSERT_EQ(n.Det.Count(), 3);
  const TProd& remedio = n.Det[0]->Prod;
  EXPECT_EQ(remedio.cProd, "1");
  ASSERT_EQ(remedio.med.Count(), 1);
  EXPECT_EQ(remedio.med[0]->cProdANVISA, "1234567890123");
  EXPECT_EQ(remedio.med[0]->xMotivoIsencao, "Isento");
  EXPECT_EQ(remedio.med[0]->vPMC, Currency(9.9));
  EXPECT_TRUE(remedio.comb.UFcons.isEmpty()) << "no ANP code, no fuel group";
  EXPECT_EQ(remedio.uTrib, "UN") << "a taxable unit of blanks is none";
  EXPECT_EQ(n.Det[0]->infAdProd, "Sem gelo");
  EXPECT_EQ(n.Det[0]->Imposto.vTotTrib, Currency(1.23));
  // Only the first item was stored with approximate taxes, so the second has 0 and the total is
  // the 1.23 of the first alone.
  EXPECT_EQ(n.Det[1]->Imposto.vTotTrib, Currency());
  EXPECT_EQ(n.Total.ICMSTot.vTotTrib, Currency(1.23)) << "the sale's approximate taxes";
  const TProd& gas = n.Det[1]->Prod;
  EXPECT_EQ(gas.med.Count(), 0);
  EXPECT_EQ(gas.comb.cProdANP, 210203001);
  EXPECT_EQ(gas.comb.descANP, "GLP");
  EXPECT_EQ(gas.comb.UFcons, "SP");
  EXPECT_EQ(gas.comb.pGLP, Currency(60));
  EXPECT_EQ(gas.comb.pGNn, Currency(30));
  EXPECT_EQ(gas.comb.pGNi, Currency(10));
  EXPECT_EQ(gas.comb.vPart, Currency(1.5));
  const TProd& outro = n.Det[2]->Prod;
  EXPECT_EQ(outro.cProd, "3");
  // A code that cannot be read as a number becomes 0, but the fuel group is still made, as its
  // state of consumption shows. Only an empty or blank code means that there is no group.
  EXPECT_EQ(outro.comb.cProdANP, 0);
  EXPECT_EQ(outro.comb.UFcons, "SP");
  EXPECT_EQ(outro.uTrib, "KG");
}

// Each item carries its sale's live batches by key, quantities at four places, unset dates as zero.
TEST_F(GerarNFCe, EachItemCarriesItsLiveBatchesInTheOrderRecorded)
{
  // The items must exist before the batches, because a sold batch points to the item's sequencia,
  // which the database gives when the item is inserted. The lambda below reads it back for each
  // product.
  const int32_t v = Venda();
  Item(v, 1, 4, 10);
  Item(v, 2, 1, 5);
  Pagamento(v, 1, "Dinheiro", 45, 0);
  const auto seq = [&](int produto) {
    return Numero(QStringLiteral("select sequencia from produtovenda where codvenda = :v and codproduto = :p"),
                  {{"v", v}, {"p", produto}});
  };
  Exec("insert into loteproduto (codloteproduto, codproduto, numerolote, datacompra, datavalidade, "
       "codigoagregacao) values (1, 1, 'A1', '2026-01-05', '2027-01-05', 'AG1'), (2, 1, 'B2', null, null, null), "
       "(3, 1, 'C3', '2026-02-01', '2027-02-01', null)");
  // The keys are deliberately out of order, 13 before 11 and 12, so that reading the rows as
  // inserted would not give A1, B2, C3. Rows 14 and 16 are cancelled. The first belongs to an item
  // with other live batches and the second is all its item has, so both a partly and a wholly
  // emptied list are covered.
  Exec(QStringLiteral("insert into loteprodutovendanf (codloteprodutovendanf, codproduto, codvenda, "
                      "sequenciaprodutovenda, codloteproduto, qlote, cancelado, codigoagregacao) values "
                      "(13, 1, :v, :s1, 3, 1.00006, false, null), (11, 1, :v, :s1, 1, 2.5, false, 'OUTRO'), "
                      "(12, 1, :v, :s1, 2, 0.33333, false, null), (14, 1, :v, :s1, 1, 9, true, null), "
                      "(16, 1, :v, :s2, 1, 1, true, null)"),
       {{"v", v}, {"s1", seq(1)}, {"s2", seq(2)}});
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const TNFe& n = nfe.NFe();
  ASSERT_EQ(n.Det.Count(), 2);
  const auto& r = n.Det[0]->Prod.rastro;
  ASSERT_EQ(r.Count(), 3);
  EXPECT_EQ(r[0]->nLote, QStringLiteral("A1"));
  EXPECT_EQ(r[1]->nLote, QStringLiteral("B2"));
  EXPECT_EQ(r[2]->nLote, QStringLiteral("C3"));
  EXPECT_EQ(r[0]->qLote, Currency(2.5));
  // Quantities keep four decimals: 0.33333 becomes 0.3333, and 1.00006 becomes 1.0001 where
  // cutting would give 1.0000.
  EXPECT_EQ(r[1]->qLote, Currency(0.3333));
  EXPECT_EQ(r[2]->qLote, Currency(1.0001)); // rounded, not cut
  EXPECT_EQ(bv::ToQDate(r[0]->dFab.Val), QDate(2026, 1, 5));
  EXPECT_EQ(bv::ToQDate(r[0]->dVal.Val), QDate(2027, 1, 5));
  // The second batch has no dates in the register. They must arrive as 0, the unset value, and not
  // as some date made from a null.
  EXPECT_EQ(r[1]->dFab.Val, 0);
  EXPECT_EQ(r[1]->dVal.Val, 0);
  EXPECT_EQ(r[0]->cAgreg, QStringLiteral("AG1")); // the register's, not the sold row's
  EXPECT_TRUE(r[1]->cAgreg.isEmpty());
  EXPECT_EQ(n.Det[1]->Prod.rastro.Count(), 0); // its only batch was cancelled
}

// A number of the document that cannot be read stops the build with the field and the text it found.
TEST_F(GerarNFCe, AnUnreadableSeriesOrEmitterCepStopsTheBuild)
{
  // The two messages differ in what they quote. The postal code is reduced to its digits before it
  // is read, so "sem cep" is quoted as an empty text, while the series is quoted as it is stored.
  const struct {
    const char* nome;
    const char* sql;
    const char* erro;
  } casos[] = {
      {"emitter's CEP without digits", "update emitente set cep = 'sem cep'", "CEP do emitente inválido: \"\""},
      {"a series that is no number", "update modeloserie set serie = 'A1'", "Série inválido: \"A1\""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Resets the database for each case. Otherwise the second case would still have the broken
    // postal code of the first and could stop at that error instead of its own.
    SetUp();
    Exec(QLatin1String(c.sql));
    const int32_t v = Venda();
    Item(v, 1, 1, 10);
    Pagamento(v, 1, "Dinheiro", 10, 0);
    TbvNFe nfe; // the emitter is read when the object is made
    try {
      nfe.GerarNFCe(v, false);
      // Reached only when the build did not throw. It records the failure and lets the loop go on
      // to the next case.
      ADD_FAILURE() << "built";
    } catch (const std::exception& e) {
      EXPECT_EQ(bv::ExceptionMessage(e), QString::fromUtf8(c.erro));
    }
  }
}

// Discount and charge must appear side by side in their own fields and must not be netted into
// one. The amounts: items of 94 and 50 net make the 144 of the sale, and the sale's charge of 2
// makes the 146 paid.
TEST_F(GerarNFCe, DiscountAndChargeAreBothKept)
{
  // An item with its own discount and charge, and a sale-level charge apportioned over the items.
  const int32_t v = Venda("descontoacrescimoproduto, valortotalproduto", "2, 144");
  Item(v, 1, 1, 100, "descontoitem, acrescimoitem", "10, 4");
  // Sets the net total by hand: 100 - 10 + 4 = 94. The builder has to work back from it to the
  // gross of 100 checked below, and a unit price taken from the net total would give 94.
  Exec(QStringLiteral("update produtovenda set valortotal = 94 where codvenda = :v and codproduto = 1"), {{"v", v}});
  Item(v, 2, 1, 50);
  Pagamento(v, 1, "Dinheiro", 146, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  TNFe& n = nfe.NFe();
  const TProd& p = n.Det[0]->Prod;
  EXPECT_EQ(p.vProd, Currency(100));
  // With an item discount or charge the unit price is the item's gross over its quantity.
  EXPECT_DOUBLE_EQ(p.vUnCom, 100.0);
  EXPECT_DOUBLE_EQ(p.vUnTrib, 100.0);
  // Lower bounds, because a share of the sale's own charge comes on top of the item's 4. How the 2
  // are split over the items is not fixed here, only that the totals are the sums of what the
  // items got.
  EXPECT_GE(p.vDesc, Currency(10));
  EXPECT_GE(p.vOutro, Currency(4));
  Currency desc, outro, prod;
  for (int i = 0; i < n.Det.Count(); ++i) {
    desc += n.Det[i]->Prod.vDesc;
    outro += n.Det[i]->Prod.vOutro;
    prod += n.Det[i]->Prod.vProd;
  }
  const TICMSTot& t = n.Total.ICMSTot;
  EXPECT_EQ(t.vDesc, desc);
  EXPECT_EQ(t.vOutro, outro);
  EXPECT_EQ(t.vProd, prod);
  // With the numbers of this sale: 150 gross, less 10, plus the 4 of the item and the 2 of the
  // sale, is 146.
  EXPECT_EQ(t.vNF, t.vProd - t.vDesc + t.vOutro);
  Validado(nfe);
}

// Each item's discount is its share of the sale's discount and its own; its insurance is its share of the
// sale's.
TEST_F(GerarNFCe, AnItemCarriesItsShareOfTheSalesDiscountAndInsurance)
{
  // A negative value in descontoacrescimoproduto is a discount and a positive one a charge, as in
  // the test before. Net items of 90 and 50 make 140, and 140 - 3 + 4 is the 141 paid.
  const int32_t v = Venda("descontoacrescimoproduto, valorseguro, valortotalproduto", "-3, 4, 140");
  Item(v, 1, 1, 100, "descontoitem", "10");
  Exec(QStringLiteral("update produtovenda set valortotal = 90 where codvenda = :v and codproduto = 1"), {{"v", v}});
  Item(v, 2, 1, 50);
  Pagamento(v, 1, "Dinheiro", 141, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const TNFe& n = nfe.NFe();
  ASSERT_EQ(n.Det.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // Reads the column as a whole number of ten-thousandths, the unit of Raw(), so the comparison
    // is exact and no decimal fraction passes through a double.
    const auto coluna = [&](const char* c) {
      return Numero(QStringLiteral("select round(%1::numeric * 10000) from produtovenda where codvenda = :v and "
                                   "codproduto = :p")
                        .arg(QLatin1String(c)),
                    {{"v", v}, {"p", i + 1}});
    };
    EXPECT_GT(coluna("desconto"), 0) << "a share of the sale's discount";
    EXPECT_GT(coluna("valorseguro"), 0);
    // The row's desconto holds only the share of the sale's discount, while the document's field
    // holds the share and the item's own together. The first item's own 10.00 is 100000 in
    // ten-thousandths, and the second item has none.
    EXPECT_EQ(n.Det[i]->Prod.vDesc.Raw(), coluna("desconto") + (i == 0 ? 100000 : 0));
    EXPECT_EQ(n.Det[i]->Prod.vSeg.Raw(), coluna("valorseguro"));
  }
  // 10 of the first item plus the 3 of the sale. The shares must add up to exactly 3, so whatever
  // is left by rounding them has to land on one of the items.
  EXPECT_EQ(n.Total.ICMSTot.vDesc, Currency(13));
  EXPECT_EQ(n.Total.ICMSTot.vSeg, Currency(4));
  EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(141));
  Validado(nfe);
}

// With one unit sold, each amount equals its rate: 1.50 for the operation and 0.50 withheld. The
// two rates differ so that a value written in the other's field would show. The last part looks
// for the withheld amount in the XML itself, as a field filled in memory could still be left out
// by the writer.
TEST_F(GerarNFCe, Cst15FillsTheWithheldSinglePhaseField)
{
  // The pipeline takes the ad-rem rates from the product.
  Exec("update produto set cst = '015', adremicms = 1.5, adremicmsreten = 0.5");
  const int32_t v = Venda();
  Item(v, 1, 1, 10);
  Pagamento(v, 1, "Dinheiro", 10, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const TICMS& icms = nfe.NFe().Det[0]->Imposto.ICMS;
  ASSERT_EQ(icms.CST, cst15);
  EXPECT_EQ(icms.adRemICMS, Currency(1.5));
  EXPECT_EQ(icms.vICMSMono, Currency(1.5));
  EXPECT_EQ(icms.adRemICMSReten, Currency(0.5));
  EXPECT_EQ(icms.vICMSMonoReten, Currency(0.5));
  EXPECT_EQ(icms.vICMSMonoRet, Currency()); // CST 15 has no field for earlier withholding
  const QByteArray xml = Validado(nfe);
  EXPECT_TRUE(xml.contains("<vICMSMonoReten>0.50</vICMSMonoReten>")) << xml.constData();
}

// The single-phase fuel CSTs 02 and 61: each carries its quantity, ad rem rate and ICMS from the item, the
// other's fields left as they start.
TEST_F(GerarNFCe, Cst02And61CarryTheirSinglePhaseFields)
{
  const struct {
    const char* cst;
    TCSTIcms codigo;
    double qBCMono, adRemICMS, vICMSMono, qBCMonoRet, adRemICMSRet, vICMSMonoRet;
  } casos[] = {
      {"002", cst02, 4, 1.5, 6, 0, 0, 0},
      {"061", cst61, 0, 0, 0, 4, 0.7, 2.8},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cst);
    // Both rates are set on the product in both rounds, so the zeros expected for the other CST
    // show that the CST chooses the fields and that a rate stored on the product is not written
    // just because it is there. The amounts are 4 x 1.5 = 6 and 4 x 0.7 = 2.8.
    Exec("update produto set cst = :cst, adremicms = 1.5, adremicmsret = 0.7", {{"cst", c.cst}});
    const int32_t v = Venda();
    Item(v, 1, 4, 10);
    Pagamento(v, 1, "Dinheiro", 40, 0);
    TbvNFe nfe;
    nfe.GerarNFCe(v, false);
    const TICMS& icms = nfe.NFe().Det[0]->Imposto.ICMS;
    ASSERT_EQ(icms.CST, c.codigo);
    EXPECT_EQ(icms.qBCMono, Currency(c.qBCMono));
    EXPECT_EQ(icms.adRemICMS, Currency(c.adRemICMS));
    EXPECT_EQ(icms.vICMSMono, Currency(c.vICMSMono));
    EXPECT_EQ(icms.qBCMonoRet, Currency(c.qBCMonoRet));
    EXPECT_EQ(icms.adRemICMSRet, Currency(c.adRemICMSRet));
    EXPECT_EQ(icms.vICMSMonoRet, Currency(c.vICMSMonoRet));
    Validado(nfe);
  }
}

namespace {

// The sum of a field over the item groups of a kind (<ICMS>, <PIS>, <COFINS>, <prod>) of a document.
double SomaItens(const QByteArray& xml, const QString& grupo, const QString& campo)
{
  double soma = 0;
  // The shortest match is taken, so each group ends at its own end tag and does not run on to the
  // last one in the document. The tag is matched with its closing bracket, which keeps ICMSTot
  // from counting as ICMS.
  const QRegularExpression g(QStringLiteral("<%1>(.*?)</%1>").arg(grupo),
                             QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression c(QStringLiteral("<%1>([-0-9.]+)</%1>").arg(campo));
  for (auto it = g.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
    for (auto v = c.globalMatch(it.next().captured(1)); v.hasNext();)
      soma += v.next().captured(1).toDouble();
  return soma;
}

double Total(const QByteArray& xml, const QString& campo)
{
  // ICMSTot stands once in a document, so the sum over its groups is simply the field's value. A
  // field that is missing gives 0, which cannot be told from a written zero here.
  return SomaItens(xml, QStringLiteral("ICMSTot"), campo);
}

} // namespace

// Compares the document with itself: each total is read from the XML and so are the item fields,
// so the rounding is that of the written figures. A total taken from the stored rows could differ,
// since a row may hold values that its CST does not let the document show.
TEST_F(GerarNFCe, TotalsAreTheSumsOfWhatTheItemsCarry)
{
  // One item of the case beside one taxed at 18% under CST 00 (CSOSN 102 for the Simples).
  const struct {
    const char* nome;
    int crt;
    const char* cst; // of the first product: its CST, or its CSOSN for the Simples
    const char* cstpis;
  } casos[] = {
      {"CST 00", 3, "000", "01"}, {"CST 20", 3, "020", "01"},    {"CST 40", 3, "040", "01"},
      {"CST 60", 3, "060", "01"}, {"CST 90", 3, "090", "01"},    {"PIS and COFINS 07", 3, "000", "07"},
      {"CSOSN 102", 1, "102", "01"}, {"CSOSN 500", 1, "500", "01"}, {"CSOSN 900", 1, "900", "01"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Exec("update regimetributario set nomeregime = :regime", {{"regime", c.crt == 1 ? "Simples Nacional" : "Normal"}});
    // Puts all the products back to the plain case before the first one gets the codes of this
    // round, so nothing carries over from the round before. The reduction of 10 is given in each
    // round, also to codes that have no use for it.
    Exec("update produto set cst = '000', csosn = '102', cstpis = '01', cstcofins = '01', reducaoicms = 0");
    Exec(QStringLiteral("update produto set %1 = :cst, cstpis = :cstpis, cstcofins = :cstpis, reducaoicms = 10 where "
                        "codproduto = 1")
             .arg(QLatin1String(c.crt == 1 ? "csosn" : "cst")),
         {{"cst", c.cst}, {"cstpis", c.cstpis}});
    const int32_t v = Venda();
    // 3 x 15.10 is 45.30 and 2 x 12.35 is 24.70, together the 70 paid. The prices are uneven so
    // that the taxes need rounding and a total worked from the whole sale could miss the sum of
    // the items by a cent.
    Item(v, 1, 3, 15.1);
    Item(v, 2, 2, 12.35);
    Pagamento(v, 1, "Dinheiro", 70, 0);
    TbvNFe nfe;
    nfe.GerarNFCe(v, false);
    const QByteArray xml = Validado(nfe);
    // The withheld ICMS has one name in the items, vICMSST, and another in the totals, vST, which
    // is why each entry gives both. Only the first entry spells out std::tuple: it fixes the type
    // of the list, which the bare braces after it cannot do.
    for (const auto& [grupo, campo, total] :
         {std::tuple{"ICMS", "vBC", "vBC"}, {"ICMS", "vICMS", "vICMS"}, {"ICMS", "vBCST", "vBCST"},
          {"ICMS", "vICMSST", "vST"}, {"prod", "vProd", "vProd"}, {"prod", "vDesc", "vDesc"},
          {"prod", "vOutro", "vOutro"}, {"PIS", "vPIS", "vPIS"}, {"COFINS", "vCOFINS", "vCOFINS"}})
      EXPECT_NEAR(Total(xml, QLatin1String(total)), SomaItens(xml, QLatin1String(grupo), QLatin1String(campo)), 1e-9)
          << total << "\n" << xml.constData();
    EXPECT_NEAR(Total(xml, "vNF"), Total(xml, "vProd") - Total(xml, "vDesc") + Total(xml, "vOutro") + Total(xml, "vST"),
                1e-9);
    if (c.crt == 3) EXPECT_GT(Total(xml, "vICMS"), 0) << "the CST 00 item is taxed";
    if (QLatin1String(c.nome) == QLatin1String("CST 60"))
      EXPECT_GT(Numero(QStringLiteral("select round(sum(baseicms) * 100) from produtovenda where codvenda = :v"), {{"v", v}}),
                qRound64(Total(xml, "vBC") * 100))
          << "the rows carry a base that the CST 60 group does not";
  }
}

namespace {

// The text of the element at a path of start tags ("det nItem=\"1\"", "IBSCBS", "vBC"), each looked for
// inside the one before; a null text when one is missing.
QString NoCaminho(const QByteArray& xml, const std::vector<const char*>& caminho)
{
  // Holds the text still to be searched and shrinks at each step to the inside of the element
  // found. A step therefore matches at any depth below the last one and not only among its direct
  // children, so a path may leave out the levels between.
  QString t = QString::fromUtf8(xml);
  for (const char* passo : caminho) {
    const QString abre = QStringLiteral("<%1>").arg(QLatin1String(passo));
    // The end tag has only the name, so the attributes are cut off at the first blank: the step
    // det nItem="1" is closed by the end tag of det.
    const QString nome = QString::fromLatin1(passo).section(u' ', 0, 0);
    const qsizetype a = t.indexOf(abre);
    // Takes the first end tag of that name after the start tag. A path must therefore not go
    // through an element that holds another one of the same name, as it would be cut short at the
    // inner one.
    const qsizetype b = a < 0 ? -1 : t.indexOf(QStringLiteral("</%1>").arg(nome), a);
    // A null text, unlike an empty one, tells the caller that the element is not there. Callers
    // who convert the result to a number get 0 for it, so those who must know the difference ask
    // for isNull first.
    if (b < 0) return {};
    t = t.mid(a + abre.size(), b - a - abre.size());
  }
  return t;
}

// The sum of a field over the item groups of a kind inside the items (<det>) of a document.
double SomaDet(const QByteArray& xml, const QString& grupo, const QString& campo)
{
  double soma = 0;
  // Stays inside the items because the totals of the reform use the same group names, such as
  // gIBSUF and gCBS. A search over the whole document would add each total to the items it sums
  // up. The blank after "det" keeps the payment's detPag from matching.
  const QRegularExpression det(QStringLiteral("<det [^>]*>(.*?)</det>"), QRegularExpression::DotMatchesEverythingOption);
  for (auto it = det.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
    soma += SomaItens(it.next().captured(1).toUtf8(), grupo, campo);
  return soma;
}

} // namespace

// The tax reform's groups: a sale of 31/12/2025 carries none of them, one of 01/01/2026 carries them when the
// switch is on; each group an NFC-e item can carry, valid against the schema package with its totals
// equal to its items; and the item's stored values in their places of the group.
TEST_F(GerarNFCe, TheReformGroupsStartWithTheSalesOf2026)
{
  // The groups need both the date of the sale and the switch, so the table covers the last day
  // before, the first day of, and that same day with the switch off. The date is that of the
  // sale's row, not the day the test runs.
  const struct {
    const char* nome;
    const char* data;
    bool chave;
    bool grupos;
  } casos[] = {
      {"31/12/2025 with the switch on", "2025-12-31", true, false},
      {"01/01/2026 with the switch on", "2026-01-01", true, true},
      {"01/01/2026 with the switch off", "2026-01-01", false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Exec("update configuracao2 set ativaregrasreforma = :on", {{"on", c.chave}});
    const int32_t v = Venda({}, {}, c.data);
    Item(v, 1, 2, 10);
    Item(v, 2, 1, 15);
    Pagamento(v, 1, "Dinheiro", 35, 0);
    TbvNFe nfe;
    nfe.GerarNFCe(v, false);
    const QByteArray xml = Validado(nfe);
    // One group for each of the two items or none at all. The totals of the reform must come and
    // go with them, which the next lines check.
    EXPECT_EQ(xml.count("<IBSCBS>"), c.grupos ? 2 : 0) << xml.constData();
    EXPECT_EQ(xml.contains("<IBSCBSTot>"), c.grupos);
    EXPECT_EQ(xml.contains("<vNFTot>"), c.grupos);
    EXPECT_EQ(xml.contains("<ISTot>"), false); // the selective tax is never charged by the till
    if (c.grupos) {
      // The base is the value less the ICMS, PIS and COFINS the document carries.
      EXPECT_NEAR(NoCaminho(xml, {"IBSCBSTot", "vBCIBSCBS"}).toDouble(),
                  Total(xml, "vNF") - Total(xml, "vICMS") - Total(xml, "vPIS") - Total(xml, "vCOFINS"), 1e-9);
      EXPECT_GT(Total(xml, "vICMS"), 0);
      // The IBS and CBS are added on top of vNF only in this separate total. The value the
      // customer pays, vNF, stays as it was.
      EXPECT_NEAR(NoCaminho(xml, {"vNFTot"}).toDouble(),
                  Total(xml, "vNF") + NoCaminho(xml, {"IBSCBSTot", "gIBS", "vIBS"}).toDouble() +
                      NoCaminho(xml, {"IBSCBSTot", "gCBS", "vCBS"}).toDouble(),
                  1e-9);
    }
  }
}

// Products created as the demo shop creates them, with an NCM and no classification, sell with their groups.
TEST_F(GerarNFCe, ProductsCreatedWithoutAClassificationSellWithTheirGroups)
{
  // The products made below have no classification stored, so it has to come from their NCM:
  // 22011000 gives 000001 and the other three give 200003. The reform switch must be on for the
  // groups to be built at all.
  Exec("update configuracao2 set ativaregrasreforma = true");
  const struct {
    int produto;
    const char* ncm;
    const char* cclasstrib;
  } produtos[] = {{4, "09012100", "200003"}, {5, "17019900", "200003"}, {6, "22011000", "000001"},
                  {7, "19059090", "200003"}};
  for (const auto& p : produtos)
    Exec(QStringLiteral("insert into produto (codproduto, descricao, codgrupo, unidademedida, cst, csosn, cti, "
                        "aliquotaicms, ncm, cstpis, cstcofins) values (:p, 'Produto ' || :p, 1, 'UN', '000', "
                        "'102', 'TTT', 18, :ncm, '01', '01')"),
         {{"p", p.produto}, {"ncm", p.ncm}});
  const int32_t v = Venda({}, {}, "2026-01-02");
  for (const auto& p : produtos) Item(v, p.produto, 1, 8.75);
  Pagamento(v, 1, "Dinheiro", 35, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const QByteArray xml = Validado(nfe);
  for (int i = 0; i < 4; ++i) {
    // Kept in a named variable because the path holds plain pointers. The bytes must live until
    // NoCaminho has returned, in both calls below.
    const QByteArray det = QStringLiteral("det nItem=\"%1\"").arg(i + 1).toUtf8();
    EXPECT_EQ(NoCaminho(xml, {det.constData(), "IBSCBS", "cClassTrib"}), QLatin1String(produtos[i].cclasstrib));
    EXPECT_FALSE(NoCaminho(xml, {det.constData(), "IBSCBS", "gIBSCBS"}).isNull()) << i;
  }
  // 35.00 less ICMS 6.32 (4 x 1.58), PIS 0.56 (4 x 0.14) and COFINS 2.68 (4 x 0.67).
  EXPECT_NEAR(NoCaminho(xml, {"IBSCBSTot", "vBCIBSCBS"}).toDouble(), 25.44, 1e-9);
  EXPECT_NEAR(Total(xml, "vNF"), 35, 1e-9);
}

// One round for each classification, always on the first product, with a second item at full
// taxation beside it so that the totals have something to add even when the first item has no
// amounts. Three things are checked in each round: the groups present, the totals against the
// items, and the written values against the stored columns.
TEST_F(GerarNFCe, EachReformGroupAnItemCanCarryIsValidAndTotalled)
{
  Exec("update configuracao2 set ativaregrasreforma = true");
  const struct {
    const char* nome;
    const char* cclasstrib;
    std::vector<const char*> com, sem; // item groups the first item has, and has not
  } casos[] = {
      {"full taxation", "000001", {"gIBSCBS", "gIBSUF", "gIBSMun", "gCBS"}, {"gRed", "gIBSCBSMono", "gEstornoCred"}},
      {"rates reduced by 60%", "200034", {"gIBSCBS", "gRed"}, {"gIBSCBSMono"}},
      {"rates reduced by 100%", "200003", {"gIBSCBS", "gRed"}, {"gIBSCBSMono"}},
      {"reduction with credit reversal", "200054", {"gIBSCBS", "gRed"}, {"gIBSCBSMono"}},
      {"immunity, no rate", "410001", {}, {"gIBSCBS", "gIBSCBSMono"}},
      // The sale gives the engine no quantity base nor rate per unit: the single-phase group stays empty.
      {"single-phase charged before", "620006", {}, {"gIBSCBS", "gRed"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Only the first product gets a stored class. The second has none and is classified by the
    // build, which gives it the full group asserted further down.
    Exec("update produto set cclasstrib_nfce = :c where codproduto = 1", {{"c", c.cclasstrib}});
    const int32_t v = Venda({}, {}, "2026-03-02");
    Item(v, 1, 3, 15.1, "descontoitem", "0.30");
    // 3 x 15.10 is 45.30, less the discount of 0.30 is 45. The helper has stored the total without
    // the discount, so it is put right here.
    Exec("update produtovenda set valortotal = 45 where codvenda = :v and codproduto = 1", {{"v", v}});
    Item(v, 2, 2, 12.35);
    Pagamento(v, 1, "Dinheiro", 70, 0);
    TbvNFe nfe;
    nfe.GerarNFCe(v, false);
    const QByteArray xml = Validado(nfe);
    const QString item = NoCaminho(xml, {"det nItem=\"1\"", "IBSCBS"});
    ASSERT_FALSE(item.isNull()) << xml.constData();
    EXPECT_EQ(NoCaminho(xml, {"det nItem=\"1\"", "IBSCBS", "cClassTrib"}), QLatin1String(c.cclasstrib));
    // The first three digits of the classification are its CST, so 200034 must come with CST 200.
    // A pair that disagrees would be a document with two different answers to the same question.
    EXPECT_EQ(NoCaminho(xml, {"det nItem=\"1\"", "IBSCBS", "CST"}), QLatin1String(c.cclasstrib).left(3));
    for (const char* g : c.com)
      EXPECT_TRUE(item.contains(QStringLiteral("<%1>").arg(QLatin1String(g)))) << g << " in " << item.toStdString();
    for (const char* g : c.sem) EXPECT_FALSE(item.contains(QStringLiteral("<%1>").arg(QLatin1String(g)))) << g;
    ASSERT_FALSE(NoCaminho(xml, {"det nItem=\"2\"", "IBSCBS", "gIBSCBS"}).isNull()) << "the item at full taxation";

    // The totals are the sums of the items.
    struct Soma {
      const char* grupo;
      const char* campo;
      std::vector<const char*> total;
    };
    // Pairs a field of the items with the path to its total. Groups that no item of the round
    // carries pass as well, as both sides then read 0. A group written only in the items or only
    // in the totals does not, provided its amount is not 0.
    const Soma somas[] = {{"gIBSCBS", "vBC", {"IBSCBSTot", "vBCIBSCBS"}},
                          {"gIBSCBS", "vIBS", {"IBSCBSTot", "gIBS", "vIBS"}},
                          {"gIBSUF", "vIBSUF", {"IBSCBSTot", "gIBS", "gIBSUF", "vIBSUF"}},
                          {"gIBSMun", "vIBSMun", {"IBSCBSTot", "gIBS", "gIBSMun", "vIBSMun"}},
                          {"gCBS", "vCBS", {"IBSCBSTot", "gCBS", "vCBS"}},
                          {"gEstornoCred", "vIBSEstCred", {"IBSCBSTot", "gEstornoCred", "vIBSEstCred"}},
                          {"gEstornoCred", "vCBSEstCred", {"IBSCBSTot", "gEstornoCred", "vCBSEstCred"}},
                          {"gMonoRet", "vIBSMonoRet", {"IBSCBSTot", "gMono", "vIBSMonoRet"}},
                          {"gMonoRet", "vCBSMonoRet", {"IBSCBSTot", "gMono", "vCBSMonoRet"}}};
    for (const Soma& k : somas)
      EXPECT_NEAR(NoCaminho(xml, k.total).toDouble(), SomaDet(xml, QLatin1String(k.grupo), QLatin1String(k.campo)),
                  1e-9)
          << k.grupo << "/" << k.campo << "\n" << xml.constData();
    EXPECT_NEAR(NoCaminho(xml, {"vNFTot"}).toDouble(),
                Total(xml, "vNF") + NoCaminho(xml, {"IBSCBSTot", "gIBS", "vIBS"}).toDouble() +
                    NoCaminho(xml, {"IBSCBSTot", "gCBS", "vCBS"}).toDouble(),
                1e-9);

    // The item's stored values, each in its place of the group.
    struct Lugar {
      const char* coluna;
      std::vector<const char*> caminho;
    };
    const Lugar lugares[] = {
        {"ibscbs_gibscbs_vbc", {"gIBSCBS", "vBC"}},
        {"ibscbs_gibscbs_gibsuf_pibsuf", {"gIBSCBS", "gIBSUF", "pIBSUF"}},
        {"ibscbs_gibscbs_gibsuf_gred_predaliq", {"gIBSCBS", "gIBSUF", "gRed", "pRedAliq"}},
        {"ibscbs_gibscbs_gibsuf_gred_paliqefet", {"gIBSCBS", "gIBSUF", "gRed", "pAliqEfet"}},
        {"ibscbs_gibscbs_gibsuf_vibsuf", {"gIBSCBS", "gIBSUF", "vIBSUF"}},
        {"ibscbs_gibscbs_gibsmun_pibsmun", {"gIBSCBS", "gIBSMun", "pIBSMun"}},
        {"ibscbs_gibscbs_gibsmun_gred_predaliq", {"gIBSCBS", "gIBSMun", "gRed", "pRedAliq"}},
        {"ibscbs_gibscbs_gibsmun_gred_paliqefet", {"gIBSCBS", "gIBSMun", "gRed", "pAliqEfet"}},
        {"ibscbs_gibscbs_gibsmun_vibsmun", {"gIBSCBS", "gIBSMun", "vIBSMun"}},
        {"ibscbs_gibscbs_vibs", {"gIBSCBS", "vIBS"}},
        {"ibscbs_gibscbs_gcbs_pcbs", {"gIBSCBS", "gCBS", "pCBS"}},
        {"ibscbs_gibscbs_gcbs_gred_predaliq", {"gIBSCBS", "gCBS", "gRed", "pRedAliq"}},
        {"ibscbs_gibscbs_gcbs_gred_paliqefet", {"gIBSCBS", "gCBS", "gRed", "pAliqEfet"}},
        {"ibscbs_gibscbs_gcbs_vcbs", {"gIBSCBS", "gCBS", "vCBS"}},
        {"ibscbs_gestornocred_vibsestcred", {"gEstornoCred", "vIBSEstCred"}},
        {"ibscbs_gestornocred_vcbsestcred", {"gEstornoCred", "vCBSEstCred"}},
        {"ibscbs_gibscbsmono_gmonoret_vibsmonoret", {"gIBSCBSMono", "gMonoRet", "vIBSMonoRet"}},
        {"ibscbs_gibscbsmono_gmonoret_vcbsmonoret", {"gIBSCBSMono", "gMonoRet", "vCBSMonoRet"}},
    };
    for (const Lugar& l : lugares) {
      const QString no = NoCaminho(item.toUtf8(), l.caminho);
      const double coluna = bvtest::Numero(Conexao(),
                                           QStringLiteral("select coalesce(%1, 0) from produtovenda where "
                                                          "codvenda = :v and codproduto = 1")
                                               .arg(QLatin1String(l.coluna)),
                                           {{"v", v}});
      // An element that is not written must have 0 or nothing in its column. This catches an
      // amount that the pipeline worked out but the builder left out of the document.
      if (no.isNull())
        EXPECT_EQ(coluna, 0) << l.coluna << " is not written";
      else
        EXPECT_NEAR(no.toDouble(), coluna, QLatin1String(l.caminho.back()).startsWith(u'v') ? 0.005 : 0.00005)
            << l.coluna;
    }
  }
}

// The IBS/CBS base of each item is vProd + vFrete + vSeg + vOutro - vDesc less the vPIS, vCOFINS, vICMS and
// vICMSMono its document carries (the sale carries no FCP, DIFAL, ISSQN, services nor import tax), its
// amounts and the totals follow from it; the NF-e of an order-route sale (model 55) stores the same.
TEST_F(GerarNFCe, TheReformBaseLeavesOutTheTaxesTheItemsCarry)
{
  Exec("update configuracao2 set ativaregrasreforma = true;"
       "insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 0, 1)");
  // The last column is worked by hand, so it checks the result independently of the formula read
  // from the document further down. For the reduced base: 20 x 0.6667 is 13.33, at 18% that is
  // 2.40, and 20 - 2.40 - 0.33 - 1.52 leaves 15.75. The row with a discount is stored at 2 x 7.50
  // = 15 net, from which the gross of 15.50 is worked back: 15 + 1.00 - 0.50.
  const struct {
    const char* nome;
    const char* produto; // the product's columns
    double qtd, unit;
    const char* colunas; // the item's own
    const char* valores;
    double vBC;          // the base worked by hand
  } casos[] = {
      {"ICMS, PIS and COFINS", "cst = '000'", 1, 18.90, "", "", 13.75},   // 18.90 - 3.40 - 0.31 - 1.44
      {"ICMS on a reduced base", "cst = '020', reducaoicms = 33.33", 2, 10, "", "", 15.75}, // 20 - 2.40 - 0.33 - 1.52
      {"ICMS-ST charged before", "cst = '060'", 1, 12, "", "", 10.89},    // no ICMS in the group: 12 - 0.20 - 0.91
      {"without ICMS nor PIS/COFINS", "cst = '040', cstpis = '06', cstcofins = '06'", 3, 5, "", "", 15},
      {"single-phase fuel", "cst = '002', aliquotaicms = 0, adremicms = 1.5", 4, 6, "", "", 15.78}, // 24 - 6 - 0.40 - 1.82
      // vProd 15.50 + vOutro 0.50 - vDesc 1.00 - 2.70 - 0.25 - 1.14
      {"an own discount and surcharge", "cst = '000'", 2, 7.5, "descontoitem, acrescimoitem", "1.00, 0.50", 10.91},
  };
  // Item n of the sale is product 10 + n and case n - 1 of the table. The loops below rely on
  // this, so the cases must go into the sale in the order of the table.
  int produto = 10;
  const int32_t v = Venda({}, {}, "2026-03-02");
  for (const auto& c : casos) {
    ++produto;
    Exec(QStringLiteral("insert into produto (codproduto, descricao, codgrupo, unidademedida, cst, csosn, cti, "
                        "aliquotaicms, ncm, cstpis, cstcofins) values (:p, 'Produto ' || :p, 1, 'UN', '000', "
                        "'102', 'TTT', 18, '22030000', '01', '01')"),
         {{"p", produto}});
    Exec(QStringLiteral("update produto set %1 where codproduto = :p").arg(QLatin1String(c.produto)), {{"p", produto}});
    Item(v, produto, c.qtd, c.unit, QLatin1String(c.colunas), QLatin1String(c.valores));
  }
  Pagamento(v, 1, "Dinheiro", 104.90, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const QByteArray xml = Validado(nfe);

  // Takes the path by value, since it puts the item's own step in front of it. As levels may be
  // left out, the callers name gIBSUF directly below the item without the groups around it.
  const auto valor = [&](int n, std::vector<const char*> caminho) {
    const QByteArray det = QStringLiteral("det nItem=\"%1\"").arg(n).toUtf8();
    caminho.insert(caminho.begin(), det.constData());
    return NoCaminho(xml, caminho).toDouble(); // absent: 0
  };
  // Rounds half a cent away from zero. The small addition makes up for products that a double
  // holds just below the half: 1.005 x 100 comes out as 100.49999999999999 and would round to 1.00
  // instead of 1.01.
  const auto centavos = [](double x) { return std::round(x * 100 + (x >= 0 ? 1e-7 : -1e-7)) / 100; };
  double somaBC = 0, somaIBS = 0, somaCBS = 0;
  for (int n = 1; n <= int(std::size(casos)); ++n) {
    const auto& c = casos[n - 1];
    SCOPED_TRACE(c.nome);
    const double vBC = valor(n, {"IBSCBS", "gIBSCBS", "vBC"});
    const double formula = valor(n, {"prod", "vProd"}) + valor(n, {"prod", "vFrete"}) + valor(n, {"prod", "vSeg"}) +
                           valor(n, {"prod", "vOutro"}) - valor(n, {"prod", "vDesc"}) - valor(n, {"PIS", "vPIS"}) -
                           valor(n, {"COFINS", "vCOFINS"}) - valor(n, {"ICMS", "vICMS"}) -
                           valor(n, {"ICMS", "vICMSMono"});
    EXPECT_NEAR(vBC, formula, 1e-9) << xml.constData();
    EXPECT_NEAR(vBC, c.vBC, 1e-9);
    // Full taxation: each amount is the base at its rate.
    const double vIBSUF = valor(n, {"gIBSUF", "vIBSUF"}), vIBSMun = valor(n, {"gIBSMun", "vIBSMun"});
    const double vCBS = valor(n, {"gCBS", "vCBS"});
    // The amounts are worked from the base and rate as written in the document, both already
    // rounded, because that is what a reader of the document can recompute.
    EXPECT_NEAR(vIBSUF, centavos(vBC * valor(n, {"gIBSUF", "pIBSUF"}) / 100), 1e-9);
    EXPECT_NEAR(vIBSMun, centavos(vBC * valor(n, {"gIBSMun", "pIBSMun"}) / 100), 1e-9);
    EXPECT_NEAR(vCBS, centavos(vBC * valor(n, {"gCBS", "pCBS"}) / 100), 1e-9);
    EXPECT_NEAR(valor(n, {"gIBSCBS", "vIBS"}), vIBSUF + vIBSMun, 1e-9);
    somaBC += vBC, somaIBS += vIBSUF + vIBSMun, somaCBS += vCBS;
  }
  // These two lines make sure that the cases really use the fields of the formula. If the fuel's
  // ICMS, the discount or the charge were missing, the formula would hold all the same with zeros
  // in their place. The second is a product, so it is above 0 only when both values are there.
  EXPECT_GT(valor(5, {"ICMS", "vICMSMono"}), 0) << "the fuel carries its single-phase ICMS";
  EXPECT_GT(valor(6, {"prod", "vDesc"}) * valor(6, {"prod", "vOutro"}), 0);
  EXPECT_NEAR(NoCaminho(xml, {"IBSCBSTot", "vBCIBSCBS"}).toDouble(), somaBC, 1e-9);
  EXPECT_NEAR(NoCaminho(xml, {"IBSCBSTot", "gIBS", "vIBS"}).toDouble(), somaIBS, 1e-9);
  EXPECT_NEAR(NoCaminho(xml, {"IBSCBSTot", "gCBS", "vCBS"}).toDouble(), somaCBS, 1e-9);
  EXPECT_NEAR(NoCaminho(xml, {"vNFTot"}).toDouble(), Total(xml, "vNF") + somaIBS + somaCBS, 1e-9);

  // The NF-e of the same sale finished by the order route: each item and the sale's totals as the NFC-e's.
  TController_Venda::RateiaETotaliza(v, false, 55, &Conexao());
  // The call above has worked the same rows again as model 55. The expected values come from the
  // XML text taken before it, so this compares the new rows with the NFC-e and not with
  // themselves.
  for (int n = 1; n <= int(std::size(casos)); ++n)
    EXPECT_NEAR(bvtest::Numero(Conexao(),
                               QStringLiteral("select ibscbs_gibscbs_vbc from produtovenda where codvenda = :v and "
                                              "codproduto = :p"),
                               {{"v", v}, {"p", 10 + n}}),
                valor(n, {"IBSCBS", "gIBSCBS", "vBC"}), 1e-9)
        << casos[n - 1].nome;
  const auto totalVenda = [&](const char* coluna) {
    return bvtest::Numero(Conexao(), QStringLiteral("select %1 from venda where codvenda = :v").arg(QLatin1String(coluna)),
                          {{"v", v}});
  };
  EXPECT_NEAR(totalVenda("ibscbstot_vbcibscbs"), somaBC, 1e-9);
  EXPECT_NEAR(totalVenda("ibscbstot_gibs_vibs"), somaIBS, 1e-9);
  EXPECT_NEAR(totalVenda("ibscbstot_gcbs_vcbs"), somaCBS, 1e-9);
}

// Under the normal regime each CST's ICMS group says what it charges: a declared reduction is the one the
// base was worked with, the amount is the base at its rate, the monophase groups state the quantity and the
// ad rem rates their amounts come from (under 53 the operation's ICMS less its deferred part is the ICMS
// owed), the ST groups charge nothing on the operation's base; the IBS/CBS base leaves out what each group
// charges, and the totals add the items up.
TEST_F(GerarNFCe, EachCstsGroupSaysWhatItCharges)
{
  Exec("update configuracao2 set ativaregrasreforma = true;"
       "insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 0, 1), ('TTT', 12, 1)");
  // The amounts of the plain rows are quantity times price, less the reduction, at the rate: for
  // CST 51, 20 x 0.90 = 18 and 18% of it is 3.24; for CST 70, 8.99 x 0.90 = 8.09 and 12% of it is
  // 0.97. In the single-phase rows vBC is 0 and the last column is the amount owed, for CST 15 5 x
  // 1.5 = 7.50.
  const struct {
    const char* cst;
    const char* produto; // the product's columns
    double qtd, unit;
    const char* grupo;
    double vBC, vICMS; // worked by hand (own ICMS), or the monophase ICMS owed
  } casos[] = {
      {"10", "cst = '010', mva = 0", 1, 50, "ICMS10", 50, 9},
      {"15", "cst = '015', aliquotaicms = 0, adremicms = 1.5, adremicmsreten = 0.5", 5, 6, "ICMS15", 0, 7.5},
      {"20", "cst = '020', reducaoicms = 33.33", 2, 10, "ICMS20", 13.33, 2.40},  // 20 x 0.6667
      {"51", "cst = '051', reducaoicms = 10", 1, 20, "ICMS51", 18, 3.24},
      // 5 L at 3.614 less 5 L deferred at 1.30: 18.07 - 6.50
      {"53", "cst = '053', aliquotaicms = 0, adremicms = 3.614, adremicmsdif = 1.30, cstpis = '04', "
             "cstcofins = '04'", 5, 22, "ICMS53", 0, 11.57},
      {"70", "cst = '070', aliquotaicms = 12, reducaoicms = 10", 1, 8.99, "ICMS70", 8.09, 0.97},
      {"90", "cst = '090', reducaoicms = 20", 1, 30, "ICMS90", 24, 4.32},
  };
  const int32_t v = Venda({}, {}, "2026-03-02");
  // The products are numbered from 21, so item n is product 20 + n. The check of the declared
  // reduction looks the product up by that sum.
  int produto = 20;
  for (const auto& c : casos) {
    ++produto;
    Exec(QStringLiteral("insert into produto (codproduto, descricao, codgrupo, unidademedida, cst, csosn, cti, "
                        "aliquotaicms, ncm, cstpis, cstcofins) values (:p, 'Produto ' || :p, 1, 'UN', '000', "
                        "'102', 'TTT', 18, '22030000', '01', '01')"),
         {{"p", produto}});
    Exec(QStringLiteral("update produto set %1 where codproduto = :p").arg(QLatin1String(c.produto)), {{"p", produto}});
    Item(v, produto, c.qtd, c.unit);
  }
  Pagamento(v, 1, "Dinheiro", 268.99, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const QByteArray xml = Validado(nfe);

  const auto no = [&](int n, std::vector<const char*> caminho) {
    const QByteArray det = QStringLiteral("det nItem=\"%1\"").arg(n).toUtf8();
    caminho.insert(caminho.begin(), det.constData());
    return NoCaminho(xml, caminho);
  };
  const auto valor = [&](int n, const std::vector<const char*>& caminho) { return no(n, caminho).toDouble(); };
  const auto centavos = [](double x) { return std::round(x * 100 + (x >= 0 ? 1e-7 : -1e-7)) / 100; };
  for (int n = 1; n <= int(std::size(casos)); ++n) {
    const auto& c = casos[n - 1];
    SCOPED_TRACE(QStringLiteral("CST %1").arg(QLatin1String(c.cst)).toStdString());
    ASSERT_FALSE(no(n, {"ICMS", c.grupo}).isNull()) << xml.constData();
    const auto icms = [&](const char* campo) { return valor(n, {"ICMS", campo}); };
    const double bruto = valor(n, {"prod", "vProd"}) + valor(n, {"prod", "vOutro"}) - valor(n, {"prod", "vDesc"});
    // Whether the group states an ICMS rate of its own tells the ordinary groups from the
    // single-phase ones, which have quantities and amounts per unit instead. It is read from the
    // document, so no list of CSTs has to be kept here.
    const bool proprio = !no(n, {"ICMS", "pICMS"}).isNull();
    if (proprio) {
      // A group without a reduction has no pRedBC, which reads as 0 and leaves the full value as
      // the base. With a reduction of 33.33 on 20 the base is 13.33.
      EXPECT_NEAR(icms("vBC"), centavos(bruto * (1 - icms("pRedBC") / 100)), 1e-9);
      EXPECT_NEAR(icms("vICMS"), centavos(icms("vBC") * icms("pICMS") / 100), 1e-9);
      EXPECT_NEAR(icms("vBC"), c.vBC, 1e-9);
      EXPECT_NEAR(icms("vICMS"), c.vICMS, 1e-9);
    }
    // The reduction declared is the product's, where the group declares one.
    const double reducao = bvtest::Numero(Conexao(), QStringLiteral("select coalesce(reducaoicms, 0) from produto "
                                                                    "where codproduto = :p"),
                                          {{"p", 20 + n}});
    if (QLatin1String(c.cst) != QLatin1String("10")) EXPECT_NEAR(icms("pRedBC"), reducao, 1e-9);
    if (!no(n, {"ICMS", "vBCST"}).isNull()) {
      // With no margin added, the base of the ST is the operation's own base and its rate the
      // same, so the ST less the ICMS already charged is 0: for CST 10, 9 - 9. The group is still
      // written, but adds nothing to the price.
      EXPECT_NEAR(icms("vBCST"), icms("vBC"), 1e-9);
      EXPECT_NEAR(icms("pICMSST"), icms("pICMS"), 1e-9);
      EXPECT_NEAR(icms("vICMSST"), centavos(icms("vBCST") * icms("pICMSST") / 100) - icms("vICMS"), 1e-9);
    }
    if (!no(n, {"ICMS", "vICMSOp"}).isNull())
      EXPECT_NEAR(icms("vICMS"), icms("vICMSOp") - icms("vICMSDif"), 1e-9);
    if (!no(n, {"ICMS", "qBCMono"}).isNull()) {
      EXPECT_NEAR(icms("qBCMono"), c.qtd, 1e-9);
      EXPECT_NEAR(icms("vICMSMono"), c.vICMS, 1e-9);
      // CST 53 has three amounts that must agree: 5 x 3.614 = 18.07 for the operation, 5 x 1.30 =
      // 6.50 deferred, and 11.57 owed. The deferred part is checked twice, from its quantity and
      // rate and from its percentage of the operation, so the percentage needs enough decimals to
      // give 6.50 back. The other branch is CST 15, with its withheld part.
      if (QLatin1String(c.cst) == QLatin1String("53")) {
        EXPECT_NEAR(icms("vICMSMonoOp"), centavos(icms("qBCMono") * icms("adRemICMS")), 1e-9);
        EXPECT_NEAR(icms("vICMSMonoDif"), centavos(icms("qBCMonoDif") * icms("adRemICMSDif")), 1e-9);
        EXPECT_NEAR(icms("vICMSMonoDif"), centavos(icms("vICMSMonoOp") * icms("pDif") / 100), 1e-9);
        EXPECT_NEAR(icms("vICMSMono"), icms("vICMSMonoOp") - icms("vICMSMonoDif"), 1e-9);
      } else {
        EXPECT_NEAR(icms("vICMSMono"), centavos(icms("qBCMono") * icms("adRemICMS")), 1e-9);
        EXPECT_NEAR(icms("qBCMonoReten"), c.qtd, 1e-9);
        EXPECT_NEAR(icms("vICMSMonoReten"), centavos(icms("qBCMonoReten") * icms("adRemICMSReten")), 1e-9);
      }
    }
    // The IBS/CBS base: the value less what the document charges on it.
    const double vBC = valor(n, {"IBSCBS", "gIBSCBS", "vBC"});
    // No item of this sale has freight or insurance, so the gross used here is made of product
    // value, charge and discount alone. Only one of the two ICMS fields is filled in a given
    // group, and the other reads as 0.
    EXPECT_NEAR(vBC, bruto - valor(n, {"PIS", "vPIS"}) - valor(n, {"COFINS", "vCOFINS"}) - icms("vICMS") -
                         icms("vICMSMono"),
                1e-9);
    // The fuel was sold under PIS and COFINS codes that charge nothing, so only the ICMS owed
    // comes off: 110 - 11.57 = 98.43. Taking off the 18.07 of the operation instead would give
    // 91.93.
    if (QLatin1String(c.cst) == QLatin1String("53")) EXPECT_NEAR(vBC, 98.43, 1e-9);
    if (QLatin1String(c.cst) == QLatin1String("70")) EXPECT_NEAR(vBC, 7.19, 1e-9); // 8.99 - 0.97 - 0.15 - 0.68
  }
  for (const auto& [grupo, campo, total] :
       {std::tuple{"ICMS", "vBC", "vBC"}, {"ICMS", "vICMS", "vICMS"}, {"ICMS", "vBCST", "vBCST"},
        {"ICMS", "vICMSST", "vST"}, {"ICMS", "qBCMono", "qBCMono"}, {"ICMS", "vICMSMono", "vICMSMono"},
        {"ICMS", "qBCMonoReten", "qBCMonoReten"}, {"ICMS", "vICMSMonoReten", "vICMSMonoReten"}})
    EXPECT_NEAR(Total(xml, QLatin1String(total)), SomaItens(xml, QLatin1String(grupo), QLatin1String(campo)), 1e-9)
        << total;
  EXPECT_NEAR(Total(xml, "vNF"), 268.99, 1e-9) << "no ST charged on top of the price";
  EXPECT_NEAR(NoCaminho(xml, {"IBSCBSTot", "vBCIBSCBS"}).toDouble(), SomaDet(xml, "gIBSCBS", "vBC"), 1e-9);
}

// The promotions write their discounts into the items before the build, and the document must show
// them as discounts and leave the gross alone: 27 + 10 + 20 = 57, less 9.00 and 1.01, is 46.99.
// The 1.01 falls on two items of 10 and 20, which does not divide into whole cents, so the rounded
// shares still have to add up to it.
TEST_F(GerarNFCe, PromotionDiscountsOfTheItemsAreTheDocumentsDiscount)
{
  // Buy 3 pay 2 at 9.00 (one unit off), and 1.01 off over the two items of another product.
  const int32_t v = Venda();
  Item(v, 1, 3, 9);
  Item(v, 2, 1, 10);
  Item(v, 2, 2, 10);
  TController_Venda::RecalculaTotais(v);
  TController_Venda::AplicaDescontoPromocaoProduto(1, v, 1, 9, 300);
  TController_Venda::AplicaDescontoPromocaoProduto(3, v, 2, 1.01, 600);
  const double total = TController_Venda::GetValorTotalNF(v);
  EXPECT_DOUBLE_EQ(total, 46.99);
  Pagamento(v, 1, "Dinheiro", total, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const QByteArray xml = Validado(nfe);
  EXPECT_NEAR(SomaItens(xml, QStringLiteral("prod"), QStringLiteral("vDesc")), 10.01, 1e-9) << xml.constData();
  EXPECT_NEAR(Total(xml, "vDesc"), 10.01, 1e-9);
  EXPECT_NEAR(Total(xml, "vProd"), 57, 1e-9);
  EXPECT_NEAR(Total(xml, "vNF"), total, 1e-9);
}

// An offline issue can come from the argument of the build or from the stored row of the document.
// The loop covers the first way and the part after it the second, where the argument is false
// throughout.
TEST_F(GerarNFCe, OfflineIdentificationAndQrCodeVersion)
{
  struct Caso {
    const char* cpf; // the sale's consumer document
    bool contingencia;
    TpcnVersaoQrCode versao;
  };
  // Version 2.00 of the QR code needs both an offline issue and a consumer with a CPF. A CNPJ, no
  // document at all, or the same CPF on a normal issue give version 3.00.
  const Caso casos[] = {{"529.982.247-25", true, veqr200},
                        {"11.222.333/0001-81", true, veqr300},
                        {"", true, veqr300},
                        {"529.982.247-25", false, veqr300}};
  for (const auto& c : casos) {
    const int32_t v = Venda("cnpjcpf, nome", QStringLiteral("'%1', 'Consumidor'").arg(QLatin1String(c.cpf)));
    Item(v, 1, 1, 10);
    Pagamento(v, 1, "Dinheiro", 10, 0);
    TbvNFe nfe;
    // The clock is read before and after the build so that the offline moment can be held between
    // the two. Comparing it with a single reading would fail whenever the clock moved on in
    // between.
    const double antes = bv::Now().Val;
    nfe.GerarNFCe(v, c.contingencia);
    const double depois = bv::Now().Val;
    EXPECT_EQ(nfe.VersaoQRCode, c.versao) << c.cpf << c.contingencia;
    EXPECT_EQ(nfe.NFe().Ide.tpEmis, c.contingencia ? teOffLine : teNormal);
    if (c.contingencia) {
      EXPECT_EQ(nfe.NFe().Ide.xJust, "Sem Retorno da Sefaz de Origem!");
      // The offline moment is the build's own.
      EXPECT_GE(nfe.NFe().Ide.dhCont.Val, antes);
      EXPECT_LE(nfe.NFe().Ide.dhCont.Val, depois);
    } else {
      EXPECT_EQ(nfe.NFe().Ide.dhCont.Val, 0);
    }
  }

  // A row holding an offline issue rebuilds it with its own justification and time, without the flag,
  // and its QR code to a CPF keeps version 2.00.
  const int32_t v = Venda("cnpjcpf, nome", "'529.982.247-25', 'Consumidor'");
  Item(v, 1, 1, 10);
  Pagamento(v, 1, "Dinheiro", 10, 0);
  // The row is filled before the first build of this sale, as if an earlier offline issue had left
  // it there. It has to be saved, because the build reads it from the database and not from this
  // object.
  auto row = TController_NFce::GetNFce(v);
  row->Cont_xjust = " Falha de comunicacao com a SEFAZ ";
  // Dates are counted in days, so half a day added to the date is noon.
  row->Cont_dhcont = bv::EncodeDate(2025, 6, 2).Val + 0.5;
  row->Status = "Contingência";
  TController_NFce::Salvar(*row);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  EXPECT_EQ(nfe.NFe().Ide.tpEmis, teOffLine);
  EXPECT_EQ(nfe.NFe().Ide.xJust, " Falha de comunicacao com a SEFAZ "); // as stored
  EXPECT_EQ(nfe.NFe().Ide.dhCont, row->Cont_dhcont);
  EXPECT_EQ(nfe.VersaoQRCode, veqr200);
  Validado(nfe);

  // A justification of blanks is none: the document is a normal one.
  row->Cont_xjust = "   ";
  TController_NFce::Salvar(*row);
  TbvNFe normal;
  normal.GerarNFCe(v, false);
  EXPECT_EQ(normal.NFe().Ide.tpEmis, teNormal);
  EXPECT_EQ(normal.NFe().Ide.dhCont.Val, 0);
}

// Each payment row tests one rule, and the checks below address the rows by position, so the order
// of these calls matters. An extra payment in the middle would move the indexes of all that
// follow.
TEST_F(GerarNFCe, PaymentKindsAndCardData)
{
  const int32_t v = Venda();
  Item(v, 1, 10, 10);
  const int32_t semCnpj = Cartao("AUT9", "", "02");
  const int32_t pix = Cartao("E2E1", "", "");
  const int32_t semTef = Cartao("AUT7", "01027058000191", "01");
  // A card answer on a row not paid by TEF is not read.
  Pagamento(v, 2, "Cartao Credito", 20, 0, "tef, codrespostatef, pay_tipo_operacao",
            QStringLiteral("false, %1, 'CREDIT'").arg(semTef));
  Pagamento(v, 2, "Cartao Credito", 20, 0, "tef, codrespostatef, pay_tipo_operacao",
            QStringLiteral("true, %1, 'DEBIT'").arg(semCnpj));                                // no acquirer
  Pagamento(v, 4, "Pix", 20, 0, "tef, codrespostatef", QStringLiteral("true, %1").arg(pix)); // PIX
  Pagamento(v, 3, "Vale", 20, 2.5);                                                          // another
  Pagamento(v, 1, "Dinheiro", 20, 5);
  const int32_t outraBandeira = Cartao("AUT8", "01027058000191", "77"); // no brand of the table
  Pagamento(v, 2, "Cartao Credito", 0.01, 0, "tef, codrespostatef, pay_tipo_operacao",
            QStringLiteral("true, %1, 'CREDIT'").arg(outraBandeira));
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const TpagCollection& p = nfe.NFe().pag;
  ASSERT_EQ(p.Count(), 6);
  EXPECT_EQ(p[0]->tPag, fpCartaoCredito);
  // The answer this row points to has an acquirer, an authorisation and a brand. None of them may
  // reach the document, because the row is not marked as paid by TEF.
  EXPECT_EQ(p[0]->tpIntegra, tiPagNaoIntegrado);
  EXPECT_EQ(p[0]->tBand, bcOutros);
  EXPECT_TRUE(p[0]->cAut.isEmpty() && p[0]->CNPJ.isEmpty());
  // The form is a credit card but the operation was a debit, and the operation wins. Its answer
  // lacks the acquirer's CNPJ, so the payment is not integrated and neither the authorisation nor
  // the brand of the answer is written.
  EXPECT_EQ(p[1]->tPag, fpCartaoDebito);
  EXPECT_EQ(p[1]->tpIntegra, tiPagNaoIntegrado);
  EXPECT_EQ(p[1]->tBand, bcOutros);
  EXPECT_TRUE(p[1]->cAut.isEmpty());
  EXPECT_EQ(p[2]->tPag, fpPagamentoInstantaneo);
  EXPECT_EQ(p[2]->tpIntegra, tiPagNaoIntegrado);
  // Unlike a card without an acquirer, a PIX keeps the authorisation of its answer although it is
  // not integrated.
  EXPECT_EQ(p[2]->cAut, "E2E1");
  EXPECT_EQ(p[3]->tPag, fpOutro);
  EXPECT_EQ(p[3]->xPag, "Vale");
  EXPECT_EQ(p[5]->tpIntegra, tiPagIntegrado);
  EXPECT_EQ(p[5]->CNPJ, "01027058000191");
  EXPECT_EQ(p[5]->tBand, bcVisa) << "a brand outside the table is its first";
  EXPECT_EQ(p[4]->tPag, fpDinheiro);
  // Each row's amount paid, and a name only for the other kind.
  std::vector<double> pagos;
  for (int i = 0; i < p.Count(); ++i) {
    pagos.push_back(p[i]->vPag.ToDouble());
    if (i != 3) EXPECT_TRUE(p[i]->xPag.isEmpty()) << i;
  }
  EXPECT_EQ(pagos, (std::vector<double>{20, 20, 20, 20, 20, 0.01}));
  // The change of the rows added up, 2.50 of the third form and 5 of the cash. The document has
  // one field for it, while the amounts paid stay as they were entered.
  EXPECT_EQ(p.vTroco, Currency(7.5));
  Validado(nfe);

  // A dynamic PIX charge is an instant payment whatever its form's NFC-e name.
  const int32_t psp = Venda();
  Item(psp, 1, 1, 10);
  // The form used is cash, whose NFC-e name would make it a cash payment. The mark of the PIX
  // charge on the row goes before that name.
  Pagamento(psp, 1, "Dinheiro", 10, 0, "pixpsp", "true");
  TbvNFe cobranca;
  cobranca.GerarNFCe(psp, false);
  ASSERT_EQ(cobranca.NFe().pag.Count(), 1);
  EXPECT_EQ(cobranca.NFe().pag[0]->tPag, fpPagamentoInstantaneo);
  EXPECT_EQ(cobranca.NFe().pag[0]->tpIntegra, tiPagNaoIntegrado);
  EXPECT_EQ(cobranca.NFe().pag[0]->tBand, bcOutros);
}

// An item cancelled in the sale is not in its document, and a product under LC 224 that only such an item
// carries gives no fiscal note.
TEST_F(GerarNFCe, ACancelledItemIsNeitherInTheDocumentNorInItsNote)
{
  Exec("update produto set codbeneficiolc224 = 1 where codproduto = 2");
  const int32_t v = Venda();
  Item(v, 1, 1, 10);
  // The mark statusatualizado is what cancels an item. The row stays in the table, so the builder
  // and the question about LC 224 each have to leave it out.
  Item(v, 2, 1, 5, "statusatualizado", "true");
  Pagamento(v, 1, "Dinheiro", 10, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const TNFe& n = nfe.NFe();
  ASSERT_EQ(n.Det.Count(), 1);
  EXPECT_EQ(n.Det[0]->Prod.cProd, "1");
  EXPECT_EQ(n.Total.ICMSTot.vProd, Currency(10));
  EXPECT_TRUE(n.InfAdic.infAdFisco.isEmpty()) << n.InfAdic.infAdFisco.toStdString();
  EXPECT_FALSE(nfe.VendaTemProdutoBeneficioLC224(v));
}

// A PIS or COFINS code outside the code tables leaves that group of the item as a new item has it.
TEST_F(GerarNFCe, APisOrCofinsCodeOutsideTheTablesLeavesItsGroupAsItStarts)
{
  // The two codes of the first product are in no table. The second product has different codes for
  // PIS and COFINS, so reading one column for both groups would be noticed.
  Exec("update produto set cstpis = 'ZZ', cstcofins = 'YY' where codproduto = 1");
  Exec("update produto set cstpis = '01', cstcofins = '02' where codproduto = 2");
  const int32_t v = Venda();
  Item(v, 1, 1, 10);
  Item(v, 2, 1, 10);
  Pagamento(v, 1, "Dinheiro", 20, 0);
  TbvNFe nfe;
  nfe.GerarNFCe(v, false);
  const TNFe& n = nfe.NFe();
  ASSERT_EQ(n.Det.Count(), 2);
  // Freshly made groups serve as the reference, so the test follows whatever defaults the types
  // have and names none of them.
  const TPIS pis0;
  const TCOFINS cofins0;
  const TPIS& pis = n.Det[0]->Imposto.PIS;
  const TCOFINS& cofins = n.Det[0]->Imposto.COFINS;
  EXPECT_EQ(int(pis.CST), int(pis0.CST));
  EXPECT_EQ(pis.vBC, pis0.vBC);
  EXPECT_EQ(pis.pPIS, pis0.pPIS);
  EXPECT_EQ(pis.vPIS, pis0.vPIS);
  EXPECT_EQ(int(cofins.CST), int(cofins0.CST));
  EXPECT_EQ(cofins.vBC, cofins0.vBC);
  EXPECT_EQ(cofins.pCOFINS, cofins0.pCOFINS);
  EXPECT_EQ(cofins.vCOFINS, cofins0.vCOFINS);
  // The other item's codes are read, each from its own column.
  EXPECT_EQ(int(n.Det[1]->Imposto.PIS.CST), int(pis01));
  EXPECT_EQ(int(n.Det[1]->Imposto.COFINS.CST), int(cof02));
  EXPECT_GT(n.Det[1]->Imposto.PIS.pPIS, Currency());
}

// The recipient: the sale's own consumer when no customer is set; a customer missing or with an invalid
// document gives none, and the sale's document is not used then. The accountant's CPF and CNPJ as the shop
// allows, the words compared exactly. The fiscal note of a product under LC 224 and the sale's note trimmed.
TEST_F(GerarNFCe, TheRecipientTheAccountantAndTheNotes)
{
  // A CPF of eleven equal digits satisfies the check-digit arithmetic, so it must be refused as a
  // special case. A check by arithmetic alone would take this customer as a recipient.
  Exec("insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values "
       "(95, 'Documento Ruim', '111.111.111-11', false);"
       "update configuracaonfce set webservicesambiente = 'Produção'"); // names as given
  // A customer key on the sale settles where the recipient comes from, even if that customer does
  // not exist or has a bad document. The sale's own valid CPF in those rows is there to show that
  // it is not used as a fallback.
  const struct {
    const char* nome;
    const char* colunas;
    const char* valores;
    const char* documento;
  } destinatarios[] = {
      {"the sale's consumer", "cnpjcpf, nome", "'529.982.247-25', 'Consumidor da Venda'", "52998224725"},
      {"a customer with an invalid document", "codcliente, cnpjcpf, nome", "95, '529.982.247-25', 'X'", ""},
      {"a customer that does not exist", "codcliente, cnpjcpf, nome", "96, '529.982.247-25', 'X'", ""},
      {"an invalid document of the sale", "cnpjcpf, nome", "'123.456.789-00', 'X'", ""},
  };
  for (const auto& d : destinatarios) {
    SCOPED_TRACE(d.nome);
    const int32_t v = Venda(QLatin1String(d.colunas), QLatin1String(d.valores));
    Item(v, 1, 1, 10);
    Pagamento(v, 1, "Dinheiro", 10, 0);
    TbvNFe nfe;
    nfe.GerarNFCe(v, false);
    EXPECT_EQ(nfe.NFe().Dest.CNPJCPF, QLatin1String(d.documento));
    // The name goes with the document: without a valid document no name is written either. The
    // test on the first character asks whether the expected document is an empty text.
    EXPECT_EQ(nfe.NFe().Dest.xNome, *d.documento ? QStringLiteral("Consumidor da Venda") : QString());
    if (*d.documento) EXPECT_EQ(nfe.NFe().Dest.indIEDest, inNaoContribuinte);
  }

  // The word stored for the accountant chooses which of the two documents may fetch the XML, and
  // it counts only in exactly this spelling, so "ambos" allows none. A CNPJ with a wrong check
  // digit, ending in 80 instead of 81, is left out without taking the valid CPF with it.
  const struct {
    const char* baixarxml;
    const char* cnpj;
    QStringList autorizados;
  } contadores[] = {
      {"Nenhum", "11.222.333/0001-81", {}},
      {"CPF", "11.222.333/0001-81", {"52998224725"}},
      {"CNPJ", "11.222.333/0001-81", {"11222333000181"}},
      {"Ambos", "11.222.333/0001-81", {"52998224725", "11222333000181"}},
      {"Ambos", "11.222.333/0001-80", {"52998224725"}},
      {"ambos", "11.222.333/0001-81", {}},
      {"cpf", "11.222.333/0001-81", {}},
      {"cnpj", "11.222.333/0001-81", {}},
  };
  for (const auto& c : contadores) {
    SCOPED_TRACE(testing::Message() << c.baixarxml << " " << c.cnpj);
    // Clears the accountant of the round before, so that the emitter has one and not a growing
    // list of them.
    Exec("delete from contador");
    Exec("insert into contador (nome, cpf, cnpj, baixarxml) values "
         "('Contador', '529.982.247-25', :cnpj, :baixar)",
         {{"cnpj", c.cnpj}, {"baixar", c.baixarxml}});
    const int32_t v = Venda();
    Item(v, 1, 1, 10);
    Pagamento(v, 1, "Dinheiro", 10, 0);
    TbvNFe nfe; // the emitter and its accountant are read when the object is made
    nfe.GerarNFCe(v, false);
    QStringList autorizados;
    for (int i = 0; i < nfe.NFe().autXML.Count(); ++i)
      autorizados << nfe.NFe().autXML[i]->CNPJCPF;
    EXPECT_EQ(autorizados, c.autorizados);
  }
  Exec("delete from contador");

  // From here on product 1 falls under LC 224 and product 2 does not. The last part of the test
  // still relies on this for the sale it asks about.
  Exec("update produto set codbeneficiolc224 = 1 where codproduto = 1");
  const struct {
    const char* nome;
    int produto;
    const char* informacao;
    const char* fisco;
    const char* contribuinte;
  } notas[] = {
      {"a product under LC 224", 1, "  Entregar na portaria  ",
       "Operacao sujeita a reducao linear de beneficios da LC 224/2025", "Entregar na portaria"},
      {"no such product, a blank note", 2, "   ", "", ""},
  };
  for (const auto& n : notas) {
    SCOPED_TRACE(n.nome);
    const int32_t v =
        Venda("informacaocomplementaradicional", QStringLiteral("'%1'").arg(QLatin1String(n.informacao)));
    Item(v, n.produto, 1, 10);
    Pagamento(v, 1, "Dinheiro", 10, 0);
    TbvNFe nfe;
    nfe.GerarNFCe(v, false);
    // The note to the tax authority is a fixed text that depends only on the products. The note to
    // the consumer is the sale's own, trimmed, so one made of blanks becomes empty.
    EXPECT_EQ(nfe.NFe().InfAdic.infAdFisco, QLatin1String(n.fisco));
    EXPECT_EQ(nfe.NFe().InfAdic.infCpl, QLatin1String(n.contribuinte));
  }

  // The LC 224 question never raises: no sale, or a query that fails, is no product under it.
  const int32_t v = Venda();
  Item(v, 1, 1, 10);
  TbvNFe nfe;
  EXPECT_TRUE(nfe.VendaTemProdutoBeneficioLC224(v));
  // For a sale key of 0 the answer must come without a question to the database, which the empty
  // text shows: no statement naming that column ran.
  EXPECT_EQ(bvtest::ComandoExecutado([&] { EXPECT_FALSE(nfe.VendaTemProdutoBeneficioLC224(0)); },
                                     QStringLiteral("codbeneficiolc224")),
            QString());
  // Held in a named variable so that it lives until the query below has run. A temporary would be
  // gone at the end of its own line and the table would be back in time for the question.
  const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("produto"), QStringLiteral("table"));
  EXPECT_FALSE(nfe.VendaTemProdutoBeneficioLC224(v));
}

// Each stored IBS/CBS column of an item reaches its own field of the item's group; the conditional groups come
// only with their marker column, and nothing comes while the document carries no tax-reform groups.
TEST_F(GerarNFCe, EachStoredReformColumnOfAnItemReachesItsOwnField)
{
  using P = TProdutoVenda;
  // Each entry joins a column of the item, as a pointer to a member, with a function that reads
  // the field where it must arrive. One loop fills the columns and another compares them, so a new
  // column needs only a new entry. The name is there for the failure message.
  const struct {
    const char* campo;
    double P::*coluna;
    double (*lido)(const TIBSCBS&);
  } campos[] = {
      {"gIBSCBS.vBC", &P::Ibscbs_gibscbs_vbc, [](const TIBSCBS& t) { return t.gIBSCBS.vBC; }},
      {"gIBSUF.pIBSUF", &P::Ibscbs_gibscbs_gibsuf_pibsuf, [](const TIBSCBS& t) { return t.gIBSCBS.gIBSUF.pIBSUF; }},
      {"gIBSUF.vIBSUF", &P::Ibscbs_gibscbs_gibsuf_vibsuf, [](const TIBSCBS& t) { return t.gIBSCBS.gIBSUF.vIBSUF; }},
      {"gIBSUF.gDif.pDif", &P::Ibscbs_gibscbs_gibsuf_gdif_pdif,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSUF.gDif.pDif; }},
      {"gIBSUF.gDif.vDif", &P::Ibscbs_gibscbs_gibsuf_gdif_vdif,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSUF.gDif.vDif; }},
      {"gIBSUF.gDevTrib.vDevTrib", &P::Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSUF.gDevTrib.vDevTrib; }},
      {"gIBSUF.gRed.pRedAliq", &P::Ibscbs_gibscbs_gibsuf_gred_predaliq,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSUF.gRed.pRedAliq; }},
      {"gIBSUF.gRed.pAliqEfet", &P::Ibscbs_gibscbs_gibsuf_gred_paliqefet,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSUF.gRed.pAliqEfet; }},
      {"gIBSMun.pIBSMun", &P::Ibscbs_gibscbs_gibsmun_pibsmun,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSMun.pIBSMun; }},
      {"gIBSMun.vIBSMun", &P::Ibscbs_gibscbs_gibsmun_vibsmun,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSMun.vIBSMun; }},
      {"gIBSMun.gDif.pDif", &P::Ibscbs_gibscbs_gibsmun_gdif_pdif,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSMun.gDif.pDif; }},
      {"gIBSMun.gDif.vDif", &P::Ibscbs_gibscbs_gibsmun_gdif_vdif,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSMun.gDif.vDif; }},
      {"gIBSMun.gDevTrib.vDevTrib", &P::Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSMun.gDevTrib.vDevTrib; }},
      {"gIBSMun.gRed.pRedAliq", &P::Ibscbs_gibscbs_gibsmun_gred_predaliq,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSMun.gRed.pRedAliq; }},
      {"gIBSMun.gRed.pAliqEfet", &P::Ibscbs_gibscbs_gibsmun_gred_paliqefet,
       [](const TIBSCBS& t) { return t.gIBSCBS.gIBSMun.gRed.pAliqEfet; }},
      {"gIBSCBS.vIBS", &P::Ibscbs_gibscbs_vibs, [](const TIBSCBS& t) { return t.gIBSCBS.vIBS; }},
      {"gCBS.pCBS", &P::Ibscbs_gibscbs_gcbs_pcbs, [](const TIBSCBS& t) { return t.gIBSCBS.gCBS.pCBS; }},
      {"gCBS.vCBS", &P::Ibscbs_gibscbs_gcbs_vcbs, [](const TIBSCBS& t) { return t.gIBSCBS.gCBS.vCBS; }},
      {"gCBS.gDif.pDif", &P::Ibscbs_gibscbs_gcbs_gdif_pdif, [](const TIBSCBS& t) { return t.gIBSCBS.gCBS.gDif.pDif; }},
      {"gCBS.gDif.vDif", &P::Ibscbs_gibscbs_gcbs_gdif_vdif, [](const TIBSCBS& t) { return t.gIBSCBS.gCBS.gDif.vDif; }},
      {"gCBS.gDevTrib.vDevTrib", &P::Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib,
       [](const TIBSCBS& t) { return t.gIBSCBS.gCBS.gDevTrib.vDevTrib; }},
      {"gCBS.gRed.pRedAliq", &P::Ibscbs_gibscbs_gcbs_gred_predaliq,
       [](const TIBSCBS& t) { return t.gIBSCBS.gCBS.gRed.pRedAliq; }},
      {"gCBS.gRed.pAliqEfet", &P::Ibscbs_gibscbs_gcbs_gred_paliqefet,
       [](const TIBSCBS& t) { return t.gIBSCBS.gCBS.gRed.pAliqEfet; }},
      {"gTribRegular.pAliqEfetRegIBSUF", &P::Ibscbs_gibscbs_gtribregular_paliqefetregibsuf,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribRegular.pAliqEfetRegIBSUF; }},
      {"gTribRegular.vTribRegIBSUF", &P::Ibscbs_gibscbs_gtribregular_vtribregibsuf,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribRegular.vTribRegIBSUF; }},
      {"gTribRegular.pAliqEfetRegIBSMun", &P::Ibscbs_gibscbs_gtribregular_paliqefetregibsmun,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribRegular.pAliqEfetRegIBSMun; }},
      {"gTribRegular.vTribRegIBSMun", &P::Ibscbs_gibscbs_gtribregular_vtribregibsmun,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribRegular.vTribRegIBSMun; }},
      {"gTribRegular.pAliqEfetRegCBS", &P::Ibscbs_gibscbs_gtribregular_paliqefetregcbs,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribRegular.pAliqEfetRegCBS; }},
      {"gTribRegular.vTribRegCBS", &P::Ibscbs_gibscbs_gtribregular_vtribregcbs,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribRegular.vTribRegCBS; }},
      {"gTribCompraGov.pAliqIBSUF", &P::Ibscbs_gibscbs_gtribcompragov_paliqibsuf,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribCompraGov.pAliqIBSUF; }},
      {"gTribCompraGov.vTribIBSUF", &P::Ibscbs_gibscbs_gtribcompragov_vtribibsuf,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribCompraGov.vTribIBSUF; }},
      {"gTribCompraGov.pAliqIBSMun", &P::Ibscbs_gibscbs_gtribcompragov_paliqibsmun,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribCompraGov.pAliqIBSMun; }},
      {"gTribCompraGov.vTribIBSMun", &P::Ibscbs_gibscbs_gtribcompragov_vtribibsmun,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribCompraGov.vTribIBSMun; }},
      {"gTribCompraGov.pAliqCBS", &P::Ibscbs_gibscbs_gtribcompragov_paliqcbs,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribCompraGov.pAliqCBS; }},
      {"gTribCompraGov.vTribCBS", &P::Ibscbs_gibscbs_gtribcompragov_vtribcbs,
       [](const TIBSCBS& t) { return t.gIBSCBS.gTribCompraGov.vTribCBS; }},
      {"gIBSMonoAdRem.gMonoPadrao.adRemIBS", &P::Ibscbs_gibscbsmono_gmonopadrao_adremibs,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.gIBSMonoAdRem.gMonoPadrao.adRemIBS; }},
      {"gIBSMonoAdRem.gMonoPadrao.vIBSMono", &P::Ibscbs_gibscbsmono_gmonopadrao_vibsmono,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.gIBSMonoAdRem.gMonoPadrao.vIBSMono; }},
      {"gCBSMonoAdRem.gMonoPadrao.adRemCBS", &P::Ibscbs_gibscbsmono_gmonopadrao_adremcbs,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.gCBSMonoAdRem.gMonoPadrao.adRemCBS; }},
      {"gCBSMonoAdRem.gMonoPadrao.vCBSMono", &P::Ibscbs_gibscbsmono_gmonopadrao_vcbsmono,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.gCBSMonoAdRem.gMonoPadrao.vCBSMono; }},
      {"gIBSMonoAdRem.gMonoReten.adRemIBSReten", &P::Ibscbs_gibscbsmono_gmonoreten_adremibsreten,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.gIBSMonoAdRem.gMonoReten.adRemIBSReten; }},
      {"gIBSMonoAdRem.gMonoReten.vIBSMonoReten", &P::Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.gIBSMonoAdRem.gMonoReten.vIBSMonoReten; }},
      {"gCBSMonoAdRem.gMonoReten.adRemCBSReten", &P::Ibscbs_gibscbsmono_gmonoreten_adremcbsreten,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.gCBSMonoAdRem.gMonoReten.adRemCBSReten; }},
      {"gCBSMonoAdRem.gMonoReten.vCBSMonoReten", &P::Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.gCBSMonoAdRem.gMonoReten.vCBSMonoReten; }},
      {"gIBSMonoAdRem.gMonoRet.vIBSMonoRet", &P::Ibscbs_gibscbsmono_gmonoret_vibsmonoret,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.gIBSMonoAdRem.gMonoRet.vIBSMonoRet; }},
      {"gCBSMonoAdRem.gMonoRet.vCBSMonoRet", &P::Ibscbs_gibscbsmono_gmonoret_vcbsmonoret,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.gCBSMonoAdRem.gMonoRet.vCBSMonoRet; }},
      {"vTotIBSMonoItem", &P::Ibscbs_gibscbsmono_vtotibsmonoitem,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.vTotIBSMonoItem; }},
      {"vTotCBSMonoItem", &P::Ibscbs_gibscbsmono_vtotcbsmonoitem,
       [](const TIBSCBS& t) { return t.gIBSCBSMono.vTotCBSMonoItem; }},
      {"gTransfCred.vIBS", &P::Ibscbs_gtransfcred_vibs, [](const TIBSCBS& t) { return t.gTransfCred.vIBS; }},
      {"gTransfCred.vCBS", &P::Ibscbs_gtransfcred_vcbs, [](const TIBSCBS& t) { return t.gTransfCred.vCBS; }},
      {"gAjusteCompet.vIBS", &P::Ibscbs_gajustecompet_vibs, [](const TIBSCBS& t) { return t.gAjusteCompet.vIBS; }},
      {"gAjusteCompet.vCBS", &P::Ibscbs_gajustecompet_vcbs, [](const TIBSCBS& t) { return t.gAjusteCompet.vCBS; }},
      {"gEstornoCred.vIBSEstCred", &P::Ibscbs_gestornocred_vibsestcred,
       [](const TIBSCBS& t) { return t.gEstornoCred.vIBSEstCred; }},
      {"gEstornoCred.vCBSEstCred", &P::Ibscbs_gestornocred_vcbsestcred,
       [](const TIBSCBS& t) { return t.gEstornoCred.vCBSEstCred; }},
      {"gCredPresOper.vBCCredPres", &P::Ibscbs_gcredpresoper_vbccredpres,
       [](const TIBSCBS& t) { return t.gCredPresOper.vBCCredPres; }},
      {"gIBSCredPres.pCredPres", &P::Ibscbs_gcredpresoper_gibscredpres_pcredpres,
       [](const TIBSCBS& t) { return t.gCredPresOper.gIBSCredPres.pCredPres; }},
      {"gIBSCredPres.vCredPres", &P::Ibscbs_gcredpresoper_gibscredpres_vcredpres,
       [](const TIBSCBS& t) { return t.gCredPresOper.gIBSCredPres.vCredPres; }},
      {"gIBSCredPres.vCredPresCondSus", &P::Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus,
       [](const TIBSCBS& t) { return t.gCredPresOper.gIBSCredPres.vCredPresCondSus; }},
      {"gCBSCredPres.pCredPres", &P::Ibscbs_gcredpresoper_gcbscredpres_pcredpres,
       [](const TIBSCBS& t) { return t.gCredPresOper.gCBSCredPres.pCredPres; }},
      {"gCBSCredPres.vCredPres", &P::Ibscbs_gcredpresoper_gcbscredpres_vcredpres,
       [](const TIBSCBS& t) { return t.gCredPresOper.gCBSCredPres.vCredPres; }},
      {"gCBSCredPres.vCredPresCondSus", &P::Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus,
       [](const TIBSCBS& t) { return t.gCredPresOper.gCBSCredPres.vCredPresCondSus; }},
      {"gCredPresIBSZFM.vCredPresIBSZFM", &P::Ibscbs_gcredpresibszfm_vcredpresibszfm,
       [](const TIBSCBS& t) { return t.gCredPresIBSZFM.vCredPresIBSZFM; }},
  };
  const TDateTime competencia = bv::EncodeDate(2026, 3, 1);
  // Gives each column of the table its own value, 1.25, 2.50, 3.75 and so on, so a value that
  // lands in a neighbour's field is seen. All of them are exact in a double, which lets the tests
  // compare for equality. The marker columns are filled only on request, so the same item can be
  // had with and without them.
  const auto preenche = [&](P& i, bool marcas) {
    i.Ibscbs_cst = QStringLiteral("200");
    i.Ibscbs_cclasstrib = QStringLiteral("200034");
    double v = 0;
    for (const auto& c : campos) i.*c.coluna = (v += 1.25);
    // The two quantities are set apart from the table because each one column serves two fields,
    // one for the IBS and one for the CBS, and the table pairs a column with a single field.
    i.Ibscbs_gibscbsmono_gmonopadrao_qbcmono = 7.5;
    i.Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten = 8.5;
    if (!marcas) return;
    i.Ibscbs_gibscbs_gtribregular_cstreg = QStringLiteral("000");
    i.Ibscbs_gibscbs_gtribregular_cclasstribreg = QStringLiteral("000001");
    i.Ibscbs_gajustecompet_competapur = TDate(competencia.Val);
    i.Ibscbs_gcredpresoper_ccredpres = 1;
    i.Ibscbs_gcredpresibszfm_competapur = TDate(competencia.Val);
    i.Ibscbs_gcredpresibszfm_tpcredpresibszfm = 1;
  };
  TbvNFe nfe;
  // Set by hand, as this test calls the item's step directly and does not go through the build of
  // a sale. The items are plain objects and are not stored in the database.
  nfe.AtivaRegrasReformaDocumento = true;
  P item;
  preenche(item, true);
  TDetCollectionItem det;
  nfe.GerarImpostoItem(item, det);
  const TIBSCBS& t = det.Imposto.IBSCBS;
  for (const auto& c : campos) EXPECT_EQ(c.lido(t), item.*c.coluna) << c.campo;
  EXPECT_EQ(t.CST, StrToCSTIBSCBS(QStringLiteral("200")));
  EXPECT_EQ(t.cClassTrib, QStringLiteral("200034"));
  EXPECT_EQ(t.indDoacao, tieNenhum);
  const auto& mono = t.gIBSCBSMono;
  EXPECT_EQ(mono.gIBSMonoAdRem.gMonoPadrao.qBCMono, 7.5);
  EXPECT_EQ(mono.gCBSMonoAdRem.gMonoPadrao.qBCMono, 7.5);
  EXPECT_EQ(mono.gIBSMonoAdRem.gMonoReten.qBCMonoReten, 8.5);
  EXPECT_EQ(mono.gCBSMonoAdRem.gMonoReten.qBCMonoReten, 8.5);
  EXPECT_EQ(t.gIBSCBS.gTribRegular.CSTReg, StrToCSTIBSCBS(QStringLiteral("000")));
  EXPECT_EQ(t.gIBSCBS.gTribRegular.cClassTribReg, QStringLiteral("000001"));
  EXPECT_EQ(t.gAjusteCompet.competApur, competencia);
  TcCredPres credito;
  // The item holds the code as the number 1, while the table of codes knows it as "01" with two
  // digits. The conversion has to add the zero, or the code would not be found.
  ASSERT_TRUE(TryStrToCCredPres(QStringLiteral("01"), credito));
  EXPECT_EQ(t.gCredPresOper.cCredPres, credito);
  EXPECT_EQ(t.gCredPresIBSZFM.competApur, competencia);
  EXPECT_EQ(t.gCredPresIBSZFM.tpCredPresIBSZFM, StrToTpCredPresIBSZFM(QStringLiteral("1")));

  // Without their marker columns the regular taxation, the competence adjustment and both presumed credits stay
  // empty; the other groups come all the same.
  P semMarcas;
  preenche(semMarcas, false);
  TDetCollectionItem sem;
  nfe.GerarImpostoItem(semMarcas, sem);
  const TIBSCBS& s = sem.Imposto.IBSCBS;
  EXPECT_EQ(s.gIBSCBS.gTribRegular.vTribRegCBS, 0);
  EXPECT_EQ(s.gIBSCBS.gTribRegular.CSTReg, cstNenhum);
  EXPECT_EQ(s.gAjusteCompet.vIBS, 0);
  EXPECT_EQ(s.gCredPresOper.vBCCredPres, 0);
  EXPECT_EQ(s.gCredPresOper.gCBSCredPres.vCredPres, 0);
  EXPECT_EQ(s.gCredPresIBSZFM.vCredPresIBSZFM, 0);
  // This group has no marker column, so its values come through although the markers are missing.
  // It shows that only the groups listed above are held back and that the filling itself has
  // worked.
  EXPECT_EQ(s.gTransfCred.vIBS, semMarcas.Ibscbs_gtransfcred_vibs);

  nfe.AtivaRegrasReformaDocumento = false;
  TDetCollectionItem nenhum;
  // The item still has all its columns and markers filled, so the empty result can only come from
  // the switch. A new detail object is used because the earlier ones already hold the groups.
  nfe.GerarImpostoItem(item, nenhum);
  EXPECT_EQ(nenhum.Imposto.IBSCBS.gIBSCBS.vBC, 0);
  EXPECT_TRUE(nenhum.Imposto.IBSCBS.cClassTrib.isEmpty());
}

TEST(AjustaRestoPagamentos, TheRoundingRemainderGoesToTheLastLine)
{
  const struct {
    const char* caso;
    std::vector<double> linhas;
    double troco;
    double total;
    std::vector<double> ficam;
  } casos[] = {
      {"one line a cent over", {18.08}, 0, 18.07, {18.07}},
      {"two discounted lines a cent over", {9.04, 9.04}, 0, 18.07, {9.04, 9.03}},
      {"two lines a cent under", {9.03, 9.03}, 0, 18.07, {9.03, 9.04}},
      {"three lines two cents over", {10.01, 10.01, 7.03}, 0, 27.03, {10.01, 10.01, 7.01}},
      {"cash with change a cent over", {5, 20}, 1.92, 23.07, {5, 19.99}},
      {"exact", {10, 8.07}, 0, 18.07, {10, 8.07}},
      {"more than the lines' rounding: left", {9.04, 9.04}, 0, 18.00, {9.04, 9.04}},
      {"an underpayment: left", {15}, 0, 18.07, {15}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    TpagCollection pag;
    for (double v : k.linhas)
      pag.New()->vPag = Currency(v);
    pag.vTroco = Currency(k.troco);
    TbvNFe::AjustaRestoPagamentos(pag, Currency(k.total));
    std::vector<double> ficam;
    for (int i = 0; i < pag.Count(); ++i)
      ficam.push_back(pag[i]->vPag.ToDouble());
    EXPECT_EQ(ficam, k.ficam);
  }
}

// A marker includes the dash after its number, so a bare 12007 in the text gives no reason, and
// neither does a rejection by the tax authority. When several markers match, the order in which
// the function tries them decides and not their place in the text: 12029 wins over 12002 though it
// stands first, and the HTTP error wins over 12007.
TEST(MotivoFalhaConexao, EachMarkerItsTextTheLaterMatchWinning)
{
  const struct {
    const char* falha;
    const char* motivo;
  } casos[] = {
      {"12007 - nome nao resolvido", "12007 - ERRO DE CONEXÃO COM O SERVIDOR"},
      {"Falha 12002 - tempo esgotado", "12002 - ERRO TIMEOUT DE CONEXÃO COM O SERVIDOR"},
      {"12029 - conexao recusada", "12029 - ATINGIDO LIMITE DE TEMPO DE CONEXÃO"},
      {"Erro Interno: 7\nErro HTTP: 0\nURL: x", "ERRO HTTP NÃO FOI POSSIVEL ESTABELECER CONEXÃO COM O SERVIDOR"},
      {"erro nao catalogado", "ERRO NÃO CATALOGADO"},
      {"12007 - nome nao resolvido\nErro HTTP: 0", "ERRO HTTP NÃO FOI POSSIVEL ESTABELECER CONEXÃO COM O SERVIDOR"},
      {"12029 - e 12002 - juntos", "12029 - ATINGIDO LIMITE DE TEMPO DE CONEXÃO"},
      {"12007 sem o traço", ""},
      {"Rejeicao: 225 - Falha no Schema XML", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TbvNFe::MotivoFalhaConexao(QString::fromUtf8(c.falha)), QString::fromUtf8(c.motivo)) << c.falha;
}

} // namespace

} // namespace test_gerar

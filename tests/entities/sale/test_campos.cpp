// Single columns of a sale read and written without loading the whole sale.
#include "BancoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "support/bvTestComandos.h"

#include <QRegularExpression>

#include <functional>

namespace test_campos {

namespace {

using bvtest::Executa;
using bvtest::Texto;

using CV = TController_Venda;

// Each test starts from one stored sale, whose key is in venda, next to the rows of SemeiaBase.
// The tests call the static readers and writers of CV with that key and check the outcome straight
// in the table through Col, so a writer is not judged by a reader that might share its mistake.
class CamposVenda : public BancoVenda {
protected:
  // The base class comes first because it opens the connection c that the later statements run on.
  // The series rows go in before the sale, since the single-column readers find a sale only
  // through its series.
  void SetUp() override
  {
    BancoVenda::SetUp();
    SemeiaBase();
    // Both series have serie '1', so only the model, '65' for key 1 and '0' for key 2, can tell
    // their sales apart.
    Executa(*c, QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie) values (2, '0', '1')"));
    venda = Venda(QStringLiteral("cnfe, codcliente, valortotalnf, informacaocomplementaradicional, "
                                 "codmovimentoacumulado, ecf, dfe_status"),
                  QStringLiteral("1234, 7, 99.5, 'obs', 3, '005', 'Contingência'"));
  }
  // The column name is spliced into the statement because an identifier cannot be bound as a
  // parameter; the sale's key is bound. A null column comes back as the text NULL, which keeps it
  // distinct from an empty text.
  QString Col(const char* col)
  {
    return Texto(*c,
                 QStringLiteral("select coalesce(%1::text, 'NULL') from venda where codvenda = :venda")
                     .arg(QString::fromLatin1(col)),
                 {{"venda", venda}});
  }
  int venda = 0;
};

TEST_F(CamposVenda, SingleValuesAreReadAndAMissingSaleIsAnError)
{
  EXPECT_EQ(CV::GetCnfe(venda), 1234);
  EXPECT_EQ(CV::GetCodCaixa(venda), 1);
  EXPECT_EQ(CV::GetCodCliente(venda), 7);
  EXPECT_EQ(CV::GetNumeroNF(venda), 10);
  EXPECT_DOUBLE_EQ(CV::GetValorTotalNF(venda), 99.5);
  EXPECT_EQ(CV::GetInformacaoComplementar(venda), u"obs");
  // The exception is caught by hand because its message is checked too. ADD_FAILURE records the
  // failure without throwing, so this catch cannot swallow it.
  try {
    CV::GetNumeroNF(4040);
    ADD_FAILURE() << "a missing sale was read";
  } catch (const std::exception& e) {
    EXPECT_EQ(bv::ExceptionMessage(e), u"Venda 4040 não localizada");
  }
  // Codvenda stays 0 here even for a sale that exists, so it cannot tell a found sale from a
  // missing one. GetIdentificacaoVenda does fill it, and there 0 means not found.
  const auto mov = CV::GetDadosMovimento(venda);
  EXPECT_EQ(mov->CodMovimentoAcumulado, 3);
  EXPECT_EQ(mov->Ecf.GetValueOrDefault(), u"005");
  EXPECT_EQ(mov->CodCaixa, 1);
  EXPECT_EQ(mov->Codvenda, 0); // only the columns asked for
  const auto semMovimento = CV::GetDadosMovimento(4040);
  EXPECT_EQ(semMovimento->CodMovimentoAcumulado, 0) << "a missing sale reads as a default one";
  EXPECT_EQ(semMovimento->CodCaixa, 0);
  const auto id = CV::GetIdentificacaoVenda(venda);
  EXPECT_EQ(id->Codvenda, venda);
  EXPECT_EQ(id->Modelo, u"65");
  EXPECT_EQ(id->serie, u"1");
  EXPECT_EQ(id->Cnfe, 1234);
  EXPECT_EQ(id->Numeronf, 10);
  EXPECT_EQ(id->Dataemisao.Val, bv::EncodeDate(2026, 3, 2).Val);
  EXPECT_EQ(id->Valortotalnf, 0) << "only the columns asked for";
  EXPECT_EQ(CV::GetIdentificacaoVenda(4040)->Codvenda, 0);
  // The numbering series is an inner join: a sale whose series row is gone is not found.
  const int semSerie = Venda();
  // No series has key 99, so the join drops the sale although its own row is still there.
  // GetCodCaixa then throws, while GetIdentificacaoVenda answers with a default object.
  Executa(*c, QStringLiteral("update venda set codmodeloserie = 99 where codvenda = :v"), {{"v", semSerie}});
  EXPECT_ANY_THROW(CV::GetCodCaixa(semSerie));
  EXPECT_EQ(CV::GetIdentificacaoVenda(semSerie)->Codvenda, 0);
}

TEST_F(CamposVenda, TheLastSaleOfATillAndTheSalesOfAStatusGoByModel)
{
  // Two decoys with the same status as the fixture's sale, each differing in one respect: this one
  // moves to till 2, the next stays at till 1 but takes model '0'.
  const int outra = Venda(QStringLiteral("dfe_status"), QStringLiteral("'Contingência'"));
  Executa(*c, QStringLiteral("update venda set codcaixa = 2 where codvenda = :outra"), {{"outra", outra}});
  const int modelo0 = Venda(QStringLiteral("dfe_status"), QStringLiteral("'Contingência'"));
  Executa(*c, QStringLiteral("update venda set codmodeloserie = 2 where codvenda = :modelo0"), {{"modelo0", modelo0}});
  // Both decoys have higher keys than the fixture's sale, so getting venda back shows that the
  // till and the model are both applied before the highest key is taken.
  EXPECT_EQ(CV::GetUltimaVenda(1, QStringLiteral("65")), venda);
  const int ultima = Venda(QStringLiteral("dfe_status"), QStringLiteral("'Fechado'"));
  EXPECT_EQ(CV::GetUltimaVenda(1, QStringLiteral("65")), ultima) << "the highest of the till and model";
  EXPECT_EQ(CV::GetUltimaVenda(1, QStringLiteral("0")), modelo0);
  EXPECT_EQ(CV::GetUltimaVenda(9, QStringLiteral("65")), 0);
  // Sorts the keys so that these checks depend only on which sales are listed; the order of the
  // list has its own check at the end of the test.
  auto codigos = [](const TListaVenda& l) {
    QList<int> r;
    for (const auto& v : l)
      r << v->Codvenda;
    std::sort(r.begin(), r.end());
    return r;
  };
  // The model '0' sale shares this till and status and is still left out, though no model is
  // passed.
  const auto daCaixa = CV::GetVendasPorStatus(1, QStringLiteral("Contingência"));
  EXPECT_EQ(codigos(*daCaixa), QList<int>{venda});
  EXPECT_EQ((*daCaixa)[0].Numeronf, 10);
  EXPECT_EQ((*daCaixa)[0].Valortotalnf, 0) << "only the sale and its number";
  // Till 0 stands for every till: the sale of till 2 joins the list, the model '0' sale still does
  // not.
  EXPECT_EQ(codigos(*CV::GetVendasPorStatus(0, QStringLiteral("Contingência"))), (QList<int>{venda, outra}));
  EXPECT_TRUE(CV::GetVendasPorStatus(0, QStringLiteral("Transmitida"))->isEmpty());

  // Listed in the order they were issued, to be sent again so: by number, then by sale.
  const int nove = Venda(QStringLiteral("dfe_status"), QStringLiteral("'Contingência'"));
  const int onze = Venda(QStringLiteral("dfe_status"), QStringLiteral("'Contingência'"));
  const int noveDepois = Venda(QStringLiteral("dfe_status"), QStringLiteral("'Contingência'"));
  // The numbers become 9, 11 and 9 in order of creation, beside the fixture's 10. Ordering by key
  // alone would give venda, nove, onze, noveDepois; the two sales numbered 9 show that the key
  // decides a tie.
  Executa(*c, QStringLiteral("update venda set numeronf = 9 where codvenda in (:a, :b)"), {{"a", nove}, {"b", noveDepois}});
  Executa(*c, QStringLiteral("update venda set numeronf = 11 where codvenda = :v"), {{"v", onze}});
  const auto lista = CV::GetVendasPorStatus(1, QStringLiteral("Contingência"));
  QList<int> ordem;
  for (const auto& v : *lista)
    ordem << v->Codvenda;
  EXPECT_EQ(ordem, (QList<int>{nove, noveDepois, venda, onze}));
}

TEST_F(CamposVenda, WritersFollowTheMappingsValueRules)
{
  // A second sale with values in many of the columns written below, so that an update reaching
  // beyond its own sale would change this row.
  const int vizinha = Venda(QStringLiteral("cnfe, codcliente, nome, cnpjcpf, informacaocomplementaradicional, "
                                           "justificativacancelamento, sincronizado, capturavideo_arquivo"),
                            QStringLiteral("77, 7, 'Bia', '111', 'obs', 'j', true, 'v.mp4'"));
  // The whole row as one text, so a change in any column shows without naming it.
  const auto linha = [&](int v) {
    return Texto(*c, QStringLiteral("select row(v.*)::text from venda v where codvenda = :v"), {{"v", v}});
  };
  const QString vizinhaAntes = linha(vizinha);
  // Zero is stored as NULL, and the reader turns NULL back into 0.
  CV::SetCnfe(venda, 0);
  EXPECT_EQ(Col("cnfe"), u"NULL");
  EXPECT_EQ(CV::GetCnfe(venda), 0);
  CV::SetCnfe(venda, 4321);
  EXPECT_EQ(Col("cnfe"), u"4321");
  const auto consumidorNaVenda = [&] {
    Executa(*c, QStringLiteral("update venda set nome = 'Ana', cnpjcpf = '529.982.247-25' where codvenda = :v"),
            {{"v", venda}});
  };
  consumidorNaVenda();
  // Removing the customer also empties the consumer's name and document. A null would read as NULL
  // through Col, so the empty concatenation proves that both are empty texts.
  CV::SetCliente(venda, 0);
  EXPECT_EQ(Col("codcliente"), u"NULL");
  EXPECT_EQ(Col("nome") + Col("cnpjcpf"), QString());
  CV::SetCliente(venda, 7);
  EXPECT_EQ(Col("codcliente"), u"7");
  consumidorNaVenda();
  CV::LimpaCliente(venda);
  EXPECT_EQ(Col("codcliente"), u"NULL");
  EXPECT_EQ(Col("nome") + Col("cnpjcpf"), QString()) << "empty texts, not NULL";
  // A text that is too long is cut without an error: 300 characters become 255 here, and 5100
  // become 5000 for the additional information below.
  CV::SetJustificativaCancelamento(venda, QString(300, u'j'));
  EXPECT_EQ(Col("justificativacancelamento").size(), 255);
  CV::SetJustificativaCancelamento(venda, QString());
  EXPECT_EQ(Col("justificativacancelamento"), QString());
  CV::SetInformacaoComplementar(venda, QString(5100, u'i'));
  EXPECT_EQ(Col("informacaocomplementaradicional"), QString(5000, u'i'));
  CV::SetInformacaoComplementar(venda, QString());
  EXPECT_EQ(Col("informacaocomplementaradicional"), QString());
  const QString nome60 = QString(60, u'n');
  // All 60 characters of the name are stored; PreencheConsumidor, by contrast, cuts a name to 45.
  CV::SetConsumidor(venda, nome60, QStringLiteral("529.982.247-25"));
  EXPECT_EQ(Col("nome"), nome60);
  EXPECT_EQ(Col("cnpjcpf"), u"529.982.247-25");
  EXPECT_EQ(Col("codcliente"), u"NULL");
  CV::SetConsumidor(venda, QStringLiteral(" Ana\t"), QStringLiteral("52998224725"));
  EXPECT_EQ(Col("nome"), u" Ana\t") << "the name as given";
  CV::SetCliente(venda, 7);
  CV::SetConsumidor(venda, QStringLiteral("Ana"), QStringLiteral("11222333000181"));
  EXPECT_EQ(Col("codcliente"), u"7") << "the customer stays";
  EXPECT_EQ(Col("cnpjcpf"), u"11.222.333/0001-81");
  Executa(*c, QStringLiteral("update venda set sincronizado = true where codvenda = :v"), {{"v", venda}});
  CV::DesmarcaSincronizado(venda);
  EXPECT_EQ(Col("sincronizado"), u"false");
  // An old date is set first, so that finding datasaida equal to dataemisao proves the call wrote
  // both.
  Executa(*c, QStringLiteral("update venda set datasaida = '2000-01-01' where codvenda = :v"), {{"v", venda}});
  // Today's date, read on both sides of the call so that a midnight between them cannot fail it.
  const QString antes = QDate::currentDate().toString(Qt::ISODate);
  CV::AtualizaDataEmissao(venda);
  const QString depois = QDate::currentDate().toString(Qt::ISODate);
  EXPECT_TRUE(Col("dataemisao") == antes || Col("dataemisao") == depois) << Col("dataemisao").toStdString();
  EXPECT_EQ(Col("datasaida"), Col("dataemisao"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"))
                  .match(Col("horasaida"))
                  .hasMatch())
      << "to the second: the document's time of issue: " << Col("horasaida").toStdString();

  CV::SetResponsavel(venda, 4);
  EXPECT_EQ(Col("codfuncionarioresponsavel"), u"4");
  for (const int nenhum : {0, -1}) {
    // The employee is set again before each round, so the NULL found afterwards comes from this
    // call and not from the round before.
    CV::SetResponsavel(venda, 4);
    CV::SetResponsavel(venda, nenhum);
    EXPECT_EQ(Col("codfuncionarioresponsavel"), u"NULL") << nenhum;
  }
  for (const int invalida : {0, -1}) {
    try {
      CV::SetResponsavel(invalida, 4);
      ADD_FAILURE() << "sale " << invalida << " accepted";
    } catch (const std::exception& e) {
      EXPECT_EQ(bv::ExceptionMessage(e), u"Venda invalida.");
    }
  }
  // The doubled slash at the start survives as the prefix of a network path, while the one inside
  // the path shrinks to a single separator.
  CV::SetArquivoCapturaVideo(venda, QStringLiteral("//servidor/videos//venda.mp4"));
  EXPECT_EQ(Col("capturavideo_arquivo"), u"\\\\servidor\\videos\\venda.mp4");
  for (const char* vazio : {"  \t ", "\x01 \x1f"}) { // control characters count as blanks
    CV::SetArquivoCapturaVideo(venda, QStringLiteral("C:/v.mp4"));
    CV::SetArquivoCapturaVideo(venda, QString::fromLatin1(vazio));
    EXPECT_EQ(Col("capturavideo_arquivo"), u"NULL") << vazio;
  }
  CV::SetCnfe(4040, 5); // no row: nothing happens
  EXPECT_EQ(linha(vizinha), vizinhaAntes) << "each writer touches only its own sale";
}

// The responsible employee and the video file are written by statements of their own, as they stand.
TEST_F(CamposVenda, TheOwnStatementsOfTheResponsibleAndTheVideoFile)
{
  // The statements are compared as whole texts, line breaks included, so even a change of layout
  // in them fails the test. With no employee, NULL is written into the statement itself and only
  // the sale remains a parameter.
  const struct {
    std::function<void()> grava;
    const char* comando;
  } casos[] = {
      {[&] { CV::SetResponsavel(venda, 4); },
       "UPDATE venda SET codfuncionarioresponsavel = :codfuncionario\nWHERE codvenda = :codvenda"},
      {[&] { CV::SetResponsavel(venda, 0); },
       "UPDATE venda SET codfuncionarioresponsavel = NULL\nWHERE codvenda = :codvenda"},
      {[&] { CV::SetArquivoCapturaVideo(venda, QStringLiteral("C:/v.mp4")); },
       "UPDATE venda SET capturavideo_arquivo = :arquivo WHERE codvenda = :codvenda"},
  };
  for (const auto& k : casos)
    EXPECT_EQ(bvtest::ComandoExecutado(k.grava, QStringLiteral("UPDATE venda")), QString::fromLatin1(k.comando));
}

// A plain TEST without the fixture, as these functions work on values in memory and need no sale
// in the database.
TEST(CamposDaVenda, PathsDocumentsAndConsumerNames)
{
  // Slashes turn into backslashes and runs shrink to one, except at the start: two or more there
  // become exactly two, the mark of a network path, and a single one is dropped.
  const struct {
    const char* entrada;
    const char* saida;
  } caminhos[] = {
      {"   ", ""},
      {"C:/videos//venda.mp4", "C:\\videos\\venda.mp4"},
      {"C:\\\\\\videos///a.mp4", "C:\\videos\\a.mp4"}, // a longer run inside becomes one too
      {"\\\\\\srv\\\\a", "\\\\srv\\a"},
      {"/videos/a.mp4", "videos\\a.mp4"},
      {"\\a", "a"},
      {"//srv/x", "\\\\srv\\x"},
      {"\x01 C:/a\x1f", "C:\\a"}, // control characters off both ends too
  };
  for (const auto& k : caminhos)
    EXPECT_EQ(CV::NormalizaCaminho(QString::fromLatin1(k.entrada)), QString::fromLatin1(k.saida))
        << k.entrada;
  // Eleven digits take the CPF layout and fourteen characters the CNPJ one, whose letters are put
  // in capitals. In the last case two characters are discarded, and the nine digits left fit
  // neither layout and stay without punctuation.
  const struct {
    const char* doc;
    const char* formatado;
  } documentos[] = {{"52998224725", "529.982.247-25"},
                    {"11.222.333/0001-81", "11.222.333/0001-81"},
                    {"11222333000181", "11.222.333/0001-81"},
                    {"12.abc.345/01de-35", "12.ABC.345/01DE-35"},
                    // Digits of other scripts are no digits of a document.
                    {"529982247\xd9\xa2\xd9\xa5", "529982247"}};
  for (const auto& k : documentos)
    EXPECT_EQ(FormataCPFCNPJVenda(QString::fromUtf8(k.doc)), QString::fromUtf8(k.formatado)) << k.doc;
  TVenda v;
  v.Codcliente = 9;
  // The blanks go before the cut to 45: cutting first would keep the two leading spaces and leave
  // only 43 letters. The customer 9 is dropped, whereas SetConsumidor keeps the customer of a
  // stored sale.
  CV::PreencheConsumidor(v, QStringLiteral("52998224725"), QStringLiteral("  ") + QString(60, u'm') + u'\t');
  EXPECT_EQ(v.Codcliente, 0);
  EXPECT_EQ(v.Nome, QString(45, u'm'));
  EXPECT_EQ(v.CnpjCpf, u"529.982.247-25");
  // Control characters go from both ends as blanks do; a non-breaking space is neither and stays.
  CV::PreencheConsumidor(v, QString(), QString::fromUtf8("\x01 Ana\xc2\xa0\x1f"));
  EXPECT_EQ(v.Nome, QString::fromUtf8("Ana\xc2\xa0"));
}

} // namespace

} // namespace test_campos

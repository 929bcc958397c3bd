// The document list: splitting texts into documents, file names, validation messages and the lot limits.
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"
#include "support/bvTestDb.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>

#include <gtest/gtest.h>

namespace test_NotasFiscais {

using namespace kit;

namespace {

// Reads a stored sample document as UTF-8. A file that cannot be opened gives an empty string and
// no error of its own, so the tests notice it later, when a load or an assertion on the text
// fails.
QString Golden(const char* nome)
{
  QFile f(QStringLiteral(BV_GOLDEN_DIR "/") + QLatin1String(nome));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Cuts the XML declaration off a text so that samples can be joined or wrapped: "<?xml ...?><NFe"
// becomes "<NFe". The position of "?>" is used only when the text starts with "<?"; any other text
// comes back unchanged.
QString SemDeclaracao(QString t)
{
  const qsizetype b = t.indexOf(QLatin1String("?>"));
  return t.startsWith(QLatin1String("<?")) ? t.mid(b + 2) : t;
}

// A bare protocol for the simples-nacional sample, carrying that document's key in chNFe. The test
// of the protocol's states edits it by replacing "<cStat>100</cStat>" and the xMotivo text
// literally, so a change to either here would make those replacements do nothing without a word.
const QString kProt = QStringLiteral(
    "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP</verAplic>"
    "<chNFe>35250311222333000181650010000001011202504111</chNFe><dhRecbto>2025-03-10T14:31:00-03:00</"
    "dhRecbto>"
    "<nProt>135250000000777</nProt><digVal>bWVyY2VhcmlhIGJvbSBwcmVjbz0=</digVal><cStat>100</cStat>"
    "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>");

} // namespace

// Loads texts with two, one or no documents and counts what the list holds, then looks at a
// refused namespace prefix, at the exact text kept for a processed document and at a procNFe
// followed by a plain NFe.
TEST(NotasFiscais, TextsSplitIntoTheirDocuments)
{
  const QString a = SemDeclaracao(Golden("nfce-simples-nacional.xml"));
  const QString b = SemDeclaracao(Golden("nfce-regime-normal.xml"));
  // The wrapper is told the version, the namespace attribute, the outer element and the document
  // element. GerarXML then puts XML_DFe and XML_prot inside the outer element, without an XML
  // declaration, which is why the later comparisons put one in front of proc.
  TProcDFe p(QStringLiteral("4.00"), QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""),
             QStringLiteral("nfeProc"), QStringLiteral("NFe"));
  p.XML_DFe = a;
  p.XML_prot = kProt;
  const QString proc = p.GerarXML();
  ASSERT_FALSE(proc.isEmpty());
  // One row per text, with the number of documents expected from it. The return value is checked
  // against the same number, since a list that was empty before the call must answer true exactly
  // when something was loaded.
  struct {
    const char* nome;
    QString texto;
    int documentos;
  } casos[] = {
      {"duas NF-e seguidas", a + b, 2},
      {"com brancos e quebras entre elas", a + QStringLiteral(" \r\n\t ") + b, 2},
      {"um nfeProc", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + proc, 1},
      {"sem </NFe>", QStringLiteral("<nada/>"), 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh component per row keeps the counts independent; on a shared one the documents of
    // earlier rows would still be in the list and the last row would answer true.
    TKitNFe k;
    EXPECT_EQ(k.NotasFiscais().LoadFromString(c.texto), c.documentos > 0);
    EXPECT_EQ(k.NotasFiscais().Count(), c.documentos);
  }
  // A document in a prefixed namespace is refused naming its element and its Id.
  QString prefixado = a;
  // Puts the prefix into opening and closing tags alike: "<ide>" becomes "<nfe:ide>" and "</ide>"
  // becomes "</nfe:ide>". The next replacement binds the prefix, so the result is the same
  // document written with a prefixed namespace.
  prefixado.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z])")), QStringLiteral("<\\1nfe:\\2"));
  prefixado.replace(QLatin1String("xmlns="), QLatin1String("xmlns:nfe="));
  // The first text is a whole document, the second a bare shell whose outermost element is already
  // prefixed. They reach the two accepted messages below: one ends with <nfe:NFe>, the other is
  // the plain sentence about <nfe:nfeProc>.
  for (const QString& texto : {prefixado, QStringLiteral("<nfe:nfeProc><nfe:NFe/></nfe:nfeProc>")}) {
    TKitNFe p;
    try {
      p.NotasFiscais().LoadFromString(texto);
      ADD_FAILURE() << "accepted";
    } catch (const EKitNFeException& e) {
      EXPECT_TRUE(e.Message().endsWith(u"uso de prefixo de namespace não permitido (<nfe:NFe>)") ||
                  e.Message() == u"uso de prefixo de namespace não permitido (<nfe:nfeProc>)")
          << e.Message().toStdString();
      // Only the first text has an Id to name; 3525 is the start of its key. The shell has none,
      // so nothing is asked about how its message begins.
      if (texto == prefixado) EXPECT_TRUE(e.Message().startsWith(u"Documento NFe3525")) << e.Message().toStdString();
    }
    // A refusal must leave the list as it was, with no half-read document in it.
    EXPECT_EQ(p.NotasFiscais().Count(), 0);
  }

  TKitNFe k;
  k.NotasFiscais().LoadFromString(proc);
  // This reference is used again after another document has been added, so the test also relies on
  // entries staying at their address while the list grows.
  const NotaFiscal& n = k.NotasFiscais().Items(0);
  // The document cut from the text is the whole processed document, end tag included.
  EXPECT_EQ(n.XMLOriginal(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + proc);
  EXPECT_EQ(n.NFe().procNFe.nProt, QStringLiteral("135250000000777"));
  EXPECT_TRUE(n.Confirmada());
  EXPECT_EQ(n.NumID(), QStringLiteral("35250311222333000181650010000001011202504111"));
  // Without an nfeProc, a procNFe ends its piece: its protocol goes with it, and a plain NFe after it is
  // the next document.
  TKitNFe q;
  // The text holds two documents with no separator: the simples-nacional one with its protocol
  // inside procNFe, and the regime-normal one bare. Their keys start with 35 and 33, which tells
  // the entries apart below.
  ASSERT_TRUE(q.NotasFiscais().LoadFromString(QStringLiteral("<procNFe versao=\"4.00\">") + a + kProt +
                                              QStringLiteral("</procNFe>") + b));
  ASSERT_EQ(q.NotasFiscais().Count(), 2);
  EXPECT_TRUE(q.NotasFiscais().Items(0).XMLOriginal().contains(QLatin1String("<procNFe versao=\"4.00\">")));
  EXPECT_EQ(q.NotasFiscais().Items(0).NFe().procNFe.nProt, QStringLiteral("135250000000777"));
  EXPECT_EQ(q.NotasFiscais().Items(1).NumID(), QStringLiteral("33250311222333000181650010000001021202504122"));
  // The protocol belongs to the first piece; finding it here too would mean that the cut had been
  // made in the wrong place.
  EXPECT_TRUE(q.NotasFiscais().Items(1).NFe().procNFe.nProt.isEmpty());
  // A text without a document adds none, and the answer counts the documents already loaded.
  EXPECT_TRUE(k.NotasFiscais().LoadFromString(QStringLiteral("<nada/>")));
  EXPECT_EQ(k.NotasFiscais().Count(), 1);
  // Writing a document's XML reads it into the model; read, it is the normalised text.
  NotaFiscal& nova = k.NotasFiscais().Add();
  // Unlike a load, this fills an entry that already exists. Key, protocol and text are checked
  // together because one call must bring the model and the stored text into step.
  nova.SetXML(proc);
  EXPECT_EQ(nova.NumID(), n.NumID());
  EXPECT_EQ(nova.NFe().procNFe.nProt, QStringLiteral("135250000000777"));
  EXPECT_EQ(nova.XML(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + proc);
}

// A build takes the writer's options from the settings; a key changed by the build renames the document's
// file in its folder.
TEST(NotasFiscais, TheBuildTakesTheSettingsAndANewKeyRenamesTheFile)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/opcoes");
  QDir().mkpath(pasta);
  const QString arquivo = pasta + QStringLiteral("/original.xml");
  {
    // Both files are closed at the end of this block, so their contents are on disk before the
    // component reads them.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Golden("nfce-regime-normal.xml").toUtf8());
    // The municipality table is a text file in the folder the settings point to, one line per
    // municipality with code, state and name. The single line covers the issuer's city, whose name
    // is emptied further down.
    QFile t(pasta + QStringLiteral("/KitIBGE.txt"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("3304557;RJ;Rio de Janeiro\n");
  }
  TKitNFe k;
  k.Configuracoes().Geral().SetFormatoAlerta(QStringLiteral("[%ID%|%TAG%] %MSG%"));
  // Forces the retained-ST group out even when its amounts are zero; without it the four zeroes
  // set below would give no reason to expect those tags.
  k.Configuracoes().Geral().ForcarGerarTagRejeicao938 = fgtSempre;
  k.Configuracoes().Arquivos().NormatizarMunicipios = true;
  k.Configuracoes().Arquivos().PathArquivoMunicipios = pasta;
  ASSERT_TRUE(k.NotasFiscais().LoadFromFile(arquivo));
  NotaFiscal& n = k.NotasFiscais().Items(0);
  ASSERT_EQ(n.NomeArq, arquivo);
  nfe::TNFe& m = n.NFe();
  // Three edits, each for one expectation: the empty xNome must raise an alert, the empty xMun
  // must be filled in from the table by its code, and the new number must change the key.
  m.Emit.xNome.clear();
  m.Emit.EnderEmit.xMun.clear();
  m.Ide.nNF = 103;
  // Points at the ICMS group of an item with CST 60, the last one if there are several. It stays
  // null when the sample has none, and the assertion after the loop stops the test before the
  // pointer is used.
  nfe::TICMS* icms60 = nullptr;
  for (int i = 0; i < m.Det.Count(); ++i)
    if (m.Det[i]->Imposto.ICMS.CST == cst60) icms60 = &m.Det[i]->Imposto.ICMS;
  ASSERT_NE(icms60, nullptr);
  // Zeroes the four amounts in one chained assignment, so that their tags in the result can come
  // only from the forced setting and not from values in the sample.
  icms60->vBCSTRet = icms60->pST = icms60->vICMSSubstituto = icms60->vICMSSTRet = Currency();

  const QString xml = n.GerarXML();
  EXPECT_TRUE(n.Alertas().split(QStringLiteral("\r\n")).contains(QStringLiteral("[C03|xNome] Nenhum valor informado")))
      << qPrintable(n.Alertas());
  EXPECT_TRUE(xml.contains(QStringLiteral("<cMun>3304557</cMun><xMun>Rio de Janeiro</xMun><UF>RJ</UF>")));
  // The rate is written with four decimals and the amounts with two, and the order of the tags is
  // part of the expectation because the four are compared as one run of text.
  EXPECT_TRUE(xml.contains(QStringLiteral("<vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST><vICMSSubstituto>0.00"
                                          "</vICMSSubstituto><vICMSSTRet>0.00</vICMSSTRet>")));
  // A piece of the rebuilt key: model 65, series 001, number 000000103, form of issue 1. The
  // sample's own key has 000000102 in that place, so this text can come only from the build.
  EXPECT_TRUE(m.infNFe.ID.contains(QStringLiteral("650010000001031")));
  // The Id is "NFe" followed by the 44 digits of the key; mid(3) drops the prefix. The file stays
  // in the folder it was loaded from and takes the default name.
  EXPECT_EQ(n.NomeArq, pasta + QLatin1Char('/') + m.infNFe.ID.mid(3) + QStringLiteral("-nfe.xml"));

  // The same key again leaves the name alone.
  n.NomeArq = arquivo;
  n.GerarXML();
  EXPECT_EQ(n.NomeArq, arquivo);
}

// Each setting the build hands to the writer changes the text it writes.
TEST(NotasFiscais, EachSettingOfTheBuildReachesTheWriter)
{
  // A case changes the settings or the loaded document, then names a text the built XML must
  // contain and one it must not. A null pointer in either place means that there is nothing to
  // check on that side.
  struct Caso {
    const char* nome;
    std::function<void(TConfiguracoesNFe&, nfe::TNFe&)> prepara;
    const char* contem;
    const char* naoContem;
  };
  // Makes the preparation for cases that need just another natOp. The inner lambda keeps a copy of
  // the pointer, which is valid because the callers pass string literals.
  const auto natOp = [](const char* t) { return [t](TConfiguracoesNFe&, nfe::TNFe& n) { n.Ide.natOp = QString::fromUtf8(t); }; };
  const Caso casos[] = {
      {"accents removed", natOp("Venda à vista"), "<natOp>Venda a vista</natOp>", "à"},
      {"accents kept",
       [](TConfiguracoesNFe& c, nfe::TNFe& n) {
         // With the setting left alone, the same "Venda à vista" comes out as "Venda a vista" in
         // the case before. The two rows together show that the switch, and not the text, makes
         // the difference.
         c.Geral().RetirarAcentos = false;
         n.Ide.natOp = QStringLiteral("Venda à vista");
       },
       "<natOp>Venda à vista</natOp>", nullptr},
      {"double blanks removed", natOp("Venda  de  balcão"), "<natOp>Venda de balcao</natOp>", nullptr},
      {"double blanks kept",
       [](TConfiguracoesNFe& c, nfe::TNFe& n) {
         // Only the treatment of blanks is switched off: the two double blanks survive, while
         // "balcão" still loses its accent. The two settings must act independently.
         c.Geral().RetirarEspacos = false;
         n.Ide.natOp = QStringLiteral("Venda  de  balcão");
       },
       "<natOp>Venda  de  balcao</natOp>", nullptr},
      {"invoice fields required",
       [](TConfiguracoesNFe&, nfe::TNFe& n) { n.Cobr.Fat.vLiq = Currency(90); },
       "<fat><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>90.00</vLiq></fat>", nullptr},
      {"invoice fields as filled",
       [](TConfiguracoesNFe& c, nfe::TNFe& n) {
         // Only vLiq is filled, with 90. With the setting on, as in the case before, vOrig and
         // vDesc are written as 0.00 beside it; with it off, vLiq stands alone.
         c.Geral().CamposFatObrigatorios = false;
         n.Cobr.Fat.vLiq = Currency(90);
       },
       "<fat><vLiq>90.00</vLiq></fat>", "<vOrig>"},
      {"effective ICMS forced", [](TConfiguracoesNFe& c, nfe::TNFe&) { c.Geral().ForcarGerarTagRejeicao906 = fgtSempre; },
       "<vBCEfet>", nullptr},
      {"effective ICMS not forced", [](TConfiguracoesNFe&, nfe::TNFe&) {}, nullptr, "<vBCEfet>"},
      {"line break of the settings",
       [](TConfiguracoesNFe& c, nfe::TNFe& n) {
         // The line feed in the supplementary text must come out as the configured character:
         // "Linha 1\nLinha 2" becomes "Linha 1#Linha 2".
         c.WebServices().QuebradeLinha = QStringLiteral("#");
         n.InfAdic.infCpl = QStringLiteral("Linha 1\nLinha 2");
       },
       "Linha 1#Linha 2", nullptr},
      {"technical responsible's code",
       [](TConfiguracoesNFe& c, nfe::TNFe&) {
         // The number is written with two digits, 1 as 01, and the code itself goes out as a hash.
         // The case also demands that the plain code appears nowhere in the XML.
         c.RespTec().IdCSRT = 1;
         c.RespTec().CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
       },
       "<idCSRT>01</idCSRT><hashCSRT>", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"},
      {"time zone of the settings",
       [](TConfiguracoesNFe& c, nfe::TNFe& n) {
         // A manual zone of -02:00 must end up in dhEmi. The document's own zone is emptied as
         // well, so that the offset has nowhere to come from but the settings.
         c.WebServices().TimeZoneConf.ModoDeteccao = tzManual;
         c.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-02:00");
         n.Ide.FusoEmi = {};
       },
       "<dhEmi>2025-03-10T14:30:05-02:00</dhEmi>", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case gets its own component and a newly loaded sample, so a switch turned off in one
    // case cannot reach the next.
    TKitNFe k;
    ASSERT_TRUE(k.NotasFiscais().LoadFromString(Golden("nfce-regime-normal.xml")));
    NotaFiscal& n = k.NotasFiscais().Items(0);
    // The preparation has to run between the load and the build: the load fills the model it
    // edits, and the build reads both the model and the settings.
    c.prepara(k.Configuracoes(), n.NFe());
    const QString xml = n.GerarXML();
    if (c.contem) EXPECT_TRUE(xml.contains(QString::fromUtf8(c.contem))) << qPrintable(xml);
    if (c.naoContem) EXPECT_FALSE(xml.contains(QString::fromUtf8(c.naoContem))) << qPrintable(xml);
  }
  // What the text does not show: the indentation option and the document's version, model, environment and
  // form of issue, each away from the writer's own default.
  TKitNFe k;
  k.Configuracoes().Geral().IdentarXML = true;
  k.Configuracoes().Geral().VersaoDF = ve310;
  k.Configuracoes().Geral().SetModeloDF(moNFCe);
  k.Configuracoes().Geral().FormaEmissao = teOffLine;
  k.Configuracoes().WebServices().Ambiente = taHomologacao;
  k.Configuracoes().Geral().SetFormatoAlerta(QStringLiteral("%ID%: %MSG%"));
  k.Configuracoes().Geral().ForcarGerarTagRejeicao938 = fgtSomenteHomologacao;
  k.Configuracoes().Arquivos().NormatizarMunicipios = true;
  // The folder need not exist. No build runs in this part; the path is merely carried over to the
  // writer's options and compared there.
  k.Configuracoes().Arquivos().PathArquivoMunicipios = QStringLiteral("/dados/municipios");
  // The writer stands over an empty document of its own, unrelated to the entry in the list.
  // ConfigurarWriter can therefore be watched alone: what the writer holds afterwards came from
  // the settings or from its defaults.
  nfe::TNFe documento;
  nfe::TNFeXmlWriter w(documento);
  k.NotasFiscais().Add().ConfigurarWriter(w);
  EXPECT_TRUE(w.Opcoes().IdentarXML);
  EXPECT_EQ(w.Opcoes().FormatoAlerta, QStringLiteral("%ID%: %MSG%"));
  EXPECT_EQ(w.Opcoes().ForcarGerarTagRejeicao938, fgtSomenteHomologacao);
  EXPECT_TRUE(w.Opcoes().NormatizarMunicipios);
  EXPECT_EQ(w.Opcoes().PathArquivoMunicipios, QStringLiteral("/dados/municipios"));
  EXPECT_EQ(w.VersaoDF, ve310);
  EXPECT_EQ(w.ModeloDF, moNFCe);
  EXPECT_EQ(w.tpEmis, teOffLine);
  EXPECT_EQ(w.tpAmb, taHomologacao);
}

// The document's default folder is dated by its emission when the settings ask so, else by today.
TEST(NotasFiscais, TheDocumentsFolderFollowsItsEmissionDateWhenAsked)
{
  const QString base = bvtest::TempDir() + QStringLiteral("/pasta-emissao");
  // Runs the same document twice, with the folder dated by emission and then by today. The month
  // folder must be there both times; what differs is which month it names.
  for (const bool emissao : {true, false}) {
    SCOPED_TRACE(emissao);
    TKitNFe k;
    auto& a = k.Configuracoes().Arquivos();
    a.PathNFe = base;
    a.SetSepararPorMes(true);
    a.EmissaoPathNFe = emissao;
    ASSERT_TRUE(k.NotasFiscais().LoadFromString(Golden("nfce-simples-nacional.xml")));
    const QString nome = k.NotasFiscais().Items(0).CalcularNomeArquivoCompleto();
    // Six digits for year and month, then the default file name. The digits are left open here
    // because in the second round they depend on the day the test runs.
    static const QRegularExpression forma(QStringLiteral("/\\d{6}/35250311222333000181650010000001011202504111-nfe\\.xml$"));
    EXPECT_TRUE(nome.startsWith(base + u'/') && forma.match(nome).hasMatch()) << qPrintable(nome);
    // The document was issued in March 2025, long before today.
    EXPECT_EQ(nome.contains(QStringLiteral("/202503/")), emissao) << qPrintable(nome);
  }
}

// The default folder is the issuer's: its CNPJ, its IE and the document's own model, not the configured one.
TEST(NotasFiscais, TheDocumentsFolderIsItsIssuersAndItsModels)
{
  const QString base = bvtest::TempDir() + QStringLiteral("/pasta-emitente");
  TKitNFe k;
  // A precondition of the test: the component is set to NF-e while the sample is an NFC-e. Were
  // both the same, the NFCe folder expected below would not show which of the two decides.
  ASSERT_EQ(k.Configuracoes().Geral().ModeloDF(), moNFe);
  auto& a = k.Configuracoes().Arquivos();
  a.PathNFe = base;
  a.SepararPorCNPJ = true;
  a.SepararPorIE = true;
  a.SepararPorModelo = true;
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(Golden("nfce-simples-nacional.xml")));
  // The folders nest in a fixed order under the base: the issuer's CNPJ, the state registration,
  // the model, then the file named by the key.
  EXPECT_EQ(k.NotasFiscais().Items(0).CalcularNomeArquivoCompleto(),
            base + QStringLiteral("/11222333000181/111222333444/NFCe/"
                                  "35250311222333000181650010000001011202504111-nfe.xml"));
}

// Loads a file that has no XML declaration, then goes through the ways a full file name is put
// together and the message for a file that does not exist.
TEST(NotasFiscais, AFileWithoutDeclarationIsReadAsUtf8AndNamesFollowTheirRules)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/lista");
  QDir().mkpath(pasta);
  const QString arquivo = pasta + QStringLiteral("/sem-declaracao.xml");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SemDeclaracao(Golden("nfce-simples-nacional.xml")).toUtf8());
  }
  TKitNFe k;
  k.Configuracoes().Arquivos().PathNFe = pasta + QStringLiteral("/nfe");
  ASSERT_TRUE(k.NotasFiscais().LoadFromFile(arquivo));
  NotaFiscal& n = k.NotasFiscais().Items(0);
  EXPECT_EQ(n.NomeArq, arquivo);
  EXPECT_EQ(n.NFe().Emit.xNome, QStringLiteral("Mercearia Bom Preco Ltda"));
  // A name that already has a path wins over the folder passed beside it.
  EXPECT_EQ(n.CalcularNomeArquivoCompleto(QStringLiteral("/outra/pasta/x.xml"), pasta),
            QStringLiteral("/outra/pasta/x.xml"));
  // With no name given, the default one is made from the key plus "-nfe.xml" and put in the folder
  // of the second argument.
  EXPECT_EQ(n.CalcularNomeArquivoCompleto({}, QStringLiteral("/p")),
            QStringLiteral("/p/35250311222333000181650010000001011202504111-nfe.xml"));
  // With neither name nor folder, the folder comes from the settings. Only the end of the path is
  // compared, so subfolders below the configured one do not matter here.
  EXPECT_TRUE(n.CalcularNomeArquivoCompleto().endsWith(
      QStringLiteral("/35250311222333000181650010000001011202504111-nfe.xml")));
  try {
    // The message must repeat the path as it was given, so that the user can see which file was
    // looked for.
    k.NotasFiscais().LoadFromFile(pasta + QStringLiteral("/nao-existe.xml"));
    ADD_FAILURE();
  } catch (const EKitNFeException& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Arquivo: ") + pasta + QStringLiteral("/nao-existe.xml não encontrado."));
  }
}

// A stored file is read as UTF-8; a byte that does not decode is read in Windows-1252, so a Latin-1 file
// keeps its accents, whatever its declaration says.
TEST(NotasFiscais, BytesThatAreNoUtf8AreReadInTheSingleBytePage)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/lista-bytes");
  QDir().mkpath(pasta);
  const QByteArray doc = SemDeclaracao(Golden("nfce-simples-nacional.xml")).toUtf8();
  // The bytes that each case swaps for its own name. The assertion after it makes sure they are in
  // the sample; otherwise the replacement would do nothing and the cases would test the same text.
  const QByteArray nome = "<xNome>Mercearia Bom Preco Ltda</xNome>";
  ASSERT_TRUE(doc.contains(nome));
  // The rows show that decoding falls back byte by byte. In "Pre\xE7o S\xC3\xA3o" the E7 opens no
  // valid sequence and is read as ç, while C3 A3 still gives ã. Byte 96 is a dash in Windows-1252
  // but a control character in Latin-1. In the last row C3 is followed by "<", so it stands alone
  // as Ã.
  const struct {
    const char* caso;
    QByteArray declaracao, xNome;
    QString lido;
  } casos[] = {
      {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Pre\xC3\xA7o S\xC3\xA3o", QStringLiteral("Preço São")},
      {"Latin-1 declared as such", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Pre\xE7o S\xE3o",
       QStringLiteral("Preço São")},
      {"Latin-1 declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Pre\xE7o S\xE3o", QStringLiteral("Preço São")},
      {"Latin-1 without declaration", "", "Pre\xE7o \x96 S\xE3o", QStringLiteral("Preço – São")},
      {"UTF-8 with one stray byte", "", "Pre\xE7o S\xC3\xA3o", QStringLiteral("Preço São")},
      {"a cut sequence", "", "Pre\xC3", QStringLiteral("PreÃ")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString arquivo = pasta + QStringLiteral("/nota.xml");
    {
      // The inner block closes the file before it is loaded. The same path serves all the cases,
      // each one overwriting the file of the case before.
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      // A copy, because QByteArray::replace changes the array it is called on and the original
      // bytes are needed again for the next case.
      QByteArray bytes = doc;
      f.write(c.declaracao + bytes.replace(nome, "<xNome>" + c.xNome + "</xNome>"));
    }
    TKitNFe k;
    ASSERT_TRUE(k.NotasFiscais().LoadFromFile(arquivo));
    EXPECT_EQ(k.NotasFiscais().Items(0).NFe().Emit.xNome, c.lido);
  }
}

// An empty list has no signature to check, named by the configured model; a document without a key has
// no default file name.
TEST(NotasFiscais, AnEmptyListAndADocumentWithoutAKey)
{
  TKitNFe k;
  for (const auto& [modelo, texto] : {std::pair{moNFCe, "Nenhuma NFCe carregada"}, std::pair{moNFe, "Nenhuma NFe carregada"}}) {
    k.Configuracoes().Geral().SetModeloDF(modelo);
    // Filled beforehand to show that the check replaces what was in the string: the comparison is
    // for the whole message, so a leftover "antes" would fail it.
    QString erros = QStringLiteral("antes");
    EXPECT_FALSE(k.NotasFiscais().VerificarAssinatura(erros));
    EXPECT_EQ(erros, QString::fromUtf8(texto));
  }
  // A new entry has not been built yet and so has no key from which a name could be made.
  NotaFiscal& n = k.NotasFiscais().Add();
  try {
    n.CalcularNomeArquivoCompleto();
    ADD_FAILURE() << "a file name without a key";
  } catch (const EKitNFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ID Inválido. Impossível Salvar XML"));
  }
  // The key is needed for the default name alone. With a name given, a document without one can
  // still be placed, and a bare name is joined to the folder.
  EXPECT_EQ(n.CalcularNomeArquivoCompleto(QStringLiteral("dado.xml"), QStringLiteral("/tmp/pasta")),
            QStringLiteral("/tmp/pasta/dado.xml"));
}

// The list runs each document in its order and stops at the first that fails; a load can build each piece
// again; a signature check names each document that fails.
TEST(NotasFiscais, TheListRunsEachDocumentInOrderAndStopsAtTheFirstFailure)
{
  const QString a = SemDeclaracao(Golden("nfce-simples-nacional.xml"));
  const QString b = SemDeclaracao(Golden("nfce-regime-normal.xml"));
  // Marks the first document with a line break in front of <ide>. The writer puts none there, so
  // the mark shows later whether the stored text is the one loaded or one built again.
  const QString recuado = QString(a).replace(QStringLiteral("<ide>"), QStringLiteral("\n  <ide>"));
  ASSERT_NE(recuado, a);
  for (bool gerar : {false, true}) {
    SCOPED_TRACE(gerar);
    TKitNFe k;
    // The second argument asks for every loaded piece to be built again from its model.
    ASSERT_TRUE(k.NotasFiscais().LoadFromString(recuado + b, gerar));
    ASSERT_EQ(k.NotasFiscais().Count(), 2);
    // Built again, the first piece is the writer's text, which holds no line break.
    EXPECT_EQ(k.NotasFiscais().Items(0).XMLOriginal().contains(QStringLiteral("\n  <ide>")), !gerar);
  }

  TKitNFe k;
  k.NotasFiscais().Add();
  k.NotasFiscais().Add();
  // One call builds both entries. The loop after it looks for infNFe in each, so a build that
  // ended after the first would be noticed.
  k.NotasFiscais().GerarNFe();
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(k.NotasFiscais().Items(i).XMLOriginal().contains(QLatin1String("<infNFe"))) << i;

  k.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  for (int i = 0; i < 2; ++i) {
    // The numbers 7 and 8 identify the documents in the messages. Both texts are then replaced by
    // one without an NFe element, so both are certain to fail and the order alone decides which is
    // reported.
    k.NotasFiscais().Items(i).NFe().Ide.nNF = 7 + i;
    k.NotasFiscais().Items(i).SetXMLOriginal(QStringLiteral("<outro/>"));
  }
  try {
    k.NotasFiscais().Validar();
    ADD_FAILURE();
  } catch (const EKitNFeException& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Falha na validação dos dados da nota: 7\r\n")))
        << e.Message().toStdString();
  }
  // Validation throws at document 7, whose message stays on its entry; document 8 must have none,
  // although its text is just as wrong.
  EXPECT_FALSE(k.NotasFiscais().Items(0).ErroValidacao().isEmpty());
  EXPECT_TRUE(k.NotasFiscais().Items(1).ErroValidacao().isEmpty()) << "the second is not reached";

  QString erros;
  // Unlike Validar, the signature check goes on after a failure and throws nothing here. It
  // answers false and collects the messages.
  EXPECT_FALSE(k.NotasFiscais().VerificarAssinatura(erros));
  const QString falha = QStringLiteral("Falha na validação da assinatura da nota: %1\r\nNFe não encontrada no XML");
  EXPECT_EQ(k.NotasFiscais().Items(1).ErroValidacao(), falha.arg(8));
  // The messages follow the list's order, 7 then 8, and each ends with its own line break, the
  // last one included.
  EXPECT_EQ(erros, falha.arg(7) + QStringLiteral("\r\n") + falha.arg(8) + QStringLiteral("\r\n"));
}

// Goes through the refusals that come before any work: a text without the document element, lots
// that are empty or too large, an event for a document that is not loaded, and a query with
// nothing to query.
TEST(NotasFiscais, ValidationWithoutTheDocumentElementAndTheLotLimits)
{
  TKitNFe k;
  k.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  NotaFiscal& n = k.NotasFiscais().Add();
  n.SetXMLOriginal(QStringLiteral("<outro/>"));
  try {
    n.Validar();
    ADD_FAILURE();
  } catch (const EKitNFeException& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("NFe não encontrada no XML")))
        << e.Message().toStdString();
    // The document was never given a number, so the heading is compared only up to the place where
    // the number would stand.
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Falha na validação dos dados da nota: ")));
  }

  // 51 documents are refused before anything is signed; none is refused with its own text.
  k.NotasFiscais().Clear();
  for (int i = 0; i < 51; ++i)
    k.NotasFiscais().Add();
  try {
    k.Enviar(QStringLiteral("1"));
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"));
  }
  // The first entry still has no text: the refusal came not just before signing but before the
  // documents were built.
  EXPECT_TRUE(k.NotasFiscais().Items(0).XMLOriginal().isEmpty());
  k.NotasFiscais().Clear();
  try {
    // The list has just been cleared, so the same call now meets the lower limit and has to give a
    // message of its own.
    k.Enviar(QStringLiteral("1"));
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
  }

  // An event whose key is not loaded.
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(Golden("nfce-simples-nacional.xml")));
  // The key belongs to a document that is not in the list; the loaded one has another number. It
  // is given with the "NFe" prefix, and the message must show the 44 digits without it.
  TInfEvento& ev = k.EventoNFe().Evento.New()->InfEvento;
  ev.tpEvento = teCancelamento;
  ev.chNFe = QStringLiteral("NFe35250311222333000181650010000001021202504126");
  try {
    k.EnviarEvento(1);
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral(
                  "Não existe NFe com a chave [35250311222333000181650010000001021202504126] carregada"));
  }

  // An empty event lot or one over 20 events, and a query with neither a document nor a key, are refused
  // before anything goes out.
  const QString semEvento = QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote");
  const QString vinteUm =
      QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21");
  const QString semNota = QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
  // The messages are held by reference to the three strings above, which outlive the table. In
  // each row the event count and the flag decide which call is made and with how much in it.
  const struct {
    int eventos;
    bool consulta;
    const QString& mensagem;
  } casos[] = {{0, false, semEvento}, {21, false, vinteUm}, {0, true, semNota}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    // Both lists are emptied first, since the step above left a document and an event behind. The
    // query case depends on it: with a document loaded there would be something to ask about.
    k.NotasFiscais().Clear();
    k.EventoNFe().Evento.Clear();
    for (int i = 0; i < c.eventos; ++i)
      k.EventoNFe().Evento.New()->InfEvento.tpEvento = teCCe;
    try {
      if (c.consulta)
        k.Consultar(QString(), false);
      else
        k.EnviarEvento(1);
      ADD_FAILURE();
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), c.mensagem);
    }
  }
}

// A lot of exactly 50 documents, or of 20 events, is no lot over its limit: it goes on to be signed (and fails
// there, without a certificate, before anything is posted).
TEST(NotasFiscais, FiftyDocumentsAndTwentyEventsAreWithinTheLotLimits)
{
  TKitNFe k;
  int postados = 0;
  // Stands in for the network: it counts the attempts and answers with HTTP 500. The count at the
  // end must be zero, so this handler is expected not to run at all.
  k.OnTransmit = [&postados](const QString&, const QString&, const QString&, const QString&, QString&, int& http,
                             int&) {
    ++postados;
    http = 500;
  };
  // Runs a call and returns the message of what it threw, or an empty string if it returned
  // normally. The component's exceptions are caught first to keep their own text; others are read
  // through what().
  const auto falha = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const EKitDFeException& e) {
      return e.Message();
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
    return QString();
  };
  for (int i = 0; i < 50; ++i)
    k.NotasFiscais().Add();
  const QString documentos = falha([&] { k.Enviar(QStringLiteral("1")); });
  // How the call fails is left open. What matters is that the message does not speak of an
  // exceeded limit, which is where 50 differs from the 51 refused in the test above.
  EXPECT_FALSE(documentos.contains(QStringLiteral("excedido"))) << documentos.toStdString();
  k.NotasFiscais().Clear();
  for (int i = 0; i < 20; ++i)
    k.EventoNFe().Evento.New()->InfEvento.tpEvento = teCCe;
  const QString eventos = falha([&] { k.EnviarEvento(1); });
  EXPECT_FALSE(eventos.contains(QStringLiteral("excedido"))) << eventos.toStdString();
  EXPECT_EQ(postados, 0);
}

namespace {

// A print layout that records what it was asked to print.
class LayoutGravador : public TKitDFeDANFeReport {
public:
  // The kind of print and the document passed, in the order of the calls. A null document means
  // that the layout was asked to print for the whole list.
  std::vector<std::pair<QString, const nfe::TNFe*>> chamadas;
  // The component's index as it stood during the latest PDF print to a file, or -1 before the
  // first one.
  int indice = -1;
  // Reported by NomeClasse. Tests change it to pose as another layout, because the component
  // treats the index differently for some class names.
  QString classe = QStringLiteral("LayoutGravador");
  QString NomeClasse() const override { return classe; }
  // What a layout writes for the document given, or for the list's when none is.
  static QByteArray Id(const nfe::TNFe* NFe) { return NFe ? NFe->infNFe.ID.toLatin1() : QByteArray("lista"); }
  void ImprimirDANFE(const nfe::TNFe* NFe) override { chamadas.emplace_back(QStringLiteral("DANFE"), NFe); }
  void ImprimirDANFECancelado(const nfe::TNFe* NFe) override
  {
    chamadas.emplace_back(QStringLiteral("cancelado"), NFe);
  }
  void ImprimirDANFEResumido(const nfe::TNFe* NFe) override
  {
    chamadas.emplace_back(QStringLiteral("resumido"), NFe);
  }
  void ImprimirEVENTO(const nfe::TNFe* NFe) override { chamadas.emplace_back(QStringLiteral("EVENTO"), NFe); }
  void ImprimirINUTILIZACAO(const nfe::TNFe* NFe) override
  {
    chamadas.emplace_back(QStringLiteral("INUTILIZACAO"), NFe);
  }
  // Where a PDF print puts its file. When empty, a document's PDF print is recorded without
  // producing anything; the event print has no such exit and needs a path set first.
  QString pdf;
  void ImprimirDANFEPDF(const nfe::TNFe* NFe) override
  {
    // Taken at the moment of printing, since the caller may change the index again once the print
    // is done.
    indice = IndexImpressaoIndividual;
    chamadas.emplace_back(QStringLiteral("PDF"), NFe);
    if (pdf.isEmpty()) return;
    QFile f(pdf);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4");
    // Tells the base class which file was produced. The print returns nothing, so this field is
    // how the path gets out; the e-mail tests expect it among the attachments.
    FArquivoPDF = pdf;
  }
  void ImprimirEVENTOPDF(const nfe::TNFe* NFe) override
  {
    chamadas.emplace_back(QStringLiteral("EVENTO PDF"), NFe);
    QFile f(pdf);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4");
    FArquivoPDF = pdf;
  }
  void ImprimirDANFEPDF(QIODevice& AStream, const nfe::TNFe* NFe) override
  {
    chamadas.emplace_back(QStringLiteral("PDF stream"), NFe);
    // A single line that names the document, or "lista" for null. It is short on purpose: anything
    // left over from an earlier, longer content of the stream would show up in the comparison.
    AStream.write("%PDF " + Id(NFe) + '\n');
  }
  void ImprimirDANFEResumidoPDF(const nfe::TNFe* NFe) override
  {
    chamadas.emplace_back(QStringLiteral("resumido PDF"), NFe);
  }
  void ImprimirDANFEResumidoPDF(QIODevice& AStream, const nfe::TNFe* NFe) override
  {
    chamadas.emplace_back(QStringLiteral("resumido PDF stream"), NFe);
    AStream.write("%PDF resumido " + Id(NFe) + '\n');
  }
};

// An e-mail component that records the message.
class CorreioGravador : public TVUVoRura {
public:
  QStringList para, anexos, cc, bcc, responder;
  QString assunto, corpo;
  QByteArray xml;
  QString nomeXml;
  bool enviado = false;
  bool recusa = false;
  // Must be set before a message is sent, because Send reads the component's status through it.
  TKitNFe* k = nullptr;
  TStatusKitNFe statusAoEnviar = stIdle;
  // Does nothing, so what was recorded stays. Addresses pile up from one message to the next, and
  // a test that compares them needs a new recorder for every message.
  void Clear() override {}
  void AddAddress(const QString& e, const QString&) override { para << e; }
  void SetSubject(const QString& a) override { assunto = a; }
  void SetBody(const QString& c) override { corpo = c; }
  void SetAltBody(const QString&) override {}
  void ClearAttachments() override { anexos.clear(); }
  // The attachment handed over as bytes, which is how the XML arrives. A second one would replace
  // the first, so one per message is what this recorder can show.
  void AddAttachment(const QByteArray& d, const QString& n) override
  {
    xml = d;
    nomeXml = n;
  }
  void AddAttachmentFile(const QString& a) override { anexos << a; }
  void AddCC(const QString& e) override { cc << e; }
  void AddBCC(const QString& e) override { bcc << e; }
  void AddReplyTo(const QString& e) override { responder << e; }
  // Notes the status before it decides whether to refuse, so a failed sending can be examined as
  // well. The attached files must exist at this moment: a PDF deleted too early would leave the
  // message without it.
  void Send() override
  {
    statusAoEnviar = k->Status();
    if (recusa) throw EKitDFeException(QStringLiteral("SMTP recusou a mensagem"));
    enviado = true;
    for (const QString& a : anexos)
      EXPECT_TRUE(QFile::exists(a)) << a.toStdString();
  }
};

} // namespace

// A document the schema refuses is refused naming the field and the rule it breaks, also when the shop does
// not show the schema's own messages.
TEST(NotasFiscais, ASchemaFailureNamesTheFieldAndTheRule)
{
  const QString nfe = Golden("nfe-ipi-transporte-duplicatas.xml");
  // Each row makes one edit to a sample: de is the text taken out and para what goes in. An empty
  // para removes the element, and the schema then complains about the next one, mod, standing
  // where natOp was expected.
  const struct {
    const char* nome;
    QString de, para, campo; // campo: how the line naming the field begins
  } casos[] = {
      {"alphanumeric CNPJ", QStringLiteral("<CNPJ>45997418000153</CNPJ>"), QStringLiteral("<CNPJ>12ABC34501DE35</CNPJ>"),
       QStringLiteral("Campo CNPJ: o valor '12ABC34501DE35' não segue o padrão '[0-9]{14}'")},
      {"name too long", QStringLiteral("<xFant>Bom Preco</xFant>"),
       QStringLiteral("<xFant>") + QString(61, u'A') + QStringLiteral("</xFant>"),
       QStringLiteral("Campo xFant: o valor tem 61 caracteres, mais que o máximo de 60")},
      {"missing element", QStringLiteral("<natOp>Venda de mercadoria</natOp>"), QString(),
       QStringLiteral("Campo mod: elemento fora do lugar; esperado: natOp")},
      {"code outside the list", QStringLiteral("<UF>SP</UF><CEP>01001000"), QStringLiteral("<UF>XX</UF><CEP>01001000"),
       QStringLiteral("Campo UF: o valor 'XX' não está entre os aceitos ('AC', 'AL', ")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Without this check an edit that matches nothing would pass unseen, and the unchanged
    // document would be the one validated.
    ASSERT_TRUE(nfe.contains(c.de));
    // Both settings must give the readable line. They differ in whether the schema library's own
    // sentence, starting with "Element '{", is in the message too.
    for (bool completo : {false, true}) {
      TKitNFe k;
      k.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
      k.Configuracoes().Geral().SetSSLLib(libOpenSSL);
      k.Configuracoes().Geral().ExibirErroSchema = completo;
      ASSERT_TRUE(k.NotasFiscais().LoadFromString(QString(nfe).replace(c.de, c.para)));
      try {
        k.NotasFiscais().Items(0).Validar();
        ADD_FAILURE() << "accepted";
      } catch (const EKitNFeException& e) {
        const QStringList linhas = e.Message().split(QStringLiteral("\r\n"));
        // The heading and at least one line of detail must be there before the second line is read
        // by its index.
        ASSERT_GE(linhas.size(), 2) << e.Message().toStdString();
        EXPECT_EQ(linhas[0], QStringLiteral("Falha na validação dos dados da nota: 5001"));
        EXPECT_TRUE(linhas[1].startsWith(c.campo)) << e.Message().toStdString();
        // The shop that shows the schema's messages also gets them whole.
        EXPECT_EQ(e.Message().contains(QLatin1String("Element '{http://www.portalfiscal.inf.br/nfe}")), completo);
      }
    }
  }
  // The writer's alerts of a document built here close the message, one per line.
  TKitNFe k;
  k.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  k.Configuracoes().Geral().SetSSLLib(libOpenSSL);
  k.Configuracoes().Geral().SetFormatoAlerta(QStringLiteral("[%ID%|%TAG%] %MSG%"));
  k.Configuracoes().Geral().ExibirErroSchema = false;
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(nfe));
  NotaFiscal& n = k.NotasFiscais().Items(0);
  // One character over the limit of 60. The writer reports it as an alert and still builds the
  // text, so the same field is named twice below: once by the schema and once by the writer.
  n.NFe().Emit.xFant = QString(61, u'A');
  n.GerarXML();
  const QString alerta = QStringLiteral("[C04|xFant] Tamanho maior que o máximo permitido [") + QString(61, u'A') + u']';
  ASSERT_EQ(n.Alertas(), alerta);
  try {
    n.Validar();
    ADD_FAILURE() << "accepted";
  } catch (const EKitNFeException& e) {
    const QStringList linhas = e.Message().split(QStringLiteral("\r\n"));
    // Exactly three lines: the heading with the document's number, the schema's line about xFant
    // and the writer's alert. With the schema's own messages switched off, nothing else may come
    // between them.
    ASSERT_EQ(linhas.size(), 3) << e.Message().toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Falha na validação dos dados da nota: 5001"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Campo xFant: "))) << e.Message().toStdString();
    EXPECT_EQ(linhas[2], alerta);
    EXPECT_EQ(n.ErroValidacao(), e.Message());
  }
}

// A new entry starts from the settings and the linked layout; the list saves every document under its
// default name in a folder, or all of them under one name, one over the other.
TEST(NotasFiscais, ANewEntryStartsFromTheSettingsAndTheListSavesEachDocument)
{
  TKitNFe k;
  auto& conf = k.Configuracoes();
  conf.Geral().SetModeloDF(moNFCe);
  conf.Geral().VersaoDF = ve310;
  conf.Geral().FormaEmissao = teOffLine;
  conf.WebServices().Ambiente = taProducao;
  {
    // Taken before a layout is linked. The second entry is made under the same settings, so the
    // layout explains the difference in tpImp.
    const nfe::TNFe& m = k.NotasFiscais().Add().NFe();
    EXPECT_EQ(m.Ide.tpImp, tiSemGeracao); // no layout linked
  }
  LayoutGravador layout;
  layout.TipoDANFE = tiNFCe;
  k.SetDANFE(&layout);
  // Fixed starting values are checked first, then the ones copied from the settings: model 65 from
  // moNFCe, version 3.10 from ve310, and the environment and form of issue set above.
  const nfe::TNFe& m = k.NotasFiscais().Add().NFe();
  EXPECT_EQ(m.Ide.tpNF, tnSaida);
  EXPECT_EQ(m.Ide.indPag, ipVista);
  EXPECT_EQ(m.Ide.verProc, QStringLiteral("KitNFe"));
  EXPECT_EQ(m.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
  EXPECT_EQ(m.Emit.EnderEmit.cPais, 1058);
  EXPECT_EQ(m.Emit.EnderEmit.nro, QStringLiteral("SEM NUMERO"));
  EXPECT_EQ(m.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
  EXPECT_EQ(m.Dest.EnderDest.cPais, 1058);
  EXPECT_EQ(m.Ide.modelo, 65);
  EXPECT_DOUBLE_EQ(m.infNFe.Versao, 3.10);
  EXPECT_EQ(m.Ide.tpAmb, taProducao);
  EXPECT_EQ(m.Ide.tpEmis, teOffLine);
  EXPECT_EQ(m.Ide.tpImp, tiNFCe);
  // The layout is declared after the component and so is destroyed before it. Unlinking it by hand
  // keeps the component from holding a pointer to an object that is gone.
  k.SetDANFE(nullptr);

  const QString pasta = bvtest::TempDir() + QStringLiteral("/gravar-lista");
  // Clears what an earlier run may have left, since the folder's complete listing is compared
  // below.
  QDir(pasta).removeRecursively();
  k.NotasFiscais().Clear();
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(Golden("nfce-simples-nacional.xml") + Golden("nfce-regime-normal.xml")));
  ASSERT_EQ(k.NotasFiscais().Count(), 2);
  // The slash at the end marks the path as a folder, and each document then gets its default name.
  // The later call ends in a file name, which is used for both documents.
  ASSERT_TRUE(k.NotasFiscais().GravarXML(pasta + QStringLiteral("/")));
  // Sorted by name, so 33... comes before 35... although the documents were loaded the other way
  // round.
  const QStringList nomes = QDir(pasta).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(nomes, QStringList({QStringLiteral("33250311222333000181650010000001021202504122-nfe.xml"),
                                QStringLiteral("35250311222333000181650010000001011202504111-nfe.xml")}));
  ASSERT_TRUE(k.NotasFiscais().GravarXML(pasta + QStringLiteral("/um.xml")));
  QFile um(pasta + QStringLiteral("/um.xml"));
  ASSERT_TRUE(um.open(QIODevice::ReadOnly));
  const QString texto = QString::fromUtf8(um.readAll());
  EXPECT_TRUE(texto.contains(QStringLiteral("NFe33250311222333000181650010000001021202504122"))) << "the last one";
  EXPECT_FALSE(texto.contains(QStringLiteral("NFe35250311222333000181650010000001011202504111")));
  EXPECT_EQ(k.NotasFiscais().Items(1).NomeArq, pasta + QStringLiteral("/um.xml"));
}

// A document the list cannot save, its error taken as handled, ends the saving: the ones after it are not
// written and the answer is false.
TEST(NotasFiscais, TheListStopsSavingAtTheFirstDocumentNotSaved)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/gravar-para");
  QDir(pasta).removeRecursively();
  // A folder where the first document's file would go.
  ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/35250311222333000181650010000001011202504111-nfe.xml")));
  TKitNFe k;
  QStringList log;
  // Setting tratado tells the component that the error has been dealt with, so GravarXML gives its
  // answer as a return value and not as an exception.
  k.OnGerarLog = [&](const QString& linha, bool& tratado) {
    log << linha;
    tratado = true;
  };
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(Golden("nfce-simples-nacional.xml") + Golden("nfce-regime-normal.xml")));
  EXPECT_FALSE(k.NotasFiscais().GravarXML(pasta + QStringLiteral("/")));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/33250311222333000181650010000001021202504122-nfe.xml")))
      << "the second document is not reached";
  // One entry means one attempt: going on to the second document after the failure would be a
  // different course, and any further error would show here.
  ASSERT_EQ(log.size(), 1) << qPrintable(log.join(u'|'));
  EXPECT_TRUE(log[0].startsWith(QStringLiteral("ERRO: Erro ao salvar."))) << qPrintable(log[0]);
  // The handler refers to the local log, which is destroyed before the component. It is taken off
  // while both are still alive.
  k.OnGerarLog = nullptr;
}

// First without a layout, where each way of printing must refuse with its own message, then with a
// recording layout, which shows what is passed on for a document, an event and a voiding.
TEST(NotasFiscais, PrintingGoesThroughTheLinkedLayoutOrRefusesAtOnce)
{
  TKitNFe k;
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(Golden("nfce-simples-nacional.xml")));
  NotaFiscal& n = k.NotasFiscais().Items(0);
  // The calls are stored as lambdas and run later in the loop, after the model has been set. A
  // document's own refusal says DANFCe because NFC-e is configured by then; the list and the
  // component say DANFE.
  struct {
    const char* nome;
    std::function<void()> chamada;
    QString mensagem;
  } semLayout[] = {
      {"documento", [&] { n.Imprimir(); }, QStringLiteral("Componente DANFCe não associado.")},
      {"lista", [&] { k.NotasFiscais().Imprimir(); }, QStringLiteral("Componente DANFE não associado.")},
      {"evento", [&] { k.ImprimirEvento(); }, QStringLiteral("Componente DANFE não associado.")},
      {"inutilização", [&] { k.ImprimirInutilizacao(); }, QStringLiteral("Componente DANFE não associado.")},
      {"documento em stream", [&] { QBuffer b; b.open(QIODevice::ReadWrite); n.ImprimirPDF(b); },
       QStringLiteral("Componente DANFCe não associado.")},
      {"lista resumida", [&] { k.NotasFiscais().ImprimirResumidoPDF(); },
       QStringLiteral("Componente DANFE não associado.")},
  };
  k.Configuracoes().Geral().SetModeloDF(moNFCe);
  for (const auto& c : semLayout) {
    try {
      c.chamada();
      ADD_FAILURE() << c.nome;
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), c.mensagem) << c.nome;
    }
  }
  // The document's own refusal names the configured model, whatever model the loaded document has.
  k.Configuracoes().Geral().SetModeloDF(moNFe);
  for (const auto& chamada : {std::function<void()>([&] { n.Imprimir(); }), std::function<void()>([&] { n.ImprimirPDF(); })}) {
    try {
      chamada();
      ADD_FAILURE() << "no layout";
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Componente DANFe não associado."));
    }
  }

  LayoutGravador layout;
  layout.TipoDANFE = tiNFCe;
  k.SetDANFE(&layout);
  n.Imprimir();
  n.ImprimirPDF();
  k.ImprimirEvento();
  k.ImprimirInutilizacao();
  ASSERT_EQ(layout.chamadas.size(), 4u);
  // The pointer is compared as well, so the layout must receive the entry's own model and not a
  // copy of it.
  EXPECT_EQ(layout.chamadas[0],
            std::make_pair(QStringLiteral("DANFE"), static_cast<const nfe::TNFe*>(&n.NFe())));
  EXPECT_EQ(layout.chamadas[1].first, QStringLiteral("PDF"));
  EXPECT_EQ(layout.indice, 0) << "the document's place in the list";
  // Events and voidings are printed from the component's lot and model, whatever documents are loaded.
  EXPECT_EQ(layout.chamadas[2], std::make_pair(QStringLiteral("EVENTO"), static_cast<const nfe::TNFe*>(nullptr)));
  EXPECT_EQ(layout.chamadas[3],
            std::make_pair(QStringLiteral("INUTILIZACAO"), static_cast<const nfe::TNFe*>(nullptr)));
  // The template layouts count their documents from 1.
  for (const char* classe : {"TKitNFeDANFEFR", "TKitNFeDANFCEFR", "TKitNFeDANFCeFortes"}) {
    // The same document is printed under three class names. Two of them must see index 1 for the
    // first document; the third keeps 0, as the recorder's own name does.
    layout.classe = QLatin1String(classe);
    n.ImprimirPDF();
    EXPECT_EQ(layout.indice, layout.classe == u"TKitNFeDANFCeFortes" ? 0 : 1) << classe;
  }
  // A new document takes the layout's kind of print.
  EXPECT_EQ(k.NotasFiscais().Add().NFe().Ide.tpImp, tiNFCe);
  k.SetDANFE(nullptr);
}

// Documents inserted at a place, read from a stream, and printed as PDFs into a stream.
TEST(NotasFiscais, InsertStreamsAndThePdfForms)
{
  TKitNFe k;
  TNotasFiscais& l = k.NotasFiscais();
  ASSERT_TRUE(l.LoadFromString(Golden("nfce-simples-nacional.xml")));
  // A copy of the key, not a reference: the list is cleared further down and the copy is still
  // compared after that.
  const QString primeira = l.Items(0).NumID();
  NotaFiscal& nova = l.Insert(0);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(&l.Items(0), &nova);
  EXPECT_EQ(l.Items(1).NumID(), primeira);
  // The list has two entries, so 0 to 2 are valid places and 2 means the end. Both 3 and -1 must
  // be refused; the insertion at 2 after them shows where the border lies.
  EXPECT_THROW(l.Insert(3), EKitDFeException);
  EXPECT_THROW(l.Insert(-1), EKitDFeException);
  NotaFiscal& ultima = l.Insert(2);
  EXPECT_EQ(&ultima, &l.Items(2));
  l.Clear();

  // A stream without declaration is read as UTF-8, whole from its start wherever it stands; the text in
  // front of the first document goes with it.
  QBuffer fonte;
  // Four stray bytes stand in front of two documents. The regime-normal one comes first here, so
  // the key remembered above has to turn up at index 1.
  fonte.setData("lixo" + SemDeclaracao(Golden("nfce-regime-normal.xml")).toUtf8() +
                SemDeclaracao(Golden("nfce-simples-nacional.xml")).toUtf8());
  ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
  // Moves just past the stray bytes. Reading from the present position would find both documents
  // as well, so the later attempt from the very end is the one that proves the stream is rewound.
  fonte.seek(4);
  ASSERT_TRUE(l.LoadFromStream(fonte));
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.Items(1).NumID(), primeira);
  l.Clear();
  ASSERT_TRUE(fonte.seek(fonte.size()));
  ASSERT_TRUE(l.LoadFromStream(fonte));
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.Items(1).NumID(), primeira);
  QBuffer vazio;
  vazio.open(QIODevice::ReadOnly);
  l.LoadFromStream(vazio);
  EXPECT_EQ(l.Count(), 2) << "nothing read adds nothing";

  LayoutGravador layout;
  layout.TipoDANFE = tiNFCe;
  k.SetDANFE(&layout);
  QBuffer saida;
  // Longer than anything the layout writes, so a stream that was overwritten without being emptied
  // would keep the tail of this text.
  saida.setData("conteúdo anterior que não pode ficar");
  ASSERT_TRUE(saida.open(QIODevice::ReadWrite));
  // The list asks the layout once, naming no document: the layout takes the list's documents itself.
  l.ImprimirPDF(saida);
  EXPECT_EQ(saida.data(), "%PDF lista\n");
  l.ImprimirResumidoPDF(saida);
  EXPECT_EQ(saida.data(), "%PDF resumido lista\n");
  // Asked through the entry, the print names its document: the line written holds that entry's Id
  // in place of "lista".
  EXPECT_TRUE(l.Items(1).ImprimirPDF(saida));
  EXPECT_EQ(saida.data(), "%PDF " + l.Items(1).NFe().infNFe.ID.toLatin1() + '\n');
  layout.chamadas.clear();
  l.ImprimirResumidoPDF();
  l.Imprimir();
  l.ImprimirCancelado();
  l.ImprimirResumido();
  l.ImprimirPDF();
  const nfe::TNFe* nenhum = nullptr;
  // The expected requests in the order of the five calls above, each with a null document.
  const std::vector<std::pair<QString, const nfe::TNFe*>> pedidos = {
      {QStringLiteral("resumido PDF"), nenhum}, {QStringLiteral("DANFE"), nenhum},
      {QStringLiteral("cancelado"), nenhum},    {QStringLiteral("resumido"), nenhum},
      {QStringLiteral("PDF"), nenhum}};
  EXPECT_EQ(layout.chamadas, pedidos);
  k.SetDANFE(nullptr);
}

// A mail without a mail component is refused; with one, the recorder shows what was attached, what
// the status was meanwhile, and whether the PDF is still on disk afterwards, for successful and
// refused messages.
TEST(NotasFiscais, AnEmailCarriesTheXmlAndThePdfWhichIsThenRemoved)
{
  TKitNFe k;
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(Golden("nfce-simples-nacional.xml")));
  NotaFiscal& n = k.NotasFiscais().Items(0);
  try {
    n.EnviarEmail(QStringLiteral("cliente@exemplo.com"), QStringLiteral("NFC-e"), {});
    ADD_FAILURE();
  } catch (const EKitNFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente VUVoRura não associado"));
  }
  // The attachments given come first, then the layout's PDF; each address list reaches its own field.
  const QString anexo = bvtest::TempDir() + QStringLiteral("/anexo.txt");
  {
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anexo");
  }
  const QStringList cc{QStringLiteral("contador@exemplo.com")}, responder{QStringLiteral("loja@exemplo.com")},
      bcc{QStringLiteral("arquivo@exemplo.com")};
  // Three of the four combinations: the PDF sent and removed, sent and kept, and not sent at all.
  for (const auto& [manter, enviaPdf] : {std::pair{false, true}, std::pair{true, true}, std::pair{false, false}}) {
    SCOPED_TRACE(testing::Message() << "manter " << manter << " PDF " << enviaPdf);
    CorreioGravador correio;
    correio.k = &k;
    LayoutGravador layout;
    // The name depends on manter. The file kept by the second round therefore has another name
    // than the one the third round expects not to exist.
    layout.pdf = bvtest::TempDir() + QStringLiteral("/danfe-%1.pdf").arg(manter);
    k.SetMAIL(&correio);
    k.SetDANFE(&layout);
    n.EnviarEmail(QStringLiteral("cliente@exemplo.com"), QStringLiteral("NFC-e"),
                  {QStringLiteral("Obrigado")}, enviaPdf, cc, {anexo}, responder, manter, bcc);
    EXPECT_TRUE(correio.enviado);
    // The status during sending was recorded inside Send; by the time the call returns it must be
    // back to idle.
    EXPECT_EQ(correio.statusAoEnviar, stNFeEmail);
    EXPECT_EQ(k.Status(), stIdle);
    EXPECT_EQ(correio.para, QStringList{QStringLiteral("cliente@exemplo.com")});
    EXPECT_EQ(correio.assunto, QStringLiteral("NFC-e"));
    EXPECT_EQ(correio.corpo, QStringLiteral("Obrigado"));
    EXPECT_EQ(correio.cc, cc);
    EXPECT_EQ(correio.bcc, bcc);
    EXPECT_EQ(correio.responder, responder);
    EXPECT_EQ(correio.nomeXml, QStringLiteral("35250311222333000181650010000001011202504111-nfe.xml"));
    EXPECT_EQ(correio.xml, n.XMLOriginal().toUtf8());
    // The order counts: the caller's file first, then the PDF, which is left out when none was
    // asked for.
    EXPECT_EQ(correio.anexos, enviaPdf ? QStringList({anexo, layout.pdf}) : QStringList{anexo});
    EXPECT_EQ(layout.chamadas.size(), enviaPdf ? 1u : 0u);
    // The file remains only if it was both made and asked to be kept. The recorder's own check in
    // Send has already shown that it existed while the message went out.
    EXPECT_EQ(QFile::exists(layout.pdf), manter && enviaPdf);
    EXPECT_TRUE(QFile::exists(anexo)) << "a given attachment is not the PDF";
    // The mail recorder and the layout live for one round while the component lives on, so both
    // links are cut before the round ends.
    k.SetDANFE(nullptr);
    k.SetMAIL(nullptr);
  }
  {
    // A mail the server refuses removes the PDF all the same.
    CorreioGravador correio;
    correio.k = &k;
    correio.recusa = true;
    LayoutGravador layout;
    layout.pdf = bvtest::TempDir() + QStringLiteral("/danfe-recusado.pdf");
    k.SetMAIL(&correio);
    k.SetDANFE(&layout);
    EXPECT_THROW(n.EnviarEmail(QStringLiteral("cliente@exemplo.com"), QStringLiteral("NFC-e"), {}, true, {}, {}, {},
                               false),
                 EKitDFeException);
    // Without this the next check could pass for the wrong reason: a PDF that was never produced
    // is absent too.
    EXPECT_EQ(layout.chamadas.size(), 1u) << "the PDF was made";
    EXPECT_FALSE(QFile::exists(layout.pdf));
    k.SetDANFE(nullptr);
    k.SetMAIL(nullptr);
  }
  // A send the mail server refuses leaves the component idle again, the failure reaching the caller.
  CorreioGravador correio;
  correio.k = &k;
  correio.recusa = true;
  k.SetMAIL(&correio);
  std::vector<TStatusKitNFe> estados;
  k.OnStatusChange = [&] { estados.push_back(k.Status()); };
  try {
    k.EnviarEmail(QStringLiteral("cliente@exemplo.com"), QStringLiteral("NFC-e"), {QStringLiteral("Obrigado")});
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("SMTP recusou a mensagem"));
  }
  EXPECT_EQ(correio.statusAoEnviar, stNFeEmail);
  // Exactly two changes, into the mail status and back. The return to idle has to happen although
  // the sending ended in an exception.
  EXPECT_EQ(estados, (std::vector<TStatusKitNFe>{stNFeEmail, stIdle}));
  k.OnStatusChange = nullptr;
  k.SetMAIL(nullptr);
}

// With a log hook that takes the component's errors as handled, its checks return and the call goes on:
// printing without a layout prints nothing, the event mail goes without the PDF, and an event whose key is
// not loaded is left as it was given.
TEST(NotasFiscais, ErrorsTakenAsHandledLetTheCallGoOn)
{
  TKitNFe k;
  QStringList log;
  // Takes as handled just the lines that start with "ERRO: "; other log lines are recorded and
  // left alone.
  k.OnGerarLog = [&](const QString& linha, bool& tratado) {
    log << linha;
    tratado = linha.startsWith(QLatin1String("ERRO: "));
  };
  k.ImprimirEvento();
  k.ImprimirEventoPDF();
  k.ImprimirInutilizacao();
  k.ImprimirInutilizacaoPDF();
  // Four calls without a layout give four equal lines. That the test gets this far shows that none
  // of them threw.
  EXPECT_EQ(log, QStringList(4, QStringLiteral("ERRO: Componente DANFE não associado.")));

  TInfEvento& ev = k.EventoNFe().Evento.New()->InfEvento;
  ev.id = QStringLiteral("ID1101113525031122233300018165001000000101120250411101");
  ev.tpEvento = teCancelamento;
  ev.chNFe = QStringLiteral("NFe35250311222333000181650010000001021202504126");
  CorreioGravador correio;
  correio.k = &k;
  k.SetMAIL(&correio);
  k.EnviarEmailEvento(QStringLiteral("loja@exemplo.com"), QStringLiteral("Evento"), {});
  EXPECT_TRUE(correio.enviado);
  // No layout is linked, so there is no PDF to attach, and the mail still goes out with the lot's
  // XML.
  EXPECT_TRUE(correio.anexos.isEmpty());
  EXPECT_EQ(correio.nomeXml, ev.id.mid(2) + QStringLiteral("-procEventoNFe.xml"));
  k.SetMAIL(nullptr);

  // The lot then goes on to the sending service, which stops at its own checks (no schema folder here).
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(Golden("nfce-simples-nacional.xml")));
  // Emptied so that the first line found below belongs to the sending and not to the printing or
  // the mail before it.
  log.clear();
  try {
    k.EnviarEvento(1);
  } catch (const EKitDFeException&) {
  }
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log.first(),
            QStringLiteral("ERRO: Não existe NFe com a chave [35250311222333000181650010000001021202504126] carregada"));
  // The event names a document that is not in the list, so its issuer and protocol must stay as
  // empty as they were given, even though another document is loaded.
  EXPECT_TRUE(ev.CNPJ.isEmpty());
  EXPECT_TRUE(ev.detEvento.nProt.isEmpty());
  k.OnGerarLog = nullptr;
}

// The event lot goes by e-mail as its request XML, named by the first event's Id without its prefix, with
// the event PDF of the print layout after the attachments given.
TEST(NotasFiscais, AnEventMailCarriesTheLotsXmlAndTheEventPdf)
{
  TKitNFe k;
  TInfEvento& ev = k.EventoNFe().Evento.New()->InfEvento;
  // The Id is "ID", the event type 110111, the 44 digits of the document's key and the sequence
  // 01. The attached file's name drops the first two characters and keeps the rest.
  ev.id = QStringLiteral("ID1101113525031122233300018165001000000101120250411101");
  ev.chNFe = QStringLiteral("35250311222333000181650010000001011202504111");
  ev.CNPJ = QStringLiteral("11222333000181");
  ev.tpEvento = teCancelamento;
  ev.nSeqEvento = 1;
  ev.dhEvento = bv::Now();
  ev.detEvento.nProt = QStringLiteral("135250000012345");
  ev.detEvento.xJust = QStringLiteral("Cliente desistiu da compra");
  const QString anexo = bvtest::TempDir() + QStringLiteral("/anexo-evento.txt");
  {
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anexo");
  }
  CorreioGravador correio;
  correio.k = &k;
  LayoutGravador layout;
  layout.pdf = bvtest::TempDir() + QStringLiteral("/evento.pdf");
  k.SetMAIL(&correio);
  k.SetDANFE(&layout);
  k.EnviarEmailEvento(QStringLiteral("loja@exemplo.com"), QStringLiteral("Cancelamento"),
                      {QStringLiteral("Segue o evento")}, {}, {anexo});
  EXPECT_TRUE(correio.enviado);
  EXPECT_EQ(correio.statusAoEnviar, stNFeEmail);
  EXPECT_EQ(correio.para, QStringList{QStringLiteral("loja@exemplo.com")});
  EXPECT_EQ(correio.nomeXml, QStringLiteral("1101113525031122233300018165001000000101120250411101-procEventoNFe.xml"));
  const QString xml = QString::fromUtf8(correio.xml);
  EXPECT_TRUE(xml.contains(QLatin1String("<envEvento"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QLatin1String("<xJust>Cliente desistiu da compra</xJust>")));
  // As with a document's mail, the caller's attachment comes before the PDF made by the layout.
  EXPECT_EQ(correio.anexos, (QStringList{anexo, layout.pdf}));
  EXPECT_EQ(layout.chamadas,
            (std::vector<std::pair<QString, const nfe::TNFe*>>{{QStringLiteral("EVENTO PDF"), nullptr}}));
  k.SetDANFE(nullptr);
  k.SetMAIL(nullptr);
}

// A layout's PDF folder under the component's per-document folders: the document at the layout's index (the
// template layouts count from 1), its emission date when asked, its model as text and as the literal; and the
// line-break character of the component's settings.
TEST(NotasFiscais, TheLayoutsPdfFolderFollowsTheDocumentAtItsIndex)
{
  TKitNFe k;
  k.Configuracoes().Geral().SetModeloDF(moNFCe);
  auto& arquivos = k.Configuracoes().Arquivos();
  arquivos.SepararPorCNPJ = true;
  arquivos.SepararPorModelo = true;
  arquivos.SepararPorAno = true;
  arquivos.AdicionarLiteral = true;
  arquivos.EmissaoPathNFe = true;
  const QString raiz = bvtest::TempDir() + QStringLiteral("/pdf-pastas/");
  QDir(raiz).removeRecursively();
  LayoutGravador layout;
  layout.SetPathPDF(raiz);
  layout.UsaSeparadorPathPDF = true;
  // The plain folder comes back as long as there is nothing to derive subfolders from: here no
  // component is linked, and a little later the list is still empty.
  EXPECT_EQ(layout.PathPDF(), raiz) << "no component";
  EXPECT_EQ(layout.CaractereQuebraDeLinha(), QStringLiteral("|"));
  k.SetDANFE(&layout);
  EXPECT_EQ(layout.PathPDF(), raiz) << "no document";
  k.Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
  EXPECT_EQ(layout.CaractereQuebraDeLinha(), QStringLiteral(";"));

  const QString doc = Golden("nfce-simples-nacional.xml");
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(doc + doc + doc + doc));
  ASSERT_EQ(k.NotasFiscais().Count(), 4);
  // One model per document: NFC-e, NF-e, none, and one that is neither. The last two show what
  // happens when the document's model gives no name of its own.
  const int modelos[] = {65, 55, 0, 57};
  for (int i = 0; i < 4; ++i) {
    nfe::TNFe& n = k.NotasFiscais().Items(i).NFe();
    // The four documents start out identical. The last CNPJ digit and the year now follow the
    // position, so a folder reveals which document it was made from.
    n.Emit.CNPJCPF = QStringLiteral("1111111100011") + QString::number(i);
    n.Ide.dEmi = bv::FromQDate(QDate(2021 + i, 6, 1));
    n.Ide.modelo = modelos[i];
  }
  // Builds the expected folder: root, CNPJ, model, year and, unless it is empty, the literal. For
  // document 1 as NF-e that is the root followed by 11111111000111/NFe/2022/NFe/.
  const auto pasta = [&](int i, const char* modelo, const char* literal) {
    return raiz + QStringLiteral("1111111100011") + QString::number(i) + u'/' + QLatin1String(modelo) + u'/' +
           QString::number(2021 + i) + (*literal ? u'/' + QLatin1String(literal) : QString()) + u'/';
  };
  // For the layouts that count from 1, index 2 means the document at place 1, and anything below 1
  // is raised to 1: both 0 and -3 lead to the first document. The last column holds the index
  // expected after the call.
  const struct {
    const char* classe;
    int indice;
    QString esperado;
    int indiceDepois;
  } casos[] = {
      {"LayoutGravador", 0, pasta(0, "NFCe", "NFCe"), 0},
      {"LayoutGravador", 1, pasta(1, "NFe", "NFe"), 1},
      {"LayoutGravador", 2, pasta(2, "NFCe", "NFCe"), 2}, // no model: the component's
      {"LayoutGravador", 3, pasta(3, "NFCe", ""), 3},     // another model: no text, the folder by the component's
      {"TKitNFeDANFCEFR", 0, pasta(0, "NFCe", "NFCe"), 1},
      {"TKitNFeDANFCEFR", 2, pasta(1, "NFe", "NFe"), 2},
      {"TKitNFeDANFEFR", -3, pasta(0, "NFCe", "NFCe"), 1},
      {"TKitNFeDANFEFR", 4, pasta(3, "NFCe", ""), 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.classe) + " " + std::to_string(c.indice));
    layout.classe = QString::fromLatin1(c.classe);
    // Set again for every row because asking for the folder can itself change the index, as the
    // last check of the loop shows.
    layout.IndexImpressaoIndividual = c.indice;
    EXPECT_EQ(layout.PathPDF(), c.esperado);
    EXPECT_EQ(layout.IndexImpressaoIndividual, c.indiceDepois);
  }
  // Without the literal asked for, the model's folder alone.
  arquivos.AdicionarLiteral = false;
  layout.classe = QStringLiteral("LayoutGravador");
  layout.IndexImpressaoIndividual = 1;
  EXPECT_EQ(layout.PathPDF(), pasta(1, "NFe", ""));
  arquivos.AdicionarLiteral = true;
  // Without folders by emission date, the date is today's.
  arquivos.EmissaoPathNFe = false;
  layout.classe = QStringLiteral("LayoutGravador");
  layout.IndexImpressaoIndividual = 0;
  // The year is read before and after the call, and either is accepted, so a run that passes
  // midnight on New Year's Eve does not fail.
  const int antes = QDate::currentDate().year();
  const QString hoje = layout.PathPDF();
  const int depois = QDate::currentDate().year();
  const QString prefixo = raiz + QStringLiteral("11111111000110/NFCe/");
  EXPECT_TRUE(hoje == prefixo + QString::number(antes) + QStringLiteral("/NFCe/") ||
              hoje == prefixo + QString::number(depois) + QStringLiteral("/NFCe/"))
      << hoje.toStdString();
  k.SetDANFE(nullptr);
}

// A document's state is its protocol's; the text set as its XML is normalised and keeps a signature only when
// it carries one; saving or streaming a document not built yet builds it first; a file names only the
// documents it added; a mail asked with the PDF but no print layout goes with the XML alone.
TEST(NotasFiscais, TheProtocolsStateTheTextKeptAndWhatIsBuiltBeforeSaving)
{
  const QString a = SemDeclaracao(Golden("nfce-simples-nacional.xml"));
  // Authorised documents (100, 150) count as confirmed and processed; 101 and 135 count as
  // cancelled; 110 is none of the three. The flags must follow from the protocol alone, since the
  // document is the same in every row.
  const struct {
    int cStat;
    const char* xMotivo;
    bool confirmada, processada, cancelada;
  } estados[] = {
      {100, "Autorizado o uso da NF-e", true, true, false},
      {150, "Autorizado o uso da NF-e, autorizacao fora de prazo", true, true, false},
      {101, "Cancelamento de NF-e homologado", false, false, true},
      {135, "Evento registrado e vinculado a NF-e", false, false, true},
      {110, "Uso Denegado", false, false, false},
  };
  for (const auto& e : estados) {
    SCOPED_TRACE(e.cStat);
    TProcDFe p(QStringLiteral("4.00"), QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""),
               QStringLiteral("nfeProc"), QStringLiteral("NFe"));
    p.XML_DFe = a;
    // Works on a copy of the shared protocol and swaps its code and reason. The text is then
    // wrapped and loaded like any processed document, so the states come out of a real read.
    p.XML_prot = QString(kProt)
                     .replace(QStringLiteral("<cStat>100</cStat>"), QStringLiteral("<cStat>%1</cStat>").arg(e.cStat))
                     .replace(QStringLiteral("Autorizado o uso da NF-e"), QString::fromUtf8(e.xMotivo));
    TKitNFe k;
    ASSERT_TRUE(k.NotasFiscais().LoadFromString(p.GerarXML()));
    const NotaFiscal& n = k.NotasFiscais().Items(0);
    EXPECT_EQ(n.cStat(), e.cStat);
    EXPECT_EQ(n.Msg(), QString::fromUtf8(e.xMotivo));
    EXPECT_EQ(n.Confirmada(), e.confirmada);
    EXPECT_EQ(n.Processada(), e.processada);
    EXPECT_EQ(n.Cancelada(), e.cancelada);
  }

  TKitNFe k;
  NotaFiscal& n = k.NotasFiscais().Add();
  const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // The declaration names another encoding than the one the text is kept in. It has to be
  // exchanged for the UTF-8 one, with the accent in the content unharmed.
  n.SetXMLOriginal(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><outro>Preço</outro>"));
  EXPECT_EQ(n.XMLOriginal(), utf8 + QStringLiteral("<outro>Preço</outro>"));
  // A signed text is the signed one too; an unsigned one set after it leaves none.
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(a));
  // Index 1, because the entry added above still takes the first place; a load appends.
  NotaFiscal& assinada = k.NotasFiscais().Items(1);
  ASSERT_TRUE(assinada.Assinada());
  // The kept text is the loaded one with blanks trimmed from both ends and the UTF-8 declaration
  // put in front.
  EXPECT_EQ(assinada.XMLAssinado(), utf8 + a.trimmed());
  assinada.SetXMLOriginal(QStringLiteral("<outro/>"));
  EXPECT_FALSE(assinada.Assinada()) << "the earlier signed text is kept";

  const QString pasta = bvtest::TempDir() + QStringLiteral("/gerar-antes");
  QDir(pasta).removeRecursively();
  NotaFiscal& nova = k.NotasFiscais().Add();
  // The folder was removed just before, so saving has to create it as well as build the document.
  // The name is given because an unbuilt entry has no key to make one from.
  ASSERT_TRUE(nova.GravarXML(QStringLiteral("nova.xml"), pasta));
  ASSERT_TRUE(nova.XMLOriginal().contains(QLatin1String("<infNFe"))) << "built before saving";
  QFile salvo(pasta + QStringLiteral("/nova.xml"));
  ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
  // File and memory must agree: what was written is the text now kept on the entry, not a second
  // build that might differ.
  EXPECT_EQ(QString::fromUtf8(salvo.readAll()), nova.XMLOriginal());
  NotaFiscal& outra = k.NotasFiscais().Add();
  // The same rule by the other way out: asking for the bytes of an unbuilt entry builds it, and
  // the bytes equal the kept text in UTF-8.
  const QByteArray stream = outra.GravarStream();
  ASSERT_TRUE(outra.XMLOriginal().contains(QLatin1String("<infNFe"))) << "built before streaming";
  EXPECT_EQ(stream, outra.XMLOriginal().toUtf8());

  // The documents loaded before the file keep their names.
  const QString arquivo = pasta + QStringLiteral("/regime-normal.xml");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Golden("nfce-regime-normal.xml").toUtf8());
  }
  TKitNFe l;
  ASSERT_TRUE(l.NotasFiscais().LoadFromString(a));
  // A made-up name on the entry that was there first. The load of the file must set the name on
  // the entry it adds and leave this one alone.
  l.NotasFiscais().Items(0).NomeArq = QStringLiteral("/antes/a.xml");
  ASSERT_TRUE(l.NotasFiscais().LoadFromFile(arquivo));
  ASSERT_EQ(l.NotasFiscais().Count(), 2);
  EXPECT_EQ(l.NotasFiscais().Items(0).NomeArq, QStringLiteral("/antes/a.xml"));
  EXPECT_EQ(l.NotasFiscais().Items(1).NomeArq, arquivo);

  CorreioGravador correio;
  correio.k = &l;
  l.SetMAIL(&correio);
  // The PDF is asked for but no layout is linked. Where a print would be refused, the mail goes
  // on, and the caller's attachment is the only file in it.
  l.NotasFiscais().Items(1).EnviarEmail(QStringLiteral("cliente@exemplo.com"), QStringLiteral("NFC-e"), {}, true,
                                        {}, {arquivo});
  EXPECT_TRUE(correio.enviado);
  EXPECT_EQ(correio.anexos, QStringList{arquivo});
  EXPECT_EQ(correio.nomeXml, QStringLiteral("33250311222333000181650010000001021202504122-nfe.xml"));
  l.SetMAIL(nullptr);
}

} // namespace test_NotasFiscais

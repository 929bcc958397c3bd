#include "LeitorTeste.h"

#include "platform/rtl/DateTime.h"
#include "platform/xml/KitExceptions.h"

#include <QBuffer>

#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace test_reader_fuzz {

using namespace kit;
using namespace kit::nfe;
using namespace leitor;

// Input from files and peers: the parser's safe settings, broken documents, and a reader fuzzed with
// mutated golden documents, which must end every read with a result or an error and never crash.
namespace {

// What a read of the text ends with: "ok" or the exception's class.
QString Resultado(const QString& xml)
{
  TNFe n;
  try {
    return Ler(n, xml) ? QStringLiteral("ok") : QStringLiteral("false");
  } catch (const EKitXmlException&) {
    return QStringLiteral("xml");
  } catch (const EKitException&) {
    return QStringLiteral("kit");
  } catch (const bv::Exception&) {
    return QStringLiteral("conversion");
  }
}

// Byte flips, cut tails and duplicated elements, one to three at a time.
class Mutador {
public:
  explicit Mutador(uint32_t semente) : rnd_(semente) {}

  QByteArray Mutar(QByteArray doc)
  {
    const int vezes = 1 + int(rnd_() % 3);
    for (int i = 0; i < vezes && !doc.isEmpty(); ++i) {
      switch (rnd_() % 4) {
      case 0: doc[Pos(doc)] = char(rnd_() % 256); break;
      case 1: doc[Pos(doc)] = "<>/&;\"'=!?[]-0123456789.,"[rnd_() % 26]; break;
      case 2: doc.truncate(Pos(doc)); break;
      case 3: Duplicar(doc); break;
      }
    }
    return doc;
  }

private:
  qsizetype Pos(const QByteArray& d) { return qsizetype(rnd_() % uint32_t(d.size())); }

  // An element, from a start tag chosen at random to its end tag, written twice.
  void Duplicar(QByteArray& d)
  {
    const qsizetype ini = d.indexOf('<', Pos(d));
    if (ini < 0 || ini + 1 >= d.size() || d[ini + 1] == '/') return;
    qsizetype fimNome = ini + 1;
    while (fimNome < d.size() && d[fimNome] != '>' && d[fimNome] != ' ')
      ++fimNome;
    const QByteArray fim = "</" + d.mid(ini + 1, fimNome - ini - 1) + '>';
    const qsizetype f = d.indexOf(fim, fimNome);
    if (f < 0) return;
    const QByteArray elemento = d.mid(ini, f + fim.size() - ini);
    d.insert(f + fim.size(), elemento);
  }

  std::mt19937 rnd_;
};

} // namespace

TEST(ReaderBadInput, ParserSettingsRefuseDtdsEntitiesNetworkAndExcess)
{
  const QString nfe = Documento({});
  struct Caso {
    const char* nome;
    QString xml;
  } casos[] = {
      {"external DTD", QStringLiteral("<!DOCTYPE NFe SYSTEM \"http://127.0.0.1:9/nfe.dtd\">") + nfe},
      {"internal entity",
       QStringLiteral("<!DOCTYPE NFe [<!ENTITY e \"x\">]><NFe><infNFe Id=\"&e;\" versao=\"4.00\"/></NFe>")},
      {"external entity",
       QStringLiteral("<!DOCTYPE NFe [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><NFe>&e;</NFe>")},
      {"entity expansion",
       QStringLiteral("<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;\">]>"
                      "<NFe><infNFe Id=\"&d;\" versao=\"4.00\"/></NFe>")},
      {"nesting beyond the limit", QStringLiteral("<NFe>") + QStringLiteral("<a>").repeated(150) +
                                       QStringLiteral("</a>").repeated(150) + QStringLiteral("</NFe>")},
      {"beyond the size cap", QStringLiteral("<NFe><infNFe Id=\"NFe1\" versao=\"4.00\"><infAdic><infCpl>") +
                                  QString(TKitXmlDocument::MaxXmlBytes, QLatin1Char('x')) +
                                  QStringLiteral("</infCpl></infAdic></infNFe></NFe>")},
      {"not XML", QStringLiteral("NFe 4.00")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(Resultado(c.xml), QStringLiteral("xml"));
  }
  // A file beyond the cap is refused before it is read whole.
  QByteArray grande(TKitXmlDocument::MaxXmlBytes + 1, ' ');
  QBuffer buf(&grande);
  ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
  TNFe n;
  TNFeXmlReader r(&n);
  EXPECT_THROW(r.CarregarArquivo(buf), EKitXmlException);
}

TEST(ReaderBadInput, BrokenDocumentsGiveAClearErrorOrTheTolerantReading)
{
  const QString golden = QString::fromUtf8(Golden(QStringLiteral("nfe-ipi-transporte-duplicatas.xml")));
  // Cut anywhere, the document is no longer well-formed.
  for (qsizetype corte : {qsizetype(1), golden.size() / 3, golden.size() / 2, golden.size() - 1}) {
    SCOPED_TRACE(corte);
    EXPECT_EQ(Resultado(golden.left(corte)), QStringLiteral("xml"));
  }

  // Repeated beyond the layout's maximum: every item is read; a second ide is ignored.
  QString muitos;
  for (int i = 0; i < 1000; ++i)
    muitos += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%1</cProd></prod></det>").arg(i + 1);
  TNFe n;
  ASSERT_TRUE(Ler(n, Documento(muitos)));
  ASSERT_EQ(n.Det.Count(), 1000);
  EXPECT_EQ(n.Det[999]->Prod.cProd, QStringLiteral("1000"));
  EXPECT_EQ(n.Det[999]->Prod.nItem, 1000);

  // Numbers with a comma and grouping, an empty number, dates without a time zone.
  TNFe t;
  ASSERT_TRUE(Ler(
      t, Documento(QStringLiteral("<total><ICMSTot><vNF>1.234,56</vNF><vProd>12,5</vProd>"
                                  "<vDesc></vDesc></ICMSTot></total>"),
                   QStringLiteral("<dhEmi>2024-05-10T14:30:00</dhEmi><dhCont>2024-05-10 08:00</dhCont>"))));
  EXPECT_EQ(t.Total.ICMSTot.vNF, Currency(1234.56));
  EXPECT_EQ(t.Total.ICMSTot.vProd, Currency(12.5));
  EXPECT_EQ(t.Total.ICMSTot.vDesc, Currency(0));
  EXPECT_EQ(t.Ide.dEmi, TDateTime(double(bv::EncodeDate(2024, 5, 10)) + double(bv::EncodeTime(14, 30, 0))));
  EXPECT_EQ(t.Ide.dhCont, TDateTime(double(bv::EncodeDate(2024, 5, 10)) + double(bv::EncodeTime(8, 0, 0))));

  struct Caso {
    const char* nome;
    QString xml;
    const char* resultado;
  } casos[] = {
      {"a date that is none", Documento({}, QStringLiteral("<dhEmi>2024-13-45T99:00:00</dhEmi>")),
       "conversion"},
      {"a number that is none", Documento(QStringLiteral("<total><ICMSTot><vDesc>abc</vDesc></ICMSTot></total>")),
       "conversion"},
      {"an amount beyond the money range",
       Documento(QStringLiteral("<total><ICMSTot><vNF>1e300</vNF></ICMSTot></total>")), "conversion"},
      {"an integer beyond its range", Documento({}, QStringLiteral("<nNF>99999999999999999999</nNF>")),
       "conversion"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(Resultado(c.xml), QLatin1String(c.resultado));
  }
}

// 100,000 mutated golden documents end each read with a result or an error of ours. The work is shared by a
// few child processes (separate address spaces keep the sanitizers' allocator from serialising them); a
// child that crashes or is stopped by a sanitizer fails the test with the slice it was reading.
TEST(ReaderBadInput, TheReaderSurvivesMutatedGoldenDocuments)
{
  constexpr int kTotal = 100000;
  constexpr int kFilhos = 4;
  std::vector<QByteArray> goldens;
  for (const QString& g : Goldens())
    goldens.push_back(Golden(g));
  ASSERT_EQ(goldens.size(), 4u);

  struct Contagem {
    int ok = 0, erros = 0, estranhos = 0;
    char primeiroEstranho[200] = {};
  };
  struct Filho {
    pid_t pid = -1;
    int leitura = -1;
  };
  std::vector<Filho> filhos(kFilhos);
  for (int f = 0; f < kFilhos; ++f) {
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(canal[0]);
      Contagem c;
      Mutador m(0x5EED0000u + uint32_t(f));
      for (int i = f; i < kTotal; i += kFilhos) {
        const QByteArray doc = m.Mutar(goldens[size_t(i / kFilhos) % goldens.size()]);
        TNFe n;
        TNFeXmlReader r(&n);
        try {
          // Half through the file loader (its bytes decoded by their declaration), half as text.
          if (i % 2) {
            QByteArray bytes = doc;
            QBuffer buf(&bytes);
            buf.open(QIODevice::ReadOnly);
            r.CarregarArquivo(buf);
          } else {
            r.Arquivo = QString::fromUtf8(doc);
          }
          r.LerXml();
          ++c.ok;
        } catch (const bv::Exception&) {
          ++c.erros;
        } catch (const std::exception& e) {
          if (c.estranhos++ == 0) qstrncpy(c.primeiroEstranho, e.what(), sizeof c.primeiroEstranho);
        }
      }
      const bool escrito = write(canal[1], &c, sizeof c) == ssize_t(sizeof c);
      _exit(escrito ? 0 : 3);
    }
    close(canal[1]);
    filhos[size_t(f)] = {pid, canal[0]};
  }

  int ok = 0, erros = 0;
  for (int f = 0; f < kFilhos; ++f) {
    SCOPED_TRACE(f);
    Contagem c;
    const ssize_t lido = read(filhos[size_t(f)].leitura, &c, sizeof c);
    close(filhos[size_t(f)].leitura);
    int estado = 0;
    ASSERT_EQ(waitpid(filhos[size_t(f)].pid, &estado, 0), filhos[size_t(f)].pid);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
        << "the child reading documents " << f << ", " << f + kFilhos << ", ... ended with status " << estado;
    ASSERT_EQ(lido, ssize_t(sizeof c));
    EXPECT_EQ(c.estranhos, 0) << c.primeiroEstranho;
    ok += c.ok;
    erros += c.erros;
  }
  EXPECT_EQ(ok + erros, kTotal);
  // The mutations reach both outcomes: documents still read and documents refused.
  EXPECT_GT(ok, kTotal / 20);
  EXPECT_GT(erros, kTotal / 20);
}

} // namespace test_reader_fuzz

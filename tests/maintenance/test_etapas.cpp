// The steps the program carries: numbered from 0 without gaps, equal to the files of the source tree, and
// each landed step and each data file a step loads unchanged, as the lock files record them.
#include "maintenance/uSQLBanco.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace test_etapas {

namespace {

// Compares three copies of the schema steps: the files in the source tree, the name and SHA-256
// pairs in the lock files, and the contents built into the program. LeLock turns a lock file into
// a list in file order, and the step tests pair that list by index with the name-sorted folder or
// the embedded list, so position counts as much as content. Data files are instead looked up by
// name. No test here opens a database connection, but the source tree must still be at
// BV_SOURCE_DIR when they run.
const QString kFonte = QStringLiteral(BV_SOURCE_DIR);

QByteArray Ler(const QString& arquivo)
{
  // A failed open is reported but does not stop the test; the caller then gets empty bytes, so a
  // digest mismatch usually follows it.
  QFile f(arquivo);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
  return f.readAll();
}

struct Registro {
  QString nome;
  QByteArray sha256;
};

// Keeps the order of the lines, which the step tests rely on. A line that is not exactly name and
// digest is reported and dropped, which moves every later record up one index.
std::vector<Registro> LeLock(const QString& arquivo = QStringLiteral("steps.lock"))
{
  std::vector<Registro> r;
  const QString texto = QString::fromUtf8(Ler(kFonte + QStringLiteral("/sql/postgres/") + arquivo));
  for (const QString& linha : texto.split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList p = linha.split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(p.size(), 2) << linha.toStdString();
    if (p.size() == 2) r.push_back({p[0], p[1].toLatin1()});
  }
  return r;
}

// Gives lowercase hex, and the comparison is byte by byte, so an uppercase digest in a lock file
// would not match.
QByteArray Sha256(const QByteArray& b)
{
  return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

TEST(Etapas, EveryStepIsLockedAndNoLandedStepChanged)
{
  const auto lock = LeLock();
  const QStringList arquivos = QDir(kFonte + QStringLiteral("/sql/postgres/steps"))
                                   .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  // An empty lock and an empty folder would otherwise agree with each other and pass.
  ASSERT_FALSE(lock.empty());
  // A landed step keeps its position, its name and its bytes; a removed or renamed one is missing here.
  for (size_t i = 0; i < lock.size(); ++i) {
    // Stops the test here because the next check indexes arquivos with i.
    ASSERT_LT(qsizetype(i), arquivos.size()) << "etapa removida: " << lock[i].nome.toStdString();
    EXPECT_EQ(arquivos[qsizetype(i)], lock[i].nome) << "etapa renumerada ou removida na posição " << i;
    const QString caminho = kFonte + QStringLiteral("/sql/postgres/steps/") + lock[i].nome;
    // A missing file already fails the name check above; skipping it avoids further failures from
    // reading it.
    if (QFile::exists(caminho)) {
      EXPECT_EQ(Sha256(Ler(caminho)), lock[i].sha256)
          << "etapa alterada depois de publicada: " << lock[i].nome.toStdString()
          << " (uma mudança é uma etapa nova)";
    }
  }
  // New steps go to the end of the list and into the lock (scripts/lock-steps.sh).
  EXPECT_EQ(size_t(arquivos.size()), lock.size())
      << "etapa nova sem registro em steps.lock: rode scripts/lock-steps.sh";
}

TEST(Etapas, EveryDataFileAStepLoadsIsLockedAndUnchanged)
{
  const auto lock = LeLock(QStringLiteral("data.lock"));
  // MultilineOption lets ^ match at each line start, so a line such as \carrega tabela 'dados.csv'
  // captures dados.csv. An indented command is not seen.
  const QRegularExpression carrega(QStringLiteral(R"(^\\carrega\s+[a-z_][a-z0-9_]*\s+'([^']+)')"),
                                   QRegularExpression::MultilineOption);
  int lidos = 0;
  for (const auto& e : bv::maint::EtapasEmbutidas()) {
    for (auto it = carrega.globalMatch(QString::fromUtf8(e.Conteudo)); it.hasNext();) {
      const QString arquivo = it.next().captured(1);
      ++lidos;
      const auto r = std::find_if(lock.begin(), lock.end(), [&](const Registro& x) { return x.nome == arquivo; });
      // Must be fatal, since r is dereferenced just below.
      ASSERT_NE(r, lock.end()) << e.Nome.toStdString() << " carrega " << arquivo.toStdString()
                               << " sem registro em data.lock: rode scripts/lock-steps.sh";
      EXPECT_EQ(Sha256(Ler(kFonte + QStringLiteral("/sql/postgres/data/") + arquivo)), r->sha256)
          << "arquivo de dados alterado depois de publicado: " << arquivo.toStdString()
          << " (uma edição nova é um arquivo novo e uma etapa nova)";
    }
  }
  // Guards the pattern itself: if it stopped matching, the loops would check nothing and still
  // pass.
  EXPECT_GE(lidos, 3);
}

TEST(Etapas, NumberedFromZeroWithoutGaps)
{
  // Four padded digits make name order equal number order. For example,
  // 0067-codigobarra-limpeza.sql captures 0067, read in base 10 as 67, and must sit at index 67.
  const QRegularExpression nome(QStringLiteral(R"(^(\d{4})-[a-z0-9_.-]+\.sql$)"));
  // Has no *.sql filter, unlike the lock test, so a stray file of another kind fails here.
  const QStringList arquivos =
      QDir(kFonte + QStringLiteral("/sql/postgres/steps")).entryList(QDir::Files, QDir::Name);
  for (int i = 0; i < arquivos.size(); ++i) {
    const auto m = nome.match(arquivos[i]);
    ASSERT_TRUE(m.hasMatch()) << arquivos[i].toStdString();
    EXPECT_EQ(m.captured(1).toInt(), i) << arquivos[i].toStdString();
  }
}

TEST(Etapas, ProgramCarriesExactlyTheLockedSteps)
{
  const auto lock = LeLock();
  const auto embutidas = bv::maint::EtapasEmbutidas();
  ASSERT_EQ(embutidas.size(), lock.size());
  for (size_t i = 0; i < lock.size(); ++i) {
    EXPECT_EQ(embutidas[i].Nome, lock[i].nome);
    EXPECT_EQ(Sha256(embutidas[i].Conteudo), lock[i].sha256) << lock[i].nome.toStdString();
  }
  // The bootstrap script has no record in steps.lock, so it is compared directly with its source
  // file.
  EXPECT_EQ(bv::maint::ScriptBootstrap().toUtf8(),
            Ler(kFonte + QStringLiteral("/sql/postgres/bootstrap.sql")));

  TAtualizacaoBanco banco;
  banco.CarregaEtapasEmbutidas();
  ASSERT_EQ(banco.ListaAtualizacoes.Count(), int(lock.size()));
  for (int i = 0; i < banco.ListaAtualizacoes.Count(); ++i) {
    EXPECT_EQ(banco.ListaAtualizacoes[i].Nome, lock[size_t(i)].nome);
    EXPECT_EQ(banco.ListaAtualizacoes[i].VarsaoBanco, 0);
    EXPECT_TRUE(banco.ListaAtualizacoes[i].SQL.isEmpty()) << "read only when the step runs";
    // Joining the lines with \n must restore the embedded bytes exactly, including a newline at
    // the end.
    EXPECT_EQ(banco.ListaAtualizacoes[i].Script().join(u'\n').toUtf8(), embutidas[size_t(i)].Conteudo);
  }
}

} // namespace

} // namespace test_etapas

// The error guard of windows and routines: the cause to the error log in the one record layout, the
// program's own text to the operator, the loading window closed on every way out.
#include "frame/bvGuarda.h"
#include "frame/bvPrograma.h"
#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestPresenter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace test_guarda {

namespace {

// One way out of the guarded routine. The name only labels a failure, and termina is what Executa
// must return: true when the routine ran to its end, false when it threw.
struct Caso {
  const char* nome;
  std::function<void()> rotina;
  bool termina;
  QString mostrado;       // empty: nothing shown
  QStringList causa;      // the log record's lines hold each
};

TEST(Guarda, LogsTheCauseShowsTheProgramsTextAndClosesTheLoadingWindow)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/guarda/");
  QDir().mkpath(pasta);
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
  auto presenter = bvtest::PresenterTeste::Instala();
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto antigo = bv::app::SetIndicadorCarregando(indicador);
  auto banco = bvtest::OpenConnection(false);

  // A database failure shows the text given to the guard, while its own details go to the log
  // alone. A bv::Exception shows its own text, here "Quantidade inválida", in place of the
  // guard's.
  const Caso casos[] = {
      {"database", [&] { banco->ExecSQL(QStringLiteral("insert into tabela_que_falta values (1)")); }, false,
       QStringLiteral("Erro ao lançar o item"),
       {QStringLiteral("Função      : TFPrincipal.LancaItem"), QStringLiteral("tabela_que_falta"),
        QStringLiteral("SQLSTATE: 42P01"), QStringLiteral("Etapa: InsereItem")}},
      {"other", [] { throw bv::Exception(QStringLiteral("Quantidade inválida")); }, false,
       QStringLiteral("Quantidade inválida"), {QStringLiteral("Quantidade inválida | Etapa: InsereItem")}},
      {"success", [] {}, true, QString(), {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts without a log, so the record read below can only be its own, and the
    // success case can expect none.
    QFile::remove(TFuncoesUteis::ArquivoLog());
    presenter->vistos.clear();
    bool terminou = false;
    {
      // The inner block sets the guard's lifetime. The loading window must still exist after
      // Executa returns and be gone once the guard is destroyed.
      bv::TGuarda guarda(QStringLiteral("TFPrincipal.LancaItem"), QStringLiteral("Erro ao lançar o item"));
      terminou = guarda.Executa([&] {
        TFuncoesUteis::Carregando(TCInicio);
        // The step is named before the routine can throw, as the record has to hold "Etapa:
        // InsereItem".
        guarda.Etapa(QStringLiteral("InsereItem"));
        c.rotina();
      });
      EXPECT_EQ(indicador->existe, true) << "closed when the guard ends, not before";
    }
    EXPECT_EQ(terminou, c.termina);
    EXPECT_FALSE(indicador->existe);
    EXPECT_EQ(presenter->Textos(), c.mostrado.isEmpty() ? QStringList() : QStringList{c.mostrado});
    QFile log(TFuncoesUteis::ArquivoLog());
    // A log that was never created reads as empty text, which is what the success case checks.
    const QString registro = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    if (c.causa.isEmpty()) EXPECT_TRUE(registro.isEmpty()) << registro.toStdString();
    for (const QString& linha : c.causa)
      EXPECT_TRUE(registro.contains(linha)) << linha.toStdString() << "\n" << registro.toStdString();
  }

  // The indicator, the presenter and the program path are shared by the whole process, so they are
  // put back for the tests that follow.
  bv::app::SetIndicadorCarregando(antigo);
  bv::ui::SetPresenter(nullptr);
  bv::app::SetArquivoPrograma(QString());
}

} // namespace

} // namespace test_guarda

// The hooks: the program start fills every hook the program needs; an empty one is reported by name and
// raises when called.
#include "FrameTeste.h"

#include "app/uLigacao.h"
#include "frame/bvGanchos.h"
#include "frame/ui/bvLigacaoFrameUi.h"
#include "frame/ui/uAlerta.h"
#include "frame/ui/uPresenterJanelas.h"
#include "maintenance/bvGanchosAtualizacao.h"
#include "platform/rtl/bvLog.h"
#include "platform/ui/bvJanelasPedidas.h"

#include <QTimer>

namespace test_ganchos {

using frameteste::Linhas;
using frameteste::PastaPrograma;

namespace {

// A window that only these tests ask for, so no windows library shows it.
bv::ui::JanelaPedida JanelaDeTeste{"TFJanelaDeTeste"};
// Names the same window as JanelaDeTeste, so the window listed as unhandled at start is the one
// the presenter is later asked to show.
class PedidoDeTeste final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFJanelaDeTeste"); }
};

} // namespace

TEST(Ganchos, TheProgramStartFillsEveryHookTheProgramNeeds)
{
  PastaPrograma programa("ganchos");
  // Hooks are program-wide, so one left filled by an earlier test would hide a hook that
  // LigaSubsistemas does not fill.
  bv::EsvaziaGanchos();
  // With no sink installed beforehand, the sink found after LigaSubsistemas can only have come
  // from the start itself; the previous one is kept to be put back below.
  bv::TDestinoLog* antes = bv::InstalaDestinoLog(nullptr);
  bv::app::LigaSubsistemas();
  EXPECT_EQ(bv::app::VerificaGanchos(), QStringList());
  EXPECT_EQ(bv::DestinoLog(), &TFuncoesUteis::DestinoLogPrograma()) << "the program's log sink";
  bv::InstalaDestinoLog(antes);
  EXPECT_TRUE(bool(bv::ganchos::VersaoPrograma));
  EXPECT_TRUE(bv::ganchos::VersaoPrograma().startsWith("TaliscopePDV : "));
  // Later tests get back just the frame's UI hooks, not the whole program's.
  bv::EsvaziaGanchos();
  bv::LigaFrameUi();
}

TEST(Ganchos, AnEmptyNeededHookIsReportedAndRaises)
{
  PastaPrograma programa("ganchos_vazios");
  bv::EsvaziaGanchos();
  const QStringList vazios = bv::app::VerificaGanchos();
  for (const char* nome : {"VersaoPrograma", "VerificaAtualizacao", "NovoStatusAtualizacao"})
    EXPECT_TRUE(vazios.contains(nome)) << nome;
  EXPECT_FALSE(vazios.contains("AbreConfiguracaoMinima")); // optional: empty on purpose
  EXPECT_THROW(bv::ganchos::VersaoPrograma(), bv::EGanchoVazio);
  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Gancho não preenchido pelo programa: VersaoPrograma"));
  // Every hook has its own name.
  QStringList nomes;
  for (const bv::GanchoBase* g : bv::Ganchos())
    nomes << g->Nome();
  // A set drops repeats, so the sizes match only when no two hooks share a name: three hooks with
  // one name repeated would give 3 against 2.
  EXPECT_EQ(nomes.size(), QSet<QString>(nomes.begin(), nomes.end()).size()) << nomes.join(' ').toStdString();
  bv::LigaFrameUi();
}

TEST(Janelas, AWindowNobodyShowsIsListedAtStartAndAnswersFuncaoNaoDisponivel)
{
  PastaPrograma programa("janelas");
  Linhas linhas;
  linhas.Configuracao("false as saircomesc, false as pdvtouch");
  linhas.Caixa("false as pdvoffline, false as pdvcomandatouch, false as autoatendimento");
  bv::EsvaziaGanchos();
  bv::app::LigaSubsistemas();
  const QStringList sem = bv::app::VerificaJanelas();
  EXPECT_TRUE(sem.contains("TFJanelaDeTeste")) << sem.join(' ').toStdString();
  // Checked name by name, because the list cannot be empty here: JanelaDeTeste is in it.
  for (const char* nome : {"TFSelecionaCliente", "TFSelecaoCidade", "TFSelecaoCidadeOffline", "TFSelecionaCaixa",
                           "TFCadastroClienteUtil", "TFCadastroClienteUtilOffline", "TFQrCode", "TFSolicitaCPFVenda",
                           "opdCarregarImagem"})
    EXPECT_FALSE(sem.contains(nome)) << nome;
  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Janela sem tratador no programa: TFJanelaDeTeste"));

  // The windows' presenter tells the operator, and the request is cancelled.
  auto antigo = bv::ui::SetPresenter(std::make_shared<bv::app::ui::TPresenterJanelas>());
  QString mostrado;
  // Queued before the request because MostrarJanela does not return while the alert is open. The
  // timer fires in the alert's own event loop, copies the text and dismisses it. If no alert is
  // up, mostrado stays empty and the comparison below fails.
  QTimer::singleShot(0, [&] {
    if (!FAlerta) return;
    mostrado = FAlerta->texto->text();
    FAlerta->Dispensa();
  });
  PedidoDeTeste pedido;
  EXPECT_FALSE(bv::ui::GetPresenter()->MostrarJanela(pedido));
  EXPECT_EQ(mostrado, QStringLiteral("Função Não Disponível!"));
  // The presenter is shared by the whole test program, so the one found at the start goes back
  // before the hooks are reset.
  bv::ui::SetPresenter(antigo);
  bv::EsvaziaGanchos();
  bv::LigaFrameUi();
}

} // namespace test_ganchos

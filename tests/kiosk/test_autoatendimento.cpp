// The kiosk's routines without its windows: the keypads, the identification steps and their
// cancellation, the quantity of an item under the stock rules, the operator's keys of the start screen,
// and a charged sale whose finishing failed, finished at the next turn.
#include "ambiente_kiosk.h"
#include "entities/till/bvLigacaoVenda.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "frame/uFuncoesUteis.h"
#include "frame/bvEncerramento.h"
#include "frame/bvPrograma.h"
#include "kiosk/bvGanchosKiosk.h"
#include "kiosk/bvLigacaoKiosk.h"
#include "kiosk/uFuncoesAutoAtendimento.h"
#include "kiosk/uaaRegras.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "pharmacy/bvLigacaoPharmacy.h"
#include "platform/os/bvSom.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacao.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestFalhaBanco.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/bvLigacaoTill.h"
#include "till/uPDVInterno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace test_autoatendimento {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using F = TFuncoesAutoAtendimento;
namespace K = bv::kiosk::ganchos;

// The sounds the kiosk plays, by file.
class SonsTocados final : public bv::os::TocadorSom {
public:
  QStringList tocados;
  void Toca(const QString& a, bool) override { tocados << QFileInfo(a).fileName(); }
  void Para() override {}
};

TEST(TecladoAutoAtendimento, DigitsLimitsAndConfirmation)
{
  using T = TTecladoAutoAtendimento::TTipo;
  const struct {
    T tipo;
    const char* digitos;
    const char* visor;
    const char* valor; // nullptr: refused
    const char* mensagem;
  } casos[] = {
      {T::Cpf, "529982247251", "52998224725", "52998224725", ""}, // the 12th..: a CNPJ would need 14
      {T::Cpf, "112223330001819", "11222333000181", "11222333000181", ""}, // the 15th digit ignored
      {T::Cpf, "52998224724", "52998224724", nullptr, "CPF/CNPJ inválido!"},
      {T::Cpf, "", "___.___.___-__", nullptr, "CPF/CNPJ inválido!"},
      {T::Telefone, "419999988887", "41999998888", "41999998888", ""},
      {T::Telefone, "7", "7", "7", ""},
      {T::Telefone, "", "(__) _____-____", nullptr, "Informe seu telefone!"},
  };
  for (const auto& c : casos) {
    TTecladoAutoAtendimento t(c.tipo);
    for (const char* d = c.digitos; *d; ++d) t.Digito(*d - '0');
    if (QByteArray(c.digitos) == "529982247251") t.Apaga();
    EXPECT_EQ(t.Visor(), QString::fromUtf8(c.visor)) << c.digitos;
    const auto v = t.Confirma();
    EXPECT_EQ(v.has_value(), c.valor != nullptr) << c.digitos;
    if (v) EXPECT_EQ(*v, QString::fromUtf8(c.valor));
    EXPECT_EQ(t.Mensagem(), QString::fromUtf8(c.mensagem)) << c.digitos;
  }
  TTecladoAutoAtendimento t(T::Telefone);
  t.Confirma();
  t.Apaga(); // on an empty display only the message goes
  EXPECT_TRUE(t.Mensagem().isEmpty());
  TTecladoAutoAtendimento cpf(T::Cpf);
  for (const char d : QByteArray("123")) cpf.Digito(d - '0');
  cpf.Confirma();
  cpf.Limpa(); // the empty mask again, without the message
  EXPECT_EQ(cpf.Visor(), QStringLiteral("___.___.___-__"));
  EXPECT_TRUE(cpf.Mensagem().isEmpty());
}

class Turno : public bvtest::AmbienteKiosk {
protected:
  QStringList passos;
  void SetUp() override
  {
    AmbienteKiosk::SetUp();
    bv::LigaVendaAoCaixa();
    bv::LigaPaymentRecords();
    bv::LigaTill();
    bv::LigaPaymentRoad();
    bv::LigaKiosk();
  }
  int Aberta() const { return bv::pdv::CodVendaAberta(); }
};

TEST_F(Turno, EachStepStoresAtOnceAndACancelledStepCancelsTheSale)
{
  Config("aa_tirar_foto_iniciovenda = true, aa_solicitar_cpf_iniciovenda = true, "
         "aa_solicitar_telefone_iniciovenda = true");
  int venda = 0;
  K::MostraTirarFoto = [&](QByteArray& foto) {
    venda = Aberta();
    passos << "foto";
    foto = "JPEG";
    return true;
  };
  K::MostraSolicitaCPF = [&](QString& cpf) {
    passos << "cpf";
    cpf = "52998224725";
    return true;
  };
  K::MostraSolicitaTelefone = [&](QString&) {
    passos << "telefone";
    return false; // CANCELAR
  };
  K::MostraVenda = [&] { passos << "venda"; };
  F::IniciaAutoAtendimento({});
  EXPECT_EQ(passos, (QStringList{"foto", "cpf", "telefone"}));
  ASSERT_GT(venda, 0);
  EXPECT_EQ(Texto("select cnpjcpf from venda where codvenda = :venda", {{"venda", venda}}), "529.982.247-25");
  EXPECT_EQ(Texto("select coalesce(codvendedor, 0) from venda where codvenda = :venda", {{"venda", venda}}), "0")
      << "a kiosk's sale has no seller";
  EXPECT_EQ(Texto("select count(*) from vendafoto where codvenda = :venda", {{"venda", venda}}), "1");
  EXPECT_EQ(Texto("select encode(foto, 'escape') from vendafoto where codvenda = :venda", {{"venda", venda}}), "JPEG")
      << "the photo's own bytes";
  EXPECT_EQ(Texto("select status from caixa"), "Livre");
  EXPECT_FALSE(F::TimerInatividade().isActive());

  // A turn that ends at the sale window (CANCELAR there) leaves no countdown behind on the start screen.
  passos.clear();
  Config("aa_tirar_foto_iniciovenda = false, aa_solicitar_cpf_iniciovenda = false, "
         "aa_solicitar_telefone_iniciovenda = false");
  K::MostraVenda = [&] {
    passos << (F::TimerInatividade().isActive() ? "venda contando" : "venda");
    TPDV::CancelaVenda();
  };
  F::IniciaAutoAtendimento({});
  EXPECT_EQ(passos, QStringList{"venda contando"});
  EXPECT_FALSE(F::TimerInatividade().isActive());

  // The second layout skips every identification step; its countdown runs while it shows and stops with it.
  passos.clear();
  Config("autoatendimentomodelo2 = true");
  K::MostraVendaModelo2 = [&] { passos << (F::TimerInatividade().isActive() ? "modelo2 contando" : "modelo2"); };
  F::IniciaAutoAtendimento({});
  EXPECT_EQ(passos, QStringList{"modelo2 contando"});
  EXPECT_FALSE(F::TimerInatividade().isActive());
}

// The first refused step ends the turn there: no later step, no sale window, the sale cancelled.
TEST_F(Turno, AnEarlierStepRefusedEndsTheTurnThere)
{
  Config("aa_tirar_foto_iniciovenda = true, aa_solicitar_cpf_iniciovenda = true, "
         "aa_solicitar_telefone_iniciovenda = true");
  const struct {
    const char* recusado;
    QStringList vistos;
    const char* guardado; // the sale's photos and document afterwards: a refused step stores nothing
  } casos[] = {{"foto", {"foto"}, "0|"}, {"cpf", {"foto", "cpf"}, "1|"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.recusado);
    passos.clear();
    const auto passo = [&](const char* nome) {
      passos << nome;
      return qstrcmp(nome, c.recusado) != 0;
    };
    K::MostraTirarFoto = [&](QByteArray& foto) {
      foto = "JPEG";
      return passo("foto");
    };
    K::MostraSolicitaCPF = [&](QString& cpf) {
      cpf = "52998224725";
      return passo("cpf");
    };
    K::MostraSolicitaTelefone = [&](QString& telefone) {
      telefone = "41999990000";
      return passo("telefone");
    };
    K::MostraVenda = [&] { passos << "venda"; };
    F::IniciaAutoAtendimento({});
    EXPECT_EQ(passos, c.vistos);
    EXPECT_FALSE(TPDV::VendaEmAndamento());
    EXPECT_EQ(Texto("select status from caixa"), "Livre");
    EXPECT_EQ(Texto("select coalesce(justificativacancelamento, 'null') from venda order by codvenda desc limit 1"),
              "Venda Cancelada Pelo Cliente no Auto Atendimento");
    EXPECT_EQ(Texto("select (select count(*) from vendafoto f where f.codvenda = v.codvenda) || '|' || "
                    "coalesce(cnpjcpf, '') from venda v order by codvenda desc limit 1"),
              c.guardado);
    EXPECT_FALSE(F::TimerInatividade().isActive());
  }
}

// A step whose value cannot be stored ends the turn with the failure: the countdown stopped, the sale
// left open, no later step shown.
TEST_F(Turno, AStepThatCannotBeStoredEndsTheTurnLeavingTheSaleOpen)
{
  Config("aa_tirar_foto_iniciovenda = true, aa_solicitar_cpf_iniciovenda = true");
  K::MostraTirarFoto = [&](QByteArray& foto) {
    passos << "foto";
    foto = "JPEG";
    return true;
  };
  K::MostraSolicitaCPF = [&](QString&) {
    passos << "cpf";
    return false;
  };
  {
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("vendafoto"), QStringLiteral("XX000"));
    EXPECT_THROW(F::IniciaAutoAtendimento({}), bv::db::EDatabaseError);
  }
  EXPECT_EQ(passos, QStringList{"foto"});
  EXPECT_FALSE(F::TimerInatividade().isActive());
  const int venda = Aberta();
  ASSERT_GT(venda, 0);
  EXPECT_NE(Texto("select status from caixa"), "Livre");
  EXPECT_EQ(Texto("select count(*) from vendafoto"), "0");
}

// The CPF step stores the document punctuated by its kind and clears the sale's name.
TEST_F(Turno, TheDocumentIsStoredPunctuatedByItsKindAndTheNameCleared)
{
  Config("aa_solicitar_cpf_iniciovenda = true, aa_solicitar_telefone_iniciovenda = true");
  const struct {
    const char* digitos;
    const char* fica;
  } casos[] = {{"52998224725", "529.982.247-25|"}, {"11222333000181", "11.222.333/0001-81|"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitos);
    int venda = 0;
    K::MostraSolicitaCPF = [&](QString& cpf) {
      venda = Aberta();
      Executa("update venda set nome = 'Antigo' where codvenda = :v", {{"v", venda}});
      cpf = QString::fromLatin1(c.digitos);
      return true;
    };
    K::MostraSolicitaTelefone = [](QString&) { return false; };
    F::IniciaAutoAtendimento({});
    ASSERT_GT(venda, 0);
    EXPECT_EQ(Texto("select cnpjcpf || '|' || coalesce(nome, '') from venda where codvenda = :v", {{"v", venda}}),
              QString::fromLatin1(c.fica));
  }
}

// The idle period starts anew at each tap; 0 minutes switches the rule off and leaves a running timer be.
TEST_F(Turno, TheIdlePeriodFollowsTheConfiguredMinutes)
{
  QTimer& t = F::TimerInatividade();
  const struct {
    int minutos;
    bool rodando; // the timer before the tap
    bool ativo;
    int intervalo;
  } casos[] = {{3, false, true, 3 * 60000}, {3, true, true, 3 * 60000}, {1, false, true, 60000},
               {0, false, false, 0},        {0, true, true, 5000}};
  for (const auto& c : casos) {
    Config(QStringLiteral("pdv_tempoinatividadecancelarvenda_autoatendimento = %1").arg(c.minutos));
    F::ParaTimerInatividade();
    t.setInterval(c.rodando ? 5000 : 0);
    if (c.rodando) t.start();
    F::ReiniciaTimerInatividade();
    EXPECT_EQ(t.isActive(), c.ativo) << c.minutos << " " << c.rodando;
    if (c.ativo) EXPECT_EQ(t.interval(), c.intervalo) << c.minutos << " " << c.rodando;
  }
  F::ParaTimerInatividade();
  EXPECT_FALSE(t.isActive());

  // A till that is no kiosk: a tap leaves the timer as it is, and the timer cancels no sale.
  Config("pdv_tempoinatividadecancelarvenda_autoatendimento = 3");
  TPDV::IniciaVenda(QString(), 0);
  ASSERT_TRUE(TPDV::VendaEmAndamento());
  Executa("update caixa set autoatendimento = false");
  RelerCaixa();
  for (const bool rodando : {false, true}) {
    F::ParaTimerInatividade();
    t.setInterval(5000);
    if (rodando) t.start();
    F::ReiniciaTimerInatividade();
    EXPECT_EQ(t.isActive(), rodando) << rodando;
    EXPECT_EQ(t.interval(), 5000) << rodando;
  }
  F::CancelaAtendimentoPorInatividade();
  EXPECT_FALSE(t.isActive());
  EXPECT_TRUE(TPDV::VendaEmAndamento());
  EXPECT_NE(Texto("select status from caixa"), "Livre");
  Executa("update caixa set autoatendimento = true");
  RelerCaixa();
  TPDV::CancelaVenda();
  ASSERT_FALSE(TPDV::VendaEmAndamento());

  // On a kiosk the timer running out cancels the open sale, stops itself and dismisses the windows.
  TPDV::IniciaVenda(QString(), 0);
  ASSERT_TRUE(TPDV::VendaEmAndamento());
  int dispensadas = 0;
  K::DispensaJanelas = [&] { ++dispensadas; };
  // A loading window left open goes too: every one shown is shut.
  auto carregando = std::make_shared<bvtest::IndicadorTeste>();
  const auto indicador = bv::app::SetIndicadorCarregando(carregando);
  TFuncoesUteis::Carregando(TCInicio);
  F::ReiniciaTimerInatividade();
  ASSERT_TRUE(t.isActive());
  ASSERT_TRUE(QMetaObject::invokeMethod(&t, "timeout"));
  bv::app::SetIndicadorCarregando(indicador);
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(TPDV::VendaEmAndamento());
  EXPECT_EQ(Texto("select status from caixa"), "Livre");
  EXPECT_EQ(dispensadas, 1);
  EXPECT_FALSE(carregando->existe);
  EXPECT_EQ(carregando->chamadas.count(QStringLiteral("fecha")), carregando->chamadas.count(QStringLiteral("mostra")))
      << carregando->chamadas.join(u',').toStdString();

  // No minutes: a turn is never cancelled by time.
  Config("pdv_tempoinatividadecancelarvenda_autoatendimento = 0");
  bool ativoNaVenda = true;
  K::MostraVenda = [&] { ativoNaVenda = t.isActive(); };
  F::IniciaAutoAtendimento({});
  EXPECT_FALSE(ativoNaVenda);
  if (TPDV::VendaEmAndamento()) TPDV::CancelaVenda();
}

// The start screen and the payment choice read the settings of the station they are given: a change the
// station's connection has not committed yet is what they see, and the till's own station does not see it.
TEST_F(Turno, TheStartScreenAndThePaymentChoiceReadTheStationTheyAreGiven)
{
  bv::pdv::IEstacao& doCaixa = bv::pdv::Estacao();
  bvtest::EstacaoTeste estacao;
  estacao.Conexao().StartTransaction();
  estacao.Conexao().ExecSQL(QStringLiteral("update configuracao2 set pdvcomandatouchfpcredito = 1, "
                                           "pdvcomandatouchfpdebito = 0, pdvcomandatouchfppix = -1, "
                                           "aa_tirar_foto_iniciovenda = true"));
  const TBotoesPagamento naEstacao = TBotoesPagamento::DaConfiguracao(estacao);
  EXPECT_EQ(naEstacao.Credito, 1) << "the lowest code shows its button";
  EXPECT_EQ(naEstacao.Debito, 0);
  EXPECT_EQ(naEstacao.Pix, 0) << "a code below 1 hides the button";
  EXPECT_TRUE(TaaPrincipalRegras::PrecisaToque(estacao));
  const TBotoesPagamento noCaixa = TBotoesPagamento::DaConfiguracao(doCaixa);
  EXPECT_EQ(noCaixa.Debito, Debito);
  EXPECT_EQ(noCaixa.Pix, Pix);
  EXPECT_FALSE(TaaPrincipalRegras::PrecisaToque(doCaixa));
  estacao.Conexao().Rollback();
}

// The second layout's tiles: the products shown at the kiosk by their position, a negative position counting
// as the product's code.
TEST_F(Turno, TheTilesGoByPositionANegativeOneByTheProductsCode)
{
  Executa("update produto set exibirautoatendimento = false");
  Executa("insert into produto (codproduto, descricao, preco, exibirautoatendimento, posicao) values "
          "(10, 'Dez', 1, true, -5), (11, 'Onze', 1, true, 2), (12, 'Doze', 1, true, 20), "
          "(13, 'Treze', 1, true, -1), (14, 'Oculto', 1, false, 1), (15, 'Quinze', 1, true, 0)");
  QStringList codigos;
  for (const TProdutoAutoAtendimento& p : F::ProdutosModelo2()) codigos << p.Codigo;
  EXPECT_EQ(codigos, (QStringList{"Cód.: 15", "Cód.: 11", "Cód.: 10", "Cód.: 13", "Cód.: 12"}));
}

// The code scanned on the start screen is registered before the sale window shows, with the added sound or,
// unknown, the error's; a blank one is no code: nothing registered, no sound, and the window still shows.
TEST_F(Turno, TheStartScreensCodeIsRegisteredBeforeTheSaleWindow)
{
  const QDir sons(QDir(bv::app::PastaPrograma()).filePath(QStringLiteral("Sons")));
  ASSERT_TRUE(sons.mkpath(QStringLiteral(".")));
  for (const char* n : {"adicionouitem.wav", "erro.wav"}) {
    QFile wav(sons.filePath(QString::fromLatin1(n)));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly)) << n;
    wav.write("RIFF");
  }
  const auto tocador = std::make_shared<SonsTocados>();
  const auto antigo = bv::os::SetTocadorSom(tocador);
  const struct {
    const char* codigo;
    const char* itens; // the sale's items as the window finds them
    QStringList tocados;
  } casos[] = {{"7890000000024", "1", {"adicionouitem.wav"}},
               {"  ", "0", {}},
               {"", "0", {}},
               {"999", "0", {"erro.wav"}}};
  for (const auto& c : casos) {
    QString visto;
    tocador->tocados.clear();
    K::MostraVenda = [&] {
      visto = Texto("select count(*) from produtovenda where codvenda = :venda", {{"venda", Aberta()}});
    };
    F::IniciaAutoAtendimento(QString::fromUtf8(c.codigo));
    EXPECT_EQ(visto, QString::fromUtf8(c.itens)) << c.codigo;
    EXPECT_EQ(tocador->tocados, c.tocados) << c.codigo;
    if (TPDV::VendaEmAndamento()) TPDV::CancelaVenda();
  }
  bv::os::SetTocadorSom(antigo);
  for (const char* n : {"adicionouitem.wav", "erro.wav"}) QFile::remove(sons.filePath(QString::fromLatin1(n)));
}

// The payment screen's timer reaches the kiosk's routine, which shows the payment choice.
TEST_F(Turno, ThePaymentScreenOpensTheKiosksPaymentChoice)
{
  int escolhas = 0;
  K::MostraSelecionaFP = [&] { ++escolhas; };
  ASSERT_TRUE(bv::pagamento::ganchos::ChamaSelecionaFPAutoAtendimento);
  bv::pagamento::ganchos::ChamaSelecionaFPAutoAtendimento();
  EXPECT_EQ(escolhas, 1);
  K::MostraSelecionaFP = nullptr;
  F::ChamaSelecionaFPAutoAtendimento(); // without the window: nothing
  EXPECT_EQ(escolhas, 1);
}

// The countdown stops before the charge (a message of the charge shows with it stopped) and runs its full
// period again once the charge is refused.
TEST_F(Turno, TheCountdownStopsForTheChargeAndRestartsWhenItIsRefused)
{
  Config("pdv_tempoinatividadecancelarvenda_autoatendimento = 3");
  TPDV::IniciaVenda(QString(), 0);
  ASSERT_TRUE(F::LancaCodigo(QStringLiteral("7890000000024")));
  QTimer& t = F::TimerInatividade();
  t.start(5000);
  std::vector<bool> ativoNoAviso;
  presenter->aoMostrar = [&](const bv::ui::Prompt&) { ativoNoAviso.push_back(t.isActive()); };
  EXPECT_EQ(F::Pagar(999), F::TResultadoPagamento::Recusado);
  presenter->aoMostrar = nullptr;
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Forma de Pagamento Não Localizada")});
  EXPECT_EQ(ativoNoAviso, std::vector<bool>{false});
  EXPECT_TRUE(t.isActive());
  EXPECT_EQ(t.interval(), 3 * 60000);
  F::ParaTimerInatividade();
  TPDV::CancelaVenda();
}

TEST_F(Turno, PlusKeepsTheStockRulesOfAScannedItem)
{
  K::MostraVenda = [&] {
    ASSERT_TRUE(F::LancaCodigo("7890000000031")) << presenter->Textos().join('|').toStdString(); // 2 in stock
    const int seq = Texto("select sequencia from produtovenda").toInt();
    EXPECT_TRUE(F::AlteraQuantidadeItemAutoAtendimento(Aberta(), seq, 2));
    EXPECT_EQ(Texto("select quantidade::float8 from produto where codproduto = 3"), "0");
    // The sale's total, which the payment charges, follows the raised quantity.
    EXPECT_EQ(Texto("select valortotalnf::float8 from venda where codvenda = :v", {{"v", Aberta()}}), "9.98");
    presenter->vistos.clear();
    EXPECT_FALSE(F::AlteraQuantidadeItemAutoAtendimento(Aberta(), seq, 3));
    EXPECT_EQ(presenter->Textos(), QStringList{"Quantidade em Estoque Insuficiente!"});
    EXPECT_FALSE(F::AlteraQuantidadeItemAutoAtendimento(Aberta(), seq, 0));
    // Minus: one less, then the whole item; the stock follows.
    presenter->vistos.clear();
    EXPECT_TRUE(F::DiminuiItem(Texto("select codprodutovenda from produtovenda").toInt(), seq, 2));
    EXPECT_TRUE(presenter->vistos.empty() && presenter->autorizacoesVistas.empty()) << "without any question";
    EXPECT_EQ(Texto("select quantidade::float8 || ' ' || valortotal::float8 from produtovenda"), "1 4.99");
    EXPECT_EQ(Texto("select valortotalnf::float8 from venda where codvenda = :v", {{"v", Aberta()}}), "4.99")
        << "the sale's total follows";
    EXPECT_EQ(Texto("select quantidade::float8 from produto where codproduto = 3"), "1");
    // Below 1 (a weighed quantity) the minus takes the whole item: no quantity of 0 or less is stored.
    Executa("update produtovenda set quantidade = 0.5 where sequencia = :s", {{"s", seq}});
    EXPECT_TRUE(F::DiminuiItem(Texto("select codprodutovenda from produtovenda").toInt(), seq, 0.5));
    EXPECT_EQ(Texto("select quantidade::float8 || ' ' || coalesce(statusatualizado, false) from produtovenda"),
              "0.5 true");
    passos << "venda";
  };
  F::IniciaAutoAtendimento({});
  EXPECT_EQ(passos, QStringList{"venda"});
}

TEST_F(Turno, TheStartScreensOperatorKeysAskAnAdministratorFirst)
{
  const struct {
    int tecla;
    bool ctrl;
  } casos[] = {{Qt::Key_Escape, false}, {Qt::Key_M, true}, {Qt::Key_U, true}, {Qt::Key_R, true}, {Qt::Key_F10, false}};
  for (const auto& c : casos) {
    presenter->vistos.clear();
    presenter->autorizacoesVistas.clear();
    const auto tecla = TaaPrincipalRegras::TeclaOperador(c.tecla, c.ctrl);
    ASSERT_NE(tecla, TaaPrincipalRegras::TTecla::Nenhuma) << c.tecla;
    EXPECT_FALSE(TaaPrincipalRegras::Executa(tecla)); // refused: nothing runs
    EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u) << c.tecla;
    EXPECT_TRUE(presenter->vistos.empty()) << c.tecla << presenter->Textos().join('|').toStdString();
  }
  EXPECT_EQ(TaaPrincipalRegras::TeclaOperador(Qt::Key_5, false), TaaPrincipalRegras::TTecla::Nenhuma);
  // Each key to its routine; the letters only with Ctrl.
  using TT = TaaPrincipalRegras::TTecla;
  const struct {
    int tecla;
    bool ctrl;
    TT rotina;
  } rotinas[] = {{Qt::Key_F10, false, TT::Configuracao},        {Qt::Key_Escape, false, TT::Sair},
                 {Qt::Key_M, true, TT::VisualizarVendas},       {Qt::Key_U, true, TT::ImprimeUltimaVenda},
                 {Qt::Key_R, true, TT::ReimprimirGerencial},    {Qt::Key_M, false, TT::Nenhuma},
                 {Qt::Key_U, false, TT::Nenhuma},               {Qt::Key_R, false, TT::Nenhuma}};
  for (const auto& r : rotinas)
    EXPECT_EQ(TaaPrincipalRegras::TeclaOperador(r.tecla, r.ctrl), r.rotina) << r.tecla << " " << r.ctrl;
  // With the consent each key reaches its own routine: the sales viewer, the last sale's receipt (none here),
  // the reprint of the management reports.
  const struct {
    TT tecla;
    const char* janela;
    const char* texto;
  } consentidas[] = {{TT::VisualizarVendas, "TFVisualizarVendas", ""},
                     {TT::ImprimeUltimaVenda, "", "Não Existem NFC-e Selecionada Para Efetuar a Impressão"},
                     {TT::ReimprimirGerencial, "TFReimprimirGerencial", ""}};
  for (const auto& c : consentidas) {
    SCOPED_TRACE(c.janela);
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    presenter->autorizacoes.clear();
    for (int i = 0; i < 2; ++i) presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
    EXPECT_FALSE(TaaPrincipalRegras::Executa(c.tecla));
    EXPECT_EQ(presenter->janelasVistas, *c.janela ? QStringList{QString::fromUtf8(c.janela)} : QStringList{});
    EXPECT_EQ(presenter->Textos(), *c.texto ? QStringList{QString::fromUtf8(c.texto)} : QStringList{});
  }
  // F10 with the administrator's consent: the settings window, the minimal one on an offline till.
  for (const bool offline : {false, true}) {
    SCOPED_TRACE(offline);
    // An offline till names the shop's server.
    Executa(QStringLiteral("update caixa set pdvoffline = %1, ip = '127.0.0.1', nomedb = 'loja'")
                .arg(offline ? "true" : "false"));
    RelerCaixa();
    presenter->janelasVistas.clear();
    presenter->autorizacoesVistas.clear();
    presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
    TaaPrincipalRegras::Executa(TaaPrincipalRegras::TeclaOperador(Qt::Key_F10, false));
    EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
    EXPECT_EQ(presenter->janelasVistas,
              QStringList{offline ? QStringLiteral("TFConfiguracaoMinima") : QStringLiteral("TFConfiguracao")});
  }
  Executa("update caixa set pdvoffline = false");
  RelerCaixa();
}

TEST_F(Turno, EscAuthorisedAndConfirmedEndsTheProgram)
{
  const QString pergunta = QStringLiteral("Deseja realmente sair do sistema?");
  for (const bool sim : {false, true}) {
    SCOPED_TRACE(sim);
    bv::app::RedefineEncerramento();
    presenter->vistos.clear();
    presenter->respostas[pergunta] = sim;
    presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
    EXPECT_EQ(TaaPrincipalRegras::Executa(TaaPrincipalRegras::TTecla::Sair), sim);
    EXPECT_EQ(presenter->Textos(), QStringList{pergunta});
    // Never back to the till's own screen: the program is asked to end.
    EXPECT_EQ(bv::app::EncerramentoSolicitado(), sim);
  }
  bv::app::RedefineEncerramento();
}

TEST_F(Turno, AChargedSaleWhoseFinishingFailedIsFinishedAtTheNextTurn)
{
  // SEFAZ refuses the first sale's NFC-e (its items' NCM) and authorises it once built again.
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/autoatendimento-turno"));
  estacao.Sefaz().NcmRecusado(QStringLiteral("09012100"));
  int venda = 0;
  K::MostraVenda = [&] {
    ASSERT_TRUE(F::LancaCodigo("7890000000017")) << presenter->Textos().join('|').toStdString();
    venda = Aberta();
    EXPECT_EQ(F::Pagar(Dinheiro), F::TResultadoPagamento::Pendente);
  };
  F::IniciaAutoAtendimento({});
  EXPECT_TRUE(presenter->Textos().contains(
      "Pagamento recebido, mas a venda não pôde ser concluída. Chame um atendente."));
  EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), "1");

  // The next customer: the paid sale is finished first, never charged again.
  estacao.Sefaz().NcmRecusado({});
  K::MostraVenda = [&] { passos << QString::number(Aberta()); };
  F::IniciaAutoAtendimento({});
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), "1");
  ASSERT_EQ(passos.size(), 1);
  EXPECT_NE(passos[0].toInt(), venda);
  EXPECT_EQ(Texto("select status from nfce where codvenda = :venda", {{"venda", venda}}), "Transmitida");
}

// A kiosk asks no one about a sale found open at start: the till is released and the sale stays as it was,
// its item and stock untouched, for the movement menu.
TEST_F(Turno, AnUnpaidSaleFoundAtStartIsLeftAsItWasAndTheTillReleased)
{
  int venda = 0;
  K::MostraVenda = [&] {
    ASSERT_TRUE(F::LancaCodigo("7890000000024")) << presenter->Textos().join('|').toStdString();
    venda = Aberta();
  };
  F::IniciaAutoAtendimento({}); // the window closed without paying, as a stopped program leaves it
  ASSERT_EQ(Texto("select status from caixa"), "Em Venda");
  ASSERT_GT(venda, 0);
  // The sale as the stopped program left it: its active items, total and cancellation.
  const auto aVenda = [venda] {
    return Texto("select (select count(*) from produtovenda where codvenda = v.codvenda and statusatualizado is "
                 "null) || '|' || coalesce(v.valortotalnf, 0) || '|' || coalesce(v.justificativacancelamento, '') "
                 "from venda v where v.codvenda = :v",
                 {{"v", venda}});
  };
  const QString antes = aVenda();
  ASSERT_TRUE(antes.startsWith("1|")) << antes.toStdString();
  const QString estoque = Texto("select quantidade::float8 from produto where codproduto = 2");
  NovoModulo();
  presenter->vistos.clear();
  TPDV::RecuperaVendaAberta(0);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
  K::MostraPrincipal = [&] {
    passos << Texto("select status from caixa") << (F::TimerInatividade().isActive() ? "contando" : "parado");
  };
  F::TimerInatividade().start(60000);
  F::ChamaPrincipalAutoAtendimento();
  EXPECT_EQ(passos, (QStringList{"Livre", "parado"})) << "the start screen shows with the countdown stopped";
  EXPECT_EQ(aVenda(), antes);
  EXPECT_EQ(Texto("select quantidade::float8 from produto where codproduto = 2"), estoque);
  EXPECT_NE(estoque, "100") << "the item's stock is still out";
}

TEST_F(Turno, APharmacysKioskRefusesAMedicineThatNeedsAPrescriptionAndNeverChargesASaleHoldingOne)
{
  bv::LigaPharmacy();
  Executa("delete from bloqueiadelete; delete from produtopedido; delete from pedido; delete from mesa;"
          "update produto set controlado = true where codproduto = 3;"
          "update produto set antimicrobiano = true where codproduto = 2;"
          "insert into mesa (codmesa, nome, status, codpedido) values (1, '21', 'ABERTA', 50);"
          "insert into pedido (codpedido, codmesa, fechado, cancelado, dataemisao) values (50, 1, false, false, "
          "current_date);"
          "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
          "situacao, sequenciaacrescimo, datahorainsercao) values (50, 3, 1, 4.99, 4.99, 4.99, 'Válido', 0, now());");
  const QString recusa = TPDV::MensagemReceitaNoBalcao();
  const auto itens = [this] {
    return Texto("select count(*) from produtovenda where statusatualizado is null and codvenda = :v",
                 {{"v", Aberta()}})
        .toInt();
  };
  for (const bool farmacia : {false, true}) {
    SCOPED_TRACE(farmacia ? "pharmacy" : "grocery");
    Executa("update emitente set farmacia = :f", {{"f", farmacia}});
    estacao->Comando(bv::dm1sql::TComando::Emitente).Close();
    K::MostraVenda = [&] {
      presenter->vistos.clear();
      // Scanned (controlled, antimicrobial) and tapped as a tile of the second layout.
      EXPECT_EQ(F::LancaCodigo("7890000000031"), !farmacia);
      EXPECT_EQ(F::LancaCodigo("7890000000024"), !farmacia);
      EXPECT_EQ(TPDV::PesquisaProduto(QStringLiteral("3"), QStringLiteral("ENTER")), !farmacia);
      EXPECT_EQ(presenter->Textos(), (farmacia ? QStringList{recusa, recusa, recusa} : QStringList{}));
      EXPECT_EQ(itens(), farmacia ? 0 : 3);
      ASSERT_TRUE(F::LancaCodigo("7890000000017")) << presenter->Textos().join('|').toStdString();
      if (!farmacia) {
        EXPECT_TRUE(TPDV::CancelaVenda());
        return;
      }
      // A comanda brings the controlled medicine past the scan: the sale is not charged.
      ASSERT_TRUE(F::LancaCodigo("21")) << presenter->Textos().join('|').toStdString();
      ASSERT_EQ(itens(), 2);
      presenter->vistos.clear();
      EXPECT_EQ(F::Pagar(Dinheiro), F::TResultadoPagamento::Recusado);
      EXPECT_EQ(presenter->Textos(), QStringList{recusa});
      EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), "0");
      EXPECT_EQ(Texto("select count(*) from nfce where codvenda = :v", {{"v", Aberta()}}), "0");
      presenter->vistos.clear();
      EXPECT_TRUE(TPDV::CancelaVenda()) << presenter->Textos().join('|').toStdString();
    };
    F::IniciaAutoAtendimento({});
    EXPECT_EQ(Texto("select status from caixa"), "Livre");
  }
}

} // namespace

} // namespace test_autoatendimento

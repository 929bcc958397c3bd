// The sales viewer's rules: the list of the till's sales by period, order and status, the refusals of the
// NFC-e bar, the consent the cancel key asks, and voiding a contingency sale while the till is in
// contingency.
#include "ambiente_caixa.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/till/bvLigacaoVenda.h"
#include "till/uVisualizarVendasRegras.h"

namespace test_visualizarvendas {

namespace {

class Visualizar : public bvtest::AmbienteCaixa {
protected:
  void SetUp() override
  {
    AmbienteCaixa::SetUp();
    bv::LigaVendaAoCaixa();
  }
  static QString Texto(const QString& sql)
  {
    bv::db::Query q(&DM1->ZConnection1);
    q.SetSQL(sql);
    q.Open();
    return q.Fields(0).AsString();
  }
  // A sale of till `caixa` numbered `numero`, issued `dias` days ago, in an NFC-e status ("" none).
  static int32_t Venda(int numero, const char* status, double total = 10, int dias = 0, int caixa = 1)
  {
    const int32_t v = Texto(QStringLiteral("insert into venda (codmodeloserie, numeronf, codcaixa, dataemisao, "
                                           "valortotalnf) values (1, %1, %2, current_date - %3, %4) returning codvenda")
                                .arg(numero)
                                .arg(caixa)
                                .arg(dias)
                                .arg(total))
                          .toInt();
    if (*status) {
      auto row = TController_NFce::GetNFce(v);
      row->Status = QString::fromUtf8(status);
      TController_NFce::Salvar(*row);
    }
    return v;
  }
  static QString Numeros(const TVisualizarVendasRegras& r)
  {
    QStringList n;
    for (const auto& l : r.Linhas) n << QString::number(l.Numeronf);
    return n.join(',');
  }
};

TEST_F(Visualizar, TheListFollowsPeriodOrderAndStatus)
{
  Venda(12, "Transmitida");
  Venda(10, "");
  Venda(11, "Cancelada");
  Venda(13, "Contingência");
  Venda(9, "Transmitida", 10, 400); // last year
  Venda(14, "Transmitida", 10, 0, 2); // another till
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '008', 1)");
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Todos");
  r.Mostrado();
  EXPECT_EQ(Numeros(r), "10,11,12,13");
  const struct {
    const char* status;
    const char* numeros;
  } casos[] = {{"Transmitidas", "12"}, {"Canceladas", "11"}, {"Contingência", "13"}, {"Não Transmitidas", "10"},
               {"", "10"}, // no choice keeps the filter
               {"Todos", "10,11,12,13"}};
  for (const auto& c : casos) {
    r.FiltroStatus = QString::fromUtf8(c.status);
    r.AbreListaVendas();
    EXPECT_EQ(Numeros(r), c.numeros) << c.status;
  }
  r.Exibicao = TVisualizarVendasRegras::TExibicao::AnoAtual;
  r.DataInicial = bv::Date() - 500;
  r.DataFinal = bv::Date();
  r.AbreListaVendas();
  EXPECT_EQ(Numeros(r), "9,10,11,12,13");
  r.CodCaixa = 2;
  r.AbreListaVendas();
  EXPECT_EQ(Numeros(r), "14");
  EXPECT_EQ(r.Pesquisa(QStringLiteral("14")), 0);
  EXPECT_EQ(r.Pesquisa(QStringLiteral("99")), -1);
}

TEST_F(Visualizar, TheNfceBarRefusesWithItsMessages)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '008', 1)");
  TVisualizarVendasRegras r;
  r.Mostrado();
  r.Transmitir(-1);
  EXPECT_EQ(presenter->Textos().join('|'), "Não Existe NFC-e Selecionada para Ser Transmitida!");
  Venda(10, "", 0);
  Venda(11, "Transmitida");
  const int32_t subst = Venda(12, "Contingência");
  Executa(QStringLiteral("insert into venda (codmodeloserie, numeronf, codcaixa, dataemisao, codvendaorigemcontigencia) "
                         "values (1, 13, 2, current_date, %1)")
              .arg(subst));
  Venda(14, "", 10, 0, 2);
  r.AbreListaVendas();
  ASSERT_EQ(Numeros(r), "10,11,12");
  const struct {
    int linha;
    const char* mensagem;
  } casos[] = {
      {0, "Impossível Transmitir Venda Sem Valor Total!"},
      {1, "NFC-e Transmitida Não Pode ser Transmitida!"},
      {2, "Atenção: esta venda foi a origem de entrada em Contingência. Consulte a mesma; caso ela esteja como "
          "transmitida, cancele-a posteriormente; caso não conste na base da SEFAZ, inutilize a mesma."},
  };
  for (const auto& c : casos) {
    presenter->vistos.clear();
    r.Transmitir(c.linha);
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagem));
  }
  presenter->vistos.clear();
  EXPECT_FALSE(r.Recuperar(1));
  EXPECT_EQ(presenter->Textos().join('|'), "Venda já Transmitida");
  // A sale of another till is refused by every command that changes it.
  r.CodCaixa = 2;
  r.AbreListaVendas();
  ASSERT_EQ(Numeros(r), "13,14");
  for (auto c : {&TVisualizarVendasRegras::Transmitir, &TVisualizarVendasRegras::Consultar,
                 &TVisualizarVendasRegras::Cancelar, &TVisualizarVendasRegras::Inutilizar}) {
    presenter->vistos.clear();
    (r.*c)(1);
    EXPECT_EQ(presenter->Textos().join('|'), "Operação Não Permitida, Venda Efetuada Em Outro Caixa!");
  }
  EXPECT_FALSE(r.Recuperar(1));
}

TEST_F(Visualizar, CancellingOrVoidingAsksTheConsentOfTheCancelKey)
{
  Executa("update caixa set emcontigencia = true; update configuracao set cancelamentosenha = true");
  DM1->QCaixa.Refresh();
  if (DM1->TabConfiguracao.Active()) DM1->TabConfiguracao.Refresh();
  const int32_t v = Venda(10, "Contingência");
  TVisualizarVendasRegras r;
  r.Mostrado();
  // Refused consent: nothing changes, for both commands.
  r.Cancelar(0);
  r.Inutilizar(0);
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 2u);
  EXPECT_EQ(TController_NFce::GetStatus(v), "Contingência");
  // Given: the contingency note is voided locally with the justification asked.
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
  presenter->campos = {QStringLiteral("Cliente desistiu da compra")};
  r.Inutilizar(0);
  EXPECT_EQ(TController_NFce::GetStatus(v), "Contingência Inut.");
  EXPECT_EQ(r.AtualizaLista(v), 0);
  EXPECT_EQ(r.Linhas[0].Status, "Contingência Inut.");
}

TEST_F(Visualizar, TheListMenuMovesTheTillInAndOutOfContingency)
{
  Executa("delete from configuracaonfce; insert into configuracaonfce (naoentraremcontingencia) values (false)");
  TVisualizarVendasRegras r;
  r.Mostrado();
  r.SairContingencia();
  r.EntrarContingencia();
  r.EntrarContingencia();
  r.SairContingencia();
  EXPECT_EQ(presenter->Textos(), (QStringList{QStringLiteral("Caixa Já Fora de Contingência!"),
                                             QStringLiteral("Operação Realizada!"),
                                             QStringLiteral("Caixa Já Encontra-se em Contingência!"),
                                             QStringLiteral("Saída de Contingência Realizada!")}));
  EXPECT_EQ(Texto("select emcontigencia::text from caixa where codcaixa = 1"), "false");
}

} // namespace

} // namespace test_visualizarvendas
